/*
 * Loads a header asset's key, ID and description from tblAsset and gives its ID as shown; a failed
 * read leaves the record cleared, so no half-filled header is left behind.
 */
#include "model/records/parent.h"

#include "data/asset_id.h"

namespace quillfen {

void TParent::Clear() {
    *this = TParent();
}

bool TParent::LoadFromFile(CompanyFile& file, int64_t asset_seq) {
    Clear();
    // Key 0 means no header at all, so it counts as loaded.
    if (asset_seq == 0) return true;
    try {
        auto st = file.Db().Prepare(
            "SELECT Asset_Seq, Asset_ID, Asset_Description FROM tblAsset WHERE Asset_Seq = ?",
            asset_seq);
        if (!st.Step()) return false;
        fAsset_Seq = st.Int(0);
        fAsset_ID = st.Text(1);
        fAsset_Description = st.Text(2);
        return true;
    } catch (const sql::SqlError&) {
        Clear();
        return false;
    }
}

std::string TParent::GetFormatted_Asset_ID() const {
    return FormatAssetID(fAsset_ID);
}

}  // namespace quillfen
