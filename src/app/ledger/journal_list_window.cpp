/*
 * Lists posted journal lines filtered by side, kind, asset and date range. The constructor builds
 * the filter row, a QTableView over a JournalListModel and the Journals and Delete buttons, then
 * runs Refresh once. Refresh reads the fields through Filter, which stops at the first field it
 * cannot read and hands that field back so it can take focus. On success, Refresh records the
 * field texts in applied_, reloads the model and selects again the transaction that was current.
 * The event filter on the asset and date fields compares against applied_, so leaving a field
 * reloads only when its text has changed.
 */
#include "app/ledger/journal_list_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "app/ledger/journal_list_model.h"
#include "app/ledger/transaction_journals_window.h"
#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/transactions/asset_screen_delete_guard.h"
#include "app/widgets/date_edit.h"
#include "app/widgets/filter_fields.h"
#include "app/widgets/pick_lists.h"
#include "data/asset_id.h"
#include "data/database.h"
#include "transactions/transaction.h"

namespace quillfen::app {

JournalListWindow::JournalListWindow(ScreenContext& context, QWidget* parent)
    : ListWindowFrame(context.file, kHelpScreen, parent), file_(context.file), main_(context.main) {
    setWindowTitle(ToQt(kCaption));
    MainWindow& main = main_;
    SetShowHelp([&main](int screen) { main.ShowHelp(screen); });
    QVBoxLayout* layout = Content();

    auto* filters = new QHBoxLayout;
    display_ = new QComboBox;
    display_->addItems({tr("Book Journals"), tr("Tax Journals")});
    // Index 1, the tax side, is the default; the index goes into filter.side and on to the
    // journals window as its side, where 0 is book and 1 tax.
    display_->setCurrentIndex(1);
    journals_ = new QComboBox;
    // The item order must follow JournalKind, because Filter casts the current index straight to
    // it.
    journals_->addItems({tr("All Journals"), tr("Acquisition Journals"), tr("Transaction Journals")});
    asset_ = new QLineEdit;
    asset_->setMaximumWidth(120);
    asset_finder_ = new QToolButton;
    asset_finder_->setText(QStringLiteral("..."));
    // A NoFocus button does not take focus when clicked, so the asset field does not lose focus
    // and trigger a refresh through the event filter before the picker opens.
    asset_finder_->setFocusPolicy(Qt::NoFocus);
    from_ = DateField();
    to_ = DateField();
    filters->addWidget(Buddy(tr("&Display:"), display_));
    filters->addWidget(display_);
    filters->addWidget(Buddy(tr("&Journals:"), journals_));
    filters->addWidget(journals_);
    filters->addWidget(Buddy(tr("&Asset ID:"), asset_));
    filters->addWidget(asset_);
    filters->addWidget(asset_finder_);
    filters->addWidget(Buddy(tr("Date &From:"), from_));
    filters->addWidget(from_);
    filters->addWidget(Buddy(tr("&To:"), to_));
    filters->addWidget(to_);
    filters->addStretch(1);
    layout->addLayout(filters);

    model_ = new JournalListModel(context.settings, this);
    table_ = new QTableView;
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // A fixed row height taken from the font keeps every row the same size.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // One width per model column, in Column order: Arrow, Date, AssetId, Account, AccountName,
    // Debit, Credit.
    const int widths[] = {24, 90, 110, 260, 220, 110, 110};
    for (int i = 0; i < JournalListModel::ColumnCount; ++i) table_->setColumnWidth(i, widths[i]);
    layout->addWidget(table_, 1);

    open_ = AddButton(tr("Jou&rnals"), "journals");
    AddDeleteButton(tr("D&elete"));
    FinishFrame();

    connect(display_, &QComboBox::activated, this, &JournalListWindow::Refresh);
    connect(journals_, &QComboBox::activated, this, &JournalListWindow::Refresh);
    // Each text field refreshes on Return and, through the event filter installed here, when it
    // loses focus after an edit.
    for (QLineEdit* field : {asset_, from_->LineEdit(), to_->LineEdit()}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::returnPressed, this, &JournalListWindow::Refresh);
    }
    connect(asset_finder_, &QToolButton::clicked, this, &JournalListWindow::FindAsset);
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const JournalListRow* row = model_->RowAt(index.row());
        // Only heading rows open the journals on a double click; line rows carry a transaction
        // too, but they are ignored here.
        if (row && row->heading) OpenJournals();
    });
    connect(open_, &QPushButton::clicked, this, &JournalListWindow::OpenJournals);
    connect(DeleteButton(), &QPushButton::clicked, this, &JournalListWindow::DeleteSelectedRow);
    Refresh();
}

// The caller must pass a valid pointer: on every nullopt return, *refused is set to the field that
// failed, after the user has been told why.
std::optional<JournalListFilter> JournalListWindow::Filter(QWidget** refused) {
    JournalListFilter filter;
    filter.side = display_->currentIndex();
    filter.kind = static_cast<JournalKind>(journals_->currentIndex());
    const QString id = asset_->text().trimmed();
    if (!id.isEmpty()) {
        const int64_t seq = AssetSeqFromID(file_, ToStd(id));
        // A result of 0 is treated as no asset with that ID.
        if (seq == 0) {
            file_.prompter().Inform("There is no asset with the ID " + ToStd(id) + ".");
            *refused = asset_;
            return std::nullopt;
        }
        filter.asset_seq = seq;
    }
    // Pairs each date field with the filter member it fills, so both are checked the same way; an
    // empty field leaves that bound as nullopt.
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

void JournalListWindow::Refresh() {
    QWidget* refused = nullptr;
    const std::optional<JournalListFilter> filter = Filter(&refused);
    if (!filter) {
        // Filter sets refused before every nullopt return, so the pointer is non-null here.
        refused->setFocus();
        return;
    }
    // The texts are recorded before the read, so a failed read still counts as applied and
    // focus-out does not retry the same text.
    applied_ = {asset_->text(), from_->LineEdit()->text(), to_->LineEdit()->text()};
    // This is captured before SetRows, because the model reset clears the view's current index.
    const int64_t current = CurrentTransaction();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        model_->SetRows(ReadJournalList(file_, *filter));
    } catch (const sql::SqlError& e) {
        // After a database error the list is emptied rather than left showing rows that no longer
        // match the filter.
        model_->SetRows({});
        file_.prompter().Inform(e.what());
    }
    QGuiApplication::restoreOverrideCursor();
    // Example: if transaction 42 is still listed, its heading is selected again; if it was
    // filtered out, or none was current, the first row is selected when there is one.
    if (!SelectTransaction(current) && model_->rowCount() > 0) table_->selectRow(0);
}

bool JournalListWindow::SelectTransaction(int64_t transaction_seq) {
    // 0 is CurrentTransaction's value for no row, so there is nothing to look for.
    if (transaction_seq == 0) return false;
    for (int i = 0; i < model_->rowCount(); ++i) {
        const JournalListRow* row = model_->RowAt(i);
        // Only heading rows match, so the selection lands on the transaction's heading and not on
        // one of its lines.
        if (row->heading && row->transaction_seq == transaction_seq) {
            table_->selectRow(i);
            table_->scrollTo(model_->index(i, 0));
            return true;
        }
    }
    return false;
}

void JournalListWindow::FindAsset() {
    // The picker starts on the asset now typed, if any; an empty field passes 0.
    const int64_t current = asset_->text().trimmed().isEmpty()
                                ? 0
                                : AssetSeqFromID(file_, ToStd(asset_->text().trimmed()));
    const std::optional<PickedAsset> picked =
        PickAsset(this, file_, AssetPickMode::Detail, asset_->text(), current);
    if (!picked) return;
    asset_->setText(picked->asset_id);
    Refresh();
}

int64_t JournalListWindow::CurrentTransaction() const {
    // Any row, heading or line, yields its transaction, so Journals and Delete act on the whole
    // transaction even from a line.
    const JournalListRow* row = model_->RowAt(table_->currentIndex().row());
    return row ? row->transaction_seq : 0;
}

void JournalListWindow::OpenJournals() {
    const int64_t seq = CurrentTransaction();
    if (seq == 0) return;
    auto* window =
        qobject_cast<TransactionJournalsWindow*>(main_.DisplayForm(TransactionJournalsWindow::kKey));
    // The Display box index is passed on as the side, so the journals window opens on the same
    // book or tax values.
    if (window) window->Show(seq, display_->currentIndex());
}

void JournalListWindow::DeleteSelectedRow() {
    const int64_t seq = CurrentTransaction();
    if (seq == 0) return;
    if (AssetScreenBlocksDelete(main_, file_.prompter())) return;
    TTransaction transaction(file_);
    // A failed delete leaves every list as it is.
    if (!transaction.Delete(seq).ok) return;
    // Open lists are refreshed through the main window instead of calling Refresh on this list
    // alone.
    RefreshOpenLists(main_);
}

bool JournalListWindow::eventFilter(QObject* watched, QEvent* event) {
    // No refresh happens when focus moves to Close, so closing is not interrupted by a validation
    // message. None happens when focus is lost to a popup or to another window, and none when the
    // texts still match applied_.
    if (event->type() == QEvent::FocusOut && isVisible() && QApplication::focusWidget() != CloseButton() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        applied_ != QStringList{asset_->text(), from_->LineEdit()->text(), to_->LineEdit()->text()}) {
        Refresh();
    }
    // The event is always passed on, so the field still handles its own focus change.
    return ListWindowFrame::eventFilter(watched, event);
}

QSize JournalListWindow::sizeHint() const {
    return QWidget::sizeHint().expandedTo(QSize(980, 560));
}

QWidget* CreateJournalListWindow(ScreenContext& context) {
    return new JournalListWindow(context);
}

}  // namespace quillfen::app
