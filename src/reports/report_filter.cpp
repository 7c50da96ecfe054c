/*
 * Keeps the report filter: the process-wide ReportFilter, its defaults, and how answers from the
 * filter dialog change it. ResetReportFilter sets default dates and months from today and the open
 * financial year, keeping only ReportLevel. ApplyFilterAnswers first range-checks the given
 * answers through CheckAnswers. It then copies into a working copy only the answers for questions
 * the report asks, and writes the copy back only when nothing was refused. Months are placed
 * inside the financial year by the month it starts in.
 */
#include "reports/report_filter.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/company_file_state.h"

namespace quillfen::reports {

namespace {

// This table is indexed by TransactionsChoice, and its size bounds that answer in CheckAnswers.
constexpr std::string_view kTransactionsCaptions[kTransactionsChoices] = {
    "All Transactions",
    "Asset Acquisitions",
    "Asset Disposals",
    "Asset Write-Offs",
    "Asset Revaluations",
    "Balancing Charge",
    "Pool Transactions",
    "Second Element of Cost",
    "Change in Private Use Percentage",
    "Adjustment Transactions",
    "Depreciation Freezing / Un-Freezing",
};
constexpr std::string_view kJournalsCaptions[] = {"All Journals", "Acquisition Journals",
                                                  "Transaction Journals"};
constexpr std::string_view kAssetSelectionCaptions[] = {"All Assets", "Assets Sold",
                                                        "Acquired This Year"};
// This table is indexed by card type, with 0 meaning all cards. CheckAnswers allows CardType 1 to
// 4 and IdentifiersCardType 0 to 5.
constexpr std::string_view kCardTypeNames[] = {"All Cards", "Location",  "Cost Centre",
                                               "Vendor",    "Custodian", "Service Provider"};

template <size_t N>
std::string_view Caption(const std::string_view (&captions)[N], int choice) {
    // A choice outside the table gives an empty caption.
    if (choice < 0 || choice >= static_cast<int>(N)) return {};
    return captions[choice];
}

constexpr std::string_view kAllLocations = "All Locations";

// The year a month 1..12 falls in within the open financial year.
int YearOfMonth(int month, const CompanyFileState& state) {
    // For a year starting in July of year Y, month 3 comes before July and falls in Y+1, while
    // month 8 falls in Y.
    const int start_year = state.FinYearStart.Year();
    return month < state.FinYearStart.Month() ? start_year + 1 : start_year;
}

// Position of a month in the financial year: 0 for its first month.
int MonthPosition(int month, const CompanyFileState& state) {
    // With a July start, July gives 0, December 5 and March (3-7+12)%12 = 8. The +12 keeps the
    // left side non-negative before %.
    return (month - state.FinYearStart.Month() + 12) % 12;
}

bool InRange(const std::optional<int>& value, int low, int high) {
    // An answer that was not given passes; only given values are checked.
    return !value || (*value >= low && *value <= high);
}

// Leading zeros go when what remains is a number, as an asset ID typed with them.
std::string WithoutLeadingZeros(const std::string& id) {
    // For example, "0042" becomes "42", while "00A1" stays as typed. "000" also stays, since
    // find_first_not_of returns npos.
    const size_t first = id.find_first_not_of('0');
    if (first == std::string::npos || first == 0) return id;
    const std::string rest = id.substr(first);
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }) ? rest
                                                                                              : id;
}

std::string RangeMessage(std::string_view what, int low, int high) {
    return fmt::format("{} must be a number from {} to {}.", what, low, high);
}

std::string CheckAnswers(const AReportList& report, const FilterAnswers& a) {
    // The limit is at least 1, so a report with DATAReportLevels 0 still accepts level 1.
    const int levels = std::max(report.DATAReportLevels, 1);
    struct Check {
        const std::optional<int>& value;
        int low, high;
        std::string_view what;
    } checks[] = {
        {a.BookTax, 0, 1, "Report on"},
        {a.JournalsChoice, 0, 2, "Journals"},
        {a.TransactionsChoice, 0, kTransactionsChoices - 1, "Transactions"},
        {a.MonthPicked, 1, 12, "The month"},
        {a.FromMonth, 1, 12, "The first month"},
        {a.ToMonth, 1, 12, "The last month"},
        {a.AssetSelection, 0, 2, "Select"},
        {a.AssetOrder, 0, 4, "Order by"},
        {a.AssetListOrder, 0, 1, "Order by"},
        {a.HeaderOrder, 0, 1, "Order by"},
        {a.CardType, 1, 4, "Card Type"},
        {a.IdentifiersCardType, 0, 5, "Card Type"},
        {a.DepnMethodChoice, 0, 2, "Depreciation Methods"},
    };
    // The first answer out of range wins; its message is returned and nothing later is checked.
    for (const Check& check : checks) {
        if (!InRange(check.value, check.low, check.high))
            return RangeMessage(check.what, check.low, check.high);
    }
    // A level is checked against the levels of a report that offers them.
    if (report.Asks(Ask::ReportLevel) && !InRange(a.ReportLevel, 1, levels))
        return RangeMessage("Report Level", 1, levels);
    // A given sequence must be positive, because 0 is what ApplyFilterAnswers stores for "all".
    if (a.GroupSeq && *a.GroupSeq <= 0) return "The asset group is not known.";
    if (a.CardSeq && *a.CardSeq <= 0) return "The card is not known.";
    return {};
}

}  // namespace

std::string_view TransactionsCaption(int choice) {
    return Caption(kTransactionsCaptions, choice);
}
std::string_view JournalsCaption(int choice) {
    return Caption(kJournalsCaptions, choice);
}
std::string_view AssetSelectionCaption(int choice) {
    return Caption(kAssetSelectionCaptions, choice);
}
std::string_view CardTypeName(int card_type) {
    return Caption(kCardTypeNames, card_type);
}

Date MonthStartInYear(int month, const CompanyFileState& state) {
    return Date::FromYMD(YearOfMonth(month, state), month, 1);
}

Date MonthEndInYear(int month, const CompanyFileState& state) {
    const int year = YearOfMonth(month, state);
    // The last day comes from DaysInMonth in the month's own year, so February in a leap year ends
    // on the 29th.
    return Date::FromYMD(year, month, DaysInMonth(year, month));
}

void ResetReportFilter(ReportFilter& filter, const CompanyFileState& state, Date today) {
    // ReportLevel survives the reset; everything else returns to ReportFilter's defaults before
    // the dates below are set.
    const int report_level = filter.ReportLevel;
    filter = ReportFilter{};
    filter.ReportLevel = report_level;

    // The end of today's month, kept inside the open year for a file of another year.
    const Date month_end =
        Date::FromYMD(today.Year(), today.Month(), DaysInMonth(today.Year(), today.Month()));
    filter.DepreciatedTo = month_end;
    // The date is clamped only when both year bounds are entered. A today after the year end gives
    // FinYearEnd, and a today before the year gives the end of its first month. std::clamp needs
    // that month end to be no later than FinYearEnd.
    if (state.FinYearStart.IsEntered() && state.FinYearEnd.IsEntered()) {
        const Date first_month_end = MonthEndInYear(state.FinYearStart.Month(), state);
        filter.DepreciatedTo = std::clamp(month_end, first_month_end, state.FinYearEnd);
    }

    // The period start is the first of the clamped month, and MonthTo and DateTo follow the
    // clamped date.
    filter.PeriodFrom = Date::FromYMD(filter.DepreciatedTo.Year(), filter.DepreciatedTo.Month(), 1);
    filter.MonthTo = filter.DepreciatedTo;
    filter.DateFrom = state.FinYearStart;
    filter.DateTo = filter.DepreciatedTo;
    // The month pickers use today's month, not the clamped one.
    filter.FromMonth = today.Month();
    filter.ToMonth = today.Month();
    filter.PoolYear = state.CurrentYear;
}

std::string ApplyFilterAnswers(ReportFilter& filter, const AReportList& report,
                               const FilterAnswers& a, const CompanyFileState& state) {
    // Returns an empty string on success, or else the message to show. Because all changes go to
    // the copy f, a refusal leaves filter as it was.
    if (std::string refusal = CheckAnswers(report, a); !refusal.empty()) return refusal;

    ReportFilter f = filter;
    const auto asks = [&](Ask ask) { return report.Asks(ask); };

    // Each block acts only when the report asks that question; answers to questions it does not
    // ask are ignored.
    if (asks(Ask::SelectedAsset)) {
        if (a.AllAssets) {
            f.AssetIDFrom.clear();
            f.AssetIDTo.clear();
        } else {
            if (a.AssetIDFrom) f.AssetIDFrom = WithoutLeadingZeros(*a.AssetIDFrom);
            if (a.AssetIDTo) f.AssetIDTo = WithoutLeadingZeros(*a.AssetIDTo);
        }
    }
    if (asks(Ask::SelectedGroup)) {
        if (a.AllGroups) {
            f.SelectedGroupSeq = 0;
            f.SelectedGroupName.clear();
        } else if (a.GroupSeq) {
            f.SelectedGroupSeq = *a.GroupSeq;
            f.SelectedGroupName = a.GroupName;
        }
    }
    if (asks(Ask::AssetListSelectAssets)) {
        if (a.AssetSelection) {
            f.AssetSelection = *a.AssetSelection;
            f.AssetSelectionCaption = AssetSelectionCaption(*a.AssetSelection);
        }
        if (a.AssetOrder) f.AssetOrder = *a.AssetOrder;
    }
    if (asks(Ask::CardType) && a.CardType) f.CardType = *a.CardType;
    // A report asking SelectedLocation takes the card answers as the location, and its
    // SelectedCard fields are left alone.
    if (asks(Ask::SelectedLocation)) {
        if (a.AllCards) {
            f.SelectedLocationSeq = 0;
            f.SelectedLocationName = kAllLocations;
        } else if (a.CardSeq) {
            f.SelectedLocationSeq = *a.CardSeq;
            f.SelectedLocationName = a.CardName;
        }
    } else if (asks(Ask::SelectedCard)) {
        if (a.AllCards) {
            f.SelectedCardSeq = 0;
            f.SelectedCardName.clear();
        } else if (a.CardSeq) {
            f.SelectedCardSeq = *a.CardSeq;
            f.SelectedCardName = a.CardName;
        }
    }
    if (asks(Ask::BookTax) && a.BookTax) f.BookTax = *a.BookTax;
    if (asks(Ask::Journals) && a.JournalsChoice) {
        f.JournalsChoice = *a.JournalsChoice;
        f.JournalsCaption = JournalsCaption(*a.JournalsChoice);
    }
    if (asks(Ask::Transactions) && a.TransactionsChoice) {
        f.TransactionsChoice = *a.TransactionsChoice;
        f.TransactionsCaption = TransactionsCaption(*a.TransactionsChoice);
    }
    if (asks(Ask::DepreciatedTo) || asks(Ask::MonthTo)) {
        if (a.MonthPicked) {
            const Date month_end = MonthEndInYear(*a.MonthPicked, state);
            if (asks(Ask::DepreciatedTo)) f.DepreciatedTo = month_end;
            if (asks(Ask::MonthTo)) f.MonthTo = month_end;
        }
        // DateFrom resets to the year start whenever either question is asked, even when no month
        // is given.
        f.DateFrom = state.FinYearStart;
    }
    if (asks(Ask::Months) || asks(Ask::DepreciatedPeriod)) {
        // Ends that are not given fall back to the filter's current months. Order is by position
        // in the financial year: with a July start, May (10) to August (1) is refused, while
        // August to May is allowed.
        const int from = a.FromMonth.value_or(f.FromMonth);
        const int to = a.ToMonth.value_or(f.ToMonth);
        if (MonthPosition(from, state) > MonthPosition(to, state))
            return "The first month of the period comes after its last month.";
        f.FromMonth = from;
        f.ToMonth = to;
        // A depreciated period also sets the date range to the chosen months, overriding
        // DepreciatedTo set above.
        if (asks(Ask::DepreciatedPeriod)) {
            f.PeriodFrom = MonthStartInYear(from, state);
            f.DepreciatedTo = MonthEndInYear(to, state);
            f.DateFrom = f.PeriodFrom;
            f.DateTo = f.DepreciatedTo;
        }
    }
    if (asks(Ask::DepnMethod) && a.DepnMethodChoice) f.DepnMethodChoice = *a.DepnMethodChoice;
    if (asks(Ask::ReportLevel) && a.ReportLevel) f.ReportLevel = *a.ReportLevel;
    if (asks(Ask::DateRange)) {
        // A date not given keeps what the dialog would have shown: the value before.
        f.DateFrom = a.DateFrom.value_or(filter.DateFrom);
        f.DateTo = a.DateTo.value_or(filter.DateTo);
        // The two dates are compared only when both are entered.
        if (f.DateFrom.IsEntered() && f.DateTo.IsEntered() && f.DateFrom > f.DateTo)
            return "Date From is after Date To.";
    }
    // AsAtDate replaces DateTo last, after the range check.
    if (asks(Ask::AsAtDate) && a.AsAtDate) f.DateTo = *a.AsAtDate;
    if (asks(Ask::AssetListSelectedAssetOrderBy) && a.AssetListOrder)
        f.AssetListOrder = *a.AssetListOrder;
    if (asks(Ask::AssetListSelectedHeaderSort) && a.HeaderOrder) f.HeaderOrder = *a.HeaderOrder;
    if (asks(Ask::CardTypeIdentifiers)) {
        if (a.IdentifiersCardType) f.IdentifiersCardType = *a.IdentifiersCardType;
        if (a.Identifiers) f.Identifiers = *a.Identifiers;
        if (a.PostCode) f.PostCode = *a.PostCode;
    }

    // Reached only when every check has passed.
    filter = std::move(f);
    return {};
}

ReportFilter& SharedReportFilter() {
    // One filter per process, created on the first call and kept between reports.
    static ReportFilter filter;
    return filter;
}

}  // namespace quillfen::reports
