// A picture of the parameter editor, with the program's icons, for a developer to look at, on an estimate
// made from the first shipped template over the shipped catalogue and calculated. Besides the picture the
// test checks what the person in front of the window sees: every section in the tree, every parameter of the
// first one with a value, the estimate's sum as money, and a toolbar that fits the window.

#include "app/icons.h"
#include "calc/calculate_command.h"
#include "common/db_fixture.h"
#include "common/screens.h"
#include "core/number_text.h"
#include "data/database.h"
#include "data/note_cipher.h"
#include "data/tdm4.h"
#include "estimates/teditparam.h"
#include "ui/prompter.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace velta;
using namespace velta::estimates;

namespace {

// Builds the estimate straight in the database: one Cost row, one CostSrv row per distinct service
// of template 1 and one CostLnk row per template section. It then calculates the estimate before
// opening the editor.
TEST(Screens, ParameterEditorOnACalculatedEstimateFromTheFirstTemplate) {
    // The note key is saved, kept empty during the test and put back at the end.
    const QByteArray noteKey = data::noteKey();
    data::noteKey().clear();
    test::DbFolder folder(test::Catalogue::Shipped);
    ASSERT_TRUE(folder.isValid());
    data::TDM4::Options options;
    options.workingFolder = folder.path();
    data::TDM4 dm(options);
    ASSERT_TRUE(dm.start()) << dm.connectionError().toStdString();
    // Template 1's sections in Number order; s[0] to s[4] below index these five columns.
    const data::QueryResult sections = dm.velta()->run(
        R"(Select "ID_Service", "ID_ServiceList", "ID_ServiceType", "Number", "Name" From "ListServiceLnk" )"
        R"(Where "ID_ListService" = 1 Order By "Number")",
        {});
    ASSERT_FALSE(sections.rows.empty()) << "the shipped templates are missing";
    const qint64 cost = dm.velta()->nextValue("ID_GEN_COST");
    dm.velta()->run(
        R"(Insert Into "Cost" ("ID_Cost", "Cost_Number", "Cust_Name", "Area", "Perimetr", "CountPoint") )"
        R"(Values (:C, '17/ЗК', 'Андрієнко Ольга Петрівна', 2500, 210, 6))",
        {{"C", cost}});
    // Distinct services in first-seen order; each one's Number is its 1-based position in this
    // list.
    QList<int> services;
    for (const auto& s : sections.rows)
        if (!services.contains(s[0].toInt()))
            services << s[0].toInt();
    for (int i = 0; i < services.size(); ++i) {
        const QVariant name =
            dm.service()
                ->run(R"(Select "Name" From "Service" Where "ID_Service" = :S)", {{"S", services[i]}})
                .rows.front()
                .front();
        dm.velta()->run(R"(Insert Into "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number", "Name") )"
                        R"(Values (Gen_Id("ID_GEN_COSTSRV", 1), :C, :S, :N, :M))",
                        {{"C", cost}, {"S", services[i]}, {"N", i + 1}, {"M", name}});
    }
    for (const auto& s : sections.rows)
        dm.velta()->run(
            R"(Insert Into "CostLnk" ("ID_CostLnk", "ID_Cost", "ID_Service", "ID_ServiceList", "ID_ServiceType", "Number", "Name") )"
            R"(Values (Gen_Id("ID_GEN_COSTLNK", 1), :C, :S, :L, :T, :N, :M))",
            {{"C", cost}, {"S", s[0]}, {"L", s[1]}, {"T", s[2]}, {"N", s[3]}, {"M", s[4]}});
    // Committed before refresh so that TbCost can locate the new row.
    dm.commit();
    dm.TbCost().refresh();
    ASSERT_TRUE(dm.TbCost().locate("ID_Cost", cost));
    ASSERT_TRUE(calc::CalculateCurrentEstimate(dm, folder.path()));
    const double sum = dm.TbCost().value("Sum_Full").toDouble();
    EXPECT_GT(sum, 0);
    // Counted after the calculation, which adds sections beyond the template's.
    const int stored = dm.velta()
                           ->run(R"(Select Count(*) From "CostLnk" Where "ID_Cost" = :C)", {{"C", cost}})
                           .rows.front()
                           .front()
                           .toInt();

    ui::ScriptedPrompter prompter;
    ui::ScopedPrompter scope(prompter);
    EditParamCommands commands;
    commands.icon = [](const QString& name) { return app::toolIcon(name); };
    TEditParam editor(dm, prompter, commands);
    editor.resize(1100, 620);
    QImage picture;
    int treeSections = 0, rows = 0, emptyValues = 0;
    QString shownSum;
    bool toolbarFits = false;
    // A zero-delay timer fires only from an event loop, so these reads happen while editor.run()
    // is under way; reject() then ends it.
    QTimer::singleShot(0, &editor, [&] {
        for (int i = 0; i < editor.tree()->topLevelItemCount(); ++i)
            treeSections += editor.tree()->topLevelItem(i)->childCount();
        rows = editor.list()->rowCount();
        for (const QString& t : editor.rowTexts())
            emptyValues += t.isEmpty() ? 1 : 0;
        shownSum = editor.sumLabel()->text();
        QToolBar* bar = editor.findChild<QToolBar*>("ToolBar1");
        // The toolbar fits when its preferred width is no larger than the width it got in the
        // 1100-pixel window.
        toolbarFits = bar->sizeHint().width() <= bar->width();
        picture = editor.grab().toImage();
        editor.reject();
    });
    editor.run();
    // The template's sections and the general provisions the calculation added.
    EXPECT_GT(stored, int(sections.rows.size()));
    // Sections are the second level of the tree, so only the children of top-level items are
    // counted.
    EXPECT_EQ(treeSections, stored);
    EXPECT_GT(rows, 0);
    EXPECT_EQ(emptyValues, 0);
    EXPECT_EQ(shownSum, core::FormatFloat("#,##0.00", sum));
    EXPECT_TRUE(toolbarFits);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir(test::screensFolder()).filePath("param_editor.png")));
    // Nothing in the editor asked a question or raised an error.
    EXPECT_TRUE(prompter.questions().isEmpty());
    data::noteKey() = noteKey;
}

} // namespace
