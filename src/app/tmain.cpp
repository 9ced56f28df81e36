#include "app/tmain.h"
#include "app/tmain_sections.h"

#include "app/search_commands.h"

#include "catalogue/catalogue_browser.h"
#include "catalogue/tlist_template.h"
#include "catalogue/treference.h"

#include "calc/calculate_command.h"
#include "data/dataset.h"
#include "data/saved_estimate.h"
#include "data/tdm4.h"
#include "estimates/cost_list.h"
#include "ui/dataset_model.h"
#include "ui/program_info.h"
#include "ui/program_look.h"
#include "ui/prompter.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>
#include <optional>

namespace velta::app {

namespace {

using Column = ui::DatasetColumn;
using Format = ui::DatasetColumn::Format;

// A column without a designed width of its own gets the grid's default, 64 pixels.
constexpr int kDefaultColumnWidth = 64;
// Used both as the header's minimum section size and as the lower bound when restored column
// widths are bounded to the screen.
constexpr int kMinimumColumnWidth = 8;
// Without velta.ini the value-line grid keeps its designed height, which is not the stored default.
constexpr int kDesignedValuePanelHeight = 110;

// A numeric column formatted by pattern; without a width it takes the grid default of 64.
Column number(const char* field, const char* title, const char* pattern, int width = kDefaultColumnWidth) {
    return {.field = field, .title = title, .width = width, .format = Format::Number, .pattern = pattern};
}
// An editable text column unless readOnly is set.
Column text(const char* field, const char* title, int width = kDefaultColumnWidth, bool readOnly = false) {
    return {.field = field, .title = title, .width = width, .readOnly = readOnly};
}

// Money columns share ui::kMoneyPattern and keep the default 64-pixel width, which applyWidths may
// widen to fit the title.
Column money(const char* field, const char* title) {
    return number(field, title, ui::kMoneyPattern);
}

// What a value line adjusts ("Вид"), by its code: the captions the catalogue's notes use.
const QStringList kTypeCalcNames = {"показник А и В", "показник А",      "показник В",
                                    "сума",           "примітка",        "польові",
                                    "камеральні",     "люд.-дні пол-ві", "люд.-дні кам-ні"};

// Columns of the collections grid, which bindBottomGrids binds to TbCostSrv.
std::vector<Column> collectionColumns() {
    return {number("Number", "Номер", "0", 40), text("Name", "Збірник", 200, true), money("Summ", "Сума")};
}

// Columns of the sections grid (TbCostLnk); the name column is read-only.
std::vector<Column> sectionColumns() {
    return {number("Number", "Номер", "0", 40),
            text("Name", "Назва розділу", 200, true),
            money("Sum", "Сума"),
            money("Sum_Field", "Польові"),
            money("Sum_Cameral", "Камеральні"),
            number("Kof", "Коефіцієнт", "0.000"),
            number("KofA", "Коеф.польові", "0.000"),
            number("KofB", "Коеф.кам-ні", "0.000"),
            number("DaysA", "Люд/дні пол-ві", "0.000"),
            number("DaysB", "Люд/дні кам-ні", "0.000")};
}

// Columns of the parameters grid (TbCostParam).
std::vector<Column> parameterColumns() {
    return {number("Number", "Номер", "0", 40), text("Name", "Назва параметру", 200, true),
            number("PValue", "Значення", "0.###")};
}

// Columns of the value-line grid (TbCostValue), the only grid whose first column is an editable
// text.
std::vector<Column> valueColumns() {
    // Вид is a number column with no pattern that also carries the kTypeCalcNames captions.
    Column kind = number("ID_TypeCalc", "Вид", "");
    kind.names = kTypeCalcNames;
    return {text("FullName", "Найменування значення", 310),
            kind,
            number("A", "A", "0.###"),
            number("ParamA", "Параметр", ""),
            number("DaysA", "Людино/дні", ""),
            number("B", "B", "0.###"),
            number("ParamB", "Параметр", ""),
            number("DaysB", "Людино/дні", ""),
            text("Formula", "Формула", 147),
            number("Kof", "Коефіцієнт", "0.000")};
}

// Editing starts only from the edit key or from typing, not from a double click, which leaves a
// double click free for requestParameterEditor on the bottom grids. A custom context menu policy
// is set so that customContextMenuRequested fires for the grids that have pop-ups.
QTableView* makeGrid(const QString& name, QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setAlternatingRowColors(false);
    grid->setWordWrap(false);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->verticalHeader()->setFixedWidth(12);
    grid->horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
    grid->horizontalHeader()->setMinimumSectionSize(kMinimumColumnWidth);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

// Widths by position: the restored ones first, the designed ones for the columns after them. A
// width that is still the designed one is widened to show its title; one the user chose stays.
void applyWidths(QTableView* grid, const QList<int>& restored) {
    const auto* model = qobject_cast<const ui::DatasetModel*>(grid->model());
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        const int designed = model->column(c).width > 0 ? model->column(c).width : kDefaultColumnWidth;
        const int width = c < restored.size() ? restored[c] : designed;
        grid->horizontalHeader()->resizeSection(
            c, width == designed ? ui::FittedWidth(*grid, model->column(c), designed) : width);
    }
}

// An unbound grid returns the stored list unchanged, so its widths in velta.ini survive a session
// in which it never got a model.
QList<int> widthsOf(const QTableView* grid, const QList<int>& fallback) {
    if (!grid || !grid->model())
        return fallback;
    QList<int> widths;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        widths << grid->horizontalHeader()->sectionSize(c);
    return widths;
}

} // namespace

// The window title: the fixed text followed by the program version and the edition label.
QString mainCaption() {
    return QStringLiteral("Кошториси на виконання земельно-кадастрових та проектно-вишукувальних робіт ") +
           ui::programVersion() + QLatin1Char(' ') + ui::editionLabel();
}

// Actions are built before the menus and toolbar that use them, and the panels before applySizes,
// which sizes their splitters. The value panel starts at its designed height so that nothing reads
// the stored default before velta.ini is loaded.
TMain::TMain(QString workingFolder, ui::Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), m_workingFolder(std::move(workingFolder)), m_prompter(prompter) {
    setObjectName("TMain");
    setWindowTitle(mainCaption());
    m_interface.valuePanelHeight = kDesignedValuePanelHeight;
    buildActions();
    buildMenus();
    buildToolBar();
    buildPanels();
    buildStatusBar();
    applySizes();
    resize(1280, 860);
}

TMain::~TMain() = default;

// Layout: Splitter1 puts PanelCost above PanelBottom; PanelBottom holds Splitter4, with Splitter2
// (collections, sections, parameters side by side) above the value grid. With collapsing turned
// off, no panel can be dragged down to nothing.
void TMain::buildPanels() {
    m_mainSplitter = new QSplitter(Qt::Vertical, this);
    m_mainSplitter->setObjectName("Splitter1");
    m_mainSplitter->setChildrenCollapsible(false);
    m_mainSplitter->setHandleWidth(4);

    m_estimateArea = new QWidget(m_mainSplitter);
    m_estimateArea->setObjectName("PanelCost");
    m_estimateLayout = new QVBoxLayout(m_estimateArea);
    m_estimateLayout->setContentsMargins(0, 0, 0, 0);
    m_estimateLayout->setSpacing(0);
    // The estimate list comes with the data module; an empty grid stands in for it until then.
    auto* placeholder = makeGrid("DBGridCost", m_estimateArea);
    placeholder->setContextMenuPolicy(Qt::NoContextMenu);
    m_placeholder = placeholder;
    m_estimateLayout->addWidget(m_placeholder);

    m_bottomPanel = new QWidget(m_mainSplitter);
    m_bottomPanel->setObjectName("PanelBottom");
    auto* bottomLayout = new QVBoxLayout(m_bottomPanel);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_bottomSplitter = new QSplitter(Qt::Vertical, m_bottomPanel);
    m_bottomSplitter->setObjectName("Splitter4");
    m_bottomSplitter->setChildrenCollapsible(false);
    m_bottomSplitter->setHandleWidth(4);
    bottomLayout->addWidget(m_bottomSplitter);

    m_upperSplitter = new QSplitter(Qt::Horizontal, m_bottomSplitter);
    m_upperSplitter->setObjectName("Splitter2");
    m_upperSplitter->setChildrenCollapsible(false);
    m_upperSplitter->setHandleWidth(4);
    m_srvGrid = makeGrid("DBGridCostSrv", m_upperSplitter);
    m_lnkGrid = makeGrid("DBGridCostLnk", m_upperSplitter);
    m_paramGrid = makeGrid("DBGridCostParam", m_upperSplitter);
    m_valueGrid = makeGrid("DBGridCostValue", m_bottomSplitter);

    // Growing the window grows the estimate list, the sections grid and the three upper grids;
    // the panels the user sized keep their sizes.
    m_mainSplitter->setStretchFactor(0, 1);
    m_mainSplitter->setStretchFactor(1, 0);
    m_bottomSplitter->setStretchFactor(0, 1);
    m_bottomSplitter->setStretchFactor(1, 0);
    m_upperSplitter->setStretchFactor(0, 0);
    m_upperSplitter->setStretchFactor(1, 1);
    m_upperSplitter->setStretchFactor(2, 0);

    // Context-menu positions arrive in viewport coordinates, so they are mapped from the viewport,
    // not from the grid.
    connect(m_srvGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_srvMenu->popup(m_srvGrid->viewport()->mapToGlobal(p)); });
    connect(m_lnkGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_lnkMenu->popup(m_lnkGrid->viewport()->mapToGlobal(p)); });
    // A double click on any bottom grid opens the parameter editor.
    for (QTableView* grid : {m_srvGrid, m_lnkGrid, m_paramGrid, m_valueGrid})
        connect(grid, &QAbstractItemView::doubleClicked, this, &TMain::requestParameterEditor);

    setCentralWidget(m_mainSplitter);
}

// --- data ---

void TMain::attachData(data::TDM4* dm) {
    // A null module or a second call is ignored. The cost list is bound first because the state
    // and width steps at the end use it, and the grids need their models before applyColumnWidths.
    if (!dm || m_dm)
        return;
    m_dm = dm;
    bindCostList();
    bindBottomGrids();
    bindCostCommands();
    bindSectionCommands(*this, *m_dm, m_prompter);
    bindParameterEditor();
    bindPrintCommands();
    applyCostListState();
    applyColumnWidths();
}

void TMain::bindCostList() {
    m_costList = new estimates::CostList(*m_dm, m_prompter, m_estimateArea);
    // The list takes the place of the empty grid that stood in for it.
    m_estimateLayout->removeWidget(m_placeholder);
    delete m_placeholder;
    m_placeholder = nullptr;
    m_estimateLayout->addWidget(m_costList);
    // The filter box closes the toolbar, after the catalogue's buttons.
    m_toolBar->addWidget(m_costList->filterWidget());
}

void TMain::bindCostCommands() {
    estimates::CostList* list = m_costList;
    // Toolbar and menu entries with the same slot share one row each; every named action is
    // connected to the current cost list and enabled.
    const std::pair<const char*, void (estimates::CostList::*)()> commands[] = {
        {"tbDelete", &estimates::CostList::deleteCost}, {"nCostDelete", &estimates::CostList::deleteCost},
        {"tbFirst", &estimates::CostList::first},       {"tbPrior", &estimates::CostList::prior},
        {"tbNext", &estimates::CostList::next},         {"tbLast", &estimates::CostList::last},
        {"tbAppend", &estimates::CostList::createCost}, {"nCostAppend", &estimates::CostList::createCost},
        {"tbEdit", &estimates::CostList::editHeader},   {"nCostEdit", &estimates::CostList::editHeader},
        {"tbSave", &estimates::CostList::save},
    };
    for (const auto& [name, slot] : commands) {
        QAction* a = action(QString::fromLatin1(name));
        connect(a, &QAction::triggered, list, slot);
        a->setEnabled(true);
    }
    // These calculation actions are only enabled here; this loop connects nothing to them.
    for (const char* name : {"tbCalc", "nCalc", "aCalc"})
        action(QString::fromLatin1(name))->setEnabled(true);

    // The list's pop-up shares the window's calculation; its other later entries stay disabled.
    for (QAction* a : list->popupMenu()->actions()) {
        // The entry is found by its text, so renaming "Обчислити" in the list's pop-up would leave
        // it disabled and unconnected.
        if (a->text() == QStringLiteral("Обчислити")) {
            a->setObjectName(QStringLiteral("pCostCalc"));
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, &TMain::calculate);
        }
    }
    connect(list, &estimates::CostList::editParametersRequested, this, &TMain::requestParameterEditor);
    bindSearchCommands(*this, *m_dm, m_prompter);

    // The price catalogue: its browser is the first of the catalogue windows.
    for (const char* name : {"tbService", "nListService"}) {
        QAction* a = action(QString::fromLatin1(name));
        // Wrapped in runGuarded, so a std::exception from the browser becomes an error message
        // instead of leaving the slot.
        connect(a, &QAction::triggered, this,
                [this] { runGuarded([this] { catalogue::openCatalogueBrowser(*m_dm, this); }); });
        a->setEnabled(true);
    }
    // Catalogue windows opened by free functions that take the data module and this window as
    // parent.
    const std::pair<const char*, void (*)(data::TDM4&, QWidget*)> lists[] = {
        {"tbListService", &catalogue::openTemplates},
        {"nListTemplates", &catalogue::openTemplates},
        {"nListParameters", &catalogue::openKindList},
        {"nListUnits", &catalogue::openUnitList},
    };
    for (const auto& [name, open] : lists) {
        QAction* a = action(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this,
                [this, open] { runGuarded([this, open] { open(*m_dm, this); }); });
        a->setEnabled(true);
    }
}

// Called both from attachData and from restoreInterface (once the list exists), so whichever runs
// last applies the state. Without velta.ini m_restored is false and no estimate is located.
void TMain::applyCostListState() {
    // The list stands in the stored order (the date order without velta.ini), and the estimate
    // the user last worked on is current again when it still exists.
    m_costList->setSortKey(m_interface.sortOrder);
    if (m_restored)
        data::locateSavedEstimate(m_dm->TbCost(), m_interface.savedCostId);
}

// Does nothing while nEditParam is disabled, so double clicks and the list's request are silent
// then.
void TMain::requestParameterEditor() {
    QAction* editor = action("nEditParam");
    if (editor->isEnabled())
        editor->trigger();
}

// Each model is parented to its grid and written into the member by reference, which
// storeInterface checks before reading widths. Write errors go to the prompter, and every posted
// edit calls gridEditPosted under runGuarded.
void TMain::bindBottomGrids() {
    auto bind = [this](QTableView* grid, ui::DatasetModel*& model, data::Dataset& ds,
                       std::vector<Column> columns) {
        model = new ui::DatasetModel(ds, std::move(columns), grid);
        model->setEditable(true);
        model->writeFailed = [this](const QString& message) { m_prompter.error(message); };
        model->posted = [this](int) { runGuarded([this] { m_dm->gridEditPosted(); }); };
        grid->setModel(model);
        ui::linkCurrentRow(*grid, *model, [this](const QString& message) { m_prompter.error(message); });
    };
    bind(m_srvGrid, m_srvModel, m_dm->TbCostSrv(), collectionColumns());
    bind(m_lnkGrid, m_lnkModel, m_dm->TbCostLnk(), sectionColumns());
    bind(m_paramGrid, m_paramModel, m_dm->TbCostParam(), parameterColumns());
    bind(m_valueGrid, m_valueModel, m_dm->TbCostValue(), valueColumns());
}

QTableView* TMain::costGrid() const {
    if (m_costList)
        return m_costList->grid();
    return qobject_cast<QTableView*>(m_placeholder);
}

// Before attachData there is no data to calculate, so the call is dropped.
void TMain::calculate() {
    if (!m_dm)
        return;
    runGuarded([this] { calc::CalculateCurrentEstimate(*m_dm, m_workingFolder); });
}

// Only std::exception is caught and shown; anything else propagates to the caller.
void TMain::runGuarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        m_prompter.error(QString::fromUtf8(e.what()));
    }
}

// With no settingsRequested callback installed, the command does nothing.
void TMain::openSettings() {
    if (settingsRequested)
        settingsRequested();
}

// The data module follows the new folder too once it is attached.
void TMain::setWorkingFolder(const QString& folder) {
    m_workingFolder = folder;
    if (m_dm)
        m_dm->setWorkingFolder(folder);
}

// --- the bottom panel ---

void TMain::setBottomPanelShown(bool shown) {
    // Syncing the toggle re-enters this method through toggled. The isHidden check then makes the
    // outer call return without doing the work twice.
    QAction* toggle = action("tbPanel");
    if (toggle->isChecked() != shown)
        toggle->setChecked(shown); // comes back here through toggled
    if (shown == !m_bottomPanel->isHidden())
        return;
    if (shown) {
        // The panel first and its splitter above it (the splitter's handle follows the panel).
        m_bottomPanel->show();
        // Example: sizes {450, 250} give a total of 700; with a stored height of 250 this sets
        // {450, 250}. If the total is not above the stored height, the splitter keeps its own
        // split.
        QList<int> sizes = m_mainSplitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        if (total > m_interface.bottomPanelHeight)
            m_mainSplitter->setSizes({total - m_interface.bottomPanelHeight, m_interface.bottomPanelHeight});
        // Inner sizes set while hidden were marked pending; they are applied only once the panel
        // is really on screen.
        if (m_innerSizesPending && m_bottomPanel->isVisible())
            applyInnerSizes();
    } else {
        // Sizes are captured while the panel is still visible; after hide() the getters would only
        // return the stored values.
        rememberSizes();
        m_bottomPanel->hide();
    }
}

// The toggle action's check state, not the widget, is the answer, so it reflects the choice even
// before the window is shown.
bool TMain::isBottomPanelShown() const {
    return action("tbPanel")->isChecked();
}

// While the panel is on screen its sizes are read from it; hidden, or before the window was ever
// shown, the values it had (or was given) stand.
int TMain::bottomPanelHeight() const {
    return m_bottomPanel->isVisible() ? m_bottomPanel->height() : m_interface.bottomPanelHeight;
}
int TMain::valuePanelHeight() const {
    // While inner sizes are pending, the grid's real height is not the one intended yet, so the
    // stored value wins.
    return m_valueGrid->isVisible() && !m_innerSizesPending ? m_valueGrid->height()
                                                            : m_interface.valuePanelHeight;
}
int TMain::collectionsPanelWidth() const {
    return m_srvGrid->isVisible() && !m_innerSizesPending ? m_srvGrid->width()
                                                          : m_interface.collectionsPanelWidth;
}
int TMain::sectionsPanelWidth() const {
    return m_lnkGrid->isVisible() && !m_innerSizesPending ? m_lnkGrid->width()
                                                          : m_interface.sectionsPanelWidth;
}
int TMain::parametersPanelWidth() const {
    return m_paramGrid->isVisible() && !m_innerSizesPending ? m_paramGrid->width()
                                                            : m_interface.paramsPanelWidth;
}

// Copies the live sizes into m_interface, so they are restored when the panel is shown again.
void TMain::rememberSizes() {
    const int bottom = bottomPanelHeight();
    const int value = valuePanelHeight();
    const int collections = collectionsPanelWidth();
    const int sections = sectionsPanelWidth();
    const int params = parametersPanelWidth();
    m_interface.bottomPanelHeight = bottom;
    m_interface.valuePanelHeight = value;
    m_interface.collectionsPanelWidth = collections;
    m_interface.sectionsPanelWidth = sections;
    m_interface.paramsPanelWidth = params;
}

// The estimate list gets at least 200 pixels before layout. Example: splitter height 0 and bottom
// 250 give total 450 and sizes {200, 250}.
void TMain::applySizes() {
    const int total = std::max(m_mainSplitter->height(), m_interface.bottomPanelHeight + 200);
    m_mainSplitter->setSizes({total - m_interface.bottomPanelHeight, m_interface.bottomPanelHeight});
    applyInnerSizes();
}

void TMain::applyInnerSizes() {
    // The value grid gets its height and the upper row the rest, at least 1. Example: bottom 250
    // and value 110 give {140, 110}; value 300 gives {1, 300}.
    m_bottomSplitter->setSizes({std::max(1, m_interface.bottomPanelHeight - m_interface.valuePanelHeight),
                                m_interface.valuePanelHeight});
    m_upperSplitter->setSizes(
        {m_interface.collectionsPanelWidth, m_interface.sectionsPanelWidth, m_interface.paramsPanelWidth});
    // Sizes given to a hidden panel are marked pending, so that setBottomPanelShown or the first
    // show applies them again.
    m_innerSizesPending = !m_bottomPanel->isVisible();
}

void TMain::applyColumnWidths() {
    // Without velta.ini every grid keeps its designed widths.
    const core::InterfaceSettings designed;
    // Before restoreInterface succeeds every list is empty, so applyWidths uses only the designed
    // widths.
    auto restored = [this](const QList<int>& list) { return m_restored ? list : QList<int>(); };
    applyWidths(costGrid(), restored(m_interface.costColumnWidths));
    applyWidths(m_srvGrid, restored(m_interface.collectionsColumnWidths));
    applyWidths(m_lnkGrid, restored(m_interface.sectionsColumnWidths));
    applyWidths(m_paramGrid, restored(m_interface.paramsColumnWidths));
    applyWidths(m_valueGrid, restored(m_interface.valuesColumnWidths));
}

// --- "Интерфейс" ---

void TMain::boundToScreen(core::InterfaceSettings& s) const {
    using ui::ScreenAxis;
    // Panel heights are bounded against the screen's height axis and panel widths against its
    // width axis. Column widths also pass kMinimumColumnWidth.
    for (int* height : {&s.bottomPanelHeight, &s.valuePanelHeight})
        *height = ui::boundedToScreen(*height, ScreenAxis::Height, this);
    for (int* width : {&s.sectionsPanelWidth, &s.collectionsPanelWidth, &s.paramsPanelWidth})
        *width = ui::boundedToScreen(*width, ScreenAxis::Width, this);
    for (QList<int>* widths : {&s.costColumnWidths, &s.collectionsColumnWidths, &s.sectionsColumnWidths,
                               &s.paramsColumnWidths, &s.valuesColumnWidths})
        for (int& width : *widths)
            width = ui::boundedToScreen(width, ScreenAxis::Width, this, kMinimumColumnWidth);
}

void TMain::restoreInterface() {
    // Without velta.ini nothing changes and m_restored stays false.
    if (!QFileInfo::exists(core::iniPath(m_workingFolder)))
        return;
    m_interface = core::InterfaceSettings::load(m_workingFolder);
    boundToScreen(m_interface);
    m_restored = true;
    // Sizes, the saved estimate and the sort button, the column widths, the bottom panel, the
    // print button.
    applySizes();
    // Before attachData there is no list; attachData applies the state later.
    if (m_costList)
        applyCostListState();
    applyColumnWidths();
    setBottomPanelShown(m_interface.bottomPanelVisible);
    // aPrint1 is set first, so a stored button name that is not in kPrintCommands leaves it
    // active.
    setActivePrintCommand(QStringLiteral("aPrint1"));
    for (const char* name : kPrintCommands) {
        if (m_interface.activePrintButton == QLatin1String(name)) {
            setActivePrintCommand(m_interface.activePrintButton);
            break;
        }
    }
}

void TMain::storeInterface() {
    // Starts from a copy, so fields not overwritten here keep their loaded values.
    core::InterfaceSettings s = m_interface;
    s.bottomPanelHeight = bottomPanelHeight();
    s.valuePanelHeight = valuePanelHeight();
    s.sectionsPanelWidth = sectionsPanelWidth();
    s.collectionsPanelWidth = collectionsPanelWidth();
    s.paramsPanelWidth = parametersPanelWidth();
    // The saved-estimate key is written only when estimateToSave gives one. Otherwise save is told
    // not to write it, and the value in the file stands.
    const std::optional<int> saved = m_dm ? data::estimateToSave(*m_dm) : std::nullopt;
    if (saved)
        s.savedCostId = *saved;
    const bool writeKey = saved.has_value();
    if (m_costList)
        s.sortOrder = m_costList->sortKey();
    s.bottomPanelVisible = isBottomPanelShown();
    s.activePrintButton = activePrintCommand();
    // Grids without a model give back the stored widths through widthsOf's fallback.
    s.costColumnWidths =
        widthsOf(costGrid() && costGrid()->model() ? costGrid() : nullptr, m_interface.costColumnWidths);
    s.collectionsColumnWidths =
        widthsOf(m_srvModel ? m_srvGrid : nullptr, m_interface.collectionsColumnWidths);
    s.sectionsColumnWidths = widthsOf(m_lnkModel ? m_lnkGrid : nullptr, m_interface.sectionsColumnWidths);
    s.paramsColumnWidths = widthsOf(m_paramModel ? m_paramGrid : nullptr, m_interface.paramsColumnWidths);
    s.valuesColumnWidths = widthsOf(m_valueModel ? m_valueGrid : nullptr, m_interface.valuesColumnWidths);
    // A failed write is reported with the ini path and nothing else happens.
    if (!s.save(m_workingFolder, writeKey))
        m_prompter.error(QStringLiteral("Не вдалося записати файл %1").arg(core::iniPath(m_workingFolder)));
}

// --- events ---

void TMain::closeEvent(QCloseEvent* event) {
    // Without a closeRequested callback the window always closes.
    if (closeRequested && !closeRequested()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Shows coming from the window system (such as restoring from minimised) skip the layout work
    // and the shown signal.
    if (event->spontaneous())
        return;
    if (!m_shownOnce) {
        // The splitters know their room only now.
        m_shownOnce = true;
        const int bottom = m_interface.bottomPanelHeight;
        const int total = m_mainSplitter->height();
        // isHidden reflects an explicit hide, which stays true while the window was unshown,
        // whereas isVisible now reports whether the panel is actually on screen.
        if (!m_bottomPanel->isHidden() && total > bottom)
            m_mainSplitter->setSizes({total - bottom, bottom});
        if (m_bottomPanel->isVisible())
            applyInnerSizes();
    }
    emit shown();
}

void TMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Emitted only on gaining activation, not on losing it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit activated();
}

} // namespace velta::app
