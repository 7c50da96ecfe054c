/*
 * Collects one manual journal: an account, an optional balancing account, and a book and a tax
 * amount, each marked DR or CR. The constructor builds the form; the balancing field is enabled
 * only while the double-sided box is ticked. accept() checks the account choices and then the
 * amounts in form order, stopping at the first problem with a message and focus on that field.
 * Otherwise it builds a ManualJournal and calls AddManualJournal, closing the dialog only when
 * that succeeds.
 */
#include "app/ledger/manual_journal_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <optional>

#include "app/qt_text.h"
#include "app/widgets/pick_field.h"
#include "app/widgets/pick_lists.h"
#include "data/database.h"
#include "transactions/account.h"
#include "transactions/manual_journal.h"

namespace quillfen::app {
namespace {

constexpr int kHelpScreen = 1001;
constexpr const char* kNoAccount = "Please select an account.";
constexpr const char* kNoBalancingAccount = "Please select the balancing account.";

PickField* NewAccountField(CompanyFile& file) {
    // The pick function captures the file by reference, so the field must not outlive the
    // CompanyFile.
    return new PickField([&file](QWidget* parent, int64_t current) {
        return AccountChoice(PickAccount(parent, file, std::nullopt, current));
    });
}

// Returns both widgets through reference parameters, so one helper builds both the book and the
// tax rows; accept() reads the combo's "CR" text as a credit.
QHBoxLayout* ValueRow(QLineEdit*& field, QComboBox*& side) {
    field = new QLineEdit;
    field->setAlignment(Qt::AlignRight);
    side = new QComboBox;
    side->addItems({QStringLiteral("DR"), QStringLiteral("CR")});
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(side);
    return row;
}

}  // namespace

ManualJournalDialog::ManualJournalDialog(CompanyFile& file, ShowHelpFunction help, QWidget* parent)
    : QDialog(parent), file_(file), help_(std::move(help)) {
    setWindowTitle(ToQt(kCaption));
    account_ = NewAccountField(file);
    double_sided_ = new QCheckBox(tr("Create &Double-Sided Journal Entry"));
    balancing_ = NewAccountField(file);
    // The field starts disabled to match the unticked double-sided box; the toggled connection
    // below keeps the two in step.
    balancing_->setEnabled(false);

    auto* form = new QFormLayout;
    auto* account_label = new QLabel(tr("&Account:"));
    account_label->setBuddy(account_);
    form->addRow(account_label, account_);
    form->addRow(QString(), double_sided_);
    auto* balancing_label = new QLabel(tr("B&alancing Account:"));
    balancing_label->setBuddy(balancing_);
    form->addRow(balancing_label, balancing_);
    form->addRow(tr("&Book Value:"), ValueRow(book_, book_side_));
    form->addRow(tr("&Tax Value:"), ValueRow(tax_, tax_side_));

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    QPushButton* help_button = buttons->addButton(tr("&Help"), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ManualJournalDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ManualJournalDialog::reject);
    connect(help_button, &QPushButton::clicked, this, [this] {
        if (help_) help_(kHelpScreen);
    });
    // F1 opens the same page as the Help button, as on every screen.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, help_button,
            &QPushButton::click);
    connect(double_sided_, &QCheckBox::toggled, balancing_, &QWidget::setEnabled);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void ManualJournalDialog::accept() {
    const std::pair<PickField*, const char*> choices[] = {
        {account_, kNoAccount}, {double_sided_->isChecked() ? balancing_ : nullptr, kNoBalancingAccount}};
    for (const auto& [field, message] : choices) {
        // A key of 0 means no account has been picked.
        if (field && field->Key() == 0) {
            file_.prompter().Inform(message);
            field->setFocus();
            return;
        }
    }
    ManualJournal journal;
    journal.account_seq = account_->Key();
    if (double_sided_->isChecked()) journal.balancing_account_seq = balancing_->Key();
    const std::pair<QLineEdit*, QComboBox*> values[] = {{book_, book_side_}, {tax_, tax_side_}};
    ManualJournalValue* targets[] = {&journal.book, &journal.tax};
    for (int i = 0; i < 2; ++i) {
        const QString text = values[i].first->text().trimmed();
        const std::optional<Money> amount =
            text.isEmpty() ? std::optional<Money>(Money()) : Money::Parse(ToStd(text));
        if (!amount) {
            file_.prompter().Inform("Please enter an amount.");
            values[i].first->setFocus();
            return;
        }
        targets[i]->amount = *amount;
        // The side comes from the combo's text, so DR or anything other than "CR" posts a debit.
        targets[i]->credit = values[i].second->currentText() == "CR";
    }
    // On failure the dialog stays open, with focus back on the account field.
    if (!AddManualJournal(file_, journal).ok) {
        account_->setFocus();
        return;
    }
    // The base accept is reached only after AddManualJournal succeeds.
    QDialog::accept();
}

}  // namespace quillfen::app
