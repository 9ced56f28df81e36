// The print commands over a working folder: which template each opens (the contract by the
// customer), the rates the template sees by the estimate's flags, the missing-template message,
// a template that fails, the user's own entries, the search list, design and new templates, and
// the file chooser's "Відкрити" with a prepared report and a word document.

#include "common/db_fixture.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "documents/report/fr3_reader.h"
#include "documents/report/prepared_file.h"
#include "documents/report/print_commands.h"
#include "documents/report/report_fixtures.h"
#include "docwin/preview_window.h"
#include "docwin/report_commands.h"
#include "ui/prompter.h"
#include "ui/web_links.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

using namespace velta;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

class PrintCommands : public test::DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        data::TDM4::Options o;
        o.workingFolder = folder().path();
        m_dm = std::make_unique<data::TDM4>(o);
        ASSERT_TRUE(m_dm->start()) << m_dm->connectionError().toStdString();
        // The previous opener is kept so that TearDown can put it back and other tests get the
        // real one.
        m_previousOpener = ui::setDesktopOpener([this](const QString& link) {
            m_opened << link;
            return true;
        });
    }
    void TearDown() override {
        // Any preview left by the test is deleted first, so none carries over into the next test;
        // deleting a null pointer does nothing.
        delete docwin::currentPreview();
        ui::setDesktopOpener(m_previousOpener);
        // The database object is destroyed before the fixture's own teardown, the reverse of the
        // order in SetUp.
        m_dm.reset();
        DbFixture::TearDown();
    }

    qint64 addCost(const QVariantMap& columns) {
        // For columns {Cust_Name: "Колос"} this runs Insert Into "Cost" ("Cust_Name","ID_Cost")
        // Values (:Cust_Name,:ID_Cost), since a QVariantMap keeps its keys sorted; the quoted
        // names keep their case, and the map also supplies the bound values.
        QVariantMap c = columns;
        c.insert(QStringLiteral("ID_Cost"), m_dm->velta()->nextValue(QStringLiteral("ID_GEN_COST")));
        QStringList names, values;
        for (auto it = c.cbegin(); it != c.cend(); ++it) {
            names << QLatin1Char('"') + it.key() + QLatin1Char('"');
            values << QLatin1Char(':') + it.key();
        }
        m_dm->velta()->run(QStringLiteral("Insert Into \"Cost\" (%1) Values (%2)")
                               .arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(','))),
                           c);
        // Refreshing the table lets locate find the new row straight away.
        m_dm->TbCost().refresh();
        return c.value(QStringLiteral("ID_Cost")).toLongLong();
    }
    void makeCurrent(qint64 id) { ASSERT_TRUE(m_dm->TbCost().locate(QStringLiteral("ID_Cost"), id)); }

    // A template whose title shows text (memo brackets and all).
    QString writeTemplate(const QString& name, const QString& text, const QString& bands = {}) {
        // The template is written into the working folder under the given name, which may include
        // a subfolder that already exists.
        const QString path = QDir(folder().path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The text goes into an XML attribute, so quotes, angle brackets and ampersands, as in
        // [<frxCost."Cust_Name">], are escaped; bands are written as they are.
        QString memo = text.toHtmlEscaped();
        f.write(report::test::fr3(QStringLiteral(R"(<TfrxReportTitle Name="T" Top="0" Height="30">
<TfrxMemoView Name="M" Left="0" Top="0" Width="600" Height="20" Text="%1"/></TfrxReportTitle>%2)")
                                      .arg(memo, bands)));
        return path;
    }
    // The texts of the preview's first page, joined by " / ".
    QString shown() {
        docwin::PreviewWindow* p = docwin::currentPreview();
        // A missing preview yields a marker text, so the comparison fails with a readable value
        // instead of a null dereference.
        if (!p || p->report().pages.empty())
            return QStringLiteral("<no preview>");
        return report::test::pageTexts(p->report().pages.front()).join(QStringLiteral(" / "));
    }
    void setIni(const QString& section, const QString& key, const QString& value) {
        core::IniFile ini(core::iniPath(folder().path()));
        ini.writeString(section, key, value);
        // The flush puts the key on disk at once, so a command run right after reads the new
        // value.
        ini.flush();
    }

    std::unique_ptr<data::TDM4> m_dm;
    ui::ScriptedPrompter m_prompter;
    QStringList m_opened;
    ui::DesktopOpener m_previousOpener;
};

TEST_F(PrintCommands, EachCommandOpensItsTemplateAndTheContractFollowsTheCustomer) {
    // legal has both a name and a position, noPosition only the name, nobody only the position;
    // the cases below expect the contract for legal entities only when both are filled.
    const qint64 legal = addCost({{"Cust_FIO", QStringLiteral("Петренко І. М.")}, {"Cust_Post", "директор"}});
    const qint64 noPosition = addCost({{"Cust_FIO", QStringLiteral("Петренко І. М.")}});
    const qint64 nobody = addCost({{"Cust_Post", "директор"}});
    const QString t = folder().path();
    const struct {
        const char* command;
        qint64 cost;
        const char* file; // empty: the command opens nothing
    } cases[] = {
        {"aPrint1", legal, "Смета.fr3"},
        {"aPrint2", legal, "Смета2.fr3"},
        {"aPrintScore", legal, "Счёт.fr3"},
        {"aPrintAkt", legal, "Акт сдачи выполненных работ.fr3"},
        {"aPrintAgreement", legal, "Договор для юридических лиц.fr3"},
        {"aPrintAgreement", noPosition, "Договор для физических лиц.fr3"},
        {"aPrintAgreement", nobody, "Договор для физических лиц.fr3"},
        {"aPrintSomething", legal, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.cost));
        makeCurrent(c.cost);
        // An empty file name means the command has no template, and an empty string is expected
        // back.
        const QString expected = *c.file ? QDir(t).filePath(QString::fromUtf8(c.file)) : QString();
        EXPECT_EQ(report::printCommandTemplate(QString::fromLatin1(c.command), *m_dm, t), expected);
    }
    // aPrint2 is expected to become the active command, and aPrintScore not.
    EXPECT_TRUE(report::printCommandBecomesActive(QStringLiteral("aPrint2")));
    EXPECT_FALSE(report::printCommandBecomesActive(QStringLiteral("aPrintScore")));

    // The templates folder of velta.ini, without its trailing delimiter.
    setIni(core::ini_keys::kSetup, core::ini_keys::kTemplatesFolder, QStringLiteral("/srv/шаблони/"));
    // The ini path "/srv/шаблони/" comes back as "/srv/шаблони".
    EXPECT_EQ(report::templatesFolderOf(t), QStringLiteral("/srv/шаблони"));
}

TEST_F(PrintCommands, RatesFollowTheEstimateFlagsAndTheSettingsAreReadAfresh) {
    // The title shows the VAT rate, the single tax rate, the firm name from the ini and the
    // current customer's name, separated by '|'.
    writeTemplate(QStringLiteral("Смета.fr3"),
                  QStringLiteral("[PercentNDS]|[PercentEDP]|[FirmName]|[<frxCost.\"Cust_Name\">]"));
    // off has fPDV "F" and fEDP "T"; unset sets neither flag, so the settings decide its rates.
    const qint64 off = addCost({{"fPDV", "F"}, {"fEDP", "T"}, {"Cust_Name", "Колос"}});
    const qint64 unset = addCost({{"Cust_Name", "Нива"}});
    setIni(core::ini_keys::kOrganisation, core::ini_keys::kFirmName, QStringLiteral("ТОВ Межа"));

    makeCurrent(off);
    // Report number 1 opens Смета.fr3, the template just written.
    ASSERT_TRUE(docwin::printCostReport(*m_dm, m_prompter, 1));
    // VAT is on in the settings, but the estimate says no; the single tax is off there, but on here.
    EXPECT_EQ(shown(), QStringLiteral("0|10|ТОВ Межа|Колос"));

    // The firm name is changed between the two prints, and the second print is expected to show
    // the new name, so the settings are read again for each print.
    setIni(core::ini_keys::kOrganisation, core::ini_keys::kFirmName, QStringLiteral("ТОВ Кордон"));
    makeCurrent(unset);
    ASSERT_TRUE(docwin::printCostReport(*m_dm, m_prompter, 1));
    // With no flags on the row, VAT shows 20 and the single tax 0.
    EXPECT_EQ(shown(), QStringLiteral("20|0|ТОВ Кордон|Нива"));
    EXPECT_TRUE(m_prompter.questions().isEmpty());
    EXPECT_TRUE(docwin::currentPreview()->isVisible());
}

TEST_F(PrintCommands, MissingOrFailingTemplateIsToldAndNothingIsShown) {
    // An empty row is enough; Смета2.fr3, the template of report 2, is not in the folder.
    addCost({});
    EXPECT_FALSE(docwin::printCostReport(*m_dm, m_prompter, 2));
    // The notice names the missing file with native separators.
    EXPECT_EQ(m_prompter.texts(Kind::Notice),
              QStringList{QStringLiteral("Не знайдено файл з шаблоном документу - ") +
                          QDir::toNativeSeparators(folder().filePath(QStringLiteral("Смета2.fr3")))});
    EXPECT_EQ(docwin::currentPreview(), nullptr);

    // A field the dataset lacks: the engine's message names the object and the file.
    writeTemplate(QStringLiteral("Счёт.fr3"), QStringLiteral("[<frxCost.\"NoSuchField\">]"));
    // Clearing the prompter leaves only this command's error to count.
    m_prompter.clear();
    EXPECT_FALSE(docwin::runPrintCommand(*m_dm, m_prompter, QStringLiteral("aPrintScore")));
    const QStringList errors = m_prompter.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Счёт.fr3"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("NoSuchField"))) << errors[0].toStdString();
    EXPECT_EQ(docwin::currentPreview(), nullptr);
}

TEST_F(PrintCommands, UserEntriesOpenTheirTemplatesAndADocDoesNothing) {
    addCost({});
    // One template lies at the folder root and is given by bare name; the other lies in a
    // subfolder with an upper-case .FR3 and is given by full path.
    writeTemplate(QStringLiteral("akt.fr3"), QStringLiteral("акт приймання"));
    QDir(folder().path()).mkdir(QStringLiteral("інші"));
    writeTemplate(QStringLiteral("інші/Лист.FR3"), QStringLiteral("лист"));

    EXPECT_TRUE(docwin::runUserReport(*m_dm, m_prompter, QStringLiteral("akt.fr3")));
    EXPECT_EQ(shown(), QStringLiteral("акт приймання"));
    EXPECT_TRUE(docwin::runUserReport(*m_dm, m_prompter, folder().filePath(QStringLiteral("інші/Лист.FR3"))));
    EXPECT_EQ(shown(), QStringLiteral("лист"));
    // A .doc entry returns false, leaves the last preview unchanged and hands nothing to the
    // desktop, as m_opened shows.
    EXPECT_FALSE(docwin::runUserReport(*m_dm, m_prompter, QStringLiteral("лист.doc")));
    EXPECT_EQ(shown(), QStringLiteral("лист"));
    EXPECT_TRUE(m_prompter.questions().isEmpty());
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(PrintCommands, SearchListReadsTheFoundRowsAsFrxSelect) {
    addCost({{"Cust_Name", "Колос"}});
    addCost({{"Cust_Name", "Нива"}});
    // The master data band runs over frxSelect; its memo is XML written directly, so the quotes
    // are already &quot;.
    writeTemplate(QStringLiteral("Список.fr3"), QStringLiteral("Список"),
                  QStringLiteral(R"(<TfrxMasterData Name="D" Top="40" Height="20" DataSetName="frxSelect">
<TfrxMemoView Name="N" Left="0" Top="0" Width="300" Height="18" Text="[frxSelect.&quot;Cust_Name&quot;]"/></TfrxMasterData>)"));
    // The cost table is passed as the found rows, and both customers are expected on the first
    // page.
    ASSERT_TRUE(docwin::printSearchList(*m_dm, m_prompter, m_dm->TbCost()));
    const QString texts = shown();
    EXPECT_TRUE(texts.contains(QStringLiteral("Колос")) && texts.contains(QStringLiteral("Нива")))
        << texts.toStdString();
}

TEST_F(PrintCommands, DesignNewAndOpenWithoutADesigner) {
    addCost({});
    const QString smeta = writeTemplate(QStringLiteral("Смета.fr3"), QStringLiteral("кошторис"));

    // "Змінити" of a template: the desktop's editor opens it and the user is told why.
    m_prompter.queueFile(smeta);
    // The queued file answers the open dialog; the desktop opener gets a URL whose local file is
    // the template, and a notice tells the user why.
    docwin::editTemplateCommand(*m_dm, m_prompter);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(QUrl(m_opened[0]).toLocalFile(), smeta);
    EXPECT_EQ(m_prompter.texts(Kind::Notice), QStringList{docwin::editorOpenedText(smeta)});
    ASSERT_EQ(m_prompter.questions().front().kind, Kind::OpenFile);
    // The open dialog starts in the working folder and uses the template filter.
    EXPECT_EQ(m_prompter.questions().front().file.folder, folder().path());
    EXPECT_EQ(m_prompter.questions().front().file.filter, docwin::kTemplateFilter);
    EXPECT_EQ(docwin::currentPreview(), nullptr);

    // "Створити": an empty A4 template with 10 mm margins that the engine reads.
    m_prompter.clear();
    m_opened.clear();
    const QString created = folder().filePath(QStringLiteral("Новий.fr3"));
    m_prompter.queueFile(created);
    // The new template is written to the chosen path and then opened in the editor the same way.
    docwin::newTemplateCommand(*m_dm, m_prompter);
    const report::Report fresh = report::loadFr3File(created);
    ASSERT_EQ(fresh.pages.size(), 1u);
    // The paper is A4, 210 by 297 mm, with 10 mm margins, checked on the left and at the bottom.
    EXPECT_EQ(fresh.pages[0].paperWidth, 210);
    EXPECT_EQ(fresh.pages[0].paperHeight, 297);
    EXPECT_EQ(fresh.pages[0].leftMargin, 10);
    EXPECT_EQ(fresh.pages[0].bottomMargin, 10);
    EXPECT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_prompter.texts(Kind::Notice), QStringList{docwin::editorOpenedText(created)});

    // "Відкрити" of a prepared report shows its pages; of a word document hands it to the desktop.
    ASSERT_TRUE(docwin::printCostReport(*m_dm, m_prompter, 1));
    const QString prepared = folder().filePath(QStringLiteral("збережений.FP3"));
    report::savePrepared(docwin::currentPreview()->report(), prepared);
    // The preview is deleted so that shown() then reads the one opened from the saved file.
    delete docwin::currentPreview();
    m_prompter.clear();
    m_prompter.queueFile(prepared);
    docwin::openTemplateCommand(*m_dm, m_prompter);
    EXPECT_EQ(shown(), QStringLiteral("кошторис"));
    const QString doc = folder().filePath(QStringLiteral("договір.DOC"));
    // An empty file is enough; the command only has to find it and pass it to the desktop.
    QFile(doc).open(QIODevice::WriteOnly);
    m_opened.clear();
    m_prompter.queueFile(doc);
    docwin::openTemplateCommand(*m_dm, m_prompter);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(QUrl(m_opened[0]).toLocalFile(), doc);

    // A template that is gone by the time it is designed.
    m_prompter.clear();
    // A template path that does not exist is expected to give a notice starting with the
    // missing-template text.
    docwin::designTemplate(*m_dm, m_prompter, folder().filePath(QStringLiteral("немає.fr3")));
    EXPECT_EQ(m_prompter.texts(Kind::Notice).value(0).left(report::kMissingTemplateText.size()),
              report::kMissingTemplateText);
}

} // namespace
