// The capital allowances schedule item by item: every line of the depreciating-assets
// schedule with the assets or transactions behind it, in tmpCapitalAllocances.

#include <algorithm>

#include "data/company_file.h"
#include "model/pools/pool_ledger.h"
#include "reports/report_text.h"
#include "reports/tax_worksheet.h"
#include "reports/worksheet_selections.h"

namespace quillfen::reports {
namespace {

using namespace worksheet;

// Seven columns in the order kInsert names them; every row of the schedule, whether written by
// Rows, Line or the E/F statement, fills all seven.
constexpr std::string_view kCreateScheduleTable =
    "CREATE TABLE tmpCapitalAllocances (Report_Part TEXT(200), Report_Point TEXT(100), "
    "Report_Item_Letter_Title TEXT(250), Report_Item_Letter TEXT(1), Asset_ID TEXT(20), "
    "Asset_Description TEXT(200), Asset_Value CURRENCY)";

// kInsert names the columns but no VALUES, and ends with a space: each caller appends a SELECT
// whose seven expressions match these columns in order.
constexpr std::string_view kInsert =
    "INSERT INTO tmpCapitalAllocances (Report_Part, Report_Point, Report_Item_Letter_Title, "
    "Report_Item_Letter, Asset_ID, Asset_Description, Asset_Value) ";

// The schedule's texts, as the tax return prints them (the year and the unclosed
// parentheses included).
constexpr std::string_view kPartA =
    "Part A Depreciating assets first deducted in the 2012 income year";
constexpr std::string_view kPartB = "Part B For all depreciating assets";
// kPointA1 and kPointA2 have identical texts, so only the item titles and letters A and B tell
// their rows apart.
constexpr std::string_view kPointA1 =
    "1 Total cost of depreciating assets (excluding motor vehicles";
constexpr std::string_view kPointA2 =
    "2 Total cost of depreciating assets (excluding motor vehicles";
constexpr std::string_view kPointA3 = "3 Total cost of motor vehicles";
constexpr std::string_view kPointA4 = "4 Self-assessed effective life";
constexpr std::string_view kPointB1 = "1 Information from depreciating assets worksheet";
constexpr std::string_view kPointB2 = "2 Information from low-value pool worksheet";
constexpr std::string_view kPointB3 = "3 Recalculation of effective life";
// kNotVehicles is the title of rows E and S, and kVehicles that of rows F and T.
constexpr std::string_view kNotVehicles = "Depreciating assets (excluding motor vehicles)";
constexpr std::string_view kVehicles = "Motor vehicles";

// An item's four texts, written unchanged into the first four columns of each of its rows. The
// letter is one character, matching Report_Item_Letter's declared TEXT(1).
struct Item {
    std::string_view part, point, title, letter;
};

// Writes schedule rows into one database for one year. It holds references only, so the database
// and year must outlive it.
class ScheduleWriter {
  public:
    ScheduleWriter(sql::Database& db, const WorksheetYear& year) : db_(db), year_(year) {}

    // One row per row of the selection: the asset's display ID and description and the
    // amount. `from` and `where` make the selection (its parameters are the year's).
    void Rows(const Item& item, std::string_view amount, std::string_view from,
              std::string_view where) {
        // The item's texts are bound as ?4..?7, so quotes in them need no escaping. `amount`,
        // `from` and `where` are spliced in as SQL text, so they must be valid SQL expressions and
        // table sources.
        auto st = PrepareForYear(db_,
                                 std::string(kInsert) + "SELECT ?4, ?5, ?6, ?7, " +
                                     std::string(kDisplayId) + ", tblAsset.Asset_Description, " +
                                     std::string(amount) + " FROM " + std::string(from) +
                                     " WHERE " + std::string(where) +
                                     " ORDER BY tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID",
                                 year_);
        // Parameters are bound after preparing and before Execute. Execute inserts every selected
        // row at once; an empty selection inserts nothing, so the item has no row in the table.
        Bind(st, item);
        st.Execute();
    }

    // One row with an empty ID and description.
    void Line(const Item& item, Money amount) { Line(item, "", "", amount); }
    // Unlike Rows, inserts exactly one row, even for a zero amount. This is why items D, O, P and
    // R (and L when its pool year is found) always appear.
    void Line(const Item& item, const std::string& id, const std::string& description,
              Money amount) {
        db_.Execute(std::string(kInsert) + "SELECT ?, ?, ?, ?, ?, ?, ?", item.part, item.point,
                    item.title, item.letter, id, description, amount);
    }

  private:
    void Bind(sql::Statement& st, const Item& item) {
        // ?1..?3 are the year's.
        st.Bind(4, item.part);
        st.Bind(5, item.point);
        st.Bind(6, item.title);
        st.Bind(7, item.letter);
    }

    sql::Database& db_;
    const WorksheetYear& year_;
};

// These return the join texts as std::string so they can be concatenated into the statements
// below.
std::string AssetsAndGroups() {
    return std::string(kAssetAndGroup);
}
std::string TransactionsAssetsAndGroups() {
    return std::string(kTransactionAssetAndGroup);
}

// Returns D's count (the self-assessed lives), for the caller's @E@.
int64_t WriteSchedule(sql::Database& db, const WorksheetYear& year) {
    db.Execute("DROP TABLE IF EXISTS tmpCapitalAllocances");
    db.Execute(kCreateScheduleTable);
    ScheduleWriter w(db, year);
    // Items A and B report cost plus Asset_SEC_YTD, while C and the E/F rows use the cost limit
    // plus Asset_SEC_YTD instead.
    const std::string cost_and_sec = "tblAsset.Asset_Cost + tblAsset.Asset_SEC_YTD";
    const std::string limit_and_sec = "tblAsset.Asset_Cost_Limit + tblAsset.Asset_SEC_YTD";

    w.Rows({kPartA, kPointA1, "Assets each costing less than $1,000", "A"}, cost_and_sec,
           AssetsAndGroups(), CheapAssetsAcquired());
    w.Rows({kPartA, kPointA2, "Assets each costing $1,000 or more", "B"}, cost_and_sec,
           AssetsAndGroups(), DearAssetsAcquired(true));
    w.Rows({kPartA, kPointA3, "", "C"}, limit_and_sec, AssetsAndGroups(), VehiclesAcquired());

    const std::string self_assessed = SelfAssessedLife();
    // D's amount is the count itself turned into money: three self-assessed assets give a D row of
    // Money::FromDollars(3).
    const int64_t self_assessed_count = CountForYear(
        db, "SELECT COUNT(*) FROM " + AssetsAndGroups() + " WHERE " + self_assessed, year);
    w.Line({kPartA, kPointA4, "Have you self-assessed the effective life of any of these assets?",
            "D"},
           Money::FromDollars(self_assessed_count));
    // With no self-assessed asset, no E or F rows are written. In the ORDER BY, the comparison
    // yields 0 or 1, so non-vehicle rows come before vehicle rows.
    if (self_assessed_count > 0) {
        // Title and letter by the asset's group: E, or F for a motor vehicle.
        auto st = PrepareForYear(
            db,
            std::string(kInsert) +
                "SELECT ?4, ?5, iif(tblGroup.Group_Type = 2, ?6, ?7), "
                "iif(tblGroup.Group_Type = 2, 'F', 'E'), " +
                std::string(kDisplayId) + ", tblAsset.Asset_Description, " + limit_and_sec +
                " FROM " + AssetsAndGroups() + " WHERE " + self_assessed +
                " ORDER BY tblGroup.Group_Type = 2, tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID",
            year);
        // ?6 and ?7 feed the iif's true and false branches, so a Group_Type of 2 gets the vehicles
        // title, matching its letter F.
        st.Bind(4, kPartA);
        st.Bind(5, kPointA4);
        st.Bind(6, kVehicles);
        st.Bind(7, kNotVehicles);
        st.Execute();
    }

    w.Rows({kPartB, kPointB1, "Total assessable balancing adjustment amounts", "G"},
           "tblTransaction.Transaction_Tax_Assessable_Gain - "
           "tblTransaction.Transaction_Tax_This_Year_Relief - "
           "tblTransaction.Transaction_Tax_Next_Year_Relief",
           TransactionsAssetsAndGroups(), AssessableGains());
    w.Rows({kPartB, kPointB1, "Total deductible balancing adjustment amounts", "H"},
           "tblTransaction.Transaction_Tax_WDV", TransactionsAssetsAndGroups(),
           WriteOffsThisYear());
    w.Rows({kPartB, kPointB1, "Total deduction for decline in value \u2013 prime cost method", "I"},
           "tblAsset.Asset_Tax_YTD_Claimable_Total", "tblAsset", PrimeCostHeld());
    w.Rows({kPartB, kPointB1,
            "Total deduction for decline in value \u2013 diminishing value method", "J"},
           "tblAsset.Asset_Tax_YTD_Claimable_Total", "tblAsset", DiminishingValueHeld());
    w.Rows({kPartB, kPointB1, "Total adjustable values at end of income year", "K"},
           "tblAsset.Asset_Tax_WDV_Notional", "tblAsset", WorksheetAssetsStillHeld());

    const PoolYearFigures pool = ReadPoolYear(db, kLowValuePool, year.current_year);
    // L is written only when the pool has figures for the current year. P is written either way.
    if (pool.found) {
        w.Line({kPartB, kPointB2, "Closing pool balance for previous income year", "L"},
               pool.opening);
    }
    w.Rows({kPartB, kPointB2, "Total cost of low-cost assets allocated to pool", "M"},
           "tblAsset.Asset_Cost", "tblAsset", PooledWhenAcquired());
    w.Rows({kPartB, kPointB2,
            "Total opening adjustable values of low-value assets allocated to pool", "N"},
           "tblAsset.Asset_Tax_OWDV", "tblAsset", PooledFromEarlierYears());
    // O is always written as zero.
    w.Line({kPartB, kPointB2, "Total second element of cost amounts allocated to pool", "O"},
           Money());
    // The closing balance is floored at zero: a closing of -50 is written as 0.
    w.Line({kPartB, kPointB2, "Closing pool balance for this income year", "P"},
           std::max(pool.Closing(), Money()));
    // Every year's sales of low-value pooled assets.
    w.Rows(
        {kPartB, kPointB2,
         "Total termination values of pooled assets for which balancing adjustment event occurred",
         "Q"},
        "tblPoolJournal.PoolJournal_Sales",
        "(tblPoolJournal INNER JOIN tblTransaction ON tblPoolJournal.PoolJournal_Transaction_Seq = "
        "tblTransaction.Transaction_Seq) INNER JOIN tblAsset ON "
        "tblTransaction.Transaction_Asset_Seq = "
        "tblAsset.Asset_Seq",
        "tblTransaction.Transaction_Type = 5 AND tblAsset.Asset_Pool_Type = -1");

    // R: the life rows of the first asset whose life was recalculated (0: none).
    const int64_t first_count = [&] {
        // Only the first row is read, and its third column (index 2) is R's number. With no rows
        // the number is 0, and R is still written.
        auto st = PrepareForYear(db, LifeRecalculated(), year);
        return st.Step() ? st.Int(2) : int64_t{0};
    }();
    const Item recalculated{
        kPartB, kPointB3,
        "Did you recalculate effective life for any of your assets this income year?", "R"};
    w.Line(recalculated, Money::FromDollars(first_count));
    // S and T rows come from RecalculatedLifeAssets, one per asset, and are written only when R's
    // number is at least 1.
    if (first_count >= 1) {
        for (const RecalculatedLifeAsset& asset : RecalculatedLifeAssets(db, year)) {
            w.Line({kPartB, kPointB3, asset.vehicle ? kVehicles : kNotVehicles,
                    asset.vehicle ? "T" : "S"},
                   asset.display_id, asset.description, asset.value);
        }
    }
    // The count of D goes back so the caller can decide whether to set @E@.
    return self_assessed_count;
}

}  // namespace

// Depreciates every asset for tax to the year's end, adds the heading placeholders and writes the
// schedule in one transaction. The commit comes only after the schedule is written. A depreciation
// failure returns early with its error and no commit.
SpecialCaseResult PrepareCapitalAllowancesSchedule(ReportContext& context) {
    SpecialCaseResult result;
    CompanyFile& file = context.file;
    const WorksheetYear year = YearOf(file);
    try {
        sql::Transaction work(file.Db());
        if (!DepreciateAllForTax(context, year.end, result.error)) {
            result.ok = false;
            return result;
        }
        AddHeadingPlaceholders(file, context, year.year, result.placeholders);
        const int64_t self_assessed = WriteSchedule(file.Db(), year);
        work.Commit();
        // @E@ is set after the commit, and only when some life was self-assessed. Its text is that
        // of a zero amount; otherwise the placeholder is not added.
        if (self_assessed > 0) result.placeholders["@E@"] = DollarText(Money());
    } catch (const std::exception& e) {
        // Any std::exception, from SQL or elsewhere, becomes ok = false with its message as the
        // error text; the transaction is left uncommitted.
        result.ok = false;
        result.error = e.what();
    }
    return result;
}

}  // namespace quillfen::reports
