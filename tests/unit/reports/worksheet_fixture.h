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
    // An asset entered on the asset screen with its own tax method, life and rate.
    int64_t AddTaxAsset(int64_t group, const std::string& description, Money cost, Date acquired,
                        int method, double life, double rate, const std::string& tax_code = "N-T") {
        TAsset asset(file_);
        Enter(asset, group, description, acquired, cost, tax_code);
        asset.fAsset_Tax_Depreciation_Method = method;
        asset.fAsset_Tax_Depreciation_Life = life;
        asset.fAsset_Tax_Depreciation_Rate = rate;
        asset.fAsset_Tax_Rate_Type = 1;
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
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date, "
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
        Db().Execute("UPDATE tblAsset SET Asset_Written_Off = 1, Asset_Date_Sold = ? WHERE Asset_Seq = ?",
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
            "INSERT INTO tblLife (Life_Book_Tax, Life_Asset_Seq, Life_From, Life_To, Life_Effective, "
            "Life_Years, Life_Rate) SELECT 1, Life_Asset_Seq, Life_From, Life_To, ?, ?, ? FROM tblLife "
            "WHERE Life_Asset_Seq = ? AND Life_Book_Tax = 1",
            D(2023, 7, 1), years, rate, asset);
    }
    void SetLowValuePoolYear(const char* opening, const char* pooled, const char* depreciation,
                             const char* sales) {
        Db().Execute("DELETE FROM tblPooling WHERE Pooling_Fin_Year = 2024");
        Db().Execute(
            "INSERT INTO tblPooling (Pooling_Fin_Year, Pooling_Open_Balance, Pooling_Assets_Pooled, "
            "Pooling_Adjustments, Pooling_Depreciation, Pooling_Sales) VALUES (2024, ?, ?, 0, ?, ?)",
            Amount(opening), Amount(pooled), Amount(depreciation), Amount(sales));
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
