#pragma once
// Assets whose effective life can be changed: carried into the year 1 July 2023 -
// 30 June 2024 by a year end, with opening written-down values on both sides.

#include <string>

#include "model/depreciation/depreciation_settings.h"
#include "unit/model/asset_fixture.h"

namespace quillfen::test {

class LifeFileTest : public AssetFileTest {
  public:
    Date YearStart() const { return file_.State().FinYearStart; }

    // Office equipment in service on 15 August 2021: Diminishing Value, 5 years, 40 %.
    int64_t AddRolledAsset(const std::string& description, Date in_service = D(2021, 8, 15),
                           Money opening = Dollars(3'000)) {
        TAsset asset(file_);
        Enter(asset, kOfficeEquipment, description, in_service, Dollars(5'000));
        asset.fAsset_Rolled = true;
        asset.fAsset_Book_OWDV = opening;
        asset.fAsset_Tax_OWDV = opening;
        return Save(asset);
    }

    std::string HistoryLines(int64_t asset) {
        return Db().LookupString(
            "SELECT group_concat(History_Description, '|') FROM (SELECT History_Description "
            "FROM tblHistory WHERE History_Asset_Seq = ? ORDER BY History_Seq)",
            asset);
    }

    int64_t LifeRows(int64_t asset, int side) {
        return Count("SELECT COUNT(*) FROM tblLife WHERE Life_Asset_Seq = ? AND Life_Book_Tax = ?",
                     asset, side);
    }
};

}  // namespace quillfen::test
