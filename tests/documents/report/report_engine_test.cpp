// The engine on small templates over datasets in memory: the print order of
// bands, page breaks with headers and footers, stretch and shift, groups,
// aggregates with their band and flags, formats, variables, script events
// and the bounds that end every run.

#include "documents/report/fr3_reader.h"
#include "documents/report/report_engine.h"
#include "report_fixtures.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace velta::report;
using velta::report::test::allTexts;
using velta::report::test::findText;
using velta::report::test::fr3;
using velta::report::test::pageTexts;

namespace {

// Reads the template under the name "t.fr3", so every engine error in these tests is expected to
// start with that name; options default to an empty EngineOptions.
PreparedReport run(const QByteArray& xml, ReportDataSource& data, EngineOptions options = {}) {
    ReportEngine engine(readFr3(xml, QStringLiteral("t.fr3")), data, nullptr, options);
    return engine.prepare();
}

// Two collections with their sections, linked by ID.
struct Estimate {
    // Three datasets: one estimate row in frxCost, two sections in frxCostSrv and three lines in
    // frxCostLnk.
    MemoryDataSource data;
    Estimate() {
        data.add(QStringLiteral("frxCost"), {QStringLiteral("Number"), QStringLiteral("Sum")},
                 {{QStringLiteral("К-7"), 1234.5}});
        auto& srv = data.add(QStringLiteral("frxCostSrv"), {QStringLiteral("ID"), QStringLiteral("Name")},
                             {{1, QStringLiteral("Збірник А")}, {2, QStringLiteral("Збірник Б")}});
        auto& lnk = data.add(QStringLiteral("frxCostLnk"),
                             {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Price")},
                             {{1, QStringLiteral("a1"), 10.0},
                              {1, QStringLiteral("a2"), 20.0},
                              {2, QStringLiteral("b1"), 5.5}});
        // Links frxCostLnk to frxCostSrv on ID, so under a section row only the lines with the
        // same ID are seen: a1 and a2 for ID 1, b1 for ID 2.
        lnk.setMaster(&srv, {QStringLiteral("ID")}, {QStringLiteral("ID")});
    }
};

// Builds one memo element 300 × 18 px at the band's origin, with the text escaped for a
// double-quoted attribute; attrs are inserted as given and must already be escaped.
QString memo(const QString& name, const QString& text, const QString& attrs = QString()) {
    QString t = text;
    // & goes first: replaced later, it would also catch the & of the entities written by the next
    // three replacements.
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('"'), QLatin1String("&#34;"));
    t.replace(QLatin1Char('<'), QLatin1String("&#60;"));
    t.replace(QLatin1Char('>'), QLatin1String("&#62;"));
    return QStringLiteral(
               R"(<TfrxMemoView Name="%1" Left="0" Top="0" Width="300" Height="18" Text="%2" %3/>)")
        .arg(name, t, attrs);
}

} // namespace

TEST(ReportEngine, MasterDetailHeadersFootersTitleSummaryAndChild) {
    Estimate e;
    const QByteArray xml =
        fr3(QStringLiteral(R"(
<TfrxReportTitle Name="Title" Top="0" Height="20" Child="TitleChild">%1</TfrxReportTitle>
<TfrxChild Name="TitleChild" Top="30" Height="20">%2</TfrxChild>
<TfrxHeader Name="H" Top="60" Height="20">%3</TfrxHeader>
<TfrxMasterData Name="Srv" Top="90" Height="20" DataSetName="frxCostSrv">%4</TfrxMasterData>
<TfrxDetailData Name="Lnk" Top="120" Height="20" DataSetName="frxCostLnk">%5</TfrxDetailData>
<TfrxFooter Name="LnkFooter" Top="150" Height="20">%6</TfrxFooter>
<TfrxFooter Name="SrvFooter" Top="180" Height="20">%7</TfrxFooter>
<TfrxReportSummary Name="Sum" Top="220" Height="20">%8</TfrxReportSummary>)")
                .arg(memo(QStringLiteral("m1"), QStringLiteral("Кошторис [frxCost.\"Number\"]")),
                     memo(QStringLiteral("m2"), QStringLiteral("child")),
                     memo(QStringLiteral("m3"), QStringLiteral("header")),
                     memo(QStringLiteral("m4"), QStringLiteral("[Line#]. [frxCostSrv.\"Name\"]")),
                     memo(QStringLiteral("m5"), QStringLiteral("- [Line] [frxCostLnk.\"Name\"]")),
                     memo(QStringLiteral("m6"), QStringLiteral("разом [SUM(<frxCostLnk.\"Price\">)]")),
                     memo(QStringLiteral("m7"), QStringLiteral("всього [SUM(<frxCostLnk.\"Price\">,Lnk)]")),
                     memo(QStringLiteral("m8"), QStringLiteral("кінець [COUNT(Srv)]"))));
    // One page is expected, since all the bands fit on it.
    const PreparedReport r = run(xml, e.data);
    ASSERT_EQ(r.pages.size(), 1u);
    // [Line#] gives the sections 1 and 4, which matches a count of every data row printed so far
    // (section, a1, a2, section), while [Line] restarts at 1 in each detail run. The detail
    // footer's SUM without a band sums that run only: 10 + 20 = 30, then 5,5 with a comma. The
    // section footer names Lnk and adds all three lines, 35,5, and COUNT(Srv) gives 2.
    EXPECT_EQ(pageTexts(r.pages[0]),
              (QStringList{QStringLiteral("Кошторис К-7"), QStringLiteral("child"), QStringLiteral("header"),
                           QStringLiteral("1. Збірник А"), QStringLiteral("- 1 a1"), QStringLiteral("- 2 a2"),
                           QStringLiteral("разом 30"), QStringLiteral("4. Збірник Б"),
                           QStringLiteral("- 1 b1"), QStringLiteral("разом 5,5"),
                           QStringLiteral("всього 35,5"), QStringLiteral("кінець 2")}));
    // Bands follow one another from the top margin down.
    const Primitive* title = findText(r.pages[0], QStringLiteral("Кошторис К-7"));
    const Primitive* child = findText(r.pages[0], QStringLiteral("child"));
    ASSERT_TRUE(title && child);
    // The first band starts at the 10 mm top margin, converted to pixels.
    EXPECT_NEAR(title->rect.top(), 10 * kPxPerMm, 0.01);
    // The title is 20 px high and the child follows right under it, though the template puts them
    // 30 px apart: gaps between bands in the template are not kept.
    EXPECT_NEAR(child->rect.top() - title->rect.top(), 20, 0.01);
}

TEST(ReportEngine, PageBreaksWithPageHeaderFooterOptionsAndTotalPages) {
    MemoryDataSource data;
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 100; ++i)
        rows.push_back({i});
    // A single column N holding 1 to 100, one row each.
    data.add(QStringLiteral("rows"), {QStringLiteral("N")}, rows);
    // Printable height 277 mm = 1046.9 px; header 40 and footer 30 leave 976.9: 48 rows of 20 px a page.
    const QByteArray xml =
        fr3(QStringLiteral(R"(
<TfrxPageHeader Name="PH" Top="0" Height="40" PrintOnFirstPage="False">%1</TfrxPageHeader>
<TfrxHeader Name="H" Top="50" Height="20" ReprintOnNewPage="True">%2</TfrxHeader>
<TfrxMasterData Name="M" Top="80" Height="20" DataSetName="rows" OnBeforePrint="MOnBeforePrint">%3</TfrxMasterData>
<TfrxReportSummary Name="S" Top="120" Height="20">%5</TfrxReportSummary>
<TfrxPageFooter Name="PF" Top="900" Height="30" PrintOnLastPage="False">%4</TfrxPageFooter>)")
                .arg(memo(QStringLiteral("a"), QStringLiteral("head")),
                     memo(QStringLiteral("b"), QStringLiteral("columns")),
                     memo(QStringLiteral("c"), QStringLiteral("[rows.\"N\"]")),
                     memo(QStringLiteral("d"), QStringLiteral("[Page#] / [TotalPages#]")),
                     memo(QStringLiteral("e"), QStringLiteral("calls=[Calls]"))),
            QStringLiteral("var Calls: Integer;\n"
                           "procedure MOnBeforePrint(Sender: TfrxComponent);\n"
                           "begin\n  if Engine.FinalPass then Calls := Calls + 1;\nend;\n\nbegin\nend."));
    const PreparedReport r = run(xml, data);
    // The 100 rows need three pages.
    ASSERT_EQ(r.pages.size(), 3u);
    const QStringList p1 = pageTexts(r.pages[0]), p2 = pageTexts(r.pages[1]), p3 = pageTexts(r.pages[2]);
    // PrintOnFirstPage False leaves out "head" on page 1, so the header H comes first there.
    EXPECT_EQ(p1.first(), QStringLiteral("columns")); // no page header on the first page
    // The first page's footer already knows the total of three pages.
    EXPECT_EQ(p1.last(), QStringLiteral("1 / 3"));
    // From page 2 on, the page header prints and then H again, because ReprintOnNewPage is set;
    // the third text is whichever row carries on there.
    EXPECT_EQ(p2.mid(0, 3), (QStringList{QStringLiteral("head"), QStringLiteral("columns"), p2[2]}));
    EXPECT_EQ(p2.last(), QStringLiteral("2 / 3"));
    // No footer on the last page; a row that moves to the next page runs its events once.
    EXPECT_EQ(p3.mid(p3.size() - 2), (QStringList{QStringLiteral("100"), QStringLiteral("calls=100")}));
    // Every row printed once, in order, and nothing crosses into the footer.
    QStringList numbers;
    for (const PreparedPage& page : r.pages) {
        for (const Primitive& p : page.items) {
            if (p.kind != Primitive::Kind::Text)
                continue;
            // Only texts that parse as integers are rows; "head", "columns", "1 / 3" and "calls=…"
            // do not parse.
            bool ok = false;
            p.lines.join(QString()).toInt(&ok);
            if (ok) {
                numbers.append(p.lines.join(QString()));
                // The bound is the printable bottom, 297 − 10 mm in pixels, less the 30 px footer,
                // plus a small tolerance.
                EXPECT_LE(p.rect.bottom(), (297 - 10) * kPxPerMm - 30 + 0.01);
            }
        }
    }
    // Exactly 100 numbers, from 1 to 100, shows that no row prints twice when it moves to the next
    // page.
    ASSERT_EQ(numbers.size(), 100);
    EXPECT_EQ(numbers.first(), QStringLiteral("1"));
    EXPECT_EQ(numbers.last(), QStringLiteral("100"));
}

TEST(ReportEngine, StretchingMemoShiftsObjectsBelowAndGrowsTheBand) {
    MemoryDataSource data;
    // Sixty words are much wider than the 200 px memo and wrap onto many lines, while the second
    // row's short text fits on one.
    const QString longText = QStringLiteral("слово ").repeated(60).trimmed();
    data.add(QStringLiteral("d"), {QStringLiteral("T")}, {{longText}, {QStringLiteral("коротко")}});
    // Long spans x 0 to 200. Below and Fixed start at y 20 inside that span, and Fixed sets
    // smDontShift. Aside at x 300 lies outside the span. Tall is only 5 px but is set to
    // smMaxHeight.
    const QByteArray xml = fr3(QStringLiteral(R"(
<TfrxMasterData Name="M" Top="0" Height="40" DataSetName="d" Stretched="True">
<TfrxMemoView Name="Long" Left="0" Top="0" Width="200" Height="18" StretchMode="smActualHeight" Text="[d.&#34;T&#34;]"/>
<TfrxMemoView Name="Below" Left="10" Top="20" Width="100" Height="18" Text="below"/>
<TfrxMemoView Name="Fixed" Left="10" Top="20" Width="100" Height="18" ShiftMode="smDontShift" Text="fixed"/>
<TfrxMemoView Name="Aside" Left="300" Top="20" Width="100" Height="18" Text="aside"/>
<TfrxMemoView Name="Tall" Left="400" Top="0" Width="50" Height="5" StretchMode="smMaxHeight" Text="x"/>
</TfrxMasterData>
<TfrxReportSummary Name="S" Top="100" Height="20">%1</TfrxReportSummary>)")
                                   .arg(memo(QStringLiteral("end"), QStringLiteral("end"))));
    const PreparedReport r = run(xml, data);
    const PreparedPage& page = r.pages.at(0);
    std::vector<const Primitive*> longs, belows, fixeds, asides, talls;
    // Sorts the text primitives by content; any text that matches none of the names and is not
    // "end" is a Long text, one per row.
    for (const Primitive& p : page.items) {
        if (p.kind != Primitive::Kind::Text)
            continue;
        const QString t = p.lines.join(QLatin1Char('|'));
        if (t == QLatin1String("below"))
            belows.push_back(&p);
        else if (t == QLatin1String("fixed"))
            fixeds.push_back(&p);
        else if (t == QLatin1String("aside"))
            asides.push_back(&p);
        else if (t == QLatin1String("x"))
            talls.push_back(&p);
        else if (t != QLatin1String("end"))
            longs.push_back(&p);
    }
    // Two rows give two Long texts and two Below texts.
    ASSERT_EQ(longs.size(), 2u);
    ASSERT_EQ(belows.size(), 2u);
    const Primitive& grown = *longs[0];
    EXPECT_GT(grown.lines.size(), 3);
    // The band starts at the top margin, since nothing prints above it.
    const double top = 10 * kPxPerMm;
    const double grownBottom = grown.rect.bottom();
    // Lines with their spacing, none below the last, and the gaps above and below.
    EXPECT_NEAR(grown.rect.height(), grown.lines.size() * grown.lineHeight - 2 + 2, 0.01);
    // Below the grown memo and overlapping it: moved by the growth.
    EXPECT_NEAR(belows[0]->rect.top() - top, 20 + (grown.rect.height() - 18), 0.01);
    // Fixed overlaps Long just as Below does, but its smDontShift keeps it at 20; Aside is right
    // of Long's 0 to 200 span and does not move.
    EXPECT_NEAR(fixeds[0]->rect.top() - top, 20, 0.01);
    EXPECT_NEAR(asides[0]->rect.top() - top, 20, 0.01);
    // The band grew to its lowest object; the max-height memo follows it.
    const double bandHeight = belows[0]->rect.bottom() - top;
    EXPECT_NEAR(talls[0]->rect.height(), bandHeight, 0.01);
    // The second row starts below the grown first one; its short text does not grow.
    EXPECT_NEAR(longs[1]->rect.top(), top + bandHeight, 0.01);
    EXPECT_NEAR(longs[1]->rect.height(), 18, 0.01);
    // So the second row clears the grown memo of the first.
    EXPECT_GT(longs[1]->rect.top(), grownBottom);
}

TEST(ReportEngine, GroupsWithConditionsFootersAndAggregateFlags) {
    MemoryDataSource data;
    // Columns G (group key), V (value) and Hide (the flag the script reads); V doubles each row so
    // every sum identifies its rows.
    data.add(QStringLiteral("d"), {QStringLiteral("G"), QStringLiteral("V"), QStringLiteral("Hide")},
             {{QStringLiteral("a"), 1, 0},
              {QStringLiteral("a"), 2, 1},
              {QStringLiteral("b"), 4, 0},
              {QStringLiteral("c"), 8, 0},
              {QStringLiteral("c"), 16, 0}});
    // OnBeforePrint sets M.Visible from the row's Hide column, so only row 2 (group a, V 2) is
    // hidden, and HideIfSingleDataRecord hides the footer of a group with one record.
    const QByteArray xml =
        fr3(QStringLiteral(R"(
<TfrxGroupHeader Name="GH" Top="0" Height="20" Condition="d.&#34;G&#34;">%1</TfrxGroupHeader>
<TfrxMasterData Name="M" Top="30" Height="20" DataSetName="d" OnBeforePrint="MOnBeforePrint">%2</TfrxMasterData>
<TfrxGroupFooter Name="GF" Top="60" Height="20" HideIfSingleDataRecord="True">%3</TfrxGroupFooter>
<TfrxReportSummary Name="S" Top="100" Height="20">%4</TfrxReportSummary>)")
                .arg(memo(QStringLiteral("gh"), QStringLiteral("група [d.\"G\"]")),
                     memo(QStringLiteral("row"), QStringLiteral("[d.\"V\"]")),
                     memo(QStringLiteral("gf"),
                          QStringLiteral("[SUM(<d.\"V\">)] [SUM(<d.\"V\">,M,1)] [SUM(<d.\"V\">,M,2)] "
                                         "[COUNT(M)] [MIN(<d.\"V\">)] [MAX(<d.\"V\">)] [AVG(<d.\"V\">)]")),
                     memo(QStringLiteral("s"), QStringLiteral("[SUM(<d.\"V\">,M)] [SUM(<d.\"V\">,M,1)]"))),
            QStringLiteral("procedure MOnBeforePrint(Sender: TfrxComponent);\n"
                           "begin\n  M.Visible := <d.\"Hide\"> = 0;\nend;\n\nbegin\nend."));
    const PreparedReport r = run(xml, data);
    // Row 2 is hidden: it counts only where flag 1 asks for invisible rows.
    // Group b has one record: its footer is hidden.
    EXPECT_EQ(allTexts(r),
              (QStringList{QStringLiteral("група a"), QStringLiteral("1"), QStringLiteral("1 3 1 1 1 1 1"),
                           QStringLiteral("група b"), QStringLiteral("4"), QStringLiteral("група c"),
                           QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("24 24 29 2 8 16 12"),
                           QStringLiteral("29 31")}));
}

TEST(ReportEngine, DisplayAndInlineFormatsHideZerosAndVariables) {
    MemoryDataSource data;
    // One row: a fractional number, a date and a zero for the HideZeros cases.
    data.add(QStringLiteral("d"), {QStringLiteral("X"), QStringLiteral("D"), QStringLiteral("Z")},
             {{1234.567, QDate(2024, 3, 5), 0.0}});
    // %2.2n groups thousands with a no-break space and a comma decimal; a DecimalSeparator
    // attribute replaces the comma; #,##0.0 rounds to one decimal with grouping. Inline #n%2,1f
    // gives 1234,6 without grouping. HideZeros turns a zero into empty text so a and b meet, while
    // without it 0 prints.
    const struct {
        const char* text;
        const char* attrs;
        const char* expected;
    } cases[] = {
        {R"([d."X"])", R"(DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2n")", "1\u00A0234,57"},
        {R"([d."X"])",
         R"(DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2f" DisplayFormat.DecimalSeparator=".")",
         "1234.57"},
        {R"([d."X"])", R"(DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.0")", "1\u00A0234,6"},
        {R"(= [d."X" #n%2,1f] =)", "", "= 1234,6 ="},
        {R"([d."D" #Ddd.mm.yyyy])", "", "05.03.2024"},
        // The kind letter is the first character of the pattern and is dropped.
        {R"([d."D" #dd.mm.yyyy])", "", "5.03.2024"},
        {R"(a[d."Z"]b)", R"(HideZeros="True")", "ab"},
        {R"([d."Z"])", "", "0"},
        {"[Title] [Double]", "", "Кошторис 42"},
        {"[FirmName]", "", "ТОВ \"Земля\""},
        {R"([IIF(<d."X"> > 1000, 'багато', 'мало')])", "", "багато"},
        {R"(['a]b'])", "", "a]b"},
    };
    // The last two cases show a function with a comparison inside brackets, and a ] inside a
    // quoted string that does not end the expression.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray xml =
            fr3(QStringLiteral(
                    R"(<TfrxMasterData Name="M" Top="0" Height="20" DataSetName="d">%1</TfrxMasterData>)")
                    .arg(memo(QStringLiteral("m"), QString::fromUtf8(c.text), QLatin1String(c.attrs))),
                QString(), QString());
        Report report = readFr3(xml, QStringLiteral("f.fr3"));
        // Variables are expressions, set on the read Report before the engine takes it: Title is a
        // quoted string literal, and Double refers to Half, listed after it, yet gives 2 × 21 =
        // 42.
        report.variables = {{QStringLiteral("Title"), QStringLiteral("'Кошторис'")},
                            {QStringLiteral("Double"), QStringLiteral("2 * Half")},
                            {QStringLiteral("Half"), QStringLiteral("21")}};
        ReportEngine engine(report, data);
        // setVariable hands in a ready Value, and its quotes print as given.
        engine.setVariable(QStringLiteral("FirmName"), velta::script::Value(QStringLiteral("ТОВ \"Земля\"")));
        const PreparedReport r = engine.prepare();
        EXPECT_EQ(allTexts(r), QStringList{QString::fromUtf8(c.expected)});
    }
}

// Events change objects; after the band prints its geometry and text come
// back, while the other changes stay.
TEST(ReportEngine, ScriptEventsAndWhatAfterPrintRestores) {
    MemoryDataSource data;
    // Three rows with N 1, 2 and 3.
    data.add(QStringLiteral("d"), {QStringLiteral("N")}, {{1}, {2}, {3}});
    const QByteArray xml = fr3(QStringLiteral(R"(
<TfrxMasterData Name="M" Top="0" Height="20" DataSetName="d">
<TfrxMemoView Name="Memo1" Left="0" Top="0" Width="100" Height="18" Text="n=[d.&#34;N&#34;]" OnBeforePrint="Memo1OnBeforePrint"/>
</TfrxMasterData>
<TfrxReportSummary Name="S" Top="50" Height="20"><TfrxMemoView Name="Total" Width="100" Height="18" Text="[Counter]"/></TfrxReportSummary>)"),
                               QStringLiteral("var Counter: Integer;\n"
                                              "procedure Memo1OnBeforePrint(Sender: TfrxComponent);\n"
                                              "begin\n"
                                              "  Counter := Counter + <d.\"N\">;\n"
                                              "  if <d.\"N\"> = 1 then begin\n"
                                              "    Memo1.Text := 'first [d.\"N\"]';\n"
                                              "    Memo1.Left := 50;\n"
                                              "    Memo1.Font.Style := [fsBold];\n"
                                              "  end;\n"
                                              "end;\n\nbegin\n  Counter := 100;\nend."));
    const PreparedReport r = run(xml, data);
    const PreparedPage& page = r.pages.at(0);
    // Counter starts at 100 from the script's main block, and each row's event adds N: 100 + 1 + 2
    // + 3 = 106. Row 1's replacement text is itself evaluated, giving "first 1"; rows 2 and 3
    // print the template text again because it was restored.
    EXPECT_EQ(pageTexts(page), (QStringList{QStringLiteral("first 1"), QStringLiteral("n=2"),
                                            QStringLiteral("n=3"), QStringLiteral("106")}));
    const Primitive* first = findText(page, QStringLiteral("first 1"));
    const Primitive* second = findText(page, QStringLiteral("n=2"));
    ASSERT_TRUE(first && second);
    // Left is 50 on row 1 and back to 0 on row 2 after the restore, hence a difference of exactly
    // 50.
    EXPECT_NEAR(first->rect.left() - second->rect.left(), 50, 0.01);
    EXPECT_EQ(second->font.style, FontBold); // the font change persists
}

TEST(ReportEngine, EveryRunEndsWithinItsBounds) {
    MemoryDataSource data;
    data.add(QStringLiteral("d"), {QStringLiteral("N")}, {{1}});
    // Each case must end in a ReportError naming the given piece: an endless loop stopped by the
    // step limit and named by its procedure, 100000 rows against the 200-page limit, a text that
    // uses a dataset not in the data, a missing field, a broken expression and [[1]], each named
    // by its memo, and a script that does not parse.
    const struct {
        QByteArray xml;
        const char* says;
    } cases[] = {
        {fr3(QStringLiteral(
                 R"(<TfrxMasterData Name="M" Top="0" Height="20" DataSetName="d" OnBeforePrint="Loop"/>)"),
             QStringLiteral(
                 "procedure Loop(Sender: TfrxComponent);\nbegin\n  while True do ;\nend;\n\nbegin\nend.")),
         "Loop"},
        {fr3(QStringLiteral(R"(<TfrxMasterData Name="M" Top="0" Height="20" RowCount="100000"/>)")),
         "сторінок"},
        {fr3(QStringLiteral(R"(<TfrxReportTitle Name="T" Top="0" Height="20">%1</TfrxReportTitle>)")
                 .arg(memo(QStringLiteral("Reader"), QStringLiteral("[nothere.\"X\"]")))),
         "nothere"},
        {fr3(QStringLiteral(
                 R"(<TfrxMasterData Name="M" Top="0" Height="20" DataSetName="d">%1</TfrxMasterData>)")
                 .arg(memo(QStringLiteral("Bad"), QStringLiteral("[d.\"Missing\"]")))),
         "Missing"},
        {fr3(QStringLiteral(
                 R"(<TfrxMasterData Name="M" Top="0" Height="20" DataSetName="d">%1</TfrxMasterData>)")
                 .arg(memo(QStringLiteral("Bad"), QStringLiteral("[1 +]")))),
         "Bad"},
        {fr3(QStringLiteral(
                 R"(<TfrxMasterData Name="M" Top="0" Height="20" DataSetName="d">%1</TfrxMasterData>)")
                 .arg(memo(QStringLiteral("SetShown"), QStringLiteral("[[1]]")))),
         "SetShown"},
        {fr3(QString(), QStringLiteral("begin x := ; end.")), "сценарій"},
    };
    for (const auto& c : cases) {
        QElapsedTimer timer;
        timer.start();
        EngineOptions options;
        // Low limits keep each failing case short; the timer checks that each one ends within 20
        // seconds.
        options.maxPages = 200;
        options.maxScriptSteps = 200000;
        try {
            run(c.xml, data, options);
            ADD_FAILURE() << "no error, expected " << c.says;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
            // Every message starts with the file name given in run().
            EXPECT_TRUE(e.message().startsWith(QLatin1String("t.fr3"))) << e.message().toStdString();
        }
        EXPECT_LT(timer.elapsed(), 20000);
    }
    // A band taller than the page prints cut, once per row, instead of
    // looking for a page it would fit on.
    data.add(QStringLiteral("three"), {QStringLiteral("N")}, {{1}, {2}, {3}});
    const PreparedReport tall = run(
        fr3(QStringLiteral(
                R"(<TfrxMasterData Name="M" Top="0" Height="5000" DataSetName="three">%1</TfrxMasterData>)")
                .arg(memo(QStringLiteral("m"), QStringLiteral("[three.\"N\"]")))),
        data);
    // Each 5000 px row fills a page of its own: three rows, three pages.
    EXPECT_EQ(tall.pages.size(), 3u);

    // A band over a dataset the program does not have prints no rows.
    ReportEngine other(
        readFr3(
            fr3(QStringLiteral(
                    R"(<TfrxMasterData Name="M" Top="0" Height="20" DataSetName="nothere">%1</TfrxMasterData>
<TfrxReportSummary Name="S" Top="40" Height="20">%2</TfrxReportSummary>)")
                    .arg(memo(QStringLiteral("m"), QStringLiteral("row")),
                         memo(QStringLiteral("s"), QStringLiteral("end")))),
            QStringLiteral("other.fr3")),
        data);
    // A band's DataSetName that the data lacks is only a warning, unlike the text above that
    // refers to a missing dataset, which is an error; only the summary prints.
    EXPECT_EQ(allTexts(other.prepare()), QStringList{QStringLiteral("end")});
    ASSERT_EQ(other.warnings().size(), 1);
    // Exactly one warning, naming the missing dataset.
    EXPECT_TRUE(other.warnings()[0].contains(QStringLiteral("nothere")));
}

// A data band's filter skips rows as if the dataset did not hold them: they
// print nothing, count nowhere, and a group's footer still shows the group's
// last printed row. A memo's highlight changes its look on the rows whose
// condition holds, with Value standing for the memo's value.
TEST(ReportEngine, FilteredRowsAndHighlightedMemos) {
    MemoryDataSource data;
    data.add(QStringLiteral("d"), {QStringLiteral("G"), QStringLiteral("V")},
             {{QStringLiteral("a"), 1},
              {QStringLiteral("a"), -2},
              {QStringLiteral("b"), -3},
              {QStringLiteral("c"), 5},
              {QStringLiteral("c"), 6},
              {QStringLiteral("c"), -7}});
    // The filter <d."V"> > 0 is written with entities for the brackets, the quotes and the
    // comparison so it fits in the attribute.
    const QByteArray xml = fr3(
        QStringLiteral(R"(
<TfrxGroupHeader Name="GH" Top="0" Height="20" Condition="d.&#34;G&#34;">%1</TfrxGroupHeader>
<TfrxMasterData Name="M" Top="30" Height="20" DataSetName="d" Filter="&#60;d.&#34;V&#34;&#62; &#62; 0">%2%3</TfrxMasterData>
<TfrxGroupFooter Name="GF" Top="60" Height="20">%4</TfrxGroupFooter>
<TfrxReportSummary Name="S" Top="100" Height="20">%5</TfrxReportSummary>)")
            .arg(memo(QStringLiteral("gh"), QStringLiteral("група [d.\"G\"]")),
                 memo(QStringLiteral("v"), QStringLiteral("[d.\"V\"]"),
                      QStringLiteral(R"(Highlight.Condition="Value &#62; 5" Highlight.Font.Style="1" )"
                                     R"(Highlight.Font.Color="16711680" Highlight.Color="255")")),
                 QStringLiteral(
                     R"(<TfrxMemoView Name="line" Left="400" Top="0" Width="100" Height="18" )"
                     R"(Text="№[Line#]" Color="65280" Highlight.Condition="&#60;Line#&#62; mod 2 = 0"/>)"),
                 memo(QStringLiteral("gf"), QStringLiteral("до [d.\"V\"]: [SUM(<d.\"V\">)]")),
                 memo(QStringLiteral("s"), QStringLiteral("[COUNT(M)] [SUM(<d.\"V\">,M)]"))));
    const PreparedReport r = run(xml, data);
    ASSERT_EQ(r.pages.size(), 1u);
    // The filter keeps a 1, c 5 and c 6. Group b loses its only row and prints nothing, not even
    // its header. Group a's footer shows its last printed V, 1, not −2, and group c's shows 6 and
    // 5 + 6 = 11. Line# numbers the printed rows 1 to 3, and the summary counts 3 rows summing 12.
    EXPECT_EQ(allTexts(r),
              (QStringList{QStringLiteral("група a"), QStringLiteral("1"), QStringLiteral("№1"),
                           QStringLiteral("до 1: 1"), QStringLiteral("група c"), QStringLiteral("5"),
                           QStringLiteral("№2"), QStringLiteral("6"), QStringLiteral("№3"),
                           QStringLiteral("до 6: 11"), QStringLiteral("3 12")}));
    const PreparedPage& page = r.pages[0];
    // The fill behind a text, if any.
    const auto fillOf = [&](const Primitive* text) {
        QColor fill;
        for (const Primitive& p : page.items)
            if (p.kind == Primitive::Kind::Fill && p.rect == text->rect)
                fill = p.fill;
        return fill;
    };
    // "6" meets Value > 5 and takes the highlight: bold, font colour 16711680 read as QColor(0, 0,
    // 255), fill 255 as QColor(255, 0, 0); "5" keeps the memo's look. The line memo's own Color
    // 65280 gives the green fill, and its highlight fires on even Line# only, so only №2 changes.
    const struct {
        const char* text;
        int style;
        QColor color, fill;
    } cases[] = {
        {"5", 0, Qt::black, QColor()},
        {"6", FontBold, QColor(0, 0, 255), QColor(255, 0, 0)},
        {"№1", 0, Qt::black, QColor(0, 255, 0)},
        // No font colour written: a highlight paints red; no background written: the memo's own stays.
        {"№2", 0, Qt::red, QColor(0, 255, 0)},
        {"№3", 0, Qt::black, QColor(0, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Primitive* t = findText(page, QString::fromUtf8(c.text));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->font.style, c.style);
        EXPECT_EQ(t->font.color, c.color);
        EXPECT_EQ(fillOf(t), c.fill);
    }
}

// A band that may split goes on over as many pages as it needs, parted
// between text lines: every line printed once, in order, none below the page
// footer, its frame drawn on each part, the page header repeated.
TEST(ReportEngine, BandsThatMaySplitGoOnOverTheNextPages) {
    MemoryDataSource data;
    QStringList paragraphs;
    for (int i = 1; i <= 120; ++i)
        paragraphs.append(QStringLiteral("рядок %1").arg(i));
    // Beside it, a memo in a larger font: the cut must fall between the lines of both.
    QStringList side;
    for (int i = 1; i <= 70; ++i)
        side.append(QStringLiteral("пункт %1").arg(i));
    // One row holding both texts, lines parted by CR LF.
    data.add(QStringLiteral("d"), {QStringLiteral("T"), QStringLiteral("S")},
             {{paragraphs.join(QStringLiteral("\r\n")), side.join(QStringLiteral("\r\n"))}});
    // split fills AllowSplit, so the same template serves the split run and the unsplit one.
    const auto xml = [](const char* split) {
        return fr3(QStringLiteral(R"(
<TfrxPageHeader Name="PH" Top="0" Height="30">%1</TfrxPageHeader>
<TfrxReportTitle Name="T" Top="40" Height="300">%2</TfrxReportTitle>
<TfrxMasterData Name="M" Top="400" Height="20" DataSetName="d" Stretched="True" AllowSplit="%3">
<TfrxMemoView Name="Text" Left="10" Top="0" Width="400" Height="18" StretchMode="smActualHeight" Frame.Typ="15" Text="[d.&#34;T&#34;]"/>
<TfrxMemoView Name="Side" Left="420" Top="5" Width="280" Height="18" StretchMode="smActualHeight" Font.Height="-19" Text="[d.&#34;S&#34;]"/>
</TfrxMasterData>
<TfrxPageFooter Name="PF" Top="900" Height="40">%4</TfrxPageFooter>)")
                       .arg(memo(QStringLiteral("h"), QStringLiteral("шапка")),
                            memo(QStringLiteral("t"), QStringLiteral("заголовок")), QLatin1String(split),
                            memo(QStringLiteral("f"), QStringLiteral("стор. [Page#]"))));
    };
    // At least three pages, since the 300 px title leaves the band only the rest of page 1.
    const PreparedReport split = run(xml("True"), data);
    ASSERT_GE(split.pages.size(), 3u);
    // The page footer's top: the printable bottom, 297 − 10 mm in pixels, less its 40 px height.
    const double footerTop = (297 - 10) * kPxPerMm - 40;
    // The x of the text memo's left frame edge: the 10 mm margin plus Left 10.
    const double left = 10 * kPxPerMm + 10;
    QStringList lines, sideLines;
    for (size_t i = 0; i < split.pages.size(); ++i) {
        SCOPED_TRACE(i);
        const PreparedPage& page = split.pages[i];
        // Every page repeats the header, and its last text is the footer with that page's number.
        EXPECT_TRUE(pageTexts(page).contains(QStringLiteral("шапка")));
        EXPECT_EQ(pageTexts(page).last(), QStringLiteral("стор. %1").arg(i + 1));
        int sides = 0;
        for (const Primitive& p : page.items) {
            if (p.kind == Primitive::Kind::Text &&
                p.lines.join(QString()).startsWith(QStringLiteral("рядок"))) {
                lines += p.lines;
                // The bottom of the last line drawn: top plus gap plus lines × lineHeight minus 2,
                // as in the height check of the stretch test; no part of either memo may reach
                // past footerTop.
                EXPECT_LE(p.rect.top() + p.gapY + p.lines.size() * p.lineHeight - 2, footerTop + 0.01);
            }
            if (p.kind == Primitive::Kind::Text &&
                p.lines.join(QString()).startsWith(QStringLiteral("пункт"))) {
                sideLines += p.lines;
                EXPECT_LE(p.rect.top() + p.gapY + p.lines.size() * p.lineHeight - 2, footerTop + 0.01);
            }
            // A vertical line at the text memo's left edge is its frame's left side, which
            // Frame.Typ 15 draws on each part.
            if (p.kind == Primitive::Kind::Line && std::abs(p.rect.left() - left) < 0.01 &&
                std::abs(p.rect.right() - left) < 0.01) {
                ++sides;
                EXPECT_LE(std::max(p.rect.top(), p.rect.bottom()), footerTop + 0.01);
            }
        }
        // Exactly one left side per page: one frame for each part, none doubled.
        EXPECT_EQ(sides, 1);
    }
    // Joined over all parts, the lines give back every paragraph once, in order, and the same
    // holds for the side memo.
    EXPECT_EQ(lines, paragraphs);
    EXPECT_EQ(sideLines, side);
    // It starts right under the title, on the first page.
    EXPECT_TRUE(std::any_of(split.pages[0].items.begin(), split.pages[0].items.end(), [](const Primitive& p) {
        return p.kind == Primitive::Kind::Text && p.lines.value(0) == QStringLiteral("рядок 1");
    }));

    // Without AllowSplit the band is never parted.
    const PreparedReport whole = run(xml("False"), data);
    int parts = 0;
    for (const PreparedPage& page : whole.pages)
        for (const Primitive& p : page.items)
            parts += p.kind == Primitive::Kind::Text && p.lines.value(0).startsWith(QStringLiteral("рядок"));
    // Counts the texts whose first line is a paragraph line; one means the band was never parted.
    EXPECT_EQ(parts, 1);
}

// A group kept together that would run over the page's end starts on the
// next page with its header, printed there once even when it repeats on new
// pages; a group longer than a page moves once and then flows on; a data
// row kept together takes its details along.
TEST(ReportEngine, KeptTogetherGroupsAndRowsMoveWholeToTheNextPage) {
    MemoryDataSource data;
    std::vector<QVariantList> rows;
    // Groups of 3, 3 and 60 rows, each row named by its group letter and index.
    for (const auto& [group, count] : {std::pair{"a", 3}, std::pair{"b", 3}, std::pair{"c", 60}})
        for (int i = 1; i <= count; ++i)
            rows.push_back(
                {QString::fromLatin1(group), QStringLiteral("%1%2").arg(QLatin1String(group)).arg(i)});
    data.add(QStringLiteral("d"), {QStringLiteral("G"), QStringLiteral("N")}, rows);
    // Printable height 1046.9 px: after the 900 px title, group a (100 px) fits; group b does not.
    const auto xml = [](const char* keep) {
        return fr3(QStringLiteral(R"(
<TfrxReportTitle Name="T" Top="0" Height="900">%1</TfrxReportTitle>
<TfrxGroupHeader Name="GH" Top="1000" Height="20" Condition="d.&#34;G&#34;" KeepTogether="%4" ReprintOnNewPage="True">%2</TfrxGroupHeader>
<TfrxMasterData Name="M" Top="1030" Height="20" DataSetName="d">%3</TfrxMasterData>
<TfrxGroupFooter Name="GF" Top="1060" Height="20">%5</TfrxGroupFooter>)")
                       .arg(memo(QStringLiteral("t"), QStringLiteral("title")),
                            memo(QStringLiteral("gh"), QStringLiteral("група [d.\"G\"]")),
                            memo(QStringLiteral("n"), QStringLiteral("[d.\"N\"]")), QLatin1String(keep),
                            memo(QStringLiteral("gf"), QStringLiteral("кінець [d.\"G\"]"))));
    };
    const PreparedReport kept = run(xml("True"), data);
    ASSERT_GE(kept.pages.size(), 3u);
    // Group a needs 20 + 3 × 20 + 20 = 100 px and ends at 1000, inside the page; group b would end
    // at 1100 and moves. Group c needs 20 + 60 × 20 + 20 = 1240 px, more than a page, so it moves
    // once to page 3 and flows on from there.
    EXPECT_EQ(pageTexts(kept.pages[0]),
              (QStringList{QStringLiteral("title"), QStringLiteral("група a"), QStringLiteral("a1"),
                           QStringLiteral("a2"), QStringLiteral("a3"), QStringLiteral("кінець a")}));
    ASSERT_GE(kept.pages.size(), 4u);
    EXPECT_EQ(pageTexts(kept.pages[1]),
              (QStringList{QStringLiteral("група b"), QStringLiteral("b1"), QStringLiteral("b2"),
                           QStringLiteral("b3"), QStringLiteral("кінець b")}));
    // Group c, longer than a page, moved once to the top of the next page and
    // runs on from there, its header repeated as usual.
    EXPECT_EQ(pageTexts(kept.pages[2]).mid(0, 2),
              (QStringList{QStringLiteral("група c"), QStringLiteral("c1")}));
    EXPECT_EQ(pageTexts(kept.pages[3]).mid(0, 1), QStringList{QStringLiteral("група c")});
    // Group b's header prints once even with ReprintOnNewPage set, since the whole group moved
    // before it started.
    EXPECT_EQ(allTexts(kept).count(QStringLiteral("група b")), 1);
    EXPECT_EQ(allTexts(kept).count(QStringLiteral("c60")), 1);
    // Nothing on any page reaches below the printable bottom.
    for (const PreparedPage& page : kept.pages)
        for (const Primitive& p : page.items)
            EXPECT_LE(p.rect.bottom(), (297 - 10) * kPxPerMm + 0.01);

    // Without KeepTogether, page 1 carries on after group a's six texts, so indices 6 and 7 hold
    // group b's header and first row.
    const PreparedReport flowing = run(xml("False"), data);
    EXPECT_EQ(pageTexts(flowing.pages[0]).mid(6, 2),
              (QStringList{QStringLiteral("група b"), QStringLiteral("b1")}));

    // A master row kept with its details.
    MemoryDataSource md;
    auto& masters = md.add(QStringLiteral("m"), {QStringLiteral("ID")}, {{1}, {2}});
    auto& details = md.add(QStringLiteral("s"), {QStringLiteral("ID"), QStringLiteral("N")},
                           {{1, QStringLiteral("x1")},
                            {2, QStringLiteral("y1")},
                            {2, QStringLiteral("y2")},
                            {2, QStringLiteral("y3")},
                            {2, QStringLiteral("y4")},
                            {2, QStringLiteral("y5")},
                            {2, QStringLiteral("y6")}});
    // Details follow their master on ID: one for master 1, six for master 2.
    details.setMaster(&masters, {QStringLiteral("ID")}, {QStringLiteral("ID")});
    const PreparedReport rowKept =
        run(fr3(QStringLiteral(R"(
<TfrxReportTitle Name="T" Top="0" Height="900">%1</TfrxReportTitle>
<TfrxMasterData Name="M" Top="1000" Height="20" DataSetName="m" KeepTogether="True">%2</TfrxMasterData>
<TfrxDetailData Name="D" Top="1030" Height="20" DataSetName="s">%3</TfrxDetailData>)")
                    .arg(memo(QStringLiteral("t"), QStringLiteral("title")),
                         memo(QStringLiteral("m"), QStringLiteral("запис [m.\"ID\"]")),
                         memo(QStringLiteral("s"), QStringLiteral("[s.\"N\"]")))),
            md);
    // Master 1 with x1 needs 40 px and ends at 940; master 2 with six details needs 20 + 6 × 20 =
    // 140 px and would end at 1080, past 1046.9, so it moves with its details to page 2.
    ASSERT_EQ(rowKept.pages.size(), 2u);
    EXPECT_EQ(pageTexts(rowKept.pages[0]),
              (QStringList{QStringLiteral("title"), QStringLiteral("запис 1"), QStringLiteral("x1")}));
    EXPECT_EQ(pageTexts(rowKept.pages[1]).mid(0, 2),
              (QStringList{QStringLiteral("запис 2"), QStringLiteral("y1")}));
}

// Page and TotalPages count the pages of each group that resets the
// numbering; Page# and TotalPages# count the whole report.
TEST(ReportEngine, GroupsThatResetPageNumbers) {
    MemoryDataSource data;
    std::vector<QVariantList> rows;
    // Groups of 70, 10 and 100 rows.
    for (const auto& [group, count] : {std::pair{"a", 70}, std::pair{"b", 10}, std::pair{"c", 100}})
        for (int i = 1; i <= count; ++i)
            rows.push_back({QString::fromLatin1(group), i});
    data.add(QStringLiteral("d"), {QStringLiteral("G"), QStringLiteral("N")}, rows);
    // 48 rows of 20 px fill a page between header and footer.
    const QByteArray xml =
        fr3(QStringLiteral(R"(
<TfrxPageHeader Name="PH" Top="0" Height="40">%1</TfrxPageHeader>
<TfrxGroupHeader Name="GH" Top="50" Height="20" Condition="d.&#34;G&#34;" StartNewPage="True" ResetPageNumbers="True">%2</TfrxGroupHeader>
<TfrxMasterData Name="M" Top="80" Height="20" DataSetName="d">%3</TfrxMasterData>
<TfrxPageFooter Name="PF" Top="900" Height="30">%4</TfrxPageFooter>)")
                .arg(memo(QStringLiteral("h"), QStringLiteral("[Page]/[TotalPages]")),
                     memo(QStringLiteral("g"), QStringLiteral("група [d.\"G\"]")),
                     memo(QStringLiteral("n"), QStringLiteral("[d.\"N\"]")),
                     memo(QStringLiteral("f"), QStringLiteral("[Page#] з [TotalPages#]"))));
    const PreparedReport r = run(xml, data);
    // Each group starts a page. With 48 bands a page, group a's header and 70 rows (71 bands) take
    // 2 pages, group b's 11 take 1 and group c's 101 take 3: six in all.
    ASSERT_EQ(r.pages.size(), 6u);
    // The first text of each page restarts with its group: 2, 1 and 3 pages. The last counts the
    // whole report: 6.
    const char* expected[][2] = {{"1/2", "1 з 6"}, {"2/2", "2 з 6"}, {"1/1", "3 з 6"},
                                 {"1/3", "4 з 6"}, {"2/3", "5 з 6"}, {"3/3", "6 з 6"}};
    for (size_t i = 0; i < r.pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList texts = pageTexts(r.pages[i]);
        EXPECT_EQ(texts.first(), QString::fromUtf8(expected[i][0]));
        EXPECT_EQ(texts.last(), QString::fromUtf8(expected[i][1]));
    }
}

// A subreport prints another template page's bands at its place, in the
// flow of the page that holds it: side by side ones start at the same height,
// the flow goes on below the longer, and the shown pages do not print on
// their own. Aggregates count the bands of their own page only.
TEST(ReportEngine, SubreportsPrintTheirPagesInPlace) {
    MemoryDataSource data;
    // Page1 prints two rows of d; Page2 and Page3 list x (1, 2, 3) and y (10).
    data.add(QStringLiteral("d"), {QStringLiteral("N")}, {{1}, {2}});
    data.add(QStringLiteral("x"), {QStringLiteral("V")}, {{1}, {2}, {3}});
    data.add(QStringLiteral("y"), {QStringLiteral("V")}, {{10}});
    // Builds a named template page of 210 × 297 mm with 10 mm margins round the given bands.
    const auto page = [](const char* name, const QString& bands) {
        return QStringLiteral(
                   R"(<TfrxReportPage Name="%1" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">%2</TfrxReportPage>)")
            .arg(QLatin1String(name), bands);
    };
    const QString xml =
        QStringLiteral(
            R"(<?xml version="1.0" encoding="utf-8" standalone="no"?><TfrxReport Version="4.0">%1%2%3</TfrxReport>)")
            .arg(
                page("Page1",
                     QStringLiteral(R"(
<TfrxMasterData Name="M" Top="0" Height="60" DataSetName="d">%1
<TfrxSubreport Name="Left" Left="0" Top="20" Width="200" Height="20" Page="Page2"/>
<TfrxSubreport Name="Right" Left="300" Top="20" Width="200" Height="20" Page="Page3"/></TfrxMasterData>
<TfrxReportSummary Name="S" Top="100" Height="20">%2</TfrxReportSummary>)")
                         .arg(memo(QStringLiteral("m"), QStringLiteral("рядок [d.\"N\"]")),
                              memo(QStringLiteral("s"), QStringLiteral("кінець [SUM(<d.\"N\">,M)]")))),
                page("Page2", QStringLiteral(R"(
<TfrxMasterData Name="MX" Top="0" Height="20" DataSetName="x">%1</TfrxMasterData>
<TfrxReportSummary Name="SX" Top="30" Height="20">%2</TfrxReportSummary>)")
                                  .arg(memo(QStringLiteral("mx"), QStringLiteral("x[x.\"V\"]")),
                                       memo(QStringLiteral("sx"), QStringLiteral("Σx [SUM(<x.\"V\">,MX)]")))),
                page(
                    "Page3",
                    QStringLiteral(
                        R"(<TfrxMasterData Name="MY" Top="0" Height="20" DataSetName="y">%1</TfrxMasterData>)")
                        .arg(memo(QStringLiteral("my"), QStringLiteral("y[y.\"V\"]")))));
    const PreparedReport r = run(xml.toUtf8(), data);
    // Page2 and Page3 print only through the subreports, so one page comes out.
    ASSERT_EQ(r.pages.size(), 1u);
    const PreparedPage& p = r.pages[0];
    // Σx 6 = 1 + 2 + 3 under each row; the Page1 summary sums only its own band M, 1 + 2 = 3, with
    // nothing added from the subreports.
    EXPECT_EQ(pageTexts(p),
              (QStringList{QStringLiteral("рядок 1"), QStringLiteral("x1"), QStringLiteral("y10"),
                           QStringLiteral("x2"), QStringLiteral("x3"), QStringLiteral("Σx 6"),
                           QStringLiteral("рядок 2"), QStringLiteral("x1"), QStringLiteral("y10"),
                           QStringLiteral("x2"), QStringLiteral("x3"), QStringLiteral("Σx 6"),
                           QStringLiteral("кінець 3")}));
    const double left = 10 * kPxPerMm, top = 10 * kPxPerMm;
    const Primitive* row2 = findText(p, QStringLiteral("рядок 2"));
    const Primitive* y10 = findText(p, QStringLiteral("y10"));
    const Primitive* end = findText(p, QStringLiteral("кінець 3"));
    ASSERT_TRUE(row2 && y10 && end);
    // The first row's subreports start 20 px into its band, the right one 300 px across.
    EXPECT_NEAR(y10->rect.top(), top + 20, 0.01);
    EXPECT_NEAR(y10->rect.left(), left + 300, 0.01);
    // The left one ran 4 bands of 20 px (three rows and the summary) from there,
    // below the 60 px band that holds it.
    EXPECT_NEAR(row2->rect.top(), top + 20 + 4 * 20, 0.01);
    // The summary follows row 2 in the same way, 20 px in and four 20 px bands below.
    EXPECT_NEAR(end->rect.top(), row2->rect.top() + 20 + 4 * 20, 0.01);
}

// A data band in columns prints its rows side by side, left to right, a line
// as tall as its tallest row; the next band follows below the last line, and
// a line that does not fit starts the next page.
TEST(ReportEngine, DataBandColumns) {
    MemoryDataSource data;
    std::vector<QVariantList> rows;
    // Only row 2 has text, long enough to wrap in its 100 px memo; the others leave T empty.
    for (int i = 1; i <= 121; ++i)
        rows.push_back({i, i == 2 ? QStringLiteral("довгий текст, що займає кілька рядків у вузькій колонці")
                                  : QString()});
    data.add(QStringLiteral("d"), {QStringLiteral("N"), QStringLiteral("T")}, rows);
    // Two columns of 300 px with a 20 px gap put the second column 320 px to the right of the
    // first.
    const QByteArray xml = fr3(QStringLiteral(R"(
<TfrxMasterData Name="M" Top="0" Height="20" Width="700" DataSetName="d" Columns="2" ColumnWidth="300" ColumnGap="20" Stretched="True">
<TfrxMemoView Name="N" Left="0" Top="0" Width="40" Height="18" Text="[d.&#34;N&#34;]"/>
<TfrxMemoView Name="T" Left="40" Top="0" Width="100" Height="18" StretchMode="smActualHeight" Text="[d.&#34;T&#34;]"/>
</TfrxMasterData>
<TfrxFooter Name="F" Top="40" Height="20">%1</TfrxFooter>)")
                                   .arg(memo(QStringLiteral("f"), QStringLiteral("разом [COUNT(M)]"))));
    const PreparedReport r = run(xml, data);
    // 121 rows in two columns make 61 lines, which take two pages.
    ASSERT_EQ(r.pages.size(), 2u);
    const double left = 10 * kPxPerMm, top = 10 * kPxPerMm;
    const PreparedPage& first = r.pages[0];
    const Primitive* n1 = findText(first, QStringLiteral("1"));
    const Primitive* n2 = findText(first, QStringLiteral("2"));
    const Primitive* n3 = findText(first, QStringLiteral("3"));
    const Primitive* n4 = findText(first, QStringLiteral("4"));
    const Primitive* n5 = findText(first, QStringLiteral("5"));
    ASSERT_TRUE(n1 && n2 && n3 && n4 && n5);
    // The only text of more than one line is row 2's; its bottom is where the second line of
    // columns starts.
    const Primitive* tall = nullptr;
    for (const Primitive& p : first.items)
        if (p.kind == Primitive::Kind::Text && p.lines.size() > 1)
            tall = &p;
    ASSERT_TRUE(tall);
    const struct {
        const Primitive* text;
        double x, y;
    } cases[] = {
        {n1, left, top},
        {n2, left + 320, top},
        {n3, left, top + tall->rect.bottom() - top}, // below the taller row beside it
        {n4, left + 320, top + tall->rect.bottom() - top},
        {n5, left, top + tall->rect.bottom() - top + 18}, // a stretched band shrinks to its 18 px memos
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text->lines.join(QString()).toStdString());
        EXPECT_NEAR(c.text->rect.left(), c.x, 0.01);
        EXPECT_NEAR(c.text->rect.top(), c.y, 0.01);
    }
    // Every row once, none below the page's printable end; the footer under the last line.
    QStringList numbers;
    for (const PreparedPage& page : r.pages)
        for (const Primitive& p : page.items) {
            bool ok = false;
            if (p.kind == Primitive::Kind::Text && (p.lines.join(QString()).toInt(&ok), ok))
                numbers.append(p.lines.join(QString()));
            EXPECT_LE(p.rect.bottom(), (297 - 10) * kPxPerMm + 0.01);
        }
    EXPECT_EQ(numbers.size(), 121);
    // Row 121 is alone on its line, in the left column, and the footer sits 18 px below its top
    // because that line holds only 18 px memos.
    const Primitive* last = findText(r.pages[1], QStringLiteral("121"));
    const Primitive* footer = findText(r.pages[1], QStringLiteral("разом 121"));
    ASSERT_TRUE(last && footer);
    EXPECT_NEAR(last->rect.left(), left, 0.01);
    EXPECT_NEAR(footer->rect.top(), last->rect.top() + 18, 0.01);
}
