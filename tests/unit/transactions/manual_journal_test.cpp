// The manual journal: one "General Ledger Journal" transaction of no asset on the
// first day of the year, a line per value that is not 0, the balancing account's
// lines with the sides swapped, and nothing at all for two zeros or a missing account.

#include "transactions/manual_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/company_fixture.h"

namespace quillfen {
namespace {

Money M(const char* text) {
    return *Money::Parse(text);
}

class ManualJournalTest : public ::testing::Test {
  protected:
    void SetUp() override { test::CreateCompanyFile(folder_, file_); }
    sql::Database& Db() { return file_.Db(); }

    // Formats each line of a transaction as side, account and debit/credit; side 0 prints as book.
    // Every line must also fall on 1 July 2023 with neither flag set.
    std::vector<std::string> Lines(int64_t transaction) {
        std::vector<std::string> lines;
        auto st = Db().Prepare(
            "SELECT Journal_Book_Tax, Journal_Account_Seq, Journal_DR, Journal_CR, Journal_Date, "
            "Journal_Divider, Journal_Depreciation FROM tblJournal "
            "WHERE Journal_Transaction_Seq = ? ORDER BY Journal_Seq",
            transaction);
        while (st.Step()) {
            EXPECT_EQ(st.GetDate(4), Date::FromYMD(2023, 7, 1));
            EXPECT_FALSE(st.GetBool(5));
            EXPECT_FALSE(st.GetBool(6));
            lines.push_back(std::string(st.Int(0) == 0 ? "book " : "tax ") +
                            std::to_string(st.Int(1)) + " " + st.GetMoney(2).ToPlainString() +
                            "/" + st.GetMoney(3).ToPlainString());
        }
        return lines;
    }

    int64_t Count(const char* sql) { return Db().LookupInteger(sql); }

    test::TempFolder folder_;
    test::RecordingPrompter prompter_;
    CompanyFile file_{prompter_};
};

TEST_F(ManualJournalTest, PostsALinePerValueAndSwapsTheBalancingSide) {
    struct Case {
        const char* name;
        ManualJournal journal;
        std::vector<std::string> lines;
    };
    // A journal here is account, balancing account (0 for none), then a book value and a tax
    // value, each flagged true for credit. In the double-sided case, book 1000 credited to 10
    // gives 31 a 1000 debit, and tax 999.9999 debited to 10 gives 31 the credit. A -40 debit to 2
    // becomes a 40 credit, with 6 debited 40.
    const Case cases[] = {
        {"single-sided book debit", {2, 0, {M("150.25"), false}, {}}, {"book 2 150.25/0"}},
        {"single-sided tax credit", {2, 0, {}, {M("80"), true}}, {"tax 2 0/80"}},
        {"double-sided both values",
         {10, 31, {M("1000"), true}, {M("999.9999"), false}},
         {"book 10 0/1000", "book 31 1000/0", "tax 10 999.9999/0", "tax 31 0/999.9999"}},
        {"a negative value counts on the other side",
         {2, 6, {M("-40"), false}, {}},
         {"book 2 0/40", "book 6 40/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case posts its own transaction in the same file, so lines are read by the seq it
        // returns.
        const RecordResult result = AddManualJournal(file_, c.journal);
        ASSERT_TRUE(result.ok) << result.message;
        auto row = Db().Prepare(
            "SELECT Transaction_Asset_Seq, Transaction_Type, Transaction_Description, "
            "Transaction_Date FROM tblTransaction WHERE Transaction_Seq = ?",
            result.seq);
        ASSERT_TRUE(row.Step());
        // The transaction has no asset and type 0; it is recognised by its description.
        EXPECT_EQ(row.Int(0), 0);
        EXPECT_EQ(row.Int(1), 0);
        EXPECT_EQ(row.Text(2), "General Ledger Journal");
        EXPECT_EQ(row.GetDate(3), Date::FromYMD(2023, 7, 1));
        EXPECT_EQ(Lines(result.seq), c.lines);
    }
}

TEST_F(ManualJournalTest, NothingIsWrittenForTwoZerosOrAMissingAccount) {
    // Both values zero is a success with seq 0 and a message, not a refusal.
    const RecordResult zeros = AddManualJournal(file_, {2, 6, {}, {M("0"), true}});
    EXPECT_TRUE(zeros.ok);
    EXPECT_EQ(zeros.seq, 0);
    EXPECT_EQ(zeros.message, kManualJournalNothingToPost);

    // Either account missing, including account 0 with no balancing account, is refused with the
    // missing key named.
    const struct {
        ManualJournal journal;
        const char* message;
    } refusals[] = {
        {{999, 0, {M("5"), false}, {}}, "There is no account with the key 999."},
        {{2, 999, {M("5"), false}, {}}, "There is no account with the key 999."},
        {{0, 0, {}, {M("5"), false}}, "There is no account with the key 0."},
    };
    for (const auto& r : refusals) {
        const RecordResult refused = AddManualJournal(file_, r.journal);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.message, r.message);
    }
    // The new file's pool history (type 10) aside.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Type <> 10"), 0);
    // Journal lines of the pool history are left out, so any line written by the calls above would
    // be counted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblJournal WHERE 1"
                    " AND Journal_Transaction_Seq NOT IN (SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Type = 10)"),
              0);
}

}  // namespace
}  // namespace quillfen
