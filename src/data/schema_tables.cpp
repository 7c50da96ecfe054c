// The tables of a company file. Column order matters: some rows are inserted by position.
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "data/schema.h"

namespace quillfen::schema {
namespace {

using Names = std::initializer_list<std::string_view>;

// Builds one TableDef by chained calls. Each call appends its columns in the order given, and that
// becomes the column order of the CREATE TABLE. Default, PrimaryKey and Index name existing
// columns, so each must come after those columns are added.
class Table {
  public:
    // Only the name is set here; a table that never calls Counter or PrimaryKey has an empty key,
    // so CreateTableSql writes no key clause and SQLite's own rowid is the only row identity.
    explicit Table(std::string_view name) { def_.name = name; }

    // An auto-numbered key column, which is also the table's primary key.
    Table& Counter(std::string_view name) {
        // No length, precision or default is set; because this column becomes the only key,
        // ColumnSql writes it as INTEGER PRIMARY KEY AUTOINCREMENT.
        def_.columns.push_back({.name = name, .type = ColumnType::Counter});
        // Replaces any key set before. A later PrimaryKey call would replace this one, and the
        // Counter would then lose its inline PRIMARY KEY AUTOINCREMENT.
        def_.primary_key = {name};
        return *this;
    }
    // These helpers go through Add, which gives each name the same type and no default.
    Table& Byte(Names names) { return Add(ColumnType::Byte, names); }
    Table& Short(Names names) { return Add(ColumnType::Short, names); }
    Table& Long(Names names) { return Add(ColumnType::Long, names); }
    Table& Single(Names names) { return Add(ColumnType::Single, names); }
    Table& Double(Names names) { return Add(ColumnType::Double, names); }
    Table& Currency(Names names) { return Add(ColumnType::Currency, names); }
    Table& DateTime(Names names) { return Add(ColumnType::DateTime, names); }
    // Each YesNo column gets DEFAULT 0, so a row inserted without it reads 0; no NOT NULL is
    // added, so an explicit NULL is still stored.
    Table& YesNo(Names names) {
        for (std::string_view name : names) {
            def_.columns.push_back({.name = name, .type = ColumnType::YesNo, .default_sql = "0"});
        }
        return *this;
    }
    Table& Memo(Names names) { return Add(ColumnType::Memo, names); }
    Table& LongBinary(Names names) { return Add(ColumnType::LongBinary, names); }
    // The length is both the N of TEXT(N) and the limit in the CHECK that ColumnSql adds.
    Table& Text(int length, Names names) {
        for (std::string_view name : names) {
            def_.columns.push_back({.name = name, .type = ColumnType::Text, .length = length});
        }
        return *this;
    }
    // Precision and scale become DECIMAL(p,s); a scale of 0 makes the column read back as Integer,
    // and any other scale as Real.
    Table& Decimal(int precision, int scale, Names names) {
        for (std::string_view name : names) {
            def_.columns.push_back({.name = name,
                                    .type = ColumnType::Decimal,
                                    .precision = precision,
                                    .scale = scale});
        }
        return *this;
    }
    // Sets a default on columns already added, replacing any set before, such as the 0 of a YesNo
    // column; the text follows DEFAULT unchanged, so it must be a valid SQL literal.
    Table& Default(Names names, std::string_view sql) {
        for (std::string_view name : names) Column(name).default_sql = sql;
        return *this;
    }
    // Each name is looked up first, so a misspelled key throws before it is stored; the names keep
    // the order given, which is the order of the PRIMARY KEY line.
    Table& PrimaryKey(Names names) {
        for (std::string_view name : names) Column(name);
        // Every call in this file passes string literals, so the views copied into the vector stay
        // valid for the whole run.
        def_.primary_key = names;
        return *this;
    }
    // Only the columns are checked, not the index name; unique is left false, so every index made
    // here is a plain CREATE INDEX.
    Table& Index(std::string_view name, Names columns) {
        for (std::string_view column : columns) Column(column);
        def_.indexes.push_back({.name = name, .columns = columns});
        return *this;
    }

    // Moves the definition out, so a Table gives one Build; each Table in this file is a temporary
    // used for exactly one.
    TableDef Build() { return std::move(def_); }

  private:
    Table& Add(ColumnType type, Names names) {
        for (std::string_view name : names) def_.columns.push_back({.name = name, .type = type});
        return *this;
    }
    // Matches names exactly, case included, unlike FindColumn; a missing name throws logic_error,
    // which leaves the first CompanyTables call.
    ColumnDef& Column(std::string_view name) {
        for (ColumnDef& column : def_.columns) {
            if (column.name == name) return column;
        }
        throw std::logic_error("schema: no column " + std::string(name) + " in " +
                               std::string(def_.name));
    }

    TableDef def_;
};

// The order of the push_back calls is the order of CompanyTables, and so the order of the CREATE
// TABLE statements.
std::vector<TableDef> BuildTables() {
    std::vector<TableDef> tables;

    // System_Seq is a Long made key by PrimaryKey, so the DDL has "System_Seq" INTEGER and a
    // separate PRIMARY KEY ("System_Seq") line with no AUTOINCREMENT. Each Text column carries its
    // own CHECK, so System_ABN_Branch takes at most 11 characters.
    tables.push_back(
        Table("tblSystem")
            .Long({"System_Seq"})
            .Text(50, {"System_Company_Name"})
            .Memo({"System_Address"})
            .Text(15, {"System_ABN", "System_ACN", "System_TFN"})
            .Text(11, {"System_ABN_Branch"})
            .Text(20, {"System_Phone"})
            .Short({"System_Current_Year", "System_Month", "System_Epoch",
                    "System_Pooling_Start_Year", "System_GeneralPool_Limit",
                    "System_LongLifePool_Limit"})
            .Byte({"System_Business_Size", "System_Auto_Numbering", "System_To_Do_List",
                   "System_Asset_Inquiry", "System_Graphs", "System_Reports_Item"})
            .YesNo({"System_Pooling", "System_Rolled", "System_STS", "System_GeneralPool_Full",
                    "System_LongLifePool_Full", "System_TODO_At_Start",
                    "System_Currency_In_Windows", "System_Filter_Before_Print",
                    "System_Tax_On_Schedule", "System_Prompt_Backup", "System_Prompt_Session",
                    "System_Open_Password", "System_Rec_ScanLoaded", "System_Rec_RecLoaded",
                    "System_444", "System_RateBefore99"})
            .Currency({"System_Pooling_Limit", "System_Pool_Rate_1", "System_Pool_Rate_2",
                       "System_Pool_Rate_3", "System_Full_Depreciation_Limit",
                       "System_GeneralPool_Rate_1", "System_GeneralPool_Rate_2",
                       "System_GeneralPool_Rate_3", "System_LongLifePool_Rate_1",
                       "System_LongLifePool_Rate_2", "System_LongLifePool_Rate_3",
                       "System_SoftwarePooling_Year_1_Rate", "System_SoftwarePooling_Year_2_Rate",
                       "System_SoftwarePooling_Year_3_Rate", "System_SoftwarePooling_Year_4_Rate",
                       "System_SoftwarePooling_Year_5_Rate", "System_Data_Version",
                       "System_Retained_DR", "System_Retained_CR"})
            .DateTime({"System_WDV_Date", "System_Fin_Year_Start", "System_Last_Open_Date"})
            .Text(50, {"System_Custom_Field_1", "System_Custom_Field_2", "System_Custom_Field_3",
                       "System_Custom_List_1", "System_Custom_List_2", "System_Custom_List_3",
                       "System_Property_Of"})
            .Text(25, {"System_A", "System_B", "System_C", "System_D", "System_E", "System_F",
                       "System_G", "System_H", "System_I", "System_J", "System_K", "System_L",
                       "System_M", "System_N", "System_O", "System_P", "System_Q", "System_R",
                       "System_S", "System_T", "System_U", "System_V", "System_W", "System_X",
                       "System_Y", "System_Z"})
            .Text(30, {"System_Reports_Name"})
            .Long({"System_PageWidth", "System_PageHeight", "System_Top", "System_Left",
                   "System_Bottom", "System_Right", "System_Across", "System_Down",
                   "System_Country_Index", "LabelDesign_Seq", "System_Data_Version_Created",
                   "System_Depreciation_On_Reports_Option"})
            .Text(150, {"System_Printer_Name"})
            .Text(40, {"System_Program_Version_Created"})
            .PrimaryKey({"System_Seq"})
            .Build());

    // Asset_Seq is the inline AUTOINCREMENT key. Asset_ID_Numeric is DECIMAL(10,0) and reads back
    // as Integer, while Asset_ID is TEXT(10) compared without case. The Default call comes after
    // the Currency call that adds its two columns; placed earlier, it would throw.
    tables.push_back(
        Table("tblAsset")
            .Counter("Asset_Seq")
            .Byte({"Asset_Asset_Type"})
            .Long({"Asset_Parent_Seq"})
            .Text(10, {"Asset_ID"})
            .Decimal(10, 0, {"Asset_ID_Numeric"})
            .Text(75, {"Asset_Description"})
            .Text(40, {"Asset_Serial_No"})
            .Long({"Asset_Group_Seq", "Asset_Open_Group_Seq"})
            // Card and custom-list keys: 32-bit here (16-bit before), so keys above 32,767 fit.
            .Long({"Asset_Location_Seq", "Asset_CostCentre_Seq", "Asset_Custodian_Seq",
                   "Asset_Vendor_Seq", "Asset_ServiceProvider_Seq"})
            .Long({"Asset_CustomList_1_Seq", "Asset_CustomList_2_Seq", "Asset_CustomList_3_Seq"})
            .Long({"Asset_Policy_Seq", "Asset_Tax_Seq", "Asset_Acquisition_Acc_Seq"})
            .DateTime({"Asset_Date_Purchased", "Asset_Date_Acquired", "Asset_Date_Sold",
                       "Asset_Date_Pooled", "Asset_Next_Service_Due", "Asset_Warranty_Date",
                       "Asset_Last_Revalue_Date"})
            .YesNo({"Asset_In_Service",
                    "Asset_Retain",
                    "Asset_Pooled",
                    "Asset_Pooled_In_Future",
                    "Asset_Use_Accelerated_Depreciation",
                    "Asset_Use_Energy_Incentive_Bonus",
                    "Asset_Rolled",
                    "Asset_Deleted",
                    "Asset_Purge",
                    "Asset_Sold",
                    "Asset_Written_Off",
                    "Asset_Tax_Inclusive",
                    "Asset_Originally_STS",
                    "Asset_Can_Edit",
                    "Asset_Fuel_Efficient",
                    "Asset_Vehicle_Commercial",
                    "Asset_Capital_Works",
                    "Asset_Open_Is_Frozen",
                    "Asset_AssignToPool",
                    "Asset_Use_Rate"})
            .Currency({"Asset_Cost_Displayed", "Asset_Cost", "Asset_Cost_Balancing_Adjustment",
                       "Asset_Cost_Limit", "Asset_Replacement_Value", "Asset_Sale_Amount",
                       "Asset_Amount_Pooled", "Asset_Tax_Value", "Asset_Last_Revalue",
                       "Asset_Revalue", "Asset_SEC", "Asset_SEC_YTD", "Asset_Adjustment",
                       "Asset_Adjustment_YTD"})
            .Currency({"Asset_Book_Prior_Depn", "Asset_Book_OWDV", "Asset_Book_YTD",
                       "Asset_Book_YTD_Total", "Asset_Book_WDV"})
            .Currency({"Asset_Tax_Prior_Depn", "Asset_Tax_Prior_Claimable", "Asset_Tax_OWDV",
                       "Asset_Tax_OWDV_Notional", "Asset_Tax_YTD", "Asset_Tax_YTD_Total",
                       "Asset_Tax_YTD_Claimable", "Asset_Tax_YTD_Claimable_Total",
                       "Asset_Tax_YTD_Notional", "Asset_Tax_YTD_Notional_Total", "Asset_Tax_WDV",
                       "Asset_Tax_WDV_Notional"})
            .Double({"Asset_Private_Use"})
            .Long({"Asset_Book_Rate_Type", "Asset_Tax_Rate_Type"})
            .Byte({"Asset_Book_Depreciation_Method", "Asset_Tax_Depreciation_Method"})
            .Double({"Asset_Book_Depreciation_Rate", "Asset_Book_Depreciation_Life",
                     "Asset_Tax_Depreciation_Rate", "Asset_Tax_Depreciation_Life"})
            .Byte({"Asset_Book_Depreciation_Calculated", "Asset_Tax_Depreciation_Calculated"})
            .Short({"Asset_Pool_Type"})
            .Text(50, {"Asset_Picture"})
            .Byte({"Asset_Picture_Style"})
            .Text(20, {"Asset_Service_Contact", "Asset_BarCode"})
            .Text(50, {"Asset_CustomField_1", "Asset_CustomField_2", "Asset_CustomField_3"})
            .Long({"Asset_Open_Days_Frozen"})
            .Memo({"Asset_Notes"})
            .YesNo({"Asset_Location_Reconcile", "Asset_CostCentre_Reconcile",
                    "Asset_Custodian_Reconcile", "Asset_CustomList_1_Reconcile",
                    "Asset_CustomList_2_Reconcile", "Asset_CustomList_3_Reconcile"})
            .DateTime({"Asset_Checked_Date_Location", "Asset_Checked_Date_CostCentre",
                       "Asset_Checked_Date_Custodian", "Asset_Checked_Date_CustomList_1",
                       "Asset_Checked_Date_CustomList_2", "Asset_Checked_Date_CustomList_3",
                       "Asset_Scanned_Date"})
            .Text(1,
                  {"Asset_Reconcile_Direction_Location", "Asset_Reconcile_Direction_CostCentre",
                   "Asset_Reconcile_Direction_Custodian", "Asset_Reconcile_Direction_CustomList_1",
                   "Asset_Reconcile_Direction_CustomList_2",
                   "Asset_Reconcile_Direction_CustomList_3"})
            .Long({"Cloud_Location_Seq", "Cloud_CostCentre_Seq", "Cloud_Custodian_Seq",
                   "Cloud_CustomList_1_Seq", "Cloud_CustomList_2_Seq", "Cloud_CustomList_3_Seq"})
            .DateTime({"Cloud_Checked_Date_Location", "Cloud_Checked_Date_CostCentre",
                       "Cloud_Checked_Date_Custodian", "Cloud_Checked_Date_CustomList_1",
                       "Cloud_Checked_Date_CustomList_2", "Cloud_Checked_Date_CustomList_3"})
            .Default({"Asset_Replacement_Value", "Asset_Revalue"}, "0")
            // Lookup indexes of our own, for speed on large files.
            .Index("idxAssetID", {"Asset_ID"})
            .Index("idxAssetIDNumeric", {"Asset_ID_Numeric"})
            .Index("idxAssetParent", {"Asset_Parent_Seq"})
            .Build());

    // The rates and lives declare DECIMAL(6,2), which KindOfDeclaredType reads as Real, so their
    // two decimals are kept.
    tables.push_back(
        Table("tblGroup")
            .Counter("Group_Seq")
            .Text(50, {"Group_Name"})
            .Byte({"Group_Type"})
            .Short({"Group_Book_Method", "Group_Tax_Method"})
            .Decimal(6, 2,
                     {"Group_Book_Rate", "Group_Book_Life", "Group_Tax_Rate", "Group_Tax_Life"})
            .Short({"Group_Book_Calculated", "Group_Tax_Calculated"})
            .Long({"Group_Book_Rate_Type", "Group_Tax_Rate_Type"})
            .YesNo({"Group_Selected"})
            .Build());

    // No key: a pair of seqs may appear twice. idxGroupAccGroup speeds lookups by group but does
    // not make the pair unique.
    tables.push_back(Table("tblGroupAcc")
                         .Long({"GroupAcc_Group_Seq", "GroupAcc_Account_Seq"})
                         // Lookup index of our own, for speed on large files.
                         .Index("idxGroupAccGroup", {"GroupAcc_Group_Seq"})
                         .Build());

    // The limits differ by column: Card_Email takes at most 40 characters, Card_Password 100, and
    // Card_State and Card_PostCode 5, each enforced by its CHECK.
    tables.push_back(
        Table("tblCard")
            .Counter("Card_Seq")
            .Long({"Card_Type"})
            .Text(50, {"Card_Name"})
            .Text(30, {"Card_First_Name", "Card_City", "Card_City2", "Card_Contact",
                       "Card_Salutation", "Card_Identifiers"})
            .Byte({"Card_Address_Type"})
            .Memo({"Card_Address", "Card_Address2"})
            .Text(5, {"Card_State", "Card_State2", "Card_PostCode", "Card_PostCode2"})
            .Text(50, {"Card_Country", "Card_Country2", "Card_Mobile_Login", "Card_Notes"})
            .Text(20, {"Card_Phone", "Card_Fax", "Card_Mobile"})
            .Text(40, {"Card_Email"})
            .Text(100, {"Card_Password"})
            .YesNo({"Card_Selected"})
            .DateTime({"Card_DateTime_Changed"})
            .Build());

    // CustomList_Number is TINYINT, which reads back as Integer.
    tables.push_back(Table("tblCustomList")
                         .Counter("CustomList_Seq")
                         .Byte({"CustomList_Number"})
                         .Text(50, {"CustomList_Description"})
                         .DateTime({"CustomList_DateTime_Changed"})
                         .Build());

    // Life_Years is DOUBLE and Life_Rate is FLOAT; both read back as Real.
    tables.push_back(Table("tblLife")
                         .Counter("Life_Seq")
                         .Long({"Life_Book_Tax", "Life_Asset_Seq"})
                         .DateTime({"Life_From", "Life_To", "Life_Effective"})
                         .Double({"Life_Years"})
                         .Single({"Life_Rate"})
                         // Lookup index of our own, for speed on large files.
                         .Index("idxLifeAsset", {"Life_Asset_Seq"})
                         .Build());

    // PrivateUse_Adjustment is CURRENCY and reads back as Money, while the two private-use figures
    // are DOUBLE.
    tables.push_back(Table("tblPrivateUse")
                         .Counter("PrivateUse_Seq")
                         .Long({"PrivateUse_Asset_Seq"})
                         .DateTime({"PrivateUse_From"})
                         .Double({"PrivateUse_Private_Use", "PrivateUse_Change"})
                         .Currency({"PrivateUse_Adjustment"})
                         // Lookup index of our own, for speed on large files.
                         .Index("idxPrivateUseAsset", {"PrivateUse_Asset_Seq"})
                         .Build());

    // No key and no Counter. This table's Asset_Seq shares its name with tblAsset's key, which
    // SQLite allows because column names belong to their table. PrivateUsePercentage is declared
    // Currency, so it reads back as Money.
    tables.push_back(Table("tblDepreciationForPeriod")
                         .Long({"Asset_Seq", "BookTax", "FinancialYear", "Transaction_Type"})
                         .DateTime({"Date_From", "Date_To"})
                         .Long({"Group_Seq"})
                         .Currency({"OpeningValue", "OpeningNotional", "Revalue", "Depreciation"})
                         .Double({"CostLimitToCost"})
                         .Currency({"PrivateUsePercentage"})
                         .Double({"RemainingLife"})
                         // Lookup index of our own, for speed on large files.
                         .Index("idxDepreciationForPeriodAsset", {"Asset_Seq"})
                         .Build());

    // idxMain holds its four columns in the order given, so it serves lookups on
    // History_Transaction_Seq alone or with the columns after it. Index entries on text columns
    // follow the columns' NOCASE collation. The History_Movement_* figures are DOUBLE.
    tables.push_back(
        Table("tblHistory")
            .Counter("History_Seq")
            .Long({"History_Transaction_Seq", "History_Asset_Seq"})
            .DateTime({"History_Date"})
            .Text(100, {"History_Description"})
            .Currency({"History_Book", "History_Tax"})
            .YesNo({"History_Temp", "History_Revalue", "History_Depreciation", "History_Movement"})
            .Double(
                {"History_Movement_Type", "History_Movement_Old_Seq", "History_Movement_New_Seq"})
            .Text(50, {"History_Movement_Old_Value", "History_Movement_New_Value"})
            .Index("idxMain", {"History_Transaction_Seq", "History_Asset_Seq", "History_Date",
                               "History_Description"})
            .Index("idxAssetAndDescription", {"History_Asset_Seq", "History_Description"})
            .Index("idxDescription", {"History_Description"})
            .Build());

    // The key has four columns, so ColumnSql gives each of them NOT NULL. The PRIMARY KEY line
    // lists them in the key's order, starting with DepnJournal_CostCentre_Seq, not in column
    // order, and a second row with the same four values is refused.
    tables.push_back(Table("tblDepnJournal")
                         .Long({"DepnJournal_Group_Seq", "DepnJournal_CostCentre_Seq",
                                "DepnJournal_Type", "DepnJournal_Account_Seq"})
                         .Currency({"DepnJournal_DR", "DepnJournal_CR"})
                         .PrimaryKey({"DepnJournal_CostCentre_Seq", "DepnJournal_Group_Seq",
                                      "DepnJournal_Type", "DepnJournal_Account_Seq"})
                         .Build());

    // No key. AssetList_Parent_Asset_Name takes up to 255 characters, while AssetList_Asset_ID and
    // AssetList_Parent_ID take 10, the length of Asset_ID.
    tables.push_back(Table("tblAssetList")
                         .Byte({"AssetList_ListType"})
                         .Text(15, {"AssetList_Type"})
                         .Long({"AssetList_Asset_Seq", "AssetList_Parent_Seq"})
                         .Text(10, {"AssetList_Asset_ID", "AssetList_Parent_ID"})
                         .Text(20, {"AssetList_ID"})
                         .Text(75, {"AssetList_Description", "AssetList_Asset_Description"})
                         .Text(255, {"AssetList_Parent_Asset_Name"})
                         .Long({"AssetList_Group_Seq", "AssetList_CostCentre_Seq",
                                "AssetList_Location_Seq", "AssetList_Custodian_Seq",
                                "AssetList_Vendor_Seq", "AssetList_ServiceProvider_Seq"})
                         .Currency({"AssetList_Cost", "AssetList_Book_OWDV", "AssetList_Tax_OWDV",
                                    "AssetList_Sale_Amount"})
                         .DateTime({"AssetList_Date_Purchased", "AssetList_Date_Acquired",
                                    "AssetList_Date_Sold"})
                         .YesNo({"AssetList_In_Service", "AssetList_Pooled", "AssetList_Sold",
                                 "AssetList_Written_Off"})
                         .Long({"AssetList_Asset_Count"})
                         // Lookup indexes of our own, for speed on large files.
                         .Index("idxAssetListID", {"AssetList_ID"})
                         .Index("idxAssetListAsset", {"AssetList_Asset_Seq"})
                         .Build());

    // Transaction_Tax_Code is TEXT(3), so a longer code fails its CHECK. The long list of Currency
    // columns all read back as Money.
    tables.push_back(
        Table("tblTransaction")
            .Counter("Transaction_Seq")
            .Long({"Transaction_Asset_Seq", "Transaction_From_Group_Seq",
                   "Transaction_To_Group_Seq", "Transaction_Parent_Seq"})
            .Byte({"Transaction_Type"})
            .DateTime({"Transaction_Date", "Transaction_Date_Pooled", "Transaction_Balance_DueDate",
                       "Transaction_Private_Use_Effective"})
            .Text(50, {"Transaction_Description"})
            .Text(3, {"Transaction_Tax_Code"})
            .YesNo({"Transaction_Saved", "Transaction_Retain", "Transaction_Tax_Inclusive",
                    "Transaction_Tax_Balancing", "Transaction_Maintenance"})
            .Double({"Transaction_Private_Use_Current", "Transaction_Private_Use_New"})
            .Currency({"Transaction_Acq_Cost",
                       "Transaction_Acq_Book_Prior",
                       "Transaction_Acq_Book_WDV",
                       "Transaction_Acq_Tax_Prior",
                       "Transaction_Acq_Tax_Prior_Claimable",
                       "Transaction_Acq_Tax_WDV",
                       "Transaction_Amount_Pooled",
                       "Transaction_Balance_Gain",
                       "Transaction_Balance_NextYear",
                       "Transaction_Balance_Offset",
                       "Transaction_Balance_ThisYear",
                       "Transaction_Book_Gain_Loss",
                       "Transaction_Book_WDV",
                       "Transaction_Book_YTD",
                       "Transaction_Capital_Gain",
                       "Transaction_Private_Use_Adjustment",
                       "Transaction_Revalue",
                       "Transaction_SEC_Cost",
                       "Transaction_SEC_Depreciation",
                       "Transaction_SEC_New_Cost",
                       "Transaction_SEC_New_OAV",
                       "Transaction_SEC_New_OWDV",
                       "Transaction_SEC_OAV",
                       "Transaction_SEC_OWDV",
                       "Transaction_SEC_Value",
                       "Transaction_SEC_YTD",
                       "Transaction_Sale_Amount",
                       "Transaction_Tax_Additional_Gain_Loss",
                       "Transaction_Tax_Adjusted_Additional_Gain",
                       "Transaction_Tax_Adjusted_Sale_Amount",
                       "Transaction_Tax_Adjustment",
                       "Transaction_Tax_Adjustment_YTD",
                       "Transaction_Tax_Amount",
                       "Transaction_Tax_Assessable_Gain",
                       "Transaction_Tax_Close_Pool_Balance",
                       "Transaction_Tax_Cost_Base",
                       "Transaction_Tax_Gain_Loss",
                       "Transaction_Tax_Next_Year_Relief",
                       "Transaction_Tax_Open_Pool_Balance",
                       "Transaction_Tax_This_Year_Relief",
                       "Transaction_Tax_WDV",
                       "Transaction_Tax_YTD",
                       "Transaction_Tax_YTD_Claimable"})
            .Index("idxTransactionParent", {"Transaction_Parent_Seq"})
            // Lookup index of our own, for speed on large files.
            .Index("idxTransactionAsset", {"Transaction_Asset_Seq"})
            .Build());

    // Journal_Book_Tax is TINYINT, while Journal_Divider and Journal_Depreciation are YESNO with
    // DEFAULT 0.
    tables.push_back(Table("tblJournal")
                         .Counter("Journal_Seq")
                         .Long({"Journal_Transaction_Seq", "Journal_Account_Seq", "Journal_Order"})
                         .Currency({"Journal_DR", "Journal_CR"})
                         .DateTime({"Journal_Date"})
                         .YesNo({"Journal_Divider", "Journal_Depreciation"})
                         .Byte({"Journal_Book_Tax"})
                         // Lookup index of our own, for speed on large files.
                         .Index("idxJournalTransaction", {"Journal_Transaction_Seq"})
                         .Build());

    // Shaped like tblJournal's entries, but with no transaction seq and no index.
    tables.push_back(
        Table("tblTranJournal")
            .Counter("TranJournal_Seq")
            .Long({"TranJournal_Account_Type", "TranJournal_Account_Seq", "TranJournal_Order"})
            .Currency({"TranJournal_DR", "TranJournal_CR"})
            .Byte({"TranJournal_Book_Tax"})
            .DateTime({"TranJournal_Date"})
            .YesNo({"TranJournal_Divider"})
            .Build());

    // Account_Class and Account_Pool_Order are TINYINT, Account_Type is SMALLINT, and the balances
    // are CURRENCY.
    tables.push_back(
        Table("tblAccount")
            .Counter("Account_Seq")
            .Text(20, {"Account_Number"})
            .Text(50, {"Account_Name"})
            .Short({"Account_Type"})
            .Byte({"Account_Class", "Account_Pool_Order"})
            .YesNo({"Account_Default"})
            .Currency({"Account_Balance_Book", "Account_Balance_Tax", "Account_DR_Book",
                       "Account_CR_Book", "Account_DR_Tax", "Account_CR_Tax"})
            .Build());

    // Tax_Rate is DECIMAL(18,2) and reads back as Real; Tax_Code has the same three-character
    // limit as Transaction_Tax_Code.
    tables.push_back(Table("tblTax")
                         .Counter("Tax_Seq")
                         .Text(3, {"Tax_Code"})
                         .Text(50, {"Tax_Description"})
                         .Short({"Tax_Type"})
                         .Decimal(18, 2, {"Tax_Rate"})
                         .Long({"Tax_Linked_Acc_Seq", "Tax_Linked_GST", "Tax_Linked_LCT"})
                         .Currency({"Tax_LCT_Threshold", "Tax_LCT_Threshold_E"})
                         .Build());

    // Pooling_Fin_Year is SMALLINT. Of the amounts only Pooling_Adjustments defaults to 0; the
    // others are NULL when an insert leaves them out.
    tables.push_back(Table("tblPooling")
                         .Short({"Pooling_Fin_Year"})
                         .Currency({"Pooling_Open_Balance", "Pooling_Assets_Pooled",
                                    "Pooling_Adjustments", "Pooling_Depreciation", "Pooling_Sales"})
                         .Default({"Pooling_Adjustments"}, "0")
                         .Build());

    // GeneralPooling_Fin_Year is a Long (INTEGER) where tblPooling and tblLongLifePooling use
    // Short (SMALLINT); both read back as Integer. None of its amounts has a default.
    tables.push_back(Table("tblGeneralPooling")
                         .Long({"GeneralPooling_Fin_Year"})
                         .Currency({"GeneralPooling_Open_Balance", "GeneralPooling_Assets_Pooled",
                                    "GeneralPooling_Adjustments", "GeneralPooling_Depreciation",
                                    "GeneralPooling_Sales"})
                         .Build());

    // None of these amounts has a default either.
    tables.push_back(Table("tblLongLifePooling")
                         .Short({"LongLifePooling_Fin_Year"})
                         .Currency({"LongLifePooling_Open_Balance", "LongLifePooling_Assets_Pooled",
                                    "LongLifePooling_Adjustments", "LongLifePooling_Depreciation",
                                    "LongLifePooling_Sales"})
                         .Build());

    // Only SoftwarePooling_Depreciation_5 and SoftwarePooling_Year_5_Rate default to 0; the other
    // amounts are NULL when an insert leaves them out.
    tables.push_back(
        Table("tblSoftwarePooling")
            .Short({"SoftwarePooling_Fin_Year", "SoftwarePooling_Year_In_Pool"})
            .Currency({"SoftwarePooling_Assets_Pooled", "SoftwarePooling_Depreciation_1",
                       "SoftwarePooling_Depreciation_2", "SoftwarePooling_Depreciation_3",
                       "SoftwarePooling_Depreciation_4", "SoftwarePooling_Depreciation_5",
                       "SoftwarePooling_Year_1_Rate", "SoftwarePooling_Year_2_Rate",
                       "SoftwarePooling_Year_3_Rate", "SoftwarePooling_Year_4_Rate",
                       "SoftwarePooling_Year_5_Rate"})
            .Default({"SoftwarePooling_Depreciation_5", "SoftwarePooling_Year_5_Rate"}, "0")
            .Build());

    // The three leading columns are INTEGER, and PoolJournal_Adjustments defaults to 0.
    tables.push_back(
        Table("tblPoolJournal")
            .Long({"PoolJournal_Fin_Year", "PoolJournal_Transaction_Seq", "PoolJournal_Pool_Type"})
            .Currency({"PoolJournal_Pooled", "PoolJournal_Adjustments", "PoolJournal_Depreciation",
                       "PoolJournal_Sales"})
            .Default({"PoolJournal_Adjustments"}, "0")
            // Lookup index of our own, for speed on large files.
            .Index("idxPoolJournalTransaction", {"PoolJournal_Transaction_Seq"})
            .Build());

    // Rows are inserted by position: keep this order. The sold asset's ID and description are
    // copies, so they take the lengths of Asset_ID and Asset_Description.
    tables.push_back(Table("tblBalance")
                         .Long({"Balance_Sold_Seq"})
                         .Text(10, {"Balance_Sold_ID"})
                         .Text(75, {"Balance_Sold_Description"})
                         .Long({"Balance_Sold_Group_Seq"})
                         .DateTime({"Balance_Sold_Date_Sold"})
                         .Long({"Balance_Asset_Seq"})
                         .Currency({"Balance_Amount"})
                         .DateTime({"Balance_Due_Date"})
                         .Long({"Balance_Transaction_Type", "Balance_Transaction_Seq"})
                         .Build());

    // The Counter here is BalanceEntry_Balance_Seq, so that column is the table's inline
    // AUTOINCREMENT key.
    tables.push_back(Table("tblBalanceEntry")
                         .Counter("BalanceEntry_Balance_Seq")
                         .Long({"BalanceEntry_Asset_Seq"})
                         .Text(10, {"BalanceEntry_Asset_ID"})
                         .Text(75, {"BalanceEntry_Asset_Description"})
                         .DateTime({"BalanceEntry_Asset_Date_Acquired"})
                         .Currency({"BalanceEntry_Cost", "BalanceEntry_OWDV", "BalanceEntry_Amount",
                                    "BalanceEntry_Balance_Allocated"})
                         .Build());

    // Two columns and no key; Inflation_Index is CURRENCY, so it reads back as Money.
    tables.push_back(
        Table("tblInflation").DateTime({"Inflation_Date"}).Currency({"Inflation_Index"}).Build());

    // No key, so nothing here makes Pass_ID unique; Pass_Master defaults to 0.
    tables.push_back(Table("tblPass")
                         .Text(10, {"Pass_ID"})
                         .YesNo({"Pass_Master"})
                         .Long({"Pass_Access"})
                         .Build());

    // Service_Description is LONGTEXT, so it has no length CHECK.
    tables.push_back(Table("tblService")
                         .Counter("Service_Seq")
                         .Long({"Service_Asset_Seq"})
                         .DateTime({"Service_Date"})
                         .Memo({"Service_Description"})
                         // A card key: 32-bit here (16-bit before), so keys above 32,767 fit.
                         .Long({"Service_Provider_Seq"})
                         .Build());

    // Insurer_Seq has no Policy_ prefix; the Policy_ text columns each take up to 100 characters.
    tables.push_back(
        Table("tblPolicy")
            .Counter("Policy_Seq")
            .Text(100, {"Policy_Number", "Policy_Name", "Policy_Holder"})
            .Long({"Insurer_Seq"})
            .DateTime({"Policy_Inception_Date", "Policy_Expiry_Date"})
            .Currency({"Policy_Sum_Insured", "Policy_Excess_Value", "Policy_Annual_Premium"})
            .Memo({"Policy_Notes"})
            .Build());

    // LabelDesign_Image is BLOB and reads back as Blob; LabelDesign_ZPL is LONGTEXT, with no
    // length limit.
    tables.push_back(Table("tblLabelDesign")
                         .Counter("LabelDesign_Seq")
                         .Text(255, {"LabelDesign_Name"})
                         .Short({"LabelDesign_Width", "LabelDesign_Height", "LabelDesign_Accross"})
                         .LongBinary({"LabelDesign_Image"})
                         .Memo({"LabelDesign_ZPL"})
                         .Build());

    // Two INTEGER columns: the inline key and Label_Asset_Seq.
    tables.push_back(Table("tblLabel").Counter("Label_Seq").Long({"Label_Asset_Seq"}).Build());

    // No key, so Code_Seq is an ordinary INTEGER and nothing keeps it unique.
    tables.push_back(Table("tblCode").Long({"Code_Seq"}).Text(100, {"Code_Name"}).Build());

    // This table and the next two share one shape: a Long key set by PrimaryKey, written as a
    // separate PRIMARY KEY line without AUTOINCREMENT, and a name of at most 100 characters.
    tables.push_back(Table("tblAccountType")
                         .Long({"AccountType_Seq"})
                         .Text(100, {"AccountType_Name"})
                         .PrimaryKey({"AccountType_Seq"})
                         .Build());

    tables.push_back(Table("tblAccountClass")
                         .Long({"AccountClass_Seq"})
                         .Text(100, {"AccountClass_Name"})
                         .PrimaryKey({"AccountClass_Seq"})
                         .Build());

    tables.push_back(Table("tblTransactionType")
                         .Long({"TransactionType_Seq"})
                         .Text(100, {"TransactionType_Name"})
                         .PrimaryKey({"TransactionType_Seq"})
                         .Build());

    // The vector is returned by value and moved into CompanyTables' static.
    return tables;
}

}  // namespace

const std::vector<TableDef>& CompanyTables() {
    // Built on the first call only, under the language's thread-safe static initialisation; if a
    // definition throws, the exception leaves that call and the next call tries again.
    static const std::vector<TableDef> tables = BuildTables();
    // The reference stays valid for the rest of the program, so FindTable and FindColumn can hand
    // out pointers into it.
    return tables;
}

}  // namespace quillfen::schema
