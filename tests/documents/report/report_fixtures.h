#pragma once
// Small templates of our own for the report tests: a report with one A4 page
// (10 mm margins) around the bands given, and helpers that read back what a
// prepared page shows.

#include "documents/report/prepared.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velta::report::test {

inline QByteArray fr3(const QString& bands, const QString& script = QString(),
                      const QString& pageAttrs = QString(), const QString& reportAttrs = QString()) {
    QString s = script;
    s.replace(QLatin1String("&"), QLatin1String("&amp;"));
    s.replace(QLatin1String("<"), QLatin1String("&lt;"));
    s.replace(QLatin1String(">"), QLatin1String("&gt;"));
    s.replace(QLatin1String("\""), QLatin1String("&quot;"));
    s.replace(QLatin1String("\n"), QLatin1String("&#13;&#10;"));
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<TfrxReport Version="4.0" ScriptLanguage="PascalScript" ScriptText.Text="%1" %4>
<TfrxReportPage Name="Page1" %5 PaperSize="9" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10" %3>
%2
</TfrxReportPage>
</TfrxReport>)")
        .arg(s, bands, pageAttrs, reportAttrs,
             pageAttrs.contains(QLatin1String("PaperWidth"))
                 ? QString()
                 : QStringLiteral(R"(PaperWidth="210" PaperHeight="297")"))
        .toUtf8();
}

// The text lines of a page, top to bottom then left to right, each text object's lines joined by "|".
inline QStringList pageTexts(const PreparedPage& page) {
    std::vector<const Primitive*> texts;
    for (const Primitive& p : page.items)
        if (p.kind == Primitive::Kind::Text)
            texts.push_back(&p);
    std::stable_sort(texts.begin(), texts.end(), [](const Primitive* a, const Primitive* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const Primitive* p : texts)
        out.append(p->lines.join(QLatin1Char('|')));
    return out;
}

inline QStringList allTexts(const PreparedReport& report) {
    QStringList out;
    for (const PreparedPage& p : report.pages)
        out += pageTexts(p);
    return out;
}

inline const Primitive* findText(const PreparedPage& page, const QString& text) {
    for (const Primitive& p : page.items)
        if (p.kind == Primitive::Kind::Text && p.lines.join(QLatin1Char('|')) == text)
            return &p;
    return nullptr;
}

} // namespace velta::report::test
