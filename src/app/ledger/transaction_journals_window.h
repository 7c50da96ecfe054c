#pragma once
// The journal view ("Transaction Journals"): one posted transaction's journals on the
// book or the tax side, with the transaction, its asset and the totals. The grid is
// hidden when the side has no lines.

#include <cstdint>

#include "app/screen_context.h"
#include "app/screen_support.h"
#include "app/widgets/list_window_frame.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace quillfen::app {

class TransactionJournalsWindow : public ListWindowFrame {
    Q_OBJECT
  public:
    // The window table's key for it; the window shows its own caption.
    static constexpr const char* kKey = "Journal Entry";
    static constexpr const char* kCaption = "Transaction Journals";
    static constexpr int kHelpScreen = 1034;

    explicit TransactionJournalsWindow(ScreenContext& context, QWidget* parent = nullptr);
    // Room for every column and field without scrolling.
    QSize sizeHint() const override;

    // Shows a transaction's journals on a side (0 book, 1 tax).
    void Show(int64_t transaction_seq, int side);

    QComboBox* SideBox() const { return side_; }
    QTableWidget* Table() const { return table_; }
    QLabel* TotalDebitLabel() const { return total_debit_; }
    QLabel* TotalCreditLabel() const { return total_credit_; }

  public slots:
    void Refresh();

  private:
    CompanyFile& file_;
    const ProgramSettings& settings_;
    int64_t transaction_seq_ = 0;
    QLabel* type_ = nullptr;
    QLabel* asset_id_ = nullptr;
    QLabel* asset_name_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* date_ = nullptr;
    QComboBox* side_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* total_debit_ = nullptr;
    QLabel* total_credit_ = nullptr;
};

QWidget* CreateTransactionJournalsWindow(ScreenContext& context);

}  // namespace quillfen::app
