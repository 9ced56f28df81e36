// The Calculate command as the main window runs it: on the estimate current
// in the data module, with the visible lists reloaded and their current rows
// found again afterwards.

#include "calc/calculate_command.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "data/tdm4.h"
#include "store_fixture.h"

using namespace velta::calc;
using namespace velta::calc::test;
using velta::data::Dataset;
using velta::data::TDM4;

namespace {

class CurrentEstimate : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        TDM4::Options o;
        o.workingFolder = folder().path();
        dm = std::make_unique<TDM4>(o);
        ASSERT_TRUE(dm->start()) << dm->connectionError().toStdString();
        ASSERT_TRUE(dm->TbCost().locate(QStringLiteral("ID_Cost"), 1));
    }

    bool calculate() { return CalculateCurrentEstimate(*dm, kSettings()); }

    static QVariant current(Dataset& d, const char* field) { return d.value(QString::fromLatin1(field)); }

    // A row's index among the rows of a dataset, by one field; -1 when absent.
    static int rowOf(Dataset& d, const char* field, const QVariant& value) {
        const int f = d.fieldIndex(QString::fromLatin1(field));
        for (int r = 0; r < d.recordCount(); ++r)
            if (d.valueAt(r, f) == value)
                return r;
        return -1;
    }

    std::unique_ptr<TDM4> dm;
};

TEST_F(CurrentEstimate, CalculatesAndFindsTheCurrentRowsAgain) {
    Dataset& lnk = dm->TbCostLnk();
    Dataset& param = dm->TbCostParam();
    Dataset& value = dm->TbCostValue();
    ASSERT_EQ(current(lnk, "ID_CostLnk").toInt(), 1);

    ASSERT_TRUE(calculate());
    // The header row shows the stored sums, the lists the new rows.
    EXPECT_DOUBLE_EQ(current(dm->TbCost(), "Sum_Full").toDouble(), 4119.59);
    EXPECT_DOUBLE_EQ(current(dm->TbCost(), "Sum").toDouble(), 4119.59);
    EXPECT_EQ(lnk.recordCount(), 2); // the general provisions were added
    EXPECT_EQ(current(lnk, "ID_CostLnk").toInt(), 1);
    EXPECT_EQ(param.recordCount(), 2);
    EXPECT_EQ(value.recordCount(), 2);
    EXPECT_EQ(current(value, "Name").toString(), QStringLiteral("т. 1"));

    // Committed: another attachment reads the result.
    {
        auto other = openDatabase(folder().estimatesPath());
        EXPECT_EQ(estimateRows(*other), calculatedEstimateOne());
    }

    // Make the general provisions current, their index line and their sum
    // parameter; an unchanged line keeps its key from run to run.
    ASSERT_TRUE(lnk.locate(QStringLiteral("Number"), 99));
    const QVariant general = current(lnk, "ID_CostLnk");
    ASSERT_TRUE(value.locate(QStringLiteral("ID_ServiceKof"), 9901));
    const QVariant indexLine = current(value, "ID_CostValue");
    const QVariant sumParam = current(param, "ID_CostParam");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(current(lnk, "ID_CostLnk"), general);
    EXPECT_EQ(current(param, "ID_CostParam"), sumParam);
    EXPECT_EQ(current(value, "ID_CostValue"), indexLine);
    EXPECT_EQ(current(value, "ID_ServiceKof").toInt(), 9901);

    // Back to the priced section, its second parameter and its note line.
    ASSERT_TRUE(lnk.locate(QStringLiteral("ID_CostLnk"), 1));
    ASSERT_TRUE(param.locate(QStringLiteral("ID_TypeParameter"), 9002));
    const QVariant noteParam = current(param, "ID_CostParam");
    ASSERT_TRUE(value.locate(QStringLiteral("ID_TypeValue"), 1));
    ASSERT_TRUE(calculate());
    EXPECT_EQ(current(lnk, "ID_CostLnk").toInt(), 1);
    EXPECT_EQ(current(param, "ID_CostParam"), noteParam);
    EXPECT_EQ(current(value, "Name").toString(), QStringLiteral("п. 3 прим."));
    EXPECT_EQ(value.currentIndex(), rowOf(value, "ID_TypeValue", 1));
}

// The general provisions hold the note line over the estimate sum and two
// index lines. With the first index line current, the note line disappears
// (its condition no longer holds): the index lines move one key down, so the
// key of the current line now holds the second index line. The current line
// is still the first index line.
TEST_F(CurrentEstimate, AValueLineIsFoundByWhatItPricesWhenALineBeforeItDisappears) {
    dm->service()->run(
        QStringLiteral(R"(INSERT INTO "ServiceKof" ("ID_ServiceKof", "ID_Service", "Date", "Name",
                       "Description", "Kof", "fPassive") VALUES (9902, 901, '2024-06-01', 'Індекс 2024-2',
                       'Лист № 2', 1.05, 'F'))"),
        {});
    ASSERT_TRUE(calculate());
    Dataset& lnk = dm->TbCostLnk();
    Dataset& value = dm->TbCostValue();
    ASSERT_TRUE(lnk.locate(QStringLiteral("Number"), 99));
    ASSERT_EQ(value.recordCount(), 3);
    ASSERT_TRUE(value.locate(QStringLiteral("ID_ServiceKof"), 9901));
    const QVariant oldKey = current(value, "ID_CostValue");

    dm->service()->run(
        QStringLiteral(R"(UPDATE "ServiceNote" SET "ValueFrom" = 1 WHERE "ID_ServiceNote" = 99002)"), {});
    ASSERT_TRUE(calculate());
    ASSERT_EQ(value.recordCount(), 2);
    // The old key went to the second index line...
    const int moved = rowOf(value, "ID_CostValue", oldKey);
    ASSERT_GE(moved, 0);
    EXPECT_EQ(value.valueAt(moved, value.fieldIndex(QStringLiteral("ID_ServiceKof"))).toInt(), 9902);
    // ...and the first index line is current, under its new key.
    EXPECT_EQ(current(value, "ID_ServiceKof").toInt(), 9901);
    EXPECT_NE(current(value, "ID_CostValue"), oldKey);
    EXPECT_EQ(current(lnk, "Number").toInt(), 99);
}

// A second collection of the estimate is current: after the command it is
// current again, with the section that was current in it.
TEST_F(CurrentEstimate, TheCurrentCollectionIsCurrentAgain) {
    dm->service()->run(QStringLiteral(R"(INSERT INTO "Service" ("ID_Service", "Name", "Date")
                       VALUES (902, 'Другий збірник', '2024-02-01'))"),
                       {});
    dm->service()->run(QStringLiteral(R"(INSERT INTO "ServiceList" ("ID_ServiceList", "ID_Service",
                       "ID_ServiceType", "Number", "Table", "Name") VALUES (9201, 902, 0, 1, 'т. 1', 'Винесення меж'))"),
                       {});
    dm->velta()->run(QStringLiteral(R"(INSERT INTO "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number",
                     "Name") VALUES (3, 1, 902, 2, 'Другий збірник'))"),
                     {});
    dm->velta()->run(QStringLiteral(R"(INSERT INTO "CostLnk" ("ID_CostLnk", "ID_Cost", "Number", "ID_Service",
                     "ID_ServiceList", "ID_ServiceType", "Name") VALUES (3, 1, 1, 902, 9201, 0, 'Винесення меж'))"),
                     {});
    Dataset& srv = dm->TbCostSrv();
    srv.refresh();
    ASSERT_EQ(srv.recordCount(), 2);
    ASSERT_TRUE(srv.locate(QStringLiteral("ID_Service"), 902));
    ASSERT_EQ(current(dm->TbCostLnk(), "ID_CostLnk").toInt(), 3);

    ASSERT_TRUE(calculate());
    EXPECT_EQ(current(srv, "ID_CostSrv").toInt(), 3);
    EXPECT_EQ(current(srv, "ID_Service").toInt(), 902);
    EXPECT_EQ(current(dm->TbCostLnk(), "ID_CostLnk").toInt(), 3);

    // And back on the first collection, whose general provisions the command added.
    ASSERT_TRUE(srv.locate(QStringLiteral("ID_Service"), 901));
    ASSERT_TRUE(dm->TbCostLnk().locate(QStringLiteral("Number"), 99));
    const QVariant general = current(dm->TbCostLnk(), "ID_CostLnk");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(current(srv, "ID_Service").toInt(), 901);
    EXPECT_EQ(current(dm->TbCostLnk(), "ID_CostLnk"), general);
}

TEST_F(CurrentEstimate, APendingEditIsCalculatedNotLost) {
    Dataset& param = dm->TbCostParam();
    ASSERT_TRUE(param.locate(QStringLiteral("ID_TypeParameter"), 9001));
    param.edit();
    param.setValue(QStringLiteral("PValue"), 20.0);
    ASSERT_TRUE(calculate());
    EXPECT_EQ(param.state(), Dataset::State::Browse);
    EXPECT_DOUBLE_EQ(current(param, "PValue").toDouble(), 20);
    EXPECT_DOUBLE_EQ(current(dm->TbCostLnk(), "Sum").toDouble(), 5000); // 200 * 20 * 1.25
}

TEST_F(CurrentEstimate, AFailedCommandLeavesRowsAndListsAsTheyWere) {
    dm->service()->run(
        QStringLiteral(R"(UPDATE "ServiceNote" SET "Formula" = 'n*(' WHERE "ID_ServiceNote" = 99002)"), {});
    const QStringList before = everyEstimateRow(*dm->velta());
    EXPECT_THROW(calculate(), CalcError);
    EXPECT_EQ(everyEstimateRow(*dm->velta()), before);
    EXPECT_EQ(dm->TbCostLnk().recordCount(), 1);
    EXPECT_EQ(current(dm->TbCostLnk(), "ID_CostLnk").toInt(), 1);
}

TEST_F(CurrentEstimate, WithoutACurrentEstimateNothingHappens) {
    dm->TbCost().setFilter(QStringLiteral("ID_Cost = 0"));
    dm->TbCost().setFiltered(true);
    ASSERT_TRUE(dm->TbCost().isEmpty());
    const QStringList before = everyEstimateRow(*dm->velta());
    EXPECT_FALSE(calculate());
    EXPECT_EQ(everyEstimateRow(*dm->velta()), before);
}

TEST_F(CurrentEstimate, TheSettingsAreReadFromTheWorkingFolderAtEveryRun) {
    namespace keys = velta::core::ini_keys;
    velta::core::IniFile ini(velta::core::iniPath(folder().path()));
    ASSERT_TRUE(ini.writeBool(keys::kOrganisation, keys::kNDS, false));
    ASSERT_TRUE(CalculateCurrentEstimate(*dm, folder().path()));
    EXPECT_DOUBLE_EQ(current(dm->TbCost(), "Sum_Full").toDouble(), 3432.99); // 3333 and expertise 99.99
    EXPECT_TRUE(current(dm->TbCost(), "PDV").isNull());

    ASSERT_TRUE(ini.writeBool(keys::kOrganisation, keys::kNDS, true));
    ASSERT_TRUE(CalculateCurrentEstimate(*dm, folder().path()));
    EXPECT_DOUBLE_EQ(current(dm->TbCost(), "Sum_Full").toDouble(), 4119.59);
}

} // namespace
