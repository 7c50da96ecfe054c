#pragma once
// "quillfen report ...": its subcommands come from more than one file (the PDF one needs
// QtGui), so they share the parent command, the filter options named after the filter
// dialog's panels, and the way a report is filled.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "cli/cli_context.h"
#include "reports/report_data.h"

namespace quillfen {
class CompanyFile;
}

namespace quillfen::cli {

// The "report" command, created by the first file that asks for it.
CLI::App& ReportCommand(CLI::App& app);

// The answers given on the command line, as typed; checked against the report once it
// is known.
struct ReportFilterOptions {
    std::optional<std::string> book_tax, journals, transactions;
    std::optional<std::string> month, from_month, to_month;
    std::optional<std::string> date_from, date_to, as_at;
    std::optional<std::string> asset_from, asset_to;
    std::optional<std::string> group, card, location, card_type;
    std::optional<std::string> select, order, list_order, header_order;
    std::optional<std::string> report_level;
    std::optional<std::string> identifiers_card_type, identifiers, post_code;
    std::optional<std::string> depn_method;
};

void AddReportFilterOptions(CLI::App& command, ReportFilterOptions& options);

// The process's report definitions; null after telling the person the installation is
// damaged.
const reports::ReportDefinitions* ReportDefinitionsOrRefuse();

// The definition of `title`; null after refusing with "Report not found.".
const reports::AReportList* FindReportOrRefuse(const reports::ReportDefinitions& definitions,
                                               const std::string& title);

// A report filled as the engine fills it: the filter reset for the file and today, the
// options applied as the dialog's answers, then the data (one write to the file). An
// option the report does not ask, a value out of range, or a failure of the engine
// refuses (exit 2). A report without rows is not refused here (result.no_rows, with the
// engine's "Nothing to ..." message): the caller decides.
int FillReport(CompanyFile& file, const reports::ReportDefinitions& definitions,
               const reports::AReportList& report, const ReportFilterOptions& options,
               reports::ReportMode mode, bool statement_only, reports::FillResult& result);

}  // namespace quillfen::cli
