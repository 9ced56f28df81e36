#pragma once
// The catalogue windows of one run, created on first use and kept until the program ends, and the
// catalogue browser of the main window ("Збірники цін"): collections, then sections, then up to
// four levels of subsections, each chosen in its list; cancelling a list goes back one level and
// shows the list above on the row chosen there.
//
// The main window calls openCatalogueBrowser(dm, this) from its "Збірники цін" menu item and
// toolbar button.

#include <QObject>
#include <QVariant>

#include <vector>

class QWidget;

namespace velta::data {
class TDM4;
}

namespace velta::ui {
class ModalWindow;
class Prompter;
} // namespace velta::ui

namespace velta::catalogue {

class TListService;
class TListServiceLst;
class TListServiceLnk;
class TListSrvTable;
class TListSrvNote;
class TListSrvParam;
class TListSrvCat;
class TListSrvKof;

// Rows chosen in a subsection list below which the browser opens nothing further.
inline constexpr int kBrowserDepth = 4;

class CatalogueWindows : public QObject {
    Q_OBJECT
public:
    // The windows are children of `parent` (the main window); the prompter outlives them.
    CatalogueWindows(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent);

    TListService& services();
    TListServiceLst& sections();
    TListServiceLnk& children();
    TListSrvTable& priceTable();
    TListSrvNote& notes();
    TListSrvParam& parameters();
    TListSrvCat& categories();
    TListSrvKof& coefficients();

    // The browser: returns when the collection list is cancelled.
    void browse();
    // The level of the subsection list while it is shown by the browser (1 = the section's
    // children); 0 when the browser shows no subsection list.
    int level() const { return int(m_parents.size()); }

private:
    // The subsection lists below a chosen section.
    void descend(const QVariant& section);
    // The subsection lists from the level of `parents.back()`'s children, on `current`.
    void descend(std::vector<QVariant> parents, const QVariant& current);

    data::TDM4& m_dm;
    ui::Prompter& m_prompter;
    QWidget* m_parent;
    TListService* m_services = nullptr;
    TListServiceLst* m_sections = nullptr;
    TListServiceLnk* m_children = nullptr;
    TListSrvTable* m_priceTable = nullptr;
    TListSrvNote* m_notes = nullptr;
    TListSrvParam* m_parameters = nullptr;
    TListSrvCat* m_categories = nullptr;
    TListSrvKof* m_coefficients = nullptr;
    std::vector<QVariant> m_parents; // the parent of each subsection level shown
    std::vector<int> m_found;        // the way down to a row the section search chose
};

// The windows kept for `parent`, made on the first call.
CatalogueWindows& catalogueWindows(data::TDM4& dm, QWidget* parent);
// "Збірники цін".
void openCatalogueBrowser(data::TDM4& dm, QWidget* parent);

} // namespace velta::catalogue
