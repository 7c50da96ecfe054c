// quillfen journals FILE [--asset ID] [--side book|tax]: the journal list, a heading
// for each transaction side followed by its lines.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "data/asset_id.h"
#include "transactions/journal_list.h"

namespace quillfen::cli {
namespace {

// Both filters are optional, and an absent one leaves that part of the list unfiltered.
struct JournalsOptions {
    std::string path;
    std::optional<std::string> asset;
    std::optional<std::string> side;
};

// ordered_json keeps insertion order, so the four shared keys always come first. Heading rows then
// add the transaction date, asset ID and description, while line rows add the journal and account
// fields.
nlohmann::ordered_json RowJson(const JournalListRow& r) {
    nlohmann::ordered_json row = {{"heading", r.heading},
                                  {"Journal_Book_Tax", r.side},
                                  {"Transaction_Seq", r.transaction_seq},
                                  {"Transaction_Type", r.transaction_type}};
    if (r.heading) {
        row["Transaction_Date"] = ToJson(r.date);
        row["Asset_ID"] = r.asset_id;
        row["Transaction_Description"] = r.description;
    } else {
        row["Journal_Seq"] = r.journal_seq;
        row["Journal_Date"] = ToJson(r.date);
        row["Account_Seq"] = r.account_seq;
        row["Account_Number"] = r.account_number;
        row["Account_Name"] = r.account_name;
        row["Journal_DR"] = ToJson(r.debit);
        row["Journal_CR"] = ToJson(r.credit);
    }
    return row;
}

// JSON mode prints a flat array in which headings and lines are told apart by the "heading" key.
// The table shows the same rows in the same order.
void PrintJournals(const std::vector<JournalListRow>& rows, bool json) {
    if (json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const JournalListRow& r : rows) out.push_back(RowJson(r));
        PrintJson(out);
        return;
    }
    std::vector<std::vector<std::string>> table;
    for (const JournalListRow& r : rows) {
        const std::string side = r.side == 0 ? "Book" : "Tax";
        if (r.heading) {
            // A heading row is marked by "> " before its date. The asset ID and description share
            // the Account column, and the amount columns stay empty.
            table.push_back({side, "> " + ToText(r.date), r.asset_id + " " + r.description, "", ""});
        } else {
            // A line without an entered date shows an empty date cell. Zero amounts print blank
            // and others print with two decimals, so debit 0 and credit 250 show as "" and
            // "250.00".
            const std::string date = r.date.IsEntered() ? ToText(r.date) : "";
            table.push_back({side, date, r.account_number + " " + r.account_name,
                             r.debit.IsZero() ? "" : r.debit.ToFixedString(2),
                             r.credit.IsZero() ? "" : r.credit.ToFixedString(2)});
        }
    }
    PrintTable({"Side", "Date", "Account", "Debit", "Credit"}, table);
}

// One shared JournalsOptions backs the command. The file is opened read-only, as passed to
// RunOnFile below.
void RegisterJournalsCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<JournalsOptions>();
    CLI::App* journals = app.add_subcommand("journals", "List the posted journals");
    journals->add_option("FILE", options->path, "Company file (.DAT)")->required();
    journals->add_option("--asset", options->asset, "Only this asset's (its ID)");
    journals->add_option("--side", options->side, "book or tax (both when left out)")
        ->check(CLI::IsMember({"book", "tax"}));
    AddCommonOptions(*journals, context);
    journals->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                JournalListFilter filter;
                // book maps to side 0 and tax to 1, the same numbering PrintJournals uses when it
                // prints Book for 0.
                if (options->side) filter.side = *options->side == "book" ? 0 : 1;
                if (options->asset) {
                    // An asset ID that AssetSeqFromID resolves to 0 is refused before any journals
                    // are read.
                    const int64_t seq = AssetSeqFromID(file, *options->asset);
                    if (seq == 0) return Refuse("There is no asset with the ID " + *options->asset + ".");
                    filter.asset_seq = seq;
                }
                PrintJournals(ReadJournalList(file, filter), context.json);
                return kExitOk;
            }, OpenMode::ReadOnly);
        };
    });
}

// Constructed during static initialisation, so journals is registered before arguments are parsed.
const CommandRegistrar registrar{240, &RegisterJournalsCommand};

}  // namespace
}  // namespace quillfen::cli
