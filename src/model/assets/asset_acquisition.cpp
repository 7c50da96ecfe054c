// Posting an asset's acquisition: the "Asset Acquisition" transaction with its
// history line, the book and tax journals of the purchase, and, for an asset that was
// already in service before the open financial year, the depreciation of its earlier
// years. Everything here runs inside the caller's database transaction and throws
// sql::SqlError, so a save posts its acquisition whole or not at all.

#include <string>

#include "common/fin_year.h"
#include "common/limits.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/assets/history.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/ledger/journal_writer.h"
#include "model/pools/pool_ledger.h"
#include "model/pools/pool_rates.h"

namespace quillfen {
namespace {

// The Transaction_Type stored for the acquisition. PostAcquisition deletes every transaction of
// this type before inserting a fresh one.
constexpr int kAcquisitionType = 1;
// Serves both as the acquisition transaction's description and as the description of its first
// history line.
constexpr const char* kAcquisitionDescription = "Asset Acquisition";
// History description used when the whole cost is written off on the in-service date, on either
// the book or the tax side.
constexpr const char* kFullDepreciationDescription = "Full Depreciation at Purchase";

// Default-account slots of this posting (account type + 8 from type 19 on).
constexpr int kSlotUnclaimableDepreciation = 14;
constexpr int kSlotTaxesPaid = 28;
constexpr int kSlotUnclaimableTaxesPaid = 29;

// The tax contained in the purchase price.
struct PurchaseTax {
    // All three parts stay default-constructed (zero) when the acquisition date falls outside the
    // GST era, so the journals then post the cost alone.
    Money gst;
    Money lct;
    // A share of gst, not an amount on top of it. The tax side moves this share from taxes paid to
    // unclaimable taxes paid.
    Money unclaimable_gst;
};

// Writes one side's lines in order, each with the next order number, under the
// asset's current transaction number (0: the preview, which keeps no history).
class SideWriter {
  public:
    // Keeps references to the database and the account slots, so both must outlive the writer.
    // Each writer is a local of one posting method, and its order numbers restart at every
    // construction.
    SideWriter(sql::Database& db, const AccountSlots& slots, int side, int64_t transaction_seq)
        : db_(db), slots_(slots), side_(side), transaction_seq_(transaction_seq) {}

    // The header takes slot 0 and order 0. Lines pre-increment the counter and start at 1, so the
    // header always sorts ahead of its lines.
    void Header(Date date) {
        JournalLine line;
        line.side = side_;
        line.slot = 0;
        line.order = 0;
        line.date = date;
        line.transaction_seq = transaction_seq_;
        WriteJournalLine(db_, slots_, line);
    }

    // The first line of a group carries the divider, where the journal list shows
    // the date.
    void Line(int slot, bool divider, Date date, Money debit, Money credit,
              bool depreciation = false) {
        JournalLine line;
        line.depreciation = depreciation;
        line.side = side_;
        line.slot = slot;
        // Orders follow call order (1, 2, 3, …), so swapping two Line calls changes the order the
        // lines are listed in.
        line.order = ++order_;
        line.divider = divider;
        line.date = date;
        line.debit = debit;
        line.credit = credit;
        line.transaction_seq = transaction_seq_;
        WriteJournalLine(db_, slots_, line);
    }

    // A sequence of 0 means a preview. The history lambdas and the pool recalculations check this,
    // so a preview writes journal lines but no history.
    bool Posting() const { return transaction_seq_ >= 1; }

  private:
    sql::Database& db_;
    const AccountSlots& slots_;
    int side_;
    int64_t transaction_seq_;
    // Counts the lines written so far by this writer only.
    int order_ = 0;
};

}  // namespace

// ------------------------------------------------------------------ helpers

bool TAsset::AcquiredInServiceBeforeYear() const {
    // True only when all three conditions hold. For a year opening in July and an asset put in
    // service the March before, it is true, and earlier-year depreciation is posted.
    return fAsset_In_Service && fAsset_Date_Acquired.IsEntered() &&
           fAsset_Date_Acquired < file_->State().FinYearStart;
}

// The writers hold a reference to fAccountSlots, so this must run before any of them is built.
// Group accounts load after the defaults, for the asset's own group.
void TAsset::LoadAcquisitionAccounts() {
    sql::Database& db = file_->Db();
    fAccountSlots.LoadDefaultAccounts(db);
    fAccountSlots.LoadGroupAccounts(db, fAsset_Group_Seq);
}

namespace {

// The split of the price by the asset's own tax code, worked out as the cost was.
PurchaseTax PurchaseTaxOf(const TAsset& asset, CompanyFile& file) {
    PurchaseTax parts;
    // Before the GST era the split is all zero, and the purchase is posted at cost only.
    if (!InGSTEra(asset.fAsset_Date_Acquired)) return parts;
    TTax tax = asset.fTax;
    // Works on a copy: it reuses the asset's loaded tax when its seq matches and loads by seq
    // otherwise, leaving asset.fTax untouched.
    if (tax.fTax_Seq != asset.fAsset_Tax_Seq) tax.LoadFromFile(file, asset.fAsset_Tax_Seq);
    tax.fTaxInclusive = asset.fAsset_Tax_Inclusive;
    // The displayed cost is read as inclusive or exclusive according to the asset's flag,
    // mirroring how it was entered.
    if (asset.fAsset_Tax_Inclusive) {
        tax.fAmountInclusive = asset.fAsset_Cost_Displayed;
    } else {
        tax.fAmountExclusive = asset.fAsset_Cost_Displayed;
    }
    tax.CalculateTax(asset.fAsset_Date_Acquired, asset.fAsset_Fuel_Efficient);
    parts.gst = tax.fGSTValue;
    parts.lct = tax.fLCTValue;
    // Example: GST 100 with a claimable share of 70 gives 30 unclaimable.
    parts.unclaimable_gst =
        tax.fGSTValue - tax.ClaimableGST(asset.fAsset_Private_Use, asset.GetCarLimit());
    return parts;
}

}  // namespace

// ------------------------------------------------------------------ the transaction

void TAsset::CreateTransaction() {
    sql::Database& db = file_->Db();
    // With no tax seq the stored code is an empty string and no lookup runs.
    const std::string tax_code =
        fAsset_Tax_Seq > 0
            ? db.LookupString("SELECT Tax_Code FROM tblTax WHERE Tax_Seq = ?", fAsset_Tax_Seq)
            : std::string();
    // Acq_Cost keeps the cost as displayed, while Book_WDV and the history take fAsset_Cost.
    // Book_YTD starts at zero, and a parent of 0 marks a top-level transaction.
    db.Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
        "Transaction_Description, Transaction_Date, Transaction_Book_YTD, Transaction_Book_WDV, "
        "Transaction_Parent_Seq, Transaction_Acq_Cost, Transaction_Acq_Book_Prior, "
        "Transaction_Acq_Book_WDV, Transaction_Acq_Tax_Prior, Transaction_Acq_Tax_Prior_Claimable, "
        "Transaction_Acq_Tax_WDV, Transaction_Tax_Code, Transaction_Tax_Inclusive, "
        "Transaction_Tax_Amount) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        fAsset_Seq, kAcquisitionType, kAcquisitionDescription, fAsset_Date_Purchased, Money(),
        fAsset_Cost, fAsset_Cost_Displayed, fAsset_Book_Prior_Depn, fAsset_Book_OWDV,
        fAsset_Tax_Prior_Depn, fAsset_Tax_Prior_Claimable, fAsset_Tax_OWDV, tax_code,
        fAsset_Tax_Inclusive, fAsset_Tax_Value);
    // Every journal and history line that follows is keyed to this seq. It must be set before
    // CreateBookJournals and CreateTaxJournals, or their writers would only preview.
    fCurrentTransactionSeq = db.LastInsertRowId();

    HistoryLine line;
    line.transaction_seq = fCurrentTransactionSeq;
    line.asset_seq = fAsset_Seq;
    line.date = fAsset_Date_Purchased;
    line.description = kAcquisitionDescription;
    // The acquisition enters the history at the same cost on both the book and the tax side.
    line.book = fAsset_Cost;
    line.tax = fAsset_Cost;
    WriteHistoryLine(db, line);
}

// ------------------------------------------------------------------ book side

void TAsset::CreateBookJournals() {
    sql::Database& db = file_->Db();
    SideWriter book(db, fAccountSlots, kJournalBook, fCurrentTransactionSeq);
    // Writes only the book amount, and only when posting, so previews leave the history unchanged.
    auto history = [&](const std::string& description, Date date, Money amount) {
        if (!book.Posting()) return;
        HistoryLine line;
        line.transaction_seq = fCurrentTransactionSeq;
        line.asset_seq = fAsset_Seq;
        line.date = date;
        line.description = description;
        line.book = amount;
        WriteHistoryLine(db, line);
    };

    // The header is written even when no line follows, for example for a rolled asset not in
    // service before the year.
    book.Header(JournalHeaderDate());
    // A rolled asset carries no purchase lines, since its purchase belongs to an earlier year.
    if (!fAsset_Rolled) {
        const PurchaseTax tax = PurchaseTaxOf(*this, *file_);
        const Date purchased = fAsset_Date_Purchased;
        // Bank is credited with the whole outlay, and the next three debits balance it. Example:
        // cost 1,000, GST 100, LCT 0 gives a bank credit of 1,100 against 1,000 to assets at cost,
        // 100 to taxes paid and 0 to unclaimable taxes.
        book.Line(kSlotBank, true, purchased, Money(), fAsset_Cost + tax.gst + tax.lct);
        book.Line(kSlotAssetsAtCost, false, purchased, fAsset_Cost, Money());
        book.Line(kSlotTaxesPaid, false, purchased, tax.gst, Money());
        book.Line(kSlotUnclaimableTaxesPaid, false, purchased, tax.lct, Money());
    }
    // Only an asset in service before the open year gets depreciation for the years before it.
    if (!AcquiredInServiceBeforeYear()) return;

    // Full depreciation writes the whole cost off on the in-service date as a single group.
    if (fAsset_Book_Depreciation_Method == kMethodFullDepreciation) {
        book.Line(kSlotAccumulatedDepreciation, true, fAsset_Date_Acquired, Money(), fAsset_Cost);
        book.Line(kSlotDepreciationExpense, false, fAsset_Date_Acquired, fAsset_Cost, Money());
        history(kFullDepreciationDescription, fAsset_Date_Acquired, -fAsset_Cost);
        return;
    }
    // Non-depreciable assets post the purchase alone.
    if (fAsset_Book_Depreciation_Method == kMethodNonDepreciable) return;

    // Each earlier year forms its own group dated at its year end. On the book side the expense
    // equals the year's total.
    for (const PriorYearAmounts& year : PriorYearsToPost(kBook)) {
        book.Line(kSlotAccumulatedDepreciation, true, year.year_end, Money(), year.total);
        book.Line(kSlotDepreciationExpense, false, year.year_end, year.total, Money());
        history(DepreciationToDescription(year.year_end), year.year_end, -year.total);
    }
}

// ------------------------------------------------------------------ tax side

void TAsset::CreateTaxJournals() {
    sql::Database& db = file_->Db();
    SideWriter tax(db, fAccountSlots, kJournalTax, fCurrentTransactionSeq);
    auto history = [&](const std::string& description, Date date, Money amount) {
        if (!tax.Posting()) return;
        HistoryLine line;
        line.transaction_seq = fCurrentTransactionSeq;
        line.asset_seq = fAsset_Seq;
        line.date = date;
        line.description = description;
        line.tax = amount;
        WriteTaxHistoryLine(db, line);
    };

    // Dated like the book header, so both sides open on the same date.
    tax.Header(JournalHeaderDate());
    // Worked out even for a rolled asset, because the low-value write-off below uses its LCT.
    const PurchaseTax parts = PurchaseTaxOf(*this, *file_);
    if (!fAsset_Rolled) {
        const Date purchased = fAsset_Date_Purchased;
        tax.Line(kSlotBank, true, purchased, Money(), fAsset_Cost + parts.gst + parts.lct);
        tax.Line(kSlotAssetsAtCost, false, purchased, fAsset_Cost, Money());
        tax.Line(kSlotTaxesPaid, false, purchased, parts.gst, Money());
        tax.Line(kSlotUnclaimableTaxesPaid, false, purchased, parts.lct, Money());
        // The GST that cannot be claimed back (private use, the car limit) moves to
        // the unclaimable taxes.
        tax.Line(kSlotTaxesPaid, false, purchased, Money(), parts.unclaimable_gst);
        // Net effect with GST 100 and 30 unclaimable: taxes paid keeps 70, and unclaimable taxes
        // paid holds 30 plus the LCT.
        tax.Line(kSlotUnclaimableTaxesPaid, false, purchased, parts.unclaimable_gst, Money());
    }
    if (!AcquiredInServiceBeforeYear()) return;

    switch (fAsset_Tax_Depreciation_Method) {
        case kMethodFullDepreciation: {
            // The cost limit times the business-use share, rounded to cents. Example: limit 60,000
            // at 25 private use gives 45,000. With cost 70,000 the remaining 25,000 goes to
            // unclaimable depreciation, so the two debits equal the 70,000 credit.
            const Money claimable = RoundToCents(
                Money::FromRawRounded(static_cast<long double>(fAsset_Cost_Limit.Raw()) *
                                      (100.0L - fAsset_Private_Use) / 100.0L));
            const Date date = fAsset_Date_Acquired;
            tax.Line(kSlotAccumulatedDepreciation, true, date, Money(), fAsset_Cost);
            tax.Line(kSlotDepreciationExpense, false, date, claimable, Money());
            tax.Line(kSlotUnclaimableDepreciation, false, date, fAsset_Cost - claimable, Money());
            history(kFullDepreciationDescription, date, -fAsset_Cost);
            return;
        }
        case kMethodPooledLowValue: {
            // With no pool date there is nothing to write off yet.
            if (!fAsset_Date_Pooled.IsEntered()) return;
            // What the pool did not take was written off before it entered the pool.
            const Money written_off = fAsset_Cost + parts.lct - fAsset_Amount_Pooled;
            // Dated the day before pooling, so the write-off falls ahead of the pool entry.
            // Example: cost 900, LCT 0, pooled 600 writes off 300.
            const Date date = fAsset_Date_Pooled.AddDays(-1);
            tax.Line(kSlotAccumulatedDepreciation, true, date, Money(), written_off);
            tax.Line(kSlotDepreciationExpense, false, date, written_off, Money());
            history(DepreciationToDescription(date), date, -written_off);
            return;
        }
        // These methods post no earlier-year lines here. Pooled assets get their pool lines from
        // CreatePoolJournals.
        case kMethodNonDepreciable:
        case kMethodPooledGeneral:
        case kMethodPooledLongLife:
        case kMethodPooledSoftware:
            return;
        // Any other method falls through to the per-year postings below.
        default:
            break;
    }

    for (const PriorYearAmounts& year : PriorYearsToPost(kTax)) {
        tax.Line(kSlotAccumulatedDepreciation, true, year.year_end, Money(), year.total);
        // Only the claimable part is expensed, and the rest of the year's total goes to
        // unclaimable depreciation, so each group balances.
        tax.Line(kSlotDepreciationExpense, false, year.year_end, year.claimable, Money());
        tax.Line(kSlotUnclaimableDepreciation, false, year.year_end, year.total - year.claimable,
                 Money());
        history(DepreciationToDescription(year.year_end), year.year_end, -year.total);
    }
}

std::vector<TAsset::PriorYearAmounts> TAsset::PriorYearsToPost(int book_tax) {
    const bool book = book_tax == kBook;
    const Money prior = book ? fAsset_Book_Prior_Depn : fAsset_Tax_Prior_Depn;
    // The book side keeps no separate claimable figure, so its claimable total equals its prior
    // depreciation.
    const Money prior_claimable = book ? fAsset_Book_Prior_Depn : fAsset_Tax_Prior_Claimable;

    std::vector<PriorYearAmounts> years;
    // No prior depreciation stored (typed as 0): nothing to post, rather than years
    // that cancel out.
    if (prior.IsZero() && prior_claimable.IsZero()) return years;
    // The loop below reads fPriorYears, so this call must come first.
    CalcPriorDepreciation(book_tax);
    for (const PriorYear& year : fPriorYears) {
        years.push_back({year.year_end, year.depreciation,
                         book ? year.depreciation : RoundToCents(year.claimable)});
    }
    if (years.empty()) {
        // Prior depreciation entered for an asset the engine gives no years: it is
        // posted at the end of the year before the open one.
        years.push_back({file_->State().FinYearStart.AddDays(-1), Money(), Money()});
    }
    // The last year takes up the difference, so the years add up to the prior
    // depreciation as stored.
    Money total;
    Money claimable;
    for (const PriorYearAmounts& year : years) {
        total += year.total;
        claimable += year.claimable;
    }
    // Example: engine years of 400 and 350 against 760 stored make the last year 360. An engine
    // total above the stored figure lowers the last year instead.
    years.back().total += prior - total;
    years.back().claimable += prior_claimable - claimable;
    return years;
}

// ------------------------------------------------------------------ pools

namespace {

// Maps a pool to its assignment transaction type. Any other value gives 0 here and an empty
// description in AssignmentTextOf.
int AssignmentTypeOf(int pool_type) {
    switch (pool_type) {
        case kLowValuePool: return 2;
        case kGeneralPool: return 11;
        case kLongLifePool: return 12;
        case kSoftwarePool: return 13;
        default: return 0;
    }
}

const char* AssignmentTextOf(int pool_type) {
    switch (pool_type) {
        case kLowValuePool: return "Assign Asset to Low-Value Pool";
        case kGeneralPool: return "Assign Asset to General SBE Pool";
        case kLongLifePool: return "Assign Asset to Long Life SBE Pool";
        case kSoftwarePool: return "Assign Asset to Software Pool";
        default: return "";
    }
}

// The first-year rate of software entered n years after the year it was acquired in.
Money SoftwareEntryRate(int acquired_year, int years_later) {
    // Acquisition years after 2015 use the first table. Example: acquired in 2017 and entered two
    // years later gives 30; acquired in 2014 and entered three years later gives 20. A gap of 0,
    // or one past the table, gives zero.
    if (acquired_year > 2015) {
        if (years_later >= 1 && years_later <= 3) return Money::FromDollars(30);
        if (years_later == 4) return Money::FromDollars(10);
        return Money();
    }
    if (years_later == 1 || years_later == 2) return Money::FromDollars(40);
    if (years_later == 3) return Money::FromDollars(20);
    return Money();
}

}  // namespace

// Replaces fCurrentTransactionSeq, so pool journals written afterwards belong to the assignment
// transaction, not the acquisition. The pool date fills both date columns.
void TAsset::CreatePoolTransaction() {
    const int type = AssignmentTypeOf(fAsset_Pool_Type);
    file_->Db().Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
        "Transaction_Description, Transaction_Date, Transaction_Date_Pooled, "
        "Transaction_Amount_Pooled, Transaction_Parent_Seq) VALUES (?, ?, ?, ?, ?, ?, 0)",
        fAsset_Seq, type, AssignmentTextOf(fAsset_Pool_Type), fAsset_Date_Pooled,
        fAsset_Date_Pooled, fAsset_Amount_Pooled);
    fCurrentTransactionSeq = file_->Db().LastInsertRowId();
}

void TAsset::CreatePoolJournals() {
    // Nothing is posted unless the asset is pooled, in service and has a known pool type.
    if (!fAsset_Pooled || !fAsset_In_Service || !IsPoolType(fAsset_Pool_Type)) return;
    sql::Database& db = file_->Db();
    const CompanyFileState& state = file_->State();
    SideWriter tax(db, fAccountSlots, kJournalTax, fCurrentTransactionSeq);
    const Date pooled_on = fAsset_Date_Pooled;
    // A value of 0 is treated as no pooled year in the later-years loop.
    const int year_pooled = GetYearPooled();
    auto history = [&](const char* description, Money amount) {
        if (!tax.Posting()) return;
        HistoryLine line;
        line.transaction_seq = fCurrentTransactionSeq;
        line.asset_seq = fAsset_Seq;
        line.date = pooled_on;
        line.description = description;
        line.tax = amount;
        WriteTaxHistoryLine(db, line);
    };

    // Software moves the whole cost into the pool, then takes an entry-year depreciation dated at
    // the start of the open year when its rate is positive.
    if (fAsset_Pool_Type == kSoftwarePool) {
        tax.Header(pooled_on);
        tax.Line(kSlotAssetsAtCost, true, pooled_on, Money(), fAsset_Cost);
        tax.Line(kSlotSoftwarePool, false, pooled_on, fAsset_Cost, Money());
        AddPoolJournal(*file_, fCurrentTransactionSeq, year_pooled, kSoftwarePool, Money(), Money(),
                       Money(), fAsset_Cost);
        // Uses the end year of the financial year holding the acquisition, so the gap counts
        // financial years.
        const int acquired_year = FinYearOf(fAsset_Date_Acquired, state.FirstMonth).end.Year();
        const Money rate = SoftwareEntryRate(acquired_year, state.CurrentYear - acquired_year);
        history(AssignmentTextOf(kSoftwarePool), -fAsset_Cost);
        if (rate > Money()) {
            const Money d = PercentOf(fAsset_Amount_Pooled, rate);
            tax.Line(kSlotSoftwarePool, false, state.FinYearStart, Money(), d, true);
            tax.Line(kSlotSoftwarePoolExpense, true, state.FinYearStart, d, Money(), true);
        }
        // Pools are recalculated only when posting; a preview stops after its lines.
        if (tax.Posting()) RecalculatePool(*file_, kSoftwarePool);
        return;
    }

    // Starts from the low-value slots and rates; the branches below switch them for the general
    // and long-life methods. Index 0 holds the first-year rate and index 1 the later-year rate.
    const PoolSettings settings = LoadPoolSettings(*file_);
    int private_slot = kSlotLowValuePoolPrivateUse;
    int pool_slot = kSlotLowValuePool;
    int expense_slot = kSlotLowValuePoolExpense;
    Money first_rate = settings.low_value_rates[0];
    Money later_rate = settings.low_value_rates[1];
    if (fAsset_Tax_Depreciation_Method == kMethodPooledGeneral) {
        private_slot = kSlotGeneralPoolPrivateUse;
        pool_slot = kSlotGeneralPool;
        expense_slot = kSlotGeneralPoolExpense;
        BonusEligibilityInput eligibility;
        eligibility.country_index = state.CountryIndex;
        eligibility.sts = state.STS;
        eligibility.in_service = fAsset_In_Service;
        eligibility.capital_works = fAsset_Capital_Works;
        eligibility.tax_method = fAsset_Tax_Depreciation_Method;
        eligibility.in_service_date = fAsset_Date_Acquired;
        // Accelerated depreciation is tested first, so when both flags are set and both apply, its
        // rate wins over the energy bonus.
        if (fAsset_Use_Accelerated_Depreciation && AcceleratedDepreciationApplies(eligibility)) {
            first_rate = Money::FromRaw(575'000);  // 57.5 %
        } else if (fAsset_Use_Energy_Incentive_Bonus && EnergyIncentiveBonusApplies(eligibility)) {
            first_rate = Money::FromDollars(32);
        } else {
            first_rate = settings.general_rates[0];
        }
        later_rate = settings.general_rates[1];
    } else if (fAsset_Tax_Depreciation_Method == kMethodPooledLongLife) {
        private_slot = kSlotLongLifePoolPrivateUse;
        pool_slot = kSlotLongLifePool;
        expense_slot = kSlotLongLifePoolExpense;
        first_rate = settings.long_life_rates[0];
        later_rate = settings.long_life_rates[1];
    }
    const int pool = fAsset_Pool_Type;
    Money rate = first_rate;
    // Low-value and general pools acquired before the open year take the first-year rate only if
    // pooled in the acquisition year; otherwise they take the later rate.
    if (fAsset_Date_Acquired < state.FinYearStart && (pool == kLowValuePool || pool == kGeneralPool)) {
        const int acquired_year = FinYearOf(fAsset_Date_Acquired, state.FirstMonth).end.Year();
        rate = year_pooled == acquired_year ? first_rate : later_rate;
    }

    const Money pooled = fAsset_Amount_Pooled;
    tax.Header(pooled_on);
    // Cost leaves assets at cost and is split three ways. Example: cost 1,000, pooled 700, private
    // 200 leaves 100 for unclaimable depreciation.
    tax.Line(kSlotAssetsAtCost, false, pooled_on, Money(), fAsset_Cost);
    tax.Line(pool_slot, true, pooled_on, pooled, Money());
    tax.Line(private_slot, false, pooled_on, fPrivateAmount, Money());
    tax.Line(kSlotUnclaimableDepreciation, false, pooled_on,
             fAsset_Cost - (pooled + fPrivateAmount), Money());

    Money depreciation;
    // All three conditions must hold for the split below; any other pooled asset takes the plain
    // rate.
    const bool old_car = state.Regime.LongLifePoolClosed &&
                         fGroup.fGroup_Type == kGroupMotorVehicles &&
                         pooled_on < Date::FromYMD(2014, 1, 1);
    if (old_car) {
        // Cars pooled before 2014 while the long-life pool is closed: the first 5,000
        // goes at once, and the rest at the year's rate.
        const Money threshold = Money::FromDollars(5000);
        // Below 6,500 the whole pooled amount goes. Example: 6,000 pooled writes off 6,000, while
        // 10,000 at rate 15 writes off 5,000 plus 750, which is 5,750.
        depreciation = pooled < Money::FromDollars(6500)
                           ? pooled
                           : PercentOf(pooled - threshold, rate) + threshold;
        tax.Line(pool_slot, false, pooled_on, Money(), depreciation, true);
        tax.Line(expense_slot, false, pooled_on, depreciation, Money(), true);
    } else {
        depreciation = PercentOf(pooled, rate);
        tax.Line(pool_slot, false, pooled_on, Money(), depreciation, true);
        tax.Line(expense_slot, true, pooled_on, depreciation, Money(), true);
    }
    // Records this asset's first-year depreciation and its pooled amount, rounded to cents,
    // against the year pooled.
    AddPoolJournal(*file_, fCurrentTransactionSeq, year_pooled, pool, Money(), depreciation,
                   Money(), RoundToCents(pooled));

    // Pooled in an earlier year: each later year's depreciation on what the earlier
    // ones left, and that much more in the pool at the start of the year.
    if (year_pooled > 0 && year_pooled < state.CurrentYear) {
        // Example: pooled 1,000 with first-year depreciation 200 and a later rate of 20 leaves
        // 800. The next year takes 160 and leaves 640, and the year after takes 128.
        Money left = pooled - depreciation;
        for (int year = year_pooled + 1; year <= state.CurrentYear; ++year) {
            const Money e = PercentOf(left, later_rate);
            const Date year_end = FinYearEndOf(year, state.EndMonth + 1);
            tax.Line(pool_slot, false, year_end, Money(), e, true);
            tax.Line(expense_slot, true, year_end, e, Money(), true);
            if (tax.Posting()) {
                AddPoolJournal(*file_, fCurrentTransactionSeq, year, pool, Money(), e, Money(), Money());
                // Raised by what was left before this year's depreciation, which is the asset's
                // share of the pool at the year's start.
                RaisePoolOpeningBalance(*file_, pool, year, left);
            }
            left -= e;
        }
    }
    // Dated the pool date and recorded as a negative tax amount, since the pooled value leaves the
    // asset's own history.
    history(AssignmentTextOf(pool), -pooled);
    if (tax.Posting()) RecalculatePool(*file_, pool);
}

void TAsset::RecalculatePoolsAfterSave() {
    // The original pool is always recalculated, and the new one too when the pool changed, so an
    // asset moving between pools updates both.
    RecalculatePool(*file_, fOriginalPoolType);
    if (fAsset_Pool_Type != fOriginalPoolType) RecalculatePool(*file_, fAsset_Pool_Type);
}

// ------------------------------------------------------------------ posting

Date TAsset::JournalHeaderDate() const {
    // An asset not in service may have no in-service date yet.
    return fAsset_Date_Acquired.IsEntered() ? fAsset_Date_Acquired : fAsset_Date_Purchased;
}

// Requires the pooled flag. Without open-in-service it follows the in-service flag; with it, the
// in-service date must fall within the open year.
bool TAsset::EntersPoolNow() const {
    if (!fAsset_Pooled) return false;
    if (!fAsset_Open_In_Service) return fAsset_In_Service;
    return fAsset_Date_Acquired.IsEntered() && fAsset_Date_Acquired >= file_->State().FinYearStart;
}

void TAsset::PostAcquisition(bool values_changed) {
    // With no value change, only a pending include-now brings pool postings; otherwise nothing is
    // written.
    if (!values_changed) {
        if (fIsDirtyIncludeNow) {
            LoadAcquisitionAccounts();
            if (fAsset_In_Service && fAsset_Pooled) {
                CreatePoolTransaction();
                CreatePoolJournals();
            }
            RecalculatePoolsAfterSave();
        }
        return;
    }
    LoadAcquisitionAccounts();
    // Rolled assets keep their earlier postings, so no acquisition is deleted or recreated.
    if (fAsset_Rolled) {
        // A rolled asset keeps the postings of its earlier years; a change of values
        // can only bring it into a pool.
        if (EntersPoolNow()) {
            CreatePoolTransaction();
            CreatePoolJournals();
        }
        RecalculatePoolsAfterSave();
        // Reset so that writers built later preview instead of posting under a stale sequence.
        fCurrentTransactionSeq = 0;
        return;
    }
    // Whatever kept the earlier acquisition (a change that only re-pools) has it
    // replaced here, so the asset always carries exactly one.
    DeleteTransactionsOfTypes({kAcquisitionType});
    CreateTransaction();
    // Book and tax journals run after CreateTransaction so they post under its sequence; the pool
    // transaction then replaces that sequence.
    CreateBookJournals();
    CreateTaxJournals();
    if (fAsset_In_Service && fAsset_Pooled) {
        CreatePoolTransaction();
        CreatePoolJournals();
    }
    RecalculatePoolsAfterSave();
    fCurrentTransactionSeq = 0;
}

// Builds a preview: it empties tblTranJournal and rebuilds it with sequence 0, so history lines
// and pool recalculations are skipped.
RecordResult TAsset::CreateJournals() {
    // LoadAcquisitionAccounts overwrites the slots, so this copy restores them when an SQL error
    // ends the preview.
    const AccountSlots slots_before = fAccountSlots;
    try {
        sql::Database& db = file_->Db();
        // Committed only after every step finishes; an SqlError skips the commit.
        sql::Transaction work(db);
        db.Execute("DELETE FROM tblTranJournal");
        LoadAcquisitionAccounts();
        fCurrentTransactionSeq = 0;
        const bool is_new = fEditStatus != TEditStatus::esEdit || fAsset_Seq == 0;
        const bool pooling_changed = fAsset_Pool_Type != fOriginalPoolType ||
                                     fAsset_Amount_Pooled != fOriginalAmountPooled ||
                                     GetYearPooled() != fOriginalYearPooled;
        const bool pooled_this_year =
            fAsset_Date_Pooled.IsEntered() && fAsset_Date_Pooled >= file_->State().FinYearStart;
        // New assets need an in-service date and a nonzero cost; existing ones need edit rights.
        // Either way all three sides are previewed.
        if ((is_new && fAsset_Date_Acquired.IsEntered() && !fAsset_Cost.IsZero()) ||
            (!is_new && fAsset_Can_Edit)) {
            CreateBookJournals();
            CreateTaxJournals();
            CreatePoolJournals();
        } else if (fAsset_Pooled && (pooling_changed || pooled_this_year)) {
            CreatePoolJournals();
        }
        work.Commit();
    } catch (const sql::SqlError& e) {
        fAccountSlots = slots_before;
        return Refusal(*file_, e.what());
    }
    // On success the result carries the asset's sequence with an empty message.
    return {true, "", fAsset_Seq};
}

}  // namespace quillfen
