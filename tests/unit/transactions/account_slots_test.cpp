// The slot table: the default account of each type, the pools' accounts and a group's
// own accounts, loaded from a new company file's chart of accounts.

#include "model/ledger/account_slots.h"

#include <gtest/gtest.h>

#include "support/company_fixture.h"

namespace quillfen {
namespace {

// Checks the table that maps a journal side and a slot number to an account. LoadDefaultAccounts
// fills the type slots and pool slots from each type's default account, LoadGroupAccounts fills
// slots 1, 3 and 7 from one group's accounts, and Set and Account write and read single entries.
// Each fixture starts from a new company file in which group 2's accumulated-depreciation link is
// moved from account 3 to a new account 36, so group values and default values can be told apart.
// Load order matters, because a later load overwrites the slots it fills.
class AccountSlotsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::CreateCompanyFile(folder_, file_);
        // Group 2 keeps vehicles' depreciation apart: its own accumulated account 36.
        Db().Execute(
            "INSERT INTO tblAccount (Account_Seq, Account_Number, Account_Name, Account_Type, "
            "Account_Class, Account_Pool_Order, Account_Default) VALUES (36, '1-2210', "
            "'Accumulated Depreciation - Vehicles', 3, 1, 3, 0)");
        Db().Execute(
            "UPDATE tblGroupAcc SET GroupAcc_Account_Seq = 36 WHERE GroupAcc_Group_Seq = 2 AND "
            "GroupAcc_Account_Seq = 3");
    }
    sql::Database& Db() { return file_.Db(); }

    test::TempFolder folder_;
    test::RecordingPrompter prompter_;
    // Declared after prompter_ because members are built in declaration order and the file is
    // constructed with a reference to the prompter.
    CompanyFile file_{prompter_};
};

TEST_F(AccountSlotsTest, DefaultsFillTheTypeSlotsAndThePoolSlots) {
    AccountSlots slots;
    // Only the defaults are loaded here, so group slots 1 and 7 stay 0, and slot 3 carries the
    // default on the book side but 0 on the tax side.
    slots.LoadDefaultAccounts(Db());
    struct Case {
        int slot;
        int64_t book;
        int64_t tax;
    };
    // The new file's default of each type is the account keyed by the type's number.
    const Case cases[] = {
        {0, 0, 0},      {1, 0, 0},      {2, 2, 2},      {3, 3, 0},      {4, 4, 4},
        {5, 5, 5},      {6, 6, 6},      {7, 0, 0},      {8, 8, 8},      {15, 15, 15},
        {16, 5, 5},     {17, 4, 4},     {18, 32, 32},   {19, 5, 5},     {20, 16, 16},
        {21, 33, 33},   {22, 5, 5},     {23, 17, 17},   {24, 34, 34},   {25, 18, 18},
        {26, 35, 35},   {27, 19, 19},   {30, 22, 22},   {39, 31, 31},   {40, 0, 0},
        {50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(slots.Account(kJournalBook, c.slot), c.book);
        EXPECT_EQ(slots.Account(kJournalTax, c.slot), c.tax);
    }
}

TEST_F(AccountSlotsTest, GroupAccountsFillSlotsOneThreeSevenAndDefaultsOnlyTheBookSideOfThree) {
    AccountSlots slots;
    slots.LoadGroupAccounts(Db(), 2);
    EXPECT_EQ(slots.Account(kJournalBook, 1), 1);
    EXPECT_EQ(slots.Account(kJournalTax, 1), 1);
    EXPECT_EQ(slots.Account(kJournalBook, 3), 36);
    EXPECT_EQ(slots.Account(kJournalTax, 3), 36);
    EXPECT_EQ(slots.Account(kJournalTax, 7), 7);

    // Loading the defaults after the group replaces only the book side of slot 3; the tax side
    // keeps the group's account 36.
    slots.LoadDefaultAccounts(Db());
    EXPECT_EQ(slots.Account(kJournalBook, 3), 3);
    EXPECT_EQ(slots.Account(kJournalTax, 3), 36);

    // A group with no accounts empties the group slots again.
    slots.LoadGroupAccounts(Db(), 999);
    for (int slot : {1, 3, 7}) {
        EXPECT_EQ(slots.Account(kJournalBook, slot), 0) << slot;
        EXPECT_EQ(slots.Account(kJournalTax, slot), 0) << slot;
    }
}

TEST_F(AccountSlotsTest, ATypeWithoutDefaultGivesNoAccount) {
    Db().Execute("UPDATE tblAccount SET Account_Default = 0 WHERE Account_Type = 2");
    EXPECT_EQ(DefaultAccountOfType(Db(), 2), 0);
    EXPECT_EQ(DefaultAccountOfType(Db(), 0), 0);
    EXPECT_EQ(DefaultAccountOfType(Db(), 6), 6);
    AccountSlots slots;
    slots.Set(kJournalBook, 2, 99);
    slots.LoadDefaultAccounts(Db());
    // Loading writes 0 into a type slot that has no default, rather than keeping the 99 set
    // before.
    EXPECT_EQ(slots.Account(kJournalBook, 2), 0);
}

TEST(AccountSlotsTableTest, SlotZeroAndOutOfRangeSlotsHoldNoAccount) {
    AccountSlots slots;
    slots.Set(kJournalBook, 0, 5);
    slots.Set(kJournalBook, 51, 5);
    // Side 2 and slots 0 and 51 lie outside the table, so these writes are dropped and reading
    // them gives 0; slot 50 is still a valid slot.
    slots.Set(2, 4, 5);
    slots.Set(kJournalTax, 50, 40000);
    EXPECT_EQ(slots.Account(kJournalBook, 0), 0);
    EXPECT_EQ(slots.Account(kJournalBook, 51), 0);
    EXPECT_EQ(slots.Account(2, 4), 0);
    EXPECT_EQ(slots.Account(kJournalBook, 50), 0);
    EXPECT_EQ(slots.Account(kJournalTax, 50), 40000);  // keys past 16 bits stay whole
}

}  // namespace
}  // namespace quillfen
