/*
 * Seeds a new company file's low-value pool history from the opening balance it carries in. For
 * each financial year from PoolHistoryStartYear to the file's year, it writes a tblPooling row, a
 * year-end depreciation transaction, that transaction's three tax journal lines and a pool
 * journal. Each year the balance falls by its depreciation at the stored later-years rate, and the
 * next year's row opens at the reduced balance. WithPoolHistory hands this writer to the build as
 * a function pointer.
 */
#include "model/pools/new_file_pool_history.h"

#include "common/fin_year.h"
#include "model/ledger/journal_writer.h"
#include "model/pools/pool_ledger.h"
#include "model/pools/pool_rates.h"

namespace quillfen {
namespace {

constexpr int kEoyPoolDepreciationType = 10;
constexpr const char* kEoyPoolDepreciationDescription = "EOY Pool Depreciation";

// Builds a tax-side line of the transaction with both amounts 0; callers set the amounts and flags
// afterwards.
JournalLine TaxLine(int64_t transaction_seq, Date date, int slot, int order) {
    JournalLine line;
    line.side = kJournalTax;
    line.slot = slot;
    line.order = order;
    line.date = date;
    line.transaction_seq = transaction_seq;
    return line;
}

}  // namespace

void WriteNewFilePoolHistory(sql::Database& db, const NewCompanyFileSettings& settings, int year) {
    AccountSlots slots;
    slots.LoadDefaultAccounts(db);
    Money balance = settings.pool_opening_balance;
    // A balance of 0 or below leaves the pool account's tax balance unchanged. The loop still
    // runs, with depreciation computed from that balance.
    if (balance > Money()) {
        db.Execute("UPDATE tblAccount SET Account_Balance_Tax = ? WHERE Account_Seq = ?", balance,
                   slots.Account(kJournalTax, kSlotLowValuePool));
    }
    // The rate of the years after the first, as the file's settings hold it.
    const Money rate = db.LookupCurrency("SELECT System_Pool_Rate_3 FROM tblSystem");
    // Example, taking PercentOf as a percentage: 1,000 at 20 gives 200 in the first year. The
    // second year then opens at 800 and depreciates 160.
    Money depreciation = PercentOf(balance, rate);
    for (int fin_year = PoolHistoryStartYear(settings, year); fin_year <= year; ++fin_year) {
        // The row carries its year's depreciation, as its pool journal says, so the pool
        // summary closes each year where the next one opens.
        db.Execute(
            "INSERT INTO tblPooling (Pooling_Fin_Year, Pooling_Open_Balance, Pooling_Assets_Pooled, "
            "Pooling_Adjustments, Pooling_Depreciation, Pooling_Sales) VALUES (?, ?, 0, 0, ?, 0)",
            fin_year, balance, depreciation);
        const Date year_end = FinYearEndOf(fin_year, settings.end_month + 1);
        db.Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
            "Transaction_Description, Transaction_Date, Transaction_Parent_Seq) "
            "VALUES (0, ?, ?, ?, 0)",
            kEoyPoolDepreciationType, kEoyPoolDepreciationDescription, year_end);
        const int64_t transaction_seq = db.LastInsertRowId();

        // The heading line carries no amounts. WriteJournalLine still writes it because it is slot
        // 0 of a posted side.
        WriteJournalLine(db, slots, TaxLine(transaction_seq, year_end, 0, 0));
        // The expense debit and the pool credit are the same depreciation, so the transaction
        // balances. Orders 0, 1 and 2 fix the listing of the three lines.
        JournalLine expense = TaxLine(transaction_seq, year_end, kSlotLowValuePoolExpense, 1);
        expense.depreciation = true;
        expense.divider = true;
        expense.debit = depreciation;
        WriteJournalLine(db, slots, expense);
        JournalLine pool = TaxLine(transaction_seq, year_end, kSlotLowValuePool, 2);
        pool.depreciation = true;
        pool.credit = depreciation;
        WriteJournalLine(db, slots, pool);
        // InsertPoolJournal is used here, not AddPoolJournal, because this year's tblPooling row
        // was inserted just above.
        InsertPoolJournal(db, transaction_seq, fin_year, kLowValuePool, Money(), depreciation,
                          Money(), Money());

        balance = balance - depreciation;
        // The loop stops only once the balance is negative. A balance of exactly 0 runs on with 0
        // depreciation.
        if (balance < Money()) break;
        depreciation = PercentOf(balance, rate);
    }
}

NewCompanyFileSettings WithPoolHistory(NewCompanyFileSettings settings) {
    settings.pool_history = &WriteNewFilePoolHistory;
    return settings;
}

}  // namespace quillfen
