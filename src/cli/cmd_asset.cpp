// quillfen asset add FILE --set COLUMN=VALUE ... [--group NAME] [--tax-code CODE]
//                  [--location NAME] [--cost-centre NAME] [--vendor NAME]
//                  [--custodian NAME] [--service-provider NAME] [--header ID]
// quillfen asset set FILE ID --set COLUMN=VALUE ... [the same naming options but --group]
// quillfen asset copy FILE ID --set COLUMN=VALUE ... [the same naming options but --group]
// quillfen asset show FILE ID [--json]
// quillfen asset list FILE [--json]
// quillfen asset delete FILE ID
//
// An asset is entered as a person enters it on the asset screen: each setting is the
// change of one field, run through the asset editor in the screen's page order with
// the screen's checks, messages and recalculation, then the screen's OK. A refusal
// leaves the file as it was.

#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/asset_columns.h"
#include "cli/asset_field_steps.h"
#include "cli/asset_screen_view.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/row_writers.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/assets/asset_kind.h"
#include "model/assets/asset_editor.h"
#include "model/records/card.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen::cli {

namespace {

// Each asset leaf gets its own instance. For the header and card options, an empty string is kept
// apart from "not given": empty clears the link (key 0), and absent leaves it as it is.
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

// A refusal of the command line itself (not one of the program's checks).
class Refused {
  public:
    // Thrown from deep in the lookups, then caught by the command functions, which print it
    // through Refuse and exit with kExitRefused.
    explicit Refused(std::string message) : message(std::move(message)) {}
    std::string message;
};

// AssetSeqFromID returns 0 when no asset has the ID.
int64_t FindAsset(CompanyFile& file, const std::string& id) {
    const int64_t seq = AssetSeqFromID(file, id);
    if (seq == 0) throw Refused("There is no asset with the ID " + id + ".");
    return seq;
}

// Group names may repeat, so a name shared by several groups is refused instead of taking one, and
// the message points to setting the key directly.
int64_t FindGroup(CompanyFile& file, const std::string& name) {
    const std::vector<int64_t> named = GroupsNamed(file, name);
    if (named.empty()) throw Refused("There is no asset group named " + name + ".");
    if (named.size() > 1) {
        throw Refused("More than one asset group is named " + name +
                      ": give its key with --set Asset_Group_Seq=KEY.");
    }
    return named.front();
}

// Matches the trimmed "Card_Name Card_First_Name" within the card type. A card named "Smith" with
// first name "Jo" is found by "Smith Jo", and one with no first name by "Smith", because TRIM
// drops the trailing space. If several cards match, the lowest key wins; 0 is taken as no match.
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

// Every setting is parsed and checked (column allowed, text not too long for tblAsset) before any
// field is changed. The first bad one throws, so a partial list never reaches the editor.
std::vector<ColumnSetting> ParseSettings(const std::vector<std::string>& texts) {
    std::vector<ColumnSetting> settings;
    for (const std::string& text : texts) {
        std::string error;
        auto setting = ParseColumnSetting(text, error);
        if (!setting) throw Refused(error);
        const std::string refusal = ColumnRefusal(setting->column->name);
        if (!refusal.empty()) throw Refused(refusal);
        if (const auto* value = std::get_if<std::string>(&setting->value)) {
            const std::string too_long = TextRefusal("tblAsset", setting->column->name, *value);
            if (!too_long.empty()) throw Refused(too_long);
        }
        settings.push_back(std::move(*setting));
    }
    return settings;
}

// The settings and naming options as changes of the screen's fields.
std::vector<FieldStep> StepsFor(CompanyFile& file, const std::vector<ColumnSetting>& settings,
                                const AssetOptions& options, bool leave_first_page) {
    // Steps go in the screen's page order: column settings, group, leaving the first page, tax
    // code, header, then cards. All lookups run here, so a missing group, tax code, header or card
    // refuses before the transaction in EnterAndSave begins.
    std::vector<FieldStep> steps;
    for (const ColumnSetting& s : settings) steps.push_back(StepForSetting(s));
    if (options.group) {
        const int64_t seq = FindGroup(file, *options.group);
        steps.push_back({kGroupStep, [seq](AssetEditor& e) { return e.SetGroup(seq); }});
    }
    if (leave_first_page) {
        steps.push_back({kLeaveFirstPageStep, [](AssetEditor& e) { return e.LeaveFirstPage(); }});
    }
    if (options.tax_code) {
        const int64_t seq = TaxSeqFromCode(file, *options.tax_code);
        if (seq == 0) throw Refused("There is no tax code " + *options.tax_code + ".");
        steps.push_back({kTaxCodeStep, [seq](AssetEditor& e) { return e.SetTaxCode(seq); }});
    }
    if (options.header) {
        // An empty --header clears the header (key 0) without a lookup.
        const int64_t seq = options.header->empty() ? 0 : FindAsset(file, *options.header);
        steps.push_back({kHeaderStep, [seq](AssetEditor& e) { return e.SetHeader(seq); }});
    }
    // Holds a reference into options, which outlives the loop below.
    struct CardOption {
        const std::optional<std::string>& name;
        int type;
    };
    for (const CardOption& c : {CardOption{options.location, kCardLocation},
                                CardOption{options.cost_centre, kCardCostCentre},
                                CardOption{options.vendor, kCardVendor},
                                CardOption{options.custodian, kCardCustodian},
                                CardOption{options.service_provider, kCardServiceProvider}}) {
        if (!c.name) continue;
        // An empty name clears that card (key 0); otherwise FindCard must find a match of that
        // card type.
        const int64_t seq = c.name->empty() ? 0 : FindCard(file, c.type, *c.name);
        const int type = c.type;
        steps.push_back({kCardStep, [seq, type](AssetEditor& e) { return e.SetCard(type, seq); }});
    }
    return steps;
}

// Runs the changes and the screen's OK inside one transaction of the whole command,
// so that a refusal at any point leaves the file as it was; the exit code.
int EnterAndSave(CompanyFile& file, AssetEditor& editor, std::vector<FieldStep> steps,
                 CliContext& context) {
    // The screen's OK runs only if every step succeeded. Rollback on any failure undoes whatever
    // the steps or OK wrote.
    sql::Transaction work(file.Db());
    AssetEditOutcome outcome = RunSteps(editor, std::move(steps));
    if (outcome.ok) outcome = editor.Ok();
    if (!outcome.ok) {
        work.Rollback();
        return kExitRefused;  // told through the prompter
    }
    work.Commit();
    // The ID and key are read after Commit so a new asset shows the key it was saved with.
    const TAsset& asset = editor.Asset();
    if (context.json) {
        PrintJson({{"Asset_Seq", asset.fAsset_Seq}, {"Asset_ID", asset.GetFormatted_Asset_ID()}});
    } else {
        std::cout << "Saved asset " << asset.GetFormatted_Asset_ID() << " (key " << asset.fAsset_Seq
                  << ")\n";
    }
    return kExitOk;
}

// Puts the editor on the asset the command names.
void OpenNamedAsset(CompanyFile& file, AssetEditor& editor, const std::string& id) {
    // A failed Open gets the same message as an unknown ID.
    if (!editor.Open(FindAsset(file, id))) throw Refused("There is no asset with the ID " + id + ".");
}

// How an entering command starts: a new asset, the named one, or a copy of the named one.
enum class Entry { New, Change, Copy };

// Opens the file for writing, then parses settings, opens the named asset for Change and Copy, and
// copies it for Copy. StepsFor runs as an argument before EnterAndSave, so its lookups can throw
// before the transaction exists. Only Change skips the step that leaves the first page; New and
// Copy take it.
int EnterAsset(Entry entry, const AssetOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path)) return kExitRefused;
    try {
        const std::vector<ColumnSetting> settings = ParseSettings(options.sets);
        AssetEditor editor(file);
        if (entry != Entry::New) OpenNamedAsset(file, editor, options.id);
        // A failed copy returns kExitRefused without a message of its own here.
        if (entry == Entry::Copy && !editor.Copy()) return kExitRefused;
        return EnterAndSave(file, editor,
                            StepsFor(file, settings, options, entry != Entry::Change), context);
    } catch (const Refused& refused) {
        return Refuse(refused.message);
    }
}

int AddAsset(const AssetOptions& options, CliContext& context) {
    return EnterAsset(Entry::New, options, context);
}
int SetAsset(const AssetOptions& options, CliContext& context) {
    return EnterAsset(Entry::Change, options, context);
}
int CopyAsset(const AssetOptions& options, CliContext& context) {
    return EnterAsset(Entry::Copy, options, context);
}

// Opens read-only. JSON has three parts: stored columns, derived figures and the screen's view.
// The table puts the screen's rows after the column rows.
int ShowAsset(const AssetOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path, OpenMode::ReadOnly)) return kExitRefused;
    try {
        AssetEditor editor(file);
        OpenNamedAsset(file, editor, options.id);
        TAsset& asset = editor.Asset();
        if (context.json) {
            PrintJson({{"asset", AssetColumnsJson(asset)},
                       {"derived", AssetDerivedJson(asset)},
                       {"screen", AssetScreenJson(editor)}});
        } else {
            std::vector<std::vector<std::string>> rows = AssetShowRows(asset);
            for (auto& row : AssetScreenRows(editor)) rows.push_back(std::move(row));
            PrintTable({"Field", "Value"}, rows);
        }
        return kExitOk;
    } catch (const Refused& refused) {
        return Refuse(refused.message);
    }
}

// Reads read-only and streams each row as it is stepped. Only one of the two writers is engaged,
// chosen by --json.
int ListAssets(const AssetOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path, OpenMode::ReadOnly)) return kExitRefused;
    auto st = file.Db().Prepare(
        "SELECT l.AssetList_Asset_ID, l.AssetList_ListType, l.AssetList_Asset_Description, "
        "l.AssetList_Parent_ID, g.Group_Name, a.Asset_Cost, a.Asset_Date_Acquired "
        "FROM tblAssetList l LEFT JOIN tblGroup g ON l.AssetList_Group_Seq = g.Group_Seq "
        "LEFT JOIN tblAsset a ON l.AssetList_Asset_Seq = a.Asset_Seq "
        "WHERE l.AssetList_ListType IN (0, 128) ORDER BY l.AssetList_ID, l.AssetList_Asset_Seq");
    // Rows go out as they are read: a register of 100,000 assets is never held whole.
    std::optional<JsonArrayWriter> json;
    std::optional<TableWriter> table;
    if (context.json) {
        json.emplace();
    } else {
        table.emplace(std::vector<std::string>{"ID", "Kind", "Description", "Header", "Group",
                                               "Cost", "Acquired"});
    }
    while (st.Step()) {
        // Header rows show no group, cost or acquisition date, and JSON gives their cost as null
        // rather than zero.
        const bool header = st.Int(1) == kAssetHeader;
        const std::string id = FormatAssetID(st.Text(0));
        // A header's row names itself as its header; it stands under none.
        const std::string parent = header || st.Text(3).empty() ? "" : FormatAssetID(st.Text(3));
        const std::string group = header ? "" : st.Text(4);
        const Money cost = st.GetMoney(5);
        const Date acquired = header ? Date::NotEntered() : st.GetDate(6);
        const std::string kind = AssetKindText(static_cast<int>(st.Int(1)));
        if (json) {
            json->Add({{"ID", id},
                       {"Kind", kind},
                       {"Description", st.Text(2)},
                       {"Header", parent},
                       {"Group", group},
                       {"Cost", header ? nlohmann::ordered_json(nullptr) : ToJson(cost)},
                       {"Acquired", ToJson(acquired)}});
        } else {
            table->Add({id, kind, st.Text(2), parent, group, header ? "" : ToText(cost),
                        ToText(acquired)});
        }
    }
    // Each engaged writer must be finished to close its output.
    if (json) json->Finish();
    if (table) table->Finish();
    return kExitOk;
}

// The formatted ID is taken before Delete so it can still be printed afterwards. The confirmation
// is plain text even with --json.
int DeleteAsset(const AssetOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path)) return kExitRefused;
    try {
        AssetEditor editor(file);
        OpenNamedAsset(file, editor, options.id);
        const std::string id = editor.Asset().GetFormatted_Asset_ID();
        if (!editor.Delete()) return kExitRefused;
        std::cout << "Deleted asset " << id << '\n';
        return kExitOk;
    } catch (const Refused& refused) {
        return Refuse(refused.message);
    }
}

// allow_extra_args(false) makes each --set take exactly one COLUMN=VALUE, so settings are given by
// repeating --set. Only add takes --group.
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

// Adds the FILE argument, the ID argument when asked, and the common options. The callback stores
// the runner with this leaf's own options in context.run, to be run after parsing.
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

// Add, set and copy take the naming options. Show, list and delete get fresh options used only for
// FILE and ID.
void RegisterAssetCommand(CLI::App& app, CliContext& context) {
    auto* asset = app.add_subcommand("asset", "Add, change, copy, show, list and delete assets");
    asset->require_subcommand(1);

    auto add = std::make_shared<AssetOptions>();
    AddNamingOptions(*AddLeaf(*asset, context, "add", "Add an asset", false, &AddAsset, add), *add,
                     true);
    auto set = std::make_shared<AssetOptions>();
    AddNamingOptions(*AddLeaf(*asset, context, "set", "Change an asset", true, &SetAsset, set),
                     *set, false);
    auto copy = std::make_shared<AssetOptions>();
    AddNamingOptions(
        *AddLeaf(*asset, context, "copy", "Copy an asset into a new one", true, &CopyAsset, copy),
        *copy, false);
    AddLeaf(*asset, context, "show", "Show an asset with its cost figures", true, &ShowAsset,
            std::make_shared<AssetOptions>());
    AddLeaf(*asset, context, "list", "List the assets and headers", false, &ListAssets,
            std::make_shared<AssetOptions>());
    AddLeaf(*asset, context, "delete", "Delete an asset", true, &DeleteAsset,
            std::make_shared<AssetOptions>());
}

// Registers the asset command under this number; the depreciation command's registrar uses a
// higher one and hangs under it.
const CommandRegistrar registrar{200, &RegisterAssetCommand};
}  // namespace

}  // namespace quillfen::cli
