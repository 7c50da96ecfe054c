#pragma once
// The "Look for:" box of the pick lists. Each key that changes the text (not the
// arrow keys, not Delete) emits Typed with the new text; once the list has been
// narrowed the caret stays where it was (one back after Backspace) and the rest of
// the text is selected. Up, Down, Page Up and Page Down move the list's current row
// while the focus stays in the box.

#include <QLineEdit>

class QAbstractItemView;

namespace quillfen::app {

class LookForEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit LookForEdit(QWidget* parent = nullptr);
    // The list that Up, Down, Page Up and Page Down are passed to.
    void SetList(QAbstractItemView* list) { list_ = list; }

  signals:
    void Typed(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QAbstractItemView* list_ = nullptr;
};

}  // namespace quillfen::app
