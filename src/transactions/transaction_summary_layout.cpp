/*
 * Turns a TransactionSummary into what the summary screen shows: one amount with its caption, book
 * and tax rows, and optional private-use, balancing and note parts, chosen by the transaction
 * type. Helpers build the runs of rows that several types share, so each kind lists its figures in
 * a fixed order. SummaryFileFactsOf takes the country, the year start and the SBERules flag from
 * the company file, and these steer a caption and some optional rows. The refusal functions give
 * the message shown instead of a view or a journal; an empty message allows it.
 */
#include "transactions/transaction_summary_layout.h"

#include "common/countries.h"
#include "data/company_file.h"
#include "transactions/transaction_types.h"
#include "transactions/transaction_value.h"

namespace quillfen {
namespace {

bool IsPooling(int type) {
    return type == kTranAssignLowValuePool || type == kTranAssignGeneralPool ||
           type == kTranAssignLongLifePool || type == kTranAssignSoftwarePool;
}

bool IsPooledSale(int type) {
    return type == kTranLowValuePoolDisposal || type == kTranGeneralPoolDisposal ||
           type == kTranLongLifePoolDisposal;
}

bool IsSale(int type) {
    return type == kTranVoluntaryDisposal || type == kTranInvoluntaryDisposal || IsPooledSale(type);
}

// Types without a single amount get an empty caption, and the layout then leaves the amount out.
// The pooled cost adjustment borrows the plain one's caption.
std::string AmountCaption(int type) {
    if (type == kTranAcquisition) return "Purchase Price:";
    if (IsSale(type)) return "Sale Amount:";
    if (type == kTranRevalue) return "New Asset Value:";
    if (type == kTranCostAdjustment || type == kTranPooledCostAdjustment) {
        return TransactionTypeText(kTranCostAdjustment) + ":";
    }
    if (type == kTranAdjustment || type == kTranPoolAdjustment) return "Adjustment Value:";
    return {};
}

// Takes the same figures as the summary's TotalInclusive, without the tax amount and inclusive
// flag, and passes them to TransactionAmount.
Money AmountOf(const TransactionSummary& s) {
    TransactionValueInput in;
    in.type = s.type;
    in.asset_cost = s.GetMoney("Asset_Cost");
    in.asset_amount_pooled = s.GetMoney("Asset_Amount_Pooled");
    in.sale_amount = s.GetMoney("Transaction_Sale_Amount");
    in.revalue = s.GetMoney("Transaction_Revalue");
    in.balance_offset = s.GetMoney("Transaction_Balance_Offset");
    in.acq_cost = s.GetMoney("Transaction_Acq_Cost");
    in.tax_adjustment = s.GetMoney("Transaction_Tax_Adjustment");
    in.sec_value = s.GetMoney("Transaction_SEC_Value");
    return TransactionAmount(in);
}

// A side's settings as the asset was acquired; prior figures only for an asset in
// service before the year.
void AcquiredSide(const TransactionSummary& s, const std::string& side, const std::string& method,
                  const std::string& calc, std::vector<SummaryFigure>& out) {
    // The side name is spliced into the column names: "Tax" reads TaxRateType and
    // Asset_Tax_Depreciation_Rate.
    out.push_back({"Depreciation Method:", method});
    out.push_back({"Rate Type:", s.GetText(side + "RateType")});
    out.push_back({"Rate %:", s.GetDouble("Asset_" + side + "_Depreciation_Rate")});
    out.push_back({"Effective Life:", s.GetDouble("Asset_" + side + "_Depreciation_Life")});
    out.push_back({"Calculation:", calc});
}

void Acquisition(const TransactionSummary& s, const SummaryFileFacts& facts,
                 TransactionSummaryLayout& out) {
    out.book.push_back({"In Service:", std::string(s.GetBool("Asset_In_Service") ? "Yes" : "No")});
    AcquiredSide(s, "Book", s.AssetBookMethod, s.AssetBookCalc, out.book);
    AcquiredSide(s, "Tax", s.AssetTaxMethod, s.AssetTaxCalc, out.tax);
    const Date acquired = s.GetDate("Asset_Date_Acquired");
    // Prior figures are listed only for an acquisition date that was entered and falls before the
    // start of the financial year, compared as date serials.
    if (acquired.IsEntered() && acquired.Serial() < facts.fin_year_start.Serial()) {
        out.book.push_back({"Prior Depreciation:", s.GetMoney("Transaction_Acq_Book_Prior")});
        out.book.push_back({"Opening Value:", s.GetMoney("Transaction_Acq_Book_WDV")});
        out.tax.push_back({"Prior Depreciation:", s.GetMoney("Transaction_Acq_Tax_Prior")});
        out.tax.push_back(
            {"Prior Claimable:", s.GetMoney("Transaction_Acq_Tax_Prior_Claimable")});
        out.tax.push_back({"Unclaimable:", s.Unclaimable});
        out.tax.push_back({"Opening Value:", s.GetMoney("Transaction_Acq_Tax_WDV")});
    }
    // The car limit rows appear when either limit was set by ReadTransactionSummary.
    if (s.CostLimit != Money() || s.LCTLimit != Money()) {
        out.tax.push_back({"Car Limit:", s.CostLimit});
        out.tax.push_back({"LCT Threshhold:", s.LCTLimit});
    }
}

void BookSale(const TransactionSummary& s, const std::string& wdv_caption,
              TransactionSummaryLayout& out) {
    out.book.push_back({wdv_caption, s.GetMoney("Transaction_Book_WDV")});
    out.book.push_back({"Sale Amount:", s.GetMoney("Transaction_Sale_Amount")});
    out.book.push_back({"Gain / Loss:", s.GetMoney("Transaction_Book_Gain_Loss")});
}

void Disposal(const TransactionSummary& s, const std::string& wdv_caption,
              TransactionSummaryLayout& out) {
    // The book rows come first and the tax rows follow in a fixed order that the screen shows as
    // given.
    BookSale(s, wdv_caption, out);
    out.tax.push_back({wdv_caption, s.GetMoney("Transaction_Tax_WDV")});
    out.tax.push_back({"Sale Amount:", s.GetMoney("Transaction_Sale_Amount")});
    out.tax.push_back({"Private Use Adjustment:", s.GetMoney("Transaction_Private_Use_Adjustment")});
    out.tax.push_back(
        {"Adjusted Sale Amount:", s.GetMoney("Transaction_Tax_Adjusted_Sale_Amount")});
    out.tax.push_back({"Gain / Loss:", s.GetMoney("Transaction_Tax_Gain_Loss")});
    out.tax.push_back(
        {"Additional Gain / Loss:", s.GetMoney("Transaction_Tax_Additional_Gain_Loss")});
    out.tax.push_back({"Cost Base:", s.GetMoney("Transaction_Tax_Cost_Base")});
    out.tax.push_back(
        {"Indexed Gain:", s.GetMoney("Transaction_Tax_Adjusted_Additional_Gain")});
    out.tax.push_back({"Assessable Gain:", s.GetMoney("Transaction_Tax_Assessable_Gain")});
    out.tax.push_back({"Capital Gain:", s.GetMoney("Transaction_Capital_Gain")});
    // The relief rows exist only with a balancing charge, the only case in which the relief
    // columns are written when posting.
    out.balancing_panel = s.GetBool("Transaction_Tax_Balancing");
    if (out.balancing_panel) {
        out.balancing.push_back(
            {"This Year Relief:", s.GetMoney("Transaction_Tax_This_Year_Relief")});
        out.balancing.push_back(
            {"Next Year Relief:", s.GetMoney("Transaction_Tax_Next_Year_Relief")});
        out.balancing.push_back({"Assessable Gain after Offset:", s.AssessableGainAfterBC});
    }
}

void PooledSale(const TransactionSummary& s, const SummaryFileFacts& facts,
                TransactionSummaryLayout& out) {
    // A pooled sale has no tax value row of its own; the pool's opening and closing balances stand
    // in its place.
    BookSale(s, "Written Down Value:", out);
    out.tax.push_back({"Sale Amount:", s.GetMoney("Transaction_Sale_Amount")});
    out.tax.push_back({"Private Use Adjustment:", s.GetMoney("Transaction_Private_Use_Adjustment")});
    out.tax.push_back(
        {"Adjusted Sale Amount:", s.GetMoney("Transaction_Tax_Adjusted_Sale_Amount")});
    out.tax.push_back({"Balance of Pool:", s.GetMoney("Transaction_Tax_Open_Pool_Balance")});
    out.tax.push_back(
        {"Closing Balance of Pool:", s.GetMoney("Transaction_Tax_Close_Pool_Balance")});
    out.tax.push_back({"Assessable Gain:", s.GetMoney("Transaction_Tax_Assessable_Gain")});
    // Capital gain is shown only for a low value pool sale under the SBERules flag.
    if (s.type == kTranLowValuePoolDisposal && facts.sbe_rules) {
        out.tax.push_back({"Capital Gain:", s.GetMoney("Transaction_Capital_Gain")});
    }
}

void WriteOff(const TransactionSummary& s, const std::string& wdv_caption,
              TransactionSummaryLayout& out) {
    out.book.push_back({wdv_caption, s.GetMoney("Transaction_Book_WDV")});
    out.book.push_back({"Gain / Loss:", s.GetMoney("Transaction_Book_Gain_Loss")});
    out.retain = s.Retain;
    // A pooled asset gets a note instead of any tax rows.
    if (s.GetBool("Asset_Pooled")) {
        out.tax_note = "No tax transaction is created for writing off pooled assets";
        return;
    }
    out.tax.push_back({wdv_caption, s.GetMoney("Transaction_Tax_WDV")});
    out.tax.push_back(
        {"Claimable Gain / Loss:", s.GetMoney("Transaction_Tax_Assessable_Gain")});
    out.tax.push_back({"Unclaimable Gain / Loss:", s.UnclaimableGainLoss});
}

void CostAdjustmentBook(const TransactionSummary& s, TransactionSummaryLayout& out) {
    // Fills the book list only, so the caller decides what the tax list holds.
    out.book.push_back({"Acquisition Cost:", s.GetMoney("Transaction_SEC_Cost")});
    out.book.push_back({"Open Written Down Value:", s.GetMoney("Transaction_SEC_OWDV")});
    out.book.push_back({"Second Element Cost YTD:", s.GetMoney("Transaction_SEC_YTD")});
    out.book.push_back({"Second Element Cost:", s.GetMoney("Transaction_SEC_Value")});
    out.book.push_back({"New Cost of Asset:", s.GetMoney("Transaction_SEC_New_Cost")});
    out.book.push_back(
        {"New Open Written Down Value:", s.GetMoney("Transaction_SEC_New_OWDV")});
}

void PoolMovement(const TransactionSummary& s, TransactionSummaryLayout& out) {
    out.tax.push_back({"Balance of Pool:", s.GetMoney("Transaction_Tax_Open_Pool_Balance")});
    out.tax.push_back({"Second Element Cost:", s.GetMoney("Transaction_SEC_Value")});
    out.tax.push_back({"Depreciation:", s.GetMoney("Transaction_SEC_Depreciation")});
    out.tax.push_back(
        {"Closing Balance of Pool:", s.GetMoney("Transaction_Tax_Close_Pool_Balance")});
}

}  // namespace

SummaryFileFacts SummaryFileFactsOf(const CompanyFile& file) {
    // Takes the country, the start of the financial year and the SBERules flag, the only file
    // facts the layout uses.
    const CompanyFileState& state = file.State();
    return {state.CountryIndex, state.FinYearStart, state.Regime.SBERules};
}

TransactionSummaryLayout LayoutTransactionSummary(const TransactionSummary& s,
                                                  const SummaryFileFacts& facts) {
    TransactionSummaryLayout out;
    const int type = s.type;
    out.amount_caption = AmountCaption(type);
    // The amount is worked out only when the type has a caption for it.
    if (!out.amount_caption.empty()) out.amount = AmountOf(s);
    const bool taxed = type == kTranAcquisition || IsSale(type) ||
                       type == kTranCostAdjustment || type == kTranPooledCostAdjustment;
    // The tax panel shows only for taxed types whose row holds a non-empty tax code.
    out.tax_panel = taxed && !s.GetText("Transaction_Tax_Code").empty();
    // Only a revaluation hides the tax journal button, matching TaxJournalRefusal.
    out.tax_journal_button = type != kTranRevalue;
    // New Zealand files use a different caption for the value before the sale or write-off.
    const std::string wdv = facts.country_index == kCountryNewZealand ? "Cost / Open Written Value"
                                                                      : "Written Down Value:";
    switch (type) {
        case kTranAcquisition:
            Acquisition(s, facts, out);
            break;
        case kTranAssignLowValuePool:
        case kTranAssignGeneralPool:
        case kTranAssignLongLifePool:
        case kTranAssignSoftwarePool:
            out.tax.push_back({"Date Pooled:", s.GetDate("Asset_Date_Pooled")});
            out.tax.push_back({"Amount Pooled:", s.GetMoney("Asset_Amount_Pooled")});
            break;
        case kTranVoluntaryDisposal:
        case kTranInvoluntaryDisposal:
            Disposal(s, wdv, out);
            break;
        case kTranLowValuePoolDisposal:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal:
            PooledSale(s, facts, out);
            break;
        case kTranWriteOff:
            WriteOff(s, wdv, out);
            break;
        case kTranRevalue:
            out.book.push_back({"Written Down Value:", s.GetMoney("Transaction_Book_WDV")});
            out.book.push_back({"New Written Down Value:", s.GetMoney("Transaction_Revalue")});
            out.tax_note = "No tax transaction is created for asset revaluation";
            break;
        case kTranCostAdjustment:
            CostAdjustmentBook(s, out);
            // The tax opening value before the adjustment is not kept with the transaction,
            // so the tax side shows the new one only.
            out.tax.push_back({"Acquisition Cost:", s.GetMoney("Transaction_SEC_Cost")});
            out.tax.push_back({"Second Element Cost YTD:", s.GetMoney("Transaction_SEC_YTD")});
            out.tax.push_back({"Second Element Cost:", s.GetMoney("Transaction_SEC_Value")});
            out.tax.push_back({"New Cost of Asset:", s.GetMoney("Transaction_SEC_New_Cost")});
            out.tax.push_back(
                {"New Open Written Down Value:", s.GetMoney("Transaction_SEC_New_OAV")});
            break;
        case kTranPooledCostAdjustment:
            CostAdjustmentBook(s, out);
            PoolMovement(s, out);
            // The tax list holds only PoolMovement's four rows here, so index 2 puts the
            // adjustment between Second Element Cost and Depreciation.
            out.tax.insert(out.tax.begin() + 2,
                           {"Private Use Adjustment:",
                            s.GetMoney("Transaction_Private_Use_Adjustment")});
            break;
        case kTranChangePrivateUse:
            out.private_use.push_back(
                {"Current Private Use:", s.GetDouble("Transaction_Private_Use_Current")});
            out.private_use.push_back(
                {"New Private Use:", s.GetDouble("Transaction_Private_Use_New")});
            out.private_use.push_back(
                {"Effective Date:", s.GetDate("Transaction_Private_Use_Effective")});
            // The applied percentage change and the adjustment are shown only under the SBERules
            // flag.
            if (facts.sbe_rules) {
                out.private_use.push_back({"Applied Percentage Changes",
                                           s.PercentageChanged.Raw() / 10000.0});
                out.private_use.push_back(
                    {"Private Use Adjustment:", s.GetMoney("Transaction_Private_Use_Adjustment")});
            }
            break;
        case kTranAdjustment:
            out.tax.push_back({"Written Down Value:", s.GetMoney("Transaction_Tax_WDV")});
            out.tax.push_back({"Adjustment Value:", s.GetMoney("Transaction_Tax_Adjustment")});
            out.tax.push_back(
                {"Adjustments YTD:", s.GetMoney("Transaction_Tax_Adjustment_YTD")});
            break;
        case kTranPoolAdjustment:
            PoolMovement(s, out);
            break;
        case kTranChangeGroup:
            out.group_name = s.GetText("Group_Name");
            break;
        default:
            break;
    }
    return out;
}

// An empty string allows the view; only a balancing charge is refused.
std::string ViewRefusal(int type) {
    return type == kTranBalancingCharge ? kNoDetailsToDisplay : std::string();
}

std::string BookJournalRefusal(int type) {
    // Pooling types have no book journals to show.
    return IsPooling(type) ? kNoBookJournals : std::string();
}

std::string TaxJournalRefusal(int type) {
    return type == kTranRevalue ? kNoTaxJournals : std::string();
}

}  // namespace quillfen
