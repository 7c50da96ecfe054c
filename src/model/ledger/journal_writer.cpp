/*
 * Normalises a journal line so that neither amount is negative, then writes it as one row. The row
 * goes to tblTranJournal when the line has no transaction key, and to tblJournal, carrying that
 * key, otherwise. The account comes from the AccountSlots lookup of the line's side and slot. The
 * preview table also stores the slot as the account type, while the posted table stores the
 * depreciation flag instead.
 */
#include "model/ledger/journal_writer.h"

namespace quillfen {

JournalAmounts NormaliseJournalAmounts(Money debit, Money credit) {
    const Money zero;
    // Example: debit 10 and credit -4 become debit 14 and credit 0; the net debit stays 14.
    if (debit >= zero && credit < zero) return {debit - credit, zero};
    // Example: debit -10 and credit 3 give total credit 13, so the result is debit 0, credit 13.
    // Debit -10 and credit -15 give -5, so the result is debit 5, credit 0.
    if (debit < zero) {
        const Money total_credit = credit - debit;
        if (total_credit < zero) return {zero - total_credit, zero};
        return {zero, total_credit};
    }
    return {debit, credit};
}

bool WriteJournalLine(sql::Database& db, const AccountSlots& slots, const JournalLine& line) {
    // The check runs before any lookup or write, so a refused line leaves the database untouched.
    if (!db.InTransaction()) {
        throw sql::SqlError("journal lines are written inside the posting's transaction",
                            SQLITE_MISUSE);
    }
    const JournalAmounts amounts = NormaliseJournalAmounts(line.debit, line.credit);
    const bool empty = amounts.debit.IsZero() && amounts.credit.IsZero();
    const int64_t account_seq = slots.Account(line.side, line.slot);

    if (line.transaction_seq < 1) {
        if (empty) return false;
        db.Execute(
            "INSERT INTO tblTranJournal (TranJournal_Account_Type, TranJournal_Account_Seq, "
            "TranJournal_DR, TranJournal_CR, TranJournal_Book_Tax, TranJournal_Date, "
            "TranJournal_Divider, TranJournal_Order) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            line.slot, account_seq, amounts.debit, amounts.credit, line.side, line.date,
            line.divider, line.order);
        return true;
    }
    if (empty && line.slot != 0) return false;
    db.Execute(
        "INSERT INTO tblJournal (Journal_Transaction_Seq, Journal_Account_Seq, Journal_DR, "
        "Journal_CR, Journal_Date, Journal_Divider, Journal_Depreciation, Journal_Book_Tax, "
        "Journal_Order) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        line.transaction_seq, account_seq, amounts.debit, amounts.credit, line.date, line.divider,
        line.depreciation, line.side, line.order);
    return true;
}

}  // namespace quillfen
