/*
 * Builds the values that stand in for the @...@ tokens of a report's statements, then substitutes
 * them into statement text. ReadSystemTexts loads the company's own texts from tblSystem.
 * GeneralPlaceholders turns each filter answer into a quoted string, number, date or bare SQL
 * fragment, keyed by its full token with both @ signs. ExpandPlaceholders then replaces every
 * token it finds in that map. GeneralPlaceholders also lowers filter.ReportLevel, so later reports
 * see the reduced level.
 */
#include "reports/report_placeholders.h"

#include <fmt/format.h>

#include "data/company_file.h"
#include "reports/report_text.h"

namespace quillfen::reports {

namespace {

// Text from the filter or the company file goes through SqlSafeText before it is quoted.
std::string QuotedSafe(std::string_view text) {
    return QuotedSql(SqlSafeText(text));
}

std::string Number(int64_t value) {
    return fmt::format("{}", value);
}

// A date bound of a statement: an empty date stands for the given default.
std::string DateOr(Date date, Date empty) {
    // An unentered bound widens to the given limit: in GeneralPlaceholders an empty DateFrom
    // becomes 1900-01-01 and an empty DateTo becomes 2100-01-01.
    return SqlDate(date.IsEntered() ? date : empty);
}

// "Report for period ..." over two dates of which either may be empty.
std::string PeriodText(Date from, Date to, std::string (*display)(Date), std::string_view lead) {
    // With both dates this gives e.g. "Report for period <from> to <to>"; with only one date it
    // gives "from" or "to" that date; with neither it gives a quoted empty string.
    if (from.IsEntered() && to.IsEntered())
        return QuotedSql(fmt::format("{} {} to {}", lead, display(from), display(to)));
    if (from.IsEntered()) return QuotedSql(fmt::format("{} from {}", lead, display(from)));
    if (to.IsEntered()) return QuotedSql(fmt::format("{} to {}", lead, display(to)));
    return QuotedSql("");
}

std::string_view CardLinkColumn(int card_type, bool asset_list) {
    static constexpr std::string_view kAssetList[] = {
        "AssetList_Location_Seq", "AssetList_CostCentre_Seq", "AssetList_Vendor_Seq",
        "AssetList_Custodian_Seq"};
    static constexpr std::string_view kAsset[] = {"Asset_Location_Seq", "Asset_CostCentre_Seq",
                                                  "Asset_Vendor_Seq", "Asset_Custodian_Seq"};
    // Locations stand in for a card type the links do not cover.
    const int index = card_type >= 1 && card_type <= 4 ? card_type - 1 : 0;
    // For example, card type 3 picks the vendor column and card type 0 or 5 picks the location
    // column, each from the asset list or the asset table as asked.
    return asset_list ? kAssetList[index] : kAsset[index];
}

std::string_view Pick(std::initializer_list<std::string_view> texts, int index) {
    // An index outside the list falls back to the first text, so an unexpected order choice still
    // yields a valid sort.
    if (index < 0 || index >= static_cast<int>(texts.size())) index = 0;
    return texts.begin()[index];
}

}  // namespace

SystemTexts ReadSystemTexts(CompanyFile& file) {
    SystemTexts texts;
    sql::Statement st = file.Db().Prepare(
        "SELECT System_Company_Name, System_Address, System_Custom_Field_1, System_Custom_Field_2, "
        "System_Custom_Field_3, System_Custom_List_1, System_Custom_List_2, System_Custom_List_3, "
        "System_ABN, System_TFN FROM tblSystem");
    // With no row in tblSystem, every text stays empty.
    if (!st.Step()) return texts;
    texts.company_name = st.Text(0);
    texts.address = st.Text(1);
    // Result columns 2 to 4 are the three custom fields and 5 to 7 the three custom lists, in that
    // order.
    for (int i = 0; i < 3; ++i) {
        texts.custom_field[i] = st.Text(2 + i);
        texts.custom_list[i] = st.Text(5 + i);
    }
    texts.abn = st.Text(8);
    texts.tfn = st.Text(9);
    return texts;
}

PlaceholderValues GeneralPlaceholders(const AReportList& report, ReportFilter& filter,
                                      const CompanyFileState& state, const SystemTexts& system) {
    PlaceholderValues v;
    const Date kLowest = Date::FromYMD(1900, 1, 1);
    const Date kHighest = Date::FromYMD(2100, 1, 1);
    const std::string card_type_name(CardTypeName(filter.CardType));
    const std::string identifiers_type_name(CardTypeName(filter.IdentifiersCardType));

    v["@System_Company_Name@"] = QuotedSafe(system.company_name);
    // CRLF is replaced before a lone LF or CR, so a Windows line break becomes one ", " rather
    // than two.
    std::string address = ReplaceAll(ReplaceAll(system.address, "\r\n", ", "), "\n", ", ");
    v["@System_Address@"] = QuotedSafe(ReplaceAll(address, "\r", ", "));
    v["@DATAAssetListSelectedAssets@"] = QuotedSafe(filter.AssetSelectionCaption);
    v["@DATABookTax@"] = Number(filter.BookTax);
    v["@DATACardIdentifiersCardIdentifiers@"] = QuotedSafe(filter.Identifiers);
    v["@DATACardIdentifiersCardPostCode@"] = QuotedSafe(filter.PostCode);
    v["@DATACardIdentifiersCardType@"] = Number(filter.IdentifiersCardType);
    v["@DATACardType@"] = Number(filter.CardType);
    for (int i = 0; i < 3; ++i) {
        const std::string n = Number(i + 1);
        v["@System_Custom_Field_" + n + "@"] = QuotedSafe(system.custom_field[i]);
        v["@System_Custom_List_" + n + "@"] = QuotedSafe(system.custom_list[i]);
        // The Header_ forms are made safe but are not quoted.
        v["@Header_System_Custom_Field_" + n + "@"] = SqlSafeText(system.custom_field[i]);
        v["@Header_System_Custom_List_" + n + "@"] = SqlSafeText(system.custom_list[i]);
    }
    v["@DATADateFrom@"] = DateOr(filter.DateFrom, kLowest);
    v["@DATADateTo@"] = DateOr(filter.DateTo, kHighest);
    v["@DATADepnMethod@"] = Number(filter.DepnMethodChoice);
    v["@DATADepreciatedTo@"] = SqlDate(filter.DepreciatedTo);
    v["@DATAFromMonth@"] = Number(filter.FromMonth);
    v["@DATAJournals@"] = Number(filter.JournalsChoice);
    v["@DATALocationBookedFound@"] = "0";
    v["@DATAReconciled@"] = "0";
    v["@DATAMonthTo@"] = SqlDate(filter.MonthTo);

    // The level asked for is shown as chosen; the statement works with no more levels
    // than the report has, and so does every later report until the choice changes.
    v["@DATAReportLevel@"] = Number(filter.ReportLevel);
    // For example, a report with 3 levels and a filter at 5 shows "5" in @DATAReportLevel@, uses 3
    // in @HIDDEN_DATAReportLevel@, and leaves the filter at 3. A report with no levels (0) leaves
    // the filter alone.
    if (report.DATAReportLevels > 0 && filter.ReportLevel > report.DATAReportLevels)
        filter.ReportLevel = report.DATAReportLevels;
    v["@HIDDEN_DATAReportLevel@"] = Number(filter.ReportLevel);

    v["@DATASelectedAssetIDFrom@"] = QuotedSafe(filter.AssetIDFrom);
    v["@DATASelectedAssetIDTo@"] = QuotedSafe(filter.AssetIDTo);
    // With no card chosen, the caption is built from the card type's name, so a type named
    // "Location" gives "All Locations".
    v["@DATASelectedCard@"] = filter.SelectedCardSeq > 0 ? QuotedSafe(filter.SelectedCardName)
                                                         : QuotedSql("All " + card_type_name + "s");
    v["@DATASelectedGroup@"] = filter.SelectedGroupSeq > 0 ? QuotedSafe(filter.SelectedGroupName)
                                                           : QuotedSql("All Asset Groups");
    v["@DATASelectedJournals@"] = QuotedSafe(filter.JournalsCaption);
    v["@DATASelectedTransactions@"] = QuotedSafe(filter.TransactionsCaption);
    v["@DATASelectedLocationSeq@"] = Number(filter.SelectedLocationSeq);
    v["@DATASelectedLocation@"] = QuotedSafe(filter.SelectedLocationName);
    v["@DATATransactions@"] = Number(filter.TransactionsChoice);
    v["@DATAToMonth@"] = Number(filter.ToMonth);
    v["@DATAYear@"] = Number(filter.PoolYear);
    v["@DATAReconcileFor@"] = QuotedSql(filter.ReconcileFor);
    v["@DATAGrouping@"] = QuotedSql(filter.Grouping);
    v["@DATAFilterBy@"] = QuotedSql(filter.FilterBy);
    v["@DATASelect@"] = QuotedSql(filter.SelectCaption);
    v["@DATASelectReference@"] = QuotedSql(filter.SelectReference);
    v["@DATAScanDate@"] = DateOr(filter.ScanSince, kLowest);
    v["@DATAOffset@"] = QuotedSql(filter.Offset);
    {
        std::string_view reconciliation = filter.ReconciliationSQL;
        // A leading "SELECT" is cut off the stored reconciliation statement, and the rest goes in
        // unquoted as SQL.
        if (reconciliation.starts_with("SELECT")) reconciliation.remove_prefix(6);
        v["@DATASQL@"] = std::string(reconciliation);
    }
    v["@DATABookTax_Caption@"] = QuotedSql(filter.BookTax == 1 ? "Tax Values" : "Book Values");
    v["@Assetlist_Link@"] = std::string(CardLinkColumn(filter.CardType, true));
    v["@Asset_Link@"] = std::string(CardLinkColumn(filter.CardType, false));
    v["@KAVOReportTitle@"] = QuotedSql(report.sHeader);
    v["@SelectedOrder@"] = std::string(
        Pick({"Asset ID", "Asset Name", "Asset Cost", "Book OWDV", "Tax OAV"}, filter.AssetOrder));
    v["@SelectedHeaderOrder@"] =
        std::string(Pick({"Asset Header ID", "Asset Header Name"}, filter.HeaderOrder));
    v["@DATAAssetListSelectedAssetOrderBy@"] =
        std::string(Pick({"tblAssetList.AssetList_ID", "tblAssetList.AssetList_Parent_Asset_Name"},
                         filter.AssetListOrder));
    // Header ID order pads a numeric ID to ten digits on the left, so "7" gives "0000000007" and
    // sorts before "12". A non-numeric ID sorts as written, and a missing parent sorts as an empty
    // string.
    v["@DATAAssetListSelectedHeaderSort@"] =
        filter.HeaderOrder == 1
            ? "tblParent.Asset_Description"
            : "CASE WHEN tblParent.Asset_ID IS NULL THEN '' WHEN tblParent.Asset_ID_Numeric = 0 "
              "THEN "
              "tblParent.Asset_ID ELSE substr('0000000000' || tblParent.Asset_ID, -10) END";
    v["@SelectedCardType_H@"] = card_type_name;

    const std::string year_start = DisplayDate(state.FinYearStart);
    v["@Depreciation_Date@"] = QuotedSql(year_start + " to " + DisplayDate(filter.DepreciatedTo));
    // Only the "Disposal Value Report" heading gets a date range from the year's start; every
    // other report states the month its period ends.
    v["@MonthTo@"] = report.sHeader == "Disposal Value Report"
                         ? QuotedSql(year_start + " to " + DisplayDate(filter.MonthTo))
                         : QuotedSql("Report for period ending " + DisplayMonth(filter.MonthTo));
    v["@FinYearDateRange@"] = QuotedSql(year_start + " to " + DisplayDate(state.FinYearEnd));
    v["@ReportAsAtDate@"] = QuotedSql("Report as at " + DisplayDate(filter.DateTo));
    v["@DateFrom@"] = QuotedSql(DisplayDate(filter.DateFrom));
    v["@DateRange@"] =
        PeriodText(filter.DateFrom, filter.DateTo, DisplayMonth, "Report for period");
    v["@FullDateRange@"] =
        PeriodText(filter.DateFrom, filter.DateTo, DisplayDate,
                   report.sTitle == "Insurance Renewal Valuation" ? "Report for Expiry Date"
                                                                  : "Report for period");
    v["@SelectedCardTypeDescription@"] = QuotedSql("Selected " + card_type_name + ":");
    v["@SelectedCardType@"] = QuotedSql(card_type_name);
    v["@SelectedCardIdentifiersCardType@"] = QuotedSql(identifiers_type_name);
    // Set only for reports that ask for a group. It holds the chosen group's number, or, when no
    // group is chosen, the column name tblGroup.Group_Seq in its place.
    if (report.Asks(Ask::SelectedGroup)) {
        v["@WHEREGroupSeq@"] = filter.SelectedGroupSeq > 0 ? Number(filter.SelectedGroupSeq)
                                                           : std::string("tblGroup.Group_Seq");
    }
    // Copied as it stands, unquoted.
    v["@WHEREForGroupChange@"] = filter.GroupChangeCondition;
    return v;
}

// Scans for pairs of @ signs and looks up the whole pair, signs included, in the map. A match is
// replaced by its value; a miss copies text only up to the closing @ and restarts from it. For
// example, in "a@x@DATABookTax@" the pair "@x@" misses, "a@x" is copied, and the scan reopens at
// the second @ and finds "@DATABookTax@".
std::string ExpandPlaceholders(std::string_view text, const PlaceholderValues& values) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (;;) {
        const size_t open = text.find('@', from);
        if (open == std::string_view::npos) break;
        const size_t close = text.find('@', open + 1);
        if (close == std::string_view::npos) break;
        const auto found = values.find(text.substr(open, close - open + 1));
        if (found == values.end()) {
            // Not a placeholder: the closing @ may open the next one.
            out.append(text.substr(from, close - from));
            from = close;
            continue;
        }
        out.append(text.substr(from, open - from));
        out.append(found->second);
        from = close + 1;
    }
    // A lone @ left over, and everything after the last match, is copied unchanged.
    out.append(text.substr(from));
    return out;
}

}  // namespace quillfen::reports
