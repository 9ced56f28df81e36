#include "estimates/money_input.h"

#include "core/number_text.h"
#include "ui/dataset_model.h"

#include <QScopedValueRollback>

namespace velta::estimates {

MoneyInput::MoneyInput(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Whatever sets the text from outside (typing, a program) is the new input. Typing reports
    // textEdited before textChanged, and those who listen to it read the input at once.
    const auto taken = [this](const QString& text) {
        if (!m_showing)
            m_input = text;
    };
    connect(this, &QLineEdit::textEdited, this, taken);
    connect(this, &QLineEdit::textChanged, this, taken);
}

void MoneyInput::setValue(const QVariant& value, const core::NumberColumn& column) {
    m_column = column;
    m_input = core::NumberInputText(value, column);
    if (hasFocus())
        showInput();
    else
        showMoney();
}

void MoneyInput::focusInEvent(QFocusEvent* event) {
    showInput();
    QLineEdit::focusInEvent(event);
}

void MoneyInput::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    showMoney();
}

void MoneyInput::showMoney() {
    const core::NumberReading reading = core::ReadNumber(m_input, m_column);
    const QScopedValueRollback guard(m_showing, true);
    if (reading.ok && !reading.value.isNull())
        setText(core::FormatFloat(QString::fromLatin1(ui::kMoneyPattern), reading.value.toDouble()));
    else
        setText(m_input);
}

void MoneyInput::showInput() {
    if (text() == m_input)
        return;
    const QScopedValueRollback guard(m_showing, true);
    setText(m_input);
}

} // namespace velta::estimates
