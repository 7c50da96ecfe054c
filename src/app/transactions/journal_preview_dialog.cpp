/*
 * Shows the journal an asset transaction will post, on the book or the tax side, and lets the
 * lines whose account may change be posted to another account. ShowLines rereads the preview lines
 * of the chosen side into lines_, which the table mirrors row for row, and totals the debits and
 * credits. ChangeAccountOfRow writes the replacement account into the preview and rereads it;
 * accept copies the preview's accounts into the caller's AccountSlots, while cancelling leaves
 * those slots untouched.
 */
#include "app/transactions/journal_preview_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/widgets/pick_lists.h"
#include "common/display_format.h"
#include "data/database.h"

namespace quillfen::app {

JournalPreviewDialog::JournalPreviewDialog(CompanyFile& file, const ProgramSettings& settings,
                                           AccountSlots& account_slots, const QString& asset_id,
                                           const QString& asset_name, const QString& description,
                                           ShowHelpFunction help, QWidget* parent)
    : QDialog(parent), file_(file), settings_(settings), slots_(account_slots), help_(std::move(help)) {
    setWindowTitle(ToQt(kCaption));
    // The default chooser is the account pick list; ChangeAccountOfRow does nothing while choose_
    // is empty.
    choose_ = [&file](QWidget* owner, int64_t current) {
        return ChooseAccountFromList(file, owner, current);
    };

    auto* header = new QFormLayout;
    header->addRow(tr("Asset ID:"), new QLabel(asset_id));
    header->addRow(tr("Name:"), new QLabel(asset_name));
    header->addRow(tr("Transaction:"), new QLabel(description));
    side_ = new QComboBox;
    // Row 0 is Book and row 1 Tax; that index is passed as the side to every preview read and
    // write.
    side_->addItems({tr("Book"), tr("Tax")});
    auto* side_label = new QLabel(tr("&Display Values:"));
    side_label->setBuddy(side_);
    header->addRow(side_label, side_);

    table_ = new QTableWidget;
    SetUpListTable(table_, {tr("Date"), tr("Account Number"), tr("Account Name"), tr("Debit"),
                            tr("Credit")});
    table_->setColumnWidth(0, 90);
    table_->setColumnWidth(1, 120);
    table_->setColumnWidth(2, 240);
    table_->setColumnWidth(3, 110);
    totals_ = new QLabel;
    totals_->setAlignment(Qt::AlignRight);
    auto* hint = new QLabel(tr("Double-click the Bank line to post it to another account."));

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    QPushButton* help_button = buttons->addButton(tr("&Help"), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &JournalPreviewDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &JournalPreviewDialog::reject);
    connect(help_button, &QPushButton::clicked, this, [this] {
        // An empty help callback makes the button do nothing.
        if (help_) help_(kHelpScreen);
    });
    // F1 opens the same page as the Help button, as on every screen.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, help_button,
            &QPushButton::click);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(table_, 1);
    layout->addWidget(totals_);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    // An initial size only; the table was added with stretch 1, so it takes any extra height.
    resize(720, 420);

    connect(side_, &QComboBox::currentIndexChanged, this, &JournalPreviewDialog::ShowLines);
    // A double-click works in any column, a single click only in the account column; either way
    // only lines whose account may change are affected.
    connect(table_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ChangeAccountOfRow(row); });
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == kAccountColumn) ChangeAccountOfRow(row);
    });
    ShowLines();
}

void JournalPreviewDialog::ShowLines() {
    try {
        // A failed read leaves an empty table and zero totals, with the error told.
        lines_ = ReadPreviewJournal(file_, side_->currentIndex());
    } catch (const sql::SqlError& e) {
        lines_.clear();
        file_.prompter().Inform(e.what());
    }
    table_->setRowCount(static_cast<int>(lines_.size()));
    Money debit;
    Money credit;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        const PreviewJournalLine& line = lines_[static_cast<size_t>(i)];
        // Only divider lines show a date; other lines leave the cell blank.
        table_->setItem(i, 0, ListItem(line.divider ? ToQt(FormatDisplayDate(line.date)) : QString()));
        table_->setItem(i, 1, ListItem(ToQt(line.account_number)));
        table_->setItem(i, 2, ListItem(ToQt(line.account_name)));
        // Zero debits and credits show as blank cells.
        table_->setItem(i, 3, ListItem(MoneyTextBlankZero(line.debit, settings_), true));
        table_->setItem(i, 4, ListItem(MoneyTextBlankZero(line.credit, settings_), true));
        if (line.AccountCanChange()) {
            table_->item(i, kAccountColumn)->setToolTip(tr("Click to choose another account"));
        }
        // Totals cover every line of the side shown, e.g. debits of 500 and 200 give 700.
        debit += line.debit;
        credit += line.credit;
    }
    totals_->setText(tr("Total debits: %1    Total credits: %2")
                         .arg(MoneyText(debit, settings_), MoneyText(credit, settings_)));
}

void JournalPreviewDialog::ChangeAccountOfRow(int row) {
    // Rows with no line in lines_ are ignored.
    if (row < 0 || row >= static_cast<int>(lines_.size())) return;
    // Copied, so its values do not depend on lines_, which ShowLines replaces at the end.
    const PreviewJournalLine line = lines_[static_cast<size_t>(row)];
    if (!line.AccountCanChange() || !choose_) return;
    const std::optional<int64_t> chosen = choose_(this, line.account_seq);
    // Cancelling the picker, or picking the same account, writes nothing and skips the reread.
    if (!chosen || *chosen == line.account_seq) return;
    try {
        // Written for the side shown; after a failure the table is still reread, so it shows what
        // is stored.
        ReplacePreviewAccount(file_, side_->currentIndex(), line.account_seq, *chosen);
    } catch (const sql::SqlError& e) {
        file_.prompter().Inform(e.what());
    }
    ShowLines();
}

void JournalPreviewDialog::accept() {
    try {
        // Only a successful write of the accounts closes the dialog as accepted; on failure the
        // error is told and the dialog stays open.
        ApplyPreviewAccounts(file_, slots_);
    } catch (const sql::SqlError& e) {
        file_.prompter().Inform(e.what());
        return;
    }
    QDialog::accept();
}

std::optional<int64_t> ChooseAccountFromList(CompanyFile& file, QWidget* parent,
                                             int64_t current) {
    // Cancelling the pick list gives no value; otherwise the result is the picked entry's key.
    const std::optional<PickedEntry> picked = PickAccount(parent, file, std::nullopt, current);
    if (!picked) return std::nullopt;
    return picked->key;
}

}  // namespace quillfen::app
