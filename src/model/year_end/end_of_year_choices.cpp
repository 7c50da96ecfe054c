/*
 * Builds the wizard's starting facts from the loaded file state, reads the pooling settings row
 * into the choices that the pages edit, and derives the backup file name and path used before the
 * run. The opening is a plain copy of state fields. The choices come from one row of tblSystem,
 * with a final override when the long-life pool closes next year.
 */
#include "model/year_end/end_of_year_choices.h"

#include <filesystem>

#include "data/company_file.h"

namespace quillfen {

EndOfYearOpening EndOfYearOpeningOf(const CompanyFileState& state) {
    EndOfYearOpening opening;
    opening.closing_year = state.CurrentYear;
    opening.end_month = state.EndMonth;
    opening.country_index = state.CountryIndex;
    opening.regime = state.Regime;
    opening.large_business = state.IsLargeBusiness;
    opening.sbe = state.STS;
    opening.pooling = state.Pooling;
    return opening;
}

// Only the first tblSystem row is read. With no row, the default choices come back: every flag
// false and every rate and limit zero. The column indexes below must follow the SELECT order: 4-6
// are the pool rates, 8-10 general, 12-14 long-life and 16-20 software.
EndOfYearChoices LoadEndOfYearChoices(CompanyFile& file) {
    auto row = file.Db().Prepare(
        "SELECT System_Business_Size, System_STS, System_Pooling, System_Pooling_Limit, "
        "System_Pool_Rate_1, System_Pool_Rate_2, System_Pool_Rate_3, System_LongLifePool_Limit, "
        "System_GeneralPool_Rate_1, System_GeneralPool_Rate_2, System_GeneralPool_Rate_3, "
        "System_GeneralPool_Full, System_LongLifePool_Rate_1, System_LongLifePool_Rate_2, "
        "System_LongLifePool_Rate_3, System_LongLifePool_Full, "
        "System_SoftwarePooling_Year_1_Rate, System_SoftwarePooling_Year_2_Rate, "
        "System_SoftwarePooling_Year_3_Rate, System_SoftwarePooling_Year_4_Rate, "
        "System_SoftwarePooling_Year_5_Rate FROM tblSystem");
    EndOfYearChoices choices;
    if (!row.Step()) return choices;
    // Compared with 1 exactly, so any other stored value, 0 or 2 alike, reads as not large.
    choices.large_business = row.Int(0) == 1;
    choices.sbe = row.GetBool(1);
    choices.pooling = row.GetBool(2);
    choices.pooling_limit = row.GetMoney(3);
    for (int i = 0; i < 3; ++i) choices.pool_rates[i] = row.GetMoney(4 + i);
    // The long-life limit alone feeds the boundary, and StoreNewYearSettings later writes this one
    // value to both the general and the long-life limit columns.
    choices.effective_life_boundary = static_cast<int>(row.Int(7));
    for (int i = 0; i < 3; ++i) choices.general_pool_rates[i] = row.GetMoney(8 + i);
    choices.general_pool_write_off = row.GetBool(11);
    for (int i = 0; i < 3; ++i) choices.long_life_pool_rates[i] = row.GetMoney(12 + i);
    choices.long_life_pool_write_off = row.GetBool(15);
    for (int i = 0; i < 5; ++i) choices.software_rates[i] = row.GetMoney(16 + i);
    // This replaces the stored limit. Page 6 then lists only assets whose tax life is above 999,
    // and the run stores 999 as both limits.
    if (file.State().Regime.LongLifePoolClosedNext) {
        choices.effective_life_boundary = kClosedLongLifeBoundary;
    }
    return choices;
}

std::string EndOfYearBackupFileName(const std::string& company_path, int closing_year,
                                    Date today) {
    const std::string stem = std::filesystem::path(company_path).stem().string();
    std::string kept;
    // Keeps ASCII letters, digits and hyphens only, and stops at 25 kept characters. For example,
    // the stem "My Co (2)" becomes "MyCo2", and any characters after the 25th kept one are
    // dropped.
    for (const char c : stem) {
        const bool allowed = c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                             (c >= 'a' && c <= 'z');
        if (!allowed) continue;
        kept += c;
        if (kept.size() == 25) break;
    }
    return kept + "_EOY_" + std::to_string(closing_year) + "_" + today.ToIso() + ".zip";
}

std::string EndOfYearBackupPath(const std::string& company_path, int closing_year, Date today) {
    // A bare file name has an empty parent path, and joining onto an empty path gives just the
    // file name, so the backup path is then relative to the working directory.
    const std::filesystem::path folder = std::filesystem::path(company_path).parent_path();
    return (folder / EndOfYearBackupFileName(company_path, closing_year, today)).string();
}

}  // namespace quillfen
