// quillfen account list|add|set|default|delete FILE ...: the chart of accounts that
// journals post to.

#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "transactions/account.h"

namespace quillfen::cli {
namespace {

// Options that every account leaf binds, through one shared instance; `require_subcommand(1)` lets
// only one leaf run. An optional left empty means "not given", so EditAndSave changes only the
// fields named on the command line.
struct AccountOptions {
    std::string path;
    int64_t seq = 0;
    std::string type;
    std::optional<std::string> account_class;
    std::optional<std::string> number;
    std::optional<std::string> name;
    std::optional<std::string> book_balance;
    std::optional<std::string> tax_balance;
};

// A type by its code or its name.
std::optional<int> TypeOf(const std::string& text) {
    // A whole number from 1 to kLastAccountType is taken as a code. Any other text, including an
    // out-of-range number such as "40", goes to the name lookup, where 0 means unknown. A refusal
    // is printed here, and the empty result tells the caller to return kExitRefused.
    if (const auto code = ParseWhole(text); code && *code >= 1 && *code <= kLastAccountType)
        return static_cast<int>(*code);
    const int type = AccountTypeFromName(text);
    if (type == 0) {
        Refuse("Unknown account type: " + text + ". Use a type name or its code from 1 to 31.");
        return std::nullopt;
    }
    return type;
}

// Works like TypeOf, with codes from 1 to kLastAccountClass and 0 from the name lookup meaning
// unknown.
std::optional<int> ClassOf(const std::string& text) {
    if (const auto code = ParseWhole(text); code && *code >= 1 && *code <= kLastAccountClass)
        return static_cast<int>(*code);
    const int account_class = AccountClassFromName(text);
    if (account_class == 0) {
        Refuse("Unknown account class: " + text + ". Use a class name or its code from 1 to 8.");
        return std::nullopt;
    }
    return account_class;
}

// "100", "100 DR" or "100 CR"; a bare amount is a debit.
std::optional<Money> BalanceOf(const std::string& text) {
    // For "100 CR" the last two characters "CR" set credit, and the amount "100 " is trimmed to
    // "100". For "100" the last two characters are "00", so the value stays a debit. The suffix
    // must be upper case: "100 cr" reaches Money::Parse whole.
    std::string amount = text;
    bool credit = false;
    if (amount.size() >= 2) {
        const std::string side = amount.substr(amount.size() - 2);
        if (side == "CR" || side == "DR") {
            credit = side == "CR";
            amount.resize(amount.size() - 2);
            while (!amount.empty() && amount.back() == ' ') amount.pop_back();
        }
    }
    const auto value = Money::Parse(amount);
    // The side gives the direction, so a negative amount is refused rather than read as the other
    // side.
    if (!value || *value < Money()) {
        Refuse("Give a balance as an amount with DR or CR, e.g. \"100 CR\": " + text);
        return std::nullopt;
    }
    // Turns the shown amount and side into the stored balance; ShownText goes back the other way
    // for printing.
    return BalanceFromShown(*value, credit);
}

// Splits a stored balance into its amount and side and prints the amount with two decimals
// followed by the side, in the same form BalanceOf reads.
std::string ShownText(Money balance) {
    const ShownBalance shown = ShowBalance(balance);
    return shown.amount.ToFixedString(2) + " " + shown.side;
}

// JSON keys are the table's column names; both balances go out as plain strings.
nlohmann::ordered_json AccountJson(const AccountListRow& row) {
    const TAccount& a = row.account;
    return {
        {"Account_Seq", a.fAccount_Seq},
        {"Account_Number", a.fAccount_Number},
        {"Account_Name", a.fAccount_Name},
        {"Account_Type", a.fAccount_Type},
        {"Account_Type_Name", row.type_name},
        {"Account_Class", a.fAccount_Class},
        {"Account_Class_Name", row.class_name},
        {"Account_Default", a.fAccount_Default},
        {"Account_Pool_Order", a.fAccount_Pool_Order},
        {"Account_Balance_Book", a.fAccount_Balance_Book.ToPlainString()},
        {"Account_Balance_Tax", a.fAccount_Balance_Tax.ToPlainString()},
    };
}

// JSON gives one array of objects. Otherwise the rows go into a table whose Default column is
// "Yes" or blank, with balances shown as amount and side.
void PrintAccounts(const std::vector<AccountListRow>& rows, bool json) {
    if (json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const AccountListRow& row : rows) out.push_back(AccountJson(row));
        PrintJson(out);
        return;
    }
    std::vector<std::vector<std::string>> table;
    for (const AccountListRow& row : rows) {
        const TAccount& a = row.account;
        table.push_back({std::to_string(a.fAccount_Seq), a.fAccount_Number, a.fAccount_Name,
                         row.type_name, row.class_name, a.fAccount_Default ? "Yes" : "",
                         ShownText(a.fAccount_Balance_Book), ShownText(a.fAccount_Balance_Tax)});
    }
    PrintTable({"Key", "Number", "Name", "Type", "Class", "Default", "Book Balance", "Tax Balance"},
               table);
    if (!json) {
        std::cout << "There may be several accounts of one type; one of each type is the default.\n";
    }
}

// Reads the list again so the row printed is the one stored after the change, with its type and
// class names. If no row has the key, nothing is printed.
void PrintAccount(CompanyFile& file, int64_t seq, bool json) {
    for (const AccountListRow& row : ReadAccountList(file)) {
        if (row.account.fAccount_Seq != seq) continue;
        if (json) {
            PrintJson(AccountJson(row));
        } else {
            PrintAccounts({row}, false);
        }
    }
}

// Fields change only on the in-memory account. A bad balance returns before SaveAccount, so
// nothing is written. The key used for printing comes from the save result because a new account
// gets its key only when it is saved.
int EditAndSave(CompanyFile& file, TAccount& account, const AccountOptions& options, bool json) {
    if (options.number) account.fAccount_Number = *options.number;
    if (options.name) account.fAccount_Name = *options.name;
    if (options.book_balance) {
        const auto balance = BalanceOf(*options.book_balance);
        if (!balance) return kExitRefused;
        account.fAccount_Balance_Book = *balance;
    }
    if (options.tax_balance) {
        const auto balance = BalanceOf(*options.tax_balance);
        if (!balance) return kExitRefused;
        account.fAccount_Balance_Tax = *balance;
    }
    const RecordResult result = SaveAccount(file, account);
    if (!result.ok) return kExitRefused;
    PrintAccount(file, result.seq, json);
    return kExitOk;
}

// Shared by add and set, so both accept the same fields.
void AddEditOptions(CLI::App& command, AccountOptions& options) {
    command.add_option("--number", options.number, "Account number (\"xxxx\" may repeat)");
    command.add_option("--name", options.name, "Account name");
    command.add_option("--book-balance", options.book_balance, "Retained book balance, e.g. \"100 CR\"");
    command.add_option("--tax-balance", options.tax_balance, "Retained tax balance, e.g. \"100 DR\"");
}

// Each leaf's callback only stores its work in context.run, which the caller runs after parsing
// succeeds. The lambdas copy the shared_ptr so the options outlive this function.
void RegisterAccountCommand(CLI::App& app, CliContext& context) {
    auto* account = app.add_subcommand("account", "Accounts: list, add, set, default, delete");
    account->require_subcommand(1);
    auto options = std::make_shared<AccountOptions>();
    const auto leaf = [&](const char* name, const char* description) {
        CLI::App* command = account->add_subcommand(name, description);
        command->add_option("FILE", options->path, "Company file (.DAT)")->required();
        AddCommonOptions(*command, context);
        return command;
    };

    CLI::App* list = leaf("list", "List the accounts by number");
    // Listing opens the file read-only.
    list->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                PrintAccounts(ReadAccountList(file), context.json);
                return kExitOk;
            }, OpenMode::ReadOnly);
        };
    });

    CLI::App* add = leaf("add", "Add an account");
    add->add_option("--type", options->type, "Account type: name or code 1 to 31")->required();
    add->add_option("--class", options->account_class,
                    "Account class: name or code 1 to 8 (else the type's own)");
    AddEditOptions(*add, *options);
    add->callback([&context, options] {
        context.run = [&context, options] {
            // The type and class are checked before the file is opened, so a bad value refuses
            // without touching the file.
            const auto type = TypeOf(options->type);
            if (!type) return kExitRefused;
            int account_class = 0;
            if (options->account_class) {
                const auto chosen = ClassOf(*options->account_class);
                if (!chosen) return kExitRefused;
                account_class = *chosen;
            }
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                // A class of 0 lets NewAccountOfType pick the type's own class; a chosen class is
                // written over whatever it picked.
                TAccount new_account = NewAccountOfType(*type, account_class);
                if (account_class != 0) new_account.fAccount_Class = account_class;
                return EditAndSave(file, new_account, *options, context.json);
            });
        };
    });

    CLI::App* set = leaf("set", "Change an account's number, name or balances");
    set->add_option("--seq", options->seq, "Key of the account")->required();
    AddEditOptions(*set, *options);
    set->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                TAccount existing;
                // Loads by key; a false result means no account with that key.
                if (!existing.LoadFromFile(file, options->seq)) {
                    return Refuse("There is no account with the key " +
                                  std::to_string(options->seq) + ".");
                }
                return EditAndSave(file, existing, *options, context.json);
            });
        };
    });

    CLI::App* make_default = leaf("default", "Make an account the default of its type");
    make_default->add_option("--seq", options->seq, "Key of the account")->required();
    make_default->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                // On failure the exit code is kExitRefused and nothing is printed here.
                if (!MakeDefaultAccount(file, options->seq).ok) return kExitRefused;
                PrintAccount(file, options->seq, context.json);
                return kExitOk;
            });
        };
    });

    CLI::App* remove = leaf("delete", "Delete an account no journal or group uses");
    remove->add_option("--seq", options->seq, "Key of the account")->required();
    remove->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                // On failure nothing is printed here; on success the output is {"deleted": key} in
                // JSON or one line of text.
                if (!DeleteAccount(file, options->seq).ok) return kExitRefused;
                if (context.json) {
                    PrintJson({{"deleted", options->seq}});
                } else {
                    std::cout << "Deleted account " << options->seq << '\n';
                }
                return kExitOk;
            });
        };
    });
}

// Registers the account command under this number in the command registry.
const CommandRegistrar registrar{115, &RegisterAccountCommand};

}  // namespace
}  // namespace quillfen::cli
