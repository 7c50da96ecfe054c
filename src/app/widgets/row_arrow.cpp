/*
 * Builds the open-arrow column of a record table. AddRowArrowColumn fixes column 0's width and
 * blanks its heading, NewRowArrowItem makes the centred glyph cell for each openable row, and
 * OnRowArrowClicked connects clicks on that column to the caller's open function.
 */
#include "app/widgets/row_arrow.h"

#include <QHeaderView>
#include <QTableWidget>

#include "app/qt_text.h"
#include "model/views/asset_list_view.h"

namespace quillfen::app {

QString RowArrowGlyph() {
    // The asset list's glyph, so every list opens its rows the same way.
    return ToQt(kAssetListArrow);
}

void AddRowArrowColumn(QTableWidget* table) {
    auto* heading = new QTableWidgetItem(QString());
    table->setHorizontalHeaderItem(kRowArrowColumn, heading);
    table->horizontalHeader()->setSectionResizeMode(kRowArrowColumn, QHeaderView::Fixed);
    // The width is one text line plus 8 pixels, e.g. a 16-pixel font gives 24 pixels; Fixed stops
    // the user from resizing it.
    table->setColumnWidth(kRowArrowColumn, table->fontMetrics().height() + 8);
}

QTableWidgetItem* NewRowArrowItem() {
    auto* item = new QTableWidgetItem(RowArrowGlyph());
    item->setTextAlignment(Qt::AlignCenter);
    item->setToolTip(QObject::tr("Open"));
    return item;
}

void OnRowArrowClicked(QTableWidget* table, QObject* context, std::function<void(int row)> open) {
    // The connection ends when `context` is destroyed.
    QObject::connect(table, &QTableWidget::cellClicked, context,
                     [table, open = std::move(open)](int row, int column) {
                         if (column != kRowArrowColumn) return;
                         const QTableWidgetItem* arrow = table->item(row, column);
                         // Skips blank cells and rows never given an arrow item, so only rows
                         // marked as openable react.
                         if (!arrow || arrow->text().isEmpty()) return;
                         table->selectRow(row);
                         open(row);
                     });
}

}  // namespace quillfen::app
