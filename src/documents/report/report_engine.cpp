/*
 * Turns a loaded template into prepared pages. ReportEngine::Impl holds a live copy of the Report
 * that scripts may change, an interpreter with the report's bands, objects, datasets and Engine
 * registered, and the state of a run. prepare first rewrites aggregate calls into <__aggN>
 * references and runs the template's main script block. It then makes one pass over the template
 * pages, or two when DoublePass is set or a text names TotalPages, so that the final pass knows
 * the page totals. runPage, runData and showBand drive the flow, layoutBand evaluates a band into
 * Primitives, and place puts them on the current output page.
 */
#include "documents/report/report_engine.h"

#include "core/number_format.h"
#include "core/number_text.h"
#include "documents/orvik_library.h"
#include "script/script.h"
#include "script/standard_library.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace velta::report {

using script::Value;

namespace {

// --- fonts and text measurement ---------------------------------------------------------------

const QImage& referenceDevice() {
    // Only a measuring surface: fonts measured against it give widths in the templates' pixel unit
    // whatever the screen is.
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(3780); // 96 dpi, the templates' unit
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return image;
}

TextStyle styleOf(const FontSpec& f) {
    TextStyle s;
    s.family = resolveFontFamily(f.name);
    // Point size is kept within 1..400, so a broken font height cannot give a zero-size or huge
    // font.
    s.pointSize = std::clamp(f.pointSize(), 1.0, 400.0);
    s.style = f.style;
    // A font without a valid colour prints black.
    s.color = f.color.isValid() ? f.color : QColor(Qt::black);
    return s;
}

// Greedy word wrap within width; a word wider than the line is cut. When
// full is given it receives, per line, whether a justified memo spreads it
// to the full width: every line a paragraph goes on from.
QStringList wrapText(const QString& text, const QFontMetricsF& fm, double width, bool wordWrap,
                     QList<bool>* full = nullptr) {
    // Line breaks of any convention become \n before the text is split into paragraphs.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = t.split(QLatin1Char('\n'));
    // Wrapping off, or a width of at most one pixel: each paragraph is one line however long, and
    // no line is marked full.
    if (!wordWrap || width <= 1) {
        if (full)
            *full = QList<bool>(paragraphs.size(), false);
        return paragraphs;
    }
    QStringList lines;
    // Marks every line added since the last call as full and then the paragraph's last line as
    // not; resize only fills new entries, so earlier paragraphs keep their flags.
    const auto endParagraph = [&] {
        if (!full)
            return;
        full->resize(lines.size(), true);
        full->back() = false;
    };
    for (const QString& para : paragraphs) {
        // A paragraph that fits is taken whole, spaces included.
        if (fm.horizontalAdvance(para) <= width) {
            lines.append(para);
            endParagraph();
            continue;
        }
        QString line;
        // Splitting on single spaces keeps a run of spaces as empty words, each adding one space
        // when joined.
        const QStringList words = para.split(QLatin1Char(' '));
        for (int w = 0; w < words.size(); ++w) {
            QString word = words[w];
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                lines.append(line);
                line.clear();
            }
            // A word longer than the line is cut where it no longer fits,
            // measured a character at a time so that a huge word costs its length.
            if (fm.horizontalAdvance(word) > width) {
                // Example: width 10, each character 4 wide, word "abcde": after "ab" (8) the "c"
                // would make 12, so "ab" becomes a line; "cd" likewise; "e" is left as the word.
                qsizetype start = 0;
                double used = 0;
                for (qsizetype i = 0; i < word.size(); ++i) {
                    const double w = fm.horizontalAdvance(word.at(i));
                    // i > start puts at least one character on each line, even when a single
                    // character is wider than the line.
                    if (used + w > width && i > start) {
                        lines.append(word.mid(start, i - start));
                        start = i;
                        used = 0;
                    }
                    used += w;
                }
                word = word.mid(start);
            }
            // The cut word's tail starts the next line and can still be joined by the following
            // words.
            line = word;
        }
        lines.append(line);
        endParagraph();
    }
    return lines;
}

// A memo's rotation as quarter turns counter-clockwise (0..3): the turns
// templates use are 90 and 270; other angles go to the nearest quarter.
int quarterTurns(int degrees) {
    // Example: -90 → 270 → (315/90)%4 = 3; 100 → 145/90 = 1; 315 → 360/90 = 4 → 0.
    const int d = ((degrees % 360) + 360) % 360;
    return ((d + 45) / 90) % 4;
}

// --- the formatting functions of the script library ------------------------------------------

script::Script& formatScript() {
    // One interpreter shared by all engines, created on first use and never freed; it only serves
    // the standard library's Format and FormatDateTime.
    static script::Script* s = [] {
        auto* sc = new script::Script;
        script::registerStandardLibrary(*sc);
        return sc;
    }();
    return *s;
}

QString callFormat(const char* function, std::vector<Value> args) {
    script::Script& s = formatScript();
    const script::HostFunction* f = s.function(QLatin1String(function));
    // When the library lacks the function, the second argument's text is returned instead of
    // throwing.
    if (!f)
        return args.size() > 1 ? args[1].toString() : QString();
    return f->handler(s, f->upperName, args).toString();
}

// --- expression text helpers --------------------------------------------------------------------

// The end of the expression opened at from (just after the opening
// delimiter): delimiters nest, and nothing inside quotes counts.
qsizetype matchingClose(const QString& text, qsizetype from, const QString& open, const QString& close) {
    // The closing delimiter is tested before the opening one. Example: "[a[b]c]" from 1 with [ and
    // ]: the [ at 2 nests, the ] at 4 unnests, and the ] at 6 is returned. An unclosed quote or
    // delimiter gives -1.
    int depth = 1;
    QChar quote;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (text.mid(i, close.size()) == close) {
            if (--depth == 0)
                return i;
            i += close.size() - 1;
        } else if (text.mid(i, open.size()) == open) {
            ++depth;
            i += open.size() - 1;
        }
    }
    return -1;
}

// Applies fn to the parts of text outside quotes.
QString outsideQuotes(const QString& text, const std::function<QString(const QString&)>& fn) {
    // Only single quotes and angle brackets guard a span: double-quoted field names stay in the
    // parts, and text inside <...> goes through unchanged, so an already bracketed <Ds."F"> is not
    // wrapped again.
    QString out, part;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('<')) {
            out += fn(part);
            part.clear();
            // A '<' span ends at '>', a quote at the same quote.
            quote = c == QLatin1Char('<') ? QLatin1Char('>') : c;
            out += c;
            continue;
        }
        part += c;
    }
    return out + fn(part);
}

// The text with everything inside quotes replaced, same length, so that a
// search for syntax does not look into literals and field names.
QString maskQuoted(const QString& text) {
    // The quote characters stay and the length is kept, so positions found in the mask apply to
    // the real text: "'a #n'" becomes "'xxxx'", and the #n inside it is not taken for a format.
    QString out = text;
    QChar quote;
    for (QChar& c : out) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                c = QLatin1Char('x');
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        }
    }
    return out;
}

// Bare Alias."Field" becomes <Alias."Field">, Page# and its kin <Page#>, so
// that the script language reads them as the report's data.
QString toScriptExpression(const QString& expr) {
    // The lookbehind refuses a name right after a word character, a dot or '<'. Example:
    // Cost."Sum" * 2 becomes <Cost."Sum"> * 2.
    static const QRegularExpression field(QStringLiteral(R"RX((?<![\w.<])([A-Za-z_]\w*)\."([^"]*)")RX"));
    // (?!>) with the lookbehind keeps <Page#> from being wrapped twice.
    static const QRegularExpression sys(
        QStringLiteral(R"((?<![\w<])(Page#|TotalPages#|Line#|CopyName#)(?!>))"),
        QRegularExpression::CaseInsensitiveOption);
    // Field names are in double quotes, which outsideQuotes leaves in the part.
    return outsideQuotes(expr, [](const QString& part) {
        QString p = part;
        p.replace(field, QStringLiteral(R"RX(<\1."\2">)RX"));
        p.replace(sys, QStringLiteral("<\\1>"));
        return p;
    });
}

// Any opening <b> or <i> anywhere turns bold or italic on for the whole memo; closing tags and the
// other listed tags are only removed, and tags not in the list stay in the text.
QString stripHtml(const QString& text, int& style) {
    static const QRegularExpression tag(
        QStringLiteral("<\\s*/?\\s*(b|i|u|strike|s|sub|sup|font|nowrap)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    if (text.contains(
            QRegularExpression(QStringLiteral("<\\s*b\\s*>"), QRegularExpression::CaseInsensitiveOption)))
        style |= FontBold;
    if (text.contains(
            QRegularExpression(QStringLiteral("<\\s*i\\s*>"), QRegularExpression::CaseInsensitiveOption)))
        style |= FontItalic;
    QString out = text;
    out.remove(tag);
    return out;
}

Value valueFromField(const QVariant& v, bool convertNulls) {
    // With convertNulls, a NULL of numeric type becomes 0, of bool type false and of string type
    // ''. An invalid QVariant has no type, so it stays NULL.
    if (v.isNull() || !v.isValid()) {
        if (!convertNulls)
            return Value();
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Float:
            return Value(0);
        case QMetaType::Bool:
            return Value(false);
        case QMetaType::QString:
            return Value(QString());
        default:
            return Value();
        }
    }
    return documents::valueFromVariant(v);
}

// A script set arrives as an array of bit numbers: [fsBold, fsItalic] is [0, 1], giving 3. Bits
// outside 0..30 are dropped; a plain number is the mask itself.
int setMask(const Value& v) {
    if (v.isArray()) {
        int mask = 0;
        for (const Value& item : v.arrayPtr()->items) {
            const qint64 bit = item.toInt();
            if (bit >= 0 && bit < 31)
                mask |= 1 << bit;
        }
        return mask;
    }
    return int(v.toInt());
}

Value maskToSet(int mask) {
    std::vector<Value> items;
    // Only bits 0..7 come back as members.
    for (int b = 0; b < 8; ++b)
        if (mask & (1 << b))
            items.emplace_back(b);
    return Value::array(std::move(items));
}

qint64 toTColor(const QColor& c) {
    // An invalid QColor gives the value registered as clNone.
    if (!c.isValid())
        return 536870911;
    // Red in the low byte and blue in the third, as the cl constants below hold them: clRed is
    // 0x0000FF.
    return qint64(c.red()) | qint64(c.green()) << 8 | qint64(c.blue()) << 16;
}

QColor fromTColor(qint64 c) {
    // clNone's value means no colour: an invalid QColor.
    if (c == 536870911)
        return QColor();
    // Negative values, such as clBtnFace's, come out as a fixed light grey.
    if (c < 0)
        return QColor(240, 240, 240);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// One aggregate call of a memo. It adds up the rows printed by dataBand on its template page and
// restarts after ownerBand prints. Flag 1 also counts the rows of an invisible data band, and flag
// 2 keeps the totals running past the owner's print.
struct Aggregate {
    QString function; // SUM AVG MIN MAX COUNT
    QString expression;
    int page = -1; // the template page of both bands
    int dataBand = -1;
    int ownerBand = -1;
    int flags = 0;
    double sum = 0;
    qint64 count = 0;
    double min = 0, max = 0;

    void reset() {
        sum = 0;
        count = 0;
        min = max = 0;
    }
    // MIN and MAX are 0 until a row is counted; AVG of no rows is 0.
    Value value() const {
        if (function == QLatin1String("COUNT"))
            return Value(count);
        if (function == QLatin1String("AVG"))
            return Value(count ? sum / double(count) : 0.0);
        if (function == QLatin1String("MIN"))
            return Value(min);
        if (function == QLatin1String("MAX"))
            return Value(max);
        return Value(sum);
    }
};

// Splits the argument list of a call whose opening parenthesis is at open;
// returns the index of the closing one or -1.
qsizetype splitArguments(const QString& text, qsizetype open, QStringList& args) {
    // Starts at the call's opening parenthesis, so depth 1 is the call's own level, where commas
    // separate. Example: SUM(<Ds."A">*2, MasterData1) gives "<Ds."A">*2" and "MasterData1".
    // Parentheses, brackets and angle brackets nest alike, and commas inside quotes do not split.
    int depth = 0;
    QChar quote;
    QString current;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current += c;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('<')) {
            if (depth++ > 0)
                current += c;
            continue;
        }
        if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('>')) {
            if (--depth == 0) {
                args.append(current.trimmed());
                return i;
            }
            current += c;
            continue;
        }
        if (c == QLatin1Char(',') && depth == 1) {
            args.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    return -1;
}

} // namespace

// Maps common Windows family names onto the Liberation families. A blank name or one starting with
// '@' also becomes Liberation Sans, and any other name is returned as given, untrimmed.
QString resolveFontFamily(const QString& family) {
    const QString f = family.trimmed().toLower();
    if (f == QLatin1String("times new roman") || f == QLatin1String("times") ||
        f.startsWith(QLatin1String("times new")))
        return QStringLiteral("Liberation Serif");
    if (f == QLatin1String("courier new") || f == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    // Arial Narrow falls back to Liberation Sans when the narrow family is not installed.
    if (f == QLatin1String("arial narrow"))
        return QFontDatabase::hasFamily(QStringLiteral("Liberation Sans Narrow"))
                   ? QStringLiteral("Liberation Sans Narrow")
                   : QStringLiteral("Liberation Sans");
    if (f == QLatin1String("arial") || f == QLatin1String("tahoma") || f == QLatin1String("verdana") ||
        f == QLatin1String("ms sans serif") || f.isEmpty() || f.startsWith(QLatin1Char('@')))
        return QStringLiteral("Liberation Sans");
    return family;
}

QFont makeFont(const TextStyle& style, double deviceDpi) {
    QFont font(style.family);
    // The size is scaled by 96 over deviceDpi: 10 pt stays 10 pt at 96 dpi and becomes 5 pt at 192
    // dpi. It never goes below 0.5 pt.
    font.setPointSizeF(std::max(0.5, style.pointSize * 96.0 / std::max(1.0, deviceDpi)));
    font.setBold(style.style & FontBold);
    font.setItalic(style.style & FontItalic);
    font.setUnderline(style.style & FontUnderline);
    font.setStrikeOut(style.style & FontStrikeOut);
    font.setKerning(false);
    // Hinting off, so measured widths do not snap to a device's pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString formatValue(const Value& value, const DisplayFormat& format, bool hideZeros) {
    // NULL prints as empty text whatever the format.
    if (value.isNull())
        return QString();
    Value v = value;
    // A string holding a number is parsed when the format is numeric or zeros are hidden, so "0"
    // in a memo that hides zeros prints nothing.
    if (v.isString() && (format.kind == FormatKind::Numeric || hideZeros)) {
        Value n;
        QString t = v.toString().trimmed();
        if (!t.isEmpty() && Value::parseNumber(t, n))
            v = n;
    }
    // Dates are numbers too, but a zero date is not hidden.
    if (hideZeros && v.isNumber() && !v.isDate() && v.toFloat() == 0)
        return QString();
    const QChar localDecimal = core::NumberFormat::current().decimalSeparator;
    const QChar localThousand = core::NumberFormat::current().thousandSeparator;
    switch (format.kind) {
    case FormatKind::Numeric: {
        if (!v.isNumber() || format.formatStr.isEmpty())
            return v.toString();
        const QString& fmt = format.formatStr;
        QString text;
        // A pattern with '#' or starting with '0' goes to FormatFloat. One containing d or u is
        // given an integer through Format, and any other, such as "%2.2f", a float.
        if (fmt.contains(QLatin1Char('#')) || fmt.startsWith(QLatin1Char('0')))
            text = core::FormatFloat(fmt, v.toFloat());
        else if (fmt.contains(QLatin1Char('d')) || fmt.contains(QLatin1Char('u')))
            text = callFormat("Format", {Value(fmt), Value::array({Value(v.toInt())})});
        else
            text = callFormat("Format", {Value(fmt), Value::array({Value(v.toFloat())})});
        // Example: with decimalSeparator ',' the local decimal separator in the output becomes
        // ','. Other characters pass through, and an empty separator leaves its kind as the locale
        // printed it.
        if (!format.decimalSeparator.isEmpty() || !format.thousandSeparator.isEmpty()) {
            QString out;
            for (const QChar c : text) {
                if (c == localDecimal && !format.decimalSeparator.isEmpty())
                    out += format.decimalSeparator;
                else if (c == localThousand && !format.thousandSeparator.isEmpty())
                    out += format.thousandSeparator;
                else
                    out += c;
            }
            text = out;
        }
        return text;
    }
    case FormatKind::DateTime:
        // A non-number, or no pattern, prints the value's own text.
        if (!v.isNumber() || format.formatStr.isEmpty())
            return v.toString();
        return callFormat("FormatDateTime", {Value(format.formatStr), Value::date(v.toFloat())});
    case FormatKind::Boolean: {
        // "No,Yes" prints Yes for true and No for false; any other count of parts prints the value
        // itself.
        const QStringList parts = format.formatStr.split(QLatin1Char(','));
        if (parts.size() == 2)
            return v.toBool() ? parts[1] : parts[0];
        return v.toString();
    }
    case FormatKind::Text:
        break;
    }
    return v.toString();
}

// ---------------------------------------------------------------------------------------------

class ReportEngine::Impl {
public:
    // m_original is copied before any script runs. now defaults to the moment the engine is built,
    // so Date, Time and StartDate stay fixed through both passes.
    Impl(Report report, ReportDataSource& data, documents::ScriptDataAccess* scriptData,
         EngineOptions options)
        : m_report(std::move(report)), m_original(m_report), m_data(data), m_scriptData(scriptData),
          m_options(std::move(options)) {
        if (!m_options.now.isValid())
            m_options.now = QDateTime::currentDateTime();
        // The step limit is set before the libraries and names are registered.
        m_script.limits().maxSteps = m_options.maxScriptSteps;
        script::registerStandardLibrary(m_script);
        documents::registerOrvikLibrary(m_script, m_scriptData);
        // Needs the live copy's pages: the script objects it registers hold page, band and object
        // indices into it.
        registerReportNames();
    }

    Report m_report;         // the live copy scripts change
    const Report m_original; // what AfterPrint restores geometry and text from
    ReportDataSource& m_data;
    documents::ScriptDataAccess* m_scriptData;
    EngineOptions m_options;
    script::Script m_script;
    QStringList m_warnings;

    // run state
    PreparedReport m_out;
    // Index into m_report.pages of the page whose bands run now; a subreport changes it while it
    // runs.
    int m_pageIndex = 0; // template page
    double m_curY = 0;   // from the top margin
    // m_curY after the page headers: a band only starts a new page, and a kept block only moves,
    // when the flow is below this.
    double m_contentTop = 0;
    // Lowest y the flow may fill: the printable height less the page footer's height.
    double m_freeBottom = 0;
    int m_pageNo = 0;
    // Output pages made so far from the current template page; page header and footer rules look
    // for the first.
    int m_pagesOfTemplatePage = 0;
    int m_totalPages = 0;
    // false during the counting pass of a two-pass run; scripts read it as Engine.FinalPass.
    bool m_finalPass = true;
    bool m_doublePass = false;
    bool m_stopped = false;
    // m_line counts rows within the running data band and restarts at each group; m_lineThrough
    // counts every row of the pass.
    qint64 m_line = 0, m_lineThrough = 0;
    std::vector<Aggregate> m_aggregates;
    std::vector<int> m_reprint;                         // bands repeated at the top of each new page
    QHash<QString, QHash<QString, int>> m_aggregateIds; // per object key: expression -> id
    QString m_context;                                  // the object being worked on, for messages
    // Set by the field resolver when a name cannot be found, so calc reports that cause instead of
    // the interpreter's own message.
    QString m_resolveError;
    // Nesting of showBand, limited to 64.
    int m_depth = 0;
    // Template variables being evaluated, against self-reference.
    std::vector<QString> m_varStack;

    Page& page() { return m_report.pages[m_pageIndex]; }

    [[noreturn]] void fail(const QString& what) {
        throw ReportError(m_context.isEmpty()
                              ? QStringLiteral("%1: %2").arg(m_report.fileName, what)
                              : QStringLiteral("%1: %2: %3").arg(m_report.fileName, m_context, what));
    }

    // ---- data and values ----

    ReportDataset* datasetOf(const QString& alias) {
        // The missing-alias message stays in m_resolveError for calc to report.
        ReportDataset* ds = m_data.dataset(alias);
        if (!ds)
            m_resolveError = QStringLiteral("немає набору даних «%1»").arg(alias);
        return ds;
    }

    bool fieldValue(const QString& alias, const QString& field, Value& result) {
        ReportDataset* ds = datasetOf(alias);
        if (!ds)
            return false;
        if (!ds->hasField(field)) {
            m_resolveError = QStringLiteral("у наборі даних «%1» немає поля «%2»").arg(alias, field);
            return false;
        }
        // The template's convertNulls decides whether a NULL field reads as NULL or as a typed
        // empty value.
        result = valueFromField(ds->value(field), m_report.convertNulls);
        return true;
    }

    bool systemValue(const QString& name, Value& result) {
        const QString n = name.trimmed().toLower();
        // Names are matched in lower case without surrounding spaces. Page and TotalPages follow
        // numbering resets; Page# and TotalPages# count every output page. Time is the fraction of
        // the day, and CopyName# is always empty.
        if (n == QLatin1String("page"))
            result = Value(m_logicalPage);
        else if (n == QLatin1String("page#"))
            result = Value(m_pageNo);
        else if (n == QLatin1String("totalpages"))
            result = Value(logicalTotal());
        else if (n == QLatin1String("totalpages#"))
            result = Value(m_totalPages);
        else if (n == QLatin1String("line"))
            result = Value(m_line);
        else if (n == QLatin1String("line#"))
            result = Value(m_lineThrough);
        else if (n == QLatin1String("date"))
            result = Value::date(script::daysFromDate(m_options.now.date()));
        else if (n == QLatin1String("time"))
            result = Value::date(script::daysFromDateTime(m_options.now) -
                                 script::daysFromDate(m_options.now.date()));
        else if (n == QLatin1String("copyname#"))
            result = Value(QString());
        else
            return false;
        return true;
    }

    bool resolve(const QString& dataset, const QString& field, Value& result) {
        if (!dataset.isEmpty())
            return fieldValue(dataset, field, result);
        if (systemValue(field, result))
            return true;
        // <__agg3> reads the fourth aggregate; an id out of range falls through to the variables
        // and then fails as an unknown name.
        if (field.startsWith(QLatin1String("__agg"))) {
            const int id = field.mid(5).toInt();
            if (id >= 0 && id < int(m_aggregates.size())) {
                result = m_aggregates[id].value();
                return true;
            }
        }
        // The template's variables: a value is an expression itself.
        for (const auto& [name, value] : m_report.variables) {
            if (name.compare(field.trimmed(), Qt::CaseInsensitive) == 0) {
                // A variable met again while it is being evaluated, or a chain deeper than 16,
                // fails instead of recursing: with A = B and B = A the error comes at the second
                // A.
                if (std::find(m_varStack.begin(), m_varStack.end(), name.toLower()) != m_varStack.end() ||
                    m_varStack.size() > 16) {
                    m_resolveError = QStringLiteral("змінна «%1» посилається сама на себе").arg(name);
                    return false;
                }
                m_varStack.push_back(name.toLower());
                // Pops the name on every exit, an exception from evaluate included.
                struct Pop {
                    std::vector<QString>& s;
                    ~Pop() { s.pop_back(); }
                } pop{m_varStack};
                // A value holding a line break is taken as text, not as an expression; a blank
                // value is an empty string.
                if (value.contains(QLatin1String("\r\n")))
                    result = Value(value);
                else
                    result = value.trimmed().isEmpty() ? Value(QString())
                                                       : m_script.evaluate(toScriptExpression(value));
                return true;
            }
        }
        m_resolveError = QStringLiteral("невідоме ім'я «%1»").arg(field);
        return false;
    }

    Value calc(const QString& expression) {
        const QString e = expression.trimmed();
        if (e.isEmpty())
            return Value(QString());
        // A bare or bracketed Alias."Field" is read straight from the dataset, without the
        // interpreter, so a missing field fails naming that field. The alias may contain spaces.
        static const QRegularExpression direct(
            QStringLiteral(R"RX(^<?\s*([A-Za-z_][\w ]*?)\s*\.\s*"([^"]*)"\s*>?$)RX"));
        const auto m = direct.match(e);
        Value result;
        m_resolveError.clear();
        if (m.hasMatch()) {
            if (!fieldValue(m.captured(1), m.captured(2), result))
                fail(m_resolveError);
            return result;
        }
        // Checked before the interpreter, which would not read Page# and its kin without angle
        // brackets.
        if (systemValue(e, result))
            return result;
        // A script error is reported with the resolver's message when a name lookup caused it.
        try {
            return m_script.evaluate(toScriptExpression(e));
        } catch (const script::ScriptError& err) {
            fail(QStringLiteral("вираз «%1»: %2")
                     .arg(e, m_resolveError.isEmpty() ? err.message() : m_resolveError));
        }
    }

    // The text of a memo with every [expression] replaced by its formatted value.
    QString expand(const ReportObject& o) {
        const QString& text = o.text;
        if (!o.allowExpressions || o.openDelimiter.isEmpty())
            return text;
        QString out;
        qsizetype i = 0;
        while (i < text.size()) {
            // Example with [ and ]: "Total: [<Ds."S">] uah" gives "Total: ", the formatted value
            // and " uah". An unclosed delimiter leaves the rest of the text as typed.
            const qsizetype open = text.indexOf(o.openDelimiter, i);
            if (open < 0) {
                out += text.mid(i);
                break;
            }
            out += text.mid(i, open - i);
            const qsizetype close =
                matchingClose(text, open + o.openDelimiter.size(), o.openDelimiter, o.closeDelimiter);
            if (close < 0) {
                out += text.mid(open);
                break;
            }
            out += evaluateInMemo(
                o, text.mid(open + o.openDelimiter.size(), close - open - o.openDelimiter.size()));
            i = close + o.closeDelimiter.size();
        }
        return out;
    }

    QString evaluateInMemo(const ReportObject& o, QString expr) {
        DisplayFormat format = o.format;
        // An inline format: [expr #n%2,2f]; the kind letter is dropped from the pattern.
        static const QRegularExpression inlineFormat(QStringLiteral(R"(\s#([nNdDtTbB])(.*)$)"));
        const QString plain = maskQuoted(expr);
        // Matched on the masked text, so a " #n" inside a string literal is not a format; the
        // positions found then cut the real text.
        auto m = inlineFormat.match(plain);
        if (m.hasMatch()) {
            const QString inlineText = expr.mid(m.capturedStart(1));
            // The expression ends before the whitespace that starts the format.
            expr = expr.left(m.capturedStart(0));
            const QChar kind = inlineText.at(0).toLower();
            format.formatStr = inlineText.mid(1);
            format.decimalSeparator.clear();
            format.thousandSeparator.clear();
            if (kind == QLatin1Char('n')) {
                format.kind = FormatKind::Numeric;
                // Example: "%2,2f" names ',' as the decimal separator. The pattern becomes
                // "%2.2f", and formatValue later replaces the local decimal separator in the
                // output with ','. A '-' is used as the separator as it is.
                static const QRegularExpression sep(QStringLiteral(R"(%(-?\d*)([.,-])(\d+))"));
                const auto s = sep.match(format.formatStr);
                if (s.hasMatch()) {
                    format.decimalSeparator =
                        s.captured(2) == QLatin1String("-") ? QStringLiteral("-") : s.captured(2);
                    format.formatStr.replace(s.capturedStart(2), 1, QLatin1Char('.'));
                }
            } else if (kind == QLatin1Char('b')) {
                format.kind = FormatKind::Boolean;
            } else {
                // Any kind other than n or b, that is d or t, is a date/time format.
                format.kind = FormatKind::DateTime;
            }
        }
        const Value v = calc(expr);
        // Kept for the highlight condition's Value.
        m_memoValue = v;
        try {
            return formatValue(v, format, o.hideZeros);
        } catch (const script::ScriptError& err) {
            fail(QStringLiteral("вираз «%1»: %2").arg(expr, err.message()));
        }
    }

    // The memo's highlight condition, with Value standing for what the memo
    // shows before formatting (its last expression or its data field).
    bool highlightApplies(const ReportObject& o) {
        if (o.highlight.condition.isEmpty())
            return false;
        // Value is defined again before each condition, holding the memo's unformatted value.
        m_script.addVariable(QStringLiteral("Value"), QStringLiteral("Variant"), m_memoValue);
        const QString saved = m_context;
        m_context += QStringLiteral(", умова виділення");
        const bool on = calc(o.highlight.condition).toBool();
        m_context = saved;
        return on;
    }

    // ---- script objects ----
    void registerReportNames();

    void callEvent(const QString& handler, const Value& sender) {
        if (handler.isEmpty() || m_stopped)
            return;
        // A missing handler is a warning, listed once per text, so a template whose script lacks a
        // routine still prints.
        if (!m_script.hasRoutine(handler)) {
            const QString w = QStringLiteral("%1: немає обробника %2").arg(m_report.fileName, handler);
            if (!m_warnings.contains(w))
                m_warnings.append(w);
            return;
        }
        try {
            // The sender is the band's or object's script component, or NULL for a page.
            m_script.call(handler, {sender});
        } catch (const script::ScriptError& err) {
            fail(QStringLiteral("обробник %1: %2").arg(handler, err.message()));
        }
    }

    // ---- aggregates ----

    void collectAggregates() {
        m_aggregates.clear();
        // The lookbehind keeps method calls such as X.Sum( and names such as MySum( from being
        // taken as aggregates.
        static const QRegularExpression call(QStringLiteral(R"((?<![\w.])(SUM|AVG|MIN|MAX|COUNT)\s*\()"),
                                             QRegularExpression::CaseInsensitiveOption);
        for (int p = 0; p < int(m_report.pages.size()); ++p) {
            Page& pg = m_report.pages[p];
            for (int b = 0; b < int(pg.bands.size()); ++b) {
                for (ReportObject& o : pg.bands[b].objects) {
                    if (o.kind != ObjectKind::Memo && o.kind != ObjectKind::SysMemo)
                        continue;
                    if (!o.text.contains(call))
                        continue;
                    m_context = objectLabel(pg.bands[b], o);
                    // The rewrite changes the live copy; prepare then copies the result into
                    // m_aggregated, which every printed band's text returns to.
                    o.text = rewriteAggregates(o.text, pg, b, call);
                }
            }
        }
        m_context.clear();
    }

    // Example: a SUM in a footer counts the rows of the data band that footer closes, and one in a
    // group band the group's data band. In a title or page footer it counts the page's first
    // master band, and with no master -1, which no row matches.
    int defaultDataBand(const Page& pg, int band) {
        const Band& b = pg.bands[band];
        if (isDataBand(b.kind))
            return band;
        if (b.kind == BandKind::Footer || b.kind == BandKind::Header)
            return b.dataOfFooter;
        if (b.kind == BandKind::GroupFooter || b.kind == BandKind::GroupHeader)
            return b.groupData;
        return pg.masters.empty() ? -1 : pg.masters.front();
    }

    QString rewriteAggregates(const QString& text, Page& pg, int band, const QRegularExpression& call) {
        QString out;
        qsizetype pos = 0;
        auto it = call.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            // A match inside an earlier call's arguments, such as a SUM nested in a SUM, stays
            // text of the outer expression.
            if (m.capturedStart() < pos)
                continue;
            QStringList args;
            const qsizetype close = splitArguments(text, m.capturedEnd() - 1, args);
            // An unclosed call ends the rewrite: it and the rest stay as typed.
            if (close < 0)
                break;
            Aggregate a;
            a.function = m.captured(1).toUpper();
            a.ownerBand = band;
            // The page's index by its address, so pg must be an element of m_report.pages.
            a.page = int(&pg - m_report.pages.data());
            int next = 0;
            // COUNT takes no expression: its first argument is the band, as in COUNT(MasterData1).
            // The others take the expression first.
            if (a.function != QLatin1String("COUNT")) {
                a.expression = args.value(0);
                next = 1;
                if (a.expression.isEmpty())
                    fail(QStringLiteral("%1 без виразу").arg(a.function));
            }
            const QString bandName = args.value(next).trimmed();
            a.dataBand = -1;
            if (!bandName.isEmpty()) {
                for (int i = 0; i < int(pg.bands.size()); ++i)
                    if (pg.bands[i].name.compare(bandName, Qt::CaseInsensitive) == 0)
                        a.dataBand = i;
                // With several bands of the name the last wins; a name that is not a data band
                // fails the run.
                if (a.dataBand < 0 || !isDataBand(pg.bands[a.dataBand].kind))
                    fail(QStringLiteral("%1: немає смуги даних «%2»").arg(a.function, bandName));
            } else {
                a.dataBand = defaultDataBand(pg, band);
            }
            a.flags = int(args.value(next + 1).trimmed().toInt());
            const int id = int(m_aggregates.size());
            m_aggregates.push_back(a);
            out += text.mid(pos, m.capturedStart() - pos);
            // The memo now reads the aggregate through the resolver's "__agg" names.
            out += QStringLiteral("<__agg%1>").arg(id);
            pos = close + 1;
        }
        return out + text.mid(pos);
    }

    void accumulate(int band, bool visible) {
        for (Aggregate& a : m_aggregates) {
            // Only aggregates of this template page and band count; a hidden row counts only under
            // flag 1.
            if (a.page != m_pageIndex || a.dataBand != band || (!visible && !(a.flags & 1)))
                continue;
            if (a.function == QLatin1String("COUNT")) {
                ++a.count;
                continue;
            }
            // Evaluated while the row is current and after the band's OnBeforePrint, so it sees
            // that row's values and the script's changes.
            const double v = calc(a.expression).toFloat();
            if (a.count == 0) {
                a.min = a.max = v;
            } else {
                a.min = std::min(a.min, v);
                a.max = std::max(a.max, v);
            }
            a.sum += v;
            ++a.count;
        }
    }

    void resetAggregatesOf(int band) {
        // Flag 2 keeps running totals that carry on past the owner band's print.
        for (Aggregate& a : m_aggregates)
            if (a.page == m_pageIndex && a.ownerBand == band && !(a.flags & 2))
                a.reset();
    }

    // ---- layout ----

    static QString objectLabel(const Band& b, const ReportObject& o) {
        return QStringLiteral("об'єкт %1 (смуга %2)").arg(o.name.isEmpty() ? o.className : o.name, b.name);
    }

    struct Laid {
        std::vector<Primitive> items;
        double height = 0;
    };

    void emitObject(const ReportObject& o, const QRectF& r, const QString& text, Laid& out) {
        // A hidden or non-printable object emits nothing, its frame included.
        if (!o.visible || !o.printable)
            return;
        switch (o.kind) {
        case ObjectKind::Memo:
        case ObjectKind::SysMemo: {
            // Emitted in this order: background fill, text, then frame lines.
            if (o.color.isValid()) {
                Primitive f;
                f.kind = Primitive::Kind::Fill;
                f.rect = r;
                f.fill = o.color;
                f.penWidth = 0;
                out.items.push_back(f);
            }
            if (!text.isEmpty()) {
                Primitive t;
                t.kind = Primitive::Kind::Text;
                t.rect = r;
                int style = o.font.style;
                const QString plain = o.allowHtml ? stripHtml(text, style) : text;
                FontSpec fs = o.font;
                fs.style = style;
                t.font = styleOf(fs);
                // Measured on the reference image, so wrapping does not depend on the screen.
                const QFontMetricsF fm(makeFont(t.font), &referenceDevice());
                t.rotation = quarterTurns(o.rotation) * 90;
                // Turned a quarter, the text runs along the object's height.
                const double length = t.rotation % 180 ? r.height() : r.width();
                // The gaps on both sides come off the width, and only a justified memo gets the
                // per-line full-width flags.
                t.lines = wrapText(plain, fm, length - 2 * o.gapX, o.wordWrap,
                                   o.hAlign == HAlign::Block ? &t.fullWidth : nullptr);
                t.hAlign = int(o.hAlign);
                t.vAlign = int(o.vAlign);
                t.gapX = o.gapX;
                t.gapY = o.gapY;
                // lineSpacing adds to every line's step; textHeight drops it again below the last
                // line.
                t.lineHeight = fm.height() + o.lineSpacing;
                t.ascent = fm.ascent();
                out.items.push_back(t);
            }
            emitFrame(o.frame, r, out);
            break;
        }
        case ObjectKind::Line: {
            Primitive l;
            l.kind = Primitive::Kind::Line;
            l.rect = r;
            l.pen = o.frame.color.isValid() ? o.frame.color : QColor(Qt::black);
            l.penWidth = o.frame.width;
            l.penStyle = o.frame.style;
            out.items.push_back(l);
            break;
        }
        case ObjectKind::Shape: {
            Primitive s;
            // Shape 2 is an ellipse; any other shape is a filled, framed rectangle.
            s.kind = o.shape == 2 ? Primitive::Kind::Ellipse : Primitive::Kind::Fill;
            s.rect = r;
            s.fill = o.color;
            s.pen = o.frame.color.isValid() ? o.frame.color : QColor(Qt::black);
            s.penWidth = o.frame.width;
            s.penStyle = o.frame.style;
            out.items.push_back(s);
            break;
        }
        case ObjectKind::Picture: {
            if (o.color.isValid()) {
                Primitive f;
                f.kind = Primitive::Kind::Fill;
                f.rect = r;
                f.fill = o.color;
                f.penWidth = 0;
                out.items.push_back(f);
            }
            if (!o.picture.isNull()) {
                Primitive p;
                p.kind = Primitive::Kind::Picture;
                QRectF target = r;
                // Scaled to fit and anchored top-left: a 200×100 picture in a 100×100 box becomes
                // 100×50 at the box's top.
                if (o.keepAspectRatio && o.picture.width() > 0 && o.picture.height() > 0) {
                    QSizeF s = QSizeF(o.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    target = QRectF(r.topLeft(), s);
                }
                p.rect = target;
                p.image = o.picture;
                out.items.push_back(p);
            }
            emitFrame(o.frame, r, out);
            break;
        }
        case ObjectKind::Subreport:
            break; // its page prints in the flow, after the band
        case ObjectKind::Unknown: {
            Primitive p;
            p.kind = Primitive::Kind::Placeholder;
            p.rect = r;
            p.label = QStringLiteral("%1 %2").arg(o.className, o.name);
            out.items.push_back(p);
            break;
        }
        }
    }

    static void emitFrame(const FrameSpec& f, const QRectF& r, Laid& out) {
        // typ is a set of sides; zero draws no frame. Each side is its own line.
        if (!f.typ)
            return;
        auto line = [&](QPointF a, QPointF b) {
            Primitive l;
            l.kind = Primitive::Kind::Line;
            l.rect = QRectF(a, b);
            l.pen = f.color.isValid() ? f.color : QColor(Qt::black);
            l.penWidth = f.width;
            l.penStyle = f.style;
            out.items.push_back(l);
        };
        if (f.typ & FrameLeft)
            line(r.topLeft(), r.bottomLeft());
        if (f.typ & FrameRight)
            line(r.topRight(), r.bottomRight());
        if (f.typ & FrameTop)
            line(r.topLeft(), r.topRight());
        if (f.typ & FrameBottom)
            line(r.bottomLeft(), r.bottomRight());
    }

    double textHeight(const ReportObject& o, const QString& text) {
        // Turned text grows along the band, not down it.
        if (quarterTurns(o.rotation) % 2)
            return 0;
        int style = o.font.style;
        const QString plain = o.allowHtml ? stripHtml(text, style) : text;
        FontSpec fs = o.font;
        fs.style = style;
        const QFontMetricsF fm(makeFont(styleOf(fs)), &referenceDevice());
        const QStringList lines = wrapText(plain, fm, o.rect.width() - 2 * o.gapX, o.wordWrap);
        // Empty text is 0 high, so a blank stretching memo does not grow.
        if (plain.isEmpty())
            return 0;
        // No line spacing below the last line.
        return lines.size() * (fm.height() + o.lineSpacing) - o.lineSpacing + 2 * o.gapY;
    }

    Value bandSender(int band);
    Value objectSender(int band, int object);

    // Runs the band's events and lays it out; false when it is not to be printed.
    bool layoutBand(int bandIndex, Laid& out) {
        Band& band = page().bands[bandIndex];
        const QString savedContext = m_context;
        m_context = QStringLiteral("смуга %1").arg(band.name);
        // OnBeforePrint runs before the visibility test, so a script can hide the band for this
        // row. Counting into aggregates also comes first, so a hidden data row still counts under
        // flag 1.
        callEvent(band.onBeforePrint, bandSender(bandIndex));
        if (isDataBand(band.kind))
            accumulate(bandIndex, band.visible);
        if (!band.visible) {
            m_context = savedContext;
            return false;
        }
        const int n = int(band.objects.size());
        std::vector<QString> texts(n);
        std::vector<double> grow(n, 0), offset(n, 0);
        std::vector<bool> shown(n, false), highlighted(n, false);
        // The memo as it prints: with its highlight's font and background when that applies.
        const auto look = [&](int k) {
            ReportObject o = band.objects[k];
            if (highlighted[k]) {
                o.font = o.highlight.font;
                if (o.highlight.colorGiven)
                    o.color = o.highlight.color;
            }
            return o;
        };
        for (int k = 0; k < n; ++k) {
            ReportObject& o = band.objects[k];
            m_context = objectLabel(band, o);
            // An object event may hide the object; a hidden object is skipped for text, growth and
            // shifting.
            callEvent(o.onBeforePrint, objectSender(bandIndex, k));
            if (!o.visible)
                continue;
            shown[k] = true;
            if (o.kind == ObjectKind::Memo || o.kind == ObjectKind::SysMemo) {
                // A memo bound to a field prints that field's formatted value; otherwise its text
                // with every expression expanded.
                if (!o.dataField.isEmpty() && !o.dataSet.isEmpty()) {
                    Value v;
                    m_resolveError.clear();
                    if (!fieldValue(o.dataSet, o.dataField, v))
                        fail(m_resolveError);
                    m_memoValue = v;
                    try {
                        texts[k] = formatValue(v, o.format, o.hideZeros);
                    } catch (const script::ScriptError& err) {
                        fail(err.message());
                    }
                } else {
                    m_memoValue = Value();
                    texts[k] = expand(o);
                }
                highlighted[k] = highlightApplies(o);
                // Kept under the lower-case name for the script's Value property of the memo.
                m_lastValues.insert(o.name.toLower(), texts[k]);
                // OnAfterData runs once the text is known, before any growth is measured.
                callEvent(o.onAfterData, objectSender(bandIndex, k));
                if (o.stretchMode != StretchMode::DontStretch) {
                    // Measured in the highlight's font when the highlight applies, since the memo
                    // prints in it.
                    const double h = textHeight(highlighted[k] ? look(k) : o, texts[k]);
                    if (h > o.rect.height())
                        grow[k] = h - o.rect.height();
                }
            }
        }
        // Objects below a grown one move down with it.
        std::vector<int> byTop(n);
        for (int k = 0; k < n; ++k)
            byTop[k] = k;
        // Sorted by top, so each object's offset is final before any object below it looks at it;
        // stable, so equal tops keep template order.
        std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) {
            return band.objects[a].rect.top() < band.objects[b].rect.top();
        });
        for (int ki = 0; ki < n; ++ki) {
            const int k = byTop[ki];
            const ReportObject& o = band.objects[k];
            if (o.shiftMode == ShiftMode::DontShift)
                continue;
            for (int ji = 0; ji < ki; ++ji) {
                const int j = byTop[ji];
                const ReportObject& p = band.objects[j];
                // Only a shown object that grew or moved pushes the ones below it.
                if (!shown[j] || (grow[j] == 0 && offset[j] == 0))
                    continue;
                // The 0.01 tolerance lets a touching edge count as below.
                const bool below = p.rect.bottom() <= o.rect.top() + 0.01;
                const bool overlapsH = p.rect.left() < o.rect.right() && o.rect.left() < p.rect.right();
                if (!below || !overlapsH)
                    continue;
                double shift = 0;
                // Always moves by the full growth and offset of the one above. Otherwise an object
                // moves only as far as the grown bottom reaches into it: a memo 0..20 that grew by
                // 30 moves an object at top 40 down by 10.
                if (o.shiftMode == ShiftMode::Always)
                    shift = offset[j] + grow[j];
                else
                    shift = std::max(0.0, p.rect.bottom() + offset[j] + grow[j] - o.rect.top());
                offset[k] = std::max(offset[k], shift);
            }
        }
        double height = band.rect.height();
        // A stretched band takes the lowest bottom of its shown objects, so it can also shrink to
        // them; with no shown object it keeps its height.
        if (band.stretched) {
            double bottom = 0;
            bool any = false;
            for (int k = 0; k < n; ++k) {
                if (!shown[k])
                    continue;
                any = true;
                bottom = std::max(bottom, band.objects[k].rect.bottom() + offset[k] + grow[k]);
            }
            if (any)
                height = bottom;
        }
        m_context = QStringLiteral("смуга %1").arg(band.name);
        // OnAfterCalcHeight sees the computed height as Height and may change it; restoreBand puts
        // the template's height back after printing.
        if (!band.onAfterCalcHeight.isEmpty()) {
            band.rect.setHeight(height);
            callEvent(band.onAfterCalcHeight, bandSender(bandIndex));
            height = band.rect.height();
        }
        for (int k = 0; k < n; ++k) {
            if (!shown[k])
                continue;
            const ReportObject& o = band.objects[k];
            QRectF r = o.rect.translated(0, offset[k]);
            r.setHeight(o.rect.height() + grow[k]);
            // MaxHeight stretches the object down to the band's final height.
            if (o.stretchMode == StretchMode::MaxHeight && band.stretched)
                r.setBottom(std::max(r.bottom(), height));
            m_context = objectLabel(band, o);
            emitObject(highlighted[k] ? look(k) : o, r, texts[k], out);
        }
        out.height = height;
        m_context = savedContext;
        return true;
    }

    // Script changes other than geometry and memo text persist, as the templates expect.
    void restoreBand(int bandIndex) {
        Band& band = page().bands[bandIndex];
        const Band& original = m_original.pages[m_pageIndex].bands[bandIndex];
        band.rect = original.rect;
        for (size_t k = 0; k < band.objects.size() && k < original.objects.size(); ++k) {
            band.objects[k].rect = original.objects[k].rect;
            // Text comes back from m_aggregated, not m_original, so memos keep their <__aggN>
            // references. Objects beyond either list are left as they are.
            band.objects[k].text = m_aggregated.pages[m_pageIndex].bands[bandIndex].objects[k].text;
        }
    }

    void place(const Laid& laid, double y) {
        PreparedPage& p = m_out.pages.back();
        const Page& pg = m_report.pages[m_flowPage];
        // The margins in pixels plus a subreport's left edge.
        const QPointF origin(pg.leftMargin * kPxPerMm + m_xOffset, pg.topMargin * kPxPerMm + y);
        for (Primitive item : laid.items) {
            item.rect.translate(origin);
            p.items.push_back(std::move(item));
        }
    }

    double printableHeight() {
        return page().heightPx() - (page().topMargin + page().bottomMargin) * kPxPerMm;
    }

    // Prints a band where the page stands, without looking for room (page
    // header and footer, repeated headers).
    bool emitBandAt(int bandIndex, double y, double* height = nullptr) {
        Laid laid;
        const bool shown = layoutBand(bandIndex, laid);
        if (shown) {
            place(laid, y);
            if (height)
                *height = laid.height;
        }
        // afterPrint runs even for a hidden band, so its events and aggregate resets still happen.
        afterPrint(bandIndex);
        return shown;
    }

    void afterPrint(int bandIndex) {
        // Owned aggregates restart before the band's OnAfterPrint handlers run, so they read the
        // restarted values.
        resetAggregatesOf(bandIndex);
        Band& band = page().bands[bandIndex];
        const QString saved = m_context;
        for (size_t k = 0; k < band.objects.size(); ++k) {
            m_context = objectLabel(band, band.objects[k]);
            callEvent(band.objects[k].onAfterPrint, objectSender(bandIndex, int(k)));
        }
        m_context = QStringLiteral("смуга %1").arg(band.name);
        callEvent(band.onAfterPrint, bandSender(bandIndex));
        m_context = saved;
        restoreBand(bandIndex);
    }

    void startOutputPage(bool firstOfTemplatePage) {
        // The run fails once maxPages output pages exist.
        if (int(m_out.pages.size()) >= m_options.maxPages)
            fail(QStringLiteral("звіт перевищив %1 сторінок").arg(m_options.maxPages));
        PreparedPage p;
        p.sizeMm = QSizeF(page().paperWidth, page().paperHeight);
        m_out.pages.push_back(std::move(p));
        ++m_pageNo;
        // A pending reset makes this page the first of a new numbering run: Page goes to 1.
        if (m_resetPending)
            m_logicalPage = 0;
        m_resetPending = false;
        m_logicalOf.push_back(++m_logicalPage);
        ++m_pagesOfTemplatePage;
        m_curY = 0;
        Page& pg = page();
        m_freeBottom = printableHeight();
        // The footer's room is kept free on every page, even one where the footer will not print.
        if (pg.pageFooter >= 0)
            m_freeBottom -= pg.bands[pg.pageFooter].rect.height();
        // Page objects print only on the first output page of their template page.
        if (firstOfTemplatePage && !pg.pageObjects.empty()) {
            Laid laid;
            for (const ReportObject& o : pg.pageObjects) {
                m_context = QStringLiteral("об'єкт %1 (сторінка %2)").arg(o.name, pg.name);
                QString text =
                    (o.kind == ObjectKind::Memo || o.kind == ObjectKind::SysMemo) ? expand(o) : QString();
                emitObject(o, o.rect, text, laid);
            }
            m_context.clear();
            place(laid, 0);
        }
        // When the title prints before the page header, runPage prints the header after the title.
        const bool titleFirst = firstOfTemplatePage && pg.title >= 0 && pg.titleBeforeHeader;
        if (!titleFirst)
            printPageHeader();
        m_contentTop = m_curY;
    }

    void printPageHeader() {
        Page& pg = page();
        // The page header skips the first page unless printOnFirstPage is set.
        if (pg.pageHeader >= 0 && (m_pagesOfTemplatePage > 1 || pg.bands[pg.pageHeader].printOnFirstPage)) {
            double h = 0;
            if (emitBandAt(pg.pageHeader, m_curY, &h))
                m_curY += h;
        }
        if (pg.columnHeader >= 0) {
            double h = 0;
            if (emitBandAt(pg.columnHeader, m_curY, &h))
                m_curY += h;
        }
        if (m_pagesOfTemplatePage > 1) {
            // Iterated over a copy: an event of a repeated band can start a new page, which
            // reassigns m_reprint.
            const std::vector<int> reprint = m_reprint;
            for (int b : reprint) {
                double h = 0;
                if (emitBandAt(b, m_curY, &h))
                    m_curY += h;
            }
        }
    }

    void endOutputPage(bool last) {
        Page& pg = page();
        if (pg.columnFooter >= 0) {
            double h = 0;
            if (emitBandAt(pg.columnFooter, m_curY, &h))
                m_curY += h;
        }
        if (pg.pageFooter >= 0) {
            const Band& f = pg.bands[pg.pageFooter];
            const bool first = m_pagesOfTemplatePage == 1;
            // Printed only where its first-page and last-page flags allow.
            if ((!first || f.printOnFirstPage) && (!last || f.printOnLastPage))
                emitBandAt(pg.pageFooter, printableHeight() - f.rect.height());
        }
    }

    // A group or a data row with KeepTogether: where its output began. When
    // it runs over the page's end it moves whole to the next page, unless it
    // began at the top of its page (then it could not fit anywhere better).
    struct Keep {
        bool active = false;
        int owner = -1;
        size_t page = 0, item = 0; // the output page and its first item of the kept block
        // m_curY where the block began.
        double y = 0;
        size_t reprint = 0; // the repeated headers before the block
    };
    Keep m_keep;

    bool startKeep(int owner) {
        // One block at a time: an inner group or row inside a kept block is not tracked, and false
        // tells the caller not to end a keep it does not own.
        if (m_keep.active || m_out.pages.empty())
            return false;
        m_keep = {true,   owner,           m_out.pages.size() - 1, m_out.pages.back().items.size(),
                  m_curY, m_reprint.size()};
        return true;
    }

    void endKeep(int owner) {
        // Only the owner ends its block.
        if (m_keep.active && m_keep.owner == owner)
            m_keep.active = false;
    }

    void newPage() {
        // Inside a subreport the page ends and begins as the page that holds it.
        const int savedPage = m_pageIndex;
        // Page and offset are restored afterwards, so a subreport carries on at its own place.
        const double savedX = m_xOffset;
        m_pageIndex = m_flowPage;
        m_xOffset = 0;
        newFlowPage();
        m_pageIndex = savedPage;
        m_xOffset = savedX;
    }

    void newFlowPage() {
        // The block moves only while it is still on the current page, begun below the content top,
        // with its first item still present.
        const bool move = m_keep.active && m_keep.page + 1 == m_out.pages.size() &&
                          m_keep.y > m_contentTop + 0.01 && m_keep.item <= m_out.pages.back().items.size();
        std::vector<Primitive> kept;
        double keptHeight = 0;
        if (move) {
            auto& items = m_out.pages.back().items;
            kept.assign(std::make_move_iterator(items.begin() + qsizetype(m_keep.item)),
                        std::make_move_iterator(items.end()));
            items.erase(items.begin() + qsizetype(m_keep.item), items.end());
            // The block's height goes with it; the old page's footers close at the block's start.
            keptHeight = m_curY - m_keep.y;
            m_curY = m_keep.y;
        }
        endOutputPage(false);
        // The kept block brings its own headers: those it opened are not repeated above it.
        const std::vector<int> reprint = m_reprint;
        // Repeated headers the block opened itself are cut off while the new page begins, then
        // restored.
        if (move)
            m_reprint.resize(std::min(m_reprint.size(), m_keep.reprint));
        startOutputPage(false);
        m_reprint = reprint;
        if (move) {
            PreparedPage& target = m_out.pages.back();
            m_keep.page = m_out.pages.size() - 1;
            m_keep.item = target.items.size();
            for (Primitive& p : kept) {
                // Example: a block that began at y 400, on a new page whose content starts at 60:
                // every item moves up by 340.
                p.rect.translate(0, m_curY - m_keep.y);
                target.items.push_back(std::move(p));
            }
            // The keep goes on from the new page, so a block that overruns again can be moved
            // again.
            m_keep.y = m_curY;
            m_curY += keptHeight;
        }
    }

    // Prints a band in the flow, starting a new page when it does not fit.
    void showBand(int bandIndex) {
        if (m_stopped)
            return;
        // More than 64 nested bands, as when children or ShowBand call each other, fails the run.
        if (++m_depth > 64) {
            --m_depth;
            fail(QStringLiteral("смуги викликають одна одну без кінця"));
        }
        struct Depth {
            int& d;
            ~Depth() { --d; }
        } depth{m_depth};
        Band& band = page().bands[bandIndex];
        // A band starts a new page only when something already stands below the content top.
        if (band.startNewPage && m_curY > m_contentTop + 0.01) {
            m_resetPending = band.resetPageNumbers;
            newPage();
        } else if (band.resetPageNumbers && m_curY <= m_contentTop + 0.01 && !m_logicalOf.empty()) {
            // Beginning at the top of a page, the band makes that page its first.
            m_logicalPage = m_logicalOf.back() = 1;
        }
        // Columns apply only to a data band without details; any other band ends the current
        // column line.
        const bool inColumns = isDataBand(band.kind) && band.columns > 1 && band.details.empty();
        if (!inColumns)
            m_columns = ColumnLine();
        Laid laid;
        const bool shown = layoutBand(bandIndex, laid);
        if (shown) {
            // The band moves to a new page as it was laid out: its events have
            // run and its row has been counted, and must not run again.
            if (inColumns)
                placeInColumns(bandIndex, laid);
            else if (page().bands[bandIndex].allowSplit)
                placeSplitting(std::move(laid));
            else {
                // A kept block moved along may leave too little room: then once more.
                for (int tries = 0;
                     tries < 2 && m_curY + laid.height > m_freeBottom + 0.01 && m_curY > m_contentTop + 0.01;
                     ++tries)
                    newPage();
                // After two new pages the band is placed even if it still does not fit.
                place(laid, m_curY);
                m_curY += laid.height;
                // Subreports start at the band's top, after it is placed.
                runSubreports(bandIndex, m_curY - laid.height);
            }
        }
        afterPrint(bandIndex);
        const Band& b = page().bands[bandIndex];
        // The child prints after its parent, even a hidden parent when printChildIfInvisible is
        // set.
        if (b.child >= 0 && (shown || b.printChildIfInvisible))
            showBand(b.child);
    }

    // How many whole lines of a text lie above y (0..all of them).
    static qsizetype linesAbove(const Primitive& p, double y) {
        const double n = std::floor((y - p.rect.normalized().top() - p.gapY + 0.01) / p.lineHeight);
        // The negated test also gives 0 for NaN.
        if (!(n > 0))
            return 0;
        return n >= double(p.lines.size()) ? p.lines.size() : qsizetype(n);
    }

    // Where a band that does not fit in room can be cut: no text line is cut
    // and no picture or shape; 0 when nothing fits above the first line. On
    // an empty page (atTop) what could never fit a page is not waited for.
    static double breakPosition(const Laid& laid, double room, bool atTop) {
        double at = room;
        for (const Primitive& p : laid.items) {
            const QRectF r = p.rect.normalized();
            // Only items crossing the current cut can pull it up.
            if (r.top() >= at || r.bottom() <= at)
                continue;
            if (p.kind == Primitive::Kind::Text && p.rotation == 0 && p.vAlign == 0 && p.lineHeight > 0) {
                const double firstLine = r.top() + p.gapY;
                const qsizetype fit = linesAbove(p, at);
                // A text that fits whole, or whose first line could not fit even an empty page,
                // does not limit the cut.
                if (fit >= p.lines.size() || (atTop && fit == 0 && p.gapY + p.lineHeight > room))
                    continue;
                // The cut rises to the end of the last whole line above it.
                at = std::max(0.0, std::min(at, firstLine + double(fit) * p.lineHeight));
            } else if (p.kind != Primitive::Kind::Line && p.kind != Primitive::Kind::Fill &&
                       !(atTop && r.height() > room)) {
                at = std::min(at, r.top()); // drawn whole on the next page
            }
        }
        return at;
    }

    // Takes out of rest what lies above cut and returns it; the remainder
    // moves up to start at 0. Text is parted between its lines, fills and
    // lines that cross the cut are drawn on both sides of it.
    static Laid cutLaid(Laid& rest, double cut, double emptyPageRoom) {
        Laid part, below;
        for (Primitive& p : rest.items) {
            const QRectF r = p.rect.normalized();
            // A horizontal rule lying on the cut goes to both parts.
            if (p.kind == Primitive::Kind::Line && r.height() < 0.01 && std::abs(r.top() - cut) < 0.01) {
                // A rule along the cut closes the part above and opens the one below.
                part.items.push_back(p);
                p.rect.translate(0, -cut);
                below.items.push_back(std::move(p));
                continue;
            }
            if (r.bottom() <= cut + 0.01) {
                part.items.push_back(std::move(p));
                continue;
            }
            if (r.top() >= cut - 0.01) {
                p.rect.translate(0, -cut);
                below.items.push_back(std::move(p));
                continue;
            }
            // Crossing the cut.
            Primitive upper = p, lower = p;
            if (p.kind == Primitive::Kind::Text && p.rotation == 0 && p.vAlign == 0 && p.lineHeight > 0) {
                // A line taller than an empty page is printed cut there, so that the text goes on.
                qsizetype fit = linesAbove(p, cut);
                // Example: on an empty page with 30 px of room, a text with 40 px lines still puts
                // its first line above the cut.
                if (fit == 0 && emptyPageRoom > 0 && p.gapY + p.lineHeight > emptyPageRoom)
                    fit = std::min<qsizetype>(1, p.lines.size());
                upper.lines = p.lines.mid(0, fit);
                lower.lines = p.lines.mid(fit);
                upper.fullWidth = p.fullWidth.mid(0, fit);
                lower.fullWidth = p.fullWidth.mid(fit);
            } else if (p.kind != Primitive::Kind::Line && p.kind != Primitive::Kind::Fill) {
                // Cut anyway only when nothing else could be done: kept whole above.
                part.items.push_back(std::move(p));
                continue;
            }
            // A line drawn upwards keeps its direction in both halves.
            const bool downward = p.rect.top() <= p.rect.bottom();
            const auto setSpan = [&](Primitive& q, double top, double bottom) {
                if (q.kind == Primitive::Kind::Line && !downward)
                    q.rect = QRectF(QPointF(p.rect.left(), bottom), QPointF(p.rect.right(), top));
                else if (q.kind == Primitive::Kind::Line)
                    q.rect = QRectF(QPointF(p.rect.left(), top), QPointF(p.rect.right(), bottom));
                else
                    q.rect = QRectF(r.left(), top, r.width(), bottom - top);
            };
            setSpan(upper, r.top(), cut);
            // The lower half starts at 0, the top of the remainder.
            setSpan(lower, 0, r.bottom() - cut);
            // A text half without lines is dropped.
            if (upper.kind != Primitive::Kind::Text || !upper.lines.isEmpty())
                part.items.push_back(std::move(upper));
            if (lower.kind != Primitive::Kind::Text || !lower.lines.isEmpty())
                below.items.push_back(std::move(lower));
        }
        part.height = cut;
        below.height = std::max(0.0, rest.height - cut);
        rest = std::move(below);
        return part;
    }

    // A band that may split: what fits goes on this page, the rest on the next ones.
    void placeSplitting(Laid laid) {
        while (m_curY + laid.height > m_freeBottom + 0.01) {
            const double room = m_freeBottom - m_curY;
            const bool atTop = m_curY <= m_contentTop + 0.01;
            // With at most 1 px of room no cut is looked for.
            double cut = room > 1 ? breakPosition(laid, room, atTop) : 0;
            if (cut < 1) {
                // Away from the top, the whole band tries again on a fresh page.
                if (!atTop) {
                    newPage();
                    continue;
                }
                // Not even one line fits an empty page: it is cut at the page's end.
                if (room <= 1)
                    break;
                cut = room;
            }
            // The empty-page room only lets a too-tall line be cut when the band starts at the
            // page's top.
            const Laid part = cutLaid(laid, cut, atTop ? room : 0);
            place(part, m_curY);
            m_curY += part.height;
            newPage();
        }
        place(laid, m_curY);
        m_curY += laid.height;
    }

    // A line of a data band's columns being filled.
    struct ColumnLine {
        // column is the next column to fill; top and height are where the line began and its
        // tallest band so far.
        int band = -1, column = 0;
        size_t page = 0;
        double top = 0, height = 0;
    };
    ColumnLine m_columns;

    void placeInColumns(int bandIndex, const Laid& laid) {
        const Band& band = page().bands[bandIndex];
        ColumnLine& line = m_columns;
        // A new line starts when the band or the output page changes or every column is filled.
        if (line.band != bandIndex || line.page != m_out.pages.size() || line.column >= band.columns)
            line = {bandIndex, 0, m_out.pages.size(), m_curY, 0};
        if (line.column == 0) {
            // Only the first column of a line may start a new page.
            if (m_curY + laid.height > m_freeBottom + 0.01 && m_curY > m_contentTop + 0.01)
                newPage();
            line = {bandIndex, 0, m_out.pages.size(), m_curY, 0};
        }
        // Example: a band 600 wide with 3 columns and gap 30: each column is (600 − 60) / 3 = 180.
        const double width = band.columnWidth > 0
                                 ? band.columnWidth
                                 : (band.rect.width() - (band.columns - 1) * band.columnGap) / band.columns;
        const double savedX = m_xOffset;
        m_xOffset += line.column * (width + band.columnGap);
        place(laid, line.top);
        m_xOffset = savedX;
        line.height = std::max(line.height, laid.height);
        // The flow stands below the line's tallest band.
        m_curY = line.top + line.height;
        ++line.column;
    }

    // The subreports of a band just printed at top: each prints its page's
    // bands from its own place down, side by side ones from the same height;
    // the flow goes on below the longest.
    void runSubreports(int bandIndex, double top) {
        std::vector<std::pair<int, QPointF>> subs;
        for (const ReportObject& o : page().bands[bandIndex].objects) {
            if (o.kind != ObjectKind::Subreport || !o.visible)
                continue;
            // A subreport naming no page is a warning, listed once, and is skipped.
            const int target = pageByName(o.subreportPage);
            if (target < 0) {
                const QString w = QStringLiteral("%1: вкладений звіт %2: немає сторінки «%3»")
                                      .arg(m_report.fileName, o.name, o.subreportPage);
                if (!m_warnings.contains(w))
                    m_warnings.append(w);
                continue;
            }
            subs.emplace_back(target, o.rect.topLeft());
        }
        if (subs.empty())
            return;
        const size_t startPage = m_out.pages.size();
        size_t endPage = startPage;
        double end = m_curY;
        for (const auto& [target, at] : subs) {
            // One that ran onto a later page leaves the next to start where it ended.
            if (m_out.pages.size() == startPage)
                m_curY = top + at.y();
            runSubreport(target, at.x());
            if (m_out.pages.size() > endPage || m_curY > end) {
                endPage = m_out.pages.size();
                end = m_curY;
            }
        }
        // When a subreport ran onto a new page, the flow goes on where the last one left it.
        m_curY = m_out.pages.size() == startPage ? std::max(m_curY, end) : m_curY;
    }

    int pageByName(const QString& name) const {
        for (int i = 0; i < int(m_report.pages.size()); ++i)
            if (!name.isEmpty() && m_report.pages[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    void runSubreport(int target, double x) {
        // A page that contains itself, or nesting deeper than 8, fails the run.
        if (std::find(m_subreportStack.begin(), m_subreportStack.end(), target) != m_subreportStack.end() ||
            m_subreportStack.size() > 8)
            fail(QStringLiteral("вкладений звіт «%1» містить сам себе").arg(m_report.pages[target].name));
        m_subreportStack.push_back(target);
        const int savedPage = m_pageIndex;
        const double savedX = m_xOffset;
        // The repeated headers belong to the page that holds the subreport.
        std::vector<int> savedReprint;
        savedReprint.swap(m_reprint);
        m_pageIndex = target;
        m_xOffset = savedX + x;
        const Page& sp = page();
        // Title, summary and masters are read from the subreport's page; it prints like a page but
        // without page headers or footers of its own.
        const int title = sp.title, summary = sp.summary;
        const std::vector<int> masters = sp.masters;
        if (title >= 0)
            showBand(title);
        for (int master : masters)
            runData(master);
        if (summary >= 0)
            showBand(summary);
        m_reprint.swap(savedReprint);
        m_pageIndex = savedPage;
        m_xOffset = savedX;
        m_subreportStack.pop_back();
    }

    Value groupValue(int group) {
        const Band& g = page().bands[group];
        m_context = QStringLiteral("смуга %1, умова групи").arg(g.name);
        // A blank condition gives '' for every row, so the whole band is one group.
        const Value v = g.condition.trimmed().isEmpty() ? Value(QString()) : calc(g.condition);
        m_context.clear();
        return v;
    }

    void runData(int bandIndex) {
        if (m_stopped)
            return;
        const Band& band = page().bands[bandIndex];
        ReportDataset* ds = nullptr;
        if (!band.dataSetName.isEmpty()) {
            ds = m_data.dataset(band.dataSetName);
            if (!ds) {
                // A template written for other data prints its bands over no
                // rows; only an expression that reads the missing dataset fails.
                const QString w =
                    QStringLiteral("%1: смуга %2: немає набору даних «%3», друкується без рядків")
                        .arg(m_report.fileName, band.name, band.dataSetName);
                if (!m_warnings.contains(w))
                    m_warnings.append(w);
                return;
            }
        }
        // Used only when the band has no dataset: the band then prints rowCount times.
        const int rowCount = band.rowCount;
        // A row the band's filter refuses is skipped as if the dataset did not hold it.
        const QString filter = band.filter.trimmed();
        const auto passes = [&] {
            if (filter.isEmpty())
                return true;
            m_context = QStringLiteral("смуга %1, фільтр").arg(band.name);
            const bool pass = calc(filter).toBool();
            m_context.clear();
            return pass;
        };
        const auto skipRefused = [&] {
            while (ds && !ds->eof() && !passes())
                ds->next();
        };
        if (ds) {
            ds->first();
            skipRefused();
        }
        const bool empty = ds ? ds->eof() : rowCount <= 0;
        // An empty band prints only when its parent asks for it with printIfDetailEmpty, and then
        // only its header and footer, with no group opened.
        if (empty && !(band.parent >= 0 && page().bands[band.parent].printIfDetailEmpty))
            return;
        const std::vector<int> groups = band.groups;
        const int header = band.header, footer = band.footer;
        // Repeated headers added here are removed at the band's end.
        const size_t reprintMark = m_reprint.size();
        if (header >= 0) {
            showBand(header);
            if (page().bands[header].reprintOnNewPage)
                m_reprint.push_back(header);
        }
        // m_line restarts for this band and returns to the outer band's count afterwards.
        const qint64 savedLine = m_line;
        m_line = 0;
        std::vector<QString> values(groups.size());
        std::vector<qint64> rowsInGroup(groups.size(), 0);
        auto openGroups = [&](size_t from) {
            for (size_t g = from; g < groups.size(); ++g) {
                values[g] = groupValue(groups[g]).toString();
                rowsInGroup[g] = 0;
                m_line = 0;
                // A group with keepTogether is kept whole unless another block is already being
                // kept.
                if (page().bands[groups[g]].keepTogether)
                    startKeep(groups[g]);
                showBand(groups[g]);
                if (page().bands[groups[g]].reprintOnNewPage)
                    m_reprint.push_back(groups[g]);
            }
        };
        auto closeGroups = [&](size_t from) {
            // Innermost first, so each footer closes inside its outer group.
            for (size_t g = groups.size(); g-- > from;) {
                const Band& gh = page().bands[groups[g]];
                if (gh.reprintOnNewPage && !m_reprint.empty() && m_reprint.back() == groups[g])
                    m_reprint.pop_back();
                const int gf = gh.groupFooter;
                if (gf >= 0) {
                    // A footer hidden for a single row still restarts its aggregates.
                    if (page().bands[gf].hideIfSingleDataRecord && rowsInGroup[g] == 1)
                        resetAggregatesOf(gf); // the group still ends: its totals start again
                    else
                        showBand(gf);
                }
                endKeep(groups[g]);
            }
        };
        if (!empty)
            openGroups(0);
        for (qint64 row = 0; !m_stopped; ++row) {
            if (ds ? ds->eof() : row >= rowCount)
                break;
            // Without a dataset the filter is tested once per row number.
            if (!ds && !passes())
                continue;
            ++m_line;
            ++m_lineThrough;
            // Every open group counts the row, for hideIfSingleDataRecord.
            for (auto& n : rowsInGroup)
                ++n;
            // A row kept together with its details.
            const bool keeping = page().bands[bandIndex].keepTogether && startKeep(bandIndex);
            // A row with keepTogether keeps itself and its details together on one page.
            showBand(bandIndex);
            for (int d : page().bands[bandIndex].details)
                runData(d);
            if (keeping)
                endKeep(bandIndex);
            if (!ds)
                continue;
            ds->next();
            skipRefused();
            if (ds->eof() || groups.empty())
                continue;
            // The first group whose value changed closes with every group inside it, and all of
            // them reopen. Example: with groups Region and City, a new Region closes City then
            // Region and opens both.
            size_t changed = groups.size();
            for (size_t g = 0; g < groups.size(); ++g) {
                if (groupValue(groups[g]).toString() != values[g]) {
                    changed = g;
                    break;
                }
            }
            if (changed < groups.size()) {
                // The footers show the group that ends: step back to its last row
                // (over the rows the filter refused), then return to this one.
                qint64 back = 0;
                // Steps back at least once, and further only over rows the filter refuses.
                do {
                    ds->prior();
                    ++back;
                } while (!filter.isEmpty() && !ds->bof() && !passes());
                closeGroups(changed);
                // Back to the row that opened the new group.
                while (back-- > 0)
                    ds->next();
                openGroups(changed);
            }
        }
        // At the end the dataset stands on its last row; when the filter refused
        // that one, the footers show the last row printed.
        if (ds && !empty && !filter.isEmpty() && !m_stopped)
            while (!ds->bof() && !passes())
                ds->prior();
        if (!empty)
            closeGroups(0);
        // Repeated headers this band added are dropped so they do not repeat above an outer band.
        m_reprint.resize(std::min(m_reprint.size(), reprintMark));
        m_line = savedLine;
        // The footer prints after the outer line count is restored.
        if (footer >= 0)
            showBand(footer);
    }

    void runPage(int index) {
        m_pageIndex = index;
        m_flowPage = index;
        m_xOffset = 0;
        Page& pg = page();
        // An invisible page makes no output.
        if (!pg.visible)
            return;
        m_pagesOfTemplatePage = 0;
        m_reprint.clear();
        m_keep = Keep();
        // The first page run never resets numbering.
        if (pg.resetPageNumbers && !m_logicalOf.empty())
            m_resetPending = true;
        m_context = QStringLiteral("сторінка %1").arg(pg.name);
        // The page's OnBeforePrint runs before its first output page exists.
        callEvent(pg.onBeforePrint, Value());
        m_context.clear();
        startOutputPage(true);
        if (pg.title >= 0) {
            showBand(pg.title);
            if (pg.titleBeforeHeader) {
                printPageHeader();
                m_contentTop = m_curY;
            }
        }
        for (int master : pg.masters)
            runData(master);
        if (pg.summary >= 0)
            showBand(pg.summary);
        // The last output page of this template page, for printOnLastPage.
        endOutputPage(true);
    }

    // The pages of the current page's numbering run, as the previous pass counted them.
    int logicalTotal() const {
        // Example: on the fourth output page, whose run counted 2 pages in the previous pass,
        // TotalPages is 2. Pages beyond the previous pass's count get TotalPages#.
        const size_t i = m_out.pages.empty() ? 0 : m_out.pages.size() - 1;
        return i < m_runTotals.size() ? m_runTotals[i] : m_totalPages;
    }

    // After a pass: for every output page, the length of the numbering run it belongs to.
    void countRuns() {
        // Example: Page values [1,2,3,1,2] give run totals [3,3,3,2,2]: walking back, each run's
        // last page gives its total to the pages before it.
        m_runTotals.assign(m_logicalOf.size(), 0);
        for (size_t i = m_logicalOf.size(); i-- > 0;)
            m_runTotals[i] =
                i + 1 == m_logicalOf.size() || m_logicalOf[i + 1] == 1 ? m_logicalOf[i] : m_runTotals[i + 1];
    }

    void runPass() {
        m_out = PreparedReport();
        m_out.name = m_report.name;
        m_logicalPage = 0;
        m_logicalOf.clear();
        m_resetPending = false;
        m_pageNo = 0;
        m_line = m_lineThrough = 0;
        m_stopped = false;
        for (Aggregate& a : m_aggregates)
            a.reset();
        // A page that a subreport shows prints only there.
        QSet<int> inner;
        // A page shown by a subreport of another page is left out of the main flow; a page that
        // holds itself stays in it.
        for (int p = 0; p < int(m_report.pages.size()); ++p)
            for (const Band& b : m_report.pages[p].bands)
                for (const ReportObject& o : b.objects)
                    if (o.kind == ObjectKind::Subreport && pageByName(o.subreportPage) != p)
                        inner.insert(pageByName(o.subreportPage));
        for (int p = 0; p < int(m_report.pages.size()) && !m_stopped; ++p)
            if (!inner.contains(p))
                runPage(p);
    }

    PreparedReport prepare() {
        collectAggregates();
        m_aggregated = m_report;
        try {
            // The script is loaded and its main block run once, before any pass; a failure in
            // either is a ReportError naming the template.
            m_script.load(m_report.script);
        } catch (const script::ScriptError& e) {
            throw ReportError(QStringLiteral("%1: сценарій: %2").arg(m_report.fileName, e.message()));
        }
        try {
            m_script.run();
        } catch (const script::ScriptError& e) {
            throw ReportError(QStringLiteral("%1: сценарій: %2").arg(m_report.fileName, e.message()));
        }
        // Any text naming TotalPages, TotalPages# included, forces the counting pass. The scan
        // looks at the texts after the main block ran.
        bool needTotal = m_report.doublePass;
        const QRegularExpression total(QStringLiteral("TotalPages"),
                                       QRegularExpression::CaseInsensitiveOption);
        for (const Page& p : m_report.pages)
            for (const Band& b : p.bands)
                for (const ReportObject& o : b.objects)
                    if (o.text.contains(total))
                        needTotal = true;
        m_doublePass = needTotal;
        if (needTotal) {
            m_finalPass = false;
            runPass();
            // The counting pass gives TotalPages# and each numbering run's TotalPages to the final
            // pass.
            m_totalPages = int(m_out.pages.size());
            countRuns();
            // The live copy goes back to the template as it stood before the main block ran, so
            // object changes from the counting pass do not reach the final one; script variables
            // are not reset.
            m_report = m_aggregated;
        }
        m_finalPass = true;
        runPass();
        m_totalPages = int(m_out.pages.size());
        return std::move(m_out);
    }

    int m_flowPage = 0;   // the template page whose output pages are being filled
    double m_xOffset = 0; // a subreport's left edge within the page's printable width
    std::vector<int> m_subreportStack;
    int m_logicalPage = 0;        // Page: counts from 1 again where numbering is reset
    bool m_resetPending = false;  // the next output page starts a numbering run
    std::vector<int> m_logicalOf; // per output page of this pass, its Page
    std::vector<int> m_runTotals; // per output page of the previous pass, its run's TotalPages
    Value m_memoValue;            // the value of the memo being filled, Value in its highlight condition
    Report m_aggregated; // the template with aggregate calls rewritten: what a printed band returns to
    // The last printed text of each memo, by lower-case name.
    QHash<QString, QString> m_lastValues;

    // A memo not yet printed gives an empty string.
    Value lastValue(const QString& name) const { return Value(m_lastValues.value(name.toLower())); }
    std::vector<std::shared_ptr<script::ScriptObject>>
        m_components;                     // [page][band] flattened, see registerReportNames
    QHash<int, int> m_bandComponent;      // page * 100000 + band -> index
    QHash<qint64, int> m_objectComponent; // (page, band, object) -> index
};

// ---- report objects as the script sees them -------------------------------------------------

namespace {

using Impl = ReportEngine::Impl;

bool is(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Memo.Lines as a view of an object's text, with lines parted by CR LF; changes go straight into
// the object.
class LinesObject : public script::ScriptObject {
public:
    explicit LinesObject(QString* text) : m_text(text) {}
    QString className() const override { return QStringLiteral("TStrings"); }
    bool getProperty(const QString& name, Value& result) override {
        if (is(name, "Text")) {
            result = Value(*m_text);
            return true;
        }
        if (is(name, "Count")) {
            // Example: "" has 0 lines, and "a\r\nb" has 2.
            result = Value(qint64(m_text->isEmpty() ? 0 : m_text->split(QStringLiteral("\r\n")).size()));
            return true;
        }
        return false;
    }
    bool setProperty(const QString& name, const Value& value) override {
        if (is(name, "Text")) {
            *m_text = value.toString();
            return true;
        }
        return false;
    }
    bool callMethod(const QString& name, std::vector<Value>& args, Value& result) override {
        Q_UNUSED(result);
        if (is(name, "Clear")) {
            m_text->clear();
            return true;
        }
        if (is(name, "Add") && args.size() == 1) {
            // Add separates with CR LF, except on an empty text.
            if (!m_text->isEmpty())
                *m_text += QStringLiteral("\r\n");
            *m_text += args[0].toString();
            return true;
        }
        return false;
    }
    bool getIndexed(const std::vector<Value>& index, Value& result) override {
        // An index out of range finds nothing.
        const QStringList lines = m_text->split(QStringLiteral("\r\n"));
        const qint64 i = index.empty() ? -1 : index[0].toInt();
        if (i < 0 || i >= lines.size())
            return false;
        result = Value(lines[i]);
        return true;
    }

private:
    QString* m_text;
};

class FontObject : public script::ScriptObject {
public:
    explicit FontObject(FontSpec* font) : m_font(font) {}
    QString className() const override { return QStringLiteral("TFont"); }
    bool getProperty(const QString& name, Value& result) override {
        // Size is rounded from the stored height.
        if (is(name, "Name"))
            result = Value(m_font->name);
        else if (is(name, "Size"))
            result = Value(qint64(std::lround(m_font->pointSize())));
        else if (is(name, "Height"))
            result = Value(m_font->height);
        else if (is(name, "Style"))
            result = maskToSet(m_font->style);
        else if (is(name, "Color"))
            result = Value(toTColor(m_font->color));
        else
            return false;
        return true;
    }
    bool setProperty(const QString& name, const Value& v) override {
        // Size is stored as a negative pixel height: 12 becomes -16. Height takes its absolute
        // value, Style keeps the four style bits, and Color uses the layout of the cl constants.
        if (is(name, "Name"))
            m_font->name = v.toString();
        else if (is(name, "Size"))
            m_font->height = -std::clamp(v.toFloat(), 1.0, 400.0) * 96.0 / 72.0;
        else if (is(name, "Height"))
            m_font->height = -std::clamp(std::abs(v.toFloat()), 1.0, 500.0);
        else if (is(name, "Style"))
            m_font->style = setMask(v) & 15;
        else if (is(name, "Color"))
            m_font->color = fromTColor(v.toInt());
        else
            return false;
        return true;
    }

private:
    FontSpec* m_font;
};

class FrameObject : public script::ScriptObject {
public:
    explicit FrameObject(FrameSpec* frame) : m_frame(frame) {}
    QString className() const override { return QStringLiteral("TfrxFrame"); }
    bool getProperty(const QString& name, Value& result) override {
        // Typ is a set of sides; Width and Color as the frame draws them.
        if (is(name, "Typ"))
            result = maskToSet(m_frame->typ);
        else if (is(name, "Width"))
            result = Value(m_frame->width);
        else if (is(name, "Color"))
            result = Value(toTColor(m_frame->color));
        else
            return false;
        return true;
    }
    bool setProperty(const QString& name, const Value& v) override {
        // Typ keeps four bits and Width 0..100.
        if (is(name, "Typ"))
            m_frame->typ = setMask(v) & 15;
        else if (is(name, "Width"))
            m_frame->width = std::clamp(v.toFloat(), 0.0, 100.0);
        else if (is(name, "Color"))
            m_frame->color = fromTColor(v.toInt());
        else
            return false;
        return true;
    }

private:
    FrameSpec* m_frame;
};

// A band or an object of the current template, reached by its indices so
// that it stays valid while the live copy of the report is replaced between passes.
class ComponentObject : public script::ScriptObject {
public:
    ComponentObject(ReportEngine::Impl& engine, int page, int band, int object)
        : m_engine(engine), m_page(page), m_band(band), m_object(object) {}

    Band* band() {
        auto& pages = reportOf().pages;
        // An index the live copy no longer has gives nullptr, and the property is not found.
        if (m_page >= int(pages.size()) || m_band >= int(pages[m_page].bands.size()))
            return nullptr;
        return &pages[m_page].bands[m_band];
    }
    ReportObject* object() {
        Band* b = band();
        if (!b || m_object < 0 || m_object >= int(b->objects.size()))
            return nullptr;
        return &b->objects[m_object];
    }
    Report& reportOf();

    QString className() const override {
        auto* self = const_cast<ComponentObject*>(this);
        if (ReportObject* o = self->object())
            return o->className;
        if (Band* b = self->band())
            return b->className;
        return QStringLiteral("TfrxComponent");
    }

    bool getProperty(const QString& name, Value& result) override {
        // m_object below 0 means the band itself.
        if (m_object < 0) {
            Band* b = band();
            if (!b)
                return false;
            if (is(name, "Visible"))
                result = Value(b->visible);
            else if (is(name, "Height"))
                result = Value(b->rect.height());
            else if (is(name, "Top"))
                result = Value(b->rect.top());
            else if (is(name, "Left"))
                result = Value(b->rect.left());
            else if (is(name, "Width"))
                result = Value(b->rect.width());
            else if (is(name, "Name"))
                result = Value(b->name);
            else if (is(name, "StartNewPage"))
                result = Value(b->startNewPage);
            else
                return false;
            return true;
        }
        ReportObject* o = object();
        if (!o)
            return false;
        // Memo, Lines, Font and Frame give a new wrapper on each read, pointing into the live
        // object. TagStr is kept in the object's attributes, and Value is the last text the memo
        // printed.
        if (is(name, "Visible"))
            result = Value(o->visible);
        else if (is(name, "Text"))
            result = Value(o->text);
        else if (is(name, "Memo") || is(name, "Lines"))
            result = Value(std::shared_ptr<script::ScriptObject>(std::make_shared<LinesObject>(&o->text)));
        else if (is(name, "Font"))
            result = Value(std::shared_ptr<script::ScriptObject>(std::make_shared<FontObject>(&o->font)));
        else if (is(name, "Frame"))
            result = Value(std::shared_ptr<script::ScriptObject>(std::make_shared<FrameObject>(&o->frame)));
        else if (is(name, "Left"))
            result = Value(o->rect.left());
        else if (is(name, "Top"))
            result = Value(o->rect.top());
        else if (is(name, "Width"))
            result = Value(o->rect.width());
        else if (is(name, "Height"))
            result = Value(o->rect.height());
        else if (is(name, "Color"))
            result = Value(toTColor(o->color));
        else if (is(name, "HAlign"))
            result = Value(int(o->hAlign));
        else if (is(name, "VAlign"))
            result = Value(int(o->vAlign));
        else if (is(name, "Name"))
            result = Value(o->name);
        else if (is(name, "TagStr"))
            result = Value(o->attributes.value(QStringLiteral("tagstr")));
        else if (is(name, "StretchMode"))
            result = Value(int(o->stretchMode));
        else if (is(name, "HideZeros"))
            result = Value(o->hideZeros);
        else if (is(name, "DataField"))
            result = Value(o->dataField);
        else if (is(name, "Value"))
            result = m_engine.lastValue(o->name);
        else
            return false;
        return true;
    }

    bool setProperty(const QString& name, const Value& v) override {
        if (m_object < 0) {
            Band* b = band();
            if (!b)
                return false;
            // Height stays within 0..100000.
            if (is(name, "Visible"))
                b->visible = v.toBool();
            else if (is(name, "Height"))
                b->rect.setHeight(std::clamp(v.toFloat(), 0.0, 1e5));
            else if (is(name, "StartNewPage"))
                b->startNewPage = v.toBool();
            else
                return false;
            return true;
        }
        ReportObject* o = object();
        if (!o)
            return false;
        // Object geometry is kept within ±100000 px, and sizes are never negative.
        const auto clampPx = [](double d) { return std::clamp(d, -1e5, 1e5); };
        // HAlign, VAlign and StretchMode keep to their value ranges, and Value replaces the last
        // printed text.
        if (is(name, "Visible"))
            o->visible = v.toBool();
        else if (is(name, "Text"))
            o->text = v.toString();
        else if (is(name, "Left"))
            o->rect.moveLeft(clampPx(v.toFloat()));
        else if (is(name, "Top"))
            o->rect.moveTop(clampPx(v.toFloat()));
        else if (is(name, "Width"))
            o->rect.setWidth(std::max(0.0, clampPx(v.toFloat())));
        else if (is(name, "Height"))
            o->rect.setHeight(std::max(0.0, clampPx(v.toFloat())));
        else if (is(name, "Color"))
            o->color = fromTColor(v.toInt());
        else if (is(name, "HAlign"))
            o->hAlign = HAlign(std::clamp<qint64>(v.toInt(), 0, 3));
        else if (is(name, "VAlign"))
            o->vAlign = VAlign(std::clamp<qint64>(v.toInt(), 0, 2));
        else if (is(name, "StretchMode"))
            o->stretchMode = StretchMode(std::clamp<qint64>(v.toInt(), 0, 2));
        else if (is(name, "HideZeros"))
            o->hideZeros = v.toBool();
        else if (is(name, "TagStr"))
            o->attributes.insert(QStringLiteral("tagstr"), v.toString());
        else if (is(name, "Value"))
            m_engine.m_lastValues.insert(o->name.toLower(), v.toString());
        else
            return false;
        return true;
    }

private:
    ReportEngine::Impl& m_engine;
    int m_page, m_band, m_object;
};

} // namespace

// Always the engine's current live copy, so after a pass resets it the object sees the restored
// template.
Report& ComponentObject::reportOf() {
    return m_engine.m_report;
}

namespace {

// Engine: the running engine as templates' scripts see it.
class EngineObject : public script::ScriptObject {
public:
    explicit EngineObject(ReportEngine::Impl& e) : m_e(e) {}
    QString className() const override { return QStringLiteral("TfrxEngine"); }
    bool getProperty(const QString& name, Value& r) override {
        if (is(name, "FinalPass"))
            r = Value(m_e.m_finalPass);
        else if (is(name, "DoublePass"))
            r = Value(m_e.m_doublePass);
        else if (is(name, "PageNo"))
            r = Value(m_e.m_pageNo);
        else if (is(name, "TotalPages"))
            r = Value(m_e.m_totalPages);
        else if (is(name, "CurY"))
            r = Value(m_e.m_curY);
        else if (is(name, "CurLine"))
            r = Value(m_e.m_line);
        else if (is(name, "PageHeight"))
            r = Value(m_e.m_pageIndex < int(m_e.m_report.pages.size()) ? m_e.printableHeight() : 0.0);
        else if (is(name, "PageWidth"))
            r = Value(m_e.m_pageIndex < int(m_e.m_report.pages.size())
                          ? m_e.page().widthPx() - (m_e.page().leftMargin + m_e.page().rightMargin) * kPxPerMm
                          : 0.0);
        else if (is(name, "FreeSpace"))
            r = Value(std::max(0.0, m_e.m_freeBottom - m_e.m_curY));
        else if (is(name, "StartDate"))
            r = Value::date(script::daysFromDate(m_e.m_options.now.date()));
        else
            return false;
        return true;
    }
    bool setProperty(const QString& name, const Value& v) override {
        if (is(name, "CurY")) {
            // CurY stays between 0 and the lowest y the flow may fill.
            m_e.m_curY = std::clamp(v.toFloat(), 0.0, m_e.m_freeBottom);
            return true;
        }
        return false;
    }
    bool callMethod(const QString& name, std::vector<Value>& args, Value& r) override {
        Q_UNUSED(r);
        // NewPage before the first output page does nothing.
        if (is(name, "NewPage")) {
            if (!m_e.m_out.pages.empty())
                m_e.newPage();
            return true;
        }
        if (is(name, "StopReport")) {
            m_e.m_stopped = true;
            return true;
        }
        if (is(name, "FreeSpace")) {
            r = Value(std::max(0.0, m_e.m_freeBottom - m_e.m_curY));
            return true;
        }
        if (is(name, "ShowBand") && args.size() == 1 && args[0].isObject()) {
            auto* c = dynamic_cast<ComponentObject*>(args[0].object().get());
            Band* b = c ? c->band() : nullptr;
            if (b && !m_e.m_out.pages.empty()) {
                // Found by its place among the current page's bands; only an index inside them is
                // shown.
                const int index = int(b - m_e.page().bands.data());
                if (index >= 0 && index < int(m_e.page().bands.size()))
                    m_e.showBand(index);
            }
            return true;
        }
        return false;
    }

private:
    ReportEngine::Impl& m_e;
};

class VariablesObject : public script::ScriptObject {
public:
    explicit VariablesObject(ReportEngine::Impl& e) : m_e(e) {}
    // A template variable is resolved as an expression; any other name reads the interpreter's
    // variable.
    bool getIndexed(const std::vector<Value>& index, Value& r) override {
        if (index.size() != 1)
            return false;
        const QString name = index[0].toString();
        for (const auto& [n, v] : m_e.m_report.variables) {
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                Value out;
                m_e.resolve(QString(), n, out);
                r = out;
                return true;
            }
        }
        r = m_e.m_script.variable(name);
        return true;
    }
    bool setIndexed(const std::vector<Value>& index, const Value& v) override {
        if (index.size() != 1)
            return false;
        // Example: It's becomes 'It''s', and a number printed as 1,5 becomes 1.5.
        const QString name = index[0].toString();
        // Stored as an expression, as a template's own variables are.
        const QString text =
            v.isString()
                ? QStringLiteral("'%1'").arg(v.toString().replace(QLatin1Char('\''), QLatin1String("''")))
                : v.toString().replace(QLatin1Char(','), QLatin1Char('.'));
        for (auto& [n, value] : m_e.m_report.variables) {
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                value = text;
                return true;
            }
        }
        // A new name is appended to the template's variables.
        m_e.m_report.variables.emplace_back(name, text);
        return true;
    }

private:
    ReportEngine::Impl& m_e;
};

class ReportObjectProxy : public script::ScriptObject {
public:
    explicit ReportObjectProxy(ReportEngine::Impl& e)
        : m_e(e), m_vars(std::make_shared<VariablesObject>(e)) {}
    QString className() const override { return QStringLiteral("TfrxReport"); }
    bool getProperty(const QString& name, Value& r) override {
        if (is(name, "Variables"))
            r = Value(std::shared_ptr<script::ScriptObject>(m_vars));
        else if (is(name, "Terminated"))
            r = Value(m_e.m_stopped);
        else
            return false;
        return true;
    }
    bool setProperty(const QString& name, const Value& v) override {
        if (is(name, "Terminated")) {
            m_e.m_stopped = v.toBool();
            return true;
        }
        return false;
    }
    bool callMethod(const QString& name, std::vector<Value>& args, Value& r) override {
        // Report.Calc evaluates as a memo expression would, and fails the run on an error.
        if (is(name, "Calc") && args.size() == 1) {
            r = m_e.calc(args[0].toString());
            return true;
        }
        return false;
    }
    bool getIndexed(const std::vector<Value>& index, Value& r) override {
        return m_vars->getIndexed(index, r);
    }

private:
    ReportEngine::Impl& m_e;
    std::shared_ptr<VariablesObject> m_vars;
};

// A dataset by its report name: First, Next, Prior, Eof, RecordCount, Value('F').
class DatasetObject : public script::ScriptObject {
public:
    DatasetObject(ReportEngine::Impl& e, QString alias) : m_e(e), m_alias(std::move(alias)) {}
    QString className() const override { return QStringLiteral("TfrxDBDataset"); }
    // Looked up on every use, so the object follows the data source's current wrapper.
    ReportDataset* ds() { return m_e.m_data.dataset(m_alias); }
    bool getProperty(const QString& name, Value& r) override {
        ReportDataset* d = ds();
        if (!d)
            return false;
        if (is(name, "Eof"))
            r = Value(d->eof());
        else if (is(name, "Bof"))
            r = Value(d->bof());
        else if (is(name, "RecordCount"))
            r = Value(d->recordCount());
        else
            return false;
        return true;
    }
    bool callMethod(const QString& name, std::vector<Value>& args, Value& r) override {
        ReportDataset* d = ds();
        if (!d)
            return false;
        // Value reads a field with the template's convertNulls rule.
        if (is(name, "First"))
            d->first();
        else if (is(name, "Next"))
            d->next();
        else if (is(name, "Prior"))
            d->prior();
        else if (is(name, "Eof"))
            r = Value(d->eof());
        else if (is(name, "RecordCount"))
            r = Value(d->recordCount());
        else if (is(name, "Value") && args.size() == 1)
            r = valueFromField(d->value(args[0].toString()), m_e.m_report.convertNulls);
        else
            return false;
        return true;
    }

private:
    ReportEngine::Impl& m_e;
    QString m_alias;
};

} // namespace

void ReportEngine::Impl::registerReportNames() {
    // Every <Alias."Field"> and bare name the interpreter cannot resolve comes here.
    m_script.setFieldResolver([this](const QString& dataset, const QString& field, Value& result) {
        return resolve(dataset, field, result);
    });
    static const char* const classes[] = {
        "TfrxMemoView",   "TfrxSysMemoView", "TfrxLineView",      "TfrxShapeView",   "TfrxPictureView",
        "TfrxBand",       "TfrxDataBand",    "TfrxMasterData",    "TfrxDetailData",  "TfrxSubdetailData",
        "TfrxHeader",     "TfrxFooter",      "TfrxGroupHeader",   "TfrxGroupFooter", "TfrxPageHeader",
        "TfrxPageFooter", "TfrxReportTitle", "TfrxReportSummary", "TfrxChild",       "TfrxView",
        "TfrxReportPage", "TfrxReport",      "TfrxDBDataset",     "TfrxEngine",      "TfrxComponent",
    };
    // Types are registered only when the libraries have not already added them.
    for (const char* c : classes)
        if (!m_script.hasType(QLatin1String(c)))
            m_script.addType(QLatin1String(c), script::TypeKind::Class);
    // fs and ft constants are bit numbers, as setMask takes them; colours use toTColor's layout
    // with red in the low byte.
    static const std::pair<const char*, qint64> constants[] = {
        {"clNone", 536870911},  {"clBlack", 0},           {"clWhite", 0xFFFFFF},  {"clRed", 0x0000FF},
        {"clGreen", 0x008000},  {"clBlue", 0xFF0000},     {"clYellow", 0x00FFFF}, {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clBtnFace", -16777201}, {"clNavy", 0x800000},   {"clMaroon", 0x000080},
        {"fsBold", 0},          {"fsItalic", 1},          {"fsUnderline", 2},     {"fsStrikeOut", 3},
        {"ftLeft", 0},          {"ftRight", 1},           {"ftTop", 2},           {"ftBottom", 3},
        {"haLeft", 0},          {"haRight", 1},           {"haCenter", 2},        {"haBlock", 3},
        {"vaTop", 0},           {"vaBottom", 1},          {"vaCenter", 2},        {"smDontStretch", 0},
        {"smActualHeight", 1},  {"smMaxHeight", 2},
    };
    for (const auto& [name, value] : constants)
        m_script.addConstant(QLatin1String(name), Value(value), QStringLiteral("Integer"));

    m_script.addObject(QStringLiteral("Engine"), std::make_shared<EngineObject>(*this));
    m_script.addObject(QStringLiteral("Report"), std::make_shared<ReportObjectProxy>(*this));
    // Every band and object gets a component, named or not, so it can be an event's sender; only
    // named ones are visible to the script.
    for (int p = 0; p < int(m_report.pages.size()); ++p) {
        const Page& pg = m_report.pages[p];
        for (int b = 0; b < int(pg.bands.size()); ++b) {
            auto band = std::make_shared<ComponentObject>(*this, p, b, -1);
            // The keys stay distinct while a page has fewer than 100000 bands and a band fewer
            // than 100000 objects.
            m_bandComponent.insert(p * 100000 + b, int(m_components.size()));
            m_components.push_back(band);
            if (!pg.bands[b].name.isEmpty())
                m_script.addObject(pg.bands[b].name, band);
            for (int o = 0; o < int(pg.bands[b].objects.size()); ++o) {
                auto obj = std::make_shared<ComponentObject>(*this, p, b, o);
                m_objectComponent.insert((qint64(p) * 100000 + b) * 100000 + o, int(m_components.size()));
                m_components.push_back(obj);
                if (!pg.bands[b].objects[o].name.isEmpty())
                    m_script.addObject(pg.bands[b].objects[o].name, obj);
            }
        }
    }
    // The template's own dataset names and the program's report names, each once.
    QStringList aliases = m_report.datasets;
    aliases += Tdm4ReportData::reportNames();
    aliases.removeDuplicates();
    for (const QString& alias : aliases)
        m_script.addObject(alias, std::make_shared<DatasetObject>(*this, alias));
}

Value ReportEngine::Impl::bandSender(int band) {
    // Looked up on the running page, so a subreport's bands send their own components.
    const int i = m_bandComponent.value(m_pageIndex * 100000 + band, -1);
    return i >= 0 ? Value(m_components[i]) : Value();
}

Value ReportEngine::Impl::objectSender(int band, int object) {
    const int i = m_objectComponent.value((qint64(m_pageIndex) * 100000 + band) * 100000 + object, -1);
    return i >= 0 ? Value(m_components[i]) : Value();
}

ReportEngine::ReportEngine(Report report, ReportDataSource& data, documents::ScriptDataAccess* scriptData,
                           EngineOptions options)
    : m(std::make_unique<Impl>(std::move(report), data, scriptData, std::move(options))) {}

ReportEngine::~ReportEngine() = default;

void ReportEngine::setVariable(const QString& name, const Value& value) {
    // Sets an interpreter variable before prepare; the template's Variables list stays separate.
    m->m_script.setVariable(name, value);
}

PreparedReport ReportEngine::prepare() {
    // Runs the whole preparation; a second call runs it again over the engine's current state.
    return m->prepare();
}

const QStringList& ReportEngine::warnings() const {
    return m->m_warnings;
}

} // namespace velta::report
