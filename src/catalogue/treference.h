#pragma once
// The reference lists shared by every collection: TListTypeParameter (the parameter kinds, with
// quick search by typing in the grid, reordering and the usage count) with its editor
// TNewTypeParameter, TListTypeUnit (the units of measure) with TNewTypeUnit, and TNewForAll, the
// one-line input box the quick search asks with. The rules are in reference_rules.h.

#include "catalogue/catalogue_list.h"

class QComboBox;
class QLineEdit;

namespace velta::catalogue {

class TSeekParameter;

// One text field: Enter accepts ("Ok"), Esc cancels.
class TNewForAll : public ui::ModalWindow {
    Q_OBJECT
public:
    explicit TNewForAll(QWidget* parent = nullptr);
    QLineEdit* field() const { return m_field; }
    // Starts with `typed` in the field and the caret after it.
    void start(const QString& caption, const QString& typed);

private:
    QLineEdit* m_field;
};

class TNewTypeParameter : public CatalogueEditor {
    Q_OBJECT
public:
    TNewTypeParameter(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    QLineEdit* keyField() const { return m_key; }
    QLineEdit* nameField() const { return m_name; }
    QComboBox* formatBox() const { return m_format; }
    QComboBox* unitBox() const { return m_unit; }

protected:
    void load() override;
    std::optional<QString> store() override;
    QString caption(bool isNew) const override;
    QWidget* firstField() const override;

private:
    QLineEdit* m_key;
    QLineEdit* m_name;
    QComboBox* m_format;
    QComboBox* m_unit;
};

class TListTypeParameter : public CatalogueList {
    Q_OBJECT
public:
    TListTypeParameter(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    TNewTypeParameter& kindEditor();
    TNewForAll& inputBox();
    TSeekParameter& searchWindow();

public slots:
    // A character typed in the grid: a digit asks for a key, anything else for a name.
    void quickSearch(const QString& typed);
    void showUsage();
    // "Знайти ..." and "Продовжити" (F3, while the search window holds a result).
    void openSearch();
    void searchNext();

protected:
    ui::ModalWindow* editor() override;
    QString deleteQuestion() const override;
    void rowDoubleClicked() override;
    void edited() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TNewTypeParameter* m_editor = nullptr;
    TNewForAll* m_input = nullptr;
    TSeekParameter* m_search = nullptr;
    QAction* m_next = nullptr;
};

class TNewTypeUnit : public CatalogueEditor {
    Q_OBJECT
public:
    TNewTypeUnit(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    QLineEdit* nameField() const { return m_name; }

protected:
    void load() override;
    std::optional<QString> store() override;
    QString caption(bool isNew) const override;
    QWidget* firstField() const override;

private:
    QLineEdit* m_name;
};

class TListTypeUnit : public CatalogueList {
    Q_OBJECT
public:
    TListTypeUnit(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    TNewTypeUnit& unitEditor();

protected:
    ui::ModalWindow* editor() override;
    QString deleteQuestion() const override;
    void rowDoubleClicked() override;
    void edited() override;

private:
    TNewTypeUnit* m_editor = nullptr;
};

// The lists of `parent` (the main window), made on first use and kept.
TListTypeParameter& kindList(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent);
TListTypeUnit& unitList(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent);
// The main window's "Параметрів" and "Одиниць виміру": the lists for maintenance.
void openKindList(data::TDM4& dm, QWidget* parent);
void openUnitList(data::TDM4& dm, QWidget* parent);

} // namespace velta::catalogue
