// The notes of a subsection: the page rules of the editor, the exchange of conditions 1 and 2,
// saving (the comment through the note cipher) and refusing, duplicating; then the list and the
// editor as a person uses them, with the scripted prompter.

#include "catalogue/catalogue_window.h"

#include "catalogue/note_rules.h"
#include "catalogue/service_rules.h"
#include "catalogue/tlist_service.h"
#include "catalogue/tlist_srv_detail.h"
#include "catalogue/tlist_srv_note.h"
#include "catalogue/tnew_srv_note.h"
#include "catalogue/treference.h"
#include "core/cp1251.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/note_cipher.h"
#include "ui/html_view.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::catalogue;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

// Comparisons 4 to 7 all form a range: each labels its lower value "від" and they are the only
// ones with an upper bound. Comparison 8 has its own label and, like 0 to 3, no upper bound.
TEST(NoteRules, TheValueLabelsAndTheUpperBoundFollowTheComparison) {
    const std::pair<int, const char*> labels[] = {
        {0, "Значення (дорівнює)"}, {1, "Значення (не дорівнює)"}, {2, "Значення (більше)"},
        {3, "Значення (меньше)"},   {4, "Значення (від)"},         {5, "Значення (від)"},
        {6, "Значення (від)"},      {7, "Значення (від)"},         {8, "Значення (більше або дорівнює)"},
    };
    for (const auto& [comparison, label] : labels) {
        EXPECT_EQ(LowerValueLabel(comparison), QString(label)) << comparison;
        EXPECT_EQ(HasUpperBound(comparison), comparison >= 4 && comparison <= 7) << comparison;
    }
    // Condition k is filled from k conditions on (CountParameters = k - 1); the first always.
    for (int count = 0; count <= 3; ++count) {
        // Example: count 1 gives 1 + 1 >= 2, so condition 2 is shown, but not condition 3, since 2
        // >= 3 fails.
        EXPECT_TRUE(ConditionShown(1, count));
        for (int k = 2; k <= 4; ++k)
            EXPECT_EQ(ConditionShown(k, count), count + 1 >= k) << k << " of " << count + 1;
    }
}

// count holds CountParameters, so 1 means two conditions. The swap acts only then and returns
// true, exchanging every field of the first two conditions except the divisor, which stays with
// its position.
TEST(NoteRules, OnlyTwoConditionsAreExchangedAndTheirDivisorsStay) {
    NoteInput in;
    in.conditions[0] = {1001, 8, "5", "", "1", 10};
    in.conditions[1] = {1002, 4, "1", "2", "", 1000};
    in.conditions[2] = {1003, 0, "7", "", "", 1};
    // For counts 0, 2 and 3 the call must return false and leave all four conditions exactly as in
    // the original.
    for (int count : {0, 2, 3}) {
        NoteInput same = in;
        same.count = count;
        EXPECT_FALSE(SwapFirstConditions(same)) << count;
        EXPECT_EQ(same.conditions, in.conditions) << count;
    }
    in.count = 1;
    ASSERT_TRUE(SwapFirstConditions(in));
    // Condition 1 now carries kind 1002 with its range 1 to 2 but keeps divisor 10; condition 2
    // gets kind 1001 with comparison 8 and keeps divisor 1000.
    EXPECT_EQ(in.conditions[0], (NoteConditionInput{1002, 4, "1", "2", "", 10}));
    EXPECT_EQ(in.conditions[1], (NoteConditionInput{1001, 8, "5", "", "1", 1000}));
    // The third condition lies outside the exchange and keeps its kind.
    EXPECT_EQ(in.conditions[2].kind, 1003);
}

// The fixture inserts parameter kinds 1001 and 1002 so notes can name them. It then makes a
// collection, a section and its subsection, opens the subsection and commits, so each test starts
// from stored data.
class NoteTest : public test::CatalogueWindowFixture {
protected:
    void SetUp() override {
        CatalogueWindowFixture::SetUp();
        insert("TypeParameter", {{"ID_TypeParameter", 1001}, {"Name", "Площа ділянки"}});
        insert("TypeParameter", {{"ID_TypeParameter", 1002}, {"Name", "Кількість поворотних точок"}});
        collection = addCollection();
        section = addSection(collection, 1, "Розділ");
        sub = addSection(collection, 1, "Підрозділ", section);
        openSubsection(collection, section, sub);
        dm().commitService();
    }
    // A stored note of the subsection with the given fields.
    int addNote(int number, const QVariantMap& fields) {
        QVariantMap v = fields;
        // nextKey supplies the next free ServiceNote key. The refresh makes the note dataset see
        // the inserted row, and the commit lets committedNote read it back.
        const int id = dm().nextKey("ServiceNote", "ID_ServiceNote");
        v.insert("ID_ServiceNote", id);
        v.insert("ID_ServiceList", sub);
        v.insert("Number", number);
        insert("ServiceNote", v);
        dm().TbSrvNote().refresh();
        dm().commitService();
        return id;
    }
    // Reads one stored field of note id: the field name is spliced into the quoted column, and the
    // key is bound as :id.
    QVariant committedNote(int id, const QString& field) {
        return committedScalar(
            QString("Select \"%1\" From \"ServiceNote\" Where \"ID_ServiceNote\" = :id").arg(field),
            {{"id", id}});
    }
    // A note as the editor would hand it over: condition 1 on kind 1001.
    static NoteInput filled() {
        // count 1 means two conditions are used. The comma decimals, the or-join of the first pair
        // and variableKof are what the save test expects back as 0.5, Operator2 = 1 and ID_TypeKof
        // = 1.
        NoteInput in;
        in.number = "3";
        in.table = "Табл. 5";
        in.typeCalc = 1;
        in.count = 1;
        in.conditions[0] = {1001, 5, "0,5", "1,25", "1", 100};
        // Condition 2 has no divisor, which the save test expects as a null Divisor2.
        in.conditions[1] = {1002, 8, "10", "", "", QVariant()};
        in.orJoins = {true, false, false};
        in.formula = "Kof*1,2";
        in.kof = "1,15";
        in.variableKof = true;
        in.comment = "При площі до 1,25 га\nзастосовується коефіцієнт";
        return in;
    }
    int collection = 0, section = 0, sub = 0;
};

TEST_F(NoteTest, ASavedNoteKeepsEveryFieldAndItsCommentGoesThroughTheCipher) {
    // Under a key the comment is stored enciphered, as long as its plain text, and reads back.
    data::noteKey() = "ключ приміток";
    data::Dataset& notes = dm().TbSrvNote();
    // SaveNote posts the dataset's pending insert, so a row is appended first; an empty optional
    // from it means the save succeeded.
    notes.append();
    ASSERT_FALSE(SaveNote(dm(), filled()));
    const int id = notes.value("ID_ServiceNote").toInt();
    // The expected plain bytes: each LF of the comment becomes CR LF, one more CR LF ends the
    // text, and all of it is in the Windows-1251 code page.
    const QByteArray plain = core::toCp1251("При площі до 1,25 га\r\nзастосовується коефіцієнт\r\n");
    const QVariant field = committedNote(id, "Name");
    // The column can come back as bytes or as text, so both forms are brought to Windows-1251
    // bytes before they are compared.
    const QByteArray stored =
        field.typeId() == QMetaType::QByteArray ? field.toByteArray() : core::toCp1251(field.toString());
    // Same length but different bytes: the cipher keeps the size and changes the content, and
    // NoteToText undoes both steps, back to LF line ends without the final one.
    EXPECT_EQ(stored.size(), plain.size());
    EXPECT_NE(stored, plain);
    EXPECT_EQ(NoteToText(stored), filled().comment);
    EXPECT_EQ(data::decipherNote(stored, data::noteKey()), plain);

    // "3" becomes 3 and "0,5" becomes 0.5 through the comma separator. The first or-join gives
    // Operator2 = 1 and the others 0, variableKof gives ID_TypeKof = 1, and NameParameter is
    // copied from the name of kind 1001.
    const std::pair<const char*, QVariant> fields[] = {
        {"ID_ServiceList", sub},  {"Number", 3},
        {"NameTable", "Табл. 5"}, {"ID_TypeCalc", 1},
        {"CountParameters", 1},   {"ID_TypeParameter", 1001},
        {"ID_TypeValue", 5},      {"ValueFrom", 0.5},
        {"ValueTo", 1.25},        {"Default", 1.0},
        {"Divisor", 100},         {"ID_TypeParameter2", 1002},
        {"ID_TypeValue2", 8},     {"ValueFrom2", 10.0},
        {"Operator2", 1},         {"Operator3", 0},
        {"Formula", "Kof*1,2"},   {"Kof", 1.15},
        {"ID_TypeKof", 1},        {"NameParameter", "Площа ділянки"},
    };
    for (const auto& [field, value] : fields)
        EXPECT_EQ(committedNote(id, field), value) << field;
    // Condition 2 had no upper value and no divisor, so both stay null, while Created is filled by
    // the save.
    EXPECT_TRUE(committedNote(id, "ValueTo2").isNull());
    EXPECT_TRUE(committedNote(id, "Divisor2").isNull());
    EXPECT_FALSE(committedNote(id, "Created").isNull());
}

TEST_F(NoteTest, ANoteWithoutNumberOrFirstKindOrWithAWrongNumberIsRefusedAndNothingPosted) {
    const QString required = "Перед збереженням необхідно заповнити поля \"Номер\" та \"Вид параметру\" !";
    // with() copies filled() and applies a single change, so each case differs from a valid note
    // in one field only.
    auto with = [](const std::function<void(NoteInput&)>& change) {
        NoteInput in = filled();
        change(in);
        return in;
    };
    // " 0 " counts as no number, like the empty one. A fourth condition is still checked although
    // count 1 uses only two, its message naming the label of comparison 0.
    const std::pair<NoteInput, QString> cases[] = {
        {with([](NoteInput& in) { in.number = ""; }), required},
        {with([](NoteInput& in) { in.number = " 0 "; }), required},
        {with([](NoteInput& in) { in.conditions[0].kind = QVariant(); }), required},
        {with([](NoteInput& in) { in.number = "3а"; }), "Поле \"Номер\": \"3а\" не є числом."},
        // The comma is the separator here: a full stop is no number.
        {with([](NoteInput& in) { in.kof = "2.5"; }), "Поле \"Коефіцієнт\": \"2.5\" не є числом."},
        {with([](NoteInput& in) { in.conditions[3].from = "x"; }),
         "Поле \"Значення (дорівнює)\": \"x\" не є числом."},
        // What the stored code page cannot hold would come back as '?'.
        {with([](NoteInput& in) { in.comment = "Площа 10 га — коефіцієнт 😀 1,2"; }),
         "Поле \"Коментарі\" містить знак \"😀\", якого немає в кодуванні Windows-1251: примітку не можна "
         "зберегти."},
        {with([](NoteInput& in) { in.formula = "Kof*√2"; }),
         "Поле \"Формула\" містить знак \"√\", якого немає в кодуванні Windows-1251: примітку не можна "
         "зберегти."},
    };
    // One append serves all cases: a refusal must leave the dataset in Insert, so each case reuses
    // the same pending row, and nothing reaches the table.
    data::Dataset& notes = dm().TbSrvNote();
    notes.append();
    for (const auto& [input, message] : cases) {
        EXPECT_EQ(SaveNote(dm(), input), std::optional<QString>(message));
        EXPECT_EQ(notes.state(), data::Dataset::State::Insert);
    }
    EXPECT_EQ(committedCount("ServiceNote", sub), 0);
}

TEST_F(NoteTest, AKindNameLongerThanTheListColumnIsCutNotRefusedByTheDatabase) {
    // The name is 200 characters long; the stored NameParameter is expected to be its first 100.
    const QString name = QString("Довга назва виду параметру ").repeated(8).left(200);
    insert("TypeParameter", {{"ID_TypeParameter", 1003}, {"Name", name}});
    NoteInput in = filled();
    in.conditions[0].kind = 1003;
    dm().TbSrvNote().append();
    ASSERT_FALSE(SaveNote(dm(), in));
    EXPECT_EQ(committedScalar("Select \"NameParameter\" From \"ServiceNote\"").toString(), name.left(100));
}

TEST_F(NoteTest, ADuplicateHasItsOwnKeyAndEverythingElseOfTheNote) {
    // With no notes at all, DuplicateNote returns false instead of copying anything.
    EXPECT_FALSE(DuplicateNote(dm())); // an empty list
    const int first = addNote(7, {{"ID_TypeParameter", 1001},
                                  {"ID_TypeValue", 8},
                                  {"ValueFrom", 2.5},
                                  {"Kof", 1.2},
                                  {"ID_TypeKof", 1},
                                  {"Operator2", 1},
                                  {"NameParameter", "Площа ділянки"},
                                  {"Name", "Коментар\r\n"},
                                  {"Created", QDateTime(QDate(2019, 3, 1), QTime(10, 0))}});
    addNote(9, {{"ID_TypeParameter", 1002}});
    // The first of two notes is made current, so the copy must come from the current row and not
    // from the last one.
    dm().TbSrvNote().locate("ID_ServiceNote", first);
    ASSERT_TRUE(DuplicateNote(dm()));
    // After duplicating, the copy is the current row, so its key is read from the dataset.
    const int copy = dm().TbSrvNote().value("ID_ServiceNote").toInt();
    EXPECT_NE(copy, first);
    EXPECT_EQ(committedCount("ServiceNote", sub), 3);
    // Every column of the original must match the copy, Created and the raw Name included; only
    // the key is skipped.
    const data::QueryResult all =
        dm().service()->run("Select * From \"ServiceNote\" Where \"ID_ServiceNote\" = :id", {{"id", first}});
    for (size_t c = 0; c < all.columns.size(); ++c) {
        const QString field = all.columns[c].name;
        if (field == "ID_ServiceNote")
            continue;
        EXPECT_EQ(committedNote(copy, field), all.rows[0][int(c)]) << field.toStdString();
    }
}

// --- the windows ---

class NoteWindowTest : public NoteTest {
protected:
    TListSrvNote& list() { return windows->notes(); }
    // The editor belongs to the list and is reached through noteEditor.
    TNewSrvNote& editor() { return list().noteEditor(); }
    // The editor opened on note `id` by "Змінити" from the list, with `act` inside it.
    void editNote(int id, const std::function<void(TNewSrvNote&)>& act) {
        // Locating the note first makes the list's change command open the editor on it.
        dm().TbSrvNote().locate("ID_ServiceNote", id);
        test::ModalScript script;
        // Each step runs once its window is the active modal one: the list opens the editor, the
        // action runs inside it, and after the editor closes the list is cancelled so execIn
        // returns.
        script.then(&list(), [&] { list().changeRow(); })
            .then(&editor(), [&] { act(editor()); })
            .then(&list(), [&] { list().finishCancel(); });
        script.run([&] { list().execIn(ui::kModeSelect); });
        // done() is true only if all three steps ran; a window that never came up leaves it false.
        EXPECT_TRUE(script.done());
    }
    // Shown by the page rules (a page that is not the current tab is hidden by its tab widget).
    static bool shown(QWidget* w, TNewSrvNote&) { return !w->isHidden(); }
};

TEST_F(NoteWindowTest, ComparisonEightHidesTheUpperBoundOnEveryPageAndWhenOpened) {
    // CountParameters 3 means four conditions, with comparisons 8, 5, 1 and 4. ValueTo 9 belongs
    // to condition 1, whose comparison 8 has no upper bound.
    const int id = addNote(1, {{"ID_TypeParameter", 1001},
                               {"ID_TypeValue", 8},
                               {"ValueFrom", 3.0},
                               {"ValueTo", 9.0},
                               {"CountParameters", 3},
                               {"ID_TypeValue2", 5},
                               {"ID_TypeValue3", 1},
                               {"ID_TypeValue4", 4},
                               {"ID_TypeParameter4", 1002},
                               {"ValueFrom4", 4.0}});
    editNote(id, [&](TNewSrvNote& e) {
        EXPECT_EQ(e.windowTitle(), "Зміна примітки для розділу");
        // The editor opens on its first page, with focus in the number field.
        EXPECT_EQ(e.pages()->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), e.numberField());
        // As stored: 8 on page 1, a range on page 2, "не дорівнює" on page 3.
        EXPECT_FALSE(shown(e.page(1).upper, e) || shown(e.page(1).upperLabel, e));
        EXPECT_EQ(e.page(1).lowerLabel->text(), "Значення (більше або дорівнює)");
        EXPECT_EQ(e.page(1).lower->text(), "3");
        EXPECT_EQ(e.page(1).kind->currentText(), "Площа ділянки");
        EXPECT_TRUE(shown(e.page(2).upper, e));
        EXPECT_EQ(e.page(2).lowerLabel->text(), "Значення (від)");
        EXPECT_EQ(e.page(3).lowerLabel->text(), "Значення (не дорівнює)");
        // Comparison 8 chosen on a page with a range hides its upper bound there.
        e.page(4).comparison->setCurrentIndex(8);
        EXPECT_FALSE(shown(e.page(4).upper, e));
        EXPECT_EQ(e.page(4).lowerLabel->text(), "Значення (більше або дорівнює)");
        // Back on 7 the bound shows again; 8 is then chosen once more and left for the save.
        e.page(4).comparison->setCurrentIndex(7);
        EXPECT_TRUE(shown(e.page(4).upper, e));
        e.page(4).comparison->setCurrentIndex(8);

        // Two conditions hide pages 3 and 4, which keep what they hold.
        e.countBox()->setCurrentIndex(1);
        // Index 1 of the count box is CountParameters 1, that is two conditions.
        EXPECT_TRUE(shown(e.page(2).content, e));
        EXPECT_FALSE(shown(e.page(3).content, e) || shown(e.page(4).content, e));
        e.save();
    });
    // The save raised no error. Page 4, though hidden, stored comparison 8 with its kind and
    // value, and page 3 kept its comparison 1.
    EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty());
    EXPECT_EQ(committedNote(id, "CountParameters"), 1);
    EXPECT_EQ(committedNote(id, "ID_TypeValue4"), 8);
    EXPECT_EQ(committedNote(id, "ID_TypeParameter4"), 1002);
    EXPECT_EQ(committedNote(id, "ValueFrom4"), 4.0);
    EXPECT_EQ(committedNote(id, "ID_TypeValue3"), 1);
    EXPECT_EQ(committedNote(id, "ValueTo"), 9.0); // hidden, not lost
}

TEST_F(NoteWindowTest, TheSwapButtonTheJoinsAndTheCoefficientKind) {
    // CountParameters 2 means three conditions. The first pair has divisors 10 and 1000 and
    // comparisons 8 and the range 4.
    const int id = addNote(1, {{"ID_TypeParameter", 1001},
                               {"ID_TypeValue", 8},
                               {"ValueFrom", 3.0},
                               {"Divisor", 10},
                               {"ID_TypeParameter2", 1002},
                               {"ID_TypeValue2", 4},
                               {"ValueFrom2", 1.0},
                               {"ValueTo2", 2.0},
                               {"Divisor2", 1000},
                               {"CountParameters", 2},
                               {"Operator2", 1},
                               {"Operator3", 0},
                               {"ID_TypeKof", 1}});
    editNote(id, [&](TNewSrvNote& e) {
        // The buttons show what is stored.
        EXPECT_TRUE(e.page(2).orJoin->isChecked());
        EXPECT_EQ(e.page(2).orJoin->text(), "Параметр 1 або 2");
        EXPECT_TRUE(e.page(3).andJoin->isChecked());
        EXPECT_EQ(e.page(3).andJoin->text(), "Параметр (1, 2) та 3");
        EXPECT_EQ(e.page(4).orJoin->text(), "Параметр (1,2,3) або 4");
        EXPECT_TRUE(e.kofButton(true)->isChecked());

        // Three conditions: the swap does nothing.
        e.swapButton()->click();
        // With three conditions the swap must leave page 1 on kind 1001.
        EXPECT_EQ(e.page(1).kind->currentData(), 1001);
        // Down to two conditions, the swap moves kind 1002 with its range 1 to 2 onto page 1 and
        // comparison 8 onto page 2, while page 1's divisor stays 10.
        e.countBox()->setCurrentIndex(1);
        e.swapButton()->click();
        EXPECT_EQ(e.page(1).kind->currentText(), "Кількість поворотних точок");
        EXPECT_TRUE(shown(e.page(1).upper, e)); // the range came along, and its bound
        EXPECT_EQ(e.page(1).upper->text(), "2");
        EXPECT_EQ(e.page(2).lowerLabel->text(), "Значення (більше або дорівнює)");
        EXPECT_EQ(e.page(1).divisor->currentText(), "10");

        // The joins are flipped and the fixed coefficient chosen; the save should store these as
        // Operator2 0, Operator3 1 and ID_TypeKof 0.
        e.page(2).andJoin->setChecked(true);
        e.page(3).orJoin->setChecked(true);
        e.kofButton(false)->setChecked(true);
        e.save();
    });
    // Divisors keep their positions, 10 and 1000, while everything else moved. NameParameter
    // follows the new first kind.
    const std::pair<const char*, QVariant> stored[] = {
        {"ID_TypeParameter", 1002},
        {"ID_TypeValue", 4},
        {"ValueFrom", 1.0},
        {"ValueTo", 2.0},
        {"Divisor", 10},
        {"ID_TypeParameter2", 1001},
        {"ID_TypeValue2", 8},
        {"ValueFrom2", 3.0},
        {"Divisor2", 1000},
        {"Operator2", 0},
        {"Operator3", 1},
        {"ID_TypeKof", 0},
        {"NameParameter", "Кількість поворотних точок"},
    };
    for (const auto& [field, value] : stored)
        EXPECT_EQ(committedNote(id, field), value) << field;
}

TEST_F(NoteWindowTest, ANewNoteIsRefusedWithoutItsNumberThenSavedAndTheReferenceReplacesTheFormula) {
    // The list starts empty, so execIn opens the editor at once and the script's first step runs
    // in the editor.
    ASSERT_TRUE(dm().TbSrvNote().isEmpty());
    test::ModalScript script;
    script
        .then(&editor(),
              [&] {
                  TNewSrvNote& e = editor();
                  EXPECT_EQ(e.windowTitle(), "Створення нової примітки для розділу");
                  // A new note starts with one condition, the and-join, the fixed coefficient and
                  // the formula field shown.
                  EXPECT_TRUE(shown(e.formulaField(), e));
                  EXPECT_FALSE(shown(e.noteNumberField(), e));
                  EXPECT_FALSE(shown(e.page(2).content, e));
                  EXPECT_TRUE(e.page(2).andJoin->isChecked());
                  EXPECT_TRUE(e.kofButton(false)->isChecked());
                  // Calculation type 4 swaps the formula field for the note number field.
                  e.typeCalcBox()->setCurrentIndex(4);
                  EXPECT_FALSE(shown(e.formulaField(), e));
                  EXPECT_TRUE(shown(e.noteNumberField(), e));
                  EXPECT_EQ(e.noteNumberLabel()->text(), "Примітка");
                  e.page(1).kind->setCurrentIndex(e.page(1).kind->findText("Площа ділянки"));
                  // The first save lacks the number, so an error is prompted and the editor stays
                  // open; the prompt's text is checked after the run.
                  e.save(); // no number
                  EXPECT_TRUE(e.isVisible());
                  e.numberField()->setText("2");
                  e.noteNumberField()->setText("1");
                  // The comment starts with "<html>", so the list's preview treats it as a page.
                  e.commentField()->setPlainText("<html><body>Сторінка</body></html>");
                  e.save();
              })
        .then(&list(), [&] {
            // The preview of the new note: a page by its first line.
            EXPECT_TRUE(list().preview()->htmlView()->isVisibleTo(&list()));
            EXPECT_TRUE(list().preview()->htmlView()->toPlainText().contains("Сторінка"));
            // chooseRow ends execIn with kResultOk.
            list().chooseRow();
        });
    QString result;
    // An empty list asks for its first note at once.
    script.run([&] { result = list().execIn(ui::kModeSelect); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(result, ui::kResultOk);
    EXPECT_EQ(prompter.texts(Kind::Error),
              QStringList{"Перед збереженням необхідно заповнити поля \"Номер\" та \"Вид параметру\" !"});
    EXPECT_EQ(committedCount("ServiceNote", sub), 1);
    // ID_Number is expected to hold the note number field's 1, and ID_TypeCalc the chosen index 4.
    EXPECT_EQ(committedScalar("Select \"ID_Number\" From \"ServiceNote\"").toInt(), 1);
    EXPECT_EQ(committedScalar("Select \"ID_TypeCalc\" From \"ServiceNote\"").toInt(), 4);
}

TEST_F(NoteWindowTest, AnEncipheredCommentIsShownPlainAndStoredAgainAsItWas) {
    data::noteKey() = "ключ приміток";
    const QString text = "Перший рядок коментаря\nдругий рядок";
    // TextToNote enciphers with the current key, so the Name passed to addNote is bytes;
    // storedBytes normalises the column as in the save test.
    const QVariant enciphered = TextToNote(text);
    const int id = addNote(1, {{"ID_TypeParameter", 1001}, {"Name", enciphered}});
    auto storedBytes = [&] {
        const QVariant v = committedNote(id, "Name");
        return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : core::toCp1251(v.toString());
    };
    ASSERT_EQ(storedBytes(), enciphered.toByteArray());
    dm().TbSrvNote().locate("ID_ServiceNote", id);
    // Showing the list fills the preview for the current note, which must appear deciphered as the
    // plain text.
    list().show();
    EXPECT_EQ(list().preview()->plainBox()->toPlainText(), text);
    list().hide();
    // Saving without a change must write back the very same bytes under the same key.
    editNote(id, [&](TNewSrvNote& e) {
        EXPECT_EQ(e.commentField()->toPlainText(), text);
        e.save();
    });
    EXPECT_EQ(storedBytes(), enciphered.toByteArray());
}

TEST_F(NoteWindowTest, TheKindListOpensOnThePagesKindAndItsChoiceBecomesThePagesKind) {
    // The kind list reads TbTypeParameter, refreshed here so it holds both kinds.
    dm().TbTypeParameter().refresh();
    // Page 2 holds kind 1002 and page 1 kind 1001, and CountParameters 1 shows both pages.
    const int id =
        addNote(1, {{"ID_TypeParameter", 1001}, {"ID_TypeParameter2", 1002}, {"CountParameters", 1}});
    // The kind list is made on first use: found once it is the active modal window.
    QVariant positionedOn;
    // A 2 ms timer watches for the kind list becoming the active modal widget. On the first such
    // tick it records where the kind dataset stands, and the isValid guard stops later ticks from
    // acting again.
    QTimer finder;
    finder.setInterval(2);
    QObject::connect(&finder, &QTimer::timeout, [&] {
        auto* choice = qobject_cast<TListTypeParameter*>(QApplication::activeModalWidget());
        if (!choice || positionedOn.isValid())
            return;
        positionedOn = dm().TbTypeParameter().value("ID_TypeParameter");
        // Deferred to the next pass of the event loop, so the list is running its own loop when
        // 1001 is located and Return chooses it.
        QTimer::singleShot(0, [&, choice] {
            dm().TbTypeParameter().locate("ID_TypeParameter", 1001);
            QTest::keyClick(choice->grid(), Qt::Key_Return);
        });
    });
    finder.start();
    editNote(id, [&](TNewSrvNote& e) {
        ASSERT_TRUE(e.page(2).kindList->isEnabled());
        e.page(2).kindList->click(); // returns once the list has closed
        // The choice sets page 2's kind and leaves page 1 on 1001.
        EXPECT_EQ(e.page(2).kind->currentData(), 1001);
        EXPECT_EQ(e.page(1).kind->currentData(), 1001);
        e.save();
    });
    finder.stop();
    // The list opened positioned on 1002, the kind of page 2, whose button was clicked.
    EXPECT_EQ(positionedOn, 1002);
    EXPECT_EQ(committedNote(id, "ID_TypeParameter2"), 1001);
}

TEST_F(NoteWindowTest, TheListPreviewsDuplicatesAndAsksBeforeDeleting) {
    // The plain note has "<html>" only in its second line; the page note starts with "<HTML>" in
    // capitals.
    const int plain = addNote(1, {{"ID_TypeParameter", 1001}, {"Name", "Текст\r\n<html>не сторінка\r\n"}});
    const int page = addNote(2, {{"ID_TypeParameter", 1002}, {"Name", "<HTML><b>Сторінка</b></HTML>\r\n"}});
    TListSrvNote& l = list();
    test::ModalScript script;
    script.then(&l, [&] {
        NotePreviewPane* p = l.preview();
        dm().TbSrvNote().locate("ID_ServiceNote", plain);
        // The plain box shows CR LF as LF and drops the final line end. Only the note whose first
        // line starts a page shows the HTML view.
        EXPECT_EQ(p->plainBox()->toPlainText(), "Текст\n<html>не сторінка");
        EXPECT_FALSE(p->htmlView()->isVisibleTo(&l));
        dm().TbSrvNote().locate("ID_ServiceNote", page);
        EXPECT_TRUE(p->htmlView()->isVisibleTo(&l));

        // The duplicate command must exist and also appear in the popup menu.
        QAction* duplicate = l.command("Дублировать");
        ASSERT_TRUE(duplicate);
        EXPECT_TRUE(l.popupMenu()->actions().contains(duplicate));
        duplicate->trigger();
        // The copy of the current note, number 2, becomes the current row, making three rows.
        EXPECT_EQ(dm().TbSrvNote().recordCount(), 3);
        EXPECT_EQ(dm().TbSrvNote().value("Number").toInt(), 2);

        // The first deletion is declined and changes nothing; the second is confirmed and removes
        // the copy, leaving two stored notes. Both prompts quote the current note's raw Name,
        // including its line end.
        prompter.queueConfirm(false);
        l.deleteRow();
        prompter.queueConfirm(true);
        l.deleteRow();
        l.finishCancel();
    });
    script.run([&] { l.execIn(ui::kModeSelect); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(l.windowTitle(), "Список приміток розділу");
    EXPECT_EQ(prompter.texts(Kind::Confirm),
              QStringList(2, "Бажаєте видалити примітку - <HTML><b>Сторінка</b></HTML>\r\n ?"));
    EXPECT_EQ(committedCount("ServiceNote", sub), 2);
}

TEST_F(NoteWindowTest, TheSubsectionListOpensTheNotesOfItsCurrentRow) {
    addNote(5, {{"ID_TypeParameter", 1001}});
    // The subsection list's "Примітки" command opens the note list for its current row, the
    // fixture's subsection.
    TListServiceLnk& children = windows->children();
    test::ModalScript script;
    script.then(&list(), [&] {
        // Only that subsection's single note, number 5, is loaded.
        EXPECT_EQ(dm().TbSrvNote().recordCount(), 1);
        EXPECT_EQ(dm().TbSrvNote().value("Number").toInt(), 5);
        list().finishCancel();
    });
    script.run([&] { children.command("Примітки")->trigger(); });
    EXPECT_TRUE(script.done());
}

} // namespace
