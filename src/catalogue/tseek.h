#pragma once
// The catalogue's search windows and the progress window: TSeekParameter (kinds by part of their
// name, walking the kind list through what it found), TSeekService (sections and subsections of
// every collection; choosing one puts the catalogue lists on it) and TGreed ("Рух процесу", two
// bars that long operations advance). The searches themselves are in search_rules.h.

#include "catalogue/search_rules.h"
#include "ui/modal_window.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace velta::ui {
class Prompter;
}

namespace velta::catalogue {

class TSeekParameter : public ui::ModalWindow {
    Q_OBJECT
public:
    TSeekParameter(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    QLineEdit* textField() const { return m_text; }
    QTableWidget* results() const { return m_results; }
    bool hasResult() const { return !m_found.empty(); }

public slots:
    // "Знайти": searches, then runs "Знайти далі" once; false when nothing was found.
    bool find();
    // "Знайти далі": the kind list to the current result, the cursor to the next (round).
    void findNext();

private:
    void showResults();

    data::TDM4& m_dm;
    ui::Prompter& m_prompter;
    QLineEdit* m_text;
    QTableWidget* m_results;
    std::vector<KindFound> m_found;
    int m_cursor = 0;
};

class TSeekService : public ui::ModalWindow {
    Q_OBJECT
public:
    TSeekService(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    QComboBox* collectionField() const { return m_collection; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* smallField() const { return m_small; }
    QLineEdit* tableField() const { return m_table; }
    QTableWidget* results() const { return m_results; }
    // The key of the row chosen by a double click once the window closed with "Ok".
    std::optional<int> chosenRow() const { return m_chosen; }

public slots:
    void find();
    void findNext();
    // Chooses the result row `index` and closes with "Ok".
    void choose(int index);

protected:
    void enterMode() override;

private:
    void fitHeight();

    data::TDM4& m_dm;
    ui::Prompter& m_prompter;
    QComboBox* m_collection;
    QLineEdit* m_name;
    QLineEdit* m_small;
    QLineEdit* m_table;
    QTableWidget* m_results;
    std::vector<SectionFound> m_found;
    std::optional<int> m_chosen;
};

// The heights of the two search windows without and with results.
inline constexpr int kSeekParameterHeight = 116;
inline constexpr int kSeekParameterResultHeight = 360;
inline constexpr int kSeekServiceHeight = 195;
inline constexpr int kSeekServiceResultHeight = 450;

class TGreed : public QDialog {
    Q_OBJECT
public:
    explicit TGreed(QWidget* parent = nullptr);
    QProgressBar* mainBar() const { return m_main; }
    QProgressBar* stepBar() const { return m_step; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QProgressBar* m_main;
    QProgressBar* m_step;
};

// "Пошук розділів" of the collection list `services`: the section search, kept as its child; a
// chosen row puts the collection, section and subsection lists on it, and its way down (its
// top-level section first) comes back.
std::optional<std::vector<int>> openSectionSearch(data::TDM4& dm, ui::Prompter& prompter, QWidget& services);

} // namespace velta::catalogue
