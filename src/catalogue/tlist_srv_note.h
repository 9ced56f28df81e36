#pragma once
// TListSrvNote, "Список приміток розділу": the notes of the current subsection (TbSrvNote) with
// the current note's comment previewed below the grid (plain text, or a page when its first line
// holds "<html>"), the editor TNewSrvNote and "Дублировать" in the grid's pop-up menu.

#include "catalogue/catalogue_list.h"

namespace velta::catalogue {

class NotePreviewPane;
class TNewSrvNote;

class TListSrvNote : public CatalogueList {
    Q_OBJECT
public:
    TListSrvNote(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    TNewSrvNote& noteEditor();
    NotePreviewPane* preview() const { return m_preview; }

public slots:
    void duplicate();
    // Shows the current note's comment and gives the grid the focus again.
    void updatePreview();

protected:
    ui::ModalWindow* editor() override;
    QString deleteQuestion() const override;
    void rowDoubleClicked() override { changeRow(); }
    void edited() override { updatePreview(); }
    void showEvent(QShowEvent* event) override;

private:
    TNewSrvNote* m_editor = nullptr;
    NotePreviewPane* m_preview;
};

} // namespace velta::catalogue
