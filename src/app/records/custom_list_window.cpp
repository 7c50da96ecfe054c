/*
 * Lists the entries of one of three numbered custom lists. Only numbers 1 to 3 whose caption is
 * non-blank after trimming are offered, and the combo box's item data holds the number. ListNumber
 * is 0 when nothing is chosen; then Refresh shows an empty table and OpenEntry does nothing. A
 * table row index indexes entries_ to give fCustomList_Seq. EditCustomListDialog's Saved is
 * forwarded as EntrySaved, and the factory refuses to create the window when no list has a name.
 */
#include "app/records/custom_list_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/widgets/close_screen.h"
#include "app/widgets/row_arrow.h"

namespace quillfen::app {

CustomListWindow::CustomListWindow(CompanyFile& file, QWidget* parent)
    : ListWindowFrame(file, kHelpScreen, parent), file_(file) {
    // For example, captions "Colours", "" and "  Sizes " give the items "Colours" (1) and "Sizes"
    // (3); list 2 is skipped.
    for (int number = 1; number <= 3; ++number) {
        const QString name = ToQt(CustomListCaption(file_, number)).trimmed();
        if (!name.isEmpty()) lists_.push_back({number, name});
    }

    auto* list_label = new QLabel(tr("Custom List:"));
    list_ = new QComboBox;
    for (const NamedList& list : lists_) list_->addItem(list.name, list.number);
    list_label->setBuddy(list_);

    auto* top = new QHBoxLayout;
    top->addWidget(list_label);
    top->addWidget(list_, 1);
    Content()->addLayout(top);

    // Column 0 holds the row arrow, and column 1 the description.
    table_ = new QTableWidget(0, 2);
    table_->setHorizontalHeaderLabels({QString(), tr("Description")});
    AddRowArrowColumn(table_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    Content()->addWidget(table_, 1);

    AddRecordButtons(false);
    FinishFrame();
    SetOpenCurrent([this] {
        if (CurrentKey() != 0) OpenEntry(CurrentKey());
    });

    // This is connected after the combo box is filled, so filling it triggers no refresh; the
    // constructor calls Refresh itself.
    connect(list_, &QComboBox::currentIndexChanged, this, &CustomListWindow::Refresh);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { OpenEntry(CurrentKey()); });
    OnRowArrowClicked(table_, this, [this](int) { OpenEntry(CurrentKey()); });
    connect(NewButton(), &QPushButton::clicked, this, [this] { OpenEntry(0); });
    connect(EditButton(), &QPushButton::clicked, this, [this] {
        if (CurrentKey() != 0) OpenEntry(CurrentKey());
    });
    connect(DeleteButton(), &QPushButton::clicked, this, &CustomListWindow::DeleteCurrent);

    resize(420, 400);
    Refresh();
    list_->setFocus();
}

void CustomListWindow::SetHooks(CustomListHooks hooks) {
    hooks_ = std::move(hooks);
    SetShowHelp(hooks_.show_help);
}

// Returns 0 when no item is current, so the callers treat it as no list.
int CustomListWindow::ListNumber() const {
    return list_->currentIndex() < 0 ? 0 : list_->currentData().toInt();
}

// entries_ is cleared first, so having no list or a failed read leaves an empty table. The
// previous key is selected again if it still exists, and otherwise the first row is selected when
// no row is current.
void CustomListWindow::Refresh() {
    const int64_t current = CurrentKey();
    entries_.clear();
    if (ListNumber() != 0) {
        try {
            entries_ = ReadCustomList(file_, ListNumber());
        } catch (const sql::SqlError& error) {
            file_.prompter().Inform(error.what());
        }
    }
    table_->setRowCount(static_cast<int>(entries_.size()));
    for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
        const TCustomList& entry = entries_[static_cast<size_t>(row)];
        table_->setItem(row, kRowArrowColumn, NewRowArrowItem());
        table_->setItem(row, 1, new QTableWidgetItem(ToQt(entry.fCustomList_Description)));
    }
    SetCurrentKey(current);
    if (table_->currentRow() < 0 && !entries_.empty()) table_->selectRow(0);
}

// Refresh first keeps the previous selection, and an entry not in the current list leaves it
// there.
void CustomListWindow::ShowSavedEntry(int64_t entry_seq) {
    Refresh();
    SetCurrentKey(entry_seq);
}

int64_t CustomListWindow::CurrentKey() const {
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size())) return 0;
    return entries_[static_cast<size_t>(row)].fCustomList_Seq;
}

// Selects the first row with the key, without scrolling; an absent key leaves the selection
// unchanged.
void CustomListWindow::SetCurrentKey(int64_t entry_seq) {
    for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
        if (entries_[static_cast<size_t>(row)].fCustomList_Seq == entry_seq) {
            table_->selectRow(row);
            return;
        }
    }
}

// Passes the list number and its caption. Key 0 opens a new entry. The dialog lives on the stack
// and runs modally, or through the run_entry hook.
void CustomListWindow::OpenEntry(int64_t entry_seq) {
    if (ListNumber() == 0) return;
    EditCustomListDialog dialog(file_, this);
    dialog.SetShowHelp(hooks_.show_help);
    dialog.ShowEntry(entry_seq, ListNumber(), list_->currentText());
    connect(&dialog, &EditCustomListDialog::Saved, this, &CustomListWindow::EntrySaved);
    if (hooks_.run_entry) {
        hooks_.run_entry(dialog);
    } else {
        dialog.exec();
    }
}

// If the delete fails with an empty message, or the entry is not used by an asset, the window and
// list stay as they were.
void CustomListWindow::DeleteCurrent() {
    const int64_t key = CurrentKey();
    if (key == 0) return;
    const RecordResult deleted = DeleteCustomListEntry(file_, key);
    if (deleted.ok) {
        Refresh();
        return;
    }
    // An entry an asset uses cannot go, and the window closes on it.
    if (!deleted.message.empty() && CustomListAssetCount(file_, key, ListNumber()) > 0) {
        CloseScreen(this);
    }
}

// With no named list, this shows the message, deletes the window and returns nullptr to the
// caller. Otherwise it wires help and the saved-entry path the same way as the card list.
QWidget* CreateCustomListWindow(ScreenContext& context) {
    auto* window = new CustomListWindow(context.file);
    if (!window->HasLists()) {
        context.prompter.Inform(
            "Please define custom list names in Custom Field and List Names in the Setup menu.");
        delete window;
        return nullptr;
    }
    MainWindow& main = context.main;
    CustomListHooks hooks;
    hooks.show_help = [&main](int help_screen) { main.ShowHelp(help_screen); };
    window->SetHooks(std::move(hooks));
    QObject::connect(window, &CustomListWindow::EntrySaved, &main, [&main](int64_t entry_seq) {
        main.NotifyRecordSaved(SavedRecord::CustomListEntry, entry_seq);
    });
    QObject::connect(&main, &MainWindow::RecordSaved, window,
                     [window](SavedRecord kind, qint64 key) {
                         if (kind == SavedRecord::CustomListEntry) window->ShowSavedEntry(key);
                     });
    return window;
}

}  // namespace quillfen::app
