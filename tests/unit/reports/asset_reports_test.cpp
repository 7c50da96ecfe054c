// The rows the shipped asset, card and maintenance reports give on a small register: the
// sample company with a few disposals, dates, cards, a header and transactions set on it.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "data/company_file.h"
#include "model/sample_company.h"
#include "reports/report_data.h"
#include "reports/report_definition.h"
#include "reports/report_filter.h"
#include "reports/report_text.h"
#include "support/company_fixture.h"
#include "support/recording_prompter.h"

namespace quillfen::reports {
namespace {

// The sample company's year runs from 1 July 2025 to 30 June 2026.
const Date kToday = Date::FromYMD(2025, 9, 3);

// Each test gets a fresh sample company in a temporary folder, opened through a CompanyFile that
// reports through a recording prompter, with the filter reset for kToday. Tests then change the
// database directly, set the filter and run a report by its title.
class AssetReportsTest : public ::testing::Test {
protected:
    // A fatal assertion here stops the test body from running, so no test runs against a missing
    // or unopened file.
    void SetUp() override {
        const std::string path = folder_.File("SAMPLE.DAT");
        const NewCompanyFileResult created = CreateSampleCompany(path, true, kToday);
        ASSERT_TRUE(created.ok) << created.message;
        ASSERT_TRUE(file_.OpenFile(path));
        // ResetReportFilter takes the open file's state (its financial year), so it has to come
        // after OpenFile succeeds.
        ResetReportFilter(filter_, file_.State(), kToday);
    }

    // Finds an asset's sequence number by its exact description as the sample company seeds it, so
    // the tests never depend on the order the sample inserts rows.
    int64_t AssetSeq(const std::string& description) {
        return file_.LookupInteger("SELECT Asset_Seq FROM tblAsset WHERE Asset_Description = ?",
                                   description);
    }
    // Day offsets count from the first day of the financial year. Day 0 is 01/07/2025, day 60 is
    // 30/08/2025 (31 days of July, then 30 of August) and day 180 is 28/12/2025.
    Date YearDay(int days) const { return file_.State().FinYearStart.AddDays(days); }

    // Failures are recorded with EXPECT rather than ASSERT, so the data is still returned and the
    // column checks that follow report what came back.
    ReportData Run(const std::string& title) {
        std::string error;
        const ReportDefinitions* definitions = SharedReportDefinitions(error);
        EXPECT_NE(definitions, nullptr) << error;
        ReportOptions options;
        options.today = kToday;
        FillResult result = FillReportData(file_, *definitions, title, filter_, options);
        EXPECT_TRUE(result.ok) << result.message;
        // The data is moved out of the local result rather than copied.
        return std::move(result.data);
    }

    // One column of every row, as text (dates and money in their plain forms).
    static std::vector<std::string> Column(const ReportTable& table, const std::string& name) {
        // ColumnIndex gives -1 for an unknown name. The column name is then reported and an empty
        // list is returned, so the comparison fails instead of indexing out of range.
        const int index = table.ColumnIndex(name);
        EXPECT_NE(index, -1) << name;
        std::vector<std::string> values;
        if (index < 0) return values;
        for (const auto& row : table.rows) {
            const sql::Value& value = row[static_cast<size_t>(index)];
            // Text passes through unchanged. Money uses its plain form, so 12000.00 becomes
            // "12000" and 250.50 becomes "250.5". Unentered dates and nulls become "", and any
            // other alternative becomes "?" so that it stands out.
            if (const auto* text = std::get_if<std::string>(&value)) values.push_back(*text);
            else if (const auto* money = std::get_if<Money>(&value)) values.push_back(money->ToPlainString());
            else if (const auto* date = std::get_if<Date>(&value)) values.push_back(date->IsEntered() ? DisplayDate(*date) : "");
            else if (const auto* number = std::get_if<int64_t>(&value)) values.push_back(std::to_string(*number));
            else if (std::holds_alternative<sql::Null>(value)) values.push_back("");
            else values.push_back("?");
        }
        return values;
    }

    test::TempFolder folder_;
    test::RecordingPrompter prompter_;
    // CompanyFile is built with prompter_. Members are initialised in declaration order, so the
    // prompter must be declared above it.
    CompanyFile file_{prompter_};
    ReportFilter filter_;
};

// The range ends at day 180, so the compressor sold on day 200 is left out. The rest sort by sale
// date: forklift on day 100 (09/10/2025), laptops on day 150 (28/11/2025), photocopier on day 170
// (18/12/2025).
TEST_F(AssetReportsTest, AssetsDisposedAreGroupedByTheMonthTheyWereSold) {
    // Sold in a different order from the one they were bought in; one after the range.
    struct Disposal {
        const char* asset;
        int sold_day;
        bool written_off;
        const char* amount;
    };
    const Disposal disposals[] = {
        {"Photocopier", 170, false, "1500.00"},
        {"Laptop computers (3)", 150, true, "0"},
        {"Forklift", 100, false, "12000.00"},
        {"Workshop compressor", 200, false, "900.00"},
    };
    for (const Disposal& d : disposals) {
        // Sold and written off are always set as opposites. A written-off asset shows "Written
        // Off" with a sale amount of 0.
        file_.Db().Execute(
            "UPDATE tblAsset SET Asset_Sold = ?, Asset_Written_Off = ?, Asset_Date_Sold = ?, "
            "Asset_Sale_Amount = ? WHERE Asset_Seq = ?",
            !d.written_off, d.written_off, YearDay(d.sold_day), *Money::Parse(d.amount),
            AssetSeq(d.asset));
    }
    // The Period text repeats both ends of this range in the expected rows.
    filter_.DateFrom = file_.State().FinYearStart;
    filter_.DateTo = YearDay(180);  // 28/12/2025

    const ReportData data = Run("Assets Disposed");
    EXPECT_EQ(Column(data.master, "Asset_Description"),
              (std::vector<std::string>{"Forklift", "Laptop computers (3)", "Photocopier"}));
    EXPECT_EQ(Column(data.master, "Month_Sold"),
              (std::vector<std::string>{"10/2025", "11/2025", "12/2025"}));
    EXPECT_EQ(Column(data.master, "Disposal"),
              (std::vector<std::string>{"Sold", "Written Off", "Sold"}));
    EXPECT_EQ(Column(data.master, "Asset_Sale_Amount"),
              (std::vector<std::string>{"12000", "0", "1500"}));
    EXPECT_EQ(Column(data.master, "Period"),
              (std::vector<std::string>(3, "Report for period 01/07/2025 to 28/12/2025")));
}

// The range has no start and ends on day 60. Day 60 is kept and day 61 is dropped. Also dropped
// are an asset with no date and a sold asset whose date lies inside the range. With no start date,
// the Period reads "Report for period to ...".
TEST_F(AssetReportsTest, ServiceAndWarrantyDueListOnlyTheDatesInTheRange) {
    struct Case {
        const char* title;
        const char* column;
    };
    const Case cases[] = {{"Service Due", "Asset_Next_Service_Due"},
                          {"Warranty Due", "Asset_Warranty_Date"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The date column is spliced into the SQL so that both reports are checked against the
        // same data. The values written for the first case stay in its column during the second
        // pass.
        const std::string set = std::string("UPDATE tblAsset SET ") + c.column + " = ? WHERE Asset_Seq = ?";
        file_.Db().Execute(set, YearDay(60), AssetSeq("Photocopier"));        // on the last day
        file_.Db().Execute(set, YearDay(20), AssetSeq("Delivery van"));
        file_.Db().Execute(set, YearDay(61), AssetSeq("Forklift"));           // the day after
        file_.Db().Execute(set, Date::NotEntered(), AssetSeq("Workshop compressor"));
        file_.Db().Execute("UPDATE tblAsset SET Asset_Sold = 1 WHERE Asset_Seq = ?",
                           AssetSeq("Reception desk and chairs"));
        file_.Db().Execute(set, YearDay(30), AssetSeq("Reception desk and chairs"));  // sold
        // An unentered DateFrom leaves the range open at its start.
        filter_.DateFrom = Date::NotEntered();
        filter_.DateTo = YearDay(60);

        const ReportData data = Run(c.title);
        EXPECT_EQ(Column(data.master, "Asset_Description"),
                  (std::vector<std::string>{"Delivery van", "Photocopier"}));
        EXPECT_EQ(Column(data.master, c.column), (std::vector<std::string>{"21/07/2025", "30/08/2025"}));
        EXPECT_EQ(Column(data.master, "Period"),
                  (std::vector<std::string>(2, "Report for period to 30/08/2025")));
    }
}

TEST_F(AssetReportsTest, AssetHistoryPrintsEachAssetsOwnTransactionsAndChargesUnderIt) {
    // The sample's own transactions (each asset's acquisition) count as saved.
    file_.Db().Execute("UPDATE tblTransaction SET Transaction_Saved = 1");
    const int64_t van = AssetSeq("Delivery van");
    const int64_t forklift = AssetSeq("Forklift");
    const char* add =
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date, "
        "Transaction_Description, Transaction_Sale_Amount, Transaction_Saved) VALUES (?, ?, ?, ?, ?, ?)";
    // The rows are inserted out of date order (days 90, 100, 80), so the history's order comes
    // from the report and not from insertion order.
    file_.Db().Execute(add, van, 3, YearDay(90), "Van sold", *Money::Parse("30000"), false);
    file_.Db().Execute(add, forklift, 6, YearDay(100), "Forklift written off", Money(), true);
    file_.Db().Execute(add, van, 7, YearDay(80), "Van revalued", Money(), false);
    // The balance is tied to the forklift by Balance_Asset_Seq, which is why it appears in sub[1]
    // under master row 1.
    file_.Db().Execute(
        "INSERT INTO tblBalance (Balance_Sold_Seq, Balance_Sold_ID, Balance_Asset_Seq, "
        "Balance_Amount, Balance_Due_Date) VALUES (?, ?, ?, ?, ?)",
        van, "0000000004", forklift, *Money::Parse("250.50"), YearDay(364));
    filter_.AssetIDFrom = "4";  // the van and the forklift
    filter_.AssetIDTo = "5";

    const ReportData data = Run("Asset History");
    ASSERT_EQ(Column(data.master, "Asset_Description"),
              (std::vector<std::string>{"Delivery van", "Forklift"}));
    // In date order under their own asset.
    EXPECT_EQ(Column(data.sub[0], "Transaction_Description"),
              (std::vector<std::string>{"Asset Acquisition", "Van revalued", "Van sold",
                                        "Asset Acquisition", "Forklift written off"}));
    // master_row gives, for each sub-row, the index of the master row it prints under. The first
    // three rows belong to the van at row 0 and the last two to the forklift at row 1.
    EXPECT_EQ(data.sub[0].master_row, (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(Column(data.sub[0], "Transaction_Type_Name").front(), "Asset Acquisition");
    EXPECT_EQ(Column(data.sub[1], "Balance_Amount"), (std::vector<std::string>{"250.5"}));
    EXPECT_EQ(data.sub[1].master_row, (std::vector<int>{1}));
    // Depreciated to the month chosen (September): the forklift, bought on 30/08/2025 for
    // 18,500.00 at 20% diminishing value, 32 days: 324.38, leaving 18,175.62.
    EXPECT_EQ(Column(data.master, "Depreciation_YTD").back(), "324.38");
    EXPECT_EQ(Column(data.master, "Closing_Value").back(), "18175.62");
    // The period runs from the start of the year to the end of kToday's month, September.
    EXPECT_EQ(Column(data.master, "Depreciation_Period").front(),
              "Depreciation for 01/07/2025 to 30/09/2025");

    // The session's transactions are the ones not yet saved.
    const ReportData session = Run("Session Report");
    // The written-off forklift row was inserted as saved, so it is absent. Only the van's two
    // unsaved rows are listed.
    EXPECT_EQ(Column(session.master, "Transaction_Description"),
              (std::vector<std::string>{"Van sold", "Van revalued"}));
    EXPECT_EQ(Column(session.master, "Transaction_Sale_Amount"), (std::vector<std::string>{"30000", "0"}));
}

TEST_F(AssetReportsTest, AssetListByCardFilesAssetsUnderTheChosenKindOfCard) {
    // The card type chooses which link the report files assets under. The "(No ...)" labels show
    // that type 1 goes with the asset's location and type 4 with its custodian.
    const char* add = "INSERT INTO tblCard (Card_Type, Card_Name, Card_First_Name) VALUES (?, ?, ?)";
    file_.Db().Execute(add, 1, "Warehouse", "");
    const int64_t warehouse = file_.Db().LastInsertRowId();
    file_.Db().Execute(add, 4, "Smith", "Jo");
    const int64_t jo = file_.Db().LastInsertRowId();
    file_.Db().Execute("UPDATE tblAsset SET Asset_Location_Seq = ?, Asset_Custodian_Seq = ? "
                       "WHERE Asset_Seq = ?",
                       warehouse, jo, AssetSeq("Forklift"));

    struct Case {
        int card_type;
        const char* card;
        const char* none;
    };
    // Each case sets only CardType. The forklift carries both cards, so it is filed under the
    // chosen one in each pass.
    for (const Case& c : {Case{1, "Warehouse", "(No Location)"}, Case{4, "Smith Jo", "(No Custodian)"}}) {
        SCOPED_TRACE(c.card);
        filter_.CardType = c.card_type;
        const ReportData data = Run("Asset List by Card");
        const std::vector<std::string> cards = Column(data.master, "Card_Name");
        const std::vector<std::string> assets = Column(data.master, "Sort_Asset_Description");
        // Six rows: five assets with no card of that kind, plus the forklift. Card_Name joins
        // surname and first name as "Smith Jo", and the warehouse's empty first name leaves just
        // "Warehouse".
        ASSERT_EQ(cards.size(), 6u);
        // Assets without a card come first (by group), the forklift under its card last.
        EXPECT_EQ(std::count(cards.begin(), cards.end(), c.none), 5);
        EXPECT_EQ(cards.back(), c.card);
        EXPECT_EQ(assets.back(), "Forklift");
    }
}

// A type 0 row with ID 'HQ' serves as the header, and two assets are moved under it through
// Asset_Parent_Seq.
TEST_F(AssetReportsTest, AssetListByHeaderFilesAssetsUnderTheirHeader) {
    file_.Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_ID_Numeric, Asset_Description) "
        "VALUES (0, 'HQ', 0, 'Head office')");
    const int64_t header = file_.Db().LastInsertRowId();
    file_.Db().Execute("UPDATE tblAsset SET Asset_Parent_Seq = ? WHERE Asset_Seq IN (?, ?)", header,
                       AssetSeq("Photocopier"), AssetSeq("Reception desk and chairs"));
    // Both HeaderOrder values must give the same result. Under either order, the header's last
    // asset is the reception desk (after Photocopier by name, ID 3 after ID 1).
    for (const int order : {0, 1}) {
        SCOPED_TRACE(order);
        filter_.HeaderOrder = order;
        const ReportData data = Run("Asset List by Header");
        const std::vector<std::string> headers = Column(data.master, "Header_Caption");
        ASSERT_EQ(headers.size(), 6u);
        EXPECT_EQ(std::count(headers.begin(), headers.end(), "(No Header)"), 4);
        // The header caption joins its ID and description with two spaces.
        EXPECT_EQ(headers.back(), "HQ  Head office");
        EXPECT_EQ(Column(data.master, "Asset_Description").back(), "Reception desk and chairs");
    }
}

// The header here has ID '7', which displays padded to "0000000007" like the sample's IDs.
TEST_F(AssetReportsTest, AssetListShowsHeadersWithTheirAssetsOnlyWhenOrderedByIDOrName) {
    file_.Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_ID_Numeric, Asset_Description) "
        "VALUES (0, '7', 7, 'Head office')");
    const int64_t header = file_.Db().LastInsertRowId();
    file_.Db().Execute("UPDATE tblAsset SET Asset_Parent_Seq = ? WHERE Asset_Seq IN (?, ?)", header,
                       AssetSeq("Photocopier"), AssetSeq("Reception desk and chairs"));
    struct Case {
        int order;
        std::vector<std::string> descriptions;
        std::vector<std::string> ids;
    };
    // With order 0, the top-level assets come in ID order, followed by the header and its children
    // prefixed " - ". With order 2, the six assets are sorted by description, with no header row
    // and no prefix.
    const Case cases[] = {
        {0,
         {"Laptop computers (3)", "Delivery van", "Forklift", "Workshop compressor", "Head office",
          " - Photocopier", " - Reception desk and chairs"},
         {"0000000002", "0000000004", "0000000005", "0000000006", "0000000007", "0000000001",
          "0000000003"}},
        {2,
         {"Delivery van", "Forklift", "Laptop computers (3)", "Photocopier", "Reception desk and chairs",
          "Workshop compressor"},
         {"0000000004", "0000000005", "0000000002", "0000000001", "0000000003", "0000000006"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        filter_.AssetOrder = c.order;
        const ReportData data = Run("Asset List");
        EXPECT_EQ(Column(data.master, "Description"), c.descriptions);
        EXPECT_EQ(Column(data.master, "Display_ID"), c.ids);
    }
}

}  // namespace
}  // namespace quillfen::reports
