// The catalogue windows as a person sees them, over the shipped catalogue: pictures grabbed to PNG
// (in the build folder's "screens", or VELTA_SCREENS) for a developer to look at.

#include "catalogue/catalogue_window.h"

#include "catalogue/template_rules.h"
#include "catalogue/tlist_service.h"
#include "catalogue/tlist_srv_table.h"
#include "catalogue/tlist_template.h"
#include "catalogue/tnew_service.h"
#include "catalogue/treference.h"
#include "data/database.h"
#include "data/dataset.h"

#include <QDir>
#include <QPixmap>

#include "common/screens.h"

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::catalogue;

namespace {

using test::screensFolder;

class CatalogueScreensTest : public test::CatalogueWindowFixture {
protected:
    test::Catalogue catalogue() const override { return test::Catalogue::Shipped; }
    void save(QWidget& w, const char* name) {
        const QPixmap picture = w.grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(screensFolder() + "/" + name));
    }
};

TEST_F(CatalogueScreensTest, CollectionSubsectionAndPriceTableWindows) {
    ASSERT_GT(dm().TbService().recordCount(), 0);
    TListService& services = windows->services();
    services.show();
    save(services, "catalogue-collections.png");
    services.hide();

    // The subsection with the largest price table of the first collection, under its parent.
    const data::QueryResult r = dm().service()->run(
        "Select First 1 L.\"ID_ServiceList\", L.\"ID_ServiceLnk\", L.\"ID_Service\" From \"ServiceList\" L "
        "Where L.\"ID_ServiceLnk\" Is Not Null Order By (Select Count(*) From \"ServiceTbl\" T "
        "Where T.\"ID_ServiceList\" = L.\"ID_ServiceList\") Desc, L.\"ID_ServiceList\"",
        {});
    ASSERT_FALSE(r.rows.empty());
    openSubsection(r.rows[0][2].toInt(), r.rows[0][1].toInt(), r.rows[0][0].toInt());
    ASSERT_GT(dm().TbSrvTable().recordCount(), 1);

    TListServiceLnk& children = windows->children();
    children.show();
    save(children, "catalogue-subsections.png");
    children.hide();

    TListSrvTable& table = windows->priceTable();
    table.show();
    save(table, "catalogue-price-table.png");
    table.hide();

    TNewServiceLnk& editor = children.subsectionEditor();
    test::ModalScript script;
    script.then(&editor, [&] {
        save(editor, "catalogue-subsection-editor.png");
        editor.cancel();
    });
    script.run([&] { children.changeRow(); });
    EXPECT_TRUE(script.done());
}

TEST_F(CatalogueScreensTest, TemplateAndParameterKindLists) {
    // Two templates made of the first rows of the first collection, as a user would make them.
    const data::QueryResult rows =
        dm().service()->run("Select First 4 \"ID_Service\", \"ID_ServiceList\" From \"ServiceList\" Where "
                            "\"ID_ServiceLnk\" Is Not Null "
                            "Order By \"ID_Service\", \"ID_ServiceList\"",
                            {});
    ASSERT_EQ(rows.rows.size(), 4u);
    for (const char* name : {"Технічна документація на земельну ділянку", "Кадастрова зйомка"}) {
        dm().TbListService().append();
        ASSERT_FALSE(SaveTemplate(dm(), {QString::fromUtf8(name), {}}));
    }
    for (const auto& row : rows.rows) {
        dm().TbListServiceLnk().append();
        ASSERT_FALSE(SaveTemplateSection(dm(), {{}, {}, {}, row[0], row[1]}));
    }
    dm().TbListService().refresh(); // in the list's order, as the window leaves it after a save
    TListTemplate& templates = templateWindow(dm(), prompter, mainWindow.get());
    templates.show();
    save(templates, "catalogue-templates.png");
    templates.hide();

    ASSERT_GT(dm().TbTypeParameter().recordCount(), 0);
    TListTypeParameter& kinds = kindList(dm(), prompter, mainWindow.get());
    kinds.show();
    save(kinds, "catalogue-parameter-kinds.png");
    kinds.hide();
}

} // namespace
