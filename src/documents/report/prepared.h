#pragma once
// A prepared report: pages of positioned primitives, in pixels at 96 dpi
// from the paper's top-left corner. The painter, the exports and the saved
// prepared report all read these and nothing else.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace velta::report {

struct TextStyle {
    QString family; // the resolved family (Liberation Sans for Arial...)
    double pointSize = 10;
    int style = 0; // FontStyleBit
    QColor color = Qt::black;
};

struct Primitive {
    enum class Kind { Text, Fill, Line, Ellipse, Picture, Placeholder };
    Kind kind = Kind::Text;
    QRectF rect; // Line: from topLeft to bottomRight
    // Text: lines already broken, first baseline at rect.top + gapY + ascent.
    QStringList lines;
    // Justified text: per line, whether it is spread to the full width;
    // the last line of a paragraph is not. Empty for other alignments.
    QList<bool> fullWidth;
    TextStyle font;
    int hAlign = 0; // HAlign
    int vAlign = 0; // VAlign
    double gapX = 2, gapY = 1;
    double lineHeight = 0;
    double ascent = 0;
    int rotation = 0; // degrees counter-clockwise: 0, 90, 180, 270
    // Fill, Ellipse: the brush; Line, Ellipse: the pen.
    QColor fill;
    QColor pen = Qt::black;
    double penWidth = 1;
    int penStyle = 0; // Frame.Style
    QImage image;
    QString label; // Placeholder: the object's class and name
};

struct PreparedPage {
    QSizeF sizeMm{210, 297};
    std::vector<Primitive> items;
};

struct PreparedReport {
    QString name;
    std::vector<PreparedPage> pages;
};

} // namespace velta::report
