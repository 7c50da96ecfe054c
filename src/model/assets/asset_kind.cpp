/*
 * Maps an asset kind code to its display name, or to empty text for any other code.
 */
#include "model/assets/asset_kind.h"

namespace quillfen {

std::string AssetKindText(int kind) {
    switch (kind) {
        case kAssetDetail: return "Detail Asset";
        case kAssetHeader: return "Header";
        default: return {};
    }
}

}  // namespace quillfen
