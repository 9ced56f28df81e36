#include "data/filter_expression.h"

#include <QDate>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <stdexcept>

using velta::data::FilterExpression;

namespace {

bool matches(const QString& text, const QVariantMap& record) {
    const FilterExpression e = FilterExpression::parse(text);
    return e.matches([&](const QString& name, QVariant& value) {
        for (auto it = record.begin(); it != record.end(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                value = it.value();
                return true;
            }
        }
        return false;
    });
}

} // namespace

TEST(FilterExpression, NullTestsOfTheEstimateList) {
    const QString text = QStringLiteral("DateFinish = Null And DateLast <> Null");
    const QVariant none;
    const QVariant day = QDate(2024, 3, 1);
    EXPECT_TRUE(matches(text, {{"DateFinish", none}, {"DateLast", day}}));
    EXPECT_FALSE(matches(text, {{"DateFinish", day}, {"DateLast", day}}));
    EXPECT_FALSE(matches(text, {{"DateFinish", none}, {"DateLast", none}}));
    // Keywords and field names ignore case.
    EXPECT_TRUE(matches(QStringLiteral("datefinish = NULL and DATELAST <> null"),
                        {{"DateFinish", none}, {"DateLast", day}}));
}

TEST(FilterExpression, ComparisonsAndPrecedence) {
    const QVariantMap row{{"Area", 2500.5},
                          {"Cost_Number", QStringLiteral("12")},
                          {"Cust_Name", QStringLiteral("Київ")},
                          {"Cost_Date", QDate(2024, 5, 10)},
                          {"Sum", QVariant()}};
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"Area = 2500.5", true},
        {"Area = 2500,5", true},
        {"Area <> 2500.5", false},
        {"Area > 2500", true},
        {"Area >= 2500.5", true},
        {"Area < 2500.5", false},
        {"Area <= 2500.5", true},
        {"Cust_Name = 'київ'", true}, // text ignores case, Cyrillic included
        {"Cust_Name <> 'Львів'", true},
        {"Cost_Date >= '01.05.2024' And Cost_Date < '2024-06-01'", true},
        {"Cost_Date > '10.05.2024'", false},
        {"Sum > 0", false}, // an empty value compares false ...
        {"Sum < 0", false},
        {"Not Sum > 0", true}, // ... and Not of it holds
        {"Sum = Null", true},
        {"Area > 1 Or Area < 0 And Area = 5", true}, // And binds tighter than Or
        {"(Area > 1 Or Area < 0) And Area = 5", false},
        {"Not (Area = 1) And Cost_Number = '12'", true},
        {"\"Cost_Number\" = 12", true},
        {"  ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matches(QString::fromUtf8(c.text), row), c.expected) << c.text;
}

TEST(FilterExpression, BadTextsAreRefusedWithAMessage) {
    for (const char* text :
         {"Area =", "Area 5", "(Area = 1", "Area = 1 And", "Name = 'open", "= 5", "Area = 1)", "Area ! 1"}) {
        EXPECT_THROW(FilterExpression::parse(QString::fromUtf8(text)), std::runtime_error) << text;
    }
    // A field the record lacks is an error, not a silent "no match".
    EXPECT_THROW(matches(QStringLiteral("Missing = 1"), {{"Area", 1}}), std::runtime_error);
}

TEST(FilterExpression, NestingIsBoundedAndALongChainIsNoDeeperThanItsBrackets) {
    const int limit = FilterExpression::maxDepth;
    const QVariantMap row{{"ID_Cost", 7}};
    auto nested = [](int depth, const QString& open, const QString& close) {
        return open.repeated(depth) + QStringLiteral("ID_Cost = 7") + close.repeated(depth);
    };
    // Up to the bound both kinds of nesting are read and evaluated ...
    EXPECT_TRUE(matches(nested(limit, "(", ")"), row));
    EXPECT_EQ(matches(nested(limit, "Not ", ""), row), limit % 2 == 0);
    EXPECT_EQ(matches(nested(limit - 1, "Not ", ""), row), limit % 2 != 0);
    // ... beyond it, and far beyond it, they are refused with a message, not
    // a stack overflow.
    for (const QString& text : {nested(limit + 1, "(", ")"), nested(15000, "(", ")"),
                                nested(limit + 1, "Not ", ""), nested(15000, "Not (", ")")}) {
        try {
            FilterExpression::parse(text);
            ADD_FAILURE() << "accepted a nesting of " << text.size() << " characters";
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromStdString(e.what());
            EXPECT_TRUE(message.contains(QString::number(limit))) << e.what();
            // The quoted text is cut; the message stays readable.
            EXPECT_LT(message.size(), 400) << e.what();
        }
    }

    // A flat chain of alternatives read from a note has no nesting at all,
    // whatever its length; every alternative is looked at when none holds.
    const int count = 49216;
    const QString chain = QStringLiteral("ID_Cost=1 Or ").repeated(count - 1) + QStringLiteral("ID_Cost=%1");
    const FilterExpression e = FilterExpression::parse(chain.arg(count));
    int lookups = 0;
    auto lookup = [&](int id) {
        return [&lookups, id](const QString&, QVariant& value) {
            ++lookups;
            value = id;
            return true;
        };
    };
    EXPECT_FALSE(e.matches(lookup(2)));
    EXPECT_EQ(lookups, count);
    EXPECT_TRUE(e.matches(lookup(1)));
    EXPECT_TRUE(e.matches(lookup(count)));
    // The same with And, and with a trailing "Or" the user forgot to finish.
    EXPECT_FALSE(
        matches(QStringLiteral("ID_Cost=7 And ").repeated(count) + QStringLiteral("ID_Cost=1"), row));
    EXPECT_THROW(FilterExpression::parse(QStringLiteral("ID_Cost=1 Or ").repeated(count)),
                 std::runtime_error);
}

TEST(FilterExpression, APercentSignInTheTextIsNotTakenForAPlaceholder) {
    try {
        FilterExpression::parse(QStringLiteral("Name = '%1 %2"));
        FAIL() << "an open quote was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(
            QString::fromStdString(e.what()).contains(QStringLiteral("\"Name = '%1 %2\" (позиція 8)")))
            << e.what();
    }
}
