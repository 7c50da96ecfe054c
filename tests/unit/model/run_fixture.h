#pragma once
// A company file for the year 1 July 2023 - 30 June 2024 with helpers to add assets
// and read back what the depreciation runs wrote.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/depreciation/depreciation_settings.h"
#include "model/runs/depreciation_run.h"
#include "unit/model/asset_fixture.h"

namespace quillfen::test {

struct HistoryRow {
    int64_t transaction_seq;
    std::string description;
    Date date;
    Money book;
    Money tax;
    bool temp;
    bool depreciation;
};

class RunFileTest : public AssetFileTest {
  public:
    // An asset of the group with the group's settings, its opening figures worked out
    // as the asset screen does.
    int64_t AddDepreciating(int64_t group, const std::string& description, Money cost,
                            Date in_service, int64_t cost_centre = 0) {
        TAsset asset(file_);
        Enter(asset, group, description, in_service, cost);
        asset.fAsset_CostCentre_Seq = cost_centre;
        asset.CalcBookOWDV();
        asset.CalcTaxOWDV();
        return Save(asset);
    }
    // An asset written off in full when bought, on both sides.
    int64_t AddFullDepreciation(const std::string& description, Money cost, Date in_service) {
        const int64_t seq = AddDepreciating(kOfficeEquipment, description, cost, in_service);
        Db().Execute(
            "UPDATE tblAsset SET Asset_Book_Depreciation_Method = ?, "
            "Asset_Tax_Depreciation_Method = ? WHERE Asset_Seq = ?",
            kMethodFullDepreciation, kMethodFullDepreciation, seq);
        return seq;
    }
    void MarkSold(int64_t seq, Date sold) {
        Db().Execute("UPDATE tblAsset SET Asset_Sold = 1, Asset_Date_Sold = ? WHERE Asset_Seq = ?",
                     sold, seq);
    }
    Money Column(int64_t seq, const std::string& column) {
        return Db().LookupCurrency("SELECT " + column + " FROM tblAsset WHERE Asset_Seq = ?", seq);
    }
    // The asset's lines of the runs (transaction 0), oldest first.
    std::vector<HistoryRow> RunLines(int64_t seq) {
        std::vector<HistoryRow> rows;
        auto st = Db().Prepare(
            "SELECT History_Transaction_Seq, History_Description, History_Date, History_Book, "
            "History_Tax, History_Temp, History_Depreciation FROM tblHistory "
            "WHERE History_Asset_Seq = ? AND History_Transaction_Seq = 0 ORDER BY History_Seq",
            seq);
        while (st.Step()) {
            rows.push_back({st.Int(0), st.Text(1), st.GetDate(2), st.GetMoney(3), st.GetMoney(4),
                            st.GetBool(5), st.GetBool(6)});
        }
        return rows;
    }
};

}  // namespace quillfen::test
