#pragma once
// The search window TSeekCost ("Пошук"): the twelve criteria in a two-column form, the found
// estimates with their count, area and sum in the status panels, and the step through them, each
// step making the found estimate current in the estimate list. The window is created on first use
// and kept with its result set, so the criteria stay filled between openings and the main
// window's "Продовжити" steps through the last result after the window has closed.
//
// What the search and the step do lives in calc/cost_search.h; the window gathers the criteria,
// shows what comes back and reports a criterion it cannot read through the Prompter.

#include "calc/cost_search.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace velta::data {
class Dataset;
class TDM4;
} // namespace velta::data

namespace velta::ui {
class DatasetModel;
class Prompter;
} // namespace velta::ui

namespace velta::estimates {

class TSeekCost : public QDialog {
    Q_OBJECT
public:
    TSeekCost(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    ~TSeekCost() override;

    // The criteria as typed in the form, and a way to type one (row as in calc::search_row).
    calc::CostSearchCriteria criteria() const;
    void setCriterion(int row, const QString& text);

    // "Знайти": searches; a criterion that cannot be read, or a failure of the database, is shown
    // and leaves no result (the step has nothing to go through).
    void sbFindClick();
    // "Продовжити пошук": the step.
    void sbFindNextClick();
    // "Продовжити" of the main window: the button enabled exactly when there is a result, then
    // the step.
    void findNext();
    // "Друк списку": hands the result set to the print hook.
    void sbPrintClick();

    // Prints the list of found estimates (the report template of the list in preview, reading
    // the result set as "frxSelect"). Until it is set, "Друк списку" stays disabled.
    void setPrintSearchList(std::function<void(data::Dataset& found)> print);

    // Parts of the window, for tests and the main window.
    data::Dataset& found() const { return *m_found; }
    bool hasResult() const;
    QTableWidget* criteriaForm() const { return m_form; }
    QTableView* resultGrid() const { return m_grid; }
    ui::DatasetModel* resultModel() const { return m_model; }
    QPushButton* findButton() const { return m_find; }
    QPushButton* findNextButton() const { return m_findNext; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* closeButton() const { return m_close; }
    // The three status panels' texts.
    QStringList panelTexts() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showTotals(const calc::CostSearchTotals* totals);
    void locateInList(int row);

    data::TDM4& m_dm;
    ui::Prompter& m_prompter;
    std::unique_ptr<data::Dataset> m_found;
    std::function<void(data::Dataset&)> m_printList;
    QTableWidget* m_form = nullptr;
    QTableView* m_grid = nullptr;
    ui::DatasetModel* m_model = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_findNext = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QList<QLabel*> m_panels;
};

} // namespace velta::estimates
