/*
 * Converts stored values into JSON for programs and into text for people, and prints aligned
 * tables and JSON documents to standard output. The sql::Value overloads dispatch on the variant's
 * held type to the Money and Date overloads, render blobs as lowercase hex, and pass other types
 * straight through. Text output measures width with DisplayWidth so that multi-byte characters do
 * not break the column alignment.
 */
#include "cli/output.h"

#include <iostream>

#include "common/stored_text.h"

namespace quillfen::cli {

size_t DisplayWidth(const std::string& text) {
    size_t count = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each character counts
    // once: "café" is 5 bytes but gives 4.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

namespace {

// Two lowercase hex digits per byte, high nibble first: byte 0x3F gives "3f", and an empty blob
// gives an empty string.
std::string Hex(const sql::Blob& blob) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(blob.size() * 2);
    for (unsigned char b : blob) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace

nlohmann::ordered_json ToJson(Money value) {
    // The shortest decimal that reads back as the same double: 1234.56, not 1234.5599.
    return static_cast<double>(value.Raw()) / static_cast<double>(Money::kScale);
}

nlohmann::ordered_json ToJson(Date value) {
    // An unentered date becomes null rather than an empty string, so JSON readers can tell it
    // apart from a date.
    if (!value.IsEntered()) return nullptr;
    return value.HasTime() ? value.ToIsoTime() : value.ToIso();
}

nlohmann::ordered_json ToJson(const sql::Value& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, sql::Null>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, Money> || std::is_same_v<T, Date>) {
                return ToJson(v);
            } else if constexpr (std::is_same_v<T, sql::Blob>) {
                return Hex(v);
            } else {
                // Remaining alternatives (integers, bool, double, string) convert through
                // nlohmann's own constructors.
                return v;
            }
        },
        value);
}

std::string ToText(Money value) {
    // When the raw value is a multiple of 100 it is printed with exactly two decimals; otherwise
    // ToPlainString keeps the finer digits.
    return value.Raw() % 100 == 0 ? value.ToFixedString(2) : value.ToPlainString();
}

std::string ToText(Date value) {
    if (!value.IsEntered()) return "";
    return value.HasTime() ? value.ToIsoTime() : value.ToIso();
}

std::string ToText(const sql::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, sql::Null>) {
                return "";
            } else if constexpr (std::is_same_v<T, Money> || std::is_same_v<T, Date>) {
                return ToText(v);
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, sql::Blob>) {
                return Hex(v);
            } else if constexpr (std::is_same_v<T, double>) {
                // Doubles use the JSON rendering so that text and JSON show the same digits.
                return JsonText(nlohmann::ordered_json(v));
            } else {
                // Any remaining integer type prints in plain decimal.
                return std::to_string(v);
            }
        },
        value);
}

// Cells are escaped before measuring, so widths account for any escape sequences added. Columns
// are as wide as their widest cell or header, and cells past the header's count do not widen
// anything.
void PrintTable(const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& raw_rows) {
    // Stored text may hold what a terminal would act on or a row would split at.
    std::vector<std::vector<std::string>> rows = raw_rows;
    for (auto& row : rows) {
        for (auto& cell : row) cell = EscapeForDisplay(cell);
    }
    std::vector<size_t> widths(header.size(), 0);
    for (size_t i = 0; i < header.size(); ++i) widths[i] = DisplayWidth(header[i]);
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size() && i < widths.size(); ++i) {
            widths[i] = std::max(widths[i], DisplayWidth(row[i]));
        }
    }
    auto print_row = [&](const std::vector<std::string>& row) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // Each cell but the last is padded to its column's width plus a two-space gap; for
            // example, "ab" in a 5-wide column is followed by 5 - 2 + 2 = 5 spaces.
            if (i + 1 < row.size()) line.append(widths[i] - DisplayWidth(row[i]) + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        std::cout << line << '\n';
    };
    print_row(header);
    std::vector<std::string> rule;
    // The rule under the header uses one dash per column width and goes through print_row, so it
    // lines up with the data.
    for (size_t w : widths) rule.push_back(std::string(w, '-'));
    print_row(rule);
    for (const auto& row : rows) print_row(row);
}

std::string JsonText(const nlohmann::ordered_json& value, int indent) {
    // Indent -1 gives compact single-line JSON; PrintJson passes 2 for readable output.
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void PrintJson(const nlohmann::ordered_json& document) {
    std::cout << JsonText(document, 2) << '\n';
}

}  // namespace quillfen::cli
