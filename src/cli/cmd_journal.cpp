// quillfen journal add FILE --maintenance --account NUMBER [--balancing-account NUMBER]
// [--book AMOUNT dr|cr] [--tax AMOUNT dr|cr]: a manual journal, posted by hand to an
// account (and with the opposite sign to a balancing account).

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "transactions/manual_journal.h"

namespace quillfen::cli {
namespace {

// The refusal comes before the file is opened, so a run without --maintenance neither reads nor
// changes the company file.
constexpr const char* kNeedsMaintenance =
    "Manual journals are added only in maintenance mode: run the command with --maintenance.";

// CLI11 fills one shared instance while parsing, and the run closure reads it. book and tax keep
// the raw words, one or two each, so that ValueOf can check them and report them as typed.
struct JournalOptions {
    std::string path;
    bool maintenance = false;
    std::string account;
    std::optional<std::string> balancing_account;
    std::vector<std::string> book;
    std::vector<std::string> tax;
};

// Lowercases a copy one byte at a time. The cast to unsigned char keeps std::tolower defined for
// bytes above 127. It lets "CR", "Cr" and "cr" all match the same side.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "AMOUNT" or "AMOUNT dr|cr"; a bare amount is a debit.
std::optional<ManualJournalValue> ValueOf(const char* option,
                                          const std::vector<std::string>& words) {
    // An option left out yields this default-constructed value rather than a refusal, so a journal
    // may carry only a book value or only a tax value.
    ManualJournalValue value;
    if (words.empty()) return value;
    const auto amount = Money::Parse(words[0]);
    // The side comes from dr or cr, never from a sign. "--book -100" is refused, while "--book 100
    // cr" gives amount 100 with credit set.
    if (!amount || *amount < Money()) {
        Refuse(std::string("Give ") + option + " as an amount without a sign and dr or cr, e.g. " +
               option + " 100 cr: " + words[0]);
        return std::nullopt;
    }
    value.amount = *amount;
    // The side word is read only when a second word follows. expected(1, 2) on the option stops
    // CLI11 from passing more than two words.
    if (words.size() > 1) {
        const std::string side = Lower(words[1]);
        if (side != "dr" && side != "cr") {
            Refuse(std::string("The side of ") + option + " is dr or cr: " + words[1]);
            return std::nullopt;
        }
        // Only "cr" sets credit. An explicit "dr" sets it false.
        value.credit = side == "cr";
    }
    return value;
}

// Counting first means a number used by several accounts is refused, instead of quietly posting to
// whichever row the lookup would return.
std::optional<int64_t> AccountOf(CompanyFile& file, const std::string& number) {
    const int64_t count = file.Db().LookupInteger(
        "SELECT COUNT(*) FROM tblAccount WHERE Account_Number = ?", number);
    if (count > 1) {
        Refuse("Several accounts are numbered " + number + ": give the account its own number.");
        return std::nullopt;
    }
    // The key is looked up only when exactly one row matches. A count of 0 leaves seq at 0, which
    // falls through to the "no account" refusal below.
    const int64_t seq = count == 1 ? file.Db().LookupInteger(
                                         "SELECT Account_Seq FROM tblAccount WHERE Account_Number = ?",
                                         number)
                                   : 0;
    if (seq == 0) {
        Refuse("There is no account numbered " + number + ".");
        return std::nullopt;
    }
    return seq;
}

// Reads back the posted lines of one transaction, book lines before tax lines, then by
// Journal_Order and Journal_Seq. The LEFT JOIN keeps a line whose account row is missing, with an
// empty number and name.
void PrintJournal(CompanyFile& file, int64_t transaction_seq, bool json) {
    auto st = file.Db().Prepare(
        "SELECT j.Journal_Book_Tax, j.Journal_Order, a.Account_Number, a.Account_Name, "
        "j.Journal_Date, j.Journal_DR, j.Journal_CR FROM tblJournal j "
        "LEFT JOIN tblAccount a ON j.Journal_Account_Seq = a.Account_Seq "
        "WHERE j.Journal_Transaction_Seq = ? ORDER BY j.Journal_Book_Tax, j.Journal_Order, "
        "j.Journal_Seq",
        transaction_seq);
    // The date printed for the heading and for every line is the financial year's first day, taken
    // from the open file's state.
    const Date date = file.State().FinYearStart;
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    std::vector<std::vector<std::string>> table;
    while (st.Step()) {
        const int side = static_cast<int>(st.Int(0));
        const Money debit = st.GetMoney(5);
        const Money credit = st.GetMoney(6);
        lines.push_back({{"Journal_Book_Tax", side},
                         {"Journal_Order", st.Int(1)},
                         {"Account_Number", st.Text(2)},
                         {"Account_Name", st.Text(3)},
                         {"Journal_Date", ToJson(date)},
                         {"Journal_DR", ToJson(debit)},
                         {"Journal_CR", ToJson(credit)}});
        // A side of 0 prints as Book, and any other value prints as Tax.
        table.push_back({side == 0 ? "Book" : "Tax", st.Text(2), st.Text(3), ToText(debit),
                         ToText(credit)});
    }
    // JSON mode prints one object holding the heading fields and the lines array, and skips the
    // table.
    if (json) {
        PrintJson({{"Transaction_Seq", transaction_seq},
                   {"Transaction_Description", kManualJournalDescription},
                   {"Transaction_Date", ToJson(date)},
                   {"lines", lines}});
        return;
    }
    std::cout << kManualJournalDescription << " " << transaction_seq << ", dated "
              << ToText(date) << '\n';
    PrintTable({"Side", "Account", "Name", "DR", "CR"}, table);
}

// The checks run in a fixed order: --book, --tax, --account, then --balancing-account. The first
// failure returns before anything is posted, and the helper has already printed the reason.
// Without --balancing-account, balancing_account_seq keeps ManualJournal's default.
int AddJournal(CompanyFile& file, const JournalOptions& options, bool json) {
    const auto book = ValueOf("--book", options.book);
    if (!book) return kExitRefused;
    const auto tax = ValueOf("--tax", options.tax);
    if (!tax) return kExitRefused;
    ManualJournal journal;
    journal.book = *book;
    journal.tax = *tax;
    const auto account = AccountOf(file, options.account);
    if (!account) return kExitRefused;
    journal.account_seq = *account;
    if (options.balancing_account) {
        const auto balancing = AccountOf(file, *options.balancing_account);
        if (!balancing) return kExitRefused;
        journal.balancing_account_seq = *balancing;
    }
    // A failed post returns the refused exit code without printing any lines.
    const RecordResult result = AddManualJournal(file, journal);
    if (!result.ok) return kExitRefused;
    // In JSON mode the output keeps its usual shape, with a null Transaction_Seq and an empty
    // lines array.
    if (result.seq == 0) {
        // Nothing to post; the reason went to stderr.
        if (json) PrintJson({{"Transaction_Seq", nullptr}, {"lines", nlohmann::ordered_json::array()}});
        return kExitOk;
    }
    // The lines printed are the ones read back from the database after the post, not the values
    // given on the command line.
    PrintJournal(file, result.seq, json);
    return kExitOk;
}

// One shared JournalOptions holds the values of the add subcommand. require_subcommand(1) makes a
// bare "journal" a parse error.
void RegisterJournalCommand(CLI::App& app, CliContext& context) {
    auto* journal = app.add_subcommand("journal", "Manual journals (maintenance): add");
    journal->require_subcommand(1);
    auto options = std::make_shared<JournalOptions>();

    CLI::App* add = journal->add_subcommand(
        "add", "Post a book and a tax value by hand to an account, dated the year's first day");
    add->add_option("FILE", options->path, "Company file (.DAT)")->required();
    add->add_flag("--maintenance", options->maintenance,
                  "Confirm maintenance mode, where manual journals are offered");
    add->add_option("--account", options->account, "Number of the account to post to")
        ->required();
    add->add_option("--balancing-account", options->balancing_account,
                    "Number of the account that takes the opposite side");
    // "--book 100" or "--book 100 cr" are both accepted here. The amount and side are checked
    // later in ValueOf.
    add->add_option("--book", options->book, "Book value: AMOUNT [dr|cr] (dr when not given)")
        ->expected(1, 2);
    add->add_option("--tax", options->tax, "Tax value: AMOUNT [dr|cr] (dr when not given)")
        ->expected(1, 2);
    AddCommonOptions(*add, context);
    add->callback([&context, options] {
        context.run = [&context, options] {
            // The maintenance check runs before RunOnFile, so a refused run never touches the
            // file.
            if (!options->maintenance) return Refuse(kNeedsMaintenance);
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                return AddJournal(file, *options, context.json);
            });
        };
    });
}

// Constructed during static initialisation, so the command is handed to the registry before main
// parses any arguments.
const CommandRegistrar registrar{320, &RegisterJournalCommand};

}  // namespace
}  // namespace quillfen::cli
