// The main window's print commands: the print button keeps the estimate form last chosen while the
// invoice, contract and act leave it alone, the menu entries and the list's "Перегляд" reach the
// same commands, and the user's own entries of reports.lst end the "Друк" menu.

#include "app/tmain.h"

#include "common/db_fixture.h"
#include "core/cp1251.h"
#include "core/registry.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "documents/report/report_fixtures.h"
#include "docwin/preview_window.h"
#include "docwin/report_commands.h"
#include "estimates/cost_list.h"
#include "estimates/tseek_cost.h"
#include "ui/prompter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace velta;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

// Fixture for the print tests: a main window over a test database holding one estimate, a scripted
// prompter that answers in place of the user, and .fr3 templates in the working folder that each
// show their own name.
class TMainPrint : public test::DbFixture {
protected:
    // The prompter scope is set before anything runs, so every question or notice goes to
    // m_prompter and the tests can read it back.
    void SetUp() override {
        DbFixture::SetUp();
        m_scope = std::make_unique<ui::ScopedPrompter>(m_prompter);
        // Each template shows its own name.
        for (const char* name : {"Смета", "Смета2", "Счёт", "Договор для физических лиц", "akt"})
            writeTemplate(QString::fromUtf8(name));
        // The list shows the number of each estimate found.
        writeTemplate(QStringLiteral("Список"),
                      QStringLiteral(R"(<TfrxMasterData Name="D" Top="40" Height="20" DataSetName="frxSelect">
<TfrxMemoView Name="N" Left="0" Top="0" Width="300" Height="18" Text="№ [frxSelect.&quot;ID_Cost&quot;]"/></TfrxMasterData>)"));
    }
    // Released in the reverse of the order start() builds them: first the window that was attached
    // to the data module, then the data module, and the prompter scope last.
    void TearDown() override {
        m_main.reset();
        m_dm.reset();
        m_scope.reset();
        DbFixture::TearDown();
    }

    // Writes name.fr3 into the working folder, with a title band whose memo reads the name and
    // then any extra bands. For example, "Смета" yields a page reading "Смета". A failed open ends
    // the call through ASSERT_TRUE without writing.
    void writeTemplate(const QString& name, const QString& bands = {}) {
        QFile f(folder().filePath(name + QStringLiteral(".fr3")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(report::test::fr3(QStringLiteral(R"(<TfrxReportTitle Name="T" Top="0" Height="30">
<TfrxMemoView Name="M" Left="0" Top="0" Width="600" Height="20" Text="%1"/></TfrxReportTitle>%2)")
                                      .arg(name, bands)));
    }

    // The interface is restored before data is attached. One estimate is inserted and TbCost is
    // refreshed before attachData, so the window starts with a current estimate. The window is
    // shown and exposed before the reference is returned; the fixture keeps ownership.
    app::TMain& start() {
        m_main = std::make_unique<app::TMain>(folder().path(), m_prompter);
        m_main->restoreInterface();
        data::TDM4::Options o;
        o.workingFolder = folder().path();
        o.registry = &m_registry;
        m_dm = std::make_unique<data::TDM4>(o);
        EXPECT_TRUE(m_dm->start()) << m_dm->connectionError().toStdString();
        // Key 1 is what the search-list test expects as "№ 1".
        m_dm->velta()->run(QStringLiteral("Insert Into \"Cost\" (\"ID_Cost\") Values (1)"), {});
        m_dm->TbCost().refresh();
        m_main->attachData(m_dm.get());
        m_main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
        return *m_main;
    }
    // What the preview shows, or what the prompter was told.
    QString shown() {
        // A missing, empty or hidden preview all count as no preview.
        docwin::PreviewWindow* p = docwin::currentPreview();
        if (!p || p->report().pages.empty() || !p->isVisible())
            return QStringLiteral("<no preview>");
        // Only the first page is read, with its texts joined by '/'. A name-only template gives
        // just its name.
        return report::test::pageTexts(p->report().pages.front()).join(QLatin1Char('/'));
    }
    // Separators come out as "-", so a whole menu can be compared as one list.
    QStringList menuTexts(QMenu* menu) {
        QStringList t;
        for (QAction* a : menu->actions())
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }

    ui::ScriptedPrompter m_prompter;
    std::unique_ptr<ui::ScopedPrompter> m_scope;
    // Declared before m_registry so the folder exists when the registry is built from its path,
    // since members are initialised in declaration order.
    QTemporaryDir m_registryDir;
    core::ProfileRegistry m_registry{m_registryDir.path()};
    std::unique_ptr<data::TDM4> m_dm;
    std::unique_ptr<app::TMain> m_main;
};

// Each step fires one command, then checks the shown page and the command the print button now
// holds. The steps run in order and depend on the one before.
TEST_F(TMainPrint, ThePrintButtonKeepsTheEstimateFormLastChosen) {
    app::TMain& w = start();
    QToolButton* button = w.printButton();
    const struct {
        const char* trigger; // an action's name, or "button" for a click on the print button
        const char* shows;
        const char* active;
    } steps[] = {
        {"button", "Смета", "aPrint1"},       {"aPrint2", "Смета2", "aPrint2"},
        {"aPrintScore", "Счёт", "aPrint2"}, // the invoice leaves the button's command
        {"button", "Смета2", "aPrint2"},      {"aPrintAgreement", "Договор для физических лиц", "aPrint2"},
        {"nPrintCost", "Смета", "aPrint1"},   {"nPrintCost2", "Смета2", "aPrint2"},
        {"pCostPreview", "Смета", "aPrint1"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.trigger);
        if (QByteArray(s.trigger) == "button") {
            // The click lands near the button's left edge, at mid-height.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
        } else {
            QAction* a = w.findChild<QAction*>(QString::fromLatin1(s.trigger));
            ASSERT_NE(a, nullptr);
            // A disabled action would not run on trigger(), so the step would prove nothing.
            ASSERT_TRUE(a->isEnabled());
            a->trigger();
        }
        EXPECT_EQ(shown(), QString::fromUtf8(s.shows));
        EXPECT_EQ(w.activePrintCommand(), QString::fromLatin1(s.active));
    }
    // No step may ask the user anything, not even for a file.
    EXPECT_TRUE(m_prompter.questions().isEmpty());

    // The act has no template here: its message, and the button keeps its command.
    w.action(QStringLiteral("aPrintAkt"))->trigger();
    EXPECT_EQ(m_prompter.texts(Kind::Notice),
              QStringList{QStringLiteral("Не знайдено файл з шаблоном документу - ") +
                          QDir::toNativeSeparators(
                              folder().filePath(QStringLiteral("Акт сдачи выполненных работ.fr3")))});
    // The last step, pCostPreview, set aPrint1, and the act leaves it.
    EXPECT_EQ(w.activePrintCommand(), QStringLiteral("aPrint1"));
}

// reports.lst is written in CP1251 with CRLF line ends. It holds an entry with a shortcut and a
// trailing comment, a comment-only line, a separator, and a quoted entry naming a .doc file.
TEST_F(TMainPrint, UserEntriesOfReportsLstEndThePrintMenu) {
    QFile list(folder().filePath(QStringLiteral("reports.lst")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(core::toCp1251(
        QStringLiteral("caption=Акт приймання; document=akt.fr3; shortcut=Ctrl+F9 // для замовника\r\n"
                       "// лише коментар\r\n"
                       "caption=-\r\n"
                       "caption=\"Лист\";document=\"letter.doc\"\r\n")));
    list.close();
    app::TMain& w = start();
    QMenu* print = w.menuBar()->findChild<QMenu*>(QStringLiteral("mPrint"));
    ASSERT_NE(print, nullptr);
    // Five built-in entries come first. The comment-only line adds no entry.
    EXPECT_EQ(menuTexts(print), (QStringList{"Кошторису", "Кошторису (Форма 2)", "Відкрити", "Змінити",
                                             "Створити", "Акт приймання", "-", "Лист"}));
    // Index 5 is the first user entry; index 7 further on is "Лист".
    QAction* akt = print->actions()[5];
    EXPECT_EQ(akt->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
    akt->trigger();
    EXPECT_EQ(shown(), QStringLiteral("akt"));
    print->actions()[7]->trigger(); // a word document of the list does nothing
    EXPECT_EQ(shown(), QStringLiteral("akt"));
    EXPECT_TRUE(m_prompter.questions().isEmpty());
    // User entries do not take over the print button's command.
    EXPECT_EQ(w.activePrintCommand(), QStringLiteral("aPrint1"));

    // Shown again, the window reads the list no second time.
    w.hide();
    w.show();
    EXPECT_EQ(print->actions().size(), 8);
}

// With no file queued, the first open question gets no answer. The second finds Счёт.fr3 queued
// and previews it.
TEST_F(TMainPrint, TemplateButtonsAskInTheTemplatesFolder) {
    app::TMain& w = start();
    w.action(QStringLiteral("tbOpenTemplate"))->trigger(); // cancelled
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions()[0].kind, Kind::OpenFile);
    EXPECT_EQ(m_prompter.questions()[0].file.folder, folder().path());
    m_prompter.queueFile(folder().filePath(QStringLiteral("Счёт.fr3")));
    w.action(QStringLiteral("nPrintOpen"))->trigger();
    EXPECT_EQ(shown(), QStringLiteral("Счёт"));
}

// The timer polls every 5 ms while nFind's search window is up. It searches with no criteria and
// prints, then records whether the preview's parent is the search window. It then closes the
// window so nFind's trigger can return.
TEST_F(TMainPrint, SearchListPrintsTheFoundEstimatesOverTheSearchWindow) {
    app::TMain& w = start();
    bool printed = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* seek = w.findChild<estimates::TSeekCost*>();
        if (!seek || !seek->isVisible())
            return;
        timer.stop();
        seek->sbFindClick(); // no criteria: every estimate
        if (seek->printButton()->isEnabled()) {
            seek->sbPrintClick();
            printed = docwin::currentPreview() && docwin::currentPreview()->isVisible() &&
                      docwin::currentPreview()->parentWidget() == seek;
        }
        seek->reject();
    });
    timer.start();
    w.action(QStringLiteral("nFind"))->trigger();
    timer.stop();
    EXPECT_TRUE(printed);
    // The preview outlives the search window and is read afterwards: the list template's title,
    // then one line per estimate found.
    ASSERT_NE(docwin::currentPreview(), nullptr);
    EXPECT_EQ(report::test::pageTexts(docwin::currentPreview()->report().pages.front()),
              (QStringList{QStringLiteral("Список"), QStringLiteral("№ 1")}));
    EXPECT_EQ(m_prompter.texts(Kind::Error), QStringList());
}

} // namespace
