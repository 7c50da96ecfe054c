// Saving and deleting an asset. Each is one database transaction: a failing
// statement rolls the whole operation back, leaves the record as it was before and
// is reported, never passed off as success.

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/countries.h"
#include "data/asset_list_state.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/assets/asset_fields.h"
#include "model/depreciation/bonus_eligibility.h"
#include "model/depreciation/currency_round.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/assets/history.h"
#include "model/pools/pool_ledger.h"
#include "model/utc_time.h"

namespace quillfen {
namespace {

constexpr std::string_view kSaveFailed = "The asset could not be saved.\n";
constexpr std::string_view kDeleteFailed = "The asset could not be deleted.\n";
constexpr std::string_view kValuesFixed =
    "Transactions have been recorded against this Asset, so its cost, dates and depreciation "
    "settings cannot be changed.";
constexpr std::string_view kNoLongerThere = "This Asset is no longer in the Company File.";

// Figures the user enters that drive depreciation. Once an asset has transactions
// they are fixed: a change would leave its posted journals wrong.
constexpr std::string_view kEnteredValueColumns[] = {
    "Asset_Group_Seq",
    "Asset_Tax_Seq",
    "Asset_Date_Purchased",
    "Asset_Date_Acquired",
    "Asset_Date_Pooled",
    "Asset_In_Service",
    "Asset_Pooled",
    "Asset_Tax_Inclusive",
    "Asset_Fuel_Efficient",
    "Asset_Vehicle_Commercial",
    "Asset_Capital_Works",
    "Asset_Use_Accelerated_Depreciation",
    "Asset_Use_Energy_Incentive_Bonus",
    "Asset_Cost_Displayed",
    "Asset_Amount_Pooled",
    "Asset_Book_Prior_Depn",
    "Asset_Book_OWDV",
    "Asset_Tax_Prior_Depn",
    "Asset_Tax_Prior_Claimable",
    "Asset_Tax_OWDV",
    "Asset_Tax_OWDV_Notional",
    "Asset_Private_Use",
    "Asset_Book_Rate_Type",
    "Asset_Tax_Rate_Type",
    "Asset_Book_Depreciation_Method",
    "Asset_Tax_Depreciation_Method",
    "Asset_Book_Depreciation_Rate",
    "Asset_Book_Depreciation_Life",
    "Asset_Tax_Depreciation_Rate",
    "Asset_Tax_Depreciation_Life",
    "Asset_Book_Depreciation_Calculated",
    "Asset_Tax_Depreciation_Calculated",
    "Asset_Pool_Type",
};
// Worked out from the entered figures; an asset with transactions keeps them as
// stored rather than have them recomputed under it.
constexpr std::string_view kDerivedValueColumns[] = {"Asset_Cost", "Asset_Cost_Limit",
                                                     "Asset_Tax_Value"};

// Linear search of AssetColumns by name. Because ReadStoredRow and RowToWrite follow the same
// column order, the index fits both. An unknown name throws std::logic_error.
size_t ColumnIndex(std::string_view name) {
    const auto& columns = AssetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == name) return i;
    }
    throw std::logic_error("no asset column " + std::string(name));
}

// std::get needs the stored value to hold an int64_t; StoredText likewise needs a string.
int64_t StoredInt(const std::vector<sql::Value>& stored, std::string_view column) {
    return std::get<int64_t>(stored[ColumnIndex(column)]);
}

std::string StoredText(const std::vector<sql::Value>& stored, std::string_view column) {
    return std::get<std::string>(stored[ColumnIndex(column)]);
}

// INSERT and UPDATE of every column but the key, with Asset_ID_Numeric last.
const std::string& InsertSql() {
    // Built once, on first use. Its placeholder order is the one WriteRow binds: every column in
    // AssetColumns order except Asset_Seq, then Asset_ID_Numeric. With columns Asset_Seq, A and B
    // it reads INSERT INTO tblAsset (A, B, Asset_ID_Numeric) VALUES (?, ?, ?).
    static const std::string sql = [] {
        std::string names;
        std::string marks;
        for (const AssetColumn& column : AssetColumns()) {
            if (column.name == "Asset_Seq") continue;
            names += std::string(column.name) + ", ";
            marks += "?, ";
        }
        return "INSERT INTO tblAsset (" + names + "Asset_ID_Numeric) VALUES (" + marks + "?)";
    }();
    return sql;
}

const std::string& UpdateSql() {
    // Same order as InsertSql, with one more placeholder for the key in the WHERE clause, which
    // WriteRow binds last.
    static const std::string sql = [] {
        std::string sets;
        for (const AssetColumn& column : AssetColumns()) {
            if (column.name == "Asset_Seq") continue;
            sets += std::string(column.name) + " = ?, ";
        }
        return "UPDATE tblAsset SET " + sets + "Asset_ID_Numeric = ? WHERE Asset_Seq = ?";
    }();
    return sql;
}

std::string CardNameOf(sql::Database& db, int64_t card_seq) {
    return db.LookupString("SELECT Card_Name FROM tblCard WHERE Card_Seq = ?", card_seq);
}

std::string EntryNameOf(sql::Database& db, int64_t entry_seq) {
    return db.LookupString(
        "SELECT CustomList_Description FROM tblCustomList WHERE CustomList_Seq = ?", entry_seq);
}

std::string SystemText(sql::Database& db, std::string_view column) {
    // The column comes from the fixed captions below, never from input.
    return db.LookupString("SELECT " + std::string(column) + " FROM tblSystem");
}

// The marks that tell the scan reconciliation a classification was changed here.
struct ReconcileMarker {
    // Each marker names, as members of TAsset, the current key, the key as loaded, the fCloud_
    // key, and the date, direction and flag set when the current key differs from the loaded one.
    int64_t TAsset::*value;
    int64_t TAsset::*original;
    int64_t TAsset::*cloud;
    Date TAsset::*checked;
    std::string TAsset::*direction;
    bool TAsset::*reconcile;
};

// One marker each for location, cost centre, custodian and custom lists 1 to 3.
const ReconcileMarker kMarkers[] = {
    {&TAsset::fAsset_Location_Seq, &TAsset::fOriginal_Asset_Location_Seq,
     &TAsset::fCloud_Location_Seq, &TAsset::fAsset_Checked_Date_Location,
     &TAsset::fAsset_Reconcile_Direction_Location, &TAsset::fAsset_Location_Reconcile},
    {&TAsset::fAsset_CostCentre_Seq, &TAsset::fOriginal_Asset_CostCentre_Seq,
     &TAsset::fCloud_CostCentre_Seq, &TAsset::fAsset_Checked_Date_CostCentre,
     &TAsset::fAsset_Reconcile_Direction_CostCentre, &TAsset::fAsset_CostCentre_Reconcile},
    {&TAsset::fAsset_Custodian_Seq, &TAsset::fOriginal_Asset_Custodian_Seq,
     &TAsset::fCloud_Custodian_Seq, &TAsset::fAsset_Checked_Date_Custodian,
     &TAsset::fAsset_Reconcile_Direction_Custodian, &TAsset::fAsset_Custodian_Reconcile},
    {&TAsset::fAsset_CustomList_1_Seq, &TAsset::fOriginal_Asset_CustomList_1_Seq,
     &TAsset::fCloud_CustomList_1_Seq, &TAsset::fAsset_Checked_Date_CustomList_1,
     &TAsset::fAsset_Reconcile_Direction_CustomList_1, &TAsset::fAsset_CustomList_1_Reconcile},
    {&TAsset::fAsset_CustomList_2_Seq, &TAsset::fOriginal_Asset_CustomList_2_Seq,
     &TAsset::fCloud_CustomList_2_Seq, &TAsset::fAsset_Checked_Date_CustomList_2,
     &TAsset::fAsset_Reconcile_Direction_CustomList_2, &TAsset::fAsset_CustomList_2_Reconcile},
    {&TAsset::fAsset_CustomList_3_Seq, &TAsset::fOriginal_Asset_CustomList_3_Seq,
     &TAsset::fCloud_CustomList_3_Seq, &TAsset::fAsset_Checked_Date_CustomList_3,
     &TAsset::fAsset_Reconcile_Direction_CustomList_3, &TAsset::fAsset_CustomList_3_Reconcile},
};

}  // namespace

// ------------------------------------------------------------------ the row

std::vector<sql::Value> TAsset::ReadStoredRow() const {
    // Empty when the row is gone; SaveDetail takes that to mean the asset is no longer in the
    // file.
    std::vector<sql::Value> values;
    auto row = file_->Db().Prepare(SelectAssetRowSql(), fAsset_Seq);
    if (!row.Step()) return values;
    const auto& columns = AssetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        values.push_back(ReadAssetField(row, static_cast<int>(i), columns[i]));
    }
    return values;
}

// One value per column in AssetColumns order, Asset_Seq included, so its indexes line up with
// ReadStoredRow and ColumnIndex.
std::vector<sql::Value> TAsset::RowToWrite() const {
    std::vector<sql::Value> values;
    for (const AssetColumn& column : AssetColumns()) values.push_back(GetAssetField(*this, column));
    return values;
}

// Returns the name of the first column whose value to write differs from the stored one, checking
// entered columns before derived ones. Returns empty when none differs.
std::string TAsset::ChangedValueColumn(const std::vector<sql::Value>& stored,
                                       bool include_derived) const {
    const std::vector<sql::Value> row = RowToWrite();
    for (std::string_view column : kEnteredValueColumns) {
        const size_t i = ColumnIndex(column);
        if (row[i] != stored[i]) return std::string(column);
    }
    if (include_derived) {
        for (std::string_view column : kDerivedValueColumns) {
            const size_t i = ColumnIndex(column);
            if (row[i] != stored[i]) return std::string(column);
        }
    }
    return {};
}

void TAsset::ApplySaveRules() {
    const CompanyFileState& state = file_->State();
    // Zero cost makes the asset non-depreciable on both sides before the eligibility tests read
    // the tax method.
    if (fAsset_Cost.IsZero()) {
        fAsset_Book_Depreciation_Method = kMethodNonDepreciable;
        fAsset_Tax_Depreciation_Method = kMethodNonDepreciable;
    }
    // An asset without an opening group takes its current group.
    if (fAsset_Open_Group_Seq == 0) fAsset_Open_Group_Seq = fAsset_Group_Seq;

    BonusEligibilityInput eligibility;
    eligibility.country_index = state.CountryIndex;
    eligibility.sts = state.STS;
    eligibility.in_service = fAsset_In_Service;
    eligibility.capital_works = fAsset_Capital_Works;
    eligibility.tax_method = fAsset_Tax_Depreciation_Method;
    eligibility.in_service_date = fAsset_Date_Acquired;
    // Both bonus flags can only be cleared here, never set: a flag stays on only when it was on
    // and the asset still qualifies.
    fAsset_Use_Accelerated_Depreciation =
        fAsset_Use_Accelerated_Depreciation && AcceleratedDepreciationApplies(eligibility);
    fAsset_Use_Energy_Incentive_Bonus =
        fAsset_Use_Energy_Incentive_Bonus && EnergyIncentiveBonusApplies(eligibility);

    // Joining the low-value pool later needs a value left to pool.
    const bool acquired_earlier =
        fAsset_Date_Acquired.IsEntered() && fAsset_Date_Acquired < state.FinYearStart;
    const Money value = acquired_earlier ? fAsset_Tax_OWDV : fAsset_Cost;
    // The flag is kept only for diminishing value with something left to pool. For an asset
    // acquired before the year start the test is on fAsset_Tax_OWDV, otherwise on cost.
    fAsset_Pooled_In_Future = fAsset_Pooled_In_Future &&
                              fAsset_Tax_Depreciation_Method == kMethodDiminishingValue &&
                              value > Money();
}

void TAsset::ApplyReconcileMarkers() {
    for (const ReconcileMarker& m : kMarkers) {
        // Only keys that differ from the value as loaded get marked.
        if (this->*m.value == this->*m.original) continue;
        this->*m.checked = NowUtc();
        (this->*m.direction).assign(1, 'R');  // = "R" trips GCC 12's -Wrestrict at -O3
        this->*m.reconcile = true;
        // A key cleared while its fCloud_ key is also 0 keeps its date and flag but loses its
        // direction.
        if (this->*m.value == 0 && this->*m.cloud == 0) (this->*m.direction).clear();
    }
}

void TAsset::SaveAssetDetails(bool is_new, const std::vector<sql::Value>& stored) {
    // Histories compare against the stored row, so a new asset, which has no stored row, writes
    // none.
    if (!is_new) {
        WriteMethodChangeHistory(stored);
        WriteMovementHistory(stored);
    }
    // Markers go in before the row is compared, so the fields they set are written with it.
    ApplyReconcileMarkers();
    // An unchanged row is not written again.
    fIsDirtyAsset = is_new || RowToWrite() != stored;
    if (fIsDirtyAsset) WriteRow(is_new);
}

void TAsset::WriteRow(bool is_new) {
    sql::Database& db = file_->Db();
    auto st = db.Prepare(is_new ? InsertSql() : UpdateSql());
    // Parameters are numbered from 1. Asset_Seq is skipped so that each bind lands on the
    // placeholder InsertSql or UpdateSql made for that column.
    int index = 1;
    const auto& columns = AssetColumns();
    const std::vector<sql::Value> row = RowToWrite();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == "Asset_Seq") continue;
        st.Bind(index++, row[i]);
    }
    st.Bind(index++, GetAsset_ID_Numeric());
    if (!is_new) st.Bind(index++, fAsset_Seq);
    st.Execute();
    // A new row's key is taken from the insert, so the histories, lives and list rows written
    // later in the save refer to it.
    if (is_new) fAsset_Seq = db.LastInsertRowId();
}

// ------------------------------------------------------------------ history

void TAsset::WriteMethodChangeHistory(const std::vector<sql::Value>& stored) {
    const CompanyFileState& state = file_->State();
    // Written only for New Zealand files and only for assets with fAsset_Rolled set.
    if (state.CountryIndex != kCountryNewZealand || !fAsset_Rolled) return;
    struct Side {
        const char* name;
        std::string_view column;
        int now;
    };
    for (const Side& side :
         {Side{"Book", "Asset_Book_Depreciation_Method", fAsset_Book_Depreciation_Method},
          Side{"Tax", "Asset_Tax_Depreciation_Method", fAsset_Tax_Depreciation_Method}}) {
        // One line for each of Book and Tax whose method differs from the stored one, dated at the
        // financial year start and tied to no transaction.
        const int before = static_cast<int>(StoredInt(stored, side.column));
        if (before == side.now) continue;
        HistoryLine line;
        line.transaction_seq = kHistoryNoTransaction;
        line.asset_seq = fAsset_Seq;
        line.date = state.FinYearStart;
        line.description = fmt::format("Change of depreciation method for {} from {} to {}",
                                       side.name, MethodName(before), MethodName(side.now));
        WriteHistoryLine(file_->Db(), line);
    }
}

void TAsset::WriteMovementHistory(const std::vector<sql::Value>& stored) {
    sql::Database& db = file_->Db();
    auto write = [&](std::string description, int type, int64_t old_seq, int64_t new_seq,
                     std::string old_value, std::string new_value) {
        MovementLine line;
        line.asset_seq = fAsset_Seq;
        line.description = std::move(description);
        line.movement_type = type;
        line.old_seq = old_seq;
        line.new_seq = new_seq;
        line.old_value = std::move(old_value);
        line.new_value = std::move(new_value);
        WriteMovementLine(db, line);
    };

    struct CardMove {
        std::string_view column;
        int64_t TAsset::*field;
        int type;
        const char* label;
    };
    for (const CardMove& move : {CardMove{"Asset_Location_Seq", &TAsset::fAsset_Location_Seq,
                                          kMovementLocation, "Location"},
                                 CardMove{"Asset_CostCentre_Seq", &TAsset::fAsset_CostCentre_Seq,
                                          kMovementCostCentre, "Cost Centre"},
                                 CardMove{"Asset_Custodian_Seq", &TAsset::fAsset_Custodian_Seq,
                                          kMovementCustodian, "Custodian"}}) {
        const int64_t before = StoredInt(stored, move.column);
        const int64_t now = this->*move.field;
        if (before == now) continue;
        // Names are looked up only for nonzero keys; a cleared key gives an empty name.
        const std::string old_name = before != 0 ? CardNameOf(db, before) : std::string();
        const std::string new_name = now != 0 ? CardNameOf(db, now) : std::string();
        // There are three wordings. A cleared key gives "Removed from <old>", a replaced key gives
        // "<label> changed from <old> to <new>", and a first value gives "<label> set to <new>".
        // The old or new key is 0 on the side that has none.
        if (now == 0) {
            write("Removed from " + old_name, move.type, before, 0, old_name, "");
        } else if (before != 0) {
            write(fmt::format("{} changed from {} to {}", move.label, old_name, new_name),
                  move.type, before, now, old_name, new_name);
        } else {
            write(fmt::format("{} set to {}", move.label, new_name), move.type, 0, now, "",
                  new_name);
        }
    }

    const int64_t TAsset::*lists[] = {&TAsset::fAsset_CustomList_1_Seq,
                                      &TAsset::fAsset_CustomList_2_Seq,
                                      &TAsset::fAsset_CustomList_3_Seq};
    for (int i = 0; i < 3; ++i) {
        const std::string column = fmt::format("Asset_CustomList_{}_Seq", i + 1);
        const int64_t before = StoredInt(stored, column);
        const int64_t now = this->*lists[i];
        if (before == now) continue;
        // The caption is the list's name from tblSystem, read each time a list differs.
        const std::string caption = SystemText(db, fmt::format("System_Custom_List_{}", i + 1));
        const std::string old_name = before != 0 ? EntryNameOf(db, before) : std::string();
        const std::string new_name = now != 0 ? EntryNameOf(db, now) : std::string();
        // The types for lists 2 and 3 are taken as the ones following kMovementCustomList1; custom
        // fields follow kMovementCustomField1 the same way.
        const int type = kMovementCustomList1 + i;
        if (now == 0) {
            write("Removed from " + old_name + " " + caption, type, before, 0, old_name, "");
        } else if (before != 0) {
            write(fmt::format("{} from {} to {}", caption, old_name, new_name), type, before, now,
                  old_name, new_name);
        } else {
            write(fmt::format("{} set to {}", caption, new_name), type, 0, now, "", new_name);
        }
    }

    const std::string TAsset::*fields[] = {&TAsset::fAsset_CustomField_1,
                                           &TAsset::fAsset_CustomField_2,
                                           &TAsset::fAsset_CustomField_3};
    for (int i = 0; i < 3; ++i) {
        // Custom fields are free text compared by value. Their lines carry no keys, only the old
        // and new text.
        const std::string before = StoredText(stored, fmt::format("Asset_CustomField_{}", i + 1));
        const std::string& now = this->*fields[i];
        if (before == now) continue;
        const std::string caption = SystemText(db, fmt::format("System_Custom_Field_{}", i + 1));
        const int type = kMovementCustomField1 + i;
        if (now.empty()) {
            write("Cleared " + caption, type, 0, 0, before, "");
        } else if (!before.empty()) {
            write(fmt::format("{} changed from {} to {}", caption, before, now), type, 0, 0, before,
                  now);
        } else {
            write(fmt::format("{} set to {}", caption, now), type, 0, 0, "", now);
        }
    }
}

// ------------------------------------------------------------------ saving

RecordResult TAsset::SaveToFile() {
    // A full copy taken before anything changes. A SaveDetail refusal or a caught error puts it
    // back, so the record is left as the caller had it.
    const TAsset before = *this;
    // Saved as new unless it is being edited and already has a key.
    const bool is_new = fEditStatus != TEditStatus::esEdit || fAsset_Seq == 0;

    // Every text column is checked against tblAsset's rules before the transaction opens; the
    // first refusal ends the save with nothing written.
    for (const AssetColumn& column : AssetColumns()) {
        if (!std::holds_alternative<std::string TAsset::*>(column.field)) continue;
        const std::string& text = this->*std::get<std::string TAsset::*>(column.field);
        const std::string refusal = TextRefusal("tblAsset", column.name, text);
        if (!refusal.empty()) return Refusal(*file_, refusal);
    }

    try {
        sql::Transaction work(file_->Db());
        // Checked inside the transaction, so that what is checked is what is written.
        if (const AssetCheck storable = CheckStorable(); !storable) {
            work.Rollback();
            return Refusal(*file_, storable.message);
        }
        // The upkeep is told Done only after every step has succeeded, just before the commit.
        AssetListUpkeep upkeep(file_->Db());
        // A header writes only its own columns; a detail asset goes through the full save.
        if (IsHeader()) {
            SaveHeader(is_new);
        } else if (const std::string refusal = SaveDetail(is_new); !refusal.empty()) {
            work.Rollback();
            *this = before;
            return Refusal(*file_, refusal);
        }
        upkeep.Done();
        work.Commit();
    } catch (const sql::SqlError& e) {
        *this = before;
        // A database error or a money overflow restores the copy and reports the reason after the
        // save message.
        return Refusal(*file_, std::string(kSaveFailed) + e.what());
    } catch (const MoneyOverflow& e) {
        *this = before;
        return Refusal(*file_, std::string(kSaveFailed) + e.what());
    }

    // The record now stands for the stored row.
    fEditStatus = TEditStatus::esEdit;
    fCopying = false;
    fIsDirtyAsset = false;
    fIsDirtyValues = false;
    fIsDirtyIncludeNow = false;
    fIsDirtyAssetList = false;
    fListFlags = AssetListFlags{};
    RememberStoredValues();
    return {true, "", fAsset_Seq};
}

void TAsset::SaveHeader(bool is_new) {
    sql::Database& db = file_->Db();
    bool found = false;
    // changed starts true, so a new header, or one whose row is not found, is always written.
    bool changed = true;
    if (!is_new) {
        auto st = db.Prepare(
            "SELECT Asset_Asset_Type, Asset_ID, Asset_ID_Numeric, Asset_Description, "
            "Asset_Picture, "
            "Asset_Picture_Style FROM tblAsset WHERE Asset_Seq = ?",
            fAsset_Seq);
        if (st.Step()) {
            found = true;
            changed = st.Int(0) != fAsset_Asset_Type || st.Text(1) != fAsset_ID ||
                      st.Int(2) != GetAsset_ID_Numeric() || st.Text(3) != fAsset_Description ||
                      st.Text(4) != fAsset_Picture || st.Int(5) != fAsset_Picture_Style;
        }
    }
    fIsDirtyAsset = changed;
    if (!changed) return;
    // A header whose row has gone is inserted afresh and gets a new key.
    if (found) {
        db.Execute(
            "UPDATE tblAsset SET Asset_Asset_Type = ?, Asset_ID = ?, Asset_ID_Numeric = ?, "
            "Asset_Description = ?, Asset_Picture = ?, Asset_Picture_Style = ? WHERE Asset_Seq = ?",
            fAsset_Asset_Type, fAsset_ID, GetAsset_ID_Numeric(), fAsset_Description, fAsset_Picture,
            fAsset_Picture_Style, fAsset_Seq);
    } else {
        db.Execute(
            "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_ID_Numeric, "
            "Asset_Description, "
            "Asset_Picture, Asset_Picture_Style) VALUES (?, ?, ?, ?, ?, ?)",
            fAsset_Asset_Type, fAsset_ID, GetAsset_ID_Numeric(), fAsset_Description, fAsset_Picture,
            fAsset_Picture_Style);
        fAsset_Seq = db.LastInsertRowId();
    }
    RefreshHeaderListRows(db, fAsset_Seq);
}

std::string TAsset::SaveDetail(bool is_new) {
    sql::Database& db = file_->Db();
    const CompanyFileState& state = file_->State();

    std::vector<sql::Value> stored;
    bool has_transactions = false;
    if (!is_new) {
        stored = ReadStoredRow();
        if (stored.empty()) return std::string(kNoLongerThere);
        has_transactions = GetAssetHasTransactions();
        if (has_transactions) {
            // With transactions, any entered change refuses the save. Otherwise the derived
            // columns take their stored values before the save rules run.
            if (!ChangedValueColumn(stored, false).empty()) return std::string(kValuesFixed);
            // Keep the figures its journals were posted with.
            for (std::string_view column : kDerivedValueColumns) {
                const size_t i = ColumnIndex(column);
                SetAssetField(*this, AssetColumns()[i], stored[i]);
            }
        }
    }
    ApplySaveRules();

    // Take the asset out of the view rows it is leaving.
    const AssetListKeys after = ListKeys();
    AssetListKeys before;
    if (is_new) {
        // A new asset counts towards every list level.
        fListFlags = AssetListFlags::All();
    } else {
        before = StoredListKeys(db, fAsset_Seq);
        // The list is dirty when any grouping key or the service provider changed. Counts are
        // lowered under the old keys here and raised under the new ones once the row is written.
        fIsDirtyAssetList = before != after || StoredInt(stored, "Asset_ServiceProvider_Seq") !=
                                                   fAsset_ServiceProvider_Seq;
        fListFlags = fIsDirtyAssetList ? ChangedListLevels(before, after) : AssetListFlags{};
        LowerListCounts(db, fListFlags, before);
    }

    SaveAssetDetails(is_new, stored);

    // A new asset always posts its acquisition.
    const bool values_changed =
        is_new || (fIsDirtyValues && !ChangedValueColumn(stored, true).empty());
    // An existing asset counts as changed only when fIsDirtyValues is set and some entered or
    // derived column differs from the stored row. Its transactions are then removed before
    // PostAcquisition posts again.
    if (!is_new && values_changed) {
        // The acquisition and pool postings are made again from the new values.
        if (fIsDirtyIncludeNow) {
            DeleteTransactionsOfTypes({2, 11, 12, 13});
        } else {
            DeleteTransactionsOfTypes({});
        }
    }

    // Histories.
    for (TLifeList* list : {&fBookLifeList, &fTaxLifeList}) {
        // An empty life list gets one life from the acquisition date with that side's life and
        // rate, so each list saves at least one life.
        if (list->IsEmpty()) {
            const bool book = list == &fBookLifeList;
            list->DoAddNewLife(fAsset_Date_Acquired,
                               book ? fAsset_Book_Depreciation_Life : fAsset_Tax_Depreciation_Life,
                               book ? fAsset_Book_Depreciation_Rate : fAsset_Tax_Depreciation_Rate);
        }
        list->SaveToFile(db, fAsset_Seq, state.FinYearStart);
    }
    // The private use in force from the in-service date. An asset with transactions
    // keeps the history its private-use changes wrote.
    if (!fAsset_Rolled && !has_transactions) {
        // The private-use rows are replaced by at most one: the percentage from the acquisition
        // date. It is written only when the percentage is above 0 and a date is entered.
        db.Execute("DELETE FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?", fAsset_Seq);
        if (fAsset_Private_Use > 0 && fAsset_Date_Acquired.IsEntered()) {
            db.Execute(
                "INSERT INTO tblPrivateUse (PrivateUse_Asset_Seq, PrivateUse_From, "
                "PrivateUse_Private_Use, PrivateUse_Change, PrivateUse_Adjustment) "
                "VALUES (?, ?, ?, 0, 0)",
                fAsset_Seq, fAsset_Date_Acquired, ThroughCurrency(fAsset_Private_Use));
        }
    }

    PostAcquisition(values_changed);

    // The list row is refreshed only when the row was written. Counts are then raised for the
    // levels lowered earlier, under the new keys.
    if (fIsDirtyAsset) {
        RefreshDetailListRow(db, fAsset_Seq);
        RaiseListCounts(db, fListFlags, after);
    }
    return {};
}

// Parent, group, location, cost centre, vendor and custodian: the keys whose change moves the
// asset between view rows.
AssetListKeys TAsset::ListKeys() const {
    return {fAsset_Parent_Seq,     fAsset_Group_Seq,  fAsset_Location_Seq,
            fAsset_CostCentre_Seq, fAsset_Vendor_Seq, fAsset_Custodian_Seq};
}

// ------------------------------------------------------------------ deleting

void TAsset::DeleteTransactionsOfTypes(const std::vector<int>& types) {
    sql::Database& db = file_->Db();
    std::vector<int64_t> transactions;
    {
        std::string sql =
            "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ?";
        // An empty type list means every transaction of the asset. For {2, 11} the query ends AND
        // Transaction_Type IN (?, ?), with the types bound at 2 and 3 after the asset key at 1.
        if (!types.empty()) {
            sql += " AND Transaction_Type IN (";
            for (size_t i = 0; i < types.size(); ++i) sql += i == 0 ? "?" : ", ?";
            sql += ")";
        }
        auto st = db.Prepare(sql, fAsset_Seq);
        for (size_t i = 0; i < types.size(); ++i) st.Bind(static_cast<int>(i + 2), types[i]);
        while (st.Step()) transactions.push_back(st.Int(0));
    }
    // The keys are gathered and the select closed before any delete. For each transaction, its
    // journals, pool journals and history lines go before the transaction row itself.
    for (int64_t seq : transactions) {
        db.Execute("DELETE FROM tblJournal WHERE Journal_Transaction_Seq = ?", seq);
        db.Execute("DELETE FROM tblPoolJournal WHERE PoolJournal_Transaction_Seq = ?", seq);
        // Only the lines of this transaction: movement and life-change lines, and
        // the lines of earlier years, stay with the asset.
        db.Execute(
            "DELETE FROM tblHistory WHERE History_Transaction_Seq = ? AND History_Asset_Seq = ?",
            seq, fAsset_Seq);
        db.Execute("DELETE FROM tblTransaction WHERE Transaction_Seq = ?", seq);
    }
}

RecordResult TAsset::DeleteAllTransactions() {
    try {
        sql::Transaction work(file_->Db());
        DeleteTransactionsOfTypes({});
        work.Commit();
    } catch (const sql::SqlError& e) {
        // A failure is reported under the save message, and the transaction is not committed.
        return Refusal(*file_, std::string(kSaveFailed) + e.what());
    }
    return {true, "", fAsset_Seq};
}

RecordResult TAsset::Delete() {
    // Refused without the delete right or without a selected asset, before any transaction opens.
    if (!file_->State().Rights.CanDelete) return Refusal(*file_, kNoDeleteRight);
    if (fAsset_Seq == 0) return Refusal(*file_, "Please select an Asset from the Asset List");
    const int64_t seq = fAsset_Seq;
    try {
        sql::Database& db = file_->Db();
        sql::Transaction work(db);
        AssetListUpkeep upkeep(db);
        if (IsHeader()) {
            RemoveHeaderFromList(db, seq);
        } else {
            // Counts are lowered under the stored keys rather than the record's, since the stored
            // keys are what the list holds.
            LowerListCounts(db, AssetListFlags::All(), StoredListKeys(db, seq));
            RemoveDetailListRow(db, seq);
            DeleteTransactionsOfTypes({});
            db.Execute("DELETE FROM tblLife WHERE Life_Asset_Seq = ?", seq);
            db.Execute("DELETE FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?", seq);
            db.Execute("DELETE FROM tblService WHERE Service_Asset_Seq = ?", seq);
            db.Execute("DELETE FROM tblBalance WHERE Balance_Sold_Seq = ?", seq);
            db.Execute("DELETE FROM tblHistory WHERE History_Asset_Seq = ?", seq);
            // A save files assets only under headers, but a file written before that
            // rule may file some under this asset: they are let go as from a header.
            RemoveHeaderFromList(db, seq);
        }
        // The pool type is read from the row before the row is deleted, because the pool is
        // recalculated afterwards.
        const int pool = static_cast<int>(
            db.LookupInteger("SELECT Asset_Pool_Type FROM tblAsset WHERE Asset_Seq = ?", seq));
        // A label left on the print list would name an asset that is gone.
        db.Execute("DELETE FROM tblLabel WHERE Label_Asset_Seq = ?", seq);
        db.Execute("DELETE FROM tblAsset WHERE Asset_Seq = ?", seq);
        // The pool it belonged to loses its rows.
        RecalculatePool(*file_, pool);
        upkeep.Done();
        work.Commit();
    } catch (const sql::SqlError& e) {
        return Refusal(*file_, std::string(kDeleteFailed) + e.what());
    }
    // The record is cleared only after the commit; the key returned is the one saved before Clear.
    Clear();
    return {true, "", seq};
}

}  // namespace quillfen
