#include "ui/program_look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <QWidget>

#include <algorithm>

namespace velta::ui {

bool installQtUkrainian(QApplication& app) {
    // Qt's own dialogs and menus (the colour and folder choosers, a text field's context menu, the
    // standard buttons of a question) speak the program's language whatever the system locale is.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase_uk", "qt_uk"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(catalogue), folder)) {
            QApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

void applyProgramLook(QApplication& app) {
    installQtUkrainian(app);
    const QString family = QStringLiteral("Liberation Sans");
    if (!QFontDatabase::families().contains(family))
        return;
    QFont font = QApplication::font();
    font.setFamily(family);
    app.setFont(font);
}

int boundedToScreen(int value, ScreenAxis axis, const QWidget* window, int minimum) {
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without any screen a generous desktop's size stands in.
    const QSize available = screen ? screen->availableGeometry().size() : QSize(3840, 2160);
    const int limit = std::max(minimum, axis == ScreenAxis::Width ? available.width() : available.height());
    return std::clamp(value, minimum, limit);
}

} // namespace velta::ui
