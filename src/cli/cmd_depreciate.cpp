// quillfen depreciate FILE [--to DATE | --from DATE --to DATE] [--side book|tax|both]
//
// Depreciates every detail asset: to a date (the year's end unless given), writing its
// year-to-date columns and the temporary "Depreciation to" history lines, or over a
// range of the year, writing the range's figures. All sides run as one write; Ctrl-C
// stops it and leaves the file as it was.

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/cancel_on_interrupt.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "data/company_file.h"
#include "model/runs/depreciation_run.h"

namespace quillfen::cli {
namespace {

// Printed when a run is cancelled or Ctrl-C is seen. The function then returns before
// transaction.Commit(), so no side's writes are committed.
constexpr const char* kInterrupted = "The depreciation run was interrupted; nothing was changed.";

// An empty from or to means the option was not given; side is "both" unless --side sets it.
struct DepreciateOptions {
    std::string path;
    std::string from;
    std::string to;
    std::string side = "both";
};

// A date of the open year given with an option; refused (with the message shown)
// otherwise.
std::optional<Date> YearDate(const CompanyFileState& state, const char* option,
                             const std::string& text) {
    // Only the date part of the parsed value is kept, and it must lie from FinYearStart to
    // FinYearEnd inclusive. Refuse prints the message; its return value is not needed here.
    const auto parsed = Date::Parse(text);
    if (!parsed) {
        Refuse(std::string("The date given with ") + option + " is not a valid date: " + text);
        return std::nullopt;
    }
    const Date date = parsed->DateOnly();
    if (date < state.FinYearStart || date > state.FinYearEnd) {
        Refuse("The date must fall in the financial year from " + state.FinYearStart.ToDisplay() +
               " to " + state.FinYearEnd.ToDisplay() + ".");
        return std::nullopt;
    }
    return date;
}

// The claimable and notional totals exist only on the tax side, so they are added only when tax is
// true.
nlohmann::ordered_json SideJson(const RunResult& r, bool tax) {
    nlohmann::ordered_json side{
        {"assets", r.assets}, {"ytd_total", ToJson(r.ytd_total)}, {"ytd", ToJson(r.ytd)}};
    if (tax) {
        side["ytd_claimable"] = ToJson(r.ytd_claimable);
        side["ytd_notional"] = ToJson(r.ytd_notional);
    }
    side["wdv"] = ToJson(r.wdv);
    return side;
}

void PrintSide(const char* name, const RunResult& r, bool tax) {
    std::cout << name << ": " << r.assets << " assets, depreciation " << ToText(r.ytd_total);
    if (tax) std::cout << " (claimable " << ToText(r.ytd_claimable) << ")";
    std::cout << ", written-down value " << ToText(r.wdv) << '\n';
}

// to defaults to the year's end. A given --from turns the to-date run into a range run over
// from..to.
int Depreciate(CompanyFile& file, const DepreciateOptions& options, CliContext& context) {
    const CompanyFileState& state = file.State();
    Date to = state.FinYearEnd;
    if (!options.to.empty()) {
        const auto date = YearDate(state, "--to", options.to);
        if (!date) return kExitRefused;
        to = *date;
    }
    std::optional<Date> from;
    if (!options.from.empty()) {
        from = YearDate(state, "--from", options.from);
        if (!from) return kExitRefused;
        // Equal dates pass this check, giving a one-day range.
        if (*from > to)
            return Refuse("The date given with --from is after the date given with --to.");
    }
    // "both" sets book and tax; "book" clears tax, and "tax" clears book.
    const bool book = options.side != "tax";
    const bool tax = options.side != "book";

    // Set up before the transaction, so Interrupted() can be polled after each side's run.
    CancelOnInterrupt interrupt(context.prompter);
    sql::Transaction transaction(file.Db());
    RunResult book_result;
    RunResult tax_result;
    const AssetSelection all = AssetSelection::All();
    // Only a to-date run clears these lines; a range run leaves the history as it is.
    if (!from) {
        // The lines of an earlier run to a date give way to this run's.
        ClearTemporaryHistory(file);
    }
    // The book side always runs before the tax side. A failure or interruption on the book side
    // returns before the tax side runs.
    for (const bool is_tax : {false, true}) {
        if (is_tax ? !tax : !book) continue;
        RunResult& result = is_tax ? tax_result : book_result;
        if (from) {
            result = is_tax ? TaxDepreciationPeriodRun(file, all, *from, to)
                            : BookDepreciationPeriodRun(file, all, *from, to);
        } else {
            result =
                is_tax ? TaxDepreciationRun(file, all, to) : BookDepreciationRun(file, all, to);
        }
        // Checked after each side, so a Ctrl-C during the book run is caught before the tax run
        // starts.
        if (result.cancelled || interrupt.Interrupted()) {
            std::cerr << kInterrupted << '\n';
            return kExitInterrupted;
        }
        if (!result.ok) return Refuse(result.message);
    }
    // Reached only when every chosen side succeeded; each early return above skips the commit.
    transaction.Commit();

    if (context.json) {
        // "from" is null for a to-date run.
        nlohmann::ordered_json document{{"from", from ? ToJson(*from) : nullptr},
                                        {"to", ToJson(to)}};
        if (book) document["book"] = SideJson(book_result, false);
        if (tax) document["tax"] = SideJson(tax_result, true);
        PrintJson(document);
        return kExitOk;
    }
    std::cout << "Depreciation " << (from ? "from " + ToText(*from) + " " : std::string()) << "to "
              << ToText(to) << '\n';
    if (book) PrintSide("Book", book_result, false);
    if (tax) PrintSide("Tax", tax_result, true);
    return kExitOk;
}

void RegisterDepreciateCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<DepreciateOptions>();
    auto* command = app.add_subcommand(
        "depreciate",
        "Depreciate every asset to a date (or over a range) and write its year-to-date figures");
    command->add_option("FILE", options->path, "Company file (.DAT)")->required();
    command->add_option("--from", options->from,
                        "First day of a range (YYYY-MM-DD or dd/mm/yyyy); needs --to");
    command->add_option("--to", options->to,
                        "Depreciate to this date; the year's end unless given");
    command->add_option("--side", options->side, "book, tax or both (both unless given)")
        ->check(CLI::IsMember({"book", "tax", "both"}));
    AddCommonOptions(*command, context);
    command->callback([&context, options] {
        context.run = [&context, options]() -> int {
            // Checked before the file is opened. --to alone is allowed and means a to-date run.
            if (!options->from.empty() && options->to.empty()) {
                return Refuse("A range needs both --from and --to.");
            }
            CompanyFile file(context.prompter);
            if (!file.OpenFile(options->path, OpenMode::ReadWrite)) return kExitRefused;
            try {
                return Depreciate(file, *options, context);
            } catch (const sql::SqlError& e) {
                return Refuse(e.what());
            }
        };
    });
}

const CommandRegistrar registrar{400, &RegisterDepreciateCommand};

}  // namespace
}  // namespace quillfen::cli
