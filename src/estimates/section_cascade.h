#pragma once
// The cascade of "Додати розділ": the collection list, the section list of the collection chosen,
// then up to four levels of subsection lists, each shown modally until the user leaves it. What is
// shown and picked is behind SectionPickers (the catalogue's list windows in the program, a script
// in tests); which list comes next, what is added and when the command ends is decided here.
//
// - "Cancel" goes back one list; on the collection list it ends the command.
// - A section or subsection without subsections is added at once. A section ends the command
//   then; a subsection's list is shown again, on the pick, for its siblings.
// - At the fourth subsection level a pick is added whatever it holds.
// - Once something was added, leaving the subsection lists with "Cancel" ends the command without
//   showing the section and collection lists again.
// - Each subsection level's list opens on the row picked last at that level during the command.

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace velta::estimates {

// Subsection levels offered below a section.
inline constexpr int kSubsectionLevels = 4;

// A catalogue section or subsection as the cascade adds it.
struct PickedSection {
    int idServiceList = 0;
    QVariant idServiceType;
    QString name;
};

class SectionPickers {
public:
    virtual ~SectionPickers() = default;
    // The collection list; none on "Cancel".
    virtual std::optional<int> chooseCollection() = 0;
    // The section list of the collection; none on "Cancel".
    virtual std::optional<PickedSection> chooseSection(int idService) = 0;
    // Whether a section or subsection has subsections.
    virtual bool hasSubsections(int idServiceList) = 0;
    // The subsection list of parent at level (1 for a section's subsections), on the row
    // positionOn when it is there; none on "Cancel".
    virtual std::optional<PickedSection> chooseSubsection(int parent, int level,
                                                          const QVariant& positionOn) = 0;
};

// Runs the cascade; add is called for every section to add, with its collection, and may throw to
// end the command. Returns how many were added.
int RunSectionCascade(SectionPickers& pickers,
                      const std::function<void(int idService, const PickedSection& section)>& add);

} // namespace velta::estimates
