// The collection, section and subsection lists and their editors: validation texts, the comment
// as stored and previewed, deleting with the cascade, moving a subsection by its parent key, the
// catalogue's "Зберегти" and the browser's descent, through the functions and through the windows
// with the scripted prompter.

#include "catalogue/catalogue_window.h"

#include "catalogue/service_rules.h"
#include "catalogue/tlist_service.h"
#include "catalogue/tnew_service.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/note_cipher.h"
#include "ui/dataset_model.h"
#include "ui/html_view.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::catalogue;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

// The comment text is turned into stored bytes with CR LF line ends, and read back the same way.
TEST(ServiceNotes, CommentsAreStoredWithLineEndsThroughTheCipher) {
    // The note key is global; it is kept here and restored at the end so later tests see it
    // unchanged.
    const QByteArray keep = data::noteKey();
    data::noteKey().clear(); // as the main window leaves it
    // An empty text is stored as a null value, not as an empty value.
    EXPECT_TRUE(TextToNote(QString()).isNull());
    const QString text = "Перший рядок\nДругий";
    // With the empty key of a running program the comment is plain text, each line ended by CR LF.
    EXPECT_EQ(TextToNote(text).toByteArray(), QByteArray("\xcf\xe5\xf0\xf8\xe8\xe9 \xf0\xff\xe4\xee\xea\r\n"
                                                         "\xc4\xf0\xf3\xe3\xe8\xe9\r\n"));
    // Reading back turns CR LF into line feeds and drops the last line end, so the round trip
    // gives the text exactly.
    EXPECT_EQ(NoteToText(TextToNote(text)), text);
    // A stored "a\r\nb\r\n" reads as "a\nb".
    EXPECT_EQ(NoteToText(QVariant(QStringLiteral("a\r\nb\r\n"))), "a\nb"); // as read from the database

    // Under a key the stored bytes differ and read back to the same text.
    const QByteArray plain = TextToNote(text).toByteArray();
    data::noteKey() = "a note key of some length";
    const QVariant stored = TextToNote(text);
    // The cipher keeps the length: the stored bytes are as long as the plain ones but differ from
    // them.
    EXPECT_EQ(stored.toByteArray().size(), plain.size());
    EXPECT_NE(stored.toByteArray(), plain);
    EXPECT_EQ(NoteToText(stored), text);
    // The original key is put back so the global state is as before.
    data::noteKey() = keep;
}

TEST(ServiceNotes, APageOnlyByTheFirstLine) {
    // A comment counts as a page only when its first line, after leading spaces and with case
    // ignored, opens with an "<html" tag. "<htm>" is not enough, and an html tag on a later line
    // does not count.
    const std::pair<QString, bool> cases[] = {
        {"<HTML><body>Сторінка</body></HTML>", true},
        {"  <Html>\n<body/>", true},
        {"Текст\n<html><body/></html>", false},
        {"<htm>", false},
        {"", false},
    };
    for (const auto& [text, html] : cases) {
        const NotePreview p = PreviewOf(TextToNote(text));
        EXPECT_EQ(p.html, html) << text.toStdString();
        // The preview text is the comment as read back, whichever kind it is.
        EXPECT_EQ(p.text, text);
    }
}

// Each test has one collection with two top-level sections; "sub" lies under the first, and "deep"
// under "sub".
class ServiceWindowsTest : public test::CatalogueWindowFixture {
protected:
    void SetUp() override {
        CatalogueWindowFixture::SetUp();
        collection = addCollection("Збірник 1");
        section = addSection(collection, 1, "Розділ 1");
        other = addSection(collection, 2, "Розділ 2");
        sub = addSection(collection, 1, "Підрозділ 1.1", section);
        deep = addSection(collection, 1, "Підрозділ 1.1.1", sub);
        // The collection dataset is re-read so the lists see the added rows.
        dm().TbService().refresh();
    }
    int collection = 0, section = 0, other = 0, sub = 0, deep = 0;
};

TEST_F(ServiceWindowsTest, CollectionEditorRefusesBlankNamesAndZeroDates) {
    data::Dataset& services = dm().TbService();
    const int before = services.recordCount();
    // A name of spaces and a line end, a missing date, and the date 1899-12-30 are each refused
    // with one message. The last case is accepted.
    const std::pair<CollectionInput, bool> cases[] = {
        {{QDate(2021, 5, 1), "   \n  "}, false},
        {{std::nullopt, "Збірник"}, false},
        {{QDate(1899, 12, 30), "Збірник"}, false},
        {{QDate(2021, 5, 1), "  Збірник 2021"}, true},
    };
    // A single appended row serves every case. A refusal leaves it in Insert, so the next case
    // edits the same row, and in the end only one row is added.
    services.append();
    for (const auto& [input, accepted] : cases) {
        const std::optional<QString> message = SaveCollection(dm(), input);
        if (accepted) {
            EXPECT_FALSE(message);
        } else {
            ASSERT_TRUE(message);
            EXPECT_EQ(*message, "Перед збереженням необхідно заповнити поля \"Дата збірника\" та "
                                "\"Найменування\" !");
            EXPECT_EQ(services.state(), data::Dataset::State::Insert); // still being edited
        }
    }
    EXPECT_EQ(services.recordCount(), before + 1);
    // The name is stored as typed, leading spaces kept; only the blank check looks past them.
    EXPECT_EQ(scalar("Select \"Name\" From \"Service\" Where \"Date\" = '2021-05-01'").toString(),
              "  Збірник 2021");
}

TEST_F(ServiceWindowsTest, TheCollectionListOfAnEmptyCatalogueAsksForTheFirstCollection) {
    // Every row of both tables is removed so the collection list opens on an empty catalogue.
    dm().service()->run("Delete From \"ServiceList\"", {});
    dm().service()->run("Delete From \"Service\"", {});
    dm().TbService().refresh();
    TListService& list = windows->services();
    TNewService& editor = list.serviceEditor();
    test::ModalScript script;
    // The first step is on the editor, not the list: with no collections, the list opens its
    // editor straight away.
    script
        .then(&editor,
              [&] {
                  EXPECT_EQ(editor.windowTitle(), "Створення нового збірника цін");
                  editor.dateField()->setText("01.02.2022");
                  editor.nameField()->setPlainText("   ");
                  // A name of only spaces is refused with an error, and the editor stays open for
                  // another try.
                  editor.save(); // refused: the editor stays up
                  EXPECT_TRUE(editor.isVisible());
                  editor.nameField()->setPlainText("Новий збірник");
                  editor.save();
              })
        .then(&list, [&] { list.chooseRow(); });
    QString result;
    script.run([&] { result = list.execIn(ui::kModeSelect); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(result, ui::kResultOk);
    // Only the first, refused save raised an error.
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"Перед збереженням необхідно заповнити поля \"Дата "
                                                       "збірника\" та \"Найменування\" !"});
    // The new collection is committed, not just posted, so it is read through committedScalar.
    EXPECT_EQ(committedScalar("Select Count(*) From \"Service\"").toInt(), 1);
    EXPECT_EQ(dm().TbService().value("Name").toString(), "Новий збірник");
}

TEST_F(ServiceWindowsTest, CancelledNewSectionAddsNoRowAndDoubleClickChooses) {
    // The section list shows the sections of the collection made current here.
    dm().TbService().locate("ID_Service", collection);
    TListServiceLst& list = windows->sections();
    TNewServiceLst& editor = list.sectionEditor();
    const int before = dm().TbServiceLst().recordCount();
    test::ModalScript script;
    script
        .then(&list,
              [&] {
                  // createRow opens the section editor modally, so the editor step below runs and
                  // cancels inside this call. After it the row count is unchanged.
                  list.createRow();
                  EXPECT_EQ(dm().TbServiceLst().recordCount(), before);
                  // Double click on the second row chooses it.
                  const QRect cell = list.grid()->visualRect(list.model()->index(1, 2));
                  QTest::mouseClick(list.grid()->viewport(), Qt::LeftButton, {}, cell.center());
                  QTest::mouseDClick(list.grid()->viewport(), Qt::LeftButton, {}, cell.center());
              })
        .then(&editor, [&] {
            EXPECT_EQ(editor.windowTitle(), "Створення разділу в збірнику цін");
            // The new-section editor starts with focus on its number field.
            EXPECT_EQ(QApplication::focusWidget(), editor.numberField());
            editor.nameField()->setText("Не буде");
            QTest::keyClick(&editor, Qt::Key_Escape);
        });
    QString result;
    script.run([&] { result = list.execIn(ui::kModeSelect); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(result, ui::kResultOk);
    EXPECT_EQ(dm().TbServiceLst().value("ID_ServiceList").toInt(), other);
    // The name typed in the cancelled editor never reaches the table.
    EXPECT_EQ(scalar("Select Count(*) From \"ServiceList\" Where \"Name\" = 'Не буде'").toInt(), 0);
}

TEST_F(ServiceWindowsTest, SectionCommentPreviewsAsPageOnlyByItsFirstLine) {
    // Two notes are written directly with CR LF ends: the first opens with an HTML line, the
    // second has HTML only on its second line.
    dm().service()->run("Update \"ServiceList\" Set \"Note\" = :n Where \"ID_ServiceList\" = :id",
                        {{"n", "<HTML><body><b>Сторінка</b></body></HTML>\r\n"}, {"id", section}});
    dm().service()->run("Update \"ServiceList\" Set \"Note\" = :n Where \"ID_ServiceList\" = :id",
                        {{"n", "Звичайний текст\r\n<html>другий рядок</html>\r\n"}, {"id", other}});
    // The section dataset is re-read after the collection is located, so it holds the new notes.
    dm().TbService().locate("ID_Service", collection);
    dm().TbServiceLst().refresh();
    TListServiceLst& list = windows->sections();
    // The list is shown so that isVisibleTo reflects the preview pane's real state.
    list.show();
    NotePreviewPane* p = list.preview();
    // Moving the current row alone switches the pane between the HTML view and the plain box.
    dm().TbServiceLst().locate("ID_ServiceList", section);
    EXPECT_TRUE(p->htmlView()->isVisibleTo(&list));
    EXPECT_FALSE(p->plainBox()->isVisibleTo(&list));
    EXPECT_TRUE(p->htmlView()->toPlainText().contains("Сторінка"));
    dm().TbServiceLst().locate("ID_ServiceList", other);
    EXPECT_FALSE(p->htmlView()->isVisibleTo(&list));
    // The plain box shows line feeds and no trailing line end.
    EXPECT_EQ(p->plainBox()->toPlainText(), "Звичайний текст\n<html>другий рядок</html>");
    list.hide();
}

TEST_F(ServiceWindowsTest, DeletingASubsectionTakesItsRowsAlongAfterTheQuestion) {
    // One row is added for "deep" in each dependent table; each key column is named "ID_" followed
    // by the table name.
    for (const char* t : {"ServiceCat", "ServiceParam", "ServiceNote"})
        insert(t, {{QString("ID_") + t, 1}, {"ID_ServiceList", deep}, {"Number", 1}});
    addPriceRow(deep, {{"Number", 1}, {"A", 5.0}});
    addPriceRow(deep, {{"Number", 2}, {"A", 6.0}});
    // The subsection list is opened under "sub" and made current on "deep".
    openSubsection(collection, sub, deep);
    TListServiceLnk& list = windows->children();

    // The first answer is No: nothing is deleted, and both price rows remain.
    prompter.queueConfirm(false);
    list.deleteRow();
    EXPECT_EQ(count("ServiceTbl", deep), 2);
    prompter.queueConfirm(true);
    list.deleteRow();
    // The same question, naming the subsection, is asked for both attempts.
    EXPECT_EQ(prompter.texts(Kind::Confirm),
              QStringList(2, "Бажаєте видалити розділ збірника цін - Підрозділ 1.1.1 ?"));
    EXPECT_TRUE(dm().TbServiceLnk().isEmpty());
    // Rows in all four dependent tables go with the subsection, and the deletion is committed.
    for (const char* t : {"ServiceCat", "ServiceParam", "ServiceTbl", "ServiceNote"})
        EXPECT_EQ(committedCount(t, deep), 0) << t;
    EXPECT_EQ(scalar("Select Count(*) From \"ServiceList\" Where \"ID_ServiceList\" = :id", {{"id", deep}}),
              0);
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList());
}

TEST_F(ServiceWindowsTest, TypingAnotherParentKeyMovesTheSubsection) {
    openSubsection(collection, section, sub);
    TListServiceLnk& list = windows->children();
    TNewServiceLnk& editor = list.subsectionEditor();
    test::ModalScript script;
    // The editor opens through changeRow below, on the subsection "sub".
    script.then(&editor, [&] {
        EXPECT_EQ(editor.windowTitle(), "ИзменеЯние раздела в сборнике цен");
        // The parent key field starts on the current parent's key.
        EXPECT_EQ(editor.parentKeyField()->text(), QString::number(section));
        // Under its own child: refused with the reason, the editor stays up.
        editor.parentKeyField()->setText(QString::number(deep));
        // "deep" lies under "sub", so this save is refused with the first error.
        editor.save();
        editor.parentKeyField()->setText("999");
        // A key with no section in this collection is refused with the second error, which names
        // the collection key.
        editor.save();
        EXPECT_TRUE(editor.isVisible());
        editor.parentKeyField()->setText(QString::number(other));
        // The share is typed with a decimal comma and stored as 0.25. Kind button 2 stores kind
        // key 2.
        editor.shareField(0)->setText("0,25");
        editor.kindButton(2)->setChecked(true);
        editor.save();
    });
    script.run([&] { list.changeRow(); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(prompter.texts(Kind::Error),
              (QStringList{"Розділ не можна перенести під нього самого або під його підрозділ.",
                           QString("У збірнику цін %1 немає розділу з кодом 999.").arg(collection)}));
    // The subsection list that was open under "section" is now empty.
    EXPECT_TRUE(dm().TbServiceLnk().isEmpty()); // no longer a child of the first section
    // Reopening the children under "other" shows the moved subsection with its new share and kind.
    OpenChildren(dm(), other);
    ASSERT_EQ(dm().TbServiceLnk().recordCount(), 1);
    EXPECT_EQ(dm().TbServiceLnk().value("ID_ServiceList").toInt(), sub);
    EXPECT_EQ(dm().TbServiceLnk().value("Per_Field").toDouble(), 0.25);
    EXPECT_EQ(dm().TbServiceLnk().value("ID_ServiceType").toInt(), 2);
    // The parent key is held in the "ID_ServiceLnk" column, read here as committed.
    EXPECT_EQ(committedScalar("Select \"ID_ServiceLnk\" From \"ServiceList\" Where \"ID_ServiceList\" = :id",
                              {{"id", sub}})
                  .toInt(),
              other);
}

TEST_F(ServiceWindowsTest, SaveOfTheSubsectionListCommitsTheCatalogue) {
    openSubsection(collection, section, sub);
    data::Dataset& table = dm().TbSrvTable();
    table.append();
    table.setValue("A", 12.0);
    // The price row is posted but not committed, so committed reads still see none.
    table.post(); // posted by a path that does not commit
    EXPECT_EQ(committedCount("ServiceTbl", sub), 0);
    // The subsection list's "Зберегти" commits the whole catalogue and leaves the list on the same
    // row.
    windows->children().command("Зберегти")->trigger();
    EXPECT_EQ(committedCount("ServiceTbl", sub), 1);
    EXPECT_EQ(dm().TbServiceLnk().value("ID_ServiceList").toInt(), sub);
}

TEST_F(ServiceWindowsTest, TheBrowserDescendsAndComesBackOnTheRowChosen) {
    // The chain below "section" now has five levels: sub, deep, level 3, level 4 and level 5.
    const int level3 = addSection(collection, 1, "Рівень 3", deep);
    const int level4 = addSection(collection, 1, "Рівень 4", level3);
    addSection(collection, 1, "Рівень 5", level4);
    dm().TbService().locate("ID_Service", collection);
    TListService& services = windows->services();
    TListServiceLst& sections = windows->sections();
    TListServiceLnk& children = windows->children();
    // Each entry records the browser level and the parent key of a subsection list as it is shown.
    std::vector<std::pair<int, int>> seen; // (level, parent) of every subsection list shown
    auto look = [&] {
        seen.push_back({windows->level(), dm().TbServiceLnk().param("idServiceList").toInt()});
    };
    test::ModalScript script;
    // The collection list's choice opens the section list, and its choice of "section" opens the
    // first subsection level.
    script.then(&services, [&] { services.chooseRow(); }).then(&sections, [&] {
        dm().TbServiceLst().locate("ID_ServiceList", section);
        sections.chooseRow();
    });
    // Each of the five steps chooses the current row. Choosing in the level-4 list does not open a
    // fifth level; the same level-4 list under "level3" comes up again, as the fifth expected pair
    // shows.
    for (int i = 0; i < 5; ++i) // levels 1 to 4, and the fourth once more
        script.then(&children, [&] {
            look();
            children.chooseRow();
        });
    // Each of these four steps closes the current subsection list, which brings back the one above
    // it.
    for (int i = 0; i < 4; ++i)
        script.then(&children, [&] {
            look();
            // On the way back, the recorded parent is replaced by the row current in the list, to
            // check which row each list returns on.
            seen.back().second = dm().TbServiceLnk().value("ID_ServiceList").toInt(); // the row shown current
            children.close();
        });
    // The section and collection lists are closed last, so the browser leaves no window open.
    script.then(&sections, [&] { sections.close(); }).then(&services, [&] { services.close(); });
    script.run([&] { windows->browse(); });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.leftOpen(), 0);
    const std::vector<std::pair<int, int>> expected = {
        {1, section},
        {2, sub},
        {3, deep},
        {4, level3},
        {4, level3},
        // Going back: each list on the row chosen in it.
        {4, level4},
        {3, level3},
        {2, deep},
        {1, sub},
    };
    EXPECT_EQ(seen, expected);
}

} // namespace
