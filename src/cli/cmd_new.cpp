// quillfen new FILE --company NAME --year YYYY --end-month M [--country NAME]
//               [--sbe] [--large-business]

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/company_info.h"
#include "common/countries.h"
#include "data/company_file.h"
#include "data/new_company_file.h"

namespace quillfen::cli {

namespace {
struct NewOptions {
    std::string path;
    std::string company;
    int year = 0;
    int end_month = 0;
    std::string country = "Australia";
    bool sbe = false;
    bool large_business = false;
};
}  // namespace

namespace {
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
    AddCommonOptions(*command, context);
    command->callback([&context, options] {
        context.run = [&context, options] {
            const int country = CountryIndexOf(options->country);
            if (country < 0) return Refuse("Unknown country: " + options->country);
            NewCompanyFileSettings settings;
            settings.company_name = options->company;
            settings.current_year = options->year;
            settings.end_month = options->end_month;
            settings.country_index = country;
            settings.small_business_entity = options->sbe;
            settings.large_business = options->large_business;
            CompanyFile file(context.prompter);
            const NewCompanyFileResult result = NewCompanyFile(options->path, settings, file);
            if (!result.ok) return Refuse(result.message);
            PrintCompanyInfo(file, context.json, false);
            return kExitOk;
        };
    });
}

const CommandRegistrar registrar{10, &RegisterNewCommand};
}  // namespace

}  // namespace quillfen::cli
