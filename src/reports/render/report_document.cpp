/*
 * Turns a report's data and layout into fixed pages and paints them with any QPainter. Paginate
 * runs a PageBuilder once, which places every text and rule in dots at a fixed layout resolution,
 * and keeps the result only if the whole build completes. DrawPage then only scales those dots to
 * the device and paints them. The builder either walks the master table row by row, opening and
 * closing groups, adding totals and counts and inserting each row's sub-report rows, or lays out
 * form sections from the first master row. Its y_ cursor moves down the page, and Need starts a
 * new page, repeating the headers, when the next block would pass the bottom.
 */
#include "reports/render/report_document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPen>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "common/display_format.h"
#include "reports/report_value_text.h"

namespace quillfen::reports {
namespace {

// Pages are laid out in dots of this size whatever the device, and drawn scaled to it, so a
// report breaks into the same pages on screen, on paper and in a PDF.
constexpr int kLayoutResolution = 1200;

// kFontCount is the number of roles and sizes every font array. TextItem.font stores one of these
// values.
enum FontRole : uint8_t { kBody, kBold, kItalic, kBoldItalic, kTitle, kHeading, kFontCount };

struct TextItem {
    QPointF baseline;
    QString text;
    uint8_t font;
};

// One laid-out page: everything is placed, so drawing only paints. Coordinates are layout
// dots from the top-left corner of the page layout's paint rectangle.
struct Page {
    std::vector<TextItem> texts;
    std::vector<QLineF> rules;
    QPointF page_number;  // right end of the baseline of "Page n of m"
};

FontRole RoleOf(bool bold, bool italic) {
    if (bold) return italic ? kBoldItalic : kBold;
    return italic ? kItalic : kBody;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Words fitted greedily into lines of at most `width`; a word wider than a line is broken
// between characters when `break_words`, else left whole. Line breaks in the text are kept.
QStringList WrapText(const QFontMetricsF& metrics, const QString& text, double width, bool break_words = true) {
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        // Runs of spaces are dropped, so words are rejoined with single spaces.
        for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
            QString candidate = line.isEmpty() ? word : line + ' ' + word;
            if (metrics.horizontalAdvance(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line = word;
            // A word that is too wide is cut at the longest prefix that fits, at least one
            // character, so the loop always ends. Its last piece stays in `line` to be joined by
            // the next words. For example, if three characters fit, "abcdefg" gives "abc", then
            // "def", and leaves "g".
            while (break_words && line.size() > 1 && metrics.horizontalAdvance(line) > width) {
                int fit = 1;
                while (fit < line.size() && metrics.horizontalAdvance(line.left(fit + 1)) <= width) ++fit;
                lines << line.left(fit);
                line = line.mid(fit);
            }
        }
        lines << line;
    }
    return lines;
}

// Where a table's columns sit across the page: scaled down when they are wider than it.
struct ColumnPlaces {
    std::vector<double> left;
    std::vector<double> width;
};

// Widths in millimetres become dots, and if their sum is over `available`, every column shrinks by
// the same factor. For example, two 100 mm columns with 180 mm available get a scale of 0.9, so
// each is 90 mm wide. Columns are laid end to end from `start`.
ColumnPlaces PlaceColumns(const std::vector<LayoutColumn>& columns, double start, double available,
                          double px_per_mm) {
    ColumnPlaces places;
    double total = 0;
    for (const auto& c : columns) total += c.width_mm * px_per_mm;
    double scale = total > available && total > 0 ? available / total : 1.0;
    double x = start;
    for (const auto& c : columns) {
        places.left.push_back(x);
        places.width.push_back(c.width_mm * px_per_mm * scale);
        x += places.width.back();
    }
    return places;
}

// Gives one index per layout column into the table's columns, or -1 when the field is absent.
std::vector<int> FieldIndexes(const ReportTable& table, const std::vector<LayoutColumn>& columns) {
    std::vector<int> indexes;
    for (const auto& c : columns) {
        auto it = std::find(table.columns.begin(), table.columns.end(), c.field);
        indexes.push_back(it == table.columns.end() ? -1 : static_cast<int>(it - table.columns.begin()));
    }
    return indexes;
}

int FieldIndex(const ReportTable& table, const std::string& field) {
    auto it = std::find(table.columns.begin(), table.columns.end(), field);
    return it == table.columns.end() ? -1 : static_cast<int>(it - table.columns.begin());
}

const sql::Value kNull{sql::Null{}};

// Any index out of range, including -1 or a row shorter than the columns, reads as the shared
// NULL. A missing field therefore prints as an empty cell.
const sql::Value& At(const ReportTable& table, int row, int column) {
    if (column < 0 || row < 0 || row >= static_cast<int>(table.rows.size())) return kNull;
    const auto& values = table.rows[row];
    return column < static_cast<int>(values.size()) ? values[column] : kNull;
}

bool HasTotals(const std::vector<LayoutColumn>& columns) {
    return std::any_of(columns.begin(), columns.end(), [](const LayoutColumn& c) { return c.total; });
}

// Keeps one running total per layout column, even for columns that are not totalled, so totals[i]
// matches columns[i].
std::vector<ColumnTotal> NewTotals(const std::vector<LayoutColumn>& columns) {
    std::vector<ColumnTotal> totals;
    for (const auto& c : columns) totals.emplace_back(c.format);
    return totals;
}

// A table's columns, where they are and which data field each shows.
struct TablePart {
    const std::vector<LayoutColumn>* columns = nullptr;
    ColumnPlaces places;
    std::vector<int> fields;
    const ReportTable* table = nullptr;
    std::string heading;
};

// Lays a report out page by page.
class PageBuilder {
public:
    // metrics_ is filled in FontRole order so that M(role) can index it directly.
    PageBuilder(const ReportData& data, const std::array<QFont, kFontCount>& fonts, QSizeF page,
                const std::function<bool(int)>& progress)
        : data_(data),
          layout_(data.layout),
          page_(page),
          mm_(kLayoutResolution / 25.4),
          progress_(progress) {
        for (const auto& font : fonts) metrics_.emplace_back(font);
    }

    // PlaceMaster must run first, because NewPage already draws master_'s captions on the first
    // page of a table.
    bool Build(std::vector<Page>& pages) {
        pages_ = &pages;
        if (!NewPage()) return false;
        if (layout_.kind == ReportLayout::Kind::Form) return BuildForm();
        return BuildTable();
    }

private:
    const QFontMetricsF& M(FontRole role) const { return metrics_[role]; }
    double LineHeight(FontRole role) const { return M(role).lineSpacing(); }
    double Padding() const { return 1.0 * mm_; }
    double Bottom() const { return page_.height(); }
    Page& Current() { return pages_->back(); }

    void Text(double x, double top, const QString& text, FontRole role) {
        if (text.isEmpty()) return;
        // Stores the baseline, top plus ascent, so callers place text by the top of its line.
        Current().texts.push_back({QPointF(x, top + M(role).ascent()), text, static_cast<uint8_t>(role)});
    }
    // Text within [left, left + width], aligned. Text that does not fit is cut short, but a
    // figure never is: a cut amount would read as a different amount, so it overflows.
    void CellText(double left, double width, double top, QString text, FontRole role, Align align,
                  bool may_cut = true) {
        if (text.isEmpty()) return;
        // The inner width is clamped at zero so elision never gets a negative width. Centred text
        // ignores the padding.
        double inner = std::max(0.0, width - 2 * Padding());
        double advance = M(role).horizontalAdvance(text);
        if (advance > inner && may_cut) {
            text = M(role).elidedText(text, Qt::ElideRight, inner);
            advance = M(role).horizontalAdvance(text);
        }
        double x = left + Padding();
        if (align == Align::Right) x = left + width - Padding() - advance;
        else if (align == Align::Center) x = left + (width - advance) / 2;
        Text(x, top, text, role);
    }
    void Rule(double x1, double x2, double y) { Current().rules.emplace_back(x1, y, x2, y); }

    bool NewPage() {
        // Progress is asked with the page count before each page after the first. A false answer
        // stops the build without adding a page.
        if (!pages_->empty() && progress_ && !progress_(static_cast<int>(pages_->size()))) return false;
        pages_->emplace_back();
        y_ = 0;
        PageHeader();
        if (layout_.kind == ReportLayout::Kind::Table) {
            Captions(master_);
            // A group running over the page says so, before the rows it carries on with.
            for (size_t level = 0; level < groups_.size(); ++level) {
                // Only groups that are open, have printed their header and have a caption get a
                // "(continued)" line.
                if (!groups_[level].open || !groups_[level].started || groups_[level].caption.isEmpty()) continue;
                Text(master_.places.left.front() + Padding() + GroupIndent(level), y_,
                     groups_[level].caption + " (continued)", kBold);
                y_ += LineHeight(kBold);
            }
            // If the page breaks inside a sub-report's rows, its heading and captions are
            // repeated.
            if (open_sub_) SubCaptions(*open_sub_);
        }
        // body_top_ marks where content starts, which lets Need tell an empty page from a used
        // one.
        body_top_ = y_;
        return true;
    }

    // The company, the heading and its lines, the date printed and the page number.
    void PageHeader() {
        double width = page_.width();
        Text(0, y_, Q(data_.company_name), kTitle);
        QString printed = data_.printed.IsEntered() ? "Printed " + Q(FormatDisplayDate(data_.printed)) : QString();
        // The printed date is right-aligned to the page edge, and shifting it by the difference in
        // ascents puts it on the title's baseline.
        Text(width - M(kBody).horizontalAdvance(printed), y_ + M(kTitle).ascent() - M(kBody).ascent(), printed,
             kBody);
        y_ += LineHeight(kTitle);
        Text(0, y_, Q(data_.heading), kHeading);
        // Only the position is kept here; DrawPage writes the number once the page count is known.
        Current().page_number = QPointF(width, y_ + M(kHeading).ascent());
        y_ += LineHeight(kHeading);
        for (const auto& field : layout_.heading_fields) {
            // Heading lines come from the first master row, and an empty one takes no space.
            int index = FieldIndex(data_.master, field);
            auto format = LayoutFormatOf(layout_, field).value_or(FieldFormat::Text);
            QString line = Q(FormatReportValue(At(data_.master, 0, index), format));
            if (line.isEmpty()) continue;
            Text(0, y_, line, kBody);
            y_ += LineHeight(kBody);
        }
        y_ += 1 * mm_;
        Rule(0, width, y_);
        y_ += 1.5 * mm_;
    }

    // Column captions, wrapped within their columns, with a rule below.
    void Captions(const TablePart& part) {
        std::vector<QStringList> cells;
        size_t lines = 1;
        for (size_t i = 0; i < part.columns->size(); ++i) {
            // A caption's word is never split: a word wider than its column runs over.
            cells.push_back(WrapText(M(kBold), Q((*part.columns)[i].caption),
                                     std::max(1.0, part.places.width[i] - 2 * Padding()), false));
            lines = std::max<size_t>(lines, cells.back().size());
        }
        for (size_t i = 0; i < cells.size(); ++i)
            for (int k = 0; k < cells[i].size(); ++k)
                CellText(part.places.left[i], part.places.width[i], y_ + k * LineHeight(kBold), cells[i][k], kBold,
                         (*part.columns)[i].align, false);
        y_ += lines * LineHeight(kBold) + 0.5 * mm_;
        // PlaceMaster gives an empty column list one full-width place, so back() always has an
        // element here.
        double right = part.places.left.back() + part.places.width.back();
        Rule(part.places.left.front(), right, y_);
        y_ += 1 * mm_;
    }

    void SubCaptions(const TablePart& part) {
        if (!part.heading.empty()) {
            Text(part.places.left.front() + Padding(), y_, Q(part.heading), kBoldItalic);
            y_ += LineHeight(kBoldItalic);
        }
        Captions(part);
    }

    // Need also passes when the page holds nothing yet, so a block taller than a page is placed
    // anyway instead of starting new pages without end.
    bool Fits(double height) const { return y_ + height <= Bottom(); }
    // Starts a new page unless `height` fits on this one (or this page holds nothing yet).
    bool Need(double height) { return Fits(height) || y_ <= body_top_ ? true : NewPage(); }

    // One row of cells; wrapped cells grow the row, and a row taller than what is left of
    // the page continues on the next.
    bool Row(const TablePart& part, int row, FontRole role, double indent) {
        const auto& columns = *part.columns;
        std::vector<QStringList> cells(columns.size());
        int lines = 1;
        for (size_t i = 0; i < columns.size(); ++i) {
            QString text = Q(FormatReportValue(At(*part.table, row, part.fields[i]), columns[i].format));
            if (columns[i].wrap && !text.isEmpty()) {
                // The first column's wrap width loses the indent, matching the shift it is drawn
                // with.
                double inner = part.places.width[i] - 2 * Padding() - (i == 0 ? indent : 0);
                cells[i] = WrapText(M(role), text, std::max(1.0, inner));
            } else {
                cells[i] = QStringList{text};
            }
            lines = std::max(lines, static_cast<int>(cells[i].size()));
        }
        double line_height = LineHeight(role);
        // Asking for the whole row first moves a row that fits a fresh page there intact. The
        // per-line check then splits only a row taller than a page.
        if (!Need(lines * line_height)) return false;
        for (int k = 0; k < lines; ++k) {
            if (!Need(line_height)) return false;
            for (size_t i = 0; i < columns.size(); ++i) {
                if (k >= cells[i].size()) continue;
                double shift = i == 0 ? indent : 0;
                // Only Text-format cells may be cut short; every other format overflows.
                CellText(part.places.left[i] + shift, part.places.width[i] - shift, y_, cells[i][k], role,
                         columns[i].align, columns[i].format == FieldFormat::Text);
            }
            y_ += line_height;
        }
        return true;
    }

    // A line of sums under the total columns, with `label` before the first of them.
    bool TotalsLine(const TablePart& part, const std::vector<ColumnTotal>& totals, const QString& label,
                    double indent) {
        const auto& columns = *part.columns;
        double line = LineHeight(kBold);
        if (!Need(line + 1 * mm_)) return false;
        size_t first_total = 0;
        while (first_total < columns.size() && !columns[first_total].total) ++first_total;
        double label_left = part.places.left.front() + indent;
        // The label's room runs from its indent to the first totalled column, or to the page edge
        // when no column is totalled.
        double label_room = (first_total < columns.size() ? part.places.left[first_total] : page_.width()) - label_left;
        // With less than 15 mm, the label goes on a line of its own, and setting label_room to 0
        // keeps it from being printed again.
        if (label_room < 15 * mm_) {
            // No room before the first sum: the label takes a line of its own.
            CellText(label_left, page_.width() - label_left, y_, label, kBold, Align::Left);
            y_ += line;
            if (!Need(line + 1 * mm_)) return false;
            label_room = 0;
        }
        y_ += 0.5 * mm_;
        if (label_room > 0) CellText(label_left, label_room, y_, label, kBold, Align::Left);
        for (size_t i = 0; i < columns.size(); ++i) {
            if (!columns[i].total) continue;
            double left = part.places.left[i] + Padding();
            double right = part.places.left[i] + part.places.width[i] - Padding();
            // Each sum gets a rule just above it, inset by the padding.
            Rule(left, right, y_ - 0.25 * mm_);
            CellText(part.places.left[i], part.places.width[i], y_, Q(totals[i].Text()), kBold, columns[i].align,
                     false);
        }
        y_ += line;
        return true;
    }

    bool CountLine(const QString& text, double indent) {
        if (!Need(LineHeight(kBold))) return false;
        Text(master_.places.left.front() + Padding() + indent, y_, text, kBold);
        y_ += LineHeight(kBold);
        return true;
    }

    struct GroupState {
        bool open = false;
        sql::Value key;
        QString caption;
        bool started = false;  // its header is printed
        std::vector<ColumnTotal> totals;
        int64_t count = 0;
    };

    double GroupIndent(size_t level) const { return level * 3 * mm_; }

    bool OpenGroup(size_t level, int row) {
        const auto& group = layout_.groups[level];
        auto& state = groups_[level];
        state.open = true;
        // started stays false until after a possible page break, so that new page does not print
        // "(continued)" for a group that has not begun.
        state.started = false;
        state.key = At(data_.master, row, FieldIndex(data_.master, group.field));
        const std::string& caption_field = group.caption_field.empty() ? group.field : group.caption_field;
        auto format = LayoutFormatOf(layout_, caption_field).value_or(FieldFormat::Text);
        state.caption = Q(group.label + FormatReportValue(At(data_.master, row, FieldIndex(data_.master, caption_field)),
                                                            format));
        state.totals = NewTotals(layout_.columns);
        state.count = 0;
        // A new-page group breaks only after some row has been printed and only if the page is not
        // already empty, so no blank page is made.
        if (group.new_page && printed_rows_ > 0 && y_ > body_top_ && !NewPage()) return false;
        state.started = true;
        if (state.caption.isEmpty()) return true;
        // The header keeps company with the first row under it.
        if (!Need(LineHeight(kBold) + 1 * mm_ + LineHeight(kBody))) return false;
        y_ += 1 * mm_;
        Text(master_.places.left.front() + Padding() + GroupIndent(level), y_, state.caption, kBold);
        y_ += LineHeight(kBold);
        return true;
    }

    bool CloseGroup(size_t level) {
        const auto& group = layout_.groups[level];
        auto& state = groups_[level];
        // Clearing open before the totals means a page break during them gives no "(continued)"
        // line for this group.
        state.open = false;
        if (group.totals && HasTotals(layout_.columns) &&
            !TotalsLine(master_, state.totals, "Total " + state.caption, GroupIndent(level)))
            return false;
        if (group.count && !CountLine(Q(group.count_label) + " " + QString::number(state.count), GroupIndent(level)))
            return false;
        y_ += 1 * mm_;
        return true;
    }

    // The rows of each sub-report that belong to each master row: [first, end) by master row.
    std::vector<std::pair<int, int>> SubRanges(const ReportTable& sub) const {
        // Each master row's range runs from its first sub-row to one past its last. For example,
        // master_row {0,0,1} gives {0,2} and {2,3}. Rows whose master is out of range are skipped,
        // and mismatched sizes leave every range empty.
        std::vector<std::pair<int, int>> ranges(data_.master.rows.size(), {0, 0});
        if (sub.master_row.size() != sub.rows.size()) return ranges;
        for (int i = 0; i < static_cast<int>(sub.master_row.size()); ++i) {
            int master = sub.master_row[i];
            if (master < 0 || master >= static_cast<int>(ranges.size())) continue;
            auto& range = ranges[master];
            if (range.first == range.second) range.first = i;
            range.second = i + 1;
        }
        return ranges;
    }

    bool SubRows(TablePart& part, const std::pair<int, int>& range) {
        if (range.first >= range.second) return true;
        // The room asked for allows two caption lines, the heading if there is one, and one body
        // row.
        double caption_height = LineHeight(kBold) * 2 + (part.heading.empty() ? 0 : LineHeight(kBoldItalic));
        if (!Need(caption_height + LineHeight(kBody))) return false;
        y_ += 0.5 * mm_;
        SubCaptions(part);
        // The pointer lets NewPage repeat these captions if the rows cross a page. It is cleared
        // before the totals line.
        open_sub_ = &part;
        auto totals = NewTotals(*part.columns);
        for (int r = range.first; r < range.second; ++r) {
            if (!Row(part, r, kBody, 0)) return false;
            for (size_t i = 0; i < part.columns->size(); ++i)
                if ((*part.columns)[i].total) totals[i].Add(At(*part.table, r, part.fields[i]));
        }
        open_sub_ = nullptr;
        if (HasTotals(*part.columns) && !TotalsLine(part, totals, "Total", 0)) return false;
        y_ += 1 * mm_;
        return true;
    }

    bool BuildTable() {
        const auto& master = data_.master;
        std::vector<int> style_fields;
        for (const auto& style : layout_.styles) style_fields.push_back(FieldIndex(master, style.when.field));
        std::vector<int> group_fields;
        for (const auto& group : layout_.groups) group_fields.push_back(FieldIndex(master, group.field));
        groups_.assign(layout_.groups.size(), {});
        TablePart subs[2];
        std::vector<std::pair<int, int>> sub_ranges[2];
        const double sub_indent = 8 * mm_;
        for (size_t s = 0; s < layout_.subreports.size(); ++s) {
            const auto& sub = layout_.subreports[s];
            // sub.index counts from 1.
            const ReportTable& table = data_.sub[sub.index - 1];
            subs[s].columns = &sub.columns;
            // Sub-report tables start 8 mm in and are scaled into the rest of the width.
            subs[s].places = PlaceColumns(sub.columns, sub_indent, page_.width() - sub_indent, mm_);
            subs[s].fields = FieldIndexes(table, sub.columns);
            subs[s].table = &table;
            subs[s].heading = sub.heading;
            sub_ranges[s] = SubRanges(table);
        }
        auto grand = NewTotals(layout_.columns);
        int64_t count = 0;
        std::set<std::string> distinct;
        // When no distinct field is found this is -1, and the count line shows a plain row count.
        int distinct_field = FieldIndex(master, layout_.count_distinct_field);

        for (int r = 0; r < static_cast<int>(master.rows.size()); ++r) {
            bool bold = false, italic = false, hidden = false;
            double indent = 0;
            // All matching styles combine: bold, italic and hidden are set if any style sets them,
            // and the largest indent wins.
            for (size_t s = 0; s < layout_.styles.size(); ++s) {
                const auto& style = layout_.styles[s];
                if (!ConditionHolds(style.when, At(master, r, style_fields[s]))) continue;
                bold = bold || style.bold;
                italic = italic || style.italic;
                hidden = hidden || style.hidden;
                indent = std::max(indent, style.indent_mm * mm_);
            }
            // A hidden row is not counted or totalled, and its sub-report rows are skipped too.
            if (hidden) continue;

            size_t changed = 0;
            // changed is the outermost level that is closed or whose key differs. Every level from
            // there inward closes, innermost first, and then reopens. For example, with region and
            // branch groups, a change of branch only gives changed = 1.
            while (changed < groups_.size() && groups_[changed].open &&
                   At(master, r, group_fields[changed]) == groups_[changed].key)
                ++changed;
            for (size_t level = groups_.size(); level-- > changed;)
                if (groups_[level].open && !CloseGroup(level)) return false;
            for (size_t level = changed; level < groups_.size(); ++level)
                if (!OpenGroup(level, r)) return false;

            if (!Row(master_, r, RoleOf(bold, italic), indent)) return false;
            ++printed_rows_;
            for (size_t i = 0; i < layout_.columns.size(); ++i) {
                if (!layout_.columns[i].total) continue;
                const auto& value = At(master, r, master_.fields[i]);
                grand[i].Add(value);
                // Every group level adds the value, and each level's totals restart when it opens.
                for (auto& group : groups_) group.totals[i].Add(value);
            }
            for (auto& group : groups_) ++group.count;
            ++count;
            // Distinct values are compared as their formatted text.
            if (distinct_field >= 0) distinct.insert(FormatReportValue(At(master, r, distinct_field), FieldFormat::Text));

            for (size_t s = 0; s < layout_.subreports.size(); ++s)
                if (!SubRows(subs[s], sub_ranges[s][r])) return false;
        }
        // Groups still open at the end close innermost first, so outer totals follow inner ones.
        for (size_t level = groups_.size(); level-- > 0;)
            if (groups_[level].open && !CloseGroup(level)) return false;

        if (layout_.summary && HasTotals(layout_.columns)) {
            y_ += 1 * mm_;
            if (!TotalsLine(master_, grand, Q(layout_.summary_label), 0)) return false;
        }
        if (!layout_.count_label.empty()) {
            int64_t n = distinct_field >= 0 ? static_cast<int64_t>(distinct.size()) : count;
            if (!CountLine(Q(layout_.count_label) + " " + QString::number(n), 0)) return false;
        }
        return Finish();
    }

    // Sections of labelled lines from the first row: labels wrap in their column, values
    // are right-aligned in theirs.
    bool BuildForm() {
        // The label column is 110 mm or 60% of the page, whichever is less, and the value column
        // beside it is 45 mm or whatever is left.
        const double label_width = std::min(110 * mm_, page_.width() * 0.6);
        const double value_width = std::min(45 * mm_, page_.width() - label_width);
        for (const auto& section : layout_.sections) {
            if (!section.heading.empty()) {
                if (!Need(LineHeight(kHeading) + LineHeight(kBody))) return false;
                y_ += 1.5 * mm_;
                Text(0, y_, Q(section.heading), kHeading);
                y_ += LineHeight(kHeading) + 0.5 * mm_;
            }
            for (const auto& line : section.lines) {
                FontRole role = line.bold ? kBold : kBody;
                double indent = line.indent_mm * mm_;
                QStringList labels = WrapText(M(role), Q(line.label), std::max(1.0, label_width - indent - Padding()));
                QString value;
                // Form values are read from the first master row only.
                if (!line.field.empty())
                    value = Q(FormatReportValue(At(data_.master, 0, FieldIndex(data_.master, line.field)), line.format));
                double extra = line.rule_above ? 1 * mm_ : 0;
                // The whole label, plus its rule if any, should fit together before anything is
                // drawn.
                if (!Need(labels.size() * LineHeight(role) + extra)) return false;
                if (line.rule_above) {
                    y_ += 0.5 * mm_;
                    Rule(label_width + Padding(), label_width + value_width - Padding(), y_);
                    y_ += 0.5 * mm_;
                }
                double top = y_;
                for (const auto& text : labels) {
                    if (!Need(LineHeight(role))) return false;
                    Text(indent, y_, text, role);
                    y_ += LineHeight(role);
                }
                // The value sits on the label's last line, as a total under its figures does.
                double value_top = std::max(top, y_ - LineHeight(role));
                CellText(label_width, value_width, value_top, value, role, Align::Right,
                         line.format == FieldFormat::Text);
            }
        }
        return Finish();
    }

    // The final call reports the total page count, and a false answer fails the build.
    bool Finish() { return !progress_ || progress_(static_cast<int>(pages_->size())); }

public:
    // The master table's columns, placed once the page width is known.
    void PlaceMaster() {
        master_.columns = &layout_.columns;
        master_.table = &data_.master;
        master_.fields = FieldIndexes(data_.master, layout_.columns);
        // An empty column list still gets one place spanning the page, for captions and the
        // headings built from it.
        master_.places = layout_.columns.empty() ? ColumnPlaces{{0}, {page_.width()}}
                                                 : PlaceColumns(layout_.columns, 0, page_.width(), mm_);
    }

private:
    const ReportData& data_;
    const ReportLayout& layout_;
    QSizeF page_;
    double mm_;
    std::function<bool(int)> progress_;
    std::vector<QFontMetricsF> metrics_;
    std::vector<Page>* pages_ = nullptr;
    TablePart master_;
    const TablePart* open_sub_ = nullptr;
    std::vector<GroupState> groups_;
    double y_ = 0;
    double body_top_ = 0;
    int64_t printed_rows_ = 0;
};

std::array<QFont, kFontCount> ReportFonts(double size) {
    std::array<QFont, kFontCount> fonts;
    for (auto& font : fonts) {
        font = QFont(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        // Any letter spacing turns ligatures off, so "ffi" stays three letters a reader of
        // the PDF can search for.
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    }
    fonts[kBold].setBold(true);
    fonts[kItalic].setItalic(true);
    fonts[kBoldItalic].setBold(true);
    fonts[kBoldItalic].setItalic(true);
    fonts[kTitle].setBold(true);
    fonts[kHeading].setBold(true);
    // Sizes in layout dots, so text scales with the page when drawn.
    auto dots = [](double points) { return qRound(points * kLayoutResolution / 72.0); };
    // For example, a 10-point body gives qRound(166.67) = 167 dots, the title at 14 points gives
    // 233, and the heading at 12 points gives 200.
    for (auto& font : fonts) font.setPixelSize(dots(size));
    fonts[kTitle].setPixelSize(dots(size + 4));
    fonts[kHeading].setPixelSize(dots(size + 2));
    return fonts;
}

}  // namespace

struct ReportDocument::Impl {
    ReportData data;
    std::array<QFont, kFontCount> fonts;
    std::vector<Page> pages;
    // resolution is the device's dots per inch given to Paginate, and DrawPage scales by it.
    int resolution = 0;
};

ReportDocument::ReportDocument(const ReportData& data) : impl_(std::make_unique<Impl>()) {
    impl_->data = data;
    impl_->fonts = ReportFonts(data.layout.font_size);
}

ReportDocument::~ReportDocument() = default;

bool ReportDocument::Paginate(const QPageLayout& page_layout, int resolution,
                              const std::function<bool(int page)>& progress) {
    // Pages are cleared first, so a stopped or failed Paginate leaves PageCount at zero.
    impl_->pages.clear();
    impl_->resolution = resolution;
    // The paint rectangle is measured in layout dots. For example, A4 portrait with 10 mm margins
    // is 190 mm wide, which is 190 × 1200 / 25.4 ≈ 8976 dots.
    QSizeF page = page_layout.paintRectPixels(kLayoutResolution).size();
    PageBuilder builder(impl_->data, impl_->fonts, page, progress);
    builder.PlaceMaster();
    std::vector<Page> pages;
    if (!builder.Build(pages)) return false;
    impl_->pages = std::move(pages);
    return true;
}

int ReportDocument::PageCount() const { return static_cast<int>(impl_->pages.size()); }

void ReportDocument::DrawPage(QPainter& painter, int index) const {
    if (index < 0 || index >= PageCount()) return;
    const Page& page = impl_->pages[index];
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    // For example, a 300 dpi device gives a scale of 0.25.
    const double scale = static_cast<double>(impl_->resolution) / kLayoutResolution;
    painter.scale(scale, scale);
    // Rules a tenth of a millimetre thick, and at least a dot of the device.
    painter.setPen(QPen(Qt::black, std::max(kLayoutResolution / 254.0, 1.0 / scale)));
    for (const auto& rule : page.rules) painter.drawLine(rule);
    int font = -1;
    for (const auto& item : page.texts) {
        // The font is changed only when it differs from the previous item's.
        if (item.font != font) {
            font = item.font;
            painter.setFont(impl_->fonts[font]);
        }
        painter.drawText(item.baseline, item.text);
    }
    painter.setFont(impl_->fonts[kBody]);
    QString number = QStringLiteral("Page %1 of %2").arg(index + 1).arg(PageCount());
    // The number is right-aligned to the position recorded by PageHeader.
    painter.drawText(page.page_number - QPointF(painter.fontMetrics().horizontalAdvance(number), 0), number);
    painter.restore();
}

QPageLayout ReportDocument::DefaultPageLayout(const ReportLayout& layout) {
    // A4 with 10 mm margins on every side, turned to landscape when the layout asks for it.
    return QPageLayout(QPageSize(QPageSize::A4), layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

}  // namespace quillfen::reports
