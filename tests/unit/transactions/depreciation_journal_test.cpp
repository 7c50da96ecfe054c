// Depreciation journals: how AddJournal gathers one asset's lines by its option, and
// how the rows of tblDepnJournal add up per account, type, group and cost centre.

#include "model/ledger/depreciation_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/company_fixture.h"

namespace quillfen {
namespace {

Money M(const char* text) {
    return *Money::Parse(text);
}

std::string Text(const TDepreciationJournal& j) {
    return std::to_string(j.fGroup_Seq) + "/" + std::to_string(j.fCostCentre_Seq) + "/" +
           std::to_string(j.fJournalType) + "/" + std::to_string(j.fAccount_Seq) + " " +
           j.fDebit.ToPlainString() + "/" + j.fCredit.ToPlainString();
}

TEST(DepreciationJournalListTest, OptionsDecideWhichLinesMeet) {
    // Two assets of group 1 in cost centres 10 and 11 and one of group 2 in cost centre
    // 10, each crediting accumulated depreciation (account 3) and debiting the expense
    // (account 7); one call with nothing to add.
    struct Add {
        int64_t group;
        int64_t cost_centre;
        int type;
        int64_t account;
        const char* debit;
        const char* credit;
    };
    const Add adds[] = {
        {1, 10, kDepnJournalAccumulated, 3, "0", "100.25"},
        {1, 10, kDepnJournalExpense, 7, "100.25", "0"},
        {1, 11, kDepnJournalAccumulated, 3, "0", "50"},
        {1, 11, kDepnJournalExpense, 7, "50", "0"},
        {2, 10, kDepnJournalAccumulated, 3, "0", "7.5"},
        {2, 10, kDepnJournalExpense, 7, "7.5", "0"},
        {2, 10, kDepnJournalExpense, 14, "0", "0"},
    };
    struct Case {
        int option;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {kJournalEveryLine,
         {"1/10/2/3 0/100.25", "1/10/1/7 100.25/0", "1/11/2/3 0/50", "1/11/1/7 50/0",
          "2/10/2/3 0/7.5", "2/10/1/7 7.5/0"}},
        {kJournalByAccount, {"0/0/2/3 0/157.75", "0/0/1/7 157.75/0"}},
        // Two assets of one group and account come to one line.
        {kJournalByGroupAccount,
         {"1/0/2/3 0/150.25", "1/0/1/7 150.25/0", "2/0/2/3 0/7.5", "2/0/1/7 7.5/0"}},
        {kJournalByCostCentreAccount,
         {"0/10/2/3 0/107.75", "0/10/1/7 107.75/0", "0/11/2/3 0/50", "0/11/1/7 50/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        TDepreciationJournalList list;
        for (const Add& a : adds) {
            list.AddJournal(c.option, a.group, a.cost_centre, a.type, a.account, M(a.debit),
                            M(a.credit));
        }
        std::vector<std::string> got;
        for (const TDepreciationJournal& j : list.Items()) got.push_back(Text(j));
        EXPECT_EQ(got, c.lines);
    }
}

class DepreciationJournalRowTest : public ::testing::Test {
  protected:
    void SetUp() override { test::CreateCompanyFile(folder_, file_); }
    sql::Database& Db() { return file_.Db(); }

    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        auto st = Db().Prepare(
            "SELECT DepnJournal_Group_Seq, DepnJournal_CostCentre_Seq, DepnJournal_Type, "
            "DepnJournal_Account_Seq, DepnJournal_DR, DepnJournal_CR FROM tblDepnJournal "
            "ORDER BY DepnJournal_Group_Seq, DepnJournal_CostCentre_Seq, DepnJournal_Type, "
            "DepnJournal_Account_Seq");
        while (st.Step()) {
            rows.push_back(std::to_string(st.Int(0)) + "/" + std::to_string(st.Int(1)) + "/" +
                           std::to_string(st.Int(2)) + "/" + std::to_string(st.Int(3)) + " " +
                           st.GetMoney(4).ToPlainString() + "/" + st.GetMoney(5).ToPlainString());
        }
        return rows;
    }

    test::TempFolder folder_;
    test::RecordingPrompter prompter_;
    CompanyFile file_{prompter_};
};

TEST_F(DepreciationJournalRowTest, RowsAddUpByAccountTypeGroupAndCostCentreInCents) {
    const TDepreciationJournal lines[] = {
        // Rounded to cents before they add: 0.125 to 0.12, 0.135 to 0.14.
        {1, 10, kDepnJournalExpense, 7, M("10.125"), M("0")},
        {1, 10, kDepnJournalExpense, 7, M("20.135"), M("0")},
        {1, 10, kDepnJournalAccumulated, 3, M("0"), M("30.2650")},
        // Another type, cost centre or group on the same account is a row of its own.
        {1, 10, kDepnJournalAccumulated, 7, M("1"), M("0")},
        {1, 11, kDepnJournalExpense, 7, M("2"), M("0")},
        {-2, 0, kDepnJournalAccumulated, 7, M("3.3333"), M("0")},
        {1, 10, kDepnJournalAccumulated, 3, M("0"), M("0.01")},
    };
    {
        sql::Transaction work(Db());
        for (const TDepreciationJournal& line : lines) AddDepreciationJournalRow(Db(), line);
        work.Commit();
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{"-2/0/2/7 3.33/0", "1/10/1/7 30.26/0",
                                                "1/10/2/3 0/30.27", "1/10/2/7 1/0",
                                                "1/11/1/7 2/0"}));
}

}  // namespace
}  // namespace quillfen
