/*
 * Loads, checks, saves, makes default, deletes and lists the records of tblAccount, and converts
 * between a stored signed balance and the amount-plus-DR/CR form the screen shows. ReadAccount is
 * the single column mapping, shared by LoadFromFile and ReadAccountList. SaveAccount trims the
 * record and, for an existing account, resets its type, class, default flag and some balances from
 * the stored row. It then runs SaveRefusal and the insert or update inside one WriteInTransaction,
 * so the duplicate check sees the data the write goes into. AccountRefusalField maps a refusal
 * message back to the screen field it names.
 */
#include "transactions/account.h"

#include "model/records/row_reader.h"

namespace quillfen {
namespace {

// Returns a view into the argument rather than a copy; text that is all whitespace, such as "
// \t", becomes empty.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Columns are read by name, so the column order of SELECT * does not matter. The DR and CR total
// columns are not read.
void ReadAccount(const RowReader& row, TAccount& account) {
    account.fAccount_Seq = row.Int("Account_Seq");
    account.fAccount_Number = row.Text("Account_Number");
    account.fAccount_Name = row.Text("Account_Name");
    account.fAccount_Type = static_cast<int>(row.Int("Account_Type"));
    account.fAccount_Class = static_cast<int>(row.Int("Account_Class"));
    account.fAccount_Default = row.GetBool("Account_Default");
    account.fAccount_Pool_Order = static_cast<int>(row.Int("Account_Pool_Order"));
    account.fAccount_Balance_Book = row.GetMoney("Account_Balance_Book");
    account.fAccount_Balance_Tax = row.GetMoney("Account_Balance_Tax");
}

RecordResult NoSuchAccount(CompanyFile& file, int64_t account_seq) {
    return Refusal(file, "There is no account with the key " + std::to_string(account_seq) + ".");
}

// The check of the account screen's "OK", before anything is written.
std::string SaveRefusal(CompanyFile& file, const TAccount& account) {
    // The first failing check wins, and an empty string means the account passes. The order is:
    // missing number, missing name, duplicate number, then the text checks on number and then
    // name.
    if (account.fAccount_Number.empty()) return "Please enter Account Number";
    if (account.fAccount_Name.empty()) return "Please enter Account Name";
    // The placeholder number is exempt from the uniqueness check, so several accounts may carry
    // it. Excluding the account's own key lets an edit keep its number; a new account's key is 0.
    // The code treats a result of 0 as meaning no other account uses the number.
    if (account.fAccount_Number != kPlaceholderAccountNumber) {
        const int64_t other = file.Db().LookupInteger(
            "SELECT Account_Seq FROM tblAccount WHERE Account_Number = ? AND Account_Seq <> ?",
            account.fAccount_Number, account.fAccount_Seq);
        if (other != 0) return "This Account Number already exists.";
    }
    std::string refusal = TextRefusal("tblAccount", "Account_Number", account.fAccount_Number);
    if (refusal.empty()) refusal = TextRefusal("tblAccount", "Account_Name", account.fAccount_Name);
    return refusal;
}

}  // namespace

bool TAccount::LoadFromFile(CompanyFile& file, int64_t account_seq) {
    *this = TAccount();
    try {
        auto st = file.Db().Prepare("SELECT * FROM tblAccount WHERE Account_Seq = ?", account_seq);
        if (!st.Step()) return false;
        ReadAccount(RowReader(st), *this);
        return true;
    } catch (const sql::SqlError&) {
        *this = TAccount();
        return false;
    }
}

TAccount NewAccountOfType(int type, int current_class) {
    TAccount account;
    account.fAccount_Type = type;
    account.fAccount_Class = DefaultClassForType(type, current_class);
    account.fAccount_Pool_Order = AccountPoolOrder(type);
    return account;
}

// A negative balance is a credit: -250 shows as 250 CR. Zero shows as DR.
ShownBalance ShowBalance(Money balance) {
    if (balance < Money()) return {-balance, "CR"};
    return {balance, "DR"};
}

// The sign of the amount is ignored and the flag alone sets the side: (-250, false) gives 250 and
// (250, true) gives -250.
Money BalanceFromShown(Money amount, bool credit) {
    const Money size = amount < Money() ? -amount : amount;
    return credit ? -size : size;
}

RecordResult SaveAccount(CompanyFile& file, TAccount& account) {
    // Trimming happens before SaveRefusal, so a name of only spaces is refused as empty.
    account.fAccount_Number = std::string(Trim(account.fAccount_Number));
    account.fAccount_Name = std::string(Trim(account.fAccount_Name));
    const bool is_new = account.fAccount_Seq == 0;
    TAccount stored;
    if (!is_new && !stored.LoadFromFile(file, account.fAccount_Seq)) {
        return NoSuchAccount(file, account.fAccount_Seq);
    }
    if (is_new) {
        if (account.fAccount_Type < 1 || account.fAccount_Type > kLastAccountType) {
            return Refusal(file, "Please choose an account type from 1 to 31.");
        }
        if (account.fAccount_Class < 1 || account.fAccount_Class > kLastAccountClass) {
            return Refusal(file, "Please choose an account class from 1 to 8.");
        }
    } else {
        // The screen shows an existing account's type and class without letting them change.
        account.fAccount_Type = stored.fAccount_Type;
        account.fAccount_Class = stored.fAccount_Class;
        account.fAccount_Default = stored.fAccount_Default;
        // Once the file has been rolled, an existing account's balances cannot be changed from
        // this screen.
        if (file.State().Rolled) {
            account.fAccount_Balance_Book = stored.fAccount_Balance_Book;
            account.fAccount_Balance_Tax = stored.fAccount_Balance_Tax;
        }
    }
    // A new account is never the default; MakeDefaultAccount is what sets the flag.
    if (is_new) account.fAccount_Default = false;
    // For a class that keeps no retained balance, a new account starts at zero and an existing one
    // keeps its stored balances, whatever was entered.
    if (!ClassHasRetainedBalance(account.fAccount_Class)) {
        account.fAccount_Balance_Book = is_new ? Money() : stored.fAccount_Balance_Book;
        account.fAccount_Balance_Tax = is_new ? Money() : stored.fAccount_Balance_Tax;
    }
    account.fAccount_Pool_Order = AccountPoolOrder(account.fAccount_Type);

    // The refusal check runs inside the transaction, so the duplicate lookup and the write see the
    // same rows.
    return WriteInTransaction(file, [&]() -> RecordResult {
        const std::string refusal = SaveRefusal(file, account);
        if (!refusal.empty()) return Refusal(file, refusal);
        sql::Database& db = file.Db();
        if (is_new) {
            db.Execute(
                "INSERT INTO tblAccount (Account_Number, Account_Name, Account_Type, "
                "Account_Class, Account_Pool_Order, Account_Default, Account_Balance_Book, "
                "Account_Balance_Tax, Account_DR_Book, Account_CR_Book, Account_DR_Tax, "
                "Account_CR_Tax) VALUES (?, ?, ?, ?, ?, 0, ?, ?, 0, 0, 0, 0)",
                account.fAccount_Number, account.fAccount_Name, account.fAccount_Type,
                account.fAccount_Class, account.fAccount_Pool_Order, account.fAccount_Balance_Book,
                account.fAccount_Balance_Tax);
            account.fAccount_Seq = db.LastInsertRowId();
        } else {
            // Type, class and the default flag are not in the UPDATE, so the stored values are
            // kept.
            db.Execute(
                "UPDATE tblAccount SET Account_Number = ?, Account_Name = ?, "
                "Account_Pool_Order = ?, Account_Balance_Book = ?, Account_Balance_Tax = ? "
                "WHERE Account_Seq = ?",
                account.fAccount_Number, account.fAccount_Name, account.fAccount_Pool_Order,
                account.fAccount_Balance_Book, account.fAccount_Balance_Tax, account.fAccount_Seq);
        }
        return {true, {}, account.fAccount_Seq};
    });
}

// There is one default per account type: every account of the type is cleared, then the chosen one
// is set, and both updates commit together. An account that is already the default returns success
// without writing anything.
RecordResult MakeDefaultAccount(CompanyFile& file, int64_t account_seq) {
    TAccount account;
    if (!account.LoadFromFile(file, account_seq)) return NoSuchAccount(file, account_seq);
    if (account.fAccount_Type == kAccountTypeGeneralLedger) {
        return Refusal(file, "A General Ledger Account cannot be the default account.");
    }
    if (account.fAccount_Default) return {true, {}, account_seq};
    return WriteInTransaction(file, [&]() -> RecordResult {
        sql::Database& db = file.Db();
        db.Execute("UPDATE tblAccount SET Account_Default = 0 WHERE Account_Type = ?",
                   account.fAccount_Type);
        db.Execute("UPDATE tblAccount SET Account_Default = 1 WHERE Account_Seq = ?", account_seq);
        return {true, {}, account_seq};
    });
}

// Checks run in order: delete right, existence, default flag, journals, then asset-group links.
// The confirmation comes last, and declining it returns not-ok with no message.
RecordResult DeleteAccount(CompanyFile& file, int64_t account_seq) {
    if (!file.State().Rights.CanDelete) return Refusal(file, kNoDeleteRight);
    TAccount account;
    if (!account.LoadFromFile(file, account_seq)) return NoSuchAccount(file, account_seq);
    if (account.fAccount_Default) return Refusal(file, "Cannot delete default account");
    sql::Database& db = file.Db();
    if (db.LookupInteger("SELECT COUNT(*) FROM tblJournal WHERE Journal_Account_Seq = ?",
                         account_seq) > 0) {
        return Refusal(file, "This Account has Transaction Journals and cannot be deleted.");
    }
    if (db.LookupInteger("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Account_Seq = ?",
                         account_seq) > 0) {
        return Refusal(file,
                       "There are some Asset Groups using this account. Account cannot be deleted.");
    }
    if (!file.prompter().Confirm("Delete this account?")) return {false, {}, account_seq};
    return WriteInTransaction(file, [&]() -> RecordResult {
        db.Execute("DELETE FROM tblAccount WHERE Account_Seq = ?", account_seq);
        return {true, {}, account_seq};
    });
}

std::vector<AccountListRow> ReadAccountList(CompanyFile& file) {
    std::vector<AccountListRow> rows;
    auto st = file.Db().Prepare(
        "SELECT * FROM tblAccount ORDER BY Account_Number, Account_Type, Account_Default");
    // The reader is built once before stepping and reads whichever row the statement is on.
    const RowReader row(st);
    while (st.Step()) {
        AccountListRow out;
        ReadAccount(row, out.account);
        out.type_name = AccountTypeName(out.account.fAccount_Type);
        out.class_name = AccountClassName(out.account.fAccount_Class);
        rows.push_back(std::move(out));
    }
    return rows;
}

int64_t AccountSeqFromNumber(CompanyFile& file, std::string_view number) {
    const std::string trimmed(Trim(number));
    // The placeholder number maps to 0, the same key a new account has, so it never finds an
    // account.
    if (trimmed == kPlaceholderAccountNumber) return 0;
    return file.Db().LookupInteger("SELECT Account_Seq FROM tblAccount WHERE Account_Number = ?",
                                   trimmed);
}

// Matching is by substring. The number is tested before the name, so a message naming both goes to
// the number field: "This Account Number already exists." maps to Number, and "Cannot delete
// default account" maps to None. The underscore forms match messages that name the column.
AccountField AccountRefusalField(std::string_view refusal) {
    const auto has = [refusal](std::string_view part) {
        return refusal.find(part) != std::string_view::npos;
    };
    if (has("Account Number") || has("Account_Number")) return AccountField::Number;
    if (has("Account Name") || has("Account_Name")) return AccountField::Name;
    if (has("account type")) return AccountField::Type;
    if (has("account class")) return AccountField::Class;
    return AccountField::None;
}

// Only the liability class shows its balance on the credit side; every other class shows debit.
std::string BalanceSideForClass(int account_class) {
    return account_class == kAccountClassLiability ? "CR" : "DR";
}

}  // namespace quillfen
