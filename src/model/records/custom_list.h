#pragma once
// The three custom lists: pick lists of the company's own, whose entries (tblCustomList)
// an asset may refer to, one entry of each list. Their captions are the settings
// System_Custom_List_1 to 3.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/company_file.h"
#include "model/records/record_result.h"

namespace quillfen {

class TCustomList {
  public:
    int64_t fCustomList_Seq = 0;
    int fCustomList_Number = 0;  // which list: 1, 2 or 3
    std::string fCustomList_Description;

    void Clear();
    // Key 0 clears without reading; false when the entry is not there (cleared) or
    // cannot be read.
    bool LoadFromFile(CompanyFile& file, int64_t entry_seq);
};

// The caption of list 1, 2 or 3; empty for another number.
std::string CustomListCaption(CompanyFile& file, int list_number);

// Saves an entry (a key of 0, or one not found, adds it) with the entry screen's
// checks: a list with a name, a description, and no entry of the same text in the
// list (which also refuses saving an entry unchanged).
RecordResult SaveCustomListEntry(CompanyFile& file, TCustomList& entry);

// Deletes the entry unless an asset uses it, after asking.
RecordResult DeleteCustomListEntry(CompanyFile& file, int64_t entry_seq);

// The number of assets that refer to the entry in its list's column.
int64_t CustomListAssetCount(CompanyFile& file, int64_t entry_seq, int list_number);

inline constexpr std::string_view kQryCustomList =
    "SELECT * FROM tblCustomList ORDER BY CustomList_Description, CustomList_Seq";
inline constexpr std::string_view kQryCustomListOfNumber =
    "SELECT * FROM tblCustomList WHERE CustomList_Number = ? "
    "ORDER BY CustomList_Description, CustomList_Seq";

// The entries of every list, or of list 1, 2 or 3. Throws sql::SqlError when the
// file cannot be read.
std::vector<TCustomList> ReadCustomList(CompanyFile& file, int list_number = 0);

}  // namespace quillfen
