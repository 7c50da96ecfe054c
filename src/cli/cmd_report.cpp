// quillfen report list|sql|data FILE ...: the report definitions, the statement a report
// runs once its filters are applied, and the rows its layout receives.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "cli/report_command.h"
#include "cli/row_writers.h"
#include "data/company_file.h"
#include "reports/report_definition.h"

namespace quillfen::cli {
namespace {

using reports::AReportList;
using reports::ReportTable;

// ------------------------------------------------------------------ list

std::vector<std::string> AskNames(const AReportList& report) {
    // Collects the display names of the questions the report asks, walking the Ask values from 0
    // up to kAskCount - 1, so the names come out in that order.
    std::vector<std::string> names;
    for (int i = 0; i < reports::kAskCount; ++i) {
        const auto ask = static_cast<reports::Ask>(i);
        if (report.Asks(ask)) names.emplace_back(reports::AskName(ask));
    }
    return names;
}

// Puts ", " between names and nothing before the first; an empty list gives "", and {"a", "b"}
// gives "a, b".
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Refuses when the definitions cannot be had. A report is marked shown when it is not a
// large-business report, or when ShowsLargeBusinessReports accepts this file's large-business
// flag, current year and system month.
int RunList(CompanyFile& file, bool json) {
    const reports::ReportDefinitions* definitions = ReportDefinitionsOrRefuse();
    if (definitions == nullptr) return kExitRefused;
    const CompanyFileState& state = file.State();
    // The system month is read straight from tblSystem and narrowed to int for
    // ShowsLargeBusinessReports.
    const int system_month = static_cast<int>(file.LookupInteger("SELECT System_Month FROM tblSystem"));
    const bool large = reports::ShowsLargeBusinessReports(state.IsLargeBusiness, state.CurrentYear,
                                                          system_month);
    if (json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        // The JSON carries every field listed here, including special case, report levels and
        // description. The text table leaves those three out.
        for (const AReportList& r : definitions->List()) {
            out.push_back({{"Title", r.sTitle},
                           {"Type", r.sType},
                           {"LargeBusiness", r.flgLargeBusiness},
                           {"Shown", large || !r.flgLargeBusiness},
                           {"Asks", AskNames(r)},
                           {"Excel", r.flgExcel},
                           {"SpecialCase", r.DATASpecialCase},
                           {"ReportLevels", r.DATAReportLevels},
                           {"Description", r.sDescription}});
        }
        PrintJson(out);
        return kExitOk;
    }
    std::vector<std::vector<std::string>> rows;
    for (const AReportList& r : definitions->List()) {
        rows.push_back({r.sTitle, r.sType, r.flgLargeBusiness ? "yes" : "no",
                        large || !r.flgLargeBusiness ? "yes" : "no", r.flgExcel ? "yes" : "no",
                        Joined(AskNames(r))});
    }
    PrintTable({"Title", "Type", "Large business", "Shown", "Excel", "Asks"}, rows);
    return kExitOk;
}

// ------------------------------------------------------------------ sql and data

struct ReportRunOptions {
    // These options are shared by `report sql` and `report data`; filters is filled by
    // AddReportFilterOptions.
    std::string path;
    std::string title;
    ReportFilterOptions filters;
};

// Calls FillReport with statement_only set, so only the statements are built. Any non-OK code from
// FillReport is returned unchanged.
int RunSql(CompanyFile& file, const ReportRunOptions& options, bool json) {
    const reports::ReportDefinitions* definitions = ReportDefinitionsOrRefuse();
    if (definitions == nullptr) return kExitRefused;
    const AReportList* report = FindReportOrRefuse(*definitions, options.title);
    if (report == nullptr) return kExitRefused;
    reports::FillResult result;
    const int code = FillReport(file, *definitions, *report, options.filters,
                                reports::ReportMode::Preview, /*statement_only=*/true, result);
    if (code != kExitOk) return code;
    const reports::ReportData& data = result.data;
    if (json) {
        nlohmann::ordered_json out = {{"sql", data.sql}};
        // There are two sub-report slots, numbered from 1 in the keys; an empty statement leaves
        // its key out.
        for (int i = 0; i < 2; ++i) {
            if (!data.subreport_sql[i].empty()) {
                out["subreport_" + std::to_string(i + 1)] = data.subreport_sql[i];
            }
        }
        PrintJson(out);
        return kExitOk;
    }
    std::cout << data.sql << '\n';
    for (int i = 0; i < 2; ++i) {
        if (data.subreport_sql[i].empty()) continue;
        // Each sub-report statement follows a blank line and a "-- Subreport N" line, which SQL
        // reads as a comment.
        std::cout << "\n-- Subreport " << i + 1 << '\n' << data.subreport_sql[i] << '\n';
    }
    return kExitOk;
}

// Builds one object keyed by column name. Each row must hold a value for every column. If two
// columns share a name, the later value overwrites the earlier one under that key.
nlohmann::ordered_json RowJson(const ReportTable& table, size_t row) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (size_t c = 0; c < table.columns.size(); ++c) out[table.columns[c]] = ToJson(table.rows[row][c]);
    return out;
}

// With with_master, each line starts with its master row number counted from 1. A row past the end
// of master_row gets -1 + 1, printed as "0".
void PrintTableRows(const ReportTable& table, std::vector<std::string> header, bool with_master) {
    TableWriter writer(std::move(header));
    for (size_t r = 0; r < table.rows.size(); ++r) {
        std::vector<std::string> line;
        if (with_master) {
            // For example, master_row[r] == 2 prints "3", matching the "Row" value r + 1 that
            // PrintData gives the third master row.
            const int master = r < table.master_row.size() ? table.master_row[r] : -1;
            line.push_back(std::to_string(master + 1));
        }
        for (const sql::Value& value : table.rows[r]) line.push_back(ToText(value));
        writer.Add(std::move(line));
    }
    writer.Finish();
}

// The master rows as the layout receives them; each sub-report's rows follow, marked
// with the number of their master row (JSON: nested in their master row).
void PrintData(const reports::ReportData& data, bool json) {
    // A sub-report counts as present when it has columns, even with no rows. JSON then gives every
    // master row an empty array for it, and text prints its heading and header.
    const bool has_sub[2] = {!data.sub[0].columns.empty(), !data.sub[1].columns.empty()};
    if (json) {
        JsonArrayWriter writer;
        for (size_t r = 0; r < data.master.rows.size(); ++r) {
            nlohmann::ordered_json row = RowJson(data.master, r);
            for (int i = 0; i < 2; ++i) {
                if (!has_sub[i]) continue;
                nlohmann::ordered_json rows = nlohmann::ordered_json::array();
                const ReportTable& sub = data.sub[i];
                for (size_t s = 0; s < sub.rows.size(); ++s) {
                    // Every master row scans all sub rows and keeps those whose master index
                    // equals its own. A sub row with no master_row entry never appears in JSON.
                    if (s < sub.master_row.size() && sub.master_row[s] == static_cast<int>(r)) {
                        rows.push_back(RowJson(sub, s));
                    }
                }
                row["subreport_" + std::to_string(i + 1)] = std::move(rows);
            }
            writer.Add(row);
        }
        writer.Finish();
        return;
    }
    // The text output is the master table with a 1-based Row column, followed by each present
    // sub-report under its own heading.
    std::vector<std::string> header = data.master.columns;
    header.insert(header.begin(), "Row");
    TableWriter writer(header);
    for (size_t r = 0; r < data.master.rows.size(); ++r) {
        std::vector<std::string> line{std::to_string(r + 1)};
        for (const sql::Value& value : data.master.rows[r]) line.push_back(ToText(value));
        writer.Add(std::move(line));
    }
    writer.Finish();
    for (int i = 0; i < 2; ++i) {
        if (!has_sub[i]) continue;
        std::cout << "\nSubreport " << i + 1 << '\n';
        std::vector<std::string> sub_header = data.sub[i].columns;
        sub_header.insert(sub_header.begin(), "Row");
        PrintTableRows(data.sub[i], sub_header, true);
    }
}

// Same as RunSql except that statement_only is false, so the report's rows are fetched and passed
// to PrintData.
int RunData(CompanyFile& file, const ReportRunOptions& options, bool json) {
    const reports::ReportDefinitions* definitions = ReportDefinitionsOrRefuse();
    if (definitions == nullptr) return kExitRefused;
    const AReportList* report = FindReportOrRefuse(*definitions, options.title);
    if (report == nullptr) return kExitRefused;
    reports::FillResult result;
    const int code = FillReport(file, *definitions, *report, options.filters,
                                reports::ReportMode::Preview, /*statement_only=*/false, result);
    if (code != kExitOk) return code;
    // A report without rows prints none: an empty listing is an answer too.
    PrintData(result.data, json);
    return kExitOk;
}

// ------------------------------------------------------------------ registration

void RegisterReportCommands(CLI::App& app, CliContext& context) {
    // ReportCommand returns the `report` subcommand; list, sql and data are all added under it.
    CLI::App& report = ReportCommand(app);

    auto list_path = std::make_shared<std::string>();
    CLI::App* list = report.add_subcommand(
        "list", "The reports by title: type, large-business kind, shown for this file, questions");
    list->add_option("FILE", *list_path, "Company file (.DAT)")->required();
    AddCommonOptions(*list, context);
    list->callback([&context, list_path] {
        context.run = [&context, list_path] {
            return RunOnFile(
                context, *list_path, [&](CompanyFile& file) { return RunList(file, context.json); },
                OpenMode::ReadOnly);
        };
    });

    // sql and data are registered identically, differing only in name, help and run function. run
    // is a plain function pointer captured by value in both callbacks.
    const auto add_run = [&](const char* name, const char* help,
                             int (*run)(CompanyFile&, const ReportRunOptions&, bool)) {
        auto options = std::make_shared<ReportRunOptions>();
        CLI::App* command = report.add_subcommand(name, help);
        command->add_option("FILE", options->path, "Company file (.DAT)")->required();
        command->add_option("TITLE", options->title, "The report's title, as `report list` shows it")
            ->required();
        AddReportFilterOptions(*command, options->filters);
        AddCommonOptions(*command, context);
        command->callback([&context, options, run] {
            context.run = [&context, options, run] {
                // No OpenMode is passed here, unlike list, which opens the file ReadOnly.
                return RunOnFile(context, options->path, [&](CompanyFile& file) {
                    return run(file, *options, context.json);
                });
            };
        });
    };
    add_run("sql",
            "The statement a report runs once its filters and placeholders are applied, and its "
            "sub-report statements",
            &RunSql);
    add_run("data", "The rows a report's layout receives (money in dollars)", &RunData);
}

// Constructed during static initialization, handing 600 and RegisterReportCommands to
// CommandRegistrar.
const CommandRegistrar registrar{600, &RegisterReportCommands};

}  // namespace
}  // namespace quillfen::cli
