// The estimator's whole loop on the real windows, driven by keys and the mouse: a new estimate made
// in the header editor, a shipped template chosen in the list Create offers, the area typed into the
// parameter editor's bottom strip and a category chosen in its list, the editor closed. The sums the main
// window's grids then show must be those velta2-cli calculate stores for the same estimate.

#include "app/tmain.h"
#include "catalogue/tlist_template.h"
#include "common/db_fixture.h"
#include "core/number_input.h"
#include "data/database.h"
#include "data/note_cipher.h"
#include "data/tdm4.h"
#include "estimates/cost_list.h"
#include "estimates/estimate_sections.h"
#include "estimates/teditparam.h"
#include "estimates/tnewcost.h"
#include "ui/dataset_model.h"
#include "ui/prompter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace velta;

namespace {

// The number a grid cell holds, read as the grid gives it for editing (every digit).
double cellNumber(QTableView* grid, int row, const QString& field) {
    auto* model = qobject_cast<ui::DatasetModel*>(grid->model());
    const QString text = model->index(row, model->columnOf(field)).data(Qt::EditRole).toString();
    const core::NumberReading r = core::ReadNumber(text, core::NumberColumn::real());
    EXPECT_TRUE(r.ok) << field.toStdString() << ": " << text.toStdString();
    return r.value.toDouble();
}

// Runs `command`; each time a modal window of type W is up, `act` works on it.
template <typename W>
void whenShown(W* window, const std::function<void()>& command, const std::function<void(W&)>& act) {
    bool shown = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!window->isVisible() || shown)
            return;
        shown = true;
        act(*window);
        // A window the act left up (a failed check) is closed, so that no test waits on it.
        if (window->isVisible())
            window->reject();
    });
    timer.start();
    command();
    timer.stop();
    EXPECT_TRUE(shown);
}

TEST(EstimatorLoop, NewEstimateTemplateParametersAndTheSumsOfTheGridsAreTheCompanions) {
    const QByteArray noteKey = data::noteKey();
    data::noteKey().clear();
    test::DbFolder folder(test::Catalogue::Shipped);
    ASSERT_TRUE(folder.isValid());
    // The estimate form the print button prints once the template's editor has closed.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELTA_SOURCE_DIR "/share/templates/Смета.fr3"),
                            QDir(folder.path()).filePath(QStringLiteral("Смета.fr3"))));
    ui::ScriptedPrompter prompter;
    ui::ScopedPrompter scope(prompter);
    auto dm = std::make_unique<data::TDM4>(data::TDM4::Options{folder.path()});
    ASSERT_TRUE(dm->start()) << dm->connectionError().toStdString();
    auto w = std::make_unique<app::TMain>(folder.path(), prompter);
    w->attachData(dm.get());
    w->resize(1600, 1000);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));

    // A new estimate: the header editor's customer typed, then "Зберегти" clicked. Create then
    // offers the template list, where the first shipped template is chosen ("Обрати"); its
    // sections go in and the parameter editor opens by itself.
    estimates::TNewCost* header = &w->costList()->headerEditor();
    catalogue::TListTemplate& templates = catalogue::templateWindow(*dm, prompter, w.get());
    bool templateChosen = false;
    QTimer chooser;
    chooser.setInterval(5);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (!templates.isVisible() || templateChosen)
            return;
        templateChosen = true;
        EXPECT_TRUE(templates.dataset().locate("ID_ListService", 1));
        templates.chooseRow(); // "Обрати"
    });
    chooser.start();
    const auto create = [&] {
        whenShown<estimates::TNewCost>(
            header, [&] { w->action("tbAppend")->trigger(); },
            [&](estimates::TNewCost& e) {
                QComboBox* customer = e.pickBox("Cust_Name");
                ASSERT_NE(customer, nullptr);
                QTest::keyClicks(customer->lineEdit(), "Andriienko O.");
                QTest::mouseClick(e.findChild<QPushButton*>("bSave"), Qt::LeftButton);
            });
    };

    // The parameter editor: the area in its bottom strip, then a category chosen in the list of
    // the first section that has one.
    estimates::TEditParam* editor = w->parameterEditor();
    bool categoryChosen = false;
    whenShown<estimates::TEditParam>(editor, create, [&](estimates::TEditParam& e) {
        e.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        QComboBox* area = e.headerBox("Area");
        area->lineEdit()->selectAll();
        QTest::keyClicks(area->lineEdit(), "2500");
        QTest::keyClick(area->lineEdit(), Qt::Key_Return);
        QTreeWidget* tree = e.tree();
        for (int c = 0; c < tree->topLevelItemCount() && !categoryChosen; ++c) {
            for (int s = 0; s < tree->topLevelItem(c)->childCount() && !categoryChosen; ++s) {
                QTreeWidgetItem* node = tree->topLevelItem(c)->child(s);
                tree->scrollToItem(node);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
                for (int r = 0; r < e.rows().size(); ++r) {
                    if (e.rows()[r].format != estimates::param_format::Category ||
                        e.rows()[r].entries.size() < 2)
                        continue;
                    QTableWidget* list = e.list();
                    const QPoint cell = list->visualRect(list->model()->index(r, 1)).center();
                    // A click selects the row, a second one opens its drop-down editor.
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
                    QTest::qWait(QApplication::doubleClickInterval() + 50);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
                    QComboBox* box = nullptr;
                    QTest::qWaitFor(
                        [&] { return (box = list->findChild<QComboBox*>("paramEditor")) != nullptr; }, 3000);
                    ASSERT_NE(box, nullptr);
                    // The second category, typed over the first.
                    box->lineEdit()->selectAll();
                    QTest::keyClicks(box->lineEdit(), "II");
                    QTest::keyClick(box, Qt::Key_Return);
                    QCoreApplication::processEvents();
                    QCoreApplication::processEvents();
                    EXPECT_EQ(e.rowTexts().value(r), QStringLiteral("II"));
                    categoryChosen = true;
                    break;
                }
            }
        }
        QTest::keyClick(&e, Qt::Key_Escape);
    });
    chooser.stop();
    EXPECT_TRUE(templateChosen) << "Create offered no template list";
    EXPECT_TRUE(categoryChosen) << "no section of the template has a category";
    ASSERT_EQ(dm->TbCost().recordCount(), 1);
    const int cost = dm->TbCost().value("ID_Cost").toInt();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(prompter.questions().isEmpty()) << prompter.questions().value(0).text.toStdString();

    // What the grids show.
    dm->TbCost().locate("ID_Cost", cost);
    const double gridTotal = cellNumber(w->costList()->grid(), dm->TbCost().currentIndex(), "Sum");
    EXPECT_GT(gridTotal, 0);
    std::map<int, double> gridCollections, gridSections;
    QTableView* collections = w->collectionsGrid();
    for (int c = 0; c < collections->model()->rowCount(); ++c) {
        collections->setCurrentIndex(collections->model()->index(c, 1));
        gridCollections[dm->TbCostSrv().value("ID_Service").toInt()] = cellNumber(collections, c, "Summ");
        QTableView* sections = w->sectionsGrid();
        for (int s = 0; s < sections->model()->rowCount(); ++s) {
            const int key = dm->TbCostLnk().valueAt(s, dm->TbCostLnk().fieldIndex("ID_CostLnk")).toInt();
            gridSections[key] = cellNumber(sections, s, "Sum");
        }
    }
    EXPECT_GE(gridCollections.size(), 2u);
    EXPECT_GE(gridSections.size(), 6u);

    // The companion calculates the same estimate on the files, once the program has let them go.
    w.reset();
    dm.reset();
    QProcess cli;
    cli.start(QStringLiteral(VELTA_CLI),
              {"calculate", "--workdir", folder.path(), "--estimate", QString::number(cost)});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    data::Database db(folder.estimatesPath(), "SYSDBA", "masterkey");
    const auto one = [&](const char* sql) { return db.run(QString::fromUtf8(sql), {{"C", cost}}); };
    EXPECT_NEAR(one(R"(Select "Sum" From "Cost" Where "ID_Cost" = :C)").rows.front().front().toDouble(),
                gridTotal, 0.005);
    for (const auto& row : one(R"(Select "ID_Service", "Summ" From "CostSrv" Where "ID_Cost" = :C)").rows)
        EXPECT_NEAR(row[1].toDouble(), gridCollections[row[0].toInt()], 0.005)
            << "collection " << row[0].toInt();
    const auto sections = one(R"(Select "ID_CostLnk", "Sum" From "CostLnk" Where "ID_Cost" = :C)").rows;
    EXPECT_EQ(sections.size(), gridSections.size());
    for (const auto& row : sections)
        EXPECT_NEAR(row[1].toDouble(), gridSections[row[0].toInt()], 0.005) << "section " << row[0].toInt();
    data::noteKey() = noteKey;
}

} // namespace
