#pragma once
// The list of assets selected for printing barcode labels (tblLabel).

#include <cstdint>
#include <string>

#include "model/records/record_result.h"

namespace quillfen {

class CompanyFile;

// Adds one label for the asset, asking first when it is already on the list, and
// tells the person how many labels are now selected. `shown_id` is the asset's ID as
// the screen shows it. Not ok, with no message, when the person answered No.
RecordResult AddBarcodeLabel(CompanyFile& file, int64_t asset_seq, const std::string& shown_id);

}  // namespace quillfen
