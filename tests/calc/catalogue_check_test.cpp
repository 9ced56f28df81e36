// The catalogue check on small hand-made catalogues: a sound one has no finding, and each kind of
// link that points nowhere is found, named with its keys, and found once.

#include "calc/catalogue_check.h"

#include "common/db_fixture.h"
#include "data/database.h"

#include <gtest/gtest.h>

namespace {

class CatalogueCheckTest : public velta::test::DbFixture {
protected:
    // Opens the database at path, runs each statement in order with no bound values, and commits
    // once at the end. An empty list still opens and commits the database.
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

// Each case starts from a fresh folder and expects exactly the listed findings, in that order. A
// finding reported twice, or in a different order, fails the QStringList comparison.
TEST_F(CatalogueCheckTest, EachKindOfDanglingLinkIsFoundOnce) {
    struct Case {
        const char* what;
        // These statements run after kSound. An Update with no Where, as in the "unit" case,
        // therefore changes the single matching row that kSound inserted.
        QStringList catalogue; // added to the sound catalogue
        // Statements for the estimates database. Only the "template" case fills it; the other
        // cases run an empty list there.
        QStringList estimates;
        QStringList problems;
    };
    // Each case checks one kind of dangling link. The "category" case, for example, sets the only
    // price row's category to 4. That gives two findings: the row names a category that section
    // 101 lacks, and category 1 is left with no price row.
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
        // A new folder per case keeps one case's rows out of the next case.
        velta::test::DbFolder folder;
        ASSERT_TRUE(folder.isValid());
        // The sound statements come first, so the case's updates apply to rows that already exist.
        run(folder.cataloguePath(), kSound + c.catalogue);
        run(folder.estimatesPath(), c.estimates);
        const velta::calc::CatalogueFindings f =
            velta::calc::CheckCatalogue(folder.cataloguePath(), folder.estimatesPath());
        EXPECT_EQ(f.problems, c.problems);
        // No case inserts a "Service" row, so the collection count in the report stays at one.
        // This holds even in the "collection" case, which points a section at collection 6.
        EXPECT_TRUE(f.report.contains(QStringLiteral("Збірників: 1\n"))) << f.report.toStdString();
    }
    // Without the estimates database the templates are not looked at.
    velta::test::DbFolder folder;
    // Only the catalogue is filled here. The estimates path passed to CheckCatalogue below is a
    // default-constructed QString.
    run(folder.cataloguePath(), kSound);
    const velta::calc::CatalogueFindings f = velta::calc::CheckCatalogue(folder.cataloguePath(), {});
    EXPECT_TRUE(f.problems.isEmpty());
    EXPECT_TRUE(f.report.contains(QStringLiteral("Рядків цін: 1\n"))) << f.report.toStdString();
    // With no estimates path, the report must not contain the templates line.
    EXPECT_FALSE(f.report.contains(QStringLiteral("Шаблонів:")));
}

// What the catalogue windows let a person break without leaving a dangling link: a subsection
// moved under its own child, a price row that an earlier one of its category shadows, a note
// formula that does not compile, a parameter bound to a column no price row fills. Each expected
// finding is the start of the text found (a formula's finding ends with the compiler's words).
TEST_F(CatalogueCheckTest, WhatTheWindowsLetAPersonBreakIsFound) {
    // The %1 is filled with a comma-separated value list for these eight columns. For example, "2,
    // 101, 1, 2, 0, 1, null, null" is row 2 of section 101, category 1, number 2, with Parameter1
    // to Parameter2 being 0 to 1.
    const QString tbl =
        R"(Insert Into "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "ID_Category", "Number", "Parameter1", "Parameter2", "Parameter3", "Parameter4") Values (%1))";
    struct Case {
        const char* what;
        // Statements added after kSound. This test never fills the estimates database.
        QStringList catalogue;
        // Expected starts of the findings, in the order CheckCatalogue reports them.
        QStringList problems;
    };
    // The expected findings in the ranges case follow from the rows. Row 3 (1–3) only touches row
    // 2 (0–1), so there is no finding; row 4 (2–5) overlaps row 3. Row 5 repeats row 2's first
    // pair but adds 10–20, so there is no finding; row 10 repeats row 5 and is reported. Row 6 is
    // in category 0, and row 9 bounds only the second column, so neither is reported. In the
    // formulas case, 'n*m' is expected to fail on note 3 but not on note 4, which also names a
    // second parameter and CountParameters 1. In the last case, kSound's row 1 has no Number and
    // is named № 0.
    const Case cases[] = {
        {"a subsection under its own child",
         {R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceLnk", "ID_ServiceType") Values (102, 5, 101, 0))",
          R"(Update "ServiceList" Set "ID_ServiceLnk" = 102 Where "ID_ServiceList" = 101)"},
         {"розділ 101 перенесено під його власний підрозділ: коло батьківських розділів 101 → 102 → 101"}},
        {"a subsection under itself",
         {R"(Update "ServiceList" Set "ID_ServiceLnk" = 101 Where "ID_ServiceList" = 101)"},
         {"розділ 101 перенесено під його власний підрозділ: коло батьківських розділів 101 → 101"}},
        {"ranges that touch, overlap, repeat or differ in another pair",
         {tbl.arg("2, 101, 1, 2, 0, 1, null, null"), tbl.arg("3, 101, 1, 3, 1, 3, null, null"),
          tbl.arg("4, 101, 1, 4, 2, 5, null, null"), tbl.arg("5, 101, 1, 5, 0, 1, 10, 20"),
          tbl.arg("6, 101, 0, 6, 2, 5, null, null"), tbl.arg("7, 101, 1, 7, 5, null, null, null"),
          tbl.arg("8, 101, 1, 8, 5, null, null, null"), tbl.arg("9, 101, 1, 9, null, 5, null, null"),
          tbl.arg("10, 101, 1, 10, 0, 1, 10, 20")},
         {"рядок цін № 4 розділу 101 перекриває діапазон рядка № 3 тієї ж категорії 1",
          "рядок цін № 8 розділу 101 перекриває діапазон рядка № 7 тієї ж категорії 1",
          "рядок цін № 10 розділу 101 перекриває діапазон рядка № 5 тієї ж категорії 1"}},
        {"a row without bounds after another of its category",
         {tbl.arg("2, 101, 1, 2, null, null, null, null")},
         {"рядок цін № 2 розділу 101 перекриває діапазон рядка № 0 тієї ж категорії 1"}},
        {"formulas",
         {R"(Update "ServiceNote" Set "Formula" = 'n/(100')",
          R"(Insert Into "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "Number", "ID_TypeCalc", "ID_TypeParameter", "Formula") Values (2, 101, 2, 1, 10, '1,5*n+Min(n, 2)'))",
          R"(Insert Into "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "Number", "ID_TypeCalc", "ID_TypeParameter", "Formula") Values (3, 101, 3, 1, 10, 'n*m'))",
          R"(Insert Into "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "Number", "ID_TypeCalc", "ID_TypeParameter", "ID_TypeParameter2", "CountParameters", "Formula") Values (4, 101, 4, 1, 10, 10, 1, 'n*m'))"},
         {"формула примітки № 1 розділу 101 не компілюється: ",
          "формула примітки № 3 розділу 101 не компілюється: "}},
        {"roles",
         {R"(Update "ServiceParam" Set "Number" = 1, "ID_TypeValue" = 2)",
          R"(Insert Into "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter", "Number", "ID_TypeValue") Values (2, 101, 10, 2, 6))",
          R"(Insert Into "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter", "Number", "ID_TypeValue") Values (3, 101, 10, 3, 9))",
          R"(Insert Into "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter", "Number", "ID_TypeValue") Values (4, 100, 10, 1, 1))",
          R"(Update "ServiceTbl" Set "Parameter1" = 0)"},
         {"параметр № 1 розділу 101 має роль «параметр 2 (від)», але жоден рядок цін розділу не заповнює її "
          "стовпець"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        velta::test::DbFolder folder;
        ASSERT_TRUE(folder.isValid());
        run(folder.cataloguePath(), kSound + c.catalogue);
        const velta::calc::CatalogueFindings f = velta::calc::CheckCatalogue(folder.cataloguePath(), {});
        // The counts are checked first, so the loop below never indexes past c.problems.
        ASSERT_EQ(f.problems.size(), c.problems.size()) << f.problems.join('\n').toStdString();
        for (int i = 0; i < f.problems.size(); ++i)
            EXPECT_TRUE(f.problems[i].startsWith(c.problems[i])) << f.problems[i].toStdString();
    }
}

} // namespace
