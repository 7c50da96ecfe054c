/*
 * Turns a layout's JSON text into a ReportLayout and refuses anything it does not recognise. Each
 * JSON object is wrapped in an ObjectReader, which rejects unlisted keys up front and offers typed
 * readers that leave a field at its struct default when the key is absent. The Read functions nest
 * these readers and pass down a path such as "columns[2].format" for messages. Any refusal throws
 * LayoutError, which ParseReportLayout turns into the error text, and rules that span several keys
 * are checked only after every key has been read.
 */
#include "reports/report_layout.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>

namespace quillfen::reports {
namespace {

using nlohmann::json;

// A layout error: the message names where in the layout it is ("columns[2].format").
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Top-level keys pass an empty path, so their message is the reason alone; otherwise it reads like
// "columns[2]: expected an object".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw LayoutError(where.empty() ? what : where + ": " + what);
}

// For example, Child("columns[2]", "format") gives "columns[2].format", and at the top level it
// gives the bare key.
std::string Child(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : fmt::format("{}.{}", where, key);
}

std::string Item(const std::string& where, size_t index) {
    return fmt::format("{}[{}]", where, index);
}

// One JSON object read key by key; keys that no reader asks for are refused.
class ObjectReader {
public:
    // Every key is checked against the allowed list before any value is read, so an unknown key is
    // reported even when another key's value is also wrong.
    ObjectReader(const json& value, std::string where, std::initializer_list<std::string_view> keys)
        : value_(value), where_(std::move(where)) {
        if (!value_.is_object()) Fail(where_, "expected an object");
        for (const auto& [key, unused] : value_.items()) {
            bool known = false;
            for (auto allowed : keys) known = known || key == allowed;
            if (!known) Fail(where_, fmt::format("unknown key \"{}\"", key));
        }
    }

    // The pointer points into the wrapped JSON and is null when the key is absent; callers use it
    // to test presence, not value.
    const json* Find(std::string_view key) const {
        auto it = value_.find(std::string(key));
        return it == value_.end() ? nullptr : &*it;
    }
    std::string Where(std::string_view key) const { return Child(where_, key); }
    const std::string& Where() const { return where_; }

    // An absent optional key leaves `out` at its default; a present key must be text even when
    // optional, and a required one must also be non-empty.
    void Text(std::string_view key, std::string& out, bool required = false) const {
        const json* v = Find(key);
        if (!v) {
            if (required) Fail(where_, fmt::format("\"{}\" is required", key));
            return;
        }
        if (!v->is_string()) Fail(Where(key), "expected text");
        out = v->get<std::string>();
        if (required && out.empty()) Fail(Where(key), "must not be empty");
    }
    void Flag(std::string_view key, bool& out) const {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean()) Fail(Where(key), "expected true or false");
        out = v->get<bool>();
    }
    // A number of at least `minimum`.
    void Number(std::string_view key, double& out, double minimum) const {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number()) Fail(Where(key), "expected a number");
        double n = v->get<double>();
        if (n < minimum) Fail(Where(key), fmt::format("must be at least {}", minimum));
        out = n;
    }
    void Integer(std::string_view key, int& out) const {
        const json* v = Find(key);
        if (!v) return;
        // A JSON number written with a fraction, such as 1.0, is not an integer here and is
        // refused.
        if (!v->is_number_integer()) Fail(Where(key), "expected a whole number");
        out = v->get<int>();
    }
    // An array whose items are read by `read_item(item, where)`.
    template <typename F>
    void Array(std::string_view key, F read_item) const {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) Fail(Where(key), "expected a list");
        // Each item's path is the key's path plus its index, e.g. "subreports[1]", and nested
        // readers extend it further.
        for (size_t i = 0; i < v->size(); ++i) read_item((*v)[i], Item(Where(key), i));
    }

private:
    // Held by reference, so the reader is only valid while the JSON it was given lives.
    const json& value_;
    std::string where_;
};

struct FormatName {
    std::string_view name;
    FieldFormat format;
};
// The only names "format" accepts; matching is exact and case-sensitive.
constexpr FormatName kFormats[] = {
    {"text", FieldFormat::Text},
    {"money", FieldFormat::Money},
    {"money_blank_zero", FieldFormat::MoneyBlankZero},
    {"date", FieldFormat::Date},
    {"percent", FieldFormat::Percent},
    {"integer", FieldFormat::Integer},
    {"number", FieldFormat::Number},
    {"yes_no", FieldFormat::YesNo},
};

void ReadFormat(const ObjectReader& r, FieldFormat& out) {
    std::string name;
    // Text runs first so that a non-text format is refused. An absent key then returns with `out`
    // at its default, while an empty or misspelt name falls through to the failure.
    r.Text("format", name);
    if (!r.Find("format")) return;
    for (const auto& f : kFormats) {
        if (f.name == name) {
            out = f.format;
            return;
        }
    }
    Fail(r.Where("format"), fmt::format("unknown format \"{}\"", name));
}

bool RightAlignedByDefault(FieldFormat format) {
    switch (format) {
        case FieldFormat::Money:
        case FieldFormat::MoneyBlankZero:
        case FieldFormat::Percent:
        case FieldFormat::Integer:
        case FieldFormat::Number:
            return true;
        default:
            return false;
    }
}

// The default alignment is chosen after the format is read, so a money column with no "align"
// becomes right-aligned; an explicit "align" is applied afterwards and overrides it.
LayoutColumn ReadColumn(const json& value, const std::string& where) {
    ObjectReader r(value, where, {"field", "caption", "width_mm", "format", "align", "wrap", "total"});
    LayoutColumn column;
    r.Text("field", column.field, true);
    r.Text("caption", column.caption);
    r.Number("width_mm", column.width_mm, 1);
    ReadFormat(r, column.format);
    column.align = RightAlignedByDefault(column.format) ? Align::Right : Align::Left;
    if (r.Find("align")) {
        std::string align;
        r.Text("align", align);
        if (align == "left") column.align = Align::Left;
        else if (align == "center") column.align = Align::Center;
        else if (align == "right") column.align = Align::Right;
        else Fail(r.Where("align"), fmt::format("unknown alignment \"{}\"", align));
    }
    r.Flag("wrap", column.wrap);
    r.Flag("total", column.total);
    return column;
}

// An absent "columns" key gives an empty list, and the caller decides whether that is allowed.
std::vector<LayoutColumn> ReadColumns(const ObjectReader& r) {
    std::vector<LayoutColumn> columns;
    r.Array("columns", [&](const json& v, const std::string& w) { columns.push_back(ReadColumn(v, w)); });
    return columns;
}

// Only "field" is required; the other keys keep the LayoutGroup defaults, so totals stay on unless
// "totals": false is given.
LayoutGroup ReadGroup(const json& value, const std::string& where) {
    ObjectReader r(value, where,
                   {"field", "caption_field", "label", "totals", "count", "count_label", "new_page"});
    LayoutGroup group;
    r.Text("field", group.field, true);
    r.Text("caption_field", group.caption_field);
    r.Text("label", group.label);
    r.Flag("totals", group.totals);
    r.Flag("count", group.count);
    r.Text("count_label", group.count_label);
    r.Flag("new_page", group.new_page);
    return group;
}

LayoutCondition ReadCondition(const json& value, const std::string& where) {
    ObjectReader r(value, where, {"field", "op", "value"});
    LayoutCondition condition;
    r.Text("field", condition.field, true);
    // An absent op keeps the default "=", which passes the check below; any other text must be one
    // of the six operators.
    r.Text("op", condition.op);
    static constexpr std::string_view kOps[] = {"=", "<>", "<", "<=", ">", ">="};
    bool known = false;
    for (auto op : kOps) known = known || op == condition.op;
    if (!known) Fail(r.Where("op"), fmt::format("unknown operator \"{}\"", condition.op));
    // The value may be written as text or as a number; either way it is compared as the rule says.
    if (const json* v = r.Find("value")) {
        if (v->is_string()) condition.value = v->get<std::string>();
        else if (v->is_number_integer()) condition.value = std::to_string(v->get<long long>());
        else if (v->is_number()) condition.value = fmt::format("{}", v->get<double>());
        else Fail(r.Where("value"), "expected text or a number");
    }
    return condition;
}

LayoutStyle ReadStyle(const json& value, const std::string& where) {
    ObjectReader r(value, where, {"when", "bold", "italic", "hidden", "indent_mm"});
    LayoutStyle style;
    const json* when = r.Find("when");
    // "when" is the only required key of a style, and its condition gets the path "styles[n].when"
    // for its own messages.
    if (!when) Fail(where, "\"when\" is required");
    style.when = ReadCondition(*when, r.Where("when"));
    r.Flag("bold", style.bold);
    r.Flag("italic", style.italic);
    r.Flag("hidden", style.hidden);
    r.Number("indent_mm", style.indent_mm, 0);
    return style;
}

LayoutSubreport ReadSubreport(const json& value, const std::string& where) {
    ObjectReader r(value, where, {"index", "heading", "columns"});
    LayoutSubreport sub;
    r.Integer("index", sub.index);
    // An absent index keeps the default 1, which passes; anything other than 1 or 2 is refused.
    if (sub.index != 1 && sub.index != 2) Fail(r.Where("index"), "must be 1 or 2");
    r.Text("heading", sub.heading);
    sub.columns = ReadColumns(r);
    if (sub.columns.empty()) Fail(where, "a sub-report needs columns");
    return sub;
}

// No key is required, so a line may carry only a label, only a field, or neither.
LayoutLine ReadLine(const json& value, const std::string& where) {
    ObjectReader r(value, where, {"label", "field", "format", "bold", "rule_above", "indent_mm"});
    LayoutLine line;
    r.Text("label", line.label);
    r.Text("field", line.field);
    ReadFormat(r, line.format);
    r.Flag("bold", line.bold);
    r.Flag("rule_above", line.rule_above);
    r.Number("indent_mm", line.indent_mm, 0);
    return line;
}

LayoutSection ReadSection(const json& value, const std::string& where) {
    ObjectReader r(value, where, {"heading", "lines"});
    LayoutSection section;
    r.Text("heading", section.heading);
    r.Array("lines", [&](const json& v, const std::string& w) { section.lines.push_back(ReadLine(v, w)); });
    return section;
}

// The top-level reader's path is empty, so messages here name the key alone, as in "sections: a
// form needs sections".
ReportLayout ReadLayout(const json& value) {
    ObjectReader r(value, "",
                   {"kind", "landscape", "font_size", "heading_fields", "columns", "groups", "styles",
                    "subreports", "summary", "summary_label", "count_label", "count_distinct_field",
                    "sections"});
    ReportLayout layout;
    std::string kind = "table";
    r.Text("kind", kind);
    if (kind == "table") layout.kind = ReportLayout::Kind::Table;
    else if (kind == "form") layout.kind = ReportLayout::Kind::Form;
    else Fail("kind", fmt::format("unknown kind \"{}\"", kind));
    r.Flag("landscape", layout.landscape);
    r.Number("font_size", layout.font_size, 4);
    r.Array("heading_fields", [&](const json& v, const std::string& w) {
        // Each heading field must be non-empty text; the item's path, e.g. "heading_fields[0]",
        // names the bad one.
        if (!v.is_string() || v.get<std::string>().empty()) Fail(w, "expected a field name");
        layout.heading_fields.push_back(v.get<std::string>());
    });
    layout.columns = ReadColumns(r);
    r.Array("groups", [&](const json& v, const std::string& w) { layout.groups.push_back(ReadGroup(v, w)); });
    r.Array("styles", [&](const json& v, const std::string& w) { layout.styles.push_back(ReadStyle(v, w)); });
    r.Array("subreports", [&](const json& v, const std::string& w) {
        layout.subreports.push_back(ReadSubreport(v, w));
    });
    r.Flag("summary", layout.summary);
    r.Text("summary_label", layout.summary_label);
    r.Text("count_label", layout.count_label);
    r.Text("count_distinct_field", layout.count_distinct_field);
    r.Array("sections", [&](const json& v, const std::string& w) { layout.sections.push_back(ReadSection(v, w)); });

    // These cross-key rules run only once everything has been read. Because each index is 1 or 2,
    // two sub-reports pass only as one of each.
    if (layout.subreports.size() > 2) Fail("subreports", "at most two sub-reports");
    if (layout.subreports.size() == 2 && layout.subreports[0].index == layout.subreports[1].index)
        Fail("subreports", fmt::format("sub-report {} is given twice", layout.subreports[0].index));
    if (layout.kind == ReportLayout::Kind::Table) {
        if (layout.columns.empty()) Fail("columns", "a table needs columns");
        if (!layout.sections.empty()) Fail("sections", "only a form has sections");
    } else {
        if (layout.sections.empty()) Fail("sections", "a form needs sections");
        // Presence is tested rather than content, so even "columns": [] is refused in a form; the
        // summary and count keys stay allowed.
        for (std::string_view key : {"columns", "groups", "styles", "subreports"})
            if (r.Find(key)) Fail(std::string(key), "only a table has " + std::string(key));
    }
    // A distinct count is printed with the summary's count label, so it cannot be given without
    // one.
    if (!layout.count_distinct_field.empty() && layout.count_label.empty())
        Fail("count_distinct_field", "needs a count_label");
    return layout;
}

}  // namespace

// Syntax errors get their own prefixed message from the inner catch. Layout refusals carry the
// path-qualified text from Fail, and any other JSON library exception raised while reading values
// passes its own text through.
std::optional<ReportLayout> ParseReportLayout(std::string_view json_text, std::string& error) {
    try {
        json value;
        try {
            value = json::parse(json_text);
        } catch (const json::parse_error& e) {
            error = fmt::format("The layout is not valid JSON: {}", e.what());
            return std::nullopt;
        }
        return ReadLayout(value);
    } catch (const LayoutError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        // A number out of range for its field, say.
        error = e.what();
    }
    return std::nullopt;
}

// Searches in a fixed order (table columns, sub-report columns, form lines, then groups) and
// returns the first match; a group's field or caption_field always reads as Text.
std::optional<FieldFormat> LayoutFormatOf(const ReportLayout& layout, std::string_view field) {
    for (const auto& column : layout.columns)
        if (column.field == field) return column.format;
    for (const auto& sub : layout.subreports)
        for (const auto& column : sub.columns)
            if (column.field == field) return column.format;
    for (const auto& section : layout.sections)
        for (const auto& line : section.lines)
            if (line.field == field) return line.format;
    for (const auto& group : layout.groups)
        if (group.field == field || group.caption_field == field) return FieldFormat::Text;
    return std::nullopt;
}

}  // namespace quillfen::reports
