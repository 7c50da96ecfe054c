/*
 * Enters one transaction for an asset: every edit goes through a setter of entry_, and ShowForm
 * redraws the whole screen from entry_.Form(). showing_ is set during each redraw so the change
 * handlers ignore what ShowForm itself sets. Fields are checked when the focus leaves them:
 * eventFilter calls LeaveField, which sends each field to its own Left method. When the focus goes
 * to OK or Journals, the check is deferred through left_for_button_ to that button's handler.
 * Journals opens a JournalPreviewDialog on the entry's account slots. The balancing arrow opens a
 * BalancingChargeDialog whose confirm callback checks the entry, and OK posts, refreshes the open
 * lists and closes the screen.
 */
#include "app/transactions/transaction_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

#include "app/main_window.h"
#include "app/balancing/balancing_charge_dialog.h"
#include "app/qt_text.h"
#include "app/transactions/journal_preview_dialog.h"
#include "app/widgets/date_edit.h"
#include "app/widgets/money_edit.h"
#include "app/widgets/pick_lists.h"
#include "common/display_format.h"
#include "data/asset_id.h"
#include "data/database.h"
#include "model/records/tax_code.h"
#include "transactions/transaction_types.h"

namespace quillfen::app {
namespace {

// Used for the tax, net and figure values: it cannot take focus, so tabbing skips it, and only
// ShowForm writes its text.
QLineEdit* ReadOnlyAmount() {
    auto* field = new QLineEdit;
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// The object name lets the button be found by name; taking no focus keeps tabbing from field to
// field.
QToolButton* Finder(const char* name) {
    auto* button = new QToolButton;
    button->setText(QStringLiteral("..."));
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A field with its finder button beside it.
QHBoxLayout* WithFinder(QWidget* field, QToolButton* finder) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(finder);
    row->addStretch(1);
    return row;
}

// The label's mnemonic moves the focus to field.
QLabel* Buddy(const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

QString Percent(double percent) {
    return ToQt(FormatPercent(percent));
}

// The figures a page shows, label and text, in screen order.
std::vector<std::pair<QString, QString>> FiguresOf(const TransactionForm& f,
                                                   const ProgramSettings& settings) {
    // Each page adds its fixed lines and only the optional lines its flags or non-empty labels ask
    // for; tax_result is shared by the disposal and write-off pages. For example, a
    // VoluntaryDisposal page with both tax labels, the capital gain and the offset panel shown
    // gives 2 book lines, 4 tax lines and 3 relief lines, 9 in all.
    std::vector<std::pair<QString, QString>> out;
    const auto money = [&](const QString& label, Money value) {
        out.emplace_back(label, MoneyText(value, settings));
    };
    const auto tax_result = [&] {
        money(ToQt(f.disposal_wdv_label), f.disposal_wdv);
        if (!f.unclaimable_label.empty()) money(ToQt(f.unclaimable_label), f.unclaimable);
        if (!f.claimable_label.empty()) money(ToQt(f.claimable_label), f.claimable);
        if (f.capital_gain_shown) money(QObject::tr("Capital Gain:"), f.capital_gain);
    };
    // Both pool balances or neither, by the one flag.
    const auto pool_balances = [&] {
        if (!f.pool_balances_shown) return;
        money(QObject::tr("Pool Opening Balance:"), f.pool_opening_balance);
        money(QObject::tr("Pool Closing Balance:"), f.pool_closing_balance);
    };
    using P = TransactionPage;
    switch (f.page) {
        case P::Pooling:
            money(QObject::tr("Amount Pooled:"), f.amount_pooled);
            break;
        case P::VoluntaryDisposal:
        case P::InvoluntaryDisposal:
        case P::WriteOff:
            money(QObject::tr("Book Written Down Value:"), f.book_wdv);
            money(QObject::tr("Book Gain/(Loss):"), f.book_gain_loss);
            tax_result();
            if (f.offset_panel_shown) {
                money(QObject::tr("This Year Relief:"), f.this_year_relief);
                money(QObject::tr("Next Year Relief:"), f.next_year_relief);
                money(QObject::tr("Claimable after Offset:"), f.claimable_after_offset);
            }
            break;
        case P::PooledSale:
            money(QObject::tr("Book Written Down Value:"), f.book_wdv);
            money(QObject::tr("Book Gain/(Loss):"), f.book_gain_loss);
            // A pooled sale shows only the claimable line and the capital gain of the tax result,
            // and shows them after the pool balances.
            if (f.adjusted_sale_shown) money(QObject::tr("Adjusted Sale Amount:"), f.adjusted_sale);
            money(QObject::tr("Private Use Adjustment:"), f.private_use_adjustment);
            pool_balances();
            if (!f.claimable_label.empty()) money(ToQt(f.claimable_label), f.claimable);
            if (f.capital_gain_shown) money(QObject::tr("Capital Gain:"), f.capital_gain);
            break;
        case P::Revaluation:
            money(QObject::tr("Book Written Down Value:"), f.book_wdv);
            break;
        case P::CostAdjustment:
        case P::PooledCostAdjustment:
            money(QObject::tr("Cost before Adjustment:"), f.sec_cost);
            money(QObject::tr("Adjustments this Year:"), f.sec_ytd);
            money(QObject::tr("Opening Value before Adjustment:"), f.sec_owdv);
            money(QObject::tr("New Cost:"), f.new_cost);
            money(QObject::tr("New Opening Value:"), f.new_owdv);
            pool_balances();
            break;
        case P::PrivateUseChange:
            // Private use is a percentage, not money, so these lines bypass money().
            out.emplace_back(QObject::tr("Current Private Use:"), Percent(f.private_use));
            if (f.private_use_change_shown) {
                out.emplace_back(QObject::tr("Applied Percentage Change:"),
                                 Percent(f.private_use_change));
                money(QObject::tr("Private Use Adjustment:"), f.private_use_change_adjustment);
            }
            break;
        case P::TaxAdjustment:
            money(QObject::tr("Tax Opening Value:"), f.tax_owdv);
            money(QObject::tr("Adjustments this Year:"), f.adjustments_ytd);
            money(QObject::tr("This Adjustment:"), f.this_adjustment);
            money(QObject::tr("New Tax Opening Value:"), f.new_tax_owdv);
            break;
        case P::PoolAdjustment:
            pool_balances();
            break;
        case P::FrozenValue:
            // A frozen value shows one line, and only when its label is given; P::None shows none.
            if (!f.disposal_wdv_label.empty()) money(ToQt(f.disposal_wdv_label), f.disposal_wdv);
            break;
        case P::None:
            break;
    }
    return out;
}

}  // namespace

TransactionWindow::TransactionWindow(ScreenContext& context, QWidget* parent)
    : QWidget(parent),
      file_(context.file),
      settings_(context.settings),
      main_(context.main),
      entry_(context.file) {
    MainWindow& main = context.main;
    // The help callback captures the MainWindow, not this, and is handed on to the preview and
    // balancing dialogs.
    help_ = [&main](int screen) { main.ShowHelp(screen); };
    setWindowTitle(ToQt(kCaption));
    BuildControls();
    // Draws the entry's starting state into the controls just built.
    ShowForm();
}

TransactionWindow::~TransactionWindow() = default;

void TransactionWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    // The asset.
    auto* asset_box = new QGroupBox(tr("Asset"));
    auto* asset_grid = new QGridLayout(asset_box);
    asset_ = new QLineEdit;
    asset_->setObjectName("asset");
    asset_finder_ = Finder("find_asset");
    asset_name_ = new QLabel;
    purchased_ = new QLabel;
    cost_ = new QLabel;
    asset_tax_code_ = new QLabel;
    private_use_ = new QLabel;
    asset_grid->addWidget(Buddy(tr("&Asset ID:"), asset_), 0, 0);
    asset_grid->addLayout(WithFinder(asset_, asset_finder_), 0, 1);
    asset_grid->addWidget(new QLabel(tr("Name:")), 0, 2);
    asset_grid->addWidget(asset_name_, 0, 3, 1, 3);
    asset_grid->addWidget(new QLabel(tr("Purchase Date:")), 1, 0);
    asset_grid->addWidget(purchased_, 1, 1);
    asset_grid->addWidget(new QLabel(tr("Cost:")), 1, 2);
    asset_grid->addWidget(cost_, 1, 3);
    asset_grid->addWidget(new QLabel(tr("Tax Code:")), 2, 0);
    asset_grid->addWidget(asset_tax_code_, 2, 1);
    asset_grid->addWidget(new QLabel(tr("Private Use:")), 2, 2);
    asset_grid->addWidget(private_use_, 2, 3);
    asset_grid->setColumnStretch(5, 1);
    layout->addWidget(asset_box);

    // The transaction.
    auto* entry_form = new QFormLayout;
    type_ = new QComboBox;
    type_->setObjectName("type");
    type_->setMinimumContentsLength(32);
    date_ = new DateEdit;
    date_->setObjectName("date");
    date_->setMaximumWidth(150);
    amount_ = new MoneyEdit;
    amount_->setObjectName("amount");
    amount_->SetPattern(MoneyFormatPattern(settings_.currency_in_windows));
    amount_->SetDecimals(4);  // the typed amount is kept to four decimals
    amount_->setMaximumWidth(160);
    amount_label_ = Buddy(tr("A&mount:"), amount_);
    entry_form->addRow(Buddy(tr("Transaction &Type:"), type_), type_);
    entry_form->addRow(Buddy(tr("Transaction &Date:"), date_), date_);
    entry_form->addRow(amount_label_, amount_);
    new_private_use_ = new QLineEdit;
    new_private_use_->setObjectName("new_private_use");
    new_private_use_->setAlignment(Qt::AlignRight);
    new_private_use_->setMaximumWidth(120);
    new_private_use_label_ = Buddy(tr("New &Private Use %:"), new_private_use_);
    entry_form->addRow(new_private_use_label_, new_private_use_);
    to_group_ = new QLineEdit;
    to_group_->setObjectName("to_group");
    to_group_finder_ = Finder("find_group");
    to_group_label_ = Buddy(tr("Move to Asset &Group:"), to_group_);
    entry_form->addRow(to_group_label_, WithFinder(to_group_, to_group_finder_));
    layout->addLayout(entry_form);

    // The tax on the amount.
    tax_panel_ = new QGroupBox(tr("Tax"));
    auto* tax_grid = new QGridLayout(tax_panel_);
    tax_code_ = new QLineEdit;
    tax_code_->setObjectName("tax_code");
    tax_code_->setMaximumWidth(80);
    tax_code_finder_ = Finder("find_tax_code");
    tax_inclusive_ = new QCheckBox(tr("Tax &Inclusive"));
    tax_amount_ = ReadOnlyAmount();
    net_amount_ = ReadOnlyAmount();
    tax_grid->addWidget(Buddy(tr("Ta&x Code:"), tax_code_), 0, 0);
    tax_grid->addLayout(WithFinder(tax_code_, tax_code_finder_), 0, 1);
    tax_grid->addWidget(tax_inclusive_, 0, 2);
    tax_grid->addWidget(new QLabel(tr("Tax Amount:")), 1, 0);
    tax_grid->addWidget(tax_amount_, 1, 1);
    tax_grid->addWidget(new QLabel(tr("Net Amount:")), 1, 2);
    tax_grid->addWidget(net_amount_, 1, 3);
    layout->addWidget(tax_panel_);

    // The figures of the type's page.
    figures_panel_ = new QGroupBox(tr("Amounts"));
    auto* figures_layout = new QVBoxLayout(figures_panel_);
    figures_form_ = new QFormLayout;
    figures_layout->addLayout(figures_form_);
    balancing_offset_ = new QCheckBox(tr("Create &Balancing Offset:"));
    // Right to left puts the caption before the box, matching the colon in its text.
    balancing_offset_->setLayoutDirection(Qt::RightToLeft);
    retain_ = new QCheckBox(tr("&Retain after Rollover"));
    balancing_arrow_ = new QToolButton;
    balancing_arrow_->setObjectName("balancing_arrow");
    balancing_arrow_->setArrowType(Qt::RightArrow);
    balancing_arrow_->setToolTip(tr("Balancing Charge"));
    auto* balancing_row = new QHBoxLayout;
    balancing_row->addWidget(balancing_offset_);
    balancing_row->addWidget(balancing_arrow_);
    balancing_row->addStretch(1);
    figures_layout->addLayout(balancing_row);
    figures_layout->addWidget(retain_, 0, Qt::AlignLeft);
    layout->addWidget(figures_panel_);

    auto* note_row = new QFormLayout;
    note_ = new QLineEdit;
    note_->setObjectName("note");
    note_row->addRow(Buddy(tr("&Note:"), note_), note_);
    layout->addLayout(note_row);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    journals_ = AddButton(buttons, tr("&Journals"), "journals");
    ok_ = AddButton(buttons, tr("&OK"), "ok");
    ok_->setDefault(true);
    cancel_ = AddButton(buttons, tr("&Cancel"), "cancel");
    QPushButton* help = AddButton(buttons, tr("&Help"), "help");
    layout->addLayout(buttons);

    for (QWidget* field :
         {static_cast<QWidget*>(asset_), static_cast<QWidget*>(date_->LineEdit()),
          static_cast<QWidget*>(amount_), static_cast<QWidget*>(new_private_use_),
          static_cast<QWidget*>(tax_code_), static_cast<QWidget*>(to_group_)}) {
        // Only the fields whose leaving runs a check are watched; the date is watched through its
        // inner line edit, which LeaveField also recognises.
        field->installEventFilter(this);
    }
    // activated fires only on a user's choice, not on the setCurrentIndex ShowForm does.
    connect(type_, &QComboBox::activated, this, &TransactionWindow::TypeChosen);
    // Amount keystrokes go to AmountTyped, so the figures follow the amount as it is typed.
    connect(amount_, &MoneyEdit::ValueEdited, this, &TransactionWindow::AmountTyped);
    connect(asset_finder_, &QToolButton::clicked, this, &TransactionWindow::FindAsset);
    connect(tax_code_finder_, &QToolButton::clicked, this, &TransactionWindow::FindTaxCode);
    connect(to_group_finder_, &QToolButton::clicked, this, &TransactionWindow::FindToGroup);
    connect(tax_inclusive_, &QCheckBox::clicked, this, [this](bool inclusive) {
        // Like the other check boxes, a click is ignored while ShowForm draws; after the setter,
        // the form is redrawn from entry_, so the check mark always shows entry_'s value.
        if (showing_) return;
        if (!entry_.SetTaxInclusive(inclusive)) tax_inclusive_->setFocus();
        ShowForm();
    });
    connect(balancing_offset_, &QCheckBox::clicked, this, [this](bool apply) {
        if (showing_) return;
        entry_.SetApplyBalancingCharge(apply);
        ShowForm();
    });
    connect(balancing_arrow_, &QToolButton::clicked, this, &TransactionWindow::OpenBalancingOffset);
    connect(retain_, &QCheckBox::clicked, this, [this](bool retain) {
        if (showing_) return;
        entry_.SetRetain(retain);
        ShowForm();
    });
    connect(note_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (showing_) return;
        // The note is stored on each keystroke without a redraw.
        entry_.SetNote(ToStd(text));
    });
    connect(journals_, &QPushButton::clicked, this, &TransactionWindow::ShowJournals);
    connect(ok_, &QPushButton::clicked, this, &TransactionWindow::Ok);
    // Cancel closes without running any field's check; eventFilter also skips the check when focus
    // moves to it.
    connect(cancel_, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connect(help, &QPushButton::clicked, this, [this] { help_(kHelpScreen); });
    asset_->setFocus();
}

// ---------------------------------------------------------------- drawing

void TransactionWindow::ShowForm() {
    // Set for the whole redraw, so the handlers connected in BuildControls return at once while
    // the controls are refilled.
    showing_ = true;
    const TransactionForm f = entry_.Form();

    // A field holding the focus keeps its typed text, so a redraw never overwrites what is being
    // entered; the Left methods write such text back themselves.
    if (!asset_->hasFocus()) asset_->setText(ToQt(f.asset_id));
    asset_name_->setText(ToQt(f.asset_name));
    purchased_->setText(ToQt(FormatDisplayDate(f.purchased)));
    cost_->setText(f.asset_chosen ? MoneyText(f.cost, settings_) : QString());
    asset_tax_code_->setText(ToQt(f.asset_tax_code));
    private_use_->setText(f.asset_chosen ? Percent(f.private_use) : QString());

    // The type list is rebuilt on every redraw; when f.type is not among the choices, findData
    // gives -1 and no type is selected.
    type_->clear();
    for (const TransactionTypeChoice& choice : f.types) type_->addItem(ToQt(choice.name), choice.code);
    type_->setCurrentIndex(type_->findData(f.type));
    type_->setEnabled(!f.types.empty());

    date_->SetDate(f.date);
    date_->SetReadOnly(f.date_read_only);
    // The date stays disabled until an asset is chosen.
    date_->setEnabled(f.asset_chosen);

    amount_label_->setVisible(f.amount_shown);
    amount_->setVisible(f.amount_shown);
    amount_label_->setText(ToQt(f.amount_prompt));
    amount_label_->setBuddy(amount_);
    // The amount keeps what is being typed; its value is the same.
    if (!typing_amount_) amount_->SetValue(f.amount);

    tax_panel_->setVisible(f.tax_shown);
    tax_code_->setText(ToQt(f.tax_code));
    tax_inclusive_->setChecked(f.tax_inclusive);
    tax_amount_->setText(MoneyText(f.tax_amount, settings_));
    net_amount_->setText(MoneyText(f.net_amount, settings_));

    // The new private use field appears only on the private use page and, like the others, is not
    // rewritten while it has the focus.
    const bool private_use_page = f.page == TransactionPage::PrivateUseChange;
    new_private_use_label_->setVisible(private_use_page);
    new_private_use_->setVisible(private_use_page);
    if (private_use_page && !new_private_use_->hasFocus()) {
        new_private_use_->setText(ToQt(FormatNumber(f.new_private_use, "0.00")));
    }
    // The target group is shown only for the change-group type.
    const bool group_change = f.type == kTranChangeGroup;
    to_group_label_->setVisible(group_change);
    to_group_->setVisible(group_change);
    to_group_finder_->setVisible(group_change);
    if (!to_group_->hasFocus()) to_group_->setText(ToQt(f.to_group_name));

    ShowFigures(f);
    balancing_offset_->setVisible(f.balancing_offset_shown);
    balancing_offset_->setChecked(f.balancing_offset);
    balancing_arrow_->setVisible(f.balancing_offset_shown);
    // The arrow is shown with the offset box but can be pressed only while the offset is ticked.
    balancing_arrow_->setEnabled(f.balancing_offset);
    retain_->setVisible(f.page == TransactionPage::WriteOff);
    retain_->setChecked(f.retain);
    if (!note_->hasFocus()) note_->setText(ToQt(f.note));

    // Journals and OK need a chosen asset.
    journals_->setEnabled(f.asset_chosen);
    ok_->setEnabled(f.asset_chosen);
    showing_ = false;
}

void TransactionWindow::ShowFigures(const TransactionForm& form) {
    // Label and value rows are created only when a page needs more than exist, and are then
    // reused; surplus rows are hidden, not removed. For example, after a 9-line disposal page, a
    // revaluation page fills row 0 and hides rows 1 to 8.
    const std::vector<std::pair<QString, QString>> shown = FiguresOf(form, settings_);
    while (figures_.size() < shown.size()) {
        Figure figure{new QLabel, ReadOnlyAmount()};
        figures_form_->addRow(figure.label, figure.value);
        figures_.push_back(figure);
    }
    for (size_t i = 0; i < figures_.size(); ++i) {
        const bool visible = i < shown.size();
        figures_[i].label->setVisible(visible);
        figures_[i].value->setVisible(visible);
        if (!visible) continue;
        figures_[i].label->setText(shown[i].first);
        figures_[i].value->setText(shown[i].second);
    }
    // The panel also stays visible with no figures when it must hold the offset box or, on a
    // write-off page, the retain box.
    figures_panel_->setVisible(!shown.empty() || form.balancing_offset_shown ||
                               form.page == TransactionPage::WriteOff);
}

QString TransactionWindow::FigureText(const QString& label) const {
    for (const Figure& figure : figures_) {
        // Looks only at rows visible to this window (isVisibleTo works before the window is
        // shown); an unknown or hidden label gives empty text.
        if (figure.label->isVisibleTo(this) && figure.label->text() == label) {
            return figure.value->text();
        }
    }
    return {};
}

// ---------------------------------------------------------------- fields

QWidget* TransactionWindow::FieldOf(TransactionField field) const {
    using F = TransactionField;
    // Maps the field a refusal names to its widget; None gives nullptr, on which Refused does
    // nothing.
    switch (field) {
        case F::Asset:
            return asset_;
        case F::Type:
            return type_;
        case F::Date:
            return date_;
        case F::Amount:
            return amount_;
        case F::TaxCode:
            return tax_code_;
        case F::TaxInclusive:
            return tax_inclusive_;
        case F::PrivateUse:
            return new_private_use_;
        case F::BalancingOffset:
            return balancing_offset_;
        case F::Retain:
            return retain_;
        case F::Note:
            return note_;
        case F::ToGroup:
            return to_group_;
        case F::None:
            break;
    }
    return nullptr;
}

void TransactionWindow::Refused(const TransactionOutcome& outcome) {
    // Only moves the focus; no message is shown here.
    if (QWidget* field = FieldOf(outcome.field)) field->setFocus();
}

void TransactionWindow::ChooseAsset(int64_t asset_seq) {
    const std::string id = AssetIDFromSeq(file_, asset_seq);
    asset_->setText(ToQt(id));
    // An asset sequence with no ID leaves the field empty and the entry unchanged.
    if (id.empty()) return;
    // Focus is on the asset field while SetAsset and ShowForm run, so ShowForm leaves its text as
    // set here, or empty after a refusal.
    asset_->setFocus();
    if (TransactionOutcome outcome = entry_.SetAsset(id); !outcome.ok) {
        asset_->clear();
        asset_->setFocus();
    }
    ShowForm();
}

bool TransactionWindow::AssetLeft() {
    const QString typed = asset_->text().trimmed();
    const TransactionForm before = entry_.Form();
    // Empty text, or the ID already chosen, needs no check; an empty field keeps any asset already
    // chosen.
    if (typed.isEmpty() || (before.asset_chosen && typed == ToQt(before.asset_id))) return true;
    // A refused ID clears the field and keeps the focus there.
    if (TransactionOutcome outcome = entry_.SetAsset(ToStd(typed)); !outcome.ok) {
        asset_->clear();
        asset_->setFocus();
        ShowForm();
        return false;
    }
    // ShowForm skips the focused field, so the ID is written back here in the form entry_ holds
    // before the redraw.
    asset_->setText(ToQt(entry_.Form().asset_id));
    ShowForm();
    return true;
}

void TransactionWindow::TypeChosen(int index) {
    if (showing_ || index < 0) return;
    // The type is passed by its shown name, not by its item data code.
    if (TransactionOutcome outcome = entry_.SetType(ToStd(type_->itemText(index))); !outcome) {
        Refused(outcome);
    }
    ShowForm();
}

bool TransactionWindow::DateLeft() {
    // A read-only or empty date passes without a check, so leaving the date empty never reaches
    // SetDate.
    if (date_->LineEdit()->isReadOnly() || date_->IsEmpty()) return true;
    const std::optional<Date> date = date_->GetDate();
    // An unreadable date is refused here, before entry_ sees it.
    if (!date) {
        file_.prompter().Inform("Please enter the date as dd/mm/yyyy.");
        date_->setFocus();
        return false;
    }
    if (TransactionOutcome outcome = entry_.SetDate(*date); !outcome) {
        date_->setFocus();
        return false;
    }
    ShowForm();
    return true;
}

void TransactionWindow::AmountTyped() {
    if (showing_) return;
    // The figures follow the typing; a negative amount waits for the field to be left,
    // where the types that refuse one say so.
    const std::optional<Money> amount = amount_->Value();
    if (!amount || *amount < Money() || !entry_.Form().amount_shown) return;
    entry_.SetAmount(*amount);
    // typing_amount_ holds only for this one redraw, so ShowForm leaves the field's text as typed.
    typing_amount_ = true;
    ShowForm();
    typing_amount_ = false;
}

bool TransactionWindow::AmountLeft() {
    // A hidden amount passes; a shown one must parse and then pass SetAmount.
    if (!entry_.Form().amount_shown) return true;
    const std::optional<Money> amount = amount_->Value();
    if (!amount) {
        file_.prompter().Inform("Please enter the amount as a number.");
        amount_->setFocus();
        return false;
    }
    if (TransactionOutcome outcome = entry_.SetAmount(*amount); !outcome) {
        amount_->setFocus();
        return false;
    }
    // The field is rewritten with the amount as entry_ now holds it.
    amount_->SetValue(entry_.Form().amount);
    ShowForm();
    return true;
}

bool TransactionWindow::TaxCodeLeft() {
    const QString code = tax_code_->text().trimmed();
    const TransactionForm f = entry_.Form();
    // A hidden tax panel or an unchanged code needs no check.
    if (!f.tax_shown || code == ToQt(f.tax_code)) return true;
    if (TransactionOutcome outcome = entry_.SetTaxCode(ToStd(code)); !outcome) {
        tax_code_->setFocus();
        return false;
    }
    ShowForm();
    return true;
}

bool TransactionWindow::ToGroupLeft() {
    const QString name = to_group_->text().trimmed();
    const TransactionForm f = entry_.Form();
    // Only the change-group type checks the group; an empty name passes without a change.
    if (f.type != kTranChangeGroup || name.isEmpty() || name == ToQt(f.to_group_name)) return true;
    if (TransactionOutcome outcome = entry_.SetToGroup(ToStd(name)); !outcome) {
        to_group_->setFocus();
        return false;
    }
    ShowForm();
    return true;
}

void TransactionWindow::FindAsset() {
    // The pick list starts on the typed text and on the entry's current asset.
    const std::optional<PickedAsset> picked = PickAsset(
        this, file_, AssetPickMode::Detail, asset_->text(), entry_.Transaction().fAsset.fAsset_Seq);
    if (!picked) return;
    asset_->setText(picked->asset_id);
    // The pick goes through the same check as typing; a refusal there already clears the field and
    // keeps the focus.
    AssetLeft();
}

void TransactionWindow::FindTaxCode() {
    // Does nothing while the tax panel is hidden; the list offers codes of kind kTaxGST, starting
    // on the entry's current code.
    if (!entry_.Form().tax_shown) return;
    const std::optional<PickedEntry> picked =
        PickTaxCode(this, file_, kTaxGST, entry_.Transaction().fTax.fTax_Seq);
    if (!picked) return;
    tax_code_->setText(picked->name);
    TaxCodeLeft();
}

void TransactionWindow::FindToGroup() {
    const std::optional<PickedEntry> picked = PickGroup(
        this, file_, entry_.Transaction().fTransaction_To_Group_Seq, to_group_->text(), true);
    if (!picked) return;
    // The picked name is checked as if it had been typed.
    to_group_->setText(picked->name);
    ToGroupLeft();
}

bool TransactionWindow::NewPrivateUseLeft() {
    if (entry_.Form().page != TransactionPage::PrivateUseChange) return true;
    bool number = false;
    // A percent sign may be typed: "12.5%" reads as 12.5, while text that is not a number is
    // refused with the message and the focus kept.
    const double percent = new_private_use_->text().trimmed().remove('%').toDouble(&number);
    if (!number) {
        file_.prompter().Inform("Please enter percentage value between 0% and 100%");
        new_private_use_->setFocus();
        return false;
    }
    if (TransactionOutcome outcome = entry_.SetNewPrivateUse(percent); !outcome) {
        new_private_use_->setFocus();
        return false;
    }
    ShowForm();
    return true;
}

// Widgets without a check of their own pass; a false result means the focus was sent back to the
// field.
bool TransactionWindow::LeaveField(QObject* field) {
    if (field == asset_) return AssetLeft();
    if (field == date_ || field == date_->LineEdit()) return DateLeft();
    if (field == amount_) return AmountLeft();
    if (field == new_private_use_) return NewPrivateUseLeft();
    if (field == tax_code_) return TaxCodeLeft();
    if (field == to_group_) return ToGroupLeft();
    return true;
}

bool TransactionWindow::LeaveFieldForButton() {
    // left_for_button_ is set by eventFilter when the focus went to OK or Journals, and is used
    // only once.
    QWidget* field = left_for_button_;
    left_for_button_ = nullptr;
    // Enter pressed in a field leaves it too.
    if (!field) field = QApplication::focusWidget();
    return LeaveField(field);
}

// ---------------------------------------------------------------- buttons

void TransactionWindow::ShowJournals() {
    // A preview already held in preview_ is raised rather than opened a second time.
    if (preview_) {
        preview_->raise();
        return;
    }
    if (!LeaveFieldForButton()) return;
    // entry_.Preview must accept the transaction before any journals are shown; a refusal points
    // at its field.
    if (TransactionOutcome outcome = entry_.Preview(); !outcome) {
        Refused(outcome);
        return;
    }
    const TTransaction& t = entry_.Transaction();
    const TransactionForm f = entry_.Form();
    // A group change is described by its type's text rather than by the transaction's description.
    const QString description = t.fTransactionType == kTranChangeGroup
                                    ? ToQt(TransactionTypeText(kTranChangeGroup))
                                    : ToQt(t.Description());
    // The dialog works on the entry's own account slots and deletes itself when closed.
    preview_ = new JournalPreviewDialog(file_, settings_, entry_.Transaction().Slots(),
                                        ToQt(f.asset_id), ToQt(f.asset_name), description, help_,
                                        this);
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    preview_->open();
}

void TransactionWindow::Ok() {
    // The field being left is checked first, and a refusal stops the posting.
    if (!LeaveFieldForButton()) return;
    const TransactionOutcome outcome = entry_.Ok();
    // A check sends the person back to its field; a posting, done or failed (it told
    // its own message), ends the transaction.
    if (!outcome.ok && outcome.field != TransactionField::None) {
        Refused(outcome);
        return;
    }
    // Reached after a success, and also after a posting failure that names no field.
    RefreshOpenLists(main_);
    CloseScreen(this);
}

// ---------------------------------------------------------------- events

bool TransactionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A menu or another window taking the focus is not leaving the field.
        QWidget* next = QApplication::focusWidget();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
            // A menu or another window taking the focus is not leaving the field.
        } else if (next == cancel_) {
            // Leaving towards Cancel skips the field's checks.
        } else if (next == ok_ || next == journals_) {
            // The check waits for the button's handler, so a refusal there also stops that
            // button's action.
            left_for_button_ = qobject_cast<QWidget*>(watched);
        } else {
            LeaveField(watched);
        }
    }
    // The event is always passed on, whatever the check decided.
    return QWidget::eventFilter(watched, event);
}

void TransactionWindow::keyPressEvent(QKeyEvent* event) {
    // Return and Enter run OK from anywhere in the window, and Escape closes without checks.
    switch (event->key()) {
        case Qt::Key_F1:
            help_(kHelpScreen);
            return;
        case Qt::Key_Escape:
            CloseScreen(this);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Ok();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

QSize TransactionWindow::sizeHint() const {
    // At least 700 by 660 pixels.
    return QWidget::sizeHint().expandedTo(QSize(700, 660));
}

void TransactionWindow::OpenBalancingOffset() {
    // Only one balancing dialog at a time, and only after the field being left passes its check.
    if (balancing_dialog_ || !LeaveFieldForButton()) return;
    auto confirm = [this](BalancingChargeWindow& window) {
        // The window's own checks first, so a refusal points at its field or row.
        BalancingChargeOutcome checked = window.Check();
        if (!checked) return checked;
        try {
            // A passed Check still goes to entry_.ConfirmBalancingOffset; an entry refusal, or an
            // SQL error that is also shown at once, turns the outcome into a refusal carrying that
            // message.
            const TransactionOutcome confirmed = entry_.ConfirmBalancingOffset(window);
            if (!confirmed.ok) {
                checked.ok = false;
                checked.message = confirmed.message;
            }
        } catch (const sql::SqlError& e) {
            file_.prompter().Inform(e.what());
            checked.ok = false;
            checked.message = e.what();
        }
        return checked;
    };
    // The dialog starts from the data entry_.OpenBalancingOffset returns.
    balancing_dialog_ = new BalancingChargeDialog(file_, settings_, entry_.OpenBalancingOffset(),
                                                  confirm, help_, this);
    balancing_dialog_->setAttribute(Qt::WA_DeleteOnClose);
    // Only an accepted dialog redraws the form with the confirmed offset.
    connect(balancing_dialog_, &QDialog::accepted, this, &TransactionWindow::ShowForm);
    balancing_dialog_->open();
}

QWidget* CreateTransactionWindow(ScreenContext& context) {
    return new TransactionWindow(context);
}

TransactionWindow* OpenTransactionWindow(MainWindow& main, int64_t asset_seq) {
    // qobject_cast gives null when the displayed form is not a TransactionWindow; a sequence above
    // 0 then selects that asset.
    auto* window = qobject_cast<TransactionWindow*>(main.DisplayForm(TransactionWindow::kCaption));
    if (window && asset_seq > 0) window->ChooseAsset(asset_seq);
    return window;
}

}  // namespace quillfen::app
