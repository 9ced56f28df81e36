// The catalogue searches: sections of every collection by the four criteria (all empty lists
// every row; an apostrophe searched as a letter), putting the catalogue lists on a found
// subsection, the search windows' heights and walks through their results, and the progress
// window's reset.

#include "catalogue/catalogue_window.h"

#include "catalogue/search_rules.h"
#include "catalogue/tlist_service.h"
#include "catalogue/treference.h"
#include "catalogue/tseek.h"
#include "data/database.h"
#include "data/dataset.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::catalogue;

namespace {

// Each test starts from two collections: a chain of three nested sections in the first, and one
// top-level section in the second. This lets searches be checked across collections and at every
// depth.
class SearchTest : public test::CatalogueWindowFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first so that dm(), windows and the insert helpers exist before any
        // row is added.
        CatalogueWindowFixture::SetUp();
        first = addCollection("Збірник топографічних робіт");
        second = addCollection("Збірник землевпорядних робіт");
        // The numbers given (2, 1, 3) differ from the order of insertion, so the expected order
        // "sub before section" in the first search case comes from sorting by number, not by key.
        section = addSection(first, 2, "Зйомка");
        sub = addSection(first, 1, "Зйомка ділянок", section);
        deep = addSection(first, 3, "П'ятий підрозділ", sub);
        other = addSection(second, 1, "Межі");
        // Only the deepest section gets "Table" and "Small" values, so the third and fourth
        // criteria can match it alone.
        dm().service()->run("Update \"ServiceList\" Set \"Table\" = 'Т-12', \"Small\" = '4.1' Where "
                            "\"ID_ServiceList\" = :id",
                            {{"id", deep}});
        // The collection dataset is re-read so the catalogue lists see the rows added and updated
        // above.
        dm().TbService().refresh();
    }
    // The search results are reduced to their row keys in the order returned, so the comparisons
    // check order as well as membership.
    QList<int> rowsFound(const SectionCriteria& c) {
        QList<int> out;
        for (const SectionFound& f : FindSections(dm(), c))
            out << f.row;
        return out;
    }

    int first = 0, second = 0, section = 0, sub = 0, deep = 0, other = 0;
};

TEST_F(SearchTest, SectionsAreFoundByEachCriterionAcrossCollections) {
    // Each case pairs the four criteria with the rows expected, in order. The first field matches
    // the collection name, the second the section name, the third the "Small" value and the fourth
    // the "Table" value. Matching ignores case and surrounding spaces ("  зйомка " finds both
    // sections named "Зйомка…"). Criteria combine, so a collection and a name from different
    // collections find nothing.
    const std::pair<SectionCriteria, QList<int>> cases[] = {
        // Nothing typed: every row of every collection, by collection key and then by number.
        {{}, {sub, section, deep, other}},           {{"землевпорядних", "", "", ""}, {other}},
        {{"", "  зйомка ", "", ""}, {sub, section}}, {{"", "п'ят", "", ""}, {deep}},
        {{"", "", "4.1", "т-12"}, {deep}},           {{"топограф", "межі", "", ""}, {}},
    };
    // The failure message names the criteria, so a failing case can be told apart.
    for (const auto& [criteria, rows] : cases)
        EXPECT_EQ(rowsFound(criteria), rows)
            << criteria.name.toStdString() << criteria.collection.toStdString();
}

TEST_F(SearchTest, AFoundSubsectionPutsEveryCatalogueListOnItsWay) {
    // Starting on the second collection forces the lookup to switch collections before it can
    // reach the deep section.
    dm().TbService().locate("ID_Service", second);
    // The result is the path of keys from the top-level section down to the row asked for.
    EXPECT_EQ(PositionOnRow(dm(), deep), (std::vector<int>{section, sub, deep}));
    EXPECT_EQ(dm().TbService().value("ID_Service").toInt(), first);
    EXPECT_EQ(dm().TbServiceLst().value("ID_ServiceList").toInt(), section);
    // The subsection list is opened under the row's parent (its "idServiceList" parameter) and
    // then put on the row itself.
    EXPECT_EQ(dm().TbServiceLnk().param("idServiceList").toInt(), sub);
    EXPECT_EQ(dm().TbServiceLnk().value("ID_ServiceList").toInt(), deep);

    // A top-level section gives a path of one, and the lookup moves back to the second collection.
    EXPECT_EQ(PositionOnRow(dm(), other), std::vector<int>{other});
    EXPECT_EQ(dm().TbService().value("ID_Service").toInt(), second);
    EXPECT_EQ(dm().TbServiceLst().value("ID_ServiceList").toInt(), other);
    // A key that exists nowhere gives no path at all.
    EXPECT_FALSE(PositionOnRow(dm(), 99999));
}

TEST_F(SearchTest, TheSectionSearchGrowsWithItsResultsAndAChosenRowIsShown) {
    TListService& services = windows->services();
    // The search window is created with the collection list as its parent.
    auto* search = new TSeekService(dm(), prompter, &services); // the one "Пошук розділів" keeps
    // The script's steps run in the order given, each on the window it names once that window is
    // up.
    test::ModalScript find;
    find.then(&services, [&] { services.command("Пошук розділів")->trigger(); }).then(search, [&] {
        // Before any search the window has its base height, and the collection field offers both
        // collections.
        EXPECT_EQ(search->height(), kSeekServiceHeight);
        EXPECT_EQ(search->collectionField()->count(), 2);
        search->nameField()->setText("ділянок");
        // Return starts the search. With results shown, the window takes its larger height.
        QTest::keyClick(search->nameField(), Qt::Key_Return);
        EXPECT_EQ(search->height(), kSeekServiceResultHeight);
        // Only "Зйомка ділянок" contains "ділянок", so exactly one row is listed. Column 1 shows
        // its collection's name.
        ASSERT_EQ(search->results()->rowCount(), 1);
        EXPECT_EQ(search->results()->item(0, 1)->text(), "Збірник топографічних робіт");
        // Choosing the row closes the search and puts the catalogue lists on that row.
        search->choose(0);
    });
    // The chosen row's collection is the collection list's choice, the lists below are on the row.
    QString result;
    // The collection list runs in select mode, and the scripted steps run inside its modal loop.
    find.run([&] { result = services.execIn(ui::kModeSelect); });
    EXPECT_TRUE(find.done());
    EXPECT_EQ(result, ui::kResultOk);
    // "sub" lies under "section", so the section list stops on "section" and the subsection list
    // on "sub".
    EXPECT_EQ(dm().TbService().value("ID_Service").toInt(), first);
    EXPECT_EQ(dm().TbServiceLst().value("ID_ServiceList").toInt(), section);
    EXPECT_EQ(dm().TbServiceLnk().value("ID_ServiceList").toInt(), sub);
}

TEST_F(SearchTest, TheKindSearchWalksRoundWhatItFound) {
    // Three kinds are added; only the first two contain "площа" when case is ignored.
    for (const auto& [key, name] :
         {std::pair{7, "Площа ділянки"}, std::pair{8, "Площа забудови"}, std::pair{9, "Периметр"}})
        insert("TypeParameter", {{"ID_TypeParameter", key}, {"Name", QString::fromUtf8(name)}});
    dm().TbTypeParameter().refresh();
    // The kind list owns the search window being tested.
    TListTypeParameter& list = kindList(dm(), prompter, mainWindow.get());
    TSeekParameter& search = list.searchWindow();
    EXPECT_EQ(search.height(), kSeekParameterHeight);
    search.textField()->setText("площа");
    // find returns true on a match and moves the kind dataset to the first match, key 7.
    ASSERT_TRUE(search.find());
    EXPECT_EQ(search.height(), kSeekParameterResultHeight);
    const auto current = [&] { return dm().TbTypeParameter().value("ID_TypeParameter").toInt(); };
    EXPECT_EQ(current(), 7);
    QList<int> walk;
    // findNext steps between the two matches and wraps round, giving 8, 7, 8.
    for (int i = 0; i < 3; ++i) {
        search.findNext();
        walk << current();
    }
    EXPECT_EQ(walk, (QList<int>{8, 7, 8}));
    search.textField()->setText("немає такого");
    // With no match, find returns false, the window shrinks back, and the current kind stays where
    // the last walk left it.
    EXPECT_FALSE(search.find());
    EXPECT_EQ(search.height(), kSeekParameterHeight);
    EXPECT_EQ(current(), 8); // the list stays
}

// The progress window sets both bars back to zero every time it is shown, whatever they held
// before.
TEST(ProgressWindow, BarsStartFromZeroEachTimeItIsShown) {
    TGreed greed;
    EXPECT_EQ(greed.windowTitle(), "Рух процесу");
    greed.mainBar()->setValue(60);
    greed.stepBar()->setValue(30);
    greed.show();
    EXPECT_EQ(greed.mainBar()->value(), 0);
    EXPECT_EQ(greed.stepBar()->value(), 0);
    greed.mainBar()->setValue(50);
    // Escape hides the window. The value of 50 set just before must not survive the next show.
    QTest::keyClick(&greed, Qt::Key_Escape);
    EXPECT_FALSE(greed.isVisible());
    greed.show();
    EXPECT_EQ(greed.mainBar()->value(), 0);
}

TEST_F(SearchTest, TheBrowserGoesDownToTheChosenRowAndBackUpThroughItsParents) {
    TListService& services = windows->services();
    // The search window is created with the collection list as its parent, as in the earlier
    // search test.
    auto* search = new TSeekService(dm(), prompter, &services);
    TListServiceLst& sections = windows->sections();
    TListServiceLnk& children = windows->children();
    // Reads the current row's section key from whichever catalogue dataset is passed.
    const auto current = [&](data::Dataset& ds) { return ds.value("ID_ServiceList").toInt(); };
    QList<int> levels;
    test::ModalScript script;
    script.then(&services, [&] { services.command("Пошук розділів")->trigger(); })
        .then(search,
              [&] {
                  search->nameField()->setText("п'ятий");
                  // Here find is called directly rather than through Return. Only the deep
                  // section's name contains "п'ятий", so result 0 is that section.
                  search->find();
                  search->choose(0);
              })
        .then(&children,
              [&] {
                  // The browser opens the found row's subsection list at level 2, current on the
                  // deep section. Each Escape then climbs one level.
                  levels << windows->level();
                  EXPECT_EQ(current(dm().TbServiceLnk()), deep);
                  QTest::keyClick(&children, Qt::Key_Escape);
              })
        .then(&children,
              [&] {
                  // One level up, the list is at level 1 and current on "sub", the parent of the
                  // row left.
                  levels << windows->level();
                  EXPECT_EQ(current(dm().TbServiceLnk()), sub);
                  QTest::keyClick(&children, Qt::Key_Escape);
              })
        .then(&sections,
              [&] {
                  // After the subsection levels, the section list is shown current on the
                  // top-level section of the path.
                  EXPECT_EQ(current(dm().TbServiceLst()), section);
                  QTest::keyClick(&sections, Qt::Key_Escape);
              })
        .then(&services, [&] { QTest::keyClick(&services, Qt::Key_Escape); });
    script.run([&] { windows->browse(); });
    EXPECT_TRUE(script.done());
    // leftOpen counts windows still open after the run; none may remain.
    EXPECT_EQ(script.leftOpen(), 0);
    EXPECT_EQ(levels, (QList<int>{2, 1}));
}

} // namespace
