/*
 * Lists cards in a ListWindowFrame. The tab index is used as the card type (0 for all), and
 * Refresh rebuilds the table from ReadCardList into rows_. A table row index indexes rows_
 * directly to give a card's key, and key 0 means no current card. New, Edit, double-click and the
 * row arrow open CardEntryDialog. Its Saved signal is forwarded as CardSaved, which the factory
 * hands to the main window, and the main window's RecordSaved for cards brings the saved card into
 * view through ShowSavedCard.
 */
#include "app/records/card_list_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/records/card_entry_dialog.h"
#include "app/widgets/look_for_edit.h"
#include "app/widgets/row_arrow.h"
#include "model/records/card_form.h"
#include "model/views/pick_list.h"

namespace quillfen::app {

CardListWindow::CardListWindow(CompanyFile& file, QWidget* parent)
    : ListWindowFrame(file, kHelpScreen, parent), file_(file) {
    tabs_ = new QTabBar;
    for (const std::string& tab : CardListTabs()) tabs_->addTab(ToQt(tab));
    tabs_->setExpanding(false);
    Content()->addWidget(tabs_);

    auto* look_row = new QHBoxLayout;
    Content()->addLayout(look_row);
    // Column 0 holds the row arrow, and columns 1 to 4 hold name, card type, bar code and
    // identifiers.
    table_ = new QTableWidget(0, 5);
    look_for_ = AddLookFor(look_row, table_);

    table_->setHorizontalHeaderLabels(
        {QString(), tr("Name"), tr("Card Type"), tr("Bar Code"), tr("Identifiers")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    AddRowArrowColumn(table_);
    table_->setColumnWidth(1, 260);
    table_->setColumnWidth(2, 130);
    table_->setColumnWidth(3, 100);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

    count_ = new QLineEdit;
    count_->setReadOnly(true);
    count_->setFocusPolicy(Qt::NoFocus);
    count_->setAlignment(Qt::AlignRight);
    count_->setMaximumWidth(80);
    look_row->addSpacing(12);
    look_row->addWidget(new QLabel(tr("Count:")));
    look_row->addWidget(count_);
    Content()->addWidget(table_, 1);

    AddRecordButtons(true);
    FinishFrame();
    // Runs only when a row is current, since CurrentKey returns 0 otherwise.
    SetOpenCurrent([this] {
        if (CurrentKey() != 0) OpenCard(CurrentKey(), false);
    });

    // Changing the tab changes the card type that Refresh reads.
    connect(tabs_, &QTabBar::currentChanged, this, &CardListWindow::Refresh);
    connect(look_for_, &LookForEdit::Typed, this, &CardListWindow::LookFor);
    connect(table_, &QTableWidget::cellDoubleClicked, this,
            [this] { OpenCard(CurrentKey(), false); });
    OnRowArrowClicked(table_, this, [this](int) { OpenCard(CurrentKey(), false); });
    // Key 0 with is_new opens a blank card whose type comes from the current tab.
    connect(NewButton(), &QPushButton::clicked, this, [this] { OpenCard(0, true); });
    connect(EditButton(), &QPushButton::clicked, this, [this] {
        if (CurrentKey() != 0) OpenCard(CurrentKey(), false);
    });
    connect(DeleteButton(), &QPushButton::clicked, this, &CardListWindow::DeleteCurrent);

    resize(750, 460);
    Refresh();
    look_for_->setFocus();
}

// The help callback also goes to the frame, so the dialogs and the window share one help route.
void CardListWindow::SetHooks(CardListHooks hooks) {
    hooks_ = std::move(hooks);
    SetShowHelp(hooks_.show_help);
}

// Clamps -1 (no tab) to 0, so an empty tab bar reads as all cards.
int CardListWindow::TabType() const {
    return std::max(tabs_->currentIndex(), 0);
}

// Remembers the current key before rows_ is replaced and selects it again afterwards. If no row is
// current after that, the first row is selected. An SqlError leaves an empty list after the
// message, and the count shows 0.
void CardListWindow::Refresh() {
    const int64_t current = CurrentKey();
    try {
        rows_ = ReadCardList(file_, TabType());
    } catch (const sql::SqlError& error) {
        rows_.clear();
        file_.prompter().Inform(error.what());
    }
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        const CardListRow& card = rows_[static_cast<size_t>(row)];
        table_->setItem(row, kRowArrowColumn, NewRowArrowItem());
        table_->setItem(row, 1, new QTableWidgetItem(ToQt(card.name)));
        table_->setItem(row, 2, new QTableWidgetItem(ToQt(card.type_description)));
        table_->setItem(row, 3, new QTableWidgetItem(ToQt(card.bar_code)));
        table_->setItem(row, 4, new QTableWidgetItem(ToQt(card.identifiers)));
    }
    count_->setText(QString::number(rows_.size()));
    SetCurrentKey(current);
    if (table_->currentRow() < 0 && !rows_.empty()) table_->selectRow(0);
}

// Refresh first keeps the previous selection. If the saved card is not in this tab's list, that
// selection stays.
void CardListWindow::ShowSavedCard(int64_t card_seq) {
    Refresh();
    SetCurrentKey(card_seq);
}

// Returns 0 when there is no current row or the row lies outside rows_.
int64_t CardListWindow::CurrentKey() const {
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
    return rows_[static_cast<size_t>(row)].card.fCard_Seq;
}

// Selects the first row with the key and scrolls to it; an absent key leaves the selection
// unchanged.
void CardListWindow::SetCurrentKey(int64_t card_seq) {
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        if (rows_[static_cast<size_t>(row)].card.fCard_Seq == card_seq) {
            table_->selectRow(row);
            table_->scrollToItem(table_->item(row, 0));
            return;
        }
    }
}

// Empty text does nothing. The first row in rows_ order that passes PickNarrowingPasses becomes
// current; if none passes, the selection stays.
void CardListWindow::LookFor(const QString& text) {
    if (text.isEmpty()) return;
    const std::string typed = ToStd(text);
    for (const CardListRow& row : rows_) {
        if (PickNarrowingPasses(row.name, typed)) {
            SetCurrentKey(row.card.fCard_Seq);
            return;
        }
    }
}

// The dialog lives on the stack and runs modally, so the connection to CardSaved ends when this
// returns. The run_entry hook replaces exec.
void CardListWindow::OpenCard(int64_t card_seq, bool is_new) {
    CardEntryDialog dialog(file_, this);
    dialog.SetShowHelp(hooks_.show_help);
    dialog.ShowCard(card_seq, is_new ? CardEntryMode::New : CardEntryMode::Edit, TabType());
    connect(&dialog, &CardEntryDialog::Saved, this, &CardListWindow::CardSaved);
    if (hooks_.run_entry) {
        hooks_.run_entry(dialog);
    } else {
        dialog.exec();
    }
}

// Key 0 means nothing to delete. The list is refreshed only when DeleteCard succeeds.
void CardListWindow::DeleteCurrent() {
    const int64_t key = CurrentKey();
    if (key == 0) return;
    if (DeleteCard(file_, key).ok) Refresh();
}

// Captures the main window by reference in every hook, and connects saving in both directions.
// Only RecordSaved for cards reaches ShowSavedCard; other record kinds are ignored.
QWidget* CreateCardListWindow(ScreenContext& context) {
    auto* window = new CardListWindow(context.file);
    MainWindow& main = context.main;
    CardListHooks hooks;
    hooks.show_help = [&main](int help_screen) { main.ShowHelp(help_screen); };
    window->SetHooks(std::move(hooks));
    window->SetPrint(
        [&main](bool preview) { main.PrintReport("Card File Listing", preview, false, true); });
    QObject::connect(window, &CardListWindow::CardSaved, &main, [&main](int64_t card_seq) {
        main.NotifyRecordSaved(SavedRecord::Card, card_seq);
    });
    QObject::connect(&main, &MainWindow::RecordSaved, window,
                     [window](SavedRecord kind, qint64 key) {
                         if (kind == SavedRecord::Card) window->ShowSavedCard(key);
                     });
    return window;
}

}  // namespace quillfen::app
