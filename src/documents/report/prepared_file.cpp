/*
 * Saves a prepared report as XML and reads it back. savePrepared writes a velta-prepared-report
 * root with one page element per page and one element per primitive, named through kKinds, with
 * its rectangle as x, y, w, h attributes. Text lines become l children, pictures become base64 PNG
 * text, and a placeholder's label becomes plain text. openPrepared walks the same tree, skips
 * elements it does not know, and clamps page size, point size and pen width into fixed ranges.
 * Both throw ReportError naming the path when the file cannot be opened, written or parsed.
 */
#include "documents/report/prepared_file.h"

#include "documents/report/report_model.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace velta::report {

namespace {

// Both directions scan this table, so a kind missing from it would be saved under the name "text"
// and read back as Text.
struct KindName {
    Primitive::Kind kind;
    const char* name;
};
constexpr KindName kKinds[] = {
    {Primitive::Kind::Text, "text"},       {Primitive::Kind::Fill, "fill"},
    {Primitive::Kind::Line, "line"},       {Primitive::Kind::Ellipse, "ellipse"},
    {Primitive::Kind::Picture, "picture"}, {Primitive::Kind::Placeholder, "placeholder"},
};

// An invalid colour is written as an empty attribute, and colorOf turns empty text back into an
// invalid QColor, so an unset fill stays unset after a round trip.
QString colorText(const QColor& c) {
    return c.isValid() ? c.name(QColor::HexArgb) : QString();
}

QColor colorOf(QStringView text) {
    return text.isEmpty() ? QColor() : QColor::fromString(text);
}

} // namespace

// QSaveFile replaces the target only on commit, so a failed save leaves any earlier file at path
// as it was.
void savePrepared(const PreparedReport& report, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("%1: не вдається записати файл (%2)").arg(path, file.errorString()));
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("velta-prepared-report"));
    // openPrepared does not read this attribute.
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("name"), report.name);
    for (const PreparedPage& page : report.pages) {
        xml.writeStartElement(QStringLiteral("page"));
        // Ten significant digits, so a size like 210 is written as "210" with no trailing zeros.
        xml.writeAttribute(QStringLiteral("width"), QString::number(page.sizeMm.width(), 'g', 10));
        xml.writeAttribute(QStringLiteral("height"), QString::number(page.sizeMm.height(), 'g', 10));
        for (const Primitive& p : page.items) {
            // This is the fallback if the kind is not found in kKinds.
            const char* name = "text";
            for (const KindName& k : kKinds)
                if (k.kind == p.kind)
                    name = k.name;
            xml.writeStartElement(QLatin1String(name));
            // Twelve significant digits keep pixel coordinates such as 37.7952755906 exact enough.
            // Integer fields passed here print without a decimal point, so a style of 3 is written
            // as "3".
            auto num = [&](const char* attr, double v) {
                xml.writeAttribute(QLatin1String(attr), QString::number(v, 'g', 12));
            };
            num("x", p.rect.x());
            num("y", p.rect.y());
            num("w", p.rect.width());
            num("h", p.rect.height());
            switch (p.kind) {
            case Primitive::Kind::Text:
                xml.writeAttribute(QStringLiteral("family"), p.font.family);
                num("size", p.font.pointSize);
                num("style", p.font.style);
                xml.writeAttribute(QStringLiteral("color"), colorText(p.font.color));
                num("halign", p.hAlign);
                num("valign", p.vAlign);
                num("gapx", p.gapX);
                num("gapy", p.gapY);
                num("lineheight", p.lineHeight);
                num("ascent", p.ascent);
                num("rotation", p.rotation);
                for (qsizetype i = 0; i < p.lines.size(); ++i) {
                    xml.writeStartElement(QStringLiteral("l"));
                    // fullWidth may be shorter than lines. value(i) gives false past its end, so
                    // only lines marked true get full="1".
                    if (p.fullWidth.value(i))
                        xml.writeAttribute(QStringLiteral("full"), QStringLiteral("1"));
                    xml.writeCharacters(p.lines[i]);
                    xml.writeEndElement();
                }
                break;
            // The image is encoded as PNG into memory and stored as base64 element text.
            case Primitive::Kind::Picture: {
                QBuffer png;
                png.open(QIODevice::WriteOnly);
                p.image.save(&png, "PNG");
                xml.writeCharacters(QString::fromLatin1(png.data().toBase64()));
                break;
            }
            case Primitive::Kind::Placeholder:
                xml.writeCharacters(p.label);
                break;
            // Fill, Line and Ellipse share these pen and brush attributes.
            default:
                xml.writeAttribute(QStringLiteral("fill"), colorText(p.fill));
                xml.writeAttribute(QStringLiteral("pen"), colorText(p.pen));
                num("penwidth", p.penWidth);
                num("penstyle", p.penStyle);
                break;
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // If the writer reports an error, commit is not called, and the temporary file is discarded.
    if (xml.hasError() || !file.commit())
        throw ReportError(QStringLiteral("%1: не вдається записати файл (%2)").arg(path, file.errorString()));
}

PreparedReport openPrepared(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("%1: не вдається прочитати файл (%2)").arg(path, file.errorString()));
    QXmlStreamReader xml(&file);
    PreparedReport report;
    // The first start element must be the root written by savePrepared; any other XML is rejected.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("velta-prepared-report"))
        throw ReportError(QStringLiteral("%1: не підготовлений звіт цієї програми").arg(path));
    report.name = xml.attributes().value(QStringLiteral("name")).toString();
    // This returns false at the root's end tag or on a parse error, which ends the page loop.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("page")) {
            xml.skipCurrentElement();
            continue;
        }
        PreparedPage page;
        // A missing or non-numeric attribute reads as 0 and is clamped to 1 mm; values above 5000
        // mm are also capped.
        page.sizeMm =
            QSizeF(qBound(1.0, xml.attributes().value(QStringLiteral("width")).toDouble(), 5000.0),
                   qBound(1.0, xml.attributes().value(QStringLiteral("height")).toDouble(), 5000.0));
        while (xml.readNextStartElement()) {
            Primitive p;
            bool known = false;
            for (const KindName& k : kKinds) {
                if (xml.name() == QLatin1String(k.name)) {
                    p.kind = k.kind;
                    known = true;
                }
            }
            // Unknown elements are skipped whole, including their children.
            if (!known) {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            // A missing or malformed attribute yields 0.
            auto num = [&](const char* attr) { return a.value(QLatin1String(attr)).toDouble(); };
            p.rect = QRectF(num("x"), num("y"), num("w"), num("h"));
            switch (p.kind) {
            case Primitive::Kind::Text:
                p.font.family = a.value(QStringLiteral("family")).toString();
                // A missing size reads as 0 and becomes 0.5 points.
                p.font.pointSize = qBound(0.5, num("size"), 400.0);
                p.font.style = int(num("style"));
                p.font.color = colorOf(a.value(QStringLiteral("color")));
                p.hAlign = int(num("halign"));
                p.vAlign = int(num("valign"));
                p.gapX = num("gapx");
                p.gapY = num("gapy");
                p.lineHeight = num("lineheight");
                p.ascent = num("ascent");
                p.rotation = int(num("rotation"));
                // Reads the l children until the Text element closes; any other child is skipped.
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("l")) {
                        const bool full =
                            xml.attributes().value(QStringLiteral("full")) == QLatin1String("1");
                        p.lines.append(xml.readElementText());
                        if (full) {
                            // fullWidth only grows when a full line appears, and earlier entries
                            // are padded false. For example, three lines with only the second
                            // marked full give {false, true}, which matches how savePrepared reads
                            // it with value(i).
                            p.fullWidth.resize(p.lines.size());
                            p.fullWidth.back() = true;
                        }
                    } else
                        xml.skipCurrentElement();
                }
                break;
            case Primitive::Kind::Picture:
                // readElementText consumes the end tag. Data that does not decode as PNG leaves a
                // null image.
                p.image = QImage::fromData(QByteArray::fromBase64(xml.readElementText().toLatin1()), "PNG");
                break;
            case Primitive::Kind::Placeholder:
                p.label = xml.readElementText();
                break;
            default:
                p.fill = colorOf(a.value(QStringLiteral("fill")));
                p.pen = colorOf(a.value(QStringLiteral("pen")));
                p.penWidth = qBound(0.0, num("penwidth"), 100.0);
                p.penStyle = int(num("penstyle"));
                // These kinds carry no content. Skipping moves past their end tag so the next read
                // finds the following sibling.
                xml.skipCurrentElement();
                break;
            }
            page.items.push_back(std::move(p));
        }
        report.pages.push_back(std::move(page));
    }
    // A parse error ends every loop early. It is reported only here, and the partly read report is
    // discarded.
    if (xml.hasError())
        throw ReportError(QStringLiteral("%1: пошкоджений файл (рядок %2: %3)")
                              .arg(path)
                              .arg(xml.lineNumber())
                              .arg(xml.errorString()));
    return report;
}

} // namespace velta::report
