// The help: the shipped document holds every topic the windows ask for, the window opens at the
// topic, and a missing document is reported instead of an empty window.

#include "ui/help_window.h"
#include "ui/prompter.h"
#include "ui/web_links.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

using namespace velta::ui;

namespace {

// The copy in the source tree, set at compile time through VELTA_SOURCE_DIR, not the copy placed
// beside the program.
const QString kShippedHelp = QStringLiteral(VELTA_SOURCE_DIR "/share/help/velta.html");

// The keywords that windows pass with F1 and "Допомога".
const QStringList kTopics = {"ЛУМАК", "Setup", "Seek"};

QString readAll(const QString& path) {
    QFile f(path);
    // EXPECT rather than ASSERT, so a missing file records a failure and the function returns an
    // empty string.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(HelpDocument, HoldsEveryTopicAndEveryInnerLinkLeadsSomewhere) {
    QTextDocument doc;
    doc.setHtml(readAll(kShippedHelp));
    // Topics are checked against the anchors of the parsed document, while links are found by a
    // pattern over the raw HTML. Every href="#…" must name an existing anchor.
    const QStringList anchors = anchorNames(doc);
    for (const QString& topic : kTopics)
        EXPECT_TRUE(anchors.contains(topic)) << topic.toStdString();

    const QRegularExpression innerLink(QStringLiteral("href=\"#([^\"]+)\""));
    int links = 0;
    for (const auto& m : innerLink.globalMatch(readAll(kShippedHelp))) {
        ++links;
        EXPECT_TRUE(anchors.contains(m.captured(1))) << m.captured(1).toStdString();
    }
    EXPECT_GT(links, 5); // the contents lead to the topics
    EXPECT_TRUE(doc.toPlainText().contains("Параметри"));
}

// The keyword is matched without regard to case. An unknown keyword still opens the document
// (openTopic returns true) but leaves the current topic empty.
TEST(HelpWindow, OpensAtTheTopicWhateverItsCase) {
    HelpWindow window;
    window.resize(600, 300);
    // The window is shown so the browser has a size and a scroll bar. processEvents lets the
    // scroll to the anchor happen before the value is read.
    window.show();
    const struct {
        QString keyword;
        QString topic;
    } cases[] = {{"Setup", "Setup"}, {"SEEK", "Seek"}, {"лумак", "ЛУМАК"}, {"НемаєТакоїТеми", ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(window.openTopic(kShippedHelp, c.keyword));
        EXPECT_EQ(window.currentTopic(), c.topic) << c.keyword.toStdString();
    }
    // A topic far down the document is scrolled into view, the contents are at the top.
    window.openTopic(kShippedHelp, "Seek");
    QApplication::processEvents();
    EXPECT_GT(window.browser()->verticalScrollBar()->value(), 0);
    window.openTopic(kShippedHelp, "НемаєТакоїТеми");
    EXPECT_EQ(window.browser()->verticalScrollBar()->value(), 0);
}

TEST(HelpWindow, MissingFileIsReported) {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    const QString missing = dir.filePath("velta.html");
    // Cleared again before the assertions, so a failed check cannot leave the missing path set for
    // later tests.
    setHelpFile(missing);
    EXPECT_EQ(showHelp("Setup"), nullptr);
    setHelpFile({});
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
    // The error text names the missing file in native separators.
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error)[0].contains(QDir::toNativeSeparators(missing)));
}

TEST(HelpWindow, FindsTheWorkingFolderCopyFirstThenTheOneBesideTheProgram) {
    QTemporaryDir dir;
    // The build copies the document beside the test program, as it does beside velta2.
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath("velta.html");
    ASSERT_TRUE(QFile::exists(besideProgram));
    // Paths are compared after cleanPath. An empty working folder falls back to the copy beside
    // the program; an empty file in the working folder is enough to be chosen first.
    EXPECT_EQ(findHelpFile(dir.path()), QDir::cleanPath(besideProgram));

    QFile own(dir.filePath("velta.html"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    EXPECT_EQ(findHelpFile(dir.path()), QDir::cleanPath(dir.filePath("velta.html")));
}

TEST(HelpWindow, OverAModalWindowTheHelpIsModalItself) {
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    setHelpFile(kShippedHelp);
    QDialog settings;
    HelpWindow* help = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    // A zero-delay timer runs inside settings.exec(), so showHelp is called while a modal dialog
    // is running. The modality is read before closing, and reject ends exec.
    QTimer::singleShot(0, &settings, [&] {
        help = showHelp("Setup");
        if (help) {
            modality = help->windowModality();
            help->close();
        }
        settings.reject();
    });
    settings.exec();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(help->currentTopic(), "Setup");

    // Without a modal window it is an ordinary window beside the main one.
    ASSERT_EQ(showHelp("ЛУМАК"), help);
    EXPECT_EQ(help->windowModality(), Qt::NonModal);
    help->close();
    setHelpFile({});
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST(HelpWindow, WebLinksGoToTheDesktopNotTheHelpWindow) {
    QStringList opened;
    // setDesktopOpener returns the earlier opener, which is restored before the checks so the fake
    // does not outlive the test.
    const DesktopOpener previous = setDesktopOpener([&](const QString& link) {
        opened << link;
        return true;
    });
    HelpWindow window;
    ASSERT_TRUE(window.openTopic(kShippedHelp, "ЛУМАК"));
    const QUrl before = window.browser()->source();
    // The web link reaches only the opener, and the browser's source stays the same apart from its
    // fragment. "#Setup" is handled inside the window and moves it to that topic.
    emit window.browser()->anchorClicked(QUrl(QStringLiteral("https://pages.test/velta2")));
    emit window.browser()->anchorClicked(QUrl("#Setup"));
    setDesktopOpener(previous);
    EXPECT_EQ(opened, QStringList({"https://pages.test/velta2"}));
    EXPECT_EQ(window.browser()->source().adjusted(QUrl::RemoveFragment),
              before.adjusted(QUrl::RemoveFragment));
    EXPECT_EQ(window.currentTopic(), "Setup");
}
