#pragma once
// Where window tests put the pictures they take for looking at: $VELTA_SCREENS, or screens/ in the
// build folder.

#include <QDir>
#include <QString>

namespace velta::test {

inline QString screensFolder() {
    const QString folder = qEnvironmentVariable("VELTA_SCREENS", QStringLiteral(VELTA_BINARY_DIR "/screens"));
    QDir().mkpath(folder);
    return folder;
}

} // namespace velta::test
