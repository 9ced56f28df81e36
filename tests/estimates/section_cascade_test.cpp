// The "Додати розділ" cascade over a scripted catalogue: which list is shown next, on which row,
// what is added and when the command ends.

#include "estimates/section_cascade.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

namespace {

using velta::estimates::PickedSection;
using velta::estimates::RunSectionCascade;

// Collection 1: section 10 has no subsections; 20 has 21 (none below) and 22, which goes down
// 22 > 222 > 2222 > 22222 > 222222.
const std::map<int, std::vector<int>> kChildren = {
    {20, {21, 22}}, {22, {222}}, {222, {2222}}, {2222, {22222}}, {22222, {222222}},
};

// Answers the lists from a script (0 = "Cancel") and writes down every list it was shown.
class ScriptedPickers : public velta::estimates::SectionPickers {
public:
    // The answers are consumed front to back, one for each list shown, so a case's script must
    // hold exactly as many answers as the lists the cascade asks for.
    explicit ScriptedPickers(std::deque<int> answers) : m_answers(std::move(answers)) {}

    // Each chooser appends its list's name to shown before it answers, so the expected strings in
    // the tests spell out the order in which the cascade opened its lists.
    std::optional<int> chooseCollection() override {
        shown << QStringLiteral("збірники");
        return next();
    }
    std::optional<PickedSection> chooseSection(int idService) override {
        shown << QStringLiteral("розділи %1").arg(idService);
        return section(next());
    }
    // Only 20, 22, 222, 2222 and 22222 have entries in kChildren, so 10, 21 and 222222 count as
    // leaves at whatever level they are reached.
    bool hasSubsections(int id) override { return kChildren.count(id) > 0; }
    // The " на N" suffix appears only when the cascade passes a non-null row to reopen the list
    // on, which is how the tests see that a level keeps its last pick.
    std::optional<PickedSection> chooseSubsection(int parent, int level, const QVariant& on) override {
        shown << QStringLiteral("рівень %1 під %2").arg(level).arg(parent) +
                     (on.isNull() ? QString() : QStringLiteral(" на %1").arg(on.toInt()));
        return section(next());
    }

    QStringList shown;
    // A count above zero after a run means the cascade stopped before it had used every scripted
    // answer.
    int leftOver() const { return int(m_answers.size()); }

private:
    // Zero in the script stands for Cancel. An exhausted script also answers Cancel, so a cascade
    // that keeps asking still ends, and the mismatch shows up in shown.
    std::optional<int> next() {
        if (m_answers.empty())
            return std::nullopt; // a runaway cascade ends on "Cancel"
        const int a = m_answers.front();
        m_answers.pop_front();
        return a == 0 ? std::nullopt : std::optional(a);
    }
    // Every picked section gets 0 as its second field and a caption built from its id; the tests
    // compare only ids.
    static std::optional<PickedSection> section(std::optional<int> id) {
        if (!id)
            return std::nullopt;
        return PickedSection{*id, 0, QStringLiteral("Розділ %1").arg(*id)};
    }
    std::deque<int> m_answers;
};

TEST(SectionCascade, ListsShownAndSectionsAdded) {
    const struct {
        const char* name;
        std::deque<int> answers;
        std::vector<int> added;
        QStringList shown;
        // Only the last case changes collection, so every other case expects its sections added to
        // collection 1.
        int lastCollection = 1;
    } cases[] = {
        {"a section without subsections is added and ends the command",
         {1, 10},
         {10},
         {"збірники", "розділи 1"}},
        {"Cancel before anything was added goes back one list at a time",
         {1, 20, 0, 0, 0},
         {},
         {"збірники", "розділи 1", "рівень 1 під 20", "розділи 1", "збірники"}},
        {"a subsection is added and its list shown again on it; Cancel then ends the command",
         {1, 20, 21, 21, 0},
         {21, 21},
         {"збірники", "розділи 1", "рівень 1 під 20", "рівень 1 під 20 на 21", "рівень 1 під 20 на 21"}},
        {"down four levels: the fourth adds whatever it holds; back up level by level, then the end",
         {1, 20, 22, 222, 2222, 22222, 0, 0, 0, 0},
         {22222},
         {"збірники", "розділи 1", "рівень 1 під 20", "рівень 2 під 22", "рівень 3 під 222",
          "рівень 4 під 2222", "рівень 4 під 2222 на 22222", "рівень 3 під 222 на 2222",
          "рівень 2 під 22 на 222", "рівень 1 під 20 на 22"}},
        {"another collection after a Cancel; each level keeps its last pick",
         {1, 20, 22, 0, 0, 0, 2, 20, 21, 0},
         {21},
         {"збірники", "розділи 1", "рівень 1 під 20", "рівень 2 під 22", "рівень 1 під 20 на 22", "розділи 1",
          "збірники", "розділи 2", "рівень 1 під 20 на 22", "рівень 1 під 20 на 21"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPickers pickers(c.answers);
        std::vector<int> added;
        std::vector<int> collections;
        // The callback records the collection and the section id of each add; the returned count
        // must equal the number of adds.
        const int count = RunSectionCascade(pickers, [&](int service, const PickedSection& s) {
            collections.push_back(service);
            added.push_back(s.idServiceList);
        });
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(count, int(c.added.size()));
        EXPECT_EQ(pickers.shown, c.shown);
        EXPECT_EQ(pickers.leftOver(), 0);
        // Every section goes to the collection chosen last.
        for (int service : collections)
            EXPECT_EQ(service, c.lastCollection);
    }
}

// With the answers 1, 20, 21, the first add of 21 throws. The exception leaves RunSectionCascade,
// the add is tried once, and the list is not reopened on 21, so the last two answers stay unused.
TEST(SectionCascade, AFailedAddEndsTheCommand) {
    ScriptedPickers pickers({1, 20, 21, 21, 0});
    int calls = 0;
    EXPECT_THROW(RunSectionCascade(pickers,
                                   [&](int, const PickedSection&) {
                                       ++calls;
                                       throw std::runtime_error("refused");
                                   }),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pickers.shown.size(), 3); // no list after the failure
}

} // namespace
