/*
 * Helpers shared by the record commands: RunOnFile opens the file and turns SQL errors into
 * refusals, and the parsers accept only text that they consume entirely.
 */
#include "cli/record_cli.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace quillfen::cli {

int RunOnFile(CliContext& context, const std::string& path,
              const std::function<int(CompanyFile&)>& command, OpenMode mode) {
    CompanyFile file(context.prompter);
    // The file is opened before the command runs; only sql::SqlError is caught here, so other
    // exceptions reach the caller.
    if (!file.OpenFile(path, mode)) return kExitRefused;
    try {
        return command(file);
    } catch (const sql::SqlError& e) {
        return Refuse(e.what());
    }
}

std::optional<Assignment> SplitAssignment(std::string_view text) {
    const auto equals = text.find('=');
    // Splits at the first "=", so "Name=a=b" gives column "Name" and value "a=b"; a leading "=" is
    // rejected because the column name would be empty.
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    return Assignment{std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int64_t> ParseWhole(std::string_view text) {
    int64_t value = 0;
    // A value outside int64_t makes from_chars return an error, so it is rejected rather than
    // wrapped.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string TwoDecimals(double value) {
    // For example, 12.5 gives "12.50".
    return fmt::format("{:.2f}", value);
}

}  // namespace quillfen::cli
