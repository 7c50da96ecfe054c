/*
 * Reads the journal list with one query whose filters are all bound as parameters, each switched
 * off by a sentinel or a flag, and turns each row into a heading or a journal line. Rows come back
 * ordered by side, transaction date, asset, transaction and journal key, so the lines of one
 * transaction stay together.
 */
#include "transactions/journal_list.h"

#include "data/asset_id.h"
#include "data/company_file.h"
#include "transactions/transaction_types.h"

namespace quillfen {

std::vector<JournalListRow> ReadJournalList(CompanyFile& file, const JournalListFilter& filter) {
    std::string sql =
        "SELECT tblTransaction.Transaction_Type, tblTransaction.Transaction_Date, "
        "tblJournal.Journal_Date, tblAsset.Asset_Seq, tblTransaction.Transaction_Seq, "
        "tblJournal.Journal_Seq, tblAsset.Asset_ID, tblTransaction.Transaction_Description, "
        "tblAccount.Account_Number, tblAccount.Account_Name, tblJournal.Journal_Account_Seq, "
        "tblJournal.Journal_DR, tblJournal.Journal_CR, tblJournal.Journal_Divider, "
        "tblJournal.Journal_Book_Tax "
        "FROM ((tblJournal LEFT JOIN tblAccount ON tblJournal.Journal_Account_Seq = "
        "tblAccount.Account_Seq) INNER JOIN tblTransaction ON tblJournal.Journal_Transaction_Seq = "
        "tblTransaction.Transaction_Seq) LEFT JOIN tblAsset ON "
        "tblTransaction.Transaction_Asset_Seq = tblAsset.Asset_Seq "
        "WHERE (? < 0 OR tblJournal.Journal_Book_Tax = ?) AND (? = 0 OR tblAsset.Asset_Seq = ?) "
        "AND (? = 0 OR (? = 1 AND tblTransaction.Transaction_Type = 1) OR "
        "(? = 2 AND tblTransaction.Transaction_Type > 1)) "
        "AND (? = 0 OR tblTransaction.Transaction_Date >= ?) "
        "AND (? = 0 OR tblTransaction.Transaction_Date < ?) "
        "ORDER BY tblJournal.Journal_Book_Tax, tblTransaction.Transaction_Date, "
        "tblAsset.Asset_Seq, tblTransaction.Transaction_Seq, tblJournal.Journal_Seq";
    // No side binds -1, which the `? < 0` test turns into both sides; each ? takes its own
    // parameter, so the value is bound twice.
    const int side = filter.side.value_or(-1);
    // Asset 0 switches the asset test off; kind 0 (All) switches the type test off, 1 keeps type 1
    // and 2 keeps every type above 1.
    const int64_t asset = filter.asset_seq.value_or(0);
    const int kind = static_cast<int>(filter.kind);
    const int has_from = filter.from.has_value();
    const int has_to = filter.to.has_value();
    // An end not set binds a date of its own that the flag beside it switches off.
    const Date from = filter.from.value_or(Date::NotEntered());
    // The whole of the last day, whatever time of day a date carries.
    const Date to = Date::FromSerial(filter.to.value_or(Date::NotEntered()).DateOnly().Serial() + 1);
    std::vector<JournalListRow> rows;
    // The binding order must follow the ? marks in the SQL: side twice, asset twice, kind three
    // times, then each date after its flag.
    auto st = file.Db().Prepare(sql, side, side, asset, asset, kind, kind, kind, has_from, from,
                                has_to, to);
    while (st.Step()) {
        JournalListRow row;
        row.transaction_type = static_cast<int>(st.Int(0));
        row.asset_seq = st.Int(3);
        row.transaction_seq = st.Int(4);
        row.journal_seq = st.Int(5);
        row.account_seq = st.Int(10);
        row.side = static_cast<int>(st.Int(14));
        // A line with account 0 is a heading and takes the transaction's date, asset ID and
        // description instead of an account and amounts.
        row.heading = row.account_seq == 0;
        if (row.heading) {
            row.date = st.GetDate(1);
            row.asset_id = FormatAssetID(st.Text(6));
            row.description = st.Text(7);
            // An empty description falls back to the transaction type's name.
            if (row.description.empty()) row.description = TransactionTypeText(row.transaction_type);
        } else {
            // A journal line shows its own date only when it carries the divider flag.
            row.date = st.GetBool(13) ? st.GetDate(2) : Date::NotEntered();
            row.account_number = st.Text(8);
            row.account_name = st.Text(9);
            row.debit = st.GetMoney(11);
            row.credit = st.GetMoney(12);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quillfen
