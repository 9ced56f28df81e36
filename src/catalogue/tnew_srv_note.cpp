/*
 * Edits one note row of TbSrvNote: head fields, four tabbed condition pages, a note reference or
 * formula, a coefficient and a comment. load fills every page's kind list from the TypeParameter
 * query and then copies the row into the widgets. applyRules then shows or hides pieces from the
 * condition count, each comparison and the calculation type. input collects all widgets into a
 * NoteInput, which store hands to SaveNote and swapConditions hands to SwapFirstConditions. The
 * kind list buttons work only after setKindChooser has been given a callable.
 */
#include "catalogue/tnew_srv_note.h"

#include "catalogue/service_rules.h"
#include "core/number_format.h"
#include "core/number_text.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/prompter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace velta::catalogue {

namespace {

// Page 1 uses the bare column name and pages 2 to 4 add their number: field("ValueFrom", 1) gives
// "ValueFrom", and field("ValueFrom", 3) gives "ValueFrom3".
QString field(const char* base, int k) {
    const QString name = QLatin1String(base);
    return k == 1 ? name : name + QString::number(k);
}

// A stored number as it is typed back: every digit it has, the current decimal separator.
QString numberText(const QVariant& v) {
    // Up to 15 significant digits in 'g' form, so 2.5 gives "2.5", shown as "2,5" when the current
    // separator is a comma.
    if (v.isNull())
        return {};
    QString t = QString::number(v.toDouble(), 'g', 15);
    t.replace(QLatin1Char('.'), core::NumberFormat::current().decimalSeparator);
    return t;
}

// A code stored as a choice: out of range falls back to the first.
void choose(QComboBox* box, const QVariant& code) {
    // A null code also selects the first entry. With three entries, code 7 falls back to index 0.
    const int i = code.isNull() ? 0 : code.toInt();
    box->setCurrentIndex(i >= 0 && i < box->count() ? i : 0);
}

} // namespace

TNewSrvNote::TNewSrvNote(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : CatalogueEditor(dm, prompter, dm.TbSrvNote(), parent) {
    setObjectName(QStringLiteral("TNewSrvNote"));

    auto* head = new QGridLayout;
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Number"));
    m_number->setMaximumWidth(90);
    m_table = new QLineEdit(this);
    m_table->setObjectName(QStringLiteral("NameTable"));
    m_table->setMaxLength(50);
    m_typeCalc = new QComboBox(this);
    m_typeCalc->setObjectName(QStringLiteral("ID_TypeCalc"));
    m_typeCalc->addItems(TypeCalcCaptions());
    m_count = new QComboBox(this);
    m_count->setObjectName(QStringLiteral("CountParameters"));
    m_count->addItems(ConditionCountCaptions());
    head->addWidget(new QLabel(QStringLiteral("Номер"), this), 0, 0);
    head->addWidget(m_number, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Таблиця"), this), 0, 2);
    head->addWidget(m_table, 0, 3);
    // The calculation type and condition count combos sit unlabelled under the number and the
    // table.
    head->addWidget(m_typeCalc, 1, 1, 1, 1);
    head->addWidget(m_count, 1, 3, 1, 1);
    head->setColumnStretch(3, 1);
    form()->addLayout(head);

    m_pages = new QTabWidget(this);
    // Pages are built in order, so tab index k - 1 and m_page[k - 1] are the same condition.
    for (int k = 1; k <= 4; ++k)
        m_page[size_t(k - 1)] = makePage(k);
    form()->addWidget(m_pages);

    auto* tail = new QGridLayout;
    m_noteNumberLabel = new QLabel(QStringLiteral("Примітка"), this);
    m_noteNumber = new QLineEdit(this);
    m_noteNumber->setObjectName(QStringLiteral("ID_Number"));
    m_noteNumber->setMaximumWidth(90);
    m_formulaLabel = new QLabel(QStringLiteral("Формула"), this);
    m_formula = new QLineEdit(this);
    m_formula->setObjectName(QStringLiteral("Formula"));
    m_formula->setMaxLength(100);
    auto* reference = new QHBoxLayout;
    reference->addWidget(m_noteNumber);
    reference->addWidget(m_formula, 1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(m_noteNumberLabel);
    labels->addWidget(m_formulaLabel);
    tail->addLayout(labels, 0, 0);
    tail->addLayout(reference, 0, 1);
    m_kof = new QLineEdit(this);
    m_kof->setObjectName(QStringLiteral("Kof"));
    m_kof->setMaximumWidth(120);
    m_constant = new QRadioButton(QStringLiteral("Постійний"), this);
    m_variable = new QRadioButton(QStringLiteral("Змінний"), this);
    auto* kofKind = new QButtonGroup(this);
    kofKind->addButton(m_constant);
    kofKind->addButton(m_variable);
    auto* kofRow = new QHBoxLayout;
    kofRow->addWidget(m_kof);
    kofRow->addWidget(m_constant);
    kofRow->addWidget(m_variable);
    kofRow->addStretch(1);
    tail->addWidget(new QLabel(QStringLiteral("Коефіцієнт"), this), 1, 0);
    tail->addLayout(kofRow, 1, 1);
    form()->addLayout(tail);

    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("Name"));
    form()->addWidget(new QLabel(QStringLiteral("Коментарі"), this));
    form()->addWidget(m_comment, 1);

    form()->addLayout(stampsRow(m_created, m_edited));

    // Changing the calculation type or the condition count re-runs applyRules, so the form follows
    // the choice at once.
    connect(m_typeCalc, &QComboBox::currentIndexChanged, this, [this] { applyRules(); });
    connect(m_count, &QComboBox::currentIndexChanged, this, [this] { applyRules(); });
    // Must come after the pages exist; the empty chooser disables every page's list button until a
    // real one is set.
    setKindChooser({});
    resize(640, 600);
}

TNewSrvNote::Page TNewSrvNote::makePage(int k) {
    Page p;
    auto* tab = new QWidget(m_pages);
    auto* tabLayout = new QVBoxLayout(tab);
    // The fields sit in their own widget inside the tab, so applyRules can hide a condition while
    // its tab stays.
    p.content = new QWidget(tab);
    tabLayout->addWidget(p.content);
    tabLayout->addStretch(1);
    auto* grid = new QGridLayout(p.content);

    p.kind = new QComboBox(p.content);
    p.kind->setObjectName(field("ID_TypeParameter", k));
    p.kind->setMinimumWidth(300);
    p.kindList = new QToolButton(p.content);
    p.kindList->setText(QStringLiteral("Список видів параметру"));
    // k is captured so the button knows which page's kind to replace.
    connect(p.kindList, &QToolButton::clicked, this, [this, k] { chooseKind(k); });
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(p.kind, 1);
    kindRow->addWidget(p.kindList);
    // Only page 1 gets the swap button; it swaps the first two conditions.
    if (k == 1) {
        m_swap = new QToolButton(p.content);
        m_swap->setText(QStringLiteral("<>"));
        m_swap->setToolTip(QStringLiteral("Поміняти місцями параметри"));
        connect(m_swap, &QToolButton::clicked, this, &TNewSrvNote::swapConditions);
        kindRow->addWidget(m_swap);
    }
    grid->addWidget(new QLabel(KindLabel(k), p.content), 0, 0);
    grid->addLayout(kindRow, 0, 1, 1, 3);

    p.comparison = new QComboBox(p.content);
    p.comparison->setObjectName(field("ID_TypeValue", k));
    p.comparison->addItems(ComparisonCaptions());
    connect(p.comparison, &QComboBox::currentIndexChanged, this, [this] { applyRules(); });
    grid->addWidget(p.comparison, 1, 1);

    p.lowerLabel = new QLabel(LowerValueLabel(0), p.content);
    p.lower = new QLineEdit(p.content);
    p.lower->setObjectName(field("ValueFrom", k));
    p.upperLabel = new QLabel(QStringLiteral("Значення (до)"), p.content);
    p.upper = new QLineEdit(p.content);
    p.upper->setObjectName(field("ValueTo", k));
    grid->addWidget(p.lowerLabel, 2, 0);
    grid->addWidget(p.lower, 2, 1);
    grid->addWidget(p.upperLabel, 2, 2);
    grid->addWidget(p.upper, 2, 3);

    p.byDefault = new QLineEdit(p.content);
    p.byDefault->setObjectName(field("Default", k));
    p.divisor = new QComboBox(p.content);
    p.divisor->setObjectName(field("Divisor", k));
    // Each divisor item carries its integer as data, so setCondition finds a stored divisor with
    // findData.
    for (int d : NoteDivisors())
        p.divisor->addItem(QString::number(d), d);
    grid->addWidget(new QLabel(QStringLiteral("За умовчанням"), p.content), 3, 0);
    grid->addWidget(p.byDefault, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Делитель"), p.content), 3, 2);
    grid->addWidget(p.divisor, 3, 3);

    // Only pages 2 to 4 get the and/or choice; load and input touch these buttons only for k > 1.
    if (k > 1) {
        p.andJoin = new QRadioButton(JoinCaption(k, false), p.content);
        p.orJoin = new QRadioButton(JoinCaption(k, true), p.content);
        auto* join = new QButtonGroup(this);
        join->addButton(p.andJoin);
        join->addButton(p.orJoin);
        auto* joinRow = new QHBoxLayout;
        joinRow->addWidget(p.andJoin);
        joinRow->addWidget(p.orJoin);
        joinRow->addStretch(1);
        grid->addLayout(joinRow, 4, 0, 1, 4);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    m_pages->addTab(tab, QStringLiteral("Параметр %1").arg(k));
    return p;
}

void TNewSrvNote::setKindChooser(KindChooser chooser) {
    m_chooseKind = std::move(chooser);
    for (const Page& p : m_page)
        p.kindList->setEnabled(bool(m_chooseKind));
}

void TNewSrvNote::fillKinds() {
    // Runs the query on every call. Each page's list is cleared, which loses its selection, so
    // callers set the kinds again afterwards; the Name column is shown and the key is the item
    // data.
    const data::QueryResult r = m_dm.service()->run(
        QStringLiteral(R"(Select "ID_TypeParameter", "Name" From "TypeParameter" Order By "Name")"), {});
    for (Page& p : m_page) {
        // Signals from the kind box are blocked while it is emptied and refilled.
        const QSignalBlocker quiet(p.kind);
        p.kind->clear();
        for (const auto& row : r.rows)
            p.kind->addItem(row[1].toString(), row[0]);
    }
}

void TNewSrvNote::setKind(Page& p, const QVariant& kind) {
    // A null kind leaves the box with no selection, which condition() reads back as null.
    if (kind.isNull()) {
        p.kind->setCurrentIndex(-1);
        return;
    }
    int i = p.kind->findData(kind.toInt());
    if (i < 0) {
        // A kind no longer in the list keeps its key rather than being lost at the save.
        p.kind->addItem(QString::number(kind.toInt()), kind.toInt());
        i = p.kind->count() - 1;
    }
    p.kind->setCurrentIndex(i);
}

void TNewSrvNote::setCondition(int k, const NoteConditionInput& c) {
    Page& p = m_page[size_t(k - 1)];
    setKind(p, c.kind);
    // Comparison codes outside 0 to 8 show as the first comparison.
    p.comparison->setCurrentIndex(c.comparison >= 0 && c.comparison <= 8 ? c.comparison : 0);
    p.lower->setText(c.from);
    p.upper->setText(c.to);
    p.byDefault->setText(c.byDefault);
    // A null divisor, or one not among the items (findData gives -1), leaves no divisor selected.
    p.divisor->setCurrentIndex(c.divisor.isNull() ? -1 : p.divisor->findData(c.divisor.toInt()));
}

NoteConditionInput TNewSrvNote::condition(int k) const {
    const Page& p = m_page[size_t(k - 1)];
    NoteConditionInput c;
    // No selected kind or divisor gives a null value, and a comparison with no selection (-1) is
    // stored as 0.
    c.kind = p.kind->currentIndex() >= 0 ? p.kind->currentData() : QVariant();
    c.comparison = std::max(0, p.comparison->currentIndex());
    c.from = p.lower->text();
    c.to = p.upper->text();
    c.byDefault = p.byDefault->text();
    c.divisor = p.divisor->currentIndex() >= 0 ? p.divisor->currentData() : QVariant();
    return c;
}

void TNewSrvNote::load() {
    // The lists must be filled before setCondition, because setKind looks the stored keys up in
    // them.
    fillKinds();
    const data::Dataset& ds = m_dataset;
    m_number->setText(integerText(ds.value(QStringLiteral("Number"))));
    m_table->setText(ds.value(QStringLiteral("NameTable")).toString());
    choose(m_typeCalc, ds.value(QStringLiteral("ID_TypeCalc")));
    choose(m_count, ds.value(QStringLiteral("CountParameters")));
    for (int k = 1; k <= 4; ++k) {
        NoteConditionInput c;
        c.kind = ds.value(field("ID_TypeParameter", k));
        const QVariant comparison = ds.value(field("ID_TypeValue", k));
        c.comparison = comparison.isNull() ? 0 : comparison.toInt();
        c.from = numberText(ds.value(field("ValueFrom", k)));
        c.to = numberText(ds.value(field("ValueTo", k)));
        c.byDefault = numberText(ds.value(field("Default", k)));
        c.divisor = ds.value(field("Divisor", k));
        setCondition(k, c);
        if (k > 1) {
            // Operator 1 means "or"; any other value, null included, means "and".
            const bool orJoin = ds.value(field("Operator", k)).toInt() == 1;
            m_page[size_t(k - 1)].orJoin->setChecked(orJoin);
            m_page[size_t(k - 1)].andJoin->setChecked(!orJoin);
        }
    }
    m_noteNumber->setText(integerText(ds.value(QStringLiteral("ID_Number"))));
    m_formula->setText(ds.value(QStringLiteral("Formula")).toString());
    m_kof->setText(numberText(ds.value(QStringLiteral("Kof"))));
    // ID_TypeKof 1 means a variable coefficient; anything else means constant.
    const bool variable = ds.value(QStringLiteral("ID_TypeKof")).toInt() == 1;
    m_variable->setChecked(variable);
    m_constant->setChecked(!variable);
    m_comment->setPlainText(NoteToText(ds.value(QStringLiteral("Name"))));
    loadStamps(m_created, m_edited);
    m_pages->setCurrentIndex(0);
    // Run last so the labels and visibility match every loaded comparison and count, not only the
    // values set before the last signal.
    applyRules();
}

void TNewSrvNote::applyRules() {
    const int count = m_count->currentIndex();
    for (int k = 1; k <= 4; ++k) {
        Page& p = m_page[size_t(k - 1)];
        // Whether a page's fields show is decided by ConditionShown from the page number and the
        // count index.
        p.content->setVisible(ConditionShown(k, count));
        const int comparison = p.comparison->currentIndex();
        p.lowerLabel->setText(LowerValueLabel(comparison));
        p.upperLabel->setVisible(HasUpperBound(comparison));
        p.upper->setVisible(HasUpperBound(comparison));
    }
    // For the note type only the note number is shown, otherwise only the formula.
    const bool reference = m_typeCalc->currentIndex() == kTypeCalcNote;
    m_noteNumberLabel->setVisible(reference);
    m_noteNumber->setVisible(reference);
    m_formulaLabel->setVisible(!reference);
    m_formula->setVisible(!reference);
}

NoteInput TNewSrvNote::input() const {
    NoteInput in;
    in.number = m_number->text();
    in.table = m_table->text();
    // A combo with no selection (-1) is sent as 0.
    in.typeCalc = std::max(0, m_typeCalc->currentIndex());
    in.count = std::max(0, m_count->currentIndex());
    for (int k = 1; k <= 4; ++k) {
        in.conditions[size_t(k - 1)] = condition(k);
        if (k > 1)
            in.orJoins[size_t(k - 2)] = m_page[size_t(k - 1)].orJoin->isChecked();
    }
    in.formula = m_formula->text();
    in.noteNumber = m_noteNumber->text();
    in.kof = m_kof->text();
    in.variableKof = m_variable->isChecked();
    in.comment = m_comment->toPlainText();
    return in;
}

void TNewSrvNote::swapConditions() {
    NoteInput in = input();
    // When SwapFirstConditions refuses, the form stays as it was.
    if (!SwapFirstConditions(in))
        return;
    // Only pages 1 and 2 are rewritten; the joins and all other fields stay on screen as they
    // were.
    for (int k = 1; k <= 2; ++k)
        setCondition(k, in.conditions[size_t(k - 1)]);
    applyRules();
}

void TNewSrvNote::chooseKind(int k) {
    // Without a chooser (the constructor's default) the button does nothing.
    if (!m_chooseKind)
        return;
    Page& p = m_page[size_t(k - 1)];
    // The chooser gets the page's current kind; nullopt means it was cancelled and nothing
    // changes.
    const std::optional<QVariant> chosen = m_chooseKind(condition(k).kind);
    if (!chosen)
        return;
    // The list may have gained a kind meanwhile.
    const QVariant keep = chosen->isNull() ? QVariant() : *chosen;
    // All four kinds are read before fillKinds clears the lists, then restored, with page k taking
    // the chosen one.
    std::array<QVariant, 4> kinds;
    for (int i = 1; i <= 4; ++i)
        kinds[size_t(i - 1)] = condition(i).kind;
    fillKinds();
    for (int i = 1; i <= 4; ++i)
        setKind(m_page[size_t(i - 1)], i == k ? keep : kinds[size_t(i - 1)]);
    p.kind->setFocus();
}

std::optional<QString> TNewSrvNote::store() {
    // Returns SaveNote's result for the current input.
    return SaveNote(m_dm, input());
}

QString TNewSrvNote::caption(bool isNew) const {
    return NoteEditorCaption(isNew);
}

QWidget* TNewSrvNote::firstField() const {
    return m_number;
}

} // namespace velta::catalogue
