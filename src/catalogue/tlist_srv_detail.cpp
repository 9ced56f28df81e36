/*
 * Editors and lists for a subsection's parameters and categories and for a collection's index
 * coefficients. Each editor is a CatalogueEditor over one TDM4 dataset. Its load() copies the
 * current row's fields into widgets, and its store() gathers the widget text into an input value
 * and returns the result of the matching Save rule unchanged. Each list is a CatalogueList on the
 * same dataset. It creates its editor on first request, parented to itself, and builds its delete
 * question from the current row's Name. The category list adds clipboard copy and paste, and the
 * coefficient list greys passive rows.
 */
#include "catalogue/tlist_srv_detail.h"

#include "calc/parameter_roles.h"
#include "catalogue/price_table_rules.h"
#include "catalogue/srv_detail_rules.h"
#include "core/number_format.h"
#include "core/number_text.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/dataset_model.h"
#include "ui/prompter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velta::catalogue {

namespace {

using Column = ui::DatasetColumn;
using Format = ui::DatasetColumn::Format;

// Field read by currentName and by the category and coefficient load(); the parameter editor's
// kind drop-down also takes its item text from it.
const QString kName = QStringLiteral("Name");

// Gives an empty string when the dataset is closed or has no rows, so a delete question never
// reads a field of a missing row.
QString currentName(const data::Dataset& ds) {
    return ds.isOpen() && !ds.isEmpty() ? ds.value(kName).toString() : QString();
}

// Column set shared by the parameter and category lists: Number centred and 60 wide, Name 480 wide
// as text.
std::vector<Column> numberAndName() {
    return {{.field = "Number",
             .title = QStringLiteral("Номер"),
             .width = 60,
             .format = Format::Number,
             .alignment = Qt::AlignCenter},
            {.field = "Name", .title = QStringLiteral("Найменування"), .width = 480, .format = Format::Text}};
}

// A null value shows as empty text rather than 0; any other value is read as a double and written
// through GeneralText.
QString numberText(const QVariant& v) {
    return v.isNull() ? QString() : core::GeneralText(v.toDouble());
}

// The text is trimmed and parsed with the current short date format; text that does not match
// gives an invalid QDate, which store() then leaves out of the input.
QDate typedDate(const QString& text) {
    return QDate::fromString(text.trimmed(), core::NumberFormat::current().shortDateFormat);
}

} // namespace

// --- parameters ---

TNewSrvParam::TNewSrvParam(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueEditor(dm, prompter, dm.TbSrvParam(), parent) {
    setObjectName(QStringLiteral("TNewSrvParam"));
    auto* fields = new QFormLayout;
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Number"));
    m_number->setMaximumWidth(90);
    fields->addRow(QStringLiteral("Номер параметру"), m_number);

    auto* kindRow = new QHBoxLayout;
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("ID_TypeParameter"));
    m_kind->setMinimumWidth(320);
    m_kindListButton = new QPushButton(QStringLiteral("Список видів параметру"), this);
    // Without auto-default, pressing Enter in a field of the editor does not press this button.
    m_kindListButton->setAutoDefault(false);
    connect(m_kindListButton, &QPushButton::clicked, this, &TNewSrvParam::chooseKindFromList);
    kindRow->addWidget(m_kind, 1);
    kindRow->addWidget(m_kindListButton);
    fields->addRow(QStringLiteral("Вид параметру"), kindRow);
    form()->addLayout(fields);

    auto* roles = new QGroupBox(QStringLiteral("Поле в таблиці"), this);
    auto* rolesGrid = new QGridLayout(roles);
    // The roles come in ParameterRoles order and keep that order in m_roles, which roleButton,
    // load and store walk. Placement, for example: i = 3 goes to row 3 of column 0, and i = 9 goes
    // to row 2 of column 1.
    const std::vector<calc::ParameterRole>& list = calc::ParameterRoles();
    for (size_t i = 0; i < list.size(); ++i) {
        // All buttons share the group box as parent, so Qt's default auto-exclusivity leaves at
        // most one of them checked.
        auto* button = new QRadioButton(list[i].caption, roles);
        // Two columns: the category and the three pairs of bounds, then the three prices.
        const int column = i < 7 ? 0 : 1;
        const int row = i < 7 ? int(i) : int(i) - 7;
        rolesGrid->addWidget(button, row, column);
        m_roles.emplace_back(list[i].code, button);
    }
    form()->addWidget(roles);

    auto* more = new QFormLayout;
    m_default = new QLineEdit(this);
    m_default->setObjectName(QStringLiteral("Default"));
    m_default->setMaximumWidth(140);
    m_divisor = new QComboBox(this);
    m_divisor->setObjectName(QStringLiteral("Divisor"));
    // Editable, so a divisor outside the ParameterDivisors items can be typed; load sets the edit
    // text and store reads currentText.
    m_divisor->setEditable(true);
    m_divisor->addItems(ParameterDivisors());
    m_divisor->setMaximumWidth(140);
    m_unit = new QLineEdit(this);
    m_unit->setObjectName(QStringLiteral("ID_Unit"));
    m_unit->setMaximumWidth(90);
    more->addRow(QStringLiteral("За умовчанням"), m_default);
    more->addRow(QStringLiteral("Делитель для параметру"), m_divisor);
    more->addRow(QStringLiteral("Номер вимірника"), m_unit);
    form()->addLayout(more);

    form()->addWidget(new QLabel(
        QStringLiteral("Значення для парамеру (кожна строка повинна починатися з номеру значення)"), this));
    m_values = new QPlainTextEdit(this);
    m_values->setObjectName(QStringLiteral("ListParam"));
    form()->addWidget(m_values, 1);
    form()->addLayout(stampsRow(m_created, m_edited));
    resize(600, 640);
}

// Linear search over the code/button pairs; returns nullptr when no role has this code.
QRadioButton* TNewSrvParam::roleButton(int code) const {
    for (const auto& [c, button] : m_roles)
        if (c == code)
            return button;
    return nullptr;
}

// The drop-down is rebuilt from scratch, one item per TbTypeParameter row, with Name as text and
// ID_TypeParameter as item data. A closed dataset leaves it empty.
void TNewSrvParam::fillKinds(const QVariant& kind) {
    data::Dataset& kinds = m_dm.TbTypeParameter();
    m_kind->clear();
    if (kinds.isOpen()) {
        const int id = kinds.fieldIndex(QStringLiteral("ID_TypeParameter"));
        const int name = kinds.fieldIndex(kName);
        for (int row = 0; row < kinds.recordCount(); ++row)
            m_kind->addItem(kinds.valueAt(row, name).toString(), kinds.valueAt(row, id));
    }
    // A null kind selects nothing (index -1). A kind that no item carries also gives -1 from
    // findData.
    m_kind->setCurrentIndex(kind.isNull() ? -1 : m_kind->findData(kind.toInt()));
}

void TNewSrvParam::load() {
    m_number->setText(integerText(m_dataset.value(QStringLiteral("Number"))));
    fillKinds(m_dataset.value(QStringLiteral("ID_TypeParameter")));
    // A null ID_TypeValue reads as 0 here; the role is then looked up by code like any other.
    const int role = m_dataset.value(QStringLiteral("ID_TypeValue")).toInt();
    QRadioButton* button = roleButton(role);
    (button ? button : m_roles.front().second)->setChecked(true);
    m_default->setText(numberText(m_dataset.value(QStringLiteral("Default"))));
    m_divisor->setEditText(integerText(m_dataset.value(QStringLiteral("Divisor"))));
    m_unit->setText(integerText(m_dataset.value(QStringLiteral("ID_Unit"))));
    m_values->setPlainText(ShownLines(m_dataset.value(QStringLiteral("ListParam")).toString()));
    loadStamps(m_created, m_edited);
}

void TNewSrvParam::chooseKindFromList() {
    // When no kind-list factory was set, or it returns null, the button does nothing.
    ui::ModalWindow* list = m_kindList ? m_kindList() : nullptr;
    if (!list)
        return;
    data::Dataset& kinds = m_dm.TbTypeParameter();
    // The choice counts only when the window answers Ok and TbTypeParameter is open with a current
    // row; that row's ID is then selected.
    if (list->execIn(ui::kModeSelect) != ui::kResultOk || !kinds.isOpen() || kinds.isEmpty())
        return;
    // The list may have added or renamed kinds: the drop-down is filled again.
    fillKinds(kinds.value(QStringLiteral("ID_TypeParameter")));
}

std::optional<QString> TNewSrvParam::store() {
    ParameterInput in;
    in.number = m_number->text();
    // With nothing selected, kind and kindName keep the defaults of ParameterInput.
    if (m_kind->currentIndex() >= 0) {
        in.kind = m_kind->currentData();
        in.kindName = m_kind->currentText();
    }
    // The loop keeps the code of the checked button. If none is checked, role keeps its
    // ParameterInput default.
    for (const auto& [code, button] : m_roles)
        if (button->isChecked())
            in.role = code;
    in.defaultValue = m_default->text();
    in.divisor = m_divisor->currentText();
    in.unit = m_unit->text();
    in.values = m_values->toPlainText();
    // The raw field text goes to SaveParameter, and its answer is returned as store()'s result.
    return SaveParameter(m_dm, in);
}

QString TNewSrvParam::caption(bool isNew) const {
    return DetailEditorCaption(Detail::Parameter, isNew);
}

QWidget* TNewSrvParam::firstField() const {
    return m_number;
}

TListSrvParam::TListSrvParam(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueList(dm, prompter, dm.TbSrvParam(), numberAndName(), parent) {
    setObjectName(QStringLiteral("TListSrvParam"));
    setWindowTitle(DetailListTitle(Detail::Parameter));
    resize(600, 400);
}

// Created on first call and parented to the list, so every later call reuses one editor, which is
// destroyed with the list.
TNewSrvParam& TListSrvParam::parameterEditor() {
    if (!m_editor)
        m_editor = new TNewSrvParam(m_dm, m_prompter, this);
    return *m_editor;
}

QString TListSrvParam::deleteQuestion() const {
    return DetailDeleteQuestion(Detail::Parameter, currentName(dataset()));
}

// --- categories ---

TNewSrvCat::TNewSrvCat(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueEditor(dm, prompter, dm.TbSrvCat(), parent) {
    setObjectName(QStringLiteral("TNewSrvCat"));
    auto* fields = new QFormLayout;
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Number"));
    m_number->setMaximumWidth(90);
    m_name = new QPlainTextEdit(this);
    m_name->setObjectName(QStringLiteral("Name"));
    m_name->setTabChangesFocus(true);
    fields->addRow(QStringLiteral("Номер"), m_number);
    fields->addRow(QStringLiteral("Найменування"), m_name);
    form()->addLayout(fields, 1);
    form()->addLayout(stampsRow(m_created, m_edited));
    resize(560, 300);
}

void TNewSrvCat::load() {
    m_number->setText(integerText(m_dataset.value(QStringLiteral("Number"))));
    m_name->setPlainText(ShownLines(m_dataset.value(kName).toString()));
    loadStamps(m_created, m_edited);
}

std::optional<QString> TNewSrvCat::store() {
    return SaveCategory(m_dm, {m_number->text(), m_name->toPlainText()});
}

QString TNewSrvCat::caption(bool isNew) const {
    return DetailEditorCaption(Detail::Category, isNew);
}

QWidget* TNewSrvCat::firstField() const {
    return m_number;
}

TListSrvCat::TListSrvCat(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueList(dm, prompter, dm.TbSrvCat(), numberAndName(), parent) {
    setObjectName(QStringLiteral("TListSrvCat"));
    setWindowTitle(DetailListTitle(Detail::Category));
    // Extended selection lets Копіювати take several whole rows at once.
    grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    newToolbarRow();
    // The two commands get Ctrl+C and Ctrl+V as shortcuts, on a toolbar row of their own.
    addCommand(QStringLiteral("Копіювати"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyCategories(); });
    addCommand(QStringLiteral("Вставити"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { pasteCategories(); });
    resize(640, 420);
}

TNewSrvCat& TListSrvCat::categoryEditor() {
    if (!m_editor)
        m_editor = new TNewSrvCat(m_dm, m_prompter, this);
    return *m_editor;
}

QString TListSrvCat::deleteQuestion() const {
    return DetailDeleteQuestion(Detail::Category, currentName(dataset()));
}

void TListSrvCat::copyCategories() {
    // Only fully selected rows count. Without a selection model the list stays empty and
    // CategoriesText gets no rows.
    QList<int> rows;
    if (QItemSelectionModel* selection = grid()->selectionModel())
        for (const QModelIndex& index : selection->selectedRows())
            rows << index.row();
    QApplication::clipboard()->setText(CategoriesText(dataset(), rows));
}

void TListSrvCat::pasteCategories() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Clipboard text is used only when LooksLikeCategories accepts it; anything else is ignored
    // without a message.
    if (!data || !data->hasText() || !LooksLikeCategories(data->text()))
        return;
    // The text is captured by value. PasteCategories runs inside guarded, and a non-empty message
    // it returns is shown as a notice.
    guarded([this, text = data->text()] {
        const QString message = PasteCategories(m_dm, text);
        if (!message.isEmpty())
            m_prompter.notice(message);
    });
    // Focus returns to the grid whether or not the paste succeeded.
    grid()->setFocus();
}

// --- index coefficients ---

TNewSrvKof::TNewSrvKof(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueEditor(dm, prompter, dm.TbSrvKof(), parent) {
    setObjectName(QStringLiteral("TNewSrvKof"));
    auto* fields = new QFormLayout;
    // Builds a named line edit; a maxLength of 0 leaves QLineEdit's own limit in place, as for
    // Kof.
    auto field = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    m_date = field("Date", 10);
    m_date->setPlaceholderText(QStringLiteral("дд.мм.рррр"));
    m_date->setMaximumWidth(120);
    m_name = field("Name", 200);
    m_description = field("Description", 200);
    m_kof = field("Kof", 0);
    m_kof->setMaximumWidth(140);
    m_formula = field("Formula", 100);
    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("fPassive"));
    // Index 0 holds the active caption and index 1 the passive one. load and store map index 1 to
    // passive and back.
    m_state->addItems({CoefficientStateCaption(false), CoefficientStateCaption(true)});
    fields->addRow(QStringLiteral("Дата"), m_date);
    fields->addRow(QStringLiteral("Найменування"), m_name);
    fields->addRow(QStringLiteral("Підстава"), m_description);
    fields->addRow(QStringLiteral("Коефіцієнт"), m_kof);
    fields->addRow(QStringLiteral("Формула"), m_formula);
    fields->addRow(QStringLiteral("Стан коефіцієнту"), m_state);
    form()->addLayout(fields);
    form()->addStretch(1);
    form()->addLayout(stampsRow(m_created, m_edited));
    resize(600, 300);
}

void TNewSrvKof::load() {
    const QVariant date = m_dataset.value(QStringLiteral("Date"));
    // A null date shows as empty; any other date is written in the same short format that
    // typedDate parses.
    m_date->setText(date.isNull() ? QString()
                                  : date.toDate().toString(core::NumberFormat::current().shortDateFormat));
    m_name->setText(m_dataset.value(kName).toString());
    m_description->setText(m_dataset.value(QStringLiteral("Description")).toString());
    const QVariant kof = m_dataset.value(QStringLiteral("Kof"));
    m_kof->setText(kof.isNull() ? QString() : core::GeneralText(kof.toDouble()));
    m_formula->setText(m_dataset.value(QStringLiteral("Formula")).toString());
    // IsPassiveCoefficient decides from the stored fPassive value which state the combo shows.
    m_state->setCurrentIndex(IsPassiveCoefficient(m_dataset.value(QStringLiteral("fPassive"))) ? 1 : 0);
    loadStamps(m_created, m_edited);
}

std::optional<QString> TNewSrvKof::store() {
    CoefficientInput in;
    // Empty or unparsable date text leaves in.date unset rather than failing here.
    const QDate date = typedDate(m_date->text());
    if (date.isValid())
        in.date = date;
    in.name = m_name->text();
    in.description = m_description->text();
    in.kof = m_kof->text();
    in.formula = m_formula->text();
    in.passive = m_state->currentIndex() == 1;
    return SaveCoefficient(m_dm, in);
}

QString TNewSrvKof::caption(bool isNew) const {
    return DetailEditorCaption(Detail::Coefficient, isNew);
}

QWidget* TNewSrvKof::firstField() const {
    return m_date;
}

TListSrvKof::TListSrvKof(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueList(
          dm, prompter, dm.TbSrvKof(),
          {{.field = "Date",
            .title = QStringLiteral("Дата"),
            .width = 90,
            .format = Format::Date,
            .alignment = Qt::AlignCenter},
           {.field = "Name", .title = QStringLiteral("Найменування"), .width = 330, .format = Format::Text},
           {.field = "Formula", .title = QStringLiteral("Формула"), .width = 150, .format = Format::Text},
           {.field = "Kof",
            .title = QStringLiteral("Коефіцієнт"),
            .width = 90,
            .format = Format::Number,
            .pattern = QStringLiteral("0.000")}},
          parent) {
    setObjectName(QStringLiteral("TListSrvKof"));
    setWindowTitle(DetailListTitle(Detail::Coefficient));
    // Looked up once at construction; a negative index, when the field is missing, turns the
    // greying off.
    const int passive = dm.TbSrvKof().fieldIndex(QStringLiteral("fPassive"));
    // Only the foreground role of rows within the record count is styled. Passive rows take the
    // palette's disabled text colour, and every other case returns an empty QVariant, which keeps
    // the default colour.
    model()->rowStyle = [this, passive](int row, int role) -> QVariant {
        if (role != Qt::ForegroundRole || passive < 0 || row >= dataset().recordCount())
            return {};
        if (!IsPassiveCoefficient(dataset().valueAt(row, passive)))
            return {};
        return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    };
    resize(720, 400);
}

TNewSrvKof& TListSrvKof::coefficientEditor() {
    if (!m_editor)
        m_editor = new TNewSrvKof(m_dm, m_prompter, this);
    return *m_editor;
}

QString TListSrvKof::deleteQuestion() const {
    return DetailDeleteQuestion(Detail::Coefficient, currentName(dataset()));
}

} // namespace velta::catalogue
