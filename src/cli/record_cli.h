#pragma once
// What the commands over the classification records (groups, cards, custom lists, tax
// codes) share: opening the file around a command, reading COLUMN=VALUE settings and
// numbers, and finding a record by key or name.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_context.h"
#include "data/company_file.h"

namespace quillfen::cli {

// Opens the company file (read-only for a command that only reads) and runs the command on it. A statement that fails outside
// the record operations is a refusal with its message.
int RunOnFile(CliContext& context, const std::string& path,
              const std::function<int(CompanyFile&)>& command,
              OpenMode mode = OpenMode::ReadWrite);

struct Assignment {
    std::string column;
    std::string value;
};
// "Column=Value" (the value may be empty or hold more "=" signs); nullopt without "=".
std::optional<Assignment> SplitAssignment(std::string_view text);

// A plain decimal number ("12.5", "-3"); nullopt for anything else.
std::optional<double> ParseNumber(std::string_view text);
// A whole number; nullopt for anything else.
std::optional<int64_t> ParseWhole(std::string_view text);

// Rates and lives as people read them: two decimals.
std::string TwoDecimals(double value);

}  // namespace quillfen::cli
