// What the journal windows read: the preview of a transaction with the Bank line moved
// to another account and that account kept for the posting; one posted transaction's
// journals with their totals (a group change through its children); and the journal
// list's filters by kind of transaction and by date.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "transactions/account.h"
#include "transactions/journal_list.h"
#include "transactions/journal_preview.h"
#include "transactions/transaction_entry.h"
#include "transactions/transaction_journals.h"
#include "transactions/transaction_types.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::D;
using test::Dollars;

class JournalViewsTest : public test::AssetFileTest {
  protected:
    // A desk bought on 1 August 2023 for $1,000 ex GST; its ID.
    std::string Desk() {
        // AddAsset gives back the asset's seq, but the entry's SetAsset takes the asset's ID text,
        // so the ID is read back from tblAsset for that seq.
        const int64_t seq = AddAsset(test::kOfficeEquipment, "Desk");
        return Db().LookupString("SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ?", seq);
    }
    // The desk sold on 15 January 2024 for $550 including GST, ready to preview or post.
    void EnterSale(TransactionEntry& entry, const std::string& id) {
        // ASSERT_TRUE inside a void helper returns only from the helper, so the calling test goes
        // on; a refused step then shows up as the later Preview or Ok assertion failing too.
        ASSERT_TRUE(entry.SetAsset(id).ok);
        ASSERT_TRUE(entry.SetType("Voluntary Disposal of Asset").ok);
        ASSERT_TRUE(entry.SetDate(D(2024, 1, 15)).ok);
        ASSERT_TRUE(entry.SetTaxCode("GST").ok);
        ASSERT_TRUE(entry.SetTaxInclusive(true).ok);
        ASSERT_TRUE(entry.SetAmount(Dollars(550)).ok);
    }
    // SaveAccount must succeed so the number and name can be checked on the preview line later;
    // the returned seq is read from account after the save, so the tests rely on it naming the
    // saved row.
    int64_t NewBankAccount() {
        TAccount account = NewAccountOfType(kAccountTypeBank);
        account.fAccount_Number = "1-1190";
        account.fAccount_Name = "Cheque Account 2";
        EXPECT_TRUE(SaveAccount(file_, account).ok);
        return account.fAccount_Seq;
    }
    // Returns the first line whose account may be changed, or null if none; the first test checks
    // that only the Bank slot's line qualifies, so this finds the Bank line.
    static const PreviewJournalLine* BankLine(const std::vector<PreviewJournalLine>& lines) {
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [](const PreviewJournalLine& l) { return l.AccountCanChange(); });
        return it == lines.end() ? nullptr : &*it;
    }
    // Finds the posted Bank line of one side by its debit of the full $550, so it assumes exactly
    // one line on that side is debited that amount.
    int64_t PostedBankAccount(int64_t transaction_seq, int side) {
        return Db().LookupInteger(
            "SELECT Journal_Account_Seq FROM tblJournal WHERE Journal_Transaction_Seq = ? AND "
            "Journal_Book_Tax = ? AND Journal_DR = ?",
            transaction_seq, side, Dollars(550));
    }
    // Only top-level transactions count: a group change's children have a nonzero parent, so this
    // returns the parent the entry posted, not one of its children.
    int64_t LastTransaction() {
        return Db().LookupInteger(
            "SELECT MAX(Transaction_Seq) FROM tblTransaction WHERE Transaction_Parent_Seq = 0");
    }
};

TEST_F(JournalViewsTest, TheBankLineMovedInThePreviewIsTheAccountPosted) {
    const std::string id = Desk();
    const int64_t other_bank = NewBankAccount();
    TransactionEntry entry(file_);
    EnterSale(entry, id);
    // The preview journal is only read after Preview succeeds, since it is what fills the preview
    // lines read below.
    ASSERT_TRUE(entry.Preview().ok);

    const std::vector<PreviewJournalLine> book = ReadPreviewJournal(file_, kJournalBook);
    const PreviewJournalLine* bank = BankLine(book);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->debit, Dollars(550));  // the sale with its GST
    EXPECT_FALSE(bank->account_number.empty());
    // Kept as the account the entry chose for Bank, to check later that the tax side and the
    // refused replacement leave it in place.
    const int64_t default_bank = bank->account_seq;
    for (const PreviewJournalLine& line : book) {
        // Only the Bank slot's line may change account; every other line must refuse.
        EXPECT_EQ(line.AccountCanChange(), line.slot == kSlotBank);
    }

    // An account not in the file is refused and nothing moves.
    EXPECT_FALSE(ReplacePreviewAccount(file_, kJournalBook, default_bank, 99'999));
    EXPECT_EQ(BankLine(ReadPreviewJournal(file_, kJournalBook))->account_seq, default_bank);

    // Moving the book side's Bank line leaves the tax side's where it was.
    ASSERT_TRUE(ReplacePreviewAccount(file_, kJournalBook, default_bank, other_bank));
    // Read again from the file rather than through the old pointer, so the change is seen as
    // stored, with the new account's number looked up.
    const PreviewJournalLine* moved = BankLine(ReadPreviewJournal(file_, kJournalBook));
    EXPECT_EQ(moved->account_seq, other_bank);
    EXPECT_EQ(moved->account_number, "1-1190");
    EXPECT_EQ(BankLine(ReadPreviewJournal(file_, kJournalTax))->account_seq, default_bank);

    // Copies the accounts chosen in the preview back into the entry's slots side by side, so the
    // book side gets the new bank and the tax side keeps the default.
    ApplyPreviewAccounts(file_, entry.Transaction().Slots());
    EXPECT_EQ(entry.Transaction().Slots().Account(kJournalBook, kSlotBank), other_bank);
    EXPECT_EQ(entry.Transaction().Slots().Account(kJournalTax, kSlotBank), default_bank);

    // Ok posts the transaction; the posted Bank lines must follow the slots just applied, not the
    // defaults.
    ASSERT_TRUE(entry.Ok().ok);
    const int64_t sale = LastTransaction();
    EXPECT_EQ(PostedBankAccount(sale, kJournalBook), other_bank);
    EXPECT_EQ(PostedBankAccount(sale, kJournalTax), default_bank);
}

TEST_F(JournalViewsTest, APostedTransactionsJournalsWithTheirTotals) {
    const std::string id = Desk();
    TransactionEntry entry(file_);
    EnterSale(entry, id);
    ASSERT_TRUE(entry.SetNote("Sold to staff").ok);
    ASSERT_TRUE(entry.Ok().ok);
    const int64_t sale = LastTransaction();

    // Both sides are read separately and each must balance on its own.
    for (int side : {kJournalBook, kJournalTax}) {
        const std::optional<TransactionJournals> journals =
            ReadTransactionJournals(file_, sale, side);
        ASSERT_TRUE(journals.has_value());
        EXPECT_EQ(journals->type_name, "Voluntary Disposal of Asset");
        EXPECT_EQ(journals->note, "Sold to staff");
        EXPECT_EQ(journals->asset_name, "Desk");
        EXPECT_EQ(journals->date, D(2024, 1, 15));
        ASSERT_FALSE(journals->lines.empty());
        // The heading line has no account and is not among the lines.
        for (const TransactionJournalLine& line : journals->lines) {
            EXPECT_FALSE(line.account_number.empty());
        }
        EXPECT_EQ(journals->total_debit, journals->total_credit) << "side " << side;
        // The Bank debit alone is $550, so each side's total debit can be no less.
        EXPECT_GE(journals->total_debit, Dollars(550));
    }
    // An unknown transaction gives no value rather than an empty set of journals.
    EXPECT_FALSE(ReadTransactionJournals(file_, 99'999, kJournalBook).has_value());
}

TEST_F(JournalViewsTest, AGroupChangeShowsTheLinesOfItsTwoChildren) {
    const std::string id = Desk();
    // SetToGroup takes the group's name, so it is looked up from the seq the fixture uses.
    const std::string vehicles =
        Db().LookupString("SELECT Group_Name FROM tblGroup WHERE Group_Seq = ?", test::kMotorVehicles);
    TransactionEntry entry(file_);
    ASSERT_TRUE(entry.SetAsset(id).ok);
    ASSERT_TRUE(entry.SetType("Change Asset Group").ok);
    ASSERT_TRUE(entry.SetDate(D(2024, 2, 1)).ok);
    ASSERT_TRUE(entry.SetToGroup(vehicles).ok);
    ASSERT_TRUE(entry.Ok().ok);
    const int64_t parent = LastTransaction();
    // The group change posts as a parent with two child transactions, and the parent holds no
    // journal rows of its own.
    ASSERT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Parent_Seq = ?", parent),
              2);
    ASSERT_EQ(Count("SELECT COUNT(*) FROM tblJournal WHERE Journal_Transaction_Seq = ?", parent), 0);

    const std::optional<TransactionJournals> journals =
        ReadTransactionJournals(file_, parent, kJournalBook);
    ASSERT_TRUE(journals.has_value());
    EXPECT_EQ(journals->type_name, "Change Asset Group");
    EXPECT_FALSE(journals->lines.empty());
    EXPECT_EQ(journals->total_debit, journals->total_credit);
    // The cost leaves one group's account and arrives in the other's.
    EXPECT_GE(journals->total_debit, Dollars(1'000));
}

TEST_F(JournalViewsTest, TheLatestTransactionOfAnAssetIsTheOneTheListShows) {
    const std::string id = Desk();
    const int64_t desk = Db().LookupInteger("SELECT Asset_Seq FROM tblAsset WHERE Asset_ID = ?", id);
    // An asset with no transactions, here one not in the file, gives 0.
    EXPECT_EQ(LatestTransactionOfAsset(file_, 99'999), 0);
    // Straight after Desk the only transaction is its acquisition.
    const int64_t acquisition = LatestTransactionOfAsset(file_, desk);
    EXPECT_EQ(Db().LookupInteger("SELECT Transaction_Type FROM tblTransaction WHERE Transaction_Seq = ?",
                                 acquisition),
              kTranAcquisition);

    // A group change posted later is the latest, not the children that carry its lines.
    TransactionEntry entry(file_);
    ASSERT_TRUE(entry.SetAsset(id).ok);
    ASSERT_TRUE(entry.SetType("Change Asset Group").ok);
    ASSERT_TRUE(entry.SetDate(D(2024, 2, 1)).ok);
    ASSERT_TRUE(entry.SetToGroup(Db().LookupString("SELECT Group_Name FROM tblGroup WHERE Group_Seq = ?",
                                                   test::kMotorVehicles))
                    .ok);
    ASSERT_TRUE(entry.Ok().ok);
    // The parent group change is returned, which LastTransaction also picks because it skips the
    // children.
    EXPECT_EQ(LatestTransactionOfAsset(file_, desk), LastTransaction());
    EXPECT_NE(LastTransaction(), acquisition);
}

TEST_F(JournalViewsTest, TheListFiltersByKindOfTransactionAndByDate) {
    const std::string id = Desk();
    TransactionEntry entry(file_);
    EnterSale(entry, id);
    ASSERT_TRUE(entry.Ok().ok);

    struct Case {
        const char* name;
        JournalKind kind;
        std::optional<Date> from;
        std::optional<Date> to;
        std::vector<int> types;  // of the heading rows, book side
    };
    // An empty from or to leaves that end open; both bounds include their own day, so the sale on
    // 15 January falls in the ranges ending or starting on that day, and the August acquisition
    // falls before the September-to-December range.
    const Case cases[] = {
        {"all", JournalKind::All, {}, {}, {kTranAcquisition, kTranVoluntaryDisposal}},
        {"acquisitions", JournalKind::Acquisition, {}, {}, {kTranAcquisition}},
        {"transactions", JournalKind::Transaction, {}, {}, {kTranVoluntaryDisposal}},
        {"up to the day before the sale", JournalKind::All, {}, D(2024, 1, 14), {kTranAcquisition}},
        {"up to the day of the sale", JournalKind::All, {}, D(2024, 1, 15),
         {kTranAcquisition, kTranVoluntaryDisposal}},
        {"from the day of the sale", JournalKind::All, D(2024, 1, 15), {}, {kTranVoluntaryDisposal}},
        {"a range with nothing in it", JournalKind::All, D(2023, 9, 1), D(2023, 12, 31), {}},
    };
    for (const Case& c : cases) {
        JournalListFilter filter;
        filter.side = kJournalBook;
        filter.kind = c.kind;
        filter.from = c.from;
        filter.to = c.to;
        std::vector<int> types;
        for (const JournalListRow& row : ReadJournalList(file_, filter)) {
            // Only heading rows are taken, one per transaction, so types holds one entry per
            // transaction in the list's order.
            if (row.heading) types.push_back(row.transaction_type);
        }
        EXPECT_EQ(types, c.types) << c.name;
    }
}

}  // namespace
}  // namespace quillfen
