// The header editor's Save without its window: what it refuses and why, and everything it does to a
// saved estimate (key before the post, the list filter, the area parameters, velta.vle, the extra
// fields, the list height, the commit).

#include "estimates/cost_header.h"
#include "estimates/cost_rules.h"
#include "estimates/estimates_fixture.h"

#include "calc/area_units.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/dataset.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::estimates;
using Entry = CostHeaderInput::Entry;

namespace {

// Adds entry builders and lookups to the estimates fixture. Every test here calls SaveCostHeader
// straight on the fixture's data module, with the Cost dataset already put into Edit or Insert
// state, as the editor would leave it.
class CostHeaderSaveTest : public test::EstimatesFixture {
protected:
    // Builds a Number entry from the raw typed text, such as "2500,5" with a comma separator. The
    // last member stays empty, while the Date entries below spell out nullopt or an empty QDate.
    static Entry number(const char* field, const QString& text) {
        return {field, Entry::Kind::Number, text, {}};
    }
    static Entry text(const char* field, const QString& t) { return {field, Entry::Kind::Text, t, {}}; }
    // This is where the caption list is written, inside the fixture's folder under
    // kValueListFileName. The unwritable-file test creates a directory at this exact path.
    QString vlePath() { return QDir(folder().path()).filePath(kValueListFileName); }
    int costRows() { return scalar(R"(Select Count(*) From "Cost")").toInt(); }
};

// Each case pairs one bad entry with the exact user message. The refusal must report that entry's
// field and leave the dataset and the database as they were.
TEST_F(CostHeaderSaveTest, RefusalsNameTheFieldAndSaveNothing) {
    const qint64 id = addCost({{"Cost_Number", "1"}, {"Area", 100.0}, {"CountObject", 2}});
    struct Case {
        Entry entry;
        QString message;
    } const cases[] = {
        {number("Area", "абв12,5"), "\"абв12,5\" не є числом"},
        {number("Area", "1e5"), "\"1e5\" не є числом"},
        {number("Perimetr", "-3"), "Значення \"-3\" не може бути від'ємним"},
        {number("CountObject", "2,7"), "\"2,7\" не є цілим числом"},
        {number("CountPoint", "99999999999"), "Число \"99999999999\" завелике для цього поля"},
        {{"DateLast", Entry::Kind::Date, "31.02.2025", std::nullopt}, "Невірна дата: \"31.02.2025\""},
        {text("Cost_Number", "  "), "Перед збереженням необхідно заповнити поле \"Номер\" !"},
    };
    // The same row is reopened for every case; the cancel at the end of each pass returns it to
    // browsing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.text.toStdString());
        data::Dataset& cost = dm().TbCost();
        ASSERT_TRUE(cost.locate("ID_Cost", id));
        cost.edit();
        CostHeaderInput in;
        // The bad entry sits between a valid text entry and a valid number entry. The final check
        // that Cust_Name stays null in the database shows the earlier valid entry was never
        // written either.
        in.entries = {text("Cust_Name", "Новий"), c.entry, number("Sum_Full", "10")};
        // An empty optional means a silent successful save. A present one carries text, the field
        // to point at, and whether the estimate was still saved.
        const std::optional<SaveMessage> m = SaveCostHeader(dm(), in);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->text, c.message);
        EXPECT_EQ(m->field, c.entry.field);
        // saved is false here, which tells a refusal apart from the warning in the unwritable-file
        // test, where the estimate is saved.
        EXPECT_FALSE(m->saved);
        // The row keeps its previous value and is still being edited; the database is untouched.
        EXPECT_EQ(cost.state(), data::Dataset::State::Edit);
        EXPECT_EQ(cost.value("Area").toDouble(), 100.0);
        EXPECT_EQ(cost.value("CountObject").toInt(), 2);
        // Cancelling returns the row to browse state, so the next case starts from the same stored
        // values.
        cost.cancel();
        EXPECT_TRUE(stored(id, "Cust_Name").isNull());
    }
}

// Saves a brand-new row while a filter is active. The save must get the row its key and write the
// value list, CostField, the ini height and the commit, then reapply the filter.
TEST_F(CostHeaderSaveTest, ANewEstimateIsPostedWithItsKeyAndEverythingAroundItIsWritten) {
    // Hidden by the filter once posted: only finished estimates are listed.
    const qint64 done = addCost({{"Cost_Number", "done"}, {"DateFinish", QDate(2024, 1, 1)}});
    // Filter state 2 keeps only rows that have a DateFinish, so the new row, which has none, is
    // hidden once posted.
    ApplyCostFilter(dm().TbCost(), 2);
    // The appended row has no ID_Cost yet; SaveCostHeader must assign one before posting.
    dm().TbCost().append();
    CostHeaderInput in;
    // "0,0000005" comes back as 0.000001, and the empty Date entry with an invalid QDate is stored
    // as null.
    in.entries = {text("Cost_Number", "К-2"),
                  number("Area", "2500,5"),
                  number("CountObject", "3"),
                  number("Payment_Sum", "0,0000005"),
                  {"DateLast", Entry::Kind::Date, "", QDate()}};
    // Picked values bypass number parsing, and the embedded quotes are stored unchanged.
    in.picks = {{"Cust_Name", "ТОВ \"Ґрунт\""}};
    in.costDate = QDate(2025, 3, 1);
    // Each value row is a caption and a value. The first value lands in CostField.Field01, and the
    // rows are written to the velta.vle file in order.
    in.valueRows = {{"Кадастровий номер", "3210"}, {"Друге", "два"}};
    in.valueListHeight = 222;

    EXPECT_FALSE(SaveCostHeader(dm(), in).has_value());
    // The test relies on the new estimate getting the largest key. The next assertion rules out
    // picking up the pre-existing finished row instead.
    const qint64 made = scalar(R"(Select Max("ID_Cost") From "Cost")").toLongLong();
    ASSERT_NE(made, done);
    // committed reads through a second attachment, so these checks prove the save committed and
    // did not merely post.
    EXPECT_EQ(committed(made, "Cost_Number").toString(), "К-2");
    EXPECT_EQ(committed(made, "Cust_Name").toString(), "ТОВ \"Ґрунт\"");
    EXPECT_EQ(committed(made, "Area").toDouble(), 2500.5);
    EXPECT_EQ(committed(made, "CountObject").toInt(), 3);
    EXPECT_DOUBLE_EQ(committed(made, "Payment_Sum").toDouble(), 0.000001);
    EXPECT_EQ(committed(made, "Cost_Date").toDate(), QDate(2025, 3, 1));
    EXPECT_TRUE(committed(made, "DateLast").isNull());
    EXPECT_EQ(scalar(R"(Select "Field01" From "CostField" Where "ID_Cost" = :id)", {{"id", made}}).toString(),
              "3210");
    EXPECT_EQ(ReadValueList(vlePath()).value(0), (ValueRow{"Кадастровий номер", "3210"}));
    // The list height is read back from the ini file in the fixture folder, under the organisation
    // section.
    EXPECT_EQ(core::IniFile(core::iniPath(folder().path()))
                  .readInteger(core::ini_keys::kOrganisation, core::ini_keys::kParamListHeight, 0),
              222);
    // The filter is back in force.
    EXPECT_EQ(visibleKeys(), QList<qint64>({done}));
}

TEST_F(CostHeaderSaveTest, AnUnwritableCaptionFileIsToldButTheEstimateIsSaved) {
    // A directory occupies the value list file's path, so writing that file must fail.
    ASSERT_TRUE(QDir().mkpath(vlePath())); // a folder where the file should go
    const qint64 id = addCost({{"Cost_Number", "1"}});
    ASSERT_TRUE(dm().TbCost().locate("ID_Cost", id));
    dm().TbCost().edit();
    CostHeaderInput in;
    in.entries = {number("Sum_Full", "1200")};
    in.valueRows = {{"Назва", "значення"}};
    const std::optional<SaveMessage> m = SaveCostHeader(dm(), in);
    ASSERT_TRUE(m.has_value());
    // The message is only a warning: saved stays true and the database writes below still happen.
    EXPECT_TRUE(m->saved);
    EXPECT_TRUE(m->text.startsWith("Не вдалося записати файл")) << m->text.toStdString();
    EXPECT_EQ(committed(id, "Sum_Full").toDouble(), 1200.0);
    EXPECT_EQ(scalar(R"(Select "Field01" From "CostField" Where "ID_Cost" = :id)", {{"id", id}}).toString(),
              "значення");
}

TEST_F(CostHeaderSaveTest, TheAreaRefreshPutsTheCalculationsAreaIntoTheShownSections) {
    // One parameter kind per format, areas and a perimeter among them; parameter i has format formats[i - 1].
    const int formats[] = {8, 9, 10, 11, 13};
    QList<std::pair<int, int>> kinds;
    for (const int f : formats)
        kinds.append({f * 100, f});
    addCostWithParameters({{"Cost_Number", "1"}, {"Area", 12345.67}}, kinds);
    // The fixture creates exactly one estimate-service link, and the refresh works over its
    // parameters.
    ASSERT_EQ(dm().TbCostLnk().recordCount(), 1);

    // Recomputes each area-type parameter's PValue from the estimate's Area value of 12345.67.
    RefreshAreaParameters(dm());
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(formats[i - 1]);
        const double stored =
            scalar(R"(Select "PValue" From "CostParam" Where "ID_CostParam" = :id)", {{"id", i}}).toDouble();
        // Exact equality requires the refresh to produce the same rounded value that
        // calc::AreaInFormat returns for the same area and format.
        EXPECT_EQ(stored, calc::AreaInFormat(formats[i - 1], 12345.67).value_or(7.0));
    }
    // The thousands of hectares are rounded as the calculation rounds them.
    EXPECT_DOUBLE_EQ(scalar(R"(Select "PValue" From "CostParam" Where "ID_CostParam" = 3)").toDouble(),
                     0.0012);
}

} // namespace
