#pragma once
// The estimate template windows: TListTemplate (the templates, TbListService, with the current
// template's sections, TbListServiceLnk, in a second grid beside them) and TListTemplateLst (the
// sections of the current template alone), and the two ways in: choosing a template (for the
// estimate windows that add a template's sections to an estimate) and the main window's
// "Шаблони кошторисів", which maintains them.
//
// In TListTemplate "Створити", "Змінити", "Видалити" and the navigator act on the grid that last
// had the focus; "Обрати" always chooses the current template.

#include "catalogue/catalogue_list.h"

#include <optional>

namespace velta::catalogue {

class TNewTemplate;
class TNewTemplateLst;

class TListTemplateLst : public CatalogueList {
    Q_OBJECT
public:
    TListTemplateLst(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    TNewTemplateLst& sectionEditor();

public slots:
    void createRow() override;

protected:
    ui::ModalWindow* editor() override;
    QString deleteQuestion() const override;
    void deleteCurrent() override;
    void edited() override;
    void rowDoubleClicked() override;

private:
    TNewTemplateLst* m_editor = nullptr;
};

class TListTemplate : public CatalogueList {
    Q_OBJECT
public:
    TListTemplate(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    TNewTemplate& templateEditor();
    TListTemplateLst& sectionList();
    QTableView* sectionGrid() const { return m_sectionGrid; }
    // Whether the commands act on the section grid (it had the focus last).
    bool sectionsActive() const { return m_sectionsActive; }

public slots:
    void createRow() override;
    // "Розділи шаблону": the section list of the current template, in maintenance mode.
    void openSectionList();

protected:
    data::Dataset& commandDataset() override;
    QTableView* commandGrid() const override;
    ui::ModalWindow* editor() override;
    QString deleteQuestion() const override;
    void deleteCurrent() override;
    void edited() override;
    void enterMode() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A double click anywhere on a grid, a row under the mouse or not.
    void doubleClicked(bool onSections);

    TNewTemplate* m_editor = nullptr;
    TListTemplateLst* m_sectionList = nullptr;
    ui::DatasetModel* m_sectionModel = nullptr;
    QTableView* m_sectionGrid = nullptr;
    bool m_sectionsActive = false;
};

// The template window of `parent` (the main window), made on the first call and kept.
TListTemplate& templateWindow(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent);
// The template list in mode "Select": the key of the chosen template, nothing when cancelled.
std::optional<int> chooseTemplate(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent);
// "Шаблони кошторисів": the template list in mode "Select"; each chosen template's sections are
// shown for maintenance and then the template list again, until it is cancelled.
void openTemplates(data::TDM4& dm, QWidget* parent);

} // namespace velta::catalogue
