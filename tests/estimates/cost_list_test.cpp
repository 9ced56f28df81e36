// The estimate list as a window: commands on an empty list, the multi-selection against the
// current row, the colour dialog, the painting through the grid's roles, the filter box across
// the sort buttons, numbering of new estimates, double clicks and the sort strip.

#include "estimates/estimates_window.h"

#include "core/number_format.h"
#include "data/database.h"
#include "estimates/cost_rules.h"
#include "ui/dataset_model.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::estimates;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

// The fixture's window supplies the list, its grid and model, and a ScriptedPrompter whose queued
// answers stand in for the confirm and colour dialogs.
class CostListTest : public test::EstimatesWindowFixture {
protected:
    // Selects whole rows through the grid's selection model without moving the dataset's current
    // row. This is how the tests separate the selection from the current row.
    void selectRows(const QList<int>& rows) {
        QItemSelectionModel* s = list->grid()->selectionModel();
        s->clearSelection();
        for (int r : rows)
            s->select(list->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Sort buttons are looked up by object name; these names are what the tests depend on.
    QAbstractButton* sortButton(const char* name) { return list->findChild<QAbstractButton*>(name); }
};

// With no estimates, none of the commands may open a dialog, add a row or show the header editor.
TEST_F(CostListTest, CommandsOnAnEmptyListAskNothingAndChangeNothing) {
    list->deleteCost();
    list->setPaid();
    list->markCost();
    list->unmarkCost();
    list->first();
    list->prior();
    list->next();
    list->last();
    list->editHeader();
    list->save();
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_TRUE(dm().TbCost().isEmpty());
    EXPECT_FALSE(list->headerEditor().isVisible());
}

// For each multi-row command, the test checks both paths: with no selection only the current row
// changes; with a selection exactly the selected rows change and the current row does not move.
TEST_F(CostListTest, MultiSelectionCommandsActOnTheSelectionElseOnTheCurrentRow) {
    struct Case {
        const char* command;
        std::function<void(CostList&)> run;
        std::function<bool(qint64)> changed;
    };
    // Mark with the queued QColor(255, 0, 0) stores 0x0000FF, because red goes in the low byte.
    // Unmark leaves Color null.
    const Case cases[] = {
        {"paid", [](CostList& l) { l.setPaid(); },
         [this](qint64 id) { return !stored(id, "Payment_Date").isNull(); }},
        {"mark", [](CostList& l) { l.markCost(); },
         [this](qint64 id) { return stored(id, "Color").toInt() == 0x0000FF; }},
        {"unmark", [](CostList& l) { l.unmarkCost(); },
         [this](qint64 id) { return stored(id, "Color").isNull(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Clearing the table between commands gives each case fresh keys and untouched rows.
        dm().velta()->run(R"(Delete From "Cost")", {});
        QList<qint64> ids;
        for (int i = 0; i < 5; ++i)
            ids << addCost(
                {{"Cost_Number", QString::number(i)}, {"Sum_Full", 100.0 * (i + 1)}, {"Color", 7}});
        // Sort key 0 orders by ID_Cost, so row i is ids[i]. Setting the key also reloads the
        // dataset after the direct inserts.
        list->setSortKey(0);
        // No multi-selection: the current row alone.
        dm().TbCost().moveTo(4);
        // A colour is queued for every command, but only mark asks for one. prompter.clear() at
        // the end of the loop drops any unused answer.
        prompter.queueColor(QColor(255, 0, 0));
        c.run(*list);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.changed(ids[i]), i == 4) << i;
        // Three rows selected while another is current: exactly those three.
        dm().velta()->run(R"(Update "Cost" Set "Color" = 7, "Payment_Date" = Null)", {});
        list->setSortKey(0);
        dm().TbCost().moveTo(3);
        selectRows({0, 1, 2});
        prompter.queueColor(QColor(255, 0, 0));
        c.run(*list);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.changed(ids[i]), i < 3) << i;
        EXPECT_EQ(dm().TbCost().value("ID_Cost").toLongLong(), ids[3]); // the current row stays
        prompter.clear();
    }
}

// The payment recorded is the shown sum: Sum_Real when it is non-zero, otherwise Sum_Full. That
// gives 1200 for the first row and 1000 for the second.
TEST_F(CostListTest, PaidTakesTheShownSum) {
    const qint64 full = addCost({{"Sum_Full", 1200.0}, {"Sum_Real", 0.0}});
    const qint64 real = addCost({{"Sum_Full", 1200.0}, {"Sum_Real", 1000.0}});
    list->setSortKey(0);
    selectRows({0, 1});
    list->setPaid();
    EXPECT_DOUBLE_EQ(stored(full, "Payment_Sum").toDouble(), 1200.0);
    EXPECT_DOUBLE_EQ(stored(real, "Payment_Sum").toDouble(), 1000.0);
    EXPECT_EQ(stored(real, "Payment_Date").toDate(), QDate::currentDate());
    // Both now paid in full, so bold in the grid.
    for (int r = 0; r < 2; ++r)
        EXPECT_TRUE(list->model()->index(r, 2).data(Qt::FontRole).value<QFont>().bold()) << r;
}

// Queuing nullopt plays a cancelled colour dialog. Exactly one colour question is asked, and Color
// keeps its 42.
TEST_F(CostListTest, CancelledColourDialogChangesNothing) {
    const qint64 id = addCost({{"Color", 42}});
    prompter.queueColor(std::nullopt);
    list->markCost();
    EXPECT_EQ(prompter.texts(Kind::Color).size(), 1);
    EXPECT_EQ(stored(id, "Color").toInt(), 42);
}

TEST_F(CostListTest, RowsArePaintedThroughTheGridsRoles) {
    const QDate today = QDate::currentDate();
    // ColorToStored packs the colour the way the Color column stores it.
    const qint64 marked = addCost({{"Cost_Number", "1"}, {"Color", ColorToStored(QColor(10, 200, 30))}});
    const qint64 overdue = addCost({{"Cost_Number", "2"}, {"DateLast", today}});
    const qint64 soon = addCost({{"Cost_Number", "3"}, {"DateLast", today.addDays(7)}});
    const qint64 later = addCost({{"Cost_Number", "4"}, {"DateLast", today.addDays(8)}});
    const qint64 done =
        addCost({{"Cost_Number", "5"}, {"DateLast", today.addDays(-3)}, {"DateFinish", today}});
    const qint64 paid = addCost({{"Cost_Number", "6"}, {"Sum_Full", 500.0}, {"Payment_Sum", 500.0}});
    const qint64 unpaid = addCost({{"Cost_Number", "7"}, {"Sum_Full", 0.0}, {"Payment_Sum", 0.0}});
    list->setSortKey(0);
    ui::DatasetModel& m = *list->model();
    auto text = [&](int row) { return m.index(row, 2).data(Qt::ForegroundRole); };
    auto bold = [&](int row) { return m.index(row, 5).data(Qt::FontRole).value<QFont>().bold(); };
    const QList<qint64> order = visibleKeys();
    // With sort key 0 the rows come in insertion order, so the row indexes below match the
    // variable names.
    ASSERT_EQ(order, QList<qint64>({marked, overdue, soon, later, done, paid, unpaid}));

    // The mark colour fills only the first two columns. Column 2 and an unmarked row report no
    // background, leaving the grid's own.
    EXPECT_EQ(m.index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(10, 200, 30));
    EXPECT_EQ(m.index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(10, 200, 30));
    EXPECT_FALSE(m.index(0, 2).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(m.index(1, 0).data(Qt::BackgroundRole).isValid());
    // Text colour comes from the due dates only. The marked row has none, so it has no foreground.
    EXPECT_FALSE(text(0).isValid());
    EXPECT_EQ(text(1).value<QBrush>().color(), kOverdueText);
    EXPECT_EQ(text(2).value<QBrush>().color(), kDueSoonText);
    EXPECT_EQ(text(3).value<QBrush>().color(), kInWorkText);
    EXPECT_EQ(text(4).value<QBrush>().color(), kFinishedText);
    // The bold font is checked in column 5. Row 5 paid 500 of 500; row 6 has 0 of 0, which does
    // not count as paid.
    EXPECT_TRUE(bold(5));
    EXPECT_FALSE(bold(6));
    EXPECT_FALSE(bold(0));
}

TEST_F(CostListTest, ASelectedRowIsPaintedInTheSelectionColourAndKeepsItsMark) {
    const QColor mark(10, 200, 30);
    addCost({{"Cost_Number", "1"},
             {"Cost_Date", QDate(2025, 1, 2)},
             {"Cust_Name", "Іваненко Іван Іванович"},
             {"Color", ColorToStored(mark)},
             {"DateLast", QDate::currentDate().addDays(-1)}});
    addCost({{"Cost_Number", "2"}, {"Cost_Date", QDate(2025, 1, 3)}, {"Color", ColorToStored(mark)}});
    list->setSortKey(0);
    // The grid is painted for real and grabbed, so the window must be shown and exposed first.
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    dm().TbCost().moveTo(0);
    selectRows({0});
    QTableView* grid = list->grid();
    const QImage image = grid->viewport()->grab().toImage();
    // The grab is in device pixels. Logical points are scaled by the ratio before pixels are read.
    const qreal ratio = image.devicePixelRatio();
    auto at = [&](const QPoint& p) { return image.pixelColor((QPointF(p) * ratio).toPoint()); };
    // A point of the cell's background: by its right edge, clear of the short texts and the grid line.
    auto background = [&](int row, int column) {
        const QRect r = grid->visualRect(list->model()->index(row, column));
        return at(QPoint(r.right() - 3, r.center().y()));
    };

    // The selected row keeps its mark in columns 0 and 1, and only the remaining columns take
    // kSelectionBackground.
    EXPECT_EQ(background(0, 0), mark);
    EXPECT_EQ(background(0, 1), mark);
    for (int column = 2; column < list->model()->columnCount(); ++column)
        EXPECT_EQ(background(0, column), kSelectionBackground) << column;
    // Not selected: the mark where it belongs, the grid's own background elsewhere.
    EXPECT_EQ(background(1, 0), mark);
    EXPECT_NE(background(1, 2), kSelectionBackground);
    EXPECT_NE(background(1, 2), mark);

    // The overdue estimate's text stays red on the selection.
    const QRect customer = grid->visualRect(list->model()->index(0, 2));
    // Counts strongly red pixels in the overdue row's customer cell. More than 10 means its text
    // was drawn in the overdue colour rather than a selection text colour.
    int red = 0;
    for (int x = customer.left(); x <= customer.right(); ++x)
        for (int y = customer.top(); y <= customer.bottom(); ++y) {
            const QColor c = at(QPoint(x, y));
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(red, 10);
}

TEST_F(CostListTest, FilterBoxHoldsWhenTheSortButtonsReorder) {
    const QDate d(2024, 1, 10);
    const qint64 open = addCost({{"Cost_Number", "b"}, {"Area", 1.0}, {"DateLast", d}});
    const qint64 plain = addCost({{"Cost_Number", "a"}, {"Area", 2.0}});
    const qint64 done = addCost({{"Cost_Number", "c"}, {"Area", 3.0}, {"DateFinish", d}});
    const qint64 done2 = addCost({{"Cost_Number", "d"}, {"Area", 0.5}, {"DateFinish", d}});
    // The box has three states. The first, "весь список", is the default and shows all rows.
    EXPECT_EQ(list->filterBox()->count(), 3);
    EXPECT_EQ(list->filterBox()->currentText(), QStringLiteral("весь список"));

    // State 2 keeps only rows with a DateFinish. The area button sets sort key 5, so 0.5 comes
    // before 3.0.
    list->filterBox()->setCurrentIndex(2);
    sortButton("sbSortArea")->click();
    EXPECT_EQ(list->sortKey(), 5);
    EXPECT_EQ(visibleKeys(), QList<qint64>({done2, done}));
    // The number sort orders "c" before "d" while the filter stays in force.
    sortButton("sbSortNumber")->click();
    EXPECT_EQ(visibleKeys(), QList<qint64>({done, done2}));
    // State 1 keeps rows with a DateLast and no DateFinish. The row with neither date is left out
    // too.
    list->filterBox()->setCurrentIndex(1);
    sortButton("sbSortID")->click();
    EXPECT_EQ(visibleKeys(), QList<qint64>({open}));
    list->filterBox()->setCurrentIndex(0);
    // Back to state 0, all four rows reappear in ID order, the order the last button chose.
    EXPECT_EQ(visibleKeys(), QList<qint64>({open, plain, done, done2}));
}

TEST_F(CostListTest, NewEstimatesAreNumberedAfterTheLastCreated) {
    // The expected date part is today in the current short date format.
    const QString today = QDate::currentDate().toString(core::NumberFormat::current().shortDateFormat);
    struct Case {
        QString previous; // empty: no estimate yet
        QString expected;
    };
    // A leading number is incremented and a trailing date is replaced with today, for example
    // 12/ЗК/01.02.2012 becomes 13/ЗК/today. A trailing number keeps its width when it can
    // ("AB0099" becomes "AB0100") and grows when it must ("AB99" becomes "AB100").
    const Case cases[] = {
        {{}, "1"},
        {"12/ЗК/01.02.2012", "13/ЗК/" + today},
        {"AB0099", "AB0100"},
        {"AB99", "AB100"},
    };
    for (const Case& c : cases) {
        dm().velta()->run(R"(Delete From "Cost")", {});
        if (!c.previous.isEmpty()) {
            addCost({{"Cost_Number", "older"}});
            addCost({{"Cost_Number", c.previous}});
            // This row is created last but gets key 0. The previous number is therefore taken from
            // the largest key, not from the order of creation.
            addCost({{"ID_Cost", 0}, {"Cost_Number", "first"}}); // a smaller key: not the previous
        }
        dm().TbCost().refresh();
        list->setSortKey(1); // the list's order does not matter
        QString shown;
        // runEditor performs the first action and hands the modal TNewCost dialog, if one opens,
        // to the second. shown tells whether it opened.
        const auto run = runEditor([&] { list->createCost(); },
                                   [&](TNewCost& e) {
                                       shown = static_cast<QLineEdit*>(e.input("Cost_Number"))->text();
                                       e.bCancelClick();
                                   });
        EXPECT_TRUE(run.shown);
        EXPECT_EQ(shown, c.expected) << c.previous.toStdString();
    }
}

TEST_F(CostListTest, DoubleClickCreatesOnAnEmptyListAndAsksForParametersOtherwise) {
    QSignalSpy parameters(list.get(), &CostList::editParametersRequested);
    list->show();
    // With no rows, a double click anywhere on the viewport opens the new-estimate dialog instead
    // of requesting parameters.
    const auto run = runEditor([&] { QTest::mouseDClick(list->grid()->viewport(), Qt::LeftButton); },
                               [](TNewCost& e) { e.bCancelClick(); });
    EXPECT_TRUE(run.shown);
    EXPECT_EQ(parameters.count(), 0);
    EXPECT_TRUE(dm().TbCost().isEmpty()); // cancelled: no row left

    addCost({{"Cost_Number", "1"}});
    // With a row present, a double click on its customer cell emits editParametersRequested once
    // and opens no dialog.
    const auto second = runEditor(
        [&] {
            const QRect cell = list->grid()->visualRect(list->model()->index(0, 2));
            QTest::mouseDClick(list->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        },
        [](TNewCost& e) { e.bCancelClick(); });
    EXPECT_FALSE(second.shown);
    EXPECT_EQ(parameters.count(), 1);
}

TEST_F(CostListTest, SortButtonsLieOverTheirColumnsAndOneIsDown) {
    list->show();
    QTableView& grid = *list->grid();
    grid.setColumnWidth(2, 200);
    // Buttons are positioned in the list's coordinates, so the grid frame and the vertical header
    // width are added to the section position.
    const int origin = grid.frameWidth() + grid.verticalHeader()->width();
    QAbstractButton* name = sortButton("sbSortName");
    // Each button is inset 2 pixels on both sides: column width 200 gives x at section + 2 and
    // width 196.
    EXPECT_EQ(name->x(), origin + grid.horizontalHeader()->sectionViewportPosition(2) + 2);
    EXPECT_EQ(name->width(), 196);
    EXPECT_EQ(name->toolTip(), QStringLiteral("Сортування по замовнику"));
    EXPECT_TRUE(sortButton("sbSortDate")->isChecked()); // the default key
    // Key 42 is out of range, so the list falls back to the default key 2, the date button.
    list->setSortKey(42);
    EXPECT_EQ(list->sortKey(), 2);
    // The sort buttons are exclusive: choosing the sum button sets key 6 and releases the date
    // button.
    sortButton("sbSortSum")->click();
    EXPECT_FALSE(sortButton("sbSortDate")->isChecked());
    EXPECT_EQ(list->sortKey(), 6);
}

TEST_F(CostListTest, SaveCommitsBothDatabasesAndKeepsTheCurrentEstimate) {
    addCost({{"Cost_Number", "a"}});
    const qint64 b = addCost({{"Cost_Number", "b"}});
    addCost({{"Cost_Number", "c"}});
    list->setSortKey(0);
    // The edit is posted but not committed, so a second attachment does not see it yet.
    dm().TbCost().locate("ID_Cost", b);
    dm().TbCost().edit();
    dm().TbCost().setValue("Cust_Name", "Київ");
    dm().TbCost().post();
    // A catalogue row posted in the same session, not yet committed.
    dm().service()->run(R"(Insert Into "TypeUnit" ("ID_TypeUnit", "Name") Values (77, :name))",
                        {{"name", QStringLiteral("га")}});
    // Opens a separate connection to the catalogue file, which sees only committed data.
    auto catalogueUnit = [&] {
        data::Database other(folder().cataloguePath(), "SYSDBA", "masterkey");
        const data::QueryResult r =
            other.run(R"(Select "Name" From "TypeUnit" Where "ID_TypeUnit" = 77)", {});
        return r.rows.empty() ? QVariant() : r.rows.front().front();
    };
    EXPECT_TRUE(committed(b, "Cust_Name").isNull());
    EXPECT_FALSE(catalogueUnit().isValid());
    list->save();
    EXPECT_EQ(committed(b, "Cust_Name").toString(), QStringLiteral("Київ"));
    EXPECT_EQ(catalogueUnit().toString(), QStringLiteral("га"));
    // Committing and reloading leave the dataset on the same estimate b.
    EXPECT_EQ(dm().TbCost().value("ID_Cost").toLongLong(), b);
}

TEST_F(CostListTest, DeleteAsksAndTheNextRowBecomesCurrent) {
    addCost({{"Cost_Number", "a"}});
    const qint64 b = addCost({{"Cost_Number", "b"}});
    list->setSortKey(0);
    // Row a is current, so the confirmation names its number.
    dm().TbCost().first();
    prompter.queueConfirm(true);
    list->deleteCost();
    EXPECT_EQ(prompter.texts(Kind::Confirm), QStringList({"Бажаєте видалити кошторис - a ?"}));
    EXPECT_EQ(visibleKeys(), QList<qint64>({b}));
    // The remaining estimate b is intact and readable through a second attachment.
    EXPECT_EQ(committed(b, "Cost_Number").toString(), QStringLiteral("b"));
}

} // namespace
