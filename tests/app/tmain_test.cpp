// The main window over fresh databases: the designed layout without velta.ini, the interface
// values restored and stored, the bottom-panel toggle across a restart, the menus, the toolbar and
// the grids as laid out, the estimate list with its commands reached from the menu, the toolbar
// and its pop-up, the bottom grids following the current estimate, and the calculation command.

#include "app/tmain.h"
#include "app/tmain_sections.h"
#include "catalogue/service_rules.h"

#include "common/db_fixture.h"
#include "core/ini_file.h"
#include "core/registry.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/tdm4.h"
#include "estimates/cost_list.h"
#include "estimates/teditparam.h"
#include "estimates/tnewcost.h"
#include "estimates/tseek_cost.h"
#include "ui/dataset_model.h"
#include "ui/prompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace velta;
using velta::app::TMain;
namespace keys = velta::core::ini_keys;

namespace {

// Fixture over a fresh database folder. Each test builds the window and its data module through
// start, closes them through stop, and reads or writes velta.ini in the same folder to check what
// the interface restores and stores. m_prompter takes queued answers and records the texts it was
// asked, and tests read these back.
class TMainTest : public velta::test::DbFixture {
protected:
    // The scoped prompter is made after the fixture's own set-up and is held for the whole test,
    // until TearDown releases it.
    void SetUp() override {
        DbFixture::SetUp();
        m_prompterScope = std::make_unique<ui::ScopedPrompter>(m_prompter);
    }
    // The window was handed m_dm's raw pointer by attachData, so it is destroyed first. Left to
    // the destructor, members would go in reverse declaration order, m_dm before m_main. The
    // prompter scope and the fixture's folder go last.
    void TearDown() override {
        m_main.reset();
        m_dm.reset();
        m_prompterScope.reset();
        DbFixture::TearDown();
    }

    QString folderPath() { return folder().path(); }
    core::IniFile ini() { return core::IniFile(core::iniPath(folderPath())); }
    // Each call builds a new IniFile through ini(), so a test can write several interface keys
    // before start reads them.
    void writeIni(const QString& key, int value) { ini().writeInteger(keys::kInterface, key, value); }

    // The start-up's order: the window (restored from velta.ini), the data module, then shown.
    TMain& start(bool show = true) {
        // Any earlier window and data module are dropped first, window before module, so a test
        // can call start again to simulate a restart.
        m_main.reset();
        m_dm.reset();
        m_main = std::make_unique<TMain>(folderPath(), m_prompter);
        m_main->restoreInterface();
        data::TDM4::Options o;
        o.workingFolder = folderPath();
        o.registry = &m_registry;
        // The data module works in the same folder and uses the fixture's registry. A failed start
        // is reported with the connection error, but the helper still returns the window.
        m_dm = std::make_unique<data::TDM4>(o);
        EXPECT_TRUE(m_dm->start()) << m_dm->connectionError().toStdString();
        m_main->attachData(m_dm.get());
        // Tests that check geometry or click cells pass show=true. The fixed 1600 by 1000 size
        // keeps the layout the same between runs, and qWaitForWindowExposed waits until the window
        // is on screen.
        if (show) {
            m_main->resize(1600, 1000);
            m_main->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
        }
        return *m_main;
    }
    // Closing the window the way the program's exit does.
    void stop() {
        // storeInterface writes velta.ini while the window still exists. Afterwards m_main and
        // m_dm are null, so a test must call start again before touching either.
        m_main->storeInterface();
        m_main.reset();
        m_dm.reset();
    }

    // Appends through TbCost, posts and commits at once, so the new estimate is already committed
    // when the test goes on.
    void addCost(const QString& customer) {
        data::Dataset& cost = m_dm->TbCost();
        cost.append();
        cost.setValue("Cust_Name", customer);
        cost.post();
        m_dm->commit();
    }

    // A row straight into velta.fdb (the key from the generator unless given); TbCost re-reads.
    qint64 insert(const QString& table, QVariantMap columns) {
        // The key column is "ID_" plus the table name. When that column is absent, its value comes
        // from the generator named "ID_GEN_" plus the upper-cased table, so "CostLnk" takes
        // ID_CostLnk from ID_GEN_COSTLNK.
        const QString key = QStringLiteral("ID_") + table;
        if (!columns.contains(key))
            columns.insert(key, m_dm->velta()->nextValue(QStringLiteral("ID_GEN_") + table.toUpper()));
        QStringList names, values;
        // Each column becomes a quoted name and a parameter named after it. Both lists are built
        // in one pass over the map, so the n-th name and the n-th value always belong together.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            names << QLatin1Char('"') + it.key() + QLatin1Char('"');
            values << QLatin1Char(':') + it.key();
        }
        m_dm->velta()->run(QStringLiteral("Insert Into \"%1\" (%2) Values (%3)")
                               .arg(table, names.join(", "), values.join(", ")),
                           columns);
        // The commit comes before TbCost's refresh, so the refresh reads the new row. The returned
        // key lets tests link child rows and compare with currentCost.
        m_dm->commit();
        m_dm->TbCost().refresh();
        return columns.value(key).toLongLong();
    }
    // A column of an estimate as a second attachment sees it: only what was committed.
    QVariant committed(qint64 id, const QString& column) {
        // A separate Database on the estimates file sees only committed rows. A value that was
        // posted but not committed still reads as it was before.
        data::Database other(folder().estimatesPath(), "SYSDBA", "masterkey");
        const data::QueryResult r = other.run(
            QStringLiteral("Select \"%1\" From \"Cost\" Where \"ID_Cost\" = :id").arg(column), {{"id", id}});
        // No matching row gives a null QVariant, which tests use to show that a deleted estimate
        // is gone.
        return r.rows.empty() ? QVariant() : r.rows.front().front();
    }
    qint64 currentCost() { return m_dm->TbCost().value("ID_Cost").toLongLong(); }
    // The estimate keys in the order the list shows them.
    QList<qint64> listed() {
        QList<qint64> keys;
        const QAbstractItemModel* model = m_main->costGrid()->model();
        // Row r of the grid's model is read as row r of TbCost, so the list comes back in the
        // dataset's current order.
        const int f = m_dm->TbCost().fieldIndex("ID_Cost");
        for (int r = 0; r < model->rowCount(); ++r)
            keys << m_dm->TbCost().valueAt(r, f).toLongLong();
        return keys;
    }
    // Runs command; once the header editor is up, act works on it. An editor that act leaves
    // open is cancelled, so no test waits on it. False when the editor never came up.
    bool withEditor(const std::function<void()>& command,
                    const std::function<void(estimates::TNewCost&)>& act) {
        // The timer can fire only while command runs an event loop of its own, as a modal editor
        // does. It polls every 5 ms, acts on the first visible editor and stops, so act never runs
        // twice.
        bool shown = false;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            estimates::TNewCost& e = m_main->costList()->headerEditor();
            if (!e.isVisible())
                return;
            timer.stop();
            shown = true;
            act(e);
            // Cancelling here lets the command return when act neither saves nor cancels. A test
            // that passes an empty act uses this to check cancelling.
            if (e.isVisible())
                e.bCancelClick();
        });
        timer.start();
        command();
        // shown stays false if the command returned without the editor being visible at any tick.
        timer.stop();
        return shown;
    }
    // Finds the pop-up's action by its visible text, and returns null when no entry has exactly
    // that text.
    static QAction* popupEntry(QMenu* menu, const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    // The header titles in column order, as the model reports them.
    static QStringList titles(const QTableView* grid) {
        QStringList t;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            t << grid->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    // The designed widths as they stand: widened where a title does not fit.
    static QList<int> designed(const QTableView* grid) {
        // A column without a width of its own is taken as 64 before FittedWidth widens it to fit
        // its title. Tests compare the header's widths against this list.
        const auto* model = qobject_cast<const ui::DatasetModel*>(grid->model());
        QList<int> list;
        for (const ui::DatasetColumn& c : model->columns())
            list << ui::FittedWidth(*grid, c, c.width > 0 ? c.width : 64);
        return list;
    }
    // The widths the header actually shows, section by section.
    static QList<int> widths(const QTableView* grid) {
        QList<int> w;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            w << grid->horizontalHeader()->sectionSize(c);
        return w;
    }

    // Declared before m_registry, whose initializer reads its path. Members are initialized in
    // declaration order, so swapping the two would read the path of a directory not yet made.
    QTemporaryDir m_registryDir;
    core::ProfileRegistry m_registry{m_registryDir.path()};
    // Declared before m_prompterScope, which is built over it, so it is destroyed after the scope.
    ui::ScriptedPrompter m_prompter;
    std::unique_ptr<ui::ScopedPrompter> m_prompterScope;
    std::unique_ptr<TMain> m_main;
    std::unique_ptr<data::TDM4> m_dm;
};

TEST_F(TMainTest, WithoutIniTheDesignedLayoutStandsAndIsStoredAtExit) {
    // The folder starts with no velta.ini. The first start must not create one; only stop writes
    // it.
    ASSERT_FALSE(QFileInfo::exists(core::iniPath(folderPath())));
    TMain& w = start();
    EXPECT_FALSE(QFileInfo::exists(core::iniPath(folderPath()))); // nothing read, nothing written
    EXPECT_TRUE(w.action("tbPanel")->isChecked());
    EXPECT_TRUE(w.bottomPanel()->isVisible());
    EXPECT_EQ(w.bottomPanel()->height(), 253);
    EXPECT_EQ(w.valuesGrid()->height(), 110);
    EXPECT_EQ(w.collectionsGrid()->width(), 342);
    EXPECT_EQ(w.parametersGrid()->width(), 340);
    EXPECT_EQ(w.restoredInterface().sortOrder, 2);
    EXPECT_EQ(w.activePrintCommand(), "aPrint1");
    // Every grid shows its designed widths. From the second column on, the cost grid's widths are
    // fixed numbers, while its first column is checked only against designed.
    EXPECT_EQ(widths(w.costGrid()), designed(w.costGrid()));
    EXPECT_EQ(widths(w.costGrid()).mid(1), QList<int>({94, 305, 292, 88, 93, 93, 93}));
    EXPECT_EQ(widths(w.collectionsGrid()), designed(w.collectionsGrid()));
    EXPECT_EQ(widths(w.collectionsGrid()).mid(1), QList<int>({200, 64}));
    EXPECT_EQ(widths(w.valuesGrid()), designed(w.valuesGrid()));
    EXPECT_EQ(widths(w.valuesGrid()).at(0), 310);
    EXPECT_EQ(widths(w.valuesGrid()).at(8), 147);
    // Taken while the window exists, because stop destroys it; these values are compared with what
    // was stored.
    const QList<int> sectionWidths = designed(w.sectionsGrid());

    const int sections = w.sectionsGrid()->width();
    stop();
    const core::IniFile stored = ini();
    EXPECT_TRUE(stored.readBool(keys::kInterface, keys::kBottomPanelVisible, false));
    EXPECT_EQ(stored.readInteger(keys::kInterface, keys::kBottomPanelHeight, 0), 253);
    EXPECT_EQ(stored.readInteger(keys::kInterface, keys::kValuePanelHeight, 0), 110);
    EXPECT_EQ(stored.readInteger(keys::kInterface, keys::kSectionsPanelWidth, 0), sections);
    EXPECT_EQ(stored.readInteger(keys::kInterface, keys::kSortOrder, -1), 2);
    EXPECT_EQ(stored.readString(keys::kInterface, keys::kActivePrintButton), "aPrint1");
    // Every column of every grid, N from 1; the empty list leaves the saved estimate key alone.
    EXPECT_EQ(stored.readInteger(keys::kInterface, keys::kCostColumnWidth + "8", 0), 93);
    // Sections key 10 holds index 9 of the designed widths, and values key 9 holds index 8, the
    // 147 seen above.
    EXPECT_EQ(stored.readInteger(keys::kInterface, keys::kSectionsColumnWidth + "10", 0),
              sectionWidths.at(9));
    EXPECT_EQ(stored.readInteger(keys::kInterface, keys::kValuesColumnWidth + "9", 0), 147);
    EXPECT_FALSE(stored.valueExists(keys::kInterface, keys::kSavedCostId));
}

// "Збірники цін" from the toolbar and from the menu opens the catalogue's collection list.
TEST_F(TMainTest, PriceCatalogueCommandsOpenTheCollectionList) {
    TMain& w = start(false);
    // The toolbar's command and the menu's command are triggered in turn, and each must bring up
    // the collection list.
    for (const char* command : {"tbService", "nListService"}) {
        // Every window that comes up is closed again; the collection list must be among them.
        QStringList shown;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Only a modal window not already marked as closing is recorded. The mark stops the 5
            // ms poll from recording and closing the same window twice before the queued close
            // runs.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->property("closing").toBool())
                return;
            shown << modal->windowTitle();
            modal->setProperty("closing", true);
            // The close is queued to run after this handler returns. The mark is cleared just
            // before, so the same widget is recorded again if it is shown later.
            QTimer::singleShot(0, modal, [modal] {
                modal->setProperty("closing", false);
                modal->close();
            });
        });
        poll.start();
        w.action(command)->trigger();
        poll.stop();
        EXPECT_TRUE(shown.contains(velta::catalogue::ListTitle(velta::catalogue::Level::Collection)))
            << command << ": " << shown.join(" | ").toStdString();
    }
    // Neither command may have raised an error message through the prompter.
    EXPECT_TRUE(m_prompter.texts(ui::ScriptedPrompter::Kind::Error).isEmpty());
}

TEST_F(TMainTest, AnIniWithoutInterfaceKeysGivesTheStoredDefaults) {
    // velta.ini now exists but holds only another section, so no interface key is present.
    ini().writeString(QStringLiteral("Организация"), QStringLiteral("Название проектной организации"), "ТОВ");
    TMain& w = start();
    // With velta.ini present but the key missing, the values grid gets 120, where a missing file
    // left the designed 110. The bottom panel stays 253 and visible either way.
    EXPECT_EQ(w.valuesGrid()->height(), 120);
    EXPECT_EQ(w.bottomPanel()->height(), 253);
    EXPECT_TRUE(w.bottomPanel()->isVisible());
}

TEST_F(TMainTest, RestoredValuesAreAppliedAndColumnSevenKeepsItsDesignedWidth) {
    writeIni(keys::kBottomPanelHeight, 300);
    writeIni(keys::kValuePanelHeight, 150);
    writeIni(keys::kCollectionsPanelWidth, 250);
    writeIni(keys::kParamsPanelWidth, 280);
    writeIni(keys::kSortOrder, 5);
    writeIni(keys::kCostColumnWidth + "1", 111);
    writeIni(keys::kCostColumnWidth + "7", 222);
    writeIni(keys::kSectionsColumnWidth + "3", 77);
    writeIni(keys::kSectionsColumnWidth + "5", 99); // beyond the four restored ones
    writeIni(keys::kValuesColumnWidth + "10", 55);
    ini().writeString(keys::kInterface, keys::kActivePrintButton, "aPrintAkt");
    TMain& w = start();
    EXPECT_EQ(w.bottomPanel()->height(), 300);
    EXPECT_EQ(w.valuesGrid()->height(), 150);
    EXPECT_EQ(w.collectionsGrid()->width(), 250);
    EXPECT_EQ(w.parametersGrid()->width(), 280);
    EXPECT_EQ(w.restoredInterface().sortOrder, 5);
    EXPECT_EQ(w.activePrintCommand(), "aPrintAkt");
    // Key 1 restores the first cost column to 111, but key 7 with 222 does not take. The seventh
    // column, index 6, stays at 93, as without velta.ini.
    EXPECT_EQ(widths(w.costGrid()).mid(0, 7), QList<int>({111, 94, 305, 292, 88, 93, 93}));
    // Sections key 3 gives index 2 its 77. Key 5 lies outside the restored ones, so index 4 keeps
    // its designed width despite the 99 written.
    EXPECT_EQ(widths(w.sectionsGrid()).mid(2, 3), QList<int>({77, 64, designed(w.sectionsGrid()).at(4)}));
    // Values key 10 reaches the last of its ten columns.
    EXPECT_EQ(widths(w.valuesGrid()).last(), 55);

    // A widened seventh column is stored, and still starts at its designed width.
    w.costGrid()->horizontalHeader()->resizeSection(6, 180);
    stop();
    // The 180 is written under key 7, yet the next start shows 93 again: for this column the key
    // is stored but not restored.
    EXPECT_EQ(ini().readInteger(keys::kInterface, keys::kCostColumnWidth + "7", 0), 180);
    EXPECT_EQ(widths(start().costGrid())[6], 93);
}

TEST_F(TMainTest, SizesOutOfRangeInTheIniAreKeptToTheScreen) {
    // The screen's available size is the upper bound that each restored size must stay within.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Each pass writes one value (the largest int, a negative, or zero) into every panel size and
    // the second cost column, then restarts. Each case is therefore checked on a fresh window.
    for (const int stored : {std::numeric_limits<int>::max(), -5, 0}) {
        for (const QString& key :
             {keys::kBottomPanelHeight, keys::kValuePanelHeight, keys::kSectionsPanelWidth,
              keys::kCollectionsPanelWidth, keys::kParamsPanelWidth})
            writeIni(key, stored);
        writeIni(keys::kCostColumnWidth + "2", stored);
        const auto& restored = start().restoredInterface();
        const std::string why = std::to_string(stored);
        // Every restored size must land between 1 and the screen's height or width, whatever value
        // was stored.
        for (const int height : {restored.bottomPanelHeight, restored.valuePanelHeight})
            EXPECT_TRUE(height >= 1 && height <= screen.height()) << why << ": " << height;
        for (const int width : {restored.sectionsPanelWidth, restored.collectionsPanelWidth,
                                restored.paramsPanelWidth, restored.costColumnWidths.value(1)})
            EXPECT_TRUE(width >= 1 && width <= screen.width()) << why << ": " << width;
        // The window is not blank: the estimate list and the bottom panel both have room.
        EXPECT_GT(m_main->costGrid()->height(), 0) << why;
        EXPECT_GT(m_main->bottomPanel()->height(), 0) << why;
        EXPECT_LE(m_main->bottomPanel()->height(), m_main->height()) << why;
        // The second cost column must show at least 8 pixels, so a clamped width is still visible.
        EXPECT_GE(widths(m_main->costGrid()).value(1), 8) << why;
    }
}

TEST_F(TMainTest, PrintButtonNameThatIsNoCommandLeavesTheEstimate) {
    // Any stored name that is not exactly a print command's name is refused and aPrint1 stays
    // active. This includes one that differs from aPrint2 only in case.
    for (const QString& stored :
         {QStringLiteral("aPrintNothing"), QStringLiteral(""), QStringLiteral("aprint2")}) {
        ini().writeString(keys::kInterface, keys::kActivePrintButton, stored);
        EXPECT_EQ(start(false).activePrintCommand(), "aPrint1") << stored.toStdString();
    }
    // The exact name is accepted, which shows that the case-different name above failed on case
    // alone.
    ini().writeString(keys::kInterface, keys::kActivePrintButton, "aPrint2");
    EXPECT_EQ(start(false).activePrintCommand(), "aPrint2");
}

TEST_F(TMainTest, HiddenBottomPanelSurvivesRestarts) {
    // The height is set to 280 so it can be told apart from the designed 253 across the restarts.
    writeIni(keys::kBottomPanelHeight, 280);
    TMain& w = start();
    w.action("tbPanel")->trigger(); // up: the panel goes
    EXPECT_FALSE(w.bottomPanel()->isVisible());
    // Stopping with the panel hidden stores it as hidden but keeps the 280 from before.
    stop();
    EXPECT_FALSE(ini().readBool(keys::kInterface, keys::kBottomPanelVisible, true));
    EXPECT_EQ(ini().readInteger(keys::kInterface, keys::kBottomPanelHeight, 0), 280);

    TMain& again = start();
    EXPECT_FALSE(again.action("tbPanel")->isChecked());
    EXPECT_FALSE(again.bottomPanel()->isVisible());
    stop(); // a run that never showed the panel keeps its sizes
    EXPECT_FALSE(ini().readBool(keys::kInterface, keys::kBottomPanelVisible, true));
    EXPECT_EQ(ini().readInteger(keys::kInterface, keys::kBottomPanelHeight, 0), 280);
    // The values height is stored as 120, the value a present velta.ini without that key gives.
    EXPECT_EQ(ini().readInteger(keys::kInterface, keys::kValuePanelHeight, 0), 120);

    TMain& third = start();
    third.action("tbPanel")->trigger(); // down: the panel is back at its size
    EXPECT_TRUE(third.bottomPanel()->isVisible());
    EXPECT_EQ(third.bottomPanel()->height(), 280);
    EXPECT_EQ(third.valuesGrid()->height(), 120);
}

TEST_F(TMainTest, SavedEstimateKeyIsStoredOnlyForANonEmptyList) {
    start(false);
    addCost("Бондаренко");
    addCost("Ткачук");
    // The first of the two added estimates is made current, so the stored key is not simply that
    // of the last row added.
    m_dm->TbCost().locate("Cust_Name", "Бондаренко");
    const int id = m_dm->TbCost().value("ID_Cost").toInt();
    stop();
    // stop stored the current estimate's key. The first test checks the other case, an empty list
    // that stores none.
    EXPECT_EQ(ini().readInteger(keys::kInterface, keys::kSavedCostId, 0), id);
}

TEST_F(TMainTest, MenusHoldTheirEntriesShortcutsAndDisabledLaterCommands) {
    TMain& w = start(false);
    QStringList menus;
    // Each top-level menu is listed by its text, with a hidden one marked, so the order and the
    // hidden "Імпорт" entry are checked in one comparison.
    for (QAction* a : w.menuBar()->actions())
        menus << a->text() + (a->isVisible() ? "" : " (hidden)");
    EXPECT_EQ(menus, QStringList({"Кошторис", "Пошук", "Розрахунок", "Списки", "Друк", "Імпорт (hidden)",
                                  "Сервіс", "?"}));

    // Lists a named menu's entries, separators as "-". findChild looks the menu up by object name,
    // so the names mCost, mHelp, mLists and the two pop-ups must stay.
    auto entries = [&](const char* menu) {
        QStringList e;
        for (QAction* a : w.findChild<QMenu*>(menu)->actions())
            e << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return e;
    };
    EXPECT_EQ(entries("mCost"),
              QStringList({"Створити", "Змінити", "Видалити", "Копіювати", "-", "Параметри"}));
    EXPECT_EQ(entries("mHelp"), QStringList({"Допомога", "Сторінка форуму", "Перелік оновлень", "-",
                                             "Офіційний сайт", "Лист розробнику", "Розробник"}));
    EXPECT_EQ(entries("mLists"),
              QStringList({"Збірники цін", "Шаблони", "Параметрів", "Одиниць виміру", "Текстових полів"}));
    EXPECT_EQ(entries("pMenuCostSrv"),
              QStringList({"Додати розділи за шаблоном", "Додати розділ", "-", "Видалити розділи"}));
    EXPECT_EQ(entries("pMenuCostLnk"), QStringList({"Додати розділи за шаблоном", "-", "Додати розділ",
                                                    "Видалити розділ", "-", "Змінити параметри"}));

    // Keyboard shortcuts by action name; the four link actions below must have none.
    const std::pair<const char*, QKeySequence> shortcuts[] = {
        {"nFind", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"nFindNext", QKeySequence(Qt::Key_F3)},
        {"aCalc", QKeySequence(Qt::Key_F5)},
        {"nHelp", QKeySequence(Qt::Key_F1)},
        {"nAbout", QKeySequence(Qt::ALT | Qt::Key_F1)},
        {"nPrintCost", QKeySequence(Qt::CTRL | Qt::Key_P)},
    };
    for (const auto& [name, key] : shortcuts)
        EXPECT_EQ(w.action(name)->shortcut(), key) << name;
    for (const char* link : {"nForum", "nChanges", "nSite", "nMail"})
        EXPECT_TRUE(w.action(link)->shortcut().isEmpty()) << link;

    // The later windows' commands are there and disabled; the shell's own and the list's work.
    for (const char* ready :
         {"nCalc",       "aCalc",          "nSetup",        "nHelp",          "nAbout",
          "tbCalc",      "tbPanel",        "tbService",     "nListService",   "tbFind",
          "nFind",       "nFindNext",      "nPrintCost",    "tbOpenTemplate", "aPrint1",
          "aPrintAkt",   "nPrintNew",      "tbListService", "nListTemplates", "nEditParam",
          "tbEditParam", "pLnkEditParams", "nCostCopy",     "pSrvAddSection", "pLnkDeleteSection"})
        EXPECT_TRUE(w.action(ready)->isEnabled()) << ready;
    // The project has published no pages and no support mailbox yet: nothing points at one.
    for (const char* link : {"nForum", "nChanges", "nSite", "nMail"})
        EXPECT_FALSE(w.action(link)->isEnabled()) << link;
}

TEST_F(TMainTest, ToolbarButtonsInOrderWithTheirHints) {
    TMain& w = start(false);
    QStringList hints;
    // Each toolbar entry becomes a hint. The print button and the filter widget are named by their
    // role, the tool buttons by their tooltip.
    for (QAction* a : w.toolBar()->actions()) {
        if (a->isSeparator())
            hints << "-";
        else if (QWidget* widget = w.toolBar()->widgetForAction(a); widget == w.printButton())
            hints << "print";
        else if (!qobject_cast<QToolButton*>(w.toolBar()->widgetForAction(a)))
            hints << "filter";
        else
            hints << a->toolTip();
    }
    EXPECT_EQ(hints, QStringList({"Видалити",
                                  "Перший запис",
                                  "Попередній запис",
                                  "Наступний запис",
                                  "Останній запис",
                                  "Створити",
                                  "Змінити",
                                  "Змінити параметри кошториса",
                                  "-",
                                  "Знайти ...",
                                  "Зберегти",
                                  "Обчислити",
                                  "-",
                                  "Відображення панелі розділів",
                                  "-",
                                  "print",
                                  "Відкрити шаблон",
                                  "Змінити шаблон",
                                  "-",
                                  "Збірники цін",
                                  "Шаблони кошторисів",
                                  "filter"}));
    EXPECT_EQ(w.toolBar()->height(), 42);
    EXPECT_EQ(w.toolBar()->widgetForAction(w.action("tbDelete"))->size(), QSize(39, 38));
    // The print button's drop-down menu, with a separator between its second and third entries.
    QStringList drop;
    for (QAction* a : w.printButton()->menu()->actions())
        drop << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(drop, QStringList({"кошторис", "кошторис (форма 2)", "-", "рахунок", "договір", "акт"}));
    // No contact address is published yet, so only the name and the empty panel stand.
    ASSERT_EQ(w.statusPanels().size(), 2);
    EXPECT_EQ(w.statusPanels().first()->text(), "Velta2");
    EXPECT_EQ(w.statusPanels().last()->width(), 50);
    // No status bar panel may contain "example".
    for (const QLabel* panel : w.statusPanels())
        EXPECT_FALSE(panel->text().contains("example")) << panel->text().toStdString();
}

TEST_F(TMainTest, BottomGridsShowTheirColumnsAndTheNameIsReadOnly) {
    TMain& w = start(false);
    EXPECT_EQ(titles(w.collectionsGrid()), QStringList({"Номер", "Збірник", "Сума"}));
    EXPECT_EQ(titles(w.sectionsGrid()),
              QStringList({"Номер", "Назва розділу", "Сума", "Польові", "Камеральні", "Коефіцієнт",
                           "Коеф.польові", "Коеф.кам-ні", "Люд/дні пол-ві", "Люд/дні кам-ні"}));
    EXPECT_EQ(titles(w.parametersGrid()), QStringList({"Номер", "Назва параметру", "Значення"}));
    EXPECT_EQ(titles(w.valuesGrid()),
              QStringList({"Найменування значення", "Вид", "A", "Параметр", "Людино/дні", "B", "Параметр",
                           "Людино/дні", "Формула", "Коефіцієнт"}));
    // In the three upper grids, the name column at index 1 is read-only, while the column titled
    // "Номер" at index 0 stays editable.
    for (QTableView* grid : {w.collectionsGrid(), w.sectionsGrid(), w.parametersGrid()}) {
        auto* model = qobject_cast<ui::DatasetModel*>(grid->model());
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->column(1).readOnly) << grid->objectName().toStdString();
        EXPECT_FALSE(model->column(0).readOnly) << grid->objectName().toStdString();
    }

    // Sums look like money, a line's kind shows its name.
    const QString nb(QChar(0xA0));
    // displayText formats a raw value as the field's column would, without needing any row in the
    // grid. ID_TypeCalc values 0, 3 and 8 come out as their names.
    auto shown = [](QTableView* grid, const char* field, const QVariant& value) {
        const auto* model = qobject_cast<ui::DatasetModel*>(grid->model());
        return model->displayText(model->columnOf(field), value);
    };
    const struct {
        QTableView* grid;
        const char* field;
        QVariant value;
        QString text;
    } cells[] = {
        {w.collectionsGrid(), "Summ", 7311.83, "7" + nb + "311,83"},
        {w.sectionsGrid(), "Sum", 0.0, "0,00"},
        {w.sectionsGrid(), "Sum", 284.4, "284,40"},
        {w.sectionsGrid(), "Sum_Field", 1406.52, "1" + nb + "406,52"},
        {w.sectionsGrid(), "Sum_Cameral", 12.345, "12,35"},
        {w.sectionsGrid(), "KofA", 1.2, "1,200"},
        {w.valuesGrid(), "ID_TypeCalc", 0, "показник А и В"},
        {w.valuesGrid(), "ID_TypeCalc", 3, "сума"},
        {w.valuesGrid(), "ID_TypeCalc", 8, "люд.-дні кам-ні"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(shown(c.grid, c.field, c.value), c.text)
            << c.field << " " << c.value.toString().toStdString();

    // Every title is whole in its column, the columns it fits keeping their designed widths.
    for (QTableView* grid : {w.collectionsGrid(), w.sectionsGrid(), w.parametersGrid(), w.valuesGrid()}) {
        const auto* model = qobject_cast<ui::DatasetModel*>(grid->model());
        const QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            const int needed = header->fontMetrics().horizontalAdvance(title);
            EXPECT_GT(header->sectionSize(c), needed) << title.toStdString();
            const int designed = model->column(c).width;
            // Every section must be wider than its title. Only columns with more than 16 pixels to
            // spare and no names list are held to their designed width exactly; others may have
            // been widened.
            if (needed + 16 < designed && model->column(c).names.isEmpty()) {
                EXPECT_EQ(header->sectionSize(c), designed) << title.toStdString();
            }
        }
    }
}

TEST_F(TMainTest, TheEstimateListIsTheCostListOverTbCostWithItsFilterOnTheToolbar) {
    TMain& w = start();
    estimates::CostList* list = w.costList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(w.costGrid(), list->grid());
    EXPECT_TRUE(list->isVisible());
    // The stand-in grid is gone: one DBGridCost in the window, the list's.
    EXPECT_EQ(w.findChildren<QTableView*>("DBGridCost"), QList<QTableView*>({list->grid()}));
    // The list's model reads the data module's own TbCost, compared here by address.
    EXPECT_EQ(&list->model()->dataset(), &m_dm->TbCost());
    EXPECT_EQ(titles(w.costGrid()),
              QStringList({"Номер", "Дата", "Замовник", "Адреса земельної ділянки", "Площа, кв.м",
                           "Сума, грн", "Сплачено, грн", "Дата сплати"}));
    // A whole estimate number fits its column; the sums are money, the area is not.
    EXPECT_GT(w.costGrid()->horizontalHeader()->sectionSize(0),
              w.costGrid()->fontMetrics().horizontalAdvance("12/ЗК/01.02.2026"));
    const QString nb(QChar(0xA0));
    // Columns 5 and 6 get thousands grouping and two decimals. The area in column 4 keeps two
    // decimals without grouping, so 30000.0 shows as "30000,00".
    EXPECT_EQ(list->model()->displayText(5, 12345.6), "12" + nb + "345,60");
    EXPECT_EQ(list->model()->displayText(6, 1200.0), "1" + nb + "200,00");
    EXPECT_EQ(list->model()->displayText(4, 30000.0), "30000,00");
    EXPECT_TRUE(w.toolBar()->isAncestorOf(list->filterBox()));
    EXPECT_TRUE(list->filterBox()->isVisible());
    // The filter starts on "весь список".
    EXPECT_EQ(list->filterBox()->currentText(), "весь список");
    // The filter sits inside the toolbar's height, right of the catalogue buttons.
    const QRect filter(list->filterBox()->mapTo(w.toolBar(), QPoint(0, 0)), list->filterBox()->size());
    EXPECT_TRUE(w.toolBar()->rect().contains(filter));
    EXPECT_GT(filter.left(), w.toolBar()->widgetForAction(w.action("tbListService"))->geometry().right());
}

TEST_F(TMainTest, MenuToolbarAndPopupCommandsActOnTheCurrentEstimate) {
    TMain& w = start();
    // Three estimates numbered 1 to 3; setSortKey(0) lists them as a, b, c.
    const qint64 a = insert("Cost", {{"Cost_Number", "1"}, {"Cust_Name", "Андрієнко"}, {"Sum_Full", 100.0}});
    const qint64 b = insert("Cost", {{"Cost_Number", "2"}, {"Cust_Name", "Бондар"}, {"Sum_Full", 200.0}});
    const qint64 c = insert("Cost", {{"Cost_Number", "3"}, {"Cust_Name", "Їжак"}, {"Sum_Full", 300.0}});
    w.costList()->setSortKey(0);
    ASSERT_EQ(listed(), QList<qint64>({a, b, c}));

    // Navigation from the toolbar, the grid's current row following.
    const std::pair<const char*, qint64> moves[] = {{"tbLast", c}, {"tbPrior", b}, {"tbFirst", a},
                                                    {"tbNext", b}, {"tbNext", c},  {"tbNext", c}};
    for (const auto& [button, expected] : moves) {
        w.action(button)->trigger();
        EXPECT_EQ(currentCost(), expected) << button;
        // The grid's current row must follow the dataset. The row is found through listed, so the
        // check holds for any order.
        EXPECT_EQ(w.costGrid()->currentIndex().row(), listed().indexOf(expected)) << button;
    }

    // "Сплачено" and "Маркувати" of the pop-up on the current estimate, committed at once.
    w.action("tbPrior")->trigger();
    QMenu* popup = w.costList()->popupMenu();
    // The pop-up's calculation is the window's F5, usable as the toolbar's is.
    EXPECT_TRUE(popupEntry(popup, "Обчислити")->isEnabled());
    EXPECT_EQ(popupEntry(popup, "Обчислити")->objectName(), "pCostCalc");
    // "Сплачено" sets b's Payment_Sum to its Sum_Full of 200 and commits it, while a's stays null.
    popupEntry(popup, "Сплачено")->trigger();
    EXPECT_DOUBLE_EQ(committed(b, "Payment_Sum").toDouble(), 200.0);
    EXPECT_TRUE(committed(a, "Payment_Sum").isNull());
    // The queued colour is pure blue, RGB (0, 0, 255). Only b is marked, and its stored integer
    // for that colour is 0xFF0000, with blue in the high byte.
    m_prompter.queueColor(QColor(0, 0, 255));
    popupEntry(popup, "Маркувати")->trigger();
    EXPECT_EQ(committed(b, "Color").toInt(), 0xFF0000);
    EXPECT_TRUE(committed(c, "Color").isNull());

    // "Зберегти" commits what was posted without a commit, and keeps the estimate current.
    m_dm->TbCost().edit();
    m_dm->TbCost().setValue("Address", "м. Біла Церква");
    m_dm->TbCost().post();
    EXPECT_TRUE(committed(b, "Address").isNull());
    w.action("tbSave")->trigger();
    EXPECT_EQ(committed(b, "Address").toString(), "м. Біла Церква");
    EXPECT_EQ(currentCost(), b);

    // Delete from the menu and from the toolbar: the question names the current estimate; a
    // refusal keeps it.
    m_prompter.queueConfirm(false);
    w.action("tbDelete")->trigger();
    EXPECT_EQ(listed(), QList<qint64>({a, b, c}));
    m_prompter.queueConfirm(true);
    w.action("nCostDelete")->trigger();
    EXPECT_EQ(m_prompter.texts(ui::ScriptedPrompter::Kind::Confirm),
              QStringList({"Бажаєте видалити кошторис - 2 ?", "Бажаєте видалити кошторис - 2 ?"}));
    EXPECT_EQ(listed(), QList<qint64>({a, c}));
    // b's row is gone from the file, so its column reads null, while a is untouched.
    EXPECT_TRUE(committed(b, "Cost_Number").isNull());
    EXPECT_EQ(committed(a, "Cost_Number").toString(), "1");
    EXPECT_EQ(m_prompter.unanswered(), 0);
    EXPECT_EQ(m_prompter.pendingAnswers(), 0);
}

TEST_F(TMainTest, CreateAndEditFromTheMenuAndTheToolbarOpenTheHeaderEditor) {
    TMain& w = start();
    // Each saved new estimate is offered the templates; none is chosen here.
    int offered = 0;
    // The chooser counts each call and returns no template.
    app::sectionCommands(w)->setTemplateChooser([&] {
        ++offered;
        return std::optional<int>();
    });
    // Both create commands, from the menu and the toolbar, go through the header editor. The
    // number is built from the command's name, so the two estimates differ.
    for (const char* command : {"nCostAppend", "tbAppend"}) {
        SCOPED_TRACE(command);
        const QString number = QStringLiteral("К-") + command;
        EXPECT_TRUE(withEditor([&] { w.action(command)->trigger(); },
                               [&](estimates::TNewCost& e) {
                                   EXPECT_EQ(e.windowTitle(), "Створення кошторису");
                                   EXPECT_EQ(e.parentWidget(), &w);
                                   // input and pickBox reach the editor's fields by column name.
                                   // The line edit takes the number, and the combo's edit text
                                   // takes the customer.
                                   static_cast<QLineEdit*>(e.input("Cost_Number"))->setText(number);
                                   e.pickBox("Cust_Name")->setEditText("Гнатюк Ольга");
                                   e.bSaveClick();
                               }));
        // The new estimate is current, in the grid too, and committed.
        EXPECT_EQ(m_dm->TbCost().value("Cost_Number").toString(), number);
        // The grid's current row equals TbCost's current index, so the new estimate is selected in
        // the grid too.
        EXPECT_EQ(w.costGrid()->currentIndex().row(), m_dm->TbCost().currentIndex());
        EXPECT_EQ(committed(currentCost(), "Cust_Name").toString(), "Гнатюк Ольга");
    }
    // Two creates give two estimates, and each save offered the templates once.
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(offered, 2);

    // The edit commands work on the first estimate, which must stay current after each save.
    w.action("tbFirst")->trigger();
    const qint64 first = currentCost();
    for (const char* command : {"nCostEdit", "tbEdit"}) {
        SCOPED_TRACE(command);
        const QString address = QStringLiteral("с. Ґрунтове, ") + command;
        EXPECT_TRUE(withEditor([&] { w.action(command)->trigger(); },
                               [&](estimates::TNewCost& e) {
                                   EXPECT_EQ(e.windowTitle(), "Зміна кошторису");
                                   e.pickBox("Address")->setEditText(address);
                                   e.bSaveClick();
                               }));
        EXPECT_EQ(currentCost(), first);
        EXPECT_EQ(committed(first, "Address").toString(), address);
    }
    // A cancelled editor of a new estimate leaves none behind.
    EXPECT_TRUE(withEditor([&] { w.action("tbAppend")->trigger(); }, [](estimates::TNewCost&) {}));
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(offered, 2) << "a cancelled new estimate is offered no template";
    // The cancelled append leaves TbCost browsing rather than inserting, and no question was
    // asked.
    EXPECT_EQ(m_dm->TbCost().state(), data::Dataset::State::Browse);
    EXPECT_TRUE(m_prompter.questions().isEmpty());
}

TEST_F(TMainTest, EstimateListTakesTheRestoredSortButtonSavedEstimateAndWidths) {
    // The rows exist before the window comes, as at a real start.
    start(false);
    const qint64 a = insert("Cost", {{"Cost_Number", "1"}, {"Cust_Name", "Їжак"}, {"Area", 100.0}});
    const qint64 b = insert("Cost", {{"Cost_Number", "2"}, {"Cust_Name", "Андрієнко"}, {"Area", 300.0}});
    const qint64 c = insert("Cost", {{"Cost_Number", "3"}, {"Cust_Name", "Бондар"}, {"Area", 200.0}});
    stop();
    // Sort order 3, saved key c, and widths for cost columns 3 and 1. The second column is left to
    // keep its designed 94.
    writeIni(keys::kSortOrder, 3);
    writeIni(keys::kSavedCostId, int(c));
    writeIni(keys::kCostColumnWidth + "3", 250);
    writeIni(keys::kCostColumnWidth + "1", 100);

    TMain& w = start();
    estimates::CostList* list = w.costList();
    EXPECT_EQ(list->sortKey(), 3);
    EXPECT_TRUE(list->findChild<QAbstractButton*>("sbSortName")->isChecked());
    // By customer in the Ukrainian alphabet: А, Б, then Ї.
    EXPECT_EQ(listed(), QList<qint64>({b, c, a}));
    EXPECT_EQ(currentCost(), c);
    // c is the second of b, c, a, so the grid's current row is 1.
    EXPECT_EQ(w.costGrid()->currentIndex().row(), 1);
    EXPECT_EQ(widths(w.costGrid()).mid(0, 3), QList<int>({100, 94, 250}));
    // The sort buttons stand over their columns as restored.
    QHeaderView* header = w.costGrid()->horizontalHeader();
    const auto* name = list->findChild<QAbstractButton*>("sbSortName");
    // The name sort button is 4 pixels narrower than its 250-pixel column, so 246 wide, and starts
    // 2 pixels right of the column's left edge.
    EXPECT_EQ(name->width(), 250 - 4);
    EXPECT_EQ(name->mapTo(list, QPoint(0, 0)).x(),
              header->mapTo(list, QPoint(header->sectionViewportPosition(2), 0)).x() + 2);

    // Another button pressed: the list reorders, the estimate stays current, and it is stored.
    QTest::mouseClick(list->findChild<QAbstractButton*>("sbSortArea"), Qt::LeftButton);
    EXPECT_EQ(listed(), QList<qint64>({a, c, b}));
    EXPECT_EQ(currentCost(), c);
    stop();
    EXPECT_EQ(ini().readInteger(keys::kInterface, keys::kSortOrder, -1), 5);
    // The saved key and the width under key 3 are written back unchanged.
    EXPECT_EQ(ini().readInteger(keys::kInterface, keys::kSavedCostId, 0), int(c));
    EXPECT_EQ(ini().readInteger(keys::kInterface, keys::kCostColumnWidth + "3", 0), 250);
}

TEST_F(TMainTest, BottomGridsFollowTheCurrentEstimate) {
    TMain& w = start();
    // Each estimate carries the texts its four bottom grids must show; the suffixes А and Б keep
    // the two apart.
    struct Estimate {
        qint64 id;
        QString collection, section, parameter, value;
    };
    QList<Estimate> estimates;
    for (const auto& [customer, suffix] : {std::pair{"Петренко", "А"}, std::pair{"Сидоренко", "Б"}}) {
        Estimate e;
        e.id = insert("Cost", {{"Cust_Name", customer}});
        e.collection = QStringLiteral("Збірник ") + suffix;
        e.section = QStringLiteral("Розділ ") + suffix;
        e.parameter = QStringLiteral("Площа ") + suffix;
        e.value = QStringLiteral("Формула ") + suffix;
        // Each estimate gets one collection and one section, and under that section one parameter
        // and one value. The section's key links the last two.
        insert("CostSrv", {{"ID_Cost", e.id}, {"ID_Service", 1}, {"Number", 1}, {"Name", e.collection}});
        const qint64 lnk =
            insert("CostLnk", {{"ID_Cost", e.id}, {"ID_Service", 1}, {"Number", 1}, {"Name", e.section}});
        insert("CostParam", {{"ID_CostLnk", lnk}, {"Number", 1}, {"Name", e.parameter}, {"PValue", 2.5}});
        insert("CostValue", {{"ID_CostLnk", lnk}, {"ID_TypeValue", 1}, {"Formula", e.value}});
        estimates << e;
    }
    w.costList()->setSortKey(0);
    // Returns the field of the only row, or "N rows" when the grid holds any other count, so a
    // grid that failed to follow shows its row count in the failure.
    auto cell = [](QTableView* grid, const QString& field) {
        auto* model = qobject_cast<ui::DatasetModel*>(grid->model());
        if (model->rowCount() != 1)
            return QStringLiteral("%1 rows").arg(model->rowCount());
        return model->index(0, model->columnOf(field)).data().toString();
    };
    // A click on each row of the list, the way the user moves, and back.
    for (int row : {1, 0, 1}) {
        const Estimate& e = estimates[row];
        SCOPED_TRACE(row);
        QTableView* grid = w.costGrid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 2)).center());
        EXPECT_EQ(currentCost(), e.id);
        EXPECT_EQ(cell(w.collectionsGrid(), "Name"), e.collection);
        EXPECT_EQ(cell(w.sectionsGrid(), "Name"), e.section);
        EXPECT_EQ(cell(w.parametersGrid(), "Name"), e.parameter);
        EXPECT_EQ(cell(w.valuesGrid(), "Formula"), e.value);
    }
    // The toolbar's navigation moves them as well.
    w.action("tbFirst")->trigger();
    // After tbFirst, the sections grid shows the first estimate's section.
    EXPECT_EQ(cell(w.sectionsGrid(), "Name"), estimates[0].section);
}

TEST_F(TMainTest, TheParameterEditorOpensFromTheToolbarTheMenuAndADoubleClickOnTheSections) {
    TMain& w = start();
    // Nothing to edit without an estimate.
    w.action("tbEditParam")->trigger();
    // Without an estimate the editor stays hidden after tbEditParam.
    EXPECT_FALSE(w.parameterEditor()->isVisible());

    // One estimate with one collection and one section; each opening is expected to land on that
    // section.
    const qint64 cost = insert("Cost", {{"Cust_Name", "Коваленко"}});
    insert("CostSrv", {{"ID_Cost", cost}, {"ID_Service", 1}, {"Number", 1}, {"Name", "Збірник"}});
    insert("CostLnk", {{"ID_Cost", cost}, {"ID_Service", 1}, {"Number", 1}, {"Name", "Розділ"}});
    m_dm->TbCost().locate("ID_Cost", cost);
    QStringList seen;
    QTimer timer;
    timer.setInterval(5);
    // Every 5 ms while the editor is visible, the tree's current item text (or "-" for none) is
    // recorded and Escape closes the editor, so each opening adds one entry.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        estimates::TEditParam* e = w.parameterEditor();
        if (!e->isVisible())
            return;
        QTreeWidgetItem* current = e->tree()->currentItem();
        seen << (current ? current->text(0) : QStringLiteral("-"));
        QTest::keyClick(e, Qt::Key_Escape);
    });
    timer.start();
    w.action("tbEditParam")->trigger();
    w.action("nEditParam")->trigger();
    QTableView* sections = w.sectionsGrid();
    // The single click on the section's name cell comes before the double-click, so the grid's
    // current row is set first.
    const QPoint name = sections->visualRect(sections->model()->index(0, 1)).center();
    QTest::mouseClick(sections->viewport(), Qt::LeftButton, {}, name);
    QTest::mouseDClick(sections->viewport(), Qt::LeftButton, {}, name);
    timer.stop();
    // Three openings, from the toolbar, the menu and the double-click, each on "Розділ".
    EXPECT_EQ(seen, QStringList({"Розділ", "Розділ", "Розділ"}));
    EXPECT_TRUE(m_prompter.questions().isEmpty());
}

TEST_F(TMainTest, TheParameterEditorRunsTheWindowsSectionCommandsWhileTheWindowOffersThem) {
    TMain& w = start();
    const qint64 cost = insert("Cost", {{"Cust_Name", "Коваленко"}});
    insert("CostSrv", {{"ID_Cost", cost}, {"ID_Service", 1}, {"Number", 1}, {"Name", "Збірник"}});
    m_dm->TbCost().locate("ID_Cost", cost);
    QAction* fromTemplate = w.action("pLnkAddTemplate");
    // A stand-in for the window's template command: no template is chosen in the list, and the
    // action's own run adds a section.
    app::sectionCommands(w)->setTemplateChooser([] { return std::optional<int>(); });
    int runs = 0;
    // Each run of the action adds one section numbered by the run count, so runs and the tree's
    // child count can be compared.
    QObject::connect(fromTemplate, &QAction::triggered, [&] {
        ++runs;
        insert("CostLnk", {{"ID_Cost", cost}, {"ID_Service", 1}, {"Number", runs}, {"Name", "З шаблону"}});
    });
    QList<bool> offered;
    QList<int> sections;
    QTimer timer;
    timer.setInterval(5);
    // At each opening, ToolButton3's enabled state is read and the button is pressed. Then the
    // child count of the tree's first top-level item is taken and the editor is closed.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        estimates::TEditParam* e = w.parameterEditor();
        if (!e->isVisible())
            return;
        offered << e->action("ToolButton3")->isEnabled();
        e->action("ToolButton3")->trigger();
        sections << e->tree()->topLevelItem(0)->childCount();
        QTest::keyClick(e, Qt::Key_Escape);
    });
    timer.start();
    // The first opening has pLnkAddTemplate disabled and the second has it enabled; ToolButton3
    // follows it, false then true.
    fromTemplate->setEnabled(false);
    w.action("nEditParam")->trigger();
    fromTemplate->setEnabled(true);
    w.action("nEditParam")->trigger();
    timer.stop();
    EXPECT_EQ(offered, QList<bool>({false, true}));
    // Only the enabled press reached the window's command, so the action ran once and the tree
    // went from no sections to one.
    EXPECT_EQ(runs, 1);
    // The editor's tree shows the section the command added.
    EXPECT_EQ(sections, QList<int>({0, 1}));
}

TEST_F(TMainTest, CalculateWithoutACurrentEstimateDoesNothing) {
    TMain& w = start();
    ASSERT_TRUE(m_dm->TbCost().isEmpty());
    // Both F5 and tbCalc on an empty list must ask nothing.
    QTest::keyClick(&w, Qt::Key_F5);
    w.action("tbCalc")->trigger();
    EXPECT_TRUE(m_prompter.questions().isEmpty());

    // With an estimate (no sections yet) the command runs and leaves it current.
    addCost("Бондаренко");
    const QVariant id = m_dm->TbCost().value("ID_Cost");
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_TRUE(m_prompter.questions().isEmpty());
    // F5 asked nothing and left the same estimate current.
    EXPECT_EQ(m_dm->TbCost().value("ID_Cost"), id);
}

TEST_F(TMainTest, CloseAsksAndARefusalKeepsTheWindow) {
    TMain& w = start();
    int asked = 0;
    // closeRequested refuses the first close and allows the second. close returns false while the
    // window stays visible, then true.
    w.closeRequested = [&] { return ++asked > 1; };
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.close());
    EXPECT_EQ(asked, 2);
}

// "Знайти ..." opens the search window, which makes the first found estimate current; "Продовжити"
// (F3) then steps through the result with the window closed, and does nothing before any search.
TEST_F(TMainTest, FindOpensTheSearchWindowAndF3StepsThroughItsLastResult) {
    TMain& w = start();
    // Two customers match "Мар'ян", and their areas of 1000 and 2000 fall within 500-5000; other
    // matches neither criterion.
    const qint64 first = insert("Cost", {{"Cust_Name", "Мар'яненко"}, {"Area", 1000.0}});
    const qint64 other = insert("Cost", {{"Cust_Name", "Коваль"}});
    const qint64 second = insert("Cost", {{"Cust_Name", "Мар'янчук"}, {"Area", 2000.0}});
    m_dm->TbCost().locate("ID_Cost", other);

    int fired = 0;
    // fired counts each trigger of nFindNext.
    QObject::connect(w.action("nFindNext"), &QAction::triggered, [&] { ++fired; });
    // F3 before any search triggers nFindNext, yet other stays current and no search window is
    // created.
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(currentCost(), other);
    EXPECT_EQ(w.findChild<estimates::TSeekCost*>(), nullptr);

    // Runs the search inside the modal window, then closes it.
    auto searchIn = [&](const std::function<void()>& command, const QString& customer) {
        bool shown = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* seek = w.findChild<estimates::TSeekCost*>();
            // The poll waits until the search window is visible and is the active modal, then acts
            // once.
            if (!seek || !seek->isVisible() || QApplication::activeModalWidget() != seek)
                return;
            poll.stop();
            shown = true;
            // A null customer leaves that criterion as it stands, which the toolbar run relies on
            // to keep "Мар'ян".
            if (!customer.isNull())
                seek->setCriterion(calc::search_row::Customer, customer);
            seek->setCriterion(calc::search_row::Area, "500-5000");
            seek->sbFindClick();
            // The search runs, then the window is closed by its close button so the command can
            // return.
            QTest::mouseClick(seek->closeButton(), Qt::LeftButton);
        });
        poll.start();
        command();
        poll.stop();
        // The keys go to the main window again.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
        return shown;
    };
    // Ctrl+F opens the window, and the first match, first, becomes current.
    ASSERT_TRUE(searchIn([&] { QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier); }, "Мар'ян"));
    EXPECT_EQ(currentCost(), first);
    // F3 steps to second, then past the end back to first. fired is now 3, the earlier press
    // included.
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_EQ(currentCost(), second);
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(currentCost(), first);

    // The toolbar's button opens the same window with the criteria as they were.
    m_dm->TbCost().locate("ID_Cost", other);
    ASSERT_TRUE(searchIn([&] { w.action("tbFind")->trigger(); }, QString()));
    EXPECT_EQ(currentCost(), first);
    // There is still a single TSeekCost child: the toolbar reused the window rather than adding
    // another.
    EXPECT_EQ(w.findChildren<estimates::TSeekCost*>().size(), 1);
    EXPECT_TRUE(m_prompter.questions().isEmpty());
}

} // namespace
