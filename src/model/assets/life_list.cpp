/*
 * Keeps one side's effective-life entries of an asset oldest first: the last entry is the current
 * one, and the first carries the in-service date each end of life is counted from. LoadFromFile
 * fills the list, while the Do* methods, UpdateLife and DeleteLife change it in memory and set
 * fIsDirty. SaveToFile writes it back only when that flag is set, replacing the side's rows and
 * its life change history line of the year.
 */
#include "model/assets/life_list.h"

#include <cmath>

#include "common/display_format.h"
#include "data/company_file.h"
#include "model/depreciation/currency_round.h"
#include "model/assets/history.h"

namespace quillfen {
namespace {

// An unentered date matches nothing, not even another unentered date.
bool SameDay(Date a, Date b) {
    return a.IsEntered() && b.IsEntered() && a.DayNumber() == b.DayNumber();
}

const char* SideText(int book_tax) {
    return book_tax == kTaxSide ? "tax" : "book";
}

std::string LifeChangePrefix(int book_tax) {
    return std::string("Change in Effective Life for ") + SideText(book_tax) + " to ";
}

}  // namespace

// Worked: 3.1 years gives 3 years, then trunc(1.2) = 1 month, then trunc((0.1 - 1/12) * 365) = 6
// days. An unentered start comes back unchanged.
Date EndOfLifeFrom(Date from, double years) {
    if (!from.IsEntered()) return from;
    const double whole_years = std::trunc(years);
    const double fraction = years - whole_years;
    const double months = std::trunc(fraction * 12.0);
    const double days = std::trunc((fraction - months / 12.0) * 365.0);
    Date end = DateAdd("y", static_cast<int>(whole_years), from);
    end = DateAdd("m", static_cast<int>(months), end);
    return DateAdd("d", static_cast<int>(days), end);
}

std::string LifeChangeDescription(int book_tax, double years) {
    return LifeChangePrefix(book_tax) + FormatNumber(years, "#0.00") + " years";
}

void TLifeList::Clear() {
    fItems.clear();
    fIsDirty = false;
    fLife_Asset_Seq = 0;
}

void TLifeList::LoadFromFile(CompanyFile& file, int64_t asset_seq, int book_tax) {
    fItems.clear();
    fIsDirty = false;
    fLife_Book_Tax = book_tax;
    fLife_Asset_Seq = asset_seq;
    auto st = file.Db().Prepare(
        "SELECT Life_From, Life_To, Life_Effective, Life_Years, Life_Rate FROM tblLife "
        "WHERE Life_Book_Tax = ? AND Life_Asset_Seq = ? ORDER BY Life_Effective, Life_Seq",
        book_tax, asset_seq);
    while (st.Step()) {
        TLife life;
        life.fLife_From = st.GetDate(0);
        life.fLife_To = st.GetDate(1);
        life.fLife_Effective = st.GetDate(2);
        life.fLife_Years = ThroughCurrency(st.Real(3));
        life.fLife_Rate = ThroughCurrency(st.Real(4));
        fItems.push_back(life);
    }
}

void TLifeList::DoAddNewLife(Date date_acquired, double years, double rate) {
    TLife life;
    life.fLife_From = date_acquired;
    life.fLife_Effective = date_acquired;
    if (date_acquired.IsEntered()) {
        // Split the rounded total of months, so that a life whose months round up to
        // a whole year (2.99 years is 36 months) keeps that year.
        const int months = static_cast<int>(std::nearbyint(years * 12.0));
        // From the in-service date, 2.5 years gives 30 months: 2 years, then 6 months. With no
        // date the end is left unset.
        life.fLife_To = DateAdd("m", months % 12, DateAdd("y", months / 12, date_acquired));
    }
    life.fLife_Years = years;
    life.fLife_Rate = rate;
    fItems.push_back(life);
    fIsDirty = true;
}

void TLifeList::DoAddLife(Date from, Date to, Date effective, double years, double rate) {
    fItems.push_back(TLife{from, to, effective, years, rate});
    fIsDirty = true;
}

void TLifeList::DoChangeLife(Date to, double years, double rate) {
    if (fItems.empty()) return;
    TLife& last = fItems.back();
    // Exact comparison: any difference in the doubles, however small, marks the list dirty.
    if (last.fLife_To == to && last.fLife_Years == years && last.fLife_Rate == rate) return;
    last.fLife_To = to;
    last.fLife_Years = years;
    last.fLife_Rate = rate;
    fIsDirty = true;
}

void TLifeList::UpdateLife(double years, double rate, Date fin_year_start) {
    if (fItems.empty()) return;
    // Ends are counted from the first entry's from date, so a change keeps the in-service date and
    // only the length differs.
    const Date from = GetLifeFromDate();
    const Date end = EndOfLifeFrom(from, years);
    // An entry that already applies from this year is changed in place. That is also
    // the first entry of an asset put in service during the year: a new entry from
    // the start of the year would come before it.
    const Date effective = fItems.back().fLife_Effective;
    if (effective.IsEntered() && effective.DayNumber() >= fin_year_start.DayNumber()) {
        DoChangeLife(end, years, rate);
    } else {
        // The new entry copies that from date and applies from the year start. A further change in
        // the same year then takes the in-place branch above, so the year keeps one entry.
        DoAddLife(from, end, fin_year_start, years, rate);
    }
}

bool TLifeList::DeleteLife(Date fin_year_start, Prompter& prompter) {
    // The only entry is never removed, whatever its date; this is checked before the date.
    if (fItems.size() <= 1) {
        prompter.Inform("This Effective Life is defined for current period and cannot be deleted.");
        return false;
    }
    if (fItems.back().fLife_Effective.DayNumber() < fin_year_start.DayNumber()) {
        prompter.Inform(
            "This Effective Life is defined for period before this financial year and cannot be "
            "deleted.");
        return false;
    }
    // The previous entry becomes current again, with its end and life unchanged.
    fItems.pop_back();
    fIsDirty = true;
    return true;
}

double TLifeList::GetCurrentLife() const {
    // Rounded to 2 decimals on the way out; the list itself keeps full precision.
    return fItems.empty() ? 0.0 : static_cast<double>(RoundTo2Decimals(fItems.back().fLife_Years));
}

double TLifeList::GetCurrentRate() const {
    return fItems.empty() ? 0.0 : static_cast<double>(RoundTo2Decimals(fItems.back().fLife_Rate));
}

Date TLifeList::GetCurrentEffective() const {
    return fItems.empty() ? Date::NotEntered() : fItems.back().fLife_Effective;
}

Date TLifeList::GetLifeFromDate() const {
    return fItems.empty() ? Date::NotEntered() : fItems.front().fLife_From;
}

std::vector<LifeGridRow> TLifeList::DisplayToGrid() const {
    std::vector<LifeGridRow> rows;
    for (const TLife& life : fItems) {
        rows.push_back({FormatNumber(life.fLife_Years, "#0.00"),
                        FormatDisplayDate(life.fLife_Effective), FormatDisplayDate(life.fLife_To)});
    }
    return rows;
}

void TLifeList::SaveToFile(sql::Database& db, int64_t asset_seq, Date fin_year_start) {
    if (!fIsDirty) return;
    db.Execute("DELETE FROM tblLife WHERE Life_Asset_Seq = ? AND Life_Book_Tax = ?", asset_seq,
               fLife_Book_Tax);
    // Only this side's change line of the year goes: the other side keeps its own.
    const std::string prefix = LifeChangePrefix(fLife_Book_Tax);
    // Removing the year's line before the rows are written again keeps repeated saves from adding
    // a second one. The match is on this side's own prefix, which is 37 characters for book.
    db.Execute(
        "DELETE FROM tblHistory WHERE History_Asset_Seq = ? AND History_Date = ? "
        "AND substr(History_Description, 1, ?) = ?",
        asset_seq, fin_year_start, static_cast<int64_t>(prefix.size()), prefix);
    for (const TLife& life : fItems) {
        db.Execute(
            "INSERT INTO tblLife (Life_Book_Tax, Life_Asset_Seq, Life_From, Life_To, "
            "Life_Effective, Life_Years, Life_Rate) VALUES (?, ?, ?, ?, ?, ?, ?)",
            fLife_Book_Tax, asset_seq, life.fLife_From, life.fLife_To, life.fLife_Effective,
            ThroughCurrency(life.fLife_Years), ThroughCurrency(life.fLife_Rate));
        // Only an entry effective exactly on the year start gets a history line, dated that day.
        // That includes a first entry whose in-service date is the year start; entries of earlier
        // years get none.
        if (SameDay(life.fLife_Effective, fin_year_start)) {
            HistoryLine line;
            line.transaction_seq = kHistoryNoTransaction;
            line.asset_seq = asset_seq;
            line.date = life.fLife_Effective;
            line.description = LifeChangeDescription(fLife_Book_Tax, life.fLife_Years);
            WriteHistoryLine(db, line);
        }
    }
    // Set only after every write has succeeded; a throw above leaves the list dirty.
    fLife_Asset_Seq = asset_seq;
    fIsDirty = false;
}

}  // namespace quillfen
