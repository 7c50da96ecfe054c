#pragma once
// Small builders for the filter rows above a list: a label tied to its field (for the
// mnemonic) and a date field of the usual width.

#include <QLabel>
#include <QString>

#include "app/widgets/date_edit.h"

namespace quillfen::app {

inline QLabel* Buddy(const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

inline DateEdit* DateField() {
    auto* field = new DateEdit;
    field->setMaximumWidth(150);
    return field;
}

}  // namespace quillfen::app
