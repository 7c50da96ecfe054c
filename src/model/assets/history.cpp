/*
 * Writes rows to tblHistory. History lines carry the book, tax and revaluation amounts of an
 * asset's transaction. Movement lines record an old and new value of a changed field, dated today.
 * Before writing, every description is cut to 100 characters counted in UTF-8. The depreciation
 * flag is derived from the description's prefix. The Write functions let database errors pass
 * through. The Add functions and HistoryLineWriter catch them, show FailureText through the
 * prompter and return false. HistoryLineWriter prepares the insert once so it can be reused for
 * many lines.
 */
#include "model/assets/history.h"

#include <fmt/format.h>

#include "common/clock.h"
#include "data/company_file.h"

namespace quillfen {
namespace {

// Both limits count characters, not bytes.
constexpr size_t kDescriptionLength = 100;
constexpr size_t kMovementValueLength = 50;

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A date not entered shows as blank in the message.
std::string FailureText(const HistoryLine& line, const std::string& error) {
    return fmt::format(
        "Error creating history record: \n History_Transaction_Seq = {}\n History_Asset_Seq = {}\n"
        " History_Date = {}\n History_Description = {}\n{}",
        line.transaction_seq, line.asset_seq, line.date.IsEntered() ? line.date.ToDisplay() : "",
        line.description, error);
}

// The order of the values must match the arguments in WriteHistoryLine and HistoryLineWriter::Add.
constexpr const char* kInsertHistoryLine =
    "INSERT INTO tblHistory (History_Transaction_Seq, History_Asset_Seq, History_Date, "
    "History_Description, History_Book, History_Tax, History_Revalue, History_Movement, "
    "History_Depreciation, History_Temp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

}  // namespace

std::string DepreciationToDescription(Date date) { return "Depreciation to " + date.ToDisplay(); }

bool IsDepreciationDescription(const std::string& description) {
    // A prefix match, so "Depreciation to" followed by any date counts, and so does any "Full
    // Depreciation" text.
    return StartsWith(description, "Depreciation to") ||
           StartsWith(description, "Full Depreciation");
}

std::string CutToCharacters(const std::string& text, size_t count) {
    // Counts only bytes that start a character, so a multi-byte character is never split. "café"
    // cut to 3 is "caf", and a count of 0 gives "".
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A byte that does not continue a character starts the next one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == count) return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

void WriteHistoryLine(sql::Database& db, const HistoryLine& line) {
    const std::string description = CutToCharacters(line.description, kDescriptionLength);
    // The flag is taken from the cut description, which is the same text that is stored.
    db.Execute(kInsertHistoryLine, line.transaction_seq, line.asset_seq, line.date, description,
               line.book, line.tax, line.revalue, line.movement,
               IsDepreciationDescription(description), line.temp);
}

void WriteTaxHistoryLine(sql::Database& db, const HistoryLine& line) {
    const std::string description = CutToCharacters(line.description, kDescriptionLength);
    // The newest row with the same transaction, asset, date and exact-case description is matched.
    // Key 0 is taken as no match.
    const int64_t history_seq = db.LookupInteger(
        "SELECT History_Seq FROM tblHistory WHERE History_Transaction_Seq = ? AND "
        "History_Asset_Seq = ? AND History_Date = ? AND History_Description = ? COLLATE BINARY "
        "ORDER BY History_Seq DESC LIMIT 1",
        line.transaction_seq, line.asset_seq, line.date, description);
    if (history_seq == 0) {
        // With no row to match, the full line is inserted, book amount included.
        WriteHistoryLine(db, line);
        return;
    }
    // Only the tax and revaluation amounts change. The row's book amount and other columns keep
    // their earlier values.
    db.Execute("UPDATE tblHistory SET History_Tax = ?, History_Revalue = ? WHERE History_Seq = ?",
               line.tax, line.revalue, history_seq);
}

void WriteMovementLine(sql::Database& db, const MovementLine& line) {
    const std::string description = CutToCharacters(line.description, kDescriptionLength);
    // Movement rows have no transaction, zero book and tax amounts, and the movement flag set. The
    // type and keys are bound as numbers, and the old and new values are cut to 50 characters.
    db.Execute(
        "INSERT INTO tblHistory (History_Transaction_Seq, History_Asset_Seq, History_Date, "
        "History_Description, History_Book, History_Tax, History_Revalue, History_Movement, "
        "History_Depreciation, History_Temp, History_Movement_Type, History_Movement_Old_Seq, "
        "History_Movement_New_Seq, History_Movement_Old_Value, History_Movement_New_Value) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        kHistoryNoTransaction, line.asset_seq, Today(), description, Money(), Money(), false, true,
        IsDepreciationDescription(description), false, static_cast<double>(line.movement_type),
        static_cast<double>(line.old_seq), static_cast<double>(line.new_seq),
        CutToCharacters(line.old_value, kMovementValueLength),
        CutToCharacters(line.new_value, kMovementValueLength));
}

bool AddHistoryLine(CompanyFile& file, const HistoryLine& line) {
    try {
        WriteHistoryLine(file.Db(), line);
        return true;
    } catch (const sql::SqlError& e) {
        file.prompter().Inform(FailureText(line, e.what()));
        return false;
    }
}

// The writer keeps a reference to the file, so the file must outlive it.
HistoryLineWriter::HistoryLineWriter(CompanyFile& file)
    : file_(file), insert_(file.Db(), kInsertHistoryLine) {}

bool HistoryLineWriter::Add(const HistoryLine& line) {
    try {
        const std::string description = CutToCharacters(line.description, kDescriptionLength);
        insert_.Execute(line.transaction_seq, line.asset_seq, line.date, description, line.book,
                        line.tax, line.revalue, line.movement,
                        IsDepreciationDescription(description), line.temp);
        return true;
    } catch (const sql::SqlError& e) {
        file_.prompter().Inform(FailureText(line, e.what()));
        return false;
    }
}

bool AddMovementLine(CompanyFile& file, const MovementLine& line) {
    try {
        WriteMovementLine(file.Db(), line);
        return true;
    } catch (const sql::SqlError& e) {
        // The failure message reuses the history line format, with no transaction and today's
        // date.
        HistoryLine shown;
        shown.transaction_seq = kHistoryNoTransaction;
        shown.asset_seq = line.asset_seq;
        shown.description = line.description;
        shown.date = Today();
        file.prompter().Inform(FailureText(shown, e.what()));
        return false;
    }
}

}  // namespace quillfen
