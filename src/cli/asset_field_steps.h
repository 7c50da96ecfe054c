#pragma once
// The asset commands enter an asset as a person does on the asset screen: each
// --set COLUMN=VALUE and naming option becomes the change of one field, and the
// changes run in the screen's page order, whatever order they were given in.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/asset_columns.h"
#include "model/assets/asset_editor.h"

namespace quillfen::cli {

struct FieldStep {
    int order = 0;  // the field's place in page order
    std::function<AssetEditOutcome(AssetEditor&)> apply;
};

// Why a column cannot be set from the command line (what changes it instead); empty
// for a column the asset screen lets a person enter.
std::string ColumnRefusal(std::string_view column);

// The change of the field that holds the column.
FieldStep StepForSetting(const ColumnSetting& setting);

// Page order of the naming options' fields.
inline constexpr int kHeaderStep = 30;
inline constexpr int kGroupStep = 40;
inline constexpr int kLeaveFirstPageStep = 50;
inline constexpr int kTaxCodeStep = 110;
inline constexpr int kCardStep = 300;

// Runs the steps in page order; stops at the first refusal and gives it.
AssetEditOutcome RunSteps(AssetEditor& editor, std::vector<FieldStep> steps);

}  // namespace quillfen::cli
