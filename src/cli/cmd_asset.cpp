// quillfen asset add FILE --set COLUMN=VALUE ... [--group NAME] [--tax-code CODE]
//                  [--location NAME] [--cost-centre NAME] [--vendor NAME]
//                  [--custodian NAME] [--service-provider NAME] [--header ID]
// quillfen asset set FILE ID --set COLUMN=VALUE ... [the same naming options but --group]
// quillfen asset show FILE ID [--json]
// quillfen asset list FILE [--json]
// quillfen asset delete FILE ID
//
// An asset is entered as the asset screen enters it: a new one starts from New and
// takes its group's depreciation settings, the in-service date follows the purchase
// date, the default tax code and tax method are chosen, the cost is worked out, and
// the screen's checks run in their order before the save.

#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/asset_columns.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/asset.h"
#include "model/asset_kind.h"
#include "model/asset_screen_controls.h"
#include "model/card.h"
#include "model/depreciation_settings.h"

namespace quillfen::cli {

namespace {

struct AssetOptions {
    std::string path;
    std::string id;
    std::vector<std::string> sets;
    std::optional<std::string> group;
    std::optional<std::string> tax_code;
    std::optional<std::string> location;
    std::optional<std::string> cost_centre;
    std::optional<std::string> vendor;
    std::optional<std::string> custodian;
    std::optional<std::string> service_provider;
    std::optional<std::string> header;
};

// Columns the record works out itself.
const std::set<std::string_view> kWorkedOut = {"Asset_Cost", "Asset_Cost_Limit", "Asset_Tax_Value"};

// Settings that change what the cost is worked out from.
const std::set<std::string_view> kCostInputs = {
    "Asset_Cost_Displayed",     "Asset_Tax_Inclusive", "Asset_Date_Acquired",
    "Asset_Date_Purchased",     "Asset_Private_Use",   "Asset_Fuel_Efficient",
    "Asset_Vehicle_Commercial", "Asset_Group_Seq",     "Asset_Tax_Seq"};

// A refusal of the command line itself (not one of the program's checks).
class Refused {
  public:
    explicit Refused(std::string message) : message(std::move(message)) {}
    std::string message;
};

int64_t FindAsset(CompanyFile& file, const std::string& id) {
    const int64_t seq = AssetSeqFromID(file, id);
    if (seq == 0) throw Refused("There is no asset with the ID " + id + ".");
    return seq;
}

int64_t FindGroup(CompanyFile& file, const std::string& name) {
    const std::vector<int64_t> named = GroupsNamed(file, name);
    if (named.empty()) throw Refused("There is no asset group named " + name + ".");
    if (named.size() > 1) {
        throw Refused("More than one asset group is named " + name +
                      ": give its key with --set Asset_Group_Seq=KEY.");
    }
    return named.front();
}

int64_t FindCard(CompanyFile& file, int card_type, const std::string& name) {
    const int64_t seq = file.LookupInteger(
        "SELECT Card_Seq FROM tblCard WHERE Card_Type = ? AND "
        "TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, '')) = ? "
        "ORDER BY Card_Seq LIMIT 1",
        card_type, name);
    if (seq == 0)
        throw Refused("There is no " + CardTypeText(card_type) + " card named " + name + ".");
    return seq;
}

std::vector<ColumnSetting> ParseSettings(const std::vector<std::string>& texts) {
    std::vector<ColumnSetting> settings;
    for (const std::string& text : texts) {
        std::string error;
        auto setting = ParseColumnSetting(text, error);
        if (!setting) throw Refused(error);
        const std::string_view name = setting->column->name;
        if (name == "Asset_Seq") throw Refused("Asset_Seq is the asset's key and cannot be set.");
        if (kWorkedOut.count(name) != 0) {
            throw Refused(std::string(name) +
                          " is worked out from Asset_Cost_Displayed and cannot be set.");
        }
        if (const auto* text = std::get_if<std::string>(&setting->value)) {
            const std::string too_long = TextRefusal("tblAsset", name, *text);
            if (!too_long.empty()) throw Refused(too_long);
        }
        settings.push_back(std::move(*setting));
    }
    return settings;
}

bool Sets(const std::vector<ColumnSetting>& settings, std::string_view column) {
    for (const ColumnSetting& s : settings) {
        if (s.column->name == column) return true;
    }
    return false;
}

// The naming options: related records by name.
void ApplyNames(CompanyFile& file, TAsset& asset, const AssetOptions& options) {
    struct CardOption {
        const std::optional<std::string>& name;
        int type;
        int64_t TAsset::*field;
        TCard TAsset::*card;
    };
    for (const CardOption& c :
         {CardOption{options.location, kCardLocation, &TAsset::fAsset_Location_Seq,
                     &TAsset::fLocation},
          CardOption{options.cost_centre, kCardCostCentre, &TAsset::fAsset_CostCentre_Seq,
                     &TAsset::fCostCentre},
          CardOption{options.vendor, kCardVendor, &TAsset::fAsset_Vendor_Seq, &TAsset::fVendor},
          CardOption{options.custodian, kCardCustodian, &TAsset::fAsset_Custodian_Seq,
                     &TAsset::fCustodian},
          CardOption{options.service_provider, kCardServiceProvider,
                     &TAsset::fAsset_ServiceProvider_Seq, &TAsset::fServiceProvider}}) {
        if (!c.name) continue;
        asset.*c.field = c.name->empty() ? 0 : FindCard(file, c.type, *c.name);
        (asset.*c.card).LoadFromFile(file, asset.*c.field);
    }
    if (options.tax_code) {
        const int64_t seq = TaxSeqFromCode(file, *options.tax_code);
        if (seq == 0) throw Refused("There is no tax code " + *options.tax_code + ".");
        asset.fAsset_Tax_Seq = seq;
        asset.fTax.LoadFromFile(file, seq);
    }
    if (options.header) {
        int64_t seq = 0;
        if (!options.header->empty()) {
            seq = FindAsset(file, *options.header);
            if (file.LookupInteger("SELECT Asset_Asset_Type FROM tblAsset WHERE Asset_Seq = ?",
                                   seq) != kAssetHeader) {
                throw Refused("The asset " + *options.header + " is not a header.");
            }
        }
        asset.fAsset_Parent_Seq = seq;
        asset.fParent.LoadFromFile(file, seq);
    }
}

// Reloads the records a --set of their key names.
void ReloadOwnedRecords(CompanyFile& file, TAsset& asset,
                        const std::vector<ColumnSetting>& settings) {
    if (Sets(settings, "Asset_Tax_Seq")) asset.fTax.LoadFromFile(file, asset.fAsset_Tax_Seq);
    if (Sets(settings, "Asset_Parent_Seq"))
        asset.fParent.LoadFromFile(file, asset.fAsset_Parent_Seq);
    if (Sets(settings, "Asset_Location_Seq"))
        asset.fLocation.LoadFromFile(file, asset.fAsset_Location_Seq);
    if (Sets(settings, "Asset_CostCentre_Seq")) {
        asset.fCostCentre.LoadFromFile(file, asset.fAsset_CostCentre_Seq);
    }
    if (Sets(settings, "Asset_Vendor_Seq"))
        asset.fVendor.LoadFromFile(file, asset.fAsset_Vendor_Seq);
    if (Sets(settings, "Asset_Custodian_Seq")) {
        asset.fCustodian.LoadFromFile(file, asset.fAsset_Custodian_Seq);
    }
    if (Sets(settings, "Asset_ServiceProvider_Seq")) {
        asset.fServiceProvider.LoadFromFile(file, asset.fAsset_ServiceProvider_Seq);
    }
}

// The life history of a side whose life is entered starts again from the new figures.
void RestartLives(TAsset& asset, const std::vector<ColumnSetting>& settings) {
    const bool date_set = Sets(settings, "Asset_Date_Acquired");
    struct Side {
        TLifeList& list;
        int rate_type;
        const char* life_column;
        const char* rate_column;
        double life;
        double rate;
    };
    for (const Side& side :
         {Side{asset.fBookLifeList, asset.fAsset_Book_Rate_Type, "Asset_Book_Depreciation_Life",
               "Asset_Book_Depreciation_Rate", asset.fAsset_Book_Depreciation_Life,
               asset.fAsset_Book_Depreciation_Rate},
          Side{asset.fTaxLifeList, asset.fAsset_Tax_Rate_Type, "Asset_Tax_Depreciation_Life",
               "Asset_Tax_Depreciation_Rate", asset.fAsset_Tax_Depreciation_Life,
               asset.fAsset_Tax_Depreciation_Rate}}) {
        if (side.rate_type != kRateTypeLifeEntered) continue;
        if (!date_set && !Sets(settings, side.life_column) && !Sets(settings, side.rate_column)) {
            continue;
        }
        side.list.Clear();
        side.list.DoAddNewLife(asset.fAsset_Date_Acquired, side.life, side.rate);
    }
}

// Runs the asset screen's checks and saves; the exit code.
int CheckAndSave(TAsset& asset, CliContext& context) {
    const AssetScreenControls controls = AssetScreenControlsFor(asset);
    if (!asset.AllDetailsEntered(controls)) return kExitRefused;
    if (!asset.CanSaveToFile(false)) return kExitRefused;
    const RecordResult saved = asset.SaveToFile();
    if (!saved.ok) return kExitRefused;  // told, and nothing was written
    if (context.json) {
        PrintJson({{"Asset_Seq", asset.fAsset_Seq}, {"Asset_ID", asset.GetFormatted_Asset_ID()}});
    } else {
        std::cout << "Saved asset " << asset.GetFormatted_Asset_ID() << " (key " << asset.fAsset_Seq
                  << ")\n";
    }
    return kExitOk;
}

int AddAsset(const AssetOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path)) return kExitRefused;
    try {
        const std::vector<ColumnSetting> settings = ParseSettings(options.sets);
        TAsset asset(file);
        asset.New();

        // The group first: its settings are the starting point the others change.
        int64_t group = 0;
        if (options.group) group = FindGroup(file, *options.group);
        for (const ColumnSetting& s : settings) {
            if (s.column->name == "Asset_Group_Seq") group = std::get<int64_t>(s.value);
        }
        if (group != 0) {
            asset.fAsset_Group_Seq = group;
            if (!asset.fGroup.LoadFromFile(file, group)) {
                throw Refused("There is no asset group with the key " + std::to_string(group) +
                              ".");
            }
            asset.GetDepreciationDefaultsFromGroup();
        }
        for (const ColumnSetting& s : settings) SetAssetField(asset, *s.column, s.value);
        ReloadOwnedRecords(file, asset, settings);
        ApplyNames(file, asset, options);

        if (!asset.IsHeader()) {
            // The in-service date and the pool date follow the purchase date.
            if (!Sets(settings, "Asset_Date_Acquired")) {
                asset.fAsset_Date_Acquired = asset.fAsset_Date_Purchased;
            }
            if (!Sets(settings, "Asset_Date_Pooled")) {
                asset.fAsset_Date_Pooled = asset.fAsset_Date_Acquired;
            }
            if (asset.fAsset_Tax_Seq == 0 && asset.fAsset_Date_Purchased.IsEntered()) {
                asset.LoadDefaultTax();
            }
            asset.FixRateLife();
            asset.CalculateCost();
            // A method given is the user's choice, which the default keeps.
            if (Sets(settings, "Asset_Tax_Depreciation_Method")) {
                asset.fOldDepreciation = MethodName(asset.fAsset_Tax_Depreciation_Method);
            }
            asset.AssignDepreciationMethods();
        }
        return CheckAndSave(asset, context);
    } catch (const Refused& refused) {
        return Refuse(refused.message);
    }
}

int SetAsset(const AssetOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path)) return kExitRefused;
    try {
        const std::vector<ColumnSetting> settings = ParseSettings(options.sets);
        TAsset asset(file);
        if (!asset.LoadFromFile(FindAsset(file, options.id))) {
            throw Refused("There is no asset with the ID " + options.id + ".");
        }
        for (const ColumnSetting& s : settings) {
            if (s.column->name == "Asset_Group_Seq" &&
                std::get<int64_t>(s.value) != asset.fAsset_Group_Seq) {
                throw Refused(
                    "The asset group of a saved asset is changed by a Change Asset Group "
                    "transaction.");
            }
            if (s.column->name == "Asset_Asset_Type" &&
                std::get<int64_t>(s.value) != asset.fAsset_Asset_Type) {
                throw Refused("The kind of a saved asset cannot be changed.");
            }
        }
        for (const ColumnSetting& s : settings) SetAssetField(asset, *s.column, s.value);
        ReloadOwnedRecords(file, asset, settings);
        ApplyNames(file, asset, options);

        if (!asset.IsHeader()) {
            bool cost_changed = options.tax_code.has_value();
            for (const ColumnSetting& s : settings) {
                cost_changed = cost_changed || kCostInputs.count(s.column->name) != 0;
            }
            asset.FixRateLife();
            RestartLives(asset, settings);
            if (cost_changed) asset.CalculateCost();
            if (!settings.empty()) asset.fIsDirtyValues = true;
        }
        return CheckAndSave(asset, context);
    } catch (const Refused& refused) {
        return Refuse(refused.message);
    }
}

int ShowAsset(const AssetOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path, OpenMode::ReadOnly)) return kExitRefused;
    try {
        TAsset asset(file);
        if (!asset.LoadFromFile(FindAsset(file, options.id))) {
            throw Refused("There is no asset with the ID " + options.id + ".");
        }
        if (context.json) {
            PrintJson({{"asset", AssetColumnsJson(asset)}, {"derived", AssetDerivedJson(asset)}});
        } else {
            PrintTable({"Field", "Value"}, AssetShowRows(asset));
        }
        return kExitOk;
    } catch (const Refused& refused) {
        return Refuse(refused.message);
    }
}

int ListAssets(const AssetOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path, OpenMode::ReadOnly)) return kExitRefused;
    auto st = file.Db().Prepare(
        "SELECT l.AssetList_Asset_ID, l.AssetList_ListType, l.AssetList_Asset_Description, "
        "l.AssetList_Parent_ID, g.Group_Name, a.Asset_Cost, a.Asset_Date_Acquired "
        "FROM tblAssetList l LEFT JOIN tblGroup g ON l.AssetList_Group_Seq = g.Group_Seq "
        "LEFT JOIN tblAsset a ON l.AssetList_Asset_Seq = a.Asset_Seq "
        "WHERE l.AssetList_ListType IN (0, 128) ORDER BY l.AssetList_ID, l.AssetList_Asset_Seq");
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    std::vector<std::vector<std::string>> table;
    while (st.Step()) {
        const bool header = st.Int(1) == kAssetHeader;
        const std::string id = FormatAssetID(st.Text(0));
        // A header's row names itself as its header; it stands under none.
        const std::string parent = header || st.Text(3).empty() ? "" : FormatAssetID(st.Text(3));
        const std::string group = header ? "" : st.Text(4);
        const Money cost = st.GetMoney(5);
        const Date acquired = header ? Date::NotEntered() : st.GetDate(6);
        rows.push_back({{"ID", id},
                        {"Kind", AssetKindText(static_cast<int>(st.Int(1)))},
                        {"Description", st.Text(2)},
                        {"Header", parent},
                        {"Group", group},
                        {"Cost", header ? nlohmann::ordered_json(nullptr) : ToJson(cost)},
                        {"Acquired", ToJson(acquired)}});
        table.push_back({id, AssetKindText(static_cast<int>(st.Int(1))), st.Text(2), parent, group,
                         header ? "" : ToText(cost), ToText(acquired)});
    }
    if (context.json) {
        PrintJson(rows);
    } else {
        PrintTable({"ID", "Kind", "Description", "Header", "Group", "Cost", "Acquired"}, table);
    }
    return kExitOk;
}

int DeleteAsset(const AssetOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path)) return kExitRefused;
    try {
        TAsset asset(file);
        if (!asset.LoadFromFile(FindAsset(file, options.id))) {
            throw Refused("There is no asset with the ID " + options.id + ".");
        }
        const std::string id = asset.GetFormatted_Asset_ID();
        if (!CanDeleteAsset(asset)) return kExitRefused;
        if (!asset.Delete().ok) return kExitRefused;
        std::cout << "Deleted asset " << id << '\n';
        return kExitOk;
    } catch (const Refused& refused) {
        return Refuse(refused.message);
    }
}

void AddNamingOptions(CLI::App& command, AssetOptions& options, bool with_group) {
    command.add_option("--set", options.sets, "COLUMN=VALUE of tblAsset (repeatable)")
        ->allow_extra_args(false);
    if (with_group) command.add_option("--group", options.group, "Asset group by name");
    command.add_option("--tax-code", options.tax_code, "Tax code");
    command.add_option("--location", options.location, "Location card by name");
    command.add_option("--cost-centre", options.cost_centre, "Cost centre card by name");
    command.add_option("--vendor", options.vendor, "Vendor card by name");
    command.add_option("--custodian", options.custodian, "Custodian card by name");
    command.add_option("--service-provider", options.service_provider,
                       "Service provider card by name");
    command.add_option("--header", options.header, "Header asset by ID");
}

using Runner = int (*)(const AssetOptions&, CliContext&);

CLI::App* AddLeaf(CLI::App& asset, CliContext& context, const char* name, const char* help,
                  bool takes_id, Runner run, std::shared_ptr<AssetOptions> options) {
    auto* command = asset.add_subcommand(name, help);
    command->add_option("FILE", options->path, "Company file (.DAT)")->required();
    if (takes_id) command->add_option("ID", options->id, "Asset ID")->required();
    AddCommonOptions(*command, context);
    command->callback([&context, options, run] {
        context.run = [&context, options, run] { return run(*options, context); };
    });
    return command;
}

void RegisterAssetCommand(CLI::App& app, CliContext& context) {
    auto* asset = app.add_subcommand("asset", "Add, change, show, list and delete assets");
    asset->require_subcommand(1);

    auto add = std::make_shared<AssetOptions>();
    AddNamingOptions(*AddLeaf(*asset, context, "add", "Add an asset", false, &AddAsset, add), *add,
                     true);
    auto set = std::make_shared<AssetOptions>();
    AddNamingOptions(*AddLeaf(*asset, context, "set", "Change an asset", true, &SetAsset, set),
                     *set, false);
    AddLeaf(*asset, context, "show", "Show an asset with its cost figures", true, &ShowAsset,
            std::make_shared<AssetOptions>());
    AddLeaf(*asset, context, "list", "List the assets and headers", false, &ListAssets,
            std::make_shared<AssetOptions>());
    AddLeaf(*asset, context, "delete", "Delete an asset", true, &DeleteAsset,
            std::make_shared<AssetOptions>());
}

const CommandRegistrar registrar{200, &RegisterAssetCommand};
}  // namespace

}  // namespace quillfen::cli
