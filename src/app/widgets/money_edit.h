#pragma once
// An amount field: right-aligned, shown in the display format ("1,234.50", or with
// "$" when the pattern has it) while it does not have the focus, and as plain digits
// ("1234.50") while it is being typed in. The value is exact money: no floating
// point between what is typed and what is read.
//
//   auto* cost = new MoneyEdit(this);
//   cost->SetValue(asset.fAsset_Cost);
//   connect(cost, &MoneyEdit::ValueEdited, this, &Screen::Recalculate);  // live
//   ...
//   std::optional<Money> typed = cost->Value();  // nullopt: not an amount
//
// An empty field is zero. A pattern that shows zero as blank (BlankZeroPattern)
// leaves the field empty for zero. At most two decimals can be typed unless
// SetDecimals says otherwise (up to four).

#include <QLineEdit>

#include <optional>
#include <string>

#include "common/money.h"

namespace quillfen::app {

class MoneyEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit MoneyEdit(QWidget* parent = nullptr);

    // The display pattern (common/display_format.h); kMoneyPattern unless set.
    void SetPattern(const std::string& pattern);
    void SetDecimals(int decimals);
    void SetAllowNegative(bool allow);

    void SetValue(Money value);
    // The amount in the field; zero when empty, nullopt when the text is not an amount.
    std::optional<Money> Value() const;

  signals:
    // The user changed the text (each key), for figures recomputed as they type.
    void ValueEdited();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    static std::optional<Money> Parse(const QString& text);
    void TextTyped(const QString& text);
    void UpdateValidator();
    void ShowFormatted();
    void ShowPlain();

    Money value_;        // exact, whatever the display rounds to
    bool valid_ = true;  // the text typed is an amount
    std::string pattern_;
    int decimals_ = 2;
    bool allow_negative_ = true;
};

}  // namespace quillfen::app
