// The user report menu of reports.lst and the choice of templates.

#include "documents/report/report_menu.h"

#include "core/cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velta::report;

// Parses eight lines and expects six entries. The comment-only line and the blank line add none.
// "caption=-" makes a separator. Key names match in any case ("Caption", "DOCUMENT"). Quotes
// around values are taken off, and the trailing "// ..." text is dropped from the caption. An
// unknown key ("other") is ignored. "shortcut" with no '=' leaves the shortcut empty.
TEST(ReportMenu, ReportsListLines) {
    const QString text = QStringLiteral(
        "  caption = Акт приймання ; document=akt.fr3; shortcut=Ctrl+F9 // акт для замовника\r\n"
        "// only a comment\r\n"
        "\r\n"
        "caption=-\r\n"
        "Caption=\"Лист\";DOCUMENT=\"C:\\Шаблони\\Лист.FR3\";caption=\"Лист замовнику\"\r\n"
        "document=letter.doc;other=1\r\n"
        "caption=\"a\"b\";shortcut\n"
        "caption=x\"\n");
    // The CRLF and bare LF line ends are mixed in the input, so both must split lines.
    const auto entries = parseReportsList(text);
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].caption, QStringLiteral("Акт приймання"));
    EXPECT_EQ(entries[0].document, QStringLiteral("akt.fr3"));
    EXPECT_EQ(entries[0].shortcut, QStringLiteral("Ctrl+F9"));
    EXPECT_TRUE(entries[1].isSeparator());
    EXPECT_EQ(entries[2].caption, QStringLiteral("Лист замовнику")); // a later setting wins
    EXPECT_EQ(entries[2].document, QStringLiteral("C:\\Шаблони\\Лист.FR3"));
    EXPECT_TRUE(entries[3].caption.isEmpty()); // no caption still adds an entry
    EXPECT_EQ(entries[3].document, QStringLiteral("letter.doc"));
    // The closing quote goes only when it is the first quote left after the opening one.
    EXPECT_EQ(entries[4].caption, QStringLiteral("a\"b\""));
    EXPECT_TRUE(entries[4].shortcut.isEmpty());
    // "x\"" has no opening quote, yet the expected caption is plain "x".
    EXPECT_EQ(entries[5].caption, QStringLiteral("x"));
}

// A relative ".fr3" name is joined to the template folder "/t". Windows and Unix absolute paths
// come back unchanged. The extension matches in any letter case (".FR3", ".Fr3"). Any other
// extension, and an empty name, give an empty string.
TEST(ReportMenu, WhatAnEntryOpens) {
    const struct {
        const char* document;
        const char* expected;
    } cases[] = {
        {"akt.fr3", "/t/akt.fr3"},
        {"C:\\Шаблони\\Лист.FR3", "C:\\Шаблони\\Лист.FR3"},
        {"/home/u/Лист.Fr3", "/home/u/Лист.Fr3"},
        {"letter.doc", ""},
        {"", ""},
        {"report.fp3", ""},
    };
    // Streaming c.document names the failing case in the gtest output.
    for (const auto& c : cases)
        EXPECT_EQ(userReportTemplate(QString::fromUtf8(c.document), QStringLiteral("/t")),
                  QString::fromUtf8(c.expected))
            << c.document;
}

// The legal persons' template needs both a representative and a non-blank position. A position of
// spaces only, or a missing representative, picks the natural persons' one.
TEST(ReportMenu, ContractByCustomerKindAndListFileInWindows1251) {
    EXPECT_EQ(contractTemplateName(QStringLiteral("Петренко І. М."), QStringLiteral("директор")),
              QStringLiteral("Договор для юридических лиц.fr3"));
    // A representative without a position is a natural person.
    EXPECT_EQ(contractTemplateName(QStringLiteral("Петренко І. М."), QStringLiteral("  ")),
              QStringLiteral("Договор для физических лиц.fr3"));
    EXPECT_EQ(contractTemplateName(QString(), QStringLiteral("директор")),
              QStringLiteral("Договор для физических лиц.fr3"));

    QTemporaryDir dir;
    // A fresh folder has no reports.lst, and that reads as an empty list, not an error.
    EXPECT_TRUE(loadReportsList(dir.path()).empty());
    QFile f(QDir(dir.path()).filePath(QStringLiteral("reports.lst")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is written in Windows-1251 with CRLF, so the Cyrillic caption only matches if
    // loading decodes that code page.
    f.write(velta::core::toCp1251(QStringLiteral("caption=Рахунок-фактура;document=rf.fr3\r\n")));
    f.close();
    const auto entries = loadReportsList(dir.path());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].caption, QStringLiteral("Рахунок-фактура"));
}
