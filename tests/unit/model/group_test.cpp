// Asset groups: loading, completeness, rate and life, the group screen's checks when
// saving, account links, renaming and deleting; and the other records an asset owns
// when they are loaded with no key.

#include "model/records/group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/records/card.h"
#include "model/records/custom_list.h"
#include "model/records/parent.h"
#include "model/records/tax_code.h"
#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;

// Fixture over a fresh company file made from the template in a temporary folder. The tests below
// use its template groups (keys 1 to 4 and 7), its default accounts 1, 3 and 7, and account 32.
class GroupTest : public ::testing::Test {
  protected:
    // Each test gets its own file, so records one test adds never reach another.
    void SetUp() override { test::CreateCompanyFile(folder_, file_); }

    sql::Database& Db() { return file_.Db(); }
    int64_t Count(const std::string& sql) { return Db().LookupInteger(sql); }
    // The account keys linked to the group, in the order ReadGroupAccounts returns them; key 0
    // reads the links prepared for a group not yet saved.
    std::vector<int64_t> Accounts(int64_t group_seq) {
        std::vector<int64_t> out;
        for (const GroupAccount& a : ReadGroupAccounts(file_, group_seq))
            out.push_back(a.account_seq);
        return out;
    }
    // A new group as the group screen starts one: General, Diminishing Value, Daily.
    TGroup NewGroup(const std::string& name) {
        TGroup group;
        group.fGroup_Name = name;
        group.fGroup_Type = kGroupGeneral;
        // The layout is applied after the type is set, so the sides take that type's layout;
        // conventions and 5-year lives are then filled in, which gives a group that saves without
        // refusal.
        ApplyGroupTypeLayout(group);
        group.fGroup_Book_Calculated = kConventionDaily;
        group.fGroup_Tax_Calculated = kConventionDaily;
        group.fGroup_Book_Life = 5;
        group.fGroup_Tax_Life = 5;
        return group;
    }
    // Inserts an asset of type 128 in the given group, enough for the group to count as having
    // assets.
    void AddAsset(int64_t group_seq) {
        Db().Execute(
            "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Description, Asset_Group_Seq) "
            "VALUES (128, '1', 'Delivery van', ?)",
            group_seq);
    }

    test::TempFolder folder_;
    RecordingPrompter prompter_;
    // Members are built in declaration order, so prompter_ exists before file_ is constructed with
    // it, and file_ is destroyed first.
    CompanyFile file_{prompter_};
};

TEST(GroupRecordsTest, KeyZeroClearsEveryRecordWithoutReading) {
    RecordingPrompter prompter;
    // A file never opened: loading with key 0 must still succeed, which shows key 0 clears the
    // fields without running any statement.
    CompanyFile closed(prompter);  // any statement would fail on a file that is not open

    TGroup group;
    group.fGroup_Name = "Old";
    group.fGroup_Book_Method = kMethodPrimeCost;
    // The cleared values are not all zero: method and convention become their not-chosen values,
    // and the rate type becomes life-entered.
    EXPECT_TRUE(group.LoadFromFile(closed, 0));
    EXPECT_EQ(group.fGroup_Name, "");
    EXPECT_EQ(group.fGroup_Book_Method, kMethodNotChosen);
    EXPECT_EQ(group.fGroup_Tax_Calculated, kConventionNotChosen);
    EXPECT_EQ(group.fGroup_Book_Rate_Type, kRateTypeLifeEntered);

    TCard card;
    card.fCard_Name = "Old";
    card.fCard_Type = kCardVendor;
    EXPECT_TRUE(card.LoadFromFile(closed, 0));
    EXPECT_EQ(card.fCard_Name, "");
    EXPECT_EQ(card.fCard_Type, 0);

    TCustomList entry;
    entry.fCustomList_Number = 2;
    entry.fCustomList_Description = "Old";
    EXPECT_TRUE(entry.LoadFromFile(closed, 0));
    EXPECT_EQ(entry.fCustomList_Number, 0);
    EXPECT_EQ(entry.fCustomList_Description, "");

    TParent parent;
    parent.fAsset_ID = "7";
    EXPECT_TRUE(parent.LoadFromFile(closed, 0));
    EXPECT_EQ(parent.fAsset_ID, "");

    TTax tax;
    tax.fTax_Type = kTaxGST;
    EXPECT_TRUE(tax.LoadFromFile(closed, 0));
    // A tax record's cleared type is -1, not 0.
    EXPECT_EQ(tax.fTax_Type, -1);

    // A real key on a file that is not open fails and leaves the record cleared.
    group.fGroup_Name = "Old";
    // Unlike key 0, a real key needs a read, and the read fails on the closed file.
    EXPECT_FALSE(group.LoadFromFile(closed, 1));
    EXPECT_EQ(group.fGroup_Name, "");
}

TEST_F(GroupTest, LoadsEveryColumnAndTheHeaderOfAnAsset) {
    TGroup group;
    // Template group 3 is read in full, including book life 13.33 and book rate 15 and the tax
    // side's own values.
    ASSERT_TRUE(group.LoadFromFile(file_, 3));
    EXPECT_EQ(group.fGroup_Seq, 3);
    EXPECT_EQ(group.fGroup_Name, "Furniture and Fittings");
    EXPECT_EQ(group.fGroup_Type, kGroupGeneral);
    EXPECT_EQ(group.fGroup_Book_Method, kMethodDiminishingValue);
    EXPECT_EQ(group.fGroup_Book_Rate_Type, kRateTypeLifeEntered);
    EXPECT_DOUBLE_EQ(group.fGroup_Book_Life, 13.33);
    EXPECT_DOUBLE_EQ(group.fGroup_Book_Rate, 15.0);
    EXPECT_EQ(group.fGroup_Book_Calculated, kConventionDaily);
    EXPECT_EQ(group.fGroup_Tax_Method, kMethodDiminishingValue);
    EXPECT_DOUBLE_EQ(group.fGroup_Tax_Life, 13.33);

    // A key with no row returns false and leaves the record's key at 0.
    EXPECT_FALSE(group.LoadFromFile(file_, 999));
    EXPECT_EQ(group.fGroup_Seq, 0);

    // An asset of type 0 read through TParent; its ID "7" is formatted to ten digits with leading
    // zeros.
    Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Description) "
        "VALUES (0, '7', 'Head office')");
    TParent parent;
    ASSERT_TRUE(parent.LoadFromFile(file_, Db().LastInsertRowId()));
    EXPECT_EQ(parent.fAsset_Description, "Head office");
    EXPECT_EQ(parent.GetFormatted_Asset_ID(), "0000000007");
}

TEST(GroupRecordsTest, LabelDoublesAmpersandsBetweenWords) {
    struct Case {
        std::string name, label;
    };
    // Only an ampersand with a blank on each side is doubled; GetAsText returns the name unchanged
    // in every case.
    const Case cases[] = {
        {"Plant & Equipment", "Plant && Equipment"},
        {"A & B & C", "A && B && C"},
        {"R&D", "R&D"},  // not between words: left alone
        {"Tools", "Tools"},
    };
    for (const Case& c : cases) {
        TGroup group;
        group.fGroup_Name = c.name;
        EXPECT_EQ(group.GetAsText(), c.name);
        EXPECT_EQ(group.GetAsLabel(), c.label);
    }
}

TEST(GroupRecordsTest, CompletenessOfEachSide) {
    struct Case {
        const char* what;
        int method;
        double rate, life;
        int convention;
        bool complete;
    };
    // Diminishing value and prime cost need a rate, a life and a convention; non-depreciable and
    // full depreciation need none of these; no method and a pool method are incomplete here even
    // with values present.
    const Case cases[] = {
        {"diminishing value with everything", kMethodDiminishingValue, 25, 8, kConventionDaily,
         true},
        {"diminishing value without a life", kMethodDiminishingValue, 25, 0, kConventionDaily,
         false},
        {"prime cost without a rate", kMethodPrimeCost, 0, 8, kConventionFullMonth, false},
        {"prime cost without a convention", kMethodPrimeCost, 12.5, 8, kConventionNotChosen, false},
        {"non depreciable needs nothing", kMethodNonDepreciable, 0, 0, kConventionNotChosen, true},
        {"full write-off needs nothing", kMethodFullDepreciation, 0, 0, kConventionNotChosen, true},
        {"no method", kMethodNotChosen, 25, 8, kConventionDaily, false},
        {"a pool", kMethodPooledSoftware, 0, 0, kConventionDaily, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup group;
        group.fGroup_Book_Method = c.method;
        group.fGroup_Book_Rate = c.rate;
        group.fGroup_Book_Life = c.life;
        group.fGroup_Book_Calculated = c.convention;
        EXPECT_EQ(group.GetGroupDepreciationOK(), c.complete);
        // A fresh group's tax side is cleared and fails until SetTaxSide copies the book side;
        // after that, the tax result matches the book result in every case.
        EXPECT_FALSE(group.GetGroupDepreciationOK(kTax)) << "the tax side is still cleared";
        group.SetTaxSide(group.BookSide());
        EXPECT_EQ(group.GetGroupDepreciationOK(kTax), c.complete);
    }
}

TEST(GroupRecordsTest, FixRateLifeDerivesEachSideByItsRateType) {
    TGroup group;
    group.fGroup_Book_Method = kMethodDiminishingValue;
    group.fGroup_Book_Rate_Type = kRateTypeLifeEntered;
    group.fGroup_Book_Life = 4;
    group.fGroup_Tax_Method = kMethodPrimeCost;
    group.fGroup_Tax_Rate_Type = kRateTypeRateEntered;
    group.fGroup_Tax_Rate = 30;
    // Book diminishing value from a life of 4 gives 200 / 4 = 50 %. Tax prime cost at 30 % gives a
    // life of 100 / 30 = 3.333..., kept as 3.33.
    group.FixRateLife(Date::FromYMD(2024, 3, 15));
    EXPECT_DOUBLE_EQ(group.fGroup_Book_Rate, 50.0);
    EXPECT_DOUBLE_EQ(group.fGroup_Tax_Life, 3.33);

    // The group takes the date it is given: before 10 May 2006 diminishing value is 150 / life.
    group.FixRateLife(Date::FromYMD(2006, 5, 1));
    // 150 / 4 = 37.5; the tax side is derived again too, but only the book rate is checked here.
    EXPECT_DOUBLE_EQ(group.fGroup_Book_Rate, 37.5);
}

TEST(GroupRecordsTest, DepreciationDefaultsCarryBothSides) {
    TGroup group;
    group.fGroup_Book_Rate_Type = kRateTypeRateEntered;
    group.fGroup_Book_Method = kMethodPrimeCost;
    group.fGroup_Book_Rate = 20;
    group.fGroup_Book_Life = 5;
    group.fGroup_Book_Calculated = kConventionMidMonth;
    group.fGroup_Tax_Rate_Type = kRateTypeLifeEntered;
    group.fGroup_Tax_Method = kMethodDiminishingValue;
    group.fGroup_Tax_Rate = 25;
    group.fGroup_Tax_Life = 8;
    group.fGroup_Tax_Calculated = kConventionFullMonth;
    // Every book field reaches the matching book default and every tax field the matching tax
    // default, each side kept apart.
    const DepreciationDefaults d = GetDepreciationDefaultsFromGroup(group);
    EXPECT_EQ(d.book.rate_type, kRateTypeRateEntered);
    EXPECT_EQ(d.book.method, kMethodPrimeCost);
    EXPECT_DOUBLE_EQ(d.book.rate, 20);
    EXPECT_DOUBLE_EQ(d.book.life, 5);
    EXPECT_EQ(d.book.convention, kConventionMidMonth);
    EXPECT_EQ(d.tax.rate_type, kRateTypeLifeEntered);
    EXPECT_EQ(d.tax.method, kMethodDiminishingValue);
    EXPECT_DOUBLE_EQ(d.tax.rate, 25);
    EXPECT_DOUBLE_EQ(d.tax.life, 8);
    EXPECT_EQ(d.tax.convention, kConventionFullMonth);
}

TEST_F(GroupTest, SavingDerivesRateOrLifeAsTheGroupScreenDoes) {
    struct Case {
        const char* what;
        int method, rate_type;
        double rate, life;
        double saved_rate, saved_life;
    };
    // Prime cost takes rate = 100 / life, so life 8 gives 12.5, life 3 gives 33.33 after rounding,
    // and rate 0.5 gives life 200. Diminishing value takes rate = 200 / life, so life 8 gives 25,
    // and rate 30 gives life 200 / 30 = 6.67.
    const Case cases[] = {
        {"prime cost, life 8", kMethodPrimeCost, kRateTypeLifeEntered, 0, 8, 12.50, 8},
        {"diminishing value, life 8", kMethodDiminishingValue, kRateTypeLifeEntered, 0, 8, 25.00,
         8},
        {"diminishing value, rate 30", kMethodDiminishingValue, kRateTypeRateEntered, 30, 0, 30,
         6.67},
        {"prime cost, rate 0.5", kMethodPrimeCost, kRateTypeRateEntered, 0.5, 0, 0.5, 200},
        {"prime cost, life 3", kMethodPrimeCost, kRateTypeLifeEntered, 0, 3, 33.33, 3},
        // Too short a life leaves the rate as it was.
        {"diminishing value, life 1.5", kMethodDiminishingValue, kRateTypeLifeEntered, 40, 1.5, 40,
         1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup group = NewGroup(c.what);
        // Both sides get the same inputs, so each case checks the book and tax derivations at
        // once.
        group.fGroup_Tax_Method = group.fGroup_Book_Method = c.method;
        group.fGroup_Tax_Rate_Type = group.fGroup_Book_Rate_Type = c.rate_type;
        group.fGroup_Tax_Rate = group.fGroup_Book_Rate = c.rate;
        group.fGroup_Tax_Life = group.fGroup_Book_Life = c.life;
        const RecordResult result = SaveGroup(file_, group);
        ASSERT_TRUE(result.ok) << result.message;

        TGroup saved;
        ASSERT_TRUE(saved.LoadFromFile(file_, result.seq));
        EXPECT_DOUBLE_EQ(saved.fGroup_Book_Rate, c.saved_rate);
        EXPECT_DOUBLE_EQ(saved.fGroup_Book_Life, c.saved_life);
        EXPECT_DOUBLE_EQ(saved.fGroup_Tax_Rate, c.saved_rate);
        EXPECT_DOUBLE_EQ(saved.fGroup_Tax_Life, c.saved_life);
    }
    // The short life was warned about, once per side, and saved all the same.
    const std::vector<std::string> expected(
        2, "The Effective Life of this group is less than 2 years and may be in error.");
    // Only the 1.5-year case warns, once for book and once for tax, as Inform messages, and the
    // group is saved anyway with its rate unchanged.
    EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Inform), expected);
}

TEST_F(GroupTest, SavingRefusesWhatTheGroupScreenRefuses) {
    struct Case {
        const char* what;
        void (*change)(TGroup&);
        std::string message;
    };
    // Each case changes one field of an otherwise valid new group; SaveGroup must refuse it,
    // returning the same text it shows as the only Inform message.
    const Case cases[] = {
        {"blank name", [](TGroup& g) { g.fGroup_Name = "  "; },
         "Asset Group Name cannot be left blank."},
        {"no book rate type", [](TGroup& g) { g.fGroup_Book_Rate_Type = -1; },
         "Enter Rate Type for Book."},
        {"no book rate",
         [](TGroup& g) {
             g.fGroup_Book_Rate_Type = kRateTypeRateEntered;
             g.fGroup_Book_Rate = 0;
         },
         "Enter Rate (%) for Book."},
        {"no book life", [](TGroup& g) { g.fGroup_Book_Life = 0; },
         "Enter Effective Life (Years) for Book."},
        {"a rate above 100",
         [](TGroup& g) {
             g.fGroup_Book_Rate_Type = kRateTypeRateEntered;
             g.fGroup_Book_Rate = 100.01;
         },
         "Please enter percentage value between 0% and 100%"},
        {"a negative tax rate",
         [](TGroup& g) {
             g.fGroup_Tax_Rate_Type = kRateTypeRateEntered;
             g.fGroup_Tax_Rate = -1;
         },
         "Please enter percentage value between 0% and 100%"},
        {"a life above 300", [](TGroup& g) { g.fGroup_Tax_Life = 300.5; },
         "The Effective Life cannot be greater than 300 years"},
        {"non depreciable book, prime cost tax without a rate",
         [](TGroup& g) {
             g.fGroup_Book_Method = kMethodNonDepreciable;
             g.fGroup_Tax_Method = kMethodPrimeCost;
             g.fGroup_Tax_Rate_Type = kRateTypeRateEntered;
             g.fGroup_Tax_Rate = 0;
         },
         "Enter Rate (%) for Tax."},
        {"prime cost tax without a life",
         [](TGroup& g) {
             g.fGroup_Tax_Method = kMethodPrimeCost;
             g.fGroup_Tax_Life = 0;
         },
         "Enter Effective Life (Years) for Tax."},
        {"a name too long", [](TGroup& g) { g.fGroup_Name = std::string(51, 'x'); },
         "Group_Name cannot be longer than 50 characters."},
        {"an unknown type", [](TGroup& g) { g.fGroup_Type = 4; }, "Please choose the group type."},
    };
    // Counted before the loop so that the end can show no refused save added a group.
    const int64_t groups = Count("SELECT COUNT(*) FROM tblGroup");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared in every case so that each case sees only its own messages.
        prompter_.messages.clear();
        TGroup group = NewGroup("Tools");
        c.change(group);
        const RecordResult result = SaveGroup(file_, group);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Inform),
                  std::vector<std::string>{c.message});
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblGroup"), groups);
    // No account link exists outside group keys -4 to 7 afterwards, so a refused save leaves no
    // links behind.
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Group_Seq NOT BETWEEN -4 AND 7"), 0);
}

TEST_F(GroupTest, SoftwareAndNonDepreciableSidesKeepNoRateOrLife) {
    TGroup software = NewGroup("Apps");
    software.fGroup_Type = kGroupSoftware;
    // The software layout is applied after the type changes. On save, the tax side becomes pooled
    // software and life-entered, with rate and life 0 and a daily convention, whatever it held
    // before. The book side's prime cost with NewGroup's life of 5 is saved at 100 / 5 = 20 %.
    ApplyGroupTypeLayout(software);
    software.fGroup_Book_Method = kMethodPrimeCost;
    // Whatever the tax side showed before the type was chosen, it is not checked or kept.
    software.fGroup_Tax_Method = kMethodPrimeCost;
    software.fGroup_Tax_Rate_Type = kRateTypeRateEntered;
    software.fGroup_Tax_Rate = 0;
    software.fGroup_Tax_Calculated = kConventionEndMonth;
    ASSERT_TRUE(SaveGroup(file_, software).ok);

    TGroup saved;
    ASSERT_TRUE(saved.LoadFromFile(file_, software.fGroup_Seq));
    EXPECT_EQ(saved.fGroup_Type, kGroupSoftware);
    EXPECT_EQ(saved.fGroup_Book_Method, kMethodPrimeCost);
    EXPECT_DOUBLE_EQ(saved.fGroup_Book_Rate, 20);
    EXPECT_EQ(saved.fGroup_Tax_Method, kMethodPooledSoftware);
    EXPECT_EQ(saved.fGroup_Tax_Rate_Type, kRateTypeLifeEntered);
    EXPECT_DOUBLE_EQ(saved.fGroup_Tax_Rate, 0);
    EXPECT_DOUBLE_EQ(saved.fGroup_Tax_Life, 0);
    EXPECT_EQ(saved.fGroup_Tax_Calculated, kConventionDaily);

    // Buildings: both sides are saved non-depreciable with rate and life 0, the chosen convention
    // is kept, and both sides count as complete.
    TGroup building = NewGroup("Sheds");
    building.fGroup_Type = kGroupBuildings;
    ApplyGroupTypeLayout(building);
    building.fGroup_Book_Calculated = kConventionMidMonth;
    ASSERT_TRUE(SaveGroup(file_, building).ok);
    ASSERT_TRUE(saved.LoadFromFile(file_, building.fGroup_Seq));
    EXPECT_EQ(saved.fGroup_Book_Method, kMethodNonDepreciable);
    EXPECT_EQ(saved.fGroup_Tax_Method, kMethodNonDepreciable);
    EXPECT_DOUBLE_EQ(saved.fGroup_Book_Life, 0);
    EXPECT_DOUBLE_EQ(saved.fGroup_Tax_Rate, 0);
    EXPECT_EQ(saved.fGroup_Book_Calculated, kConventionMidMonth) << "the convention is kept";
    EXPECT_TRUE(saved.GetGroupDepreciationOK(kBook));
    EXPECT_TRUE(saved.GetGroupDepreciationOK(kTax));
}

TEST_F(GroupTest, ANewGroupPostsToTheAccountsPreparedForIt) {
    // Without preparation: the default accounts of types 1, 3 and 7.
    TGroup plain = NewGroup("Tools");
    // A group saved without preparation links to the default accounts 1, 3 and 7.
    ASSERT_TRUE(SaveGroup(file_, plain).ok);
    EXPECT_EQ(Accounts(plain.fGroup_Seq), (std::vector<int64_t>{1, 3, 7}));

    // Prepared as the group screen does, with its expense account changed before saving.
    ASSERT_TRUE(PrepareNewGroupAccounts(file_));
    // The links are prepared under group key 0. Changing one there before saving replaces the type
    // 7 link with 32. Saving moves all three to the new group's key and leaves none under 0.
    EXPECT_EQ(Accounts(0), (std::vector<int64_t>{1, 3, 7}));
    ASSERT_TRUE(ChangeGroupAccount(file_, 0, 32).ok);  // "Depreciation - Low-Value Pool", type 7
    TGroup prepared = NewGroup("Loose tools");
    ASSERT_TRUE(SaveGroup(file_, prepared).ok);
    EXPECT_EQ(Accounts(prepared.fGroup_Seq), (std::vector<int64_t>{1, 3, 32}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Group_Seq = 0"), 0);

    // An account of a type the group has no link for is refused.
    const RecordResult refused =
        ChangeGroupAccount(file_, prepared.fGroup_Seq, 2);  // Cheque Account
    // Account 2's type has no link in the group, so the change is refused and the links stay as
    // they were.
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(Accounts(prepared.fGroup_Seq), (std::vector<int64_t>{1, 3, 32}));
}

// Maintenance mode moves one link to an account of any type; the other links stay,
// and nothing changes when the move would link the group to an account twice.
TEST_F(GroupTest, MaintenanceMovesOneAccountLinkToAnAccountOfAnyType) {
    TGroup group = NewGroup("Tools");
    ASSERT_TRUE(SaveGroup(file_, group).ok);
    // Sorted because a replaced link need not keep its place in the order.
    const auto linked = [&] {
        std::vector<int64_t> seqs = Accounts(group.fGroup_Seq);
        std::sort(seqs.begin(), seqs.end());
        return seqs;
    };
    ASSERT_EQ(linked(), (std::vector<int64_t>{1, 3, 7}));

    struct Case {
        const char* what;
        int64_t from;
        int64_t to;
        bool ok;
        std::vector<int64_t> after;
    };
    // The cases run in order on one group, each starting from the links the last one left. 7 moves
    // to 2. Moving 2 onto 3 would link 3 twice. 7 is no longer linked. 999999 does not exist.
    // Finally 2 goes back to 7.
    const Case cases[] = {
        {"expense to the cheque account, another type", 7, 2, true, {1, 2, 3}},
        {"an account the group already posts to", 2, 3, false, {1, 2, 3}},
        {"a link the group does not have", 7, 32, false, {1, 2, 3}},
        {"an account that does not exist", 2, 999999, false, {1, 2, 3}},
        {"back to the expense account", 2, 7, true, {1, 3, 7}},
    };
    for (const Case& c : cases) {
        prompter_.messages.clear();
        const RecordResult result = ReplaceGroupAccount(file_, group.fGroup_Seq, c.from, c.to);
        EXPECT_EQ(result.ok, c.ok) << c.what;
        // A move that succeeds prompts nothing, and each refusal shows a message.
        EXPECT_EQ(prompter_.messages.empty(), c.ok) << c.what << ": a refusal is told";
        EXPECT_EQ(linked(), c.after) << c.what;
    }
    EXPECT_EQ(Accounts(0), std::vector<int64_t>{}) << "no other group's links are touched";
}

TEST_F(GroupTest, RenamingUpdatesTheAssetListHeadingsOnlyWhenTheNameChanges) {
    // Two headings for group 1, under list types 10 and 1, and one for group 2, each matched by
    // group key.
    Db().Execute(
        "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, AssetList_Group_Seq, "
        "AssetList_Description) VALUES (10, 'Group', 1, 'stale'), (1, 'Group', 1, 'stale'), "
        "(10, 'Group', 2, 'Computer Equipment')");
    TGroup group;
    ASSERT_TRUE(group.LoadFromFile(file_, 1));
    // Group 1 is saved under its unchanged name, and its stale headings stay.
    ASSERT_TRUE(SaveGroup(file_, group).ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAssetList WHERE AssetList_Description = 'stale'"), 2)
        << "saving under the same name leaves the headings alone";

    // After the rename, both group 1 headings take the new name, and group 2's heading keeps its
    // own.
    group.fGroup_Name = "Office Machines";
    ASSERT_TRUE(SaveGroup(file_, group).ok);
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM tblAssetList WHERE AssetList_Description = 'Office Machines'"),
        2);
    EXPECT_EQ(
        Count(
            "SELECT COUNT(*) FROM tblAssetList WHERE AssetList_Description = 'Computer Equipment'"),
        1);
}

// A name names one group: a name another group has, ignoring case and surrounding
// blanks, is refused on adding and on renaming.
TEST_F(GroupTest, ANameNamesOneGroup) {
    struct Case {
        const char* what;
        int64_t group;  // 0: a new group
        const char* name;
        std::string message;
    };
    const std::string taken = "There is already an Asset Group named Office Equipment.";
    // Template group 1 is Office Equipment and group 2 is Computer Equipment. The comparison trims
    // blanks and ignores case, and a group may take its own name in another case. The cases share
    // one file, so group 1 is named OFFICE EQUIPMENT from the fifth case on, and the last case
    // adds a group.
    const Case cases[] = {
        {"the same name", 0, "Office Equipment", taken},
        {"another case", 0, "office EQUIPMENT", taken},
        {"with blanks around", 0, "  Office Equipment  ", taken},
        {"renamed onto it", 2, "OFFICE EQUIPMENT", taken},
        {"its own name in another case", 1, "OFFICE EQUIPMENT", ""},
        {"a name of its own", 0, "Office Equipment 2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup group = NewGroup(c.name);
        if (c.group != 0) {
            ASSERT_TRUE(group.LoadFromFile(file_, c.group));
            group.fGroup_Name = c.name;
        }
        const int64_t groups = Count("SELECT COUNT(*) FROM tblGroup");
        const RecordResult result = SaveGroup(file_, group);
        EXPECT_EQ(result.ok, c.message.empty());
        EXPECT_EQ(result.message, c.message);
        // On a refusal no group is added and group 2 keeps its name.
        if (!result.ok) {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM tblGroup"), groups);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM tblGroup WHERE Group_Name = 'Computer "
                            "Equipment'"),
                      1);
        }
    }
}

// A file written before names were kept apart still opens and its groups can be
// edited; a name then finds the group of exactly that name, else every match.
TEST_F(GroupTest, RepeatedNamesOfAnOlderFile) {
    // A second group whose name differs from group 1's only in case, as such a file can hold.
    Db().Execute("INSERT INTO tblGroup (Group_Name, Group_Type) VALUES ('office equipment', 0)");
    const int64_t twin = Db().LastInsertRowId();
    // An exact match returns only that group; a query with blanks and other case matches no name
    // exactly, so both groups come back; a name with no match gives an empty list.
    EXPECT_EQ(GroupsNamed(file_, "Office Equipment"), std::vector<int64_t>{1});
    EXPECT_EQ(GroupsNamed(file_, " OFFICE equipment "), (std::vector<int64_t>{1, twin}));
    EXPECT_EQ(GroupsNamed(file_, "Tools"), std::vector<int64_t>{});

    TGroup group = NewGroup("");
    ASSERT_TRUE(group.LoadFromFile(file_, twin));
    // The twin's rate fields are filled in so that the save is not refused for an incomplete side.
    group.fGroup_Book_Life = group.fGroup_Tax_Life = 5;
    group.fGroup_Book_Rate_Type = group.fGroup_Tax_Rate_Type = kRateTypeLifeEntered;
    group.fGroup_Book_Method = group.fGroup_Tax_Method = kMethodDiminishingValue;
    group.fGroup_Book_Calculated = group.fGroup_Tax_Calculated = kConventionDaily;
    // The twin saves under its unchanged name despite group 1, but a rename onto Computer
    // Equipment is refused.
    EXPECT_TRUE(SaveGroup(file_, group).ok) << "kept under its name";
    group.fGroup_Name = "Computer Equipment";
    EXPECT_FALSE(SaveGroup(file_, group).ok);
}

TEST_F(GroupTest, AGroupThatAssetsUseKeepsItsTypeAndCannotBeDeleted) {
    // An asset in group 4 makes it a group in use.
    AddAsset(4);
    TGroup group;
    ASSERT_TRUE(group.LoadFromFile(file_, 4));
    // Changing a used group's type is refused; putting back kGroupMotorVehicles with a new name
    // saves.
    group.fGroup_Type = kGroupGeneral;
    const RecordResult retyped = SaveGroup(file_, group);
    EXPECT_FALSE(retyped.ok);
    EXPECT_EQ(retyped.message, "This Asset Group has Assets and its type cannot be changed.");
    group.fGroup_Type = kGroupMotorVehicles;
    group.fGroup_Name = "Cars";
    EXPECT_TRUE(SaveGroup(file_, group).ok) << "its name can still change";

    // The question comes first and names the group by its new name, Cars; only after a Yes is the
    // delete refused because of its assets.
    prompter_.Script({Prompter::Answer::Yes});
    const RecordResult deleted = DeleteGroup(file_, 4);
    EXPECT_FALSE(deleted.ok);
    EXPECT_EQ(deleted.message, "This Asset Group has Assets and cannot be deleted.");
    EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Confirm),
              std::vector<std::string>{"Do you want to delete Asset Group Cars?"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblGroup WHERE Group_Seq = 4"), 1);
}

TEST_F(GroupTest, DeletingAnUnusedGroupAsksFirst) {
    AddAsset(4);
    // Group 1 has no assets; answering No cancels with an empty message and deletes nothing.
    prompter_.Script({Prompter::Answer::No});
    const RecordResult declined = DeleteGroup(file_, 1);
    EXPECT_FALSE(declined.ok);
    EXPECT_EQ(declined.message, "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblGroup WHERE Group_Seq = 1"), 1);

    prompter_.Script({Prompter::Answer::Yes});
    EXPECT_TRUE(DeleteGroup(file_, 1).ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblGroup WHERE Group_Seq = 1"), 0);
    // Journals of the year may still post to its accounts.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Group_Seq = 1"), 3);

    // Without the delete right, DeleteGroup refuses with kNoDeleteRight before asking, so the
    // confirm count stays at the two questions already asked.
    file_.MutableState().Rights.CanDelete = false;
    const RecordResult withheld = DeleteGroup(file_, 2);
    EXPECT_FALSE(withheld.ok);
    EXPECT_EQ(withheld.message, kNoDeleteRight);
    EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Confirm).size(), 2u)
        << "no question without the right";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblGroup WHERE Group_Seq = 2"), 1);
}

TEST(GroupRecordsTest, SoftwareGroupsOnlyWhereTheSoftwarePoolApplies) {
    test::TempFolder folder;
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    // A file made with DefaultSettings(1997, 6), whose regime has no software pool, as the
    // assertion checks.
    test::CreateCompanyFile(folder, file, test::DefaultSettings(1997, 6));
    ASSERT_FALSE(file.State().Regime.SoftwarePool);

    TGroup group;
    group.fGroup_Name = "Programs";
    group.fGroup_Type = kGroupSoftware;
    group.fGroup_Book_Method = kMethodNonDepreciable;
    // In that file, adding a new software group is refused.
    const RecordResult result = SaveGroup(file, group);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
              "Software Development Expenditure groups are not available in this financial year.");
    // The software group of the template stays as it is.
    ASSERT_TRUE(group.LoadFromFile(file, 7));
    // The template's software group, key 7, can still be renamed and saved in such a file.
    group.fGroup_Name = "Software (old)";
    EXPECT_TRUE(SaveGroup(file, group).ok);
}

}  // namespace
}  // namespace quillfen
