/*
 * Checks which tax depreciation methods an asset is offered and which one is picked by default,
 * from its file settings, group type, in-service date, cost and tax life. ThisYearsAsset builds
 * the base MethodContext, and the other helpers copy it and change a few fields, so each case
 * states only what differs. OfferedTaxMethods gives the ordered list, and ChooseTaxMethod picks
 * from a list it is given. AssignTaxMethod returns both the list and the pick, or nothing when no
 * choice is made. MethodFileSettingsFor turns an open file's state into the file settings these
 * contexts carry.
 */
#include "model/depreciation/depreciation_methods.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/tax_regime.h"

namespace quillfen {
namespace {

// Two-letter aliases keep the expected lists short. Order matters, since whole vectors are
// compared.
constexpr int DV = kMethodDiminishingValue;
constexpr int PC = kMethodPrimeCost;
constexpr int ND = kMethodNonDepreciable;
constexpr int FD = kMethodFullDepreciation;
constexpr int LV = kMethodPooledLowValue;
constexpr int GP = kMethodPooledGeneral;
constexpr int LL = kMethodPooledLongLife;
constexpr int SW = kMethodPooledSoftware;

// Local helpers so the contexts read as plain dates and whole-dollar costs.
Date D(int y, int m, int d) {
    return Date::FromYMD(y, m, d);
}

Money Dollars(int64_t dollars) {
    return Money::FromDollars(dollars);
}

// An asset bought this year in an Australian file for the year to 30 June 2024: small
// business entity rules in force, not itself a small business entity, low-value
// pooling up to $1,000.
MethodContext ThisYearsAsset() {
    // In service on 1 August 2023, inside the year starting 1 July 2023. Cases that move this date
    // before or after the year show how the pooling offers change.
    MethodContext c;
    c.file.country_index = kCountryAustralia;
    c.file.sbe_rules = true;
    c.file.pooling = true;
    c.file.pooling_limit = Dollars(1'000);
    c.file.fin_year_start = D(2023, 7, 1);
    c.group_type = kGroupGeneral;
    c.group_tax_method = DV;
    c.in_service = D(2023, 8, 1);
    c.cost = Dollars(5'000);
    // A five-year life keeps the base asset out of the long-life cases, which use a life of 25 or
    // more.
    c.tax_life = 5;
    return c;
}

// The same asset with the file's small business entity flag on.
MethodContext SmallBusinessEntity() {
    MethodContext c = ThisYearsAsset();
    c.file.sts = true;
    return c;
}

// A file for the year to 30 June 2001, before the small business entity rules.
MethodContext Before2002(bool large_business) {
    // The file's year and the in-service date both move back to the year to June 2001 with
    // sbe_rules off. The flag passed in decides which kind of business is tested.
    MethodContext c = ThisYearsAsset();
    c.file.sbe_rules = false;
    c.file.large_business = large_business;
    c.file.fin_year_start = D(2000, 7, 1);
    c.in_service = D(2000, 8, 1);
    return c;
}

// A software-group asset on the software pool method, varying only in date and cost, the two
// things the software cases turn on.
MethodContext Software(Date in_service, Money cost) {
    MethodContext c = ThisYearsAsset();
    c.group_type = kGroupSoftware;
    c.group_tax_method = SW;
    c.in_service = in_service;
    c.cost = cost;
    return c;
}

// One row of the offering table. The asset is a factory, so each case builds a fresh context.
struct OfferCase {
    const char* what;
    std::function<MethodContext()> asset;
    std::vector<int> expected;
};

TEST(DepreciationMethodsTest, TaxMethodsOffered) {
    const OfferCase cases[] = {
        // General assets and motor vehicles.
        {"in service 30 June 2000",
         [] {
             MethodContext c = SmallBusinessEntity();
             // A small business entity's asset in service on 30 June 2000 is not offered the
             // general pool.
             c.in_service = D(2000, 6, 30);
             return c;
         },
         {FD, DV, PC, ND}},
        {"before the SBE rules, small business",
         [] { return Before2002(false); },
         {FD, DV, PC, ND}},
        {"large business, pooling, cost below the limit",
         [] {
             // A large business before 2002 with pooling: a cost below the 1,000 limit leaves only
             // the low-value pool or not depreciating.
             MethodContext c = Before2002(true);
             c.cost = Dollars(500);
             return c;
         },
         {LV, ND}},
        {"large business, pooling, cost at the limit",
         [] {
             // At exactly the limit the low-value pool is gone, so only costs strictly below the
             // limit qualify.
             MethodContext c = Before2002(true);
             c.cost = Dollars(1'000);
             return c;
         },
         {DV, PC, ND}},
        {"large business, pooling, cost 0",
         [] {
             // A zero cost is not treated as below the limit.
             MethodContext c = Before2002(true);
             c.cost = Money();
             return c;
         },
         {DV, PC, ND}},
        {"large business without pooling",
         [] {
             // Without pooling the low-value pool is not offered, even at 500.
             MethodContext c = Before2002(true);
             c.file.pooling = false;
             c.cost = Dollars(500);
             return c;
         },
         {DV, PC, ND}},
        {"small business entity", [] { return SmallBusinessEntity(); }, {FD, DV, PC, GP, ND}},
        {"small business entity, life 25 before July 2012",
         [] {
             // A life of 25 with the asset in service before July 2012 swaps the general pool for
             // the long-life pool. A life of 24.99 keeps the general pool, and from July 2012 even
             // a life of 40 does.
             MethodContext c = SmallBusinessEntity();
             c.in_service = D(2012, 6, 30);
             c.tax_life = 25;
             return c;
         },
         {FD, DV, PC, LL, ND}},
        {"small business entity, life 24.99 before July 2012",
         [] {
             MethodContext c = SmallBusinessEntity();
             c.in_service = D(2012, 6, 30);
             c.tax_life = 24.99;
             return c;
         },
         {FD, DV, PC, GP, ND}},
        {"small business entity, life 40 from July 2012",
         [] {
             MethodContext c = SmallBusinessEntity();
             c.in_service = D(2012, 7, 1);
             c.tax_life = 40;
             return c;
         },
         {FD, DV, PC, GP, ND}},
        {"small business entity, motor vehicle",
         [] {
             MethodContext c = SmallBusinessEntity();
             // A 60,000 motor vehicle gets the same list as a general asset.
             c.group_type = kGroupMotorVehicles;
             c.cost = Dollars(60'000);
             c.tax_life = 8;
             return c;
         },
         {FD, DV, PC, GP, ND}},
        {"pooling, acquired in an earlier year, any cost",
         [] {
             MethodContext c = ThisYearsAsset();
             // In service the day before the year starts, the low-value pool is offered even at
             // 5,000, above the limit.
             c.in_service = D(2023, 6, 30);
             return c;
         },
         {FD, LV, DV, PC, ND}},
        {"pooling, this year, cost just below the limit",
         [] {
             MethodContext c = ThisYearsAsset();
             // 999.99 is one cent under the 1,000 limit, so the low-value pool is offered.
             c.cost = Money::FromCents(99'999);
             return c;
         },
         {FD, LV, DV, PC, ND}},
        {"pooling, this year, cost at the limit",
         [] {
             MethodContext c = ThisYearsAsset();
             c.cost = Dollars(1'000);
             return c;
         },
         {FD, DV, PC, ND}},
        {"pooling, bought after this year, cost below the limit",
         [] {
             MethodContext c = ThisYearsAsset();
             // An asset in service after this year, costing 800, is offered the low-value pool
             // just as one from this year would be.
             c.in_service = D(2024, 8, 1);
             c.cost = Dollars(800);
             return c;
         },
         {FD, LV, DV, PC, ND}},
        {"without pooling",
         [] {
             MethodContext c = ThisYearsAsset();
             c.file.pooling = false;
             c.in_service = D(2023, 6, 30);
             return c;
         },
         {FD, DV, PC, ND}},
        {"New Zealand file",
         [] {
             MethodContext c = ThisYearsAsset();
             // A New Zealand file with pooling off gets the plain four.
             c.file.country_index = kCountryNewZealand;
             c.file.pooling = false;
             return c;
         },
         {FD, DV, PC, ND}},
        // Buildings and capital works.
        {"capital works",
         [] {
             MethodContext c = SmallBusinessEntity();
             c.group_type = kGroupBuildings;
             // Capital works is never offered the general pool, even for a small business entity.
             // A buildings-group asset that is not capital works gets the same list as a general
             // asset.
             c.capital_works = true;
             return c;
         },
         {FD, DV, PC, ND}},
        {"buildings group, asset not capital works, small business entity",
         [] {
             MethodContext c = SmallBusinessEntity();
             c.group_type = kGroupBuildings;
             return c;
         },
         {FD, DV, PC, GP, ND}},
        {"buildings group, asset not capital works, pooling",
         [] {
             MethodContext c = ThisYearsAsset();
             c.group_type = kGroupBuildings;
             c.cost = Dollars(600);
             return c;
         },
         {FD, LV, DV, PC, ND}},
        // Software.
        {"software from 11 May 1998",
         [] { return Software(D(1998, 5, 11), Dollars(5'000)); },
         {SW, ND}},
        {"software before 11 May 1998",
         [] { return Software(D(1998, 5, 10), Dollars(5'000)); },
         {DV, PC, ND}},
        {"software before 11 May 1998 at the write-off limit",
         [] { return Software(D(1998, 5, 10), Dollars(300)); },
         {DV, PC, ND, FD}},
        {"software before 11 May 1998 just above the limit",
         [] { return Software(D(1998, 5, 10), Money::FromCents(30'001)); },
         {DV, PC, ND}},
        {"software before 11 May 1998, cost 0",
         [] { return Software(D(1998, 5, 10), Money()); },
         {DV, PC, ND}},
        {"software pooled before July 2000, cheap",
         [] { return Software(D(1999, 1, 1), Dollars(200)); },
         {SW, ND, FD}},
        {"software from July 2000, cheap",
         [] { return Software(D(2000, 7, 1), Dollars(200)); },
         {SW, ND}},
        {"software, New Zealand file, under its limit",
         [] {
             // In the software cases, assets from 11 May 1998 get only SW and ND. Before that date
             // they get DV, PC and ND, with FD appended last when the cost is above zero and at
             // most 300. Cheap software in service before July 2000 also gets FD appended after SW
             // and ND. Here, a pre-1998 asset costing 450 in a New Zealand file gets FD appended
             // too.
             MethodContext c = Software(D(1997, 1, 1), Dollars(450));
             c.file.country_index = kCountryNewZealand;
             return c;
         },
         {DV, PC, ND, FD}},
        {"software, small business entity, 1000",
         [] {
             // A small business entity's pre-1998 software costing 1,000 also gets FD appended.
             MethodContext c = Software(D(1997, 1, 1), Dollars(1'000));
             c.file.sts = true;
             return c;
         },
         {DV, PC, ND, FD}},
        {"unknown group type",
         [] {
             MethodContext c = ThisYearsAsset();
             // A group type the rules do not know yields an empty list rather than a default.
             c.group_type = 4;
             return c;
         },
         {}},
    };
    // Each case builds its context fresh, and its text labels any failure.
    for (const OfferCase& c : cases) {
        EXPECT_EQ(OfferedTaxMethods(c.asset()), c.expected) << c.what;
    }
}

TEST(DepreciationMethodsTest, BookMethodsAreAlwaysTheSameFour) {
    // The book list takes no context and is in a different order from the tax lists.
    EXPECT_EQ(OfferedBookMethods(), (std::vector<int>{DV, PC, FD, ND}));
}

// The shown list is what AssignTaxMethod returns, and it can be longer than the offered list when
// a remembered method is appended. The chosen method is its pick.
struct ChoiceCase {
    const char* what;
    std::function<MethodContext()> asset;
    std::vector<int> shown;
    int chosen;
};

TEST(DepreciationMethodsTest, DefaultTaxMethod) {
    const ChoiceCase cases[] = {
        // The immediate write-off threshold (20,000 for a small business entity, 300 for
        // others from July 2023): below it the asset is written off at once.
        {"small business entity below the threshold",
         [] {
             MethodContext c = SmallBusinessEntity();
             // 19,999.99 is just under the 20,000 threshold and is written off. At 20,000 the
             // default moves to the general pool.
             c.cost = Money::FromCents(1'999'999);
             return c;
         },
         {FD, DV, PC, GP, ND},
         FD},
        {"small business entity at the threshold goes to the general pool",
         [] {
             MethodContext c = SmallBusinessEntity();
             c.cost = Dollars(20'000);
             return c;
         },
         {FD, DV, PC, GP, ND},
         GP},
        {"small business entity, no limit from 6 October 2020",
         [] {
             MethodContext c = SmallBusinessEntity();
             // In service after 6 October 2020, even 2,000,000 goes to immediate write-off.
             c.in_service = D(2020, 11, 1);
             c.cost = Dollars(2'000'000);
             return c;
         },
         {FD, DV, PC, GP, ND},
         FD},
        {"other business below 300",
         [] {
             MethodContext c = ThisYearsAsset();
             // Other businesses: 299.99 is written off. At 300 the low-value pool is chosen when
             // pooling is on, and otherwise the group's method.
             c.cost = Money::FromCents(29'999);
             return c;
         },
         {FD, LV, DV, PC, ND},
         FD},
        {"other business at 300 goes to the low-value pool",
         [] {
             MethodContext c = ThisYearsAsset();
             c.cost = Dollars(300);
             return c;
         },
         {FD, LV, DV, PC, ND},
         LV},
        {"other business at 300 without pooling takes the group's method",
         [] {
             MethodContext c = ThisYearsAsset();
             c.file.pooling = false;
             c.cost = Dollars(300);
             c.group_tax_method = PC;
             return c;
         },
         {FD, DV, PC, ND},
         PC},
        {"earlier year's asset below the pooling limit takes the group's method",
         [] {
             MethodContext c = ThisYearsAsset();
             // An earlier year's asset below the pooling limit is offered LV, but the group's DV
             // is chosen.
             c.in_service = D(2019, 6, 30);
             c.cost = Dollars(500);
             return c;
         },
         {FD, LV, DV, PC, ND},
         DV},
        {"long-life asset of a small business entity takes the group's method",
         [] {
             MethodContext c = SmallBusinessEntity();
             // A long-life asset is offered LL, but the group's PC is chosen.
             c.in_service = D(2011, 8, 1);
             c.tax_life = 30;
             c.cost = Dollars(50'000);
             c.group_tax_method = PC;
             return c;
         },
         {FD, DV, PC, LL, ND},
         PC},
        {"motor vehicle of a small business entity",
         [] {
             MethodContext c = SmallBusinessEntity();
             c.group_type = kGroupMotorVehicles;
             c.cost = Dollars(60'000);
             c.tax_life = 8;
             return c;
         },
         {FD, DV, PC, GP, ND},
         GP},
        // A step whose method is not offered falls through.
        {"large business: write-off not offered, low-value pool chosen",
         [] {
             // 250 is under the 300 threshold, but FD is not offered to this large business, so
             // the next step, the low-value pool, is taken.
             MethodContext c = Before2002(true);
             c.cost = Dollars(250);
             return c;
         },
         {LV, ND},
         LV},
        {"group's method not offered: the second entry",
         [] {
             MethodContext c = Before2002(true);
             c.file.pooling = false;
             // The group's FD is not in the list, so the choice falls to the second entry, PC,
             // rather than the first.
             c.group_tax_method = FD;
             return c;
         },
         {DV, PC, ND},
         PC},
        {"no group method: the second entry",
         [] {
             MethodContext c = Before2002(true);
             c.file.pooling = false;
             // No group method at all gives the same second-entry fallback.
             c.group_tax_method = kMethodNotChosen;
             return c;
         },
         {DV, PC, ND},
         PC},
        // An edited asset keeps its method, shown even when no longer offered.
        {"remembered method offered",
         [] {
             MethodContext c = SmallBusinessEntity();
             c.cost = Dollars(100);
             // A remembered PC wins over the write-off that a cost of 100 would otherwise get.
             c.remembered_method = PC;
             return c;
         },
         {FD, DV, PC, GP, ND},
         PC},
        {"remembered method not offered",
         [] {
             MethodContext c = Before2002(true);
             c.cost = Dollars(500);
             // A remembered DV that is not offered is appended to the shown list and still chosen.
             c.remembered_method = DV;
             return c;
         },
         {LV, ND, DV},
         DV},
        // Outside Australia the threshold is 500.
        {"New Zealand below 500",
         [] {
             MethodContext c = ThisYearsAsset();
             c.file.country_index = kCountryNewZealand;
             c.file.pooling = false;
             // New Zealand uses 500: 499.99 is written off, and 500 takes the group's DV.
             c.cost = Money::FromCents(49'999);
             return c;
         },
         {FD, DV, PC, ND},
         FD},
        {"New Zealand at 500",
         [] {
             MethodContext c = ThisYearsAsset();
             c.file.country_index = kCountryNewZealand;
             c.file.pooling = false;
             c.cost = Dollars(500);
             return c;
         },
         {FD, DV, PC, ND},
         DV},
        {"software from 11 May 1998",
         [] { return Software(D(2023, 8, 1), Dollars(100)); },
         {SW, ND},
         SW},
        {"cheap software before July 2000",
         [] { return Software(D(1998, 1, 1), Dollars(200)); },
         {DV, PC, ND, FD},
         FD},
        {"capital works",
         [] {
             MethodContext c = ThisYearsAsset();
             c.group_type = kGroupBuildings;
             c.capital_works = true;
             c.cost = Dollars(400'000);
             // Capital works at 400,000 takes the group's ND even though FD is offered.
             c.group_tax_method = ND;
             return c;
         },
         {FD, DV, PC, ND},
         ND},
    };
    for (const ChoiceCase& c : cases) {
        const std::optional<TaxMethodChoice> choice = AssignTaxMethod(c.asset());
        // ASSERT rather than EXPECT, because an empty optional must not be dereferenced on the
        // next lines.
        ASSERT_TRUE(choice.has_value()) << c.what;
        EXPECT_EQ(choice->methods, c.shown) << c.what;
        EXPECT_EQ(choice->method, c.chosen) << c.what;
    }
}

// With a zero cost, AssignTaxMethod makes no choice. ChooseTaxMethod on the offered list returns
// the current PC rather than the remembered DV.
TEST(DepreciationMethodsTest, NothingIsChosenWhileTheCostIsZero) {
    MethodContext c = SmallBusinessEntity();
    c.cost = Money();
    c.current_method = PC;
    c.remembered_method = DV;
    EXPECT_FALSE(AssignTaxMethod(c).has_value());
    EXPECT_EQ(ChooseTaxMethod(c, OfferedTaxMethods(c)), PC);
}

TEST(DepreciationMethodsTest, LastResortsOfTheChoice) {
    MethodContext c = ThisYearsAsset();
    c.group_tax_method = kMethodNotChosen;
    c.cost = Dollars(50'000);
    // With no group method and a 50,000 cost, a one-entry list yields that entry and an empty list
    // yields kMethodNotChosen.
    EXPECT_EQ(ChooseTaxMethod(c, {ND}), ND);
    EXPECT_EQ(ChooseTaxMethod(c, {}), kMethodNotChosen);
    c.group_type = 9;
    // Unlike the zero-cost case, an unknown group type still returns a choice, with an empty list
    // and nothing chosen.
    const std::optional<TaxMethodChoice> choice = AssignTaxMethod(c);
    ASSERT_TRUE(choice.has_value());
    EXPECT_TRUE(choice->methods.empty());
    EXPECT_EQ(choice->method, kMethodNotChosen);
}

TEST(DepreciationMethodsTest, SettingsOfTheOpenFile) {
    CompanyFileState state;
    state.CountryIndex = kCountryAustralia;
    state.STS = true;
    state.Pooling = false;
    state.FinYearStart = D(2023, 7, 1);
    state.Regime = RegimeFlagsFor(2024, 6, false);

    MethodContext c;
    // The pooling limit is passed separately from the file state.
    c.file = MethodFileSettingsFor(state, Dollars(1'000));
    c.in_service = D(2023, 9, 1);
    c.cost = Dollars(25'000);
    c.tax_life = 10;
    const std::optional<TaxMethodChoice> sts = AssignTaxMethod(c);
    ASSERT_TRUE(sts.has_value());
    EXPECT_EQ(sts->methods, (std::vector<int>{FD, DV, PC, GP, ND}));
    // A small business entity at 25,000, above the 20,000 threshold, gets the general pool.
    EXPECT_EQ(sts->method, GP);

    // A large business in the year to 30 June 2001 with pooling.
    state.STS = false;
    // The same state, switched to a large business with pooling in the year to June 2001, gives a
    // 700 asset under the 1,000 limit only LV and ND.
    state.IsLargeBusiness = true;
    state.Pooling = true;
    state.FinYearStart = D(2000, 7, 1);
    state.Regime = RegimeFlagsFor(2001, 6, true);
    c.file = MethodFileSettingsFor(state, Dollars(1'000));
    c.in_service = D(2000, 9, 1);
    c.cost = Dollars(700);
    EXPECT_EQ(OfferedTaxMethods(c), (std::vector<int>{LV, ND}));
}

}  // namespace
}  // namespace quillfen
