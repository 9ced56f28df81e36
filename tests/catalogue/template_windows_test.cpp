// The estimate templates: saving a template and its sections (numbering within the template, the
// name and amount kind taken from the catalogue row), deleting a template with all its sections,
// and the template windows as the user drives them: the commands following the grid that had the
// focus, the section editor's collection and row choice, choosing a template and the main
// window's maintenance loop.

#include "catalogue/catalogue_window.h"

#include "catalogue/template_rules.h"
#include "catalogue/tlist_template.h"
#include "catalogue/tnew_template.h"
#include "data/database.h"
#include "data/dataset.h"
#include "ui/dataset_model.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::catalogue;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

// Fixture with two collections: "Збірник А" holds a section and its subsection, "Збірник Б" holds
// one section. The kinds are set so each row is told apart by its ID_ServiceType: the section
// keeps 0, the subsection gets 2 and the other collection's row gets 1.
class TemplateTest : public test::CatalogueWindowFixture {
protected:
    void SetUp() override {
        CatalogueWindowFixture::SetUp();
        first = addCollection("Збірник А");
        second = addCollection("Збірник Б");
        section = addSection(first, 1, "Розділ 1");
        // Passing section as the last argument makes this row a child of "Розділ 1" within the
        // same collection.
        sub = addSection(first, 1, "Підрозділ 1.1", section);
        other = addSection(second, 1, "Розділ Б");
        setKind(sub, 2);
        setKind(other, 1);
    }
    // Writes the kind straight into the catalogue's ServiceList table, so the later saves must
    // read the kind from the row rather than from anything typed.
    void setKind(int row, int kind) {
        dm().service()->run(
            "Update \"ServiceList\" Set \"ID_ServiceType\" = :k Where \"ID_ServiceList\" = :id",
            {{"k", kind}, {"id", row}});
    }
    // A posted template; it becomes the current one.
    int addTemplate(const QString& name) {
        // SaveTemplate posts whatever row is current, so a fresh append is needed before each
        // save; an empty optional means success.
        dm().TbListService().append();
        EXPECT_FALSE(SaveTemplate(dm(), {name, {}}));
        // After the save the posted row stays current, so its generated key can be read back from
        // the dataset.
        return dm().TbListService().value("ID_ListService").toInt();
    }
    // Input order is number, name, an unused third field, collection, row. Empty number and name
    // let the save fill them in.
    std::optional<QString> addSectionOf(int collection, int row, const QString& number = {},
                                        const QString& name = {}) {
        // The new section is appended to the detail dataset, which belongs to whichever template
        // is current.
        dm().TbListServiceLnk().append();
        return SaveTemplateSection(dm(), {number, name, {}, collection, row});
    }
    // What another attachment sees in the estimates database: only what was committed.
    data::QueryResult committed(const QString& sql, const QVariantMap& params = {}) {
        // A second attachment sees only committed rows, so a row found here proves the save also
        // committed.
        data::Database other(folder().estimatesPath(), "SYSDBA", "masterkey");
        return other.run(sql, params);
    }
    // Collects the combo's texts in display order, so tests can compare the offered rows as a
    // list.
    QStringList itemTexts(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // Keys of the rows made in SetUp; zero only before SetUp runs.
    int first = 0, second = 0, section = 0, sub = 0, other = 0;
};

TEST_F(TemplateTest, SectionsAreNumberedWithinTheirTemplateAndTakeTheirRowsNameAndKind) {
    // A blank template name is refused and nothing is posted.
    data::Dataset& templates = dm().TbListService();
    templates.append();
    // A name of spaces counts as blank, and the note being filled does not help.
    EXPECT_EQ(SaveTemplate(dm(), {"   ", "коментар"}),
              QString("Перед збереженням необхідно заповнити поле \"Найменування\" !"));
    // The refused row stays in Insert, so the user can correct it. The cancel below is needed
    // before addTemplate appends again.
    EXPECT_EQ(templates.state(), data::Dataset::State::Insert);
    templates.cancel();

    // This other template gets a section numbered 7, so the cases below can show that numbering
    // ignores other templates.
    const int elsewhere = addTemplate("Інший");
    ASSERT_FALSE(addSectionOf(first, section, "7"));
    const int mine = addTemplate("Мій шаблон");
    ASSERT_NE(mine, elsewhere);

    struct Case {
        int collection, row;
        QString number, name;
        int storedNumber;
        QString storedName;
        int kind;
    };
    // Worked numbers: an empty number on a template with no sections gets 1. "0" is treated like
    // an empty number and gets 2, the next after 1. "5" is kept, and the following empty one gets
    // 6, that is 5 + 1.
    const Case cases[] = {
        // The first section of a template is 1, whatever other templates hold; the name comes
        // from the catalogue row when none is typed.
        {first, sub, "", "  ", 1, "Підрозділ 1.1", 2},
        // A typed name stays; a row of another collection still gives its kind.
        {second, other, "0", "Своя назва", 2, "Своя назва", 1},
        // A typed number stays; the next empty one follows the largest.
        {first, section, "5", "", 5, "Розділ 1", 0},
        {first, sub, "", "", 6, "Підрозділ 1.1", 2},
    };
    for (const Case& c : cases) {
        // The stored number is streamed to name the failing case, since the cases have no other
        // label.
        ASSERT_FALSE(addSectionOf(c.collection, c.row, c.number, c.name)) << c.storedNumber;
        // Looks the row up by template and number, which also checks that the number was stored as
        // computed.
        const data::QueryResult r = committed(
            "Select \"Name\", \"ID_ServiceType\", \"ID_Service\", \"ID_ServiceList\" From \"ListServiceLnk\" "
            "Where \"ID_ListService\" = :t And \"Number\" = :n",
            {{"t", mine}, {"n", c.storedNumber}});
        ASSERT_EQ(r.rows.size(), 1u) << c.storedNumber;
        EXPECT_EQ(r.rows[0][0].toString(), c.storedName);
        EXPECT_EQ(r.rows[0][1].toInt(), c.kind);
        EXPECT_EQ(r.rows[0][2].toInt(), c.collection);
        EXPECT_EQ(r.rows[0][3].toInt(), c.row);
    }

    // Changing the row of a saved section changes its kind with it.
    data::Dataset& sections = dm().TbListServiceLnk();
    // The first saved section, numbered 1, is made current and put in Edit, so the save updates it
    // rather than adding a row.
    ASSERT_TRUE(sections.locate("Number", 1));
    sections.edit();
    // Moving the section to the other collection's row must give it kind 1, the kind set on that
    // row in SetUp.
    ASSERT_FALSE(SaveTemplateSection(dm(), {"1", "Підрозділ 1.1", {}, second, other}));
    EXPECT_EQ(committed("Select \"ID_ServiceType\" From \"ListServiceLnk\" Where \"ID_ListService\" = :t And "
                        "\"Number\" = 1",
                        {{"t", mine}})
                  .rows[0][0]
                  .toInt(),
              1);
}

TEST_F(TemplateTest, ASectionWithoutItsCatalogueRowOrWithABadNumberIsRefused) {
    addTemplate("Шаблон");
    const QString required = "Перед збереженням необхідно заповнити поля \"Збірник\" та \"Параметр\" !";
    // The first four inputs all fail the same check: a collection and a row that exists and
    // belongs to that collection. A number like "1,5" is refused with its own message.
    const std::pair<TemplateSectionInput, QString> cases[] = {
        {{"", "", "", QVariant(), sub}, required},
        {{"", "", "", first, QVariant()}, required},
        {{"", "", "", second, sub}, required},  // the row is not of that collection
        {{"", "", "", first, 99999}, required}, // a row deleted meanwhile
        {{"1,5", "", "", first, sub}, "Поле \"Номер\": \"1,5\" не є числом."},
    };
    data::Dataset& sections = dm().TbListServiceLnk();
    // One appended row is reused for every case, because a refusal leaves the dataset in Insert.
    sections.append();
    for (const auto& [input, message] : cases) {
        EXPECT_EQ(SaveTemplateSection(dm(), input), message);
        EXPECT_EQ(sections.state(), data::Dataset::State::Insert);
    }
    sections.cancel();
    // Counting in a second attachment shows that no refused save committed anything.
    EXPECT_EQ(committed("Select Count(*) From \"ListServiceLnk\"").rows[0][0].toInt(), 0);
}

TEST_F(TemplateTest, DeletingATemplateOnItsLastSectionDeletesEveryOneOfItsSections) {
    // The kept template gets one section, whose count must be unchanged after the other template
    // is deleted.
    const int kept = addTemplate("Залишається");
    ASSERT_FALSE(addSectionOf(first, section));
    const int gone = addTemplate("Видаляється");
    // The same catalogue row is used twice, so a template may hold duplicate sections.
    for (int row : {section, sub, section})
        ASSERT_FALSE(addSectionOf(first, row));
    // Moving to the last section must leave the master on the "gone" template, which the next line
    // asserts. The delete then acts on that template.
    dm().TbListServiceLnk().last();
    ASSERT_EQ(dm().TbListService().value("ID_ListService").toInt(), gone);

    // The delete removes all three sections of the current template, not only the current section.
    DeleteCurrentTemplate(dm());
    const auto sectionsOf = [&](int t) {
        return committed("Select Count(*) From \"ListServiceLnk\" Where \"ID_ListService\" = :t", {{"t", t}})
            .rows[0][0]
            .toInt();
    };
    EXPECT_EQ(sectionsOf(gone), 0);
    EXPECT_EQ(sectionsOf(kept), 1);
    // Only the kept template is left, and the datasets then show it with its single section.
    EXPECT_EQ(committed("Select \"Name\" From \"ListService\"").rows.size(), 1u);
    EXPECT_EQ(dm().TbListService().value("Name").toString(), "Залишається");
    EXPECT_EQ(dm().TbListServiceLnk().recordCount(), 1);
}

TEST_F(TemplateTest, AnEmptyTemplateListAsksForTheFirstTemplateAndChoosingGivesItsKey) {
    // The list starts empty, so choosing first opens the template editor, which is the first
    // script step.
    TListTemplate& list = templateWindow(dm(), prompter, mainWindow.get());
    TNewTemplate& editor = list.templateEditor();
    test::ModalScript script;
    script
        .then(&editor,
              [&] {
                  EXPECT_EQ(editor.windowTitle(), "Створення нового шаблона кошторису");
                  EXPECT_EQ(QApplication::focusWidget(), editor.nameField());
                  // The refusal is reported through the prompter, and the same editor stays open
                  // for the next input.
                  editor.save(); // a blank name: refused, the editor stays up
                  editor.nameField()->setText("Кадастровий план");
                  editor.noteField()->setText("для ділянок до 1 га");
                  editor.save();
              })
        .then(&list, [&] { list.command("Обрати")->trigger(); });
    std::optional<int> chosen;
    script.run([&] { chosen = chooseTemplate(dm(), prompter, mainWindow.get()); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(prompter.texts(Kind::Error),
              QStringList{"Перед збереженням необхідно заповнити поле \"Найменування\" !"});
    const data::QueryResult r =
        committed("Select \"ID_ListService\", \"Note\", \"Created\" From \"ListService\"");
    ASSERT_EQ(r.rows.size(), 1u);
    ASSERT_TRUE(chosen);
    // The chosen value is the key of the only template row, the one created in the editor.
    EXPECT_EQ(*chosen, r.rows[0][0].toInt());
    EXPECT_EQ(r.rows[0][1].toString(), "для ділянок до 1 га");
    // Created is filled in by the save, since the editor was given only the name and the note.
    EXPECT_FALSE(r.rows[0][2].isNull());

    // Cancelling chooses nothing.
    test::ModalScript cancel;
    // Escape closes the list without choosing, so chooseTemplate returns an empty optional.
    cancel.then(&list, [&] { QTest::keyClick(&list, Qt::Key_Escape); });
    cancel.run([&] { chosen = chooseTemplate(dm(), prompter, mainWindow.get()); });
    EXPECT_FALSE(chosen);
}

TEST_F(TemplateTest, TheTemplateWindowsCommandsActOnTheGridThatHadTheFocus) {
    const int mine = addTemplate("Шаблон");
    ASSERT_FALSE(addSectionOf(first, section, "", "Перший"));
    TListTemplate& list = templateWindow(dm(), prompter, mainWindow.get());
    TNewTemplateLst& sectionEditor = list.sectionList().sectionEditor();
    TNewTemplate& templateEditor = list.templateEditor();
    // Clicks the centre of the first cell, which gives that grid the focus so the commands act on
    // it.
    const auto click = [](QTableView* grid) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 0)).center());
    };

    test::ModalScript script;
    script
        .then(&list,
              [&] {
                  EXPECT_EQ(list.windowTitle(), "Список шаблонів кошторисів");
                  EXPECT_EQ(list.sectionGrid()->model()->rowCount(), 1);
                  // Clicking the section grid switches the shared commands to the sections; Ctrl+N
                  // then opens the section editor for a new section.
                  click(list.sectionGrid());
                  EXPECT_TRUE(list.sectionsActive());
                  QTest::keyClick(&list, Qt::Key_N, Qt::ControlModifier);
              })
        .then(&sectionEditor,
              [&] {
                  EXPECT_EQ(sectionEditor.windowTitle(), "Створення нового параметра для шаблону");
                  EXPECT_EQ(QApplication::focusWidget(), sectionEditor.numberField());
                  EXPECT_EQ(sectionEditor.findChild<QLabel*>("Status")->text(),
                            "Поле \"Номер\" та \"Найменування\" програма заповнює автоматично");
                  // A new section starts in collection 1, whose rows are offered by "Пункт" and number.
                  EXPECT_EQ(sectionEditor.collectionBox()->currentText(), "Збірник А");
                  EXPECT_EQ(itemTexts(sectionEditor.rowBox()), (QStringList{"Розділ 1", "Підрозділ 1.1"}));
                  EXPECT_EQ(sectionEditor.rowBox()->currentIndex(), -1);
                  // With no row chosen this save fails with TemplateSectionRequiredMessage, the
                  // one error checked at the end.
                  sectionEditor.save(); // no row chosen: refused
                  // Another collection replaces the rows at once.
                  sectionEditor.collectionBox()->setCurrentIndex(
                      sectionEditor.collectionBox()->findText("Збірник Б"));
                  EXPECT_EQ(itemTexts(sectionEditor.rowBox()), QStringList{"Розділ Б"});
                  sectionEditor.rowBox()->setCurrentIndex(0);
                  sectionEditor.save();
              })
        .then(&list,
              [&] {
                  // The focus is back on the section grid, on the new section. (The window is not
                  // made active again under the offscreen platform: commands by their actions.)
                  EXPECT_TRUE(list.sectionsActive());
                  EXPECT_EQ(list.sectionGrid()->model()->rowCount(), 2);
                  EXPECT_EQ(dm().TbListServiceLnk().value("Name").toString(), "Розділ Б");
                  // Declining the confirmation keeps the section, so both sections are still
                  // committed at the end.
                  prompter.queueConfirm(false);
                  list.command("Видалити")->trigger();
                  // Clicking the template grid moves the commands back to templates, so "Змінити"
                  // opens the template editor.
                  click(list.grid());
                  EXPECT_FALSE(list.sectionsActive());
                  list.command("Змінити")->trigger();
              })
        .then(&templateEditor,
              [&] {
                  EXPECT_EQ(templateEditor.windowTitle(), "Зміна шаблона кошторису");
                  EXPECT_EQ(templateEditor.nameField()->text(), "Шаблон");
                  QTest::keyClick(&templateEditor, Qt::Key_Escape);
              })
        .then(&list, [&] {
            // Declining keeps the template; chooseRow then closes the list with it, so chosen
            // equals mine.
            prompter.queueConfirm(false);
            list.command("Видалити")->trigger();
            list.chooseRow();
        });
    std::optional<int> chosen;
    script.run([&] { chosen = chooseTemplate(dm(), prompter, mainWindow.get()); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(chosen, mine);
    // Each delete asks with the name of the row it would delete, a section first and then a
    // template.
    EXPECT_EQ(prompter.texts(Kind::Confirm), (QStringList{"Бажаєте видалити розділ - Розділ Б ?",
                                                          "Бажаєте видалити шаблон кошторису - Шаблон ?"}));
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{TemplateSectionRequiredMessage()});
    EXPECT_EQ(committed("Select Count(*) From \"ListServiceLnk\"").rows[0][0].toInt(), 2);
}

TEST_F(TemplateTest, TheMaintenanceCommandShowsEachChosenTemplatesSectionsThenTheTemplatesAgain) {
    addTemplate("Перший");
    ASSERT_FALSE(addSectionOf(first, sub));
    TListTemplate& list = templateWindow(dm(), prompter, mainWindow.get());
    TListTemplateLst& sections = list.sectionList();
    TNewTemplateLst& editor = sections.sectionEditor();
    int shown = 0;
    test::ModalScript script;
    // In maintenance, choosing a template opens its section list, not a result for the caller.
    script.then(&list, [&] { list.chooseRow(); })
        .then(&sections,
              [&] {
                  ++shown;
                  EXPECT_EQ(sections.windowTitle(), "Список параметрів для шаблону кошторису");
                  // The section list opened from maintenance is not in select mode, so a double
                  // click edits instead of choosing.
                  EXPECT_FALSE(sections.isSelectMode());
                  EXPECT_EQ(sections.model()->rowCount(), 1);
                  // In maintenance a double click edits the section.
                  const QRect cell = sections.grid()->visualRect(sections.model()->index(0, 1));
                  // The single click makes the row current before the double click opens the
                  // editor on it.
                  QTest::mouseClick(sections.grid()->viewport(), Qt::LeftButton, {}, cell.center());
                  QTest::mouseDClick(sections.grid()->viewport(), Qt::LeftButton, {}, cell.center());
              })
        .then(&editor,
              [&] {
                  EXPECT_EQ(editor.windowTitle(), "Зміна параметра для шаблону");
                  // The editor loads the saved row and number, so the save below updates that
                  // section.
                  EXPECT_EQ(editor.rowBox()->currentText(), "Підрозділ 1.1");
                  EXPECT_EQ(editor.numberField()->text(), "1");
                  editor.nameField()->setText("Перейменований");
                  editor.save();
              })
        .then(&sections, [&] { QTest::keyClick(&sections, Qt::Key_Escape); })
        .then(&list, [&] { QTest::keyClick(&list, Qt::Key_Escape); });
    script.run([&] { openTemplates(dm(), mainWindow.get()); });
    EXPECT_TRUE(script.done());
    // Zero windows left open after the loop ends, and the section list was shown exactly once.
    EXPECT_EQ(script.leftOpen(), 0);
    EXPECT_EQ(shown, 1);
    // The rename from the editor reached the database through a committed update.
    EXPECT_EQ(committed("Select \"Name\" From \"ListServiceLnk\"").rows[0][0].toString(), "Перейменований");
}

} // namespace
