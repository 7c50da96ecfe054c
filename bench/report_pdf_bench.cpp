// The PDF of an asset list, a few rounds since other work on the machine disturbs single
// timings: first a synthetic table shaped like the "Asset List" report (ten columns, a
// wrapped description, groups with money totals, a count), drawn alone; then the shipped
// "Asset List" of a generated register, filled from the company file and written. Prints
// each round's times (with the processor time), the pages and the file's size.
//
// report_pdf_bench [--rows N] [--rounds N]   (10,000 rows or assets and 3 rounds unless given)

#include <fmt/format.h>

#include <QGuiApplication>
#include <QPageLayout>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_run.h"
#include "reports/render/report_document.h"
#include "reports/report_data.h"

namespace quillfen {
namespace {

using bench::SecondsSince;
using reports::ReportData;

constexpr const char* kLayout = R"({
  "heading_fields": ["Heading_Dates"],
  "columns": [
    {"field": "Asset_ID", "caption": "Asset ID", "width_mm": 22},
    {"field": "Asset_Description", "caption": "Description", "width_mm": 60, "wrap": true},
    {"field": "Location", "caption": "Location", "width_mm": 28},
    {"field": "Asset_Date_Acquired", "caption": "Acquired", "width_mm": 20, "format": "date"},
    {"field": "Asset_Cost", "caption": "Cost", "width_mm": 26, "format": "money", "total": true},
    {"field": "Asset_Book_Rate", "caption": "Book Rate", "width_mm": 16, "format": "percent"},
    {"field": "Asset_Book_Accum", "caption": "Accumulated Depreciation", "width_mm": 26, "format": "money", "total": true},
    {"field": "Asset_Book_WDV", "caption": "Written Down Value", "width_mm": 26, "format": "money", "total": true},
    {"field": "Asset_Private", "caption": "Private Use", "width_mm": 16, "format": "percent"},
    {"field": "Asset_Pooled", "caption": "Pooled", "width_mm": 14, "format": "yes_no"}
  ],
  "groups": [{"field": "Group_Name", "label": "Asset Group: ", "count": true, "count_label": "Assets:"}],
  "count_label": "Total Assets:"
})";

// Builds the synthetic report without a company file, each value worked out from the row index, so
// every run draws the same table. The columns list names twelve fields in the order each row
// pushes its values, and the row must keep that order.
ReportData AssetListData(int rows) {
    ReportData data;
    data.title = "Asset List";
    data.heading = "Asset List";
    data.company_name = "Benchmark Holdings Pty Ltd";
    data.printed = Date::FromYMD(2024, 7, 1);
    std::string error;
    // The parsed layout is dereferenced directly, so kLayout must stay a layout that
    // ParseReportLayout accepts.
    data.layout = *reports::ParseReportLayout(kLayout, error);
    auto& table = data.master;
    table.columns = {"Group_Name", "Asset_ID", "Asset_Description", "Location", "Asset_Date_Acquired",
                     "Asset_Cost", "Asset_Book_Rate", "Asset_Book_Accum", "Asset_Book_WDV", "Asset_Private",
                     "Asset_Pooled", "Heading_Dates"};
    const char* descriptions[] = {"Laptop computer", "Office desk with return and three-drawer pedestal",
                                  "Forklift", "Refrigerated display cabinet with glass doors and remote condenser"};
    for (int i = 0; i < rows; ++i) {
        // Cost in cents is 50000 plus a remainder below 5000000, so it runs from 500.00 to
        // 50,499.99; for i = 1 it is 57919 cents.
        Money cost = Money::FromCents(50000 + (i * 7919) % 5000000);
        Money accum = Money::FromCents((cost.Raw() / 100) * (i % 7) / 10);
        std::vector<sql::Value> row;
        // i * 20 / rows climbs from 0 to 19 as i rises, so rows fall into twenty runs of
        // neighbouring groups. With 10,000 rows, i = 499 is in "Group 01" and i = 500 is in "Group
        // 02", which gives each group a single header and total.
        row.emplace_back(fmt::format("Group {:02}", i * 20 / rows + 1));
        row.emplace_back(fmt::format("{:010}", i + 1));
        row.emplace_back(std::string(descriptions[i % 4]));
        row.emplace_back(fmt::format("Site {}", i % 37));
        // Years run from 2015 to 2023, and days stop at 28, so every month gives a valid date.
        row.emplace_back(Date::FromYMD(2015 + i % 9, 1 + i % 12, 1 + i % 28));
        row.emplace_back(cost);
        row.emplace_back(static_cast<double>(5 + i % 40));
        row.emplace_back(accum);
        row.emplace_back(cost - accum);
        row.emplace_back(static_cast<double>(i % 3 == 0 ? 25 : 0));
        row.emplace_back(i % 11 == 0);
        row.emplace_back(std::string("As at 30/06/2024"));
        table.rows.push_back(std::move(row));
    }
    return data;
}

int Run(int rows, int rounds) {
    ReportData data = AssetListData(rows);
    std::string pattern = (std::filesystem::temp_directory_path() / "quillfen-bench-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, which is why it is given the string's own
    // buffer; it returns null when no folder could be made.
    if (!mkdtemp(pattern.data())) {
        fmt::print(stderr, "Cannot make a temporary folder\n");
        return 2;
    }
    const std::filesystem::path folder(pattern);
    const std::string pdf = (folder / "asset-list.pdf").string();
    fmt::print("PDF of a {}-row asset list\n", rows);
    std::vector<double> totals;
    for (int round = 1; round <= rounds; ++round) {
        // The layout alone, then the whole file (which lays out again and draws).
        auto start = std::chrono::steady_clock::now();
        // A fresh document each round keeps one round's pagination from carrying into the next, so
        // this time covers only the layout. WriteReportPdf below lays the data out again by
        // itself.
        reports::ReportDocument document(data);
        QPageLayout page_layout = reports::ReportDocument::DefaultPageLayout(data.layout);
        document.Paginate(page_layout, 600);
        double layout = SecondsSince(start);

        start = std::chrono::steady_clock::now();
        const double processor_start = bench::ProcessorSeconds();
        std::string error;
        if (!reports::WriteReportPdf(data, pdf, error)) {
            fmt::print(stderr, "{}\n", error);
            std::filesystem::remove_all(folder);
            return 2;
        }
        double total = SecondsSince(start);
        double processor = bench::ProcessorSeconds() - processor_start;
        totals.push_back(total);
        // The page count comes from the document paginated above, not from the written file.
        fmt::print("round {}: layout {:.2f} s, PDF written in {:.2f} s ({:.2f} s of processor), {} pages, {:.1f} MB\n",
                   round, layout, total, processor, document.PageCount(), std::filesystem::file_size(pdf) / 1e6);
    }
    // main keeps rounds at one or more, so totals is never empty. The median index size / 2 is the
    // middle for an odd count and the upper of the two middles for an even one; with 3 rounds it
    // is index 1.
    std::sort(totals.begin(), totals.end());
    fmt::print("best {:.2f} s, median {:.2f} s\n", totals.front(), totals[totals.size() / 2]);
    std::filesystem::remove_all(folder);
    return 0;
}

// The shipped "Asset List" of a generated register: filled (the statement run and read)
// and written as a PDF beside the company file.
int RunAssetList(int assets, int rounds) {
    std::string error;
    const reports::ReportDefinitions* definitions = reports::SharedReportDefinitions(error);
    if (!definitions) {
        fmt::print(stderr, "{}\n", error);
        return 2;
    }
    // The lambda captures by reference, which holds because RunOnGeneratedRegister calls it before
    // RunAssetList returns. Its return value becomes the program's result.
    return bench::RunOnGeneratedRegister(bench::BenchCompanySettings(), assets, [&](CompanyFile& file) {
        fmt::print("\"Asset List\" of a generated register of {} assets\n", assets);
        // Written beside the company file, so the PDF lives wherever the generated register does,
        // and it is removed once every round is done.
        const std::string pdf = file.State().FileName + ".pdf";
        std::vector<double> totals;
        for (int round = 1; round <= rounds; ++round) {
            // The clock starts before the filter reset, so "filled" covers the filter, the
            // statement and the read. "total" adds the PDF write to that.
            auto start = std::chrono::steady_clock::now();
            const double processor_start = bench::ProcessorSeconds();
            reports::ReportFilter filter;
            // A fixed date, not Today(), keeps the filter's defaults and the report's dates the
            // same from run to run.
            reports::ResetReportFilter(filter, file.State(), Date::FromYMD(2024, 6, 30));
            reports::ReportOptions options;
            // Print mode, where the data benchmark fills in Preview mode.
            options.mode = reports::ReportMode::Print;
            options.today = Date::FromYMD(2024, 6, 30);
            reports::FillResult fill = reports::FillReportData(file, *definitions, "Asset List", filter, options);
            if (!fill.ok) {
                fmt::print(stderr, "{}\n", fill.message);
                return 2;
            }
            const double filled = SecondsSince(start);
            if (!reports::WriteReportPdf(fill.data, pdf, error)) {
                fmt::print(stderr, "{}\n", error);
                return 2;
            }
            const double total = SecondsSince(start);
            totals.push_back(total);
            fmt::print("round {}: {} rows filled in {:.2f} s, PDF written in {:.2f} s in all ({:.2f} s of processor), "
                       "{:.1f} MB\n",
                       round, fill.data.master.rows.size(), filled, total, bench::ProcessorSeconds() - processor_start,
                       std::filesystem::file_size(pdf) / 1e6);
        }
        std::filesystem::remove(pdf);
        std::sort(totals.begin(), totals.end());
        fmt::print("best {:.2f} s, median {:.2f} s (target under 10 s)\n", totals.front(), totals[totals.size() / 2]);
        return 0;
    });
}

}  // namespace
}  // namespace quillfen

int main(int argc, char** argv) {
    // The last argument 0 keeps any QT_QPA_PLATFORM already set. The variable has to be in place
    // before QGuiApplication is built, so drawing works without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int rows = quillfen::bench::IntArgument(argc, argv, "--rows", 10000);
    // Fewer than one round is raised to one, so the best and median lines always have a timing to
    // read.
    const int rounds = std::max(1, quillfen::bench::IntArgument(argc, argv, "--rounds", 3));
    QGuiApplication app(argc, argv);
    const int drawn = quillfen::Run(rows, rounds);
    // The register run starts only after the synthetic one succeeds. It reuses the --rows count as
    // its number of assets.
    return drawn != 0 ? drawn : quillfen::RunAssetList(rows, rounds);
}
