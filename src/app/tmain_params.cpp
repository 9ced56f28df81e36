// The main window's parameter editor: its commands, and the commands of the main window it runs.

#include "app/icons.h"
#include "app/tmain.h"
#include "catalogue/catalogue_browser.h"
#include "data/tdm4.h"
#include "estimates/cost_list.h"
#include "estimates/teditparam.h"
#include "estimates/tnewcost.h"
#include "ui/modal_window.h"

#include <QAction>
#include <QMenu>

namespace velta::app {

void TMain::bindParameterEditor() {
    estimates::EditParamCommands commands;
    // The list's own header editor, so that one window serves both.
    commands.editHeader = [this] {
        data::Dataset& cost = m_dm->TbCost();
        if (cost.isEmpty() || cost.currentIndex() < 0)
            return false;
        cost.edit();
        return m_costList->headerEditor().execIn(ui::kModeEdit) == ui::kResultOk;
    };
    commands.listService = [this] { catalogue::openCatalogueBrowser(*m_dm, this); };
    // The window's own commands, run as its menus run them; the editor offers each while the
    // window does (editParameters).
    const auto trigger = [this](const char* name) {
        return [this, name] {
            if (QAction* a = action(QString::fromLatin1(name)); a && a->isEnabled())
                a->trigger();
        };
    };
    commands.addTemplateSections = trigger("pLnkAddTemplate");
    commands.addSection = trigger("pLnkAddSection");
    commands.printReport = [this](const QString& file) {
        QAction* a = action(file == QStringLiteral("Смета2.fr3") ? QStringLiteral("aPrint2")
                                                                 : QStringLiteral("aPrint1"));
        if (a->isEnabled())
            a->trigger();
    };
    commands.openReport = trigger("nPrintOpen");
    commands.editReport = trigger("nPrintEdit");
    commands.listTemplates = trigger("nListTemplates");
    commands.openSettings = [this] { return settingsRequested && settingsRequested(); };
    commands.icon = [](const QString& name) { return toolIcon(name); };
    m_editParam = new estimates::TEditParam(*m_dm, m_prompter, std::move(commands), this);

    for (const char* name : {"tbEditParam", "nEditParam", "pLnkEditParams"}) {
        QAction* a = action(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, &TMain::editParameters);
        a->setEnabled(true);
    }
    // The estimate list's pop-up entry of the same command.
    for (QAction* a : m_costList->popupMenu()->actions())
        if (a->text() == QStringLiteral("Параметри")) {
            a->setObjectName(QStringLiteral("pCostEditParams"));
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, &TMain::editParameters);
        }
}

void TMain::editParameters() {
    // Opened from inside itself (a template applied from the editor) it is already up: the
    // editor rebuilds its tree itself once the command returns.
    if (!m_editParam || m_editParam->isVisible())
        return;
    const std::pair<const char*, const char*> mirrors[] = {{"ToolButton3", "pLnkAddTemplate"},
                                                           {"tbNew", "pLnkAddSection"},
                                                           {"tbPrint", "aPrint1"},
                                                           {"tbPrint2", "aPrint2"},
                                                           {"tbFROpen", "nPrintOpen"},
                                                           {"tbFREdit", "nPrintEdit"},
                                                           {"tbListTemplate", "nListTemplates"}};
    for (const auto& [button, command] : mirrors)
        m_editParam->setCommandAvailable(QString::fromLatin1(button),
                                         action(QString::fromLatin1(command))->isEnabled());
    m_editParam->run();
}

} // namespace velta::app
