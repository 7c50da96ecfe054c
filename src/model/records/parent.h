#pragma once
// The header an asset is filed under: the key, ID and description of a header asset.

#include <cstdint>
#include <string>

#include "data/company_file.h"

namespace quillfen {

class TParent {
  public:
    int64_t fAsset_Seq = 0;
    std::string fAsset_ID;
    std::string fAsset_Description;

    void Clear();
    // Key 0 clears without reading; false when the asset is not there (cleared) or
    // cannot be read.
    bool LoadFromFile(CompanyFile& file, int64_t asset_seq);
    // The header's ID as shown (numeric IDs zero-padded to 10 digits).
    std::string GetFormatted_Asset_ID() const;
};

}  // namespace quillfen
