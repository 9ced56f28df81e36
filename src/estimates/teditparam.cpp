/*
 * A modal editor for the current estimate's parameters, with several parts: a toolbar of commands,
 * tax toggles and the estimate's total; a section tree; a key/value parameter table with a note
 * panel that shows plain or HTML text; and header quantity boxes below. enterMode fills the
 * header, rebuilds the tree on the section the data module has current and loads that section's
 * rows. Switching sections, running commands and closing the window each save the typed values
 * through saveParameterList first, and a refused save stops that step. Commands run through
 * guarded, which shows exceptions as errors, and most end in refreshAfterCommand. m_building keeps
 * tree and list changes made by the code from switching sections or updating notes.
 */
#include "estimates/teditparam.h"

#include "calc/calculate_command.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "data/tdm4.h"
#include "estimates/tnewcost.h"
#include "ui/html_view.h"
#include "ui/prompter.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velta::estimates {

namespace {

// Item data roles on tree items: the service id and the section (CostLnk) id. A collection's
// top-level item carries section 0, which loadParameterList uses to tell it from a section.
constexpr int kServiceRole = Qt::UserRole;
constexpr int kSectionRole = Qt::UserRole + 1;
// Appended to the tooltip of a tool whose callback was not given, or that setCommandAvailable
// turned off.
const char* const kNotGiven = " (недоступно: команда ще не підключена)";

// One header box: the header field it edits, the box's object name and the caption shown before
// it.
struct HeaderBox {
    const char* field;
    const char* name;
    const char* caption;
};
// build makes one combo box per entry, keyed by field in m_boxes, and bindCommands routes each
// box's input to headerBoxEntered with that field.
const HeaderBox kHeaderBoxes[] = {
    {"Sum_Real", "cbSum_Real", "Ціна"},      {"Area", "cbArea", "Площа"},
    {"Perimetr", "cbPerimetr", "Періметр"},  {"CountObject", "cbCountObject", "Ділянок"},
    {"CountPoint", "cbCountPoint", "Точок"},
};

// The "Ціна" box refills its list with the suggestions each time the list opens.
class PriceBox : public QComboBox {
public:
    // bindCommands sets this to fillPriceSuggestions. While it is empty, the popup shows whatever
    // list the box already holds.
    std::function<void()> aboutToShow;
    using QComboBox::QComboBox;
    // The callback runs before the base class opens the list, so the refilled suggestions are what
    // appears.
    void showPopup() override {
        if (aboutToShow)
            aboutToShow();
        QComboBox::showPopup();
    }
};

} // namespace

// The value column's editor: an editable drop-down list of the row's entries, up to 20 rows high.
// What the user leaves in it is handed to the window, which reads it or refuses it.
class ParamValueDelegate : public QStyledItemDelegate {
public:
    ParamValueDelegate(TEditParam& window, QObject* parent) : QStyledItemDelegate(parent), m_window(window) {}

    // QList::value gives a default row, and so an empty list, for a row outside the window's rows.
    // The box is remembered in m_open so that commitOpen can reach it later.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("paramEditor"));
        box->setEditable(true);
        // Typed text is never added to the entries; it reaches the window only through
        // setModelData.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(20);
        box->addItems(m_window.rows().value(index.row()).entries);
        m_open = box;
        return box;
    }
    // Forgets the editor as it goes, so that commitOpen never signals an editor already destroyed.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (m_open == editor)
            m_open = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The editor starts on the cell's text, which need not be one of the entries because the
        // box is editable.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    // The model argument is ignored: setRowText checks the text and writes the cell itself, or
    // refuses it and leaves the cell as it was.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        m_window.setRowText(index.row(), static_cast<QComboBox*>(editor)->currentText());
    }
    // Makes the text being typed part of the list and closes the editor.
    void commitOpen() {
        if (QWidget* editor = m_open) {
            // commitData comes first, so the text reaches setRowText before closeEditor lets the
            // view release the editor.
            emit commitData(editor);
            emit closeEditor(editor);
        }
    }

private:
    TEditParam& m_window;
    // Mutable because createEditor and destroyEditor are const overrides. Only the one most
    // recently created editor is tracked.
    mutable QWidget* m_open = nullptr;
};

// build must run before bindCommands, which finds the actions by the object names that build gave
// them.
TEditParam::TEditParam(data::TDM4& dm, ui::Prompter& prompter, EditParamCommands commands, QWidget* parent)
    : ui::ModalWindow(parent), m_dm(dm), m_prompter(prompter), m_commands(std::move(commands)) {
    setObjectName(QStringLiteral("EditParam"));
    setWindowTitle(QStringLiteral("Параметри кошторису"));
    build();
    bindCommands();
    resize(1000, 600);
}

TEditParam::~TEditParam() = default;

// Each tool's object name goes into exactly one of m_given and m_unavailable. setCommandAvailable
// can enable only names in m_given, so a tool built without its callback stays off.
QAction* TEditParam::addTool(const char* name, const QString& hint, const char* icon, bool given) {
    auto* a = new QAction(hint, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(given ? hint : hint + QString::fromUtf8(kNotGiven));
    // Without the icon callback the tools get no icons, and build then sets text-only buttons to
    // match.
    if (m_commands.icon)
        a->setIcon(m_commands.icon(QString::fromLatin1(icon)));
    a->setEnabled(given);
    if (given)
        m_given.insert(a->objectName());
    else
        m_unavailable.insert(a->objectName());
    m_toolBar->addAction(a);
    return a;
}

void TEditParam::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(m_commands.icon ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    const EditParamCommands& c = m_commands;
    addTool("tbEdit", QStringLiteral("Парамети кошторису"), "edit");
    addTool("ToolButton3", QStringLiteral("Додати розділи з шаблону"), "templates",
            bool(c.addTemplateSections));
    addTool("tbNew", QStringLiteral("Додати розділ"), "create", bool(c.addSection));
    addTool("tbDelete", QStringLiteral("Видалити розділ"), "delete");
    m_toolBar->addSeparator();
    // Both callbacks are needed because tbCreateListClick calls editNewTemplate and then
    // listTemplates.
    addTool("tbCreateList", QStringLiteral("Створити новий шаблон"), "newTemplate",
            c.editNewTemplate && c.listTemplates);
    addTool("tbCalc", QStringLiteral("Обчислити"), "calculate")->setShortcut(QKeySequence(Qt::Key_F5));
    addTool("tbPrint", QStringLiteral("Друк кошторису"), "print", bool(c.printReport))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    addTool("tbPrint2", QStringLiteral("Друк кошторису (Форма 2)"), "print", bool(c.printReport));
    addTool("tbFROpen", QStringLiteral("Відкрити шаблон"), "openTemplate", bool(c.openReport));
    addTool("tbFREdit", QStringLiteral("Змінити шаблон"), "editTemplate", bool(c.editReport));
    m_toolBar->addSeparator();
    addTool("tbListService", QStringLiteral("Збірники цін"), "collections", bool(c.listService));
    addTool("tbListTemplate", QStringLiteral("Шаблони кошторисів"), "templates", bool(c.listTemplates));
    addTool("tbSetup", QStringLiteral("Установки програми"), "settings", bool(c.openSettings));
    m_toolBar->addSeparator();
    // The four tax toggles are checkable actions stored in m_toggles by Toggle. A click passes the
    // new checked state to toggleClicked.
    const struct {
        Toggle toggle;
        const char* name;
        const char* hint;
        const char* text;
    } toggles[] = {{Toggle::Pdv, "tbPDV", "Платник ПДВ", "ПДВ"},
                   {Toggle::Edp, "tbEDP", "Единий податок", "ЄП"},
                   {Toggle::Expert, "tbExpert", "Державна експертиза", "Експ."},
                   {Toggle::Index, "tbIndex", "Коефіцієнт індексації", "x K"}};
    for (const auto& t : toggles) {
        auto* a = new QAction(QString::fromUtf8(t.text), this);
        a->setObjectName(QString::fromLatin1(t.name));
        a->setToolTip(QString::fromUtf8(t.hint));
        a->setCheckable(true);
        m_toolBar->addAction(a);
        m_toggles[t.toggle] = a;
        connect(a, &QAction::triggered, this,
                [this, toggle = t.toggle](bool on) { toggleClicked(toggle, on); });
    }
    // Runs after the toggles are in the toolbar, since widgetForAction finds a button only for an
    // action already added there. Each toggle button gets at least 36 pixels of width.
    for (auto& [toggle, a] : m_toggles)
        if (QWidget* w = m_toolBar->widgetForAction(a))
            w->setMinimumWidth(36);
    m_toolBar->addSeparator();
    auto* sumCaption = new QLabel(QStringLiteral("Сума за кошторисом"), this);
    sumCaption->setContentsMargins(8, 0, 6, 0);
    m_toolBar->addWidget(sumCaption);
    m_sum = new QLabel(this);
    m_sum->setObjectName(QStringLiteral("lSum_Full"));
    QFont big = m_sum->font();
    big.setBold(true);
    // The total is shown bold at 1.6 times the default point size.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    m_sum->setFont(big);
    m_toolBar->addWidget(m_sum);
    layout->addWidget(m_toolBar);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderLabel(QStringLiteral("Найменування розділу"));
    // Tree items are never edited. Right clicks go to m_treeMenu through
    // customContextMenuRequested.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);

    m_list = new QTableWidget(0, 2, splitter);
    m_list->setObjectName(QStringLiteral("ListEdit"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Параметр"), QStringLiteral("Значення")});
    // The key column keeps its width; the values take what is left, so that the list never
    // scrolls sideways and hides the keys.
    m_list->setColumnWidth(0, 252);
    m_list->setColumnWidth(1, 316);
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setWordWrap(true);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click steps through the list; typing or a second click edits.
    m_list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // The delegate is parented to m_list, so it is destroyed with the table, and it serves only
    // the value column.
    m_delegate = new ParamValueDelegate(*this, m_list);
    m_list->setItemDelegateForColumn(1, m_delegate);

    // The note panel stacks the plain-text memo over the HTML view. showRowNote finds this layout
    // again through m_memo's parent and picks which of the two shows.
    auto* notePanel = new QWidget(splitter);
    auto* stack = new QStackedLayout(notePanel);
    m_memo = new QPlainTextEdit(notePanel);
    m_memo->setObjectName(QStringLiteral("ListMemo"));
    m_html = new ui::HtmlView(notePanel);
    m_html->setObjectName(QStringLiteral("WebBrowser1"));
    stack->addWidget(m_memo);
    stack->addWidget(m_html);
    // Extra width goes to tree, list and notes in the ratio 2:5:2; setSizes gives the starting
    // widths.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 5);
    splitter->setStretchFactor(2, 2);
    splitter->setSizes({270, 570, 260});
    layout->addWidget(splitter, 1);

    auto* bottom = new QWidget(this);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(6, 2, 6, 4);
    for (const HeaderBox& b : kHeaderBoxes) {
        row->addWidget(new QLabel(QString::fromUtf8(b.caption), bottom));
        // Only the price box is a PriceBox, which the static_cast in bindCommands relies on.
        QComboBox* box = QLatin1String(b.field) == QLatin1String("Sum_Real") ? new PriceBox(bottom)
                                                                             : new QComboBox(bottom);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(110);
        row->addWidget(box, 1);
        m_boxes[QString::fromLatin1(b.field)] = box;
    }
    layout->addWidget(bottom);

    m_treeMenu = new QMenu(this);
    m_treeMenu->setObjectName(QStringLiteral("PopupMenu1"));
}

// Tools built without their callback are still connected here. addTemplateClick and
// addSectionClick check their callbacks again, because the tree menu and setCommandAvailable reach
// the same actions.
void TEditParam::bindCommands() {
    connect(action(QStringLiteral("tbEdit")), &QAction::triggered, this, &TEditParam::tbEditClick);
    connect(action(QStringLiteral("ToolButton3")), &QAction::triggered, this, &TEditParam::addTemplateClick);
    connect(action(QStringLiteral("tbNew")), &QAction::triggered, this, &TEditParam::addSectionClick);
    connect(action(QStringLiteral("tbDelete")), &QAction::triggered, this, &TEditParam::tbDeleteClick);
    connect(action(QStringLiteral("tbCreateList")), &QAction::triggered, this,
            &TEditParam::tbCreateListClick);
    connect(action(QStringLiteral("tbCalc")), &QAction::triggered, this, &TEditParam::tbCalcClick);
    connect(action(QStringLiteral("tbSetup")), &QAction::triggered, this, &TEditParam::tbSetupClick);
    // Wraps a command that leaves for another window. It saves the typed values first and does
    // nothing if they are refused, runs the command under guarded, then rereads the header, tree
    // and list.
    const auto leaving = [this](const char* name, std::function<void()> command) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this, [this, command] {
            if (!saveParameterList())
                return;
            guarded(command);
            refreshAfterCommand();
        });
    };
    // The two print tools differ only in the report file passed. Without printReport both stay
    // unconnected and disabled.
    if (m_commands.printReport) {
        auto print = m_commands.printReport;
        leaving("tbPrint", [print] { print(QStringLiteral("Смета.fr3")); });
        leaving("tbPrint2", [print] { print(QStringLiteral("Смета2.fr3")); });
    }
    // Only callbacks that were given get a handler.
    for (auto [name, command] :
         {std::pair{"tbFROpen", m_commands.openReport}, std::pair{"tbFREdit", m_commands.editReport},
          std::pair{"tbListService", m_commands.listService},
          std::pair{"tbListTemplate", m_commands.listTemplates}})
        if (command)
            leaving(name, command);

    // The tree's menu. "Додати розділи з шаблону" runs the template command, "Параметри кошторису"
    // the header editor, as their pictures promise.
    auto* fromTemplate = m_treeMenu->addAction(QStringLiteral("Додати розділи з шаблону"));
    // This is a menu entry of its own, so updateEnabled keeps it in step with ToolButton3's
    // availability.
    fromTemplate->setObjectName(QStringLiteral("pmAddTemplate"));
    fromTemplate->setEnabled(bool(m_commands.addTemplateSections));
    connect(fromTemplate, &QAction::triggered, this, &TEditParam::addTemplateClick);
    m_treeMenu->addSeparator();
    // The toolbar's own actions are put in the menu, so the menu shares their enabled state and
    // handlers.
    m_treeMenu->addAction(action(QStringLiteral("tbNew")));
    m_treeMenu->addAction(action(QStringLiteral("tbDelete")));
    m_treeMenu->addSeparator();
    auto* header = m_treeMenu->addAction(QStringLiteral("Параметри кошторису"));
    header->setObjectName(QStringLiteral("pmEdit"));
    connect(header, &QAction::triggered, this, &TEditParam::tbEditClick);
    auto* calc = m_treeMenu->addAction(QStringLiteral("Обчислити"));
    calc->setObjectName(QStringLiteral("pmCalc"));
    calc->setShortcut(QKeySequence(Qt::Key_F5));
    connect(calc, &QAction::triggered, this, &TEditParam::tbCalcClick);
    auto* preview = m_treeMenu->addAction(QStringLiteral("Перегляд"));
    preview->setObjectName(QStringLiteral("pmPrint"));
    preview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // The preview entry triggers tbPrint, so it prints the first form. updateEnabled gives it
    // tbPrint's enabled state.
    connect(preview, &QAction::triggered, action(QStringLiteral("tbPrint")), &QAction::trigger);
    // Selecting the clicked item fires currentItemChanged, so switchSection saves and loads that
    // section before the menu shows.
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (QTreeWidgetItem* item = m_tree->itemAt(pos))
            m_tree->setCurrentItem(item); // a right click selects
        m_treeMenu->popup(m_tree->viewport()->mapToGlobal(pos));
    });

    // While rebuildSectionTree clears and refills the tree, m_building stops each change from
    // saving and reloading the list.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_building)
            switchSection();
    });
    // currentCellChanged passes the new row first; the other arguments are dropped.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) { rowClicked(row); });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row) { stepRow(row); });

    for (const HeaderBox& b : kHeaderBoxes) {
        const QString field = QString::fromLatin1(b.field);
        QComboBox* box = m_boxes[field];
        // Enter can fire both activated and returnPressed. The equal-text check in
        // headerBoxEntered turns the second call into nothing.
        connect(box, &QComboBox::activated, this, [this, field] { headerBoxEntered(field); });
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, field] { headerBoxEntered(field); });
    }
    // The cast holds because build made the Sum_Real box a PriceBox.
    static_cast<PriceBox*>(m_boxes[QStringLiteral("Sum_Real")])->aboutToShow = [this] {
        fillPriceSuggestions();
    };
}

QString TEditParam::workingFolder() const {
    return m_dm.workingFolder();
}

// Finds any QAction child by object name, menu entries such as pmPrint included, and returns
// nullptr when there is none.
QAction* TEditParam::action(const QString& name) const {
    return findChild<QAction*>(name);
}

QComboBox* TEditParam::headerBox(const QString& field) const {
    const auto it = m_boxes.find(field);
    // nullptr for a field that is not in kHeaderBoxes.
    return it == m_boxes.end() ? nullptr : it->second;
}

// Only std::exception is caught and shown. The result tells whether the command ran to its end.
bool TEditParam::guarded(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        m_prompter.error(QString::fromUtf8(e.what()));
        return false;
    }
}

// --- opening and closing ---

void TEditParam::run() {
    data::Dataset& cost = m_dm.TbCost();
    // Without an open estimate record nothing happens. If applying the header quantities throws,
    // the window does not open.
    if (!cost.isOpen() || cost.isEmpty() || cost.currentIndex() < 0)
        return;
    if (!guarded([this] { calc::ApplyHeaderQuantitiesToCurrentEstimate(m_dm); }))
        return;
    execIn(ui::kModeEdit);
    // Recalculates once after the window closes; a failure here is only shown.
    guarded([this] { calc::RecalculateCurrentEstimateOnce(m_dm, workingFolder()); });
}

void TEditParam::enterMode() {
    // Set first, so that done saves the list and headerBoxEntered accepts input from here on.
    m_active = true;
    setToggles(EstimateToggles(m_dm, workingFolder()));
    showHeader();
    // The current collection and section are read from the data module, 0 when its dataset is
    // closed or empty. rebuildSectionTree then falls back to the first section.
    const int service = m_dm.TbCostSrv().isOpen() && !m_dm.TbCostSrv().isEmpty()
                            ? m_dm.TbCostSrv().value(QStringLiteral("ID_Service")).toInt()
                            : 0;
    const int section = m_dm.TbCostLnk().isOpen() && !m_dm.TbCostLnk().isEmpty()
                            ? m_dm.TbCostLnk().value(QStringLiteral("ID_CostLnk")).toInt()
                            : 0;
    guarded([&] { rebuildSectionTree(service, section); });
    loadParameterList();
}

void TEditParam::done(int r) {
    // Whatever closes the window, what was typed is kept; a list that cannot be saved keeps the
    // window open with the reason shown.
    if (m_active && !saveParameterList())
        return;
    // Cleared before closing, so a second done after this skips the save.
    m_active = false;
    ui::ModalWindow::done(r);
}

void TEditParam::setToggles(const TaxToggles& t) {
    m_toggles[Toggle::Pdv]->setChecked(t.pdv);
    m_toggles[Toggle::Edp]->setChecked(t.edp);
    m_toggles[Toggle::Expert]->setChecked(t.expert);
    m_toggles[Toggle::Index]->setChecked(t.index);
}

TaxToggles TEditParam::toggles() const {
    // at() is safe here because build put all four toggles into m_toggles.
    return {m_toggles.at(Toggle::Pdv)->isChecked(), m_toggles.at(Toggle::Edp)->isChecked(),
            m_toggles.at(Toggle::Expert)->isChecked(), m_toggles.at(Toggle::Index)->isChecked()};
}

void TEditParam::showHeader() {
    for (auto& [field, box] : m_boxes) {
        // clear drops any suggestions left in the list before the field's stored text is put back.
        box->clear();
        box->setEditText(HeaderText(m_dm, field));
    }
    data::Dataset& cost = m_dm.TbCost();
    const QVariant sum = cost.isOpen() && !cost.isEmpty() && cost.currentIndex() >= 0
                             ? cost.value(QStringLiteral("Sum_Full"))
                             : QVariant();
    m_sum->setText(core::FormatFloat(QStringLiteral("#,##0.00"), sum.toDouble()));
}

// --- the tree and the list ---

void TEditParam::rebuildSectionTree(int idService, int idCostLnk) {
    // Suppresses switchSection while the tree is cleared and the selection set below.
    m_building = true;
    m_tree->clear();
    QTreeWidgetItem* selected = nullptr;
    QTreeWidgetItem* firstSection = nullptr;
    const QVariant idCost = m_dm.TbCost().isOpen() && !m_dm.TbCost().isEmpty()
                                ? m_dm.TbCost().value(QStringLiteral("ID_Cost"))
                                : QVariant();
    for (const CollectionNode& c : ReadSectionTree(m_dm, idCost)) {
        auto* root = new QTreeWidgetItem(m_tree, {c.name});
        root->setData(0, kServiceRole, c.idService);
        root->setData(0, kSectionRole, 0);
        for (const SectionNode& s : c.sections) {
            auto* node = new QTreeWidgetItem(root, {s.name});
            node->setData(0, kServiceRole, s.idService);
            node->setData(0, kSectionRole, s.idCostLnk);
            if (!firstSection)
                firstSection = node;
            // Both ids must match, so a section id seen under another collection does not select
            // it.
            if (s.idService == idService && s.idCostLnk == idCostLnk)
                selected = node;
        }
    }
    m_tree->expandAll();
    // No match falls back to the first section of any collection. With no sections at all nothing
    // is selected and the data module is left as it was.
    if (!selected)
        selected = firstSection;
    if (selected) {
        m_tree->setCurrentItem(selected);
        // Makes the selected section current in the data module too, so the data module and the
        // tree agree.
        MakeSectionCurrent(m_dm, selected->data(0, kServiceRole).toInt(),
                           selected->data(0, kSectionRole).toInt());
    }
    m_building = false;
    updateEnabled();
}

void TEditParam::updateEnabled() {
    const bool collections = m_tree->topLevelItemCount() > 0;
    QTreeWidgetItem* current = m_tree->currentItem();
    // The collection of the current item: its parent for a section, itself for a collection.
    // tbDelete is enabled whenever anything is current.
    QTreeWidgetItem* collection = current && current->parent() ? current->parent() : current;
    action(QStringLiteral("tbDelete"))->setEnabled(collection != nullptr);
    action(QStringLiteral("tbCalc"))->setEnabled(collections);
    // The print and report tools need at least one collection and must not be unavailable.
    for (const char* name : {"tbPrint", "tbPrint2", "tbFROpen", "tbFREdit"})
        action(QString::fromLatin1(name))
            ->setEnabled(collections && !m_unavailable.contains(QString::fromLatin1(name)));
    // The tree menu's entries follow their buttons.
    action(QStringLiteral("pmAddTemplate"))
        ->setEnabled(!m_unavailable.contains(QStringLiteral("ToolButton3")));
    action(QStringLiteral("pmPrint"))->setEnabled(action(QStringLiteral("tbPrint"))->isEnabled());
}

// Does nothing for an unknown name. A tool whose callback was never given stays off even with
// available true: for example, ("tbNew", true) without addSection keeps it disabled, with the
// suffix.
void TEditParam::setCommandAvailable(const QString& name, bool available) {
    QAction* a = action(name);
    if (!a)
        return;
    const bool on = available && m_given.contains(name);
    if (on)
        m_unavailable.remove(name);
    else
        m_unavailable.insert(name);
    // The tooltip is rebuilt from the text, so turning a tool off twice does not add the suffix
    // twice.
    a->setToolTip(on ? a->text() : a->text() + QString::fromUtf8(kNotGiven));
    a->setEnabled(on);
    updateEnabled();
}

void TEditParam::loadParameterList() {
    updateEnabled();
    m_tree->setFocus();
    QTreeWidgetItem* current = m_tree->currentItem();
    // m_loadedService and m_loadedLnk record where the rows came from, so that saveParameterList
    // writes them back there even after the tree has moved.
    m_loadedService = current ? current->data(0, kServiceRole).toInt() : 0;
    m_loadedLnk = current ? current->data(0, kSectionRole).toInt() : 0;
    if (current && m_loadedLnk == 0 && current->childCount() > 0) // a collection shows its first section
        m_loadedLnk = current->child(0)->data(0, kSectionRole).toInt();
    m_list->setRowCount(0);
    m_rows.clear();
    // The rows are cleared first, so if loading throws the list stays empty and a later save
    // writes nothing.
    guarded([this] { m_rows = LoadParameterRows(m_dm, m_loadedLnk); });
    // Filling the table can move the current cell; m_building keeps rowClicked from showing notes
    // mid-fill.
    m_building = true;
    m_list->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        auto* key = new QTableWidgetItem(m_rows[i].key);
        key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_list->setItem(i, 0, key);
        auto* value = new QTableWidgetItem(m_rows[i].text);
        // The sums come from the calculation and are never read back: nothing to type there.
        const int f = m_rows[i].format;
        // A variable row keeps its value editable even with a sum format.
        const bool sum =
            !m_rows[i].variable &&
            (f == param_format::SumField || f == param_format::SumCameral || f == param_format::SumEstimate);
        value->setFlags(sum ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        m_list->setItem(i, 1, value);
    }
    m_building = false;
    m_changed = false;
    if (!m_rows.isEmpty())
        m_list->setCurrentCell(0, 1);
    // Called directly because setCurrentCell may not change the cell. With no rows the current row
    // is -1, which shows an empty memo.
    rowClicked(m_list->currentRow());
}

// One text per table row, empty for a missing cell, so the indexes line up with m_rows.
QStringList TEditParam::rowTexts() const {
    QStringList texts;
    for (int i = 0; i < m_list->rowCount(); ++i)
        texts << (m_list->item(i, 1) ? m_list->item(i, 1)->text() : QString());
    return texts;
}

void TEditParam::commitOpenEditor() {
    m_delegate->commitOpen();
}

bool TEditParam::saveParameterList() {
    // Commits an open editor first, so the text being typed counts.
    commitOpenEditor();
    // Nothing loaded means nothing to save, and that counts as success.
    if (m_rows.isEmpty())
        return true;
    const QStringList texts = rowTexts();
    const bool ok = guarded([&] {
        if (m_loadedService)
            MakeSectionCurrent(m_dm, m_loadedService, m_loadedLnk);
        SaveParameterRows(m_dm, m_rows, texts);
    });
    if (!ok)
        return false;
    // The texts become the loaded state only after a successful save. A refused save keeps
    // m_changed set, so the next switch tries again.
    for (int i = 0; i < m_rows.size() && i < texts.size(); ++i)
        m_rows[i].text = texts[i];
    m_changed = false;
    return true;
}

void TEditParam::switchSection() {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    const int service = item->data(0, kServiceRole).toInt();
    const int section = item->data(0, kSectionRole).toInt();
    // Saves only when another section was chosen or something was typed. Choosing the same
    // unchanged section just reloads.
    if (section != m_loadedLnk || m_changed)
        if (!saveParameterList())
            return;
    guarded([&] { MakeSectionCurrent(m_dm, service, section); });
    loadParameterList();
}

bool TEditParam::setRowText(int row, const QString& text) {
    // false for a row outside the list or a refused text. The same text returns true without
    // marking the list changed.
    if (row < 0 || row >= m_rows.size() || !m_list->item(row, 1))
        return false;
    if (text == m_list->item(row, 1)->text())
        return true;
    if (const std::optional<QString> refusal = RefusalOf(m_rows[row], text)) {
        // Shown once the editor has closed: a box inside its commit would commit it again.
        const QString message = *refusal;
        // Queued to the event loop, so the error box opens after the editor's commit has finished.
        QMetaObject::invokeMethod(
            this, [this, message] { m_prompter.error(message); }, Qt::QueuedConnection);
        return false;
    }
    m_list->item(row, 1)->setText(text);
    m_changed = true;
    return true;
}

void TEditParam::rowClicked(int row) {
    if (m_building)
        return;
    showRowNote(row);
}

void TEditParam::showRowNote(int row) {
    // The memo always gets the note text, even when the HTML view is the one shown.
    auto* stack = static_cast<QStackedLayout*>(m_memo->parentWidget()->layout());
    m_memo->clear();
    // A row outside the list, such as -1, leaves an empty memo showing.
    if (row < 0 || row >= m_rows.size()) {
        stack->setCurrentWidget(m_memo);
        return;
    }
    const ParamListRow& r = m_rows[row];
    m_memo->setPlainText(r.note);
    if (r.html) {
        ui::ShowHtml(r.note, *m_html);
        stack->setCurrentWidget(m_html);
    } else {
        stack->setCurrentWidget(m_memo);
    }
}

void TEditParam::stepRow(int row) {
    // Only editable value cells step, so sum rows ignore double clicks.
    if (row < 0 || row >= m_rows.size() || !(m_list->item(row, 1)->flags() & Qt::ItemIsEditable))
        return;
    // StepEntry gives the entry to move to, or nothing. The result goes through setRowText, so the
    // same checks and refusals apply as for typing.
    if (const std::optional<QString> next = StepEntry(m_rows[row].entries, m_list->item(row, 1)->text()))
        setRowText(row, *next);
}

// --- commands ---

void TEditParam::refreshAfterCommand() {
    m_dm.TbCost().refreshRecord();
    showHeader();
    const int service = m_dm.TbCostSrv().isOpen() && !m_dm.TbCostSrv().isEmpty()
                            ? m_dm.TbCostSrv().value(QStringLiteral("ID_Service")).toInt()
                            : 0;
    const int section = m_dm.TbCostLnk().isOpen() && !m_dm.TbCostLnk().isEmpty()
                            ? m_dm.TbCostLnk().value(QStringLiteral("ID_CostLnk")).toInt()
                            : 0;
    guarded([&] { rebuildSectionTree(service, section); });
    loadParameterList();
}

void TEditParam::calculate() {
    const TaxToggles t = toggles();
    // The toggles are stored before anything else; if that fails, neither the save nor the
    // calculation runs.
    if (!guarded([&] { StoreTaxFlags(m_dm, t); }))
        return;
    if (!saveParameterList())
        return;
    // A failed calculation is shown, and the window is still refreshed.
    guarded([this] { calc::CalculateCurrentEstimate(m_dm, workingFolder()); });
    refreshAfterCommand();
}

void TEditParam::tbCalcClick() {
    calculate();
}

void TEditParam::tbEditClick() {
    if (!saveParameterList())
        return;
    bool ok = false;
    // The editHeader callback is used when given. Otherwise a TNewCost is created once, kept as a
    // child and opened with the estimate record put in edit.
    guarded([&] {
        if (m_commands.editHeader) {
            ok = m_commands.editHeader();
            return;
        }
        data::Dataset& cost = m_dm.TbCost();
        if (cost.isEmpty() || cost.currentIndex() < 0)
            return;
        if (!m_headerEditor)
            m_headerEditor = new TNewCost(m_dm, m_prompter, this);
        cost.edit();
        ok = m_headerEditor->execIn(ui::kModeEdit) == ui::kResultOk;
    });
    // An accepted edit applies the header quantities and recalculates, since calculate refreshes
    // too. A cancelled or failed edit only refreshes.
    if (ok && guarded([this] { calc::ApplyHeaderQuantitiesToCurrentEstimate(m_dm); }))
        calculate();
    else
        refreshAfterCommand();
}

void TEditParam::addTemplateClick() {
    if (!m_commands.addTemplateSections || m_unavailable.contains(QStringLiteral("ToolButton3")))
        return;
    // Saves the typed values and makes the tree's section current in the data module before the
    // command runs.
    switchSection();
    guarded(m_commands.addTemplateSections);
    refreshAfterCommand();
}

void TEditParam::addSectionClick() {
    if (!m_commands.addSection || m_unavailable.contains(QStringLiteral("tbNew")))
        return;
    switchSection();
    guarded(m_commands.addSection);
    refreshAfterCommand();
}

void TEditParam::tbDeleteClick() {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    const int service = item->data(0, kServiceRole).toInt();
    const int section = item->data(0, kSectionRole).toInt();
    // The values of the section about to go need no saving; those of another one do.
    if (section != m_loadedLnk && !saveParameterList())
        return;
    // Clearing the rows first makes any later save a no-op, so nothing is written into the deleted
    // section.
    m_rows.clear();
    m_list->setRowCount(0);
    guarded([&] { DeleteTreeNode(m_dm, service, section); });
    // Recalculates even when the delete failed; both errors are shown.
    guarded([this] { calc::CalculateCurrentEstimate(m_dm, workingFolder()); });
    refreshAfterCommand();
}

void TEditParam::tbCreateListClick() {
    if (!m_commands.editNewTemplate || !m_commands.listTemplates)
        return;
    if (!saveParameterList())
        return;
    if (!m_prompter.confirm(QStringLiteral("Створити новий шаблон з переліком розділів даного кошторису ?")))
        return;
    // The estimate's id is read before the templates dataset gets its new record.
    const QVariant idCost = m_dm.TbCost().value(QStringLiteral("ID_Cost"));
    guarded([&] {
        data::Dataset& templates = m_dm.TbListService();
        templates.append();
        // A new template record is appended, and it is cancelled if the user does not accept the
        // template.
        if (!m_commands.editNewTemplate()) {
            templates.cancel();
            return;
        }
        // On acceptance the estimate's sections are copied into the template, and then the
        // template list is shown.
        AppendTemplateSections(m_dm, idCost);
        m_commands.listTemplates();
    });
    refreshAfterCommand();
}

void TEditParam::toggleClicked(Toggle toggle, bool on) {
    // A failed write is reported with the settings file's path, and the calculation still runs.
    if (!WriteToggle(workingFolder(), toggle, on))
        m_prompter.error(QStringLiteral("Не вдалося записати файл %1").arg(core::iniPath(workingFolder())));
    // Keeps the button on the clicked state, which calculate then stores through StoreTaxFlags.
    m_toggles[toggle]->setChecked(on);
    calculate();
}

void TEditParam::tbSetupClick() {
    if (!m_commands.openSettings || !saveParameterList())
        return;
    bool ok = false;
    guarded([&] { ok = m_commands.openSettings(); });
    // A cancelled or failed settings window only refreshes. Otherwise the toggles are reread from
    // the settings file and the estimate is recalculated.
    if (!ok) {
        refreshAfterCommand();
        return;
    }
    setToggles(IniToggles(workingFolder()));
    calculate();
}

void TEditParam::headerBoxEntered(const QString& field) {
    QComboBox* box = headerBox(field);
    // Input is ignored outside the editing session, that is, before enterMode or after done.
    if (!box || !m_active)
        return;
    const QString text = box->currentText();
    // Enter in the box may also count as a choice: the same text twice is one command.
    if (text == HeaderText(m_dm, field))
        return;
    // The price is stored and the header shown again without a recalculation. If storing fails,
    // the box goes back to the stored text.
    if (field == QLatin1String("Sum_Real")) {
        if (guarded([&] { StoreContractPrice(m_dm, text); }))
            showHeader();
        else
            box->setEditText(HeaderText(m_dm, field));
        return;
    }
    // A quantity the header refuses puts the box back to the stored text. An accepted one saves
    // the list, applies the header quantities and recalculates.
    if (!guarded([&] { StoreHeaderQuantity(m_dm, field, text); })) {
        box->setEditText(HeaderText(m_dm, field));
        return;
    }
    if (!saveParameterList())
        return;
    if (guarded([this] { calc::ApplyHeaderQuantitiesToCurrentEstimate(m_dm); }))
        calculate();
}

void TEditParam::fillPriceSuggestions() {
    QComboBox* box = headerBox(QStringLiteral("Sum_Real"));
    // The typed text is kept across clear and put back after the list is refilled.
    const QString text = box->currentText();
    box->clear();
    // The suggestions are derived from the estimate's Sum_Full total.
    box->addItems(PriceSuggestions(m_dm.TbCost().value(QStringLiteral("Sum_Full")).toDouble()));
    box->setEditText(text);
}

} // namespace velta::estimates
