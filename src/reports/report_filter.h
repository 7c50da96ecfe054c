#pragma once
// The answers to the report filter questions: one record for the process, kept between
// reports so the filter dialog opens with the previous answers, and reset to its
// defaults whenever a company file is opened.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/date.h"
#include "reports/report_definition.h"

namespace quillfen {
struct CompanyFileState;
}

namespace quillfen::reports {

// "All Transactions" ... "Depreciation Freezing / Un-Freezing", by TransactionsChoice.
inline constexpr int kTransactionsChoices = 11;
// The transaction list's "Change Asset Group" kind, which that list presets when it prints
// itself; the filter dialog does not offer it.
inline constexpr int kChangeAssetGroupChoice = 11;
std::string_view TransactionsCaption(int choice);
// "All Journals", "Acquisition Journals", "Transaction Journals".
std::string_view JournalsCaption(int choice);
// "All Assets", "Assets Sold", "Acquired This Year".
std::string_view AssetSelectionCaption(int choice);
// By card type 0..5: "All Cards", "Location", "Cost Centre", "Vendor", "Custodian",
// "Service Provider".
std::string_view CardTypeName(int card_type);

struct ReportFilter {
    int BookTax = 0;
    int JournalsChoice = 0;
    std::string JournalsCaption = "All Journals";
    int TransactionsChoice = 0;
    std::string TransactionsCaption = "All Transactions";
    Date DepreciatedTo;
    Date PeriodFrom;
    Date MonthTo;
    Date DateFrom;  // not entered: Date::NotEntered()
    Date DateTo;
    int FromMonth = 1;
    int ToMonth = 1;
    std::string SelectedGroupName;
    int64_t SelectedGroupSeq = 0;
    int AssetSelection = 0;
    std::string AssetSelectionCaption = "All Assets";
    int AssetOrder = 0;
    int AssetListOrder = 0;
    int HeaderOrder = 0;
    int CardType = 1;
    std::string SelectedCardName;
    int64_t SelectedCardSeq = 0;
    std::string SelectedLocationName = "All Locations";
    int64_t SelectedLocationSeq = 0;
    std::string AssetIDFrom;
    std::string AssetIDTo;
    int ReportLevel = 0;  // 0: not chosen
    int IdentifiersCardType = 0;
    std::string Identifiers;
    std::string PostCode;
    int DepnMethodChoice = 0;
    int PoolYear = 0;
    // Reconciliation and scan panels (kept for the definitions that read them).
    std::string ReconcileFor = "Location";
    std::string Grouping = "No Grouping";
    std::string FilterBy = "All Assets";
    std::string SelectCaption;
    std::string SelectReference;
    int64_t SelectReferenceSeq = 0;
    Date ScanSince;
    int SelectMode = 0;
    std::string ReconciliationSQL;
    // Set while a report's statement is built.
    std::string GroupChangeCondition;
    std::string Offset;
};

// The defaults for the open file on `today`; ReportLevel is kept as it was (it is not
// part of the reset).
void ResetReportFilter(ReportFilter& filter, const CompanyFileState& state, Date today);

// A month 1..12 placed in the open financial year: the year of the year's start, plus
// one when the month comes before the start's month. First and last day of it.
Date MonthStartInYear(int month, const CompanyFileState& state);
Date MonthEndInYear(int month, const CompanyFileState& state);

// The answers of the filter dialog's panels (or the CLI's options). A field left unset
// keeps the filter's value; ApplyFilterAnswers copies only what the report asks, with
// the dialog's rules (months placed in the year, leading zeros of a numeric asset ID
// removed, "All" choices clearing the selection).
struct FilterAnswers {
    std::optional<int> BookTax;
    std::optional<int> JournalsChoice;
    std::optional<int> TransactionsChoice;
    std::optional<int> MonthPicked;            // month picker: 1..12
    std::optional<int> FromMonth, ToMonth;     // months grid: 1..12
    std::optional<Date> DateFrom, DateTo;      // "Date From:"/"Date To:"
    std::optional<Date> AsAtDate;
    bool AllGroups = false;                    // "All Asset Groups"
    std::optional<int64_t> GroupSeq;           // with GroupName
    std::string GroupName;
    std::optional<int> AssetSelection;         // "Select:"
    std::optional<int> AssetOrder;             // "Order by:" with AssetListSelectAssets
    std::optional<int> AssetListOrder;         // "Order by:" Asset ID / Asset Name
    std::optional<int> HeaderOrder;            // "Order by:" Header ID / Header Name
    std::optional<int> CardType;               // 1..4
    bool AllCards = false;                     // "All Cards" / "All Locations"
    std::optional<int64_t> CardSeq;            // with CardName
    std::string CardName;
    bool AllAssets = false;                    // "All Assets" of the asset range
    std::optional<std::string> AssetIDFrom, AssetIDTo;
    std::optional<int> ReportLevel;            // 1..DATAReportLevels
    std::optional<int> IdentifiersCardType;    // 0..5
    std::optional<std::string> Identifiers, PostCode;
    std::optional<int> DepnMethodChoice;       // 0..2
};

// Copies the answers of the panels that `report` shows into `filter`. A refusal (an
// answer out of range) returns its message and leaves `filter` unchanged.
std::string ApplyFilterAnswers(ReportFilter& filter, const AReportList& report,
                               const FilterAnswers& answers, const CompanyFileState& state);

// The process's filter (the desktop keeps one for its life; the CLI starts from the
// defaults on every run).
ReportFilter& SharedReportFilter();

}  // namespace quillfen::reports
