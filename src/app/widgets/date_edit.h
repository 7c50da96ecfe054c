#pragma once
// A date field: typed as dd/mm/yyyy (a one-digit day or month is accepted and shown
// padded on leaving), with a button beside it that opens a calendar. The field may
// be left empty; whether an empty date is allowed is the screen's rule, so the
// field only tells the three states apart through GetDate():
//   empty        -> Date::NotEntered()
//   a real date  -> that date
//   other text   -> nullopt (the screen refuses it with its own message)
//
//   auto* purchased = new DateEdit(this);
//   purchased->SetDate(asset.fAsset_Date_Purchased);
//   connect(purchased, &DateEdit::DateEdited, this, &Screen::PurchasedChanged);
//
// The field is the focus proxy, so setFocus() and tab order go to the text; the
// calendar button is left out of the tab chain. F4 or Alt+Down opens the calendar.

#include <QWidget>

#include <optional>

#include "common/date.h"

class QDate;
class QLineEdit;
class QToolButton;

namespace quillfen::app {

class DateEdit : public QWidget {
    Q_OBJECT
  public:
    explicit DateEdit(QWidget* parent = nullptr);

    // A date not entered shows an empty field.
    void SetDate(Date date);
    std::optional<Date> GetDate() const;
    bool IsEmpty() const;
    void SetReadOnly(bool read_only);

    QLineEdit* LineEdit() const { return edit_; }
    QToolButton* CalendarButton() const { return button_; }
    // Opens the calendar on the field's date (today when it has none).
    void ShowCalendar();

  signals:
    // The user typed in the field or chose a day in the calendar.
    void DateEdited();
    // The field lost the focus or Enter was pressed in it.
    void EditingFinished();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Tidy();
    void CalendarChosen(const QDate& day);

    QLineEdit* edit_ = nullptr;
    QToolButton* button_ = nullptr;
};

}  // namespace quillfen::app
