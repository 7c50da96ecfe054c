#pragma once
// A company file for the year 1 July 2023 - 30 June 2024 (an Australian business,
// not a small business entity) with a few cards, and helpers to enter assets the
// way the asset screen does.

#include <gtest/gtest.h>

#include <string>

#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/assets/asset_screen_controls.h"
#include "support/company_fixture.h"
#include "support/recording_prompter.h"

namespace quillfen::test {

// Groups of the template company file.
inline constexpr int64_t kOfficeEquipment = 1;
inline constexpr int64_t kMotorVehicles = 4;
inline constexpr int64_t kSoftware = 7;

inline Date D(int y, int m, int d) {
    return Date::FromYMD(y, m, d);
}
inline Money Dollars(int64_t dollars) {
    return Money::FromDollars(dollars);
}
inline Money Amount(const char* text) {
    return *Money::Parse(text);
}

class AssetFileTest : public ::testing::Test {
  public:
    void SetUp() override { path_ = CreateCompanyFile(folder_, file_); }

    sql::Database& Db() { return file_.Db(); }

    int64_t AddCard(int type, const std::string& name) {
        Db().Execute(
            "INSERT INTO tblCard (Card_Type, Card_Name, Card_First_Name) VALUES (?, ?, '')", type,
            name);
        return Db().LastInsertRowId();
    }
    int64_t AddListEntry(int list, const std::string& text) {
        Db().Execute(
            "INSERT INTO tblCustomList (CustomList_Number, CustomList_Description) VALUES (?, ?)",
            list, text);
        return Db().LastInsertRowId();
    }
    int64_t TaxSeq(const std::string& code) {
        return Db().LookupInteger("SELECT Tax_Seq FROM tblTax WHERE Tax_Code = ?", code);
    }

    // A detail asset entered as on the asset screen: the group's settings, the
    // in-service date following the purchase date, the tax code and the cost.
    void Enter(TAsset& asset, int64_t group, const std::string& description, Date purchased,
               Money cost, const std::string& tax_code = "GST", bool inclusive = false) {
        asset.New();
        asset.fAsset_Description = description;
        asset.fAsset_Group_Seq = group;
        asset.fGroup.LoadFromFile(file_, group);
        asset.GetDepreciationDefaultsFromGroup();
        asset.fAsset_Date_Purchased = purchased;
        asset.fAsset_Date_Acquired = purchased;
        asset.fAsset_Date_Pooled = purchased;
        asset.fAsset_Tax_Seq = TaxSeq(tax_code);
        asset.fTax.LoadFromFile(file_, asset.fAsset_Tax_Seq);
        asset.fAsset_Tax_Inclusive = inclusive;
        asset.fAsset_Cost_Displayed = cost;
        asset.CalculateCost();
    }

    // Runs the screen's checks and saves; the key of the saved asset.
    int64_t Save(TAsset& asset) {
        const AssetCheck entered = asset.AllDetailsEntered(AssetScreenControlsFor(asset));
        EXPECT_TRUE(entered.ok) << entered.message;
        const AssetCheck can = asset.CanSaveToFile(false);
        EXPECT_TRUE(can.ok) << can.message;
        const RecordResult saved = asset.SaveToFile();
        EXPECT_TRUE(saved.ok) << saved.message;
        return saved.seq;
    }

    int64_t AddAsset(int64_t group, const std::string& description, Money cost = Dollars(1'000),
                     Date purchased = D(2023, 8, 1)) {
        TAsset asset(file_);
        Enter(asset, group, description, purchased, cost);
        return Save(asset);
    }

    int64_t AddTransaction(int64_t asset, int type, Date date) {
        Db().Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
            "Transaction_Date) "
            "VALUES (?, ?, ?)",
            asset, type, date);
        return Db().LastInsertRowId();
    }

    int64_t Count(const std::string& sql) { return Db().LookupInteger(sql); }
    template <typename... Args>
    int64_t Count(const std::string& sql, const Args&... args) {
        return Db().LookupInteger(sql, args...);
    }

    TempFolder folder_;
    RecordingPrompter prompter_;
    CompanyFile file_{prompter_};
    std::string path_;
};

}  // namespace quillfen::test
