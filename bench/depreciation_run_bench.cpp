// The book and tax depreciation runs to the year's end over a generated register (with
// some freezes and unfreezes among the assets), timed against SQLite writing the same
// rows (the same UPDATEs and history INSERTs, values worked out beforehand) in one
// transaction. Prints both times, their ratio and the peak memory.
//
// depreciation_run_bench [--assets N]   (100,000 unless given; other arguments ignored)

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/register_generator.h"
#include "common/prompter.h"
#include "data/company_file.h"
#include "data/new_company_file.h"
#include "model/runs/depreciation_run.h"

namespace quillfen {
namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

struct WrittenRow {
    int64_t seq;
    std::vector<sql::Value> values;  // the eleven columns
};

constexpr const char* kColumns =
    "Asset_Book_YTD_Total, Asset_Book_YTD, Asset_Book_WDV, Asset_Tax_YTD_Total, "
    "Asset_Tax_YTD_Claimable_Total, Asset_Tax_YTD_Notional_Total, Asset_Tax_YTD, "
    "Asset_Tax_YTD_Claimable, Asset_Tax_YTD_Notional, Asset_Tax_WDV, Asset_Tax_WDV_Notional";

// SQLite alone: the same updates and history lines from values already known.
double WriteSameRows(sql::Database& db) {
    std::vector<WrittenRow> rows;
    {
        auto st = db.Prepare(std::string("SELECT Asset_Seq, ") + kColumns +
                             " FROM tblAsset WHERE Asset_Asset_Type = 128");
        while (st.Step()) {
            WrittenRow row{st.Int(0), {}};
            for (int i = 1; i <= 11; ++i) row.values.emplace_back(st.GetMoney(i));
            rows.push_back(std::move(row));
        }
    }
    struct Line {
        int64_t asset;
        std::string description;
        Date date;
        Money book;
        Money tax;
    };
    std::vector<Line> lines;
    {
        auto st = db.Prepare(
            "SELECT History_Asset_Seq, History_Description, History_Date, History_Book, "
            "History_Tax FROM tblHistory WHERE History_Temp <> 0");
        while (st.Step()) {
            lines.push_back({st.Int(0), st.Text(1), st.GetDate(2), st.GetMoney(3), st.GetMoney(4)});
        }
    }
    const auto start = std::chrono::steady_clock::now();
    sql::Transaction transaction(db);
    for (const WrittenRow& r : rows) {
        db.Execute(
            "UPDATE tblAsset SET Asset_Book_YTD_Total = ?, Asset_Book_YTD = ?, Asset_Book_WDV = ? "
            "WHERE Asset_Seq = ?",
            r.values[0], r.values[1], r.values[2], r.seq);
    }
    for (const WrittenRow& r : rows) {
        db.Execute(
            "UPDATE tblAsset SET Asset_Tax_YTD_Total = ?, Asset_Tax_YTD_Claimable_Total = ?, "
            "Asset_Tax_YTD_Notional_Total = ?, Asset_Tax_YTD = ?, Asset_Tax_YTD_Claimable = ?, "
            "Asset_Tax_YTD_Notional = ?, Asset_Tax_WDV = ?, Asset_Tax_WDV_Notional = ? "
            "WHERE Asset_Seq = ?",
            r.values[3], r.values[4], r.values[5], r.values[6], r.values[7], r.values[8],
            r.values[9], r.values[10], r.seq);
    }
    for (const Line& l : lines) {
        db.Execute(
            "INSERT INTO tblHistory (History_Transaction_Seq, History_Asset_Seq, History_Date, "
            "History_Description, History_Book, History_Tax, History_Revalue, History_Movement, "
            "History_Depreciation, History_Temp) VALUES (0, ?, ?, ?, ?, ?, 0, 0, 1, 1)",
            l.asset, l.date, l.description, l.book, l.tax);
    }
    transaction.Commit();
    return SecondsSince(start);
}

int Run(int assets) {
    char pattern[] = "/tmp/quillfen-run-bench-XXXXXX";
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
        const NewCompanyFileResult created = NewCompanyFile(path, settings, file);
        if (!created.ok) {
            fmt::print(stderr, "{}\n", created.message);
            exit_code = 2;
        } else {
            bench::RegisterShape shape;
            shape.assets = assets;
            bench::GenerateRegister(file.Db(), shape);
            // Freezes dated in the middle of the year.
            const Date middle = file.State().FinYearStart.AddDays(182);
            file.Db().Execute(
                "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
                "Transaction_Date) SELECT Asset_Seq, 26, ? FROM tblAsset "
                "WHERE Asset_Asset_Type = 128 AND Asset_Seq % 20 = 0",
                middle);
            file.Db().Execute(
                "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
                "Transaction_Date) SELECT Asset_Seq, 27, ? FROM tblAsset "
                "WHERE Asset_Asset_Type = 128 AND Asset_Seq % 40 = 0",
                middle.AddDays(60));
            const Date year_end = file.State().FinYearEnd;

            const auto start = std::chrono::steady_clock::now();
            const RunResult book = BookDepreciationRun(file, AssetSelection::All(), year_end);
            const double book_seconds = SecondsSince(start);
            const auto tax_start = std::chrono::steady_clock::now();
            const RunResult tax = TaxDepreciationRun(file, AssetSelection::All(), year_end);
            const double tax_seconds = SecondsSince(tax_start);
            if (!book.ok || !tax.ok) {
                fmt::print(stderr, "run failed: {}{}\n", book.message, tax.message);
                exit_code = 1;
            } else {
                const double sqlite_seconds = WriteSameRows(file.Db());
                const double both = book_seconds + tax_seconds;
                fmt::print(
                    "{} assets: book run {:.2f} s, tax run {:.2f} s, both {:.2f} s; SQLite "
                    "writing the same rows {:.2f} s; ratio {:.2f}; peak memory {} MB\n",
                    book.assets, book_seconds, tax_seconds, both, sqlite_seconds,
                    both / sqlite_seconds, PeakMemoryMegabytes());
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
    if (assets < 1) return 2;
    try {
        return quillfen::Run(assets);
    } catch (const quillfen::sql::SqlError& e) {
        fmt::print(stderr, "{}\n", e.what());
        return 2;
    }
}
