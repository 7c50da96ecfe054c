#pragma once
// The "Balancing Charge" window: the disposed asset and its gain above, one grid row
// per receiving asset, the totals below. It draws the core's BalancingChargeWindow and
// forwards every edit to it; "&OK" runs the caller's commit (settling a pending charge,
// or confirming a disposal's offset), which refuses through the prompter.

#include <QDialog>

#include <functional>
#include <map>

#include "app/screen_support.h"
#include "data/company_file.h"
#include "model/balancing/balancing_charge_window.h"

class QFormLayout;
class QLabel;
class QPushButton;
class QTableWidget;

namespace quillfen::app {

class MoneyEdit;

class BalancingChargeDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Balancing Charge";
    static constexpr int kHelpScreen = 1023;
    // The grid's columns; the narrow first one holds each row's asset pick button.
    enum Column { kPick, kAssetID, kName, kCost, kOUDC, kAllowed, kCharge, kColumns };

    // What "&OK" does with the window once its rows are in; a refusal keeps it open.
    using Commit = std::function<BalancingChargeOutcome(BalancingChargeWindow&)>;

    BalancingChargeDialog(CompanyFile& file, const ProgramSettings& settings,
                          BalancingChargeWindow window, Commit commit, ShowHelpFunction help,
                          QWidget* parent = nullptr);

    const BalancingChargeWindow& Window() const { return window_; }
    MoneyEdit* AmountToOffsetField() const { return amount_to_offset_; }
    QTableWidget* Grid() const { return grid_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* DeleteButton() const { return delete_; }
    // The text shown beside a header or footer label, e.g. "Amount to Offset Next Year:".
    QString FigureText(const QString& label) const;

    // A typed asset ID for the row, as leaving the cell does.
    void EnterAssetID(int row, const QString& typed);
    // The row's pick button: "Select Asset" opens directly.
    void PickAssetForRow(int row);
    void EnterChargeValue(int row, const QString& typed);

  public slots:
    void accept() override;

  private:
    QLabel* AddFigure(QFormLayout* form, const QString& label);
    void AmountToOffsetLeft();
    void CellChanged(int row, int column);
    void CurrentCellChanged(int row, int column);
    void DeleteCurrentRow();
    // The result of choosing an asset: a refusal returns to the row's ID cell.
    void Chosen(int row, const BalancingChargeOutcome& outcome);
    void ShowRows();
    void ShowTotals();
    void FocusRow(int row, int column);

    CompanyFile& file_;
    const ProgramSettings& settings_;
    BalancingChargeWindow window_;
    Commit commit_;
    ShowHelpFunction help_;
    bool showing_ = false;
    MoneyEdit* amount_to_offset_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* delete_ = nullptr;
    std::map<QString, QLabel*> figures_;
};

}  // namespace quillfen::app
