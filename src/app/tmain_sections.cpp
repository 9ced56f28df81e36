/*
 * Runs the main window's section commands against the data module. bindSectionCommands creates one
 * SectionCommands object under the window and wires the window's actions and the estimate list's
 * pop-up entries to its slots. Every slot first checks that TbCost has a current estimate, then
 * runs its work inside guarded, which turns a std::exception into an error prompt. addSection
 * walks the catalogue cascade through CataloguePickers and adds each pick as it comes. addTemplate
 * gets a key from the chooser and hands it to applyTemplate, which may then trigger the parameter
 * editor and the print button's action. The signals report each change to listeners such as the
 * parameter editor.
 */
#include "app/tmain_sections.h"

#include "app/tmain.h"
#include "calc/calc_context.h"
#include "catalogue/catalogue_browser.h"
#include "catalogue/service_rules.h"
#include "catalogue/tlist_service.h"
#include "catalogue/tlist_template.h"
#include "core/settings.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "estimates/cost_list.h"
#include "estimates/estimate_sections.h"
#include "estimates/section_cascade.h"
#include "estimates/teditparam.h"
#include "ui/modal_window.h"
#include "ui/prompter.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <exception>

namespace velta::app {

namespace {

// Column names read from the catalogue datasets' current rows.
const QString kIdService = QStringLiteral("ID_Service");
const QString kIdServiceList = QStringLiteral("ID_ServiceList");

// The catalogue's list windows in mode "Select", as the cascade shows them.
class CataloguePickers : public estimates::SectionPickers {
public:
    // Keeps references only, so the data module and the catalogue windows must outlive the
    // pickers; addSection keeps them on its stack for the cascade's whole run.
    CataloguePickers(data::TDM4& dm, catalogue::CatalogueWindows& windows) : m_dm(dm), m_windows(windows) {}

    // Gives nothing on "Cancel" or when TbService has no rows; otherwise gives the ID_Service of
    // the row the user left current.
    std::optional<int> chooseCollection() override {
        if (m_windows.services().execIn(ui::kModeSelect) != ui::kResultOk || m_dm.TbService().isEmpty())
            return std::nullopt;
        return m_dm.TbService().value(kIdService).toInt();
    }
    // The collection key passed in goes unused: the section window reads the collection from
    // TbService's current row, which chooseCollection left in place.
    std::optional<estimates::PickedSection> chooseSection(int) override {
        // The section list follows the collection chosen, the current row of TbService.
        if (m_windows.sections().execIn(ui::kModeSelect) != ui::kResultOk)
            return std::nullopt;
        return picked(m_dm.TbServiceLst());
    }
    // After OpenChildren for this section, any row in TbServiceLnk counts as a subsection. As a
    // side effect TbServiceLnk now holds this section's children.
    bool hasSubsections(int idServiceList) override {
        catalogue::OpenChildren(m_dm, idServiceList);
        return !m_dm.TbServiceLnk().isEmpty();
    }
    // Reopens the children of parent positioned on positionOn before the children window is shown,
    // so the window opens on that row.
    std::optional<estimates::PickedSection> chooseSubsection(int parent, int,
                                                             const QVariant& positionOn) override {
        catalogue::OpenChildren(m_dm, parent, positionOn);
        if (m_windows.children().execIn(ui::kModeSelect) != ui::kResultOk)
            return std::nullopt;
        return picked(m_dm.TbServiceLnk());
    }

private:
    // Reads the current row of the given list; gives nothing when the list is empty or has no
    // current row, even after "OK".
    static std::optional<estimates::PickedSection> picked(const data::Dataset& list) {
        if (list.isEmpty() || list.currentIndex() < 0)
            return std::nullopt;
        return estimates::PickedSection{list.value(kIdServiceList).toInt(),
                                        list.value(QStringLiteral("ID_ServiceType")),
                                        list.value(QStringLiteral("Name")).toString()};
    }

    data::TDM4& m_dm;
    catalogue::CatalogueWindows& m_windows;
};

// Reads the settings anew from the window's working folder on every call, so a change saved in the
// settings window counts at the next command.
calc::CalcSettings settingsOf(const TMain& window) {
    return calc::CalcSettingsFrom(core::Settings::load(window.workingFolder()));
}

} // namespace

// Parented to the window, so it lives and dies with it; the object name is what sectionCommands
// searches for.
SectionCommands::SectionCommands(TMain& window, data::TDM4& dm, ui::Prompter& prompter)
    : QObject(&window), m_window(window), m_dm(dm), m_prompter(prompter) {
    setObjectName(QStringLiteral("SectionCommands"));
}

// An empty function disables both template entries; a non-empty one enables them. addTemplate does
// nothing while no chooser is set.
void SectionCommands::setTemplateChooser(std::function<std::optional<int>()> chooser) {
    m_chooseTemplate = std::move(chooser);
    for (const char* name : {"pSrvAddTemplate", "pLnkAddTemplate"})
        if (QAction* a = m_window.action(QString::fromLatin1(name)))
            a->setEnabled(bool(m_chooseTemplate));
}

// True only for an open, non-empty TbCost with a current row; every command returns without effect
// otherwise.
bool SectionCommands::hasEstimate() const {
    const data::Dataset& cost = m_dm.TbCost();
    return cost.isOpen() && !cost.isEmpty() && cost.currentIndex() >= 0;
}

// Only std::exception is caught and shown; any other exception passes on to the caller. Work done
// before the throw stays done.
void SectionCommands::guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        m_prompter.error(QString::fromUtf8(e.what()));
    }
}

void SectionCommands::addSection() {
    if (!hasEstimate())
        return;
    // sectionAdded is emitted for each section as it is added. If anything throws,
    // FinishAddingSections and sectionsChanged are skipped, and the sections added so far stay.
    guarded([this] {
        CataloguePickers pickers(m_dm, catalogue::catalogueWindows(m_dm, &m_window));
        estimates::RunSectionCascade(pickers, [this](int idService, const estimates::PickedSection& s) {
            const int added =
                estimates::AddEstimateSection(m_dm, idService, s.idServiceList, s.idServiceType, s.name);
            emit sectionAdded(idService, added);
        });
        estimates::FinishAddingSections(m_dm, settingsOf(m_window));
        emit sectionsChanged();
    });
}

void SectionCommands::addTemplate() {
    if (!hasEstimate() || !m_chooseTemplate)
        return;
    // Stays empty when the chooser is cancelled or throws, and then no template is applied.
    std::optional<int> chosen;
    guarded([&] { chosen = m_chooseTemplate(); });
    if (chosen)
        applyTemplate(*chosen);
}

void SectionCommands::applyTemplate(int idListService, bool openEditor) {
    if (!hasEstimate())
        return;
    // Set only after ApplyTemplate returns, so a failed application opens neither the editor nor
    // the print.
    bool applied = false;
    guarded([&] {
        estimates::ApplyTemplate(m_dm, idListService);
        applied = true;
        emit sectionsChanged();
    });
    // From inside the parameter editor the editor is open already and rebuilds its own tree:
    // neither it nor the print runs again.
    const estimates::TEditParam* editor = m_window.parameterEditor();
    // No parameter editor at all counts as not visible, so the follow-up commands still run.
    if (!applied || !openEditor || (editor && editor->isVisible()))
        return;
    // The parameter editor, which recalculates when it closes; then the print button's command.
    if (QAction* editor = m_window.action(QStringLiteral("nEditParam")); editor && editor->isEnabled())
        editor->trigger();
    // The print button may have no default action; nothing is printed then.
    if (QAction* print = m_window.printButton()->defaultAction(); print && print->isEnabled())
        print->trigger();
}

void SectionCommands::deleteSection() {
    if (!hasEstimate())
        return;
    guarded([this] {
        // sectionsChanged is emitted only when DeleteSection reports that something was deleted.
        if (estimates::DeleteSection(m_dm))
            emit sectionsChanged();
    });
}

void SectionCommands::deleteSections() {
    // Returns before the question when the estimate has no collections, so the user is never asked
    // about nothing.
    if (!hasEstimate() || m_dm.TbCostSrv().isEmpty())
        return;
    if (!m_prompter.confirm(estimates::DeleteSectionsQuestion()))
        return;
    guarded([this] {
        if (estimates::DeleteSections(m_dm))
            emit sectionsChanged();
    });
}

void SectionCommands::copyEstimate() {
    if (!hasEstimate())
        return;
    // Emits no signal.
    guarded([this] { estimates::CopyEstimate(m_dm, settingsOf(m_window)); });
}

void bindSectionCommands(TMain& window, data::TDM4& dm, ui::Prompter& prompter) {
    // A second call is a no-op once the object exists, so actions are never connected twice.
    if (sectionCommands(window))
        return;
    auto* commands = new SectionCommands(window, dm, prompter);
    // The pSrv and pLnk entries of a command share one slot; "Видалити розділ" and "Видалити
    // розділи" go to different slots.
    const std::pair<const char*, void (SectionCommands::*)()> entries[] = {
        {"pSrvAddSection", &SectionCommands::addSection},
        {"pLnkAddSection", &SectionCommands::addSection},
        {"pSrvAddTemplate", &SectionCommands::addTemplate},
        {"pLnkAddTemplate", &SectionCommands::addTemplate},
        {"pSrvDeleteSections", &SectionCommands::deleteSections},
        {"pLnkDeleteSection", &SectionCommands::deleteSection},
        {"nCostCopy", &SectionCommands::copyEstimate},
    };
    for (const auto& [name, slot] : entries) {
        QAction* a = window.action(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, commands, slot);
        a->setEnabled(true);
    }
    // The template list in its select mode chooses the template.
    commands->setTemplateChooser(
        [&window, &dm, &prompter] { return catalogue::chooseTemplate(dm, prompter, &window); });
    if (estimates::CostList* list = window.costList()) {
        // A new estimate saved by the header editor is offered the templates.
        QObject::connect(list, &estimates::CostList::costCreated, commands, &SectionCommands::addTemplate);
        // The estimate list's pop-up shares the copy.
        for (QAction* a : list->popupMenu()->actions())
            if (a->text() == QStringLiteral("Копіювати")) {
                a->setObjectName(QStringLiteral("pCostCopy"));
                a->setEnabled(true);
                QObject::connect(a, &QAction::triggered, commands, &SectionCommands::copyEstimate);
            }
    }
}

// Searches direct children only; gives nullptr until bindSectionCommands has run for this window.
SectionCommands* sectionCommands(TMain& window) {
    return window.findChild<SectionCommands*>(QStringLiteral("SectionCommands"), Qt::FindDirectChildrenOnly);
}

} // namespace velta::app
