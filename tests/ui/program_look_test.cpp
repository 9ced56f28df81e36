// Qt's own boxes speak Ukrainian under any system locale: the standard buttons of a question and a
// text field's context menu are the texts a user meets first.

#include "ui/program_look.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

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
    for (const QString& english : {"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"})
        EXPECT_FALSE(entries.contains(english)) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("Вставити")) << entries.join(", ").toStdString();
}
