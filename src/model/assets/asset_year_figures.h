#pragma once
// The depreciation of the open financial year for an asset as it stands on the asset
// entry screen, worked out by the engine from the record in memory (nothing is read
// back from the file but the asset's transactions), so that the screen can show the
// effect of each change as it is typed.

#include "common/money.h"

namespace quillfen {

class TAsset;

struct AssetYearFigures {
    bool shown = false;  // a detail asset in service with a cost and a date in service
    Money book_depreciation;
    Money book_closing;  // written-down value at the end of the year
    Money tax_depreciation;
    Money tax_claimable;  // the part of the tax depreciation that can be claimed
    Money tax_closing;
};

// The record itself is left as it was.
AssetYearFigures AssetYearFiguresOf(const TAsset& asset);

}  // namespace quillfen
