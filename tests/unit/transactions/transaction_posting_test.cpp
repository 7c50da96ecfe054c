// Posting a transaction of each kind a person can enter: its book and tax journal lines
// (account, debit, credit, order, divider, depreciation flag), its history lines, the
// asset's changes, every side balancing; and deleting it again leaves every row of the
// file as it was.

#include <functional>

#include "model/depreciation/depreciation_settings.h"
#include "unit/transactions/posting_fixture.h"

namespace quillfen::test {
namespace {

// A desk in its third year: cost $1,000, $300 written off in earlier years on both
// sides, $200 this year to the date ($150 book and $120 tax of it since its last
// transaction), private use 25 %.
void ThirdYearFigures(TAsset& a) {
    // Both sides share 300 of prior depreciation and an opening value of 700. Tax claimable of 150
    // out of 200, and 90 out of 120 since the last transaction, are each the 75 % business share
    // at private use of 25.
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

// Sets the three pool fields together; every call below pairs -1 with low-value, -2 with general
// and -3 with long-life.
void Pool(TAsset& a, int pool_type, int method) {
    a.fAsset_Pooled = true;
    a.fAsset_Pool_Type = pool_type;
    a.fAsset_Tax_Depreciation_Method = method;
}

// The book gain is the net price less the asset's book written-down value, so the figures must
// already be set. With ThirdYearFigures' 500, "1000" gives 500 and "300" gives -200. The displayed
// amount is net plus tax, for example 440 for "400" and "40".
void Sale(TTransaction& t, const char* net, const char* tax) {
    t.fTransactionAmount = Amount(net);
    t.fTransactionTaxAmount = Amount(tax);
    t.fTransactionAmountDisplayed = Amount(net) + Amount(tax);
    t.fAdjustedSaleAmount = Amount(net);
    t.fBookGainLoss = Amount(net) - t.fAsset.fAsset_Book_WDV;
}

// One row of the table. The amounts hook sets the inputs for its type and may also write to the
// database before the snapshot is taken. asset_after and pool_rows default to checking nothing and
// expecting no pool rows.
struct Case {
    const char* name;
    int type;
    Date date;
    std::function<void(TTransaction&, PostingTest&)> amounts;
    std::vector<PostedLine> lines;
    std::vector<PostedHistory> history;
    // What the posting changed in the asset's own row.
    std::function<void(PostingTest&, int64_t asset)> asset_after = [](PostingTest&, int64_t) {};
    // Its pool journal rows: "year pool pooled adjustments depreciation sales".
    std::vector<std::string> pool_rows = {};
};

// A placeholder for cases that list pool rows but check nothing on the asset, since the
// aggregate's members are filled by position.
const auto kAssetUnchecked = [](PostingTest&, int64_t) {};

// Renders each pool journal row as the year and pool type, followed by the four money columns to
// two decimals, for example "2024 -2 0.00 0.00 0.00 250.00".
std::vector<std::string> PoolRows(PostingTest& f, int64_t transaction) {
    std::vector<std::string> rows;
    auto st = f.Db().Prepare(
        "SELECT PoolJournal_Fin_Year, PoolJournal_Pool_Type, PoolJournal_Pooled, "
        "PoolJournal_Adjustments, PoolJournal_Depreciation, PoolJournal_Sales FROM tblPoolJournal "
        "WHERE PoolJournal_Transaction_Seq = ?",
        transaction);
    while (st.Step()) {
        std::string row = std::to_string(st.Int(0)) + " " + std::to_string(st.Int(1));
        for (int i = 2; i < 6; ++i) row += " " + st.GetMoney(i).ToFixedString(2);
        rows.push_back(row);
    }
    return rows;
}

// The column name is spliced into the SQL text and the asset seq is bound.
Money AssetMoney(PostingTest& f, const char* column, int64_t asset) {
    return f.Db().LookupCurrency(std::string("SELECT ") + column +
                                     " FROM tblAsset WHERE Asset_Seq = ?",
                                 asset);
}

Date AssetDate(PostingTest& f, const char* column, int64_t asset) {
    return f.Db().LookupDate(std::string("SELECT ") + column + " FROM tblAsset WHERE Asset_Seq = ?",
                             asset);
}

bool AssetFlag(PostingTest& f, const char* column, int64_t asset) {
    return f.Db().LookupBoolean(std::string("SELECT ") + column +
                                    " FROM tblAsset WHERE Asset_Seq = ?",
                                asset);
}

constexpr int B = kJournalBook;
constexpr int T = kJournalTax;

TEST_F(PostingTest, EachTypePostsItsLinesAndHistoryAndDeletingItRestoresTheFile) {
    const Date sold = D(2024, 1, 31);
    const Date first_day = D(2023, 7, 1);
    const std::vector<Case> cases = {
        {"voluntary disposal at a gain, $1,100 with GST",
         kTranVoluntaryDisposal, sold,
         [](TTransaction& t, PostingTest&) {
             // Tax debits 90 + 30 + 1,100 + 500 = 1,720 balance the credits 120 + 1,000 + 375 +
             // 125 + 100; the 125 is the private quarter of the 500 gain.
             Sale(t, "1000", "100");
             t.fTaxGainLoss = Dollars(500);
             t.fAssessableGain = Dollars(375);
         },
         {{B, 0, 0},
          {B, 1, 3, "0", "150", false, true},
          {B, 2, 7, "150", "0", true, true},
          {B, 3, 2, "1100", "0", true},
          {B, 4, 1, "0", "1000"},
          {B, 5, 3, "500", "0"},
          {B, 6, 27, "0", "100"},
          {B, 7, 8, "0", "500"},
          {T, 0, 0},
          {T, 1, 3, "0", "120", false, true},
          {T, 2, 7, "90", "0", true, true},
          {T, 3, 14, "30", "0", false, true},
          {T, 4, 2, "1100", "0", true},
          {T, 5, 1, "0", "1000"},
          {T, 6, 3, "500", "0"},
          {T, 7, 8, "0", "375"},
          {T, 10, 37, "0", "125"},
          {T, 12, 27, "0", "100"}},
         {{"Depreciation to 31/01/2024", "-150", "-120"},
          {"Voluntary Disposal of Asset", "-500", "-500"}},
         [](PostingTest& f, int64_t asset) {
             EXPECT_TRUE(AssetFlag(f, "Asset_Sold", asset));
             EXPECT_EQ(AssetMoney(f, "Asset_Sale_Amount", asset), Dollars(1000));
             EXPECT_EQ(AssetDate(f, "Asset_Date_Sold", asset), D(2024, 1, 31));
             EXPECT_EQ(f.Db().LookupInteger("SELECT AssetList_Sold FROM tblAssetList WHERE "
                                            "AssetList_Asset_Seq = ? AND AssetList_ListType = 128",
                                            asset),
                       1);
         }},
        {"involuntary disposal at a loss, no tax, no indexation after 1999",
         kTranInvoluntaryDisposal, sold,
         [](TTransaction& t, PostingTest&) {
             // Selling for 300 against the written-down value of 500 gives -200; the business
             // share is -150, and the other 50 goes to slot 38.
             Sale(t, "300", "0");
             t.fTaxGainLoss = Dollars(-200);
             t.fAssessableGain = Dollars(-150);
         },
         {{B, 0, 0},
          {B, 1, 3, "0", "150", false, true},
          {B, 2, 7, "150", "0", true, true},
          {B, 3, 2, "300", "0", true},
          {B, 4, 1, "0", "1000"},
          {B, 5, 3, "500", "0"},
          {B, 8, 9, "200", "0"},
          {T, 0, 0},
          {T, 1, 3, "0", "120", false, true},
          {T, 2, 7, "90", "0", true, true},
          {T, 3, 14, "30", "0", false, true},
          {T, 4, 2, "300", "0", true},
          {T, 5, 1, "0", "1000"},
          {T, 6, 3, "500", "0"},
          {T, 8, 9, "150", "0"},
          {T, 11, 38, "50", "0"}},
         {{"Depreciation to 31/01/2024", "-150", "-120"},
          {"Involuntary Disposal of Asset", "-500", "-500"}}},
        {"write-off: the tax history takes the year's depreciation",
         kTranWriteOff, sold,
         [](TTransaction& t, PostingTest&) {
             // Both sides write off 500; the book puts all of it on slot 9, while the tax side
             // splits it into 375 and 125. Retain is flagged on the asset.
             t.fBookGainLoss = Dollars(-500);
             t.fTaxGainLoss = Dollars(-500);
             t.fAssessableGain = Dollars(-375);
             t.fRetain = true;
         },
         {{B, 0, 0},
          {B, 1, 3, "0", "150", false, true},
          {B, 2, 7, "150", "0", true, true},
          {B, 3, 1, "0", "1000", true},
          {B, 4, 3, "500", "0"},
          {B, 5, 9, "500", "0"},
          {T, 0, 0},
          {T, 1, 3, "0", "120", false, true},
          {T, 2, 7, "90", "0", true, true},
          {T, 3, 14, "30", "0", false, true},
          {T, 4, 1, "0", "1000", true},
          {T, 5, 3, "500", "0"},
          {T, 6, 9, "375", "0"},
          {T, 7, 14, "125", "0"}},
         {{"Depreciation to 31/01/2024", "-150", "-200"},
          {"Write Off Asset", "-500", "-500"}},
         [](PostingTest& f, int64_t asset) {
             EXPECT_TRUE(AssetFlag(f, "Asset_Written_Off", asset));
             EXPECT_TRUE(AssetFlag(f, "Asset_Retain", asset));
             EXPECT_EQ(AssetDate(f, "Asset_Date_Sold", asset), D(2024, 1, 31));
         }},
        {"write-off of a pooled asset: book only",
         kTranWriteOff, sold,
         [](TTransaction& t, PostingTest&) {
             // Pooled with pool type -2, the asset gets no tax lines and its tax history amount is
             // 0.
             Pool(t.fAsset, -2, kMethodPooledGeneral);
             t.fBookGainLoss = Dollars(-500);
         },
         {{B, 0, 0},
          {B, 1, 3, "0", "150", false, true},
          {B, 2, 7, "150", "0", true, true},
          {B, 3, 1, "0", "1000", true},
          {B, 4, 3, "500", "0"},
          {B, 5, 9, "500", "0"}},
         {{"Depreciation to 31/01/2024", "-150", "-200"},
          {"Write Off Asset", "-500", "0"}}},
        {"revaluation upwards: book only, flagged",
         kTranRevalue, sold,
         [](TTransaction& t, PostingTest&) { t.fTransactionAmount = Dollars(600); },
         {{B, 0, 0},
          {B, 1, 3, "0", "150", true, true},
          {B, 2, 7, "150", "0", false, true},
          {B, 3, 10, "0", "100"},
          {B, 4, 3, "100", "0"}},
         {{"Depreciation to 31/01/2024", "-150", "-120"},
          {"Revalue Asset", "100", "0", true}},
         [](PostingTest& f, int64_t asset) {
             // The revalued amount of 600 and its date are stored on the asset.
             EXPECT_EQ(AssetMoney(f, "Asset_Last_Revalue", asset), Dollars(600));
             EXPECT_EQ(AssetDate(f, "Asset_Last_Revalue_Date", asset), D(2024, 1, 31));
         }},
        {"revaluation downwards",
         kTranRevalue, sold,
         [](TTransaction& t, PostingTest&) { t.fTransactionAmount = Dollars(450); },
         {{B, 0, 0},
          {B, 1, 3, "0", "150", true, true},
          {B, 2, 7, "150", "0", false, true},
          {B, 5, 3, "0", "50"},
          {B, 6, 10, "50", "0"}},
         {{"Depreciation to 31/01/2024", "-150", "-120"},
          {"Revalue Asset", "-50", "0", true}}},
        {"cost adjustment of $200 and $20 GST: the private part of the GST goes to cost",
         kTranCostAdjustment, first_day,
         [](TTransaction& t, PostingTest&) {
             // 200 plus 20 of GST is 220 paid. The private quarter of the GST, 5, goes back to
             // cost, so the value is 200 + 5 = 205.
             t.fTransactionAmount = Dollars(200);
             t.fTransactionTaxAmount = Dollars(20);
             t.fSECValue = Dollars(205);
         },
         {{B, 0, 0},
          {B, 1, 2, "0", "220", true},
          {B, 2, 1, "200", "0"},
          {B, 3, 28, "20", "0"},
          {B, 4, 28, "0", "5"},
          {B, 5, 1, "5", "0", true},
          {T, 0, 0},
          {T, 1, 2, "0", "220", true},
          {T, 2, 1, "200", "0"},
          {T, 3, 28, "20", "0"},
          {T, 4, 28, "0", "5"},
          {T, 5, 1, "5", "0", true}},
         {{"Cost Adjustment", "205", "205"}},
         [](PostingTest& f, int64_t asset) {
             EXPECT_EQ(AssetMoney(f, "Asset_SEC_YTD", asset), Dollars(205));
         }},
        {"cost adjustment of a general-pool asset",
         kTranPooledCostAdjustment, first_day,
         [](TTransaction& t, PostingTest&) {
             // The tax side splits the 200 into 150 and 50, and the 5 of private GST into 3.75 and
             // 1.25. The private adjustment of 51.25 is 50 + 1.25, and the pool adjustment of
             // 153.75 is 205 less 51.25.
             Pool(t.fAsset, -2, kMethodPooledGeneral);
             t.fTransactionAmount = Dollars(200);
             t.fTransactionTaxAmount = Dollars(20);
             t.fSECValue = Dollars(205);
             t.fPrivateUseAdjustment = Amount("51.25");
             t.fDepreciationSECValue = Amount("46.12");
         },
         {{B, 0, 0},
          {B, 1, 2, "0", "220", true},
          {B, 2, 1, "200", "0"},
          {B, 3, 28, "20", "0"},
          {B, 4, 28, "0", "5"},
          {B, 5, 1, "5", "0", true},
          {T, 0, 0},
          {T, 1, 20, "150", "0"},
          {T, 2, 19, "50", "0"},
          {T, 3, 28, "20", "0"},
          {T, 4, 2, "0", "220"},
          {T, 5, 20, "3.75", "0", true},
          {T, 6, 19, "1.25", "0"},
          {T, 7, 28, "0", "5"},
          {T, 8, 21, "46.12", "0", true},
          {T, 9, 20, "0", "46.12"}},
         {{"Cost Adjustment", "205", "0"},
          {"Cost Adjustment of $200.00 added to Pool", "0", "0"}},
         kAssetUnchecked,
         // The business part of the adjustment joins the pool, less its depreciation.
         {"2024 -2 0.00 153.75 46.12 0.00"}},
        {"tax adjustment of -$500 against an opening value of $300",
         kTranAdjustment, first_day,
         [](TTransaction& t, PostingTest& f) {
             // The earlier adjustment of 50 is set in the row and in memory alike, so the snapshot
             // taken after this hook holds it and the deletion must restore it.
             f.Db().Execute("UPDATE tblAsset SET Asset_Adjustment_YTD = ? WHERE Asset_Seq = ?",
                            Dollars(50), t.fAsset.fAsset_Seq);
             t.fAsset.fAsset_Adjustment_YTD = Dollars(50);
             t.fAsset.fAsset_Tax_OWDV = Dollars(250);
             t.fTransactionAmountDisplayed = Dollars(-500);
             t.fTransactionAmount = Dollars(-500);
             t.fAssessableGain = Dollars(200);
         },
         {{B, 0, 0}, {T, 0, 0}, {T, 1, 10, "500", "0", true}, {T, 2, 3, "0", "500"}},
         {{"Adjustment Transaction", "0", "-500", true}},
         [](PostingTest& f, int64_t asset) {
             // 50 earlier, -500 typed, 200 of it beyond the opening value: nil remains.
             EXPECT_EQ(AssetMoney(f, "Asset_Adjustment_YTD", asset), Dollars(-250));
         }},
        {"pooling in the low-value pool: tax only, from the first day of the year",
         kTranAssignLowValuePool, first_day,
         [](TTransaction& t, PostingTest& f) {
             // As the asset screen stores an asset that is not pooled.
             f.Db().Execute("UPDATE tblAsset SET Asset_Date_Pooled = ? WHERE Asset_Seq = ?",
                            Date::NotEntered(), t.fAsset.fAsset_Seq);
         },
         {{B, 0, 0},
          {T, 0, 0},
          {T, 1, 3, "300", "0", true},
          {T, 2, 17, "525", "0"},
          {T, 3, 16, "175", "0"},
          {T, 4, 1, "0", "1000"},
          {T, 5, 18, "196.88", "0", true, true},
          {T, 6, 17, "0", "196.88", false, true}},
         {},
         [](PostingTest& f, int64_t asset) {
             // Pooling is written to the asset's own row.
             EXPECT_TRUE(AssetFlag(f, "Asset_Pooled", asset));
             // Checks both columns in one value: method 4 with pool type -1 gives 40 - 1 = 39.
             EXPECT_EQ(f.Count("SELECT Asset_Tax_Depreciation_Method * 10 + Asset_Pool_Type "
                               "FROM tblAsset WHERE Asset_Seq = ?", asset),
                       4 * 10 - 1);
             EXPECT_EQ(AssetDate(f, "Asset_Date_Pooled", asset), D(2023, 7, 1));
             // Cost less prior depreciation less the private part of the opening value.
             EXPECT_EQ(AssetMoney(f, "Asset_Amount_Pooled", asset), Dollars(525));
         },
         {"2024 -1 525.00 0.00 196.88 0.00"}},
        {"low-value pool disposal within the pool balance",
         kTranLowValuePoolDisposal, sold,
         [](TTransaction& t, PostingTest&) {
             // A sale of 400 within a pool balance of 2,000: the tax side credits 300 and 100, the
             // 75/25 split, and the pool records 300 of sales.
             Pool(t.fAsset, -1, kMethodPooledLowValue);
             Sale(t, "400", "0");
             t.fPoolOpeningBalance = Dollars(2000);
         },
         {{B, 0, 0},
          {B, 1, 3, "0", "150", false, true},
          {B, 2, 7, "150", "0", true, true},
          {B, 3, 2, "400", "0", true},
          {B, 4, 1, "0", "1000"},
          {B, 5, 3, "500", "0"},
          {B, 8, 9, "100", "0"},
          {T, 0, 0},
          {T, 2, 2, "400", "0", true},
          {T, 6, 17, "0", "300"},
          {T, 7, 16, "0", "100"}},
         {{"Depreciation to 31/01/2024", "-150", "-120"},
          {"Disposal of Low Value Pooled Asset", "-500", "0"}},
         kAssetUnchecked,
         {"2024 -1 0.00 0.00 0.00 300.00"}},
        {"general-pool disposal above the pool balance: the excess is a gain",
         kTranGeneralPoolDisposal, sold,
         [](TTransaction& t, PostingTest&) {
             // The business part of the sale is 400 less 100 = 300, which exceeds the pool balance
             // of 250 by 50; that 50 is the assessable gain.
             Pool(t.fAsset, -2, kMethodPooledGeneral);
             Sale(t, "400", "0");
             t.fPoolOpeningBalance = Dollars(250);
             t.fPrivateUseAdjustment = Dollars(100);
             t.fAssessableGain = Dollars(50);
         },
         {{B, 0, 0},
          {B, 1, 3, "0", "150", false, true},
          {B, 2, 7, "150", "0", true, true},
          {B, 3, 2, "400", "0", true},
          {B, 4, 1, "0", "1000"},
          {B, 5, 3, "500", "0"},
          {B, 8, 9, "100", "0"},
          {T, 0, 0},
          {T, 1, 2, "400", "0", true},
          {T, 3, 20, "0", "250"},
          {T, 4, 19, "0", "100"},
          {T, 5, 8, "0", "50"}},
         {{"Depreciation to 31/01/2024", "-150", "-120"},
          {"Disposal of General SBE Pooled Asset", "-500", "0"}},
         kAssetUnchecked,
         // Only what the pool held comes off it.
         {"2024 -2 0.00 0.00 0.00 250.00"}},
        {"long-life pool disposal within the pool balance",
         kTranLongLifePoolDisposal, sold,
         [](TTransaction& t, PostingTest&) {
             // A net 400 plus 40 of tax makes 440 gross; the tax side credits the 40 of tax and
             // the 300/100 split of the net.
             Pool(t.fAsset, -3, kMethodPooledLongLife);
             Sale(t, "400", "40");
             t.fPoolOpeningBalance = Dollars(2000);
             t.fPrivateUseAdjustment = Dollars(100);
         },
         {{B, 0, 0},
          {B, 1, 3, "0", "150", false, true},
          {B, 2, 7, "150", "0", true, true},
          {B, 3, 2, "440", "0", true},
          {B, 4, 1, "0", "1000"},
          {B, 5, 3, "500", "0"},
          {B, 6, 27, "0", "40"},
          {B, 8, 9, "100", "0"},
          {T, 0, 0},
          {T, 1, 2, "440", "0", true},
          {T, 2, 27, "0", "40"},
          {T, 6, 23, "0", "300"},
          {T, 7, 22, "0", "100"}},
         {{"Depreciation to 31/01/2024", "-150", "-120"},
          {"Disposal of Long Life Pooled Asset", "-500", "0"}},
         kAssetUnchecked,
         {"2024 -3 0.00 0.00 0.00 300.00"}},
        {"pool adjustment of a general-pool asset",
         kTranPoolAdjustment, first_day,
         [](TTransaction& t, PostingTest&) {
             // Adds 1,000 to the pool with 300 of depreciation on it; the book side has only its
             // heading.
             Pool(t.fAsset, -2, kMethodPooledGeneral);
             t.fTransactionAmount = Dollars(1000);
             t.fSECValue = Dollars(1000);
             t.fDepreciationSECValue = Dollars(300);
         },
         {{B, 0, 0},
          {T, 0, 0},
          {T, 1, 20, "1000", "0"},
          {T, 2, 35, "0", "1000"},
          {T, 3, 21, "300", "0", true},
          {T, 4, 20, "0", "300"}},
         {{"Adjustment of $1,000.00 against Pool", "0", "0"}},
         kAssetUnchecked,
         {"2024 -2 0.00 1000.00 300.00 0.00"}},
        {"freeze: the year's depreciation to date on the tax history",
         kTranFreeze, sold, [](TTransaction&, PostingTest&) {},
         {{B, 0, 0},
          {B, 1, 3, "0", "150", false, true},
          {B, 2, 7, "150", "0", true, true},
          {T, 0, 0},
          {T, 1, 3, "0", "120", false, true},
          {T, 2, 7, "90", "0", true, true},
          {T, 3, 14, "30", "0", false, true}},
         {{"Depreciation to 31/01/2024", "-150", "-200"},
          {"Freeze Asset Depreciation", "0", "0"}}},
        {"unfreeze: a history line only",
         kTranUnfreeze, sold, [](TTransaction&, PostingTest&) {},
         {{B, 0, 0}, {T, 0, 0}},
         {{"Un-Freeze Asset Depreciation", "0", "0"}}},
        {"change of private use of an unpooled asset",
         kTranChangePrivateUse, first_day,
         [](TTransaction& t, PostingTest&) { t.fNewPrivateUse = 37.5; },
         {{B, 0, 0}, {T, 0, 0}},
         {{"Change in Private Use to 37.50%", "0", "0"}},
         [](PostingTest& f, int64_t asset) {
             // The new rate is stored on the asset as the text "37.5", and one private-use row
             // starts on the first day of the year.
             EXPECT_EQ(f.Db().LookupString("SELECT Asset_Private_Use FROM tblAsset WHERE "
                                           "Asset_Seq = ?", asset),
                       "37.5");
             EXPECT_EQ(f.Db().LookupInteger("SELECT COUNT(*) FROM tblPrivateUse WHERE "
                                            "PrivateUse_Asset_Seq = ? AND PrivateUse_From = ? "
                                            "AND PrivateUse_Private_Use = 37.5",
                                            asset, D(2023, 7, 1)),
                       1);
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses a fresh desk, so earlier cases cannot affect it.
        const int64_t asset = AddDesk();

        auto t = Load(asset);
        ThirdYearFigures(t->fAsset);
        t->fTransactionType = c.type;
        t->fTransactionDate = c.date;
        // The hook runs after ThirdYearFigures, so Sale sees the book written-down value of 500.
        c.amounts(*t, *this);
        // This snapshot is taken after the hook's own database writes; the deletion must return
        // the file to exactly this state.
        const std::vector<std::string> adjusted = FileRows();
        // Collects every column of every other asset, to show that posting touched only this one.
        const auto other_assets = [&] {
            std::vector<std::string> rows;
            auto st = Db().Prepare("SELECT * FROM tblAsset WHERE Asset_Seq <> ?", asset);
            while (st.Step()) {
                std::string row;
                for (int i = 0; i < st.ColumnCount(); ++i) row += "|" + st.Text(i);
                rows.push_back(row);
            }
            return rows;
        };
        const std::vector<std::string> others_before = other_assets();
        // On failure, prints how many messages the prompter recorded.
        ASSERT_TRUE(t->fnSaveToFile()) << ::testing::PrintToString(prompter_.messages.size());
        const int64_t seq = t->fTransaction_Seq;
        ASSERT_GT(seq, 0);

        std::vector<std::string> want_lines;
        for (const PostedLine& l : c.lines) want_lines.push_back(Expected(l, c.date));
        EXPECT_EQ(JournalLines(seq), want_lines);
        std::vector<std::string> want_history;
        for (const PostedHistory& h : c.history) {
            const Date date = c.type == kTranChangePrivateUse ? first_day : c.date;
            want_history.push_back(HistoryText(h.description, date, *Money::Parse(h.book),
                                               *Money::Parse(h.tax), h.revalue));
        }
        EXPECT_EQ(HistoryLines(seq), want_history);
        EXPECT_EQ(SideImbalance(seq, kJournalBook), Money());
        EXPECT_EQ(SideImbalance(seq, kJournalTax), Money());
        // After posting, the asset can no longer be edited.
        EXPECT_FALSE(Db().LookupBoolean("SELECT Asset_Can_Edit FROM tblAsset WHERE Asset_Seq = ?",
                                        asset));
        c.asset_after(*this, asset);
        // Compares the pool rows with the case's list, which is empty unless the case gives one.
        EXPECT_EQ(PoolRows(*this, seq), c.pool_rows);
        EXPECT_EQ(other_assets(), others_before) << "posting touched another asset";

        prompter_.Script({Prompter::Answer::Yes});
        // A fresh load of the asset does the deletion, apart from the transaction that posted.
        auto deleting = Load(asset);
        const RecordResult deleted = deleting->Delete(seq);
        EXPECT_TRUE(deleted.ok) << deleted.message;
        EXPECT_EQ(FileRows(), adjusted);
    }
}

}  // namespace
}  // namespace quillfen::test
