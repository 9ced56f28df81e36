#pragma once
// TNewSrvNote: the editor of one note of a subsection (the current row of TbSrvNote). Its four
// condition pages show their fields by the number of conditions, their upper bound and the label
// of the lower value by the comparison; what the note acts on decides between the note reference
// and the formula. The rules and the save are those of note_rules.h.

#include "catalogue/catalogue_list.h"
#include "catalogue/note_rules.h"

#include <array>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace velta::catalogue {

class TNewSrvNote : public CatalogueEditor {
    Q_OBJECT
public:
    TNewSrvNote(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);

    // The parameter kind list in mode "Select", positioned on `current` (null: none); the chosen
    // kind, or nothing when the list was cancelled. Without one, "Список видів параметру" is off.
    using KindChooser = std::function<std::optional<QVariant>(const QVariant& current)>;
    void setKindChooser(KindChooser chooser);

    // What the fields hold, as the save takes it.
    NoteInput input() const;

    QLineEdit* numberField() const { return m_number; }
    QLineEdit* tableField() const { return m_table; }
    QComboBox* typeCalcBox() const { return m_typeCalc; }
    QComboBox* countBox() const { return m_count; }
    QTabWidget* pages() const { return m_pages; }
    QLineEdit* noteNumberField() const { return m_noteNumber; }
    QLabel* noteNumberLabel() const { return m_noteNumberLabel; }
    QLineEdit* formulaField() const { return m_formula; }
    QLabel* formulaLabel() const { return m_formulaLabel; }
    QLineEdit* kofField() const { return m_kof; }
    QRadioButton* kofButton(bool variable) const { return variable ? m_variable : m_constant; }
    QPlainTextEdit* commentField() const { return m_comment; }
    QToolButton* swapButton() const { return m_swap; }

    // The fields of condition page k (1..4).
    struct Page {
        QWidget* content = nullptr; // everything on the page, hidden for an unused condition
        QComboBox* kind = nullptr;
        QToolButton* kindList = nullptr;
        QComboBox* comparison = nullptr;
        QLabel* lowerLabel = nullptr;
        QLineEdit* lower = nullptr;
        QLabel* upperLabel = nullptr;
        QLineEdit* upper = nullptr;
        QLineEdit* byDefault = nullptr;
        QComboBox* divisor = nullptr;
        QRadioButton* andJoin = nullptr; // pages 2 to 4
        QRadioButton* orJoin = nullptr;
    };
    const Page& page(int k) const { return m_page.at(size_t(k - 1)); }

public slots:
    // The "<>" button.
    void swapConditions();

protected:
    void load() override;
    std::optional<QString> store() override;
    QString caption(bool isNew) const override;
    QWidget* firstField() const override;

private:
    Page makePage(int k);
    void fillKinds();
    void setKind(Page& p, const QVariant& kind);
    void setCondition(int k, const NoteConditionInput& c);
    NoteConditionInput condition(int k) const;
    void chooseKind(int k);
    // The page rules, for the choices as they now stand.
    void applyRules();

    QLineEdit* m_number;
    QLineEdit* m_table;
    QComboBox* m_typeCalc;
    QComboBox* m_count;
    QTabWidget* m_pages;
    std::array<Page, 4> m_page{};
    QToolButton* m_swap = nullptr;
    QLabel* m_noteNumberLabel;
    QLineEdit* m_noteNumber;
    QLabel* m_formulaLabel;
    QLineEdit* m_formula;
    QLineEdit* m_kof;
    QRadioButton* m_constant;
    QRadioButton* m_variable;
    QPlainTextEdit* m_comment;
    QLineEdit* m_created;
    QLineEdit* m_edited;
    KindChooser m_chooseKind;
};

} // namespace velta::catalogue
