// The preview as a person sees it: the shipped estimate template over an estimate of the shipped
// catalogue, calculated, photographed into the screens folder for looking at; its totals are the
// estimate's stored sums.

#include "calc/calculate_command.h"
#include "common/db_fixture.h"
#include "common/screens.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "documents/report/report_fixtures.h"
#include "docwin/preview_window.h"
#include "docwin/report_commands.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace velta;

// Copies every shipped .fr3 template into a fresh database folder over the shipped catalogue,
// loads the estimate rows from the report test data, calculates the estimate with ID_Cost 1 and
// prints it with cost report number 1, which opens a preview window. The window is sized, fitted
// to page width and grabbed into preview_estimate.png in the screens folder. Then the report's
// texts are checked for the stored full sum, in figures and in words.
TEST(PreviewScreen, ShippedEstimateOverACalculatedEstimate) {
    test::DbFolder folder(test::Catalogue::Shipped);
    ASSERT_TRUE(folder.isValid());
    const QDir shipped(QStringLiteral(VELTA_SOURCE_DIR "/share/templates"));
    // Only .fr3 files are copied, and each copy must succeed; QFile::copy fails when the target
    // name already exists in the folder.
    for (const QString& name : shipped.entryList({QStringLiteral("*.fr3")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), folder.filePath(name)));

    data::TDM4::Options o;
    o.workingFolder = folder.path();
    data::TDM4 dm(o);
    ASSERT_TRUE(dm.start()) << dm.connectionError().toStdString();
    QFile sql(QStringLiteral(VELTA_SOURCE_DIR "/tests/documents/report/data/estimate.sql"));
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
    // The SQL is split by lines, so each statement must fit on one line; only INSERT and SET
    // GENERATOR lines are run, and blank lines, comments and anything else are skipped.
    for (QString statement : QString::fromUtf8(sql.readAll()).split(QLatin1Char('\n'))) {
        statement = statement.trimmed();
        if (statement.startsWith(QLatin1String("INSERT")) ||
            statement.startsWith(QLatin1String("SET GENERATOR"))) {
            // This assumes that every kept line ends in its semicolon, because the statement is
            // run without it.
            statement.chop(1); // the ';'
            dm.velta()->run(statement, {});
        }
    }
    // The rows are committed and the cost table refreshed before the locate, so that row 1 can be
    // found and made current; the calculation works on the current row.
    dm.commit();
    dm.TbCost().refresh();
    ASSERT_TRUE(dm.TbCost().locate(QStringLiteral("ID_Cost"), 1));
    ASSERT_TRUE(calc::CalculateCurrentEstimate(dm, folder.path()));

    ui::ScriptedPrompter prompter;
    // On failure the error texts the prompter collected are printed with the assertion, since
    // there is no dialog to show them.
    ASSERT_TRUE(docwin::printCostReport(dm, prompter, 1))
        << prompter.texts(ui::ScriptedPrompter::Kind::Error).join(QLatin1Char('\n')).toStdString();
    docwin::PreviewWindow* preview = docwin::currentPreview();
    ASSERT_NE(preview, nullptr);
    // A fixed window size keeps the screenshot the same from run to run.
    preview->resize(1000, 1150);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    preview->fitPageWidth();
    // Pending layout and paint events run here so that the grab shows the page already fitted to
    // width.
    QApplication::processEvents();
    const QString shot = QDir(test::screensFolder()).filePath(QStringLiteral("preview_estimate.png"));
    ASSERT_TRUE(preview->grab().save(shot));

    // No-break spaces are turned into plain ones, so the figure can be matched as "4 255,67", with
    // a space between the thousands and a decimal comma.
    const QString all = report::test::allTexts(preview->report())
                            .join(QLatin1Char(' '))
                            .replace(QChar(0xA0), QLatin1Char(' '));
    // The total printed is the one the calculation stored.
    EXPECT_NEAR(dm.TbCost().value(QStringLiteral("Sum_Full")).toDouble(), 4255.67, 0.005);
    EXPECT_TRUE(all.contains(QStringLiteral("4 255,67"))) << all.toStdString();
    // The same sum of 4255.67 in words, hryvnias and kopecks, as the template prints it.
    EXPECT_TRUE(all.contains(QStringLiteral("Чотири тисячі двісті п`ятдесят п`ять гривень 67 копійок")))
        << all.toStdString();
    // The whole print ran without asking the user anything.
    EXPECT_TRUE(prompter.questions().isEmpty());
    // Deleting the preview closes it, so no window outlives the test.
    delete preview;
}
