#pragma once
// TTransaction: one dated event in the life of an asset (a disposal, a write-off, a
// revaluation, an adjustment, a freeze, a move to another group) with the asset it is
// about, loaded and depreciated to the transaction's date, the tax code of its amount,
// and the amounts worked out from them. It decides which transactions the asset allows,
// works out the amounts, posts the transaction with its book and tax journals, history
// lines and the asset's changes, builds the preview of those journals, reads a stored
// transaction back and deletes the latest one again.
//
// The operations live in several files: transaction.cpp (clear, load, the allowed
// types and dates), transaction_amounts.cpp, transaction_posting.cpp,
// transaction_book_journals.cpp, transaction_tax_journals.cpp and
// transaction_delete.cpp.

#include <cstdint>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "model/assets/asset.h"
#include "model/ledger/account_slots.h"
#include "model/records/tax_code.h"

namespace quillfen {

class CompanyFile;

// Refusal codes of CanDoTransaction.
inline constexpr int kTranErrorSold = -43;
inline constexpr int kTranErrorWrittenOff = -44;
inline constexpr int kTranErrorDeleted = -45;
inline constexpr int kTranErrorBeforePurchase = -46;
inline constexpr int kTranErrorNotLast = -47;
inline constexpr int kTranErrorOutsideYear = -79;

// The message every failed posting reports when the failure has no text of its own.
inline constexpr const char* kTransactionNotRegistered =
    "There was an error saving this transaction\nTransaction was not registered.";

// One entry of the type list: the name shown and its code.
struct TransactionTypeChoice {
    std::string name;
    int code = 0;
};

class TTransaction {
  public:
    explicit TTransaction(CompanyFile& file);

    CompanyFile& File() const { return *file_; }

    // Clears the asset and every field; the type becomes -1, the messages are shown
    // again, and the scratch list of balancing offsets is emptied.
    void Clear();
    // Clear, then the asset with everything a transaction needs, its group's and the
    // default accounts, and its three last transaction dates. False when there is no
    // such asset.
    bool LoadAsset(int64_t aAsset_Seq);
    // The latest stored transaction dates of the loaded asset (0 when none): of every
    // transaction, of all but tax adjustments (book), of all but revaluations (tax).
    Date GetLastTransactionDate();
    Date GetLastTransactionDateBook();
    Date GetLastTransactionDateTax();

    // Whether the loaded asset allows a transaction on fTransactionDate (only the sold,
    // written-off and deleted checks while no date is set). A refusal sets fError_Code
    // and, when fVerbose, is shown.
    bool CanDoTransaction();
    const std::string& ErrorMessage() const { return fErrorMessage; }
    // The types the loaded asset offers, in the screen's order; the first becomes
    // fTransactionType (0 when none is offered).
    std::vector<TransactionTypeChoice> GetTransactionTypes();
    // The date of the types whose date is fixed, and the pool opening balance of the
    // pooled types.
    void SetFormVisible();
    // True when the type's date is fixed by SetFormVisible rather than chosen.
    static bool HasFixedDate(int type);
    // The balance of the asset's pool at fTransactionDate, for the pooled types.
    Money PoolOpeningBalance();
    // Depreciates the asset to fTransactionDate for fTransactionType (book and tax),
    // then works out the amounts; nothing without a date.
    void RecalculateAtDate();

    // The amounts of the transaction (transaction_amounts.cpp).
    void CalculateSaleAmount();
    void CalculateAllAmounts();
    // The types whose amount carries tax (from 1 July 2000); the others carry none.
    static bool CarriesTax(int type);
    // An involuntary disposal at a tax gain of a depreciating asset that is not a
    // building may set the gain off against replacement assets.
    bool BalancingOffsetPossible() const;
    // The tax value a disposal or write-off is measured against.
    Money DisposalWDV() const;

    // The tax code whose code is "N-T".
    void LoadDefaultTax();
    // fComment, or the type's name when it is empty.
    std::string Description() const;

    // Posting (transaction_posting.cpp). One database transaction: the row, both
    // journal sides, the history lines and the asset's changes are written whole or
    // not at all. A failure is shown and gives false.
    bool fnSaveToFile();
    // A change of asset group: the parent (type 41) with its removal from the old
    // group (30) and move into the new one (31), and the asset's new group, as one
    // database transaction. A failure is shown and gives false.
    bool fnSaveGroupChange();
    // The journals the posting would write, into tblTranJournal only (no history, no
    // pool rows, no transaction row). With DoDelete the preview is emptied first.
    bool fnCreateJournals(bool DoDelete);
    // Steps of posting; each throws sql::SqlError on a failing statement.
    void fnCreateTransaction();
    void fnCreateBookJournals();
    void fnCreateTaxJournals();
    void fnCreateBalancingJournals();
    void fnUpdateAssetRecord();

    // Reads a stored transaction, its asset loaded with LoadAsset. False when there is
    // no such transaction.
    bool LoadFromFile(int64_t aTransaction_Seq);

    // The refusal for deleting the stored transaction (the checks before the
    // question), empty when it may be deleted (transaction_delete.cpp).
    std::string DeleteRefusal(int64_t aTransaction_Seq);
    // Asks, then removes the transaction and what hangs on it in one database
    // transaction.
    RecordResult Delete(int64_t aTransaction_Seq);

    // The accounts the journals post to; loaded with the asset.
    AccountSlots& Slots() { return fSlots; }

    // Fields.
    int64_t fTransaction_Seq = 0;
    TAsset fAsset;
    int fTransactionType = -1;
    std::string fComment;
    Date fTransactionDate;
    Money fTransactionAmountDisplayed;
    Money fTransactionAmount;
    Money fTransactionTaxAmount;
    TTax fTax;
    bool fTaxInclusive = false;
    Date fLastTransactionDate;
    Date fLastTransactionDateBook;
    Date fLastTransactionDateTax;
    Money fPoolOpeningBalance;
    Money fPoolAssetsPooled;
    Money fPoolAdjustments;
    Money fPoolDepreciation;
    Money fPoolSales;
    Money fSECValue;
    Money fDepreciationSECValue;
    Money fBookGainLoss;
    Money fAdjustedSaleAmount;
    Money fPrivateUseAdjustment;
    Money fIndexedGain;
    Money fClosingBalance;
    Money fTaxGainLoss;
    Money fAdditionalGain;
    Money fAssessableGain;
    Money fCapitalGain;
    bool fApplyBalancingCharge = false;
    Money fThisYearRelief;
    Money fNextYearRelief;
    Money fAssessableGainNet;
    bool fRetain = false;
    Money fNewCostSEC;
    Money fBookNewOWDVSEC;
    Money fTaxNewCostSEC;
    Money fTaxNewOWDVSEC;
    bool fVerbose = true;
    int fError_Code = 0;
    int64_t fTransaction_Parent_Seq = 0;
    int64_t fTransaction_From_Group_Seq = 0;
    int64_t fTransaction_To_Group_Seq = 0;
    std::string fTransaction_To_Group_Name;

    // A change of private use (type 23): the new percentage; its change and adjustment
    // are those of the asset's current-year private-use entry once applied.
    double fNewPrivateUse = 0;

    // The transaction number every journal, history and pool row written now carries;
    // 0 while building a preview.
    int64_t fCurrentTransactionSeq = 0;

  private:
    // Pieces of CalculateAllAmounts.
    void ApplyPoolSale(double private_use);
    void CalculateBalancingOffset();
    void ClearBalancingOffset();
    // The pool's first-year or later-year rate in percent; 0 outside a pool.
    long double PoolRate(bool first_year);

    // Posting helpers (transaction_posting.cpp).
    // A change of private use: the current-year entry with the new percentage, its
    // change and adjustment worked out.
    void ApplyNewPrivateUse();
    // Tells the person the transaction was not registered, with the cause; false.
    bool ReportPostingFailure(const std::string& cause);
    // One child of a group change with the given group's accounts.
    void PostGroupChild(int type, int64_t group_seq, int64_t parent_seq);

    std::string fErrorMessage;
    AccountSlots fSlots;
    CompanyFile* file_;
};

}  // namespace quillfen
