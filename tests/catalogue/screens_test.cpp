// The catalogue windows as a person sees them, over the shipped catalogue: pictures grabbed to PNG
// (in the build folder's "screens", or VELTA_SCREENS) for a developer to look at.

#include "catalogue/catalogue_window.h"

#include "catalogue/template_rules.h"
#include "catalogue/tlist_service.h"
#include "catalogue/tlist_srv_detail.h"
#include "catalogue/tlist_srv_note.h"
#include "catalogue/tlist_srv_table.h"
#include "catalogue/tlist_template.h"
#include "catalogue/tnew_service.h"
#include "catalogue/tnew_srv_note.h"
#include "catalogue/treference.h"
#include "data/database.h"
#include "data/dataset.h"

#include <QDir>
#include <QPixmap>
#include <QStatusBar>

#include "common/screens.h"

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::catalogue;

namespace {

using test::screensFolder;

// Runs over the shipped catalogue instead of the small one; each test picks the richest rows by
// query so that the pictures show well-filled windows.
class CatalogueScreensTest : public test::CatalogueWindowFixture {
protected:
    test::Catalogue catalogue() const override { return test::Catalogue::Shipped; }
    // Grabs the widget as it is drawn and writes it to screensFolder()/name; a null picture or a
    // failed write is reported, but the test goes on.
    void save(QWidget& w, const char* name) {
        const QPixmap picture = w.grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(screensFolder() + "/" + name));
    }
};

TEST_F(CatalogueScreensTest, CollectionSubsectionAndPriceTableWindows) {
    // The shipped catalogue must hold at least one collection for any of the pictures to mean
    // something.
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
    // The query returns the subsection, its parent and its collection in columns 0, 1 and 2;
    // openSubsection takes them in reverse order: collection, parent, subsection.
    ASSERT_FALSE(r.rows.empty());
    openSubsection(r.rows[0][2].toInt(), r.rows[0][1].toInt(), r.rows[0][0].toInt());
    // More than one price row is required so that the table picture shows several rows.
    ASSERT_GT(dm().TbSrvTable().recordCount(), 1);

    TListServiceLnk& children = windows->children();
    children.show();
    save(children, "catalogue-subsections.png");
    children.hide();

    TListSrvTable& table = windows->priceTable();
    table.show();
    save(table, "catalogue-price-table.png");
    table.hide();

    // changeRow opens the editor modally; the script grabs it and cancels, so nothing is saved.
    TNewServiceLnk& editor = children.subsectionEditor();
    test::ModalScript script;
    script.then(&editor, [&] {
        save(editor, "catalogue-subsection-editor.png");
        editor.cancel();
    });
    script.run([&] { children.changeRow(); });
    EXPECT_TRUE(script.done());

    // The same list once the check after a save finds a price row shadowed by another.
    const QVariantMap shown{{"id", r.rows[0][0]}};
    // Clears all six parameters and sets category 0 on every row of the shown subsection, so that
    // its rows no longer differ in these columns; the change is committed so the check reads it.
    dm().service()->run(
        "Update \"ServiceTbl\" Set \"Parameter1\" = Null, \"Parameter2\" = Null, "
        "\"Parameter3\" = Null, \"Parameter4\" = Null, \"Parameter5\" = Null, \"Parameter6\" = "
        "Null, \"ID_Category\" = 0 Where \"ID_ServiceList\" = :id",
        shown);
    dm().commitService();
    children.show();
    children.showCatalogueCheck();
    // The check must leave a message in the status bar for the picture to show it.
    EXPECT_FALSE(children.statusBar()->currentMessage().isEmpty());
    save(children, "catalogue-subsections-check.png");
    children.hide();
}

TEST_F(CatalogueScreensTest, ParameterCategoryAndCoefficientWindows) {
    // The subsection with the most parameters and categories, under its parent.
    const data::QueryResult r = dm().service()->run(
        "Select First 1 L.\"ID_ServiceList\", L.\"ID_ServiceLnk\", L.\"ID_Service\" From \"ServiceList\" L "
        "Where L.\"ID_ServiceLnk\" Is Not Null Order By (Select Count(*) From \"ServiceParam\" P Where "
        "P.\"ID_ServiceList\" = L.\"ID_ServiceList\") + (Select Count(*) From \"ServiceCat\" C Where "
        "C.\"ID_ServiceList\" = L.\"ID_ServiceList\") Desc, L.\"ID_ServiceList\"",
        {});
    ASSERT_FALSE(r.rows.empty());
    openSubsection(r.rows[0][2].toInt(), r.rows[0][1].toInt(), r.rows[0][0].toInt());
    // The chosen subsection must have at least one parameter so that the editor opened by
    // changeRow has a row to show.
    ASSERT_GT(dm().TbSrvParam().recordCount(), 0);

    TListSrvParam& parameters = windows->parameters();
    parameters.show();
    save(parameters, "catalogue-parameters.png");
    parameters.hide();
    TNewSrvParam& editor = parameters.parameterEditor();
    test::ModalScript script;
    script.then(&editor, [&] {
        save(editor, "catalogue-parameter-editor.png");
        editor.cancel();
    });
    script.run([&] { parameters.changeRow(); });
    EXPECT_TRUE(script.done());

    // The subsection with the most parameters plus categories may still have no categories; in
    // that case the first subsection found with any category is opened for the categories picture.
    if (dm().TbSrvCat().isEmpty()) {
        // A subsection with categories, if the first one has none.
        const data::QueryResult c = dm().service()->run(
            "Select First 1 L.\"ID_ServiceList\", L.\"ID_ServiceLnk\", L.\"ID_Service\" From \"ServiceList\" "
            "L "
            "Where Exists (Select 1 From \"ServiceCat\" C Where C.\"ID_ServiceList\" = L.\"ID_ServiceList\") "
            "And L.\"ID_ServiceLnk\" Is Not Null",
            {});
        ASSERT_FALSE(c.rows.empty());
        openSubsection(c.rows[0][2].toInt(), c.rows[0][1].toInt(), c.rows[0][0].toInt());
    }
    TListSrvCat& categories = windows->categories();
    categories.show();
    save(categories, "catalogue-categories.png");
    categories.hide();

    // The collection with the most index coefficients, passive ones among them.
    const data::QueryResult k = dm().service()->run(
        "Select First 1 \"ID_Service\" From \"ServiceKof\" Group By \"ID_Service\" Order By Count(*) Desc",
        {});
    ASSERT_FALSE(k.rows.empty());
    // Coefficients hang off a collection, so the collection with the most coefficient rows is made
    // current; the locate result is not checked.
    dm().TbService().locate("ID_Service", k.rows[0][0]);
    TListSrvKof& coefficients = windows->coefficients();
    coefficients.show();
    save(coefficients, "catalogue-coefficients.png");
    coefficients.hide();
    TNewSrvKof& kof = coefficients.coefficientEditor();
    test::ModalScript kofScript;
    kofScript.then(&kof, [&] {
        save(kof, "catalogue-coefficient-editor.png");
        kof.cancel();
    });
    kofScript.run([&] { coefficients.changeRow(); });
    EXPECT_TRUE(kofScript.done());
}

TEST_F(CatalogueScreensTest, NoteListAndNoteEditor) {
    // The subsection with the most notes, its note with the most conditions current.
    const data::QueryResult r = dm().service()->run(
        "Select First 1 L.\"ID_ServiceList\", L.\"ID_ServiceLnk\", L.\"ID_Service\" From \"ServiceList\" L "
        "Where L.\"ID_ServiceLnk\" Is Not Null Order By (Select Count(*) From \"ServiceNote\" N "
        "Where N.\"ID_ServiceList\" = L.\"ID_ServiceList\") Desc, L.\"ID_ServiceList\"",
        {});
    ASSERT_FALSE(r.rows.empty());
    openSubsection(r.rows[0][2].toInt(), r.rows[0][1].toInt(), r.rows[0][0].toInt());
    data::Dataset& notes = dm().TbSrvNote();
    ASSERT_GT(notes.recordCount(), 0);
    // A linear scan from row 0 for the note with the largest CountParameters; the strict
    // comparison keeps the first of any equal counts.
    int best = 0;
    for (int i = 1; i < notes.recordCount(); ++i) {
        if (notes.valueAt(i, notes.fieldIndex("CountParameters")).toInt() >
            notes.valueAt(best, notes.fieldIndex("CountParameters")).toInt())
            best = i;
    }
    // Making that note current means the list shows it selected and the editor opens on it.
    notes.moveTo(best);

    TListSrvNote& list = windows->notes();
    list.show();
    save(list, "catalogue-notes.png");
    list.hide();

    TNewSrvNote& editor = list.noteEditor();
    test::ModalScript script;
    script.then(&editor, [&] {
        save(editor, "catalogue-note-editor.png");
        editor.cancel();
    });
    script.run([&] { list.changeRow(); });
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
    // Each template is appended and then saved; SaveTemplate returns nothing on success, so
    // ASSERT_FALSE stops the test on any refusal message.
    for (const char* name : {"Технічна документація на земельну ділянку", "Кадастрова зйомка"}) {
        dm().TbListService().append();
        ASSERT_FALSE(SaveTemplate(dm(), {QString::fromUtf8(name), {}}));
    }
    // Four template rows are added, each saved with a subsection's collection and subsection keys
    // as its last two values and the first three left empty.
    for (const auto& row : rows.rows) {
        dm().TbListServiceLnk().append();
        ASSERT_FALSE(SaveTemplateSection(dm(), {{}, {}, {}, row[0], row[1]}));
    }
    dm().TbListService().refresh(); // in the list's order, as the window leaves it after a save
    TListTemplate& templates = templateWindow(dm(), prompter, mainWindow.get());
    templates.show();
    save(templates, "catalogue-templates.png");
    templates.hide();

    // The parameter kind list is shown as the shipped catalogue holds it, so it must not be empty.
    ASSERT_GT(dm().TbTypeParameter().recordCount(), 0);
    TListTypeParameter& kinds = kindList(dm(), prompter, mainWindow.get());
    kinds.show();
    save(kinds, "catalogue-parameter-kinds.png");
    kinds.hide();
}

} // namespace
