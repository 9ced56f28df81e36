/*
 * Opens a working folder's databases in three checked steps: the folder exists, its database files
 * are present, and the data module starts. At the first step that fails, it prints the reason and
 * returns nullptr.
 */
#include "working_folder.h"

#include "data/tdm4.h"

#include <QFileInfo>

namespace velta::cli {

std::unique_ptr<data::TDM4> openWorkingFolder(const QString& workdir, const QString& command,
                                              QTextStream& err) {
    if (!QFileInfo(workdir).isDir()) {
        err << command << ": теки «" << workdir << "» не існує\n";
        return nullptr;
    }
    data::TDM4::Options options;
    // The settings, the file check and the data module all receive this absolute path.
    options.workingFolder = QFileInfo(workdir).absoluteFilePath();
    options.database = data::DatabaseSettings::load(options.workingFolder);
    if (const QString missing = data::missingDatabaseFile(options.workingFolder, options.database);
        !missing.isEmpty()) {
        err << command << ": " << missing << '\n';
        return nullptr;
    }
    auto dm = std::make_unique<data::TDM4>(options);
    if (!dm->start()) {
        err << dm->connectionError() << '\n';
        return nullptr;
    }
    return dm;
}

} // namespace velta::cli
