#include "ui/program_look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace velta::ui {

void applyProgramLook(QApplication& app) {
    const QString family = QStringLiteral("Liberation Sans");
    if (!QFontDatabase::families().contains(family))
        return;
    QFont font = QApplication::font();
    font.setFamily(family);
    app.setFont(font);
}

} // namespace velta::ui
