#pragma once
// The editors of the estimate templates: TNewTemplate (a template's name and comment) and
// TNewTemplateLst (a template section: its number, name, comment, and the catalogue row it points
// to, chosen by collection and then by row). Each works on the current row of its list's dataset
// (TbListService, TbListServiceLnk) and saves through template_rules.h.

#include "catalogue/catalogue_list.h"
#include "catalogue/template_rules.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace velta::catalogue {

class TNewTemplate : public CatalogueEditor {
    Q_OBJECT
public:
    TNewTemplate(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* noteField() const { return m_note; }

protected:
    void load() override;
    std::optional<QString> store() override;
    QString caption(bool isNew) const override;
    QWidget* firstField() const override;

private:
    QLineEdit* m_name;
    QLineEdit* m_note;
    QLineEdit* m_created;
    QLineEdit* m_edited;
};

class TNewTemplateLst : public CatalogueEditor {
    Q_OBJECT
public:
    TNewTemplateLst(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    QLineEdit* numberField() const { return m_number; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* noteField() const { return m_note; }
    // "Збірник" and "Параметр": the items carry the keys as their data.
    QComboBox* collectionBox() const { return m_collection; }
    QComboBox* rowBox() const { return m_row; }

protected:
    void load() override;
    std::optional<QString> store() override;
    QString caption(bool isNew) const override;
    QWidget* firstField() const override;

private:
    // Fills "Параметр" with the rows of the collection chosen in "Збірник", choosing `row`.
    void fillRows(const QVariant& row);

    QLineEdit* m_number;
    QLineEdit* m_name;
    QLineEdit* m_note;
    QComboBox* m_collection;
    QComboBox* m_row;
    QLabel* m_status;
};

} // namespace velta::catalogue
