#pragma once
// The three list windows of the catalogue tree: TListService (collections, TbService),
// TListServiceLst (sections of the current collection, TbServiceLst) and TListServiceLnk (the
// children of one row, TbServiceLnk, whose parameter the caller sets through OpenChildren). The
// section and subsection lists preview the current row's comment below the grid: plain text, or
// a page when its first line holds "<html>".

#include "catalogue/catalogue_list.h"

class QPlainTextEdit;
class QStatusBar;

namespace velta::ui {
class HtmlView;
}

namespace velta::catalogue {

class TNewService;
class TNewServiceLst;
class TNewServiceLnk;

class TListService : public CatalogueList {
    Q_OBJECT
public:
    TListService(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    TNewService& serviceEditor();

signals:
    // "Коефіцієнти індексації" on a non-empty list, and "Пошук розділів": the windows of the
    // index coefficients and of the catalogue search answer them.
    void indexCoefficientsRequested();
    void searchRequested();

protected:
    ui::ModalWindow* editor() override;
    QString deleteQuestion() const override;

private:
    TNewService* m_editor = nullptr;
};

// The comment preview of the section and subsection lists.
class NotePreviewPane : public QWidget {
    Q_OBJECT
public:
    explicit NotePreviewPane(QWidget* parent = nullptr);
    void showNote(const QVariant& stored);
    QPlainTextEdit* plainBox() const { return m_plain; }
    ui::HtmlView* htmlView() const { return m_html; }

private:
    QPlainTextEdit* m_plain;
    ui::HtmlView* m_html;
};

// A list whose current row's comment is previewed.
class PreviewedList : public CatalogueList {
    Q_OBJECT
public:
    PreviewedList(data::TDM4& dm, ui::Prompter& prompter, data::Dataset& dataset,
                  std::vector<ui::DatasetColumn> columns, QWidget* parent);
    NotePreviewPane* preview() const { return m_preview; }
    // Shows the current row's comment and gives the grid the focus again.
    void updatePreview();
    // The status bar shows what the catalogue check finds after a save (nothing when it is clean).
    QStatusBar* statusBar() const { return m_status; }
    void showCatalogueCheck();

protected:
    void edited() override;
    void showEvent(QShowEvent* event) override;

private:
    NotePreviewPane* m_preview;
    QStatusBar* m_status;
};

class TListServiceLst : public PreviewedList {
    Q_OBJECT
public:
    TListServiceLst(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    TNewServiceLst& sectionEditor();

protected:
    ui::ModalWindow* editor() override;
    QString deleteQuestion() const override;

private:
    TNewServiceLst* m_editor = nullptr;
};

class TListServiceLnk : public PreviewedList {
    Q_OBJECT
public:
    TListServiceLnk(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    TNewServiceLnk& subsectionEditor();

public slots:
    // "Зберегти": the catalogue read again and committed.
    void saveCatalogue();

signals:
    // "Категорії", "Параметри", "Таблиця значень" and "Примітки" of the current subsection.
    void categoriesRequested();
    void parametersRequested();
    void priceTableRequested();
    void notesRequested();

protected:
    ui::ModalWindow* editor() override;
    QString deleteQuestion() const override;

private:
    TNewServiceLnk* m_editor = nullptr;
};

} // namespace velta::catalogue
