#pragma once
// A register for the year 1 July 2023 - 30 June 2024 (not a small business entity: the
// immediate write-off threshold is $300) with the kinds of assets and events the tax
// schedules tell apart, and a report context to run the preparations with.

#include <string>

#include "reports/report_context.h"
#include "reports/tax_worksheet.h"
#include "unit/model/run_fixture.h"

namespace quillfen::test {

inline constexpr int64_t kComputerEquipment = 2;
inline constexpr int64_t kPlantAndEquipment = 5;

class WorksheetTest : public RunFileTest {
  public:
    // An asset entered on the asset screen with its own tax method, life and rate (rate
    // type 1: by its life; 0: by its rate).
    int64_t AddTaxAsset(int64_t group, const std::string& description, Money cost, Date acquired,
                        int method, double life, double rate, int rate_type = 1,
                        const std::string& tax_code = "N-T") {
        TAsset asset(file_);
        Enter(asset, group, description, acquired, cost, tax_code);
        asset.fAsset_Tax_Depreciation_Method = method;
        asset.fAsset_Tax_Depreciation_Life = life;
        asset.fAsset_Tax_Depreciation_Rate = rate;
        asset.fAsset_Tax_Rate_Type = rate_type;
        asset.CalcBookOWDV();
        asset.CalcTaxOWDV();
        return Save(asset);
    }
    // With its group's tax settings.
    int64_t AddGroupAsset(int64_t group, const std::string& description, Money cost, Date acquired,
                          const std::string& tax_code = "N-T") {
        TAsset asset(file_);
        Enter(asset, group, description, acquired, cost, tax_code);
        asset.CalcBookOWDV();
        asset.CalcTaxOWDV();
        return Save(asset);
    }

    // A disposal (3), a write-off (6) or another transaction, with the tax figures the
    // schedules read.
    void AddTaxTransaction(int64_t asset, int type, Date date, Money gain, Money this_year_relief,
                           Money next_year_relief, Money tax_wdv) {
        Db().Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
            "Transaction_Date, "
            "Transaction_Tax_Assessable_Gain, Transaction_Tax_This_Year_Relief, "
            "Transaction_Tax_Next_Year_Relief, Transaction_Tax_WDV) VALUES (?, ?, ?, ?, ?, ?, ?)",
            asset, type, date, gain, this_year_relief, next_year_relief, tax_wdv);
    }
    void Sell(int64_t asset, Date date, Money amount) {
        Db().Execute(
            "UPDATE tblAsset SET Asset_Sold = 1, Asset_Date_Sold = ?, Asset_Sale_Amount = ? "
            "WHERE Asset_Seq = ?",
            date, amount, asset);
    }
    void WriteOff(int64_t asset, Date date) {
        Db().Execute(
            "UPDATE tblAsset SET Asset_Written_Off = 1, Asset_Date_Sold = ? WHERE Asset_Seq = ?",
            date, asset);
    }
    // Put in the low-value pool on the date.
    void PoolLowValue(int64_t asset, Date date) {
        Db().Execute(
            "UPDATE tblAsset SET Asset_Pooled = 1, Asset_Pool_Type = -1, Asset_Date_Pooled = ?, "
            "Asset_Tax_Depreciation_Method = 4 WHERE Asset_Seq = ?",
            date, asset);
    }
    // A second tax life from the start of the year: the life was recalculated.
    void RecalculateLife(int64_t asset, double years, double rate) {
        Db().Execute(
            "INSERT INTO tblLife (Life_Book_Tax, Life_Asset_Seq, Life_From, Life_To, "
            "Life_Effective, "
            "Life_Years, Life_Rate) SELECT 1, Life_Asset_Seq, Life_From, Life_To, ?, ?, ? FROM "
            "tblLife "
            "WHERE Life_Asset_Seq = ? AND Life_Book_Tax = 1",
            D(2023, 7, 1), years, rate, asset);
    }
    void SetLowValuePoolYear(const char* opening, const char* pooled, const char* depreciation,
                             const char* sales) {
        Db().Execute("DELETE FROM tblPooling WHERE Pooling_Fin_Year = 2024");
        Db().Execute(
            "INSERT INTO tblPooling (Pooling_Fin_Year, Pooling_Open_Balance, "
            "Pooling_Assets_Pooled, "
            "Pooling_Adjustments, Pooling_Depreciation, Pooling_Sales) VALUES (2024, ?, ?, 0, ?, "
            "?)",
            Amount(opening), Amount(pooled), Amount(depreciation), Amount(sales));
    }

    // One asset or event of each kind the schedule tells apart.
    void BuildRegister() {
        // Acquired this year, written down from 1 July.
        AddGroupAsset(kOfficeEquipment, "Stapler", Dollars(900), D(2023, 7, 1));  // A; 360.00
        AddGroupAsset(kOfficeEquipment, "Printer", Dollars(1'000),
                      D(2023, 7, 1));  // B, not A; 400.00
        AddGroupAsset(kPlantAndEquipment, "Lathe", Dollars(2'500), D(2023, 7, 1));  // B; 500.00
        // Prime Cost over 4 years where the group says 5: a life of the owner's own.
        AddTaxAsset(kOfficeEquipment, "Laptop", Dollars(2'000), D(2023, 7, 1), 1, 4,
                    25);  // B, E; 500.00
        // Written off at purchase: at or above the $300 threshold that is a life of its own.
        AddTaxAsset(kOfficeEquipment, "Chair", Dollars(400), D(2023, 7, 1), 3, 0, 100);  // A, E
        AddTaxAsset(kOfficeEquipment, "Mouse", Dollars(250), D(2023, 7, 1), 3, 0, 100);  // A
        // A car above the car limit (68,108), Prime Cost over 10 years where the group says 8.
        AddTaxAsset(kMotorVehicles, "Ute", Dollars(70'000), D(2023, 7, 1), 1, 10,
                    10);  // C, F; 6,810.80
        // From last year: 40 % of 5,000 then of 3,000.
        AddGroupAsset(kOfficeEquipment, "Copier", Dollars(5'000),
                      D(2022, 7, 1));  // 1,200.00, K 1,800.00
        // Lives recalculated this year.
        const int64_t server =
            AddGroupAsset(kComputerEquipment, "Server", Dollars(4'000), D(2022, 7, 1));
        RecalculateLife(server, 4, 50);  // S: 2,000.00 at the start of the year
        const int64_t van = AddGroupAsset(kMotorVehicles, "Van", Dollars(40'000), D(2022, 7, 1));
        RecalculateLife(van, 8, 25);  // T: 30,000.00

        // Sales and a write-off this year.
        const int64_t old_desk =
            AddGroupAsset(kOfficeEquipment, "Old Desk", Dollars(3'000), D(2022, 7, 1));
        Sell(old_desk, D(2024, 1, 1), Dollars(2'500));
        AddTaxTransaction(old_desk, 3, D(2024, 1, 1), Dollars(300), Dollars(50), Dollars(25),
                          Dollars(2'200));
        const int64_t fan =
            AddGroupAsset(kOfficeEquipment, "Broken Fan", Dollars(1'000), D(2022, 7, 1));
        Sell(fan, D(2024, 2, 1), Money());
        AddTaxTransaction(fan, 3, D(2024, 2, 1), Dollars(-480), Money(), Money(), Dollars(480));
        const int64_t phone =
            AddGroupAsset(kOfficeEquipment, "Old Phone", Dollars(1'000), D(2022, 7, 1));
        Sell(phone, D(2024, 3, 1), Dollars(100));
        AddTaxTransaction(phone, 4, D(2024, 3, 1), Dollars(-150), Money(), Money(), Dollars(250));
        const int64_t screen =
            AddGroupAsset(kOfficeEquipment, "Cracked Screen", Dollars(500), D(2022, 7, 1));
        WriteOff(screen, D(2024, 4, 1));
        // A revaluation before the write-off carries a written-down value of its own.
        AddTaxTransaction(screen, 10, D(2023, 9, 1), Money(), Money(), Money(), Dollars(999));
        AddTaxTransaction(screen, 6, D(2024, 4, 1), Money(), Money(), Money(), Dollars(240));

        // The low-value pool: one asset pooled when bought, one from an earlier year.
        PoolLowValue(AddGroupAsset(kOfficeEquipment, "Kettle", Dollars(250), D(2023, 7, 1)),
                     D(2023, 7, 1));
        PoolLowValue(AddGroupAsset(kOfficeEquipment, "Heater", Dollars(1'000), D(2022, 7, 1)),
                     D(2023, 7, 1));
        SetLowValuePoolYear("500", "200", "900", "100");  // closes at -300.00
    }

    reports::ReportContext Context() { return {file_, report_, filter_, options_}; }

    reports::AReportList report_ = [] {
        reports::AReportList r;
        r.sTitle = "Depreciation Schedule";
        r.sHeader = "Depreciation Schedule";
        return r;
    }();
    reports::ReportFilter filter_;
    reports::ReportOptions options_;
};

}  // namespace quillfen::test
