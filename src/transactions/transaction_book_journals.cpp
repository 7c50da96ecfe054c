// The book side of a posting: the journal lines against the group's and the default
// accounts, and the history lines the tax side then fills in.

#include <string>

#include "common/display_format.h"
#include "data/company_file.h"
#include "model/assets/history.h"
#include "transactions/journal_side.h"
#include "transactions/posting_amounts.h"
#include "transactions/posting_slots.h"
#include "transactions/posting_text.h"
#include "transactions/transaction.h"
#include "transactions/transaction_types.h"

namespace quillfen {

// Writes the book side of the current transaction. One JournalSide, keyed to this transaction, the
// asset and the transaction date, takes every journal line and history entry. Each case first
// posts the depreciation since the last transaction where it applies, then the lines for the event
// itself. Depreciation history is written before the event's own history line.
void TTransaction::fnCreateBookJournals() {
    TAsset& a = fAsset;
    JournalSide book(File().Db(), fSlots, kJournalBook, fCurrentTransactionSeq, a.fAsset_Seq,
                     fTransactionDate);
    // Read for this asset with the parent transaction's sequence passed in; its cost and
    // accumulated depreciation figures take the asset off the books on disposals, write-offs and
    // group moves.
    const PostingAmounts amounts = PostingAmountsOf(File().Db(), a, fTransaction_Parent_Seq);
    // Net excludes tax. On a sale, net 1,000.00 with tax 100.00 gives a bank debit of 1,100.00 and
    // a taxes-collected credit of 100.00.
    const Money net = fTransactionAmount;
    const Money tax = fTransactionTaxAmount;
    const std::string description = PostedDescription(*this);
    const std::string depreciation_to = DepreciationToDescription(fTransactionDate);

    // Brings book depreciation up to the transaction date before the event is posted, crediting
    // accumulated depreciation and debiting depreciation expense by the same amount since the last
    // transaction.
    const auto depreciation_lines = [&] {
        book.DepreciationCredit(kSlotAccumulatedDepreciation, 1, a.fBookFromLastTransaction,
                                fTransactionDate);
        book.DepreciationDebit(kSlotDepreciationExpense, 2, a.fBookFromLastTransaction,
                               fTransactionDate);
    };
    // Types whose tax side writes off the year's depreciation to date rather than
    // the part since the last transaction.
    const bool year_to_date_tax = fTransactionType == kTranWriteOff ||
                                  fTransactionType == kTranFreeze ||
                                  fTransactionType == kTranRemoveFromGroup;
    // Book and tax amounts are written negated. The tax figure is the year-to-date tax
    // depreciation for the three types above and the amount since the last transaction for all
    // others.
    const auto depreciation_history = [&] {
        book.BookHistory(depreciation_to, -a.fBookFromLastTransaction,
                         year_to_date_tax ? -a.fAsset_Tax_YTD : -a.fTaxFromLastTransactionTotal);
    };

    // Called for every type, including unfreeze and those that reach the default case, even though
    // some of them add no journal lines.
    book.Header();
    switch (fTransactionType) {
        case kTranVoluntaryDisposal:
        case kTranInvoluntaryDisposal:
        case kTranLowValuePoolDisposal:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal:
            book.SetDividers({2, 3});
            depreciation_lines();
            book.Debit(kSlotBank, 3, net + tax);
            book.Credit(kSlotAssetsAtCost, 4, amounts.cost);
            book.Debit(kSlotAccumulatedDepreciation, 5, amounts.book_accumulated);
            book.Credit(kSlotTaxesCollected, 6, tax);
            // A gain of exactly zero takes the else branch and writes a claimable-loss debit of
            // zero.
            if (fBookGainLoss > Money()) {
                book.Credit(kSlotClaimableGain, 7, fBookGainLoss);
            } else {
                book.Debit(kSlotClaimableLoss, 8, -fBookGainLoss);
            }
            depreciation_history();
            // The whole book written down value leaves the asset, so it is recorded as a negative
            // book movement with no tax amount.
            book.BookHistory(description, -a.fAsset_Book_WDV, Money());
            break;
        case kTranWriteOff:
            book.SetDividers({2, 3});
            depreciation_lines();
            book.Credit(kSlotAssetsAtCost, 3, amounts.cost);
            book.Debit(kSlotAccumulatedDepreciation, 4, amounts.book_accumulated);
            // A write-off brings in no bank receipt, so the full book written down value becomes
            // the claimable loss.
            book.Debit(kSlotClaimableLoss, 5, a.fAsset_Book_WDV);
            depreciation_history();
            book.BookHistory(description, -a.fAsset_Book_WDV, Money());
            break;
        case kTranRevalue: {
            book.SetDividers({1});
            depreciation_lines();
            const Money new_value = fTransactionAmount;
            // Equal values take the first branch and write two lines of zero. With a written down
            // value of 5,000 and a new value of 4,200, accumulated depreciation is credited 800
            // and the revaluation reserve debited 800. A new value of 6,000 instead credits the
            // reserve and debits accumulated depreciation by 1,000.
            if (new_value <= a.fAsset_Book_WDV) {
                book.Credit(kSlotAccumulatedDepreciation, 5, a.fAsset_Book_WDV - new_value);
                book.Debit(kSlotRevaluationReserve, 6, a.fAsset_Book_WDV - new_value);
            } else {
                book.Credit(kSlotRevaluationReserve, 3, new_value - a.fAsset_Book_WDV);
                book.Debit(kSlotAccumulatedDepreciation, 4, new_value - a.fAsset_Book_WDV);
            }
            depreciation_history();
            book.BookHistory(description, new_value - a.fAsset_Book_WDV, Money(), true);
            break;
        }
        case kTranCostAdjustment:
        case kTranPooledCostAdjustment: {
            book.SetDividers({1, 5});
            // The private share of the tax, for example 25% private use on tax of 100.00 gives
            // 25.00. It is taken back out of taxes paid and added to cost, so the history line
            // shows net plus that share.
            const Money private_part = CentsOf(tax, a.fAsset_Private_Use / 100.0L);
            book.Credit(kSlotBank, 1, net + tax);
            book.Debit(kSlotAssetsAtCost, 2, net);
            book.Debit(kSlotTaxesPaid, 3, tax);
            book.Credit(kSlotTaxesPaid, 4, private_part);
            book.Debit(kSlotAssetsAtCost, 5, private_part);
            book.BookHistory("Cost Adjustment", private_part + net, Money());
            // The pooled variant adds a second history line with zero amounts, naming the net
            // amount that went to the pool.
            if (fTransactionType == kTranPooledCostAdjustment) {
                book.BookHistory("Cost Adjustment of " + FormatMoney(net, "$#,0.00") +
                                     " added to Pool",
                                 Money(), Money());
            }
            break;
        }
        case kTranChangePrivateUse: {
            // Dated the day the new percentage applies from: the first day of the year.
            JournalSide dated(File().Db(), fSlots, kJournalBook, fCurrentTransactionSeq,
                              a.fAsset_Seq, File().State().FinYearStart);
            dated.BookHistory("Change in Private Use to " + FormatPercent(fNewPrivateUse), Money(),
                              Money());
            break;
        }
        case kTranFreeze:
            book.SetDividers({2});
            depreciation_lines();
            depreciation_history();
            book.BookHistory(TransactionTypeText(fTransactionType), Money(), Money());
            break;
        case kTranUnfreeze:
            book.BookHistory(TransactionTypeText(fTransactionType), Money(), Money());
            break;
        case kTranRemoveFromGroup: {
            book.SetDividers({1, 3});
            depreciation_lines();
            // Depreciation before this year, less the revalued book amount, plus this year's
            // group-change book amount. This year's book depreciation goes in its own line on slot
            // 7.
            const Money moved =
                a.fAsset_Book_Prior_Depn - amounts.revalued_book + amounts.group_change_book_ytd;
            book.Credit(kSlotAssetsAtCost, 3, amounts.cost);
            book.Debit(kSlotAccumulatedDepreciation, 4, moved);
            book.Debit(kSlotAccumulatedDepreciation, 7, a.fAsset_Book_YTD);
            depreciation_history();
            book.BookHistory("Remove Asset from Asset Group " +
                                 GroupNameOf(File().Db(), fTransaction_From_Group_Seq),
                             Money(), Money());
            break;
        }
        case kTranMoveIntoGroup: {
            book.SetDividers({5, 8});
            // Computed the same way as on removal, with the debits and credits reversed, because
            // the accumulated depreciation comes back into the new group.
            const Money moved =
                a.fAsset_Book_Prior_Depn - amounts.revalued_book + amounts.group_change_book_ytd;
            book.Debit(kSlotAssetsAtCost, 5, amounts.cost);
            book.Credit(kSlotAccumulatedDepreciation, 6, moved);
            book.Credit(kSlotAccumulatedDepreciation, 8, a.fAsset_Book_YTD);
            // A group name already on the transaction is preferred; otherwise the name is looked
            // up by the target group's sequence.
            const std::string to_name = fTransaction_To_Group_Name.empty()
                                            ? GroupNameOf(File().Db(), fTransaction_To_Group_Seq)
                                            : fTransaction_To_Group_Name;
            book.BookHistory("Move Asset into Asset Group " + to_name, Money(), Money());
            break;
        }
        default:
            // Pooling (2), tax adjustments (24) and pool adjustments (25) have no book
            // lines.
            break;
    }
}

}  // namespace quillfen
