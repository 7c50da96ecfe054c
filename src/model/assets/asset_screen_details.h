#pragma once
// What the asset entry screen shows from records other than the asset: the company's
// names for its custom lists and fields, the details of the asset's insurance policy
// and the asset's service log.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"

namespace quillfen {

class CompanyFile;

// System_Custom_List_1..3 and System_Custom_Field_1..3, as the captions of the
// "Asset Details" page.
struct AssetDetailCaptions {
    std::array<std::string, 3> lists;
    std::array<std::string, 3> fields;
};
AssetDetailCaptions ReadAssetDetailCaptions(CompanyFile& file);

// The policy's details shown read-only on the "Insurance" page; found is false for key
// 0 or a policy that is not there (everything else then empty).
struct PolicyDetails {
    bool found = false;
    std::string number;
    std::string name;
    std::string holder;
    std::string insurer;  // the insurer card's full name
    Date inception;
    Date expiry;
    Money sum_insured;
    Money annual_premium;
    Money excess;
    std::string notes;
};
PolicyDetails ReadPolicyDetails(CompanyFile& file, int64_t policy_seq);

// One entry of the asset's service log, oldest first.
struct ServiceLogEntry {
    int64_t seq = 0;
    Date date;
    std::string details;
};
std::vector<ServiceLogEntry> ReadServiceLog(CompanyFile& file, int64_t asset_seq);

}  // namespace quillfen
