/*
 * Builds the year rows that the pool windows and reports show, reading the stored pool tables
 * without changing them. Software rows come from their own table: the closing value is the pooled
 * amount less the five yearly depreciation figures. The other pools share one query built from a
 * table name and column prefix chosen by pool type. Each row's closing value is worked out from
 * its stored movements. A small-balance write-off is folded into the displayed depreciation when
 * WrittenOffWhole allows it for that pool and year.
 */
#include "model/pools/pool_summary.h"

#include "data/company_file.h"
#include "model/pools/pool_ledger.h"

namespace quillfen {
namespace {

// Software rows have no opening balance, adjustments or sales. For example, $900 pooled with
// depreciation 0, 270, 270, 0, 0 gives a total depreciation of $540 and a closing value of $360.
std::vector<PoolYearRow> SoftwareSummary(sql::Database& db) {
    std::vector<PoolYearRow> rows;
    auto st = db.Prepare(
        "SELECT SoftwarePooling_Fin_Year, SoftwarePooling_Year_In_Pool, SoftwarePooling_Assets_Pooled, "
        "SoftwarePooling_Depreciation_1, SoftwarePooling_Depreciation_2, SoftwarePooling_Depreciation_3, "
        "SoftwarePooling_Depreciation_4, SoftwarePooling_Depreciation_5, SoftwarePooling_Year_1_Rate, "
        "SoftwarePooling_Year_2_Rate, SoftwarePooling_Year_3_Rate, SoftwarePooling_Year_4_Rate, "
        "SoftwarePooling_Year_5_Rate FROM tblSoftwarePooling ORDER BY SoftwarePooling_Fin_Year");
    while (st.Step()) {
        PoolYearRow row;
        row.fin_year = static_cast<int>(st.Int(0));
        row.year_range = std::to_string(row.fin_year);
        row.year_in_pool = static_cast<int>(st.Int(1));
        row.assets_pooled = st.GetMoney(2);
        row.closing_balance = row.assets_pooled;
        for (int k = 0; k < 5; ++k) {
            row.software_depreciation[k] = st.GetMoney(3 + k);
            row.software_rates[k] = st.GetMoney(8 + k);
            row.depreciation += row.software_depreciation[k];
            row.closing_balance -= row.software_depreciation[k];
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::vector<PoolYearRow> PoolSummary(CompanyFile& file, int pool_type) {
    sql::Database& db = file.Db();
    // Any pool type other than software, general or long-life reads the low-value table
    // tblPooling.
    if (pool_type == kSoftwarePool) return SoftwareSummary(db);
    const char* table = pool_type == kGeneralPool    ? "tblGeneralPooling"
                        : pool_type == kLongLifePool ? "tblLongLifePooling"
                                                     : "tblPooling";
    const std::string p = pool_type == kGeneralPool    ? "GeneralPooling_"
                          : pool_type == kLongLifePool ? "LongLifePooling_"
                                                       : "Pooling_";
    // The settings and open year are needed only for the write-off test. They are loaded once per
    // call, not once per row.
    const PoolSettings settings = LoadPoolSettings(file);
    const int current_year = file.State().CurrentYear;
    std::vector<PoolYearRow> rows;
    auto st = db.Prepare("SELECT " + p + "Fin_Year, " + p + "Open_Balance, " + p + "Assets_Pooled, " + p +
                         "Adjustments, " + p + "Depreciation, " + p + "Sales FROM " + table +
                         " ORDER BY " + p + "Fin_Year");
    while (st.Step()) {
        PoolYearRow row;
        row.fin_year = static_cast<int>(st.Int(0));
        row.year_range = std::to_string(row.fin_year);
        row.opening_balance = st.GetMoney(1);
        row.assets_pooled = st.GetMoney(2);
        row.adjustments = st.GetMoney(3);
        row.depreciation = st.GetMoney(4);
        row.sales = st.GetMoney(5);
        // Example: opening $500, nothing pooled, no adjustments or sales, and a stored
        // depreciation of $75 give $500 before depreciation and a closing value of $425.
        const Money before_depreciation =
            row.opening_balance + row.assets_pooled + row.adjustments - row.sales;
        row.closing_balance = before_depreciation - row.depreciation;
        // The general pool is written off in the open year only; the long-life pool in every year.
        const bool applies = pool_type == kLongLifePool ||
                             (pool_type == kGeneralPool && row.fin_year == current_year);
        // When the write-off applies, the closing value moves into depreciation. In the example,
        // depreciation becomes $500 and the closing value $0. This changes only the returned row,
        // not the stored one.
        if (applies && WrittenOffWhole(settings, pool_type, before_depreciation)) {
            row.depreciation += row.closing_balance;
            row.closing_balance = Money();
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace quillfen
