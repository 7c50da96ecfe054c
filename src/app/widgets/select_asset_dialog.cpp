/*
 * Shows the assets held by a SelectAsset state in a table and keeps the two in step.
 * AssetPickModel reads the state's Shown indexes into its Rows. The dialog's slots feed typing and
 * the "Search in:" choice into the state, then reset the model and reselect the state's current
 * row, and selection changes are written back with SetCurrent. Choose copies the current row so
 * Chosen() stays valid after the dialog closes. Closed assets are flagged through a custom role
 * read by the model's foreground colour and by the row delegate.
 */
#include "app/widgets/select_asset_dialog.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/widgets/current_row.h"
#include "app/widgets/look_for_edit.h"

namespace quillfen::app {
namespace {

const QColor kSelectedBackground(0, 103, 206);
const QColor kClosedText(Qt::gray);           // sold or written off
const QColor kClosedSelectedText(192, 192, 192);  // silver

// A role past Qt::UserRole that carries the row's sold-or-written-off flag, so the delegate can
// test it directly.
constexpr int kClosedRole = Qt::UserRole + 1;

// A sold or written-off asset stays silver when selected, not white.
class AssetRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    // The base call fills the option first, including the grey ForegroundRole text; only the
    // selected-text colour is then changed, so a closed row keeps silver text on the blue
    // selection while other rows turn white.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(kClosedRole).toBool()) {
            option->palette.setColor(QPalette::HighlightedText, kClosedSelectedText);
        }
    }
};

}  // namespace

// The shown assets: ID, description and the mode's third column.
class AssetPickModel : public QAbstractTableModel {
  public:
    AssetPickModel(const SelectAsset& state, QObject* parent)
        : QAbstractTableModel(parent), state_(state) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(state_.Shown().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid()) return 0;
        // Headers mode shows ID and description only; other modes add the column named by
        // AssetPickThirdHeading.
        return state_.Mode() == AssetPickMode::Headers ? 2 : 3;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        // The view row indexes Shown(), which in turn indexes Rows(); e.g. if narrowing leaves
        // Shown() = {4, 9}, view row 1 shows Rows()[9].
        const AssetPickRow& row = state_.Rows()[state_.Shown()[static_cast<size_t>(index.row())]];
        if (role == kClosedRole) return row.sold_or_written_off;
        if (role == Qt::ForegroundRole && row.sold_or_written_off) return kClosedText;
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
            case 0: return ToQt(row.asset_id);
            case 1: return ToQt(row.description);
            default: return ToQt(AssetPickThirdCell(row, state_.Mode()));
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        switch (section) {
            case 0: return QStringLiteral("Asset ID");
            case 1: return QStringLiteral("Description");
            default: return ToQt(AssetPickThirdHeading(state_.Mode()));
        }
    }
    // An empty reset is enough because the model keeps no data of its own; it makes the view
    // requery everything after the state's shown set changes.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

  private:
    const SelectAsset& state_;
};

SelectAssetDialog::SelectAssetDialog(CompanyFile& file, AssetPickMode mode, QWidget* parent)
    : QDialog(parent), state_(file, mode) {
    setWindowTitle(kCaption);

    auto* look_label = new QLabel(tr("Look for:"), this);
    look_for_ = new LookForEdit(this);
    look_label->setBuddy(look_for_);
    auto* search_label = new QLabel(tr("Search in:"), this);
    search_in_ = new QComboBox(this);
    search_in_->addItems({tr("Asset ID"), tr("Name")});
    search_label->setBuddy(search_in_);

    // The model keeps a reference to state_, which the initializer list has already built.
    model_ = new AssetPickModel(state_, this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->setItemDelegate(new AssetRowDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setShowGrid(false);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    QPalette palette = table_->palette();
    // Both Active and Inactive are set so the blue selection looks the same when focus is in "Look
    // for:".
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, kSelectedBackground);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    table_->setPalette(palette);
    table_->setColumnWidth(0, 110);
    table_->setColumnWidth(1, 300);
    table_->setMinimumWidth(mode == AssetPickMode::Headers ? 450 : 550);
    // Sixteen rows tall: a 16-pixel font gives rows of 22 pixels (height plus 6), so at least 352
    // pixels.
    table_->setMinimumHeight(table_->verticalHeader()->defaultSectionSize() * 16);
    look_for_->SetList(table_);

    select_ = new QPushButton(tr("&Select"), this);
    close_ = new QPushButton(tr("Cl&ose"), this);
    // As the default button, "&Select" takes Enter; Close is not auto-default, so focusing it does
    // not take Enter over.
    select_->setDefault(true);
    select_->setAutoDefault(true);
    close_->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(look_label);
    top->addWidget(look_for_, 1);
    top->addSpacing(12);
    top->addWidget(search_label);
    top->addWidget(search_in_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(select_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    setTabOrder(look_for_, search_in_);
    setTabOrder(search_in_, table_);
    setTabOrder(table_, select_);
    setTabOrder(select_, close_);

    connect(look_for_, &LookForEdit::Typed, this, &SelectAssetDialog::Narrow);
    connect(search_in_, &QComboBox::currentIndexChanged, this, &SelectAssetDialog::SearchChosen);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SelectAssetDialog::CurrentChanged);
    connect(table_, &QTableView::doubleClicked, this, &SelectAssetDialog::Choose);
    connect(select_, &QPushButton::clicked, this, &SelectAssetDialog::Choose);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // Selects the state's starting row so the table opens with a current row before any
    // positioning.
    ShowCurrent();
    look_for_->setFocus();
}

void SelectAssetDialog::PositionOn(int64_t asset_seq, const QString& look_for) {
    look_for_->setText(look_for);
    look_for_->selectAll();
    // A key of 0 keeps the starting row; the table is redrawn only when the state found the key.
    if (asset_seq != 0 && state_.PositionOnKey(asset_seq)) ShowCurrent();
}

void SelectAssetDialog::Narrow(const QString& text) {
    state_.LookFor(ToStd(text));
    Redraw();
}

void SelectAssetDialog::SearchChosen(int index) {
    // Combo index 1 is "Name"; any other index searches by asset ID.
    state_.SetSearch(index == 1 ? AssetPickSearch::Name : AssetPickSearch::AssetID);
    // The box's text narrows by the new search at once.
    state_.LookFor(ToStd(look_for_->text()));
    Redraw();
}

void SelectAssetDialog::Redraw() {
    model_->Reset();
    ShowCurrent();
}

void SelectAssetDialog::ShowCurrent() {
    MakeRowCurrent(table_, state_.Current());
}

// Copies the view's current row into the state so Choose and later narrowing start from the user's
// row; an invalid index, as during a reset, leaves the state alone.
void SelectAssetDialog::CurrentChanged() {
    const QModelIndex index = table_->selectionModel()->currentIndex();
    if (index.isValid()) state_.SetCurrent(index.row());
}

// When the state has no current row, the click does nothing and the dialog stays open.
void SelectAssetDialog::Choose() {
    const AssetPickRow* row = state_.CurrentRow();
    if (row == nullptr) return;
    // The row is copied rather than pointed to, so Chosen() still gives it after the state or
    // table changes.
    chosen_row_ = *row;
    chosen_ = true;
    accept();
}

}  // namespace quillfen::app
