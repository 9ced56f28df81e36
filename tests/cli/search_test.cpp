// velta2-cli search run as a user runs it: the estimates a set of options finds with the totals
// line of the search window, the ends of a range as options of their own, and values that cannot
// be read refused with the row's name before the databases are touched.

#include "common/db_fixture.h"
#include "data/database.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An exit code of -1 marks a process that did not exit normally.
struct CliRun {
    int exitCode = -1;
    QString out, err;
};

class CliSearch : public velta::test::DbFixture {
protected:
    // The base SetUp runs first so that the folder and its databases exist. Two customers share a
    // surname prefix, and the second has a tab inside its name. The dates fall on 1, 20 and 31
    // March and 1 April to test the ends of ranges, and only the second row has a nonzero
    // Sum_Real.
    void SetUp() override {
        DbFixture::SetUp();
        velta::data::Database db(folder().estimatesPath(), QStringLiteral("SYSDBA"),
                                 QStringLiteral("masterkey"));
        const struct {
            int id;
            const char* number;
            const char* customer;
            QDate date;
            double area;
            double full, real;
        } rows[] = {
            {1, "1/26", "Мар'яненко О.", {2026, 3, 1}, 2500, 100, 0},
            {2, "2/26", "Мар'янчук\tП.", {2026, 3, 20}, 2500, 200, 150.5},
            {3, "3/26", "Коваль", {2026, 3, 31}, 5000, 300, 0},
            {4, "4/26", "Мар'яненко О.", {2026, 4, 1}, 5000, 400, 0},
        };
        // Values are bound as named parameters, so the apostrophes in the names go in as typed.
        for (const auto& r : rows)
            db.run(QStringLiteral(R"(Insert Into "Cost" ("ID_Cost", "Cost_Number", "Cust_Name", "Cost_Date",
                     "Area", "Sum_Full", "Sum_Real") Values (:id, :n, :c, :d, :a, :f, :r))"),
                   {{"id", r.id},
                    {"n", QString::fromUtf8(r.number)},
                    {"c", QString::fromUtf8(r.customer)},
                    {"d", r.date},
                    {"a", r.area},
                    {"f", r.full},
                    {"r", r.real}});
        // Committing lets the CLI process, on its own connection, see the four rows.
        db.commit();
    }

    // Builds "search --workdir FOLDER ..." by prepending in reverse order.
    CliRun search(QStringList args) {
        args.prepend(folder().path());
        args.prepend(QStringLiteral("--workdir"));
        args.prepend(QStringLiteral("search"));
        return cli(args);
    }

    // Static and taking whole argument lists, so the print test can run commands other than
    // search.
    static CliRun cli(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(VELTA_CLI), args);
        EXPECT_TRUE(p.waitForFinished(120000)) << "velta2-cli did not finish";
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_F(CliSearch, PrintsTheFoundEstimatesAndTheTotalsOfTheStatusBar) {
    // Part of a surname and the whole of March select rows 1 and 2. The third customer has another
    // name, and row 4 falls in April.
    const CliRun r = search({"--customer", "Мар'ян", "--date-from", "01.03.2026", "--date-to", "31.03.2026"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Each line holds key, number, date, customer, an empty column, area, full sum and real sum.
    // The tab in a name prints as a space, so the columns keep their count. The totals use a
    // decimal comma and hectares: 2500 + 2500 m² is 0,5 ha. The sum takes Sum_Real where it is
    // nonzero and Sum_Full otherwise: 100 + 150,5 = 250,5.
    EXPECT_EQ(r.out, "1\t1/26\t01.03.2026\tМар'яненко О.\t\t2500\t100\t0\n"
                     "2\t2/26\t20.03.2026\tМар'янчук П.\t\t2500\t200\t150.5\n"
                     "Кількість: 2\tПлоща, га: 0,5\tСума, грн: 250,5\n")
        << r.out.toStdString();

    // One end of a range alone; the whole criterion as the window takes it.
    const struct {
        QStringList args;
        const char* totals;
    } cases[] = {
        {{"--area-from", "5000"}, "Кількість: 2\tПлоща, га: 1\tСума, грн: 700"},
        {{"--date-to", "20.03.2026"}, "Кількість: 2\tПлоща, га: 0,5\tСума, грн: 250,5"},
        {{"--area", "2500-5000", "--number", "/26"}, "Кількість: 4\tПлоща, га: 1,5\tСума, грн: 950,5"},
        {{"--customer", "'; DELETE FROM \"Cost\"; --"}, "Кількість: 0\tПлоща, га: 0\tСума, грн: 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = search(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.endsWith(QString::fromUtf8(c.totals) + '\n')) << run.out.toStdString();
    }
    EXPECT_TRUE(search({}).out.endsWith("Кількість: 4\tПлоща, га: 1,5\tСума, грн: 950,5\n"));
}

// Each refusal exits with 2 and an exact message naming the window's row or the option, with
// nothing on stdout.
TEST_F(CliSearch, RefusesWhatItCannotReadWithAMessageAndNoOutput) {
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--area", "1) OR (1=1"}, "search: «Площа, кв.м»: \"1) OR (1=1\" не є числом\n"},
        {{"--payment-to", "30.02.2026"}, "search: «Дата сплати»: «30.02.2026» не є датою (дд.мм.рррр)\n"},
        {{"--date", "01.03.2026", "--date-to", "02.03.2026"},
         "search: --date не поєднується з --date-from і --date-to\n"},
        {{"--finish-from", "2026-03-01"}, "search: --finish-from: «2026-03-01» не є межею проміжку\n"},
        {{"--customer"}, "search: --customer: не вказано значення\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = search(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, QString::fromUtf8(c.message));
        EXPECT_EQ(r.out, QString());
    }
    // An unknown option gets the usage text rather than a message about one criterion.
    const CliRun unknown = search({"--colour", "red"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.startsWith("виклик: velta2-cli search")) << unknown.err.toStdString();
}

// The list of estimates printed over what the same criteria find: the found
// rows and their totals, nothing else; criteria that cannot be read stop the
// command before it writes anything.
TEST_F(CliSearch, PrintsTheListOfTheEstimatesFound) {
    // The temporary folder removes the written HTML and any refused PDF at the end.
    QTemporaryDir out;
    const QString list = QStringLiteral(VELTA_TEMPLATES "/Список.fr3");
    const QString html = out.filePath(QStringLiteral("list.html"));
    // The criteria select rows 1 and 2, as in the search test; --search makes print take its rows
    // from them.
    const CliRun r = cli({"print", list, "--search", "--customer", "Мар'ян", "--date-to", "31.03.2026",
                          "--workdir", folder().path(), "--html", html});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Shown are both numbers, a customer and the count line of the list.
    for (const char* shown : {"1/26", "2/26", "Мар'яненко О.", "Разом кошторисів: 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    for (const char* left : {"3/26", "4/26", "Коваль"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(left))) << left;

    const struct {
        QStringList args;
        const char* message;
    } refused[] = {
        {{"--search", "--area", "1) OR (1=1", "--workdir", folder().path()},
         "velta2-cli print: «Площа, кв.м»: \"1) OR (1=1\" не є числом\n"},
        {{"--search", "--number", "1"}, "velta2-cli print: для --search потрібна --workdir\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Every case uses one PDF path. Since no case may write it, a file left by one case would
        // also fail the cases after it.
        const QString pdf = out.filePath(QStringLiteral("refused.pdf"));
        const CliRun e = cli(QStringList{"print", list} + c.args + QStringList{"--pdf", pdf});
        EXPECT_EQ(e.exitCode, 2);
        EXPECT_TRUE(e.err.contains(QString::fromUtf8(c.message))) << e.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

} // namespace
