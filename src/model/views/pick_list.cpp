/*
 * Reads the pick lists from the company file's tables and keeps the state of the two pick windows.
 * Each Read…PickList function runs one prepared statement and turns each result row into a PickRow
 * whose narrowing text is its first cell, except for policies, which narrow on the insurer.
 * SelectFromList and SelectAsset keep the rows they were given or read, a vector of indices of the
 * rows shown, and the current position among the shown rows. LookFor rebuilds the indices and then
 * tries to keep the row that was current, found again by its key. SelectAsset goes back to the
 * database only when "Search in:" changes, because the sort order depends on it; asset rows carry
 * keys worked out once by AssetListSearch.
 */
#include "model/views/pick_list.h"

#include <algorithm>
#include <utility>

#include "common/display_format.h"
#include "data/asset_id.h"
#include "model/views/asset_list_view.h"

namespace quillfen {
namespace {

// Only the ASCII letters a to z are raised, so any other byte, including the bytes of a multibyte
// UTF-8 character, is left as it is and compares exactly.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Strips spaces and tabs only; text that is all blanks gives an empty string, e.g. " ab\t" gives
// "ab".
std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The first column of every kind is the one typing narrows on.
PickRow Row(int64_t key, std::vector<std::string> cells, int type = 0) {
    PickRow row;
    row.key = key;
    // The narrowing text is copied from the first cell before the cells are moved into the row;
    // read after the move, `cells` would no longer hold it.
    row.narrowing = cells.front();
    row.cells = std::move(cells);
    row.type = type;
    return row;
}

// Asset_Asset_Type codes used to label rows; they match the literals 0 and 128 in the statement
// filters of ReadAssetPickList.
constexpr int kAssetHeader = 0;
constexpr int kAssetDetail = 128;

}  // namespace

// ---------------------------------------------------------------- the lists

PickList ReadCardPickList(CompanyFile& file, int card_type) {
    PickList list{PickKind::Card, {"Card Name"}, {300}, {}};
    // COALESCE keeps a NULL first name from making the whole name NULL, and TRIM removes the
    // joining blank when one part is empty, so "Smith" with no first name shows as "Smith".
    auto st = file.Db().Prepare(
        "SELECT Card_Seq, TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, '')) "
        "FROM tblCard WHERE Card_Type = ? ORDER BY Card_Name, Card_First_Name, Card_Seq",
        card_type);
    while (st.Step()) list.rows.push_back(Row(st.Int(0), {st.Text(1)}));
    return list;
}

PickList ReadGroupPickList(CompanyFile& file, std::optional<int> group_type) {
    PickList list{PickKind::Group, {"Asset Group Name"}, {300}, {}};
    // One of two statements is prepared depending on whether a type was asked for; each row
    // carries its Group_Type as the row type.
    auto st = group_type ? file.Db().Prepare(
                               "SELECT Group_Seq, Group_Name, Group_Type FROM tblGroup "
                               "WHERE Group_Type = ? ORDER BY Group_Name, Group_Seq",
                               *group_type)
                         : file.Db().Prepare(
                               "SELECT Group_Seq, Group_Name, Group_Type FROM tblGroup "
                               "ORDER BY Group_Name, Group_Seq");
    while (st.Step()) {
        list.rows.push_back(Row(st.Int(0), {st.Text(1)}, static_cast<int>(st.Int(2))));
    }
    return list;
}

PickList ReadCustomListPickList(CompanyFile& file, int list_number) {
    PickList list{PickKind::CustomListEntry, {"Custom List Name"}, {300}, {}};
    auto st = file.Db().Prepare(
        "SELECT CustomList_Seq, CustomList_Description FROM tblCustomList "
        "WHERE CustomList_Number = ? ORDER BY CustomList_Description, CustomList_Seq",
        list_number);
    while (st.Step()) list.rows.push_back(Row(st.Int(0), {st.Text(1)}));
    return list;
}

PickList ReadAccountPickList(CompanyFile& file, std::optional<int> account_type,
                             int64_t excluded_seq) {
    // Accounts with the same number are ordered by type, then Account_Default, then sequence, so
    // the order is fixed between reads.
    PickList list{PickKind::Account, {"Account Name", "Account Number"}, {250, 150}, {}};
    // A NULL type or key stands for "any": one statement serves every call.
    auto st = file.Db().Prepare(
        "SELECT Account_Seq, Account_Name, Account_Number FROM tblAccount "
        "WHERE (?1 IS NULL OR Account_Type = ?1) AND Account_Seq <> ?2 "
        "ORDER BY Account_Number, Account_Type, Account_Default, Account_Seq",
        account_type ? sql::Value(int64_t{*account_type}) : sql::Value(sql::Null{}),
        excluded_seq);
    while (st.Step()) list.rows.push_back(Row(st.Int(0), {st.Text(1), st.Text(2)}));
    return list;
}

PickList ReadTaxCodePickList(CompanyFile& file, std::optional<int> tax_type) {
    PickList list{PickKind::TaxCode, {"Tax Code", "Description", "Rate"}, {80, 250, 80}, {}};
    auto st = file.Db().Prepare(
        "SELECT Tax_Seq, Tax_Code, Tax_Description, Tax_Type, Tax_Rate FROM tblTax "
        "WHERE (?1 IS NULL OR Tax_Type = ?1) ORDER BY Tax_Code, Tax_Seq",
        tax_type ? sql::Value(int64_t{*tax_type}) : sql::Value(sql::Null{}));
    while (st.Step()) {
        // A consolidated code has no rate of its own: its linked codes carry them.
        const bool consolidated = st.Int(3) == 2;
        // The rate cell is FormatPercent of Tax_Rate for every code except Tax_Type 2, whose cell
        // is empty.
        list.rows.push_back(Row(st.Int(0), {st.Text(1), st.Text(2),
                                            consolidated ? std::string()
                                                         : FormatPercent(st.Real(4))}));
    }
    return list;
}

PickList ReadPolicyPickList(CompanyFile& file) {
    PickList list{PickKind::Policy, {"Policy Number", "Insurer"}, {200, 250}, {}};
    auto st = file.Db().Prepare(
        "SELECT p.Policy_Seq, p.Policy_Number, "
        "TRIM(COALESCE(c.Card_Name, '') || ' ' || COALESCE(c.Card_First_Name, '')) "
        "FROM tblPolicy p INNER JOIN tblCard c ON p.Insurer_Seq = c.Card_Seq "
        "ORDER BY p.Policy_Number, p.Policy_Seq");
    while (st.Step()) list.rows.push_back(Row(st.Int(0), {st.Text(1), st.Text(2)}));
    // Policies narrow by insurer, though the number comes first.
    for (PickRow& row : list.rows) row.narrowing = row.cells[1];
    return list;
}

bool PickNarrowingPasses(std::string_view narrowing, std::string_view typed) {
    // Any text starts with the empty string, so empty typed text passes; "Smith" passes "sm"
    // because "SMITH" starts with "SM".
    return Upper(narrowing).starts_with(Upper(typed));
}

// ---------------------------------------------------------------- Select from List

SelectFromList::SelectFromList(PickList list) : list_(std::move(list)) {
    // current_ is still -1 here, so no key is restored: every row is shown and the first becomes
    // current.
    LookFor("");
}

void SelectFromList::LookFor(std::string_view typed) {
    // The key is taken before shown_ is cleared, because CurrentRow reads through shown_. If that
    // row is filtered out, PositionOnKey fails and the first shown row stays current.
    const PickRow* was = CurrentRow();
    const int64_t current_key = was ? was->key : 0;
    // had_current, not a key test, decides the restore, so a row whose key is 0 can still be kept.
    const bool had_current = was != nullptr;
    shown_.clear();
    for (size_t i = 0; i < list_.rows.size(); ++i) {
        if (PickNarrowingPasses(list_.rows[i].narrowing, typed)) shown_.push_back(i);
    }
    current_ = shown_.empty() ? -1 : 0;
    if (had_current) PositionOnKey(current_key);
}

void SelectFromList::SetCurrent(int shown_position) {
    // Positions outside the shown rows are ignored and leave the current row unchanged.
    if (shown_position >= 0 && shown_position < static_cast<int>(shown_.size())) {
        current_ = shown_position;
    }
}

const PickRow* SelectFromList::CurrentRow() const {
    if (current_ < 0 || current_ >= static_cast<int>(shown_.size())) return nullptr;
    return &list_.rows[shown_[static_cast<size_t>(current_)]];
}

bool SelectFromList::PositionOnKey(int64_t key) {
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (list_.rows[shown_[i]].key == key) {
            current_ = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool SelectFromList::PositionOnName(std::string_view name) {
    // Both sides are trimmed and compared as a prefix in shown order, so "  smi " makes the first
    // shown "Smith…" current. A blank name finds nothing.
    const std::string wanted = Trimmed(name);
    if (wanted.empty()) return false;
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (PickNarrowingPasses(Trimmed(list_.rows[shown_[i]].narrowing), wanted)) {
            current_ = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- Select Asset

std::string AssetPickThirdHeading(AssetPickMode mode) {
    // Headers mode has no third column, so both the heading and the cell are empty.
    switch (mode) {
        case AssetPickMode::Detail: return "Acquired";
        case AssetPickMode::HeadersAndDetail: return "Asset Type";
        case AssetPickMode::Headers: break;
    }
    return {};
}

std::string AssetPickThirdCell(const AssetPickRow& row, AssetPickMode mode) {
    switch (mode) {
        case AssetPickMode::Detail: return FormatDisplayDate(row.acquired);
        case AssetPickMode::HeadersAndDetail: return row.type_text;
        case AssetPickMode::Headers: break;
    }
    return {};
}

std::vector<AssetPickRow> ReadAssetPickList(CompanyFile& file, AssetPickMode mode,
                                            AssetPickSearch search) {
    // The statement is built only from fixed text chosen by mode and search; typed text never
    // enters it.
    std::string statement =
        "SELECT Asset_Asset_Type, Asset_Seq, Asset_ID, Asset_ID_Numeric, Asset_Description, "
        "Asset_Sold, Asset_Written_Off, Asset_Date_Acquired FROM tblAsset "
        "WHERE Asset_Deleted = 0";
    if (mode == AssetPickMode::Detail) statement += " AND Asset_Asset_Type = 128";
    if (mode == AssetPickMode::Headers) statement += " AND Asset_Asset_Type = 0";
    // The ID order sorts by the numeric column first, then the ID text, then the sequence, so
    // equal values keep a fixed order.
    statement += search == AssetPickSearch::AssetID
                     ? " ORDER BY Asset_ID_Numeric, Asset_ID, Asset_Seq"
                     : " ORDER BY Asset_Description, Asset_Seq";
    std::vector<AssetPickRow> rows;
    auto st = file.Db().Prepare(statement);
    while (st.Step()) {
        AssetPickRow row;
        const int type = static_cast<int>(st.Int(0));
        row.asset_seq = st.Int(1);
        const std::string id = st.Text(2);
        row.asset_id = FormatAssetID(id);
        row.description = st.Text(4);
        row.sold_or_written_off = st.GetBool(5) || st.GetBool(6);
        row.acquired = st.GetDate(7);
        // A type other than 0 or 128 gets empty type text; only HeadersAndDetail mode, which does
        // not filter on type, can read one.
        row.type_text = type == kAssetHeader ? "Header" : type == kAssetDetail ? "Detail" : "";
        // A non-numeric ID gets 0, so it can never match a numeric search in AssetPickPasses,
        // which asks for a number above 0.
        row.id_numeric = IsNumericAssetID(id) ? AssetListSearch::IdNumber(id) : 0;
        row.id_key = AssetListSearch::IdKey(id);
        row.name_key = AssetListSearch::NameKey(row.description);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool AssetPickPasses(const AssetPickRow& row, AssetPickSearch search, std::string_view typed) {
    if (typed.empty()) return true;
    if (search == AssetPickSearch::Name) {
        // Name search is a substring match, unlike the prefix match for IDs; "ROLL" finds "Steel
        // roller".
        return row.name_key.find(AssetListSearch::NameKey(typed)) != std::string::npos;
    }
    // Typed "00042" keeps only the asset whose numeric ID is 42. Typed "A1" keeps the IDs whose
    // key begins with "A1".
    const int64_t number = IsNumericAssetID(typed) ? AssetIDNumeric(typed) : 0;
    if (number > 0) return row.id_numeric == number;
    return row.id_key.starts_with(AssetListSearch::IdKey(typed));
}

SelectAsset::SelectAsset(CompanyFile& file, AssetPickMode mode) : file_(file), mode_(mode) {
    // The first read uses the default AssetID search; Filter with no typed text then shows every
    // row with the first one current.
    rows_ = ReadAssetPickList(file_, mode_, search_);
    Filter();
}

void SelectAsset::SetSearch(AssetPickSearch search) {
    if (search == search_) return;
    // The sequence is taken before rows_ is replaced, because the pointer points into the old
    // rows. A sequence of 0 is treated as no current row.
    const AssetPickRow* was = CurrentRow();
    const int64_t current_seq = was ? was->asset_seq : 0;
    search_ = search;
    rows_ = ReadAssetPickList(file_, mode_, search_);
    current_ = -1;
    Filter();
    if (current_seq != 0) PositionOnKey(current_seq);
}

void SelectAsset::LookFor(std::string_view typed) {
    const AssetPickRow* was = CurrentRow();
    const int64_t current_seq = was ? was->asset_seq : 0;
    // The text is kept so that SetSearch's reread filters by it again.
    typed_ = std::string(typed);
    Filter();
    if (current_seq != 0) PositionOnKey(current_seq);
}

void SelectAsset::Filter() {
    shown_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (AssetPickPasses(rows_[i], search_, typed_)) shown_.push_back(i);
    }
    // Filter always makes the first shown row current; SetSearch and LookFor then restore the
    // earlier asset when it is still shown.
    current_ = shown_.empty() ? -1 : 0;
}

void SelectAsset::SetCurrent(int shown_position) {
    if (shown_position >= 0 && shown_position < static_cast<int>(shown_.size())) {
        current_ = shown_position;
    }
}

const AssetPickRow* SelectAsset::CurrentRow() const {
    if (current_ < 0 || current_ >= static_cast<int>(shown_.size())) return nullptr;
    return &rows_[shown_[static_cast<size_t>(current_)]];
}

bool SelectAsset::PositionOnKey(int64_t asset_seq) {
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (rows_[shown_[i]].asset_seq == asset_seq) {
            current_ = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

}  // namespace quillfen
