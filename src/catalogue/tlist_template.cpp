/*
 * Provides two list windows over the estimate templates. TListTemplateLst lists the sections
 * (TbListServiceLnk) of the current template. TListTemplate lists the templates (TbListService)
 * with a second grid of the same sections beside them in a splitter. In TListTemplate,
 * m_sectionsActive is set by the event filter from focus and mouse presses. It decides which
 * dataset, grid, editor, delete question and delete command the inherited CatalogueList commands
 * use. The editors and the section list window are made on first use as children of their window.
 * templateWindow keeps one TListTemplate per parent, which chooseTemplate and openTemplates run in
 * select mode.
 */
#include "catalogue/tlist_template.h"

#include "catalogue/template_rules.h"
#include "catalogue/tnew_template.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/dataset_model.h"
#include "ui/prompter.h"

#include <QEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace velta::catalogue {

namespace {

using Column = ui::DatasetColumn;
using Format = ui::DatasetColumn::Format;

const QString kName = QStringLiteral("Name");

// One column set for both section grids, the one in TListTemplateLst and the one beside the
// templates, so they show the same columns.
std::vector<Column> sectionColumns() {
    return {{.field = "Number",
             .title = QStringLiteral("Номер"),
             .width = 60,
             .format = Format::Number,
             .alignment = Qt::AlignCenter},
            {.field = "Name", .title = QStringLiteral("Найменування"), .width = 400, .format = Format::Text}};
}

// Gives an empty name when the dataset is closed or has no rows, so a delete question never reads
// a row that is not there.
QString currentName(const data::Dataset& ds) {
    return ds.isOpen() && !ds.isEmpty() ? ds.value(kName).toString() : QString();
}

// There is a current template only when the template dataset is open and has at least one row; the
// section commands and chooseTemplate depend on this.
bool hasTemplate(const data::TDM4& dm) {
    return dm.TbListService().isOpen() && !dm.TbListService().isEmpty();
}

// After a save the row goes to its place in the list's order, staying current.
void reorder(data::Dataset& ds) {
    if (ds.isOpen())
        ds.refresh();
}

} // namespace

// --- the sections of one template ---

TListTemplateLst::TListTemplateLst(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueList(dm, prompter, dm.TbListServiceLnk(), sectionColumns(), parent) {
    setObjectName(QStringLiteral("TListTemplateLst"));
    setWindowTitle(TemplateSectionListTitle());
    resize(560, 420);
}

// Made on the first call with this list as its Qt parent; TListTemplate also borrows this same
// editor for its section grid.
TNewTemplateLst& TListTemplateLst::sectionEditor() {
    if (!m_editor)
        m_editor = new TNewTemplateLst(m_dm, m_prompter, this);
    return *m_editor;
}

void TListTemplateLst::createRow() {
    // A section belongs to a template: without one there is nothing to add it to.
    if (hasTemplate(m_dm))
        CatalogueList::createRow();
}

ui::ModalWindow* TListTemplateLst::editor() {
    return &sectionEditor();
}

QString TListTemplateLst::deleteQuestion() const {
    return DeleteTemplateSectionQuestion(currentName(dataset()));
}

void TListTemplateLst::deleteCurrent() {
    DeleteCurrentTemplateSection(m_dm);
}

// The refresh is run through guarded.
void TListTemplateLst::edited() {
    guarded([this] { reorder(dataset()); });
}

// In select mode a double click picks the row; otherwise it opens the section editor.
void TListTemplateLst::rowDoubleClicked() {
    if (isSelectMode())
        chooseRow();
    else
        changeRow();
}

// --- templates and their sections side by side ---

TListTemplate::TListTemplate(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueList(
          dm, prompter, dm.TbListService(),
          {{.field = "Name", .title = QStringLiteral("Найменування"), .width = 320, .format = Format::Text}},
          parent) {
    setObjectName(QStringLiteral("TListTemplate"));
    setWindowTitle(TemplateListTitle());

    m_sectionGrid = new QTableView(this);
    m_sectionGrid->setObjectName(QStringLiteral("SectionGrid"));
    // The side grid's model reads TbListServiceLnk, the same dataset TListTemplateLst shows, so
    // both follow the current template's sections.
    m_sectionModel = new ui::DatasetModel(dm.TbListServiceLnk(), sectionColumns(), this);
    SetUpListGrid(*m_sectionGrid, *m_sectionModel);
    ui::linkCurrentRow(*m_sectionGrid, *m_sectionModel,
                       [this](const QString& message) { m_prompter.error(message); });

    // The template grid and the section grid beside it, in the grid's place.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    // The grid's index is taken before it is removed, so the splitter goes in at the grid's old
    // place and takes the spare height (stretch 1).
    const int at = layout->indexOf(grid());
    layout->removeWidget(grid());
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(grid());
    splitter->addWidget(m_sectionGrid);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->insertWidget(at, splitter, 1);

    // Focus events reach the views, while presses and double clicks reach their viewports, so
    // eventFilter needs both on each grid.
    for (QTableView* g : {grid(), m_sectionGrid}) {
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
    }

    newToolbarRow();
    addCommand(QStringLiteral("Розділи шаблону"), QKeySequence(Qt::CTRL | Qt::Key_L),
               [this] { openSectionList(); });
    resize(820, 460);
}

TNewTemplate& TListTemplate::templateEditor() {
    if (!m_editor)
        m_editor = new TNewTemplate(m_dm, m_prompter, this);
    return *m_editor;
}

TListTemplateLst& TListTemplate::sectionList() {
    if (!m_sectionList)
        m_sectionList = new TListTemplateLst(m_dm, m_prompter, this);
    return *m_sectionList;
}

data::Dataset& TListTemplate::commandDataset() {
    return m_sectionsActive ? m_dm.TbListServiceLnk() : m_dm.TbListService();
}

QTableView* TListTemplate::commandGrid() const {
    return m_sectionsActive ? m_sectionGrid : grid();
}

ui::ModalWindow* TListTemplate::editor() {
    if (m_sectionsActive)
        return &sectionList().sectionEditor();
    return &templateEditor();
}

QString TListTemplate::deleteQuestion() const {
    if (m_sectionsActive)
        return DeleteTemplateSectionQuestion(currentName(m_dm.TbListServiceLnk()));
    return DeleteTemplateQuestion(currentName(m_dm.TbListService()));
}

void TListTemplate::deleteCurrent() {
    if (m_sectionsActive)
        DeleteCurrentTemplateSection(m_dm);
    else
        DeleteCurrentTemplate(m_dm);
}

void TListTemplate::createRow() {
    // Templates can always be created; a section is silently skipped when no template is current.
    if (m_sectionsActive && !hasTemplate(m_dm))
        return;
    CatalogueList::createRow();
}

void TListTemplate::edited() {
    guarded([this] { reorder(commandDataset()); });
}

void TListTemplate::openSectionList() {
    if (!hasTemplate(m_dm))
        return;
    sectionList().execIn(ui::kModeEdit);
    // After the modal section list closes, the focus goes back to the grid the commands act on.
    commandGrid()->setFocus();
}

void TListTemplate::enterMode() {
    CatalogueList::enterMode();
    // Entering a mode always points the commands back at the template grid.
    m_sectionsActive = false;
    grid()->setFocus();
}

bool TListTemplate::eventFilter(QObject* watched, QEvent* event) {
    const bool onSections = watched == m_sectionGrid || watched == m_sectionGrid->viewport();
    // A click on a grid chooses it even before the window has the focus back.
    if ((event->type() == QEvent::FocusIn && (watched == grid() || watched == m_sectionGrid)) ||
        (event->type() == QEvent::MouseButtonPress &&
         (watched == grid()->viewport() || watched == m_sectionGrid->viewport())))
        m_sectionsActive = onSections;
    // The double click is consumed here (true), so the view's own handling does not run and
    // doubleClicked decides what happens, even when no row is under the mouse.
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == grid()->viewport() || watched == m_sectionGrid->viewport())) {
        doubleClicked(onSections);
        return true;
    }
    return CatalogueList::eventFilter(watched, event);
}

void TListTemplate::doubleClicked(bool onSections) {
    m_sectionsActive = onSections;
    commandGrid()->setFocus();
    // Example: a double click on an empty section grid calls createRow, which adds a section only
    // when a template is current. In select mode a click on the template grid chooses the
    // template, and anything else opens the editor.
    if (commandDataset().isOpen() && commandDataset().isEmpty())
        createRow();
    else if (!onSections && isSelectMode())
        chooseRow();
    else
        changeRow();
}

TListTemplate& templateWindow(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent) {
    // Only an unnamed search among the direct children of parent, so the first TListTemplate made
    // there is reused; parent must not be null.
    if (auto* kept = parent->findChild<TListTemplate*>(QString(), Qt::FindDirectChildrenOnly))
        return *kept;
    return *new TListTemplate(dm, prompter, parent);
}

std::optional<int> chooseTemplate(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent) {
    TListTemplate& list = templateWindow(dm, prompter, parent);
    // A cancel, or an OK with no template current, gives nothing; otherwise the current template
    // row's ID_ListService is returned.
    if (list.execIn(ui::kModeSelect) != ui::kResultOk || !hasTemplate(dm))
        return std::nullopt;
    return dm.TbListService().value(QStringLiteral("ID_ListService")).toInt();
}

void openTemplates(data::TDM4& dm, QWidget* parent) {
    TListTemplate& list = templateWindow(dm, ui::Prompter::current(), parent);
    // Each OK opens the chosen template's sections for editing, then the template list is shown
    // again; any other result ends the loop.
    while (list.execIn(ui::kModeSelect) == ui::kResultOk)
        list.sectionList().execIn(ui::kModeEdit);
}

} // namespace velta::catalogue
