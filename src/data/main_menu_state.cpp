/*
 * Works out each main menu command's caption, visibility, enabled and checked state, and which
 * submenus show, from a MainMenuInputs snapshot. The constructor walks the MainMenuEntries table
 * once, then overrides single entries by their own rules. Item and MenuVisible then only read the
 * two maps. The free functions give the Edit menu's enabled states, the delete entry's caption and
 * what pool information does; the constructor uses DeleteEntryCaption.
 */
#include "data/main_menu_state.h"

#include <set>

#include "data/window_table.h"

namespace quillfen {
namespace {

using C = MenuCommand;

// Commands that work without an open company file.
const std::set<MenuCommand>& WithoutFile() {
    // A command in this set is enabled with no company file open; any other command is enabled
    // only while a file is open.
    static const std::set<MenuCommand> commands = {
        C::New,
        C::Open,
        C::PrintSetup,
        C::Restore,
        C::Exit,
        C::Cut,
        C::Copy,
        C::Paste,
        C::Clear,
        C::CheckForUpdates,
        C::UserGuide,
        C::HelpOverview,
        C::OnlineHelpCentre,
        C::About,
        C::CompactAnotherFile,
    };
    return commands;
}

}  // namespace

MainMenuState::MainMenuState(const MainMenuInputs& in) {
    const AccessRights& rights = in.state.Rights;
    const bool sbe = in.file_open && in.state.Regime.SBERules;
    const bool pools_shown = sbe || (in.file_open && in.state.IsLargeBusiness);

    // Each command starts with its table caption, shown and unchecked. The steps below overwrite
    // single fields of entries made here, so they must come after this loop.
    for (const MenuEntry& entry : MainMenuEntries()) {
        if (!entry.command) continue;
        MenuItemState item;
        item.caption = std::string(entry.caption);
        item.enabled = in.file_open || WithoutFile().count(*entry.command) > 0;
        items_[*entry.command] = item;
    }
    auto& close_window = items_[C::CloseWindow];
    // For example, with only the command centre open, closable_windows is 0 and Close Window stays
    // disabled. It is also disabled when the active window is the command centre, or when no child
    // window is active.
    close_window.enabled = in.closable_windows > 0 && !in.active_caption.empty() &&
                           in.active_caption != kCommandCentreCaption;

    // The report list serves both File > Print and the Reports menu.
    items_[C::Print].visible = !in.file_open || rights.CanReport;
    items_[C::StartNewYear].visible = !in.file_open || rights.CanStartNewYear;
    items_[C::ImportTransitional].visible = in.file_open && in.state.Regime.ConversionYear;

    // The delete entry shows only with a file open, the delete right and a known active window.
    // Otherwise it keeps its table caption but is hidden.
    const std::string delete_caption = DeleteEntryCaption(in.active_caption);
    auto& del = items_[C::DeleteSomething];
    del.visible = in.file_open && rights.CanDelete && !delete_caption.empty();
    if (!delete_caption.empty()) del.caption = delete_caption;

    auto& pool_info = items_[C::PoolInformation];
    // Under SBE rules both pool entries drop the "Low-Value" wording. Without SBE rules they show
    // only for a large business.
    pool_info.caption = sbe ? "&Pool Information" : "Low-Value &Pool Information";
    pool_info.visible = pools_shown;
    auto& pool = items_[C::LowValuePool];
    pool.caption = sbe ? "Asset &Pools" : "Low-Value &Pool";
    pool.visible = pools_shown;

    items_[C::SetRatesBefore1999].visible = in.file_open && in.system_444;
    items_[C::InsurancePolicies].visible = in.insurance;
    items_[C::MoveLongLifeToGeneral].checked = in.move_long_life_to_general;

    // With no file open these submenus show whatever the rights are; with a file open, each
    // follows its own right.
    menus_[MenuId::FileImport] = !in.file_open || rights.CanImport;
    menus_[MenuId::FileExport] = !in.file_open || rights.CanExport;
    menus_[MenuId::Reports] = !in.file_open || rights.CanReport;
    menus_[MenuId::ReportsBarcodes] = in.barcodes;
    menus_[MenuId::Tools] = in.has_tools;
    menus_[MenuId::Maintenance] = in.maintenance;
}

bool MainMenuState::MenuVisible(MenuId menu) const {
    // A menu the constructor never set, such as Edit or Help, counts as visible.
    const auto it = menus_.find(menu);
    return it == menus_.end() || it->second;
}

EditMenuEnabled EditMenuEnabledFor(const EditMenuInputs& in) {
    EditMenuEnabled e;
    // Without a text control, Cut, Copy and Clear stay disabled. With one, Clear is always
    // enabled, and Cut and Copy need a selection of at least one character. Paste depends only on
    // the clipboard.
    if (in.has_text_control) {
        e.cut = e.copy = in.selection_length > 0;
        e.clear = true;
    }
    e.paste = in.clipboard_has_text;
    return e;
}

std::string DeleteEntryCaption(std::string_view active_caption) {
    // Captions must match exactly, case included; any other window, or none, gives an empty
    // caption.
    if (active_caption == "Custom Lists" || active_caption == "Edit Custom List") {
        return "Delete Custom List Entry";
    }
    if (active_caption == "Account List Default Entry") return "Delete Account";
    if (active_caption == "Asset Group List") return "Delete Asset Group";
    if (active_caption == "View Service Log") return "Delete Service Log";
    return {};
}

PoolInformationAction PoolInformationActionFor(const CompanyFileState& state) {
    // SBE rules are checked before the Pooling flag. A file with neither gets kNotPooledMessage
    // and no window to show.
    if (state.Regime.SBERules) return {"Pool Information", {}};
    if (state.Pooling) return {"Low-Value Pool Information", {}};
    return {{}, std::string(kNotPooledMessage)};
}

}  // namespace quillfen
