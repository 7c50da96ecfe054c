/*
 * Tests ParseReportLayout, which reads a report's JSON layout into a ReportLayout. It fills
 * defaults for keys that are left out and refuses unknown or wrongly typed ones, with a message
 * that names the path to the bad value. A layout is either a table of columns, groups, styles and
 * sub-reports, or a form of sections made of labelled lines, and each kind refuses the other's
 * keys. LayoutFormatOf then looks up a field's display format by name in a parsed layout.
 */
#include <gtest/gtest.h>

#include "reports/report_layout.h"

namespace quillfen::reports {
namespace {

// Parses text that is expected to be valid. On failure it prints the error and the input and
// returns an empty layout, so the later ASSERTs on sizes stop the test instead of reading entries
// that are not there.
ReportLayout Parse(std::string_view json) {
    std::string error;
    auto layout = ParseReportLayout(json, error);
    EXPECT_TRUE(layout) << error << "\n" << json;
    return layout ? *layout : ReportLayout{};
}

TEST(ReportLayout, ReadsEveryKeyOfATable) {
    auto layout = Parse(R"({
        "kind": "table", "landscape": false, "font_size": 9,
        "heading_fields": ["HEADING_Dates"],
        "columns": [
            {"field": "Asset_ID", "caption": "Asset ID", "width_mm": 22, "format": "text"},
            {"field": "Asset_Cost", "caption": "Cost", "width_mm": 30, "format": "money", "total": true},
            {"field": "Asset_Description", "caption": "Description", "width_mm": 60, "wrap": true,
             "align": "center"},
            {"field": "Rate", "format": "percent", "align": "left"}
        ],
        "groups": [{"field": "Group_Seq", "caption_field": "Group_Name", "label": "Asset Group: ",
                    "totals": false, "count": true, "count_label": "Assets:", "new_page": true}],
        "styles": [{"when": {"field": "HIDDEN_AssetSortOrder", "op": "<>", "value": 0}, "bold": true,
                    "italic": true, "hidden": true, "indent_mm": 4}],
        "subreports": [{"index": 2, "heading": "History",
                        "columns": [{"field": "Hist_Date", "caption": "Date", "format": "date"}]}],
        "summary": false, "summary_label": "Grand Total",
        "count_label": "Total Assets:", "count_distinct_field": "Asset_Seq"
    })");
    EXPECT_EQ(layout.kind, ReportLayout::Kind::Table);
    EXPECT_FALSE(layout.landscape);
    EXPECT_EQ(layout.font_size, 9);
    EXPECT_EQ(layout.heading_fields, std::vector<std::string>{"HEADING_Dates"});
    ASSERT_EQ(layout.columns.size(), 4u);
    EXPECT_EQ(layout.columns[0].caption, "Asset ID");
    EXPECT_EQ(layout.columns[0].width_mm, 22);
    // When no align is given, the default follows the format: text is left-aligned here, and money
    // is right-aligned in the next column.
    EXPECT_EQ(layout.columns[0].align, Align::Left);
    EXPECT_EQ(layout.columns[1].format, FieldFormat::Money);
    EXPECT_EQ(layout.columns[1].align, Align::Right);  // money defaults to the right
    EXPECT_TRUE(layout.columns[1].total);
    EXPECT_TRUE(layout.columns[2].wrap);
    EXPECT_EQ(layout.columns[2].align, Align::Center);
    EXPECT_EQ(layout.columns[3].align, Align::Left);  // an explicit alignment wins
    // A column without width_mm gets a width of 25.
    EXPECT_EQ(layout.columns[3].width_mm, 25);
    ASSERT_EQ(layout.groups.size(), 1u);
    EXPECT_EQ(layout.groups[0].caption_field, "Group_Name");
    EXPECT_EQ(layout.groups[0].label, "Asset Group: ");
    EXPECT_FALSE(layout.groups[0].totals);
    EXPECT_TRUE(layout.groups[0].count);
    EXPECT_EQ(layout.groups[0].count_label, "Assets:");
    EXPECT_TRUE(layout.groups[0].new_page);
    ASSERT_EQ(layout.styles.size(), 1u);
    // The operator is kept as written, and the numeric value 0 is stored as the text "0".
    EXPECT_EQ(layout.styles[0].when.op, "<>");
    EXPECT_EQ(layout.styles[0].when.value, "0");
    EXPECT_TRUE(layout.styles[0].bold && layout.styles[0].italic && layout.styles[0].hidden);
    EXPECT_EQ(layout.styles[0].indent_mm, 4);
    ASSERT_EQ(layout.subreports.size(), 1u);
    EXPECT_EQ(layout.subreports[0].index, 2);
    // Sub-report columns take format names as well, so "date" maps to FieldFormat::Date.
    EXPECT_EQ(layout.subreports[0].columns[0].format, FieldFormat::Date);
    EXPECT_FALSE(layout.summary);
    EXPECT_EQ(layout.summary_label, "Grand Total");
    EXPECT_EQ(layout.count_label, "Total Assets:");
    EXPECT_EQ(layout.count_distinct_field, "Asset_Seq");
}

TEST(ReportLayout, DefaultsOfAMinimalTableAndAForm) {
    // Only one column is given, so every other value is a default: a landscape table in size 8
    // type with a summary labelled "Total".
    auto table = Parse(R"({"columns": [{"field": "A"}]})");
    EXPECT_EQ(table.kind, ReportLayout::Kind::Table);
    EXPECT_TRUE(table.landscape);
    EXPECT_EQ(table.font_size, 8);
    EXPECT_TRUE(table.summary);
    EXPECT_EQ(table.summary_label, "Total");
    EXPECT_EQ(table.columns[0].format, FieldFormat::Text);

    // A form line may carry just a label, as the third line does, and its field then stays empty;
    // money_blank_zero maps to its own format.
    auto form = Parse(R"({"kind": "form", "landscape": false, "sections": [
        {"heading": "Pool", "lines": [
            {"label": "Opening balance", "field": "Pool_Open", "format": "money_blank_zero"},
            {"label": "Closing balance", "field": "Pool_Close", "format": "money", "bold": true,
             "rule_above": true, "indent_mm": 5},
            {"label": "Notes only"}]}]})");
    EXPECT_EQ(form.kind, ReportLayout::Kind::Form);
    ASSERT_EQ(form.sections.size(), 1u);
    ASSERT_EQ(form.sections[0].lines.size(), 3u);
    EXPECT_EQ(form.sections[0].lines[0].format, FieldFormat::MoneyBlankZero);
    EXPECT_TRUE(form.sections[0].lines[1].bold && form.sections[0].lines[1].rule_above);
    EXPECT_EQ(form.sections[0].lines[1].indent_mm, 5);
    EXPECT_TRUE(form.sections[0].lines[2].field.empty());
}

TEST(ReportLayout, EveryFormatName) {
    struct Case {
        const char* name;
        FieldFormat format;
    } cases[] = {
        {"text", FieldFormat::Text},       {"money", FieldFormat::Money},
        {"money_blank_zero", FieldFormat::MoneyBlankZero},
        {"date", FieldFormat::Date},       {"percent", FieldFormat::Percent},
        {"integer", FieldFormat::Integer}, {"number", FieldFormat::Number},
        {"yes_no", FieldFormat::YesNo},
    };
    for (const auto& c : cases) {
        // The JSON is built by joining strings, so each format name becomes the value of a single
        // column's format key.
        auto layout = Parse(std::string(R"({"columns": [{"field": "A", "format": ")") + c.name + "\"}]}");
        ASSERT_EQ(layout.columns.size(), 1u);
        EXPECT_EQ(layout.columns[0].format, c.format) << c.name;
    }
}

TEST(ReportLayout, RefusesWhatItDoesNotKnowNamingIt) {
    struct Case {
        const char* json;
        const char* message;  // a part of the error
    } cases[] = {
        {R"({"columns": [{"field": "A"}], "colour": "red"})", "unknown key \"colour\""},
        {R"({"columns": [{"field": "A", "widht_mm": 3}]})", "columns[0]: unknown key \"widht_mm\""},
        {R"({"kind": "chart", "columns": [{"field": "A"}]})", "unknown kind \"chart\""},
        {R"({"columns": [{"field": "A"}, {"field": "B", "format": "currency"}]})",
         "columns[1].format: unknown format \"currency\""},
        {R"({"columns": [{"field": "A", "align": "middle"}]})", "unknown alignment \"middle\""},
        {R"({"columns": [{"field": "A"}], "styles": [{"when": {"field": "A", "op": "==", "value": "1"}}]})",
         "styles[0].when.op: unknown operator \"==\""},
        {R"({"columns": [{"field": "A"}], "styles": [{"when": {"field": "A", "value": "1", "x": 1}}]})",
         "styles[0].when: unknown key \"x\""},
        {R"({"columns": [{"field": "A"}], "styles": [{"bold": true}]})", "\"when\" is required"},
        {R"({"columns": [{"caption": "A"}]})", "columns[0]: \"field\" is required"},
        {R"({"columns": [{"field": ""}]})", "columns[0].field: must not be empty"},
        {R"({"columns": [{"field": "A", "width_mm": 0}]})", "columns[0].width_mm: must be at least 1"},
        {R"({"columns": [{"field": "A", "total": "yes"}]})", "columns[0].total: expected true or false"},
        {R"({"columns": [{"field": "A"}], "landscape": 1})", "landscape: expected true or false"},
        {R"({"columns": {"field": "A"}})", "columns: expected a list"},
        {R"({"columns": ["A"]})", "columns[0]: expected an object"},
        {R"({"columns": [{"field": "A"}], "heading_fields": [3]})", "heading_fields[0]: expected a field name"},
        {R"({"columns": [{"field": "A"}], "groups": [{"label": "G"}]})", "groups[0]: \"field\" is required"},
        {R"({"columns": [{"field": "A"}], "subreports": [{"index": 3, "columns": [{"field": "B"}]}]})",
         "subreports[0].index: must be 1 or 2"},
        {R"({"columns": [{"field": "A"}], "subreports": [{"index": 1}]})", "a sub-report needs columns"},
        {R"({"columns": [{"field": "A"}], "subreports": [{"index": 1, "columns": [{"field": "B"}]},
             {"index": 1, "columns": [{"field": "C"}]}]})",
         "sub-report 1 is given twice"},
        {R"({"columns": [{"field": "A"}], "count_distinct_field": "A"})", "needs a count_label"},
        {R"({})", "a table needs columns"},
        {R"({"kind": "form"})", "a form needs sections"},
        {R"({"kind": "form", "sections": [{"lines": []}], "columns": [{"field": "A"}]})",
         "only a table has columns"},
        {R"({"columns": [{"field": "A"}], "sections": [{"lines": []}]})", "only a form has sections"},
        {R"({"kind": "form", "sections": [{"lines": [{"label": "x", "format": "dollars"}]}]})",
         "sections[0].lines[0].format: unknown format \"dollars\""},
        {R"({"columns": [{"field": "A"},]})", "not valid JSON"},
        {R"([1, 2])", "expected an object"},
    };
    // Each row feeds one fault, and the test asks only that parsing fails and that the error
    // contains the given part. Paths count from zero and join with dots and brackets, as in
    // styles[0].when.op. Widths must be at least 1, flags must be JSON true or false, sub-report
    // indexes must be 1 or 2 and used once each, a distinct count needs a count_label, and a
    // trailing comma fails as invalid JSON.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseReportLayout(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << "error: " << error << "\nwanted: " << c.message;
    }
}

// The first place that names a field decides its format: Cost appears as money and then as text,
// so money wins. Sub-report columns and form lines are searched too, and a name found nowhere,
// including one that differs only in case, gives std::nullopt.
TEST(ReportLayout, FormatOfAFieldComesFromTheFirstPlaceNamingIt) {
    auto table = Parse(R"({
        "columns": [{"field": "Cost", "format": "money"}, {"field": "Cost", "format": "text"}],
        "groups": [{"field": "Group_Seq", "caption_field": "Group_Name"}],
        "subreports": [{"index": 1, "columns": [{"field": "Hist_Date", "format": "date"}]}]})");
    EXPECT_EQ(LayoutFormatOf(table, "Cost"), FieldFormat::Money);
    EXPECT_EQ(LayoutFormatOf(table, "Hist_Date"), FieldFormat::Date);
    // Group_Name appears only as a group's caption_field, which has no format key, and it comes
    // back as Text.
    EXPECT_EQ(LayoutFormatOf(table, "Group_Name"), FieldFormat::Text);
    EXPECT_EQ(LayoutFormatOf(table, "cost"), std::nullopt);  // names are case-sensitive
    EXPECT_EQ(LayoutFormatOf(table, "Other"), std::nullopt);

    auto form = Parse(R"({"kind": "form", "sections": [{"lines": [{"label": "Rate", "field": "R",
        "format": "percent"}]}]})");
    EXPECT_EQ(LayoutFormatOf(form, "R"), FieldFormat::Percent);
}

}  // namespace
}  // namespace quillfen::reports
