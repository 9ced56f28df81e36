// Every catalogue command is on disk the moment it is done: the test runs each command in a child
// process (this test program again, on a folder of the parent's) that kills itself with SIGKILL
// right after it, and then reads the catalogue the child left.

#include "catalogue/note_rules.h"
#include "catalogue/price_table_rules.h"
#include "catalogue/reference_rules.h"
#include "catalogue/service_rules.h"
#include "catalogue/srv_detail_rules.h"
#include "catalogue/template_rules.h"
#include "common/db_fixture.h"
#include "common/own_lock_folder.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/note_cipher.h"
#include "data/tdm4.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

using namespace velta;
using namespace velta::catalogue;

namespace {

// The child test skips when this variable is empty, so plain runs of the suite pass over it.
const char* kFolderVariable = "VELTA_CATALOGUE_KILL_FOLDER";
const char* kStepVariable = "VELTA_CATALOGUE_KILL_STEP";

// Collection 1, section 10, subsections 11 and 12 under it; two price rows of 11, a category of
// 12 and a parameter kind.
void seed(const QString& path) {
    // Seeded directly and committed at the end, so the child's module finds the rows when it
    // starts.
    data::Database db(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    db.run(R"(Insert Into "Service" ("ID_Service", "Name", "Date") Values (1, 'Збірник', '2020-01-01'))", {});
    db.run(R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "Number", "Name") )"
           R"(Values (10, 1, 1, 'Розділ'))",
           {});
    // The :id marker supplies both the key and the Number, so subsection 11 has Number 11.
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
    db.run(R"(Insert Into "TypeParameter" ("ID_TypeParameter", "Name") Values (1001, 'Площа'))", {});
    db.run(R"(Insert Into "ServiceCat" ("ID_ServiceCat", "ID_ServiceList", "Number", "Name") )"
           R"(Values (1, 12, 1, 'Категорія 1'))",
           {});
    db.commit();
}

// The child: one command on subsection 11, then death without any clean-up.
TEST(CatalogueKillChild, RunsOneCommandAndDies) {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by CatalogueKill";
    // The note key is cleared so notes are written as plain text, which is what the note checks
    // compare with.
    data::noteKey().clear();
    data::TDM4::Options o;
    o.workingFolder = folder;
    data::TDM4 dm(o);
    ASSERT_TRUE(dm.start());
    OpenChildren(dm, 10, 11);
    const QString step = qEnvironmentVariable(kStepVariable);
    if (step == "paste") {
        // Two tab-separated lines become two more rows of subsection 11, making 4 with the seeded
        // ones; the parent then looks for B = 10 where A = 9.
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
        // If an assertion here fails, the test function returns before the kill. The child then
        // exits normally, and the parent's CrashExit check fails.
        ASSERT_FALSE(SaveSubsection(dm, in));
    } else if (step == "delete") {
        DeleteCurrentRow(dm, dm.TbServiceLnk());
    } else if (step == "collection") {
        dm.TbService().append();
        ASSERT_FALSE(SaveCollection(dm, {QDate(2024, 2, 3), "Новий збірник"}));
    } else if (step == "section") {
        // Collection 1 must be current before the new section is appended.
        ASSERT_TRUE(dm.TbService().locate("ID_Service", 1));
        dm.TbServiceLst().append();
        ASSERT_FALSE(SaveSection(dm, {"5", "Новий розділ", "5а", "Коментар розділу"}));
    } else if (step == "subsection") {
        dm.TbServiceLnk().append();
        SubsectionInput in;
        in.number = "3";
        in.name = "Новий підрозділ";
        in.table = "Табл. 3";
        in.idService = "1";
        // The key is read back from the row that was just appended and is passed as the
        // subsection's own key.
        in.idServiceList = dm.TbServiceLnk().value("ID_ServiceList").toString();
        in.idServiceLnk = "10";
        ASSERT_FALSE(SaveSubsection(dm, in));
    } else if (step == "price") {
        // Moving to the last row before appending gives the new price row Number 3, the one after
        // the seeded 1 and 2.
        dm.TbSrvTable().last();
        dm.TbSrvTable().append();
        dm.TbSrvTable().setValue("Parameter1", 5.0);
        dm.TbSrvTable().setValue("A", 300.0);
        PostPriceRow(dm);
    } else if (step == "note") {
        dm.TbSrvNote().append();
        NoteInput in;
        in.number = "4";
        in.count = 1;
        in.conditions[0] = {1001, 8, "2", "", "", 10};
        in.conditions[1] = {1001, 4, "1", "3", "", 1};
        in.orJoins = {true, false, false};
        // The parent expects Kof 1.2 and the comment stored with "\r\n" line ends plus a trailing
        // "\r\n".
        in.kof = "1,2";
        in.comment = "Перший рядок\nДругий рядок";
        ASSERT_FALSE(SaveNote(dm, in));
    } else if (step == "duplicate-note") {
        dm.TbSrvNote().append();
        NoteInput in;
        in.number = "6";
        in.conditions[0] = {1001, 0, "1", "", "", 1};
        in.comment = "Примітка";
        ASSERT_FALSE(SaveNote(dm, in));
        // The copy keeps Number 6 under a new key, so two notes numbered 6 are expected.
        ASSERT_TRUE(DuplicateNote(dm));
    } else if (step == "category") {
        // Subsection 12 must be current, because seeded category 1 belongs to it.
        ASSERT_TRUE(dm.TbServiceLnk().locate("ID_ServiceList", 12));
        ASSERT_TRUE(dm.TbSrvCat().locate("ID_ServiceCat", 1));
        dm.TbSrvCat().edit();
        ASSERT_FALSE(SaveCategory(dm, {"1", "Ґрунти II групи"}));
    } else if (step == "details") {
        EXPECT_EQ(PasteCategories(dm, "1\tПерша\t\r\n2\tДруга&&частина\t"), "");
        dm.TbSrvParam().append();
        ASSERT_FALSE(SaveParameter(dm, {.number = "1", .kind = 5, .kindName = "Площа", .role = 9}));
        // The coefficient goes to the first collection, which in the seeded data is collection 1,
        // the one the parent queries.
        dm.TbService().first();
        dm.TbSrvKof().append();
        ASSERT_FALSE(SaveCoefficient(dm, {.date = QDate(2024, 1, 1), .name = "Індекс", .passive = true}));
    } else if (step == "template") {
        dm.TbListService().append();
        ASSERT_FALSE(SaveTemplate(dm, {"Шаблон", {}}));
        // Sections are appended for 12 and then 11; the parent expects them numbered in that
        // order, giving "12:1,11:2".
        for (int row : {12, 11}) {
            dm.TbListServiceLnk().append();
            ASSERT_FALSE(SaveTemplateSection(dm, {{}, {}, {}, 1, row}));
        }
    } else if (step == "kind") {
        dm.TbTypeParameter().append();
        ASSERT_FALSE(SaveKind(dm, {"Новий вид", 9, {}}));
    }
    // SIGKILL runs no destructors and no teardown, so only what the commands have already put on
    // disk is left for the parent to read.
    std::raise(SIGKILL);
}

class CatalogueKill : public ::testing::Test {
protected:
    // Runs the child for `step` on a fresh folder and hands back the catalogue it left.
    std::unique_ptr<data::Database> runChild(const QString& step) {
        seed(m_folder.cataloguePath());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The environment gets its own lock folder from useOwnLockFolder before it is passed to
        // the child.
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
        // Gives the first column of the first row, or a null QVariant when there are no rows.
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

// Each edit of the catalogue found whole by the next run: its row with every field written, and no
// other row added.
struct Survivor {
    const char* step;
    // Run with the values as UTF-8 text, so Cyrillic literals in the queries stay intact.
    const char* count; // the rows there must be afterwards
    int rows;
    const char* check; // a query giving one row of values
    QVariantList values;
};

void PrintTo(const Survivor& s, std::ostream* os) {
    *os << s.step;
}

class CatalogueKillEdit : public CatalogueKill, public ::testing::WithParamInterface<Survivor> {};

TEST_P(CatalogueKillEdit, TheEditIsThereWhole) {
    const Survivor& s = GetParam();
    auto db = runChild(QString::fromLatin1(s.step));
    EXPECT_EQ(value(*db, QString::fromUtf8(s.count)).toInt(), s.rows);
    const data::QueryResult r = db->run(QString::fromUtf8(s.check), {});
    ASSERT_EQ(r.rows.size(), 1u);
    ASSERT_EQ(r.rows[0].size(), s.values.size());
    // Each column is compared as a QVariant; on a mismatch, the column name and both values are
    // printed.
    for (int i = 0; i < s.values.size(); ++i)
        EXPECT_TRUE(r.rows[0][i] == s.values[i])
            << r.columns[size_t(i)].name.toStdString() << ": " << r.rows[0][i].toString().toStdString()
            << " instead of " << s.values[i].toString().toStdString();
}

// Test names come from step with '-' replaced by '_', so "duplicate-note" becomes duplicate_note,
// since gtest parameter names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryCatalogueEdit, CatalogueKillEdit,
    ::testing::Values(
        Survivor{"collection",
                 R"(Select Count(*) From "Service")",
                 2,
                 R"(Select "Date", "Name", "Created" Is Not Null From "Service" Where "ID_Service" <> 1)",
                 {QDate(2024, 2, 3), "Новий збірник", true}},
        Survivor{"section",
                 R"(Select Count(*) From "ServiceList")",
                 4,
                 R"(Select "ID_Service", "Number", "Small", "Note", "ID_ServiceLnk" From "ServiceList" )"
                 R"(Where "Name" = 'Новий розділ')",
                 {1, 5, "5а", "Коментар розділу\r\n", QVariant()}},
        Survivor{"subsection",
                 R"(Select Count(*) From "ServiceList" Where "ID_ServiceLnk" = 10)",
                 3,
                 R"(Select "ID_Service", "Number", "Table", "ID_ServiceType" From "ServiceList" )"
                 R"(Where "Name" = 'Новий підрозділ')",
                 {1, 3, "Табл. 3", 0}},
        Survivor{"price",
                 R"(Select Count(*) From "ServiceTbl" Where "ID_ServiceList" = 11)",
                 3,
                 R"(Select "Number", "Parameter1", "A" From "ServiceTbl" Where "ID_ServiceTbl" > 2)",
                 {3, 5.0, 300.0}},
        Survivor{"note",
                 R"(Select Count(*) From "ServiceNote")",
                 1,
                 R"(Select "ID_ServiceList", "Number", "CountParameters", "ID_TypeValue", "ValueFrom", )"
                 R"("Divisor", "ID_TypeValue2", "ValueTo2", "Operator2", "Kof", "NameParameter", "Name" )"
                 R"(From "ServiceNote")",
                 {11, 4, 1, 8, 2.0, 10, 4, 3.0, 1, 1.2, "Площа", "Перший рядок\r\nДругий рядок\r\n"}},
        Survivor{"duplicate-note",
                 R"(Select Count(*) From "ServiceNote" Where "Number" = 6)",
                 2,
                 R"(Select Count(Distinct "ID_ServiceNote"), Max("ID_ServiceList"), Min("Name") )"
                 R"(From "ServiceNote")",
                 {2, 11, "Примітка\r\n"}},
        Survivor{"category",
                 R"(Select Count(*) From "ServiceCat")",
                 1,
                 R"(Select "ID_ServiceList", "Number", "Name" From "ServiceCat" Where "ID_ServiceCat" = 1)",
                 {12, 1, "Ґрунти II групи"}}),
    [](const ::testing::TestParamInfo<Survivor>& info) {
        std::string name = info.param.step;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(CatalogueKill, ADeletedSubsectionStaysDeleted) {
    auto db = runChild("delete");
    EXPECT_EQ(value(*db, R"(Select Count(*) From "ServiceList" Where "ID_ServiceList" = 11)").toInt(), 0);
    // Both seeded price rows belonged to subsection 11, so no ServiceTbl rows may remain after it
    // is deleted.
    EXPECT_EQ(value(*db, R"(Select Count(*) From "ServiceTbl")").toInt(), 0);
}

TEST_F(CatalogueKill, ParametersCategoriesAndCoefficientsSurvive) {
    auto db = runChild("details");
    EXPECT_EQ(value(*db, R"(Select Count(*) From "ServiceCat" Where "ID_ServiceList" = 11)").toInt(), 2);
    EXPECT_EQ(value(*db, R"(Select "Name" From "ServiceParam" Where "ID_ServiceList" = 11)").toString(),
              "Площа");
    // The passive flag set in the child is expected to be stored as "T".
    EXPECT_EQ(value(*db, R"(Select "fPassive" From "ServiceKof" Where "ID_Service" = 1)").toString(), "T");
}

TEST_F(CatalogueKill, ASavedTemplateAndItsSectionsSurvive) {
    // Templates are checked in the estimates database, so the catalogue attachment runChild
    // returns is not used.
    runChild("template");
    data::Database velta(m_folder.estimatesPath(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    EXPECT_EQ(value(velta, R"(Select Count(*) From "ListService" Where "Name" = 'Шаблон')").toInt(), 1);
    EXPECT_EQ(value(velta, R"(Select List("ID_ServiceList" || ':' || "Number", ',') From )"
                           R"((Select * From "ListServiceLnk" Order By "Number"))")
                  .toString(),
              "12:1,11:2");
}

TEST_F(CatalogueKill, ASavedParameterKindSurvives) {
    auto db = runChild("kind");
    // The role given in the child, 9, must be stored as the kind's ID_TypeValue.
    EXPECT_EQ(value(*db, R"(Select "ID_TypeValue" From "TypeParameter" Where "Name" = 'Новий вид')").toInt(),
              9);
}

} // namespace
