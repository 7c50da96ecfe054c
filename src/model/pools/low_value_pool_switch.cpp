/*
 * Turns the low-value pool on or off by writing the tblSystem pooling columns inside one database
 * transaction. It then reloads the file's system settings so the loaded state matches the stored
 * one. Activation starts from defaults taken from the stored pool settings and the current year.
 * Both switches return an empty string on success and a message otherwise.
 */
#include "model/pools/low_value_pool_switch.h"

#include "data/company_file.h"
#include "model/pools/pool_rates.h"

namespace quillfen {

bool LowValuePoolSwitchOffered(const CompanyFile& file) {
    const CompanyFileState& state = file.State();
    return (state.Regime.Post2001 && state.IsLargeBusiness) || (state.Regime.SBERules && !state.STS);
}

LowValuePoolActivation LowValuePoolActivationDefaults(CompanyFile& file) {
    const PoolSettings settings = LoadPoolSettings(file);
    LowValuePoolActivation activation;
    activation.start_year = file.State().CurrentYear;
    activation.limit = settings.pooling_limit;
    for (int k = 0; k < 3; ++k) activation.rates[k] = settings.low_value_rates[k];
    return activation;
}

std::string ActivateLowValuePool(CompanyFile& file, const LowValuePoolActivation& activation) {
    // A start year later than the current year is refused before the transaction opens. Any
    // earlier year is accepted.
    if (activation.start_year > file.State().CurrentYear) {
        return "Pooling must start in current or in past financial years.";
    }
    sql::Database& db = file.Db();
    sql::Transaction work(db);
    // There is no WHERE clause, so every tblSystem row takes these values.
    db.Execute(
        "UPDATE tblSystem SET System_Pooling = 1, System_Pooling_Limit = ?, "
        "System_Pooling_Start_Year = ?, System_Pool_Rate_1 = ?, System_Pool_Rate_2 = ?, "
        "System_Pool_Rate_3 = ?",
        activation.limit, activation.start_year, activation.rates[0], activation.rates[1],
        activation.rates[2]);
    work.Commit();
    // The reload runs only after the commit, so it reads the values just stored.
    file.LoadSystemSettings();
    return {};
}

std::string DeactivateLowValuePool(CompanyFile& file) {
    sql::Database& db = file.Db();
    // Only assets pooled with pool type -1 block the switch; assets in other pools do not.
    if (db.LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_Pooled <> 0 AND Asset_Pool_Type = -1") > 0) {
        return "Cannot deactivate Lov Value Pool because there are assets currently assigned to it";
    }
    sql::Transaction work(db);
    db.Execute("UPDATE tblSystem SET System_Pooling = 0");
    work.Commit();
    file.LoadSystemSettings();
    return {};
}

}  // namespace quillfen
