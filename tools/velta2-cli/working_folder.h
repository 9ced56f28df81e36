#pragma once
// The databases of a working folder, opened by the commands of the companion
// the way the program opens them at start-up: through the data module, with
// the database settings of the folder's velta.ini (server, folder on the
// server, user, password).

#include <QString>
#include <QTextStream>

#include <memory>

namespace velta::data {
class TDM4;
}

namespace velta::cli {

// The data module started on workdir. On failure prints why, prefixed with
// the command's name, and returns nullptr: a folder that does not exist, a
// database file missing from it (with the embedded engine, which would name
// a missing file only by its own I/O text), or the engine's connection error.
std::unique_ptr<data::TDM4> openWorkingFolder(const QString& workdir, const QString& command,
                                              QTextStream& err);

} // namespace velta::cli
