/*
 * Adds an asset to the barcode label list (tblLabel) and tells the person the new total. An asset
 * already on the list is added again only after the person confirms.
 */
#include "model/records/barcode_label.h"

#include "data/company_file.h"

namespace quillfen {

RecordResult AddBarcodeLabel(CompanyFile& file, int64_t asset_seq, const std::string& shown_id) {
    if (file.LookupInteger("SELECT COUNT(*) FROM tblLabel WHERE Label_Asset_Seq = ?", asset_seq) >
            0 &&
        !file.prompter().Confirm(
            "This asset is already selected for printing. Do you want to add it anyway?")) {
        // Answering No writes nothing and returns an empty, not-ok result.
        return {};
    }
    if (!file.ExecuteSQL("INSERT INTO tblLabel (Label_Asset_Seq) VALUES (?)", asset_seq)) {
        return {};
    }
    // Counts every label row, so an asset added twice counts twice.
    const int64_t count = file.LookupInteger("SELECT COUNT(*) FROM tblLabel");
    file.prompter().Inform("Asset " + shown_id + " added to Barcode list.\nThere are now " +
                           std::to_string(count) + " Barcode labels selected for printing.");
    return {true, {}, asset_seq};
}

}  // namespace quillfen
