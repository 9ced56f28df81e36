// The data module on fresh databases: start-up, keys and defaults, derived
// values, cascades, the start-up upgrade, free SQL and the lookup by report
// name.

#include "common/db_fixture.h"
#include "core/registry.h"
#include "data/database.h"
#include "data/fb/connection.h"
#include "data/fb/error.h"
#include "data/fb/transaction.h"
#include "data/saved_estimate.h"
#include "data/schema/schema.h"
#include "data/tdm4.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using velta::data::Database;
using velta::data::Dataset;
using velta::data::TDM4;
namespace fb = velta::data::fb;

namespace {

// Starts the data module on the fixture's databases with a registry of its own for each test and
// records its log; the helpers seed either file over a direct connection before the module opens
// it.
class Tdm4Test : public velta::test::DbFixture {
protected:
    // Runs statements on a database file before the data module opens it.
    void prepare(const QString& file, const QStringList& statements) {
        // A plain engine connection, separate from the data module: all statements share one
        // transaction and are committed together, and the connection ends with this call, before
        // startModule attaches.
        fb::Connection c = fb::Connection::attach(file);
        fb::Transaction t(c);
        t.start();
        for (const QString& s : statements)
            c.execute(t, s);
        t.commit();
    }
    void catalogue(const QStringList& s) { prepare(folder().cataloguePath(), s); }
    void estimates(const QStringList& s) { prepare(folder().estimatesPath(), s); }

    // The hooks write into the fixture: each log line goes to m_log, a copy of m_log is taken when
    // the module connects, and each next estimate number is the previous one plus the literal
    // "+1", so tests can see which number was used.
    std::unique_ptr<TDM4> startModule() {
        TDM4::Options o;
        o.workingFolder = folder().path();
        o.registry = m_registry.get();
        o.log = [this](const QString& line) { m_log << line; };
        o.connected = [this] { m_logWhenConnected = m_log; };
        o.nextCostNumber = [](const QString& previous) { return previous + QStringLiteral("+1"); };
        auto dm = std::make_unique<TDM4>(o);
        // EXPECT rather than ASSERT, so even a module that failed to start is returned for further
        // checks.
        EXPECT_TRUE(dm->start()) << dm->connectionError().toStdString();
        return dm;
    }

    // Runs free SQL through the module and returns the first cell, or the text <no row> when
    // nothing came back.
    QVariant scalar(TDM4& dm, const QString& sql) {
        dm.runQuerySQL(sql);
        return dm.QuerySQL().isEmpty() ? QVariant(QStringLiteral("<no row>")) : dm.QuerySQL().valueAt(0, 0);
    }

    QTemporaryDir m_registryDir;
    // Declared after m_registryDir, and members are built in declaration order, so the folder
    // exists before the registry is built on it.
    std::unique_ptr<velta::core::Registry> m_registry =
        std::make_unique<velta::core::ProfileRegistry>(m_registryDir.path());
    QStringList m_log;
    // Stays empty until the connected hook fires; an empty list after start means the hook ran
    // before any log line was written.
    std::optional<QStringList> m_logWhenConnected;
};

// Each table's label is logged in the order in which start opens it, followed by a success line
// and an empty line.
TEST_F(Tdm4Test, StartOpensEverythingInOrderWithTheLogLabels) {
    auto dm = startModule();
    EXPECT_EQ(m_log, QStringList({"Открытие баз данных:",
                                  "Service",
                                  "ServiceLst",
                                  "ServiceLnk",
                                  "ServiceKof",
                                  "ServiceCat",
                                  "ServiceParam",
                                  "ServiceTable",
                                  "ServiceNote",
                                  "ListService",
                                  "ListServiceLnk",
                                  "TypeParameter",
                                  "TypeUnit",
                                  "Cost",
                                  "CostField",
                                  "CostSrv",
                                  "CostLnk",
                                  "CostParam",
                                  "CostValue",
                                  "Export",
                                  "Запуск программы успешно выполнен",
                                  ""}));
    // Comparing with an empty list also fails when the optional was never set, that is, when the
    // hook did not run.
    EXPECT_EQ(m_logWhenConnected, QStringList()) << "the connected hook came late or not at all";
    // The first group is opened by start; the second stays closed until something opens it.
    for (const char* name : {"TbService", "TsSrvCat", "TbSrvNote", "TsSrvNote", "TbCostValue", "TbExport"})
        EXPECT_TRUE(dm->dataset(QString::fromLatin1(name))->isOpen()) << name;
    for (const char* name : {"TsCostSrv", "TlSrvNote", "TiSrvNote", "TbServiceList", "QbCostLnk", "QuerySQL"})
        EXPECT_FALSE(dm->dataset(QString::fromLatin1(name))->isOpen()) << name;
}

TEST_F(Tdm4Test, AMissingDatabaseTakesTheFailurePathWithAUkrainianExplanation) {
    // Either file missing: the text names the file and the folder, in the program's language.
    for (const char* missing : {"service.fdb", "velta.fdb"}) {
        const QString path = QDir(folder().path()).filePath(QString::fromLatin1(missing));
        // Each file is renamed aside and back within one pass, so the second pass finds the first
        // file in place again.
        const QString kept = path + QStringLiteral(".kept");
        ASSERT_TRUE(QFile::rename(path, kept));
        m_log.clear();
        TDM4::Options o;
        o.workingFolder = folder().path();
        o.log = [this](const QString& line) { m_log << line; };
        TDM4 dm(o);
        EXPECT_FALSE(dm.start());
        const QString text = dm.connectionError();
        // The text must start with the folder phrase, name the missing file and give the folder
        // with native separators.
        EXPECT_TRUE(text.startsWith(QStringLiteral("У теці «")) &&
                    text.contains(QString::fromLatin1(missing)) &&
                    text.contains(QDir::toNativeSeparators(folder().path())))
            << text.toStdString();
        EXPECT_FALSE(dm.isServiceConnected());
        EXPECT_FALSE(dm.isVeltaConnected());
        // The log holds only the failure line and an empty line; no table labels are logged,
        // because opening failed.
        EXPECT_EQ(m_log, QStringList({"Программа не смогла открыть базу данных", ""}));
        ASSERT_TRUE(QFile::rename(kept, path));
    }
}

TEST_F(Tdm4Test, ASecondProgramOnTheSameFilesGetsAClearMessage) {
    // Another process (isql-fb, embedded like us) holds the estimates file.
    QProcess holder;
    // isql-fb attaches to the estimates file itself and keeps it open while it waits for more
    // input.
    holder.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                             QStringLiteral("-q"), folder().estimatesPath()});
    if (!holder.waitForStarted(5000))
        GTEST_SKIP() << "isql-fb is not available";
    // Seeing "attached" in the output shows the attachment is live before the module tries to
    // start.
    holder.write("SELECT 'attached' FROM RDB$DATABASE;\n");
    QByteArray out;
    // Keeps reading until the marker appears or ten seconds pass with no new output.
    while (!out.contains("attached") && holder.waitForReadyRead(10000))
        out += holder.readAllStandardOutput();
    ASSERT_TRUE(out.contains("attached")) << out.constData();

    TDM4::Options o;
    o.workingFolder = folder().path();
    o.log = [this](const QString& line) { m_log << line; };
    TDM4 dm(o);
    EXPECT_FALSE(dm.start());
    EXPECT_TRUE(
        dm.connectionError().startsWith(QStringLiteral("База даних вже відкрита іншою копією програми")))
        << dm.connectionError().toStdString();
    EXPECT_EQ(m_log, QStringList({"Программа не смогла открыть базу данных", ""}));
    // QUIT and closing standard input let isql exit and release the file.
    holder.write("QUIT;\n");
    holder.closeWriteChannel();
    holder.waitForFinished(10000);
}

TEST_F(Tdm4Test, CatalogueKeysAndPriceRowNumbers) {
    // Seeds collection 7 with section 40, subsection 41 under it, and four price rows numbered 1,
    // 2, 3 and 10 with keys 500 to 503.
    catalogue(
        {R"(INSERT INTO "Service" ("ID_Service", "Name") VALUES (7, 'Збірник'))",
         R"(INSERT INTO "ServiceList" ("ID_ServiceList", "ID_Service", "Number") VALUES (40, 7, 1))",
         R"(INSERT INTO "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceLnk", "Number") )"
         R"(VALUES (41, 7, 40, 1))",
         R"(INSERT INTO "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number") VALUES (500, 41, 1))",
         R"(INSERT INTO "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number") VALUES (501, 41, 2))",
         R"(INSERT INTO "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number") VALUES (502, 41, 3))",
         R"(INSERT INTO "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number") VALUES (503, 41, 10))"});
    auto dm = startModule();
    // An empty table starts at 1.
    dm->TbTypeUnit().append();
    // A new key is one more than the largest in the table: 1 for the empty TypeUnit table, then 2
    // after one posted row.
    EXPECT_EQ(dm->TbTypeUnit().value(QStringLiteral("ID_TypeUnit")).toInt(), 1);
    dm->TbTypeUnit().setValue(QStringLiteral("Name"), QStringLiteral("га"));
    dm->TbTypeUnit().post();
    dm->TbTypeUnit().append();
    EXPECT_EQ(dm->TbTypeUnit().value(QStringLiteral("ID_TypeUnit")).toInt(), 2);
    dm->TbTypeUnit().cancel();

    Dataset& lnk = dm->TbServiceLnk();
    // Points the subsection dataset at section 40; TbSrvTable then shows the four price rows of
    // subsection 41.
    lnk.setParam(QStringLiteral("idServiceList"), 40);
    lnk.refresh();
    ASSERT_EQ(lnk.recordCount(), 1);
    Dataset& table = dm->TbSrvTable();
    ASSERT_EQ(table.recordCount(), 4);
    // Appending after the row numbered 3 gives 3 + 1 = 4 rather than 10 + 1, and the key is 503 +
    // 1 = 504.
    table.moveTo(2); // the third row, number 3
    table.append();
    EXPECT_EQ(table.value(QStringLiteral("Number")).toInt(), 4);
    EXPECT_EQ(table.value(QStringLiteral("ID_ServiceList")).toInt(), 41);
    EXPECT_EQ(table.value(QStringLiteral("ID_ServiceTbl")).toInt(), 504);
    table.post();

    // A new subsection belongs to the section named by the parameter.
    lnk.append();
    EXPECT_EQ(lnk.value(QStringLiteral("ID_ServiceLnk")).toInt(), 40);
    EXPECT_EQ(lnk.value(QStringLiteral("ID_Service")).toInt(), 7);
    EXPECT_EQ(lnk.value(QStringLiteral("ID_ServiceType")).toInt(), 0);
    // The key is one past the largest ServiceList key, 41.
    EXPECT_EQ(lnk.value(QStringLiteral("ID_ServiceList")).toInt(), 42);
    lnk.cancel();

    // Deleting a subsection takes its price rows with it.
    lnk.first();
    // Removing subsection 41; the count below shows that its price rows went with it.
    lnk.remove();
    EXPECT_EQ(scalar(*dm, R"(Select Count(*) From "ServiceTbl" Where "ID_ServiceList" = 41)").toInt(), 0);
}

// now is fixed, so the date part is predictable: the previous number "12/ЗК/01.02.2026" gives
// "13/ЗК/09.03.2026"; no nextCostNumber hook is set, so the module's own numbering runs.
TEST_F(Tdm4Test, NewEstimateNumberFollowsThePreviousOne) {
    TDM4::Options o;
    o.workingFolder = folder().path();
    o.registry = m_registry.get();
    o.now = [] { return QDateTime(QDate(2026, 3, 9), QTime(10, 0)); };
    TDM4 dm(o);
    ASSERT_TRUE(dm.start()) << dm.connectionError().toStdString();
    Dataset& cost = dm.TbCost();
    cost.append();
    EXPECT_EQ(cost.value(QStringLiteral("Cost_Number")).toString(), QStringLiteral("1"));
    cost.setValue(QStringLiteral("Cost_Number"), QStringLiteral("12/ЗК/01.02.2026"));
    cost.post();
    cost.append();
    EXPECT_EQ(cost.value(QStringLiteral("Cost_Number")).toString(), QStringLiteral("13/ЗК/09.03.2026"));
    cost.cancel();
}

TEST_F(Tdm4Test, EstimateDefaultsSumAndGeneratorKeys) {
    auto dm = startModule();
    Dataset& cost = dm->TbCost();
    cost.append();
    EXPECT_EQ(cost.value(QStringLiteral("Cost_Number")).toString(), QStringLiteral("1"));
    EXPECT_EQ(cost.value(QStringLiteral("Cost_Date")).toDate(), QDate::currentDate());
    cost.setValue(QStringLiteral("Sum_Real"), 0.0);
    cost.setValue(QStringLiteral("Sum_Full"), 1200.0);
    cost.setValue(QStringLiteral("Area"), 25000.0);
    // S is Area divided by 10000, so 25000 gives 2.5; Sum takes Sum_Full while Sum_Real is 0.
    EXPECT_DOUBLE_EQ(cost.value(QStringLiteral("S")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(cost.value(QStringLiteral("Sum")).toDouble(), 1200.0);
    // The key stays null until post, which fills it from the generator.
    EXPECT_TRUE(cost.value(QStringLiteral("ID_Cost")).isNull());
    cost.post();
    const int first = cost.value(QStringLiteral("ID_Cost")).toInt();
    EXPECT_GT(first, 0);
    EXPECT_DOUBLE_EQ(
        scalar(*dm, QStringLiteral(R"(Select "Sum" From "Cost" Where "ID_Cost" = %1)").arg(first)).toDouble(),
        1200.0);
    cost.edit();
    cost.setValue(QStringLiteral("Sum_Real"), 1000.0);
    cost.post();
    // With Sum_Real now 1000, the stored Sum follows Sum_Real instead of Sum_Full.
    EXPECT_DOUBLE_EQ(
        scalar(*dm, QStringLiteral(R"(Select "Sum" From "Cost" Where "ID_Cost" = %1)").arg(first)).toDouble(),
        1000.0);

    // The next estimate is numbered after the one with the largest key; a key given by hand is kept.
    cost.append();
    // The hook received "1", the number of the estimate with the largest key, and appended "+1".
    EXPECT_EQ(cost.value(QStringLiteral("Cost_Number")).toString(), QStringLiteral("1+1"));
    // A key of 900 set by hand is kept as given, not replaced by the generator.
    cost.setValue(QStringLiteral("ID_Cost"), 900);
    cost.post();
    EXPECT_EQ(cost.value(QStringLiteral("ID_Cost")).toInt(), 900);
    EXPECT_EQ(scalar(*dm, QStringLiteral(R"(Select Count(*) From "Cost" Where "ID_Cost" = 900)")).toInt(), 1);

    // Value lines show their full name.
    ASSERT_TRUE(cost.locate(QStringLiteral("ID_Cost"), first));
    dm->TbCostSrv().append();
    dm->TbCostSrv().setValue(QStringLiteral("ID_Service"), 3);
    dm->TbCostSrv().post();
    dm->TbCostLnk().append();
    dm->TbCostLnk().setValue(QStringLiteral("ID_Service"), 3);
    dm->TbCostLnk().post();
    Dataset& values = dm->TbCostValue();
    values.append();
    values.setValue(QStringLiteral("Name"), QStringLiteral(" Зйомка "));
    values.setValue(QStringLiteral("Description"), QStringLiteral("1:500"));
    // FullName is Name, then ", " and Description when there is one, trimmed as a whole: " Зйомка
    // " and "1:500" give "Зйомка , 1:500" with the inner space kept.
    EXPECT_EQ(values.value(QStringLiteral("FullName")).toString(), QStringLiteral("Зйомка , 1:500"));
    values.setValue(QStringLiteral("Description"), QString());
    EXPECT_EQ(values.value(QStringLiteral("FullName")).toString(), QStringLiteral("Зйомка"));
    values.post();
    // A posted value line takes its section key from the current CostLnk row.
    EXPECT_EQ(values.value(QStringLiteral("ID_CostLnk")),
              dm->TbCostLnk().value(QStringLiteral("ID_CostLnk")));
}

TEST_F(Tdm4Test, DeletingAnEstimateCascadesAndLeavesItsExtraValues) {
    auto dm = startModule();
    Dataset& cost = dm->TbCost();
    cost.append();
    cost.post();
    const QVariant id = cost.value(QStringLiteral("ID_Cost"));
    dm->TbCostField().append();
    dm->TbCostField().setValue(QStringLiteral("Field01"), QStringLiteral("x"));
    dm->TbCostField().post();
    // Two collections of three sections, each section with one parameter and two value lines: 6
    // sections, 6 parameters and 12 value lines for this estimate, numbered from 1 under each
    // parent.
    for (int collection = 1; collection <= 2; ++collection) {
        dm->TbCostSrv().append();
        EXPECT_EQ(dm->TbCostSrv().value(QStringLiteral("Number")).toInt(), collection);
        dm->TbCostSrv().setValue(QStringLiteral("ID_Service"), 10 + collection);
        dm->TbCostSrv().post();
        for (int section = 1; section <= 3; ++section) {
            dm->TbCostLnk().append();
            EXPECT_EQ(dm->TbCostLnk().value(QStringLiteral("Number")).toInt(), section);
            dm->TbCostLnk().setValue(QStringLiteral("ID_Service"), 10 + collection);
            dm->TbCostLnk().post();
            dm->TbCostParam().append();
            dm->TbCostParam().post();
            dm->TbCostValue().append();
            dm->TbCostValue().post();
            dm->TbCostValue().append();
            dm->TbCostValue().post();
        }
        // The dataset shows only the three sections of the current collection.
        EXPECT_EQ(dm->TbCostLnk().recordCount(), 3);
    }
    // Another estimate's rows stay.
    cost.append();
    cost.post();
    dm->TbCostSrv().append();
    dm->TbCostSrv().setValue(QStringLiteral("ID_Service"), 11);
    dm->TbCostSrv().post();
    dm->TbCostLnk().append();
    dm->TbCostLnk().setValue(QStringLiteral("ID_Service"), 11);
    dm->TbCostLnk().post();

    ASSERT_TRUE(cost.locate(QStringLiteral("ID_Cost"), id));
    // Six sections of the first estimate plus one of the second.
    EXPECT_EQ(scalar(*dm, R"(Select Count(*) From "CostLnk")").toInt(), 7);
    const int lastValue = scalar(*dm, R"(Select Max("ID_CostValue") From "CostValue")").toInt();
    // Committed, so the other connection sees these rows and can hold one of them.
    dm->commit();
    {
        // Another connection holds the estimate's last value line: the
        // cascade fails near its end and takes back everything it did.
        velta::data::Database other(folder().estimatesPath(), QStringLiteral("SYSDBA"),
                                    QStringLiteral("masterkey"));
        // The update stays uncommitted, so the row remains held for as long as other is open.
        other.run(R"(Update "CostValue" Set "Name" = 'x' Where "ID_CostValue" = :ID)", {{"ID", lastValue}});
        EXPECT_THROW(cost.remove(), fb::Error);
        // After the failed remove, the counts are those from before, and the current estimate and
        // its detail datasets are where they were.
        EXPECT_EQ(scalar(*dm, R"(Select Count(*) From "CostLnk")").toInt(), 7);
        EXPECT_EQ(scalar(*dm, R"(Select Count(*) From "CostValue")").toInt(), 12);
        EXPECT_EQ(cost.value(QStringLiteral("ID_Cost")), id);
        EXPECT_EQ(dm->TbCostSrv().recordCount(), 2);
        EXPECT_EQ(dm->TbCostLnk().recordCount(), 3);
    }
    // With other gone, the same remove succeeds.
    cost.remove();
    // Only the second estimate's collection and section remain, while the first estimate's
    // CostField row is left in place.
    EXPECT_EQ(scalar(*dm, R"(Select Count(*) From "CostSrv")").toInt(), 1);
    EXPECT_EQ(scalar(*dm, R"(Select Count(*) From "CostLnk")").toInt(), 1);
    EXPECT_EQ(scalar(*dm, R"(Select Count(*) From "CostParam")").toInt(), 0);
    EXPECT_EQ(scalar(*dm, R"(Select Count(*) From "CostValue")").toInt(), 0);
    EXPECT_EQ(
        scalar(*dm,
               QStringLiteral(R"(Select Count(*) From "CostField" Where "ID_Cost" = %1)").arg(id.toInt()))
            .toInt(),
        1);
}

TEST_F(Tdm4Test, QuerySqlRoutingAndQueryToList) {
    catalogue({R"(INSERT INTO "Service" ("ID_Service", "Name") VALUES (1, 'a'))",
               R"(INSERT INTO "Service" ("ID_Service", "Name") VALUES (2, 'b'))",
               R"(INSERT INTO "Service" ("ID_Service", "Name") VALUES (3, 'c'))"});
    estimates({R"(INSERT INTO "CostLnk" ("ID_CostLnk") VALUES (1))"});
    auto dm = startModule();
    // The table names are the same kind of text; only the quote before Cost decides.
    EXPECT_TRUE(TDM4::goesToEstimates(R"(Select Count(*) From "CostLnk")"));
    EXPECT_FALSE(TDM4::goesToEstimates(R"(Select Count(*) From "Service")"));
    EXPECT_FALSE(TDM4::goesToEstimates(R"(Select Count(*) From Cost)"));
    EXPECT_EQ(scalar(*dm, R"(Select Count(*) From "CostLnk")").toInt(), 1);
    EXPECT_EQ(scalar(*dm, R"(Select Count(*) From "Service")").toInt(), 3);
    EXPECT_TRUE(dm->QuerySQL().isOpen());
    // A statement with no rows runs and leaves nothing open.
    EXPECT_FALSE(dm->runQuerySQL(R"(Update "Service" Set "Name" = 'z' Where "ID_Service" = 3)"));
    EXPECT_EQ(scalar(*dm, R"(Select "Name" From "Service" Where "ID_Service" = 3)").toString(),
              QStringLiteral("z"));

    // The list is filled beforehand to show that QueryToList replaces what it held.
    QStringList list{QStringLiteral("old")};
    dm->QueryToList(R"(Select "Name" From "Service" Where "ID_Service" = 1)", list);
    EXPECT_TRUE(list.isEmpty()); // one row is not a list
    dm->QueryToList(R"(Select "Name" From "Service" Where "ID_Service" <= 2 Order By 1)", list);
    EXPECT_EQ(list, QStringList({"a", "b"}));
    // With two columns, a row adds its second column when it is not empty and its first otherwise,
    // and a row with an empty first column is skipped: (k1,v1), (k2,''), ('',v3) and (k4,v4) give
    // v1, k2, v4.
    dm->QueryToList("Select Cast('k1' As Varchar(5)), Cast('v1' As Varchar(5)) From RDB$DATABASE Union All "
                    "Select 'k2', '' From RDB$DATABASE Union All Select '', 'v3' From RDB$DATABASE Union All "
                    "Select 'k4', 'v4' From RDB$DATABASE",
                    list);
    EXPECT_EQ(list, QStringList({"v1", "k2", "v4"}));
    // QueryToList leaves QuerySQL closed.
    EXPECT_FALSE(dm->QuerySQL().isOpen());
}

// findByName takes the "dm4." prefix and the dataset name in any case, while dataset() takes the
// bare name, also case-insensitively.
TEST_F(Tdm4Test, DatasetsAreFoundByTheirReportNameWithTheDm4Prefix) {
    auto dm = startModule();
    EXPECT_EQ(dm->findByName(QStringLiteral("DM4.TBCOST")), &dm->TbCost());
    EXPECT_EQ(dm->findByName(QStringLiteral("dm4.tbcostsrv")), &dm->TbCostSrv());
    // A bare name, a longer prefix, another prefix, an unknown name and the prefix alone all give
    // nullptr.
    for (const char* name : {"TbCost", "xdm4.TbCost", "dm.TbCost", "dm4.TbCostX", "dm4."})
        EXPECT_EQ(dm->findByName(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(dm->dataset(QStringLiteral("tbcost")), &dm->TbCost());
}

TEST_F(Tdm4Test, UpgradeAddsThePaymentColumnsOnce) {
    estimates({R"(ALTER TABLE "Cost" DROP "Payment_Sum", DROP "Payment_Date")"});
    // The alias "Cost" makes this system-table query go to the estimates database, as the FreeSql
    // cases show.
    const QString count =
        R"(Select Count(*) "Cost" From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = 'Cost' And )"
        R"(RDB$FIELD_NAME In ('Payment_Sum', 'Payment_Date'))";
    {
        auto dm = startModule();
        EXPECT_EQ(scalar(*dm, count).toInt(), 2);
        EXPECT_TRUE(dm->TbCost().hasField(QStringLiteral("Payment_Sum")));
        // The new columns take values at once.
        dm->TbCost().append();
        dm->TbCost().setValue(QStringLiteral("Payment_Sum"), 12.5);
        dm->TbCost().post();
        // Committed, so the added columns and the posted row are still there at the second start.
        dm->commit();
    }
    m_log.clear();
    auto dm = startModule();
    // The success line is still next to last, after a start that had no columns to add.
    EXPECT_EQ(m_log.last(2).first(), QStringLiteral("Запуск программы успешно выполнен"));
    EXPECT_EQ(scalar(*dm, count).toInt(), 2);
    EXPECT_DOUBLE_EQ(dm->TbCost().value(QStringLiteral("Payment_Sum")).toDouble(), 12.5);
}

TEST_F(Tdm4Test, CoefficientTenFollowsTheRegistryOnlyAfterAVersionChange) {
    catalogue(
        {R"(INSERT INTO "ServiceKof" ("ID_ServiceKof", "ID_Service", "fPassive") VALUES (10, 1, 'F'))"});
    using namespace velta::core::registry_keys;
    // The registry holds T while the catalogue row holds F.
    m_registry->writeString(kVelta2, kPasIdx2001, QStringLiteral("T"));
    const QString read = R"(Select "fPassive" From "ServiceKof" Where "ID_ServiceKof" = 10)";
    {
        // The registry holds the running version, so the catalogue's F is kept.
        m_registry->writeString(kVelta2, kVersion, QStringLiteral(VELTA_VERSION));
        auto dm = startModule();
        EXPECT_EQ(scalar(*dm, read).toString(), QStringLiteral("F"));
    }
    {
        // An empty version counts as a first run, so F stays.
        m_registry->writeString(kVelta2, kVersion, QString());
        auto dm = startModule();
        EXPECT_EQ(scalar(*dm, read).toString(), QStringLiteral("F")); // no version yet: a first run
    }
    // An older version makes the start copy the registry's T into row 10.
    m_registry->writeString(kVelta2, kVersion, QStringLiteral("2.0.0.6"));
    auto dm = startModule();
    EXPECT_EQ(scalar(*dm, read).toString(), QStringLiteral("T"));
}

TEST_F(Tdm4Test, UpgradeCreatesTheExportTableAndCommitKeepsTheRows) {
    catalogue({R"(DROP TABLE "Export")"});
    auto dm = startModule();
    ASSERT_TRUE(dm->TbExport().isOpen());
    Dataset& ex = dm->TbExport();
    ex.append();
    ex.setValue(QStringLiteral("Name"), QStringLiteral("Cust_Name"));
    ex.setValue(QStringLiteral("DataBase"), QStringLiteral("Cost"));
    ex.setValue(QStringLiteral("Note"), QStringLiteral("Замовник - ПІБ"));
    ex.post();
    // A new text field starts from the current one.
    ex.append();
    // The new row starts from the current one shortened: "Cust_Name" gives "Cust", "Замовник -
    // ПІБ" gives "Замовник ", and DataBase is copied as it is.
    EXPECT_EQ(ex.value(QStringLiteral("Name")).toString(), QStringLiteral("Cust"));
    EXPECT_EQ(ex.value(QStringLiteral("DataBase")).toString(), QStringLiteral("Cost"));
    EXPECT_EQ(ex.value(QStringLiteral("Note")).toString(), QStringLiteral("Замовник "));
    ex.cancel();
    // After the commit only the posted row is there; the cancelled append left nothing.
    dm->commit();
    EXPECT_EQ(ex.recordCount(), 1);
    EXPECT_EQ(ex.value(QStringLiteral("Name")).toString(), QStringLiteral("Cust_Name"));
}

} // namespace

namespace {

TEST_F(Tdm4Test, UpgradeAddsTheLaterParameterKindOnceWithItsCyrillicName) {
    // Note 317 with parameter kind 5 is the row that the upgrade moves to kind 1064 and gives its
    // name.
    catalogue({R"(INSERT INTO "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "ID_TypeParameter") )"
               R"(VALUES (317, 150, 5))"});
    const QString name = QStringLiteral("виконання робіт для новостворених господарств, що мають "
                                        "правовстановлювальні документи на землю");
    // Two starts: the second must find kind 1064 already present and still exactly one row of it.
    for (int run = 0; run < 2; ++run) {
        auto dm = startModule();
        dm->runQuerySQL(
            R"(Select "Name", "ID_TypeValue" From "TypeParameter" Where "ID_TypeParameter" = 1064)");
        ASSERT_EQ(dm->QuerySQL().recordCount(), 1) << "run " << run;
        EXPECT_EQ(dm->QuerySQL().value(QStringLiteral("Name")).toString(), name);
        EXPECT_EQ(dm->QuerySQL().value(QStringLiteral("ID_TypeValue")).toInt(), 2);
        dm->runQuerySQL(
            R"(Select "ID_TypeParameter", "NameParameter" From "ServiceNote" Where "ID_ServiceNote" = 317)");
        EXPECT_EQ(dm->QuerySQL().value(QStringLiteral("ID_TypeParameter")).toInt(), 1064);
        EXPECT_EQ(dm->QuerySQL().value(QStringLiteral("NameParameter")).toString(), name);
        // The step is not committed by the start; the next commit makes it durable.
        dm->commit();
    }
}

} // namespace

TEST(FreeSql, TheEstimatesDatabaseTakesTextsThatNameOneOfItsTables) {
    // Free SQL goes to the estimates database only when it names one of these eight tables.
    EXPECT_EQ(velta::data::schema::estimatesTableNames(),
              std::vector<QString>({"Cost", "CostField", "CostSrv", "CostLnk", "CostParam", "CostValue",
                                    "ListService", "ListServiceLnk"}));
    // A name counts only as a quoted identifier equal to it exactly, aliases included, and never
    // inside string literals, comments or a doubled-quote identifier; an unterminated quote is
    // read to the end of the text.
    const struct {
        const char* sql;
        bool estimates;
    } cases[] = {
        {R"(Select * From "Cost")", true},
        {R"(Select C."Name" From "ListServiceLnk" C Join "Service" S On 1 = 1)", true},
        {R"(Select Count(*) "Cost" From RDB$RELATION_FIELDS)", true}, // a name, even as an alias
        {R"(Select * From "Service")", false},
        {R"(Select * From Cost)", false},   // unquoted: the engine reads COST
        {R"(Select * From "cost")", false}, // quoted names keep their case
        {R"(Select * From "CostX")", false},
        {R"(Select * From "Service" Where "Name" = '"Cost" ''"ListService"''')", false},
        {"Select * From \"Service\" -- \"Cost\"\n", false},
        {R"(/* "Cost" */ Select 1 From RDB$DATABASE)", false},
        {R"(Select "a""Cost" From "Service")", false},
        {R"(Select * From "Cost)", true}, // unterminated: still read to its end, nothing more
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDM4::goesToEstimates(QString::fromUtf8(c.sql)), c.estimates) << c.sql;
}

namespace {

TEST_F(Tdm4Test, FirstRunDecisionGridEditCommitAndTheSavedEstimate) {
    auto dm = startModule();
    Dataset& cost = dm->TbCost();
    EXPECT_TRUE(dm->hasNoEstimates());
    // With no estimates there is no key to save.
    EXPECT_FALSE(velta::data::estimateToSave(*dm)) << "an empty list keeps no key";
    for (int i = 0; i < 3; ++i) {
        cost.append();
        cost.post();
    }
    EXPECT_FALSE(dm->hasNoEstimates());
    // valueAt reads the second row's key without moving; after three posts the current row is the
    // last one.
    const int second = cost.valueAt(1, cost.fieldIndex(QStringLiteral("ID_Cost"))).toInt();
    const int last = cost.value(QStringLiteral("ID_Cost")).toInt();
    EXPECT_EQ(velta::data::estimateToSave(*dm), last);

    // A key that is none, or gone, leaves the list where it stands.
    for (int id : {0, -1, 999999}) {
        EXPECT_FALSE(velta::data::locateSavedEstimate(cost, id)) << id;
        EXPECT_EQ(cost.value(QStringLiteral("ID_Cost")).toInt(), last);
    }
    EXPECT_TRUE(velta::data::locateSavedEstimate(cost, second));
    EXPECT_EQ(velta::data::estimateToSave(*dm), second);

    // A grid edit is committed at once: another connection sees it.
    dm->commit();
    cost.edit();
    cost.setValue(QStringLiteral("Cust_Name"), QStringLiteral("З таблиці"));
    cost.post();
    // Opens a new connection each time, so it reads only committed data.
    auto committedName = [&] {
        Database other(folder().estimatesPath(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        return other
            .run(QStringLiteral(R"(Select "Cust_Name" From "Cost" Where "ID_Cost" = :ID)"), {{"ID", second}})
            .rows.front()
            .front()
            .toString();
    };
    // After post alone the name is not yet committed, so the other connection reads it as empty.
    EXPECT_EQ(committedName(), QString());
    // gridEditPosted commits the edit.
    dm->gridEditPosted();
    EXPECT_EQ(committedName(), QStringLiteral("З таблиці"));

    // With the dataset closed, neither locating an estimate nor choosing a key to save succeeds.
    cost.close();
    EXPECT_FALSE(velta::data::locateSavedEstimate(cost, second));
    EXPECT_FALSE(velta::data::estimateToSave(*dm));
}

} // namespace
