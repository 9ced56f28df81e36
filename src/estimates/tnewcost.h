#pragma once
// The estimate header editor TNewCost: number and date, customer and plot, the representative,
// the contract terms and dates, the sums, the legal kinds of the plot, a comment and twenty extra
// named fields (the value list leValue, whose captions live in velta.vle).
//
// It works on the current row of TbCost, which the caller has put in insert state (mode "New")
// or edit state (mode "Edit"). The bound inputs write into the row as the user types; Save gathers
// what the inputs hold and hands it to SaveCostHeader, showing what that has to say. Cancel, Esc
// and the close box discard the row's changes, and in mode "New" the row itself.

#include "estimates/cost_header.h"
#include "ui/modal_window.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTableWidget;

namespace velta::data {
class TDM4;
}

namespace velta::ui {
class Prompter;
}

namespace velta::estimates {

class DateInput;

class TNewCost : public ui::ModalWindow {
    Q_OBJECT
public:
    TNewCost(data::TDM4& dm, ui::Prompter& prompter, QWidget* parent = nullptr);
    ~TNewCost() override;

    // "Зберегти": ends with "Ok" when every step went through; otherwise the window stays open
    // with the reason shown.
    void bSaveClick();
    // "Відмінити" (and Esc).
    void bCancelClick();

    // The inputs, for the windows's own tests: a bound input by its field (QLineEdit,
    // QPlainTextEdit or a date input), a drop-down list by its field.
    QWidget* input(const QString& field) const;
    QComboBox* pickBox(const QString& field) const;
    QCheckBox* dateBox() const { return m_dateBox; }
    QDateEdit* datePicker() const { return m_datePicker; }
    QTableWidget* valueList() const { return m_valueList; }
    // The rows of the value list as shown.
    QList<ValueRow> valueRows() const;
    // The pick list of row `row` (0-based) of the value list: the previous values of its field.
    QStringList valueRowPickList(int row);
    // The longest value row `row` of the value list can store (its field's length); 0 for a row
    // that is kept only in velta.vle.
    int valueRowLength(int row) const;

protected:
    void enterMode() override;
    void cancelled() override;

private:
    struct Bound {
        // MultiLine is a text column of a fixed length, Memo a text without one.
        enum class Kind { Text, MultiLine, Memo, Number, Integer, Date, Stamp, Calculated };
        QString field;
        Kind kind;
        QWidget* widget;
        int maxLength = 0; // MultiLine: the column's length (0 until known)
    };

    void build();
    QWidget* addBound(const QString& field, Bound::Kind kind, const char* name);
    void loadBound();
    // Every text input takes no more than its column holds.
    void applyLengths();
    // Cuts what was just typed or pasted beyond the input's length.
    static void cutToLength(QPlainTextEdit* edit, int maxLength);
    // What an input holds, for the save procedure; none for the inputs that only show.
    std::optional<CostHeaderInput::Entry> entryOf(const Bound& b) const;
    // Writes one input into the row as the user types; a text that is no value is left for Save.
    void writeBound(const Bound& b);
    void showCalculated();
    void setValueRows(const QList<ValueRow>& rows);
    QString workingFile(const QString& name) const;
    int storedListHeight() const;

    data::TDM4& m_dm;
    ui::Prompter& m_prompter;
    std::vector<Bound> m_bound;
    std::vector<std::pair<QString, QComboBox*>> m_pickBoxes;
    QCheckBox* m_dateBox = nullptr;
    QDateEdit* m_datePicker = nullptr;
    QLineEdit* m_number = nullptr;
    QSplitter* m_rightSplitter = nullptr;
    QTableWidget* m_valueList = nullptr;
    bool m_loading = false;
    // The number fields' values when the window opened, which a refused text goes back to.
    QHash<QString, QVariant> m_openedNumbers;
};

} // namespace velta::estimates
