/*
 * Implements TAsset's clearing, creation, copying and loading, and its derived values. A full load
 * runs in a fixed order. The row is read and its values remembered, then the owned records, cost
 * and tax figures, life histories and private-use list follow, each using fields set before it.
 * Any sql::SqlError clears the record and reports failure. Depreciation settings come from the
 * group, the file's regime or the method rules, and are written back into the record's fields.
 */
#include "model/assets/asset.h"

#include <cmath>
#include <string>

#include "common/countries.h"
#include "common/fin_year.h"
#include "common/limits.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/assets/asset_fields.h"
#include "model/assets/asset_kind.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {

// Clear uses file_, which the initialiser has already set.
TAsset::TAsset(CompanyFile& file) : file_(&file) {
    Clear();
}

void TAsset::Clear() {
    CompanyFile* file = file_;
    *this = TAsset(file, Blank{});
    // A cleared record starts with the open file's current STS setting.
    fAsset_Originally_STS = file->State().STS;
}

void TAsset::New() {
    Clear();
    // Auto numbering is on only when the column holds exactly 1.
    if (file_->LookupInteger("SELECT System_Auto_Numbering FROM tblSystem") == 1) {
        fAsset_ID = std::to_string(NextAssetNumber(*file_));
    }
}

void TAsset::Copy() {
    // Copy keeps every loaded field except the key, ID and status, so the loaded values now
    // describe an unsaved asset. Unlike New, the ID is always renumbered here, whatever the
    // auto-numbering setting.
    fEditStatus = TEditStatus::esNew;
    fAsset_Can_Edit = true;
    fAsset_Seq = 0;
    fAsset_ID = std::to_string(NextAssetNumber(*file_));
    fCopying = true;
    // The copy writes its histories under its own key when it is saved.
    fBookLifeList.fIsDirty = true;
    fTaxLifeList.fIsDirty = true;
    fPrivateUseList.fIsDirty = true;
    fIsDirtyValues = true;
}

void TAsset::ReadRow(const sql::Statement& row) {
    const auto& columns = AssetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        // Each column is read at its index in AssetColumns, so the row query must return the
        // columns in that order.
        SetAssetField(*this, columns[i], ReadAssetField(row, static_cast<int>(i), columns[i]));
    }
    fEditStatus = TEditStatus::esEdit;
    // A stored limit of 0 takes the cost itself, so GetCostLimitToCost later gives 1.0.
    if (fAsset_Cost_Limit.IsZero()) fAsset_Cost_Limit = fAsset_Cost;
    // The sale tax amount is never taken from the row; it starts at 0 on every load.
    fAsset_Sale_Tax_Amount = Money();
    // This runs last, so the remembered values are the ones just read and adjusted.
    RememberStoredValues();
}

void TAsset::RememberStoredValues() {
    fAsset_Open_In_Service = fAsset_In_Service;
    fOriginalPoolType = fAsset_Pool_Type;
    fOriginalAmountPooled = fAsset_Amount_Pooled;
    // The remembered pool year is a financial-year end year, or 0 with no pool date.
    fOriginalYearPooled = GetYearPooled();
    fOriginal_Asset_Location_Seq = fAsset_Location_Seq;
    fOriginal_Asset_CostCentre_Seq = fAsset_CostCentre_Seq;
    fOriginal_Asset_Custodian_Seq = fAsset_Custodian_Seq;
    fOriginal_Asset_CustomList_1_Seq = fAsset_CustomList_1_Seq;
    fOriginal_Asset_CustomList_2_Seq = fAsset_CustomList_2_Seq;
    fOriginal_Asset_CustomList_3_Seq = fAsset_CustomList_3_Seq;
    // The tax method is kept by name; GetMethodContext turns it back into a code.
    fOldDepreciation = MethodName(fAsset_Tax_Depreciation_Method);
}

void TAsset::LoadOwnedRecords() {
    CompanyFile& file = *file_;
    // Each owned record loads by a key that ReadRow set, so this must follow ReadRow.
    fGroup.LoadFromFile(file, fAsset_Group_Seq);
    fLocation.LoadFromFile(file, fAsset_Location_Seq);
    fCostCentre.LoadFromFile(file, fAsset_CostCentre_Seq);
    fVendor.LoadFromFile(file, fAsset_Vendor_Seq);
    fCustodian.LoadFromFile(file, fAsset_Custodian_Seq);
    fCustomList_1.LoadFromFile(file, fAsset_CustomList_1_Seq);
    fCustomList_2.LoadFromFile(file, fAsset_CustomList_2_Seq);
    fCustomList_3.LoadFromFile(file, fAsset_CustomList_3_Seq);
    fServiceProvider.LoadFromFile(file, fAsset_ServiceProvider_Seq);
    fParent.LoadFromFile(file, fAsset_Parent_Seq);
    fTax.LoadFromFile(file, fAsset_Tax_Seq);
}

void TAsset::LoadPrivateUse() {
    fPrivateUseList.LoadFromFile(*file_, fAsset_Seq, file_->State().FinYearStart);
    fPrivateUseList.fSTS = fAsset_Originally_STS;
    // The list's cost includes both SEC amounts: a cost of 1000 with SEC 100 and SEC_YTD 50 gives
    // 1150.
    fPrivateUseList.fCost = fAsset_Cost + fAsset_SEC + fAsset_SEC_YTD;
    fPrivateUseList.fTaxValue = fAsset_Tax_Value;
    fPrivateUseList.fDatePooled = fAsset_Date_Pooled;
    fPrivateUseList.fDateAcquired = fAsset_Date_Acquired;
    fPrivateUseList.fPoolType = fAsset_Pool_Type;
    fPrivateUseList.fBookDepreciationMethod = fAsset_Book_Depreciation_Method;
    fPrivateUseList.fTaxDepreciationMethod = fAsset_Tax_Depreciation_Method;
    fPrivateUseList.fRolled = fAsset_Rolled;
}

void TAsset::LoadLives() {
    struct Side {
        TLifeList& list;
        int book_tax;
        double life;
        double rate;
        int rate_type;
    };
    // Both sides run the same steps. Side pairs each list with that side's life, rate and rate
    // type, read before the loop starts.
    for (const Side& side : {Side{fBookLifeList, kBookSide, fAsset_Book_Depreciation_Life,
                                  fAsset_Book_Depreciation_Rate, fAsset_Book_Rate_Type},
                             Side{fTaxLifeList, kTaxSide, fAsset_Tax_Depreciation_Life,
                                  fAsset_Tax_Depreciation_Rate, fAsset_Tax_Rate_Type}}) {
        side.list.LoadFromFile(*file_, fAsset_Seq, side.book_tax);
        // The rate type is set after loading, so the value in the asset row wins over whatever the
        // history held.
        side.list.fRate_Type = side.rate_type;
        // An asset always has a current life; one without a stored history gets its own.
        if (side.list.IsEmpty()) side.list.DoAddNewLife(fAsset_Date_Acquired, side.life, side.rate);
    }
}

bool TAsset::LoadFromFile(int64_t asset_seq) {
    // The record is cleared first so that no field of an earlier asset survives a partial load.
    Clear();
    try {
        {
            auto row = file_->Db().Prepare(SelectAssetRowSql(), asset_seq);
            // When there is no such row, false is returned with the record just cleared.
            if (!row.Step()) return false;
            ReadRow(row);
        }
        LoadOwnedRecords();
        // Cost is worked out after the owned records, the tax code among them, and before the tax
        // figures.
        CalculateCost();
        // The tax code's figures are shown even for an asset before the tax era.
        CalculateTaxOnCost();
        LoadLives();
        LoadPrivateUse();
    } catch (const sql::SqlError&) {
        // A failure part way through clears whatever was half loaded.
        Clear();
        return false;
    }
    // The dirty flags are reset only after a full, successful load. The transaction loader below
    // leaves them as Clear and ReadRow set them.
    fIsDirtyValues = false;
    fIsDirtyIncludeNow = false;
    fIsDirtyAsset = false;
    fIsDirtyAssetList = false;
    return true;
}

// A lighter load with no cards, cost calculation or life histories. The group and private-use list
// load only when asked for.
bool TAsset::LoadFromFileForTransaction(int64_t asset_seq, bool load_group) {
    Clear();
    try {
        {
            auto row = file_->Db().Prepare(SelectAssetRowSql(), asset_seq);
            if (!row.Step()) return false;
            ReadRow(row);
        }
        if (load_group) {
            fGroup.LoadFromFile(*file_, fAsset_Group_Seq);
            LoadPrivateUse();
            // Indexed to 30 September 1999 once the inflation index is kept; until
            // then the cost itself.
            fIndexedCost = fAsset_Cost;
        }
    } catch (const sql::SqlError&) {
        Clear();
        return false;
    }
    return true;
}

void TAsset::GetDepreciationDefaultsFromGroup() {
    // Both sides are overwritten whatever was entered, and fIsDirtyValues tells a later save that
    // the values changed.
    const DepreciationDefaults defaults = quillfen::GetDepreciationDefaultsFromGroup(fGroup);
    fAsset_Book_Rate_Type = defaults.book.rate_type;
    fAsset_Book_Depreciation_Method = defaults.book.method;
    fAsset_Book_Depreciation_Rate = defaults.book.rate;
    fAsset_Book_Depreciation_Life = defaults.book.life;
    fAsset_Book_Depreciation_Calculated = defaults.book.convention;
    fAsset_Tax_Rate_Type = defaults.tax.rate_type;
    fAsset_Tax_Depreciation_Method = defaults.tax.method;
    fAsset_Tax_Depreciation_Rate = defaults.tax.rate;
    fAsset_Tax_Depreciation_Life = defaults.tax.life;
    fAsset_Tax_Depreciation_Calculated = defaults.tax.convention;
    fIsDirtyValues = true;
}

void TAsset::LoadDefaultTax() {
    int64_t seq = 0;
    // The first code the file has wins. A missing code gives key 0, and the next one is tried.
    for (const char* code : {"N-T", "GST", "FRE"}) {
        seq = TaxSeqFromCode(*file_, code);
        if (seq != 0) break;
    }
    // With none of the three codes, the lowest Tax_Seq in the table is used.
    if (seq == 0) seq = file_->LookupInteger("SELECT Tax_Seq FROM tblTax ORDER BY Tax_Seq LIMIT 1");
    fAsset_Tax_Seq = seq;
    fTax.LoadFromFile(*file_, seq);
}

void TAsset::FixRateLife() {
    // The settings are copied into each side. Only rate and life are written back, so method, rate
    // type and convention keep their values.
    DepreciationSide book{fAsset_Book_Rate_Type, fAsset_Book_Depreciation_Method,
                          fAsset_Book_Depreciation_Rate, fAsset_Book_Depreciation_Life,
                          fAsset_Book_Depreciation_Calculated};
    DepreciationSide tax{fAsset_Tax_Rate_Type, fAsset_Tax_Depreciation_Method,
                         fAsset_Tax_Depreciation_Rate, fAsset_Tax_Depreciation_Life,
                         fAsset_Tax_Depreciation_Calculated};
    quillfen::FixRateLife(book, fAsset_Date_Acquired);
    quillfen::FixRateLife(tax, fAsset_Date_Acquired);
    fAsset_Book_Depreciation_Rate = book.rate;
    fAsset_Book_Depreciation_Life = book.life;
    fAsset_Tax_Depreciation_Rate = tax.rate;
    fAsset_Tax_Depreciation_Life = tax.life;
}

void TAsset::SetRateOrLife() {
    const CompanyFileState& state = file_->State();
    // Both sides get the same rate type, chosen by country, business size, SBE rules and
    // in-service date.
    const int rate_type = DefaultRateType(state.CountryIndex, state.IsLargeBusiness,
                                          state.Regime.SBERules, fAsset_Date_Acquired);
    fAsset_Book_Rate_Type = rate_type;
    fAsset_Tax_Rate_Type = rate_type;
}

bool TAsset::GetDefaultUseRate() const {
    const CompanyFileState& state = file_->State();
    // This applies the same rule as SetRateOrLife without changing the record.
    return DefaultRateType(state.CountryIndex, state.IsLargeBusiness, state.Regime.SBERules,
                           fAsset_Date_Acquired) == kRateTypeRateEntered;
}

MethodContext TAsset::GetMethodContext() const {
    MethodContext context;
    // The pooling limit is read from tblSystem on every call.
    context.file = MethodFileSettingsFor(
        file_->State(), file_->LookupCurrency("SELECT System_Pooling_Limit FROM tblSystem"));
    context.group_type = fGroup.fGroup_Type;
    context.group_tax_method = fGroup.fGroup_Tax_Method;
    context.capital_works = fAsset_Capital_Works;
    context.in_service = fAsset_Date_Acquired;
    context.cost = fAsset_Cost;
    context.tax_life = fAsset_Tax_Depreciation_Life;
    context.current_method = fAsset_Tax_Depreciation_Method;
    // The remembered method name becomes a code again so that the method rules can keep it.
    context.remembered_method = MethodCode(fOldDepreciation);
    return context;
}

void TAsset::SetDepreciationMethods() {
    fDepreciationMethods = OfferedTaxMethods(GetMethodContext());
}

void TAsset::AssignDepreciationMethods() {
    // With no choice made, the offered list and the method stay as they were.
    if (const auto choice = AssignTaxMethod(GetMethodContext())) {
        fDepreciationMethods = choice->methods;
        fAsset_Tax_Depreciation_Method = choice->method;
    }
}

bool TAsset::GetAssetIsFrozen() {
    // An unsaved asset has key 0 and so no transactions to ask about.
    if (fAsset_Seq != 0) {
        // Of the two types, the latest by date and then by key decides; type 26 gives true.
        auto st = file_->Db().Prepare(
            "SELECT Transaction_Type FROM tblTransaction WHERE Transaction_Asset_Seq = ? "
            "AND Transaction_Type IN (26, 27) "
            "ORDER BY Transaction_Date DESC, Transaction_Seq DESC LIMIT 1",
            fAsset_Seq);
        if (st.Step()) return st.Int(0) == 26;
    }
    // With no key or no such transaction, the value as loaded stands.
    return fAsset_Open_Is_Frozen;
}

bool TAsset::GetAssetHasTransactions() {
    if (fAsset_Seq == 0) return false;
    // Transactions of the six listed types do not count.
    return file_->Db().LookupInteger(
               "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Type NOT IN "
               "(0, 1, 2, 11, 12, 13) AND Transaction_Asset_Seq = ?",
               fAsset_Seq) > 0;
}

// ------------------------------------------------------------------ derived values

int64_t TAsset::GetAsset_ID_Numeric() const {
    return AssetIDNumeric(fAsset_ID);
}

std::string TAsset::GetFormatted_Asset_ID() const {
    return FormatAssetID(fAsset_ID);
}

Money TAsset::GetCost_Or_Cost_Limit() const {
    if (fAsset_Cost_Limit.IsZero()) return fAsset_Cost;
    // A cost of 500 with a limit of 400 gives 400.
    return std::min(fAsset_Cost, fAsset_Cost_Limit);
}

double TAsset::GetCostLimitToCost() const {
    // Both amounts must be positive, or the ratio is 1.0. A limit of 400 on a cost of 500 gives
    // 0.8.
    if (fAsset_Cost_Limit > Money() && fAsset_Cost > Money()) {
        return static_cast<double>(fAsset_Cost_Limit.ToLongDouble() / fAsset_Cost.ToLongDouble());
    }
    return 1.0;
}

Money TAsset::GetCost_Or_Revalue() const {
    // A revaluation counts only when its date is entered; the amount alone is ignored.
    return fAsset_Last_Revalue_Date.IsEntered() ? fAsset_Last_Revalue : fAsset_Cost;
}

Money TAsset::GetAsset_Cost_Inclusive() const {
    return fAssetNetCost + fAsset_Tax_Value;
}

Money TAsset::GetAsset_Cost_IncGST() const {
    return fAssetNetCost + fTax.fGSTValue;
}

Money TAsset::GetAsset_Tax_WDV_4_Country() const {
    if (file_->State().CountryIndex != kCountryNewZealand) return fAsset_Tax_WDV;
    // In New Zealand, an asset in service before the open year gives its opening WDV; any other
    // asset gives its cost.
    return fAsset_Date_Acquired < file_->State().FinYearStart ? fAsset_Tax_OWDV : fAsset_Cost;
}

std::string TAsset::GetPictureFullPath(const std::string& picture_folder) const {
    std::string path = picture_folder;
    // A slash is added only when the folder lacks one. An empty folder gives the picture name
    // alone.
    if (!path.empty() && path.back() != '/') path += '/';
    return path + fAsset_Picture;
}

std::string TAsset::GetAssetTypeText() const {
    return AssetKindText(fAsset_Asset_Type);
}

int TAsset::GetYearAcquired() const {
    if (!fAsset_Date_Acquired.IsEntered()) return 0;
    // Returns the calendar year in which the financial year holding the date ends, using the
    // file's first month.
    return FinYearOf(fAsset_Date_Acquired, file_->State().FirstMonth).end.Year();
}

int TAsset::GetYearPooled() const {
    if (!fAsset_Date_Pooled.IsEntered()) return 0;
    return FinYearOf(fAsset_Date_Pooled, file_->State().FirstMonth).end.Year();
}

bool TAsset::IsHeader() const {
    return fAsset_Asset_Type == kAssetHeader;
}

bool TAsset::IsMotorVehicle() const {
    // A commercial vehicle is not a motor vehicle here, even in a Motor Vehicles group.
    return fGroup.fGroup_Type == kGroupMotorVehicles && !fAsset_Vehicle_Commercial;
}

Money TAsset::GetCarLimit() const {
    // The limit is looked up by the in-service date.
    return IsMotorVehicle() ? CarLimit(fAsset_Date_Acquired) : Money();
}

double TAsset::GetOriginalRate() const {
    const auto& items = fPrivateUseList.Items();
    if (items.empty()) return 0.0;
    // The first entry counts only when it starts on the in-service date. Otherwise no original
    // rate is known and 0 is returned.
    return items.front().fPrivateUse_From == fAsset_Date_Acquired
               ? items.front().fPrivateUse_Private_Use
               : 0.0;
}

double TAsset::GetPreviousRate() const {
    const auto& items = fPrivateUseList.Items();
    // Returns the rate of the list's last entry, or 0 with none.
    return items.empty() ? 0.0 : items.back().fPrivateUse_Private_Use;
}

bool TAsset::GetChangedByMoreThan10() const {
    // With no private use entered, or no history, the answer is false.
    if (fAsset_Private_Use == 0 || fPrivateUseList.Items().empty()) return false;
    // A change of exactly 10 points counts: 30 now against 20 originally gives true. An unknown
    // original rate of 0 makes the current rate itself the change.
    return std::fabs(fAsset_Private_Use - GetOriginalRate()) >= 10.0;
}

}  // namespace quillfen
