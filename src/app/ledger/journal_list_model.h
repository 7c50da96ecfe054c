#pragma once
// The journal list's rows as a Qt table: each transaction side's heading row with an
// arrow, its date, asset ID and description on a highlighted background, then its
// lines. Only the rows on screen are drawn, so a long register scrolls smoothly.

#include <QAbstractTableModel>

#include <vector>

#include "common/program_settings.h"
#include "transactions/journal_list.h"

namespace quillfen::app {

class JournalListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Arrow, Date, AssetId, Account, AccountName, Debit, Credit, ColumnCount };

    JournalListModel(const ProgramSettings& settings, QObject* parent = nullptr);

    void SetRows(std::vector<JournalListRow> rows);
    // nullptr outside the list.
    const JournalListRow* RowAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    const ProgramSettings& settings_;
    std::vector<JournalListRow> rows_;
};

}  // namespace quillfen::app
