// Posting beyond the one-transaction table: a change of group with its two halves, a
// failure part-way through, the preview, disposals in New Zealand and before the
// small-business rules, and a disposal's balancing offset.

#include "common/countries.h"
#include "data/asset_id.h"
#include "data/asset_list_state.h"
#include "support/file_bytes.h"
#include "unit/transactions/posting_fixture.h"

namespace quillfen::test {
namespace {

// Gives the asset third-year figures on both sides. The opening values of 700 are the cost of
// 1,000 less 300 of prior depreciation, and the closing values of 500 are 700 less the 200 written
// off this year. The claimable tax amounts are 75 % of their totals (150 of 200, and 90 of 120),
// which matches private use of 25. So the 30 between 120 and 90 is the private part of the tax
// depreciation since the last transaction.
void Figures(TAsset& a) {
    a.fAsset_Private_Use = 25;
    a.fAsset_Book_Prior_Depn = Dollars(300);
    a.fAsset_Book_OWDV = Dollars(700);
    a.fAsset_Book_YTD = Dollars(200);
    a.fAsset_Book_WDV = Dollars(500);
    a.fBookFromLastTransaction = Dollars(150);
    a.fAsset_Tax_Prior_Depn = Dollars(300);
    a.fAsset_Tax_OWDV = Dollars(700);
    a.fAsset_Tax_YTD = Dollars(200);
    a.fAsset_Tax_YTD_Claimable = Dollars(150);
    a.fAsset_Tax_WDV = Dollars(500);
    a.fTaxFromLastTransactionTotal = Dollars(120);
    a.fTaxFromLastTransactionClaimable = Dollars(90);
}

// Sets up a disposal dated 31/01/2024 for $1,000 net plus $100 of tax. Both gains of 500 are the
// 1,000 less the written-down value of 500 from Figures, and the assessable 375 is the 75 %
// business share of 500. The caller passes the type, so one set of figures serves several kinds of
// transaction.
void DisposeAtAGain(TTransaction& t, int type) {
    t.fTransactionType = type;
    t.fTransactionDate = D(2024, 1, 31);
    t.fTransactionAmount = Dollars(1000);
    t.fTransactionTaxAmount = Dollars(100);
    t.fAdjustedSaleAmount = Dollars(1000);
    t.fBookGainLoss = Dollars(500);
    t.fTaxGainLoss = Dollars(500);
    t.fAssessableGain = Dollars(375);
}

// Renders each expected line through Expected at the one date given, keeping their order, so the
// result compares directly with JournalLines.
std::vector<std::string> ExpectedLines(const std::vector<PostedLine>& lines, Date date) {
    std::vector<std::string> out;
    for (const PostedLine& l : lines) out.push_back(Expected(l, date));
    return out;
}

constexpr int B = kJournalBook;
constexpr int T = kJournalTax;

TEST_F(PostingTest, GroupChangeMovesCostAndDepreciationBetweenTheGroupsAccountsAndBack) {
    // A group of its own accounts, so that each half shows whose accounts it used.
    Db().Execute(
        "INSERT INTO tblAccount (Account_Number, Account_Name, Account_Type, Account_Class, "
        "Account_Pool_Order, Account_Default) VALUES ('1-5100', 'Tools at Cost', 1, 1, 0, 0), "
        "('1-5200', 'Tools Depreciation', 3, 1, 3, 0), ('6-5100', 'Tools Expense', 7, 6, 2, 0)");
    // All three accounts come from one insert, so the last row id is the expense account and
    // subtracting 2 gives the cost account. The at_cost + 1 and at_cost + 2 used below rely on the
    // three ids being consecutive.
    const int64_t at_cost = Db().LastInsertRowId() - 2;
    Db().Execute("INSERT INTO tblGroup (Group_Name, Group_Type) VALUES ('Tools', 0)");
    const int64_t tools = Db().LastInsertRowId();
    Db().Execute(
        "INSERT INTO tblGroupAcc (GroupAcc_Group_Seq, GroupAcc_Account_Seq) VALUES (?, ?), "
        "(?, ?), (?, ?)",
        tools, at_cost, tools, at_cost + 1, tools, at_cost + 2);
    // Marks the asset list as current before the change, so the check near the end shows that the
    // group change kept it current.
    MarkAssetListRebuilt(Db());

    const int64_t asset = AddDesk();
    // This snapshot is taken before any posting; deleting the parent at the end must bring every
    // row of the file back to it.
    const std::vector<std::string> before = FileRows();
    auto t = Load(asset);
    Figures(t->fAsset);
    t->fTransactionType = kTranChangeGroup;
    t->fTransactionDate = D(2024, 1, 31);
    t->fTransaction_To_Group_Seq = tools;
    t->fTransaction_To_Group_Name = "Tools";
    ASSERT_TRUE(t->fnSaveGroupChange());
    const int64_t parent = t->fTransaction_Seq;

    // Finds the child of the group change with the given type on the change's date; the asserts
    // below require a positive seq for each.
    auto children = [&](int type) {
        return Db().LookupInteger(
            "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Parent_Seq = ? AND "
            "Transaction_Type = ? AND Transaction_Date = ?",
            parent, type, D(2024, 1, 31));
    };
    const int64_t removal = children(kTranRemoveFromGroup);
    const int64_t move = children(kTranMoveIntoGroup);
    ASSERT_GT(removal, 0);
    ASSERT_GT(move, 0);
    // The parent and its two children, beside the acquisition.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
                    "Transaction_Type <> 1",
                    asset),
              3);
    // The parent carries no journal lines of its own; every line belongs to one of its two
    // children.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblJournal WHERE Journal_Transaction_Seq = ?", parent),
              0);

    const Date date = D(2024, 1, 31);
    // The removal takes the asset out of its old group. On the book side it debits 150 + 300 + 200
    // and credits 150 + 1,000, so credits exceed debits by 500. On the tax side 90 + 30 + 300 +
    // 200 = 620 of debits stand against 120 + 1,000 = 1,120 of credits, again 500 more credit.
    EXPECT_EQ(JournalLines(removal),
              ExpectedLines({{B, 0, 0},
                             {B, 1, 3, "0", "150", true, true},
                             {B, 2, 7, "150", "0", false, true},
                             {B, 3, 1, "0", "1000", true},
                             {B, 4, 3, "300", "0"},
                             {B, 7, 3, "200", "0"},
                             {T, 0, 0},
                             {T, 1, 3, "0", "120", true, true},
                             {T, 2, 7, "90", "0", false, true},
                             {T, 3, 14, "30", "0", false, true},
                             {T, 4, 1, "0", "1000", true},
                             {T, 5, 3, "300", "0"},
                             {T, 8, 3, "200", "0"}},
                            date));
    // Lines of the move name account seqs directly instead of slots, because they must be the
    // Tools group's own accounts inserted above; none of them carries the depreciation flag.
    const auto in_tools = [&](int side, int order, int64_t account, const char* debit,
                              const char* credit, bool divider) {
        return LineText(side, order, account, Amount(debit), Amount(credit), divider, false, date);
    };
    // The move brings the asset into Tools. On each side it debits 1,000 to Tools at Cost and
    // credits 300 + 200 to Tools Depreciation, an excess of 500 debit that cancels the removal's
    // 500 excess of credit.
    EXPECT_EQ(JournalLines(move),
              (std::vector<std::string>{
                  LineText(B, 0, 0, Money(), Money(), false, false, date),
                  in_tools(B, 5, at_cost, "1000", "0", true),
                  in_tools(B, 6, at_cost + 1, "0", "300", false),
                  in_tools(B, 8, at_cost + 1, "0", "200", true),
                  LineText(T, 0, 0, Money(), Money(), false, false, date),
                  in_tools(T, 6, at_cost, "1000", "0", true),
                  in_tools(T, 7, at_cost + 1, "0", "300", false),
                  in_tools(T, 9, at_cost + 1, "0", "200", true),
              }));
    // Each half is one-sided; together they balance.
    for (int side : {kJournalBook, kJournalTax}) {
        // For each side the two imbalances must sum to zero, for example book -500 + 500.
        EXPECT_EQ(SideImbalance(removal, side) + SideImbalance(move, side), Money());
    }
    // Only the removal carries the depreciation-to-date history line (book -150, tax -200); the
    // move's history holds its description alone, with no amounts.
    EXPECT_EQ(HistoryLines(removal),
              (std::vector<std::string>{
                  HistoryText("Depreciation to 31/01/2024", date, Dollars(-150), Dollars(-200),
                              false),
                  HistoryText("Remove Asset from Asset Group Office Equipment", date, Money(),
                              Money(), false)}));
    EXPECT_EQ(HistoryLines(move), (std::vector<std::string>{HistoryText(
                                      "Move Asset into Asset Group Tools", date, Money(), Money(),
                                      false)}));

    // Count returns the first column of the first row, so here it reads the asset's group seq
    // rather than counting rows.
    EXPECT_EQ(Count("SELECT Asset_Group_Seq FROM tblAsset WHERE Asset_Seq = ?", asset), tools);
    // The asset's list row of type 128 must follow the asset into the new group.
    EXPECT_EQ(Count("SELECT AssetList_Group_Seq FROM tblAssetList WHERE AssetList_Asset_Seq = ? "
                    "AND AssetList_ListType = 128",
                    asset),
              tools);
    EXPECT_TRUE(AssetListIsCurrent(Db()));

    // Queues a Yes for any question the deletion asks.
    prompter_.Script({Prompter::Answer::Yes});
    TTransaction deleting(file_);
    // Only the parent is deleted, yet the whole-file comparison requires both children, their
    // lines and their history to go with it, and the asset to return to its old group.
    ASSERT_TRUE(deleting.Delete(parent).ok);
    EXPECT_EQ(FileRows(), before);
}

// A pooled asset with pool type -2 changes group with book lines only.
TEST_F(PostingTest, GroupChangeOfAPooledAssetHasNoTaxSide) {
    const int64_t asset = AddDesk();
    auto t = Load(asset);
    Figures(t->fAsset);
    t->fAsset.fAsset_Pooled = true;
    t->fAsset.fAsset_Pool_Type = -2;
    t->fTransactionDate = D(2024, 1, 31);
    t->fTransaction_To_Group_Seq = kMotorVehicles;
    ASSERT_TRUE(t->fnSaveGroupChange());
    // Counts the journal lines on one side across all children of the group change, joining
    // through the children's parent seq.
    const auto lines = [&](int side) {
        return Count(
            "SELECT COUNT(*) FROM tblJournal j INNER JOIN tblTransaction t ON "
            "j.Journal_Transaction_Seq = t.Transaction_Seq WHERE t.Transaction_Parent_Seq = ? "
            "AND j.Journal_Book_Tax = ?",
            t->fTransaction_Seq, side);
    };
    EXPECT_EQ(lines(kJournalTax), 0);
    EXPECT_EQ(lines(kJournalBook), 2 + 5 + 3);  // two headings, the removal's and the move's
}

// kOfficeEquipment is the group the desk is already in, so the save must fail and say so.
TEST_F(PostingTest, GroupChangeToTheSameGroupIsRefused) {
    const int64_t asset = AddDesk();
    auto t = Load(asset);
    t->fTransactionDate = D(2024, 1, 31);
    t->fTransaction_To_Group_Seq = kOfficeEquipment;
    EXPECT_FALSE(t->fnSaveGroupChange());
    // The refusal text must be the most recent informational message.
    EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Inform).back(),
              "The Asset is already in this Asset Group\nSelect different Asset Group.");
    // The acquisition and the new file's pool history (type 10) only.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Type NOT IN (1, 10)"), 0);
}

TEST_F(PostingTest, AFailurePartWayLeavesTheFileByteForByteAndReportsIt) {
    const int64_t asset = AddDesk();
    // The trigger makes every insert into tblHistory abort. Each posting therefore fails at its
    // history step, after anything it wrote before that step.
    Db().ExecuteScript(
        "CREATE TRIGGER trgRefuseHistory BEFORE INSERT ON tblHistory "
        "BEGIN SELECT RAISE(ABORT, 'history is closed'); END");
    // The byte image is taken after the trigger exists, so the trigger is part of what must
    // survive unchanged.
    const std::string bytes = FileBytes(path_);

    // Three of the types post through fnSaveToFile and the group change posts through
    // fnSaveGroupChange; all of them get the same figures and disposal amounts.
    for (int type : {kTranVoluntaryDisposal, kTranWriteOff, kTranRevalue, kTranChangeGroup}) {
        SCOPED_TRACE(type);
        auto t = Load(asset);
        Figures(t->fAsset);
        DisposeAtAGain(*t, type);
        // The comma expression sets the target group before fnSaveGroupChange is called, so only
        // the group change gets a target.
        const bool posted = type == kTranChangeGroup
                                ? (t->fTransaction_To_Group_Seq = kMotorVehicles,
                                   t->fnSaveGroupChange())
                                : t->fnSaveToFile();
        EXPECT_FALSE(posted);
        // A failed save must leave the in-memory transaction without a seq and the asset still in
        // its first group.
        EXPECT_EQ(t->fTransaction_Seq, 0);
        EXPECT_EQ(t->fAsset.fAsset_Group_Seq, kOfficeEquipment);
        const std::string told = prompter_.Texts(RecordingPrompter::Kind::Inform).back();
        // rfind at position 0 tests that the message begins with kTransactionNotRegistered; the
        // database's own error text must appear later in the same message.
        EXPECT_EQ(told.rfind(kTransactionNotRegistered, 0), 0u) << told;
        EXPECT_NE(told.find("history is closed"), std::string::npos) << told;
        // Compares the file byte for byte, so any write that was not rolled back shows up here.
        EXPECT_EQ(FileBytes(path_), bytes);
    }
}

TEST_F(PostingTest, PreviewWritesTheSameLinesToThePreviewTableAndNothingElse) {
    const int64_t asset = AddDesk();
    // A stray row with order 99 is left in the preview table. The preview must later equal the
    // posted lines exactly, so the preview has to clear whatever rows were there.
    Db().ExecuteScript("BEGIN; INSERT INTO tblTranJournal (TranJournal_Order) VALUES (99); COMMIT;");
    auto t = Load(asset);
    Figures(t->fAsset);
    DisposeAtAGain(*t, kTranVoluntaryDisposal);
    const std::vector<std::string> before = FileRows();
    ASSERT_TRUE(t->fnCreateJournals(true));
    // FileRows is unchanged even though the preview filled tblTranJournal, which holds only if
    // FileRows leaves that table out.
    EXPECT_EQ(FileRows(), before);
    EXPECT_EQ(t->fTransaction_Seq, 0);

    std::vector<std::string> preview;
    auto st = Db().Prepare(
        "SELECT TranJournal_Book_Tax, TranJournal_Order, TranJournal_Account_Seq, TranJournal_DR, "
        "TranJournal_CR, TranJournal_Divider, TranJournal_Date, TranJournal_Account_Type "
        "FROM tblTranJournal ORDER BY TranJournal_Seq");
    while (st.Step()) {
        // The slot is kept beside the account, so the preview can swap accounts by slot.
        EXPECT_EQ(TemplateAccountOfSlot(static_cast<int>(st.Int(7))), st.Int(2));
        preview.push_back(LineText(static_cast<int>(st.Int(0)), static_cast<int>(st.Int(1)),
                                   st.Int(2), st.GetMoney(3), st.GetMoney(4), st.GetBool(5), false,
                                   st.GetDate(6)));
    }

    // Posts the same transaction for real so its lines can be compared with the preview.
    ASSERT_TRUE(t->fnSaveToFile());
    std::vector<std::string> posted;
    for (std::string line : JournalLines(t->fTransaction_Seq)) {
        // The preview has no headings and no depreciation flag.
        if (line.find(" acct 0 ") != std::string::npos) continue;
        // Removes the " depreciation" marker so that the posted line reads as the preview renders
        // it, with the flag false.
        const size_t flag = line.find(" depreciation");
        if (flag != std::string::npos) line.erase(flag, std::string(" depreciation").size());
        posted.push_back(line);
    }
    EXPECT_EQ(preview, posted);
}

// Each case builds its own company file, because the country and the starting year are settings of
// a new file.
TEST(PostingCountryTest, DisposalsInNewZealandAndBeforeTheSmallBusinessRules) {
    struct Case {
        const char* name;
        int country;
        int year;
        Date date;
        std::vector<PostedLine> tax_lines;
        std::vector<PostedHistory> history;
    };
    // The New Zealand tax lines balance as 1,100 + 300 = 1,000 + 225 + 75 + 100. The earlier
    // Australian lines balance as 150 + 50 + 1,100 + 500 = 200 + 100 + 1,000 + 375 + 125.
    const std::vector<Case> cases = {
        // The gain is measured from the opening value: no depreciation lines, and the
        // history takes the opening value off.
        {"New Zealand", kCountryNewZealand, 2024, D(2024, 1, 31),
         {{T, 0, 0},
          {T, 1, 2, "1100", "0", true},
          {T, 2, 1, "0", "1000"},
          {T, 3, 3, "300", "0"},
          {T, 4, 8, "0", "225"},
          {T, 6, 37, "0", "75"},
          {T, 8, 27, "0", "100"}},
         {{"Depreciation to 31/01/2024", "-150", "-120"},
          {"Voluntary Disposal of Asset", "-500", "-700"}}},
        {"before the small-business rules", kCountryAustralia, 2001, D(2001, 1, 31),
         {{T, 0, 0},
          {T, 1, 7, "150", "0", true, true},
          {T, 2, 14, "50", "0", false, true},
          {T, 3, 3, "0", "200", false, true},
          {T, 4, 2, "1100", "0", true},
          {T, 5, 27, "0", "100"},
          {T, 6, 1, "0", "1000"},
          {T, 7, 3, "500", "0"},
          {T, 8, 8, "0", "375"},
          {T, 10, 14, "0", "125"}},
         {{"Depreciation to 31/01/2001", "-150", "-200"},
          {"Voluntary Disposal of Asset", "-500", "-500"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        NewCompanyFileSettings settings = DefaultSettings(c.year);
        settings.country_index = c.country;
        CreateCompanyFile(folder, file, settings);
        // The desk costs 1,000, is in group 1 and was bought three years before the case's year,
        // so it has earlier years of depreciation behind it.
        file.Db().Execute(
            "INSERT INTO tblAsset (Asset_ID, Asset_Description, Asset_Asset_Type, "
            "Asset_Group_Seq, Asset_Cost, Asset_Date_Purchased, Asset_Date_Acquired) "
            "VALUES ('1', 'Desk', 128, 1, ?, ?, ?)",
            Dollars(1000), D(c.year - 3, 8, 1), D(c.year - 3, 8, 1));
        const int64_t asset = file.Db().LastInsertRowId();

        TTransaction t(file);
        ASSERT_TRUE(t.fAsset.LoadFromFileForTransaction(asset, true));
        // There is no fixture here, so the slots are filled with the default accounts and then
        // with group 1's accounts before posting.
        t.Slots().LoadDefaultAccounts(file.Db());
        t.Slots().LoadGroupAccounts(file.Db(), 1);
        Figures(t.fAsset);
        DisposeAtAGain(t, kTranVoluntaryDisposal);
        t.fTransactionDate = c.date;
        // Only New Zealand measures the gain from the opening value of 700; its assessable 225 is
        // 75 % of 300. The Australian case keeps the 500 and 375 set by DisposeAtAGain.
        if (c.country == kCountryNewZealand) {
            // Against the opening value: 1,000 - 700.
            t.fTaxGainLoss = Dollars(300);
            t.fAssessableGain = Dollars(225);
        }
        ASSERT_TRUE(t.fnSaveToFile());

        std::vector<std::string> tax;
        // Reads only the tax side, written as 1 in the query, and includes the depreciation flag,
        // as Expected renders it.
        auto st = file.Db().Prepare(
            "SELECT Journal_Book_Tax, Journal_Order, Journal_Account_Seq, Journal_DR, Journal_CR, "
            "Journal_Divider, Journal_Depreciation, Journal_Date FROM tblJournal "
            "WHERE Journal_Transaction_Seq = ? AND Journal_Book_Tax = 1 ORDER BY Journal_Seq",
            t.fTransaction_Seq);
        while (st.Step()) {
            tax.push_back(LineText(1, static_cast<int>(st.Int(1)), st.Int(2), st.GetMoney(3),
                                   st.GetMoney(4), st.GetBool(5), st.GetBool(6), st.GetDate(7)));
        }
        EXPECT_EQ(tax, ExpectedLines(c.tax_lines, c.date));
        // SUM(DR) less SUM(CR) on the tax side must come to zero.
        EXPECT_EQ(file.Db().LookupCurrency("SELECT SUM(Journal_DR) - SUM(Journal_CR) FROM "
                                           "tblJournal WHERE Journal_Transaction_Seq = ? AND "
                                           "Journal_Book_Tax = 1",
                                           t.fTransaction_Seq),
                  Money());

        std::vector<std::string> history;
        auto h = file.Db().Prepare(
            "SELECT History_Description, History_Date, History_Book, History_Tax, History_Revalue "
            "FROM tblHistory WHERE History_Transaction_Seq = ? ORDER BY History_Seq",
            t.fTransaction_Seq);
        while (h.Step()) {
            history.push_back(HistoryText(h.Text(0), h.GetDate(1), h.GetMoney(2), h.GetMoney(3),
                                          h.GetBool(4)));
        }
        std::vector<std::string> want;
        for (const PostedHistory& p : c.history) {
            // Every expected history line is dated on the case's date and none is flagged as a
            // revaluation.
            want.push_back(HistoryText(p.description, c.date, Amount(p.book), Amount(p.tax), false));
        }
        EXPECT_EQ(history, want);
    }
}

TEST_F(PostingTest, BalancingOffsetIsPendingAndGoesToTheReplacementAsset) {
    const int64_t sold = AddDesk();
    const int64_t replacement = AddAsset(kOfficeEquipment, "New desk", Dollars(2'000),
                                         D(2023, 9, 1));
    const std::string replacement_id =
        Db().LookupString("SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ?", replacement);
    const std::vector<std::string> before = FileRows();

    auto t = Load(sold);
    Figures(t->fAsset);
    DisposeAtAGain(*t, kTranInvoluntaryDisposal);
    // Applies a balancing charge with 300 of relief this year, 75 deferred to next year and
    // nothing assessable now.
    t->fApplyBalancingCharge = true;
    t->fThisYearRelief = Dollars(300);
    t->fNextYearRelief = Dollars(75);
    t->fAssessableGainNet = Dollars(0);
    // The balance entries are replaced by a single entry that gives 300 of offset to the
    // replacement, dated at its acquisition on 01/09/2023.
    Db().ExecuteScript("BEGIN; DELETE FROM tblBalanceEntry; COMMIT;");
    Db().Execute(
        "INSERT INTO tblBalanceEntry (BalanceEntry_Asset_Seq, BalanceEntry_Asset_ID, "
        "BalanceEntry_Asset_Date_Acquired, BalanceEntry_Amount) VALUES (?, ?, ?, ?)",
        replacement, replacement_id, D(2023, 9, 1), Dollars(-300));
    // This snapshot includes the seeded entry; the deletion below must return to it, so the entry
    // counts as input that survives the deletion.
    const std::vector<std::string> with_entry = FileRows();
    ASSERT_TRUE(t->fnSaveToFile());
    const int64_t seq = t->fTransaction_Seq;

    std::vector<std::string> offset_lines;
    for (const std::string& line : JournalLines(seq)) {
        // Keeps only lines with orders 20 to 29: the text begins "tax #2" and index 6 is not a
        // space, which means a two-digit order starting with 2.
        if (line.rfind("tax #2", 0) == 0 && line.size() > 7 && line[6] != ' ') {
            offset_lines.push_back(line);  // orders 20 and up
        }
    }
    const Date date = D(2024, 1, 31);
    const Date offset_date = D(2023, 9, 1);
    // The 75 deferred to next year posts on the sale date, while the 300 offset posts on the
    // replacement's acquisition date.
    EXPECT_EQ(offset_lines,
              (std::vector<std::string>{
                  LineText(T, 21, 8, Dollars(75), Money(), true, false, date),
                  LineText(T, 22, 15, Money(), Dollars(75), false, false, date),
                  LineText(T, 23, 8, Dollars(300), Money(), true, false, offset_date),
                  LineText(T, 24, 3, Money(), Dollars(300), false, false, offset_date)}));
    EXPECT_EQ(SideImbalance(seq, kJournalTax), Money());
    // The pending charge: the gain, less nothing taxed now, less the offset given.
    EXPECT_EQ(Db().LookupCurrency("SELECT SUM(Balance_Amount) FROM tblBalance WHERE "
                                  "Balance_Sold_Seq = ?",
                                  sold),
              Dollars(75));
    // The replacement's side of the pending charge holds the -300 offset it was given.
    EXPECT_EQ(Db().LookupCurrency("SELECT SUM(Balance_Amount) FROM tblBalance WHERE "
                                  "Balance_Asset_Seq = ?",
                                  replacement),
              Dollars(-300));
    // The replacement gets exactly one history line that names the sold asset's formatted ID and
    // carries -300 of tax.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Asset_Seq = ? AND "
                    "History_Description = ? AND History_Tax = ?",
                    replacement, "Balancing Charge from asset " + FormatAssetID(
                                     Db().LookupString("SELECT Asset_ID FROM tblAsset WHERE "
                                                       "Asset_Seq = ?", sold)),
                    Dollars(-300)),
              1);

    prompter_.Script({Prompter::Answer::Yes});
    TTransaction deleting(file_);
    ASSERT_TRUE(deleting.Delete(seq).ok);
    EXPECT_EQ(FileRows(), with_entry);
    (void)before;
}

}  // namespace
}  // namespace quillfen::test

namespace quillfen::test {
namespace {

TEST_F(PostingTest, IndexationIsWrittenOffOnlyForAssetsAcquiredBeforeTheCutOff) {
    struct Case {
        Date acquired;
        const char* indexed_cost;
        const char* line;  // the slot 13 line, empty when there is none
    };
    // An asset acquired on 20/09/1999 gets a credit on slot 13 equal to the indexed cost less the
    // cost, 1,100 - 1,000 = 100. An asset acquired one day later gets no such line.
    const Case cases[] = {
        {D(1999, 9, 20), "1100", "tax #9 @31/01/2024 acct 13 DR 0.00 CR 100.00"},
        {D(1999, 9, 21), "1100", ""},
        // An indexed cost below the cost would turn the line into a debit.
        {D(1999, 9, 20), "900", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acquired.ToDisplay() + " " + c.indexed_cost);
        auto t = Load(AddDesk(c.acquired));
        Figures(t->fAsset);
        t->fAsset.fIndexedCost = Amount(c.indexed_cost);
        DisposeAtAGain(*t, kTranInvoluntaryDisposal);
        ASSERT_TRUE(t->fnSaveToFile());
        std::string found;
        for (const std::string& line : JournalLines(t->fTransaction_Seq)) {
            // Keeps the last slot 13 line found; found stays empty when there is none.
            if (line.find(" acct 13 ") != std::string::npos) found = line;
        }
        EXPECT_EQ(found, c.line);
    }
}

}  // namespace
}  // namespace quillfen::test

namespace quillfen::test {
namespace {

TEST_F(PostingTest, ASecondChangeOfPrivateUseReplacesTheFirst) {
    const int64_t asset = AddDesk();
    // Both changes are dated 01/07/2023; the second must replace the first instead of adding a
    // second transaction.
    for (double percent : {20.0, 35.0}) {
        auto t = Load(asset);
        t->fTransactionType = kTranChangePrivateUse;
        t->fTransactionDate = D(2023, 7, 1);
        t->fNewPrivateUse = percent;
        ASSERT_TRUE(t->fnSaveToFile());
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
                    "Transaction_Type = ?",
                    asset, kTranChangePrivateUse),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Asset_Seq = ? AND "
                    "History_Description LIKE 'Change in Private Use to %'",
                    asset),
              1);
    // Reads the stored rate back as text; "35.0" shows that the later change won.
    EXPECT_EQ(Db().LookupString("SELECT PrivateUse_Private_Use FROM tblPrivateUse WHERE "
                                "PrivateUse_Asset_Seq = ?",
                                asset),
              "35.0");
}

TEST_F(PostingTest, DeletingADisposalRemovesTheSettlementsItGaveOtherAssets) {
    const int64_t sold = AddDesk();
    const int64_t replacement = AddAsset(kOfficeEquipment, "New desk", Dollars(2'000));
    // This snapshot predates the disposal, so the deletion must remove the disposal and also the
    // settlement rows added below.
    const std::vector<std::string> before = FileRows();
    auto t = Load(sold);
    Figures(t->fAsset);
    DisposeAtAGain(*t, kTranVoluntaryDisposal);
    ASSERT_TRUE(t->fnSaveToFile());
    // A settlement of the pending charge later in the year: a balancing charge on the
    // replacement asset with its line, history and pending-charge row.
    const int64_t settlement = AddTransaction(replacement, kTranBalancingCharge, D(2024, 6, 30));
    Db().Execute(
        "INSERT INTO tblJournal (Journal_Transaction_Seq, Journal_Account_Seq, Journal_DR, "
        "Journal_CR, Journal_Book_Tax) VALUES (?, 15, ?, 0, 1)",
        settlement, Dollars(100));
    Db().Execute(
        "INSERT INTO tblHistory (History_Transaction_Seq, History_Asset_Seq, History_Date, "
        "History_Description, History_Tax) VALUES (?, ?, ?, 'Balancing Charge from asset 1', ?)",
        settlement, replacement, D(2024, 6, 30), Dollars(-100));
    // The pending-charge row links the sold asset, the replacement and the settlement's seq
    // through Balance_Sold_Seq, Balance_Asset_Seq and Balance_Transaction_Seq.
    Db().Execute(
        "INSERT INTO tblBalance (Balance_Sold_Seq, Balance_Asset_Seq, Balance_Amount, "
        "Balance_Transaction_Type, Balance_Transaction_Seq) VALUES (?, ?, ?, 3, ?)",
        sold, replacement, Dollars(-100), settlement);

    prompter_.Script({Prompter::Answer::Yes});
    TTransaction deleting(file_);
    // Deletes the disposal alone; the settlement seq is never passed to Delete.
    ASSERT_TRUE(deleting.Delete(t->fTransaction_Seq).ok);
    EXPECT_EQ(FileRows(), before);
}

}  // namespace
}  // namespace quillfen::test
