#pragma once
// An asset's effective-life history for one side (book or tax): from which date
// each life applies, the life in years, its rate and the end of life it gives.

#include <cstdint>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/prompter.h"
#include "data/database.h"

namespace quillfen {

class CompanyFile;

inline constexpr int kBookSide = 0;
inline constexpr int kTaxSide = 1;

struct TLife {
    Date fLife_From;       // the in-service date (every entry carries the first one's)
    Date fLife_To;         // end of life
    Date fLife_Effective;  // first day this entry applies from
    double fLife_Years = 0;
    double fLife_Rate = 0;
};

// One row of the life grid: the life as "#0.00", the date it applies from and the
// end of life ("dd/mm/yyyy").
struct LifeGridRow {
    std::string life;
    std::string applied;
    std::string end_of_life;
};

// The end of a life counted from `from`: its whole years, then the whole months of
// the fraction, then the whole days of what remains.
Date EndOfLifeFrom(Date from, double years);

class TLifeList {
  public:
    explicit TLifeList(int book_tax = kBookSide) : fLife_Book_Tax(book_tax) {}

    void Clear();
    // Empties the list and loads the side's rows of the asset, oldest first. Throws
    // sql::SqlError.
    void LoadFromFile(CompanyFile& file, int64_t asset_seq, int book_tax);

    // The first entry of an asset: from the in-service date for the whole life.
    void DoAddNewLife(Date date_acquired, double years, double rate);
    void DoAddLife(Date from, Date to, Date effective, double years, double rate);
    // Overwrites the current entry's end, life and rate; unchanged values leave
    // the list clean.
    void DoChangeLife(Date to, double years, double rate);
    // A new life from the financial year starting `fin_year_start`: one entry per
    // year, so a second change in the same year replaces the first. Needs an entry.
    void UpdateLife(double years, double rate, Date fin_year_start);
    // Removes the current entry when it was made this year and is not the only one;
    // otherwise tells why through the prompter and gives false.
    bool DeleteLife(Date fin_year_start, Prompter& prompter);

    // The current (last) entry; 0 or not entered for an empty list.
    double GetCurrentLife() const;  // 2 decimals
    double GetCurrentRate() const;  // 2 decimals
    Date GetCurrentEffective() const;
    Date GetLifeFromDate() const;  // the first entry's from date

    // The entries oldest first; the last row is the one selected.
    std::vector<LifeGridRow> DisplayToGrid() const;

    // Writes the list when it changed: the rows of `asset_seq` for this side are
    // replaced, and an entry that applies from `fin_year_start` gets its "Change
    // in Effective Life" history line. The key is the caller's, so a list loaded
    // for one asset can never overwrite another asset's rows. Throws sql::SqlError;
    // the caller runs it inside its own transaction.
    void SaveToFile(sql::Database& db, int64_t asset_seq, Date fin_year_start);

    const std::vector<TLife>& Items() const { return fItems; }
    bool IsEmpty() const { return fItems.empty(); }

    bool fIsDirty = false;
    int fLife_Book_Tax;
    int64_t fLife_Asset_Seq = 0;  // the asset the list was loaded for
    int fRate_Type = 1;

  private:
    std::vector<TLife> fItems;
};

// The history text of a life change: "Change in Effective Life for book to " (or
// "tax") followed by the life as "#0.00" and " years".
std::string LifeChangeDescription(int book_tax, double years);

}  // namespace quillfen
