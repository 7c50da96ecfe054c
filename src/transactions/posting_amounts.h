#pragma once
// Amounts the journals of a posting share: the asset's cost with its adjustments, the
// revaluations and balancing offsets it has taken, and the depreciation that moved
// with it at earlier group changes this year, from which the accumulated depreciation
// a disposal or a group change takes off the books follows.

#include <cstdint>

#include "common/money.h"
#include "data/database.h"

namespace quillfen {

class TAsset;

struct PostingAmounts {
    Money cost;  // Asset_Cost + Asset_SEC + Asset_SEC_YTD
    Money revalued_book;
    Money revalued_tax;
    Money offsets_received;  // negative: offsets are stored as negative amounts
    Money group_change_book_ytd;
    Money group_change_tax_ytd;
    Money book_accumulated;
    Money tax_accumulated;
};

// `parent_seq` is the group change the posting belongs to (0 for none): its own
// depreciation is not counted as moved earlier.
PostingAmounts PostingAmountsOf(sql::Database& db, const TAsset& asset, int64_t parent_seq);

// amount x factor to whole cents, halves to even, without first rounding the product
// to four decimals.
Money CentsOf(Money amount, long double factor);

}  // namespace quillfen
