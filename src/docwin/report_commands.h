#pragma once
// The print commands as the windows call them: each prepares its template
// over the data module (the report library's print functions) and shows the
// pages in the program's preview window, or shows why it cannot through the
// Prompter: the missing-template message in a plain box, the engine's error
// in the error box. Nothing here changes the data.

#include <QString>

class QWidget;

namespace velta::data {
class Dataset;
class TDM4;
} // namespace velta::data

namespace velta::report {
struct PreviewRequest;
}

namespace velta::ui {
class Prompter;
}

namespace velta::docwin {

class PreviewWindow;

// The program's preview window, created on first use (a window of its own
// over parent) and kept while the prompter and the parent stay the same;
// nullptr until then.
PreviewWindow* currentPreview();

// Prepares the template or opens the prepared report of request and shows
// it; true when a preview is on show.
bool previewTemplate(data::TDM4& dm, ui::Prompter& prompter, const report::PreviewRequest& request,
                     QWidget* parent = nullptr);

// A print command by its name ("aPrint1", "aPrint2", "aPrintScore",
// "aPrintAgreement", "aPrintAkt"): its template from the templates folder in preview.
bool runPrintCommand(data::TDM4& dm, ui::Prompter& prompter, const QString& command,
                     QWidget* parent = nullptr);
// "Друк кошторису" (form 1, "Смета.fr3") and "Друк кошторису (Форма 2)" (form 2, "Смета2.fr3").
bool printCostReport(data::TDM4& dm, ui::Prompter& prompter, int form, QWidget* parent = nullptr);
// "Друк списку": "Список.fr3" over the search result rows, which the template reads as frxSelect.
bool printSearchList(data::TDM4& dm, ui::Prompter& prompter, data::Dataset& found, QWidget* parent = nullptr);
// A user entry of reports.lst: its document in preview when it names an .fr3; anything else does nothing.
bool runUserReport(data::TDM4& dm, ui::Prompter& prompter, const QString& document,
                   QWidget* parent = nullptr);

// "Відкрити": the file chooser in the templates folder; a ".doc" goes to the
// desktop's word processor, any other file to the preview.
void openTemplateCommand(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
// "Змінити": the file chooser; a ".doc" goes to the word processor, any other file to design.
void editTemplateCommand(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
// Design of a template file. Until the program has a template designer, an
// ".fr3" is opened in the desktop's editor for it and the user is told so; a
// prepared report (".fp3") is shown in preview as the designer would. A
// missing file gives the missing-template message.
void designTemplate(data::TDM4& dm, ui::Prompter& prompter, const QString& path, QWidget* parent = nullptr);
// "Створити": asks where to keep the new template, writes an empty one as
// the designer starts it (A4 portrait, 10 mm margins, Arial 10) and opens it for editing.
void newTemplateCommand(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);

// Texts the user reads.
inline const QString kTemplateFilter = QStringLiteral(
    "Всі файли(*.fr3; *.fp3; *.doc)|*.fr3; *.fp3; *.doc|Шаблон FastReport (*.fr3)|*.fr3|Документ FastReport "
    "(*.fp3)|*.fp3|Документ MS Word (*.doc)|*.doc");
QString editorOpenedText(const QString& path);

} // namespace velta::docwin
