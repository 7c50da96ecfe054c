/*
 * Applies each change made on the asset entry screen to one TAsset held in memory. It checks the
 * change against the screen's rules and the company file, then recalculates cost, depreciation
 * settings, opening values and pooling. The setters run their work through Run, which takes a copy
 * of the asset and of the chosen group, puts both back when the change is refused, and otherwise
 * lists the tblAsset columns whose values moved. Refusals are shown through the company file's
 * prompter as well as returned. A group picked by SetGroup is only held in group_chosen_ until
 * LeaveFirstPage moves it onto the asset. Ok, Copy and Delete then check the asset and write or
 * remove its record.
 */
#include "model/assets/asset_editor.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/countries.h"
#include "common/display_format.h"
#include "common/fin_year.h"
#include "common/limits.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/assets/asset_fields.h"
#include "model/assets/asset_kind.h"
#include "model/assets/asset_pooling.h"
#include "model/assets/asset_screen_controls.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {
namespace {

// The day the diminishing-value numerator changed; a date crossing it converts again.
Date DVChange() {
    // ConvertForNewDate works rate or life out again only when the old and new dates fall on
    // different sides of this day. SetLife uses the same day to choose the short-life warning
    // threshold for Diminishing Value.
    return Date::FromYMD(2006, 5, 10);
}
// Before this day a company file of 2013 or later takes no assets (small businesses).
Date Rule2012Start() {
    // CheckHistoricalDate uses this day twice: as the earliest date it accepts, and as the day the
    // financial year must start on or after for the rule to apply.
    return Date::FromYMD(2012, 7, 1);
}

const char* const kValuesFixed =
    "Transactions have been recorded against this Asset, so its cost, dates and depreciation "
    "settings cannot be changed.";
const char* const kNoPanel =
    "Depreciation is entered for an asset in service with a purchase price and a date in service.";
const char* const kReadOnlyPanelRolled =
    "This Asset was entered before the current financial year: its depreciation is changed by "
    "a change of effective life or of depreciation method.";
const char* const kReadOnlyPanelTransactions =
    "The opening values and depreciation settings of an asset with transactions are changed "
    "only by its transactions.";
const char* const kHeaderFields = "A header has only an ID, a name, a picture and notes.";

// Only spaces and tabs are stripped, and only from the two ends; newlines and inner blanks stay. A
// string made only of spaces and tabs gives an empty string, which the ID and name checks treat as
// not entered.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Holds one value per AssetColumns entry, in that order. Run compares two snapshots index by
// index, so both must come from the same column list.
std::vector<sql::Value> Snapshot(const TAsset& asset) {
    std::vector<sql::Value> values;
    for (const AssetColumn& column : AssetColumns()) values.push_back(GetAssetField(asset, column));
    return values;
}

std::string SideName(int book_tax) {
    return book_tax == kBookSide ? "Book" : "Tax";
}

// A group is complete when its book depreciation is set. Its tax depreciation must be set too,
// unless its tax method lies in the pooled range from kMethodPooledLowValue to
// kMethodPooledSoftware. LeaveFirstPage refuses a group that is not complete.
bool GroupDepreciationComplete(const TGroup& group) {
    const bool tax_pooled = group.fGroup_Tax_Method >= kMethodPooledLowValue &&
                            group.fGroup_Tax_Method <= kMethodPooledSoftware;
    return group.GetGroupDepreciationOK(kBook) &&
           (tax_pooled || group.GetGroupDepreciationOK(kTax));
}

// Joins method names with ", " for the refusal messages; an empty list gives an empty string.
std::string MethodList(const std::vector<int>& methods) {
    std::string text;
    for (int method : methods) {
        if (!text.empty()) text += ", ";
        text += MethodName(method);
    }
    return text;
}

}  // namespace

// Starts on a fresh new asset, so the editor holds an asset from construction on.
AssetEditor::AssetEditor(CompanyFile& file) : file_(&file), asset_(file) {
    OpenNew();
}

// Edit status wins over fCopying; a copy is a new asset with fCopying set.
AssetEditorStatus AssetEditor::Status() const {
    if (asset_.fEditStatus == TEditStatus::esEdit) return AssetEditorStatus::Edit;
    return asset_.fCopying ? AssetEditorStatus::Copy : AssetEditorStatus::New;
}

void AssetEditor::OpenNew() {
    asset_.New();
    group_chosen_ = 0;
    edited_ = false;
}

// If the load fails, false is returned and group_chosen_ and edited_ keep their old values.
// Otherwise group_chosen_ starts at the asset's own group, so LeaveFirstPage sees no group change
// until another one is picked.
bool AssetEditor::Open(int64_t asset_seq) {
    if (!asset_.LoadFromFile(asset_seq)) return false;
    group_chosen_ = asset_.fAsset_Group_Seq;
    edited_ = false;
    if (!asset_.IsHeader()) {
        // The tax method list as displayed; the stored method is remembered and kept.
        asset_.SetDepreciationMethods();
        asset_.AssignDepreciationMethods();
    }
    return true;
}

// ------------------------------------------------------------------ plumbing

AssetEditOutcome AssetEditor::Run(const std::function<AssetEditOutcome()>& handler) {
    // The full TAsset copy is what a refusal restores, so every field the handler touched goes
    // back, including fields outside AssetColumns. The column snapshot below only serves to list
    // the changes.
    const TAsset before = asset_;
    const int64_t group_before = group_chosen_;
    const std::vector<sql::Value> values = Snapshot(asset_);
    AssetEditOutcome outcome = handler();
    // A refused outcome returns with an empty changed list and leaves edited_ as it was.
    if (!outcome.ok) {
        asset_ = before;
        group_chosen_ = group_before;
        return outcome;
    }
    const std::vector<sql::Value> after = Snapshot(asset_);
    const auto& columns = AssetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        // Names are added in AssetColumns order. A change that only touches fields outside the
        // columns, such as a loaded card or the life lists, reports nothing and does not set
        // edited_.
        if (values[i] != after[i]) outcome.changed.emplace_back(columns[i].name);
    }
    if (!outcome.changed.empty()) edited_ = true;
    return outcome;
}

// Shows the message before returning it. Called inside Run, the failed outcome then makes Run put
// the asset back.
AssetEditOutcome AssetEditor::Refuse(const std::string& message, const std::string& field) {
    file_->prompter().Inform(message);
    return {false, message, field, {}};
}

AssetEditOutcome AssetEditor::Warn(const std::string& message, const std::string& field) {
    file_->prompter().Inform(message);
    return {true, message, field, {}};
}

// Returns nothing when the depreciation panel can be edited; otherwise it returns the refusal. A
// header, no panel and a read-only panel each get their own message. A read-only panel gets the
// rolled message only for a rolled asset in service before the current financial year starts; any
// other read-only case gets the transactions message.
std::optional<AssetEditOutcome> AssetEditor::RefuseUnlessPanelEditable(const std::string& field) {
    if (asset_.IsHeader()) return Refuse(kHeaderFields, field);
    switch (Form().panel) {
        case DepreciationPanel::Editable:
            return std::nullopt;
        case DepreciationPanel::None:
            return Refuse(kNoPanel, field);
        case DepreciationPanel::ReadOnly:
            break;
    }
    if (asset_.fAsset_Rolled && asset_.fAsset_Date_Acquired < file_->State().FinYearStart) {
        return Refuse(kReadOnlyPanelRolled, field);
    }
    return Refuse(kReadOnlyPanelTransactions, field);
}

// The order matters. CalculateCost writes cost and cost limit first, and the opening-value
// calculations read them through GetEngineAsset. The tax method list is rebuilt before a method is
// assigned from it. Pooling comes last, after a hidden future-pooling box has been cleared. A
// header skips all of it.
void AssetEditor::Recalculate() {
    if (asset_.IsHeader()) return;
    asset_.CalculateCost();
    asset_.SetDepreciationMethods();
    // Kept so that a method changed by AssignDepreciationMethods can be told apart from one left
    // alone.
    const int method_before = asset_.fAsset_Tax_Depreciation_Method;
    asset_.AssignDepreciationMethods();
    // A method chosen for the person derives its figures as one picked does.
    if (asset_.fAsset_Tax_Depreciation_Method != method_before) DeriveTaxRateOrLife();
    asset_.CalcBookOWDV();
    asset_.CalcTaxOWDV();
    // SetPoolingCaptionsAndVisible: a check box not offered holds no choice.
    if (!Form().future_pooling_shown) asset_.fAsset_Pooled_In_Future = false;
    SetAssetPooling(asset_);
    CalculatePooledAmount(asset_);
}

// Which of rate and life is worked out follows the book side's rate type. With RATE entered, the
// tax life comes from the tax rate; otherwise the tax rate comes from the tax life. Both use the
// date in service.
void AssetEditor::DeriveTaxRateOrLife() {
    TAsset& a = asset_;
    const Date date = a.fAsset_Date_Acquired;
    if (a.fAsset_Book_Rate_Type == kRateTypeRateEntered) {
        a.fAsset_Tax_Depreciation_Life =
            LifeFromRate(a.fAsset_Tax_Depreciation_Method, a.fAsset_Book_Depreciation_Life,
                         a.fAsset_Tax_Depreciation_Rate, date);
    } else {
        a.fAsset_Tax_Depreciation_Rate =
            RateFromLife(a.fAsset_Tax_Depreciation_Method, a.fAsset_Book_Depreciation_Rate,
                         a.fAsset_Tax_Depreciation_Life, date);
    }
}

// Converts only when there was no previous date or when the move crosses DVChange. A move between
// two dates on the same side of it changes nothing. If the book rate type is LIFE, both sides'
// rates are worked out from their lives; otherwise both sides' lives are worked out from their
// rates.
void AssetEditor::ConvertForNewDate(Date previous, Date date) {
    const bool crosses = !previous.IsEntered() || (previous < DVChange()) != (date < DVChange());
    if (!crosses) return;
    TAsset& a = asset_;
    if (a.fAsset_Book_Rate_Type == kRateTypeLifeEntered) {
        a.fAsset_Book_Depreciation_Rate =
            RateFromLife(a.fAsset_Book_Depreciation_Method, a.fAsset_Book_Depreciation_Rate,
                         a.fAsset_Book_Depreciation_Life, date);
        a.fAsset_Tax_Depreciation_Rate =
            RateFromLife(a.fAsset_Tax_Depreciation_Method, a.fAsset_Tax_Depreciation_Rate,
                         a.fAsset_Tax_Depreciation_Life, date);
    } else {
        a.fAsset_Book_Depreciation_Life =
            LifeFromRate(a.fAsset_Book_Depreciation_Method, a.fAsset_Book_Depreciation_Life,
                         a.fAsset_Book_Depreciation_Rate, date);
        a.fAsset_Tax_Depreciation_Life =
            LifeFromRate(a.fAsset_Tax_Depreciation_Method, a.fAsset_Tax_Depreciation_Life,
                         a.fAsset_Tax_Depreciation_Rate, date);
    }
}

// The default tax code is loaded only when none is chosen, so a code the person picked survives a
// change of date.
void AssetEditor::LoadDefaultTaxIfNone() {
    if (asset_.fAsset_Tax_Seq == 0) asset_.LoadDefaultTax();
}

// Replaces the side's life history with one entry. It starts at the date in service and carries
// the side's current life, rate and rate type, and it is marked dirty so it is saved.
void AssetEditor::ReplaceLifeHistory(int book_tax) {
    TAsset& a = asset_;
    const bool book = book_tax == kBookSide;
    TLifeList& list = book ? a.fBookLifeList : a.fTaxLifeList;
    list.Clear();
    list.fRate_Type = book ? a.fAsset_Book_Rate_Type : a.fAsset_Tax_Rate_Type;
    list.DoAddNewLife(a.fAsset_Date_Acquired,
                      book ? a.fAsset_Book_Depreciation_Life : a.fAsset_Tax_Depreciation_Life,
                      book ? a.fAsset_Book_Depreciation_Rate : a.fAsset_Tax_Depreciation_Rate);
    list.fIsDirty = true;
}

// Returns a refusal, or nothing when the date passes. Once the file has been rolled into a new
// year, no date before the year start is accepted. The second rule applies under SBE rules to an
// STS file, or, without SBE rules, under large/small rules to a business that is not large. In a
// file not yet rolled whose year starts on or after Rule2012Start, it refuses a date before both
// the year start and Rule2012Start.
std::optional<AssetEditOutcome> AssetEditor::CheckHistoricalDate(Date date,
                                                                 const std::string& field) {
    const CompanyFileState& state = file_->State();
    if (date < state.FinYearStart && state.Rolled) {
        return Refuse("You cannot enter historical assets after starting a new financial year.",
                      field);
    }
    const bool rule_applies =
        (state.Regime.SBERules && state.STS) ||
        (!state.Regime.SBERules && state.Regime.LargeSmallRules && !state.IsLargeBusiness);
    if (rule_applies && date < state.FinYearStart && !state.Rolled && date < Rule2012Start() &&
        state.FinYearStart >= Rule2012Start()) {
        return Refuse(
            "You cannot enter assets prior to 01/07/2012 in Company File created for financial "
            "year 2013 or later.",
            field);
    }
    return std::nullopt;
}

// ------------------------------------------------------------------ Asset Profile

AssetEditOutcome AssetEditor::SetKind(int asset_type) {
    // Only a new asset may change kind. A kind other than detail or header succeeds with nothing
    // changed, so the changed list comes back empty.
    return Run([&]() -> AssetEditOutcome {
        if (asset_.fEditStatus != TEditStatus::esNew) {
            return Refuse("The kind of a saved asset cannot be changed.", "Asset_Asset_Type");
        }
        // Any other choice changes nothing.
        if (asset_type == kAssetDetail || asset_type == kAssetHeader) {
            asset_.fAsset_Asset_Type = asset_type;
        }
        return {};
    });
}

// The duplicate check runs before Run, as nothing has been changed at that point. A typed ID that
// belongs to this asset succeeds at once. One that belongs to another asset either opens that
// asset in place of this one or is refused. Opening it drops unsaved changes without asking and
// reports no changed columns; a failed open comes back with ok false.
AssetEditOutcome AssetEditor::SetID(const std::string& id, bool open_other) {
    const std::string typed = Trimmed(id);
    if (!typed.empty()) {
        const int64_t seq = AssetSeqFromID(*file_, typed);
        if (seq != 0 && seq == asset_.fAsset_Seq) return {};
        if (seq != 0) {
            if (open_other) {
                AssetEditOutcome outcome;
                outcome.ok = Open(seq);
                outcome.focus = "Asset_Description";
                return outcome;
            }
            return Refuse("Asset ID " + FormatAssetID(typed) + " is already used by another asset.",
                          "Asset_ID");
        }
    }
    return Run([&]() -> AssetEditOutcome {
        // A blank ID is refused unless tblSystem sets auto numbering (value 1). With auto
        // numbering, a new asset is given the next number and a saved asset keeps its ID.
        if (typed.empty()) {
            const bool auto_numbering =
                file_->LookupInteger("SELECT System_Auto_Numbering FROM tblSystem") == 1;
            if (!auto_numbering) return Refuse("Please enter an Asset ID", "Asset_ID");
            if (asset_.fEditStatus == TEditStatus::esNew) {
                asset_.fAsset_ID = std::to_string(NextAssetNumber(*file_));
            }
            return {};
        }
        // The ID is stored trimmed of spaces and tabs at both ends.
        asset_.fAsset_ID = typed;
        return {};
    });
}

AssetEditOutcome AssetEditor::SetName(const std::string& name) {
    return Run([&]() -> AssetEditOutcome {
        asset_.fAsset_Description = name;
        return {};
    });
}

AssetEditOutcome AssetEditor::SetHeader(int64_t header_seq) {
    // Linking an asset to itself as its header succeeds with nothing changed. A nonzero key must
    // name an existing row whose type is header. A key of zero clears the parent, and fParent is
    // then loaded with key zero.
    return Run([&]() -> AssetEditOutcome {
        if (asset_.IsHeader()) return Refuse(kHeaderFields, "Asset_Parent_Seq");
        if (header_seq != 0 && header_seq == asset_.fAsset_Seq) return {};
        if (header_seq != 0) {
            auto st = file_->Db().Prepare(
                "SELECT Asset_ID, Asset_Asset_Type FROM tblAsset WHERE Asset_Seq = ?", header_seq);
            if (!st.Step()) {
                return Refuse("There is no header with the key " + std::to_string(header_seq) + ".",
                              "Asset_Parent_Seq");
            }
            if (st.Int(1) != kAssetHeader) {
                return Refuse("The asset " + FormatAssetID(st.Text(0)) + " is not a header.",
                              "Asset_Parent_Seq");
            }
        }
        asset_.fAsset_Parent_Seq = header_seq;
        asset_.fParent.LoadFromFile(*file_, header_seq);
        return {};
    });
}

// Only records the choice in group_chosen_; the asset's group and its defaults change when
// LeaveFirstPage runs. The group must be one the lookup offers, and zero is refused like a missing
// key.
AssetEditOutcome AssetEditor::SetGroup(int64_t group_seq) {
    return Run([&]() -> AssetEditOutcome {
        if (asset_.IsHeader()) return Refuse(kHeaderFields, "Asset_Group_Seq");
        if (!Form().group_lookup) {
            return Refuse(
                "The asset group of a saved asset is changed by a Change Asset Group transaction.",
                "Asset_Group_Seq");
        }
        TGroup group;
        if (group_seq == 0 || !group.LoadFromFile(*file_, group_seq)) {
            return Refuse("There is no asset group with the key " + std::to_string(group_seq) + ".",
                          "Asset_Group_Seq");
        }
        group_chosen_ = group_seq;
        return {};
    });
}

// A saved asset leaves the page without these checks. A new asset needs an ID, a name and, unless
// it is a header, a chosen group.
AssetEditOutcome AssetEditor::LeaveFirstPage() {
    return Run([&]() -> AssetEditOutcome {
        if (asset_.fEditStatus != TEditStatus::esNew) return {};
        if (Trimmed(asset_.fAsset_ID).empty()) {
            return Refuse("Please enter the Asset ID.", "Asset_ID");
        }
        if (Trimmed(asset_.fAsset_Description).empty()) {
            return Refuse("Please enter the Asset Name.", "Asset_Description");
        }
        if (asset_.IsHeader()) return {};
        // The group finder would open: the page does not change until a group is chosen.
        if (group_chosen_ == 0) return Refuse("Please select Asset Group.", "Asset_Group_Seq");
        // Moving to another group takes its depreciation defaults. If the asset already had a
        // group and a date in service, the date is cleared and set again through ConvertForNewDate
        // with no previous date. Rate or life are then worked out for that date whichever side of
        // DVChange it falls on, and the pooled date is reset to the date in service.
        if (group_chosen_ != asset_.fAsset_Group_Seq) {
            const bool had_group = asset_.fAsset_Group_Seq != 0;
            asset_.fAsset_Group_Seq = group_chosen_;
            asset_.fGroup.LoadFromFile(*file_, group_chosen_);
            asset_.GetDepreciationDefaultsFromGroup();
            // The new group's settings are taken for the date in service again.
            const Date acquired = asset_.fAsset_Date_Acquired;
            if (had_group && acquired.IsEntered()) {
                asset_.fAsset_Date_Acquired = Date::NotEntered();
                ConvertForNewDate(Date::NotEntered(), acquired);
                asset_.fAsset_Date_Acquired = acquired;
                asset_.fAsset_Date_Pooled = acquired;
            }
            Recalculate();
        }
        // Checked after the move, so refusing an incomplete group also puts back the group change
        // and its recalculation.
        if (!GroupDepreciationComplete(asset_.fGroup)) {
            return Refuse("Please enter the tax and book depreciation for this Asset Group .",
                          "Asset_Group_Seq");
        }
        return {};
    });
}

// ------------------------------------------------------------------ Acquisition

AssetEditOutcome AssetEditor::SetPurchasePrice(Money price) {
    return Run([&]() -> AssetEditOutcome {
        if (asset_.IsHeader()) return Refuse(kHeaderFields, "Asset_Cost_Displayed");
        if (!Form().purchase_price_editable) return Refuse(kValuesFixed, "Asset_Cost_Displayed");
        // The same price succeeds with nothing recalculated and no columns listed.
        if (price == asset_.fAsset_Cost_Displayed) return {};
        asset_.fAsset_Cost_Displayed = price;
        Recalculate();
        return {};
    });
}

AssetEditOutcome AssetEditor::SetTaxCode(int64_t tax_seq) {
    return Run([&]() -> AssetEditOutcome {
        if (asset_.IsHeader()) return Refuse(kHeaderFields, "Asset_Tax_Seq");
        if (!asset_.fAsset_Can_Edit) return Refuse(kValuesFixed, "Asset_Tax_Seq");
        if (tax_seq == asset_.fAsset_Tax_Seq) return {};
        TTax tax;
        // A key of zero clears the tax code and skips the existence check; fTax is then loaded
        // with key zero.
        if (tax_seq != 0 && !tax.LoadFromFile(*file_, tax_seq)) {
            return Refuse("There is no tax code with the key " + std::to_string(tax_seq) + ".",
                          "Asset_Tax_Seq");
        }
        asset_.fAsset_Tax_Seq = tax_seq;
        asset_.fTax.LoadFromFile(*file_, tax_seq);
        Recalculate();
        return {};
    });
}

AssetEditOutcome AssetEditor::SetTaxInclusive(bool inclusive) {
    return Run([&]() -> AssetEditOutcome {
        if (asset_.IsHeader()) return Refuse(kHeaderFields, "Asset_Tax_Inclusive");
        if (!asset_.fAsset_Can_Edit) return Refuse(kValuesFixed, "Asset_Tax_Inclusive");
        if (inclusive == asset_.fAsset_Tax_Inclusive) return {};
        asset_.fAsset_Tax_Inclusive = inclusive;
        Recalculate();
        return {};
    });
}

// The date in service and the pooled date are set to the purchase date too, which overwrites a
// date in service entered earlier. For the same reason, ConvertForNewDate compares against the old
// date in service, not the old purchase date.
AssetEditOutcome AssetEditor::SetPurchaseDate(Date date) {
    const std::string field = "Asset_Date_Purchased";
    return Run([&]() -> AssetEditOutcome {
        if (asset_.IsHeader()) return Refuse(kHeaderFields, field);
        if (!Form().purchase_date_editable) return Refuse(kValuesFixed, field);
        if (!date.IsEntered()) return Refuse("Enter Purchase Date", field);
        date = date.DateOnly();
        if (date == asset_.fAsset_Date_Purchased) return {};
        // A purchase date after the financial year end is refused outright, whereas
        // SetDateInService only asks whether the date is right.
        if (date > file_->State().FinYearEnd) {
            return Refuse(
                "The date you have entered is after the financial year end date and may be in "
                "error.",
                field);
        }
        if (auto refused = CheckHistoricalDate(date, field)) return *refused;
        ConvertForNewDate(asset_.fAsset_Date_Acquired, date);
        asset_.fAsset_Date_Purchased = date;
        asset_.fAsset_Date_Acquired = date;
        asset_.fAsset_Date_Pooled = date;
        LoadDefaultTaxIfNone();
        Recalculate();
        return {};
    });
}

AssetEditOutcome AssetEditor::SetInService(bool in_service) {
    return Run([&]() -> AssetEditOutcome {
        if (asset_.IsHeader()) return Refuse(kHeaderFields, "Asset_In_Service");
        if (!Form().in_service_editable) {
            return Refuse("The In Service flag of this Asset can no longer be changed.",
                          "Asset_In_Service");
        }
        if (in_service == asset_.fAsset_In_Service) return {};
        asset_.fAsset_In_Service = in_service;
        Recalculate();
        asset_.fIsDirtyValues = true;
        AssetEditOutcome outcome;
        // Taking the asset into service moves the focus to its date in service; taking it out
        // leaves the focus on the flag.
        outcome.focus = in_service ? "Asset_Date_Acquired" : "Asset_In_Service";
        return outcome;
    });
}

AssetEditOutcome AssetEditor::SetDateInService(Date date) {
    const std::string field = "Asset_Date_Acquired";
    return Run([&]() -> AssetEditOutcome {
        if (asset_.IsHeader()) return Refuse(kHeaderFields, field);
        // The form is read once, before anything changes, and decides whether the date may be
        // edited. The refusal says why: the asset is not in service, or its values are fixed.
        const AssetForm form = Form();
        if (!form.date_in_service_editable) {
            if (!asset_.fAsset_In_Service) {
                return Refuse("The date in service is entered for an asset in service.", field);
            }
            return Refuse(kValuesFixed, field);
        }
        if (!date.IsEntered()) return Refuse("Enter Acquisition Date", field);
        date = date.DateOnly();
        // A date before the purchase date is refused; with no purchase date, any date passes this
        // check.
        if (asset_.fAsset_Date_Purchased.IsEntered() && date < asset_.fAsset_Date_Purchased) {
            return Refuse("In-Service date cannot be earlier than Purchase Date.", field);
        }
        if (date == asset_.fAsset_Date_Acquired) return {};
        if (date > file_->State().FinYearEnd) {
            const std::string question =
                "The date you have entered is after the financial year end date and may be in "
                "error.\nIs the date correct?";
            // Answering No fails with the question as the message, and Run puts the asset back.
            if (!file_->prompter().Confirm(question)) return {false, question, field, {}};
        }
        if (auto refused = CheckHistoricalDate(date, field)) return *refused;
        ConvertForNewDate(asset_.fAsset_Date_Acquired, date);
        asset_.fAsset_Date_Acquired = date;
        asset_.fAsset_Date_Pooled = date;
        LoadDefaultTaxIfNone();
        Recalculate();
        // A life entered starts from the new date.
        for (int side : {kBookSide, kTaxSide}) {
            const bool book = side == kBookSide;
            const int rate_type = book ? asset_.fAsset_Book_Rate_Type : asset_.fAsset_Tax_Rate_Type;
            const TLifeList& list = book ? asset_.fBookLifeList : asset_.fTaxLifeList;
            // Only a history of at most one entry is replaced, so a side with several recorded
            // changes of life keeps them.
            if (rate_type == kRateTypeLifeEntered && list.Items().size() <= 1) {
                ReplaceLifeHistory(side);
            }
        }
        return {};
    });
}

// ------------------------------------------------------------------ depreciation panel

AssetEditOutcome AssetEditor::SetMethod(int book_tax, int method) {
    const bool book = book_tax == kBookSide;
    // The field name comes from the side: the book side gives Asset_Book_Depreciation_Method, the
    // tax side Asset_Tax_Depreciation_Method.
    const std::string field = "Asset_" + SideName(book_tax) + "_Depreciation_Method";
    return Run([&]() -> AssetEditOutcome {
        if (auto refused = RefuseUnlessPanelEditable(field)) return *refused;
        TAsset& a = asset_;
        if (book) {
            // Book methods come from OfferedBookMethods. Tax methods come from the list
            // SetDepreciationMethods built on the asset, so a tax method is accepted only if the
            // last recalculation offered it.
            const std::vector<int> offered = OfferedBookMethods();
            if (std::find(offered.begin(), offered.end(), method) == offered.end()) {
                return Refuse("The book methods offered are " + MethodList(offered) + ".", field);
            }
            if (method == a.fAsset_Book_Depreciation_Method) return {};
        } else {
            const std::vector<int>& offered = a.fDepreciationMethods;
            if (std::find(offered.begin(), offered.end(), method) == offered.end()) {
                return Refuse(
                    "The tax methods offered for this Asset are " + MethodList(offered) + ".",
                    field);
            }
            if (method == a.fAsset_Tax_Depreciation_Method) return {};
        }
        ApplyMethod(book_tax, method);
        Recalculate();
        return {};
    });
}

// On the book side, the book rate type decides whether life or rate is worked out for the new
// method. On the tax side, the method's name is kept in fOldDepreciation and the figures come from
// DeriveTaxRateOrLife.
void AssetEditor::ApplyMethod(int book_tax, int method) {
    TAsset& a = asset_;
    if (book_tax == kBookSide) {
        a.fAsset_Book_Depreciation_Method = method;
        const Date date = a.fAsset_Date_Acquired;
        if (a.fAsset_Book_Rate_Type == kRateTypeRateEntered) {
            a.fAsset_Book_Depreciation_Life = LifeFromRate(
                method, a.fAsset_Book_Depreciation_Life, a.fAsset_Book_Depreciation_Rate, date);
        } else {
            a.fAsset_Book_Depreciation_Rate = RateFromLife(
                method, a.fAsset_Book_Depreciation_Rate, a.fAsset_Book_Depreciation_Life, date);
        }
    } else {
        a.fAsset_Tax_Depreciation_Method = method;
        a.fOldDepreciation = MethodName(method);
        DeriveTaxRateOrLife();
    }
}

// Offered only in a New Zealand file, for a detail asset whose panel is read-only and whose method
// on that side is Diminishing Value or Prime Cost.
bool AssetEditor::MethodSwitchOffered(int book_tax) {
    const int method = book_tax == kBookSide ? asset_.fAsset_Book_Depreciation_Method
                                             : asset_.fAsset_Tax_Depreciation_Method;
    return file_->State().CountryIndex == kCountryNewZealand && !asset_.IsHeader() &&
           Form().panel == DepreciationPanel::ReadOnly &&
           (method == kMethodDiminishingValue || method == kMethodPrimeCost);
}

// The switch flips the method: Diminishing Value becomes Prime Cost and Prime Cost becomes
// Diminishing Value. The question is asked before Run; declining returns success with nothing
// changed.
AssetEditOutcome AssetEditor::SwitchMethod(int book_tax) {
    const std::string field = "Asset_" + SideName(book_tax) + "_Depreciation_Method";
    if (!MethodSwitchOffered(book_tax)) {
        return Refuse(
            "Only a New Zealand asset shown read-only can switch between Diminishing Value and "
            "Prime Cost here.",
            field);
    }
    const int from = book_tax == kBookSide ? asset_.fAsset_Book_Depreciation_Method
                                           : asset_.fAsset_Tax_Depreciation_Method;
    const int to = from == kMethodDiminishingValue ? kMethodPrimeCost : kMethodDiminishingValue;
    const std::string question =
        "WARNING\n\nChanging the Depreciation Method will affect the depreciation calculation "
        "for the whole year.\n\nIf you have already posted depreciation journals to your "
        "accounting system,you will need to calculate the difference between the amount already "
        "posted,and the amount being calculated for the same period after this change.\n\nDo "
        "you want to change Depreciation Method from " +
        MethodName(from) + " to " + MethodName(to) + "?";
    if (!file_->prompter().Confirm(question)) return {};
    // This path skips RefuseUnlessPanelEditable, so it changes the method even though the panel is
    // read-only.
    return Run([&]() -> AssetEditOutcome {
        ApplyMethod(book_tax, to);
        Recalculate();
        return {};
    });
}

// Sets the rate type on the asset and on its life list together, so a history saved later carries
// the same type. Rate and life themselves are not worked out again, and no recalculation runs.
AssetEditOutcome AssetEditor::SetRateType(int book_tax, int rate_type) {
    const bool book = book_tax == kBookSide;
    const std::string field = "Asset_" + SideName(book_tax) + "_Rate_Type";
    return Run([&]() -> AssetEditOutcome {
        if (auto refused = RefuseUnlessPanelEditable(field)) return *refused;
        if (rate_type != kRateTypeRateEntered && rate_type != kRateTypeLifeEntered) {
            return Refuse(
                "The rate type is RATE (the rate is entered) or LIFE (the life is "
                "entered).",
                field);
        }
        (book ? asset_.fAsset_Book_Rate_Type : asset_.fAsset_Tax_Rate_Type) = rate_type;
        (book ? asset_.fBookLifeList : asset_.fTaxLifeList).fRate_Type = rate_type;
        return {};
    });
}

AssetEditOutcome AssetEditor::SetLife(int book_tax, double life) {
    const bool book = book_tax == kBookSide;
    const std::string field = "Asset_" + SideName(book_tax) + "_Depreciation_Life";
    std::string warning;
    // The warning is declared outside the handler so that, once Run reports success, it can be
    // returned as the outcome's message with the focus on the life field.
    AssetEditOutcome outcome = Run([&]() -> AssetEditOutcome {
        if (auto refused = RefuseUnlessPanelEditable(field)) return *refused;
        const AssetFormSide side = book ? Form().book : Form().tax;
        if (!side.life_editable) {
            return Refuse(
                "The life of this side is worked out from its rate; enter the rate, or "
                "change the rate type to LIFE first.",
                field);
        }
        // A life above 300 years, or of zero or less, is refused.
        if (life > 300) return Refuse("The Effective Life cannot be greater than 300 years", field);
        if (life <= 0) return Refuse("The Effective Life must be a positive number.", field);
        TAsset& a = asset_;
        const int method =
            book ? a.fAsset_Book_Depreciation_Method : a.fAsset_Tax_Depreciation_Method;
        const Date date = a.fAsset_Date_Acquired;
        // Short lives warn but are still taken. Under Diminishing Value the threshold is 2 years
        // for a date in service on or after DVChange and 1.5 years before it, so a life of 1.8
        // years warns only after that day. Under Prime Cost the threshold is 1 year, and other
        // methods never warn.
        if (method == kMethodDiminishingValue) {
            const bool after_change = date >= DVChange();
            if (life < (after_change ? 2.0 : 1.5)) {
                warning = std::string("The Effective Life of this asset is less than ") +
                          (after_change ? "2" : "1.5") + " years and may be in error.";
            }
        } else if (method == kMethodPrimeCost && life < 1) {
            warning = "The Effective Life of this asset is less than 1 year and may be in error.";
        }
        if (!warning.empty()) file_->prompter().Inform(warning);
        double& stored_life =
            book ? a.fAsset_Book_Depreciation_Life : a.fAsset_Tax_Depreciation_Life;
        double& rate = book ? a.fAsset_Book_Depreciation_Rate : a.fAsset_Tax_Depreciation_Rate;
        stored_life = life;
        // The rate follows the new life, and the side's life history is cut back to one entry at
        // the date in service.
        rate = RateFromLife(method, rate, life, date);
        ReplaceLifeHistory(book_tax);
        Recalculate();
        return {};
    });
    if (outcome.ok && !warning.empty()) {
        outcome.message = warning;
        outcome.focus = field;
    }
    return outcome;
}

AssetEditOutcome AssetEditor::SetRate(int book_tax, double rate) {
    const bool book = book_tax == kBookSide;
    const std::string field = "Asset_" + SideName(book_tax) + "_Depreciation_Rate";
    return Run([&]() -> AssetEditOutcome {
        if (auto refused = RefuseUnlessPanelEditable(field)) return *refused;
        const AssetFormSide side = book ? Form().book : Form().tax;
        if (!side.rate_editable) {
            return Refuse(
                "The rate of this side is worked out from its life; enter the life, or "
                "change the rate type to RATE first.",
                field);
        }
        // A rate above 100 or below zero is refused, and zero is refused as not entered. Unlike
        // SetLife, the life history is left as it was; only the stored life is worked out from the
        // new rate.
        if (rate > 100) return Refuse("Depreciation Rate cannot be more than 100%.", field);
        if (rate < 0) return Refuse("Depreciation Rate cannot be less than 0%.", field);
        if (rate == 0) return Refuse("Please enter Depreciation Rate.", field);
        TAsset& a = asset_;
        const int method =
            book ? a.fAsset_Book_Depreciation_Method : a.fAsset_Tax_Depreciation_Method;
        double& life = book ? a.fAsset_Book_Depreciation_Life : a.fAsset_Tax_Depreciation_Life;
        (book ? a.fAsset_Book_Depreciation_Rate : a.fAsset_Tax_Depreciation_Rate) = rate;
        life = LifeFromRate(method, life, rate, a.fAsset_Date_Acquired);
        Recalculate();
        return {};
    });
}

AssetEditOutcome AssetEditor::SetCalculated(int book_tax, int convention) {
    const bool book = book_tax == kBookSide;
    const std::string field = "Asset_" + SideName(book_tax) + "_Depreciation_Calculated";
    return Run([&]() -> AssetEditOutcome {
        if (auto refused = RefuseUnlessPanelEditable(field)) return *refused;
        const AssetFormSide side = book ? Form().book : Form().tax;
        if (!side.rate_and_life) {
            return Refuse("Only Diminishing Value and Prime Cost are apportioned.", field);
        }
        // A convention is accepted when ConventionName gives it a non-empty name.
        if (ConventionName(convention).empty()) {
            return Refuse("Depreciation is calculated Daily, End Month, Mid Month or Full Month.",
                          field);
        }
        (book ? asset_.fAsset_Book_Depreciation_Calculated
              : asset_.fAsset_Tax_Depreciation_Calculated) = convention;
        Recalculate();
        return {};
    });
}

AssetEditOutcome AssetEditor::SetPrivateUse(double percent) {
    const std::string field = "Asset_Private_Use";
    return Run([&]() -> AssetEditOutcome {
        // A percentage out of range is wrong whatever the panel shows.
        if (percent < 0 || percent > 100) {
            return Refuse("Please enter percentage value between 0% and 100%", field);
        }
        if (auto refused = RefuseUnlessPanelEditable(field)) return *refused;
        if (!Form().private_use_shown) {
            return Refuse(
                "Private use is entered for a tax method of Diminishing Value, Prime "
                "Cost or a small business pool.",
                field);
        }
        if (percent == asset_.fAsset_Private_Use) return {};
        asset_.fAsset_Private_Use = percent;
        Recalculate();
        return {};
    });
}

// The prior depreciation is the cost less the opening balance. Recalculate is not called here; it
// would replace these figures through CalcBookOWDV and CalcTaxOWDV.
AssetEditOutcome AssetEditor::SetOpeningBalance(int book_tax, Money opening) {
    const bool book = book_tax == kBookSide;
    const std::string field = book ? "Asset_Book_OWDV" : "Asset_Tax_OWDV";
    return Run([&]() -> AssetEditOutcome {
        if (auto refused = RefuseUnlessPanelEditable(field)) return *refused;
        const AssetForm form = Form();
        if (!(book ? form.book : form.tax).opening_editable) {
            return Refuse(
                "An opening balance is entered for an asset in service before the financial year "
                "starts and depreciated by Diminishing Value or Prime Cost.",
                field);
        }
        TAsset& a = asset_;
        const Money cost = a.fAsset_Cost;
        if (opening > cost)
            return Refuse("Opening Balance cannot be greater than Asset Cost.", field);
        if (opening < Money()) return Refuse("Opening Balance cannot be less than 0.", field);
        const Money prior = cost - opening;
        if (book) {
            a.fAsset_Book_OWDV = opening;
            a.fAsset_Book_Prior_Depn = prior;
        } else {
            a.fAsset_Tax_OWDV = opening;
            a.fAsset_Tax_Prior_Depn = prior;
            const Money limit = a.fAsset_Cost_Limit;
            // The notional opening scales the prior depreciation by cost limit over cost. For
            // example, cost 80,000, limit 60,000 and opening 50,000 give prior 30,000 and share
            // 0.75, so notional is 60,000 − 22,500 = 37,500. A zero cost forces the opening to
            // zero and leaves the notional at the limit.
            const long double share =
                cost.IsZero() ? 0.0L : limit.ToLongDouble() / cost.ToLongDouble();
            a.fAsset_Tax_OWDV_Notional = limit - RoundToCents(prior * share);
            // When the claimable field is hidden, all of the prior depreciation counts as
            // claimable.
            if (!form.claimable_shown) a.fAsset_Tax_Prior_Claimable = prior;
        }
        a.fIsDirtyValues = true;
        return {};
    });
}

AssetEditOutcome AssetEditor::SetClaimablePrior(Money claimable) {
    const std::string field = "Asset_Tax_Prior_Claimable";
    return Run([&]() -> AssetEditOutcome {
        if (auto refused = RefuseUnlessPanelEditable(field)) return *refused;
        if (!Form().claimable_shown) {
            return Refuse(
                "The claimable prior depreciation is entered for an asset in service "
                "before the financial year starts with private use or a car limit.",
                field);
        }
        // The claimable prior depreciation is capped by the cost limit; no recalculation follows.
        if (claimable > asset_.fAsset_Cost_Limit) {
            return Refuse(
                "Prior Claimable Depreciation cannot be greater than Asset Depreciable Value.",
                field);
        }
        asset_.fAsset_Tax_Prior_Claimable = claimable;
        asset_.fIsDirtyValues = true;
        return {};
    });
}

AssetEditOutcome AssetEditor::SetYearPooled(int year) {
    const std::string field = "Asset_Date_Pooled";
    return Run([&]() -> AssetEditOutcome {
        if (auto refused = RefuseUnlessPanelEditable(field)) return *refused;
        if (!Form().year_pooled_shown) {
            return Refuse(
                "The year pooled is entered for an asset of an earlier year in the low "
                "value pool.",
                field);
        }
        if (year == 0) return Refuse("Enter Year Pooled", field);
        const CompanyFileState& state = file_->State();
        // The earliest year accepted is the year the pool was opened, stored in tblSystem.
        const int start_year = static_cast<int>(
            file_->LookupInteger("SELECT System_Pooling_Start_Year FROM tblSystem"));
        if (year < start_year) {
            return Refuse("Year Pooled cannot be prior to year when pool was opened.", field);
        }
        TAsset& a = asset_;
        const Date acquired = a.fAsset_Date_Acquired;
        // The pooled date is the start of the financial year labelled by year, with years starting
        // the month after EndMonth. If that is the start of the year the asset went into service,
        // the date in service is used instead, so an asset pooled in its first year pools from its
        // service date.
        Date pooled = FinYearStartOf(year, state.EndMonth + 1);
        if (acquired.IsEntered() && pooled == TAsset::FinYearOf(acquired, state.FirstMonth).start) {
            pooled = acquired;
        }
        if (pooled == a.fAsset_Date_Pooled) return {};
        if (pooled > state.FinYearEnd) {
            return Refuse(
                "The year you have entered is after the financial year end date and may be in "
                "error.",
                field);
        }
        // Checked after that adjustment, so only a year before the asset's service year fails
        // here.
        if (pooled < acquired) {
            return Refuse("Year Pooled cannot be earlier than Asset In-Service Date.", field);
        }
        a.fAsset_Date_Pooled = pooled;
        // The amount pooled is the cost less its private-use share, rounded to cents. For example,
        // cost 1,000 with 20% private use pools 800 and leaves 200 as the private amount.
        a.fAsset_Amount_Pooled =
            RoundToCents(a.fAsset_Cost * ((100.0L - a.fAsset_Private_Use) / 100.0L));
        a.fPrivateAmount = a.fAsset_Cost - a.fAsset_Amount_Pooled;
        a.fIsDirtyValues = true;
        return {};
    });
}

AssetEditOutcome AssetEditor::SetPooledAmount(Money amount) {
    const std::string field = "Asset_Amount_Pooled";
    return Run([&]() -> AssetEditOutcome {
        if (auto refused = RefuseUnlessPanelEditable(field)) return *refused;
        if (!Form().pooled_amount_shown) {
            return Refuse("The amount pooled is entered with the year pooled.", field);
        }
        // The amount is bounded by the acquisition cost and by the file's pooling limit; no
        // recalculation follows.
        if (amount > asset_.fAsset_Cost) {
            return Refuse("Amount pooled cannot be greater than acquisition cost.", field);
        }
        const Money limit = file_->State().PoolingLimit;
        if (amount > limit) {
            return Refuse("Amount pooled cannot be greater than Pool Limit (" +
                              FormatMoney(limit, "$#,0.00") + ")",
                          field);
        }
        asset_.fAsset_Amount_Pooled = amount;
        asset_.fIsDirtyValues = true;
        return {};
    });
}

AssetEditOutcome AssetEditor::SetFlag(AssetFlag flag, bool on) {
    return Run([&]() -> AssetEditOutcome {
        TAsset& a = asset_;
        // A header refuses every flag, with an empty field for the focus.
        if (a.IsHeader()) return Refuse(kHeaderFields, "");
        switch (flag) {
            case AssetFlag::Retain:
                a.fAsset_Retain = on;
                return {};
            case AssetFlag::PooledInFuture:
                // Turning the flag off is always allowed; turning it on needs the future-pooling
                // box to be shown.
                if (on && !Form().future_pooling_shown) {
                    return Refuse(
                        "Only an asset depreciated by Diminishing Value with a value "
                        "above the pool limit can join the Low Value Pool later.",
                        "Asset_Pooled_In_Future");
                }
                a.fAsset_Pooled_In_Future = on;
                return {};
            case AssetFlag::AcceleratedDepreciation:
            case AssetFlag::EnergyIncentiveBonus: {
                const bool accelerated = flag == AssetFlag::AcceleratedDepreciation;
                const std::string field = accelerated ? "Asset_Use_Accelerated_Depreciation"
                                                      : "Asset_Use_Energy_Incentive_Bonus";
                // The two bonus flags need an editable panel and are followed by a full
                // recalculation.
                if (auto refused = RefuseUnlessPanelEditable(field)) return *refused;
                (accelerated ? a.fAsset_Use_Accelerated_Depreciation
                             : a.fAsset_Use_Energy_Incentive_Bonus) = on;
                Recalculate();
                return {};
            }
            case AssetFlag::CapitalWorks:
            case AssetFlag::FuelEfficient:
            case AssetFlag::CommercialVehicle: {
                const bool building = flag == AssetFlag::CapitalWorks;
                const std::string field = building ? "Asset_Capital_Works"
                                          : flag == AssetFlag::FuelEfficient
                                              ? "Asset_Fuel_Efficient"
                                              : "Asset_Vehicle_Commercial";
                if (!Form().group_type_flags_editable) return Refuse(kValuesFixed, field);
                bool& value = building                           ? a.fAsset_Capital_Works
                              : flag == AssetFlag::FuelEfficient ? a.fAsset_Fuel_Efficient
                                                                 : a.fAsset_Vehicle_Commercial;
                if (value == on) return {};
                // For a saved asset in service before the current year, the person is warned that
                // historical depreciation and opening values may be recalculated. The change still
                // goes ahead.
                if (a.fEditStatus == TEditStatus::esEdit && a.fAsset_In_Service &&
                    a.fAsset_Date_Acquired < file_->State().FinYearStart) {
                    file_->prompter().Inform(
                        std::string("WARNING.\nChanging attributes of a ") +
                        (building ? "Building or Capital Works " : "Motor Vehicle ") +
                        "asset may result in recalculating historical depreciation and may "
                        "change Open Written Values of the asset.\nIf you have modified Open "
                        "Written Values, you need to set them again.");
                }
                value = on;
                Recalculate();
                return {};
            }
        }
        // A flag value outside the listed cases succeeds with nothing changed.
        return {};
    });
}

// ------------------------------------------------------------------ other pages

AssetEditOutcome AssetEditor::SetCard(int card_type, int64_t card_seq) {
    // Each slot ties a card type to its column name, its key member and its loaded card member, so
    // one loop handles all five kinds of card.
    struct Slot {
        int type;
        const char* column;
        int64_t TAsset::*seq;
        TCard TAsset::*card;
    };
    static const Slot kSlots[] = {
        {kCardLocation, "Asset_Location_Seq", &TAsset::fAsset_Location_Seq, &TAsset::fLocation},
        {kCardCostCentre, "Asset_CostCentre_Seq", &TAsset::fAsset_CostCentre_Seq,
         &TAsset::fCostCentre},
        {kCardVendor, "Asset_Vendor_Seq", &TAsset::fAsset_Vendor_Seq, &TAsset::fVendor},
        {kCardCustodian, "Asset_Custodian_Seq", &TAsset::fAsset_Custodian_Seq, &TAsset::fCustodian},
        {kCardServiceProvider, "Asset_ServiceProvider_Seq", &TAsset::fAsset_ServiceProvider_Seq,
         &TAsset::fServiceProvider},
    };
    return Run([&]() -> AssetEditOutcome {
        for (const Slot& slot : kSlots) {
            if (slot.type != card_type) continue;
            if (asset_.IsHeader()) return Refuse(kHeaderFields, slot.column);
            TCard card;
            // A nonzero key must name a card of the same type; zero clears the link, and the card
            // member is loaded with key zero.
            if (card_seq != 0 &&
                (!card.LoadFromFile(*file_, card_seq) || card.fCard_Type != card_type)) {
                return Refuse("There is no " + CardTypeText(card_type) + " card with the key " +
                                  std::to_string(card_seq) + ".",
                              slot.column);
            }
            asset_.*slot.seq = card_seq;
            (asset_.*slot.card).LoadFromFile(*file_, card_seq);
            return {};
        }
        // A card type not in the table is refused with an empty field.
        return Refuse("An asset has no card of type " + std::to_string(card_type) + ".", "");
    });
}

AssetEditOutcome AssetEditor::SetCustomList(int list, int64_t entry_seq) {
    const std::string field = "Asset_CustomList_" + std::to_string(list) + "_Seq";
    return Run([&]() -> AssetEditOutcome {
        if (asset_.IsHeader()) return Refuse(kHeaderFields, field);
        // Lists are numbered 1 to 3 and indexed at list − 1 in the two member tables. An entry
        // must belong to the list it is set for.
        if (list < 1 || list > 3) return Refuse("There are three custom lists.", field);
        TCustomList entry;
        if (entry_seq != 0 &&
            (!entry.LoadFromFile(*file_, entry_seq) || entry.fCustomList_Number != list)) {
            return Refuse("There is no entry with the key " + std::to_string(entry_seq) +
                              " in custom list " + std::to_string(list) + ".",
                          field);
        }
        int64_t TAsset::*seqs[] = {&TAsset::fAsset_CustomList_1_Seq,
                                   &TAsset::fAsset_CustomList_2_Seq,
                                   &TAsset::fAsset_CustomList_3_Seq};
        TCustomList TAsset::*entries[] = {&TAsset::fCustomList_1, &TAsset::fCustomList_2,
                                          &TAsset::fCustomList_3};
        asset_.*seqs[list - 1] = entry_seq;
        (asset_.*entries[list - 1]).LoadFromFile(*file_, entry_seq);
        return {};
    });
}

AssetEditOutcome AssetEditor::SetText(const std::string& column, const std::string& text) {
    static const std::set<std::string, std::less<>> kHeaderTexts = {"Asset_Notes", "Asset_Picture"};
    static const std::set<std::string, std::less<>> kTexts = {
        "Asset_Serial_No",     "Asset_CustomField_1",   "Asset_CustomField_2",
        "Asset_CustomField_3", "Asset_Service_Contact", "Asset_Notes",
        "Asset_Picture",       "Asset_BarCode"};
    return Run([&]() -> AssetEditOutcome {
        const AssetColumn* found = FindAssetColumn(column);
        // Only these eight columns are accepted as text. A header may set only its notes and its
        // picture.
        if (found == nullptr || kTexts.count(found->name) == 0) {
            return Refuse(column + " is not a text field of the asset screen.", column);
        }
        if (asset_.IsHeader() && kHeaderTexts.count(found->name) == 0) {
            return Refuse(kHeaderFields, column);
        }
        SetAssetField(asset_, *found, text);
        return {};
    });
}

AssetEditOutcome AssetEditor::SetDate(const std::string& column, Date date) {
    return Run([&]() -> AssetEditOutcome {
        const AssetColumn* found = FindAssetColumn(column);
        if (found == nullptr ||
            (found->name != "Asset_Warranty_Date" && found->name != "Asset_Next_Service_Due")) {
            return Refuse(column + " is not a date of the asset's details.", column);
        }
        if (asset_.IsHeader()) return Refuse(kHeaderFields, column);
        // A blank date is stored as not entered; an entered date is cut down to its day.
        SetAssetField(asset_, *found, date.IsEntered() ? date.DateOnly() : Date::NotEntered());
        return {};
    });
}

AssetEditOutcome AssetEditor::SetMarketValue(Money value) {
    return Run([&]() -> AssetEditOutcome {
        if (asset_.IsHeader()) return Refuse(kHeaderFields, "Asset_Replacement_Value");
        asset_.fAsset_Replacement_Value = value;
        return {};
    });
}

AssetEditOutcome AssetEditor::SetPictureStyle(int style) {
    return Run([&]() -> AssetEditOutcome {
        // Only styles 0 to 5 are accepted.
        if (style < 0 || style > 5) {
            return Refuse("The picture style is 0 (stretch) to 5 (25%).", "Asset_Picture_Style");
        }
        asset_.fAsset_Picture_Style = style;
        return {};
    });
}

AssetEditOutcome AssetEditor::SetPolicy(int64_t policy_seq) {
    return Run([&]() -> AssetEditOutcome {
        if (asset_.IsHeader()) return Refuse(kHeaderFields, "Asset_Policy_Seq");
        // A nonzero key must exist in tblPolicy; zero clears the policy.
        if (policy_seq != 0 &&
            file_->LookupInteger("SELECT COUNT(*) FROM tblPolicy WHERE Policy_Seq = ?",
                                 policy_seq) == 0) {
            return Refuse(
                "There is no insurance policy with the key " + std::to_string(policy_seq) + ".",
                "Asset_Policy_Seq");
        }
        asset_.fAsset_Policy_Seq = policy_seq;
        return {};
    });
}

// ------------------------------------------------------------------ buttons

AssetEditOutcome AssetEditor::Ok() {
    AssetEditOutcome outcome;
    // The checks run in order and stop at the first failure: details against the screen's
    // controls, then CanSaveToFile, then the save itself. None of these go through Run, so a
    // failure leaves the asset as it stands. On success edited_ is cleared and group_chosen_
    // matches the saved group.
    const AssetCheck entered = asset_.AllDetailsEntered(AssetScreenControlsFor(asset_));
    if (!entered) return {false, entered.message, entered.field, {}};
    const AssetCheck can = asset_.CanSaveToFile(false);
    if (!can) return {false, can.message, can.field, {}};
    const RecordResult saved = asset_.SaveToFile();
    if (!saved.ok) return {false, saved.message, "", {}};
    edited_ = false;
    group_chosen_ = asset_.fAsset_Group_Seq;
    return outcome;
}

AssetEditOutcome AssetEditor::SaveForCopying() {
    // Only a saved asset that has not been rolled can be copied. CanSaveToFile(true) is checked
    // even when there is nothing to save.
    if (asset_.fEditStatus != TEditStatus::esEdit || asset_.fAsset_Seq == 0) {
        return Refuse("Please select an Asset for Copying.", "Asset_ID");
    }
    if (asset_.fAsset_Rolled) {
        return Refuse("Historical assets cannot be copied after processing End of Year.",
                      "Asset_ID");
    }
    const AssetCheck can = asset_.CanSaveToFile(true);
    if (!can) return {false, can.message, can.field, {}};
    // Changes made before copying are saved first; an asset as loaded has none.
    if (edited_) {
        const RecordResult saved = asset_.SaveToFile();
        if (!saved.ok) return {false, saved.message, "", {}};
        edited_ = false;
    }
    return {};
}

AssetEditOutcome AssetEditor::Copy() {
    if (AssetEditOutcome saved = SaveForCopying(); !saved.ok) return saved;
    // Copy goes through Run, so the columns Copy changes are listed. Focus moves to the name when
    // auto numbering is on, otherwise to the ID.
    return Run([&]() -> AssetEditOutcome {
        asset_.Copy();
        group_chosen_ = asset_.fAsset_Group_Seq;
        AssetEditOutcome outcome;
        const bool auto_numbering =
            file_->LookupInteger("SELECT System_Auto_Numbering FROM tblSystem") == 1;
        outcome.focus = auto_numbering ? "Asset_Description" : "Asset_ID";
        return outcome;
    });
}

AssetEditOutcome AssetEditor::Delete(bool maintenance_mode) {
    // CanDeleteAsset asks its questions and checks the delete right; a refusal or a failed delete
    // leaves the asset loaded. After a delete, the editor starts a new asset.
    const AssetCheck can = CanDeleteAsset(asset_, maintenance_mode);
    if (!can) return {false, can.message, can.field, {}};
    const RecordResult deleted = asset_.Delete();
    if (!deleted.ok) return {false, deleted.message, "", {}};
    OpenNew();
    return {};
}

}  // namespace quillfen
