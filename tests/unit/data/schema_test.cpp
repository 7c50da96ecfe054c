// The company-file layout, checked against a real SQLite database built from it.
#include "data/schema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillfen::schema {
namespace {

// Wraps the name in double quotes so that SQL reads it as an identifier. Embedded quotes are not
// escaped.
std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Concatenates the piece the given number of times; zero or fewer gives "". For example,
// Repeat("ab", 3) is "ababab". The byte length is the piece's size times the count, which matters
// when the piece is one multibyte character.
std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Wraps a prepared statement: it is prepared in the constructor and finalized in the destructor.
// Copying is deleted so finalize runs once. A failed prepare is recorded rather than thrown, and
// every later step returns that code.
class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        // Passing -1 as the length makes SQLite read the SQL up to its terminating NUL.
        prepare_rc_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr);
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a void-returning
        // function and cannot be used in a constructor.
        EXPECT_EQ(prepare_rc_, SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string, such as a Repeat result,
    // may die before the statement is stepped. Returning *this lets binds chain, and bind errors
    // are not checked.
    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // Returns false both at the end of the rows and on an error, so callers cannot tell these
    // apart from this result alone.
    bool Row() { return Step() == SQLITE_ROW; }
    // Runs to completion; the extended result code (SQLITE_DONE on success).
    int Run() {
        int rc = Step();
        while (rc == SQLITE_ROW) rc = Step();
        return rc;
    }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        // A NULL column yields a null pointer, which is turned into ""; NullableText keeps the
        // difference between NULL and empty text.
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    std::optional<std::string> NullableText(int column) const {
        if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
        return Text(column);
    }
    // A NULL column reads as 0 here; use Type to tell it apart from a stored zero.
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    int Type(int column) const { return sqlite3_column_type(stmt_, column); }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    // After a failed prepare the statement is null and is never stepped; the prepare error is
    // returned in place of a step result.
    int Step() { return prepare_rc_ == SQLITE_OK ? sqlite3_step(stmt_) : prepare_rc_; }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int prepare_rc_;
};

// An empty in-memory company file.
class SchemaDb : public ::testing::Test {
  protected:
    // A fresh in-memory database is made per test, so no rows carry over between tests.
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // Extended result codes let tests tell a CHECK failure apart from a NOT NULL or PRIMARY
        // KEY failure, instead of all reporting plain SQLITE_CONSTRAINT.
        sqlite3_extended_result_codes(db_, 1);
        // The layout's statements are applied in order, and the ASSERT stops setup at the first
        // one that fails.
        for (const std::string& sql : SchemaStatements()) {
            char* error = nullptr;
            const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
            ASSERT_EQ(rc, SQLITE_OK) << sql << "\n" << (error ? error : "");
        }
    }
    void TearDown() override { sqlite3_close(db_); }

    // Builds a temporary statement, runs it to completion and returns its extended code. The
    // temporary is finalized at the end of the expression.
    int Exec(const std::string& sql) { return Statement(db_, sql).Run(); }

    sqlite3* db_ = nullptr;
};

TEST(SchemaTables, EveryTableOfTheLayoutInAStableOrder) {
    const std::vector<std::string_view> expected = {"tblSystem",
                                                    "tblAsset",
                                                    "tblGroup",
                                                    "tblGroupAcc",
                                                    "tblCard",
                                                    "tblCustomList",
                                                    "tblLife",
                                                    "tblPrivateUse",
                                                    "tblDepreciationForPeriod",
                                                    "tblHistory",
                                                    "tblDepnJournal",
                                                    "tblAssetList",
                                                    "tblTransaction",
                                                    "tblJournal",
                                                    "tblTranJournal",
                                                    "tblAccount",
                                                    "tblTax",
                                                    "tblPooling",
                                                    "tblGeneralPooling",
                                                    "tblLongLifePooling",
                                                    "tblSoftwarePooling",
                                                    "tblPoolJournal",
                                                    "tblBalance",
                                                    "tblBalanceEntry",
                                                    "tblInflation",
                                                    "tblPass",
                                                    "tblService",
                                                    "tblPolicy",
                                                    "tblLabelDesign",
                                                    "tblLabel",
                                                    "tblCode",
                                                    "tblAccountType",
                                                    "tblAccountClass",
                                                    "tblTransactionType"};
    std::vector<std::string_view> names;
    for (const TableDef& table : CompanyTables()) names.push_back(table.name);
    // The whole sequence is compared, so adding, dropping or reordering any table fails the test.
    EXPECT_EQ(names, expected);
}

// Counts and ends of the tables whose column lists are long or expanded from ranges, and the
// whole order of tables written by position.
TEST(SchemaTables, ColumnListsOfTheLayout) {
    struct Shape {
        std::string_view table;
        size_t count;
        std::string_view first, last;
    };
    // For each table the column count and both end names are checked. This catches a range that
    // expands to the wrong length or starts in the wrong place.
    for (const Shape& shape : std::vector<Shape>{
             {"tblSystem", 106, "System_Seq", "System_Program_Version_Created"},
             {"tblAsset", 130, "Asset_Seq", "Cloud_Checked_Date_CustomList_3"},
             {"tblTransaction", 62, "Transaction_Seq", "Transaction_Tax_YTD_Claimable"},
             {"tblAssetList", 28, "AssetList_ListType", "AssetList_Asset_Count"},
             {"tblCard", 27, "Card_Seq", "Card_DateTime_Changed"},
             {"tblSoftwarePooling", 13, "SoftwarePooling_Fin_Year", "SoftwarePooling_Year_5_Rate"},
             {"tblDepreciationForPeriod", 14, "Asset_Seq", "RemainingLife"},
         }) {
        SCOPED_TRACE(shape.table);
        const TableDef* table = FindTable(shape.table);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->columns.size(), shape.count);
        EXPECT_EQ(table->columns.front().name, shape.first);
        EXPECT_EQ(table->columns.back().name, shape.last);
    }

    // Collects the table's column names in their defined order.
    const auto names = [](std::string_view table) {
        std::vector<std::string_view> out;
        for (const ColumnDef& column : FindTable(table)->columns) out.push_back(column.name);
        return out;
    };
    EXPECT_EQ(names("tblBalance"),
              (std::vector<std::string_view>{
                  "Balance_Sold_Seq", "Balance_Sold_ID", "Balance_Sold_Description",
                  "Balance_Sold_Group_Seq", "Balance_Sold_Date_Sold", "Balance_Asset_Seq",
                  "Balance_Amount", "Balance_Due_Date", "Balance_Transaction_Type",
                  "Balance_Transaction_Seq"}));
    EXPECT_EQ(names("tblLongLifePooling"),
              (std::vector<std::string_view>{
                  "LongLifePooling_Fin_Year", "LongLifePooling_Open_Balance",
                  "LongLifePooling_Assets_Pooled", "LongLifePooling_Adjustments",
                  "LongLifePooling_Depreciation", "LongLifePooling_Sales"}));
    // tblSystem keeps the table's order across type groups: S..Z, then the report name.
    const auto system = names("tblSystem");
    // System_Z and System_A sit 25 places apart, so the 26 letter-named columns A to Z stay
    // together in order, and the report name follows straight after Z.
    const auto z = std::find(system.begin(), system.end(), "System_Z");
    ASSERT_NE(z, system.end());
    EXPECT_EQ(*(z - 25), "System_A");
    EXPECT_EQ(*(z + 1), "System_Reports_Name");
    // The key order is compared as written, and it differs from the column order used by the
    // insert in CompositeKeyRefusesDuplicatesAndEmptyParts.
    EXPECT_EQ(FindTable("tblDepnJournal")->primary_key,
              (std::vector<std::string_view>{"DepnJournal_CostCentre_Seq", "DepnJournal_Group_Seq",
                                             "DepnJournal_Type", "DepnJournal_Account_Seq"}));
}

TEST(SchemaTables, FindsTablesAndColumnsWithoutRegardToCase) {
    // Pointer identity with element 1, which is tblAsset by the table order above, shows that the
    // lookup returns the definition itself, not a copy.
    EXPECT_EQ(FindTable("TBLASSET"), &CompanyTables()[1]);
    EXPECT_EQ(FindTable("tblasset"), &CompanyTables()[1]);
    // Near misses are checked: a plural, a prefix, the empty name, and names that are not tables
    // of the layout.
    for (std::string_view unknown : {"tblAssets", "tblAsse", "", "tmpAssetList", "tblWS1"}) {
        EXPECT_EQ(FindTable(unknown), nullptr) << unknown;
    }

    const TableDef& asset = *FindTable("tblAsset");
    const ColumnDef* id = FindColumn(asset, "asset_id");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->name, "Asset_ID");
    EXPECT_EQ(FindColumn(asset, "ASSET_ID_NUMERIC")->name, "Asset_ID_Numeric");
    // A prefix of a column name does not match, so the lookup compares whole names.
    EXPECT_EQ(FindColumn(asset, "Asset_I"), nullptr);
    EXPECT_EQ(FindColumn(asset, "Group_Name"), nullptr);  // a column of another table
}

TEST_F(SchemaDb, CreatesEveryTableAndIndexAndNothingElse) {
    // sqlite_sequence is expected because SQLite creates it for tables declared with
    // AUTOINCREMENT.
    std::set<std::string> expected_tables = {"sqlite_sequence"};
    std::set<std::string> expected_indexes;
    for (const TableDef& table : CompanyTables()) {
        expected_tables.emplace(table.name);
        for (const IndexDef& index : table.indexes) expected_indexes.emplace(index.name);
    }
    std::set<std::string> tables, indexes;
    // Automatic indexes are filtered out because SQLite makes them by itself for key and unique
    // constraints; they are not defined by the layout.
    Statement list(db_,
                   "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_autoindex%'");
    while (list.Row()) (list.Text(0) == "table" ? tables : indexes).insert(list.Text(1));
    EXPECT_EQ(tables, expected_tables);
    EXPECT_EQ(indexes, expected_indexes);
}

// What SQLite reports for each created table is the definition: names in order, declared
// types, keys and defaults.
TEST_F(SchemaDb, TableInfoMatchesTheDefinitions) {
    for (const TableDef& table : CompanyTables()) {
        SCOPED_TRACE(table.name);
        Statement info(db_, "PRAGMA table_info(" + Quoted(table.name) + ")");
        size_t i = 0;
        while (info.Row()) {
            ASSERT_LT(i, table.columns.size());
            const ColumnDef& column = table.columns[i];
            EXPECT_EQ(info.Text(1), column.name);
            EXPECT_EQ(info.Text(2), DeclaredType(column)) << column.name;
            // pk is a column's 1-based place in the primary key, or 0 if it is not part of it. For
            // example, DepnJournal_Type is third in tblDepnJournal's key, so it expects 3.
            const auto key =
                std::find(table.primary_key.begin(), table.primary_key.end(), column.name);
            const int64_t key_position =
                key == table.primary_key.end() ? 0 : key - table.primary_key.begin() + 1;
            EXPECT_EQ(info.Int(5), key_position) << column.name;
            // An empty default_sql means the column has no default, which table_info reports as
            // NULL.
            const std::optional<std::string> default_sql =
                column.default_sql.empty() ? std::nullopt
                                           : std::optional<std::string>(column.default_sql);
            EXPECT_EQ(info.NullableText(4), default_sql) << column.name;
            ++i;
        }
        // This catches the case where SQLite reports fewer columns than are defined; the ASSERT
        // inside the loop catches more.
        EXPECT_EQ(i, table.columns.size());
    }
}

TEST_F(SchemaDb, DeclaredTypesOfColumnsThatAreEasyToGetWrong) {
    struct Spot {
        std::string_view table, column, declared;
    };
    for (const Spot& spot : std::vector<Spot>{
             {"tblSystem", "System_Seq", "INTEGER"},
             {"tblSystem", "System_Address", "LONGTEXT"},
             {"tblSystem", "System_ABN_Branch", "TEXT(11)"},
             {"tblSystem", "System_Epoch", "SMALLINT"},
             {"tblSystem", "System_Business_Size", "TINYINT"},
             {"tblSystem", "System_Open_Password", "YESNO"},
             {"tblSystem", "System_SoftwarePooling_Year_5_Rate", "CURRENCY"},
             {"tblSystem", "System_Data_Version", "CURRENCY"},
             {"tblSystem", "System_Last_Open_Date", "DATETIME"},
             {"tblSystem", "System_Z", "TEXT(25)"},
             {"tblSystem", "System_Reports_Name", "TEXT(30)"},
             {"tblSystem", "LabelDesign_Seq", "INTEGER"},
             {"tblSystem", "System_Printer_Name", "TEXT(150)"},
             {"tblAsset", "Asset_Seq", "INTEGER"},
             {"tblAsset", "Asset_Asset_Type", "TINYINT"},
             {"tblAsset", "Asset_ID", "TEXT(10)"},
             {"tblAsset", "Asset_ID_Numeric", "DECIMAL(10,0)"},
             {"tblAsset", "Asset_Location_Seq", "INTEGER"},
             {"tblAsset", "Asset_ServiceProvider_Seq", "INTEGER"},
             {"tblAsset", "Asset_CustomList_3_Seq", "INTEGER"},
             {"tblAsset", "Asset_Private_Use", "DOUBLE"},
             {"tblAsset", "Asset_Book_Rate_Type", "INTEGER"},
             {"tblAsset", "Asset_Tax_Depreciation_Calculated", "TINYINT"},
             {"tblAsset", "Asset_Pool_Type", "SMALLINT"},
             {"tblAsset", "Asset_Notes", "LONGTEXT"},
             {"tblAsset", "Asset_Reconcile_Direction_Custodian", "TEXT(1)"},
             {"tblAsset", "Cloud_Checked_Date_CustomList_3", "DATETIME"},
             {"tblGroup", "Group_Book_Rate", "DECIMAL(6,2)"},
             {"tblGroup", "Group_Book_Method", "SMALLINT"},
             {"tblCard", "Card_Type", "INTEGER"},
             {"tblCard", "Card_PostCode2", "TEXT(5)"},
             {"tblCard", "Card_Password", "TEXT(100)"},
             {"tblLife", "Life_Book_Tax", "INTEGER"},
             {"tblLife", "Life_Rate", "FLOAT"},
             {"tblDepreciationForPeriod", "Transaction_Type", "INTEGER"},
             {"tblDepreciationForPeriod", "Date_From", "DATETIME"},
             {"tblDepreciationForPeriod", "PrivateUsePercentage", "CURRENCY"},
             {"tblHistory", "History_Description", "TEXT(100)"},
             {"tblHistory", "History_Movement_Type", "DOUBLE"},
             {"tblHistory", "History_Movement_New_Seq", "DOUBLE"},
             {"tblHistory", "History_Movement_New_Value", "TEXT(50)"},
             {"tblDepnJournal", "DepnJournal_Type", "INTEGER"},
             {"tblAssetList", "AssetList_ListType", "TINYINT"},
             {"tblAssetList", "AssetList_ID", "TEXT(20)"},
             {"tblAssetList", "AssetList_Parent_Asset_Name", "TEXT(255)"},
             {"tblTransaction", "Transaction_Type", "TINYINT"},
             {"tblTransaction", "Transaction_Tax_Code", "TEXT(3)"},
             {"tblTransaction", "Transaction_Private_Use_New", "DOUBLE"},
             {"tblJournal", "Journal_Book_Tax", "TINYINT"},
             {"tblAccount", "Account_Type", "SMALLINT"},
             {"tblTax", "Tax_Rate", "DECIMAL(18,2)"},
             {"tblGeneralPooling", "GeneralPooling_Fin_Year", "INTEGER"},
             {"tblLongLifePooling", "LongLifePooling_Fin_Year", "SMALLINT"},
             {"tblSoftwarePooling", "SoftwarePooling_Year_In_Pool", "SMALLINT"},
             {"tblBalance", "Balance_Sold_ID", "TEXT(10)"},
             {"tblBalance", "Balance_Sold_Description", "TEXT(75)"},
             {"tblInflation", "Inflation_Index", "CURRENCY"},
             {"tblPass", "Pass_Master", "YESNO"},
             {"tblService", "Service_Provider_Seq", "INTEGER"},
             {"tblService", "Service_Description", "LONGTEXT"},
             {"tblLabelDesign", "LabelDesign_Accross", "SMALLINT"},
             {"tblLabelDesign", "LabelDesign_Image", "BLOB"},
             {"tblTransactionType", "TransactionType_Name", "TEXT(100)"},
         }) {
        Statement info(db_, "SELECT type FROM pragma_table_info(?) WHERE name = ?");
        info.Bind(1, std::string(spot.table)).Bind(2, std::string(spot.column));
        ASSERT_TRUE(info.Row()) << spot.table << "." << spot.column << " is missing";
        EXPECT_EQ(info.Text(0), spot.declared) << spot.table << "." << spot.column;
    }
}

// Every text column takes exactly its length in characters (not bytes) and refuses one more,
// on INSERT and on UPDATE; long text has no limit.
TEST_F(SchemaDb, TextLengthsAreEnforcedInCharacters) {
    int checked = 0;
    for (const TableDef& table : CompanyTables()) {
        for (const ColumnDef& column : table.columns) {
            // Only bounded text is checked; memo columns have no length limit.
            if (column.type != ColumnType::Text) continue;
            SCOPED_TRACE(std::string(table.name) + "." + std::string(column.name));
            const std::string insert =
                "INSERT INTO " + Quoted(table.name) + " (" + Quoted(column.name) + ") VALUES (?)";
            const std::string update = "UPDATE " + Quoted(table.name) + " SET " +
                                       Quoted(column.name) + " = ? WHERE rowid = ?";
            // For example, Asset_ID has n = 10: ten two-byte characters (20 bytes) are accepted,
            // while eleven single-byte characters are refused.
            const int n = column.length;

            // n two-byte characters are accepted, which shows the limit counts characters, not
            // bytes.
            EXPECT_EQ(Statement(db_, insert).Bind(1, Repeat("\xC3\xA9", n)).Run(), SQLITE_DONE);
            // The row is captured right after the accepted insert, before the refused one, so the
            // updates target that row.
            const int64_t row = sqlite3_last_insert_rowid(db_);
            EXPECT_EQ(Statement(db_, insert).Bind(1, Repeat("x", n + 1)).Run(),
                      SQLITE_CONSTRAINT_CHECK);
            // n + 1 three-byte characters must be refused on UPDATE as well; the check is not
            // applied on INSERT only.
            EXPECT_EQ(
                Statement(db_, update).Bind(1, Repeat("\xE2\x82\xAC", n + 1)).Bind(2, row).Run(),
                SQLITE_CONSTRAINT_CHECK);
            EXPECT_EQ(Statement(db_, update).Bind(1, Repeat("X", n)).Bind(2, row).Run(),
                      SQLITE_DONE);

            Statement read(db_, "SELECT " + Quoted(column.name) + " FROM " + Quoted(table.name) +
                                    " WHERE rowid = ?");
            read.Bind(1, row);
            ASSERT_TRUE(read.Row());
            // Reading the row back shows that the last accepted update was stored, not just
            // reported as done.
            EXPECT_EQ(read.Text(0), Repeat("X", n));
            ++checked;
        }
    }
    // This guards against the loop passing while having checked no column at all.
    EXPECT_GT(checked, 0);

    // A number is stored as its text, so its digits count too.
    EXPECT_EQ(Exec("INSERT INTO tblAsset (Asset_ID) VALUES (12345678901)"),
              SQLITE_CONSTRAINT_CHECK);
    EXPECT_EQ(Exec("INSERT INTO tblAsset (Asset_ID) VALUES (1234567890)"), SQLITE_DONE);

    // 100000 characters go into a long-text column without tripping any check.
    EXPECT_EQ(Statement(db_, "INSERT INTO tblAsset (Asset_Notes) VALUES (?)")
                  .Bind(1, Repeat("n", 100000))
                  .Run(),
              SQLITE_DONE);
}

TEST_F(SchemaDb, DefaultsAreZeroOnlyWhereTheLayoutGivesThem) {
    for (const TableDef& table : CompanyTables()) {
        if (table.name == "tblDepnJournal") continue;  // its key columns must be given
        // Every other table must take a row made only of defaults, which leaves exactly one row in
        // each for the unfiltered reads below.
        ASSERT_EQ(Exec("INSERT INTO " + Quoted(table.name) + " DEFAULT VALUES"), SQLITE_DONE)
            << table.name;
    }

    struct Expect {
        std::string_view table, column;
        bool zero;  // else empty
    };
    for (const Expect& expect : std::vector<Expect>{
             {"tblAsset", "Asset_Replacement_Value", true},
             {"tblAsset", "Asset_Revalue", true},
             {"tblAsset", "Asset_Cost", false},
             {"tblAsset", "Asset_Last_Revalue", false},
             {"tblAsset", "Asset_ID", false},
             {"tblAsset", "Asset_Date_Sold", false},
             {"tblPooling", "Pooling_Adjustments", true},
             {"tblPooling", "Pooling_Open_Balance", false},
             {"tblGeneralPooling", "GeneralPooling_Adjustments", false},
             {"tblSoftwarePooling", "SoftwarePooling_Depreciation_5", true},
             {"tblSoftwarePooling", "SoftwarePooling_Depreciation_4", false},
             {"tblSoftwarePooling", "SoftwarePooling_Year_5_Rate", true},
             {"tblPoolJournal", "PoolJournal_Adjustments", true},
             {"tblPoolJournal", "PoolJournal_Pooled", false},
         }) {
        Statement read(db_, "SELECT " + Quoted(expect.column) + " FROM " + Quoted(expect.table));
        ASSERT_TRUE(read.Row()) << expect.table;
        // A zero default reads back as integer 0; a column without a default reads back as NULL.
        EXPECT_EQ(read.Type(0), expect.zero ? SQLITE_INTEGER : SQLITE_NULL) << expect.column;
        if (expect.zero) {
            EXPECT_EQ(read.Int(0), 0) << expect.column;
        }
    }

    // Yes/no columns are never empty.
    for (const TableDef& table : CompanyTables()) {
        for (const ColumnDef& column : table.columns) {
            if (column.type != ColumnType::YesNo) continue;
            Statement read(db_, "SELECT " + Quoted(column.name) + " FROM " + Quoted(table.name));
            ASSERT_TRUE(read.Row()) << table.name;
            EXPECT_EQ(read.Type(0), SQLITE_INTEGER) << table.name << "." << column.name;
            EXPECT_EQ(read.Int(0), 0) << table.name << "." << column.name;
        }
    }
}

TEST_F(SchemaDb, TextComparesWithoutRegardToCase) {
    ASSERT_EQ(Exec("INSERT INTO tblAsset (Asset_ID, Asset_Description, Asset_Notes) "
                   "VALUES ('ab-1', 'Forklift', 'Blue Shed')"),
              SQLITE_DONE);
    ASSERT_EQ(Exec("INSERT INTO tblAsset (Asset_ID, Asset_Description) VALUES ('C-2', 'apple')"),
              SQLITE_DONE);
    ASSERT_EQ(Exec("INSERT INTO tblAsset (Asset_ID, Asset_Description) VALUES ('b-3', 'Zebra')"),
              SQLITE_DONE);

    struct Lookup {
        std::string sql;
        std::string value;
    };
    // Plain equality, an indexed column, a long-text column and IN all match regardless of case.
    // Each lookup must count exactly one row.
    for (const Lookup& lookup : std::vector<Lookup>{
             {"SELECT COUNT(*) FROM tblAsset WHERE Asset_ID = ?", "AB-1"},  // through idxAssetID
             {"SELECT COUNT(*) FROM tblAsset WHERE Asset_Description = ?", "FORKLIFT"},
             {"SELECT COUNT(*) FROM tblAsset WHERE Asset_Notes = ?", "blue shed"},
             {"SELECT COUNT(*) FROM tblAsset WHERE Asset_ID IN (?)", "Ab-1"},
         }) {
        Statement count(db_, lookup.sql);
        count.Bind(1, lookup.value);
        ASSERT_TRUE(count.Row());
        EXPECT_EQ(count.Int(0), 1) << lookup.sql << " with " << lookup.value;
    }

    std::vector<std::string> ids;
    Statement order(db_, "SELECT Asset_ID FROM tblAsset ORDER BY Asset_ID");
    while (order.Row()) ids.push_back(order.Text(0));
    // Binary order would put "C-2" first, because uppercase sorts before lowercase. Case-free
    // order gives ab-1, b-3, C-2.
    EXPECT_EQ(ids, (std::vector<std::string>{"ab-1", "b-3", "C-2"}));
    std::vector<std::string> names;
    Statement by_name(db_, "SELECT Asset_Description FROM tblAsset ORDER BY Asset_Description");
    while (by_name.Row()) names.push_back(by_name.Text(0));
    // Likewise, binary order would give Forklift, Zebra, apple.
    EXPECT_EQ(names, (std::vector<std::string>{"apple", "Forklift", "Zebra"}));
}

// Keys of deleted rows are never handed out again, even when the last row goes.
TEST_F(SchemaDb, CounterKeysAreNotReused) {
    for (const TableDef& table : CompanyTables()) {
        // The first Counter column of the table is the one whose next value is checked.
        const auto counter =
            std::find_if(table.columns.begin(), table.columns.end(),
                         [](const ColumnDef& c) { return c.type == ColumnType::Counter; });
        if (counter == table.columns.end()) continue;
        SCOPED_TRACE(table.name);
        const std::string name = Quoted(table.name);
        // The two inserts get keys 1 and 2. After emptying the table, plain rowid assignment would
        // hand out 1 again; the counter must give 3.
        ASSERT_EQ(Exec("INSERT INTO " + name + " DEFAULT VALUES"), SQLITE_DONE);
        ASSERT_EQ(Exec("INSERT INTO " + name + " DEFAULT VALUES"), SQLITE_DONE);
        ASSERT_EQ(Exec("DELETE FROM " + name), SQLITE_DONE);
        ASSERT_EQ(Exec("INSERT INTO " + name + " DEFAULT VALUES"), SQLITE_DONE);
        Statement read(db_, "SELECT " + Quoted(counter->name) + " FROM " + name);
        ASSERT_TRUE(read.Row());
        EXPECT_EQ(read.Int(0), 3);
    }
}

TEST_F(SchemaDb, CompositeKeyRefusesDuplicatesAndEmptyParts) {
    const std::string insert =
        "INSERT INTO tblDepnJournal (DepnJournal_Group_Seq, DepnJournal_CostCentre_Seq, "
        "DepnJournal_Type, DepnJournal_Account_Seq, DepnJournal_DR) VALUES ";
    // These two rows differ only in DepnJournal_Type, so both are distinct keys.
    EXPECT_EQ(Exec(insert + "(1, 0, 1, 7, 100)"), SQLITE_DONE);
    EXPECT_EQ(Exec(insert + "(1, 0, 2, 7, 100)"), SQLITE_DONE);
    // Same four key parts with a different amount is a duplicate key and is refused.
    EXPECT_EQ(Exec(insert + "(1, 0, 1, 7, 200)"), SQLITE_CONSTRAINT_PRIMARYKEY);
    // SQLite lets NULL into primary-key columns of an ordinary table unless they are declared NOT
    // NULL, so these rows check that declaration.
    EXPECT_EQ(Exec(insert + "(1, NULL, 1, 7, 100)"), SQLITE_CONSTRAINT_NOTNULL);
    EXPECT_EQ(Exec(insert + "(1, 0, 1, NULL, 100)"), SQLITE_CONSTRAINT_NOTNULL);
}

TEST_F(SchemaDb, IndexesCoverTheirColumnsAndServeLookups) {
    struct Expect {
        std::string_view index, table;
        std::vector<std::string> columns;
    };
    const std::vector<Expect> expected = {
        {"idxMain",
         "tblHistory",
         {"History_Transaction_Seq", "History_Asset_Seq", "History_Date", "History_Description"}},
        {"idxAssetAndDescription", "tblHistory", {"History_Asset_Seq", "History_Description"}},
        {"idxDescription", "tblHistory", {"History_Description"}},
        {"idxTransactionParent", "tblTransaction", {"Transaction_Parent_Seq"}},
        {"idxAssetID", "tblAsset", {"Asset_ID"}},
        {"idxAssetIDNumeric", "tblAsset", {"Asset_ID_Numeric"}},
        {"idxAssetParent", "tblAsset", {"Asset_Parent_Seq"}},
        {"idxAssetListID", "tblAssetList", {"AssetList_ID"}},
        {"idxAssetListAsset", "tblAssetList", {"AssetList_Asset_Seq"}},
        {"idxJournalTransaction", "tblJournal", {"Journal_Transaction_Seq"}},
        {"idxTransactionAsset", "tblTransaction", {"Transaction_Asset_Seq"}},
        {"idxLifeAsset", "tblLife", {"Life_Asset_Seq"}},
        {"idxPrivateUseAsset", "tblPrivateUse", {"PrivateUse_Asset_Seq"}},
        {"idxPoolJournalTransaction", "tblPoolJournal", {"PoolJournal_Transaction_Seq"}},
        {"idxDepreciationForPeriodAsset", "tblDepreciationForPeriod", {"Asset_Seq"}},
        {"idxGroupAccGroup", "tblGroupAcc", {"GroupAcc_Group_Seq"}},
    };
    // The defined index count must equal the listed count, so an extra index in the definitions
    // also fails.
    size_t defined = 0;
    for (const TableDef& table : CompanyTables()) defined += table.indexes.size();
    EXPECT_EQ(defined, expected.size());

    for (const Expect& index : expected) {
        SCOPED_TRACE(index.index);
        Statement owner(db_,
                        "SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?");
        owner.Bind(1, std::string(index.index));
        ASSERT_TRUE(owner.Row());
        EXPECT_EQ(owner.Text(0), index.table);

        std::vector<std::string> columns;
        // Ordering by seqno gives the index's key columns in their defined order.
        Statement info(db_, "SELECT name FROM pragma_index_info(?) ORDER BY seqno");
        info.Bind(1, std::string(index.index));
        while (info.Row()) columns.push_back(info.Text(0));
        EXPECT_EQ(columns, index.columns);

        // An equality lookup on the first column goes through an index, not a full scan.
        Statement plan(db_, "EXPLAIN QUERY PLAN SELECT * FROM " + Quoted(index.table) + " WHERE " +
                                Quoted(index.columns.front()) + " = ?");
        std::string detail;
        while (plan.Row()) detail += plan.Text(3) + "\n";
        EXPECT_NE(detail.find("INDEX"), std::string::npos) << detail;
    }
}

TEST(SchemaTypes, KindOfDeclaredType) {
    struct Case {
        std::string_view declared;
        ValueKind kind;
    };
    // Rules exercised: case and surrounding spaces are ignored. DECIMAL with scale 0, or with no
    // scale, is Integer, and any other or unreadable scale is Real. Names outside the layout's
    // types fall under SQLite's affinity words, while NUM, NUMERIC and blank text are Unknown.
    for (const Case& c : std::vector<Case>{
             {"INTEGER", ValueKind::Integer},
             {"TINYINT", ValueKind::Integer},
             {"SMALLINT", ValueKind::Integer},
             {"FLOAT", ValueKind::Real},
             {"DOUBLE", ValueKind::Real},
             {"DECIMAL(10,0)", ValueKind::Integer},
             {"DECIMAL", ValueKind::Integer},
             {"DECIMAL(18,2)", ValueKind::Real},
             {"decimal( 6 , 2 )", ValueKind::Real},
             {"DECIMAL(6,x)", ValueKind::Real},  // unreadable scale: keep the fraction
             {"DECIMAL(6,2", ValueKind::Real},
             {"CURRENCY", ValueKind::Money},
             {"currency", ValueKind::Money},
             {"DATETIME", ValueKind::Date},
             {"YESNO", ValueKind::YesNo},
             {"TEXT(10)", ValueKind::Text},
             {"LONGTEXT", ValueKind::Text},
             {"BLOB", ValueKind::Blob},
             {" INTEGER ", ValueKind::Integer},
             // Types of tables made by CREATE TABLE AS, and others by SQLite's affinity rules.
             {"INT", ValueKind::Integer},
             {"REAL", ValueKind::Real},
             {"TEXT", ValueKind::Text},
             {"VARCHAR(20)", ValueKind::Text},
             {"NUM", ValueKind::Unknown},
             {"NUMERIC", ValueKind::Unknown},
             {"", ValueKind::Unknown},
             {"   ", ValueKind::Unknown},
         }) {
        EXPECT_EQ(KindOfDeclaredType(c.declared), c.kind) << "'" << c.declared << "'";
    }
}

// Gives the kind each layout column type should read back as; only Decimal depends on a further
// field, its scale. The final return covers enum values outside the listed cases.
ValueKind ExpectedKind(const ColumnDef& column) {
    switch (column.type) {
        case ColumnType::Counter:
        case ColumnType::Byte:
        case ColumnType::Short:
        case ColumnType::Long:
            return ValueKind::Integer;
        case ColumnType::Single:
        case ColumnType::Double:
            return ValueKind::Real;
        case ColumnType::Decimal:
            return column.scale == 0 ? ValueKind::Integer : ValueKind::Real;
        case ColumnType::Currency:
            return ValueKind::Money;
        case ColumnType::DateTime:
            return ValueKind::Date;
        case ColumnType::YesNo:
            return ValueKind::YesNo;
        case ColumnType::Text:
        case ColumnType::Memo:
            return ValueKind::Text;
        case ColumnType::LongBinary:
            return ValueKind::Blob;
    }
    return ValueKind::Unknown;
}

// The data layer sees a column's type only through sqlite3_column_decltype: every column of
// the layout must read back as the kind its type calls for.
TEST_F(SchemaDb, EveryColumnReadsBackAsItsKind) {
    for (const TableDef& table : CompanyTables()) {
        Statement select(db_, "SELECT * FROM " + Quoted(table.name));
        // The column count must match the definition, so SELECT * must yield no extra and no
        // missing columns.
        ASSERT_EQ(sqlite3_column_count(select.get()), static_cast<int>(table.columns.size()));
        for (size_t i = 0; i < table.columns.size(); ++i) {
            // A null declared type would mean the result column carries no type, leaving the data
            // layer nothing to derive the kind from.
            const char* declared = sqlite3_column_decltype(select.get(), static_cast<int>(i));
            ASSERT_NE(declared, nullptr) << table.name << "." << table.columns[i].name;
            EXPECT_EQ(KindOfDeclaredType(declared), ExpectedKind(table.columns[i]))
                << table.name << "." << table.columns[i].name << " declared " << declared;
        }
    }
}

}  // namespace
}  // namespace quillfen::schema
