#pragma once
// The parameter editor TEditParam ("Параметри кошторису"): the tree of the current estimate's
// collections and sections, the parameter list of the section chosen in it (a key column and a
// value column with a drop-down list per row), the catalogue's note of the parameter under the
// cursor, the contract price, area, perimeter and counts of the estimate, the four tax switches
// and shortcuts to the commands around the estimate.
//
// What each command does lives in param_rows.h and the calculation; the window gathers the inputs
// and shows results. Commands of other windows (adding sections, templates, printing, the
// catalogue, the settings) come in as EditParamCommands from whoever opens the editor; a command
// not given leaves its button disabled with the reason in its hint.
//
// A typed value is read when the cell is left: a text the row cannot take is refused there with
// a message and the cell goes back to its previous text. The list is saved when another section
// is chosen, before every command that leaves the window, and when the window closes.

#include "estimates/param_rows.h"
#include "ui/modal_window.h"

#include <QIcon>
#include <QList>
#include <QSet>

#include <functional>
#include <map>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velta::data {
class TDM4;
}

namespace velta::ui {
class HtmlView;
class Prompter;
} // namespace velta::ui

namespace velta::estimates {

class TNewCost;
class ParamValueDelegate;

// The commands of other windows the editor runs.
struct EditParamCommands {
    // The header editor in mode "Edit" on the current estimate; true when it ended with "Ok".
    // Without it the editor keeps a header editor of its own.
    std::function<bool()> editHeader;
    // "Додати розділи за шаблоном" and "Додати розділ" of the main window.
    std::function<void()> addTemplateSections;
    std::function<void()> addSection;
    // The template header window on the template just appended to TbListService, mode "New";
    // true when it ended with "Ok". Then the template list ("Шаблони").
    std::function<bool()> editNewTemplate;
    std::function<void()> listTemplates;
    // Preview of a report template of the templates folder by its file name.
    std::function<void(const QString&)> printReport;
    std::function<void()> openReport;  // "Відкрити"
    std::function<void()> editReport;  // "Змінити"
    std::function<void()> listService; // "Збірники цін"
    // The settings window; true when it ended with "Ok".
    std::function<bool()> openSettings;
    // The icons of the toolbar by name ("edit", "calculate", ...); none: text buttons.
    std::function<QIcon(const QString&)> icon;
};

class TEditParam : public ui::ModalWindow {
    Q_OBJECT
public:
    // velta.ini is the one of the data module's working folder.
    TEditParam(data::TDM4& dm, ui::Prompter& prompter, EditParamCommands commands = {},
               QWidget* parent = nullptr);
    ~TEditParam() override;

    // The command "Параметри" of the main window: the header quantities into the parameter
    // values, the editor, then the value lines and totals once. Nothing without a current
    // estimate. Errors are shown.
    void run();

    // Commands, for the buttons and for tests.
    void switchSection();
    void rowClicked(int row);
    void stepRow(int row);
    void tbEditClick();
    void addTemplateClick();
    void addSectionClick();
    void tbDeleteClick();
    void tbCreateListClick();
    void tbCalcClick();
    void tbSetupClick();
    void toggleClicked(Toggle toggle, bool on);
    // A bottom box chosen or confirmed with Enter ("Sum_Real", "Area", "Perimetr", "CountObject",
    // "CountPoint").
    void headerBoxEntered(const QString& field);
    // Opening the "Ціна" box's drop-down refills it with the suggestions.
    void fillPriceSuggestions();
    // RebuildSectionTree: the tree afresh, the node of (idService, idCostLnk) selected, else the
    // first section node.
    void rebuildSectionTree(int idService, int idCostLnk);
    // LoadParameterList and SaveParameterList; saving shows what went wrong and returns false.
    void loadParameterList();
    bool saveParameterList();
    // Reads the typed text into row `row` (the cell's commit): refused with a message, the
    // previous text kept, when the row cannot take it.
    bool setRowText(int row, const QString& text);

    // A command of another window can be run from here only while its owner offers it: false
    // disables the button (and its menu entry) with the reason in its hint. A command whose
    // EditParamCommands entry was not given stays disabled.
    void setCommandAvailable(const QString& name, bool available);

    // Parts, for tests.
    QTreeWidget* tree() const { return m_tree; }
    QTableWidget* list() const { return m_list; }
    QPlainTextEdit* memo() const { return m_memo; }
    ui::HtmlView* htmlView() const { return m_html; }
    QComboBox* headerBox(const QString& field) const;
    QAction* action(const QString& name) const;
    QMenu* treeMenu() const { return m_treeMenu; }
    QLabel* sumLabel() const { return m_sum; }
    const QList<ParamListRow>& rows() const { return m_rows; }
    QStringList rowTexts() const;
    bool isChanged() const { return m_changed; }
    int loadedSection() const { return m_loadedLnk; }
    TaxToggles toggles() const;

protected:
    void enterMode() override;
    void done(int r) override;

private:
    void build();
    QAction* addTool(const char* name, const QString& hint, const char* icon, bool given = true);
    void bindCommands();
    void setToggles(const TaxToggles& t);
    void showHeader();
    void showRowNote(int row);
    void refreshAfterCommand(); // tree, list and header boxes after another window's command
    void calculate();           // *Calculate* of the editor
    bool guarded(const std::function<void()>& command);
    void commitOpenEditor();
    void updateEnabled();
    QString workingFolder() const;

    data::TDM4& m_dm;
    ui::Prompter& m_prompter;
    EditParamCommands m_commands;

    QToolBar* m_toolBar = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTableWidget* m_list = nullptr;
    ParamValueDelegate* m_delegate = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    ui::HtmlView* m_html = nullptr;
    QLabel* m_sum = nullptr;
    QMenu* m_treeMenu = nullptr;
    std::map<QString, QComboBox*> m_boxes;
    std::map<Toggle, QAction*> m_toggles;
    TNewCost* m_headerEditor = nullptr;

    QSet<QString> m_given;       // the buttons whose command was given
    QSet<QString> m_unavailable; // buttons disabled for want of their command

    QList<ParamListRow> m_rows;
    int m_loadedService = 0;
    int m_loadedLnk = 0;
    bool m_changed = false;
    bool m_building = false;
    bool m_active = false; // shown by run() or execIn
};

} // namespace velta::estimates
