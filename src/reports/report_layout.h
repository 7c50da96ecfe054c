#pragma once
// A report's layout: the declarative description, kept as JSON in the definition's
// Report_Template, of how its rows are laid out on pages. The drawing itself is in
// render/; this is the format both the definitions and the drawing agree on.
//
// Two kinds:
// - "table": one line per data row under column captions, with groups (a header and a
//   footer with sums when a field's value changes), conditional styles, up to two
//   sub-reports printed under their master row, and a summary with grand totals.
// - "form": one record (the first data row) printed as sections of labelled lines, for
//   the tax schedules and pool statements.
// Every page carries the company's name, the report's heading, the lines of
// heading_fields, the date printed and "Page n of m".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillfen::reports {

enum class FieldFormat {
    Text,
    Money,           // "#,0.00;-#,0.00"
    MoneyBlankZero,  // the same with zero blank
    Date,            // dd/mm/yyyy, blank when not entered
    Percent,         // "0.00%"
    Integer,
    Number,          // two decimals, no thousands separator
    YesNo,           // "Yes" / "No"
};

enum class Align { Left, Center, Right };

// Compares a row's field with a value: as numbers when both read as numbers, else as text.
struct LayoutCondition {
    std::string field;
    std::string op = "=";  // =, <>, <, <=, >, >=
    std::string value;
};

struct LayoutColumn {
    std::string field;
    std::string caption;
    double width_mm = 25;
    FieldFormat format = FieldFormat::Text;
    Align align = Align::Left;  // money, numbers and percentages default to right
    bool wrap = false;          // long text wraps within the column (the row grows)
    bool total = false;         // summed in group footers and the summary
};

struct LayoutGroup {
    std::string field;          // a new group starts when this field's value changes
    std::string caption_field;  // shown in the group header (default: field)
    std::string label;          // printed before the value, e.g. "Asset Group: "
    bool totals = true;         // footer with the sums of the total columns
    bool count = false;         // footer also counts the group's rows
    std::string count_label = "Count:";
    bool new_page = false;
};

struct LayoutStyle {
    LayoutCondition when;
    bool bold = false;
    bool italic = false;
    bool hidden = false;     // the row is not printed (nor counted)
    double indent_mm = 0;    // first column indented
};

struct LayoutSubreport {
    int index = 1;  // 1 or 2: which sub-report statement
    std::string heading;
    std::vector<LayoutColumn> columns;
};

struct LayoutLine {
    std::string label;
    std::string field;  // empty: a label-only line
    FieldFormat format = FieldFormat::Text;
    bool bold = false;
    bool rule_above = false;
    double indent_mm = 0;
};

struct LayoutSection {
    std::string heading;
    std::vector<LayoutLine> lines;
};

struct ReportLayout {
    enum class Kind { Table, Form };
    Kind kind = Kind::Table;
    bool landscape = true;
    double font_size = 8;  // points
    std::vector<std::string> heading_fields;  // text fields of the first row, one line each
    // table
    std::vector<LayoutColumn> columns;
    std::vector<LayoutGroup> groups;
    std::vector<LayoutStyle> styles;
    std::vector<LayoutSubreport> subreports;
    bool summary = true;                 // grand totals at the end
    std::string summary_label = "Total";
    std::string count_label;             // when set, the summary counts the printed rows
    std::string count_distinct_field;    // count distinct values of this field instead
    // form
    std::vector<LayoutSection> sections;
};

// Parses the JSON text; none with the reason in `error` (unknown keys, formats or
// kinds are refused, so a typo in a definition fails its test).
std::optional<ReportLayout> ParseReportLayout(std::string_view json, std::string& error);

// The format a layout gives a field (the first column, line or group naming it), if any.
std::optional<FieldFormat> LayoutFormatOf(const ReportLayout& layout, std::string_view field);

}  // namespace quillfen::reports
