// The price-table window as a person uses it: rows typed in the grid, numbered after the current
// row, posted when the cursor leaves them and kept on closing only with a price; the bulk commands
// behind their questions; the clipboard commands with a garbage paste refused.

#include "catalogue/catalogue_window.h"

#include "catalogue/price_table_rules.h"
#include "catalogue/tlist_srv_table.h"
#include "data/dataset.h"
#include "ui/dataset_model.h"

#include <QAction>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::catalogue;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

class PriceTableWindowTest : public test::CatalogueWindowFixture {
protected:
    void SetUp() override {
        CatalogueWindowFixture::SetUp();
        collection = addCollection();
        section = addSection(collection, 1, "Розділ");
        sub = addSection(collection, 1, "Підрозділ", section);
        addPriceRow(sub, {{"Number", 1}, {"Parameter1", 0.0}, {"Parameter2", 10.0}, {"A", 100.0}});
        addPriceRow(sub,
                    {{"Number", 2}, {"Parameter1", 10.0}, {"Parameter2", 20.0}, {"A", 150.0}, {"B", 90.0}});
        openSubsection(collection, section, sub);
        dm().commitService(); // what the window finds is stored already
    }
    QModelIndex cell(int row, const QString& field) {
        ui::DatasetModel* m = windows->priceTable().model();
        return m->index(row, m->columnOf(field));
    }
    // Runs the window in selection mode with the steps, as the subsection list opens it.
    void run(const std::function<void(TListSrvTable&)>& act) {
        TListSrvTable& w = windows->priceTable();
        test::ModalScript script;
        script.then(&w, [&] { act(w); });
        script.run([&] { w.execIn(ui::kModeSelect); });
        EXPECT_TRUE(script.done());
    }
    QVariant stored(int number, const QString& field) {
        return committedScalar(
            QString("Select \"%1\" From \"ServiceTbl\" Where \"ID_ServiceList\" = :s And \"Number\" = :n")
                .arg(field),
            {{"s", sub}, {"n", number}});
    }
    int collection = 0, section = 0, sub = 0;
};

TEST_F(PriceTableWindowTest, ATypedRowIsKeptOnClosingOnlyWithAPrice) {
    // A new row with only a bound typed in goes when the window closes.
    run([&](TListSrvTable& w) {
        w.last();
        w.createRow();
        EXPECT_EQ(dm().TbSrvTable().value("Number").toInt(), 3);
        EXPECT_TRUE(w.model()->setData(cell(2, "Parameter2"), "30"));
        w.close();
    });
    EXPECT_EQ(dm().TbSrvTable().recordCount(), 2);
    EXPECT_EQ(scalar("Select Count(*) From \"ServiceTbl\"").toInt(), 2);

    // With a price it stays, committed.
    run([&](TListSrvTable& w) {
        w.last();
        w.createRow();
        EXPECT_TRUE(w.model()->setData(cell(2, "Parameter2"), "30"));
        EXPECT_TRUE(w.model()->setData(cell(2, "B"), "12,5"));
        EXPECT_EQ(dm().TbSrvTable().state(), data::Dataset::State::Insert); // still being typed
        w.close();
    });
    EXPECT_EQ(stored(3, "B").toDouble(), 12.5);
    EXPECT_EQ(stored(3, "Parameter2").toDouble(), 30.0);

    // An edit of a row without a price is dropped on closing as well.
    run([&](TListSrvTable& w) {
        dm().TbSrvTable().first();
        EXPECT_TRUE(w.model()->setData(cell(0, "A"), ""));
        EXPECT_TRUE(w.model()->setData(cell(0, "ID_Category"), "4"));
        w.close();
    });
    EXPECT_EQ(stored(1, "A").toDouble(), 100.0);
    EXPECT_TRUE(stored(1, "ID_Category").isNull());
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList());
}

TEST_F(PriceTableWindowTest, LeavingARowPostsAndCommitsIt) {
    TListSrvTable& w = windows->priceTable();
    w.show();
    EXPECT_TRUE(w.model()->setData(cell(0, "A"), "7,5"));
    EXPECT_FALSE(w.model()->setData(cell(0, "ID_Unit"), "1,5")); // no whole number: refused
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList{"\"1,5\" не є цілим числом"});
    EXPECT_EQ(stored(1, "A").toDouble(), 100.0);
    w.grid()->setCurrentIndex(cell(1, "A"));
    EXPECT_EQ(dm().TbSrvTable().state(), data::Dataset::State::Browse);
    EXPECT_EQ(stored(1, "A").toDouble(), 7.5);
    w.hide();
}

TEST_F(PriceTableWindowTest, BulkCommandsAskFirstAndDoNothingOnAnEmptyTable) {
    addParam(sub, 1, 0); // категорія
    addParam(sub, 2, 1); // параметр 1 (до)
    dm().TbSrvParam().refresh();
    TListSrvTable& w = windows->priceTable();
    prompter.queueConfirm(false);
    w.command("Поміняти місцями показники А та В")->trigger();
    EXPECT_EQ(stored(2, "A").toDouble(), 150.0);
    prompter.queueConfirm(true);
    w.command("Сдвинуть параметры влево")->trigger();
    EXPECT_EQ(stored(2, "Parameter1").toDouble(), 20.0);
    prompter.queueConfirm(true);
    w.command("Сдвинуть параметры вправо")->trigger();
    EXPECT_EQ(stored(2, "Parameter1").toDouble(), 10.0);
    EXPECT_TRUE(stored(1, "Parameter1").isNull()); // the zero became empty
    prompter.queueConfirm(true);
    w.command("Очистить нулеве значеня полей")->trigger();
    EXPECT_TRUE(stored(2, "Parameter1").isNull());
    EXPECT_EQ(stored(2, "Parameter2").toDouble(), 20.0);
    EXPECT_EQ(prompter.texts(Kind::Confirm),
              (QStringList{"Поміняти місцями показники А та В ?", "Зсунути параметри вліво ?",
                           "Зсунути параметри вправо ?", "Очистить нулеве значеня полей ?"}));

    prompter.clear();
    const int empty = addSection(collection, 2, "Порожній", section);
    openSubsection(collection, section, empty);
    for (const char* c : {"Поміняти місцями показники А та В", "Сдвинуть параметры влево",
                          "Сдвинуть параметры вправо", "Очистить нулеве значеня полей", "Видалити"})
        w.command(c)->trigger();
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(PriceTableWindowTest, CopyPasteAndAGarbagePasteThroughTheClipboard) {
    TListSrvTable& w = windows->priceTable();
    w.show();
    w.grid()->setCurrentIndex(cell(1, "Number")); // the second row current and alone selected
    w.command("Копиювати")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "2\t\t\t10\t20\t\t\t\t\t150\t\t90\t\t");

    QApplication::clipboard()->setText(QString::fromLatin1("PK\x03\x04\x00\x01garbage", 14));
    w.command("Вставити")->trigger();
    QApplication::clipboard()->setText(QString(100000, u'5') + "\t1");
    w.command("Вставити")->trigger();
    ASSERT_EQ(prompter.texts(Kind::Error).size(), 2);
    EXPECT_TRUE(prompter.texts(Kind::Error)[0].endsWith("Нічого не вставлено."));
    EXPECT_TRUE(prompter.texts(Kind::Error)[1].contains("задовгий"));
    EXPECT_EQ(dm().TbSrvTable().recordCount(), 2);

    QApplication::clipboard()->setText("| 2,5/130 | 3/170 |");
    w.command("Вставити")->trigger();
    EXPECT_EQ(dm().TbSrvTable().recordCount(), 4);
    EXPECT_EQ(stored(4, "DaysB").toDouble(), 3.0); // numbered on from the row current (2)
    w.hide();
}

TEST_F(PriceTableWindowTest, DeleteAsksWithTheRowNumber) {
    TListSrvTable& w = windows->priceTable();
    dm().TbSrvTable().last();
    prompter.queueConfirm(true);
    w.deleteRow();
    EXPECT_EQ(prompter.texts(Kind::Confirm), QStringList{"Бажаєте видалити запис - 2 ?"});
    EXPECT_EQ(committedCount("ServiceTbl", sub), 1);
}

} // namespace
