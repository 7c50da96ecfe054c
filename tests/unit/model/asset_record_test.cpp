// The asset record: every column loaded and saved, a new record's starting values,
// copies, headers and assets that are not there.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/schema.h"
#include "model/assets/asset.h"
#include "model/assets/asset_fields.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::D;
using test::Dollars;

// Builds on the asset file fixture with a reader that returns a stored asset row column by column,
// for comparing whole rows.
class AssetRecordTest : public test::AssetFileTest {
  protected:
    // Every column of the stored row as text, by name.
    std::map<std::string, std::string> StoredRow(int64_t seq) {
        // Null columns read as the text "NULL", so a null and an empty text stay different when
        // rows are compared.
        std::map<std::string, std::string> row;
        auto st = Db().Prepare("SELECT * FROM tblAsset WHERE Asset_Seq = ?", seq);
        // A missing row fails here, and the map then comes back with no columns.
        EXPECT_TRUE(st.Step());
        for (int i = 0; i < st.ColumnCount(); ++i) {
            row[st.ColumnName(i)] = st.IsNull(i) ? "NULL" : st.Text(i);
        }
        return row;
    }
};

// A value of the column's type that no other column gets.
sql::Value DistinctValue(const schema::ColumnDef& column, int index) {
    // Picks a value by column type from the column's 1-based position, so no two columns share a
    // value. For example, the 5th column gets 15 if it is an integer type, 6.25 if it is Single or
    // Double, and raw money 51234 if it is Currency.
    switch (column.type) {
        case schema::ColumnType::Byte:
        case schema::ColumnType::Short:
        case schema::ColumnType::Long:
        case schema::ColumnType::Counter:
        case schema::ColumnType::Decimal:
            return int64_t{10 + index};
        case schema::ColumnType::Single:
        case schema::ColumnType::Double:
            return 1.25 + index;  // rates, lives and private use keep 4 decimals
        case schema::ColumnType::Currency:
            return Money::FromRaw(10'000 * index + 1234);
        case schema::ColumnType::DateTime:
            // Odd positions add a quarter day to the serial, so a date column that loses its time
            // part shows up as a difference.
            return Date::FromSerial(40'000.0 + index + 0.25 * (index % 2));
        case schema::ColumnType::YesNo:
            return true;  // a flag the record loses comes back false
        case schema::ColumnType::Text:
            // Cut to the column's length, so a short Text column still takes the value.
            return std::string("T" + std::to_string(index)).substr(0, column.length);
        case schema::ColumnType::Memo:
            return std::string("line one\nline two ") + std::to_string(index);
        case schema::ColumnType::LongBinary:
            // Binary columns are written as null, so they are only checked to stay null.
            return sql::Null{};
    }
    return sql::Null{};
}

// Load a row written with a distinct value in every column, copy it and save the
// copy: the copy's row must match in every column but its key and ID. A column the
// record does not read or does not write comes back different.
TEST_F(AssetRecordTest, EveryColumnSurvivesLoadingAndSaving) {
    // The column list comes from the schema definition, so a column added to tblAsset is covered
    // by this test without changes.
    const schema::TableDef& table = *schema::FindTable("tblAsset");
    // Each flag must be kept set by at least one case: the bonus flags only stay set in
    // their own windows, and only for assets that are not capital works.
    struct Case {
        // The date the asset is acquired, which places it inside or outside a bonus flag's window.
        Date in_service;
        const char* bonus_column;
        // Also sets Asset_Tax_Inclusive, because the fixed values below tie both columns to this
        // flag.
        bool capital_works;
    };
    // Keys name records of their kind, as every save requires.
    Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Description) "
        "VALUES (0, 'H1', 'Header')");
    // The keys of this header and of the policy below are used as foreign keys, so each points at
    // a row of the right kind.
    const int64_t header = Db().LastInsertRowId();
    Db().Execute("INSERT INTO tblPolicy (Policy_Number) VALUES ('P1')");
    const int64_t policy = Db().LastInsertRowId();
    // Each foreign key column points at a real card, list entry, header or policy of its own kind.
    const std::map<std::string, sql::Value> keys = {
        {"Asset_Open_Group_Seq", int64_t{2}},
        {"Asset_Parent_Seq", header},
        {"Asset_Location_Seq", AddCard(kCardLocation, "Store")},
        {"Asset_CostCentre_Seq", AddCard(kCardCostCentre, "Sales")},
        {"Asset_Vendor_Seq", AddCard(kCardVendor, "Acme")},
        {"Asset_Custodian_Seq", AddCard(kCardCustodian, "Kim")},
        {"Asset_ServiceProvider_Seq", AddCard(kCardServiceProvider, "Fixit")},
        {"Asset_CustomList_1_Seq", AddListEntry(1, "Red")},
        {"Asset_CustomList_2_Seq", AddListEntry(2, "Blue")},
        {"Asset_CustomList_3_Seq", AddListEntry(3, "Large")},
        {"Asset_Policy_Seq", policy},
    };
    // Each case turns on one flag column, so all three flags are stored as set in at least one
    // case.
    for (const Case& c : {Case{D(2020, 9, 1), "Asset_Use_Accelerated_Depreciation", false},
                          Case{D(2023, 9, 1), "Asset_Use_Energy_Incentive_Bonus", false},
                          Case{D(2023, 9, 1), "Asset_Capital_Works", true}}) {
        SCOPED_TRACE(c.bonus_column);
        // Values the save's own rules would change are given values those rules keep.
        std::map<std::string, sql::Value> fixed = {
            {"Asset_Asset_Type", int64_t{128}},
            {"Asset_ID", std::string("R1")},
            {"Asset_Group_Seq", test::kOfficeEquipment},
            {"Asset_Tax_Seq", TaxSeq("N-T")},
            {"Asset_Date_Acquired", c.in_service},
            {"Asset_In_Service", true},
            {"Asset_Capital_Works", c.capital_works},
            {"Asset_Tax_Inclusive", c.capital_works},
            {"Asset_Tax_Depreciation_Method", int64_t{0}},
            {"Asset_Pooled_In_Future", true},
            {"Asset_Use_Accelerated_Depreciation", false},
            {"Asset_Use_Energy_Incentive_Bonus", false},
            {"Asset_Cost_Displayed", test::Amount("4321.56")},
            {"Asset_Cost", test::Amount("4321.56")},
            {"Asset_Cost_Limit", test::Amount("4321.56")},
            {"Asset_Tax_Value", Money()},
            {"Asset_Tax_OWDV", test::Dollars(3'000)},
        };
        // Overrides that flag's false default above.
        fixed[c.bonus_column] = true;
        // Inserting the key map into the case's values leaves keys that are already there
        // unchanged; no names overlap here.
        fixed.insert(keys.begin(), keys.end());
        std::string names;
        std::string marks;
        std::vector<sql::Value> values;
        // The index grows before skipped columns are passed over, so it always matches the
        // column's position in the schema.
        int index = 0;
        for (const schema::ColumnDef& column : table.columns) {
            ++index;
            const std::string name(column.name);
            // The row key is given by the database, and Asset_ID_Numeric is one of the columns
            // left out of the comparison below.
            if (name == "Asset_Seq" || name == "Asset_ID_Numeric") continue;
            names += (names.empty() ? "" : ", ") + name;
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(fixed.count(name) ? fixed[name] : DistinctValue(column, index));
        }
        {
            // Scoping the statement releases it before the row is read back.
            auto insert =
                Db().Prepare("INSERT INTO tblAsset (" + names + ") VALUES (" + marks + ")");
            // Statement parameters are numbered from 1, which is why the bind position is i + 1.
            for (size_t i = 0; i < values.size(); ++i)
                insert.Bind(static_cast<int>(i + 1), values[i]);
            insert.Execute();
        }
        const int64_t original = Db().LastInsertRowId();

        TAsset asset(file_);
        ASSERT_TRUE(asset.LoadFromFile(original));
        // The copy takes a new ID and is saved as a new row, so saved.seq must differ from the
        // original row's key.
        asset.Copy();
        const RecordResult saved = asset.SaveToFile();
        ASSERT_TRUE(saved.ok) << saved.message;
        ASSERT_NE(saved.seq, original);

        // The row key, ID and numeric ID belong to each row itself, so they are removed from both
        // sides before comparing.
        std::map<std::string, std::string> expected = StoredRow(original);
        std::map<std::string, std::string> copy = StoredRow(saved.seq);
        for (const char* own : {"Asset_Seq", "Asset_ID", "Asset_ID_Numeric"}) {
            expected.erase(own);
            copy.erase(own);
        }
        // Checks that the original row really came back with every other column, so an empty row
        // cannot pass the comparison by having nothing to compare.
        ASSERT_EQ(expected.size(), table.columns.size() - 3);
        for (const auto& [name, value] : expected) {
            // A column missing from the copy reads as empty text and is reported by its name.
            EXPECT_EQ(copy[name], value) << name;
        }
    }
}

TEST_F(AssetRecordTest, NewAssetStartsClearedWithTheNextNumber) {
    // The settings are loaded again after the update, so that New sees STS switched on and sets
    // fAsset_Originally_STS.
    Db().Execute("UPDATE tblSystem SET System_STS = 1");
    file_.LoadSystemSettings();
    TAsset asset(file_);
    asset.New();
    EXPECT_EQ(asset.fEditStatus, TEditStatus::esNew);
    // With auto numbering on and no assets yet, the first number is "1". Adding an asset moves it
    // to "2", and with auto numbering off the ID is left empty.
    EXPECT_EQ(asset.fAsset_ID, "1");
    EXPECT_EQ(asset.fAsset_Asset_Type, 128);
    EXPECT_EQ(asset.fAsset_Book_Rate_Type, 1);
    EXPECT_EQ(asset.fAsset_Tax_Rate_Type, 1);
    EXPECT_EQ(asset.fAsset_Book_Depreciation_Method, -1);
    EXPECT_EQ(asset.fAsset_Tax_Depreciation_Calculated, -1);
    EXPECT_TRUE(asset.fAsset_In_Service);
    EXPECT_TRUE(asset.fAsset_Can_Edit);
    EXPECT_TRUE(asset.fAsset_Originally_STS);
    EXPECT_FALSE(asset.fAsset_Date_Purchased.IsEntered());

    AddAsset(test::kOfficeEquipment, "Desk");
    asset.New();
    EXPECT_EQ(asset.fAsset_ID, "2");
    Db().Execute("UPDATE tblSystem SET System_Auto_Numbering = 0");
    asset.New();
    EXPECT_EQ(asset.fAsset_ID, "");
}

// A failed load clears the fields that were filled before it and leaves the record in the new
// state.
TEST_F(AssetRecordTest, MissingAssetLoadsNothing) {
    TAsset asset(file_);
    asset.fAsset_Description = "left over";
    EXPECT_FALSE(asset.LoadFromFile(999));
    EXPECT_EQ(asset.fAsset_Description, "");
    EXPECT_EQ(asset.fEditStatus, TEditStatus::esNew);
}

// A copy writes its histories under its own key and leaves the original's alone.
TEST_F(AssetRecordTest, CopyIsSavedUnderItsOwnKey) {
    const int64_t original = AddAsset(test::kOfficeEquipment, "Copier", Dollars(5'000));
    // Private use is set in the stored row before loading, to check that the copy carries it into
    // its own history.
    Db().Execute("UPDATE tblAsset SET Asset_Private_Use = 20 WHERE Asset_Seq = ?", original);
    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(original));
    asset.Copy();
    // The copy takes the next number, because the original already holds "1".
    EXPECT_EQ(asset.fAsset_ID, "2");
    const RecordResult copy = asset.SaveToFile();
    ASSERT_TRUE(copy.ok) << copy.message;
    // After its first save, the copy is edited as an existing record.
    EXPECT_EQ(asset.fEditStatus, TEditStatus::esEdit);

    const char* lives = "SELECT COUNT(*) FROM tblLife WHERE Life_Asset_Seq = ?";
    // Each asset has two life rows, and the copy's rows do not take the place of the original's
    // rows.
    EXPECT_EQ(Count(lives, original), 2);
    EXPECT_EQ(Count(lives, copy.seq), 2);
    // Count reads the single value the query returns; here that is the copy's life in years where
    // Life_Book_Tax is 1.
    EXPECT_EQ(Count("SELECT Life_Years FROM tblLife WHERE Life_Asset_Seq = ? AND Life_Book_Tax = 1",
                    copy.seq),
              5);
    EXPECT_EQ(
        Count("SELECT PrivateUse_Private_Use FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?",
              copy.seq),
        20);
    // Both the original and the copy have their own list row of type 128.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAssetList WHERE AssetList_ListType = 128"), 2);
}

TEST_F(AssetRecordTest, HeaderKeepsOnlyItsNameAndNoHistories) {
    const int64_t child = AddAsset(test::kOfficeEquipment, "Printer");
    TAsset header(file_);
    header.New();
    // Asset type 0 marks the record as a header.
    header.fAsset_Asset_Type = 0;
    header.fAsset_ID = "H1";
    header.fAsset_Description = "Level 3";
    const int64_t header_seq = Save(header);
    // A header saves no life rows and no transactions.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblLife WHERE Life_Asset_Seq = ?", header_seq), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ?",
                    header_seq),
              0);
    EXPECT_EQ(
        Db().LookupString("SELECT AssetList_ID FROM tblAssetList WHERE AssetList_ListType = 0"),
        "00000000H10000000000");

    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(child));
    // The child is attached to the header first, so that saving the header again after renaming it
    // must update the child's list row.
    asset.fAsset_Parent_Seq = header_seq;
    Save(asset);
    header.fAsset_Description = "Level 4";
    Save(header);
    // The child's list row carries the header's new name ahead of its own description.
    EXPECT_EQ(Db().LookupString("SELECT AssetList_Parent_Asset_Name FROM tblAssetList "
                                "WHERE AssetList_ListType = 128 AND AssetList_Asset_Seq = ?",
                                child),
              "Level 4@@@@@@@@@@Printer");
    EXPECT_EQ(Db().LookupString("SELECT AssetList_Description FROM tblAssetList "
                                "WHERE AssetList_ListType = 10 AND AssetList_Type = 'Header'"),
              "Level 4");
    EXPECT_EQ(header.GetAssetTypeText(), "Header");
}

}  // namespace
}  // namespace quillfen
