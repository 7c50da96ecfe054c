#pragma once
// The selections the tax worksheets and the capital allowances schedule share, written
// once, and the few readings they all make. Every fragment reads the financial year's
// first day from parameter ?1 and its last day from ?2; the self-assessed-life selection
// also reads the immediate write-off threshold from ?3. PrepareForYear binds them.

#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "data/database.h"
#include "reports/special_cases.h"

namespace quillfen {
class CompanyFile;
}

namespace quillfen::reports::worksheet {

// The open year every worksheet works on, whatever dates the filter holds.
struct WorksheetYear {
    Date start;
    Date end;
    int year = 0;          // the four-digit year of the last day
    int current_year = 0;  // the file's current year (names its pool rows)
    Money threshold;       // the immediate write-off threshold of the first day
};
WorksheetYear YearOf(CompanyFile& file);

// $1,000 as a money column holds it: the line between the schedule's cheap and dear assets.
inline constexpr std::string_view kThousandDollars = "10000000";

// tblAsset joined to its group, for the selections that name a group column.
inline constexpr std::string_view kAssetAndGroup =
    "tblAsset INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq";

// A transaction with its asset and the asset's group.
inline constexpr std::string_view kTransactionAssetAndGroup =
    "(tblTransaction INNER JOIN tblAsset ON tblTransaction.Transaction_Asset_Seq = "
    "tblAsset.Asset_Seq) INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq";

// The asset's ID as people see it: a numeric ID padded with zeros to ten characters.
inline constexpr std::string_view kDisplayId =
    "(CASE WHEN tblAsset.Asset_ID_Numeric = 0 THEN tblAsset.Asset_ID "
    "ELSE substr('0000000000' || tblAsset.Asset_ID, -10) END)";

inline constexpr std::string_view kAcquiredThisYear =
    "(tblAsset.Asset_Date_Acquired >= ?1 AND tblAsset.Asset_In_Service = 1 "
    "AND tblAsset.Asset_Date_Acquired <= ?2)";

inline constexpr std::string_view kHeldAtYearEnd =
    "(tblAsset.Asset_In_Service = 1 AND tblAsset.Asset_Date_Acquired <= ?2)";

// Unpooled detail assets held at the year's end that are depreciated this year: neither
// not depreciable nor written off at purchase in an earlier year.
std::string WorksheetAsset();

// Acquired this year with a life of the owner's choosing: a Diminishing Value or Prime
// Cost asset whose tax life is not its group's, or one written off at purchase although
// it cost at least the immediate write-off threshold (?3). Needs kAssetAndGroup.
std::string SelfAssessedLife();

// The conditions of the schedule's figures, shared by its totals and its item-by-item
// rows. Those over kAssetAndGroup name a group column; the transaction ones go with
// kTransactionAssetAndGroup; the rest need tblAsset alone.
std::string CheapAssetsAcquired();                         // A: under $1,000, not vehicles
std::string DearAssetsAcquired(bool with_low_value_pool);  // B: $1,000 or more, not vehicles
std::string VehiclesAcquired();                            // C
std::string AssessableGains();                             // G
std::string WriteOffsThisYear();                           // H, the written-off values
std::string LossesOnSaleThisYear();                        // H, the losses
std::string PrimeCostHeld();                               // I
std::string DiminishingValueHeld();                        // J
std::string WorksheetAssetsStillHeld();                    // K
std::string PooledWhenAcquired();                          // M
std::string PooledFromEarlierYears();                      // N

// The statement over tblLife l and tblAsset a giving, per asset whose tax life was
// recalculated (more than one life row), in key order: Asset_Seq, Asset_Group_Seq and
// the number of rows.
std::string LifeRecalculated();

// Each asset of LifeRecalculated with its tax value at the year's start: the adjustable
// value, or for a motor vehicle the notional value, with this year's second element of
// cost and adjustments. Throws sql::SqlError.
struct RecalculatedLifeAsset {
    std::string display_id;
    std::string description;
    bool vehicle = false;
    Money value;
};
std::vector<RecalculatedLifeAsset> RecalculatedLifeAssets(sql::Database& db,
                                                          const WorksheetYear& year);

// The statement with the year's parameters bound: ?1 and ?2 always, ?3 when it reads
// one. Throws sql::SqlError.
sql::Statement PrepareForYear(sql::Database& db, std::string_view sql, const WorksheetYear& year);

// The money of the first column of the first row; 0 for no row or a NULL (an empty
// SUM). Throws sql::SqlError.
Money SumForYear(sql::Database& db, std::string_view sql, const WorksheetYear& year);
int64_t CountForYear(sql::Database& db, std::string_view sql, const WorksheetYear& year);

// A pool's row of one year; zeros when the year has none.
struct PoolYearFigures {
    bool found = false;
    Money opening, pooled, adjustments, depreciation, sales;
    Money BeforeDepreciation() const { return opening + pooled + adjustments - sales; }
    Money Closing() const { return BeforeDepreciation() - depreciation; }
};
// `pool_type` -1 low-value (tblPooling), -2 general, -3 long-life. Throws sql::SqlError.
PoolYearFigures ReadPoolYear(sql::Database& db, int pool_type, int fin_year);

// @Heading@, @FinYear@, @ABN@ and @TFN@ of the schedules.
void AddHeadingPlaceholders(CompanyFile& file, const ReportContext& context, int year,
                            PlaceholderValues& placeholders);

// Every asset depreciated for tax to the year's end, so that the year-to-date columns
// hold the whole year. False with the reason when the run fails.
bool DepreciateAllForTax(ReportContext& context, Date year_end, std::string& error);

// "YES" / "NO" as the schedules write them.
std::string YesNoText(bool yes);

}  // namespace quillfen::reports::worksheet
