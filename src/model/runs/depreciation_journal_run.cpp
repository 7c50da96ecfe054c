#include "model/runs/depreciation_journal_run.h"

#include "common/limits.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/ledger/account_slots.h"
#include "model/ledger/account_types.h"
#include "model/ledger/depreciation_journal.h"
#include "model/runs/run_frame.h"

namespace quillfen {
namespace {

// Depreciation already posted by transactions of the period: pool depreciation and
// the depreciation up to a disposal. Summed by the pool or group the line belongs to,
// its cost centre and its account.
constexpr const char* kPostedDepreciation = R"(
SELECT Entity, CostCentre, Account_Seq, Account_Type, SUM(Amount) FROM (
  SELECT CASE t.Transaction_Type
           WHEN 10 THEN -1 WHEN 14 THEN -2 WHEN 15 THEN -3 WHEN 16 THEN -4
           ELSE CASE WHEN a.Asset_Pool_Type < 0 THEN a.Asset_Pool_Type
                     ELSE COALESCE(a.Asset_Group_Seq, 0) END
         END AS Entity,
         CASE t.Transaction_Type
           WHEN 10 THEN -1 WHEN 14 THEN -2 WHEN 15 THEN -3 WHEN 16 THEN -4
           ELSE CASE WHEN a.Asset_Pool_Type < 0 THEN a.Asset_Pool_Type
                     ELSE COALESCE(a.Asset_CostCentre_Seq, 0) END
         END AS CostCentre,
         c.Account_Seq AS Account_Seq, c.Account_Type AS Account_Type,
         j.Journal_DR - j.Journal_CR AS Amount
  FROM tblJournal j
  INNER JOIN tblAccount c ON j.Journal_Account_Seq = c.Account_Seq
  INNER JOIN tblTransaction t ON j.Journal_Transaction_Seq = t.Transaction_Seq
  LEFT JOIN tblAsset a ON t.Transaction_Asset_Seq = a.Asset_Seq
  WHERE j.Journal_Depreciation <> 0 AND j.Journal_Book_Tax = ?
    AND t.Transaction_Type IN (1, 2, 10, 11, 12, 13, 14, 15, 16)
    AND c.Account_Type IN (3, 4, 7, 14, 16, 17, 18)
    AND j.Journal_Date >= ? AND j.Journal_Date <= ?
)
GROUP BY Entity, CostCentre, Account_Seq, Account_Type
ORDER BY Entity, CostCentre, Account_Seq)";

void AddPostedDepreciation(sql::Database& db, int book_tax, Date from, Date to) {
    std::vector<TDepreciationJournal> rows;
    {
        auto posted = db.Prepare(kPostedDepreciation, book_tax, from, to);
        while (posted.Step()) {
            const Money sum = posted.GetMoney(4);
            if (sum.IsZero()) continue;
            TDepreciationJournal row;
            row.fGroup_Seq = posted.Int(0);
            row.fCostCentre_Seq = posted.Int(1);
            row.fAccount_Seq = posted.Int(2);
            row.fJournalType = posted.Int(3) == kAccountTypeDepreciationExpense
                                   ? kDepnJournalExpense
                                   : kDepnJournalAccumulated;
            if (sum > Money()) {
                row.fDebit = sum;
            } else {
                row.fCredit = -sum;
            }
            rows.push_back(row);
        }
    }
    for (const TDepreciationJournal& row : rows) AddDepreciationJournalRow(db, row);
}

void AddGeneralPoolWriteOff(CompanyFile& file) {
    const Money balance = GeneralPoolWriteOff(file);
    if (!(balance > Money())) return;
    sql::Database& db = file.Db();
    TDepreciationJournal expense;
    expense.fGroup_Seq = kPoolGroupGeneral;
    expense.fJournalType = kDepnJournalAccumulated;
    expense.fAccount_Seq =
        GroupAccountOfType(db, kPoolGroupGeneral, kAccountTypeDepreciationExpense);
    expense.fDebit = balance;
    TDepreciationJournal pool = expense;
    pool.fAccount_Seq = GroupAccountOfType(db, kPoolGroupGeneral, kAccountTypeGeneralSBEPool);
    pool.fDebit = Money();
    pool.fCredit = balance;
    AddDepreciationJournalRow(db, expense);
    AddDepreciationJournalRow(db, pool);
}

}  // namespace

Money GeneralPoolWriteOff(CompanyFile& file) {
    const CompanyFileState& state = file.State();
    sql::Database& db = file.Db();
    if (!db.LookupBoolean("SELECT System_GeneralPool_Full FROM tblSystem")) return Money();
    // A financial year is named by the calendar year it ends in.
    const int year = state.FinYearEnd.Year();
    auto row = db.Prepare(
        "SELECT GeneralPooling_Open_Balance, GeneralPooling_Assets_Pooled, "
        "GeneralPooling_Adjustments, GeneralPooling_Depreciation, GeneralPooling_Sales "
        "FROM tblGeneralPooling WHERE GeneralPooling_Fin_Year = ?",
        year);
    if (!row.Step()) return Money();
    const Money before_depreciation =
        row.GetMoney(0) + row.GetMoney(1) + row.GetMoney(2) - row.GetMoney(4);
    const Money limit = FullDepreciationLimit(state.FinYearEnd, state.CountryIndex, state.STS);
    if (!(before_depreciation < limit)) return Money();
    return before_depreciation - row.GetMoney(3);
}

RunResult DepreciationJournalRun(CompanyFile& file, int book_tax, Date date_from, Date date_to) {
    const char* caption = book_tax == kJournalTax ? kTaxRunCaption : kBookRunCaption;
    return RunAsOneUnit(file, caption, [&](RunResult& result) {
        sql::Database& db = file.Db();
        const Date from = date_from.DateOnly();
        const Date to = date_to.DateOnly();
        db.Execute("DELETE FROM tblDepnJournal");
        AddPostedDepreciation(db, book_tax, from, to);
        if (book_tax == kJournalTax && to == file.State().FinYearEnd.DateOnly()) {
            AddGeneralPoolWriteOff(file);
        }

        // Pooled assets depreciate with their pool, whose lines were posted above.
        const AssetSelection selection = book_tax == kJournalTax
                                             ? AssetSelection::UnpooledDetailAssets()
                                             : AssetSelection::All();
        AssetCursor cursor(db, selection);
        RunProgress progress(file.prompter(), cursor.Count());
        TAsset asset(file);
        while (const std::optional<int64_t> seq = cursor.Next()) {
            if (!asset.LoadFromFileForTransaction(*seq, true)) FailToRead(*seq);
            progress.Step(asset.fAsset_Description);
            if (book_tax == kJournalTax) {
                if (!asset.GetAssetDepreciationForFinYearTax()) FailToRead(*seq);
                asset.GetAssetDepreciationJournalsForTax(kJournalEveryLine, from, to);
            } else {
                if (!asset.GetAssetDepreciationForFinYearBook()) FailToRead(*seq);
                asset.GetAssetDepreciationJournalsForBook(kJournalEveryLine, from, to);
            }
            for (const TDepreciationJournal& line : asset.fDepreciationJournalList.Items()) {
                AddDepreciationJournalRow(db, line);
            }
            ++result.assets;
        }
    });
}

}  // namespace quillfen
