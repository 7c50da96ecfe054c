#pragma once
// A transaction is not deleted from a list while the asset screen is open: the screen
// holds the asset's figures and would save them back over the deletion.

#include "app/main_window.h"
#include "common/prompter.h"

namespace quillfen::app {

// Tells the person and returns true when the asset screen is open.
inline bool AssetScreenBlocksDelete(MainWindow& main, Prompter& prompter) {
    if (!main.FormDisplayed("Asset Information")) return false;
    prompter.Inform(
        "Cannot delete transactions while an asset is being edited. Please close asset "
        "information form.");
    return true;
}

}  // namespace quillfen::app
