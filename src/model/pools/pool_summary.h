#pragma once
// The pool summaries: each year row as the pool windows and reports show it, with
// the small-balance write-off shown in the year it applies to.

#include <string>
#include <vector>

#include "common/money.h"
#include "model/pools/pool_rates.h"

namespace quillfen {

class CompanyFile;

struct PoolYearRow {
    int fin_year = 0;
    std::string year_range;  // the year as text
    Money opening_balance;
    Money assets_pooled;
    Money adjustments;
    Money depreciation;  // stored depreciation, plus the written-off balance where that applies
    Money sales;
    Money closing_balance;
    // Software pool only.
    int year_in_pool = 0;
    Money software_depreciation[5];
    Money software_rates[5];
};

// The pool's year rows in year order.
std::vector<PoolYearRow> PoolSummary(CompanyFile& file, int pool_type);

}  // namespace quillfen
