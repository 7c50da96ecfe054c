/*
 * Copies what a list screen shows into the report filter before that screen prints, so the report
 * lists the same items; each overload writes only the fields its list controls.
 */
#include "reports/report_filter_presets.h"

#include "data/company_file_state.h"

namespace quillfen::reports {

void PresetReportFilter(ReportFilter& filter, const AssetListPrintRequest& request) {
    // A report name matching none of the three leaves the filter untouched.
    if (request.report == "Asset List by Asset Group") {
        filter.SelectedGroupSeq = request.group_seq;
        filter.SelectedGroupName = request.group_name;
    } else if (request.report == "Asset List by Card") {
        filter.CardType = request.card_type;
        filter.SelectedCardSeq = request.card_seq;
        filter.SelectedCardName = request.card_name;
    } else if (request.report == "Asset List") {
        filter.AssetSelection = request.asset_filter;
        filter.AssetSelectionCaption = request.asset_filter_text;
        filter.AssetOrder = request.order;
    }
}

void PresetReportFilter(ReportFilter& filter, const TransactionListPrintChoices& choices,
                        const CompanyFileState& state) {
    filter.TransactionsChoice = choices.kind;
    filter.TransactionsCaption = choices.kind_text;
    // The one asset ID typed becomes both ends of the range, and an empty date below falls back to
    // the open year's start or end.
    filter.AssetIDFrom = choices.asset_id;
    filter.AssetIDTo = choices.asset_id;
    filter.DateFrom = choices.from.value_or(state.FinYearStart);
    filter.DateTo = choices.to.value_or(state.FinYearEnd);
}

}  // namespace quillfen::reports
