// What velta2-cli tells its user, run as a child process the way a user runs it: its help and its
// refusals are in Ukrainian, and a database another program holds is reported with the program's
// own message by every command that opens the working folder; an endless statement of eval ends at
// the time limit of velta.ini.

#include "common/db_fixture.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "data/database.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct CliRun {
    int exitCode = -1;
    QString out, err;
};

CliRun cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(VELTA_CLI), args);
    EXPECT_TRUE(p.waitForFinished(120000)) << "velta2-cli did not finish";
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// No Latin word outside the command names, the option names, the file names it quotes and the names
// of file formats.
QString latinWords(QString text) {
    static const QRegularExpression allowed(QStringLiteral(
        R"(velta2-cli|--[a-z-]+|[a-z]+(-[a-z]+)+|\b(calculate|eval|print|search|help|service\.fdb|velta\.fdb|PDF|PNG|HTML|XLSX|fp3)\b)"));
    text.remove(allowed);
    text.remove(QRegularExpression(QStringLiteral("«[^»]*»"))); // what the user typed, quoted back
    QStringList words;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("[A-Za-z]{2,}")).globalMatch(text))
        words << m.captured();
    return words.join(QLatin1Char(' '));
}

TEST(CliMessages, HelpAndRefusalsAreInUkrainian) {
    const CliRun help = cli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Виклик: velta2-cli КОМАНДА"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("Команди:"))) << help.out.toStdString();
    for (const char* command : {"calculate", "check-catalogue", "create-databases", "eval", "print"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(command))) << command;
    EXPECT_EQ(latinWords(help.out), QString()) << help.out.toStdString();

    const struct {
        QStringList args;
        const char* expected;
    } refusals[] = {
        {{QStringLiteral("no-such-command")}, "невідома команда «no-such-command»"},
        {{QStringLiteral("calculate")}, "виклик: velta2-cli calculate"},
        {{QStringLiteral("check-catalogue"), QStringLiteral("extra")}, "виклик: velta2-cli check-catalogue"},
        {{QStringLiteral("create-databases")}, "виклик: velta2-cli create-databases"},
        {{QStringLiteral("eval")}, "виклик: velta2-cli eval"},
        {{QStringLiteral("eval"), QStringLiteral("1"), QStringLiteral("--workdir"),
          QStringLiteral("/no/such")},
         "теки «/no/such» не існує"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = cli(r.args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(r.expected))) << run.err.toStdString();
        EXPECT_EQ(latinWords(run.err), QString()) << run.err.toStdString();
    }
}

class CliHeldDatabase : public velta::test::DbFixture {};

TEST_F(CliHeldDatabase, EveryCommandGivesTheProgramsMessage) {
    // This process holds the catalogue, as a running Velta2 on the same folder does.
    velta::data::Database held(folder().cataloguePath(), QStringLiteral("SYSDBA"),
                               QStringLiteral("masterkey"));
    const QString dir = folder().path();
    const QStringList commands[] = {
        {QStringLiteral("check-catalogue"), QStringLiteral("--workdir"), dir},
        {QStringLiteral("calculate"), QStringLiteral("--workdir"), dir, QStringLiteral("--all")},
        {QStringLiteral("eval"), QStringLiteral("RecordCount('TbCost')"), QStringLiteral("--workdir"), dir},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.first().toStdString());
        const CliRun run = cli(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.contains(QStringLiteral("База даних вже відкрита іншою копією програми")))
            << run.err.toStdString();
    }
}

class CliStatementTimeLimit : public velta::test::DbFixture {};

TEST_F(CliStatementTimeLimit, AnEndlessStatementInEvalIsCancelledAtTheLimitOfVeltaIni) {
    namespace keys = velta::core::ini_keys;
    velta::core::IniFile(velta::core::iniPath(folder().path()))
        .writeInteger(keys::kSetup, keys::kStatementTimeLimit, 1);
    QElapsedTimer clock;
    clock.start();
    const CliRun run = cli({QStringLiteral("eval"),
                            QStringLiteral("QuerySQL('execute block as begin while (1=1) do begin end end')"),
                            QStringLiteral("--workdir"), folder().path()});
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.contains(QStringLiteral("довше за 1 с")) &&
                run.err.contains(keys::kStatementTimeLimit))
        << run.err.toStdString();
}

} // namespace
