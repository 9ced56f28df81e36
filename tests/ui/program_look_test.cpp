// Qt's own boxes speak Ukrainian under any system locale: the standard buttons of a question and a
// text field's context menu are the texts a user meets first.

#include "ui/program_look.h"

#include "common/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

TEST(ProgramLook, QtDialogsAndMenusAreInUkrainian) {
    // The test runner already applied the look; installing again must be harmless.
    ASSERT_TRUE(velta::ui::installQtUkrainian(*qApp));

    QMessageBox box(QMessageBox::Question, "Питання", "Видалити?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Скасувати");
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Так");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Ні");

    QLineEdit edit;
    edit.setText("12,5");
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            entries << a->text().section('\t', 0, 0).remove('&');
    for (const char* english : {"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"})
        EXPECT_FALSE(entries.contains(english)) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("Вставити")) << entries.join(", ").toStdString();
}

// The colour chooser (used by "Маркувати") and a confirmation, as the user meets them: every button
// in Ukrainian. The pictures go to the screens folder for looking at.
TEST(ProgramLook, ScreensForLookingColourChooserAndConfirmation) {
    QColorDialog colours;
    colours.setOption(QColorDialog::DontUseNativeDialog);
    QMessageBox confirmation(QMessageBox::Question, "Видалення", "Видалити кошторис 12/ЗК/01.02.2026?",
                             QMessageBox::Yes | QMessageBox::Cancel);
    for (QWidget* w : {static_cast<QWidget*>(&colours), static_cast<QWidget*>(&confirmation)}) {
        w->show();
        QApplication::processEvents();
        QStringList english;
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            const QString text = b->text().remove('&');
            // "OK" is what Qt's Ukrainian translation itself keeps.
            if (text != "OK" && QRegularExpression("^[A-Za-z ]+$").match(text).hasMatch())
                english << text;
        }
        EXPECT_TRUE(english.isEmpty()) << english.join(", ").toStdString();
        w->grab().save(velta::test::screensFolder() +
                       (w == &colours ? "/qt_colour_chooser.png" : "/qt_confirmation.png"));
        w->hide();
    }
}
