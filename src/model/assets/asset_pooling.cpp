/*
 * Maps a tax depreciation method to a pool type and fills in the date pooled, amount pooled and
 * private amount for that type. CalculatePooledAmount reads the flag and type that SetAssetPooling
 * sets. After a method change, SetAssetPooling must run first for the amounts to follow.
 */
#include "model/assets/asset_pooling.h"

#include "common/limits.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {
namespace {

// kPoolGeneral and kPoolLongLife come with the private-use list.
constexpr int kPoolLowValue = -1;
constexpr int kPoolSoftware = -4;

// The business part of a value entering a pool.
Money BusinessPart(Money value, double private_use) {
    // Private use is a percentage: 1,000.00 at 25 gives 750.00, and the caller keeps the 250.00
    // difference as private.
    return RoundToCents(value * ((100.0L - private_use) / 100.0L));
}

}  // namespace

int PoolTypeOfMethod(int tax_method) {
    switch (tax_method) {
        case kMethodPooledLowValue:
            return kPoolLowValue;
        case kMethodPooledGeneral:
            return kPoolGeneral;
        case kMethodPooledLongLife:
            return kPoolLongLife;
        case kMethodPooledSoftware:
            return kPoolSoftware;
        default:
            return 0;
    }
}

void SetAssetPooling(TAsset& asset) {
    asset.fAsset_Pool_Type = PoolTypeOfMethod(asset.fAsset_Tax_Depreciation_Method);
    asset.fAsset_Pooled = asset.fAsset_Pool_Type != 0;
}

void CalculatePooledAmount(TAsset& asset) {
    // While importing, the stored figures stay as they are and nothing is marked dirty.
    if (asset.fImporting) return;
    asset.fAsset_Amount_Pooled = Money();
    asset.fIsDirtyValues = true;
    const Date acquired = asset.fAsset_Date_Acquired;
    Money base = asset.fAsset_Cost;
    switch (asset.fAsset_Pooled ? asset.fAsset_Pool_Type : 0) {
        case kPoolSoftware:
            // Software always takes the acquisition date and the full cost, with no private part,
            // even over a date pooled already set.
            asset.fAsset_Date_Pooled = acquired;
            asset.fAsset_Amount_Pooled = asset.fAsset_Cost;
            asset.fPrivateAmount = Money();
            return;
        case kPoolGeneral:
        case kPoolLongLife: {
            if (!asset.fAsset_Date_Pooled.IsEntered()) asset.fAsset_Date_Pooled = acquired;
            const Money limit = asset.IsMotorVehicle() ? CarLimit(acquired) : Money();
            // A car dearer than the limit pools the business part of the limit: cost 80,000, limit
            // 60,000 and 10% private give 54,000 pooled and 6,000 private.
            if (!limit.IsZero() && limit < asset.fAsset_Cost) {
                asset.fAsset_Amount_Pooled = BusinessPart(limit, asset.fAsset_Private_Use);
                asset.fPrivateAmount = limit - asset.fAsset_Amount_Pooled;
                return;
            }
            break;
        }
        case kPoolLowValue:
            // An asset acquired before the financial year start enters the pool at that start with
            // fAsset_Tax_OWDV instead of its cost.
            if (acquired.IsEntered() && acquired < asset.File().State().FinYearStart) {
                if (!asset.fAsset_Date_Pooled.IsEntered()) {
                    asset.fAsset_Date_Pooled = asset.File().State().FinYearStart;
                }
                base = asset.fAsset_Tax_OWDV;
            } else if (!asset.fAsset_Date_Pooled.IsEntered()) {
                asset.fAsset_Date_Pooled = acquired;
            }
            break;
        default:
            asset.fAsset_Date_Pooled = Date::NotEntered();
            asset.fPrivateAmount = Money();
            return;
    }
    asset.fAsset_Amount_Pooled = BusinessPart(base, asset.fAsset_Private_Use);
    asset.fPrivateAmount = base - asset.fAsset_Amount_Pooled;
}

}  // namespace quillfen
