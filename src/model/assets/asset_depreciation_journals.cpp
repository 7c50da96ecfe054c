// TAsset: the journal lines of the asset's depreciation over a date range.

#include <algorithm>

#include "common/countries.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/ledger/account_slots.h"
#include "model/ledger/account_types.h"

namespace quillfen {
namespace {

// Account types passed to the account lookups below. The first two name the group's accumulated
// depreciation and expense accounts; the third is looked up among the file's default accounts.
constexpr int kAccumulatedDepreciationType = kAccountTypeAccumulatedDepreciation;
constexpr int kDepreciationExpenseType = kAccountTypeDepreciationExpense;
constexpr int kUnclaimableDepreciationType = 14;

// Rounds each engine figure to cents once, so the debit and credit lines of a pair carry the same
// amount.
Money Cents(double dollars) {
    return RoundToCents(Money::FromDouble(dollars));
}

// The overlap is inclusive and compares days only. For example, a period from 1 to 31 March
// overlaps a range from 31 March to 30 April and is clipped to 31 March alone.
bool Overlaps(const TDepreciationForPeriod& period, Date from, Date to) {
    return !(period.fDate_To.DateOnly() < from) && !(period.fDate_From.DateOnly() > to);
}

}  // namespace

// For each period that overlaps the range, the depreciation for the clipped days is posted twice,
// using the asset's cost centre. It is a credit to the period group's accumulated depreciation
// account and an equal debit to its expense account. The list must already hold the book periods,
// and journals from an earlier call are cleared.
void TAsset::GetAssetDepreciationJournalsForBook(int aOption, Date aDate_From, Date aDate_To) {
    fDepreciationJournalList.Clear();
    const Date from = aDate_From.DateOnly();
    const Date to = aDate_To.DateOnly();
    for (const TDepreciationForPeriod& period : fDepreciationForPeriodList) {
        if (!Overlaps(period, from, to)) continue;
        const Date f = std::max(period.fDate_From.DateOnly(), from);
        const Date t = std::min(period.fDate_To.DateOnly(), to);
        const Money x = Cents(GetAssetDepreciationYTDBook(f, t).BookYTDTotal);
        sql::Database& db = file_->Db();
        fDepreciationJournalList.AddJournal(
            aOption, period.fGroup_Seq, fAsset_CostCentre_Seq, kDepnJournalAccumulated,
            GroupAccountOfType(db, period.fGroup_Seq, kAccumulatedDepreciationType), Money(), x);
        fDepreciationJournalList.AddJournal(
            aOption, period.fGroup_Seq, fAsset_CostCentre_Seq, kDepnJournalExpense,
            GroupAccountOfType(db, period.fGroup_Seq, kDepreciationExpenseType), x, Money());
    }
}

// Each overlapping period yields three lines that balance. The total is credited to accumulated
// depreciation. The claimable part is debited to the group's expense account, and the rest is
// debited to the file's default unclaimable account. The tax rows come from each period's own
// accelerated flag.
void TAsset::GetAssetDepreciationJournalsForTax(int aOption, Date aDate_From, Date aDate_To) {
    fDepreciationJournalList.Clear();
    const Date from = aDate_From.DateOnly();
    const Date to = aDate_To.DateOnly();
    const bool new_zealand = file_->State().CountryIndex == kCountryNewZealand;
    // Disposed by the end means a sale date that is entered and falls on or before the last day of
    // the range.
    const bool disposed_by_end =
        fAsset_Date_Sold.IsEntered() && !(fAsset_Date_Sold.DateOnly() > to);
    for (const TDepreciationForPeriod& period : fDepreciationForPeriodList) {
        if (!Overlaps(period, from, to)) continue;
        // A New Zealand asset is not depreciated in the year it is disposed of.
        if (new_zealand && disposed_by_end) continue;
        const Date f = std::max(period.fDate_From.DateOnly(), from);
        const Date t = std::min(period.fDate_To.DateOnly(), to);
        const TDepreciationYTD ytd = GetAssetDepreciationYTDTax(period.fIsAccelerated, f, t);
        const Money total = Cents(ytd.TaxYTDTotal);
        const Money claimable = Cents(ytd.TaxYTDClaimableTotal);
        sql::Database& db = file_->Db();
        fDepreciationJournalList.AddJournal(
            aOption, period.fGroup_Seq, fAsset_CostCentre_Seq, kDepnJournalAccumulated,
            GroupAccountOfType(db, period.fGroup_Seq, kAccumulatedDepreciationType), Money(),
            total);
        fDepreciationJournalList.AddJournal(
            aOption, period.fGroup_Seq, fAsset_CostCentre_Seq, kDepnJournalExpense,
            GroupAccountOfType(db, period.fGroup_Seq, kDepreciationExpenseType), claimable,
            Money());
        fDepreciationJournalList.AddJournal(
            aOption, period.fGroup_Seq, fAsset_CostCentre_Seq, kDepnJournalExpense,
            DefaultAccountOfType(db, kUnclaimableDepreciationType), total - claimable, Money());
    }
}

}  // namespace quillfen
