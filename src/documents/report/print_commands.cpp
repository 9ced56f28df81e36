/*
 * Maps the program's print commands to template paths and turns a chosen file into pages for the
 * preview. A file ending in FP3 is read back with openPrepared. One ending in FR3 is loaded with
 * loadFr3File and run by ReportEngine over a Tdm4ReportData, after the program's variables are set
 * from velta.ini and from the flags of the current TbCost row. currentCostValue is how these
 * functions read that row, and writeNewTemplate writes the starting XML of an empty template
 * through QSaveFile.
 */
#include "documents/report/print_commands.h"

#include "core/ini_file.h"
#include "core/settings.h"
#include "core/text_functions.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "documents/report/fr3_reader.h"
#include "documents/report/prepared_file.h"
#include "documents/report/report_data.h"
#include "documents/report/report_engine.h"
#include "documents/report/report_menu.h"
#include "documents/report/report_model.h"
#include "documents/report/report_variables.h"
#include "documents/tdm4_script_access.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace velta::report {

namespace {

// A closed or empty TbCost gives an invalid QVariant, so a caller that takes toString gets an
// empty string and the flags get invalid values instead of an error.
QVariant currentCostValue(data::TDM4& dm, const QString& field) {
    data::Dataset& cost = dm.TbCost();
    if (!cost.isOpen() || cost.isEmpty())
        return {};
    return cost.value(field);
}

} // namespace

QString templatesFolderOf(const QString& workingFolder) {
    const core::IniFile ini(core::iniPath(workingFolder));
    const QString stored =
        core::TrimPathDelimiter(ini.readString(core::ini_keys::kSetup, core::ini_keys::kTemplatesFolder));
    // Only the blank test trims spaces; a non-blank setting is returned as TrimPathDelimiter left
    // it.
    return stored.trimmed().isEmpty() ? workingFolder : stored;
}

QString printCommandTemplate(const QString& command, data::TDM4& dm, const QString& templatesFolder) {
    QString name;
    if (command == QLatin1String("aPrint1"))
        name = QStringLiteral("Смета.fr3");
    else if (command == QLatin1String("aPrint2"))
        name = QStringLiteral("Смета2.fr3");
    else if (command == QLatin1String("aPrintScore"))
        name = QStringLiteral("Счёт.fr3");
    else if (command == QLatin1String("aPrintAgreement"))
        name = contractTemplateName(currentCostValue(dm, QStringLiteral("Cust_FIO")).toString(),
                                    currentCostValue(dm, QStringLiteral("Cust_Post")).toString());
    else if (command == QLatin1String("aPrintAkt"))
        name = QStringLiteral("Акт сдачи выполненных работ.fr3");
    // An unknown command leaves name empty, which gives an empty path rather than the templates
    // folder itself.
    return name.isEmpty() ? QString() : QDir(templatesFolder).filePath(name);
}

bool printCommandBecomesActive(const QString& command) {
    return command == QLatin1String("aPrint1") || command == QLatin1String("aPrint2");
}

TemplateFileKind templateFileKind(const QString& path) {
    // Example: "a.fr3" and "OLD.FR3" are templates and "a.fp3" is prepared; a path shorter than
    // three characters never matches and is Other.
    const QString ending = path.right(3).toUpper();
    if (ending == QLatin1String("FR3"))
        return TemplateFileKind::Template;
    if (ending == QLatin1String("FP3"))
        return TemplateFileKind::Prepared;
    return TemplateFileKind::Other;
}

std::optional<PreparedReport> preparePreview(data::TDM4& dm, const PreviewRequest& request,
                                             QStringList* warnings) {
    // The existence check comes before the ending is looked at, so a missing file throws even when
    // its ending would have given nothing.
    if (!QFileInfo(request.path).isFile())
        throw ReportError(kMissingTemplateText + QDir::toNativeSeparators(request.path));
    const TemplateFileKind kind = templateFileKind(request.path);
    if (kind == TemplateFileKind::Other)
        return std::nullopt;
    if (kind == TemplateFileKind::Prepared)
        return openPrepared(request.path);

    const QString workingFolder = dm.workingFolder();
    const core::Settings settings = core::Settings::load(workingFolder);
    // Each flag is an invalid QVariant when TbCost has no current row; programVariables receives
    // them as they are.
    const EstimateFlags flags{currentCostValue(dm, QStringLiteral("fPDV")),
                              currentCostValue(dm, QStringLiteral("fEDP")),
                              currentCostValue(dm, QStringLiteral("fExpert"))};
    // Opened here when needed; this function does not close it again.
    if (!dm.TbCostField().isOpen())
        dm.TbCostField().open();

    Tdm4ReportData data(dm);
    // Null entries are skipped; the rest are registered under their alias before the engine runs,
    // so the template can name them beside the module's datasets.
    for (const auto& [alias, dataset] : request.extraDatasets)
        if (dataset)
            data.addDataset(alias, *dataset);
    documents::Tdm4ScriptAccess access(dm);
    // access and data are declared before engine, so they are destroyed after it and stay valid
    // for its whole life.
    ReportEngine engine(loadFr3File(request.path), data, &access);
    for (const auto& [name, value] :
         programVariables(settings, workingFolder, templatesFolderOf(workingFolder), flags))
        engine.setVariable(name, value);
    // A failure inside prepare throws ReportError, and the warnings gathered up to then are not
    // passed on.
    PreparedReport prepared = engine.prepare();
    if (warnings)
        *warnings << engine.warnings();
    return prepared;
}

void writeNewTemplate(const QString& path) {
    // The name goes into an XML attribute, hence the escaping: "a&b.fr3" gives
    // ReportOptions.Name="a&amp;b".
    const QString name = QFileInfo(path).completeBaseName().toHtmlEscaped();
    const QByteArray xml =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
            "<TfrxReport Version=\"4.0\" ScriptLanguage=\"PascalScript\" ReportOptions.Name=\"%1\" "
            "ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\">\r\n"
            "<TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" PaperSize=\"9\" "
            "Orientation=\"poPortrait\" LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" "
            "BottomMargin=\"10\" Font.Charset=\"1\" Font.Color=\"0\" Font.Height=\"-13\" Font.Name=\"Arial\" "
            "Font.Style=\"0\"/>\r\n"
            "</TfrxReport>\r\n")
            .arg(name)
            .toUtf8();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or a failed commit leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit())
        throw ReportError(QStringLiteral("%1: не вдається записати файл (%2)").arg(path, file.errorString()));
}

} // namespace velta::report
