#pragma once
// The asset entry screen's rules without the window: one operation per field change
// and per button, each running the screen's handler for it (its checks in order, with
// their messages through the file's prompter) and the recalculation that follows, so
// that the figures the record holds are always those the depreciation engine works
// out. The desktop window and the command line both drive it, field by field in page
// order, and so cannot disagree.
//
// A refused change leaves the record as it was and names the field to return to.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/date.h"
#include "common/money.h"
#include "model/assets/asset.h"
#include "model/assets/asset_edit_outcome.h"
#include "model/assets/asset_form.h"

namespace quillfen {

class CompanyFile;

enum class AssetEditorStatus { New, Edit, Copy };

// The check boxes of the depreciation panel and of the first page.
enum class AssetFlag {
    PooledInFuture,           // "Include in Low Value Pool when ..."
    AcceleratedDepreciation,  // "Use Accelerated Depreciation for this Asset"
    EnergyIncentiveBonus,     // "Use Business Energy Incentive Bonus ..."
    CapitalWorks,             // "This is a Building or Capital Works Asset"
    FuelEfficient,            // "This is a Fuel Efficient Vehicle"
    CommercialVehicle,        // "This is a Commercial Vehicle"
    Retain,                   // "Retain After Rollover"
};

class AssetEditor {
  public:
    explicit AssetEditor(CompanyFile& file);

    TAsset& Asset() { return asset_; }
    const TAsset& Asset() const { return asset_; }
    AssetEditorStatus Status() const;
    // What the screen shows and offers now.
    AssetForm Form() { return AssetFormFor(asset_); }
    // The group chosen on the first page; the asset takes it when the page is left.
    int64_t ChosenGroup() const { return group_chosen_; }

    // Opening: a new asset (key 0), or a saved one displayed as the screen does.
    void OpenNew();
    bool Open(int64_t asset_seq);

    // Asset Profile.
    AssetEditOutcome SetKind(int asset_type);
    // An ID that names another asset is refused unless `open_other`, when that asset is
    // opened in place of this one (as typing it on the screen does).
    AssetEditOutcome SetID(const std::string& id, bool open_other = false);
    AssetEditOutcome SetName(const std::string& name);
    AssetEditOutcome SetHeader(int64_t header_seq);
    AssetEditOutcome SetGroup(int64_t group_seq);
    // Turning from the first page: the first-page checks and the group's settings.
    AssetEditOutcome LeaveFirstPage();

    // Acquisition & Depreciation.
    AssetEditOutcome SetPurchasePrice(Money price);
    AssetEditOutcome SetTaxCode(int64_t tax_seq);
    AssetEditOutcome SetTaxInclusive(bool inclusive);
    AssetEditOutcome SetPurchaseDate(Date date);
    AssetEditOutcome SetInService(bool in_service);
    AssetEditOutcome SetDateInService(Date date);
    AssetEditOutcome SetMethod(int book_tax, int method);
    AssetEditOutcome SetRateType(int book_tax, int rate_type);
    AssetEditOutcome SetLife(int book_tax, double life);
    AssetEditOutcome SetRate(int book_tax, double rate);
    AssetEditOutcome SetCalculated(int book_tax, int convention);
    // New Zealand files: the arrow beside a method on the read-only panel, offered while
    // the side's method is "Diminishing Value" or "Prime Cost", switches it to the other
    // after a warning question (No changes nothing).
    bool MethodSwitchOffered(int book_tax);
    AssetEditOutcome SwitchMethod(int book_tax);
    AssetEditOutcome SetPrivateUse(double percent);
    AssetEditOutcome SetOpeningBalance(int book_tax, Money opening);
    AssetEditOutcome SetClaimablePrior(Money claimable);
    AssetEditOutcome SetYearPooled(int year);
    AssetEditOutcome SetPooledAmount(Money amount);
    AssetEditOutcome SetFlag(AssetFlag flag, bool on);

    // Asset Details, Service Details, Insurance, Notes.
    AssetEditOutcome SetCard(int card_type, int64_t card_seq);
    AssetEditOutcome SetCustomList(int list, int64_t entry_seq);
    // Serial number, custom fields, contract number, notes, picture (by column name).
    AssetEditOutcome SetText(const std::string& column, const std::string& text);
    // Warranty date and next service due.
    AssetEditOutcome SetDate(const std::string& column, Date date);
    AssetEditOutcome SetMarketValue(Money value);
    // 0 "&Stretch" ... 5 "&25%".
    AssetEditOutcome SetPictureStyle(int style);
    AssetEditOutcome SetPolicy(int64_t policy_seq);

    // Buttons.
    AssetEditOutcome Ok();
    // Copy's checks and the save of changes made before copying; Copy then turns the
    // record into a copy of itself, while the bulk copy makes its copies from the saved
    // asset.
    AssetEditOutcome SaveForCopying();
    AssetEditOutcome Copy();
    AssetEditOutcome Delete(bool maintenance_mode = false);

    // The recalculation sequence: cost, methods offered and chosen, opening values,
    // pooling.
    void Recalculate();

  private:
    // Runs a handler and reports the columns it moved; a refusal puts the record back.
    AssetEditOutcome Run(const std::function<AssetEditOutcome()>& handler);
    AssetEditOutcome Refuse(const std::string& message, const std::string& field);
    AssetEditOutcome Warn(const std::string& message, const std::string& field);
    // The checks the purchase and in-service dates share after their own.
    std::optional<AssetEditOutcome> CheckHistoricalDate(Date date, const std::string& field);
    // Both sides converted again when the date crosses 10 May 2006 or is the first one.
    void ConvertForNewDate(Date previous, Date date);
    // The tax code for a date when the asset has none yet.
    void LoadDefaultTaxIfNone();
    void ReplaceLifeHistory(int book_tax);
    // The side takes the method, its figure not entered derived again.
    void ApplyMethod(int book_tax, int method);
    // The tax method's figure not entered, derived as picking the method derives it.
    void DeriveTaxRateOrLife();
    std::optional<AssetEditOutcome> RefuseUnlessPanelEditable(const std::string& field);

    CompanyFile* file_;
    TAsset asset_;
    int64_t group_chosen_ = 0;  // the group lookup's key until the first page is left
    bool edited_ = false;       // a change since the asset was opened or saved
};

}  // namespace quillfen
