#pragma once
// The asset list's rows as a Qt table: a thin read-only adaptor over the rows the
// core view holds, so the table draws only the rows on screen.

#include <QAbstractTableModel>

#include "model/views/asset_list_view.h"

namespace quillfen::app {

class AssetListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // True for a selected row that should keep its grey look (silver text).
    static constexpr int kSelectedInactiveRole = Qt::UserRole + 1;

    explicit AssetListModel(AssetListView& view, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Call around any change of the view's rows (a rebuild or "Look for:").
    void BeginChange() { beginResetModel(); }
    void EndChange() { endResetModel(); }
    // The rows stay, their texts and colours change (book or tax values).
    void ValuesChanged();

    // The core row shown at a table row; nullptr outside the list.
    const AssetListRow* RowAt(int row) const;

  private:
    AssetListView& view_;
};

}  // namespace quillfen::app
