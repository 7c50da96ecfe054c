/*
 * Edits one account in a dialog. The constructor loads the account or builds a new one, fills the
 * fields and decides which of them may change. accept copies the fields into a copy of the
 * account, passes it to SaveAccount and closes only when the save succeeds. Combo indexes start at
 * 0 while types and classes are numbered from 1, so every conversion adds or subtracts one.
 * Balances are shown as a non-negative amount with a DR or CR side and are turned back into signed
 * values on save.
 */
#include "app/ledger/account_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/qt_text.h"
#include "app/widgets/money_edit.h"
#include "model/ledger/account_types.h"

namespace quillfen::app {
namespace {

// The guide screen opened by both the Help button and F1.
constexpr int kHelpScreen = 1001;

// DR is index 0 and CR is index 1; accept compares the text with "CR" to choose the sign.
QComboBox* SideBox() {
    auto* box = new QComboBox;
    box->addItems({QStringLiteral("DR"), QStringLiteral("CR")});
    return box;
}

MoneyEdit* AmountField() {
    auto* field = new MoneyEdit;
    // The side is chosen beside the amount.
    field->SetAllowNegative(false);
    return field;
}

}  // namespace

AccountDialog::AccountDialog(CompanyFile& file, int64_t account_seq, int new_type,
                             ShowHelpFunction help, QWidget* parent)
    : QDialog(parent), file_(file), help_(std::move(help)) {
    setWindowTitle(ToQt(kCaption));
    // A seq of 0, or a seq that fails to load, both produce a new account. A new_type below 1 is
    // raised to 1, so the type combo always has a valid index.
    const bool is_new = account_seq == 0 || !account_.LoadFromFile(file, account_seq);
    if (is_new) account_ = NewAccountOfType(std::max(new_type, 1));

    auto* form = new QFormLayout;
    type_ = new QComboBox;
    // The entries are added in number order from 1, so a combo index plus one is the type or class
    // number.
    for (int type = 1; type <= kLastAccountType; ++type) type_->addItem(ToQt(AccountTypeName(type)));
    class_ = new QComboBox;
    for (int c = 1; c <= kLastAccountClass; ++c) class_->addItem(ToQt(AccountClassName(c)));
    number_ = new QLineEdit(ToQt(account_.fAccount_Number));
    name_ = new QLineEdit(ToQt(account_.fAccount_Name));
    book_ = AmountField();
    book_side_ = SideBox();
    tax_ = AmountField();
    tax_side_ = SideBox();
    form->addRow(tr("Account &Type:"), type_);
    form->addRow(tr("Account &Class:"), class_);
    form->addRow(tr("Account &Number:"), number_);
    form->addRow(tr("Account N&ame:"), name_);
    auto* book_row = new QHBoxLayout;
    book_row->addWidget(book_, 1);
    book_row->addWidget(book_side_);
    auto* tax_row = new QHBoxLayout;
    tax_row->addWidget(tax_, 1);
    tax_row->addWidget(tax_side_);
    book_label_ = new QLabel(tr("Retained Balance &Book:"));
    book_label_->setBuddy(book_);
    tax_label_ = new QLabel(tr("Retained Balance Ta&x:"));
    tax_label_->setBuddy(tax_);
    form->addRow(book_label_, book_row);
    form->addRow(tax_label_, tax_row);

    // The index is the number minus one; for example, class 3 selects the third entry.
    type_->setCurrentIndex(account_.fAccount_Type - 1);
    class_->setCurrentIndex(account_.fAccount_Class - 1);
    // An existing account keeps its type and class.
    type_->setEnabled(is_new);
    class_->setEnabled(is_new);
    // Each stored signed balance is split into an amount and a side for display.
    const ShownBalance book = ShowBalance(account_.fAccount_Balance_Book);
    const ShownBalance tax = ShowBalance(account_.fAccount_Balance_Tax);
    book_->SetValue(book.amount);
    book_side_->setCurrentText(ToQt(book.side));
    tax_->SetValue(tax.amount);
    tax_side_->setCurrentText(ToQt(tax.side));
    // Balances can be typed for a new account, or before the first end of year.
    const bool balances_open = is_new || !file.State().Rolled;
    for (QWidget* w : {static_cast<QWidget*>(book_), static_cast<QWidget*>(book_side_),
                       static_cast<QWidget*>(tax_), static_cast<QWidget*>(tax_side_)}) {
        // Amounts and sides are locked together, so a balance can never be half editable.
        w->setEnabled(balances_open);
    }

    auto* buttons = new QDialogButtonBox;
    ok_ = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName("ok");
    ok_->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancel");
    QPushButton* help_button = buttons->addButton(tr("&Help"), QDialogButtonBox::HelpRole);
    help_button->setObjectName("help");
    connect(buttons, &QDialogButtonBox::accepted, this, &AccountDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AccountDialog::reject);
    connect(help_button, &QPushButton::clicked, this, [this] {
        if (help_) help_(kHelpScreen);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // activated fires only on the user's choice, so setting the type in code does not reset the
    // class. Any change of class, by code or by the user, refreshes which balance rows are shown.
    connect(type_, &QComboBox::activated, this, &AccountDialog::TypeChosen);
    connect(class_, &QComboBox::currentIndexChanged, this, &AccountDialog::ShowBalances);
    ShowBalances();
    (is_new ? static_cast<QWidget*>(type_) : number_)->setFocus();
}

// Picks the class for the chosen type, passing the current class as well. While the year has not
// been rolled, it also sets both balance sides to that class's usual side.
void AccountDialog::TypeChosen(int index) {
    const int type = index + 1;
    const int account_class = DefaultClassForType(type, class_->currentIndex() + 1);
    class_->setCurrentIndex(account_class - 1);
    if (!file_.State().Rolled) {
        const QString side = ToQt(BalanceSideForClass(account_class));
        book_side_->setCurrentText(side);
        tax_side_->setCurrentText(side);
    }
    ShowBalances();
}

// Hides or shows the labels, amounts and sides together, depending on whether the class keeps a
// retained balance. Enabled states set in the constructor are left alone.
void AccountDialog::ShowBalances() {
    const bool shown = ClassHasRetainedBalance(class_->currentIndex() + 1);
    for (QWidget* w : {static_cast<QWidget*>(book_label_), static_cast<QWidget*>(book_),
                       static_cast<QWidget*>(book_side_), static_cast<QWidget*>(tax_label_),
                       static_cast<QWidget*>(tax_), static_cast<QWidget*>(tax_side_)}) {
        w->setVisible(shown);
    }
}

// Maps the field named by a refusal to its widget. None, or any field without a widget here, gives
// null, so the focus does not move.
QWidget* AccountDialog::FieldOf(AccountField field) const {
    switch (field) {
        case AccountField::Type:
            return type_;
        case AccountField::Class:
            return class_;
        case AccountField::Number:
            return number_;
        case AccountField::Name:
            return name_;
        case AccountField::None:
            break;
    }
    return nullptr;
}

void AccountDialog::accept() {
    // The edit works on a copy, so account_, and with it Account(), changes only after SaveAccount
    // succeeds.
    TAccount edited = account_;
    edited.fAccount_Type = type_->currentIndex() + 1;
    edited.fAccount_Class = class_->currentIndex() + 1;
    edited.fAccount_Number = ToStd(number_->text());
    edited.fAccount_Name = ToStd(name_->text());
    const std::pair<MoneyEdit*, QComboBox*> balances[] = {{book_, book_side_}, {tax_, tax_side_}};
    Money amounts[2];
    for (int i = 0; i < 2; ++i) {
        const std::optional<Money> amount = balances[i].first->Value();
        // A missing amount stops the save and moves the focus to that field; the book field is
        // checked before the tax field.
        if (!amount) {
            file_.prompter().Inform("Please enter an amount.");
            balances[i].first->setFocus();
            return;
        }
        // The shown amount and its side become one signed balance; only the text CR marks the
        // credit side.
        amounts[i] = BalanceFromShown(*amount, balances[i].second->currentText() == "CR");
    }
    edited.fAccount_Balance_Book = amounts[0];
    edited.fAccount_Balance_Tax = amounts[1];
    const RecordResult result = SaveAccount(file_, edited);
    // On a refusal the dialog stays open, and the field named in the message, if there is one,
    // takes the focus.
    if (!result.ok) {
        if (QWidget* field = FieldOf(AccountRefusalField(result.message))) field->setFocus();
        return;
    }
    account_ = edited;
    QDialog::accept();
}

// F1 opens help for this screen and goes no further. Every other key, Escape included, goes on to
// QDialog.
void AccountDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        if (help_) help_(kHelpScreen);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quillfen::app
