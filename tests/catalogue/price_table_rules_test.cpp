// The price table's clipboard layouts and bulk repairs: the parsers and row repairs as plain
// functions, then the commands on a subsection's table in fresh databases (numbering, all or
// nothing, commits).

#include "catalogue/price_table_rules.h"

#include "catalogue/catalogue_change.h"
#include "catalogue/catalogue_fixture.h"
#include "catalogue/typed_values.h"
#include "data/dataset.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace velta::catalogue {
// Readable rows in the failure messages.
void PrintTo(const PriceRow& r, std::ostream* os) {
    // googletest looks up this PrintTo for PriceRow. It prints only the fields that hold a value,
    // each as name=value.
    for (int c = 0; c < kPriceColumnCount; ++c) {
        if (r.v[c])
            *os << PriceFieldNames()[c].toStdString() << "=" << *r.v[c] << " ";
    }
}
} // namespace velta::catalogue

using namespace velta;
using namespace velta::catalogue;

namespace {

// Builds a row from column and value pairs; every unlisted field stays empty, so a row states
// exactly which fields are set.
PriceRow row(std::initializer_list<std::pair<int, double>> values) {
    PriceRow r;
    for (const auto& [c, v] : values)
        r.v[size_t(c)] = v;
    return r;
}

std::string show(const PriceRow& r) {
    std::string s;
    for (int c = 0; c < kPriceColumnCount; ++c) {
        if (r.v[c])
            s += PriceFieldNames()[c].toStdString() + "=" + std::to_string(*r.v[c]) + " ";
    }
    // An all-empty row prints as "(nothing)" so failure messages never show a blank.
    return s.empty() ? "(nothing)" : s;
}

std::string show(const std::vector<PriceRow>& rows) {
    std::string s;
    for (const PriceRow& r : rows)
        s += "[" + show(r) + "] ";
    return s;
}

TEST(PricePaste, TabLayoutStoresCellsByTheirCount) {
    struct Case {
        QString line;
        PriceRow expected;
    };
    // The number of cells picks the layout: 1 gives A; 2 gives A and B; 3 adds parameter 2; 4
    // gives parameters 3 and 4 with A and B; 5 adds the category; 6 adds parameter 2; 7 has
    // parameters 2 to 5; 8 has 2 to 6; 9 has 1 to 6; 13 is the copy layout. A trailing tab closes
    // the last cell rather than opening a new one, as the 8- and 13-cell cases show.
    const Case cases[] = {
        {"7\t", row({{kA, 7}})},
        {"1\t250,5", row({{kA, 1}, {kB, 250.5}})},
        {"0\t0", row({})}, // zero prices are made empty
        {"abc\tX", row({})},
        {"5\t1\t2", row({{kParameter2, 5}, {kA, 1}, {kB, 2}})},
        {"1\t\t2", row({{kParameter2, 1}, {kB, 2}})}, // two tabs give an empty cell, A reads 0
        {"1\t2\t3\t4", row({{kParameter3, 1}, {kParameter4, 2}, {kA, 3}, {kB, 4}})},
        {"3\t1\t2\t10\t20", row({{kCategory, 3}, {kParameter3, 1}, {kParameter4, 2}, {kA, 10}, {kB, 20}})},
        {"3\t0,5\t1\t2\t10\t20",
         row({{kCategory, 3}, {kParameter2, 0.5}, {kParameter3, 1}, {kParameter4, 2}, {kA, 10}, {kB, 20}})},
        {"3\t1\t2\t3\t4\t10\t20", row({{kCategory, 3},
                                       {kParameter2, 1},
                                       {kParameter3, 2},
                                       {kParameter4, 3},
                                       {kParameter5, 4},
                                       {kA, 10},
                                       {kB, 20}})},
        {"3\t1\t2\t3\t4\t5\t10\t20\t", row({{kCategory, 3},
                                            {kParameter2, 1},
                                            {kParameter3, 2},
                                            {kParameter4, 3},
                                            {kParameter5, 4},
                                            {kParameter6, 5},
                                            {kA, 10},
                                            {kB, 20}})},
        // Nine cells: an empty cell leaves its field unset; a zero bound is stored as it is.
        {"2\t\t0\t1\t2\t\t4\t10\t20", row({{kCategory, 2},
                                           {kParameter2, 0},
                                           {kParameter3, 1},
                                           {kParameter4, 2},
                                           {kParameter6, 4},
                                           {kA, 10},
                                           {kB, 20}})},
        // Thirteen cells, the copy layout: a reading not above 0 leaves the field unset.
        {"7\t2\t3\t0\t100\t\t\t\t\t150,5\t2,5\t0\t-1\t",
         row({{kNumber, 7}, {kUnit, 2}, {kCategory, 3}, {kParameter2, 100}, {kA, 150.5}, {kDaysA, 2.5}})},
        {"0\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1", row({{kUnit, 1},
                                                       {kCategory, 1},
                                                       {kParameter1, 1},
                                                       {kParameter2, 1},
                                                       {kParameter3, 1},
                                                       {kParameter4, 1},
                                                       {kParameter5, 1},
                                                       {kParameter6, 1},
                                                       {kA, 1},
                                                       {kDaysA, 1},
                                                       {kB, 1},
                                                       {kDaysB, 1}})},
        // Ten, eleven, twelve and fourteen cells store nothing: the row is added with empty prices.
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10", row({})},
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11", row({})},
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12", row({})},
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14", row({})},
        // A cell keeps its first 255 characters: the 5 beyond them is not read.
        {"12" + QString(300, u' ') + "5\t1", row({{kA, 12}, {kB, 1}})},
    };
    // Each single line must give exactly one row, even when that row stores nothing.
    for (const Case& c : cases) {
        const std::vector<PriceRow> rows = ParsePriceRows(c.line);
        ASSERT_EQ(rows.size(), 1u) << c.line.toStdString();
        EXPECT_EQ(rows[0], c.expected) << c.line.toStdString() << " gave " << show(rows[0]);
    }
}

TEST(PricePaste, LinesBlanksAndTextsThatAreNoTable) {
    // CR LF and a bare LF both end a line; the last line needs none; an empty line adds nothing.
    EXPECT_EQ(
        ParsePriceRows("1\t2\r\n3\t4\n\r\n5\t6\r\n"),
        (std::vector<PriceRow>{row({{kA, 1}, {kB, 2}}), row({{kA, 3}, {kB, 4}}), row({{kA, 5}, {kB, 6}})}));
    // Two blanks in a row without a tab: each line is one cell, its A.
    EXPECT_EQ(ParsePriceRows("12  \r\n7  x"), (std::vector<PriceRow>{row({{kA, 12}}), row({{kA, 7}})}));
    // Neither a bar, a tab nor two blanks: nothing.
    EXPECT_TRUE(ParsePriceRows("12 5\r\n7").empty());
    // An empty string gives no rows rather than an error.
    EXPECT_TRUE(ParsePriceRows(QString()).empty());
}

TEST(PricePaste, BarLayoutReadsManDaysAndPriceStrictly) {
    // Each bar cell with a slash holds man-days before the slash and the price after it, filling
    // DaysB and B; the blanks around them are trimmed.
    EXPECT_EQ(ParsePriceRows("| 2,5/130 | 3/170 |"),
              (std::vector<PriceRow>{row({{kDaysB, 2.5}, {kB, 130}}), row({{kDaysB, 3}, {kB, 170}})}));
    // Cells without "/" are skipped; every line is read; zero is kept in this layout.
    EXPECT_EQ(ParsePriceRows("Назва | 1/0 |\r\n| 4,25/1E3 | - |"),
              (std::vector<PriceRow>{row({{kDaysB, 1}, {kB, 0}}), row({{kDaysB, 4.25}, {kB, 1000}})}));

    // Anything but a number in the current format stops the whole paste with a clear message.
    const QString bad[] = {
        "| 1/2 |\r\n| 2.5/130 |", "| 2 5/130 |", "| /130 |", "| 2,5/ |", "|1/2/3|", "|1/abc|"};
    // The first case fails only in its second line, yet the whole text is refused; every message
    // must name the text as no number and end with the nothing-inserted sentence.
    for (const QString& text : bad) {
        try {
            ParsePriceRows(text);
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const PasteError& e) {
            EXPECT_TRUE(e.message().contains("не є числом")) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith("Нічого не вставлено.")) << e.message().toStdString();
        }
    }
}

TEST(PricePaste, StrictNumberFollowsTheDecimalSeparator) {
    // The comma is the separator and blanks around are trimmed. A sign, a bare leading or trailing
    // comma and an exponent are accepted. A full stop, an inner blank, an empty text, a lone or
    // second comma, a value beyond double range and a hex form are refused.
    const std::pair<QString, std::optional<double>> cases[] = {
        {" 2,5 ", 2.5},
        {"-3", -3.0},
        {"+4,", 4.0},
        {",5", 0.5},
        {"1,5e2", 150.0},
        {"2.5", std::nullopt},
        {"2 5", std::nullopt},
        {"", std::nullopt},
        {",", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StrictNumber(text), expected) << text.toStdString();
}

TEST(PricePaste, GarbageIsRefusedWhole) {
    // A fixed byte sequence read as Latin-1 and as UTF-8, a NUL, 10000 lines and 100000-character
    // cells in both layouts must each raise a PasteError.
    QByteArray bytes;
    for (int i = 0; i < 512; ++i)
        bytes.append(char((i * 37) & 0xFF));
    QString manyLines;
    for (int i = 0; i < 10000; ++i)
        manyLines += "1\t2\r\n";
    const QString longCell = QString(100000, u'7') + "\t1";
    const QString garbage[] = {QString::fromLatin1(bytes),
                               QString::fromUtf8(bytes),
                               QString(QChar(0)) + "1\t2",
                               manyLines,
                               longCell,
                               "| " + QString(100000, u'1') + "/2 |"};
    for (const QString& text : garbage) {
        try {
            ParsePriceRows(text);
            ADD_FAILURE() << "accepted " << text.left(40).toStdString();
        } catch (const PasteError& e) {
            EXPECT_TRUE(e.message().endsWith("Нічого не вставлено.")) << e.message().toStdString();
            // The message stays under 200 characters, so the refused text is never echoed back
            // whole.
            EXPECT_LT(e.message().size(), 200);
        }
    }
    // The limit itself is a table still.
    QString limit;
    // Exactly kMaxPastedLines lines still parse, one row each, so the limit is inclusive and the
    // 10000 lines above lie beyond it.
    for (int i = 0; i < kMaxPastedLines; ++i)
        limit += "1\t2\r\n";
    EXPECT_EQ(ParsePriceRows(limit).size(), size_t(kMaxPastedLines));
}

TEST(PriceCopy, ThirteenValuesEachFollowedByATabAndPastedBackUnchanged) {
    const std::vector<PriceRow> rows = {
        row({{kNumber, 1},
             {kUnit, 2},
             {kCategory, 3},
             {kParameter1, 0.5},
             {kParameter2, 10},
             {kA, 125.75},
             {kDaysA, 1.25},
             {kB, 99},
             {kDaysB, 0.125}}),
        row({{kNumber, 2}, {kParameter6, 1000000}, {kA, 7}}),
    };
    // Thirteen fields, each followed by a tab, in the order number, unit, category, parameters 1
    // to 6, A, days A, B and days B. An empty field leaves only its tab, decimals use the comma,
    // and CR LF separates rows, with none after the last.
    EXPECT_EQ(PriceRowsText(rows), "1\t2\t3\t0,5\t10\t\t\t\t\t125,75\t1,25\t99\t0,125\t\r\n"
                                   "2\t\t\t\t\t\t\t\t1000000\t7\t\t\t\t");
    // The copied text parses back through the 13-cell layout to the same rows.
    EXPECT_EQ(ParsePriceRows(PriceRowsText(rows)), rows);
    EXPECT_EQ(PriceRowsText({}), QString());
}

TEST(PriceRepair, SwapRotateAndClearUnused) {
    PriceRow r = row({{kA, 10}, {kDaysA, 0}, {kB, 0}, {kDaysB, 2}});
    // SwapAB exchanges A with B and days A with days B, and a zero becomes empty: A 10 and days B
    // 2 land as B 10 and days A 2, while both zeros vanish.
    SwapAB(r);
    EXPECT_EQ(r, row({{kDaysA, 2}, {kB, 10}})) << show(r);

    const PriceRow bounds =
        row({{kParameter1, 1}, {kParameter2, 0}, {kParameter4, 4}, {kParameter6, 6}, {kA, 5}});
    PriceRow left = bounds;
    // RotateLeft moves each bound down one parameter, with parameter 1 wrapping to 6: 4 goes to 3,
    // 6 to 5 and 1 to 6. The zero of parameter 2 is dropped instead of reaching parameter 1.
    RotateLeft(left);
    EXPECT_EQ(left, row({{kParameter3, 4}, {kParameter5, 6}, {kParameter6, 1}, {kA, 5}})) << show(left);
    RotateRight(left);
    // Back where they were, except that the zero has become empty.
    EXPECT_EQ(left, row({{kParameter1, 1}, {kParameter4, 4}, {kParameter6, 6}, {kA, 5}})) << show(left);
    PriceRow right = bounds;
    // RotateRight goes the other way: 6 wraps to parameter 1, 1 goes to 2 and 4 to 5, and the zero
    // from parameter 2 does not reach 3.
    RotateRight(right);
    EXPECT_EQ(right, row({{kParameter1, 6}, {kParameter2, 1}, {kParameter5, 4}, {kA, 5}})) << show(right);

    // Roles "категорія" (0) and "параметр 1 (до)" (1): the other bounds go, zero or not.
    const PriceRow full = row({{kCategory, 0},
                               {kParameter1, 1},
                               {kParameter2, 2},
                               {kParameter3, 0},
                               {kParameter4, 4},
                               {kParameter5, 5},
                               {kParameter6, 6},
                               {kA, 9}});
    PriceRow kept = full;
    // With roles 0 and 1, the category (even at 0) and parameter 2 stay; parameters 1 and 3 to 6
    // are cleared, and A is untouched.
    ClearUnused(kept, {0, 1});
    EXPECT_EQ(kept, row({{kCategory, 0}, {kParameter2, 2}, {kA, 9}})) << show(kept);
    // Without the category role a category of 0 goes, another category stays.
    PriceRow noCategory = full;
    // Roles 9 and 2 keep parameters 1 and 3, the zero included, and clear the zero category with
    // the other bounds.
    ClearUnused(noCategory, {9, 2});
    EXPECT_EQ(noCategory, row({{kParameter1, 1}, {kParameter3, 0}, {kA, 9}})) << show(noCategory);
    PriceRow category3 = row({{kCategory, 3}, {kParameter5, 5}});
    // Category 3 stays without a category role, and roles 7 and 8 keep parameter 5.
    ClearUnused(category3, {7, 8});
    EXPECT_EQ(category3, row({{kCategory, 3}, {kParameter5, 5}}));
}

// --- the commands on a subsection's table ---

class PriceTableTest : public test::CatalogueFixture {
protected:
    // Two subsections sit under one section, so copied rows can be pasted into a second, empty
    // one.
    void SetUp() override {
        CatalogueFixture::SetUp();
        collection = addCollection();
        section = addSection(collection, 1, "Розділ");
        first = addSection(collection, 1, "Підрозділ 1", section);
        second = addSection(collection, 2, "Підрозділ 2", section);
    }
    // Reads every row of the current table, in dataset order, into PriceRow form.
    std::vector<PriceRow> tableRows() {
        const data::Dataset& t = dm().TbSrvTable();
        QList<int> all;
        for (int i = 0; i < t.recordCount(); ++i)
            all << i;
        return ReadPriceRows(t, all);
    }
    int collection = 0, section = 0, first = 0, second = 0;
};

TEST_F(PriceTableTest, PastedRowsAreNumberedOnFromTheCurrentRowAndCommitted) {
    for (int n : {1, 2, 3})
        addPriceRow(first, {{"Number", n}, {"A", 10.0 * n}});
    openSubsection(collection, section, first);
    // Current row index 1 holds number 2, so the pasted rows are numbered 3 and 4 and are listed
    // after the existing three.
    dm().TbSrvTable().moveTo(1);
    // The result is the number of rows added.
    EXPECT_EQ(PastePriceRows(dm(), "5\t6\r\n7\t8\r\n"), 2);
    const std::vector<PriceRow> rows = tableRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3], row({{kNumber, 3}, {kA, 5}, {kB, 6}})) << show(rows);
    EXPECT_EQ(rows[4], row({{kNumber, 4}, {kA, 7}, {kB, 8}})) << show(rows);
    EXPECT_EQ(committedCount("ServiceTbl", first), 5);
}

TEST_F(PriceTableTest, CopiedRowsPasteIntoAnEmptySubsectionUnchanged) {
    addPriceRow(first, {{"Number", 4},
                        {"ID_Unit", 2},
                        {"ID_Category", 3},
                        {"Parameter1", 0.5},
                        {"Parameter2", 1.5},
                        {"A", 120.5},
                        {"DaysA", 1.25},
                        {"B", 80.0},
                        {"DaysB", 0.75}});
    addPriceRow(first, {{"Number", 5}, {"Parameter4", 100.0}, {"B", 40.0}});
    openSubsection(collection, section, first);
    const std::vector<PriceRow> copied = tableRows();
    // The text lists rows 1 then 0 in the 13-cell copy layout, carrying number, unit, days and all
    // bounds.
    const QString text = PriceRowsText(ReadPriceRows(dm().TbSrvTable(), {1, 0}));

    // Locating the second subsection makes its empty table the current one.
    dm().TbServiceLnk().locate("ID_ServiceList", second);
    ASSERT_TRUE(dm().TbSrvTable().isEmpty());
    // The pasted table is expected to equal the copied rows, numbers included, since the copy
    // layout carries them.
    EXPECT_EQ(PastePriceRows(dm(), text), 2);
    EXPECT_EQ(tableRows(), copied) << show(tableRows());
    EXPECT_EQ(count("ServiceTbl", second), 2);
    EXPECT_EQ(scalar("Select Count(*) From \"ServiceTbl\" Where \"ID_ServiceList\" = :s And \"A\" Is Null "
                     "And \"ID_Unit\" Is Null And \"DaysB\" Is Null",
                     {{"s", second}})
                  .toInt(),
              1); // the second row's empty fields stayed empty
}

TEST_F(PriceTableTest, ARefusedPasteChangesNoRow) {
    addPriceRow(first, {{"Number", 1}, {"A", 10.0}});
    openSubsection(collection, section, first);
    const std::vector<PriceRow> before = tableRows();
    QString manyLines;
    for (int i = 0; i < 10000; ++i)
        manyLines += "1\t2\n";
    // Garbage bytes, too many lines, an overlong cell, and a bar paste whose second line fails:
    // each must throw and leave the grid and the stored rows as before.
    for (const QString& text : {QString::fromLatin1("\x01\x02\xff\x00", 4), manyLines,
                                QString(100000, u'9') + "\t", QString("| 1/2 | 3/4 |\r\n| 2.5/130 |")}) {
        EXPECT_THROW(PastePriceRows(dm(), text), PasteError);
        EXPECT_EQ(tableRows(), before);
        EXPECT_EQ(count("ServiceTbl", first), 1);
    }
}

TEST_F(PriceTableTest, AFailedChangeLeavesTheDatabaseAndTheGridAsTheyWere) {
    addPriceRow(first, {{"Number", 1}, {"A", 10.0}});
    openSubsection(collection, section, first);
    data::Dataset& t = dm().TbSrvTable();
    // RunCatalogueChange runs the lambda over the listed datasets: it posts an append and an edit
    // of the first row, opens another append, then throws. The exception must reach the caller.
    EXPECT_THROW(RunCatalogueChange(dm(), {&t},
                                    [&] {
                                        t.append();
                                        t.setValue("A", 5.0);
                                        t.post();
                                        t.first();
                                        t.edit();
                                        t.setValue("A", 11.0);
                                        t.post();
                                        t.append();
                                        throw std::runtime_error("failed");
                                    }),
                 std::runtime_error);
    // Both the posted A 11 and the new row with A 5 are gone, and the dataset is back in Browse.
    EXPECT_EQ(tableRows(), (std::vector<PriceRow>{row({{kNumber, 1}, {kA, 10}})})) << show(tableRows());
    EXPECT_EQ(t.state(), data::Dataset::State::Browse);
    EXPECT_EQ(count("ServiceTbl", first), 1);
}

TEST_F(PriceTableTest, BulkCommandsRepairEveryRowAndCommit) {
    // Row 1 mixes zero and non-zero bounds and prices, and row 2 has only B. Roles 0 and 1 are
    // registered for the subsection.
    addPriceRow(first, {{"Number", 1},
                        {"ID_Category", 0},
                        {"Parameter1", 1.0},
                        {"Parameter2", 2.0},
                        {"Parameter3", 0.0},
                        {"Parameter5", 5.0},
                        {"A", 10.0},
                        {"DaysA", 1.0},
                        {"B", 0.0}});
    addPriceRow(first,
                {{"Number", 2}, {"ID_Category", 2}, {"Parameter2", 4.0}, {"Parameter6", 6.0}, {"B", 7.0}});
    addParam(first, 1, 0); // категорія
    addParam(first, 2, 1); // параметр 1 (до)
    openSubsection(collection, section, first);
    dm().TbSrvTable().moveTo(1);

    // Applied to every row: row 1's A 10 and days A 1 move to B and days B, and its zero B is
    // dropped; row 2's B 7 becomes A 7. The current row stays at index 1.
    SwapPriceAB(dm());
    EXPECT_EQ(tableRows()[0], row({{kNumber, 1},
                                   {kCategory, 0},
                                   {kParameter1, 1},
                                   {kParameter2, 2},
                                   {kParameter3, 0},
                                   {kParameter5, 5},
                                   {kB, 10},
                                   {kDaysB, 1}}))
        << show(tableRows());
    EXPECT_EQ(dm().TbSrvTable().currentIndex(), 1);

    // Left then right brings every bound back except the zero of parameter 3, which the rotation
    // drops.
    RotatePriceBounds(dm(), true);
    RotatePriceBounds(dm(), false);
    EXPECT_EQ(tableRows()[0], row({{kNumber, 1},
                                   {kCategory, 0},
                                   {kParameter1, 1},
                                   {kParameter2, 2},
                                   {kParameter5, 5},
                                   {kB, 10},
                                   {kDaysB, 1}}))
        << show(tableRows());

    // With roles 0 and 1, each row keeps only its category and parameter 2 among the bounds.
    ClearUnusedPriceColumns(dm());
    const std::vector<PriceRow> expected = {
        row({{kNumber, 1}, {kCategory, 0}, {kParameter2, 2}, {kB, 10}, {kDaysB, 1}}),
        row({{kNumber, 2}, {kCategory, 2}, {kParameter2, 4}, {kA, 7}}),
    };
    EXPECT_EQ(tableRows(), expected) << show(tableRows());
    // The database agrees: both rows have parameters 1, 5 and 6 null.
    EXPECT_EQ(
        scalar("Select Count(*) From \"ServiceTbl\" Where \"Parameter1\" Is Null And \"Parameter5\" Is Null "
               "And \"Parameter6\" Is Null")
            .toInt(),
        2);
    // Committed: another attachment sees the repaired rows.
    EXPECT_EQ(committedCount("ServiceTbl", first), 2);
}

} // namespace
