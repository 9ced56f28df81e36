#pragma once
// An input for a sum of money: while it does not have the focus it shows the sum as money (two
// decimals, thousands grouped); while the user edits it, the plain text with every digit of the
// stored value, so that leaving a sum unchanged saves exactly the value it had.

#include "core/number_input.h"

#include <QLineEdit>

namespace velta::estimates {

class MoneyInput : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyInput(QWidget* parent = nullptr);

    // Shows a stored value (NULL empties the input).
    void setValue(const QVariant& value, const core::NumberColumn& column);
    // The text to read the sum from: what the user typed, or the plain text of the value shown.
    QString inputText() const { return m_input; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The money text of the input text when it reads as a number, else the input text as it is.
    void showMoney();
    void showInput();

    core::NumberColumn m_column = core::NumberColumn::real();
    QString m_input;
    bool m_showing = false; // the input itself changes its text: no new input
};

} // namespace velta::estimates
