/*
 * Connects the program's report commands to one shared preview window. Each command finds a
 * template path in the data module's templates folder, by command name, user entry, fixed file
 * name or file chooser, and hands it to previewTemplate, which prepares the pages and passes them
 * to the window. ".doc" files skip the report engine and open through the desktop. The window sits
 * in a guarded pointer and is rebuilt when a caller brings another prompter or parent. Failures go
 * to the prompter, and the bool functions return false for them.
 */
#include "docwin/report_commands.h"

#include "data/dataset.h"
#include "data/tdm4.h"
#include "documents/report/print_commands.h"
#include "documents/report/report_menu.h"
#include "documents/report/report_model.h"
#include "docwin/preview_window.h"
#include "ui/prompter.h"
#include "ui/web_links.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <exception>

namespace velta::docwin {

namespace {

// QPointer becomes null on its own when the window is deleted elsewhere, for instance with its
// parent.
QPointer<PreviewWindow> g_preview;

// The window is rebuilt rather than reused because it keeps a reference to its prompter and its
// parent is set at construction.
PreviewWindow& previewWindow(ui::Prompter& prompter, QWidget* parent) {
    if (g_preview && (&g_preview->prompter() != &prompter || g_preview->parentWidget() != parent))
        delete g_preview.data();
    if (!g_preview)
        g_preview = new PreviewWindow(prompter, parent);
    return *g_preview;
}

QString templatesFolder(data::TDM4& dm) {
    return report::templatesFolderOf(dm.workingFolder());
}

// The comparison ignores case, so ".DOC" counts, while ".docx" does not.
bool isWordDocument(const QString& path) {
    return QFileInfo(path).suffix().toLower() == QLatin1String("doc");
}

QString chooseTemplate(data::TDM4& dm, ui::Prompter& prompter, const QString& title) {
    ui::FileRequest request;
    request.title = title;
    request.filter = kTemplateFilter;
    request.defaultExtension = QStringLiteral("fr3");
    request.folder = templatesFolder(dm);
    return prompter.openFileName(request);
}

// The word processor fills no fields yet: the document opens as it is.
void openWordDocument(ui::Prompter& prompter, const QString& path, const QString& message) {
    // The notice shows only after the document opened; an exception goes to the error box instead.
    try {
        ui::OpenDocument(path);
        prompter.notice(message);
    } catch (const std::exception& e) {
        prompter.error(QString::fromStdString(e.what()));
    }
}

} // namespace

PreviewWindow* currentPreview() {
    return g_preview;
}

QString editorOpenedText(const QString& path) {
    return QStringLiteral("Конструктора шаблонів у програмі ще немає: шаблон відкрито для зміни в текстовому "
                          "редакторі - ") +
           QDir::toNativeSeparators(path);
}

bool previewTemplate(data::TDM4& dm, ui::Prompter& prompter, const report::PreviewRequest& request,
                     QWidget* parent) {
    // A report that comes back empty with no exception ends with false and no message.
    std::optional<report::PreparedReport> prepared;
    try {
        prepared = report::preparePreview(dm, request);
    } catch (const report::ReportError& e) {
        // A missing template is told by its message prefix and shown as a plain notice, not as an
        // error.
        if (e.message().startsWith(report::kMissingTemplateText))
            prompter.notice(e.message());
        else
            prompter.error(e.message());
        return false;
    } catch (const std::exception& e) {
        // A database fault while the datasets are read.
        prompter.error(QString::fromStdString(e.what()));
        return false;
    }
    if (!prepared)
        return false;
    PreviewWindow& preview = previewWindow(prompter, parent);
    preview.setReport(std::move(*prepared));
    // Showing, raising and activating brings an existing window to the front even when it was
    // hidden or behind others.
    preview.show();
    preview.raise();
    preview.activateWindow();
    return true;
}

bool runPrintCommand(data::TDM4& dm, ui::Prompter& prompter, const QString& command, QWidget* parent) {
    const QString path = report::printCommandTemplate(command, dm, templatesFolder(dm));
    // An empty path means the command has no template, and nothing is shown.
    if (path.isEmpty())
        return false;
    return previewTemplate(dm, prompter, {path, {}}, parent);
}

bool printCostReport(data::TDM4& dm, ui::Prompter& prompter, int form, QWidget* parent) {
    // Any form other than 2 runs aPrint1.
    return runPrintCommand(dm, prompter, form == 2 ? QStringLiteral("aPrint2") : QStringLiteral("aPrint1"),
                           parent);
}

bool printSearchList(data::TDM4& dm, ui::Prompter& prompter, data::Dataset& found, QWidget* parent) {
    const QString path = QDir(templatesFolder(dm)).filePath(QStringLiteral("Список.fr3"));
    // The found rows are passed by pointer under the name frxSelect, so the dataset must live for
    // the call.
    return previewTemplate(dm, prompter, {path, {{QStringLiteral("frxSelect"), &found}}}, parent);
}

bool runUserReport(data::TDM4& dm, ui::Prompter& prompter, const QString& document, QWidget* parent) {
    const QString path = report::userReportTemplate(document, templatesFolder(dm));
    if (path.isEmpty())
        return false;
    return previewTemplate(dm, prompter, {path, {}}, parent);
}

void openTemplateCommand(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent) {
    const QString path = chooseTemplate(dm, prompter, QStringLiteral("Відкрити"));
    if (path.isEmpty())
        return;
    if (isWordDocument(path))
        openWordDocument(prompter, path,
                         QStringLiteral("Документ відкрито в текстовому процесорі без заповнення полів - ") +
                             QDir::toNativeSeparators(path));
    else
        previewTemplate(dm, prompter, {path, {}}, parent);
}

void editTemplateCommand(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent) {
    const QString path = chooseTemplate(dm, prompter, QStringLiteral("Змінити"));
    if (path.isEmpty())
        return;
    if (isWordDocument(path))
        openWordDocument(prompter, path,
                         QStringLiteral("Документ відкрито для зміни в текстовому процесорі - ") +
                             QDir::toNativeSeparators(path));
    else
        designTemplate(dm, prompter, path, parent);
}

void designTemplate(data::TDM4& dm, ui::Prompter& prompter, const QString& path, QWidget* parent) {
    // The path must name an existing regular file; a folder gets the missing-template message too.
    if (!QFileInfo(path).isFile()) {
        prompter.notice(report::kMissingTemplateText + QDir::toNativeSeparators(path));
        return;
    }
    switch (report::templateFileKind(path)) {
    case report::TemplateFileKind::Template:
        try {
            ui::OpenDocument(path);
            prompter.notice(editorOpenedText(path));
        } catch (const std::exception& e) {
            prompter.error(QString::fromStdString(e.what()));
        }
        break;
    case report::TemplateFileKind::Prepared:
        previewTemplate(dm, prompter, {path, {}}, parent);
        break;
    case report::TemplateFileKind::Other:
        // Other kinds of files are left as they are, with no message.
        break;
    }
}

void newTemplateCommand(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent) {
    // Nothing is shown in the preview here, so the parent is not needed.
    Q_UNUSED(parent);
    ui::FileRequest request;
    request.title = QStringLiteral("Створити шаблон");
    request.filter = QStringLiteral("Шаблон FastReport (*.fr3)|*.fr3");
    request.defaultExtension = QStringLiteral("fr3");
    request.folder = templatesFolder(dm);
    request.fileName = QStringLiteral("Новий шаблон.fr3");
    const QString path = prompter.saveFileName(request);
    if (path.isEmpty())
        return;
    try {
        // The template is written first; if writing throws, the file is not opened.
        report::writeNewTemplate(path);
        ui::OpenDocument(path);
        prompter.notice(editorOpenedText(path));
    } catch (const report::ReportError& e) {
        prompter.error(e.message());
    } catch (const std::exception& e) {
        prompter.error(QString::fromStdString(e.what()));
    }
}

} // namespace velta::docwin
