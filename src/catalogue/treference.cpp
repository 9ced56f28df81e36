/*
 * Implements the reference lists of parameter kinds and of units, their editors, a one-line input
 * box and the functions that open the lists. Each list is a CatalogueList over its dataset with an
 * editor made on first use, a delete question naming the current row, and a shared double-click
 * pattern; after an edit it refreshes its dataset inside guarded(). The kind list adds search: a
 * printable key pressed in the grid opens the input box holding that character, then looks up by
 * key or by name. A name search runs through a search window made on first use, whose result
 * enables "Продовжити". kindList and unitList reuse a list that is already a direct child of the
 * parent.
 */
#include "catalogue/treference.h"

#include "catalogue/reference_rules.h"
#include "catalogue/tnew_service.h"
#include "catalogue/tseek.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/dataset_model.h"
#include "ui/prompter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace velta::catalogue {

namespace {

using Format = ui::DatasetColumn::Format;

const QString kName = QStringLiteral("Name");

// Reads the name only when the dataset is open and has rows; otherwise the delete question gets an
// empty name.
QString currentName(const data::Dataset& ds) {
    return ds.isOpen() && !ds.isEmpty() ? ds.value(kName).toString() : QString();
}

QVariant chosenKey(const QComboBox* box) {
    return box->currentIndex() < 0 ? QVariant() : box->currentData();
}

// The list pattern of the reference lists: "Створити" on an empty list, "Обрати" in mode
// "Select", "Змінити" otherwise.
template <typename List> void referenceDoubleClick(List& list) {
    // The empty check comes first, so a list with no rows offers creation even in mode "Select".
    if (list.dataset().isEmpty())
        list.createRow();
    else if (list.isSelectMode())
        list.chooseRow();
    else
        list.changeRow();
}

} // namespace

// --- input box ---

TNewForAll::TNewForAll(QWidget* parent) : ui::ModalWindow(parent) {
    setObjectName(QStringLiteral("TNewForAll"));
    auto* layout = new QVBoxLayout(this);
    m_field = new QLineEdit(this);
    layout->addWidget(m_field);
    // Pressing Enter in the field accepts the box, the same as OK.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { finishOk(); });
    resize(300, 60);
}

void TNewForAll::start(const QString& caption, const QString& typed) {
    setWindowTitle(caption);
    m_field->setText(typed);
    // The cursor goes to the end, so further typing follows the character that opened the box.
    m_field->setCursorPosition(int(typed.size()));
    m_field->setFocus();
}

// --- parameter kinds ---

TNewTypeParameter::TNewTypeParameter(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueEditor(dm, prompter, dm.TbTypeParameter(), parent) {
    setObjectName(QStringLiteral("TNewTypeParameter"));
    auto* fields = new QFormLayout;
    m_key = new QLineEdit(this);
    m_key->setObjectName(QStringLiteral("ID_TypeParameter"));
    // The record key is shown but not edited: it is read-only, skipped by focus, and store() does
    // not pass it.
    m_key->setReadOnly(true);
    m_key->setFocusPolicy(Qt::NoFocus);
    m_key->setMaximumWidth(90);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Name"));
    m_name->setMaxLength(250);
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("ID_TypeValue"));
    // The format choices are added once here, while the unit choices are read again on every
    // load(), so units added meanwhile appear.
    for (const ValueFormat& f : ValueFormats())
        m_format->addItem(f.caption, f.code);
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("ID_TypeUnit"));
    fields->addRow(QStringLiteral("Код запису"), m_key);
    fields->addRow(QStringLiteral("Найменування "), m_name);
    fields->addRow(QStringLiteral("Формат параметру"), m_format);
    fields->addRow(QStringLiteral("Одиниця виміру"), m_unit);
    form()->addLayout(fields);
    form()->addStretch(1);
    resize(520, 200);
}

void TNewTypeParameter::load() {
    const QVariant key = m_dataset.value(QStringLiteral("ID_TypeParameter"));
    m_key->setText(key.isNull() ? QString() : QString::number(key.toLongLong()));
    m_name->setText(m_dataset.value(kName).toString());
    const QVariant format = m_dataset.value(QStringLiteral("ID_TypeValue"));
    // A format code that is not among the choices, or a null one, leaves the box with nothing
    // chosen.
    m_format->setCurrentIndex(format.isNull() ? -1 : m_format->findData(format.toInt()));
    m_unit->clear();
    for (const UnitChoice& u : UnitChoices(m_dm))
        m_unit->addItem(u.name, u.key);
    const QVariant unit = m_dataset.value(QStringLiteral("ID_TypeUnit"));
    m_unit->setCurrentIndex(unit.isNull() ? -1 : m_unit->findData(unit.toInt()));
}

std::optional<QString> TNewTypeParameter::store() {
    // SaveKind gets the name, the format code and the unit key; a box with nothing chosen passes a
    // null key.
    return SaveKind(m_dm, {m_name->text(), chosenKey(m_format), chosenKey(m_unit)});
}

QString TNewTypeParameter::caption(bool isNew) const {
    return KindEditorCaption(isNew);
}

QWidget* TNewTypeParameter::firstField() const {
    return m_name;
}

TListTypeParameter::TListTypeParameter(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueList(
          dm, prompter, dm.TbTypeParameter(),
          {{.field = "ID_TypeParameter",
            .title = QStringLiteral("Код"),
            .width = 60,
            .format = Format::Number,
            .alignment = Qt::AlignCenter},
           {.field = "Name", .title = QStringLiteral("Найменування"), .width = 380, .format = Format::Text}},
          parent) {
    setObjectName(QStringLiteral("TListTypeParameter"));
    setWindowTitle(KindListTitle());
    addSeparator();
    addCommand(QStringLiteral("Знайти ..."), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { openSearch(); });
    m_next = addCommand(QStringLiteral("Продовжити"), QKeySequence(Qt::Key_F3), [this] { searchNext(); });
    // "Продовжити" stays off until a search has a result to walk on through.
    m_next->setEnabled(false);
    newToolbarRow();
    addCommand(QStringLiteral("Пошук використання обраного параметра"), {}, [this] { showUsage(); });
    addCommand(QStringLiteral("Сортування по найменуванню"), {},
               [this] { guarded([this] { SortKinds(m_dm, false); }); });
    addCommand(QStringLiteral("Сортування по номеру"), {},
               [this] { guarded([this] { SortKinds(m_dm, true); }); });
    // The filter lets a typed character in the grid start a quick search.
    grid()->installEventFilter(this);
    resize(700, 480);
}

TNewTypeParameter& TListTypeParameter::kindEditor() {
    // Made on first use as a child of the list, then reused on every later call.
    if (!m_editor)
        m_editor = new TNewTypeParameter(m_dm, m_prompter, this);
    return *m_editor;
}

TNewForAll& TListTypeParameter::inputBox() {
    if (!m_input)
        m_input = new TNewForAll(this);
    return *m_input;
}

ui::ModalWindow* TListTypeParameter::editor() {
    return &kindEditor();
}

QString TListTypeParameter::deleteQuestion() const {
    return DeleteKindQuestion(currentName(dataset()));
}

void TListTypeParameter::rowDoubleClicked() {
    referenceDoubleClick(*this);
}

void TListTypeParameter::edited() {
    guarded([this] { dataset().refresh(); });
}

void TListTypeParameter::quickSearch(const QString& typed) {
    // eventFilter only calls this with non-empty text. A leading digit searches by record key,
    // anything else by name: "4" gives "Знайти код запису" and "К" gives "Знайти за назвою".
    const bool byKey = typed.front().isDigit();
    TNewForAll& box = inputBox();
    box.start(byKey ? QStringLiteral("Знайти код запису") : QStringLiteral("Знайти за назвою"), typed);
    // On cancel, nothing is searched and focus is not moved.
    if (box.execIn(ui::kModeEdit) != ui::kResultOk)
        return;
    // The box is captured by reference; it is a child of this list and outlives the call.
    guarded([this, byKey, &box] {
        const QString text = box.field()->text();
        std::optional<QString> missing;
        if (byKey) {
            // LocateKindByKey returns a message only when no kind has the typed key.
            missing = LocateKindByKey(m_dm, text);
        } else {
            // Through the search window, so that "Продовжити" walks on through what it found.
            searchWindow().textField()->setText(text);
            if (!searchWindow().find())
                missing = KindNameNotFound(text);
            // Rechecked after every name search, so a search that finds nothing turns "Продовжити"
            // off.
            m_next->setEnabled(searchWindow().hasResult());
        }
        // A search that finds nothing beeps and shows its message.
        if (missing) {
            QApplication::beep();
            m_prompter.notice(*missing);
        }
    });
    // Focus goes back to the grid, so the next keystroke can start a new search.
    grid()->setFocus();
}

TSeekParameter& TListTypeParameter::searchWindow() {
    if (!m_search)
        m_search = new TSeekParameter(m_dm, m_prompter, this);
    return *m_search;
}

void TListTypeParameter::openSearch() {
    // The search window opens in mode "Select", and the state of "Продовжити" follows its result
    // when it closes.
    searchWindow().execIn(ui::kModeSelect);
    m_next->setEnabled(searchWindow().hasResult());
    grid()->setFocus();
}

void TListTypeParameter::searchNext() {
    // A failure of findNext is handled by guarded() instead of leaving the slot.
    guarded([this] { searchWindow().findNext(); });
}

void TListTypeParameter::showUsage() {
    // KindUsage may return nothing, and then no notice is shown.
    guarded([this] {
        if (const std::optional<QString> usage = KindUsage(m_dm))
            m_prompter.notice(*usage);
    });
}

bool TListTypeParameter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys held with Ctrl, Alt or Meta are left alone, so shortcuts such as Ctrl+F still reach
        // their commands; Shift is allowed, so capitals start a search.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // The empty check comes before front(). Return, Enter and Escape are excluded, so they
        // keep their usual meaning in the list.
        if (plain && !text.isEmpty() && text.front().isPrint() && key->key() != Qt::Key_Return &&
            key->key() != Qt::Key_Enter && key->key() != Qt::Key_Escape) {
            quickSearch(text);
            // Returning true consumes the key, so the grid does not also act on it.
            return true;
        }
    }
    return CatalogueList::eventFilter(watched, event);
}

// --- units ---

TNewTypeUnit::TNewTypeUnit(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueEditor(dm, prompter, dm.TbTypeUnit(), parent) {
    setObjectName(QStringLiteral("TNewTypeUnit"));
    auto* fields = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Name"));
    // Unit names are capped at 50 characters, against 250 for kind names.
    m_name->setMaxLength(50);
    fields->addRow(QStringLiteral("Найменування"), m_name);
    form()->addLayout(fields);
    form()->addStretch(1);
    resize(420, 120);
}

void TNewTypeUnit::load() {
    m_name->setText(m_dataset.value(kName).toString());
}

std::optional<QString> TNewTypeUnit::store() {
    return SaveUnit(m_dm, m_name->text());
}

QString TNewTypeUnit::caption(bool isNew) const {
    return UnitEditorCaption(isNew);
}

QWidget* TNewTypeUnit::firstField() const {
    return m_name;
}

TListTypeUnit::TListTypeUnit(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueList(
          dm, prompter, dm.TbTypeUnit(),
          {{.field = "Name", .title = QStringLiteral("Найменування"), .width = 300, .format = Format::Text}},
          parent) {
    setObjectName(QStringLiteral("TListTypeUnit"));
    setWindowTitle(UnitListTitle());
    resize(380, 420);
}

TNewTypeUnit& TListTypeUnit::unitEditor() {
    if (!m_editor)
        m_editor = new TNewTypeUnit(m_dm, m_prompter, this);
    return *m_editor;
}

ui::ModalWindow* TListTypeUnit::editor() {
    return &unitEditor();
}

QString TListTypeUnit::deleteQuestion() const {
    return DeleteUnitQuestion(currentName(dataset()));
}

void TListTypeUnit::rowDoubleClicked() {
    referenceDoubleClick(*this);
}

void TListTypeUnit::edited() {
    guarded([this] { dataset().refresh(); });
}

// --- ways in ---

TListTypeParameter& kindList(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent) {
    // Only direct children are searched, so a list parented under some other widget is not reused
    // and a second one is made.
    if (auto* kept = parent->findChild<TListTypeParameter*>(QString(), Qt::FindDirectChildrenOnly))
        return *kept;
    return *new TListTypeParameter(dm, prompter, parent);
}

TListTypeUnit& unitList(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent) {
    if (auto* kept = parent->findChild<TListTypeUnit*>(QString(), Qt::FindDirectChildrenOnly))
        return *kept;
    return *new TListTypeUnit(dm, prompter, parent);
}

void openKindList(data::TDM4& dm, QWidget* parent) {
    // The kind list opens in mode "Edit", with the current prompter; unitList below does the same
    // for units.
    kindList(dm, ui::Prompter::current(), parent).execIn(ui::kModeEdit);
}

void openUnitList(data::TDM4& dm, QWidget* parent) {
    unitList(dm, ui::Prompter::current(), parent).execIn(ui::kModeEdit);
}

} // namespace velta::catalogue
