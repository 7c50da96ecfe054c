/*
 * Shows the Balancing Charge screen: a header of figures, an editable grid of receiving assets,
 * and a footer of totals, all drawn from a BalancingChargeWindow it owns by value. Edits in the
 * grid arrive through cellChanged, are queued until the cell's editor has closed, and are then
 * passed to the window, and each change redraws the grid and totals from the window. The showing_
 * flag marks changes the code makes itself, so they do not feed back as user edits. OK makes any
 * pending cell edit arrive first and then runs the caller's commit; a refusal leaves the dialog
 * open with the focus on the field it names.
 */
#include "app/balancing/balancing_charge_dialog.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "app/qt_text.h"
#include "app/widgets/money_edit.h"
#include "app/widgets/pick_lists.h"

namespace quillfen::app {
namespace {

// A typed charge value: the display format's separators are allowed, and a text that
// is not a number counts as 0.
Money TypedMoney(QString text) {
    // The comma and dollar signs are stripped before parsing, so "$1,250.00" is parsed as
    // "1250.00".
    text.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
    const std::optional<Money> value = Money::Parse(ToStd(text.trimmed()));
    // A value that fails to parse becomes a default Money.
    return value ? *value : Money();
}

QTableWidgetItem* Cell(const QString& text, bool editable, bool right_aligned = false) {
    auto* item = new QTableWidgetItem(text);
    // Every cell is enabled and selectable, and only the caller decides whether it can also be
    // edited.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    if (right_aligned) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

BalancingChargeDialog::BalancingChargeDialog(CompanyFile& file, const ProgramSettings& settings,
                                             BalancingChargeWindow window, Commit commit,
                                             ShowHelpFunction help, QWidget* parent)
    : QDialog(parent),
      file_(file),
      settings_(settings),
      window_(std::move(window)),
      commit_(std::move(commit)),
      help_(std::move(help)) {
    setWindowTitle(ToQt(kCaption));
    const BalancingChargeSubject& subject = window_.Subject();

    auto* header = new QFormLayout;
    AddFigure(header, tr("Asset ID:"))->setText(ToQt(subject.sold_id));
    AddFigure(header, tr("Name:"))->setText(ToQt(subject.description));
    AddFigure(header, tr("Transaction Date:"))->setText(ToQt(subject.transaction_date.ToDisplay()));
    AddFigure(header, tr("Assessable Gain:"))->setText(MoneyText(subject.gain, settings_));
    amount_to_offset_ = new MoneyEdit;
    amount_to_offset_->setObjectName("amount_to_offset");
    // The field starts from the window's amount, and from then on it is read back only when
    // editing finishes.
    amount_to_offset_->SetValue(window_.AmountToOffset());
    auto* amount_label = new QLabel(tr("Amount to Offset:"));
    amount_label->setBuddy(amount_to_offset_);
    header->addRow(amount_label, amount_to_offset_);
    // No value is set here; ShowTotals fills this figure in each time the rows are redrawn.
    AddFigure(header, tr("Assessable Gain After Offset:"));
    if (subject.settling) {
        AddFigure(header, tr("Settlement Due Date:"))->setText(ToQt(subject.due_date.ToDisplay()));
    }

    grid_ = new QTableWidget(0, kColumns);
    grid_->setObjectName("grid");
    grid_->setHorizontalHeaderLabels({QString(), tr("Asset ID"), tr("Name"), tr("Asset Cost"),
                                      tr("OUDC"), tr("Allowed Charge"), tr("Charge Value")});
    grid_->verticalHeader()->hide();
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start editing the current cell, so an asset ID can be typed
    // straight into the grid.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->horizontalHeader()->setSectionResizeMode(kPick, QHeaderView::Fixed);
    // The pick column stays fixed, just wide enough for the "…" button at the current font.
    grid_->setColumnWidth(kPick, grid_->fontMetrics().height() + 10);
    grid_->setColumnWidth(kAssetID, 100);
    grid_->setColumnWidth(kName, 220);
    grid_->horizontalHeader()->setStretchLastSection(true);

    auto* footer = new QFormLayout;
    AddFigure(footer, tr("Total allowed Charge Value of selected Assets:"));
    AddFigure(footer, tr("Amount to Offset This Year:"));
    AddFigure(footer, tr("Amount to Offset Next Year:"));

    auto* buttons = new QHBoxLayout;
    delete_ = ::quillfen::app::AddButton(buttons, tr("&Delete"), "delete");
    buttons->addStretch(1);
    ok_ = ::quillfen::app::AddButton(buttons, tr("&OK"), "ok");
    ok_->setDefault(true);
    // Escape closes with Cancel, as QDialog does.

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(grid_, 1);
    layout->addLayout(footer);
    layout->addLayout(buttons);

    // editingFinished fires on Enter or when the field loses focus, and only then does the amount
    // reach the window.
    connect(amount_to_offset_, &QLineEdit::editingFinished, this,
            &BalancingChargeDialog::AmountToOffsetLeft);
    connect(grid_, &QTableWidget::cellChanged, this, &BalancingChargeDialog::CellChanged);
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { CurrentCellChanged(row, column); });
    connect(delete_, &QPushButton::clicked, this, &BalancingChargeDialog::DeleteCurrentRow);
    connect(ok_, &QPushButton::clicked, this, &BalancingChargeDialog::accept);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [this] {
        if (help_) help_(kHelpScreen);
    });

    // An empty row is added before the first draw, so the grid always starts with a row for typing
    // the first asset ID.
    window_.AddEmptyRow();
    ShowRows();
    resize(sizeHint().expandedTo(QSize(860, 480)));
}

QLabel* BalancingChargeDialog::AddFigure(QFormLayout* form, const QString& label) {
    auto* value = new QLabel;
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(label, value);
    // Figures are keyed by their translated label text, so ShowTotals and FigureText must pass
    // exactly the same tr() string, and a label that is used twice keeps only the last QLabel.
    figures_[label] = value;
    return value;
}

QString BalancingChargeDialog::FigureText(const QString& label) const {
    const auto it = figures_.find(label);
    // An unknown label gives an empty string instead of failing.
    return it == figures_.end() ? QString() : it->second->text();
}

void BalancingChargeDialog::AmountToOffsetLeft() {
    const std::optional<Money> typed = amount_to_offset_->Value();
    // Empty or invalid input is passed on as a default Money, and it is the window that accepts or
    // refuses it.
    const BalancingChargeOutcome set = window_.SetAmountToOffset(typed ? *typed : Money());
    // On a refusal the focus returns to the field and the rows are not redrawn.
    if (!set) {
        amount_to_offset_->setFocus();
        return;
    }
    // A large business's charge values follow the amount.
    ShowRows();
}

void BalancingChargeDialog::EnterAssetID(int row, const QString& typed) {
    // A blank ID is ignored, so leaving an empty cell changes nothing.
    if (typed.trimmed().isEmpty()) return;
    BalancingChargeOutcome chosen = window_.ChooseAsset(row, ToStd(typed.trimmed()));
    // When the window cannot match the ID but asks for a pick, the asset picker opens with the
    // typed text filled in.
    if (!chosen && chosen.pick_asset) {
        const std::optional<PickedAsset> picked =
            PickAsset(this, file_, AssetPickMode::Detail, typed.trimmed(), 0);
        if (!picked) {
            // After the picker is cancelled the grid is redrawn, which puts the row's cell text
            // back from the window, and the focus returns to the ID cell.
            ShowRows();
            FocusRow(row, kAssetID);
            return;
        }
        chosen = window_.ChooseAssetSeq(row, picked->asset_seq);
    }
    Chosen(row, chosen);
}

void BalancingChargeDialog::PickAssetForRow(int row) {
    const std::optional<PickedAsset> picked =
        PickAsset(this, file_, AssetPickMode::Detail, QString(), 0);
    if (picked) Chosen(row, window_.ChooseAssetSeq(row, picked->asset_seq));
}

void BalancingChargeDialog::Chosen(int row, const BalancingChargeOutcome& outcome) {
    // An accepted asset on the last row opens the next one.
    if (outcome) window_.AddEmptyRow();
    ShowRows();
    // Success moves to the Charge Value cell when charges are typed, or to the ID cell when the
    // window computes them; a refusal always returns to the ID cell.
    FocusRow(row, outcome ? (window_.ChargesComputed() ? kAssetID : kCharge) : kAssetID);
}

void BalancingChargeDialog::EnterChargeValue(int row, const QString& typed) {
    // Computed charges are never taken from the grid, even when a cell is edited.
    if (window_.ChargesComputed()) return;
    const BalancingChargeOutcome set = window_.SetChargeValue(row, TypedMoney(typed));
    ShowRows();
    // The focus stays on the Charge Value cell only when the value was refused.
    if (!set) FocusRow(row, kCharge);
}

void BalancingChargeDialog::CellChanged(int row, int column) {
    // Changes made by ShowRows, FocusRow and the proposal in CurrentCellChanged all set showing_
    // and are skipped here.
    if (showing_) return;
    // The text is taken now, because by the time the queued call runs, ShowRows may have replaced
    // the item.
    const QString text = grid_->item(row, column) ? grid_->item(row, column)->text() : QString();
    // Handled once the cell's editor has let go of its item: the rows are redrawn.
    QMetaObject::invokeMethod(
        this,
        [this, row, column, text] {
            if (column == kAssetID) EnterAssetID(row, text);
            if (column == kCharge) EnterChargeValue(row, text);
        },
        Qt::QueuedConnection);
}

void BalancingChargeDialog::CurrentCellChanged(int row, int column) {
    // Entering a charge value that is still 0 proposes the row's opening value or cost.
    if (showing_ || column != kCharge || window_.ChargesComputed()) return;
    // A row outside the window's list, such as -1 when no cell is current, is ignored.
    if (row < 0 || row >= static_cast<int>(window_.Rows().size())) return;
    const BalancingChargeRow& r = window_.Rows()[static_cast<size_t>(row)];
    // A row with no asset (sequence 0) or one that already has a charge is left as it is.
    if (r.asset_seq == 0 || r.charge != Money()) return;
    // The proposal is written to the cell with showing_ set, so CellChanged ignores it; the window
    // is told of it only when a later edit of the cell raises cellChanged.
    showing_ = true;
    grid_->item(row, kCharge)->setText(MoneyText(window_.ProposedChargeValue(row), settings_));
    showing_ = false;
}

void BalancingChargeDialog::DeleteCurrentRow() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    window_.DeleteRow(row);
    // The window is asked for an empty row again, so the grid keeps a row for typing after the
    // delete.
    window_.AddEmptyRow();
    ShowRows();
    // The row is clamped to the last row, so deleting the bottom row moves the focus to the row
    // that is now at the bottom.
    FocusRow(std::min(row, grid_->rowCount() - 1), kAssetID);
}

void BalancingChargeDialog::accept() {
    // A cell still being typed in commits its value as it loses the focus.
    ok_->setFocus();
    // sendPostedEvents runs the edit that CellChanged queued for this dialog, so commit_ sees the
    // last value typed before OK was pressed.
    QCoreApplication::sendPostedEvents(this);
    const BalancingChargeOutcome done = commit_(window_);
    if (!done) {
        if (done.field == BalancingChargeField::AmountToOffset) {
            amount_to_offset_->setFocus();
        } else {
            // A refusal that names no row (row -1) focuses row 0's ID cell; a named row gets its
            // Charge Value cell.
            FocusRow(std::max(done.row, 0), done.row >= 0 ? kCharge : kAssetID);
        }
        return;
    }
    QDialog::accept();
}

void BalancingChargeDialog::FocusRow(int row, int column) {
    if (row < 0 || row >= grid_->rowCount()) return;
    grid_->setFocus();
    // The earlier value of showing_ is restored instead of cleared, so a call made while the grid
    // is being drawn does not end that guard early.
    const bool was = showing_;
    showing_ = true;
    // With showing_ set, the cell move does not set off the charge proposal in CurrentCellChanged.
    grid_->setCurrentCell(row, column);
    showing_ = was;
}

void BalancingChargeDialog::ShowRows() {
    showing_ = true;
    const std::vector<BalancingChargeRow>& rows = window_.Rows();
    const bool typed_charges = !window_.ChargesComputed();
    // Every item and pick button is created again on each redraw, so pointers to old cells do not
    // stay valid across a call.
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const BalancingChargeRow& r = rows[static_cast<size_t>(i)];
        const bool chosen = r.asset_seq != 0;
        // Money columns stay blank until the row has an asset, so the empty entry row shows no
        // zero amounts.
        const auto money = [&](Money m) { return chosen ? MoneyText(m, settings_) : QString(); };
        grid_->setItem(i, kPick, Cell(QString(), false));
        grid_->setItem(i, kAssetID, Cell(ToQt(r.asset_id), true));
        grid_->setItem(i, kName, Cell(ToQt(r.description), false));
        grid_->setItem(i, kCost, Cell(money(r.cost), false, true));
        grid_->setItem(i, kOUDC, Cell(money(r.tax_owdv), false, true));
        grid_->setItem(i, kAllowed, Cell(money(window_.AllowedCharge(r)), false, true));
        // Charge Value can be edited only for a chosen asset and only while charges are typed
        // rather than computed.
        grid_->setItem(i, kCharge, Cell(money(r.charge), typed_charges && chosen, true));
        auto* pick = new QToolButton;
        pick->setText(QStringLiteral("…"));
        pick->setToolTip(tr("Select Asset"));
        pick->setFocusPolicy(Qt::NoFocus);
        // The row index is captured by value, and the button is rebuilt on each redraw, so after a
        // delete it always refers to its current row.
        connect(pick, &QToolButton::clicked, this, [this, i] { PickAssetForRow(i); });
        grid_->setCellWidget(i, kPick, pick);
    }
    showing_ = false;
    ShowTotals();
}

void BalancingChargeDialog::ShowTotals() {
    const BalancingChargeTotals totals = window_.Totals();
    // These keys must match the tr() labels given to AddFigure in the constructor, or operator[]
    // would create new null entries.
    figures_[tr("Assessable Gain After Offset:")]->setText(
        MoneyText(totals.gain_after_offset, settings_));
    figures_[tr("Total allowed Charge Value of selected Assets:")]->setText(
        MoneyText(totals.allowed, settings_));
    figures_[tr("Amount to Offset This Year:")]->setText(MoneyText(totals.this_year, settings_));
    figures_[tr("Amount to Offset Next Year:")]->setText(MoneyText(totals.next_year, settings_));
}

}  // namespace quillfen::app
