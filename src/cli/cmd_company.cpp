// quillfen company set FILE ...: the company's settings in the system record (company
// information, custom field and list names, card identifiers, the company-file
// preferences and the pool rates), with the checks of the screens that edit them.

#include <array>
#include <cctype>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "model/settings/company_settings.h"

namespace quillfen::cli {
namespace {

// How an option's text is read, and which setter Apply calls for it: Text uses set_text, Whole
// uses set_whole, Rate uses set_rate, and both YesNo and Numbering use set_flag.
enum class ValueKind { Text, Whole, Rate, YesNo, Numbering };

// One option of the command and the setting it changes.
struct SettingOption {
    // The command-line name, such as "--phone". Apply also starts each of its refusal messages
    // with it.
    std::string flag;
    std::string help;
    // The builders below fill only the setter that matches this kind, so the other three
    // std::function members stay empty. Calling an empty one would throw std::bad_function_call.
    ValueKind kind = ValueKind::Text;
    std::function<void(CompanySettingsValues&, const std::string&)> set_text;
    std::function<void(CompanySettingsValues&, int)> set_whole;
    std::function<void(CompanySettingsValues&, Money)> set_rate;
    std::function<void(CompanySettingsValues&, bool)> set_flag;
};

// Fills the parts that every option shares. The caller then assigns the one setter that matches
// kind.
SettingOption Make(std::string flag, std::string help, ValueKind kind) {
    SettingOption o;
    o.flag = std::move(flag);
    o.help = std::move(help);
    o.kind = kind;
    return o;
}

// A pointer to a member lets one helper serve every text field of the company information. For
// example, &CompanyInformation::phone gives a setter that writes v.information.phone.
SettingOption Text(std::string flag, std::string help, std::string CompanyInformation::*member) {
    SettingOption o = Make(std::move(flag), std::move(help), ValueKind::Text);
    o.set_text = [member](CompanySettingsValues& v, const std::string& text) { v.information.*member = text; };
    return o;
}

// The at function returns a reference into the values, and the setter writes the parsed rate
// through that reference. Each pool-rate loop passes its own lambda, which captures the index k.
SettingOption Rate(std::string flag, std::string help, std::function<Money&(CompanySettingsValues&)> at) {
    SettingOption o = Make(std::move(flag), std::move(help), ValueKind::Rate);
    o.set_rate = [at](CompanySettingsValues& v, Money rate) { at(v) = rate; };
    return o;
}

// Same pattern as Rate, but for yes/no settings; at gives the bool to write.
SettingOption Flag(std::string flag, std::string help, std::function<bool&(CompanySettingsValues&)> at) {
    SettingOption o = Make(std::move(flag), std::move(help), ValueKind::YesNo);
    o.set_flag = [at](CompanySettingsValues& v, bool on) { at(v) = on; };
    return o;
}

// Builds the 29 options in a fixed order. SetOptions::given is indexed by the same positions, and
// SetCompany applies the options in this order.
std::vector<SettingOption> SettingOptions() {
    std::vector<SettingOption> options = {
        Text("--name", "Company name", &CompanyInformation::company_name),
        Text("--address", "Address (several lines allowed)", &CompanyInformation::address),
        Text("--phone", "Phone number", &CompanyInformation::phone),
        Text("--abn", "ABN", &CompanyInformation::abn),
        Text("--abn-branch", "ABN branch", &CompanyInformation::abn_branch),
        Text("--acn", "ACN", &CompanyInformation::acn),
        Text("--tfn", "Tax file number", &CompanyInformation::tfn),
    };
    // The epoch is the only Whole option, so Apply's 0 to 99 check is written for it.
    SettingOption epoch = Make("--epoch",
                               "Two-digit years above this belong to the previous century (0-99)",
                               ValueKind::Whole);
    epoch.set_whole = [](CompanySettingsValues& v, int year) { v.information.epoch = year; };
    options.push_back(epoch);
    // k is the zero-based index in the array, while the flag is one-based: k = 0 gives
    // --custom-field-1, which writes names.fields[0].
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        SettingOption field = Make("--custom-field-" + n, "Name of custom field " + n, ValueKind::Text);
        field.set_text = [k](CompanySettingsValues& v, const std::string& t) { v.names.fields[k] = t; };
        options.push_back(field);
    }
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        SettingOption list = Make("--custom-list-" + n, "Name of custom list " + n, ValueKind::Text);
        list.set_text = [k](CompanySettingsValues& v, const std::string& t) { v.names.lists[k] = t; };
        options.push_back(list);
    }
    // Numbering reuses set_flag: "system" passes true and "user" passes false.
    SettingOption numbering = Make("--numbering", "Asset IDs: user (typed) or system (next free number)",
                                   ValueKind::Numbering);
    numbering.set_flag = [](CompanySettingsValues& v, bool system) {
        v.preferences.system_numbering = system;
    };
    options.push_back(numbering);
    options.push_back(Flag("--master-password-only", "yes: only the master password opens the file",
                           [](CompanySettingsValues& v) -> bool& { return v.preferences.master_password_only; }));
    // The flag number is one past the index: --general-pool-rate-2 writes general_rates[1].
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        options.push_back(Rate("--general-pool-rate-" + n, "General pool rate " + n + " (percent)",
                               [k](CompanySettingsValues& v) -> Money& { return v.pools.general_rates[k]; }));
    }
    options.push_back(Flag("--general-pool-full", "yes: write the general pool off below the limit",
                           [](CompanySettingsValues& v) -> bool& { return v.pools.general_full; }));
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        options.push_back(Rate("--long-life-pool-rate-" + n, "Long life pool rate " + n + " (percent)",
                               [k](CompanySettingsValues& v) -> Money& { return v.pools.long_life_rates[k]; }));
    }
    options.push_back(Flag("--long-life-pool-full", "yes: write the long life pool off below $1,000",
                           [](CompanySettingsValues& v) -> bool& { return v.pools.long_life_full; }));
    // Five software rates, one for each year an asset spends in the pool: --software-rate-5 writes
    // software_rates[4].
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k + 1);
        options.push_back(Rate("--software-rate-" + n,
                               "Software pool rate of year " + n + " in the pool (percent)",
                               [k](CompanySettingsValues& v) -> Money& { return v.pools.software_rates[k]; }));
    }
    return options;
}

// settings and given are parallel vectors. given is sized from settings, which works because
// members are initialised in declaration order and settings is declared first.
struct SetOptions {
    std::string path;
    std::vector<SettingOption> settings = SettingOptions();
    // given[i] holds the raw text of settings[i] when that option was passed. nullopt leaves the
    // setting as it was loaded.
    std::vector<std::optional<std::string>> given = std::vector<std::optional<std::string>>(settings.size());
    // Each entry is validated only in SetCompany, not when parsed.
    std::vector<std::string> identifiers;  // LETTER=TEXT
};

// Matching is case-sensitive, so "Yes" or "TRUE" gives nullopt, which Apply turns into a refusal.
std::optional<bool> YesNo(const std::string& text) {
    if (text == "yes" || text == "on" || text == "1") return true;
    if (text == "no" || text == "off" || text == "0") return false;
    return std::nullopt;
}

// The option's value applied; the refusal when it is not of its kind.
std::string Apply(const SettingOption& option, const std::string& value, CompanySettingsValues& v) {
    // Returns an empty string once the value is written, or a refusal message when the value does
    // not fit the kind. The settings are changed only in memory here.
    switch (option.kind) {
        case ValueKind::Text: option.set_text(v, value); return {};
        case ValueKind::Whole: {
            // A negative number or a number above 99 is refused. For example, "1930" is refused,
            // while "30" sets the epoch to 30.
            const std::optional<int64_t> whole = ParseWhole(value);
            if (!whole || *whole < 0 || *whole > 99) return option.flag + " takes a year from 0 to 99.";
            option.set_whole(v, static_cast<int>(*whole));
            return {};
        }
        case ValueKind::Rate: {
            const std::optional<Money> rate = Money::Parse(value);
            if (!rate) return option.flag + " takes a percentage: " + value;
            option.set_rate(v, *rate);
            return {};
        }
        case ValueKind::YesNo: {
            const std::optional<bool> on = YesNo(value);
            if (!on) return option.flag + " takes yes or no.";
            option.set_flag(v, *on);
            return {};
        }
        case ValueKind::Numbering:
            // Only the exact lowercase words are accepted; "System" is refused.
            if (value != "user" && value != "system") return option.flag + " takes user or system.";
            option.set_flag(v, value == "system");
            return {};
    }
    // Reached only if kind holds a value outside the enum.
    return {};
}

// Loads the settings, applies the given options in list order, then applies the identifiers,
// checks the result and saves. Nothing is written before Save, so a refusal at any earlier step
// leaves the file unchanged.
int SetCompany(CompanyFile& file, const SetOptions& options, bool json) {
    CompanySettings settings = CompanySettings::Load(file);
    for (size_t i = 0; i < options.settings.size(); ++i) {
        if (!options.given[i]) continue;
        const std::string refusal = Apply(options.settings[i], *options.given[i], settings.values);
        // Stops at the first bad option; later options are not looked at.
        if (!refusal.empty()) return Refuse(refusal);
    }
    for (const std::string& identifier : options.identifiers) {
        // Each --identifier must split into a column part that is a single letter (by
        // std::isalpha) and a text part.
        const auto assignment = SplitAssignment(identifier);
        const bool letter = assignment && assignment->column.size() == 1 &&
                            std::isalpha(static_cast<unsigned char>(assignment->column[0]));
        if (!letter) return Refuse("Give an identifier as LETTER=TEXT: " + identifier);
        // The letter's case is ignored: "b=Building" gives k = 1 and sets identifiers[1]. A letter
        // given twice keeps the later text.
        const int k = std::toupper(static_cast<unsigned char>(assignment->column[0])) - 'A';
        settings.values.identifiers[k] = assignment->value;
    }
    // Runs after every change is applied, so the checks see the final values together.
    if (const auto problem = settings.Check()) return Refuse(problem->message);
    // Save is skipped when nothing differs from what was loaded; the success message is still
    // printed.
    if (settings.Changed()) {
        const RecordResult saved = settings.Save(file);
        // No message is printed here when the save fails; only the exit code reports it.
        if (!saved.ok) return kExitRefused;
    }
    if (json) {
        PrintJson({{"saved", true}});
    } else {
        std::cout << "Company settings saved\n";
    }
    return kExitOk;
}

void RegisterCompanyCommand(CLI::App& app, CliContext& context) {
    CLI::App* company = app.add_subcommand("company", "The company's settings");
    // company does nothing on its own; exactly one subcommand, here only set, must follow it.
    company->require_subcommand(1);
    // Shared ownership keeps the option storage alive for the callbacks after this function
    // returns. The option bindings below also point into it.
    auto options = std::make_shared<SetOptions>();
    CLI::App* set = company->add_subcommand(
        "set", "Change the company information, custom names, identifiers, preferences and pool rates");
    set->add_option("FILE", options->path, "Company file (.DAT)")->required();
    // Each flag is bound to its own slot of given, so given[i] is filled only when settings[i]'s
    // flag appears on the command line.
    for (size_t i = 0; i < options->settings.size(); ++i) {
        set->add_option(options->settings[i].flag, options->given[i], options->settings[i].help);
    }
    set->add_option("--identifier", options->identifiers,
                    "Meaning of a card identifier letter, as LETTER=TEXT (repeatable)");
    AddCommonOptions(*set, context);
    // The callback only stores the work in context.run; the file is opened and changed later, when
    // run is called.
    set->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path,
                             [&](CompanyFile& file) { return SetCompany(file, *options, context.json); });
        };
    });
}

const CommandRegistrar registrar{25, &RegisterCompanyCommand};

}  // namespace
}  // namespace quillfen::cli
