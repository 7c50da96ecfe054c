#pragma once
// The outcome of a user-level write to a record (save, delete): done, refused with
// the program's message, or declined by the person. Refusals are told through the
// file's prompter as they happen; the message is kept here for callers and tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/company_file.h"
#include "data/database.h"

namespace quillfen {

struct RecordResult {
    bool ok = false;
    std::string message;  // empty when done, or when the person answered No
    int64_t seq = 0;      // key of the record written or deleted
};

// Tells the person and gives the refusal.
inline RecordResult Refusal(CompanyFile& file, std::string message) {
    file.prompter().Inform(message);
    return {false, std::move(message), 0};
}

// Runs one write in a single transaction (a savepoint inside an outer one). Unless it
// succeeds nothing it did stays; a failing statement becomes a refusal, never a
// success.
template <typename Write>
RecordResult WriteInTransaction(CompanyFile& file, Write&& write) {
    try {
        sql::Transaction transaction(file.Db());
        RecordResult result = write();
        if (result.ok) transaction.Commit();
        return result;
    } catch (const sql::SqlError& e) {
        return Refusal(file, e.what());
    }
}

// The refusal for a text its column cannot keep: too long, not UTF-8, or with control
// characters (line breaks only in the long-text columns, which hold several lines:
// notes, addresses); empty when it may be written.
std::string TextRefusal(std::string_view table, std::string_view column, std::string_view text);

// Deleting records may be withheld by the password the file was opened with.
inline constexpr const char* kNoDeleteRight = "Your password does not allow records to be deleted.";

}  // namespace quillfen
