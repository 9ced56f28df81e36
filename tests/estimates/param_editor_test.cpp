// The parameter editor on fresh databases: the rows of a section with their notes and drop-down
// entries drawn from a small catalogue, saving to the right parameter values, the tree and its
// commands, the tax switches and the bottom strip, and the window driven as the user drives it.

#include "estimates/estimates_fixture.h"
#include "estimates/param_rows.h"
#include "estimates/teditparam.h"

#include "core/ini_file.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/note_cipher.h"
#include "ui/html_view.h"
#include "ui/prompter.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::estimates;

namespace {

// A catalogue section 102 under 101 under 100 (only 100 has categories), kinds of every sort, and
// an estimate with one collection holding sections 1 and 2; section 1 has seven parameter values,
// the second of a kind the catalogue no longer has.
class ParamEditorTest : public test::EstimatesFixture {
protected:
    // The note key is saved, then cleared before the base SetUp, so the data module starts without
    // it; TearDown puts it back. Catalogue rows go in through the service connection and are
    // committed before any estimate row is written.
    void SetUp() override {
        m_noteKey = data::noteKey();
        data::noteKey().clear();
        test::EstimatesFixture::SetUp();
        auto cat = [this](const char* sql, QVariantMap p = {}) {
            dm().service()->run(QString::fromUtf8(sql), p);
        };
        cat(R"(Insert Into "Service" ("ID_Service", "Name") Values (5, 'Збірник'))");
        // The chain 102 → 101 → 100 is built through ID_ServiceLnk, and only 100 receives
        // categories below.
        cat(R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "Number", "Name") Values (100, 5, 1, 'Дід'))");
        cat(R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceLnk", "Number", "Name") Values (101, 5, 100, 1, 'Батько'))");
        // The HTML note with a trailing CRLF is what makes the area row's note come out as HTML in
        // the first test.
        cat(R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceLnk", "Number", "Name", "Note") Values (102, 5, 101, 1, 'Розділ', :n))",
            {{"n", QStringLiteral("<HTML><body>Пояснення розділу</body></html>\r\n")}});
        // The Numbers are deliberately reversed (2, then 1) and this name holds a CRLF and spaces;
        // the test expects the entries ordered by Number and the name collapsed to one line.
        cat(R"(Insert Into "ServiceCat" ("ID_ServiceCat", "ID_ServiceList", "Number", "Name") Values (1, 100, 2, :n))",
            {{"n", QStringLiteral("Друга\r\n   категорія")}});
        cat(R"(Insert Into "ServiceCat" ("ID_ServiceCat", "ID_ServiceList", "Number", "Name") Values (2, 100, 1, 'Перша'))");
        const struct {
            int id;
            const char* name;
            int format;
        } kinds[] = {{1, "Площа", 9},   {2, "Категорія", 4}, {3, "Складність", 1},
                     {5, "Масштаб", 5}, {6, "Рельєф", 2},    {7, "Відстань", 0}};
        for (const auto& k : kinds)
            dm().service()->run(
                QStringLiteral(
                    R"(Insert Into "TypeParameter" ("ID_TypeParameter", "Name", "ID_TypeValue") Values (:i, :n, :f))"),
                {{"i", k.id}, {"n", QString::fromUtf8(k.name)}, {"f", k.format}});
        // Kind 3's ListParam lines become its only drop-down entries, replacing anything else the
        // row would offer.
        cat(R"(Insert Into "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter", "ID_TypeValue", "Number", "ListParam") Values (1, 102, 3, 0, 1, :l))",
            {{"l", QStringLiteral("1 - проста\r\n2 - складна\r\n")}});
        cat(R"(Insert Into "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter", "ID_TypeValue", "Number") Values (2, 102, 5, 9, 2))");
        cat(R"(Insert Into "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter", "ID_TypeValue", "Number") Values (3, 102, 1, 1, 3))");
        // Parameter1 holds 500, 2000, 2000 and Parameter2 holds 1, 5, 10; the tests expect the
        // scale entries 500 and 2000 (the duplicate appears once) and the area entries 1, 5, 10.
        for (auto [id, p1, p2] :
             {std::tuple(1, 500, 1.0), std::tuple(2, 2000, 5.0), std::tuple(3, 2000, 10.0)})
            cat(R"(Insert Into "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number", "Parameter1", "Parameter2", "A", "B") Values (:i, 102, :i, :p1, :p2, 100, 50))",
                {{"i", id}, {"p1", p1}, {"p2", p2}});
        // Only the first note has both bounds. The test expects the entries "5" and "" and the
        // first note's text for a value of 3.
        cat(R"(Insert Into "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "ID_TypeParameter", "Number", "Name", "ValueFrom", "ValueTo") Values (1, 102, 7, 1, 'Примітка про відстань', 0, 5))");
        cat(R"(Insert Into "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "ID_TypeParameter", "Number", "Name", "ValueFrom") Values (2, 102, 7, 2, 'Далі', 5))");
        dm().commit();

        // Sum_Full 12345.678 is the sum the window tests expect to change after recalculation, and
        // the one PriceSuggestions turns into six entries.
        cost = addCost({{"Cost_Number", "1"}, {"Sum_Full", 12345.678}});
        // Every estimate statement gets the new cost's key bound as :c, so the SQL strings can
        // refer to it without repeating the binding.
        auto est = [this](const char* sql, QVariantMap p = {}) {
            p.insert(QStringLiteral("c"), cost);
            dm().velta()->run(QString::fromUtf8(sql), p);
        };
        est(R"(Insert Into "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number", "Name") Values (1, :c, 5, 1, 'Збірник'))");
        est(R"(Insert Into "CostLnk" ("ID_CostLnk", "ID_Cost", "ID_Service", "ID_ServiceList", "Number", "Name") Values (1, :c, 5, 102, 1, 'Розділ'))");
        // Section 2 belongs to the same collection and catalogue section but has no parameters, so
        // its list loads empty.
        est(R"(Insert Into "CostLnk" ("ID_CostLnk", "ID_Cost", "ID_Service", "ID_ServiceList", "Number", "Name") Values (2, :c, 5, 102, 2, 'Другий'))");
        const struct {
            int id, kind, number;
            double value;
            int typeKof;
            const char* name;
        } params[] = {{11, 1, 1, 1.5, 0, ""},   {12, 4, 2, 9, 0, ""},    {13, 2, 3, 3, 0, ""},
                      {14, 3, 4, 2, 0, ""},     {15, 5, 5, 2000, 0, ""}, {16, 6, 6, 1, 0, ""},
                      {17, 1, 7, 1.2, 1, "Кп"}, {18, 7, 10, 3, 0, ""}};
        for (const auto& p : params)
            est(R"(Insert Into "CostParam" ("ID_CostParam", "ID_CostLnk", "ID_TypeParameter", "Number", "PValue", "ID_TypeKof", "Name") Values (:i, 1, :k, :n, :v, :t, :m))",
                {{"i", p.id},
                 {"k", p.kind},
                 {"n", p.number},
                 {"v", p.value},
                 {"t", p.typeKof},
                 {"m", QString::fromUtf8(p.name)}});
        dm().commit();
        dm().TbCost().refresh();
        // Locating the new cost makes it TbCost's current record, which is the estimate the editor
        // functions work on.
        dm().TbCost().locate(QStringLiteral("ID_Cost"), cost);
    }
    void TearDown() override {
        test::EstimatesFixture::TearDown();
        data::noteKey() = m_noteKey;
    }

    // Reads one stored parameter value through the fixture's scalar, so a test can check what a
    // save actually wrote.
    QVariant pvalue(int idCostParam) {
        return scalar(QStringLiteral(R"(Select "PValue" From "CostParam" Where "ID_CostParam" = :i)"),
                      {{QStringLiteral("i"), idCostParam}});
    }

    qint64 cost = 0;

private:
    QByteArray m_noteKey;
};

// Collects only the keys of the rows, so a whole list can be compared in one assertion.
QStringList keysOf(const QList<ParamListRow>& rows) {
    QStringList keys;
    for (const ParamListRow& r : rows)
        keys << r.key;
    return keys;
}

TEST_F(ParamEditorTest, RowsOfASectionWithTheirTextsNotesAndEntriesFromTheCatalogue) {
    const QList<ParamListRow> rows = LoadParameterRows(dm(), 1);
    // The value of the vanished kind has no row.
    ASSERT_EQ(keysOf(rows),
              QStringList({"Площа", "Категорія", "Складність", "Масштаб", "Рельєф", "Кп", "Відстань"}));
    QStringList texts;
    for (const ParamListRow& r : rows)
        texts << r.text;
    // Fractions use a decimal comma (1.5 as "1,5"), category 3 shows as "III", kind 3 shows its
    // list line for 2, and logical 1 shows its yes word.
    EXPECT_EQ(texts, QStringList({"1,5", "III", "2 - складна", "2000", "так", "1,2", "3"}));

    // The area's table column 1 lists Parameter2; the section's note is HTML.
    EXPECT_EQ(rows[0].entries, QStringList({"1", "5", "10"}));
    EXPECT_TRUE(rows[0].html);
    EXPECT_TRUE(rows[0].note.contains("Пояснення розділу"));
    // The categories come from the grandparent, one line each.
    EXPECT_EQ(rows[1].entries, QStringList({"Перша", "Друга категорія"}));
    // The value list replaces everything else.
    EXPECT_EQ(rows[2].entries, QStringList({"1 - проста", "2 - складна"}));
    // A scale with table values gets no fixed scales.
    EXPECT_EQ(rows[3].entries, QStringList({"500", "2000"}));
    EXPECT_EQ(rows[4].entries, QStringList({"так", "ні"}));
    EXPECT_TRUE(rows[5].entries.isEmpty());
    // A note parameter: the upper bounds of the notes with a lower one, and the note's own text.
    EXPECT_EQ(rows[6].entries, QStringList({"5", ""}));
    EXPECT_EQ(rows[6].note, QStringLiteral("Примітка про відстань"));
    EXPECT_FALSE(rows[6].html);
}

TEST_F(ParamEditorTest, SavingWritesEachChangedRowToItsOwnValuePastTheOneWithoutARow) {
    const QList<ParamListRow> rows = LoadParameterRows(dm(), 1);
    QStringList texts;
    for (const ParamListRow& r : rows)
        texts << r.text;
    // Rows map to values 11, 13, 14, 15, 16, 17 and 18; row 0 and row 6 are left as loaded.
    texts[1] = "II";
    texts[2] = "1 - проста";
    texts[3] = "1:5000";
    texts[4] = "ТАК"; // reads as 1, as stored: written all the same, nothing changes
    texts[5] = "1,35";
    // Five rows differ textually from what was loaded, so the count is 5 even though row 4 stores
    // the same 1: II→13=2, list line→14=1, 1:5000→15=5000, ТАК→16=1, 1,35→17=1.35.
    EXPECT_EQ(SaveParameterRows(dm(), rows, texts), 5);
    EXPECT_EQ(pvalue(11).toDouble(), 1.5);
    EXPECT_EQ(pvalue(12).toDouble(), 9); // the value without a row is left alone
    EXPECT_EQ(pvalue(13).toDouble(), 2);
    EXPECT_EQ(pvalue(14).toDouble(), 1);
    EXPECT_EQ(pvalue(15).toDouble(), 5000);
    EXPECT_EQ(pvalue(16).toDouble(), 1);
    EXPECT_EQ(pvalue(17).toDouble(), 1.35);
    EXPECT_EQ(pvalue(18).toDouble(), 3);
}

TEST_F(ParamEditorTest, ATextThatDoesNotReadIsRefusedAndNothingOfTheListIsWritten) {
    const QList<ParamListRow> rows = LoadParameterRows(dm(), 1);
    QStringList texts;
    for (const ParamListRow& r : rows)
        texts << r.text;
    // "IV" alone would be readable; only the scale text is bad, yet it stops the whole save, so 13
    // keeps its 3.
    texts[1] = "IV";
    texts[3] = "1:50x0";
    // The refusal message begins with the kind's name followed by a colon.
    EXPECT_EQ(RefusalOf(rows[3], texts[3]).value_or(QString()).left(8), QStringLiteral("Масштаб:"));
    EXPECT_THROW(SaveParameterRows(dm(), rows, texts), std::runtime_error);
    EXPECT_EQ(pvalue(13).toDouble(), 3);
    EXPECT_EQ(pvalue(15).toDouble(), 2000);
}

TEST_F(ParamEditorTest, TreeAndDeletingFromIt) {
    // The tree comes straight from the estimate: one collection with its two sections in order.
    const QList<CollectionNode> tree = ReadSectionTree(dm(), cost);
    ASSERT_EQ(tree.size(), 1);
    EXPECT_EQ(tree[0].name, QStringLiteral("Збірник"));
    ASSERT_EQ(tree[0].sections.size(), 2);
    EXPECT_EQ(tree[0].sections[1].idCostLnk, 2);

    // A collection that still has sections stays.
    EXPECT_FALSE(DeleteTreeNode(dm(), 5, 0));
    EXPECT_EQ(ReadSectionTree(dm(), cost).value(0).sections.size(), 2);
    // A section goes with its parameter values.
    EXPECT_TRUE(DeleteTreeNode(dm(), 5, 1));
    // Deleting section 1 also removes all of its CostParam rows.
    EXPECT_EQ(scalar(R"(Select Count(*) From "CostParam" Where "ID_CostLnk" = 1)").toInt(), 0);
    EXPECT_TRUE(DeleteTreeNode(dm(), 5, 2));
    EXPECT_TRUE(DeleteTreeNode(dm(), 5, 0));
    EXPECT_TRUE(ReadSectionTree(dm(), cost).isEmpty());
    // Once the collection is gone, a second delete reports false.
    EXPECT_FALSE(DeleteTreeNode(dm(), 5, 0));
}

TEST_F(ParamEditorTest, TaxSwitchesFollowTheIniWhileTheEstimateHasNoFlags) {
    // The four switches run in the order fPDV, fEDP, fExpert, fIndex, as the stored columns below
    // show; with no flags on the estimate they come from the ini defaults.
    EXPECT_EQ(EstimateToggles(dm(), folder().path()), (TaxToggles{true, false, true, false}));
    ASSERT_TRUE(WriteToggle(folder().path(), Toggle::Edp, true));
    ASSERT_TRUE(WriteToggle(folder().path(), Toggle::Pdv, false));
    core::IniFile ini(core::iniPath(folder().path()));
    // WriteToggle writes the ini entry itself, which a fresh IniFile read confirms.
    EXPECT_TRUE(ini.readBool("Организация", "Единый налог", false));
    EXPECT_EQ(EstimateToggles(dm(), folder().path()), (TaxToggles{false, true, true, false}));
    // Storing flags writes "T"/"F" into the four Cost columns, and from then on those decide
    // rather than the ini.
    StoreTaxFlags(dm(), {true, false, false, true});
    EXPECT_EQ(stored(cost, "fPDV").toString(), "T");
    EXPECT_EQ(stored(cost, "fEDP").toString(), "F");
    EXPECT_EQ(stored(cost, "fExpert").toString(), "F");
    EXPECT_EQ(stored(cost, "fIndex").toString(), "T");
    // Stored flags decide from now on.
    EXPECT_EQ(EstimateToggles(dm(), folder().path()), (TaxToggles{true, false, false, true}));
}

TEST_F(ParamEditorTest, BottomStripReadsItsBoxesStrictly) {
    StoreContractPrice(dm(), "12345,70");
    // The box text takes a decimal comma: "12345,70" is stored as 12345.7.
    EXPECT_EQ(stored(cost, "Sum_Real").toDouble(), 12345.7);
    StoreContractPrice(dm(), "0,00");
    // A zero price stores null rather than 0.
    EXPECT_TRUE(stored(cost, "Sum_Real").isNull());
    StoreContractPrice(dm(), "500");
    // "5OO" contains letters, so it throws, and the earlier 500 stays stored.
    EXPECT_THROW(StoreContractPrice(dm(), "5OO"), std::runtime_error);
    EXPECT_EQ(stored(cost, "Sum_Real").toDouble(), 500);
    // After the refused entry TbCost is back in Browse state, not left in editing.
    EXPECT_EQ(dm().TbCost().state(), data::Dataset::State::Browse);
    StoreHeaderQuantity(dm(), "Area", "2500");
    EXPECT_EQ(stored(cost, "Area").toDouble(), 2500);
    // Negative quantities are refused, and CountPoint must be whole, so "4,5" throws and the
    // column stays null.
    EXPECT_THROW(StoreHeaderQuantity(dm(), "Area", "-5"), std::runtime_error);
    EXPECT_THROW(StoreHeaderQuantity(dm(), "CountPoint", "4,5"), std::runtime_error);
    EXPECT_EQ(stored(cost, "Area").toDouble(), 2500);
    EXPECT_TRUE(stored(cost, "CountPoint").isNull());
}

// --- the window ---

class TEditParamTest : public ParamEditorTest {
protected:
    void SetUp() override {
        ParamEditorTest::SetUp();
        // The scoped prompter is built after the fixture so it can wrap this test's scripted
        // prompter; TearDown releases it only after the editor is gone.
        m_scope = std::make_unique<ui::ScopedPrompter>(prompter);
    }
    void TearDown() override {
        // The editor goes first, then the prompter scope, then the database fixture.
        editor.reset();
        m_scope.reset();
        ParamEditorTest::TearDown();
    }
    void make(EditParamCommands commands = {}) {
        editor = std::make_unique<TEditParam>(dm(), prompter, std::move(commands));
    }
    // Runs the editor's command; once it is up, act on it, then close it with Esc.
    void runEditor(const std::function<void(TEditParam&)>& act) {
        // editor->run() does not return until the window closes, so a 5 ms timer polls inside that
        // event loop until the window is visible, runs act once, then closes with Esc, and uses
        // reject if Esc left it open. shown proves act really ran.
        bool shown = false;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!editor->isVisible())
                return;
            timer.stop();
            shown = true;
            act(*editor);
            if (editor->isVisible())
                QTest::keyClick(editor.get(), Qt::Key_Escape);
            if (editor->isVisible())
                editor->reject();
        });
        timer.start();
        editor->run();
        EXPECT_TRUE(shown);
    }
    // Types into the value cell of a row through its drop-down editor and leaves it with `key`.
    void type(int row, const QString& text, Qt::Key key = Qt::Key_Return) {
        QTableWidget* list = editor->list();
        list->setCurrentCell(row, 1);
        // Opening the cell's editor creates the drop-down named "paramEditor"; selecting its text
        // first makes the typed text replace the old value.
        list->edit(list->model()->index(row, 1));
        auto* box = list->findChild<QComboBox*>("paramEditor");
        ASSERT_NE(box, nullptr);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box, key);
        // The editor commits once the key is handled, and a refusal is shown after that.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // The on-screen rectangle of a cell, for aiming mouse clicks at it.
    QRect cell(int row, int column) {
        return editor->list()->visualRect(editor->list()->model()->index(row, column));
    }

    ui::ScriptedPrompter prompter;
    std::unique_ptr<TEditParam> editor;

private:
    std::unique_ptr<ui::ScopedPrompter> m_scope;
};

TEST_F(TEditParamTest, TypingARefusedValueKeepsThePreviousOneAndClosingSavesAndRecalculates) {
    make();
    runEditor([&](TEditParam& e) {
        ASSERT_EQ(e.tree()->topLevelItemCount(), 1);
        EXPECT_EQ(e.tree()->currentItem()->text(0), QStringLiteral("Розділ"));
        ASSERT_EQ(e.list()->rowCount(), 7);
        // Letters in the category: refused where typed.
        type(1, "abc");
        EXPECT_EQ(e.rowTexts().value(1), QStringLiteral("III"));
        ASSERT_EQ(prompter.texts(ui::ScriptedPrompter::Kind::Error).size(), 1);
        EXPECT_TRUE(prompter.texts(ui::ScriptedPrompter::Kind::Error).front().contains("abc"));
        // A Roman numeral is taken.
        type(1, "II");
        EXPECT_EQ(e.rowTexts().value(1), QStringLiteral("II"));
        EXPECT_TRUE(e.isChanged());
        // A double click steps the logical value to the other entry.
        QTest::mouseClick(e.list()->viewport(), Qt::LeftButton, {}, cell(4, 0).center());
        QTest::mouseDClick(e.list()->viewport(), Qt::LeftButton, {}, cell(4, 0).center());
        EXPECT_EQ(e.rowTexts().value(4), QStringLiteral("ні"));
        // The note panel shows the HTML note of the area.
        e.list()->setCurrentCell(0, 1);
        EXPECT_TRUE(e.htmlView()->isVisibleTo(&e));
        EXPECT_TRUE(e.htmlView()->toPlainText().contains("Пояснення розділу"));
        e.list()->setCurrentCell(6, 1);
        EXPECT_FALSE(e.htmlView()->isVisibleTo(&e));
        EXPECT_EQ(e.memo()->toPlainText(), QStringLiteral("Примітка про відстань"));
    });
    // These values are written only on close: II gives 2, the stepped logical gives 0, and
    // parameter 12 without a row is untouched.
    EXPECT_EQ(pvalue(13).toDouble(), 2);
    EXPECT_EQ(pvalue(16).toDouble(), 0);
    EXPECT_EQ(pvalue(12).toDouble(), 9);
    // The totals were computed again when the editor closed.
    EXPECT_NE(stored(cost, "Sum_Full").toDouble(), 12345.678);
    EXPECT_EQ(prompter.unanswered(), 0);
}

TEST_F(TEditParamTest,
       SwitchingSectionsSavesTheLoadedOneAndADeleteOfACollectionWithSectionsOnlyRecalculates) {
    make();
    runEditor([&](TEditParam& e) {
        // Tab also commits the scale; clicking the second section then saves section 1 before
        // loading section 2, which has no rows.
        type(3, "1:5000", Qt::Key_Tab);
        QTreeWidgetItem* second = e.tree()->topLevelItem(0)->child(1);
        QTest::mouseClick(e.tree()->viewport(), Qt::LeftButton, {},
                          e.tree()->visualItemRect(second).center());
        EXPECT_EQ(e.loadedSection(), 2);
        EXPECT_EQ(e.list()->rowCount(), 0);
        EXPECT_EQ(dm().TbCostLnk().value("ID_CostLnk").toInt(), 2);
        EXPECT_EQ(pvalue(15).toDouble(), 5000);

        e.tree()->setCurrentItem(e.tree()->topLevelItem(0));
        // Deleting the collection while it has sections removes nothing but still recalculates the
        // sum.
        e.tbDeleteClick();
        EXPECT_EQ(e.tree()->topLevelItem(0)->childCount(), 2);
        EXPECT_NE(stored(cost, "Sum_Full").toDouble(), 12345.678);
        // Deleting a section node takes the section.
        e.tree()->setCurrentItem(e.tree()->topLevelItem(0)->child(1));
        e.tbDeleteClick();
        EXPECT_EQ(e.tree()->topLevelItem(0)->childCount(), 1);
    });
    // The removed section is gone from the database after the window closes.
    EXPECT_EQ(scalar(R"(Select Count(*) From "CostLnk" Where "ID_CostLnk" = 2)").toInt(), 0);
}

TEST_F(TEditParamTest, TogglesPriceSuggestionsAndCommandsNotGiven) {
    make();
    runEditor([&](TEditParam& e) {
        EXPECT_EQ(e.toggles(), (TaxToggles{true, false, true, false}));
        // F5 calculates and stores the switches as they stand.
        e.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        QTest::keyClick(&e, Qt::Key_F5);
        EXPECT_EQ(stored(cost, "fExpert").toString(), QStringLiteral("T"));
        EXPECT_EQ(stored(cost, "fEDP").toString(), QStringLiteral("F"));
        // The tbEDP action writes the ini switch and the estimate's stored flags together.
        e.action("tbEDP")->trigger();
        EXPECT_TRUE(
            core::IniFile(core::iniPath(folder().path())).readBool("Организация", "Единый налог", false));
        EXPECT_EQ(stored(cost, "fEDP").toString(), QStringLiteral("T"));
        EXPECT_EQ(stored(cost, "fPDV").toString(), QStringLiteral("T"));
        EXPECT_EQ(stored(cost, "fIndex").toString(), QStringLiteral("F"));

        // The estimate was calculated: its sum is whatever the calculation gives; the suggestions
        // follow it.
        dm().velta()->run(R"(Update "Cost" Set "Sum_Full" = 12345.678 Where "ID_Cost" = :c)", {{"c", cost}});
        dm().TbCost().refreshRecord();
        QComboBox* price = e.headerBox("Sum_Real");
        // Six suggestions come from Sum_Full 12345.678, index 4 being the tenths rounding
        // "12345,70".
        e.fillPriceSuggestions();
        ASSERT_EQ(price->count(), 6);
        EXPECT_EQ(price->itemText(4), QStringLiteral("12345,70"));
        price->setCurrentIndex(4);
        e.headerBoxEntered("Sum_Real");
        EXPECT_EQ(stored(cost, "Sum_Real").toDouble(), 12345.7);
        // "12 3x" is refused with one error prompt, and the stored 12345.7 remains.
        price->setEditText("12 3x");
        e.headerBoxEntered("Sum_Real");
        EXPECT_EQ(stored(cost, "Sum_Real").toDouble(), 12345.7);
        EXPECT_EQ(prompter.texts(ui::ScriptedPrompter::Kind::Error).size(), 1);
        // An empty box clears the price to null.
        price->setEditText("");
        e.headerBoxEntered("Sum_Real");
        EXPECT_TRUE(stored(cost, "Sum_Real").isNull());

        // Commands left out of EditParamCommands show as disabled with an explaining tooltip,
        // while tbCalc remains available.
        for (const char* name : {"ToolButton3", "tbNew", "tbPrint", "tbCreateList", "tbSetup"}) {
            EXPECT_FALSE(e.action(name)->isEnabled()) << name;
            EXPECT_TRUE(e.action(name)->toolTip().contains("недоступно")) << name;
        }
        EXPECT_TRUE(e.action("tbCalc")->isEnabled());
    });
}

TEST_F(TEditParamTest, ATemplateFromTheEstimateListsItsSectionsInOrder) {
    bool listed = false;
    EditParamCommands commands;
    // The new-template command names the ListService row and posts it, returning true so the
    // editor goes on to fill the list.
    commands.editNewTemplate = [this] {
        dm().TbListService().setValue("Name", QStringLiteral("З кошторису"));
        dm().TbListService().post();
        return true;
    };
    commands.listTemplates = [&] { listed = true; };
    make(commands);
    // The queued true answers the single confirmation that tbCreateListClick asks.
    prompter.queueConfirm(true);
    runEditor([&](TEditParam& e) { e.tbCreateListClick(); });
    EXPECT_TRUE(listed);
    const data::QueryResult r = dm().velta()->run(
        R"(Select "Name", "Number", "ID_ServiceList" From "ListServiceLnk" Order By "Number")", {});
    // One template line per section, ordered by Number, each keeping its catalogue section (102).
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("Розділ"));
    EXPECT_EQ(r.rows[1][0].toString(), QStringLiteral("Другий"));
    EXPECT_EQ(r.rows[1][2].toInt(), 102);
    EXPECT_EQ(prompter.texts(ui::ScriptedPrompter::Kind::Confirm),
              QStringList({"Створити новий шаблон з переліком розділів даного кошторису ?"}));
}

} // namespace
