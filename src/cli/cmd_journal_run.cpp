// quillfen journal-run FILE --from DATE --to DATE [--side book|tax]
//
// Rebuilds the depreciation journal (tblDepnJournal) of one side for a period and
// prints its rows with their account numbers. Ctrl-C stops it and leaves the file as
// it was.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cancel_on_interrupt.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "data/company_file.h"
#include "model/ledger/account_slots.h"
#include "model/runs/depreciation_journal_run.h"

namespace quillfen::cli {
namespace {

// Printed to stderr when the run reports it was cancelled, or when Ctrl-C arrived. Either way the
// transaction is never committed.
constexpr const char* kInterrupted = "The journal build was interrupted; nothing was changed.";

// side starts as "book". The CLI11 check on --side lets only "book" or "tax" through.
struct JournalRunOptions {
    std::string path;
    std::string from;
    std::string to;
    std::string side = "book";
};

// Parses one date option and refuses with the option's name if parsing fails. It returns the
// DateOnly() form of the parsed value, which is what the period checks compare.
std::optional<Date> DateOption(const char* option, const std::string& text) {
    const auto parsed = Date::Parse(text);
    if (!parsed) {
        Refuse(std::string("The date given with ") + option + " is not a valid date: " + text);
        return std::nullopt;
    }
    return parsed->DateOnly();
}

// Reads every row of tblDepnJournal after the run has rebuilt it. Debits and credits are summed
// over all rows for the closing total. For example, rows of 100 DR and 100 CR give "Total DR 100,
// CR 100".
void PrintRows(CompanyFile& file, bool json, const RunResult& result) {
    auto rows = file.Db().Prepare(
        "SELECT d.DepnJournal_Group_Seq, d.DepnJournal_CostCentre_Seq, d.DepnJournal_Type, "
        "a.Account_Number, a.Account_Name, d.DepnJournal_DR, d.DepnJournal_CR "
        "FROM tblDepnJournal d LEFT JOIN tblAccount a ON d.DepnJournal_Account_Seq = a.Account_Seq "
        "ORDER BY d.DepnJournal_Group_Seq, d.DepnJournal_CostCentre_Seq, d.DepnJournal_Type, "
        "a.Account_Number");
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    std::vector<std::vector<std::string>> table;
    Money debits;
    Money credits;
    while (rows.Step()) {
        const Money debit = rows.GetMoney(5);
        const Money credit = rows.GetMoney(6);
        debits += debit;
        credits += credit;
        lines.push_back({{"DepnJournal_Group_Seq", rows.Int(0)},
                         {"DepnJournal_CostCentre_Seq", rows.Int(1)},
                         {"DepnJournal_Type", rows.Int(2)},
                         {"Account_Number", rows.Text(3)},
                         {"Account_Name", rows.Text(4)},
                         {"DepnJournal_DR", ToJson(debit)},
                         {"DepnJournal_CR", ToJson(credit)}});
        table.push_back({std::to_string(rows.Int(0)), std::to_string(rows.Int(1)),
                         std::to_string(rows.Int(2)), rows.Text(3), rows.Text(4), ToText(debit),
                         ToText(credit)});
    }
    // JSON mode adds the run's asset count, result.assets, next to the rows and the two totals.
    if (json) {
        PrintJson({{"assets", result.assets},
                   {"rows", lines},
                   {"total_DR", ToJson(debits)},
                   {"total_CR", ToJson(credits)}});
        return;
    }
    PrintTable({"Group", "Cost centre", "Type", "Account", "Name", "DR", "CR"}, table);
    std::cout << "Total DR " << ToText(debits) << ", CR " << ToText(credits) << '\n';
}

// Runs the steps in order: parse both dates, check them against each other, check them against the
// financial year, then build inside one transaction. With a year of 1 July to 30 June, --from 1
// June --to 31 July is refused because the end falls after the year's end.
int RunJournal(CompanyFile& file, const JournalRunOptions& options, CliContext& context) {
    const auto from = DateOption("--from", options.from);
    if (!from) return kExitRefused;
    const auto to = DateOption("--to", options.to);
    if (!to) return kExitRefused;
    // Equal dates pass this check, giving a one-day period.
    if (*from > *to) return Refuse("The date given with --from is after the date given with --to.");
    const CompanyFileState& state = file.State();
    if (*from < state.FinYearStart || *to > state.FinYearEnd) {
        return Refuse("The period must fall in the financial year from " +
                      state.FinYearStart.ToDisplay() + " to " + state.FinYearEnd.ToDisplay() + ".");
    }
    // Declared before the transaction, so it is destroyed after it and still covers the
    // transaction's end.
    CancelOnInterrupt interrupt(context.prompter);
    // Ctrl-C after the last asset still leaves the file as it was.
    sql::Transaction transaction(file.Db());
    // Any side other than "tax" maps to the book journal.
    const int side = options.side == "tax" ? kJournalTax : kJournalBook;
    const RunResult result = DepreciationJournalRun(file, side, *from, *to);
    // Checking both flags catches a Ctrl-C that arrived after the run finished. Returning here
    // skips Commit, so the rebuilt rows are not committed.
    if (result.cancelled || interrupt.Interrupted()) {
        std::cerr << kInterrupted << '\n';
        return kExitInterrupted;
    }
    // A failed run also returns before Commit, with the run's own message.
    if (!result.ok) return Refuse(result.message);
    // Committing before printing means the rows shown are the ones now stored in the file.
    transaction.Commit();
    PrintRows(file, context.json, result);
    return kExitOk;
}

void RegisterJournalRunCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<JournalRunOptions>();
    auto* command = app.add_subcommand(
        "journal-run", "Rebuild the depreciation journal of a period and print its rows");
    command->add_option("FILE", options->path, "Company file (.DAT)")->required();
    command->add_option("--from", options->from, "First day of the period")->required();
    command->add_option("--to", options->to, "Last day of the period")->required();
    command->add_option("--side", options->side, "book or tax (book unless given)")
        ->check(CLI::IsMember({"book", "tax"}));
    AddCommonOptions(*command, context);
    command->callback([&context, options] {
        context.run = [&context, options]() -> int {
            CompanyFile file(context.prompter);
            if (!file.OpenFile(options->path, OpenMode::ReadWrite)) return kExitRefused;
            // An SqlError thrown by the run or by printing becomes a refusal carrying its message.
            // Errors from OpenFile come before the try block and are not caught here.
            try {
                return RunJournal(file, *options, context);
            } catch (const sql::SqlError& e) {
                return Refuse(e.what());
            }
        };
    });
}

// Constructed during static initialisation, so journal-run is registered before arguments are
// parsed.
const CommandRegistrar registrar{410, &RegisterJournalRunCommand};

}  // namespace
}  // namespace quillfen::cli
