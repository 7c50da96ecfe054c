// Account types and classes: names and codes both ways, the class a picked type gives,
// and the pool sort order.

#include "model/ledger/account_types.h"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

// Checks the fixed tables that map account type codes 0 to 31 and class codes 1 to 8 to their
// names and back. It also checks the class that picking a type gives, whether a class keeps a
// retained balance, and each type's pool sort order. DefaultClassForType returns its second
// argument unchanged for types that set no class. Each type row checks the name, the reverse
// lookup and the picked class together.
TEST(AccountTypesTest, EveryTypeHasItsNameAndTheClassPickingItGives) {
    constexpr int kKeep = 5;  // a current class no type sets, to see "unchanged"
    struct Case {
        int type;
        const char* name;
        int class_when_picked;
    };
    const Case cases[] = {
        {0, "General Ledger Account", kKeep},
        {1, "Assets at Cost", 1},
        {2, "Bank", 1},
        {3, "Accumulated Depreciation", 1},
        {4, "Low-Value Pool", 1},
        {5, "Private Use", 3},
        {6, "Loan", 2},
        {7, "Depreciation Expense", 6},
        {8, "Claimable Gain", 7},
        {9, "Claimable Loss", 8},
        {10, "Asset Revaluation Reserve", 8},
        {11, "Asset Revaluation Expense", 8},
        {12, "Asset Revaluation Gain", 7},
        {13, "Indexation on Sale", 1},
        {14, "Unclaimable Depreciation", 8},
        {15, "Unapportioned Balancing Charge", 2},
        {16, "General SBE Pool", 1},
        {17, "Long Life SBE Pool", kKeep},
        {18, "Software Expense Pool", kKeep},
        {19, "Taxes Collected", 1},
        {20, "Taxes Paid", 1},
        {21, "Unclaimable Taxes Paid", 1},
        {22, "Non-Depreciable Assets", 1},
        {23, "Capital Gain", 7},
        {24, "Capital Loss", 8},
        {25, "Depreciation Adjustment Gain", 7},
        {26, "Depreciation Adjustment Loss", 8},
        {27, "General SBE Pool Adjustments", 1},
        {28, "Long Life SBE Pool Adjustments", 1},
        {29, "Unclaimable Gain", kKeep},
        {30, "Unclaimable Loss", kKeep},
        {31, "Retained Balance", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(AccountTypeName(c.type), c.name);
        EXPECT_EQ(AccountTypeFromName(c.name), c.type);
        EXPECT_EQ(DefaultClassForType(c.type, kKeep), c.class_when_picked);
    }
}

// Name lookup is exact and case sensitive, and anything unmatched gives 0, the general-ledger
// type. Unknown codes give an empty name, and an unknown type leaves the current class as it was,
// here 4.
TEST(AccountTypesTest, UnknownNamesAndCodesFallBack) {
    EXPECT_EQ(AccountTypeFromName("Bank Account"), 0);
    EXPECT_EQ(AccountTypeFromName(""), 0);
    EXPECT_EQ(AccountTypeFromName("bank"), 0);
    EXPECT_EQ(AccountTypeName(32), "");
    EXPECT_EQ(AccountTypeName(-1), "");
    EXPECT_EQ(DefaultClassForType(40, 4), 4);
}

TEST(AccountTypesTest, ClassesByCodeAndName) {
    const char* names[] = {"Asset",   "Liability",    "Equity",       "Income",
                           "Cost of Sales", "Expense", "Other Income", "Other Expense"};
    for (int c = 1; c <= 8; ++c) {
        EXPECT_EQ(AccountClassName(c), names[c - 1]);
        EXPECT_EQ(AccountClassFromName(names[c - 1]), c);
        // Only Asset, Liability and Equity (classes 1 to 3) carry a retained balance.
        EXPECT_EQ(ClassHasRetainedBalance(c), c <= 3) << c;
    }
    EXPECT_EQ(AccountClassName(0), "");
    EXPECT_EQ(AccountClassName(9), "");
}

TEST(AccountTypesTest, PoolOrderPutsThePoolFirstThenExpenseThenAccumulated) {
    for (int type = 0; type <= 31; ++type) {
        // Pool type 4 sorts first, expense type 7 second and accumulated type 3 third; every other
        // type has order 0.
        const int expected = type == 4 ? 1 : type == 7 ? 2 : type == 3 ? 3 : 0;
        EXPECT_EQ(AccountPoolOrder(type), expected) << type;
    }
}

}  // namespace
}  // namespace quillfen
