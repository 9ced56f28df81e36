// The real program in a child process on a display of its own (Xvfb), driven by real key presses
// (xdotool): a command's rows must be on the disk the moment the command is done, so a program
// killed right after it loses nothing; and a request to end (SIGTERM) ends it the orderly way.

#include "calc/store_fixture.h"
#include "core/cp1251.h"

#include "common/own_lock_folder.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

using namespace velta::calc::test;

namespace {

// A child process's whole output, for failure messages.
QString outputOf(QProcess& p) {
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

// An X server of the test's own, and the xdotool runs against it.
class Display {
public:
    ~Display() {
        if (m_server.state() != QProcess::NotRunning) {
            // Asked to end, the server removes its lock file and socket for the next one.
            m_server.terminate();
            if (!m_server.waitForFinished(5000)) {
                m_server.kill();
                m_server.waitForFinished(5000);
            }
        }
    }

    // Empty when the display is up; otherwise why it is not.
    QString start() {
        // -displayfd: the server picks a free display number and writes it to standard output.
        // -noreset: an X server resets when its last client leaves, and refuses connections while
        // it does; the program killed by the test is often that last client, and the next start
        // would then find no display.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                        QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000))
            return QStringLiteral("Xvfb did not start");
        QByteArray number;
        const QDeadlineTimer deadline(10000);
        // A loaded machine may take seconds; only a server that has ended stops the wait early.
        while (!number.contains('\n') && !deadline.hasExpired() && m_server.state() == QProcess::Running) {
            m_server.waitForReadyRead(200);
            number += m_server.readAllStandardOutput();
        }
        if (!number.contains('\n'))
            return QStringLiteral("Xvfb gave no display number: ") + outputOf(m_server);
        m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        return {};
    }
    const QString& name() const { return m_name; }

    // xdotool with the arguments; false when it failed. Its standard output goes to `out`.
    bool xdotool(const QStringList& args, QString* out = nullptr) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        if (out)
            *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // The main window's id once it is mapped (its caption ends with the edition label), or empty.
    QString waitForMainWindow(int ms) const {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QString ids;
            if (xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                         QStringLiteral(" LT$")},
                        &ids) &&
                !ids.isEmpty())
                return ids.split(QLatin1Char('\n')).front();
            QThread::msleep(100);
        }
        return {};
    }

private:
    QProcess m_server;
    QString m_name;
};

// The moment a file was last written; its size goes along, so that no write within the same tick
// of the clock goes unseen.
QPair<QDateTime, qint64> stamp(const QString& path) {
    const QFileInfo info(path);
    return {info.fileTime(QFileDevice::FileModificationTime), info.size()};
}

// Waits until the file has not changed for `quietMs`; false when that did not happen in `ms`.
bool waitUntilQuiet(const QString& path, int quietMs, int ms) {
    const QDeadlineTimer deadline(ms);
    auto last = stamp(path);
    QDeadlineTimer quiet(quietMs);
    while (!deadline.hasExpired()) {
        QThread::msleep(20);
        const auto now = stamp(path);
        if (now != last) {
            last = now;
            quiet.setRemainingTime(quietMs);
        } else if (quiet.hasExpired()) {
            return true;
        }
    }
    return false;
}

class ProgramRun : public StoreFixture {
protected:
    void SetUp() override {
        const QStringList missing = [] {
            QStringList m;
            for (const char* tool : {"Xvfb", "xdotool"})
                if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                    m << QString::fromLatin1(tool);
            return m;
        }();
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed (scripts/setup installs them): "
                         << missing.join(QStringLiteral(", ")).toStdString();
        StoreFixture::SetUp();
        if (HasFatalFailure())
            return;
        const QString why = m_display.start();
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        ASSERT_TRUE(m_home.isValid());
        // Estimate 1 is the one the list makes current at start.
        QFile ini(folder().filePath(QStringLiteral("velta.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(velta::core::toCp1251(QStringLiteral("[Интерфейс]\r\nКод записи=1\r\n")));
    }

    // Starts the program on the working folder, as the user's desktop would: its own display,
    // a home of its own (the registry's profile file lives there).
    void startProgram(QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), m_display.name());
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
        velta::test::useOwnLockFolder(env);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder().path());
        p.start(QStringLiteral(VELTA2), {});
        ASSERT_TRUE(p.waitForStarted(5000)) << p.errorString().toStdString();
    }

    QStringList logLines() {
        QFile f(folder().filePath(QStringLiteral("velta.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return velta::core::fromCp1251(f.readAll()).split(QStringLiteral("\r\n"));
    }

    QString registryText() {
        QFile f(m_home.filePath(QStringLiteral(".config/Velta2/registry.ini")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    Display m_display;
    QTemporaryDir m_home;
};

TEST_F(ProgramRun, KilledRightAfterACommandKeepsItsRowsAndEndsOrderlyOnRequest) {
    const QString estimates = folder().estimatesPath();
    {
        auto db = openDatabase(estimates);
        ASSERT_NE(estimateRows(*db), calculatedEstimateOne()) << "estimate 1 is not calculated yet";
    }

    // First run: F5 calculates the current estimate, and the program is killed right after.
    {
        QProcess program;
        startProgram(program);
        const QString window = m_display.waitForMainWindow(20000);
        ASSERT_FALSE(window.isEmpty()) << "the main window did not show: " << outputOf(program).toStdString();
        // Opening writes to the file too; the calculation's writes are the next ones.
        ASSERT_TRUE(waitUntilQuiet(estimates, 300, 10000));
        const auto before = stamp(estimates);
        ASSERT_TRUE(m_display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
        ASSERT_TRUE(m_display.xdotool({QStringLiteral("key"), QStringLiteral("F5")}));
        const QDeadlineTimer deadline(15000);
        while (stamp(estimates) == before && !deadline.hasExpired())
            QThread::msleep(10);
        ASSERT_NE(stamp(estimates), before) << "the calculation never reached velta.fdb";
        ASSERT_TRUE(waitUntilQuiet(estimates, 200, 10000));
        program.kill(); // SIGKILL: no exit question, no exit writes, no commit at exit
        ASSERT_TRUE(program.waitForFinished(5000));
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(registryText().indexOf(QStringLiteral("2.0.0.7")), -1) << "no exit write ran";
    }

    // Second run: the program opens on the killed folder as on any other, and a SIGTERM ends it
    // the orderly way, with the exit writes and without waiting for an answer.
    {
        QProcess program;
        startProgram(program);
        ASSERT_FALSE(m_display.waitForMainWindow(20000).isEmpty())
            << "the main window did not show after the kill: " << outputOf(program).toStdString();
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        const bool ended = program.waitForFinished(10000);
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        ASSERT_TRUE(ended) << "SIGTERM did not end the program";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << outputOf(program).toStdString();
        EXPECT_NE(registryText().indexOf(QStringLiteral("2.0.0.7")), -1) << "the exit writes ran";
    }

    const QStringList log = logLines();
    EXPECT_EQ(log.count(QStringLiteral("Запуск программы успешно выполнен")), 2)
        << log.join('\n').toStdString();

    auto db = openDatabase(estimates);
    EXPECT_EQ(estimateRows(*db), calculatedEstimateOne());
}

} // namespace
