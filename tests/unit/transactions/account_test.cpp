// Accounts: the account screen's checks on saving, retained balances, the default of
// a type, and the refusals of deleting.

#include "transactions/account.h"

#include <gtest/gtest.h>

#include <string>

#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;

// Exercises the account functions of a company file. SaveAccount trims and checks the number and
// name, takes type, class and pool order from NewAccountOfType, and keeps a retained balance only
// where the class allows one. MakeDefaultAccount moves a type's default, and DeleteAccount refuses
// defaults, posted accounts and group-linked accounts before it asks the prompter to confirm.
// ReadAccountList and AccountSeqFromNumber read accounts back. Each test gets a fresh file whose
// seeded chart holds bank account 1-1100 at seq 2 as its type's default, and the recording
// prompter both answers scripted confirmations and keeps the texts it was asked.
class AccountTest : public ::testing::Test {
  protected:
    void SetUp() override { test::CreateCompanyFile(folder_, file_); }
    sql::Database& Db() { return file_.Db(); }
    // Runs a query that yields one integer; used for counts and also to fetch a single seq.
    int64_t Count(const std::string& sql) { return Db().LookupInteger(sql); }

    // Starts from NewAccountOfType so class and pool order come from the type, and leaves the
    // number and name untrimmed so the trimming done by SaveAccount can be checked.
    TAccount New(int type, const std::string& number, const std::string& name) {
        TAccount account = NewAccountOfType(type);
        account.fAccount_Number = number;
        account.fAccount_Name = name;
        return account;
    }
    // A failed save is reported as a test failure, but the seq the result holds is still returned.
    int64_t Add(int type, const std::string& number, const std::string& name) {
        TAccount account = New(type, number, name);
        const RecordResult result = SaveAccount(file_, account);
        EXPECT_TRUE(result.ok) << result.message;
        return result.seq;
    }

    test::TempFolder folder_;
    RecordingPrompter prompter_;
    // Declared after prompter_ because members are built in declaration order and the file is
    // constructed with a reference to the prompter.
    CompanyFile file_{prompter_};
};

TEST_F(AccountTest, NewAccountTakesItsTypesClassAndPoolOrderAndIsNoDefault) {
    // Padding on both fields is stripped on save. Type 7 gives the expense class and pool order 2,
    // and the type's existing default stays its only one.
    const int64_t seq = Add(7, "  6-1600 ", " Depreciation - Vehicles  ");
    TAccount stored;
    ASSERT_TRUE(stored.LoadFromFile(file_, seq));
    EXPECT_EQ(stored.fAccount_Number, "6-1600");
    EXPECT_EQ(stored.fAccount_Name, "Depreciation - Vehicles");
    EXPECT_EQ(stored.fAccount_Type, 7);
    EXPECT_EQ(stored.fAccount_Class, kAccountClassExpense);
    EXPECT_EQ(stored.fAccount_Pool_Order, 2);
    EXPECT_FALSE(stored.fAccount_Default);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAccount WHERE Account_Type = 7 AND Account_Default = 1"), 1);
}

TEST_F(AccountTest, SavingRefusesMissingFieldsAndTakenNumbersButNotThePlaceholder) {
    // A first placeholder numbered xxxx; the second one added at the end shows that the
    // placeholder is exempt from the duplicate check.
    Add(1, "xxxx", "Not yet numbered");
    struct Case {
        const char* number;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"   ", "Motor Vehicles", "Please enter Account Number"},
        {"1-2150", " ", "Please enter Account Name"},
        {"1-2100", "Motor Vehicles", "This Account Number already exists."},
        {"1-1100", "Second bank", "This Account Number already exists."},
    };
    // Counted before and after to show that no refused save writes a row.
    const int64_t before = Count("SELECT COUNT(*) FROM tblAccount");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        TAccount account = New(1, c.number, c.name);
        const RecordResult result = SaveAccount(file_, account);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAccount"), before);

    Add(1, "xxxx", "Also not yet numbered");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAccount WHERE Account_Number = 'xxxx'"), 2);
}

TEST_F(AccountTest, ChangingKeepsTypeClassAndItsOwnNumber) {
    TAccount account;
    ASSERT_TRUE(account.LoadFromFile(file_, 2));
    account.fAccount_Name = "Business Cheque";
    // Type and class are changed in memory, but the save keeps the stored type 2 and class 1; only
    // the name goes through.
    account.fAccount_Type = 6;
    account.fAccount_Class = 2;
    const RecordResult result = SaveAccount(file_, account);
    ASSERT_TRUE(result.ok) << result.message;
    TAccount stored;
    ASSERT_TRUE(stored.LoadFromFile(file_, 2));
    EXPECT_EQ(stored.fAccount_Name, "Business Cheque");
    EXPECT_EQ(stored.fAccount_Number, "1-1100");
    EXPECT_EQ(stored.fAccount_Type, 2);
    EXPECT_EQ(stored.fAccount_Class, 1);
    EXPECT_TRUE(stored.fAccount_Default);
}

TEST_F(AccountTest, RetainedBalancesStoreCreditsNegativeAndShowThemWithoutSign) {
    TAccount loan = New(6, "2-2300", "Equipment Loan");
    // The true flag marks a credit, which is stored as a negative amount; a debit is stored as
    // shown.
    loan.fAccount_Balance_Book = BalanceFromShown(Money::FromDollars(100), true);
    loan.fAccount_Balance_Tax = BalanceFromShown(*Money::Parse("2500.45"), false);
    ASSERT_TRUE(SaveAccount(file_, loan).ok);
    TAccount stored;
    ASSERT_TRUE(stored.LoadFromFile(file_, loan.fAccount_Seq));
    EXPECT_EQ(stored.fAccount_Balance_Book, Money::FromDollars(-100));
    EXPECT_EQ(stored.fAccount_Balance_Tax, *Money::Parse("2500.45"));
    const ShownBalance book = ShowBalance(stored.fAccount_Balance_Book);
    EXPECT_EQ(book.amount, Money::FromDollars(100));
    EXPECT_EQ(book.side, "CR");
    // A zero balance shows on the debit side.
    EXPECT_EQ(ShowBalance(Money()).side, "DR");

    // An expense account keeps no retained balance.
    TAccount expense = New(7, "6-1700", "Depreciation - Plant");
    // Type 7 puts the account in the expense class, which has no retained balance, so the 50 is
    // dropped on save.
    expense.fAccount_Balance_Book = Money::FromDollars(50);
    ASSERT_TRUE(SaveAccount(file_, expense).ok);
    ASSERT_TRUE(stored.LoadFromFile(file_, expense.fAccount_Seq));
    EXPECT_EQ(stored.fAccount_Balance_Book, Money());
}

TEST_F(AccountTest, BalancesOfAnExistingAccountAreFixedAfterTheFirstEndOfYear) {
    // Marks the file as rolled and reloads the settings, so the file object sees the flag before
    // the save.
    Db().Execute("UPDATE tblSystem SET System_Rolled = 1");
    file_.LoadSystemSettings();
    TAccount bank;
    ASSERT_TRUE(bank.LoadFromFile(file_, 2));
    bank.fAccount_Balance_Book = Money::FromDollars(700);
    bank.fAccount_Name = "Cheque";
    ASSERT_TRUE(SaveAccount(file_, bank).ok);
    TAccount stored;
    ASSERT_TRUE(stored.LoadFromFile(file_, 2));
    EXPECT_EQ(stored.fAccount_Name, "Cheque");
    // The name change is saved, but the balance entered on an existing account is not: it reads
    // back as zero rather than 700.
    EXPECT_EQ(stored.fAccount_Balance_Book, Money());

    // A new account still takes its opening balance.
    TAccount loan = New(6, "2-2300", "Equipment Loan");
    loan.fAccount_Balance_Book = Money::FromDollars(-40);
    ASSERT_TRUE(SaveAccount(file_, loan).ok);
    ASSERT_TRUE(stored.LoadFromFile(file_, loan.fAccount_Seq));
    EXPECT_EQ(stored.fAccount_Balance_Book, Money::FromDollars(-40));
}

TEST_F(AccountTest, MakingADefaultClearsTheOtherDefaultsOfItsTypeOnly) {
    const int64_t second_bank = Add(2, "1-1200", "Savings Account");
    ASSERT_TRUE(MakeDefaultAccount(file_, second_bank).ok);
    EXPECT_EQ(Count("SELECT Account_Seq FROM tblAccount WHERE Account_Type = 2 AND Account_Default = 1"),
              second_bank);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAccount WHERE Account_Type = 2 AND Account_Default = 1"), 1);
    // Across the file, 31 accounts are defaults after the change; only type 2's default moved.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAccount WHERE Account_Default = 1"), 31);

    Db().Execute(
        "INSERT INTO tblAccount (Account_Number, Account_Name, Account_Type, Account_Class, "
        "Account_Default) VALUES ('4-1000', 'Sales', 0, 4, 0)");
    // Inserted directly with type 0, the general-ledger type, which MakeDefaultAccount refuses to
    // make a default.
    const int64_t general = Db().LastInsertRowId();
    const RecordResult refused = MakeDefaultAccount(file_, general);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAccount WHERE Account_Type = 0 AND Account_Default = 1"), 0);
}

TEST_F(AccountTest, DeletingRefusesDefaultsPostedAndLinkedAccounts) {
    const int64_t posted = Add(2, "1-1200", "Savings Account");
    Db().Execute("INSERT INTO tblJournal (Journal_Transaction_Seq, Journal_Account_Seq) VALUES (1, ?)",
                 posted);
    const int64_t linked = Add(3, "1-2210", "Accumulated Depreciation - Vehicles");
    Db().Execute("INSERT INTO tblGroupAcc (GroupAcc_Group_Seq, GroupAcc_Account_Seq) VALUES (2, ?)",
                 linked);
    struct Case {
        int64_t seq;
        const char* message;
    };
    const Case cases[] = {
        {2, "Cannot delete default account"},
        {posted, "This Account has Transaction Journals and cannot be deleted."},
        {linked, "There are some Asset Groups using this account. Account cannot be deleted."},
    };
    const int64_t before = Count("SELECT COUNT(*) FROM tblAccount");
    for (const Case& c : cases) {
        const RecordResult result = DeleteAccount(file_, c.seq);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAccount"), before);
    // No refusal reached the confirmation prompt, so every check runs before the user is asked.
    EXPECT_TRUE(prompter_.Texts(RecordingPrompter::Kind::Confirm).empty());
}

TEST_F(AccountTest, DeletingAsksFirstAndKeepsTheAccountOnNo) {
    const int64_t seq = Add(2, "1-1200", "Savings Account");
    // Scripted answers are used one per confirmation; No leaves the account in place.
    prompter_.Script({Prompter::Answer::No});
    EXPECT_FALSE(DeleteAccount(file_, seq).ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAccount WHERE Account_Number = '1-1200'"), 1);

    prompter_.Script({Prompter::Answer::Yes});
    EXPECT_TRUE(DeleteAccount(file_, seq).ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAccount WHERE Account_Number = '1-1200'"), 0);
    const auto asked = prompter_.Texts(RecordingPrompter::Kind::Confirm);
    // Both calls asked, so two confirmations are recorded; the first carries the question text.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Delete this account?");
}

TEST_F(AccountTest, ListIsOrderedByNumberWithTypeAndClassNames) {
    // Type 2 is Bank, whose class is Asset; the number 0-0001 is expected to sort before every
    // seeded number, so the row comes first.
    Add(0 + 2, "0-0001", "Petty Cash");
    const auto rows = ReadAccountList(file_);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().account.fAccount_Number, "0-0001");
    EXPECT_EQ(rows.front().type_name, "Bank");
    EXPECT_EQ(rows.front().class_name, "Asset");
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_LE(rows[i - 1].account.fAccount_Number, rows[i].account.fAccount_Number);
    }
    EXPECT_EQ(AccountSeqFromNumber(file_, "1-1100"), 2);
    EXPECT_EQ(AccountSeqFromNumber(file_, "9-9999"), 0);
    Add(1, "xxxx", "Not yet numbered");
    // Even with an account numbered xxxx in the file, this padded lookup yields 0.
    EXPECT_EQ(AccountSeqFromNumber(file_, " xxxx "), 0);
}

}  // namespace
}  // namespace quillfen
