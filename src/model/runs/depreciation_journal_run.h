#pragma once
// The depreciation journal build: tblDepnJournal emptied and refilled with one side's
// depreciation of a period, one row per group (or pool), cost centre, journal type
// and account. One unit of work, like the depreciation runs.

#include "common/date.h"
#include "model/runs/depreciation_run.h"

namespace quillfen {

class CompanyFile;

// book_tax: kJournalBook or kJournalTax. The result counts the assets whose
// journals were built.
RunResult DepreciationJournalRun(CompanyFile& file, int book_tax, Date date_from, Date date_to);

// The general pool's small-balance write-off of the open year: its balance after
// depreciation when the balance before depreciation is below the full-depreciation
// limit at the year's end and the file writes such balances off; else 0. Throws
// sql::SqlError.
Money GeneralPoolWriteOff(CompanyFile& file);

}  // namespace quillfen
