#pragma once
// The editors of the catalogue tree: TNewService (a collection), TNewServiceLst (a section) and
// TNewServiceLnk (a subsection, with its table reference, amount kind, shares of field and office
// works and the three keys that can be typed over to move it). Each works on the current row of
// its list's dataset and saves through service_rules.h.

#include "catalogue/catalogue_list.h"
#include "catalogue/service_rules.h"

#include <array>

class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace velta::catalogue {

class TNewService : public CatalogueEditor {
    Q_OBJECT
public:
    TNewService(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    QLineEdit* dateField() const { return m_date; }
    QPlainTextEdit* nameField() const { return m_name; }

protected:
    void load() override;
    std::optional<QString> store() override;
    QString caption(bool isNew) const override;
    QWidget* firstField() const override;

private:
    QLineEdit* m_date;
    QPlainTextEdit* m_name;
    QLineEdit* m_created;
    QLineEdit* m_edited;
};

class TNewServiceLst : public CatalogueEditor {
    Q_OBJECT
public:
    TNewServiceLst(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    QLineEdit* numberField() const { return m_number; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* smallField() const { return m_small; }
    QPlainTextEdit* commentField() const { return m_comment; }

protected:
    TNewServiceLst(data::TDM4& dm, ui::Prompter& prompter, data::Dataset& dataset, QWidget* parent);
    void load() override;
    std::optional<QString> store() override;
    QString caption(bool isNew) const override;
    QWidget* firstField() const override;
    void fillSection(SectionInput& in) const;

    QLineEdit* m_number;
    QLineEdit* m_name;
    QLineEdit* m_small;
    QPlainTextEdit* m_comment;
    QLineEdit* m_created;
    QLineEdit* m_edited;
    QWidget* m_extra; // the place of the subsection's fields
};

class TNewServiceLnk : public TNewServiceLst {
    Q_OBJECT
public:
    TNewServiceLnk(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    QLineEdit* tableField() const { return m_table; }
    QRadioButton* kindButton(int kind) const { return m_kind.at(size_t(kind)); }
    // Per_Field, Per_Cameral, Per_Field2, Per_Cameral2.
    QLineEdit* shareField(int i) const { return m_shares.at(size_t(i)); }
    QLineEdit* serviceKeyField() const { return m_idService; }
    QLineEdit* rowKeyField() const { return m_idServiceList; }
    QLineEdit* parentKeyField() const { return m_idServiceLnk; }

protected:
    void load() override;
    std::optional<QString> store() override;
    QString caption(bool isNew) const override;

private:
    QLineEdit* m_table;
    std::array<QRadioButton*, 3> m_kind{};
    std::array<QLineEdit*, 4> m_shares{};
    QLineEdit* m_idService;
    QLineEdit* m_idServiceList;
    QLineEdit* m_idServiceLnk;
};

} // namespace velta::catalogue
