#include "app/startup.h"

#include "app/tabout.h"
#include "app/tmain.h"
#include "app/tsetup.h"
#include "core/ini_file.h"
#include "core/registry.h"
#include "core/settings.h"
#include "core/text_functions.h"
#include "data/database.h"
#include "data/index_coefficient.h"
#include "data/tdm4.h"
#include "documents/main_report_script.h"
#include "ui/help_window.h"
#include "ui/program_info.h"
#include "ui/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <exception>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velta::app {

using namespace core::ini_keys;
namespace rk = core::registry_keys;

QString TemplatesFolderValue(const QString& stored, const QString& workingFolder) {
    const QString folder = core::TrimPathDelimiter(stored);
    return folder.trimmed().isEmpty() ? workingFolder : folder;
}

QString PreviousVersionFolder(const QString& registryValue) {
    if (registryValue.isEmpty())
        return kPreviousVersionDefault;
    if (registryValue.contains(u'~'))
        return registryValue.left(2) + kPreviousVersionDefault.mid(2);
    return registryValue;
}

namespace {

// A file of the previous version's folder. The folder comes from the registry and is usually a
// Windows path: one that is not absolute on this system is not looked into at all, so that
// nothing is ever read relative to the working folder by mistake.
QString previousFile(const QString& folder, const QString& name) {
    if (QDir::isRelativePath(folder))
        return {};
    return QDir(folder).filePath(name);
}

bool fileIn(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

FirstRunResult RunFirstRunSteps(const QString& workingFolder, core::Registry& registry,
                                ui::Prompter& prompter, const PreviousVersionImport& import,
                                const std::function<void()>& openSettings) {
    FirstRunResult result;
    const QString ini = core::iniPath(workingFolder);

    // A folder without settings takes over the previous version's folder.
    if (!QFileInfo::exists(ini)) {
        result.previousFolder =
            PreviousVersionFolder(registry.readString(rk::kPreviousVersion, rk::kWorkPath));
        const QString previousIni = previousFile(result.previousFolder, kFileName);
        if (fileIn(previousIni)) {
            // QFile::copy never replaces an existing file.
            result.settingsCopied = QFile::copy(previousIni, ini);
            const QString costTable = previousFile(result.previousFolder, QStringLiteral("Cost.db"));
            if (import.estimates && fileIn(costTable) && prompter.confirm(kImportEstimatesQuestion))
                import.estimates(costTable);
            const QString templatesTable =
                previousFile(result.previousFolder, QStringLiteral("ListService.db"));
            if (import.templates && fileIn(templatesTable) && prompter.confirm(kImportTemplatesQuestion))
                import.templates(templatesTable);
            result.takenOver = true;
        }
    }

    // The settings file, created when missing.
    if (!QFileInfo::exists(ini)) {
        QFile file(ini);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.close();
    }
    core::IniFile settings(ini);
    const QString firmName = settings.readString(kOrganisation, kFirmName);

    // The taken-over settings now belong to this folder.
    if (result.takenOver) {
        registry.writeString(rk::kVelta2, rk::kWorkPath, workingFolder);
        settings.setAutoFlush(false);
        settings.writeString(kSetup, kWorkFolder, workingFolder);
        settings.writeString(kSetup, kTemplatesFolder, workingFolder);
        settings.flush();
    }

    // An organisation without a name is asked for its details.
    if (firmName.isEmpty() && openSettings) {
        openSettings();
        result.settingsOpened = true;
    }
    return result;
}

#ifdef Q_OS_UNIX
namespace {

// The signals that ask a program to end. The database engine catches SIGTERM and SIGINT itself
// when it starts and only shuts itself down, which would leave the window running on closed
// databases; the program takes them over once the engine is up.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_endSignalWrite = -1;

extern "C" void onEndSignal(int) {
    // Only async-signal-safe work here: one byte down the pipe, read by the event loop.
    const int saved = errno;
    const char byte = 1;
    if (g_endSignalWrite >= 0) [[maybe_unused]]
        const ssize_t written = ::write(g_endSignalWrite, &byte, 1);
    errno = saved;
}

} // namespace

struct Startup::EndSignals {
    int fds[2] = {-1, -1};
    struct sigaction previous[std::size(kEndSignals)] = {};
    bool claimed = false;
    std::unique_ptr<QSocketNotifier> notifier;
};
#else
struct Startup::EndSignals {};
#endif

Startup::Startup(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)),
      m_registry(m_options.registry ? *m_options.registry : core::Registry::system()),
      m_prompter(m_options.prompter ? *m_options.prompter : ui::Prompter::current()),
      m_workingFolder(m_options.workingFolder), m_templatesFolder(m_options.workingFolder) {}

Startup::~Startup() {
    removeEndSignals();
    // The windows go before the data module whose datasets they show.
    m_setup.reset();
    m_main.reset();
    m_reportScript.reset();
    m_dm.reset();
}

void Startup::run() {
    // A request to end can come at any moment from here on; it is answered once the program's
    // event loop runs (see requestQuit).
    if (m_options.handleEndSignals)
        installEndSignals();

    // The splash, seen while the rest loads, and the log's header.
    m_splash = std::make_unique<TAbout>(m_workingFolder);
    m_splash->showCentred();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize();
    m_log.open(m_workingFolder);
    m_log.write(StartLogHeader::current(m_workingFolder, screenSize).lines());

    // The main window on the working folder. Its datasets do not exist yet.
    m_failed = false;
    m_templatesFolder = m_workingFolder;
    m_main = std::make_unique<TMain>(m_workingFolder, m_prompter);
    ui::setHelpFile(ui::findHelpFile(m_workingFolder));
    if (QFileInfo::exists(core::iniPath(m_workingFolder))) {
        const core::IniFile ini(core::iniPath(m_workingFolder));
        m_templatesFolder = TemplatesFolderValue(ini.readString(kSetup, kTemplatesFolder), m_workingFolder);
        m_main->restoreInterface();
    }
    m_main->closeRequested = [this] { return mainClosing(); };
    m_main->settingsRequested = [this] { return setup().showSettings(); };
    connect(m_main.get(), &TMain::shown, this, &Startup::mainShown);
    connect(m_main.get(), &TMain::activated, this, &Startup::mainActivated);
    if (screen)
        m_main->setGeometry(screen->availableGeometry());
    m_main->setWindowState(Qt::WindowMaximized);

    // The data module.
    startDataModule();

    // The main window takes over from the splash.
    m_splash->hide();
    if (!m_exitCode)
        m_main->show();
    // A modal box of the start-up (the failure message, a first-run question) runs an event loop
    // of its own, and a quit asked for inside it ends only that loop: the program's own loop,
    // started after this returns, forgets it. So the request is asked again from within it.
    if (m_exitCode)
        QTimer::singleShot(0, this, [this] { emit quitRequested(*m_exitCode); });
}

void Startup::startDataModule() {
    data::TDM4::Options options;
    options.workingFolder = m_workingFolder;
    options.database = data::DatabaseSettings::load(m_workingFolder);
    options.registry = &m_registry;
    options.programVersion = ui::programVersion();
    options.log = [this](const QString& line) { m_log.write(line); };
    // The engine took SIGTERM and SIGINT over when it started: the program takes them back before
    // the longer part of the start (the upgrade, the datasets) begins.
    options.connected = [this] { claimEndSignals(); };
    m_dm = std::make_unique<data::TDM4>(std::move(options));

    QString openingError;
    bool connected = false;
    try {
        connected = m_dm->start();
    } catch (const std::exception& e) {
        // The datasets opened so far stay open and the program goes on with them.
        connected = true;
        openingError = QString::fromUtf8(e.what());
    }
    m_log.close();
    // A start that failed to connect started the engine all the same.
    claimEndSignals();

    if (!connected) {
        m_failed = true;
        m_splash->hide(); // the message must not sit under the splash
        if (!m_dm->connectionError().isEmpty())
            m_prompter.notice(m_dm->connectionError());
        return;
    }
    m_main->attachData(m_dm.get());
    // The script in whose context the report library's Evaluate runs, for the whole run.
    m_reportScript = std::make_unique<documents::MainReportScript>(m_dm.get());
    if (!openingError.isEmpty()) {
        m_splash->hide();
        m_prompter.error(openingError);
    }
}

TSetup& Startup::setup() {
    if (!m_setup) {
        m_setup = std::make_unique<TSetup>(m_workingFolder, m_registry, m_main.get());
        // Save moves the running program to the chosen folder: whatever locates its files by the
        // working folder from now on (the settings the calculation and the header editor read,
        // the layout and saved estimate written at exit) follows; the databases stay open where
        // they are.
        connect(m_setup.get(), &TSetup::foldersChanged, this,
                [this](const QString& working, const QString& templates) {
                    m_workingFolder = working;
                    m_templatesFolder = templates;
                    if (m_main)
                        m_main->setWorkingFolder(working);
                    if (m_dm)
                        m_dm->setWorkingFolder(working);
                });
    }
    return *m_setup;
}

void Startup::mainShown() {
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (!m_dm || !m_dm->isServiceConnected() || !m_dm->isVeltaConnected()) {
        // The activation ends such a program; on a desktop that activates no window by itself
        // the end must not wait for a click.
        QTimer::singleShot(0, this, &Startup::endIfNotConnected);
        return;
    }
    if (!m_dm->TbCost().isOpen())
        return;
    // The list stands in its stored sort order with the estimate the user last worked on current
    // (the main window applied both when the data came). The user's own entries of the Print menu
    // (reports.lst) come with the report printing.

    bool empty = false;
    try {
        empty = m_dm->hasNoEstimates();
    } catch (const std::exception& e) {
        m_prompter.error(QString::fromUtf8(e.what()));
        return;
    }
    if (empty)
        RunFirstRunSteps(m_workingFolder, m_registry, m_prompter, m_options.import,
                         [this] { setup().showSettings(); });
}

void Startup::mainActivated() {
    endIfNotConnected();
}

void Startup::endIfNotConnected() {
    if (m_exitCode || !m_dm || m_dm->isServiceConnected())
        return;
    m_ending = true;
    requestQuit(1);
}

void Startup::requestQuit(int exitCode) {
    // The first reason to end gives the exit code; every later request asks again, so that no
    // request is lost whatever event loop happens to receive it.
    if (!m_exitCode)
        m_exitCode = exitCode;
    emit quitRequested(*m_exitCode);
}

bool Startup::mainClosing() {
    if (m_ending)
        return true;
    if (!m_failed && !m_prompter.confirm(kExitQuestion))
        return false;
    exitWrites();
    return true;
}

void Startup::endBySignal() {
    if (!m_ending) {
        m_ending = true;
        exitWrites();
    }
    // The settings window (the first run opens it during the start-up) is left unsaved, as its
    // Cancel would: hiding it ends its own event loop, which the quit request alone leaves on
    // screen until the program's objects go.
    if (m_setup && m_setup->isVisible())
        m_setup->hide();
    requestQuit(0);
}

void Startup::installEndSignals() {
#ifdef Q_OS_UNIX
    if (m_endSignals)
        return;
    auto handlers = std::make_unique<EndSignals>();
    if (::pipe2(handlers->fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the default handling stays
    handlers->notifier = std::make_unique<QSocketNotifier>(handlers->fds[0], QSocketNotifier::Read);
    connect(handlers->notifier.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(m_endSignals->fds[0], bytes, sizeof bytes) > 0) {
        }
        endBySignal();
    });
    m_endSignals = std::move(handlers);
    g_endSignalWrite = m_endSignals->fds[1];
    claimEndSignals();
#endif
}

void Startup::claimEndSignals() {
#ifdef Q_OS_UNIX
    if (!m_endSignals)
        return;
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // The handlers found before the program's first claim are the ones given back at the end.
    const bool first = !m_endSignals->claimed;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
        ::sigaction(kEndSignals[i], &action, first ? &m_endSignals->previous[i] : nullptr);
    m_endSignals->claimed = true;
#endif
}

void Startup::removeEndSignals() {
#ifdef Q_OS_UNIX
    if (!m_endSignals)
        return;
    if (m_endSignals->claimed) {
        for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
            ::sigaction(kEndSignals[i], &m_endSignals->previous[i], nullptr);
    }
    g_endSignalWrite = -1;
    m_endSignals->notifier.reset();
    ::close(m_endSignals->fds[0]);
    ::close(m_endSignals->fds[1]);
    m_endSignals.reset();
#endif
}

void Startup::exitWrites() {
    // A start that could not open its databases leaves everything as it found it: its window
    // never showed the user's layout, and a version written now would make the next start skip
    // the upgrade checks that this one never ran.
    if (m_failed || m_exitWritten)
        return;
    m_exitWritten = true;

    // The layout, with the key of the estimate to make current at the next start.
    m_main->storeInterface();

    if (m_dm) {
        // Every command has committed already; this is the last word for what the exit posts.
        for (void (data::TDM4::*commit)() : {&data::TDM4::commitService, &data::TDM4::commitVelta}) {
            try {
                (m_dm.get()->*commit)();
            } catch (const std::exception& e) {
                m_prompter.error(QString::fromUtf8(e.what()));
            }
        }
        try {
            if (m_dm->isServiceConnected())
                data::rememberIndexCoefficient(*m_dm->service(), m_registry);
        } catch (...) {
        }
    }
    m_registry.writeString(rk::kVelta2, rk::kVersion, ui::programVersion());
}

} // namespace velta::app
