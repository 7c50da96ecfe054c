/*
 * Loads an asset's private-use rows from tblPrivateUse, splits them at the start of the financial
 * year into a history list and one current-year entry, answers what rate was in force, and writes
 * everything back. LoadFromFile fills the object first, and the getters read the last history
 * entry. SaveToFile writes nothing unless fIsDirty is set, which Add does. When it writes, it
 * replaces every row of the asset. Percentages pass through ThroughCurrency both when read and
 * when written.
 */
#include "model/private_use_list.h"

#include "data/company_file.h"
#include "model/currency_round.h"

namespace quillfen {

void TPrivateUseList::Clear() {
    *this = TPrivateUseList{};
}

void TPrivateUseList::LoadFromFile(CompanyFile& file, int64_t asset_seq, Date fin_year_start) {
    // Reset before reading so nothing from an earlier load survives; the list is clean because it
    // now matches the stored rows.
    fItems.clear();
    fNewPrivateUse.Clear();
    fIsDirty = false;
    fPrivateUse_Asset_Seq = asset_seq;
    // Ordering by date, then by key, leaves the latest earlier-year row at the back of fItems,
    // which every GetCurrent* method reads.
    auto st = file.Db().Prepare(
        "SELECT PrivateUse_From, PrivateUse_Private_Use, PrivateUse_Change, PrivateUse_Adjustment "
        "FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ? ORDER BY PrivateUse_From, "
        "PrivateUse_Seq",
        asset_seq);
    while (st.Step()) {
        TPrivateUse entry;
        entry.fPrivateUse_From = st.GetDate(0);
        entry.fPrivateUse_Private_Use = ThroughCurrency(st.Real(1));
        entry.fPrivateUse_Change = ThroughCurrency(st.Real(2));
        entry.fPrivateUse_Adjustment = st.GetMoney(3);
        // A row dated before `fin_year_start` joins the history; any row on or after it overwrites
        // fNewPrivateUse, so the last one read wins.
        if (entry.fPrivateUse_From < fin_year_start) {
            fItems.push_back(entry);
        } else {
            fNewPrivateUse = entry;  // a later row of the year replaces an earlier one
        }
    }
}

double TPrivateUseList::GetCurrentRate() const {
    return fItems.empty() ? 0.0 : fItems.back().fPrivateUse_Private_Use;
}

Date TPrivateUseList::GetCurrentDateFrom() const {
    // With no history the rate has been in force since acquisition, from fDateAcquired as the
    // asset filled it in.
    return fItems.empty() ? fDateAcquired : fItems.back().fPrivateUse_From;
}

double TPrivateUseList::GetCurrentChange() const {
    return fItems.empty() ? 0.0 : fItems.back().fPrivateUse_Change;
}

Money TPrivateUseList::GetCurrentAdjustment() const {
    return fItems.empty() ? Money() : fItems.back().fPrivateUse_Adjustment;
}

double TPrivateUseList::GetPreviousRate() const {
    if (fItems.empty()) return 0.0;
    // With a single entry the previous rate equals the current one; with rates 10, 25, 40 the
    // result is 25.
    if (fItems.size() == 1) return fItems.front().fPrivateUse_Private_Use;
    return fItems[fItems.size() - 2].fPrivateUse_Private_Use;
}

void TPrivateUseList::SaveToFile(sql::Database& db, int64_t asset_seq) {
    // Changing only fNewPrivateUse does not set this flag, so the caller must set fIsDirty for
    // that entry to be stored.
    if (!fIsDirty) return;
    static constexpr std::string_view kInsert =
        "INSERT INTO tblPrivateUse (PrivateUse_Asset_Seq, PrivateUse_From, PrivateUse_Private_Use, "
        "PrivateUse_Change, PrivateUse_Adjustment) VALUES (?, ?, ?, ?, ?)";
    // All of the asset's rows are deleted and re-inserted in list order, so stored keys are
    // reassigned.
    db.Execute("DELETE FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?", asset_seq);
    for (const TPrivateUse& entry : fItems) {
        db.Execute(kInsert, asset_seq, entry.fPrivateUse_From,
                   ThroughCurrency(entry.fPrivateUse_Private_Use),
                   ThroughCurrency(entry.fPrivateUse_Change), entry.fPrivateUse_Adjustment);
    }
    // An entry that was never given a date holds no percentage of its own: storing
    // it would write a change to 0 % from no date.
    const TPrivateUse& current = fNewPrivateUse;
    // For example, a history ending at 30 and a current entry of 30 writes no row, since nothing
    // changed.
    if (current.fPrivateUse_From.IsEntered() &&
        ThroughCurrency(current.fPrivateUse_Private_Use) != ThroughCurrency(GetCurrentRate())) {
        db.Execute(kInsert, asset_seq, current.fPrivateUse_From,
                   ThroughCurrency(current.fPrivateUse_Private_Use),
                   ThroughCurrency(current.fPrivateUse_Change), current.fPrivateUse_Adjustment);
    }
    // Marked clean so a second save without changes writes nothing.
    fPrivateUse_Asset_Seq = asset_seq;
    fIsDirty = false;
}

}  // namespace quillfen
