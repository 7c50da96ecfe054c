#pragma once
// A general-ledger account of the company file (tblAccount): adding, changing,
// making it the default of its type and deleting it, with the account screen's checks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/money.h"
#include "data/company_file.h"
#include "model/records/record_result.h"
#include "model/ledger/account_types.h"

namespace quillfen {

// The number several accounts may share (an account not yet numbered).
inline constexpr std::string_view kPlaceholderAccountNumber = "xxxx";

class TAccount {
  public:
    int64_t fAccount_Seq = 0;  // 0 for a new account
    std::string fAccount_Number;
    std::string fAccount_Name;
    int fAccount_Type = 0;
    int fAccount_Class = 0;
    bool fAccount_Default = false;
    int fAccount_Pool_Order = 0;
    Money fAccount_Balance_Book;  // debit positive, credit negative
    Money fAccount_Balance_Tax;

    // False when there is no such account or it cannot be read.
    bool LoadFromFile(CompanyFile& file, int64_t account_seq);
};

// A new account of a type, with the class that type takes.
TAccount NewAccountOfType(int type, int current_class = 0);

// A retained balance as the account screen shows it: the amount without sign, and
// "DR" for 0 and above, "CR" below.
struct ShownBalance {
    Money amount;
    std::string side;
};
ShownBalance ShowBalance(Money balance);
// The stored balance of an amount typed with "DR" or "CR".
Money BalanceFromShown(Money amount, bool credit);

// Saves a new account (key 0) or changes one. A changed account keeps its type and
// class; its retained balances change only while the file has not been through an end
// of year. Balances are kept for the balance-sheet classes only. Sets the key.
RecordResult SaveAccount(CompanyFile& file, TAccount& account);

// The field of the account screen a refusal of SaveAccount sends the person back to.
enum class AccountField { None, Type, Class, Number, Name };
AccountField AccountRefusalField(std::string_view refusal);

// The side a retained balance takes when a type is picked before the first end of
// year: "CR" for a liability, else "DR".
std::string BalanceSideForClass(int account_class);

// Makes the account the default of its type, and no other account of that type.
RecordResult MakeDefaultAccount(CompanyFile& file, int64_t account_seq);

// Deletes an account that is not a default, has no posted journals and no group uses.
RecordResult DeleteAccount(CompanyFile& file, int64_t account_seq);

struct AccountListRow {
    TAccount account;
    std::string type_name;
    std::string class_name;
};
// Every account, by number, type and default. Throws sql::SqlError when it cannot be read.
std::vector<AccountListRow> ReadAccountList(CompanyFile& file);

// The key of the account with that number; 0 when none (or only placeholder numbers).
int64_t AccountSeqFromNumber(CompanyFile& file, std::string_view number);

}  // namespace quillfen
