#pragma once
// The "Asset List" window's rules: its choices (sort, book or tax values, the group or
// card lookup with its options, the filter list), the list and count statements built
// from them over the asset list tree (tblAssetList), the rows as the window shows them,
// the "Look for:" filter applied to the rows already read, row styles, printing and the
// selection of assets for barcode labels.
//
// Rows are read in one pass into a vector; "Look for:" only recomputes the indices of
// the rows that pass, from keys worked out as the rows were read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "data/company_file.h"
#include "data/sql_value.h"
#include "model/records/record_result.h"

namespace quillfen {

// "Sort by:" in the order of its items.
enum class AssetListSort {
    AssetGroup = 0,
    Location = 1,
    CostCentre = 2,
    Vendor = 3,
    Custodian = 4,
    AssetID = 5,
    Name = 6,
    AssetCost = 7,
    AssetOWDV = 8,
};
// "Select:" for the flat sorts (5 to 8).
enum class AssetListFilter { AllAssets = 0, AssetsSold = 1, AcquiredThisYear = 2, Headers = 3 };
// The three options of the tree sorts (0 to 4).
enum class AssetListOption { Select, All, Without };
// "Display Values:"; the codes are the book-or-tax selector.
enum class AssetListValues { Book = 0, Tax = 1 };
// "Search in:".
enum class AssetListSearchIn { AssetID = 0, Name = 1 };

// The items of the window's choice lists, in order.
const std::vector<std::string>& AssetListSortItems();
const std::vector<std::string>& AssetListFilterItems();
const std::vector<std::string>& AssetListValuesItems();
const std::vector<std::string>& AssetListSearchInItems();

// True for the sorts that show a tree under a group or card (0 to 4).
bool IsTreeSort(AssetListSort sort);
// The card type a sort lists by: 1 location ... 4 custodian; 0 for the other sorts.
int CardTypeOfSort(AssetListSort sort);

// What the statements are built from.
struct AssetListChoices {
    AssetListSort sort = AssetListSort::AssetGroup;
    AssetListValues values = AssetListValues::Book;
    AssetListOption option = AssetListOption::All;        // tree sorts
    int64_t lookup_key = 0;                               // group or card key; tree sorts
    AssetListFilter filter = AssetListFilter::AllAssets;  // flat sorts

    bool HeadersView() const { return !IsTreeSort(sort) && filter == AssetListFilter::Headers; }
    // The option in force: a key chosen in the lookup selects; the without option only
    // for the card sorts; otherwise all.
    AssetListOption OptionInForce() const;
};

struct BoundStatement {
    std::string sql;
    std::vector<sql::Value> params;
    bool operator==(const BoundStatement&) const = default;
};
struct AssetListStatements {
    BoundStatement list;
    BoundStatement count;
};
// `fin_year_start` is the first day of the current financial year ("Acquired This Year").
AssetListStatements BuildAssetListStatements(const AssetListChoices& choices, Date fin_year_start);

// How the description is indented: by the tree sort in force.
enum class AssetListIndent { Flat, ByGroup, ByCard, None };
AssetListIndent IndentOfSort(AssetListSort sort);

enum class AssetListRowKind { Detail, Header, Group, Classification };

// One row as the window shows it.
struct AssetListRow {
    int64_t asset_seq = 0;   // AssetList_Asset_Seq: the asset the row opens
    int64_t parent_seq = 0;  // header key; in the headers view, set when the header is in use
    int64_t id_number = 0;   // the asset ID read as a number, 0 for other IDs
    Money cost;
    Money book_owdv;
    Money tax_owdv;
    Date date_purchased;
    Date date_acquired;
    Date date_sold;
    std::string id;           // the display form of the asset ID (a header's for view rows)
    std::string description;  // indented
    std::string type;         // AssetList_Type as stored
    std::string id_key;       // the asset ID without leading zeros, in capitals
    std::string name_key;     // AssetList_Asset_Description in capitals
    AssetListRowKind kind = AssetListRowKind::Classification;
    uint8_t list_type = 0;
    bool in_service = false;
    bool pooled = false;
    bool sold = false;
    bool written_off = false;

    bool Arrow() const { return !id.empty(); }
    bool InUse() const { return parent_seq > 0; }
    // Sold, written off or not in service.
    bool Inactive() const {
        return kind == AssetListRowKind::Detail && (sold || written_off || !in_service);
    }
};

// The indent of a description by the sort's indent and the row; `flat_filter` is true
// while "Assets Sold" or "Acquired This Year" is in force.
std::string_view DescriptionIndent(AssetListIndent indent, AssetListRowKind kind,
                                   int64_t parent_seq, bool flat_filter);

// Whether a row passes "Look for:".
class AssetListSearch {
  public:
    AssetListSearch(AssetListSearchIn in, std::string_view text);
    bool Matches(const AssetListRow& row) const;

    // The keys a row carries for the search.
    static int64_t IdNumber(std::string_view asset_id);
    static std::string IdKey(std::string_view asset_id);
    static std::string NameKey(std::string_view description);

  private:
    AssetListSearchIn in_;
    int64_t number_ = 0;  // above 0: the text is a number
    std::string key_;
};

// Where the caret goes after a key in a type-ahead field: back where it was, one less
// after a backspace, with the rest of the text selected.
struct TypeAheadSelection {
    int start = 0;
    int length = 0;
};
TypeAheadSelection TypeAheadSelectionAfterKey(int caret, bool backspace, int text_length);

// A group or card found by the lookup's type-ahead or chosen in a finder.
struct AssetListLookupEntry {
    int64_t key = 0;
    std::string name;
};
// The first group (card_type 0) or card of the type whose name starts with the text, any
// case; a card is also found by its full name either way round.
std::optional<AssetListLookupEntry> FindLookupEntry(CompanyFile& file, int card_type,
                                                    std::string_view text);

// The columns, left to right.
enum class AssetListColumn {
    Arrow,
    AssetID,
    Name,
    Type,
    AcquisitionDate,
    InService,
    DepnStartDate,
    AssetCost,
    OWDV,
    InUse,
};
inline constexpr int kAssetListColumnCount = 10;
struct AssetListColumnInfo {
    AssetListColumn column;
    std::string caption;
    bool visible = true;
    int width = 0;  // pixels; 0 leaves it to the window
};
std::vector<AssetListColumnInfo> AssetListColumns(bool headers_view);

inline constexpr std::string_view kAssetListArrow = "\u25B6";
inline constexpr std::string_view kAssetListTick = "\u2714";

// How a row is drawn.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kSelectedBackground{0, 103, 206};
inline constexpr Rgb kSelectedText{255, 255, 255};
inline constexpr Rgb kSelectedInactiveText{192, 192, 192};  // silver
inline constexpr Rgb kInactiveText{128, 128, 128};          // grey
inline constexpr Rgb kBookValueText{0, 128, 0};             // green
inline constexpr Rgb kTaxValueText{128, 0, 0};              // maroon
inline constexpr Rgb kGroupBackground{124, 193, 214};
struct AssetListRowStyle {
    std::optional<Rgb> text;         // the row's text colour when not selected
    std::optional<Rgb> owdv_text;    // the OWDV column's colour when not selected
    std::optional<Rgb> background;   // when not selected
    bool bold_from_name = false;     // the name column and those after it
    bool selected_inactive = false;  // silver rather than white text when selected
};
AssetListRowStyle AssetListStyleOf(const AssetListRow& row, AssetListValues values);

// What "&Print" and "P&review" print, with the report filter's presets.
struct AssetListPrintRequest {
    std::string report;
    int64_t group_seq = 0;  // "Asset List by Asset Group"
    std::string group_name;
    int card_type = 0;  // "Asset List by Card"
    int64_t card_seq = 0;
    std::string card_name;
    int asset_filter = 0;  // "Asset List": position and text of the filter, and the order
    std::string asset_filter_text;
    int order = 0;
    bool operator==(const AssetListPrintRequest&) const = default;
};

// The screen's state. Every change of a choice rebuilds as the window does.
class AssetListView {
  public:
    explicit AssetListView(CompanyFile& file);

    // ---- choices
    const AssetListChoices& Choices() const { return choices_; }
    // Clears the lookup, sets the indent, keeps or sets the filter, hides the without
    // option for "Asset Group", and rebuilds.
    void SetSort(AssetListSort sort);
    // Rebuilds only for the sort by OWDV; the columns follow the values in any case.
    void SetValues(AssetListValues values);
    void SetFilter(AssetListFilter filter);
    // The all or without option: the lookup is cleared and the list rebuilt.
    void ChooseAll();
    void ChooseWithout();
    // The type-ahead of the lookup: the key found (0 when none) is kept until the
    // lookup is left; the entry found is returned so its name can be shown.
    std::optional<AssetListLookupEntry> TypeInLookup(std::string_view text);
    // Leaving the lookup, or choosing in a finder, rebuilds the list.
    void LeaveLookup();
    void ChooseLookup(const AssetListLookupEntry& entry);
    const std::string& LookupText() const { return lookup_text_; }

    // Captions and visibility of the option controls for the current sort.
    std::string SelectCaption() const;
    std::string AllCaption() const;
    std::string WithoutCaption() const;
    bool ShowsOptions() const { return IsTreeSort(choices_.sort); }
    bool ShowsWithout() const { return choices_.sort != AssetListSort::AssetGroup; }
    bool ShowsFilter() const { return !IsTreeSort(choices_.sort); }
    AssetListOption OptionShown() const { return choices_.OptionInForce(); }

    // ---- the list
    // Builds the statements; rereads the rows only when the list statement changed
    // (false when a statement failed: the list is then empty).
    bool Rebuild();
    // Rereads with the current statement, after other screens changed assets.
    bool Refresh();
    const AssetListStatements& Statements() const { return statements_; }
    int64_t AssetCount() const { return asset_count_; }
    // Every row of the statement, and the positions of those passing "Look for:".
    const std::vector<AssetListRow>& AllRows() const { return rows_; }
    size_t RowCount() const { return visible_.size(); }
    const AssetListRow& Row(size_t i) const { return rows_[visible_[i]]; }
    std::vector<AssetListColumnInfo> Columns() const {
        return AssetListColumns(choices_.HeadersView());
    }
    std::string CellText(const AssetListRow& row, AssetListColumn column) const;
    AssetListRowStyle StyleOf(const AssetListRow& row) const {
        return AssetListStyleOf(row, choices_.values);
    }

    // ---- "Look for:"
    void SetSearchIn(AssetListSearchIn in);
    AssetListSearchIn SearchIn() const { return search_in_; }
    // Filters the rows in place; empty text removes the filter.
    void SetLookFor(std::string_view text);
    const std::string& LookFor() const { return look_for_; }
    // What the field shows once left: a numeric ID in its display form.
    std::string LookForOnLeaving() const;
    // While the window closes the filter is left alone.
    void SetClosing() { closing_ = true; }

    // ---- printing and labels
    // Nothing for the headers view, which has no report of its own.
    std::optional<AssetListPrintRequest> PrintRequest() const;
    bool CanPrint() const { return file_.State().Rights.CanReport && PrintRequest().has_value(); }
    // "&One Asset": adds the row's asset to the barcode labels, asking first when it is
    // already there.
    RecordResult AddLabel(const AssetListRow& row);
    // "&All Listed": replaces the label selection by the listed detail assets, in order.
    RecordResult AddAllListedLabels();

  private:
    bool Read(const BoundStatement& statement);
    void ApplyLookFor();
    void ClearLookup();

    CompanyFile& file_;
    AssetListChoices choices_;
    std::string lookup_text_;
    AssetListSearchIn search_in_ = AssetListSearchIn::AssetID;
    std::string look_for_;
    bool closing_ = false;

    AssetListStatements statements_;
    bool read_ = false;
    std::vector<AssetListRow> rows_;
    std::vector<uint32_t> visible_;
    int64_t asset_count_ = 0;
};

}  // namespace quillfen
