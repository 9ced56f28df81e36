// The .fr3 reader on small templates of our own: the encodings and quirks of
// files written by the different versions, defaults, unknown objects, and the
// band tree built from the vertical order of the bands.

#include "documents/report/fr3_reader.h"
#include "report_fixtures.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

using namespace velta::report;
using velta::report::test::fr3;

namespace {

// Returns the first object of the first band on the first page; each test that uses it builds a
// template where that object is the memo being checked.
const ReportObject& firstObject(const Report& r) {
    return r.pages.at(0).bands.at(0).objects.at(0);
}

} // namespace

TEST(Fr3Reader, DecodesWindows1251UnderUtf8DeclarationAndUtf8WithBom) {
    // The text mixes Cyrillic letters, a double quote and an expression in brackets, so it only
    // compares equal if both the encoding and the entity handling are right.
    const QString text = QStringLiteral("Кошторис № [frxCost.\"Cost_Number\"] від ґудзика");
    // Quotes in the text become &#34; so the value fits inside the double-quoted Memo.Text
    // attribute; the reader has to turn the entity back into a quote for the comparison with text
    // to hold.
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport><TfrxReportPage><TfrxMasterData Name="M" Top="10" Height="20">
<TfrxMemoView Name="Memo1" Memo.Text="%1"/></TfrxMasterData></TfrxReportPage></TfrxReport>)")
                            .arg(QString(text).replace(QLatin1Char('"'), QLatin1String("&#34;")));
    // The whole document is converted to Windows-1251, declaration included, so its bytes
    // contradict the utf-8 it declares; the reader must still give back the original text.
    const Report cp = readFr3(velta::core::toCp1251(xml), QStringLiteral("cp.fr3"));
    EXPECT_EQ(firstObject(cp).text, text);
    // EF BB BF is the UTF-8 byte order mark, put in front of a document that really is UTF-8.
    const Report utf = readFr3(QByteArray("\xEF\xBB\xBF") + xml.toUtf8(), QStringLiteral("utf.fr3"));
    EXPECT_EQ(firstObject(utf).text, text);
}

TEST(Fr3Reader, RawControlByteInScriptAndLowerCaseAttributeNames) {
    QByteArray xml = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport ScriptText.text="var x: Integer;&#13;&#10;begin x := 1; end.)";
    // A raw 0x13 is appended on its own after the escaped CR LF; XML 1.0 does not allow this
    // character, so a strict parser would reject the whole file.
    xml += '\x13';
    // Propdata, memo.text and halign are written in lower case; text and alignment are only read
    // if attribute names are matched without regard to case.
    xml += R"(" Propdata="">
<TfrxReportPage><TfrxMasterData Name="M" Top="10" Height="20">
<TfrxMemoView Name="Memo1" memo.text="abc" halign="haRight"/></TfrxMasterData></TfrxReportPage></TfrxReport>)";
    const Report r = readFr3(xml, QStringLiteral("ctl.fr3"));
    // The &#13;&#10; entities come out as CR LF in the script.
    EXPECT_TRUE(r.script.startsWith(QStringLiteral("var x: Integer;\r\nbegin")));
    // The raw control byte is dropped, not kept in the script.
    EXPECT_FALSE(r.script.contains(QChar(0x13)));
    EXPECT_EQ(firstObject(r).text, QStringLiteral("abc"));
    EXPECT_EQ(firstObject(r).hAlign, HAlign::Right);
}

TEST(Fr3Reader, AttributeValuesNumbersEnumsAndDefaults) {
    // One row per memo: the attribute string spliced into it and every value expected after
    // reading.
    struct Case {
        const char* attrs;
        double left, width;
        HAlign h;
        VAlign v;
        bool wordWrap;
        StretchMode stretch;
        int frameTyp;
        int fontPt;
        int fontStyle;
    } cases[] = {
        // Omitted properties take the published defaults.
        {"", 0, 0, HAlign::Left, VAlign::Top, true, StretchMode::DontStretch, 0, 10, 0},
        {R"(Left="10,5" Width="718,1107" HAlign="haCenter" VAlign="vaBottom")", 10.5, 718.1107,
         HAlign::Center, VAlign::Bottom, true, StretchMode::DontStretch, 0, 10, 0},
        {R"(Left="10.5" Width="20" HAlign="2" VAlign="2" WordWrap="False")", 10.5, 20, HAlign::Center,
         VAlign::Center, false, StretchMode::DontStretch, 0, 10, 0},
        {R"(HAlign="haBlock" StretchMode="smActualHeight" Frame.Typ="15" ParentFont="False" Font.Height="-16" Font.Style="1")",
         0, 0, HAlign::Block, VAlign::Top, true, StretchMode::ActualHeight, 15, 12, 1},
        {R"(HAlign="7" StretchMode="2" Frame.Typ="8" ParentFont="False" Font.Height="-13,3333330154419")", 0,
         0, HAlign::Left, VAlign::Top, true, StretchMode::MaxHeight, 8, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        // The attributes go into a single memo inside a master band, so firstObject reaches it.
        const QByteArray xml = fr3(QStringLiteral(R"(<TfrxMasterData Name="M" Top="10" Height="20">
<TfrxMemoView Name="Memo1" %1/></TfrxMasterData>)")
                                       .arg(QLatin1String(c.attrs)));
        const ReportObject& o = firstObject(readFr3(xml, QStringLiteral("t.fr3")));
        // Numbers accept both a comma and a dot as decimal separator: "10,5" and "10.5" both read
        // as 10.5, and "718,1107" as 718.1107.
        EXPECT_DOUBLE_EQ(o.rect.left(), c.left);
        EXPECT_DOUBLE_EQ(o.rect.width(), c.width);
        // Alignments come as names (haCenter, vaBottom) or as numbers; "2" reads as Center for
        // both HAlign and VAlign, and the unknown "7" falls back to Left.
        EXPECT_EQ(o.hAlign, c.h);
        EXPECT_EQ(o.vAlign, c.v);
        EXPECT_EQ(o.wordWrap, c.wordWrap);
        // StretchMode works the same way: smActualHeight by name, "2" as MaxHeight; without the
        // attribute it is DontStretch.
        EXPECT_EQ(o.stretchMode, c.stretch);
        EXPECT_EQ(o.frame.typ, c.frameTyp);
        // The expected point sizes match |Font.Height| × 72 / 96: 16 gives 12 and 13.333 gives 10,
        // with qRound absorbing the fraction; with no Font.Height the size is 10.
        EXPECT_EQ(qRound(o.font.pointSize()), c.fontPt);
        EXPECT_EQ(o.font.style, c.fontStyle);
        // Gaps and font name are the same in every case because none of the attribute strings sets
        // them.
        EXPECT_DOUBLE_EQ(o.gapX, 2);
        EXPECT_DOUBLE_EQ(o.gapY, 1);
        EXPECT_EQ(o.font.name, QStringLiteral("Arial"));
    }
}

TEST(Fr3Reader, UnknownObjectsKeepClassAndRectangle) {
    // The cross view holds a child element of its own, yet only the cross view becomes an object,
    // so the band has two objects; the memo after it is still read, here through a plain Text
    // attribute.
    const Report r = readFr3(fr3(QStringLiteral(R"(<TfrxMasterData Name="M" Top="10" Height="60">
<TfrxDBCrossView Name="Cross1" Left="5" Top="6" Width="100" Height="40"><TfrxCrossCell Name="x"/></TfrxDBCrossView>
<TfrxMemoView Name="After" Text="ok"/></TfrxMasterData>)")),
                             QStringLiteral("cross.fr3"));
    const auto& objects = r.pages.at(0).bands.at(0).objects;
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].kind, ObjectKind::Unknown);
    EXPECT_EQ(objects[0].className, QStringLiteral("TfrxDBCrossView"));
    // An unknown class keeps its class name and a rectangle built from Left, Top, Width and
    // Height.
    EXPECT_EQ(objects[0].rect, QRectF(5, 6, 100, 40));
    EXPECT_EQ(objects[1].text, QStringLiteral("ok"));
    // Exactly one warning is raised, and it names the object Cross1.
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_TRUE(r.warnings[0].contains(QStringLiteral("Cross1")));
}

TEST(Fr3Reader, DatasetsAndVariablesAsElementsOrPropertyData) {
    // Datasets and variables as child elements; the second dataset item has no DataSet attribute
    // and is still listed under its DataSetName.
    const QByteArray modern = R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<TfrxReport><Datasets><item DataSet="frxCost" DataSetName="frxCost"/><item DataSetName="frxCostSrv"/></Datasets>
<Variables><item Name=" Firm"/><item Name="Title" Value="'Кошторис'"/></Variables><TfrxReportPage/></TfrxReport>)";
    const Report a = readFr3(modern, QStringLiteral("m.fr3"));
    EXPECT_EQ(a.datasets, (QStringList{QStringLiteral("frxCost"), QStringLiteral("frxCostSrv")}));
    // The variable " Firm", whose name starts with a space and has no Value, is not kept, so only
    // Title remains; its value stays as the expression text, quotes included.
    ASSERT_EQ(a.variables.size(), 1u);
    EXPECT_EQ(a.variables[0].second, QStringLiteral("'Кошторис'"));

    // The same as a Delphi filer stream: "Left" int16, "Datasets" list, "Variables" list.
    auto shortString = [](const QByteArray& s) { return QByteArray(1, char(s.size())) + s; };
    // A property written before the lists, laid out as the comment above says; the reader has to
    // step over it to reach them.
    QByteArray stream = shortString("Left") + QByteArray("\x03\x10\x00", 3);
    // Each list item is one short string of attribute text, the same attributes the modern form
    // writes on item elements.
    stream += shortString("Datasets") + '\x01' + '\x06' +
              shortString(R"(DataSet="x" DataSetName="frxCost")") + '\x00';
    stream += shortString("Variables") + '\x01' + '\x06' + shortString(R"(Name=" Cat")") + '\x06' +
              shortString(R"(Name="Rate" Value="20")") + '\x00';
    // The stream is stored as upper-case hex in the root's PropData attribute, inside an otherwise
    // plain XML document.
    const QByteArray old = R"(<?xml version="1.0" encoding="utf-8"?><TfrxReport PropData=")" +
                           stream.toHex().toUpper() + R"("><TfrxReportPage/></TfrxReport>)";
    const Report b = readFr3(old, QStringLiteral("o.fr3"));
    // The dataset is listed by its DataSetName, frxCost, not by its DataSet value "x".
    EXPECT_EQ(b.datasets, QStringList{QStringLiteral("frxCost")});
    // As in the modern form, " Cat" is dropped and only Rate is kept; its value is the bare text
    // 20.
    ASSERT_EQ(b.variables.size(), 1u);
    EXPECT_EQ(b.variables[0].first, QStringLiteral("Rate"));
    EXPECT_EQ(b.variables[0].second, QStringLiteral("20"));
}

TEST(Fr3Reader, PaperSizeFromStoredValuesOrPaperSizeAndOrientation) {
    // The fixture page written with three empty arguments keeps its stored width, which reads as
    // 210.
    const Report stored = readFr3(fr3(QString(), QString(), QString()), QStringLiteral("a.fr3"));
    EXPECT_DOUBLE_EQ(stored.pages[0].paperWidth, 210);
    // With no stored width or height, the size comes from PaperSize and Orientation; landscape
    // gives width 297 and height 210.
    const Report derived =
        readFr3(R"(<TfrxReport><TfrxReportPage Orientation="poLandscape" PaperSize="9"/></TfrxReport>)",
                QStringLiteral("b.fr3"));
    EXPECT_DOUBLE_EQ(derived.pages[0].paperWidth, 297);
    EXPECT_DOUBLE_EQ(derived.pages[0].paperHeight, 210);
}

TEST(Fr3Reader, FaultsNameTheFile) {
    // Each case holds bytes that must fail and a piece of text the error message must contain.
    const struct {
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"<TfrxReport><TfrxReportPage><TfrxMasterData", "bad.fr3"},
        {"<html/>", "TfrxReport"},
        {"", "bad.fr3"},
        {"\x1F\x8B\x08", "gzip"},
    };
    for (const auto& c : cases) {
        try {
            // Reaching ADD_FAILURE means nothing was thrown; the catch checks both the case's
            // piece and the file name.
            readFr3(c.bytes, QStringLiteral("bad.fr3"));
            ADD_FAILURE() << "no error for " << c.bytes.constData();
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.says))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("bad.fr3")));
        }
    }
    // A path that cannot be opened also throws ReportError instead of returning an empty report.
    EXPECT_THROW(loadFr3File(QStringLiteral("/nonexistent/x.fr3")), ReportError);
}

// Bands are written in any order; the tree follows their Top.
TEST(Fr3Reader, BandTreeFromVerticalOrder) {
    // Sorted by Top the bands run Title 0, Child1 20, Header1 80, GroupOuter 100, GroupInner 120,
    // Master1 150, Detail1 200, Sub1 220, DetailFooter 240, GFInner 260, GFOuter 280, Footer1 300,
    // Master2 400, PF 900; every link below follows from that order.
    const QByteArray xml = fr3(QStringLiteral(R"(
<TfrxFooter Name="Footer1" Top="300" Height="10"/>
<TfrxDetailData Name="Detail1" Top="200" Height="10" DataSetName="d"/>
<TfrxGroupHeader Name="GroupOuter" Top="100" Height="10" Condition="m.&#34;A&#34;"/>
<TfrxMasterData Name="Master1" Top="150" Height="10" DataSetName="m"/>
<TfrxGroupHeader Name="GroupInner" Top="120" Height="10" Condition="m.&#34;B&#34;"/>
<TfrxHeader Name="Header1" Top="80" Height="10"/>
<TfrxGroupFooter Name="GFInner" Top="260" Height="10"/>
<TfrxGroupFooter Name="GFOuter" Top="280" Height="10"/>
<TfrxSubdetailData Name="Sub1" Top="220" Height="10" DataSetName="s"/>
<TfrxFooter Name="DetailFooter" Top="240" Height="10"/>
<TfrxMasterData Name="Master2" Top="400" Height="10" RowCount="3"/>
<TfrxPageFooter Name="PF" Top="900" Height="10"/>
<TfrxReportTitle Name="Title" Top="0" Height="10" Child="Child1"/>
<TfrxChild Name="Child1" Top="20" Height="10"/>)"));
    const Page page = readFr3(xml, QStringLiteral("tree.fr3")).pages.at(0);
    // Returns -2 for a name that is not found, so a missing band cannot pass for -1, the value the
    // tree uses for no link.
    auto index = [&](const char* name) {
        for (int i = 0; i < int(page.bands.size()); ++i)
            if (page.bands[i].name == QLatin1String(name))
                return i;
        return -2;
    };
    auto band = [&](const char* name) -> const Band& { return page.bands.at(index(name)); };
    // Master data bands are listed in Top order.
    EXPECT_EQ(page.masters, (std::vector<int>{index("Master1"), index("Master2")}));
    // The group headers above Master1 are attached to it, outer first.
    EXPECT_EQ(band("Master1").groups, (std::vector<int>{index("GroupOuter"), index("GroupInner")}));
    // Group footers close in reverse order: the inner one at 260, then the outer one at 280.
    EXPECT_EQ(band("GroupInner").groupFooter, index("GFInner"));
    EXPECT_EQ(band("GroupOuter").groupFooter, index("GFOuter"));
    // A group footer links back to the data band of its group.
    EXPECT_EQ(band("GFOuter").groupData, index("Master1"));
    EXPECT_EQ(band("Master1").header, index("Header1"));
    EXPECT_EQ(band("Master1").footer, index("Footer1"));
    // Detail1 at 200 is a detail of Master1, and Sub1 at 220 is a detail of Detail1.
    EXPECT_EQ(band("Master1").details, std::vector<int>{index("Detail1")});
    EXPECT_EQ(band("Detail1").details, std::vector<int>{index("Sub1")});
    // DetailFooter at 240 follows Sub1, the nearest data band above it, so Detail1 has no footer;
    // Footer1 at 300, past both group footers, belongs to Master1.
    EXPECT_EQ(band("Detail1").footer, -1);
    EXPECT_EQ(band("Sub1").footer, index("DetailFooter"));
    // The child link comes from Title's Child attribute, matched by band name.
    EXPECT_EQ(band("Title").child, index("Child1"));
    EXPECT_EQ(page.pageFooter, index("PF"));
    // RowCount is read on a master band that has no dataset.
    EXPECT_EQ(band("Master2").rowCount, 3);
    EXPECT_TRUE(page.treeWarnings.isEmpty()) << page.treeWarnings.join(QLatin1Char('\n')).toStdString();
}
