// The asset list screen: its statements over the asset list tree, the rows and texts it
// shows for each sort and filter, "Look for:", printing and barcode-label selection.

#include "model/views/asset_list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;
using Answer = Prompter::Answer;

// Tests the asset list view against a small register built in SetUp from two groups, five cards
// and ten asset rows, two of them headers. Each test constructs its own AssetListView over the
// fixture's company file and sets the sort, the values shown, the filter, a lookup or a "Look for"
// text. It then compares the listed rows, the asset count, cell texts, row styles, print requests
// or the contents of tblLabel with fixed expectations. Listed, ListedIDs and Find read rows back
// out of the view. RecordingPrompter keeps the informs and confirms the view raises and supplies
// scripted answers. The last test checks the type-ahead selection function on its own, without the
// fixture.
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
    int64_t cost = 0;  // dollars
    int64_t book = 0;
    int64_t tax = 0;
    Date acquired = Date::NotEntered();
    bool in_service = true;
    bool pooled = false;
    bool sold = false;
    bool written_off = false;
};

// Shorthand for Date::FromYMD, used to keep the rows of the asset table short.
Date D(int y, int m, int d) {
    return Date::FromYMD(y, m, d);
}

// A register for the year 1 July 2023 - 30 June 2024: two groups, a header with two assets
// and a header with none, assets at two locations and at none, a custodian, a cost centre
// and a vendor; sold, written-off, pooled and not-in-service assets; numeric IDs with and
// without leading zeros and IDs with letters of either case.
class AssetListViewTest : public ::testing::Test {
  protected:
    // Builds the company file in the temporary folder and replaces its groups with the two named
    // here, so the group-sorted expectations see only Plant and Vehicles. ASSERT_TRUE on linking
    // stops the test in SetUp if the link fails.
    void SetUp() override {
        path_ = test::CreateCompanyFile(folder_, file_);
        auto& db = file_.Db();
        db.Execute("DELETE FROM tblGroup");
        db.Execute(
            "INSERT INTO tblGroup (Group_Seq, Group_Name) VALUES (1, 'Plant'), (2, 'Vehicles')");
        db.Execute(
            "INSERT INTO tblCard (Card_Seq, Card_Type, Card_Name, Card_First_Name) VALUES "
            "(5, 1, 'Depot', ''), (6, 1, 'Head Office', ''), (7, 4, 'Smith', 'Jan'), "
            "(8, 2, 'Admin', ''), (9, 3, 'Ace', '')");
        // Positional initialisers follow AssetRow's field order, so the trailing flags read
        // in_service, pooled, sold, written_off. For example, Water Pump is pooled, Ute is sold,
        // Forklift is written off and PUMP HOUSE is not in service. Workshop (seq 10) and Empty
        // header (18) are type 0; the other eight rows are the detail assets that every AssetCount
        // of 8 refers to.
        const std::vector<AssetRow> assets = {
            {10, 0, "100", "Workshop"},
            {11, 128, "7", "Lathe", 10, 1, 6, 7, 8, 9, 5000, 4000, 3500, D(2023, 8, 1)},
            {12, 128, "8", "Water Pump", 10, 1, 6, 0, 0, 0, 1200, 1100, 0, D(2022, 3, 1), true,
             true},
            {13, 128, "ABC", "Ute", 0, 2, 5, 7, 0, 0, 30000, 20000, 18000, D(2021, 1, 10), true,
             false, true},
            {14, 128, "9", "Forklift", 0, 1, 0, 0, 0, 0, 15000, 0, 0, D(2020, 2, 1), true, false,
             false, true},
            {15, 128, "0012", "PUMP HOUSE", 0, 2, 5, 0, 0, 0, 80000, 80000, 80000, D(2023, 7, 1),
             false},
            {16, 128, "120", "Drill press", 0, 2, 5, 0, 0, 9, 2500, 2400, 2300, D(2023, 6, 30)},
            {17, 128, "A10", "Air compressor", 0, 1, 0, 0, 0, 0, 900, 800, 700, D(2019, 5, 5)},
            {18, 0, "200", "Empty header"},
            {19, 128, "a1b", "Angle grinder", 0, 2, 6, 0, 0, 0, 300, 250, 200, D(2024, 1, 15)},
        };
        // The rows are inserted before LinkCompanyFile, so the file is linked with the whole
        // register in place.
        for (const AssetRow& a : assets) Insert(a);
        ASSERT_TRUE(file_.LinkCompanyFile(path_));
    }

    void Insert(const AssetRow& a) {
        // Binds all 21 columns by position, so the column list and the argument list must stay in
        // the same order. Asset_ID_Numeric is computed with AssetListSearch::IdNumber rather than
        // written by hand. Money values are built from whole dollars. The purchase date is set
        // three days before the acquired date: Lathe, acquired 1 Aug 2023, is purchased 29 Jul
        // 2023. Sold assets get a sale date of 1 Oct 2023, and every other asset gets NotEntered.
        file_.Db().Execute(
            "INSERT INTO tblAsset (Asset_Seq, Asset_Asset_Type, Asset_ID, Asset_ID_Numeric, "
            "Asset_Description, Asset_Parent_Seq, Asset_Group_Seq, Asset_Location_Seq, "
            "Asset_Custodian_Seq, Asset_CostCentre_Seq, Asset_Vendor_Seq, Asset_Cost, "
            "Asset_Book_OWDV, Asset_Tax_OWDV, Asset_Date_Purchased, Asset_Date_Acquired, "
            "Asset_Date_Sold, Asset_In_Service, Asset_Pooled, Asset_Sold, Asset_Written_Off) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            a.seq, a.type, a.id, AssetListSearch::IdNumber(a.id), a.description, a.parent, a.group,
            a.location, a.custodian, a.cost_centre, a.vendor, Money::FromDollars(a.cost),
            Money::FromDollars(a.book), Money::FromDollars(a.tax), a.acquired.AddDays(-3),
            a.acquired, a.sold ? D(2023, 10, 1) : Date::NotEntered(), a.in_service, a.pooled,
            a.sold, a.written_off);
    }

    // The listed rows as "display ID|description" (the description with its indent).
    static std::vector<std::string> Listed(const AssetListView& view) {
        // Each string keeps the description's leading spaces, so a change in indent shows up as a
        // mismatch.
        std::vector<std::string> rows;
        for (size_t i = 0; i < view.RowCount(); ++i) {
            rows.push_back(view.Row(i).id + "|" + view.Row(i).description);
        }
        return rows;
    }
    // IDs only, for the tests where indentation does not matter.
    static std::vector<std::string> ListedIDs(const AssetListView& view) {
        std::vector<std::string> ids;
        for (size_t i = 0; i < view.RowCount(); ++i) ids.push_back(view.Row(i).id);
        return ids;
    }
    // Searches AllRows, not only the rows currently listed. It skips Classification rows, so a
    // group or card heading can never match. It returns the first matching row, or nullptr, which
    // most callers check with ASSERT_NE.
    static const AssetListRow* Find(const AssetListView& view, const std::string& id) {
        for (const AssetListRow& row : view.AllRows()) {
            if (row.id == id && row.kind != AssetListRowKind::Classification) return &row;
        }
        return nullptr;
    }

    // Counts label rows, duplicates included: adding the same asset twice gives 2.
    int64_t Labels() { return file_.Db().LookupInteger("SELECT COUNT(*) FROM tblLabel"); }

    test::TempFolder folder_;
    // Declared before file_ because file_ is constructed with it, and members are initialised in
    // declaration order.
    RecordingPrompter prompter_;
    CompanyFile file_{prompter_};
    std::string path_;
};

// The texts of the rows that the tests compare.
const std::string kWorkshop = "0000000100";

// Under the grouped sorts, indent depth marks the nesting level. Under Location, an asset without
// a location has 8 spaces. The card heading has none, the group under it 3, a header 6, and an
// asset under that header 12. Value sorts (AssetCost, AssetOWDV) list only detail assets, highest
// value first.
TEST_F(AssetListViewTest, EverySortListsItsRowsInOrderWithTheirIndents) {
    struct Case {
        AssetListSort sort;
        AssetListValues values;
        std::vector<std::string> rows;
    };
    // In the Tax OWDV case, Forklift and Water Pump both have a tax value of 0, and Water Pump
    // (pooled) is expected after Forklift. In Book, Forklift (book 0) is last.
    const std::vector<Case> cases = {
        {AssetListSort::AssetGroup,
         AssetListValues::Book,
         {"|Plant", "0000000009|    Forklift", kWorkshop + "|   Workshop",
          "0000000007|        Lathe", "0000000008|        Water Pump", "A10|    Air compressor",
          "|Vehicles", "0000000012|    PUMP HOUSE", "0000000120|    Drill press",
          "a1b|    Angle grinder", "ABC|    Ute"}},
        // Assets without the card come first, under no heading.
        {AssetListSort::Location,
         AssetListValues::Book,
         {"0000000009|        Forklift", "A10|        Air compressor", "|Depot", "|   Vehicles",
          "0000000012|        PUMP HOUSE", "0000000120|        Drill press", "ABC|        Ute",
          "|Head Office", "|   Plant", kWorkshop + "|      Workshop",
          "0000000007|            Lathe", "0000000008|            Water Pump", "|   Vehicles",
          "a1b|        Angle grinder"}},
        {AssetListSort::CostCentre,
         AssetListValues::Book,
         {"0000000009|        Forklift", "0000000008|            Water Pump",
          "A10|        Air compressor", "0000000012|        PUMP HOUSE",
          "0000000120|        Drill press", "a1b|        Angle grinder", "ABC|        Ute",
          "|Admin", "|   Plant", kWorkshop + "|      Workshop", "0000000007|            Lathe"}},
        {AssetListSort::Vendor,
         AssetListValues::Book,
         {"0000000009|        Forklift", "0000000008|            Water Pump",
          "A10|        Air compressor", "0000000012|        PUMP HOUSE",
          "a1b|        Angle grinder", "ABC|        Ute", "|Ace", "|   Plant",
          kWorkshop + "|      Workshop", "0000000007|            Lathe", "|   Vehicles",
          "0000000120|        Drill press"}},
        {AssetListSort::Custodian,
         AssetListValues::Book,
         {"0000000009|        Forklift", "0000000008|            Water Pump",
          "A10|        Air compressor", "0000000012|        PUMP HOUSE",
          "0000000120|        Drill press", "a1b|        Angle grinder", "|Smith Jan", "|   Plant",
          kWorkshop + "|      Workshop", "0000000007|            Lathe", "|   Vehicles",
          "ABC|        Ute"}},
        // Headers among the assets; numbers before letters, letters in any case together.
        {AssetListSort::AssetID,
         AssetListValues::Book,
         {"0000000009|Forklift", "0000000012|PUMP HOUSE", kWorkshop + "|Workshop",
          "0000000007|    Lathe", "0000000008|    Water Pump", "0000000120|Drill press",
          "0000000200|Empty header", "A10|Air compressor", "a1b|Angle grinder", "ABC|Ute"}},
        // An asset under a header sorts by the header's name, then its own.
        {AssetListSort::Name,
         AssetListValues::Book,
         {"A10|Air compressor", "a1b|Angle grinder", "0000000120|Drill press",
          "0000000200|Empty header", "0000000009|Forklift", "0000000012|PUMP HOUSE", "ABC|Ute",
          kWorkshop + "|Workshop", "0000000007|    Lathe", "0000000008|    Water Pump"}},
        {AssetListSort::AssetCost,
         AssetListValues::Book,
         {"0000000012|PUMP HOUSE", "ABC|Ute", "0000000009|Forklift", "0000000007|Lathe",
          "0000000120|Drill press", "0000000008|Water Pump", "A10|Air compressor",
          "a1b|Angle grinder"}},
        {AssetListSort::AssetOWDV,
         AssetListValues::Book,
         {"0000000012|PUMP HOUSE", "ABC|Ute", "0000000007|Lathe", "0000000120|Drill press",
          "0000000008|Water Pump", "A10|Air compressor", "a1b|Angle grinder",
          "0000000009|Forklift"}},
        {AssetListSort::AssetOWDV,
         AssetListValues::Tax,
         {"0000000012|PUMP HOUSE", "ABC|Ute", "0000000007|Lathe", "0000000120|Drill press",
          "A10|Air compressor", "a1b|Angle grinder", "0000000009|Forklift",
          "0000000008|Water Pump"}},
    };
    // A fresh view per case keeps one case's sort or values from carrying into the next. The trace
    // names the sort by indexing AssetListSortItems with the enum's value.
    for (const Case& c : cases) {
        SCOPED_TRACE(AssetListSortItems()[static_cast<size_t>(c.sort)] +
                     (c.values == AssetListValues::Tax ? " (Tax)" : ""));
        AssetListView view(file_);
        view.SetValues(c.values);
        view.SetSort(c.sort);
        EXPECT_EQ(Listed(view), c.rows);
        // The count ignores group and card headings and header rows, so it stays 8 under every
        // sort.
        EXPECT_EQ(view.AssetCount(), 8);
    }
}

// Applies the sort, then the filter, then the without option or a committed lookup, and checks
// both the rows and AssetCount.
TEST_F(AssetListViewTest, FiltersAndOptionsRestrictTheListAndTheCount) {
    struct Case {
        const char* name;
        AssetListSort sort;
        AssetListFilter filter = AssetListFilter::AllAssets;
        AssetListOption option = AssetListOption::All;
        const char* lookup = "";  // typed into the lookup
        std::vector<std::string> rows;
        int64_t count;
    };
    // Both "sold" cases list Forklift, which is only written off, so the AssetsSold filter takes
    // written-off assets as well. For "acquired this year", PUMP HOUSE (acquired 1 Jul 2023) is in
    // and Drill press (30 Jun 2023) is out, although PUMP HOUSE's purchase date is 28 Jun. The
    // filter therefore goes by the acquired date.
    const std::vector<Case> cases = {
        // Sold or written off; assets under a header are no longer indented.
        {"sold",
         AssetListSort::AssetID,
         AssetListFilter::AssetsSold,
         AssetListOption::All,
         "",
         {"0000000009|Forklift", "ABC|Ute"},
         2},
        {"sold by cost",
         AssetListSort::AssetCost,
         AssetListFilter::AssetsSold,
         AssetListOption::All,
         "",
         {"ABC|Ute", "0000000009|Forklift"},
         2},
        // From the first day of the year on, the day before not.
        {"acquired this year",
         AssetListSort::AssetID,
         AssetListFilter::AcquiredThisYear,
         AssetListOption::All,
         "",
         {"0000000012|PUMP HOUSE", "0000000007|Lathe", "a1b|Angle grinder"},
         3},
        {"headers by ID",
         AssetListSort::AssetID,
         AssetListFilter::Headers,
         AssetListOption::All,
         "",
         {kWorkshop + "|Workshop", "0000000200|Empty header"},
         2},
        {"headers by name",
         AssetListSort::Name,
         AssetListFilter::Headers,
         AssetListOption::All,
         "",
         {"0000000200|Empty header", kWorkshop + "|Workshop"},
         2},
        {"one group",
         AssetListSort::AssetGroup,
         AssetListFilter::AllAssets,
         AssetListOption::All,
         "pl",
         {"|Plant", "0000000009|    Forklift", kWorkshop + "|   Workshop",
          "0000000007|        Lathe", "0000000008|        Water Pump", "A10|    Air compressor"},
         4},
        {"one location",
         AssetListSort::Location,
         AssetListFilter::AllAssets,
         AssetListOption::All,
         "dep",
         {"|Depot", "|   Vehicles", "0000000012|        PUMP HOUSE",
          "0000000120|        Drill press", "ABC|        Ute"},
         3},
        {"one custodian by first name",
         AssetListSort::Custodian,
         AssetListFilter::AllAssets,
         AssetListOption::All,
         "JAN",
         {"|Smith Jan", "|   Plant", kWorkshop + "|      Workshop", "0000000007|            Lathe",
          "|   Vehicles", "ABC|        Ute"},
         2},
        {"without location",
         AssetListSort::Location,
         AssetListFilter::AllAssets,
         AssetListOption::Without,
         "",
         {"0000000009|        Forklift", "A10|        Air compressor"},
         2},
        {"without cost centre",
         AssetListSort::CostCentre,
         AssetListFilter::AllAssets,
         AssetListOption::Without,
         "",
         {"0000000009|        Forklift", "0000000008|            Water Pump",
          "A10|        Air compressor", "0000000012|        PUMP HOUSE",
          "0000000120|        Drill press", "a1b|        Angle grinder", "ABC|        Ute"},
         7},
        // A name that finds nothing selects nothing: every group is listed.
        {"unknown group",
         AssetListSort::AssetGroup,
         AssetListFilter::AllAssets,
         AssetListOption::All,
         "Boats",
         {},
         8},
    };
    // Each case gets a fresh view, as in the sort test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetListView view(file_);
        view.SetSort(c.sort);
        view.SetFilter(c.filter);
        // The without option is chosen through ChooseWithout, not passed as a filter.
        if (c.option == AssetListOption::Without) view.ChooseWithout();
        // A lookup takes effect only once LeaveLookup commits it; typing alone is not enough.
        if (*c.lookup) {
            view.TypeInLookup(c.lookup);
            view.LeaveLookup();
        }
        // An empty expected list stands for "no selection made". The full group list has 11 rows:
        // two group headings and the nine rows under them. The lookup text is cleared and the
        // option falls back to All.
        if (c.rows.empty()) {
            EXPECT_EQ(view.RowCount(), 11u);
            EXPECT_EQ(view.LookupText(), "");
            EXPECT_EQ(view.OptionShown(), AssetListOption::All);
        } else {
            EXPECT_EQ(Listed(view), c.rows);
        }
        EXPECT_EQ(view.AssetCount(), c.count);
    }
}

// Walks one view through sort changes to show which lookup, option and filter state each change
// keeps or clears.
TEST_F(AssetListViewTest, OptionsFollowTheSortAndTheLookup) {
    AssetListView view(file_);
    // Rebuild is called before the captions are read, since no setter has run yet.
    view.Rebuild();
    EXPECT_EQ(view.SelectCaption(), "Select Asset Group");
    EXPECT_EQ(view.AllCaption(), "All Asset Groups");
    EXPECT_FALSE(view.ShowsWithout());
    EXPECT_TRUE(view.ShowsOptions());
    EXPECT_FALSE(view.ShowsFilter());

    // The lookup completes the name and selects; the all option clears it.
    const auto found = view.TypeInLookup("veh");
    // TypeInLookup returns the completed entry straight away; the option only switches to Select
    // after LeaveLookup.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "Vehicles");
    view.LeaveLookup();
    EXPECT_EQ(view.OptionShown(), AssetListOption::Select);
    EXPECT_EQ(view.LookupText(), "Vehicles");
    // Vehicles holds Ute, PUMP HOUSE, Drill press and Angle grinder, so the count is 4.
    EXPECT_EQ(view.AssetCount(), 4);
    // ChooseAll clears the lookup text and the count returns to all 8.
    view.ChooseAll();
    EXPECT_EQ(view.LookupText(), "");
    EXPECT_EQ(view.AssetCount(), 8);

    // A new sort clears the lookup and captions the options by its name.
    view.SetSort(AssetListSort::Location);
    // ChooseLookup takes a key and name directly. Head Office (card 6) holds Lathe, Water Pump and
    // Angle grinder, so the count is 3.
    view.ChooseLookup({6, "Head Office"});
    EXPECT_EQ(view.AssetCount(), 3);
    // Switching sort drops the Head Office selection, so the count is 8 again.
    view.SetSort(AssetListSort::CostCentre);
    EXPECT_EQ(view.LookupText(), "");
    EXPECT_EQ(view.AssetCount(), 8);
    EXPECT_EQ(view.SelectCaption(), "Select Cost Centre");
    EXPECT_EQ(view.AllCaption(), "All Cost Centres");
    EXPECT_EQ(view.WithoutCaption(), "Assets without Cost Centre");
    // The without option is offered for card sorts only; under Asset Group, ShowsWithout was
    // false.
    EXPECT_TRUE(view.ShowsWithout());

    // The without option stays through the card sorts, and goes with "Asset Group".
    view.ChooseWithout();
    view.SetSort(AssetListSort::Location);
    EXPECT_EQ(view.OptionShown(), AssetListOption::Without);
    EXPECT_EQ(view.AssetCount(), 2);
    // Asset Group resets the option to All, and returning to Location does not restore Without.
    view.SetSort(AssetListSort::AssetGroup);
    EXPECT_EQ(view.OptionShown(), AssetListOption::All);
    view.SetSort(AssetListSort::Location);
    EXPECT_EQ(view.OptionShown(), AssetListOption::All);

    // The flat sorts show the filter list and keep its choice.
    view.SetSort(AssetListSort::AssetID);
    EXPECT_TRUE(view.ShowsFilter());
    EXPECT_FALSE(view.ShowsOptions());
    view.SetFilter(AssetListFilter::AssetsSold);
    // The AssetsSold filter survives a detour through a card sort and still yields 2 assets under
    // AssetCost.
    view.SetSort(AssetListSort::Location);
    view.SetSort(AssetListSort::AssetCost);
    EXPECT_EQ(view.Choices().filter, AssetListFilter::AssetsSold);
    EXPECT_EQ(view.AssetCount(), 2);
}

// Card type 0 means groups; other types select cards of that type only, so "smith" finds nothing
// among type-1 cards. Matching is on the start of the name in any case, so "lant" finds nothing. A
// custodian matches "surname first" or "first surname": "jan s" finds Smith Jan.
TEST_F(AssetListViewTest, LookupFindsGroupsAndCardsOfTheTypeByTheStartOfTheName) {
    struct Case {
        int card_type;
        const char* text;
        int64_t key;  // 0: none
        const char* name;
    };
    const std::vector<Case> cases = {
        {0, "PL", 1, "Plant"},        {0, "v", 2, "Vehicles"},        {0, "lant", 0, ""},
        {4, "smith", 7, "Smith Jan"}, {4, "Smith J", 7, "Smith Jan"}, {4, "jan s", 7, "Smith Jan"},
        {1, "smith", 0, ""},          {1, "H", 6, "Head Office"},     {1, "%", 0, ""},
        {1, "_epot", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.card_type << " " << c.text);
        // A missing match is an empty optional; key 0 in the table stands for that.
        const auto found = FindLookupEntry(file_, c.card_type, c.text);
        if (c.key == 0) {
            EXPECT_FALSE(found.has_value());
        } else {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(found->key, c.key);
            EXPECT_EQ(found->name, c.name);
        }
    }
}

// Look for narrows the rows already read without touching the count or the list statement.
TEST_F(AssetListViewTest, LookForFiltersTheRowsReadWithoutChangingTheCount) {
    struct Case {
        AssetListSearchIn in;
        const char* text;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        // A number matches the ID of that value, with or without leading zeros.
        {AssetListSearchIn::AssetID, "12", {"0000000012"}},
        {AssetListSearchIn::AssetID, "0012", {"0000000012"}},
        {AssetListSearchIn::AssetID, "120", {"0000000120"}},
        {AssetListSearchIn::AssetID, "7", {"0000000007"}},
        {AssetListSearchIn::AssetID, "100", {kWorkshop}},
        // Anything else matches the start of the ID, leading zeros ignored, any case.
        {AssetListSearchIn::AssetID, "A1", {"A10", "a1b"}},
        {AssetListSearchIn::AssetID, "a1", {"A10", "a1b"}},
        {AssetListSearchIn::AssetID, "00a1", {"A10", "a1b"}},
        {AssetListSearchIn::AssetID, "ab", {"ABC"}},
        {AssetListSearchIn::AssetID, "1b", {}},
        // Zero is no number: with its zeros gone it starts every ID.
        {AssetListSearchIn::AssetID,
         "0",
         {"0000000009", "0000000012", kWorkshop, "0000000007", "0000000008", "0000000120",
          "0000000200", "A10", "a1b", "ABC"}},
        // Names match anywhere, any case.
        {AssetListSearchIn::Name, "pump", {"0000000012", "0000000008"}},
        {AssetListSearchIn::Name, "SHOP", {kWorkshop}},
        {AssetListSearchIn::Name, "er", {"0000000008", "0000000200", "a1b"}},
        {AssetListSearchIn::Name, "12", {}},
    };
    AssetListView view(file_);
    view.SetSort(AssetListSort::AssetID);
    // Saved so the end of the test can check that no Look for text changed the list SQL.
    const std::string statement = view.Statements().list.sql;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        view.SetSearchIn(c.in);
        // Numeric matches go by the ID's value: "12" and "0012" both find 0000000012 but not
        // 0000000120. Text matches go by the start of the ID, so "1b" misses a1b.
        view.SetLookFor(c.text);
        EXPECT_EQ(ListedIDs(view), c.ids);
        EXPECT_EQ(view.AssetCount(), 8);
    }
    // Changing where to search re-applies the text; an empty text shows every row.
    view.SetSearchIn(AssetListSearchIn::Name);
    view.SetLookFor("a1");
    EXPECT_EQ(view.RowCount(), 0u);
    // Changing only the search field re-applies the same text, now to IDs, finding A10 and a1b.
    view.SetSearchIn(AssetListSearchIn::AssetID);
    EXPECT_EQ(ListedIDs(view), (std::vector<std::string>{"A10", "a1b"}));
    view.SetLookFor("");
    // An empty text shows all 10 rows: the 8 assets and both headers.
    EXPECT_EQ(view.RowCount(), 10u);
    EXPECT_EQ(view.Statements().list.sql, statement);
}

// Look for text outlives a sort change. LookForOnLeaving shows a numeric ID search in its
// ten-digit display form, for example "12" as "0000000012". Text IDs and name searches come back
// as typed.
TEST_F(AssetListViewTest, LookForKeepsItsTextAcrossRebuildsAndShowsANumberInDisplayForm) {
    AssetListView view(file_);
    view.SetSort(AssetListSort::AssetGroup);
    view.SetLookFor("12");
    EXPECT_EQ(ListedIDs(view), (std::vector<std::string>{"0000000012"}));
    view.SetSort(AssetListSort::AssetCost);
    EXPECT_EQ(ListedIDs(view), (std::vector<std::string>{"0000000012"}));
    EXPECT_EQ(view.LookForOnLeaving(), "0000000012");
    view.SetLookFor("a1");
    EXPECT_EQ(view.LookForOnLeaving(), "a1");
    view.SetSearchIn(AssetListSearchIn::Name);
    view.SetLookFor("12");
    EXPECT_EQ(view.LookForOnLeaving(), "12");
}

// For Lathe, the Acquisition Date column shows the purchase date, 29/07/2023, three days before
// the acquired date. Depn Start Date shows the acquired date, 01/08/2023. Amounts have thousands
// separators and two decimals.
TEST_F(AssetListViewTest, CellsShowTheDisplayValuesOfTheRow) {
    struct Case {
        const char* id;
        AssetListValues values;
        AssetListColumn column;
        std::string text;
    };
    // The tick and arrow glyphs come from the view's constants, so the test does not depend on the
    // characters they hold.
    const std::string tick(kAssetListTick);
    const std::string arrow(kAssetListArrow);
    const std::vector<Case> cases = {
        {"0000000007", AssetListValues::Book, AssetListColumn::Arrow, arrow},
        {"0000000007", AssetListValues::Book, AssetListColumn::Type, "Detail"},
        {"0000000007", AssetListValues::Book, AssetListColumn::AcquisitionDate, "29/07/2023"},
        {"0000000007", AssetListValues::Book, AssetListColumn::InService, tick},
        {"0000000007", AssetListValues::Book, AssetListColumn::DepnStartDate, "01/08/2023"},
        {"0000000007", AssetListValues::Book, AssetListColumn::AssetCost, "5,000.00"},
        {"0000000007", AssetListValues::Book, AssetListColumn::OWDV, "4,000.00"},
        {"0000000007", AssetListValues::Tax, AssetListColumn::OWDV, "3,500.00"},
        // A pooled asset shows "Pooled" for its tax value.
        {"0000000008", AssetListValues::Book, AssetListColumn::OWDV, "1,100.00"},
        {"0000000008", AssetListValues::Tax, AssetListColumn::OWDV, "Pooled"},
        {"0000000009", AssetListValues::Tax, AssetListColumn::OWDV, "0.00"},
        // Not in service: no tick, no depreciation start and no value.
        {"0000000012", AssetListValues::Book, AssetListColumn::InService, ""},
        {"0000000012", AssetListValues::Book, AssetListColumn::DepnStartDate, ""},
        {"0000000012", AssetListValues::Book, AssetListColumn::OWDV, ""},
        {"0000000012", AssetListValues::Book, AssetListColumn::AssetCost, "80,000.00"},
        // A header has an arrow and a type, and no values.
        {kWorkshop.c_str(), AssetListValues::Book, AssetListColumn::Arrow, arrow},
        {kWorkshop.c_str(), AssetListValues::Book, AssetListColumn::Type, "Header"},
        {kWorkshop.c_str(), AssetListValues::Book, AssetListColumn::AssetCost, ""},
        {kWorkshop.c_str(), AssetListValues::Tax, AssetListColumn::OWDV, ""},
        {kWorkshop.c_str(), AssetListValues::Book, AssetListColumn::AcquisitionDate, ""},
    };
    // Values are switched per case on the same view, and Find reads the rows again after each
    // switch.
    AssetListView view(file_);
    view.SetSort(AssetListSort::AssetID);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " column " << static_cast<int>(c.column));
        view.SetValues(c.values);
        const AssetListRow* row = Find(view, c.id);
        ASSERT_NE(row, nullptr);
        // A zero tax value prints "0.00", while a not-in-service asset or a header prints an empty
        // string.
        EXPECT_EQ(view.CellText(*row, c.column), c.text);
    }

    // A group row opens nothing.
    view.SetSort(AssetListSort::AssetGroup);
    ASSERT_GT(view.RowCount(), 0u);
    EXPECT_EQ(view.Row(0).type, "Group");
    EXPECT_FALSE(view.Row(0).Arrow());
    EXPECT_EQ(view.CellText(view.Row(0), AssetListColumn::Arrow), "");
}

// Workshop has assets under it and shows the tick; Empty header has none and shows nothing.
TEST_F(AssetListViewTest, HeadersViewShowsWhichHeadersAreInUse) {
    AssetListView view(file_);
    view.SetSort(AssetListSort::AssetID);
    view.SetFilter(AssetListFilter::Headers);
    ASSERT_EQ(view.RowCount(), 2u);
    EXPECT_EQ(view.CellText(view.Row(0), AssetListColumn::InUse), std::string(kAssetListTick));
    EXPECT_EQ(view.CellText(view.Row(1), AssetListColumn::InUse), "");

    std::vector<std::string> shown;
    // Columns lists hidden columns too, so only visible captions are collected.
    for (const AssetListColumnInfo& c : view.Columns()) {
        if (c.visible) shown.push_back(c.caption);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "Header ID", "Name", "Type", "In Use"}));
    // The In Use column is last and 70 wide.
    EXPECT_EQ(view.Columns().back().width, 70);

    // Returning to all assets swaps In Use for the asset value columns and renames the ID column.
    view.SetFilter(AssetListFilter::AllAssets);
    shown.clear();
    for (const AssetListColumnInfo& c : view.Columns()) {
        if (c.visible) shown.push_back(c.caption);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"", "Asset ID", "Name", "Type", "Acquisition Date",
                                        "In Service", "Depn Start Date", "Asset Cost", "OWDV"}));
}

// Sold (Ute), written-off (Forklift) and not-in-service (PUMP HOUSE) assets get the inactive text
// colour and no OWDV colour. Active detail rows colour only the OWDV cell, by book or tax. Headers
// and groups are bold from the name column, and only groups get a background.
TEST_F(AssetListViewTest, RowStylesFollowTheRowAndTheValuesShown) {
    AssetListView view(file_);
    view.SetSort(AssetListSort::AssetGroup);
    struct Case {
        const char* id;
        AssetListValues values;
        std::optional<Rgb> text;
        std::optional<Rgb> owdv;
        std::optional<Rgb> background;
        bool bold;
    };
    const std::vector<Case> cases = {
        {"0000000007", AssetListValues::Book, std::nullopt, kBookValueText, std::nullopt, false},
        {"0000000007", AssetListValues::Tax, std::nullopt, kTaxValueText, std::nullopt, false},
        {"ABC", AssetListValues::Book, kInactiveText, std::nullopt, std::nullopt, false},
        {"0000000009", AssetListValues::Book, kInactiveText, std::nullopt, std::nullopt, false},
        {"0000000012", AssetListValues::Book, kInactiveText, std::nullopt, std::nullopt, false},
        {kWorkshop.c_str(), AssetListValues::Tax, std::nullopt, kTaxValueText, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        view.SetValues(c.values);
        const AssetListRow* row = Find(view, c.id);
        ASSERT_NE(row, nullptr);
        const AssetListRowStyle style = view.StyleOf(*row);
        EXPECT_EQ(style.text, c.text);
        EXPECT_EQ(style.owdv_text, c.owdv);
        EXPECT_EQ(style.background, c.background);
        EXPECT_EQ(style.bold_from_name, c.bold);
        // selected_inactive is expected exactly when an inactive text colour is set.
        EXPECT_EQ(style.selected_inactive, c.text.has_value());
    }
    const AssetListRowStyle group = view.StyleOf(view.Row(0));
    EXPECT_EQ(group.background, kGroupBackground);
    EXPECT_TRUE(group.bold_from_name);
}

// Each sort maps to one report. Group and card lookups pass their key and name, with 0 and "" when
// nothing is selected. Flat sorts pass the filter and an order number.
TEST_F(AssetListViewTest, PrintingNamesTheReportOfTheSortWithItsPresets) {
    struct Case {
        AssetListSort sort;
        AssetListValues values;
        AssetListFilter filter;
        const char* lookup;
        std::optional<AssetListPrintRequest> request;
    };
    const auto by_group = [](int64_t key, const char* name) {
        AssetListPrintRequest r;
        r.report = "Asset List by Asset Group";
        r.group_seq = key;
        r.group_name = name;
        return r;
    };
    const auto by_card = [](int type, int64_t key, const char* name) {
        AssetListPrintRequest r;
        r.report = "Asset List by Card";
        r.card_type = type;
        r.card_seq = key;
        r.card_name = name;
        return r;
    };
    const auto list = [](int filter, const char* text, int order) {
        AssetListPrintRequest r;
        r.report = "Asset List";
        r.asset_filter = filter;
        r.asset_filter_text = text;
        r.order = order;
        return r;
    };
    using S = AssetListSort;
    using F = AssetListFilter;
    const AssetListValues book = AssetListValues::Book;
    const AssetListValues tax = AssetListValues::Tax;
    // Filter numbers: AllAssets 0, AssetsSold 1, AcquiredThisYear 2. Order numbers: AssetID 0,
    // Name 1, AssetCost 2, OWDV book 3, OWDV tax 4. The Headers filter yields no request, and
    // CanPrint follows it.
    const std::vector<Case> cases = {
        {S::AssetGroup, book, F::AllAssets, "", by_group(0, "")},
        {S::AssetGroup, book, F::AllAssets, "pla", by_group(1, "Plant")},
        {S::Location, book, F::AllAssets, "head", by_card(1, 6, "Head Office")},
        {S::Custodian, book, F::AllAssets, "", by_card(4, 0, "")},
        {S::AssetID, book, F::AllAssets, "", list(0, "All Assets", 0)},
        {S::Name, book, F::AcquiredThisYear, "", list(2, "Acquired This Year", 1)},
        {S::AssetCost, tax, F::AssetsSold, "", list(1, "Assets Sold", 2)},
        {S::AssetOWDV, book, F::AllAssets, "", list(0, "All Assets", 3)},
        {S::AssetOWDV, tax, F::AllAssets, "", list(0, "All Assets", 4)},
        {S::AssetID, book, F::Headers, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.sort) << " " << c.lookup);
        AssetListView view(file_);
        view.SetValues(c.values);
        view.SetSort(c.sort);
        view.SetFilter(c.filter);
        if (*c.lookup) {
            view.TypeInLookup(c.lookup);
            view.LeaveLookup();
        }
        EXPECT_EQ(view.PrintRequest(), c.request);
        EXPECT_EQ(view.CanPrint(), c.request.has_value());
    }
    // Without the report right nothing prints.
    file_.MutableState().Rights.CanReport = false;
    EXPECT_FALSE(AssetListView(file_).CanPrint());
}

// Adding an asset not yet labelled asks nothing and informs with the new total. A repeat add asks
// a confirm: No leaves the count at 1 and returns not ok, Yes adds a second label for the same
// asset.
TEST_F(AssetListViewTest, OneAssetAddsALabelAskingWhenItIsAlreadySelected) {
    AssetListView view(file_);
    view.SetSort(AssetListSort::AssetID);
    const AssetListRow* lathe = Find(view, "0000000007");
    ASSERT_NE(lathe, nullptr);
    EXPECT_TRUE(view.AddLabel(*lathe).ok);
    EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Inform).back(),
              "Asset 0000000007 added to Barcode list.\nThere are now 1 Barcode labels selected "
              "for printing.");

    prompter_.Script({Answer::No, Answer::Yes});
    EXPECT_FALSE(view.AddLabel(*lathe).ok);
    EXPECT_EQ(Labels(), 1);
    EXPECT_TRUE(view.AddLabel(*lathe).ok);
    EXPECT_EQ(Labels(), 2);
    const auto asked = prompter_.Texts(RecordingPrompter::Kind::Confirm);
    // Two confirms, one for each repeat add; the first add raised none.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0],
              "This asset is already selected for printing. Do you want to add it anyway?");
    EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Inform).back(),
              "Asset 0000000007 added to Barcode list.\nThere are now 2 Barcode labels selected "
              "for printing.");
}

// Three labels for Lathe already exist, so adding all listed rows asks whether to replace them.
TEST_F(AssetListViewTest, AllListedReplacesTheLabelsWithTheDetailRowsThatPassLookFor) {
    file_.Db().Execute("INSERT INTO tblLabel (Label_Asset_Seq) VALUES (11), (11), (11)");
    AssetListView view(file_);
    view.SetSort(AssetListSort::AssetID);
    view.SetLookFor("0");  // every row, the headers too

    // No keeps what was selected.
    prompter_.Script({Answer::No});
    // No leaves the three existing labels untouched and returns not ok.
    EXPECT_FALSE(view.AddAllListedLabels().ok);
    EXPECT_EQ(Labels(), 3);

    prompter_.Script({Answer::Yes, Answer::Yes});
    ASSERT_TRUE(view.AddAllListedLabels().ok);
    // Of the 10 rows listed for "0", only the 8 detail assets get labels, and the three earlier
    // labels are gone.
    EXPECT_EQ(Labels(), 8);  // the two headers are not labelled
    EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Confirm).back(),
              "Adding all selected Assets to Barcode List will clear any already selected. Do "
              "you want to add it anyway?");

    // After narrowing to "A1", a second add-all replaces the 8 labels with the two rows now
    // listed. The scripted answers hold a second Yes for it.
    view.SetLookFor("A1");
    ASSERT_TRUE(view.AddAllListedLabels().ok);
    std::vector<int64_t> labelled;
    // Ordered by Label_Seq, so the expectation also fixes the order the labels were added in.
    auto st = file_.Db().Prepare("SELECT Label_Asset_Seq FROM tblLabel ORDER BY Label_Seq");
    while (st.Step()) labelled.push_back(st.Int(0));
    EXPECT_EQ(labelled, (std::vector<int64_t>{17, 19}));
    EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Inform).back(),
              "Selected Assets added to Barcode list.\nThere are now 2 Barcode labels selected "
              "for printing.");
}

// Changes tblAssetList behind the view's back. Refresh then re-reads it, and the new text keeps
// Lathe's 4-space indent under Workshop.
TEST_F(AssetListViewTest, RefreshRereadsWhatOtherScreensChanged) {
    AssetListView view(file_);
    view.SetSort(AssetListSort::AssetID);
    file_.Db().Execute(
        "UPDATE tblAssetList SET AssetList_Description = 'Big Lathe' WHERE AssetList_Asset_Seq = "
        "11");
    ASSERT_TRUE(view.Refresh());
    EXPECT_EQ(Find(view, "0000000007")->description, "    Big Lathe");
}

// Without a backspace, the selection starts at the caret and runs to the end: caret 2 of 5 selects
// 3. A backspace moves the start back one, but not below 0, and selects the rest: caret 2 of 5
// gives start 1 and length 4. An empty text selects nothing.
TEST(AssetListTypeAhead, CaretGoesBackOneAfterABackspaceWithTheRestSelected) {
    struct Case {
        int caret;
        bool backspace;
        int length;
        int start;
        int selected;
    };
    const std::vector<Case> cases = {
        {2, false, 5, 2, 3}, {5, false, 5, 5, 0}, {2, true, 5, 1, 4},
        {0, true, 3, 0, 3},  {0, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.caret << " " << c.backspace);
        const TypeAheadSelection s = TypeAheadSelectionAfterKey(c.caret, c.backspace, c.length);
        EXPECT_EQ(s.start, c.start);
        EXPECT_EQ(s.length, c.selected);
    }
}

}  // namespace
}  // namespace quillfen
