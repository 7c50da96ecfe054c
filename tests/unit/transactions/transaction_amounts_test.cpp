// The amounts of a transaction worked out from the typed amount, the tax code and the
// asset's values at the date: one table over every type a person enters, each case
// checking every result (a result the case does not name must be 0, so nothing of an
// earlier calculation may survive).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "common/countries.h"
#include "transactions/transaction.h"
#include "transactions/transaction_types.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::D;

// Every text passed here is a valid amount, since the parsed optional is dereferenced directly.
Money M(const char* text) {
    return *Money::Parse(text);
}

// The results a case can name, and where the transaction keeps them.
const std::map<std::string, Money TTransaction::*>& Results() {
    // Built on first call. Each key is a name a case's want map may use, mapped to a member
    // pointer so Run reads every result the same way.
    static const std::map<std::string, Money TTransaction::*> results = {
        {"net", &TTransaction::fTransactionAmount},
        {"tax", &TTransaction::fTransactionTaxAmount},
        {"book_gain", &TTransaction::fBookGainLoss},
        {"adjusted_sale", &TTransaction::fAdjustedSaleAmount},
        {"private_use_adj", &TTransaction::fPrivateUseAdjustment},
        {"closing", &TTransaction::fClosingBalance},
        {"tax_gain", &TTransaction::fTaxGainLoss},
        {"assessable", &TTransaction::fAssessableGain},
        {"capital", &TTransaction::fCapitalGain},
        {"indexed", &TTransaction::fIndexedGain},
        {"sec", &TTransaction::fSECValue},
        {"sec_depn", &TTransaction::fDepreciationSECValue},
        {"new_cost", &TTransaction::fNewCostSEC},
        {"book_new_owdv", &TTransaction::fBookNewOWDVSEC},
        {"tax_new_cost", &TTransaction::fTaxNewCostSEC},
        {"tax_new_owdv", &TTransaction::fTaxNewOWDVSEC},
        {"this_relief", &TTransaction::fThisYearRelief},
        {"next_relief", &TTransaction::fNextYearRelief},
        {"gain_net", &TTransaction::fAssessableGainNet},
    };
    return results;
}

// Each case is one row of the table: type, date, typed amount, the tax code's rate and
// inclusiveness, an optional setup, and expected results by name.
struct AmountCase {
    const char* name;
    int type;
    Date date;
    // The typed amount as text, parsed with M into fTransactionAmountDisplayed.
    const char* typed;
    double rate;  // of the tax code, percent
    bool inclusive;
    // Changes to the standard asset and transaction below.
    std::function<void(TTransaction&, CompanyFileState&)> setup;
    // Results by their Results() name; any result left out is expected to be 0.
    std::map<std::string, const char*> want;
};

class TransactionAmountsTest : public test::AssetFileTest {
  protected:
    // Pool rates for the cases below are low-value 18.75 and 37.5, general 15 and 30, and
    // long-life 7.5 and 5 percent; e.g. the low-value pooled cost adjustment's 187.5 is 1,000 at
    // 18.75 %.
    void SetUp() override {
        AssetFileTest::SetUp();
        Db().Execute(
            "UPDATE tblSystem SET System_Pool_Rate_1 = ?, System_Pool_Rate_2 = ?, "
            "System_GeneralPool_Rate_1 = ?, System_GeneralPool_Rate_2 = ?, "
            "System_LongLifePool_Rate_1 = ?, System_LongLifePool_Rate_2 = ?",
            M("18.75"), M("37.5"), M("15"), M("30"), M("7.5"), M("5"));
    }

    // An asset bought on 1 August 2020 for $10,000 (with $500 of earlier cost
    // adjustments and $200 this year), worth $6,500 book and $5,500 tax at the start of
    // the year and $6,000 and $5,000 at the date.
    static void StandardAsset(TTransaction& t) {
        TAsset& a = t.fAsset;
        a.fAsset_Seq = 1;
        a.fAsset_Date_Purchased = D(2020, 8, 1);
        a.fAsset_Date_Acquired = D(2020, 8, 1);
        a.fAsset_Cost = M("10000");
        a.fAsset_Cost_Limit = M("10000");
        // Cost 10,000 plus the earlier 500 and this year's 200 makes the 10,700 the cost
        // adjustments build on, e.g. sec 1,010 gives new cost 11,710, book OWDV 6,500 + 200 +
        // 1,010 = 7,710 and tax OWDV 5,500 + 200 + 1,010 = 6,710.
        a.fAsset_SEC = M("500");
        a.fAsset_SEC_YTD = M("200");
        a.fAsset_Book_OWDV = M("6500");
        a.fAsset_Book_WDV = M("6000");
        a.fAsset_Tax_OWDV = M("5500");
        a.fAsset_Tax_WDV = M("5000");
        a.fIndexedCost = M("10000");
        a.fAsset_Tax_Depreciation_Method = 0;
        // Group type 0 and tax method 0 hold unless a case changes them; the cases below use group
        // types 1 and 2 and method 3.
        a.fGroup.fGroup_Type = 0;
    }

    // Builds a fresh transaction for one case, runs both calculations, then compares every result
    // in Results() as plain text.
    void Run(const AmountCase& c) {
        SCOPED_TRACE(c.name);
        // Cases change the company state through setup, and this copy is put back at the end so
        // later cases see the original regime and country.
        const CompanyFileState saved = file_.State();
        TTransaction t(file_);
        t.Clear();
        StandardAsset(t);
        t.fTransactionType = c.type;
        t.fTransactionDate = c.date;
        t.fTransactionAmountDisplayed = M(c.typed);
        // Tax type 0 with the case's rate; cases with rate 0 expect no tax at all.
        t.fTax.fTax_Type = 0;
        t.fTax.fTax_Rate = c.rate;
        t.fTaxInclusive = c.inclusive;
        // Left over from an earlier calculation: must not survive.
        t.fCapitalGain = M("12345");
        t.fSECValue = M("12345");
        if (c.setup) c.setup(t, file_.MutableState());
        // The sale amount is worked out before the other amounts, the same order the offset test
        // below uses.
        t.CalculateSaleAmount();
        t.CalculateAllAmounts();
        // Each of the 19 results is checked, named or not, so a stray value in any of them fails
        // the case.
        for (const auto& [name, member] : Results()) {
            const auto want = c.want.find(name);
            const Money expected = want == c.want.end() ? Money() : M(want->second);
            EXPECT_EQ((t.*member).ToPlainString(), expected.ToPlainString()) << name;
        }
        // Catches a misspelt key in want, which the loop above would never look up.
        for (const auto& [name, value] : c.want) {
            EXPECT_TRUE(Results().count(name)) << "unknown result " << name;
        }
        file_.MutableState() = saved;
    }
};

// With book WDV 6,000 and tax WDV 5,000, a sale's book gain is net - 6,000 and its tax gain net -
// 5,000, e.g. net 1,000 gives -5,000 and -4,000.
TEST_F(TransactionAmountsTest, EveryTypeToTheCent) {
    const Date in_year = D(2024, 3, 15);
    // Makes a setup that only sets the asset's private-use percentage.
    const auto private_use = [](double pu) {
        return [pu](TTransaction& t, CompanyFileState&) { t.fAsset.fAsset_Private_Use = pu; };
    };
    // Inclusive amounts split as net = typed / (1 + rate): 1,100 at 10 % gives 1,000 and 100, and
    // 1,000 at 12.5 % gives 888.888…, rounded to 888.89 with 111.11 tax. A sale dated 30 June 2000
    // keeps all 1,100 as net, while one on 1 July 2000 is split.
    const AmountCase cases[] = {
        // Sales: the tax inside an inclusive amount, or added to an exclusive one.
        {"voluntary disposal, GST inclusive", kTranVoluntaryDisposal, in_year, "1100", 10, true,
         nullptr,
         {{"net", "1000"}, {"tax", "100"}, {"book_gain", "-5000"}, {"adjusted_sale", "1000"},
          {"tax_gain", "-4000"}, {"assessable", "-4000"}}},
        {"voluntary disposal, GST exclusive", kTranVoluntaryDisposal, in_year, "1000", 10, false,
         nullptr,
         {{"net", "1000"}, {"tax", "100"}, {"book_gain", "-5000"}, {"adjusted_sale", "1000"},
          {"tax_gain", "-4000"}, {"assessable", "-4000"}}},
        {"inclusive split rounds to the cent", kTranVoluntaryDisposal, in_year, "1000", 12.5, true,
         nullptr,
         {{"net", "888.89"}, {"tax", "111.11"}, {"book_gain", "-5111.11"},
          {"adjusted_sale", "888.89"}, {"tax_gain", "-4111.11"}, {"assessable", "-4111.11"}}},
        {"sale on 30 June 2000 carries no tax", kTranVoluntaryDisposal, D(2000, 6, 30), "1100", 10,
         true, nullptr,
         {{"net", "1100"}, {"book_gain", "-4900"}, {"adjusted_sale", "1100"},
          {"tax_gain", "-3900"}, {"assessable", "-3900"}}},
        {"sale on 1 July 2000 carries tax", kTranVoluntaryDisposal, D(2000, 7, 1), "1100", 10,
         true, nullptr,
         {{"net", "1000"}, {"tax", "100"}, {"book_gain", "-5000"}, {"adjusted_sale", "1000"},
          {"tax_gain", "-4000"}, {"assessable", "-4000"}}},
        {"a negative rate divides nothing", kTranVoluntaryDisposal, in_year, "1100", -100, true,
         nullptr,
         {{"net", "1100"}, {"book_gain", "-4900"}, {"adjusted_sale", "1100"},
          {"tax_gain", "-3900"}, {"assessable", "-3900"}}},
        {"sale of an asset with 25 % private use", kTranVoluntaryDisposal, in_year, "8000", 10,
         false, private_use(25),
         {{"net", "8000"}, {"tax", "800"}, {"book_gain", "2000"}, {"adjusted_sale", "8000"},
          {"tax_gain", "3000"}, {"assessable", "2250"}}},
        {"sale in an earlier year still measures the tax gain", kTranVoluntaryDisposal, in_year,
         "8000", 10, false,
         [](TTransaction& t, CompanyFileState& s) {
             // Under earlier-year rules the expected figures match the in-year case above, with
             // assessable 2,250 being the 3,000 tax gain less 25 % private use.
             s.Regime.SBERules = false;
             t.fAsset.fAsset_Private_Use = 25;
         },
         {{"net", "8000"}, {"tax", "800"}, {"book_gain", "2000"}, {"adjusted_sale", "8000"},
          {"tax_gain", "3000"}, {"assessable", "2250"}}},
        {"New Zealand: asset of an earlier year against its opening value",
         kTranVoluntaryDisposal, in_year, "1000", 15, false,
         [](TTransaction&, CompanyFileState& s) { s.CountryIndex = kCountryNewZealand; },
         {{"net", "1000"}, {"tax", "150"}, {"book_gain", "-5000"}, {"adjusted_sale", "1000"},
          {"tax_gain", "-4500"}, {"assessable", "-4500"}}},
        {"New Zealand: asset of this year against its cost", kTranVoluntaryDisposal, in_year,
         "1000", 15, false,
         [](TTransaction& t, CompanyFileState& s) {
             // An earlier-year asset is measured against its opening tax value: 1,000 - 5,500 =
             // -4,500, with 15 % tax added to the exclusive amount.
             s.CountryIndex = kCountryNewZealand;
             // Acquired within the year, so the tax gain is measured against the 10,000 cost:
             // 1,000 - 10,000 = -9,000.
             t.fAsset.fAsset_Date_Acquired = D(2023, 8, 1);
         },
         {{"net", "1000"}, {"tax", "150"}, {"book_gain", "-5000"}, {"adjusted_sale", "1000"},
          {"tax_gain", "-9000"}, {"assessable", "-9000"}}},

        // Involuntary disposals: capital gain, indexation and the balancing offset.
        {"involuntary disposal with private use", kTranInvoluntaryDisposal, in_year, "12000", 10,
         false, private_use(25),
         {{"net", "12000"}, {"tax", "1200"}, {"book_gain", "6000"}, {"adjusted_sale", "12000"},
          {"tax_gain", "7000"}, {"assessable", "5250"}, {"capital", "500"}}},
        {"motor vehicle with a car limit and private use", kTranInvoluntaryDisposal, in_year,
         "33000", 10, true,
         [](TTransaction& t, CompanyFileState&) {
             // Inclusive 33,000 at 10 % nets 30,000. Book gain is 30,000 - 45,000 = -15,000, tax
             // gain 30,000 - 40,000 = -10,000, and assessable is -10,000 less 30 % private use =
             // -7,000.
             TAsset& a = t.fAsset;
             a.fGroup.fGroup_Type = 2;
             a.fAsset_Cost = M("70000");
             a.fAsset_Cost_Limit = M("60000");
             a.fAsset_Book_WDV = M("45000");
             a.fAsset_Tax_WDV = M("40000");
             a.fAsset_Private_Use = 30;
         },
         {{"net", "30000"}, {"tax", "3000"}, {"book_gain", "-15000"}, {"adjusted_sale", "30000"},
          {"tax_gain", "-10000"}, {"assessable", "-7000"}}},
        {"acquired 20 September 1999: the additional gain is indexed", kTranInvoluntaryDisposal,
         in_year, "12000", 10, false,
         [](TTransaction& t, CompanyFileState&) {
             // Indexed cost 11,000 over cost 10,000 gives 1,000 of indexation, so the additional
             // gain of 3,000 becomes indexed 2,000.
             t.fAsset.fAsset_Date_Acquired = D(1999, 9, 20);
             t.fAsset.fAsset_SEC = Money();
             t.fAsset.fAsset_SEC_YTD = Money();
             t.fAsset.fIndexedCost = M("11000");
             t.fAdditionalGain = M("3000");
         },
         {{"net", "12000"}, {"tax", "1200"}, {"book_gain", "6000"}, {"adjusted_sale", "12000"},
          {"tax_gain", "7000"}, {"assessable", "7000"}, {"indexed", "2000"}}},
        {"acquired 21 September 1999: not indexed", kTranInvoluntaryDisposal, in_year, "12000",
         10, false,
         [](TTransaction& t, CompanyFileState&) {
             // One day later the same figures leave the 3,000 additional gain unindexed.
             t.fAsset.fAsset_Date_Acquired = D(1999, 9, 21);
             t.fAsset.fIndexedCost = M("11000");
             t.fAdditionalGain = M("3000");
         },
         {{"net", "12000"}, {"tax", "1200"}, {"book_gain", "6000"}, {"adjusted_sale", "12000"},
          {"tax_gain", "7000"}, {"assessable", "7000"}, {"indexed", "3000"}}},
        {"indexation larger than the gain gives 0", kTranInvoluntaryDisposal, in_year, "12000", 10,
         false,
         [](TTransaction& t, CompanyFileState&) {
             // Additional gain 500 less 1,000 of indexation would be negative, so indexed is
             // expected at 0.
             t.fAsset.fAsset_Date_Acquired = D(1999, 9, 20);
             t.fAsset.fAsset_SEC = Money();
             t.fAsset.fAsset_SEC_YTD = Money();
             t.fAsset.fIndexedCost = M("11000");
             t.fAdditionalGain = M("500");
         },
         {{"net", "12000"}, {"tax", "1200"}, {"book_gain", "6000"}, {"adjusted_sale", "12000"},
          {"tax_gain", "7000"}, {"assessable", "7000"}}},
        {"indexation of a car scaled by its cost limit", kTranInvoluntaryDisposal, in_year,
         "50000", 0, false,
         [](TTransaction& t, CompanyFileState&) {
             // Indexation of 77,000 - 70,000 = 7,000 is scaled by limit over cost, 60,000 /
             // 70,000, to 6,000, leaving 10,000 - 6,000 = 4,000 indexed.
             TAsset& a = t.fAsset;
             a.fGroup.fGroup_Type = 2;
             a.fAsset_Date_Acquired = D(1999, 9, 1);
             a.fAsset_Cost = M("70000");
             a.fAsset_Cost_Limit = M("60000");
             a.fAsset_SEC = Money();
             a.fAsset_SEC_YTD = Money();
             a.fAsset_Book_WDV = M("40000");
             a.fAsset_Tax_WDV = M("40000");
             a.fIndexedCost = M("77000");
             t.fAdditionalGain = M("10000");
         },
         {{"net", "50000"}, {"book_gain", "10000"}, {"adjusted_sale", "50000"},
          {"tax_gain", "10000"}, {"assessable", "10000"}, {"indexed", "4000"}}},
        {"indexation of an asset that cost nothing divides nothing", kTranInvoluntaryDisposal,
         in_year, "1000", 0, false,
         [](TTransaction& t, CompanyFileState&) {
             // With cost 0 the limit-over-cost ratio is not applied: indexation is 100 - 0 = 100,
             // so indexed is 300 - 100 = 200, and every gain equals the 1,000 net.
             TAsset& a = t.fAsset;
             a.fAsset_Date_Acquired = D(1999, 9, 1);
             a.fAsset_Cost = Money();
             a.fAsset_Cost_Limit = Money();
             a.fAsset_SEC = Money();
             a.fAsset_SEC_YTD = Money();
             a.fAsset_Book_WDV = Money();
             a.fAsset_Tax_WDV = Money();
             a.fIndexedCost = M("100");
             t.fAdditionalGain = M("300");
         },
         {{"net", "1000"}, {"book_gain", "1000"}, {"adjusted_sale", "1000"}, {"tax_gain", "1000"},
          {"assessable", "1000"}, {"capital", "0"}, {"indexed", "200"}}},
        {"balancing offset ticked before any allocation: all next year", kTranInvoluntaryDisposal,
         in_year, "12000", 10, false,
         [](TTransaction& t, CompanyFileState&) {
             // The offset is ticked with this year's relief at 1,000 and no allocation made yet,
             // so the rest of the 7,000 tax gain, 6,000, is expected as next year's relief.
             t.fApplyBalancingCharge = true;
             t.fThisYearRelief = M("1000");
         },
         {{"net", "12000"}, {"tax", "1200"}, {"book_gain", "6000"}, {"adjusted_sale", "12000"},
          {"tax_gain", "7000"}, {"assessable", "7000"}, {"this_relief", "1000"},
          {"next_relief", "6000"}}},
        {"balancing offset after allocation: the claimable rest", kTranInvoluntaryDisposal,
         in_year, "12000", 10, false,
         [](TTransaction& t, CompanyFileState&) {
             // A nonzero fAssessableGainNet stands for an allocation already made: reliefs of
             // 1,000 and 2,000 are kept, and 7,000 - 1,000 - 2,000 = 4,000 remains.
             t.fApplyBalancingCharge = true;
             t.fThisYearRelief = M("1000");
             t.fNextYearRelief = M("2000");
             t.fAssessableGainNet = M("1");
         },
         {{"net", "12000"}, {"tax", "1200"}, {"book_gain", "6000"}, {"adjusted_sale", "12000"},
          {"tax_gain", "7000"}, {"assessable", "7000"}, {"this_relief", "1000"},
          {"next_relief", "2000"}, {"gain_net", "4000"}}},
        {"no offset at a tax loss: the reliefs go", kTranInvoluntaryDisposal, in_year, "1000", 10,
         false,
         [](TTransaction& t, CompanyFileState&) {
             // Net 1,000 gives a tax loss of -4,000, so the ticked offset leaves every relief and
             // the net gain at 0.
             t.fApplyBalancingCharge = true;
             t.fThisYearRelief = M("1000");
             t.fAssessableGainNet = M("1");
         },
         {{"net", "1000"}, {"tax", "100"}, {"book_gain", "-5000"}, {"adjusted_sale", "1000"},
          {"tax_gain", "-4000"}, {"assessable", "-4000"}}},
        {"no offset for a building", kTranInvoluntaryDisposal, in_year, "12000", 10, false,
         [](TTransaction& t, CompanyFileState&) {
             // Group type 1, which the case calls a building, takes no offset, so the preset
             // next-year relief is expected to be cleared.
             t.fAsset.fGroup.fGroup_Type = 1;
             t.fApplyBalancingCharge = true;
             t.fNextYearRelief = M("1000");
         },
         {{"net", "12000"}, {"tax", "1200"}, {"book_gain", "6000"}, {"adjusted_sale", "12000"},
          {"tax_gain", "7000"}, {"assessable", "7000"}}},
        {"no offset for full depreciation at purchase", kTranInvoluntaryDisposal, in_year,
         "12000", 10, false,
         [](TTransaction& t, CompanyFileState&) {
             // Tax method 3 takes no offset; the additional gain of 700 carries straight through
             // as indexed, the asset being acquired in 2020.
             t.fAsset.fAsset_Tax_Depreciation_Method = 3;
             t.fApplyBalancingCharge = true;
             t.fAdditionalGain = M("700");
         },
         {{"net", "12000"}, {"tax", "1200"}, {"book_gain", "6000"}, {"adjusted_sale", "12000"},
          {"tax_gain", "7000"}, {"assessable", "7000"}, {"indexed", "700"}}},

        // Sales from a pool.
        {"low-value pool: proceeds equal the balance", kTranLowValuePoolDisposal, in_year, "1000",
         10, false,
         [](TTransaction& t, CompanyFileState&) {
             // Private use takes 20 % of 1,000, leaving 800, exactly the pool's balance, so
             // nothing is assessable and no balance remains. Capital 80 matches 20 % of 1,000 -
             // 600.
             t.fAsset.fAsset_Private_Use = 20;
             t.fAsset.fAsset_Cost = M("600");
             t.fAsset.fAsset_Cost_Limit = Money();  // no car limit: the cost counts
             t.fPoolOpeningBalance = M("800");
         },
         {{"net", "1000"}, {"tax", "100"}, {"book_gain", "-5000"}, {"adjusted_sale", "1000"},
          {"private_use_adj", "200"}, {"capital", "80"}}},
        {"low-value pool: one cent more is assessable", kTranLowValuePoolDisposal, in_year,
         "1000", 10, false,
         [](TTransaction& t, CompanyFileState&) {
             // The 800 left after private use exceeds the 799.99 balance by 0.01, which is
             // assessable.
             t.fAsset.fAsset_Private_Use = 20;
             t.fAsset.fAsset_Cost = M("600");
             t.fAsset.fAsset_Cost_Limit = M("600");
             t.fPoolOpeningBalance = M("799.99");
         },
         {{"net", "1000"}, {"tax", "100"}, {"book_gain", "-5000"}, {"adjusted_sale", "1000"},
          {"private_use_adj", "200"}, {"assessable", "0.01"}, {"capital", "80"}}},
        {"low-value pool: balance left over", kTranLowValuePoolDisposal, in_year, "1000", 10,
         false,
         [](TTransaction& t, CompanyFileState& s) {
             // The 900 balance less the 800 left after private use leaves a closing balance of
             // 100.
             s.Regime.SBERules = false;  // worked out in every year
             t.fAsset.fAsset_Private_Use = 20;
             t.fAsset.fAsset_Cost = M("600");
             t.fAsset.fAsset_Cost_Limit = M("600");
             t.fPoolOpeningBalance = M("900");
         },
         {{"net", "1000"}, {"tax", "100"}, {"book_gain", "-5000"}, {"adjusted_sale", "1000"},
          {"private_use_adj", "200"}, {"closing", "100"}, {"capital", "80"}}},
        {"general pool sale", kTranGeneralPoolDisposal, in_year, "1000", 10, false,
         [](TTransaction& t, CompanyFileState&) {
             // 1,000 less 10 % private use is 900, which exceeds the 500 balance by the assessable
             // 400.
             t.fAsset.fAsset_Private_Use = 10;
             t.fPoolOpeningBalance = M("500");
         },
         {{"net", "1000"}, {"tax", "100"}, {"book_gain", "-5000"}, {"adjusted_sale", "1000"},
          {"private_use_adj", "100"}, {"assessable", "400"}}},
        {"long-life pool sale in an earlier year: book only", kTranLongLifePoolDisposal, in_year,
         "1000", 10, false,
         [](TTransaction& t, CompanyFileState& s) {
             // Under earlier-year rules only net, tax, book gain and adjusted sale are expected.
             s.Regime.SBERules = false;
             t.fAsset.fAsset_Private_Use = 10;
             t.fPoolOpeningBalance = M("500");
         },
         {{"net", "1000"}, {"tax", "100"}, {"book_gain", "-5000"}, {"adjusted_sale", "1000"}}},

        // Write-off, revaluation.
        {"write-off with 25 % private use", kTranWriteOff, in_year, "0", 10, false,
         [](TTransaction& t, CompanyFileState&) {
             // Book gain is minus the 6,000 book WDV and tax gain minus 400; assessable is -400
             // less 25 % private use = -300. The 99 additional gain must not reach indexed.
             t.fAsset.fAsset_Private_Use = 25;
             t.fAsset.fAsset_Tax_WDV = M("400");
             t.fAdditionalGain = M("99");
         },
         {{"book_gain", "-6000"}, {"tax_gain", "-400"}, {"assessable", "-300"}}},
        {"write-off in an earlier year", kTranWriteOff, in_year, "0", 10, false,
         [](TTransaction& t, CompanyFileState& s) {
             // Earlier-year rules give the same write-off figures.
             s.Regime.SBERules = false;
             t.fAsset.fAsset_Private_Use = 25;
             t.fAsset.fAsset_Tax_WDV = M("400");
         },
         {{"book_gain", "-6000"}, {"tax_gain", "-400"}, {"assessable", "-300"}}},
        {"revaluation never carries tax", kTranRevalue, in_year, "8000", 10, true, nullptr,
         {{"net", "8000"}, {"adjusted_sale", "8000"}}},

        // Cost adjustments.
        {"cost adjustment: private part of the tax added to cost", kTranCostAdjustment,
         D(2023, 7, 1), "1100", 10, true, private_use(10),
         {{"net", "1000"}, {"tax", "100"}, {"adjusted_sale", "1000"}, {"sec", "1010"},
          {"new_cost", "11710"}, {"tax_new_cost", "11710"}, {"book_new_owdv", "7710"},
          {"tax_new_owdv", "6710"}}},
        {"cost reduction beyond the opening value is assessable", kTranCostAdjustment,
         D(2023, 7, 1), "-7000", 10, false, nullptr,
         {{"net", "-7000"}, {"tax", "-700"}, {"adjusted_sale", "-7000"}, {"sec", "-7000"},
          {"new_cost", "3700"}, {"tax_new_cost", "3700"}, {"book_new_owdv", "-300"},
          {"tax_new_owdv", "-1300"}, {"assessable", "1500"}}},
        {"cost reduction of an asset bought this year against its cost", kTranCostAdjustment,
         D(2023, 8, 1), "-12000", 0, false,
         [](TTransaction& t, CompanyFileState&) { t.fAsset.fAsset_Date_Acquired = D(2023, 8, 1); },
         {{"net", "-12000"}, {"adjusted_sale", "-12000"}, {"sec", "-12000"},
          {"new_cost", "-1300"}, {"tax_new_cost", "-1300"}, {"assessable", "2000"}}},
        {"cost adjustment in an earlier year (asset not in service)", kTranCostAdjustment,
         D(2023, 8, 1), "-500", 0, false,
         [](TTransaction& t, CompanyFileState& s) {
             // An asset not in service under earlier-year rules gets only new costs of 10,700 -
             // 500 = 10,200 besides the amounts themselves.
             s.Regime.SBERules = false;
             t.fAsset.fAsset_In_Service = false;
             t.fAsset.fAsset_Date_Acquired = D(2023, 8, 1);
         },
         {{"net", "-500"}, {"adjusted_sale", "-500"}, {"sec", "-500"}, {"new_cost", "10200"},
          {"tax_new_cost", "10200"}}},
        {"pooled cost adjustment", kTranPooledCostAdjustment, D(2023, 7, 1), "1000", 10, false,
         [](TTransaction& t, CompanyFileState&) {
             // Pool type -2: sec 1,020 is 1,000 plus 20 % of the 100 tax. Private use takes 204,
             // 20 % of that, and the 816 left depreciates at 15 % to 122.4. Closing is 5,000 + 816
             // - 122.4 = 5,693.6.
             t.fAsset.fAsset_Pooled = true;
             t.fAsset.fAsset_Pool_Type = -2;
             t.fAsset.fAsset_Private_Use = 20;
             t.fPoolOpeningBalance = M("5000");
         },
         {{"net", "1000"}, {"tax", "100"}, {"adjusted_sale", "1000"}, {"sec", "1020"},
          {"private_use_adj", "204"}, {"sec_depn", "122.4"}, {"closing", "5693.6"},
          {"new_cost", "11720"}, {"book_new_owdv", "7720"}}},
        {"pooled cost adjustment in the low-value pool", kTranPooledCostAdjustment,
         D(2023, 7, 1), "1000", 0, false,
         [](TTransaction& t, CompanyFileState&) {
             // Pool type -1: 1,000 at 18.75 % gives 187.5, and 100 + 1,000 - 187.5 = 912.5
             // closing.
             t.fAsset.fAsset_Pooled = true;
             t.fAsset.fAsset_Pool_Type = -1;
             t.fPoolOpeningBalance = M("100");
         },
         {{"net", "1000"}, {"adjusted_sale", "1000"}, {"sec", "1000"}, {"sec_depn", "187.5"},
          {"closing", "912.5"}, {"new_cost", "11700"}, {"book_new_owdv", "7700"}}},

        // Tax adjustments: no tax, whatever code was chosen.
        {"tax adjustment -500 against 300", kTranAdjustment, D(2023, 7, 1), "-500", 10, true,
         [](TTransaction& t, CompanyFileState&) {
             // Opening tax value 250 plus 50 of this year's adjustments makes 300. -500 goes 200
             // beyond it, which is assessable, and no tax is worked out despite the 10 % code.
             t.fAsset.fAsset_Tax_OWDV = M("250");
             t.fAsset.fAsset_Adjustment_YTD = M("50");
         },
         {{"net", "-500"}, {"adjusted_sale", "-500"}, {"assessable", "200"}}},
        {"tax adjustment -300 against 300", kTranAdjustment, D(2023, 7, 1), "-300", 10, true,
         [](TTransaction& t, CompanyFileState&) {
             // -300 takes the value exactly to 0, so nothing is assessable and the new OWDV is 0.
             t.fAsset.fAsset_Tax_OWDV = M("250");
             t.fAsset.fAsset_Adjustment_YTD = M("50");
         },
         {{"net", "-300"}, {"adjusted_sale", "-300"}}},
        {"tax adjustment +500", kTranAdjustment, D(2023, 7, 1), "500", 10, false,
         [](TTransaction& t, CompanyFileState&) {
             // +500 on 300 gives a new tax OWDV of 800.
             t.fAsset.fAsset_Tax_OWDV = M("250");
             t.fAsset.fAsset_Adjustment_YTD = M("50");
         },
         {{"net", "500"}, {"adjusted_sale", "500"}, {"tax_new_owdv", "800"}}},
        {"pool adjustment of the long-life pool", kTranPoolAdjustment, D(2023, 7, 1), "1000", 10,
         true,
         [](TTransaction& t, CompanyFileState&) {
             // Pool type -3 at 5 % gives depreciation of 50 and closing 2,000 + 1,000 - 50 =
             // 2,950, with no tax although the code is 10 % inclusive.
             t.fAsset.fAsset_Pooled = true;
             t.fAsset.fAsset_Pool_Type = -3;
             t.fPoolOpeningBalance = M("2000");
         },
         {{"net", "1000"}, {"adjusted_sale", "1000"}, {"sec", "1000"}, {"sec_depn", "50"},
          {"closing", "2950"}}},
        // Change of private use: the adjustment of the year's new entry.
        {"private use from 10 % to 30 %", kTranChangePrivateUse, D(2023, 7, 1), "0", 10, false,
         [](TTransaction& t, CompanyFileState&) {
             // A tax value of 1,000 moving from 10 % to 30 % private use gives an adjustment of 20
             // % of 1,000 = 200.
             TPrivateUseList& list = t.fAsset.fPrivateUseList;
             list.fTaxDepreciationMethod = 0;
             list.fTaxValue = M("1000");
             TPrivateUse first;
             first.fPrivateUse_From = D(2020, 8, 1);
             first.fPrivateUse_Private_Use = 10;
             list.Add(first);
             t.fNewPrivateUse = 30;
         },
         {{"private_use_adj", "200"}}},
        {"types without amounts rules: freeze", kTranFreeze, in_year, "0", 10, false, nullptr,
         {}},
    };
    // All cases run in one test, and the SCOPED_TRACE in Run names the case that fails.
    for (const AmountCase& c : cases) Run(c);
}

// A date of serial 0 counts as no date: results are zeroed and only History_Temp = 1 rows are
// removed.
TEST_F(TransactionAmountsTest, NoDateClearsTheResultsAndTheTemporaryHistory) {
    Db().Execute(
        "INSERT INTO tblHistory (History_Asset_Seq, History_Temp, History_Description) "
        "VALUES (1, 1, 'temporary'), (1, 0, 'kept')");
    TTransaction t(file_);
    t.Clear();
    t.fTransactionType = kTranVoluntaryDisposal;
    t.fTaxGainLoss = M("5");
    t.fTransactionDate = Date::FromSerial(0);
    t.CalculateAllAmounts();
    EXPECT_EQ(t.fTaxGainLoss, Money());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Temp = 1"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory"), 1);
}

// With the offset ticked the planted allocation row stays; once the offset is unticked,
// recalculating deletes every tblBalanceEntry row.
TEST_F(TransactionAmountsTest, ClearingTheOffsetEmptiesTheAllocationList) {
    Db().Execute("INSERT INTO tblBalanceEntry DEFAULT VALUES");
    TTransaction t(file_);
    StandardAsset(t);
    t.fTransactionType = kTranInvoluntaryDisposal;
    t.fTransactionDate = D(2024, 3, 15);
    t.fTransactionAmountDisplayed = M("12000");
    t.fApplyBalancingCharge = true;
    t.CalculateSaleAmount();
    t.CalculateAllAmounts();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblBalanceEntry"), 1);
    t.fApplyBalancingCharge = false;
    t.CalculateAllAmounts();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblBalanceEntry"), 0);
}

}  // namespace
}  // namespace quillfen
