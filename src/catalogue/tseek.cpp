/*
 * Builds the catalogue's two search dialogs and its progress dialog. TSeekParameter runs FindKinds
 * on the typed text, lists what it found and moves the kind table through the results, one per
 * "Знайти далі". TSeekService runs FindSections on four criteria and, on a double click, keeps the
 * chosen row's key and closes with Ok. openSectionSearch reuses or creates the section search as a
 * child of the collection list, runs it in select mode and turns the chosen key into a path with
 * PositionOnRow. Both searches use the hidden result grid and the three-button row built below,
 * and report search errors through the Prompter instead of letting them escape.
 */
#include "catalogue/tseek.h"

#include "core/number_format.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

namespace velta::catalogue {

namespace {

// The grid starts hidden; showResults and fitHeight show it only when a search found something,
// and they grow the window to the result height at the same time.
QTableWidget* resultGrid(QWidget* parent, const QStringList& titles) {
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QStringLiteral("Results"));
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->hide();
    return grid;
}

QHBoxLayout* buttonRow(QWidget* owner, const std::function<void()>& find, const std::function<void()>& next,
                       const std::function<void()>& cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const std::pair<QString, std::function<void()>> buttons[] = {
        {QStringLiteral("Знайти"), find},
        {QStringLiteral("Знайти далі"), next},
        {QStringLiteral("Відмінити"), cancel},
    };
    for (const auto& [caption, run] : buttons) {
        auto* b = new QPushButton(caption, owner);
        // Auto-default is off, so no button becomes the one Enter presses; Enter in a search field
        // runs find through that field's returnPressed connection instead.
        b->setAutoDefault(false);
        // The lambda copies `run` because the array holding the callables ends with this function,
        // while the buttons outlive it.
        QObject::connect(b, &QPushButton::clicked, owner, [run] { run(); });
        row->addWidget(b);
    }
    return row;
}

QTableWidgetItem* cell(const QString& text) {
    return new QTableWidgetItem(text);
}

} // namespace

// --- kinds ---

TSeekParameter::TSeekParameter(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : ui::ModalWindow(parent), m_dm(dm), m_prompter(prompter) {
    setObjectName(QStringLiteral("TSeekParameter"));
    setWindowTitle(QStringLiteral("Пошук параметру"));
    auto* layout = new QVBoxLayout(this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text"));
    layout->addWidget(m_text);
    layout->addLayout(buttonRow(
        this, [this] { find(); }, [this] { findNext(); }, [this] { finishCancel(); }));
    m_results = resultGrid(this, {QStringLiteral("Код"), QStringLiteral("Найменування")});
    layout->addWidget(m_results, 1);
    connect(m_text, &QLineEdit::returnPressed, this, [this] { find(); });
    // A double click puts the kind list on that result's key and closes with Ok; a row outside the
    // results is ignored.
    connect(m_results, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < int(m_found.size())) {
            m_dm.TbTypeParameter().locate(QStringLiteral("ID_TypeParameter"), m_found[size_t(row)].key);
            finishOk();
        }
    });
    resize(440, kSeekParameterHeight);
}

bool TSeekParameter::find() {
    // An error from FindKinds leaves an empty result and a message instead of escaping the slot.
    try {
        m_found = FindKinds(m_dm, m_text->text());
    } catch (const std::exception& e) {
        m_found.clear();
        m_prompter.error(QString::fromUtf8(e.what()));
    }
    // Resetting the cursor makes findNext locate the first result. With three results, find
    // locates result 0 and highlights row 1; each later findNext locates the highlighted one (1,
    // then 2), and the modulo wraps the highlight back to row 0.
    m_cursor = 0;
    showResults();
    findNext();
    return !m_found.empty();
}

void TSeekParameter::findNext() {
    // With nothing found, the kind list stays where it was.
    if (m_found.empty())
        return;
    m_dm.TbTypeParameter().locate(QStringLiteral("ID_TypeParameter"), m_found[size_t(m_cursor)].key);
    m_cursor = (m_cursor + 1) % int(m_found.size());
    // The highlighted row is the one the next call will locate, not the one just located.
    m_results->selectRow(m_cursor);
}

void TSeekParameter::showResults() {
    m_results->setRowCount(int(m_found.size()));
    for (int r = 0; r < int(m_found.size()); ++r) {
        m_results->setItem(r, 0, cell(QString::number(m_found[size_t(r)].key)));
        m_results->setItem(r, 1, cell(m_found[size_t(r)].name));
    }
    m_results->setVisible(!m_found.empty());
    resize(width(), m_found.empty() ? kSeekParameterHeight : kSeekParameterResultHeight);
}

// --- sections ---

TSeekService::TSeekService(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : ui::ModalWindow(parent), m_dm(dm), m_prompter(prompter) {
    setObjectName(QStringLiteral("TSeekService"));
    setWindowTitle(QStringLiteral("Пошук розділу"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    m_collection = new QComboBox(this);
    m_collection->setObjectName(QStringLiteral("Service"));
    // Editable with NoInsert: any text can be typed as a criterion, but Enter does not add it to
    // the list of collections.
    m_collection->setEditable(true);
    m_collection->setInsertPolicy(QComboBox::NoInsert);
    m_name = new QLineEdit(this);
    m_small = new QLineEdit(this);
    m_table = new QLineEdit(this);
    fields->addRow(QStringLiteral("Збірник"), m_collection);
    fields->addRow(QStringLiteral("Назва"), m_name);
    fields->addRow(QStringLiteral("Пункт"), m_small);
    fields->addRow(QStringLiteral("Таблиця"), m_table);
    layout->addLayout(fields);
    layout->addLayout(buttonRow(
        this, [this] { find(); }, [this] { findNext(); }, [this] { finishCancel(); }));
    m_results = resultGrid(this, {QStringLiteral("Дата"), QStringLiteral("Збірник"),
                                  QStringLiteral("Таблиця"), QStringLiteral("Розділ")});
    m_results->setColumnWidth(0, 80);
    m_results->setColumnWidth(1, 260);
    m_results->setColumnWidth(2, 80);
    layout->addWidget(m_results, 1);
    // The combo's own line edit is included, so Enter in any of the four criteria runs find.
    for (QLineEdit* e : {m_collection->lineEdit(), m_name, m_small, m_table})
        connect(e, &QLineEdit::returnPressed, this, [this] { find(); });
    connect(m_results, &QTableWidget::cellDoubleClicked, this, [this](int row) { choose(row); });
    resize(760, kSeekServiceHeight);
}

// Runs on each opening. It clears an earlier choice, so a cancelled opening yields no row, and it
// reloads the collection names so that ones added since then appear.
void TSeekService::enterMode() {
    m_chosen.reset();
    // The collections as they are now, the typed text kept.
    const QString typed = m_collection->currentText();
    // clear() also empties the edit text, which is why the typed text was saved first;
    // setCurrentIndex(-1) keeps the first name from replacing it before it is put back.
    m_collection->clear();
    try {
        m_collection->addItems(CollectionNames(m_dm));
    } catch (const std::exception& e) {
        // After a failure the list stays empty, but the typed text is still restored below.
        m_prompter.error(QString::fromUtf8(e.what()));
    }
    m_collection->setCurrentIndex(-1);
    m_collection->setEditText(typed);
    m_collection->setFocus();
}

void TSeekService::find() {
    try {
        m_found = FindSections(
            m_dm, {m_collection->currentText(), m_name->text(), m_small->text(), m_table->text()});
    } catch (const std::exception& e) {
        m_found.clear();
        m_prompter.error(QString::fromUtf8(e.what()));
    }
    const QString dateFormat = core::NumberFormat::current().shortDateFormat;
    m_results->setRowCount(int(m_found.size()));
    for (int r = 0; r < int(m_found.size()); ++r) {
        const SectionFound& f = m_found[size_t(r)];
        m_results->setItem(r, 0, cell(f.date.toString(dateFormat)));
        m_results->setItem(r, 1, cell(f.collectionName));
        m_results->setItem(r, 2, cell(f.table));
        // The last column joins number and name, so number 4 and name "Назва" give "4. Назва".
        m_results->setItem(r, 3, cell(QString::number(f.number) + QStringLiteral(". ") + f.name));
    }
    // With no current row, the findNext below selects row 0.
    m_results->setCurrentCell(-1, -1);
    fitHeight();
    findNext();
}

void TSeekService::findNext() {
    if (m_found.empty())
        return;
    // With three rows, no current row or row 2 gives row 0, and row 0 gives row 1.
    const int at = m_results->currentRow();
    m_results->selectRow(at < 0 || at + 1 >= int(m_found.size()) ? 0 : at + 1);
}

void TSeekService::choose(int index) {
    // An index outside the results does nothing and leaves the window open.
    if (index < 0 || index >= int(m_found.size()))
        return;
    // Keeps the result's row key rather than the grid row; openSectionSearch reads it back through
    // chosenRow.
    m_chosen = m_found[size_t(index)].row;
    finishOk();
}

void TSeekService::fitHeight() {
    m_results->setVisible(!m_found.empty());
    resize(width(), m_found.empty() ? kSeekServiceHeight : kSeekServiceResultHeight);
}

// --- progress ---

TGreed::TGreed(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TGreed"));
    setWindowTitle(QStringLiteral("Рух процесу"));
    auto* layout = new QVBoxLayout(this);
    m_main = new QProgressBar(this);
    m_step = new QProgressBar(this);
    layout->addWidget(m_main);
    layout->addWidget(m_step);
    resize(420, 90);
}

void TGreed::showEvent(QShowEvent* event) {
    // Both bars return to zero each time the dialog is shown, so a reused dialog does not start
    // with the previous operation's progress.
    m_main->setValue(0);
    m_step->setValue(0);
    QDialog::showEvent(event);
}

std::optional<std::vector<int>> openSectionSearch(data::TDM4& dm, ui::Prompter& prompter, QWidget& services) {
    // Only a direct child counts. Creating the search with `services` as parent keeps one window,
    // whose criteria and results stay between openings.
    auto* search = services.findChild<TSeekService*>(QString(), Qt::FindDirectChildrenOnly);
    if (!search)
        search = new TSeekService(dm, prompter, &services);
    // Cancel, or Ok without a chosen row, returns nothing.
    if (search->execIn(ui::kModeSelect) != ui::kResultOk || !search->chosenRow())
        return std::nullopt;
    try {
        // PositionOnRow gives no path when the chosen row no longer exists, and that case is
        // reported as a deleted section.
        if (std::optional<std::vector<int>> path = PositionOnRow(dm, *search->chosenRow()))
            return path;
        prompter.error(QStringLiteral("Розділ не знайдено: його вже видалено."));
    } catch (const std::exception& e) {
        prompter.error(QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

} // namespace velta::catalogue
