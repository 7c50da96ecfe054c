// quillfen card add|set|list|delete FILE ...: the card file of locations, cost centres,
// vendors, custodians, service providers and online users. An online user's password is
// read from standard input, never from the command line, and is listed only as set or
// not set.

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <set>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "data/database.h"
#include "model/records/card.h"

namespace quillfen::cli {
namespace {

struct CardOptions {
    std::string path;
    int64_t seq = 0;
    std::string type;
    std::optional<std::string> name;
    std::optional<std::string> first_name;
    bool individual = false;
    bool company = false;
    std::optional<std::string> identifiers;
    bool password_stdin = false;
    std::vector<std::string> sets;
};

constexpr const char* kPasswordColumn = "Card_Password";
constexpr const char* kPasswordOnCommandLine =
    "Give the password with --password-stdin: a command line can be read by other users.";

bool NamesPasswordColumn(std::string column) {
    std::transform(column.begin(), column.end(), column.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return column == "CARD_PASSWORD";
}

// The keys of the cards holding an online password. The text itself is never read
// here: it is only ever told as set or not set.
std::set<int64_t> CardsWithPassword(CompanyFile& file) {
    std::set<int64_t> keys;
    auto st = file.Db().Prepare(
        "SELECT Card_Seq FROM tblCard WHERE COALESCE(Card_Password, '') <> ''");
    while (st.Step()) keys.insert(st.Int(0));
    return keys;
}

const char* PasswordState(const std::set<int64_t>& with_password, const CardListRow& row) {
    return with_password.count(row.card.fCard_Seq) ? "set" : "not set";
}

// The first line of standard input, without its line end.
std::string ReadPasswordLine() {
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

constexpr const char* kTypeHelp =
    "Location, \"Cost Centre\", Vendor, Custodian, \"Service Provider\" or \"Online User\"";

std::optional<int> TypeOf(const std::string& text) {
    const auto type = CardTypeFromName(text);
    if (!type) Refuse("Unknown card type: " + text + ". Use " + kTypeHelp + ".");
    return type;
}

nlohmann::ordered_json CardJson(const CardListRow& row, const std::set<int64_t>& with_password) {
    return {
        {"Card_Seq", row.card.fCard_Seq},
        {"Card_Type", row.card.fCard_Type},
        {"Card_Type_Description", row.type_description},
        {"Card_Address_Type", row.card.fCard_Address_Type},
        {"Card_Name", row.card.fCard_Name},
        {"Card_First_Name", row.card.fCard_First_Name},
        {"Name", row.name},
        {"BarCode",
         row.bar_code.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(row.bar_code)},
        {"Card_Identifiers", row.identifiers},
        {"Password", PasswordState(with_password, row)},
    };
}

void PrintCards(CompanyFile& file, const std::vector<CardListRow>& rows, bool json) {
    const std::set<int64_t> with_password = CardsWithPassword(file);
    if (json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const CardListRow& row : rows) out.push_back(CardJson(row, with_password));
        PrintJson(out);
        return;
    }
    std::vector<std::vector<std::string>> table;
    for (const CardListRow& row : rows) {
        table.push_back({std::to_string(row.card.fCard_Seq), row.name, row.type_description,
                         row.bar_code, row.identifiers, PasswordState(with_password, row)});
    }
    PrintTable({"Key", "Name", "Card Type", "Bar Code", "Identifiers", "Password"}, table);
}

void PrintCard(CompanyFile& file, int64_t seq, bool json) {
    for (const CardListRow& row : ReadCardList(file)) {
        if (row.card.fCard_Seq != seq) continue;
        if (json) {
            PrintJson(CardJson(row, CardsWithPassword(file)));
        } else {
            PrintCards(file, {row}, false);
        }
    }
}

// Applies what the command line gives to the card and saves it.
int EditAndSave(CompanyFile& file, TCard& card, const CardOptions& options, bool json) {
    if (options.individual && options.company)
        return Refuse("Give either --individual or --company, not both.");
    if (options.individual) card.fCard_Address_Type = kCardIndividual;
    if (options.company) card.fCard_Address_Type = kCardCompany;
    if (options.name) card.fCard_Name = *options.name;
    if (options.first_name) card.fCard_First_Name = *options.first_name;
    std::vector<CardDetail> details;
    if (options.identifiers) details.push_back({"Card_Identifiers", *options.identifiers});
    for (const std::string& text : options.sets) {
        const auto assignment = SplitAssignment(text);
        if (!assignment) return Refuse("Give --set as Column=Value: " + text);
        if (NamesPasswordColumn(assignment->column)) return Refuse(kPasswordOnCommandLine);
        details.push_back({assignment->column, assignment->value});
    }
    if (options.password_stdin) details.push_back({kPasswordColumn, ReadPasswordLine()});
    const RecordResult result = SaveCard(file, card, details);
    if (!result.ok) return kExitRefused;
    PrintCard(file, result.seq, json);
    return kExitOk;
}

void AddEditOptions(CLI::App& command, CardOptions& options) {
    command.add_option("--name", options.name, "Company name, or an individual's last name");
    command.add_option("--first-name", options.first_name, "An individual's first name");
    command.add_flag("--individual", options.individual, "The card is an individual");
    command.add_flag("--company", options.company, "The card is a company");
    command.add_option("--identifiers", options.identifiers, "Identifier letters A-Z");
    command.add_flag("--password-stdin", options.password_stdin,
                     "Read the online user's password from the first line of standard input");
    command.add_option("--set", options.sets, "Column=Value, e.g. Card_City=Perth");
}

void RegisterCardCommand(CLI::App& app, CliContext& context) {
    auto* card = app.add_subcommand("card", "Cards: add, set, list, delete");
    card->require_subcommand(1);
    auto options = std::make_shared<CardOptions>();
    const auto leaf = [&](const char* name, const char* description) {
        CLI::App* command = card->add_subcommand(name, description);
        command->add_option("FILE", options->path, "Company file (.DAT)")->required();
        AddCommonOptions(*command, context);
        return command;
    };

    CLI::App* add = leaf("add", "Add a card");
    add->add_option("--type", options->type, kTypeHelp)->required();
    AddEditOptions(*add, *options);
    add->callback([&context, options] {
        context.run = [&context, options] {
            const auto type = TypeOf(options->type);
            if (!type) return kExitRefused;
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                TCard card;
                card.fCard_Type = *type;
                return EditAndSave(file, card, *options, context.json);
            });
        };
    });

    CLI::App* set = leaf("set", "Change a card (its type stays)");
    set->add_option("--seq", options->seq, "Key of the card")->required();
    AddEditOptions(*set, *options);
    set->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                TCard card;
                if (options->seq == 0 || !card.LoadFromFile(file, options->seq)) {
                    return Refuse("There is no card with the key " + std::to_string(options->seq) +
                                  ".");
                }
                return EditAndSave(file, card, *options, context.json);
            });
        };
    });

    CLI::App* list = leaf("list", "List the cards, or those of one type");
    list->add_option("--type", options->type, kTypeHelp);
    list->callback([&context, options] {
        context.run = [&context, options] {
            int type = 0;
            if (!options->type.empty()) {
                const auto chosen = TypeOf(options->type);
                if (!chosen) return kExitRefused;
                type = *chosen;
            }
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                PrintCards(file, ReadCardList(file, type), context.json);
                return kExitOk;
            }, OpenMode::ReadOnly);
        };
    });

    CLI::App* remove = leaf("delete", "Delete a card that no asset uses");
    remove->add_option("--seq", options->seq, "Key of the card")->required();
    remove->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                if (!DeleteCard(file, options->seq).ok) return kExitRefused;
                if (context.json) {
                    PrintJson({{"deleted", options->seq}});
                } else {
                    std::cout << "Deleted card " << options->seq << '\n';
                }
                return kExitOk;
            });
        };
    });
}

const CommandRegistrar registrar{120, &RegisterCardCommand};

}  // namespace
}  // namespace quillfen::cli
