// The search window as the user drives it: criteria typed into the form and Enter, the totals in
// the status panels, the first found estimate made current in the list and the step that wraps
// around, a value that cannot be read, a double click on a result, and the print hook.

#include "estimates/estimates_window.h"
#include "estimates/tseek_cost.h"

#include "data/dataset.h"
#include "ui/dataset_model.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::estimates;
using Kind = ui::ScriptedPrompter::Kind;
namespace row = velta::calc::search_row;

namespace {

class TSeekCostTest : public test::EstimatesWindowFixture {
protected:
    void SetUp() override {
        EstimatesWindowFixture::SetUp();
        // Keyed 1 to 4; three match the customer, two of them also the area range.
        addCost({{"ID_Cost", 1}, {"Cust_Name", "Мар'яненко"}, {"Area", 5000.0}, {"Sum_Full", 300.0}});
        addCost({{"ID_Cost", 2}, {"Cust_Name", "Коваль"}, {"Area", 2500.0}, {"Sum_Full", 100.0}});
        addCost({{"ID_Cost", 3},
                 {"Cust_Name", "Мар'янчук"},
                 {"Area", 2500.0},
                 {"Sum_Full", 200.0},
                 {"Sum_Real", 150.0}});
        addCost({{"ID_Cost", 4}, {"Cust_Name", "Мар'ян"}, {"Area", 2500.0}, {"Sum_Full", 400.0}});
        list->setSortKey(0);
        dm().TbCost().locate("ID_Cost", 2);
        window = std::make_unique<TSeekCost>(dm(), prompter);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        EstimatesWindowFixture::TearDown();
    }

    // Types text into the value cell of a row and ends it with Enter, as a user does: moving to
    // the cell opens its editor.
    void type(int r, const QString& text) {
        QTableWidget* form = window->criteriaForm();
        form->setFocus();
        form->setCurrentCell(-1, -1);
        form->setCurrentCell(r, 1);
        auto* editor = qobject_cast<QLineEdit*>(window->focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editor, &press);
        }
        ASSERT_EQ(editor->text(), text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over and closes once the event loop runs.
        QCoreApplication::processEvents();
    }
    qint64 current() { return dm().TbCost().value("ID_Cost").toLongLong(); }
    QList<qint64> shown() {
        QList<qint64> keys;
        for (int r = 0; r < window->resultModel()->rowCount(); ++r)
            keys << window->found().valueAt(r, window->found().fieldIndex("ID_Cost")).toLongLong();
        return keys;
    }

    std::unique_ptr<TSeekCost> window;
};

TEST_F(TSeekCostTest, EnterSearchesShowsTotalsAndMakesTheFirstFoundCurrent) {
    EXPECT_EQ(window->panelTexts(), QStringList({"Кількість:", "Площа, га:", "Сума, грн:"}));
    EXPECT_FALSE(window->findNextButton()->isEnabled());
    QStringList captions;
    for (int r = 0; r < window->criteriaForm()->rowCount(); ++r)
        captions << window->criteriaForm()->item(r, 0)->text();
    EXPECT_EQ(captions.size(), 12);
    EXPECT_EQ(captions.value(6), "Площа, кв.м");
    EXPECT_FALSE(window->criteriaForm()->item(0, 0)->flags() & Qt::ItemIsEditable);

    type(row::Customer, "Мар'ян");
    EXPECT_EQ(shown(), QList<qint64>({4, 1, 3})); // by customer
    EXPECT_EQ(window->panelTexts(), QStringList({"Кількість: 3", "Площа, га: 1", "Сума, грн: 850"}));
    EXPECT_EQ(current(), 4);
    EXPECT_EQ(list->grid()->currentIndex().row(), dm().TbCost().currentIndex());
    EXPECT_TRUE(window->findNextButton()->isEnabled());

    QTest::mouseClick(window->findNextButton(), Qt::LeftButton);
    EXPECT_EQ(current(), 1);
    window->findNext(); // F3 of the main window
    EXPECT_EQ(current(), 3);
    QTest::mouseClick(window->findNextButton(), Qt::LeftButton);
    EXPECT_EQ(current(), 4);

    // A second criterion; Enter on the form without an open editor searches as well.
    window->setCriterion(row::Area, "2000-3000");
    window->criteriaForm()->setFocus();
    QTest::keyClick(window->criteriaForm(), Qt::Key_Return);
    EXPECT_EQ(shown(), QList<qint64>({3, 4})); // by area, then key
    EXPECT_EQ(window->panelTexts(), QStringList({"Кількість: 2", "Площа, га: 0,5", "Сума, грн: 550"}));
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(TSeekCostTest, AValueThatCannotBeReadIsShownAndLeavesNoResultToStepThrough) {
    type(row::Customer, "Мар'ян");
    ASSERT_TRUE(window->hasResult());
    type(row::Area, "1) OR (1=1");
    EXPECT_EQ(prompter.texts(Kind::Error), QStringList({"«Площа, кв.м»: \"1) OR (1=1\" не є числом"}));
    EXPECT_FALSE(window->hasResult());
    EXPECT_FALSE(window->findNextButton()->isEnabled());
    EXPECT_EQ(window->panelTexts(), QStringList({"Кількість:", "Площа, га:", "Сума, грн:"}));
    EXPECT_EQ(window->resultModel()->rowCount(), 0);
    const qint64 before = current();
    window->findNext();
    EXPECT_EQ(current(), before);
    EXPECT_FALSE(window->findNextButton()->isEnabled());
    EXPECT_EQ(visibleKeys(), QList<qint64>({1, 2, 3, 4}));

    // Mended, the same form searches again.
    type(row::Area, "2500");
    EXPECT_EQ(shown(), QList<qint64>({3, 4}));
    EXPECT_EQ(prompter.questions().size(), 1) << prompter.texts(Kind::Error).join('|').toStdString();
}

TEST_F(TSeekCostTest, DoubleClickOnAResultMakesThatEstimateCurrent) {
    window->sbFindClick(); // no criterion: every estimate
    EXPECT_EQ(shown(), QList<qint64>({1, 2, 3, 4}));
    EXPECT_EQ(window->panelTexts(), QStringList({"Кількість: 4", "Площа, га: 1,25", "Сума, грн: 950"}));
    QTableView* grid = window->resultGrid();
    const QRect cell = grid->visualRect(window->resultModel()->index(2, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(current(), 3);
    QStringList titles;
    for (int c = 0; c < window->resultModel()->columnCount(); ++c)
        titles << window->resultModel()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles,
              QStringList({"Рахунок", "Дата", "Замовник", "Адреса", "Площа, кв.м", "Кошторис", "Договірна"}));
    EXPECT_EQ(window->resultModel()->index(0, 4).data().toString(), "5000,00");
}

TEST_F(TSeekCostTest, TheResultAndTheCriteriaOutliveTheWindowAndThePrintHookGetsTheResult) {
    type(row::Customer, "Мар'ян");
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    window->findNext();
    EXPECT_EQ(current(), 1);
    window->show();
    EXPECT_EQ(window->criteria().texts[row::Customer], "Мар'ян");

    EXPECT_FALSE(window->printButton()->isEnabled());
    QList<qint64> printed;
    window->setPrintSearchList([&](data::Dataset& found) {
        for (int r = 0; r < found.recordCount(); ++r)
            printed << found.valueAt(r, found.fieldIndex("ID_Cost")).toLongLong();
    });
    ASSERT_TRUE(window->printButton()->isEnabled());
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    EXPECT_EQ(printed, QList<qint64>({4, 1, 3}));
}

} // namespace
