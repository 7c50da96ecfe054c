#pragma once
// Postings name a slot rather than an account; the slot table gives each slot's
// account for the book side and for the tax side. It is filled from the asset's
// group, from the default account of each type and from the accounts of the pools.

#include <array>
#include <cstdint>

#include "data/database.h"

namespace quillfen {

inline constexpr int kJournalBook = 0;
inline constexpr int kJournalTax = 1;

inline constexpr int kSlotCount = 51;

// Slots 1 to 15 carry the account type of the same number.
inline constexpr int kSlotAssetsAtCost = 1;
inline constexpr int kSlotBank = 2;
inline constexpr int kSlotAccumulatedDepreciation = 3;
inline constexpr int kSlotDepreciationExpense = 7;
// The pools' accounts.
inline constexpr int kSlotLowValuePoolPrivateUse = 16;
inline constexpr int kSlotLowValuePool = 17;
inline constexpr int kSlotLowValuePoolExpense = 18;
inline constexpr int kSlotGeneralPoolPrivateUse = 19;
inline constexpr int kSlotGeneralPool = 20;
inline constexpr int kSlotGeneralPoolExpense = 21;
inline constexpr int kSlotLongLifePoolPrivateUse = 22;
inline constexpr int kSlotLongLifePool = 23;
inline constexpr int kSlotLongLifePoolExpense = 24;
inline constexpr int kSlotSoftwarePool = 25;
inline constexpr int kSlotSoftwarePoolExpense = 26;
// Types 19 to 31 sit eight slots up.
inline constexpr int kSlotOffsetOfHighTypes = 8;

// The pseudo-groups that link the pools to their accounts.
inline constexpr int64_t kPoolGroupLowValue = -1;
inline constexpr int64_t kPoolGroupGeneral = -2;
inline constexpr int64_t kPoolGroupLongLife = -3;
inline constexpr int64_t kPoolGroupSoftware = -4;

// The default account of a type; 0 when the type has none.
int64_t DefaultAccountOfType(sql::Database& db, int type);
// The account of a type linked to a group (or pool pseudo-group); 0 when it has none.
int64_t GroupAccountOfType(sql::Database& db, int64_t group_seq, int type);

class AccountSlots {
  public:
    // The slot's account on a side; 0 for a slot or side out of range.
    int64_t Account(int side, int slot) const;
    void Set(int side, int slot, int64_t account_seq);
    void Clear() { slots_ = {}; }

    // Slots 1, 3 and 7 of both sides from the group's accounts.
    void LoadGroupAccounts(sql::Database& db, int64_t group_seq);
    // The default slots of both sides and the pool slots; the book side of slot 3
    // takes the default accumulated-depreciation account.
    void LoadDefaultAccounts(sql::Database& db);

  private:
    void SetBoth(int slot, int64_t account_seq);

    // Account keys rather than 16-bit numbers, so keys past 32767 are kept whole.
    std::array<std::array<int64_t, kSlotCount>, 2> slots_{};
};

}  // namespace quillfen
