#pragma once
// The model of a report template in the .fr3 layout: report, pages, bands,
// objects. Geometry stays in the template's own units (pixels at 96 dpi for
// bands and objects, millimetres for paper and margins) and is converted only
// when pages are painted. What the engine does not interpret is kept in the
// objects' attribute maps, so an unknown object still has its rectangle and
// class name and can be drawn as a placeholder.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>
#include <vector>

namespace velta::report {

// Pixels (96 dpi) per millimetre, the constant the templates were laid out with.
inline constexpr double kPxPerMm = 3.77953;

// A template that cannot be read or run. The message names the file and,
// where there is one, the object.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The band kinds in the order of their internal numbers; the band tree
// relies on data bands 6..11 being consecutive levels.
enum class BandKind {
    ReportTitle = 0,
    ReportSummary,
    PageHeader,
    PageFooter,
    Header,
    Footer,
    MasterData,
    DetailData,
    SubdetailData,
    DataBand4,
    DataBand5,
    DataBand6,
    GroupHeader,
    GroupFooter,
    Child,
    ColumnHeader,
    ColumnFooter,
    Overlay,
};

inline bool isDataBand(BandKind k) {
    return k >= BandKind::MasterData && k <= BandKind::DataBand6;
}

enum class ObjectKind { Memo, SysMemo, Line, Shape, Picture, Subreport, Unknown };

enum class HAlign { Left = 0, Right, Center, Block };
enum class VAlign { Top = 0, Bottom, Center };
enum class StretchMode { DontStretch = 0, ActualHeight, MaxHeight };
enum class ShiftMode { Always = 0, DontShift, WhenOverlapped };
enum class FormatKind { Text = 0, Numeric, DateTime, Boolean };

// Frame.Typ bits.
enum FrameSide { FrameLeft = 1, FrameRight = 2, FrameTop = 4, FrameBottom = 8 };
// Font.Style bits.
enum FontStyleBit { FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeOut = 8 };

struct FontSpec {
    QString name = QStringLiteral("Arial");
    double height = -13; // negative pixel height at 96 dpi, as stored
    QColor color = Qt::black;
    int style = 0;
    double pointSize() const { return -height * 72.0 / 96.0; }
};

struct FrameSpec {
    int typ = 0;
    double width = 1;
    QColor color = Qt::black;
    int style = 0; // fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble
};

struct DisplayFormat {
    FormatKind kind = FormatKind::Text;
    QString formatStr;
    QString decimalSeparator;
    QString thousandSeparator;
};

// Conditional look of a memo: when the condition (an expression in which
// Value is the memo's value) is true, the memo prints with this font and,
// where one is given, this background.
struct Highlight {
    QString condition; // empty: no highlight
    FontSpec font;
    QColor color;            // invalid = transparent
    bool colorGiven = false; // without one the memo keeps its own background
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Unknown;
    QString className; // the element name: TfrxMemoView, TfrxDBCrossView...
    QString name;
    QRectF rect; // relative to the band
    bool visible = true;
    bool printable = true;
    FrameSpec frame;
    QColor color; // background; invalid = transparent (clNone)
    FontSpec font;
    QString text;
    QString dataSet; // alias of the data field's dataset
    QString dataField;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    bool hideZeros = false;
    bool allowExpressions = true;
    bool allowHtml = false;
    QString openDelimiter = QStringLiteral("[");
    QString closeDelimiter = QStringLiteral("]");
    StretchMode stretchMode = StretchMode::DontStretch;
    ShiftMode shiftMode = ShiftMode::Always;
    double gapX = 2;
    double gapY = 1;
    double lineSpacing = 2;
    int rotation = 0;
    DisplayFormat format;
    Highlight highlight;
    int shape = 0;         // TfrxShapeView: skRectangle, skRoundRectangle, skEllipse, ...
    bool diagonal = false; // TfrxLineView
    QImage picture;
    QString subreportPage; // TfrxSubreport: the template page printed at its place
    bool keepAspectRatio = true;
    bool pictureStretched = true;
    QString onBeforePrint, onAfterPrint, onAfterData;
    // Every attribute as read, names in lower case.
    QHash<QString, QString> attributes;
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString className;
    QString name;
    QRectF rect; // Top is the designer position: it only orders the bands
    QString dataSetName;
    int rowCount = 0;
    QString condition; // group header
    QString filter;
    QString childName;
    bool visible = true;
    bool stretched = false;
    bool startNewPage = false;
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    bool reprintOnNewPage = false;
    bool printIfDetailEmpty = false;
    bool hideIfSingleDataRecord = false;
    bool printChildIfInvisible = false;
    bool keepTogether = false;
    bool allowSplit = false; // a band that does not fit goes on over the next page
    // Data band columns: rows printed side by side, left to right, then the next line.
    int columns = 1;
    double columnWidth = 0;        // px; 0 = the band's width shared out
    double columnGap = 0;          // px
    bool resetPageNumbers = false; // group header: Page and TotalPages count the group's own pages
    QString onBeforePrint, onAfterPrint, onAfterCalcHeight;
    std::vector<ReportObject> objects;

    // Filled by the band tree (indices into Page::bands, -1 = none).
    int header = -1;
    int footer = -1;
    std::vector<int> groups; // group headers of a data band, outer first
    int groupFooter = -1;    // of a group header
    int groupData = -1;      // the data band a group header or footer belongs to
    int dataOfFooter = -1;   // the data band a header or footer belongs to
    std::vector<int> details;
    int parent = -1; // the data band one level up
    int child = -1;  // the child band printed right after
};

struct Page {
    QString name;
    double paperWidth = 210; // mm, already swapped for landscape
    double paperHeight = 297;
    double leftMargin = 10, rightMargin = 10, topMargin = 10, bottomMargin = 10;
    bool titleBeforeHeader = true;
    bool printIfEmpty = true;
    bool resetPageNumbers = false; // Page and TotalPages count this template page's own pages
    bool visible = true;
    QString dataSetName;
    QString onBeforePrint;
    std::vector<Band> bands;
    std::vector<ReportObject> pageObjects; // outside every band: printed once on the first output page

    // Filled by the band tree.
    std::vector<int> masters; // in vertical order
    int title = -1, summary = -1, pageHeader = -1, pageFooter = -1, columnHeader = -1, columnFooter = -1,
        overlay = -1;
    QStringList treeWarnings;

    double widthPx() const { return paperWidth * kPxPerMm; }
    double heightPx() const { return paperHeight * kPxPerMm; }
};

struct Report {
    QString fileName;
    QString name;
    QString script;
    bool doublePass = false;
    bool convertNulls = true;
    QStringList datasets;                               // aliases the template declares
    std::vector<std::pair<QString, QString>> variables; // name, value (an expression)
    std::vector<Page> pages;
    QStringList warnings; // what the reader skipped, once per kind
};

} // namespace velta::report
