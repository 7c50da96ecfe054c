#pragma once
// The "Custom Lists" child window: the entries of one of the company's three custom
// lists (chosen by name in "Custom List:"), with New, Edit and Delete. New and Edit
// open the "Edit Custom List" window on an entry of the chosen list.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/records/edit_custom_list_dialog.h"
#include "app/screen_context.h"
#include "app/widgets/list_window_frame.h"
#include "model/records/custom_list.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace quillfen::app {

struct CustomListHooks {
    std::function<void(int help_screen)> show_help;
    // Runs the entry window; QDialog::exec() unless a test puts in its own.
    std::function<void(EditCustomListDialog& dialog)> run_entry;
};

class CustomListWindow : public ListWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Custom Lists";
    static constexpr int kHelpScreen = 1004;

    explicit CustomListWindow(CompanyFile& file, QWidget* parent = nullptr);
    void SetHooks(CustomListHooks hooks);
    // False when the company has named no custom list (the person was told).
    bool HasLists() const { return !lists_.empty(); }

    int ListNumber() const;
    int64_t CurrentKey() const;
    void SetCurrentKey(int64_t entry_seq);

    QComboBox* ListBox() const { return list_; }
    QTableWidget* Table() const { return table_; }

  signals:
    // The entry window saved an entry (its key). The main window passes it on to every
    // screen, this window included.
    void EntrySaved(int64_t entry_seq);

  public slots:
    void Refresh();
    // Shows an entry saved by any window, when it is in the list shown.
    void ShowSavedEntry(int64_t entry_seq);

  private:
    void OpenEntry(int64_t entry_seq);
    void DeleteCurrent();

    struct NamedList {
        int number = 0;
        QString name;
    };
    CompanyFile& file_;
    CustomListHooks hooks_;
    std::vector<NamedList> lists_;
    std::vector<TCustomList> entries_;
    QComboBox* list_ = nullptr;
    QTableWidget* table_ = nullptr;
};

QWidget* CreateCustomListWindow(ScreenContext& context);

}  // namespace quillfen::app
