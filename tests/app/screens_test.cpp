// The splash, the About window, the settings window and the main window with sample estimates
// as a person sees them: pictures grabbed to PNG (in the build folder's "screens", for a
// developer to look at) and a check that no caption is cut short by its widget.

#include "app/tabout.h"
#include "app/tinfo.h"
#include "app/tmain.h"
#include "app/tsetup.h"

#include "calc/calculate_command.h"
#include "calc/calculation.h"
#include "calc/sql_catalogue.h"
#include "calc/sql_estimate_store.h"
#include "calc/templates.h"
#include "common/db_fixture.h"
#include "core/registry.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "estimates/cost_list.h"
#include "estimates/cost_rules.h"
#include "estimates/estimate_sections.h"
#include "estimates/tnewcost.h"
#include "ui/dataset_model.h"
#include "ui/prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "common/screens.h"

#include <gtest/gtest.h>

#include <memory>

using namespace velta;
using namespace velta::app;

namespace {

using test::screensFolder;

// Every caption fits its widget: no label, tick box or button is cut short.
void expectNothingClipped(QWidget& window) {
    for (QLabel* l : window.findChildren<QLabel*>())
        if (!l->isHidden()) {
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
        }
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (!b->isHidden()) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        }
}

} // namespace

TEST(Screens, SettingsWindowFitsAndIsGrabbed) {
    QTemporaryDir folder, registryFolder;
    core::ProfileRegistry registry(registryFolder.path());
    TSetup w(folder.path(), registry);
    w.show();
    QApplication::processEvents();
    expectNothingClipped(w);
    EXPECT_TRUE(w.grab().save(screensFolder() + "/settings.png"));
    w.hide();
}

TEST(Screens, OwnSplashWithoutAPicture) {
    QTemporaryDir folder;
    TAbout splash(folder.path());
    EXPECT_FALSE(splash.hasPicture());
    splash.showCentred();
    EXPECT_EQ(splash.size(), QSize(348, 327));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    const QImage image = splash.grab().toImage();
    EXPECT_TRUE(image.save(screensFolder() + "/splash.png"));
    // Our own splash is drawn, not a blank window.
    EXPECT_NE(image.pixel(10, 10), image.pixel(174, 90));
    splash.hide();
}

TEST(Screens, WorkingFolderPictureFillsTheSplash) {
    QTemporaryDir folder;
    QImage picture(100, 80, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    ASSERT_TRUE(picture.save(QDir(folder.path()).filePath("Velta2lt.jpg"), "JPG"));
    TAbout splash(folder.path());
    ASSERT_TRUE(splash.hasPicture());
    const QImage image = splash.grab().toImage();
    for (const QPoint p : {QPoint(1, 1), QPoint(347, 326), QPoint(174, 163)}) {
        const QColor c = image.pixelColor(p);
        EXPECT_LT(c.red(), 30);
        EXPECT_GT(c.green(), 170);
    }
}

TEST(Screens, AboutWindowShowsTheVersionAndClosesOnClickOrEsc) {
    EXPECT_EQ(TInfo::versionText(), "версія 2.0.0.7");
    for (const bool byClick : {true, false}) {
        TInfo info;
        QTimer::singleShot(0, &info, [&] {
            if (byClick) {
                info.grab().save(screensFolder() + "/about.png");
                QTest::mouseClick(&info, Qt::LeftButton, {}, QPoint(170, 100));
            } else {
                QTest::keyClick(&info, Qt::Key_Escape);
            }
        });
        info.exec();
        EXPECT_EQ(info.size(), QSize(349, 351));
        EXPECT_FALSE(info.isVisible());
    }
}

namespace {

// A working folder with the shipped catalogue and a few estimates as an office has them: marked,
// overdue, due soon, finished and paid, with Cyrillic customers and addresses; the first one made
// from a shipped template with a plot's quantities, to be calculated in the window.
qint64 fillSampleEstimates(data::TDM4& dm) {
    const QDate today = QDate::currentDate();
    const QList<QVariantMap> rows = {
        {{"Cost_Number", "1/ЗК/2025"},
         {"Cost_Date", today.addDays(-40)},
         {"Cust_Name", "Андрієнко Ольга Петрівна"},
         {"Address", "м. Біла Церква, вул. Ярослава Мудрого, 12"},
         {"Area", 2500.0},
         {"Perimetr", 210.0},
         {"CountObject", 1},
         {"CountPoint", 6},
         {"DateLast", today.addDays(5)}},
        {{"Cost_Number", "2/ЗК/2025"},
         {"Cost_Date", today.addDays(-30)},
         {"Cust_Name", "ТОВ \"Ґрунт-Агро\""},
         {"Address", "Київська обл., Обухівський р-н, с. Гора, ділянка 3"},
         {"Area", 25000.0},
         {"Sum_Full", 8120.5},
         {"Sum", 8120.5},
         {"DateLast", today.addDays(-2)},
         {"Color", estimates::ColorToStored(QColor(255, 230, 120))}},
        {{"Cost_Number", "3/ЗК/2025"},
         {"Cost_Date", today.addDays(-20)},
         {"Cust_Name", "Євтушенко Іван Миколайович"},
         {"Address", "м. Ірпінь, вул. Садова, 5"},
         {"Area", 600.0},
         {"Sum_Full", 1800.0},
         {"Sum", 1800.0},
         {"DateLast", today.addDays(30)}},
        {{"Cost_Number", "4/ЗК/2025"},
         {"Cost_Date", today.addDays(-10)},
         {"Cust_Name", "Їжакевич Марія Степанівна"},
         {"Address", "с. Гатне, вул. Польова, 1"},
         {"Area", 1200.0},
         {"Sum_Full", 2100.0},
         {"Sum", 2100.0}},
        {{"Cost_Number", "5/ЗК/2025"},
         {"Cost_Date", today.addDays(-5)},
         {"Cust_Name", "Яковенко Петро"},
         {"Address", "м. Васильків, пров. Тихий, 8"},
         {"Area", 800.0},
         {"Sum_Full", 3000.0},
         {"Sum_Real", 2800.0},
         {"Sum", 2800.0},
         {"Payment_Sum", 2800.0},
         {"Payment_Date", today.addDays(-1)},
         {"DateLast", today.addDays(-9)},
         {"DateFinish", today.addDays(-3)},
         {"Color", estimates::ColorToStored(QColor(180, 230, 255))}},
    };
    data::Database& velta = *dm.velta();
    qint64 first = 0;
    for (QVariantMap row : rows) {
        const qint64 id = velta.nextValue(QStringLiteral("ID_GEN_COST"));
        row.insert(QStringLiteral("ID_Cost"), id);
        if (!first)
            first = id;
        QStringList names, values;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            names << QLatin1Char('"') + it.key() + QLatin1Char('"');
            values << QLatin1Char(':') + it.key();
        }
        velta.run(QStringLiteral("Insert Into \"Cost\" (%1) Values (%2)")
                      .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                  row);
    }
    velta.commit();

    // The first estimate gets the sections of the first shipped template.
    std::vector<int> services;
    for (const auto& r : dm.service()->run(QStringLiteral(R"(Select "ID_Service" From "Service")"), {}).rows)
        services.push_back(r.at(0).toInt());
    calc::InMemoryCatalogue catalogue;
    calc::LoadCatalogue(*dm.service(), services, catalogue);
    const std::vector<calc::EstimateTemplate> templates = calc::LoadTemplates(velta);
    if (templates.empty())
        return 0;
    calc::SqlEstimateStore store(velta);
    std::optional<calc::Estimate> estimate = store.load(int(first));
    if (!estimate)
        return 0;
    calc::ApplyTemplate(*estimate, catalogue, templates.front());
    calc::ApplyHeaderQuantities(*estimate, catalogue);
    // The store writes sections and their rows; the estimate's collections are the sections
    // window's to insert, so they go in here as that window would put them.
    for (calc::CostSrv& c : estimate->collections) {
        if (!c.state.isNew)
            continue;
        c.idCostSrv = int(velta.nextValue(QStringLiteral("ID_GEN_COSTSRV")));
        velta.run(QStringLiteral(R"(Insert Into "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number", )"
                                 R"("Name") Values (:ID, :C, :S, :N, :NAME))"),
                  {{"ID", c.idCostSrv}, {"C", first}, {"S", c.idService}, {"N", c.number}, {"NAME", c.name}});
        c.state = {false, false, c.idCostSrv};
    }
    store.save(*estimate);
    return first;
}

} // namespace

TEST(Screens, MainWindowWithSampleEstimatesAfterACalculation) {
    test::DbFolder folder(test::Catalogue::Shipped);
    ASSERT_TRUE(folder.isValid());
    QTemporaryDir registryFolder;
    core::ProfileRegistry registry(registryFolder.path());
    ui::ScriptedPrompter prompter;
    ui::ScopedPrompter scope(prompter);

    // The window goes before the data module whose datasets it shows, as in the program.
    auto window = std::make_unique<TMain>(folder.path(), prompter);
    TMain& w = *window;
    w.restoreInterface();
    data::TDM4::Options options;
    options.workingFolder = folder.path();
    options.registry = &registry;
    data::TDM4 dm(options);
    const auto closeWindow = qScopeGuard([&window] { window.reset(); });
    ASSERT_TRUE(dm.start()) << dm.connectionError().toStdString();
    const qint64 sample = fillSampleEstimates(dm);
    ASSERT_GT(sample, 0) << "the shipped catalogue has no template";
    dm.TbCost().refresh();
    w.attachData(&dm);
    w.resize(1366, 768);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // "Обчислити" on the estimate made from the template, with F5 as the user presses it.
    ASSERT_TRUE(dm.TbCost().locate(QStringLiteral("ID_Cost"), sample));
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_TRUE(prompter.questions().isEmpty()) << prompter.questions().value(0).text.toStdString();
    EXPECT_GT(dm.TbCost().value(QStringLiteral("Sum_Full")).toDouble(), 0);
    ASSERT_GT(dm.TbCostSrv().recordCount(), 0);
    ASSERT_GT(dm.TbCostLnk().recordCount(), 1);
    // A priced section with its parameters and value lines.
    for (dm.TbCostLnk().first(); !dm.TbCostLnk().eof(); dm.TbCostLnk().next())
        if (dm.TbCostValue().recordCount() > 0 && dm.TbCostParam().recordCount() > 0)
            break;
    EXPECT_GT(dm.TbCostValue().recordCount(), 0);
    EXPECT_GT(dm.TbCostParam().recordCount(), 0);
    w.costList()->grid()->setFocus();
    QApplication::processEvents();

    // Everything on the toolbar is on screen: no overflow into the extension button.
    for (QToolButton* b : w.toolBar()->findChildren<QToolButton*>())
        if (b->objectName() == QLatin1String("qt_toolbar_ext_button")) {
            EXPECT_FALSE(b->isVisible());
        }
    EXPECT_LE(w.costList()->filterWidget()->geometry().right(), w.toolBar()->width());
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisible()) {
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
        }
    // The estimate columns show their titles whole at their designed widths.
    QTableView* grid = w.costGrid();
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(grid->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 8,
                  grid->horizontalHeader()->sectionSize(c))
            << title.toStdString();
    }
    // The whole list shows, and the bottom panel has room for its grids.
    EXPECT_GE(grid->viewport()->height(), grid->model()->rowCount() * grid->rowHeight(0));
    EXPECT_TRUE(w.bottomPanel()->isVisible());
    EXPECT_GT(w.valuesGrid()->viewport()->height(), 2 * w.valuesGrid()->rowHeight(0));
    EXPECT_TRUE(w.grab().save(screensFolder() + "/main_window.png"));

    // The header editor of the calculated estimate: its sums as money.
    bool shown = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        estimates::TNewCost& e = w.costList()->headerEditor();
        if (!e.isVisible())
            return;
        timer.stop();
        shown = true;
        QApplication::processEvents();
        const auto* sum = e.findChild<QLineEdit*>(QStringLiteral("eSum_Full"));
        EXPECT_TRUE(
            sum &&
            QRegularExpression(QStringLiteral("^[1-9][0-9\u00A0]*,[0-9]{2}$")).match(sum->text()).hasMatch())
            << (sum ? sum->text().toStdString() : "no sum");
        EXPECT_TRUE(e.grab().save(screensFolder() + "/header_editor_calculated.png"));
        e.bCancelClick();
    });
    timer.start();
    w.costList()->editHeader();
    timer.stop();
    EXPECT_TRUE(shown);
}

// One estimate from each shipped template, its sections put in by the template command and priced
// with F5 in the window: a picture of the main window on each, for looking at.
TEST(Screens, MainWindowWithACalculatedEstimateFromEachShippedTemplate) {
    test::DbFolder folder(test::Catalogue::Shipped);
    ASSERT_TRUE(folder.isValid());
    ui::ScriptedPrompter prompter;
    ui::ScopedPrompter scope(prompter);
    auto window = std::make_unique<TMain>(folder.path(), prompter);
    TMain& w = *window;
    data::TDM4::Options options;
    options.workingFolder = folder.path();
    data::TDM4 dm(options);
    const auto closeWindow = qScopeGuard([&window] { window.reset(); });
    ASSERT_TRUE(dm.start()) << dm.connectionError().toStdString();
    data::Database& velta = *dm.velta();
    const data::QueryResult templates = velta.run(
        QStringLiteral(R"(Select "ID_ListService", "Name" From "ListService" Order By "ID_ListService")"),
        {});
    ASSERT_FALSE(templates.rows.empty()) << "the shipped templates are missing";
    std::vector<std::pair<qint64, int>> estimates;
    for (const auto& t : templates.rows) {
        const qint64 id = velta.nextValue(QStringLiteral("ID_GEN_COST"));
        velta.run(QStringLiteral(R"(Insert Into "Cost" ("ID_Cost", "Cost_Number", "Cost_Date", "Cust_Name", )"
                                 R"("Address", "Area", "Perimetr", "CountObject", "CountPoint") )"
                                 R"(Values (:ID, :N, Current_Date, 'Андрієнко Ольга Петрівна', )"
                                 R"('м. Біла Церква, вул. Ярослава Мудрого, 12', 2500, 210, 1, 6))"),
                  {{"ID", id}, {"N", QStringLiteral("%1/ЗК").arg(estimates.size() + 1)}});
        estimates.emplace_back(id, t.at(0).toInt());
    }
    velta.commit();
    dm.TbCost().refresh();
    w.attachData(&dm);
    w.resize(1366, 768);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (const auto& [cost, templateKey] : estimates) {
        SCOPED_TRACE(testing::Message() << "template " << templateKey);
        ASSERT_TRUE(dm.TbCost().locate(QStringLiteral("ID_Cost"), cost));
        estimates::ApplyTemplate(dm, templateKey);
        // The header's area, perimeter and counts go into the parameters as the parameter editor
        // puts them there when it opens after a template.
        ASSERT_TRUE(calc::ApplyHeaderQuantitiesToCurrentEstimate(dm));
        QTest::keyClick(&w, Qt::Key_F5);
        EXPECT_TRUE(prompter.questions().isEmpty()) << prompter.questions().value(0).text.toStdString();
        ASSERT_TRUE(dm.TbCost().locate(QStringLiteral("ID_Cost"), cost));
        EXPECT_GT(dm.TbCost().value(QStringLiteral("Sum_Full")).toDouble(), 0);
        EXPECT_GT(dm.TbCostSrv().recordCount(), 0);
        EXPECT_GT(dm.TbCostLnk().recordCount(), 0);
        QApplication::processEvents();
        EXPECT_TRUE(
            w.grab().save(screensFolder() + QStringLiteral("/main_window_template_%1.png").arg(templateKey)));
    }
}
