/*
 * Loads and saves the settings of one working folder through an IniFile opened on velta.ini there,
 * with the registry WorkPath as the default of both folder keys. Every load reads each key with
 * the struct's own field as the fallback, so a missing key keeps the value the struct starts with.
 * Every save first turns automatic flushing off, writes all its keys, then flushes once and
 * reports whether that flush succeeded. Settings::save writes the registry WorkPath only after the
 * flush, using the folder the save decided on. statementTimeLimit reads its single key again on
 * each call.
 */
#include "core/settings.h"

#include "core/ini_file.h"
#include "core/registry.h"
#include "core/text_functions.h"

#include <QDir>

namespace velta::core {
namespace {

using namespace ini_keys;

// WorkPath of the registry, with the "~" rule applied.
QString registryWorkPath(const QString& workingFolder, Registry& registry) {
    // The working folder is the default, so a registry without the key yields the working folder
    // itself.
    QString path = registry.readString(registry_keys::kVelta2, registry_keys::kWorkPath, workingFolder);
    // Any "~" anywhere in the path triggers the replacement, not only a short-name part.
    if (path.contains(u'~')) {
        // A short 8.3 path left by the old installation points nowhere useful.
        path = workingFolder;
        // Writing the corrected path back means later loads read the working folder directly
        // instead of repeating this replacement.
        registry.writeString(registry_keys::kVelta2, registry_keys::kWorkPath, path);
    }
    return path;
}

// Only existing entries are filled. The list's size, set by the struct defaults, decides how many
// keys are read, and key i is the prefix plus i+1, so entry 0 reads the key ending in "1". A
// missing key leaves that entry's default in place.
void readWidths(const IniFile& ini, const QString& prefix, QList<int>& widths) {
    for (qsizetype i = 0; i < widths.size(); ++i)
        widths[i] = ini.readInteger(kInterface, prefix + QString::number(i + 1), widths[i]);
}

// There is one key per entry, numbered from 1 as in readWidths. Entries beyond the default list's
// length are written, but a later load reads them only if the default list is that long.
void writeWidths(IniFile& ini, const QString& prefix, const QList<int>& widths) {
    for (qsizetype i = 0; i < widths.size(); ++i)
        ini.writeInteger(kInterface, prefix + QString::number(i + 1), widths[i]);
}

} // namespace

QString iniPath(const QString& workingFolder) {
    return QDir(workingFolder).filePath(kFileName);
}

Settings Settings::load(const QString& workingFolder) {
    return load(workingFolder, Registry::system());
}

Settings Settings::load(const QString& workingFolder, Registry& registry) {
    // The ini file is only read here. The single write a load can make goes to the registry,
    // through registryWorkPath.
    const IniFile ini(iniPath(workingFolder));
    // This is computed first because it is the fallback for both folder keys. It may write the
    // registry even when the ini file holds both folders.
    const QString workPath = registryWorkPath(workingFolder, registry);
    Settings s;
    s.workFolder = ini.readString(kSetup, kWorkFolder, workPath);
    s.templatesFolder = ini.readString(kSetup, kTemplatesFolder, workPath);

    // Each lambda passes the field's current value as the fallback, so an absent key keeps the
    // default; for example, a missing "Процент НДС" leaves percentNDS at "20".
    const auto text = [&](const QString& key, QString& field) {
        field = ini.readString(kOrganisation, key, field);
    };
    const auto flag = [&](const QString& key, bool& field) {
        field = ini.readBool(kOrganisation, key, field);
    };
    text(kFirmName, s.firmName);
    text(kBossFIO, s.bossFIO);
    text(kBossPOS, s.bossPOS);
    text(kBossPOS2, s.bossPOS2);
    text(kBossDOC, s.bossDOC);
    text(kWorkerFIO, s.workerFIO);
    text(kWorkerPOS, s.workerPOS);
    text(kFirmCode, s.firmCode);
    text(kFirmLicense, s.firmLicense);
    text(kFirmBank, s.firmBank);
    text(kFirmCity, s.firmCity);
    text(kFirmAddress, s.firmAddress);
    text(kFirmPhone, s.firmPhone);
    text(kFirmeMail, s.firmeMail);
    text(kFirmeNDSCode, s.firmeNDSCode);
    flag(kNDS, s.nds);
    text(kPercentNDS, s.percentNDS);
    flag(kEDP, s.edp);
    text(kPercentEDP, s.percentEDP);
    flag(kExpertise, s.expertise);
    text(kPercentExpertise, s.percentExpertise);
    text(kMinSumExpertise, s.minSumExpertise);
    flag(kAutoGeneralProvisions, s.autoGeneralProvisions);
    flag(kIndex, s.index);
    flag(kAutoDateStart, s.autoDateStart);
    flag(kAutoDateFinish, s.autoDateFinish);
    // This key is in the same section but is read as an integer, outside the lambdas.
    s.paramListHeight = ini.readInteger(kOrganisation, kParamListHeight, s.paramListHeight);
    return s;
}

Settings::SaveResult Settings::save(const QString& workingFolder) const {
    return save(workingFolder, Registry::system());
}

Settings::SaveResult Settings::save(const QString& workingFolder, Registry& registry) const {
    // The file of the folder the program worked in until now: the settings
    // just saved stay there even when the working folder changes.
    IniFile ini(iniPath(workingFolder));
    // Turned off so that all the writes below reach the file together at the flush.
    ini.setAutoFlush(false);

    SaveResult result;
    // This starts as the current folder, so a blank folder field keeps the program where it is.
    result.workingFolder = workingFolder;
    // The field is stored as typed, even blank or with blanks around it; only the returned folder
    // is trimmed.
    ini.writeString(kSetup, kWorkFolder, workFolder);
    if (!workFolder.trimmed().isEmpty())
        result.workingFolder = TrimPathDelimiter(workFolder);
    ini.writeString(kSetup, kTemplatesFolder, templatesFolder);
    // A blank templates field leaves result.templatesFolder empty, which SaveResult defines as
    // unchanged.
    if (!templatesFolder.trimmed().isEmpty())
        result.templatesFolder = TrimPathDelimiter(templatesFolder);

    const auto text = [&](const QString& key, const QString& field) {
        ini.writeString(kOrganisation, key, field);
    };
    const auto flag = [&](const QString& key, bool field) { ini.writeBool(kOrganisation, key, field); };
    text(kFirmName, firmName);
    text(kBossFIO, bossFIO);
    text(kBossPOS, bossPOS);
    text(kBossPOS2, bossPOS2);
    text(kBossDOC, bossDOC);
    text(kWorkerFIO, workerFIO);
    text(kWorkerPOS, workerPOS);
    text(kFirmCode, firmCode);
    text(kFirmLicense, firmLicense);
    text(kFirmBank, firmBank);
    text(kFirmCity, firmCity);
    text(kFirmAddress, firmAddress);
    text(kFirmPhone, firmPhone);
    text(kFirmeMail, firmeMail);
    text(kFirmeNDSCode, firmeNDSCode);
    text(kPercentNDS, percentNDS);
    text(kPercentEDP, percentEDP);
    text(kPercentExpertise, percentExpertise);
    text(kMinSumExpertise, minSumExpertise);
    flag(kNDS, nds);
    flag(kEDP, edp);
    flag(kExpertise, expertise);
    flag(kAutoGeneralProvisions, autoGeneralProvisions);
    flag(kIndex, index);
    flag(kAutoDateStart, autoDateStart);
    flag(kAutoDateFinish, autoDateFinish);
    // One atomic replacement of the file for the whole save.
    result.written = ini.flush();

    // This runs whatever the flush returned; result.written is the only report of a failed ini
    // write.
    registry.writeString(registry_keys::kVelta2, registry_keys::kWorkPath, result.workingFolder);
    return result;
}

// The file is opened on every call, so an edited key applies at the next call. For example, 0 or
// -5 gives 60, while 1 stays 1.
int statementTimeLimit(const QString& workingFolder) {
    const int seconds =
        IniFile(iniPath(workingFolder)).readInteger(kSetup, kStatementTimeLimit, kDefaultStatementTimeLimit);
    return seconds >= 1 ? seconds : kDefaultStatementTimeLimit;
}

// Each integer falls back to its struct default, and readWidths covers the five column lists.
InterfaceSettings InterfaceSettings::load(const QString& workingFolder) {
    const IniFile ini(iniPath(workingFolder));
    InterfaceSettings s;
    s.bottomPanelHeight = ini.readInteger(kInterface, kBottomPanelHeight, s.bottomPanelHeight);
    s.valuePanelHeight = ini.readInteger(kInterface, kValuePanelHeight, s.valuePanelHeight);
    s.sectionsPanelWidth = ini.readInteger(kInterface, kSectionsPanelWidth, s.sectionsPanelWidth);
    s.collectionsPanelWidth = ini.readInteger(kInterface, kCollectionsPanelWidth, s.collectionsPanelWidth);
    s.paramsPanelWidth = ini.readInteger(kInterface, kParamsPanelWidth, s.paramsPanelWidth);
    s.savedCostId = ini.readInteger(kInterface, kSavedCostId, s.savedCostId);
    s.sortOrder = ini.readInteger(kInterface, kSortOrder, s.sortOrder);
    readWidths(ini, kCostColumnWidth, s.costColumnWidths);
    readWidths(ini, kCollectionsColumnWidth, s.collectionsColumnWidths);
    readWidths(ini, kSectionsColumnWidth, s.sectionsColumnWidths);
    readWidths(ini, kParamsColumnWidth, s.paramsColumnWidths);
    readWidths(ini, kValuesColumnWidth, s.valuesColumnWidths);
    s.bottomPanelVisible = ini.readBool(kInterface, kBottomPanelVisible, s.bottomPanelVisible);
    s.activePrintButton = ini.readString(kInterface, kActivePrintButton, s.activePrintButton);
    return s;
}

// Unlike Settings::save, this writes only section "Интерфейс", and it returns the flush result.
bool InterfaceSettings::save(const QString& workingFolder, bool writeSavedCostId) const {
    IniFile ini(iniPath(workingFolder));
    ini.setAutoFlush(false);
    ini.writeInteger(kInterface, kBottomPanelHeight, bottomPanelHeight);
    ini.writeInteger(kInterface, kValuePanelHeight, valuePanelHeight);
    ini.writeInteger(kInterface, kSectionsPanelWidth, sectionsPanelWidth);
    ini.writeInteger(kInterface, kCollectionsPanelWidth, collectionsPanelWidth);
    ini.writeInteger(kInterface, kParamsPanelWidth, paramsPanelWidth);
    // Skipping the write leaves the key the file already holds, so the remembered record survives
    // a session without an open, non-empty list.
    if (writeSavedCostId)
        ini.writeInteger(kInterface, kSavedCostId, savedCostId);
    ini.writeInteger(kInterface, kSortOrder, sortOrder);
    ini.writeBool(kInterface, kBottomPanelVisible, bottomPanelVisible);
    ini.writeString(kInterface, kActivePrintButton, activePrintButton);
    writeWidths(ini, kCostColumnWidth, costColumnWidths);
    writeWidths(ini, kCollectionsColumnWidth, collectionsColumnWidths);
    writeWidths(ini, kSectionsColumnWidth, sectionsColumnWidths);
    writeWidths(ini, kParamsColumnWidth, paramsColumnWidths);
    writeWidths(ini, kValuesColumnWidth, valuesColumnWidths);
    return ini.flush();
}

} // namespace velta::core
