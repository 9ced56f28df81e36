/*
 * Drives the add-section cascade as nested loops: collections, then sections, then a stack of
 * subsection parents whose depth is the level. "Cancel" on any list falls back to the enclosing
 * loop, and the count of additions decides whether leaving the subsections ends the command.
 */
#include "estimates/section_cascade.h"

#include <map>
#include <vector>

namespace velta::estimates {

int RunSectionCascade(SectionPickers& pickers,
                      const std::function<void(int idService, const PickedSection& section)>& add) {
    int added = 0;
    // operator[] creates an empty QVariant for a level not picked yet, so the first list at that
    // level opens with no row to go to.
    std::map<int, QVariant> lastPick; // by level
    while (const std::optional<int> collection = pickers.chooseCollection()) {
        while (const std::optional<PickedSection> section = pickers.chooseSection(*collection)) {
            if (!pickers.hasSubsections(section->idServiceList)) {
                add(*collection, *section);
                // added is still zero here, because a non-zero count returns below, so this
                // returns 1.
                return added + 1;
            }
            // The parents of the subsection lists shown, the section first.
            std::vector<int> parents{section->idServiceList};
            while (!parents.empty()) {
                const int level = int(parents.size());
                const std::optional<PickedSection> pick =
                    pickers.chooseSubsection(parents.back(), level, lastPick[level]);
                if (!pick) {
                    parents.pop_back();
                    continue;
                }
                lastPick[level] = pick->idServiceList;
                if (level < kSubsectionLevels && pickers.hasSubsections(pick->idServiceList)) {
                    parents.push_back(pick->idServiceList);
                    continue;
                }
                // Added; the same list is shown again for its siblings.
                add(*collection, *pick);
                ++added;
            }
            if (added > 0)
                return added;
        }
    }
    return added;
}

} // namespace velta::estimates
