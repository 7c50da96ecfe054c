#pragma once
// The "Account List" child window: the chart of accounts with each type's default,
// and the account window for a new or an existing account. Making a default and
// deleting go through the core's account operations.

#include <QPointer>

#include <cstdint>
#include <vector>

#include "app/child_window.h"
#include "app/ledger/account_dialog.h"
#include "app/ledger/manual_journal_dialog.h"
#include "app/screen_context.h"
#include "app/screen_support.h"
#include "app/widgets/list_window_frame.h"
#include "transactions/account.h"

class QPushButton;
class QTableWidget;

namespace quillfen::app {

class AccountListWindow : public ListWindowFrame, public DeletesSelectedRow {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Account List";
    static constexpr int kHelpScreen = 1001;
    // The column a click in makes the row's account the default.
    static constexpr int kDefaultColumn = 4;

    AccountListWindow(ScreenContext& context, QWidget* parent = nullptr);
    // Room for every column and field without scrolling.
    QSize sizeHint() const override;

    QTableWidget* Table() const { return table_; }
    QPushButton* JournalButton() const { return journal_; }
    // The account window open now, if any.
    AccountDialog* OpenDialog() const { return dialog_; }
    ManualJournalDialog* OpenJournalDialog() const { return journal_dialog_; }
    const std::vector<AccountListRow>& Rows() const { return rows_; }
    // Makes the row current.
    void SelectAccount(int64_t account_seq);

    void DeleteSelectedRow() override;

  public slots:
    void Refresh();

  private:
    const AccountListRow* CurrentRow() const;
    void OpenAccount(int64_t account_seq);
    void CellClicked(int row, int column);

    CompanyFile& file_;
    const ProgramSettings& settings_;
    ShowHelpFunction help_;
    std::vector<AccountListRow> rows_;
    QTableWidget* table_ = nullptr;
    QPushButton* journal_ = nullptr;
    QPointer<AccountDialog> dialog_;
    QPointer<ManualJournalDialog> journal_dialog_;
};

QWidget* CreateAccountListWindow(ScreenContext& context);

}  // namespace quillfen::app
