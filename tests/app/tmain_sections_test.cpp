// The main window's section commands on the shipped catalogue, through the real catalogue lists
// in mode "Select" and the scripted prompter: the cascade with and without subsections and with
// "Cancel" at each level, the deletes with their question, and the copy from the estimate menu.

#include "app/tmain.h"
#include "app/tmain_sections.h"
#include "catalogue/catalogue_window.h"
#include "catalogue/tlist_service.h"
#include "common/db_fixture.h"
#include "core/registry.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "estimates/cost_list.h"
#include "estimates/estimate_sections.h"
#include "ui/prompter.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

using namespace velta;
using velta::app::TMain;

namespace {

// Shipped collections and sections: collection 2's section 241 has no subsections; collection 1's
// section 150 goes down 155 > 156 > 157 (157 and 158 have none).
constexpr int kTopo = 2;
constexpr int kFlat = 241;
constexpr int kLand = 1;
constexpr int kDeep = 150, kLevel1 = 155, kLevel2 = 156, kLevel3 = 157, kSibling = 158;

class SectionWindowTest : public test::DbFixture {
protected:
    test::Catalogue catalogue() const override { return test::Catalogue::Shipped; }

    void SetUp() override {
        DbFixture::SetUp();
        m_scope = std::make_unique<ui::ScopedPrompter>(prompter);
        window = std::make_unique<TMain>(folder().path(), prompter);
        data::TDM4::Options o;
        o.workingFolder = folder().path();
        o.registry = &m_registry;
        dm = std::make_unique<data::TDM4>(o);
        ASSERT_TRUE(dm->start()) << dm->connectionError().toStdString();
        // One estimate without sections, with an area for the parameters to take.
        id = dm->velta()->nextValue("ID_GEN_COST");
        dm->velta()->run(R"(Insert Into "Cost" ("ID_Cost", "Cost_Number", "Area") Values (:k, 'K-1', 20000))",
                         {{"k", id}});
        dm->velta()->commit();
        window->attachData(dm.get());
        dm->TbCost().refresh();
        ASSERT_TRUE(dm->TbCost().locate("ID_Cost", id));
        windows = &catalogue::catalogueWindows(*dm, window.get());
    }
    void TearDown() override {
        window.reset();
        dm.reset();
        m_scope.reset();
        DbFixture::TearDown();
    }

    // The sections of the estimate by key: collection, catalogue row.
    QList<std::pair<int, int>> sections() {
        QList<std::pair<int, int>> out;
        for (const auto& r :
             dm->velta()
                 ->run(R"(Select "ID_Service", "ID_ServiceList" From "CostLnk" Where "ID_Cost" = :k
                                          And "ID_ServiceType" = 0 Order By "ID_CostLnk")",
                       {{"k", id}})
                 .rows)
            out.append({r[0].toInt(), r[1].toInt()});
        return out;
    }
    QVariant sumFull() {
        return dm->velta()
            ->run(R"(Select "Sum_Full" From "Cost" Where "ID_Cost" = :k)", {{"k", id}})
            .rows.at(0)
            .at(0);
    }
    // Chooses the row with the key in a list window.
    static std::function<void()> choose(catalogue::CatalogueList* list, data::Dataset& rows, const char* key,
                                        int value) {
        return [list, &rows, key, value] {
            ASSERT_TRUE(rows.locate(QString::fromLatin1(key), value)) << key << " " << value;
            list->chooseRow();
        };
    }
    static std::function<void()> cancel(QWidget* list) {
        return [list] { list->close(); };
    }

    ui::ScriptedPrompter prompter;
    std::unique_ptr<TMain> window;
    std::unique_ptr<data::TDM4> dm;
    catalogue::CatalogueWindows* windows = nullptr;
    qint64 id = 0; // the estimate

private:
    QTemporaryDir m_registryFolder;
    core::ProfileRegistry m_registry{m_registryFolder.path()};
    std::unique_ptr<ui::ScopedPrompter> m_scope;
};

TEST_F(SectionWindowTest, ASectionWithoutSubsectionsIsAddedAndTheCascadeCloses) {
    auto& services = windows->services();
    auto& lists = windows->sections();
    test::ModalScript script;
    script.then(&services, choose(&services, dm->TbService(), "ID_Service", kTopo))
        .then(&lists, choose(&lists, dm->TbServiceLst(), "ID_ServiceList", kFlat));
    script.run([&] { window->action("pSrvAddSection")->trigger(); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.leftOpen(), 0); // no list came up again
    EXPECT_EQ(sections(), (QList<std::pair<int, int>>{{kTopo, kFlat}}));
    // The collection made for it, named from the catalogue; the estimate calculated.
    EXPECT_EQ(dm->TbCostSrv().value("ID_Service").toInt(), kTopo);
    EXPECT_FALSE(dm->TbCostSrv().value("Name").toString().isEmpty());
    EXPECT_GT(sumFull().toDouble(), 0);
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(SectionWindowTest, SubsectionsAreAddedLevelByLevelAndCancelLeavesThemOneAtATime) {
    auto& services = windows->services();
    auto& lists = windows->sections();
    auto& children = windows->children();
    data::Dataset& lnk = dm->TbServiceLnk();
    QVariantList shownOn; // the row each subsection list opened on
    auto look = [&] { shownOn << lnk.value("ID_ServiceList"); };
    test::ModalScript script;
    script.then(&services, choose(&services, dm->TbService(), "ID_Service", kLand))
        .then(&lists, choose(&lists, dm->TbServiceLst(), "ID_ServiceList", kDeep))
        .then(&children, choose(&children, lnk, "ID_ServiceList", kLevel1))
        .then(&children, choose(&children, lnk, "ID_ServiceList", kLevel2))
        .then(&children, choose(&children, lnk, "ID_ServiceList", kLevel3)) // added
        .then(&children,
              [&] {
                  look();
                  choose(&children, lnk, "ID_ServiceList", kSibling)(); // added as well
              })
        .then(&children, [&] { look(), children.close(); })  // back from level 3
        .then(&children, [&] { look(), children.close(); })  // from level 2
        .then(&children, [&] { look(), children.close(); }); // from level 1: the end
    script.run([&] { window->action("pLnkAddSection")->trigger(); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.leftOpen(), 0); // neither the section nor the collection list again
    EXPECT_EQ(shownOn, (QVariantList{kLevel3, kSibling, kLevel2, kLevel1}));
    EXPECT_EQ(sections(), (QList<std::pair<int, int>>{{kLand, kLevel3}, {kLand, kSibling}}));
    // Their parameters were set up from the header (2 ha) and the estimate priced.
    EXPECT_GT(
        dm->velta()
            ->run(R"(Select Count(*) From "CostParam" p Join "CostLnk" l On l."ID_CostLnk" = p."ID_CostLnk"
                           Where l."ID_Cost" = :k)",
                  {{"k", id}})
            .rows.at(0)
            .at(0)
            .toInt(),
        0);
    EXPECT_FALSE(sumFull().isNull());
}

TEST_F(SectionWindowTest, CancelAtEveryLevelAddsNothing) {
    auto& services = windows->services();
    auto& lists = windows->sections();
    auto& children = windows->children();
    test::ModalScript script;
    script.then(&services, choose(&services, dm->TbService(), "ID_Service", kLand))
        .then(&lists, choose(&lists, dm->TbServiceLst(), "ID_ServiceList", kDeep))
        .then(&children, choose(&children, dm->TbServiceLnk(), "ID_ServiceList", kLevel1))
        .then(&children, cancel(&children))
        .then(&children, cancel(&children))
        .then(&lists, cancel(&lists))
        .then(&services, cancel(&services));
    script.run([&] { window->action("pSrvAddSection")->trigger(); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.leftOpen(), 0);
    EXPECT_TRUE(sections().isEmpty());
    // No section in the collection: nothing set up, nothing calculated.
    EXPECT_TRUE(sumFull().isNull());
    EXPECT_TRUE(prompter.questions().isEmpty());

    // With a section there already, leaving at once still sets up its parameters and calculates.
    estimates::AddEstimateSection(*dm, kTopo, kFlat, 0, QStringLiteral("Розділ 4"));
    ASSERT_TRUE(sumFull().isNull());
    test::ModalScript again;
    again.then(&services, cancel(&services));
    again.run([&] { window->action("pLnkAddSection")->trigger(); });
    EXPECT_TRUE(again.done());
    EXPECT_EQ(again.leftOpen(), 0);
    EXPECT_GT(sumFull().toDouble(), 0);
}

TEST_F(SectionWindowTest, DeletesAskWhereTheyShouldAndTheCopyComesFromTheMenus) {
    auto& services = windows->services();
    auto& lists = windows->sections();
    for (int flat : {kFlat, kFlat}) { // the same section twice
        test::ModalScript script;
        script.then(&services, choose(&services, dm->TbService(), "ID_Service", kTopo))
            .then(&lists, choose(&lists, dm->TbServiceLst(), "ID_ServiceList", flat));
        script.run([&] { window->action("pSrvAddSection")->trigger(); });
        ASSERT_TRUE(script.done());
    }
    ASSERT_EQ(sections().size(), 2);
    const QVariant total = sumFull();

    // The copy, from the estimate list's pop-up: current, priced as its source.
    QAction* copy = nullptr;
    for (QAction* a : window->costList()->popupMenu()->actions())
        if (a->text() == QStringLiteral("Копіювати"))
            copy = a;
    ASSERT_TRUE(copy && copy->isEnabled());
    copy->trigger();
    EXPECT_TRUE(prompter.questions().isEmpty())
        << prompter.texts(ui::ScriptedPrompter::Kind::Error).join(' ').toStdString();
    const int copied = dm->TbCost().value("ID_Cost").toInt();
    ASSERT_NE(copied, id);
    EXPECT_EQ(dm->TbCost().value("Cost_Number").toString(), QStringLiteral("K-1"));
    EXPECT_EQ(dm->TbCost().value("Sum_Full"), total);
    ASSERT_TRUE(dm->TbCost().locate("ID_Cost", id));

    // "Видалити розділ" asks nothing and leaves the sum.
    window->action("pLnkDeleteSection")->trigger();
    EXPECT_EQ(sections().size(), 1);
    EXPECT_EQ(sumFull(), total);
    EXPECT_TRUE(prompter.questions().isEmpty());

    // "Видалити розділи" asks; Cancel keeps the collection, OK deletes it.
    prompter.queueConfirm(false);
    window->action("pSrvDeleteSections")->trigger();
    EXPECT_EQ(sections().size(), 1);
    prompter.queueConfirm(true);
    window->action("pSrvDeleteSections")->trigger();
    EXPECT_TRUE(sections().isEmpty());
    EXPECT_EQ(prompter.texts(ui::ScriptedPrompter::Kind::Confirm),
              QStringList(2, QStringLiteral("Бажаєте видалити розділи кошторису ?")));
    EXPECT_EQ(dm->TbCostSrv().recordCount(), 0);
    // The copy kept its own.
    EXPECT_EQ(dm->velta()
                  ->run(R"(Select Count(*) From "CostLnk" Where "ID_Cost" = :k And "ID_ServiceType" = 0)",
                        {{"k", copied}})
                  .rows.at(0)
                  .at(0)
                  .toInt(),
              2);
}

TEST_F(SectionWindowTest, TheTemplateEntriesApplyWhatTheChooserGives) {
    app::SectionCommands* commands = app::sectionCommands(*window);
    ASSERT_TRUE(commands);
    EXPECT_TRUE(window->action("pSrvAddTemplate")->isEnabled()); // the template list chooses
    std::optional<int> answer;
    int asked = 0;
    commands->setTemplateChooser([&] {
        ++asked;
        return answer;
    });
    EXPECT_TRUE(window->action("pSrvAddTemplate")->isEnabled());
    EXPECT_TRUE(window->action("pLnkAddTemplate")->isEnabled());

    window->action("pSrvAddTemplate")->trigger(); // "Cancel" in the chooser
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(sections().isEmpty());

    answer = 1; // the first shipped template
    // Then the parameter editor comes up (closed here) and the print button's command runs.
    test::ModalScript closeWhatComes;
    closeWhatComes.run([&] { window->action("pLnkAddTemplate")->trigger(); });
    EXPECT_GE(closeWhatComes.leftOpen(), 1);
    EXPECT_EQ(asked, 2);
    const auto expected = dm->velta()->run(R"(Select "ID_Service", "ID_ServiceList" From "ListServiceLnk"
        Where "ID_ListService" = 1 And "ID_ServiceType" = 0 Order By "Number", "ID_ListServiceLnk")",
                                           {});
    QList<std::pair<int, int>> templateSections;
    for (const auto& r : expected.rows)
        templateSections.append({r[0].toInt(), r[1].toInt()});
    EXPECT_EQ(sections(), templateSections);
    EXPECT_EQ(dm->TbCost().value("Agreement").toString(),
              dm->velta()
                  ->run(R"(Select "Name" From "ListService" Where "ID_ListService" = 1)", {})
                  .rows.at(0)
                  .at(0)
                  .toString());
    EXPECT_GT(dm->TbCostLnk().recordCount(), 0);
    // Nothing asked; what the print button's command has to say about its report is its own.
    EXPECT_TRUE(prompter.texts(ui::ScriptedPrompter::Kind::Confirm).isEmpty());
}

} // namespace
