// The rates a template sees: the estimate's flag decides when it is set, the
// settings' switch when it is NULL.

#include "documents/report/report_variables.h"

#include "core/settings.h"

#include <gtest/gtest.h>

using namespace velta::report;

namespace {

// Returns the first variable with that name. ADD_FAILURE records a failure without stopping the
// test, and the default Value is returned so the other names are still checked.
velta::script::Value find(const std::vector<std::pair<QString, velta::script::Value>>& vars,
                          const char* name) {
    for (const auto& [n, v] : vars)
        if (n == QLatin1String(name))
            return v;
    ADD_FAILURE() << "no variable " << name;
    return {};
}

} // namespace

// Each case feeds the same flag for all three rates. "F" gives 0 even with the switches on. "T"
// gives the setting's "20" even with them off. A null flag follows the switch. An empty string
// with the switches on gives "20".
TEST(ReportVariables, RatesFollowTheEstimateFlagOrTheSettings) {
    const struct {
        QVariant flag;
        bool settingOn;
        const char* expected; // "0" is the number 0
    } cases[] = {
        {QVariant(QStringLiteral("F")), true, "0"},
        {QVariant(QStringLiteral("T")), false, "20"},
        {QVariant(), true, "20"},
        {QVariant(), false, "0"},
        {QVariant(QString()), true, "20"},
        {QVariant(QStringLiteral("T")), true, "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag.toString().toStdString() + (c.settingOn ? " on" : " off"));
        velta::core::Settings s;
        // All three switches and all four stored values are set alike, so every checked variable
        // must follow the same rule.
        s.nds = s.edp = s.expertise = c.settingOn;
        s.percentNDS = s.percentEDP = s.percentExpertise = s.minSumExpertise = QStringLiteral("20");
        const auto vars =
            programVariables(s, QStringLiteral("/w"), QStringLiteral("/t"), {c.flag, c.flag, c.flag});
        for (const char* name : {"PercentNDS", "PercentEDP", "PercentExpertise", "MinSumExpertise"}) {
            const velta::script::Value v = find(vars, name);
            // "0" means the integer 0; any other expected value must be a string equal to it.
            if (QLatin1String(c.expected) == QLatin1String("0")) {
                EXPECT_TRUE(v.isInteger()) << name;
                EXPECT_EQ(v.toInt(), 0) << name;
            } else {
                EXPECT_TRUE(v.isString()) << name;
                EXPECT_EQ(v.toString(), QLatin1String(c.expected)) << name;
            }
        }
    }
    // Default settings except the firm name, and an empty flag list. Twenty-one variables come in
    // a fixed order: StartPath first, the firm name third, and FirmeNDSCode (spelled as it stands)
    // seventeenth.
    velta::core::Settings s;
    s.firmName = QStringLiteral("ТОВ Земля");
    const auto vars = programVariables(s, QStringLiteral("/w"), QStringLiteral("/t"), {});
    ASSERT_EQ(vars.size(), 21u);
    EXPECT_EQ(vars[0].first, QStringLiteral("StartPath"));
    EXPECT_EQ(vars[2].second.toString(), QStringLiteral("ТОВ Земля"));
    EXPECT_EQ(vars[16].first, QStringLiteral("FirmeNDSCode"));
}
