#pragma once
// The report filter as the screens that print their own list set it before printing:
// the report then lists what the screen lists.

#include <optional>
#include <string>

#include "common/date.h"
#include "model/views/asset_list_view.h"
#include "reports/report_filter.h"

namespace quillfen {
struct CompanyFileState;
}

namespace quillfen::reports {

// The asset list's print request: the group of "Asset List by Asset Group", the card
// type and card of "Asset List by Card", or the selection and order of "Asset List".
void PresetReportFilter(ReportFilter& filter, const AssetListPrintRequest& request);

// The transaction list's choices: the kind by its index and text, the asset typed (its
// ID, or none) and the dates, the financial year's own where a date was left empty.
struct TransactionListPrintChoices {
    int kind = 0;
    std::string kind_text;
    std::string asset_id;
    std::optional<Date> from, to;
};
void PresetReportFilter(ReportFilter& filter, const TransactionListPrintChoices& choices,
                        const CompanyFileState& state);

}  // namespace quillfen::reports
