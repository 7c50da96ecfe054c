/*
 * Makes several copies of an asset in one database transaction. BulkCopyAsset copies the record
 * once and clears the unticked fields. For each copy it then asks NextCopyId for a free ID,
 * derives the name and serial number from that ID's counter, and saves the copy. It can also
 * duplicate the source's service rows. NextCopyId counts from 1 on every call and passes over IDs
 * already taken, including the copies saved earlier in the loop. The serial number helpers add to
 * decimal digits kept as text, so no length overflows an integer.
 */
#include "model/assets/bulk_copy.h"

#include <algorithm>
#include <cctype>

#include "data/asset_id.h"
#include "data/company_file.h"
#include "data/database.h"
#include "model/assets/asset.h"

namespace quillfen {
namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A run of decimal digits plus n, written with at least as many digits as it had:
// exact for serial numbers of any length.
std::string AddToDigits(const std::string& digits, int n) {
    std::string out = digits;
    // Adds from the rightmost digit with a carry. For example, "99" plus 1 gives '0' carry 1, then
    // '0' carry 1. An n of zero or less returns the digits unchanged.
    int carry = n;
    for (auto it = out.rbegin(); it != out.rend() && carry > 0; ++it) {
        const int sum = (*it - '0') + carry;
        *it = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    // Leftover carry grows the number to the left. "99" plus 1 gets a leading '1' and becomes
    // "100"; "5" plus 27 gives '2' with carry 3, so "32".
    while (carry > 0) {
        out.insert(out.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
    return out;
}

std::string PadLeft(std::string text, size_t width) {
    // A text already as wide or wider is kept: "12" at width 3 is "012", and "1234" stays "1234".
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

bool IdIsFree(CompanyFile& file, const std::string& id) {
    // An ID is free when looking it up gives key 0.
    return AssetSeqFromID(file, id) == 0;
}

// The first n from 1 whose candidate is free.
template <typename Candidate>
CopyId FirstFree(CompanyFile& file, Candidate candidate) {
    // No upper bound: it tries candidates until one is free.
    for (int n = 1;; ++n) {
        std::string id = candidate(n);
        if (IdIsFree(file, id)) return {std::move(id), n};
    }
}

// Each linked field clears both its key and its loaded record, so the two stay in step in the
// copy.
void ClearUnticked(TAsset& a, const BulkCopyChoices& choices) {
    const auto unticked = [&choices](CopiedField field) { return !choices.Kept(field); };
    if (unticked(CopiedField::Picture)) {
        a.fAsset_Picture.clear();
        a.fAsset_Picture_Style = 0;
    }
    if (unticked(CopiedField::Header)) {
        a.fAsset_Parent_Seq = 0;
        a.fParent = TParent{};
    }
    if (unticked(CopiedField::Location)) {
        a.fAsset_Location_Seq = 0;
        a.fLocation = TCard{};
    }
    if (unticked(CopiedField::CostCentre)) {
        a.fAsset_CostCentre_Seq = 0;
        a.fCostCentre = TCard{};
    }
    if (unticked(CopiedField::Vendor)) {
        a.fAsset_Vendor_Seq = 0;
        a.fVendor = TCard{};
    }
    if (unticked(CopiedField::Custodian)) {
        a.fAsset_Custodian_Seq = 0;
        a.fCustodian = TCard{};
    }
    if (unticked(CopiedField::CustomList1)) {
        a.fAsset_CustomList_1_Seq = 0;
        a.fCustomList_1 = TCustomList{};
    }
    if (unticked(CopiedField::CustomList2)) {
        a.fAsset_CustomList_2_Seq = 0;
        a.fCustomList_2 = TCustomList{};
    }
    if (unticked(CopiedField::CustomList3)) {
        a.fAsset_CustomList_3_Seq = 0;
        a.fCustomList_3 = TCustomList{};
    }
    if (unticked(CopiedField::SerialNumber)) a.fAsset_Serial_No.clear();
    if (unticked(CopiedField::WarrantyDate)) a.fAsset_Warranty_Date = Date();
    if (unticked(CopiedField::CustomField1)) a.fAsset_CustomField_1.clear();
    if (unticked(CopiedField::CustomField2)) a.fAsset_CustomField_2.clear();
    if (unticked(CopiedField::CustomField3)) a.fAsset_CustomField_3.clear();
    if (unticked(CopiedField::ServiceProvider)) {
        a.fAsset_ServiceProvider_Seq = 0;
        a.fServiceProvider = TCard{};
    }
    if (unticked(CopiedField::ContractNo)) a.fAsset_Service_Contact.clear();
    if (unticked(CopiedField::NextServiceDue)) a.fAsset_Next_Service_Due = Date();
    if (unticked(CopiedField::MarketValue)) a.fAsset_Replacement_Value = Money();
    if (unticked(CopiedField::Policy)) a.fAsset_Policy_Seq = 0;
}

}  // namespace

PrefixAndNumber SplitTrailingNumber(std::string_view text) {
    // Walks back over the trailing digits. "PC-042" gives "PC-" and "042", "123" gives "" and
    // "123", and "AB" gives "AB" and "".
    size_t start = text.size();
    while (start > 0 && IsDigit(text[start - 1])) --start;
    return {std::string(text.substr(0, start)), std::string(text.substr(start))};
}

std::string CopySerialNumber(const std::string& serial, CopySerialRule rule, int n) {
    // An empty serial stays empty under either rule. This includes one cleared because its tick
    // was off.
    if (rule == CopySerialRule::LeaveAsIs || serial.empty()) return serial;
    const PrefixAndNumber split = SplitTrailingNumber(serial);
    // With no trailing digits the counter is appended: "ABC" for copy 2 is "ABC-2". Otherwise
    // "SN009" for copy 3 is "SN012", keeping the leading zero.
    if (split.number.empty()) return serial + "-" + std::to_string(n);
    return split.prefix + AddToDigits(split.number, n);
}

std::string CopyName(const std::string& name, CopyNameRule rule, int n, const std::string& id) {
    switch (rule) {
        case CopyNameRule::LeaveAsIs: return name;
        case CopyNameRule::AppendCounter: return name + "-" + std::to_string(n);
        case CopyNameRule::AppendId: return name + "-" + id;
    }
    // Reached only by a value outside the three rules.
    return name;
}

CopyId NextCopyId(CompanyFile& file, const std::string& source_id, CopyIdRule rule) {
    const bool numeric = IsNumericAssetID(source_id);
    const auto with_counter = [&source_id](int n) { return source_id + "-" + std::to_string(n); };
    switch (rule) {
        case CopyIdRule::UseDefault: {
            const bool auto_numbering =
                file.Db().LookupInteger("SELECT System_Auto_Numbering FROM tblSystem") == 1;
            // Here the counter is always 1, so a name rule that appends the counter gives "-1" on
            // every copy.
            if (auto_numbering || numeric) return {std::to_string(NextAssetNumber(file)), 1};
            const PrefixAndNumber split = SplitTrailingNumber(source_id);
            if (split.number.empty()) return FirstFree(file, with_counter);
            // Keeps the digit width of the source but counts from 1. "PC-042" tries "PC-001",
            // "PC-002" and so on, up to the first free one.
            return FirstFree(file, [&split](int n) {
                return split.prefix + PadLeft(std::to_string(n), split.number.size());
            });
        }
        case CopyIdRule::Increment:
            if (!numeric) return FirstFree(file, with_counter);
            return FirstFree(file, [&source_id](int n) {
                // Counts up from the source number: "100" tries "101", "102" and onward.
                return std::to_string(AssetIDNumeric(source_id) + n);
            });
        case CopyIdRule::AppendCounter: return FirstFree(file, with_counter);
    }
    return FirstFree(file, with_counter);
}

BulkCopyResult BulkCopyAsset(const TAsset& source, const BulkCopyChoices& choices) {
    CompanyFile& file = source.File();
    BulkCopyResult result;
    // A count below 1 tells the user and returns with ok false and no keys.
    if (choices.copies < 1) {
        result.message = "Please enter the number of copies to create.";
        file.prompter().Inform(result.message);
        return result;
    }
    const int64_t source_seq = source.fAsset_Seq;
    const std::string source_id = source.fAsset_ID;
    const std::string source_name = source.fAsset_Description;

    // One working record serves every copy. The loop resets only the ID, name and serial, each
    // from the values taken before it.
    TAsset copy = source;
    ClearUnticked(copy, choices);
    // Taken after clearing, so an unticked serial gives an empty serial for every copy.
    const std::string serial = copy.fAsset_Serial_No;
    // The copies start with no year-to-date adjustment amounts.
    copy.fAsset_SEC_YTD = Money();
    copy.fAsset_Adjustment_YTD = Money();

    sql::Database& db = file.Db();
    try {
        sql::Transaction work(db);
        file.prompter().BeginProgress("Copy Asset", "Copying " + source_name);
        for (int n = 1; n <= choices.copies; ++n) {
            copy.Copy();
            // The counter that found the ID also feeds the name and serial rules, so ID "PC-003"
            // pairs with counter 3.
            const CopyId id = NextCopyId(file, source_id, choices.id_rule);
            copy.fAsset_ID = id.id;
            copy.fAsset_Description = CopyName(source_name, choices.name_rule, id.counter, id.id);
            copy.fAsset_Serial_No = CopySerialNumber(serial, choices.serial_rule, id.counter);
            const RecordResult saved = copy.SaveToFile();
            // One failed save undoes every copy already saved in this run. The caller gets the
            // save's own message.
            if (!saved.ok) {
                file.prompter().EndProgress();
                work.Rollback();
                result.copies.clear();
                result.message = saved.message;
                return result;
            }
            result.copies.push_back(saved.seq);
            if (choices.Kept(CopiedField::ServiceHistory)) {
                // The rows are copied from the source's key to the new copy's key inside the same
                // transaction.
                db.Execute(
                    "INSERT INTO tblService (Service_Asset_Seq, Service_Date, Service_Description, "
                    "Service_Provider_Seq) SELECT ?, Service_Date, Service_Description, "
                    "Service_Provider_Seq FROM tblService WHERE Service_Asset_Seq = ?",
                    saved.seq, source_seq);
            }
            // The percentage uses whole numbers: three copies report 33, 66, then 100.
            file.prompter().SetProgress(n * 100 / choices.copies);
        }
        file.prompter().EndProgress();
        work.Commit();
    } catch (const sql::SqlError& e) {
        // A database error from any step also drops the keys. The error text goes to the user, and
        // ok stays false.
        file.prompter().EndProgress();
        result.copies.clear();
        result.message = std::string("The copies could not be saved: ") + e.what();
        file.prompter().Inform(result.message);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace quillfen
