// velta2-cli new-estimate and copy-estimate run as a user runs them, on a working folder with the
// shipped catalogue and templates: the estimate made, priced and printed; every refusal leaving no
// estimate behind; the copy priced as its source.

#include "common/db_fixture.h"
#include "data/database.h"

#include <QDate>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The name of one shipped template; it goes in as --template and must come back unchanged in the
// estimate's "Agreement" column.
const QString kTemplate = QStringLiteral(
    "Технічна документація із землеустрою щодо встановлення (відновлення) меж земельної ділянки в натурі (на "
    "місцевості)");

// Each test works in the fixture's own folder, filled with the shipped catalogue, so the CLI runs
// against real templates while the estimate tables start empty.
class EstimateCommands : public velta::test::DbFixture {
protected:
    velta::test::Catalogue catalogue() const override { return velta::test::Catalogue::Shipped; }

    // An exit code of -1 marks a process that did not exit normally. fields() splits the trimmed
    // standard output on tabs, which for new-estimate and copy-estimate gives key, number and sum.
    struct Result {
        int exitCode = -1;
        QString out, err;
        QStringList fields() const { return out.trimmed().split(QLatin1Char('\t')); }
    };
    // The command comes first and --workdir with the fixture's folder comes last, so every run
    // reads and writes this test's databases. A run that takes longer than 120 s fails the test.
    Result cli(const QString& command, QStringList args) {
        args.prepend(command);
        args << QStringLiteral("--workdir") << folder().path();
        QProcess p;
        p.start(QStringLiteral(VELTA_CLI), args);
        EXPECT_TRUE(p.waitForFinished(120000)) << "velta2-cli did not finish";
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    // Opens a fresh connection on each call, so the rows read are the ones the CLI process
    // committed.
    QList<QVariantList> rows(const QString& sql) {
        velta::data::Database db(folder().estimatesPath(), QStringLiteral("SYSDBA"),
                                 QStringLiteral("masterkey"));
        QList<QVariantList> out;
        for (const auto& r : db.run(sql, {}).rows)
            out << QVariantList(r.begin(), r.end());
        return out;
    }
    // COUNT(*) without grouping yields exactly one row, so the first cell of the first row is the
    // count.
    int count(const QString& table) {
        return rows(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).at(0).at(0).toInt();
    }
};

TEST_F(EstimateCommands, ANewEstimateFromATemplateIsSavedPricedAndPrinted) {
    const Result made =
        cli(QStringLiteral("new-estimate"),
            {"--template", kTemplate, "--area", "2500", "--customer", "ТОВ «О'Браєн»", "--address",
             "с. Ясени", "--date", "03.02.2025", "--param", "1/Кількість земельних ділянок=2", "--param",
             "5.5.1.1/Роботи в зимовий період=так"});
    // Stops here on failure, so the fields below are never indexed on an empty output.
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QStringList f = made.fields();
    ASSERT_EQ(f.size(), 3) << made.out.toStdString();
    const QList<QVariantList> cost = rows(QStringLiteral(
        R"(SELECT "ID_Cost", "Cost_Number", "Sum_Full", "Cust_Name", "Address", "Cost_Date", "Agreement", "Area"
           FROM "Cost")"));
    ASSERT_EQ(cost.size(), 1);
    EXPECT_EQ(f[0], cost[0][0].toString());
    EXPECT_EQ(f[1], cost[0][1].toString());
    EXPECT_FALSE(f[1].isEmpty()); // the program's numbering
    // The printed sum is the stored Sum_Full in up to 15 significant digits with a full stop, e.g.
    // 1234.5 rather than 1234,50.
    EXPECT_EQ(f[2], QString::number(cost[0][2].toDouble(), 'g', 15));
    EXPECT_GT(cost[0][2].toDouble(), 0);
    EXPECT_EQ(cost[0][3].toString(), QStringLiteral("ТОВ «О'Браєн»"));
    EXPECT_EQ(cost[0][4].toString(), QStringLiteral("с. Ясени"));
    // The date is read day first: 03.02.2025 is 3 February.
    EXPECT_EQ(cost[0][5].toDate(), QDate(2025, 2, 3));
    EXPECT_EQ(cost[0][6].toString(), kTemplate);
    EXPECT_DOUBLE_EQ(cost[0][7].toDouble(), 2500);
    // The values given and the area (a parameter in m²) reached their parameters.
    const QList<QVariantList> params = rows(QStringLiteral(R"(SELECT l."Number", p."Name", p."PValue"
        FROM "CostParam" p JOIN "CostLnk" l ON l."ID_CostLnk" = p."ID_CostLnk"
        WHERE p."Name" IN ('Кількість земельних ділянок', 'Роботи в зимовий період', 'Площа земельної ділянки, кв.м')
        ORDER BY l."Number", p."Name")"));
    // Each parameter is flattened to "section name value", so a failure prints every one that was
    // found.
    QStringList seen;
    for (const QVariantList& p : params)
        seen << QStringLiteral("%1 %2 %3").arg(p[0].toString(), p[1].toString(), p[2].toString());
    EXPECT_TRUE(seen.contains(QStringLiteral("1 Кількість земельних ділянок 2")))
        << seen.join('\n').toStdString();
    // The area reaches section 1's area parameter in square metres as given, without any --param
    // for it.
    EXPECT_TRUE(seen.contains(QStringLiteral("1 Площа земельної ділянки, кв.м 2500")))
        << seen.join('\n').toStdString();
    // The answer "так" is kept as 1, in section 2, where that parameter lives.
    EXPECT_TRUE(seen.contains(QStringLiteral("2 Роботи в зимовий період 1")))
        << seen.join('\n').toStdString();

    // The stored sum is what a calculation of the stored estimate gives.
    const Result again = cli(QStringLiteral("calculate"), {"--estimate", f[0]});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    // Identical output from calculate shows that the stored sum equals a fresh recalculation of
    // the stored estimate.
    EXPECT_EQ(again.out, made.out);

    // The copy: a new key, the same number and sum.
    const Result copy = cli(QStringLiteral("copy-estimate"), {"--estimate", f[0]});
    ASSERT_EQ(copy.exitCode, 0) << copy.err.toStdString();
    ASSERT_EQ(copy.fields().size(), 3);
    EXPECT_NE(copy.fields()[0], f[0]);
    // mid(1) compares number and sum and leaves the key out.
    EXPECT_EQ(copy.fields().mid(1), f.mid(1));
    // The source stays, so there are two estimates after the copy.
    EXPECT_EQ(count(QStringLiteral("Cost")), 2);
    // Copying a key the database is expected not to hold fails with exit code 1.
    EXPECT_EQ(cli(QStringLiteral("copy-estimate"), {"--estimate", "4711"}).exitCode, 1);
}

// Exit code 1 marks what the catalogue refuses: a template, section or parameter it lacks, a value
// that is not a number, or a parameter without a template. Exit code 2 marks a malformed option,
// such as an impossible date or a --param without a section. Each case must also quote the
// offending text on stderr and print nothing.
TEST_F(EstimateCommands, RefusalsLeaveNoEstimate) {
    const struct {
        QStringList args;
        int exitCode;
        const char* says;
    } refusals[] = {
        {{"--template", "Немає такого"}, 1, "Шаблону кошторису «Немає такого» немає"},
        {{"--template", kTemplate, "--param", "9/Кількість земельних ділянок=2"}, 1, "немає розділу «9»"},
        {{"--template", kTemplate, "--param", "1/Ширина=2"}, 1, "не має параметра «Ширина»"},
        {{"--template", kTemplate, "--param", "1/Кількість земельних ділянок=дві"}, 1, "\"дві\""},
        {{"--template", kTemplate, "--area", "2500 м"}, 1, "2500 м"},
        {{"--template", kTemplate, "--date", "31.02.2025"}, 2, "дати «31.02.2025» немає"},
        {{"--template", kTemplate, "--param", "Кількість=2"}, 2, "РОЗДІЛ/ПАРАМЕТР=ЗНАЧЕННЯ"},
        {{"--param", "1/Кількість земельних ділянок=2"}, 1, "без шаблону"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.says);
        const Result result = cli(QStringLiteral("new-estimate"), r.args);
        EXPECT_EQ(result.exitCode, r.exitCode) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(r.says))) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        // All six estimate tables are checked after each case, so a refusal that left sections or
        // parameters behind without a Cost row fails at that very case.
        for (const char* table : {"Cost", "CostSrv", "CostLnk", "CostParam", "CostValue", "CostField"})
            EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    }
}

} // namespace
