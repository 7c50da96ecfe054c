// Journal lines: amounts normalised to positive debits and credits, preview lines
// against posted ones, the heading line, and money kept to four decimals.

#include "model/ledger/journal_writer.h"

#include <gtest/gtest.h>

#include "support/company_fixture.h"

namespace quillfen {
namespace {

// Dereferences the parse result without checking it, so it is given only literals the test writes
// itself.
Money M(const char* text) {
    return *Money::Parse(text);
}

TEST(JournalAmountsTest, NegativeAmountsMoveToTheOtherColumn) {
    struct Case {
        const char* debit;
        const char* credit;
        const char* want_debit;
        const char* want_credit;
    };
    // Net debit is debit minus credit: 5 and -3 give 8 debit; -5 and 3 give -8, shown as 8 credit;
    // -5 and -3 give -2, so 2 credit; -3 and -5 give 2 debit.
    const Case cases[] = {
        {"100", "0", "100", "0"},
        {"0", "100", "0", "100"},
        {"0", "-250.55", "250.55", "0"},
        {"-250.55", "0", "0", "250.55"},
        {"-0.0001", "0", "0", "0.0001"},
        {"0", "0", "0", "0"},
        // A line with both columns is left as it is.
        {"10", "4", "10", "4"},
        // A negative amount beside a positive one keeps the line's net debit.
        {"5", "-3", "8", "0"},
        {"-5", "3", "0", "8"},
        {"-5", "-3", "0", "2"},
        {"-3", "-5", "2", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.debit) + " / " + c.credit);
        const JournalAmounts got = NormaliseJournalAmounts(M(c.debit), M(c.credit));
        EXPECT_EQ(got.debit, M(c.want_debit));
        EXPECT_EQ(got.credit, M(c.want_credit));
    }
}

class JournalWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::CreateCompanyFile(folder_, file_);
        // Only the lines each case writes: the new file's pool history goes.
        Db().Execute("DELETE FROM tblJournal");
        slots_.LoadDefaultAccounts(Db());
        slots_.Set(kJournalTax, kSlotBank, 6);
    }
    sql::Database& Db() { return file_.Db(); }

    // Lines default to the book side, 15 March 2024 and order 2; tests change side, flags or order
    // where they need to.
    JournalLine Line(int64_t transaction_seq, int slot, const char* debit, const char* credit) {
        JournalLine line;
        line.transaction_seq = transaction_seq;
        line.slot = slot;
        line.debit = M(debit);
        line.credit = M(credit);
        line.date = Date::FromYMD(2024, 3, 15);
        line.order = 2;
        return line;
    }

    test::TempFolder folder_;
    test::RecordingPrompter prompter_;
    CompanyFile file_{prompter_};
    AccountSlots slots_;
};

TEST_F(JournalWriterTest, PostedLinesKeepSideAccountAmountsAndFlags) {
    sql::Transaction transaction(Db());
    // A heading on a posted transaction is slot 0 with no amounts and order 0, and is written even
    // though it is empty.
    JournalLine heading = Line(12, 0, "0", "0");
    heading.order = 0;
    EXPECT_TRUE(WriteJournalLine(Db(), slots_, heading));

    // A negative debit is stored as a positive credit, keeping all four decimals.
    JournalLine bank = Line(12, kSlotBank, "-1234.5678", "0");
    bank.side = kJournalTax;
    bank.divider = true;
    bank.depreciation = true;
    EXPECT_TRUE(WriteJournalLine(Db(), slots_, bank));
    // A non-heading line with both amounts zero is not written and returns false.
    EXPECT_FALSE(WriteJournalLine(Db(), slots_, Line(12, kSlotBank, "0", "0")));
    transaction.Commit();

    auto st = Db().Prepare(
        "SELECT Journal_Transaction_Seq, Journal_Account_Seq, Journal_DR, Journal_CR, "
        "Journal_Date, Journal_Divider, Journal_Depreciation, Journal_Book_Tax, Journal_Order "
        "FROM tblJournal ORDER BY Journal_Seq");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), 12);
    EXPECT_EQ(st.Int(1), 0);  // the heading has no account and no amounts
    EXPECT_EQ(st.GetMoney(2), Money());
    EXPECT_EQ(st.GetMoney(3), Money());
    EXPECT_EQ(st.Int(8), 0);
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(1), 6);  // the tax side's bank account
    EXPECT_EQ(st.GetMoney(2), Money());
    EXPECT_EQ(st.GetMoney(3), M("1234.5678"));
    EXPECT_EQ(st.GetDate(4), Date::FromYMD(2024, 3, 15));
    EXPECT_TRUE(st.GetBool(5));
    EXPECT_TRUE(st.GetBool(6));
    EXPECT_EQ(st.Int(7), kJournalTax);
    EXPECT_EQ(st.Int(8), 2);
    EXPECT_FALSE(st.Step());
}

TEST_F(JournalWriterTest, PreviewLinesCarryTheirSlotAndSkipEmptyLinesHeadingsIncluded) {
    sql::Transaction transaction(Db());
    // With transaction seq 0 a line goes to the preview table tblTranJournal, and an empty heading
    // there is skipped, unlike a posted one.
    EXPECT_FALSE(WriteJournalLine(Db(), slots_, Line(0, 0, "0", "0")));
    EXPECT_FALSE(WriteJournalLine(Db(), slots_, Line(-1, kSlotBank, "0", "0")));
    EXPECT_TRUE(WriteJournalLine(Db(), slots_, Line(0, kSlotBank, "0", "-99.99")));
    // A slot with no account still posts, on account 0.
    EXPECT_TRUE(WriteJournalLine(Db(), slots_, Line(0, kSlotAssetsAtCost, "10", "0")));
    transaction.Commit();

    EXPECT_EQ(Db().LookupInteger("SELECT COUNT(*) FROM tblJournal"), 0);
    auto st = Db().Prepare(
        "SELECT TranJournal_Account_Type, TranJournal_Account_Seq, TranJournal_DR, "
        "TranJournal_CR, TranJournal_Book_Tax, TranJournal_Order FROM tblTranJournal "
        "ORDER BY TranJournal_Seq");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), kSlotBank);
    EXPECT_EQ(st.Int(1), 2);
    // The -99.99 credit was moved to the debit column, and the preview keeps the slot as well as
    // the account the slot gave.
    EXPECT_EQ(st.GetMoney(2), M("99.99"));
    EXPECT_EQ(st.GetMoney(3), Money());
    EXPECT_EQ(st.Int(4), kJournalBook);
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), kSlotAssetsAtCost);
    EXPECT_EQ(st.Int(1), 0);
    EXPECT_EQ(st.GetMoney(2), M("10"));
    EXPECT_FALSE(st.Step());
}

TEST_F(JournalWriterTest, LinesAreWrittenOnlyInsideTheCallersTransaction) {
    // With no open transaction the write throws instead of committing a line on its own.
    EXPECT_THROW(WriteJournalLine(Db(), slots_, Line(5, kSlotBank, "1", "0")), sql::SqlError);
    {
        sql::Transaction transaction(Db());
        WriteJournalLine(Db(), slots_, Line(5, kSlotBank, "1", "0"));
        // Not committed: the posting is abandoned whole.
    }
    // The transaction's destructor rolled back the uncommitted line.
    EXPECT_EQ(Db().LookupInteger("SELECT COUNT(*) FROM tblJournal"), 0);
}

}  // namespace
}  // namespace quillfen
