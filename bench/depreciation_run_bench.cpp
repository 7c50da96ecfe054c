// The book and tax depreciation runs to the year's end over a generated register (with
// freezes, unfreezes, revaluations, group changes, balancing amounts and pooled assets
// among them), timed against SQLite writing the same rows (the same UPDATEs and history
// INSERTs, values worked out beforehand) in one transaction, over a few rounds since other
// work on the machine disturbs single timings. Prints each round's times (with the
// processor time) and their ratio, the best and the median, and the peak memory once the
// first runs are done.
//
// depreciation_run_bench [--assets N] [--rounds N]   (100,000 assets and 3 rounds unless
// given; other arguments ignored)

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_run.h"
#include "data/company_file.h"
#include "data/held_statement.h"
#include "model/runs/depreciation_run.h"

namespace quillfen {
namespace {

using bench::PeakMemoryMegabytes;
using bench::ProcessorSeconds;
using bench::SecondsSince;

struct WrittenRow {
    int64_t seq;
    std::vector<Money> values;  // the eleven columns
};

constexpr const char* kColumns =
    "Asset_Book_YTD_Total, Asset_Book_YTD, Asset_Book_WDV, Asset_Tax_YTD_Total, "
    "Asset_Tax_YTD_Claimable_Total, Asset_Tax_YTD_Notional_Total, Asset_Tax_YTD, "
    "Asset_Tax_YTD_Claimable, Asset_Tax_YTD_Notional, Asset_Tax_WDV, Asset_Tax_WDV_Notional";

struct Timing {
    double seconds = 0;
    double processor_seconds = 0;
};

// SQLite alone: the same updates and history lines from values already known.
Timing WriteSameRows(sql::Database& db) {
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
    const double processor_start = ProcessorSeconds();
    sql::Transaction transaction(db);
    {
        // Each statement prepared once, as SQLite is best used.
        sql::HeldStatement book(db,
                                "UPDATE tblAsset SET Asset_Book_YTD_Total = ?, Asset_Book_YTD = ?, "
                                "Asset_Book_WDV = ? WHERE Asset_Seq = ?");
        for (const WrittenRow& r : rows) book.Execute(r.values[0], r.values[1], r.values[2], r.seq);
        sql::HeldStatement tax(
            db,
            "UPDATE tblAsset SET Asset_Tax_YTD_Total = ?, Asset_Tax_YTD_Claimable_Total = ?, "
            "Asset_Tax_YTD_Notional_Total = ?, Asset_Tax_YTD = ?, Asset_Tax_YTD_Claimable = ?, "
            "Asset_Tax_YTD_Notional = ?, Asset_Tax_WDV = ?, Asset_Tax_WDV_Notional = ? "
            "WHERE Asset_Seq = ?");
        for (const WrittenRow& r : rows) {
            tax.Execute(r.values[3], r.values[4], r.values[5], r.values[6], r.values[7],
                        r.values[8], r.values[9], r.values[10], r.seq);
        }
        sql::HeldStatement history(
            db,
            "INSERT INTO tblHistory (History_Transaction_Seq, History_Asset_Seq, History_Date, "
            "History_Description, History_Book, History_Tax, History_Revalue, History_Movement, "
            "History_Depreciation, History_Temp) VALUES (0, ?, ?, ?, ?, ?, 0, 0, 1, 1)");
        for (const Line& l : lines) history.Execute(l.asset, l.date, l.description, l.book, l.tax);
    }
    transaction.Commit();
    return {SecondsSince(start), ProcessorSeconds() - processor_start};
}

// Changes of the kinds the runs read besides freezes and revaluations, spread over the
// register: a change of group (to the group of the asset before it) and balancing
// amounts from earlier sales, each for a share of the assets, and some assets pooled.
void AddOtherChanges(sql::Database& db, Date in_year) {
    db.Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
        "Transaction_Date, Transaction_From_Group_Seq, Transaction_To_Group_Seq) "
        "SELECT a.Asset_Seq, 41, ?, a.Asset_Group_Seq, b.Asset_Group_Seq FROM tblAsset a "
        "INNER JOIN tblAsset b ON b.Asset_Seq = a.Asset_Seq - 1 "
        "WHERE a.Asset_Asset_Type = 128 AND b.Asset_Asset_Type = 128 AND a.Asset_Seq % 70 = 11",
        in_year.AddDays(30));
    db.Execute(
        "UPDATE tblAsset SET Asset_Group_Seq = (SELECT t.Transaction_To_Group_Seq "
        "FROM tblTransaction t WHERE t.Transaction_Asset_Seq = tblAsset.Asset_Seq "
        "AND t.Transaction_Type = 41) "
        "WHERE Asset_Asset_Type = 128 AND Asset_Seq % 70 = 11 AND EXISTS (SELECT 1 FROM "
        "tblTransaction t WHERE t.Transaction_Asset_Seq = tblAsset.Asset_Seq "
        "AND t.Transaction_Type = 41)");
    db.Execute(
        "INSERT INTO tblBalance (Balance_Asset_Seq, Balance_Amount) SELECT Asset_Seq, "
        "Asset_Cost / 20 FROM tblAsset WHERE Asset_Asset_Type = 128 AND Asset_Seq % 90 = 13");
    db.Execute(
        "UPDATE tblAsset SET Asset_Pooled = 1, Asset_Pool_Type = 1, "
        "Asset_Tax_Depreciation_Method = 5, Asset_Date_Pooled = Asset_Date_Acquired "
        "WHERE Asset_Asset_Type = 128 AND Asset_Seq % 25 = 3 AND Asset_Sold = 0 "
        "AND Asset_Written_Off = 0");
}

struct Round {
    int64_t assets = 0;
    double book = 0;
    double tax = 0;
    double processor = 0;
    Timing sqlite;
    double both() const { return book + tax; }
    double ratio() const { return both() / sqlite.seconds; }
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The runs and then SQLite alone, `rounds` times over (each round starting, as a new run
// to a date does, without the last round's temporary lines): each round, then the best
// and the median.
int Measure(CompanyFile& file, Date year_end, int rounds) {
    std::vector<Round> done;
    long runs_memory = 0;
    for (int i = 0; i < rounds; ++i) {
        ClearTemporaryHistory(file);
        Round round;
        const auto start = std::chrono::steady_clock::now();
        const double processor_start = ProcessorSeconds();
        const RunResult book = BookDepreciationRun(file, AssetSelection::All(), year_end);
        round.book = SecondsSince(start);
        const auto tax_start = std::chrono::steady_clock::now();
        const RunResult tax = TaxDepreciationRun(file, AssetSelection::All(), year_end);
        round.tax = SecondsSince(tax_start);
        round.processor = ProcessorSeconds() - processor_start;
        if (i == 0) runs_memory = PeakMemoryMegabytes();
        if (!book.ok || !tax.ok) {
            fmt::print(stderr, "run failed: {}{}\n", book.message, tax.message);
            return 1;
        }
        round.assets = book.assets;
        round.sqlite = WriteSameRows(file.Db());
        fmt::print(
            "{} assets: book run {:.2f} s, tax run {:.2f} s, both {:.2f} s (processor {:.2f} "
            "s); SQLite writing the same rows {:.2f} s (processor {:.2f} s); ratio {:.2f} "
            "(processor {:.2f})\n",
            round.assets, round.book, round.tax, round.both(), round.processor,
            round.sqlite.seconds, round.sqlite.processor_seconds, round.ratio(),
            round.processor / round.sqlite.processor_seconds);
        done.push_back(round);
    }
    std::vector<double> both, ratio;
    for (const Round& r : done) {
        both.push_back(r.both());
        ratio.push_back(r.ratio());
    }
    fmt::print(
        "{} rounds: both runs best {:.2f} s, median {:.2f} s; ratio best {:.2f}, median "
        "{:.2f}; peak memory after the first runs {} MB\n",
        done.size(), *std::min_element(both.begin(), both.end()), Median(both),
        *std::min_element(ratio.begin(), ratio.end()), Median(ratio), runs_memory);
    return 0;
}

int Run(int assets, int rounds) {
    return bench::RunOnGeneratedRegister(
        bench::BenchCompanySettings(), assets, [rounds](CompanyFile& file) {
            const Date year_start = file.State().FinYearStart;
            bench::AddFreezesAndRevaluations(file.Db(), year_start);
            AddOtherChanges(file.Db(), year_start.AddDays(100));
            return Measure(file, file.State().FinYearEnd, rounds);
        });
}

}  // namespace
}  // namespace quillfen

int main(int argc, char** argv) {
    const int assets = quillfen::bench::IntArgument(argc, argv, "--assets", 100'000);
    const int rounds = quillfen::bench::IntArgument(argc, argv, "--rounds", 3);
    if (assets < 1 || rounds < 1) return 2;
    return quillfen::Run(assets, rounds);
}
