// quillfen asset life FILE ID --side book|tax --life YEARS [--json]
// quillfen asset history FILE ID [--json]
//
// A change of effective life goes through the rules of the life change screen: the
// asset screen's refusals before it opens, then "&OK" with the new life. The change
// is saved with its history line in one transaction. The history shows the asset's
// history lines, its two life histories and its private-use history.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "common/display_format.h"
#include "common/stored_text.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/assets/life_change_editor.h"

namespace quillfen::cli {
namespace {

struct LifeOptions {
    std::string path;
    std::string id;
    std::string side;
    double life = 0;
};

const char* SideName(int book_tax) {
    return book_tax == kTaxSide ? "tax" : "book";
}

// Loads the asset named by its ID; 0 with the refusal printed when there is none.
int LoadAsset(CompanyFile& file, TAsset& asset, const std::string& id) {
    const int64_t seq = AssetSeqFromID(file, id);
    if (seq == 0 || !asset.LoadFromFile(seq)) {
        Refuse("There is no asset with the ID " + id + ".");
        return kExitRefused;
    }
    return kExitOk;
}

int ChangeLife(const LifeOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path)) return kExitRefused;
    TAsset asset(file);
    if (LoadAsset(file, asset, options.id) != kExitOk) return kExitRefused;
    const int side = options.side == "tax" ? kTaxSide : kBookSide;
    if (!CanChangeLife(asset, side)) return kExitRefused;

    LifeChangeEditor editor = LifeChangeEditor::ForAsset(asset, side);
    editor.SetNewLife(options.life);
    const LifeChangeEditor::OkResult result = editor.Ok();
    if (result == LifeChangeEditor::OkResult::Refused) return kExitRefused;
    const bool changed = result == LifeChangeEditor::OkResult::Updated;
    TakeCurrentLife(asset, side);
    if (changed && !asset.SaveLifeChange(side).ok) return kExitRefused;

    const TLifeList& list = editor.List();
    const TLife& current = list.Items().back();
    if (context.json) {
        PrintJson({{"Asset_ID", asset.GetFormatted_Asset_ID()},
                   {"side", SideName(side)},
                   {"changed", changed},
                   {"life", list.GetCurrentLife()},
                   {"rate", list.GetCurrentRate()},
                   {"effective", ToJson(current.fLife_Effective)},
                   {"end_of_life", ToJson(current.fLife_To)}});
    } else if (changed) {
        std::cout << "Changed the " << SideName(side) << " effective life of asset "
                  << asset.GetFormatted_Asset_ID() << " to "
                  << FormatNumber(list.GetCurrentLife(), "#0.00") << " years from "
                  << FormatDisplayDate(current.fLife_Effective) << " (rate "
                  << FormatNumber(list.GetCurrentRate(), "#0.00") << "%, end of life "
                  << FormatDisplayDate(current.fLife_To) << ")\n";
    } else {
        std::cout << "The " << SideName(side) << " effective life of asset "
                  << asset.GetFormatted_Asset_ID() << " is already "
                  << FormatNumber(list.GetCurrentLife(), "#0.00") << " years\n";
    }
    return kExitOk;
}

// A header has no lives: the entry the record holds for it stands for nothing stored.
nlohmann::ordered_json LivesJson(const TLifeList& list, bool header) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    if (header) return rows;
    for (const TLife& life : list.Items()) {
        rows.push_back({{"from", ToJson(life.fLife_From)},
                        {"to", ToJson(life.fLife_To)},
                        {"effective", ToJson(life.fLife_Effective)},
                        {"years", life.fLife_Years},
                        {"rate", life.fLife_Rate}});
    }
    return rows;
}

nlohmann::ordered_json PrivateUseJson(const TPrivateUse& entry) {
    return {{"from", ToJson(entry.fPrivateUse_From)},
            {"private_use", entry.fPrivateUse_Private_Use},
            {"change", entry.fPrivateUse_Change},
            {"adjustment", ToJson(entry.fPrivateUse_Adjustment)}};
}

void PrintLives(const char* title, const TLifeList& list, bool header) {
    std::cout << '\n' << title << '\n';
    std::vector<std::vector<std::string>> rows;
    const std::vector<LifeGridRow> grid =
        header ? std::vector<LifeGridRow>() : list.DisplayToGrid();
    for (size_t i = 0; i < grid.size(); ++i) {
        rows.push_back({grid[i].life, grid[i].applied, grid[i].end_of_life,
                        FormatNumber(list.Items()[i].fLife_Rate, "#0.00")});
    }
    PrintTable({"Effective Life", "Life Applied Date", "End of Life", "Rate %"}, rows);
}

int ShowHistory(const LifeOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path, OpenMode::ReadOnly)) return kExitRefused;
    TAsset asset(file);
    if (LoadAsset(file, asset, options.id) != kExitOk) return kExitRefused;

    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    std::vector<std::vector<std::string>> table;
    auto st = file.Db().Prepare(
        "SELECT History_Date, History_Description, History_Book, History_Tax, "
        "History_Transaction_Seq, History_Revalue, History_Movement, History_Depreciation, "
        "History_Temp FROM tblHistory WHERE History_Asset_Seq = ? "
        "ORDER BY History_Date, History_Seq",
        asset.fAsset_Seq);
    while (st.Step()) {
        const bool revalue = st.GetBool(5);
        const bool movement = st.GetBool(6);
        const bool depreciation = st.GetBool(7);
        const bool temp = st.GetBool(8);
        lines.push_back({{"date", ToJson(st.GetDate(0))},
                         {"description", st.Text(1)},
                         {"book", ToJson(st.GetMoney(2))},
                         {"tax", ToJson(st.GetMoney(3))},
                         {"transaction", st.Int(4)},
                         {"revalue", revalue},
                         {"movement", movement},
                         {"depreciation", depreciation},
                         {"temp", temp}});
        std::string flags;
        for (const auto& [set, name] : {std::pair{revalue, "revalue"},
                                        {movement, "movement"},
                                        {depreciation, "depreciation"},
                                        {temp, "temp"}}) {
            if (!set) continue;
            if (!flags.empty()) flags += ',';
            flags += name;
        }
        table.push_back({FormatDisplayDate(st.GetDate(0)), st.Text(1),
                         FormatMoney(st.GetMoney(2), kMoneyPattern),
                         FormatMoney(st.GetMoney(3), kMoneyPattern), flags});
    }

    const bool header = asset.IsHeader();
    const TPrivateUseList& private_use = asset.fPrivateUseList;
    if (context.json) {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (const TPrivateUse& entry : private_use.Items())
            entries.push_back(PrivateUseJson(entry));
        const TPrivateUse& this_year = private_use.fNewPrivateUse;
        PrintJson({{"Asset_ID", asset.GetFormatted_Asset_ID()},
                   {"Asset_Description", asset.fAsset_Description},
                   {"history", lines},
                   {"book_lives", LivesJson(asset.fBookLifeList, header)},
                   {"tax_lives", LivesJson(asset.fTaxLifeList, header)},
                   {"private_use", entries},
                   {"private_use_this_year",
                    this_year.IsSet() ? PrivateUseJson(this_year) : nlohmann::ordered_json()}});
        return kExitOk;
    }

    std::cout << "Asset " << asset.GetFormatted_Asset_ID() << ' '
              << EscapeForDisplay(asset.fAsset_Description) << "\n\nHistory\n";
    PrintTable({"Date", "Description", "Book", "Tax", "Flags"}, table);
    PrintLives("Book life", asset.fBookLifeList, header);
    PrintLives("Tax life", asset.fTaxLifeList, header);
    std::cout << "\nPrivate use\n";
    std::vector<std::vector<std::string>> uses;
    for (const PrivateUseGridRow& row : private_use.DisplayToGrid()) {
        uses.push_back({row.private_use, row.from, row.change, row.adjustment, "earlier"});
    }
    if (private_use.fNewPrivateUse.IsSet()) {
        const PrivateUseGridRow row = PrivateUseGridRowOf(private_use.fNewPrivateUse);
        uses.push_back({row.private_use, row.from, row.change, row.adjustment, "this year"});
    }
    PrintTable({"Private Use", "From", "Change", "Adjustment", "Year"}, uses);
    return kExitOk;
}

using Runner = int (*)(const LifeOptions&, CliContext&);

CLI::App* AddLeaf(CLI::App& asset, CliContext& context, const char* name, const char* help,
                  Runner run, const std::shared_ptr<LifeOptions>& options) {
    auto* command = asset.add_subcommand(name, help);
    command->add_option("FILE", options->path, "Company file (.DAT)")->required();
    command->add_option("ID", options->id, "Asset ID")->required();
    AddCommonOptions(*command, context);
    command->callback([&context, options, run] {
        context.run = [&context, options, run] { return run(*options, context); };
    });
    return command;
}

// Hangs the life commands under "asset", which registers before them.
void RegisterAssetLifeCommands(CLI::App& app, CliContext& context) {
    CLI::App* asset = app.get_subcommand("asset");

    auto life = std::make_shared<LifeOptions>();
    CLI::App* change =
        AddLeaf(*asset, context, "life",
                "Change an asset's effective life from this financial year", &ChangeLife, life);
    change->add_option("--side", life->side, "book or tax")
        ->required()
        ->check(CLI::IsMember({"book", "tax"}));
    change->add_option("--life", life->life, "The new effective life in years")->required();

    AddLeaf(*asset, context, "history",
            "Show an asset's history lines, life histories and private-use history", &ShowHistory,
            std::make_shared<LifeOptions>());
}

const CommandRegistrar registrar{205, &RegisterAssetLifeCommands};

}  // namespace
}  // namespace quillfen::cli
