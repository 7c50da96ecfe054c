// The pool roll of the year end. Every pool's closing year is read from its year row,
// the new year's movements are posted as transactions with pool journals, and the
// year rows are then rebuilt from the pool journals, so the journals are what the new
// rows show.

#include "model/pools/year_end_pool_roll.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/fin_year.h"
#include "common/limits.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/assets/history.h"
#include "model/depreciation/depreciation_period.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/pools/low_value_pool_entry.h"
#include "model/pools/pool_ledger.h"
#include "model/pools/pool_rates.h"
#include "model/pools/year_end_pool_posting.h"

namespace quillfen {
namespace {

constexpr int kTypeAssignLowValue = 2;
constexpr int kTypeSoftwareDepreciation = 16;
constexpr int kTypePoolTransfer = 25;

constexpr const char* kAssignLowValueText = "Assign Asset to Low-Value Pool";
constexpr const char* kProcessingLowValueStatus = "Processing Low-Value Pool";
constexpr const char* kClassifyStatus = "Classify Low-Value Assets for pool";

// Same fixed limit that WrittenOffWhole uses for the long-life pool.
const Money kLongLifeWriteOffLimit = Money::FromDollars(1000);

struct RollYear {
    int closing = 0;  // Y, the year being closed
    Date closing_end;
    Date new_start;
    Date new_end;
};

// The new year starts the day after the closing year's end. Its end comes from FinYearOf rather
// than adding a year to the old end.
RollYear RollYearOf(const CompanyFileState& state) {
    RollYear y;
    y.closing = state.CurrentYear;
    y.closing_end = state.FinYearEnd;
    y.new_start = state.FinYearEnd.AddDays(1);
    // The new year's own last day (a February year end moves with leap years).
    y.new_end = FinYearOf(y.new_start, state.FirstMonth).end;
    return y;
}

void Report(const YearEndProgress& progress, const std::string& status, int64_t done,
            int64_t total) {
    if (progress) progress(status, done, total);
}

// ------------------------------------------------------------------ low-value pool

Money LowValueClosing(sql::Database& db, int year) {
    // Null columns count as zero: closing equals opening plus pooled plus adjustments, less
    // depreciation and sales, for the given year's row.
    return db.LookupCurrency(
        "SELECT COALESCE(Pooling_Open_Balance, 0) + COALESCE(Pooling_Assets_Pooled, 0) + "
        "COALESCE(Pooling_Adjustments, 0) - COALESCE(Pooling_Depreciation, 0) - "
        "COALESCE(Pooling_Sales, 0) FROM tblPooling WHERE Pooling_Fin_Year = ?",
        year);
}

// An existing row keeps its other figures and only gets its opening balance overwritten. Otherwise
// a row is inserted with zero movements.
void OpenLowValueYear(sql::Database& db, int year, Money opening) {
    if (db.LookupInteger("SELECT COUNT(*) FROM tblPooling WHERE Pooling_Fin_Year = ?", year) > 0) {
        db.Execute("UPDATE tblPooling SET Pooling_Open_Balance = ? WHERE Pooling_Fin_Year = ?",
                   opening, year);
        return;
    }
    db.Execute(
        "INSERT INTO tblPooling (Pooling_Fin_Year, Pooling_Open_Balance, Pooling_Assets_Pooled, "
        "Pooling_Adjustments, Pooling_Depreciation, Pooling_Sales) VALUES (?, ?, 0, 0, 0, 0)",
        year, opening);
}

// A pool's depreciation for a year as one transaction: DR the expense, CR the pool,
// with its pool journal. Lines marked as depreciation stay out of the year's account
// balances; the general and long-life pools' credit is left unmarked, so a write-off in
// the closing year brings the pool account down with the pool.
struct PoolDepreciationKind {
    int type;
    const char* description;
    int pool_type;
    int expense_slot;
    int pool_slot;
    // Whether the pool-side credit is marked as depreciation. Only the low-value kind marks it.
    bool credit_marked;
};

constexpr PoolDepreciationKind kLowValueDepreciation{
    10, "EOY Pool Depreciation", kLowValuePool, kSlotLowValuePoolExpense, kSlotLowValuePool, true};
constexpr PoolDepreciationKind kGeneralDepreciation{
    14,   "EOY General Pool Depreciation", kGeneralPool, kSlotGeneralPoolExpense, kSlotGeneralPool,
    false};
constexpr PoolDepreciationKind kTransferredDepreciation{14,
                                                        "Depreciation of transferred assets",
                                                        kGeneralPool,
                                                        kSlotGeneralPoolExpense,
                                                        kSlotGeneralPool,
                                                        false};
constexpr PoolDepreciationKind kLongLifeDepreciation{15,
                                                     "EOY Long Life Pool Depreciation",
                                                     kLongLifePool,
                                                     kSlotLongLifePoolExpense,
                                                     kSlotLongLifePool,
                                                     false};

// The transaction date and the lines' date can differ: the low-value roll dates its transaction at
// the new year's end but its lines on the first day. The pool journal records the amount as
// depreciation of fin_year.
void PostPoolDepreciation(CompanyFile& file, const AccountSlots& slots,
                          const PoolDepreciationKind& kind, Date transaction_date, Date lines_date,
                          int fin_year, Money amount) {
    YearEndPoolPosting posting(file.Db(), slots,
                               {0, kind.type, kind.description, transaction_date, Money()});
    posting.Header(lines_date);
    posting.Debit(kind.expense_slot, amount, lines_date, true, true);
    posting.Credit(kind.pool_slot, amount, lines_date, false, kind.credit_marked);
    AddPoolJournal(file, posting.Seq(), fin_year, kind.pool_type, Money(), amount, Money(),
                   Money());
}

// A low-cost asset marked for the pool enters it on the first day of the new year at
// its closing tax value; its first depreciation in the pool is the old-asset rate.
void AssignToLowValuePool(CompanyFile& file, YearEndSlots& accounts, TAsset& asset,
                          const PoolSettings& settings, const RollYear& year, Money ytd,
                          Money wdv) {
    sql::Database& db = file.Db();
    const long double private_use = asset.fAsset_Private_Use;
    // Example: a tax WDV of $800 with 25 private use pools $600 and leaves $200 as the private
    // part.
    const Money pooled = RoundToCents(wdv - MulDiv(wdv, private_use, 100));
    // The private part is what the pool does not take, in whole cents like the rest.
    const Money private_part = wdv - pooled;
    // Worked from the unrounded business share, not from pooled. At a rate of 18.75, the example
    // gives 0.1875 × 75 × $800 / 100 = $112.50.
    const Money depreciation = RoundToCents(
        Money::FromRawRounded(settings.low_value_rates[1].ToLongDouble() / 100 *
                              (100 - private_use) * static_cast<long double>(wdv.Raw()) / 100));
    const Money accumulated = asset.fAsset_Tax_Prior_Depn + ytd;

    const AccountSlots& slots = accounts.OfGroup(asset.fAsset_Group_Seq);
    const Date on = year.new_start;
    YearEndPoolPosting posting(
        db, slots, {asset.fAsset_Seq, kTypeAssignLowValue, kAssignLowValueText, on, pooled});
    posting.Header(on);
    posting.Debit(kSlotAccumulatedDepreciation, accumulated, on, true);
    // Debits total the cost whatever wdv is: accumulated depreciation, plus this line, plus the
    // private part. When wdv equals cost less accumulated, this line equals pooled.
    posting.Debit(kSlotLowValuePool, asset.fAsset_Cost - accumulated - private_part, on);
    posting.Debit(kSlotLowValuePoolPrivateUse, private_part, on);
    posting.Credit(kSlotAssetsAtCost, asset.fAsset_Cost, on);
    posting.Debit(kSlotLowValuePoolExpense, depreciation, on, true, true);
    posting.Credit(kSlotLowValuePool, depreciation, on, false, true);
    // The assignment's journal belongs to the new year, not the closing one.
    AddPoolJournal(file, posting.Seq(), year.closing + 1, kLowValuePool, Money(), depreciation,
                   Money(), pooled);

    HistoryLine line;
    // Unlike the small-business assignment, this history line is not linked to the posting.
    line.transaction_seq = kHistoryNoTransaction;
    line.asset_seq = asset.fAsset_Seq;
    line.date = on;
    line.description = kAssignLowValueText;
    line.tax = -wdv;
    WriteHistoryLine(db, line);
}

void ClassifyLowValueAssets(CompanyFile& file, YearEndSlots& accounts, const PoolSettings& settings,
                            const RollYear& year, const YearEndProgress& progress) {
    sql::Database& db = file.Db();
    // Assets already pooled under diminishing value are moved to the low-value method before the
    // new candidates are tested.
    db.Execute(
        "UPDATE tblAsset SET Asset_Tax_Depreciation_Method = ? "
        "WHERE Asset_Tax_Depreciation_Method = ? AND Asset_Pooled = 1",
        kMethodPooledLowValue, kMethodDiminishingValue);

    // Only assets that can pass the entry test are loaded and depreciated: the rest of
    // the test needs nothing but their row.
    std::vector<int64_t> keys;
    {
        auto st = db.Prepare(
            "SELECT Asset_Seq FROM tblAsset WHERE Asset_Sold = 0 AND Asset_Written_Off = 0 "
            "AND Asset_Pooled = 0 AND Asset_Pooled_In_Future = 1 AND Asset_In_Service = 1 "
            "AND Asset_Tax_Depreciation_Method = ? ORDER BY Asset_Seq",
            kMethodDiminishingValue);
        while (st.Step()) keys.push_back(st.Int(0));
    }
    const int64_t total = static_cast<int64_t>(keys.size());
    int64_t done = 0;
    Report(progress, kClassifyStatus, done, total);
    for (int64_t key : keys) {
        TAsset asset(file);
        // A failure to load an asset or work out its depreciation throws, naming the asset's seq.
        // This ends the classification at that asset.
        if (!asset.LoadFromFile(key) || !asset.GetAssetDepreciationForFinYearTax()) {
            throw std::runtime_error("The asset " + std::to_string(key) +
                                     " could not be read for the low-value pool.");
        }
        // The year-to-date figures are taken at the closing year's end. That gives the WDV the
        // asset enters the pool with and the depreciation added to its prior total.
        const TDepreciationYTD ytd = asset.GetAssetDepreciationYTDTax(year.closing_end);
        const Money wdv = MoneyOfDollars(ytd.TaxWDV);
        LowValuePoolCandidate candidate;
        candidate.sold = asset.fAsset_Sold;
        candidate.written_off = asset.fAsset_Written_Off;
        candidate.in_service = asset.fAsset_In_Service;
        candidate.pooled = asset.fAsset_Pooled;
        candidate.pooled_in_future = asset.fAsset_Pooled_In_Future;
        candidate.tax_method = asset.fAsset_Tax_Depreciation_Method;
        candidate.tax_wdv = wdv;
        // The full entry test, including the value against the pooling limit, is decided here; the
        // query above only pre-filters.
        if (EntersLowValuePoolAtYearEnd(candidate, settings.pooling_limit)) {
            AssignToLowValuePool(file, accounts, asset, settings, year,
                                 MoneyOfDollars(ytd.TaxYTDTotal), wdv);
        }
        Report(progress, kClassifyStatus, ++done, total);
    }
}

// Outside the post-2001 regime in the closing year, both closing and depreciation stay zero, so
// the new year opens at zero with nothing posted.
void RollLowValuePool(CompanyFile& file, const PoolRollChoices& choices,
                      const PoolSettings& settings, YearEndSlots& accounts, const RollYear& year,
                      const YearEndProgress& progress) {
    Report(progress, kProcessingLowValueStatus, 0, 0);
    const CompanyFileState& state = file.State();
    sql::Database& db = file.Db();
    Money closing;
    Money depreciation;
    if (state.Regime.Post2001) {
        // A negative closing balance is carried as zero. Example: a closing balance of $2000 at a
        // rate of 37.5 gives $750 of depreciation.
        closing = std::max(LowValueClosing(db, year.closing), Money());
        depreciation = PercentOf(closing, settings.low_value_rates[2]);
    }
    OpenLowValueYear(db, year.closing + 1, closing);
    // The whole new year's depreciation on the carried balance, booked on its first day.
    if (depreciation > Money()) {
        // The transaction is dated at the new year's end and its lines on the first day.
        PostPoolDepreciation(file, accounts.Defaults(), kLowValueDepreciation, year.new_end,
                             year.new_start, year.closing + 1, depreciation);
    }
    if (ClassifiesLowValueAssets(state, choices))
        ClassifyLowValueAssets(file, accounts, settings, year, progress);
}

// ------------------------------------------------------------------ general and long-life pools

// What the general and long-life step carries into the new year's rows.
struct SbeCarry {
    Money general_closing;       // G
    Money general_depreciation;  // H, including the transferred assets' depreciation
    Money transferred;           // W
    Money long_life_closing;     // C
    Money long_life_depreciation;
};

struct YearRowBalances {
    Money before_depreciation;
    Money closing;
};

// With no row for the year, both balances are zero.
YearRowBalances GeneralBalances(sql::Database& db, int year) {
    YearRowBalances b;
    auto st = db.Prepare(
        "SELECT COALESCE(GeneralPooling_Open_Balance, 0) + COALESCE(GeneralPooling_Assets_Pooled, "
        "0) "
        "+ COALESCE(GeneralPooling_Adjustments, 0) - COALESCE(GeneralPooling_Sales, 0), "
        "COALESCE(GeneralPooling_Depreciation, 0) FROM tblGeneralPooling "
        "WHERE GeneralPooling_Fin_Year = ?",
        year);
    if (st.Step()) {
        b.before_depreciation = st.GetMoney(0);
        b.closing = b.before_depreciation - st.GetMoney(1);
    }
    return b;
}

YearRowBalances LongLifeBalances(sql::Database& db, int year) {
    YearRowBalances b;
    auto st = db.Prepare(
        "SELECT COALESCE(LongLifePooling_Open_Balance, 0) + COALESCE(LongLifePooling_Adjustments, "
        "0) "
        "+ COALESCE(LongLifePooling_Assets_Pooled, 0) - COALESCE(LongLifePooling_Sales, 0), "
        "COALESCE(LongLifePooling_Depreciation, 0) FROM tblLongLifePooling "
        "WHERE LongLifePooling_Fin_Year = ?",
        year);
    if (st.Step()) {
        b.before_depreciation = st.GetMoney(0);
        b.closing = b.before_depreciation - st.GetMoney(1);
    }
    return b;
}

// The closing long-life pool moves into the general pool as an adjustment of each, and
// its assets become general-pool assets. The move itself posts no ledger lines.
void TransferLongLifePool(CompanyFile& file, const AccountSlots& slots,
                          const PoolSettings& settings, const RollYear& year, Money closing,
                          SbeCarry& carry) {
    // Two transfer transactions carry only pool journals: +closing as a general adjustment and
    // −closing as a long-life adjustment. They write no header or lines. Example: a $5000 closing
    // moves $5000 across.
    sql::Database& db = file.Db();
    const int next = year.closing + 1;
    carry.transferred = closing;
    if (!closing.IsZero()) {
        YearEndPoolPosting from(db, slots,
                                {0, kTypePoolTransfer, "Transfer closing value from Long Life Pool",
                                 year.new_start, Money()});
        AddPoolJournal(file, from.Seq(), next, kGeneralPool, Money(), Money(), closing, Money());
        YearEndPoolPosting to(db, slots,
                              {0, kTypePoolTransfer, "Transfer closing value to General Pool",
                               year.new_start, Money()});
        AddPoolJournal(file, to.Seq(), next, kLongLifePool, Money(), Money(), -closing, Money());
    }
    // The transferred value is depreciated at the general rate for carried balances, on the new
    // year's first day, and the amount is added to the general pool's carried depreciation.
    const Money depreciation = PercentOf(closing, settings.general_rates[2]);
    carry.general_depreciation += depreciation;
    if (depreciation > Money()) {
        PostPoolDepreciation(file, slots, kTransferredDepreciation, year.new_start, year.new_start,
                             next, depreciation);
    }
    // Every asset still typed as long-life becomes a general-pool asset with the pooled general
    // method.
    db.Execute(
        "UPDATE tblAsset SET Asset_Pool_Type = ?, Asset_Tax_Depreciation_Method = ? "
        "WHERE Asset_Pool_Type = ?",
        kGeneralPool, kMethodPooledGeneral, kLongLifePool);
}

// The write-off choices come from the caller, not from the settings' general_full and
// long_life_full flags. The tests are strict: a general balance must be below the
// full-depreciation limit, and a long-life balance below $1000.
SbeCarry RollGeneralAndLongLifePools(CompanyFile& file, const PoolRollChoices& choices,
                                     const PoolSettings& settings, const AccountSlots& slots,
                                     const RollYear& year) {
    const CompanyFileState& state = file.State();
    sql::Database& db = file.Db();
    const int next = year.closing + 1;
    SbeCarry carry;

    const YearRowBalances general = GeneralBalances(db, year.closing);
    carry.general_closing = general.closing;
    // Example: $800 before depreciation with $120 stored gives a closing value of $680. That is
    // posted as closing-year depreciation, and the new year opens at zero.
    if (choices.general_pool_write_off &&
        settings.full_depreciation_limit > general.before_depreciation) {
        // A small balance is written off in the closing year and the pool starts again
        // from nothing.
        if (general.closing > Money()) {
            PostPoolDepreciation(file, slots, kGeneralDepreciation, year.closing_end,
                                 year.closing_end, year.closing, general.closing);
        }
        carry.general_closing = Money();
    } else {
        // Example: a closing value of $10,000 at a rate of 30 posts $3000, dated at the new year's
        // end and recorded in the new year's journal.
        const Money depreciation = PercentOf(general.closing, settings.general_rates[2]);
        if (depreciation > Money()) {
            carry.general_depreciation = depreciation;
            PostPoolDepreciation(file, slots, kGeneralDepreciation, year.new_end, year.new_end,
                                 next, depreciation);
        }
    }

    const YearRowBalances long_life = LongLifeBalances(db, year.closing);
    carry.long_life_closing = long_life.closing;
    // The transfer is forced only in the year the regime first closes the long-life pool.
    // Otherwise it runs only on request.
    const bool pool_closes =
        !state.Regime.LongLifePoolClosed && state.Regime.LongLifePoolClosedNext;
    // A transfer takes precedence over a long-life write-off.
    if (pool_closes || choices.move_long_life_to_general) {
        TransferLongLifePool(file, slots, settings, year, long_life.closing, carry);
    } else if (choices.long_life_pool_write_off &&
               long_life.before_depreciation < kLongLifeWriteOffLimit) {
        // Written off in the closing year with a pool journal, as the general pool is,
        // so the rebuild of the rows keeps it.
        if (long_life.closing > Money()) {
            PostPoolDepreciation(file, slots, kLongLifeDepreciation, year.closing_end,
                                 year.closing_end, year.closing, long_life.closing);
        }
        carry.long_life_closing = Money();
    } else {
        const Money depreciation = PercentOf(long_life.closing, settings.long_life_rates[2]);
        if (depreciation > Money()) {
            carry.long_life_depreciation = depreciation;
            // Long-life depreciation is dated on the new year's first day, while the general
            // pool's uses the new year's end.
            PostPoolDepreciation(file, slots, kLongLifeDepreciation, year.new_start, year.new_start,
                                 next, depreciation);
        }
    }

    // The luxury-car tax thresholds of the new year.
    db.Execute("UPDATE tblTax SET Tax_LCT_Threshold = ? WHERE Tax_Type = 1",
               LCTThreshold(false, year.new_start));
    db.Execute("UPDATE tblTax SET Tax_LCT_Threshold_E = ? WHERE Tax_Type = 1",
               LCTThreshold(true, year.new_start));
    return carry;
}

// The new year's general and long-life rows. A row a pool journal above has already
// made is left to the rebuild from the journals that follows.
void OpenSbePoolRows(sql::Database& db, const RollYear& year, const SbeCarry& carry) {
    // Only missing rows are inserted, with the carried closing as the opening balance. The
    // transferred value is added as a general adjustment and subtracted as a long-life one, so a
    // $5000 transfer shows as $5000 and −$5000.
    const int next = year.closing + 1;
    if (db.LookupInteger("SELECT COUNT(*) FROM tblGeneralPooling WHERE GeneralPooling_Fin_Year = ?",
                         next) == 0) {
        db.Execute(
            "INSERT INTO tblGeneralPooling (GeneralPooling_Fin_Year, GeneralPooling_Open_Balance, "
            "GeneralPooling_Assets_Pooled, GeneralPooling_Adjustments, "
            "GeneralPooling_Depreciation, "
            "GeneralPooling_Sales) VALUES (?, ?, 0, ?, ?, 0)",
            next, carry.general_closing, carry.transferred, carry.general_depreciation);
    }
    if (db.LookupInteger(
            "SELECT COUNT(*) FROM tblLongLifePooling WHERE LongLifePooling_Fin_Year = ?", next) ==
        0) {
        db.Execute(
            "INSERT INTO tblLongLifePooling (LongLifePooling_Fin_Year, "
            "LongLifePooling_Open_Balance, "
            "LongLifePooling_Assets_Pooled, LongLifePooling_Adjustments, "
            "LongLifePooling_Depreciation, "
            "LongLifePooling_Sales) VALUES (?, ?, 0, ?, ?, 0)",
            next, carry.long_life_closing, -carry.transferred, carry.long_life_depreciation);
    }
}

// ------------------------------------------------------------------ software pool

struct SoftwareRow {
    // The row ID lets the advance update exactly the row that was read.
    int64_t rowid = 0;
    Money pooled;
    Money rate;
};

// The rows at a year in the pool with the rate of one of their years (1..5).
std::vector<SoftwareRow> SoftwareRowsAt(sql::Database& db, int year_in_pool, int rate_year) {
    static const char* const kRateColumns[] = {
        "SoftwarePooling_Year_1_Rate", "SoftwarePooling_Year_2_Rate", "SoftwarePooling_Year_3_Rate",
        "SoftwarePooling_Year_4_Rate", "SoftwarePooling_Year_5_Rate"};
    std::vector<SoftwareRow> rows;
    // The rate_year value, 1 to 5, picks the rate column. Nulls read as zero.
    auto st = db.Prepare(
        std::string("SELECT rowid, COALESCE(SoftwarePooling_Assets_Pooled, 0), COALESCE(") +
            kRateColumns[rate_year - 1] +
            ", 0) FROM tblSoftwarePooling WHERE SoftwarePooling_Year_In_Pool = ? "
            "ORDER BY SoftwarePooling_Fin_Year",
        year_in_pool);
    while (st.Step()) rows.push_back({st.Int(0), st.GetMoney(1), st.GetMoney(2)});
    return rows;
}

void RollSoftwarePool(CompanyFile& file, const PoolRollChoices& choices, const AccountSlots& slots,
                      const RollYear& year) {
    sql::Database& db = file.Db();
    // Rows finishing year four move to year five first, so they take no further depreciation
    // below.
    db.Execute(
        "UPDATE tblSoftwarePooling SET SoftwarePooling_Year_In_Pool = 5 "
        "WHERE SoftwarePooling_Year_In_Pool = 4");

    // Each row's depreciation of its next year in the pool, booked on the new year's
    // first day. The rows' own figures come from their rates, so no pool journal.
    std::vector<Money> amounts;
    // Rows at year k−1 are depreciated at the rate for year k+1, covering rows in their first to
    // fourth years.
    for (int k = 1; k <= 4; ++k) {
        for (const SoftwareRow& row : SoftwareRowsAt(db, k - 1, k + 1)) {
            const Money amount = PercentOf(row.pooled, row.rate);
            if (amount > Money()) amounts.push_back(amount);
        }
    }
    // All amounts go into one transaction with a single header. Each pair starts a group, and only
    // the expense side is marked as depreciation.
    if (!amounts.empty()) {
        YearEndPoolPosting posting(db, slots,
                                   {0, kTypeSoftwareDepreciation, "EOY Software Pool Depreciation",
                                    year.new_start, Money()});
        posting.Header(year.new_start);
        for (Money amount : amounts) {
            posting.Debit(kSlotSoftwarePoolExpense, amount, year.new_start, true, true);
            posting.Credit(kSlotSoftwarePool, amount, year.new_start);
        }
    }

    // Advance the rows, the oldest first so none moves twice.
    db.Execute(
        "UPDATE tblSoftwarePooling SET SoftwarePooling_Depreciation_5 = "
        "COALESCE(SoftwarePooling_Assets_Pooled, 0) - COALESCE(SoftwarePooling_Depreciation_4, 0) "
        "- "
        "COALESCE(SoftwarePooling_Depreciation_3, 0) - COALESCE(SoftwarePooling_Depreciation_2, 0) "
        "- "
        "COALESCE(SoftwarePooling_Depreciation_1, 0), SoftwarePooling_Year_In_Pool = 4 "
        "WHERE SoftwarePooling_Year_In_Pool = 3");
    static const char* const kAdvance[] = {
        "UPDATE tblSoftwarePooling SET SoftwarePooling_Depreciation_4 = ?, "
        "SoftwarePooling_Year_In_Pool = 3 WHERE rowid = ?",
        "UPDATE tblSoftwarePooling SET SoftwarePooling_Depreciation_3 = ?, "
        "SoftwarePooling_Year_In_Pool = 2 WHERE rowid = ?",
        "UPDATE tblSoftwarePooling SET SoftwarePooling_Depreciation_2 = ?, "
        "SoftwarePooling_Year_In_Pool = 1 WHERE rowid = ?"};
    // Rows move from year 2 to 3, then from 1 to 2, then from 0 to 1. Each takes PercentOf its
    // pooled value at the rate for the year it enters: $900 at 30 gives $270.
    for (int from = 2; from >= 0; --from) {
        for (const SoftwareRow& row : SoftwareRowsAt(db, from, from + 2)) {
            db.Execute(kAdvance[2 - from], PercentOf(row.pooled, row.rate), row.rowid);
        }
    }

    const int next = year.closing + 1;
    const auto& r = choices.software_rates;
    // An existing new-year row only gets its rates replaced. Otherwise a row is inserted at year 0
    // with nothing pooled.
    if (db.LookupInteger(
            "SELECT COUNT(*) FROM tblSoftwarePooling WHERE SoftwarePooling_Fin_Year = ?", next) >
        0) {
        db.Execute(
            "UPDATE tblSoftwarePooling SET SoftwarePooling_Year_1_Rate = ?, "
            "SoftwarePooling_Year_2_Rate = ?, "
            "SoftwarePooling_Year_3_Rate = ?, SoftwarePooling_Year_4_Rate = ?, "
            "SoftwarePooling_Year_5_Rate = ? WHERE SoftwarePooling_Fin_Year = ?",
            r[0], r[1], r[2], r[3], r[4], next);
        return;
    }
    db.Execute(
        "INSERT INTO tblSoftwarePooling (SoftwarePooling_Fin_Year, SoftwarePooling_Year_In_Pool, "
        "SoftwarePooling_Assets_Pooled, SoftwarePooling_Depreciation_1, "
        "SoftwarePooling_Depreciation_2, "
        "SoftwarePooling_Depreciation_3, SoftwarePooling_Depreciation_4, "
        "SoftwarePooling_Depreciation_5, "
        "SoftwarePooling_Year_1_Rate, SoftwarePooling_Year_2_Rate, SoftwarePooling_Year_3_Rate, "
        "SoftwarePooling_Year_4_Rate, SoftwarePooling_Year_5_Rate) "
        "VALUES (?, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?)",
        next, r[0], r[1], r[2], r[3], r[4]);
}

}  // namespace

// True only when the next year is under the post-2001 regime, the low-value pool was active, and
// small-business rules do not apply next year.
bool ClassifiesLowValueAssets(const CompanyFileState& closing_year,
                              const PoolRollChoices& choices) {
    return closing_year.Regime.Post2001Next && choices.low_value_pool_was_active &&
           !choices.sbe_next;
}

// The order matters. The low-value roll and the general and long-life roll write pool journals
// first, then the new year's rows are opened, and then all three pools are rebuilt from the
// journals. The software pool rolls last because its rows are not rebuilt from journals.
void YearEndPoolRoll(CompanyFile& file, const PoolRollChoices& choices,
                     const YearEndProgress& progress) {
    const CompanyFileState& state = file.State();
    const RollYear year = RollYearOf(state);
    // The settings as just stored: the new year's rates and limit.
    const PoolSettings settings = LoadPoolSettings(file);
    YearEndSlots accounts(file.Db());
    const AccountSlots& slots = accounts.Defaults();

    const bool rolls_low_value = state.Regime.Post2001Next && choices.low_value_pool_was_active;
    if (rolls_low_value) RollLowValuePool(file, choices, settings, accounts, year, progress);
    // When small-business rules did not apply in the closing year, the carry stays zero, so any
    // new rows open empty.
    SbeCarry carry;
    if (state.Regime.SBERules)
        carry = RollGeneralAndLongLifePools(file, choices, settings, slots, year);
    if (state.Regime.SBERulesNext) OpenSbePoolRows(file.Db(), year, carry);
    // Must follow every pool journal written above, since it rebuilds the year rows from them.
    for (int pool : {kLowValuePool, kGeneralPool, kLongLifePool}) RecalculatePool(file, pool);
    if (rolls_low_value) {
        // The rebuild carries a closing year left below nothing as it is; the low-value
        // pool starts its new year at nothing instead, as its roll above did.
        file.Db().Execute(
            "UPDATE tblPooling SET Pooling_Open_Balance = 0 "
            "WHERE Pooling_Fin_Year = ? AND Pooling_Open_Balance < 0",
            year.closing + 1);
    }
    if (state.Regime.SoftwarePoolNext) RollSoftwarePool(file, choices, slots, year);
}

}  // namespace quillfen
