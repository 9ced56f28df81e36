/*
 * Builds the search dialog and connects it to the search routines of calc/cost_search.h. The
 * criteria form is read by criteria(), sbFindClick runs calc::SearchCosts into m_found, the result
 * set the dialog owns, and each step hands m_found and TbCost to calc::StepCostSearch. The grid
 * shows m_found through a DatasetModel, and a double click locates the clicked row's ID_Cost in
 * TbCost. A failed search closes m_found, which turns hasResult false and resets the status
 * panels. Errors from searching, stepping, printing and locating are shown through the Prompter
 * and go no further.
 */
#include "estimates/tseek_cost.h"

#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/dataset_model.h"
#include "ui/help_window.h"
#include "ui/prompter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace velta::estimates {

namespace {

using Column = ui::DatasetColumn;
using Format = ui::DatasetColumn::Format;

// The grid's columns in display order; each width is handed to ui::FittedWidth in build() as the
// starting width, and both money columns share ui::kMoneyPattern.
std::vector<Column> resultColumns() {
    return {
        {.field = "Cost_Number", .title = "Рахунок", .width = 70},
        {.field = "Cost_Date", .title = "Дата", .width = 70, .format = Format::Date},
        {.field = "Cust_Name", .title = "Замовник", .width = 160},
        {.field = "Address", .title = "Адреса", .width = 160},
        {.field = "Area", .title = "Площа, кв.м", .width = 80, .format = Format::Number, .pattern = "0.00"},
        {.field = "Sum_Full",
         .title = "Кошторис",
         .width = 80,
         .format = Format::Number,
         .pattern = ui::kMoneyPattern},
        {.field = "Sum_Real",
         .title = "Договірна",
         .width = 80,
         .format = Format::Number,
         .pattern = ui::kMoneyPattern},
    };
}

} // namespace

// m_found is created in the initializer list, before build() runs, because build() hands *m_found
// to the grid's model.
TSeekCost::TSeekCost(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter), m_found(calc::MakeCostSearchDataset(*dm.velta())) {
    setObjectName(QStringLiteral("TSeekCost"));
    setWindowTitle(QStringLiteral("Пошук"));
    build();
    resize(780, 560);
}

// The unique_ptr member m_found is released only after this body returns, so the model is deleted
// while the data it reads still exists.
TSeekCost::~TSeekCost() {
    // The grid's model goes before the result set it reads.
    delete m_model;
}

// Lays out, top to bottom, the criteria form, the button row, the result grid and a three-panel
// status bar. The form has one row per entry of calc::CostSearchFields, with the caption in column
// 0 and the editable value in column 1.
void TSeekCost::build() {
    auto* layout = new QVBoxLayout(this);

    const auto& fields = calc::CostSearchFields();
    m_form = new QTableWidget(int(fields.size()), 2, this);
    m_form->setObjectName(QStringLiteral("ValueListEdit"));
    m_form->setHorizontalHeaderLabels({QStringLiteral("Поле"), QStringLiteral("Значение")});
    m_form->verticalHeader()->hide();
    // Each row is the font height plus 6 pixels; the fixed height below is computed from this
    // size.
    m_form->verticalHeader()->setDefaultSectionSize(m_form->fontMetrics().height() + 6);
    m_form->setColumnWidth(0, 190);
    m_form->horizontalHeader()->setStretchLastSection(true);
    m_form->setSelectionMode(QAbstractItemView::SingleSelection);
    m_form->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int row = 0; row < m_form->rowCount(); ++row) {
        auto* caption = new QTableWidgetItem(QString::fromUtf8(fields[size_t(row)].caption));
        // The captions are fixed.
        caption->setFlags(Qt::ItemIsEnabled);
        m_form->setItem(row, 0, caption);
        m_form->setItem(row, 1, new QTableWidgetItem());
    }
    // Sized to show every row without scrolling: a 24-pixel header, 12 rows of 20 pixels and a
    // 1-pixel frame give 24 + 240 + 2 = 266.
    m_form->setFixedHeight(m_form->horizontalHeader()->sizeHint().height() +
                           m_form->rowCount() * m_form->verticalHeader()->defaultSectionSize() +
                           2 * m_form->frameWidth());
    // The cursor starts on the first value cell, so typing goes straight into a criterion.
    m_form->setCurrentCell(0, 1);
    m_form->installEventFilter(this);
    // Enter that ends the typing of a value runs the search as well.
    connect(m_form->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // An editor closed with Enter reports SubmitModelCache; Tab, Esc or a focus change
                // close it with other hints, and those do not search.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    sbFindClick();
            });
    layout->addWidget(m_form);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Enter does not press a button; the form handles Enter itself.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_find = button("sbFind", "Знайти");
    m_findNext = button("sbFindNext", "Продовжити пошук");
    m_print = button("sbPrint", "Друк списку");
    buttons->addStretch(1);
    m_close = button("sbClose", "Відмінити");
    // Stepping stays off until a search succeeds, and printing stays off until setPrintSearchList
    // supplies a hook.
    m_findNext->setEnabled(false);
    m_print->setEnabled(false);
    connect(m_find, &QPushButton::clicked, this, &TSeekCost::sbFindClick);
    connect(m_findNext, &QPushButton::clicked, this, &TSeekCost::sbFindNextClick);
    connect(m_print, &QPushButton::clicked, this, &TSeekCost::sbPrintClick);
    // Closing only rejects the dialog; m_found and the typed criteria are left as they are.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    m_grid->verticalHeader()->setFixedWidth(12);
    m_model = new ui::DatasetModel(*m_found, resultColumns());
    m_grid->setModel(m_model);
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->horizontalHeader()->resizeSection(
            c, ui::FittedWidth(*m_grid, m_model->column(c), m_model->column(c).width));
    // Any message that linkCurrentRow reports through this callback is shown as an error.
    ui::linkCurrentRow(*m_grid, *m_model, [this](const QString& message) { m_prompter.error(message); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { locateInList(index.row()); });
    layout->addWidget(m_grid, 1);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (int width : {150, 200, 150}) {
        auto* panel = new QLabel(status);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setFixedWidth(width);
        status->addWidget(panel);
        m_panels << panel;
    }
    // Null totals make calc::CostSearchPanelTexts produce the texts for having no result.
    showTotals(nullptr);
    layout->addWidget(status);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { ui::showHelp(QStringLiteral("Seek")); });
}

// Form row n becomes c.texts[n], in the order of CostSearchFields that build() used for the rows.
calc::CostSearchCriteria TSeekCost::criteria() const {
    calc::CostSearchCriteria c;
    for (int row = 0; row < m_form->rowCount(); ++row)
        c.texts[size_t(row)] = m_form->item(row, 1)->text();
    return c;
}

// A row outside the form has no item and is ignored.
void TSeekCost::setCriterion(int row, const QString& text) {
    if (QTableWidgetItem* item = m_form->item(row, 1))
        item->setText(text);
}

// A result exists only while m_found is open, and a failed search closes it.
bool TSeekCost::hasResult() const {
    return m_found->isOpen();
}

QStringList TSeekCost::panelTexts() const {
    QStringList texts;
    for (const QLabel* panel : m_panels)
        texts << panel->text();
    return texts;
}

// texts.value(i) gives an empty string for any panel the helper supplies no text for.
void TSeekCost::showTotals(const calc::CostSearchTotals* totals) {
    const QStringList texts = calc::CostSearchPanelTexts(totals);
    for (int i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setText(texts.value(i));
}

// Stepping is disabled first, so a failed search leaves it off. Both failure paths close m_found
// and reset the panels; CostSearchError is caught on its own so that its message() is shown. On
// success the result set is rewound to its first row and the first step runs at once.
void TSeekCost::sbFindClick() {
    m_findNext->setEnabled(false);
    calc::CostSearchTotals totals;
    try {
        totals = calc::SearchCosts(*m_found, criteria());
    } catch (const calc::CostSearchError& e) {
        m_found->close();
        showTotals(nullptr);
        m_prompter.error(e.message());
        return;
    } catch (const std::exception& e) {
        m_found->close();
        showTotals(nullptr);
        m_prompter.error(QString::fromUtf8(e.what()));
        return;
    }
    showTotals(&totals);
    m_found->first();
    m_findNext->setEnabled(true);
    sbFindNextClick();
}

// A failed step is shown, but the result set and the enabled state are kept.
void TSeekCost::sbFindNextClick() {
    try {
        calc::StepCostSearch(*m_found, m_dm.TbCost());
    } catch (const std::exception& e) {
        m_prompter.error(QString::fromUtf8(e.what()));
    }
}

// The step runs even when there is no result; what happens then is up to calc::StepCostSearch.
void TSeekCost::findNext() {
    m_findNext->setEnabled(hasResult());
    sbFindNextClick();
}

// Without a hook or without a result, nothing happens.
void TSeekCost::sbPrintClick() {
    if (!m_printList || !hasResult())
        return;
    try {
        m_printList(*m_found);
    } catch (const std::exception& e) {
        m_prompter.error(QString::fromUtf8(e.what()));
    }
}

void TSeekCost::setPrintSearchList(std::function<void(data::Dataset&)> print) {
    m_printList = std::move(print);
    // Passing an empty std::function disables the button again.
    m_print->setEnabled(bool(m_printList));
}

// row indexes m_found directly. A missing result, a row out of range or a closed TbCost makes this
// do nothing.
void TSeekCost::locateInList(int row) {
    if (!hasResult() || row < 0 || row >= m_found->recordCount())
        return;
    try {
        data::Dataset& costs = m_dm.TbCost();
        if (costs.isOpen())
            costs.locate(QStringLiteral("ID_Cost"),
                         m_found->valueAt(row, m_found->fieldIndex(QStringLiteral("ID_Cost"))));
    } catch (const std::exception& e) {
        m_prompter.error(QString::fromUtf8(e.what()));
    }
}

bool TSeekCost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_form && event->type() == QEvent::KeyPress) {
        // Enter in an open editor comes here too, passed up from the editor, before the editor's
        // text reaches the form; that search runs when the editor closes.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter counts here only while the form itself has focus, that is with no editor open. It
        // then runs the search and is consumed; every other key goes on as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_form->hasFocus()) {
            sbFindClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velta::estimates
