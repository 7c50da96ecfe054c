// quillfen worksheet FILE [--json]: the figures A to T of the depreciating-assets
// schedule of the open year, after the tax depreciation to the year's end.

#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "common/clock.h"
#include "data/company_file.h"
#include "reports/tax_worksheet.h"

namespace quillfen::cli {
namespace {

using reports::WorksheetFigures;

// Prints the figures A to T of the depreciating-assets schedule for the open year. The kLetters
// table pairs each letter and caption with a pointer-to-member into WorksheetFigures, either a
// Money or a bool. PrintFigures walks that table in order for both JSON and table output.
// RunWorksheet fills the figures through WorksheetFiguresOfOpenYear with today's date and refuses
// with its message on failure.
struct Letter {
    const char* letter;
    const char* caption;
    // Null marks a yes/no item such as D or R. The printers then read yes_no instead, so every
    // entry must set exactly one of the two pointers.
    Money WorksheetFigures::*money = nullptr;
    bool WorksheetFigures::*yes_no = nullptr;
};

// In the schedule's order, captioned as its items are.
const Letter kLetters[] = {
    {"A", "Assets each costing less than $1,000", &WorksheetFigures::A},
    {"B", "Assets each costing $1,000 or more", &WorksheetFigures::B},
    {"C", "Total cost of motor vehicles", &WorksheetFigures::C},
    {"D", "Have you self-assessed the effective life of any of these assets?", nullptr,
     &WorksheetFigures::D},
    {"E", "Self-assessed effective life: depreciating assets (excluding motor vehicles)",
     &WorksheetFigures::E},
    {"F", "Self-assessed effective life: motor vehicles", &WorksheetFigures::F},
    {"G", "Total assessable balancing adjustment amounts", &WorksheetFigures::G},
    {"H", "Total deductible balancing adjustment amounts", &WorksheetFigures::H},
    {"I", "Total deduction for decline in value – prime cost method", &WorksheetFigures::I},
    {"J", "Total deduction for decline in value – diminishing value method", &WorksheetFigures::J},
    {"K", "Total adjustable values at end of income year", &WorksheetFigures::K},
    {"L", "Closing pool balance for previous income year", &WorksheetFigures::L},
    {"M", "Total cost of low-cost assets allocated to pool", &WorksheetFigures::M},
    {"N", "Total opening adjustable values of low-value assets allocated to pool",
     &WorksheetFigures::N},
    {"P", "Closing pool balance for this income year", &WorksheetFigures::P},
    {"Q", "Total termination values of pooled assets for which balancing adjustment event occurred",
     &WorksheetFigures::Q},
    {"R", "Did you recalculate effective life for any of your assets this income year?", nullptr,
     &WorksheetFigures::R},
    {"S", "Recalculated effective life: depreciating assets (excluding motor vehicles)",
     &WorksheetFigures::S},
    {"T", "Recalculated effective life: motor vehicles", &WorksheetFigures::T},
};

// Yes/no items print as the words YES and NO in both the JSON and the table.
std::string YesNo(bool value) { return value ? "YES" : "NO"; }

// The JSON object holds "Year" first and then one key per letter in table order. Money values go
// through ToJson and yes/no items become strings.
void PrintFigures(const WorksheetFigures& figures, bool json) {
    if (json) {
        nlohmann::ordered_json out = {{"Year", figures.year}};
        for (const Letter& l : kLetters) {
            if (l.money != nullptr) {
                // figures.*l.money reads the member that this entry points at, for example
                // figures.A for the "A" entry.
                out[l.letter] = ToJson(figures.*l.money);
            } else {
                out[l.letter] = YesNo(figures.*l.yes_no);
            }
        }
        PrintJson(out);
        return;
    }
    std::cout << "Depreciating assets schedule " << figures.year << '\n';
    std::vector<std::vector<std::string>> rows;
    for (const Letter& l : kLetters) {
        // In the table, money is shown fixed to two decimals, for example 1234.5 becomes
        // "1234.50".
        rows.push_back({l.letter, l.caption,
                        l.money != nullptr ? (figures.*l.money).ToFixedString(2)
                                           : YesNo(figures.*l.yes_no)});
    }
    PrintTable({"Letter", "Item", "Value"}, rows);
}

int RunWorksheet(CompanyFile& file, bool json) {
    reports::ReportOptions options;
    // Today's date is the only option set here before the figures are computed.
    options.today = Today();
    WorksheetFigures figures;
    std::string message;
    // On failure, the message filled by WorksheetFiguresOfOpenYear becomes the refusal and nothing
    // is printed.
    if (!reports::WorksheetFiguresOfOpenYear(file, options, figures, message)) return Refuse(message);
    PrintFigures(figures, json);
    return kExitOk;
}

void RegisterWorksheetCommand(CLI::App& app, CliContext& context) {
    // The FILE path is the command's only option, kept in a shared string that the deferred run
    // captures.
    auto path = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "worksheet", "The tax depreciation schedule's figures A to T of the open year");
    command->add_option("FILE", *path, "Company file (.DAT)")->required();
    AddCommonOptions(*command, context);
    command->callback([&context, path] {
        context.run = [&context, path] {
            return RunOnFile(context, *path,
                             [&](CompanyFile& file) { return RunWorksheet(file, context.json); });
        };
    });
}

const CommandRegistrar registrar{610, &RegisterWorksheetCommand};

}  // namespace
}  // namespace quillfen::cli
