/*
 * Lists posted transactions filtered by kind, asset and date range, and opens or deletes the
 * selected one. Refresh and Print both read the fields through Filter. Filter binds a typed asset
 * ID with BindTypedAsset and reads the two dates, returning nullopt and the field to focus when
 * one cannot be used. asset_seq_ and bound_id_ keep the bound asset between calls, and applied_
 * keeps the field texts the grid was last built from, so the focus-out filter reloads only after
 * they change. View opens a TransactionSummaryDialog tracked in summary_, and DeleteSelectedRow
 * deletes through TTransaction and then refreshes the open lists.
 */
#include "app/transactions/transaction_list_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/transactions/transaction_summary_dialog.h"
#include "app/transactions/asset_screen_delete_guard.h"
#include "app/widgets/date_edit.h"
#include "app/widgets/filter_fields.h"
#include "app/widgets/pick_lists.h"
#include "app/widgets/row_arrow.h"
#include "common/display_format.h"
#include "data/asset_id.h"
#include "data/database.h"
#include "reports/report_filter_presets.h"
#include "transactions/transaction.h"
#include "transactions/transaction_summary.h"
#include "transactions/transaction_summary_layout.h"

namespace quillfen::app {

TransactionListWindow::TransactionListWindow(ScreenContext& context, QWidget* parent)
    : ListWindowFrame(context.file, kHelpScreen, parent),
      context_(context),
      file_(context.file),
      settings_(context.settings),
      main_(context.main) {
    setWindowTitle(ToQt(kCaption));
    // The help callback captures the MainWindow by reference, not this.
    MainWindow& main = main_;
    SetShowHelp([&main](int screen) { main.ShowHelp(screen); });
    QVBoxLayout* layout = Content();

    auto* filters = new QGridLayout;
    transactions_ = new QComboBox;
    // Filter casts the combo's index straight to TransactionListKind, so these names must come in
    // the enum's order.
    for (const std::string& name : TransactionListKindNames()) transactions_->addItem(ToQt(name));
    asset_ = new QLineEdit;
    asset_->setMaximumWidth(120);
    asset_finder_ = new QToolButton;
    asset_finder_->setText(QStringLiteral("..."));
    asset_finder_->setFocusPolicy(Qt::NoFocus);
    name_ = new QLabel;
    name_->setMinimumWidth(220);
    from_ = DateField();
    to_ = DateField();
    auto* asset_row = new QHBoxLayout;
    asset_row->addWidget(asset_);
    asset_row->addWidget(asset_finder_);
    asset_row->addWidget(new QLabel(tr("Name:")));
    asset_row->addWidget(name_, 1);
    auto* date_row = new QHBoxLayout;
    date_row->addWidget(from_);
    date_row->addWidget(Buddy(tr("&To:"), to_));
    date_row->addWidget(to_);
    date_row->addStretch(1);
    filters->addWidget(Buddy(tr("Tra&nsactions:"), transactions_), 0, 0);
    filters->addWidget(transactions_, 0, 1, Qt::AlignLeft);
    filters->addWidget(Buddy(tr("&Asset ID:"), asset_), 1, 0);
    filters->addLayout(asset_row, 1, 1);
    filters->addWidget(Buddy(tr("Date &From:"), from_), 2, 0);
    filters->addLayout(date_row, 2, 1);
    filters->setColumnStretch(1, 1);
    layout->addLayout(filters);

    table_ = new QTableWidget;
    // The first, untitled column holds the row arrows, which is why the Column enum starts at 1.
    SetUpListTable(table_, {QString(), tr("Date"), tr("Asset ID"), tr("Transaction Type"),
                            tr("Name"), tr("Transaction Value")});
    AddRowArrowColumn(table_);
    table_->setColumnWidth(kDate, 90);
    table_->setColumnWidth(kAssetID, 100);
    table_->setColumnWidth(kType, 260);
    table_->setColumnWidth(kName, 240);
    table_->setColumnWidth(kValue, 120);
    layout->addWidget(table_, 1);

    view_ = AddButton(tr("&View"), "view");
    AddDeleteButton();
    AddPrintButtons();
    FinishFrame();

    setTabOrder(transactions_, asset_);
    setTabOrder(asset_, from_->LineEdit());
    setTabOrder(from_->LineEdit(), to_->LineEdit());
    setTabOrder(to_->LineEdit(), table_);

    connect(transactions_, &QComboBox::activated, this, &TransactionListWindow::Refresh);
    // Leaving any of these three fields reloads the list through eventFilter when its text
    // changed; Return reloads it at once.
    for (QLineEdit* field : {asset_, from_->LineEdit(), to_->LineEdit()}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::returnPressed, this, &TransactionListWindow::Refresh);
    }
    // The name follows while an ID is typed; the list follows when the field is left.
    connect(asset_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Only the name label follows here: asset_seq_ is untouched until BindTypedAsset runs, and
        // an empty or unknown ID gives sequence 0 and a blank name.
        const int64_t seq = text.trimmed().isEmpty() ? 0 : AssetSeqFromID(file_, ToStd(text.trimmed()));
        name_->setText(seq == 0 ? QString() : ToQt(file_.LookupString(
                                                  "SELECT Asset_Description FROM tblAsset "
                                                  "WHERE Asset_Seq = ?",
                                                  seq)));
    });
    connect(asset_finder_, &QToolButton::clicked, this, &TransactionListWindow::FindAsset);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { View(); });
    OnRowArrowClicked(table_, this, [this](int) { View(); });
    connect(view_, &QPushButton::clicked, this, &TransactionListWindow::View);
    connect(DeleteButton(), &QPushButton::clicked, this, &TransactionListWindow::DeleteSelectedRow);
    SetPrint([this](bool preview) { Print(preview); });
    // The first load runs with the first kind and with the asset and both dates empty.
    Refresh();
}

void TransactionListWindow::ShowAsset(int64_t asset_seq, const QString& id, const QString& name) {
    asset_seq_ = asset_seq;
    // A sequence of 0 clears the binding whatever ID is passed; otherwise the ID is stored
    // unformatted and the field shows that same text, so BindTypedAsset can later compare the
    // field with bound_id_.
    bound_id_ = asset_seq == 0 ? QString() : ToQt(UnformatAssetID(ToStd(id)));
    asset_->setText(bound_id_);
    name_->setText(name);
}

// Empty text clears the binding and succeeds, and text equal to the bound ID skips the lookup. A
// known ID binds directly. An unknown one opens the pick list seeded with the text, and cancelling
// it returns false so the filter is refused.
bool TransactionListWindow::BindTypedAsset() {
    const QString id = asset_->text().trimmed();
    if (id.isEmpty()) {
        ShowAsset(0, {}, {});
        return true;
    }
    if (asset_seq_ != 0 && id == bound_id_) return true;
    const int64_t seq = AssetSeqFromID(file_, ToStd(id));
    if (seq != 0) {
        ShowAsset(seq, id,
                  ToQt(file_.LookupString("SELECT Asset_Description FROM tblAsset WHERE Asset_Seq = ?",
                                          seq)));
        return true;
    }
    const std::optional<PickedAsset> picked =
        PickAsset(this, file_, AssetPickMode::Detail, id, 0);
    if (!picked) return false;
    ShowAsset(picked->asset_seq, picked->asset_id, picked->description);
    return true;
}

// Unlike typing, a pick refreshes the list at once; a cancelled pick leaves the binding and the
// list as they were.
void TransactionListWindow::FindAsset() {
    const std::optional<PickedAsset> picked =
        PickAsset(this, file_, AssetPickMode::Detail, asset_->text(), asset_seq_);
    if (!picked) return;
    ShowAsset(picked->asset_seq, picked->asset_id, picked->description);
    Refresh();
}

// refused is written only on the nullopt path, so callers must pass a valid pointer and focus it
// only then. The asset is checked before the dates, so an unknown asset stops the filter before a
// bad date is reported.
std::optional<TransactionListFilter> TransactionListWindow::Filter(QWidget** refused) {
    TransactionListFilter filter;
    filter.kind = static_cast<TransactionListKind>(transactions_->currentIndex());
    if (!BindTypedAsset()) {
        *refused = asset_;
        return std::nullopt;
    }
    if (asset_seq_ != 0) filter.asset_seq = asset_seq_;
    // Each date field is paired with the filter member it fills; an empty field leaves that end of
    // the range open.
    const std::pair<DateEdit*, std::optional<Date>*> dates[] = {{from_, &filter.from},
                                                                {to_, &filter.to}};
    for (const auto& [field, target] : dates) {
        if (field->IsEmpty()) continue;
        const std::optional<Date> date = field->GetDate();
        if (!date) {
            file_.prompter().Inform("Please enter the date as dd/mm/yyyy.");
            *refused = field;
            return std::nullopt;
        }
        *target = date;
    }
    return filter;
}

void TransactionListWindow::Print(bool preview) {
    QWidget* refused = nullptr;
    const std::optional<TransactionListFilter> filter = Filter(&refused);
    if (!filter) {
        refused->setFocus();
        return;
    }
    // The report reads its choices from the shared report filter, preset here from the validated
    // fields; the asset ID goes in only while an asset is bound.
    reports::TransactionListPrintChoices choices;
    choices.kind = transactions_->currentIndex();
    choices.kind_text = ToStd(transactions_->currentText());
    if (asset_seq_ != 0) choices.asset_id = ToStd(bound_id_);
    choices.from = filter->from;
    choices.to = filter->to;
    reports::PresetReportFilter(reports::SharedReportFilter(), choices, file_.State());
    main_.PrintReport(kCaption, preview, false, true);
}

void TransactionListWindow::Refresh() {
    QWidget* refused = nullptr;
    const std::optional<TransactionListFilter> filter = Filter(&refused);
    if (!filter) {
        refused->setFocus();
        return;
    }
    // Recorded before the read, so even a failed read counts as applied, and leaving the fields
    // unchanged does not retry it.
    applied_ = {asset_->text(), from_->LineEdit()->text(), to_->LineEdit()->text()};
    // The current transaction is remembered so the same row stays selected after the reload.
    const TransactionListRow* current = CurrentRow();
    const int64_t current_seq = current ? current->transaction_seq : 0;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // An SQL error leaves an empty grid and shows its message; the catch does not rethrow, so the
    // wait cursor is always restored.
    try {
        rows_ = ReadTransactionList(file_, *filter);
    } catch (const sql::SqlError& e) {
        rows_.clear();
        file_.prompter().Inform(e.what());
    }
    QGuiApplication::restoreOverrideCursor();
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const TransactionListRow& row = rows_[static_cast<size_t>(i)];
        table_->setItem(i, kRowArrowColumn, NewRowArrowItem());
        table_->setItem(i, kDate, ListItem(ToQt(FormatDisplayDate(row.date))));
        table_->setItem(i, kAssetID, ListItem(ToQt(row.asset_id)));
        table_->setItem(i, kType, ListItem(ToQt(row.type_name)));
        table_->setItem(i, kName, ListItem(ToQt(row.asset_name)));
        table_->setItem(i, kValue, ListItem(MoneyText(row.value, settings_), true));
    }
    // For example, if transaction 57 was current and is still listed, its row is reselected. If it
    // was filtered out, row 0 becomes current, and an empty list selects nothing and disables
    // View.
    if (!SelectTransaction(current_seq) && !rows_.empty()) table_->selectRow(0);
    view_->setEnabled(!rows_.empty());
}

// 0 stands for no transaction and never matches; the search is linear over rows_.
bool TransactionListWindow::SelectTransaction(int64_t transaction_seq) {
    if (transaction_seq == 0) return false;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        if (rows_[static_cast<size_t>(i)].transaction_seq == transaction_seq) {
            table_->selectRow(i);
            table_->scrollToItem(table_->item(i, kDate));
            return true;
        }
    }
    return false;
}

const TransactionListRow* TransactionListWindow::CurrentRow() const {
    const int row = table_->currentRow();
    // Guards against no current row (-1) and against a table row that rows_ does not hold.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<size_t>(row)];
}

void TransactionListWindow::View() {
    const TransactionListRow* row = CurrentRow();
    if (!row) return;
    // ViewRefusal gives the message for a type that cannot be viewed, and empty text when viewing
    // is allowed.
    const std::string refusal = ViewRefusal(row->type);
    if (!refusal.empty()) {
        file_.prompter().Inform(refusal);
        return;
    }
    std::optional<TransactionSummary> summary;
    try {
        summary = ReadTransactionSummary(file_, row->transaction_seq);
    } catch (const sql::SqlError& e) {
        file_.prompter().Inform(e.what());
        return;
    }
    if (!summary) return;
    auto* dialog = new TransactionSummaryDialog(context_, *summary, &main_);
    // Each window already open moves the summary 23 pixels further down and right.
    const int open = main_.Windows().Counter();
    dialog->move(main_.geometry().topLeft() + QPoint(28 + 23 * open, 64 + 23 * open));
    summary_ = dialog;
    // Several summaries can be open. Only the one summary_ still points at is cleared when it is
    // destroyed, so an older one closing leaves the newer pointer alone.
    connect(dialog, &QObject::destroyed, this, [this, dialog] {
        if (summary_ == dialog) summary_ = nullptr;
    });
    dialog->open();
}

void TransactionListWindow::DeleteSelectedRow() {
    const TransactionListRow* row = CurrentRow();
    if (!row) return;
    // When the guard refuses, nothing is deleted.
    if (AssetScreenBlocksDelete(main_, file_.prompter())) return;
    TTransaction transaction(file_);
    if (!transaction.Delete(row->transaction_seq).ok) return;
    RefreshOpenLists(main_);
}

bool TransactionListWindow::eventFilter(QObject* watched, QEvent* event) {
    // Reloads on leaving a watched field only under all of these conditions: the window is
    // visible, focus does not go to Close, no popup or other window took the focus, and the texts
    // differ from applied_. The event is always passed on.
    if (event->type() == QEvent::FocusOut && isVisible() && QApplication::focusWidget() != CloseButton() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        applied_ != QStringList{asset_->text(), from_->LineEdit()->text(), to_->LineEdit()->text()}) {
        Refresh();
    }
    return ListWindowFrame::eventFilter(watched, event);
}

QSize TransactionListWindow::sizeHint() const {
    // At least 900 by 520 pixels, larger if the layout needs it.
    return QWidget::sizeHint().expandedTo(QSize(900, 520));
}

QWidget* CreateTransactionListWindow(ScreenContext& context) {
    return new TransactionListWindow(context);
}

}  // namespace quillfen::app
