/*
 * Opens the estimate search window on demand and passes the print-list callback to it, whether
 * that callback is set before or after the window exists. bindSearchCommands wires the main
 * window's find actions to these commands.
 */
#include "app/search_commands.h"

#include "app/tmain.h"
#include "estimates/tseek_cost.h"

#include <QAction>

namespace velta::app {

SearchCommands::SearchCommands(TMain& main, data::TDM4& dm, ui::Prompter& prompter)
    : QObject(&main), m_main(main), m_dm(dm), m_prompter(prompter) {
    setObjectName(QStringLiteral("SearchCommands"));
}

void SearchCommands::find() {
    if (!m_window) {
        // The window is created once with the main window as parent and then reused, so later
        // finds show the same window.
        m_window = new estimates::TSeekCost(m_dm, m_prompter, &m_main);
        if (m_print)
            m_window->setPrintSearchList(m_print);
    }
    m_window->exec();
}

void SearchCommands::findNext() {
    if (m_window)
        m_window->findNext();
}

void SearchCommands::setPrintSearchList(std::function<void(data::Dataset&)> print) {
    m_print = std::move(print);
    // A window that already exists gets the new callback at once; otherwise find() hands it over
    // when it creates the window.
    if (m_window)
        m_window->setPrintSearchList(m_print);
}

SearchCommands* bindSearchCommands(TMain& main, data::TDM4& dm, ui::Prompter& prompter) {
    // The commands object is parented to main, so it lives as long as the main window does.
    auto* commands = new SearchCommands(main, dm, prompter);
    for (const char* name : {"tbFind", "nFind"}) {
        QAction* a = main.action(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, commands, &SearchCommands::find);
        a->setEnabled(true);
    }
    QAction* next = main.action(QStringLiteral("nFindNext"));
    QObject::connect(next, &QAction::triggered, commands, &SearchCommands::findNext);
    next->setEnabled(true);
    return commands;
}

} // namespace velta::app
