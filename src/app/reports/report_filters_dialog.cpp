/*
 * Builds the modal "Report Filters" dialog with one panel per filter question. Every panel is
 * always built, but it is shown only when the report asks its question. LoadFromFilter copies the
 * shared ReportFilter into all widgets. On OK, Answers reads only the shown panels and checks
 * dates, and ApplyFilterAnswers then validates the answers and writes them into the filter; any
 * refusal keeps the dialog open with focus on the likely field. Month columns are rotated to start
 * at the financial year's first month. A static runner lets RunReportFiltersDialog replace exec(),
 * and ScopedFilterDialogRunner installs and restores it.
 */
#include "app/reports/report_filters_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/qt_text.h"
#include "app/widgets/date_edit.h"
#include "app/widgets/pick_field.h"
#include "app/widgets/pick_lists.h"
#include "common/clock.h"
#include "data/asset_id.h"
#include "model/records/card.h"

namespace quillfen::app {
namespace {

using reports::Ask;

// Indexed by calendar month minus one; month 1 is "Jan".
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Function-local static so every caller shares one runner. It is empty until a
// ScopedFilterDialogRunner sets it, and RunReportFiltersDialog then falls back to exec().
FilterDialogRunner& Runner() {
    static FilterDialogRunner runner;
    return runner;
}

QComboBox* ChoiceBox(const QStringList& items) {
    auto* box = new QComboBox;
    box->addItems(items);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// Every panel label gets at least the width of the longest caption plus 12 pixels, so the fields
// in stacked panels line up.
QLabel* PanelLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    label->setMinimumWidth(
        label->fontMetrics().horizontalAdvance(QStringLiteral("Selected Asset Group:")) + 12);
    return label;
}

// One row of columns to choose from: the months of the year or the report levels.
QTableWidget* ColumnGrid(const QStringList& captions, QAbstractItemView::SelectionMode mode) {
    // A single row with one column per caption. Whole columns are selected, nothing is editable
    // and cells are fixed at 44 pixels.
    auto* grid = new QTableWidget(1, static_cast<int>(captions.size()));
    grid->setHorizontalHeaderLabels(captions);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectColumns);
    grid->setSelectionMode(mode);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setDefaultSectionSize(44);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int column = 0; column < grid->columnCount(); ++column) {
        grid->setItem(0, column, new QTableWidgetItem);
    }
    // Sizes the grid to exactly one row: width is the header length plus both frames, and height
    // is the header plus row 0 plus both frames. No scroll bars are ever needed.
    grid->setFixedSize(grid->horizontalHeader()->length() + 2 * grid->frameWidth(),
                       grid->horizontalHeader()->sizeHint().height() + grid->rowHeight(0) +
                           2 * grid->frameWidth());
    return grid;
}

// The clear comes first, so a negative or reversed range leaves nothing selected. For example,
// (2,4) selects columns 2 to 4 and makes column 2 current; NoUpdate moves the current cell without
// touching the selection.
void SelectColumns(QTableWidget* grid, int first, int last) {
    grid->clearSelection();
    if (first < 0 || last < first) return;
    grid->setRangeSelected(QTableWidgetSelectionRange(0, first, 0, last), true);
    grid->setCurrentCell(0, first, QItemSelectionModel::NoUpdate);
}

// The chosen columns, first to last; nullopt when none is chosen.
std::optional<std::pair<int, int>> SelectedColumns(const QTableWidget* grid) {
    // Merges every range into one span. For example, ranges 1–2 and 5–5 give (1,5).
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    if (ranges.isEmpty()) return std::nullopt;
    int first = ranges.front().leftColumn();
    int last = ranges.front().rightColumn();
    for (const QTableWidgetSelectionRange& range : ranges) {
        first = std::min(first, range.leftColumn());
        last = std::max(last, range.rightColumn());
    }
    return std::make_pair(first, last);
}

// An empty string is not all digits, so an empty ID is never padded.
bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The dialog keeps references to the file, the report and the filter, so all three must outlive
// it.
ReportFiltersDialog::ReportFiltersDialog(CompanyFile& file, const reports::AReportList& report,
                                         reports::ReportFilter& filter, QWidget* parent)
    : QDialog(parent), file_(file), report_(report), filter_(filter) {
    setWindowTitle(ToQt(kCaption));
    setModal(true);
    // first_month_ keeps its member default unless the file is open and has a financial year start
    // entered.
    if (file_.IsOpen() && file_.State().FinYearStart.IsEntered()) {
        first_month_ = file_.State().FinYearStart.Month();
    }

    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(ToQt(report_.sTitle));
    QFont bold = heading_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    heading_->setFont(bold);
    layout->addWidget(heading_);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);

    // In the order they read, which is also the order of the tab key.
    BuildAssetRange();
    // BuildSelection must run before BuildCards, because BuildCards connects to and reads
    // card_type_, which BuildSelection creates.
    BuildGroup();
    BuildSelection();
    BuildCards();
    BuildValueChoices();
    BuildPeriods();
    BuildDates();
    BuildOrders();
    BuildIdentifiers();

    auto* buttons = new QHBoxLayout;
    defaults_ = new QPushButton(tr("&Defaults"));
    defaults_->setAutoDefault(false);
    ok_ = new QPushButton(tr("&OK"));
    // OK is the default button and the others never become default, so Enter in a field always
    // triggers OK.
    ok_->setDefault(true);
    cancel_ = new QPushButton(tr("Cancel"));
    cancel_->setAutoDefault(false);
    buttons->addWidget(defaults_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Connects to the overridden accept, so OK validates before the dialog closes.
    connect(ok_, &QPushButton::clicked, this, &ReportFiltersDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &ReportFiltersDialog::reject);
    connect(defaults_, &QPushButton::clicked, this, &ReportFiltersDialog::Defaults);

    // Loads before choosing focus, because FirstField depends on the loaded All Assets radio
    // state.
    LoadFromFilter();
    if (QWidget* first = FirstField()) first->setFocus();
}

// Panel visibility is also recorded in shown_. Shows reads that record instead of isVisible, which
// stays false until the dialog itself is shown.
QWidget* ReportFiltersDialog::AddPanel(FilterPanel panel, bool shown) {
    auto* widget = new QWidget;
    widget->setVisible(shown);
    body_->addWidget(widget);
    panels_[panel] = widget;
    shown_[panel] = shown;
    return widget;
}

// A panel that was never added counts as not shown.
bool ReportFiltersDialog::Shows(FilterPanel panel) const {
    const auto it = shown_.find(panel);
    return it != shown_.end() && it->second;
}

QWidget* ReportFiltersDialog::Panel(FilterPanel panel) const {
    const auto it = panels_.find(panel);
    return it == panels_.end() ? nullptr : it->second;
}

bool ReportFiltersDialog::AsksLocation() const {
    return report_.Asks(Ask::SelectedLocation);
}

// ---------------------------------------------------------------- panels

void ReportFiltersDialog::BuildAssetRange() {
    QWidget* panel = AddPanel(FilterPanel::AssetRange, report_.Asks(Ask::SelectedAsset));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    all_assets_ = new QRadioButton(tr("All Assets"));
    asset_range_ = new QRadioButton(tr("Asset Range:"));
    auto* group = new QButtonGroup(panel);
    group->addButton(all_assets_);
    group->addButton(asset_range_);
    // Builds one row: a right-aligned label, the ID field, a "..." find button and the asset's
    // name. Column 0 is left for the radio buttons.
    const auto row = [&](int at, const QString& caption, QLineEdit*& field, QToolButton*& find,
                         QLabel*& name) {
        field = new QLineEdit;
        field->setMaximumWidth(130);
        find = new QToolButton;
        find->setText(QStringLiteral("..."));
        // NoFocus keeps the find button out of the tab order.
        find->setFocusPolicy(Qt::NoFocus);
        name = new QLabel;
        name->setMinimumWidth(200);
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        grid->addWidget(label, at, 1, Qt::AlignRight);
        grid->addWidget(field, at, 2);
        grid->addWidget(find, at, 3);
        grid->addWidget(name, at, 4);
        // Typing selects Asset Range and refreshes the name. ShowAsset rewrites the field with the
        // padded ID, so the typed text is put back afterwards, leaving only the name label
        // changed.
        connect(field, &QLineEdit::textEdited, this, [this, field, name](const QString& text) {
            asset_range_->setChecked(true);
            ShowAsset(field, name, ToStd(text.trimmed()));
            field->setText(text);
        });
        connect(find, &QToolButton::clicked, this, [this, field, name] { FindAsset(field, name); });
    };
    grid->addWidget(all_assets_, 0, 0);
    grid->addWidget(asset_range_, 1, 0);
    row(1, tr("&From:"), asset_from_, asset_from_find_, asset_from_name_);
    row(2, tr("T&o:"), asset_to_, asset_to_find_, asset_to_name_);
    grid->setColumnStretch(4, 1);
}

void ReportFiltersDialog::BuildGroup() {
    QWidget* panel = AddPanel(FilterPanel::Group, report_.Asks(Ask::SelectedGroup));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    all_groups_ = new QRadioButton(tr("All Asset Groups"));
    selected_group_ = new QRadioButton(tr("Selected Asset Group:"));
    auto* buttons = new QButtonGroup(panel);
    buttons->addButton(all_groups_);
    buttons->addButton(selected_group_);
    // The picker captures this local reference to the file rather than the dialog.
    CompanyFile& file = file_;
    group_ =
        new PickField([&file](QWidget* parent, int64_t current) -> std::optional<PickFieldChoice> {
            const std::optional<PickedEntry> picked = PickGroup(parent, file, current, {}, true);
            if (!picked) return std::nullopt;
            return PickFieldChoice{picked->key, picked->name};
        });
    // Picking a group also selects the Selected Asset Group radio.
    connect(group_, &PickField::Picked, this, [this] { selected_group_->setChecked(true); });
    grid->addWidget(all_groups_, 0, 0);
    grid->addWidget(selected_group_, 1, 0);
    grid->addWidget(group_, 1, 1);
    grid->setColumnStretch(1, 1);
}

QComboBox* ReportFiltersDialog::AddChoicePanel(FilterPanel which, bool shown,
                                               const QString& caption, const QStringList& items) {
    QWidget* panel = AddPanel(which, shown);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    QComboBox* box = ChoiceBox(items);
    row->addWidget(PanelLabel(caption, box));
    row->addWidget(box);
    row->addStretch(1);
    return box;
}

void ReportFiltersDialog::BuildSelection() {
    QStringList selections;
    // Three selection captions, indexed 0 to 2, come from the reports layer.
    for (int i = 0; i < 3; ++i) selections << ToQt(reports::AssetSelectionCaption(i));
    select_ = AddChoicePanel(FilterPanel::AssetSelection, report_.Asks(Ask::AssetListSelectAssets),
                             tr("&Select:"), selections);
    asset_order_ = ChoiceBox({tr("Asset ID"), tr("Asset Name"), tr("Depreciable Cost"),
                              tr("Opening Book Value"), tr("Opening Adjustable Value")});
    auto* order_label = new QLabel(tr("O&rder by:"));
    order_label->setBuddy(asset_order_);
    // Puts the Order by label and box after the Select label and combo (indices 0 and 1) and
    // before the stretch. They share the AssetSelection panel, so they show and hide with it.
    auto* row = static_cast<QHBoxLayout*>(Panel(FilterPanel::AssetSelection)->layout());
    row->insertWidget(2, order_label);
    row->insertWidget(3, asset_order_);

    // card_type_ stores index 0 for type 1; LoadFromFilter and Answers convert by one.
    card_type_ =
        AddChoicePanel(FilterPanel::CardType, report_.Asks(Ask::CardType), tr("Card &Type:"),
                       {tr("Locations"), tr("Cost Centres"), tr("Vendor"), tr("Custodian")});
}

void ReportFiltersDialog::BuildValueChoices() {
    book_tax_ = AddChoicePanel(FilterPanel::BookTax, report_.Asks(Ask::BookTax), tr("Report &on:"),
                               {tr("Asset Book Values"), tr("Asset Tax Values")});
    QStringList journals;
    for (int i = 0; i < 3; ++i) journals << ToQt(reports::JournalsCaption(i));
    journals_ = AddChoicePanel(FilterPanel::Journals, report_.Asks(Ask::Journals), tr("&Journals:"),
                               journals);
    QStringList transactions;
    for (int i = 0; i < reports::kTransactionsChoices; ++i) {
        transactions << ToQt(reports::TransactionsCaption(i));
    }
    transactions_ = AddChoicePanel(FilterPanel::Transactions, report_.Asks(Ask::Transactions),
                                   tr("Tra&nsactions:"), transactions);
}

void ReportFiltersDialog::BuildOrders() {
    list_order_ = AddChoicePanel(FilterPanel::AssetListOrder,
                                 report_.Asks(Ask::AssetListSelectedAssetOrderBy), tr("Order &by:"),
                                 {tr("Asset ID"), tr("Asset Name")});
    header_order_ =
        AddChoicePanel(FilterPanel::HeaderOrder, report_.Asks(Ask::AssetListSelectedHeaderSort),
                       tr("Order b&y:"), {tr("Header ID"), tr("Header Name")});
}

void ReportFiltersDialog::BuildCards() {
    // The card panel serves both questions. Whether it is about locations is fixed at build time
    // and sets the captions and the picked type.
    QWidget* panel = AddPanel(FilterPanel::Card, report_.Asks(Ask::SelectedCard) || AsksLocation());
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const bool location = AsksLocation();
    all_cards_ = new QRadioButton(location ? tr("All Locations") : tr("All Cards"));
    selected_card_ = new QRadioButton(location ? tr("Selected Location") : tr("Selected Card"));
    auto* buttons = new QButtonGroup(panel);
    buttons->addButton(all_cards_);
    buttons->addButton(selected_card_);
    CompanyFile& file = file_;
    card_ = new PickField([this, &file, location](
                              QWidget* parent, int64_t current) -> std::optional<PickFieldChoice> {
        // The type is read when the picker opens, so it follows the current Card Type choice. For
        // example, index 1 ("Cost Centres") gives type 2.
        const int type = location ? kCardLocation : card_type_->currentIndex() + 1;
        const std::optional<PickedEntry> picked = PickCard(parent, file, type, current);
        if (!picked) return std::nullopt;
        return PickFieldChoice{picked->key, picked->name};
    });
    connect(card_, &PickField::Picked, this, [this] { selected_card_->setChecked(true); });
    // A card chosen for one type is no answer for another.
    connect(card_type_, &QComboBox::activated, this, [this] {
        card_->Clear();
        all_cards_->setChecked(true);
    });
    grid->addWidget(all_cards_, 0, 0);
    grid->addWidget(selected_card_, 1, 0);
    grid->addWidget(card_, 1, 1);
    grid->setColumnStretch(1, 1);
}

void ReportFiltersDialog::BuildPeriods() {
    QStringList months;
    // Captions follow the rotated column order. With a July year start, column 0 is "Jul" and
    // column 6 is "Jan".
    for (int column = 0; column < 12; ++column) months << kMonthNames[MonthOfColumn(column) - 1];

    QWidget* picker = AddPanel(FilterPanel::MonthPicker,
                               report_.Asks(Ask::DepreciatedTo) || report_.Asks(Ask::MonthTo));
    auto* picker_row = new QHBoxLayout(picker);
    picker_row->setContentsMargins(0, 0, 0, 0);
    month_picker_ = ColumnGrid(months, QAbstractItemView::SingleSelection);
    picker_row->addWidget(PanelLabel(tr("Report for &Period:"), month_picker_), 0, Qt::AlignTop);
    picker_row->addWidget(month_picker_);
    picker_row->addStretch(1);

    QWidget* grid_panel = AddPanel(
        FilterPanel::MonthsGrid, report_.Asks(Ask::Months) || report_.Asks(Ask::DepreciatedPeriod));
    auto* grid_row = new QHBoxLayout(grid_panel);
    grid_row->setContentsMargins(0, 0, 0, 0);
    months_grid_ = ColumnGrid(months, QAbstractItemView::ContiguousSelection);
    grid_row->addWidget(PanelLabel(tr("Report for Pe&riod:"), months_grid_), 0, Qt::AlignTop);
    grid_row->addWidget(months_grid_);
    grid_row->addStretch(1);

    depn_method_ = AddChoicePanel(FilterPanel::DepnMethod, report_.Asks(Ask::DepnMethod),
                                  tr("Depreciation &Methods:"),
                                  {tr("All Methods"), tr("Full Depreciation on Purchase"),
                                   tr("Prime Cost and Diminishing Value")});

    QWidget* level_panel = AddPanel(FilterPanel::ReportLevel, report_.Asks(Ask::ReportLevel));
    auto* level_row = new QHBoxLayout(level_panel);
    level_row->setContentsMargins(0, 0, 0, 0);
    QStringList levels;
    // At least one level is always offered, even when DATAReportLevels is zero or negative. Three
    // levels give columns "1", "2" and "3".
    for (int level = 1; level <= std::max(1, report_.DATAReportLevels); ++level) {
        levels << QString::number(level);
    }
    levels_ = ColumnGrid(levels, QAbstractItemView::SingleSelection);
    level_row->addWidget(PanelLabel(tr("Report &Level:"), levels_), 0, Qt::AlignTop);
    level_row->addWidget(levels_);
    level_row->addStretch(1);
}

void ReportFiltersDialog::BuildDates() {
    QWidget* range = AddPanel(FilterPanel::DateRange, report_.Asks(Ask::DateRange));
    auto* range_row = new QHBoxLayout(range);
    range_row->setContentsMargins(0, 0, 0, 0);
    date_from_ = new DateEdit;
    date_to_ = new DateEdit;
    // The Insurance Renewal Valuation report gets its own caption for the first date.
    date_from_label_ =
        PanelLabel(report_.sTitle == "Insurance Renewal Valuation" ? tr("Expiry Date &From")
                                                                   : tr("Date &From:"),
                   date_from_);
    range_row->addWidget(date_from_label_);
    range_row->addWidget(date_from_);
    auto* to_label = new QLabel(tr("Date &To:"));
    to_label->setBuddy(date_to_);
    range_row->addWidget(to_label);
    range_row->addWidget(date_to_);
    range_row->addStretch(1);

    QWidget* as_at = AddPanel(FilterPanel::AsAtDate, report_.Asks(Ask::AsAtDate));
    auto* as_at_row = new QHBoxLayout(as_at);
    as_at_row->setContentsMargins(0, 0, 0, 0);
    as_at_ = new DateEdit;
    as_at_row->addWidget(PanelLabel(tr("&As At Date:"), as_at_));
    as_at_row->addWidget(as_at_);
    as_at_row->addStretch(1);
}

void ReportFiltersDialog::BuildIdentifiers() {
    QWidget* panel = AddPanel(FilterPanel::CardIdentifiers, report_.Asks(Ask::CardTypeIdentifiers));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    QStringList types;
    types << tr("All Cards") << tr("Locations") << tr("Cost Centres") << tr("Vendor")
          << tr("Custodian") << tr("Service Provider");
    id_card_type_ = ChoiceBox(types);
    identifiers_ = new QLineEdit;
    post_code_ = new QLineEdit;
    post_code_->setMaximumWidth(100);
    grid->addWidget(PanelLabel(tr("Card T&ype:"), id_card_type_), 0, 0);
    grid->addWidget(id_card_type_, 0, 1, Qt::AlignLeft);
    grid->addWidget(PanelLabel(tr("&Identifiers:"), identifiers_), 1, 0);
    grid->addWidget(identifiers_, 1, 1);
    grid->addWidget(PanelLabel(tr("Post &Code:"), post_code_), 2, 0);
    grid->addWidget(post_code_, 2, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
}

// ---------------------------------------------------------------- months

int ReportFiltersDialog::MonthOfColumn(int column) const {
    // Rotates column to month from first_month_. With first_month_ 7, column 0 is 7 and column 5
    // is (7+5)%12=0, shown as 12; column 6 is 1.
    const int month = (first_month_ + column) % 12;
    return month == 0 ? 12 : month;
}

// Returns -1 for any value no column maps to, such as 0 for an unset month.
int ReportFiltersDialog::ColumnOfMonth(int month) const {
    for (int column = 0; column < 12; ++column) {
        if (MonthOfColumn(column) == month) return column;
    }
    return -1;
}

// ---------------------------------------------------------------- values

void ReportFiltersDialog::ShowAsset(QLineEdit* field, QLabel* name, const std::string& id) {
    // A numeric ID shows as the lists show it, zero-padded to ten digits.
    field->setText(ToQt(AllDigits(id) ? FormatAssetID(id) : id));
    // The sequence is 0 for an empty ID or a closed file. It is also 0 when no asset matches,
    // which leaves the name blank.
    const int64_t seq = id.empty() || !file_.IsOpen() ? 0 : AssetSeqFromID(file_, id);
    name->setText(seq == 0
                      ? QString()
                      : ToQt(file_.LookupString(
                            "SELECT Asset_Description FROM tblAsset WHERE Asset_Seq = ?", seq)));
}

// Opens the picker seeded with the typed text. Cancelling changes nothing; a pick also selects
// Asset Range.
void ReportFiltersDialog::FindAsset(QLineEdit* field, QLabel* name) {
    const std::optional<PickedAsset> picked =
        PickAsset(this, file_, AssetPickMode::HeadersAndDetail, field->text().trimmed(), 0);
    if (!picked) return;
    asset_range_->setChecked(true);
    field->setText(picked->asset_id);
    name->setText(picked->description);
}

// Fills every panel, hidden or shown, from the shared filter.
void ReportFiltersDialog::LoadFromFilter() {
    const reports::ReportFilter& f = filter_;
    ShowAsset(asset_from_, asset_from_name_, f.AssetIDFrom);
    ShowAsset(asset_to_, asset_to_name_, f.AssetIDTo);
    (f.AssetIDFrom.empty() ? all_assets_ : asset_range_)->setChecked(true);

    // Only a positive sequence counts as a chosen group.
    if (f.SelectedGroupSeq > 0) {
        group_->SetChoice({f.SelectedGroupSeq, ToQt(f.SelectedGroupName)});
        selected_group_->setChecked(true);
    } else {
        group_->Clear();
        all_groups_->setChecked(true);
    }
    // Stored indices are clamped, so an out-of-range value lands on the nearest valid item.
    select_->setCurrentIndex(std::clamp(f.AssetSelection, 0, select_->count() - 1));
    asset_order_->setCurrentIndex(std::clamp(f.AssetOrder, 0, asset_order_->count() - 1));
    // The filter's CardType is 1-based and the combo is 0-based.
    card_type_->setCurrentIndex(std::clamp(f.CardType - 1, 0, card_type_->count() - 1));

    // Location reports keep their choice in separate location fields of the filter.
    const int64_t card_seq = AsksLocation() ? f.SelectedLocationSeq : f.SelectedCardSeq;
    const std::string& card_name = AsksLocation() ? f.SelectedLocationName : f.SelectedCardName;
    if (card_seq > 0) {
        card_->SetChoice({card_seq, ToQt(card_name)});
        selected_card_->setChecked(true);
    } else {
        card_->Clear();
        all_cards_->setChecked(true);
    }
    book_tax_->setCurrentIndex(std::clamp(f.BookTax, 0, 1));
    journals_->setCurrentIndex(std::clamp(f.JournalsChoice, 0, journals_->count() - 1));
    transactions_->setCurrentIndex(std::clamp(f.TransactionsChoice, 0, transactions_->count() - 1));
    depn_method_->setCurrentIndex(std::clamp(f.DepnMethodChoice, 0, depn_method_->count() - 1));
    list_order_->setCurrentIndex(std::clamp(f.AssetListOrder, 0, 1));
    header_order_->setCurrentIndex(std::clamp(f.HeaderOrder, 0, 1));

    // An unentered date gives column -1, so nothing is selected.
    const Date picked = report_.Asks(Ask::DepreciatedTo) ? f.DepreciatedTo : f.MonthTo;
    const int picked_column = picked.IsEntered() ? ColumnOfMonth(picked.Month()) : -1;
    SelectColumns(month_picker_, picked_column, picked_column);
    const int from = ColumnOfMonth(f.FromMonth);
    const int to = ColumnOfMonth(f.ToMonth);
    // A reversed or unknown start falls back to the single ToMonth column, or column 0 when
    // ToMonth is unknown too. For example, from=5 and to=2 selects column 2 only.
    if (from >= 0 && to >= from) {
        SelectColumns(months_grid_, from, to);
    } else {
        SelectColumns(months_grid_, std::max(0, to), std::max(0, to));
    }
    // The level chosen before, within this report's levels; the last when none was.
    const int levels = levels_->columnCount();
    // For example, with 3 levels, a stored 0 gives level 3 (column 2) and a stored 5 is capped to
    // 3.
    const int level = f.ReportLevel <= 0 ? levels : std::min(f.ReportLevel, levels);
    SelectColumns(levels_, level - 1, level - 1);

    date_from_->SetDate(f.DateFrom);
    date_to_->SetDate(f.DateTo);
    // The As At field shows the same stored date as Date To.
    as_at_->SetDate(f.DateTo);
    id_card_type_->setCurrentIndex(
        std::clamp(f.IdentifiersCardType, 0, id_card_type_->count() - 1));
    identifiers_->setText(ToQt(f.Identifiers));
    post_code_->setText(ToQt(f.PostCode));
}

// Reads only the shown panels, so answers for hidden ones keep their defaults. It returns nullopt
// and sets *refused when a date can't be read; refused must be non-null whenever a date panel is
// shown.
std::optional<reports::FilterAnswers> ReportFiltersDialog::Answers(QWidget** refused) {
    reports::FilterAnswers a;
    if (Shows(FilterPanel::AssetRange)) {
        if (all_assets_->isChecked()) {
            a.AllAssets = true;
        } else {
            a.AssetIDFrom = ToStd(asset_from_->text().trimmed());
            a.AssetIDTo = ToStd(asset_to_->text().trimmed());
        }
    }
    if (Shows(FilterPanel::Group)) {
        // Selected with no key picked counts as all groups.
        if (selected_group_->isChecked() && group_->Key() > 0) {
            a.GroupSeq = group_->Key();
            a.GroupName = ToStd(group_->TextField()->text());
        } else {
            a.AllGroups = true;
        }
    }
    if (Shows(FilterPanel::AssetSelection)) {
        a.AssetSelection = select_->currentIndex();
        a.AssetOrder = asset_order_->currentIndex();
    }
    if (Shows(FilterPanel::CardType)) a.CardType = card_type_->currentIndex() + 1;
    if (Shows(FilterPanel::Card)) {
        if (selected_card_->isChecked() && card_->Key() > 0) {
            a.CardSeq = card_->Key();
            a.CardName = ToStd(card_->TextField()->text());
        } else {
            a.AllCards = true;
        }
    }
    if (Shows(FilterPanel::BookTax)) a.BookTax = book_tax_->currentIndex();
    if (Shows(FilterPanel::Journals)) a.JournalsChoice = journals_->currentIndex();
    if (Shows(FilterPanel::Transactions)) a.TransactionsChoice = transactions_->currentIndex();
    if (Shows(FilterPanel::DepnMethod)) a.DepnMethodChoice = depn_method_->currentIndex();
    if (Shows(FilterPanel::AssetListOrder)) a.AssetListOrder = list_order_->currentIndex();
    if (Shows(FilterPanel::HeaderOrder)) a.HeaderOrder = header_order_->currentIndex();
    if (Shows(FilterPanel::MonthPicker)) {
        if (const auto columns = SelectedColumns(month_picker_)) {
            // The picker allows a single selection, so its first column is the month.
            a.MonthPicked = MonthOfColumn(columns->first);
        }
    }
    if (Shows(FilterPanel::MonthsGrid)) {
        if (const auto columns = SelectedColumns(months_grid_)) {
            a.FromMonth = MonthOfColumn(columns->first);
            a.ToMonth = MonthOfColumn(columns->second);
        }
    }
    if (Shows(FilterPanel::ReportLevel)) {
        // Levels are 1-based, so column 2 gives level 3.
        if (const auto columns = SelectedColumns(levels_)) a.ReportLevel = columns->first + 1;
    }
    // Shows the format message and names the refused field before failing.
    const auto read_date = [&](DateEdit* field, std::optional<Date>& target) {
        const std::optional<Date> date = field->GetDate();
        if (!date) {
            file_.prompter().Inform("Please enter the date as dd/mm/yyyy.");
            *refused = field;
            return false;
        }
        target = *date;
        return true;
    };
    // Short-circuits: when Date From fails, Date To is not read and only one message appears.
    if (Shows(FilterPanel::DateRange) &&
        (!read_date(date_from_, a.DateFrom) || !read_date(date_to_, a.DateTo))) {
        return std::nullopt;
    }
    if (Shows(FilterPanel::AsAtDate) && !read_date(as_at_, a.AsAtDate)) return std::nullopt;
    if (Shows(FilterPanel::CardIdentifiers)) {
        a.IdentifiersCardType = id_card_type_->currentIndex();
        a.Identifiers = ToStd(identifiers_->text());
        a.PostCode = ToStd(post_code_->text());
    }
    return a;
}

QWidget* ReportFiltersDialog::FirstField() const {
    // Returns the first focusable widget of the first shown panel, in panels_ order. Asset range
    // and the date panels have their own choices.
    for (const auto& [panel, widget] : panels_) {
        if (!Shows(panel)) continue;
        if (panel == FilterPanel::AssetRange) {
            return all_assets_->isChecked() ? static_cast<QWidget*>(all_assets_) : asset_from_;
        }
        if (panel == FilterPanel::DateRange) return date_from_;
        if (panel == FilterPanel::AsAtDate) return as_at_;
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            // Accepts StrongFocus and TabFocus, since both include the tab bit.
            if (child->focusPolicy() & Qt::TabFocus) return child;
        }
    }
    return nullptr;
}

// Matches by substring of the refusal text; any other refusal focuses FirstField.
QWidget* ReportFiltersDialog::RefusedField(const std::string& refusal) const {
    // The two answers the dialog's own controls can get wrong: a period whose months
    // are the wrong way round and a date range likewise.
    if (Shows(FilterPanel::MonthsGrid) && refusal.find("month") != std::string::npos) {
        return months_grid_;
    }
    if (Shows(FilterPanel::DateRange) && refusal.find("Date From") != std::string::npos) {
        return date_from_;
    }
    return FirstField();
}

// Two checks: first unreadable dates, then the rules in ApplyFilterAnswers. The dialog stays open
// after either failure.
void ReportFiltersDialog::accept() {
    QWidget* refused = nullptr;
    const std::optional<reports::FilterAnswers> answers = Answers(&refused);
    if (!answers) {
        if (refused) refused->setFocus();
        return;
    }
    const std::string refusal =
        reports::ApplyFilterAnswers(filter_, report_, *answers, file_.State());
    if (!refusal.empty()) {
        file_.prompter().Inform(refusal);
        if (QWidget* field = RefusedField(refusal)) field->setFocus();
        return;
    }
    QDialog::accept();
}

void ReportFiltersDialog::Defaults() {
    // Resets the shared filter at once and reloads the widgets; Cancel afterwards does not restore
    // the earlier values.
    reports::ResetReportFilter(filter_, file_.State(), Today());
    LoadFromFilter();
}

void ReportFiltersDialog::Cascade(int open_windows) {
    const QWidget* main = parentWidget();
    const QPoint origin = main ? main->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    // Offsets from the main window's top-left by 23 pixels per open window. For example, 2 windows
    // place it at (74, 110).
    move(origin + QPoint(28 + 23 * open_windows, 64 + 23 * open_windows));
}

void ReportFiltersDialog::keyPressEvent(QKeyEvent* event) {
    // F1 is consumed only when a help hook is set; otherwise default key handling applies.
    if (event->key() == Qt::Key_F1 && show_help_) {
        show_help_(kHelpScreen);
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- running

int RunReportFiltersDialog(ReportFiltersDialog& dialog) {
    // An installed runner decides the result code instead of exec().
    if (Runner()) return Runner()(dialog);
    return dialog.exec();
}

ScopedFilterDialogRunner::ScopedFilterDialogRunner(FilterDialogRunner runner)
    : previous_(std::move(Runner())) {
    Runner() = std::move(runner);
}

ScopedFilterDialogRunner::~ScopedFilterDialogRunner() {
    Runner() = std::move(previous_);
}

}  // namespace quillfen::app
