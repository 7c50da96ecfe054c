/*
 * Builds the date field from a line edit and a calendar button, and turns their typing, clicks and
 * keys into the DateEdited and EditingFinished signals. The line edit's text is the only state:
 * SetDate writes it and GetDate parses it afresh on each call. Leaving the field runs Tidy before
 * EditingFinished, so listeners see the padded form. The calendar pops up as a modal menu, opened
 * by the button or by F4 or Alt+Down caught in the event filter, and writes the chosen day back
 * through SetDate.
 */
#include "app/widgets/date_edit.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QWidgetAction>

#include "app/qt_text.h"

namespace quillfen::app {

DateEdit::DateEdit(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    // Ten characters fit dd/mm/yyyy exactly.
    edit_->setMaxLength(10);
    edit_->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    // Digits and slashes only: the field never holds what cannot become a date.
    edit_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}(/[0-9]{0,2}(/[0-9]{0,4})?)?")), edit_));
    // The width of an eleven-character sample plus 12 pixels leaves slack beyond the ten
    // characters a date takes.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                           12);
    // The filter lets eventFilter see F4 and Alt+Down before the line edit handles them.
    edit_->installEventFilter(this);

    button_ = new QToolButton(this);
    button_->setText(QStringLiteral("..."));
    button_->setToolTip(tr("Choose from a calendar"));
    button_->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // textEdited fires only for user edits, not for setText, so SetDate and Tidy do not emit
    // DateEdited.
    connect(edit_, &QLineEdit::textEdited, this, &DateEdit::DateEdited);
    connect(edit_, &QLineEdit::editingFinished, this, [this] {
        Tidy();
        emit EditingFinished();
    });
    connect(button_, &QToolButton::clicked, this, &DateEdit::ShowCalendar);
}

void DateEdit::SetDate(Date date) {
    edit_->setText(date.IsEntered() ? ToQt(date.ToDisplay()) : QString());
}

std::optional<Date> DateEdit::GetDate() const {
    const QString text = edit_->text().trimmed();
    // Blank text is the not-entered state, kept apart from nullopt, which means text that does not
    // parse.
    if (text.isEmpty()) return Date::NotEntered();
    return Date::Parse(ToStd(text));
}

bool DateEdit::IsEmpty() const {
    return edit_->text().trimmed().isEmpty();
}

void DateEdit::SetReadOnly(bool read_only) {
    edit_->setReadOnly(read_only);
    button_->setEnabled(!read_only);
}

void DateEdit::ShowCalendar() {
    // A read-only field also ignores F4 and Alt+Down, matching the button that SetReadOnly
    // disables.
    if (edit_->isReadOnly()) return;
    // The menu lives on the stack and exec blocks until it closes; the calendar is its child and
    // is destroyed with it, taking along the connections that capture popup by reference.
    QMenu popup(this);
    auto* calendar = new QCalendarWidget(&popup);
    calendar->setGridVisible(true);
    const std::optional<Date> shown = GetDate();
    // Empty text or text that does not parse opens the calendar on today.
    const QDate start = shown && shown->IsEntered()
                            ? QDate(shown->Year(), shown->Month(), shown->Day())
                            : QDate::currentDate();
    calendar->setSelectedDate(start);
    auto* action = new QWidgetAction(&popup);
    action->setDefaultWidget(calendar);
    popup.addAction(action);
    // Both activated (Enter or double-click) and clicked choose the day, so a single click is
    // enough.
    connect(calendar, &QCalendarWidget::activated, this, [&](const QDate& day) {
        CalendarChosen(day);
        popup.close();
    });
    connect(calendar, &QCalendarWidget::clicked, this, [&](const QDate& day) {
        CalendarChosen(day);
        popup.close();
    });
    calendar->setFocus();
    // Opens just below the text at its left edge, in global coordinates.
    popup.exec(edit_->mapToGlobal(QPoint(0, edit_->height())));
    // The focus goes back to the text so typing and tabbing carry on from the field.
    edit_->setFocus();
}

void DateEdit::CalendarChosen(const QDate& day) {
    // SetDate's setText does not fire textEdited, so DateEdited is emitted here by hand.
    SetDate(Date::FromYMD(day.year(), day.month(), day.day()));
    emit DateEdited();
}

// A date typed with a one-digit day or month is shown as the program writes dates.
void DateEdit::Tidy() {
    // Only an entered date that parses is rewritten; empty or bad text stays as typed for the
    // screen to refuse.
    const std::optional<Date> date = GetDate();
    if (date && date->IsEntered()) {
        const QString shown = ToQt(date->ToDisplay());
        // Comparing first avoids setting the same text again, which would move the caret and clear
        // the undo history.
        if (shown != edit_->text()) edit_->setText(shown);
    }
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_F4 ||
                           (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
        if (opens) {
            ShowCalendar();
            // Returning true keeps the key from the line edit, so Alt+Down is not also handled
            // there.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quillfen::app
