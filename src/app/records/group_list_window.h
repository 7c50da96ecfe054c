#pragma once
// The "Asset Group List" child window: the groups with their type, "Look for:" that
// moves to the first group whose name begins with the text, and New, Edit, Delete,
// Print and Preview. New and Edit open the "Asset Group Entry" window.

#include <cstdint>
#include <functional>

#include "app/screen_context.h"
#include "app/widgets/list_window_frame.h"
#include "model/records/group.h"

class QPushButton;
class QTableWidget;

namespace quillfen::app {

class LookForEdit;
enum class GroupEntryMode;

struct GroupListHooks {
    // Opens the entry window on a group (Edit) or on a new group (New).
    std::function<void(int64_t group_seq, GroupEntryMode mode)> show_group;
    std::function<void(int help_screen)> show_help;
};

class GroupListWindow : public ListWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Asset Group List";
    static constexpr int kHelpScreen = 1013;

    explicit GroupListWindow(CompanyFile& file, QWidget* parent = nullptr);
    void SetHooks(GroupListHooks hooks);

    // The key of the current row; 0 when the list is empty.
    int64_t CurrentKey() const;
    void SetCurrentKey(int64_t group_seq);

    LookForEdit* LookForField() const { return look_for_; }
    QTableWidget* Table() const { return table_; }

  public slots:
    // Rereads the groups, keeping the current one where it is still there.
    void Refresh();
    // Shows a group the entry window saved.
    void GroupSaved(int64_t group_seq);

  private:
    void LookFor(const QString& text);
    void NewGroup();
    void EditCurrent();
    void DeleteCurrent();

    CompanyFile& file_;
    GroupListHooks hooks_;
    std::vector<GroupListRow> rows_;
    LookForEdit* look_for_ = nullptr;
    QTableWidget* table_ = nullptr;
};

QWidget* CreateGroupListWindow(ScreenContext& context);

}  // namespace quillfen::app
