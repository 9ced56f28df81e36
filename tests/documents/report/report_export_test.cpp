// The preview's other export formats from hand-made pages: the spreadsheet's cells, merges,
// borders and page breaks, the rich-text document's frames and pages, GIF and PNG page images,
// and what a failed write leaves behind (nothing); finding text in prepared pages.

#include "documents/report/prepared_find.h"
#include "documents/report/report_export.h"
#include "documents/report/report_model.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

using namespace velta::report;

namespace {

Primitive text(QRectF rect, QStringList lines, int hAlign = 0) {
    Primitive t;
    t.kind = Primitive::Kind::Text;
    t.rect = rect;
    t.lines = std::move(lines);
    t.font.family = QStringLiteral("Liberation Serif");
    t.font.pointSize = 10;
    t.lineHeight = 16;
    t.ascent = 12;
    t.hAlign = hAlign;
    return t;
}

Primitive line(QPointF a, QPointF b, double width = 1) {
    Primitive l;
    l.kind = Primitive::Kind::Line;
    l.rect = QRectF(a, b);
    l.penWidth = width;
    return l;
}

// Page 1: a title over two columns, a row of two cells underlined, a second text drawn over the
// sum, a grey fill; page 2: one text.
PreparedReport pages() {
    PreparedReport r;
    r.name = QStringLiteral("Кошторис");
    PreparedPage one;
    one.items.push_back(text({38, 38, 200, 20}, {QStringLiteral("Кошторис {№ 15}")}, 2));
    Primitive fill;
    fill.kind = Primitive::Kind::Fill;
    fill.rect = QRectF(38, 58, 100, 20);
    fill.fill = QColor(192, 192, 192);
    fill.penWidth = 0;
    one.items.push_back(fill);
    one.items.push_back(text({38, 58, 100, 20}, {QStringLiteral("Сума")}));
    one.items.push_back(text({138, 58, 100, 20}, {QStringLiteral("4 255,67")}, 1));
    one.items.push_back(text({138, 58, 100, 20}, {QStringLiteral("дубль")}));
    one.items.push_back(line({38, 78}, {238, 78}));
    one.items.push_back(line({238, 58}, {238, 78}, 2));
    PreparedPage two;
    two.items.push_back(text({38, 38, 200, 36}, {QStringLiteral("Сторінка"), QStringLiteral("друга")}));
    r.pages = {one, two};
    return r;
}

QByteArray zipEntry(const QString& path, const char* name) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(zip, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(zip, name, 0)) {
            data.resize(qsizetype(st.size));
            data.resize(qsizetype(std::max<zip_int64_t>(0, zip_fread(f, data.data(), st.size))));
            zip_fclose(f);
        }
    }
    zip_close(zip);
    return data;
}

struct Sheet {
    QMap<QString, QString> cells; // "B2" -> text
    QMap<QString, int> styles;    // "B2" -> style index
    QStringList merges;
    QStringList breaks;
};

Sheet readSheet(const QString& path) {
    QStringList strings;
    QXmlStreamReader ss(zipEntry(path, "xl/sharedStrings.xml"));
    QString current;
    bool inSi = false;
    while (!ss.atEnd()) {
        ss.readNext();
        if (ss.isStartElement() && ss.name() == QLatin1String("si")) {
            inSi = true;
            current.clear();
        } else if (inSi && ss.isStartElement() && ss.name() == QLatin1String("t")) {
            current += ss.readElementText();
        } else if (ss.isEndElement() && ss.name() == QLatin1String("si")) {
            strings << current;
            inSi = false;
        }
    }
    Sheet sheet;
    QXmlStreamReader x(zipEntry(path, "xl/worksheets/sheet1.xml"));
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("c")) {
            ref = a.value(QLatin1String("r")).toString();
            sheet.styles[ref] = a.value(QLatin1String("s")).toInt();
        } else if (x.name() == QLatin1String("v")) {
            sheet.cells[ref] = strings.value(x.readElementText().toInt());
        } else if (x.name() == QLatin1String("mergeCell")) {
            sheet.merges << a.value(QLatin1String("ref")).toString();
        } else if (x.name() == QLatin1String("brk")) {
            sheet.breaks << a.value(QLatin1String("id")).toString();
        }
    }
    return sheet;
}

} // namespace

TEST(ReportExport, SpreadsheetCellsFollowTheTexts) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    writeXlsx(pages(), path);
    const Sheet sheet = readSheet(path);
    // Columns at 0, 38, 138, 238 px; page 1 rows at 0, 38, 58, 78 px, page 2 from row 5.
    EXPECT_EQ(sheet.cells.value(QStringLiteral("B2")), QStringLiteral("Кошторис {№ 15}"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("B3")), QStringLiteral("Сума"));
    // A text drawn over another shares its cell instead of being lost.
    EXPECT_EQ(sheet.cells.value(QStringLiteral("C3")), QStringLiteral("4 255,67\nдубль"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("B6")), QStringLiteral("Сторінка\nдруга"));
    EXPECT_EQ(sheet.cells.size(), 4);
    EXPECT_EQ(sheet.merges, (QStringList{QStringLiteral("B2:C2"), QStringLiteral("B6:C6")}));
    EXPECT_EQ(sheet.breaks, QStringList{QStringLiteral("4")});

    // The underline is the bottom border of the row above it and the top of the one below; the
    // fill is the background of its cell only.
    const QByteArray styles = zipEntry(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("<bottom style=\"thin\">")) << styles.constData();
    EXPECT_TRUE(styles.contains("<right style=\"medium\">")) << styles.constData();
    EXPECT_TRUE(styles.contains("FFC0C0C0"));
    EXPECT_TRUE(styles.contains("Times New Roman"));
    EXPECT_NE(sheet.styles.value(QStringLiteral("B3")), sheet.styles.value(QStringLiteral("C3")));
    EXPECT_TRUE(sheet.styles.contains(QStringLiteral("C4"))) << "the top border below the line";
    EXPECT_FALSE(sheet.styles.contains(QStringLiteral("D4")));
}

TEST(ReportExport, RichTextHasAFramePerTextAndASectionPerPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.rtf"));
    writeRtf(pages(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    // Groups balance once escaped braces are left out, and the outer group closes at the end.
    int depth = 0;
    qsizetype closed = -1;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0) << i;
        if (depth == 0 && closed < 0)
            closed = i;
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(closed, rtf.trimmed().size() - 1);
    EXPECT_TRUE(rtf.contains("\\paperw11906\\paperh16838")); // A4 in twips
    EXPECT_EQ(rtf.count("\\sect\\sectd"), 1);                // two pages
    EXPECT_EQ(rtf.count("\\posx"), 5);                       // one frame per text
    // The title: 2 px in from its left edge, centred, its braces escaped, Cyrillic as Unicode.
    EXPECT_TRUE(rtf.contains("\\posx600\\posy"));
    EXPECT_TRUE(rtf.contains("\\qc"));
    EXPECT_TRUE(
        rtf.contains("\\u1050?\\u1086?\\u1096?\\u1090?\\u1086?\\u1088?\\u1080?\\u1089? \\{\\u8470? 15\\}"));
    // The two-line text keeps its break; the lines are shapes; the fonts have their Windows names.
    EXPECT_TRUE(rtf.contains("\\line \\u1076?\\u1088?\\u1091?\\u1075?\\u1072?"));
    EXPECT_EQ(rtf.count("{\\sn shapeType}{\\sv 20}"), 2);
    EXPECT_TRUE(rtf.contains("Times New Roman;"));
}

TEST(ReportExport, PageImagesOnePerPageAndNoneLeftOnFailure) {
    QTemporaryDir dir;
    for (const char* format : {"GIF", "PNG"}) {
        SCOPED_TRACE(format);
        const QString suffix = QString::fromLatin1(format).toLower();
        const QStringList files =
            writePageImages(pages(), dir.filePath(QStringLiteral("page.") + suffix), format, 96);
        ASSERT_EQ(files, (QStringList{dir.filePath(QStringLiteral("page_001.") + suffix),
                                      dir.filePath(QStringLiteral("page_002.") + suffix)}));
        QFile f(files[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(3) == QByteArray(format == QByteArray("GIF") ? "GIF" : "\x89PN"));
        const QImage image(files[0]);
        ASSERT_FALSE(image.isNull());
        EXPECT_NEAR(image.width(), 210 / 25.4 * 96, 1);
        // The grey fill, white paper, the underline's dark pixels.
        EXPECT_EQ(image.pixel(130, 62), QColor(192, 192, 192).rgb());
        EXPECT_EQ(image.pixel(400, 600), QColor(Qt::white).rgb());
        EXPECT_LT(std::min(qGray(image.pixel(200, 77)), qGray(image.pixel(200, 78))), 160);
    }
    // One page goes to the name given.
    PreparedReport single = pages();
    single.pages.pop_back();
    const QString one = dir.filePath(QStringLiteral("one.gif"));
    EXPECT_EQ(writePageImages(single, one, "GIF", 96), QStringList{one});

    // The second page cannot be written: the first is taken back.
    QTemporaryDir failing;
    ASSERT_TRUE(QDir(failing.path()).mkdir(QStringLiteral("x_002.png")));
    EXPECT_THROW(writePageImages(pages(), failing.filePath(QStringLiteral("x.png")), "PNG", 96), ReportError);
    EXPECT_EQ(QDir(failing.path()).entryList(QDir::Files), QStringList());
}

TEST(ReportExport, AFailedWriteLeavesNoFileAndKeepsTheOldOne) {
    QTemporaryDir dir;
    for (const ExportChoice& choice : exportChoices()) {
        SCOPED_TRACE(choice.suffix.toStdString());
        const QString bad = dir.filePath(QStringLiteral("no/such/out.") + choice.suffix);
        EXPECT_THROW(exportReport(pages(), choice.format, bad), ReportError);
        EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("no"))).exists());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A spreadsheet written over an older file replaces it whole, with no temporary left beside it.
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EXPECT_EQ(exportReport(pages(), ExportFormat::Xlsx, path), QStringList{path});
    EXPECT_TRUE(readSheet(path).cells.contains(QStringLiteral("B2")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.xlsx")});
}

TEST(ReportExport, FindTextGoesPageByPageAndRoundOnce) {
    const PreparedReport r = pages();
    const struct {
        const char* text;
        std::optional<TextHit> after;
        std::optional<std::pair<int, int>> expected; // page, item
    } cases[] = {
        {"сума", std::nullopt, std::pair{0, 2}},           // any case
        {"ДРУГА", std::nullopt, std::pair{1, 0}},          // on the second page
        {"сторінка друга", std::nullopt, std::pair{1, 0}}, // over the report's line break
        {"4 255", TextHit{0, 2}, std::pair{0, 3}},
        {"Сума", TextHit{0, 2}, std::pair{0, 2}}, // round to the same hit
        {"Кошторис", TextHit{1, 0}, std::pair{0, 0}},
        {"немає", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto hit = findText(r, QString::fromUtf8(c.text), c.after);
        ASSERT_EQ(hit.has_value(), c.expected.has_value());
        if (hit) {
            EXPECT_EQ(hit->page, c.expected->first);
            EXPECT_EQ(hit->item, c.expected->second);
        }
    }
    EXPECT_FALSE(findText(PreparedReport{}, QStringLiteral("x")));
}
