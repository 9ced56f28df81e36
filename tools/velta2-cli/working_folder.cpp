#include "working_folder.h"

#include "data/schema/schema.h"
#include "data/tdm4.h"

#include <QDir>
#include <QFileInfo>

namespace velta::cli {

std::unique_ptr<data::TDM4> openWorkingFolder(const QString& workdir, const QString& command,
                                              QTextStream& err) {
    if (!QFileInfo(workdir).isDir()) {
        err << command << ": теки «" << workdir << "» не існує\n";
        return nullptr;
    }
    data::TDM4::Options options;
    options.workingFolder = QFileInfo(workdir).absoluteFilePath();
    options.database = data::DatabaseSettings::load(options.workingFolder);
    if (options.database.server.isEmpty()) {
        const QDir dir(options.workingFolder);
        for (const char* file : {data::schema::catalogueFileName, data::schema::estimatesFileName}) {
            if (!QFileInfo::exists(dir.filePath(QString::fromLatin1(file)))) {
                err << command << ": у теці «" << workdir << "» немає файлу " << file
                    << " (обидві бази даних створює velta2-cli create-databases ТЕКА)\n";
                return nullptr;
            }
        }
    }
    auto dm = std::make_unique<data::TDM4>(options);
    if (!dm->start()) {
        err << dm->connectionError() << '\n';
        return nullptr;
    }
    return dm;
}

} // namespace velta::cli
