// Every catalogue command is on disk the moment it is done: the test runs each command in a child
// process (this test program again, on a folder of the parent's) that kills itself with SIGKILL
// right after it, and then reads the catalogue the child left.

#include "catalogue/price_table_rules.h"
#include "catalogue/service_rules.h"
#include "catalogue/srv_detail_rules.h"
#include "common/db_fixture.h"
#include "common/own_lock_folder.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/note_cipher.h"
#include "data/tdm4.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

using namespace velta;
using namespace velta::catalogue;

namespace {

const char* kFolderVariable = "VELTA_CATALOGUE_KILL_FOLDER";
const char* kStepVariable = "VELTA_CATALOGUE_KILL_STEP";

// Collection 1, section 10, subsections 11 and 12 under it; two price rows of 11.
void seed(const QString& path) {
    data::Database db(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    db.run(R"(Insert Into "Service" ("ID_Service", "Name", "Date") Values (1, 'Збірник', '2020-01-01'))", {});
    db.run(R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "Number", "Name") )"
           R"(Values (10, 1, 1, 'Розділ'))",
           {});
    for (int id : {11, 12})
        db.run(
            R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceLnk", "Number", "Name", )"
            R"("ID_ServiceType") Values (:id, 1, 10, :id, 'Підрозділ', 0))",
            {{"id", id}});
    db.run(R"(Insert Into "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number", "A", "B") )"
           R"(Values (1, 11, 1, 100, 0))",
           {});
    db.run(
        R"(Insert Into "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number", "A") Values (2, 11, 2, 50))",
        {});
    db.commit();
}

// The child: one command on subsection 11, then death without any clean-up.
TEST(CatalogueKillChild, RunsOneCommandAndDies) {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by CatalogueKill";
    data::noteKey().clear();
    data::TDM4::Options o;
    o.workingFolder = folder;
    data::TDM4 dm(o);
    ASSERT_TRUE(dm.start());
    OpenChildren(dm, 10, 11);
    const QString step = qEnvironmentVariable(kStepVariable);
    if (step == "paste") {
        PastePriceRows(dm, "7\t8\r\n9\t10");
    } else if (step == "swap") {
        SwapPriceAB(dm);
    } else if (step == "edit") {
        dm.TbServiceLnk().edit();
        SubsectionInput in;
        in.name = "Змінений";
        in.comment = "Коментар";
        in.idService = "1";
        in.idServiceList = "11";
        in.idServiceLnk = "10";
        ASSERT_FALSE(SaveSubsection(dm, in));
    } else if (step == "delete") {
        DeleteCurrentRow(dm, dm.TbServiceLnk());
    } else if (step == "details") {
        EXPECT_EQ(PasteCategories(dm, "1\tПерша\t\r\n2\tДруга&&частина\t"), "");
        dm.TbSrvParam().append();
        ASSERT_FALSE(SaveParameter(dm, {.number = "1", .kind = 5, .kindName = "Площа", .role = 9}));
        dm.TbService().first();
        dm.TbSrvKof().append();
        ASSERT_FALSE(SaveCoefficient(dm, {.date = QDate(2024, 1, 1), .name = "Індекс", .passive = true}));
    }
    std::raise(SIGKILL);
}

class CatalogueKill : public ::testing::Test {
protected:
    // Runs the child for `step` on a fresh folder and hands back the catalogue it left.
    std::unique_ptr<data::Database> runChild(const QString& step) {
        seed(m_folder.cataloguePath());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        velta::test::useOwnLockFolder(env);
        env.insert(kFolderVariable, m_folder.path());
        env.insert(kStepVariable, step);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=CatalogueKillChild.*")});
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
        return std::make_unique<data::Database>(m_folder.cataloguePath(), QStringLiteral("SYSDBA"),
                                                QStringLiteral("masterkey"));
    }
    static QVariant value(data::Database& db, const QString& sql) {
        const data::QueryResult r = db.run(sql, {});
        return r.rows.empty() ? QVariant() : r.rows.front().front();
    }
    test::DbFolder m_folder;
};

TEST_F(CatalogueKill, APasteSurvives) {
    auto db = runChild("paste");
    EXPECT_EQ(value(*db, R"(Select Count(*) From "ServiceTbl" Where "ID_ServiceList" = 11)").toInt(), 4);
    EXPECT_EQ(
        value(*db, R"(Select "B" From "ServiceTbl" Where "ID_ServiceList" = 11 And "A" = 9)").toDouble(), 10);
}

TEST_F(CatalogueKill, ASwapSurvives) {
    auto db = runChild("swap");
    EXPECT_EQ(value(*db, R"(Select "B" From "ServiceTbl" Where "ID_ServiceTbl" = 1)").toDouble(), 100);
    EXPECT_TRUE(value(*db, R"(Select "A" From "ServiceTbl" Where "ID_ServiceTbl" = 1)").isNull());
}

TEST_F(CatalogueKill, ASavedSubsectionSurvives) {
    auto db = runChild("edit");
    EXPECT_EQ(value(*db, R"(Select "Name" From "ServiceList" Where "ID_ServiceList" = 11)").toString(),
              "Змінений");
}

TEST_F(CatalogueKill, ADeletedSubsectionStaysDeleted) {
    auto db = runChild("delete");
    EXPECT_EQ(value(*db, R"(Select Count(*) From "ServiceList" Where "ID_ServiceList" = 11)").toInt(), 0);
    EXPECT_EQ(value(*db, R"(Select Count(*) From "ServiceTbl")").toInt(), 0);
}

TEST_F(CatalogueKill, ParametersCategoriesAndCoefficientsSurvive) {
    auto db = runChild("details");
    EXPECT_EQ(value(*db, R"(Select Count(*) From "ServiceCat" Where "ID_ServiceList" = 11)").toInt(), 2);
    EXPECT_EQ(value(*db, R"(Select "Name" From "ServiceParam" Where "ID_ServiceList" = 11)").toString(),
              "Площа");
    EXPECT_EQ(value(*db, R"(Select "fPassive" From "ServiceKof" Where "ID_Service" = 1)").toString(), "T");
}

} // namespace
