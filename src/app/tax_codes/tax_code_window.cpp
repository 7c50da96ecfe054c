/*
 * Edits one tax code record in a form and hands the result to SaveTaxCode. Load copies a TTax into
 * the fields, ShowFieldsOfType hides the fields that do not apply to the chosen type, and Ok
 * builds an edited copy of the loaded record from the fields, checks the rate and amount texts
 * itself and leaves every other rule to the core. A refusal moves the focus to the field FieldOf
 * maps it to; a successful save emits Saved and closes the window. The type combo's row number is
 * read and written as the record's type value throughout.
 */
#include "app/tax_codes/tax_code_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/widgets/pick_field.h"
#include "app/widgets/pick_lists.h"
#include "common/display_format.h"
#include "data/database.h"
#include "transactions/account.h"

namespace quillfen::app {
namespace {

// Setting the buddy makes the label's & mnemonic move the focus to its field.
QLabel* Buddy(const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

QLineEdit* AmountField() {
    auto* field = new QLineEdit;
    field->setAlignment(Qt::AlignRight);
    return field;
}

// The stored link as its field shows it; none when the record has gone.
PickFieldChoice AccountOf(CompanyFile& file, int64_t account_seq) {
    // A sequence of 0 or below is treated as no link without reading the file.
    TAccount account;
    if (account_seq <= 0 || !account.LoadFromFile(file, account_seq)) return {};
    return {account_seq, AccountChoiceText(account.fAccount_Number, account.fAccount_Name)};
}

PickFieldChoice TaxCodeOf(CompanyFile& file, int64_t tax_seq) {
    // Same rule as AccountOf: no positive sequence, or a sequence that no longer loads, gives an
    // empty choice.
    TTax tax;
    if (tax_seq <= 0 || !tax.LoadFromFile(file, tax_seq)) return {};
    return {tax_seq, TaxCodeChoiceText(tax.fTax_Code, tax.fTax_Description)};
}

PickField::Picker TaxCodePicker(CompanyFile& file, int tax_type) {
    // The file is captured by reference, so the picker must not outlive it; tax_type and the
    // field's current key are passed on to PickTaxCode.
    return [&file, tax_type](QWidget* parent, int64_t current) {
        return TaxCodeChoice(PickTaxCode(parent, file, tax_type, current));
    };
}

}  // namespace

TaxCodeWindow::TaxCodeWindow(ScreenContext& context, QWidget* parent)
    : QWidget(parent), file_(context.file), settings_(context.settings) {
    MainWindow& main = context.main;
    help_ = [&main](int screen) { main.ShowHelp(screen); };
    setWindowTitle(ToQt(kCaption));

    code_ = new QLineEdit;
    description_ = new QLineEdit;
    type_ = new QComboBox;
    // The combo's row number is stored as fTax_Type and compared with these constants, so the
    // items must stay in this order; reordering them would save and show the wrong type.
    for (int type : {kTaxGST, kTaxLCT, kTaxConsolidated}) type_->addItem(ToQt(TaxTypeName(type)));
    rate_ = AmountField();
    CompanyFile& file = file_;
    // Captures the file itself rather than this window.
    account_ = new PickField([&file](QWidget* parent, int64_t current) {
        return AccountChoice(PickAccount(parent, file, std::nullopt, current));
    });
    linked_gst_ = new PickField(TaxCodePicker(file_, kTaxGST));
    linked_lct_ = new PickField(TaxCodePicker(file_, kTaxLCT));
    threshold_ = AmountField();
    threshold_e_ = AmountField();

    auto* form = new QFormLayout;
    auto* code_row = new QHBoxLayout;
    code_row->addWidget(code_);
    code_row->addWidget(new QLabel(tr("(up to three characters)")));
    code_row->addStretch(1);
    form->addRow(Buddy(tr("Tax &Code:"), code_), code_row);
    form->addRow(Buddy(tr("&Description:"), description_), description_);
    form->addRow(Buddy(tr("Tax &Type:"), type_), type_);
    rate_label_ = Buddy(tr("&Rate %:"), rate_);
    form->addRow(rate_label_, rate_);
    account_label_ = Buddy(tr("Linked &Account:"), account_);
    form->addRow(account_label_, account_);
    linked_gst_label_ = Buddy(tr("Linked &GST Tax Code:"), linked_gst_);
    form->addRow(linked_gst_label_, linked_gst_);
    linked_lct_label_ = Buddy(tr("Linked &LCT Tax Code:"), linked_lct_);
    form->addRow(linked_lct_label_, linked_lct_);
    threshold_label_ = Buddy(tr("Luxury Car Tax T&hreshold:"), threshold_);
    form->addRow(threshold_label_, threshold_);
    threshold_e_label_ = Buddy(tr("LCT &Fuel Efficient Cars:"), threshold_e_);
    form->addRow(threshold_e_label_, threshold_e_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok_ = AddButton(buttons, tr("&OK"), "ok");
    ok_->setDefault(true);
    QPushButton* cancel = AddButton(buttons, tr("&Cancel"), "cancel");
    QPushButton* help = AddButton(buttons, tr("&Help"), "help");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Every type change, by the person or by Load, reruns the visibility rules.
    connect(type_, &QComboBox::currentIndexChanged, this, &TaxCodeWindow::ShowFieldsOfType);
    connect(ok_, &QPushButton::clicked, this, &TaxCodeWindow::Ok);
    connect(cancel, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connect(help, &QPushButton::clicked, this, [this] { help_(kHelpScreen); });

    // Starts as a blank new code until a caller loads one.
    Load(0);
}

void TaxCodeWindow::Load(int64_t tax_seq) {
    // Cleared first so no value of the previous code survives, and cleared again when loading
    // fails partway, so a missing record shows as a blank new code.
    tax_.Clear();
    if (tax_seq > 0 && !tax_.LoadFromFile(file_, tax_seq)) tax_.Clear();
    code_->setText(ToQt(tax_.fTax_Code));
    description_->setText(ToQt(tax_.fTax_Description));
    // setCurrentIndex signals only when the index changes, which is why ShowFieldsOfType is also
    // called directly below.
    type_->setCurrentIndex(tax_.fTax_Type);
    // Two decimals, e.g. a rate of 10 shows as "10.00".
    rate_->setText(ToQt(FormatNumber(tax_.fTax_Rate, "0.00;-0.00")));
    account_->SetChoice(AccountOf(file_, tax_.fTax_Linked_Acc_Seq));
    linked_gst_->SetChoice(TaxCodeOf(file_, tax_.fTax_Linked_GST));
    linked_lct_->SetChoice(TaxCodeOf(file_, tax_.fTax_Linked_LCT));
    threshold_->setText(MoneyText(tax_.fTax_LCT_Threshold, settings_));
    threshold_e_->setText(MoneyText(tax_.fTax_LCT_Threshold_E, settings_));
    ShowFieldsOfType();
    code_->setFocus();
}

void TaxCodeWindow::ShowFieldsOfType() {
    // GST and LCT show rate and account, LCT alone adds the two thresholds, and consolidated shows
    // only the linked codes. Hidden fields keep their values and Ok still reads them.
    const int type = type_->currentIndex();
    const bool gst = type == kTaxGST;
    const bool lct = type == kTaxLCT;
    const bool consolidated = type == kTaxConsolidated;
    for (QWidget* w : {static_cast<QWidget*>(rate_label_), static_cast<QWidget*>(rate_),
                       static_cast<QWidget*>(account_label_), static_cast<QWidget*>(account_)}) {
        w->setVisible(gst || lct);
    }
    for (QWidget* w : {static_cast<QWidget*>(threshold_label_), static_cast<QWidget*>(threshold_),
                       static_cast<QWidget*>(threshold_e_label_),
                       static_cast<QWidget*>(threshold_e_)}) {
        w->setVisible(lct);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(linked_gst_label_), static_cast<QWidget*>(linked_gst_),
          static_cast<QWidget*>(linked_lct_label_), static_cast<QWidget*>(linked_lct_)}) {
        w->setVisible(consolidated);
    }
}

// Maps a refused field to its widget; None gives nullptr, and the threshold fields have no entry,
// so such a refusal moves no focus.
QWidget* TaxCodeWindow::FieldOf(TaxCodeField field) const {
    switch (field) {
        case TaxCodeField::Code:
            return code_;
        case TaxCodeField::Description:
            return description_;
        case TaxCodeField::Type:
            return type_;
        case TaxCodeField::Rate:
            return rate_;
        case TaxCodeField::Account:
            return account_;
        case TaxCodeField::LinkedGST:
            return linked_gst_;
        case TaxCodeField::LinkedLCT:
            return linked_lct_;
        case TaxCodeField::None:
            break;
    }
    return nullptr;
}

void TaxCodeWindow::Ok() {
    // Starting from the loaded record keeps its sequence and any member the form does not show.
    TTax edited = tax_;
    edited.fTax_Code = ToStd(code_->text().trimmed());
    edited.fTax_Description = ToStd(description_->text().trimmed());
    edited.fTax_Type = type_->currentIndex();
    edited.fTax_Linked_Acc_Seq = account_->Key();
    edited.fTax_Linked_GST = linked_gst_->Key();
    edited.fTax_Linked_LCT = linked_lct_->Key();
    bool rate_ok = true;
    const QString rate_text = rate_->text().trimmed();
    edited.fTax_Rate = rate_text.isEmpty() ? 0 : rate_text.toDouble(&rate_ok);
    if (!rate_ok && rate_->isVisible()) {
        file_.prompter().Inform("Please enter the tax rate as a number.");
        rate_->setFocus();
        return;
    }
    const std::pair<QLineEdit*, Money*> amounts[] = {
        {threshold_, &edited.fTax_LCT_Threshold}, {threshold_e_, &edited.fTax_LCT_Threshold_E}};
    // Both thresholds are parsed whether or not they show: empty means a zero amount, and text
    // Money::Parse gives nothing for stops the save with the focus on that field.
    for (const auto& [field, target] : amounts) {
        const QString text = field->text().trimmed();
        const std::optional<Money> amount =
            text.isEmpty() ? std::optional<Money>(Money()) : Money::Parse(ToStd(text));
        if (!amount) {
            file_.prompter().Inform("Please enter an amount.");
            field->setFocus();
            return;
        }
        *target = *amount;
    }
    // The core's checks decide the remaining rules; on refusal the window stays open, with the
    // focus on the field the message maps to when it maps to one.
    const RecordResult result = SaveTaxCode(file_, edited);
    if (!result.ok) {
        if (QWidget* field = FieldOf(TaxCodeRefusalField(result.message))) field->setFocus();
        return;
    }
    // Kept only after a successful save, so a refused attempt leaves the loaded record untouched.
    tax_ = edited;
    // Emitted before the window closes; the list window reloads and selects this code in response.
    emit Saved(tax_.fTax_Seq);
    CloseScreen(this);
}

void TaxCodeWindow::keyPressEvent(QKeyEvent* event) {
    // F1 opens the same page as Help, Escape closes without saving, and Return or Enter saves just
    // as the OK button does.
    if (event->key() == Qt::Key_F1) {
        help_(kHelpScreen);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        CloseScreen(this);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Ok();
        return;
    }
    QWidget::keyPressEvent(event);
}

QSize TaxCodeWindow::sizeHint() const {
    // At least 480 by 400, larger when the contents ask for more.
    return QWidget::sizeHint().expandedTo(QSize(480, 400));
}

QWidget* CreateTaxCodeWindow(ScreenContext& context) {
    // The window starts blank; a code is shown by calling Load on it.
    return new TaxCodeWindow(context);
}

}  // namespace quillfen::app
