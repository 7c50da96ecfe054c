/*
 * Lists every asset group by name and type and opens the entry window on them. Refresh reads the
 * list into rows_ and fills the table, keeping the selected group where it can. The table's
 * selection is mapped to a group key through rows_ by CurrentKey and SetCurrentKey. New, Edit,
 * double-click and the row arrow go through hooks_.show_group, and Delete goes through
 * DeleteGroup. Saves from any window reach GroupSaved, which reads the list again and selects the
 * saved group.
 */
#include "app/records/group_list_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/records/group_entry_window.h"
#include "app/widgets/look_for_edit.h"
#include "app/widgets/row_arrow.h"
#include "model/views/pick_list.h"

namespace quillfen::app {

GroupListWindow::GroupListWindow(CompanyFile& file, QWidget* parent)
    : ListWindowFrame(file, kHelpScreen, parent), file_(file) {
    auto* look_row = new QHBoxLayout;
    Content()->addLayout(look_row);
    // Created without a parent; adding it to Content() below gives it one.
    table_ = new QTableWidget(0, 3);
    look_for_ = AddLookFor(look_row, table_);

    // Column 0 holds the row arrow and has no heading.
    table_->setHorizontalHeaderLabels({QString(), tr("Asset Group Name"), tr("Group Type")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    AddRowArrowColumn(table_);
    table_->setColumnWidth(1, 280);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    Content()->addWidget(table_, 1);

    AddRecordButtons(true);
    FinishFrame();
    // Opening the current row from the frame edits it.
    SetOpenCurrent([this] { EditCurrent(); });

    connect(look_for_, &LookForEdit::Typed, this, &GroupListWindow::LookFor);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &GroupListWindow::EditCurrent);
    OnRowArrowClicked(table_, this, [this](int) { EditCurrent(); });
    connect(NewButton(), &QPushButton::clicked, this, &GroupListWindow::NewGroup);
    connect(EditButton(), &QPushButton::clicked, this, &GroupListWindow::EditCurrent);
    connect(DeleteButton(), &QPushButton::clicked, this, &GroupListWindow::DeleteCurrent);

    Refresh();
    resize(590, 420);
    look_for_->setFocus();
}

void GroupListWindow::SetHooks(GroupListHooks hooks) {
    hooks_ = std::move(hooks);
    SetShowHelp(hooks_.show_help);
}

void GroupListWindow::Refresh() {
    // The selected key is kept across the reread. If that group is gone, the first row is
    // selected.
    const int64_t current = CurrentKey();
    try {
        // A database error leaves the list empty and shows the error's text.
        rows_ = ReadGroupList(file_);
    } catch (const sql::SqlError& error) {
        rows_.clear();
        file_.prompter().Inform(error.what());
    }
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        const GroupListRow& group = rows_[static_cast<size_t>(row)];
        table_->setItem(row, kRowArrowColumn, NewRowArrowItem());
        table_->setItem(row, 1, new QTableWidgetItem(ToQt(group.group.fGroup_Name)));
        table_->setItem(row, 2, new QTableWidgetItem(ToQt(group.type_name)));
    }
    SetCurrentKey(current);
    if (table_->currentRow() < 0 && !rows_.empty()) table_->selectRow(0);
}

// The list is read first so the saved group, even a new one, has a row to select.
void GroupListWindow::GroupSaved(int64_t group_seq) {
    Refresh();
    SetCurrentKey(group_seq);
}

int64_t GroupListWindow::CurrentKey() const {
    const int row = table_->currentRow();
    // 0 means no group: no row selected, or a row past rows_.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
    return rows_[static_cast<size_t>(row)].group.fGroup_Seq;
}

// An unknown key leaves the selection as it was.
void GroupListWindow::SetCurrentKey(int64_t group_seq) {
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        if (rows_[static_cast<size_t>(row)].group.fGroup_Seq == group_seq) {
            table_->selectRow(row);
            table_->scrollToItem(table_->item(row, 0));
            return;
        }
    }
}

void GroupListWindow::LookFor(const QString& text) {
    // An emptied field leaves the selection where it is. Otherwise the first group name that
    // passes the narrowing test is selected; with no match nothing moves.
    if (text.isEmpty()) return;
    const std::string typed = ToStd(text);
    for (const GroupListRow& row : rows_) {
        if (PickNarrowingPasses(row.group.fGroup_Name, typed)) {
            SetCurrentKey(row.group.fGroup_Seq);
            return;
        }
    }
}

void GroupListWindow::NewGroup() {
    // GroupEntryWindow::ShowGroup in New mode does not read the key it is given.
    if (hooks_.show_group) hooks_.show_group(CurrentKey(), GroupEntryMode::New);
}

void GroupListWindow::EditCurrent() {
    const int64_t key = CurrentKey();
    // Nothing opens when no group is selected.
    if (key != 0 && hooks_.show_group) hooks_.show_group(key, GroupEntryMode::Edit);
}

void GroupListWindow::DeleteCurrent() {
    const int64_t key = CurrentKey();
    if (key == 0) return;
    // The list is read again only after a successful delete.
    if (DeleteGroup(file_, key).ok) Refresh();
}

QWidget* CreateGroupListWindow(ScreenContext& context) {
    auto* window = new GroupListWindow(context.file);
    MainWindow& main = context.main;
    GroupListHooks hooks;
    hooks.show_help = [&main](int help_screen) { main.ShowHelp(help_screen); };
    hooks.show_group = [&main](int64_t group_seq, GroupEntryMode mode) {
        ShowGroup(main, group_seq, mode);
    };
    window->SetHooks(std::move(hooks));
    // Prints or previews the "Asset Group" report through the main window.
    window->SetPrint(
        [&main](bool preview) { main.PrintReport("Asset Group", preview, false, true); });
    // A group saved by any window, not only by the entry this list opened.
    QObject::connect(&main, &MainWindow::RecordSaved, window,
                     [window](SavedRecord kind, qint64 key) {
                         if (kind == SavedRecord::Group) window->GroupSaved(key);
                     });
    return window;
}

}  // namespace quillfen::app
