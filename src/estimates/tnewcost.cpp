/*
 * Builds and runs the header editor of the current estimate, which is the TbCost row of the data
 * module. build lays out inputs that addBound registers as Bound entries (field, kind, widget,
 * length), editable pick boxes kept in m_pickBoxes, a date checkbox with its picker, a note and a
 * two-column table of extra-field captions and values. enterMode sets input lengths from the
 * columns, fills the pick boxes and loads every bound input while m_loading is set, then fills the
 * value list. While the user types, writeBound puts each readable entry into the TbCost row.
 * bSaveClick gathers the whole form into a CostHeaderInput for SaveCostHeader, and cancelled
 * cancels an insert or edit still open on TbCost.
 */
#include "estimates/tnewcost.h"

#include "core/ini_file.h"
#include "core/number_format.h"
#include "core/number_input.h"
#include "core/settings.h"
#include "core/variant_value.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "estimates/cost_header.h"
#include "estimates/date_input.h"
#include "estimates/money_input.h"
#include "ui/program_look.h"
#include "ui/prompter.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace velta::estimates {

namespace {

// Formats a value as input text, using the number column that CostNumberColumn gives for the
// field.
QString numberText(const QString& field, const QVariant& v) {
    return core::NumberInputText(v, CostNumberColumn(field));
}

// The header's sums of money, shown as money while they are not being edited.
bool isMoney(const QString& field) {
    // The match ignores case, so "sum_real" counts as money just like "Sum_Real".
    for (const char* money : {"Sum_Full", "Sum_Real", "Sum_AdvPay", "Sum", "Sum_Other", "PDV", "Payment_Sum"})
        if (field.compare(QLatin1String(money), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A money input gets the value and its column so it can show it as money; every other number input
// is a plain QLineEdit and gets the formatted text.
void showNumber(QWidget* w, const QString& field, const QVariant& v) {
    if (auto* money = qobject_cast<MoneyInput*>(w))
        money->setValue(v, CostNumberColumn(field));
    else
        static_cast<QLineEdit*>(w)->setText(numberText(field, v));
}

// The counterpart of showNumber: a money input gives its input text and others their plain text,
// which entryOf passes on as the text of a Number entry.
QString numberInput(const QWidget* w) {
    if (const auto* money = qobject_cast<const MoneyInput*>(w))
        return money->inputText();
    return static_cast<const QLineEdit*>(w)->text();
}

// The second column of the value list offers the previous values of its row's field.
class ValueDelegate : public QStyledItemDelegate {
public:
    // Holds the editor by reference so it can ask for each row's length and previous values
    // whenever a cell editor opens.
    ValueDelegate(TNewCost& editor, QObject* parent) : QStyledItemDelegate(parent), m_editor(editor) {}

    // Only the value column of the first kExtraFieldCount rows gets the editable combo box;
    // captions and any further rows keep the default editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != 1 || index.row() >= kExtraFieldCount)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        // NoInsert keeps typed text out of the drop-down list; the text reaches the cell only
        // through setModelData.
        box->setInsertPolicy(QComboBox::NoInsert);
        // A length of 0 (column unknown or row out of range) leaves the input without a limit.
        if (const int length = m_editor.valueRowLength(index.row()); length > 0)
            box->lineEdit()->setMaxLength(length);
        // Rows are zero-based here, and valueRowPickList adds one to reach the numbered extra
        // field, so row 0 offers the previous values of field 1.
        box->addItems(m_editor.valueRowPickList(index.row()));
        return box;
    }
    // The combo starts from the cell's own text rather than from the first list entry.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setEditText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    // currentText is the edited text of an editable combo, so a typed value that is not in the
    // list is still written to the cell.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TNewCost& m_editor;
};

} // namespace

TNewCost::TNewCost(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : ui::ModalWindow(parent), m_dm(dm), m_prompter(prompter) {
    setObjectName(QStringLiteral("TNewCost"));
    build();
}

TNewCost::~TNewCost() = default;

// Creates the input for one TbCost field according to its kind, wires how its edits reach the row,
// names it and appends a Bound with length 0. applyLengths may later set that length for MultiLine
// entries. The widget is parented to the window; m_bound keeps only its pointer.
QWidget* TNewCost::addBound(const QString& field, Bound::Kind kind, const char* name) {
    QWidget* w = nullptr;
    switch (kind) {
    case Bound::Kind::MultiLine:
    case Bound::Kind::Memo: {
        auto* e = new QPlainTextEdit(this);
        e->setTabChangesFocus(true);
        // Each text change first trims every Bound of this field to its length, then writes it to
        // the row unless enterMode is loading. The trimming also runs during loading, so a stored
        // text longer than its column is shortened in the box.
        connect(e, &QPlainTextEdit::textChanged, this, [this, field] {
            for (const Bound& b : m_bound) {
                if (b.field != field)
                    continue;
                cutToLength(static_cast<QPlainTextEdit*>(b.widget), b.maxLength);
                if (!m_loading)
                    writeBound(b);
            }
        });
        w = e;
        break;
    }
    case Bound::Kind::Date: {
        auto* e = new DateInput(this);
        // A dateEdited signal writes the date to the row unless enterMode is loading.
        connect(e, &DateInput::dateEdited, this, [this, field] {
            for (const Bound& b : m_bound)
                if (b.field == field && !m_loading)
                    writeBound(b);
        });
        w = e;
        break;
    }
    default: {
        // Only Number and Calculated inputs of the seven money fields become MoneyInput; Integer
        // fields and other numbers stay plain line inputs. The conditional needs a common pointer
        // type, so MoneyInput is a QLineEdit and the code below applies to both.
        const bool money = (kind == Bound::Kind::Number || kind == Bound::Kind::Calculated) && isMoney(field);
        auto* e = money ? new MoneyInput(this) : new QLineEdit(this);
        // Stamps and the calculated Sum only show values: they are read-only, skipped by Tab and
        // have no handler, so nothing typed in them can reach the row.
        if (kind == Bound::Kind::Stamp || kind == Bound::Kind::Calculated) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            // textEdited fires only for user edits, not for the setText calls in loadBound or
            // showNumber, so this handler needs no m_loading check.
            connect(e, &QLineEdit::textEdited, this, [this, field] {
                for (const Bound& b : m_bound)
                    if (b.field == field)
                        writeBound(b);
            });
        }
        // Numbers are right-aligned, including the read-only Sum.
        if (kind == Bound::Kind::Number || kind == Bound::Kind::Integer || kind == Bound::Kind::Calculated)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        w = e;
        break;
    }
    }
    w->setObjectName(QLatin1String(name));
    m_bound.push_back({field, kind, w, 0});
    return w;
}

// Lays out the form: time stamps on top, a four-column grid of labels and inputs on the left, the
// note over the value list on the right, and the Save and Cancel buttons below. The inputs are
// created in the order they are placed, so that order is also the order of m_bound and
// m_pickBoxes.
void TNewCost::build() {
    using K = Bound::Kind;
    auto* root = new QVBoxLayout(this);

    // Top strip: the time stamps.
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Дата створення"), this));
    QWidget* created = addBound(QStringLiteral("Created"), K::Stamp, "eCreated");
    created->setMinimumWidth(140);
    top->addWidget(created);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("Дата зміни"), this));
    QWidget* edited = addBound(QStringLiteral("Edited"), K::Stamp, "eEdited");
    edited->setMinimumWidth(140);
    top->addWidget(edited);
    top->addStretch(1);
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    auto* grid = new QGridLayout;
    // Columns 1 and 3 hold the inputs and take all extra width; columns 0 and 2 hold the labels.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    body->addLayout(grid, 3);
    int row = 0;
    auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // A pick box is an editable combo whose list enterMode fills. It is not a Bound, so its text
    // reaches the row only at Save, through the picks of CostHeaderInput.
    auto pick = [this](const QString& field, const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
        m_pickBoxes.emplace_back(field, c);
        return c;
    };
    // One grid row with two label and input pairs; a null right input leaves columns 2 and 3
    // empty. Each call moves on to the next row.
    auto pair = [&](const QString& leftText, QWidget* left, const QString& rightText, QWidget* right) {
        grid->addWidget(label(leftText), row, 0);
        grid->addWidget(left, row, 1);
        if (right) {
            grid->addWidget(label(rightText), row, 2);
            grid->addWidget(right, row, 3);
        }
        ++row;
    };
    // A label plus an input that spans columns 1 to 3.
    auto wide = [&](const QString& text, QWidget* w) {
        grid->addWidget(label(text), row, 0);
        grid->addWidget(w, row, 1, 1, 3);
        ++row;
    };
    // Fixes a text box at the given number of lines plus 10 pixels; with a line spacing of 16, two
    // lines make 42 pixels.
    auto multi = [](QWidget* w, int lines) {
        auto* e = static_cast<QPlainTextEdit*>(w);
        e->setFixedHeight(e->fontMetrics().lineSpacing() * lines + 10);
        return w;
    };

    // Number and date.
    m_number = static_cast<QLineEdit*>(addBound(QStringLiteral("Cost_Number"), K::Text, "eCost_Number"));
    auto* dateRow = new QWidget(this);
    auto* dateLayout = new QHBoxLayout(dateRow);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    m_dateBox = new QCheckBox(QStringLiteral("Дата"), dateRow);
    m_dateBox->setObjectName(QStringLiteral("cbCost_Date"));
    m_datePicker = new QDateEdit(dateRow);
    m_datePicker->setObjectName(QStringLiteral("pCost_Date"));
    m_datePicker->setCalendarPopup(true);
    m_datePicker->setDisplayFormat(core::NumberFormat::current().shortDateFormat);
    m_datePicker->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    // The picker is usable only while the box is checked. enterMode sets both, and bSaveClick
    // reads the date only when the box is checked.
    connect(m_dateBox, &QCheckBox::toggled, m_datePicker, &QWidget::setEnabled);
    dateLayout->addWidget(m_dateBox);
    dateLayout->addWidget(m_datePicker, 1);
    grid->addWidget(label(QStringLiteral("Номер")), row, 0);
    grid->addWidget(m_number, row, 1);
    grid->addWidget(dateRow, row, 2, 1, 2);
    ++row;

    wide(QStringLiteral("Замовник"), pick(QStringLiteral("Cust_Name"), "cbCust_Name"));
    wide(QStringLiteral("Адреса земельної ділянки"), pick(QStringLiteral("Address"), "cbAddress"));
    wide(QStringLiteral("Вид робіт"), pick(QStringLiteral("Agreement"), "cbAgreement"));
    wide(QStringLiteral("представник"),
         multi(addBound(QStringLiteral("Cust_FIO"), K::MultiLine, "mCust_FIO"), 2));
    pair(QStringLiteral("посади"), pick(QStringLiteral("Cust_Post"), "cbCust_Post"),
         QStringLiteral("що діє на підставі"), pick(QStringLiteral("Cust_Doc"), "cbCust_Doc"));
    wide(QStringLiteral("адреса замовника"),
         multi(addBound(QStringLiteral("Cust_Address"), K::MultiLine, "mCust_Address"), 2));
    pair(QStringLiteral("телефон"),
         multi(addBound(QStringLiteral("Cust_Phone"), K::MultiLine, "mCust_Phone"), 2),
         QStringLiteral("e-Mail"),
         multi(addBound(QStringLiteral("Cust_eMail"), K::MultiLine, "mCust_eMail"), 2));
    pair(QStringLiteral("Площа, кв.м"), addBound(QStringLiteral("Area"), K::Number, "eArea"),
         QStringLiteral("Периметр, м"), addBound(QStringLiteral("Perimetr"), K::Number, "ePerimetr"));
    pair(QStringLiteral("Кількість ділянок"),
         addBound(QStringLiteral("CountObject"), K::Integer, "eCountObject"),
         QStringLiteral("Кількість точок"),
         addBound(QStringLiteral("CountPoint"), K::Integer, "eCountPoint"));
    pair(QStringLiteral("Сума за кошторисом"), addBound(QStringLiteral("Sum_Full"), K::Number, "eSum_Full"),
         QStringLiteral("Договірна ціна"), addBound(QStringLiteral("Sum_Real"), K::Number, "eSum_Real"));
    pair(QStringLiteral("Сума авансу"), addBound(QStringLiteral("Sum_AdvPay"), K::Number, "eSum_AdvPay"),
         QStringLiteral("Сума до сплати"), addBound(QStringLiteral("Sum"), K::Calculated, "eSum"));
    pair(QStringLiteral("в т.ч. інші"), addBound(QStringLiteral("Sum_Other"), K::Number, "eSum_Other"),
         QStringLiteral("в т.ч. ПДВ"), addBound(QStringLiteral("PDV"), K::Number, "ePDV"));
    pair(QStringLiteral("Термін договору"), addBound(QStringLiteral("Termin"), K::Text, "eTermin"),
         QStringLiteral("Початок дії договору"),
         addBound(QStringLiteral("DateFirst"), K::Date, "eDateFirst"));
    pair(QStringLiteral("Закінчення дії"), addBound(QStringLiteral("DateLast"), K::Date, "eDateLast"),
         QStringLiteral("Роботу виконано"), addBound(QStringLiteral("DateFinish"), K::Date, "eDateFinish"));
    pair(QStringLiteral("Сплачено суму"), addBound(QStringLiteral("Payment_Sum"), K::Number, "ePayment_Sum"),
         QStringLiteral("Дата сплати"), addBound(QStringLiteral("Payment_Date"), K::Date, "ePayment_Date"));
    pair(QStringLiteral("Форма власності"), pick(QStringLiteral("TypePrivate"), "cbTypePrivate"),
         QStringLiteral("Умови надання"), pick(QStringLiteral("TypeTake"), "cbTypeTake"));
    wide(QStringLiteral("Цільове призначення"), pick(QStringLiteral("TypeUses"), "cbTypeUses"));
    // The stretch row below the last field keeps the field rows at their natural height at the
    // top.
    grid->setRowStretch(row, 1);

    // Right-hand panel: the comment over the value list.
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(new QLabel(QStringLiteral("Коментарі"), right));
    // Children cannot collapse, so neither the note nor the value list can be dragged to zero
    // height. enterMode sets the split from the stored list height.
    m_rightSplitter = new QSplitter(Qt::Vertical, right);
    m_rightSplitter->setChildrenCollapsible(false);
    QWidget* note = addBound(QStringLiteral("Note"), K::Memo, "mNote");
    note->setMinimumHeight(60);
    m_rightSplitter->addWidget(note);
    m_valueList = new QTableWidget(0, 2, this);
    m_valueList->setObjectName(QStringLiteral("leValue"));
    m_valueList->setHorizontalHeaderLabels({QStringLiteral("Назва"), QStringLiteral("Значення")});
    m_valueList->setColumnWidth(0, 115);
    m_valueList->setColumnWidth(1, 193);
    m_valueList->horizontalHeader()->setStretchLastSection(true);
    m_valueList->verticalHeader()->hide();
    m_valueList->verticalHeader()->setDefaultSectionSize(m_valueList->fontMetrics().height() + 6);
    // Any trigger opens the cell editor, so typing on a selected cell starts editing at once.
    m_valueList->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_valueList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate is parented to the table, which deletes it along with itself.
    m_valueList->setItemDelegate(new ValueDelegate(*this, m_valueList));
    m_valueList->setMinimumHeight(100);
    m_rightSplitter->addWidget(m_valueList);
    // When the window grows, the extra height goes to the note rather than to the value list.
    m_rightSplitter->setStretchFactor(0, 1);
    rightLayout->addWidget(m_rightSplitter, 1);
    right->setMinimumWidth(330);
    body->addWidget(right, 2);

    // Buttons.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(QStringLiteral("Зберегти"), this);
    save->setObjectName(QStringLiteral("bSave"));
    // Neither button becomes the default button when it takes focus.
    save->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Відмінити"), this);
    cancel->setObjectName(QStringLiteral("bCancel"));
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TNewCost::bSaveClick);
    connect(cancel, &QPushButton::clicked, this, &TNewCost::bCancelClick);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    // Fits a 1366 by 768 screen with the taskbar, grows on larger ones.
    resize(1060, 680);
}

// Looks up a bound input by field, ignoring case. It returns the first match, or nullptr when no
// Bound has the field.
QWidget* TNewCost::input(const QString& field) const {
    for (const Bound& b : m_bound)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0)
            return b.widget;
    return nullptr;
}

// The same case-insensitive lookup over the pick boxes; it returns nullptr for fields that have
// only a Bound input.
QComboBox* TNewCost::pickBox(const QString& field) const {
    for (const auto& [f, box] : m_pickBoxes)
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return box;
    return nullptr;
}

// Resolves a file name against the data module's working folder.
QString TNewCost::workingFile(const QString& name) const {
    return QDir(m_dm.workingFolder()).filePath(name);
}

// The value list's height saved in the ini file of the working folder, or 345 when the key is
// missing.
int TNewCost::storedListHeight() const {
    const core::IniFile ini(core::iniPath(m_dm.workingFolder()));
    return ini.readInteger(core::ini_keys::kOrganisation, core::ini_keys::kParamListHeight, 345);
}

// --- opening ---

void TNewCost::enterMode() {
    data::Dataset& cost = m_dm.TbCost();
    // isNewMode only picks the title; the rest of the opening is the same for a new and an
    // existing estimate.
    setWindowTitle(isNewMode() ? QStringLiteral("Створення кошторису") : QStringLiteral("Зміна кошторису"));

    // Lengths are set before loading, so the MultiLine handler already has its limit when
    // loadBound fills the text boxes.
    applyLengths();
    // m_loading keeps the Memo, MultiLine and Date handlers from writing the loaded values back
    // into the row.
    m_loading = true;
    // Pick lists, with the fixed kinds first, then each box's text from its field.
    for (const auto& [field, box] : m_pickBoxes) {
        // Each refill starts from an empty box, so entries from an earlier opening do not remain.
        box->clear();
        box->addItems(PickList(m_dm, field));
        // The text is the field's stored value, even when that value is not among the list
        // entries.
        box->setEditText(cost.value(field).toString());
    }
    const QDate date = core::DateOf(cost.value(QStringLiteral("Cost_Date")));
    // An invalid date and the fixed 1899-12-30 value both count as no date: the picker then shows
    // today, disabled, and the box is unchecked.
    const bool dated = date.isValid() && date != QDate(1899, 12, 30);
    m_datePicker->setDate(dated ? date : QDate::currentDate());
    m_dateBox->setChecked(dated);
    m_datePicker->setEnabled(dated);
    loadBound();
    m_loading = false;

    // Extra fields: the captions from velta.vle (or those of the last opening), this estimate's values.
    QList<ValueRow> rows = valueRows();
    // When the value-list file exists, its captions and values replace those left in the table
    // from the last opening; otherwise the table's own rows are the starting point.
    const QString vle = workingFile(kValueListFileName);
    if (QFileInfo::exists(vle))
        rows = ReadValueList(vle);
    // The estimate's own extra-field values are then merged into those rows before they are shown.
    MergeExtraFields(rows, ExtraFieldValues(m_dm));
    setValueRows(rows);

    // The stored list height is passed through ui::boundedToScreen against the screen height
    // before use.
    const int height = ui::boundedToScreen(storedListHeight(), ui::ScreenAxis::Height, this, 100);
    // The splitter is made at least 120 pixels taller than the list so the note keeps room. With a
    // stored 345 and a splitter of 300, total becomes 465, which gives the note 120 and the list
    // 345.
    const int total = std::max(m_rightSplitter->height(), height + 120);
    m_rightSplitter->setSizes({total - height, height});

    // Focus opens on the number with its text selected, so typing replaces it.
    m_number->setFocus();
    m_number->selectAll();
}

// Shows each bound field of the current TbCost row in its input according to kind. enterMode sets
// m_loading around this call so the handlers do not write back.
void TNewCost::loadBound() {
    const data::Dataset& cost = m_dm.TbCost();
    for (const Bound& b : m_bound) {
        const QVariant v = cost.value(b.field);
        switch (b.kind) {
        case Bound::Kind::MultiLine:
        case Bound::Kind::Memo:
            static_cast<QPlainTextEdit*>(b.widget)->setPlainText(v.toString());
            break;
        case Bound::Kind::Date:
            static_cast<DateInput*>(b.widget)->setDate(core::DateOf(v));
            break;
        case Bound::Kind::Stamp:
            static_cast<QLineEdit*>(b.widget)->setText(
                v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm AP")));
            break;
        case Bound::Kind::Number:
        case Bound::Kind::Integer:
            // The value as opened is kept per field so that bSaveClick can restore a number that
            // Save refused.
            m_openedNumbers.insert(b.field, v);
            showNumber(b.widget, b.field, v);
            break;
        case Bound::Kind::Calculated:
            showNumber(b.widget, b.field, v);
            break;
        case Bound::Kind::Text:
            static_cast<QLineEdit*>(b.widget)->setText(v.toString());
            break;
        }
    }
}

namespace {

// The declared length of a text column: characters, as the columns of character set NONE hold
// one byte of Windows-1251 per character. 0 when the dataset does not know it (not open).
int columnLength(const data::Dataset& dataset, const QString& field) {
    // A field the dataset lacks gives 0, which every caller treats as no limit.
    return dataset.hasField(field) ? dataset.fieldSize(field) : 0;
}

} // namespace

// Text inputs and pick boxes get a line-edit length limit only when the column length is positive.
// MultiLine entries keep the length in their Bound for cutToLength; Memo entries keep 0 and are
// never trimmed.
void TNewCost::applyLengths() {
    // A text longer than its column would only be refused by the database at Save, after the
    // user had typed it all; the inputs stop at the column's length instead.
    const data::Dataset& cost = m_dm.TbCost();
    for (Bound& b : m_bound) {
        const int length = columnLength(cost, b.field);
        if (b.kind == Bound::Kind::Text && length > 0)
            static_cast<QLineEdit*>(b.widget)->setMaxLength(length);
        else if (b.kind == Bound::Kind::MultiLine)
            b.maxLength = length;
    }
    for (const auto& [field, box] : m_pickBoxes)
        if (const int length = columnLength(cost, field); length > 0)
            box->lineEdit()->setMaxLength(length);
}

// Trims a text box back to maxLength characters. A limit of 0 or less means no limit, and a text
// within the limit is left alone.
void TNewCost::cutToLength(QPlainTextEdit* edit, int maxLength) {
    const int excess = int(edit->toPlainText().size()) - maxLength;
    if (maxLength <= 0 || excess <= 0)
        return;
    // The excess is what came in last, just before the cursor (as a line input's own length
    // limit cuts a paste); the text that was there stays.
    QTextCursor cursor = edit->textCursor();
    // Normally the excess ends at the cursor: with a limit of 10, 13 characters and the cursor at
    // 12, the three characters from position 9 up to the cursor go. If fewer characters than the
    // excess stand before the cursor, the tail goes instead, because characterCount includes the
    // closing paragraph mark and end becomes the text's length.
    const int end = cursor.position() >= excess ? cursor.position() : edit->document()->characterCount() - 1;
    cursor.setPosition(end - excess);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    edit->setTextCursor(cursor);
}

// Turns a bound input into the entry that WriteHeaderEntry and SaveCostHeader read. Stamps and the
// calculated Sum give no entry, so they are never written from here.
std::optional<CostHeaderInput::Entry> TNewCost::entryOf(const Bound& b) const {
    using Entry = CostHeaderInput::Entry;
    switch (b.kind) {
    case Bound::Kind::Stamp:
    case Bound::Kind::Calculated:
        return std::nullopt;
    case Bound::Kind::MultiLine:
    case Bound::Kind::Memo:
        return Entry{b.field, Entry::Kind::Text, static_cast<QPlainTextEdit*>(b.widget)->toPlainText(), {}};
    case Bound::Kind::Date: {
        const auto* input = static_cast<DateInput*>(b.widget);
        // A date entry carries both the typed text and the parsed date.
        return Entry{b.field, Entry::Kind::Date, input->text(), input->date()};
    }
    case Bound::Kind::Number:
    case Bound::Kind::Integer:
        return Entry{b.field, Entry::Kind::Number, numberInput(b.widget), {}};
    case Bound::Kind::Text:
        return Entry{b.field, Entry::Kind::Text, static_cast<QLineEdit*>(b.widget)->text(), {}};
    }
    // Reached only for a kind outside the values listed in the switch.
    return std::nullopt;
}

// Writes one input to the current TbCost row as it is typed. A kind with no entry returns at once,
// and so does a true result from WriteHeaderEntry, so the Sum refresh below runs only when it
// returns false.
void TNewCost::writeBound(const Bound& b) {
    const std::optional<CostHeaderInput::Entry> entry = entryOf(b);
    // A text that is no value yet (half a date, a stray letter) leaves the row as it was; Save
    // refuses it with the reason.
    if (!entry || WriteHeaderEntry(m_dm.TbCost(), *entry))
        return;
    // Only writes of Sum_Full and Sum_Real redisplay Sum, which is read back from the row rather
    // than computed here.
    if (b.field == QLatin1String("Sum_Full") || b.field == QLatin1String("Sum_Real"))
        showCalculated();
}

// Reads Sum from the row and shows it in its read-only input; nothing happens if no input is bound
// to Sum.
void TNewCost::showCalculated() {
    if (QWidget* sum = input(QStringLiteral("Sum")))
        showNumber(sum, QStringLiteral("Sum"), m_dm.TbCost().value(QStringLiteral("Sum")));
}

// --- the value list ---

QList<ValueRow> TNewCost::valueRows() const {
    // Reads the table back as caption and value pairs in row order; a cell without an item gives
    // an empty string.
    QList<ValueRow> rows;
    for (int r = 0; r < m_valueList->rowCount(); ++r) {
        const QTableWidgetItem* caption = m_valueList->item(r, 0);
        const QTableWidgetItem* value = m_valueList->item(r, 1);
        rows.append({caption ? caption->text() : QString(), value ? value->text() : QString()});
    }
    return rows;
}

void TNewCost::setValueRows(const QList<ValueRow>& rows) {
    // setRowCount drops surplus rows with their items, and each cell then gets a new item in place
    // of any old one.
    m_valueList->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        m_valueList->setItem(r, 0, new QTableWidgetItem(rows[r].caption));
        m_valueList->setItem(r, 1, new QTableWidgetItem(rows[r].value));
    }
}

QStringList TNewCost::valueRowPickList(int row) {
    // Table rows count from 0 and extra fields from 1, hence row + 1.
    return ExtraFieldPickList(m_dm, row + 1);
}

int TNewCost::valueRowLength(int row) const {
    // Rows outside the extra fields have no column and therefore no limit.
    if (row < 0 || row >= kExtraFieldCount)
        return 0;
    // The length is read from TbCostField rather than TbCost, for the numbered extra field of the
    // row.
    return columnLength(m_dm.TbCostField(), ExtraFieldName(row + 1));
}

// --- closing ---

void TNewCost::bSaveClick() {
    // Hands the text being typed to the row, as leaving the input would.
    m_valueList->setCurrentCell(-1, -1);
    // Gathers the whole form into one CostHeaderInput: every bound input that gives an entry, each
    // pick box's text, the date only when the box is checked, the value rows and the list's
    // current height.
    CostHeaderInput in;
    for (const Bound& b : m_bound)
        if (std::optional<CostHeaderInput::Entry> entry = entryOf(b))
            in.entries.append(std::move(*entry));
    for (const auto& [field, box] : m_pickBoxes)
        in.picks.append({field, box->currentText()});
    if (m_dateBox->isChecked())
        in.costDate = m_datePicker->date();
    in.valueRows = valueRows();
    in.valueListHeight = m_valueList->height();

    const std::optional<SaveMessage> message = SaveCostHeader(m_dm, in);
    // No message means success, and the window closes with Ok.
    if (!message) {
        finishOk();
        return;
    }
    // A refused number goes back to the value the field had when the window opened (the row took
    // the texts that read as numbers while they were typed); a date that is no date stays, to be
    // corrected.
    for (const Bound& b : m_bound) {
        // Only a refused Number or Integer field is reset; dates and texts keep what was typed.
        // The field match here is exact, including case.
        if (b.field != message->field || (b.kind != Bound::Kind::Number && b.kind != Bound::Kind::Integer))
            continue;
        // The restored value also goes through writeBound, so the row gets back the opened value
        // that the typing had replaced.
        showNumber(b.widget, b.field, m_openedNumbers.value(b.field));
        writeBound(b);
    }
    m_prompter.error(message->text);
    // A message may come with the estimate already saved; in that case the window still closes
    // with Ok after showing it.
    if (message->saved) {
        finishOk();
        return;
    }
    // Otherwise the window stays open with focus on the input of the named field. An empty field,
    // or one without a Bound input, leaves focus where it is.
    if (QWidget* w = message->field.isEmpty() ? nullptr : input(message->field))
        w->setFocus();
}

// Cancel only ends the window; the row is not touched here.
void TNewCost::bCancelClick() {
    finishCancel();
}

// An Insert or Edit state of TbCost is cancelled, dropping the values writeBound put into the row
// while typing; any other state is left as it is.
void TNewCost::cancelled() {
    data::Dataset& cost = m_dm.TbCost();
    if (cost.state() == data::Dataset::State::Insert || cost.state() == data::Dataset::State::Edit)
        cost.cancel();
}

} // namespace velta::estimates
