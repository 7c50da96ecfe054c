#pragma once
// Many copies of a saved asset in one go (the "Copy Asset" window): which descriptive
// fields travel with the copies and how the copies' IDs, names and serial numbers are
// counted. Each copy is a complete new asset saved through the asset record, with its
// acquisition and journals. All the copies are written in one database transaction: a
// copy that cannot be saved leaves none behind.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillfen {

class CompanyFile;
class TAsset;

// "Use default", "Increment Asset ID", "Append ID with a counter".
enum class CopyIdRule { UseDefault, Increment, AppendCounter };
// "Leave as is", "Append Name with a counter", "Append Name with Asset ID".
enum class CopyNameRule { LeaveAsIs, AppendCounter, AppendId };
// "Increment Serial Number", "Leave as is".
enum class CopySerialRule { Increment, LeaveAsIs };

// The fields with a tick box: ticked (as they start) the copies keep them, unticked
// they are cleared in the copies.
enum class CopiedField {
    Picture,
    Header,
    Location,
    CostCentre,
    Vendor,
    Custodian,
    CustomList1,
    CustomList2,
    CustomList3,
    SerialNumber,
    WarrantyDate,
    CustomField1,
    CustomField2,
    CustomField3,
    ServiceProvider,
    ContractNo,
    NextServiceDue,
    ServiceHistory,
    Policy,
    MarketValue,
};
inline constexpr int kCopiedFieldCount = static_cast<int>(CopiedField::MarketValue) + 1;

struct BulkCopyChoices {
    int copies = 1;  // "How many copies do you want to create?"
    CopyIdRule id_rule = CopyIdRule::UseDefault;
    CopyNameRule name_rule = CopyNameRule::LeaveAsIs;
    CopySerialRule serial_rule = CopySerialRule::Increment;

    bool Kept(CopiedField field) const { return kept_[static_cast<size_t>(field)]; }
    void Keep(CopiedField field, bool keep) { kept_[static_cast<size_t>(field)] = keep; }

  private:
    std::array<bool, kCopiedFieldCount> kept_ = Ticked();
    static constexpr std::array<bool, kCopiedFieldCount> Ticked() {
        std::array<bool, kCopiedFieldCount> all{};
        all.fill(true);
        return all;
    }
};

// A text as its trailing run of digits (the number part) and what comes before it.
struct PrefixAndNumber {
    std::string prefix;
    std::string number;  // empty when the text does not end in a digit
};
PrefixAndNumber SplitTrailingNumber(std::string_view text);

// The serial number of copy `n` (from 1).
std::string CopySerialNumber(const std::string& serial, CopySerialRule rule, int n);
// The name of a copy given its counter and new ID.
std::string CopyName(const std::string& name, CopyNameRule rule, int n, const std::string& id);

struct CopyId {
    std::string id;
    int counter = 1;  // the n the rule ended with
};
// The first free ID for the next copy of an asset whose ID is `source_id`, counting
// from 1 each time so that the copies already saved are passed over.
CopyId NextCopyId(CompanyFile& file, const std::string& source_id, CopyIdRule rule);

struct BulkCopyResult {
    bool ok = false;
    std::string message;          // why nothing was copied, told through the file's prompter
    std::vector<int64_t> copies;  // the keys of the new assets, in order
};

// Copies `source` (the window's record: a saved asset, perhaps with fields replaced)
// as the choices say. The record itself is not changed.
BulkCopyResult BulkCopyAsset(const TAsset& source, const BulkCopyChoices& choices);

}  // namespace quillfen
