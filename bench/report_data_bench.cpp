// The data of two reports over a generated register, as the preview fills it: "Asset
// List" (one statement with its filters and placeholders) and the depreciating-assets
// schedule (the tax depreciation of every asset to the year's end and the schedule's
// figures). Prints each fill's time (with the processor time) and its rows.
//
// report_data_bench [--assets N]   (100,000 assets unless given; other arguments ignored)

#include <fmt/format.h>

#include <chrono>
#include <string>

#include "bench/bench_run.h"
#include "common/clock.h"
#include "data/company_file.h"
#include "reports/report_data.h"
#include "reports/report_definition.h"
#include "reports/report_filter.h"

namespace quillfen {
namespace {

using bench::ProcessorSeconds;
using bench::SecondsSince;

// The title of the definition that prepares `special_case`; empty when none does.
std::string TitleOfSpecialCase(const reports::ReportDefinitions& definitions, int special_case) {
    for (const reports::AReportList& report : definitions.List()) {
        if (report.DATASpecialCase == special_case) return report.sTitle;
    }
    return {};
}

// One fill, from the filter's defaults as a file just opened has them.
bool MeasureFill(CompanyFile& file, const reports::ReportDefinitions& definitions,
                 const std::string& title, int assets) {
    reports::ReportFilter filter;
    reports::ResetReportFilter(filter, file.State(), Today());
    reports::ReportOptions options;
    options.mode = reports::ReportMode::Preview;
    options.today = Today();
    const auto start = std::chrono::steady_clock::now();
    const double processor_start = ProcessorSeconds();
    const reports::FillResult result =
        reports::FillReportData(file, definitions, title, filter, options);
    const double seconds = SecondsSince(start);
    if (!result.ok) {
        fmt::print(stderr, "{}: {}\n", title, result.message);
        return false;
    }
    fmt::print("{} assets: \"{}\" data {:.2f} s (processor {:.2f} s), {} rows\n", assets, title,
               seconds, ProcessorSeconds() - processor_start, result.data.master.rows.size());
    return true;
}

int Measure(CompanyFile& file, int assets) {
    std::string error;
    const reports::ReportDefinitions* definitions = reports::SharedReportDefinitions(error);
    if (definitions == nullptr) {
        fmt::print(stderr, "{}\n", error);
        return 2;
    }
    const std::string schedule = TitleOfSpecialCase(*definitions, 1);
    if (schedule.empty()) {
        fmt::print(stderr, "No definition prepares the depreciating-assets schedule.\n");
        return 2;
    }
    {
        sql::Transaction work(file.Db());
        bench::AddFreezesAndRevaluations(file.Db(), file.State().FinYearStart);
        work.Commit();
    }
    file.LoadSystemSettings();
    const bool ok = MeasureFill(file, *definitions, "Asset List", assets) &&
                    MeasureFill(file, *definitions, schedule, assets);
    return ok ? 0 : 1;
}

int Run(int assets) {
    return bench::RunOnGeneratedRegister(bench::BenchCompanySettings(), assets,
                                         [assets](CompanyFile& file) { return Measure(file, assets); });
}

}  // namespace
}  // namespace quillfen

int main(int argc, char** argv) {
    return quillfen::Run(quillfen::bench::IntArgument(argc, argv, "--assets", 100'000));
}
