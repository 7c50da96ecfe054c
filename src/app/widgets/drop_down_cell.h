#pragma once
// A grid column whose cells work as drop-downs: a small arrow is drawn in the last
// 15 pixels of each cell, and a click there opens the row's chooser.

#include <QStyledItemDelegate>

#include <functional>

class QTableView;

namespace quillfen::app {

inline constexpr int kDropDownWidth = 15;

class DropDownCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// Draws the arrow in the column and calls `open` with the row when a click lands
// within its last 15 pixels.
void AddDropDownColumn(QTableView* table, int column, std::function<void(int row)> open);

// Where a click lands in the drop-down area of a row's cell, in viewport coordinates.
QPoint DropDownPoint(const QTableView* table, int row, int column);

}  // namespace quillfen::app
