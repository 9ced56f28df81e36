/*
 * Turns the user's report list into menu entries and names the template each print command opens.
 * loadReportsList reads reports.lst from the working folder, decodes it from Windows-1251 and
 * hands the text to parseReportsList, which strips quotes from each value with unquote.
 * userReportTemplate and contractTemplateName only compute file names and keep no state.
 */
#include "documents/report/report_menu.h"

#include "core/cp1251.h"

#include <QDir>
#include <QFile>

namespace velta::report {

namespace {

// A value in double quotes loses them: the opening one always, the closing
// one when the first quote left is the value's last character.
QString unquote(QString value) {
    if (value.startsWith(QLatin1Char('"')))
        value.remove(0, 1);
    // Example: "a"b" loses its opening quote to become a"b"; the first quote left is at index 1,
    // not the last index 3, so the result is a"b".
    const qsizetype quote = value.indexOf(QLatin1Char('"'));
    if (quote >= 0 && quote == value.size() - 1)
        value.chop(1);
    return value;
}

} // namespace

std::vector<UserReportEntry> parseReportsList(const QString& text) {
    std::vector<UserReportEntry> entries;
    QString normalised = text;
    // CRLF is replaced before lone CR so a Windows line ending gives one break; the other order
    // would add a blank line.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QString line : normalised.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        // "//" cuts the line wherever it appears, even inside a quoted value.
        const qsizetype comment = line.indexOf(QLatin1String("//"));
        if (comment >= 0)
            line = line.left(comment);
        if (line.trimmed().isEmpty())
            continue;
        UserReportEntry entry;
        // Unknown names are ignored, a setting without "=" gives an empty value, a repeated name
        // keeps its last value, and the entry is added even if no name matched.
        for (const QString& setting : line.split(QLatin1Char(';'))) {
            const qsizetype eq = setting.indexOf(QLatin1Char('='));
            const QString name = (eq < 0 ? setting : setting.left(eq)).trimmed();
            const QString value = eq < 0 ? QString() : unquote(setting.mid(eq + 1).trimmed());
            if (name.compare(QLatin1String("caption"), Qt::CaseInsensitive) == 0)
                entry.caption = value;
            else if (name.compare(QLatin1String("document"), Qt::CaseInsensitive) == 0)
                entry.document = value;
            else if (name.compare(QLatin1String("shortcut"), Qt::CaseInsensitive) == 0)
                entry.shortcut = value;
        }
        entries.push_back(entry);
    }
    return entries;
}

std::vector<UserReportEntry> loadReportsList(const QString& workingFolder) {
    QFile file(QDir(workingFolder).filePath(QStringLiteral("reports.lst")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseReportsList(core::fromCp1251(file.readAll()));
}

QString userReportTemplate(const QString& document, const QString& templatesFolder) {
    // The suffix test has no dot and ignores case, so "x.FR3" and "xfr3" both pass.
    if (document.isEmpty() || !document.toLower().endsWith(QLatin1String("fr3")))
        return QString();
    // The list was written with Windows paths; a folder in either notation is used as written.
    if (document.contains(QLatin1Char('\\')) || document.contains(QLatin1Char('/')))
        return document;
    return QDir(templatesFolder).filePath(document);
}

QString contractTemplateName(const QString& custFio, const QString& custPost) {
    // Fields made only of spaces count as empty.
    if (!custFio.trimmed().isEmpty() && !custPost.trimmed().isEmpty())
        return QStringLiteral("Договор для юридических лиц.fr3");
    return QStringLiteral("Договор для физических лиц.fr3");
}

} // namespace velta::report
