#pragma once
// Which set of Australian tax rules governs a financial year, by the calendar year in
// which it ends and its end month.

namespace quillfen {

// Small-business-entity pools replace the low-value-pool rules.
bool SBERulesApply(int year, int month);
// The years in which the business size (large or small business taxpayer) matters.
bool LargeSmallRulesApply(int year, int month);
bool Post2001Rules(int year, int month);
bool SoftwarePoolApplies(int year, int month, bool is_large_business);
bool LongLifePoolClosed(int year, int month);
// The first year after the change to the small-business-entity rules: they held for
// the year before the current one but not for the year before that.
bool ConversionYear(int current_year, int month);

// The regime of the current year and of the next one, kept with the open file.
struct RegimeFlags {
    bool SBERules = false;
    bool SBERulesNext = false;
    bool LargeSmallRules = false;
    bool LargeSmallRulesNext = false;
    bool Post2001 = false;
    bool Post2001Next = false;
    bool SoftwarePool = false;
    bool SoftwarePoolNext = false;
    bool LongLifePoolClosed = false;
    bool LongLifePoolClosedNext = false;
    bool ConversionYear = false;

    bool operator==(const RegimeFlags&) const = default;
};

RegimeFlags RegimeFlagsFor(int current_year, int end_month, bool is_large_business);

}  // namespace quillfen
