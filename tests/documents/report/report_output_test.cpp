// Prepared pages written out: PDF with its fonts embedded and the page size
// kept, PNG pages with text painted where the primitives put it, HTML; a
// file that cannot be written leaves nothing behind.

#include "documents/report/fr3_reader.h"
#include "documents/report/prepared_file.h"
#include "documents/report/report_engine.h"
#include "documents/report/report_output.h"
#include "report_fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velta::report;

namespace {

// One A5 page: PaperWidth is in the page attributes, so fr3() leaves out its A4 size. The title
// band holds a framed, filled memo, a line, and a cross-view the engine has no drawing for.
PreparedReport sample() {
    // Static, so the data source handed to the engine stays alive after each return of sample().
    static MemoryDataSource data;
    const QByteArray xml = test::fr3(QStringLiteral(R"(
<TfrxReportTitle Name="T" Top="0" Height="40">
<TfrxMemoView Name="Title" Left="0" Top="0" Width="400" Height="30" Font.Name="Times New Roman" Font.Height="-21" ParentFont="False" Frame.Typ="15" Color="12632256" Text="Кошторис ґїє"/>
<TfrxLineView Name="L" Left="0" Top="35" Width="600" Height="0"/>
<TfrxDBCrossView Name="Cross" Left="450" Top="0" Width="200" Height="38"/>
</TfrxReportTitle>)"),
                                     QString(), QStringLiteral(R"(PaperWidth="148" PaperHeight="210")"));
    // "s.fr3" is only the name readFr3 is given for this template.
    ReportEngine engine(readFr3(xml, QStringLiteral("s.fr3")), data);
    return engine.prepare();
}

} // namespace

// Both the written PDF and a failed write are checked in the same temporary folder, so the final
// entry list also covers the first file.
TEST(ReportOutput, PdfEmbedsFontsAndKeepsThePageSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    writePdf(sample(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/FontFile2")); // TrueType embedded
    // The memo asks for Times New Roman, but the embedded font the test expects is
    // LiberationSerif. Below, 148 mm × 72 / 25.4 ≈ 419.5 pt, so the MediaBox width may print as
    // 419 or 420.
    EXPECT_TRUE(pdf.contains("LiberationSerif"));
    // A5 in points: 148 mm x 210 mm.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 419") || pdf.contains("/MediaBox [0 0 420"))
        << pdf.left(2000).constData();

    // The folder "no/such/folder" does not exist, so opening the output must fail.
    const QString bad = dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    EXPECT_THROW(writePdf(sample(), bad), ReportError);
    EXPECT_FALSE(QFile::exists(bad));
    // Only out.pdf is in the folder: the failed write left no file or partial file anywhere in it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.pdf")});
}

TEST(ReportOutput, PngPagesShowTextFrameAndPlaceholderWhereThePrimitivesAre) {
    QTemporaryDir dir;
    // writePng returns one path per page, and sample() prepares a single page.
    const QStringList files = writePng(sample(), dir.filePath(QStringLiteral("png")), 96);
    ASSERT_EQ(files.size(), 1);
    QImage image(files[0]);
    ASSERT_FALSE(image.isNull());
    // 148 mm / 25.4 × 96 dpi ≈ 559.4 px, so a width of 558 to 560 passes.
    EXPECT_NEAR(image.width(), 148 / 25.4 * 96, 1);
    // The 10 mm page margins in pixels. The test then adds the template's object coordinates to
    // these directly, e.g. Left="450" of the cross-view becomes left + 450.
    const int left = qRound(10 * kPxPerMm), top = qRound(10 * kPxPerMm);
    // The frame's top edge, the grey fill inside, white outside the title.
    // (the one-pixel line falls between pixel rows and is shared by two of them)
    EXPECT_LT(std::min(qGray(image.pixel(left + 200, top - 1)), qGray(image.pixel(left + 200, top))), 150);
    // (390, 25) lies inside the 400 × 30 memo but right of its text, so only the fill colour shows
    // there.
    EXPECT_EQ(image.pixel(left + 390, top + 25), QColor(192, 192, 192).rgb());
    // x = 420 is past the memo's right edge (400) and before the cross-view (450), so nothing is
    // painted there.
    EXPECT_EQ(image.pixel(left + 420, top + 20), QColor(Qt::white).rgb());
    // Dark text pixels inside the title's box.
    int dark = 0;
    // Starting 2 px in from each edge keeps the frame lines out of the count, so only glyph pixels
    // darker than 80 are counted.
    for (int x = left + 2; x < left + 200; ++x)
        for (int y = top + 2; y < top + 28; ++y)
            dark += qGray(image.pixel(x, y)) < 80;
    // More than 50 dark pixels means the title's text was drawn inside its box.
    EXPECT_GT(dark, 50);
    // The unknown cross-table is drawn as a grey placeholder box.
    EXPECT_EQ(image.pixel(left + 455, top + 30), QColor(240, 240, 240).rgb());
}

// The title is at Left="0" Top="0", so its HTML position is just the 10 mm page margins. The page
// size is the A5 148 × 210 mm.
TEST(ReportOutput, HtmlCarriesTheTextsPositionedInMillimetres) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.html"));
    writeHtml(sample(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("Кошторис ґїє")));
    EXPECT_TRUE(html.contains(QStringLiteral("left:10.00mm;top:10.00mm")));
    EXPECT_TRUE(html.contains(QStringLiteral("width:148mm;height:210mm")));
}

TEST(ReportOutput, PreparedReportSavedAndOpenedAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.fp3"));
    PreparedReport original = sample();
    // A hand-made picture and a justified text item are appended, so the round trip covers an
    // image and per-line fullWidth flags, which sample() does not produce.
    Primitive picture;
    picture.kind = Primitive::Kind::Picture;
    picture.rect = QRectF(1, 2, 30, 40);
    // The one-colour 3 × 2 image lets pixel (0, 0) stand for the whole picture when compared after
    // loading.
    picture.image = QImage(3, 2, QImage::Format_ARGB32);
    picture.image.fill(QColor(10, 20, 30));
    original.pages[0].items.push_back(picture);
    Primitive justified;
    justified.kind = Primitive::Kind::Text;
    // hAlign 3 is the value the engine gives an HAlign="haBlock" memo, as
    // JustifiedAndTurnedTextPainted below relies on.
    justified.hAlign = 3;
    justified.lines = QStringList{QStringLiteral("a b"), QStringLiteral("c d"), QStringLiteral("e")};
    justified.fullWidth = QList<bool>{true, false, false};
    original.pages[0].items.push_back(justified);
    savePrepared(original, path);
    const PreparedReport opened = openPrepared(path);
    ASSERT_EQ(opened.pages.size(), original.pages.size());
    EXPECT_EQ(opened.pages[0].sizeMm, original.pages[0].sizeMm);
    ASSERT_EQ(opened.pages[0].items.size(), original.pages[0].items.size());
    // Items are compared by index, so saving and opening must keep their order. Positions must
    // agree to 1e-9, so coordinates must be written with enough digits.
    for (size_t i = 0; i < original.pages[0].items.size(); ++i) {
        const Primitive& a = original.pages[0].items[i];
        const Primitive& b = opened.pages[0].items[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_NEAR(a.rect.left(), b.rect.left(), 1e-9);
        EXPECT_NEAR(a.rect.height(), b.rect.height(), 1e-9);
        EXPECT_EQ(a.lines, b.lines);
        // QList::value returns false past the end of the list, so a list stored shorter than lines
        // still compares equal when the missing flags are false.
        for (qsizetype l = 0; l < a.lines.size(); ++l)
            EXPECT_EQ(a.fullWidth.value(l), b.fullWidth.value(l)) << i << ' ' << l;
        EXPECT_EQ(a.font.family, b.font.family);
        EXPECT_EQ(a.fill, b.fill);
        EXPECT_EQ(a.label, b.label);
        EXPECT_EQ(a.image.pixel(0, 0), b.image.pixel(0, 0));
    }
    // The same pages paint the same picture.
    QImage one(200, 200, QImage::Format_RGB32), two(200, 200, QImage::Format_RGB32);
    one.fill(Qt::white);
    two.fill(Qt::white);
    {
        // The painters are scoped so they finish painting before the two images are compared.
        QPainter p1(&one), p2(&two);
        paintPage(p1, original.pages[0], 0.25, 24);
        paintPage(p2, opened.pages[0], 0.25, 24);
    }
    // The opened page must paint pixel for pixel like the original.
    EXPECT_EQ(one, two);

    QFile bad(dir.filePath(QStringLiteral("bad.fp3")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The XML stops inside an element. Both this broken file and a missing one must raise
    // ReportError.
    bad.write("<velta-prepared-report><page width=\"210\"><text x=\"1\"");
    bad.close();
    EXPECT_THROW(openPrepared(bad.fileName()), ReportError);
    EXPECT_THROW(openPrepared(dir.filePath(QStringLiteral("missing.fp3"))), ReportError);
}

namespace {

// The box around the dark pixels inside r.
QRect inkBox(const QImage& image, const QRect& r) {
    // Starts as an empty QRect. Each dark pixel (grey below 128) is united into it, so it stays
    // empty when r holds no ink. Both loops include r's bottom and right edges.
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// A justified paragraph meets both edges on every line but its last; text
// turned a quarter runs up (or down) its object instead of across it.
TEST(ReportOutput, JustifiedAndTurnedTextPainted) {
    static MemoryDataSource data;
    const QString words =
        QStringLiteral("Замовник доручає, а виконавець бере на себе обов'язок виконати роботи "
                       "із землеустрою в строк і на умовах цього договору кінець");
    // "Plain" is the same text, left-aligned, 320 px to the right of "Block". Each line of the
    // justified text is compared with its left-aligned copy. "Up" and "Down" are narrow, tall
    // memos turned 90 and 270.
    const QByteArray xml = test::fr3(QStringLiteral(R"(
<TfrxReportTitle Name="T" Top="0" Height="300">
<TfrxMemoView Name="Block" Left="0" Top="0" Width="300" Height="120" HAlign="haBlock" Text="%1"/>
<TfrxMemoView Name="Plain" Left="320" Top="0" Width="300" Height="120" Text="%1"/>
<TfrxMemoView Name="Up" Left="0" Top="130" Width="24" Height="160" Rotation="90" Text="Вертикально"/>
<TfrxMemoView Name="Down" Left="100" Top="130" Width="24" Height="160" Rotation="270" Text="Вертикально"/>
</TfrxReportTitle>)")
                                         .arg(words));
    ReportEngine engine(readFr3(xml, QStringLiteral("j.fr3")), data);
    const PreparedReport r = engine.prepare();
    // Only "Block" has HAlign haBlock, so it is the single text item with hAlign 3.
    const Primitive* block = nullptr;
    for (const Primitive& p : r.pages.at(0).items)
        if (p.kind == Primitive::Kind::Text && p.hAlign == 3)
            block = &p;
    ASSERT_TRUE(block);
    // At least three lines, so there are lines before the last one that must be stretched.
    ASSERT_GE(block->lines.size(), 3);
    EXPECT_EQ(block->fullWidth.size(), block->lines.size());
    EXPECT_TRUE(block->fullWidth.front());
    EXPECT_FALSE(block->fullWidth.back()); // the paragraph's last line keeps its own length

    // The image covers a whole A4 page at the pixel scale used for the margins, and paintPage is
    // given 1 and 96 to match that scale.
    QImage image(qRound(210 * kPxPerMm), qRound(297 * kPxPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, r.pages[0], 1, 96);
    }
    const int left = qRound(10 * kPxPerMm), top = qRound(10 * kPxPerMm);
    const int lineHeight = qRound(block->lineHeight);
    for (int line = 0; line < block->lines.size(); ++line) {
        SCOPED_TRACE(line);
        const int y = top + 1 + line * lineHeight;
        const QRect justified = inkBox(image, QRect(left, y, 300, lineHeight - 2));
        // The left-aligned copy, moved over the justified one.
        const QRect plain = inkBox(image, QRect(left + 320, y, 300, lineHeight - 2)).translated(-320, 0);
        ASSERT_FALSE(justified.isEmpty());
        EXPECT_NEAR(justified.left(), plain.left(), 1);
        if (line + 1 < block->lines.size()) {
            // Every line but the last must reach within 5 px of the 300 px right edge (2 px inset
            // plus 3 px slack) and end further right than the left-aligned copy.
            EXPECT_GE(justified.right(), left + 300 - 2 - 3);
            EXPECT_LT(plain.right(), justified.right());
        } else {
            // The last line is not stretched, so it ends exactly where the left-aligned copy ends.
            EXPECT_EQ(justified.right(), plain.right());
        }
    }
    // Each search box reaches 5 px beyond both sides of its 24 × 160 memo. Ink drawn outside the
    // memo would therefore be caught and fail the containment check, and text drawn across would
    // come out wider than tall.
    for (int x : {0, 100}) {
        SCOPED_TRACE(x);
        const QRect ink = inkBox(image, QRect(left + x - 5, top + 125, 34, 170));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.height(), 4 * ink.width());
        EXPECT_GT(ink.height(), 60);
        EXPECT_TRUE(QRect(left + x, top + 130, 24, 160).contains(ink));
    }
}
