// The asset list tree kept in step by every write that changes what it shows, so that opening
// the file need not rebuild it: after each kind of write the stored tree is the tree a rebuild
// gives, row for row, and the file still says so.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/asset_list_state.h"
#include "model/records/card.h"
#include "model/records/custom_list.h"
#include "model/records/group.h"
#include "support/asset_list_rows.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;

// Every helper goes through the model's save and delete calls, so the tree upkeep tied to those
// writes runs.
class AssetListUpkeepTest : public test::AssetFileTest {
  public:
    // Asset type 0 with only an ID and description; Save also runs the screen checks and expects
    // them to pass.
    int64_t SaveHeader(const std::string& id, const std::string& name) {
        TAsset header(file_);
        header.New();
        header.fAsset_Asset_Type = 0;
        header.fAsset_ID = id;
        header.fAsset_Description = name;
        return Save(header);
    }
    template <typename Change>
    void Edit(int64_t seq, Change change) {
        TAsset asset(file_);
        ASSERT_TRUE(asset.LoadFromFile(seq));
        change(asset);
        const RecordResult saved = asset.SaveToFile();
        ASSERT_TRUE(saved.ok) << saved.message;
    }
    void Delete(int64_t seq) {
        TAsset asset(file_);
        ASSERT_TRUE(asset.LoadFromFile(seq));
        ASSERT_TRUE(asset.Delete().ok);
    }
    // Goes through SaveCard, unlike the fixture's AddCard, which inserts the row directly.
    int64_t NewCard(int type, const std::string& name) {
        TCard card;
        card.fCard_Type = type;
        card.fCard_Name = name;
        const RecordResult saved = SaveCard(file_, card);
        EXPECT_TRUE(saved.ok) << saved.message;
        return saved.seq;
    }
    void RenameCard(int64_t seq, const std::string& name, const std::string& first = "") {
        TCard card;
        ASSERT_TRUE(card.LoadFromFile(file_, seq));
        card.fCard_Name = name;
        card.fCard_First_Name = first;
        // A first name also switches the card to kCardIndividual; an empty one leaves the address
        // type alone.
        if (!first.empty()) card.fCard_Address_Type = kCardIndividual;
        ASSERT_TRUE(SaveCard(file_, card).ok);
    }
    void RenameGroup(int64_t seq, const std::string& name) {
        TGroup group;
        ASSERT_TRUE(group.LoadFromFile(file_, seq));
        group.fGroup_Name = name;
        ASSERT_TRUE(SaveGroup(file_, group).ok);
    }
};

TEST_F(AssetListUpkeepTest, EveryKindOfWriteLeavesTheRebuiltTree) {
    // A fresh file starts with its tree marked current.
    ASSERT_TRUE(AssetListIsCurrent(Db()));
    // Keys filled in by the steps, captured by reference; later steps use keys set by earlier
    // ones, so the steps must run in order.
    int64_t depot = 0, yard = 0, smith = 0, sales = 0, supplier = 0;
    int64_t floor1 = 0, floor2 = 0, lathe = 0, drill = 0, ute = 0;
    int64_t spare_group = 0, spare_card = 0;

    struct Step {
        const char* name;
        std::function<void()> write;
    };
    const std::vector<Step> steps = {
        {"cards added",
         [&] {
             depot = NewCard(kCardLocation, "Depot");
             yard = NewCard(kCardLocation, "Yard");
             smith = NewCard(kCardCustodian, "Smith");
             sales = NewCard(kCardCostCentre, "Sales");
             supplier = NewCard(kCardVendor, "Supplier");
         }},
        {"headers added",
         [&] {
             floor1 = SaveHeader("H1", "Floor 1");
             floor2 = SaveHeader("20", "Floor 2");
         }},
        {"detail assets added",
         [&] {
             lathe = AddAsset(test::kOfficeEquipment, "Lathe");
             drill = AddAsset(test::kOfficeEquipment, "Drill");
             ute = AddAsset(test::kMotorVehicles, "Ute", test::Dollars(30'000));
         }},
        {"assets placed under headers and cards",
         [&] {
             for (int64_t seq : {lathe, drill, ute}) {
                 Edit(seq, [&](TAsset& a) {
                     a.fAsset_Location_Seq = depot;
                     a.fAsset_Custodian_Seq = smith;
                     a.fAsset_CostCentre_Seq = sales;
                     a.fAsset_Vendor_Seq = supplier;
                     // The ute goes under Floor 2, the lathe and drill under Floor 1.
                     a.fAsset_Parent_Seq = seq == ute ? floor2 : floor1;
                 });
             }
         }},
        {"an asset moved to another location and header",
         [&] {
             Edit(drill, [&](TAsset& a) {
                 a.fAsset_Location_Seq = yard;
                 a.fAsset_Parent_Seq = floor2;
             });
         }},
        {"an asset's description and card dropped",
         [&] {
             Edit(lathe, [&](TAsset& a) {
                 a.fAsset_Description = "Big lathe";
                 a.fAsset_Vendor_Seq = 0;
             });
         }},
        {"a header renamed and renumbered",
         [&] {
             Edit(floor2, [&](TAsset& a) {
                 a.fAsset_ID = "120";
                 a.fAsset_Description = "Second floor";
             });
         }},
        {"a group renamed", [&] { RenameGroup(test::kOfficeEquipment, "Office machines"); }},
        {"a location renamed", [&] { RenameCard(depot, "Main depot"); }},
        {"a custodian renamed with a first name", [&] { RenameCard(smith, "Smith", "Jo"); }},
        {"a group added and deleted",
         [&] {
             TGroup group;
             group.fGroup_Name = "Spare";
             group.fGroup_Type = kGroupGeneral;
             const RecordResult saved = SaveGroup(file_, group);
             ASSERT_TRUE(saved.ok) << saved.message;
             spare_group = saved.seq;
             // Answers the delete confirmation with Yes.
             prompter_.Script({RecordingPrompter::Answer::Yes});
             ASSERT_TRUE(DeleteGroup(file_, spare_group).ok);
         }},
        {"a card added and deleted",
         [&] {
             spare_card = NewCard(kCardVendor, "Spare vendor");
             prompter_.Script({RecordingPrompter::Answer::Yes});
             ASSERT_TRUE(DeleteCard(file_, spare_card).ok);
         }},
        {"a custom list entry added and deleted",
         [&] {
             TCustomList entry;
             entry.fCustomList_Number = 1;
             entry.fCustomList_Description = "Blue";
             const RecordResult saved = SaveCustomListEntry(file_, entry);
             ASSERT_TRUE(saved.ok) << saved.message;
             prompter_.Script({RecordingPrompter::Answer::Yes});
             ASSERT_TRUE(DeleteCustomListEntry(file_, saved.seq).ok);
         }},
        {"the last asset of a location deleted", [&] { Delete(drill); }},
        {"a header with assets deleted", [&] { Delete(floor1); }},
        {"the last asset of a group deleted", [&] { Delete(ute); }},
    };
    // After each write the tree must still be flagged current and hold exactly the rows a rebuild
    // produces; the trace names the step that failed.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.write();
        EXPECT_TRUE(AssetListIsCurrent(Db()));
        EXPECT_EQ(test::SortedRows(Db()), test::RebuiltRows(Db()));
    }
    // The register still holds something to show.
    EXPECT_GT(Count("SELECT COUNT(*) FROM tblAssetList WHERE AssetList_ListType = 128"), 0);
}

// A save that fails leaves the tree, and the flag, as they were.
TEST_F(AssetListUpkeepTest, RefusedWriteLeavesTheTreeCurrent) {
    const int64_t lathe = AddAsset(test::kOfficeEquipment, "Lathe");
    const std::vector<std::string> before = test::SortedRows(Db());
    TGroup group;
    ASSERT_TRUE(group.LoadFromFile(file_, test::kOfficeEquipment));
    prompter_.Script({RecordingPrompter::Answer::Yes});
    // Refused although the prompt is answered Yes, because the group still holds the lathe.
    EXPECT_FALSE(DeleteGroup(file_, test::kOfficeEquipment).ok);  // it has an asset
    EXPECT_TRUE(AssetListIsCurrent(Db()));
    // The stored rows match the snapshot taken before the refused delete.
    EXPECT_EQ(test::SortedRows(Db()), before);
    EXPECT_NE(lathe, 0);
}

// A write that does not keep the tree leaves it marked stale, even when a write that does keep
// it follows in the same session.
TEST_F(AssetListUpkeepTest, KeptWriteAfterAnUnkeptOneLeavesTheTreeStale) {
    const int64_t lathe = AddAsset(test::kOfficeEquipment, "Lathe");
    // A direct SQL update, outside the model's writes, marks the tree stale.
    Db().Execute("UPDATE tblAsset SET Asset_Cost = 5 WHERE Asset_Seq = ?", lathe);
    EXPECT_FALSE(AssetListIsCurrent(Db()));
    // A kept write that follows does not clear the stale mark.
    AddAsset(test::kOfficeEquipment, "Drill");
    EXPECT_FALSE(AssetListIsCurrent(Db()));
    // Columns the tree does not show leave it alone.
    ASSERT_TRUE(file_.LinkCompanyFile(path_));
    // After linking the file again the tree is current.
    ASSERT_TRUE(AssetListIsCurrent(Db()));
    // Asset_Serial_No is not shown in the tree, so a direct update to it leaves the tree current.
    Db().Execute("UPDATE tblAsset SET Asset_Serial_No = 'X1' WHERE Asset_Seq = ?", lathe);
    EXPECT_TRUE(AssetListIsCurrent(Db()));
}

}  // namespace
}  // namespace quillfen
