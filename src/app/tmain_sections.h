#pragma once
// The main window's section commands: "Додати розділ" with its cascade of catalogue lists,
// "Додати розділи за шаблоном", "Видалити розділ", "Видалити розділи" and "Копіювати" of the
// estimate. The window gathers the picks and the answers; what each command does to the data is
// in estimates/estimate_sections.h.
//
// bindSectionCommands is called once the data module is attached; it binds the menu entries and
// keeps one SectionCommands object under the window (sectionCommands finds it), whose signals
// tell an open parameter editor what changed.

#include <QObject>

#include <functional>
#include <optional>

namespace velta::data {
class TDM4;
}

namespace velta::ui {
class Prompter;
}

namespace velta::app {

class TMain;

class SectionCommands : public QObject {
    Q_OBJECT
public:
    SectionCommands(TMain& window, data::TDM4& dm, ui::Prompter& prompter);

    // Shows the template list in mode "Select" and gives the chosen template's key; none on
    // "Cancel". The window sets the catalogue's template list; without a chooser "Додати розділи
    // за шаблоном" is disabled.
    void setTemplateChooser(std::function<std::optional<int>()> chooser);

public slots:
    // "Додати розділ": the cascade, then the parameters set up, the header's quantities taken and
    // the estimate calculated when the current collection has a section.
    void addSection();
    // "Додати розділи за шаблоном": the template chosen and applied, then the parameter editor and
    // the print button's command when they are there.
    void addTemplate();
    // The template applied without the chooser; openEditor runs the editor and the print button
    // afterwards (not when the editor itself asked for the template).
    void applyTemplate(int idListService, bool openEditor = true);
    // "Видалити розділ": the current section, without a question.
    void deleteSection();
    // "Видалити розділи": the current collection with its sections, after the question.
    void deleteSections();
    // "Копіювати": the current estimate copied and calculated; the copy becomes current.
    void copyEstimate();

signals:
    // A section was added to collection idService (its estimate collection made current).
    void sectionAdded(int idService, int idCostLnk);
    // The set of sections changed (added, applied, deleted).
    void sectionsChanged();

private:
    bool hasEstimate() const;
    void guarded(const std::function<void()>& command);

    TMain& m_window;
    data::TDM4& m_dm;
    ui::Prompter& m_prompter;
    std::function<std::optional<int>()> m_chooseTemplate;
};

void bindSectionCommands(TMain& window, data::TDM4& dm, ui::Prompter& prompter);
// The window's section commands; nullptr before the data module is attached.
SectionCommands* sectionCommands(TMain& window);

} // namespace velta::app
