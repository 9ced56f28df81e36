// The section commands through the data module on real databases: collections made on demand,
// numbering, templates over existing sections, deletes that leave the sums alone, the copy of an
// estimate, a whole new estimate, and failures midway that leave every row as it was.

#include "calc/calculate_command.h"
#include "calc/store_fixture.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "estimates/estimate_sections.h"

#include <QDate>

#include <functional>
#include <stdexcept>

namespace {

using namespace velta;
using calc::test::calculatedEstimateOne;
using calc::test::estimateRows;
using calc::test::everyEstimateRow;
using calc::test::kSettings;
using data::Dataset;

// The catalogue's collection 1 and one of its priced subsections.
constexpr int kLand = 1;
constexpr int kLandSection = 123;
// Templates added on top of the shipped ones.
constexpr int kTwoCollections = 900; // 9101 of collection 901 numbered 1, and kLandSection numbered 5
constexpr int kTopoOnly = 901;       // 9101 only
const QString kTwoCollectionsName = QStringLiteral("Тестовий шаблон");
const QString kTopoOnlyName = QStringLiteral("Лише знімання");

class Sections : public calc::test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        {
            auto db = calc::test::openDatabase(folder().estimatesPath());
            calc::test::runAll(
                *db,
                {R"(INSERT INTO "ListService" ("ID_ListService", "Name") VALUES (900, 'Тестовий шаблон'))",
                 R"(INSERT INTO "ListServiceLnk" ("ID_ListServiceLnk", "ID_ListService", "Number",
                         "ID_Service", "ID_ServiceList", "ID_ServiceType", "Name", "Note")
                         VALUES (9001, 900, 5, 1, 123, 0, NULL, NULL))",
                 R"(INSERT INTO "ListServiceLnk" ("ID_ListServiceLnk", "ID_ListService", "Number",
                         "ID_Service", "ID_ServiceList", "ID_ServiceType", "Name", "Note")
                         VALUES (9002, 900, 1, 901, 9101, 0, 'Знімання за шаблоном', 'масштаб 1:500'))",
                 R"(INSERT INTO "ListService" ("ID_ListService", "Name") VALUES (901, 'Лише знімання'))",
                 R"(INSERT INTO "ListServiceLnk" ("ID_ListServiceLnk", "ID_ListService", "Number",
                         "ID_Service", "ID_ServiceList", "ID_ServiceType", "Name")
                         VALUES (9003, 901, 1, 901, 9101, 0, 'Топографічне знімання'))",
                 R"(UPDATE "Cost" SET "Agreement" = 'Старий вид робіт', "Cost_Date" = '2024-03-05',
                         "Cust_Name" = 'О''Браєн', "Color" = 255 WHERE "ID_Cost" = 1)",
                 R"(INSERT INTO "CostField" ("ID_Cost", "Field01") VALUES (1, 'додаткове'))"});
            db->commit();
        }
        data::TDM4::Options o;
        o.workingFolder = folder().path();
        o.now = [] { return QDateTime(QDate(2025, 6, 1), QTime(10, 0)); };
        dm = std::make_unique<data::TDM4>(o);
        ASSERT_TRUE(dm->start()) << dm->connectionError().toStdString();
        ASSERT_TRUE(dm->TbCost().locate(QStringLiteral("ID_Cost"), 1));
    }

    QVariant scalar(const QString& sql, const QVariantMap& params = {}) {
        const auto r = dm->velta()->run(sql, params);
        return r.rows.empty() ? QVariant() : r.rows.front().front();
    }
    int count(const QString& sql, const QVariantMap& params = {}) { return scalar(sql, params).toInt(); }
    // What another attachment reads: only committed rows.
    QStringList committedRows() {
        auto other = calc::test::openDatabase(folder().estimatesPath());
        return everyEstimateRow(*other);
    }
    static QVariant current(const Dataset& d, const char* field) {
        return d.value(QString::fromLatin1(field));
    }
    QString catalogueName(int idService) {
        return dm->service()
            ->run(R"(Select "Name" From "Service" Where "ID_Service" = :s)", {{"s", idService}})
            .rows.at(0)
            .at(0)
            .toString();
    }

    std::unique_ptr<data::TDM4> dm;
};

TEST_F(Sections, ACollectionIsCreatedOnDemandWithItsNameAndNumber) {
    const int added =
        estimates::AddEstimateSection(*dm, kLand, kLandSection, 0, QStringLiteral("Кадастровий план"));
    Dataset& srv = dm->TbCostSrv();
    Dataset& lnk = dm->TbCostLnk();
    // The new collection follows collection 901 and is named as in the catalogue.
    EXPECT_EQ(srv.recordCount(), 2);
    EXPECT_EQ(current(srv, "ID_Service").toInt(), kLand);
    EXPECT_EQ(current(srv, "Number").toInt(), 2);
    EXPECT_EQ(current(srv, "Name").toString(), catalogueName(kLand));
    // The section is the current row of the new collection, first in it.
    EXPECT_EQ(current(lnk, "ID_CostLnk").toInt(), added);
    EXPECT_EQ(current(lnk, "Number").toInt(), 1);
    EXPECT_EQ(current(lnk, "ID_ServiceList").toInt(), kLandSection);
    // Committed as one command.
    EXPECT_TRUE(committedRows().join('\n').contains(QStringLiteral("Кадастровий план")));

    // An existing collection is made current, not made twice.
    estimates::EnsureEstimateCollection(*dm, 901);
    EXPECT_EQ(current(srv, "ID_Service").toInt(), 901);
    estimates::EnsureEstimateCollection(*dm, kLand);
    EXPECT_EQ(current(srv, "ID_Service").toInt(), kLand);
    EXPECT_EQ(count(R"(Select Count(*) From "CostSrv" Where "ID_Cost" = 1)"), 2);
}

TEST_F(Sections, TheSameSectionTwiceGetsTwoNumbersAfterThePricedOnes) {
    // The calculation adds the general provisions numbered 99: new sections still follow 1.
    ASSERT_TRUE(calc::CalculateCurrentEstimate(*dm, kSettings()));
    ASSERT_EQ(count(R"(Select Max("Number") From "CostLnk" Where "ID_Cost" = 1)"), 99);
    const int first = estimates::AddEstimateSection(*dm, 901, 9101, 0, QStringLiteral("Знімання"));
    const int second = estimates::AddEstimateSection(*dm, 901, 9101, 0, QStringLiteral("Знімання"));
    EXPECT_NE(first, second);
    const auto numbers = dm->velta()->run(
        R"(Select "Number" From "CostLnk" Where "ID_Cost" = 1 And "ID_ServiceList" = 9101 Order By "Number")",
        {});
    ASSERT_EQ(numbers.rows.size(), 3u);
    EXPECT_EQ(numbers.rows[1][0].toInt(), 2);
    EXPECT_EQ(numbers.rows[2][0].toInt(), 3);
    EXPECT_EQ(dm->TbCostLnk().recordCount(), 4); // both listed, with the first and the 99
}

TEST_F(Sections, ATemplateKeepsTheSectionsThereAndAddsItsOwnWithItsNumbers) {
    estimates::ApplyTemplate(*dm, kTwoCollections);
    EXPECT_EQ(current(dm->TbCost(), "Agreement").toString(), kTwoCollectionsName);
    EXPECT_EQ(scalar(R"(Select "Agreement" From "Cost" Where "ID_Cost" = 1)").toString(),
              kTwoCollectionsName);

    const auto rows = dm->velta()->run(R"(Select l."Number", l."ID_Service", l."ID_ServiceList", l."Name",
        l."Note", (Select Count(*) From "CostParam" p Where p."ID_CostLnk" = l."ID_CostLnk")
        From "CostLnk" l Where l."ID_Cost" = 1 Order By l."ID_CostLnk")",
                                       {});
    ASSERT_EQ(rows.rows.size(), 3u);
    // The section there stays with its value; the template's come after it with equal numbers.
    EXPECT_EQ(rows.rows[0][3].toString(), QStringLiteral("Топографічне знімання"));
    EXPECT_DOUBLE_EQ(scalar(R"(Select "PValue" From "CostParam" Where "ID_CostParam" = 1)").toDouble(), 12);
    EXPECT_EQ(rows.rows[1][0].toInt(), 1);
    EXPECT_EQ(rows.rows[1][3].toString(), QStringLiteral("Знімання за шаблоном"));
    EXPECT_EQ(rows.rows[1][4].toString(), QStringLiteral("масштаб 1:500"));
    EXPECT_GE(rows.rows[1][5].toInt(), 1); // its parameter values were made
    // In Number order of the template: the line numbered 5 second, in collection 1, named from
    // the catalogue as it has no name of its own.
    EXPECT_EQ(rows.rows[2][0].toInt(), 5);
    EXPECT_EQ(rows.rows[2][1].toInt(), kLand);
    EXPECT_EQ(rows.rows[2][2].toInt(), kLandSection);
    EXPECT_FALSE(rows.rows[2][3].toString().isEmpty());
    // Two collections, the second one made for the template.
    EXPECT_EQ(count(R"(Select Count(*) From "CostSrv" Where "ID_Cost" = 1)"), 2);
    EXPECT_EQ(scalar(R"(Select "Number" From "CostSrv" Where "ID_Cost" = 1 And "ID_Service" = 1)").toInt(),
              2);
    // The grids show the estimate as stored, on the last section added.
    EXPECT_EQ(current(dm->TbCostSrv(), "ID_Service").toInt(), kLand);
    EXPECT_EQ(current(dm->TbCostLnk(), "ID_ServiceList").toInt(), kLandSection);
    EXPECT_EQ(dm->TbCostParam().recordCount(),
              count(R"(Select Count(*) From "CostParam" Where "ID_CostLnk" = :k)",
                    {{"k", current(dm->TbCostLnk(), "ID_CostLnk")}}));

    EXPECT_THROW(estimates::ApplyTemplate(*dm, 4711), std::runtime_error);
}

TEST_F(Sections, DeletingLeavesTheSumsUntilTheNextCalculation) {
    ASSERT_TRUE(calc::CalculateCurrentEstimate(*dm, kSettings()));
    estimates::AddEstimateSection(*dm, kLand, kLandSection, 0, QStringLiteral("Кадастровий план"));
    ASSERT_TRUE(calc::CalculateCurrentEstimate(*dm, kSettings()));
    const double total = scalar(R"(Select "Sum_Full" From "Cost" Where "ID_Cost" = 1)").toDouble();
    const QStringList otherEstimate = estimateRows(*dm->velta(), 2);

    // The priced section of collection 901 with its values and lines.
    Dataset& srv = dm->TbCostSrv();
    Dataset& lnk = dm->TbCostLnk();
    ASSERT_TRUE(srv.locate("ID_Service", 901));
    ASSERT_TRUE(lnk.locate("ID_CostLnk", 1));
    const QVariant collectionSum = current(srv, "Summ");
    ASSERT_TRUE(estimates::DeleteSection(*dm));
    EXPECT_EQ(count(R"(Select Count(*) From "CostLnk" Where "ID_CostLnk" = 1)"), 0);
    EXPECT_EQ(count(R"(Select Count(*) From "CostParam" Where "ID_CostLnk" = 1)"), 0);
    EXPECT_EQ(count(R"(Select Count(*) From "CostValue" Where "ID_CostLnk" = 1)"), 0);
    EXPECT_DOUBLE_EQ(scalar(R"(Select "Sum_Full" From "Cost" Where "ID_Cost" = 1)").toDouble(), total);
    EXPECT_EQ(scalar(R"(Select "Summ" From "CostSrv" Where "ID_Cost" = 1 And "ID_Service" = 901)"),
              collectionSum);

    // The collection of the land section, with all it holds; 901 stays.
    ASSERT_TRUE(srv.locate("ID_Service", kLand));
    ASSERT_TRUE(estimates::DeleteSections(*dm));
    EXPECT_EQ(count(R"(Select Count(*) From "CostSrv" Where "ID_Cost" = 1)"), 1);
    EXPECT_EQ(count(R"(Select Count(*) From "CostLnk" Where "ID_Cost" = 1 And "ID_Service" = 1)"), 0);
    EXPECT_EQ(count(R"(Select Count(*) From "CostParam" p Where Not Exists
        (Select 1 From "CostLnk" l Where l."ID_CostLnk" = p."ID_CostLnk"))"),
              0);
    EXPECT_DOUBLE_EQ(scalar(R"(Select "Sum_Full" From "Cost" Where "ID_Cost" = 1)").toDouble(), total);
    EXPECT_EQ(estimateRows(*dm->velta(), 2), otherEstimate);
    EXPECT_EQ(committedRows(), everyEstimateRow(*dm->velta()));

    // Nothing to delete: an empty collection list.
    ASSERT_TRUE(estimates::DeleteSections(*dm));
    EXPECT_FALSE(estimates::DeleteSection(*dm));
    EXPECT_FALSE(estimates::DeleteSections(*dm));
}

TEST_F(Sections, ACopyHasTheSameHeaderAndGetsItsLinesFromItsCalculation) {
    const QStringList sourceBefore = estimateRows(*dm->velta(), 1);
    const int copy = estimates::CopyEstimate(*dm, kSettings());
    EXPECT_NE(copy, 1);
    EXPECT_EQ(current(dm->TbCost(), "ID_Cost").toInt(), copy);
    // The copy priced from its own parameters: exactly what a calculation of the source gives,
    // and not the stale line the source still holds.
    EXPECT_EQ(estimateRows(*dm->velta(), copy), calculatedEstimateOne());
    EXPECT_EQ(estimateRows(*dm->velta(), 1), sourceBefore);
    const auto header = dm->velta()->run(R"(Select "Cost_Number", "Cost_Date", "Cust_Name", "Agreement",
        "Color", "Area" From "Cost" Where "ID_Cost" = :k)",
                                         {{"k", copy}});
    EXPECT_EQ(header.rows.at(0)[0].toString(), QStringLiteral("7/2024"));
    EXPECT_EQ(header.rows.at(0)[1].toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(header.rows.at(0)[2].toString(), QStringLiteral("О'Браєн"));
    EXPECT_EQ(header.rows.at(0)[3].toString(), QStringLiteral("Старий вид робіт"));
    EXPECT_EQ(header.rows.at(0)[4].toInt(), 255);
    EXPECT_DOUBLE_EQ(header.rows.at(0)[5].toDouble(), 25000);
    // Extra fields are not copied.
    EXPECT_EQ(count(R"(Select Count(*) From "CostField" Where "ID_Cost" = :k)", {{"k", copy}}), 0);
    // The grids are on the copy.
    EXPECT_EQ(current(dm->TbCostSrv(), "ID_Cost").toInt(), copy);
    EXPECT_EQ(dm->TbCostLnk().recordCount(), 2);
    EXPECT_EQ(committedRows(), everyEstimateRow(*dm->velta()));

    // A source without a date: the copy takes the day it is made, and an estimate without
    // sections copies its header and collections only.
    dm->velta()->run(R"(Update "Cost" Set "Cost_Date" = Null Where "ID_Cost" = 2)", {});
    dm->velta()->run(R"(Delete From "CostParam" Where "ID_CostLnk" = 2)", {});
    dm->velta()->run(R"(Delete From "CostLnk" Where "ID_Cost" = 2)", {});
    dm->TbCost().refresh();
    ASSERT_TRUE(dm->TbCost().locate("ID_Cost", 2));
    const int bare = estimates::CopyEstimate(*dm, kSettings());
    EXPECT_EQ(scalar(R"(Select "Cost_Date" From "Cost" Where "ID_Cost" = :k)", {{"k", bare}}).toDate(),
              QDate(2025, 6, 1));
    EXPECT_EQ(count(R"(Select Count(*) From "CostSrv" Where "ID_Cost" = :k)", {{"k", bare}}), 1);
    // No priced section: only the general provisions its calculation adds.
    EXPECT_EQ(count(R"(Select Count(*) From "CostLnk" Where "ID_Cost" = :k And "ID_ServiceType" = 0)",
                    {{"k", bare}}),
              0);
}

TEST_F(Sections, AFailureMidwayLeavesEverythingAsItWas) {
    // A database refusal injected at a post in the middle of each command.
    bool armed = false;
    int posts = 0;
    int failAt = 0;
    auto inject = [&](Dataset&) {
        if (armed && ++posts == failAt)
            throw std::runtime_error("injected failure");
    };
    dm->TbCostSrv().onBeforePost(inject);
    dm->TbCostLnk().onBeforePost(inject);
    dm->TbCostParam().onBeforePost(inject);

    const struct {
        const char* name;
        int failAt; // the post that fails, counted over the three datasets
        std::function<void()> run;
    } commands[] = {
        {"a section of a new collection, after the collection", 2,
         [&] { estimates::AddEstimateSection(*dm, kLand, kLandSection, 0, QStringLiteral("x")); }},
        {"a template, at its second section", 3, [&] { estimates::ApplyTemplate(*dm, kTwoCollections); }},
        {"a copy, at its parameter value", 3, [&] { estimates::CopyEstimate(*dm, kSettings()); }},
        {"a new estimate, at an unknown parameter", 0,
         [&] {
             estimates::NewEstimateInput input;
             input.templateName = kTopoOnlyName;
             input.params = {{"1", "Немає такого", "1"}};
             estimates::CreateEstimate(*dm, input, kSettings());
         }},
    };
    dm->TbCostLnk().locate("ID_CostLnk", 1);
    const int estimates = dm->TbCost().recordCount();
    const QStringList before = everyEstimateRow(*dm->velta());
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        posts = 0;
        failAt = c.failAt;
        armed = true;
        EXPECT_THROW(c.run(), std::runtime_error);
        armed = false;
        EXPECT_EQ(everyEstimateRow(*dm->velta()), before);
        // The lists show the database again, on the rows current before.
        EXPECT_EQ(dm->TbCost().recordCount(), estimates);
        EXPECT_EQ(current(dm->TbCost(), "ID_Cost").toInt(), 1);
        EXPECT_EQ(current(dm->TbCost(), "Agreement").toString(), QStringLiteral("Старий вид робіт"));
        EXPECT_EQ(dm->TbCostSrv().recordCount(), 1);
        EXPECT_EQ(current(dm->TbCostLnk(), "ID_CostLnk").toInt(), 1);
        EXPECT_EQ(dm->TbCostLnk().recordCount(), 1);
        for (Dataset* d : {&dm->TbCost(), &dm->TbCostSrv(), &dm->TbCostLnk(), &dm->TbCostParam()})
            EXPECT_EQ(d->state(), Dataset::State::Browse) << d->name().toStdString();
    }
    // The transaction is sound afterwards: the next command goes through and is committed.
    estimates::AddEstimateSection(*dm, kLand, kLandSection, 0, QStringLiteral("після збою"));
    EXPECT_EQ(committedRows(), everyEstimateRow(*dm->velta()));
    EXPECT_EQ(everyEstimateRow(*dm->velta()).size(), before.size() + 2);
}

TEST_F(Sections, ANewEstimateFromATemplateIsPricedFromItsAreaAndItsParameters) {
    const int estimates = dm->TbCost().recordCount();
    // 120 000 m² are the 12 ha of estimate 1: the same total.
    estimates::NewEstimateInput input;
    input.templateName = kTopoOnlyName;
    input.customer = QStringLiteral("ТОВ «Д'Арк»");
    input.address = QStringLiteral("вул. Шевченка, 1");
    input.area = QStringLiteral("120000");
    input.date = QDate(2025, 2, 3);
    const estimates::NewEstimateResult made = estimates::CreateEstimate(*dm, input, kSettings());
    EXPECT_DOUBLE_EQ(made.sumFull.toDouble(), 4119.59);
    EXPECT_FALSE(made.number.isEmpty());
    EXPECT_EQ(dm->TbCost().recordCount(), estimates + 1);
    EXPECT_EQ(current(dm->TbCost(), "ID_Cost").toInt(), made.idCost);
    EXPECT_EQ(current(dm->TbCost(), "Agreement").toString(), kTopoOnlyName);
    EXPECT_EQ(current(dm->TbCost(), "Cust_Name").toString(), input.customer);
    EXPECT_EQ(current(dm->TbCost(), "Cost_Date").toDate(), QDate(2025, 2, 3));
    EXPECT_DOUBLE_EQ(current(dm->TbCost(), "Sum_Full").toDouble(), 4119.59);
    EXPECT_EQ(count(R"(Select Count(*) From "CostField" Where "ID_Cost" = :k)", {{"k", made.idCost}}), 1);
    EXPECT_EQ(committedRows(), everyEstimateRow(*dm->velta()));

    // A parameter given by section number or catalogue code overrides the area; its value is read
    // as the parameter editor reads it. 3 ha instead of 12: a quarter of the priced section.
    input.number = QStringLiteral("N-1");
    input.params = {{"1", "площа ділянки, га", "3"}};
    const auto byNumber = estimates::CreateEstimate(*dm, input, kSettings());
    EXPECT_EQ(byNumber.number, QStringLiteral("N-1"));
    EXPECT_DOUBLE_EQ(scalar(R"(Select p."PValue" From "CostParam" p Join "CostLnk" l
        On l."ID_CostLnk" = p."ID_CostLnk" Where l."ID_Cost" = :k And p."ID_TypeParameter" = 9001)",
                            {{"k", byNumber.idCost}})
                         .toDouble(),
                     3);
    EXPECT_LT(byNumber.sumFull.toDouble(), made.sumFull.toDouble());
    // Refusals leave no estimate: an unknown template, section or parameter, a value that cannot
    // be read, a date that does not exist in the header's own rule, a number too long.
    const QStringList rows = everyEstimateRow(*dm->velta());
    const int listed = dm->TbCost().recordCount();
    const struct {
        const char* templateName;
        estimates::ParamAssignment param;
        const char* area;
        const char* number;
        const char* says;
    } refused[] = {
        {"Немає такого шаблону", {}, "", "", "Немає такого шаблону"},
        {"Лише знімання", {"7", "Площа ділянки, га", "3"}, "", "", "немає розділу «7»"},
        {"Лише знімання", {"1", "Ширина", "3"}, "", "", "не має параметра «Ширина»"},
        {"Лише знімання", {"1", "Площа ділянки, га", "три"}, "", "", "\"три\""},
        {"Лише знімання", {"1", "Площа ділянки, га", "-3"}, "", "", "-3"},
        {"Лише знімання", {}, "12 га", "", "12 га"},
        {"Лише знімання", {}, "", "123456789012345678901", "20"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.says);
        estimates::NewEstimateInput bad;
        bad.templateName = QString::fromUtf8(r.templateName);
        if (!r.param.section.isEmpty())
            bad.params = {r.param};
        bad.area = QString::fromUtf8(r.area);
        bad.number = QString::fromUtf8(r.number);
        try {
            estimates::CreateEstimate(*dm, bad, kSettings());
            ADD_FAILURE() << "made an estimate";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(r.says))) << e.what();
        }
        EXPECT_EQ(everyEstimateRow(*dm->velta()), rows);
        EXPECT_EQ(dm->TbCost().recordCount(), listed);
    }
    // The code of a section: the shipped subsection 123 has one.
    const QString code = dm->service()
                             ->run(R"(Select "Small" From "ServiceList" Where "ID_ServiceList" = 123)", {})
                             .rows.at(0)
                             .at(0)
                             .toString();
    ASSERT_FALSE(code.isEmpty());
    estimates::NewEstimateInput byCode;
    byCode.templateName = kTwoCollectionsName;
    byCode.params = {{code, "Немає такого", "1"}};
    try {
        estimates::CreateEstimate(*dm, byCode, kSettings());
        ADD_FAILURE() << "made an estimate";
    } catch (const std::runtime_error& e) {
        // Found by its code: the message lists that section's parameters.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Розділ 5 "))) << e.what();
    }
}

TEST(ParamAssignments, SplitAtTheFirstSlashAndEqualsSign) {
    const auto a = estimates::ParseParamAssignment(QStringLiteral("5.5.1/Масштаб зйомки=1:500"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->section, QStringLiteral("5.5.1"));
    EXPECT_EQ(a->name, QStringLiteral("Масштаб зйомки"));
    EXPECT_EQ(a->value, QStringLiteral("1:500"));
    const auto slashInName = estimates::ParseParamAssignment(QStringLiteral("2/м/с=3=4"));
    ASSERT_TRUE(slashInName);
    EXPECT_EQ(slashInName->name, QStringLiteral("м/с"));
    EXPECT_EQ(slashInName->value, QStringLiteral("3=4"));
    for (const char* bad : {"1=2", "Площа=3", "/Площа=3", "1/=3", "1/Площа"})
        EXPECT_FALSE(estimates::ParseParamAssignment(QString::fromUtf8(bad))) << bad;
}

} // namespace
