/*
 * Edits one asset group held in group_, along with the accounts linked to it. ShowGroup loads or
 * creates the group, derives its rates and lives, and draws everything through ShowAll, ShowSide,
 * ShowTypeLayout and ShowAccounts. Each edit handler reads a side's values, changes one of them
 * and stores them back. It then runs DeriveGroupRateLife and redraws only what that may change.
 * showing_ is true while the fields are being filled, so combo signals raised by the drawing are
 * not taken as edits. Rates are checked and short lives are warned about when the fields lose
 * focus. Ok checks the whole form with CheckGroupForm, saves it, emits Saved and closes the
 * screen.
 */
#include "app/records/group_entry_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>

#include "app/main_window.h"
#include "app/not_available_yet.h"
#include "app/qt_text.h"
#include "app/widgets/close_screen.h"
#include "app/widgets/drop_down_cell.h"
#include "app/widgets/money_edit.h"
#include "app/widgets/pick_lists.h"
#include "common/limits.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/ledger/account_types.h"

namespace quillfen::app {
namespace {

// Zero is shown as an empty field; any other value gets two decimals, so 12.5 becomes "12.50".
QString Number(double value) {
    return value == 0 ? QString() : QString::number(value, 'f', 2);
}

double ValueOf(const QString& text) {
    return text.trimmed().isEmpty() ? 0.0 : text.toDouble();
}

QStringList Items(const std::vector<std::string>& texts) {
    QStringList items;
    for (const std::string& text : texts) items << ToQt(text);
    return items;
}

}  // namespace

GroupEntryWindow::GroupEntryWindow(CompanyFile& file, QWidget* parent)
    : QWidget(parent), file_(file) {
    name_ = new QLineEdit(this);
    name_->setMaxLength(50);
    type_ = new QComboBox(this);
    // The types offered depend on the software pool setting. Each item carries its type code as
    // data, which ShowAll finds with findData and TypeChosen reads back.
    for (int code : GroupEntryTypes(file_.State().Regime.SoftwarePool)) {
        type_->addItem(ToQt(GroupTypeLongName(code)), code);
    }
    // Shown in place of the type combo when the group already has assets, so the type cannot be
    // changed.
    type_text_ = new QLineEdit(this);
    type_text_->setReadOnly(true);
    type_text_->setFocusPolicy(Qt::NoFocus);
    car_limit_label_ = new QLabel(tr("Car Limit:"), this);
    car_limit_ = new MoneyEdit(this);
    car_limit_->setReadOnly(true);
    car_limit_->setFocusPolicy(Qt::NoFocus);
    // The limit comes from the start of the financial year and is shown only for types whose
    // layout asks for it.
    car_limit_->SetValue(CarLimit(file_.State().FinYearStart));

    auto* name_label = new QLabel(tr("Asset Group &Name:"), this);
    name_label->setBuddy(name_);
    auto* type_label = new QLabel(tr("Group &Type:"), this);
    type_label->setBuddy(type_);
    auto* type_row = new QHBoxLayout;
    type_row->addWidget(type_, 1);
    type_row->addWidget(type_text_, 1);
    type_row->addSpacing(16);
    type_row->addWidget(car_limit_label_);
    type_row->addWidget(car_limit_);
    auto* top = new QFormLayout;
    top->addRow(name_label, name_);
    top->addRow(type_label, type_row);

    book_ = BuildSide(tr("Book"));
    tax_ = BuildSide(tr("Tax"));
    // Takes the tax panel's place; ShowTypeLayout shows either this text or the tax box, never
    // both.
    software_text_ = new QLabel(ToQt(kSoftwareGroupPanelText), this);
    software_text_->setWordWrap(true);
    software_text_->setAlignment(Qt::AlignCenter);
    auto* sides = new QHBoxLayout;
    sides->addWidget(book_.box, 1);
    sides->addWidget(tax_.box, 1);
    sides->addWidget(software_text_, 1);

    accounts_ = new QTableWidget(0, 4, this);
    accounts_->setHorizontalHeaderLabels(
        {tr("Account Name"), tr("Account No."), tr("Account Type"), tr("Classification")});
    accounts_->setSelectionBehavior(QAbstractItemView::SelectRows);
    accounts_->setSelectionMode(QAbstractItemView::SingleSelection);
    accounts_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    accounts_->verticalHeader()->hide();
    accounts_->setWordWrap(false);
    accounts_->setColumnWidth(0, 230);
    accounts_->setColumnWidth(1, 90);
    accounts_->setColumnWidth(2, 190);
    accounts_->horizontalHeader()->setStretchLastSection(true);
    accounts_->verticalHeader()->setDefaultSectionSize(accounts_->fontMetrics().height() + 6);
    // Exactly three rows high: three rows of font height plus 6, the header, and 4 pixels for the
    // frame.
    accounts_->setFixedHeight(accounts_->verticalHeader()->defaultSectionSize() * 3 +
                              accounts_->horizontalHeader()->sizeHint().height() + 4);
    accounts_->setToolTip(tr("Click the arrow, or double-click the row, to choose another account"));
    // The arrow in column 0 opens the same account chooser as a double-click.
    AddDropDownColumn(accounts_, 0, [this](int row) { ChooseAccount(row); });

    ok_ = new QPushButton(tr("&OK"), this);
    cancel_ = new QPushButton(tr("&Cancel"), this);
    help_ = new QPushButton(tr("&Help"), this);
    move_in_ = new QPushButton(tr("&Move in"), this);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(move_in_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(sides);
    layout->addWidget(new QLabel(tr("Accounts:"), this));
    layout->addWidget(accounts_);
    layout->addLayout(buttons);

    QWidget* order[] = {name_,           type_,           book_.method, book_.rate_type,
                        book_.life,      book_.rate,      book_.calculated, tax_.method,
                        tax_.rate_type,  tax_.life,       tax_.rate,    tax_.calculated,
                        accounts_,       ok_,             cancel_,      help_,
                        move_in_};
    // Starts at 1 so that each widget is chained to the one before it, from name_ through to
    // move_in_.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // The name is stored on every keystroke, and Ok copies the field again before checking.
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& text) { group_.fGroup_Name = ToStd(text); });
    connect(type_, &QComboBox::currentIndexChanged, this, &GroupEntryWindow::TypeChosen);
    ConnectSide(book_, true);
    ConnectSide(tax_, false);
    connect(accounts_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ChooseAccount(row); });
    connect(ok_, &QPushButton::clicked, this, &GroupEntryWindow::Ok);
    connect(cancel_, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connect(help_, &QPushButton::clicked, this, &GroupEntryWindow::Help);
    connect(move_in_, &QPushButton::clicked, this, [this] {
        file_.prompter().Inform(ToStd(NotAvailableYetMessage(tr("Moving assets into a group"))));
    });
}

// The fields from rate type to calculated sit inside details, so ShowSide can hide them together.
// Life and rate are watched by eventFilter for their focus-out checks.
GroupEntryWindow::Side GroupEntryWindow::BuildSide(const QString& title) {
    Side side;
    side.box = new QGroupBox(title, this);
    side.method = new QComboBox(side.box);
    side.method->addItems(Items(GroupMethodItems()));
    side.details = new QWidget(side.box);
    side.rate_type = new QComboBox(side.details);
    side.rate_type->addItems(Items(GroupRateTypeItems()));
    // Up to three digits and two decimals: the checks refuse what is out of range.
    const QRegularExpression number(QStringLiteral("[0-9]{0,3}(\\.[0-9]{0,2})?"));
    side.life = new QLineEdit(side.details);
    side.life->setValidator(new QRegularExpressionValidator(number, side.life));
    side.life->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    side.rate = new QLineEdit(side.details);
    side.rate->setValidator(new QRegularExpressionValidator(number, side.rate));
    side.rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    side.calculated = new QComboBox(side.details);
    side.calculated->addItems(Items(GroupCalculatedItems()));

    auto* details = new QFormLayout(side.details);
    details->setContentsMargins(0, 0, 0, 0);
    details->addRow(tr("Rate Type:"), side.rate_type);
    details->addRow(tr("Effective Life (Years):"), side.life);
    details->addRow(tr("Rate (%):"), side.rate);
    details->addRow(tr("Calculated:"), side.calculated);
    auto* form = new QFormLayout(side.box);
    form->addRow(tr("Method:"), side.method);
    form->addRow(side.details);
    side.life->installEventFilter(this);
    side.rate->installEventFilter(this);
    return side;
}

// book chooses which side of group_ the handlers change, so one set of connections serves both
// boxes.
void GroupEntryWindow::ConnectSide(Side& side, bool book) {
    connect(side.method, &QComboBox::currentIndexChanged, this,
            [this, book](int index) { MethodChosen(book, index); });
    connect(side.rate_type, &QComboBox::currentIndexChanged, this,
            [this, book](int index) { RateTypeChosen(book, index); });
    connect(side.life, &QLineEdit::textEdited, this,
            [this, book](const QString& text) { LifeTyped(book, text); });
    connect(side.rate, &QLineEdit::textEdited, this,
            [this, book](const QString& text) { RateTyped(book, text); });
    connect(side.calculated, &QComboBox::currentIndexChanged, this, [this, book](int index) {
        // Skipped while drawing, so the setCurrentIndex call in ShowSide does not write back into
        // the group.
        if (showing_) return;
        DepreciationSide values = SideValues(book);
        // The combo index is stored as the convention, with nothing derived from it, so the item
        // order must match the convention codes.
        values.convention = index;
        StoreSide(book, values);
    });
}

// ---------------------------------------------------------------- showing

void GroupEntryWindow::ShowGroup(int64_t group_seq, GroupEntryMode mode) {
    mode_ = mode;
    bool has_assets = false;
    if (mode == GroupEntryMode::New) {
        // Run before group_ is reset. The new group starts as general, diminishing value on both
        // sides, calculated daily.
        PrepareNewGroupAccounts(file_);
        group_ = TGroup();
        group_.fGroup_Type = kGroupGeneral;
        group_.fGroup_Book_Method = kMethodDiminishingValue;
        group_.fGroup_Tax_Method = kMethodDiminishingValue;
        group_.fGroup_Book_Calculated = kConventionDaily;
        group_.fGroup_Tax_Calculated = kConventionDaily;
    } else {
        // Both a failed load and key 0 fall back to a blank new group after telling the person.
        // The recursive call takes the New branch, so it goes only one level deep.
        if (!group_.LoadFromFile(file_, group_seq) || group_seq == 0) {
            file_.prompter().Inform("There is no asset group with the key " +
                                    std::to_string(group_seq) + ".");
            mode_ = GroupEntryMode::New;
            ShowGroup(0, GroupEntryMode::New);
            return;
        }
        // Only an edited group can have assets; a new group always shows the type combo.
        has_assets = GroupAssetCount(file_, group_seq) > 0;
        // Fills in the derived rate or life before anything is drawn.
        DeriveGroupRateLife(group_);
    }
    // A group with assets keeps its type: the type is shown as text.
    type_->setVisible(!has_assets);
    type_text_->setVisible(has_assets);
    ShowAll();
    ShowAccounts();
    name_->setFocus();
}

void GroupEntryWindow::ShowAll() {
    // Suppresses the edit handlers while the combos are set. The flag is reset at the end so later
    // changes count as edits.
    showing_ = true;
    name_->setText(ToQt(group_.fGroup_Name));
    int index = type_->findData(group_.fGroup_Type);
    // Such a type is added to the combo so it can still be selected and shown.
    if (index < 0) {
        // A type the current year no longer offers, kept by a group made before.
        type_->addItem(ToQt(GroupTypeLongName(group_.fGroup_Type)), group_.fGroup_Type);
        index = type_->count() - 1;
    }
    type_->setCurrentIndex(index);
    type_text_->setText(ToQt(GroupTypeLongName(group_.fGroup_Type)));
    ShowSide(book_, group_.BookSide());
    ShowSide(tax_, group_.TaxSide());
    ShowTypeLayout();
    showing_ = false;
}

void GroupEntryWindow::ShowSide(const Side& side, const DepreciationSide& values) {
    // Restores the earlier flag rather than clearing it. Inside ShowAll it stays true; after an
    // edit handler it goes back to false.
    const bool was_showing = showing_;
    showing_ = true;
    // A value outside the combo's range clears the selection (-1). Rate type accepts 0 to 1, and
    // calculated 0 to 3.
    const bool offered = values.method >= 0 && values.method < side.method->count();
    side.method->setCurrentIndex(offered ? values.method : -1);
    side.rate_type->setCurrentIndex(values.rate_type >= 0 && values.rate_type < 2 ? values.rate_type
                                                                                 : -1);
    side.life->setText(Number(values.life));
    side.rate->setText(Number(values.rate));
    side.calculated->setCurrentIndex(values.convention >= 0 && values.convention < 4
                                         ? values.convention
                                         : -1);
    // The layout decides whether the details show at all and which of life and rate can be typed
    // into.
    const GroupSideLayout layout = GroupSideLayoutOf(values);
    side.details->setVisible(layout.fields_shown);
    side.life->setReadOnly(!layout.life_editable);
    side.rate->setReadOnly(!layout.rate_editable);
    showing_ = was_showing;
}

void GroupEntryWindow::ShowTypeLayout() {
    const GroupTypeLayout layout = GroupTypeLayoutOf(group_.fGroup_Type);
    tax_.box->setVisible(layout.tax_panel);
    software_text_->setVisible(!layout.tax_panel);
    car_limit_label_->setVisible(layout.car_limit);
    car_limit_->setVisible(layout.car_limit);
    move_in_->setVisible(layout.move_in);
}

void GroupEntryWindow::ShowAccounts() {
    // A database error leaves the grid empty and shows the error's text.
    try {
        account_rows_ = ReadGroupAccounts(file_, group_.fGroup_Seq);
    } catch (const sql::SqlError& error) {
        account_rows_.clear();
        file_.prompter().Inform(error.what());
    }
    accounts_->setRowCount(static_cast<int>(account_rows_.size()));
    for (int row = 0; row < static_cast<int>(account_rows_.size()); ++row) {
        const GroupAccount& account = account_rows_[static_cast<size_t>(row)];
        accounts_->setItem(row, 0, new QTableWidgetItem(ToQt(account.name)));
        accounts_->setItem(row, 1, new QTableWidgetItem(ToQt(account.number)));
        accounts_->setItem(row, 2, new QTableWidgetItem(ToQt(AccountTypeName(account.type))));
        accounts_->setItem(row, 3,
                           new QTableWidgetItem(ToQt(AccountClassName(account.account_class))));
    }
}

// Returns a copy. Edits change the copy and must pass it back through StoreSide.
DepreciationSide GroupEntryWindow::SideValues(bool book) const {
    return book ? group_.BookSide() : group_.TaxSide();
}

void GroupEntryWindow::StoreSide(bool book, const DepreciationSide& values) {
    if (book) {
        group_.SetBookSide(values);
    } else {
        group_.SetTaxSide(values);
    }
}

// ---------------------------------------------------------------- editing

void GroupEntryWindow::TypeChosen(int index) {
    // An index of -1, from a cleared combo, is ignored. ShowAll then redraws both sides, because
    // the type layout may change either of them.
    if (showing_ || index < 0) return;
    group_.fGroup_Type = type_->itemData(index).toInt();
    ApplyGroupTypeLayout(group_);
    DeriveGroupRateLife(group_);
    ShowAll();
}

void GroupEntryWindow::MethodChosen(bool book, int index) {
    if (showing_ || index < 0) return;
    DepreciationSide values = SideValues(book);
    // The combo index is stored as the method itself, so the items must be in method code order.
    values.method = index;
    StoreSide(book, values);
    DeriveGroupRateLife(group_);
    // Only this side is redrawn. ShowSide also reapplies which fields are shown and editable for
    // the new method.
    ShowSide(book ? book_ : tax_, SideValues(book));
}

void GroupEntryWindow::RateTypeChosen(bool book, int index) {
    if (showing_ || index < 0) return;
    DepreciationSide values = SideValues(book);
    values.rate_type = index;
    StoreSide(book, values);
    DeriveGroupRateLife(group_);
    ShowSide(book ? book_ : tax_, SideValues(book));
}

// Checked on each keystroke. A refused life shows the message and puts the stored life back in the
// field.
void GroupEntryWindow::LifeTyped(bool book, const QString& text) {
    const Side& side = book ? book_ : tax_;
    DepreciationSide values = SideValues(book);
    const double life = ValueOf(text);
    const std::string refusal = GroupLifeRefusal(life);
    if (!refusal.empty()) {
        file_.prompter().Inform(refusal);
        side.life->setText(Number(values.life));
        return;
    }
    values.life = life;
    StoreSide(book, values);
    DeriveGroupRateLife(group_);
    // Only the rate field is rewritten, so the life being typed keeps its text and cursor.
    side.rate->setText(Number(SideValues(book).rate));
}

// Not checked while typing; GroupRateRefusal runs when the field is left, in RateLeft. The life
// derived from the rate is rewritten at once.
void GroupEntryWindow::RateTyped(bool book, const QString& text) {
    const Side& side = book ? book_ : tax_;
    DepreciationSide values = SideValues(book);
    values.rate = ValueOf(text);
    StoreSide(book, values);
    DeriveGroupRateLife(group_);
    side.life->setText(Number(SideValues(book).life));
}

void GroupEntryWindow::RateLeft(bool book) {
    const Side& side = book ? book_ : tax_;
    // No check when the rate is read-only, or when focus went to Cancel, so the person can leave
    // without answering.
    if (side.rate->isReadOnly() || QApplication::focusWidget() == cancel_) return;
    const std::string refusal = GroupRateRefusal(SideValues(book).rate);
    if (refusal.empty()) return;
    file_.prompter().Inform(refusal);
    // Focus is given back after the current focus change has finished. With the field as the
    // context object, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, side.rate, [field = side.rate] { field->setFocus(); });
}

void GroupEntryWindow::LifeLeft(bool book) {
    const Side& side = book ? book_ : tax_;
    // Only warns; unlike a refused rate, focus is not held.
    if (side.life->isReadOnly() || QApplication::focusWidget() == cancel_) return;
    const DepreciationSide values = SideValues(book);
    const std::string warning = GroupShortLifeWarning(values.method, values.life);
    if (!warning.empty()) file_.prompter().Inform(warning);
}

void GroupEntryWindow::ChooseAccount(int row) {
    // Rows outside the rows read from the file are ignored.
    if (row < 0 || row >= static_cast<int>(account_rows_.size())) return;
    const GroupAccount& account = account_rows_[static_cast<size_t>(row)];
    // Stored at once, whether or not the group is then saved.
    if (maintenance_) {
        const auto chosen = PickAccount(this, file_, std::nullopt, account.account_seq,
                                        /*excluded_seq=*/account.account_seq);
        if (!chosen) return;
        ReplaceGroupAccount(file_, group_.fGroup_Seq, account.account_seq, chosen->key);
    } else {
        const auto chosen = PickAccount(this, file_, account.type, account.account_seq);
        if (!chosen || chosen->key == account.account_seq) return;
        ChangeGroupAccount(file_, group_.fGroup_Seq, chosen->key);
    }
    // The grid is read again and the same row is selected.
    ShowAccounts();
    accounts_->selectRow(row);
}

void GroupEntryWindow::Ok() {
    // Copied again so the check sees the field as it is now.
    group_.fGroup_Name = ToStd(name_->text());
    const GroupFormRefusal refusal = CheckGroupForm(group_);
    if (!refusal.message.empty()) {
        file_.prompter().Inform(refusal.message);
        // FieldOf gives nullptr for GroupFormField::None, and then focus stays where it is.
        if (QWidget* field = FieldOf(refusal.field)) field->setFocus();
        return;
    }
    // The short-life warnings were given as the fields were left.
    const RecordResult saved = SaveGroup(file_, group_, /*warn_short_lives=*/false);
    // A refused save keeps the window open. Saved is emitted and the screen closed only after
    // success.
    if (!saved.ok) {
        name_->setFocus();
        return;
    }
    emit Saved(saved.seq);
    CloseScreen(this);
}

QWidget* GroupEntryWindow::FieldOf(GroupFormField field) const {
    switch (field) {
        case GroupFormField::Name: return name_;
        case GroupFormField::BookRateType: return book_.rate_type;
        case GroupFormField::BookRate: return book_.rate;
        case GroupFormField::BookLife: return book_.life;
        case GroupFormField::TaxRateType: return tax_.rate_type;
        case GroupFormField::TaxRate: return tax_.rate;
        case GroupFormField::TaxLife: return tax_.life;
        case GroupFormField::None: break;
    }
    return nullptr;
}

void GroupEntryWindow::Help() {
    if (show_help_) show_help_(kHelpScreen);
}

bool GroupEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only while the window is visible, so hiding or closing it raises no checks. The event is
    // never consumed; the base filter still gets it.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == book_.rate) RateLeft(true);
        if (watched == tax_.rate) RateLeft(false);
        if (watched == book_.life) LifeLeft(true);
        if (watched == tax_.life) LifeLeft(false);
    }
    return QWidget::eventFilter(watched, event);
}

void GroupEntryWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F1:
            Help();
            return;
        case Qt::Key_Escape:
            CloseScreen(this);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter clicks a focused button. From any other widget it runs Ok, so Enter saves from
            // any field.
            if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
                button->click();
            } else {
                Ok();
            }
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

// DisplayForm gives nullptr, or a widget that is not a GroupEntryWindow, when the window cannot be
// opened; the cast then yields nullptr and no group is shown.
GroupEntryWindow* ShowGroup(MainWindow& main, int64_t group_seq, GroupEntryMode mode) {
    auto* window =
        qobject_cast<GroupEntryWindow*>(main.DisplayForm(GroupEntryWindow::kCaption));
    if (window) window->ShowGroup(group_seq, mode);
    return window;
}

QWidget* CreateGroupEntryWindow(ScreenContext& context) {
    auto* window = new GroupEntryWindow(context.file);
    MainWindow& main = context.main;
    // main is captured by reference, so the main window must outlive this screen.
    window->SetShowHelp([&main](int help_screen) { main.ShowHelp(help_screen); });
    window->SetMaintenanceMode(context.options.maintenance);
    // The main window passes each save on to every open screen as RecordSaved.
    QObject::connect(window, &GroupEntryWindow::Saved, &main, [&main](int64_t group_seq) {
        main.NotifyRecordSaved(SavedRecord::Group, group_seq);
    });
    // Opened without a group: a new one, as New would.
    window->ShowGroup(0, GroupEntryMode::New);
    return window;
}

}  // namespace quillfen::app
