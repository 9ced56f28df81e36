// The parameters, categories and index coefficients of the catalogue: the editors' validation and
// what they store, the category clipboard as a function and through the window between two
// subsections, the passive coefficients in grey and their state kept, the kind chosen from the
// kind list, and the catalogue check shown in the section lists' status bar after a save.

#include "catalogue/catalogue_window.h"

#include "catalogue/price_table_rules.h"
#include "catalogue/srv_detail_rules.h"
#include "catalogue/tlist_service.h"
#include "catalogue/tlist_srv_detail.h"
#include "catalogue/tnew_service.h"
#include "catalogue/treference.h"
#include "data/database.h"
#include "data/dataset.h"
#include "ui/dataset_model.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::catalogue;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

// A pasted text becomes categories line by line. Each line needs exactly two cells, a number and a
// name, with an optional trailing tab.
TEST(CategoryClipboard, LinesBecomeCategoriesOnlyWhenTheyHoldANumberAndAName) {
    struct Case {
        const char* text;
        std::vector<std::pair<QVariant, QString>> rows;
        int skipped;
    };
    // Numbers that are not positive whole numbers ("abc", 0, -3) give a category with no number.
    // "&&" in a name becomes CR LF. Lines with one cell or three cells are skipped and counted.
    const Case cases[] = {
        {"5\tСкладна\t", {{5, "Складна"}}, 0},
        {"abc\tX", {{QVariant(), "X"}}, 0},
        {"0\tНуль\t\r\n-3\tМінус\t", {{QVariant(), "Нуль"}, {QVariant(), "Мінус"}}, 0},
        {"1\tДва&&рядки\t\r\n", {{1, "Два\r\nрядки"}}, 0},
        // Line feeds alone, as other programs of this system end lines.
        {"1\tА\t\n2\tБ\t\n", {{1, "А"}, {2, "Б"}}, 0},
        // One cell, three cells: no category without number and name is made of them.
        {"лише  текст\r\n1\tА\tзайве\r\n2\tБ\t", {{2, "Б"}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case is recognised as categories, even those with skipped lines.
        EXPECT_TRUE(LooksLikeCategories(QString::fromUtf8(c.text)));
        const PastedCategories p = ParseCategories(QString::fromUtf8(c.text));
        ASSERT_EQ(p.rows.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(p.rows[i].number, c.rows[i].first);
            EXPECT_EQ(p.rows[i].name, c.rows[i].second);
        }
        EXPECT_EQ(p.skipped, c.skipped);
    }
    // A text without a tab is not taken for categories.
    EXPECT_FALSE(LooksLikeCategories("5 Складна"));
    // A control character, too many lines, or an overlong name makes the whole paste throw instead
    // of yielding rows.
    EXPECT_THROW(ParseCategories(QString("1\tА\x01\t")), PasteError);
    EXPECT_THROW(ParseCategories(QString(10000, '\n').prepend("1\tА\t")), PasteError);
    EXPECT_THROW(ParseCategories("1\t" + QString(100000, 'x') + "\t"), PasteError);
}

// Each test has two subsections under one section and two parameter kinds, 7 and 8. The subsection
// list is opened on the first subsection.
class SrvDetailTest : public test::CatalogueWindowFixture {
protected:
    void SetUp() override {
        CatalogueWindowFixture::SetUp();
        collection = addCollection("Збірник 1");
        section = addSection(collection, 1, "Розділ 1");
        first = addSection(collection, 1, "Підрозділ 1.1", section);
        second = addSection(collection, 2, "Підрозділ 1.2", section);
        insert("TypeParameter", {{"ID_TypeParameter", 7}, {"Name", "Площа"}});
        insert("TypeParameter", {{"ID_TypeParameter", 8}, {"Name", "Масштаб"}});
        dm().TbTypeParameter().refresh();
        openSubsection(collection, section, first);
    }
    // Reads a committed value as text. A value that comes back as bytes is decoded as UTF-8.
    QString text(const QString& sql, const QVariantMap& params = {}) {
        const QVariant v = committedScalar(sql, params);
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    }
    int collection = 0, section = 0, first = 0, second = 0;
};

TEST_F(SrvDetailTest, EditorsRefuseMissingNumbersKindsDatesAndNames) {
    const QString parameterMessage =
        "Перед збереженням необхідно заповнити поля \"Номер\" та \"Вид параметру\" !";
    const QString categoryMessage =
        "Перед збереженням необхідно заповнити поля \"Номер\" и \"Найменування\" !";
    const QString coefficientMessage =
        "Перед збереженням необхідно заповнити поля \"Дата\" та \"Найменування\" !";

    // One appended parameter row serves every case. Each refusal leaves it in Insert until the
    // cancel below.
    dm().TbSrvParam().append();
    // An empty or zero number, or a missing kind, gives the common message. A divisor that is
    // negative or not a number gets its own message, quoting what was typed.
    const std::pair<ParameterInput, std::optional<QString>> parameters[] = {
        {{.number = "", .kind = 7, .kindName = "Площа"}, parameterMessage},
        {{.number = "0", .kind = 7, .kindName = "Площа"}, parameterMessage},
        {{.number = "1", .kind = {}, .kindName = ""}, parameterMessage},
        {{.number = "1", .kind = 7, .kindName = "Площа", .divisor = "-10"},
         "Поле \"Делитель для параметру\": дільник не може бути від'ємним."},
        {{.number = "1", .kind = 7, .kindName = "Площа", .divisor = "сто"},
         "Поле \"Делитель для параметру\": \"сто\" не є числом."},
    };
    for (const auto& [input, message] : parameters) {
        EXPECT_EQ(SaveParameter(dm(), input), message);
        EXPECT_EQ(dm().TbSrvParam().state(), data::Dataset::State::Insert);
    }
    dm().TbSrvParam().cancel();

    dm().TbSrvCat().append();
    for (const CategoryInput& input :
         {CategoryInput{"", "Складна"}, CategoryInput{"0", "Складна"}, CategoryInput{"2", " \n\t "}})
        EXPECT_EQ(SaveCategory(dm(), input), categoryMessage);
    dm().TbSrvCat().cancel();

    // Coefficients belong to a collection, so the collection is made current before the row is
    // appended.
    dm().TbService().locate("ID_Service", collection);
    dm().TbSrvKof().append();
    // A missing date, the date 1899-12-30, or a blank name are refused alike.
    for (const CoefficientInput& input : {CoefficientInput{.date = std::nullopt, .name = "Індекс"},
                                          CoefficientInput{.date = QDate(1899, 12, 30), .name = "Індекс"},
                                          CoefficientInput{.date = QDate(2024, 1, 1), .name = "  "}})
        EXPECT_EQ(SaveCoefficient(dm(), input), coefficientMessage);
    dm().TbSrvKof().cancel();

    // None of the refused inputs reached the committed tables.
    EXPECT_EQ(committedCount("ServiceParam", first), 0);
    EXPECT_EQ(committedCount("ServiceCat", first), 0);
    EXPECT_EQ(committedScalar("Select Count(*) From \"ServiceKof\"").toInt(), 0);
}

TEST_F(SrvDetailTest, AParameterKeepsItsKindsNameRoleDivisorAndValues) {
    TListSrvParam& list = windows->parameters();
    TNewSrvParam& editor = list.parameterEditor();
    // The kind comes from "Список видів параметру", not from the drop-down.
    test::ModalScript run;
    // The editor opens with the kinds in its drop-down but none selected. The first save therefore
    // fails for lack of a kind.
    run.then(&editor, [&] {
        EXPECT_EQ(editor.windowTitle(), "Створення нового параметра для розділу");
        EXPECT_GE(editor.kindField()->findText("Масштаб"), 0);
        EXPECT_EQ(editor.kindField()->currentIndex(), -1);
        editor.numberField()->setText("3");
        // Role button 3 is stored as "ID_TypeValue" 3. The divisor is typed into the combo box's
        // edit text.
        editor.roleButton(3)->setChecked(true);
        editor.divisorField()->setEditText("1000");
        editor.valuesField()->setPlainText("1 - рівнинна\n2 - гірська");
        editor.save(); // no kind yet: refused
        EXPECT_TRUE(editor.isVisible());
        // This click opens the kind list modally, so the script cannot reach it. The timer below
        // finds it instead.
        editor.kindListButton()->click();
    });
    // The kind list is made on first use; find it once it is the active modal window.
    QWidget* kindList = nullptr;
    // Polls every 2 ms for the kind list as the active modal window. kindList stops it being
    // handled twice.
    QTimer finder;
    finder.setInterval(2);
    QObject::connect(&finder, &QTimer::timeout, [&] {
        auto* choice = qobject_cast<TListTypeParameter*>(QApplication::activeModalWidget());
        if (!choice || kindList)
            return;
        kindList = choice;
        // The work is deferred so that the kind list's modal loop is already running when Return
        // is sent.
        QTimer::singleShot(0, [&, choice] {
            dm().TbTypeParameter().locate("ID_TypeParameter", 8); // "Масштаб"
            // Return chooses the current kind, 8. The inner deferral runs after the list has
            // closed and the editor has taken the kind.
            QTest::keyClick(choice->grid(), Qt::Key_Return);
            QTimer::singleShot(0, [&] {
                EXPECT_EQ(editor.kindField()->currentText(), "Масштаб");
                editor.save();
            });
        });
    });
    finder.start();
    run.run([&] {
        // A parameter row is appended first, as the editor in new mode edits the current row.
        dm().TbSrvParam().append();
        editor.execIn(ui::kModeNew);
    });
    finder.stop();
    ASSERT_NE(kindList, nullptr);
    EXPECT_EQ(prompter.texts(Kind::Error),
              QStringList{"Перед збереженням необхідно заповнити поля \"Номер\" та \"Вид параметру\" !"});
    EXPECT_EQ(editor.mode(), ui::kResultOk);
    const QVariantMap id{{"id", first}};
    // The parameter stores the kind's name and key, the role, the divisor, and the values with CR
    // LF line ends.
    EXPECT_EQ(text("Select \"Name\" From \"ServiceParam\" Where \"ID_ServiceList\" = :id", id), "Масштаб");
    EXPECT_EQ(committedScalar(
                  "Select \"ID_TypeParameter\" From \"ServiceParam\" Where \"ID_ServiceList\" = :id", id)
                  .toInt(),
              8);
    EXPECT_EQ(
        committedScalar("Select \"ID_TypeValue\" From \"ServiceParam\" Where \"ID_ServiceList\" = :id", id)
            .toInt(),
        3);
    EXPECT_EQ(committedScalar("Select \"Divisor\" From \"ServiceParam\" Where \"ID_ServiceList\" = :id", id)
                  .toInt(),
              1000);
    EXPECT_EQ(text("Select \"ListParam\" From \"ServiceParam\" Where \"ID_ServiceList\" = :id", id),
              "1 - рівнинна\r\n2 - гірська");

    // Opened again, the editor shows what was stored.
    test::ModalScript again;
    // Reopened through changeRow, the editor shows the stored kind, role and divisor, and the
    // values with line feeds again.
    again.then(&editor, [&] {
        EXPECT_EQ(editor.windowTitle(), "Зміна параметра для розділу");
        EXPECT_EQ(editor.kindField()->currentText(), "Масштаб");
        EXPECT_TRUE(editor.roleButton(3)->isChecked());
        EXPECT_EQ(editor.divisorField()->currentText(), "1000");
        EXPECT_EQ(editor.valuesField()->toPlainText(), "1 - рівнинна\n2 - гірська");
        editor.cancel();
    });
    again.run([&] { list.changeRow(); });
    EXPECT_TRUE(again.done());
}

TEST_F(SrvDetailTest, ThreeCategoriesCopiedArePastedIntoAnotherSubsection) {
    // Four categories are made for the first subsection; the second name contains a CR LF.
    insert("ServiceCat", {{"ID_ServiceCat", 1}, {"ID_ServiceList", first}, {"Number", 1}, {"Name", "Перша"}});
    insert(
        "ServiceCat",
        {{"ID_ServiceCat", 2}, {"ID_ServiceList", first}, {"Number", 2}, {"Name", "Друга,\r\nу два рядки"}});
    insert("ServiceCat", {{"ID_ServiceCat", 3}, {"ID_ServiceList", first}, {"Number", 3}, {"Name", "Третя"}});
    insert("ServiceCat",
           {{"ID_ServiceCat", 4}, {"ID_ServiceList", first}, {"Number", 4}, {"Name", "Не копіюється"}});
    // The subsection list is re-read and put on the first subsection, so the category list opens
    // under it.
    dm().TbServiceLnk().refresh();
    dm().TbServiceLnk().locate("ID_ServiceList", first);

    TListServiceLnk& children = windows->children();
    TListSrvCat& list = windows->categories();
    test::ModalScript copy;
    copy.then(&list, [&] {
        EXPECT_EQ(list.windowTitle(), "Список категорій розділу");
        ASSERT_EQ(list.model()->rowCount(), 4);
        QItemSelectionModel* selection = list.grid()->selectionModel();
        selection->clearSelection();
        // Three rows are selected out of order, and the fourth is left out. The clipboard below
        // still lists them by number.
        for (int row : {2, 0, 1})
            selection->select(list.model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list.command("Копіювати")->trigger();
        // finishCancel closes the category list and ends the script.
        list.finishCancel();
    });
    // Through the subsection list's command, as a person opens it.
    copy.run([&] { children.command("Категорії")->trigger(); });
    EXPECT_TRUE(copy.done());
    // Lines are joined with CR LF and carry no end after the last. A CR LF inside a name is
    // written as "&&".
    EXPECT_EQ(QApplication::clipboard()->text(), "1\tПерша\t\r\n2\tДруга,&&у два рядки\t\r\n3\tТретя\t");

    dm().TbServiceLnk().locate("ID_ServiceList", second);
    test::ModalScript paste;
    // An empty list asks for its first category at once; the paste comes instead.
    paste.then(&list.categoryEditor(), [&] { list.categoryEditor().cancel(); }).then(&list, [&] {
        EXPECT_EQ(list.model()->rowCount(), 0);
        list.command("Вставити")->trigger();
        list.finishCancel();
    });
    paste.run([&] { list.execIn(ui::kModeSelect); });
    // The paste asks no question; if one appears, its text is printed.
    EXPECT_TRUE(prompter.questions().isEmpty()) << prompter.questions().front().text.toStdString();

    // A separate connection to the catalogue file sees only what the paste committed.
    const data::QueryResult r = data::Database(folder().cataloguePath(), "SYSDBA", "masterkey")
                                    .run("Select \"Number\", \"Name\" From \"ServiceCat\" Where "
                                         "\"ID_ServiceList\" = :id Order By \"Number\"",
                                         {{"id", second}});
    ASSERT_EQ(r.rows.size(), 3u);
    const std::pair<int, QString> expected[] = {{1, "Перша"}, {2, "Друга,\r\nу два рядки"}, {3, "Третя"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.rows[i][0].toInt(), expected[i].first);
        const QVariant name = r.rows[i][1];
        EXPECT_EQ(name.typeId() == QMetaType::QByteArray ? QString::fromUtf8(name.toByteArray())
                                                         : name.toString(),
                  expected[i].second);
    }
    // The source subsection keeps all four of its categories.
    EXPECT_EQ(committedCount("ServiceCat", first), 4);
}

TEST_F(SrvDetailTest, PastingBrokenLinesAddsOnlyTheSoundOnesAndSaysHowManyWereLeft) {
    dm().TbServiceLnk().locate("ID_ServiceList", second);
    // One line is sound. The line with no tab and the line with three cells are skipped, and the
    // message gives both counts.
    EXPECT_EQ(PasteCategories(dm(), "7\tСьома\t\r\nбез номера\r\n1\t2\t3\t"),
              "Вставлено категорій: 1. Пропущено рядків, що не мають рівно двох клітинок (номер і "
              "найменування): 2.");
    EXPECT_EQ(committedCount("ServiceCat", second), 1);
    // Garbage is refused whole.
    EXPECT_THROW(PasteCategories(dm(), QString("1\tА\t\r\n\x02\x03\t")), PasteError);
    EXPECT_EQ(committedCount("ServiceCat", second), 1);
}

TEST_F(SrvDetailTest, PassiveCoefficientsAreGreyAndKeepTheirStateWhenSavedUnchanged) {
    // The active coefficient has fPassive "F". The passive one has "T" and an edit time that the
    // unchanged save must move forward.
    insert("ServiceKof", {{"ID_ServiceKof", 1},
                          {"ID_Service", collection},
                          {"Date", QDate(2023, 1, 1)},
                          {"Name", "Діючий"},
                          {"Kof", 1.25},
                          {"fPassive", "F"}});
    insert("ServiceKof", {{"ID_ServiceKof", 2},
                          {"ID_Service", collection},
                          {"Date", QDate(2024, 1, 1)},
                          {"Name", "Пасивний"},
                          {"Kof", 1.5},
                          {"fPassive", "T"},
                          {"Edited", QDateTime(QDate(2024, 1, 1), QTime(8, 0))}});
    dm().TbService().refresh();
    dm().TbService().locate("ID_Service", collection);
    EXPECT_EQ(dm().TsSrvKof().recordCount(), 2);

    TListService& services = windows->services();
    TListSrvKof& list = windows->coefficients();
    TNewSrvKof& editor = list.coefficientEditor();
    test::ModalScript script;
    script
        .then(&list,
              [&] {
                  EXPECT_EQ(list.windowTitle(), "Список коефіцієнтів індексації");
                  // The grey expected is the palette's disabled text colour.
                  const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
                  // The active row sets no foreground; only the passive row is grey.
                  EXPECT_FALSE(list.model()->data(list.model()->index(0, 1), Qt::ForegroundRole).isValid());
                  EXPECT_EQ(list.model()->data(list.model()->index(1, 1), Qt::ForegroundRole).value<QColor>(),
                            grey);
                  // The coefficient is shown with three decimals and a decimal comma.
                  EXPECT_EQ(list.model()->data(list.model()->index(1, 3)).toString(), "1,500");
                  dm().TbSrvKof().locate("ID_ServiceKof", 2);
                  list.changeRow();
              })
        .then(&editor,
              [&] {
                  EXPECT_EQ(editor.windowTitle(), "Зміна коефіцієнту індексації");
                  // The editor shows the passive row's state. Saving it unchanged must keep that
                  // state.
                  EXPECT_EQ(editor.stateField()->currentText(), "пасивно (не діє)");
                  editor.save();
              })
        .then(&list,
              [&] {
                  // A new coefficient, made active, is what the calculation's view then sees.
                  list.createRow();
              })
        .then(&editor,
              [&] {
                  // A new coefficient starts active. Its value is typed with a decimal comma and
                  // stored as 1.1.
                  EXPECT_EQ(editor.stateField()->currentText(), "активно (діє)");
                  editor.dateField()->setText("01.07.2024");
                  editor.nameField()->setText("Новий");
                  editor.kofField()->setText("1,1");
                  editor.save();
              })
        .then(&list, [&] { list.finishCancel(); });
    script.run([&] { services.command("Коефіцієнти індексації")->trigger(); });
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty());
    // The unchanged save kept "T", yet it still set a later edit time.
    EXPECT_EQ(
        committedScalar("Select \"fPassive\" From \"ServiceKof\" Where \"ID_ServiceKof\" = 2").toString(),
        "T");
    EXPECT_GT(
        committedScalar("Select \"Edited\" From \"ServiceKof\" Where \"ID_ServiceKof\" = 2").toDateTime(),
        QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    EXPECT_EQ(committedScalar("Select \"fPassive\" From \"ServiceKof\" Where \"Name\" = 'Новий'").toString(),
              "F");
    EXPECT_DOUBLE_EQ(
        committedScalar("Select \"Kof\" From \"ServiceKof\" Where \"Name\" = 'Новий'").toDouble(), 1.1);
    // The dataset read through TsSrvKof now holds three coefficients, the new one included.
    EXPECT_EQ(dm().TsSrvKof().recordCount(), 3);
}

TEST_F(SrvDetailTest, ASectionSaveShowsWhatTheCatalogueCheckFindsInTheStatusBar) {
    // The two price rows share a category. Row 2's range 5 to 20 overlaps row 1's range 0 to 10.
    addPriceRow(first, {{"Number", 1}, {"Parameter1", 0}, {"Parameter2", 10}, {"A", 5}});
    addPriceRow(first, {{"Number", 2}, {"Parameter1", 5}, {"Parameter2", 20}, {"A", 6}});
    dm().TbServiceLnk().refresh();
    // The subsection saved is the second one, yet the check still reports the overlap found under
    // the first.
    dm().TbServiceLnk().locate("ID_ServiceList", second);

    TListServiceLnk& children = windows->children();
    TNewServiceLnk& editor = children.subsectionEditor();
    // Opens the subsection list, edits its current row, saves the editor unchanged and closes the
    // list.
    auto saveSubsection = [&] {
        test::ModalScript script;
        script.then(&children, [&] { children.changeRow(); })
            .then(&editor, [&] { editor.save(); })
            .then(&children, [&] { children.finishCancel(); });
        script.run([&] { children.execIn(ui::kModeSelect); });
        EXPECT_TRUE(script.done());
    };
    saveSubsection();
    const QString shown = children.statusBar()->currentMessage();
    // Only the beginning of the message is checked, as it may carry more text after the first
    // remark.
    EXPECT_TRUE(shown.startsWith(QString("Перевірка збірників: зауважень 1; перше: рядок цін № 2 розділу %1 "
                                         "перекриває діапазон рядка № 1 тієї ж категорії 0")
                                     .arg(first)))
        << shown.toStdString();

    // With row 2 starting at 10, it only touches row 1's end. After a commit and another save, the
    // status bar is empty.
    dm().service()->run("Update \"ServiceTbl\" Set \"Parameter1\" = 10 Where \"Number\" = 2", {});
    dm().commitService();
    saveSubsection();
    EXPECT_EQ(children.statusBar()->currentMessage(), "");
}

} // namespace
