/*
 * Reads one posted transaction for display and finds an asset's latest top-level transaction.
 * ReadTransactionJournals runs two queries in turn: the transaction's own row joined to its asset,
 * then its journal lines on the requested side, with the totals summed as the lines are read. For
 * a change of group the lines are gathered from the rows whose parent is the given transaction,
 * not from the transaction itself.
 */
#include "transactions/transaction_journals.h"

#include "data/asset_id.h"
#include "data/company_file.h"
#include "transactions/transaction_types.h"

namespace quillfen {

std::optional<TransactionJournals> ReadTransactionJournals(CompanyFile& file,
                                                           int64_t transaction_seq, int side) {
    sql::Database& db = file.Db();
    TransactionJournals out;
    {
        auto st = db.Prepare(
            "SELECT t.Transaction_Type, t.Transaction_Description, t.Transaction_Date, "
            "a.Asset_ID, a.Asset_Description FROM tblTransaction t "
            "LEFT JOIN tblAsset a ON t.Transaction_Asset_Seq = a.Asset_Seq "
            "WHERE t.Transaction_Seq = ?",
            transaction_seq);
        // No row for this sequence number returns nullopt before the journal query is prepared.
        if (!st.Step()) return std::nullopt;
        out.transaction_seq = transaction_seq;
        out.type = static_cast<int>(st.Int(0));
        out.type_name = TransactionTypeText(out.type);
        const std::string description = st.Text(1);
        // The note stays empty when the stored description is just the type's text.
        if (description != out.type_name) out.note = description;
        out.date = st.GetDate(2);
        // The LEFT JOIN keeps a transaction whose asset row is missing, so these two columns can
        // be null.
        out.asset_id = FormatAssetID(st.Text(3));
        out.asset_name = st.Text(4);
    }
    // A group change's lines hang on its children; every other transaction's on itself.
    const bool children = out.type == kTranChangeGroup;
    // Both branches take the same two values, the transaction's sequence number then the side, so
    // the one Prepare call fits either statement. Lines come in Journal_Order, ties broken by
    // Journal_Seq.
    const std::string sql = std::string(
                                "SELECT a.Account_Number, a.Account_Name, j.Journal_Date, "
                                "j.Journal_Divider, j.Journal_DR, j.Journal_CR FROM tblJournal j "
                                "INNER JOIN tblAccount a ON j.Journal_Account_Seq = a.Account_Seq ") +
                            (children ? "INNER JOIN tblTransaction t ON j.Journal_Transaction_Seq = "
                                        "t.Transaction_Seq WHERE t.Transaction_Parent_Seq = ? "
                                      : "WHERE j.Journal_Transaction_Seq = ? ") +
                            "AND j.Journal_Book_Tax = ? ORDER BY j.Journal_Order, j.Journal_Seq";
    auto st = db.Prepare(sql, transaction_seq, side);
    while (st.Step()) {
        TransactionJournalLine line;
        line.account_number = st.Text(0);
        line.account_name = st.Text(1);
        line.date = st.GetDate(2);
        line.divider = st.GetBool(3);
        line.debit = st.GetMoney(4);
        line.credit = st.GetMoney(5);
        // Every line read counts toward the totals, divider lines included.
        out.total_debit += line.debit;
        out.total_credit += line.credit;
        out.lines.push_back(std::move(line));
    }
    return out;
}

int64_t LatestTransactionOfAsset(CompanyFile& file, int64_t asset_seq) {
    // COALESCE makes a null parent count as 0, so child rows are skipped. Among the rest the
    // latest date wins, and the higher sequence number breaks a tie on the same day.
    return file.Db().LookupInteger(
        "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
        "COALESCE(Transaction_Parent_Seq, 0) = 0 "
        "ORDER BY Transaction_Date DESC, Transaction_Seq DESC LIMIT 1",
        asset_seq);
}

}  // namespace quillfen
