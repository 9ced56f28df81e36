#pragma once
// The lists and editors of what describes a subsection and a collection beyond its rows:
// TListSrvParam / TNewSrvParam (the subsection's parameters, TbSrvParam), TListSrvCat / TNewSrvCat
// (its categories, TbSrvCat, copied and pasted through the clipboard) and TListSrvKof / TNewSrvKof
// (the collection's index coefficients, TbSrvKof, passive ones in grey). What their buttons do is
// srv_detail_rules.h.

#include "catalogue/catalogue_list.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace velta::catalogue {

// --- parameters ---

class TNewSrvParam : public CatalogueEditor {
    Q_OBJECT
public:
    TNewSrvParam(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);

    // The window "Список видів параметру" opens in mode "Select"; when it returns "Ok", the current
    // row of TbTypeParameter becomes the parameter's kind.
    void setKindList(std::function<ui::ModalWindow*()> list) { m_kindList = std::move(list); }
    void chooseKindFromList();

    QLineEdit* numberField() const { return m_number; }
    QComboBox* kindField() const { return m_kind; }
    QPushButton* kindListButton() const { return m_kindListButton; }
    QRadioButton* roleButton(int code) const;
    QLineEdit* defaultField() const { return m_default; }
    QComboBox* divisorField() const { return m_divisor; }
    QLineEdit* unitField() const { return m_unit; }
    QPlainTextEdit* valuesField() const { return m_values; }

protected:
    void load() override;
    std::optional<QString> store() override;
    QString caption(bool isNew) const override;
    QWidget* firstField() const override;

private:
    // Fills the kind list from TbTypeParameter and selects `kind`.
    void fillKinds(const QVariant& kind);

    std::function<ui::ModalWindow*()> m_kindList;
    QLineEdit* m_number;
    QComboBox* m_kind;
    QPushButton* m_kindListButton;
    std::vector<std::pair<int, QRadioButton*>> m_roles; // code, button
    QLineEdit* m_default;
    QComboBox* m_divisor;
    QLineEdit* m_unit;
    QPlainTextEdit* m_values;
    QLineEdit* m_created;
    QLineEdit* m_edited;
};

class TListSrvParam : public CatalogueList {
    Q_OBJECT
public:
    TListSrvParam(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    TNewSrvParam& parameterEditor();

protected:
    ui::ModalWindow* editor() override { return &parameterEditor(); }
    QString deleteQuestion() const override;

private:
    TNewSrvParam* m_editor = nullptr;
};

// --- categories ---

class TNewSrvCat : public CatalogueEditor {
    Q_OBJECT
public:
    TNewSrvCat(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    QLineEdit* numberField() const { return m_number; }
    QPlainTextEdit* nameField() const { return m_name; }

protected:
    void load() override;
    std::optional<QString> store() override;
    QString caption(bool isNew) const override;
    QWidget* firstField() const override;

private:
    QLineEdit* m_number;
    QPlainTextEdit* m_name;
    QLineEdit* m_created;
    QLineEdit* m_edited;
};

class TListSrvCat : public CatalogueList {
    Q_OBJECT
public:
    TListSrvCat(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    TNewSrvCat& categoryEditor();

public slots:
    // "Копіювати" and "Вставити" through the system clipboard.
    void copyCategories();
    void pasteCategories();

protected:
    ui::ModalWindow* editor() override { return &categoryEditor(); }
    QString deleteQuestion() const override;

private:
    TNewSrvCat* m_editor = nullptr;
};

// --- index coefficients ---

class TNewSrvKof : public CatalogueEditor {
    Q_OBJECT
public:
    TNewSrvKof(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    QLineEdit* dateField() const { return m_date; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* descriptionField() const { return m_description; }
    QLineEdit* kofField() const { return m_kof; }
    QLineEdit* formulaField() const { return m_formula; }
    QComboBox* stateField() const { return m_state; }

protected:
    void load() override;
    std::optional<QString> store() override;
    QString caption(bool isNew) const override;
    QWidget* firstField() const override;

private:
    QLineEdit* m_date;
    QLineEdit* m_name;
    QLineEdit* m_description;
    QLineEdit* m_kof;
    QLineEdit* m_formula;
    QComboBox* m_state;
    QLineEdit* m_created;
    QLineEdit* m_edited;
};

class TListSrvKof : public CatalogueList {
    Q_OBJECT
public:
    TListSrvKof(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    TNewSrvKof& coefficientEditor();

protected:
    ui::ModalWindow* editor() override { return &coefficientEditor(); }
    QString deleteQuestion() const override;

private:
    TNewSrvKof* m_editor = nullptr;
};

} // namespace velta::catalogue
