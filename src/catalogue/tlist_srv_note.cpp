/*
 * TListSrvNote lists TbSrvNote rows and shows the current row's Name in a NotePreviewPane under
 * the grid. The preview is refreshed when the list is shown, after an edit and whenever the
 * dataset's current row changes while the list is visible. Edits go through a TNewSrvNote created
 * on first use, and Дублировать runs DuplicateNote.
 */
#include "catalogue/tlist_srv_note.h"

#include "catalogue/note_rules.h"
#include "catalogue/tlist_service.h"
#include "catalogue/tnew_srv_note.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/dataset_model.h"

#include <QTableView>
#include <QVBoxLayout>

namespace velta::catalogue {

namespace {

using Column = ui::DatasetColumn;
using Format = ui::DatasetColumn::Format;

// Kof uses the 0.### pattern; the two value bounds and Number are plain numbers.
std::vector<Column> noteColumns() {
    return {
        {.field = "Number", .title = QStringLiteral("Номер"), .width = 60, .format = Format::Number},
        {.field = "NameParameter", .title = QStringLiteral("Параметр"), .width = 300, .format = Format::Text},
        {.field = "ValueFrom",
         .title = QStringLiteral("Значення (від)"),
         .width = 100,
         .format = Format::Number},
        {.field = "ValueTo",
         .title = QStringLiteral("Значення (до)"),
         .width = 100,
         .format = Format::Number},
        {.field = "Kof",
         .title = QStringLiteral("Коефіцієнт"),
         .width = 90,
         .format = Format::Number,
         .pattern = QStringLiteral("0.###")},
        {.field = "Formula", .title = QStringLiteral("Формула"), .width = 220, .format = Format::Text},
    };
}

} // namespace

TListSrvNote::TListSrvNote(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueList(dm, prompter, dm.TbSrvNote(), noteColumns(), parent) {
    setObjectName(QStringLiteral("TListSrvNote"));
    setWindowTitle(NoteListTitle());
    addSeparator();
    addCommand(
        QStringLiteral("Дублировать"), {}, [this] { duplicate(); }, false);
    m_preview = new NotePreviewPane(this);
    m_preview->setMinimumHeight(140);
    body()->addWidget(m_preview);
    // While the list is hidden, row changes are ignored; showEvent then brings the preview up to
    // date.
    connect(&dm.TbSrvNote(), &data::Dataset::currentRowChanged, this, [this] {
        if (isVisible())
            updatePreview();
    });
    resize(900, 520);
}

TNewSrvNote& TListSrvNote::noteEditor() {
    if (!m_editor)
        m_editor = new TNewSrvNote(m_dm, m_prompter, this);
    return *m_editor;
}

ui::ModalWindow* TListSrvNote::editor() {
    return &noteEditor();
}

QString TListSrvNote::deleteQuestion() const {
    return NoteDeleteQuestion(dataset().value(QStringLiteral("Name")));
}

void TListSrvNote::duplicate() {
    // DuplicateNote runs inside guarded, like the list's other data commands.
    guarded([this] { DuplicateNote(m_dm); });
}

void TListSrvNote::updatePreview() {
    const data::Dataset& ds = dataset();
    // A closed or empty dataset passes a null QVariant, so the pane is cleared rather than reading
    // a missing row.
    m_preview->showNote(ds.isOpen() && !ds.isEmpty() ? ds.value(QStringLiteral("Name")) : QVariant());
    // Focus goes back to the grid, so keyboard navigation continues after the preview changes.
    grid()->setFocus();
}

void TListSrvNote::showEvent(QShowEvent* event) {
    CatalogueList::showEvent(event);
    updatePreview();
}

} // namespace velta::catalogue
