/*
 * Draws a down arrow over the right end of each cell in one grid column and turns left clicks on
 * that arrow into calls to a row callback. The delegate paints the arrow and a filter on the
 * grid's viewport catches the click; both go through DropDownArea, so the painted and clickable
 * regions match. DropDownPoint returns the centre of that same region, for code that must aim at
 * the arrow.
 */
#include "app/widgets/drop_down_cell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTableView>

namespace quillfen::app {
namespace {

// The rightmost kDropDownWidth pixels of the cell at full height; right() is inclusive, hence the
// + 1. A cell at x 100 with width 80 has right() 179, so the area runs from x 165 to 179.
QRect DropDownArea(const QRect& cell) {
    return QRect(cell.right() - kDropDownWidth + 1, cell.top(), kDropDownWidth, cell.height());
}

// Watches the grid's viewport for a left click in the drop-down area of the column.
class DropDownClickFilter : public QObject {
  public:
    // Parented to the table, so it is deleted along with it.
    DropDownClickFilter(QTableView* table, int column, std::function<void(int row)> open)
        : QObject(table), table_(table), column_(column), open_(std::move(open)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The chooser opens on release; presses still reach the grid and select the cell.
        if (event->type() != QEvent::MouseButtonRelease) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QPoint point = mouse->position().toPoint();
        const QModelIndex index = table_->indexAt(point);
        // Clicks outside the column or its arrow pass on to the grid untouched.
        if (!index.isValid() || index.column() != column_) return false;
        if (!DropDownArea(table_->visualRect(index)).contains(point)) return false;
        open_(index.row());
        // Consuming the release keeps the grid from also treating it as a click.
        return true;
    }

  private:
    QTableView* table_;
    int column_;
    std::function<void(int row)> open_;
};

}  // namespace

void DropDownCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // The arrow covers the end of a long text, as a drop-down's button does.
    const QRect area = DropDownArea(option.rect);
    const bool selected = option.state & QStyle::State_Selected;
    // The background is painted over the text first, so the end of a long text does not show
    // through the arrow.
    painter->fillRect(area, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));

    QStyleOption arrow;
    arrow.initFrom(option.widget);
    // Inset 3 pixels at the sides and 4 at top and bottom, leaving a box 9 pixels wide for the
    // arrow.
    arrow.rect = area.adjusted(3, 4, -3, -4);
    arrow.palette = option.palette;
    if (selected) {
        // On a selected row the arrow takes the highlighted text colour, so it stays visible on
        // the highlight.
        arrow.palette.setColor(QPalette::ButtonText,
                               option.palette.color(QPalette::HighlightedText));
    }
    // Without a widget in the option, the application style draws the arrow.
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

void AddDropDownColumn(QTableView* table, int column, std::function<void(int row)> open) {
    // The delegate is owned by the table; the filter goes on the viewport because that is where a
    // scroll area's mouse events arrive.
    table->setItemDelegateForColumn(column, new DropDownCellDelegate(table));
    table->viewport()->installEventFilter(new DropDownClickFilter(table, column, std::move(open)));
}

QPoint DropDownPoint(const QTableView* table, int row, int column) {
    const QRect cell = table->visualRect(table->model()->index(row, column));
    return DropDownArea(cell).center();
}

}  // namespace quillfen::app
