// The catalogue check on small hand-made catalogues: a sound one has no finding, and each kind of
// link that points nowhere is found, named with its keys, and found once.

#include "calc/catalogue_check.h"

#include "common/db_fixture.h"
#include "data/database.h"

#include <gtest/gtest.h>

namespace {

class CatalogueCheckTest : public velta::test::DbFixture {
protected:
    void run(const QString& path, const QStringList& statements) {
        velta::data::Database db(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        for (const QString& sql : statements)
            db.run(sql, {});
        db.commit();
    }
};

// A collection with a general-provisions section and one priced subsection with a category, a
// parameter of a known kind and a note on it.
const QStringList kSound = {
    R"(Insert Into "TypeUnit" ("ID_TypeUnit", "Name") Values (1, 'га'))",
    R"(Insert Into "TypeParameter" ("ID_TypeParameter", "ID_TypeValue", "ID_TypeUnit") Values (10, 9, 1))",
    R"(Insert Into "Service" ("ID_Service", "Name") Values (5, 'Збірник'))",
    R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceLnk", "ID_ServiceType") Values (100, 5, 0, 1))",
    R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceLnk", "ID_ServiceType") Values (101, 5, 100, 0))",
    R"(Insert Into "ServiceCat" ("ID_ServiceCat", "ID_ServiceList", "Number") Values (1, 101, 1))",
    R"(Insert Into "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter") Values (1, 101, 10))",
    R"(Insert Into "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "ID_Category") Values (1, 101, 1))",
    R"(Insert Into "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "Number", "ID_TypeCalc", "ID_TypeParameter") Values (1, 101, 1, 1, 10))",
    R"(Insert Into "ServiceKof" ("ID_ServiceKof", "ID_Service") Values (1, 5))",
};

TEST_F(CatalogueCheckTest, EachKindOfDanglingLinkIsFoundOnce) {
    struct Case {
        const char* what;
        QStringList catalogue; // added to the sound catalogue
        QStringList estimates;
        QStringList problems;
    };
    const Case cases[] = {
        {"sound", {}, {}, {}},
        {"unit",
         {R"(Update "TypeParameter" Set "ID_TypeUnit" = 7)"},
         {},
         {"вид параметру 10 посилається на відсутню одиницю виміру 7"}},
        {"collection",
         {R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceLnk", "ID_ServiceType") Values (200, 6, 0, 1))"},
         {},
         {"розділ 200 належить відсутньому збірнику 6"}},
        {"parent",
         {R"(Update "ServiceList" Set "ID_ServiceLnk" = 99 Where "ID_ServiceList" = 101)"},
         {},
         {"підрозділ 101 має відсутній батьківський розділ 99"}},
        {"price row",
         {R"(Insert Into "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "ID_Category") Values (2, 300, 0))"},
         {},
         {"рядок цін 2 відсутнього розділу 300"}},
        {"category",
         {R"(Update "ServiceTbl" Set "ID_Category" = 4)"},
         {},
         {"рядок цін 1 називає категорію 4, якої немає в розділі 101",
          "категорію 1 розділу 101 не використовує жоден рядок цін"}},
        {"parameter kind",
         {R"(Update "ServiceParam" Set "ID_TypeParameter" = 11)"},
         {},
         {"параметр 1 має відсутній вид 11"}},
        {"note",
         {R"(Update "ServiceNote" Set "ID_TypeParameter" = 12)"},
         {},
         {"примітка 1 перевіряє параметр 1 відсутнього виду 12"}},
        {"remark",
         {R"(Insert Into "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "Number", "ID_TypeCalc", "ID_TypeParameter", "ID_Number") Values (2, 101, 2, 4, 10, 9))"},
         {},
         {"примітка до примітки 2 змінює примітку номер 9, якої немає в розділі 101"}},
        {"index coefficient",
         {R"(Insert Into "ServiceKof" ("ID_ServiceKof", "ID_Service") Values (2, 8))"},
         {},
         {"коефіцієнт індексації 2 відсутнього збірника 8"}},
        {"template",
         {},
         {R"(Insert Into "ListService" ("ID_ListService") Values (1))",
          R"(Insert Into "ListServiceLnk" ("ID_ListServiceLnk", "ID_ListService", "ID_Service", "ID_ServiceList") Values (1, 1, 5, 101))",
          R"(Insert Into "ListServiceLnk" ("ID_ListServiceLnk", "ID_ListService", "ID_Service", "ID_ServiceList") Values (2, 3, 5, 101))",
          R"(Insert Into "ListServiceLnk" ("ID_ListServiceLnk", "ID_ListService", "ID_Service", "ID_ServiceList") Values (3, 1, 5, 400))",
          R"(Insert Into "ListServiceLnk" ("ID_ListServiceLnk", "ID_ListService", "ID_Service", "ID_ServiceList") Values (4, 1, 6, 101))"},
         {"розділ шаблону 2 відсутнього шаблону 3",
          "розділ шаблону 3 посилається на відсутній розділ збірника 400",
          "розділ шаблону 4 називає збірник 6, а його розділ 101 належить збірнику 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        velta::test::DbFolder folder;
        ASSERT_TRUE(folder.isValid());
        run(folder.cataloguePath(), kSound + c.catalogue);
        run(folder.estimatesPath(), c.estimates);
        const velta::calc::CatalogueFindings f =
            velta::calc::CheckCatalogue(folder.cataloguePath(), folder.estimatesPath());
        EXPECT_EQ(f.problems, c.problems);
        EXPECT_TRUE(f.report.contains(QStringLiteral("Збірників: 1\n"))) << f.report.toStdString();
    }
    // Without the estimates database the templates are not looked at.
    velta::test::DbFolder folder;
    run(folder.cataloguePath(), kSound);
    const velta::calc::CatalogueFindings f = velta::calc::CheckCatalogue(folder.cataloguePath(), {});
    EXPECT_TRUE(f.problems.isEmpty());
    EXPECT_TRUE(f.report.contains(QStringLiteral("Рядків цін: 1\n"))) << f.report.toStdString();
    EXPECT_FALSE(f.report.contains(QStringLiteral("Шаблонів:")));
}

} // namespace
