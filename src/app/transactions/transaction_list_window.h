#pragma once
// The "Transaction List" child window: the open year's posted transactions by kind,
// asset and date range. "View" (a double click, or a click on the row's arrow) opens
// the read-only summary; "Delete" deletes the transaction when it is its asset's last.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/child_window.h"
#include "app/screen_context.h"
#include "app/screen_support.h"
#include "app/widgets/list_window_frame.h"
#include "transactions/transaction_list.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace quillfen::app {

class DateEdit;
class TransactionSummaryDialog;

class TransactionListWindow : public ListWindowFrame, public DeletesSelectedRow {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Transaction List";
    static constexpr int kHelpScreen = 1025;
    // Grid columns after the arrow.
    enum Column { kDate = 1, kAssetID, kType, kName, kValue, kColumnCount };

    explicit TransactionListWindow(ScreenContext& context, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    QComboBox* TransactionsBox() const { return transactions_; }
    QLineEdit* AssetField() const { return asset_; }
    QLabel* NameLabel() const { return name_; }
    DateEdit* DateFromField() const { return from_; }
    DateEdit* DateToField() const { return to_; }
    QTableWidget* Table() const { return table_; }
    QPushButton* ViewButton() const { return view_; }
    const std::vector<TransactionListRow>& Rows() const { return rows_; }
    // The summary "View" opened last, while it is open.
    TransactionSummaryDialog* OpenSummary() const { return summary_; }
    // Makes a transaction's row current; false when it is not listed.
    bool SelectTransaction(int64_t transaction_seq);

    void DeleteSelectedRow() override;

  public slots:
    void Refresh();
    void View();
    // Prints (or previews) "Transaction List" for the kind, asset and dates chosen.
    void Print(bool preview);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The filter from the fields; nullopt (after telling why) when one cannot be read.
    std::optional<TransactionListFilter> Filter(QWidget** refused);
    // A typed ID bound to its asset (through the pick list when it is not an asset's).
    bool BindTypedAsset();
    void ShowAsset(int64_t asset_seq, const QString& id, const QString& name);
    void FindAsset();
    const TransactionListRow* CurrentRow() const;

    ScreenContext context_;
    CompanyFile& file_;
    const ProgramSettings& settings_;
    MainWindow& main_;
    std::vector<TransactionListRow> rows_;
    QComboBox* transactions_ = nullptr;
    QLineEdit* asset_ = nullptr;
    QToolButton* asset_finder_ = nullptr;
    QLabel* name_ = nullptr;
    DateEdit* from_ = nullptr;
    DateEdit* to_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* view_ = nullptr;
    TransactionSummaryDialog* summary_ = nullptr;
    int64_t asset_seq_ = 0;    // the asset "Asset ID:" is bound to
    QString bound_id_;         // the text shown for it
    QStringList applied_;      // the asset and date texts the list shows
};

QWidget* CreateTransactionListWindow(ScreenContext& context);

}  // namespace quillfen::app
