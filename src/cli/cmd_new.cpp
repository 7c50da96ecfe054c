// quillfen new FILE --company NAME --year YYYY --end-month M [--country NAME]
//               [--sbe] [--large-business]
//               [--pooling [--pool-start-year Y] [--pool-opening-balance B]]

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/company_info.h"
#include "common/countries.h"
#include "data/company_file.h"
#include "data/new_company_file.h"
#include "model/pools/new_file_pool_history.h"

namespace quillfen::cli {

namespace {
// country starts as "Australia". A pool_start_year of 0 and an empty pool_opening_balance both
// mean the option was not given.
struct NewOptions {
    std::string path;
    std::string company;
    int year = 0;
    int end_month = 0;
    std::string country = "Australia";
    bool sbe = false;
    bool large_business = false;
    bool pooling = false;
    int pool_start_year = 0;
    std::string pool_opening_balance;
};
}  // namespace

namespace {
// The run checks the country, then the pool options, then creates the file and prints its summary.
// Every refusal happens before anything is written.
void RegisterNewCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("new", "Create a company file from the template");
    auto options = std::make_shared<NewOptions>();
    command->add_option("FILE", options->path, "Company file to create (.DAT)")->required();
    command->add_option("--company", options->company, "Company name")->required();
    command->add_option("--year", options->year, "Year in which the current financial year ends")
        ->required();
    command->add_option("--end-month", options->end_month, "Last month of the financial year (1-12)")
        ->required();
    command->add_option("--country", options->country, "Country (default Australia)");
    command->add_flag("--sbe", options->sbe, "Small business entity taxpayer");
    command->add_flag("--large-business", options->large_business, "Large business taxpayer");
    command->add_flag("--pooling", options->pooling,
                      "Pool low-cost assets (a business outside the small business entity rules)");
    command->add_option("--pool-start-year", options->pool_start_year,
                        "First year of low-value pooling (default: the file's year)");
    command->add_option("--pool-opening-balance", options->pool_opening_balance,
                        "Low-value pool balance at the start of its first year");
    AddCommonOptions(*command, context);
    command->callback([&context, options] {
        context.run = [&context, options] {
            // A negative index means the name is not a known country.
            const int country = CountryIndexOf(options->country);
            if (country < 0) return Refuse("Unknown country: " + options->country);
            NewCompanyFileSettings settings;
            settings.company_name = options->company;
            settings.current_year = options->year;
            settings.end_month = options->end_month;
            settings.country_index = country;
            settings.small_business_entity = options->sbe;
            settings.large_business = options->large_business;
            // Either pool option counts as pool detail, so "--pool-start-year 2020" without
            // --pooling is refused.
            const bool pool_details =
                options->pool_start_year != 0 || !options->pool_opening_balance.empty();
            if (pool_details && !options->pooling) {
                return Refuse("--pool-start-year and --pool-opening-balance need --pooling.");
            }
            if (options->pooling) {
                // When NormalizeFinancialYear yields no year, the AsksAboutPooling check is
                // skipped and pooling is accepted as asked.
                const std::optional<int> year = NormalizeFinancialYear(options->year);
                if (year && !AsksAboutPooling(settings, *year)) {
                    return Refuse(
                        "Low-value pooling is chosen here only by an Australian business outside "
                        "the small business entity rules that may pool in that year.");
                }
                settings.pooling = true;
                // A start year that was not given is passed on as 0.
                settings.pool_start_year = options->pool_start_year;
                if (!options->pool_opening_balance.empty()) {
                    // An unparsable balance is refused. A parsed amount is taken as it is, with no
                    // check of its sign.
                    const std::optional<Money> balance = Money::Parse(options->pool_opening_balance);
                    if (!balance) {
                        return Refuse("Not an amount: " + options->pool_opening_balance);
                    }
                    settings.pool_opening_balance = *balance;
                }
            }
            CompanyFile file(context.prompter);
            // The settings are passed through WithPoolHistory before creation, and NewCompanyFile
            // fills the file object that the summary below reads.
            const NewCompanyFileResult result =
                NewCompanyFile(options->path, WithPoolHistory(settings), file);
            if (!result.ok) return Refuse(result.message);
            // false prints the plain summary, not the --all view.
            PrintCompanyInfo(file, context.json, false);
            return kExitOk;
        };
    });
}

// Constructed during static initialisation, so new is registered before arguments are parsed.
const CommandRegistrar registrar{10, &RegisterNewCommand};
}  // namespace

}  // namespace quillfen::cli
