// quillfen asset depreciation FILE ID [--to DATE] [--json]
//
// An asset's book and tax depreciation periods for the open financial year and its
// figures at a date (the end of the year unless given), as a depreciation run works
// them out. Nothing is written to the file.

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "common/stored_text.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/assets/asset.h"

namespace quillfen::cli {
namespace {

// An empty `to` means the end of the open financial year.
struct DepreciationOptions {
    std::string path;
    std::string id;
    std::string to;
};

// JSON keys are the column names; people read the label.
struct Figure {
    const char* column;
    const char* label;
    Money value;
};

// Default stream formatting, so 6.5 prints as "6.5" and 12.0 as "12".
std::string MonthsText(double months) {
    std::ostringstream text;
    text << months;
    return text.str();
}

// One object per period, with dates and amounts through ToJson and months as a plain number.
nlohmann::ordered_json PeriodsJson(const TDepreciationForPeriodList& periods) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const TDepreciationForPeriod& p : periods) {
        rows.push_back({{"from", ToJson(p.fDate_From)},
                        {"to", ToJson(p.fDate_To)},
                        {"months", p.fMonths},
                        {"opening", ToJson(p.fOpeningValue)},
                        {"depreciation", ToJson(p.fDepreciation)},
                        {"accelerated", p.fIsAccelerated}});
    }
    return rows;
}

void PrintPeriods(const char* title, const TDepreciationForPeriodList& periods) {
    std::cout << '\n' << title << '\n';
    std::vector<std::vector<std::string>> rows;
    for (const TDepreciationForPeriod& p : periods) {
        rows.push_back({ToText(p.fDate_From), ToText(p.fDate_To), MonthsText(p.fMonths),
                        ToText(p.fOpeningValue), ToText(p.fDepreciation),
                        p.fIsAccelerated ? "yes" : "no"});
    }
    PrintTable({"From", "To", "Months", "Opening", "Depreciation", "Accelerated"}, rows);
}

// An asset saved without its opening figures (entered other than through the asset
// screen, which works them out whenever its values change) gets the screen's figures.
void FillMissingOpeningFigures(TAsset& asset, const CompanyFileState& state) {
    // The figures are filled only for an asset not rolled, with a cost, and bought before the year
    // starts. For a year starting 1 July, an asset bought the previous March qualifies, while one
    // bought in August does not. Book figures are recalculated only when prior depreciation and
    // OWDV are both zero; tax figures only when all three tax opening values are zero. The change
    // stays in memory.
    if (asset.fAsset_Rolled || asset.fAsset_Cost.IsZero()) return;
    if (!(state.FinYearStart > asset.fAsset_Date_Purchased.DateOnly())) return;
    if (asset.fAsset_Book_Prior_Depn.IsZero() && asset.fAsset_Book_OWDV.IsZero()) {
        asset.CalcBookOWDV();
    }
    if (asset.fAsset_Tax_Prior_Depn.IsZero() && asset.fAsset_Tax_OWDV.IsZero() &&
        asset.fAsset_Tax_OWDV_Notional.IsZero()) {
        asset.CalcTaxOWDV();
    }
}

int ShowDepreciation(const DepreciationOptions& options, CliContext& context) {
    CompanyFile file(context.prompter);
    if (!file.OpenFile(options.path, OpenMode::ReadOnly)) return kExitRefused;
    const CompanyFileState& state = file.State();

    // A given date has its time dropped and must lie within the year; with the year 1 July to 30
    // June, a date of 1 August of the next year is refused.
    Date to = state.FinYearEnd;
    if (!options.to.empty()) {
        const auto parsed = Date::Parse(options.to);
        if (!parsed) return Refuse("The date given with --to is not a valid date: " + options.to);
        to = parsed->DateOnly();
        if (to < state.FinYearStart || to > state.FinYearEnd) {
            return Refuse("The date must fall in the financial year from " +
                          state.FinYearStart.ToDisplay() + " to " + state.FinYearEnd.ToDisplay() +
                          ".");
        }
    }

    TAsset asset(file);
    const int64_t seq = AssetSeqFromID(file, options.id);
    // Key 0 and a failed load give the same message.
    if (seq == 0 || !asset.LoadFromFileForTransaction(seq, true)) {
        return Refuse("There is no asset with the ID " + options.id + ".");
    }
    if (asset.IsHeader()) {
        return Refuse("The asset " + options.id + " is a header and has no depreciation.");
    }
    FillMissingOpeningFigures(asset, state);

    if (!asset.GetAssetDepreciationForFinYearBook()) {
        return Refuse("The transactions of the asset could not be read.");
    }
    // Copied, because the tax call below fills the same fDepreciationForPeriodList; taking a
    // reference here would show the tax periods twice. The book copy must come before that call.
    const TDepreciationForPeriodList book_periods = asset.fDepreciationForPeriodList;
    const TDepreciationYTD book = asset.GetAssetDepreciationYTDBook(to);
    if (!asset.GetAssetDepreciationForFinYearTax()) {
        return Refuse("The transactions of the asset could not be read.");
    }
    // A reference is enough here because nothing refills the list after this point.
    const TDepreciationForPeriodList& tax_periods = asset.fDepreciationForPeriodList;
    const TDepreciationYTD tax = asset.GetAssetDepreciationYTDTax(to);

    // Stored opening figures are used as they are, and the year-to-date and written-down figures
    // are converted from doubles. The JSON keys and the table labels come from the same list.
    const std::vector<Figure> figures = {
        {"Asset_Book_Prior_Depn", "Book depreciation before this year",
         asset.fAsset_Book_Prior_Depn},
        {"Asset_Book_OWDV", "Book opening written-down value", asset.fAsset_Book_OWDV},
        {"Asset_Book_YTD", "Book depreciation this year to date", Money::FromDouble(book.BookYTD)},
        {"Asset_Book_WDV", "Book written-down value", Money::FromDouble(book.BookWDV)},
        {"Asset_Tax_Prior_Depn", "Tax depreciation before this year", asset.fAsset_Tax_Prior_Depn},
        {"Asset_Tax_Prior_Claimable", "Tax depreciation claimable before this year",
         asset.fAsset_Tax_Prior_Claimable},
        {"Asset_Tax_OWDV", "Tax opening written-down value", asset.fAsset_Tax_OWDV},
        {"Asset_Tax_OWDV_Notional", "Tax opening notional written-down value",
         asset.fAsset_Tax_OWDV_Notional},
        {"Asset_Tax_YTD", "Tax depreciation this year to date", Money::FromDouble(tax.TaxYTD)},
        {"Asset_Tax_YTD_Claimable", "Tax depreciation claimable this year to date",
         Money::FromDouble(tax.TaxYTDClaimable)},
        {"Asset_Tax_YTD_Notional", "Notional tax depreciation this year to date",
         Money::FromDouble(tax.TaxYTDNotional)},
        {"Asset_Tax_WDV", "Tax written-down value", Money::FromDouble(tax.TaxWDV)},
        {"Asset_Tax_WDV_Notional", "Tax notional written-down value",
         Money::FromDouble(tax.TaxWDVNotional)},
    };

    // JSON puts each figure under its column name, with the two period lists beside them.
    if (context.json) {
        nlohmann::ordered_json document;
        for (const Figure& f : figures) document[f.column] = ToJson(f.value);
        document["book_periods"] = PeriodsJson(book_periods);
        document["tax_periods"] = PeriodsJson(tax_periods);
        PrintJson(document);
        return kExitOk;
    }
    // Dates as in the tables below: one format in one output.
    std::cout << "Asset " << asset.GetFormatted_Asset_ID() << ' '
              << EscapeForDisplay(asset.fAsset_Description) << ": depreciation to " << ToText(to)
              << " (financial year " << ToText(state.FinYearStart) << " to "
              << ToText(state.FinYearEnd) << ")\n";
    PrintPeriods("Book periods", book_periods);
    PrintPeriods("Tax periods", tax_periods);
    std::cout << '\n';
    std::vector<std::vector<std::string>> rows;
    for (const Figure& f : figures) rows.push_back({f.label, ToText(f.value)});
    PrintTable({"Figure", "Value"}, rows);
    return kExitOk;
}

// Hangs under "asset", which registers before it.
void RegisterAssetDepreciationCommand(CLI::App& app, CliContext& context) {
    // Fetches the "asset" subcommand, which must already be registered; in CLI11 get_subcommand
    // throws if it is missing.
    CLI::App* asset = app.get_subcommand("asset");
    auto options = std::make_shared<DepreciationOptions>();
    auto* command = asset->add_subcommand(
        "depreciation",
        "Show an asset's depreciation periods of the year and its figures at a date");
    command->add_option("FILE", options->path, "Company file (.DAT)")->required();
    command->add_option("ID", options->id, "Asset ID")->required();
    command->add_option("--to", options->to,
                        "Figures at this date (YYYY-MM-DD or dd/mm/yyyy); the year's end unless "
                        "given");
    AddCommonOptions(*command, context);
    command->callback([&context, options] {
        context.run = [&context, options] { return ShowDepreciation(*options, context); };
    });
}

const CommandRegistrar registrar{210, &RegisterAssetDepreciationCommand};

}  // namespace
}  // namespace quillfen::cli
