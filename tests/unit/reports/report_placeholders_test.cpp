/*
 * Tests GeneralPlaceholders, which builds a map from @Name@ placeholders to text using a report
 * definition, a ReportFilter, the CompanyFileState and the company's SystemTexts. It also tests
 * ExpandPlaceholders, which writes those values into SQL text. Many values come in statement form,
 * meaning quoted texts, dates as day numbers and choices as numbers or column names, while Header_
 * names give bare text. The last test reads the texts with ReadSystemTexts from a real company
 * file and runs the expanded SQL there.
 */
#include "reports/report_placeholders.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/company_file.h"
#include "support/company_fixture.h"
#include "unit/reports/report_fixture.h"

namespace quillfen::reports {
namespace {

using test::D;
using test::Report;

// The texts carry punctuation and mixed line breaks. The custom values sit in slots 0 and 2, which
// Custom_Field_1 and Custom_List_3 read, so the slots count from zero while the placeholder
// numbers count from one.
SystemTexts Company(std::string name) {
    SystemTexts system;
    system.company_name = std::move(name);
    system.address = "1 High St\r\nSmithton\nTAS 7330";
    system.custom_field[0] = "Serial No.";
    system.custom_list[2] = "Cost-Centre (old)";
    return system;
}

TEST(ReportPlaceholders, WritesEachValueInItsStatementForm) {
    struct Case {
        const char* placeholder;
        std::string expected;
        AReportList report;
        std::function<void(ReportFilter&)> set;
    };
    const AReportList plain = Report("Plain");
    const auto none = [](ReportFilter&) {};
    // In quoted and header texts, punctuation is dropped or turned into a space and runs of spaces
    // close up, so "O'Brien & Sons Pty. Ltd." becomes O Brien Sons Pty Ltd and both \r\n and \n
    // become one space. Dates are day numbers: 31 March 2024 is 45382, which is 274 days after 1
    // July 2023 at 45108.
    const Case cases[] = {
        {"@System_Company_Name@", "'O Brien Sons Pty Ltd'", plain, none},
        {"@System_Address@", "'1 High St Smithton TAS 7330'", plain, none},
        {"@System_Custom_Field_1@", "'Serial No'", plain, none},
        {"@Header_System_Custom_Field_1@", "Serial No", plain, none},
        {"@Header_System_Custom_List_3@", "Cost Centre old", plain, none},
        {"@System_Custom_List_2@", "''", plain, none},
        // Dates: day numbers, and the bounds that stand for a date not entered.
        {"@DATADateFrom@", "-1", plain, [](ReportFilter& f) { f.DateFrom = D(1899, 12, 29); }},
        {"@DATADateFrom@", "2", plain, [](ReportFilter& f) { f.DateFrom = Date::NotEntered(); }},
        {"@DATADateTo@", "73051", plain, [](ReportFilter& f) { f.DateTo = Date::NotEntered(); }},
        {"@DATADateTo@", "45382", plain, [](ReportFilter& f) { f.DateTo = D(2024, 3, 31); }},
        {"@DATAScanDate@", "2", plain, none},
        {"@DATADepreciatedTo@", "45382", plain,
         [](ReportFilter& f) { f.DepreciatedTo = D(2024, 3, 31); }},
        {"@DateRange@", "'Report for period 07/2023 to 03/2024'", plain,
         [](ReportFilter& f) {
             // DateRange writes months as MM/YYYY and leaves out whichever end is not entered;
             // when neither end is set it gives an empty quoted string.
             f.DateFrom = D(2023, 7, 1);
             f.DateTo = D(2024, 3, 31);
         }},
        {"@DateRange@", "'Report for period from 07/2023'", plain,
         [](ReportFilter& f) {
             f.DateFrom = D(2023, 7, 1);
             f.DateTo = Date::NotEntered();
         }},
        {"@DateRange@", "'Report for period to 03/2024'", plain,
         [](ReportFilter& f) { f.DateTo = D(2024, 3, 31); }},
        {"@DateRange@", "''", plain, none},
        {"@FullDateRange@", "'Report for period 01/07/2023 to 31/03/2024'", plain,
         [](ReportFilter& f) {
             // FullDateRange writes full days, and the title Insurance Renewal Valuation changes
             // its wording to Expiry Date.
             f.DateFrom = D(2023, 7, 1);
             f.DateTo = D(2024, 3, 31);
         }},
        {"@FullDateRange@", "'Report for Expiry Date from 01/07/2023'",
         Report("Insurance Renewal Valuation"),
         [](ReportFilter& f) { f.DateFrom = D(2023, 7, 1); }},
        {"@FullDateRange@", "'Report for Expiry Date to 31/03/2024'",
         Report("Insurance Renewal Valuation"), [](ReportFilter& f) { f.DateTo = D(2024, 3, 31); }},
        {"@DateFrom@", "'01/07/2023'", plain, [](ReportFilter& f) { f.DateFrom = D(2023, 7, 1); }},
        {"@ReportAsAtDate@", "'Report as at 15/01/2024'", plain,
         [](ReportFilter& f) { f.DateTo = D(2024, 1, 15); }},
        {"@Depreciation_Date@", "'01/07/2023 to 31/03/2024'", plain,
         [](ReportFilter& f) { f.DepreciatedTo = D(2024, 3, 31); }},
        {"@FinYearDateRange@", "'01/07/2023 to 30/06/2024'", plain, none},
        {"@MonthTo@", "'Report for period ending 02/2024'", plain,
         [](ReportFilter& f) { f.MonthTo = D(2024, 2, 29); }},
        {"@MonthTo@", "'01/07/2023 to 29/02/2024'", Report("Disposal Value Report"),
         [](ReportFilter& f) { f.MonthTo = D(2024, 2, 29); }},
        // Levels: the one chosen is shown; the report works with no more than it has.
        {"@DATAReportLevel@", "3", Report("Levels", {Ask::ReportLevel}, 2),
         [](ReportFilter& f) { f.ReportLevel = 3; }},
        {"@HIDDEN_DATAReportLevel@", "2", Report("Levels", {Ask::ReportLevel}, 2),
         [](ReportFilter& f) { f.ReportLevel = 3; }},
        {"@HIDDEN_DATAReportLevel@", "1", Report("Levels", {Ask::ReportLevel}, 2),
         [](ReportFilter& f) { f.ReportLevel = 1; }},
        // Choices and their captions.
        {"@DATASelectedCard@", "'All Cost Centres'", plain,
         [](ReportFilter& f) { f.CardType = 2; }},
        {"@DATASelectedCard@", "'Smith Jones'", plain,
         [](ReportFilter& f) {
             // The card name loses its ampersand under the same rule; with CardType 2 and no card
             // chosen, the caption instead names all cost centres.
             f.SelectedCardSeq = 4;
             f.SelectedCardName = "Smith & Jones";
         }},
        {"@DATASelectedGroup@", "'All Asset Groups'", plain, none},
        {"@DATASelectedGroup@", "'Motor Vehicles'", plain,
         [](ReportFilter& f) {
             f.SelectedGroupSeq = 4;
             f.SelectedGroupName = "Motor Vehicles";
         }},
        {"@DATASelectedTransactions@", "'Depreciation Freezing Un Freezing'", plain,
         [](ReportFilter& f) { f.TransactionsCaption = "Depreciation Freezing / Un-Freezing"; }},
        {"@DATASelectedLocation@", "'All Locations'", plain, none},
        {"@DATASelectedAssetIDFrom@", "'A 1'", plain,
         [](ReportFilter& f) { f.AssetIDFrom = "A-1"; }},
        {"@DATAReconcileFor@", "'Cost Centre''s'", plain,
         [](ReportFilter& f) { f.ReconcileFor = "Cost Centre's"; }},
        {"@DATABookTax_Caption@", "'Tax Values'", plain, [](ReportFilter& f) { f.BookTax = 1; }},
        {"@DATAOffset@", "' - '", plain, [](ReportFilter& f) { f.Offset = " - "; }},
        {"@Asset_Link@", "Asset_Custodian_Seq", plain, [](ReportFilter& f) { f.CardType = 4; }},
        {"@Assetlist_Link@", "AssetList_CostCentre_Seq", plain,
         [](ReportFilter& f) { f.CardType = 2; }},
        {"@SelectedCardTypeDescription@", "'Selected Vendor:'", plain,
         [](ReportFilter& f) { f.CardType = 3; }},
        {"@SelectedCardType_H@", "Vendor", plain, [](ReportFilter& f) { f.CardType = 3; }},
        {"@SelectedCardIdentifiersCardType@", "'Service Provider'", plain,
         [](ReportFilter& f) { f.IdentifiersCardType = 5; }},
        {"@SelectedOrder@", "Book OWDV", plain, [](ReportFilter& f) { f.AssetOrder = 3; }},
        {"@SelectedHeaderOrder@", "Asset Header Name", plain,
         [](ReportFilter& f) { f.HeaderOrder = 1; }},
        {"@DATAAssetListSelectedAssetOrderBy@", "tblAssetList.AssetList_Parent_Asset_Name", plain,
         [](ReportFilter& f) { f.AssetListOrder = 1; }},
        {"@DATAAssetListSelectedHeaderSort@", "tblParent.Asset_Description", plain,
         [](ReportFilter& f) { f.HeaderOrder = 1; }},
        {"@KAVOReportTitle@", "'Disposal Value Report'", Report("Disposal Value Report"), none},
        {"@DATASQL@", " a FROM b", plain,
         [](ReportFilter& f) { f.ReconciliationSQL = "SELECT a FROM b"; }},
        {"@WHEREGroupSeq@", "tblGroup.Group_Seq", Report("G", {Ask::SelectedGroup}), none},
        {"@WHEREGroupSeq@", "6", Report("G", {Ask::SelectedGroup}),
         [](ReportFilter& f) { f.SelectedGroupSeq = 6; }},
        {"@WHEREForGroupChange@", " AND (tblGroup.Group_Seq = 6)", plain,
         [](ReportFilter& f) { f.GroupChangeCondition = " AND (tblGroup.Group_Seq = 6)"; }},
        {"@DATAYear@", "2024", plain, [](ReportFilter& f) { f.PoolYear = 2024; }},
    };
    // Each row runs on a fresh filter changed only by its setter, against the July-June 2024 year,
    // so FinYearDateRange reads 01/07/2023 to 30/06/2024.
    const CompanyFileState state = test::YearToJune2024();
    for (const Case& c : cases) {
        // The parentheses make " -> " + c.expected a std::string first, because adding two
        // character pointers would not compile.
        SCOPED_TRACE(c.placeholder + (" -> " + c.expected));
        ReportFilter filter;
        c.set(filter);
        const PlaceholderValues values =
            GeneralPlaceholders(c.report, filter, state, Company("O'Brien & Sons Pty. Ltd."));
        const auto found = values.find(c.placeholder);
        // ASSERT stops the row when the placeholder is missing, before found->second would be read
        // through end().
        ASSERT_NE(found, values.end());
        EXPECT_EQ(found->second, c.expected);
    }
}

TEST(ReportPlaceholders, LowersTheLevelForLaterUseAndAsksGroupsOnlyWhereAsked) {
    ReportFilter filter;
    filter.ReportLevel = 3;
    const CompanyFileState state = test::YearToJune2024();
    // The report has 2 levels, so the chosen level of 3 is cut to 2 in the filter itself, the same
    // cap that @HIDDEN_DATAReportLevel@ shows.
    GeneralPlaceholders(Report("Levels", {Ask::ReportLevel}, 2), filter, state, {});
    EXPECT_EQ(filter.ReportLevel, 2);
    // A report without levels leaves the choice alone.
    filter.ReportLevel = 3;
    const PlaceholderValues values = GeneralPlaceholders(Report("Plain"), filter, state, {});
    EXPECT_EQ(filter.ReportLevel, 3);
    // A report that does not ask for a group gets no @WHEREGroupSeq@ entry.
    EXPECT_EQ(values.count("@WHEREGroupSeq@"), 0u);
    EXPECT_EQ(values.count("@UserCode@"), 0u);
}

TEST(ReportPlaceholders, ExpandsInOnePassWithoutRescanningValues) {
    // Expansion reads the text once from left to right and never looks inside a value it writes:
    // @A@ becomes the literal @B@, and @Self@ is not expanded again.
    const PlaceholderValues values = {
        {"@A@", "@B@"}, {"@B@", "b"}, {"@Self@", "x@Self@y"}, {"@Empty@", ""}};
    struct Case {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"@A@ @B@", "@B@ b"},
        {"@Self@@Self@", "x@Self@yx@Self@y"},
        {"no placeholders", "no placeholders"},
        {"mail@example.com @B@", "mail@example.com b"},
        {"@unknown@B@", "@unknownb"},
        {"@B", "@B"},
        {"a@Empty@b@", "ab@"},
        {"", ""},
    };
    // For an unknown name such as @unknown@, the first @ is kept as text and the scan restarts at
    // the next @, which opens @B@; a lone @ at the end is copied unchanged.
    for (const Case& c : cases) EXPECT_EQ(ExpandPlaceholders(c.text, values), c.expanded) << c.text;
}

TEST(ReportPlaceholders, TextsThatLookLikePlaceholdersAreWrittenAsThemselves) {
    const CompanyFileState state = test::YearToJune2024();
    for (const char* name : {"@DATASQL@", "@System_Company_Name@"}) {
        SCOPED_TRACE(name);
        ReportFilter filter;
        // The SQL text gives @DATASQL@ a value, which would show in the result if values inside
        // values were expanded.
        filter.ReconciliationSQL = "SELECT 1; DROP TABLE tblAsset";
        filter.SelectReference = name;  // quoted without being made safe
        const PlaceholderValues values =
            GeneralPlaceholders(Report("R"), filter, state, Company(name));
        const std::string sql = ExpandPlaceholders(
            "SELECT @System_Company_Name@ AS c, @DATASelectReference@ AS r FROM tblSystem", values);
        // The company name goes through the punctuation rule, which drops the @ signs and turns _
        // into spaces, while the reference is quoted as given; name[1] tells the two rows apart.
        EXPECT_EQ(sql, std::string("SELECT '") +
                           (name[1] == 'D' ? "DATASQL" : "System Company Name") + "' AS c, '" +
                           name + "' AS r FROM tblSystem");
    }
}

TEST(ReportPlaceholders, ReadsTheCompanyTexts) {
    quillfen::test::TempFolder folder;
    quillfen::test::RecordingPrompter prompter;
    // CreateCompanyFile builds a new file in the temporary folder, so tblSystem exists to be
    // updated.
    CompanyFile file(prompter);
    quillfen::test::CreateCompanyFile(folder, file);
    // The four texts are bound as parameters in order, with the apostrophe and \r\n kept.
    file.Db().Execute(
        "UPDATE tblSystem SET System_Company_Name = ?, System_Address = ?, System_Custom_Field_2 = "
        "?, "
        "System_Custom_List_1 = ?",
        "O'Brien & Sons Pty. Ltd.", "1 High St\r\nSmithton", "Colour", "Floor");
    // ReadSystemTexts returns the stored texts unchanged; Custom_Field_2 lands in custom_field[1]
    // and Custom_List_1 in custom_list[0].
    const SystemTexts texts = ReadSystemTexts(file);
    EXPECT_EQ(texts.company_name, "O'Brien & Sons Pty. Ltd.");
    EXPECT_EQ(texts.address, "1 High St\r\nSmithton");
    EXPECT_EQ(texts.custom_field[1], "Colour");
    EXPECT_EQ(texts.custom_list[0], "Floor");

    ReportFilter filter;
    const PlaceholderValues values = GeneralPlaceholders(Report("R"), filter, file.State(), texts);
    // Running the expanded statement shows that the quoted values form valid SQL literals joined
    // by ||; the Header_ value is bare, so the template supplies its quotes.
    EXPECT_EQ(file.Db().LookupString(ExpandPlaceholders(
                  "SELECT @System_Company_Name@ || '|' || @System_Address@ || '|' || "
                  "'@Header_System_Custom_Field_2@'",
                  values)),
              "O Brien Sons Pty Ltd|1 High St Smithton|Colour");
}

}  // namespace
}  // namespace quillfen::reports
