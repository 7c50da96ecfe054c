/*
 * Lists the pending balancing charges read from the company file, with one row per charge. Edit, a
 * double-click, the row arrow and the frame's open action all settle a row through SettleRow.
 * SettleRow copies the charge and opens a BalancingChargeDialog whose commit settles it in the
 * database. After an accepted settlement the open lists are refreshed through the main window.
 * Refresh keeps the selected row by its position in the list.
 */
#include "app/balancing/pending_balancing_charges_window.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/widgets/row_arrow.h"
#include "data/database.h"

namespace quillfen::app {

PendingBalancingChargesWindow::PendingBalancingChargesWindow(ScreenContext& context,
                                                             QWidget* parent)
    : ListWindowFrame(context.file, kHelpScreen, parent),
      file_(context.file),
      settings_(context.settings),
      main_(context.main) {
    setWindowTitle(ToQt(kCaption));
    MainWindow& main = main_;
    // Help is passed by reference to the main window, which is taken from the context and is
    // expected to outlive this list.
    SetShowHelp([&main](int screen) { main.ShowHelp(screen); });
    table_ = new QTableWidget;
    SetUpListTable(table_, {QString(), tr("Asset ID"), tr("Name"), tr("Date Sold"), tr("Due Date"),
                            tr("Balancing Charge")});
    AddRowArrowColumn(table_);
    table_->setColumnWidth(1, 100);
    table_->setColumnWidth(2, 240);
    table_->setColumnWidth(3, 90);
    table_->setColumnWidth(4, 90);
    table_->setColumnWidth(5, 130);
    Content()->addWidget(table_, 1);

    edit_ = AddButton(tr("&Edit"), "edit");
    FinishFrame();
    // The frame's open action settles the current row in the same way as the Edit button.
    SetOpenCurrent([this] { SettleRow(table_->currentRow()); });

    connect(edit_, &QPushButton::clicked, this, [this] { SettleRow(table_->currentRow()); });
    connect(table_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { SettleRow(row); });
    OnRowArrowClicked(table_, this, [this](int row) { SettleRow(row); });
    Refresh();
}

void PendingBalancingChargesWindow::Refresh() {
    // The current row is saved before the table is refilled, so the selection can be put back by
    // position.
    const int current = table_->currentRow();
    try {
        charges_ = ReadPendingBalancingCharges(file_);
    } catch (const sql::SqlError& e) {
        // A read error leaves an empty list and a message, not a table with stale rows.
        charges_.clear();
        file_.prompter().Inform(e.what());
    }
    table_->setRowCount(static_cast<int>(charges_.size()));
    for (int i = 0; i < static_cast<int>(charges_.size()); ++i) {
        const PendingBalancingCharge& c = charges_[static_cast<size_t>(i)];
        table_->setItem(i, kRowArrowColumn, NewRowArrowItem());
        table_->setItem(i, 1, ListItem(ToQt(c.sold_id)));
        table_->setItem(i, 2, ListItem(ToQt(c.description)));
        table_->setItem(i, 3, ListItem(ToQt(c.date_sold.ToDisplay())));
        table_->setItem(i, 4, ListItem(ToQt(c.due_date.ToDisplay())));
        table_->setItem(i, 5, ListItem(MoneyText(c.amount, settings_), true));
    }
    if (!charges_.empty()) {
        // The saved row is clamped into the new range; for example, row 5 with 3 charges left
        // selects row 2, and no selection (-1) selects row 0.
        table_->selectRow(std::clamp(current, 0, static_cast<int>(charges_.size()) - 1));
    }
}

void PendingBalancingChargesWindow::SettleRow(int row) {
    // No second dialog opens while dialog_ is set, and out-of-range rows, including -1 when
    // nothing is selected, are ignored.
    if (dialog_ || row < 0 || row >= static_cast<int>(charges_.size())) return;
    // The charge is copied, so the commit lambda keeps its own copy even if a later Refresh
    // replaces charges_.
    const PendingBalancingCharge charge = charges_[static_cast<size_t>(row)];
    CompanyFile& file = file_;
    auto settle = [&file, charge](BalancingChargeWindow& window) {
        try {
            // Only the outcome is passed back to the dialog, which keeps itself open on a refusal.
            return SettleBalancingCharge(file, charge, window).outcome;
        } catch (const sql::SqlError& e) {
            // Rolled back: the charge stays pending and the window open.
            file.prompter().Inform(e.what());
            BalancingChargeOutcome failed;
            failed.ok = false;
            failed.message = e.what();
            return failed;
        }
    };
    MainWindow& main = main_;
    dialog_ = new BalancingChargeDialog(
        file_, settings_, OpenSettlement(file_, charge), settle,
        [&main](int screen) { main.ShowHelp(screen); }, this);
    // The dialog frees itself on close.
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QDialog::accepted, this, [this] { RefreshOpenLists(main_); });
    // open() shows the dialog window-modal and returns at once, so results come back only through
    // the accepted signal.
    dialog_->open();
}

QSize PendingBalancingChargesWindow::sizeHint() const {
    // The hint keeps the list at least 760x380, wide enough for the fixed column widths set above.
    return QWidget::sizeHint().expandedTo(QSize(760, 380));
}

QWidget* CreatePendingBalancingChargesWindow(ScreenContext& context) {
    return new PendingBalancingChargesWindow(context);
}

}  // namespace quillfen::app
