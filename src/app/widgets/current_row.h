#pragma once
// Makes a row of a list the current, selected and visible one: how a pick list shows
// the row its narrowing or positioning landed on.

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace quillfen::app {

inline void MakeRowCurrent(QAbstractItemView* view, int row) {
    if (row < 0) return;
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

}  // namespace quillfen::app
