/*
 * Decides each rule set by comparing (end year, end month) with fixed cut-overs. RegimeFlagsFor
 * evaluates each rule for the current year and, with the same end month, for the next year;
 * ConversionYear is evaluated for the current year only.
 */
#include "common/tax_regime.h"

namespace quillfen {
namespace {

// True for a year ending in (year, month) on or after the one ending in (from_year, from_month).
bool OnOrAfter(int year, int month, int from_year, int from_month) {
    // Compares the year first, then the month: (2002, 6) counts as on or after (2002, 6), and
    // (2002, 5) does not.
    return year > from_year || (year == from_year && month >= from_month);
}

}  // namespace

bool SBERulesApply(int year, int month) {
    return OnOrAfter(year, month, 2002, 6);
}

bool LargeSmallRulesApply(int year, int month) {
    // Ends just where SBERulesApply begins, so the two never hold together.
    return (year == 1999 && month >= 9) || year == 2000 || year == 2001 ||
           (year == 2002 && month <= 5);
}

bool Post2001Rules(int year, int month) {
    return OnOrAfter(year, month, 2001, 6);
}

bool SoftwarePoolApplies(int year, int month, bool is_large_business) {
    // A large business needs only the (1998, 5) start. A small one also needs the SBE rules, so a
    // small business at (2001, 1) gives false.
    return (SBERulesApply(year, month) || is_large_business) && OnOrAfter(year, month, 1998, 5);
}

bool LongLifePoolClosed(int year, int month) {
    return OnOrAfter(year, month, 2012, 7);
}

bool ConversionYear(int current_year, int month) {
    // Current year 2003 ending in month 6 is a conversion year (2002 yes, 2001 no). Ending in
    // month 5 it is not, but 2004 ending in month 5 is.
    return SBERulesApply(current_year - 1, month) && !SBERulesApply(current_year - 2, month);
}

RegimeFlags RegimeFlagsFor(int current_year, int end_month, bool is_large_business) {
    const int next = current_year + 1;
    RegimeFlags flags;
    flags.SBERules = SBERulesApply(current_year, end_month);
    flags.SBERulesNext = SBERulesApply(next, end_month);
    flags.LargeSmallRules = LargeSmallRulesApply(current_year, end_month);
    flags.LargeSmallRulesNext = LargeSmallRulesApply(next, end_month);
    flags.Post2001 = Post2001Rules(current_year, end_month);
    flags.Post2001Next = Post2001Rules(next, end_month);
    flags.SoftwarePool = SoftwarePoolApplies(current_year, end_month, is_large_business);
    flags.SoftwarePoolNext = SoftwarePoolApplies(next, end_month, is_large_business);
    flags.LongLifePoolClosed = LongLifePoolClosed(current_year, end_month);
    flags.LongLifePoolClosedNext = LongLifePoolClosed(next, end_month);
    flags.ConversionYear = ConversionYear(current_year, end_month);
    return flags;
}

}  // namespace quillfen
