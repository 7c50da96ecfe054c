#pragma once
// The "Pending Balancing Charges" child window: the charges left by disposals whose
// offsets are still to be settled, earliest due first. "&Edit", a double click or the
// row's arrow opens the "Balancing Charge" window that settles the charge.

#include <QPointer>

#include <algorithm>

#include <vector>

#include "app/balancing/balancing_charge_dialog.h"
#include "app/screen_context.h"
#include "app/widgets/list_window_frame.h"
#include "model/balancing/pending_balancing_charges.h"

class QPushButton;
class QTableWidget;

namespace quillfen::app {

class PendingBalancingChargesWindow : public ListWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Pending Balancing Charges";
    static constexpr int kHelpScreen = 1024;

    PendingBalancingChargesWindow(ScreenContext& context, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    QTableWidget* Table() const { return table_; }
    QPushButton* EditChargeButton() const { return edit_; }
    const std::vector<PendingBalancingCharge>& Charges() const { return charges_; }
    // The settling window while it is open.
    BalancingChargeDialog* SettlementDialog() const { return dialog_; }
    void SettleRow(int row);

  public slots:
    void Refresh();

  private:
    CompanyFile& file_;
    const ProgramSettings& settings_;
    MainWindow& main_;
    std::vector<PendingBalancingCharge> charges_;
    QTableWidget* table_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPointer<BalancingChargeDialog> dialog_;
};

QWidget* CreatePendingBalancingChargesWindow(ScreenContext& context);

}  // namespace quillfen::app
