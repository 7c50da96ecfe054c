// quillfen group add|set|list|show|delete FILE ...: asset groups, their depreciation
// defaults and the accounts they post to.

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "common/stored_text.h"
#include "model/records/group.h"

namespace quillfen::cli {
namespace {

// One instance is shared by all five group subcommands. Each field is filled only when the
// subcommand being run registers and receives that option.
struct GroupOptions {
    std::string path;
    // 0 means --seq was not given, and FindGroup then uses --group.
    int64_t seq = 0;                    // --seq: the group to work on
    std::string group;                  // --group: the group to work on, by name
    std::string name;                   // --name: the (new) name
    std::string type;                   // --type
    std::vector<std::string> sets;      // --set Column=Value
    std::vector<std::string> accounts;  // --account NUMBER
};

// Unequal lengths fail at once. Otherwise the bytes are compared after std::toupper: "group_type"
// equals "Group_Type".
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

enum class FieldKind { Type, Method, RateType, Convention, Number };

// The group columns that can be set, and how each value is read.
struct GroupField {
    std::string_view column;
    FieldKind kind;
    int TGroup::*code;
    double TGroup::*number;
};
// Column lookups ignore case. Group_Name is missing from the table because ApplyField handles it
// first.
const GroupField kGroupFields[] = {
    {"Group_Type", FieldKind::Type, &TGroup::fGroup_Type, nullptr},
    {"Group_Book_Method", FieldKind::Method, &TGroup::fGroup_Book_Method, nullptr},
    {"Group_Book_Rate_Type", FieldKind::RateType, &TGroup::fGroup_Book_Rate_Type, nullptr},
    {"Group_Book_Life", FieldKind::Number, nullptr, &TGroup::fGroup_Book_Life},
    {"Group_Book_Rate", FieldKind::Number, nullptr, &TGroup::fGroup_Book_Rate},
    {"Group_Book_Calculated", FieldKind::Convention, &TGroup::fGroup_Book_Calculated, nullptr},
    {"Group_Tax_Method", FieldKind::Method, &TGroup::fGroup_Tax_Method, nullptr},
    {"Group_Tax_Rate_Type", FieldKind::RateType, &TGroup::fGroup_Tax_Rate_Type, nullptr},
    {"Group_Tax_Life", FieldKind::Number, nullptr, &TGroup::fGroup_Tax_Life},
    {"Group_Tax_Rate", FieldKind::Number, nullptr, &TGroup::fGroup_Tax_Rate},
    {"Group_Tax_Calculated", FieldKind::Convention, &TGroup::fGroup_Tax_Calculated, nullptr},
};

// A code given by number or by one of its names (any case).
std::optional<int> CodeOf(std::string_view text, int first, int last, std::string (*name)(int)) {
    if (const auto number = ParseWhole(text)) {
        if (*number >= first && *number <= last) return static_cast<int>(*number);
        return std::nullopt;
    }
    for (int code = first; code <= last; ++code) {
        if (EqualsNoCase(text, name(code))) return code;
    }
    return std::nullopt;
}

// Short names are tried first and long names second, so either spelling of a type is accepted.
std::optional<int> GroupTypeOf(std::string_view text) {
    if (const auto code = CodeOf(text, kGroupGeneral, kGroupSoftware, &GroupTypeName)) return code;
    return CodeOf(text, kGroupGeneral, kGroupSoftware, &GroupTypeLongName);
}

// Tries a number or a GroupRateTypeName first, then RateTypeCode, where a negative result means no
// match.
std::optional<int> RateTypeOf(std::string_view text) {
    if (const auto code =
            CodeOf(text, kRateTypeRateEntered, kRateTypeLifeEntered, &GroupRateTypeName)) {
        return code;
    }
    const int code = RateTypeCode(text);  // "RATE" or "LIFE"
    return code < 0 ? std::nullopt : std::optional<int>(code);
}

// Joins the names from first to last inclusive with ", ". Used to list the accepted values in
// refusals.
std::string Choices(int first, int last, std::string (*name)(int)) {
    std::string out;
    for (int code = first; code <= last; ++code) {
        if (!out.empty()) out += ", ";
        out += name(code);
    }
    return out;
}

// Sets one column from its text; the refusal, or empty when set.
std::string ApplyField(TGroup& group, std::string_view column, const std::string& value) {
    if (EqualsNoCase(column, "Group_Name")) {
        group.fGroup_Name = value;
        return {};
    }
    const auto field =
        std::find_if(std::begin(kGroupFields), std::end(kGroupFields),
                     [&](const GroupField& f) { return EqualsNoCase(f.column, column); });
    if (field == std::end(kGroupFields)) return "Unknown group field: " + std::string(column);
    // Refusal prefix, such as Group_Book_Rate: "x" is not a number.
    const std::string bad = std::string(field->column) + ": \"" + value + "\" is not ";
    std::optional<int> code;
    switch (field->kind) {
        case FieldKind::Number: {
            const auto number = ParseNumber(value);
            if (!number) return bad + "a number.";
            // Any number is accepted here; no range is checked.
            group.*(field->number) = *number;
            return {};
        }
        case FieldKind::Type:
            code = GroupTypeOf(value);
            if (!code)
                return bad + "one of " + Choices(kGroupGeneral, kGroupSoftware, &GroupTypeName) +
                       ".";
            group.fGroup_Type = *code;
            // A type chosen sets the methods it starts with.
            ApplyGroupTypeLayout(group);
            return {};
        case FieldKind::Method:
            // The group screen offers these three; the software pool is the program's own.
            code = CodeOf(value, kMethodDiminishingValue, kMethodNonDepreciable, &MethodName);
            if (!code)
                return bad + "one of " +
                       Choices(kMethodDiminishingValue, kMethodNonDepreciable, &MethodName) + ".";
            break;
        case FieldKind::RateType:
            code = RateTypeOf(value);
            if (!code)
                return bad + "one of " +
                       Choices(kRateTypeRateEntered, kRateTypeLifeEntered, &GroupRateTypeName) +
                       ".";
            break;
        case FieldKind::Convention:
            code = CodeOf(value, kConventionDaily, kConventionFullMonth, &ConventionName);
            if (!code)
                return bad + "one of " +
                       Choices(kConventionDaily, kConventionFullMonth, &ConventionName) + ".";
            break;
    }
    // Only the Method, RateType and Convention cases reach this line, so code holds a value and
    // field->code is set for each of them.
    group.*(field->code) = *code;
    return {};
}

// The prefix names the keys; for example, "Group_Book" gives Group_Book_Method, Group_Book_Rate
// and so on.
nlohmann::ordered_json SideJson(const std::string& prefix, const DepreciationSide& side) {
    return {
        {prefix + "_Method", side.method},
        {prefix + "_Method_Name", MethodName(side.method)},
        {prefix + "_Rate_Type", side.rate_type},
        {prefix + "_Life", side.life},
        {prefix + "_Rate", side.rate},
        {prefix + "_Calculated", side.convention},
        {prefix + "_Calculated_Name", ConventionName(side.convention)},
    };
}

nlohmann::ordered_json GroupJson(const TGroup& group) {
    nlohmann::ordered_json json = {
        {"Group_Seq", group.fGroup_Seq},
        {"Group_Name", group.fGroup_Name},
        {"Group_Type", group.fGroup_Type},
        {"Group_Type_Name", GroupTypeName(group.fGroup_Type)},
    };
    // The book and tax keys do not overlap, so update adds both sides without overwriting.
    json.update(SideJson("Group_Book", group.BookSide()));
    json.update(SideJson("Group_Tax", group.TaxSide()));
    return json;
}

// The key of the group named by --seq or --group; 0 after telling why there is none.
int64_t FindGroup(CompanyFile& file, const GroupOptions& options) {
    if (options.seq != 0) {
        TGroup group;
        // The load only checks that the key exists; the caller loads the group again.
        if (!group.LoadFromFile(file, options.seq)) {
            Refuse("There is no asset group with the key " + std::to_string(options.seq) + ".");
            return 0;
        }
        return options.seq;
    }
    if (options.group.empty()) {
        Refuse("Name the asset group with --seq or --group.");
        return 0;
    }
    const std::vector<int64_t> named = GroupsNamed(file, options.group);
    if (named.empty()) {
        Refuse("There is no asset group named " + options.group + ".");
        return 0;
    }
    // Only a file written before names were kept apart can have more than one.
    if (named.size() > 1) {
        Refuse("More than one asset group is named " + options.group + ": give --seq.");
        return 0;
    }
    return named.front();
}

// Reads the group's accounts and its asset count, then prints them as JSON or as text with a
// table.
void PrintGroup(CompanyFile& file, const TGroup& group, bool json) {
    const std::vector<GroupAccount> accounts = ReadGroupAccounts(file, group.fGroup_Seq);
    const int64_t assets = GroupAssetCount(file, group.fGroup_Seq);
    if (json) {
        nlohmann::ordered_json out = GroupJson(group);
        out["Asset_Count"] = assets;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const GroupAccount& a : accounts) {
            list.push_back({{"Account_Seq", a.account_seq},
                            {"Account_Number", a.number},
                            {"Account_Name", a.name},
                            {"Account_Type", a.type}});
        }
        out["Accounts"] = std::move(list);
        PrintJson(out);
        return;
    }
    // Methods other than diminishing value and prime cost print only their name, since the
    // convention, life and rate are not shown for them.
    const auto side = [](const DepreciationSide& s) {
        if (s.method != kMethodDiminishingValue && s.method != kMethodPrimeCost)
            return MethodName(s.method);
        return MethodName(s.method) + ", " + ConventionName(s.convention) + ", life " +
               TwoDecimals(s.life) + " years, rate " + TwoDecimals(s.rate) + "% (" +
               (s.rate_type == kRateTypeRateEntered ? "rate" : "life") + " entered)";
    };
    std::cout << "Asset Group: " << EscapeForDisplay(group.fGroup_Name) << " (key " << group.fGroup_Seq << ")\n"
              << "Group Type: " << GroupTypeName(group.fGroup_Type) << '\n'
              << "Book: " << side(group.BookSide()) << '\n'
              << "Tax: " << side(group.TaxSide()) << '\n'
              << "Assets: " << assets << '\n';
    std::vector<std::vector<std::string>> rows;
    for (const GroupAccount& a : accounts)
        rows.push_back({a.number, a.name, std::to_string(a.type)});
    PrintTable({"Account No.", "Account Name", "Account Type"}, rows);
}

// Sets the name, type, columns and accounts given on the command line, then saves;
// all in one transaction.
int EditAndSave(CompanyFile& file, TGroup& group, const GroupOptions& options, bool json) {
    // The type is applied before any --set, so --set method values override the type's starting
    // layout.
    if (!options.type.empty()) {
        const std::string refusal = ApplyField(group, "Group_Type", options.type);
        if (!refusal.empty()) return Refuse(refusal);
    }
    if (!options.name.empty()) group.fGroup_Name = options.name;
    for (const std::string& text : options.sets) {
        const auto assignment = SplitAssignment(text);
        if (!assignment) return Refuse("Give --set as Column=Value: " + text);
        const std::string refusal = ApplyField(group, assignment->column, assignment->value);
        if (!refusal.empty()) return Refuse(refusal);
    }
    std::vector<int64_t> account_keys;
    for (const std::string& number : options.accounts) {
        // A key of 0 is taken to mean that no account has this number.
        const int64_t key = file.Db().LookupInteger(
            "SELECT Account_Seq FROM tblAccount WHERE Account_Number = ?", number);
        if (key == 0) return Refuse("There is no account numbered " + number + ".");
        account_keys.push_back(key);
    }

    sql::Transaction transaction(file.Db());
    // A group with key 0 has not been saved yet.
    const bool is_new = group.fGroup_Seq == 0;
    // A new group's links wait under key 0 until it is saved, as on the group screen.
    if (is_new && !PrepareNewGroupAccounts(file)) return kExitRefused;
    for (int64_t key : account_keys) {
        // For a new group, fGroup_Seq is still 0 here, so its links are made under key 0.
        if (!ChangeGroupAccount(file, group.fGroup_Seq, key).ok) return kExitRefused;
    }
    // A failure in any step before the commit returns without committing.
    if (!SaveGroup(file, group).ok) return kExitRefused;
    transaction.Commit();
    // Printed after the commit, so the group is shown as it was saved.
    PrintGroup(file, group, json);
    return kExitOk;
}

void AddTargetOptions(CLI::App& command, GroupOptions& options) {
    command.add_option("--seq", options.seq, "Key of the asset group");
    command.add_option("--group", options.group, "Name of the asset group");
}

void AddEditOptions(CLI::App& command, GroupOptions& options) {
    command.add_option("--name", options.name, "Asset group name");
    command.add_option(
        "--type", options.type,
        "General Asset Group, Buildings and Capital Works, Motor Vehicles or Software Expenditure");
    command.add_option("--set", options.sets, "Column=Value, e.g. Group_Tax_Method=\"Prime Cost\"");
    command.add_option("--account", options.accounts,
                       "Account number to post to, in place of the group's account of its type");
}

void RegisterGroupCommand(CLI::App& app, CliContext& context) {
    auto* group = app.add_subcommand("group", "Asset groups: add, set, list, show, delete");
    group->require_subcommand(1);
    auto options = std::make_shared<GroupOptions>();
    // Declares the file argument and the common options that every subcommand has. It returns the
    // subcommand so each caller can add its own options.
    const auto leaf = [&](const char* name, const char* description) {
        CLI::App* command = group->add_subcommand(name, description);
        command->add_option("FILE", options->path, "Company file (.DAT)")->required();
        AddCommonOptions(*command, context);
        return command;
    };

    CLI::App* add = leaf("add", "Add an asset group");
    AddEditOptions(*add, *options);
    add->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                // A new group starts as the group screen starts one.
                TGroup group;
                // The add subcommand starts from a General group with its type layout and daily
                // conventions; the options are then applied on top.
                group.fGroup_Type = kGroupGeneral;
                ApplyGroupTypeLayout(group);
                group.fGroup_Book_Calculated = kConventionDaily;
                group.fGroup_Tax_Calculated = kConventionDaily;
                return EditAndSave(file, group, *options, context.json);
            });
        };
    });

    CLI::App* set = leaf("set", "Change an asset group");
    AddTargetOptions(*set, *options);
    AddEditOptions(*set, *options);
    set->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                // Looks up the target group, refusing when none matches, then loads it and applies
                // the edits.
                const int64_t seq = FindGroup(file, *options);
                if (seq == 0) return kExitRefused;
                TGroup group;
                // The load's result is not checked because FindGroup has already confirmed the key
                // exists.
                group.LoadFromFile(file, seq);
                return EditAndSave(file, group, *options, context.json);
            });
        };
    });

    CLI::App* list = leaf("list", "List the asset groups");
    list->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                // Runs with the file opened read-only; only reads and printing happen.
                const std::vector<GroupListRow> rows = ReadGroupList(file);
                if (context.json) {
                    nlohmann::ordered_json out = nlohmann::ordered_json::array();
                    // Each list entry uses the same JSON shape as show, but without Asset_Count
                    // and Accounts.
                    for (const GroupListRow& row : rows) out.push_back(GroupJson(row.group));
                    PrintJson(out);
                    return kExitOk;
                }
                std::vector<std::vector<std::string>> table;
                for (const GroupListRow& row : rows) {
                    const TGroup& g = row.group;
                    table.push_back(
                        {std::to_string(g.fGroup_Seq), g.fGroup_Name, row.type_name,
                         MethodName(g.fGroup_Book_Method), TwoDecimals(g.fGroup_Book_Life),
                         TwoDecimals(g.fGroup_Book_Rate), MethodName(g.fGroup_Tax_Method),
                         TwoDecimals(g.fGroup_Tax_Life), TwoDecimals(g.fGroup_Tax_Rate)});
                }
                PrintTable({"Key", "Asset Group Name", "Group Type", "Book Method", "Book Life",
                            "Book Rate", "Tax Method", "Tax Life", "Tax Rate"},
                           table);
                return kExitOk;
            }, OpenMode::ReadOnly);
        };
    });

    CLI::App* show = leaf("show", "Show an asset group with its accounts");
    AddTargetOptions(*show, *options);
    show->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                const int64_t seq = FindGroup(file, *options);
                if (seq == 0) return kExitRefused;
                TGroup group;
                group.LoadFromFile(file, seq);
                PrintGroup(file, group, context.json);
                // Opened read-only, like list.
                return kExitOk;
            }, OpenMode::ReadOnly);
        };
    });

    CLI::App* remove = leaf("delete", "Delete an asset group that no asset uses");
    AddTargetOptions(*remove, *options);
    remove->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                const int64_t seq = FindGroup(file, *options);
                if (seq == 0) return kExitRefused;
                // A failed delete gives kExitRefused; this code prints no message of its own.
                if (!DeleteGroup(file, seq).ok) return kExitRefused;
                if (context.json) {
                    // JSON output reports the key of the deleted group.
                    PrintJson({{"deleted", seq}});
                } else {
                    std::cout << "Deleted asset group " << seq << '\n';
                }
                return kExitOk;
            });
        };
    });
}

const CommandRegistrar registrar{110, &RegisterGroupCommand};

}  // namespace
}  // namespace quillfen::cli
