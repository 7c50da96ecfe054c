#pragma once
// The "Select Asset" window: the assets of one mode (detail assets, headers or both)
// with "Search in:" ("Asset ID" or "Name") and "Look for:", which narrows by ID (a
// number finds that number only) or by a part of the description. Sold and
// written-off assets are grey. "&Select", Enter or a double click accepts the current
// asset; "Cl&ose" or Escape closes with nothing chosen. Screens call PickAsset
// (pick_lists.h) rather than this class.

#include <QDialog>

#include "model/views/pick_list.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace quillfen::app {

class AssetPickModel;
class LookForEdit;

class SelectAssetDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Select Asset";

    // Reads the assets; throws sql::SqlError when the file cannot be read.
    SelectAssetDialog(CompanyFile& file, AssetPickMode mode, QWidget* parent = nullptr);

    SelectAsset& State() { return state_; }
    // Makes the asset current and shows it; "Look for:" shows the text without
    // narrowing the list until the user types.
    void PositionOn(int64_t asset_seq, const QString& look_for);
    // The asset accepted; nullptr before "&Select" or after "Cl&ose".
    const AssetPickRow* Chosen() const { return chosen_ ? &chosen_row_ : nullptr; }

    LookForEdit* LookForField() const { return look_for_; }
    QComboBox* SearchInBox() const { return search_in_; }
    QTableView* Table() const { return table_; }
    QPushButton* SelectButton() const { return select_; }
    QPushButton* CloseButton() const { return close_; }

  private:
    void Narrow(const QString& text);
    void SearchChosen(int index);
    void Redraw();
    void ShowCurrent();
    void CurrentChanged();
    void Choose();

    SelectAsset state_;
    AssetPickModel* model_ = nullptr;
    LookForEdit* look_for_ = nullptr;
    QComboBox* search_in_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* select_ = nullptr;
    QPushButton* close_ = nullptr;
    bool chosen_ = false;
    AssetPickRow chosen_row_;
};

}  // namespace quillfen::app
