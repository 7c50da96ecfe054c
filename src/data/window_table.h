#pragma once
// The window table: every screen the main window shows as a child window, by the
// caption the rest of the program asks for it with, and the bookkeeping of the child
// windows open now. A caption never has two windows: asking again brings the open
// one to the front. New windows cascade by their place in the open-window counter.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillfen {

inline constexpr std::string_view kCommandCentreCaption = "Command Centre";

struct WindowTableEntry {
    std::string_view caption;  // the key the program asks with
    // The window's own caption where it differs from the key.
    std::string_view window_caption;
    int help_screen = 0;  // the screen number its Help button and F1 ask for
    // False for the screens their command opens itself, with the same test for an
    // open window ("Custom Lists", "Asset Group List", ...).
    bool in_table = true;
};

const std::vector<WindowTableEntry>& WindowTableEntries();
// The entry for a caption (exact text); nullptr when the program has no such screen.
const WindowTableEntry* FindWindowTableEntry(std::string_view caption);
// The caption the window shows: the entry's own caption, else the key.
std::string WindowCaptionOf(std::string_view caption);

// The child windows open now, in the order they were opened.
class OpenWindows {
  public:
    // The window asked for by `caption`: the last opened whose key or own caption is
    // exactly that text.
    std::optional<int> Find(std::string_view caption) const;
    bool Displayed(std::string_view caption) const { return Find(caption).has_value(); }

    // A new window: counted, and given its id.
    int Add(std::string_view caption);
    // A window that closed.
    void Remove(int id);
    // Where the next window goes: counter x 23 - 2 pixels from the top left.
    static int CascadeOffset(int counter) { return counter * 23 - 2; }
    int Counter() const { return counter_; }
    void ResetCounter() { counter_ = 0; }

    // Ids from the last opened to the first.
    std::vector<int> LastToFirst() const;
    std::string KeyOf(int id) const;
    size_t Count() const { return windows_.size(); }
    // Windows "Close Window" may close: all but the command centre.
    size_t ClosableCount() const;

  private:
    struct Window {
        int id;
        std::string key;
        std::string caption;
    };
    std::vector<Window> windows_;
    int next_id_ = 1;
    int counter_ = 0;
};

}  // namespace quillfen
