/*
 * Fills and reads the two-sided slot table that postings use to find their accounts. Lookups query
 * tblAccount for a type's default account and tblGroupAcc for the accounts linked to a group,
 * where the pools use negative pseudo-group keys. LoadGroupAccounts and LoadDefaultAccounts write
 * separate slots except slot 3, whose book side LoadDefaultAccounts always overwrites.
 */
#include "model/ledger/account_slots.h"

#include "model/ledger/account_types.h"

namespace quillfen {
namespace {

// Maps one pool slot to the pseudo-group and account type that its account is looked up by.
struct PoolSlot {
    int slot;
    int64_t pool_group;
    int type;
};

constexpr PoolSlot kPoolSlots[] = {
    {kSlotLowValuePoolPrivateUse, kPoolGroupLowValue, kAccountTypePrivateUse},
    {kSlotLowValuePool, kPoolGroupLowValue, kAccountTypeLowValuePool},
    {kSlotLowValuePoolExpense, kPoolGroupLowValue, kAccountTypeDepreciationExpense},
    {kSlotGeneralPoolPrivateUse, kPoolGroupGeneral, kAccountTypePrivateUse},
    {kSlotGeneralPool, kPoolGroupGeneral, kAccountTypeGeneralSBEPool},
    {kSlotGeneralPoolExpense, kPoolGroupGeneral, kAccountTypeDepreciationExpense},
    {kSlotLongLifePoolPrivateUse, kPoolGroupLongLife, kAccountTypePrivateUse},
    {kSlotLongLifePool, kPoolGroupLongLife, kAccountTypeLongLifeSBEPool},
    {kSlotLongLifePoolExpense, kPoolGroupLongLife, kAccountTypeDepreciationExpense},
    {kSlotSoftwarePool, kPoolGroupSoftware, kAccountTypeSoftwareExpensePool},
    {kSlotSoftwarePoolExpense, kPoolGroupSoftware, kAccountTypeDepreciationExpense},
};

}  // namespace

int64_t DefaultAccountOfType(sql::Database& db, int type) {
    // When a type has several accounts flagged as default, the lowest-keyed one wins.
    return db.LookupInteger(
        "SELECT Account_Seq FROM tblAccount WHERE Account_Type = ? AND Account_Default <> 0 "
        "ORDER BY Account_Seq LIMIT 1",
        type);
}

int64_t GroupAccountOfType(sql::Database& db, int64_t group_seq, int type) {
    // Should a group carry two accounts of one type, the first by pool order and key is used
    // every time, so postings do not change account from one load to the next.
    return db.LookupInteger(
        "SELECT GroupAcc_Account_Seq FROM tblGroupAcc INNER JOIN tblAccount ON "
        "tblGroupAcc.GroupAcc_Account_Seq = tblAccount.Account_Seq WHERE GroupAcc_Group_Seq = ? "
        "AND Account_Type = ? ORDER BY Account_Pool_Order, Account_Seq LIMIT 1",
        group_seq, type);
}

int64_t AccountSlots::Account(int side, int slot) const {
    // Slot 0 and any slot from 51 up read as no account.
    if (side < 0 || side > 1 || slot <= 0 || slot >= kSlotCount) return 0;
    return slots_[side][slot];
}

void AccountSlots::Set(int side, int slot, int64_t account_seq) {
    // Slot 0 is the heading line's and always has no account.
    if (side < 0 || side > 1 || slot <= 0 || slot >= kSlotCount) return;
    slots_[side][slot] = account_seq;
}

void AccountSlots::SetBoth(int slot, int64_t account_seq) {
    Set(kJournalBook, slot, account_seq);
    Set(kJournalTax, slot, account_seq);
}

void AccountSlots::LoadGroupAccounts(sql::Database& db, int64_t group_seq) {
    for (int type : {kAccountTypeAssetsAtCost, kAccountTypeAccumulatedDepreciation,
                     kAccountTypeDepreciationExpense}) {
        SetBoth(type, GroupAccountOfType(db, group_seq, type));
    }
}

void AccountSlots::LoadDefaultAccounts(sql::Database& db) {
    // Here a slot number equals its type; types 1, 3 and 7 are left to the group's accounts, and
    // 16 to 18 to the pool slots below.
    for (int type : {2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}) {
        SetBoth(type, DefaultAccountOfType(db, type));
    }
    // Type 19 lands in slot 27 and type 31 in slot 39, clear of the pool slots 16 to 26.
    for (int type = 19; type <= kLastAccountType; ++type) {
        SetBoth(type + kSlotOffsetOfHighTypes, DefaultAccountOfType(db, type));
    }
    // Only the book side is set, so the tax side of slot 3 keeps whatever LoadGroupAccounts put
    // there.
    Set(kJournalBook, kSlotAccumulatedDepreciation,
        DefaultAccountOfType(db, kAccountTypeAccumulatedDepreciation));
    for (const PoolSlot& pool : kPoolSlots) {
        SetBoth(pool.slot, GroupAccountOfType(db, pool.pool_group, pool.type));
    }
}

}  // namespace quillfen
