/*
 * Decides the end-of-year wizard's page order from the opening facts, the choices and queries on
 * the asset register, and writes pool flags and asset lives as pages are left. LeaveEndOfYearPage
 * maps a page to its successor and performs that page's writes. EnterEndOfYearPage resets what a
 * page shows on arrival. EndOfYearPageFlow ties them together: Next leaves the page, pushes it on
 * a history stack and enters the new one, and Back pops that stack. Headings are looked up by page
 * number in a table that follows the enum.
 */
#include "model/year_end/end_of_year_pages.h"

#include "data/company_file.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {
namespace {

// Indexed directly by EndOfYearPage value, so there are 16 entries and they must stay in enum
// order, page 0 through page 15.
constexpr const char* kHeadings[] = {
    "Start a New Year",
    "Business Type",
    "Entering SBE / Non-SBE period",
    "Changing Business Type",
    "Define the Effective Life for Asset Groups",
    "Confirm the Effective Life of your Assets",
    "The Long Life Asset option",
    "Low-Value Pooling",
    "General SBE Pool",
    "Long Life SBE Pool",
    "Software Development Pool",
    "Full Depreciation Limit",
    "Ready to go!",
    "Processing EOY. Please wait ...",
    "Low Value Pool Detected!",
    "Low Value Pool Opening Balance Detected",
};

// There is no WHERE clause, so every asset row is overwritten, including any per-asset choice made
// earlier with SetAssignToPool.
void SetAssignToPoolOnAll(CompanyFile& file, bool assign) {
    file.Db().Execute("UPDATE tblAsset SET Asset_AssignToPool = ?", assign);
}

// True when any asset has pool type -2 or -3. Both page 6 and page 4 are then skipped in favour of
// the software page.
bool AssetsInSbePools(CompanyFile& file) {
    return file.Db().LookupInteger(
               "SELECT COUNT(*) FROM tblAsset WHERE Asset_Pool_Type = -2 OR "
               "Asset_Pool_Type = -3") != 0;
}

// The low-value pool's latest closing balance.
Money LastLowValueClosingBalance(CompanyFile& file) {
    // Takes the row with the highest Pooling_Fin_Year. For example, opening 1000 + pooled 200 +
    // adjustments 0 - depreciation 300 - sales 50 gives 850.
    return file.Db().LookupCurrency(
        "SELECT Pooling_Open_Balance + Pooling_Assets_Pooled + Pooling_Adjustments - "
        "Pooling_Depreciation - Pooling_Sales FROM tblPooling ORDER BY Pooling_Fin_Year DESC "
        "LIMIT 1");
}

// Uses the earliest financial year's row, so page 14 leads to page 15 only when the pool started
// with a positive balance.
Money FirstLowValueOpeningBalance(CompanyFile& file) {
    return file.Db().LookupCurrency(
        "SELECT Pooling_Open_Balance FROM tblPooling ORDER BY Pooling_Fin_Year LIMIT 1");
}

// Choosing SBE flags every asset for the pools. Staying out with an active low-value pool leaves
// the flags as they are and goes to page 7 only if nothing was ever pooled, otherwise straight to
// Ready. Without an active pool, the flags are cleared.
int LeaveChangingBusinessType(CompanyFile& file, const EndOfYearOpening& opening,
                              const EndOfYearChoices& choices) {
    if (choices.sbe) {
        SetAssignToPoolOnAll(file, true);
        // A business entering the SBE regime with an active low-value pool is told that
        // the pool's assets cannot join the general pool.
        if (!opening.sbe && opening.pooling && LastLowValueClosingBalance(file) > Money()) {
            return kPageLowValuePoolDetected;
        }
        return kPageGeneralPool;
    }
    if (opening.pooling) {
        const Money pooled =
            file.Db().LookupCurrency("SELECT Sum(Pooling_Assets_Pooled) FROM tblPooling");
        return pooled.IsZero() ? kPageLowValuePool : kPageReady;
    }
    SetAssignToPoolOnAll(file, false);
    return kPageLowValuePool;
}

int LeaveAssetLives(CompanyFile& file, const EndOfYearChoices& choices) {
    if (choices.sbe) {
        SetAssignToPoolOnAll(file, true);
        if (AssetsInSbePools(file)) return kPageSoftwarePool;
        // The long-life page is offered only when no asset is already in an SBE pool and at least
        // one candidate's tax life is above the boundary.
        return LongLifeCandidates(file, choices.effective_life_boundary).empty()
                   ? kPageSoftwarePool
                   : kPageLongLifeAssets;
    }
    SetAssignToPoolOnAll(file, false);
    return kPageLowValuePool;
}

}  // namespace

std::string EndOfYearPageHeading(int page) {
    // Any number outside 0-15 gives an empty heading instead of reading past the table.
    if (page < 0 || page > kPageLowValueOpeningBalance) return {};
    return kHeadings[page];
}

// The first matching test wins. A non-Australian file goes straight to Ready whatever its regime
// flags, and a file already under SBE rules goes to page 3 before SBERulesNext is looked at.
int PageAfterStart(const EndOfYearOpening& opening) {
    const RegimeFlags& r = opening.regime;
    if (!opening.Australia()) return kPageReady;
    if (r.SBERules) return kPageChangingBusinessType;
    if (r.SBERulesNext) return kPageEnteringSbe;
    if (r.Post2001Next && opening.large_business && !opening.pooling) return kPageLowValuePool;
    if (!r.LargeSmallRules && r.LargeSmallRulesNext) return kPageBusinessType;
    if (r.SoftwarePool || !r.SoftwarePoolNext) return kPageReady;
    return kPageSoftwarePool;
}

bool SoftwareFifthRateShown(const EndOfYearOpening& opening) {
    // A closing year of 2014 shows four rates (0/40/40/20), while 2015 and later show five
    // (0/30/30/30/10).
    return opening.closing_year > 2014;
}

void EnterEndOfYearPage(int page, const EndOfYearOpening& opening, EndOfYearChoices& choices) {
    // Only the software page is reset on arrival. Each arrival by Next overwrites the loaded rates
    // and any edits from an earlier visit, and the first-year rate is always zero.
    if (page != kPageSoftwarePool) return;
    if (SoftwareFifthRateShown(opening)) {
        choices.software_rates = {Money(), Money::FromDollars(30), Money::FromDollars(30),
                                  Money::FromDollars(30), Money::FromDollars(10)};
    } else {
        choices.software_rates = {Money(), Money::FromDollars(40), Money::FromDollars(40),
                                  Money::FromDollars(20), Money()};
    }
}

int LeaveEndOfYearPage(CompanyFile& file, int page, const EndOfYearOpening& opening,
                       const EndOfYearChoices& choices) {
    // Pages 11, 12 and 13 fall to the default and return themselves, so Next on them changes
    // nothing.
    switch (page) {
        case kPageStart:
            return PageAfterStart(opening);
        case kPageBusinessType:
            return kPageReady;
        case kPageEnteringSbe:
            // Staying out of the SBE regime leads to the low-value pool's settings,
            // whether or not the pool is active already.
            return choices.sbe ? kPageGeneralPool : kPageLowValuePool;
        case kPageChangingBusinessType:
            return LeaveChangingBusinessType(file, opening, choices);
        case kPageGroupLives:
            // The copy is written on every Next from page 4, before page 5 is shown, so page 5
            // lists the copied lives.
            CopyGroupLivesToAssets(file);
            return kPageAssetLives;
        case kPageAssetLives:
            return LeaveAssetLives(file, choices);
        case kPageLongLifeAssets:
            return kPageSoftwarePool;
        case kPageLowValuePool:
            return opening.regime.SBERulesNext ? kPageSoftwarePool : kPageReady;
        case kPageGeneralPool:
            return opening.regime.LongLifePoolClosedNext ? kPageSoftwarePool : kPageLongLifePool;
        case kPageLongLifePool:
            // The group lives page is reached only when no asset is in an SBE pool and at least
            // one asset has tax rate type 0.
            if (AssetsInSbePools(file)) return kPageSoftwarePool;
            if (file.Db().LookupInteger(
                    "SELECT COUNT(*) FROM tblAsset WHERE Asset_Tax_Rate_Type = 0") == 0) {
                return kPageSoftwarePool;
            }
            return kPageGroupLives;
        case kPageSoftwarePool:
            return kPageReady;
        case kPageLowValuePoolDetected:
            return FirstLowValueOpeningBalance(file) > Money() ? kPageLowValueOpeningBalance
                                                               : kPageGeneralPool;
        case kPageLowValueOpeningBalance:
            // Returning the same page makes EndOfYearPageFlow::Next leave history and visited
            // unchanged until a group is chosen.
            return choices.low_value_group_seq != 0 ? kPageGeneralPool
                                                    : kPageLowValueOpeningBalance;
        default:
            return page;
    }
}

void CopyGroupLivesToAssets(CompanyFile& file) {
    file.Db().Execute(
        "UPDATE tblAsset SET Asset_Book_Depreciation_Life = g.Group_Book_Life, "
        "Asset_Tax_Depreciation_Life = g.Group_Tax_Life FROM tblGroup g "
        "WHERE tblAsset.Asset_Group_Seq = g.Group_Seq AND tblAsset.Asset_Asset_Type = 128 "
        "AND g.Group_Type <> 1 AND tblAsset.Asset_Use_Rate = 1");
}

void SetAssignToPool(CompanyFile& file, int64_t asset_seq, bool assign) {
    file.Db().Execute("UPDATE tblAsset SET Asset_AssignToPool = ? WHERE Asset_Seq = ?", assign,
                      asset_seq);
}

// Life is compared strictly: with a boundary of 25, a tax life of 25 is left out and 26 is listed.
// The list is ordered by numeric ID, then by the ID text.
std::vector<int64_t> LongLifeCandidates(CompanyFile& file, int boundary) {
    std::vector<int64_t> keys;
    auto rows = file.Db().Prepare(
        "SELECT a.Asset_Seq FROM tblAsset a INNER JOIN tblGroup g "
        "ON a.Asset_Group_Seq = g.Group_Seq WHERE a.Asset_Asset_Type = 128 "
        "AND g.Group_Type <> 1 AND a.Asset_Tax_Depreciation_Life > ? "
        "AND a.Asset_Tax_Depreciation_Method <> ? AND a.Asset_Tax_Depreciation_Method <> ? "
        "ORDER BY a.Asset_ID_Numeric, a.Asset_ID",
        boundary, kMethodNonDepreciable, kMethodFullDepreciation);
    while (rows.Step()) keys.push_back(rows.Int(0));
    return keys;
}

// When the page stays, nothing is pushed or logged and EnterEndOfYearPage is not called, so the
// software rates are not reset.
int EndOfYearPageFlow::Next(CompanyFile& file) {
    const int next = LeaveEndOfYearPage(file, page_, opening_, choices_);
    if (next == page_) return page_;
    history_.push_back(page_);
    page_ = next;
    visited_.push_back(next);
    EnterEndOfYearPage(page_, opening_, choices_);
    return page_;
}

// Back pops one page but undoes no write made when that page was left. It does not call
// EnterEndOfYearPage, so edited software rates stay, and visited may list a page more than once.
int EndOfYearPageFlow::Back() {
    if (history_.empty()) return page_;
    page_ = history_.back();
    history_.pop_back();
    visited_.push_back(page_);
    return page_;
}

}  // namespace quillfen
