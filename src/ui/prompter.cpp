/*
 * Routes every question, message box and chooser through whichever Prompter is installed;
 * current() hands out the installed one, or else a function-local RealPrompter built on first use.
 * RealPrompter shows Qt's modal boxes, titled with the application title and parented to the
 * active window. Both of its file choosers share runFileDialog, which turns the pipe-separated
 * filter into Qt's form through qtFileFilter and the default extension into a bare suffix through
 * suffixOf. ScriptedPrompter appends every call to m_questions, then takes the answer from the
 * front of that kind's queue and records whether one was there. install only swaps a raw pointer,
 * so an installed prompter must outlive its installation.
 */
#include "ui/prompter.h"

#include "ui/program_info.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace velta::ui {

namespace {

// Not owned; nullptr means current() falls back to the RealPrompter.
Prompter* g_installed = nullptr;

// activeWindow() is null when no window of the program has focus; the box then opens as a
// top-level window.
QWidget* dialogParent() {
    return QApplication::activeWindow();
}

// The application title heads every box, as the program's other windows are named by their own
// captions. (Not the display name: on X11 Qt appends that to every window caption.)
QString boxTitle() {
    return applicationTitle();
}

// "*.fr3" and "fr3" both give "fr3". "*.*" gives "*", which holds a '*', so the result is empty
// and the chooser appends no suffix.
QString suffixOf(const QString& defaultExtension) {
    const qsizetype dot = defaultExtension.lastIndexOf(QLatin1Char('.'));
    QString suffix = dot >= 0 ? defaultExtension.mid(dot + 1) : defaultExtension;
    return suffix.contains(QLatin1Char('*')) ? QString() : suffix;
}

QString runFileDialog(const FileRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(dialogParent(), request.title, request.folder, qtFileFilter(request.filter));
    // The chooser shows each description as written; the patterns Qt needs stay out of sight.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    // An open chooser accepts only files that exist; a save chooser also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffixOf(request.defaultExtension));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // A rejected dialog, or an accepted one with nothing selected, yields the empty text that
    // callers read as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

// "Reports|*.fr3; *.fr|All|*.*" splits into four parts and becomes "Reports (*.fr3 *.fr);;All
// (*.*)". With an odd count, the last description has no patterns and is emitted bare.
QString qtFileFilter(const QString& filter) {
    if (filter.isEmpty())
        return {};
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QStringList patterns;
        if (i + 1 < parts.size())
            for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (!pattern.trimmed().isEmpty())
                    patterns << pattern.trimmed();
        const QString description = parts[i].trimmed();
        entries << (patterns.isEmpty() ? description
                                       : description + QStringLiteral(" (") +
                                             patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

Prompter& Prompter::current() {
    static RealPrompter real;
    return g_installed ? *g_installed : real;
}

// Returning the previous pointer lets ScopedPrompter put it back, so nested scopes unwind in
// reverse order.
Prompter* Prompter::install(Prompter* prompter) {
    Prompter* previous = g_installed;
    g_installed = prompter;
    return previous;
}

bool RealPrompter::confirm(const QString& text) {
    // Any answer other than OK, including closing the box, counts as no.
    return QMessageBox::question(dialogParent(), boxTitle(), text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

void RealPrompter::error(const QString& text) {
    QMessageBox::critical(dialogParent(), boxTitle(), text);
}

void RealPrompter::notice(const QString& text) {
    // Built directly rather than through a static helper so the box carries no icon.
    QMessageBox box(QMessageBox::NoIcon, boxTitle(), text, QMessageBox::Ok, dialogParent());
    box.exec();
}

QString RealPrompter::openFileName(const FileRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

QString RealPrompter::saveFileName(const FileRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QColor> RealPrompter::chooseColor(const QColor& initial, const QString& title) {
    // QColorDialog returns an invalid colour on cancel, which becomes no value.
    const QColor chosen = QColorDialog::getColor(initial, dialogParent(), title);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

bool RealPrompter::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

QStringList ScriptedPrompter::texts(Kind kind) const {
    QStringList result;
    for (const Question& q : m_questions)
        if (q.kind == kind)
            result << q.text;
    return result;
}

int ScriptedPrompter::unanswered() const {
    int n = 0;
    for (const Question& q : m_questions)
        if (!q.answered)
            ++n;
    return n;
}

void ScriptedPrompter::clear() {
    m_questions.clear();
    m_confirms.clear();
    m_files.clear();
    m_colors.clear();
    m_printers.clear();
}

bool ScriptedPrompter::confirm(const QString& text) {
    // Whether an answer was queued is recorded before it is taken, so an empty queue gives false
    // and leaves the question counted as unanswered.
    Question q{Kind::Confirm, text, {}, !m_confirms.isEmpty()};
    m_questions.append(q);
    return q.answered ? m_confirms.takeFirst() : false;
}

void ScriptedPrompter::error(const QString& text) {
    m_questions.append({Kind::Error, text, {}, true});
}

void ScriptedPrompter::notice(const QString& text) {
    m_questions.append({Kind::Notice, text, {}, true});
}

// Open and save choosers draw from the same m_files queue, so queued paths are consumed in call
// order whatever the chooser's kind.
QString ScriptedPrompter::takeFile(Kind kind, const FileRequest& request) {
    Question q{kind, request.title, request, !m_files.isEmpty()};
    m_questions.append(q);
    return q.answered ? m_files.takeFirst() : QString();
}

QString ScriptedPrompter::openFileName(const FileRequest& request) {
    return takeFile(Kind::OpenFile, request);
}

QString ScriptedPrompter::saveFileName(const FileRequest& request) {
    return takeFile(Kind::SaveFile, request);
}

std::optional<QColor> ScriptedPrompter::chooseColor(const QColor& initial, const QString& title) {
    Q_UNUSED(initial);
    Question q{Kind::Color, title, {}, !m_colors.isEmpty()};
    m_questions.append(q);
    // A queued std::nullopt counts as answered but gives no colour, just like a cancel.
    return q.answered ? m_colors.takeFirst() : std::nullopt;
}

bool ScriptedPrompter::choosePrinter(QPrinter& printer) {
    // The printer's document name stands as the question text.
    Question q{Kind::Printer, printer.docName(), {}, !m_printers.isEmpty()};
    m_questions.append(q);
    if (!q.answered)
        return false;
    // The queued answer redirects printing into a PDF file at that path.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_printers.takeFirst());
    return true;
}

} // namespace velta::ui
