/*
 * Reads FR3 XML report templates into a Report. loadFr3File checks the file and hands its bytes to
 * readFr3, which decodes them, strips the XML declaration and walks the TfrxReport root: its
 * attributes give report options and script, page elements become Page values whose bands and
 * objects are read through the case-insensitive Attrs wrapper, and dataset and variable lists come
 * from child elements or a hex-encoded Delphi filer stream. buildBandTree then links each page's
 * bands by position. Unsupported object classes and tree problems become warnings, while
 * unreadable or undecodable input throws ReportError.
 */
#include "documents/report/fr3_reader.h"

#include "core/cp1251.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>

namespace velta::report {

namespace {

// Attribute names are compared without regard to case, as the original reader does.
class Attrs {
public:
    // Keys are lower-cased on insert, and every lookup lower-cases its name to match; of two
    // attributes differing only in case, the one read last wins.
    explicit Attrs(const QXmlStreamAttributes& attributes) {
        for (const QXmlStreamAttribute& a : attributes)
            m_values.insert(a.name().toString().toLower(), a.value().toString());
    }
    const QHash<QString, QString>& all() const { return m_values; }
    // Unlike the other lookups, has() does not lower-case its argument, so callers pass lower-case
    // names such as "font.name".
    bool has(const char* name) const { return m_values.contains(QLatin1String(name)); }
    QString text(const char* name, const QString& fallback = QString()) const {
        return m_values.value(QString::fromLatin1(name).toLower(), fallback);
    }
    double number(const char* name, double fallback) const {
        const auto it = m_values.constFind(QString::fromLatin1(name).toLower());
        // A missing attribute and one that parseFr3Number cannot read both give the fallback.
        return it == m_values.constEnd() ? fallback : parseFr3Number(*it, fallback);
    }
    int integer(const char* name, int fallback) const {
        // Clamps to the int range before converting, and the conversion truncates toward zero:
        // 12.7 gives 12, -3.9 gives -3, 1e12 gives 2147483647.
        return int(qBound(-2147483647.0, number(name, fallback), 2147483647.0));
    }
    bool boolean(const char* name, bool fallback) const {
        const auto it = m_values.constFind(QString::fromLatin1(name).toLower());
        if (it == m_values.constEnd())
            return fallback;
        const QString v = it->trimmed();
        // Accepts True or False in any case, or 1 and 0, after trimming; any other text, such as
        // "yes", gives the fallback.
        if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1"))
            return true;
        if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0"))
            return false;
        return fallback;
    }
    // An enumeration written by name or by its ordinal.
    int enumeration(const char* name, std::initializer_list<const char*> names, int fallback) const {
        // A name matches case-insensitively and gives its position in names; otherwise an integer
        // in range is the ordinal. With {"poPortrait","poLandscape"}, "POLANDSCAPE" and "1" both
        // give 1, while "2" and "-1" give the fallback.
        const auto it = m_values.constFind(QString::fromLatin1(name).toLower());
        if (it == m_values.constEnd())
            return fallback;
        const QString v = it->trimmed();
        int i = 0;
        for (const char* n : names) {
            if (v.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return i;
            ++i;
        }
        bool ok = false;
        const int ordinal = v.toInt(&ok);
        if (ok && ordinal >= 0 && ordinal < int(names.size()))
            return ordinal;
        return fallback;
    }
    QColor color(const char* name, const QColor& fallback) const;

private:
    // Attribute values keyed by lower-cased name; all() hands this map to
    // ReportObject::attributes.
    QHash<QString, QString> m_values;
};

// A TColor: 0x00BBGGRR in decimal; clNone is transparent; negative values and
// the old 0x80000000 encoding are system colours by their index.
QColor colorFromTColor(qint64 c) {
    // Both tests compare against the same number, since 536870911 is 0x1FFFFFFF; it gives an
    // invalid QColor.
    if (c == 536870911 || c == 0x1FFFFFFF)
        return QColor();
    // A negative value or any bit in the top byte selects a system colour by the low byte; only
    // the four indices below are mapped and every other index is grey 128.
    if (c < 0 || (c & 0xFF000000) != 0) {
        switch (int(c & 0xFF)) {
        case 5: // COLOR_WINDOW
            return Qt::white;
        case 15: // COLOR_BTNFACE
            return QColor(240, 240, 240);
        case 8:  // COLOR_WINDOWTEXT
        case 18: // COLOR_BTNTEXT
            return Qt::black;
        default:
            return QColor(128, 128, 128);
        }
    }
    // The low byte is red, the next green and the third blue: 255 gives pure red and 16711680
    // (0xFF0000) pure blue.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A decimal value goes through colorFromTColor; of text values only clNone, clWhite and clBlack
// are known, in any case, and any other text gives the fallback.
QColor Attrs::color(const char* name, const QColor& fallback) const {
    const auto it = m_values.constFind(QString::fromLatin1(name).toLower());
    if (it == m_values.constEnd())
        return fallback;
    bool ok = false;
    const qint64 v = it->trimmed().toLongLong(&ok);
    if (!ok) {
        const QString s = it->trimmed();
        if (s.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0)
            return QColor();
        if (s.compare(QLatin1String("clWhite"), Qt::CaseInsensitive) == 0)
            return Qt::white;
        if (s.compare(QLatin1String("clBlack"), Qt::CaseInsensitive) == 0)
            return Qt::black;
        return fallback;
    }
    return colorFromTColor(v);
}

struct BandName {
    const char* element;
    BandKind kind;
};
// bandKindOf scans this table linearly with a case-insensitive compare. buildBandTree relies on
// the numeric order of the BandKind values themselves, for its tree range check and for data band
// levels.
constexpr BandName kBands[] = {
    {"TfrxReportTitle", BandKind::ReportTitle},
    {"TfrxReportSummary", BandKind::ReportSummary},
    {"TfrxPageHeader", BandKind::PageHeader},
    {"TfrxPageFooter", BandKind::PageFooter},
    {"TfrxHeader", BandKind::Header},
    {"TfrxFooter", BandKind::Footer},
    {"TfrxMasterData", BandKind::MasterData},
    {"TfrxDetailData", BandKind::DetailData},
    {"TfrxSubdetailData", BandKind::SubdetailData},
    {"TfrxDataBand4", BandKind::DataBand4},
    {"TfrxDataBand5", BandKind::DataBand5},
    {"TfrxDataBand6", BandKind::DataBand6},
    {"TfrxGroupHeader", BandKind::GroupHeader},
    {"TfrxGroupFooter", BandKind::GroupFooter},
    {"TfrxChild", BandKind::Child},
    {"TfrxColumnHeader", BandKind::ColumnHeader},
    {"TfrxColumnFooter", BandKind::ColumnFooter},
    {"TfrxOverlay", BandKind::Overlay},
};

// Returns false for an element that is not a band, leaving kind unassigned; readPage then reads
// the element as a page object.
bool bandKindOf(const QString& element, BandKind& kind) {
    for (const BandName& b : kBands) {
        if (element.compare(QLatin1String(b.element), Qt::CaseInsensitive) == 0) {
            kind = b.kind;
            return true;
        }
    }
    return false;
}

// The font under prefix ("Font." or "Highlight.Font."): what is written
// replaces what font holds.
void readFont(const Attrs& a, FontSpec& font, const QByteArray& prefix = QByteArrayLiteral("Font.")) {
    // Each attribute falls back to the value already in font, so a band's font starts from the
    // page's and an object's from its band's.
    font.name = a.text((prefix + "Name").constData(), font.name);
    font.height = a.number((prefix + "Height").constData(), font.height);
    // Heights end up zero or below: a written 10 becomes -10, 0 becomes -13, a negative height
    // stays as written, and the next line limits it to -2000, so -5000 becomes -2000.
    if (font.height >= 0) // a positive height is the cell height; keep a readable size
        font.height = font.height == 0 ? -13 : -font.height;
    font.height = std::max(font.height, -2000.0);
    font.color = a.color((prefix + "Color").constData(), font.color);
    // Only the low four style bits are kept: 21 becomes 5.
    font.style = a.integer((prefix + "Style").constData(), font.style) & 15;
}

void readFrame(const Attrs& a, FrameSpec& frame) {
    // Frame type keeps its low four bits; a missing frame width is 1 and any width is held within
    // 0..100.
    frame.typ = a.integer("Frame.Typ", 0) & 15;
    frame.width = qBound(0.0, a.number("Frame.Width", 1), 100.0);
    frame.color = a.color("Frame.Color", Qt::black);
    frame.style = a.enumeration(
        "Frame.Style",
        {"fsSolid", "fsDash", "fsDot", "fsDashDot", "fsDashDotDot", "fsDouble", "fsAltDot", "fsSquare"}, 0);
}

QRectF readRect(const Attrs& a) {
    // Positions and sizes are clamped to ±1e6 and sizes to at least zero, so a negative Width
    // gives an empty rectangle instead of an inverted one.
    auto clamp = [](double v) { return qBound(-1e6, v, 1e6); };
    return QRectF(clamp(a.number("Left", 0)), clamp(a.number("Top", 0)),
                  std::max(0.0, clamp(a.number("Width", 0))), std::max(0.0, clamp(a.number("Height", 0))));
}

// Decodes pairs of hex digits in either case and stops at the first pair with a non-hex character,
// so "4A4Z" gives one byte; a trailing odd digit is dropped, so "4A4" also gives one byte.
QByteArray fromHex(const QString& hex) {
    QByteArray out;
    out.reserve(hex.size() / 2);
    auto nibble = [](QChar c) -> int {
        const char ch = char(c.toLatin1());
        if (ch >= '0' && ch <= '9')
            return ch - '0';
        if (ch >= 'a' && ch <= 'f')
            return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F')
            return ch - 'A' + 10;
        return -1;
    };
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = nibble(hex.at(i)), lo = nibble(hex.at(i + 1));
        if (hi < 0 || lo < 0)
            break;
        out.append(char(hi * 16 + lo));
    }
    return out;
}

// A Delphi filer stream (the PropData of old versions): property name, then a
// typed value. Only what the reader needs is decoded: lists of strings
// (Datasets, Variables) and binary data (a picture). Anything malformed ends
// the walk; what was read so far stays.
class FilerStream {
public:
    // Takes the bytes by value; lists and binaries stay empty until walk() runs.
    explicit FilerStream(QByteArray data) : m_data(std::move(data)) {}

    // name -> list items (for lists) or the raw bytes (binary).
    std::map<QString, QStringList> lists;
    // A repeated name keeps the last binary, while lists under a repeated name are appended in
    // turn.
    std::map<QString, QByteArray> binaries;

    // Each top-level entry is a length-prefixed name followed by one typed value; an empty name or
    // any failed read ends the walk, keeping what was collected.
    void walk() {
        while (m_pos < m_data.size()) {
            QString name;
            if (!shortString(name) || name.isEmpty())
                return;
            if (!value(name))
                return;
        }
    }

private:
    // Fails at the end of data without moving m_pos.
    bool byte(int& b) {
        if (m_pos >= m_data.size())
            return false;
        b = uchar(m_data.at(m_pos++));
        return true;
    }
    // Little-endian 32-bit count read as unsigned, so a value with the top bit set becomes a count
    // above 2^31 that raw() then rejects as past the end.
    bool int32(qint64& v) {
        if (m_pos + 4 > m_data.size())
            return false;
        const auto* p = reinterpret_cast<const uchar*>(m_data.constData() + m_pos);
        v = qint64(p[0]) | qint64(p[1]) << 8 | qint64(p[2]) << 16 | qint64(p[3]) << 24;
        m_pos += 4;
        return true;
    }
    // Rejects a negative count or one reaching past the data; m_pos moves only on success.
    bool raw(qint64 n, QByteArray& out) {
        if (n < 0 || m_pos + n > m_data.size())
            return false;
        out = m_data.mid(m_pos, n);
        m_pos += n;
        return true;
    }
    // One length byte, so a name or short string holds at most 255 bytes, decoded as Windows-1251.
    bool shortString(QString& s) {
        int n = 0;
        QByteArray b;
        if (!byte(n) || !raw(n, b))
            return false;
        s = core::fromCp1251(b);
        return true;
    }
    // One value; list items are collected under name.
    bool value(const QString& name, QStringList* list = nullptr) {
        // The first byte is the value's type. Numbers, booleans and nil are consumed and dropped,
        // strings are kept only when list points to a list, and binary data is stored under name.
        int type = 0;
        if (!byte(type))
            return false;
        QByteArray b;
        qint64 n = 0;
        switch (type) {
        // A list is a run of values ended by a zero byte. Its items reach lists[name] only after
        // the terminator, so a truncated list adds nothing; a nested list collects its own items
        // under the same name.
        case 0x01: { // list
            QStringList items;
            while (true) {
                if (m_pos >= m_data.size())
                    return false;
                if (m_data.at(m_pos) == 0) {
                    ++m_pos;
                    break;
                }
                if (!value(name, &items))
                    return false;
            }
            lists[name] += items;
            return true;
        }
        // Integers of one, two and four bytes and a ten-byte float are skipped by their fixed
        // sizes.
        case 0x02:
            return raw(1, b);
        case 0x03:
            return raw(2, b);
        case 0x04:
            return raw(4, b);
        case 0x05:
            return raw(10, b);
        case 0x08: // false
        case 0x09: // true
        case 0x0D: // nil
            return true;
        case 0x06: {
            QString s;
            if (!shortString(s))
                return false;
            if (list)
                list->append(s);
            return true;
        }
        // Strings with a 32-bit length: type 0x14 is decoded as UTF-8 and 0x0C as Windows-1251.
        case 0x0C:
        case 0x14:
            if (!int32(n) || !raw(n, b))
                return false;
            if (list)
                list->append(type == 0x14 ? QString::fromUtf8(b) : core::fromCp1251(b));
            return true;
        case 0x12: // wide string
            // n counts UTF-16 units, so 2n bytes are read: n=3 reads six bytes.
            if (!int32(n) || !raw(n * 2, b))
                return false;
            if (list)
                list->append(QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData()), n));
            return true;
        // Binary data with a 32-bit length, stored whole under name; readPicture reads it under
        // "Data".
        case 0x0A:
            if (!int32(n) || !raw(n, b))
                return false;
            binaries[name] = b;
            return true;
        // An unknown type byte returns false, which stops walk().
        default:
            return false;
        }
    }

    QByteArray m_data;
    qsizetype m_pos = 0;
};

// DataSet="x" DataSetName="y" / Name="v" Value="'text'" as one string.
QHash<QString, QString> attributeList(const QString& text) {
    // Matches name="value" pairs in which a doubled quote stands for one quote; names are
    // lower-cased and "" in values becomes ". For DataSet="a" Value="b ""x""" the result maps
    // dataset to a and value to b "x".
    static const QRegularExpression re(QStringLiteral(R"RX((\w+)\s*=\s*"((?:[^"]|"")*)")RX"));
    QHash<QString, QString> out;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out.insert(m.captured(1).toLower(),
                   m.captured(2).replace(QLatin1String("\"\""), QLatin1String("\"")));
    }
    return out;
}

// Only lists named Datasets and Variables, in any case, are used. A dataset item adds its
// DataSetName, or its DataSet when that is missing; variable items without a name or with a name
// starting with a space are skipped. Duplicate datasets are removed at the end of readFr3.
void readPropData(const QString& hex, Report& report) {
    FilerStream stream(fromHex(hex));
    stream.walk();
    for (const auto& [name, items] : stream.lists) {
        for (const QString& item : items) {
            const auto a = attributeList(item);
            if (name.compare(QLatin1String("Datasets"), Qt::CaseInsensitive) == 0) {
                const QString alias =
                    a.value(QStringLiteral("datasetname"), a.value(QStringLiteral("dataset")));
                if (!alias.isEmpty())
                    report.datasets.append(alias);
            } else if (name.compare(QLatin1String("Variables"), Qt::CaseInsensitive) == 0) {
                const QString n = a.value(QStringLiteral("name"));
                if (!n.isEmpty() && !n.startsWith(QLatin1Char(' '))) // a leading space is a category
                    report.variables.emplace_back(n, a.value(QStringLiteral("value")));
            }
        }
    }
}

// Picture.PropData: "Data" as binary: a short class name then the image bytes.
QImage readPicture(const QString& hex) {
    // The Data binary starts with one length byte and that many bytes of class name; the rest goes
    // to QImage. A missing or empty Data entry gives a null image.
    FilerStream stream(fromHex(hex));
    stream.walk();
    auto it = stream.binaries.find(QStringLiteral("Data"));
    if (it == stream.binaries.end() || it->second.isEmpty())
        return {};
    const QByteArray& b = it->second;
    // b is known to be non-empty here, so the length byte exists; a length past the end leaves
    // bytes empty and the image null.
    const int n = uchar(b.at(0));
    QByteArray bytes = b.mid(1 + n);
    // TBitmap and some others carry their own size before the data.
    QImage image = QImage::fromData(bytes);
    if (image.isNull() && bytes.size() > 4)
        image = QImage::fromData(bytes.mid(4));
    return image;
}

// Reads the attributes every object has, then the ones of its class, chosen by lower-cased element
// name; an unrecognised class is kept with kind Unknown. o.attributes keeps every attribute under
// lower-cased keys.
ReportObject readObject(const QString& element, const Attrs& a, const FontSpec& parentFont) {
    ReportObject o;
    o.className = element;
    o.name = a.text("Name");
    o.rect = readRect(a);
    o.attributes = a.all();
    o.visible = a.boolean("Visible", true);
    o.printable = a.boolean("Printable", true);
    readFrame(a, o.frame);
    o.color = a.color("Color", QColor());
    o.font = parentFont;
    // The parent font is kept unless ParentFont is false or the object writes its own Font.Name or
    // Font.Height; a written Font.Color or Font.Style alone does not break inheritance.
    if (!a.boolean("ParentFont", true) || a.has("font.name") || a.has("font.height"))
        readFont(a, o.font);
    o.onBeforePrint = a.text("OnBeforePrint");
    o.onAfterPrint = a.text("OnAfterPrint");
    o.onAfterData = a.text("OnAfterData");
    o.shiftMode = ShiftMode(a.enumeration("ShiftMode", {"smAlways", "smDontShift", "smWhenOverlapped"}, 0));

    const QString lower = element.toLower();
    if (lower == QLatin1String("tfrxmemoview") || lower == QLatin1String("tfrxsysmemoview") ||
        lower == QLatin1String("tfrxdmpmemoview")) {
        o.kind = lower == QLatin1String("tfrxsysmemoview") ? ObjectKind::SysMemo : ObjectKind::Memo;
        // Text comes from Text, or from Memo.Text when no Text attribute exists.
        o.text = a.has("text") ? a.text("Text") : a.text("Memo.Text");
        // DataSetName is preferred; DataSet is used only when DataSetName is absent.
        o.dataSet = a.text("DataSetName", a.text("DataSet"));
        o.dataField = a.text("DataField");
        o.hAlign = HAlign(a.enumeration("HAlign", {"haLeft", "haRight", "haCenter", "haBlock"}, 0));
        o.vAlign = VAlign(a.enumeration("VAlign", {"vaTop", "vaBottom", "vaCenter"}, 0));
        o.wordWrap = a.boolean("WordWrap", true);
        o.hideZeros = a.boolean("HideZeros", false);
        o.allowExpressions = a.boolean("AllowExpressions", true);
        o.allowHtml = a.boolean("AllowHTMLTags", false);
        // Delimiters are written as open,close and are used only when the comma is neither first
        // nor last: "<,>" gives < and >, while ",]" leaves openDelimiter and closeDelimiter
        // untouched.
        const QString delimiters = a.text("ExpressionDelimiters", QStringLiteral("[,]"));
        const qsizetype comma = delimiters.indexOf(QLatin1Char(','));
        if (comma > 0 && comma < delimiters.size() - 1) {
            o.openDelimiter = delimiters.left(comma);
            o.closeDelimiter = delimiters.mid(comma + 1);
        }
        o.stretchMode =
            StretchMode(a.enumeration("StretchMode", {"smDontStretch", "smActualHeight", "smMaxHeight"}, 0));
        // Gaps are limited to 0..1000 and line spacing to -100..1000; missing values give 2, 1 and
        // 2.
        o.gapX = qBound(0.0, a.number("GapX", 2), 1000.0);
        o.gapY = qBound(0.0, a.number("GapY", 1), 1000.0);
        o.lineSpacing = qBound(-100.0, a.number("LineSpacing", 2), 1000.0);
        o.rotation = a.integer("Rotation", 0);
        o.format.kind = FormatKind(
            a.enumeration("DisplayFormat.Kind", {"fkText", "fkNumeric", "fkDateTime", "fkBoolean"}, 0));
        o.format.formatStr = a.text("DisplayFormat.FormatStr");
        o.format.decimalSeparator = a.text("DisplayFormat.DecimalSeparator");
        o.format.thousandSeparator = a.text("DisplayFormat.ThousandSeparator");
        o.highlight.condition = a.text("Highlight.Condition").trimmed();
        // An inactive highlight is stored as an empty condition.
        if (!a.boolean("Highlight.Active", true))
            o.highlight.condition.clear();
        o.highlight.color = a.color("Highlight.Color", QColor());
        // colorGiven records whether Highlight.Color was written, since a missing colour and
        // clNone both give an invalid QColor.
        o.highlight.colorGiven = a.has("highlight.color");
        // A highlight shows red text unless its font says otherwise; name and
        // size follow the memo's own font when not written.
        o.highlight.font = o.font;
        o.highlight.font.color = Qt::red;
        readFont(a, o.highlight.font, QByteArrayLiteral("Highlight.Font."));
    } else if (lower == QLatin1String("tfrxlineview")) {
        o.kind = ObjectKind::Line;
        o.diagonal = a.boolean("Diagonal", false);
    } else if (lower == QLatin1String("tfrxshapeview")) {
        o.kind = ObjectKind::Shape;
        o.shape = a.enumeration("Shape",
                                {"skRectangle", "skRoundRectangle", "skEllipse", "skTriangle", "skDiamond",
                                 "skDiagonal1", "skDiagonal2"},
                                0);
    } else if (lower == QLatin1String("tfrxpictureview")) {
        o.kind = ObjectKind::Picture;
        // An empty or malformed Picture.PropData gives a null image.
        o.picture = readPicture(a.text("Picture.PropData"));
        o.keepAspectRatio = a.boolean("KeepAspectRatio", true);
        o.pictureStretched = a.boolean("Stretched", true);
    } else if (lower == QLatin1String("tfrxsubreport")) {
        o.kind = ObjectKind::Subreport;
        // Only the page name is stored; the page is looked up elsewhere.
        o.subreportPage = a.text("Page").trimmed();
    } else {
        o.kind = ObjectKind::Unknown;
    }
    return o;
}

// Reads a band's own attributes with their defaults; the links between bands (parent, details,
// header, footer, groups, child) are not set here, only by buildBandTree.
Band readBand(BandKind kind, const QString& element, const Attrs& a) {
    Band b;
    b.kind = kind;
    b.className = element;
    b.name = a.text("Name");
    b.rect = readRect(a);
    b.dataSetName = a.text("DataSetName", a.text("DataSet"));
    // A negative RowCount becomes 0.
    b.rowCount = std::max(0, a.integer("RowCount", 0));
    b.condition = a.text("Condition");
    b.filter = a.text("Filter");
    b.childName = a.text("Child");
    b.visible = a.boolean("Visible", true);
    b.stretched = a.boolean("Stretched", false);
    b.startNewPage = a.boolean("StartNewPage", false);
    b.printOnFirstPage = a.boolean("PrintOnFirstPage", true);
    b.printOnLastPage = a.boolean("PrintOnLastPage", true);
    b.reprintOnNewPage = a.boolean("ReprintOnNewPage", false);
    b.printIfDetailEmpty = a.boolean("PrintIfDetailEmpty", false);
    b.hideIfSingleDataRecord = a.boolean("HideIfSingleDataRecord", false);
    b.printChildIfInvisible = a.boolean("PrintChildIfInvisible", false);
    b.keepTogether = a.boolean("KeepTogether", false);
    b.allowSplit = a.boolean("AllowSplit", false);
    // Columns are held within 1..100, and column width and gap within 0..1e5.
    b.columns = std::clamp(a.integer("Columns", 1), 1, 100);
    b.columnWidth = qBound(0.0, a.number("ColumnWidth", 0), 1e5);
    b.columnGap = qBound(0.0, a.number("ColumnGap", 0), 1e5);
    b.resetPageNumbers = a.boolean("ResetPageNumbers", false);
    b.onBeforePrint = a.text("OnBeforePrint");
    b.onAfterPrint = a.text("OnAfterPrint");
    b.onAfterCalcHeight = a.text("OnAfterCalcHeight");
    return b;
}

void readPageAttributes(const Attrs& a, Page& p) {
    p.name = a.text("Name");
    const bool landscape = a.enumeration("Orientation", {"poPortrait", "poLandscape"}, 0) == 1;
    double w = 0, h = 0;
    // PaperSize only chooses the size used when PaperWidth or PaperHeight is missing: 1 gives
    // 215.9 by 279.4, 8 gives 297 by 420, 11 gives 148 by 210, and any other value 210 by 297.
    switch (a.integer("PaperSize", 9)) {
    case 1:
        w = 215.9, h = 279.4;
        break;
    case 8:
        w = 297, h = 420;
        break;
    case 11:
        w = 148, h = 210;
        break;
    default:
        w = 210, h = 297;
        break;
    }
    // With PaperSize 9 and landscape orientation, missing sizes become 297 wide and 210 high.
    if (landscape)
        std::swap(w, h);
    // Stored sizes are already swapped for landscape; a size is derived only when missing.
    p.paperWidth = qBound(10.0, a.number("PaperWidth", w), 5000.0);
    p.paperHeight = qBound(10.0, a.number("PaperHeight", h), 5000.0);
    // Each margin defaults to 10 and is held within 0..1000.
    auto margin = [&](const char* name) { return qBound(0.0, a.number(name, 10), 1000.0); };
    p.leftMargin = margin("LeftMargin");
    p.rightMargin = margin("RightMargin");
    p.topMargin = margin("TopMargin");
    p.bottomMargin = margin("BottomMargin");
    // Margins that leave no room are ignored rather than producing nothing.
    if (p.leftMargin + p.rightMargin >= p.paperWidth - 5)
        p.leftMargin = p.rightMargin = 0;
    if (p.topMargin + p.bottomMargin >= p.paperHeight - 5)
        p.topMargin = p.bottomMargin = 0;
    p.titleBeforeHeader = a.boolean("TitleBeforeHeader", true);
    p.printIfEmpty = a.boolean("PrintIfEmpty", true);
    p.resetPageNumbers = a.boolean("ResetPageNumbers", false);
    p.visible = a.boolean("Visible", true);
    p.dataSetName = a.text("DataSetName", a.text("DataSet"));
    p.onBeforePrint = a.text("OnBeforePrint");
}

// Skips the rest of the current element, its children included.
void skip(QXmlStreamReader& xml) {
    // Called after each child's start tag has been read, so the reader resumes at the next
    // sibling.
    xml.skipCurrentElement();
}

// Each child of a page is a band or a page-level object; an element inside a band is an object,
// and deeper nesting is skipped unread. Band fonts start from a default FontSpec, since the page's
// own font is never read, and take the band's Font attributes. unknownWarned, shared across pages,
// limits unknown-class warnings to one per class name per report.
void readPage(QXmlStreamReader& xml, Report& report, QStringList& unknownWarned) {
    Page page;
    readPageAttributes(Attrs(xml.attributes()), page);
    FontSpec pageFont;
    while (xml.readNextStartElement()) {
        const QString element = xml.name().toString();
        const Attrs a(xml.attributes());
        BandKind kind;
        if (bandKindOf(element, kind)) {
            Band band = readBand(kind, element, a);
            FontSpec bandFont = pageFont;
            readFont(a, bandFont);
            // readNextStartElement returns false at the band's end tag, ending the loop with the
            // band consumed and no skip needed.
            while (xml.readNextStartElement()) {
                const QString child = xml.name().toString();
                ReportObject o = readObject(child, Attrs(xml.attributes()), bandFont);
                if (o.kind == ObjectKind::Unknown && !unknownWarned.contains(child)) {
                    unknownWarned.append(child);
                    report.warnings.append(
                        QStringLiteral("%1: об'єкт %2 (%3) не підтримується, замість нього рамка")
                            .arg(report.fileName, o.name, child));
                }
                band.objects.push_back(std::move(o));
                // Consumes the object's children and end tag, whatever readObject used.
                skip(xml);
            }
            page.bands.push_back(std::move(band));
        } else {
            ReportObject o = readObject(element, a, pageFont);
            if (o.kind == ObjectKind::Unknown && !unknownWarned.contains(element)) {
                unknownWarned.append(element);
                report.warnings.append(
                    QStringLiteral("%1: об'єкт %2 (%3) не підтримується, замість нього рамка")
                        .arg(report.fileName, o.name, element));
            }
            page.pageObjects.push_back(std::move(o));
            skip(xml);
        }
    }
    // Runs once all bands are read, because the tree stores indices into page.bands.
    buildBandTree(page);
    for (const QString& w : page.treeWarnings)
        report.warnings.append(QStringLiteral("%1: %2").arg(report.fileName, w));
    report.pages.push_back(std::move(page));
}

// Reads element-form lists: with datasets true each child adds its DataSetName or DataSet alias,
// otherwise a variable from Name and Value, with the same rules as readPropData.
void readItems(QXmlStreamReader& xml, Report& report, bool datasets) {
    while (xml.readNextStartElement()) {
        const Attrs a(xml.attributes());
        if (datasets) {
            const QString alias = a.text("DataSetName", a.text("DataSet"));
            if (!alias.isEmpty())
                report.datasets.append(alias);
        } else {
            const QString name = a.text("Name");
            if (!name.isEmpty() && !name.startsWith(QLatin1Char(' ')))
                report.variables.emplace_back(name, a.text("Value"));
        }
        skip(xml);
    }
}

} // namespace

// Accepts a comma as decimal separator, so " 12,5 " gives 12.5; "1,234.5" becomes "1.234.5", which
// fails, as do NaN and infinity, giving the fallback.
double parseFr3Number(const QString& text, double fallback) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}

// Drops a UTF-8 BOM and decodes as UTF-8; on any decoding error all bytes are decoded again as
// Windows-1251. Control characters other than tab, newline and carriage return, and U+FFFE and
// U+FFFF, become spaces, since XML does not allow them in a document.
QString decodeTemplateBytes(const QByteArray& input) {
    QByteArray bytes = input;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless, so the decoder carries no partial sequence over; hasError reports any invalid
    // byte in the whole input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = core::fromCp1251(bytes);
    for (QChar& c : text) {
        const ushort u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            c = QLatin1Char(' ');
    }
    return text;
}

Report readFr3(const QByteArray& bytes, const QString& fileName) {
    Report report;
    report.fileName = fileName;
    // Gzip data, recognised by its first two bytes, is rejected before any decoding.
    if (bytes.startsWith("\x1F\x8B"))
        throw ReportError(QStringLiteral("%1: стиснений шаблон (gzip) не підтримується").arg(fileName));
    const QString text = decodeTemplateBytes(bytes);
    // The declaration may claim UTF-8 over Windows-1251 bytes; the text is
    // already decoded, so the reader must not decode it again.
    QString body = text;
    static const QRegularExpression declaration(QStringLiteral(R"(^\s*<\?xml[^>]*\?>)"));
    body.remove(declaration);

    QXmlStreamReader xml(body);
    // The root must be TfrxReport in any case; a parse error is reported with its line and
    // message, and otherwise the missing root.
    if (!xml.readNextStartElement() ||
        xml.name().compare(QLatin1String("TfrxReport"), Qt::CaseInsensitive) != 0) {
        if (xml.hasError())
            throw ReportError(QStringLiteral("%1: не шаблон звіту (рядок %2: %3)")
                                  .arg(fileName)
                                  .arg(xml.lineNumber())
                                  .arg(xml.errorString()));
        throw ReportError(QStringLiteral("%1: не шаблон звіту (немає елемента TfrxReport)").arg(fileName));
    }
    {
        const Attrs a(xml.attributes());
        report.name = a.text("ReportOptions.Name");
        report.script = a.text("ScriptText.Text");
        report.doublePass = a.boolean("EngineOptions.DoublePass", false);
        report.convertNulls = a.boolean("EngineOptions.ConvertNulls", true);
        const QString lang = a.text("ScriptLanguage", QStringLiteral("PascalScript"));
        // A language other than PascalScript is rejected only when there is script text; with an
        // empty script the report is read normally.
        if (lang.compare(QLatin1String("PascalScript"), Qt::CaseInsensitive) != 0 &&
            !report.script.trimmed().isEmpty())
            throw ReportError(QStringLiteral("%1: мова сценарію %2 не підтримується").arg(fileName, lang));
        // has() takes the lower-case key, while text() lower-cases its own name.
        if (a.has("propdata"))
            readPropData(a.text("PropData"), report);
    }
    QStringList unknownWarned;
    // Each direct child of the root is read in file order; pages are appended in that order.
    while (xml.readNextStartElement()) {
        const QString element = xml.name().toString();
        if (element.compare(QLatin1String("TfrxReportPage"), Qt::CaseInsensitive) == 0 ||
            element.compare(QLatin1String("TfrxDMPPage"), Qt::CaseInsensitive) == 0) {
            readPage(xml, report, unknownWarned);
        } else if (element.compare(QLatin1String("Datasets"), Qt::CaseInsensitive) == 0) {
            readItems(xml, report, true);
        } else if (element.compare(QLatin1String("Variables"), Qt::CaseInsensitive) == 0) {
            readItems(xml, report, false);
        } else {
            skip(xml); // data pages, dialog pages, styles
        }
    }
    // A parse error makes readNextStartElement return false, which ends every loop above; it is
    // reported here and the partly read report is not returned.
    if (xml.hasError())
        throw ReportError(QStringLiteral("%1: пошкоджений шаблон (рядок %2: %3)")
                              .arg(fileName)
                              .arg(xml.lineNumber())
                              .arg(xml.errorString()));
    // Datasets from PropData and from Datasets elements end up in one list; removeDuplicates keeps
    // the first of each exactly equal name, so names differing only in case both stay.
    report.datasets.removeDuplicates();
    return report;
}

// A missing file, one that cannot be opened and one larger than kMaxSize all throw ReportError
// before any content is read.
Report loadFr3File(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw ReportError(QStringLiteral("Не знайдено файл з шаблоном документу - %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("%1: не вдається прочитати файл (%2)").arg(path, file.errorString()));
    // 256 MiB, that is 268435456 bytes.
    constexpr qint64 kMaxSize = 256LL * 1024 * 1024;
    if (file.size() > kMaxSize)
        throw ReportError(QStringLiteral("%1: файл завеликий для шаблону").arg(path));
    return readFr3(file.readAll(), path);
}

// Links bands by vertical position: indices are sorted by Top, with file order kept for equal
// tops, and every link stored is an index into page.bands. The checks below take header and
// groupFooter below zero as unlinked.
void buildBandTree(Page& page) {
    std::vector<int> order;
    for (int i = 0; i < int(page.bands.size()); ++i)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return page.bands[a].rect.top() < page.bands[b].rect.top(); });

    // Returns the topmost band of kind k, or -1 when the page has none.
    auto first = [&](BandKind k) {
        for (int i : order)
            if (page.bands[i].kind == k)
                return i;
        return -1;
    };
    page.title = first(BandKind::ReportTitle);
    page.summary = first(BandKind::ReportSummary);
    page.pageHeader = first(BandKind::PageHeader);
    page.pageFooter = first(BandKind::PageFooter);
    page.columnHeader = first(BandKind::ColumnHeader);
    page.columnFooter = first(BandKind::ColumnFooter);
    page.overlay = first(BandKind::Overlay);

    // Only headers, footers, data bands and groups take part in the tree.
    std::vector<int> tree;
    for (int i : order) {
        const BandKind k = page.bands[i].kind;
        // The range relies on the declaration order of BandKind; title, summary, page, column,
        // overlay and child bands stay out of the tree.
        if (k >= BandKind::Header && k <= BandKind::GroupFooter)
            tree.push_back(i);
    }

    // Groups: consecutive group headers chain onto the next data band; a
    // group footer takes the nearest group header above that has none.
    std::vector<int> pendingGroups;
    std::vector<int> openHeaders;
    // Top to bottom GroupHeader G1, GroupHeader G2, MasterData M, GroupFooter F2, GroupFooter F1:
    // M gets groups {G1, G2} and both headers get groupData M; F2 goes to G2, the nearest header
    // without a footer, then F1 to G1.
    for (int i : tree) {
        Band& b = page.bands[i];
        if (b.kind == BandKind::GroupHeader) {
            pendingGroups.push_back(i);
            openHeaders.push_back(i);
        } else if (isDataBand(b.kind)) {
            if (!pendingGroups.empty()) {
                b.groups = pendingGroups;
                for (int g : pendingGroups)
                    page.bands[g].groupData = i;
                pendingGroups.clear();
            }
        } else if (b.kind == BandKind::GroupFooter) {
            bool matched = false;
            for (auto it = openHeaders.rbegin(); it != openHeaders.rend(); ++it) {
                if (page.bands[*it].groupFooter < 0) {
                    page.bands[*it].groupFooter = i;
                    matched = true;
                    break;
                }
            }
            if (!matched)
                page.treeWarnings.append(QStringLiteral("смуга %1 без заголовка групи").arg(b.name));
        }
    }
    // Group headers still pending at the end had no data band below them.
    for (int g : pendingGroups)
        page.treeWarnings.append(
            QStringLiteral("заголовок групи %1 без смуги даних").arg(page.bands[g].name));
    // A group footer's groupData is cleared and then copied from the header that took it, so it
    // names the data band of the group it closes, or stays -1 when no header took it.
    for (Band& b : page.bands) {
        if (b.kind == BandKind::GroupFooter)
            b.groupData = -1;
    }
    for (const Band& h : page.bands) {
        if (h.kind == BandKind::GroupHeader && h.groupFooter >= 0)
            page.bands[h.groupFooter].groupData = h.groupData;
    }

    // Headers and footers: a header directly above a data band (group
    // headers between them do not count), a footer below the deepest data
    // band still open (nested levels close with their own footers first).
    std::vector<int> open;
    for (size_t t = 0; t < tree.size(); ++t) {
        Band& b = page.bands[tree[t]];
        // Group headers between a Header and its data band are passed over; a data band that
        // already has a header refuses a second one, which is then only warned about. On the
        // Header, dataOfFooter records its data band.
        if (b.kind == BandKind::Header) {
            size_t n = t + 1;
            while (n < tree.size() && page.bands[tree[n]].kind == BandKind::GroupHeader)
                ++n;
            if (n < tree.size() && isDataBand(page.bands[tree[n]].kind) && page.bands[tree[n]].header < 0) {
                page.bands[tree[n]].header = tree[t];
                b.dataOfFooter = tree[n];
            } else {
                page.treeWarnings.append(
                    QStringLiteral("заголовок %1 не стоїть над смугою даних").arg(b.name));
            }
        } else if (b.kind == BandKind::Footer) {
            // The deepest data band still open above takes the footer.
            if (!open.empty()) {
                // The footer belongs to the deepest data band still open, which it then closes.
                page.bands[open.back()].footer = tree[t];
                b.dataOfFooter = open.back();
                open.pop_back();
            } else {
                page.treeWarnings.append(
                    QStringLiteral("підсумок %1 не стоїть під смугою даних").arg(b.name));
            }
        } else if (isDataBand(b.kind)) {
            // Opening a data band first closes every open band of the same or a deeper kind, so a
            // new MasterData closes an open DetailData and a second DetailData closes the first.
            const int level = int(b.kind);
            while (!open.empty() && int(page.bands[open.back()].kind) >= level)
                open.pop_back();
            open.push_back(tree[t]);
        } else if (b.kind == BandKind::GroupFooter && b.groupData >= 0) {
            // The group ends: the levels below its data band are closed.
            while (!open.empty() && open.back() != b.groupData)
                open.pop_back();
        }
    }

    // Levels: a band one level below the last data band of the level above
    // becomes its detail; a master is a root.
    std::vector<int> last(6, -1);
    // level is the kind's distance from MasterData, 0 for a master. Master M1, Detail D1, Detail
    // D2, Master M2, Detail D3 gives M1 the details D1 and D2 and M2 the detail D3; a
    // SubdetailData right under a MasterData has no level-1 parent, so it is printed as a master
    // with a warning.
    for (int i : tree) {
        Band& b = page.bands[i];
        if (!isDataBand(b.kind))
            continue;
        int level = int(b.kind) - int(BandKind::MasterData);
        if (level > 0 && last[level - 1] < 0) {
            page.treeWarnings.append(
                QStringLiteral("смуга %1 без головної смуги, друкується як головна").arg(b.name));
            level = 0;
        }
        if (level == 0) {
            page.masters.push_back(i);
        } else {
            b.parent = last[level - 1];
            page.bands[b.parent].details.push_back(i);
        }
        last[level] = i;
        // Clearing deeper levels stops a later deeper band from attaching to a parent from an
        // earlier branch.
        for (size_t l = level + 1; l < last.size(); ++l)
            last[l] = -1;
    }

    // Child bands by name.
    for (Band& b : page.bands) {
        // Takes the first Child band in page order whose name matches case-insensitively, never
        // the band itself; without a match child is left as it was.
        if (b.childName.isEmpty())
            continue;
        for (int i = 0; i < int(page.bands.size()); ++i) {
            if (page.bands[i].kind == BandKind::Child &&
                page.bands[i].name.compare(b.childName, Qt::CaseInsensitive) == 0 && &page.bands[i] != &b) {
                b.child = i;
                break;
            }
        }
    }
}

} // namespace velta::report
