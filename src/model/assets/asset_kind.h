#pragma once
// The two kinds of asset record: a detail asset carries values and is depreciated;
// a header only names a parent that groups detail assets.

#include <string>

namespace quillfen {

inline constexpr int kAssetDetail = 128;
inline constexpr int kAssetHeader = 0;

// "Detail Asset" or "Header"; empty for any other code.
std::string AssetKindText(int kind);

}  // namespace quillfen
