/*
 * Posts a manual journal: checks the accounts, adds one transaction dated the start of the
 * financial year, and writes up to two lines per side, all inside one WriteInTransaction call.
 */
#include "transactions/manual_journal.h"

#include <string>

#include "model/ledger/journal_writer.h"

namespace quillfen {
namespace {

bool AccountExists(sql::Database& db, int64_t account_seq) {
    // A key of 0 or below is refused without a query.
    return account_seq > 0 &&
           db.LookupInteger("SELECT COUNT(*) FROM tblAccount WHERE Account_Seq = ?", account_seq) >
               0;
}

void WriteLine(sql::Database& db, int64_t transaction_seq, int64_t account_seq, int side,
               int order, Date date, JournalAmounts amounts) {
    // Manual lines carry neither the divider nor the depreciation flag.
    db.Execute(
        "INSERT INTO tblJournal (Journal_Transaction_Seq, Journal_Account_Seq, Journal_DR, "
        "Journal_CR, Journal_Date, Journal_Divider, Journal_Depreciation, Journal_Book_Tax, "
        "Journal_Order) VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?)",
        transaction_seq, account_seq, amounts.debit, amounts.credit, date, side, order);
}

}  // namespace

RecordResult AddManualJournal(CompanyFile& file, const ManualJournal& journal) {
    // Checked before any database transaction is opened, so both values 0 write no transaction
    // row.
    if (journal.book.amount.IsZero() && journal.tax.amount.IsZero()) {
        file.prompter().Inform(kManualJournalNothingToPost);
        return {true, kManualJournalNothingToPost, 0};
    }
    return WriteInTransaction(file, [&]() -> RecordResult {
        sql::Database& db = file.Db();
        if (!AccountExists(db, journal.account_seq)) {
            return Refusal(file, "There is no account with the key " +
                                     std::to_string(journal.account_seq) + ".");
        }
        // A balancing key of 0 means single-sided; any other key must name an account.
        const bool double_sided = journal.balancing_account_seq != 0;
        if (double_sided && !AccountExists(db, journal.balancing_account_seq)) {
            return Refusal(file, "There is no account with the key " +
                                     std::to_string(journal.balancing_account_seq) + ".");
        }

        const Date date = file.State().FinYearStart;
        db.Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
            "Transaction_Description, Transaction_Date, Transaction_Parent_Seq) "
            "VALUES (0, 0, ?, ?, 0)",
            kManualJournalDescription, date);
        const int64_t transaction_seq = db.LastInsertRowId();

        // The book side is written before the tax side; a side whose amount is 0 gets no lines.
        const struct {
            int side;
            const ManualJournalValue& value;
        } sides[] = {{kJournalBook, journal.book}, {kJournalTax, journal.tax}};
        for (const auto& s : sides) {
            if (s.value.amount.IsZero()) continue;
            // The amount goes to credit when the credit flag is set, else to debit: for 500
            // credited on the book side, the account line at order 1 is built from debit 0 and
            // credit 500, and the balancing line at order 2 from debit 500 and credit 0.
            const Money debit = s.value.credit ? Money() : s.value.amount;
            const Money credit = s.value.credit ? s.value.amount : Money();
            WriteLine(db, transaction_seq, journal.account_seq, s.side, 1, date,
                      NormaliseJournalAmounts(debit, credit));
            if (double_sided) {
                // Credit and debit are passed swapped, so this line mirrors the order 1 line.
                WriteLine(db, transaction_seq, journal.balancing_account_seq, s.side, 2, date,
                          NormaliseJournalAmounts(credit, debit));
            }
        }
        return {true, {}, transaction_seq};
    });
}

}  // namespace quillfen
