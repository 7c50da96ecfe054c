#pragma once
// One period of an asset's book or tax depreciation for the open financial year, the
// ordered list of them, and the year-to-date figures derived from that list.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/date.h"
#include "common/money.h"

namespace quillfen {

// Transaction type of every period the engine creates ("Depreciation").
inline constexpr int kTransactionDepreciation = 8;

struct TDepreciationForPeriod {
    int fTransaction_Type = kTransactionDepreciation;
    Date fDate_From;  // first and last day, both included
    Date fDate_To;
    double fMonths = 0;  // months counted under a monthly convention (may hold halves)
    int64_t fGroup_Seq = 0;
    double fCostLimitToCost = 1;  // tax: cost limit / cost; book: 1
    Money fPrivateUsePercentage;  // tax: 0..100; book: 0
    Money fRevalue;
    Money fOpeningValue;
    Money fOpeningNotional;  // tax only
    Money fDepreciation;     // whole cents
    double fDaily = 0;       // dollars a day, or the whole amount of a one-off period
    double fMonthly = 0;     // dollars a month, or the whole amount of a one-off period
    double fRemainingLife = 0;
    bool fIsAccelerated = false;  // accelerated depreciation or the energy incentive bonus
    // The month counter the period's months were counted from; the year-to-date counts
    // a part of the period from the same counter so that the two always agree.
    double fMonthCounter = 0;
    // The year-to-date spreads the period over its days or months; otherwise a date
    // inside the period counts the whole of it.
    bool fProRated = false;

    int GetDays() const;
    Money GetNotionalDepreciation() const;
    Money GetClaimableDepreciation() const;
    Money GetUnClaimableDepreciation() const;
    double GetNotionalDaily() const;
    double GetNotionalMonthly() const;
    double GetClaimableDaily() const;
    double GetClaimableMonthly() const;
};

class TDepreciationForPeriodList {
  public:
    void Clear() { fItems.clear(); }
    void Add(const TDepreciationForPeriod& period) { fItems.push_back(period); }
    // A period from its values. The year-to-date spreads it over its days or months when
    // its remaining life is above 0, counting its months from the month before it starts.
    void AddPeriod(int aTransaction_Type, int64_t aGroup_Seq, Date aDate_From, Date aDate_To,
                   double aMonths, Money aOpeningValue, Money aOpeningNotional, Money aRevalue,
                   Money aDepreciation, double aDaily, double aMonthly, double aCostLimitToCost,
                   Money aPrivateUsePercentage, double aRemainingLife, bool aIsAccelerated);

    const std::vector<TDepreciationForPeriod>& Items() const { return fItems; }
    size_t Count() const { return fItems.size(); }
    bool IsEmpty() const { return fItems.empty(); }
    const TDepreciationForPeriod& operator[](size_t i) const { return fItems[i]; }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

  private:
    std::vector<TDepreciationForPeriod> fItems;
};

// Year-to-date figures at a date, in dollars.
struct TDepreciationYTD {
    double BookYTD = 0;  // since the asset last changed group (or the start of the year)
    double BookYTDTotal = 0;
    double BookYTDOtherGroups = 0;
    double BookFromLastTransaction = 0;  // the last period begun by the date
    double BookWDV = 0;
    double TaxYTDTotal = 0;
    double TaxYTDNotionalTotal = 0;
    double TaxYTDClaimableTotal = 0;
    double TaxYTD = 0;
    double TaxYTDNotional = 0;
    double TaxYTDClaimable = 0;
    double TaxYTDOtherGroups = 0;
    double TaxYTDNotionalOtherGroups = 0;
    double TaxYTDClaimableOtherGroups = 0;
    double TaxFromLastTransactionTotal = 0;
    double TaxFromLastTransactionNotional = 0;
    double TaxFromLastTransactionClaimable = 0;
    double TaxWDV = 0;
    double TaxWDVNotional = 0;
};

// amount x numerator / denominator, worked on the count of ten-thousandths so that an
// exact half stays a half (then halves to even).
Money MulDiv(Money amount, long double numerator, long double denominator);
// Dollars to the nearest ten-thousandth, halves to even (as Money::FromDouble).
Money MoneyOfDollars(long double dollars);

}  // namespace quillfen
