#pragma once
// The frame shared by the catalogue's list windows and editors.
//
// CatalogueList: a grid over one dataset with the commands "Створити" (Ctrl+N), "Змінити"
// (Ctrl+E), "Видалити" (Ctrl+D) and "Обрати" (Enter) on a toolbar and the grid's pop-up menu, a
// navigator, double click as "Обрати" and Esc as close. Shown over an empty dataset it starts
// "Створити" at once. A window adds its own commands with addCommand().
//
// CatalogueEditor: "Зберегти" and "Відмінити" (Esc); closing without saving drops the pending
// changes of the row (a new row with them). The editors fill their fields from the row in
// enterMode() and hand the fields to a save function of service_rules.h.

#include "ui/modal_window.h"

#include <QKeySequence>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolBar;
class QVBoxLayout;

namespace velta::data {
class Dataset;
class TDM4;
} // namespace velta::data

namespace velta::ui {
class DatasetModel;
class Prompter;
struct DatasetColumn;
} // namespace velta::ui

namespace velta::catalogue {

// The look of a list grid: whole rows selected one at a time, no editing in place, the columns'
// widths, the last column stretched; `model` becomes the grid's.
void SetUpListGrid(QTableView& grid, ui::DatasetModel& model);

class CatalogueList : public ui::ModalWindow {
    Q_OBJECT
public:
    CatalogueList(data::TDM4& dm, ui::Prompter& prompter, data::Dataset& dataset,
                  std::vector<ui::DatasetColumn> columns, QWidget* parent = nullptr);

    data::Dataset& dataset() const { return *m_dataset; }
    QTableView* grid() const { return m_grid; }
    ui::DatasetModel* model() const { return m_model; }
    QToolBar* toolbar() const { return m_toolbar; }
    QMenu* popupMenu() const { return m_popup; }
    // A command by its caption; nullptr when the window has none.
    QAction* command(const QString& caption) const;

public slots:
    virtual void createRow();
    virtual void changeRow();
    void deleteRow();
    void chooseRow();
    void first();
    void prior();
    void next();
    void last();

protected:
    // The editor of the rows; nullptr for a list that edits in place.
    virtual ui::ModalWindow* editor() = 0;
    virtual QString deleteQuestion() const = 0;
    // After an editor closed with "Ok".
    virtual void edited() {}
    // Deletes the current row (DeleteCurrentRow by default).
    virtual void deleteCurrent();
    // A double click on a row: "Обрати" unless the window says otherwise.
    virtual void rowDoubleClicked() { chooseRow(); }
    // The rows "Створити", "Змінити", "Видалити" and the navigator act on: the window's dataset,
    // unless a window with a second grid says otherwise.
    virtual data::Dataset& commandDataset() { return *m_dataset; }
    // The grid of those rows, which has the focus again after their editor closed.
    virtual QTableView* commandGrid() const { return m_grid; }

    QAction* addCommand(const QString& caption, const QKeySequence& key, std::function<void()> run,
                        bool inToolbar = true);
    void addSeparator();
    // Commands added from now on go onto a new toolbar row below the last one.
    void newToolbarRow();
    // Puts `model` (made for this window's dataset, now owned by the window) in place of the
    // plain grid model.
    void replaceModel(ui::DatasetModel* model);
    // The place below the grid for a window's own widgets.
    QVBoxLayout* body() const { return m_body; }
    // Runs a command, showing an error it raises in the error box.
    void guarded(const std::function<void()>& command);

    void showEvent(QShowEvent* event) override;
    void enterMode() override;

    data::TDM4& m_dm;
    ui::Prompter& m_prompter;

private:
    // Runs the editor in `mode` on the row the dataset has in insert or edit state.
    void runEditor(const QString& mode);

    data::Dataset* m_dataset;
    ui::DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_popup = nullptr;
    QVBoxLayout* m_body = nullptr;
    QVBoxLayout* m_toolbars = nullptr;
    bool m_startCreate = false;
};

class CatalogueEditor : public ui::ModalWindow {
    Q_OBJECT
public:
    CatalogueEditor(data::TDM4& dm, ui::Prompter& prompter, data::Dataset& dataset,
                    QWidget* parent = nullptr);

    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

public slots:
    // "Зберегти": the save function's message in the error box (the editor stays open), or "Ok".
    void save();
    void cancel() { finishCancel(); }

protected:
    // Fills the fields from the current row; called for every run.
    virtual void load() = 0;
    // Hands the fields to the save function.
    virtual std::optional<QString> store() = 0;
    // The editor's caption for a mode.
    virtual QString caption(bool isNew) const = 0;
    // The field that has the focus when the editor opens.
    virtual QWidget* firstField() const = 0;

    // The form's layout, above the two buttons.
    QVBoxLayout* form() const { return m_form; }
    // The read-only row of the stamps "Дата створення" and "Дата зміни".
    QHBoxLayout* stampsRow(QLineEdit*& created, QLineEdit*& edited);
    // Both stamps of the current row into the fields of stampsRow().
    void loadStamps(QLineEdit* created, QLineEdit* edited) const;
    // A stored integer as its field shows it (empty for NULL).
    static QString integerText(const QVariant& v);

    void enterMode() override;
    void cancelled() override;

    data::TDM4& m_dm;
    ui::Prompter& m_prompter;
    data::Dataset& m_dataset;

private:
    QVBoxLayout* m_form = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace velta::catalogue
