/*
 * Tests ApplyReportFilter, which takes a report definition (a title plus the questions it asks),
 * the user's answers in a ReportFilter, the company-file state and the definition's SQL text. It
 * returns a FilteredReportSql holding ok, an error, the rewritten SQL and any depreciation
 * preparations. It also writes some results back into the filter: GroupChangeCondition, Offset,
 * DateFrom and DateTo. Its helpers SplitReportSql and JoinReportSql are tested directly, since the
 * rewrite depends on routing each line into the select, from, where, group, order or tail section
 * and joining them back. Most tests are tables of cases run one by one under SCOPED_TRACE.
 */
#include "reports/apply_report_filter.h"

#include <gtest/gtest.h>

#include <functional>

#include "unit/reports/report_fixture.h"

namespace quillfen::reports {
namespace {

using test::D;
using test::Report;

// The three parts of the base statement. Because kWhere is present, added conditions follow it as
// plain "AND" lines. Without it, a WHERE has to be opened first, as the ordering test shows.
constexpr const char* kSelect = "SELECT tblAsset.Asset_Seq, tblAsset.Asset_ID";
constexpr const char* kFrom =
    "FROM tblAsset INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq";
constexpr const char* kWhere = "WHERE tblAsset.Asset_Deleted = 0";

// Joins the lines with a newline between each pair and none at the end. For example, {"a", "b"}
// gives "a\nb", and an empty list gives an empty string.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines) {
        // The separator goes in only before the second and later lines, so the text never starts
        // with a newline.
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

// Each case sets only the answers its lambda assigns. The expected SQL is the base statement with
// the case's added lines after it, one per line. So any condition that is not expected, or that
// comes out in another order, fails the case.
TEST(ApplyReportFilter, BuildsTheConditionsAndOrderingsOfEachQuestion) {
    struct Case {
        const char* name;
        AReportList report;
        std::function<void(ReportFilter&)> answers;
        std::vector<std::string> added;  // lines after the definition's WHERE line
        // Expected value of filter.GroupChangeCondition after the call: the matching conditions
        // joined on one line, each with a leading space, or empty.
        std::string group_change;
        // Expected value of filter.Offset after the call. It stays empty unless the report sets
        // it, as the asset-list group case does with " - ".
        std::string offset = "";
    };
    // The "Asset List" title adds this line under its default order when a group is chosen.
    // Ordering by cost narrows it to the single type 128.
    const std::string asset_list_both_kinds =
        "AND (tblAsset.Asset_Asset_Type = 128 OR tblAsset.Asset_Asset_Type = 0)";
    // Across the cases, a numeric From with an empty To is used as both bounds on the unquoted
    // numeric column. A text value is quoted with its inner quote doubled. The group-change string
    // repeats the asset, card, group and depreciation conditions but never the transaction-type
    // condition.
    const Case cases[] = {
        {"numeric range, To empty",
         Report("Assets", {Ask::SelectedAsset}),
         [](ReportFilter& f) { f.AssetIDFrom = "12"; },
         {"AND (tblAsset.Asset_ID_Numeric >= 12)", "AND (tblAsset.Asset_ID_Numeric <= 12)"},
         " AND (tblAsset.Asset_ID_Numeric >= 12) AND (tblAsset.Asset_ID_Numeric <= 12)"},
        {"text range",
         Report("Assets", {Ask::SelectedAsset}),
         [](ReportFilter& f) {
             // Neither bound is a number, so both compare the text column Asset_ID in quotes.
             f.AssetIDFrom = "A-1";
             f.AssetIDTo = "B-9";
         },
         {"AND (tblAsset.Asset_ID >= 'A-1')", "AND (tblAsset.Asset_ID <= 'B-9')"},
         " AND (tblAsset.Asset_ID >= 'A-1') AND (tblAsset.Asset_ID <= 'B-9')"},
        {"a number to a text is a text range",
         Report("Assets", {Ask::SelectedAsset}),
         [](ReportFilter& f) {
             // One bound is text, so the whole range is treated as text and "10" is quoted. O'Neil
             // becomes 'O''Neil'.
             f.AssetIDFrom = "10";
             f.AssetIDTo = "O'Neil";
         },
         {"AND (tblAsset.Asset_ID >= '10')", "AND (tblAsset.Asset_ID <= 'O''Neil')"},
         " AND (tblAsset.Asset_ID >= '10') AND (tblAsset.Asset_ID <= 'O''Neil')"},
        {"a range the report does not ask is left out",
         Report("Assets", {Ask::SelectedGroup}),
         [](ReportFilter& f) { f.AssetIDFrom = "12"; },
         {},
         ""},
        {"all transactions",
         Report("Transactions", {Ask::Transactions}),
         [](ReportFilter&) {},
         {"AND ((tblTransaction.Transaction_Type = 1)",
          "  OR (tblTransaction.Transaction_Type = 3)",
          "  OR (tblTransaction.Transaction_Type = 4)",
          "  OR (tblTransaction.Transaction_Type = 5)",
          "  OR (tblTransaction.Transaction_Type = 17)",
          "  OR (tblTransaction.Transaction_Type = 18)",
          "  OR (tblTransaction.Transaction_Type = 6)",
          "  OR (tblTransaction.Transaction_Type = 7)",
          "  OR (tblTransaction.Transaction_Type = 2)",
          "  OR (tblTransaction.Transaction_Type = 11)",
          "  OR (tblTransaction.Transaction_Type = 12)",
          "  OR (tblTransaction.Transaction_Type = 13)",
          "  OR (tblTransaction.Transaction_Type = 21)",
          "  OR (tblTransaction.Transaction_Type = 20)",
          "  OR (tblTransaction.Transaction_Type = 22)",
          "  OR (tblTransaction.Transaction_Type = 23)",
          "  OR (tblTransaction.Transaction_Type = 9)",
          "  OR (tblTransaction.Transaction_Type = 24))"},
         ""},
        {"disposals",
         Report("Transactions", {Ask::Transactions}),
         [](ReportFilter& f) { f.TransactionsChoice = 2; },
         {"AND ((tblTransaction.Transaction_Type = 3)",
          "  OR (tblTransaction.Transaction_Type = 4)",
          "  OR (tblTransaction.Transaction_Type = 5)",
          "  OR (tblTransaction.Transaction_Type = 17)",
          "  OR (tblTransaction.Transaction_Type = 18))"},
         ""},
        {"one transaction type",
         Report("Transactions", {Ask::Transactions}),
         [](ReportFilter& f) { f.TransactionsChoice = 5; },
         {"AND (tblTransaction.Transaction_Type = 9)"},
         ""},
        {"freezing",
         Report("Transactions", {Ask::Transactions}),
         [](ReportFilter& f) { f.TransactionsChoice = 10; },
         {"AND ((tblTransaction.Transaction_Type = 26)",
          "  OR (tblTransaction.Transaction_Type = 27))"},
         ""},
        {"group changes, as the transaction list presets them",
         Report("Transactions", {Ask::Transactions}),
         [](ReportFilter& f) { f.TransactionsChoice = kChangeAssetGroupChoice; },
         {"AND (tblTransaction.Transaction_Type = 41)"},
         ""},
        {"acquisition journals",
         Report("Journals", {Ask::Journals}),
         [](ReportFilter& f) { f.JournalsChoice = 1; },
         {"AND (tblTransaction.Transaction_Type = 1)"},
         ""},
        {"transaction journals",
         Report("Journals", {Ask::Journals}),
         [](ReportFilter& f) { f.JournalsChoice = 2; },
         {"AND (tblTransaction.Transaction_Type > 1)"},
         ""},
        {"all journals", Report("Journals", {Ask::Journals}), [](ReportFilter&) {}, {}, ""},
        {"assets sold",
         Report("Assets", {Ask::AssetListSelectAssets}),
         [](ReportFilter& f) { f.AssetSelection = 1; },
         {"AND (NOT (tblAsset.Asset_Date_Sold IS NULL OR tblAsset.Asset_Date_Sold = -700000))"},
         ""},
        {"acquired this year",
         Report("Assets", {Ask::AssetListSelectAssets}),
         [](ReportFilter& f) { f.AssetSelection = 2; },
         {"AND (tblAsset.Asset_Date_Acquired >= 45108)"},
         ""},
        {"group on the asset list, listed with headers",
         Report("Asset List", {Ask::SelectedGroup}),
         [](ReportFilter& f) { f.SelectedGroupSeq = 4; },
         {asset_list_both_kinds,
          "AND ((tblAsset.Asset_Group_Seq = 4) OR ((tblAsset.Asset_Asset_Type = 0) AND "
          "EXISTS(SELECT 1 FROM tblAsset a1 WHERE a1.Asset_Group_Seq = 4 AND a1.Asset_Parent_Seq = "
          "tblAsset.Asset_Seq)))"},
         " AND (tblGroup.Group_Seq = 4)",
         " - "},
        {"group on the asset list by cost",
         Report("Asset List", {Ask::SelectedGroup}),
         [](ReportFilter& f) {
             // With AssetOrder 2 the asset list keeps only type 128. It also drops the EXISTS test
             // on child rows and leaves Offset empty, where the default order gives " - ".
             f.SelectedGroupSeq = 4;
             f.AssetOrder = 2;
         },
         {"AND (tblAsset.Asset_Asset_Type = 128)", "AND ((tblAsset.Asset_Group_Seq = 4))"},
         " AND (tblGroup.Group_Seq = 4)",
         ""},
        {"group on the list by asset group",
         Report("Asset List by Asset Group", {Ask::SelectedGroup}),
         [](ReportFilter& f) { f.SelectedGroupSeq = 4; },
         {"AND (tblAsset.Asset_Group_Seq = 4)"},
         " AND (tblGroup.Group_Seq = 4)"},
        {"group on another report",
         Report("Asset Group", {Ask::SelectedGroup}),
         [](ReportFilter& f) { f.SelectedGroupSeq = 4; },
         {"AND Group_Seq = 4"},
         " AND (tblGroup.Group_Seq = 4)"},
        {"card",
         Report("Cards", {Ask::SelectedCard}),
         [](ReportFilter& f) { f.SelectedCardSeq = 7; },
         {"AND (tblCard.Card_Seq = 7)"},
         " AND (tblCard.Card_Seq = 7)"},
        {"location",
         Report("Cards", {Ask::SelectedLocation}),
         [](ReportFilter& f) { f.SelectedLocationSeq = 9; },
         {"AND (tblAsset.Asset_Location_Seq = 9)"},
         ""},
        {"card identifiers",
         Report("Cards", {Ask::CardIdentifiersCardType, Ask::CardIdentifiersCardPostCode,
                          Ask::CardIdentifiersCardIdentifiers}),
         [](ReportFilter& f) {
             // The identifiers are split character by character, not by word. " A'é " yields three
             // instr tests, 'A', '''' and the two-byte 'é' kept whole, joined by OR. The
             // surrounding spaces yield nothing. The post code must match either of the two
             // post-code columns.
             f.IdentifiersCardType = 3;
             f.PostCode = "2000";
             f.Identifiers = " A'\xc3\xa9 ";
         },
         {"AND (tblCard.Card_Type = 3)",
          "AND ((tblCard.Card_PostCode = '2000') OR (tblCard.Card_PostCode2 = '2000'))", "AND (",
          "( instr(tblCard.Card_Identifiers, 'A') > 0)", "OR",
          "( instr(tblCard.Card_Identifiers, '''') > 0)", "OR",
          "( instr(tblCard.Card_Identifiers, '\xc3\xa9') > 0)", ")"},
         ""},
        {"blank identifiers and post code",
         Report("Cards", {Ask::CardIdentifiersCardPostCode, Ask::CardIdentifiersCardIdentifiers}),
         [](ReportFilter& f) {
             // Answers that are only whitespace count as not given, so no post-code or identifier
             // condition is added.
             f.PostCode = "  ";
             f.Identifiers = " ";
         },
         {},
         ""},
        {"full depreciation on purchase, book",
         Report("Assets", {Ask::DepnMethod}),
         [](ReportFilter& f) { f.DepnMethodChoice = 1; },
         {"AND (tblAsset.Asset_Book_Depreciation_Method = 3) AND (tblAsset.Asset_Date_Acquired >= "
          "45108)"},
         " AND (tblAsset.Asset_Book_Depreciation_Method = 3) AND (tblAsset.Asset_Date_Acquired >= "
         "45108)"},
        {"prime cost and diminishing value, tax",
         Report("Assets", {Ask::DepnMethod}),
         [](ReportFilter& f) {
             // BookTax 1 switches to the tax depreciation column. Choice 2 compares with "<= 1"
             // rather than testing for one method.
             f.DepnMethodChoice = 2;
             f.BookTax = 1;
         },
         {"AND (tblAsset.Asset_Tax_Depreciation_Method <= 1)"},
         " AND (tblAsset.Asset_Tax_Depreciation_Method <= 1)"},
        {"conditions in their order",
         Report("Assets",
                {Ask::DepnMethod, Ask::Transactions, Ask::SelectedCard, Ask::SelectedAsset}),
         [](ReportFilter& f) {
             // Four questions are answered at once. The conditions come out in the reverse of the
             // order the questions are listed: asset ID, card, transaction type, then depreciation
             // method.
             f.DepnMethodChoice = 2;
             f.TransactionsChoice = 1;
             f.SelectedCardSeq = 2;
             f.AssetIDFrom = "A";
         },
         {"AND (tblAsset.Asset_ID >= 'A')", "AND (tblAsset.Asset_ID <= 'A')",
          "AND (tblCard.Card_Seq = 2)", "AND (tblTransaction.Transaction_Type = 1)",
          "AND (tblAsset.Asset_Book_Depreciation_Method <= 1)"},
         " AND (tblAsset.Asset_ID >= 'A') AND (tblAsset.Asset_ID <= 'A') AND (tblCard.Card_Seq = "
         "2) "
         "AND (tblAsset.Asset_Book_Depreciation_Method <= 1)"},
    };
    // One fixture state is shared by every case. The date conditions above come from it, not from
    // the answers.
    const CompanyFileState state = test::YearToJune2024();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFilter filter;
        // Seeding both outputs with "stale" shows that the call overwrites them on every run, and
        // empties them when no question sets them.
        filter.GroupChangeCondition = "stale";
        filter.Offset = "stale";
        // Answers are applied after the seeding, so a case's lambda could still set these fields
        // before the call.
        c.answers(filter);
        const FilteredReportSql built =
            ApplyReportFilter(c.report, filter, state, Lines({kSelect, kFrom, kWhere}));
        // ASSERT stops this case at once and prints the reason, since a failed build has no SQL
        // worth comparing.
        ASSERT_TRUE(built.ok) << built.error;
        std::string expected = Lines({kSelect, kFrom, kWhere});
        for (const std::string& line : c.added) expected += "\n" + line;
        EXPECT_EQ(built.sql, expected);
        EXPECT_EQ(filter.GroupChangeCondition, c.group_change);
        EXPECT_EQ(filter.Offset, c.offset);
    }
}

// Ordering depends on both the title and the question asked. An ORDER BY is added only for the
// titles and order numbers listed. "Asset Group" with order 1 gets none.
TEST(ApplyReportFilter, AddsTheChosenOrdering) {
    struct Case {
        const char* title;
        Ask ask;
        int order;
        std::string ordering;
    } cases[] = {
        {"Asset List by Asset Group", Ask::AssetListSelectedAssetOrderBy, 0,
         "ORDER BY Group_Name, Sort_AssetID"},
        {"Asset List by Asset Group", Ask::AssetListSelectedAssetOrderBy, 1,
         "ORDER BY Group_Name, Sort_Asset_Description"},
        {"Asset List by Card", Ask::AssetListSelectedAssetOrderBy, 0,
         "ORDER BY Card_Name, Group_Name, Sort_AssetID"},
        {"Asset List by Card", Ask::AssetListSelectedAssetOrderBy, 1,
         "ORDER BY Card_Name, Group_Name, Sort_Asset_Description"},
        {"Asset Group", Ask::AssetListSelectedAssetOrderBy, 1, ""},
        {"Asset Register", Ask::AssetListSelectedAssetsSort, 0,
         "ORDER BY tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID"},
        {"Asset Register", Ask::AssetListSelectedAssetsSort, 1,
         "ORDER BY tblAsset.Asset_Description"},
        {"Asset Register", Ask::AssetListSelectedAssetsSort, 2,
         "ORDER BY tblAsset.Asset_Cost DESC"},
        {"Asset List", Ask::AssetListSelectedAssetsSort, 3,
         "ORDER BY tblAsset.Asset_Book_OWDV DESC"},
        {"Asset Register", Ask::AssetListSelectedAssetsSort, 4,
         "ORDER BY tblAsset.Asset_Tax_OWDV DESC"},
    };
    const CompanyFileState state = test::YearToJune2024();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.order));
        ReportFilter filter;
        // Both order fields get the case's number, so a case works whichever field its question
        // reads. AssetOrder is the one the AssetListSelectedAssetsSort question reads here.
        filter.AssetListOrder = c.order;
        filter.AssetOrder = c.order;
        const FilteredReportSql built =
            ApplyReportFilter(Report(c.title, {c.ask}), filter, state, Lines({kSelect, kFrom}));
        ASSERT_TRUE(built.ok);
        const std::string statement = Lines({kSelect, kFrom});
        // "Asset List" also limits the kinds of asset listed.
        const std::string kinds = std::string(c.title) == "Asset List"
                                      ? "\nWHERE 1 = 1\nAND (tblAsset.Asset_Asset_Type = 128)"
                                      : "";
        // Pieces are added in order: the opened WHERE with the kind line, then the ordering on a
        // line of its own, or nothing when the case expects no ordering.
        EXPECT_EQ(built.sql, statement + kinds + (c.ordering.empty() ? "" : "\n" + c.ordering));
    }
}

// The definition's own ORDER BY line keeps its terms but loses its keyword and its indent. The
// chosen ordering goes first, ending in a comma. For example, "  ORDER BY tblAsset.Asset_ID" with
// cost order becomes "ORDER BY tblAsset.Asset_Cost DESC," then "tblAsset.Asset_ID".
TEST(ApplyReportFilter, PutsTheChosenOrderingBeforeTheDefinitionsOwn) {
    ReportFilter filter;
    filter.AssetOrder = 2;
    const FilteredReportSql built = ApplyReportFilter(
        Report("Assets", {Ask::AssetListSelectedAssetsSort}), filter, test::YearToJune2024(),
        Lines({kSelect, kFrom, "  ORDER BY tblAsset.Asset_ID"}));
    EXPECT_EQ(built.sql,
              Lines({kSelect, kFrom, "ORDER BY tblAsset.Asset_Cost DESC,", "tblAsset.Asset_ID"}));
}

// A section starts on a line whose first word, after leading spaces, is one of the section
// keywords. Sections only move forward: "WHERE stays" after GROUP BY stays in group. Once "UNION
// ALL" opens the tail, every later line stays there. The keyword must be a whole word, so
// "FROMAGE" does not open a section.
TEST(ApplyReportFilter, RoutesLinesIntoSectionsByTheirFirstWord) {
    const std::string sql = Lines({
        "SELECT a.Asset_Seq,",
        "  (SELECT COUNT(*)",
        "   FROM tblHistory h WHERE h.History_Asset_Seq = a.Asset_Seq) AS n",
        "FROM tblAsset a",
        "FROMAGE",
        "WHERE a.Asset_Asset_Type = 128",
        "GROUP BY a.Asset_Seq",
        "WHERE stays",
        "ORDER BY a.Asset_Seq",
        "UNION ALL",
        "SELECT b.Asset_Seq FROM tblAsset b",
        "WHERE b.Asset_Asset_Type = 0",
        "ORDER BY 1",
    });
    ReportSqlSections s;
    ASSERT_TRUE(SplitReportSql(sql, s));
    // The subquery's FROM opens the from section early: only the line's first word counts.
    EXPECT_EQ(s.select, (std::vector<std::string>{"SELECT a.Asset_Seq,", "  (SELECT COUNT(*)"}));
    EXPECT_EQ(s.from, (std::vector<std::string>{
                          "   FROM tblHistory h WHERE h.History_Asset_Seq = a.Asset_Seq) AS n",
                          "FROM tblAsset a", "FROMAGE"}));
    EXPECT_EQ(s.where, (std::vector<std::string>{"WHERE a.Asset_Asset_Type = 128"}));
    EXPECT_EQ(s.group, (std::vector<std::string>{"GROUP BY a.Asset_Seq", "WHERE stays"}));
    EXPECT_EQ(s.order, (std::vector<std::string>{"ORDER BY a.Asset_Seq"}));
    EXPECT_EQ(s.tail, (std::vector<std::string>{"UNION ALL", "SELECT b.Asset_Seq FROM tblAsset b",
                                                "WHERE b.Asset_Asset_Type = 0", "ORDER BY 1"}));
    // Joining the sections gives back the exact input text, so a split with no changes never
    // alters the definition.
    EXPECT_EQ(JoinReportSql(s), sql);

    // A GROUP BY straight after FROM stays in the from section.
    ASSERT_TRUE(SplitReportSql("SELECT x\r\nFROM t\r\nGROUP BY x", s));
    EXPECT_EQ(s.from, (std::vector<std::string>{"FROM t", "GROUP BY x"}));
    EXPECT_TRUE(s.group.empty());

    // Splitting fails unless the first non-blank line starts with the whole word SELECT.
    // "SELECTED" and empty text are refused, but leading blank lines are skipped.
    EXPECT_FALSE(SplitReportSql("UPDATE tblAsset SET Asset_Cost = 0", s));
    EXPECT_FALSE(SplitReportSql("SELECTED", s));
    EXPECT_FALSE(SplitReportSql("", s));
    EXPECT_TRUE(SplitReportSql("\n  \nSELECT 1", s));
}

// The card condition goes after the first part's WHERE. The UNION ALL tail, with its own WHERE, is
// copied unchanged.
TEST(ApplyReportFilter, LeavesAUnionAllTailAloneAndRefusesANonSelect) {
    ReportFilter filter;
    filter.SelectedCardSeq = 3;
    const AReportList report = Report("Cards", {Ask::SelectedCard});
    const std::string tail = Lines({"UNION ALL", "SELECT tblAsset.Asset_Seq, tblAsset.Asset_ID",
                                    "FROM tblAsset", "WHERE tblAsset.Asset_Asset_Type = 0"});
    const FilteredReportSql built = ApplyReportFilter(report, filter, test::YearToJune2024(),
                                                      Lines({kSelect, kFrom, kWhere, tail}));
    EXPECT_EQ(built.sql, Lines({kSelect, kFrom, kWhere, "AND (tblCard.Card_Seq = 3)", tail}));

    // A statement beginning with WITH is refused even though it contains a SELECT. The refusal
    // comes back as ok false with this exact message.
    const FilteredReportSql refused = ApplyReportFilter(report, filter, test::YearToJune2024(),
                                                        "  WITH x AS (SELECT 1) SELECT * FROM x");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "The report's statement does not begin with SELECT.");
}

// A preparation is listed for each depreciation question the report asks. Each records its kind,
// its dates, book or tax, and a selection query built from its own fixed SELECT.
TEST(ApplyReportFilter, ListsTheDepreciationEachReportNeeds) {
    using Kind = DepreciationPreparation::Kind;
    const CompanyFileState state = test::YearToJune2024();
    const std::string sql =
        Lines({kSelect, kFrom, kWhere, "AND EXISTS(SELECT 1 FROM tblHistory WHERE x = 1)"});

    // To a date, for both sides when the report does not ask which.
    ReportFilter filter;
    // The report asks no book-or-tax question, so the preparation covers both. Its selection_sql
    // carries the group condition but not the definition's WHERE or EXISTS lines.
    filter.DepreciatedTo = D(2024, 3, 31);
    filter.SelectedGroupSeq = 2;
    FilteredReportSql built = ApplyReportFilter(
        Report("Assets", {Ask::DepreciatedTo, Ask::SelectedGroup}), filter, state, sql);
    ASSERT_EQ(built.preparations.size(), 1u);
    const DepreciationPreparation& to = built.preparations[0];
    EXPECT_EQ(to.kind, Kind::DepreciatedTo);
    EXPECT_EQ(to.to, D(2024, 3, 31));
    EXPECT_TRUE(to.book && to.tax);
    EXPECT_EQ(
        to.selection_sql,
        " SELECT tblAsset.* FROM (tblAsset INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq  = "
        "tblGroup.Group_Seq) LEFT JOIN tblCard  ON tblAsset.@Asset_Link@      = tblCard.Card_Seq "
        "WHERE tblAsset.Asset_Asset_Type = 128 AND tblAsset.Asset_Deleted = 0\nAND Group_Seq = 2");

    // A subquery of the report's own conditions keeps its WHERE.
    filter = {};
    // Answering BookTax 1 limits the preparation to tax, leaving book false.
    filter.BookTax = 1;
    filter.SelectedGroupSeq = 5;
    built = ApplyReportFilter(
        Report("Asset List", {Ask::DepreciatedTo, Ask::BookTax, Ask::SelectedGroup}), filter, state,
        Lines({kSelect, kFrom}));
    ASSERT_EQ(built.preparations.size(), 1u);
    EXPECT_FALSE(built.preparations[0].book);
    EXPECT_TRUE(built.preparations[0].tax);
    EXPECT_NE(
        built.preparations[0].selection_sql.find(
            "AND 1 = 1\nAND (tblAsset.Asset_Asset_Type = 128 OR tblAsset.Asset_Asset_Type = 0)\n"
            "AND ((tblAsset.Asset_Group_Seq = 5) OR ((tblAsset.Asset_Asset_Type = 0) AND "
            "EXISTS(SELECT 1 FROM tblAsset a1 WHERE a1.Asset_Group_Seq = 5"),
        std::string::npos)
        << built.preparations[0].selection_sql;

    // A period and a months grid set the report's dates from the months chosen.
    filter = {};
    filter.BookTax = 1;
    filter.FromMonth = 8;
    filter.ToMonth = 2;
    filter.PeriodFrom = D(2023, 8, 1);
    filter.DepreciatedTo = D(2024, 2, 29);
    // The preparation runs from PeriodFrom to DepreciatedTo. The same two dates are written back
    // to DateFrom and DateTo.
    built = ApplyReportFilter(Report("Period", {Ask::DepreciatedPeriod, Ask::BookTax}), filter,
                              state, Lines({kSelect, kFrom}));
    ASSERT_EQ(built.preparations.size(), 1u);
    EXPECT_EQ(built.preparations[0].kind, Kind::DepreciatedPeriod);
    EXPECT_EQ(built.preparations[0].from, D(2023, 8, 1));
    EXPECT_EQ(built.preparations[0].to, D(2024, 2, 29));
    EXPECT_TRUE(built.preparations[0].tax);
    EXPECT_EQ(
        built.preparations[0].selection_sql,
        " SELECT tblAsset.* FROM (tblAsset INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq  = "
        "tblGroup.Group_Seq) WHERE tblAsset.Asset_Asset_Type = 128");
    EXPECT_EQ(filter.DateFrom, D(2023, 8, 1));
    EXPECT_EQ(filter.DateTo, D(2024, 2, 29));

    filter = {};
    filter.FromMonth = 1;
    filter.ToMonth = 3;
    filter.MonthTo = D(2024, 5, 31);
    // Two questions give two preparations, MonthTo before Months. Months 1 to 3 in the fixture's
    // year run from 1 January 2024 to 31 March 2024. That span is also written back to DateFrom
    // and DateTo. With no book-or-tax question, book is true.
    built = ApplyReportFilter(Report("Accounts", {Ask::Months, Ask::MonthTo}), filter, state,
                              Lines({kSelect, kFrom}));
    ASSERT_EQ(built.preparations.size(), 2u);
    EXPECT_EQ(built.preparations[0].kind, Kind::MonthTo);
    EXPECT_EQ(built.preparations[0].from, D(1990, 1, 1));
    EXPECT_EQ(built.preparations[0].to, D(2024, 5, 31));
    EXPECT_EQ(built.preparations[1].kind, Kind::Months);
    EXPECT_EQ(built.preparations[1].from, D(2024, 1, 1));
    EXPECT_EQ(built.preparations[1].to, D(2024, 3, 31));
    EXPECT_TRUE(built.preparations[1].book);
    EXPECT_EQ(filter.DateFrom, D(2024, 1, 1));
    EXPECT_EQ(filter.DateTo, D(2024, 3, 31));

    filter = {};
    // This title with a date-range question gives an insurance-renewal preparation that joins
    // tblPolicy. No answers are needed for it.
    built = ApplyReportFilter(Report("Insurance Renewal Valuation", {Ask::DateRange}), filter,
                              state, Lines({kSelect, kFrom}));
    ASSERT_EQ(built.preparations.size(), 1u);
    EXPECT_EQ(built.preparations[0].kind, Kind::InsuranceRenewal);
    EXPECT_EQ(
        built.preparations[0].selection_sql,
        " SELECT tblAsset.*, tblPolicy.Policy_Expiry_Date FROM (tblAsset INNER JOIN tblPolicy ON "
        "tblAsset.Asset_Policy_Seq = tblPolicy.Policy_Seq) WHERE tblAsset.Asset_Asset_Type = 128");

    filter = {};
    // A report that asks no questions gets no preparations, even though its SQL reads tblHistory.
    EXPECT_TRUE(ApplyReportFilter(Report("Plain"), filter, state, sql).preparations.empty());
}

}  // namespace
}  // namespace quillfen::reports
