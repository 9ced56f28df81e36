// velta2: the program. The working folder is the current directory; there is no command line.
//
// One environment variable serves measurement only: with VELTA_EXIT_WHEN_SHOWN set, the program
// leaves as soon as its main window has been shown and painted, printing "shown" on its standard
// output, without the exit question and without writing anything (no layout, no registry
// values); the start-up bench times a start this way. The first-run steps still run as usual.

#include "app/startup.h"
#include "app/tmain.h"
#include "core/number_format.h"
#include "ui/program_look.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The registry's profile file lives in the configuration folder of this name.
    QApplication::setApplicationName(QStringLiteral("Velta2"));
    velta::ui::applyProgramLook(app);
    velta::core::NumberFormat::setCurrent(velta::core::NumberFormat::fromSystemLocale());

    velta::app::Startup::Options options;
    options.workingFolder = QDir::currentPath();
    options.handleEndSignals = true;
    velta::app::Startup startup(std::move(options));
    QObject::connect(&startup, &velta::app::Startup::quitRequested, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    startup.run();
    if (qEnvironmentVariableIsSet("VELTA_EXIT_WHEN_SHOWN") && !startup.failed()) {
        QTimer::singleShot(0, &app, [&startup] {
            startup.mainWindow()->repaint();
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QApplication::exit(0);
        });
    }
    return QApplication::exec();
}
