/*
 * Small text helpers that build report statement text and heading text. Each function works on its
 * arguments alone and keeps no state.
 */
#include "reports/report_text.h"

#include <fmt/format.h>

#include <cctype>

#include "common/display_format.h"

namespace quillfen::reports {

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
    // An empty pattern would match at every position without ever advancing, so the text is
    // returned unchanged.
    if (pattern.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, from)) {
        out.append(text.substr(from, at - from));
        out.append(replacement);
        from = at + pattern.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string SqlSafeText(std::string_view text) {
    std::string out;
    bool pending_blank = false;
    for (unsigned char c : text) {
        // The c < 0x80 test keeps only ASCII letters and digits, whatever the locale's isalnum
        // accepts above 127.
        if (std::isalnum(c) && c < 0x80) {
            // A blank is written only between two kept characters, which both trims the ends and
            // collapses runs of blanks.
            if (pending_blank && !out.empty()) out.push_back(' ');
            pending_blank = false;
            out.push_back(static_cast<char>(c));
        } else {
            pending_blank = true;
        }
    }
    return out;
}

std::string QuotedSql(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\0') continue;
        // A quote is doubled, so O'Brien becomes 'O''Brien'.
        if (c == '\'') out.push_back('\'');
        out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

bool IsAllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string SqlDate(Date date) {
    return fmt::format("{}", date.Serial());
}

std::string SqlMoney(Money value) {
    return value.ToPlainString();
}

std::string DisplayDate(Date date) {
    if (!date.IsEntered()) return std::string();
    return fmt::format("{:02}/{:02}/{:04}", date.Day(), date.Month(), date.Year());
}

std::string DisplayMonth(Date date) {
    if (!date.IsEntered()) return std::string();
    return fmt::format("{:02}/{:04}", date.Month(), date.Year());
}

std::string DollarText(Money value) {
    const std::string text = FormatMoney(value, "#,0.;(#,0.)");
    // Any of the three renderings of a zero amount becomes the single blank.
    if (text == "0" || text == "(0)" || text == "-0") return " ";
    return text;
}

}  // namespace quillfen::reports
