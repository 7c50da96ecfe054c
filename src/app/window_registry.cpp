#include "app/window_registry.h"

#include <stdexcept>

#include "app/assets/asset_list_window.h"
#include "app/assets/asset_window.h"
#include "app/records/card_list_window.h"
#include "app/records/custom_list_window.h"
#include "app/records/group_entry_window.h"
#include "app/records/group_list_window.h"
#include "data/window_table.h"

namespace quillfen::app {

WindowRegistry WindowRegistry::BuiltScreens() {
    WindowRegistry registry;
    // One line per screen, by its caption in the window table.
    registry.Register("Asset Group Entry", CreateGroupEntryWindow);
    registry.Register("Asset Group List", CreateGroupListWindow);
    registry.Register("Asset Information", CreateAssetWindow);
    registry.Register("Asset List", CreateAssetListWindow);
    registry.Register("Custom Lists", CreateCustomListWindow);
    registry.Register("View Card File", CreateCardListWindow);
    return registry;
}

const ScreenFactory* WindowRegistry::Find(const std::string& caption) const {
    const auto it = factories_.find(caption);
    return it == factories_.end() || !it->second ? nullptr : &it->second;
}

void WindowRegistry::Register(const std::string& caption, ScreenFactory factory) {
    if (!FindWindowTableEntry(caption)) {
        throw std::logic_error("\"" + caption + "\" is not a caption of the window table");
    }
    factories_[caption] = std::move(factory);
}

}  // namespace quillfen::app
