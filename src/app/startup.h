#pragma once
// The road from program start to the first usable main window, and back out at exit: the
// splash TAbout shows and the start-up log opens with its header lines; the main window TMain is
// made on the working folder (the current directory) with its layout values, the templates folder
// and the saved estimate key read from velta.ini; the data module TDM4 connects the catalogue and
// then the estimates database and opens every dataset, writing its lines into the log, which is
// then closed; the splash hides and the main window shows. The application title is the splash's
// caption while the program loads.
//
// The main window's shown handler makes the saved estimate current and, on an empty estimates
// database, runs the first-run steps; its activation ends a program whose catalogue is not
// connected; its close handler asks "Бажаєте вийти з програми ?" and writes the layout, commits
// both databases and leaves the version in the registry.

#include "app/start_log.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velta::core {
class Registry;
}
namespace velta::data {
class TDM4;
}
namespace velta::documents {
class MainReportScript;
}
namespace velta::ui {
class Prompter;
}

namespace velta::app {

class TAbout;
class TMain;
class TSetup;

inline const QString kExitQuestion = QStringLiteral("Бажаєте вийти з програми ?");
inline const QString kImportEstimatesQuestion =
    QStringLiteral("Виконати імпорт кошторисів з попоредньої версії програми ЛУМАК ?");
inline const QString kImportTemplatesQuestion =
    QStringLiteral("Виконати імпорт шаблонів кошторисів з попоредньої версії програми ЛУМАК ?");
// Where the previous version was installed when its registry value says nothing useful.
inline const QString kPreviousVersionDefault = QStringLiteral("C:\\Program Files\\ЛУМАК");

// The templates folder from the stored value of "Папка с шаблонами": trimmed and without one
// trailing backslash; a blank value leaves it at the working folder.
QString TemplatesFolderValue(const QString& stored, const QString& workingFolder);

// The previous version's folder from its registry value WorkPath: empty gives the default
// folder, a short 8.3 path (one holding "~") the default folder on the same drive.
QString PreviousVersionFolder(const QString& registryValue);

// The import of the previous version's estimates (Cost.db) and templates (ListService.db). Each
// is offered with its question only when it is set and its table is in the previous folder.
struct PreviousVersionImport {
    std::function<void(const QString& costTable)> estimates;
    std::function<void(const QString& templatesTable)> templates;
};

struct FirstRunResult {
    QString previousFolder;      // empty when velta.ini was already in the working folder
    bool settingsCopied = false; // the previous folder's velta.ini was copied
    bool takenOver = false;      // the previous version's folder was taken over
    bool settingsOpened = false; // the organisation had no name: the settings window was opened
};

// The first-run steps of an empty estimates database. openSettings shows the settings window.
FirstRunResult RunFirstRunSteps(const QString& workingFolder, core::Registry& registry,
                                ui::Prompter& prompter, const PreviousVersionImport& import,
                                const std::function<void()>& openSettings);

class Startup : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The working folder: the program passes the current directory.
        QString workingFolder;
        // Not owned; nullptr: the system registry and the installed prompter.
        core::Registry* registry = nullptr;
        ui::Prompter* prompter = nullptr;
        PreviousVersionImport import;
        // The program's own: SIGTERM, SIGINT and SIGHUP end it the orderly way (see endBySignal).
        // Off for tests that run the start-up in-process.
        bool handleEndSignals = false;
    };

    explicit Startup(Options options, QObject* parent = nullptr);
    ~Startup() override;

    // The whole start: ends with the main window shown (its shown handler has run), unless the
    // program was asked to end meanwhile.
    void run();

    // The start-up failed flag: a database could not be opened.
    bool failed() const { return m_failed; }
    const QString& workingFolder() const { return m_workingFolder; }
    const QString& templatesFolder() const { return m_templatesFolder; }

    TAbout* splash() const { return m_splash.get(); }
    TMain* mainWindow() const { return m_main.get(); }
    data::TDM4* dataModule() const { return m_dm.get(); }
    // The settings window, created on first need (the first-run steps or "Сервіс" / "Параметри")
    // and kept until exit. Its Save moves the start-up, the main window and the data module to
    // the working folder it chose.
    TSetup& setup();

    // The main window's handlers.
    void mainShown();
    void mainActivated();
    // True lets the window close.
    bool mainClosing();
    // A request from outside to end (the session logging out, kill, Ctrl+C in the terminal):
    // nobody is there to answer the exit question, so the exit writes run without it and the
    // program ends with exit code 0.
    void endBySignal();

signals:
    // The program is to end with this exit code (a start whose databases could not be opened).
    void quitRequested(int exitCode);

private:
    void startDataModule();
    void endIfNotConnected();
    // What the exit leaves behind: the layout, the saved estimate, the commits and the registry
    // values.
    void exitWrites();
    // Every reason to end goes through here.
    void requestQuit(int exitCode);
    // The pipe that carries a signal into the event loop, with the handlers claimed.
    void installEndSignals();
    // Sets the program's handlers again (after the engine set its own).
    void claimEndSignals();
    void removeEndSignals();

    Options m_options;
    core::Registry& m_registry;
    ui::Prompter& m_prompter;
    QString m_workingFolder;
    QString m_templatesFolder;
    bool m_failed = false;
    bool m_shownOnce = false;
    bool m_ending = false;
    bool m_exitWritten = false;
    std::optional<int> m_exitCode; // set once the program is to end
    struct EndSignals;
    std::unique_ptr<EndSignals> m_endSignals;

    StartLog m_log;
    std::unique_ptr<TAbout> m_splash;
    std::unique_ptr<data::TDM4> m_dm;
    std::unique_ptr<documents::MainReportScript> m_reportScript; // over m_dm
    std::unique_ptr<TMain> m_main;                               // destroyed before the data module it shows
    std::unique_ptr<TSetup> m_setup;
};

} // namespace velta::app
