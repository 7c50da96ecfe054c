/*
 * Checks that PresetReportFilter copies a print request's answers into a ReportFilter, setting
 * only the fields the named report reads and leaving the rest alone. The asset-list cases reuse
 * one filter across three requests, so each step also shows which earlier values survive. The
 * transaction-list case starts from a fresh filter for each row, with a CompanyFileState supplying
 * the financial year.
 */
#include "reports/report_filter_presets.h"

#include <gtest/gtest.h>

#include "data/company_file_state.h"

namespace quillfen::reports {
namespace {

TEST(ReportFilterPresets, TheAssetListPresetsOnlyWhatItsReportReads) {
    ReportFilter filter;
    filter.SelectedGroupSeq = 9;
    filter.SelectedGroupName = "Old";
    filter.SelectedCardSeq = 8;

    AssetListPrintRequest by_group;
    by_group.report = "Asset List by Asset Group";
    by_group.group_seq = 4;
    by_group.group_name = "Motor Vehicles";
    // The report title decides which fields are set: a by-group request sets the group seq and
    // name, so the card seq of 8 set earlier is left as it was.
    PresetReportFilter(filter, by_group);
    EXPECT_EQ(filter.SelectedGroupSeq, 4);
    EXPECT_EQ(filter.SelectedGroupName, "Motor Vehicles");
    EXPECT_EQ(filter.SelectedCardSeq, 8);

    AssetListPrintRequest by_card;
    by_card.report = "Asset List by Card";
    by_card.card_type = 3;
    by_card.card_seq = 0;  // "All": no card chosen
    PresetReportFilter(filter, by_card);
    EXPECT_EQ(filter.CardType, 3);
    EXPECT_EQ(filter.SelectedCardSeq, 0);
    EXPECT_EQ(filter.SelectedCardName, "");
    // The group of 4 from the previous request survives, because a by-card request leaves the
    // group fields alone.
    EXPECT_EQ(filter.SelectedGroupSeq, 4);

    AssetListPrintRequest list;
    list.report = "Asset List";
    list.asset_filter = 1;
    list.asset_filter_text = "Assets Sold";
    list.order = 4;
    PresetReportFilter(filter, list);
    EXPECT_EQ(filter.AssetSelection, 1);
    EXPECT_EQ(filter.AssetSelectionCaption, "Assets Sold");
    EXPECT_EQ(filter.AssetOrder, 4);
    EXPECT_EQ(filter.CardType, 3);
}

TEST(ReportFilterPresets, TheTransactionListFillsEmptyDatesWithTheFinancialYear) {
    CompanyFileState state;
    state.FinYearStart = Date::FromYMD(2024, 7, 1);
    state.FinYearEnd = Date::FromYMD(2025, 6, 30);
    // Each row leaves out one date or both; a missing start falls back to the year's first day and
    // a missing end to its last day, while a given date passes through unchanged.
    const struct {
        std::optional<Date> from, to;
        Date want_from, want_to;
    } cases[] = {
        {std::nullopt, std::nullopt, state.FinYearStart, state.FinYearEnd},
        {Date::FromYMD(2024, 9, 1), std::nullopt, Date::FromYMD(2024, 9, 1), state.FinYearEnd},
        {std::nullopt, Date::FromYMD(2025, 1, 31), state.FinYearStart, Date::FromYMD(2025, 1, 31)},
    };
    for (const auto& c : cases) {
        ReportFilter filter;
        TransactionListPrintChoices choices;
        choices.kind = 2;
        choices.kind_text = "Asset Disposals";
        choices.asset_id = "12";
        choices.from = c.from;
        choices.to = c.to;
        PresetReportFilter(filter, choices, state);
        EXPECT_EQ(filter.TransactionsChoice, 2);
        EXPECT_EQ(filter.TransactionsCaption, "Asset Disposals");
        // The single asset id fills both ends of the asset id range.
        EXPECT_EQ(filter.AssetIDFrom, "12");
        EXPECT_EQ(filter.AssetIDTo, "12");
        EXPECT_EQ(filter.DateFrom, c.want_from);
        EXPECT_EQ(filter.DateTo, c.want_to);
    }
}

}  // namespace
}  // namespace quillfen::reports
