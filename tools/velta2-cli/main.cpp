// velta2-cli: the command-line companion of Velta2. It links every library
// below the windows, so whatever it does is done exactly as the program does it.

#include "commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

using velta::cli::CommandTable;

namespace {

// Prints each command from the command table as its name, its usage (if it has one) and, on the
// next line, its summary; it goes to stdout when help is asked for and to stderr when no command
// was given.
void printHelp(QTextStream& out) {
    out << "Виклик: velta2-cli КОМАНДА [АРГУМЕНТИ]\n"
        << "       velta2-cli --version\n"
        << "       velta2-cli --help\n\n"
        << "Команди:\n";
    for (const auto* c : CommandTable::instance().all()) {
        out << "  " << c->name;
        if (!c->usage.isEmpty())
            out << ' ' << c->usage;
        out << "\n      " << c->summary << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    // Printing measures and paints text, which needs the GUI application
    // object; without a display it paints offscreen.
    const bool painting = argc > 1 && qstrcmp(argv[1], "print") == 0;
    // The offscreen platform is forced only when nothing has chosen a platform and there is
    // neither an X11 nor a Wayland display; this must come before the QGuiApplication is
    // constructed.
    if (painting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Held through the base class, so that only the print command pays for the GUI application.
    std::unique_ptr<QCoreApplication> application;
    if (painting)
        application = std::make_unique<QGuiApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velta2"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELTA_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Drops the program's own path, so that args begins with the command name.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        printHelp(err);
        // Usage errors (no command, unknown command) exit with 2, a command that throws with 1,
        // and help and version with 0.
        return 2;
    }
    // After this, args holds only the command's own arguments, which reach the command through the
    // context.
    const QString name = args.takeFirst();
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        out << VELTA_VERSION << '\n';
        return 0;
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        printHelp(out);
        return 0;
    }
    const auto* command = CommandTable::instance().find(name);
    if (!command) {
        err << "velta2-cli: невідома команда «" << name << "». Перелік команд: velta2-cli --help.\n";
        return 2;
    }
    velta::cli::CommandContext ctx{args, out, err};
    try {
        return command->run(ctx);
    } catch (const std::exception& e) {
        // Flushing first makes whatever the command already wrote appear before the error message.
        out.flush();
        err << "velta2-cli " << name << ": " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}
