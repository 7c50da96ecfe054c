/*
 * Gathers, from the asset and its history, balance and transaction rows, the figures a posting
 * needs and derives the book and tax accumulated depreciation from them; also rounds a scaled
 * amount to cents.
 */
#include "transactions/posting_amounts.h"

#include <cmath>

#include "model/assets/asset.h"
#include "transactions/transaction_types.h"

namespace quillfen {

PostingAmounts PostingAmountsOf(sql::Database& db, const TAsset& asset, int64_t parent_seq) {
    PostingAmounts a;
    const int64_t seq = asset.fAsset_Seq;
    a.cost = asset.fAsset_Cost + asset.fAsset_SEC + asset.fAsset_SEC_YTD;
    a.revalued_book = db.LookupCurrency(
        "SELECT SUM(History_Book) FROM tblHistory WHERE History_Revalue <> 0 AND "
        "History_Asset_Seq = ?",
        seq);
    a.revalued_tax = db.LookupCurrency(
        "SELECT SUM(History_Tax) FROM tblHistory WHERE History_Revalue <> 0 AND "
        "History_Asset_Seq = ?",
        seq);
    a.offsets_received =
        db.LookupCurrency("SELECT SUM(Balance_Amount) FROM tblBalance WHERE Balance_Asset_Seq = ?",
                          seq);
    a.group_change_book_ytd = db.LookupCurrency(
        "SELECT SUM(Transaction_Book_YTD) FROM tblTransaction WHERE Transaction_Type = ? AND "
        "Transaction_Seq <> ? AND Transaction_Asset_Seq = ?",
        static_cast<int>(kTranChangeGroup), parent_seq, seq);
    a.group_change_tax_ytd = db.LookupCurrency(
        "SELECT SUM(Transaction_Tax_YTD) FROM tblTransaction WHERE Transaction_Type = ? AND "
        "Transaction_Seq <> ? AND Transaction_Asset_Seq = ?",
        static_cast<int>(kTranChangeGroup), parent_seq, seq);
    // For example prior 1,000 plus YTD 200, less revalued 300, plus moved 50 gives 950 book
    // accumulated.
    a.book_accumulated = asset.fAsset_Book_Prior_Depn + asset.fAsset_Book_YTD - a.revalued_book +
                         a.group_change_book_ytd;
    // Offsets are stored negative, so subtracting them raises the total: prior 800, YTD 100 and
    // offsets -40, with no revaluation or move, give 940.
    a.tax_accumulated = asset.fAsset_Tax_Prior_Depn + asset.fAsset_Tax_YTD - a.offsets_received -
                        a.revalued_tax + a.group_change_tax_ytd;
    return a;
}

Money CentsOf(Money amount, long double factor) {
    // rintl rounds to nearest, halves to even (the mode is never changed).
    const long double cents = std::rintl(static_cast<long double>(amount.Raw()) * factor / 100.0L);
    return Money::FromCents(static_cast<int64_t>(cents));
}

}  // namespace quillfen
