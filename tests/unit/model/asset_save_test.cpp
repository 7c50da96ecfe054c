// Saving and deleting assets: the asset row, the asset list tree and its counts,
// movement history, reconciliation marks, transactions, and what a failing
// statement leaves behind (nothing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/clock.h"
#include "model/records/card.h"
#include "model/assets/history.h"
#include "model/utc_time.h"
#include "support/asset_list_rows.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;

// Helpers over the asset file fixture: Tree and ListCount read tblAssetList directly, SaveHeader
// and Edit go through TAsset as a screen would, and AddHistory writes a history line without
// TAsset, so tests can set up lines that no save made.
class AssetSaveTest : public test::AssetFileTest {
  public:
    // Every counted row of the asset list tree, as text, in a stable order.
    std::vector<std::string> Tree() {
        std::vector<std::string> rows;
        // Rows whose count has fallen to zero are left out, so a tree that keeps emptied rows and
        // one that removes them read the same.
        auto st = Db().Prepare("SELECT * FROM tblAssetList WHERE AssetList_Asset_Count > 0");
        while (st.Step()) {
            std::string row;
            for (int i = 0; i < st.ColumnCount(); ++i) {
                // Each row becomes "column=value; " pairs in column order, with NULL spelled out
                // so a NULL column is told apart from one holding text.
                row += st.ColumnName(i) + "=" + (st.IsNull(i) ? "NULL" : st.Text(i)) + "; ";
            }
            rows.push_back(row);
        }
        // The query has no ORDER BY, so sorting makes two reads of the same rows compare equal
        // whatever order the database returns them in.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The tree as kept by the saves must be the tree the link rebuilds, row for row.
    void ExpectTreeAsRebuilt() { EXPECT_EQ(test::SortedRows(Db()), test::RebuiltRows(Db())); }
    // Sums the counts of every row matching list type, row type, group and parent, plus one card
    // column when card_column is given. With no matching row the SUM is NULL and COALESCE turns it
    // into -1, so "no row" is told apart from a row counted at 0. Example: ListCount(1,
    // "Location", loc, depot) leaves group and parent at 0, so it reads the list type 1 rows of
    // the depot that have no group and no parent.
    int64_t ListCount(int list_type, const std::string& type, const std::string& card_column,
                      int64_t card, int64_t group = 0, int64_t parent = 0) {
        std::string sql =
            "SELECT COALESCE(SUM(AssetList_Asset_Count), -1) FROM tblAssetList WHERE "
            "AssetList_ListType = ? AND AssetList_Type = ? AND AssetList_Group_Seq = ? "
            "AND COALESCE(AssetList_Parent_Seq, 0) = ?";
        // The column name and card key go into the SQL text itself rather than being bound. An
        // empty card_column adds no card filter, which is how the group view of list type 10 is
        // read.
        if (!card_column.empty()) sql += " AND " + card_column + " = " + std::to_string(card);
        return Db().LookupInteger(sql, list_type, type, group, parent);
    }
    // Saves a new record of asset type 0, the kind these tests file other assets under through
    // fAsset_Parent_Seq; whatever the fixture's Save returns for it is used as the header's key.
    int64_t SaveHeader(const std::string& id, const std::string& name) {
        TAsset header(file_);
        header.New();
        header.fAsset_Asset_Type = 0;
        header.fAsset_ID = id;
        header.fAsset_Description = name;
        return Save(header);
    }
    // Loads, changes and saves an asset.
    template <typename Change>
    RecordResult Edit(int64_t seq, Change change) {
        TAsset asset(file_);
        EXPECT_TRUE(asset.LoadFromFile(seq));
        change(asset);
        return asset.SaveToFile();
    }
    // The line is dated 1 September 2023 and tied to the given transaction key. Its key is read
    // with LastInsertRowId, so nothing may insert between the write and that read.
    int64_t AddHistory(int64_t asset, int64_t transaction, const std::string& text) {
        HistoryLine line;
        line.transaction_seq = transaction;
        line.asset_seq = asset;
        line.description = text;
        line.date = D(2023, 9, 1);
        WriteHistoryLine(Db(), line);
        return Db().LastInsertRowId();
    }
};

TEST_F(AssetSaveTest, CostOfZeroSavesAsNonDepreciable) {
    TAsset asset(file_);
    Enter(asset, test::kOfficeEquipment, "Gift", D(2023, 8, 1), Money());
    // The tax method entered is diminishing value, so a non-depreciable method read back below
    // comes from the save itself for a zero cost; the book method is checked alongside it.
    ASSERT_EQ(asset.fAsset_Tax_Depreciation_Method, kMethodDiminishingValue);
    // saved.seq is the key of the new row, used to read it back.
    const RecordResult saved = asset.SaveToFile();
    ASSERT_TRUE(saved.ok);
    auto st = Db().Prepare(
        "SELECT Asset_Book_Depreciation_Method, Asset_Tax_Depreciation_Method FROM tblAsset "
        "WHERE Asset_Seq = ?",
        saved.seq);
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), kMethodNonDepreciable);
    EXPECT_EQ(st.Int(1), kMethodNonDepreciable);
}

TEST_F(AssetSaveTest, MovingLocationMovesTheCountsAndIsRecorded) {
    // The history line of the move is dated with this fixed day, checked as 14 February 2024
    // below.
    SetFixedToday(D(2024, 2, 14));
    const int64_t depot = AddCard(kCardLocation, "Depot");
    const int64_t office = AddCard(kCardLocation, "Head Office");
    const int64_t floor = SaveHeader("H1", "Floor 1");
    const int64_t moved = AddAsset(test::kOfficeEquipment, "Lathe");
    const int64_t stays = AddAsset(test::kOfficeEquipment, "Drill");
    // Both assets start at the depot under Floor 1, so the depot's rows at each level count 2
    // before the move.
    for (int64_t seq : {moved, stays}) {
        ASSERT_TRUE(Edit(seq, [&](TAsset& a) {
                        a.fAsset_Location_Seq = depot;
                        a.fAsset_Parent_Seq = floor;
                    }).ok);
    }
    const std::string loc = "AssetList_Location_Seq";
    const int64_t g = test::kOfficeEquipment;
    ASSERT_EQ(ListCount(1, "Location", loc, depot), 2);
    // The header level is keyed by group and header as well as location; the location level leaves
    // both at 0.
    ASSERT_EQ(ListCount(1, "Header", loc, depot, g, floor), 2);

    // Only one asset's location changes while its group and header stay, so every level moves one
    // count from the depot to the office: 2 becomes 1 at the depot and nothing becomes 1 at the
    // office.
    ASSERT_TRUE(Edit(moved, [&](TAsset& a) { a.fAsset_Location_Seq = office; }).ok);
    EXPECT_EQ(ListCount(1, "Location", loc, depot), 1);
    EXPECT_EQ(ListCount(1, "Group", loc, depot, g), 1);
    EXPECT_EQ(ListCount(1, "Header", loc, depot, g, floor), 1);
    EXPECT_EQ(ListCount(1, "Location", loc, office), 1);
    EXPECT_EQ(ListCount(1, "Group", loc, office, g), 1);
    EXPECT_EQ(ListCount(1, "Header", loc, office, g, floor), 1);
    EXPECT_EQ(ListCount(10, "Group", "", 0, g), 2);  // the group view did not change

    {
        // Reads the moved asset's newest history line, the highest key.
        auto line = Db().Prepare(
            "SELECT History_Description, History_Transaction_Seq, History_Date, History_Movement, "
            "History_Movement_Type, History_Movement_Old_Seq, History_Movement_New_Seq, "
            "History_Movement_Old_Value, History_Movement_New_Value FROM tblHistory "
            "WHERE History_Asset_Seq = ? ORDER BY History_Seq DESC LIMIT 1",
            moved);
        ASSERT_TRUE(line.Step());
        EXPECT_EQ(line.Text(0), "Location changed from Depot to Head Office");
        EXPECT_EQ(line.Int(1), -1);
        EXPECT_EQ(line.GetDate(2), D(2024, 2, 14));
        EXPECT_TRUE(line.GetBool(3));
        // Movement type 1 marks a location change; the history text test lists the numbers of
        // other kinds.
        EXPECT_EQ(line.Real(4), 1.0);
        // The old and new card keys are stored as reals, so they are compared as doubles.
        EXPECT_EQ(line.Real(5), static_cast<double>(depot));
        EXPECT_EQ(line.Real(6), static_cast<double>(office));
        EXPECT_EQ(line.Text(7), "Depot");
        EXPECT_EQ(line.Text(8), "Head Office");

        auto marks = Db().Prepare(
            "SELECT Asset_Reconcile_Direction_Location, Asset_Location_Reconcile, "
            "Asset_Checked_Date_Location, Asset_Reconcile_Direction_Custodian FROM tblAsset "
            "WHERE Asset_Seq = ?",
            moved);
        // The history date follows the fixed day, while the check date is measured against the
        // real clock in universal time; the custodian direction stays empty because only the
        // location moved.
        ASSERT_TRUE(marks.Step());
        EXPECT_EQ(marks.Text(0), "R");
        EXPECT_TRUE(marks.GetBool(1));
        // Universal time, within a minute of now.
        EXPECT_NEAR(marks.GetDate(2).Serial(), NowUtc().Serial(), 1.0 / 1440);
        EXPECT_EQ(marks.Text(3), "");
    }
    // The fixed day is cleared so the rebuild below runs on the usual clock.
    SetFixedToday(std::nullopt);
    // Counts kept step by step through these saves must equal the tree rebuilt from scratch.
    ExpectTreeAsRebuilt();
}

// A register built up by saves, moves and deletes has the tree the link would build.
TEST_F(AssetSaveTest, KeptTreeMatchesTheRebuiltOne) {
    // A card of four kinds is set on every asset below, so rows keyed by each of those cards are
    // built and compared.
    const int64_t depot = AddCard(kCardLocation, "Depot");
    const int64_t yard = AddCard(kCardLocation, "Yard");
    const int64_t sales = AddCard(kCardCostCentre, "Sales");
    const int64_t supplier = AddCard(kCardVendor, "Supplier");
    const int64_t smith = AddCard(kCardCustodian, "Smith");
    const int64_t floor1 = SaveHeader("H1", "Floor 1");
    const int64_t floor2 = SaveHeader("H2", "Floor 2");
    std::vector<int64_t> assets;
    for (int i = 0; i < 4; ++i) {
        // i % 2 puts assets 0 and 2 in motor vehicles and assets 1 and 3 in office equipment, so
        // both groups get rows.
        assets.push_back(AddAsset(i % 2 ? test::kOfficeEquipment : test::kMotorVehicles,
                                  "Asset " + std::to_string(i)));
        ASSERT_TRUE(Edit(assets.back(), [&](TAsset& a) {
                        a.fAsset_Location_Seq = depot;
                        a.fAsset_CostCentre_Seq = sales;
                        a.fAsset_Vendor_Seq = supplier;
                        a.fAsset_Custodian_Seq = smith;
                        // Assets 0 to 2 go under Floor 1 and asset 3 under no header, so header
                        // rows and headerless rows are both kept.
                        a.fAsset_Parent_Seq = i < 3 ? floor1 : 0;
                    }).ok);
    }
    ExpectTreeAsRebuilt();

    // Each edit touches one thing: asset 0 its location, asset 1 its header, asset 2 its group and
    // vendor together, asset 3 only its name.
    ASSERT_TRUE(Edit(assets[0], [&](TAsset& a) { a.fAsset_Location_Seq = yard; }).ok);
    ASSERT_TRUE(Edit(assets[1], [&](TAsset& a) { a.fAsset_Parent_Seq = floor2; }).ok);
    ASSERT_TRUE(Edit(assets[2], [&](TAsset& a) {
                    a.fAsset_Group_Seq = test::kOfficeEquipment;
                    a.fAsset_Vendor_Seq = 0;
                }).ok);
    ASSERT_TRUE(Edit(assets[3], [&](TAsset& a) { a.fAsset_Description = "Renamed"; }).ok);
    ExpectTreeAsRebuilt();

    // Deletes a detail asset, then the header that assets 0 and 2 are still filed under.
    TAsset gone(file_);
    ASSERT_TRUE(gone.LoadFromFile(assets[1]));
    ASSERT_TRUE(gone.Delete().ok);
    TAsset header(file_);
    ASSERT_TRUE(header.LoadFromFile(floor1));
    ASSERT_TRUE(header.Delete().ok);
    // Once the header is gone, no asset names it as parent.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAsset WHERE Asset_Parent_Seq = ?", floor1), 0);
    ExpectTreeAsRebuilt();
}

TEST_F(AssetSaveTest, MovementHistoryTexts) {
    // Naming custom list 2 and custom field 1 makes the history texts use Department and Colour,
    // as the steps below expect.
    Db().Execute(
        "UPDATE tblSystem SET System_Custom_List_2 = 'Department', "
        "System_Custom_Field_1 = 'Colour'");
    const int64_t sales = AddCard(kCardCostCentre, "Sales");
    const int64_t admin = AddCard(kCardCostCentre, "Admin");
    const int64_t jones = AddCard(kCardCustodian, "Jones");
    // Both entries belong to list 2, the list named Department above.
    const int64_t audit = AddListEntry(2, "Audit");
    const int64_t legal = AddListEntry(2, "Legal");
    const int64_t seq = AddAsset(test::kOfficeEquipment, "Desk");
    // One edit with the history line it must write.
    struct Step {
        std::function<void(TAsset&)> change;
        const char* description;
        int type;
        const char* old_value;
        const char* new_value;
    };
    // The steps run in order on one asset, so each old value is the previous step's new one. Types
    // here: 2 cost centre, 4 custodian, 7 custom list 2, 9 custom field 1; an empty value means
    // none.
    const std::vector<Step> steps = {
        {[&](TAsset& a) { a.fAsset_CostCentre_Seq = sales; }, "Cost Centre set to Sales", 2, "",
         "Sales"},
        {[&](TAsset& a) { a.fAsset_CostCentre_Seq = admin; },
         "Cost Centre changed from Sales to Admin", 2, "Sales", "Admin"},
        {[&](TAsset& a) { a.fAsset_CostCentre_Seq = 0; }, "Removed from Admin", 2, "Admin", ""},
        {[&](TAsset& a) { a.fAsset_Custodian_Seq = jones; }, "Custodian set to Jones", 4, "",
         "Jones"},
        {[&](TAsset& a) { a.fAsset_CustomList_2_Seq = audit; }, "Department set to Audit", 7, "",
         "Audit"},
        {[&](TAsset& a) { a.fAsset_CustomList_2_Seq = legal; }, "Department from Audit to Legal", 7,
         "Audit", "Legal"},
        {[&](TAsset& a) { a.fAsset_CustomList_2_Seq = 0; }, "Removed from Legal Department", 7,
         "Legal", ""},
        {[&](TAsset& a) { a.fAsset_CustomField_1 = "Red"; }, "Colour set to Red", 9, "", "Red"},
        {[&](TAsset& a) { a.fAsset_CustomField_1 = "Blue"; }, "Colour changed from Red to Blue", 9,
         "Red", "Blue"},
        {[&](TAsset& a) { a.fAsset_CustomField_1 = ""; }, "Cleared Colour", 9, "Blue", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.description);
        // Counting before each save shows one change writes exactly one line, not only that the
        // newest line is right.
        const int64_t before =
            Count("SELECT COUNT(*) FROM tblHistory WHERE History_Asset_Seq = ?", seq);
        ASSERT_TRUE(Edit(seq, step.change).ok);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Asset_Seq = ?", seq),
                  before + 1);
        auto line = Db().Prepare(
            "SELECT History_Description, History_Movement_Type, History_Movement_Old_Value, "
            "History_Movement_New_Value FROM tblHistory WHERE History_Asset_Seq = ? "
            "ORDER BY History_Seq DESC LIMIT 1",
            seq);
        ASSERT_TRUE(line.Step());
        EXPECT_EQ(line.Text(0), step.description);
        // The movement type is stored as a real and compared with the integer type.
        EXPECT_EQ(line.Real(1), step.type);
        EXPECT_EQ(line.Text(2), step.old_value);
        EXPECT_EQ(line.Text(3), step.new_value);
    }
}

TEST_F(AssetSaveTest, ChangingValuesReplacesOnlyTheAcquisitionPostings) {
    const int64_t seq = AddAsset(test::kOfficeEquipment, "Desk");
    // Count returns the query's first value, so with this query it gives the key of the asset's
    // type 1 transaction rather than a count.
    const std::string acquisition_only =
        "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ? "
        "AND Transaction_Type = 1";
    const int64_t acquisition = Count(acquisition_only, seq);
    ASSERT_NE(acquisition, 0);
    // A line tied to no transaction, which must survive the reposting below.
    AddHistory(seq, kHistoryNoTransaction, "Location set to Depot");

    // A new name is no new value: the postings stay.
    ASSERT_TRUE(Edit(seq, [](TAsset& a) { a.fAsset_Description = "Standing desk"; }).ok);
    // The rename neither adds nor replaces a transaction: there is still one, with the same key.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ?", seq), 1);
    EXPECT_EQ(Count(acquisition_only, seq), acquisition);

    // A new cost: the acquisition goes and is posted again from the new figures.
    ASSERT_TRUE(Edit(seq, [](TAsset& a) {
                    a.fAsset_Cost_Displayed = Dollars(1'200);
                    a.CalculateCost();
                }).ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ?", seq), 1);
    const int64_t again = Count(acquisition_only, seq);
    // A new key with the count still at 1 shows the acquisition was deleted and inserted again
    // rather than updated in place.
    EXPECT_NE(again, acquisition);
    // The new file's pool history (type 10) is not the asset's.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblJournal WHERE Journal_Transaction_Seq <> ?"
                    " AND Journal_Transaction_Seq NOT IN (SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Type = 10)",
                    again),
              0);
    // The reposted acquisition carries the new cost of $1,200.
    EXPECT_EQ(Db().LookupCurrency(
                  "SELECT Transaction_Acq_Cost FROM tblTransaction WHERE Transaction_Seq = ?", again),
              Dollars(1'200));
    // Two lines remain in key order: the movement line written first and one "Asset Acquisition"
    // line after it, so reposting leaves a single acquisition line and keeps lines tied to no
    // transaction.
    EXPECT_EQ(Db().LookupString("SELECT group_concat(History_Description) FROM "
                                "(SELECT History_Description FROM tblHistory "
                                "WHERE History_Asset_Seq = ? ORDER BY History_Seq)",
                                seq),
              "Location set to Depot,Asset Acquisition");
}

TEST_F(AssetSaveTest, ValuesOfAnAssetWithTransactionsCannotChange) {
    const int64_t seq = AddAsset(test::kOfficeEquipment, "Desk");
    // Private use of 10 is written straight to the table, then saved once through TAsset before
    // the freeze below exists.
    Db().Execute("UPDATE tblAsset SET Asset_Private_Use = 10 WHERE Asset_Seq = ?", seq);
    ASSERT_TRUE(Edit(seq, [](TAsset& a) { a.fAsset_Description = "Desk"; }).ok);
    // A type 26 transaction, which the frozen test below reads as a freeze; from here on the
    // listed values are refused.
    const int64_t freeze = AddTransaction(seq, 26, D(2023, 10, 1));
    // A private-use change of the year, as its transaction writes it.
    Db().Execute(
        "INSERT INTO tblPrivateUse (PrivateUse_Asset_Seq, PrivateUse_From, "
        "PrivateUse_Private_Use) VALUES (?, ?, 25)",
        seq, D(2023, 7, 1));

    // One change to a refused value, named for the trace.
    struct Case {
        const char* name;
        std::function<void(TAsset&)> change;
    };
    // Cost, in-service date, tax life and private use are each changed alone, and each must be
    // refused with the same message.
    const std::vector<Case> refused = {
        {"cost",
         [](TAsset& a) {
             a.fAsset_Cost_Displayed = Dollars(900);
             a.CalculateCost();
         }},
        {"in-service date", [](TAsset& a) { a.fAsset_Date_Acquired = D(2023, 9, 1); }},
        {"tax life", [](TAsset& a) { a.fAsset_Tax_Depreciation_Life = 7; }},
        {"private use", [](TAsset& a) { a.fAsset_Private_Use = 50; }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Clearing the prompter makes the Inform count below belong to this case alone.
        prompter_.messages.clear();
        TAsset asset(file_);
        ASSERT_TRUE(asset.LoadFromFile(seq));
        c.change(asset);
        // A copy taken after the change and before the save: comparing with it shows a refused
        // save leaves the edited private use in the record instead of setting it back.
        const TAsset before = asset;
        const RecordResult result = asset.SaveToFile();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message,
                  "Transactions have been recorded against this Asset, so its cost, dates and "
                  "depreciation settings cannot be changed.");
        // The refusal is shown once as an Inform message as well as returned.
        EXPECT_EQ(prompter_.Texts(test::RecordingPrompter::Kind::Inform).size(), 1u);
        EXPECT_EQ(asset.fAsset_Private_Use, before.fAsset_Private_Use);
        // The stored cost stays the $1,000 the asset was added with, whichever value the case
        // tried to change.
        EXPECT_EQ(Count("SELECT Asset_Cost FROM tblAsset WHERE Asset_Seq = ?", seq),
                  Dollars(1'000).Raw());
    }

    // Anything else can still change, and the transaction with its private-use history stays.
    ASSERT_TRUE(Edit(seq, [](TAsset& a) {
                    // The serial number is not among the refused values, so this save goes
                    // through.
                    a.fAsset_Serial_No = "SN-1";
                    a.CalculateCost();
                }).ok);
    EXPECT_EQ(Db().LookupString("SELECT Asset_Serial_No FROM tblAsset WHERE Asset_Seq = ?", seq),
              "SN-1");
    // The freeze transaction is still there, and both private-use rows are kept: the one inserted
    // above and one more.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Seq = ?", freeze), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?", seq), 2);
}

TEST_F(AssetSaveTest, DeleteAllTransactionsKeepsLinesOfNoDeletedTransaction) {
    const int64_t seq = AddAsset(test::kOfficeEquipment, "Truck");
    const int64_t other = AddAsset(test::kOfficeEquipment, "Van");
    // Type 3 transactions on the same date for two assets, each with a journal and a pool journal
    // line, so deleting one asset's must leave the other's.
    const int64_t sale = AddTransaction(seq, 3, D(2024, 3, 1));
    const int64_t others_sale = AddTransaction(other, 3, D(2024, 3, 1));
    for (int64_t t : {sale, others_sale}) {
        Db().Execute("INSERT INTO tblJournal (Journal_Transaction_Seq) VALUES (?)", t);
        Db().Execute("INSERT INTO tblPoolJournal (PoolJournal_Transaction_Seq) VALUES (?)", t);
    }
    AddHistory(seq, sale, "Voluntary Disposal of Asset");
    AddHistory(other, others_sale, "Voluntary Disposal of Asset");
    // Two lines tied to no transaction, which DeleteAllTransactions must keep.
    AddHistory(seq, kHistoryNoTransaction, "Location set to Depot");
    AddHistory(seq, kHistoryNoTransaction, "Change in Effective Life for tax to 4.00 years");
    AddHistory(seq, 9999, "Cost Adjustment");  // a transaction of an earlier year, gone since
    // Taken before the delete, so the other asset is checked against its own count.
    const int64_t others_history =
        Count("SELECT COUNT(*) FROM tblHistory WHERE History_Asset_Seq = ?", other);

    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(seq));
    // Removes the asset's transactions, their journal and pool journal lines, and the history
    // lines of those transactions.
    ASSERT_TRUE(asset.DeleteAllTransactions().ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ?", seq), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblJournal WHERE Journal_Transaction_Seq = ?", sale), 0);
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM tblPoolJournal WHERE PoolJournal_Transaction_Seq = ?", sale),
        0);
    // The sale's line goes; the two lines with no transaction and the line of the missing
    // transaction 9999 stay, in key order.
    EXPECT_EQ(
        Db().LookupString("SELECT group_concat(History_Description, '|') FROM "
                          "(SELECT History_Description FROM tblHistory "
                          "WHERE History_Asset_Seq = ? ORDER BY History_Seq)",
                          seq),
        "Location set to Depot|Change in Effective Life for tax to 4.00 years|Cost Adjustment");
    // The other asset keeps everything.
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM tblJournal WHERE Journal_Transaction_Seq = ?", others_sale), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Asset_Seq = ?", other),
              others_history);
}

// A statement that fails part-way leaves the file and the record as they were.
TEST_F(AssetSaveTest, FailingStatementLeavesNothingWritten) {
    const int64_t depot = AddCard(kCardLocation, "Depot");
    const int64_t yard = AddCard(kCardLocation, "Yard");
    const int64_t seq = AddAsset(test::kOfficeEquipment, "Lathe");
    // The asset starts at the depot, so the later move to the yard lowers the depot's counts.
    ASSERT_TRUE(Edit(seq, [&](TAsset& a) { a.fAsset_Location_Seq = depot; }).ok);
    // The counted tree plus every row of four tables, each row prefixed with its table name, so
    // any row a failed save wrote and left would show as a difference.
    const auto snapshot = [&] {
        std::vector<std::string> all = Tree();
        for (const char* table : {"tblAsset", "tblLife", "tblHistory", "tblPrivateUse"}) {
            auto st = Db().Prepare(std::string("SELECT * FROM ") + table);
            while (st.Step()) {
                std::string row = table;
                for (int i = 0; i < st.ColumnCount(); ++i) row += "|" + st.Text(i);
                all.push_back(row);
            }
        }
        return all;
    };
    const std::vector<std::string> before = snapshot();

    // A new asset fails at its life history, after its row and list rows were written.
    Db().ExecuteScript(
        "CREATE TRIGGER fail_life BEFORE INSERT ON tblLife "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    TAsset fresh(file_);
    Enter(fresh, test::kOfficeEquipment, "Drill", D(2023, 9, 1), Dollars(700));
    // A private use is set on the new asset; tblPrivateUse is in the snapshot, so a row written
    // for it before the failure would show.
    fresh.fAsset_Private_Use = 10;
    const RecordResult added = fresh.SaveToFile();
    EXPECT_FALSE(added.ok);
    // rfind from position 0 looks only at the start, so this checks that the message begins with
    // the prefix; the text after the newline is not compared.
    EXPECT_EQ(added.message.rfind("The asset could not be saved.\n", 0), 0u) << added.message;
    // The record stays new with no key, so its next save is again an insert.
    EXPECT_EQ(fresh.fEditStatus, TEditStatus::esNew);
    EXPECT_EQ(fresh.fAsset_Seq, 0);
    EXPECT_EQ(snapshot(), before);

    // A move fails at its history line, after the counts were lowered.
    Db().ExecuteScript(
        "DROP TRIGGER fail_life; CREATE TRIGGER fail_history BEFORE INSERT ON "
        "tblHistory BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    TAsset moved(file_);
    ASSERT_TRUE(moved.LoadFromFile(seq));
    moved.fAsset_Location_Seq = yard;
    // Kept to show that the failed save leaves no new check date in the record.
    const Date checked = moved.fAsset_Checked_Date_Location;
    SetFixedToday(D(2024, 5, 1));  // a new check would carry this day
    EXPECT_FALSE(moved.SaveToFile().ok);
    SetFixedToday(std::nullopt);
    // The record keeps its edit to the yard and its original location of the depot, so it still
    // holds the move from the depot to the yard to save again.
    EXPECT_EQ(moved.fAsset_Location_Seq, yard);
    EXPECT_EQ(moved.fAsset_Checked_Date_Location, checked);
    EXPECT_EQ(moved.fOriginal_Asset_Location_Seq, depot);
    EXPECT_EQ(snapshot(), before);
    Db().ExecuteScript("DROP TRIGGER fail_history");
    EXPECT_TRUE(moved.SaveToFile().ok);  // the record can still be saved

    // A delete fails at its last statement.
    Db().ExecuteScript(
        "CREATE TRIGGER fail_delete BEFORE DELETE ON tblAsset "
        "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // Taken after the successful save above, which changed the file.
    const std::vector<std::string> saved = snapshot();
    // The trigger stops the delete at tblAsset, and nothing the delete removed before that may
    // stay removed.
    EXPECT_FALSE(moved.Delete().ok);
    EXPECT_EQ(snapshot(), saved);
}

TEST_F(AssetSaveTest, FrozenByItsLatestFreezeOrUnfreeze) {
    struct Case {
        const char* name;
        bool frozen_at_start;
        std::vector<std::pair<int, Date>> transactions;  // type, date, in key order
        bool frozen;
    };
    // Type 26 freezes and type 27 unfreezes: the one with the latest date decides, on the same day
    // the higher key, and with neither the opening flag decides; type 3 does not count. Example: a
    // freeze on 1 Feb 2024 added before an unfreeze on 1 Dec 2023 still leaves the asset frozen.
    const Case cases[] = {
        {"nothing", false, {}, false},
        {"frozen at the start", true, {}, true},
        {"frozen this year", false, {{26, D(2023, 9, 1)}}, true},
        {"unfrozen later", false, {{26, D(2023, 9, 1)}, {27, D(2023, 12, 1)}}, false},
        {"unfrozen though frozen at the start", true, {{27, D(2023, 12, 1)}}, false},
        {"frozen again", true, {{27, D(2023, 12, 1)}, {26, D(2024, 1, 5)}}, true},
        {"latest by date, not by key", false, {{26, D(2024, 2, 1)}, {27, D(2023, 12, 1)}}, true},
        {"same day: the later key", false, {{27, D(2023, 12, 1)}, {26, D(2023, 12, 1)}}, true},
        {"other transactions do not count", true, {{3, D(2024, 1, 1)}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t seq = AddAsset(test::kOfficeEquipment, c.name);
        // The opening flag is written straight to the table; the transactions below can override
        // it.
        Db().Execute("UPDATE tblAsset SET Asset_Open_Is_Frozen = ? WHERE Asset_Seq = ?",
                     c.frozen_at_start, seq);
        // Added in list order, so a later entry gets the higher key.
        for (const auto& [type, date] : c.transactions) AddTransaction(seq, type, date);
        TAsset asset(file_);
        ASSERT_TRUE(asset.LoadFromFile(seq));
        EXPECT_EQ(asset.GetAssetIsFrozen(), c.frozen);
        // True just in the cases that add transactions here, a type 3 as much as a freeze; the
        // acquisition AddAsset posts does not make it true.
        EXPECT_EQ(asset.GetAssetHasTransactions(), !c.transactions.empty());
    }
}

TEST_F(AssetSaveTest, DeleteRemovesEverythingOfTheAsset) {
    const int64_t depot = AddCard(kCardLocation, "Depot");
    const int64_t seq = AddAsset(test::kOfficeEquipment, "Desk");
    const int64_t kept = AddAsset(test::kOfficeEquipment, "Chair");
    // Both assets get the same set of rows, so each table below shows the delete took only the
    // deleted asset's.
    for (int64_t s : {seq, kept}) {
        ASSERT_TRUE(Edit(s, [&](TAsset& a) {
                        a.fAsset_Location_Seq = depot;
                        a.fAsset_Private_Use = 5;
                    }).ok);
        AddTransaction(s, 1, D(2023, 8, 1));
        // Service, balance and label rows keyed by the asset, each in a table the delete must
        // clear.
        Db().Execute("INSERT INTO tblService (Service_Asset_Seq) VALUES (?)", s);
        Db().Execute("INSERT INTO tblBalance (Balance_Sold_Seq) VALUES (?)", s);
        // On the list of labels to print.
        Db().Execute("INSERT INTO tblLabel (Label_Asset_Seq) VALUES (?)", s);
    }
    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(seq));
    ASSERT_TRUE(asset.Delete().ok);
    // The record's key is cleared after the delete.
    EXPECT_EQ(asset.fAsset_Seq, 0);
    for (const char* sql :
         {"SELECT COUNT(*) FROM tblAsset WHERE Asset_Seq = ?",
          "SELECT COUNT(*) FROM tblAssetList WHERE AssetList_Asset_Seq = ?",
          "SELECT COUNT(*) FROM tblLife WHERE Life_Asset_Seq = ?",
          "SELECT COUNT(*) FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?",
          "SELECT COUNT(*) FROM tblHistory WHERE History_Asset_Seq = ?",
          "SELECT COUNT(*) FROM tblService WHERE Service_Asset_Seq = ?",
          "SELECT COUNT(*) FROM tblBalance WHERE Balance_Sold_Seq = ?",
          "SELECT COUNT(*) FROM tblLabel WHERE Label_Asset_Seq = ?",
          "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ?"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(Count(sql, seq), 0);
        // The kept asset still has rows in every table, so a zero for the deleted one comes from
        // the delete and not from a query that matches nothing.
        EXPECT_GT(Count(sql, kept), 0);
    }
    // Only the kept asset is still counted at the depot and in the group view.
    EXPECT_EQ(ListCount(1, "Location", "AssetList_Location_Seq", depot), 1);
    EXPECT_EQ(ListCount(10, "Group", "", 0, test::kOfficeEquipment), 1);

    // With delete rights taken from the file's state, Delete refuses and the row stays.
    file_.MutableState().Rights.CanDelete = false;
    TAsset denied(file_);
    ASSERT_TRUE(denied.LoadFromFile(kept));
    const RecordResult refused = denied.Delete();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "Your password does not allow records to be deleted.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAsset WHERE Asset_Seq = ?", kept), 1);
}

// New Zealand files record a change of method of an asset carried over from an
// earlier year.
TEST_F(AssetSaveTest, NewZealandRolledAssetRecordsAChangeOfMethod) {
    const int64_t seq = AddAsset(test::kOfficeEquipment, "Press");
    // The rolled flag is written straight to the table; with the country set to New Zealand,
    // changing the tax method then writes a history line.
    Db().Execute("UPDATE tblAsset SET Asset_Rolled = 1 WHERE Asset_Seq = ?", seq);
    file_.MutableState().CountryIndex = kCountryNewZealand;
    ASSERT_TRUE(
        Edit(seq, [](TAsset& a) { a.fAsset_Tax_Depreciation_Method = kMethodPrimeCost; }).ok);
    auto line = Db().Prepare(
        "SELECT History_Description, History_Date FROM tblHistory WHERE History_Asset_Seq = ? "
        "ORDER BY History_Seq DESC LIMIT 1",
        seq);
    ASSERT_TRUE(line.Step());
    EXPECT_EQ(line.Text(0),
              "Change of depreciation method for Tax from Diminishing Value to Prime Cost");
    // The line is dated 1 July 2023, not the day of the save.
    EXPECT_EQ(line.GetDate(1), D(2023, 7, 1));
}

}  // namespace
}  // namespace quillfen
