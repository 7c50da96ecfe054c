// The amounts of a transaction: the net and tax parts of the typed amount, the book
// and tax gains or losses with their claimable and private-use parts, the balancing
// offset of an involuntary disposal, the new values after a cost or tax adjustment and
// the pool balances after a pooled sale or adjustment.

#include <cmath>

#include "common/countries.h"
#include "data/company_file.h"
#include "model/depreciation/depreciation_settings.h"
#include "transactions/transaction.h"
#include "transactions/transaction_types.h"

namespace quillfen {

namespace {

long double Raw(Money value) {
    return static_cast<long double>(value.Raw());
}

// A product or quotient of money worked out in full, then brought to whole cents.
Money Cents(long double ten_thousandths) {
    return RoundToCents(Money::FromRawRounded(ten_thousandths));
}

// The part of an amount that is not private use, to the ten-thousandth.
Money BusinessPart(Money amount, double private_use) {
    return Money::FromRawRounded(Raw(amount) * (100.0L - private_use) / 100.0L);
}

// The part of an amount that is private use, to the cent.
Money PrivatePart(Money amount, double private_use) {
    return Cents(Raw(amount) * private_use / 100.0L);
}

Money Max0(Money value) {
    return value < Money() ? Money() : value;
}

bool IsSet(Date date) {
    return date.IsEntered() && date.Serial() != 0;
}

const Date kGSTStart = Date::FromYMD(2000, 7, 1);
const Date kIndexationEnd = Date::FromYMD(1999, 9, 21);

}  // namespace

bool TTransaction::CarriesTax(int type) {
    switch (type) {
        case kTranVoluntaryDisposal:
        case kTranInvoluntaryDisposal:
        case kTranLowValuePoolDisposal:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal:
        case kTranCostAdjustment:
        case kTranPooledCostAdjustment: return true;
        default: return false;
    }
}

void TTransaction::CalculateSaleAmount() {
    const Money typed = fTransactionAmountDisplayed;
    const long double rate = fTax.fTax_Rate;
    // Types without a tax entry carry no tax whatever code was chosen before; a
    // negative rate is refused by the screen and would divide by zero at -100.
    if (!IsSet(fTransactionDate) || fTransactionDate < kGSTStart || !CarriesTax(fTransactionType) ||
        rate < 0) {
        fTransactionAmount = typed;
        fTransactionTaxAmount = Money();
        return;
    }
    if (fTaxInclusive) {
        fTransactionAmount = Cents(Raw(typed) * 100.0L / (rate + 100.0L));
        fTransactionTaxAmount = typed - fTransactionAmount;
    } else {
        fTransactionAmount = typed;
        fTransactionTaxAmount = Cents(Raw(typed) * rate / 100.0L);
    }
}

bool TTransaction::BalancingOffsetPossible() const {
    const int method = fAsset.fAsset_Tax_Depreciation_Method;
    return fTransactionType == kTranInvoluntaryDisposal &&
           fAsset.fGroup.fGroup_Type != kGroupBuildings &&
           (method == kMethodDiminishingValue || method == kMethodPrimeCost) &&
           fTaxGainLoss > Money();
}

Money TTransaction::DisposalWDV() const {
    return fAsset.GetAsset_Tax_WDV_4_Country();
}

void TTransaction::CalculateAllAmounts() {
    file_->ExecuteSQL("DELETE FROM tblHistory WHERE History_Temp = 1");

    // Every result is worked out afresh, so that nothing of an earlier type, date or
    // amount survives a change.
    fBookGainLoss = Money();
    fAdjustedSaleAmount = Money();
    fPrivateUseAdjustment = Money();
    fClosingBalance = Money();
    fTaxGainLoss = Money();
    fAssessableGain = Money();
    fCapitalGain = Money();
    fIndexedGain = Money();
    fSECValue = Money();
    fDepreciationSECValue = Money();
    fNewCostSEC = Money();
    fBookNewOWDVSEC = Money();
    fTaxNewCostSEC = Money();
    fTaxNewOWDVSEC = Money();
    if (!IsSet(fTransactionDate)) return;

    const TAsset& a = fAsset;
    const int type = fTransactionType;
    const Money net = fTransactionAmount;
    const Money tax = fTransactionTaxAmount;
    const double private_use = a.fAsset_Private_Use;
    const CompanyFileState& state = file_->State();

    switch (type) {
        case kTranVoluntaryDisposal:
        case kTranInvoluntaryDisposal:
        case kTranLowValuePoolDisposal:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal: fBookGainLoss = net - a.fAsset_Book_WDV; break;
        case kTranWriteOff: fBookGainLoss = -a.fAsset_Book_WDV; break;
        default: break;
    }
    fAdjustedSaleAmount = net;

    if (type == kTranLowValuePoolDisposal) {
        ApplyPoolSale(private_use);
        fCapitalGain = PrivatePart(fAdjustedSaleAmount - a.GetCost_Or_Cost_Limit(), private_use);
    }

    // Disposals and write-offs are measured in every year: their tax journals are
    // posted in earlier years too.
    if (type == kTranVoluntaryDisposal || type == kTranInvoluntaryDisposal) {
        fTaxGainLoss = fAdjustedSaleAmount - DisposalWDV();
        fAssessableGain = BusinessPart(fTaxGainLoss, private_use);
        if (type == kTranInvoluntaryDisposal) CalculateBalancingOffset();
    } else if (type == kTranWriteOff) {
        fTaxGainLoss = -DisposalWDV();
        fAssessableGain = BusinessPart(fTaxGainLoss, private_use);
        fAdditionalGain = Money();
        fApplyBalancingCharge = false;
    }
    if (!fApplyBalancingCharge) ClearBalancingOffset();

    // A cost adjustment is offered in earlier years too (for an asset not yet in
    // service), and the screen checks its new values before posting.
    if (type == kTranCostAdjustment) {
        fSECValue = Cents(Raw(tax) * private_use / 100.0L + Raw(net));
        fNewCostSEC = a.fAsset_Cost + a.fAsset_SEC + a.fAsset_SEC_YTD + fSECValue;
        fTaxNewCostSEC = fNewCostSEC;
        // A reduction beyond the value it comes off is assessable.
        if (a.fAsset_Date_Acquired < state.FinYearStart) {
            fBookNewOWDVSEC = a.fAsset_Book_OWDV + a.fAsset_SEC_YTD + fSECValue;
            fTaxNewOWDVSEC = a.fAsset_Tax_OWDV + a.fAsset_SEC_YTD + fSECValue;
            fAssessableGain = Max0(-fSECValue - a.fAsset_Tax_OWDV);
        } else {
            fAssessableGain = Max0(-fSECValue - a.fAsset_Cost);
        }
    }

    if (!state.Regime.SBERules) return;

    switch (type) {
        case kTranGeneralPoolDisposal: ApplyPoolSale(a.GetAveragePrivateUseGeneral()); break;
        case kTranLongLifePoolDisposal: ApplyPoolSale(a.GetAveragePrivateUseLongLife()); break;
        case kTranPooledCostAdjustment: {
            const long double rate = PoolRate(true);
            fSECValue = Cents(Raw(tax) * private_use / 100.0L + Raw(net));
            fPrivateUseAdjustment = PrivatePart(fSECValue, private_use);
            fDepreciationSECValue = Cents(Raw(fSECValue - fPrivateUseAdjustment) * rate / 100.0L);
            fClosingBalance =
                fPoolOpeningBalance + fSECValue - fDepreciationSECValue - fPrivateUseAdjustment;
            fNewCostSEC = a.fAsset_Cost + a.fAsset_SEC + a.fAsset_SEC_YTD + fSECValue;
            // The opening value already holds the earlier years' adjustments.
            fBookNewOWDVSEC = a.fAsset_Book_OWDV + a.fAsset_SEC_YTD + fSECValue;
            break;
        }
        case kTranChangePrivateUse: {
            TPrivateUse& entry = fAsset.fPrivateUseList.fNewPrivateUse;
            entry.fPrivateUse_From = state.FinYearStart;
            entry.fPrivateUse_Private_Use = fNewPrivateUse;
            fAsset.fPrivateUseList.UpdatePrivateUse(*file_);
            fPrivateUseAdjustment = entry.fPrivateUse_Adjustment;
            break;
        }
        case kTranAdjustment: {
            const Money opening = a.fAsset_Tax_OWDV + a.fAsset_Adjustment_YTD;
            const Money typed = fTransactionAmountDisplayed;
            if (typed >= Money() || opening >= -typed) {
                fTaxNewOWDVSEC = opening + typed;
            } else {
                fAssessableGain = -typed - opening;
            }
            break;
        }
        case kTranPoolAdjustment:
            fSECValue = net;
            fDepreciationSECValue = Cents(Raw(fSECValue) * PoolRate(false) / 100.0L);
            fClosingBalance = fPoolOpeningBalance + fSECValue - fDepreciationSECValue;
            break;
        default: break;
    }
}

void TTransaction::ApplyPoolSale(double private_use) {
    fPrivateUseAdjustment = PrivatePart(fAdjustedSaleAmount, private_use);
    const Money proceeds = fAdjustedSaleAmount - fPrivateUseAdjustment;
    if (fPoolOpeningBalance > proceeds) {
        fClosingBalance = fPoolOpeningBalance - proceeds;
        fAssessableGain = Money();
    } else {
        fClosingBalance = Money();
        fAssessableGain = proceeds - fPoolOpeningBalance;
    }
}

void TTransaction::CalculateBalancingOffset() {
    const TAsset& a = fAsset;
    if (a.fGroup.fGroup_Type == kGroupBuildings) {
        fApplyBalancingCharge = false;
    } else if (!BalancingOffsetPossible()) {
        fApplyBalancingCharge = false;
        fIndexedGain = fAdditionalGain;
    } else {
        fIndexedGain = fAdditionalGain;
        if (fAdditionalGain > Money() && a.fAsset_Date_Acquired < kIndexationEnd) {
            // GetCostLimitToCost is 1 for a cost of 0 or no car limit.
            const Money cost = a.fAsset_Cost + a.fAsset_SEC + a.fAsset_SEC_YTD;
            const Money indexation = Money::FromRawRounded(
                Raw(a.fIndexedCost - cost) * static_cast<long double>(a.GetCostLimitToCost()));
            fIndexedGain = Max0(fAdditionalGain - indexation);
        }
    }
    if (fApplyBalancingCharge) {
        if (!fAssessableGainNet.IsZero()) {
            fAssessableGainNet = fAssessableGain - fNextYearRelief - fThisYearRelief;
        } else {
            fNextYearRelief = fAssessableGain - fThisYearRelief;
        }
    }
    fCapitalGain = a.fGroup.fGroup_Type == kGroupMotorVehicles
                       ? Money()
                       : PrivatePart(fAdjustedSaleAmount - a.fAsset_Cost, a.fAsset_Private_Use);
}

void TTransaction::ClearBalancingOffset() {
    fThisYearRelief = Money();
    fNextYearRelief = Money();
    fAssessableGainNet = Money();
    file_->ExecuteSQL("DELETE FROM tblBalanceEntry");
}

long double TTransaction::PoolRate(bool first_year) {
    const char* sql = nullptr;
    switch (fAsset.fAsset_Pool_Type) {
        case kPoolGroupLowValue:
            sql = first_year ? "SELECT System_Pool_Rate_1 FROM tblSystem"
                             : "SELECT System_Pool_Rate_2 FROM tblSystem";
            break;
        case kPoolGroupGeneral:
            sql = first_year ? "SELECT System_GeneralPool_Rate_1 FROM tblSystem"
                             : "SELECT System_GeneralPool_Rate_2 FROM tblSystem";
            break;
        case kPoolGroupLongLife:
            sql = first_year ? "SELECT System_LongLifePool_Rate_1 FROM tblSystem"
                             : "SELECT System_LongLifePool_Rate_2 FROM tblSystem";
            break;
        default: return 0.0L;
    }
    return file_->LookupCurrency(sql).ToLongDouble();
}

}  // namespace quillfen
