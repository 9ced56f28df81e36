// The start-up and the exit of the program, run in-process on temporary working folders with both
// databases and the scripted prompter: the log, the first-run steps, the saved estimate, the exit
// question and writes, and the start whose databases cannot be opened.

#include "app/start_log.h"
#include "app/startup.h"
#include "app/tabout.h"
#include "app/tmain.h"
#include "app/tsetup.h"

#include "common/db_fixture.h"
#include "core/cp1251.h"
#include "core/ini_file.h"
#include "core/registry.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/tdm4.h"
#include "documents/orvik_library.h"
#include "script/script.h"
#include "ui/prompter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

using namespace velta;
using namespace velta::app;
using Kind = ui::ScriptedPrompter::Kind;
namespace keys = core::ini_keys;
namespace rk = core::registry_keys;

namespace {

// Reads the whole file, or gives an empty array when the file cannot be opened, so a missing log
// or ini compares as empty instead of stopping the test here.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces any existing content because of Truncate. The ASSERT_TRUE only returns from this
// helper, not from the calling test, as googletest fatal assertions do in subroutines.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Decodes the start log from cp1251 and splits it on CRLF. The final CRLF leaves one empty
// element, and only that one is dropped, so an empty line the log wrote itself stays. For example,
// "a\r\n\r\n" splits to "a", "", "" and becomes "a", "".
QStringList logLines(const QString& folder) {
    QString text = core::fromCp1251(readAll(QDir(folder).filePath(kStartLogFile)));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Closes the next modal window once it is up and tells which it was (its caption).
class ModalCloser {
public:
    // Polls every 10 ms, which only happens while some event loop spins, such as a modal window's
    // own loop inside Startup::run. The closer must therefore exist before start() is called. It
    // goes on closing every modal window that comes up while it lives, and keeps their captions in
    // the order they were closed.
    ModalCloser() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                m_titles.append(w->windowTitle());
                // qobject_cast gives null for any other window, so shownSettings stays
                // default-constructed unless a settings window was up. The copy is taken before
                // close, while the fields still hold what was shown.
                if (auto* setup = qobject_cast<TSetup*>(w))
                    m_shownSettings = setup->fieldSettings();
                // Closing stands for the user's title-bar close, which saves nothing of the
                // settings window, as NewInstallationOpensTheSettingsWithTheirDefaults checks by
                // finding no sections in the ini.
                w->close();
            }
        });
        m_timer.start();
    }
    const QStringList& titles() const { return m_titles; }
    const core::Settings& shownSettings() const { return m_shownSettings; }

private:
    QTimer m_timer;
    // Captions of the closed modal windows, oldest first; tests compare the whole list to prove
    // that exactly one window, or none, came up.
    QStringList m_titles;
    // Settings of the last settings window the closer saw, as its fields showed them.
    core::Settings m_shownSettings;
};

// Each test gets a working folder holding both databases with the shipped catalogue, a temporary
// registry folder used both as the system registry and as the profile registry, an empty
// previous-version folder and a scripted prompter.
class StartupTest : public ::testing::Test {
protected:
    // The system registry is pointed at the temporary folder so the start-up reads and writes
    // nothing outside it.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        core::setSystemRegistryFolder(m_registryFolder.path());
    }
    // Clears the system registry so a later test, with or without this fixture, does not see this
    // one's folder after it is removed.
    void TearDown() override { core::Registry::setSystem(nullptr); }

    // The working folder is the database folder itself, so the start-up opens the test databases
    // found there.
    QString wf() const { return m_folder.path(); }
    QString ini() const { return core::iniPath(wf()); }

    // Runs the whole start synchronously. An empty import means no import callbacks, so the
    // first-run steps can copy settings but ask no import question. processEvents lets queued work
    // posted during run finish before the test looks. Resetting the returned pointer ends the
    // program's objects; NonEmptyDatabaseWithoutIniRunsNoFirstRunSteps checks the main report
    // script is gone afterwards.
    std::unique_ptr<Startup> start(PreviousVersionImport import = {}) {
        Startup::Options o;
        o.workingFolder = wf();
        o.registry = &m_registry;
        o.prompter = &m_prompter;
        o.import = std::move(import);
        auto s = std::make_unique<Startup>(std::move(o));
        s->run();
        QApplication::processEvents();
        return s;
    }

    void addEstimates(int count) {
        // A connection of its own, committed and destroyed at the end of the helper, so the rows
        // are in the file before Startup opens it.
        data::Database velta(m_folder.estimatesPath(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        // Ids are ten times the number: count 3 gives ids 10, 20 and 30, which is why tests locate
        // 20 or store 20 as the saved estimate.
        for (int i = 1; i <= count; ++i)
            velta.run(QStringLiteral(R"(Insert Into "Cost" ("ID_Cost", "Cost_Number") Values (:ID, :N))"),
                      {{QStringLiteral("ID"), i * 10}, {QStringLiteral("N"), QString::number(i)}});
        velta.commit();
    }

    // A folder of the previous version holding the given files, registered as its WorkPath.
    QString previousVersion(const QStringList& files) {
        // Only the ini file name gets real content, a cp1251 ini naming the organisation; every
        // other name gets placeholder bytes, since the tests only check whether such a table is
        // offered or passed to an import.
        for (const QString& f : files)
            writeFile(m_previous.filePath(f), f == keys::kFileName
                                                  ? core::toCp1251(QStringLiteral("[Организация]\r\nНазвание "
                                                                                  "проектной организации=ТОВ "
                                                                                  "Старий запис\r\n"))
                                                  : QByteArray("old table"));
        // The first-run steps find the previous folder through this registry value.
        m_registry.writeString(rk::kPreviousVersion, rk::kWorkPath, m_previous.path());
        return m_previous.path();
    }

    // m_registry is built from m_registryFolder's path, and members initialise in declaration
    // order, so m_registryFolder must stay declared above it.
    test::DbFolder m_folder{test::Catalogue::Shipped};
    QTemporaryDir m_registryFolder;
    QTemporaryDir m_previous;
    core::ProfileRegistry m_registry{m_registryFolder.path()};
    ui::ScriptedPrompter m_prompter;
};

} // namespace

TEST(StartLog, WritesCp1251LinesWithTheDboRuleUntilClosed) {
    QTemporaryDir dir;
    StartLog log;
    ASSERT_TRUE(log.open(dir.path()));
    // Expected output: a leading "dbo." is dropped, so "dbo.Cost" becomes "Cost" and "dbo."
    // becomes an empty line, while "dbo." inside a line stays. close adds a line of one space, and
    // the write after close adds nothing.
    log.write(QStringLiteral("dbo.Cost"));
    log.write(QStringLiteral("Відкриття dbo.Cost"));
    log.write(QStringLiteral("dbo."));
    log.close();
    log.write(QStringLiteral("після закриття"));
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(readAll(dir.filePath(kStartLogFile)),
              "Cost\r\n" + core::toCp1251(QStringLiteral("Відкриття dbo.Cost")) + "\r\n\r\n \r\n");
}

TEST(StartLog, HeaderLinesInTheirFormats) {
    // The header is eight lines: title with version, date and time with day, month, hours and
    // minutes padded to two digits (9:07:03 becomes "09:07:03"), system, screen as width х height,
    // computer, a fixed "BDE 0", the path and a single space.
    // TwoStartsInARowStandInTheLogOneAfterTheOther relies on these offsets.
    StartLogHeader h;
    h.version = QStringLiteral("2.0.0.7");
    h.now = QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3));
    h.operatingSystem = QStringLiteral("Linux 6.1");
    h.screen = QSize(1920, 1080);
    h.computerName = QStringLiteral("KOSHTORYS");
    h.workingFolder = QStringLiteral("/home/user/Velta2");
    EXPECT_EQ(h.lines(), QStringList({
                             QStringLiteral("!Кошториси на виконання земельно-кадастрових та "
                                            "проектно-вишукувальних робіт 2.0.0.7"),
                             QStringLiteral("05.03.2026 09:07:03"),
                             QStringLiteral("Linux 6.1"),
                             QStringLiteral("Экран 1920х1080"),
                             QStringLiteral("Компьютер KOSHTORYS"),
                             QStringLiteral("BDE 0"),
                             QStringLiteral("Путь /home/user/Velta2"),
                             QStringLiteral(" "),
                         }));
}

TEST(StartupValues, PreviousVersionFolderAndTemplatesFolder) {
    const struct {
        const char* registry;
        const char* folder;
    } previous[] = {
        {"", "C:\\Program Files\\ЛУМАК"},
        {"C:\\PROGRA~1\\LUMAK", "C:\\Program Files\\ЛУМАК"},
        {"C:\\Program Files\\Інша~папка\\bin", "C:\\Program Files\\ЛУМАК"},
        {"D:\\LUMAK~1", "D:\\Program Files\\ЛУМАК"},
        {"D:\\Lumak", "D:\\Lumak"},
    };
    // An empty value, or any value with a tilde in it, gives the default folder on that value's
    // drive, empty meaning C:. For example, "D:\LUMAK~1" gives "D:\Program Files\ЛУМАК", while
    // "D:\Lumak" is kept as it is.
    for (const auto& c : previous)
        EXPECT_EQ(PreviousVersionFolder(QString::fromUtf8(c.registry)), QString::fromUtf8(c.folder))
            << c.registry;

    const QString wf = QStringLiteral("/home/user/Velta2");
    const struct {
        const char* stored;
        const char* folder;
    } templates[] = {
        {"", "/home/user/Velta2"},
        {"   ", "/home/user/Velta2"},
        {"D:\\Шаблони\\ ", "D:\\Шаблони"},
        {"  /srv/templates/", "/srv/templates"},
        {"D:\\Шаблони\\\\", "D:\\Шаблони\\"},
    };
    for (const auto& c : templates)
        EXPECT_EQ(TemplatesFolderValue(QString::fromUtf8(c.stored), wf), QString::fromUtf8(c.folder))
            << c.stored;
}

TEST_F(StartupTest, ShortPathsInTheRegistryAreNeverFollowed) {
    // The previous version registered itself under a short name. Its folder is the default one on
    // that drive, so a folder that merely carries the short name, settings and estimates in it,
    // is never taken over.
    const QString shortFolder = QDir(m_previous.path()).filePath(QStringLiteral("LUMAK~1"));
    // The short-named folder really exists and holds an ini and Cost.db, so only the rule about
    // short names keeps them from being copied or offered.
    ASSERT_TRUE(QDir().mkpath(shortFolder));
    writeFile(
        QDir(shortFolder).filePath(keys::kFileName),
        core::toCp1251(QStringLiteral("[Организация]\r\nНазвание проектной организации=ТОВ Старий\r\n")));
    writeFile(QDir(shortFolder).filePath(QStringLiteral("Cost.db")), "old table");
    m_registry.writeString(rk::kPreviousVersion, rk::kWorkPath, shortFolder);
    // This program's own value in the short form as well: the working folder takes its place.
    m_registry.writeString(rk::kVelta2, rk::kWorkPath, QStringLiteral("C:\\VELTA2~1"));
    bool imported = false;
    ModalCloser closer;
    // An estimates import is given so that any offer of the old table would call it and set the
    // flag.
    auto s = start({[&](const QString&) { imported = true; }, {}});

    EXPECT_FALSE(imported);
    EXPECT_TRUE(m_prompter.questions().isEmpty());
    EXPECT_TRUE(QFile::exists(ini()));
    EXPECT_EQ(core::IniFile(ini()).readString(keys::kOrganisation, keys::kFirmName), QString())
        << "the short folder's settings were copied";
    // No ini was copied, so no organisation name exists and the settings window opens; its caption
    // is the only modal the closer saw.
    ASSERT_EQ(closer.titles(), QStringList{QStringLiteral("Параметри")}) << "no organisation name yet";
    EXPECT_EQ(closer.shownSettings().workFolder, wf());
    // The program's own short-form value was replaced by the working folder.
    EXPECT_EQ(m_registry.readString(rk::kVelta2, rk::kWorkPath), wf());

    // The step itself names the default folder on the short value's drive and looks no further.
    m_registry.writeString(rk::kPreviousVersion, rk::kWorkPath, QStringLiteral("C:\\PROGRA~1\\LUMAK"));
    QTemporaryDir other;
    const FirstRunResult r = RunFirstRunSteps(other.path(), m_registry, m_prompter, {}, {});
    EXPECT_EQ(r.previousFolder, QStringLiteral("C:\\Program Files\\ЛУМАК"));
    EXPECT_FALSE(r.settingsCopied);
    EXPECT_FALSE(r.takenOver);
}

TEST_F(StartupTest, NonEmptyDatabaseWithoutIniRunsNoFirstRunSteps) {
    // A database that already holds estimates marks an existing installation, so even with no ini
    // the previous version's files are neither copied nor offered.
    addEstimates(2);
    previousVersion({keys::kFileName, QStringLiteral("Cost.db")});
    bool imported = false;
    ModalCloser closer;
    auto s = start({[&](const QString&) { imported = true; }, {}});

    EXPECT_FALSE(s->failed());
    EXPECT_TRUE(closer.titles().isEmpty());
    EXPECT_TRUE(m_prompter.questions().isEmpty());
    EXPECT_FALSE(imported);
    EXPECT_FALSE(QFile::exists(ini())) << "nothing is copied or created at start";
    EXPECT_EQ(s->templatesFolder(), wf());
    EXPECT_EQ(s->mainWindow()->workingFolder(), wf());
    EXPECT_FALSE(s->splash()->isVisible());
    EXPECT_TRUE(s->mainWindow()->isVisible());
    EXPECT_EQ(s->dataModule()->TbCost().recordCount(), 2);
    // The report library's Evaluate works in the program's main report script, over its data.
    script::Script* report = documents::mainReportScript();
    ASSERT_NE(report, nullptr);
    // Evaluate runs the inner expression against DM4.TbCost: two rows times 10 gives "20".
    EXPECT_EQ(report->evaluate(QStringLiteral("Evaluate('RecordCount(''DM4.TbCost'') * 10')")).toString(),
              QStringLiteral("20"));
    s.reset();
    EXPECT_EQ(documents::mainReportScript(), nullptr);
}

TEST_F(StartupTest, TwoStartsInARowStandInTheLogOneAfterTheOther) {
    addEstimates(1);
    // A line from an older run is written first to show that the log is appended to, not replaced.
    writeFile(QDir(wf()).filePath(kStartLogFile),
              core::toCp1251(QStringLiteral("рядок старого запуску\r\n")));
    for (int run = 0; run < 2; ++run) {
        auto s = start();
        // Answers the exit question so close goes ahead; without a queued answer the window would
        // stay open.
        m_prompter.queueConfirm(true);
        s->mainWindow()->close();
        EXPECT_FALSE(s->mainWindow()->isVisible());
    }
    const QStringList lines = logLines(wf());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), QStringLiteral("рядок старого запуску"));
    QList<int> heads;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral("!Кошториси")))
            heads.append(i);
    ASSERT_EQ(heads.size(), 2);
    for (int head : heads) {
        // Offsets count from each title line, following the eight-line header shown in
        // HeaderLinesInTheirFormats, after which the list of databases being opened begins with
        // Service.
        EXPECT_EQ(lines[head + 5], QStringLiteral("BDE 0"));
        EXPECT_EQ(lines[head + 6], QStringLiteral("Путь ") + wf());
        EXPECT_EQ(lines[head + 7], QStringLiteral(" "));
        EXPECT_EQ(lines[head + 8], QStringLiteral("Открытие баз данных:"));
        EXPECT_EQ(lines[head + 9], QStringLiteral("Service"));
    }
    // Each run ends with its result, an empty line and the closing line.
    const QStringList tail{QStringLiteral("Запуск программы успешно выполнен"), QString(),
                           QStringLiteral(" ")};
    // The three lines just before the second header close the first run, so each run writes its
    // ending before the next begins.
    EXPECT_EQ(lines.mid(heads[1] - 3, 3), tail);
    EXPECT_EQ(lines.mid(lines.size() - 3), tail);
}

TEST_F(StartupTest, PreviousFolderWithIniButNoCostTable) {
    const QString previous = previousVersion({keys::kFileName});
    bool imported = false;
    ModalCloser closer;
    auto s = start({[&](const QString&) { imported = true; }, [&](const QString&) { imported = true; }});

    // Only the first 20 bytes are compared, since the copy also gains the work and templates
    // folder keys checked below.
    EXPECT_EQ(readAll(ini()).left(20), readAll(QDir(previous).filePath(keys::kFileName)).left(20));
    // Without Cost.db there is nothing to import, so neither callback runs even though both are
    // given.
    EXPECT_TRUE(m_prompter.questions().isEmpty()) << "no table to import, so no question";
    EXPECT_FALSE(imported);
    EXPECT_EQ(m_registry.readString(rk::kVelta2, rk::kWorkPath), wf());
    const core::IniFile file(ini());
    EXPECT_EQ(file.readString(keys::kSetup, keys::kWorkFolder), wf());
    EXPECT_EQ(file.readString(keys::kSetup, keys::kTemplatesFolder), wf());
    EXPECT_EQ(file.readString(keys::kOrganisation, keys::kFirmName), QStringLiteral("ТОВ Старий запис"));
    // The copied ini names the organisation, so no settings window opens on first run.
    EXPECT_TRUE(closer.titles().isEmpty()) << "the copied settings name the organisation";
}

TEST_F(StartupTest, PreviousTablesAreOfferedOnlyWhenAnImportIsThere) {
    const QString previous =
        previousVersion({keys::kFileName, QStringLiteral("Cost.db"), QStringLiteral("ListService.db")});
    QTemporaryDir other;
    {
        // No import yet: the settings are copied, nothing is asked.
        const FirstRunResult r = RunFirstRunSteps(other.path(), m_registry, m_prompter, {}, {});
        EXPECT_TRUE(r.settingsCopied);
        EXPECT_TRUE(r.takenOver);
        EXPECT_TRUE(m_prompter.questions().isEmpty());
    }
    QStringList imported;
    // Answers are used in the order questions come: estimates first, refused, then templates,
    // accepted.
    m_prompter.queueConfirm(false);
    m_prompter.queueConfirm(true);
    const FirstRunResult r = RunFirstRunSteps(
        wf(), m_registry, m_prompter,
        {[&](const QString& t) { imported << t; }, [&](const QString& t) { imported << t; }}, {});
    EXPECT_EQ(r.previousFolder, previous);
    EXPECT_EQ(m_prompter.texts(Kind::Confirm),
              QStringList({kImportEstimatesQuestion, kImportTemplatesQuestion}));
    // Both callbacks append to one list, so it shows that only the templates callback ran, and
    // with the ListService.db path.
    EXPECT_EQ(imported, QStringList{QDir(previous).filePath(QStringLiteral("ListService.db"))});
}

TEST_F(StartupTest, IniWithoutOrganisationNameOpensTheSettingsAndImportsNothing) {
    writeFile(ini(), core::toCp1251(QStringLiteral("[Организация]\r\nТелефон=123\r\n")));
    previousVersion({keys::kFileName, QStringLiteral("Cost.db")});
    bool imported = false;
    ModalCloser closer;
    auto s = start({[&](const QString&) { imported = true; }, {}});

    EXPECT_EQ(closer.titles(), QStringList{QStringLiteral("Параметри")});
    EXPECT_FALSE(imported);
    EXPECT_TRUE(m_prompter.questions().isEmpty());
    // "unset" is returned only when the key is absent, proving the working folder was never
    // registered.
    EXPECT_EQ(m_registry.readString(rk::kVelta2, rk::kWorkPath, QStringLiteral("unset")),
              QStringLiteral("unset"))
        << "nothing was taken over";
    // The settings window shows the existing ini's values, not defaults, for keys the ini has.
    EXPECT_EQ(closer.shownSettings().firmPhone, QStringLiteral("123"));
}

TEST_F(StartupTest, NewInstallationOpensTheSettingsWithTheirDefaults) {
    // The previous folder is registered but empty, so nothing is copied and the defaults below are
    // what the window shows.
    m_registry.writeString(rk::kPreviousVersion, rk::kWorkPath, m_previous.path()); // an empty folder
    ModalCloser closer;
    auto s = start();

    ASSERT_EQ(closer.titles(), QStringList{QStringLiteral("Параметри")});
    const core::Settings& shown = closer.shownSettings();
    EXPECT_EQ(shown.firmName, QString());
    EXPECT_EQ(shown.bossPOS, QStringLiteral("Директор"));
    EXPECT_EQ(shown.bossPOS2, QStringLiteral("директора"));
    EXPECT_EQ(shown.bossDOC, QStringLiteral("статуту"));
    EXPECT_EQ(shown.workerPOS, QStringLiteral("Кошторис склав"));
    EXPECT_TRUE(shown.nds);
    EXPECT_EQ(shown.percentNDS, QStringLiteral("20"));
    EXPECT_FALSE(shown.edp);
    EXPECT_EQ(shown.percentEDP, QStringLiteral("10"));
    EXPECT_TRUE(shown.expertise);
    EXPECT_EQ(shown.percentExpertise, QStringLiteral("3"));
    EXPECT_EQ(shown.minSumExpertise, QStringLiteral("20"));
    EXPECT_TRUE(shown.autoGeneralProvisions);
    EXPECT_TRUE(shown.index);
    EXPECT_FALSE(shown.autoDateStart);
    EXPECT_FALSE(shown.autoDateFinish);
    EXPECT_EQ(shown.workFolder, wf());
    EXPECT_EQ(shown.templatesFolder, wf());
    // Cancelled: the window was closed by its title bar, nothing of it saved.
    EXPECT_TRUE(core::IniFile(ini()).sections().isEmpty());
}

TEST_F(StartupTest, TemplatesFolderAndSavedEstimateFromTheIni) {
    addEstimates(3);
    writeFile(ini(), core::toCp1251(QStringLiteral("[Установки]\r\nПапка с шаблонами=  D:\\Шаблони\\ \r\n"
                                                   "[Интерфейс]\r\nКод записи=20\r\n")));
    auto s = start();
    EXPECT_EQ(s->templatesFolder(), QStringLiteral("D:\\Шаблони"));
    EXPECT_EQ(s->dataModule()->TbCost().value(QStringLiteral("ID_Cost")).toInt(), 20);

    // A key that no longer exists leaves the list on its first row.
    m_prompter.queueConfirm(true);
    s->mainWindow()->close();
    s.reset();
    core::IniFile(ini()).writeInteger(keys::kInterface, keys::kSavedCostId, 999);
    s = start();
    EXPECT_TRUE(s->dataModule()->TbCost().isOpen());
    // An unknown key leaves the list open on its first row rather than failing or leaving it
    // empty.
    EXPECT_EQ(s->dataModule()->TbCost().currentIndex(), 0);
}

TEST_F(StartupTest, ExitAsksAndThenWritesCommitsAndLeavesTheVersion) {
    addEstimates(2);
    auto s = start();
    data::Dataset& cost = s->dataModule()->TbCost();
    cost.locate(QStringLiteral("ID_Cost"), 20);
    cost.edit();
    cost.setValue(QStringLiteral("Cust_Name"), QStringLiteral("Замовник до виходу"));
    cost.post();

    // A refused exit must write neither the ini nor the version.
    m_prompter.queueConfirm(false);
    s->mainWindow()->close();
    EXPECT_TRUE(s->mainWindow()->isVisible()) << "anything but OK keeps the program running";
    EXPECT_FALSE(QFile::exists(ini()));
    EXPECT_EQ(m_registry.readString(rk::kVelta2, rk::kVersion), QString());

    m_prompter.queueConfirm(true);
    s->mainWindow()->close();
    EXPECT_FALSE(s->mainWindow()->isVisible());
    // The question is asked each time close is tried, so two tries give two identical questions.
    EXPECT_EQ(m_prompter.texts(Kind::Confirm), QStringList({kExitQuestion, kExitQuestion}));
    EXPECT_EQ(core::IniFile(ini()).readInteger(keys::kInterface, keys::kSavedCostId, 0), 20);
    EXPECT_EQ(m_registry.readString(rk::kVelta2, rk::kVersion), QStringLiteral(VELTA_VERSION));
    EXPECT_EQ(m_registry.readString(rk::kVelta2, rk::kPasIdx2001, QStringLiteral("unset")),
              QStringLiteral("T"));
    s.reset();

    // A fresh connection after the start-up is gone shows that the posted change was committed on
    // exit.
    data::Database velta(m_folder.estimatesPath(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    const auto r = velta.run(QStringLiteral(R"(Select "Cust_Name" From "Cost" Where "ID_Cost" = 20)"), {});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows.front().front().toString(), QStringLiteral("Замовник до виходу"));
}

TEST_F(StartupTest, SettingsSavedFromTheMenuMoveTheProgramToTheChosenFolder) {
    addEstimates(2);
    QTemporaryDir moved;
    // Builds a cp1251 ini naming the organisation, so each folder's ini can be told apart by the
    // name the settings window shows.
    auto firm = [](const char* name) {
        return core::toCp1251(QStringLiteral("[Организация]\r\nНазвание проектной организации=") +
                              QString::fromUtf8(name) + QStringLiteral("\r\n"));
    };
    writeFile(ini(), firm("ТОВ Стара папка"));
    writeFile(core::iniPath(moved.path()), firm("ТОВ Нова папка"));
    auto s = start();
    TMain* main = s->mainWindow();

    // "Сервіс" / "Параметри"; act runs on the settings window once it is up.
    QList<TSetup*> windows;
    QStringList shownNames;
    // The polling timer finds the settings window once it is modal, records it and the shown
    // organisation name, runs act, and closes the window if act left it open. trigger returns only
    // after the window is gone, so the local timer outlives its use.
    auto fromMenu = [&](const std::function<void(TSetup&)>& act) {
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* w = qobject_cast<TSetup*>(QApplication::activeModalWidget());
            if (!w)
                return;
            timer.stop();
            windows << w;
            shownNames << w->findChild<QLineEdit*>(QStringLiteral("edFirmName"))->text();
            act(*w);
            if (w->isVisible())
                w->close();
        });
        timer.start();
        main->action(QStringLiteral("nSetup"))->trigger();
    };

    fromMenu([&](TSetup& w) {
        // The trailing slash shows that the folder is compared without it, while the saved ini
        // keeps the text as typed.
        w.findChild<QLineEdit*>(QStringLiteral("edWorkFolder"))->setText(moved.path() + QStringLiteral("/"));
        w.bSaveClick();
    });
    EXPECT_EQ(s->workingFolder(), moved.path());
    EXPECT_EQ(main->workingFolder(), moved.path());
    EXPECT_EQ(s->dataModule()->workingFolder(), moved.path());
    // What was just saved stays in the old folder's file.
    EXPECT_EQ(core::IniFile(ini()).readString(keys::kSetup, keys::kWorkFolder), moved.path() + "/");

    // The same window comes back, now reading the new folder's settings.
    fromMenu([](TSetup& w) { w.bCancelClick(); });
    ASSERT_EQ(windows.size(), 2);
    // The start-up keeps one settings window; after the move it reloads it from the new folder's
    // ini, as the second shown name proves.
    EXPECT_EQ(windows[0], windows[1]);
    EXPECT_EQ(windows[0], &s->setup());
    EXPECT_EQ(shownNames, QStringList({QStringLiteral("ТОВ Стара папка"), QStringLiteral("ТОВ Нова папка")}));

    // The exit writes go to the new folder; the old one keeps no layout.
    const int current = s->dataModule()->TbCost().value(QStringLiteral("ID_Cost")).toInt();
    m_prompter.queueConfirm(true);
    main->close();
    ASSERT_FALSE(main->isVisible());
    EXPECT_EQ(core::IniFile(core::iniPath(moved.path())).readInteger(keys::kInterface, keys::kSavedCostId, 0),
              current);
    // Exit writes the layout only to the current folder's ini, so the old ini gains no interface
    // section.
    EXPECT_FALSE(core::IniFile(ini()).sections().contains(keys::kInterface));
}

TEST(StartupFailure, MissingDatabaseIsToldLoggedAndLeavesTheFolderAsItWas) {
    QTemporaryDir folder, registryFolder;
    core::setSystemRegistryFolder(registryFolder.path());
    core::ProfileRegistry registry(registryFolder.path());
    ui::ScriptedPrompter prompter;
    // A valid ini in an otherwise empty folder: the later check that it is unchanged byte for byte
    // proves a failed start writes nothing into it.
    const QByteArray goodIni = core::toCp1251(QStringLiteral("[Интерфейс]\r\nВысота нижней панели=300\r\n"
                                                             "Код записи=7\r\n"));
    writeFile(core::iniPath(folder.path()), goodIni);

    Startup::Options o;
    o.workingFolder = folder.path();
    o.registry = &registry;
    o.prompter = &prompter;
    Startup s(o);
    QSignalSpy quit(&s, &Startup::quitRequested);
    s.run();
    EXPECT_TRUE(s.failed());
    ASSERT_EQ(prompter.texts(Kind::Notice).size(), 1);
    EXPECT_FALSE(prompter.texts(Kind::Notice).front().isEmpty());

    // The quit request is asynchronous; wait spins an event loop for up to 2000 ms until it
    // arrives. Exit code 1 marks the failure.
    EXPECT_TRUE(quit.wait(2000));
    EXPECT_EQ(quit.size(), 1);
    EXPECT_EQ(quit.front().front().toInt(), 1);

    const QStringList lines = logLines(folder.path());
    // Eleven lines: the eight header lines, the last being one space, then the failure message, an
    // empty line and the closing space. No database-opening lines come in this case.
    ASSERT_GE(lines.size(), 11);
    EXPECT_EQ(lines.mid(7),
              QStringList({QStringLiteral(" "), QStringLiteral("Программа не смогла открыть базу данных"),
                           QString(), QStringLiteral(" ")}));

    // Closing asks nothing and writes nothing: not the layout, not the version.
    s.mainWindow()->close();
    EXPECT_FALSE(s.mainWindow()->isVisible());
    EXPECT_EQ(prompter.texts(Kind::Confirm), QStringList());
    EXPECT_EQ(readAll(core::iniPath(folder.path())), goodIni);
    EXPECT_EQ(registry.readString(rk::kVelta2, rk::kVersion), QString());
    EXPECT_EQ(s.dataModule()->isServiceConnected(), false);
    // No fixture here, so the system registry is cleared by hand.
    core::Registry::setSystem(nullptr);
}

namespace {

// A prompter whose box is up while a signal comes: it raises the signal and then waits in an event
// loop of its own the way a modal box does, until something ends that loop (or 3 s pass).
class SignalDuringBox : public ui::ScriptedPrompter {
public:
    explicit SignalDuringBox(int signal) : m_signal(signal) {}
    // Records the text through the base class first, so questions() and texts() still count it,
    // then holds the box up.
    void notice(const QString& text) override {
        ScriptedPrompter::notice(text);
        boxUp();
    }
    // The scripted answer is taken before the box goes up and is returned once the box's loop
    // ends.
    bool confirm(const QString& text) override {
        const bool answer = ScriptedPrompter::confirm(text);
        boxUp();
        return answer;
    }

private:
    // std::raise calls the handler before returning, so the signal arrives while the box is up.
    // The nested loop stands for the modal box; the 3000 ms cap ends it even if the signal is
    // lost.
    void boxUp() {
        std::raise(m_signal);
        QEventLoop box;
        QTimer::singleShot(3000, &box, &QEventLoop::quit);
        box.exec();
    }
    int m_signal;
};

} // namespace

TEST(StartupSignals, ASignalWhileAStartUpBoxIsUpEndsTheProgramInItsEventLoop) {
    // Each start runs the way the program runs it (the end signals taken, the quit request sent
    // to the application), and then the program's event loop runs: the signal must end it with
    // exit code 0, whether the start failed or not.
    const struct {
        const char* state;
        bool databases;
        int signal;
    } cases[] = {
        {"failed start, its message up", false, SIGTERM},
        {"failed start, its message up", false, SIGHUP},
        {"first run, the import question up", true, SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        QTemporaryDir registryFolder, empty;
        core::setSystemRegistryFolder(registryFolder.path());
        core::ProfileRegistry registry(registryFolder.path());
        // Without databases the working folder is empty and the start fails with a notice. With
        // them, a previous folder holding an ini and Cost.db leads first run to ask the import
        // question.
        std::optional<test::DbFolder> databases;
        QTemporaryDir previous;
        if (c.databases) {
            databases.emplace(test::Catalogue::Shipped);
            writeFile(
                QDir(previous.path()).filePath(keys::kFileName),
                core::toCp1251(QStringLiteral("[Организация]\r\nНазвание проектной организации=ТОВ\r\n")));
            writeFile(QDir(previous.path()).filePath(QStringLiteral("Cost.db")), "old table");
            registry.writeString(rk::kPreviousVersion, rk::kWorkPath, previous.path());
        }
        SignalDuringBox prompter(c.signal);
        Startup::Options o;
        o.workingFolder = databases ? databases->path() : empty.path();
        o.registry = &registry;
        o.prompter = &prompter;
        // A non-empty estimates import is needed, or Cost.db would not be offered and no question
        // would come.
        o.import.estimates = [](const QString&) {};
        o.handleEndSignals = true;
        Startup s(o);
        // Queued, so the exit lands in the QApplication::exec below rather than in the box's own
        // loop.
        QObject::connect(&s, &Startup::quitRequested, qApp, &QApplication::exit, Qt::QueuedConnection);
        s.run();
        // One box per case: the failure notice or the import question.
        ASSERT_EQ(prompter.questions().size(), 1);
        EXPECT_EQ(s.failed(), !c.databases);

        // After 5 s the loop ends with code 99, so a lost signal fails the exit-code check instead
        // of hanging the test.
        QTimer lost; // the signal was lost: the loop would run for ever
        lost.setSingleShot(true);
        QObject::connect(&lost, &QTimer::timeout, [] { QApplication::exit(99); });
        lost.start(5000);
        EXPECT_EQ(QApplication::exec(), 0);
        // A request that came twice must not end a later test's loop.
        QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
        if (s.failed()) {
            EXPECT_FALSE(s.mainWindow()->isVisible()) << "an empty main window came up";
        }
        // The orderly end of a working start leaves its version; a failed one leaves nothing.
        EXPECT_EQ(registry.readString(rk::kVelta2, rk::kVersion).isEmpty(), !c.databases);
        core::Registry::setSystem(nullptr);
    }
}

TEST(StartupSignals, TheFirstRunSettingsWindowAndTheLockMessageEndTheProgramTheOrderlyWay) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "second instance, the lock message up" : "first run, the settings window up");
        QTemporaryDir registryFolder;
        core::setSystemRegistryFolder(registryFolder.path());
        core::ProfileRegistry registry(registryFolder.path());
        test::DbFolder databases(test::Catalogue::Shipped);
        // Another copy (isql-fb, embedded like the program) holds the estimates file.
        QProcess holder;
        if (locked) {
            holder.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                     QStringLiteral("-q"), databases.estimatesPath()});
            // Without isql-fb the locked case cannot be set up; the registry is cleared before
            // skipping because TearDown-style cleanup does not run here.
            if (!holder.waitForStarted(5000)) {
                core::Registry::setSystem(nullptr);
                GTEST_SKIP() << "isql-fb is not available";
            }
            holder.write("SELECT 'attached' FROM RDB$DATABASE;\n");
            QByteArray out;
            // Output is read until the query's text comes back, so the file is held before the
            // start tries to open it.
            while (!out.contains("attached") && holder.waitForReadyRead(10000))
                out += holder.readAllStandardOutput();
            ASSERT_TRUE(out.contains("attached"));
        }
        // In the locked case the lock notice goes through this prompter, which raises SIGTERM
        // while the notice is up.
        SignalDuringBox prompter(SIGTERM);
        Startup::Options o;
        o.workingFolder = databases.path();
        o.registry = &registry;
        o.prompter = &prompter;
        o.handleEndSignals = true;
        Startup s(o);
        QObject::connect(&s, &Startup::quitRequested, qApp, &QApplication::exit, Qt::QueuedConnection);
        // The settings window asks no question of the prompter: the signal comes once it is up.
        QTimer settingsUp;
        settingsUp.setInterval(20);
        // The settings window is not a prompter box, so the signal is raised from this timer once
        // that window is the active modal.
        QObject::connect(&settingsUp, &QTimer::timeout, [&] {
            if (qobject_cast<TSetup*>(QApplication::activeModalWidget())) {
                settingsUp.stop();
                std::raise(SIGTERM);
            }
        });
        if (!locked)
            settingsUp.start();
        // The signal was lost: the window and then the program's loop would run for ever.
        QTimer lost;
        // Closes any window still up before ending the loop with 99, so a lost signal cannot leave
        // a modal blocking run.
        QObject::connect(&lost, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            QApplication::exit(99);
        });
        // Started before run, because run itself blocks inside the settings window or the notice.
        lost.start(5000);
        s.run();
        EXPECT_EQ(QApplication::exec(), 0);
        QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
        if (locked)
            EXPECT_FALSE(s.mainWindow()->isVisible()) << "an empty main window came up";
        else
            EXPECT_FALSE(s.setup().isVisible()) << "the settings window stayed";
        // Only the held estimates file makes the start fail; the unlocked first run succeeds.
        EXPECT_EQ(s.failed(), locked);
        if (locked) {
            EXPECT_EQ(prompter.texts(Kind::Notice).size(), 1);
            // Ends the isql session and waits, so the estimates file is released before the next
            // case.
            holder.write("QUIT;\n");
            holder.closeWriteChannel();
            holder.waitForFinished(10000);
        }
        // The orderly end of a working start leaves its version; a failed one leaves nothing.
        EXPECT_EQ(registry.readString(rk::kVelta2, rk::kVersion).isEmpty(), locked);
        core::Registry::setSystem(nullptr);
    }
}
