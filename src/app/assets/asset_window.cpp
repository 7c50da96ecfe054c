/*
 * The asset record screen: a tabbed window whose fields each stand for one asset column and hand
 * typed values to an editor object that holds the record. Builders register every typed field in
 * commits_ (its commit closure), by_column_ (column name to widget) and, for lookups, lookups_.
 * Display redraws every page from the editor with displaying_ set, and records each drawn text in
 * shown_. Leaving a field, through the event filter, compares the text with shown_ and runs its
 * commit, and AfterChange then redraws and moves the focus to the column the outcome names. The
 * buttons run whole-record operations on the editor and close through CloseWindow, and
 * CreateAssetWindow ties the hooks to the main window's screens.
 */
#include "app/assets/asset_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/assets/asset_list_window.h"
#include "app/assets/bulk_copy_dialog.h"
#include "app/assets/life_change_dialog.h"
#include "app/assets/picture_dialog.h"
#include "app/main_window.h"
#include "app/not_available_yet.h"
#include "app/qt_text.h"
#include "app/transactions/journal_preview_dialog.h"
#include "app/widgets/date_edit.h"
#include "app/widgets/money_edit.h"
#include "app/widgets/pick_lists.h"
#include "common/display_format.h"
#include "common/limits.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/assets/asset_kind.h"
#include "model/assets/asset_picture.h"
#include "model/assets/asset_screen_details.h"
#include "model/assets/asset_year_figures.h"
#include "model/assets/life_change_editor.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/records/barcode_label.h"
#include "model/records/card.h"
#include "model/records/group.h"
#include "transactions/transaction_types.h"

namespace quillfen::app {
namespace {

// Text the picture area shows while no picture can be drawn; a double click there runs LinkPicture
// through the event filter.
const char* const kPictureHint = "Double click on this area to link to picture file.";

// A date not entered, or one with a serial of zero or less, draws as an empty field rather than as
// a real date.
QString DateText(Date date) {
    return date.IsEntered() && date.Serial() > 0 ? ToQt(date.ToDisplay()) : QString();
}

// Accepts an optional trailing percent sign, so " 12.5% " reads as 12.5, and blank text reads as
// 0.0; text that is still no number after trimming gives nullopt, which callers turn into
// Unreadable.
std::optional<double> TypedNumber(const QString& text) {
    QString trimmed = text.trimmed();
    if (trimmed.endsWith('%')) trimmed.chop(1);
    if (trimmed.isEmpty()) return 0.0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Life, rate and private-use figures are drawn through the fixed "0.00" pattern.
QString TwoDecimals(double value) {
    return ToQt(FormatNumber(value, "0.00"));
}

AssetEditOutcome Unreadable() {
    // Text that is no number or date: the field shows its value again.
    AssetEditOutcome outcome;
    // No message and no focus column: AfterChange redraws a refused line edit from the record, and
    // FocusColumn, finding no column named "", falls back to the field itself.
    outcome.ok = false;
    return outcome;
}

// Builds the column name of a depreciation-side field, e.g. kBookSide with "Rate_Type" gives
// "Asset_Book_Rate_Type"; any other side value takes the Tax prefix. These names are object names
// and by_column_ keys, so an outcome's focus column can reach them.
std::string SideColumn(int book_tax, const char* suffix) {
    return std::string(book_tax == kBookSide ? "Asset_Book_" : "Asset_Tax_") + suffix;
}

}  // namespace

// The editor works on the same company file. BuildControls has to come before OpenAsset(0), since
// Display touches every widget; the window opens on a blank new asset.
AssetWindow::AssetWindow(CompanyFile& file, const ProgramSettings& settings,
                         const StartupOptions& options, QWidget* parent)
    : QWidget(parent), file_(file), settings_(settings), options_(options), editor_(file) {
    setWindowTitle(ToQt(kCaption));
    BuildControls();
    OpenAsset(0);
}

AssetWindow::~AssetWindow() {
    // The fields lose their focus as they go: nothing is handed on any more.
    closing_ = true;
    // Removing the filters keeps late focus-out and key events from reaching eventFilter while the
    // window's members are being torn down.
    for (const auto& [field, commit] : commits_) field->removeEventFilter(this);
    picture_->removeEventFilter(this);
}

// ---------------------------------------------------------------- building

QLineEdit* AssetWindow::TextField(const std::string& column, const Commit& commit) {
    // Every typed field is registered three ways: its commit closure in commits_, which Leave
    // runs; its column in by_column_, which FocusColumn and Field use; and this window as its
    // event filter, for focus-out and key release.
    auto* field = new QLineEdit;
    field->setObjectName(ToQt(column));
    field->installEventFilter(this);
    commits_[field] = commit;
    by_column_[column] = field;
    return field;
}

// The empty commit TextField stores is replaced at once by LeaveLookup, and the lookup kind is
// kept for LookupKey, LeaveLookup and Find.
QLineEdit* AssetWindow::LookupField(const std::string& column, AssetLookup lookup) {
    QLineEdit* field = TextField(column, {});
    commits_[field] = [this, field] { return LeaveLookup(field); };
    lookups_[field] = lookup;
    return field;
}

// The commit reads the parsed amount; an amount that does not parse gives Unreadable rather than
// calling the setter.
MoneyEdit* AssetWindow::MoneyField(const std::string& column,
                                   const std::function<AssetEditOutcome(Money)>& set) {
    auto* field = new MoneyEdit;
    field->setObjectName(ToQt(column));
    field->installEventFilter(this);
    commits_[field] = [field, set]() -> AssetEditOutcome {
        const std::optional<Money> value = field->Value();
        return value ? set(*value) : Unreadable();
    };
    by_column_[column] = field;
    return field;
}

// The DateEdit handed back through box is what the page lays out, while its inner line edit is
// what gets filtered, committed and found by column, and is returned. The commit reads the date
// through the DateEdit and gives Unreadable when no date parses.
QLineEdit* AssetWindow::DateField(const std::string& column,
                                  const std::function<AssetEditOutcome(Date)>& set,
                                  DateEdit*& box) {
    box = new DateEdit;
    DateEdit* owner = box;
    QLineEdit* field = owner->LineEdit();
    field->setObjectName(ToQt(column));
    field->installEventFilter(this);
    commits_[field] = [owner, set]() -> AssetEditOutcome {
        const std::optional<Date> date = owner->GetDate();
        return date ? set(*date) : Unreadable();
    };
    by_column_[column] = field;
    return field;
}

// Check boxes commit on each click rather than on leaving, and are not in commits_, so Leave
// passes over them; clicks arriving during a redraw are dropped.
QCheckBox* AssetWindow::Check(const QString& caption, const std::string& column,
                              const std::function<AssetEditOutcome(bool)>& commit) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(ToQt(column));
    by_column_[column] = box;
    connect(box, &QCheckBox::clicked, this, [this, box, commit](bool on) {
        if (displaying_) return;
        AfterChange(commit(on), box);
    });
    return box;
}

// activated fires only for a choice made by the person, not for setCurrentIndex in Display. The
// item's data, not its position, reaches the commit, e.g. the type box's second item passes
// kAssetHeader.
QComboBox* AssetWindow::Combo(const std::string& column,
                              const std::function<AssetEditOutcome(int)>& commit) {
    auto* box = new QComboBox;
    box->setObjectName(ToQt(column));
    by_column_[column] = box;
    connect(box, &QComboBox::activated, this, [this, box, commit](int index) {
        if (displaying_) return;
        AfterChange(commit(box->itemData(index).toInt()), box);
    });
    return box;
}

// The tabs are added in the order of the page constants (kProfile, kAcquisition and so on) that
// the rest of the window uses as tab indices, so the order here must match them.
void AssetWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget;
    pages_->addTab(BuildProfilePage(), tr("Asset Profile"));
    pages_->addTab(BuildAcquisitionPage(), tr("Acquisition && Depreciation"));
    pages_->addTab(BuildDetailsPage(), tr("Asset Details"));
    pages_->addTab(BuildServicePage(), tr("Service Details"));
    pages_->addTab(BuildInsurancePage(), tr("Insurance"));
    pages_->addTab(BuildNotesPage(), tr("Notes"));
    layout->addWidget(pages_);
    // A tab change goes through PageChanging, which may send the person back; every tab change
    // made by code runs under a QSignalBlocker to skip it.
    connect(pages_, &QTabWidget::currentChanged, this, &AssetWindow::PageChanging);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(tr("&OK"));
    cancel_ = new QPushButton(tr("&Cancel"));
    new_ = new QPushButton(tr("&New"));
    copy_ = new QPushButton(tr("Cop&y"));
    delete_ = new QPushButton(tr("&Delete"));
    journals_ = new QPushButton(tr("&Journals"));
    service_ = new QPushButton(tr("Ser&vice"));
    barcode_ = new QPushButton(tr("&Barcode"));
    insurance_ = new QPushButton(tr("&Insurance"));
    help_ = new QPushButton(tr("&Help"));
    ok_->setDefault(true);
    for (QPushButton* b : {ok_, cancel_, new_, copy_, delete_, journals_, service_, barcode_,
                           insurance_, help_}) {
        buttons->addWidget(b);
    }
    // The stretch goes after the first two buttons, setting OK and Cancel apart from the eight
    // that follow.
    buttons->insertStretch(2);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &AssetWindow::OkClicked);
    connect(cancel_, &QPushButton::clicked, this, &AssetWindow::CancelClicked);
    connect(new_, &QPushButton::clicked, this, &AssetWindow::NewClicked);
    connect(copy_, &QPushButton::clicked, this, &AssetWindow::CopyClicked);
    connect(delete_, &QPushButton::clicked, this, &AssetWindow::DeleteClicked);
    connect(journals_, &QPushButton::clicked, this, &AssetWindow::JournalsClicked);
    connect(service_, &QPushButton::clicked, this, &AssetWindow::ServiceClicked);
    connect(barcode_, &QPushButton::clicked, this, &AssetWindow::BarcodeClicked);
    connect(help_, &QPushButton::clicked, this, &AssetWindow::Help);
    // "&Insurance" has no action of its own.
}

// The form takes three parts of the width and the picture area two.
QWidget* AssetWindow::BuildProfilePage() {
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    auto* form = new QFormLayout;
    columns->addLayout(form, 3);

    // DisplayProfile selects by position, index 1 for a header and 0 otherwise, so these two items
    // must stay in this order.
    type_box_ = Combo("Asset_Asset_Type", [this](int kind) { return editor_.SetKind(kind); });
    type_box_->addItem(tr("Detail Asset"), kAssetDetail);
    type_box_->addItem(tr("Header"), kAssetHeader);
    type_text_ = new QLabel;
    auto* type_row = new QHBoxLayout;
    type_row->addWidget(type_box_);
    type_row->addWidget(type_text_);
    type_row->addStretch();
    form->addRow(tr("Type:"), type_row);

    // Asset IDs are limited to 10 typed characters.
    id_ = TextField("Asset_ID", [this] { return editor_.SetID(ToStd(id_->text()), true); });
    id_->setMaxLength(10);
    id_label_ = new QLabel(tr("Asset ID:"));
    id_label_->setBuddy(id_);
    form->addRow(id_label_, id_);

    name_ = TextField("Asset_Description",
                      [this] { return editor_.SetName(ToStd(name_->text())); });
    form->addRow(tr("Asset Name:"), name_);

    // Header and group are lookup fields: the text shows the chosen entry, and the key behind it
    // is kept in lookup_keys_ when drawn.
    header_ = LookupField("Asset_Parent_Seq", {AssetLookupKind::Header});
    header_name_ = new QLabel;
    auto* header_row = new QHBoxLayout;
    header_row->addWidget(header_, 1);
    header_row->addWidget(header_name_, 2);
    header_label_ = new QLabel(tr("Header ID:"));
    header_label_->setBuddy(header_);
    form->addRow(header_label_, header_row);

    group_ = LookupField("Asset_Group_Seq", {AssetLookupKind::Group});
    group_text_ = new QLabel;
    auto* group_row = new QHBoxLayout;
    group_row->addWidget(group_, 1);
    group_row->addWidget(group_text_, 1);
    group_label_ = new QLabel(tr("Asset Group:"));
    group_label_->setBuddy(group_);
    form->addRow(group_label_, group_row);

    // The written-off caption and the Retain box show and hide together in DisplayProfile.
    written_off_ = new QLabel(tr("This Asset has been written off "));
    retain_ = Check(tr("Retain After Rollover"), "Asset_Retain",
                    [this](bool on) { return editor_.SetFlag(AssetFlag::Retain, on); });
    auto* retain_row = new QHBoxLayout;
    retain_row->addWidget(written_off_);
    retain_row->addWidget(retain_);
    retain_row->addStretch();
    form->addRow(QString(), retain_row);

    capital_works_ = Check(tr("This is a Building or Capital Works Asset"), "Asset_Capital_Works",
                           [this](bool on) { return editor_.SetFlag(AssetFlag::CapitalWorks, on); });
    fuel_efficient_ = Check(tr("This is a Fuel Efficient Vehicle"), "Asset_Fuel_Efficient",
                            [this](bool on) { return editor_.SetFlag(AssetFlag::FuelEfficient, on); });
    commercial_ =
        Check(tr("This is a Commercial Vehicle"), "Asset_Vehicle_Commercial",
              [this](bool on) { return editor_.SetFlag(AssetFlag::CommercialVehicle, on); });
    form->addRow(QString(), capital_works_);
    form->addRow(QString(), fuel_efficient_);
    form->addRow(QString(), commercial_);

    // The picture area takes double clicks and resizes through the event filter and offers its own
    // context menu; its size decides how DisplayPicture scales the image.
    picture_ = new QLabel;
    picture_->setObjectName("Asset_Picture");
    picture_->setFrameShape(QFrame::StyledPanel);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setWordWrap(true);
    picture_->setMinimumSize(220, 180);
    picture_->setContextMenuPolicy(Qt::CustomContextMenu);
    picture_->installEventFilter(this);
    connect(picture_, &QWidget::customContextMenuRequested, this, &AssetWindow::PictureMenu);
    columns->addWidget(picture_, 2);
    return page;
}

// page is a tab index, and slot page - 1 of repeated_id_ and repeated_name_ is filled, so each of
// the four calling pages takes one of the four slots DisplayProfile writes in its loop.
QWidget* AssetWindow::RepeatedIdentity(int page) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    repeated_id_[page - 1] = new QLabel;
    repeated_name_[page - 1] = new QLabel;
    QFont bold = repeated_id_[page - 1]->font();
    bold.setBold(true);
    repeated_id_[page - 1]->setFont(bold);
    repeated_name_[page - 1]->setFont(bold);
    layout->addWidget(repeated_id_[page - 1]);
    layout->addWidget(repeated_name_[page - 1], 1);
    return row;
}

// The grid holds price, tax code, tax-inclusive box and tax amount in its first row, the two dates
// in the second, and the read-only car limit and LCT threshold in the third; the stretch in column
// 7 keeps the fields at the left.
QWidget* AssetWindow::BuildAcquisitionPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RepeatedIdentity(kAcquisition));

    auto* top = new QGridLayout;
    price_ = MoneyField("Asset_Cost_Displayed",
                        [this](Money price) { return editor_.SetPurchasePrice(price); });
    // Tax codes are limited to three typed characters.
    tax_code_ = LookupField("Asset_Tax_Seq", {AssetLookupKind::TaxCode});
    tax_code_->setMaxLength(3);
    tax_inclusive_ = Check(tr("Tax Inclusive"), "Asset_Tax_Inclusive",
                           [this](bool on) { return editor_.SetTaxInclusive(on); });
    tax_value_ = new QLabel;
    tax_value_->setObjectName("TaxValue");
    tax_value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // purchase_date_box_ is filled in by DateField and is the widget laid out in the grid below.
    purchase_date_ = DateField("Asset_Date_Purchased",
                               [this](Date date) { return editor_.SetPurchaseDate(date); },
                               purchase_date_box_);
    in_service_ = Check(tr("In Service"), "Asset_In_Service",
                        [this](bool on) { return editor_.SetInService(on); });
    date_in_service_ = DateField("Asset_Date_Acquired",
                                 [this](Date date) { return editor_.SetDateInService(date); },
                                 date_in_service_box_);
    date_in_service_label_ = new QLabel(tr("Date In Service:"));
    date_in_service_label_->setBuddy(date_in_service_);
    car_limit_ = new QLabel;
    car_limit_->setObjectName("CarLimit");
    lct_threshold_ = new QLabel;
    lct_threshold_->setObjectName("LCTThreshold");

    // Makes a caption whose mnemonic moves the focus to its field.
    auto label = [](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    top->addWidget(label(tr("Purchase &Price:"), price_), 0, 0);
    top->addWidget(price_, 0, 1);
    top->addWidget(label(tr("Ta&x Code:"), tax_code_), 0, 2);
    top->addWidget(tax_code_, 0, 3);
    top->addWidget(tax_inclusive_, 0, 4);
    top->addWidget(new QLabel(tr("Tax:")), 0, 5);
    top->addWidget(tax_value_, 0, 6);
    top->addWidget(label(tr("P&urchase Date:"), purchase_date_), 1, 0);
    top->addWidget(purchase_date_box_, 1, 1);
    top->addWidget(in_service_, 1, 2);
    top->addWidget(date_in_service_label_, 1, 3);
    top->addWidget(date_in_service_box_, 1, 4);
    top->addWidget(new QLabel(tr("Car Limit:")), 2, 0);
    top->addWidget(car_limit_, 2, 1);
    top->addWidget(new QLabel(tr("LCT Threshhold:")), 2, 2);
    top->addWidget(lct_threshold_, 2, 3);
    top->setColumnStretch(7, 1);
    layout->addLayout(top);
    layout->addWidget(BuildDepreciationPanel(), 1);
    return page;
}

// Column 0 holds the row captions, column 1 the book side and column 3 the tax side, with column 2
// as a narrow gap. The nine captions fill rows 1 to 9 in the order DisplayDepreciation's
// rows_shown follows.
QWidget* AssetWindow::BuildDepreciationPanel() {
    panel_ = new QGroupBox(tr("Depreciation"));
    auto* outer = new QVBoxLayout(panel_);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    grid->addWidget(new QLabel(tr("Book")), 0, 1);
    grid->addWidget(new QLabel(tr("Tax")), 0, 3);

    const QStringList captions = {tr("Depreciation Methods"), tr("Rate Type"), tr("Effective Life"),
                                  tr("Rate %"),               tr("Calculated"), tr("Prior Depn"),
                                  tr("Opening Balance"),      tr("This Year"),  tr("Closing Balance")};
    // panel_rows_ is indexed by caption position, the same index rows_shown uses.
    for (int row = 0; row < captions.size(); ++row) {
        panel_rows_[row] = new QLabel(captions[row]);
        grid->addWidget(panel_rows_[row], row + 1, 0);
    }
    // Both sides build the same widgets into sides_[side]; each closure captures side by value, so
    // its commit goes to that side of the editor.
    for (int side : {kBookSide, kTaxSide}) {
        Side& s = sides_[side];
        const int column = side == kBookSide ? 1 : 3;
        s.method = Combo(SideColumn(side, "Depreciation_Method"),
                         [this, side](int method) { return editor_.SetMethod(side, method); });
        s.rate_type = Combo(SideColumn(side, "Rate_Type"),
                            [this, side](int type) { return editor_.SetRateType(side, type); });
        s.rate_type->addItem(tr("Rate"), kRateTypeRateEntered);
        s.rate_type->addItem(tr("Life"), kRateTypeLifeEntered);
        // The typed life goes through TypedNumber, so "10%" reads as 10 and a blank field as 0.
        s.life = TextField(SideColumn(side, "Depreciation_Life"), [this, side]() -> AssetEditOutcome {
            const std::optional<double> life = TypedNumber(sides_[side].life->text());
            return life ? editor_.SetLife(side, *life) : Unreadable();
        });
        // The method arrow shows only when the editor offers a switch; the life arrow opens the
        // effective-life change for its side.
        s.method_arrow = new QToolButton;
        s.method_arrow->setArrowType(Qt::RightArrow);
        s.method_arrow->setToolTip(tr("Switch between Diminishing Value and Prime Cost"));
        connect(s.method_arrow, &QToolButton::clicked, this, [this, side] { SwitchMethod(side); });
        auto* method_row = new QHBoxLayout;
        method_row->addWidget(s.method, 1);
        method_row->addWidget(s.method_arrow);
        s.life_arrow = new QToolButton;
        s.life_arrow->setArrowType(Qt::RightArrow);
        s.life_arrow->setToolTip(tr("Change the effective life from this financial year"));
        connect(s.life_arrow, &QToolButton::clicked, this, [this, side] { ChangeLife(side); });
        auto* life_row = new QHBoxLayout;
        life_row->addWidget(s.life, 1);
        life_row->addWidget(s.life_arrow);
        s.rate = TextField(SideColumn(side, "Depreciation_Rate"), [this, side]() -> AssetEditOutcome {
            const std::optional<double> rate = TypedNumber(sides_[side].rate->text());
            return rate ? editor_.SetRate(side, *rate) : Unreadable();
        });
        s.calculated =
            Combo(SideColumn(side, "Depreciation_Calculated"),
                  [this, side](int convention) { return editor_.SetCalculated(side, convention); });
        // One item for each convention from kConventionDaily to kConventionFullMonth, each
        // carrying its number, which DisplayDepreciation finds with findData.
        for (int c = kConventionDaily; c <= kConventionFullMonth; ++c) {
            s.calculated->addItem(ToQt(ConventionName(c)), c);
        }
        // Prior depreciation is drawn only: it is read-only and has no commit.
        s.prior = new QLineEdit;
        s.prior->setReadOnly(true);
        s.opening = MoneyField(side == kBookSide ? "Asset_Book_OWDV" : "Asset_Tax_OWDV",
                               [this, side](Money opening) {
                                   return editor_.SetOpeningBalance(side, opening);
                               });
        s.year = new QLabel;
        s.closing = new QLabel;
        // Right-aligns the four figures, whether each turns out to be a line edit or a label.
        for (QWidget* w : {static_cast<QWidget*>(s.prior), static_cast<QWidget*>(s.opening),
                           static_cast<QWidget*>(s.year), static_cast<QWidget*>(s.closing)}) {
            if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setAlignment(Qt::AlignRight);
            if (auto* text = qobject_cast<QLabel*>(w)) {
                text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        }
        grid->addLayout(method_row, 1, column);
        grid->addWidget(s.rate_type, 2, column);
        grid->addLayout(life_row, 3, column);
        grid->addWidget(s.rate, 4, column);
        grid->addWidget(s.calculated, 5, column);
        grid->addWidget(s.prior, 6, column);
        grid->addWidget(s.opening, 7, column);
        grid->addWidget(s.year, 8, column);
        grid->addWidget(s.closing, 9, column);
    }
    // The object names let these labels be found by name.
    sides_[kBookSide].year->setObjectName("BookYear");
    sides_[kTaxSide].year->setObjectName("TaxYear");
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnStretch(4, 1);

    // The tax side's own fields.
    auto* tax_form = new QFormLayout;
    // The tax side's extra fields keep their hinted size rather than stretching across the panel.
    tax_form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    claimable_ = MoneyField("Asset_Tax_Prior_Claimable",
                            [this](Money claimable) { return editor_.SetClaimablePrior(claimable); });
    unclaimable_ = new QLabel;
    private_use_ = TextField("Asset_Private_Use", [this]() -> AssetEditOutcome {
        const std::optional<double> percent = TypedNumber(private_use_->text());
        return percent ? editor_.SetPrivateUse(*percent) : Unreadable();
    });
    private_use_->setAlignment(Qt::AlignRight);
    // Blank text commits year 0 (toInt fails, but the empty test lets it through), "2015" commits
    // 2015, and "abc" gives Unreadable.
    year_pooled_ = TextField("Asset_Date_Pooled", [this]() -> AssetEditOutcome {
        bool ok = false;
        const int year = year_pooled_->text().trimmed().toInt(&ok);
        return ok || year_pooled_->text().trimmed().isEmpty() ? editor_.SetYearPooled(year)
                                                              : Unreadable();
    });
    pooled_amount_ = MoneyField("Asset_Amount_Pooled",
                                [this](Money amount) { return editor_.SetPooledAmount(amount); });
    tax_form->addRow(tr("Claimable:"), claimable_);
    tax_form->addRow(tr("Unclaimable:"), unclaimable_);
    tax_form->addRow(tr("Private Use %:"), private_use_);
    tax_form->addRow(tr("Year Pooled"), year_pooled_);
    tax_form->addRow(tr("Pooled Amount"), pooled_amount_);
    // Keeps each field's caption from addRow so DisplayDepreciation can hide a row's caption along
    // with its field.
    for (QWidget* field : {static_cast<QWidget*>(claimable_), static_cast<QWidget*>(unclaimable_),
                           static_cast<QWidget*>(private_use_),
                           static_cast<QWidget*>(year_pooled_),
                           static_cast<QWidget*>(pooled_amount_)}) {
        row_labels_[field] = tax_form->labelForField(field);
    }
    outer->addLayout(tax_form);

    // Flags of the tax side, each committed at once through SetFlag when clicked.
    future_pooling_ =
        Check(tr("Include in Low Value Pool when Adjustable Value falls below $1,000.00"),
              "Asset_Pooled_In_Future",
              [this](bool on) { return editor_.SetFlag(AssetFlag::PooledInFuture, on); });
    accelerated_ = Check(
        tr("Use Accelerated Depreciation for this Asset"), "Asset_Use_Accelerated_Depreciation",
        [this](bool on) { return editor_.SetFlag(AssetFlag::AcceleratedDepreciation, on); });
    energy_bonus_ =
        Check(tr("Use Business Energy Incentive Bonus Deduction for this Asset"),
              "Asset_Use_Energy_Incentive_Bonus",
              [this](bool on) { return editor_.SetFlag(AssetFlag::EnergyIncentiveBonus, on); });
    outer->addWidget(future_pooling_);
    outer->addWidget(accelerated_);
    outer->addWidget(energy_bonus_);
    panel_note_ = new QLabel;
    panel_note_->setWordWrap(true);
    outer->addWidget(panel_note_);
    outer->addStretch();
    return panel_;
}

// Card lookups are kept in cards_ by card type, the index DisplayOtherPages loops over.
QWidget* AssetWindow::BuildDetailsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RepeatedIdentity(kDetails));
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const struct {
        int type;
        const char* caption;
        const char* column;
    } cards[] = {{kCardLocation, "&Location:", "Asset_Location_Seq"},
                 {kCardCostCentre, "Cost &Centre:", "Asset_CostCentre_Seq"},
                 {kCardCustodian, "Cus&todian:", "Asset_Custodian_Seq"},
                 {kCardVendor, "V&endor:", "Asset_Vendor_Seq"}};
    for (const auto& card : cards) {
        cards_[card.type] = LookupField(card.column, {AssetLookupKind::Card, card.type});
        form->addRow(tr(card.caption), cards_[card.type]);
    }
    // Serial number, service contract and custom fields all commit through SetText with their
    // column name.
    serial_ = TextField("Asset_Serial_No", [this] {
        return editor_.SetText("Asset_Serial_No", ToStd(serial_->text()));
    });
    form->addRow(tr("&Serial Number:"), serial_);
    // The three custom lists use 1-based subtypes; their captions come from the company file in
    // DisplayOtherPages.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        lists_[i] = LookupField("Asset_CustomList_" + n + "_Seq", {AssetLookupKind::CustomList, i + 1});
        list_labels_[i] = new QLabel;
        list_labels_[i]->setBuddy(lists_[i]);
        form->addRow(list_labels_[i], lists_[i]);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string column = "Asset_CustomField_" + std::to_string(i + 1);
        // The closure captures the column string by value, since the loop's string ends with each
        // pass.
        custom_fields_[i] = TextField(column, [this, column, i] {
            return editor_.SetText(column, ToStd(custom_fields_[i]->text()));
        });
        custom_field_labels_[i] = new QLabel;
        custom_field_labels_[i]->setBuddy(custom_fields_[i]);
        form->addRow(custom_field_labels_[i], custom_fields_[i]);
    }
    warranty_ = DateField("Asset_Warranty_Date",
                          [this](Date date) { return editor_.SetDate("Asset_Warranty_Date", date); },
                          warranty_box_);
    form->addRow(tr("&Warranty Date:"), warranty_box_);
    layout->addStretch();
    return page;
}

// Service provider, contract, next due date and a read-only log of past services.
QWidget* AssetWindow::BuildServicePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RepeatedIdentity(kService));
    auto* form = new QFormLayout;
    layout->addLayout(form);
    cards_[kCardServiceProvider] =
        LookupField("Asset_ServiceProvider_Seq", {AssetLookupKind::Card, kCardServiceProvider});
    form->addRow(tr("Service &Provider:"), cards_[kCardServiceProvider]);
    contract_ = TextField("Asset_Service_Contact", [this] {
        return editor_.SetText("Asset_Service_Contact", ToStd(contract_->text()));
    });
    form->addRow(tr("Con&tract No:"), contract_);
    next_service_ = DateField(
        "Asset_Next_Service_Due",
        [this](Date date) { return editor_.SetDate("Asset_Next_Service_Due", date); },
        next_service_box_);
    form->addRow(tr("Ne&xt Service Due:"), next_service_box_);
    service_log_ = new QTableWidget(0, 3);
    service_log_->setHorizontalHeaderLabels({QString(), tr("Service Date"), tr("Details")});
    service_log_->horizontalHeader()->setStretchLastSection(true);
    service_log_->verticalHeader()->hide();
    service_log_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    service_log_->setSelectionBehavior(QAbstractItemView::SelectRows);
    service_log_->setColumnWidth(0, 24);
    // Column 0 of a log row carries an arrow and, under Qt::UserRole, the entry's sequence; a row
    // without arrow text is skipped. The hook gets the asset and entry sequences, and without it
    // the person is told the log is not available.
    const auto open_entry = [this](int row) {
        QTableWidgetItem* arrow = service_log_->item(row, 0);
        if (!arrow || arrow->text().isEmpty()) return;
        if (hooks_.service) {
            hooks_.service(editor_.Asset().fAsset_Seq, arrow->data(Qt::UserRole).toLongLong());
        } else {
            NotAvailable(tr("The service log"));
        }
    };
    // A double click on any cell opens the entry, a single click only on the arrow column.
    connect(service_log_, &QTableWidget::cellDoubleClicked, this,
            [open_entry](int row, int) { open_entry(row); });
    connect(service_log_, &QTableWidget::cellClicked, this, [open_entry](int row, int column) {
        if (column == 0) open_entry(row);
    });
    layout->addWidget(service_log_, 1);
    return page;
}

// The policy lookup, a plain-text panel of the chosen policy's details and the market value.
QWidget* AssetWindow::BuildInsurancePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RepeatedIdentity(kInsurance));
    auto* form = new QFormLayout;
    layout->addLayout(form);
    policy_ = LookupField("Asset_Policy_Seq", {AssetLookupKind::Policy});
    form->addRow(tr("&Policy Number:"), policy_);
    policy_details_ = new QLabel;
    policy_details_->setTextFormat(Qt::PlainText);
    policy_details_->setFrameShape(QFrame::StyledPanel);
    policy_details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->addRow(QString(), policy_details_);
    market_value_ = MoneyField("Asset_Replacement_Value",
                               [this](Money value) { return editor_.SetMarketValue(value); });
    form->addRow(tr("&Market Value:"), market_value_);
    layout->addStretch();
    return page;
}

// Tab moves the focus out of the notes instead of typing a tab, so leaving commits them; the memo
// is registered by hand because it is not a QLineEdit.
QWidget* AssetWindow::BuildNotesPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* caption = new QLabel(tr("Asset &Notes:"));
    notes_ = new QPlainTextEdit;
    notes_->setObjectName("Asset_Notes");
    notes_->setTabChangesFocus(true);
    notes_->installEventFilter(this);
    caption->setBuddy(notes_);
    commits_[notes_] = [this] {
        return editor_.SetText("Asset_Notes", ToStd(notes_->toPlainText()));
    };
    by_column_["Asset_Notes"] = notes_;
    layout->addWidget(caption);
    layout->addWidget(notes_, 1);
    return page;
}

// Finds a field by column name; nullptr for a column no field registered.
QWidget* AssetWindow::Field(const std::string& column) const {
    const auto found = by_column_.find(column);
    return found == by_column_.end() ? nullptr : found->second;
}

// Compares the full caption including its mnemonic ampersand, e.g. "&OK"; nullptr when no button
// has that text.
QPushButton* AssetWindow::Button(const QString& text) const {
    for (QPushButton* b : {ok_, cancel_, new_, copy_, delete_, journals_, service_, barcode_,
                           insurance_, help_}) {
        if (b->text() == text) return b;
    }
    return nullptr;
}

// Any value other than kBookSide gives the tax side.
QLabel* AssetWindow::YearFiguresLabel(int book_tax) const {
    return sides_[book_tax == kBookSide ? kBookSide : kTaxSide].year;
}

QToolButton* AssetWindow::LifeArrow(int book_tax) const {
    return sides_[book_tax == kBookSide ? kBookSide : kTaxSide].life_arrow;
}

QToolButton* AssetWindow::MethodArrow(int book_tax) const {
    return sides_[book_tax == kBookSide ? kBookSide : kTaxSide].method_arrow;
}

// ---------------------------------------------------------------- opening

void AssetWindow::OpenAsset(int64_t asset_seq, int page) {
    // Sequence 0 always starts a new asset; the asset already open for editing keeps its held
    // changes and is only redrawn; an asset that fails to open falls back to a new one.
    if (asset_seq == 0) {
        editor_.OpenNew();
    } else if (asset_seq != editor_.Asset().fAsset_Seq ||
               editor_.Status() != AssetEditorStatus::Edit) {
        if (!editor_.Open(asset_seq)) editor_.OpenNew();
    }
    Display();
    {
        // Blocked so a page chosen by code does not run PageChanging's first-page checks.
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(page);
        current_page_ = page;
    }
    // On the first page the focus goes to the name when IDs are numbered automatically or an
    // existing asset is edited, otherwise to the ID.
    if (page == kProfile) {
        const bool to_name = AutoNumbering() || editor_.Status() == AssetEditorStatus::Edit;
        (to_name ? name_ : id_)->setFocus();
    }
}

bool AssetWindow::AutoNumbering() const {
    // Read from the system table on each call; only the value 1 counts as automatic numbering.
    return file_.LookupInteger("SELECT System_Auto_Numbering FROM tblSystem") == 1;
}

// ---------------------------------------------------------------- drawing

void AssetWindow::SetText(QWidget* field, const QString& text) {
    // Whatever the widget, the text is recorded in shown_, the value Leave compares against; a
    // line edit's cursor goes to the start so a long value shows from its beginning.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->setText(text);
        edit->setCursorPosition(0);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        memo->setPlainText(text);
    } else if (auto* label = qobject_cast<QLabel*>(field)) {
        label->setText(text);
    }
    shown_[field] = text;
}

// The currency pattern is taken from the settings on each draw. shown_ gets Current() after the
// value is set, so the same amount in another format later counts as unchanged.
void AssetWindow::SetMoney(MoneyEdit* field, Money value) {
    field->SetPattern(MoneyFormatPattern(settings_.currency_in_windows));
    field->SetValue(value);
    shown_[field] = Current(field);
}

// Money compares by parsed value in four-decimal fixed form, so "1,000" and "1000" match; text
// that does not parse is returned as typed, so it differs from shown_ and reaches the commit,
// which gives Unreadable.
QString AssetWindow::Current(QWidget* field) const {
    if (auto* money = qobject_cast<MoneyEdit*>(field)) {
        const std::optional<Money> value = money->Value();
        return value ? ToQt(value->ToFixedString(4)) : money->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) return memo->toPlainText();
    return {};
}

// keep is the field whose value was refused. Its money value or line-edit text is saved before the
// redraw and put back after, so only that field keeps the typing. displaying_ stays set throughout
// so the check box, combo and page handlers and Leave ignore what the redraw sets off.
void AssetWindow::Display(QWidget* keep) {
    displaying_ = true;
    // The field refused keeps what the person typed.
    QString kept;
    std::optional<Money> kept_amount;
    if (auto* money = qobject_cast<MoneyEdit*>(keep)) kept_amount = money->Value();
    if (auto* edit = qobject_cast<QLineEdit*>(keep)) kept = edit->text();
    DisplayProfile();
    DisplayAcquisition();
    DisplayDepreciation();
    DisplayOtherPages();
    DisplayPicture();
    if (auto* money = qobject_cast<MoneyEdit*>(keep); money && kept_amount) {
        money->SetValue(*kept_amount);
    } else if (auto* edit = qobject_cast<QLineEdit*>(keep)) {
        edit->setText(kept);
    }
    displaying_ = false;
    // Runs after the flag is cleared, once the pages show their final widgets.
    FitContents();
}

QSize AssetWindow::sizeHint() const {
    // At least 920 by 640, larger when the layout asks for more.
    return QWidget::sizeHint().expandedTo(QSize(920, 640));
}

void AssetWindow::FitContents() {
    // Grows the hosting MDI sub-window when newly shown widgets need more room and never shrinks
    // it; activating the layout first makes minimumSizeHint count those widgets. A window not
    // hosted in a sub-window is left alone.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub) return;
    layout()->activate();
    const QSize needed = sub->size().expandedTo(sub->minimumSizeHint());
    if (needed != sub->size()) sub->resize(needed);
}

void AssetWindow::DisplayProfile() {
    // The editor's form flags decide which controls show and which can be changed, over the
    // record's own values.
    TAsset& a = editor_.Asset();
    const AssetForm form = editor_.Form();
    const bool header = a.IsHeader();
    type_box_->setVisible(form.type_box);
    type_text_->setVisible(!form.type_box);
    type_box_->setCurrentIndex(header ? 1 : 0);
    type_text_->setText(ToQt(a.GetAssetTypeText()));
    id_label_->setText(header ? tr("Header ID") : tr("Asset ID:"));
    SetText(id_, ToQt(a.GetFormatted_Asset_ID()));
    // With automatic numbering the ID is given, so it is no stop on the way.
    id_->setFocusPolicy(AutoNumbering() ? Qt::ClickFocus : Qt::StrongFocus);
    SetText(name_, ToQt(a.fAsset_Description));

    for (QWidget* w : {static_cast<QWidget*>(header_label_), static_cast<QWidget*>(header_),
                       static_cast<QWidget*>(header_name_), static_cast<QWidget*>(group_label_)}) {
        w->setVisible(!header);
    }
    // The key behind the header text; 0 draws an empty field.
    lookup_keys_[header_] = a.fAsset_Parent_Seq;
    SetText(header_, ToQt(a.fAsset_Parent_Seq == 0 ? std::string() : FormatAssetID(a.fParent.fAsset_ID)));
    header_name_->setText(ToQt(a.fAsset_Parent_Seq == 0 ? std::string() : a.fParent.fAsset_Description));

    // The group chosen on the first page shows until it is taken.
    const int64_t group_seq = form.group_lookup ? editor_.ChosenGroup() : a.fAsset_Group_Seq;
    TGroup group;
    // With no group the default group is drawn, and the group type below is taken as -1.
    if (group_seq != 0) group.LoadFromFile(file_, group_seq);
    group_->setVisible(!header && form.group_lookup);
    group_text_->setVisible(!header && !form.group_lookup);
    lookup_keys_[group_] = group_seq;
    SetText(group_, ToQt(group.fGroup_Name));
    group_text_->setText(ToQt(group.fGroup_Name));

    written_off_->setVisible(!header && form.retain_shown);
    retain_->setVisible(!header && form.retain_shown);
    retain_->setChecked(a.fAsset_Retain);

    // The group's type decides which of its check boxes show.
    const int type = group_seq == 0 ? -1 : group.fGroup_Type;
    // With type -1 none of the three boxes shows.
    capital_works_->setVisible(!header && type == kGroupBuildings);
    fuel_efficient_->setVisible(!header && type == kGroupMotorVehicles);
    commercial_->setVisible(!header && type == kGroupMotorVehicles);
    capital_works_->setChecked(a.fAsset_Capital_Works);
    fuel_efficient_->setChecked(a.fAsset_Fuel_Efficient);
    commercial_->setChecked(a.fAsset_Vehicle_Commercial);
    for (QCheckBox* box : {capital_works_, fuel_efficient_, commercial_}) {
        box->setEnabled(form.group_type_flags_editable);
    }

    // A header has only its first page and its notes.
    for (int page : {kAcquisition, kDetails, kService, kInsurance}) {
        pages_->setTabVisible(page, !header);
    }
    journals_->setVisible(!header);
    service_->setVisible(!header);
    barcode_->setVisible(!header);
    // Delete is enabled by the file's rights, not by the asset.
    delete_->setEnabled(file_.State().Rights.CanDelete);

    const QString id = ToQt(a.GetFormatted_Asset_ID());
    // The ID and name repeat in bold on the four pages other than the first.
    for (int i = 0; i < 4; ++i) {
        repeated_id_[i]->setText(id);
        repeated_name_[i]->setText(ToQt(a.fAsset_Description));
    }
}

void AssetWindow::DisplayAcquisition() {
    TAsset& a = editor_.Asset();
    // Headers skip this page, whose tab DisplayProfile has hidden.
    if (a.IsHeader()) return;
    const AssetForm form = editor_.Form();
    const std::string money = MoneyFormatPattern(settings_.currency_in_windows);

    // The price is read-only unless the form allows it; the tax amount is drawn only.
    SetMoney(price_, a.fAsset_Cost_Displayed);
    price_->setReadOnly(!form.purchase_price_editable);
    lookup_keys_[tax_code_] = a.fAsset_Tax_Seq;
    SetText(tax_code_, ToQt(a.fAsset_Tax_Seq == 0 ? std::string() : a.fTax.fTax_Code));
    tax_code_->setReadOnly(!form.tax_code_editable);
    tax_inclusive_->setChecked(a.fAsset_Tax_Inclusive);
    tax_inclusive_->setEnabled(form.tax_code_editable);
    tax_value_->setText(ToQt(FormatMoney(a.fAsset_Tax_Value, money)));

    SetText(purchase_date_, DateText(a.fAsset_Date_Purchased));
    purchase_date_box_->SetReadOnly(!form.purchase_date_editable);
    in_service_->setChecked(a.fAsset_In_Service);
    in_service_->setEnabled(form.in_service_editable);
    date_in_service_label_->setVisible(form.date_in_service_shown);
    date_in_service_box_->setVisible(form.date_in_service_shown);
    date_in_service_box_->SetReadOnly(!form.date_in_service_editable);
    SetText(date_in_service_, DateText(a.fAsset_Date_Acquired));

    const Date acquired = a.fAsset_Date_Acquired;
    // Car limit and LCT threshold are derived from the date in service, the Asset_Date_Acquired
    // column, and show blank until it is entered; the threshold also depends on the fuel-efficient
    // flag.
    car_limit_->setText(acquired.IsEntered() ? ToQt(FormatMoney(CarLimit(acquired), money))
                                             : QString());
    lct_threshold_->setText(acquired.IsEntered()
                                ? ToQt(FormatMoney(LCTThreshold(a.fAsset_Fuel_Efficient, acquired),
                                                   money))
                                : QString());
}

void AssetWindow::DisplayDepreciation() {
    // The form chooses between no panel, a read-only panel and an editable one. live means neither
    // sold, written off nor deleted, and it governs the life arrow and the future-pooling box.
    TAsset& a = editor_.Asset();
    if (a.IsHeader()) return;
    const AssetForm form = editor_.Form();
    const std::string money = MoneyFormatPattern(settings_.currency_in_windows);
    panel_->setVisible(form.panel != DepreciationPanel::None);
    if (form.panel == DepreciationPanel::None) return;
    const bool editable = form.panel == DepreciationPanel::Editable;
    const bool live = !a.fAsset_Sold && !a.fAsset_Written_Off && !a.fAsset_Deleted;
    panel_note_->setText(editable ? QString()
                                  : tr("The opening values and depreciation settings of this "
                                       "Asset are shown read-only."));
    panel_note_->setVisible(!editable);
    const AssetYearFigures year = AssetYearFiguresOf(a);

    for (int side : {kBookSide, kTaxSide}) {
        Side& s = sides_[side];
        const bool book = side == kBookSide;
        const AssetFormSide& shown = book ? form.book : form.tax;
        const int method = book ? a.fAsset_Book_Depreciation_Method : a.fAsset_Tax_Depreciation_Method;
        // The method list is rebuilt on each draw from the methods the form allows; a method not
        // in the list gives findData -1, leaving nothing selected.
        s.method->clear();
        for (int m : book ? form.book_methods : form.tax_methods) s.method->addItem(ToQt(MethodName(m)), m);
        s.method->setCurrentIndex(s.method->findData(method));
        s.method->setEnabled(editable);
        const int rate_type = book ? a.fAsset_Book_Rate_Type : a.fAsset_Tax_Rate_Type;
        s.rate_type->setCurrentIndex(s.rate_type->findData(rate_type));
        s.rate_type->setEnabled(editable);
        s.rate_type->setVisible(shown.rate_and_life);
        SetText(s.life, TwoDecimals(book ? a.fAsset_Book_Depreciation_Life : a.fAsset_Tax_Depreciation_Life));
        SetText(s.rate, TwoDecimals(book ? a.fAsset_Book_Depreciation_Rate : a.fAsset_Tax_Depreciation_Rate));
        s.life->setReadOnly(!shown.life_editable);
        s.rate->setReadOnly(!shown.rate_editable);
        // The figure entered is drawn as the one to type; the derived one dimmer.
        s.life->setEnabled(shown.life_editable || !editable);
        s.rate->setEnabled(shown.rate_editable || !editable);
        s.life->setVisible(shown.rate_and_life);
        s.rate->setVisible(shown.rate_and_life);
        // The switch arrow follows the editor's offer, whether or not the panel can be edited.
        s.method_arrow->setVisible(editor_.MethodSwitchOffered(side));
        // The life arrow shows only on a read-only panel whose rate and life rows show, and works
        // only while the asset is live.
        s.life_arrow->setVisible(!editable && shown.rate_and_life);
        s.life_arrow->setEnabled(live);
        const int convention =
            book ? a.fAsset_Book_Depreciation_Calculated : a.fAsset_Tax_Depreciation_Calculated;
        s.calculated->setCurrentIndex(s.calculated->findData(convention));
        s.calculated->setEnabled(editable);
        s.calculated->setVisible(shown.rate_and_life);
        s.prior->setVisible(shown.prior_shown);
        s.prior->setText(ToQt(FormatMoney(book ? a.fAsset_Book_Prior_Depn : a.fAsset_Tax_Prior_Depn, money)));
        s.opening->setVisible(shown.opening_shown);
        s.opening->setReadOnly(!shown.opening_editable);
        SetMoney(s.opening, book ? a.fAsset_Book_OWDV : a.fAsset_Tax_OWDV);
        // This year's depreciation and closing balance are blank unless the figures say they are
        // shown.
        s.year->setText(year.shown ? ToQt(FormatMoney(book ? year.book_depreciation : year.tax_depreciation, money)) : QString());
        s.closing->setText(year.shown ? ToQt(FormatMoney(book ? year.book_closing : year.tax_closing, money)) : QString());
    }

    // A row's caption shows while either side shows the row.
    const auto either = [&form](bool AssetFormSide::*shown) {
        return form.book.*shown || form.tax.*shown;
    };
    // One entry per caption in panel_rows_: method, rate type, life, rate, calculated, prior,
    // opening, this year and closing. The method row and the last two always show; the others show
    // while either side shows them.
    const bool rows_shown[] = {true,
                               either(&AssetFormSide::rate_and_life),
                               either(&AssetFormSide::rate_and_life),
                               either(&AssetFormSide::rate_and_life),
                               either(&AssetFormSide::rate_and_life),
                               either(&AssetFormSide::prior_shown),
                               either(&AssetFormSide::opening_shown),
                               true,
                               true};
    for (int row = 0; row < kPanelRows; ++row) panel_rows_[row]->setVisible(rows_shown[row]);
    SetMoney(claimable_, a.fAsset_Tax_Prior_Claimable);
    claimable_->setReadOnly(!editable);
    // Unclaimable is prior tax depreciation less the claimable part, e.g. a prior of 1,000.00 with
    // 600.00 claimable draws 400.00.
    unclaimable_->setText(ToQt(FormatMoney(a.fAsset_Tax_Prior_Depn - a.fAsset_Tax_Prior_Claimable, money)));
    SetText(private_use_, TwoDecimals(a.fAsset_Private_Use));
    private_use_->setReadOnly(!editable);
    // Year 0 draws blank, matching the commit that turns blank text back into 0.
    SetText(year_pooled_, a.GetYearPooled() == 0 ? QString() : QString::number(a.GetYearPooled()));
    SetMoney(pooled_amount_, a.fAsset_Amount_Pooled);
    const std::pair<QWidget*, bool> rows[] = {{claimable_, form.claimable_shown},
                                              {unclaimable_, form.claimable_shown},
                                              {private_use_, form.private_use_shown},
                                              {year_pooled_, form.year_pooled_shown},
                                              {pooled_amount_, form.pooled_amount_shown}};
    for (const auto& [field, shown] : rows) {
        field->setVisible(shown);
        // Each field's caption from row_labels_ hides and shows with it.
        if (QWidget* caption = row_labels_[field]) caption->setVisible(shown);
    }
    future_pooling_->setVisible(form.future_pooling_shown);
    future_pooling_->setChecked(a.fAsset_Pooled_In_Future);
    // The future-pooling box can still be changed on a read-only panel while the asset is live.
    future_pooling_->setEnabled(editable || live);
    accelerated_->setChecked(a.fAsset_Use_Accelerated_Depreciation);
    energy_bonus_->setChecked(a.fAsset_Use_Energy_Incentive_Bonus);
    accelerated_->setEnabled(editable);
    energy_bonus_->setEnabled(editable);
}

void AssetWindow::DisplayOtherPages() {
    TAsset& a = editor_.Asset();
    const std::string money = MoneyFormatPattern(settings_.currency_in_windows);
    // Notes are drawn for headers as well; the other pages are skipped for them.
    SetText(notes_, ToQt(a.fAsset_Notes));
    if (a.IsHeader()) return;
    // Indexed directly by card type in the loop below, so slot n must hold the sequence for the
    // card type whose constant is n; slot 0 only fills the array.
    const int64_t card_seqs[6] = {0,
                                  a.fAsset_Location_Seq,
                                  a.fAsset_CostCentre_Seq,
                                  a.fAsset_Vendor_Seq,
                                  a.fAsset_Custodian_Seq,
                                  a.fAsset_ServiceProvider_Seq};
    for (int type = kCardLocation; type <= kCardServiceProvider; ++type) {
        lookup_keys_[cards_[type]] = card_seqs[type];
        SetText(cards_[type], ToQt(AssetLookupText(file_, lookups_[cards_[type]], card_seqs[type])));
    }
    SetText(serial_, ToQt(a.fAsset_Serial_No));
    // Custom list and field captions are read from the company file on each draw.
    const AssetDetailCaptions captions = ReadAssetDetailCaptions(file_);
    const int64_t list_seqs[3] = {a.fAsset_CustomList_1_Seq, a.fAsset_CustomList_2_Seq,
                                  a.fAsset_CustomList_3_Seq};
    const std::string* fields[3] = {&a.fAsset_CustomField_1, &a.fAsset_CustomField_2,
                                    &a.fAsset_CustomField_3};
    for (int i = 0; i < 3; ++i) {
        list_labels_[i]->setText(ToQt(captions.lists[i]) + ":");
        lookup_keys_[lists_[i]] = list_seqs[i];
        SetText(lists_[i], ToQt(AssetLookupText(file_, lookups_[lists_[i]], list_seqs[i])));
        custom_field_labels_[i]->setText(ToQt(captions.fields[i]) + ":");
        SetText(custom_fields_[i], ToQt(*fields[i]));
    }
    SetText(warranty_, DateText(a.fAsset_Warranty_Date));
    SetText(contract_, ToQt(a.fAsset_Service_Contact));
    SetText(next_service_, DateText(a.fAsset_Next_Service_Due));

    // The log is rebuilt on each draw; setRowCount with fresh items replaces the rows drawn
    // before. Each arrow cell carries its entry's sequence for open_entry.
    const std::vector<ServiceLogEntry> log = ReadServiceLog(file_, a.fAsset_Seq);
    service_log_->setRowCount(static_cast<int>(log.size()));
    for (int row = 0; row < static_cast<int>(log.size()); ++row) {
        auto* arrow = new QTableWidgetItem(QStringLiteral("\u25B6"));
        arrow->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(log[row].seq));
        service_log_->setItem(row, 0, arrow);
        service_log_->setItem(row, 1, new QTableWidgetItem(DateText(log[row].date)));
        service_log_->setItem(row, 2, new QTableWidgetItem(ToQt(log[row].details)));
    }

    // The policy number is drawn from what ReadPolicyDetails returns, and the details panel shows
    // only when a policy was found.
    lookup_keys_[policy_] = a.fAsset_Policy_Seq;
    const PolicyDetails policy = ReadPolicyDetails(file_, a.fAsset_Policy_Seq);
    SetText(policy_, ToQt(policy.number));
    policy_details_->setVisible(policy.found);
    if (policy.found) {
        policy_details_->setText(
            tr("Policy Name: %1\nHolder: %2\nInsurer: %3\nInception: %4    Expiry: %5\n"
               "Sum Insured: %6\nAnnual Premium: %7\nExcess: %8\n%9")
                .arg(ToQt(policy.name), ToQt(policy.holder), ToQt(policy.insurer),
                     DateText(policy.inception), DateText(policy.expiry),
                     ToQt(FormatMoney(policy.sum_insured, money)),
                     ToQt(FormatMoney(policy.annual_premium, money)),
                     ToQt(FormatMoney(policy.excess, money)), ToQt(policy.notes)));
    }
    SetMoney(market_value_, a.fAsset_Replacement_Value);
}

std::string AssetWindow::PicturePath() const {
    // Empty when no picture is linked; otherwise the full path from the picture name and the image
    // folder.
    const TAsset& a = editor_.Asset();
    return a.fAsset_Picture.empty() ? std::string() : a.GetPictureFullPath(settings_.image_folder);
}

void AssetWindow::DisplayPicture() {
    // No link, or a file that cannot be read as an image, gives a null pixmap and the hint text.
    // Otherwise PictureDrawSize picks the drawn size from the image, the area and the asset's
    // picture style, and the scale ignores aspect so that size is used exactly; resizes redraw
    // through the event filter.
    const std::string path = PicturePath();
    const QPixmap pixmap = path.empty() ? QPixmap() : QPixmap(ToQt(path));
    if (pixmap.isNull()) {
        picture_->setPixmap(QPixmap());
        picture_->setText(tr(kPictureHint));
        return;
    }
    const QSize area = picture_->contentsRect().size();
    const PixelSize size = PictureDrawSize({pixmap.width(), pixmap.height()},
                                           {area.width(), area.height()},
                                           editor_.Asset().fAsset_Picture_Style);
    picture_->setPixmap(pixmap.scaled(size.width, size.height, Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation));
}

// ---------------------------------------------------------------- fields

bool AssetWindow::Leave(QWidget* field) {
    // The result tells whether the person may go on. During a redraw, a commit under way or
    // closing, nothing is committed; nor is anything for check boxes and combos, which are not in
    // commits_, or for read-only line edits. leaving_ keeps a commit that opens a finder dialog
    // from starting another commit when that dialog takes the focus.
    if (displaying_ || leaving_ || closing_) return true;
    const auto commit = commits_.find(field);
    if (commit == commits_.end()) return true;
    if (auto* edit = qobject_cast<QLineEdit*>(field); edit && edit->isReadOnly()) return true;
    // A field whose value did not change does nothing further.
    if (Current(field) == shown_[field]) return true;
    leaving_ = true;
    const AssetEditOutcome outcome = commit->second();
    leaving_ = false;
    AfterChange(outcome, field);
    return outcome.ok;
}

bool AssetWindow::LeaveFocused() {
    // Commits the field that still has the focus before a button acts, e.g. when Enter reaches OK;
    // no focused widget counts as success.
    QWidget* focused = QApplication::focusWidget();
    return !focused || Leave(focused);
}

void AssetWindow::AfterChange(const AssetEditOutcome& outcome, QWidget* field) {
    // On refusal, a line edit with no message is redrawn from the record, while any other refused
    // field keeps what was typed; the focus then goes to the column named, or back to the field.
    // On success the whole window is redrawn.
    if (!outcome.ok) {
        Display(qobject_cast<QLineEdit*>(field) && outcome.message.empty() ? nullptr : field);
        FocusColumn(outcome.focus, field);
        return;
    }
    Display();
    // A change may send the focus on (In Service to its date).
    if (outcome.message.empty() && !outcome.focus.empty()) FocusColumn(outcome.focus, nullptr);
}

void AssetWindow::FocusColumn(const std::string& column, QWidget* fallback) {
    // A column with no field falls back to the given widget, and with neither nothing happens. The
    // tab holding the target is brought forward with signals blocked, so PageChanging does not run
    // its checks.
    const auto found = by_column_.find(column);
    QWidget* target = found != by_column_.end() ? found->second : fallback;
    if (!target) return;
    for (int page = 0; page < pages_->count(); ++page) {
        if (pages_->widget(page)->isAncestorOf(target) && pages_->currentIndex() != page) {
            const QSignalBlocker block(pages_);
            pages_->setCurrentIndex(page);
            current_page_ = page;
        }
    }
    // After the focus change under way, so the field keeps it.
    QTimer::singleShot(0, target, [target] {
        target->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
    });
}

void AssetWindow::PageChanging(int index) {
    // current_page_ holds the page being left, since the signal gives only the new index. Only a
    // move off the first page goes further.
    if (displaying_) return;
    const int from = current_page_;
    current_page_ = index;
    if (from != kProfile || index == kProfile) return;
    // Turning from the first page of a new asset: its checks and the group's settings.
    // Without a group the group finder opens, and the page changes only once one is
    // chosen.
    const TAsset& a = editor_.Asset();
    // The finder opens only for a new detail asset with no group chosen and with both ID and name
    // filled in; it starts from the group field's text.
    if (editor_.Status() != AssetEditorStatus::Edit && !a.IsHeader() &&
        editor_.ChosenGroup() == 0 && !QString::fromStdString(a.fAsset_ID).trimmed().isEmpty() &&
        !QString::fromStdString(a.fAsset_Description).trimmed().isEmpty()) {
        const auto chosen = Find(lookups_[group_], ToStd(group_->text()));
        // Cancelling the finder, or a group the editor refuses, keeps the person on the first page
        // with the focus on the group.
        if (!chosen || !editor_.SetGroup(chosen->key)) {
            const QSignalBlocker block(pages_);
            pages_->setCurrentIndex(kProfile);
            current_page_ = kProfile;
            Display();
            FocusColumn("Asset_Group_Seq", nullptr);
            return;
        }
    }
    // The first page's checks run on every move off it; a refusal returns to the first page and
    // focuses the column the outcome names.
    const AssetEditOutcome outcome = editor_.LeaveFirstPage();
    if (!outcome.ok) {
        {
            const QSignalBlocker block(pages_);
            pages_->setCurrentIndex(kProfile);
            current_page_ = kProfile;
        }
        Display();
        FocusColumn(outcome.focus, nullptr);
        return;
    }
    Display();
}

AssetLookup AssetWindow::LookupOf(QLineEdit* field) const {
    // at() throws std::out_of_range for a field not in lookups_; callers pass only fields
    // LookupField registered, and the event filter checks count first.
    return lookups_.at(field);
}

std::optional<AssetLookupEntry> AssetWindow::Find(const AssetLookup& lookup,
                                                  const std::string& typed) {
    // With no finder hook the person is told, and nullopt counts as nothing chosen.
    if (!hooks_.find) {
        NotAvailable(tr("The finder"));
        return std::nullopt;
    }
    return hooks_.find(lookup, typed);
}

void AssetWindow::LookupKey(QLineEdit* field, QKeyEvent* event) {
    // Runs on key release, after the key has changed the text. Arrow keys, the period and keys
    // with no text other than backspace leave the field as it is, as do an empty or read-only
    // field.
    const int key = event->key();
    const bool backspace = key == Qt::Key_Backspace;
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
        key == Qt::Key_Period || (event->text().isEmpty() && !backspace)) {
        return;
    }
    const QString text = field->text();
    if (text.isEmpty() || field->isReadOnly()) return;
    const int caret = field->cursorPosition();
    // The key found is kept, or 0 when nothing matches; a match replaces the text with the entry's
    // full text, and the selection is placed from the caret position before completion.
    const std::optional<AssetLookupEntry> found =
        FindAssetLookup(file_, LookupOf(field), ToStd(text));
    lookup_keys_[field] = found ? found->key : 0;
    if (!found) return;
    const QString completed = ToQt(found->text);
    field->setText(completed);
    // Typing on replaces the completion.
    const TypeAheadSelection selection =
        TypeAheadSelectionAfterKey(caret, backspace, static_cast<int>(completed.size()));
    field->setSelection(selection.start, selection.length);
}

AssetEditOutcome AssetWindow::LeaveLookup(QLineEdit* field) {
    // Blank text links nothing (key 0). Otherwise an entry found from the text is used directly,
    // and only failing that does the finder open with the typed text.
    const AssetLookup lookup = LookupOf(field);
    const std::string typed = ToStd(field->text().trimmed());
    int64_t key = 0;
    if (!typed.empty()) {
        if (const auto found = FindAssetLookup(file_, lookup, typed)) {
            key = found->key;
        } else if (const auto chosen = Find(lookup, typed)) {
            key = chosen->key;
        } else {
            // Nothing chosen: the typing is undone.
            AssetEditOutcome undone;
            undone.ok = false;
            return undone;
        }
    }
    // The lookup kind picks the editor setter; cards and custom lists pass their subtype, the card
    // type or the 1-based list number.
    switch (lookup.kind) {
        case AssetLookupKind::Header:
            return editor_.SetHeader(key);
        case AssetLookupKind::Group:
            return editor_.SetGroup(key);
        case AssetLookupKind::Card:
            return editor_.SetCard(lookup.subtype, key);
        case AssetLookupKind::CustomList:
            return editor_.SetCustomList(lookup.subtype, key);
        case AssetLookupKind::TaxCode:
            return editor_.SetTaxCode(key);
        case AssetLookupKind::Policy:
            return editor_.SetPolicy(key);
    }
    // Reached only for a kind outside the cases above.
    return {};
}

// ---------------------------------------------------------------- buttons

void AssetWindow::OkClicked() {
    // Order matters: the focused field is committed first, then for an asset not yet in the file
    // the first page's checks run, in case the person never left that page, and only then is the
    // record saved. On success every open asset list is refreshed and the window closes.
    if (!LeaveFocused()) return;
    if (editor_.Status() != AssetEditorStatus::Edit) {
        const AssetEditOutcome first = editor_.LeaveFirstPage();
        if (!first.ok) {
            Display();
            FocusColumn(first.focus, nullptr);
            return;
        }
    }
    const AssetEditOutcome saved = editor_.Ok();
    if (!saved.ok) {
        Display();
        FocusColumn(saved.focus, nullptr);
        return;
    }
    if (hooks_.refresh_others) hooks_.refresh_others();
    CloseWindow();
}

void AssetWindow::CancelClicked() {
    // Changes held in the record are dropped when it is next opened.
    CloseWindow();
}

void AssetWindow::NewClicked() {
    // Starts a blank asset in this window; the one shown is neither saved nor checked.
    OpenAsset(0);
}

void AssetWindow::CopyClicked() {
    if (!LeaveFocused()) return;
    // The bulk-copy startup option sends Copy to the bulk dialog instead.
    if (options_.bulk_copy) {
        BulkCopy();
        return;
    }
    // A single copy refreshes open lists, returns to the first page and focuses the column the
    // outcome names.
    const AssetEditOutcome copied = editor_.Copy();
    if (!copied.ok) {
        Display();
        FocusColumn(copied.focus, nullptr);
        return;
    }
    if (hooks_.refresh_others) hooks_.refresh_others();
    Display();
    {
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(kProfile);
        current_page_ = kProfile;
    }
    FocusColumn(copied.focus, nullptr);
}

void AssetWindow::BulkCopy() {
    // The record is saved before the dialog opens; cancelling the dialog leaves the window open on
    // the saved asset.
    const AssetEditOutcome saved = editor_.SaveForCopying();
    if (!saved.ok) {
        Display();
        FocusColumn(saved.focus, nullptr);
        return;
    }
    Display();
    BulkCopyDialog dialog(editor_.Asset(), settings_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (hooks_.refresh_others) hooks_.refresh_others();
    CloseWindow();
}

void AssetWindow::DeleteClicked() {
    // No field is committed first; the maintenance option goes to the editor. A refusal only moves
    // the focus and does not redraw.
    const AssetEditOutcome deleted = editor_.Delete(options_.maintenance);
    if (!deleted.ok) {
        FocusColumn(deleted.focus, nullptr);
        return;
    }
    if (hooks_.refresh_others) hooks_.refresh_others();
    CloseWindow();
}

void AssetWindow::JournalsClicked() {
    if (!LeaveFocused()) return;
    TAsset& a = editor_.Asset();
    // A new asset with no date in service, or any asset whose purchase price is zero, has no
    // acquisition journals to show.
    if ((editor_.Status() != AssetEditorStatus::Edit && !a.fAsset_Date_Acquired.IsEntered()) ||
        a.fAsset_Cost_Displayed.IsZero()) {
        file_.prompter().Inform("There are no journals created by this acquisition");
        return;
    }
    // The journals are built into the asset's account slots, which the hook then shows with its ID
    // and name.
    if (!a.CreateJournals().ok) return;
    if (hooks_.show_journals) {
        hooks_.show_journals(a.fAccountSlots, a.GetFormatted_Asset_ID(), a.fAsset_Description);
    } else {
        NotAvailable(tr("The journal window"));
    }
}

void AssetWindow::ServiceClicked() {
    if (hooks_.service) {
        hooks_.service(editor_.Asset().fAsset_Seq, 0);
    } else {
        NotAvailable(tr("The service log"));
    }
}

void AssetWindow::BarcodeClicked() {
    const TAsset& a = editor_.Asset();
    // Labels are added only for an asset already in the file and opened for editing.
    if (editor_.Status() != AssetEditorStatus::Edit || a.fAsset_Seq == 0) {
        file_.prompter().Inform("Please select an Asset from the Asset List");
        return;
    }
    AddBarcodeLabel(file_, a.fAsset_Seq, a.GetFormatted_Asset_ID());
}

void AssetWindow::Help() {
    if (hooks_.show_help) {
        hooks_.show_help(kHelpScreen);
    } else {
        NotAvailable(tr("Help"));
    }
}

void AssetWindow::SwitchMethod(int book_tax) {
    // The window is redrawn whether or not the switch succeeded; only a refusal moves the focus.
    const AssetEditOutcome switched = editor_.SwitchMethod(book_tax);
    Display();
    if (!switched.ok) FocusColumn(switched.focus, nullptr);
}

void AssetWindow::ChangeLife(int book_tax) {
    TAsset& a = editor_.Asset();
    // The dialog runs modally, and help is offered in it only when the help hook is set.
    if (!CanChangeLife(a, book_tax)) return;
    LifeChangeEditor life = LifeChangeEditor::ForAsset(a, book_tax);
    LifeChangeDialog dialog(life, this);
    if (hooks_.show_help) {
        dialog.SetHelp([this] { hooks_.show_help(kLifeChangeHelpTopic); });
    }
    dialog.exec();
    // However it was closed, the side takes the history's current life and rate.
    TakeCurrentLife(a, book_tax);
    Display();
}

void AssetWindow::NotAvailable(const QString& what) {
    file_.prompter().Inform(ToStd(NotAvailableYetMessage(what)));
}

void AssetWindow::CloseWindow() {
    // closing_ is set before closing, so focus-out events during the close commit nothing. Inside
    // an MDI area the sub-window closes, taking its frame with this widget.
    closing_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
}

// ---------------------------------------------------------------- picture

void AssetWindow::PictureMenu(const QPoint& at) {
    // Link works only while no picture is linked; unlink, full picture and the styles only while
    // one is. The style actions are made exclusive by a group owned by the menu, which lives on
    // the stack until exec returns.
    const bool linked = !editor_.Asset().fAsset_Picture.empty();
    QMenu menu(this);
    QAction* link = menu.addAction(tr("&Link Picture"), this, &AssetWindow::LinkPicture);
    QAction* unlink = menu.addAction(tr("&Unlink Picture"), this, &AssetWindow::UnlinkPicture);
    QAction* full = menu.addAction(tr("Display &Full Picture"), this, &AssetWindow::ShowFullPicture);
    link->setEnabled(!linked);
    unlink->setEnabled(linked);
    full->setEnabled(linked);
    menu.addSeparator();
    auto* styles = new QActionGroup(&menu);
    for (int style = 0; style < kPictureStyleCount; ++style) {
        QAction* action = menu.addAction(ToQt(PictureStyleCaption(style)));
        action->setCheckable(true);
        action->setChecked(editor_.Asset().fAsset_Picture_Style == style);
        action->setEnabled(linked);
        styles->addAction(action);
        connect(action, &QAction::triggered, this, [this, style] { ChoosePictureStyle(style); });
    }
    menu.exec(picture_->mapToGlobal(at));
}

void AssetWindow::LinkPicture() {
    std::string path = PicturePath();
    int style = editor_.Asset().fAsset_Picture_Style;
    // ChoosePicture may change path and style in place; a cancelled choice or a failed link leaves
    // the asset as it was. An empty linked name resets the style to 0.
    if (!ChoosePicture(this, path, style)) return;
    const PictureLinkResult linked = LinkPictureFile(path, settings_.image_folder, file_.prompter());
    if (!linked.ok) return;
    editor_.SetText("Asset_Picture", linked.file_name);
    editor_.SetPictureStyle(linked.file_name.empty() ? 0 : style);
    Display();
}

void AssetWindow::UnlinkPicture() {
    // Clears the link and resets the style to 0.
    editor_.SetText("Asset_Picture", "");
    editor_.SetPictureStyle(0);
    Display();
}

void AssetWindow::ShowFullPicture() {
    const std::string path = PicturePath();
    // A linked name whose file no longer exists is reported instead of shown.
    if (path.empty() || !QFileInfo::exists(ToQt(path))) {
        file_.prompter().Inform("Picture file is missing");
        return;
    }
    ShowPicturePreview(this, ToQt(path));
}

void AssetWindow::ChoosePictureStyle(int style) {
    // Only the picture is redrawn; no other field depends on the style.
    editor_.SetPictureStyle(style);
    DisplayPicture();
}

// ---------------------------------------------------------------- events

bool AssetWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event is always passed on after being looked at. Focus-out commits the field unless the
    // focus is going to Cancel; Leave's result is ignored here, as a refusal moves the focus
    // itself. Key release on a lookup field runs the type-ahead.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == picture_) {
        if (event->type() == QEvent::MouseButtonDblClick) LinkPicture();
        if (event->type() == QEvent::Resize) DisplayPicture();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && widget) {
        // Leaving towards Cancel skips the field's checks.
        if (QApplication::focusWidget() != cancel_) Leave(widget);
    } else if (event->type() == QEvent::KeyRelease) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && lookups_.count(edit)) LookupKey(edit, static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

void AssetWindow::keyPressEvent(QKeyEvent* event) {
    // Reaches the window only for keys a child did not take: F1 gives help, Escape cancels and
    // Enter saves as OK does.
    switch (event->key()) {
        case Qt::Key_F1:
            Help();
            return;
        case Qt::Key_Escape:
            CancelClicked();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OkClicked();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void AssetWindow::closeEvent(QCloseEvent* event) {
    // Set before the base handler, so focus leaving the fields as the window closes commits
    // nothing.
    closing_ = true;
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- opening through the table

QWidget* CreateAssetWindow(ScreenContext& context) {
    // The hooks capture the main window, file and settings by reference, so those must outlive the
    // window; the window itself is the parent of every finder and preview the hooks open.
    auto* window = new AssetWindow(context.file, context.settings, context.options);
    MainWindow& main = context.main;
    AssetWindowHooks hooks;
    hooks.show_help = [&main](int help_screen) { main.ShowHelp(help_screen); };
    CompanyFile& file = context.file;
    hooks.find = [window, &file](const AssetLookup& lookup,
                                 const std::string& typed) -> std::optional<AssetLookupEntry> {
        // Turns a picked entry into a lookup entry of key and name; nullopt stays nullopt.
        const auto entry = [](const std::optional<PickedEntry>& picked) {
            return picked ? std::optional<AssetLookupEntry>({picked->key, ToStd(picked->name)})
                          : std::nullopt;
        };
        switch (lookup.kind) {
            case AssetLookupKind::Header:
                // A header is picked among assets, starting from the typed text, and its asset ID
                // becomes the field's text.
                if (const auto header =
                        PickAsset(window, file, AssetPickMode::Headers, ToQt(typed), 0)) {
                    return AssetLookupEntry{header->asset_seq, ToStd(header->asset_id)};
                }
                return std::nullopt;
            case AssetLookupKind::Group:
                return entry(PickGroup(window, file, 0, ToQt(typed), false));
            case AssetLookupKind::Card:
                // Groups and headers start from the typed text; cards, custom lists, tax codes and
                // policies open without it.
                return entry(PickCard(window, file, lookup.subtype, 0));
            case AssetLookupKind::CustomList:
                return entry(PickCustomListEntry(window, file, lookup.subtype, 0));
            case AssetLookupKind::TaxCode:
                return entry(PickTaxCode(window, file, std::nullopt, 0));
            case AssetLookupKind::Policy:
                return entry(PickPolicy(window, file, 0));
        }
        return std::nullopt;
    };
    const ProgramSettings& settings = context.settings;
    hooks.show_journals = [window, &file, &settings, &main](AccountSlots& account_slots,
                                                            const std::string& id,
                                                            const std::string& name) {
        // The preview opens without blocking the asset window and deletes itself when closed; its
        // help goes to the main window.
        auto* preview = new JournalPreviewDialog(
            file, settings, account_slots, ToQt(id), ToQt(name),
            ToQt(TransactionTypeText(kTranAcquisition)),
            [&main](int help_screen) { main.ShowHelp(help_screen); }, window);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->open();
    };
    hooks.refresh_others = [&main] {
        // Refreshes every open asset list in the MDI area after a save, copy or delete.
        for (QMdiSubWindow* sub : main.MdiArea()->subWindowList()) {
            if (auto* list = qobject_cast<AssetListWindow*>(sub->widget())) list->Refresh();
        }
    };
    window->SetHooks(std::move(hooks));
    return window;
}

AssetWindow* OpenAssetScreen(MainWindow& main, int64_t asset_seq, int page) {
    // Finds or opens the screen by caption; anything that is not an asset window gives nullptr and
    // nothing is opened.
    auto* window = qobject_cast<AssetWindow*>(main.DisplayForm(AssetWindow::kCaption));
    if (window) window->OpenAsset(asset_seq, page);
    return window;
}

}  // namespace quillfen::app
