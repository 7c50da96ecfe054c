/*
 * Shows a chosen record as read-only text beside a finder button and keeps its key. Pick hands the
 * current key to the picker callback; a returned choice goes through SetChoice and then Picked,
 * while nullopt leaves the key and text as they were. The choice helpers turn a picked entry into
 * a key plus the two-part text the field shows, joined by two spaces.
 */
#include "app/widgets/pick_field.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "app/qt_text.h"

namespace quillfen::app {

QString AccountChoiceText(const std::string& number, const std::string& name) {
    // Number and name are joined by two spaces: 1-1000 and Cash give "1-1000  Cash".
    return ToQt(number + "  " + name);
}

QString TaxCodeChoiceText(const std::string& code, const std::string& description) {
    return ToQt(code + "  " + description);
}

std::optional<PickFieldChoice> AccountChoice(const std::optional<PickedEntry>& picked) {
    if (!picked) return std::nullopt;
    // For an account the entry's detail is the number and comes first; for a tax code below, the
    // name is the code and the detail follows it.
    return PickFieldChoice{picked->key, AccountChoiceText(ToStd(picked->detail), ToStd(picked->name))};
}

std::optional<PickFieldChoice> TaxCodeChoice(const std::optional<PickedEntry>& picked) {
    if (!picked) return std::nullopt;
    return PickFieldChoice{picked->key, TaxCodeChoiceText(ToStd(picked->name), ToStd(picked->detail))};
}

PickField::PickField(Picker picker, QWidget* parent)
    : QWidget(parent), picker_(std::move(picker)) {
    text_ = new QLineEdit(this);
    text_->setReadOnly(true);
    text_->installEventFilter(this);
    find_ = new QToolButton(this);
    find_->setText(QStringLiteral("..."));
    find_->setObjectName("find");
    find_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(text_, 1);
    row->addWidget(find_);
    setFocusProxy(text_);
    connect(find_, &QToolButton::clicked, this, &PickField::Pick);
}

void PickField::SetChoice(const PickFieldChoice& choice) {
    key_ = choice.key;
    // Key 0 shows empty text whatever the choice's text holds, so Clear and an unset record look
    // the same.
    text_->setText(choice.key == 0 ? QString() : choice.text);
    // The caret goes to 0 so a long text shows its start.
    text_->setCursorPosition(0);
}

void PickField::Pick() {
    // The text takes the focus first, so the field holds it around the pick list.
    text_->setFocus();
    const std::optional<PickFieldChoice> chosen = picker_(this, key_);
    if (!chosen) return;
    SetChoice(*chosen);
    // Picked fires even when the same key is chosen again.
    emit Picked(key_);
}

bool PickField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 ||
            (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier))) {
            Pick();
            // The key is consumed so the read-only text never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quillfen::app
