/*
 * Shows a PickList held in a SelectFromList state and keeps the table and the state in step.
 * PickListModel maps view rows through the state's Shown indexes, typing narrows the state and
 * resets the model, selection changes are written back with SetCurrent, and Choose copies the
 * current row before accepting. Column count, headings and widths all come from the list itself,
 * so one dialog serves every pick kind.
 */
#include "app/widgets/select_from_list_dialog.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/widgets/current_row.h"
#include "app/widgets/look_for_edit.h"

namespace quillfen::app {

// The shown rows of the window's state, one column per heading.
class PickListModel : public QAbstractTableModel {
  public:
    PickListModel(const SelectFromList& state, QObject* parent)
        : QAbstractTableModel(parent), state_(state) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(state_.Shown().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        // Columns follow the headings, not the cells; data() fills a missing cell with an empty
        // string, so a short row leaves its right-hand cells blank.
        return parent.isValid() ? 0 : static_cast<int>(state_.List().headings.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole) return {};
        // View rows index Shown(), which indexes the list's rows; e.g. with Shown() = {2, 5}, view
        // row 0 shows rows[2].
        const PickRow& row = state_.List().rows[state_.Shown()[static_cast<size_t>(index.row())]];
        const auto column = static_cast<size_t>(index.column());
        return column < row.cells.size() ? ToQt(row.cells[column]) : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return ToQt(state_.List().headings[static_cast<size_t>(section)]);
    }
    // The model holds no copy of the rows, so after the state narrows, a reset makes the view read
    // them again.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

  private:
    const SelectFromList& state_;
};

SelectFromListDialog::SelectFromListDialog(PickList list, QWidget* parent)
    : QDialog(parent), state_(std::move(list)) {
    setWindowTitle(kCaption);

    auto* label = new QLabel(tr("Look for:"), this);
    look_for_ = new LookForEdit(this);
    label->setBuddy(look_for_);

    model_ = new PickListModel(state_, this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setShowGrid(false);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // The minimum width is the sum of the list's column widths plus 30, e.g. widths 200 and 120
    // give 350.
    int width = 0;
    const std::vector<int>& widths = state_.List().widths;
    for (size_t i = 0; i < widths.size(); ++i) {
        table_->setColumnWidth(static_cast<int>(i), widths[i]);
        width += widths[i];
    }
    table_->setMinimumWidth(width + 30);
    // Fourteen rows tall: a 16-pixel font gives rows of 22 pixels, so at least 308 pixels.
    table_->setMinimumHeight(table_->verticalHeader()->defaultSectionSize() * 14);
    look_for_->SetList(table_);

    select_ = new QPushButton(tr("&Select"), this);
    close_ = new QPushButton(tr("Cl&ose"), this);
    select_->setDefault(true);
    select_->setAutoDefault(true);
    close_->setAutoDefault(false);

    auto* look_row = new QHBoxLayout;
    look_row->addWidget(label);
    look_row->addWidget(look_for_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(select_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(look_row);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    setTabOrder(look_for_, table_);
    setTabOrder(table_, select_);
    setTabOrder(select_, close_);

    connect(look_for_, &LookForEdit::Typed, this, &SelectFromListDialog::Narrow);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SelectFromListDialog::CurrentChanged);
    connect(table_, &QTableView::doubleClicked, this, &SelectFromListDialog::Choose);
    connect(select_, &QPushButton::clicked, this, &SelectFromListDialog::Choose);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // Selects the state's starting row so the table opens with a current row even if no Position
    // call follows.
    ShowCurrent();
    look_for_->setFocus();
}

void SelectFromListDialog::PositionOnKey(int64_t key) {
    // Redraws only when the state found the key; otherwise the current row stays as it was.
    if (state_.PositionOnKey(key)) ShowCurrent();
}

void SelectFromListDialog::PositionOnName(const QString& name) {
    // As with the key, the table is redrawn only when a name matched.
    if (state_.PositionOnName(ToStd(name))) ShowCurrent();
}

// Narrowing changes which rows are shown, so the model is reset and the state's current row is
// selected again.
void SelectFromListDialog::Narrow(const QString& text) {
    state_.LookFor(ToStd(text));
    model_->Reset();
    ShowCurrent();
}

void SelectFromListDialog::ShowCurrent() {
    MakeRowCurrent(table_, state_.Current());
}

void SelectFromListDialog::CurrentChanged() {
    const QModelIndex index = table_->selectionModel()->currentIndex();
    if (index.isValid()) state_.SetCurrent(index.row());
}

// Does nothing when the state has no current row; otherwise the row is copied so Chosen() outlives
// later changes to the state.
void SelectFromListDialog::Choose() {
    const PickRow* row = state_.CurrentRow();
    if (row == nullptr) return;
    chosen_row_ = *row;
    chosen_ = true;
    accept();
}

}  // namespace quillfen::app
