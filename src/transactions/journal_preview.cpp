/*
 * Works on the preview journal rows in tblTranJournal: a side's lines are read for display, the
 * person's account changes are written back to those rows, and the rows' accounts are then copied
 * into the account slots.
 */
#include "transactions/journal_preview.h"

#include "data/company_file.h"

namespace quillfen {

std::vector<PreviewJournalLine> ReadPreviewJournal(CompanyFile& file, int side) {
    // The left join keeps lines with no matching account, so every amount the posting would write
    // still appears.
    auto st = file.Db().Prepare(
        "SELECT j.TranJournal_Seq, j.TranJournal_Account_Type, j.TranJournal_Account_Seq, "
        "a.Account_Number, a.Account_Name, j.TranJournal_Date, j.TranJournal_Divider, "
        "j.TranJournal_DR, j.TranJournal_CR "
        "FROM tblTranJournal j LEFT JOIN tblAccount a ON j.TranJournal_Account_Seq = a.Account_Seq "
        "WHERE j.TranJournal_Book_Tax = ? ORDER BY j.TranJournal_Order, j.TranJournal_Seq",
        side);
    std::vector<PreviewJournalLine> lines;
    while (st.Step()) {
        PreviewJournalLine line;
        line.seq = st.Int(0);
        line.slot = static_cast<int>(st.Int(1));
        line.account_seq = st.Int(2);
        line.account_number = st.Text(3);
        line.account_name = st.Text(4);
        line.date = st.GetDate(5);
        line.divider = st.GetBool(6);
        line.debit = st.GetMoney(7);
        line.credit = st.GetMoney(8);
        lines.push_back(std::move(line));
    }
    return lines;
}

bool ReplacePreviewAccount(CompanyFile& file, int side, int64_t old_account,
                           int64_t new_account) {
    sql::Database& db = file.Db();
    // Only the new account is checked; an old key that no line of the side uses changes nothing
    // and still returns true.
    if (db.LookupInteger("SELECT COUNT(*) FROM tblAccount WHERE Account_Seq = ?", new_account) ==
        0) {
        return false;
    }
    db.Execute(
        "UPDATE tblTranJournal SET TranJournal_Account_Seq = ? "
        "WHERE TranJournal_Book_Tax = ? AND TranJournal_Account_Seq = ?",
        new_account, side, old_account);
    return true;
}

void ApplyPreviewAccounts(CompanyFile& file, AccountSlots& slots) {
    auto st = file.Db().Prepare(
        "SELECT TranJournal_Book_Tax, TranJournal_Account_Type, TranJournal_Account_Seq "
        "FROM tblTranJournal ORDER BY TranJournal_Seq");
    // Each row sets the slot of its own side and account type, both sides in one pass.
    while (st.Step()) {
        slots.Set(static_cast<int>(st.Int(0)), static_cast<int>(st.Int(1)), st.Int(2));
    }
}

}  // namespace quillfen
