#pragma once
// The pick lists' rules. "Select from List" serves cards, groups, custom-list entries,
// accounts, tax codes and insurance policies: a few columns, narrowed by what is typed
// at the start of one of them. "Select Asset" serves assets: narrowed by asset ID
// (a number finds that number only) or by name (anywhere in the description).
//
// The rows are read once; typing only recomputes which of them are shown.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "data/company_file.h"

namespace quillfen {

// ---------------------------------------------------------------- Select from List

// The "Select from List" kinds; the number is the kind's code.
enum class PickKind { Card = 1, Group = 2, CustomListEntry = 3, Account = 4, TaxCode = 5, Policy = 6 };

struct PickRow {
    int64_t key = 0;
    std::vector<std::string> cells;  // one per heading, as shown
    std::string narrowing;           // the text that typing narrows on
    int type = 0;                    // a group's Group_Type; 0 for the other kinds
};

struct PickList {
    PickKind kind = PickKind::Card;
    std::vector<std::string> headings;
    std::vector<int> widths;  // suggested pixel widths, one per heading
    std::vector<PickRow> rows;
};

// Cards of one type (1-6): "Card Name", ordered by name and first name.
PickList ReadCardPickList(CompanyFile& file, int card_type);
// Groups, of every type or of one: "Asset Group Name", ordered by name.
PickList ReadGroupPickList(CompanyFile& file, std::optional<int> group_type = std::nullopt);
// The entries of custom list 1, 2 or 3: "Custom List Name", ordered by description.
PickList ReadCustomListPickList(CompanyFile& file, int list_number);
// Accounts of one type, or every account: "Account Name" and "Account Number", ordered
// by number. `excluded_seq` (when not 0) leaves that account out.
PickList ReadAccountPickList(CompanyFile& file, std::optional<int> account_type,
                             int64_t excluded_seq = 0);
// Tax codes of one type or of every type: "Tax Code", "Description" and the rate
// ("%#0.00" style, blank for a consolidated code), ordered by code.
PickList ReadTaxCodePickList(CompanyFile& file, std::optional<int> tax_type = std::nullopt);
// Insurance policies with their insurer card: "Policy Number" and "Insurer", ordered
// by number. A policy whose insurer card is gone is not listed.
PickList ReadPolicyPickList(CompanyFile& file);

// Whether a row passes what was typed: its narrowing text, upper-cased, begins with
// the typed text, upper-cased. Empty text passes every row.
bool PickNarrowingPasses(std::string_view narrowing, std::string_view typed);

// The state of one "Select from List" window: the rows, which of them are shown and
// which is current.
class SelectFromList {
  public:
    explicit SelectFromList(PickList list);

    const PickList& List() const { return list_; }
    // Re-applies the filter for the text in "Look for:"; the current row stays when it
    // is still shown, else the first shown row becomes current.
    void LookFor(std::string_view typed);
    // Indices into List().rows of the rows shown, in order.
    const std::vector<size_t>& Shown() const { return shown_; }
    // The position of the current row among those shown; -1 when none is.
    int Current() const { return current_; }
    void SetCurrent(int shown_position);
    const PickRow* CurrentRow() const;

    // Makes the shown row with the key current; false when it is not shown.
    bool PositionOnKey(int64_t key);
    // Makes current the first shown row whose narrowing text begins with the name,
    // ignoring case and surrounding blanks; false when none does.
    bool PositionOnName(std::string_view name);

  private:
    PickList list_;
    std::vector<size_t> shown_;
    int current_ = -1;
};

// ---------------------------------------------------------------- Select Asset

// "Select Asset" modes: detail assets, headers, or both.
enum class AssetPickMode { Detail = 0, Headers = 1, HeadersAndDetail = 2 };
// "Search in:" items.
enum class AssetPickSearch { AssetID = 0, Name = 1 };

inline constexpr const char* kNoRecordsToDisplay = "There are no records to display.";

struct AssetPickRow {
    int64_t asset_seq = 0;
    std::string asset_id;     // as shown: a numeric ID zero-padded to ten digits
    std::string description;
    std::string type_text;    // "Header" or "Detail"
    Date acquired;
    bool sold_or_written_off = false;  // drawn grey
    // Worked out once, as read: what narrowing compares.
    int64_t id_numeric = 0;   // 0 for an ID that is not a number
    std::string id_key;       // the ID without leading zeros, upper-cased
    std::string name_key;     // the description upper-cased
};

// The third column's heading: "Acquired" for detail assets, "Asset Type" for both
// kinds, empty (no third column) for headers.
std::string AssetPickThirdHeading(AssetPickMode mode);
// The third column's text of a row in the mode.
std::string AssetPickThirdCell(const AssetPickRow& row, AssetPickMode mode);

// The assets not deleted of the mode, ordered by ID (numbers by value) or by
// description as "Search in:" says.
std::vector<AssetPickRow> ReadAssetPickList(CompanyFile& file, AssetPickMode mode,
                                            AssetPickSearch search);

// Whether an asset passes what was typed. By asset ID: a number above 0 keeps only
// the asset with that numeric ID; other text keeps the IDs that, without leading
// zeros and upper-cased, begin with the text treated the same way. By name: the
// description contains the text anywhere, ignoring case. Empty text passes all.
bool AssetPickPasses(const AssetPickRow& row, AssetPickSearch search, std::string_view typed);

// The state of one "Select Asset" window.
class SelectAsset {
  public:
    SelectAsset(CompanyFile& file, AssetPickMode mode);

    AssetPickMode Mode() const { return mode_; }
    AssetPickSearch Search() const { return search_; }
    // Rereads the rows in the order of the search, keeping the typed text and the
    // current asset.
    void SetSearch(AssetPickSearch search);

    const std::vector<AssetPickRow>& Rows() const { return rows_; }
    void LookFor(std::string_view typed);
    const std::string& Typed() const { return typed_; }
    const std::vector<size_t>& Shown() const { return shown_; }
    int Current() const { return current_; }
    void SetCurrent(int shown_position);
    const AssetPickRow* CurrentRow() const;
    bool PositionOnKey(int64_t asset_seq);

  private:
    void Filter();

    CompanyFile& file_;
    AssetPickMode mode_;
    AssetPickSearch search_ = AssetPickSearch::AssetID;
    std::vector<AssetPickRow> rows_;
    std::string typed_;
    std::vector<size_t> shown_;
    int current_ = -1;
};

}  // namespace quillfen
