/*
 * Maps account-type and account-class codes to their names and back through two fixed tables, one
 * indexed by type code and one by class code minus 1. Each type row also carries the class an
 * account takes when that type is picked, or a marker that keeps the current class. Name lookups
 * are exact, and when nothing matches they fall back to type 0 or class 0.
 */
#include "model/ledger/account_types.h"

#include <array>

namespace quillfen {
namespace {

// Marks a type that does not choose a class, so it must stay outside the class codes 1 to 8.
constexpr int kUnchanged = -1;

struct TypeRow {
    const char* name;
    int default_class;
};

// Each row sits at its type code, so the order must match the kAccountType constants: 32 rows for
// codes 0 to 31.
constexpr std::array<TypeRow, kLastAccountType + 1> kTypes{{
    {"General Ledger Account", kUnchanged},
    {"Assets at Cost", kAccountClassAsset},
    {"Bank", kAccountClassAsset},
    {"Accumulated Depreciation", kAccountClassAsset},
    {"Low-Value Pool", kAccountClassAsset},
    {"Private Use", kAccountClassEquity},
    {"Loan", kAccountClassLiability},
    {"Depreciation Expense", kAccountClassExpense},
    {"Claimable Gain", kAccountClassOtherIncome},
    {"Claimable Loss", kAccountClassOtherExpense},
    {"Asset Revaluation Reserve", kAccountClassOtherExpense},
    {"Asset Revaluation Expense", kAccountClassOtherExpense},
    {"Asset Revaluation Gain", kAccountClassOtherIncome},
    {"Indexation on Sale", kAccountClassAsset},
    {"Unclaimable Depreciation", kAccountClassOtherExpense},
    {"Unapportioned Balancing Charge", kAccountClassLiability},
    {"General SBE Pool", kAccountClassAsset},
    {"Long Life SBE Pool", kUnchanged},
    {"Software Expense Pool", kUnchanged},
    {"Taxes Collected", kAccountClassAsset},
    {"Taxes Paid", kAccountClassAsset},
    {"Unclaimable Taxes Paid", kAccountClassAsset},
    {"Non-Depreciable Assets", kAccountClassAsset},
    {"Capital Gain", kAccountClassOtherIncome},
    {"Capital Loss", kAccountClassOtherExpense},
    {"Depreciation Adjustment Gain", kAccountClassOtherIncome},
    {"Depreciation Adjustment Loss", kAccountClassOtherExpense},
    {"General SBE Pool Adjustments", kAccountClassAsset},
    {"Long Life SBE Pool Adjustments", kAccountClassAsset},
    {"Unclaimable Gain", kUnchanged},
    {"Unclaimable Loss", kUnchanged},
    {"Retained Balance", kAccountClassEquity},
}};

// Class code c is found at index c - 1, since class codes start at 1.
constexpr std::array<const char*, kLastAccountClass> kClasses{
    "Asset",   "Liability",    "Equity",       "Income",
    "Cost of Sales", "Expense", "Other Income", "Other Expense"};

}  // namespace

std::string AccountTypeName(int type) {
    if (type < 0 || type > kLastAccountType) return {};
    return kTypes[type].name;
}

int AccountTypeFromName(std::string_view name) {
    for (int type = 0; type <= kLastAccountType; ++type) {
        if (name == kTypes[type].name) return type;
    }
    // An unknown name cannot be told apart from the real "General Ledger Account" name, since both
    // give 0.
    return kAccountTypeGeneralLedger;
}

std::string AccountClassName(int account_class) {
    if (account_class < 1 || account_class > kLastAccountClass) return {};
    return kClasses[account_class - 1];
}

int AccountClassFromName(std::string_view name) {
    for (int c = 1; c <= kLastAccountClass; ++c) {
        if (name == kClasses[c - 1]) return c;
    }
    // 0 is not a class code, so callers can tell when nothing matched.
    return 0;
}

int DefaultClassForType(int type, int current_class) {
    if (type < 0 || type > kLastAccountType) return current_class;
    const int chosen = kTypes[type].default_class;
    // Example: picking type 7 moves the account to Expense, while type 17 or a code outside 0 to
    // 31 keeps current_class.
    return chosen == kUnchanged ? current_class : chosen;
}

int AccountPoolOrder(int type) {
    switch (type) {
        case kAccountTypeLowValuePool:
            return 1;
        case kAccountTypeDepreciationExpense:
            return 2;
        case kAccountTypeAccumulatedDepreciation:
            return 3;
        default:
            return 0;
    }
}

bool ClassHasRetainedBalance(int account_class) {
    return account_class == kAccountClassAsset || account_class == kAccountClassLiability ||
           account_class == kAccountClassEquity;
}

}  // namespace quillfen
