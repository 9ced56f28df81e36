// The parameter kinds and units of measure: saving with a blank name refused, the quick search of
// the kind list by key ("7") and by name ("пл", an apostrophe searched as a letter), reordering
// that stays on the kind, the usage count's text, and typing in the kind grid as the user does.

#include "catalogue/catalogue_window.h"

#include "catalogue/reference_rules.h"
#include "catalogue/treference.h"
#include "data/database.h"
#include "data/dataset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::catalogue;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

class ReferenceTest : public test::CatalogueWindowFixture {
protected:
    // Adds six parameter kinds and two units straight into the tables, then refreshes both
    // datasets, so every test starts from the same small reference state.
    void SetUp() override {
        CatalogueWindowFixture::SetUp();
        // Keys and names apart on purpose: the order by name is not the order by key.
        const std::pair<int, const char*> kinds[] = {
            {3, "Масштаб зйомки"}, {7, "Площа ділянки"},           {9, "Кількість точок"},
            {12, "Периметр"},      {15, "Площа забудови, п'ятно"}, {20, "Категорія складності"},
        };
        // The keys and names are paired so that key order is 3, 7, 9, 12, 15, 20 while name order
        // is 9, 20, 3, 12, 7, 15, which lets the sort test tell the two apart.
        for (const auto& [key, name] : kinds)
            insert("TypeParameter",
                   {{"ID_TypeParameter", key}, {"Name", QString::fromUtf8(name)}, {"ID_TypeValue", 0}});
        // Unit 1 is "га"; the editor test picks "га" by its text and expects key 1 to be stored.
        insert("TypeUnit", {{"ID_TypeUnit", 1}, {"Name", "га"}});
        insert("TypeUnit", {{"ID_TypeUnit", 2}, {"Name", "м"}});
        // Reloads the datasets so the rows inserted above are seen by locate, the sorts, the
        // searches and the windows.
        dm().TbTypeParameter().refresh();
        dm().TbTypeUnit().refresh();
    }
    // Key of the kind the dataset is positioned on; the tests read it to see where a search or a
    // sort left the cursor.
    int current() { return dm().TbTypeParameter().value("ID_TypeParameter").toInt(); }
};

// Table-driven: each case runs either the key search or the name search from the same starting row
// and checks both the returned message and the cursor.
TEST_F(ReferenceTest, QuickSearchFindsAKindByKeyOrByPartOfItsName) {
    struct Case {
        bool byKey;
        QString text;
        int found; // 0: not found, the list stays
    };
    const Case cases[] = {
        {true, "7", 7},       {true, "12", 12},      {true, "8", 0},
        {false, "пл", 7}, // "Площа ділянки" comes before "Площа забудови, п'ятно" by name
        {false, "забуд", 15}, {false, "ДІЛЯНКИ", 7}, // letter case does not matter
        {false, "п'ят", 15},  {false, "немає", 0},
    };
    for (const Case& c : cases) {
        // Every case restarts on kind 3, and no case expects to find 3, so a miss (cursor left on
        // 3) can never be mistaken for a hit.
        ASSERT_TRUE(dm().TbTypeParameter().locate("ID_TypeParameter", 3));
        // The search returns nothing when it finds a kind and the message text when it does not,
        // hence the name and the inverted checks below.
        const std::optional<QString> missing =
            c.byKey ? LocateKindByKey(dm(), c.text) : LocateKindByName(dm(), c.text);
        if (c.found) {
            EXPECT_FALSE(missing) << c.text.toStdString();
            EXPECT_EQ(current(), c.found) << c.text.toStdString();
        } else {
            ASSERT_TRUE(missing) << c.text.toStdString();
            // The miss message is "Код запису " for a key search or "Назва запису " for a name
            // search, then the typed text and " не знайдено !"; for example, "8" gives "Код запису
            // 8 не знайдено !".
            EXPECT_EQ(*missing, (c.byKey ? "Код запису " : "Назва запису ") + c.text + " не знайдено !");
            EXPECT_EQ(current(), 3);
        }
    }
}

// Kind 9 is named by one note in ID_TypeParameter3 and by another in ID_TypeParameter4, so both
// condition columns count towards its two notes; its one section parameter is counted apart.
TEST_F(ReferenceTest, UsageCountsSectionParametersAndNotesInAnyCondition) {
    const int sub = addSection(addCollection(), 1, "Розділ");
    for (int i = 1; i <= 2; ++i)
        insert("ServiceParam", {{"ID_ServiceParam", i}, {"ID_ServiceList", sub}, {"ID_TypeParameter", 7}});
    insert("ServiceNote", {{"ID_ServiceNote", 1}, {"ID_ServiceList", sub}, {"ID_TypeParameter3", 9}});
    insert("ServiceNote", {{"ID_ServiceNote", 2}, {"ID_ServiceList", sub}, {"ID_TypeParameter4", 9}});
    insert("ServiceParam", {{"ID_ServiceParam", 3}, {"ID_ServiceList", sub}, {"ID_TypeParameter", 9}});

    // The text is the name, then the parameter and note counts: kind 7 has two parameters and no
    // notes, and kind 12 has no uses, so it gets no text at all.
    const std::pair<int, std::optional<QString>> cases[] = {
        {7, "Площа ділянки знайдено: параметрів 2, приміток 0"},
        {9, "Кількість точок знайдено: параметрів 1, приміток 2"},
        {12, std::nullopt},
    };
    for (const auto& [key, text] : cases) {
        // KindUsage reports on the current kind, so each case positions the dataset first.
        ASSERT_TRUE(dm().TbTypeParameter().locate("ID_TypeParameter", key));
        EXPECT_EQ(KindUsage(dm()), text) << key;
    }
}

TEST_F(ReferenceTest, SortingByKeyOrNameStaysOnTheCurrentKind) {
    data::Dataset& kinds = dm().TbTypeParameter();
    ASSERT_TRUE(kinds.locate("ID_TypeParameter", 12));
    // true sorts by key and false by name, as the two expected orders show; in each case the
    // cursor must stay on kind 12.
    SortKinds(dm(), true);
    EXPECT_EQ(current(), 12);
    QList<int> order;
    for (int r = 0; r < kinds.recordCount(); ++r)
        order << kinds.valueAt(r, kinds.fieldIndex("ID_TypeParameter")).toInt();
    EXPECT_EQ(order, (QList<int>{3, 7, 9, 12, 15, 20, 1064})); // 1064: the kind every catalogue has
    SortKinds(dm(), false);
    EXPECT_EQ(current(), 12);
    order.clear();
    for (int r = 0; r < kinds.recordCount(); ++r)
        order << kinds.valueAt(r, kinds.fieldIndex("ID_TypeParameter")).toInt();
    // As the database orders the names: by the code page's bytes ("і" before "а").
    EXPECT_EQ(order, (QList<int>{9, 20, 3, 12, 7, 15, 1064}));
}

TEST_F(ReferenceTest, BlankNamesAreRefusedAndNothingIsPosted) {
    const QString required = "Перед збереженням необхідно заповнити поле \"Найменування\" !";
    data::Dataset& kinds = dm().TbTypeParameter();
    kinds.append();
    // A name of two spaces is refused like an empty one, and the row stays in Insert, so the same
    // appended row can be saved again below.
    EXPECT_EQ(SaveKind(dm(), {"  ", 9, 1}), required);
    EXPECT_EQ(kinds.state(), data::Dataset::State::Insert);
    // A valid name returns nothing and commits the kind under the next free key.
    ASSERT_FALSE(SaveKind(dm(), {"Площа, га", 9, 1}));
    EXPECT_EQ(
        committedScalar("Select \"ID_TypeParameter\" From \"TypeParameter\" Where \"Name\" = 'Площа, га'")
            .toInt(),
        1065); // the largest key plus one
    data::Dataset& units = dm().TbTypeUnit();
    units.append();
    EXPECT_EQ(SaveUnit(dm(), ""), required);
    // The refused unit row is cancelled; a count of 2 shows that the refusal committed nothing.
    units.cancel();
    EXPECT_EQ(committedScalar("Select Count(*) From \"TypeUnit\"").toInt(), 2);
}

// A digit typed in the grid opens the key search with that digit already in the field and the
// cursor after it; quickSearch with a letter opens the name search.
TEST_F(ReferenceTest, TypingInTheKindGridAsksAndPositions) {
    TListTypeParameter& list = kindList(dm(), prompter, mainWindow.get());
    TNewForAll& box = list.inputBox();
    test::ModalScript script;
    // The steps alternate between the list and its input box; each Return closes the box and hands
    // control back to the list for its next step.
    script.then(&list, [&] { QTest::keyClick(list.grid(), Qt::Key_7); })
        .then(&box,
              [&] {
                  EXPECT_EQ(box.windowTitle(), "Знайти код запису");
                  EXPECT_EQ(box.field()->text(), "7");
                  EXPECT_EQ(box.field()->cursorPosition(), 1);
                  QTest::keyClick(box.field(), Qt::Key_Return);
              })
        .then(&list,
              [&] {
                  EXPECT_EQ(current(), 7);
                  list.quickSearch("п");
              })
        .then(&box,
              [&] {
                  EXPECT_EQ(box.windowTitle(), "Знайти за назвою");
                  // Lower-case "периметр" still finds "Периметр".
                  box.field()->setText("периметр");
                  QTest::keyClick(box.field(), Qt::Key_Return);
              })
        .then(&list,
              [&] {
                  EXPECT_EQ(current(), 12);
                  list.quickSearch("ж");
              })
        .then(&box,
              [&] {
                  // A name that no kind has leaves the cursor on 12 and shows the miss as a
                  // notice, which is checked after the script ends.
                  box.field()->setText("жжж");
                  QTest::keyClick(box.field(), Qt::Key_Return);
              })
        .then(&list, [&] {
            EXPECT_EQ(current(), 12);
            list.showUsage(); // unused: nothing shown
            // Escape closes the list, which ends execIn so script.run can return.
            QTest::keyClick(&list, Qt::Key_Escape);
        });
    script.run([&] { list.execIn(ui::kModeEdit); });
    EXPECT_TRUE(script.done());
    // Only the failed name search reaches the prompter; the successful key and name searches add
    // no notice.
    EXPECT_EQ(prompter.texts(Kind::Notice), QStringList{"Назва запису жжж не знайдено !"});
}

// The editor, opened by changeRow on kind 7, shows its key and 20 format choices with "дробне"
// selected; choosing "площа, га" and unit "га", then saving, commits format key 9 and unit key 1.
TEST_F(ReferenceTest, TheKindEditorOffersTheFormatsAndUnits) {
    TListTypeParameter& list = kindList(dm(), prompter, mainWindow.get());
    TNewTypeParameter& editor = list.kindEditor();
    ASSERT_TRUE(dm().TbTypeParameter().locate("ID_TypeParameter", 7));
    test::ModalScript script;
    script.then(&editor, [&] {
        EXPECT_EQ(editor.windowTitle(), "Зміна виду параметра");
        EXPECT_EQ(editor.keyField()->text(), "7");
        EXPECT_EQ(editor.formatBox()->count(), 20);
        EXPECT_EQ(editor.formatBox()->currentText(), "дробне");
        editor.formatBox()->setCurrentIndex(editor.formatBox()->findText("площа, га"));
        editor.unitBox()->setCurrentIndex(editor.unitBox()->findText("га"));
        editor.save();
    });
    script.run([&] { list.changeRow(); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(committedScalar("Select \"ID_TypeValue\" From \"TypeParameter\" Where \"ID_TypeParameter\" = 7")
                  .toInt(),
              9);
    EXPECT_EQ(committedScalar("Select \"ID_TypeUnit\" From \"TypeParameter\" Where \"ID_TypeParameter\" = 7")
                  .toInt(),
              1);
}

} // namespace
