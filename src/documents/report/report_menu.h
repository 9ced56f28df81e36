#pragma once
// Which template each print command opens: the fixed documents, the contract
// by the customer's kind, and the user's own report menu read from
// reports.lst of the working folder. No windows here: the main window builds
// its menu from these entries and runs what they name.

#include <QString>

#include <vector>

namespace velta::report {

struct UserReportEntry {
    QString caption;  // "-" is a separator line
    QString document; // a template file name or path; anything not ending in fr3 does nothing
    QString shortcut; // as the platform writes shortcuts: "Ctrl+F9"
    bool isSeparator() const { return caption == QLatin1String("-"); }
};

// One entry per line that is not empty once trimmed and stripped of its
// "//" comment: settings separated by ";", each a name, "=" and a value.
std::vector<UserReportEntry> parseReportsList(const QString& text);
// reports.lst of the working folder, in Windows-1251; none when it is missing.
std::vector<UserReportEntry> loadReportsList(const QString& workingFolder);

// The template a user entry opens in preview, or empty when it opens nothing:
// a document ending in "fr3" (any case) without a folder is taken from the
// templates folder, one with a folder is used as written.
QString userReportTemplate(const QString& document, const QString& templatesFolder);

// The contract template for a customer: the one for legal persons when both
// the representative and the position are filled, else the one for natural persons.
QString contractTemplateName(const QString& custFio, const QString& custPost);

} // namespace velta::report
