// The main window's print commands: the print button and its drop-down, the "Друк" menu with the
// user's own entries of reports.lst, the template buttons and the estimate list's "Перегляд".
// What each does lives below the window (docwin's report commands); here they are only wired.

#include "app/search_commands.h"
#include "app/tmain.h"
#include "data/tdm4.h"
#include "documents/report/print_commands.h"
#include "documents/report/report_menu.h"
#include "docwin/report_commands.h"
#include "estimates/cost_list.h"
#include "estimates/tseek_cost.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace velta::app {

void TMain::runPrintCommand(const QString& name) {
    if (!m_dm || !action(name))
        return;
    if (report::printCommandBecomesActive(name))
        setActivePrintCommand(name);
    runGuarded([this, name] { docwin::runPrintCommand(*m_dm, m_prompter, name, this); });
}

void TMain::bindPrintCommands() {
    for (const char* name : kPrintCommands) {
        QAction* a = action(QString::fromLatin1(name));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, a] { runPrintCommand(a->objectName()); });
    }
    // The two menu entries of the estimate forms are the drop-down's commands under other names.
    const std::pair<const char*, const char*> forms[] = {{"nPrintCost", "aPrint1"},
                                                         {"nPrintCost2", "aPrint2"}};
    for (const auto& [entry, command] : forms) {
        QAction* a = action(QString::fromLatin1(entry));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this,
                [this, command] { runPrintCommand(QString::fromLatin1(command)); });
    }
    const std::pair<const char*, void (*)(data::TDM4&, ui::Prompter&, QWidget*)> files[] = {
        {"nPrintOpen", docwin::openTemplateCommand}, {"tbOpenTemplate", docwin::openTemplateCommand},
        {"nPrintEdit", docwin::editTemplateCommand}, {"tbEditTemplate", docwin::editTemplateCommand},
        {"nPrintNew", docwin::newTemplateCommand},
    };
    for (const auto& [name, command] : files) {
        QAction* a = action(QString::fromLatin1(name));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this,
                [this, command] { runGuarded([this, command] { command(*m_dm, m_prompter, this); }); });
    }
    // The list's "Перегляд" is the estimate's print command.
    for (QAction* a : m_costList->popupMenu()->actions()) {
        if (a->text() == QStringLiteral("Перегляд")) {
            a->setObjectName(QStringLiteral("pCostPreview"));
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, [this] { runPrintCommand(QStringLiteral("aPrint1")); });
        }
    }
    // "Друк списку" of the search window: the list over its result rows, the preview over the
    // (modal) search window so that it takes input.
    if (auto* search =
            findChild<SearchCommands*>(QStringLiteral("SearchCommands"), Qt::FindDirectChildrenOnly))
        search->setPrintSearchList([this, search](data::Dataset& found) {
            QWidget* over = search->window() ? static_cast<QWidget*>(search->window()) : this;
            runGuarded([&] { docwin::printSearchList(*m_dm, m_prompter, found, over); });
        });
    connect(this, &TMain::shown, this, &TMain::addUserReports);
}

void TMain::addUserReports() {
    if (m_userReportsAdded || !m_dm)
        return;
    m_userReportsAdded = true;
    QMenu* print = menuBar()->findChild<QMenu*>(QStringLiteral("mPrint"));
    if (!print)
        return;
    int n = 0;
    for (const report::UserReportEntry& entry : report::loadReportsList(m_workingFolder)) {
        ++n;
        if (entry.isSeparator()) {
            print->addSeparator()->setObjectName(QStringLiteral("nUserReport%1").arg(n));
            continue;
        }
        auto* a = new QAction(entry.caption, print);
        a->setObjectName(QStringLiteral("nUserReport%1").arg(n));
        if (!entry.shortcut.isEmpty()) {
            a->setShortcut(QKeySequence::fromString(entry.shortcut, QKeySequence::PortableText));
            // Reachable wherever the focus is in the window, as the fixed entries are.
            addAction(a);
        }
        const QString document = entry.document;
        connect(a, &QAction::triggered, this, [this, document] {
            runGuarded([this, document] { docwin::runUserReport(*m_dm, m_prompter, document, this); });
        });
        print->addAction(a);
    }
}

} // namespace velta::app
