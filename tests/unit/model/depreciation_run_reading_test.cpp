// The runs read their assets a batch at a time, with each batch's transactions,
// freezes and balancing sums in one go. Over a varied register of several batches,
// every column and line a run writes must be what the asset gives when it is read on
// its own, the way the asset screen reads it.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/assets/asset_kind.h"
#include "model/assets/history.h"
#include "model/depreciation/depreciation_engine.h"
#include "model/runs/frozen_state.h"
#include "unit/model/run_fixture.h"

namespace quillfen {
namespace {

using test::D;
using test::Dollars;

// The eleven columns a run writes, listed in the order ReadWritten reads them and Expected builds
// them: the three book figures, then the eight tax figures, with the notional written-down value
// last.
constexpr const char* kWrittenColumns =
    "Asset_Book_YTD_Total, Asset_Book_YTD, Asset_Book_WDV, Asset_Tax_YTD_Total, "
    "Asset_Tax_YTD_Claimable_Total, Asset_Tax_YTD_Notional_Total, Asset_Tax_YTD, "
    "Asset_Tax_YTD_Claimable, Asset_Tax_YTD_Notional, Asset_Tax_WDV, Asset_Tax_WDV_Notional";
// Must equal the number of names in kWrittenColumns and in the list Reset clears. ReadWritten
// reads result columns 1 to 11 because column 0 is Asset_Seq.
constexpr int kAllColumns = 11;

// What a run leaves for one asset: its columns and its lines, book before tax.
struct Written {
    // Three book figures, then eight tax figures, in kWrittenColumns order.
    std::vector<Money> columns;
    // Description, date, book amount and tax amount of each temporary history line. They are kept
    // in History_Seq order, so the defaulted comparison below also checks the order of the lines.
    std::vector<std::tuple<std::string, Date, Money, Money>> lines;
    bool operator==(const Written&) const = default;
};

// gtest calls this to print a Written when an EXPECT_EQ on two of them fails. It prints the
// columns, then each line after a bar.
void PrintTo(const Written& w, std::ostream* os) {
    for (const Money& m : w.columns) *os << m.ToPlainString() << " ";
    for (const auto& [text, date, book, tax] : w.lines) {
        *os << "| " << text << " " << date.ToDisplay() << " " << book.ToPlainString() << " "
            << tax.ToPlainString() << " ";
    }
}

// Something no run writes, to see which assets a run left alone.
const Money kUntouched = Money::FromRaw(-1234567);

// BuildRegister fills the file once per test. Each case then calls Reset, runs book and tax, and
// compares ReadWritten with Expected asset by asset.
class RunReadingTest : public test::RunFileTest {
  protected:
    // About 40 assets entered as the screen enters them, varied and then copied to over
    // 1,300 (so past a batch of a thousand), with headers among them, and freezes,
    // unfreezes, revaluations, group changes and balancing amounts scattered over them.
    void BuildRegister() {
        // A fixed seed gives the same register on every run, so the size thresholds the tests
        // assert (over 1,000 detail assets, over 500 insured) stay stable.
        std::mt19937 random(20230701);
        // The group keys used both for new assets and as targets of group changes.
        const std::vector<int64_t> groups = {1, 2, 3, 4, 5, 6, 7};
        for (int i = 0; i < 40; ++i) {
            const int64_t group = groups[random() % groups.size()];
            // Cars within the car limit: their limits are set below.
            const int64_t most = group == test::kMotorVehicles ? 4'000'000 : 9'000'000;
            // Costs start at 500.00. Motor vehicles stay below 40,500.00, and other groups below
            // 90,500.00.
            const Money cost = Money::FromCents(50'000 + static_cast<int64_t>(random() % most));
            // In service in 2015 to 2023. Days stop at 28 so every month gives a valid date.
            const Date in_service =
                D(2015 + static_cast<int>(random() % 9), 1 + random() % 12, 1 + random() % 28);
            AddDepreciating(group, "Asset " + std::to_string(i), cost, in_service);
        }
        // One write for the rest, so the file is not synced for every row.
        sql::Transaction work(Db());
        // Each copy pass doubles the table, so the 40 rows added above become at least 1,280 rows
        // after five passes.
        CopyAssets(5);
        std::vector<int64_t> keys;
        {
            // Keys are read after copying, so the changes below vary the copies independently
            // rather than only the originals.
            auto rows = Db().Prepare("SELECT Asset_Seq FROM tblAsset ORDER BY Asset_Seq");
            while (rows.Step()) keys.push_back(rows.Int(0));
        }
        const auto pick = [&] { return keys[random() % keys.size()]; };
        // A day from 1 July 2023 to 30 June 2024 (0 to 365 days on, and the year holds 29
        // February), inside the year the runs cover.
        const auto in_year = [&] {
            return D(2023, 7, 1).AddDays(static_cast<int>(random() % 366));
        };
        // One roll per asset. Rolls 0 to 31 each apply one change from the bands below, and rolls
        // 32 to 99 leave the method and state as entered.
        for (int64_t seq : keys) {
            const int roll = static_cast<int>(random() % 100);
            const auto set = [&](const std::string& assignments) {
                Db().Execute("UPDATE tblAsset SET " + assignments + " WHERE Asset_Seq = ?", seq);
            };
            if (roll < 12)
                set("Asset_Book_Depreciation_Method = 1, Asset_Book_Depreciation_Calculated = " +
                    std::to_string(random() % 4));
            else if (roll < 16)
                set("Asset_Book_Depreciation_Method = 3, Asset_Tax_Depreciation_Method = 3");
            else if (roll < 19)
                set("Asset_Tax_Depreciation_Method = 2");
            else if (roll < 22)
                set("Asset_In_Service = 0");
            else if (roll < 26)
                set("Asset_Open_Is_Frozen = 1");
            else if (roll < 30)
                set("Asset_Pooled = 1, Asset_Tax_Depreciation_Method = 4");
            else if (roll < 32)
                set("Asset_Asset_Type = 0");
            // A cost limit below the cost, or none kept (which counts as the cost).
            const int limit = static_cast<int>(random() % 8);
            // Limit 0 sets the limit to four fifths of the cost, and 1 clears it. The other six
            // values of eight keep the limit as entered.
            if (limit == 0) set("Asset_Cost_Limit = Asset_Cost * 4 / 5");
            if (limit == 1) set("Asset_Cost_Limit = 0");
            // One asset in four gets private use between 0.5 and 59.5, always a half value.
            if (random() % 4 == 0) {
                Db().Execute("UPDATE tblAsset SET Asset_Private_Use = ? WHERE Asset_Seq = ?",
                             static_cast<double>(random() % 60) + 0.5, seq);
            }
            // Fates 0 and 1 are sales, dated in the year or on 1 March 2023 before it. Fate 2 is a
            // write-off dated in the year. Fate 3 is a sale with no date, which Expected does not
            // treat as a disposal. Fates 4 to 19 leave the asset held.
            const int fate = static_cast<int>(random() % 20);
            if (fate == 0 || fate == 1) {
                // Sold in the year or before it; written off; a sale without a date.
                const Date sold = fate == 0 ? in_year() : D(2023, 3, 1);
                Db().Execute(
                    "UPDATE tblAsset SET Asset_Sold = 1, Asset_Date_Sold = ? WHERE Asset_Seq = ?",
                    sold, seq);
            } else if (fate == 2) {
                Db().Execute(
                    "UPDATE tblAsset SET Asset_Written_Off = 1, Asset_Date_Sold = ? "
                    "WHERE Asset_Seq = ?",
                    in_year(), seq);
            } else if (fate == 3) {
                set("Asset_Sold = 1");
            }
        }
        // 500 changes on keys drawn with repeats, so some assets collect several and many get
        // none.
        for (int i = 0; i < 500; ++i) {
            const int64_t seq = pick();
            const int kind = static_cast<int>(random() % 5);
            // Some dated before the year, and some on the day of another change.
            const Date on = random() % 6 == 0 ? D(2023, 1, 15) : in_year();
            if (kind <= 1) {
                AddTransaction(seq, kind == 0 ? kTransactionFreeze : kTransactionUnfreeze, on);
                // A quarter of freezes and unfreezes get the opposite transaction on the same day.
                if (random() % 4 == 0) {
                    AddTransaction(seq, kind == 0 ? kTransactionUnfreeze : kTransactionFreeze, on);
                }
            } else if (kind == 2) {
                // Revaluations of 1,000 to 20,999 dollars, one in five flagged as maintenance.
                Db().Execute(
                    "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
                    "Transaction_Date, Transaction_Revalue, Transaction_Maintenance) "
                    "VALUES (?, ?, ?, ?, ?)",
                    seq, kTransactionRevaluation, on, Dollars(1'000 + random() % 20'000),
                    random() % 5 == 0);
            } else if (kind == 3) {
                const int64_t to = groups[random() % groups.size()];
                // The from-group is read from the asset inside the insert, before the update below
                // moves it. Swapping the two statements would record the new group as both from
                // and to.
                Db().Execute(
                    "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
                    "Transaction_Date, Transaction_From_Group_Seq, Transaction_To_Group_Seq) "
                    "VALUES (?, ?, ?, "
                    "(SELECT Asset_Group_Seq FROM tblAsset WHERE Asset_Seq = ?), ?)",
                    seq, kTransactionGroupChange, on, seq, to);
                Db().Execute("UPDATE tblAsset SET Asset_Group_Seq = ? WHERE Asset_Seq = ?", to,
                             seq);
            } else {
                // Balancing amounts run from -1,000.00 to 2,999.99.
                Db().Execute(
                    "INSERT INTO tblBalance (Balance_Asset_Seq, Balance_Amount) VALUES (?, ?)", seq,
                    Money::FromCents(static_cast<int64_t>(random() % 400'000) - 100'000));
            }
        }
        // All the writes since `work` was opened are committed together.
        work.Commit();
    }

    // Doubles the register `times` times, each copy a new key.
    void CopyAssets(int times) {
        // Every column but Asset_Seq, so each copied row gets a new key from the table.
        std::string columns;
        auto info = Db().Prepare("SELECT name FROM pragma_table_info('tblAsset')");
        while (info.Step()) {
            if (info.Text(0) == "Asset_Seq") continue;
            columns += (columns.empty() ? "" : ", ") + info.Text(0);
        }
        for (int i = 0; i < times; ++i) {
            // Each pass selects every row present at that moment, including earlier copies, so the
            // row count doubles each time.
            Db().Execute("INSERT INTO tblAsset (" + columns + ") SELECT " + columns +
                         " FROM tblAsset ORDER BY Asset_Seq");
        }
    }

    // Only type and date are set, and the other transaction columns keep their defaults.
    void AddTransaction(int64_t seq, int type, Date on) {
        Db().Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
            "Transaction_Date) VALUES (?, ?, ?)",
            seq, type, on);
    }

    // Every asset's columns marked untouched, and no temporary lines.
    void Reset() {
        // Temporary history lines are cleared, and every asset's written columns are set to
        // kUntouched, so any value left after a run must have been written by it.
        ClearTemporaryHistory(file_);
        std::string assignments;
        for (const char* column :
             {"Asset_Book_YTD_Total", "Asset_Book_YTD", "Asset_Book_WDV", "Asset_Tax_YTD_Total",
              "Asset_Tax_YTD_Claimable_Total", "Asset_Tax_YTD_Notional_Total", "Asset_Tax_YTD",
              "Asset_Tax_YTD_Claimable", "Asset_Tax_YTD_Notional", "Asset_Tax_WDV",
              "Asset_Tax_WDV_Notional"}) {
            // Every column binds to ?1, so the single kUntouched argument fills all eleven.
            assignments += std::string(assignments.empty() ? "" : ", ") + column + " = ?1";
        }
        Db().Execute("UPDATE tblAsset SET " + assignments, kUntouched);
    }

    // What the runs wrote, by asset key.
    std::map<int64_t, Written> ReadWritten() {
        // Every asset row gets an entry, headers and unselected assets included, so
        // ExpectRunsMatch can check that they were left alone.
        std::map<int64_t, Written> written;
        auto rows = Db().Prepare(std::string("SELECT Asset_Seq, ") + kWrittenColumns +
                                 " FROM tblAsset ORDER BY Asset_Seq");
        while (rows.Step()) {
            Written& w = written[rows.Int(0)];
            for (int i = 1; i <= kAllColumns; ++i) w.columns.push_back(rows.GetMoney(i));
        }
        auto lines = Db().Prepare(
            "SELECT History_Asset_Seq, History_Description, History_Date, History_Book, "
            "History_Tax FROM tblHistory WHERE History_Temp <> 0 ORDER BY History_Seq");
        while (lines.Step()) {
            // Only temporary lines are read, which are the ones Reset cleared before the run.
            written[lines.Int(0)].lines.emplace_back(lines.Text(1), lines.GetDate(2),
                                                     lines.GetMoney(3), lines.GetMoney(4));
        }
        return written;
    }

    // The asset read on its own: its columns and lines after a book and a tax run to
    // `to`, or the period runs from `from` to `to`.
    Written Expected(int64_t seq, std::optional<Date> from, Date to) {
        // The asset is read on its own, the way the asset screen reads it, and its expected
        // columns and lines are worked out from that single read.
        TAsset asset(file_);
        EXPECT_TRUE(asset.LoadFromFileForTransaction(seq, false));
        Written w;
        // A disposal counts only when it has a date, so a sale entered without a date is worked
        // like a held asset.
        const bool disposed =
            (asset.fAsset_Sold || asset.fAsset_Written_Off) && asset.fAsset_Date_Sold.IsEntered();
        const Date sold = asset.fAsset_Date_Sold.DateOnly();
        // Only for period runs: an asset disposed before the period opens gets all-zero figures.
        const bool disposed_before = disposed && from && sold < from->DateOnly();
        // Disposed on or before `to`: the figures are still worked out, but no dated depreciation
        // line is added.
        const bool disposed_by = disposed && !(sold > to.DateOnly());
        // Frozen state at `to`, from the opening flag and the asset's transactions. A frozen asset
        // also gets no dated line.
        const bool frozen = IsFrozenAt(file_, seq, asset.fAsset_Open_Is_Frozen, to);
        // Book columns are compared rounded to cents, while the tax figures below are converted
        // without rounding.
        const auto cents = [](double dollars) { return RoundToCents(Money::FromDouble(dollars)); };

        EXPECT_TRUE(asset.GetAssetDepreciationForFinYearBook());
        TDepreciationYTD book;
        if (!disposed_before) {
            book = from ? asset.GetAssetDepreciationYTDBook(*from, to)
                        : asset.GetAssetDepreciationYTDBook(to);
        }
        w.columns = {cents(book.BookYTDTotal), cents(book.BookYTD), cents(book.BookWDV)};
        // Lines are expected only for runs to a date. Period runs write columns alone.
        if (!from) {
            // Under Full Depreciation at Purchase, the line is dated the acquisition date and is
            // added only when the year's book depreciation is positive. Otherwise the line carries
            // the depreciation since the last transaction, negated.
            if (asset.fAsset_Book_Depreciation_Method == kMethodFullDepreciation) {
                if (w.columns[1] > Money()) {
                    w.lines.emplace_back("Full Depreciation at Purchase",
                                         asset.fAsset_Date_Acquired, -w.columns[1], Money());
                }
            } else if (!frozen && !disposed_by) {
                w.lines.emplace_back(DepreciationToDescription(to), to,
                                     -cents(book.BookFromLastTransaction), Money());
            }
        }

        EXPECT_TRUE(asset.GetAssetDepreciationForFinYearTax());
        TDepreciationYTD tax;
        if (!disposed_before) {
            tax = from ? asset.GetAssetDepreciationYTDTax(*from, to)
                       : asset.GetAssetDepreciationYTDTax(to);
        }
        // Order matches the tax half of kWrittenColumns.
        for (double figure :
             {tax.TaxYTDTotal, tax.TaxYTDClaimableTotal, tax.TaxYTDNotionalTotal, tax.TaxYTD,
              tax.TaxYTDClaimable, tax.TaxYTDNotional, tax.TaxWDV, tax.TaxWDVNotional}) {
            w.columns.push_back(Money::FromDouble(figure));
        }
        const Money tax_ytd = Money::FromDouble(tax.TaxYTD);
        if (!from) {
            // Same rule as the book side, except the tax line carries the year's tax depreciation
            // (TaxYTD) rather than an amount since the last transaction.
            if (asset.fAsset_Tax_Depreciation_Method == kMethodFullDepreciation) {
                if (tax_ytd > Money()) {
                    w.lines.emplace_back("Full Depreciation at Purchase",
                                         asset.fAsset_Date_Acquired, Money(), -tax_ytd);
                }
            } else if (!frozen && !disposed_by) {
                w.lines.emplace_back(DepreciationToDescription(to), to, Money(), -tax_ytd);
            }
        }
        return w;
    }

    // Runs both sides over the selection and compares every asset: those selected with
    // what they give read alone, the others untouched.
    void ExpectRunsMatch(const AssetSelection& selection, const std::set<int64_t>& selected,
                         std::optional<Date> from, Date to) {
        // Reset runs before each case, so figures left by an earlier case cannot pass for this
        // case's output.
        Reset();
        const RunResult book = from ? BookDepreciationPeriodRun(file_, selection, *from, to)
                                    : BookDepreciationRun(file_, selection, to);
        ASSERT_TRUE(book.ok) << book.message;
        const RunResult tax = from ? TaxDepreciationPeriodRun(file_, selection, *from, to)
                                   : TaxDepreciationRun(file_, selection, to);
        ASSERT_TRUE(tax.ok) << tax.message;
        // The counts must equal the selected detail assets. Duplicate keys, headers and keys with
        // no asset must not be counted.
        EXPECT_EQ(book.assets, static_cast<int64_t>(selected.size()));
        EXPECT_EQ(tax.assets, static_cast<int64_t>(selected.size()));

        Money book_total;
        for (const auto& [seq, written] : ReadWritten()) {
            SCOPED_TRACE("asset " + std::to_string(seq));
            if (selected.count(seq)) {
                EXPECT_EQ(written, Expected(seq, from, to));
                // The first column is Book YTD Total. Its sum over the selected assets must equal
                // the run's reported total.
                book_total += written.columns[0];
            } else {
                EXPECT_EQ(written.columns, std::vector<Money>(kAllColumns, kUntouched));
                EXPECT_TRUE(written.lines.empty());
            }
        }
        EXPECT_EQ(book.ytd_total, book_total);
    }

    // The condition text is pasted into the query, and here it is always a literal from the tests.
    std::set<int64_t> Keys(const std::string& where) {
        std::set<int64_t> keys;
        auto rows = Db().Prepare("SELECT Asset_Seq FROM tblAsset WHERE " + where);
        while (rows.Step()) keys.insert(rows.Int(0));
        return keys;
    }
};

TEST_F(RunReadingTest, EveryAssetAsReadAlone) {
    BuildRegister();
    // Rows of type 128 are the assets the tests expect runs to write. Type 0 rows are headers and
    // stay untouched.
    const std::set<int64_t> details = Keys("Asset_Asset_Type = 128");
    // More than 1,000, so the runs must read at least two batches.
    ASSERT_GT(details.size(), 1000u);
    const std::set<int64_t> unpooled = Keys("Asset_Asset_Type = 128 AND Asset_Pooled = 0");
    // Pooled assets exist, so the unpooled selection is a strict subset.
    ASSERT_LT(unpooled.size(), details.size());

    // Every seventh key and the keys round the end of the first batch, given out of
    // order and twice over, with a header and a key no asset has.
    std::vector<int64_t> given;
    std::set<int64_t> picked;
    const int64_t header = *Keys("Asset_Asset_Type = 0").begin();
    // Keys 990 to 1010 straddle the end of the first batch of a thousand. Inserting each key at
    // the front and the back gives the keys in reverse and then in order, each twice.
    for (int64_t seq : Keys("Asset_Seq % 7 = 3 OR Asset_Seq BETWEEN 990 AND 1010")) {
        given.insert(given.begin(), seq);
        given.push_back(seq);
        if (details.count(seq)) picked.insert(seq);
    }
    // A header key and a key no asset has, both of which the runs must skip.
    given.push_back(header);
    given.push_back(999'999);

    struct Case {
        const char* name;
        AssetSelection selection;
        std::set<int64_t> selected;
        std::optional<Date> from;
        Date to;
    };
    // Four runs to a date (the year end, mid-December and the leap day) and two period runs, over
    // all assets, unpooled assets or the given keys.
    const std::vector<Case> cases = {
        {"all to the year end", AssetSelection::All(), details, std::nullopt, D(2024, 6, 30)},
        {"all to a date in the year", AssetSelection::All(), details, std::nullopt,
         D(2023, 12, 14)},
        {"unpooled to the year end", AssetSelection::UnpooledDetailAssets(), unpooled, std::nullopt,
         D(2024, 6, 30)},
        {"keys to a date in the year", AssetSelection::Of(given), picked, std::nullopt,
         D(2024, 2, 29)},
        {"all over a period", AssetSelection::All(), details, D(2023, 10, 1), D(2024, 3, 31)},
        {"keys over the year", AssetSelection::Of(given), picked, D(2023, 7, 1), D(2024, 6, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRunsMatch(c.selection, c.selected, c.from, c.to);
    }
}

// Each asset to its own policy's expiry; those without a policy, or whose policy has no
// expiry date, left alone.
TEST_F(RunReadingTest, ToEachPolicysExpiryAsReadAlone) {
    BuildRegister();
    // Inserts a policy with the expiry, or with NULL when none is given, and returns the new row's
    // key.
    const auto add_policy = [&](std::optional<Date> expiry) {
        if (expiry) {
            Db().Execute("INSERT INTO tblPolicy (Policy_Expiry_Date) VALUES (?)", *expiry);
        } else {
            Db().Execute("INSERT INTO tblPolicy (Policy_Expiry_Date) VALUES (NULL)");
        }
        return Db().LastInsertRowId();
    };
    const int64_t december = add_policy(D(2023, 12, 31));
    const int64_t march = add_policy(D(2024, 3, 15));
    const int64_t undated = add_policy(std::nullopt);
    // By key modulo 4: 0 and 1 get dated policies, 2 the undated one, and 3 no policy.
    Db().Execute(
        "UPDATE tblAsset SET Asset_Policy_Seq = CASE Asset_Seq % 4 WHEN 0 THEN ? WHEN 1 THEN ? "
        "WHEN 2 THEN ? ELSE 0 END",
        december, march, undated);
    Reset();
    RunSettings settings;
    // With this setting, each asset is run to its own policy's expiry instead of 30 June 2024.
    settings.use_policy_expiry = true;
    const RunResult book =
        BookDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30), settings);
    ASSERT_TRUE(book.ok) << book.message;
    const RunResult tax =
        TaxDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30), settings);
    ASSERT_TRUE(tax.ok) << tax.message;

    int64_t insured = 0;
    for (const auto& [seq, written] : ReadWritten()) {
        SCOPED_TRACE("asset " + std::to_string(seq));
        // Finds the expiry only for a detail asset whose policy has a date. Any other asset is
        // expected untouched.
        auto policy = Db().Prepare(
            "SELECT p.Policy_Expiry_Date FROM tblAsset a INNER JOIN tblPolicy p "
            "ON a.Asset_Policy_Seq = p.Policy_Seq WHERE a.Asset_Seq = ? "
            "AND a.Asset_Asset_Type = 128 AND p.Policy_Expiry_Date IS NOT NULL",
            seq);
        if (policy.Step()) {
            ++insured;
            EXPECT_EQ(written, Expected(seq, std::nullopt, policy.GetDate(0)));
        } else {
            EXPECT_EQ(written.columns, std::vector<Money>(kAllColumns, kUntouched));
            EXPECT_TRUE(written.lines.empty());
        }
    }
    // About half of the detail assets have a dated policy, well over 500.
    EXPECT_GT(insured, 500);
    EXPECT_EQ(book.assets, insured);
    EXPECT_EQ(tax.assets, insured);
}

// The insurance run over the same register: every insured asset whose policy expires in
// the range gets the written-down value it gives read on its own at that expiry (not
// rounded, as the run writes it); the rest keep theirs.
TEST_F(RunReadingTest, InsuranceRunAsReadAlone) {
    BuildRegister();
    const auto add_policy = [&](Date expiry) {
        Db().Execute("INSERT INTO tblPolicy (Policy_Expiry_Date) VALUES (?)", expiry);
        return Db().LastInsertRowId();
    };
    // October and May fall inside the range the run is given. September 2024 falls after its end.
    const int64_t october = add_policy(D(2023, 10, 31));
    const int64_t may = add_policy(D(2024, 5, 15));
    const int64_t later = add_policy(D(2024, 9, 30));
    Db().Execute(
        "UPDATE tblAsset SET Asset_Policy_Seq = CASE Asset_Seq % 4 WHEN 0 THEN ? WHEN 1 THEN ? "
        "WHEN 2 THEN ? ELSE 0 END",
        october, may, later);
    Reset();
    const RunResult result = InsuranceDepreciationRun(file_, D(2023, 7, 1), D(2024, 6, 30));
    ASSERT_TRUE(result.ok) << result.message;

    int64_t insured = 0;
    Money total;
    // With the conditions in the ON clause, every asset is still returned. The expiry is NULL for
    // headers, for assets without a policy and for policies expiring after 30 June 2024.
    auto rows = Db().Prepare(
        "SELECT a.Asset_Seq, a.Asset_Book_WDV, p.Policy_Expiry_Date FROM tblAsset a "
        "LEFT JOIN tblPolicy p ON a.Asset_Policy_Seq = p.Policy_Seq "
        "AND a.Asset_Asset_Type = 128 AND p.Policy_Expiry_Date <= ? ORDER BY a.Asset_Seq",
        D(2024, 6, 30));
    while (rows.Step()) {
        const int64_t seq = rows.Int(0);
        SCOPED_TRACE("asset " + std::to_string(seq));
        if (rows.IsNull(2)) {
            EXPECT_EQ(rows.GetMoney(1), kUntouched);
            continue;
        }
        ++insured;
        const Date expiry = rows.GetDate(2);
        TAsset asset(file_);
        ASSERT_TRUE(asset.LoadFromFileForTransaction(seq, false));
        Money expected;
        // Disposed on or before the expiry: the run is expected to write a zero value.
        const bool disposed = (asset.fAsset_Sold || asset.fAsset_Written_Off) &&
                              asset.fAsset_Date_Sold.IsEntered() &&
                              !(asset.fAsset_Date_Sold.DateOnly() > expiry);
        if (!disposed) {
            ASSERT_TRUE(asset.GetAssetDepreciationForFinYearBook());
            // Compared unrounded, exactly as the run writes Asset_Book_WDV.
            expected = Money::FromDouble(asset.GetAssetDepreciationYTDBook(expiry).BookWDV);
        }
        EXPECT_EQ(rows.GetMoney(1), expected);
        total += expected;
    }
    EXPECT_GT(insured, 500);
    EXPECT_EQ(result.assets, insured);
    // The run's reported total written-down value must equal the sum of the expected values of the
    // insured assets.
    EXPECT_EQ(result.wdv, total);
}

}  // namespace
}  // namespace quillfen
