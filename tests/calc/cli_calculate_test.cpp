// velta2-cli calculate run as a child process on a working folder: the lines
// it prints, the rows it stores, and a formula error that leaves the
// estimate as it was and ends with a non-zero exit code.

#include "core/ini_file.h"
#include "core/settings.h"
#include "store_fixture.h"

#include <QFile>
#include <QProcess>

using namespace velta::calc::test;

namespace {

struct CliRun {
    int exitCode = -1;
    QString out, err;
};

class CliCalculate : public StoreFixture {
protected:
    // The engine lets one process open a database file: the companion runs
    // while this process holds no attachment.
    CliRun cli(QStringList args) {
        QProcess p;
        p.start(QStringLiteral(VELTA_CLI), QStringList{QStringLiteral("calculate")} + args);
        EXPECT_TRUE(p.waitForFinished(60000)) << "velta2-cli did not finish";
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    QStringList workdir() { return {QStringLiteral("--workdir"), folder().path()}; }
};

TEST_F(CliCalculate, OneEstimateIsCalculatedAndStoredRowByRow) {
    const CliRun r = cli(workdir() + QStringList{QStringLiteral("--estimate"), QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1\t7/2024\t4119.59\n"));
    auto db = openDatabase(folder().estimatesPath());
    EXPECT_EQ(estimateRows(*db), calculatedEstimateOne());
    // Estimate 2 was not asked for.
    EXPECT_EQ(dumpRows(*db, QStringLiteral(R"(SELECT COUNT(*) FROM "CostValue" v JOIN "CostLnk" l
                  ON l."ID_CostLnk" = v."ID_CostLnk" WHERE l."ID_Cost" = 2)")),
              QStringList{QStringLiteral("0")});
}

TEST_F(CliCalculate, AllEstimatesOneLineEach) {
    const CliRun r = cli(workdir() + QStringList{QStringLiteral("--all")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Estimate 2: 200*5*1.25 = 1250, 1 % = 12.5, index 126.25, so 1388.75;
    // expertise 41.66, VAT 286.08.
    EXPECT_EQ(r.out, QStringLiteral("1\t7/2024\t4119.59\n2\t8/2024\t1716.49\n"));
    auto db = openDatabase(folder().estimatesPath());
    EXPECT_EQ(estimateRows(*db), calculatedEstimateOne());
    EXPECT_EQ(estimateRows(*db, 2).first(), QStringLiteral("8/2024 | T | 286.08 | 1716.49 | 1000"));
    // Every estimate rewritten: the index statistics were computed over the lines written.
    EXPECT_EQ(
        dumpRows(*db, QStringLiteral(
                          R"(SELECT "Row_Count" FROM "IndexStatistics" WHERE "Table_Name" = 'CostValue')")),
        dumpRows(*db, QStringLiteral(R"(SELECT COUNT(*) FROM "CostValue")")));
}

TEST_F(CliCalculate, AFormulaErrorLeavesTheEstimateAsItWas) {
    QStringList before;
    {
        auto cat = openDatabase(folder().cataloguePath());
        cat->run(
            QStringLiteral(R"(UPDATE "ServiceNote" SET "Formula" = 'n*(' WHERE "ID_ServiceNote" = 99002)"),
            {});
        cat->commit();
        auto db = openDatabase(folder().estimatesPath());
        before = everyEstimateRow(*db);
    }
    const CliRun r = cli(workdir() + QStringList{QStringLiteral("--estimate"), QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_TRUE(r.err.contains(QStringLiteral("0*(")) && r.err.contains(QStringLiteral("Загальні положення")))
        << r.err.toStdString();
    auto db = openDatabase(folder().estimatesPath());
    EXPECT_EQ(everyEstimateRow(*db), before);
}

TEST_F(CliCalculate, ASumThatIsNoNumberFailsAndStoresNothing) {
    const struct {
        const char* update;
        const char* restore;
        const char* value;
    } cases[] = {
        // A coefficient of 1e300 takes the sum past what the column holds, a
        // price of 1e308 past what a double holds at all.
        {R"(UPDATE "ServiceNote" SET "Kof" = 1e300 WHERE "ID_ServiceNote" = 99001)",
         R"(UPDATE "ServiceNote" SET "Kof" = 1.25 WHERE "ID_ServiceNote" = 99001)", "Sum_Field = 1e+303"},
        {R"(UPDATE "ServiceTbl" SET "A" = 1e308 WHERE "ID_ServiceTbl" = 99001)",
         R"(UPDATE "ServiceTbl" SET "A" = 200 WHERE "ID_ServiceTbl" = 99001)", "Sum_Field = inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.update);
        QStringList before;
        {
            auto cat = openDatabase(folder().cataloguePath());
            cat->run(QString::fromUtf8(c.update), {});
            cat->commit();
            auto db = openDatabase(folder().estimatesPath());
            before = everyEstimateRow(*db);
        }
        const CliRun r = cli(workdir() + QStringList{QStringLiteral("--estimate"), QStringLiteral("2")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QString());
        EXPECT_TRUE(r.err.contains(QStringLiteral("Кошторис 2: Розділ «Топографічне знімання»: ") +
                                   QString::fromUtf8(c.value)))
            << r.err.toStdString();
        {
            auto db = openDatabase(folder().estimatesPath());
            EXPECT_EQ(everyEstimateRow(*db), before);
        }
        auto cat = openDatabase(folder().cataloguePath());
        cat->run(QString::fromUtf8(c.restore), {});
        cat->commit();
    }
}

TEST_F(CliCalculate, WrongArgumentsAndMissingEstimates) {
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{}, 2},
        {{QStringLiteral("--all"), QStringLiteral("--estimate"), QStringLiteral("1")}, 2},
        {{QStringLiteral("--estimate"), QStringLiteral("x")}, 2},
        {{QStringLiteral("--estimate"), QStringLiteral("1"), QStringLiteral("extra")}, 2},
        {{QStringLiteral("--estimate"), QStringLiteral("42")}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = cli(workdir() + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    const CliRun r = cli(
        {QStringLiteral("--workdir"), folder().filePath(QStringLiteral("nowhere")), QStringLiteral("--all")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("calculate: теки «"))) << r.err.toStdString();
}

// The databases are opened where velta.ini of the working folder places
// them, as the program opens them: here on a server that does not answer,
// so nothing is calculated and the files in the folder stay as they were.
TEST_F(CliCalculate, TheDatabasesAreOpenedWithTheSettingsOfVeltaIni) {
    QStringList before;
    {
        auto db = openDatabase(folder().estimatesPath());
        before = everyEstimateRow(*db);
    }
    {
        velta::core::IniFile ini(velta::core::iniPath(folder().path()));
        ASSERT_TRUE(ini.writeString(velta::core::ini_keys::kSetup, QStringLiteral("Сервер базы данных"),
                                    QStringLiteral("127.0.0.1/1")));
    }
    CliRun r = cli(workdir() + QStringList{QStringLiteral("--all")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_FALSE(r.err.isEmpty());
    {
        auto db = openDatabase(folder().estimatesPath());
        EXPECT_EQ(everyEstimateRow(*db), before);
    }

    // Without a server the files of the folder open again; a file missing
    // from it is named.
    {
        velta::core::IniFile ini(velta::core::iniPath(folder().path()));
        ASSERT_TRUE(
            ini.writeString(velta::core::ini_keys::kSetup, QStringLiteral("Сервер базы данных"), QString()));
    }
    r = cli(workdir() + QStringList{QStringLiteral("--estimate"), QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1\t7/2024\t4119.59\n"));
    ASSERT_TRUE(QFile::remove(folder().cataloguePath()));
    r = cli(workdir() + QStringList{QStringLiteral("--all")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("немає файлу service.fdb"))) << r.err.toStdString();
}

} // namespace
