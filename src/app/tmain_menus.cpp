// The main window's commands: its actions, the main menu, the toolbar and the pop-up menus of the
// collection and section grids. Commands whose windows do not exist yet are present and disabled.

#include "app/icons.h"
#include "app/tinfo.h"
#include "app/tmain.h"
#include "ui/help_window.h"
#include "ui/prompter.h"
#include "ui/web_links.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace velta::app {

namespace {

// The print commands' texts in the drop-down and their hints.
struct PrintCommand {
    // name is the action's object name, the same as in kPrintCommands. text labels the entry in
    // the print button's drop-down, and hint becomes its tool tip. The literals are UTF-8 and are
    // converted with fromUtf8.
    const char* name;
    const char* text;
    const char* hint;
};
// Same names in the same order as kPrintCommands. The drop-down in buildToolBar, however, is
// assembled by name and does not depend on this order.
const PrintCommand kPrint[] = {
    {"aPrint1", "кошторис", "Друк кошторису"},  {"aPrint2", "кошторис (форма 2)", "Друк кошторису (форма 2)"},
    {"aPrintScore", "рахунок", "Друк рахунку"}, {"aPrintAgreement", "договір", "Друк договору"},
    {"aPrintAkt", "акт", "Друк акту"},
};

} // namespace

// Creates each command of the window. Parenting it to the window lets action() find it by its
// object name and ties its lifetime to the window's. The tool tip starts as the text, and callers
// may replace it afterwards.
QAction* TMain::makeAction(const QString& name, const QString& text, const QString& icon,
                           const QKeySequence& shortcut) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    // The hint as written: Qt's derived tool tip would drop the " ..." of "Знайти ...".
    a->setToolTip(text);
    if (!icon.isEmpty())
        a->setIcon(toolIcon(icon));
    // Only actions with a shortcut are added to the window itself. The others are reachable only
    // from the menus, the toolbar or the pop-ups they are placed on.
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        // Shortcuts work wherever the focus is in the window, menus open or not.
        addAction(a);
    }
    return a;
}

// Looks only at the window's direct children, which is where makeAction puts every action. An
// unknown name gives nullptr. The callers in this file use the result without checking, so every
// name they pass must match one given to makeAction.
QAction* TMain::action(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

// buildMenus, buildToolBar and setActivePrintCommand all look these actions up by name, so the
// actions must be created here before any of them runs.
void TMain::buildActions() {
    // Toolbar buttons: the text is the hint.
    makeAction("tbDelete", "Видалити", "delete");
    makeAction("tbFirst", "Перший запис", "first");
    makeAction("tbPrior", "Попередній запис", "prior");
    makeAction("tbNext", "Наступний запис", "next");
    makeAction("tbLast", "Останній запис", "last");
    makeAction("tbAppend", "Створити", "create");
    makeAction("tbEdit", "Змінити", "edit");
    makeAction("tbEditParam", "Змінити параметри кошториса", "params");
    makeAction("tbFind", "Знайти ...", "find");
    makeAction("tbSave", "Зберегти", "save");
    makeAction("tbCalc", "Обчислити", "calculate");
    // The panel button is a toggle. It starts checked, matching a bottom panel that is shown as
    // designed.
    QAction* panel = makeAction("tbPanel", "Відображення панелі розділів", "panel");
    panel->setCheckable(true);
    panel->setChecked(true);
    makeAction("tbOpenTemplate", "Відкрити шаблон", "openTemplate");
    makeAction("tbEditTemplate", "Змінити шаблон", "editTemplate");
    makeAction("tbService", "Збірники цін", "collections");
    makeAction("tbListService", "Шаблони кошторисів", "templates");
    // makeAction first sets the tool tip to the short drop-down text. The fuller hint then
    // replaces it.
    for (const PrintCommand& p : kPrint) {
        QAction* a = makeAction(p.name, QString::fromUtf8(p.text), "print");
        a->setToolTip(QString::fromUtf8(p.hint));
    }

    // "Кошторис"
    makeAction("nCostAppend", "Створити");
    makeAction("nCostEdit", "Змінити");
    makeAction("nCostDelete", "Видалити");
    makeAction("nCostCopy", "Копіювати");
    makeAction("nEditParam", "Параметри");
    // "Пошук"
    makeAction("nFind", "Знайти ...", {}, QKeySequence(Qt::CTRL | Qt::Key_F));
    makeAction("nFindNext", "Продовжити", {}, QKeySequence(Qt::Key_F3));
    // "Розрахунок" is a command of its own on the menu bar; F5 reaches it from anywhere in the
    // window, as the list's pop-up shows.
    makeAction("nCalc", "Розрахунок");
    // nCalc sits on the menu bar without a shortcut. F5 belongs to aCalc, which is added to the
    // window by makeAction. The connection below sends tbCalc, nCalc and aCalc all to calculate().
    makeAction("aCalc", "Обчислити", {}, QKeySequence(Qt::Key_F5));
    // "Списки"
    makeAction("nListService", "Збірники цін");
    makeAction("nListTemplates", "Шаблони");
    makeAction("nListParameters", "Параметрів");
    makeAction("nListUnits", "Одиниць виміру");
    makeAction("nListTextFields", "Текстових полів");
    // "Друк"
    makeAction("nPrintCost", "Кошторису", {}, QKeySequence(Qt::CTRL | Qt::Key_P));
    makeAction("nPrintCost2", "Кошторису (Форма 2)");
    makeAction("nPrintOpen", "Відкрити", {}, QKeySequence(Qt::CTRL | Qt::Key_O));
    makeAction("nPrintEdit", "Змінити");
    makeAction("nPrintNew", "Створити");
    // "Імпорт"
    makeAction("nImportService", "Збірників");
    // "Сервіс"
    makeAction("nSetup", "Параметри");
    // "?"
    makeAction("nHelp", "Допомога", {}, QKeySequence(Qt::Key_F1));
    makeAction("nForum", "Сторінка форуму");
    makeAction("nChanges", "Перелік оновлень");
    makeAction("nSite", "Офіційний сайт");
    makeAction("nMail", "Лист розробнику");
    makeAction("nAbout", "Розробник", {}, QKeySequence(Qt::ALT | Qt::Key_F1));
    // The collection and section grids' pop-up menus.
    makeAction("pSrvAddTemplate", "Додати розділи за шаблоном");
    makeAction("pSrvAddSection", "Додати розділ");
    makeAction("pSrvDeleteSections", "Видалити розділи");
    makeAction("pLnkAddTemplate", "Додати розділи за шаблоном");
    makeAction("pLnkAddSection", "Додати розділ");
    makeAction("pLnkDeleteSection", "Видалити розділ");
    makeAction("pLnkEditParams", "Змінити параметри");

    // The commands of the windows still to come: present, not yet usable.
    for (const char* later : {"tbService", "tbListService", "nListService", "nListTemplates",
                              "nListParameters", "nListUnits", "nListTextFields", "nImportService"})
        action(QString::fromLatin1(later))->setEnabled(false);
    // The five print commands start disabled, together with the other commands listed here.
    for (const PrintCommand& p : kPrint)
        action(QString::fromLatin1(p.name))->setEnabled(false);
    // The estimate, search and print commands wait for the data module.
    for (const char* data : {"tbDelete",        "tbFirst",
                             "tbPrior",         "tbNext",
                             "tbLast",          "tbAppend",
                             "tbEdit",          "tbEditParam",
                             "tbSave",          "tbCalc",
                             "nCostAppend",     "nCostEdit",
                             "nCostDelete",     "nEditParam",
                             "pLnkEditParams",  "nCalc",
                             "aCalc",           "tbFind",
                             "nFind",           "nFindNext",
                             "tbOpenTemplate",  "tbEditTemplate",
                             "nPrintCost",      "nPrintCost2",
                             "nPrintOpen",      "nPrintEdit",
                             "nPrintNew",       "nCostCopy",
                             "pSrvAddSection",  "pSrvDeleteSections",
                             "pLnkAddSection",  "pLnkDeleteSection",
                             "pSrvAddTemplate", "pLnkAddTemplate"})
        action(QString::fromLatin1(data))->setEnabled(false);

    // toggled fires on every change of the checked state, including setChecked calls, so the panel
    // always follows the button. The connection is made after setChecked(true) above, so that
    // initial check does not call setBottomPanelShown.
    connect(action("tbPanel"), &QAction::toggled, this, &TMain::setBottomPanelShown);
    for (const char* calc : {"tbCalc", "nCalc", "aCalc"})
        connect(action(QString::fromLatin1(calc)), &QAction::triggered, this, &TMain::calculate);
    connect(action("nSetup"), &QAction::triggered, this, &TMain::openSettings);
    // Help is opened directly, unlike the web and mail commands below, which go through
    // runGuarded.
    connect(action("nHelp"), &QAction::triggered, this, [] { ui::showHelp(ui::kHelpContents); });
    connect(action("nForum"), &QAction::triggered, this,
            [this] { runGuarded([] { ui::OpenWebPage(ui::kForumAddress); }); });
    connect(action("nChanges"), &QAction::triggered, this,
            [this] { runGuarded([] { ui::OpenWebPage(ui::kChangesAddress); }); });
    connect(action("nSite"), &QAction::triggered, this,
            [this] { runGuarded([] { ui::OpenWebPage(ui::kSiteAddress); }); });
    // The mail command passes the support address, the subject from supportMailSubject() and the
    // fixed text "Admin" to ComposeMail.
    connect(action("nMail"), &QAction::triggered, this, [this] {
        runGuarded(
            [] { ui::ComposeMail(ui::kSupportMail, ui::supportMailSubject(), QStringLiteral("Admin")); });
    });
    // A link command without an address has nowhere to go.
    for (const auto& [name, address] :
         {std::pair{"nForum", &ui::kForumAddress}, std::pair{"nChanges", &ui::kChangesAddress},
          std::pair{"nSite", &ui::kSiteAddress}, std::pair{"nMail", &ui::kSupportMail}})
        action(QString::fromLatin1(name))->setEnabled(!address->isEmpty());
    // The about box is a modal dialog on the stack. It is destroyed as soon as exec() returns.
    connect(action("nAbout"), &QAction::triggered, this, [this] {
        TInfo info(this);
        info.exec();
    });
    // Choosing one of the two estimate forms makes it the print button's command.
    for (const char* form : {"aPrint1", "aPrint2"}) {
        // The lambda captures the action pointer. The action is a child of the window, so it lives
        // as long as the connection. The other three print commands do not change the button's
        // command.
        QAction* a = action(QString::fromLatin1(form));
        connect(a, &QAction::triggered, this, [this, a] { setActivePrintCommand(a->objectName()); });
    }
}

// Menus reuse the actions from buildActions, so a command's enabled state is shared by its menu
// entry, its toolbar button and its shortcut.
void TMain::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* cost = bar->addMenu("Кошторис");
    cost->setObjectName("mCost");
    cost->addActions(
        {action("nCostAppend"), action("nCostEdit"), action("nCostDelete"), action("nCostCopy")});
    cost->addSeparator();
    cost->addAction(action("nEditParam"));

    QMenu* find = bar->addMenu("Пошук");
    find->setObjectName("mFind");
    find->addActions({action("nFind"), action("nFindNext")});

    // Calculation is a command added straight to the menu bar, not a drop-down menu.
    bar->addAction(action("nCalc"));

    QMenu* lists = bar->addMenu("Списки");
    lists->setObjectName("mLists");
    lists->addActions({action("nListService"), action("nListTemplates"), action("nListParameters"),
                       action("nListUnits"), action("nListTextFields")});

    QMenu* print = bar->addMenu("Друк");
    print->setObjectName("mPrint");
    print->addActions({action("nPrintCost"), action("nPrintCost2"), action("nPrintOpen"),
                       action("nPrintEdit"), action("nPrintNew")});

    // The catalogue import is reached from elsewhere; its menu exists but is never shown.
    QMenu* import = bar->addMenu("Імпорт");
    import->setObjectName("mImport");
    import->addAction(action("nImportService"));
    import->menuAction()->setVisible(false);

    QMenu* service = bar->addMenu("Сервіс");
    service->setObjectName("mService");
    service->addAction(action("nSetup"));

    QMenu* help = bar->addMenu("?");
    help->setObjectName("mHelp");
    help->addActions({action("nHelp"), action("nForum"), action("nChanges")});
    help->addSeparator();
    help->addActions({action("nSite"), action("nMail"), action("nAbout")});

    // Both grid pop-ups are parented to the window and kept in members. Nothing in this file shows
    // them on the grids.
    m_srvMenu = new QMenu(this);
    m_srvMenu->setObjectName("pMenuCostSrv");
    m_srvMenu->addActions({action("pSrvAddTemplate"), action("pSrvAddSection")});
    m_srvMenu->addSeparator();
    m_srvMenu->addAction(action("pSrvDeleteSections"));

    m_lnkMenu = new QMenu(this);
    m_lnkMenu->setObjectName("pMenuCostLnk");
    m_lnkMenu->addAction(action("pLnkAddTemplate"));
    m_lnkMenu->addSeparator();
    m_lnkMenu->addActions({action("pLnkAddSection"), action("pLnkDeleteSection")});
    m_lnkMenu->addSeparator();
    m_lnkMenu->addAction(action("pLnkEditParams"));
}

void TMain::buildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName("ToolBar1");
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    // Hiding the toggle view action keeps the toolbar from being switched off through the window's
    // context menu.
    m_toolBar->toggleViewAction()->setVisible(false);
    m_toolBar->setFixedHeight(42);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    // widgetForAction returns the button the toolbar created for the action just added. Each
    // button is then fixed at 39×38 inside the 42-pixel-high toolbar.
    auto add = [this](const char* name) {
        m_toolBar->addAction(action(QString::fromLatin1(name)));
        if (QWidget* w = m_toolBar->widgetForAction(action(QString::fromLatin1(name))))
            w->setFixedSize(39, 38);
    };
    for (const char* name :
         {"tbDelete", "tbFirst", "tbPrior", "tbNext", "tbLast", "tbAppend", "tbEdit", "tbEditParam"})
        add(name);
    m_toolBar->addSeparator();
    for (const char* name : {"tbFind", "tbSave", "tbCalc"})
        add(name);
    m_toolBar->addSeparator();
    add("tbPanel");
    m_toolBar->addSeparator();

    // The print button runs its current command; its drop-down lists all five.
    auto* printMenu = new QMenu(this);
    printMenu->setObjectName("pMenuPrint");
    printMenu->addActions({action("aPrint1"), action("aPrint2")});
    printMenu->addSeparator();
    printMenu->addActions({action("aPrintScore"), action("aPrintAgreement"), action("aPrintAkt")});
    m_printButton = new QToolButton(this);
    m_printButton->setObjectName("tbPrint");
    m_printButton->setMenu(printMenu);
    // In this mode the main part of the button runs its default action, and the arrow part opens
    // the drop-down.
    m_printButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_printButton->setIconSize(QSize(24, 24));
    // The extra 13 pixels over a plain button's 39 make room for the drop-down arrow.
    m_printButton->setFixedSize(39 + 13, 38);
    m_toolBar->addWidget(m_printButton);
    // The first estimate form is the button's starting command. This needs the print actions to
    // exist already.
    setActivePrintCommand(QStringLiteral("aPrint1"));

    for (const char* name : {"tbOpenTemplate", "tbEditTemplate"})
        add(name);
    m_toolBar->addSeparator();
    for (const char* name : {"tbService", "tbListService"})
        add(name);
}

// An unknown name leaves the current command as it was. setDefaultAction also takes the action's
// icon, text and tool tip for the button, so the style is set back to icon only to keep the text
// from showing.
void TMain::setActivePrintCommand(const QString& name) {
    QAction* a = action(name);
    if (!a)
        return;
    m_activePrint = a;
    m_printButton->setDefaultAction(a);
    m_printButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// Empty only while no print command has been set, which buildToolBar does through aPrint1.
QString TMain::activePrintCommand() const {
    return m_activePrint ? m_activePrint->objectName() : QString();
}

void TMain::buildStatusBar() {
    // The name panel, one panel per published contact address, and an empty one, as wide as
    // designed.
    const auto bare = [](QString address) {
        return address.remove(QStringLiteral("https://")).remove(QRegularExpression("/$"));
    };
    const struct {
        int width;
        QString text;
    } panels[] = {
        {100, QStringLiteral("Velta2")},
        {150, bare(ui::kSiteAddress)},
        {150, ui::kSupportMail},
        {150, bare(ui::kForumAddress)},
        {50, QString()},
    };
    for (std::size_t i = 0; i < std::size(panels); ++i) {
        const auto& p = panels[i];
        // Contact panels are the ones between the first and the last entry. A contact without an
        // address is skipped, so the bar has between two and five panels. The name panel and the
        // empty last panel are always added.
        const bool contact = i > 0 && i + 1 < std::size(panels);
        if (contact && p.text.isEmpty())
            continue;
        auto* label = new QLabel(p.text, this);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // As wide as designed, or as the text needs where a longer address would be clipped.
        label->setFixedWidth(std::max(p.width, label->minimumSizeHint().width()));
        statusBar()->addWidget(label);
        // m_statusPanels keeps the panels in the same order as they appear on the status bar,
        // without the skipped ones.
        m_statusPanels << label;
    }
}

} // namespace velta::app
