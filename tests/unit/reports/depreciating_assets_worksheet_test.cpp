// The depreciating assets worksheet: the tblWS1 rows of a small register and the relief
// total of its sales.

#include <gtest/gtest.h>

#include "unit/reports/worksheet_fixture.h"

namespace quillfen::test {
namespace {

class DepreciatingAssetsWorksheetTest : public WorksheetTest {
  public:
    // Each row as "date|description|OUDC|OWDV|sale date|sale value|income|deductible|PU|
    // rate|life|prime cost|diminishing value|CUDC", an empty column as "-".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        auto st = Db().Prepare(
            "SELECT WS1_Date, WS1_Description, WS1_OUDC, WS1_OWDV, WS1_Sale_Date, WS1_Sale_Value, "
            "WS1_Sale_Income, WS1_Sale_Deductible, WS1_PU, WS1_Depn_Rate, WS1_Depn_Life, "
            "WS1_Prime_Cost, WS1_Diminishing_Value, WS1_CUDC FROM tblWS1 ORDER BY WS1_Seq");
        while (st.Step()) {
            std::string row = st.GetDate(0).ToDisplay() + "|" + st.Text(1);
            row += "|" + (st.IsNull(2) ? "-" : st.GetMoney(2).ToFixedString(2));
            row += "|" + (st.IsNull(3) ? "-" : st.GetMoney(3).ToFixedString(2));
            row += "|" + (st.IsNull(4) ? "-" : st.GetDate(4).ToDisplay());
            for (int i = 5; i < 14; ++i)
                row += "|" + (st.IsNull(i) ? "-" : st.GetMoney(i).ToFixedString(2));
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(DepreciatingAssetsWorksheetTest, RowsOfASmallRegister) {
    // 1: from last year, 40 % of 3,000.00 this year.
    AddGroupAsset(kOfficeEquipment, "Copier", Dollars(5'000), D(2022, 7, 1));
    // 2: Prime Cost by its life, 25 % private use.
    const int64_t laptop =
        AddTaxAsset(kOfficeEquipment, "Laptop", Dollars(2'000), D(2023, 7, 1), 1, 4, 25);
    Db().Execute("UPDATE tblAsset SET Asset_Private_Use = 25 WHERE Asset_Seq = ?", laptop);
    // 3: written off at purchase.
    AddTaxAsset(kOfficeEquipment, "Chair", Dollars(400), D(2023, 7, 1), 3, 0, 100);
    // 4: by its rate (rate type 0), which the worksheet shows to two decimals.
    AddTaxAsset(kPlantAndEquipment, "Lathe", Dollars(2'000), D(2024, 1, 1), 0, 16.2, 12.345, 0);
    // 5: sold at a gain with balancing relief.
    const int64_t desk = AddGroupAsset(kOfficeEquipment, "Old Desk", Dollars(3'000), D(2022, 7, 1));
    Sell(desk, D(2024, 1, 1), Dollars(2'500));
    AddTaxTransaction(desk, 3, D(2024, 1, 1), Dollars(1'500), Dollars(1'000), Amount("234.50"),
                      Dollars(1'000));
    // 6: sold for nothing: its written-down value is deductible.
    const int64_t fan =
        AddGroupAsset(kOfficeEquipment, "Broken Fan", Dollars(1'000), D(2022, 7, 1));
    Sell(fan, D(2024, 2, 1), Money());
    AddTaxTransaction(fan, 3, D(2024, 2, 1), Dollars(-480), Money(), Money(), Amount("458.36"));
    // 7: sold at a loss.
    const int64_t phone =
        AddGroupAsset(kOfficeEquipment, "Old Phone", Dollars(1'000), D(2022, 7, 1));
    Sell(phone, D(2024, 3, 1), Dollars(100));
    AddTaxTransaction(phone, 4, D(2024, 3, 1), Dollars(-150), Money(), Money(), Dollars(250));
    // 8: written off; an earlier revaluation carries a written-down value of its own.
    const int64_t screen =
        AddGroupAsset(kOfficeEquipment, "Cracked Screen", Dollars(500), D(2022, 7, 1));
    WriteOff(screen, D(2024, 4, 1));
    AddTaxTransaction(screen, 10, D(2023, 9, 1), Money(), Money(), Money(), Dollars(999));
    AddTaxTransaction(screen, 6, D(2024, 4, 1), Money(), Money(), Money(), Dollars(240));
    // 9: a description that makes the line longer than 75 characters.
    AddGroupAsset(kOfficeEquipment,
                  "Ergonomic standing desk with electric height adjustment and cable tray",
                  Dollars(1'000), D(2023, 7, 1));
    // Not on the worksheet: pooled, not depreciated, written off at purchase last year.
    PoolLowValue(AddGroupAsset(kOfficeEquipment, "Kettle", Dollars(250), D(2023, 7, 1)),
                 D(2023, 7, 1));
    AddTaxAsset(kOfficeEquipment, "Land", Dollars(9'000), D(2023, 7, 1), 2, 0, 0);
    AddTaxAsset(kOfficeEquipment, "Old Chair", Dollars(400), D(2023, 6, 1), 3, 0, 100);

    auto context = Context();
    const reports::SpecialCaseResult result = reports::PrepareDepreciatingAssetsWorksheet(context);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.placeholders,
              (reports::PlaceholderValues{{"@WS1_Sale_Balancing@", "1,234.50"}}));
    const std::vector<std::string> expected = {
        "01/07/2022|0000000001 Copier|0.00|3000.00|-|-|-|-|0.00|-|5.00|-|1200.00|1800.00",
        "01/07/2023|0000000002 Laptop|2000.00|0.00|-|-|-|-|25.00|-|4.00|500.00|-|1500.00",
        "01/07/2023|0000000003 Chair|400.00|0.00|-|-|-|-|0.00|100.00|0.00|-|400.00|0.00",
        // 2,000.00 x 12.345 % x 182 / 366; the rate shown to two decimals, a half to even.
        "01/01/2024|0000000004 Lathe|2000.00|0.00|-|-|-|-|0.00|12.34|-|-|122.78|1877.22",
        "01/07/2022|0000000005 Old "
        "Desk|0.00|1800.00|01/01/2024|2500.00|1500.00|-|0.00|-|5.00|-|363.93|0.00",
        "01/07/2022|0000000006 Broken "
        "Fan|0.00|600.00|01/02/2024|0.00|-|458.36|0.00|-|5.00|-|141.64|0.00",
        "01/07/2022|0000000007 Old "
        "Phone|0.00|600.00|01/03/2024|100.00|-|150.00|0.00|-|5.00|-|160.66|0.00",
        "01/07/2022|0000000008 Cracked "
        "Screen|0.00|300.00|01/04/2024|-|-|240.00|0.00|-|5.00|-|90.49|0.00",
        "01/07/2023|0000000009 Ergonomic standing desk with electric height adjustment and "
        "cabl|1000.00|"
        "0.00|-|-|-|-|0.00|-|5.00|-|400.00|600.00",
    };
    EXPECT_EQ(Rows(), expected);

    // A second run starts the worksheet afresh.
    ASSERT_TRUE(reports::PrepareDepreciatingAssetsWorksheet(context).ok);
    EXPECT_EQ(Rows(), expected);
}

}  // namespace
}  // namespace quillfen::test
