// velta2-cli check-catalogue run as a user runs it, on a working folder with
// the shipped databases: clean as shipped, and every kind of dangling link it
// promises to find reported once the rows are broken by hand.

#include "common/db_fixture.h"
#include "data/database.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Runs the command-line checker on a working folder holding the shipped catalogue rather than a
// test one.
class CheckCatalogue : public velta::test::DbFixture {
protected:
    velta::test::Catalogue catalogue() const override { return velta::test::Catalogue::Shipped; }

    struct Result {
        int exitCode = -1;
        QString out;
    };
    // A crash or a timeout reports exit code -1, so it can never pass for 0 (clean) or 1 (faults
    // found).
    Result check() {
        QProcess p;
        p.start(QStringLiteral(VELTA_CLI),
                {QStringLiteral("check-catalogue"), QStringLiteral("--workdir"), folder().path()});
        EXPECT_TRUE(p.waitForFinished(120000)) << "check-catalogue did not finish";
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput())};
    }
    // Each change is committed through its own attachment, so the separate checker process sees
    // it.
    void execute(const QString& path, const QString& sql) {
        velta::data::Database db(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        db.run(sql, {});
        db.commit();
    }
};

TEST_F(CheckCatalogue, ShippedDataHasNoDanglingLink) {
    const Result r = check();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    // The clean report ends with its closing line, and exit code 0 must go with it.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Вад каталогу немає.\n"))) << r.out.toStdString();
    const QRegularExpressionMatch priced =
        QRegularExpression(QStringLiteral(R"(Розділів з цінами \(тип 0 з рядками цін\): (\d+))"))
            .match(r.out);
    ASSERT_TRUE(priced.hasMatch()) << r.out.toStdString();
    // At least 40 priced sections must be counted, so a checker that read no prices would fail
    // here.
    EXPECT_GE(priced.captured(1).toInt(), 40);
    for (const char* line :
         {"Збірників: ", "Приміток: ", "Видів параметрів: ", "Коефіцієнтів індексації: ", "Шаблонів: "})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(line))) << line;
}

TEST_F(CheckCatalogue, EveryKindOfDanglingLinkIsReported) {
    const QString service = folder().cataloguePath();
    // A priced subsection that a template uses, deleted without its rows.
    execute(service, QStringLiteral(R"(DELETE FROM "ServiceList" WHERE "ID_ServiceList" = 312)"));
    execute(service, QStringLiteral(R"(INSERT INTO "ServiceParam" ("ID_ServiceParam", "ID_ServiceList",
        "ID_TypeParameter", "ID_TypeValue", "Number") VALUES (9001, 313, 9999, 4, 9))"));
    execute(service, QStringLiteral(R"(UPDATE "ServiceTbl" SET "ID_Category" = 77 WHERE "ID_ServiceTbl" =
        (SELECT MIN("ID_ServiceTbl") FROM "ServiceTbl" WHERE "ID_ServiceList" = 313))"));
    execute(service,
            QStringLiteral(R"(INSERT INTO "ServiceCat" ("ID_ServiceCat", "ID_ServiceList", "Number", "Name")
        VALUES (9001, 313, 9, 'IX'))"));
    execute(service, QStringLiteral(
                         R"(UPDATE "ServiceNote" SET "ID_TypeParameter" = 9998 WHERE "ID_ServiceNote" = 1)"));
    execute(service,
            QStringLiteral(R"(UPDATE "ServiceNote" SET "ID_Number" = 77 WHERE "ID_ServiceNote" = 48)"));
    // A section moved under its own subsection, and a formula cut short.
    execute(service,
            QStringLiteral(R"(UPDATE "ServiceList" SET "ID_ServiceLnk" = 313 WHERE "ID_ServiceList" = 311)"));
    execute(service,
            QStringLiteral(R"(UPDATE "ServiceNote" SET "Formula" = 'n/(100' WHERE "ID_ServiceNote" = 1)"));

    // Any fault found must make the checker exit with 1.
    const Result r = check();
    EXPECT_EQ(r.exitCode, 1);
    const char* expected[] = {
        R"(рядок цін \d+ відсутнього розділу 312)",
        R"(параметр \d+ відсутнього розділу 312)",
        R"(параметр 9001 має відсутній вид 9999)",
        R"(рядок цін \d+ називає категорію 77, якої немає в розділі 313)",
        R"(категорію 9 розділу 313 не використовує жоден рядок цін)",
        R"(примітка 1 перевіряє параметр 1 відсутнього виду 9998)",
        R"(примітка до примітки 48 змінює примітку номер 77, якої немає в розділі 300)",
        R"(розділ шаблону \d+ посилається на відсутній розділ збірника 312)",
        R"(розділ 311 перенесено під його власний підрозділ: коло батьківських розділів 311 → 313 → 311)",
        R"(формула примітки № 1 розділу 101 не компілюється: .+)",
        R"(Вад каталогу: \d+\.)",
    };
    // Each pattern is matched on its own, so the order of the report lines does not matter. The
    // full output is printed on a failure.
    for (const char* pattern : expected)
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(pattern)).match(r.out).hasMatch())
            << pattern << "\n"
            << r.out.toStdString();
}

} // namespace
