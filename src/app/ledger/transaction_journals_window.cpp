/*
 * Shows one posted transaction's journals on the book or tax side. Show sets the transaction and
 * side, then calls Refresh. Refresh also runs from the constructor and whenever the user changes
 * the side; it reads the journals and fills the header labels, grid and totals. With no
 * transaction yet (seq 0) or a failed read, it shows an empty TransactionJournals, so the labels
 * and totals come from an empty value and the grid is hidden.
 */
#include "app/ledger/transaction_journals_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "common/display_format.h"
#include "data/database.h"
#include "transactions/transaction_journals.h"

namespace quillfen::app {

TransactionJournalsWindow::TransactionJournalsWindow(ScreenContext& context, QWidget* parent)
    : ListWindowFrame(context.file, kHelpScreen, parent),
      file_(context.file),
      settings_(context.settings) {
    setWindowTitle(ToQt(kCaption));
    MainWindow& main = context.main;
    // The lambda holds the main window by reference, so the main window must outlive this one.
    SetShowHelp([&main](int screen) { main.ShowHelp(screen); });
    QVBoxLayout* layout = Content();
    auto* header = new QFormLayout;
    type_ = new QLabel;
    asset_id_ = new QLabel;
    asset_name_ = new QLabel;
    note_ = new QLabel;
    date_ = new QLabel;
    side_ = new QComboBox;
    side_->addItems({tr("Book"), tr("Tax")});
    header->addRow(tr("Transaction Type:"), type_);
    header->addRow(tr("Asset ID:"), asset_id_);
    header->addRow(tr("Name:"), asset_name_);
    header->addRow(tr("Note:"), note_);
    header->addRow(tr("Date:"), date_);
    auto* side_label = new QLabel(tr("&Display Values:"));
    side_label->setBuddy(side_);
    header->addRow(side_label, side_);
    layout->addLayout(header);

    table_ = new QTableWidget;
    SetUpListTable(table_, {tr("Date"), tr("Account Number"), tr("Account Name"), tr("Debit"),
                            tr("Credit")});
    table_->setColumnWidth(0, 90);
    table_->setColumnWidth(1, 120);
    table_->setColumnWidth(2, 240);
    // The Credit column (4) keeps its default width.
    table_->setColumnWidth(3, 110);
    layout->addWidget(table_, 1);

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel(tr("Totals:")));
    total_debit_ = new QLabel;
    total_credit_ = new QLabel;
    for (QLabel* total : {total_debit_, total_credit_}) {
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setMinimumWidth(110);
        totals->addWidget(total);
    }
    layout->addLayout(totals);

    FinishFrame();
    connect(side_, &QComboBox::activated, this, &TransactionJournalsWindow::Refresh);
    resize(720, 460);
    Refresh();
}

void TransactionJournalsWindow::Show(int64_t transaction_seq, int side) {
    transaction_seq_ = transaction_seq;
    // Programmatic setCurrentIndex does not emit activated, so Refresh is called explicitly and
    // the journals are read once.
    side_->setCurrentIndex(side);
    Refresh();
}

void TransactionJournalsWindow::Refresh() {
    std::optional<TransactionJournals> journals;
    try {
        // Before Show, transaction_seq_ is 0 and nothing is read.
        if (transaction_seq_ > 0) {
            journals = ReadTransactionJournals(file_, transaction_seq_, side_->currentIndex());
        }
    } catch (const sql::SqlError& e) {
        file_.prompter().Inform(e.what());
    }
    // On a database error, or with no transaction, this falls back to an empty value so that stale
    // details are not left on screen.
    const TransactionJournals shown = journals.value_or(TransactionJournals{});
    type_->setText(ToQt(shown.type_name));
    asset_id_->setText(ToQt(shown.asset_id));
    asset_name_->setText(ToQt(shown.asset_name));
    note_->setText(ToQt(shown.note));
    date_->setText(ToQt(FormatDisplayDate(shown.date)));
    table_->setRowCount(static_cast<int>(shown.lines.size()));
    for (int i = 0; i < static_cast<int>(shown.lines.size()); ++i) {
        const TransactionJournalLine& line = shown.lines[static_cast<size_t>(i)];
        // The date is written only on divider lines, so it appears once at the start of each group
        // of lines.
        table_->setItem(i, 0, ListItem(line.divider ? ToQt(FormatDisplayDate(line.date)) : QString()));
        table_->setItem(i, 1, ListItem(ToQt(line.account_number)));
        table_->setItem(i, 2, ListItem(ToQt(line.account_name)));
        table_->setItem(i, 3, ListItem(MoneyTextBlankZero(line.debit, settings_), true));
        table_->setItem(i, 4, ListItem(MoneyTextBlankZero(line.credit, settings_), true));
    }
    // The grid is hidden when the side has no lines, leaving the header and totals.
    table_->setVisible(!shown.lines.empty());
    // The totals use MoneyText rather than the blank-zero form used for the cells.
    total_debit_->setText(MoneyText(shown.total_debit, settings_));
    total_credit_->setText(MoneyText(shown.total_credit, settings_));
}

QSize TransactionJournalsWindow::sizeHint() const {
    return QWidget::sizeHint().expandedTo(QSize(720, 480));
}

QWidget* CreateTransactionJournalsWindow(ScreenContext& context) {
    return new TransactionJournalsWindow(context);
}

}  // namespace quillfen::app
