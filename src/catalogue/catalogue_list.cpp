/*
 * Builds the frame shared by the catalogue's list windows and editors. CatalogueList stacks
 * toolbar rows above a read-only, single-row grid over a DatasetModel, with a body layout below it
 * for a subclass's widgets. Each command is an action on the window with its shortcut, placed on
 * the current toolbar row and in the grid's pop-up menu. Create and change put the command dataset
 * into insert or edit state and then run the subclass's editor; command errors reach the prompter
 * through guarded(). CatalogueEditor lays out a form above "Зберегти" and "Відмінити", loads the
 * row on entry, and closes with Ok only when store() returns no message and throws nothing.
 */
#include "catalogue/catalogue_list.h"

#include "catalogue/service_rules.h"
#include "core/number_format.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/dataset_model.h"
#include "ui/prompter.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace velta::catalogue {

void SetUpListGrid(QTableView& grid, ui::DatasetModel& model) {
    grid.setModel(&model);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setWordWrap(false);
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are the font height plus 6 pixels, so a 16-pixel font gives 22-pixel rows.
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 6);
    grid.verticalHeader()->hide();
    grid.horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < model.columnCount(); ++c) {
        // A width of zero or less keeps the grid's default width for that column.
        if (model.column(c).width > 0)
            grid.setColumnWidth(c, model.column(c).width);
    }
}

CatalogueList::CatalogueList(data::TDM4& dm, ui::Prompter& prompter, data::Dataset& dataset,
                             std::vector<ui::DatasetColumn> columns, QWidget* parent)
    : ui::ModalWindow(parent), m_dm(dm), m_prompter(prompter), m_dataset(&dataset) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_toolbars = new QVBoxLayout;
    m_toolbars->setSpacing(0);
    layout->addLayout(m_toolbars);
    // addCommand() puts actions on m_toolbar and m_popup, so both must exist before the first
    // command is added.
    newToolbarRow();
    m_popup = new QMenu(this);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_model = new ui::DatasetModel(dataset, std::move(columns), this);
    SetUpListGrid(*m_grid, *m_model);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click point comes in viewport coordinates and is mapped to the screen for the menu.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { rowDoubleClicked(); });
    layout->addWidget(m_grid, 1);
    // Errors raised while the grid and dataset follow each other's current row go to the error
    // box.
    ui::linkCurrentRow(*m_grid, *m_model, [this](const QString& message) { m_prompter.error(message); });
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);

    addCommand(QStringLiteral("Створити"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { createRow(); });
    addCommand(QStringLiteral("Змінити"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { changeRow(); });
    addCommand(QStringLiteral("Видалити"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { deleteRow(); });
    QAction* choose =
        addCommand(QStringLiteral("Обрати"), QKeySequence(Qt::Key_Return), [this] { chooseRow(); });
    // Keypad Enter chooses as well; setShortcuts replaces the single key given to addCommand.
    choose->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    addSeparator();
    addCommand(QStringLiteral("Перший"), {}, [this] { first(); });
    addCommand(QStringLiteral("Попередній"), {}, [this] { prior(); });
    addCommand(QStringLiteral("Наступний"), {}, [this] { next(); });
    addCommand(QStringLiteral("Останній"), {}, [this] { last(); });
}

void CatalogueList::replaceModel(ui::DatasetModel* model) {
    model->setParent(this);
    // setModel gives the grid a new selection model without deleting the old one. The old
    // selection model and the old model are deleted only after the grid has stopped using them.
    QItemSelectionModel* oldSelection = m_grid->selectionModel();
    m_grid->setModel(model);
    delete oldSelection;
    delete m_model;
    m_model = model;
    // The link made in the constructor belongs to the old model, so it is made again for the new
    // one.
    ui::linkCurrentRow(*m_grid, *m_model, [this](const QString& message) { m_prompter.error(message); });
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_model->column(c).width > 0)
            m_grid->setColumnWidth(c, m_model->column(c).width);
    }
}

// Finds the first of the window's actions whose text equals the caption exactly.
QAction* CatalogueList::command(const QString& caption) const {
    for (QAction* a : actions()) {
        if (a->text() == caption)
            return a;
    }
    return nullptr;
}

QAction* CatalogueList::addCommand(const QString& caption, const QKeySequence& key, std::function<void()> run,
                                   bool inToolbar) {
    auto* action = new QAction(caption, this);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // With the window context, the key works anywhere in the window, not only in the grid.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    // Adding the action to the window keeps its shortcut working even when inToolbar is false.
    addAction(action);
    if (inToolbar)
        m_toolbar->addAction(action);
    m_popup->addAction(action);
    return action;
}

void CatalogueList::newToolbarRow() {
    m_toolbar = new QToolBar(this);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolbars->addWidget(m_toolbar);
}

void CatalogueList::addSeparator() {
    m_toolbar->addSeparator();
    m_popup->addSeparator();
}

// Only std::exception is caught and shown; anything else goes on to the caller.
void CatalogueList::guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        m_prompter.error(QString::fromUtf8(e.what()));
    }
}

void CatalogueList::enterMode() {
    // Only a flag is set here; the empty check waits for showEvent.
    m_startCreate = true;
}

void CatalogueList::showEvent(QShowEvent* event) {
    ui::ModalWindow::showEvent(event);
    if (!m_startCreate)
        return;
    m_startCreate = false;
    // An empty list asks for its first row at once, once the window is up.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && m_dataset->isOpen() && m_dataset->isEmpty())
            createRow();
    });
}

// A list with no editor returns at once. Otherwise the focus goes back to the command grid whether
// the editor ended with Ok or not.
void CatalogueList::runEditor(const QString& mode) {
    ui::ModalWindow* e = editor();
    if (!e)
        return;
    if (e->execIn(mode) == ui::kResultOk)
        edited();
    commandGrid()->setFocus();
}

void CatalogueList::createRow() {
    guarded([this] {
        data::Dataset& ds = commandDataset();
        if (!ds.isOpen())
            return;
        // The new row is appended before the editor opens, so the editor works on a row in insert
        // state. A closed dataset gets nothing.
        ds.append();
        runEditor(ui::kModeNew);
    });
}

void CatalogueList::changeRow() {
    guarded([this] {
        data::Dataset& ds = commandDataset();
        if (!ds.isOpen() || ds.isEmpty())
            return;
        ds.edit();
        runEditor(ui::kModeEdit);
    });
}

void CatalogueList::deleteRow() {
    guarded([this] {
        const data::Dataset& ds = commandDataset();
        if (!ds.isOpen() || ds.isEmpty())
            return;
        // deleteCurrent() is virtual, so a window can delete in its own way once the user has
        // confirmed.
        if (m_prompter.confirm(deleteQuestion()))
            deleteCurrent();
    });
}

void CatalogueList::deleteCurrent() {
    DeleteCurrentRow(m_dm, *m_dataset);
}

void CatalogueList::chooseRow() {
    // On an empty or closed list the window stays open.
    if (m_dataset->isOpen() && !m_dataset->isEmpty())
        finishOk();
}

void CatalogueList::first() {
    // The navigator moves commandDataset(), which may be a second grid's dataset rather than the
    // window's.
    guarded([this] { commandDataset().first(); });
}

void CatalogueList::prior() {
    guarded([this] { commandDataset().prior(); });
}

void CatalogueList::next() {
    guarded([this] { commandDataset().next(); });
}

void CatalogueList::last() {
    guarded([this] { commandDataset().last(); });
}

CatalogueEditor::CatalogueEditor(data::TDM4& dm, ui::Prompter& prompter, data::Dataset& dataset,
                                 QWidget* parent)
    : ui::ModalWindow(parent), m_dm(dm), m_prompter(prompter), m_dataset(dataset) {
    auto* layout = new QVBoxLayout(this);
    m_form = new QVBoxLayout;
    layout->addLayout(m_form, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_save = new QPushButton(QStringLiteral("Зберегти"), this);
    m_cancel = new QPushButton(QStringLiteral("Відмінити"), this);
    // Enter in a field must not save behind the user's back: no default button.
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &CatalogueEditor::save);
    connect(m_cancel, &QPushButton::clicked, this, &CatalogueEditor::cancel);
}

QHBoxLayout* CatalogueEditor::stampsRow(QLineEdit*& created, QLineEdit*& edited) {
    auto* row = new QHBoxLayout;
    // Read-only and focus-less, so Tab passes over both stamps.
    for (QLineEdit** field : {&created, &edited}) {
        *field = new QLineEdit(this);
        (*field)->setReadOnly(true);
        (*field)->setFocusPolicy(Qt::NoFocus);
    }
    row->addWidget(new QLabel(QStringLiteral("Дата створення"), this));
    row->addWidget(created);
    row->addWidget(new QLabel(QStringLiteral("Дата зміни"), this));
    row->addWidget(edited);
    return row;
}

void CatalogueEditor::loadStamps(QLineEdit* created, QLineEdit* edited) const {
    const core::NumberFormat& f = core::NumberFormat::current();
    // The stamp format is the current short date, a space, and the long time.
    const QString format = f.shortDateFormat + QLatin1Char(' ') + f.longTimeFormat;
    const std::pair<QLineEdit*, const char*> stamps[] = {{created, "Created"}, {edited, "Edited"}};
    for (const auto& [field, name] : stamps) {
        const QVariant v = m_dataset.value(QLatin1String(name));
        field->setText(v.isNull() ? QString() : v.toDateTime().toString(format));
    }
}

QString CatalogueEditor::integerText(const QVariant& v) {
    // toLongLong is used so that values beyond the int range are shown whole.
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

void CatalogueEditor::enterMode() {
    // The title is set before load(). A load error is shown, but the editor still opens with its
    // focus set.
    setWindowTitle(caption(isNewMode()));
    try {
        load();
    } catch (const std::exception& e) {
        m_prompter.error(QString::fromUtf8(e.what()));
    }
    if (QWidget* f = firstField())
        f->setFocus();
}

void CatalogueEditor::save() {
    try {
        // A message from store() means the fields were refused; it is shown and the editor stays
        // open.
        if (const std::optional<QString> message = store()) {
            m_prompter.error(*message);
            return;
        }
    } catch (const std::exception& e) {
        // The database refused the row (a lock, a lost connection): it stays in edit state.
        m_prompter.error(QString::fromUtf8(e.what()));
        return;
    }
    finishOk();
}

void CatalogueEditor::cancelled() {
    // CancelRow drops the pending changes of the row, including a new row's.
    CancelRow(m_dataset);
}

} // namespace velta::catalogue
