/*
 * Builds the named values a template run starts with: the two paths, the organisation settings
 * copied as they are, and four rates that rate() resolves from an estimate flag and a settings
 * switch.
 */
#include "documents/report/report_variables.h"

#include "core/settings.h"

namespace velta::report {

namespace {

// A NULL flag (or the empty text, which is stored as NULL) leaves the choice to the settings.
script::Value rate(const QVariant& flag, bool settingOn, const QString& text) {
    // A null or invalid flag becomes empty text and any other flag is trimmed, then compared
    // case-sensitively. So " T " applies, "t" and "F" do not, and empty text defers to settingOn.
    const QString f = flag.isNull() || !flag.isValid() ? QString() : flag.toString().trimmed();
    const bool applies = f.isEmpty() ? settingOn : f == QLatin1String("T");
    // The two results differ in type: the settings text when the rate applies, the number 0 when
    // it does not.
    return applies ? script::Value(text) : script::Value(0);
}

} // namespace

std::vector<std::pair<QString, script::Value>> programVariables(const core::Settings& s,
                                                                const QString& startPath,
                                                                const QString& reportPath,
                                                                const EstimateFlags& flags) {
    using script::Value;
    // PercentExpertise and MinSumExpertise share fExpert and the expertise switch, so both apply
    // or neither does.
    return {
        {QStringLiteral("StartPath"), Value(startPath)},
        {QStringLiteral("ReportPath"), Value(reportPath)},
        {QStringLiteral("FirmName"), Value(s.firmName)},
        {QStringLiteral("BossFIO"), Value(s.bossFIO)},
        {QStringLiteral("BossPOS"), Value(s.bossPOS)},
        {QStringLiteral("WorkerFIO"), Value(s.workerFIO)},
        {QStringLiteral("WorkerPOS"), Value(s.workerPOS)},
        {QStringLiteral("BossPOS2"), Value(s.bossPOS2)},
        {QStringLiteral("BossDOC"), Value(s.bossDOC)},
        {QStringLiteral("FirmCode"), Value(s.firmCode)},
        {QStringLiteral("FirmLicense"), Value(s.firmLicense)},
        {QStringLiteral("FirmBank"), Value(s.firmBank)},
        {QStringLiteral("FirmCity"), Value(s.firmCity)},
        {QStringLiteral("FirmAddress"), Value(s.firmAddress)},
        {QStringLiteral("FirmPhone"), Value(s.firmPhone)},
        {QStringLiteral("FirmeMail"), Value(s.firmeMail)},
        {QStringLiteral("FirmeNDSCode"), Value(s.firmeNDSCode)},
        {QStringLiteral("PercentNDS"), rate(flags.fPDV, s.nds, s.percentNDS)},
        {QStringLiteral("PercentEDP"), rate(flags.fEDP, s.edp, s.percentEDP)},
        {QStringLiteral("PercentExpertise"), rate(flags.fExpert, s.expertise, s.percentExpertise)},
        {QStringLiteral("MinSumExpertise"), rate(flags.fExpert, s.expertise, s.minSumExpertise)},
    };
}

} // namespace velta::report
