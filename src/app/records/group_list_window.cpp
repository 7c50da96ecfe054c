#include "app/records/group_list_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/not_available_yet.h"
#include "app/qt_text.h"
#include "app/records/group_entry_window.h"
#include "app/widgets/close_screen.h"
#include "app/widgets/look_for_edit.h"
#include "app/widgets/row_arrow.h"
#include "model/views/pick_list.h"

namespace quillfen::app {

GroupListWindow::GroupListWindow(CompanyFile& file, QWidget* parent)
    : QWidget(parent), file_(file) {
    auto* look_label = new QLabel(tr("Look for:"), this);
    look_for_ = new LookForEdit(this);
    look_label->setBuddy(look_for_);

    table_ = new QTableWidget(0, 3, this);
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
    look_for_->SetList(table_);

    new_ = new QPushButton(tr("&New"), this);
    edit_ = new QPushButton(tr("&Edit"), this);
    delete_ = new QPushButton(tr("&Delete"), this);
    print_ = new QPushButton(tr("&Print"), this);
    preview_ = new QPushButton(tr("P&review"), this);
    close_ = new QPushButton(tr("Cl&ose"), this);
    help_ = new QPushButton(tr("&Help"), this);
    const AccessRights& rights = file_.State().Rights;
    delete_->setEnabled(rights.CanDelete);
    print_->setEnabled(rights.CanReport);
    preview_->setEnabled(rights.CanReport);

    auto* look_row = new QHBoxLayout;
    look_row->addWidget(look_label);
    look_row->addWidget(look_for_, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {new_, edit_, delete_, print_, preview_}) buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    buttons->addWidget(help_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(look_row);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    setTabOrder(look_for_, table_);
    QWidget* previous = table_;
    for (QPushButton* button : {new_, edit_, delete_, print_, preview_, close_, help_}) {
        setTabOrder(previous, button);
        previous = button;
    }

    connect(look_for_, &LookForEdit::Typed, this, &GroupListWindow::LookFor);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &GroupListWindow::EditCurrent);
    OnRowArrowClicked(table_, this, [this](int) { EditCurrent(); });
    connect(new_, &QPushButton::clicked, this, &GroupListWindow::NewGroup);
    connect(edit_, &QPushButton::clicked, this, &GroupListWindow::EditCurrent);
    connect(delete_, &QPushButton::clicked, this, &GroupListWindow::DeleteCurrent);
    connect(print_, &QPushButton::clicked, this, &GroupListWindow::Print);
    connect(preview_, &QPushButton::clicked, this, &GroupListWindow::Print);
    connect(close_, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connect(help_, &QPushButton::clicked, this, &GroupListWindow::Help);

    Refresh();
    resize(590, 420);
    look_for_->setFocus();
}

void GroupListWindow::Refresh() {
    const int64_t current = CurrentKey();
    try {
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

void GroupListWindow::GroupSaved(int64_t group_seq) {
    Refresh();
    SetCurrentKey(group_seq);
}

int64_t GroupListWindow::CurrentKey() const {
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
    return rows_[static_cast<size_t>(row)].group.fGroup_Seq;
}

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
    if (hooks_.show_group) hooks_.show_group(CurrentKey(), GroupEntryMode::New);
}

void GroupListWindow::EditCurrent() {
    const int64_t key = CurrentKey();
    if (key != 0 && hooks_.show_group) hooks_.show_group(key, GroupEntryMode::Edit);
}

void GroupListWindow::DeleteCurrent() {
    const int64_t key = CurrentKey();
    if (key == 0) return;
    if (DeleteGroup(file_, key).ok) Refresh();
}

void GroupListWindow::Print() {
    file_.prompter().Inform(ToStd(NotAvailableYetMessage(tr("Printing"))));
}

void GroupListWindow::Help() {
    if (hooks_.show_help) hooks_.show_help(kHelpScreen);
}

void GroupListWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        Help();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        CloseScreen(this);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !edit_->hasFocus() && !new_->hasFocus()) {
        EditCurrent();
        return;
    }
    QWidget::keyPressEvent(event);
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
    // A group saved by any window, not only by the entry this list opened.
    QObject::connect(&main, &MainWindow::RecordSaved, window,
                     [window](SavedRecord kind, qint64 key) {
                         if (kind == SavedRecord::Group) window->GroupSaved(key);
                     });
    return window;
}

}  // namespace quillfen::app
