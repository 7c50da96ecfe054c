// Generated assets and random transactions entered through the transaction screen's
// rules: every posted side balances (a group change's two halves as a pair), a refused
// entry changes nothing, and deleting the latest transaction gives back the file's rows
// exactly.

#include <map>
#include <random>

#include "transactions/posting_text.h"
#include "transactions/transaction_entry.h"
#include "unit/transactions/posting_fixture.h"

namespace quillfen::test {
namespace {

// Types whose posting needs the pools' balances, journals and recalculation, which the
// pools complete; pooling an asset (2) also moves its pool date, which deleting cannot
// give back without them.
bool NeedsPools(int type) {
    // Only the codes listed here are left out of the random choices in the test below, so every
    // drawn type posts without the pools.
    switch (type) {
        case kTranAssignLowValuePool:
        case kTranLowValuePoolDisposal:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal:
        case kTranPooledCostAdjustment:
        case kTranPoolAdjustment:
            return true;
        default:
            return false;
    }
}

// Enters random stored assets and checks the journals of the transactions posted after a given
// sequence number.
class PostingPropertyTest : public PostingTest {
  protected:
    // Enters one asset in a group drawn from 1 to 5, with the purchase date, cost, tax code,
    // tax-inclusive flag and, for motor vehicles, private use all drawn from rng, and returns
    // Save's result.
    int64_t RandomAsset(std::mt19937& rng) {
        const int64_t groups[] = {1, 2, 3, 4, 5};
        const int64_t group = groups[rng() % 5];
        // The date is up to 1,499 days before 1 July 2023.
        const Date purchased =
            D(2023, 7, 1).AddDays(-static_cast<int>(rng() % 1500));  // back to mid 2019
        // Cost runs from 10,000 cents ($100) up to 15,009,999 cents, about $150,100.
        const Money cost = Money::FromCents(10'000 + static_cast<int64_t>(rng() % 15'000'000));
        TAsset asset(file_);
        Enter(asset, group, "Asset", purchased, cost, rng() % 2 ? "GST" : "N-T", rng() % 2 == 0);
        // Private use runs from 0 to 59 percent and is set only for motor vehicles.
        if (group == kMotorVehicles) asset.fAsset_Private_Use = static_cast<double>(rng() % 60);
        // The opening values the asset screen works out for an asset in service before
        // the year.
        asset.CalcBookOWDV();
        asset.CalcTaxOWDV();
        return Save(asset);
    }

    // Checks the transactions numbered above `after`: each side balances, or, for the
    // halves of a group change, the two together.
    void ExpectBalanced(int64_t after) {
        // Sums debits less credits for each transaction and side (0 book, 1 tax), over every
        // transaction numbered above after.
        auto st = Db().Prepare(
            "SELECT t.Transaction_Type, t.Transaction_Parent_Seq, j.Journal_Book_Tax, "
            "SUM(j.Journal_DR) - SUM(j.Journal_CR), t.Transaction_Seq FROM tblJournal j INNER JOIN tblTransaction t "
            "ON j.Journal_Transaction_Seq = t.Transaction_Seq WHERE t.Transaction_Seq > ? "
            "GROUP BY t.Transaction_Seq, j.Journal_Book_Tax");
        st.Bind(1, after);
        // Group-change halves are keyed by their parent transaction and side, so the removal and
        // move-in of one change add into one total.
        std::map<std::pair<int64_t, int>, Money> pairs;
        while (st.Step()) {
            const int type = static_cast<int>(st.Int(0));
            const Money imbalance = st.GetMoney(3);
            if (type == kTranRemoveFromGroup || type == kTranMoveIntoGroup) {
                pairs[{st.Int(1), static_cast<int>(st.Int(2))}] += imbalance;
            } else {
                // Any other transaction must balance on each side by itself.
                EXPECT_EQ(imbalance, Money())
                    << "transaction " << st.Int(4) << " type " << type << " side " << st.Int(2);
            }
        }
        // A pair balances when its halves cancel, e.g. +150 on the removal and -150 on the
        // move-in.
        for (const auto& [key, imbalance] : pairs) {
            EXPECT_EQ(imbalance, Money()) << "group change " << key.first << " side " << key.second;
        }
    }
};

TEST_F(PostingPropertyTest, RandomTransactionsBalanceAndDeleteBackExactly) {
    const std::vector<std::string> group_names = {"Office Equipment", "Computer Equipment",
                                                  "Furniture and Fittings", "Motor Vehicles",
                                                  "Plant and Equipment"};
    int posted = 0;
    int deleted = 0;
    // Four seeds, four assets per seed and up to four steps per asset give at most 64 entries,
    // each repeatable from its seed.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(seed);
        for (int n = 0; n < 4; ++n) {
            const int64_t asset = RandomAsset(rng);
            const std::string id =
                Db().LookupString("SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ?", asset);
            for (int step = 0; step < 4; ++step) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " asset " + id + " step " +
                             std::to_string(step));
                TransactionEntry entry(file_);
                if (!entry.SetAsset(id)) break;  // sold or written off
                TTransaction& t = entry.Transaction();
                std::vector<int> types;
                // Candidates are the types the screen offers for this asset at this point, less
                // those NeedsPools names.
                for (const TransactionTypeChoice& choice : t.GetTransactionTypes()) {
                    if (!NeedsPools(choice.code)) types.push_back(choice.code);
                }
                if (types.empty()) break;
                const int type = types[rng() % types.size()];
                ASSERT_TRUE(entry.SetType(std::to_string(type)).ok);
                // Fixed-date types keep their own date. Others get a day between the latest of
                // year start, purchase date and last transaction date and the year end, both ends
                // included, which is why there are days + 1 choices.
                if (!TTransaction::HasFixedDate(type)) {
                    Date from = file_.State().FinYearStart;
                    if (t.fAsset.fAsset_Date_Purchased > from) from = t.fAsset.fAsset_Date_Purchased;
                    if (t.fLastTransactionDate > from) from = t.fLastTransactionDate;
                    const int days = DaysBetween(from, file_.State().FinYearEnd);
                    entry.SetDate(from.AddDays(static_cast<int>(rng() % (days + 1))));
                }
                entry.SetTaxCode(rng() % 2 ? "GST" : "N-T");
                entry.SetTaxInclusive(rng() % 2 == 0);
                // The amount is drawn from 0 to twice cost_cents cents. For cost and tax
                // adjustments it is shifted down by cost_cents, e.g. cost_cents 1,000 gives -1,000
                // to +1,000 cents.
                const int64_t cost_cents = t.fAsset.fAsset_Cost.Raw() / 100;
                const int64_t spread = cost_cents * 2 + 1;
                Money amount = Money::FromCents(static_cast<int64_t>(rng() % spread));
                if (type == kTranCostAdjustment || type == kTranAdjustment) {
                    amount = amount - Money::FromCents(cost_cents);
                }
                entry.SetAmount(amount);
                if (type == kTranChangePrivateUse) entry.SetNewPrivateUse(rng() % 101);
                if (type == kTranChangeGroup) {
                    const std::string current = quillfen::GroupNameOf(Db(), t.fAsset.fAsset_Group_Seq);
                    std::string to = group_names[rng() % group_names.size()];
                    // If the drawn group is the asset's own, it is redrawn from indices 1 to 4,
                    // then falls back to a fixed name.
                    if (to == current) to = group_names[(rng() % 4 + 1) % 5];
                    if (to == current) to = "Plant and Equipment";
                    entry.SetToGroup(to);
                }
                if (type == kTranWriteOff) entry.SetRetain(rng() % 2 == 0);

                // This is the highest sequence number before posting, 0 on an empty table, so
                // ExpectBalanced checks only what this Ok call writes.
                const int64_t last =
                    Db().LookupInteger("SELECT COALESCE(MAX(Transaction_Seq), 0) FROM tblTransaction");
                // The snapshot serves both checks below: a refused entry must leave it untouched,
                // and a deletion must restore it.
                const std::vector<std::string> before = FileRows();
                const TransactionOutcome outcome = entry.Ok();
                if (!outcome.ok) {
                    EXPECT_EQ(FileRows(), before) << "refused: " << outcome.message;
                    continue;
                }
                ++posted;
                ExpectBalanced(last);
                // About one posting in three is deleted again straight away.
                if (rng() % 3 == 0) {
                    // Picks the asset's latest transaction by date, then by sequence, leaving out
                    // the two type codes listed.
                    const int64_t latest = Db().LookupInteger(
                        "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ? "
                        "AND Transaction_Type NOT IN (30,31) "
                        "ORDER BY Transaction_Date DESC, Transaction_Seq DESC LIMIT 1",
                        asset);
                    // Queues one Yes answer in the prompter before Delete runs.
                    prompter_.Script({Prompter::Answer::Yes});
                    TTransaction deleting(file_);
                    const RecordResult result = deleting.Delete(latest);
                    ASSERT_TRUE(result.ok) << "type " << type << ": " << result.message;
                    EXPECT_EQ(FileRows(), before) << "type " << type;
                    ++deleted;
                }
            }
        }
    }
    // The generator reaches the paths it is meant to.
    EXPECT_GT(posted, 20);
    // Only about a third of postings are deleted, so more than 5 deletions also needs enough
    // postings to go through.
    EXPECT_GT(deleted, 5);
}

}  // namespace
}  // namespace quillfen::test
