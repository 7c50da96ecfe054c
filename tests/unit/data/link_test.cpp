// Linking a company file: the asset list tree rebuilt from the register, the
// open-file state and the texts derived from the system record.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <tuple>

#include "common/clock.h"
#include "common/display_format.h"
#include "data/asset_list_queries.h"
#include "data/asset_list_state.h"
#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;
using test::TempFolder;

// Field order matches the brace lists in the fixture: seq, type, id, description, parent, group,
// location, custodian, cost centre, vendor. Fields left out default to 0, meaning none.
struct AssetRow {
    int64_t seq;
    int type;  // 128 detail, 0 header
    std::string id;
    std::string description;
    int64_t parent = 0;
    int64_t group = 0;
    int64_t location = 0;
    int64_t custodian = 0;
    int64_t cost_centre = 0;
    int64_t vendor = 0;
};

void Insert(sql::Database& db, const AssetRow& a) {
    // Asset_ID_Numeric is always stored as 0, and every asset gets the same cost and acquisition
    // date, so assets differ only in the fields that place them in the tree.
    db.Execute(
        "INSERT INTO tblAsset (Asset_Seq, Asset_Asset_Type, Asset_ID, Asset_ID_Numeric, "
        "Asset_Description, Asset_Parent_Seq, Asset_Group_Seq, Asset_Location_Seq, "
        "Asset_Custodian_Seq, Asset_CostCentre_Seq, Asset_Vendor_Seq, Asset_Cost, "
        "Asset_Date_Acquired) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        a.seq, a.type, a.id, 0, a.description, a.parent, a.group, a.location, a.custodian,
        a.cost_centre, a.vendor, Money::FromDollars(1000), Date::FromYMD(2023, 8, 1));
}

class LinkTest : public ::testing::Test {
protected:
    // Every test starts from a new company file held open by file_.
    void SetUp() override { path_ = test::CreateCompanyFile(folder_, file_); }

    // The register of the tests: two groups, a header with two assets under it,
    // assets without a header, locations and a custodian.
    void FillRegister() {
        auto& db = file_.Db();
        // Clears the default groups, so only groups 1 and 2 exist.
        db.Execute("DELETE FROM tblGroup");
        db.Execute("INSERT INTO tblGroup (Group_Seq, Group_Name) VALUES (1, 'Plant'), (2, 'Vehicles')");
        // Cards 40000 and 2 serve below as locations and card 3 as a custodian. The NULL and empty
        // first names test how a card's name is built.
        db.Execute("INSERT INTO tblCard (Card_Seq, Card_Type, Card_Name, Card_First_Name) VALUES "
                   "(40000, 1, 'Head Office', NULL), (2, 1, 'Depot', ''), (3, 4, 'Smith', 'Jan')");
        // Header 10 ("100") has the Lathe and the Drill under it. The Ute and the Forklift have no
        // header, and the Forklift has no location or custodian.
        Insert(db, {10, 0, "100", "Workshop"});
        Insert(db, {11, 128, "7", "Lathe", 10, 1, 40000, 3});
        Insert(db, {12, 128, "8", "Drill", 10, 1, 40000, 0});
        Insert(db, {13, 128, "ABC", "Ute", 0, 2, 2, 3});
        Insert(db, {14, 128, "9", "Forklift", 0, 1, 0, 0});
    }

    // Besides FillRegister's: headers with no assets and with assets in a group or at a location
    // that no longer exists, an asset under another detail asset, one under a missing asset,
    // a header spread over two groups, cost centres and vendors.
    void FillAwkwardRegister() {
        FillRegister();
        auto& db = file_.Db();
        const std::string add_card =
            "INSERT INTO tblCard (Card_Seq, Card_Type, Card_Name, Card_First_Name) VALUES (?, ?, "
            "?, ?)";
        // Card 5 is used below as a cost centre, and cards 6 and 7 as vendors.
        db.Execute(add_card, 5, 2, "Workshop", sql::Null{});
        db.Execute(add_card, 6, 3, "Tools R Us", sql::Null{});
        db.Execute(add_card, 7, 3, "Ace", "Hire");
        Insert(db, {20, 0, "200", "Empty header"});
        Insert(db, {22, 0, "300", "Site"});
        // Crane: group 99 does not exist. Tyres: parent 14 is the Forklift, a detail asset. Pump:
        // parent 999 and location 77 do not exist. Hoist and Saw put headers 22 and 10 into group
        // 2 as well, so each of those headers spans two groups.
        Insert(db, {23, 128, "10", "Crane", 22, 99, 2, 0, 5, 6});
        Insert(db, {24, 128, "11", "Tyres", 14, 1, 2, 3, 5, 7});
        Insert(db, {25, 128, "12", "Pump", 999, 2, 77, 0, 0, 6});
        Insert(db, {26, 128, "13", "Hoist", 22, 2, 2, 3, 5, 7});
        Insert(db, {27, 128, "14", "Saw", 10, 2, 2, 3, 5, 6});
        // Gives the Lathe cost centre 5 and vendor 7.
        db.Execute(
            "UPDATE tblAsset SET Asset_CostCentre_Seq = ?, Asset_Vendor_Seq = ? WHERE Asset_Seq = "
            "?",
            5, 7, 11);
    }

    // Every row of the tree in storage order, each value with its stored form.
    std::vector<std::string> TreeRows() {
        std::vector<std::string> rows;
        // Ordering by rowid keeps the order in which rows were stored, so unlike SortedTree this
        // also compares row order.
        auto st = file_.Db().Prepare("SELECT * FROM tblAssetList ORDER BY rowid");
        while (st.Step()) {
            std::string row;
            for (int i = 0; i < st.ColumnCount(); ++i) {
                // NULL is written bare and text in quotes, so a NULL and an empty string give
                // different rows.
                row += st.IsNull(i) ? std::string("NULL|") : "'" + st.Text(i) + "'|";
            }
            rows.push_back(row);
        }
        return rows;
    }

    // As a change made without keeping the tree leaves it.
    void MarkStale() { file_.Db().Execute("UPDATE tblAssetListState SET AssetListState_Stale = 1"); }

    // The tree as stored, every row as text, sorted.
    std::vector<std::string> SortedTree(const std::string& table = "tblAssetList") {
        std::vector<std::string> rows;
        auto st = file_.Db().Prepare("SELECT * FROM " + table);
        while (st.Step()) {
            std::string row;
            for (int i = 0; i < st.ColumnCount(); ++i) {
                row += st.IsNull(i) ? std::string("NULL|") : "'" + st.Text(i) + "'|";
            }
            rows.push_back(row);
        }
        // Sorting lets two trees be compared whatever order their rows were stored in.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Reports whether the stored tree is current rather than stale or missing.
    bool Current() { return AssetListIsCurrent(file_.Db()); }

    std::string Contents() {
        // Raw bytes of the file, used to show that an open did not write to it.
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    int64_t Count(const std::string& where) {
        // Reads the count of the first row matching the condition; each condition in the tests
        // picks a single view row.
        return file_.Db().LookupInteger("SELECT AssetList_Asset_Count FROM tblAssetList WHERE " + where);
    }

    TempFolder folder_;
    RecordingPrompter prompter_;
    CompanyFile file_{prompter_};
    std::string path_;
};

TEST_F(LinkTest, DetailAndHeaderRowsCarrySortKeys) {
    FillRegister();
    ASSERT_TRUE(file_.LinkCompanyFile(path_));
    auto st = file_.Db().Prepare(
        "SELECT AssetList_Asset_Seq, AssetList_Type, AssetList_ID, AssetList_Parent_ID, "
        "AssetList_Parent_Asset_Name, AssetList_Asset_Count FROM tblAssetList "
        "WHERE AssetList_ListType IN (0, 128) ORDER BY AssetList_Asset_Seq");
    using Row = std::tuple<int64_t, std::string, std::string, std::string, std::string, int64_t>;
    std::vector<Row> rows;
    while (st.Step()) rows.emplace_back(st.Int(0), st.Text(1), st.Text(2), st.Text(3), st.Text(4), st.Int(5));
    // AssetList_ID joins two ten-character zero-padded parts. Under a header, the header's ID
    // comes first: "0000000100" + "0000000007" for the Lathe. Without a header, the asset's own ID
    // comes first, followed by zeros, and "ABC" is padded too. Parent_Asset_Name is the header's
    // description, ten '@' and the asset's description.
    const std::vector<Row> expected = {
        {10, "Header", "00000001000000000000", "100", "Workshop", 1},
        {11, "Detail", "00000001000000000007", "100", "Workshop@@@@@@@@@@Lathe", 1},
        {12, "Detail", "00000001000000000008", "100", "Workshop@@@@@@@@@@Drill", 1},
        {13, "Detail", "0000000ABC0000000000", "", "Ute", 1},
        {14, "Detail", "00000000090000000000", "", "Forklift", 1},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(LinkTest, ViewRowsCountTheAssetsUnderThem) {
    FillRegister();
    ASSERT_TRUE(file_.LinkCompanyFile(path_));
    struct Case {
        const char* where;
        int64_t count;
    };
    // From FillRegister: group 1 holds the Lathe, the Drill and the Forklift (3) and group 2 the
    // Ute (1). Location 40000 holds the Lathe and the Drill (2) and location 2 the Ute. Custodian
    // 3 has the Lathe and the Ute (2), of which only the Ute is in group 2.
    const std::vector<Case> cases = {
        {"AssetList_ListType = 10 AND AssetList_Type = 'Group' AND AssetList_Group_Seq = 1", 3},
        {"AssetList_ListType = 10 AND AssetList_Type = 'Group' AND AssetList_Group_Seq = 2", 1},
        {"AssetList_ListType = 10 AND AssetList_Type = 'Header' AND AssetList_Group_Seq = 1 "
         "AND AssetList_Parent_Seq = 10", 2},
        {"AssetList_ListType = 1 AND AssetList_Type = 'Location' AND AssetList_Location_Seq = 40000", 2},
        {"AssetList_ListType = 1 AND AssetList_Type = 'Location' AND AssetList_Location_Seq = 2", 1},
        {"AssetList_ListType = 1 AND AssetList_Type = 'Group' AND AssetList_Location_Seq = 40000 "
         "AND AssetList_Group_Seq = 1", 2},
        {"AssetList_ListType = 1 AND AssetList_Type = 'Header' AND AssetList_Location_Seq = 40000 "
         "AND AssetList_Group_Seq = 1 AND AssetList_Parent_Seq = 10", 2},
        {"AssetList_ListType = 4 AND AssetList_Type = 'Custodian' AND AssetList_Custodian_Seq = 3", 2},
        {"AssetList_ListType = 4 AND AssetList_Type = 'Group' AND AssetList_Custodian_Seq = 3 "
         "AND AssetList_Group_Seq = 2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(Count(c.where), c.count);
    }
    // Assets without a card appear in no card view; no view has empty rows.
    EXPECT_EQ(file_.Db().LookupInteger("SELECT COUNT(*) FROM tblAssetList WHERE AssetList_ListType = 2"), 0);
    // No row with a count below 1 means views leave out cards and groups that have no assets, such
    // as the Forklift's missing location.
    EXPECT_EQ(file_.Db().LookupInteger(
                  "SELECT COUNT(*) FROM tblAssetList WHERE AssetList_Asset_Count < 1"), 0);
    // A card's name keeps its surname when the first name is missing.
    EXPECT_EQ(file_.Db().LookupString("SELECT AssetList_Description FROM tblAssetList "
                                      "WHERE AssetList_Type = 'Location' AND AssetList_Location_Seq = 40000"),
              "Head Office");
    EXPECT_EQ(file_.Db().LookupString("SELECT AssetList_Description FROM tblAssetList "
                                      "WHERE AssetList_Type = 'Custodian'"),
              "Smith Jan");
}

// The link's rebuild is a faster route to what the named statements give one by one.
TEST_F(LinkTest, RebuildGivesTheRowsOfTheNamedStatementsInTheirOrder) {
    FillAwkwardRegister();
    auto& db = file_.Db();
    // The reference tree is built by clearing the table and running each named statement in its
    // order.
    db.Execute("DELETE FROM tblAssetList");
    for (const NamedStatement& statement : AssetListAppendStatements()) db.Execute(statement.sql);
    // Detail rows with no parent get an empty Parent_ID instead of NULL, the form the rebuild
    // stores, so TreeRows can compare the two exactly.
    db.Execute(
        "UPDATE tblAssetList SET AssetList_Parent_ID = ? "
        "WHERE AssetList_Parent_ID IS NULL AND AssetList_ListType = 128",
        "");
    const std::vector<std::string> expected = TreeRows();

    ASSERT_TRUE(file_.LinkCompanyFile(path_));
    // TreeRows compares row order as well as contents.
    EXPECT_EQ(TreeRows(), expected);
}

// The rebuild drops and rebuilds the tree's indexes, works in scratch tables and clears
// without scrubbing: none of that may outlast it.
TEST_F(LinkTest, RebuildLeavesIndexesScratchAndSettingsAsTheyWere) {
    FillAwkwardRegister();
    auto& db = file_.Db();
    // The index definitions on tblAssetList as SQL text in name order, so a rebuild that recreated
    // an index differently would show.
    const auto indexes = [&] {
        std::vector<std::string> sql;
        auto st = db.Prepare(
            "SELECT sql FROM sqlite_master WHERE type = 'index' "
            "AND tbl_name = 'tblAssetList' ORDER BY name");
        while (st.Step()) sql.push_back(st.Text(0));
        return sql;
    };
    const std::vector<std::string> before = indexes();
    ASSERT_FALSE(before.empty());
    // Runs with secure_delete on and then off, so each setting is checked after a rebuild that
    // started from it.
    for (int secure_delete : {1, 0}) {
        SCOPED_TRACE(secure_delete);
        db.ExecuteScript(secure_delete ? "PRAGMA secure_delete = ON"
                                       : "PRAGMA secure_delete = OFF");
        // Marks the tree stale first, so LinkCompanyFile does rebuild it.
        MarkStale();
        ASSERT_TRUE(file_.LinkCompanyFile(path_));
        EXPECT_EQ(indexes(), before);
        // An empty sqlite_temp_master shows no scratch tables, indexes or triggers were left in
        // the temp schema.
        EXPECT_EQ(db.LookupInteger("SELECT COUNT(*) FROM sqlite_temp_master"), 0);
        EXPECT_EQ(db.LookupInteger("PRAGMA secure_delete"), secure_delete);
    }
}

// A write that does not keep the tree (here plain SQL, as an older build's or another tool's)
// marks it stale; opening for writing rebuilds it once, and later opens leave it alone.
TEST_F(LinkTest, TreeIsRebuiltOnlyWhenMissingOrStale) {
    // A new file starts with a current tree. The cases run in turn on the same file; each starts
    // from the current tree the previous case left and then makes it not current.
    ASSERT_TRUE(Current());
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"a register written around the tree", [&] { FillRegister(); }},
        {"an asset's description", [&] {
             file_.Db().Execute("UPDATE tblAsset SET Asset_Description = 'Big lathe' WHERE Asset_Seq = 11");
         }},
        {"an asset deleted", [&] { file_.Db().Execute("DELETE FROM tblAsset WHERE Asset_Seq = 14"); }},
        {"a group renamed", [&] { file_.Db().Execute("UPDATE tblGroup SET Group_Name = 'Machines' WHERE Group_Seq = 1"); }},
        {"a card renamed", [&] { file_.Db().Execute("UPDATE tblCard SET Card_First_Name = 'Jo' WHERE Card_Seq = 3"); }},
        {"a card deleted", [&] { file_.Db().Execute("DELETE FROM tblCard WHERE Card_Seq = 2"); }},
        {"a file from before the tree was kept",
         [&] {
             // Drops every trigger and the state table, leaving a file in which nothing records
             // whether the tree is current.
             std::vector<std::string> triggers;
             auto st = file_.Db().Prepare("SELECT name FROM sqlite_master WHERE type = 'trigger'");
             while (st.Step()) triggers.push_back(st.Text(0));
             for (const std::string& name : triggers) file_.Db().ExecuteScript("DROP TRIGGER " + name);
             file_.Db().ExecuteScript("DROP TABLE tblAssetListState");
         }},
        {"a tree of another shape",
         [&] { file_.Db().Execute("UPDATE tblAssetListState SET AssetListState_Format = 0"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_FALSE(Current());
        // Read-only, the stale tree is not used, and the file is left as it is.
        file_.Close();
        const std::string before = Contents();
        {
            CompanyFile reader(prompter_);
            ASSERT_TRUE(reader.OpenFile(path_, OpenMode::ReadOnly));
            // A tblAssetList in the temp schema shows the reader built its own tree in memory
            // instead of using the stale one in the file.
            EXPECT_EQ(reader.Db().LookupInteger("SELECT COUNT(*) FROM temp.sqlite_master "
                                                "WHERE name = 'tblAssetList'"),
                      1);
        }
        EXPECT_TRUE(Contents() == before) << "the file changed";

        // A writable open rebuilds the tree in the file, making it current.
        ASSERT_TRUE(file_.OpenFile(path_));
        EXPECT_TRUE(Current());
        const std::vector<std::string> rebuilt = SortedTree();
        // The read-only stand-in is the same tree.
        {
            MarkStale();
            file_.Close();
            CompanyFile reader(prompter_);
            ASSERT_TRUE(reader.OpenFile(path_, OpenMode::ReadOnly));
            std::vector<std::string> stand_in;
            auto st = reader.Db().Prepare("SELECT * FROM temp.tblAssetList");
            while (st.Step()) {
                std::string row;
                for (int i = 0; i < st.ColumnCount(); ++i) {
                    row += st.IsNull(i) ? std::string("NULL|") : "'" + st.Text(i) + "'|";
                }
                stand_in.push_back(row);
            }
            std::sort(stand_in.begin(), stand_in.end());
            EXPECT_EQ(stand_in, rebuilt);
        }
        // This open rebuilds the tree once more because it was marked stale. The bytes taken after
        // it must then survive another open and close unchanged.
        ASSERT_TRUE(file_.OpenFile(path_));
        const std::string settled = Contents();
        file_.Close();
        ASSERT_TRUE(file_.OpenFile(path_));
        file_.Close();
        EXPECT_TRUE(Contents() == settled) << "a current tree is not rebuilt";
        // Leaves file_ open, because the next case's change writes through it.
        ASSERT_TRUE(file_.OpenFile(path_));
    }
}

TEST_F(LinkTest, RelinkRebuildsRatherThanAppends) {
    FillRegister();
    ASSERT_TRUE(file_.LinkCompanyFile(path_));
    const int64_t rows = file_.Db().LookupInteger("SELECT COUNT(*) FROM tblAssetList");
    // After the tree is marked stale, a second link must rebuild it to the same row count instead
    // of adding rows to it.
    MarkStale();
    ASSERT_TRUE(file_.LinkCompanyFile(path_));
    EXPECT_EQ(file_.Db().LookupInteger("SELECT COUNT(*) FROM tblAssetList"), rows);
}

TEST_F(LinkTest, RebuildStampsLastOpenDateAndReportsProgress) {
    MarkStale();
    // Fixes today's date for the link, and clears it again before the checks, so a failing check
    // cannot leave the date fixed for later tests.
    SetFixedToday(Date::FromYMD(2024, 3, 15));
    prompter_.progress.clear();
    ASSERT_TRUE(file_.LinkCompanyFile(path_));
    SetFixedToday(std::nullopt);
    EXPECT_EQ(file_.Db().LookupDate("SELECT System_Last_Open_Date FROM tblSystem").ToIso(), "2024-03-15");
    ASSERT_FALSE(prompter_.progress.empty());
    EXPECT_EQ(prompter_.progress.front().label, "Loading Quillfen Pro Company File ...");
    // The entry before the last must report 100 percent, and the last must end the progress.
    EXPECT_EQ(prompter_.progress[prompter_.progress.size() - 2].percent, 100);
    EXPECT_EQ(prompter_.progress.back().kind, RecordingPrompter::ProgressKind::End);
}

TEST_F(LinkTest, FailedLinkIsReportedAndLeavesNoFileOpen) {
    // Without tblAssetList the link fails. The file must then be closed, exactly one Inform must
    // begin with the connection error, and the progress must be ended.
    file_.Db().Execute("DROP TABLE tblAssetList");
    EXPECT_FALSE(file_.LinkCompanyFile(path_));
    EXPECT_FALSE(file_.IsOpen());
    const auto informed = prompter_.Texts(RecordingPrompter::Kind::Inform);
    ASSERT_EQ(informed.size(), 1u);
    EXPECT_EQ(informed[0].rfind("Error connecting to database. \n", 0), 0u) << informed[0];
    EXPECT_EQ(prompter_.progress.back().kind, RecordingPrompter::ProgressKind::End);
}

// One case per company setup: financial year, end month, the small business entity and large
// business flags, and the country index, with the dates and texts each should produce.
struct StateCase {
    int year;
    int end_month;
    bool sbe;
    bool large;
    int country;
    const char* start;
    const char* end;
    const char* type_of_business;
    const char* general;
    const char* long_life;
    const char* software;
};

TEST(CompanyFileState, FinancialYearAndBusinessTexts) {
    // The year runs to the last day of end_month in the given year and starts the day after the
    // same date a year earlier, so 2024 ending in June runs from 2023-07-01 to 2024-06-30. The
    // business type text changes with the year and flags between 1999, 2001 and 2024.
    const std::vector<StateCase> cases = {
        {2024, 12, false, false, 0, "2024-01-01", "2024-12-31", "Non-SBE Business Taxpayer",
         "Not Active", "Not Active", "Active"},
        {2024, 6, true, false, 0, "2023-07-01", "2024-06-30", "SBE Business Taxpayer", "Active",
         "Not Active", "Active"},
        {2012, 6, true, false, 0, "2011-07-01", "2012-06-30", "SBE Business Taxpayer", "Active", "Active",
         "Active"},
        {2001, 6, false, true, 0, "2000-07-01", "2001-06-30", "Large Business Taxpayer", "Not Active",
         "Not Active", "Active"},
        {2001, 6, false, false, 0, "2000-07-01", "2001-06-30", "Small Business Taxpayer", "Not Active",
         "Not Active", "Not Active"},
        {1999, 6, false, false, 0, "1998-07-01", "1999-06-30", "Australian Business Taxpayer",
         "Not Active", "Not Active", "Not Active"},
        {2024, 3, false, false, 173, "2023-04-01", "2024-03-31", "Non-SBE Business Taxpayer",
         "Not Active", "Not Active", "Active"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.end_month);
        TempFolder folder;
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        NewCompanyFileSettings settings = test::DefaultSettings(c.year, c.end_month);
        settings.small_business_entity = c.sbe;
        settings.large_business = c.large;
        // Country index 173 is only checked to be stored as given, alongside a March year end.
        settings.country_index = c.country;
        test::CreateCompanyFile(folder, file, settings);
        const CompanyFileState& s = file.State();
        EXPECT_EQ(s.CurrentYear, c.year);
        EXPECT_EQ(s.EndMonth, c.end_month);
        EXPECT_EQ(s.FinYearStart.ToIso(), c.start);
        EXPECT_EQ(s.FinYearEnd.ToIso(), c.end);
        EXPECT_EQ(s.CountryIndex, c.country);
        const SystemDisplayFields d = file.DisplayFields();
        EXPECT_EQ(d.TypeOfBusiness, c.type_of_business);
        EXPECT_EQ(d.PoolStatus_General, c.general);
        EXPECT_EQ(d.PoolStatus_LongLife, c.long_life);
        EXPECT_EQ(d.PoolStatus_Software, c.software);
        EXPECT_EQ(d.LastMonth, MonthName(c.end_month));
    }
}

TEST(CompanyFileState, PoolingTextsAndStartDate) {
    TempFolder folder;
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    const std::string path = test::CreateCompanyFile(folder, file, test::DefaultSettings(2024, 6));
    // With default settings the pooling limit is 1000 dollars and nothing is pooled.
    EXPECT_EQ(file.State().PoolingLimit, Money::FromDollars(1000));
    EXPECT_TRUE(file.State().RateBefore99);
    EXPECT_EQ(file.DisplayFields().Pooled, "Not Pooled");
    EXPECT_EQ(file.DisplayFields().PoolSettings_LowValue, "New Low-Cost assets are not pooled");
    // Direct SQL changes only the stored record, so LoadSystemSettings must reread it. A start
    // year of 2022 with a June year end gives 2021-07-01, the first day of the financial year
    // ending in 2022.
    file.Db().Execute("UPDATE tblSystem SET System_Pooling = 1, System_Pooling_Start_Year = 2022");
    file.LoadSystemSettings();
    EXPECT_EQ(file.State().PoolingStartDate.ToIso(), "2021-07-01");
    EXPECT_EQ(file.DisplayFields().Pooled, "Pooled");
    EXPECT_EQ(file.DisplayFields().PoolStatus_LowValue, "Active");
    EXPECT_EQ(file.DisplayFields().PoolSettings_LowValue, "New Low-Cost assets are pooled");
}

TEST(CompanyFileState, StatusBarTexts) {
    EXPECT_EQ(FinancialYearPanelText(2024), "Financial Year: 2024");
    // Zero and negative years give an empty panel, and the asset file panel shows only the file's
    // name, without its folder.
    EXPECT_EQ(FinancialYearPanelText(0), "");
    EXPECT_EQ(FinancialYearPanelText(-3), "");
    EXPECT_EQ(AssetFilePanelText("/home/jo/Quillfen/ACME.DAT"), "Asset File: ACME.DAT");
}

}  // namespace
}  // namespace quillfen
