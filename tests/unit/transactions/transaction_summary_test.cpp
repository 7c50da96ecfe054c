// The transaction list (its statement, the rows each choice gives, the value of each
// type) and the summary of one transaction (its calculated fields and what is shown
// for each type).

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/database.h"
#include "transactions/transaction_list.h"
#include "transactions/transaction_summary.h"
#include "transactions/transaction_summary_layout.h"
#include "transactions/transaction_types.h"
#include "transactions/transaction_value.h"
#include "unit/model/asset_fixture.h"

namespace quillfen::test {
namespace {

using Columns = std::vector<std::pair<std::string, sql::Value>>;

// Builds a filter for one choice of list. Each optional left as nullopt adds no restriction: the
// statement test shows that an empty filter has no asset or date clause.
TransactionListFilter Filter(TransactionListKind kind, std::optional<int64_t> asset = std::nullopt,
                             std::optional<Date> from = std::nullopt,
                             std::optional<Date> to = std::nullopt) {
    // The fields are set one by one, so any field that TransactionListFilter adds later keeps its
    // default here.
    TransactionListFilter filter;
    filter.kind = kind;
    filter.asset_seq = asset;
    filter.from = from;
    filter.to = to;
    return filter;
}

// Fixture helpers that store transactions against the asset file set up by AssetFileTest, read
// them back as list rows, and read them back as summaries. Each test adds its own assets first.
// The acquisition looked up later by Transaction_Type = 1 shows that AddAsset also stores an
// acquisition transaction for the asset.
class TransactionSummaryTest : public AssetFileTest {
  public:
    // A stored transaction described by its type's name, with the columns given (names
    // from the test's own tables).
    int64_t Post(int64_t asset, int type, Date date, const Columns& columns = {}) {
        // Takes the next sequence after the highest stored one. COALESCE turns the NULL MAX of an
        // empty table into 0, so the first transaction gets 1.
        const int64_t seq = Db().LookupInteger("SELECT COALESCE(MAX(Transaction_Seq), 0) + 1 "
                                               "FROM tblTransaction");
        // The description defaults to the type's own text. The summary test relies on this: a note
        // equal to the type's name reads back as no note, so a transaction posted without a
        // description has an empty Note.
        Db().Execute(
            "INSERT INTO tblTransaction (Transaction_Seq, Transaction_Asset_Seq, "
            "Transaction_Type, Transaction_Date, Transaction_Description) VALUES (?, ?, ?, ?, ?)",
            seq, asset, type, date, TransactionTypeText(type));
        // Each column gets its own UPDATE after the insert, so a column listed here overrides what
        // the INSERT wrote. The "Sold to Smith" description replaces the default text this way.
        // The column name is pasted into the SQL text and only the value is bound, so names must
        // be real tblTransaction columns.
        for (const auto& [name, value] : columns) {
            auto st = Db().Prepare("UPDATE tblTransaction SET " + name +
                                   " = ? WHERE Transaction_Seq = ?");
            st.Bind(1, value).Bind(2, seq);
            st.Execute();
        }
        return seq;
    }

    // Flattens each row into one string of date, asset id, type name, asset name and value with
    // two decimals. A whole list can then be compared with a single EXPECT_EQ, and a mismatch
    // prints every row.
    std::vector<std::string> Listed(const TransactionListFilter& filter) {
        std::vector<std::string> out;
        // Rows come back in the statement's order, Transaction_Date then Transaction_Seq. Two
        // transactions on the same date therefore list in the order they were posted.
        for (const TransactionListRow& r : ReadTransactionList(file_, filter)) {
            out.push_back(r.date.ToDisplay() + " " + r.asset_id + " " + r.type_name + " | " +
                          r.asset_name + " | " + r.value.ToFixedString(2));
        }
        return out;
    }

    TransactionSummary Summary(int64_t seq) {
        // A missing summary fails the test through EXPECT_TRUE. value_or then returns an empty
        // summary instead of throwing, so the later checks still run and report their own
        // failures.
        const std::optional<TransactionSummary> s = ReadTransactionSummary(file_, seq);
        EXPECT_TRUE(s.has_value());
        return s.value_or(TransactionSummary{});
    }
};

// Gives every amount field a distinct value, 1 to 8, so the expected result names the field each
// type reads. For example, type 7 must yield 4, the revalue field. Types in the first group read
// none of them and yield 0.
TEST(TransactionValueTest, EachTypeTakesItsOwnAmountAndATaxInclusiveOneAddsItsTax) {
    TransactionValueInput in;
    in.asset_cost = Amount("1");
    in.asset_amount_pooled = Amount("2");
    in.sale_amount = Amount("3");
    in.revalue = Amount("4");
    in.balance_offset = Amount("5");
    in.acq_cost = Amount("6");
    in.tax_adjustment = Amount("7");
    in.sec_value = Amount("8");
    // The tax is 0.10 so that it cannot be confused with any of the whole-number amounts above.
    in.tax_amount = Amount("0.10");
    const std::vector<std::pair<std::vector<int>, const char*>> cases = {
        {{0, 6, 8, 10, 14, 15, 16, 21, 23, 26, 27, 41}, "0"},
        {{1}, "1"},
        {{2, 11, 12, 13}, "2"},
        {{3, 4, 5, 17, 18}, "3"},
        {{7}, "4"},
        {{9}, "5"},
        {{20, 22}, "6"},
        {{24}, "7"},
        {{25}, "8"},
    };
    // Each type is checked both tax-exclusive and tax-inclusive. TransactionValue adds tax_amount
    // only when inclusive; TransactionAmount never adds it. Type 3 gives 3 exclusive and 3.10
    // inclusive, while its amount stays 3. Even the zero-amount types become 0.10 when inclusive.
    for (const auto& [types, amount] : cases) {
        for (int type : types) {
            in.type = type;
            in.tax_inclusive = false;
            EXPECT_EQ(TransactionValue(in), Amount(amount)) << "type " << type;
            EXPECT_EQ(TransactionAmount(in), Amount(amount)) << "type " << type;
            in.tax_inclusive = true;
            EXPECT_EQ(TransactionValue(in), Amount(amount) + Amount("0.10")) << "type " << type;
            EXPECT_EQ(TransactionAmount(in), Amount(amount)) << "type " << type;
        }
    }
}

// The WHERE clause first excludes type 0 and below. It then applies the asset, from-date and
// to-date conditions in that order, and only then the IN list of the choice's types. The bound
// values follow the same order.
TEST(TransactionListStatementTest, FiltersComeBeforeTheTypesAndEveryValueIsBound) {
    TransactionListFilter filter;
    filter.kind = TransactionListKind::Disposals;
    filter.asset_seq = 42;
    filter.from = D(2024, 1, 1);
    filter.to = D(2024, 3, 31);
    const TransactionListStatement st = BuildTransactionListStatement(filter);
    EXPECT_EQ(st.sql.substr(st.sql.find(" WHERE ")),
              " WHERE tblTransaction.Transaction_Type > 0 AND (tblAsset.Asset_Seq = ?) AND "
              "(tblTransaction.Transaction_Date >= ?) AND (tblTransaction.Transaction_Date <= ?) "
              "AND tblTransaction.Transaction_Type IN (?, ?, ?, ?, ?) ORDER BY "
              "tblTransaction.Transaction_Date, tblTransaction.Transaction_Seq");
    // The values 42, the two dates, and then the Disposals types 3, 5, 17, 18 and 4, in the order
    // TransactionListTypes gives them. They are not sorted.
    const std::vector<sql::Value> values = {int64_t{42}, D(2024, 1, 1), D(2024, 3, 31),
                                            int64_t{3},  int64_t{5},    int64_t{17},
                                            int64_t{18}, int64_t{4}};
    EXPECT_EQ(st.values, values);

    // No filter field set: only the types of the choice.
    const TransactionListStatement all = BuildTransactionListStatement({});
    EXPECT_EQ(all.values.size(), 22u);
    EXPECT_EQ(all.sql.find("Asset_Seq = ?"), std::string::npos);
    EXPECT_EQ(all.sql.find("Transaction_Date >="), std::string::npos);
}

// The enumerator for each choice equals its index in TransactionListKindNames. The loop checks
// that every name maps back to the enumerator of the same position.
TEST(TransactionListStatementTest, ChoicesAreNamedInOrderAndFoundByTheirExactName) {
    const std::vector<std::string> names = {
        "All Transactions",  "Asset Acquisitions", "Asset Disposals",
        "Asset Write-Offs",  "Asset Revaluations", "Balancing Charge",
        "Pool Transactions", "Cost Adjustment",    "Change in Private Use Percentage",
        "Adjustment Transaction", "Asset Freezing", "Change Asset Group"};
    EXPECT_EQ(TransactionListKindNames(), names);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(TransactionListKindFromName(names[i]), static_cast<TransactionListKind>(i));
    }
    // Lookup is exact and case-sensitive, so a lower-case name finds nothing.
    EXPECT_FALSE(TransactionListKindFromName("asset disposals"));
    // Pool transactions never list freezing, whichever rules hold.
    EXPECT_EQ(TransactionListTypes(TransactionListKind::Pool),
              (std::vector<int>{5, 17, 18, 2, 11, 12, 21, 13, 25}));
}

TEST_F(TransactionSummaryTest, EachChoiceListsItsTransactionsByDateWithTheirValues) {
    // The desk becomes asset id 1 and the chair asset id 2. Their costs, 1,000 and 400, are the
    // values listed for their acquisitions.
    const int64_t desk = AddAsset(kOfficeEquipment, "Desk", Dollars(1'000), D(2023, 8, 1));
    const int64_t chair = AddAsset(kOfficeEquipment, "Chair", Dollars(400), D(2023, 9, 1));
    // The pooling transaction is listed at the asset's Asset_Amount_Pooled, 350, not at any column
    // of the transaction itself.
    Db().Execute("UPDATE tblAsset SET Asset_Amount_Pooled = ? WHERE Asset_Seq = ?",
                 Amount("350"), chair);
    // A tax-inclusive sale of 1,000 with 100 tax is listed at 1,100.
    Post(desk, kTranVoluntaryDisposal, D(2024, 3, 1),
         {{"Transaction_Sale_Amount", Amount("1000")},
          {"Transaction_Tax_Amount", Amount("100")},
          {"Transaction_Tax_Inclusive", true}});
    // The revaluation and the pooling share 1 February 2024. The revaluation is posted first, has
    // the lower sequence, and so lists first.
    Post(chair, kTranRevalue, D(2024, 2, 1), {{"Transaction_Revalue", Amount("380.55")}});
    Post(chair, kTranAssignLowValuePool, D(2024, 2, 1));
    Post(chair, kTranBalancingCharge, D(2024, 3, 15),
         {{"Transaction_Balance_Offset", Amount("50")}});
    // A freeze carries no amount and lists at 0.00.
    Post(chair, kTranFreeze, D(2024, 4, 1));
    // The year end's pool depreciation carries no asset and is never listed.
    Post(0, kTranEoyPoolDepreciation, D(2024, 3, 1));
    Post(0, kTranEoyGeneralPoolDepreciation, D(2024, 3, 1));
    // A hand-made general-ledger journal on an asset is not a listed kind.
    Post(desk, kTranGeneralLedgerJournal, D(2024, 3, 1));

    // Dates display as day/month/year.
    const std::string acq_desk = "01/08/2023 1 Asset Acquisition | Desk | 1000.00";
    const std::string acq_chair = "01/09/2023 2 Asset Acquisition | Chair | 400.00";
    const std::string revalue = "01/02/2024 2 Revalue Asset | Chair | 380.55";
    const std::string pooled = "01/02/2024 2 Assign Asset to Low-Value Pool | Chair | 350.00";
    const std::string sale = "01/03/2024 1 Voluntary Disposal of Asset | Desk | 1100.00";
    const std::string charge = "15/03/2024 2 Balancing Charge | Chair | 50.00";
    const std::string freeze = "01/04/2024 2 Freeze Asset Depreciation | Chair | 0.00";

    struct Case {
        const char* name;
        TransactionListFilter filter;
        std::vector<std::string> rows;
    };
    // Date bounds include both ends. From 1 February to 15 March keeps the revaluation and pooling
    // on the first day and the charge on the last. From 2 March drops the sale of 1 March. Up to
    // 31 August 2023 keeps only the desk's acquisition of 1 August. No write-off was posted, so
    // that choice lists nothing.
    const std::vector<Case> cases = {
        {"all", Filter(TransactionListKind::All), {acq_desk, acq_chair, revalue, pooled, sale, charge, freeze}},
        {"acquisitions", Filter(TransactionListKind::Acquisitions), {acq_desk, acq_chair}},
        {"disposals", Filter(TransactionListKind::Disposals), {sale}},
        {"revaluations", Filter(TransactionListKind::Revaluations), {revalue}},
        {"balancing", Filter(TransactionListKind::BalancingCharge), {charge}},
        {"pool", Filter(TransactionListKind::Pool), {pooled}},
        {"freezing", Filter(TransactionListKind::Freezing), {freeze}},
        {"write-offs", Filter(TransactionListKind::WriteOffs), {}},
        {"one asset", Filter(TransactionListKind::All, chair), {acq_chair, revalue, pooled, charge, freeze}},
        {"both dates included",
         Filter(TransactionListKind::All, std::nullopt, D(2024, 2, 1), D(2024, 3, 15)),
         {revalue, pooled, sale, charge}},
        {"from only", Filter(TransactionListKind::All, std::nullopt, D(2024, 3, 2)), {charge, freeze}},
        {"to only",
         Filter(TransactionListKind::All, std::nullopt, std::nullopt, D(2023, 8, 31)),
         {acq_desk}},
        {"all filters",
         Filter(TransactionListKind::Disposals, desk, D(2024, 1, 1), D(2024, 6, 30)),
         {sale}},
    };
    // The case name is streamed into each failure message, so the failing choice is identified.
    for (const Case& c : cases) EXPECT_EQ(Listed(c.filter), c.rows) << c.name;
}

TEST_F(TransactionSummaryTest, SummaryWorksOutItsFieldsFromTheTransactionAndItsAsset) {
    const int64_t desk = AddAsset(kOfficeEquipment, "Desk", Dollars(1'000), D(2023, 8, 1));
    // These prior figures feed Unclaimable: 300 prior depreciation less 225.50 prior claimable
    // gives the expected 74.50.
    Db().Execute(
        "UPDATE tblAsset SET Asset_Tax_Prior_Depn = ?, Asset_Tax_Prior_Claimable = ? "
        "WHERE Asset_Seq = ?",
        Amount("300"), Amount("225.50"), desk);
    const int64_t sale = Post(
        desk, kTranVoluntaryDisposal, D(2024, 3, 1),
        {{"Transaction_Description", std::string("Sold to Smith")},
         {"Transaction_Sale_Amount", Amount("1000")},
         {"Transaction_Tax_Amount", Amount("100")},
         {"Transaction_Tax_Inclusive", true},
         {"Transaction_Tax_Code", std::string("GST")},
         {"Transaction_Tax_Gain_Loss", Amount("420")},
         {"Transaction_Tax_Assessable_Gain", Amount("400")},
         {"Transaction_Tax_This_Year_Relief", Amount("150.25")},
         {"Transaction_Tax_Next_Year_Relief", Amount("49.75")},
         {"Transaction_Tax_Open_Pool_Balance", Amount("900")},
         {"Transaction_Tax_Close_Pool_Balance", Amount("620.40")}});
    // The other expected figures follow from the columns. TotalInclusive is 1000 plus 100 tax,
    // which is 1100. AssessableGainAfterBC is 400 less 150.25 and 49.75 of relief, which is 200.
    // ClosingBalance is 620.40 closing less 900 opening, which is -279.60. UnclaimableGainLoss is
    // 420 gain or loss less 400 assessable, which is 20.
    const TransactionSummary s = Summary(sale);
    // ID is the asset's id, not the transaction's sequence.
    EXPECT_EQ(s.ID, "1");
    EXPECT_EQ(s.GetText("Asset_Description"), "Desk");
    EXPECT_EQ(s.TransactionType, "Voluntary Disposal of Asset");
    EXPECT_EQ(s.Note, "Sold to Smith");
    EXPECT_EQ(s.TaxInclusive, "Tax Inclusive");
    // Transaction_Retain was not set, so the summary shows the not-retained text.
    EXPECT_EQ(s.Retain, "Don't retain after rollover");
    EXPECT_EQ(s.TotalInclusive, Amount("1100"));
    EXPECT_EQ(s.AssessableGainAfterBC, Amount("200"));
    EXPECT_EQ(s.ClosingBalance, Amount("-279.60"));
    EXPECT_EQ(s.Unclaimable, Amount("74.50"));
    EXPECT_EQ(s.UnclaimableGainLoss, Amount("20"));
    EXPECT_EQ(s.AssetBookMethod, "Diminishing Value");
    EXPECT_EQ(s.AssetTaxMethod, "Diminishing Value");
    EXPECT_FALSE(s.AssetBookCalc.empty());
    // A sale carries neither car limit; both read back as an empty Money.
    EXPECT_EQ(s.CostLimit, Money());
    EXPECT_EQ(s.LCTLimit, Money());

    // The acquisition: its total is the price as entered; a note equal to the type's name
    // is no note; a car limit brings the luxury car tax threshold of the acquisition date.
    const int64_t acquisition = Db().LookupInteger(
        "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
        "Transaction_Type = 1",
        desk);
    // These asset columns are changed after the sale was summarised. Each summary reads the asset
    // afresh, so only the acquisition summaries below see them.
    Db().Execute("UPDATE tblAsset SET Asset_Cost_Limit = ?, Asset_Cost_Displayed = ? "
                 "WHERE Asset_Seq = ?",
                 Amount("900"), Amount("1100"), desk);
    TransactionSummary a = Summary(acquisition);
    EXPECT_EQ(a.Note, "");
    EXPECT_EQ(a.TotalInclusive, Amount("1100"));
    EXPECT_EQ(a.CostLimit, Amount("900"));
    EXPECT_EQ(a.LCTLimit, Amount("76950"));
    // The threshold depends on the asset's fuel-efficient flag. Setting it changes LCTLimit on the
    // next read of the same acquisition.
    Db().Execute("UPDATE tblAsset SET Asset_Fuel_Efficient = TRUE WHERE Asset_Seq = ?", desk);
    EXPECT_EQ(Summary(acquisition).LCTLimit, Amount("89332"));

    // A write-off kept after the rollover; a change of private use keeps its points.
    const int64_t write_off =
        Post(desk, kTranWriteOff, D(2024, 4, 1), {{"Transaction_Retain", true}});
    // With Transaction_Retain true the text flips. A write-off with no tax-inclusive column reads
    // as tax exclusive.
    EXPECT_EQ(Summary(write_off).Retain, "Retain after rollover");
    EXPECT_EQ(Summary(write_off).TaxInclusive, "Tax Exclusive");
    // For a change of private use, PercentageChanged is read from Transaction_Tax_Amount.
    const int64_t private_use = Post(desk, kTranChangePrivateUse, D(2024, 4, 2),
                                     {{"Transaction_Tax_Amount", Amount("12.5")}});
    EXPECT_EQ(Summary(private_use).PercentageChanged, Amount("12.5"));

    // No such transaction, or one without an asset, has no summary.
    EXPECT_FALSE(ReadTransactionSummary(file_, 999'999));
    // The transaction exists, but asset 0 is not a stored asset, so no summary is returned.
    EXPECT_FALSE(ReadTransactionSummary(file_, Post(0, kTranEoyPoolDepreciation, D(2024, 6, 30))));
}

// Reduces figures to their captions, so a test can compare which figures are shown and in what
// order while ignoring their values.
std::vector<std::string> Captions(const std::vector<SummaryFigure>& figures) {
    std::vector<std::string> out;
    for (const SummaryFigure& f : figures) out.push_back(f.caption);
    return out;
}

TEST_F(TransactionSummaryTest, EachTypeShowsItsAmountPanelsFiguresAndButtons) {
    const int64_t desk = AddAsset(kOfficeEquipment, "Desk", Dollars(1'000), D(2023, 8, 1));
    // The three facts differ in their first field or their last flag, with the same date. The
    // middle case changes the first field; the last sets the flag that the case names call the SBE
    // rules.
    const SummaryFileFacts australia{0, D(2023, 7, 1), false};
    const SummaryFileFacts new_zealand{173, D(2023, 7, 1), false};
    const SummaryFileFacts sbe{0, D(2023, 7, 1), true};
    const std::string gst = "GST";

    // Each case posts one transaction on the desk and checks every part of the layout: the amount
    // caption and value, whether the tax panel and tax journal button appear, the book and tax
    // captions, and the tax note.
    struct Case {
        const char* name;
        int type;
        Columns columns;
        SummaryFileFacts facts;
        std::string amount_caption;
        const char* amount;
        bool tax_panel;
        bool tax_journal_button;
        std::vector<std::string> book;
        std::vector<std::string> tax;
        std::string tax_note;
    };
    // The two sales differ in tax code and facts. With a tax code the tax panel shows. Under the
    // second facts the first caption becomes "Cost / Open Written Value", with no colon. Under the
    // SBE flag a pooled sale adds "Capital Gain:". A pool adjustment with a tax code still shows
    // no tax panel. A revaluation alone has no tax journal button and no tax figures, and carries
    // a note instead.
    const std::vector<Case> cases = {
        {"sale with tax code", kTranVoluntaryDisposal,
         {{"Transaction_Sale_Amount", Amount("640")}, {"Transaction_Tax_Code", gst}}, australia,
         "Sale Amount:", "640", true, true,
         {"Written Down Value:", "Sale Amount:", "Gain / Loss:"},
         {"Written Down Value:", "Sale Amount:", "Private Use Adjustment:", "Adjusted Sale Amount:",
          "Gain / Loss:", "Additional Gain / Loss:", "Cost Base:", "Indexed Gain:",
          "Assessable Gain:", "Capital Gain:"},
         ""},
        {"sale without tax code", kTranInvoluntaryDisposal,
         {{"Transaction_Sale_Amount", Amount("640")}}, new_zealand, "Sale Amount:", "640", false,
         true, {"Cost / Open Written Value", "Sale Amount:", "Gain / Loss:"},
         {"Cost / Open Written Value", "Sale Amount:", "Private Use Adjustment:",
          "Adjusted Sale Amount:", "Gain / Loss:", "Additional Gain / Loss:", "Cost Base:",
          "Indexed Gain:", "Assessable Gain:", "Capital Gain:"},
         ""},
        {"pooled sale outside the SBE rules", kTranLowValuePoolDisposal,
         {{"Transaction_Sale_Amount", Amount("80")}}, australia, "Sale Amount:", "80", false, true,
         {"Written Down Value:", "Sale Amount:", "Gain / Loss:"},
         {"Sale Amount:", "Private Use Adjustment:", "Adjusted Sale Amount:", "Balance of Pool:",
          "Closing Balance of Pool:", "Assessable Gain:"},
         ""},
        {"pooled sale under the SBE rules", kTranLowValuePoolDisposal, {}, sbe, "Sale Amount:", "0",
         false, true, {"Written Down Value:", "Sale Amount:", "Gain / Loss:"},
         {"Sale Amount:", "Private Use Adjustment:", "Adjusted Sale Amount:", "Balance of Pool:",
          "Closing Balance of Pool:", "Assessable Gain:", "Capital Gain:"},
         ""},
        {"write-off", kTranWriteOff, {}, new_zealand, "", "0", false, true,
         {"Cost / Open Written Value", "Gain / Loss:"},
         {"Cost / Open Written Value", "Claimable Gain / Loss:", "Unclaimable Gain / Loss:"}, ""},
        {"revaluation", kTranRevalue, {{"Transaction_Revalue", Amount("750")}}, australia,
         "New Asset Value:", "750", false, false,
         {"Written Down Value:", "New Written Down Value:"}, {},
         "No tax transaction is created for asset revaluation"},
        {"cost adjustment", kTranCostAdjustment,
         {{"Transaction_Acq_Cost", Amount("55")}, {"Transaction_Tax_Code", gst}}, australia,
         "Cost Adjustment:", "55", true, true,
         {"Acquisition Cost:", "Open Written Down Value:", "Second Element Cost YTD:",
          "Second Element Cost:", "New Cost of Asset:", "New Open Written Down Value:"},
         {"Acquisition Cost:", "Second Element Cost YTD:", "Second Element Cost:",
          "New Cost of Asset:", "New Open Written Down Value:"},
         ""},
        {"adjustment", kTranAdjustment, {{"Transaction_Tax_Adjustment", Amount("-20")}}, australia,
         "Adjustment Value:", "-20", false, true, {},
         {"Written Down Value:", "Adjustment Value:", "Adjustments YTD:"}, ""},
        {"pool adjustment with a tax code", kTranPoolAdjustment,
         {{"Transaction_SEC_Value", Amount("30")}, {"Transaction_Tax_Code", gst}}, australia,
         "Adjustment Value:", "30", false, true, {},
         {"Balance of Pool:", "Second Element Cost:", "Depreciation:", "Closing Balance of Pool:"},
         ""},
        {"pooling", kTranAssignLowValuePool, {}, australia, "", "0", false, true, {},
         {"Date Pooled:", "Amount Pooled:"}, ""},
        {"freeze", kTranFreeze, {}, australia, "", "0", false, true, {}, {}, ""},
    };
    for (const Case& c : cases) {
        // Every case posts on 1 March 2024 against the same desk, so later cases run with the
        // earlier transactions already stored.
        const TransactionSummary s = Summary(Post(desk, c.type, D(2024, 3, 1), c.columns));
        const TransactionSummaryLayout l = LayoutTransactionSummary(s, c.facts);
        EXPECT_EQ(l.amount_caption, c.amount_caption) << c.name;
        // The amount is compared as a value, so "-20" and "0" become Amount values as well.
        EXPECT_EQ(l.amount, Amount(c.amount)) << c.name;
        EXPECT_EQ(l.tax_panel, c.tax_panel) << c.name;
        EXPECT_EQ(l.tax_journal_button, c.tax_journal_button) << c.name;
        EXPECT_EQ(Captions(l.book), c.book) << c.name;
        EXPECT_EQ(Captions(l.tax), c.tax) << c.name;
        EXPECT_EQ(l.tax_note, c.tax_note) << c.name;
    }
}

TEST_F(TransactionSummaryTest, PanelsThatDependOnTheTransactionOrItsAsset) {
    const int64_t desk = AddAsset(kOfficeEquipment, "Desk", Dollars(1'000), D(2023, 8, 1));
    const SummaryFileFacts australia{0, D(2023, 7, 1), false};

    // A disposal with a balancing offset shows the offset panel and its gain after it.
    const TransactionSummaryLayout offset = LayoutTransactionSummary(
        Summary(Post(desk, kTranVoluntaryDisposal, D(2024, 3, 1),
                     {{"Transaction_Tax_Balancing", true},
                      {"Transaction_Tax_Assessable_Gain", Amount("500")},
                      {"Transaction_Tax_This_Year_Relief", Amount("120.10")},
                      {"Transaction_Tax_Next_Year_Relief", Amount("79.90")}})),
        australia);
    EXPECT_TRUE(offset.balancing_panel);
    ASSERT_EQ(offset.balancing.size(), 3u);
    EXPECT_EQ(offset.balancing[2].caption, "Assessable Gain after Offset:");
    EXPECT_EQ(offset.balancing[2].value, sql::Value(Amount("300")));

    // Writing off a pooled asset creates no tax transaction.
    Db().Execute("UPDATE tblAsset SET Asset_Pooled = TRUE WHERE Asset_Seq = ?", desk);
    const TransactionSummaryLayout pooled =
        LayoutTransactionSummary(Summary(Post(desk, kTranWriteOff, D(2024, 3, 2))), australia);
    EXPECT_EQ(pooled.tax_note, "No tax transaction is created for writing off pooled assets");
    EXPECT_TRUE(pooled.tax.empty());
    // The layout carries the retain text too. The write-off has no Transaction_Retain column, so
    // it reads as not retained.
    EXPECT_EQ(pooled.retain, "Don't retain after rollover");

    // An acquisition shows its prior figures only when in service before the year, and the
    // car limits only when one applies.
    const int64_t acquisition = Db().LookupInteger(
        "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ?", desk);
    EXPECT_EQ(Captions(LayoutTransactionSummary(Summary(acquisition), australia).tax),
              (std::vector<std::string>{"Depreciation Method:", "Rate Type:", "Rate %:",
                                        "Effective Life:", "Calculation:"}));
    // The acquisition date is moved to 30 June 2023, the day before the year date in the facts,
    // which adds the five prior figures. The cost limit of 900 adds the two car figures.
    Db().Execute("UPDATE tblAsset SET Asset_Date_Acquired = ?, Asset_Cost_Limit = ? "
                 "WHERE Asset_Seq = ?",
                 D(2023, 6, 30), Amount("900"), desk);
    EXPECT_EQ(Captions(LayoutTransactionSummary(Summary(acquisition), australia).tax),
              (std::vector<std::string>{"Depreciation Method:", "Rate Type:", "Rate %:",
                                        "Effective Life:", "Calculation:", "Prior Depreciation:",
                                        "Prior Claimable:", "Unclaimable:", "Opening Value:",
                                        "Car Limit:", "LCT Threshhold:"}));

    // A change of private use shows the applied change only under the SBE rules.
    const int64_t change = Post(desk, kTranChangePrivateUse, D(2024, 3, 3),
                                {{"Transaction_Private_Use_Current", 10.0},
                                 {"Transaction_Private_Use_New", 25.0},
                                 {"Transaction_Tax_Amount", Amount("15")}});
    // Under the facts without the SBE flag, only the three private-use figures are shown.
    EXPECT_EQ(Captions(LayoutTransactionSummary(Summary(change), australia).private_use),
              (std::vector<std::string>{"Current Private Use:", "New Private Use:",
                                        "Effective Date:"}));
    // Under the SBE rules two more figures appear. The fourth is the applied change, 15 from
    // Transaction_Tax_Amount, held as a double rather than as Money.
    const TransactionSummaryLayout sbe =
        LayoutTransactionSummary(Summary(change), {0, D(2023, 7, 1), true});
    ASSERT_EQ(sbe.private_use.size(), 5u);
    EXPECT_EQ(sbe.private_use[3].caption, "Applied Percentage Changes");
    EXPECT_EQ(sbe.private_use[3].value, sql::Value(15.0));

    // A cost adjustment shows the cost before it and after it.
    const TransactionSummaryLayout adjusted = LayoutTransactionSummary(
        Summary(Post(desk, kTranCostAdjustment, D(2023, 8, 1),
                     {{"Transaction_SEC_Cost", Amount("1000")},
                      {"Transaction_SEC_Value", Amount("250.50")},
                      {"Transaction_SEC_New_Cost", Amount("1250.50")},
                      {"Transaction_SEC_OWDV", Amount("1000")},
                      {"Transaction_SEC_New_OWDV", Amount("1250.50")}})),
        australia);
    std::vector<std::string> book;
    for (const SummaryFigure& f : adjusted.book) {
        // std::get throws if a figure's value is not Money, so this loop also requires every book
        // figure to carry an amount.
        book.push_back(f.caption + " " + std::get<Money>(f.value).ToFixedString(2));
    }
    // Each figure comes from its SEC column: 1000 cost, 1000 open value, 250.50 added, and 1250.50
    // for both new figures. No column sets the year-to-date figure, which reads 0.00.
    EXPECT_EQ(book, (std::vector<std::string>{"Acquisition Cost: 1000.00",
                                              "Open Written Down Value: 1000.00",
                                              "Second Element Cost YTD: 0.00",
                                              "Second Element Cost: 250.50",
                                              "New Cost of Asset: 1250.50",
                                              "New Open Written Down Value: 1250.50"}));

    // A change of group names the group moved to.
    const int64_t group = Post(desk, kTranChangeGroup, D(2024, 3, 4),
                               {{"Transaction_To_Group_Seq", int64_t{kMotorVehicles}}});
    // The expected name is read from tblGroup, so the check does not depend on the fixture's group
    // names.
    EXPECT_EQ(LayoutTransactionSummary(Summary(group), australia).group_name,
              Db().LookupString("SELECT Group_Name FROM tblGroup WHERE Group_Seq = ?",
                                kMotorVehicles));
}

TEST(TransactionSummaryButtonsTest, ViewAndJournalButtonsRefuseWhatHasNothingToShow) {
    // Only the listed types are checked. A view is refused only for type 9. Book journals are
    // refused for types 2 and 11 to 13, the ones the pooling flag below matches. Tax journals are
    // refused only for type 7. Every other listed type gets an empty refusal.
    for (int type : {1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 17, 18, 20, 22, 23, 24, 25, 26, 27, 41}) {
        EXPECT_EQ(ViewRefusal(type), type == 9 ? "No details to display." : "") << type;
        const bool pooling = type == 2 || (type >= 11 && type <= 13);
        EXPECT_EQ(BookJournalRefusal(type),
                  pooling ? "There are no Book Journals for this transaction." : "")
            << type;
        EXPECT_EQ(TaxJournalRefusal(type),
                  type == 7 ? "There are no Tax Journals for this transaction." : "")
            << type;
    }
}

}  // namespace
}  // namespace quillfen::test
