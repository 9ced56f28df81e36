#pragma once
// What the program's print commands do, below the windows: which template a
// command opens, and the preparation of a template (or the opening of a
// prepared report) over the data module's datasets with the program's
// script variables. The windows gather the choice, call these and show the
// result or the error.

#include "documents/report/prepared.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velta::data {
class Dataset;
class TDM4;
} // namespace velta::data

namespace velta::report {

// Shown, followed by the full path, when a template to preview or design does not exist.
inline const QString kMissingTemplateText = QStringLiteral("Не знайдено файл з шаблоном документу - ");

// The templates folder of a working folder: the setting of velta.ini, or
// the working folder itself when the setting is blank.
QString templatesFolderOf(const QString& workingFolder);

// The template a print command opens ("aPrint1", "aPrint2", "aPrintScore",
// "aPrintAgreement", "aPrintAkt"), as a path in templatesFolder; the contract
// follows the current estimate's customer (legal person when both the
// representative and the position are filled). Empty for an unknown command.
QString printCommandTemplate(const QString& command, data::TDM4& dm, const QString& templatesFolder);
// Whether choosing the command makes it the print button's command (the two estimate forms do).
bool printCommandBecomesActive(const QString& command);

// How a file opens in preview, by its last three characters in upper case.
enum class TemplateFileKind { Template, Prepared, Other };
TemplateFileKind templateFileKind(const QString& path);

struct PreviewRequest {
    QString path; // the template or prepared report
    // Datasets shown to the template beside the data module's (the search
    // window's result rows as frxSelect); not owned.
    std::vector<std::pair<QString, data::Dataset*>> extraDatasets;
};

// The pages to show for a template or a prepared report: a template is
// prepared over the data module's datasets after the program's variables
// are set (the folders, the organisation's settings read afresh from
// velta.ini, the rates by the current estimate's flags), and the estimate's
// extra fields are opened when closed. A file of another ending gives
// nothing. Throws ReportError: a missing file with kMissingTemplateText and
// the path (nothing else is done then), a template that cannot be read or
// run with the engine's message. Warnings of the run are added to warnings when given.
std::optional<PreparedReport> preparePreview(data::TDM4& dm, const PreviewRequest& request,
                                             QStringList* warnings = nullptr);

// A new, empty template as the designer starts one: one A4 portrait page
// with margins of 10 mm, the font Arial at 10 points. Written through a
// temporary file; throws ReportError naming the file.
void writeNewTemplate(const QString& path);

} // namespace velta::report
