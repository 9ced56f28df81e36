/*
 * Turns prepared pages, which are lists of primitives in template pixels, into painted output and
 * files. paintPage is the single painting routine: it scales the painter once and draws each
 * primitive by kind. It hands text to paintText, which lays lines out in a frame that may be
 * turned and passes justified lines to drawFullLine. renderPageImage and writePdf both reach
 * paintPage with a scale of dpi/96 and that dpi as the font resolution, and writePng saves what
 * renderPageImage returns. writeHtml paints nothing: it maps the same primitives to absolutely
 * placed divs in millimetres, and every writer goes through QSaveFile and throws ReportError
 * naming the path on failure.
 */
#include "documents/report/report_output.h"

#include "documents/report/report_engine.h"
#include "documents/report/report_model.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>

namespace velta::report {

namespace {

// Maps a frame style number, in the order FrameSpec lists the styles, to a Qt pen style; 5 and any
// other number not listed give a solid line.
Qt::PenStyle penStyle(int frameStyle) {
    switch (frameStyle) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 6:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

// An invalid colour falls back to black and a negative width to 0; flat caps end the stroke at the
// endpoints instead of half the pen width past them.
QPen makePen(const Primitive& p) {
    QPen pen(p.pen.isValid() ? p.pen : QColor(Qt::black));
    pen.setWidthF(std::max(0.0, p.penWidth));
    pen.setStyle(penStyle(p.penStyle));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// A justified line: the room left over goes into its spaces, so the
// words meet both edges.
void drawFullLine(QPainter& painter, const QString& line, double x, double baseline, double width) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) {
        painter.drawText(QPointF(x, baseline), line);
        return;
    }
    double used = 0;
    for (const QString& w : words)
        used += painter.fontMetrics().horizontalAdvance(w);
    // Runs of spaces count as one gap because empty parts are skipped, and a single word is drawn
    // as it is. For example, a width of 100 and three words of 20 px each leave 40 px for two gaps
    // of 20. Words wider than the width get gaps of 0.
    const double space = std::max(0.0, (width - used) / double(words.size() - 1));
    for (const QString& w : words) {
        painter.drawText(QPointF(x, baseline), w);
        x += painter.fontMetrics().horizontalAdvance(w) + space;
    }
}

// save and restore keep this text's font, clip and turn from reaching later primitives; the clip
// is one pixel wider on each side, so glyphs touching the box edge are not cut.
void paintText(QPainter& painter, const Primitive& t, double deviceDpi) {
    const QFont font = makeFont(t.font, deviceDpi);
    painter.save();
    painter.setFont(font);
    painter.setPen(t.font.color);
    painter.setClipRect(t.rect.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    // Turned text is laid out in the object's own turned frame.
    QRectF r = t.rect;
    // An angle of -90 becomes 270; angles other than quarter and half turns print level.
    const int turn = ((t.rotation % 360) + 360) % 360;
    if (turn == 90 || turn == 270 || turn == 180) {
        // The origin moves to the corner the turned text starts from: bottom-left for 90,
        // top-right for 270, bottom-right for 180. For quarter turns the frame's width and height
        // swap, so the alignment code below works unchanged in the turned frame.
        painter.translate(turn == 270   ? r.right()
                          : turn == 180 ? r.right()
                                        : r.left(),
                          turn == 270 ? r.top() : r.bottom());
        painter.rotate(-turn);
        r = turn == 180 ? QRectF(0, 0, r.width(), r.height()) : QRectF(0, 0, r.height(), r.width());
    }
    // Centring ignores gapY: 3 lines of 15 px in a 60 px box start at top + 7.5.
    const double textHeight = t.lines.size() * t.lineHeight;
    double y = r.top() + t.gapY;
    if (t.vAlign == 1) // bottom
        y = r.bottom() - t.gapY - textHeight;
    else if (t.vAlign == 2)
        y = r.top() + (r.height() - textHeight) / 2;
    // The font is sized for the device, so its advances are in template pixels.
    for (qsizetype i = 0; i < t.lines.size(); ++i) {
        const QString& line = t.lines[i];
        // Block alignment (3) spreads only the lines that fullWidth marks; value() gives false
        // past the list's end, so every other line prints left-aligned.
        if (t.hAlign == 3 && t.fullWidth.value(i)) {
            drawFullLine(painter, line, r.left() + t.gapX, y + t.ascent, r.width() - 2 * t.gapX);
            y += t.lineHeight;
            continue;
        }
        const double width = painter.fontMetrics().horizontalAdvance(line);
        double x = r.left() + t.gapX;
        if (t.hAlign == 1)
            x = r.right() - t.gapX - width;
        else if (t.hAlign == 2)
            x = r.left() + (r.width() - width) / 2;
        painter.drawText(QPointF(x, y + t.ascent), line);
        y += t.lineHeight;
    }
    painter.restore();
}

} // namespace

void paintPage(QPainter& painter, const PreparedPage& page, double scale, double deviceDpi) {
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Primitive& p : page.items) {
        switch (p.kind) {
        case Primitive::Kind::Text:
            paintText(painter, p, deviceDpi);
            break;
        case Primitive::Kind::Fill:
            // An invalid fill leaves the box unfilled, and a pen width of 0 or less leaves it
            // without an outline.
            painter.setBrush(p.fill.isValid() ? QBrush(p.fill) : QBrush(Qt::NoBrush));
            if (p.penWidth > 0)
                painter.setPen(makePen(p));
            else
                painter.setPen(Qt::NoPen);
            painter.drawRect(p.rect);
            break;
        case Primitive::Kind::Ellipse:
            painter.setBrush(p.fill.isValid() ? QBrush(p.fill) : QBrush(Qt::NoBrush));
            painter.setPen(p.penWidth > 0 ? makePen(p) : QPen(Qt::NoPen));
            painter.drawEllipse(p.rect);
            break;
        case Primitive::Kind::Line:
            if (p.penWidth > 0) {
                painter.setPen(makePen(p));
                painter.drawLine(p.rect.topLeft(), p.rect.bottomRight());
            }
            break;
        case Primitive::Kind::Picture:
            painter.drawImage(p.rect, p.image);
            break;
        case Primitive::Kind::Placeholder: {
            // An object that cannot be drawn shows as a grey dashed box crossed by both diagonals,
            // with its label wrapped in 7-point Arial.
            QPen pen(QColor(128, 128, 128));
            pen.setStyle(Qt::DashLine);
            pen.setWidthF(1);
            painter.setPen(pen);
            painter.setBrush(QColor(240, 240, 240));
            painter.drawRect(p.rect);
            painter.drawLine(p.rect.topLeft(), p.rect.bottomRight());
            painter.drawLine(p.rect.bottomLeft(), p.rect.topRight());
            TextStyle s;
            s.family = resolveFontFamily(QStringLiteral("Arial"));
            s.pointSize = 7;
            painter.setFont(makeFont(s, deviceDpi));
            painter.setPen(QColor(80, 80, 80));
            painter.drawText(p.rect.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             p.label);
            break;
        }
        }
    }
    painter.restore();
}

QImage renderPageImage(const PreparedPage& page, int dpi) {
    // A4 at 150 dpi gives 210/25.4*150 ≈ 1240 by 297/25.4*150 ≈ 1754 pixels; dots per metre
    // (150/0.0254 ≈ 5906) record the resolution in the saved file.
    const QSize size(qRound(page.sizeMm.width() / 25.4 * dpi), qRound(page.sizeMm.height() / 25.4 * dpi));
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // The image's initial content is undefined, hence the white fill; the painter's own block ends
    // painting before the image is returned.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, page, dpi / 96.0, dpi);
    }
    return image;
}

// QSaveFile renames its temporary file into place only on commit() and discards it when a throw
// skips that step; the inner block finishes the PDF before the commit.
void writePdf(const PreparedReport& report, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("%1: не вдається записати файл (%2)").arg(path, file.errorString()));
    {
        QPdfWriter pdf(&file);
        constexpr int dpi = 600;
        pdf.setResolution(dpi);
        pdf.setTitle(report.name);
        pdf.setCreator(QStringLiteral("Velta2"));
        QPainter painter;
        for (size_t i = 0; i < report.pages.size(); ++i) {
            const PreparedPage& page = report.pages[i];
            // Each page gets its own size, zero margins and portrait orientation, so a landscape
            // page is simply one wider than tall.
            const QPageLayout layout(QPageSize(page.sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            // The first layout must be set before begin() opens page one; each later page sets its
            // layout before newPage().
            if (i == 0) {
                pdf.setPageLayout(layout);
                if (!painter.begin(&pdf))
                    throw ReportError(QStringLiteral("%1: не вдається почати PDF").arg(path));
            } else {
                pdf.setPageLayout(layout);
                pdf.newPage();
            }
            paintPage(painter, page, dpi / 96.0, dpi);
        }
        // An empty report still begins and ends the painter, so the writer finishes a document
        // before the commit.
        if (report.pages.empty()) {
            painter.begin(&pdf);
        }
        painter.end();
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("%1: не вдається записати файл (%2)").arg(path, file.errorString()));
}

QStringList writePng(const PreparedReport& report, const QString& folder, int dpi) {
    if (!QDir().mkpath(folder))
        throw ReportError(QStringLiteral("%1: не вдається створити папку").arg(folder));
    QStringList files;
    for (size_t i = 0; i < report.pages.size(); ++i) {
        const QImage image = renderPageImage(report.pages[i], dpi);
        // Page 7 gives page_007.png; page 1000 gives page_1000.png.
        const QString path =
            QDir(folder).filePath(QStringLiteral("page_%1.png").arg(i + 1, 3, 10, QLatin1Char('0')));
        QSaveFile file(path);
        // The first page that fails throws; pages already written stay in the folder.
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
            throw ReportError(QStringLiteral("%1: не вдається записати файл").arg(path));
        files.append(path);
    }
    return files;
}

void writeHtml(const PreparedReport& report, const QString& path) {
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                           "<style>body{background:#888;margin:0}.page{position:relative;background:#fff;"
                           "margin:10px auto;overflow:hidden}.page div{position:absolute;white-space:pre;"
                           "overflow:hidden}</style></head><body>\n")
                .arg(report.name.toHtmlEscaped());
    // Converts template pixels to millimetres: 37.7953 px gives 10.00mm.
    auto mm = [](double px) { return QString::number(px / kPxPerMm, 'f', 2) + QStringLiteral("mm"); };
    for (const PreparedPage& page : report.pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1mm;height:%2mm\">\n")
                    .arg(page.sizeMm.width())
                    .arg(page.sizeMm.height());
        for (const Primitive& p : page.items) {
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                                    .arg(mm(p.rect.left()), mm(p.rect.top()), mm(std::abs(p.rect.width())),
                                         mm(std::abs(p.rect.height())));
            switch (p.kind) {
            case Primitive::Kind::Text: {
                // Only right (1) and centre (2) are mapped: block and left both print
                // left-aligned, and the underline and strike-out bits are dropped.
                const char* align = p.hAlign == 1 ? "right" : p.hAlign == 2 ? "center" : "left";
                QString lines;
                for (const QString& l : p.lines)
                    lines += (lines.isEmpty() ? QString() : QStringLiteral("<br>")) + l.toHtmlEscaped();
                html +=
                    QStringLiteral("<div style=\"%1padding:%2 %3;box-sizing:border-box;font-family:'%4';"
                                   "font-size:%5pt;line-height:%6;text-align:%7;color:%8;%9%10\">%11</div>\n")
                        .arg(box, mm(p.gapY), mm(p.gapX), p.font.family)
                        .arg(p.font.pointSize)
                        .arg(mm(p.lineHeight), QLatin1String(align), p.font.color.name(),
                             (p.font.style & FontBold) ? QStringLiteral("font-weight:bold;") : QString(),
                             (p.font.style & FontItalic) ? QStringLiteral("font-style:italic;") : QString(),
                             lines);
                break;
            }
            case Primitive::Kind::Fill:
            case Primitive::Kind::Ellipse:
                // Outlines are solid whatever the pen style, with the width in CSS pixels; an
                // ellipse is the box rounded by 50%.
                html +=
                    QStringLiteral("<div style=\"%1%2%3%4\"></div>\n")
                        .arg(box,
                             p.fill.isValid() ? QStringLiteral("background:%1;").arg(p.fill.name())
                                              : QString(),
                             p.penWidth > 0 ? QStringLiteral("border:%1px solid %2;box-sizing:border-box;")
                                                  .arg(p.penWidth)
                                                  .arg(p.pen.name())
                                            : QString(),
                             p.kind == Primitive::Kind::Ellipse ? QStringLiteral("border-radius:50%;")
                                                                : QString());
                break;
            case Primitive::Kind::Line: {
                // A line becomes a bar of pen width centred on it, vertical when its box is taller
                // than wide and horizontal otherwise, so a diagonal prints as one of the two.
                const bool vertical = std::abs(p.rect.width()) < std::abs(p.rect.height());
                const QRectF r = p.rect.normalized();
                html +=
                    QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;background:%5\"></div>\n")
                        .arg(mm(r.left() - (vertical ? p.penWidth / 2 : 0)),
                             mm(r.top() - (vertical ? 0 : p.penWidth / 2)),
                             mm(vertical ? p.penWidth : r.width()), mm(vertical ? r.height() : p.penWidth),
                             p.pen.name());
                break;
            }
            case Primitive::Kind::Picture:
            case Primitive::Kind::Placeholder:
                // Pictures and placeholders both become a dashed box with the label; the image
                // itself is not written.
                html += QStringLiteral("<div style=\"%1border:1px dashed #888\">%2</div>\n")
                            .arg(box, p.label.toHtmlEscaped());
                break;
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.commit())
        throw ReportError(QStringLiteral("%1: не вдається записати файл").arg(path));
}

} // namespace velta::report
