// The report scripts' data functions against a real data module on fresh
// databases: the dispatcher, the adapter over the datasets TDM4 finds by
// name, together, as a template's script uses them; and the adapter's rules
// for names without the "DM4." prefix.

#include "common/db_fixture.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "data/tdm4.h"
#include "documents/main_report_script.h"
#include "documents/orvik_library.h"
#include "documents/tdm4_script_access.h"
#include "script/standard_library.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace velta;
using velta::documents::Tdm4ScriptAccess;
using velta::script::ScriptError;
using velta::script::Value;

namespace {

// A started data module on fresh databases and the adapter over it.
class DataModuleTest : public velta::test::DbFixture {
protected:
    // The module works in the fixture's folder. nextCostNumber appends "+1" to the previous
    // number. If start() fails, the assertion shows the connection error and ends SetUp.
    void SetUp() override {
        DbFixture::SetUp();
        data::TDM4::Options o;
        o.workingFolder = folder().path();
        o.nextCostNumber = [](const QString& previous) { return previous + QStringLiteral("+1"); };
        dm = std::make_unique<data::TDM4>(o);
        ASSERT_TRUE(dm->start()) << dm->connectionError().toStdString();
        access = std::make_unique<Tdm4ScriptAccess>(*dm);
    }

    // access is built on *dm and is declared after it, so it is destroyed first and never outlives
    // the module.
    std::unique_ptr<data::TDM4> dm;
    std::unique_ptr<Tdm4ScriptAccess> access;
};

class Tdm4ScriptAccessTest : public DataModuleTest {
protected:
    void SetUp() override {
        DataModuleTest::SetUp();
        // A failed ASSERT in DataModuleTest::SetUp only returns from that function, so this check
        // stops the rows being added to a module that did not start.
        if (HasFatalFailure())
            return;
        // Three estimates; the second has no customer (a NULL column).
        const struct {
            const char* number;
            const char* customer;
            double area;
        } rows[] = {{"К-1", "Київ", 1.5}, {"К-2", nullptr, 2.25}, {"К-3", "Львів", 4}};
        // Each row is appended, filled and posted. The second never sets Cust_Name, so that column
        // stays NULL.
        for (const auto& r : rows) {
            dm->TbCost().append();
            dm->TbCost().setValue(QStringLiteral("Cost_Number"), QString::fromUtf8(r.number));
            if (r.customer)
                dm->TbCost().setValue(QStringLiteral("Cust_Name"), QString::fromUtf8(r.customer));
            dm->TbCost().setValue(QStringLiteral("Area"), r.area);
            dm->TbCost().post();
        }
        // The standard functions are registered first, then the data functions bound to access.
        script::registerStandardLibrary(script);
        documents::registerOrvikLibrary(script, access.get());
    }

    // The result is compared as a string, so booleans read "True" or "False" and numbers read as
    // their digits.
    QString eval(const QString& expression) { return script.evaluate(expression).toString(); }

    script::Script script;
};

// The numbers are sorted before comparing because the test does not rely on the dataset's order.
// The areas add up to 1.5 + 2.25 + 4 = 7.75. The lower-case 'dm4.tbcost' shows that set names
// match in any case. DataNext after DataLast must leave DataEof true.
TEST_F(Tdm4ScriptAccessTest, AScriptWalksTheEstimates) {
    script.load(QStringLiteral(R"(
var
  Numbers: String;
  Rows: Integer;
  Area: Extended;
  AtEnd: Boolean;
begin
  DataFirst('DM4.TbCost');
  while not DataEof('DM4.TbCost') do
  begin
    Numbers := Numbers + GetValue('DM4.TbCost', 'Cost_Number') + ';';
    Area := Area + GetValue('dm4.tbcost', 'Area');
    Inc(Rows);
    DataNext('DM4.TbCost');
  end;
  DataLast('DM4.TbCost');
  DataNext('DM4.TbCost');
  AtEnd := DataEof('DM4.TbCost');
end.
)"));
    script.run();
    QStringList numbers =
        script.variable(QStringLiteral("Numbers")).toString().split(u';', Qt::SkipEmptyParts);
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({QStringLiteral("К-1"), QStringLiteral("К-2"), QStringLiteral("К-3")}));
    EXPECT_EQ(script.variable(QStringLiteral("Rows")).toInt(), 3);
    EXPECT_DOUBLE_EQ(script.variable(QStringLiteral("Area")).toFloat(), 7.75);
    EXPECT_TRUE(script.variable(QStringLiteral("AtEnd")).toBool());
}

// The cases run in order on one dataset and cursor. The LocateData on 'львів' leaves the cursor on
// К-3 for the next GetValue. Each QuerySQL fills 'DM4.QuerySQL' for the GetValue after it. A
// missing field or an unprefixed name reads as False or 0 rather than raising an error.
TEST_F(Tdm4ScriptAccessTest, NamesQueriesAndValues) {
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"RecordCount('TbCost')", "0"}, // the prefix is required
        {"RecordCount('dm4.tbcost')", "3"},
        {"RecordCount('DM4.NoSuchSet')", "0"},
        {"GetValue('DM4.TbCost', 'NoSuchField')", "False"},
        {"GetValue('TbCost', 'Cost_Number')", "False"},
        {"QuerySQL('SELECT COUNT(*) FROM \"Cost\"')", "True"},
        {"GetValue('DM4.QuerySQL', 'COUNT')", "3"},
        {"QuerySQL('Select Count(*) From \"Service\"') and (GetValue('DM4.QuerySQL', 'COUNT') = 0)", "True"},
        {"LocateData('DM4.TbCost', 'Cust_Name', 'львів')", "True"}, // texts match without regard to case
        {"GetValue('DM4.TbCost', 'Cost_Number')", "К-3"},
        {"LocateData('DM4.TbCost', 'Cust_Name', 'Одеса')", "False"},
        {"LocateData('DM4.TbCost', 'Cost_Number', 'К-2') and (GetValue('DM4.TbCost', 'Cust_Name') = Null)",
         "True"}, // a NULL column reads as Null
        {"IIF(FilterData('DM4.TbCost', 'Cust_Name = Null'), -1, RecordCount('DM4.TbCost'))", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
}

// Only the first SetValue names both a known set and a known field. The other two must be ignored
// without raising an error, since script.run() has to finish. The SQL check then shows that the
// change reached the database, and that only on К-1.
TEST_F(Tdm4ScriptAccessTest, SetValueWritesTheCurrentRow) {
    script.load(QStringLiteral(R"(
begin
  if LocateData('DM4.TbCost', 'Cost_Number', 'К-1') then
    SetValue('DM4.TbCost', 'Cust_Name', 'Одеса');
  SetValue('DM4.TbCost', 'NoSuchField', 'x');
  SetValue('TbCost', 'Cust_Name', 'x');
end.
)"));
    script.run();
    ASSERT_TRUE(
        dm->runQuerySQL(QStringLiteral(R"(Select "Cost_Number" From "Cost" Where "Cust_Name" = 'Одеса')")));
    ASSERT_EQ(dm->QuerySQL().recordCount(), 1);
    EXPECT_EQ(dm->QuerySQL().value(QStringLiteral("Cost_Number")).toString(), QStringLiteral("К-1"));
}

TEST_F(Tdm4ScriptAccessTest, TheMainReportScriptReachesTheDataModule) {
    // Evaluate in the test's script runs its text in the report's script. The doubled quotes are
    // single quotes inside the evaluated text. Both scripts move the same dataset, so the module's
    // TbCost is left on К-3.
    documents::MainReportScript report(dm.get());
    // A template's Evaluate lands in the main report's script, whose data
    // functions walk the same datasets.
    report.script().load(QStringLiteral(
        "function Last: String; begin DataLast('DM4.TbCost'); Result := GetValue('DM4.TbCost', "
        "'Cost_Number'); end; begin end."));
    EXPECT_EQ(eval(QStringLiteral("Evaluate('Last + ''/'' + IntToStr(RecordCount(''DM4.TbCost''))')")),
              QStringLiteral("К-3/3"));
    EXPECT_EQ(dm->TbCost().value(QStringLiteral("Cost_Number")).toString(), QStringLiteral("К-3"));
}

TEST_F(Tdm4ScriptAccessTest, DataLayerFaultsBecomeScriptErrors) {
    // The database's own message reaches the user, with the place in the script.
    try {
        script.load(QStringLiteral("begin\n  QuerySQL('Select Nothing From \"Cost\"');\nend."));
        script.run();
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_TRUE(e.message().contains(QStringLiteral("NOTHING"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }

    // A value the column cannot take is refused and leaves the row as it was.
    access->LocateData(QStringLiteral("dm4.TbCost"), QStringLiteral("Cost_Number"), QStringLiteral("К-1"));
    EXPECT_THROW(
        eval(QStringLiteral("SetValue('DM4.TbCost', 'Cost_Number', 'a number far too long for its column')")),
        ScriptError);
    // After the refused value the dataset is back in Browse, not left in edit, and the row still
    // reads К-1.
    EXPECT_EQ(dm->TbCost().state(), data::Dataset::State::Browse);
    EXPECT_EQ(eval(QStringLiteral("GetValue('DM4.TbCost', 'Cost_Number')")), QStringLiteral("К-1"));
    EXPECT_EQ(eval(QStringLiteral("DataNext('DM4.TbCost')")),
              QStringLiteral("False")); // moves without a post fault
}

TEST_F(Tdm4ScriptAccessTest, AnEndlessStatementIsCancelledAtTheTimeLimitAndTheModuleGoesOn) {
    // The one-second limit is written to the ini file before MainReportScript is built, so the
    // data functions made with it pick up that value.
    core::IniFile(core::iniPath(folder().path()))
        .writeInteger(core::ini_keys::kSetup, core::ini_keys::kStatementTimeLimit, 1);
    // The limit is read when the script's data functions are made, as a run of the program does.
    documents::MainReportScript report(dm.get());
    QElapsedTimer clock;
    clock.start();
    try {
        // A Firebird block that loops forever, so only the time limit can end it.
        report.script().evaluate(
            QStringLiteral("QuerySQL('execute block as begin while (1=1) do begin end end')"));
        ADD_FAILURE() << "the endless statement ended";
    } catch (const ScriptError& e) {
        // The message must give the limit ("довше за 1 с") and the name of the setting that holds
        // it.
        EXPECT_TRUE(e.message().contains(QStringLiteral("довше за 1 с")) &&
                    e.message().contains(core::ini_keys::kStatementTimeLimit))
            << e.message().toStdString();
    }
    // Cancelling must come well before 20 s, however long the statement would run.
    EXPECT_LT(clock.elapsed(), 20000);
    // The connection is fine afterwards: the next statements run to their end.
    EXPECT_EQ(report.script()
                  .evaluate(QStringLiteral(
                      "QuerySQL('Select 7 N From RDB$DATABASE') and (GetValue('DM4.QuerySQL', 'N') = 7)"))
                  .toString(),
              QStringLiteral("True"));
    EXPECT_EQ(report.script().evaluate(QStringLiteral("RecordCount('DM4.TbCost')")).toString(),
              QStringLiteral("3"));
    // Both databases were told to cancel; the estimates' one, idle then, carries nothing over.
    EXPECT_EQ(
        report.script().evaluate(QStringLiteral("QuerySQL('Select Count(*) N From \"Cost\"')")).toString(),
        QStringLiteral("True"));
}

} // namespace

namespace {

// Runs the statement and returns the first column of its first row as an integer.
class ByNameTest : public DataModuleTest {
protected:
    int count(const QString& sql) {
        dm->runQuerySQL(sql);
        return dm->QuerySQL().valueAt(0, 0).toInt();
    }
};

} // namespace

// Two estimates are posted, the first without a customer. Only names starting "dm4." in any case,
// followed by the exact set name in any case, reach TbCost. A missing prefix, a letter before it,
// "dm." or an extra letter after the name count as no set. For a missing field, GetValue returns
// false.
TEST_F(ByNameTest, OperationsNeedTheDm4Prefix) {
    dm->TbCost().append();
    dm->TbCost().post();
    dm->TbCost().append();
    dm->TbCost().setValue(QStringLiteral("Cust_Name"), QStringLiteral("Київ"));
    dm->TbCost().post();
    EXPECT_EQ(access->RecordCount(QStringLiteral("TbCost")), 0);
    EXPECT_EQ(access->RecordCount(QStringLiteral("xdm4.TbCost")), 0);
    EXPECT_EQ(access->RecordCount(QStringLiteral("dm.TbCost")), 0);
    EXPECT_EQ(access->RecordCount(QStringLiteral("dm4.TbCostX")), 0);
    EXPECT_EQ(access->RecordCount(QStringLiteral("DM4.TBCOST")), 2);
    EXPECT_EQ(access->GetValue(QStringLiteral("dm4.TbCost"), QStringLiteral("NoSuchField")), QVariant(false));
    EXPECT_EQ(access->GetValue(QStringLiteral("TbCost"), QStringLiteral("ID_Cost")), QVariant(false));

    // The search matches "Київ" written in capitals.
    EXPECT_TRUE(access->LocateData(QStringLiteral("dm4.TbCost"), QStringLiteral("Cust_Name"),
                                   QStringLiteral("КИЇВ")));
    // The write is posted at once: the dataset is back in Browse, and an SQL count sees the new
    // customer.
    access->SetValue(QStringLiteral("dm4.tbcost"), QStringLiteral("Cust_Name"), QStringLiteral("Львів"));
    EXPECT_EQ(dm->TbCost().state(), data::Dataset::State::Browse);
    EXPECT_EQ(count(QStringLiteral(R"(Select Count(*) From "Cost" Where "Cust_Name" = 'Львів')")), 1);

    access->FilterData(QStringLiteral("dm4.TbCost"), QStringLiteral("Cust_Name = Null"));
    EXPECT_EQ(access->RecordCount(QStringLiteral("dm4.TbCost")), 1);
    // A filter of spaces only clears the filter again, so both rows count.
    access->FilterData(QStringLiteral("dm4.TbCost"), QStringLiteral("  "));
    EXPECT_EQ(access->RecordCount(QStringLiteral("dm4.TbCost")), 2);
    access->DataFirst(QStringLiteral("dm4.TbCost"));
    EXPECT_TRUE(access->DataBof(QStringLiteral("dm4.TbCost")));
    // With two rows, two steps from the first move past the last one. An unprefixed name is not a
    // known set, so DataEof is false for it.
    access->DataNext(QStringLiteral("dm4.TbCost"));
    access->DataNext(QStringLiteral("dm4.TbCost"));
    EXPECT_TRUE(access->DataEof(QStringLiteral("dm4.TbCost")));
    EXPECT_FALSE(access->DataEof(QStringLiteral("TbCost")));
}
