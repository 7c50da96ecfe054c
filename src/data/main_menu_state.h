#pragma once
// Which entries of the main window's menus are shown and enabled, and the captions
// that change, worked out from the open company file, the user's rights, the
// command-line switches, the settings and the child windows open.

#include <map>
#include <string>
#include <string_view>

#include "data/company_file_state.h"
#include "data/main_menu.h"

namespace quillfen {

struct MainMenuInputs {
    bool file_open = false;
    CompanyFileState state;    // of the open file
    bool system_444 = false;   // tblSystem.System_444 of the open file
    bool maintenance = false;  // the "MAINTENANCE" switch
    bool insurance = true;     // the "INSURANCE" switch
    bool barcodes = false;     // the "Barcodes" setting
    bool has_tools = false;
    bool move_long_life_to_general = false;  // the maintenance toggle
    size_t closable_windows = 0;             // open child windows other than the command centre
    std::string active_caption;              // of the active child window, empty when none
};

struct MenuItemState {
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    std::string caption;
};

class MainMenuState {
  public:
    explicit MainMenuState(const MainMenuInputs& inputs);

    const MenuItemState& Item(MenuCommand command) const { return items_.at(command); }
    // A menu or submenu; a menu is shown only when it has an entry to show.
    bool MenuVisible(MenuId menu) const;

  private:
    std::map<MenuCommand, MenuItemState> items_;
    std::map<MenuId, bool> menus_;
};

// The Edit menu, as it opens: Cut and Copy need a selection in the current text
// control, Clear a current control, Paste text on the clipboard.
struct EditMenuInputs {
    bool has_text_control = false;
    int selection_length = 0;
    bool clipboard_has_text = false;
};
struct EditMenuEnabled {
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool clear = false;
};
EditMenuEnabled EditMenuEnabledFor(const EditMenuInputs& inputs);

// The delete entry's caption for the active child window; empty hides the entry.
std::string DeleteEntryCaption(std::string_view active_caption);

// What Setup's pool information command does for the open file: the screen to show,
// or the message to show instead.
struct PoolInformationAction {
    std::string window;
    std::string message;
};
PoolInformationAction PoolInformationActionFor(const CompanyFileState& state);

inline constexpr std::string_view kNotPooledMessage =
    "New Low-Value Assets are Not Pooled. To start pooling Low-Value Assets, set Pooling option "
    "at the time you roll Asset File to the new financial year.";

}  // namespace quillfen
