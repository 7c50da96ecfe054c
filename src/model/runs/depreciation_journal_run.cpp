/*
 * Rebuilds tblDepnJournal, the depreciation journal for a book or tax period, as one run. The
 * table is emptied and then filled in order: first the depreciation already posted by transactions
 * in the period, then a general pool write-off for a tax run ending on the financial year-end, and
 * last the depreciation each selected asset earns in the period. AssetJournalLines gathers the
 * asset lines by cost centre, group, journal type and account and writes them once after the walk.
 */
#include "model/runs/depreciation_journal_run.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "common/countries.h"
#include "common/limits.h"
#include "data/company_file.h"
#include "model/depreciation/depreciation_engine.h"
#include "model/ledger/account_slots.h"
#include "model/ledger/account_types.h"
#include "model/ledger/depreciation_journal.h"
#include "model/runs/run_asset_stream.h"
#include "model/runs/run_frame.h"

namespace quillfen {
namespace {

// The account type whose default account takes the part of tax depreciation that cannot be
// claimed.
constexpr int kUnclaimableDepreciationType = 14;

// Depreciation already posted by transactions of the period: pool depreciation and
// the depreciation up to a disposal. Summed by the pool or group the line belongs to,
// its cost centre and its account.
constexpr const char* kPostedDepreciation = R"(
SELECT Entity, CostCentre, Account_Seq, Account_Type, SUM(Amount) FROM (
  SELECT CASE t.Transaction_Type
           WHEN 10 THEN -1 WHEN 14 THEN -2 WHEN 15 THEN -3 WHEN 16 THEN -4
           ELSE CASE WHEN a.Asset_Pool_Type < 0 THEN a.Asset_Pool_Type
                     ELSE COALESCE(a.Asset_Group_Seq, 0) END
         END AS Entity,
         CASE t.Transaction_Type
           WHEN 10 THEN -1 WHEN 14 THEN -2 WHEN 15 THEN -3 WHEN 16 THEN -4
           ELSE CASE WHEN a.Asset_Pool_Type < 0 THEN a.Asset_Pool_Type
                     ELSE COALESCE(a.Asset_CostCentre_Seq, 0) END
         END AS CostCentre,
         c.Account_Seq AS Account_Seq, c.Account_Type AS Account_Type,
         j.Journal_DR - j.Journal_CR AS Amount
  FROM tblJournal j
  INNER JOIN tblAccount c ON j.Journal_Account_Seq = c.Account_Seq
  INNER JOIN tblTransaction t ON j.Journal_Transaction_Seq = t.Transaction_Seq
  LEFT JOIN tblAsset a ON t.Transaction_Asset_Seq = a.Asset_Seq
  WHERE j.Journal_Depreciation <> 0 AND j.Journal_Book_Tax = ?
    AND t.Transaction_Type IN (1, 2, 10, 11, 12, 13, 14, 15, 16)
    AND c.Account_Type IN (3, 4, 7, 14, 16, 17, 18)
    AND j.Journal_Date >= ? AND j.Journal_Date <= ?
)
GROUP BY Entity, CostCentre, Account_Seq, Account_Type
ORDER BY Entity, CostCentre, Account_Seq)";

// A sum of DR minus CR above 0 becomes a debit, and one below 0 becomes a credit of its size. DR
// 500 and CR 200 give a debit of 300; DR 0 and CR 120 give a credit of 120. Sums of 0 add no row.
void AddPostedDepreciation(sql::Database& db, int book_tax, Date from, Date to) {
    std::vector<TDepreciationJournal> rows;
    {
        auto posted = db.Prepare(kPostedDepreciation, book_tax, from, to);
        while (posted.Step()) {
            const Money sum = posted.GetMoney(4);
            if (sum.IsZero()) continue;
            TDepreciationJournal row;
            row.fGroup_Seq = posted.Int(0);
            row.fCostCentre_Seq = posted.Int(1);
            row.fAccount_Seq = posted.Int(2);
            // Only a depreciation-expense account makes an expense line; every other account type
            // the query admits counts as accumulated.
            row.fJournalType = posted.Int(3) == kAccountTypeDepreciationExpense
                                   ? kDepnJournalExpense
                                   : kDepnJournalAccumulated;
            if (sum > Money()) {
                row.fDebit = sum;
            } else {
                row.fCredit = -sum;
            }
            rows.push_back(row);
        }
    }
    for (const TDepreciationJournal& row : rows) AddDepreciationJournalRow(db, row);
}

// Adds the write-off as a balanced pair for the general pool group: the amount is debited to its
// depreciation-expense account and credited to its pool account. Nothing is added unless the
// amount is above 0.
void AddGeneralPoolWriteOff(CompanyFile& file) {
    const Money balance = GeneralPoolWriteOff(file);
    if (!(balance > Money())) return;
    sql::Database& db = file.Db();
    TDepreciationJournal expense;
    expense.fGroup_Seq = kPoolGroupGeneral;
    expense.fJournalType = kDepnJournalAccumulated;
    expense.fAccount_Seq =
        GroupAccountOfType(db, kPoolGroupGeneral, kAccountTypeDepreciationExpense);
    expense.fDebit = balance;
    // The pool row starts as a copy so it shares the group and journal type; its debit is then
    // cleared.
    TDepreciationJournal pool = expense;
    pool.fAccount_Seq = GroupAccountOfType(db, kPoolGroupGeneral, kAccountTypeGeneralSBEPool);
    pool.fDebit = Money();
    pool.fCredit = balance;
    AddDepreciationJournalRow(db, expense);
    AddDepreciationJournalRow(db, pool);
}

// Each asset's journal lines of the period, gathered by the tblDepnJournal row they add to
// (cost centre, group, type and account) and written once at the end, so a run over a
// large register writes a row per group and account rather than per asset.
class AssetJournalLines {
  public:
    AssetJournalLines(CompanyFile& file, int book_tax, Date from, Date to)
        : file_(file),
          book_tax_(book_tax),
          from_(from),
          to_(to),
          year_(EngineYearOf(file.State())),
          new_zealand_(file.State().CountryIndex == kCountryNewZealand),
          unclaimable_(DefaultAccountOfType(file.Db(), kUnclaimableDepreciationType)) {}

    // Periods are built into periods_, a member reused for each asset. Only the part of a period
    // inside the run's dates counts: a period of 1 January to 31 December in a run of 1 July to 30
    // June is taken from 1 July to 31 December.
    void Add(const RunAsset& asset) {
        if (book_tax_ == kJournalTax) {
            BuildTaxPeriods(asset.engine, year_, asset.transactions, asset.balancing_sum, periods_);
        } else {
            BuildBookPeriods(asset.engine, year_, asset.transactions, periods_);
        }
        const bool disposed_by_end =
            asset.engine.date_sold.IsEntered() && !(asset.engine.date_sold.DateOnly() > to_);
        for (const TDepreciationForPeriod& period : periods_) {
            if (period.fDate_To.DateOnly() < from_ || period.fDate_From.DateOnly() > to_) continue;
            const Date f = std::max(period.fDate_From.DateOnly(), from_);
            const Date t = std::min(period.fDate_To.DateOnly(), to_);
            const int64_t group = period.fGroup_Seq;
            const int64_t centre = asset.cost_centre_seq;
            const int64_t accumulated = GroupAccount(group, kAccountTypeAccumulatedDepreciation);
            const int64_t expense = GroupAccount(group, kAccountTypeDepreciationExpense);
            // A book line balances by itself: the same amount is credited to accumulated
            // depreciation and debited to expense.
            if (book_tax_ == kJournalBook) {
                const Money x = Cents(
                    BookDepreciationForRange(periods_, f, t, asset.engine, year_).BookYTDTotal);
                AddLine(group, centre, kDepnJournalAccumulated, accumulated, Money(), x);
                AddLine(group, centre, kDepnJournalExpense, expense, x, Money());
                continue;
            }
            // A New Zealand asset is not depreciated in the year it is disposed of.
            if (new_zealand_ && disposed_by_end) continue;
            // A tax line credits the whole amount to accumulated depreciation and splits the
            // debit: a total of 1000 with 800 claimable debits 800 to expense and 200 to the
            // unclaimable account.
            const TDepreciationYTD ytd = TaxDepreciationForRange(
                periods_, f, t, period.fIsAccelerated, asset.engine, year_);
            const Money total = Cents(ytd.TaxYTDTotal);
            const Money claimable = Cents(ytd.TaxYTDClaimableTotal);
            AddLine(group, centre, kDepnJournalAccumulated, accumulated, Money(), total);
            AddLine(group, centre, kDepnJournalExpense, expense, claimable, Money());
            AddLine(group, centre, kDepnJournalExpense, unclaimable_, total - claimable, Money());
        }
    }

    // Writes one row per key, in the map's key order; call once, after every asset has been added.
    void Write() {
        for (const auto& [key, amounts] : rows_) {
            TDepreciationJournal row;
            row.fCostCentre_Seq = std::get<0>(key);
            row.fGroup_Seq = std::get<1>(key);
            row.fJournalType = std::get<2>(key);
            row.fAccount_Seq = std::get<3>(key);
            row.fDebit = amounts.first;
            row.fCredit = amounts.second;
            AddDepreciationJournalRow(file_.Db(), row);
        }
    }

  private:
    using Key = std::tuple<int64_t, int64_t, int, int64_t>;

    // A line whose amounts are both 0 adds nothing, as in the asset's own journal list.
    void AddLine(int64_t group, int64_t centre, int type, int64_t account, Money debit,
                 Money credit) {
        // Each amount is rounded to cents before it is summed, so a row's total is a sum of cent
        // amounts.
        if (debit.IsZero() && credit.IsZero()) return;
        auto& amounts = rows_[Key{centre, group, type, account}];
        amounts.first += RoundToCents(debit);
        amounts.second += RoundToCents(credit);
    }

    // Caches each group's account per type, so many assets in one group cost a single lookup.
    int64_t GroupAccount(int64_t group, int type) {
        const auto key = std::make_pair(group, type);
        const auto found = accounts_.find(key);
        if (found != accounts_.end()) return found->second;
        const int64_t account = GroupAccountOfType(file_.Db(), group, type);
        accounts_.emplace(key, account);
        return account;
    }

    static Money Cents(double dollars) { return RoundToCents(Money::FromDouble(dollars)); }

    CompanyFile& file_;
    int book_tax_;
    Date from_;
    Date to_;
    EngineYear year_;
    bool new_zealand_;
    int64_t unclaimable_;
    TDepreciationForPeriodList periods_;
    std::map<std::pair<int64_t, int>, int64_t> accounts_;
    std::map<Key, std::pair<Money, Money>> rows_;
};

}  // namespace

// Returns 0 unless tblSystem marks the general pool as full, the year has a tblGeneralPooling row,
// and the balance before depreciation is below the full-depreciation limit. That balance is
// opening plus pooled plus adjustments less sales. The result is that balance less the
// depreciation already recorded: 10000 + 2000 + 0 − 3000 = 9000 under the limit, with 1500
// recorded, gives 7500.
Money GeneralPoolWriteOff(CompanyFile& file) {
    const CompanyFileState& state = file.State();
    sql::Database& db = file.Db();
    if (!db.LookupBoolean("SELECT System_GeneralPool_Full FROM tblSystem")) return Money();
    // A financial year is named by the calendar year it ends in.
    const int year = state.FinYearEnd.Year();
    auto row = db.Prepare(
        "SELECT GeneralPooling_Open_Balance, GeneralPooling_Assets_Pooled, "
        "GeneralPooling_Adjustments, GeneralPooling_Depreciation, GeneralPooling_Sales "
        "FROM tblGeneralPooling WHERE GeneralPooling_Fin_Year = ?",
        year);
    if (!row.Step()) return Money();
    const Money before_depreciation =
        row.GetMoney(0) + row.GetMoney(1) + row.GetMoney(2) - row.GetMoney(4);
    const Money limit = FullDepreciationLimit(state.FinYearEnd, state.CountryIndex, state.STS);
    if (!(before_depreciation < limit)) return Money();
    return before_depreciation - row.GetMoney(3);
}

RunResult DepreciationJournalRun(CompanyFile& file, int book_tax, Date date_from, Date date_to) {
    const char* caption = book_tax == kJournalTax ? kTaxRunCaption : kBookRunCaption;
    // The old journal is deleted first, so each run replaces it whole; the asset lines go in last,
    // through lines.Write.
    return RunAsOneUnit(file, caption, [&](RunResult& result) {
        sql::Database& db = file.Db();
        const Date from = date_from.DateOnly();
        const Date to = date_to.DateOnly();
        db.Execute("DELETE FROM tblDepnJournal");
        AddPostedDepreciation(db, book_tax, from, to);
        // The write-off is added only for a tax run that ends on the financial year-end itself.
        if (book_tax == kJournalTax && to == file.State().FinYearEnd.DateOnly()) {
            AddGeneralPoolWriteOff(file);
        }

        // Pooled assets depreciate with their pool, whose lines were posted above.
        const AssetSelection selection = book_tax == kJournalTax
                                             ? AssetSelection::UnpooledDetailAssets()
                                             : AssetSelection::All();
        RunAssetNeeds needs;
        // Balancing sums are read only for a tax run, since only the tax periods are built with
        // them.
        needs.balancing_sums = book_tax == kJournalTax;
        RunAssetStream stream(file, selection, needs);
        // The progress total is the selection's count, taken before the walk starts.
        RunProgress progress(file.prompter(), stream.Count());
        AssetJournalLines lines(file, book_tax, from, to);
        while (const RunAsset* asset = stream.Next()) {
            progress.Step(asset->description);
            lines.Add(*asset);
            ++result.assets;
        }
        lines.Write();
    });
}

}  // namespace quillfen
