/*
 * Creates each catalogue list window on first request, keeps it for the rest of the run, and
 * connects the signals by which one window opens another. browse() loops over the collection list
 * and, inside it, the section list. A chosen section hands control to descend(), which walks the
 * subsection lists using m_parents as a stack holding the parent of each level shown. A search
 * started from the collection list leaves its path in m_found, and browse() takes that path to
 * open the subsections straight on the found row. catalogueWindows() keeps one instance per parent
 * widget and finds it again by its object name.
 */
#include "catalogue/catalogue_browser.h"

#include "catalogue/service_rules.h"
#include "catalogue/tlist_service.h"
#include "catalogue/tlist_srv_detail.h"
#include "catalogue/tlist_srv_note.h"
#include "catalogue/tlist_srv_table.h"
#include "catalogue/tnew_srv_note.h"
#include "catalogue/treference.h"
#include "catalogue/tseek.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/prompter.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace velta::catalogue {

namespace {
const QString kIdServiceList = QStringLiteral("ID_ServiceList");
}

CatalogueWindows::CatalogueWindows(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent)
    : QObject(parent), m_dm(dm), m_prompter(prompter), m_parent(parent) {
    // catalogueWindows() looks for this name among the parent's direct children; with another name
    // every call would build a fresh set of windows.
    setObjectName(QStringLiteral("CatalogueWindows"));
}

TListService& CatalogueWindows::services() {
    if (!m_services) {
        m_services = new TListService(m_dm, m_prompter, m_parent);
        // The coefficient list goes through coefficients(), so it is built once and shared with
        // any other caller.
        connect(m_services, &TListService::indexCoefficientsRequested, this,
                [this] { coefficients().execIn(ui::kModeSelect); });
        // A row chosen in the search: the browser goes down to it at once.
        connect(m_services, &TListService::searchRequested, this, [this] {
            // The path found is kept in m_found for browse(), and the collection list is finished
            // with Ok so that browse() goes on to use it.
            if (std::optional<std::vector<int>> path = openSectionSearch(m_dm, m_prompter, *m_services)) {
                m_found = *path;
                m_services->finishOk();
            }
        });
    }
    return *m_services;
}

TListServiceLst& CatalogueWindows::sections() {
    if (!m_sections)
        m_sections = new TListServiceLst(m_dm, m_prompter, m_parent);
    return *m_sections;
}

TListServiceLnk& CatalogueWindows::children() {
    if (!m_children) {
        m_children = new TListServiceLnk(m_dm, m_prompter, m_parent);
        // Each request from the subsection list opens its window in select mode, built on first
        // use like the others.
        connect(m_children, &TListServiceLnk::priceTableRequested, this,
                [this] { priceTable().execIn(ui::kModeSelect); });
        connect(m_children, &TListServiceLnk::notesRequested, this,
                [this] { notes().execIn(ui::kModeSelect); });
        connect(m_children, &TListServiceLnk::categoriesRequested, this,
                [this] { categories().execIn(ui::kModeSelect); });
        connect(m_children, &TListServiceLnk::parametersRequested, this,
                [this] { parameters().execIn(ui::kModeSelect); });
    }
    return *m_children;
}

TListSrvTable& CatalogueWindows::priceTable() {
    if (!m_priceTable)
        m_priceTable = new TListSrvTable(m_dm, m_prompter, m_parent);
    return *m_priceTable;
}

TListSrvNote& CatalogueWindows::notes() {
    if (!m_notes) {
        m_notes = new TListSrvNote(m_dm, m_prompter, m_parent);
        // "Список видів параметру" of a condition page: the kind list on the page's kind.
        m_notes->noteEditor().setKindChooser([this](const QVariant& current) -> std::optional<QVariant> {
            ui::ModalWindow& list = kindList(m_dm, m_prompter, m_parent);
            data::Dataset& kinds = m_dm.TbTypeParameter();
            if (!current.isNull() && kinds.isOpen())
                kinds.locate(QStringLiteral("ID_TypeParameter"), current);
            if (list.execIn(ui::kModeSelect) != ui::kResultOk || !kinds.isOpen() || kinds.isEmpty())
                return std::nullopt;
            return kinds.value(QStringLiteral("ID_TypeParameter"));
        });
    }
    return *m_notes;
}

TListSrvParam& CatalogueWindows::parameters() {
    if (!m_parameters) {
        m_parameters = new TListSrvParam(m_dm, m_prompter, m_parent);
        // The kind list is handed over as a getter, so the shared kind window is built only when
        // the parameter editor asks for it.
        m_parameters->parameterEditor().setKindList(
            [this]() -> ui::ModalWindow* { return &kindList(m_dm, m_prompter, m_parent); });
    }
    return *m_parameters;
}

TListSrvCat& CatalogueWindows::categories() {
    if (!m_categories)
        m_categories = new TListSrvCat(m_dm, m_prompter, m_parent);
    return *m_categories;
}

TListSrvKof& CatalogueWindows::coefficients() {
    if (!m_coefficients)
        m_coefficients = new TListSrvKof(m_dm, m_prompter, m_parent);
    return *m_coefficients;
}

void CatalogueWindows::browse() {
    // Drops a path left over from an earlier run of the browser.
    m_found.clear();
    while (services().execIn(ui::kModeSelect) == ui::kResultOk) {
        // std::exchange empties m_found, so a later Ok without a search does not reuse the path. A
        // path of one element names only a collection, so nothing below it is opened.
        if (const std::vector<int> found = std::exchange(m_found, {}); found.size() > 1) {
            // The lists of the levels above the found row are its parents, the deepest shown one
            // holds the row (or its ancestor at the last level the browser opens).
            const size_t depth = std::min(found.size() - 1, size_t(kBrowserDepth));
            descend(std::vector<QVariant>(found.begin(), found.begin() + std::ptrdiff_t(depth)),
                    found.at(depth));
        }
        // Each Ok on a non-empty section list goes down into the chosen section. Cancel returns to
        // the collection list.
        while (sections().execIn(ui::kModeSelect) == ui::kResultOk) {
            if (!m_dm.TbServiceLst().isEmpty())
                descend(m_dm.TbServiceLst().value(kIdServiceList));
        }
    }
}

void CatalogueWindows::descend(const QVariant& section) {
    // A plain section starts at the first subsection level with a null current row.
    descend({section}, QVariant());
}

void CatalogueWindows::descend(std::vector<QVariant> parents, const QVariant& current) {
    // level() reads the size of this stack, so it reports the level of the list being shown.
    m_parents = std::move(parents);
    try {
        // Opens the children of the deepest parent on `current`.
        OpenChildren(m_dm, m_parents.back(), current);
        while (!m_parents.empty()) {
            if (children().execIn(ui::kModeSelect) == ui::kResultOk) {
                data::Dataset& lnk = m_dm.TbServiceLnk();
                // The fourth level opens nothing further: its list is shown again.
                if (int(m_parents.size()) < kBrowserDepth && !lnk.isEmpty()) {
                    const QVariant chosen = lnk.value(kIdServiceList);
                    m_parents.push_back(chosen);
                    OpenChildren(m_dm, chosen);
                }
                continue;
            }
            // Back one level, on the row chosen there.
            const QVariant left = m_parents.back();
            m_parents.pop_back();
            if (!m_parents.empty())
                OpenChildren(m_dm, m_parents.back(), left);
        }
    } catch (const std::exception& e) {
        // Clearing the stack puts level() back to 0 before the error is shown. browse() then
        // carries on with the section list.
        m_parents.clear();
        m_prompter.error(QString::fromUtf8(e.what()));
    }
}

CatalogueWindows& catalogueWindows(data::TDM4& dm, QWidget* parent) {
    if (auto* kept = parent->findChild<CatalogueWindows*>(QStringLiteral("CatalogueWindows"),
                                                          Qt::FindDirectChildrenOnly))
        return *kept;
    // The new object is a QObject child of `parent`, so it lives as long as `parent` does and the
    // next call finds it.
    return *new CatalogueWindows(dm, ui::Prompter::current(), parent);
}

void openCatalogueBrowser(data::TDM4& dm, QWidget* parent) {
    catalogueWindows(dm, parent).browse();
}

} // namespace velta::catalogue
