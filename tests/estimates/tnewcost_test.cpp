// The header editor as a window: the number check, cancelling by every way out, the automatic
// work dates, the pick lists, the value list with velta.vle and the extra fields, the area
// parameters of the current collection's sections, and Save under a list filter.

#include "estimates/estimates_window.h"

#include "core/cp1251.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "data/database.h"
#include "estimates/cost_header.h"
#include "estimates/cost_rules.h"
#include "estimates/date_input.h"
#include "estimates/money_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::estimates;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

// Helpers over the estimates-window fixture that drive the header editor through its inputs and
// read back what reached the ini file, velta.vle and the database.
class TNewCostTest : public test::EstimatesWindowFixture {
protected:
    // The static_cast holds only for fields whose input is a QLineEdit; pick boxes and multi-line
    // inputs are reached through pickBox and input instead.
    QLineEdit* line(TNewCost& e, const char* field) { return static_cast<QLineEdit*>(e.input(field)); }
    // Types into a bound line input as a user would.
    void type(TNewCost& e, const char* field, const QString& text) {
        QLineEdit* l = line(e, field);
        // Selecting all and pressing Delete first makes the typed text replace the current value
        // rather than join it.
        l->selectAll();
        QTest::keyClick(l, Qt::Key_Delete);
        // Key by key with the character as the event's text, Cyrillic letters included.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, l, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Writes the flag into the organisation section of the ini file in the test folder; callers
    // set it before they open the editor.
    void setting(const QString& key, bool on) {
        core::IniFile ini(core::iniPath(folder().path()));
        ini.writeBool(core::ini_keys::kOrganisation, key, on);
    }
    QString vlePath() { return QDir(folder().path()).filePath("velta.vle"); }
    // Lines are joined with CRLF, ended by one more CRLF and encoded as CP1251. A failed open
    // stops this helper through ASSERT_TRUE and fails the test.
    void writeVle(const QStringList& lines) {
        QFile f(vlePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(core::toCp1251(lines.join("\r\n") + "\r\n"));
    }
    QStringList captions(TNewCost& e) {
        QStringList c;
        for (const ValueRow& r : e.valueRows())
            c << r.caption;
        return c;
    }
    // Counts every row of the Cost table, whether the list filter hides it or not, unlike
    // visibleKeys.
    int costRows() { return scalar(R"(Select Count(*) From "Cost")").toInt(); }
    // The index counts the value list's rows from 1: the value typed into row 4 (counting from 0)
    // is read back as costField(id, 5).
    QVariant costField(qint64 id, int i) {
        return scalar(
            QStringLiteral(R"(Select "%1" From "CostField" Where "ID_Cost" = :id)").arg(ExtraFieldName(i)),
            {{"id", id}});
    }
};

// Spaces alone count as a blank number. Save shows one error, the editor stays visible, and
// nothing reaches either the table or the dataset.
TEST_F(TNewCostTest, ABlankNumberIsRefusedAndTheWindowStaysOpen) {
    bool visibleAfter = false;
    const auto run = runEditor([&] { list->createCost(); },
                               [&](TNewCost& e) {
                                   EXPECT_EQ(e.windowTitle(), QStringLiteral("Створення кошторису"));
                                   type(e, "Cost_Number", "   ");
                                   e.bSaveClick();
                                   visibleAfter = e.isVisible();
                               });
    EXPECT_TRUE(visibleAfter);
    EXPECT_TRUE(run.leftOpen);
    EXPECT_EQ(prompter.texts(Kind::Error),
              QStringList({"Перед збереженням необхідно заповнити поле \"Номер\" !"}));
    EXPECT_EQ(costRows(), 0);
    EXPECT_TRUE(dm().TbCost().isEmpty());
}

// Each way out is checked twice: a new estimate must leave no row behind, and an edited one must
// keep its old number.
TEST_F(TNewCostTest, EveryWayOutButSaveDiscardsTheRow) {
    const qint64 id = addCost({{"Cost_Number", "7"}, {"Cust_Name", "Старий"}});
    struct Case {
        const char* how;
        std::function<void(TNewCost&)> close;
    };
    const Case cases[] = {
        {"close box", [](TNewCost& e) { e.close(); }},
        {"Esc", [](TNewCost& e) { QTest::keyClick(&e, Qt::Key_Escape); }},
        {"Відмінити", [](TNewCost& e) { e.bCancelClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Mode "New": no estimate is left behind.
        auto run = runEditor([&] { list->createCost(); },
                             [&](TNewCost& e) {
                                 e.pickBox("Cust_Name")->setEditText("Новий замовник");
                                 type(e, "Area", "25");
                                 c.close(e);
                             });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(costRows(), 1);
        EXPECT_EQ(visibleKeys(), QList<qint64>({id}));
        // Mode "Edit": the typing is discarded.
        run = runEditor([&] { list->editHeader(); },
                        [&](TNewCost& e) {
                            EXPECT_EQ(e.windowTitle(), QStringLiteral("Зміна кошторису"));
                            type(e, "Cost_Number", "99");
                            c.close(e);
                        });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(dm().TbCost().value("Cost_Number").toString(), QStringLiteral("7"));
        // The Browse state shows the edit was cancelled, not left pending on the dataset.
        EXPECT_EQ(dm().TbCost().state(), data::Dataset::State::Browse);
        // stored reads what the database holds, so the cancel did not write the typed number there
        // either.
        EXPECT_EQ(stored(id, "Cost_Number").toString(), QStringLiteral("7"));
    }
}

TEST_F(TNewCostTest, SaveWritesTheInputsAndCommits) {
    runEditor([&] { list->createCost(); },
              [&](TNewCost& e) {
                  type(e, "Cost_Number", "К-1");
                  e.pickBox("Cust_Name")->setEditText("ТОВ \"Ґрунт\"");
                  e.pickBox("TypePrivate")->setEditText("приватна");
                  type(e, "Area", "2500,5");
                  type(e, "Sum_Full", "1200");
                  type(e, "Sum_Real", "1000");
                  type(e, "CountObject", "3");
                  type(e, "DateLast", "15.04.2025");
                  // Sum follows Sum_Real as soon as it is typed and is shown as money, with a
                  // no-break space between thousands and two decimals: 1000 becomes "1 000,00" and
                  // is saved as 1000.
                  EXPECT_EQ(line(e, "Sum")->text(), QStringLiteral("1") + QChar(0xA0) + "000,00");
                  // Checking the date box lets the picker's date become Cost_Date.
                  e.dateBox()->setChecked(true);
                  e.datePicker()->setDate(QDate(2025, 3, 1));
                  e.bSaveClick();
              });
    ASSERT_EQ(visibleKeys().size(), 1);
    const qint64 id = visibleKeys().front();
    EXPECT_EQ(dm().TbCost().value("ID_Cost").toLongLong(), id);
    EXPECT_EQ(committed(id, "Cost_Number").toString(), QStringLiteral("К-1"));
    EXPECT_EQ(committed(id, "Cust_Name").toString(), QStringLiteral("ТОВ \"Ґрунт\""));
    EXPECT_EQ(committed(id, "TypePrivate").toString(), QStringLiteral("приватна"));
    EXPECT_DOUBLE_EQ(committed(id, "Area").toDouble(), 2500.5);
    EXPECT_DOUBLE_EQ(committed(id, "Sum").toDouble(), 1000.0);
    EXPECT_EQ(committed(id, "CountObject").toInt(), 3);
    EXPECT_EQ(committed(id, "Cost_Date").toDate(), QDate(2025, 3, 1));
    EXPECT_EQ(committed(id, "DateLast").toDate(), QDate(2025, 4, 15));
    // Agreement was never typed, so its empty text is saved as NULL.
    EXPECT_TRUE(committed(id, "Agreement").isNull()); // empty texts are stored as NULL
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(TNewCostTest, TextInputsTakeNoMoreThanTheirColumnsHold) {
    struct Limit {
        const char* field;
        int length;
    };
    // Each limit is the length its column holds; the pasted 300 characters are longer than all of
    // them.
    const Limit picks[] = {{"Cust_Name", 250}, {"Address", 250},     {"Agreement", 250}, {"Cust_Post", 100},
                           {"Cust_Doc", 50},   {"TypePrivate", 100}, {"TypeTake", 100},  {"TypeUses", 200}};
    const Limit lines[] = {{"Cost_Number", 20}, {"Termin", 50}};
    const Limit multiLines[] = {
        {"Cust_FIO", 250}, {"Cust_Address", 250}, {"Cust_Phone", 100}, {"Cust_eMail", 100}};
    const QString pasted(300, u'Ж');
    // The comment has no limit; its 5000 characters must come back whole after Save.
    const QString note(5000, u'н');
    int valueLength = -1;
    runEditor([&] { list->createCost(); },
              [&](TNewCost& e) {
                  // A paste over the whole text is cut at the column's length.
                  for (const Limit& l : picks) {
                      // Selecting all before the insert makes the paste replace the text, so the
                      // kept length must equal the limit exactly: 300 Ж pasted into Cust_Doc
                      // leaves 50.
                      QLineEdit* edit = e.pickBox(l.field)->lineEdit();
                      edit->selectAll();
                      edit->insert(pasted);
                      EXPECT_EQ(e.pickBox(l.field)->currentText().size(), l.length) << l.field;
                  }
                  for (const Limit& l : lines) {
                      line(e, l.field)->selectAll();
                      line(e, l.field)->insert(pasted);
                      EXPECT_EQ(line(e, l.field)->text().size(), l.length) << l.field;
                  }
                  // Into a multi-line text: the paste is cut, the text around it stays.
                  for (const Limit& l : multiLines) {
                      // Two characters are already present, so only the limit minus 2 of the paste
                      // fit: for Cust_Phone, 98 letters go between "a" and "b".
                      auto* edit = static_cast<QPlainTextEdit*>(e.input(l.field));
                      edit->setPlainText("ab");
                      QTextCursor cursor = edit->textCursor();
                      cursor.setPosition(1);
                      edit->setTextCursor(cursor);
                      edit->insertPlainText(pasted);
                      EXPECT_EQ(edit->toPlainText(), "a" + QString(l.length - 2, u'Ж') + "b") << l.field;
                  }
                  // The comment has no length of its own.
                  static_cast<QPlainTextEdit*>(e.input("Note"))->setPlainText(note);
                  // The value list's extra fields.
                  const QModelIndex value = e.valueList()->model()->index(0, 1);
                  // The delegate's editor for the value column of row 0 is asked for its length;
                  // if it is not a combo box, valueLength stays -1 and the check below fails.
                  QWidget* editor = e.valueList()->itemDelegate()->createEditor(
                      e.valueList()->viewport(), QStyleOptionViewItem(), value);
                  if (auto* box = qobject_cast<QComboBox*>(editor))
                      valueLength = box->lineEdit()->maxLength();
                  delete editor;
                  e.bSaveClick();
              });
    EXPECT_EQ(valueLength, 250);
    EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty())
        << prompter.texts(Kind::Error).join(" | ").toStdString();
    ASSERT_EQ(visibleKeys().size(), 1);
    const qint64 id = visibleKeys().front();
    // A cut text is saved with no error and keeps the column's full length.
    auto keptWhole = [&](const auto& limits) {
        for (const Limit& l : limits)
            EXPECT_EQ(committed(id, l.field).toString().size(), l.length) << l.field;
    };
    keptWhole(picks);
    keptWhole(lines);
    keptWhole(multiLines);
    EXPECT_EQ(committed(id, "Note").toString(), note);
}

// 31.02.2025 has the form of a date but names no real day. The error quotes the typed text, and
// Save writes no row.
TEST_F(TNewCostTest, TextThatIsNoDateIsRefusedWithoutLosingTheRow) {
    const auto run = runEditor([&] { list->createCost(); },
                               [&](TNewCost& e) {
                                   type(e, "DateFirst", "31.02.2025");
                                   e.bSaveClick();
                               });
    EXPECT_TRUE(run.leftOpen);
    ASSERT_EQ(prompter.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(prompter.texts(Kind::Error).front().contains("31.02.2025"));
    EXPECT_EQ(costRows(), 0);
}

// With the automatic end date on, the term and the start date give DateLast: "2 роки" adds 730
// days, "6 міс" 180, a bare "45" 45 and "1 рік" 365. A DateLast already typed is kept, and a blank
// term leaves it empty.
TEST_F(TNewCostTest, TermsFillTheEndDateFromTheStart) {
    setting(core::ini_keys::kAutoDateFinish, true);
    // Confirms that the flag written through setting is what Settings reads back from the folder.
    ASSERT_TRUE(core::Settings::load(folder().path()).autoDateFinish);
    const QDate first(2024, 1, 15);
    struct Case {
        QString termin;
        QDate dateLast; // already filled: stays
        QDate expected;
    };
    const Case cases[] = {
        {"2 роки", {}, first.addDays(730)},
        {"6 міс", {}, first.addDays(180)},
        {"45", {}, first.addDays(45)},
        {"1 рік", {}, first.addDays(365)},
        {"3 роки", QDate(2024, 2, 1), QDate(2024, 2, 1)},
        {"   ", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.termin.toStdString());
        runEditor([&] { list->createCost(); },
                  [&](TNewCost& e) {
                      type(e, "Termin", c.termin);
                      type(e, "DateFirst", first.toString("dd.MM.yyyy"));
                      if (c.dateLast.isValid())
                          type(e, "DateLast", c.dateLast.toString("dd.MM.yyyy"));
                      e.bSaveClick();
                  });
        // After Save the dataset's current row is the saved estimate, so its DateLast is read from
        // there.
        EXPECT_EQ(dm().TbCost().value("DateLast").toDate(), c.expected);
    }
    // Months count as 30 days each, so 12 months give 360. With a capital "Роки" the word is not
    // recognised and only the 2 remains, taken as days.
    EXPECT_EQ(TermDays("12 місяців"), 360);
    EXPECT_EQ(TermDays("2 Роки"), 2); // the word tests are case-sensitive
}

// With the automatic start date on, DateFirst takes the estimate date only while the date box is
// checked; unchecking it leaves DateFirst empty and Cost_Date NULL.
TEST_F(TNewCostTest, StartDateIsFilledOnlyFromAnEstimateDate) {
    setting(core::ini_keys::kAutoDateStart, true);
    for (const bool dated : {true, false}) {
        SCOPED_TRACE(dated);
        runEditor([&] { list->createCost(); },
                  [&](TNewCost& e) {
                      EXPECT_TRUE(e.dateBox()->isChecked()); // the new row is dated today
                      EXPECT_TRUE(e.datePicker()->isEnabled());
                      // The picker's enabled state follows the box. Its date is still set in both
                      // runs, which shows that a disabled picker's date is not used.
                      e.dateBox()->setChecked(dated);
                      EXPECT_EQ(e.datePicker()->isEnabled(), dated);
                      e.datePicker()->setDate(QDate(2023, 6, 5));
                      e.bSaveClick();
                  });
        EXPECT_EQ(dm().TbCost().value("DateFirst").toDate(), dated ? QDate(2023, 6, 5) : QDate());
        EXPECT_EQ(dm().TbCost().value("Cost_Date").isNull(), !dated);
    }
}

TEST_F(TNewCostTest, PickListsNeedTwoDistinctValuesAndStartWithTheFixedKinds) {
    const QStringList ownership = {"державна", "комунальна", "приватна"};
    // Opens a new estimate's editor, copies the three pick boxes' items and cancels, so each call
    // sees the table as it stands at that moment.
    auto lists = [&](QStringList& customers, QStringList& kinds, QStringList& terms) {
        runEditor([&] { list->createCost(); },
                  [&](TNewCost& e) {
                      customers.clear();
                      kinds.clear();
                      terms.clear();
                      for (int i = 0; i < e.pickBox("Cust_Name")->count(); ++i)
                          customers << e.pickBox("Cust_Name")->itemText(i);
                      for (int i = 0; i < e.pickBox("TypePrivate")->count(); ++i)
                          kinds << e.pickBox("TypePrivate")->itemText(i);
                      for (int i = 0; i < e.pickBox("TypeTake")->count(); ++i)
                          terms << e.pickBox("TypeTake")->itemText(i);
                      e.bCancelClick();
                  });
    };
    QStringList customers, kinds, terms;
    // One estimate gives each column a single distinct value: the customer list stays empty, and
    // the ownership and term lists hold only their fixed entries.
    addCost({{"Cust_Name", "Петренко"}, {"TypePrivate", "приватна"}});
    lists(customers, kinds, terms);
    EXPECT_TRUE(customers.isEmpty());
    EXPECT_EQ(kinds, ownership);
    EXPECT_EQ(terms, QStringList({"власність", "постійне користування", "тимчасове користування", "оренда"}));

    addCost({{"Cust_Name", "Іваненко"}, {"TypePrivate", "спільна"}});
    // Петренко is now stored twice and Іваненко once, which makes two distinct values, each listed
    // once.
    addCost({{"Cust_Name", "Петренко"}});
    lists(customers, kinds, terms);
    EXPECT_EQ(customers.size(), 2);
    EXPECT_TRUE(customers.contains("Петренко") && customers.contains("Іваненко"));
    // Three rows of the group (NULL, "приватна", "спільна"): the fixed kinds, then the two values.
    ASSERT_EQ(kinds.size(), 5);
    // The fixed kinds come first, in their own order; the stored values follow them, even one that
    // equals a fixed kind.
    EXPECT_EQ(kinds.mid(0, 3), ownership);
    EXPECT_TRUE(kinds.mid(3).contains("приватна") && kinds.mid(3).contains("спільна"));
}

TEST_F(TNewCostTest, AShortValueFileGivesItsCaptionsThenTheDefaultOnes) {
    // "Сільрада" has no '=' and becomes a whole caption; "Площа ріллі=5=6" gives its caption up to
    // the first '='.
    writeVle({"Кадастровий номер=123", "Сільрада", "Площа ріллі=5=6"});
    QStringList shown;
    runEditor([&] { list->createCost(); },
              [&](TNewCost& e) {
                  shown = captions(e);
                  e.bCancelClick();
              });
    // Three captions come from the file, and rows 4 to 20 take the default caption with their
    // number, twenty rows in all.
    QStringList expected = {"Кадастровий номер", "Сільрада", "Площа ріллі"};
    for (int i = 4; i <= 20; ++i)
        expected << QStringLiteral("Значення № %1").arg(i);
    EXPECT_EQ(shown, expected);
}

TEST_F(TNewCostTest, ARenamedCaptionIsEveryEstimatesAndItsValueLandsInItsField) {
    const qint64 other = addCost({{"Cost_Number", "old"}});
    // Twenty-two captions with empty values, two more than the twenty default rows.
    const QStringList longFile = [] {
        QStringList lines;
        for (int i = 1; i <= 22; ++i)
            lines << QStringLiteral("Рядок %1=").arg(i);
        return lines;
    }();
    writeVle(longFile);
    runEditor([&] { list->createCost(); },
              [&](TNewCost& e) {
                  ASSERT_EQ(e.valueList()->rowCount(), 22); // lines beyond the twentieth are shown
                  e.valueList()->item(4, 0)->setText("Номер рішення");
                  e.valueList()->item(4, 1)->setText("№ 15 від 01.02");
                  // Row 21 is the 22nd line, beyond the twenty extra fields, so its value has no
                  // field to land in.
                  e.valueList()->item(21, 1)->setText("не поле");
                  e.bSaveClick();
              });
    const qint64 made = dm().TbCost().value("ID_Cost").toLongLong();
    EXPECT_NE(made, other);
    EXPECT_EQ(costField(made, 5).toString(), QStringLiteral("№ 15 від 01.02"));
    // The renamed row's value lands in field 5 only; field 4 belongs to the row above and stays
    // NULL.
    EXPECT_TRUE(costField(made, 4).isNull());

    // Save rewrites velta.vle with all 22 lines, including the renamed caption and the value of
    // the row that has no field.
    const QList<ValueRow> file = ReadValueList(vlePath());
    ASSERT_EQ(file.size(), 22); // written back whole
    EXPECT_EQ(file[4], (ValueRow{"Номер рішення", "№ 15 від 01.02"}));
    EXPECT_EQ(file[21], (ValueRow{"Рядок 22", "не поле"}));

    // Another estimate shows the new caption with its own (empty) value.
    dm().TbCost().locate("ID_Cost", other);
    QList<ValueRow> rows;
    runEditor([&] { list->editHeader(); },
              [&](TNewCost& e) {
                  rows = e.valueRows();
                  e.bCancelClick();
              });
    ASSERT_EQ(rows.size(), 22);
    // Captions are shared by every estimate, but row 4's value comes from this estimate's own
    // field 5, which is empty.
    EXPECT_EQ(rows[4], (ValueRow{"Номер рішення", ""}));
    // The 22nd line has no field, so its value comes from the file, and every estimate shows the
    // same text.
    EXPECT_EQ(rows[21], (ValueRow{"Рядок 22", "не поле"}));
}

TEST_F(TNewCostTest, ExtraFieldRowsOfferTheirPreviousValues) {
    // Three estimates store Бровари, Ірпінь and Бровари in Field03, each through a CostField row
    // of its own.
    for (const char* v : {"Бровари", "Ірпінь", "Бровари"}) {
        const qint64 id = addCost({});
        dm().velta()->run(R"(Insert Into "CostField" ("ID_Cost", "Field03") Values (:id, :v))",
                          {{"id", id}, {"v", v}});
    }
    QStringList third, first;
    runEditor([&] { list->createCost(); },
              [&](TNewCost& e) {
                  // Rows count from 0, so row 2 offers the values of Field03 and row 0 those of
                  // Field01.
                  third = e.valueRowPickList(2);
                  first = e.valueRowPickList(0);
                  e.bCancelClick();
              });
    // The repeated Бровари is listed once.
    EXPECT_EQ(third.size(), 2);
    EXPECT_TRUE(third.contains("Бровари") && third.contains("Ірпінь"));
    // Field01 is NULL in every row, which is one distinct value, and a row needs two to offer a
    // list.
    EXPECT_TRUE(first.isEmpty()); // one distinct value (NULL) only
}

TEST_F(TNewCostTest, SaveRefreshesTheAreaParametersOfTheShownSections) {
    // Parameter kinds of value types 8, 9, 10 and 12 in the catalogue.
    addCostWithParameters({{"Cost_Number", "1"}, {"Area", 100.0}},
                          {{801, 8}, {901, 9}, {1001, 10}, {1201, 12}});
    // The estimate is linked to one section, whose parameters are the four kinds above.
    ASSERT_EQ(dm().TbCostLnk().recordCount(), 1);

    runEditor([&] { list->editHeader(); },
              [&](TNewCost& e) {
                  // The new area has to reach the parameters of types 8, 9, 10 and 12 when Save
                  // commits.
                  type(e, "Area", "25000");
                  e.bSaveClick();
              });
    auto pvalue = [&](int id) {
        return scalar(R"(Select "PValue" From "CostParam" Where "ID_CostParam" = :id)", {{"id", id}})
            .toDouble();
    };
    // From an area of 25000, the type 8 parameter takes 25000, type 9 takes 2.5 (a ten-thousandth
    // of it), type 10 takes 0.0025 and type 12 takes 7.
    EXPECT_DOUBLE_EQ(pvalue(1), 25000.0);
    EXPECT_DOUBLE_EQ(pvalue(2), 2.5);
    EXPECT_DOUBLE_EQ(pvalue(3), 0.0025);
    EXPECT_DOUBLE_EQ(pvalue(4), 7.0);
    // The parameter grid shows the new values.
    EXPECT_DOUBLE_EQ(dm().TbCostParam().value("PValue").toDouble(), 25000.0);
}

TEST_F(TNewCostTest, ANewEstimateTheFilterHidesGetsItsOwnExtraFields) {
    // A finished estimate with an extra field of its own, which the new estimate's value must not
    // overwrite.
    const qint64 done = addCost({{"Cost_Number", "done"}, {"DateFinish", QDate(2024, 1, 1)}});
    dm().velta()->run(R"(Insert Into "CostField" ("ID_Cost", "Field01") Values (:id, 'старе'))",
                      {{"id", done}});
    // The filter shows only finished estimates, so the new, unfinished one drops out of the list
    // once it is posted; its key is therefore taken as the largest ID_Cost.
    list->setFilterState(2); // "виконані": the new estimate, not finished, leaves the list when posted
    runEditor([&] { list->createCost(); },
              [&](TNewCost& e) {
                  e.valueList()->item(0, 1)->setText("нове");
                  e.bSaveClick();
              });
    EXPECT_EQ(costRows(), 2);
    // The old estimate keeps "старе"; the value typed in the editor went to a CostField row of its
    // own.
    EXPECT_EQ(costField(done, 1).toString(), QStringLiteral("старе"));
    const qint64 made = scalar(R"(Select Max("ID_Cost") From "Cost")").toLongLong();
    EXPECT_NE(made, done);
    EXPECT_EQ(costField(made, 1).toString(), QStringLiteral("нове"));
    // Afterwards only the finished estimate is visible, so the filter applies again after Save.
    EXPECT_EQ(visibleKeys(), QList<qint64>({done})); // the filter is in force again
}

TEST_F(TNewCostTest, TheValueListHeightIsKeptInTheIniFile) {
    // The height written before the editor opens is the one it shows, and Save writes the same 200
    // back.
    core::IniFile(core::iniPath(folder().path()))
        .writeInteger(core::ini_keys::kOrganisation, core::ini_keys::kParamListHeight, 200);
    int shown = 0;
    runEditor([&] { list->createCost(); },
              [&](TNewCost& e) {
                  shown = e.valueList()->height();
                  e.bSaveClick();
              });
    EXPECT_EQ(shown, 200);
    EXPECT_EQ(core::IniFile(core::iniPath(folder().path()))
                  .readInteger(core::ini_keys::kOrganisation, core::ini_keys::kParamListHeight, 0),
              200);
}

// Each field gets a value at the edge of its display (very large, tiny, or carrying float noise),
// and the editor must show it, save it and read it back unchanged.
TEST_F(TNewCostTest, EveryNumberFieldShowsPlainDecimalsAndSavingUnchangedKeepsTheValue) {
    const QString nb(QChar(0xA0));
    struct Case {
        const char* field;
        QVariant value;
        const char* shown; // edited: every digit, plain decimals
        QString money;     // a sum, while not being edited
    } const cases[] = {
        {"Area", 99999999999999999999999.0, "100000000000000000000000", {}},
        {"Perimetr", 0.0000001, "0,0000001", {}},
        {"CountObject", 2, "2", {}},
        {"CountPoint", 2147483647, "2147483647", {}},
        {"Sum_Full", 7311.83, "7311,83", "7" + nb + "311,83"},
        {"Sum_Real", 0.1 + 0.2, "0,30000000000000004", "0,30"},
        {"Sum_AdvPay", 1e21, "1000000000000000000000",
         "1" + nb + "000" + nb + "000" + nb + "000" + nb + "000" + nb + "000" + nb + "000" + nb + "000,00"},
        {"Sum_Other", -12.5, "-12,5", "-12,50"},
        {"PDV", 1.0 / 3, "0,3333333333333333", "0,33"},
        {"Payment_Sum", 999999999.999999, "999999999,999999", "1" + nb + "000" + nb + "000" + nb + "000,00"},
    };
    // Each case adds its own estimate, so Max(ID_Cost) later picks the one created from the typed
    // text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const qint64 id = addCost({{"Cost_Number", "1"}, {c.field, c.value}});
        // The database value before the editor touches it is the reference for both later checks:
        // saving unchanged must not round it, so 1.0/3 stays 0.3333333333333333.
        const QVariant before = stored(id, c.field);
        ASSERT_TRUE(dm().TbCost().locate("ID_Cost", id));
        QString shown, displayed;
        runEditor([&] { list->editHeader(); },
                  [&](TNewCost& e) {
                      QLineEdit* input = line(e, c.field);
                      displayed = input->text();
                      // For a money input, text is the rounded money view and inputText holds
                      // every digit; other inputs show the full digits in text itself.
                      const auto* money = qobject_cast<MoneyInput*>(input);
                      shown = money ? money->inputText() : input->text();
                      e.bSaveClick();
                  });
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        // Only sums have a separate money view: for 0.1+0.2 it is "0,30", while the edited text
        // keeps 0,30000000000000004.
        EXPECT_EQ(displayed, c.money.isNull() ? shown : c.money);
        EXPECT_TRUE(prompter.texts(Kind::Error).isEmpty())
            << prompter.texts(Kind::Error).join('\n').toStdString();
        // Reloaded from the database: the very same value.
        EXPECT_EQ(committed(id, c.field), before);
        // Typed as shown into a new estimate, it is stored as the same value.
        runEditor([&] { list->createCost(); },
                  [&](TNewCost& e) {
                      // Typing the shown digits into a new estimate must store the same value, so
                      // the full-digit text reads back exactly.
                      type(e, c.field, shown);
                      e.bSaveClick();
                  });
        const qint64 made = scalar(R"(Select Max("ID_Cost") From "Cost")").toLongLong();
        EXPECT_NE(made, id);
        EXPECT_EQ(committed(made, c.field), before);
    }
}

TEST(MoneyInput, ShowsMoneyUntilEditedAndEditsEveryDigit) {
    // Set first, because the expected texts use this format's comma and no-break space.
    core::NumberFormat::setCurrent(core::NumberFormat::ukrainian());
    const QString nb(QChar(0xA0));
    MoneyInput input;
    // Focus events are sent straight to the input, so the test needs no visible window.
    auto focus = [&](QEvent::Type type) {
        QFocusEvent event(type, Qt::TabFocusReason);
        QApplication::sendEvent(&input, &event);
    };
    // 7311.834567 is shown rounded to 7 311,83, while inputText keeps all six decimals.
    input.setValue(7311.834567, core::NumberColumn::real());
    EXPECT_EQ(input.text(), "7" + nb + "311,83");
    EXPECT_EQ(input.inputText(), "7311,834567");
    focus(QEvent::FocusIn);
    EXPECT_EQ(input.text(), "7311,834567");
    struct Typed {
        const char* text;
        QString shown; // after leaving the input
    } const typed[] = {{"1234,5", "1" + nb + "234,50"}, {"", ""}, {"12,5 грн", "12,5 грн"}};
    // Text that is no amount, such as "12,5 грн", stays as typed on leaving the input, and an
    // empty input stays empty.
    for (const Typed& t : typed) {
        focus(QEvent::FocusIn);
        input.selectAll();
        input.insert(QString::fromUtf8(t.text));
        focus(QEvent::FocusOut);
        EXPECT_EQ(input.text(), t.shown) << t.text;
        // What is read is what was typed, never the rounded text shown.
        EXPECT_EQ(input.inputText(), QString::fromUtf8(t.text));
    }
}

// Each case types text its field refuses: letters, an exponent as in 1e5, a second comma, a
// negative area, or a fraction where an integer is needed. Save then shows one message naming the
// text and keeps the editor open.
TEST_F(TNewCostTest, ANumberThatIsNoValueIsRefusedInPlaceAndThePreviousValueKept) {
    const qint64 id = addCost({{"Cost_Number", "1"}, {"Area", 100.0}, {"CountObject", 2}});
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
        const char* kept;
    } const cases[] = {
        {"Area", "абв12,5", "\"абв12,5\" не є числом", "100"},
        {"Area", "1e5", "\"1e5\" не є числом", "100"},
        {"Area", "-5", "Значення \"-5\" не може бути від'ємним", "100"},
        {"Perimetr", "1,2,3", "\"1,2,3\" не є числом", ""},
        {"CountObject", "2,7", "\"2,7\" не є цілим числом", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case so that each case sees only its own error.
        prompter.clear();
        QString after;
        bool open = false;
        bool focused = false;
        runEditor([&] { list->editHeader(); },
                  [&](TNewCost& e) {
                      type(e, c.field, QString::fromUtf8(c.typed));
                      e.bSaveClick();
                      open = e.isVisible();
                      after = line(e, c.field)->text();
                      // The refused input takes the focus back, where the user can correct it.
                      focused = e.focusWidget() == line(e, c.field);
                  });
        EXPECT_TRUE(open);
        EXPECT_TRUE(focused);
        EXPECT_EQ(prompter.texts(Kind::Error), QStringList({QString::fromUtf8(c.message)}));
        // The input shows the previous value again: "100" for Area, "2" for CountObject, and an
        // empty text for Perimetr, which had no value.
        EXPECT_EQ(after, QString::fromUtf8(c.kept));
        // Neither stored value changes, whichever field was refused.
        EXPECT_DOUBLE_EQ(stored(id, "Area").toDouble(), 100.0);
        EXPECT_EQ(stored(id, "CountObject").toInt(), 2);
    }
}

} // namespace
