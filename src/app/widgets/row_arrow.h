#pragma once
// The arrow in the first column of a record list: it marks a row that can be opened,
// and a click on it opens that row as "&Edit" does.

#include <QString>

#include <functional>

class QObject;
class QTableWidget;
class QTableWidgetItem;

namespace quillfen::app {

inline constexpr int kRowArrowColumn = 0;

// The glyph the lists show.
QString RowArrowGlyph();

// Makes column 0 the arrow column: narrow, of a fixed width, without a heading.
void AddRowArrowColumn(QTableWidget* table);

// The arrow cell of a row that can be opened.
QTableWidgetItem* NewRowArrowItem();

// Calls `open` with the row, made current first, when its arrow is clicked. Rows
// without an arrow cell (or with an empty one) are left alone.
void OnRowArrowClicked(QTableWidget* table, QObject* context, std::function<void(int row)> open);

}  // namespace quillfen::app
