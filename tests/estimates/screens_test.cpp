// Pictures of the estimate list and the header editor for a developer to look at, grabbed to PNG
// (in the build folder's "screens", or VELTA_SCREENS). Writing the picture proves nothing; each test
// also checks what the person in front of the window sees in it: every row of the list on show with
// its mark, the selected row in the selection colour, and an editor that fits the smaller screen with
// no caption cut short.

#include "estimates/estimates_window.h"

#include "estimates/cost_rules.h"
#include "estimates/tseek_cost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

#include "common/screens.h"

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::estimates;

namespace {

using test::screensFolder;

class ScreensForLooking : public test::EstimatesWindowFixture {
protected:
    void fill() {
        const QDate today = QDate::currentDate();
        addCost({{"Cost_Number", "1"},
                 {"Cost_Date", today.addDays(-40)},
                 {"Cust_Name", "Андрієнко Ольга Петрівна"},
                 {"Address", "м. Біла Церква, вул. Ярослава Мудрого, 12"},
                 {"Area", 1000.0},
                 {"Sum_Full", 2450.0},
                 {"Color", ColorToStored(QColor(255, 230, 120))}});
        addCost({{"Cost_Number", "2"},
                 {"Cost_Date", today.addDays(-30)},
                 {"Cust_Name", "ТОВ \"Ґрунт-Агро\""},
                 {"Address", "Київська обл., с. Гора, ділянка 3"},
                 {"Area", 25000.0},
                 {"Sum_Full", 8120.5},
                 {"DateLast", today.addDays(-2)}});
        addCost({{"Cost_Number", "3"},
                 {"Cost_Date", today.addDays(-20)},
                 {"Cust_Name", "Євтушенко Іван Миколайович"},
                 {"Address", "м. Ірпінь, вул. Садова, 5"},
                 {"Area", 600.0},
                 {"Sum_Full", 1800.0},
                 {"DateLast", today.addDays(5)}});
        addCost({{"Cost_Number", "4"},
                 {"Cost_Date", today.addDays(-10)},
                 {"Cust_Name", "Бондар Марія"},
                 {"Address", "с. Гатне, вул. Польова, 1"},
                 {"Area", 1200.0},
                 {"Sum_Full", 2100.0},
                 {"DateLast", today.addDays(30)}});
        addCost({{"Cost_Number", "5"},
                 {"Cost_Date", today.addDays(-5)},
                 {"Cust_Name", "Яковенко Петро"},
                 {"Address", "м. Васильків, пров. Тихий, 8"},
                 {"Area", 800.0},
                 {"Sum_Full", 3000.0},
                 {"Sum_Real", 2800.0},
                 {"Payment_Sum", 2800.0},
                 {"Payment_Date", today.addDays(-1)},
                 {"DateLast", today.addDays(-9)},
                 {"DateFinish", today.addDays(-3)},
                 {"Color", ColorToStored(QColor(180, 230, 255))}});
    }
};

TEST_F(ScreensForLooking, EstimateListShowsEveryRowWithItsMarkAndTheSelection) {
    fill();
    list->setSortKey(2);
    list->resize(1250, 260);
    list->show();
    list->grid()->selectRow(2);
    QApplication::processEvents();
    const QImage picture = list->grab().toImage();
    EXPECT_TRUE(picture.save(screensFolder() + "/cost_list.png"));

    QTableView* grid = list->grid();
    const QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), 5);
    // The colour at the top left corner of a cell, as the picture shows it.
    auto colourAt = [&](int row, int column) {
        const QRect cell = grid->visualRect(model->index(row, column));
        return picture.pixelColor(grid->viewport()->mapTo(list.get(), cell.topLeft() + QPoint(2, 2)));
    };
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        // Every estimate is on show whole, without scrolling.
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(model->index(row, 0))));
        EXPECT_EQ(model->index(row, 0).data().toString(), QString::number(row + 1));
    }
    // The marked estimates carry their colour in the number cell; the selected one is painted in
    // the selection colour across the row.
    EXPECT_EQ(colourAt(0, 0), QColor(255, 230, 120));
    EXPECT_EQ(colourAt(4, 0), QColor(180, 230, 255));
    EXPECT_EQ(colourAt(2, 3), kSelectionBackground);
    EXPECT_NE(colourAt(1, 3), kSelectionBackground);
}

TEST_F(ScreensForLooking, HeaderEditorFitsBothScreenSizes) {
    fill();
    list->setSortKey(0);
    dm().TbCost().last();
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        runEditor([&] { list->editHeader(); },
                  [&](TNewCost& e) {
                      if (screen.width() > 1366)
                          e.resize(1400, 860);
                      QApplication::processEvents();
                      // The window and its taskbar fit the screen.
                      EXPECT_LE(e.frameGeometry().width(), screen.width());
                      EXPECT_LE(e.frameGeometry().height(), screen.height() - 40);
                      for (QLabel* l : e.findChildren<QLabel*>())
                          EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
                      // Icons Qt draws inside line edits (the calendar action) are sized by the edit.
                      for (QAbstractButton* b : e.findChildren<QAbstractButton*>()) {
                          if (b->isHidden() || qobject_cast<QLineEdit*>(b->parentWidget()))
                              continue;
                          EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
                      }
                      EXPECT_TRUE(e.grab().save(screensFolder() +
                                                QStringLiteral("/header_editor_%1.png").arg(screen.width())));
                      e.bCancelClick();
                  });
    }
}

TEST_F(ScreensForLooking, SearchWindowShowsEveryCriterionTheResultAndTheTotalsWhole) {
    fill();
    TSeekCost seek(dm(), prompter);
    seek.setCriterion(calc::search_row::Area, "600-2000");
    seek.show();
    seek.sbFindClick();
    QApplication::processEvents();
    EXPECT_TRUE(seek.grab().save(screensFolder() + "/search_window.png"));

    // The twelve captions and their values without scrolling, no caption cut short.
    QTableWidget* form = seek.criteriaForm();
    for (int row = 0; row < form->rowCount(); ++row) {
        const QRect cell = form->visualItemRect(form->item(row, 0));
        EXPECT_TRUE(form->viewport()->rect().contains(cell)) << row;
        EXPECT_GE(cell.width(), form->fontMetrics().horizontalAdvance(form->item(row, 0)->text()) + 6)
            << form->item(row, 0)->text().toStdString();
    }
    // Every found estimate on show with every column, and the totals read whole.
    QTableView* grid = seek.resultGrid();
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    ASSERT_EQ(grid->model()->rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(row, 0)))) << row;
    EXPECT_EQ(seek.panelTexts(), QStringList({"Кількість: 4", "Площа, га: 0,36", "Сума, грн: 9150"}));
    for (QLabel* panel : seek.findChildren<QLabel*>())
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()))
            << panel->text().toStdString();
}

} // namespace
