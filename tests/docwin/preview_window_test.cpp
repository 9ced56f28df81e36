// The preview window over hand-made pages: page navigation and zoom, find with its mark and its
// notice, printing through the printer dialog (answered with a PDF file), each export, and save
// and open of a prepared report, with a failure that keeps the pages on show.

#include "documents/report/prepared_file.h"
#include "documents/report/report_model.h"
#include "docwin/preview_window.h"
#include "docwin/print_report.h"
#include "ui/prompter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPageRanges>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velta;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

// Builds a three-page prepared report by hand and drives a PreviewWindow over it through its named
// actions and public methods. A fixture shows the window at 900 by 700 before each test. A
// ScriptedPrompter stands in for every dialog: files and printers are queued before the action
// that asks for them, and the questions and the texts told by kind are read back afterwards. Files
// written by printing, export and save go into a temporary folder, and pdfPages counts the pages
// of a written PDF. threePages puts one text line on each page.
report::PreparedReport threePages() {
    report::PreparedReport r;
    r.name = QStringLiteral("Кошторис");
    for (int i = 1; i <= 3; ++i) {
        report::PreparedPage page;
        report::Primitive t;
        t.kind = report::Primitive::Kind::Text;
        // Each line lies 300 units lower than the one on the page before (y is 40, 340 and 640),
        // so hits on different pages are also at different heights.
        t.rect = QRectF(40, 40 + 300 * (i - 1), 400, 20);
        // Each line holds "кошторису" in lower case, so the upper-case search in the find test is
        // expected to match all three pages.
        t.lines = {QStringLiteral("Сторінка %1 кошторису").arg(i)};
        t.font.family = QStringLiteral("Liberation Sans");
        t.lineHeight = 16;
        t.ascent = 12;
        page.items.push_back(t);
        r.pages.push_back(page);
    }
    return r;
}

// Counts page objects by "/Type /Page" followed by a newline, a carriage return, a slash, '>' or a
// space, so "/Type /Pages" is not counted. A file that cannot be opened gives -1, which no test
// expects.
int pdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page>") + pdf.count("/Type /Page "));
}

class Preview : public ::testing::Test {
protected:
    // The report is set before show, so the first exposed paint already has the three pages.
    void SetUp() override {
        m_window = std::make_unique<docwin::PreviewWindow>(m_prompter);
        m_window->resize(900, 700);
        m_window->setReport(threePages());
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The spin box holds 1-based page numbers while currentPage is 0-based: page 1 shows as 2.
    QSpinBox* pageBox() { return m_window->findChild<QSpinBox*>(QStringLiteral("pvPage")); }

    ui::ScriptedPrompter m_prompter;
    std::unique_ptr<docwin::PreviewWindow> m_window;
    // The temporary folder and everything written into it are removed when the fixture is
    // destroyed.
    QTemporaryDir m_dir;
};

TEST_F(Preview, PagesZoomAndNavigation) {
    docwin::PreviewWindow& w = *m_window;
    EXPECT_EQ(w.currentPage(), 0);
    // The spin box maximum equals the page count, 3.
    EXPECT_EQ(pageBox()->maximum(), 3);
    w.action(QStringLiteral("pvNext"))->trigger();
    EXPECT_EQ(w.currentPage(), 1);
    EXPECT_EQ(pageBox()->value(), 2);
    w.action(QStringLiteral("pvLast"))->trigger();
    EXPECT_EQ(w.currentPage(), 2);
    w.action(QStringLiteral("pvNext"))->trigger(); // no page after the last
    EXPECT_EQ(w.currentPage(), 2);
    // Setting the box to 1 moves the view to page 0.
    pageBox()->setValue(1);
    EXPECT_EQ(w.currentPage(), 0);
    // "Prior" on the first page stays on it, just as "Next" did on the last.
    w.action(QStringLiteral("pvPrior"))->trigger();
    EXPECT_EQ(w.currentPage(), 0);

    // At 200 % the pages are twice as tall (the grey gaps between them are not); a whole page fits
    // the window; the page in sight stays.
    auto* pages = w.findChild<QWidget*>(QStringLiteral("pages"));
    // Height of the page strip at the starting zoom, to compare with after the zoom change.
    const int tall = pages->height();
    w.showPage(1);
    w.setZoom(2.0);
    // Only the pages double: for three pages of height p and four 12-pixel gaps, tall is 3p + 48
    // and at 200 % the strip is 6p + 48, which is 2 * tall - 48.
    EXPECT_NEAR(pages->height(), 2 * tall - 4 * 12, 4);
    EXPECT_EQ(w.currentPage(), 1);
    // The zoom box is expected to follow setZoom, showing the percentage with a space before the
    // sign.
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("pvZoom"))->currentText(), QStringLiteral("200 %"));
    w.fitWholePage();
    auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("scroll"));
    // An A4 page is 297 mm tall; at the fitted zoom it must fit the viewport height and leave less
    // than 40 pixels spare.
    EXPECT_LE(297 * report::kPxPerMm * w.zoom(), scroll->viewport()->height());
    EXPECT_GT(297 * report::kPxPerMm * w.zoom(), scroll->viewport()->height() - 40);
    w.fitPageWidth();
    // A page 210 mm wide is expected to fill the viewport width less 24 pixels, within 2.
    EXPECT_NEAR(210 * report::kPxPerMm * w.zoom(), scroll->viewport()->width() - 24, 2);
}

TEST_F(Preview, FindMarksEachHitInTurnAndTellsWhenThereIsNone) {
    docwin::PreviewWindow& w = *m_window;
    // The search ignores case; the first search lands on page 0 and the same text searched again
    // moves on to the next hit.
    ASSERT_TRUE(w.find(QStringLiteral("КОШТОРИСУ")));
    EXPECT_EQ(w.lastHit()->page, 0);
    ASSERT_TRUE(w.find(QStringLiteral("КОШТОРИСУ")));
    EXPECT_EQ(w.lastHit()->page, 1);
    EXPECT_EQ(w.currentPage(), 1); // scrolled to the hit
    ASSERT_TRUE(w.find(QStringLiteral("Сторінка 1")));
    EXPECT_EQ(w.lastHit()->page, 0); // a new text starts from the beginning
    // Finding text asks no question and gives no notice.
    EXPECT_TRUE(m_prompter.questions().isEmpty());
    // Text that is nowhere gives false and a single notice naming it in quotes.
    EXPECT_FALSE(w.find(QStringLiteral("рахунок")));
    EXPECT_EQ(m_prompter.texts(Kind::Notice), QStringList{QStringLiteral("Текст \"рахунок\" не знайдено")});

    // The hit is painted: its box is marked on the page.
    w.find(QStringLiteral("Сторінка 3"));
    // Lets the window repaint the new mark before the page strip is grabbed.
    QApplication::processEvents();
    const QImage shot = w.findChild<QWidget*>(QStringLiteral("pages"))->grab().toImage();
    // Every second pixel in each direction is sampled; one counts as marked when red is above 200,
    // blue below 80 and green between 80 and 160, and more than 20 such samples show that the
    // hit's box was painted.
    int marked = 0;
    for (int x = 0; x < shot.width(); x += 2)
        for (int y = 0; y < shot.height(); y += 2) {
            const QColor c = shot.pixelColor(x, y);
            marked += c.red() > 200 && c.blue() < 80 && c.green() > 80 && c.green() < 160;
        }
    EXPECT_GT(marked, 20);
}

TEST_F(Preview, PrintThroughThePrinterDialog) {
    const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
    m_window->action(QStringLiteral("pvPrint"))->trigger(); // cancelled: nothing printed
    // With no printer queued the dialog counts as cancelled; the question it asked carries the
    // report name.
    EXPECT_EQ(m_prompter.texts(Kind::Printer), QStringList{QStringLiteral("Кошторис")});
    EXPECT_FALSE(QFile::exists(pdf));
    // A queued PDF path answers the next printer dialog, so print writes all three pages there.
    m_prompter.queuePrinter(pdf);
    m_window->print();
    EXPECT_EQ(pdfPages(pdf), 3);
    EXPECT_EQ(m_prompter.texts(Kind::Error), QStringList());

    // The pages the dialog chose, and nothing when none of them exists.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString some = m_dir.filePath(QStringLiteral("some.pdf"));
    printer.setOutputFileName(some);
    QPageRanges ranges;
    // Pages 2 to 3 give two printed pages; printReport returns how many pages it printed.
    ranges.addRange(2, 3);
    printer.setPageRanges(ranges);
    printer.setPrintRange(QPrinter::PageRange);
    EXPECT_EQ(docwin::printReport(m_window->report(), printer), 2);
    EXPECT_EQ(pdfPages(some), 2);
    QPageRanges beyond;
    // Page 7 is beyond the three pages, so nothing is printed and 0 comes back.
    beyond.addPage(7);
    printer.setPageRanges(beyond);
    EXPECT_EQ(docwin::printReport(m_window->report(), printer), 0);
    // With "all pages" chosen, a range left from before does not limit them.
    printer.setPrintRange(QPrinter::AllPages);
    EXPECT_EQ(docwin::printReport(m_window->report(), printer), 3);
}

TEST_F(Preview, EveryExportWritesItsFileAndAFailureIsShown) {
    // For each export: the action's object name, the file expected on disk and the bytes that file
    // must start with.
    const struct {
        const char* action;
        const char* file;
        const char* firstBytes;
    } cases[] = {
        {"pvExportPDF", "k.pdf", "%PDF"},        {"pvExportHTML", "k.html", "<!DOCTYPE"},
        {"pvExportXLSX", "k.xlsx", "PK"},        {"pvExportRTF", "k.rtf", "{\\rtf1"},
        {"pvExportPNG", "k_001.png", "\x89PNG"}, {"pvExportGIF", "k_003.gif", "GIF8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const QString file = QString::fromLatin1(c.file);
        // The chooser gets the name without its "_NNN" part, so "k_001.png" is asked as "k.png";
        // the image exports are then expected to write one numbered file per page, k_001 being the
        // first page and k_003 the third.
        m_prompter.queueFile(m_dir.filePath(file.contains(QLatin1Char('_'))
                                                ? file.left(file.indexOf(QLatin1Char('_'))) +
                                                      file.mid(file.indexOf(QLatin1Char('.')))
                                                : file));
        QAction* a = m_window->findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(a, nullptr);
        a->trigger();
        QFile f(m_dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Only the leading bytes are checked, the signature of each format, not the content.
        EXPECT_TRUE(f.readAll().startsWith(c.firstBytes));
    }
    EXPECT_EQ(m_prompter.texts(Kind::Error), QStringList());
    // The first question asked was the PDF export's file chooser; its filter is written as
    // "description|pattern".
    const QString asked = m_prompter.questions().front().file.filter;
    EXPECT_EQ(asked, QStringLiteral("Документ PDF (*.pdf)|*.pdf"));

    // The "немає" subfolder does not exist, so the export cannot write and exactly one error
    // naming the path is expected.
    m_prompter.queueFile(m_dir.filePath(QStringLiteral("немає/k.xlsx")));
    m_window->exportTo(report::ExportFormat::Xlsx);
    ASSERT_EQ(m_prompter.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(m_prompter.texts(Kind::Error)[0].contains(QStringLiteral("немає/k.xlsx")));
}

TEST_F(Preview, SavedReportOpensAgainAndABrokenFileKeepsThePages) {
    const QString path = m_dir.filePath(QStringLiteral("k.fp3"));
    m_prompter.queueFile(path);
    // Save asks for a file through the prompter and writes the prepared report to k.fp3.
    m_window->action(QStringLiteral("pvSave"))->trigger();
    ASSERT_TRUE(QFile::exists(path));

    // A second window shares the prompter, so the queued path answers its open dialog.
    docwin::PreviewWindow other(m_prompter);
    m_prompter.queueFile(path);
    other.action(QStringLiteral("pvOpen"))->trigger();
    ASSERT_EQ(other.report().pages.size(), 3u);
    EXPECT_EQ(other.report().pages[2].items[0].lines, QStringList{QStringLiteral("Сторінка 3 кошторису")});

    QFile broken(m_dir.filePath(QStringLiteral("broken.fp3")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file is cut off in the middle of a tag, so it cannot be read as a prepared report.
    broken.write("<Velta2PreparedReport><page");
    broken.close();
    m_prompter.queueFile(broken.fileName());
    other.openPrepared();
    EXPECT_EQ(m_prompter.texts(Kind::Error).size(), 1);
    // The failed open gives one error and leaves the three pages from the earlier open on show.
    EXPECT_EQ(other.report().pages.size(), 3u);
}

} // namespace
