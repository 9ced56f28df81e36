/*
 * Builds the list windows of the three catalogue levels on CatalogueList: collections over
 * TbService, sections over TbServiceLst and subsections over TbServiceLnk. The section and
 * subsection lists derive from PreviewedList, which adds a pane showing the current row's Note and
 * a status bar with the catalogue check. The preview is refreshed when the row changes, when the
 * window is shown and after an edit or a save. Each list creates its editor on first request and
 * hands it to CatalogueList through editor(). Toolbar commands that need a row emit their request
 * signal only when the dataset is not empty.
 */
#include "catalogue/tlist_service.h"

#include "catalogue/service_rules.h"
#include "catalogue/srv_detail_rules.h"
#include "catalogue/tnew_service.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/dataset_model.h"
#include "ui/html_view.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace velta::catalogue {

namespace {

using Column = ui::DatasetColumn;
using Format = ui::DatasetColumn::Format;

QString currentName(const data::Dataset& ds) {
    return ds.isOpen() && !ds.isEmpty() ? ds.value(QStringLiteral("Name")).toString() : QString();
}

// Columns of the section and subsection grids in this order: Number, Small, Table only when
// withTable is true, then Name.
std::vector<Column> numberedColumns(bool withTable) {
    std::vector<Column> c = {
        {.field = "Number",
         .title = QStringLiteral("Номер"),
         .width = 60,
         .format = Format::Number,
         .pattern = QStringLiteral("000"),
         .alignment = Qt::AlignCenter},
        {.field = "Small",
         .title = QStringLiteral("Пункт"),
         .width = 70,
         .format = Format::Text,
         .alignment = Qt::AlignCenter},
    };
    if (withTable)
        c.push_back(
            {.field = "Table", .title = QStringLiteral("Таблиця"), .width = 90, .format = Format::Text});
    c.push_back(
        {.field = "Name", .title = QStringLiteral("Найменування"), .width = 480, .format = Format::Text});
    return c;
}

} // namespace

TListService::TListService(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueList(
          dm, prompter, dm.TbService(),
          {{.field = "Date",
            .title = QStringLiteral("Дата"),
            .width = 90,
            .format = Format::Date,
            .alignment = Qt::AlignCenter},
           {.field = "Name", .title = QStringLiteral("Найменування"), .width = 520, .format = Format::Text}},
          parent) {
    setObjectName(QStringLiteral("TListService"));
    setWindowTitle(ListTitle(Level::Collection));
    newToolbarRow();
    // The command does nothing on an empty collection list.
    addCommand(QStringLiteral("Коефіцієнти індексації"), {}, [this] {
        if (!dataset().isEmpty())
            emit indexCoefficientsRequested();
    });
    addCommand(QStringLiteral("Пошук розділів"), {}, [this] { emit searchRequested(); });
    resize(700, 420);
}

// Created on first use with this window as its Qt parent, so it is deleted with the window and
// later calls reuse the same editor.
TNewService& TListService::serviceEditor() {
    if (!m_editor)
        m_editor = new TNewService(m_dm, m_prompter, this);
    return *m_editor;
}

ui::ModalWindow* TListService::editor() {
    return &serviceEditor();
}

QString TListService::deleteQuestion() const {
    return DeleteQuestion(Level::Collection, currentName(dataset()));
}

// Holds a read-only plain text view and an HTML view in one layout; showNote keeps exactly one of
// them visible.
NotePreviewPane::NotePreviewPane(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_plain = new QPlainTextEdit(this);
    m_plain->setObjectName(QStringLiteral("NotePlain"));
    m_plain->setReadOnly(true);
    m_html = new ui::HtmlView(this);
    m_html->setObjectName(QStringLiteral("NoteHtml"));
    m_html->hide();
    layout->addWidget(m_plain);
    layout->addWidget(m_html);
}

void NotePreviewPane::showNote(const QVariant& stored) {
    // PreviewOf decides from the stored value whether the note is shown as HTML or as plain text.
    const NotePreview p = PreviewOf(stored);
    if (p.html) {
        ui::ShowHtml(p.text, *m_html);
        m_plain->hide();
        m_html->show();
    } else {
        m_plain->setPlainText(p.text);
        m_html->hide();
        m_plain->show();
    }
}

PreviewedList::PreviewedList(data::TDM4& dm, ui::Prompter& prompter, data::Dataset& dataset,
                             std::vector<ui::DatasetColumn> columns, QWidget* parent)
    : CatalogueList(dm, prompter, dataset, std::move(columns), parent) {
    m_preview = new NotePreviewPane(this);
    m_preview->setMinimumHeight(120);
    body()->addWidget(m_preview);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("CheckStatus"));
    m_status->setSizeGripEnabled(false);
    body()->addWidget(m_status);
    // While the window is hidden, row changes do not refresh the preview; showEvent does that once
    // the window appears.
    connect(&dataset, &data::Dataset::currentRowChanged, this, [this] {
        if (isVisible())
            updatePreview();
    });
}

void PreviewedList::updatePreview() {
    const data::Dataset& ds = dataset();
    m_preview->showNote(ds.isOpen() && !ds.isEmpty() ? ds.value(QStringLiteral("Note")) : QVariant());
    // Focus returns to the grid after each refresh, so keyboard navigation continues in the list.
    grid()->setFocus();
}

// Refreshes the note preview and then runs the catalogue check again.
void PreviewedList::edited() {
    updatePreview();
    showCatalogueCheck();
}

void PreviewedList::showCatalogueCheck() {
    // status starts empty, so a clean catalogue clears both the message and the tool tip; after an
    // exception the tool tip is cleared as well.
    CheckStatus status;
    try {
        status = CatalogueCheckStatus(m_dm);
    } catch (const std::exception& e) {
        // The save itself went through; a check that cannot read the catalogue says so in its place.
        status.text = QStringLiteral("Перевірка збірників не виконана: ") + QString::fromUtf8(e.what());
    }
    m_status->showMessage(status.text);
    m_status->setToolTip(status.details);
}

void PreviewedList::showEvent(QShowEvent* event) {
    CatalogueList::showEvent(event);
    updatePreview();
}

// The section list uses the numbered columns without Table.
TListServiceLst::TListServiceLst(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : PreviewedList(dm, prompter, dm.TbServiceLst(), numberedColumns(false), parent) {
    setObjectName(QStringLiteral("TListServiceLst"));
    setWindowTitle(ListTitle(Level::Section));
    resize(760, 520);
}

TNewServiceLst& TListServiceLst::sectionEditor() {
    if (!m_editor)
        m_editor = new TNewServiceLst(m_dm, m_prompter, this);
    return *m_editor;
}

ui::ModalWindow* TListServiceLst::editor() {
    return &sectionEditor();
}

QString TListServiceLst::deleteQuestion() const {
    return DeleteQuestion(Level::Section, currentName(dataset()));
}

TListServiceLnk::TListServiceLnk(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : PreviewedList(dm, prompter, dm.TbServiceLnk(), numberedColumns(true), parent) {
    setObjectName(QStringLiteral("TListServiceLnk"));
    setWindowTitle(ListTitle(Level::Subsection));
    newToolbarRow();
    // Turns a pointer to one of this class's signals into a command that emits the signal only
    // when the subsection list has rows.
    auto onRow = [this](void (TListServiceLnk::*signal)()) {
        return [this, signal] {
            if (!dataset().isEmpty())
                emit(this->*signal)();
        };
    };
    addCommand(QStringLiteral("Категорії"), {}, onRow(&TListServiceLnk::categoriesRequested));
    addCommand(QStringLiteral("Параметри"), {}, onRow(&TListServiceLnk::parametersRequested));
    addCommand(QStringLiteral("Таблиця значень"), {}, onRow(&TListServiceLnk::priceTableRequested));
    addCommand(QStringLiteral("Примітки"), {}, onRow(&TListServiceLnk::notesRequested));
    addSeparator();
    addCommand(QStringLiteral("Зберегти"), {}, [this] { saveCatalogue(); });
    resize(860, 520);
}

TNewServiceLnk& TListServiceLnk::subsectionEditor() {
    if (!m_editor)
        m_editor = new TNewServiceLnk(m_dm, m_prompter, this);
    return *m_editor;
}

ui::ModalWindow* TListServiceLnk::editor() {
    return &subsectionEditor();
}

QString TListServiceLnk::deleteQuestion() const {
    return DeleteQuestion(Level::Subsection, currentName(dataset()));
}

void TListServiceLnk::saveCatalogue() {
    // The preview and the check are refreshed only when SaveCatalogue returns without throwing.
    guarded([this] {
        SaveCatalogue(m_dm);
        updatePreview();
        showCatalogueCheck();
    });
}

} // namespace velta::catalogue
