/*
 * Reads, saves and deletes the entries of the three custom lists and counts the assets that use
 * them. A list number from 1 to 3 picks both the asset column and the setting column that holds
 * the list's caption; any other number gives an empty column, so captions come back empty and
 * asset counts zero. Saving and deleting check in a set order, refuse through Refusal and write
 * inside WriteInTransaction; deleting repeats its asset check inside the transaction because the
 * question is asked before it starts.
 */
#include "model/records/custom_list.h"

#include "model/records/custom_list_refusals.h"
#include "model/records/row_reader.h"
#include "model/utc_time.h"

namespace quillfen {
namespace {

// The asset column of each list, by its number.
std::string_view AssetColumnOfList(int list_number) {
    // An empty view for any other number tells callers not to build a query.
    switch (list_number) {
        case 1:
            return "Asset_CustomList_1_Seq";
        case 2:
            return "Asset_CustomList_2_Seq";
        case 3:
            return "Asset_CustomList_3_Seq";
        default:
            return {};
    }
}

std::string_view CaptionColumnOfList(int list_number) {
    switch (list_number) {
        case 1:
            return "System_Custom_List_1";
        case 2:
            return "System_Custom_List_2";
        case 3:
            return "System_Custom_List_3";
        default:
            return {};
    }
}

// Only blanks and tabs count as empty space; an empty text is blank too.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

void ReadEntry(const RowReader& row, TCustomList& entry) {
    entry.fCustomList_Seq = row.Int("CustomList_Seq");
    entry.fCustomList_Number = static_cast<int>(row.Int("CustomList_Number"));
    entry.fCustomList_Description = row.Text("CustomList_Description");
}

}  // namespace

void TCustomList::Clear() {
    *this = TCustomList();
}

bool TCustomList::LoadFromFile(CompanyFile& file, int64_t entry_seq) {
    Clear();
    // Key 0 is a new entry: the cleared fields stand and the call succeeds.
    if (entry_seq == 0) return true;
    try {
        auto st =
            file.Db().Prepare("SELECT * FROM tblCustomList WHERE CustomList_Seq = ?", entry_seq);
        if (!st.Step()) return false;
        ReadEntry(RowReader(st), *this);
        return true;
    } catch (const sql::SqlError&) {
        // Clears again so that a row which failed partway through reading leaves no mix of old and
        // new values.
        Clear();
        return false;
    }
}

std::string CustomListCaption(CompanyFile& file, int list_number) {
    const std::string_view column = CaptionColumnOfList(list_number);
    if (column.empty()) return {};
    // Ordered by System_Seq, so the settings row with the lowest key comes first.
    return file.LookupString("SELECT " + std::string(column) +
                             " FROM tblSystem ORDER BY System_Seq");
}

int64_t CustomListAssetCount(CompanyFile& file, int64_t entry_seq, int list_number) {
    const std::string_view column = AssetColumnOfList(list_number);
    // Numbers other than 1-3 count nothing, without querying.
    if (column.empty()) return 0;
    return file.Db().LookupInteger(
        "SELECT COUNT(*) FROM tblAsset WHERE " + std::string(column) + " = ?", entry_seq);
}

// The named-list, description and column-length checks run before the transaction; the duplicate
// check runs inside it, together with the write.
RecordResult SaveCustomListEntry(CompanyFile& file, TCustomList& entry) {
    // Only named lists are offered for entries.
    if (IsBlank(CustomListCaption(file, entry.fCustomList_Number))) {
        return Refusal(
            file,
            "Please define custom list names in Custom Field and List Names in the Setup menu.");
    }
    if (IsBlank(entry.fCustomList_Description)) {
        return Refusal(file, "Please enter description for this custom list entry.");
    }
    // TextRefusal gives an empty text when the description fits its column, else the message to
    // show.
    const std::string too_long =
        TextRefusal("tblCustomList", "CustomList_Description", entry.fCustomList_Description);
    if (!too_long.empty()) return Refusal(file, too_long);

    return WriteInTransaction(file, [&]() -> RecordResult {
        sql::Database& db = file.Db();
        // The count includes the entry's own row, so an edit that keeps the same description and
        // list number is refused as well; the same description in another list passes.
        if (db.LookupInteger("SELECT COUNT(*) FROM tblCustomList WHERE CustomList_Description = ? "
                             "AND CustomList_Number = ?",
                             entry.fCustomList_Description, entry.fCustomList_Number) >= 1) {
            return Refusal(file, kEntryAlreadyInList);
        }
        const Date changed = NowUtc();
        // A nonzero key whose row is gone is inserted afresh and receives a new key.
        const bool exists =
            entry.fCustomList_Seq != 0 &&
            db.LookupInteger("SELECT COUNT(*) FROM tblCustomList WHERE CustomList_Seq = ?",
                             entry.fCustomList_Seq) > 0;
        if (exists) {
            db.Execute(
                "UPDATE tblCustomList SET CustomList_Description = ?, CustomList_Number = ?, "
                "CustomList_DateTime_Changed = ? WHERE CustomList_Seq = ?",
                entry.fCustomList_Description, entry.fCustomList_Number, changed,
                entry.fCustomList_Seq);
        } else {
            db.Execute(
                "INSERT INTO tblCustomList (CustomList_Number, CustomList_Description, "
                "CustomList_DateTime_Changed) VALUES (?, ?, ?)",
                entry.fCustomList_Number, entry.fCustomList_Description, changed);
            // The new key is written back so that the caller's entry refers to the stored row.
            entry.fCustomList_Seq = db.LastInsertRowId();
        }
        return {true, {}, entry.fCustomList_Seq};
    });
}

RecordResult DeleteCustomListEntry(CompanyFile& file, int64_t entry_seq) {
    // The right is checked first, before any read or question.
    if (!file.State().Rights.CanDelete) return Refusal(file, kNoDeleteRight);
    TCustomList entry;
    // Key 0 is refused here rather than passed to LoadFromFile, where it would succeed as an empty
    // entry.
    if (entry_seq == 0 || !entry.LoadFromFile(file, entry_seq)) {
        return Refusal(
            file, "There is no custom list entry with the key " + std::to_string(entry_seq) + ".");
    }
    try {
        if (CustomListAssetCount(file, entry_seq, entry.fCustomList_Number) > 0) {
            return Refusal(file, "This item is assigned to an asset and cannot be deleted.");
        }
    } catch (const sql::SqlError& e) {
        // A read failure becomes a refusal carrying the database's message instead of escaping.
        return Refusal(file, e.what());
    }
    if (!file.prompter().Confirm("Do you want to delete " + entry.fCustomList_Description +
                                 " from the Custom List?")) {
        // Declining is not a refusal: there is no message, and the key is returned with ok false.
        return {false, {}, entry_seq};
    }
    return WriteInTransaction(file, [&]() -> RecordResult {
        // Asked outside the transaction: check again in it.
        if (CustomListAssetCount(file, entry_seq, entry.fCustomList_Number) > 0) {
            return Refusal(file, "This item is assigned to an asset and cannot be deleted.");
        }
        file.Db().Execute("DELETE FROM tblCustomList WHERE CustomList_Seq = ?", entry_seq);
        return {true, {}, entry_seq};
    });
}

std::vector<TCustomList> ReadCustomList(CompanyFile& file, int list_number) {
    std::vector<TCustomList> entries;
    auto st = list_number == 0 ? file.Db().Prepare(kQryCustomList)
                               : file.Db().Prepare(kQryCustomListOfNumber, list_number);
    // One RowReader is made before stepping and serves every row of the statement.
    const RowReader row(st);
    while (st.Step()) {
        TCustomList entry;
        ReadEntry(row, entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace quillfen
