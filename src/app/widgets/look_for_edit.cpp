/*
 * Extends a line edit so that the keys which move a list go to the attached list, and each change
 * to the text is announced through Typed. After Typed, TypeAheadSelectionAfterKey works out the
 * selection from the caret, whether the key was Backspace, and the text length.
 */
#include "app/widgets/look_for_edit.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

#include "model/views/asset_list_view.h"

namespace quillfen::app {

LookForEdit::LookForEdit(QWidget* parent) : QLineEdit(parent) {}

void LookForEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool moves_list = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                            key == Qt::Key_PageDown;
    if (moves_list && list_ != nullptr) {
        QCoreApplication::sendEvent(list_, event);
        return;
    }
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    // Forward delete and caret moves never narrow the list or change the selection.
    if (key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right) return;
    if (text() == before) return;
    const int caret = cursorPosition();
    emit Typed(text());
    // An empty box gets no selection.
    if (text().isEmpty()) return;
    const TypeAheadSelection selection = TypeAheadSelectionAfterKey(
        caret, key == Qt::Key_Backspace, static_cast<int>(text().size()));
    setSelection(selection.start, selection.length);
}

}  // namespace quillfen::app
