/*
 * Presents the core asset list view as a read-only Qt table. Row and column counts come straight
 * from the view, each cell's text, alignment, colours and font are asked of the view per role, and
 * the headers come from the view's column captions. The model copies no rows, so the window must
 * bracket any change to the view's row set with BeginChange and EndChange, and call ValuesChanged
 * when only texts or colours change.
 */
#include "app/assets/asset_list_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "app/qt_text.h"

namespace quillfen::app {
namespace {

QColor ToColor(const Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

AssetListColumn ColumnAt(int section) {
    // Table sections are taken to be numbered in the same order as the AssetListColumn
    // enumerators.
    return static_cast<AssetListColumn>(section);
}

}  // namespace

AssetListModel::AssetListModel(AssetListView& view, QObject* parent)
    : QAbstractTableModel(parent), view_(view) {}

int AssetListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows, so any valid parent gets zero.
    return parent.isValid() ? 0 : static_cast<int>(view_.RowCount());
}

int AssetListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kAssetListColumnCount;
}

const AssetListRow* AssetListModel::RowAt(int row) const {
    // Rows outside the view's current count, including negative ones, give nullptr rather than
    // reaching into the view.
    if (row < 0 || static_cast<size_t>(row) >= view_.RowCount()) return nullptr;
    return &view_.Row(static_cast<size_t>(row));
}

QVariant AssetListModel::data(const QModelIndex& index, int role) const {
    const AssetListRow* row = index.isValid() ? RowAt(index.row()) : nullptr;
    if (!row) return {};
    const AssetListColumn column = ColumnAt(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return ToQt(view_.CellText(*row, column));
        case Qt::TextAlignmentRole:
            switch (column) {
                case AssetListColumn::AssetCost:
                case AssetListColumn::OWDV:
                    return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
                case AssetListColumn::Arrow:
                case AssetListColumn::InService:
                case AssetListColumn::InUse:
                    return static_cast<int>(Qt::AlignCenter);
                default:
                    return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
            }
        case Qt::ForegroundRole: {
            const AssetListRowStyle style = view_.StyleOf(*row);
            // The OWDV column may have its own text colour, which wins over the row's colour
            // there; with neither set, the table's default palette is used.
            if (column == AssetListColumn::OWDV && style.owdv_text) {
                return QBrush(ToColor(*style.owdv_text));
            }
            if (style.text) return QBrush(ToColor(*style.text));
            return {};
        }
        case Qt::BackgroundRole: {
            const AssetListRowStyle style = view_.StyleOf(*row);
            if (style.background) return QBrush(ToColor(*style.background));
            return {};
        }
        case Qt::FontRole: {
            // Columns before Name in the enum order never turn bold, so a bold row is bold from
            // the Name column rightwards.
            if (index.column() < static_cast<int>(AssetListColumn::Name)) return {};
            if (!view_.StyleOf(*row).bold_from_name) return {};
            QFont font;
            font.setBold(true);
            return font;
        }
        // The delegate reads this flag to swap a selected row's text colour.
        case kSelectedInactiveRole:
            return view_.StyleOf(*row).selected_inactive;
        default:
            return {};
    }
}

QVariant AssetListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const std::vector<AssetListColumnInfo> columns = view_.Columns();
    if (section < 0 || static_cast<size_t>(section) >= columns.size()) return {};
    return ToQt(columns[static_cast<size_t>(section)].caption);
}

void AssetListModel::ValuesChanged() {
    // An empty list has no valid corner indexes, so nothing is emitted; otherwise one signal spans
    // cell (0,0) to the last row and column, repainting every role without a reset, so the
    // selection is kept.
    if (rowCount() == 0) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

}  // namespace quillfen::app
