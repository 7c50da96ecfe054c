/*
 * Collects depreciation journal lines in memory and adds them to the tblDepnJournal summary rows.
 * AddJournal adds amounts to an in-memory line matched on account, group and cost centre, with the
 * dimensions the option summarises over stored as 0. Under kJournalEveryLine, or any unknown
 * option, each call appends its own line. AddDepreciationJournalRow takes one gathered line and
 * adds it to the table row of the same account, type, group and cost centre, so calling it for
 * each item of Items() turns the list into table rows.
 */
#include "model/ledger/depreciation_journal.h"

namespace quillfen {

void TDepreciationJournalList::AddJournal(int aOption, int64_t aGroup_Seq,
                                          int64_t aCostCentre_Seq, int aJournalType,
                                          int64_t aAccount_Seq, Money aDebit, Money aCredit) {
    // A call with both amounts 0 adds nothing and creates no line, even under kJournalEveryLine.
    if (aDebit.IsZero() && aCredit.IsZero()) return;
    // What the option summarises over is kept as 0, so lines of several groups or
    // cost centres meet in one.
    int64_t group = aGroup_Seq;
    int64_t cost_centre = aCostCentre_Seq;
    // Example: under kJournalByCostCentreAccount, group 7 and cost centre 3 key the line as group
    // 0, cost centre 3. A later call for group 9, cost centre 3 and the same account then adds to
    // that line.
    switch (aOption) {
        case kJournalByAccount:
            group = 0;
            cost_centre = 0;
            break;
        case kJournalByGroupAccount:
            cost_centre = 0;
            break;
        case kJournalByCostCentreAccount:
            group = 0;
            break;
        default:
            break;
    }

    TDepreciationJournal* line = nullptr;
    // Only the three summarising options search. Matching compares account, group and cost centre,
    // not the journal type.
    if (aOption == kJournalByAccount || aOption == kJournalByGroupAccount ||
        aOption == kJournalByCostCentreAccount) {
        for (TDepreciationJournal& item : items_) {
            if (item.fAccount_Seq == aAccount_Seq && item.fGroup_Seq == group &&
                item.fCostCentre_Seq == cost_centre) {
                line = &item;
                break;
            }
        }
    }
    // A new line starts from the struct's zero defaults, so the additions below start from 0.
    if (line == nullptr) line = &items_.emplace_back();
    line->fGroup_Seq = group;
    line->fCostCentre_Seq = cost_centre;
    // On a matched line, this call's type replaces the one stored.
    line->fJournalType = aJournalType;
    line->fAccount_Seq = aAccount_Seq;
    line->fDebit += aDebit;
    line->fCredit += aCredit;
}

void AddDepreciationJournalRow(sql::Database& db, const TDepreciationJournal& line) {
    // Each line is rounded before it is added, so a row holds the sum of rounded amounts. Example:
    // two lines of 0.004 each add 0.00, not 0.01.
    const Money debit = RoundToCents(line.fDebit);
    const Money credit = RoundToCents(line.fCredit);
    // The key includes the type, so an account's expense lines and accumulated lines stay in
    // separate rows.
    const int64_t found = db.LookupInteger(
        "SELECT COUNT(*) FROM tblDepnJournal WHERE DepnJournal_Account_Seq = ? AND "
        "DepnJournal_Type = ? AND DepnJournal_Group_Seq = ? AND DepnJournal_CostCentre_Seq = ?",
        line.fAccount_Seq, line.fJournalType, line.fGroup_Seq, line.fCostCentre_Seq);
    // On an existing row, the amounts add to its debit and credit, and its key columns stay as
    // they are.
    if (found > 0) {
        db.Execute(
            "UPDATE tblDepnJournal SET DepnJournal_DR = DepnJournal_DR + ?, "
            "DepnJournal_CR = DepnJournal_CR + ? WHERE DepnJournal_Account_Seq = ? AND "
            "DepnJournal_Type = ? AND DepnJournal_Group_Seq = ? AND DepnJournal_CostCentre_Seq = ?",
            debit, credit, line.fAccount_Seq, line.fJournalType, line.fGroup_Seq,
            line.fCostCentre_Seq);
        return;
    }
    db.Execute(
        "INSERT INTO tblDepnJournal (DepnJournal_Group_Seq, DepnJournal_CostCentre_Seq, "
        "DepnJournal_Type, DepnJournal_Account_Seq, DepnJournal_DR, DepnJournal_CR) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        line.fGroup_Seq, line.fCostCentre_Seq, line.fJournalType, line.fAccount_Seq, debit,
        credit);
}

}  // namespace quillfen
