// quillfen transaction summary FILE ...: the transaction list with its filters, or one
// transaction's summary with --transaction.

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "cli/transaction_command.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "transactions/transaction_list.h"
#include "transactions/transaction_summary.h"
#include "transactions/transaction_summary_layout.h"

namespace quillfen::cli {
namespace {

// Runs the "transaction summary" subcommand, which either lists transactions filtered by list
// kind, asset and date range, or prints one transaction's fields and its laid-out summary.
// Registration fills a shared SummaryOptions, and once CLI11 has parsed, it sets context.run to
// open the file read-only and call RunSummary. RunSummary picks its path from whether
// --transaction was given. That option excludes every list filter, so the two paths never mix.
// Both printers emit either ordered JSON or plain text, depending on the json flag.
struct SummaryOptions {
    std::string path;
    // The default list name, used when --transactions is absent. CLI11 checks it at parse time,
    // and RunSummary maps it again to a list kind.
    std::string transactions = "All Transactions";
    std::optional<std::string> asset;
    std::optional<std::string> from;
    std::optional<std::string> to;
    // When set, RunSummary prints this one transaction's summary and ignores the list filters.
    std::optional<int64_t> transaction;
};

// Gives nullopt both when no text was given and when the text does not parse. The caller tells
// these apart by checking whether the option was set.
std::optional<Date> DateOf(const char* option, const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto parsed = Date::Parse(*text);
    if (!parsed) {
        // The refusal message is printed here and its return value is dropped. The caller turns
        // the nullopt into kExitRefused.
        Refuse(std::string("The date given with ") + option + " is not a valid date: " + *text);
        return std::nullopt;
    }
    // The parsed value goes through DateOnly before it reaches the filter.
    return parsed->DateOnly();
}

// Prints the rows as a JSON array of six-key objects or as a six-column table. The columns are the
// same in both forms, and ordered_json keeps the keys in insertion order.
void PrintList(const std::vector<TransactionListRow>& rows, bool json) {
    if (json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const TransactionListRow& r : rows) {
            out.push_back({{"Transaction_Seq", r.transaction_seq},
                           {"Date", ToJson(r.date)},
                           {"ID", r.asset_id},
                           {"TransactionType", r.type_name},
                           {"Name", r.asset_name},
                           {"TransactionValue", ToJson(r.value)}});
        }
        // With no rows, this prints an empty JSON array.
        PrintJson(out);
        return;
    }
    std::vector<std::vector<std::string>> table;
    for (const TransactionListRow& r : rows) {
        table.push_back({std::to_string(r.transaction_seq), r.date.ToDisplay(), r.asset_id,
                         r.type_name, r.asset_name, ToText(r.value)});
    }
    PrintTable({"Number", "Date", "Asset ID", "Transaction Type", "Name", "Transaction Value"},
               table);
}

// Each figure becomes {caption, value}. An empty list gives an empty array, so the JSON keys are
// always present.
nlohmann::ordered_json FiguresJson(const std::vector<SummaryFigure>& figures) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const SummaryFigure& f : figures) {
        out.push_back({{"caption", f.caption}, {"value", ToJson(f.value)}});
    }
    return out;
}

void PrintFigures(const char* heading, const std::vector<SummaryFigure>& figures) {
    // An empty group prints nothing, not even its heading, so sections with no figures vanish from
    // the text output.
    if (figures.empty()) return;
    std::cout << heading << '\n';
    for (const SummaryFigure& f : figures) std::cout << "  " << f.caption << ' ' << ToText(f.value) << '\n';
}

// The JSON form has four parts: the sequence number, the raw summary fields, the "shown" layout
// values, and every named column. The text form prints only what the layout chose to show.
void PrintSummary(const TransactionSummary& s, const TransactionSummaryLayout& l, bool json) {
    if (json) {
        nlohmann::ordered_json fields = {
            {"ID", s.ID},
            {"TransactionType", s.TransactionType},
            {"Note", s.Note},
            {"CostLimit", ToJson(s.CostLimit)},
            {"LCTLimit", ToJson(s.LCTLimit)},
            {"PercentageChanged", ToJson(s.PercentageChanged)},
            {"TaxInclusive", s.TaxInclusive},
            {"Retain", s.Retain},
            {"TotalInclusive", ToJson(s.TotalInclusive)},
            {"AssessableGainAfterBC", ToJson(s.AssessableGainAfterBC)},
            {"AssetBookMethod", s.AssetBookMethod},
            {"AssetTaxMethod", s.AssetTaxMethod},
            {"AssetBookCalc", s.AssetBookCalc},
            {"AssetTaxCalc", s.AssetTaxCalc},
            {"ClosingBalance", ToJson(s.ClosingBalance)},
            {"Unclaimable", ToJson(s.Unclaimable)},
            {"UnclaimableGainLoss", ToJson(s.UnclaimableGainLoss)},
        };
        nlohmann::ordered_json columns = nlohmann::ordered_json::object();
        // The columns object follows the iteration order of s.columns. A repeated name would
        // overwrite the earlier value.
        for (const auto& [name, value] : s.columns) columns[name] = ToJson(value);
        nlohmann::ordered_json shown = {
            {"amount_caption", l.amount_caption},
            {"amount", ToJson(l.amount)},
            {"tax_panel", l.tax_panel},
            {"balancing_panel", l.balancing_panel},
            {"tax_journals", l.tax_journal_button},
            {"group_name", l.group_name},
            {"private_use", FiguresJson(l.private_use)},
            {"book", FiguresJson(l.book)},
            {"tax", FiguresJson(l.tax)},
            {"tax_note", l.tax_note},
            {"balancing", FiguresJson(l.balancing)},
            {"retain", l.retain},
        };
        PrintJson({{"Transaction_Seq", s.transaction_seq},
                   {"fields", fields},
                   {"shown", shown},
                   {"columns", columns}});
        return;
    }
    // These lines read raw column values by name through GetText, GetDate and GetMoney, alongside
    // the summary's own fields.
    std::cout << "Asset ID: " << s.ID << '\n'
              << "Name: " << s.GetText("Asset_Description") << '\n'
              << "Acquisition Date: " << s.GetDate("Asset_Date_Acquired").ToDisplay() << '\n'
              << "Purchase Price: " << ToText(s.GetMoney("Asset_Cost")) << '\n'
              << "Date: " << s.GetDate("Transaction_Date").ToDisplay() << '\n'
              << "Transaction Type: " << s.TransactionType << '\n';
    if (!s.Note.empty()) std::cout << "Note: " << s.Note << '\n';
    // An acquisition's amount is the purchase price shown above.
    if (!l.amount_caption.empty() && l.amount_caption != "Purchase Price:") {
        std::cout << l.amount_caption << ' ' << ToText(l.amount) << '\n';
    }
    // The tax code, tax amount, the TaxInclusive value (printed with no caption) and the inclusive
    // total appear only when the layout turns on the tax panel.
    if (l.tax_panel) {
        std::cout << "Tax Code: " << s.GetText("Transaction_Tax_Code") << '\n'
                  << "Tax Amount: " << ToText(s.GetMoney("Transaction_Tax_Amount")) << '\n'
                  << s.TaxInclusive << '\n'
                  << "Total Inclusive: " << ToText(s.TotalInclusive) << '\n';
    }
    // The remaining layout parts print in a fixed order, and each empty part is skipped.
    if (!l.group_name.empty()) std::cout << "Move to Asset Group: " << l.group_name << '\n';
    PrintFigures("Private use", l.private_use);
    PrintFigures("Book", l.book);
    PrintFigures("Tax", l.tax);
    if (!l.tax_note.empty()) std::cout << l.tax_note << '\n';
    PrintFigures("Balancing offset", l.balancing);
    if (!l.retain.empty()) std::cout << l.retain << '\n';
}

// Returns kExitOk after printing, or the Refuse result when the number, the type, the list name or
// the asset is unknown. A bad date returns kExitRefused.
int RunSummary(CompanyFile& file, const SummaryOptions& options, bool json) {
    if (options.transaction) {
        const std::optional<TransactionSummary> summary =
            ReadTransactionSummary(file, *options.transaction);
        // An unknown sequence number is refused before any layout work is done.
        if (!summary) {
            return Refuse("There is no transaction with the number " +
                          std::to_string(*options.transaction) + ".");
        }
        // A non-empty message from ViewRefusal means this transaction type may not be shown, and
        // that message is the refusal.
        const std::string refusal = ViewRefusal(summary->type);
        if (!refusal.empty()) return Refuse(refusal);
        // The layout is computed from the summary together with facts read from the file.
        PrintSummary(*summary, LayoutTransactionSummary(*summary, SummaryFileFactsOf(file)), json);
        return kExitOk;
    }
    TransactionListFilter filter;
    // The CLI check already limits the name at parse time. This lookup still covers the default
    // and gives the list kind itself.
    const auto kind = TransactionListKindFromName(options.transactions);
    if (!kind) return Refuse("There is no transaction choice named " + options.transactions + ".");
    filter.kind = *kind;
    if (options.asset) {
        const int64_t seq = AssetSeqFromID(file, *options.asset);
        // AssetSeqFromID returns 0 for an ID it cannot find.
        if (seq == 0) return Refuse("There is no asset with the ID " + *options.asset + ".");
        filter.asset_seq = seq;
    }
    filter.from = DateOf("--date-from", options.from);
    // With --date-from abc, DateOf has already printed its refusal and returned nullopt. Because
    // options.from is set, the command stops here without listing anything.
    if (options.from && !filter.from) return kExitRefused;
    filter.to = DateOf("--to", options.to);
    if (options.to && !filter.to) return kExitRefused;
    PrintList(ReadTransactionList(file, filter), json);
    return kExitOk;
}

void RegisterTransactionSummaryCommand(CLI::App& app, CliContext& context) {
    CLI::App& transaction = TransactionCommand(app);
    // The options live in a shared_ptr so they outlive this function. The parse callback and the
    // later run both capture them.
    auto options = std::make_shared<SummaryOptions>();
    CLI::App* command = transaction.add_subcommand(
        "summary", "The transaction list by kind, asset and dates, or one transaction's summary");
    command->add_option("FILE", options->path, "Company file (.DAT)")->required();
    CLI::Option* kind = command->add_option(
        "--transactions", options->transactions,
        "Which transactions, by the list's name (\"All Transactions\" unless given)");
    // Rejects any --transactions value that is not a known list name while the arguments are being
    // parsed.
    kind->check(CLI::IsMember(TransactionListKindNames()));
    CLI::Option* asset = command->add_option("--asset-id", options->asset, "Only this asset's");
    CLI::Option* from =
        command->add_option("--date-from", options->from, "From this date (YYYY-MM-DD or dd/mm/yyyy)");
    CLI::Option* to = command->add_option("--to", options->to, "Up to this date");
    // --transaction cannot be combined with any list filter, so RunSummary never sees both.
    command
        ->add_option("--transaction", options->transaction,
                     "Show this transaction's summary (its number in the list)")
        ->excludes(kind)
        ->excludes(asset)
        ->excludes(from)
        ->excludes(to);
    AddCommonOptions(*command, context);
    // Parsing only stores the work in context.run. The file is opened and read later, when the
    // caller runs it.
    command->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(
                context, options->path,
                [&](CompanyFile& file) { return RunSummary(file, *options, context.json); },
                OpenMode::ReadOnly);
        };
    });
}

// The number orders this registration among the other registrars.
const CommandRegistrar registrar{235, &RegisterTransactionSummaryCommand};

}  // namespace
}  // namespace quillfen::cli
