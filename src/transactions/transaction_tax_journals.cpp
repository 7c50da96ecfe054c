// The tax side of a posting: the journal lines by type and country, in the years of
// the small-business rules and before them, the tax side of the history lines, and
// the balancing offset of an involuntary disposal.

#include <string>
#include <vector>

#include "common/countries.h"
#include "common/display_format.h"
#include "data/company_file.h"
#include "model/assets/history.h"
#include "model/depreciation/depreciation_settings.h"
#include "transactions/journal_side.h"
#include "transactions/pool_postings.h"
#include "transactions/posting_amounts.h"
#include "transactions/posting_slots.h"
#include "transactions/posting_text.h"
#include "transactions/transaction.h"
#include "transactions/transaction_types.h"

namespace quillfen {
namespace {

// Indexation applies to assets acquired before this day.
const Date kIndexationEnd = Date::FromYMD(1999, 9, 21);

// A pool rate of the system record (a percentage kept in a money column). The column
// names come from the callers below, never from input.
long double SystemRate(sql::Database& db, const char* column) {
    // Builds the query by appending the column name, then reads a single currency value. The rate
    // is a percentage such as 37.5 rather than a fraction, so every caller divides it by 100.
    return db.LookupCurrency(std::string("SELECT ") + column + " FROM tblSystem").ToLongDouble();
}

// Pool type -2 reads the general pool rate and -3 reads the long-life rate. Any other pool type
// returns 0, which makes any depreciation computed from it zero.
long double LaterYearPoolRate(sql::Database& db, int pool_type) {
    switch (pool_type) {
        case -2:
            return SystemRate(db, "System_GeneralPool_Rate_2");
        case -3:
            return SystemRate(db, "System_LongLifePool_Rate_2");
        default:
            return 0;
    }
}

// Inclusive range test, so it treats every method numbered between the low-value and software
// pooled methods as pooled.
bool IsPooledMethod(int method) {
    return method >= kMethodPooledLowValue && method <= kMethodPooledSoftware;
}

}  // namespace

// Writes the tax journal lines through a JournalSide, whose second argument to Debit and Credit is
// the line's order number. The first switch covers types whose lines are the same in every year
// and returns from each case. Later types split on the small-business-rules flag. No tax-side
// history is written for the types that return before Header().
void TTransaction::fnCreateTaxJournals() {
    TAsset& a = fAsset;
    sql::Database& db = File().Db();
    const CompanyFileState& state = File().State();
    const int type = fTransactionType;
    // An asset counts as pooled if either its pooled flag is set or its tax depreciation method
    // falls in the pooled range.
    const bool pooled = a.fAsset_Pooled || IsPooledMethod(a.fAsset_Tax_Depreciation_Method);

    // Nothing at all, not even a heading: revaluations, and for a pooled asset the
    // write-off and the two halves of a group change.
    if (type == kTranRevalue) return;
    // Returning here means no JournalSide is built and Header() is never reached.
    if (pooled && (type == kTranWriteOff || type == kTranRemoveFromGroup ||
                   type == kTranMoveIntoGroup)) {
        return;
    }

    // This side dates its lines at the transaction date. The low-value assignment and private-use
    // cases build their own sides dated at the start of the financial year.
    JournalSide tax_side(db, fSlots, kJournalTax, fCurrentTransactionSeq, a.fAsset_Seq,
                         fTransactionDate);
    // Cost and accumulated figures are read for the parent transaction, not for the current one.
    const PostingAmounts amounts = PostingAmountsOf(db, a, fTransaction_Parent_Seq);
    const Money net = fTransactionAmount;
    const Money tax = fTransactionTaxAmount;
    const std::string description = PostedDescription(*this);
    // Caption used for the history line that records depreciation up to the transaction date.
    const std::string depreciation_to = DepreciationToDescription(fTransactionDate);
    const bool australia = state.CountryIndex == kCountryAustralia;
    const bool new_zealand = state.CountryIndex == kCountryNewZealand;
    const PoolSlots pool = PoolSlotsOf(a.fAsset_Pool_Type);

    // Credits all depreciation since the last transaction at order 1 and splits the debit into
    // claimable (2) and the rest (3). For example, a total of 1000 with 800 claimable gives a
    // credit of 1000 and debits of 800 and 200.
    const auto depreciation_lines = [&] {
        const Money total = a.fTaxFromLastTransactionTotal;
        const Money claimable = a.fTaxFromLastTransactionClaimable;
        tax_side.DepreciationCredit(kSlotAccumulatedDepreciation, 1, total, fTransactionDate);
        tax_side.DepreciationDebit(kSlotDepreciationExpense, 2, claimable, fTransactionDate);
        tax_side.DepreciationDebit(kSlotUnclaimableDepreciation, 3, total - claimable,
                                   fTransactionDate);
    };
    // The claimable part of a gain or loss on slot 8 or 9, the rest on 37 or 38.
    const auto gain_or_loss = [&](int gain_order, int unclaimable_order) {
        // A zero or negative assessable gain takes the loss branch, with the sign flipped and the
        // order one higher. So gain_or_loss(4, 6) uses orders 4 or 5 and then 6 or 7.
        if (fAssessableGain > Money()) {
            tax_side.Credit(kSlotClaimableGain, gain_order, fAssessableGain);
        } else {
            tax_side.Debit(kSlotClaimableLoss, gain_order + 1, -fAssessableGain);
        }
        // The unclaimable part is the total tax gain or loss less its assessable part. For
        // example, 500 total with 300 assessable leaves 200 credited as an unclaimable gain.
        const Money unclaimable = fTaxGainLoss - fAssessableGain;
        if (unclaimable > Money()) {
            tax_side.Credit(kSlotUnclaimableGain, unclaimable_order, unclaimable);
        } else {
            tax_side.Credit(kSlotUnclaimableLoss, unclaimable_order + 1, unclaimable);
        }
    };

    // The heading is written once, after every early return for types that have no tax lines at
    // all.
    tax_side.Header();

    // Written in every year.
    switch (type) {
        // The private-use share of the sale is split off first. For example, a sale of 1000 at 20%
        // private use gives 200 private and 800 to the pool. If the opening balance covers the
        // sale, orders 6 and 7 are used. Otherwise the pool is credited only its balance: a
        // balance of 500 gives 500 at order 3 and a gain of 300 at order 5.
        case kTranLowValuePoolDisposal: {
            tax_side.SetDividers({2});
            tax_side.Credit(kSlotTaxesCollected, 1, tax);
            tax_side.Debit(kSlotBank, 2, net + tax);
            const Money private_part = CentsOf(fAdjustedSaleAmount, a.fAsset_Private_Use / 100.0L);
            const Money sale = fAdjustedSaleAmount - private_part;
            const Money balance = fPoolOpeningBalance;
            PoolJournalAmounts pool_row;
            pool_row.pool_type = -1;
            if (balance >= sale) {
                pool_row.sales = sale;
                tax_side.Credit(kSlotLowValuePool, 6, sale);
                tax_side.Credit(kSlotLowValuePoolPrivateUse, 7, private_part);
            } else {
                pool_row.sales = balance;
                tax_side.Credit(kSlotLowValuePool, 3, balance);
                tax_side.Credit(kSlotLowValuePoolPrivateUse, 4, private_part);
                tax_side.Credit(kSlotClaimableGain, 5, sale - balance);
            }
            // The pool journal row records the amount actually taken out of low-value pool -1:
            // either the sale or the capped balance.
            WriteTransactionPoolJournal(*this, pool_row);
            tax_side.TaxHistory(description, Money());
            // The pool totals are recalculated only when Posting() is true. When it is false, the
            // lines are written but the pool is not touched.
            if (tax_side.Posting()) RecalculatePoolAfterTransaction(File(), -1);
            return;
        }
        // Only Australia and New Zealand get write-off lines. For any other country the heading
        // stands alone.
        case kTranWriteOff:
            if (australia) {
                tax_side.SetDividers({2, 4});
                depreciation_lines();
                tax_side.Credit(kSlotAssetsAtCost, 4, amounts.cost);
                // Uses amounts.tax_accumulated, whereas the New Zealand branch below builds its
                // figure from prior depreciation plus the group-change amount.
                tax_side.Debit(kSlotAccumulatedDepreciation, 5, amounts.tax_accumulated);
                tax_side.Debit(kSlotClaimableLoss, 6, -fAssessableGain);
                tax_side.Debit(kSlotUnclaimableDepreciation, 7, -(fTaxGainLoss - fAssessableGain));
                tax_side.TaxHistory(depreciation_to, -a.fAsset_Tax_YTD);
                tax_side.TaxHistory(description, -a.fAsset_Tax_WDV);
            } else if (new_zealand) {
                tax_side.Credit(kSlotAssetsAtCost, 1, amounts.cost);
                // New Zealand writes no depreciation_lines, so accumulated depreciation is prior
                // depreciation plus the tax year-to-date carried in from a group change.
                tax_side.Debit(kSlotAccumulatedDepreciation, 2,
                               a.fAsset_Tax_Prior_Depn + amounts.group_change_tax_ytd);
                tax_side.Debit(kSlotClaimableLoss, 3, -fAssessableGain);
                tax_side.Credit(kSlotUnclaimableLoss, 4, fTaxGainLoss - fAssessableGain);
                tax_side.TaxHistory(description, -a.GetAsset_Tax_WDV_4_Country());
            }
            return;
        // A freeze records only the depreciation to date: three lines and one history line.
        case kTranFreeze:
            tax_side.SetDividers({2});
            depreciation_lines();
            tax_side.TaxHistory(depreciation_to, -a.fAsset_Tax_YTD);
            return;
        // Orders 1 to 3 come from depreciation_lines, then 4, 5 and 8. Prior depreciation is
        // reduced by offsets received and revalued tax and increased by the group-change
        // year-to-date. The current year's depreciation is debited separately at order 8.
        case kTranRemoveFromGroup:
            tax_side.SetDividers({1, 4});
            depreciation_lines();
            tax_side.Credit(kSlotAssetsAtCost, 4, amounts.cost);
            tax_side.Debit(kSlotAccumulatedDepreciation, 5,
                           a.fAsset_Tax_Prior_Depn - amounts.offsets_received -
                               amounts.revalued_tax + amounts.group_change_tax_ytd);
            tax_side.Debit(kSlotAccumulatedDepreciation, 8, a.fAsset_Tax_YTD);
            tax_side.TaxHistory(depreciation_to, -a.fAsset_Tax_YTD);
            return;
        // The mirror of removal, with debits and credits swapped, at orders 6, 7 and 9. Unlike
        // removal it writes no history line.
        case kTranMoveIntoGroup:
            tax_side.SetDividers({6, 9});
            tax_side.Debit(kSlotAssetsAtCost, 6, amounts.cost);
            tax_side.Credit(kSlotAccumulatedDepreciation, 7,
                            a.fAsset_Tax_Prior_Depn - amounts.offsets_received -
                                amounts.revalued_tax + amounts.group_change_tax_ytd);
            tax_side.Credit(kSlotAccumulatedDepreciation, 9, a.fAsset_Tax_YTD);
            return;
        default:
            break;
    }

    // Before the small-business rules, disposals use orders 1 to 11 and may also raise balancing
    // journals.
    if (!state.Regime.SBERules) {
        // Before the small-business rules only disposals have tax lines.
        if (type != kTranVoluntaryDisposal && type != kTranInvoluntaryDisposal) return;
        tax_side.SetDividers({1, 4});
        tax_side.DepreciationDebit(kSlotDepreciationExpense, 1, a.fAsset_Tax_YTD_Claimable,
                                   fTransactionDate);
        tax_side.DepreciationDebit(kSlotUnclaimableDepreciation, 2,
                                   a.fAsset_Tax_YTD - a.fAsset_Tax_YTD_Claimable,
                                   fTransactionDate);
        tax_side.DepreciationCredit(kSlotAccumulatedDepreciation, 3, a.fAsset_Tax_YTD,
                                    fTransactionDate);
        tax_side.Debit(kSlotBank, 4, net + tax);
        tax_side.Credit(kSlotTaxesCollected, 5, tax);
        tax_side.Credit(kSlotAssetsAtCost, 6, a.fAsset_Cost);
        tax_side.Debit(kSlotAccumulatedDepreciation, 7,
                       a.fAsset_Tax_Prior_Depn + a.fAsset_Tax_YTD - amounts.offsets_received);
        // Same choice as gain_or_loss, except that the unclaimable part goes to the unclaimable
        // depreciation slot at orders 10 or 11.
        if (fAssessableGain > Money()) {
            tax_side.Credit(kSlotClaimableGain, 8, fAssessableGain);
        } else {
            tax_side.Debit(kSlotClaimableLoss, 9, -fAssessableGain);
        }
        const Money unclaimable = fTaxGainLoss - fAssessableGain;
        if (unclaimable > Money()) {
            tax_side.Credit(kSlotUnclaimableDepreciation, 10, unclaimable);
        } else {
            tax_side.Debit(kSlotUnclaimableDepreciation, 11, -unclaimable);
        }
        tax_side.TaxHistory(depreciation_to, -a.fAsset_Tax_YTD);
        tax_side.TaxHistory(description, -a.fAsset_Tax_WDV);
        // The balancing journals follow the disposal's own lines and only run when the
        // balancing-charge flag is set.
        if (fApplyBalancingCharge) fnCreateBalancingJournals();
        return;
    }

    switch (type) {
        // Depreciation is the pool rate applied to the business-use share of the opening
        // written-down value. For example, an OWDV of 1000, a rate of 37.5 and 20% private use
        // give 1000 × 0.375 × 0.8 = 300, and a pooled figure of 800.
        case kTranAssignLowValuePool: {
            // Pooled from the first day of the year.
            JournalSide pooled_side(db, fSlots, kJournalTax, fCurrentTransactionSeq,
                                    a.fAsset_Seq, state.FinYearStart);
            pooled_side.SetDividers({1, 5});
            const long double private_use = a.fAsset_Private_Use;
            const Money owdv = a.fAsset_Tax_OWDV;
            const Money private_part = CentsOf(owdv, private_use / 100.0L);
            const Money depreciation =
                CentsOf(owdv, SystemRate(db, "System_Pool_Rate_2") / 100.0L *
                                  (100.0L - private_use) / 100.0L);
            pooled_side.Debit(kSlotAccumulatedDepreciation, 1, a.fAsset_Tax_Prior_Depn);
            // The pool is debited with cost less prior depreciation less the private part, not
            // with the OWDV itself.
            pooled_side.Debit(kSlotLowValuePool, 2,
                              a.fAsset_Cost - a.fAsset_Tax_Prior_Depn - private_part);
            pooled_side.Debit(kSlotLowValuePoolPrivateUse, 3, private_part);
            pooled_side.Credit(kSlotAssetsAtCost, 4, a.fAsset_Cost);
            pooled_side.DepreciationDebit(kSlotLowValuePoolExpense, 5, depreciation,
                                          state.FinYearStart);
            pooled_side.DepreciationCredit(kSlotLowValuePool, 6, depreciation, state.FinYearStart);
            PoolJournalAmounts pool_row;
            pool_row.pool_type = -1;
            pool_row.depreciation = depreciation;
            pool_row.pooled = CentsOf(owdv, (100.0L - private_use) / 100.0L);
            WriteTransactionPoolJournal(*this, pool_row);
            break;
        }
        case kTranVoluntaryDisposal:
        case kTranInvoluntaryDisposal:
            // New Zealand skips the depreciation lines. Gain or loss takes orders 4 to 7 and taxes
            // collected takes order 8.
            if (new_zealand) {
                tax_side.SetDividers({1});
                tax_side.Debit(kSlotBank, 1, net + tax);
                tax_side.Credit(kSlotAssetsAtCost, 2, amounts.cost);
                tax_side.Debit(kSlotAccumulatedDepreciation, 3,
                               a.fAsset_Tax_Prior_Depn + amounts.group_change_tax_ytd);
                gain_or_loss(4, 6);
                tax_side.Credit(kSlotTaxesCollected, 8, tax);
                tax_side.TaxHistory(description, -a.GetAsset_Tax_WDV_4_Country());
            } else {
                tax_side.SetDividers({2, 4});
                depreciation_lines();
                tax_side.Debit(kSlotBank, 4, net + tax);
                tax_side.Credit(kSlotAssetsAtCost, 5, amounts.cost);
                tax_side.Debit(kSlotAccumulatedDepreciation, 6, amounts.tax_accumulated);
                if (fAssessableGain > Money()) {
                    tax_side.Credit(kSlotClaimableGain, 7, fAssessableGain);
                } else {
                    tax_side.Debit(kSlotClaimableLoss, 8, -fAssessableGain);
                }
                // The indexed part of the cost is written off only where indexation
                // applies: an asset acquired before the cut-off whose indexed cost is
                // above its cost.
                if (type == kTranInvoluntaryDisposal && a.fAsset_Date_Acquired < kIndexationEnd &&
                    a.fIndexedCost > a.fAsset_Cost) {
                    tax_side.Credit(kSlotIndexationOnSale, 9, a.fIndexedCost - a.fAsset_Cost);
                }
                // The unclaimable remainder goes to order 10 if positive, otherwise to order 11.
                const Money unclaimable = fTaxGainLoss - fAssessableGain;
                if (unclaimable > Money()) {
                    tax_side.Credit(kSlotUnclaimableGain, 10, unclaimable);
                } else {
                    tax_side.Credit(kSlotUnclaimableLoss, 11, unclaimable);
                }
                tax_side.Credit(kSlotTaxesCollected, 12, tax);
                // The depreciation history here uses the total since the last transaction rather
                // than the asset's year-to-date figure.
                tax_side.TaxHistory(depreciation_to, -a.fTaxFromLastTransactionTotal);
                tax_side.TaxHistory(description, -a.fAsset_Tax_WDV);
            }
            // The balancing charge runs for both disposal kinds in both countries, after their
            // lines.
            if (fApplyBalancingCharge) fnCreateBalancingJournals();
            break;
        // A positive gain empties the pool at its opening balance and books the excess as a gain.
        // Otherwise the pool takes the sale less the private-use adjustment: a 1200 adjusted sale
        // with a 200 adjustment credits 1000 at order 6.
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal: {
            tax_side.SetDividers({1});
            tax_side.Debit(kSlotBank, 1, net + tax);
            tax_side.Credit(kSlotTaxesCollected, 2, tax);
            PoolJournalAmounts pool_row;
            pool_row.pool_type = a.fAsset_Pool_Type;
            if (fAssessableGain > Money()) {
                pool_row.sales = fPoolOpeningBalance;
                tax_side.Credit(pool.pool, 3, fPoolOpeningBalance);
                tax_side.Credit(pool.private_use, 4, fPrivateUseAdjustment);
                tax_side.Credit(kSlotClaimableGain, 5, fAssessableGain);
            } else {
                pool_row.sales = fAdjustedSaleAmount - fPrivateUseAdjustment;
                tax_side.Credit(pool.pool, 6, pool_row.sales);
                tax_side.Credit(pool.private_use, 7, fPrivateUseAdjustment);
            }
            WriteTransactionPoolJournal(*this, pool_row);
            tax_side.TaxHistory(description, Money());
            if (tax_side.Posting()) RecalculatePoolAfterTransaction(File(), a.fAsset_Pool_Type);
            break;
        }
        // The private-use share of the tax is taken back out of taxes paid and added to cost. For
        // example, net 1000, tax 100 and 30% private give bank 1100, cost 1000, taxes paid 100,
        // then a credit of 30 to taxes and a debit of 30 to cost. The history line shows 1030.
        case kTranCostAdjustment: {
            tax_side.SetDividers({1, 5});
            const Money private_part = CentsOf(tax, a.fAsset_Private_Use / 100.0L);
            tax_side.Credit(kSlotBank, 1, net + tax);
            tax_side.Debit(kSlotAssetsAtCost, 2, net);
            tax_side.Debit(kSlotTaxesPaid, 3, tax);
            tax_side.Credit(kSlotTaxesPaid, 4, private_part);
            tax_side.Debit(kSlotAssetsAtCost, 5, private_part);
            tax_side.TaxHistory(description, private_part + net);
            break;
        }
        // The net amount is split by private use, then the private share of the tax is split again
        // the same way. For example, net 1000, tax 100 and 20% private give pool 800 and private
        // 200, then 16 and 4 from the 20 taken back from taxes paid.
        case kTranPooledCostAdjustment: {
            tax_side.SetDividers({5, 8});
            const long double private_use = a.fAsset_Private_Use;
            const Money tax_private = CentsOf(tax, private_use / 100.0L);
            tax_side.Debit(pool.pool, 1, CentsOf(net, (100.0L - private_use) / 100.0L));
            tax_side.Debit(pool.private_use, 2, CentsOf(net, private_use / 100.0L));
            tax_side.Debit(kSlotTaxesPaid, 3, tax);
            tax_side.Credit(kSlotBank, 4, net + tax);
            tax_side.Debit(pool.pool, 5,
                           CentsOf(tax, private_use / 100.0L * (100.0L - private_use) / 100.0L));
            tax_side.Debit(pool.private_use, 6,
                           CentsOf(tax, private_use / 100.0L * private_use / 100.0L));
            tax_side.Credit(kSlotTaxesPaid, 7, tax_private);
            tax_side.Debit(pool.expense, 8, fDepreciationSECValue);
            tax_side.Credit(pool.pool, 9, fDepreciationSECValue);
            PoolJournalAmounts pool_row;
            pool_row.pool_type = a.fAsset_Pool_Type;
            pool_row.depreciation = fDepreciationSECValue;
            // The pool's adjustment figure excludes the private-use adjustment, while depreciation
            // is taken as computed.
            pool_row.adjustments = fSECValue - fPrivateUseAdjustment;
            WriteTransactionPoolJournal(*this, pool_row);
            if (tax_side.Posting()) RecalculatePoolAfterTransaction(File(), a.fAsset_Pool_Type);
            break;
        }
        // Acts only for general or long-life pools with a non-zero adjustment. Its lines are dated
        // at the start of the financial year, and depreciation is the adjustment times the
        // later-year rate.
        case kTranChangePrivateUse: {
            const TPrivateUse& entry = a.fPrivateUseList.fNewPrivateUse;
            const Money adjustment = entry.fPrivateUse_Adjustment;
            const bool small_business_pool =
                a.fAsset_Pool_Type == kPoolGeneral || a.fAsset_Pool_Type == kPoolLongLife;
            if (!small_business_pool || adjustment.IsZero()) break;
            JournalSide dated(db, fSlots, kJournalTax, fCurrentTransactionSeq, a.fAsset_Seq,
                              state.FinYearStart);
            dated.SetDividers({1});
            dated.Credit(pool.private_use, 1, adjustment);
            dated.Debit(pool.pool, 2, adjustment);
            PoolJournalAmounts pool_row;
            pool_row.pool_type = a.fAsset_Pool_Type;
            pool_row.adjustments = adjustment;
            pool_row.depreciation =
                CentsOf(adjustment, LaterYearPoolRate(db, a.fAsset_Pool_Type) / 100.0L);
            WriteTransactionPoolJournal(*this, pool_row);
            if (dated.Posting()) RecalculatePoolAfterTransaction(File(), a.fAsset_Pool_Type);
            break;
        }
        // The sign of the displayed amount picks the direction. A positive amount credits the
        // revaluation reserve and debits accumulated depreciation, and a negative one does the
        // reverse with the sign flipped.
        case kTranAdjustment: {
            tax_side.SetDividers({1});
            const Money amount = fTransactionAmountDisplayed;
            if (amount > Money()) {
                tax_side.Credit(kSlotRevaluationReserve, 1, amount);
                tax_side.Debit(kSlotAccumulatedDepreciation, 2, amount);
            } else {
                tax_side.Debit(kSlotRevaluationReserve, 1, -amount);
                tax_side.Credit(kSlotAccumulatedDepreciation, 2, -amount);
            }
            // The line records a tax adjustment: it carries the revaluation flag.
            tax_side.BookHistory(description, Money(), amount, true);
            break;
        }
        // Any pool type other than long-life posts its adjustment to the general pool adjustments
        // slot.
        case kTranPoolAdjustment: {
            tax_side.SetDividers({3});
            const int adjustments_slot = a.fAsset_Pool_Type == kPoolLongLife
                                             ? kSlotLongLifePoolAdjustments
                                             : kSlotGeneralPoolAdjustments;
            tax_side.Debit(pool.pool, 1, fSECValue);
            tax_side.Credit(adjustments_slot, 2, fSECValue);
            tax_side.Debit(pool.expense, 3, fDepreciationSECValue);
            tax_side.Credit(pool.pool, 4, fDepreciationSECValue);
            PoolJournalAmounts pool_row;
            pool_row.pool_type = a.fAsset_Pool_Type;
            pool_row.depreciation = fDepreciationSECValue;
            pool_row.adjustments = fSECValue;
            WriteTransactionPoolJournal(*this, pool_row);
            // Produces a caption such as "Adjustment of $1,234.50 against Pool", with no amount
            // column.
            tax_side.TaxHistory("Adjustment of " + FormatMoney(fTransactionAmount, "$#,0.00") +
                                    " against Pool",
                                Money());
            if (tax_side.Posting()) RecalculatePoolAfterTransaction(File(), a.fAsset_Pool_Type);
            break;
        }
        default:
            break;
    }
}

// Writes the pending balancing-charge rows, the relief lines at orders 21 and 22, and two lines
// per receiving asset from order 23 on. These lines are dated at the receiving asset's acquisition
// or the start of the year, whichever is later.
void TTransaction::fnCreateBalancingJournals() {
    TAsset& a = fAsset;
    sql::Database& db = File().Db();
    const CompanyFileState& state = File().State();
    const int64_t seq = fCurrentTransactionSeq;
    const Date sold = fTransactionDate;
    // Settlement is one year for a large business or an involuntary disposal, otherwise two. The
    // due date is that many years after the financial year end.
    const int years_to_settle =
        state.IsLargeBusiness || fTransactionType == kTranInvoluntaryDisposal ? 1 : 2;
    const Date due = DateAdd("y", years_to_settle, state.FinYearEnd);
    const std::string sold_id = a.GetFormatted_Asset_ID();
    JournalSide tax_side(db, fSlots, kJournalTax, seq, a.fAsset_Seq, sold);

    // Inserts one tblBalance row. The ID is cut to 10 characters and the description to 75, and a
    // receiving asset of 0 marks the sold asset's own rows.
    const auto pending_row = [&](int64_t receiving_asset, Money amount) {
        db.Execute(
            "INSERT INTO tblBalance (Balance_Sold_Seq, Balance_Sold_ID, Balance_Sold_Description, "
            "Balance_Sold_Group_Seq, Balance_Sold_Date_Sold, Balance_Asset_Seq, Balance_Amount, "
            "Balance_Due_Date, Balance_Transaction_Type, Balance_Transaction_Seq) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            a.fAsset_Seq, CutToCharacters(sold_id, 10), CutToCharacters(a.fAsset_Description, 75),
            a.fAsset_Group_Seq, sold, receiving_asset, amount, due, fTransactionType, seq);
    };

    // Rows are written only while posting. The assessable gain is always written, and the net gain
    // is added negated only when it is positive.
    if (tax_side.Posting()) {
        pending_row(0, fAssessableGain);
        if (fAssessableGainNet > Money()) pending_row(0, -fAssessableGainNet);
    }
    tax_side.SetDividers({21});
    // Next-year relief moves from claimable gain into the unapportioned balancing charge.
    tax_side.Debit(kSlotClaimableGain, 21, fNextYearRelief);
    tax_side.Credit(kSlotUnapportionedBalancingCharge, 22, fNextYearRelief);

    struct Entry {
        int64_t asset_seq;
        std::string asset_id;
        Date acquired;
        Money amount;
    };
    std::vector<Entry> entries;
    {
        // Every row of tblBalanceEntry is read, unfiltered, into memory. The statement's scope
        // closes before any further lines or rows are written.
        auto st = db.Prepare(
            "SELECT BalanceEntry_Asset_Seq, BalanceEntry_Asset_ID, "
            "BalanceEntry_Asset_Date_Acquired, BalanceEntry_Amount FROM tblBalanceEntry");
        while (st.Step()) entries.push_back({st.Int(0), st.Text(1), st.GetDate(2), st.GetMoney(3)});
    }
    // Each entry uses two orders, 23/24 then 25/26 and so on, and a divider is set at each entry's
    // first order.
    int order = 23;
    for (const Entry& entry : entries) {
        // The offset is never dated before the start of the financial year, even for an asset
        // acquired earlier.
        const Date offset_date =
            entry.acquired < state.FinYearStart ? state.FinYearStart : entry.acquired;
        // The offset is the negated entry amount: an entry of 500 debits and credits -500 at the
        // offset date.
        const Money offset = -entry.amount;
        if (tax_side.Posting()) pending_row(entry.asset_seq, entry.amount);
        tax_side.SetDividers({order});
        tax_side.DebitAt(offset_date, kSlotClaimableGain, order++, offset);
        tax_side.CreditAt(offset_date, kSlotAccumulatedDepreciation, order++, offset);
        // One history line goes on the sold asset at the sale date, naming the receiving asset.
        tax_side.HistoryOn(a.fAsset_Seq, sold,
                           "Balancing Charge of " + FormatMoney(offset, "#,0.00") + " to asset " +
                               entry.asset_id,
                           Money(), Money());
        // A matching line goes on the receiving asset at the offset date, carrying the entry
        // amount in its last figure.
        tax_side.HistoryOn(entry.asset_seq, offset_date, "Balancing Charge from asset " + sold_id,
                           Money(), entry.amount);
    }
}

}  // namespace quillfen
