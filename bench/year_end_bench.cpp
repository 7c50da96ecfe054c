// The end of year over a generated register: freezes, revaluations, group changes,
// balancing amounts, sold assets, pooled assets in the low-value pool and a year of
// posted journals among them. Prints the run's time (with the processor time), the time
// of each stage and the peak memory; run it at two sizes to see memory stay flat.
//
// year_end_bench [--assets N]   (100,000 assets unless given; other arguments ignored)

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_run.h"
#include "data/company_file.h"
#include "model/pools/new_file_pool_history.h"
#include "model/year_end/end_of_year_run.h"

namespace quillfen {
namespace {

using bench::PeakMemoryMegabytes;
using bench::ProcessorSeconds;
using bench::SecondsSince;

// The year's activity the end of year works through.
void AddYearActivity(sql::Database& db, Date year_start) {
    const Date middle = year_start.AddDays(182);
    bench::AddFreezesAndRevaluations(db, year_start);
    db.Execute(
        "INSERT INTO tblBalance (Balance_Sold_Seq, Balance_Sold_ID, Balance_Sold_Description, "
        "Balance_Sold_Group_Seq, Balance_Sold_Date_Sold, Balance_Asset_Seq, Balance_Amount, "
        "Balance_Due_Date, Balance_Transaction_Type, Balance_Transaction_Seq) "
        "SELECT Asset_Seq - 1, 'S', 'Sold', 1, ?, Asset_Seq, -(Asset_Cost / 20), ?, 3, 0 "
        "FROM tblAsset WHERE Asset_Asset_Type = 128 AND Asset_Seq % 90 = 13",
        year_start.AddDays(50), year_start.AddDays(365 * 2));
    // Low-cost assets in the low-value pool, and some sold during the year.
    db.Execute(
        "UPDATE tblAsset SET Asset_Pooled = 1, Asset_Pool_Type = -1, "
        "Asset_Tax_Depreciation_Method = 4, Asset_Date_Pooled = Asset_Date_Acquired, "
        "Asset_Amount_Pooled = Asset_Tax_OWDV WHERE Asset_Asset_Type = 128 AND Asset_Seq % 25 = 3 "
        "AND Asset_Sold = 0 AND Asset_Written_Off = 0");
    db.Execute(
        "UPDATE tblAsset SET Asset_Sold = 1, Asset_Date_Sold = ? WHERE Asset_Asset_Type = 128 "
        "AND Asset_Seq % 33 = 5",
        middle);
    // A year of acquisitions posted: a transaction and two lines each side.
    db.Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date) "
        "SELECT Asset_Seq, 1, ? FROM tblAsset WHERE Asset_Asset_Type = 128 AND Asset_Seq % 4 = 1",
        year_start.AddDays(10));
    for (int side = 0; side <= 1; ++side) {
        db.Execute(
            "INSERT INTO tblJournal (Journal_Transaction_Seq, Journal_Account_Seq, Journal_Date, "
            "Journal_DR, Journal_CR, Journal_Book_Tax, Journal_Depreciation) "
            "SELECT t.Transaction_Seq, 1, t.Transaction_Date, a.Asset_Cost, 0, ?, 0 "
            "FROM tblTransaction t INNER JOIN tblAsset a ON a.Asset_Seq = t.Transaction_Asset_Seq "
            "WHERE t.Transaction_Type = 1",
            side);
        db.Execute(
            "INSERT INTO tblJournal (Journal_Transaction_Seq, Journal_Account_Seq, Journal_Date, "
            "Journal_DR, Journal_CR, Journal_Book_Tax, Journal_Depreciation) "
            "SELECT t.Transaction_Seq, 2, t.Transaction_Date, 0, a.Asset_Cost, ?, 0 "
            "FROM tblTransaction t INNER JOIN tblAsset a ON a.Asset_Seq = t.Transaction_Asset_Seq "
            "WHERE t.Transaction_Type = 1",
            side);
    }
}

int Measure(CompanyFile& file, int assets) {
    {
        sql::Transaction work(file.Db());
        AddYearActivity(file.Db(), file.State().FinYearStart);
        work.Commit();
    }
    file.LoadSystemSettings();
    const long memory_before = PeakMemoryMegabytes();
    sqlite3_memory_highwater(1);

    std::vector<std::pair<std::string, double>> stages;
    auto stage_start = std::chrono::steady_clock::now();
    EndOfYearProgress progress;
    progress.stage = [&](int, const std::string& status) {
        if (!stages.empty()) stages.back().second = SecondsSince(stage_start);
        stages.emplace_back(status, 0.0);
        stage_start = std::chrono::steady_clock::now();
    };
    const auto start = std::chrono::steady_clock::now();
    const double processor_start = ProcessorSeconds();
    const EndOfYearResult result = RunEndOfYear(file, LoadEndOfYearChoices(file), progress);
    const double seconds = SecondsSince(start);
    if (!stages.empty()) stages.back().second = SecondsSince(stage_start);
    if (!result.ok) {
        fmt::print(stderr, "year end failed: {}\n", result.message);
        return 1;
    }
    for (const auto& [status, s] : stages) fmt::print("  {:<42} {:6.2f} s\n", status, s);
    fmt::print(
        "{} assets: end of year {:.2f} s (processor {:.2f} s) into {}; peak memory "
        "{} MB before the run, {} MB after it, of which SQLite's page cache and "
        "statements at most {} MB during the run\n",
        assets, seconds, ProcessorSeconds() - processor_start, result.new_year, memory_before,
        PeakMemoryMegabytes(), sqlite3_memory_highwater(0) / (1024 * 1024));
    return 0;
}

int Run(int assets) {
    NewCompanyFileSettings settings = bench::BenchCompanySettings();
    settings.pooling = true;
    settings.pool_start_year = 2020;
    settings.pool_opening_balance = Money::FromDollars(25'000);
    return bench::RunOnGeneratedRegister(WithPoolHistory(settings), assets,
                                         [assets](CompanyFile& file) { return Measure(file, assets); });
}

}  // namespace
}  // namespace quillfen

int main(int argc, char** argv) {
    return quillfen::Run(quillfen::bench::IntArgument(argc, argv, "--assets", 100'000));
}
