// A generated register of assets entered part-way through their lives, through the
// asset editor as a person would enter them: every stored opening value equals what
// the depreciation engine works out for the stored asset, and what rolling the asset
// forward year by year from its date in service gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "common/fin_year.h"
#include "common/limits.h"
#include "model/assets/asset_editor.h"
#include "model/depreciation/depreciation_loader.h"
#include "support/company_fixture.h"
#include "support/recording_prompter.h"

namespace quillfen {
namespace {

constexpr int64_t kOfficeEquipment = 1;
constexpr int64_t kComputers = 2;
constexpr int64_t kFurniture = 3;
constexpr int64_t kMotorVehicles = 4;

struct Generated {
    int64_t group;
    Date in_service;
    Money price;
    int book_method;
    int tax_method;
    int book_convention;
    int tax_convention;
    double book_life;
    double tax_life;
    double private_use;
    bool accelerated;
};

Date RandomDate(std::mt19937& random, Date from, Date to) {
    std::uniform_int_distribution<int> days(0, DaysBetween(from, to));
    return from.AddDays(days(random));
}

std::vector<Generated> GenerateRegister(unsigned seed, int count) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const double lives[] = {2, 2.5, 3, 4, 5, 6.67, 7, 8, 10, 13.33, 15, 20, 40};
    std::vector<Generated> assets;
    for (int i = 0; i < count; ++i) {
        Generated g{};
        const int64_t groups[] = {kOfficeEquipment, kComputers, kFurniture, kMotorVehicles};
        g.group = groups[pick(4)];
        // Some in the years of accelerated depreciation, the rest across two decades.
        g.accelerated = pick(5) == 0;
        g.in_service =
            g.accelerated
                ? RandomDate(random, Date::FromYMD(2020, 3, 12), Date::FromYMD(2021, 6, 30))
                : RandomDate(random, Date::FromYMD(2003, 7, 1), Date::FromYMD(2023, 6, 30));
        // An accelerated first period on the first day of a year is left to the year
        // itself (it opens and closes on that day).
        if (g.accelerated && g.in_service == Date::FromYMD(2020, 7, 1)) {
            g.in_service = g.in_service.AddDays(1);
        }
        const Money limit = CarLimit(g.in_service);
        const int64_t room_cents = (LCTThreshold(false, g.in_service) - limit).Raw() / 100;
        if (g.group == kMotorVehicles && room_cents > 2) {
            // Above the car limit, below the luxury car tax threshold.
            g.price = limit + Money::FromCents(std::uniform_int_distribution<int64_t>(
                                  1, room_cents - 1)(random));
        } else if (g.group == kMotorVehicles) {
            // Where the threshold is the car limit: below both.
            g.price = limit - Money::FromCents(
                                  std::uniform_int_distribution<int64_t>(100, 2'000'000)(random));
        } else {
            g.price =
                Money::FromCents(std::uniform_int_distribution<int64_t>(50'000, 9'000'000)(random));
        }
        g.book_method = pick(2) == 0 ? kMethodDiminishingValue : kMethodPrimeCost;
        g.tax_method = pick(2) == 0 ? kMethodDiminishingValue : kMethodPrimeCost;
        g.book_convention = pick(4);
        g.tax_convention = pick(4);
        g.book_life = lives[pick(13)];
        g.tax_life = lives[pick(13)];
        const double private_uses[] = {0, 0, 10, 37.5, 80};
        g.private_use = private_uses[pick(5)];
        assets.push_back(g);
    }
    return assets;
}

// Enters one asset page by page and saves it; its key.
int64_t EnterAsset(AssetEditor& e, const Generated& g, int number) {
    e.OpenNew();
    EXPECT_TRUE(e.SetName("Asset " + std::to_string(number)));
    EXPECT_TRUE(e.SetGroup(g.group));
    EXPECT_TRUE(e.LeaveFirstPage());
    EXPECT_TRUE(e.SetPurchaseDate(g.in_service));
    EXPECT_TRUE(e.SetPurchasePrice(g.price));
    EXPECT_TRUE(e.SetMethod(kBookSide, g.book_method));
    EXPECT_TRUE(e.SetMethod(kTaxSide, g.tax_method));
    EXPECT_TRUE(e.SetLife(kBookSide, g.book_life));
    EXPECT_TRUE(e.SetLife(kTaxSide, g.tax_life));
    EXPECT_TRUE(e.SetCalculated(kBookSide, g.book_convention));
    EXPECT_TRUE(e.SetCalculated(kTaxSide, g.tax_convention));
    EXPECT_TRUE(e.SetPrivateUse(g.private_use));
    if (g.accelerated) {
        EXPECT_TRUE(e.SetFlag(AssetFlag::AcceleratedDepreciation, true));
    }
    const AssetEditOutcome saved = e.Ok();
    EXPECT_TRUE(saved) << saved.message;
    return e.Asset().fAsset_Seq;
}

// The opening values of the open year reached by depreciating the asset one year after
// another, each year opening with the value the year before closed with.
struct Rolled {
    Money book_owdv, tax_owdv, tax_notional;
    int years = 0;
};
Rolled RollForward(const TAsset& asset, const EngineYear& open_year) {
    Rolled rolled;
    EngineAsset a = asset.GetEngineAsset();
    rolled.book_owdv = a.cost;
    rolled.tax_owdv = a.cost;
    rolled.tax_notional = a.cost_limit;
    FinYear year = FinYearOf(a.date_acquired, open_year.first_month);
    while (year.start < open_year.fin_year_start) {
        EngineYear y = open_year;
        y.fin_year_start = year.start;
        y.fin_year_end = year.end;
        a.book_owdv = rolled.book_owdv;
        a.tax_owdv = rolled.tax_owdv;
        a.tax_owdv_notional = rolled.tax_notional;
        TDepreciationForPeriodList periods;
        BuildBookPeriods(a, y, {}, periods);
        rolled.book_owdv = Money::FromDouble(YearToDateBook(periods, year.end, a, y).BookWDV);
        BuildTaxPeriods(a, y, {}, Money(), periods);
        const TDepreciationYTD tax = YearToDateTax(periods, year.end, a, y);
        rolled.tax_owdv = Money::FromDouble(tax.TaxWDV);
        rolled.tax_notional = Money::FromDouble(tax.TaxWDVNotional);
        ++rolled.years;
        year = FinYearOf(year.end.AddDays(1), open_year.first_month);
    }
    return rolled;
}

class EnteredMidLife : public ::testing::Test {
  protected:
    // A register of `count` generated assets in a file that keeps (or not) the rates
    // of assets from before 21 September 1999.
    void Enter(bool rate_before_99, unsigned seed, int count) {
        test::CreateCompanyFile(folder_, file_);
        file_.Db().Execute("UPDATE tblSystem SET System_RateBefore99 = ?", rate_before_99 ? 1 : 0);
        file_.LoadSystemSettings();
        AssetEditor editor(file_);
        const std::vector<Generated> generated = GenerateRegister(seed, count);
        for (size_t i = 0; i < generated.size(); ++i) {
            SCOPED_TRACE(i);
            keys_.push_back(EnterAsset(editor, generated[i], static_cast<int>(i)));
        }
    }

    // Every stored opening value against the engine, exactly, and against rolling
    // forward, within a cent a year for the rounding of each year's figure.
    void ExpectOpeningValuesHold() {
        const EngineYear year = EngineYearOf(file_.State());
        for (int64_t key : keys_) {
            SCOPED_TRACE("asset key " + std::to_string(key));
            TAsset a(file_);
            ASSERT_TRUE(a.LoadFromFile(key));
            const BookOpening book = CalcBookOpening(a.GetEngineAsset(), year);
            const TaxOpening tax = CalcTaxOpening(a.GetEngineAsset(), year);
            EXPECT_EQ(a.fAsset_Book_Prior_Depn, book.prior);
            EXPECT_EQ(a.fAsset_Book_OWDV, book.owdv);
            EXPECT_EQ(a.fAsset_Tax_Prior_Depn, tax.prior);
            EXPECT_EQ(a.fAsset_Tax_Prior_Claimable, tax.prior_claimable);
            EXPECT_EQ(a.fAsset_Tax_OWDV, tax.owdv);
            EXPECT_EQ(a.fAsset_Tax_OWDV_Notional, tax.owdv_notional);
            EXPECT_EQ(a.fAsset_Book_Prior_Depn + a.fAsset_Book_OWDV, a.fAsset_Cost);
            EXPECT_EQ(a.fAsset_Tax_Prior_Depn + a.fAsset_Tax_OWDV, a.fAsset_Cost);

            const Rolled rolled = RollForward(a, year);
            const int64_t cents = std::max(1, rolled.years);
            EXPECT_LE(std::llabs((a.fAsset_Book_OWDV - rolled.book_owdv).Raw()), cents * 100)
                << a.fAsset_Book_OWDV.ToDouble() << " rolled " << rolled.book_owdv.ToDouble();
            EXPECT_LE(std::llabs((a.fAsset_Tax_OWDV - rolled.tax_owdv).Raw()), cents * 100)
                << a.fAsset_Tax_OWDV.ToDouble() << " rolled " << rolled.tax_owdv.ToDouble();
            EXPECT_LE(std::llabs((a.fAsset_Tax_OWDV_Notional - rolled.tax_notional).Raw()),
                      cents * 100)
                << a.fAsset_Tax_OWDV_Notional.ToDouble() << " rolled "
                << rolled.tax_notional.ToDouble();
        }
    }

    test::TempFolder folder_;
    test::RecordingPrompter prompter_;
    CompanyFile file_{prompter_};
    std::vector<int64_t> keys_;
};

TEST_F(EnteredMidLife, StoredOpeningValuesAreTheEnginesAndTheRolledForwardOnes) {
    Enter(false, 20240701, 60);
    ExpectOpeningValuesHold();
}

// Files are created keeping the rates of assets from before 21 September 1999; that
// setting must not bend later assets' prior years to their rounded rates. Needs prior
// depreciation to take the rate rule only where it applies.
TEST_F(EnteredMidLife, RatesKeptForOldAssetsLeaveLaterOnesAlone) {
    Enter(true, 20240702, 60);
    ExpectOpeningValuesHold();
}

}  // namespace
}  // namespace quillfen
