// The grid model over real datasets of the data module: the model tester through inserts,
// deletes, edits and re-reads; the texts of the display formats; edits written through the
// dataset; the current row shared by a view and its dataset.

#include "common/db_fixture.h"
#include "core/number_format.h"
#include "core/registry.h"
#include "data/tdm4.h"
#include "ui/dataset_model.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using velta::data::Dataset;
using velta::data::TDM4;
using velta::ui::DatasetColumn;
using velta::ui::DatasetModel;

namespace {

// Counts the model tester's complaints, which it reports as warnings of its own category.
int g_testerFailures = 0;
// Holds whatever handler was installed before countTesterFailures, so messages can still be passed
// on and TearDown can put it back.
QtMessageHandler g_previousHandler = nullptr;

// Counts a message only when its category starts with "qt.modeltest" and its type is QtWarningMsg
// or later in the enum. This is how the tester's Warning reporting mode shows up as a number the
// tests can check.
void countTesterFailures(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && QByteArray(context.category).startsWith("qt.modeltest") && type >= QtWarningMsg)
        ++g_testerFailures;
    // Every message, counted or not, is forwarded when an earlier handler exists, so the tester's
    // text still reaches the log.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Six columns over the cost fields. The tests address them by position: 2 is Cust_Name, 3 is Area
// with the "0.00" pattern, 4 is Payment_Date centred by an explicit alignment, and 5 is the
// read-only ID_Cost. Columns without a format take the model's default.
std::vector<DatasetColumn> costColumns() {
    using F = DatasetColumn::Format;
    return {
        {.field = "Cost_Number", .title = "Номер", .width = 82},
        {.field = "Cost_Date", .title = "Дата", .width = 94, .format = F::Date},
        {.field = "Cust_Name", .title = "Замовник", .width = 305},
        {.field = "Area", .title = "Площа, кв.м", .width = 88, .format = F::Number, .pattern = "0.00"},
        {.field = "Payment_Date", .title = "Дата сплати", .format = F::Date, .alignment = Qt::AlignCenter},
        {.field = "ID_Cost", .title = "Код", .readOnly = true},
    };
}

// Each test gets its own TDM4 over the fixture's folder, with a profile registry kept in a
// temporary directory of its own.
class DatasetModelTest : public velta::test::DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        TDM4::Options o;
        o.workingFolder = folder().path();
        o.registry = &m_registry;
        // Each new cost number is the previous one with "+" appended, so successive rows get
        // distinct numbers without any outside numbering.
        o.nextCostNumber = [](const QString& previous) { return previous + QStringLiteral("+"); };
        m_dm = std::make_unique<TDM4>(o);
        // The assertion ends SetUp when the module fails to start and prints its connection error.
        // TearDown still restores the handler, which is only installed after this point.
        ASSERT_TRUE(m_dm->start()) << m_dm->connectionError().toStdString();
        // Reset for every test, so each one checks only the complaints of its own testers.
        g_testerFailures = 0;
        g_previousHandler = qInstallMessageHandler(countTesterFailures);
    }
    void TearDown() override {
        // The earlier handler is restored before the module is destroyed, and the module is
        // released before the base fixture tears down.
        qInstallMessageHandler(g_previousHandler);
        m_dm.reset();
        DbFixture::TearDown();
    }

    Dataset& cost() { return m_dm->TbCost(); }

    // Appends, fills the customer and area, and posts. The new row is the current one afterwards;
    // ViewAndDatasetShareTheCurrentRow relies on the last appended row being current.
    void addCost(const QString& customer, double area) {
        cost().append();
        cost().setValue("Cust_Name", customer);
        cost().setValue("Area", area);
        cost().post();
    }

    // Every cell of the model against the dataset's own rows.
    void expectMirrors(const DatasetModel& model) {
        // Asserted first so the loop below never reads a dataset row the model does not have.
        ASSERT_EQ(model.rowCount(), cost().recordCount());
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                // The raw value is found through the column's field name and passed through the
                // column's own displayText, so the check holds for every format in costColumns.
                const QVariant v = cost().valueAt(r, cost().fieldIndex(model.column(c).field));
                EXPECT_EQ(model.index(r, c).data().toString(), model.displayText(c, v)) << r << "," << c;
            }
        }
    }

    // Declared before m_registry so it is constructed first; the registry's initializer reads its
    // path.
    QTemporaryDir m_registryDir;
    velta::core::ProfileRegistry m_registry{m_registryDir.path()};
    std::unique_ptr<TDM4> m_dm;
};

TEST_F(DatasetModelTest, FollowsInsertsDeletesEditsAndReloadsWithoutComplaint) {
    DatasetModel model(cost(), costColumns());
    // Warning mode makes the tester log its findings instead of aborting. countTesterFailures
    // counts them, and the count is checked at the end of the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    addCost("Бондаренко", 1200);
    addCost("Ткачук", 350.5);
    addCost("Гнатюк", 99);
    // One rowsInserted per posted append.
    EXPECT_EQ(inserted.count(), 3);
    expectMirrors(model);

    // An insert in the middle of the list, then cancelled.
    cost().moveTo(1);
    // The insert at row 1 shows in the model as a fourth row before anything is posted. Cancelling
    // it is the first of the two rowsRemoved counted further down.
    cost().insert();
    EXPECT_EQ(model.rowCount(), 4);
    cost().cancel();
    EXPECT_EQ(model.rowCount(), 3);
    expectMirrors(model);

    // A change of one row notifies that row only.
    changed.clear();
    cost().moveTo(2);
    cost().edit();
    cost().setValue("Cust_Name", "Гнатюк-Мельник");
    cost().post();
    ASSERT_FALSE(changed.isEmpty());
    // Every dataChanged emitted by the post must start and end on row 2, the row that was edited.
    for (const QList<QVariant>& args : changed) {
        EXPECT_EQ(args[0].toModelIndex().row(), 2);
        EXPECT_EQ(args[1].toModelIndex().row(), 2);
    }
    EXPECT_EQ(model.index(2, 2).data().toString(), "Гнатюк-Мельник");

    // Deleting the first row shifts the others up.
    const int resetsBefore = int(resets.count());
    cost().first();
    cost().remove();
    EXPECT_EQ(removed.count(), 2); // the cancelled insert and this delete
    EXPECT_EQ(resets.count(), resetsBefore);
    // With Бондаренко gone from row 0, Ткачук moves up to row 0.
    EXPECT_EQ(model.index(0, 2).data().toString(), "Ткачук");
    expectMirrors(model);

    // A filter and a re-read reset the model.
    cost().setFilter("Area > 100");
    cost().setFiltered(true);
    EXPECT_EQ(model.rowCount(), 1);
    cost().setFiltered(false);
    cost().refresh();
    EXPECT_EQ(model.rowCount(), 2);
    expectMirrors(model);
    // A closed dataset shows as an empty model, and reopening brings both rows back.
    cost().close();
    EXPECT_EQ(model.rowCount(), 0);
    cost().open();
    EXPECT_EQ(model.rowCount(), 2);
    expectMirrors(model);

    EXPECT_EQ(g_testerFailures, 0);
}

// The detail dataset TbCostSrv shows only the services of the current cost row, and the model's
// row count changes as the master moves.
TEST_F(DatasetModelTest, DetailModelFollowsItsMaster) {
    addCost("Бондаренко", 1200);
    DatasetModel details(m_dm->TbCostSrv(), {{.field = "Number", .title = "Номер", .width = 40}});
    QAbstractItemModelTester tester(&details, QAbstractItemModelTester::FailureReportingMode::Warning);
    m_dm->TbCostSrv().append();
    m_dm->TbCostSrv().setValue("ID_Service", 1);
    m_dm->TbCostSrv().post();
    EXPECT_EQ(details.rowCount(), 1);
    // The new cost becomes current, and it has no services yet.
    addCost("Ткачук", 20);
    EXPECT_EQ(details.rowCount(), 0);
    // Going back to Бондаренко brings its service row back into the detail model.
    cost().first();
    EXPECT_EQ(details.rowCount(), 1);
    EXPECT_EQ(details.index(0, 0).data().toString(), "1");
    EXPECT_EQ(g_testerFailures, 0);
}

TEST(DatasetModelFormat, TextsOfTheDisplayFormats) {
    using F = DatasetColumn::Format;
    // Set first, because the expected texts use a decimal comma and non-breaking spaces (QChar
    // 0xA0) for grouping. The dataset holds no rows; displayText is called directly with values.
    velta::core::NumberFormat::setCurrent(velta::core::NumberFormat::ukrainian());
    Dataset ds("Empty");
    DatasetModel model(ds, {{.field = "A"},
                            {.field = "B", .format = F::Number, .pattern = "0.00"},
                            {.field = "C", .format = F::Number, .pattern = "#,##0.00"},
                            {.field = "D", .format = F::Date},
                            {.field = "E", .format = F::DateTime},
                            {.field = "F", .format = F::Text},
                            {.field = "G", .format = F::Number, .pattern = velta::ui::kMoneyPattern},
                            {.field = "H", .names = {"нуль", "один"}}});
    struct Case {
        int column;
        QVariant value;
        QString text;
    };
    const QDateTime moment(QDate(2024, 3, 9), QTime(14, 5, 7));
    // Column 0 has no format, so the text follows the value's type. 0.1 + 0.2 shows as "0,3"
    // without binary noise, and a midnight QDateTime shows as a bare date. Column 4 (DateTime)
    // keeps 00:00:00, and column 5 (Text) prints 2.5 with a plain dot.
    const Case cases[] = {
        {0, QVariant(), ""},
        {0, 2.5, "2,5"},
        {0, 0.1 + 0.2, "0,3"},
        {0, qint64(42), "42"},
        {0, QDate(2024, 3, 9), "09.03.2024"},
        {0, QDateTime(QDate(2024, 3, 9), QTime(0, 0)), "09.03.2024"},
        {0, moment, "09.03.2024 14:05:07"},
        {0, "Київ", "Київ"},
        {1, 2.345, "2,35"},
        {1, qint64(7), "7,00"},
        {1, "не число", "не число"},
        {2, 1234567.891, QString("1") + QChar(0xA0) + "234" + QChar(0xA0) + "567,89"},
        {3, moment, "09.03.2024"},
        {4, QDateTime(QDate(2024, 3, 9), QTime(0, 0)), "09.03.2024 00:00:00"},
        {5, 2.5, "2.5"},
        // Money: two decimals, grouped, whatever digits the sum keeps.
        {6, 7311.83, QString("7") + QChar(0xA0) + "311,83"},
        {6, 284.4, "284,40"},
        {6, 0.0, "0,00"},
        {6, -1406.525, QString("-1") + QChar(0xA0) + "406,53"},
        // A code shows its name; one without a name, or no code at all, shows as it is.
        {7, 0, "нуль"},
        {7, qint64(1), "один"},
        {7, 2, "2"},
        {7, -1, "-1"},
        {7, 1.5, "1,5"},
    };
    // The column and value are printed with a failure, so a broken case can be found in the table.
    for (const Case& c : cases)
        EXPECT_EQ(model.displayText(c.column, c.value), c.text)
            << c.column << " " << c.value.toString().toStdString();
}

TEST(DatasetModelFormat, TitlesWidenTheirColumnsUpToALimitAndShowWholeAsToolTips) {
    Dataset ds("Empty");
    QTableView grid;
    // Repeated so the title is wider than any limit the fitting allows.
    const QString longTitle = QString("Дуже довга назва стовпця, що не вміщується ніде").repeated(2);
    const std::vector<DatasetColumn> columns = {
        {.field = "A", .title = "Сума", .width = 64},
        {.field = "B", .title = "Люд/дні кам-ні", .width = 64},
        {.field = "C", .title = "Номер", .width = 40, .sample = "12/ЗК/01.02.2026"},
        {.field = "D", .title = "Вид", .width = 64, .names = {"люд.-дні пол-ві"}},
        {.field = "E", .title = longTitle, .width = 64},
        {.field = "F", .title = "Найменування значення", .width = 310},
    };
    DatasetModel model(ds, columns);
    grid.setModel(&model);
    const QFontMetrics header = grid.horizontalHeader()->fontMetrics();
    const QFontMetrics cells = grid.fontMetrics();
    // FittedWidth starts from the column's designed width and returns the width to use.
    auto fitted = [&](int c) {
        return velta::ui::FittedWidth(grid, columns[size_t(c)], columns[size_t(c)].width);
    };
    // Each check below shows what widens a column: the header title (1, 4), a sample cell text
    // (2), or the longest name of a coded column (3). Titles that already fit keep the designed
    // width (0, 5).
    EXPECT_EQ(fitted(0), 64); // fits: the designed width stands
    EXPECT_GT(fitted(1), header.horizontalAdvance("Люд/дні кам-ні"));
    EXPECT_GT(fitted(2), cells.horizontalAdvance("12/ЗК/01.02.2026"));
    EXPECT_GT(fitted(3), cells.horizontalAdvance("люд.-дні пол-ві"));
    // The long title widens its column but is capped below the width of its text. The full text is
    // still reachable as the tooltip checked below.
    EXPECT_LT(fitted(4), header.horizontalAdvance(longTitle)); // shortened, not as wide as the text
    EXPECT_GT(fitted(4), 64);
    EXPECT_EQ(fitted(5), 310);
    for (int c = 0; c < model.columnCount(); ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), columns[size_t(c)].title);
}

TEST_F(DatasetModelTest, HeaderAlignmentAndFlags) {
    addCost("Бондаренко", 1200);
    DatasetModel model(cost(), costColumns());
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Замовник");
    // Header texts are horizontally centred; only the horizontal bits are compared.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    auto align = [&](int c) {
        return model.index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    // Text columns are left-aligned and Number columns right-aligned by default. An explicit
    // alignment, as on Payment_Date, overrides both.
    EXPECT_EQ(align(2), Qt::AlignLeft);
    EXPECT_EQ(align(3), Qt::AlignRight);
    EXPECT_EQ(align(4), Qt::AlignHCenter);
    // The "0.00" pattern has no grouping, so 1200 shows as "1200,00" with no separator.
    EXPECT_EQ(model.index(0, 3).data().toString(), "1200,00");
    // A code shown by its name is text, left-aligned as texts are.
    DatasetModel coded(cost(),
                       {{.field = "ID_Cost", .format = DatasetColumn::Format::Number, .names = {"x"}}});
    EXPECT_EQ(coded.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);

    // A new model is not editable until setEditable(true). After that the readOnly flag still
    // keeps column 5 closed.
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable); // not an editable grid
    model.setEditable(true);
    EXPECT_TRUE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 5)) & Qt::ItemIsEditable); // a read-only column
    // A model over QuerySQL reports no editable flag even after setEditable(true).
    DatasetModel readOnly(m_dm->QuerySQL(), {{.field = "X"}});
    readOnly.setEditable(true);
    EXPECT_FALSE(readOnly.flags(readOnly.index(0, 0)) & Qt::ItemIsEditable);

    // Styles come from the hooks, the cell hook first.
    model.rowStyle = [](int row, int role) {
        return role == Qt::FontRole && row == 0 ? QVariant(true) : QVariant();
    };
    model.cellStyle = [](int, int column, int role) {
        return role == Qt::BackgroundRole && column < 2 ? QVariant(QColor(Qt::red)) : QVariant();
    };
    EXPECT_EQ(model.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    // Column 3 gets nothing from the cell hook, and the row hook returns nothing for
    // BackgroundRole, so no background is set.
    EXPECT_FALSE(model.index(0, 3).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(model.index(0, 3).data(Qt::FontRole).toBool());
}

TEST_F(DatasetModelTest, EditsAreWrittenThroughTheDatasetAndRefusalsLoseNothing) {
    addCost("Бондаренко", 1200);
    addCost("Ткачук", 20);
    DatasetModel model(cost(), costColumns());
    model.setEditable(true);
    QStringList failures;
    int posts = 0;
    model.writeFailed = [&](const QString& m) { failures << m; };
    model.posted = [&](int) { ++posts; };

    // Row 0 is edited while row 1 is current: the dataset moves there first.
    EXPECT_TRUE(model.setData(model.index(0, 2), "Бондар"));
    // The text is read with the Ukrainian decimal comma, so "12,5" becomes 12.5.
    EXPECT_TRUE(model.setData(model.index(0, 3), "12,5"));
    EXPECT_TRUE(model.setData(model.index(0, 1), QDate(2023, 1, 2)));
    EXPECT_EQ(posts, 3);
    EXPECT_EQ(cost().state(), Dataset::State::Browse);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();

    // Not a number: refused before anything is written.
    EXPECT_FALSE(model.setData(model.index(0, 3), "12,5 га"));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(model.index(0, 3).data().toString(), "12,50");

    // Too long for the column: the database refuses the post, the row keeps its value.
    EXPECT_FALSE(model.setData(model.index(0, 2), QString(300, QChar(u'Ж'))));
    EXPECT_EQ(failures.size(), 2);
    EXPECT_EQ(cost().state(), Dataset::State::Browse);
    EXPECT_EQ(model.index(0, 2).data().toString(), "Бондар");
    EXPECT_EQ(posts, 3);

    // What was posted is in the database.
    m_dm->commit();
    cost().close();
    cost().open();
    ASSERT_EQ(cost().recordCount(), 2);
    EXPECT_EQ(cost().valueAt(0, cost().fieldIndex("Cust_Name")).toString(), "Бондар");
    EXPECT_DOUBLE_EQ(cost().valueAt(0, cost().fieldIndex("Area")).toDouble(), 12.5);
    EXPECT_EQ(cost().valueAt(0, cost().fieldIndex("Cost_Date")).toDate(), QDate(2023, 1, 2));
}

TEST_F(DatasetModelTest, NumbersAreEditedInPlainDecimalsAndReadStrictly) {
    addCost("Бондаренко", 0.0000001);
    DatasetModel model(cost(), costColumns());
    model.setEditable(true);
    QStringList failures;
    model.writeFailed = [&](const QString& m) { failures << m; };
    const QModelIndex area = model.index(0, 3);
    // The grid shows the pattern's two decimals; the editor gets every digit, and handing that
    // text back unchanged keeps the value.
    EXPECT_EQ(area.data().toString(), "0,00");
    EXPECT_EQ(area.data(Qt::EditRole).toString(), "0,0000001");
    EXPECT_TRUE(model.setData(area, area.data(Qt::EditRole)));
    EXPECT_EQ(cost().valueAt(0, cost().fieldIndex("Area")).toDouble(), 0.0000001);

    // What the reader refuses never reaches the row.
    for (const char* text : {"1e5", "1,2,3", "абв12,5", "xyz"}) {
        EXPECT_FALSE(model.setData(area, QString::fromUtf8(text))) << text;
        EXPECT_EQ(failures.last(), QStringLiteral("\"%1\" не є числом").arg(QString::fromUtf8(text)));
    }
    // A whole-number column takes no fraction and nothing beyond its range, an empty cell too.
    DatasetModel keys(cost(), {{.field = "Color",
                                .format = DatasetColumn::Format::Number,
                                .number = velta::core::NumberColumn::integer()}});
    keys.setEditable(true);
    keys.writeFailed = model.writeFailed;
    // A fraction is refused before the first valid write and again after it, so the stored 7 is
    // never overwritten.
    EXPECT_FALSE(keys.setData(keys.index(0, 0), "2,7"));
    EXPECT_EQ(failures.last(), "\"2,7\" не є цілим числом");
    EXPECT_TRUE(keys.setData(keys.index(0, 0), "7"));
    EXPECT_FALSE(keys.setData(keys.index(0, 0), "2,7"));
    EXPECT_EQ(failures.last(), "\"2,7\" не є цілим числом");
    // 2147483648 is one past the largest 32-bit int and gets the "too big" message rather than the
    // "not a whole number" one.
    EXPECT_FALSE(keys.setData(keys.index(0, 0), "2147483648"));
    EXPECT_EQ(failures.last(), "Число \"2147483648\" завелике для цього поля");
    EXPECT_EQ(cost().valueAt(0, cost().fieldIndex("Color")), QVariant(7));
    EXPECT_EQ(cost().valueAt(0, cost().fieldIndex("Area")).toDouble(), 0.0000001);
    // Four refusals in the loop plus three on the integer column.
    EXPECT_EQ(failures.size(), 7);
}

TEST_F(DatasetModelTest, ViewAndDatasetShareTheCurrentRow) {
    for (int i = 0; i < 5; ++i)
        addCost(QStringLiteral("Замовник %1").arg(i), i);
    DatasetModel model(cost(), costColumns());
    QTableView view;
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setModel(&model);
    // Linked after setModel, so the view's selection model already exists. The view then starts on
    // the dataset's current row.
    velta::ui::linkCurrentRow(view, model);
    EXPECT_EQ(view.currentIndex().row(), 4); // the last appended row is current

    // Moving in the view moves the dataset, and moving the dataset moves the view and selects the
    // whole row.
    view.setCurrentIndex(model.index(1, 2));
    EXPECT_EQ(cost().currentIndex(), 1);
    cost().last();
    EXPECT_EQ(view.currentIndex().row(), 4);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(4, {}));

    // Deleting the current row leaves the view on the dataset's new current row.
    cost().moveTo(2);
    // The row after the deleted one moves up to index 2 and becomes current, and the view follows
    // it. Its Cost_Number is compared to prove the view shows the same record.
    cost().remove();
    EXPECT_EQ(cost().currentIndex(), 2);
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(view.currentIndex().siblingAtColumn(0).data().toString(),
              cost().value("Cost_Number").toString());

    // A re-read keeps the view on the dataset's row.
    cost().refresh();
    EXPECT_EQ(view.currentIndex().row(), cost().currentIndex());
}

} // namespace
