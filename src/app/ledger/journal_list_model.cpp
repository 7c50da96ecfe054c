/*
 * Presents JournalListRow values as a seven-column, read-only Qt table model. SetRows swaps in a
 * whole list under a model reset. data() renders each row in one of two ways: a heading (arrow,
 * date, asset ID and description, bold on a pale yellow background) or a journal line (account
 * number, name, debit and credit). RowAt is the bounds-checked lookup that data() and the window
 * both use to map a view row back to its record.
 */
#include "app/ledger/journal_list_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "app/qt_text.h"
#include "app/screen_support.h"
#include "common/display_format.h"

namespace quillfen::app {

JournalListModel::JournalListModel(const ProgramSettings& settings, QObject* parent)
    : QAbstractTableModel(parent), settings_(settings) {}

void JournalListModel::SetRows(std::vector<JournalListRow> rows) {
    // This is a full reset rather than row inserts, so attached views lose their current index and
    // selection, and a caller that wants to keep its place must select again afterwards.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

const JournalListRow* JournalListModel::RowAt(int row) const {
    // Rejects negative rows such as the -1 row of an invalid QModelIndex, which a view with no
    // current index hands back.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<size_t>(row)];
}

int JournalListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows, and any valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int JournalListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JournalListModel::data(const QModelIndex& index, int role) const {
    const JournalListRow* row = RowAt(index.row());
    if (!row) return {};
    const int column = index.column();
    // The style roles are answered before the DisplayRole check, so a heading's background and
    // bold font cover every column, empty cells included.
    if (role == Qt::BackgroundRole && row->heading) return QBrush(QColor(255, 255, 225));
    if (role == Qt::FontRole && row->heading) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::TextAlignmentRole && (column == Debit || column == Credit)) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    switch (column) {
        case Arrow:
            return row->heading ? QStringLiteral("\u25B6") : QString();
        case Date:
            return ToQt(FormatDisplayDate(row->date));
        case AssetId:
            return row->heading ? ToQt(row->asset_id) : QString();
        // One column serves both kinds of row, matching its "Account / Description" header: the
        // description on headings and the account number on lines.
        case Account:
            return row->heading ? ToQt(row->description) : ToQt(row->account_number);
        case AccountName:
            return row->heading ? QString() : ToQt(row->account_name);
        case Debit:
            return row->heading ? QString() : MoneyTextBlankZero(row->debit, settings_);
        case Credit:
            return row->heading ? QString() : MoneyTextBlankZero(row->credit, settings_);
        default:
            return {};
    }
}

QVariant JournalListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The Arrow column falls through to the default and gets an empty header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Date:
            return tr("Date");
        case AssetId:
            return tr("Asset ID");
        case Account:
            return tr("Account / Description");
        case AccountName:
            return tr("Account Name");
        case Debit:
            return tr("Debit");
        case Credit:
            return tr("Credit");
        default:
            return QString();
    }
}

}  // namespace quillfen::app
