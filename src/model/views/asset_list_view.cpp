/*
 * Builds the SQL for the asset list from the user's choices and reads tblAssetList into rows that
 * the tree control shows. Each setter on AssetListView changes choices_ and then calls Rebuild(),
 * which builds a list and a count statement and always reruns the count. The list is read again
 * only when it has never been read or its statement changed. Read() fills rows_ and indents each
 * description for the sort. ApplyLookFor() then keeps in visible_ the indices of the rows_ entries
 * that match the "Look for:" text; CellText(), the styles, printing and labels all work from those
 * rows.
 */
#include "model/views/asset_list_view.h"

#include <sqlite3.h>

#include <algorithm>

#include "common/display_format.h"
#include "data/asset_id.h"
#include "model/records/barcode_label.h"

namespace quillfen {
namespace {

// ---------------------------------------------------------------- statement pieces

// The columns the rows are read from, in the order Read() takes them. The headers view
// reads the header key only when some asset has the header, so it shows "In Use".
constexpr std::string_view kSelectRows =
    "SELECT tblAssetList.AssetList_ListType, tblAssetList.AssetList_Type, "
    "tblAssetList.AssetList_Asset_Seq, tblAssetList.AssetList_Parent_Seq, ";
// Column 3 holds the row's own key when some asset names it as parent, and 0 otherwise. This keeps
// the column where Read() takes parent_seq, so both select heads can share kRowColumns.
constexpr std::string_view kSelectHeaderRows =
    "SELECT tblAssetList.AssetList_ListType, tblAssetList.AssetList_Type, "
    "tblAssetList.AssetList_Asset_Seq, "
    "CASE WHEN EXISTS (SELECT 1 FROM tblAsset "
    "WHERE tblAsset.Asset_Parent_Seq = tblAssetList.AssetList_Asset_Seq) "
    "THEN tblAssetList.AssetList_Asset_Seq ELSE 0 END AS AssetList_Parent_Seq, ";
// These are columns 4 to 17 in Read(). Both select heads end in ", " so that this piece can follow
// either of them.
constexpr std::string_view kRowColumns =
    "tblAssetList.AssetList_Asset_ID, tblAssetList.AssetList_Parent_ID, "
    "tblAssetList.AssetList_Description, tblAssetList.AssetList_Asset_Description, "
    "tblAssetList.AssetList_Cost, tblAssetList.AssetList_Book_OWDV, "
    "tblAssetList.AssetList_Tax_OWDV, tblAssetList.AssetList_Date_Purchased, "
    "tblAssetList.AssetList_Date_Acquired, tblAssetList.AssetList_Date_Sold, "
    "tblAssetList.AssetList_In_Service, tblAssetList.AssetList_Pooled, "
    "tblAssetList.AssetList_Sold, tblAssetList.AssetList_Written_Off";

// The INNER JOIN drops any row whose group key finds no tblGroup row. Group_Name is selected only
// for ORDER BY, since Read() stops at column 17. Every FROM piece ends in a WHERE, so each
// restriction added later can start with AND.
constexpr std::string_view kFromByGroup =
    ", Group_Name FROM (tblAssetList INNER JOIN tblGroup "
    "ON tblAssetList.AssetList_Group_Seq = tblGroup.Group_Seq)"
    " WHERE (AssetList_ListType = 128 OR AssetList_ListType = 10)";
// The flat sorts read rows of list type 128 and 0. The headers view reads the list type 0 rows on
// their own.
constexpr std::string_view kFromFlat =
    " FROM tblAssetList WHERE (AssetList_ListType = 128 OR AssetList_ListType = 0)";
constexpr std::string_view kFromDetails = " FROM tblAssetList WHERE (AssetList_ListType = 128)";
constexpr std::string_view kFromHeaders =
    " FROM tblAssetList WHERE (tblAssetList.AssetList_ListType = 0)";

// The count covers only list type 128 rows, whatever the sort. It has no join, so a restriction
// that names tblCard goes on the list statement only.
constexpr std::string_view kCountDetails =
    "SELECT COUNT(*) AS iCount FROM tblAssetList WHERE AssetList_ListType = 128";
constexpr std::string_view kCountHeaders =
    "SELECT COUNT(*) AS iCount FROM tblAssetList WHERE (AssetList_ListType = 0)";

// The card sorts, by card type 1 to 4.
constexpr std::string_view kFromByCard[] = {
    ", Group_Name, Card_Name FROM (tblAssetList LEFT JOIN tblGroup "
    "ON tblAssetList.AssetList_Group_Seq = tblGroup.Group_Seq) LEFT JOIN tblCard "
    "ON tblAssetList.AssetList_Location_Seq = tblCard.Card_Seq"
    " WHERE (AssetList_ListType = 128 OR AssetList_ListType = 1)",
    ", Group_Name, Card_Name FROM (tblAssetList LEFT JOIN tblGroup "
    "ON tblAssetList.AssetList_Group_Seq = tblGroup.Group_Seq) LEFT JOIN tblCard "
    "ON tblAssetList.AssetList_CostCentre_Seq = tblCard.Card_Seq"
    " WHERE (AssetList_ListType = 128 OR AssetList_ListType = 2)",
    ", Group_Name, Card_Name FROM (tblAssetList LEFT JOIN tblGroup "
    "ON tblAssetList.AssetList_Group_Seq = tblGroup.Group_Seq) LEFT JOIN tblCard "
    "ON tblAssetList.AssetList_Vendor_Seq = tblCard.Card_Seq"
    " WHERE (AssetList_ListType = 128 OR AssetList_ListType = 3)",
    ", Group_Name, Card_Name FROM (tblAssetList LEFT JOIN tblGroup "
    "ON tblAssetList.AssetList_Group_Seq = tblGroup.Group_Seq) LEFT JOIN tblCard "
    "ON tblAssetList.AssetList_Custodian_Seq = tblCard.Card_Seq"
    " WHERE (AssetList_ListType = 128 OR AssetList_ListType = 4)",
};

// The restrictions, the same in the list and the count statement. A sold asset is one
// sold or written off: the two are bracketed so the OR stays inside the AND.
constexpr std::string_view kSoldOnly = " AND (AssetList_Sold = 1 OR AssetList_Written_Off = 1)";
// The ? is bound to the start of the financial year that Rebuild() passes in.
constexpr std::string_view kAcquiredFrom = " AND AssetList_Date_Acquired >= ?";
// Both statements get this in every view except the headers view, so rows whose
// AssetList_Asset_Count is 0 or less are left out.
constexpr std::string_view kWithAssets = " AND AssetList_Asset_Count > 0";
// Used for the group sort, whose card type is 0. The ? is bound to the lookup key.
constexpr std::string_view kSelectGroup = " AND AssetList_Group_Seq = ?";
// Indexed by card type minus 1, for example card type 2 gives AssetList_CostCentre_Seq. The ? is
// bound to the lookup key.
constexpr std::string_view kSelectCard[] = {
    " AND AssetList_Location_Seq = ?",
    " AND AssetList_CostCentre_Seq = ?",
    " AND AssetList_Vendor_Seq = ?",
    " AND AssetList_Custodian_Seq = ?",
};
// Indexed by card type minus 1. On the list statement it is paired with kNoMatchingCard, which
// also requires that the LEFT JOIN found no card.
constexpr std::string_view kWithoutCard[] = {
    " AND AssetList_Location_Seq = 0",
    " AND AssetList_CostCentre_Seq = 0",
    " AND AssetList_Vendor_Seq = 0",
    " AND AssetList_Custodian_Seq = 0",
};
// Only the list statement has tblCard joined, so only that statement takes this piece.
constexpr std::string_view kNoMatchingCard = " AND (tblCard.Card_Seq IS NULL)";

// Orders. Keys after the names keep two groups or cards of the same name apart, and
// the ID breaks ties of equal values so the order is always the same. "+AssetList_ID"
// sorts the rows read in one pass rather than walking the ID index, which fetches the
// rows one page at a time and is several times slower on a large tree.
constexpr std::string_view kOrderByGroup =
    " ORDER BY Group_Name, AssetList_Group_Seq, AssetList_ID";
// Indexed by card type minus 1. Rows are ordered by card name, then by group name within each
// card.
constexpr std::string_view kOrderByCard[] = {
    " ORDER BY Card_Name, AssetList_Location_Seq, Group_Name, AssetList_Group_Seq, AssetList_ID",
    " ORDER BY Card_Name, AssetList_CostCentre_Seq, Group_Name, AssetList_Group_Seq, AssetList_ID",
    " ORDER BY Card_Name, AssetList_Vendor_Seq, Group_Name, AssetList_Group_Seq, AssetList_ID",
    " ORDER BY Card_Name, AssetList_Custodian_Seq, Group_Name, AssetList_Group_Seq, AssetList_ID",
};
constexpr std::string_view kOrderByID = " ORDER BY +AssetList_ID";
constexpr std::string_view kOrderByName = " ORDER BY AssetList_Parent_Asset_Name, AssetList_ID";
// The largest value comes first, and the ID breaks ties. The OWDV orders below work the same way.
constexpr std::string_view kOrderByCost = " ORDER BY AssetList_Cost DESC, AssetList_ID";
constexpr std::string_view kOrderByBookOWDV = " ORDER BY AssetList_Book_OWDV DESC, AssetList_ID";
constexpr std::string_view kOrderByTaxOWDV = " ORDER BY AssetList_Tax_OWDV DESC, AssetList_ID";
constexpr std::string_view kOrderHeadersByName =
    " ORDER BY AssetList_Asset_Description, AssetList_ID";

// Sort names as the option captions use them.
constexpr std::string_view kSortNames[] = {"Asset Group", "Location", "Cost Centre", "Vendor",
                                           "Custodian"};

// Only ASCII a to z are raised. Every other byte, including UTF-8 sequences, is left as it is, so
// searches ignore case for those letters only.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// The text for a LIKE that matches what starts with it.
std::string StartsWithPattern(std::string_view text) {
    // Each %, _ and backslash gets a backslash before it, to suit ESCAPE '\\' in
    // FindLookupEntry(). For example, "10%_" becomes "10\%\_%", which matches only text that
    // starts with those four characters.
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    out += '%';
    return out;
}

// A text column of the current row, read in place (valid until the next step).
std::string_view ColumnText(const sql::Statement& st, int column) {
    // sqlite3_column_text returns NULL for a NULL column, which gives an empty view. The bytes are
    // asked for after the text, so the length is the one of the text just fetched.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.handle(), column));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(st.handle(), column))};
}

// Any other type text, the empty one included, counts as a classification row.
AssetListRowKind KindOf(std::string_view type) {
    if (type == "Detail") return AssetListRowKind::Detail;
    if (type == "Header") return AssetListRowKind::Header;
    if (type == "Group") return AssetListRowKind::Group;
    return AssetListRowKind::Classification;
}

// ---------------------------------------------------------------- labels' messages

constexpr const char* kLabelsReplaced =
    "Adding all selected Assets to Barcode List will clear any already selected. Do you want to "
    "add it anyway?";

}  // namespace

// ---------------------------------------------------------------- choices

const std::vector<std::string>& AssetListSortItems() {
    // The first five names are the same as kSortNames, which the captions index by the sort's
    // number 0 to 4. PrintRequest() counts the other sorts from 5.
    static const std::vector<std::string> items = {
        "Asset Group", "Location", "Cost Centre", "Vendor",         "Custodian",
        "Asset ID",    "Name",     "Asset Cost",  "Asset OWDV/OAV",
    };
    return items;
}
const std::vector<std::string>& AssetListFilterItems() {
    // PrintRequest() indexes this list by the filter's number to get the report's filter text.
    static const std::vector<std::string> items = {"All Assets", "Assets Sold",
                                                   "Acquired This Year", "Headers"};
    return items;
}
const std::vector<std::string>& AssetListValuesItems() {
    static const std::vector<std::string> items = {"Book", "Tax"};
    return items;
}
const std::vector<std::string>& AssetListSearchInItems() {
    static const std::vector<std::string> items = {"Asset ID", "Name"};
    return items;
}

// Sort numbers up to 4 are the tree sorts: the group sort and the four card sorts.
bool IsTreeSort(AssetListSort sort) {
    return static_cast<int>(sort) <= 4;
}

// Gives 1 to 4 for the card sorts and 0 for the group sort and every flat sort. For example, sort
// 2 gives card type 2, which selects kSelectCard[1] and kFromByCard[1].
int CardTypeOfSort(AssetListSort sort) {
    const int n = static_cast<int>(sort);
    return n >= 1 && n <= 4 ? n : 0;
}

// Flat sorts never restrict by option. A positive lookup key wins over the stored option.
// "Without" holds only for card sorts, so the group sort falls back to All. For example, the
// Location sort with key 0 and option Without gives Without.
AssetListOption AssetListChoices::OptionInForce() const {
    if (!IsTreeSort(sort)) return AssetListOption::All;
    if (lookup_key > 0) return AssetListOption::Select;
    if (option == AssetListOption::Without && CardTypeOfSort(sort) > 0) {
        return AssetListOption::Without;
    }
    return AssetListOption::All;
}

// The list and count statements get the same restrictions in the same order, with the same values
// pushed in the same order. This lets Rebuild() bind each one by position. The headers view
// returns early with no restrictions at all.
AssetListStatements BuildAssetListStatements(const AssetListChoices& choices, Date fin_year_start) {
    AssetListStatements out;
    BoundStatement& list = out.list;
    BoundStatement& count = out.count;

    if (choices.HeadersView()) {
        list.sql =
            std::string(kSelectHeaderRows) + std::string(kRowColumns) + std::string(kFromHeaders) +
            std::string(choices.sort == AssetListSort::Name ? kOrderHeadersByName : kOrderByID);
        count.sql = std::string(kCountHeaders);
        return out;
    }

    // The default branches below are reached by the four card sorts, where card is 1 to 4.
    const int card = CardTypeOfSort(choices.sort);
    list.sql = std::string(kSelectRows) + std::string(kRowColumns);
    switch (choices.sort) {
        case AssetListSort::AssetGroup:
            list.sql += kFromByGroup;
            break;
        case AssetListSort::AssetID:
        case AssetListSort::Name:
            list.sql += kFromFlat;
            break;
        case AssetListSort::AssetCost:
        case AssetListSort::AssetOWDV:
            list.sql += kFromDetails;
            break;
        default:
            list.sql += kFromByCard[card - 1];
            break;
    }
    count.sql = std::string(kCountDetails);

    // Every restriction goes through these two lambdas, so the ? placeholders and the values can't
    // drift apart between the two statements.
    const auto both = [&](std::string_view piece) {
        list.sql += piece;
        count.sql += piece;
    };
    const auto bind_both = [&](const sql::Value& value) {
        list.params.push_back(value);
        count.params.push_back(value);
    };
    // Filters apply to the flat sorts only. Tree sorts are restricted by the option in force
    // instead.
    if (!IsTreeSort(choices.sort)) {
        if (choices.filter == AssetListFilter::AssetsSold) {
            both(kSoldOnly);
        } else if (choices.filter == AssetListFilter::AcquiredThisYear) {
            both(kAcquiredFrom);
            bind_both(fin_year_start);
        }
    } else {
        switch (choices.OptionInForce()) {
            case AssetListOption::Select:
                both(card == 0 ? kSelectGroup : kSelectCard[card - 1]);
                bind_both(choices.lookup_key);
                break;
            case AssetListOption::Without:
                // OptionInForce() gives Without only for card sorts, so card is 1 to 4 here.
                both(kWithoutCard[card - 1]);
                list.sql += kNoMatchingCard;
                break;
            case AssetListOption::All:
                break;
        }
    }
    both(kWithAssets);

    // Only the list is ordered. The count needs no order.
    switch (choices.sort) {
        case AssetListSort::AssetGroup:
            list.sql += kOrderByGroup;
            break;
        case AssetListSort::AssetID:
            list.sql += kOrderByID;
            break;
        case AssetListSort::Name:
            list.sql += kOrderByName;
            break;
        case AssetListSort::AssetCost:
            list.sql += kOrderByCost;
            break;
        case AssetListSort::AssetOWDV:
            list.sql += choices.values == AssetListValues::Tax ? kOrderByTaxOWDV : kOrderByBookOWDV;
            break;
        default:
            list.sql += kOrderByCard[card - 1];
            break;
    }
    return out;
}

// ---------------------------------------------------------------- rows

AssetListIndent IndentOfSort(AssetListSort sort) {
    // Cost and OWDV sorts get no indent, because they read detail rows only.
    switch (sort) {
        case AssetListSort::AssetGroup:
            return AssetListIndent::ByGroup;
        case AssetListSort::AssetID:
        case AssetListSort::Name:
            return AssetListIndent::Flat;
        case AssetListSort::AssetCost:
        case AssetListSort::AssetOWDV:
            return AssetListIndent::None;
        default:
            return AssetListIndent::ByCard;
    }
}

// The tables are indexed by the indent's number, in the order of the column comment below. For
// example, in the card sort a detail with parent_seq 5 gets 12 spaces, while with parent_seq 0, or
// under a flat filter, it gets 8.
std::string_view DescriptionIndent(AssetListIndent indent, AssetListRowKind kind,
                                   int64_t parent_seq, bool flat_filter) {
    // Columns: flat, by group, by card.
    static constexpr std::string_view kGroup[] = {"", "", "   "};
    static constexpr std::string_view kHeader[] = {"", "   ", "      "};
    static constexpr std::string_view kOnItsOwn[] = {"", "    ", "        "};
    static constexpr std::string_view kUnderHeader[] = {"    ", "        ", "            "};
    if (indent == AssetListIndent::None) return "";
    const int mode = static_cast<int>(indent);
    switch (kind) {
        case AssetListRowKind::Group:
            return kGroup[mode];
        case AssetListRowKind::Header:
            return kHeader[mode];
        case AssetListRowKind::Detail:
            return parent_seq < 1 || flat_filter ? kOnItsOwn[mode] : kUnderHeader[mode];
        case AssetListRowKind::Classification:
            return "";
    }
    return "";
}

// ---------------------------------------------------------------- "Look for:"

int64_t AssetListSearch::IdNumber(std::string_view asset_id) {
    return AssetIDNumeric(asset_id);
}

// Leading zeros are dropped and the rest is upper-cased. For example, "007b" gives "7B". An empty
// text, or one that is all zeros, gives an empty key.
std::string AssetListSearch::IdKey(std::string_view asset_id) {
    const size_t first = asset_id.find_first_not_of('0');
    return first == std::string_view::npos ? std::string() : Upper(asset_id.substr(first));
}

std::string AssetListSearch::NameKey(std::string_view description) {
    return Upper(description);
}

// A Name search keeps the upper-cased text. An ID search keeps the number, and falls back to the
// ID key only when that number is not positive.
AssetListSearch::AssetListSearch(AssetListSearchIn in, std::string_view text) : in_(in) {
    if (in == AssetListSearchIn::Name) {
        key_ = NameKey(text);
        return;
    }
    number_ = AssetIDNumeric(text);
    if (number_ <= 0) key_ = IdKey(text);
}

// A Name search matches anywhere in the name key. A positive number must equal the row's number
// exactly. Otherwise the row's ID key must start with the key, and an empty key matches every row.
bool AssetListSearch::Matches(const AssetListRow& row) const {
    if (in_ == AssetListSearchIn::Name) return row.name_key.find(key_) != std::string::npos;
    if (number_ > 0) return row.id_number == number_;
    return row.id_key.starts_with(key_);
}

// The type-ahead selection runs from the caret, or one place before it on backspace, to the end of
// the text. For example, caret 3 with backspace on 5 characters gives start 2 and length 3.
TypeAheadSelection TypeAheadSelectionAfterKey(int caret, bool backspace, int text_length) {
    const int start = std::clamp(backspace ? caret - 1 : caret, 0, text_length);
    return {start, text_length - start};
}

// Finds the first group or card whose name starts with the text. SQLite's LIKE ignores ASCII case.
// A card also matches on "first last" or "last first" order, so "John S" finds a card named Smith
// John. The name returned is surname first, trimmed. Empty text, no match or an SQL error all give
// nothing.
std::optional<AssetListLookupEntry> FindLookupEntry(CompanyFile& file, int card_type,
                                                    std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string pattern = StartsWithPattern(text);
    try {
        if (card_type == 0) {
            auto st = file.Db().Prepare(
                "SELECT Group_Seq, Group_Name FROM tblGroup WHERE Group_Name LIKE ? ESCAPE '\\' "
                "ORDER BY Group_Name, Group_Seq LIMIT 1",
                pattern);
            if (st.Step()) return AssetListLookupEntry{st.Int(0), st.Text(1)};
            return std::nullopt;
        }
        auto st = file.Db().Prepare(
            "SELECT Card_Seq, TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, "
            "'')) FROM tblCard WHERE Card_Type = ?1 AND (Card_Name LIKE ?2 ESCAPE '\\' "
            "OR TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, '')) "
            "LIKE ?2 ESCAPE '\\' "
            "OR TRIM(COALESCE(Card_First_Name, '') || ' ' || COALESCE(Card_Name, '')) "
            "LIKE ?2 ESCAPE '\\') "
            "ORDER BY Card_Name, Card_First_Name, Card_Seq LIMIT 1",
            card_type, pattern);
        if (st.Step()) return AssetListLookupEntry{st.Int(0), st.Text(1)};
    } catch (const sql::SqlError&) {
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- columns and styles

std::vector<AssetListColumnInfo> AssetListColumns(bool headers_view) {
    // The headers view below changes columns by their place in this list, so reordering the list
    // needs the same change there.
    std::vector<AssetListColumnInfo> columns = {
        {AssetListColumn::Arrow, "", true, 0},
        {AssetListColumn::AssetID, "Asset ID", true, 0},
        {AssetListColumn::Name, "Name", true, 0},
        {AssetListColumn::Type, "Type", true, 0},
        {AssetListColumn::AcquisitionDate, "Acquisition Date", true, 0},
        {AssetListColumn::InService, "In Service", true, 0},
        {AssetListColumn::DepnStartDate, "Depn Start Date", true, 0},
        {AssetListColumn::AssetCost, "Asset Cost", true, 0},
        {AssetListColumn::OWDV, "OWDV", true, 0},
        {AssetListColumn::InUse, "In Use", false, 70},
    };
    if (headers_view) {
        columns[1].caption = "Header ID";
        columns[4].caption = "In Use";
        for (int i = 4; i <= 8; ++i) columns[static_cast<size_t>(i)].visible = false;
        columns[9].visible = true;
    }
    return columns;
}

// A Group row takes the group background and then falls through to the styling that header and
// classification rows share.
AssetListRowStyle AssetListStyleOf(const AssetListRow& row, AssetListValues values) {
    AssetListRowStyle style;
    const Rgb value_colour = values == AssetListValues::Book ? kBookValueText : kTaxValueText;
    switch (row.kind) {
        case AssetListRowKind::Detail:
            if (row.Inactive()) {
                style.text = kInactiveText;
                style.selected_inactive = true;
            } else {
                style.owdv_text = value_colour;
            }
            break;
        case AssetListRowKind::Group:
            style.background = kGroupBackground;
            [[fallthrough]];
        case AssetListRowKind::Header:
        case AssetListRowKind::Classification:
            style.bold_from_name = true;
            style.owdv_text = value_colour;
            break;
    }
    return style;
}

// ---------------------------------------------------------------- the view

AssetListView::AssetListView(CompanyFile& file) : file_(file) {}

// Clears both the key and the text, since neither means anything alone.
void AssetListView::ClearLookup() {
    choices_.lookup_key = 0;
    lookup_text_.clear();
}

// The old lookup key belongs to the previous group or card type, so it is cleared. "Without" has
// no meaning for the group sort, so it falls back to All.
void AssetListView::SetSort(AssetListSort sort) {
    choices_.sort = sort;
    ClearLookup();
    if (sort == AssetListSort::AssetGroup && choices_.option == AssetListOption::Without) {
        choices_.option = AssetListOption::All;
    }
    Rebuild();
}

// The value kind changes the order only in the OWDV sort. Other sorts pick it up in CellText()
// when the cells are drawn.
void AssetListView::SetValues(AssetListValues values) {
    choices_.values = values;
    if (choices_.sort == AssetListSort::AssetOWDV) Rebuild();
}

void AssetListView::SetFilter(AssetListFilter filter) {
    choices_.filter = filter;
    Rebuild();
}

void AssetListView::ChooseAll() {
    choices_.option = AssetListOption::All;
    ClearLookup();
    Rebuild();
}

void AssetListView::ChooseWithout() {
    choices_.option = ShowsWithout() ? AssetListOption::Without : AssetListOption::All;
    ClearLookup();
    Rebuild();
}

// Sets the key from the first match, and replaces the typed text with the match's name. With no
// match the key is 0 and the typed text stays. Nothing is rebuilt until LeaveLookup() or
// ChooseLookup() is called.
std::optional<AssetListLookupEntry> AssetListView::TypeInLookup(std::string_view text) {
    lookup_text_ = std::string(text);
    std::optional<AssetListLookupEntry> found;
    if (IsTreeSort(choices_.sort))
        found = FindLookupEntry(file_, CardTypeOfSort(choices_.sort), text);
    choices_.lookup_key = found ? found->key : 0;
    if (found) lookup_text_ = found->name;
    return found;
}

void AssetListView::LeaveLookup() {
    Rebuild();
}

void AssetListView::ChooseLookup(const AssetListLookupEntry& entry) {
    choices_.lookup_key = entry.key;
    lookup_text_ = entry.name;
    Rebuild();
}

// kSortNames is indexed by the sort's number 0 to 4. AllCaption() adds an "s", so the Location
// sort gives "All Locations".
std::string AssetListView::SelectCaption() const {
    return IsTreeSort(choices_.sort)
               ? "Select " + std::string(kSortNames[static_cast<int>(choices_.sort)])
               : std::string();
}
std::string AssetListView::AllCaption() const {
    return IsTreeSort(choices_.sort)
               ? "All " + std::string(kSortNames[static_cast<int>(choices_.sort)]) + "s"
               : std::string();
}
std::string AssetListView::WithoutCaption() const {
    return IsTreeSort(choices_.sort)
               ? "Assets without " + std::string(kSortNames[static_cast<int>(choices_.sort)])
               : std::string();
}

// The count runs every time, but the rows are read again only when nothing has been read or the
// list statement or its values differ. A failed count empties the rows and returns false.
bool AssetListView::Rebuild() {
    AssetListStatements built = BuildAssetListStatements(choices_, file_.State().FinYearStart);
    // The lookup keeps its text only while it selects.
    if (choices_.OptionInForce() != AssetListOption::Select) ClearLookup();
    const bool reread = !read_ || built.list != statements_.list;
    statements_ = std::move(built);
    asset_count_ = 0;
    try {
        auto st = file_.Db().Prepare(statements_.count.sql);
        for (size_t i = 0; i < statements_.count.params.size(); ++i) {
            st.Bind(static_cast<int>(i + 1), statements_.count.params[i]);
        }
        if (st.Step()) asset_count_ = st.Int(0);
    } catch (const sql::SqlError&) {
        read_ = false;
        rows_.clear();
        ApplyLookFor();
        return false;
    }
    return reread ? Read(statements_.list) : true;
}

// Clearing read_ forces Rebuild() to read the rows again even when the statement has not changed.
bool AssetListView::Refresh() {
    read_ = false;
    return Rebuild();
}

// Space is reserved for the count plus half again plus 16, so 1000 assets reserve 1516 rows. The
// column numbers follow the order of the select heads and kRowColumns.
bool AssetListView::Read(const BoundStatement& statement) {
    rows_.clear();
    visible_.clear();
    read_ = true;
    // The tree adds a few heading rows to the assets counted.
    rows_.reserve(static_cast<size_t>(asset_count_) + static_cast<size_t>(asset_count_) / 2 + 16);
    const AssetListIndent indent = IndentOfSort(choices_.sort);
    const bool flat_filter =
        !IsTreeSort(choices_.sort) && (choices_.filter == AssetListFilter::AssetsSold ||
                                       choices_.filter == AssetListFilter::AcquiredThisYear);
    try {
        auto st = file_.Db().Prepare(statement.sql);
        for (size_t i = 0; i < statement.params.size(); ++i) {
            st.Bind(static_cast<int>(i + 1), statement.params[i]);
        }
        // Texts are read in place: one pass, no copies but the ones the row keeps.
        while (st.Step()) {
            AssetListRow& row = rows_.emplace_back();
            row.list_type = static_cast<uint8_t>(st.Int(0));
            row.type = ColumnText(st, 1);
            row.kind = KindOf(row.type);
            row.asset_seq = st.Int(2);
            row.parent_seq = st.Int(3);
            const std::string_view asset_id = ColumnText(st, 4);
            row.id_number = AssetListSearch::IdNumber(asset_id);
            row.id_key = AssetListSearch::IdKey(asset_id);
            // Detail rows show their own asset ID. Every other row shows the parent ID column.
            row.id =
                FormatAssetID(row.kind == AssetListRowKind::Detail ? asset_id : ColumnText(st, 5));
            const std::string_view pad =
                DescriptionIndent(indent, row.kind, row.parent_seq, flat_filter);
            const std::string_view description = ColumnText(st, 6);
            row.description.reserve(pad.size() + description.size());
            row.description.append(pad).append(description);
            row.name_key = AssetListSearch::NameKey(ColumnText(st, 7));
            row.cost = st.GetMoney(8);
            row.book_owdv = st.GetMoney(9);
            row.tax_owdv = st.GetMoney(10);
            row.date_purchased = st.GetDate(11);
            row.date_acquired = st.GetDate(12);
            row.date_sold = st.GetDate(13);
            row.in_service = st.GetBool(14);
            row.pooled = st.GetBool(15);
            row.sold = st.GetBool(16);
            row.written_off = st.GetBool(17);
        }
    } catch (const sql::SqlError&) {
        // read_ is cleared so that the next Rebuild() reads again even with the same statement.
        read_ = false;
        rows_.clear();
        ApplyLookFor();
        return false;
    }
    ApplyLookFor();
    return true;
}

// Non-detail rows show only the arrow, ID, name, type, in-service tick and in-use tick. Dates and
// money are left blank for them.
std::string AssetListView::CellText(const AssetListRow& row, AssetListColumn column) const {
    const bool detail = row.kind == AssetListRowKind::Detail;
    const std::string& money = file_.State().MoneyFormat;
    switch (column) {
        case AssetListColumn::Arrow:
            return row.Arrow() ? std::string(kAssetListArrow) : "";
        case AssetListColumn::AssetID:
            return row.id;
        case AssetListColumn::Name:
            return row.description;
        case AssetListColumn::Type:
            return row.type;
        case AssetListColumn::AcquisitionDate:
            return detail ? FormatDisplayDate(row.date_purchased) : "";
        case AssetListColumn::InService:
            return row.in_service ? std::string(kAssetListTick) : "";
        case AssetListColumn::DepnStartDate:
            // Depreciation has not started for an asset not in service.
            return detail && row.in_service ? FormatDisplayDate(row.date_acquired) : "";
        case AssetListColumn::AssetCost:
            return detail ? FormatMoney(row.cost, money) : "";
        case AssetListColumn::OWDV:
            if (!detail || !row.in_service) return "";
            if (choices_.values == AssetListValues::Book) return FormatMoney(row.book_owdv, money);
            // With tax values, a pooled asset shows "Pooled" in place of its tax OWDV.
            return row.pooled ? "Pooled" : FormatMoney(row.tax_owdv, money);
        case AssetListColumn::InUse:
            return row.InUse() ? std::string(kAssetListTick) : "";
    }
    return "";
}

// ---------------------------------------------------------------- "Look for:"

void AssetListView::SetSearchIn(AssetListSearchIn in) {
    search_in_ = in;
    ApplyLookFor();
}

void AssetListView::SetLookFor(std::string_view text) {
    look_for_ = std::string(text);
    ApplyLookFor();
}

// In ID mode the text left behind is shown formatted as an asset ID.
std::string AssetListView::LookForOnLeaving() const {
    return search_in_ == AssetListSearchIn::AssetID ? FormatAssetID(look_for_) : look_for_;
}

// visible_ holds indices into rows_, so it has to be rebuilt after every read. When the text is
// empty, every row is visible.
void AssetListView::ApplyLookFor() {
    if (closing_) return;
    visible_.clear();
    visible_.reserve(rows_.size());
    if (look_for_.empty()) {
        for (size_t i = 0; i < rows_.size(); ++i) visible_.push_back(static_cast<uint32_t>(i));
        return;
    }
    const AssetListSearch search(search_in_, look_for_);
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (search.Matches(rows_[i])) visible_.push_back(static_cast<uint32_t>(i));
    }
}

// ---------------------------------------------------------------- printing and labels

std::optional<AssetListPrintRequest> AssetListView::PrintRequest() const {
    // The tree sorts are checked before the headers view. For a flat sort, order counts from Asset
    // ID as 0, and tax values add one to the OWDV sort. For example, the OWDV sort, number 8,
    // gives 3 with book values and 4 with tax values.
    AssetListPrintRequest request;
    const int sort = static_cast<int>(choices_.sort);
    const bool chosen = choices_.OptionInForce() == AssetListOption::Select;
    if (choices_.sort == AssetListSort::AssetGroup) {
        request.report = "Asset List by Asset Group";
        if (chosen) {
            request.group_seq = choices_.lookup_key;
            request.group_name = lookup_text_;
        }
        return request;
    }
    if (IsTreeSort(choices_.sort)) {
        request.report = "Asset List by Card";
        request.card_type = CardTypeOfSort(choices_.sort);
        if (chosen) {
            request.card_seq = choices_.lookup_key;
            request.card_name = lookup_text_;
        }
        return request;
    }
    if (choices_.HeadersView()) return std::nullopt;
    request.report = "Asset List";
    request.asset_filter = static_cast<int>(choices_.filter);
    request.asset_filter_text = AssetListFilterItems()[static_cast<size_t>(choices_.filter)];
    request.order = sort - 5;
    if (choices_.sort == AssetListSort::AssetOWDV && choices_.values == AssetListValues::Tax) {
        request.order += 1;
    }
    return request;
}

// Only rows showing the arrow can be labelled. Any other row returns the default result.
RecordResult AssetListView::AddLabel(const AssetListRow& row) {
    if (!row.Arrow()) return {};
    return AddBarcodeLabel(file_, row.asset_seq, row.id);
}

// After the user confirms, all labels are deleted and one is inserted for each visible row of list
// type 128, all in one transaction. The other rows are skipped. The count reported comes from
// tblLabel after the write.
RecordResult AssetListView::AddAllListedLabels() {
    if (!file_.prompter().Confirm(kLabelsReplaced)) return {};
    RecordResult result = WriteInTransaction(file_, [&] {
        file_.Db().Execute("DELETE FROM tblLabel");
        for (uint32_t i : visible_) {
            const AssetListRow& row = rows_[i];
            if (row.list_type != 128) continue;
            file_.Db().Execute("INSERT INTO tblLabel (Label_Asset_Seq) VALUES (?)", row.asset_seq);
        }
        return RecordResult{true, {}, 0};
    });
    if (!result.ok) return result;
    const int64_t count = file_.LookupInteger("SELECT COUNT(*) FROM tblLabel");
    file_.prompter().Inform("Selected Assets added to Barcode list.\nThere are now " +
                            std::to_string(count) + " Barcode labels selected for printing.");
    return result;
}

}  // namespace quillfen
