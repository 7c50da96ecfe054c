// An asset's private-use history: the adjustment a change causes, the rate a pooled
// asset's changes are measured against, the averages while pooled, and what the asset
// asks of the history.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/depreciation/depreciation_settings.h"
#include "model/assets/private_use_list.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using Entries = std::vector<std::pair<Date, double>>;

// The year 1 July 2023 - 30 June 2024.
const Date kYearStart = D(2023, 7, 1);
constexpr int kFirstMonth = 7;

// Builds a list from (from, percent) pairs in the order given and sets the pooled date, not
// entered by default. It clears fIsDirty so a test can tell whether a later call marks the list
// changed.
TPrivateUseList ListOf(const Entries& entries, Date pooled = Date::NotEntered()) {
    TPrivateUseList list;
    for (const auto& [from, percent] : entries) {
        TPrivateUse entry;
        entry.fPrivateUse_From = from;
        entry.fPrivateUse_Private_Use = percent;
        list.Add(entry);
    }
    list.fDatePooled = pooled;
    list.fIsDirty = false;
    return list;
}

// The fixture supplies a company file and database for the tests that pass file_ or call Db(); the
// plain TESTs below need neither.
class PrivateUseListTest : public test::AssetFileTest {};

// Cost and amount pooled $10,000, tax value $2,000; the general pool's later-year rate
// is 30 %, the long-life pool's 5 %. A pool loses value when private use rises and gains
// when it falls, the small-business way of working it out or not.
TEST_F(PrivateUseListTest, AdjustmentOfAChange) {
    // The $10,000 pooled amount is stored on the asset row as well as in the list's fCost below.
    const int64_t seq = AddAsset(test::kOfficeEquipment, "Car");
    Db().Execute("UPDATE tblAsset SET Asset_Amount_Pooled = ? WHERE Asset_Seq = ?",
                 test::Dollars(10'000), seq);
    // Each case gives the tax method, the small-business flag, the pooled date, the existing
    // history, the percentage from the year's start and the adjustment expected.
    struct Case {
        const char* name;
        int method;
        bool sts;
        Date pooled;
        Entries entries;
        double percent;
        Money adjustment;
    };
    const Date none = Date::NotEntered();
    // Worked cases for the year from 1 July 2023. Non-pooled methods multiply the points of change
    // by the $2,000 tax value: 30 to 35 is 5 x 20 = 100. Prime cost measures 25 against the 30 in
    // force at the year's start, giving -100. Pooled cases multiply by 10,000 and by 0.7 or 0.95
    // for each pool year before the year, two from 1 July 2021. Long-life is 20 x 0.95 ^ 2 x
    // 10,000 = 1805, and for a small business entity 20 x 0.95 x 0.975 x 10,000 = 1852.50.
    const Case cases[] = {
        {"Diminishing Value 30 % to 35 %",
         kMethodDiminishingValue,
         false,
         none,
         {{D(2021, 8, 15), 30}},
         35,
         Amount("100.00")},
        {"Prime Cost, measured from the year's opening percentage",
         kMethodPrimeCost,
         false,
         none,
         {{D(2021, 8, 15), 40}, {D(2022, 7, 1), 30}},
         25,
         Amount("-100.00")},
        // 20 points x 0.7 ^ 2 x 10,000.
        {"general pool",
         kMethodPooledGeneral,
         false,
         D(2021, 7, 1),
         {{D(2021, 7, 1), 20}},
         40,
         Amount("-980.00")},
        // 20 points x -10,000 x 0.85 x 0.7.
        {"general pool of a small business entity",
         kMethodPooledGeneral,
         true,
         D(2021, 7, 1),
         {{D(2021, 7, 1), 20}},
         40,
         Amount("-1190.00")},
        // 20 points less x 0.7 ^ 2 x 10,000, and 20 points less x 10,000 x 0.85 x 0.7.
        {"general pool, private use falling",
         kMethodPooledGeneral,
         false,
         D(2021, 7, 1),
         {{D(2021, 7, 1), 40}},
         20,
         Amount("980.00")},
        {"general pool of a small business entity, private use falling",
         kMethodPooledGeneral,
         true,
         D(2021, 7, 1),
         {{D(2021, 7, 1), 40}},
         20,
         Amount("1190.00")},
        {"long-life pool",
         kMethodPooledLongLife,
         false,
         D(2021, 7, 1),
         {{D(2021, 7, 1), 20}},
         40,
         Amount("-1805.00")},
        {"long-life pool of a small business entity",
         kMethodPooledLongLife,
         true,
         D(2021, 7, 1),
         {{D(2021, 7, 1), 20}},
         40,
         Amount("-1852.50")},
        {"a change of exactly 10 points",
         kMethodPooledGeneral,
         false,
         D(2021, 7, 1),
         {{D(2021, 7, 1), 20}},
         30,
         Money()},
        {"a change of just over 10 points",
         kMethodPooledGeneral,
         false,
         D(2021, 7, 1),
         {{D(2021, 7, 1), 20}},
         30.01,
         Amount("-490.49")},
        {"pooled 3 years before the year",
         kMethodPooledGeneral,
         false,
         D(2020, 7, 1),
         {{D(2020, 7, 1), 20}},
         40,
         Amount("-686.00")},
        {"pooled more than 3 years before the year",
         kMethodPooledGeneral,
         false,
         D(2019, 7, 1),
         {{D(2019, 7, 1), 20}},
         40,
         Money()},
        // 20 points x 0.95 ^ 20 x 10,000.
        {"long-life pool for 20 years",
         kMethodPooledLongLife,
         false,
         D(2003, 7, 1),
         {{D(2003, 7, 1), 20}},
         40,
         Amount("-716.9718")},
        {"long-life pool for more than 20 years",
         kMethodPooledLongLife,
         false,
         D(2002, 7, 1),
         {{D(2002, 7, 1), 20}},
         40,
         Money()},
        {"pooled this year", kMethodPooledGeneral, false, D(2023, 9, 1), {}, 40, Money()},
        // Measured from 45: 25 moved less than 10 points, 45 more, after a pool year.
        {"measured from a later change",
         kMethodPooledGeneral,
         false,
         D(2020, 7, 1),
         {{D(2020, 7, 1), 20}, {D(2021, 7, 1), 25}, {D(2022, 7, 1), 45}},
         50,
         Money()},
        {"15 points from a later change",
         kMethodPooledGeneral,
         false,
         D(2020, 7, 1),
         {{D(2020, 7, 1), 20}, {D(2021, 7, 1), 25}, {D(2022, 7, 1), 45}},
         60,
         Amount("-514.50")},
        // A change before the first pool year does not move the rate: still 20.
        {"a change before pooling",
         kMethodPooledGeneral,
         false,
         D(2021, 7, 1),
         {{D(2021, 3, 1), 20}, {D(2021, 6, 1), 40}},
         45,
         Amount("-1225.00")},
        {"not depreciated",
         kMethodNonDepreciable,
         false,
         none,
         {{D(2021, 8, 15), 30}},
         60,
         Money()},
        {"low-value pool",
         kMethodPooledLowValue,
         false,
         D(2021, 7, 1),
         {{D(2021, 7, 1), 20}},
         60,
         Money()},
    };
    // The edge cases trace the same way. Exactly 10 points gives nothing, while 10.01 gives 0.1001
    // x 0.49 x 10,000 = 490.49. Pooled on 1 July 2020 is three years, 0.2 x 0.343 x 10,000 = 686,
    // and four years gives nothing. Twenty long-life years give 0.2 x 0.95 ^ 20 x 10,000 =
    // 716.9718, and twenty-one give nothing. From a rate of 45 pooled three years, 60 is 15 x
    // 0.343 x 100 = 514.50. Before pooling the rate stays 20, so 45 is 25 x 0.49 x 100 = 1225.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPrivateUseList list = ListOf(c.entries, c.pooled);
        list.fPrivateUse_Asset_Seq = seq;
        list.fTaxDepreciationMethod = c.method;
        // Only the long-life and general methods get a pool type; the low-value case is left at 0
        // and expects no adjustment.
        list.fPoolType = c.method == kMethodPooledLongLife  ? kPoolLongLife
                         : c.method == kMethodPooledGeneral ? kPoolGeneral
                                                            : 0;
        list.fSTS = c.sts;
        list.fCost = test::Dollars(10'000);
        list.fTaxValue = test::Dollars(2'000);
        // The new entry starts on the year's first day, the date the pool years in the worked
        // cases are counted to.
        list.fNewPrivateUse.fPrivateUse_From = kYearStart;
        list.fNewPrivateUse.fPrivateUse_Private_Use = c.percent;
        // Streams the amount as plain text so a failing case shows what was computed.
        EXPECT_EQ(list.GetPrivateUseAdjustment(file_), c.adjustment)
            << list.GetPrivateUseAdjustment(file_).ToPlainString();
    }
}

TEST(PrivateUseList, PoolYearsAndChangeRate) {
    const TPrivateUseList pooled = ListOf({}, D(2020, 7, 1));
    // Counts the years begun since pooling: none on the pooled date itself and one a day later, so
    // 1 July 2023 gives three and 2 July 2023 four.
    EXPECT_EQ(pooled.PoolYearsBefore(D(2020, 7, 1)), 0);
    EXPECT_EQ(pooled.PoolYearsBefore(D(2020, 7, 2)), 1);
    EXPECT_EQ(pooled.PoolYearsBefore(D(2023, 7, 1)), 3);
    EXPECT_EQ(pooled.PoolYearsBefore(D(2023, 7, 2)), 4);
    // Anniversaries of 29 February fall on the 28th in other years.
    const TPrivateUseList leap = ListOf({}, D(2020, 2, 29));
    EXPECT_EQ(leap.PoolYearsBefore(D(2023, 2, 28)), 3);
    EXPECT_EQ(leap.PoolYearsBefore(D(2023, 3, 1)), 4);
    // A list never pooled counts no pool years.
    EXPECT_EQ(ListOf({}).PoolYearsBefore(kYearStart), 0);

    // The change rate is the percentage in force before the year starts: zero with no history, and
    // 45 when 45 is the last entry before 1 July 2023.
    EXPECT_EQ(ListOf({}, D(2020, 7, 1)).GetChangeRate(kYearStart), 0);
    EXPECT_EQ(ListOf({{D(2020, 7, 1), 20}, {D(2021, 7, 1), 25}, {D(2022, 7, 1), 45}}, D(2020, 7, 1))
                  .GetChangeRate(kYearStart),
              45);
    // A first entry from the start of the year on counts as no history.
    EXPECT_EQ(ListOf({{kYearStart, 20}}, D(2020, 7, 1)).GetChangeRate(kYearStart), 0);
}

TEST_F(PrivateUseListTest, NewEntryOfTheYear) {
    const int64_t seq =
        AddAsset(test::kOfficeEquipment, "Car", test::Dollars(22'000), D(2021, 8, 15));
    // Empties the private-use table so the counts below see only rows that SaveToFile writes.
    Db().Execute("DELETE FROM tblPrivateUse");
    TPrivateUseList list = ListOf({{D(2021, 8, 15), 30}});
    list.fPrivateUse_Asset_Seq = seq;
    list.fTaxDepreciationMethod = kMethodDiminishingValue;
    list.fTaxValue = test::Dollars(2'000);
    list.fNewPrivateUse.fPrivateUse_From = kYearStart;
    list.fNewPrivateUse.fPrivateUse_Private_Use = 35;
    // Fills in the change from the last entry, 35 - 30 = 5, and the diminishing-value adjustment 5
    // x 2,000 / 100 = 100, and marks the list dirty.
    list.UpdatePrivateUse(file_);
    EXPECT_DOUBLE_EQ(list.fNewPrivateUse.fPrivateUse_Change, 5);
    EXPECT_EQ(list.fNewPrivateUse.fPrivateUse_Adjustment, Amount("100.00"));
    EXPECT_TRUE(list.fIsDirty);

    // Loaded from the year's start, the entry dated on that day comes back as fNewPrivateUse
    // rather than as an item. The earlier entry stays the only item, so the current rate is still
    // 30.
    list.SaveToFile(Db(), seq);
    TPrivateUseList loaded;
    loaded.LoadFromFile(file_, seq, kYearStart);
    ASSERT_EQ(loaded.Items().size(), 1u);
    EXPECT_EQ(loaded.GetCurrentRate(), 30);
    EXPECT_EQ(loaded.fNewPrivateUse.fPrivateUse_From, kYearStart);
    EXPECT_EQ(loaded.fNewPrivateUse.fPrivateUse_Private_Use, 35);
    EXPECT_EQ(loaded.fNewPrivateUse.fPrivateUse_Change, 5);
    EXPECT_EQ(loaded.fNewPrivateUse.fPrivateUse_Adjustment, Amount("100.00"));

    // An entry cleared to no date is never written, whatever it holds.
    loaded.fNewPrivateUse.Clear();
    loaded.fNewPrivateUse.fPrivateUse_Private_Use = 80;
    loaded.fIsDirty = true;
    loaded.SaveToFile(Db(), seq);
    // The one remaining row is the history entry; the cleared year entry was not written back.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?", seq), 1);
    // A date of serial 0 is handled like no date: still only the history row remains.
    loaded.fNewPrivateUse.fPrivateUse_From = Date::FromSerial(0);
    loaded.fIsDirty = true;
    loaded.SaveToFile(Db(), seq);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?", seq), 1);
}

TEST(PrivateUseList, PrivateUseInYearAndAverages) {
    // In service on 15 September 2021, pooled then, in the year that began two years
    // before 1 July 2023; 40 % from 1 July 2022.
    const TPrivateUseList list =
        ListOf({{D(2021, 9, 15), 30}, {D(2022, 7, 1), 40}}, D(2021, 9, 15));
    // Returns the percentage for the year that holds the date. 15 March 2023 falls in 2022-23,
    // where 40 applies from its first day.
    EXPECT_EQ(list.PrivateUseInYear(D(2023, 3, 15), kFirstMonth), 40);
    // The year the asset came into use counts with the percentage it started with.
    EXPECT_EQ(list.PrivateUseInYear(D(2022, 1, 1), kFirstMonth), 30);
    // A date in a year before any entry gives zero.
    EXPECT_EQ(list.PrivateUseInYear(D(2021, 6, 30), kFirstMonth), 0);

    struct Case {
        const char* name;
        TPrivateUseList list;
        double current;
        int years;
        double average;
    };
    const Entries history = {{D(2017, 7, 1), 10}, {D(2019, 7, 1), 20}, {D(2021, 7, 1), 30}};
    // Averages take the current percentage for this year plus each earlier year from the pooled
    // year on, up to the years given. For the list, 50, 40 and 30 average 40. When pooled this
    // year or never pooled, only the current percentage counts.
    const Case cases[] = {
        {"pooled two years before: this year and the two before", list, 50, 4, 40},
        {"pooled this year", ListOf({}, D(2023, 9, 1)), 50, 4, 50},
        {"never pooled", ListOf({{D(2021, 9, 15), 30}}), 25, 4, 25},
        // 40, then 30, 30, 20, 20 for 2022-23 back to 2019-20.
        {"general pool: at most 4 earlier years", ListOf(history, D(2017, 7, 1)), 40, 4, 28},
        // And 10, 10 for 2018-19 and 2017-18.
        {"long-life pool: back to the year pooled", ListOf(history, D(2017, 7, 1)), 40, 20,
         160.0 / 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A double comparison, since the long-life case's 160 / 7 is not exact.
        EXPECT_DOUBLE_EQ(c.list.AveragePrivateUse(c.years, c.current, kYearStart, kFirstMonth),
                         c.average);
    }
}

TEST(PrivateUseList, Grid) {
    TPrivateUseList list = ListOf({{D(2021, 8, 15), 30}});
    TPrivateUse change;
    change.fPrivateUse_From = D(2022, 7, 1);
    change.fPrivateUse_Private_Use = 12.5;
    change.fPrivateUse_Change = -17.5;
    change.fPrivateUse_Adjustment = Amount("-1190");
    list.Add(change);
    // Formats each entry with percentages to two decimals and a % sign, dates day first, and
    // adjustments in dollars with thousands separators and the minus before the $. A first entry
    // built with no change shows 0.00% and $0.00.
    const std::vector<PrivateUseGridRow> rows = list.DisplayToGrid();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].private_use, "30.00%");
    EXPECT_EQ(rows[0].from, "15/08/2021");
    EXPECT_EQ(rows[0].change, "0.00%");
    EXPECT_EQ(rows[0].adjustment, "$0.00");
    EXPECT_EQ(rows[1].private_use, "12.50%");
    EXPECT_EQ(rows[1].change, "-17.50%");
    EXPECT_EQ(rows[1].adjustment, "-$1,190.00");
}

// What the asset asks of its history, as loaded with it.
TEST_F(PrivateUseListTest, AssetQuestions) {
    const int64_t seq =
        AddAsset(test::kOfficeEquipment, "Car", test::Dollars(22'000), D(2021, 8, 15));
    struct Case {
        const char* name;
        Entries entries;
        double asset_private_use;
        double original;
        double previous;       // the asset's: the last entry
        double list_previous;  // the list's: the one before the last
        bool changed_by_10;
    };
    const Date in_service = D(2021, 8, 15);
    // Original is the first entry's percentage only when that entry starts on the in-service date.
    // The list's previous rate is the entry before the last, or the only one. An exact 10-point
    // change counts here, whereas the adjustment above gave nothing for exactly 10. With no
    // private use now, nothing counts as changed.
    const Case cases[] = {
        {"no history", {}, 30, 0, 0, 0, false},
        {"unchanged", {{in_service, 30}}, 30, 30, 30, 30, false},
        {"changed by 15 points", {{in_service, 30}, {D(2022, 7, 1), 45}}, 45, 30, 45, 30, true},
        {"changed by exactly 10 points",
         {{in_service, 30}, {D(2022, 7, 1), 40}},
         40,
         30,
         40,
         30,
         true},
        {"changed by less than 10 points",
         {{in_service, 30}, {D(2022, 7, 1), 39.99}},
         39.99,
         30,
         39.99,
         30,
         false},
        // The first entry does not start on the in-service date: no original percentage.
        {"history from a later date", {{D(2022, 7, 1), 12}}, 12, 0, 12, 12, true},
        {"no private use now", {{in_service, 30}}, 0, 30, 30, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty history and writes its rows straight to the table before
        // the asset loads them.
        Db().Execute("DELETE FROM tblPrivateUse");
        for (const auto& [from, percent] : c.entries) {
            Db().Execute(
                "INSERT INTO tblPrivateUse (PrivateUse_Asset_Seq, PrivateUse_From, "
                "PrivateUse_Private_Use, PrivateUse_Change, PrivateUse_Adjustment) "
                "VALUES (?, ?, ?, 0, 0)",
                seq, from, percent);
        }
        Db().Execute("UPDATE tblAsset SET Asset_Private_Use = ? WHERE Asset_Seq = ?",
                     c.asset_private_use, seq);
        // A fresh asset per case, so nothing loaded by the previous case carries over.
        TAsset asset(file_);
        ASSERT_TRUE(asset.LoadFromFile(seq));
        EXPECT_DOUBLE_EQ(asset.GetOriginalRate(), c.original);
        EXPECT_DOUBLE_EQ(asset.GetPreviousRate(), c.previous);
        EXPECT_DOUBLE_EQ(asset.fPrivateUseList.GetPreviousRate(), c.list_previous);
        EXPECT_EQ(asset.GetChangedByMoreThan10(), c.changed_by_10);
    }

    // Pooled on 15 September 2021: the averages take the years from 2021-22 on.
    Db().Execute("DELETE FROM tblPrivateUse");
    for (const auto& [from, percent] : {std::pair{in_service, 30.0}, {D(2022, 7, 1), 40.0}}) {
        Db().Execute(
            "INSERT INTO tblPrivateUse (PrivateUse_Asset_Seq, PrivateUse_From, "
            "PrivateUse_Private_Use, PrivateUse_Change, PrivateUse_Adjustment) "
            "VALUES (?, ?, ?, 0, 0)",
            seq, from, percent);
    }
    Db().Execute(
        "UPDATE tblAsset SET Asset_Private_Use = 50, Asset_Date_Pooled = ? WHERE Asset_Seq = ?",
        D(2021, 9, 15), seq);
    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(seq));
    // With 50 now, 40 in 2022-23 and 30 in 2021-22, both averages are 120 / 3 = 40. There are only
    // two earlier pool years, so the general limit of four does not cut any.
    EXPECT_DOUBLE_EQ(asset.GetAveragePrivateUseGeneral(), 40);
    EXPECT_DOUBLE_EQ(asset.GetAveragePrivateUseLongLife(), 40);
}

}  // namespace
}  // namespace quillfen
