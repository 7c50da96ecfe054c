#pragma once
// TAsset: the in-memory record of one tblAsset row (a detail asset or a header)
// with the records it owns: group, cards, custom-list entries, header, tax code and
// its life and private-use histories. It loads an asset, works out its cost
// figures, checks it before saving, saves and deletes it, and answers questions
// about it.
//
// Every column field is "f" + the column name. The operations live in several
// files: asset.cpp (clear, new, copy, load, derived values), asset_cost.cpp,
// asset_checks.cpp, asset_save.cpp, asset_acquisition.cpp and asset_list_tree.cpp.

#include <cstdint>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/fin_year.h"
#include "common/money.h"
#include "model/assets/asset_checks.h"
#include "model/views/asset_list_tree.h"
#include "model/depreciation/bonus_eligibility.h"
#include "model/records/card.h"
#include "model/records/custom_list.h"
#include "model/depreciation/depreciation_engine.h"
#include "model/depreciation/depreciation_methods.h"
#include "model/ledger/account_slots.h"
#include "model/ledger/depreciation_journal.h"
#include "model/records/group.h"
#include "model/assets/life_list.h"
#include "model/records/parent.h"
#include "model/assets/private_use_list.h"
#include "model/records/record_result.h"
#include "model/records/tax_code.h"

namespace quillfen {

class CompanyFile;
struct AssetScreenControls;

enum class TEditStatus { esNone, esNew, esEdit };

class TAsset {
  public:
    explicit TAsset(CompanyFile& file);

    CompanyFile& File() const { return *file_; }

    // A new detail asset with nothing entered.
    void Clear();
    // Clear, with the next asset number as ID when the file numbers assets itself.
    void New();
    // Turns the loaded record into a new asset with the next asset number.
    void Copy();
    // Loads every column and every owned record; false when there is no such asset
    // (the record is then cleared).
    bool LoadFromFile(int64_t asset_seq);
    // The columns, and with `load_group` the group and the private-use list, as a
    // transaction needs them.
    bool LoadFromFileForTransaction(int64_t asset_seq, bool load_group);

    // Cost for depreciation, car cost limit and goods and services tax figures.
    void CalculateCost();
    // The default tax code: "N-T", else "GST", else "FRE", else the first one.
    void LoadDefaultTax();
    // On each side, the figure not entered (by the side's rate type) is derived from
    // the entered one for the in-service date.
    void FixRateLife();
    // Both rate types as a new asset starts for its in-service date and the open file.
    void SetRateOrLife();
    // True when the rate is the figure to enter.
    bool GetDefaultUseRate() const;
    // The tax methods offered (fDepreciationMethods) and the default choice among them;
    // a method the record remembers (fOldDepreciation) is kept. Nothing is chosen
    // while the cost is 0.
    void SetDepreciationMethods();
    void AssignDepreciationMethods();
    // Book and tax settings (rate type, method, rate, life, convention) from the
    // asset's group (fGroup).
    void GetDepreciationDefaultsFromGroup();

    // Checks before saving. Each failure is shown through the file's prompter and
    // ends the checks; questions are asked there too.
    AssetCheck CanSaveToFile(bool cloning);
    AssetCheck AllDetailsEntered(const AssetScreenControls& controls);
    // What holds for every stored asset, whichever screen or command entered it: its
    // ID names no other asset or header (numeric IDs compared by value, other IDs
    // ignoring case, as the lookups by ID find them); each key names a record of the
    // right kind, 0 being none, and a detail asset's header is a header; no amount is
    // beyond kLargestEnteredAmount. An ID or key kept as stored passes, so that an
    // older file's faults do not stop its assets being edited. Shows nothing:
    // SaveToFile refuses with the message. Throws sql::SqlError when the file cannot
    // be read.
    AssetCheck CheckStorable() const;

    // Writes the record in one database transaction; a failing statement rolls
    // everything back, leaves the record as it was and is reported.
    RecordResult SaveToFile();
    // Removes the asset and everything that belongs to it, in one transaction.
    RecordResult Delete();
    // Removes the asset's transactions with their journals, pool journals and the
    // history lines of those transactions, in one transaction.
    RecordResult DeleteAllTransactions();

    // The acquisition posting (asset_acquisition.cpp), which SaveToFile runs for a
    // new asset and for one whose values changed. Each step writes under
    // fCurrentTransactionSeq (0: the journals go to the preview and no history is
    // written) with the accounts in fAccountSlots, inside the caller's database
    // transaction; each throws sql::SqlError.
    // The "Asset Acquisition" transaction row and its history line; it becomes the
    // current transaction.
    void CreateTransaction();
    // The purchase lines and, for an asset in service before the open year, the
    // depreciation of its earlier years, on each side.
    void CreateBookJournals();
    void CreateTaxJournals();
    // The pooling transaction of the asset (made the current transaction), then its
    // tax lines, pool journals and history.
    void CreatePoolTransaction();
    void CreatePoolJournals();
    // The preview of the acquisition journals for the asset screen (tblTranJournal
    // only), in a transaction of its own.
    RecordResult CreateJournals();
    AccountSlots fAccountSlots;
    int64_t fCurrentTransactionSeq = 0;
    // One asset's depreciation journal lines for a period.
    TDepreciationJournalList fDepreciationJournalList;
    // fDepreciationJournalList from the current period list (book or tax periods):
    // each period's share of the range on the accounts of its group, gathered by
    // aOption (kJournalEveryLine ...). Amounts are whole cents, so that each entry
    // balances (asset_depreciation_journals.cpp). Throws sql::SqlError.
    void GetAssetDepreciationJournalsForBook(int aOption, Date aDate_From, Date aDate_To);
    void GetAssetDepreciationJournalsForTax(int aOption, Date aDate_From, Date aDate_To);

    bool GetAssetIsFrozen();
    bool GetAssetHasTransactions();

    // Derived values.
    int64_t GetAsset_ID_Numeric() const;
    std::string GetFormatted_Asset_ID() const;
    Money GetCost_Or_Cost_Limit() const;
    double GetCostLimitToCost() const;
    Money GetCost_Or_Revalue() const;
    Money GetAsset_Cost_Inclusive() const;
    Money GetAsset_Cost_IncGST() const;
    Money GetAsset_Tax_WDV_4_Country() const;
    std::string GetPictureFullPath(const std::string& picture_folder) const;
    std::string GetAssetTypeText() const;
    int GetYearAcquired() const;  // 0 without an in-service date
    int GetYearPooled() const;    // 0 without a pool date
    // The car cost limit that applies to this asset (0 when none).
    Money GetCarLimit() const;
    bool IsMotorVehicle() const;  // a car of a "Motor Vehicles" group, not commercial
    bool IsHeader() const;

    // Depreciation for the open financial year (asset_depreciation.cpp).
    // Each rebuilds fDepreciationForPeriodList with one side's periods; false, with an
    // empty list, when the asset's transactions cannot be read.
    bool GetAssetDepreciationForFinYearBook();
    bool GetAssetDepreciationForFinYearTax();
    // Year-to-date figures at a date from the current period list. The transaction type
    // some callers pass changes nothing.
    TDepreciationYTD GetAssetDepreciationYTDBook(Date aDate_To, int aTransaction_Type = 0) const;
    TDepreciationYTD GetAssetDepreciationYTDTax(Date aDate_To, int aTransaction_Type = 0) const;
    // The depreciation of a range: the figures at aDate_To with the year-to-date amounts
    // less those of the day before aDate_From. A tax range of one day gives 0, or with
    // aIsAccellerated false that day's depreciation.
    TDepreciationYTD GetAssetDepreciationYTDBook(Date aDate_From, Date aDate_To) const;
    TDepreciationYTD GetAssetDepreciationYTDTax(Date aDate_From, Date aDate_To) const;
    TDepreciationYTD GetAssetDepreciationYTDTax(bool aIsAccellerated, Date aDate_From,
                                                Date aDate_To) const;
    // The periods and the year-to-date figures at the date into the record's fields.
    bool CalcBookYTD(Date aDepreciationDate);
    bool CalcTaxYTD(Date aDepreciationDate);
    // The depreciation of the years before the open one (kBook or kTax); the years
    // themselves go to fPriorYears.
    Money CalcPriorDepreciation(int book_tax);
    // Prior depreciation and opening written-down values.
    void CalcBookOWDV();
    void CalcTaxOWDV();
    FinYear FinYearOf(Date date) const;
    double RemainingLife(int convention, Date in_service, Date date, double life) const;
    // The group that owned the asset on the date, from its group-change transactions.
    int64_t GroupAtDate(int64_t asset_seq, Date date) const;
    // The cost is not used.
    bool AcceleratedDepreciationApplies(bool in_service, bool capital_works, int tax_method,
                                        Date in_service_date, Money cost) const;
    bool EnergyIncentiveBonusApplies(bool in_service, bool capital_works, int tax_method,
                                     Date in_service_date, Money cost) const;
    // The free functions of the same names stay callable unqualified in TAsset's members.
    static FinYear FinYearOf(Date date, int first_month) {
        return quillfen::FinYearOf(date, first_month);
    }
    static double RemainingLife(int convention, Date in_service, Date date, double life,
                                int first_month) {
        return quillfen::RemainingLife(convention, in_service, date, life, first_month);
    }
    static bool AcceleratedDepreciationApplies(const BonusEligibilityInput& asset) {
        return quillfen::AcceleratedDepreciationApplies(asset);
    }
    static bool EnergyIncentiveBonusApplies(const BonusEligibilityInput& asset) {
        return quillfen::EnergyIncentiveBonusApplies(asset);
    }
    // The record as the depreciation engine reads it.
    EngineAsset GetEngineAsset() const;
    // The periods of the side computed last.
    TDepreciationForPeriodList fDepreciationForPeriodList;
    std::vector<PriorYear> fPriorYears;  // oldest first

    // Private-use history helpers.
    double GetOriginalRate() const;
    double GetPreviousRate() const;
    bool GetChangedByMoreThan10() const;

    // Life and private-use histories (asset_life.cpp).
    // The private use averaged over the years the asset has been in its pool: the
    // current percentage and those of at most 4 (general pool) or 20 (long-life pool)
    // earlier financial years back to the one in which it was pooled.
    double GetAveragePrivateUseGeneral() const;
    double GetAveragePrivateUseLongLife() const;
    double AveragePrivateUse(int years) const;
    // Writes a change of one side's effective life: the side's life and rate in the
    // asset row and the side's life history with its history line, in one
    // transaction. A failure leaves the file and the history as they were.
    RecordResult SaveLifeChange(int book_tax);

    // State.
    TEditStatus fEditStatus = TEditStatus::esNew;
    bool fIsDirtyAsset = false;
    bool fIsDirtyValues = false;
    bool fIsDirtyIncludeNow = false;
    bool fIsDirtyAssetList = false;
    bool fCopying = false;
    bool fImporting = false;
    AssetListFlags fListFlags;

    // Identity.
    int64_t fAsset_Seq = 0;
    int fAsset_Asset_Type = 128;
    int64_t fAsset_Parent_Seq = 0;
    std::string fAsset_ID;
    std::string fAsset_Description;
    std::string fAsset_Serial_No;
    std::string fAsset_Notes;
    std::string fAsset_BarCode;
    std::string fAsset_Picture;
    int fAsset_Picture_Style = 0;

    // Classification.
    int64_t fAsset_Group_Seq = 0;
    int64_t fAsset_Open_Group_Seq = 0;
    int64_t fAsset_CostCentre_Seq = 0;
    int64_t fAsset_Location_Seq = 0;
    int64_t fAsset_Custodian_Seq = 0;
    int64_t fAsset_Vendor_Seq = 0;
    int64_t fAsset_ServiceProvider_Seq = 0;
    int64_t fAsset_Policy_Seq = 0;
    int64_t fAsset_CustomList_1_Seq = 0;
    int64_t fAsset_CustomList_2_Seq = 0;
    int64_t fAsset_CustomList_3_Seq = 0;
    std::string fAsset_CustomField_1;
    std::string fAsset_CustomField_2;
    std::string fAsset_CustomField_3;
    int64_t fAsset_Tax_Seq = 0;
    int64_t fAsset_Acquisition_Acc_Seq = 0;
    // As loaded: a change of these marks the asset for scan reconciliation.
    int64_t fOriginal_Asset_Location_Seq = 0;
    int64_t fOriginal_Asset_CostCentre_Seq = 0;
    int64_t fOriginal_Asset_Custodian_Seq = 0;
    int64_t fOriginal_Asset_CustomList_1_Seq = 0;
    int64_t fOriginal_Asset_CustomList_2_Seq = 0;
    int64_t fOriginal_Asset_CustomList_3_Seq = 0;

    // Owned records.
    TGroup fGroup;
    TCard fLocation;
    TCard fCostCentre;
    TCard fVendor;
    TCard fCustodian;
    TCard fServiceProvider;
    TCustomList fCustomList_1;
    TCustomList fCustomList_2;
    TCustomList fCustomList_3;
    TParent fParent;
    TTax fTax;
    TLifeList fBookLifeList{kBookSide};
    TLifeList fTaxLifeList{kTaxSide};
    TPrivateUseList fPrivateUseList;
    std::vector<int> fDepreciationMethods;  // tax methods offered

    // Dates.
    Date fAsset_Date_Purchased;
    Date fAsset_Date_Acquired;  // in service: depreciation starts here
    Date fAsset_Date_Sold;
    Date fAsset_Date_Pooled;
    Date fAsset_Next_Service_Due;
    Date fAsset_Warranty_Date;
    Date fAsset_Last_Revalue_Date;

    // Flags.
    bool fAsset_In_Service = true;
    bool fAsset_Open_In_Service = true;  // as loaded
    bool fAsset_Retain = false;
    bool fAsset_Pooled = false;
    bool fAsset_Pooled_In_Future = false;
    bool fAsset_Use_Accelerated_Depreciation = false;
    bool fAsset_Use_Energy_Incentive_Bonus = false;
    bool fAsset_Rolled = false;
    bool fAsset_Deleted = false;
    bool fAsset_Purge = false;
    bool fAsset_Sold = false;
    bool fAsset_Written_Off = false;
    bool fAsset_Tax_Inclusive = false;
    bool fAsset_Originally_STS = false;
    bool fAsset_Can_Edit = true;
    bool fAsset_Fuel_Efficient = false;
    bool fAsset_Vehicle_Commercial = false;
    bool fAsset_Capital_Works = false;
    bool fAsset_Open_Is_Frozen = false;
    bool fAsset_AssignToPool = false;
    bool fAsset_Use_Rate = false;
    int fAsset_Open_Days_Frozen = 0;

    // Cost.
    Money fAsset_Cost_Displayed;  // as entered
    Money fAsset_Cost;            // for depreciation, net of creditable tax
    Money fAsset_Cost_Balancing_Adjustment;
    Money fAsset_Cost_Limit;  // cost capped by the car limit
    Money fAsset_Replacement_Value;
    Money fAsset_Sale_Amount;
    Money fAsset_Sale_Tax_Amount;
    Money fAsset_Tax_Value;
    Money fAsset_Revalue;
    Money fAssetNetCost;
    Money fGSTRebate;  // creditable goods and services tax
    Money fUnclaimableGST;
    Money fIndexedCost;

    // Depreciation settings.
    int fAsset_Book_Rate_Type = 1;
    int fAsset_Book_Depreciation_Method = -1;
    double fAsset_Book_Depreciation_Rate = 0;
    double fAsset_Book_Depreciation_Life = 0;
    int fAsset_Book_Depreciation_Calculated = -1;
    int fAsset_Tax_Rate_Type = 1;
    int fAsset_Tax_Depreciation_Method = -1;
    double fAsset_Tax_Depreciation_Rate = 0;
    double fAsset_Tax_Depreciation_Life = 0;
    int fAsset_Tax_Depreciation_Calculated = -1;
    double fAsset_Private_Use = 0;

    // Book values.
    Money fAsset_Book_Prior_Depn;
    Money fAsset_Book_OWDV;
    Money fAsset_Book_YTD;
    Money fAsset_Book_YTD_Total;
    Money fAsset_Book_WDV;
    Money fBookFromLastTransaction;

    // Tax values.
    Money fAsset_Tax_Prior_Depn;
    Money fAsset_Tax_Prior_Claimable;
    Money fAsset_Tax_OWDV;
    Money fAsset_Tax_OWDV_Notional;
    Money fAsset_Tax_YTD;
    Money fAsset_Tax_YTD_Total;
    Money fAsset_Tax_YTD_Claimable;
    Money fAsset_Tax_YTD_Claimable_Total;
    Money fAsset_Tax_YTD_Notional;
    Money fAsset_Tax_YTD_Notional_Total;
    Money fAsset_Tax_WDV;
    Money fAsset_Tax_WDV_Notional;
    Money fTaxFromLastTransactionTotal;
    Money fTaxFromLastTransactionNotional;
    Money fTaxFromLastTransactionClaimable;

    // Pool.
    int fAsset_Pool_Type = 0;
    Money fAsset_Amount_Pooled;
    int fOriginalPoolType = 0;
    int fOriginalYearPooled = 0;
    Money fOriginalAmountPooled;

    // Other.
    Money fAsset_Last_Revalue;
    Money fAsset_SEC;
    Money fAsset_SEC_YTD;
    Money fAsset_Adjustment;
    Money fAsset_Adjustment_YTD;
    std::string fAsset_Service_Contact;
    std::string fOldDepreciation;  // name of the tax method as loaded
    Money fPrivateAmount;

    // Scan reconciliation (kept by the online synchronisation).
    bool fAsset_Location_Reconcile = false;
    bool fAsset_CostCentre_Reconcile = false;
    bool fAsset_Custodian_Reconcile = false;
    bool fAsset_CustomList_1_Reconcile = false;
    bool fAsset_CustomList_2_Reconcile = false;
    bool fAsset_CustomList_3_Reconcile = false;
    Date fAsset_Checked_Date_Location;
    Date fAsset_Checked_Date_CostCentre;
    Date fAsset_Checked_Date_Custodian;
    Date fAsset_Checked_Date_CustomList_1;
    Date fAsset_Checked_Date_CustomList_2;
    Date fAsset_Checked_Date_CustomList_3;
    Date fAsset_Scanned_Date;
    std::string fAsset_Reconcile_Direction_Location;
    std::string fAsset_Reconcile_Direction_CostCentre;
    std::string fAsset_Reconcile_Direction_Custodian;
    std::string fAsset_Reconcile_Direction_CustomList_1;
    std::string fAsset_Reconcile_Direction_CustomList_2;
    std::string fAsset_Reconcile_Direction_CustomList_3;
    int64_t fCloud_Location_Seq = 0;
    int64_t fCloud_CostCentre_Seq = 0;
    int64_t fCloud_Custodian_Seq = 0;
    int64_t fCloud_CustomList_1_Seq = 0;
    int64_t fCloud_CustomList_2_Seq = 0;
    int64_t fCloud_CustomList_3_Seq = 0;
    Date fCloud_Checked_Date_Location;
    Date fCloud_Checked_Date_CostCentre;
    Date fCloud_Checked_Date_Custodian;
    Date fCloud_Checked_Date_CustomList_1;
    Date fCloud_Checked_Date_CustomList_2;
    Date fCloud_Checked_Date_CustomList_3;

  private:
    struct Blank {};
    TAsset(CompanyFile* file, Blank) : file_(file) {}

    void ReadRow(const sql::Statement& row);
    void LoadOwnedRecords();
    // The values a later save compares against: as loaded, or as just saved.
    void RememberStoredValues();
    // The entered cost goes to the tax code as inclusive or exclusive of tax, and the
    // code works out its amounts.
    void CalculateTaxOnCost();
    MethodContext GetMethodContext() const;
    void LoadLives();
    void LoadPrivateUse();
    // Pieces of SaveToFile (asset_save.cpp); they throw sql::SqlError.
    void SaveHeader(bool is_new);
    // The refusal when the asset cannot be saved as it stands; empty when saved.
    std::string SaveDetail(bool is_new);
    // The asset row with its movement history and reconciliation marks.
    void SaveAssetDetails(bool is_new, const std::vector<sql::Value>& stored);
    void ApplySaveRules();
    void ApplyReconcileMarkers();
    void WriteRow(bool is_new);
    void WriteMethodChangeHistory(const std::vector<sql::Value>& stored);
    void WriteMovementHistory(const std::vector<sql::Value>& stored);
    void DeleteTransactionsOfTypes(const std::vector<int>& types);
    void PostAcquisition(bool values_changed);
    // Pieces of the acquisition posting.
    struct PriorYearAmounts {
        Date year_end;
        Money total;
        Money claimable;
    };
    // The earlier years' depreciation of a side (kBook or kTax), the last year taking
    // up the difference so that the years add up to the prior depreciation stored.
    std::vector<PriorYearAmounts> PriorYearsToPost(int book_tax);
    bool AcquiredInServiceBeforeYear() const;
    bool EntersPoolNow() const;
    Date JournalHeaderDate() const;
    void LoadAcquisitionAccounts();
    // The recalculation of the pool the asset left and of the one it is in now.
    void RecalculatePoolsAfterSave();
    std::vector<sql::Value> ReadStoredRow() const;
    std::vector<sql::Value> RowToWrite() const;
    // The first value column whose stored value differs; empty when none does.
    std::string ChangedValueColumn(const std::vector<sql::Value>& stored,
                                   bool include_derived) const;
    AssetListKeys ListKeys() const;

    CompanyFile* file_;
};

}  // namespace quillfen
