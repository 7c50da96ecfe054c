/*
 * Keeps the amount as exact Money in value_, with valid_ telling whether the last typed text
 * parsed. Typing updates both through TextTyped. Focus swaps the text between the plain form for
 * editing and the pattern's formatted form, and focus-out reformats only valid text, so bad text
 * stays for the user to correct. The validator is rebuilt whenever the decimals or the sign rule
 * change.
 */
#include "app/widgets/money_edit.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "app/qt_text.h"
#include "common/display_format.h"

namespace quillfen::app {

MoneyEdit::MoneyEdit(QWidget* parent) : QLineEdit(parent), pattern_(kMoneyPattern) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpdateValidator();
    connect(this, &QLineEdit::textEdited, this, &MoneyEdit::TextTyped);
    // Shows the starting value in the default pattern.
    ShowFormatted();
}

void MoneyEdit::SetPattern(const std::string& pattern) {
    // Read before the pattern changes and shown again in the new one; invalid text is left as it
    // is.
    const std::optional<Money> value = Value();
    pattern_ = pattern;
    if (value) SetValue(*value);
}

void MoneyEdit::SetDecimals(int decimals) {
    // Clamped to 0..4: 6 becomes 4 and -1 becomes 0.
    decimals_ = std::clamp(decimals, 0, 4);
    UpdateValidator();
}

void MoneyEdit::SetAllowNegative(bool allow) {
    allow_negative_ = allow;
    UpdateValidator();
}

void MoneyEdit::UpdateValidator() {
    // Grouping commas and a dollar sign may be typed or pasted; they are read past.
    QString expression = allow_negative_ ? QStringLiteral("-?") : QString();
    expression += QStringLiteral("\\$?[0-9,]{0,20}");
    // With 2 decimals the expression is -?\$?[0-9,]{0,20}(\.[0-9]{0,2})?, so -$1,234.56 is
    // accepted and a third decimal is refused.
    if (decimals_ > 0) expression += QStringLiteral("(\\.[0-9]{0,%1})?").arg(decimals_);
    // The old validator is deleted only after the new one is set, so the field never points at a
    // freed one.
    const QValidator* old = validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(expression), this));
    delete old;
}

void MoneyEdit::SetValue(Money value) {
    value_ = value;
    // A value set from code is always valid and replaces any bad text that was typed.
    valid_ = true;
    if (hasFocus()) {
        ShowPlain();
    } else {
        ShowFormatted();
    }
}

std::optional<Money> MoneyEdit::Value() const {
    if (!valid_) return std::nullopt;
    return value_;
}

std::optional<Money> MoneyEdit::Parse(const QString& text) {
    QString plain = text.trimmed();
    // Dollar signs and commas are dropped wherever they stand, so $1,2,34 reads as 1234.
    plain.remove(QLatin1Char('$'));
    plain.remove(QLatin1Char(','));
    if (plain.isEmpty()) return Money();
    // A lone sign or point is unfinished typing, not zero, so it counts as not an amount.
    if (plain == QLatin1String("-") || plain == QLatin1String(".") ||
        plain == QLatin1String("-.")) {
        return std::nullopt;
    }
    try {
        return Money::Parse(ToStd(plain));
    } catch (const MoneyOverflow&) {
        return std::nullopt;
    }
}

void MoneyEdit::TextTyped(const QString& text) {
    const std::optional<Money> parsed = Parse(text);
    valid_ = parsed.has_value();
    // On bad text value_ keeps the last good amount, but Value() reports nullopt while valid_ is
    // false.
    if (parsed) value_ = *parsed;
    emit ValueEdited();
}

// The exact value: a figure with more than two decimals keeps them all.
void MoneyEdit::ShowPlain() {
    // Zero shows as an empty field, so typing starts from blank.
    if (value_.IsZero()) {
        setText(QString());
    } else {
        setText(ToQt(value_.Raw() % 100 == 0 ? value_.ToFixedString(2) : value_.ToPlainString()));
    }
}

void MoneyEdit::ShowFormatted() {
    setText(ToQt(FormatMoney(value_, pattern_)));
}

void MoneyEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Invalid or read-only text is not replaced when the field gains the focus.
    if (!valid_ || isReadOnly()) return;
    ShowPlain();
    const Qt::FocusReason reason = event->reason();
    // Tab and shortcut entry select all so typing replaces the amount; a mouse click keeps the
    // caret where it landed.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        selectAll();
    }
}

void MoneyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (valid_) ShowFormatted();
}

}  // namespace quillfen::app
