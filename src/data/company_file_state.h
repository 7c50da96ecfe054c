#pragma once
// What every part of the program needs to know about the open company file,
// derived from its tblSystem row each time the file is linked.

#include <string>

#include "common/date.h"
#include "common/money.h"
#include "common/tax_regime.h"

namespace quillfen {

struct AccessRights {
    bool CanStartNewYear = true;
    bool CanImport = true;
    bool CanDelete = true;
    bool CanReport = true;
    bool CanExport = true;
};

struct CompanyFileState {
    std::string FileName;
    Money DataVersion;
    bool IsLargeBusiness = false;
    bool Rolled = false;
    int EndMonth = 6;
    int FirstMonth = 7;
    int CurrentYear = 0;
    bool STS = false;
    bool Pooling = false;
    Date FinYearStart;
    Date FinYearEnd;
    Date PoolingStartDate;  // only when Pooling
    Money PoolingLimit;     // System_Pooling_Limit: below it an asset is low-cost
    bool RateBefore99 = false;  // System_RateBefore99
    int CountryIndex = 0;
    RegimeFlags Regime;
    AccessRights Rights;
    std::string MoneyFormat = "#,0.00;-#,0.00";
    std::string MoneyFormatBlankZero = "#,0.00;-#,0.00;#";
};

// The text of the status bar's first panel: "Financial Year: 2024", or empty for a
// file without a year.
std::string FinancialYearPanelText(int current_year);
// The second panel: "Asset File: " and the file name without its folder.
std::string AssetFilePanelText(const std::string& path);

}  // namespace quillfen
