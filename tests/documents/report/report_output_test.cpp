// Prepared pages written out: PDF with its fonts embedded and the page size
// kept, PNG pages with text painted where the primitives put it, HTML; a
// file that cannot be written leaves nothing behind.

#include "documents/report/fr3_reader.h"
#include "documents/report/report_engine.h"
#include "documents/report/report_output.h"
#include "report_fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velta::report;

namespace {

PreparedReport sample() {
    static MemoryDataSource data;
    const QByteArray xml = test::fr3(QStringLiteral(R"(
<TfrxReportTitle Name="T" Top="0" Height="40">
<TfrxMemoView Name="Title" Left="0" Top="0" Width="400" Height="30" Font.Name="Times New Roman" Font.Height="-21" ParentFont="False" Frame.Typ="15" Color="12632256" Text="Кошторис ґїє"/>
<TfrxLineView Name="L" Left="0" Top="35" Width="600" Height="0"/>
<TfrxDBCrossView Name="Cross" Left="450" Top="0" Width="200" Height="38"/>
</TfrxReportTitle>)"),
                                     QString(), QStringLiteral(R"(PaperWidth="148" PaperHeight="210")"));
    ReportEngine engine(readFr3(xml, QStringLiteral("s.fr3")), data);
    return engine.prepare();
}

} // namespace

TEST(ReportOutput, PdfEmbedsFontsAndKeepsThePageSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    writePdf(sample(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/FontFile2")); // TrueType embedded
    EXPECT_TRUE(pdf.contains("LiberationSerif"));
    // A5 in points: 148 mm x 210 mm.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 419") || pdf.contains("/MediaBox [0 0 420"))
        << pdf.left(2000).constData();

    const QString bad = dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    EXPECT_THROW(writePdf(sample(), bad), ReportError);
    EXPECT_FALSE(QFile::exists(bad));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.pdf")});
}

TEST(ReportOutput, PngPagesShowTextFrameAndPlaceholderWhereThePrimitivesAre) {
    QTemporaryDir dir;
    const QStringList files = writePng(sample(), dir.filePath(QStringLiteral("png")), 96);
    ASSERT_EQ(files.size(), 1);
    QImage image(files[0]);
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), 148 / 25.4 * 96, 1);
    const int left = qRound(10 * kPxPerMm), top = qRound(10 * kPxPerMm);
    // The frame's top edge, the grey fill inside, white outside the title.
    // (the one-pixel line falls between pixel rows and is shared by two of them)
    EXPECT_LT(std::min(qGray(image.pixel(left + 200, top - 1)), qGray(image.pixel(left + 200, top))), 150);
    EXPECT_EQ(image.pixel(left + 390, top + 25), QColor(192, 192, 192).rgb());
    EXPECT_EQ(image.pixel(left + 420, top + 20), QColor(Qt::white).rgb());
    // Dark text pixels inside the title's box.
    int dark = 0;
    for (int x = left + 2; x < left + 200; ++x)
        for (int y = top + 2; y < top + 28; ++y)
            dark += qGray(image.pixel(x, y)) < 80;
    EXPECT_GT(dark, 50);
    // The unknown cross-table is drawn as a grey placeholder box.
    EXPECT_EQ(image.pixel(left + 455, top + 30), QColor(240, 240, 240).rgb());
}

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
