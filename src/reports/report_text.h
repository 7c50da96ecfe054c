#pragma once
// Text operations of the report engine: placeholder replacement and the forms in which
// values are written into a report's statement text. Report statements are definition
// text completed by the program, so every value that goes into one passes through
// QuotedSql (text), SqlDate (dates, as day numbers) or SqlNumber (numbers): nothing a
// person typed can change what a statement does.

#include <string>
#include <string_view>

#include "common/date.h"
#include "common/money.h"

namespace quillfen::reports {

// Every occurrence of `pattern` replaced, case-sensitively, scanning left to right; the
// replacement text is never scanned again, so a value holding a placeholder (even its
// own) is written as it is and cannot loop.
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

// Every character other than 0-9, A-Z and a-z becomes a blank; the result is trimmed and
// every run of blanks becomes one blank ("O'Brien & Sons Pty. Ltd." -> "O Brien Sons Pty Ltd").
std::string SqlSafeText(std::string_view text);

// The text as an SQL string literal: single quotes doubled, enclosed in single quotes.
// NUL characters are dropped (SQLite would end the literal there).
std::string QuotedSql(std::string_view text);

// Non-empty and only the digits 0-9.
bool IsAllDigits(std::string_view text);

// A date in a statement: its day number (days since 30/12/1899, as the company file keeps
// dates), e.g. "45473". A date not entered gives "-700000".
std::string SqlDate(Date date);

// Money in a statement as plain decimal dollars ("1234.5", "-0.01", "0").
std::string SqlMoney(Money value);

// Display forms used in report headings: "dd/mm/yyyy" and "MM/yyyy".
std::string DisplayDate(Date date);
std::string DisplayMonth(Date date);

// Whole dollars for the tax schedules: thousands separators, a negative amount in
// parentheses, zero as a single blank ("1,235", "(40)", " "). Rounded to the dollar as the display formats round.
std::string DollarText(Money value);

}  // namespace quillfen::reports
