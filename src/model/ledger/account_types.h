#pragma once
// The kinds of general-ledger account: the type says what a posting uses the account
// for, the class where it sits in the user's accounts. Both are stored as codes.

#include <string>
#include <string_view>

namespace quillfen {

inline constexpr int kAccountTypeGeneralLedger = 0;
inline constexpr int kAccountTypeAssetsAtCost = 1;
inline constexpr int kAccountTypeBank = 2;
inline constexpr int kAccountTypeAccumulatedDepreciation = 3;
inline constexpr int kAccountTypeLowValuePool = 4;
inline constexpr int kAccountTypePrivateUse = 5;
inline constexpr int kAccountTypeDepreciationExpense = 7;
inline constexpr int kAccountTypeGeneralSBEPool = 16;
inline constexpr int kAccountTypeLongLifeSBEPool = 17;
inline constexpr int kAccountTypeSoftwareExpensePool = 18;
inline constexpr int kAccountTypeRetainedBalance = 31;
inline constexpr int kLastAccountType = 31;

inline constexpr int kAccountClassAsset = 1;
inline constexpr int kAccountClassLiability = 2;
inline constexpr int kAccountClassEquity = 3;
inline constexpr int kAccountClassIncome = 4;
inline constexpr int kAccountClassCostOfSales = 5;
inline constexpr int kAccountClassExpense = 6;
inline constexpr int kAccountClassOtherIncome = 7;
inline constexpr int kAccountClassOtherExpense = 8;
inline constexpr int kLastAccountClass = 8;

// Empty for a code outside 0 to 31.
std::string AccountTypeName(int type);
// The code of a type name; a name that matches none is 0.
int AccountTypeFromName(std::string_view name);

// Empty for a code outside 1 to 8.
std::string AccountClassName(int account_class);
int AccountClassFromName(std::string_view name);

// The class an account takes when its type is picked; types that do not decide a
// class (and type 0, which is never picked) keep the current one.
int DefaultClassForType(int type, int current_class);

// Sorts a pool's accounts: the pool itself, then its expense, then its accumulated
// depreciation; 0 for every other type.
int AccountPoolOrder(int type);

// Retained balances are kept for the balance-sheet classes only.
bool ClassHasRetainedBalance(int account_class);

}  // namespace quillfen
