#pragma once
// How a report shows a value of its data: the layout's formats, its conditions and the
// sums of its total columns. Shared by the drawing and by anything that lists the rows
// as the layout would show them.

#include <optional>
#include <string>

#include "data/sql_value.h"
#include "reports/report_layout.h"

namespace quillfen::reports {

// The value in a field's format: money "#,0.00;-#,0.00" (the blank-zero form shows zero
// as nothing), dates dd/mm/yyyy (blank when not entered), "0.00%" for a percentage held
// as the percentage itself (12.5 shows "12.50%"), Yes/No. A NULL is blank. In a money
// format an integer counts ten-thousandths (a computed money expression) and a real
// counts dollars; in a date format a number is a day number.
std::string FormatReportValue(const sql::Value& value, FieldFormat format);

// The value as a number when it reads as one (money in dollars, a date as its day
// number, true as 1, text that is wholly a number).
std::optional<double> ReportValueNumber(const sql::Value& value);

// The condition on a field's value: as numbers when both sides read as numbers, else as
// text (a NULL is the empty text).
bool ConditionHolds(const LayoutCondition& condition, const sql::Value& value);

// The sum of a total column: exact for money, whole numbers summed as integers, anything
// else as reals. Values that are not numbers (NULL, text) add nothing.
class ColumnTotal {
public:
    explicit ColumnTotal(FieldFormat format) : format_(format) {}
    void Add(const sql::Value& value);
    sql::Value Sum() const;
    std::string Text() const { return FormatReportValue(Sum(), format_); }

private:
    FieldFormat format_;
    Money money_;
    int64_t integer_ = 0;
    long double real_ = 0;
    bool any_money_ = false;
    bool any_real_ = false;
};

}  // namespace quillfen::reports
