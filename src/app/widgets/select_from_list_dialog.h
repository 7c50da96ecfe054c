#pragma once
// The "Select from List" window: the rows of one pick list (cards, groups, custom-list
// entries, accounts, tax codes or policies) under "Look for:", which narrows them by
// the start of the kind's narrowing column as the user types. "&Select", Enter or a
// double click accepts the current row; "Cl&ose" or Escape closes with nothing chosen.
// Most screens call the Pick functions (pick_lists.h) rather than this class.

#include <QDialog>

#include "model/views/pick_list.h"

class QPushButton;
class QTableView;

namespace quillfen::app {

class LookForEdit;
class PickListModel;

class SelectFromListDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Select from List";

    explicit SelectFromListDialog(PickList list, QWidget* parent = nullptr);

    SelectFromList& State() { return state_; }
    // Makes the row with the key (or the first whose name begins with the text)
    // current and shows it.
    void PositionOnKey(int64_t key);
    void PositionOnName(const QString& name);
    // The row accepted; nullptr before "&Select" or after "Cl&ose".
    const PickRow* Chosen() const { return chosen_ ? &chosen_row_ : nullptr; }

    LookForEdit* LookForField() const { return look_for_; }
    QTableView* Table() const { return table_; }
    QPushButton* SelectButton() const { return select_; }
    QPushButton* CloseButton() const { return close_; }

  private:
    void Narrow(const QString& text);
    void ShowCurrent();
    void CurrentChanged();
    void Choose();

    SelectFromList state_;
    PickListModel* model_ = nullptr;
    LookForEdit* look_for_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* select_ = nullptr;
    QPushButton* close_ = nullptr;
    bool chosen_ = false;
    PickRow chosen_row_;
};

}  // namespace quillfen::app
