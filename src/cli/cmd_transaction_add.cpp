// quillfen transaction add FILE --asset ID --type NAME|CODE ...: a transaction entered
// field by field as on the "Asset Transaction" screen, with the screen's checks and
// messages, then posted ("OK") or only previewed ("Journals").

#include <fmt/format.h>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/balancing_allocation.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "cli/transaction_command.h"
#include "transactions/transaction_entry.h"

namespace quillfen::cli {
namespace {

// Enters one asset transaction through TransactionEntry, field by field in the screen's order,
// then either posts it or previews its journals, all inside one database transaction. EnterFields
// turns the parsed options into a list of setter steps, AllocateOffset fills and confirms the
// balancing-offset window when an offset or allocation is given, and AddTransaction then previews
// or posts. Text that cannot be parsed is thrown as Refused and caught in the run closure, while
// refusals by the entry itself return false. After posting, the new transaction, its children and
// their journal lines are read back and printed as tables or JSON.
struct AddOptions {
    std::string path;
    std::string asset;
    std::string type;
    std::optional<std::string> date;
    std::optional<std::string> amount;
    std::optional<std::string> tax_code;
    bool inclusive = false;
    bool exclusive = false;
    std::optional<std::string> note;
    std::optional<std::string> to_group;
    std::optional<std::string> private_use;
    bool retain = false;
    bool balancing_offset = false;
    std::optional<std::string> offset;
    std::vector<std::string> allocate;
    bool preview = false;

    // Either an explicit --offset amount or at least one --allocate means the balancing-offset
    // window must be filled, and it also ticks the offset in EnterFields.
    bool AllocatesOffset() const { return offset.has_value() || !allocate.empty(); }
};

// Thrown for command-line text that cannot be parsed; it leaves AddTransaction before any Commit
// and becomes a refusal in the run closure.
class Refused {
  public:
    explicit Refused(std::string text) : message(std::move(text)) {}
    std::string message;
};

// The screen's fields in its order; a field the command line leaves out is not touched.
// False when a field was refused (told through the prompter).
bool EnterFields(TransactionEntry& entry, const AddOptions& options) {
    // All text is parsed while the steps are built, so a bad date, amount or percentage throws
    // before any setter runs and the entry is never partly filled from it.
    std::vector<std::function<TransactionOutcome()>> steps;
    // Asset and type come first, matching the screen's order; capturing by reference holds because
    // every step runs before this function returns.
    steps.push_back([&] { return entry.SetAsset(options.asset); });
    steps.push_back([&] { return entry.SetType(options.type); });
    if (options.date) {
        const auto date = Date::Parse(*options.date);
        if (!date) throw Refused("Give the date as YYYY-MM-DD or dd/mm/yyyy: " + *options.date);
        // The parsed date is captured by value because the optional goes out of scope at the end
        // of this if block.
        steps.push_back([&entry, date] { return entry.SetDate(*date); });
    }
    if (options.amount) {
        const auto amount = Money::Parse(*options.amount);
        if (!amount) throw Refused("Give the amount as a number: " + *options.amount);
        steps.push_back([&entry, amount] { return entry.SetAmount(*amount); });
    }
    if (options.tax_code) steps.push_back([&] { return entry.SetTaxCode(*options.tax_code); });
    if (options.inclusive || options.exclusive) {
        // With neither flag the entry's own inclusive setting is kept; --exclusive passes false.
        steps.push_back([&] { return entry.SetTaxInclusive(options.inclusive); });
    }
    if (options.private_use) {
        const auto percent = ParseNumber(*options.private_use);
        if (!percent) throw Refused("Give the private use as a number: " + *options.private_use);
        steps.push_back([&entry, percent] { return entry.SetNewPrivateUse(*percent); });
    }
    // Giving --offset or --allocate ticks the offset even without --balancing-offset, as their
    // help says.
    if (options.balancing_offset || options.AllocatesOffset()) {
        steps.push_back([&] { return entry.SetApplyBalancingCharge(true); });
    }
    if (options.retain) steps.push_back([&] { return entry.SetRetain(true); });
    if (options.note) steps.push_back([&] { return entry.SetNote(*options.note); });
    if (options.to_group) steps.push_back([&] { return entry.SetToGroup(*options.to_group); });
    // Steps run in order and stop at the first refused one; a refused tax code, for example, stops
    // before the note or group is set.
    for (const auto& step : steps) {
        if (!step().ok) return false;
    }
    return true;
}

// The "Balancing Charge" window of the ticked offset, filled from --offset and
// --allocate and confirmed. False when refused (told on stderr).
bool AllocateOffset(TransactionEntry& entry, const AddOptions& options) {
    std::optional<Money> offset;
    if (options.offset) {
        offset = Money::Parse(*options.offset);
        if (!offset) throw Refused("Give the amount to offset as a number: " + *options.offset);
    }
    std::string refusal;
    // Every --allocate text is parsed before the window is opened, so a malformed one refuses with
    // nothing filled.
    const auto requests = ParseAllocations(options.allocate, refusal);
    if (!requests) throw Refused(refusal);
    BalancingChargeWindow window = entry.OpenBalancingOffset();
    if (!FillAllocation(window, offset, *requests, refusal)) {
        // An empty refusal means FillAllocation gave no text to report, so only false is returned;
        // a non-empty one is thrown as Refused.
        if (!refusal.empty()) throw Refused(refusal);
        return false;
    }
    return entry.ConfirmBalancingOffset(window).ok;
}

// Columns are read by position, so both journal queries must select the same nine columns in this
// order.
nlohmann::ordered_json JournalLines(CompanyFile& file, const std::string& sql, int64_t key) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    auto st = file.Db().Prepare(sql, key);
    while (st.Step()) {
        lines.push_back({
            {"Transaction_Seq", st.Int(0)},
            {"Journal_Book_Tax", st.Int(1)},
            {"Journal_Order", st.Int(2)},
            {"Account_Number", st.Text(3)},
            {"Account_Type", st.Int(4)},
            {"Journal_DR", ToJson(st.GetMoney(5))},
            {"Journal_CR", ToJson(st.GetMoney(6))},
            {"Journal_Date", ToJson(st.GetDate(7))},
            {"Journal_Divider", st.GetBool(8)},
        });
    }
    return lines;
}

// The lines posted for a transaction and the children it heads.
constexpr const char* kPostedLines =
    "SELECT j.Journal_Transaction_Seq, j.Journal_Book_Tax, j.Journal_Order, a.Account_Number, "
    "a.Account_Type, j.Journal_DR, j.Journal_CR, j.Journal_Date, j.Journal_Divider "
    "FROM tblJournal j INNER JOIN tblTransaction t ON j.Journal_Transaction_Seq = t.Transaction_Seq "
    "LEFT JOIN tblAccount a ON j.Journal_Account_Seq = a.Account_Seq "
    "WHERE t.Transaction_Seq = ?1 OR t.Transaction_Parent_Seq = ?1 "
    "ORDER BY j.Journal_Transaction_Seq, j.Journal_Book_Tax, j.Journal_Seq";
// The leading 0 fills the transaction column; ?1 = ?1 lets JournalLines bind its key to a query
// that lists every row of tblTranJournal regardless of it.
constexpr const char* kPreviewLines =
    "SELECT 0, j.TranJournal_Book_Tax, j.TranJournal_Order, a.Account_Number, "
    "j.TranJournal_Account_Type, j.TranJournal_DR, j.TranJournal_CR, j.TranJournal_Date, "
    "j.TranJournal_Divider FROM tblTranJournal j "
    "LEFT JOIN tblAccount a ON j.TranJournal_Account_Seq = a.Account_Seq "
    "WHERE ?1 = ?1 ORDER BY j.TranJournal_Seq";

nlohmann::ordered_json TransactionRows(CompanyFile& file, int64_t key) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    auto st = file.Db().Prepare(
        "SELECT * FROM tblTransaction WHERE Transaction_Seq = ?1 OR Transaction_Parent_Seq = ?1 "
        "ORDER BY Transaction_Seq",
        key);
    while (st.Step()) {
        nlohmann::ordered_json row;
        // Every column is copied under its own name, so the output follows the table's columns as
        // they are.
        for (int c = 0; c < st.ColumnCount(); ++c) row[st.ColumnName(c)] = ToJson(st.GetValue(c));
        rows.push_back(row);
    }
    return rows;
}

void PrintLines(const nlohmann::ordered_json& lines) {
    std::vector<std::vector<std::string>> table;
    for (const auto& line : lines) {
        const auto money = [](const nlohmann::ordered_json& v) {
            // Zero amounts print blank and others with two decimals; a debit of 1234.5 prints
            // 1234.50 beside an empty credit.
            return v.get<double>() == 0 ? std::string() : fmt::format("{:.2f}", v.get<double>());
        };
        // Book when Journal_Book_Tax is 0, Tax for any other value.
        table.push_back({line["Journal_Book_Tax"] == 0 ? "Book" : "Tax",
                         std::to_string(line["Journal_Order"].get<int64_t>()),
                         line["Account_Number"].get<std::string>(),
                         std::to_string(line["Account_Type"].get<int64_t>()),
                         money(line["Journal_DR"]), money(line["Journal_CR"])});
    }
    PrintTable({"Side", "Order", "Account", "Type", "Debit", "Credit"}, table);
}

int AddTransaction(CompanyFile& file, const AddOptions& options, bool json) {
    // The whole command is one database transaction: a refusal at any field, a failed
    // posting or a preview leaves every byte of the file as it was.
    sql::Transaction work(file.Db());
    TransactionEntry entry(file);
    if (!EnterFields(entry, options)) return kExitRefused;  // told through the prompter
    // Allocation follows EnterFields, so the offset is already ticked when the window is opened.
    if (options.AllocatesOffset() && !AllocateOffset(entry, options)) return kExitRefused;

    if (options.preview) {
        if (!entry.Preview().ok) return kExitRefused;
        // The preview lines are read before Rollback, inside the same database transaction that
        // wrote them.
        const nlohmann::ordered_json lines = JournalLines(file, kPreviewLines, 0);
        work.Rollback();
        if (json) {
            PrintJson({{"preview", true}, {"journals", lines}});
        } else {
            PrintLines(lines);
        }
        return kExitOk;
    }

    // A refused posting returns here, before Commit.
    if (!entry.Ok().ok) return kExitRefused;
    // The new transaction's key is taken as the highest top-level key for its asset; children are
    // excluded because their parent key is non-zero.
    const int64_t key = file.Db().LookupInteger(
        "SELECT MAX(Transaction_Seq) FROM tblTransaction WHERE Transaction_Asset_Seq = ? "
        "AND Transaction_Parent_Seq = 0",
        entry.Transaction().fAsset.fAsset_Seq);
    // Rows and journal lines are both read before Commit.
    const nlohmann::ordered_json rows = TransactionRows(file, key);
    const nlohmann::ordered_json lines = JournalLines(file, kPostedLines, key);
    work.Commit();
    if (json) {
        PrintJson({{"transactions", rows}, {"journals", lines}});
        return kExitOk;
    }
    for (const auto& row : rows) {
        std::vector<std::vector<std::string>> table;
        // One table per transaction with null columns left out; text values print as they are and
        // any other value in its JSON form, so 12.5 prints 12.5 and true prints true.
        for (const auto& [column, value] : row.items()) {
            if (value.is_null()) continue;
            table.push_back({column, value.is_string() ? value.get<std::string>() : value.dump()});
        }
        PrintTable({"Column", "Value"}, table);
        std::cout << '\n';
    }
    PrintLines(lines);
    return kExitOk;
}

void RegisterTransactionAddCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<AddOptions>();
    CLI::App* add = TransactionCommand(app).add_subcommand(
        "add", "Enter a transaction as on the Asset Transaction screen, then post or preview it");
    add->add_option("FILE", options->path, "Company file (.DAT)")->required();
    add->add_option("--asset", options->asset, "The asset's ID")->required();
    add->add_option("--type", options->type, "The transaction type: its exact name or its code")
        ->required();
    add->add_option("--date", options->date,
                    "Transaction date (YYYY-MM-DD); fixed by the program for some types");
    add->add_option("--amount", options->amount,
                    "Sale amount, new written-down value or adjustment value");
    add->add_option("--tax-code", options->tax_code, "GST code of the amount");
    auto* inclusive = add->add_flag("--inclusive", options->inclusive, "The amount includes tax");
    auto* exclusive = add->add_flag("--exclusive", options->exclusive, "The amount excludes tax");
    // CLI11 refuses --inclusive and --exclusive given together.
    inclusive->excludes(exclusive);
    add->add_option("--private-use", options->private_use,
                    "New private use percentage (Change Private Use Percentage)");
    add->add_flag("--balancing-offset", options->balancing_offset,
                  "Create a balancing offset (Involuntary Disposal of Asset)");
    add->add_option("--offset", options->offset,
                    "Amount of the gain to offset (Involuntary Disposal of Asset; the whole gain "
                    "when left out); implies --balancing-offset");
    add->add_option("--allocate", options->allocate,
                    "A replacement asset offset this year: ID or ID=AMOUNT (repeat for more); "
                    "implies --balancing-offset")
        ->allow_extra_args(false);
    add->add_flag("--retain", options->retain, "Retain after rollover (Write Off Asset)");
    add->add_option("--note", options->note, "Description instead of the type's name");
    add->add_option("--to-group", options->to_group, "The new asset group (Change Asset Group)");
    add->add_flag("--preview", options->preview,
                  "Show the journals the transaction would post and write nothing");
    AddCommonOptions(*add, context);
    add->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                // A Refused thrown anywhere under AddTransaction becomes the command's refusal
                // here.
                try {
                    return AddTransaction(file, *options, context.json);
                } catch (const Refused& refused) {
                    return Refuse(refused.message);
                }
            });
        };
    });
}

const CommandRegistrar registrar{401, &RegisterTransactionAddCommand};

}  // namespace
}  // namespace quillfen::cli
