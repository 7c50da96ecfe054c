/*
 * Describes the asset editor's current screen state for the command line. It gives the status, and
 * for an asset that is not a header also the depreciation panel, the method names offered on each
 * side and the opening figures, followed by the columns that can be changed now. AssetScreenJson
 * builds this as ordered JSON from the editor's form and asset. AssetScreenRows flattens that same
 * JSON into two-column text rows, so both outputs list the same items in the same order.
 */
#include "cli/asset_screen_view.h"

#include "cli/output.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen::cli {
namespace {

// Gives an empty string for a value outside the three statuses; PanelText does the same for
// panels.
std::string StatusText(AssetEditorStatus status) {
    switch (status) {
        case AssetEditorStatus::New:
            return "New";
        case AssetEditorStatus::Edit:
            return "Edit";
        case AssetEditorStatus::Copy:
            return "Copy";
    }
    return {};
}

std::string PanelText(DepreciationPanel panel) {
    switch (panel) {
        case DepreciationPanel::Editable:
            return "Editable";
        case DepreciationPanel::ReadOnly:
            return "Read-only";
        case DepreciationPanel::None:
            return "None";
    }
    return {};
}

std::vector<std::string> Names(const std::vector<int>& methods) {
    std::vector<std::string> names;
    for (int method : methods) names.push_back(MethodName(method));
    return names;
}

// The columns whose fields the screen lets a person change now.
std::vector<std::string> EditableFields(const AssetForm& form) {
    // A header only ever offers its ID and description. For any other asset, each further field is
    // added only when the form's flag for it is on, in page order.
    std::vector<std::string> fields = {"Asset_ID", "Asset_Description"};
    if (form.header) return fields;
    auto add = [&](bool on, const char* column) {
        if (on) fields.emplace_back(column);
    };
    add(form.group_lookup, "Asset_Group_Seq");
    add(form.purchase_date_editable, "Asset_Date_Purchased");
    add(form.in_service_editable, "Asset_In_Service");
    add(form.date_in_service_editable, "Asset_Date_Acquired");
    add(form.purchase_price_editable, "Asset_Cost_Displayed");
    add(form.tax_code_editable, "Asset_Tax_Seq");
    // Private use, prior claimable, year pooled and pooled amount need both an editable panel and
    // their own shown flag; the two methods need just the editable panel.
    const bool panel = form.panel == DepreciationPanel::Editable;
    add(panel, "Asset_Book_Depreciation_Method");
    add(panel, "Asset_Tax_Depreciation_Method");
    add(form.book.life_editable, "Asset_Book_Depreciation_Life");
    add(form.book.rate_editable, "Asset_Book_Depreciation_Rate");
    add(form.tax.life_editable, "Asset_Tax_Depreciation_Life");
    add(form.tax.rate_editable, "Asset_Tax_Depreciation_Rate");
    add(panel && form.private_use_shown, "Asset_Private_Use");
    add(form.book.opening_editable, "Asset_Book_OWDV");
    add(form.tax.opening_editable, "Asset_Tax_OWDV");
    add(panel && form.claimable_shown, "Asset_Tax_Prior_Claimable");
    add(panel && form.year_pooled_shown, "Asset_Date_Pooled");
    add(panel && form.pooled_amount_shown, "Asset_Amount_Pooled");
    add(form.future_pooling_shown, "Asset_Pooled_In_Future");
    return fields;
}

}  // namespace

nlohmann::ordered_json AssetScreenJson(AssetEditor& editor) {
    const AssetForm form = editor.Form();
    const TAsset& a = editor.Asset();
    nlohmann::ordered_json screen = nlohmann::ordered_json::object();
    screen["Status"] = StatusText(editor.Status());
    if (!form.header) {
        screen["Panel"] = PanelText(form.panel);
        screen["Book_Methods_Offered"] = Names(form.book_methods);
        screen["Tax_Methods_Offered"] = Names(form.tax_methods);
        screen["Book_Prior_Depn"] = ToJson(a.fAsset_Book_Prior_Depn);
        screen["Book_Opening_Balance"] = ToJson(a.fAsset_Book_OWDV);
        screen["Tax_Prior_Depn"] = ToJson(a.fAsset_Tax_Prior_Depn);
        screen["Tax_Prior_Claimable"] = ToJson(a.fAsset_Tax_Prior_Claimable);
        // This figure is derived, not stored. For example, prior depreciation of 1,000.00 with
        // 600.00 claimable shows 400.00 unclaimable.
        screen["Tax_Prior_Unclaimable"] =
            ToJson(a.fAsset_Tax_Prior_Depn - a.fAsset_Tax_Prior_Claimable);
        screen["Tax_Opening_Balance"] = ToJson(a.fAsset_Tax_OWDV);
        screen["Tax_Opening_Notional"] = ToJson(a.fAsset_Tax_OWDV_Notional);
    }
    screen["Editable_Fields"] = EditableFields(form);
    return screen;
}

std::vector<std::vector<std::string>> AssetScreenRows(AssetEditor& editor) {
    std::vector<std::vector<std::string>> rows;
    const nlohmann::ordered_json screen = AssetScreenJson(editor);
    for (const auto& [name, value] : screen.items()) {
        // Arrays (the method names and the editable fields) are joined with ", "; an empty array
        // gives an empty value.
        if (value.is_array()) {
            std::string text;
            for (const auto& item : value)
                text += (text.empty() ? "" : ", ") + item.get<std::string>();
            rows.push_back({name, text});
        } else if (value.is_string()) {
            rows.push_back({name, value.get<std::string>()});
        } else {
            // The remaining items are the money figures from ToJson, read back as doubles and
            // formatted as money again.
            rows.push_back({name, ToText(Money::FromDouble(value.get<double>()))});
        }
    }
    return rows;
}

}  // namespace quillfen::cli
