// The checks an asset must pass before it is saved (AllDetailsEntered, then
// CanSaveToFile) and before it is deleted, in the order the asset screen runs them.

#include "model/assets/asset_checks.h"

#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "common/display_format.h"
#include "common/fin_year.h"
#include "common/limits.h"
#include "common/money_limit.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/assets/asset_fields.h"
#include "model/assets/asset_kind.h"
#include "model/assets/asset_screen_controls.h"
#include "model/records/card.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/pools/pool_ledger.h"

namespace quillfen {
namespace {

// Cap on the combined cost of all assets that use the energy incentive bonus; CanSaveToFile
// subtracts the other flagged assets' costs from it to get what one asset may still claim.
const Money kEnergyBonusLimit = Money::FromDollars(100'000);

// Strips only spaces and tabs from both ends; newlines and other whitespace stay. Text that is
// entirely blank gives an empty string, e.g. "  A1\t" becomes "A1" and " \t " becomes "".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Only these two methods take a typed rate and life, so CheckSide skips every other method, pooled
// ones included.
bool DepreciatedByRateOrLife(int method) {
    return method == kMethodDiminishingValue || method == kMethodPrimeCost;
}

// "date, asset ID, gain" of the first disposal from a small-business pool that made
// an assessable gain.
std::optional<std::string> FirstGainingPoolDisposal(CompanyFile& file) {
    // Any SQL error is treated as no gaining disposal, so CanSaveToFile then asks no question.
    try {
        // Ordering by date and then sequence picks the earliest disposal, with entries on the same
        // date taken in entry order; LIMIT 1 keeps only that one.
        auto st = file.Db().Prepare(
            "SELECT t.Transaction_Date, a.Asset_ID, t.Transaction_Tax_Assessable_Gain "
            "FROM tblTransaction t LEFT JOIN tblAsset a ON t.Transaction_Asset_Seq = a.Asset_Seq "
            "WHERE t.Transaction_Type IN (17, 18) AND t.Transaction_Tax_Assessable_Gain > 0 "
            "ORDER BY t.Transaction_Date, t.Transaction_Seq LIMIT 1");
        // No matching transaction gives nullopt, so the caller skips its warning.
        if (!st.Step()) return std::nullopt;
        return fmt::format("{}, {}, {}", FormatDisplayDate(st.GetDate(0)),
                           FormatAssetID(st.Text(1)), FormatMoney(st.GetMoney(2), "$#,0.00"));
    } catch (const sql::SqlError&) {
        return std::nullopt;
    }
}

// A pool is a complete tax setting for a group (the software group always pools):
// only Diminishing Value and Prime Cost need a convention, a life and a rate.
bool GroupDepreciationComplete(const TGroup& group) {
    // The range test counts every method from the low-value pool constant through the software
    // pool constant as pooled. Book depreciation must always be complete, while tax depreciation
    // is only required when the tax method falls outside that range.
    const bool tax_pooled = group.fGroup_Tax_Method >= kMethodPooledLowValue &&
                            group.fGroup_Tax_Method <= kMethodPooledSoftware;
    return group.GetGroupDepreciationOK(kBook) &&
           (tax_pooled || group.GetGroupDepreciationOK(kTax));
}

// One system-wide threshold, used both for the low-value pool cost limit in CanSaveToFile and for
// the pooled amount in AllDetailsEntered.
Money PoolingLimit(CompanyFile& file) {
    return file.LookupCurrency("SELECT System_Pooling_Limit FROM tblSystem");
}

// Pairs each failure with a prompt to the person, unlike the silent AssetCheck::Fail that
// CheckStorable returns directly.
class Checker {
  public:
    explicit Checker(CompanyFile& file) : prompter_(file.prompter()) {}

    // Shows the message before returning it, so each check.Fail is seen by the person as well as
    // reported with the field to focus.
    AssetCheck Fail(const std::string& message, const std::string& field) {
        prompter_.Inform(message);
        return AssetCheck::Fail(message, field);
    }
    // A question: No fails, with the question as the message.
    std::optional<AssetCheck> Ask(const std::string& question, const std::string& field) {
        // A confirmed question gives nullopt and the caller goes on; a declined one becomes a
        // failure whose message is the question itself.
        if (prompter_.Confirm(question)) return std::nullopt;
        return AssetCheck::Fail(question, field);
    }

  private:
    // Bound to the file's prompter, so a Checker must not outlive the CompanyFile it was built
    // from.
    Prompter& prompter_;
};

// Rate and life of one side, when the screen lets them be typed.
std::optional<AssetCheck> CheckSide(Checker& check, const DepreciationSideControls& controls,
                                    int method, double rate, double life, const std::string& side) {
    // Rate is checked before life, so with both at zero only the rate message appears.
    if (!DepreciatedByRateOrLife(method)) return std::nullopt;
    // For side "Book" this gives "Asset_Book_Depreciation_Rate", the same name as the field the
    // screen focuses.
    const std::string rate_field = "Asset_" + side + "_Depreciation_Rate";
    const std::string life_field = "Asset_" + side + "_Depreciation_Life";
    // A rate is accepted only in the range (0, 100]: 100 passes, 100.5 fails as too high, and 0
    // asks for a rate. A control the screen does not offer is not checked at all.
    if (controls.rate) {
        if (rate > 100)
            return check.Fail("Depreciation Rate cannot be more than 100%.", rate_field);
        if (rate < 0) return check.Fail("Depreciation Rate cannot be less than 0%.", rate_field);
        if (rate == 0) return check.Fail("Please enter Depreciation Rate.", rate_field);
    }
    if (controls.life) {
        if (life < 0) return check.Fail("Depreciation Life cannot be less than 0.", life_field);
        if (life == 0) return check.Fail("Please enter Depreciation Life.", life_field);
    }
    return std::nullopt;
}

// Two IDs that a lookup by ID cannot tell apart: numbers of the same value ("7" and
// "0000000007"), or texts that differ only in case.
bool SameAssetID(const std::string& a, const std::string& b) {
    // A numeric ID never matches a text ID, so "7" and "A7" differ. Numeric IDs compare by value,
    // so "007" equals "7", and text IDs compare with ASCII case folded, so "ab" equals "AB".
    const bool numeric = IsNumericAssetID(a);
    if (numeric != IsNumericAssetID(b)) return false;
    if (numeric) return AssetIDNumeric(a) == AssetIDNumeric(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded; every other byte, non-ASCII included, must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Another asset or header whose ID a lookup cannot tell from `id`.
bool IDTakenByAnother(CompanyFile& file, const std::string& id, int64_t own_seq) {
    // GLOB '*[^0-9]*' matches any ID containing a non-digit, so NOT GLOB together with the
    // non-empty test keeps only all-digit IDs whose stored number equals this one's.
    if (IsNumericAssetID(id)) {
        return file.LookupInteger(
                   "SELECT COUNT(*) FROM tblAsset WHERE Asset_ID_Numeric = ? AND Asset_ID <> '' "
                   "AND Asset_ID NOT GLOB '*[^0-9]*' AND Asset_Seq <> ?",
                   AssetIDNumeric(id), own_seq) > 0;
    }
    // Every case variant of an ID sorts between its upper- and its lower-case form,
    // so the index on the ID narrows the search.
    return file.LookupInteger(
               "SELECT COUNT(*) FROM tblAsset WHERE Asset_ID BETWEEN upper(?1) AND lower(?1) "
               "AND Asset_ID = ?1 COLLATE NOCASE AND Asset_Seq <> ?2",
               id, own_seq) > 0;
}

// True when the count query returns more than zero; the overloads bind one or two parameters in
// order.
bool Exists(CompanyFile& file, const char* sql, int64_t key) {
    return file.LookupInteger(sql, key) > 0;
}

bool Exists(CompanyFile& file, const char* sql, int64_t key, int64_t kind) {
    return file.LookupInteger(sql, key, kind) > 0;
}

// The screen's names of the amounts a person enters; other columns go by their name.
std::string_view AmountCaption(std::string_view column) {
    // Columns are found by a linear scan of these six pairs. An unlisted column comes back as its
    // own name, and that returned view then points into the argument, so the caller must use it
    // while the argument is alive.
    static const std::pair<std::string_view, std::string_view> kCaptions[] = {
        {"Asset_Cost_Displayed", "Purchase Price"},
        {"Asset_Replacement_Value", "Market Value"},
        {"Asset_Book_OWDV", "Book Opening Balance"},
        {"Asset_Tax_OWDV", "Tax Opening Balance"},
        {"Asset_Tax_Prior_Claimable", "Prior Claimable Depreciation"},
        {"Asset_Amount_Pooled", "Pooled Amount"},
    };
    for (const auto& [name, caption] : kCaptions) {
        if (name == column) return caption;
    }
    return column;
}

}  // namespace

// Runs without prompting and stops at the first fault. The ID is checked first, even for headers,
// and only non-headers then get the amount range and linked-record checks.
AssetCheck TAsset::CheckStorable() const {
    CompanyFile& file = *file_;
    // card(type) and entry(list) build predicates for the key table below: a linked card must
    // exist with that card type, and a list entry must belong to that numbered list.
    const auto card = [&file](int type) {
        return [&file, type](int64_t key) {
            return Exists(file, "SELECT COUNT(*) FROM tblCard WHERE Card_Seq = ? AND Card_Type = ?",
                          key, type);
        };
    };
    const auto entry = [&file](int list) {
        return [&file, list](int64_t key) {
            return Exists(file,
                          "SELECT COUNT(*) FROM tblCustomList WHERE CustomList_Seq = ? AND "
                          "CustomList_Number = ?",
                          key, list);
        };
    };
    const auto group = [&file](int64_t key) {
        return Exists(file, "SELECT COUNT(*) FROM tblGroup WHERE Group_Seq = ?", key);
    };
    // One linked record: its column, the asset's current value, a predicate telling whether that
    // value names a valid record, and the message shown when it does not.
    struct Key {
        const char* column;
        int64_t value;
        std::function<bool(int64_t)> names_one;
        const char* message;
    };
    // The order of this array sets the column order of the stored-row query, so keys[i] is read
    // from column i + 1 after Asset_ID at column 0.
    const Key keys[] = {
        {"Asset_Group_Seq", fAsset_Group_Seq, group,
         "The asset group chosen for this asset is not in the Company File."},
        {"Asset_Open_Group_Seq", fAsset_Open_Group_Seq, group,
         "The asset group this asset opened the year in is not in the Company File."},
        {"Asset_Parent_Seq", fAsset_Parent_Seq,
         [&](int64_t key) {
             // A header cannot be the asset's own parent, even when its row exists.
             return key != fAsset_Seq &&
                    Exists(file,
                           "SELECT COUNT(*) FROM tblAsset WHERE Asset_Seq = ? AND "
                           "Asset_Asset_Type = ?",
                           key, kAssetHeader);
         },
         "The header chosen for this asset is not a header in the Company File."},
        {"Asset_Tax_Seq", fAsset_Tax_Seq,
         [&](int64_t key) {
             return Exists(file, "SELECT COUNT(*) FROM tblTax WHERE Tax_Seq = ?", key);
         },
         "The tax code chosen for this asset is not in the Company File."},
        {"Asset_Location_Seq", fAsset_Location_Seq, card(kCardLocation),
         "The Location chosen for this asset is not a Location card in the Company File."},
        {"Asset_CostCentre_Seq", fAsset_CostCentre_Seq, card(kCardCostCentre),
         "The Cost Centre chosen for this asset is not a Cost Centre card in the Company File."},
        {"Asset_Custodian_Seq", fAsset_Custodian_Seq, card(kCardCustodian),
         "The Custodian chosen for this asset is not a Custodian card in the Company File."},
        {"Asset_Vendor_Seq", fAsset_Vendor_Seq, card(kCardVendor),
         "The Vendor chosen for this asset is not a Vendor card in the Company File."},
        {"Asset_ServiceProvider_Seq", fAsset_ServiceProvider_Seq, card(kCardServiceProvider),
         "The Service Provider chosen for this asset is not a Service Provider card in the "
         "Company File."},
        {"Asset_CustomList_1_Seq", fAsset_CustomList_1_Seq, entry(1),
         "The entry chosen in custom list 1 is not an entry of that list."},
        {"Asset_CustomList_2_Seq", fAsset_CustomList_2_Seq, entry(2),
         "The entry chosen in custom list 2 is not an entry of that list."},
        {"Asset_CustomList_3_Seq", fAsset_CustomList_3_Seq, entry(3),
         "The entry chosen in custom list 3 is not an entry of that list."},
        {"Asset_Policy_Seq", fAsset_Policy_Seq,
         [&](int64_t key) {
             return Exists(file, "SELECT COUNT(*) FROM tblPolicy WHERE Policy_Seq = ?", key);
         },
         "The insurance policy chosen for this asset is not in the Company File."},
    };

    // What a save would change: a new asset changes everything. An ID or key kept as
    // stored passes, so that a file written before these rules (an ID held twice, a
    // card since removed) can still be edited; no save adds another such fault.
    const bool edited = fEditStatus == TEditStatus::esEdit && fAsset_Seq != 0;
    std::optional<sql::Statement> stored;
    if (edited) {
        std::string sql = "SELECT Asset_ID";
        for (const Key& key : keys) sql += std::string(", ") + key.column;
        stored.emplace(file.Db().Prepare(sql + " FROM tblAsset WHERE Asset_Seq = ?", fAsset_Seq));
        // If the row is no longer found, stored is dropped and the asset is checked as if it were
        // new, with every rule applied.
        if (!stored->Step()) stored.reset();
    }
    // An ID that is unchanged up to SameAssetID skips the duplicate check; for example, stored "7"
    // edited to "007" still passes even if another asset uses 7.
    if (!(stored && SameAssetID(stored->Text(0), fAsset_ID)) &&
        IDTakenByAnother(file, fAsset_ID, fAsset_Seq)) {
        return AssetCheck::Fail(
            "Asset ID " + FormatAssetID(fAsset_ID) + " is already used by another asset.",
            "Asset_ID");
    }
    // Headers carry no amounts or links to check.
    if (IsHeader()) return AssetCheck::Pass();

    // Only columns whose field is a Money member take part; each one is run through
    // AmountOutOfRange under its screen caption, and the first refusal fails with that column
    // name.
    for (const AssetColumn& column : AssetColumns()) {
        const auto* field = std::get_if<Money TAsset::*>(&column.field);
        if (field == nullptr) continue;
        const std::string refusal = AmountOutOfRange(AmountCaption(column.name), this->*(*field));
        if (!refusal.empty()) return AssetCheck::Fail(refusal, std::string(column.name));
    }

    for (size_t i = 0; i < std::size(keys); ++i) {
        const Key& key = keys[i];
        // A zero key means nothing is linked, so it always passes.
        if (key.value == 0) continue;  // none
        // A link that equals the stored value is kept as it was, even if its record is gone.
        if (stored && stored->Int(static_cast<int>(i) + 1) == key.value) continue;
        if (!key.names_one(key.value)) return AssetCheck::Fail(key.message, key.column);
    }
    return AssetCheck::Pass();
}

// Checks run in screen order and stop at the first failure. Each failure is shown to the person,
// and some steps ask a question instead, where answering yes moves on. Headers need only an ID and
// a name.
AssetCheck TAsset::AllDetailsEntered(const AssetScreenControls& controls) {
    Checker check(*file_);
    const CompanyFileState& state = file_->State();

    if (Trimmed(fAsset_ID).empty()) return check.Fail("Please enter an Asset ID", "Asset_ID");
    if (Trimmed(fAsset_Description).empty()) {
        return check.Fail("Please enter the Asset Name", "Asset_Description");
    }
    if (IsHeader()) return AssetCheck::Pass();

    if (fAsset_Group_Seq == 0) return check.Fail("Please select Asset Group.", "Asset_Group_Seq");
    // Whether the group's depreciation is complete is checked only when the screen shows the group
    // control.
    if (controls.group && !GroupDepreciationComplete(fGroup)) {
        return check.Fail("Please enter the tax and book depreciation for this Asset Group .",
                          "Asset_Group_Seq");
    }

    if (!fAsset_Date_Purchased.IsEntered()) {
        return check.Fail("Please enter the Purchase Date.", "Asset_Date_Purchased");
    }

    if (controls.cost) {
        // A negative cost fails outright, a cost out of range fails with that message, and a zero
        // cost only asks for confirmation.
        if (fAsset_Cost_Displayed < Money()) {
            return check.Fail("Invalid Acquisition Cost.", "Asset_Cost_Displayed");
        }
        const std::string too_large = AmountOutOfRange("Purchase Price", fAsset_Cost_Displayed);
        if (!too_large.empty()) return check.Fail(too_large, "Asset_Cost_Displayed");
        if (fAsset_Cost_Displayed.IsZero()) {
            if (auto no = check.Ask("The Acquisition Cost is 0 and may be in error. Continue?",
                                    "Asset_Cost_Displayed")) {
                return *no;
            }
        }
        // Asks when a motor vehicle's cost plus GST is above the luxury car threshold for its fuel
        // efficiency and acquisition date and its tax code is not already "LCG". The test uses
        // fAsset_Cost, while the checks above use the displayed cost.
        if (IsMotorVehicle() &&
            LCTThreshold(fAsset_Fuel_Efficient, fAsset_Date_Acquired) <
                fAsset_Cost + fTax.fGSTValue &&
            fTax.fTax_Code != "LCG") {
            if (auto no = check.Ask("The cost exceeds Consolidated Luxury Car threshhold\nand LCG "
                                    "Tax may apply.\nDo you want to accept " +
                                        fTax.fTax_Code + " as tax code instead?",
                                    "Asset_Tax_Seq")) {
                return *no;
            }
        }
    }

    // A tax code is required only when the control is shown, the purchase date falls in the GST
    // era, none is chosen and the cost is not zero, so a zero-cost asset may have no code.
    if (controls.tax_code && InGSTEra(fAsset_Date_Purchased) && fAsset_Tax_Seq == 0 &&
        !fAsset_Cost_Displayed.IsZero()) {
        return check.Fail("Please select Tax Code.", "Asset_Tax_Seq");
    }

    // Equal amounts pass; only a claimable amount above the total fails.
    if (controls.tax.opening_balance && fAsset_Tax_Prior_Claimable > fAsset_Tax_Prior_Depn) {
        return check.Fail(
            "Prior Claimable Depreciation cannot be more than Total Prior Depreciation.",
            "Asset_Tax_Prior_Claimable");
    }

    // Book is checked before tax, so a book fault is reported first.
    if (auto failed =
            CheckSide(check, controls.book, fAsset_Book_Depreciation_Method,
                      fAsset_Book_Depreciation_Rate, fAsset_Book_Depreciation_Life, "Book")) {
        return *failed;
    }
    if (auto failed =
            CheckSide(check, controls.tax, fAsset_Tax_Depreciation_Method,
                      fAsset_Tax_Depreciation_Rate, fAsset_Tax_Depreciation_Life, "Tax")) {
        return *failed;
    }

    if (controls.year_pooled) {
        // The pool date is the first day of the year pooled: the start of the
        // financial year of the entered pool date, or the in-service date without one.
        Date pooled = fAsset_Date_Acquired;
        if (fAsset_Date_Pooled.IsEntered()) {
            // The pool date moves to the year's start only when the year pooled begins the same
            // financial year as the entered pool date. Otherwise pooled stays equal to the
            // acquisition date, and the comparison below passes.
            const Date start = FinYearStartOf(GetYearPooled(), state.EndMonth + 1);
            if (start == FinYearOf(fAsset_Date_Pooled, state.FirstMonth).start) pooled = start;
        }
        if (fAsset_Date_Acquired > pooled) {
            return check.Fail("Year Pooled cannot be earlier than Asset In-Service Date.",
                              "Asset_Date_Pooled");
        }
    }
    // The limit is strict: an amount equal to the threshold passes.
    if (controls.pooled_amount && fAsset_Amount_Pooled > PoolingLimit(*file_)) {
        return check.Fail("Pooled value cannot be more than threshold.", "Asset_Amount_Pooled");
    }

    // This runs whatever controls are shown, so any low-value pooled asset is refused when such a
    // disposal exists after its pool date.
    if (fAsset_Tax_Depreciation_Method == kMethodPooledLowValue &&
        LowValueDisposalAfter(*file_, fAsset_Date_Pooled)) {
        return check.Fail(
            "A Pooled Asset Disposal for value greater than the Pool Balance exists after this "
            "date.\nTo enter acquisitions prior to that date, you need to delete that Disposal "
            "transaction and re-enter it later",
            "Asset_Date_Pooled");
    }
    return AssetCheck::Pass();
}

// Applies tax method rules at save time. cloning is true when the asset is being copied, which
// matters only for the energy bonus, and questions here may be confirmed to continue.
AssetCheck TAsset::CanSaveToFile(bool cloning) {
    Checker check(*file_);
    const int method = fAsset_Tax_Depreciation_Method;

    // A pooled software asset acquired after the current financial year end fails first; otherwise
    // it must also be in service.
    if (method == kMethodPooledSoftware && fAsset_Date_Acquired > file_->State().FinYearEnd) {
        return check.Fail("Software Development assets cannot be pooled in future years",
                          "Asset_Date_Acquired");
    }
    if (method == kMethodPooledSoftware && !fAsset_In_Service) {
        return check.Fail("Software Development assets must be in-service", "Asset_In_Service");
    }

    // Cost equal to the pooling limit is allowed; only a larger cost is refused.
    if (method == kMethodPooledLowValue && fAsset_Cost > PoolingLimit(*file_)) {
        return check.Fail(
            "Asset Cost is above the Low Value Pool limit and cannot be assigned to the pool.\n"
            "Please review the cost or change the tax depreciation method.",
            "Asset_Tax_Depreciation_Method");
    }

    // The bonus flag is checked only for these three methods; for any other method it is ignored.
    const bool bonus_method = method == kMethodDiminishingValue || method == kMethodPrimeCost ||
                              method == kMethodPooledGeneral;
    if (bonus_method && fAsset_Use_Energy_Incentive_Bonus) {
        if (cloning) {
            return check.Fail(
                "This Asset uses Small Business Energy Incentive and cannot be copied.",
                "Asset_Use_Energy_Incentive_Bonus");
        }
        // The asset's own row is excluded, so re-saving an edited asset does not count its cost
        // twice.
        const Money others = file_->LookupCurrency(
            "SELECT SUM(Asset_Cost) FROM tblAsset WHERE Asset_Use_Energy_Incentive_Bonus = 1 "
            "AND Asset_Seq <> ?",
            fAsset_Seq);
        // Compared without adding, so that no sum of stored costs can overflow.
        if (fAsset_Cost > kEnergyBonusLimit - others) {
            return check.Fail(
                "This Asset will exceed the maximum expenditure of $100,000 for the Small Business "
                "Energy Incentive.",
                "Asset_Use_Energy_Incentive_Bonus");
        }
    }

    // Only general and long-life pool methods look for a gaining pool disposal, and the question
    // quotes the earliest one found.
    if (method == kMethodPooledGeneral || method == kMethodPooledLongLife) {
        if (const auto disposal = FirstGainingPoolDisposal(*file_)) {
            const std::string question = fmt::format(
                "Quillfen Pro has detected 1 or more {} SBE Pool assets that have been disposed "
                "with an assessable gain.\nThe first asset disposal transaction detected is:\n\n"
                "{}\n\n"
                "To ensure that correct amounts are reported, you must do the following:\n"
                "    Delete these disposal transactions\n"
                "    Enter the new acquisition(s)\n"
                "    Re-enter these disposal transactions with their original dates.\n\n"
                "Do you want to continue?",
                method == kMethodPooledGeneral ? "General" : "Long Life", *disposal);
            if (auto no = check.Ask(question, "Asset_Tax_Depreciation_Method")) return *no;
        }
    }
    return AssetCheck::Pass();
}

// Checks run in this order: delete right, a saved asset being selected, then the header or asset
// rules, then a final confirmation. A missing right fails with no field to focus.
AssetCheck CanDeleteAsset(TAsset& asset, bool maintenance_mode) {
    CompanyFile& file = asset.File();
    Checker check(file);
    if (!file.State().Rights.CanDelete) return check.Fail(kNoDeleteRight, "");
    if (asset.fEditStatus != TEditStatus::esEdit || asset.fAsset_Seq == 0) {
        return check.Fail("Please select an Asset from the Asset List", "Asset_ID");
    }
    // A header with children gets the in-use question and then the plain confirmation, so the
    // person must confirm twice. Headers skip the rolled and balancing-charge refusals.
    if (asset.IsHeader()) {
        const int64_t children = file.LookupInteger(
            "SELECT COUNT(*) FROM tblAsset WHERE Asset_Parent_Seq = ?", asset.fAsset_Seq);
        if (children > 0) {
            if (auto no = check.Ask("This Header is in use. Are you sure you want to delete this "
                                    "header and remove all links from assets using this header?",
                                    "Asset_ID")) {
                return *no;
            }
        }
        if (auto no = check.Ask("Are you sure you want to delete this header?", "Asset_ID")) {
            return *no;
        }
        return AssetCheck::Pass();
    }
    // Maintenance mode lifts only these two refusals; the confirmation is still asked.
    if (!maintenance_mode) {
        if (asset.fAsset_Rolled) {
            return check.Fail(
                "This Asset was entered prior to current financial year and cannot be deleted.",
                "Asset_ID");
        }
        if (file.LookupInteger("SELECT COUNT(*) FROM tblBalance WHERE Balance_Asset_Seq = ?",
                               asset.fAsset_Seq) > 0) {
            return check.Fail("This Asset received balancing charge and cannot be deleted.",
                              "Asset_ID");
        }
    }
    if (auto no = check.Ask("Are you sure you want to delete this asset?", "Asset_ID")) return *no;
    return AssetCheck::Pass();
}

}  // namespace quillfen
