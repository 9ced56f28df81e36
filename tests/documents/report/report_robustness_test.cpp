// Mutated templates through the reader and the engine: truncated at every
// place, attribute values of megabytes, nesting thousands deep, scripts that
// loop or recurse, bands that never fit. Each run ends, within its bounds,
// with pages or with a ReportError: nothing crashes or hangs.

#include "documents/report/fr3_reader.h"
#include "documents/report/report_engine.h"
#include "report_fixtures.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace velta::report;

namespace {

// Totals for every run of the test. A run adds to either pages or errors, and slowestMs keeps the
// longest single run, failed ones included.
struct Outcome {
    int pages = 0;
    int errors = 0;
    qint64 slowestMs = 0;
};

// The limits of 50 pages and 20000 script steps are what make looping and recursive templates
// stop. Every ReportError must start with the file name "m.fr3" given to readFr3. Any other
// exception escapes and fails the test.
void runOne(const QByteArray& bytes, ReportDataSource& data, Outcome& outcome) {
    QElapsedTimer timer;
    timer.start();
    try {
        EngineOptions options;
        options.maxPages = 50;
        options.maxScriptSteps = 20000;
        ReportEngine engine(readFr3(bytes, QStringLiteral("m.fr3")), data, nullptr, options);
        outcome.pages += int(engine.prepare().pages.size());
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("m.fr3"))) << e.message().toStdString();
        ++outcome.errors;
    }
    // Timed after the try, so runs that throw count toward slowestMs too.
    outcome.slowestMs = std::max(outcome.slowestMs, timer.elapsed());
}

// Child "C" names the title "T" as its own child, a cycle. The group header splits rows by N mod
// 2. The master band's OnBeforePrint script grows memo R by one on each row. The page footer
// prints page and total pages, so every feature is there for the mutations to break.
QByteArray base() {
    return test::fr3(QStringLiteral(R"(
<TfrxReportTitle Name="T" Top="0" Height="20" Child="C"><TfrxMemoView Name="A" Width="200" Height="18" Text="[Page#] [d.&#34;N&#34;] [SUM(&#60;d.&#34;N&#34;&#62;,M)]"/></TfrxReportTitle>
<TfrxChild Name="C" Top="25" Height="20" Child="T"><TfrxMemoView Name="B" Width="200" Height="18" StretchMode="smActualHeight" Text="[IIF(1 &#62; 0, 'x', 'y')]"/></TfrxChild>
<TfrxGroupHeader Name="G" Top="40" Height="20" Condition="d.&#34;N&#34; mod 2"/>
<TfrxMasterData Name="M" Top="60" Height="20" DataSetName="d" OnBeforePrint="MOnBeforePrint"><TfrxMemoView Name="R" Width="100" Height="18" Text="[d.&#34;N&#34;] [Line#]"/></TfrxMasterData>
<TfrxGroupFooter Name="GF" Top="80" Height="20"/>
<TfrxPageFooter Name="PF" Top="900" Height="20"><TfrxMemoView Name="P" Width="100" Height="18" Text="[Page#]/[TotalPages#]"/></TfrxPageFooter>)"),
                     QStringLiteral("procedure MOnBeforePrint(Sender: TfrxComponent);\nbegin\n  R.Height := "
                                    "R.Height + 1;\nend;\n\nbegin\nend."));
}

} // namespace

TEST(ReportRobustness, MutatedTemplatesEndWithPagesOrAnError) {
    MemoryDataSource data;
    std::vector<QVariantList> rows;
    // Thirty rows, with N running from 0 to 29.
    for (int i = 0; i < 30; ++i)
        rows.push_back({i});
    data.add(QStringLiteral("d"), {QStringLiteral("N")}, rows);
    const QByteArray xml = base();
    Outcome outcome;
    QElapsedTimer total;
    total.start();
    int runs = 0;
    // The child band names its own parent: the chain must stop, not loop.
    runOne(xml, data, outcome);
    ++runs;
    // Truncated everywhere.
    for (qsizetype cut = 0; cut < xml.size(); cut += 7, ++runs)
        runOne(xml.left(cut), data, outcome);
    // Bytes flipped at random places (fixed seed: the same inputs every run).
    QRandomGenerator random(17);
    // Three bytes are replaced per copy, at positions that may repeat, with any of the 256 byte
    // values.
    for (int i = 0; i < 300; ++i, ++runs) {
        QByteArray m = xml;
        for (int k = 0; k < 3; ++k)
            m[random.bounded(int(m.size()))] = char(random.bounded(256));
        runOne(m, data, outcome);
    }
    // Huge values, deep nesting, loops and recursion in the script, absurd geometry.
    const QByteArray huge(4 << 20, 'A');
    // In order: a huge memo text, a huge script attribute, 5000 nested unknown elements, a
    // procedure calling itself, an endless repeat, a band showing itself from its own event, NaN
    // and 1e300 geometry with RowCount 2147483647, and a new page for every row. Then come the
    // band option cases below.
    const QList<QByteArray> special = {
        test::fr3(
            QStringLiteral(
                R"(<TfrxMasterData Name="M" Top="0" Height="20" RowCount="3"><TfrxMemoView Name="X" Width="100" Height="18" StretchMode="smActualHeight" Text="%1"/></TfrxMasterData>)")
                .arg(QString::fromLatin1(huge.left(1 << 20)))),
        QByteArray("<TfrxReport ScriptText.Text=\"") + huge + "\"><TfrxReportPage/></TfrxReport>",
        QByteArray("<TfrxReport><TfrxReportPage><TfrxMasterData Name=\"M\" Top=\"0\" Height=\"20\" "
                   "RowCount=\"2\">") +
            QByteArray("<a>").repeated(5000) + QByteArray("</a>").repeated(5000) +
            "</TfrxMasterData></TfrxReportPage></TfrxReport>",
        test::fr3(
            QStringLiteral(
                R"(<TfrxMasterData Name="M" Top="0" Height="20" RowCount="3" OnBeforePrint="P"/>)"),
            QStringLiteral("procedure P(Sender: TfrxComponent);\nbegin\n  P(Sender);\nend;\n\nbegin\nend.")),
        test::fr3(
            QStringLiteral(
                R"(<TfrxMasterData Name="M" Top="0" Height="20" RowCount="3" OnBeforePrint="P"/>)"),
            QStringLiteral(
                "procedure P(Sender: TfrxComponent);\nbegin\n  repeat until False;\nend;\n\nbegin\nend.")),
        test::fr3(
            QStringLiteral(
                R"(<TfrxMasterData Name="M" Top="0" Height="20" RowCount="3" OnBeforePrint="P"/>)"),
            QStringLiteral(
                "procedure P(Sender: TfrxComponent);\nbegin\n  Engine.ShowBand(M);\nend;\n\nbegin\nend.")),
        test::fr3(QStringLiteral(
            R"(<TfrxMasterData Name="M" Top="-1e300" Height="1e300" RowCount="2147483647"><TfrxMemoView Name="X" Left="1e308" Width="-5" Height="NaN" Font.Height="1e9" Frame.Width="1e9" Text="x"/></TfrxMasterData>)")),
        test::fr3(QStringLiteral(
                      R"(<TfrxMasterData Name="M" Top="0" Height="20" RowCount="2" OnBeforePrint="P"/>)"),
                  QStringLiteral(
                      "procedure P(Sender: TfrxComponent);\nbegin\n  Engine.NewPage;\nend;\n\nbegin\nend.")),
        // Bands that split, keep together, reset page numbers, filter and highlight, pushed to their ends.
        test::fr3(
            QStringLiteral(
                R"(<TfrxMasterData Name="M" Top="0" Height="20" RowCount="3" AllowSplit="True" Stretched="True"><TfrxMemoView Name="X" Width="100" Height="18" StretchMode="smActualHeight" HAlign="haBlock" Text="%1"/><TfrxShapeView Name="S" Left="200" Width="50" Height="3000"/><TfrxMemoView Name="Y" Left="300" Width="50" Height="18" Font.Height="-2000" StretchMode="smActualHeight" Text="W W"/></TfrxMasterData>)")
                .arg(QStringLiteral("слово ").repeated(20000))),
        test::fr3(QStringLiteral(
            R"(<TfrxGroupHeader Name="G" Top="0" Height="20" Condition="d.&#34;N&#34;" KeepTogether="True" StartNewPage="True" ResetPageNumbers="True" ReprintOnNewPage="True"><TfrxMemoView Name="A" Width="100" Height="18" Text="[Page]/[TotalPages]"/></TfrxGroupHeader>
<TfrxMasterData Name="M" Top="30" Height="700" DataSetName="d" KeepTogether="True" AllowSplit="True" Filter="&#60;d.&#34;N&#34;&#62; mod 3 &#60;&#62; 1"><TfrxMemoView Name="R" Width="100" Height="18" Rotation="-450" Highlight.Condition="Value &#62; 2" Text="[d.&#34;N&#34;]"/></TfrxMasterData>
<TfrxGroupFooter Name="GF" Top="800" Height="20"/>)")),
        test::fr3(
            QStringLiteral(
                R"(<TfrxMasterData Name="M" Top="0" Height="20" DataSetName="d" Filter="Loop" KeepTogether="True" OnBeforePrint="P"><TfrxMemoView Name="R" Width="100" Height="18" Highlight.Condition="1 div 0" Text="x"/></TfrxMasterData>)"),
            QStringLiteral(
                "function Loop: Boolean;\nbegin\n  while True do ;\nend;\n"
                "procedure P(Sender: TfrxComponent);\nbegin\n  Engine.NewPage;\nend;\n\nbegin\nend.")),
        // Columns past the page's edge, a column band kept together and split.
        test::fr3(QStringLiteral(
            R"(<TfrxMasterData Name="M" Top="0" Height="400" DataSetName="d" Columns="100" ColumnWidth="1e9" ColumnGap="-5" KeepTogether="True" AllowSplit="True"><TfrxMemoView Name="X" Width="100" Height="18" Text="[d.&#34;N&#34;]"/></TfrxMasterData>)")),
        // A subreport that shows its own page.
        test::fr3(QStringLiteral(
            R"(<TfrxMasterData Name="M" Top="0" Height="20" RowCount="2"><TfrxSubreport Name="Self" Top="5" Width="100" Height="10" Page="Page1"/></TfrxMasterData>)")),
    };
    for (const QByteArray& m : special) {
        runOne(m, data, outcome);
        ++runs;
    }
    // RecordProperty stores both numbers in gtest's XML result.
    RecordProperty("runs", runs);
    RecordProperty("slowest_ms", int(outcome.slowestMs));
    std::printf("robustness: %d runs in %lld ms, %d pages, %d errors, slowest %lld ms\n", runs,
                static_cast<long long>(total.elapsed()), outcome.pages, outcome.errors,
                static_cast<long long>(outcome.slowestMs));
    // Both must occur: the mutated inputs must yield some reports and some errors.
    EXPECT_GT(outcome.pages, 0);
    EXPECT_GT(outcome.errors, 0);
    // No single run may take 30 s or more, whatever its template.
    EXPECT_LT(outcome.slowestMs, 30000);
}
