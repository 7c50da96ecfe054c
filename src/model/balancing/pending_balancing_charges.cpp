/*
 * Lists the pending balancing charges and settles one of them. ReadPendingBalancingCharges groups
 * tblBalance by sold asset and keeps the groups whose amounts don't net to 0, and OpenSettlement
 * turns one such group into a settling window. SettleBalancingCharge, inside one database
 * transaction, lets the window's Ok write tblBalanceEntry, reads it back, and has
 * SettlementPosting write a transaction, a tblBalance row, tax journal lines and history for each
 * allocated asset, plus one posting for any remainder left unoffset. The new tblBalance rows lower
 * the charge's pending sum, so a deferred part stays listed and a fully settled charge drops out.
 */
#include "model/balancing/pending_balancing_charges.h"

#include <utility>

#include "common/display_format.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/assets/history.h"
#include "model/ledger/account_slots.h"
#include "model/ledger/journal_writer.h"

namespace quillfen {
namespace {

constexpr int kTypeBalancingCharge = 9;
constexpr const char* kBalancingChargeName = "Balancing Charge";
constexpr int kSlotClaimableGain = 8;
constexpr int kSlotUnapportionedBalancingCharge = 15;
constexpr int kSlotAccumulatedDepreciation = 3;

struct EntryRow {
    int64_t asset_seq = 0;
    Date acquired;
    Money amount;  // negative: the offset given
};

// Reads back the allocation Ok has just written, in the same order; the amounts are the stored
// negated charges.
std::vector<EntryRow> ReadAllocation(sql::Database& db) {
    std::vector<EntryRow> rows;
    auto st = db.Prepare(
        "SELECT BalanceEntry_Asset_Seq, BalanceEntry_Asset_Date_Acquired, BalanceEntry_Amount "
        "FROM tblBalanceEntry ORDER BY BalanceEntry_Balance_Seq");
    while (st.Step()) rows.push_back({st.Int(0), st.GetDate(1), st.GetMoney(2)});
    return rows;
}

// One settlement posting: its transaction row and what it writes.
class SettlementPosting {
  public:
    // Account slots come from the defaults and then from the sold asset's group; the count decides
    // whether the sold asset still gets history lines.
    SettlementPosting(CompanyFile& file, const PendingBalancingCharge& charge)
        : db_(file.Db()), state_(file.State()), charge_(charge) {
        slots_.LoadDefaultAccounts(db_);
        slots_.LoadGroupAccounts(db_, charge.group_seq);
        sold_on_file_ = db_.LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_Seq = ?",
                                          charge.sold_seq) > 0;
    }

    // Posts one receiving asset's share, dated at its acquisition or at the year start when it was
    // acquired earlier. It debits the unapportioned balancing charge and credits accumulated
    // depreciation by the positive offset.
    int64_t Offset(const EntryRow& entry) {
        const Date date =
            entry.acquired < state_.FinYearStart ? state_.FinYearStart : entry.acquired;
        const Money offset = -entry.amount;
        const int64_t seq = NewTransaction(entry.asset_seq, date, offset);
        // The negative amount on the receiving asset both lowers the charge's pending sum and
        // counts as an offset that asset has received.
        PendingRow(entry.asset_seq, entry.amount, seq);
        Line(seq, 0, 0, Money(), Money(), state_.FinYearEnd);
        Line(seq, kSlotUnapportionedBalancingCharge, 1, offset, Money(), date);
        Line(seq, kSlotAccumulatedDepreciation, 2, Money(), offset, date);
        if (sold_on_file_) {
            History(seq, charge_.sold_seq, charge_.date_sold,
                    "Balancing Charge of " + FormatMoney(offset, "#,0.00") + " to asset " +
                        FormatAssetID(db_.LookupString(
                            "SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ?", entry.asset_seq)),
                    Money());
        }
        // The receiving asset's history line carries the negative amount as its tax figure; the
        // sold asset's line, when one is written, carries none.
        History(seq, entry.asset_seq, date, "Balancing Charge from asset " + charge_.sold_id,
                entry.amount);
        return seq;
    }

    // Posts the part of the charge left unoffset, dated at the year end on the sold asset. It
    // debits the unapportioned balancing charge and credits the claimable gain.
    int64_t Remainder(Money remainder) {
        const Date date = state_.FinYearEnd;
        const int64_t seq = NewTransaction(charge_.sold_seq, date, remainder);
        Line(seq, 0, 0, Money(), Money(), date);
        Line(seq, kSlotUnapportionedBalancingCharge, 1, remainder, Money(), date);
        Line(seq, kSlotClaimableGain, 2, Money(), remainder, date);
        // With no receiving asset, -remainder simply takes the remainder off the pending sum.
        // Example: pending 5,000, amount to offset 4,000 and charges of 3,000 add rows of -3,000
        // and -1,000, leaving 1,000 pending, which is next year's amount.
        PendingRow(0, -remainder, seq);
        return seq;
    }

  private:
    int64_t NewTransaction(int64_t asset_seq, Date date, Money offset) {
        db_.Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
            "Transaction_Description, Transaction_Date, Transaction_Balance_Offset) "
            "VALUES (?, ?, ?, ?, ?)",
            asset_seq, kTypeBalancingCharge, kBalancingChargeName, date, offset);
        return db_.LastInsertRowId();
    }

    void PendingRow(int64_t receiving_seq, Money amount, int64_t transaction_seq) {
        db_.Execute(
            "INSERT INTO tblBalance (Balance_Sold_Seq, Balance_Sold_ID, Balance_Sold_Description, "
            "Balance_Sold_Group_Seq, Balance_Sold_Date_Sold, Balance_Asset_Seq, Balance_Amount, "
            "Balance_Due_Date, Balance_Transaction_Type, Balance_Transaction_Seq) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            charge_.sold_seq, charge_.sold_id, charge_.description, charge_.group_seq,
            charge_.date_sold, receiving_seq, amount, charge_.due_date, charge_.transaction_type,
            transaction_seq);
    }

    void Line(int64_t seq, int slot, int order, Money debit, Money credit, Date date) {
        JournalLine line;
        line.side = kJournalTax;
        line.slot = slot;
        line.order = order;
        line.date = date;
        line.debit = debit;
        line.credit = credit;
        line.transaction_seq = seq;
        WriteJournalLine(db_, slots_, line);
    }

    void History(int64_t seq, int64_t asset_seq, Date date, std::string description, Money tax) {
        HistoryLine line;
        line.transaction_seq = seq;
        line.asset_seq = asset_seq;
        line.date = date;
        line.description = std::move(description);
        line.tax = tax;
        WriteHistoryLine(db_, line);
    }

    sql::Database& db_;
    const CompanyFileState& state_;
    const PendingBalancingCharge& charge_;
    AccountSlots slots_;
    // A sold asset leaves the register at the year end while its charge stays pending;
    // a line on its key could later land on another asset's history.
    bool sold_on_file_ = false;
};

}  // namespace

// Only groups whose sum isn't 0 are returned, earliest due date first.
std::vector<PendingBalancingCharge> ReadPendingBalancingCharges(CompanyFile& file) {
    std::vector<PendingBalancingCharge> out;
    auto st = file.Db().Prepare(
        "SELECT Balance_Sold_Seq, Balance_Sold_ID, Balance_Sold_Description, "
        "Balance_Sold_Group_Seq, Balance_Sold_Date_Sold, SUM(Balance_Amount) AS "
        "SumOfBalance_Amount, Balance_Due_Date, Balance_Transaction_Type\n"
        "FROM tblBalance\n"
        "GROUP BY Balance_Sold_Seq, Balance_Sold_ID, Balance_Sold_Description, "
        "Balance_Sold_Group_Seq, Balance_Sold_Date_Sold, Balance_Due_Date, "
        "Balance_Transaction_Type\n"
        "HAVING SUM(Balance_Amount) <> 0\n"
        "ORDER BY Balance_Due_Date, Balance_Sold_ID, Balance_Sold_Seq");
    while (st.Step()) {
        PendingBalancingCharge charge;
        charge.sold_seq = st.Int(0);
        charge.sold_id = st.Text(1);
        charge.description = st.Text(2);
        charge.group_seq = st.Int(3);
        charge.date_sold = st.GetDate(4);
        charge.amount = st.GetMoney(5);
        charge.due_date = st.GetDate(6);
        charge.transaction_type = static_cast<int>(st.Int(7));
        out.push_back(std::move(charge));
    }
    return out;
}

// The disposal date becomes the date the scope question measures against, and the pending amount
// becomes the gain.
BalancingChargeWindow OpenSettlement(CompanyFile& file, const PendingBalancingCharge& charge) {
    BalancingChargeSubject subject;
    subject.sold_seq = charge.sold_seq;
    subject.sold_id = charge.sold_id;
    subject.description = charge.description;
    subject.transaction_type = charge.transaction_type;
    subject.transaction_date = charge.date_sold;
    subject.gain = charge.amount;
    subject.due_date = charge.due_date;
    return BalancingChargeWindow::ForSettling(file, std::move(subject));
}

BalancingSettlement SettleBalancingCharge(CompanyFile& file, const PendingBalancingCharge& charge,
                                          BalancingChargeWindow& window) {
    BalancingSettlement result;
    // Every write, Ok's included, sits in this transaction and takes effect only at Commit.
    sql::Transaction work(file.Db());
    result.outcome = window.Ok();
    if (!result.outcome) return result;  // the rollback leaves the file as it was
    // Totals are read after Ok, so they match the allocation just stored.
    const BalancingChargeTotals totals = window.Totals();
    result.this_year = totals.this_year;
    result.next_year = totals.next_year;
    result.remainder = totals.gain_after_offset;

    SettlementPosting posting(file, charge);
    // The postings read tblBalanceEntry rather than the window's rows, so they follow exactly what
    // Ok wrote.
    for (const EntryRow& entry : ReadAllocation(file.Db())) {
        result.transactions.push_back(posting.Offset(entry));
    }
    // A remainder of 0 or less posts nothing.
    if (result.remainder > Money())
        result.transactions.push_back(posting.Remainder(result.remainder));
    work.Commit();
    return result;
}

}  // namespace quillfen
