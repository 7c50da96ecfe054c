#pragma once
// The "View Card File" child window: the cards, all or of one type by tab, with
// "Look for:" that moves to the first card whose name begins with the text, a count,
// and New, Edit, Delete, Print and Preview. New and Edit open the "Card File Entry"
// window.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/screen_context.h"
#include "app/widgets/list_window_frame.h"
#include "model/records/card.h"

class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace quillfen::app {

class CardEntryDialog;
class LookForEdit;

struct CardListHooks {
    std::function<void(int help_screen)> show_help;
    // Runs the entry window; QDialog::exec() unless a test puts in its own.
    std::function<void(CardEntryDialog& dialog)> run_entry;
};

class CardListWindow : public ListWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "View Card File";
    static constexpr int kHelpScreen = 1028;

    explicit CardListWindow(CompanyFile& file, QWidget* parent = nullptr);
    void SetHooks(CardListHooks hooks);

    // The card type of the tab chosen; 0 for "All Cards".
    int TabType() const;
    int64_t CurrentKey() const;
    void SetCurrentKey(int64_t card_seq);

    QTabBar* Tabs() const { return tabs_; }
    LookForEdit* LookForField() const { return look_for_; }
    QTableWidget* Table() const { return table_; }
    QLineEdit* CountField() const { return count_; }

  signals:
    // The entry window saved a card (its key). The main window passes it on to every
    // screen, this list included.
    void CardSaved(int64_t card_seq);

  public slots:
    void Refresh();
    // Shows a card saved by any window.
    void ShowSavedCard(int64_t card_seq);

  private:
    void LookFor(const QString& text);
    void OpenCard(int64_t card_seq, bool is_new);
    void DeleteCurrent();

    CompanyFile& file_;
    CardListHooks hooks_;
    std::vector<CardListRow> rows_;
    QTabBar* tabs_ = nullptr;
    LookForEdit* look_for_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLineEdit* count_ = nullptr;
};

QWidget* CreateCardListWindow(ScreenContext& context);

}  // namespace quillfen::app
