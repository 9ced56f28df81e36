/*
 * Writes a prepared report's pages as an XLSX spreadsheet, an RTF document or one image per page,
 * and dispatches every export format to its writer. For XLSX, every edge of every primitive
 * becomes a candidate grid line, and lines that lie close together snap into one. Columns are
 * shared by all pages, while rows are built per page and stacked with a page break between pages.
 * Fills and straight lines become cell backgrounds and borders, texts become cells or merged
 * ranges with cached formats, and pictures float over their cells. For RTF, texts, pictures and
 * labels go into absolutely positioned frames, and lines, fills and ellipses become page-anchored
 * shapes, with the font and colour tables gathered over the whole report. Each writer works
 * through a temporary or save file that replaces the target only when complete, and failures come
 * as ReportError naming the file.
 */
#include "documents/report/report_export.h"

#include "documents/report/prepared_file.h"
#include "documents/report/report_model.h"
#include "documents/report/report_output.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryFile>

#include <gif_lib.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace velta::report {

namespace {

// Builds the ReportError each writer throws: the path, then the reason in parentheses when one is
// given, such as a library or file error string.
ReportError writeError(const QString& path, const QString& why = {}) {
    return ReportError(why.isEmpty() ? QStringLiteral("%1: не вдається записати файл").arg(path)
                                     : QStringLiteral("%1: не вдається записати файл (%2)").arg(path, why));
}

// Spreadsheets and word processors know the template's fonts by their Windows names.
QString documentFamily(const QString& family) {
    // Reverses the Liberation substitution that resolveFontFamily makes for painting, and gives a
    // nameless font Arial so every text cell and RTF run names a family.
    if (family == QLatin1String("Liberation Sans"))
        return QStringLiteral("Arial");
    if (family == QLatin1String("Liberation Serif"))
        return QStringLiteral("Times New Roman");
    if (family == QLatin1String("Liberation Mono"))
        return QStringLiteral("Courier New");
    return family.isEmpty() ? QStringLiteral("Arial") : family;
}

// A line's rect carries its direction, so either side may be negative. Under half a pixel either
// way counts as flat, and a zero-size rect counts as both horizontal and vertical.
bool isHorizontal(const Primitive& p) {
    return std::abs(p.rect.height()) < 0.5;
}
bool isVertical(const Primitive& p) {
    return std::abs(p.rect.width()) < 0.5;
}

// ---------------------------------------------------------------- XLSX

// Coordinates closer than this become one grid line, so that texts a
// template meant to align do not leave hair-thin rows and columns between them.
constexpr double kSnapPx = 2.0;

// Collects coordinates along one axis and, once built, turns them into a sorted list of grid
// lines. Every add must come before build, because index and at assume the sorted, snapped list.
class Edges {
public:
    void add(double v) { m_values.push_back(v); }
    void build() {
        std::sort(m_values.begin(), m_values.end());
        std::vector<double> snapped;
        // Snapping compares with the last kept line, not the last value seen. For example, 0, 1.5,
        // 3 and 10 build to 0, 3 and 10, because 1.5 lies within 2 of 0 while 3 does not.
        for (double v : m_values)
            if (snapped.empty() || v - snapped.back() > kSnapPx)
                snapped.push_back(v);
        m_values = std::move(snapped);
    }
    // The nearest grid line.
    int index(double v) const {
        const auto it = std::lower_bound(m_values.begin(), m_values.end(), v);
        int i = int(it - m_values.begin());
        if (i >= int(m_values.size()))
            return int(m_values.size()) - 1;
        if (i > 0 && v - m_values[i - 1] < m_values[i] - v)
            --i;
        return i;
    }
    int size() const { return int(m_values.size()); }
    double at(int i) const { return m_values[i]; }

private:
    std::vector<double> m_values;
};

// Feeds one page's primitive edges into the two axes. The page's top and bottom always become
// rows, while the caller adds the right edge so that columns can span all pages.
void addEdges(const PreparedPage& page, Edges& columns, Edges& rows) {
    columns.add(0);
    rows.add(0);
    rows.add(page.sizeMm.height() * kPxPerMm);
    for (const Primitive& p : page.items) {
        const QRectF r = p.rect.normalized();
        if (p.kind == Primitive::Kind::Line && !isHorizontal(p) && !isVertical(p))
            continue; // a slanted line has no cell edge to become
        columns.add(r.left());
        columns.add(r.right());
        rows.add(r.top());
        rows.add(r.bottom());
    }
}

// One cell side as the spreadsheet library takes it. The default of no border is what CellStyle's
// equality uses to recognise an untouched cell.
struct Border {
    int style = LXW_BORDER_NONE;
    lxw_color_t color = 0;
    bool operator==(const Border&) const = default;
};

struct CellStyle {
    // Stays LXW_COLOR_UNSET until a fill covers the cell, so a default CellStyle marks a cell that
    // needs no blank write.
    lxw_color_t background = LXW_COLOR_UNSET;
    Border top, bottom, left, right;
    bool operator==(const CellStyle&) const = default;
};

// A text placed on one page. Its rows and columns are inclusive and relative to that page's first
// sheet row, and source points into the page's items for its font and alignment.
struct TextCell {
    int row1, col1, row2, col2;
    QString text;
    const Primitive* source;
};

// Packs the colour as 0xRRGGBB and drops alpha.
lxw_color_t lxwColor(const QColor& c) {
    return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue());
}

// Pen width wins over pen style: a 2 px dashed line becomes a medium solid border, while a 1 px
// line of style 2 becomes dotted. A line without a valid pen colour is black.
Border borderOf(const Primitive& line) {
    Border b;
    b.style = line.penWidth >= 2.5   ? LXW_BORDER_THICK
              : line.penWidth >= 1.5 ? LXW_BORDER_MEDIUM
              : line.penStyle == 1   ? LXW_BORDER_DASHED
              : line.penStyle == 2   ? LXW_BORDER_DOTTED
                                     : LXW_BORDER_THIN;
    b.color = lxwColor(line.pen.isValid() ? line.pen : QColor(Qt::black));
    return b;
}

// Hands out workbook formats, one per distinct cell look, so equal looks reuse a format instead of
// adding another to the workbook.
class XlsxWriter {
public:
    explicit XlsxWriter(lxw_workbook* book) : m_book(book) {}

    lxw_format* format(const CellStyle& cell, const Primitive* text) {
        // The key joins the background and each side's style and colour, plus, for text, the font,
        // alignments and whether it wraps. Calls with equal keys get the same pointer.
        QString key = QStringLiteral("%1|%2,%3|%4,%5|%6,%7|%8,%9")
                          .arg(cell.background)
                          .arg(cell.top.style)
                          .arg(cell.top.color)
                          .arg(cell.bottom.style)
                          .arg(cell.bottom.color)
                          .arg(cell.left.style)
                          .arg(cell.left.color)
                          .arg(cell.right.style)
                          .arg(cell.right.color);
        if (text)
            key += QStringLiteral("|%1|%2|%3|%4|%5|%6|%7")
                       .arg(text->font.family)
                       .arg(text->font.pointSize)
                       .arg(text->font.style)
                       .arg(text->font.color.rgb())
                       .arg(text->hAlign)
                       .arg(text->vAlign)
                       .arg(text->lines.size() > 1);
        if (lxw_format* f = m_formats.value(key))
            return f;
        lxw_format* f = workbook_add_format(m_book);
        if (cell.background != LXW_COLOR_UNSET) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, cell.background);
        }
        // Sets a side only when it has a border, so sides left at none add nothing to the format.
        const auto side = [f](const Border& b, void (*setStyle)(lxw_format*, uint8_t),
                              void (*setColor)(lxw_format*, lxw_color_t)) {
            if (b.style != LXW_BORDER_NONE) {
                setStyle(f, uint8_t(b.style));
                setColor(f, b.color);
            }
        };
        side(cell.top, format_set_top, format_set_top_color);
        side(cell.bottom, format_set_bottom, format_set_bottom_color);
        side(cell.left, format_set_left, format_set_left_color);
        side(cell.right, format_set_right, format_set_right_color);
        if (text) {
            format_set_font_name(f, documentFamily(text->font.family).toUtf8().constData());
            format_set_font_size(f, text->font.pointSize);
            if (text->font.style & FontBold)
                format_set_bold(f);
            if (text->font.style & FontItalic)
                format_set_italic(f);
            if (text->font.style & FontUnderline)
                format_set_underline(f, LXW_UNDERLINE_SINGLE);
            if (text->font.style & FontStrikeOut)
                format_set_font_strikeout(f);
            format_set_font_color(f, lxwColor(text->font.color));
            // These are the same alignment codes writeText reads: hAlign 1 right, 2 centre, 3
            // justify, anything else left; vAlign 1 bottom, 2 centre, anything else top.
            format_set_align(f, text->hAlign == 1   ? LXW_ALIGN_RIGHT
                                : text->hAlign == 2 ? LXW_ALIGN_CENTER
                                : text->hAlign == 3 ? LXW_ALIGN_JUSTIFY
                                                    : LXW_ALIGN_LEFT);
            format_set_align(f, text->vAlign == 1   ? LXW_ALIGN_VERTICAL_BOTTOM
                                : text->vAlign == 2 ? LXW_ALIGN_VERTICAL_CENTER
                                                    : LXW_ALIGN_VERTICAL_TOP);
            // Wrapping is on only for texts the report already broke into several lines, so their
            // newline-joined lines show as separate lines in the cell.
            if (text->lines.size() > 1)
                format_set_text_wrap(f);
        }
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_workbook* m_book;
    QHash<QString, lxw_format*> m_formats;
};

// Turns any library status other than success into a writeError carrying the library's own
// message.
void check(lxw_error error, const QString& path) {
    if (error != LXW_NO_ERROR)
        throw writeError(path, QString::fromUtf8(lxw_strerror(error)));
}

// Lays the whole report out on one worksheet: one column grid shared by every page, then, for each
// page, a row grid appended below the previous page's rows.
void writeSheet(const PreparedReport& report, lxw_workbook* book, lxw_worksheet* sheet, const QString& path) {
    Edges columns;
    for (const PreparedPage& page : report.pages) {
        // Only columns are wanted here, so the rows gathered into unused are discarded.
        Edges unused;
        addEdges(page, columns, unused);
        columns.add(page.sizeMm.width() * kPxPerMm);
    }
    columns.build();
    // With only one grid line the sheet still gets one column, 64 px wide by the fallback below.
    const int columnCount = std::max(1, columns.size() - 1);
    if (columnCount > LXW_COL_MAX)
        throw writeError(path, QStringLiteral("забагато стовпців для електронної таблиці"));
    for (int c = 0; c < columnCount; ++c) {
        const double px = columns.size() > 1 ? columns.at(c + 1) - columns.at(c) : 64;
        // Column widths count characters of the default font: 7 pixels each and 5 of padding.
        const double chars = px > 12 ? (px - 5) / 7 : px / 12;
        // A 75 px column gives (75 − 5) / 7 = 10 characters, while a 6 px sliver gives 0.5.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), chars, nullptr);
    }
    // The sheet imitates the page, so gridlines and margins are removed. For a 210 × 297 mm first
    // page in either orientation, the paper code and orientation are set to follow it; other sizes
    // keep the library's default paper.
    worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);
    worksheet_set_margins(sheet, 0, 0, 0, 0);
    if (!report.pages.empty()) {
        const QSizeF size = report.pages.front().sizeMm;
        if (std::abs(size.width() - 210) < 1 && std::abs(size.height() - 297) < 1)
            worksheet_set_paper(sheet, 9);
        else if (std::abs(size.width() - 297) < 1 && std::abs(size.height() - 210) < 1) {
            worksheet_set_paper(sheet, 9);
            worksheet_set_landscape(sheet);
        }
    }

    XlsxWriter formats(book);
    std::vector<lxw_row_t> breaks;
    // The sheet row where the current page begins; each page's grid is local and offset by this.
    int firstRow = 0;
    for (const PreparedPage& page : report.pages) {
        Edges rows, unused;
        addEdges(page, unused, rows);
        rows.build();
        const int rowCount = std::max(1, rows.size() - 1);
        // The sum is taken in 64 bits so it cannot overflow before the comparison.
        if (qint64(firstRow) + rowCount > LXW_ROW_MAX)
            throw writeError(path, QStringLiteral("забагато рядків для електронної таблиці"));
        // Every page except the first starts with a horizontal page break at its first row.
        if (firstRow > 0)
            breaks.push_back(lxw_row_t(firstRow));
        for (int r = 0; r < rowCount; ++r) {
            const double px = rows.size() > 1 ? rows.at(r + 1) - rows.at(r) : 20;
            // Row heights are in points, three quarters of a 96 dpi pixel, so a 20 px row becomes
            // 15 pt.
            worksheet_set_row(sheet, lxw_row_t(firstRow + r), px * 0.75, nullptr);
        }

        // Row-major over the page's local grid; cell, span and owner all index it the same way.
        std::vector<CellStyle> cells(size_t(rowCount) * columnCount);
        const auto cell = [&](int r, int c) -> CellStyle& { return cells[size_t(r) * columnCount + c]; };
        // Maps a rect to inclusive cell ranges. Its top and left pick their nearest lines, and its
        // bottom and right pick the cell before their nearest line. The result is clamped to at
        // least one cell inside the grid, so with rows 0, 20 and 40 a rect from 0 to 40 covers
        // rows 0 and 1.
        const auto span = [&](const QRectF& rect, int& r1, int& c1, int& r2, int& c2) {
            const QRectF n = rect.normalized();
            r1 = std::clamp(rows.index(n.top()), 0, rowCount - 1);
            r2 = std::clamp(rows.index(n.bottom()) - 1, r1, rowCount - 1);
            c1 = std::clamp(columns.index(n.left()), 0, columnCount - 1);
            c2 = std::clamp(columns.index(n.right()) - 1, c1, columnCount - 1);
        };
        std::vector<TextCell> texts;
        std::vector<int> owner(cells.size(), -1); // the text whose merged range holds the cell
        for (const Primitive& p : page.items) {
            int r1, c1, r2, c2;
            span(p.rect, r1, c1, r2, c2);
            switch (p.kind) {
            case Primitive::Kind::Fill:
            case Primitive::Kind::Ellipse:
                // A fill or ellipse paints the background of every cell in its range, with later
                // items overwriting earlier ones. An invalid or fully transparent fill paints
                // nothing.
                if (p.fill.isValid() && p.fill.alpha() > 0)
                    for (int r = r1; r <= r2; ++r)
                        for (int c = c1; c <= c2; ++c)
                            cell(r, c).background = lxwColor(p.fill);
                break;
            case Primitive::Kind::Line: {
                if (p.penWidth <= 0 || (!isHorizontal(p) && !isVertical(p)))
                    break;
                const Border b = borderOf(p);
                const QRectF n = p.rect.normalized();
                // A border belongs to the two cells meeting at the line's grid edge. A horizontal
                // line at edge e sets the bottom of row e − 1 and the top of row e, skipping the
                // side that falls outside the grid at the first and last edges.
                if (isHorizontal(p)) {
                    const int edge = rows.index(n.top());
                    for (int c = c1; c <= c2; ++c) {
                        if (edge > 0)
                            cell(edge - 1, c).bottom = b;
                        if (edge < rowCount)
                            cell(edge, c).top = b;
                    }
                } else {
                    const int edge = columns.index(n.left());
                    for (int r = r1; r <= r2; ++r) {
                        if (edge > 0)
                            cell(r, edge - 1).right = b;
                        if (edge < columnCount)
                            cell(r, edge).left = b;
                    }
                }
                break;
            }
            case Primitive::Kind::Text:
            case Primitive::Kind::Placeholder: {
                // A placeholder exports its label as text; a text's broken lines are joined with
                // newlines.
                const QString text =
                    p.kind == Primitive::Kind::Text ? p.lines.join(QLatin1Char('\n')) : p.label;
                if (text.isEmpty())
                    break;
                // Ownership is checked at the top-left cell only: if an earlier text holds it,
                // this text is appended there and gets no range of its own.
                const int taken = owner[size_t(r1) * columnCount + c1];
                if (taken >= 0) {
                    // Texts drawn over each other share the cell rather than one being lost.
                    texts[taken].text += QLatin1Char('\n') + text;
                    break;
                }
                // A range running into another text's stops short of it.
                for (int c = c1 + 1; c <= c2; ++c)
                    for (int r = r1; r <= r2; ++r)
                        if (owner[size_t(r) * columnCount + c] >= 0)
                            c2 = c - 1;
                // With columns already cut back at the first owned column, rows are cut at the
                // first owned row within those columns, so ranges never overlap.
                for (int r = r1 + 1; r <= r2; ++r)
                    for (int c = c1; c <= c2; ++c)
                        if (owner[size_t(r) * columnCount + c] >= 0)
                            r2 = r - 1;
                // Every cell of the range records this text's index, so later texts find it.
                for (int r = r1; r <= r2; ++r)
                    for (int c = c1; c <= c2; ++c)
                        owner[size_t(r) * columnCount + c] = int(texts.size());
                texts.push_back({r1, c1, r2, c2, text, &p});
                break;
            }
            case Primitive::Kind::Picture: {
                if (p.image.isNull())
                    break;
                QImage image = p.image;
                image.setDotsPerMeterX(3780); // 96 dpi: the scale below is in template pixels
                image.setDotsPerMeterY(3780);
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
                lxw_image_options options{};
                // The image anchors at its top-left cell and is offset from that cell's lines in
                // template pixels. It is scaled from its own pixel size to the rect's size.
                options.x_offset = int32_t(p.rect.left() - columns.at(c1));
                options.y_offset = int32_t(p.rect.top() - rows.at(r1));
                options.x_scale = p.rect.width() / image.width();
                options.y_scale = p.rect.height() / image.height();
                check(
                    worksheet_insert_image_buffer_opt(sheet, lxw_row_t(firstRow + r1), lxw_col_t(c1),
                                                      reinterpret_cast<const unsigned char*>(png.constData()),
                                                      size_t(png.size()), &options),
                    path);
                break;
            }
            }
        }

        // Texts are written only after all of the page's items are placed, because a fill or
        // border later in the items still changes the format of a text's top-left cell.
        for (const TextCell& t : texts) {
            const QByteArray utf8 = t.text.toUtf8();
            const lxw_row_t row = lxw_row_t(firstRow + t.row1);
            lxw_format* f = formats.format(cell(t.row1, t.col1), t.source);
            // A range of more than one cell is merged, carrying the text and format; a single cell
            // gets a plain string.
            if (t.row2 > t.row1 || t.col2 > t.col1)
                check(worksheet_merge_range(sheet, row, lxw_col_t(t.col1), lxw_row_t(firstRow + t.row2),
                                            lxw_col_t(t.col2), utf8.constData(), f),
                      path);
            else
                check(worksheet_write_string(sheet, row, lxw_col_t(t.col1), utf8.constData(), f), path);
        }
        // Cells keep their own background and borders, inside merged ranges too.
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; c < columnCount; ++c) {
                // Skips each text's top-left cell, which already holds its text, and every cell
                // with no fill or border. Other cells of a merged range are written blank with the
                // text's font so their own backgrounds and borders stay.
                const int o = owner[size_t(r) * columnCount + c];
                if (o >= 0 && texts[o].row1 == r && texts[o].col1 == c)
                    continue;
                if (cell(r, c) == CellStyle{})
                    continue;
                worksheet_write_blank(sheet, lxw_row_t(firstRow + r), lxw_col_t(c),
                                      formats.format(cell(r, c), o >= 0 ? texts[o].source : nullptr));
            }
        // The next page's rows start right after this page's last row.
        firstRow += rowCount;
    }
    if (!breaks.empty()) {
        // The list ends with a zero; the format keeps at most 1023 breaks.
        if (breaks.size() > 1023)
            breaks.resize(1023);
        breaks.push_back(0);
        worksheet_set_h_pagebreaks(sheet, breaks.data());
    }
}

// A file written by name (the spreadsheet library opens its own) goes to a
// temporary name beside path and is renamed into place only when complete.
class TemporaryBeside {
public:
    // Opening and closing the temporary file reserves a unique name next to path, in the same
    // directory as the target. The spreadsheet library then opens that name itself.
    explicit TemporaryBeside(const QString& path) : m_path(path) {
        m_file.setFileTemplate(path + QStringLiteral(".XXXXXX"));
        if (!m_file.open())
            throw writeError(path, m_file.errorString());
        m_file.close();
    }
    QString name() const { return m_file.fileName(); }
    // Until commit succeeds, destroying the object removes the temporary file, so a failed export
    // leaves no temporary file behind. After the rename, auto-removal is turned off because the
    // temporary name no longer exists.
    void commit() {
        const QByteArray from = QFile::encodeName(name()), to = QFile::encodeName(m_path);
        // POSIX replaces the old file in one step; elsewhere it has to go first.
        if (std::rename(from.constData(), to.constData()) != 0 &&
            (!QFile::remove(m_path) || std::rename(from.constData(), to.constData()) != 0))
            throw writeError(m_path);
        m_file.setAutoRemove(false);
    }

private:
    QString m_path;
    QTemporaryFile m_file;
};

// ---------------------------------------------------------------- RTF

constexpr double kTwipsPerPx = 15.0; // 1440 twips per inch over 96 pixels

// Rounds to whole twips: 100 px become 1500, with halves rounding away from zero.
int twips(double px) {
    return int(std::lround(px * kTwipsPerPx));
}

QByteArray rtfText(const QString& text) {
    QByteArray out;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 32 && u < 128) {
            out += char(u);
        } else if (u >= 128) {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// Builds a whole RTF document in memory: the constructor writes the body, and document wraps it in
// the font and colour tables gathered along the way.
class RtfWriter {
public:
    explicit RtfWriter(const PreparedReport& report) {
        // A first pass registers fonts and colours in page order, and Arial is added so
        // placeholder labels always find it. Anything first met while writing the body is still
        // appended, since document builds the tables afterwards.
        for (const PreparedPage& page : report.pages)
            for (const Primitive& p : page.items) {
                if (p.kind == Primitive::Kind::Text)
                    fontIndex(documentFamily(p.font.family));
                colorIndex(p.font.color);
                colorIndex(p.pen);
            }
        fontIndex(QStringLiteral("Arial"));
        m_body.clear();
        for (size_t i = 0; i < report.pages.size(); ++i)
            writePage(report.pages[i], i == 0);
    }

    QByteArray document() const {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\n{\\fonttbl";
        // Fonts are numbered by their position in m_fonts, the same index fontIndex returned while
        // the body was written.
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset204 " + rtfText(m_fonts[i]) + ";}";
        out += "}\n{\\colortbl;";
        for (const QRgb rgb : m_colors) {
            const QColor c(rgb);
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                   "\\blue" + QByteArray::number(c.blue()) + ';';
        }
        out += "}\n";
        out += m_body;
        out += "}\n";
        return out;
    }

private:
    // Returns the family's table index, appending the family on first sight; an index never
    // changes once given.
    int fontIndex(const QString& family) {
        int i = int(m_fonts.indexOf(family));
        if (i < 0) {
            i = int(m_fonts.size());
            m_fonts << family;
        }
        return i;
    }
    int colorIndex(const QColor& color) {
        // Invalid colours count as black. The search compares RGB only, so colours that differ
        // only in alpha share an entry.
        const QColor c = color.isValid() ? color : QColor(Qt::black);
        int i = int(m_colors.indexOf(c.rgb()));
        if (i < 0) {
            i = int(m_colors.size());
            m_colors << c.rgb();
        }
        return i + 1; // entry 0 is the automatic colour
    }

    // Every page becomes a section of its own size with zero margins. Only the first page also
    // sets the document's paper; later pages open with \sect.
    void writePage(const PreparedPage& page, bool first) {
        const QByteArray w = QByteArray::number(twips(page.sizeMm.width() * kPxPerMm));
        const QByteArray h = QByteArray::number(twips(page.sizeMm.height() * kPxPerMm));
        if (first)
            m_body += "\\paperw" + w + "\\paperh" + h + "\\margl0\\margr0\\margt0\\margb0\n";
        else
            m_body += "\\sect";
        m_body += "\\sectd\\sbkpage\\pgwsxn" + w + "\\pghsxn" + h +
                  "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\\headery0\\footery0\n";
        // The page's shapes hang on one small paragraph at its top; the
        // frames stand on the page by themselves.
        m_body += "\\pard\\plain\\fs2 ";
        // z rises in page order, so shapes later in the items lie above earlier ones.
        int z = 0;
        for (const Primitive& p : page.items)
            if (p.kind == Primitive::Kind::Line || p.kind == Primitive::Kind::Fill ||
                p.kind == Primitive::Kind::Ellipse || p.kind == Primitive::Kind::Placeholder)
                writeShape(p, z++);
        m_body += "\\par\n";
        // Texts, pictures and labels follow as positioned frames. A placeholder is drawn twice: as
        // a grey shape above, and as a label frame here.
        for (const Primitive& p : page.items) {
            if (p.kind == Primitive::Kind::Text)
                writeText(p);
            else if (p.kind == Primitive::Kind::Picture)
                writePicture(p);
            else if (p.kind == Primitive::Kind::Placeholder)
                writeLabel(p);
        }
    }

    // An absolutely positioned frame in page coordinates. The negative height makes the height
    // exact, and width and height are at least one twip.
    QByteArray frame(const QRectF& r) {
        return "\\pard\\plain\\phpg\\pvpg\\posx" + QByteArray::number(twips(r.left())) + "\\posy" +
               QByteArray::number(twips(r.top())) + "\\absw" +
               QByteArray::number(std::max(1, twips(r.width()))) + "\\absh-" +
               QByteArray::number(std::max(1, twips(r.height()))) + "\\nowrap\\dxfrtext0";
    }

    void writeText(const Primitive& t) {
        // Places the lines where the report did: after the top gap, a gap above the bottom when
        // bottom-aligned, or in the middle of the spare height. A 100 px rect with two 20 px
        // lines, centred, starts its frame at 30 px.
        const double height = t.lines.size() * t.lineHeight;
        double top = t.rect.top() + t.gapY;
        if (t.vAlign == 1)
            top = t.rect.bottom() - t.gapY - height;
        else if (t.vAlign == 2)
            top = t.rect.top() + (t.rect.height() - height) / 2;
        // The frame holds exactly the lines the report broke, at the report's
        // line spacing, so nothing reflows in the word processor.
        const QRectF box(t.rect.left() + t.gapX, top, std::max(1.0, t.rect.width() - 2 * t.gapX),
                         std::max(t.lineHeight, height));
        m_body += frame(box);
        m_body += t.hAlign == 1 ? "\\qr" : t.hAlign == 2 ? "\\qc" : t.hAlign == 3 ? "\\qj" : "\\ql";
        m_body += "\\sl-" + QByteArray::number(std::max(1, twips(t.lineHeight))) + "\\slmult0";
        m_body += "\\f" + QByteArray::number(fontIndex(documentFamily(t.font.family)));
        // \fs counts half-points, so a 10 pt font becomes \fs20.
        m_body += "\\fs" + QByteArray::number(std::lround(t.font.pointSize * 2));
        m_body += "\\cf" + QByteArray::number(colorIndex(t.font.color));
        if (t.font.style & FontBold)
            m_body += "\\b";
        if (t.font.style & FontItalic)
            m_body += "\\i";
        if (t.font.style & FontUnderline)
            m_body += "\\ul";
        if (t.font.style & FontStrikeOut)
            m_body += "\\strike";
        m_body += ' ';
        for (qsizetype i = 0; i < t.lines.size(); ++i) {
            if (i > 0)
                m_body += "\\line ";
            m_body += rtfText(t.lines[i]);
        }
        m_body += "\\par\n";
    }

    void writeLabel(const Primitive& p) {
        // The label sits inside the placeholder box, 2 px in from the sides and 1 px from top and
        // bottom, in 7 pt Arial.
        m_body += frame(p.rect.adjusted(2, 1, -2, -1));
        m_body += "\\f" + QByteArray::number(fontIndex(QStringLiteral("Arial"))) + "\\fs14 " +
                  rtfText(p.label) + "\\par\n";
    }

    // Embeds the image as PNG hex in 128-character lines. picw and pich give its pixel size, and
    // the goals give the frame's size in twips, so the reader scales the image to fit.
    void writePicture(const Primitive& p) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        p.image.save(&buffer, "PNG");
        m_body += frame(p.rect);
        m_body += " {\\pict\\pngblip\\picw" + QByteArray::number(p.image.width()) + "\\pich" +
                  QByteArray::number(p.image.height()) + "\\picwgoal" +
                  QByteArray::number(twips(p.rect.width())) + "\\pichgoal" +
                  QByteArray::number(twips(p.rect.height())) + '\n';
        const QByteArray hex = png.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            m_body += hex.mid(i, 128) + '\n';
        m_body += "}\\par\n";
    }

    // One drawing property as a name and an integer value.
    static QByteArray property(const char* name, qint64 value) {
        return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + QByteArray::number(value) + "}}";
    }

    // Writes a drawing shape placed by page coordinates in twips and anchored to the page rather
    // than to any text; z orders it among the page's shapes.
    void writeShape(const Primitive& p, int z) {
        const QRectF n = p.rect.normalized();
        int type = 1; // rectangle
        if (p.kind == Primitive::Kind::Line)
            type = 20;
        else if (p.kind == Primitive::Kind::Ellipse)
            type = 3;
        m_body += "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(twips(n.left())) + "\\shptop" +
                  QByteArray::number(twips(n.top())) + "\\shpright" + QByteArray::number(twips(n.right())) +
                  "\\shpbottom" + QByteArray::number(twips(n.bottom())) +
                  "\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz" +
                  QByteArray::number(z);
        m_body += property("shapeType", type);
        // Colours in the drawing properties are 0xBBGGRR.
        const auto bgr = [](const QColor& c) {
            return qint64(c.red() | (c.green() << 8) | (c.blue() << 16));
        };
        if (p.kind == Primitive::Kind::Line) {
            // A line is drawn from the rectangle's top-left to its bottom-right corner;
            // one rising to the right is the same box flipped.
            if ((p.rect.width() < 0) != (p.rect.height() < 0))
                m_body += property("fFlipV", 1);
        }
        const bool placeholder = p.kind == Primitive::Kind::Placeholder;
        // A placeholder gets a light grey fill and a 1 px grey dashed outline whatever its own
        // colours. A line is never filled.
        const QColor fill = placeholder ? QColor(240, 240, 240) : p.fill;
        if (p.kind != Primitive::Kind::Line && fill.isValid() && fill.alpha() > 0) {
            m_body += property("fFilled", 1);
            m_body += property("fillColor", bgr(fill));
        } else {
            m_body += property("fFilled", 0);
        }
        const double penWidth = placeholder ? 1 : p.penWidth;
        if (penWidth > 0) {
            m_body += property("fLine", 1);
            m_body += property("lineColor", bgr(placeholder ? QColor(128, 128, 128) : p.pen));
            m_body += property("lineWidth", qint64(std::lround(penWidth * 9525))); // EMU per pixel
            // Placeholders and pen style 1 use dashing value 2, styles 2 and 6 use value 1, and
            // every other style stays solid.
            if (placeholder || p.penStyle == 1)
                m_body += property("lineDashing", 2);
            else if (p.penStyle == 2 || p.penStyle == 6)
                m_body += property("lineDashing", 1);
        } else {
            m_body += property("fLine", 0);
        }
        m_body += "}}";
    }

    QStringList m_fonts;
    QList<QRgb> m_colors;
    QByteArray m_body;
};

// ---------------------------------------------------------------- GIF

int writeToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    // giflib's output callback: it appends each block to the QByteArray passed as UserData to
    // EGifOpen and reports every byte as written.
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// A page in at most 256 colours. Most pages have no more (black text with
// the greys of its smoothed edges, white paper, a few fills) and keep them
// exactly; a page with more is reduced by median cut over its own colours.
QByteArray encodeGif(const QImage& page) {
    // RGB888 gives three bytes per pixel in red, green, blue order, which both passes below read
    // scan line by scan line.
    const QImage image = page.convertToFormat(QImage::Format_RGB888);
    const int w = image.width(), h = image.height();
    const size_t n = size_t(w) * h;
    std::vector<GifByteType> indices(n);
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(GifMakeMapObject(256, nullptr),
                                                                   GifFreeMapObject);
    if (!map)
        return {};
    QHash<quint32, int> palette;
    // The scan ends once a 257th colour is found: it is marked with 256 so the size test sees the
    // overflow, the break leaves the row, and the loop condition ends the rows.
    for (int y = 0; y < h && palette.size() <= 256; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const quint32 rgb =
                (quint32(line[3 * x]) << 16) | (quint32(line[3 * x + 1]) << 8) | line[3 * x + 2];
            auto it = palette.constFind(rgb);
            if (it == palette.constEnd()) {
                if (palette.size() == 256) {
                    palette.insert(rgb, 256); // one too many: the exact palette does not do
                    break;
                }
                const int index = int(palette.size());
                it = palette.insert(rgb, index);
                map->Colors[index] = {GifByteType(rgb >> 16), GifByteType(rgb >> 8), GifByteType(rgb)};
            }
            indices[size_t(y) * w + x] = GifByteType(it.value());
        }
    }
    // Too many colours: the exact indices are dropped, and median cut recomputes the colour map
    // and every pixel's index from separate red, green and blue planes.
    if (palette.size() > 256) {
        std::vector<GifByteType> red(n), green(n), blue(n);
        for (int y = 0; y < h; ++y) {
            const uchar* line = image.constScanLine(y);
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * w + x;
                red[i] = line[3 * x];
                green[i] = line[3 * x + 1];
                blue[i] = line[3 * x + 2];
            }
        }
        int colours = 256;
        if (GifQuantizeBuffer(unsigned(w), unsigned(h), &colours, red.data(), green.data(), blue.data(),
                              indices.data(), map->Colors) == GIF_ERROR)
            return {};
    }
    QByteArray bytes;
    int error = 0;
    // Any giflib failure returns an empty array, which writePageImages reports as a write error.
    GifFileType* gif = EGifOpen(&bytes, writeToBuffer, &error);
    if (!gif)
        return {};
    // An 8-bit screen with the one global map and background index 0, holding a single
    // non-interlaced image that fills it, written row by row from indices.
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map.get()) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, indices.data() + size_t(y) * w, w) == GIF_OK;
    // The file is closed even after a failed step, and a failed close also fails the encoding.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok ? bytes : QByteArray();
}

QByteArray encodeImage(const QImage& image, const char* format) {
    // GIF uses the encoder above; other formats use Qt's image writers, and a failed save gives an
    // empty array.
    if (qstricmp(format, "GIF") == 0)
        return encodeGif(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, format) ? bytes : QByteArray();
}

} // namespace

const std::vector<ExportChoice>& exportChoices() {
    // The export formats offered, in this order, with display names and file suffixes, built once
    // on the first call. ExportFormat::Prepared has no entry here, though exportReport handles it.
    static const std::vector<ExportChoice> choices = {
        {ExportFormat::Pdf, QStringLiteral("Документ PDF"), QStringLiteral("pdf")},
        {ExportFormat::Html, QStringLiteral("Сторінка HTML"), QStringLiteral("html")},
        {ExportFormat::Xlsx, QStringLiteral("Електронна таблиця Excel"), QStringLiteral("xlsx")},
        {ExportFormat::Rtf, QStringLiteral("Документ RTF"), QStringLiteral("rtf")},
        {ExportFormat::Png, QStringLiteral("Зображення PNG"), QStringLiteral("png")},
        {ExportFormat::Gif, QStringLiteral("Зображення GIF"), QStringLiteral("gif")},
    };
    return choices;
}

void writeXlsx(const PreparedReport& report, const QString& path) {
    // Writes through TemporaryBeside because the library opens the file by name. If anything
    // throws before commit, the temporary file is removed and path is left as it was.
    TemporaryBeside temporary(path);
    lxw_workbook_options options{};
    // Constant-memory mode stays off because cells are written out of row order: each page's texts
    // first, then its blank styled cells.
    options.constant_memory = LXW_FALSE;
    const QByteArray name = QFile::encodeName(temporary.name());
    lxw_workbook* book = workbook_new_opt(name.constData(), &options);
    if (!book)
        throw writeError(path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    try {
        writeSheet(report, book, sheet, path);
    } catch (...) {
        workbook_close(book);
        throw;
    }
    // The title buffer lives to the end of the function, past workbook_close.
    const QByteArray title = report.name.toUtf8();
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(title.constData());
    workbook_set_properties(book, &properties);
    // Closing the workbook writes the file, and only a successful close lets it replace path.
    check(workbook_close(book), path);
    temporary.commit();
}

void writeRtf(const PreparedReport& report, const QString& path) {
    // The document is built in full before the file is opened, and QSaveFile replaces path only on
    // commit, so a failure leaves any existing file unchanged.
    const QByteArray rtf = RtfWriter(report).document();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size() || !file.commit())
        throw writeError(path, file.errorString());
}

QStringList writePageImages(const PreparedReport& report, const QString& path, const char* format, int dpi) {
    const QFileInfo info(path);
    QStringList names;
    // A single page keeps path; several pages get a three-digit page number after the base name,
    // so report.png with three pages gives report_001.png to report_003.png beside it. A report
    // with no pages writes nothing and returns an empty list.
    if (report.pages.size() == 1) {
        names << path;
    } else {
        // completeBaseName keeps every dot but the last, so a.b.png numbers as a.b_001.png.
        const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
        for (size_t i = 0; i < report.pages.size(); ++i)
            names << info.dir().filePath(QStringLiteral("%1_%2%3")
                                             .arg(info.completeBaseName())
                                             .arg(i + 1, 3, 10, QLatin1Char('0'))
                                             .arg(suffix));
    }
    QStringList written;
    try {
        for (size_t i = 0; i < report.pages.size(); ++i) {
            // Each page is rendered at dpi and encoded before its file is opened, and an empty
            // encoding counts as a write failure.
            const QByteArray bytes = encodeImage(renderPageImage(report.pages[i], dpi), format);
            QSaveFile file(names[qsizetype(i)]);
            if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
                !file.commit())
                throw writeError(names[qsizetype(i)], file.errorString());
            written << names[qsizetype(i)];
        }
    } catch (...) {
        // The pages of one export stand or fall together.
        for (const QString& done : written)
            QFile::remove(done);
        throw;
    }
    return written;
}

QStringList exportReport(const PreparedReport& report, ExportFormat format, const QString& path) {
    // Image formats return every page file written; every other format returns just path.
    switch (format) {
    case ExportFormat::Pdf:
        writePdf(report, path);
        break;
    case ExportFormat::Html:
        writeHtml(report, path);
        break;
    case ExportFormat::Xlsx:
        writeXlsx(report, path);
        break;
    case ExportFormat::Rtf:
        writeRtf(report, path);
        break;
    case ExportFormat::Prepared:
        savePrepared(report, path);
        break;
    case ExportFormat::Png:
        return writePageImages(report, path, "PNG");
    case ExportFormat::Gif:
        return writePageImages(report, path, "GIF");
    }
    return {path};
}

} // namespace velta::report
