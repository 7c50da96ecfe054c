// quillfen pool show|activate|deactivate FILE and quillfen fix-pools FILE: a pool's
// year rows and its balance at a date, switching the low-value pool on and off, and
// rebuilding every pool's year rows from its journal.

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "data/company_file.h"
#include "model/pools/low_value_pool_switch.h"
#include "model/pools/pool_ledger.h"
#include "model/pools/pool_summary.h"

namespace quillfen::cli {
namespace {

// Turns the --pool name into a pool constant. Any name other than the three checked falls through
// to the software pool, so this relies on the show command's IsMember check limiting --pool to the
// four listed names.
int PoolTypeOfName(const std::string& name) {
    if (name == "low-value") return kLowValuePool;
    if (name == "general") return kGeneralPool;
    if (name == "long-life") return kLongLifePool;
    return kSoftwarePool;
}

// These are the options of `pool show`, filled while CLI11 parses. `at` stays empty unless --at is
// given, and its text is parsed only later, in ShowPool.
struct ShowOptions {
    std::string path;
    std::string pool;
    std::optional<std::string> at;
};

// Builds one year row as JSON, with keys in insertion order. Software rows carry the year in the
// pool and per-year depreciation amounts and rates. Other pools carry opening balance,
// adjustments, a single depreciation figure and sales. Every row ends with ClosingBalance.
nlohmann::ordered_json RowJson(const PoolYearRow& r, bool software) {
    nlohmann::ordered_json row = {{"YearRange", r.year_range}};
    if (software) {
        row["YearInPool"] = r.year_in_pool;
        row["AssetsPooled"] = ToJson(r.assets_pooled);
        nlohmann::ordered_json years = nlohmann::ordered_json::array();
        nlohmann::ordered_json rates = nlohmann::ordered_json::array();
        // Reads exactly five entries from both software arrays. The text table prints every entry
        // of software_depreciation under five "Year" headings, so the two outputs line up only
        // while the array holds five.
        for (int k = 0; k < 5; ++k) {
            years.push_back(ToJson(r.software_depreciation[k]));
            rates.push_back(ToJson(r.software_rates[k]));
        }
        row["Depreciation"] = years;
        row["Rates"] = rates;
    } else {
        row["OpeningBalance"] = ToJson(r.opening_balance);
        row["AssetsPooled"] = ToJson(r.assets_pooled);
        row["Adjustments"] = ToJson(r.adjustments);
        row["Depreciation"] = ToJson(r.depreciation);
        row["Sales"] = ToJson(r.sales);
    }
    row["ClosingBalance"] = ToJson(r.closing_balance);
    return row;
}

// Checks --at before reading anything, so a bad date, or any date for the software pool, refuses
// without output. It then gathers the year rows and, only when a date was given, the balance on
// that date. It prints either one JSON object, or a heading, a table and a balance line.
int ShowPool(CompanyFile& file, const ShowOptions& options, bool json) {
    const int pool = PoolTypeOfName(options.pool);
    const bool software = pool == kSoftwarePool;
    std::optional<Date> at;
    if (options.at) {
        at = Date::Parse(*options.at);
        // The date is checked first, so an unparsable date is reported even when the pool is
        // software.
        if (!at) return Refuse("Give the date as YYYY-MM-DD or dd/mm/yyyy: " + *options.at);
        if (software) return Refuse("The software pool has no balance at a date.");
    }
    const std::vector<PoolYearRow> rows = PoolSummary(file, pool);
    const std::optional<Money> balance =
        at ? std::optional<Money>(PoolBalanceAt(file, pool, at->DateOnly())) : std::nullopt;
    if (json) {
        nlohmann::ordered_json out = {{"Pool", PoolName(pool)}};
        nlohmann::ordered_json years = nlohmann::ordered_json::array();
        for (const PoolYearRow& r : rows) years.push_back(RowJson(r, software));
        out["Years"] = years;
        // BalanceAt and Balance are added only when --at was given; otherwise the object holds
        // just Pool and Years.
        if (balance) {
            out["BalanceAt"] = ToJson(at->DateOnly());
            out["Balance"] = ToJson(*balance);
        }
        PrintJson(out);
        return kExitOk;
    }
    std::cout << PoolName(pool) << '\n';
    std::vector<std::vector<std::string>> table;
    // Software rows list assets pooled, the per-year depreciation amounts and the closing balance.
    // Other pools list the movement from opening to closing balance, with the sales column headed
    // "Sale Proceeds".
    if (software) {
        for (const PoolYearRow& r : rows) {
            std::vector<std::string> line = {r.year_range, r.assets_pooled.ToFixedString(2)};
            for (Money m : r.software_depreciation) line.push_back(m.ToFixedString(2));
            line.push_back(r.closing_balance.ToFixedString(2));
            table.push_back(line);
        }
        PrintTable({"Year", "Assets Pooled", "Year 1", "Year 2", "Year 3", "Year 4", "Year 5",
                    "Closing Balance"},
                   table);
    } else {
        for (const PoolYearRow& r : rows) {
            table.push_back({r.year_range, r.opening_balance.ToFixedString(2),
                             r.assets_pooled.ToFixedString(2), r.adjustments.ToFixedString(2),
                             r.depreciation.ToFixedString(2), r.sales.ToFixedString(2),
                             r.closing_balance.ToFixedString(2)});
        }
        PrintTable({"Year", "Opening Balance", "Assets Pooled", "Adjustments", "Depreciation",
                    "Sale Proceeds", "Closing Balance"},
                   table);
    }
    if (balance) {
        std::cout << "Balance at " << ToText(at->DateOnly()) << ": " << balance->ToFixedString(2)
                  << '\n';
    }
    return kExitOk;
}

// These are the options of `pool activate`. Any field left absent keeps the matching value from
// LowValuePoolActivationDefaults. rates holds the --rate-new, --rate-old and --rate-later text, in
// that order.
struct ActivateOptions {
    std::string path;
    std::optional<int> start_year;
    std::optional<std::string> limit;
    std::optional<std::string> rates[3];
};

// Refuses unless the switch is offered for this file. It then starts from the file's defaults,
// overrides only the values given, and hands the result to ActivateLowValuePool, which returns
// refusal text when it does not apply.
int Activate(CompanyFile& file, const ActivateOptions& options, bool json) {
    if (!LowValuePoolSwitchOffered(file)) {
        return Refuse("The low-value pool cannot be switched on or off for this business.");
    }
    LowValuePoolActivation activation = LowValuePoolActivationDefaults(file);
    if (options.start_year) activation.start_year = *options.start_year;
    // Parses optional text into out. Absent text leaves out unchanged and succeeds. Text that
    // fails to parse, or parses below Money(), fails without touching out; for example "-5" makes
    // the command refuse. Rates go through the same Money parsing as the limit.
    auto money = [](const std::optional<std::string>& text, Money& out) {
        if (!text) return true;
        const auto parsed = Money::Parse(*text);
        if (!parsed || *parsed < Money()) return false;
        out = *parsed;
        return true;
    };
    if (!money(options.limit, activation.limit)) return Refuse("The limit must be an amount of 0 or more.");
    for (int k = 0; k < 3; ++k) {
        if (!money(options.rates[k], activation.rates[k])) {
            return Refuse("Each rate must be a percentage of 0 or more.");
        }
    }
    // An empty string means the activation was applied; any other text is the reason it was not,
    // and it is passed on to Refuse.
    const std::string refusal = ActivateLowValuePool(file, activation);
    if (!refusal.empty()) return Refuse(refusal);
    if (json) {
        // The JSON echoes the start year and limit actually used, so defaults appear here when
        // those options were left out. The rates are not echoed.
        PrintJson({{"System_Pooling", true},
                   {"System_Pooling_Start_Year", activation.start_year},
                   {"System_Pooling_Limit", ToJson(activation.limit)}});
    } else {
        std::cout << "New Low-Cost Assets are Pooled\n";
    }
    return kExitOk;
}

// Makes the same offered check as Activate; DeactivateLowValuePool also reports a failure as
// non-empty text.
int Deactivate(CompanyFile& file, bool json) {
    if (!LowValuePoolSwitchOffered(file)) {
        return Refuse("The low-value pool cannot be switched on or off for this business.");
    }
    const std::string refusal = DeactivateLowValuePool(file);
    if (!refusal.empty()) return Refuse(refusal);
    if (json) {
        PrintJson({{"System_Pooling", false}});
    } else {
        std::cout << "New Low-Cost Assets are Not Pooled\n";
    }
    return kExitOk;
}

// Each subcommand keeps its parsed values behind a shared_ptr captured by its callbacks, so they
// outlive this function. A parse callback only stores context.run; the work happens when that
// function is called later.
void RegisterPoolCommands(CLI::App& app, CliContext& context) {
    CLI::App* pool = app.add_subcommand("pool", "Show the pools; switch the low-value pool on or off");
    // Exactly one of show, activate or deactivate must follow `pool`; `pool` on its own is a parse
    // error.
    pool->require_subcommand(1);

    auto show_options = std::make_shared<ShowOptions>();
    CLI::App* show = pool->add_subcommand("show", "A pool's year rows and its balance at a date");
    show->add_option("FILE", show_options->path, "Company file (.DAT)")->required();
    show->add_option("--pool", show_options->pool, "low-value, general, long-life or software")
        ->required()
        ->check(CLI::IsMember({"low-value", "general", "long-life", "software"}));
    show->add_option("--at", show_options->at, "The pool's balance on this date (YYYY-MM-DD)");
    AddCommonOptions(*show, context);
    show->callback([&context, show_options] {
        context.run = [&context, show_options] {
            return RunOnFile(
                context, show_options->path,
                [&](CompanyFile& file) { return ShowPool(file, *show_options, context.json); },
                OpenMode::ReadOnly);
        };
    });

    auto activate_options = std::make_shared<ActivateOptions>();
    CLI::App* activate = pool->add_subcommand("activate", "Pool new low-cost assets");
    activate->add_option("FILE", activate_options->path, "Company file (.DAT)")->required();
    activate->add_option("--start-year", activate_options->start_year,
                         "Financial year pooling starts in (the open year when left out)");
    activate->add_option("--limit", activate_options->limit, "Assets costing less are pooled");
    activate->add_option("--rate-new", activate_options->rates[0], "First-year rate for new assets");
    activate->add_option("--rate-old", activate_options->rates[1], "First-year rate for old assets");
    activate->add_option("--rate-later", activate_options->rates[2], "Rate from the second year");
    AddCommonOptions(*activate, context);
    activate->callback([&context, activate_options] {
        context.run = [&context, activate_options] {
            return RunOnFile(context, activate_options->path, [&](CompanyFile& file) {
                return Activate(file, *activate_options, context.json);
            });
        };
    });

    // deactivate takes only the file path, so a shared string holds it instead of an options
    // struct.
    auto deactivate_path = std::make_shared<std::string>();
    CLI::App* deactivate = pool->add_subcommand("deactivate", "Stop pooling new low-cost assets");
    deactivate->add_option("FILE", *deactivate_path, "Company file (.DAT)")->required();
    AddCommonOptions(*deactivate, context);
    deactivate->callback([&context, deactivate_path] {
        context.run = [&context, deactivate_path] {
            return RunOnFile(context, *deactivate_path,
                             [&](CompanyFile& file) { return Deactivate(file, context.json); });
        };
    });

    auto fix_path = std::make_shared<std::string>();
    // fix-pools is added to the top-level app, not under `pool`.
    CLI::App* fix = app.add_subcommand("fix-pools", "Rebuild every pool's year rows from its journal");
    fix->add_option("FILE", *fix_path, "Company file (.DAT)")->required();
    AddCommonOptions(*fix, context);
    fix->callback([&context, fix_path] {
        context.run = [&context, fix_path] {
            return RunOnFile(context, *fix_path, [&](CompanyFile& file) {
                // Nothing is read back from FixAllPools; once it returns, the command prints its
                // success message and exits with kExitOk.
                FixAllPools(file);
                if (context.json) {
                    PrintJson({{"fixed", true}});
                } else {
                    std::cout << "Fixed all pools\n";
                }
                return kExitOk;
            });
        };
    });
}

// Constructed during static initialization, handing 260 and RegisterPoolCommands to
// CommandRegistrar.
const CommandRegistrar registrar{260, &RegisterPoolCommands};

}  // namespace
}  // namespace quillfen::cli
