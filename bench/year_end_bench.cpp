// The end of year over a generated register: freezes, revaluations, group changes,
// balancing amounts, sold assets, pooled assets in the low-value pool and a year of
// posted journals among them. Prints the run's time (with the processor time), the time
// of each stage and the peak memory; run it at two sizes to see memory stay flat.
//
// year_end_bench [--assets N]   (100,000 assets unless given; other arguments ignored)

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/register_generator.h"
#include "common/prompter.h"
#include "data/company_file.h"
#include "data/new_company_file.h"
#include "model/pools/new_file_pool_history.h"
#include "model/year_end/end_of_year_run.h"

namespace quillfen {
namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The year's activity the end of year works through.
void AddYearActivity(sql::Database& db, Date year_start) {
    const Date middle = year_start.AddDays(182);
    db.Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date) "
        "SELECT Asset_Seq, 26, ? FROM tblAsset WHERE Asset_Asset_Type = 128 AND Asset_Seq % 20 = 0",
        middle);
    db.Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date) "
        "SELECT Asset_Seq, 27, ? FROM tblAsset WHERE Asset_Asset_Type = 128 AND Asset_Seq % 40 = 0",
        middle.AddDays(60));
    db.Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date, "
        "Transaction_Revalue) SELECT Asset_Seq, 7, ?, Asset_Cost / 2 FROM tblAsset "
        "WHERE Asset_Asset_Type = 128 AND Asset_Seq % 50 = 7",
        year_start.AddDays(100));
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

int Run(int assets) {
    char pattern[] = "/tmp/quillfen-year-end-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 2;
    const std::filesystem::path folder(pattern);
    const std::string path = (folder / "BENCH.DAT").string();
    int exit_code = 0;
    {
        SilentPrompter prompter;
        CompanyFile file(prompter);
        NewCompanyFileSettings settings;
        settings.company_name = "Benchmark Pty Ltd";
        settings.current_year = 2024;
        settings.end_month = 6;
        settings.pooling = true;
        settings.pool_start_year = 2020;
        settings.pool_opening_balance = Money::FromDollars(25'000);
        const NewCompanyFileResult created = NewCompanyFile(path, WithPoolHistory(settings), file);
        if (!created.ok) {
            fmt::print(stderr, "{}\n", created.message);
            exit_code = 2;
        } else {
            bench::RegisterShape shape;
            shape.assets = assets;
            bench::GenerateRegister(file.Db(), shape);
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
            const EndOfYearResult result =
                RunEndOfYear(file, LoadEndOfYearChoices(file), progress);
            const double seconds = SecondsSince(start);
            if (!stages.empty()) stages.back().second = SecondsSince(stage_start);
            if (!result.ok) {
                fmt::print(stderr, "year end failed: {}\n", result.message);
                exit_code = 1;
            } else {
                for (const auto& [status, s] : stages) fmt::print("  {:<42} {:6.2f} s\n", status, s);
                fmt::print(
                    "{} assets: end of year {:.2f} s (processor {:.2f} s) into {}; peak memory "
                    "{} MB before the run, {} MB after it, of which SQLite's page cache and "
                    "statements at most {} MB during the run\n",
                    assets, seconds, ProcessorSeconds() - processor_start, result.new_year,
                    memory_before, PeakMemoryMegabytes(),
                    sqlite3_memory_highwater(0) / (1024 * 1024));
            }
        }
        file.Close();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return exit_code;
}

}  // namespace
}  // namespace quillfen

int main(int argc, char** argv) {
    int assets = 100'000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--assets") assets = std::atoi(argv[i + 1]);
    }
    return quillfen::Run(assets);
}
