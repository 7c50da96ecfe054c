/*
 * Lists the company's accounts in a table with New, Edit and Delete buttons and a Journal button
 * shown only in maintenance mode. rows_ matches the table row for row. Refresh rereads it after
 * every change and keeps the selected account selected by its seq. Accounts are edited through one
 * AccountDialog at a time, and a click in the Default column makes that account the default of its
 * type. The factory connects printing to the Account List report.
 */
#include "app/ledger/account_list_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ledger/account_dialog.h"
#include "app/ledger/manual_journal_dialog.h"
#include "app/main_window.h"
#include "app/qt_text.h"
#include "data/database.h"

namespace quillfen::app {

AccountListWindow::AccountListWindow(ScreenContext& context, QWidget* parent)
    : ListWindowFrame(context.file, kHelpScreen, parent),
      file_(context.file),
      settings_(context.settings) {
    MainWindow& main = context.main;
    // Captures the main window by reference; the same help function is passed to every dialog
    // opened from here.
    help_ = [&main](int screen) { main.ShowHelp(screen); };
    SetShowHelp(help_);
    setWindowTitle(ToQt(kCaption));

    QVBoxLayout* layout = Content();
    auto* note = new QLabel(
        tr("Several accounts may exist for one account type; one account of each type is its "
           "default. Click in the Default column to make an account the default of its type."));
    note->setWordWrap(true);
    layout->addWidget(note);

    table_ = new QTableWidget;
    SetUpListTable(table_, {tr("Account Number"), tr("Account Name"), tr("Account Type"),
                            tr("Account Class"), tr("Default")});
    table_->setColumnWidth(0, 110);
    table_->setColumnWidth(1, 260);
    table_->setColumnWidth(2, 200);
    table_->setColumnWidth(3, 110);
    layout->addWidget(table_, 1);

    AddRecordButtons(true);
    journal_ = AddButton(tr("&Journal"), "journal");
    FinishFrame();
    // Hand-made journals are a repair tool, offered only in maintenance mode.
    journal_->setVisible(context.options.maintenance);

    connect(NewButton(), &QPushButton::clicked, this, [this] { OpenAccount(0); });
    connect(EditButton(), &QPushButton::clicked, this, [this] {
        // Edit does nothing when no row is selected.
        if (const AccountListRow* row = CurrentRow()) OpenAccount(row->account.fAccount_Seq);
    });
    connect(DeleteButton(), &QPushButton::clicked, this, &AccountListWindow::DeleteSelectedRow);
    connect(journal_, &QPushButton::clicked, this, [this] {
        // Only one journal dialog is opened at a time while journal_dialog_ is set.
        if (journal_dialog_) return;
        journal_dialog_ = new ManualJournalDialog(file_, help_, this);
        journal_dialog_->setAttribute(Qt::WA_DeleteOnClose);
        journal_dialog_->open();
    });
    connect(table_, &QTableWidget::cellClicked, this, &AccountListWindow::CellClicked);
    // A double click in the Default column is left to CellClicked, so it does not also open the
    // account.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == kDefaultColumn) return;
        if (const AccountListRow* row = CurrentRow()) OpenAccount(row->account.fAccount_Seq);
    });

    Refresh();
}

void AccountListWindow::Refresh() {
    // The selected seq is read before rows_ is replaced, because CurrentRow points into the old
    // vector.
    const AccountListRow* current = CurrentRow();
    const int64_t current_seq = current ? current->account.fAccount_Seq : 0;
    try {
        // A read failure empties the list and tells the message, rather than leaving the old rows
        // on show.
        rows_ = ReadAccountList(file_);
    } catch (const sql::SqlError& e) {
        rows_.clear();
        file_.prompter().Inform(e.what());
    }
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const AccountListRow& row = rows_[static_cast<size_t>(i)];
        table_->setItem(i, 0, ListItem(ToQt(row.account.fAccount_Number)));
        table_->setItem(i, 1, ListItem(ToQt(row.account.fAccount_Name)));
        table_->setItem(i, 2, ListItem(ToQt(row.type_name)));
        table_->setItem(i, 3, ListItem(ToQt(row.class_name)));
        // The Default column holds only a check box, whose state shows the stored flag.
        QTableWidgetItem* is_default = ListItem(QString());
        is_default->setCheckState(row.account.fAccount_Default ? Qt::Checked : Qt::Unchecked);
        table_->setItem(i, kDefaultColumn, is_default);
    }
    // Reselects the previous account, or the first row when that account is gone or nothing was
    // selected.
    if (!rows_.empty()) SelectAccount(current_seq);
    EditButton()->setEnabled(!rows_.empty());
}

void AccountListWindow::SelectAccount(int64_t account_seq) {
    // found stays 0 when no row matches, so the first row is selected; if several rows match, the
    // last one wins.
    int found = 0;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        if (rows_[static_cast<size_t>(i)].account.fAccount_Seq == account_seq) found = i;
    }
    if (!rows_.empty()) table_->selectRow(found);
}

const AccountListRow* AccountListWindow::CurrentRow() const {
    const int row = table_->currentRow();
    // Null when nothing is selected (currentRow is -1) or when the table row has no entry in
    // rows_.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<size_t>(row)];
}

void AccountListWindow::OpenAccount(int64_t account_seq) {
    // An open dialog is raised instead of opening a second one.
    if (dialog_) {
        dialog_->raise();
        return;
    }
    const AccountListRow* row = CurrentRow();
    // A new account takes the type of the selected row, or type 1 when nothing is selected; an
    // existing account's own type replaces it when it loads.
    const int type = row ? row->account.fAccount_Type : 1;
    dialog_ = new AccountDialog(file_, account_seq, type, help_, this);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QDialog::accepted, this, [this] {
        // The saved seq is read before Refresh, so a new or edited account can be reselected
        // afterwards.
        const int64_t saved = dialog_->Account().fAccount_Seq;
        Refresh();
        SelectAccount(saved);
    });
    dialog_->open();
}

void AccountListWindow::CellClicked(int row, int column) {
    if (column != kDefaultColumn || row < 0 || row >= static_cast<int>(rows_.size())) return;
    const TAccount& account = rows_[static_cast<size_t>(row)].account;
    // A general-ledger account has no default; a default stays one until another is made.
    if (account.fAccount_Type == kAccountTypeGeneralLedger || account.fAccount_Default) {
        Refresh();  // the tick shows the stored state again
        return;
    }
    const int64_t seq = account.fAccount_Seq;
    // Refresh afterwards shows the flags as they are stored after the change, and the account
    // stays selected.
    MakeDefaultAccount(file_, seq);
    Refresh();
    SelectAccount(seq);
}

void AccountListWindow::DeleteSelectedRow() {
    const AccountListRow* row = CurrentRow();
    if (!row) return;
    // The table is reread only when the delete succeeds.
    if (DeleteAccount(file_, row->account.fAccount_Seq).ok) Refresh();
}

QSize AccountListWindow::sizeHint() const {
    // At least 880 × 560, and larger when the contents need more room.
    return QWidget::sizeHint().expandedTo(QSize(880, 560));
}

QWidget* CreateAccountListWindow(ScreenContext& context) {
    auto* window = new AccountListWindow(context);
    MainWindow& main = context.main;
    window->SetPrint(
        [&main](bool preview) { main.PrintReport("Account List", preview, false, true); });
    return window;
}

}  // namespace quillfen::app
