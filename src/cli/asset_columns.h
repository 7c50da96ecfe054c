#pragma once
// The asset commands' view of tblAsset columns: reading "COLUMN=VALUE" settings,
// and showing a loaded asset with its derived figures.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "model/assets/asset.h"
#include "model/assets/asset_fields.h"

namespace quillfen::cli {

struct ColumnSetting {
    const AssetColumn* column = nullptr;
    sql::Value value;
};

// Parses "COLUMN=VALUE". Methods, conventions, rate types and the kind take their
// codes or names; dates "YYYY-MM-DD" or "dd/mm/yyyy" (empty: not entered); money
// decimal dollars; yes/no true/false, yes/no or 1/0. `error` tells what is wrong.
std::optional<ColumnSetting> ParseColumnSetting(const std::string& text, std::string& error);

// Every column of the asset with its value, in the table's order.
nlohmann::ordered_json AssetColumnsJson(const TAsset& asset);
// The figures worked out from the record (cost figures, names of codes, ...).
nlohmann::ordered_json AssetDerivedJson(TAsset& asset);
// Both as rows of text: column or figure, value.
std::vector<std::vector<std::string>> AssetShowRows(TAsset& asset);

}  // namespace quillfen::cli
