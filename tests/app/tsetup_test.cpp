// The settings window over a temporary working folder and registry, answered by the scripted
// Prompter: defaults of a new installation, visibility rules, Save, and every way of not saving.

#include "app/tsetup.h"

#include "core/ini_file.h"
#include "core/registry.h"
#include "core/settings.h"
#include "ui/help_window.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace velta;
using namespace velta::app;
using Kind = ui::ScriptedPrompter::Kind;
namespace keys = velta::core::ini_keys;

namespace {

// Each test gets its own temporary working folder and a separate temporary registry folder.
// Members are built in declaration order, so the registry folder exists before `m_registry` uses
// its path, and the scripted prompter exists before `m_scope` installs it. Dialogs the window
// raises are then answered from the prompter's queue and recorded.
class SetupFixture : public ::testing::Test {
protected:
    QTemporaryDir m_folder;
    QTemporaryDir m_registryFolder;
    core::ProfileRegistry m_registry{m_registryFolder.path()};
    ui::ScriptedPrompter m_prompter;
    ui::ScopedPrompter m_scope{m_prompter};

    // Looks a child up by object name. A miss is recorded as a test failure carrying the name, and
    // nullptr is returned.
    template <typename T> T* find(TSetup& w, const char* name) {
        T* child = w.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QLineEdit* edit(TSetup& w, const char* name) { return find<QLineEdit>(w, name); }
    QCheckBox* box(TSetup& w, const char* name) { return find<QCheckBox>(w, name); }
    QComboBox* combo(TSetup& w, const char* name) { return find<QComboBox>(w, name); }

    // Runs the window modally; `act` runs inside the modal loop.
    QString run(TSetup& w, std::function<void()> act) {
        // With a zero timeout the call is queued, so `act` runs only once `execIn` has entered its
        // modal loop. `act` must save or close the window, or `execIn` does not return.
        QTimer::singleShot(0, &w, act);
        return w.execIn(ui::kModeEdit);
    }
    // Opens the settings file of the working folder anew on each call, so reads show what is on
    // disk at that moment.
    core::IniFile ini() { return core::IniFile(core::iniPath(m_folder.path())); }
};

} // namespace

// A fresh working folder has no settings file, so every field shows its built-in default.
TEST_F(SetupFixture, NewInstallationShowsTheDefaults) {
    TSetup w(m_folder.path(), m_registry);
    EXPECT_EQ(w.windowTitle(), "Параметри");
    EXPECT_EQ(edit(w, "edFirmName")->text(), "");
    EXPECT_EQ(edit(w, "edBossPOS")->text(), "Директор");
    EXPECT_EQ(edit(w, "edBossPOS2")->text(), "директора");
    EXPECT_EQ(edit(w, "edBossDOC")->text(), "статуту");
    EXPECT_EQ(edit(w, "edWorkerPOS")->text(), "Кошторис склав");
    EXPECT_TRUE(box(w, "cbNDS")->isChecked());
    EXPECT_EQ(combo(w, "cbPercentNDS")->currentText(), "20");
    EXPECT_FALSE(box(w, "cbEDP")->isChecked());
    EXPECT_EQ(combo(w, "cbPercentEDP")->currentText(), "10");
    EXPECT_TRUE(box(w, "cbExpertise")->isChecked());
    EXPECT_EQ(combo(w, "cbPercentExpertise")->currentText(), "3");
    EXPECT_EQ(combo(w, "cbMinSumExpertise")->currentText(), "20");
    EXPECT_TRUE(box(w, "cbAutoGeneralProvisions")->isChecked());
    EXPECT_TRUE(box(w, "cbIndex")->isChecked());
    EXPECT_FALSE(box(w, "cbAutoDateStart")->isChecked());
    EXPECT_FALSE(box(w, "cbAutoDateFinish")->isChecked());
    // Both folders default to the working folder.
    EXPECT_EQ(edit(w, "edWorkFolder")->text(), m_folder.path());
    EXPECT_EQ(edit(w, "edTemplatesFolder")->text(), m_folder.path());
    // The drop-down choices as documented.
    const auto items = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(items(combo(w, "cbPercentNDS")), QStringList({"13", "18", "20"}));
    EXPECT_EQ(items(combo(w, "cbPercentEDP")), QStringList({"13", "18", "20"}));
    EXPECT_EQ(items(combo(w, "cbPercentExpertise")), QStringList({"3"}));
    EXPECT_EQ(items(combo(w, "cbMinSumExpertise")), QStringList({"20"}));
    // Building the window only reads settings. The settings file must not appear until Save.
    EXPECT_FALSE(QFile::exists(core::iniPath(m_folder.path()))); // loading writes nothing
}

// The window is never shown here, so the checks use `isHidden()`. `isVisible()` would be false for
// every child of a hidden window.
TEST_F(SetupFixture, TickBoxesShowAndHideTheirRatesAtOnce) {
    TSetup w(m_folder.path(), m_registry);
    // Each tick box paired with the widgets it shows when ticked and hides when unticked.
    const struct {
        const char* box;
        std::vector<const char*> dependents;
    } rules[] = {
        {"cbNDS", {"cbPercentNDS", "edFirmeNDSCode"}},
        {"cbEDP", {"cbPercentEDP"}},
        {"cbExpertise", {"cbPercentExpertise", "cbMinSumExpertise"}},
    };
    for (const auto& rule : rules) {
        QCheckBox* b = box(w, rule.box);
        // The sequence true, false, true catches a box that toggles its dependents only once, or
        // only in one direction.
        for (const bool ticked : {true, false, true}) {
            b->setChecked(ticked);
            for (const char* name : rule.dependents)
                EXPECT_EQ(!w.findChild<QWidget*>(name)->isHidden(), ticked) << rule.box << " " << name;
        }
    }
    // Hiding the percent takes its "%" along: no sign is left visible while all three are unticked.
    for (const char* name : {"cbNDS", "cbEDP", "cbExpertise"})
        box(w, name)->setChecked(false);
    // Only labels whose whole text is "%" or "грн." are checked. Every such label must be hidden
    // once all three boxes are unticked.
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == "%" || l->text() == "грн.") {
            EXPECT_TRUE(l->isHidden()) << l->text().toStdString();
        }
}

// Fields left untouched are saved too: the boss position keeps its default "Директор".
TEST_F(SetupFixture, SaveWritesEveryKeyAsTyped) {
    TSetup w(m_folder.path(), m_registry);
    const QString result = run(w, [&] {
        edit(w, "edFirmName")->setText("ТОВ «Земля і право»");
        edit(w, "edBossFIO")->setText("Іваненко Петро Семенович");
        edit(w, "edFirmeMail")->setText("office@zemlia.ua");
        // The editable combo texts "7,5" and "не число" must reach the file unchanged. The test
        // shows Save does no numeric check or conversion.
        combo(w, "cbPercentNDS")->setEditText("7,5");
        combo(w, "cbMinSumExpertise")->setEditText("не число");
        box(w, "cbEDP")->setChecked(true);
        box(w, "cbIndex")->setChecked(false);
        box(w, "cbAutoDateFinish")->setChecked(true);
        // A real mouse click on Save, which must end the modal loop with `kResultOk`.
        QTest::mouseClick(find<QPushButton>(w, "bSave"), Qt::LeftButton);
    });
    EXPECT_EQ(result, ui::kResultOk);
    core::IniFile file = ini();
    EXPECT_EQ(file.readString(keys::kOrganisation, keys::kFirmName), "ТОВ «Земля і право»");
    EXPECT_EQ(file.readString(keys::kOrganisation, keys::kBossFIO), "Іваненко Петро Семенович");
    EXPECT_EQ(file.readString(keys::kOrganisation, keys::kBossPOS), "Директор");
    EXPECT_EQ(file.readString(keys::kOrganisation, keys::kFirmeMail), "office@zemlia.ua");
    EXPECT_EQ(file.readString(keys::kOrganisation, keys::kPercentNDS), "7,5");
    EXPECT_EQ(file.readString(keys::kOrganisation, keys::kMinSumExpertise), "не число");
    // Tick boxes are stored as "1" or "0". NDS was never touched and stays "1" from its default.
    EXPECT_EQ(file.readString(keys::kOrganisation, keys::kNDS), "1");
    EXPECT_EQ(file.readString(keys::kOrganisation, keys::kEDP), "1");
    EXPECT_EQ(file.readString(keys::kOrganisation, keys::kIndex), "0");
    EXPECT_EQ(file.readString(keys::kOrganisation, keys::kAutoDateFinish), "1");
    EXPECT_EQ(file.readString(keys::kSetup, keys::kWorkFolder), m_folder.path());
    EXPECT_EQ(file.readString(keys::kSetup, keys::kTemplatesFolder), m_folder.path());
    // Save also writes the working folder into the registry under the Velta2 key.
    EXPECT_EQ(m_registry.readString(core::registry_keys::kVelta2, core::registry_keys::kWorkPath),
              m_folder.path());
    // Shown again, the window holds what was saved.
    EXPECT_EQ(edit(w, "edFirmName")->text(), "ТОВ «Земля і право»");
    // A successful save asks the user nothing.
    EXPECT_TRUE(m_prompter.questions().isEmpty());
}

// A single window is reused for all three ways. Each pass therefore also checks that the previous
// cancel left the window at the file's values.
TEST_F(SetupFixture, EveryWayOfClosingWithoutSaveDiscardsTheEdits) {
    const struct {
        const char* name;
        std::function<void(TSetup&)> close;
    } ways[] = {
        {"title bar", [](TSetup& w) { w.close(); }},
        {"Відмінити",
         [](TSetup& w) { QTest::mouseClick(w.findChild<QPushButton*>("bCancel"), Qt::LeftButton); }},
        {"Esc", [](TSetup& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    TSetup w(m_folder.path(), m_registry);
    for (const auto& way : ways) {
        // Labels any failure with the way of closing being tried.
        SCOPED_TRACE(way.name);
        const QString result = run(w, [&] {
            edit(w, "edFirmName")->setText("Не збережено");
            box(w, "cbNDS")->setChecked(false);
            way.close(w);
        });
        EXPECT_EQ(result, ui::kResultCancel);
        // None of the ways writes a settings file.
        EXPECT_FALSE(QFile::exists(core::iniPath(m_folder.path())));
        // The live copy went back to the file at once, and the next show starts from it too.
        EXPECT_EQ(edit(w, "edFirmName")->text(), "");
        EXPECT_TRUE(box(w, "cbNDS")->isChecked());
        // The settings object behind the fields is reverted as well, not just the widgets.
        EXPECT_EQ(w.fieldSettings().firmName, "");
    }
}

TEST_F(SetupFixture, FolderFieldsLoseBlanksAndOneTrailingBackslash) {
    QTemporaryDir other;
    const struct {
        QString templatesField;
        QString templatesFolder; // the running program's after Save
    } cases[] = {
        {other.path() + "\\ ", other.path()},
        {other.path() + "/", other.path()},
        {"   ", m_folder.path()}, // blanks only: the templates folder stays the working folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templatesField.toStdString());
        // A fresh window for each case, over the same working folder and registry.
        TSetup w(m_folder.path(), m_registry);
        ASSERT_EQ(run(w,
                      [&] {
                          edit(w, "edTemplatesFolder")->setText(c.templatesField);
                          w.bSaveClick();
                      }),
                  ui::kResultOk);
        EXPECT_EQ(w.templatesFolder(), c.templatesFolder);
        // The expected file value is the trimmed field, or an empty string when only blanks were
        // typed.
        EXPECT_EQ(ini().readString(keys::kSetup, keys::kTemplatesFolder),
                  c.templatesField.trimmed().isEmpty() ? QString() : c.templatesField.trimmed());
    }

    // A new working folder applies at once; the settings just saved stay in the old folder's file.
    TSetup w(m_folder.path(), m_registry);
    QStringList changed;
    // Records the working folder passed with each `foldersChanged` emission. Exactly one emission
    // is expected.
    QObject::connect(&w, &TSetup::foldersChanged,
                     [&](const QString& work, const QString&) { changed << work; });
    run(w, [&] {
        edit(w, "edWorkFolder")->setText(other.path() + "\\");
        w.bSaveClick();
    });
    EXPECT_EQ(w.workingFolder(), other.path());
    EXPECT_EQ(changed, QStringList({other.path()}));
    // The old folder's file keeps the typed text with its backslash. The live folder and the
    // registry get it without.
    EXPECT_EQ(ini().readString(keys::kSetup, keys::kWorkFolder), other.path() + "\\");
    // Nothing is written into the newly chosen folder.
    EXPECT_FALSE(QFile::exists(core::iniPath(other.path())));
    EXPECT_EQ(m_registry.readString(core::registry_keys::kVelta2, core::registry_keys::kWorkPath),
              other.path());
}

TEST_F(SetupFixture, FolderChoosersPutTheChosenFilesFolderIntoTheField) {
    QTemporaryDir templates;
    TSetup w(m_folder.path(), m_registry);
    // Answers are consumed in click order: the first file goes to the templates chooser, the
    // second to the working-folder chooser.
    m_prompter.queueFile(templates.filePath("Смета.fr3"));
    m_prompter.queueFile(m_folder.filePath("velta.ini"));
    QTest::mouseClick(find<QToolButton>(w, "bTemplatesFolder"), Qt::LeftButton);
    QTest::mouseClick(find<QToolButton>(w, "bWorkFolder"), Qt::LeftButton);
    // The field gets the folder holding the chosen file, written with native separators.
    EXPECT_EQ(edit(w, "edTemplatesFolder")->text(), QDir::toNativeSeparators(templates.path()));
    EXPECT_EQ(edit(w, "edWorkFolder")->text(), QDir::toNativeSeparators(m_folder.path()));

    // Counted before the third click, so only the two answered requests are present.
    ASSERT_EQ(m_prompter.questions().size(), 2);
    const ui::FileRequest& t = m_prompter.questions()[0].file;
    EXPECT_EQ(t.title, "Папка з шаблонами документів");
    EXPECT_EQ(t.filter, "Шаблони FastReport 3 (*.fr3)|*.fr3");
    EXPECT_EQ(t.defaultExtension, "*.fr3");
    const ui::FileRequest& f = m_prompter.questions()[1].file;
    EXPECT_EQ(f.title, "Робоча папка");
    EXPECT_EQ(f.filter,
              "Робоча папка кошторисів (velta.fdb, service.fdb, velta.ini)|velta.fdb;service.fdb;velta.ini");
    // The working-folder chooser does not offer executables.
    EXPECT_FALSE(f.filter.contains(".exe"));
    EXPECT_EQ(f.defaultExtension, "fdb");

    // A cancelled chooser leaves the field alone.
    QTest::mouseClick(find<QToolButton>(w, "bTemplatesFolder"), Qt::LeftButton);
    EXPECT_EQ(edit(w, "edTemplatesFolder")->text(), QDir::toNativeSeparators(templates.path()));
}

TEST_F(SetupFixture, F1OpensTheSetupTopic) {
    // Points help at the copy in the source tree. It is reset after the run so later tests do not
    // inherit it.
    ui::setHelpFile(QStringLiteral(VELTA_SOURCE_DIR "/share/help/velta.html"));
    TSetup w(m_folder.path(), m_registry);
    QString topic;
    run(w, [&] {
        // Shortcuts go to the active window, and an unshown modal window is not active on its own.
        QApplication::setActiveWindow(&w); // shortcuts go to the active window
        QTest::keyClick(&w, Qt::Key_F1);
        // Finds whichever help window F1 opened, notes its topic and closes it. The setup window
        // is then closed to end the run.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* help = qobject_cast<ui::HelpWindow*>(top); help && help->isVisible()) {
                topic = help->currentTopic();
                help->close();
            }
        w.close();
    });
    ui::setHelpFile({});
    EXPECT_EQ(topic, "Setup");
    EXPECT_TRUE(m_prompter.questions().isEmpty());
}

TEST_F(SetupFixture, ReadOnlyFolderIsReportedAndTheEditsStay) {
    TSetup w(m_folder.path(), m_registry);
    // Owner read and execute only, so no file can be created in the folder.
    QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    // If a test file can still be written, the user ignores folder permissions. The test restores
    // them and skips, since the failure cannot be produced.
    if (QFile probe(m_folder.filePath("probe")); probe.open(QIODevice::WriteOnly)) {
        QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    bool stillOpen = false;
    const QString result = run(w, [&] {
        edit(w, "edFirmName")->setText("Нова назва");
        w.bSaveClick();
        // A failed save must keep the window open with the edits in place.
        stillOpen = w.isVisible();
        w.close();
    });
    // Write permission is restored before any check, so a failed assertion does not stop the
    // temporary folder from being removed.
    QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, ui::kResultCancel);
    // Exactly one error is reported, and its text starts with the settings-write failure message.
    ASSERT_EQ(m_prompter.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(m_prompter.texts(Kind::Error)[0].startsWith("Не вдалося записати файл налаштувань"));
}
