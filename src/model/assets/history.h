#pragma once
// The writers of an asset's value history (tblHistory): the line writer every
// posting and depreciation run builds on, and the movement line that records a
// change of location, cost centre, custodian, custom list entry or custom field.

#include <cstdint>
#include <string>

#include "common/date.h"
#include "common/money.h"
#include "data/database.h"
#include "data/held_statement.h"

namespace quillfen {

class CompanyFile;

// History_Transaction_Seq of lines that belong to no transaction: life changes and
// movements. Lines of the depreciation runs carry 0.
inline constexpr int64_t kHistoryNoTransaction = -1;

// Movement types (History_Movement_Type).
inline constexpr int kMovementLocation = 1;
inline constexpr int kMovementCostCentre = 2;
inline constexpr int kMovementCustodian = 4;
inline constexpr int kMovementCustomList1 = 6;   // 7 and 8 for lists 2 and 3
inline constexpr int kMovementCustomField1 = 9;  // 10 and 11 for fields 2 and 3

struct HistoryLine {
    int64_t transaction_seq = 0;
    int64_t asset_seq = 0;
    std::string description;  // cut to 100 characters when written
    Date date;
    Money book;  // a fall in value is negative
    Money tax;
    bool revalue = false;
    bool movement = false;
    bool temp = false;
};

struct MovementLine {
    int64_t asset_seq = 0;
    std::string description;
    int movement_type = 0;
    int64_t old_seq = 0;
    int64_t new_seq = 0;
    std::string old_value;  // cut to 50 characters when written
    std::string new_value;
};

// True for the descriptions the depreciation runs write ("Depreciation to ...",
// "Full Depreciation at Purchase").
bool IsDepreciationDescription(const std::string& description);

// "Depreciation to " and the date as dd/mm/yyyy: the history line of the depreciation
// up to a date, as postings and runs write it.
std::string DepreciationToDescription(Date date);

// The first `count` characters of UTF-8 text (never splitting a character).
std::string CutToCharacters(const std::string& text, size_t count);

// Appends one line; throws sql::SqlError. For work that runs in its own
// transaction and reports the failure once at its end.
void WriteHistoryLine(sql::Database& db, const HistoryLine& line);
// The tax side of a posting: fills History_Tax (and the revaluation flag) of the line
// the book side wrote for the same transaction, asset, date and description, or
// appends the line when the book side wrote none. Throws sql::SqlError.
void WriteTaxHistoryLine(sql::Database& db, const HistoryLine& line);
// Appends a movement line dated today; throws sql::SqlError.
void WriteMovementLine(sql::Database& db, const MovementLine& line);

// Appends one line. A failure is shown ("Error creating history record: " with
// the line's details) and gives false; the caller's run goes on.
bool AddHistoryLine(CompanyFile& file, const HistoryLine& line);
bool AddMovementLine(CompanyFile& file, const MovementLine& line);

// Appends lines as AddHistoryLine does, through one statement held for a long run of
// them (a depreciation run's) rather than looked up for each line.
class HistoryLineWriter {
  public:
    explicit HistoryLineWriter(CompanyFile& file);
    bool Add(const HistoryLine& line);

  private:
    CompanyFile& file_;
    sql::HeldStatement insert_;
};

}  // namespace quillfen
