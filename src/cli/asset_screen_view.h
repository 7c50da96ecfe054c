#pragma once
// What the asset screen shows for an asset besides its columns: whether it is new,
// being edited or a copy, which depreciation panel, the methods offered, the fields a
// person may change now and the opening values of the panel.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "model/assets/asset_editor.h"

namespace quillfen::cli {

nlohmann::ordered_json AssetScreenJson(AssetEditor& editor);
// The same as rows of text: item, value.
std::vector<std::vector<std::string>> AssetScreenRows(AssetEditor& editor);

}  // namespace quillfen::cli
