/*
 * Reads from the company file's database what the depreciation engine needs beyond the asset row,
 * with one query per function keyed by the asset. A failed transaction read returns no list at
 * all. A failed group-change read falls back to the asset's current group.
 */
#include "model/depreciation/depreciation_loader.h"

#include "data/company_file.h"

namespace quillfen {

std::optional<std::vector<EngineTransaction>> LoadEngineTransactions(CompanyFile& file,
                                                                     int64_t asset_seq, Date from) {
    std::vector<EngineTransaction> transactions;
    // Any SQL error drops the rows already read, so a caller never gets a partial list. Rows come
    // in Transaction_Seq order, the key order that group lookups by lowest key rely on.
    try {
        auto st = file.Db().Prepare(
            "SELECT Transaction_Seq, Transaction_Type, Transaction_Date, Transaction_Maintenance, "
            "Transaction_Revalue, Transaction_From_Group_Seq, Transaction_To_Group_Seq "
            "FROM tblTransaction WHERE Transaction_Asset_Seq = ? "
            "AND Transaction_Type IN (7, 26, 27, 41) AND Transaction_Date >= ? "
            "ORDER BY Transaction_Seq",
            asset_seq, from.DateOnly());
        while (st.Step()) {
            EngineTransaction t;
            t.seq = st.Int(0);
            t.type = static_cast<int>(st.Int(1));
            t.date = st.GetDate(2);
            t.maintenance = st.GetBool(3);
            t.revalue = st.GetMoney(4);
            t.from_group_seq = st.Int(5);
            t.to_group_seq = st.Int(6);
            transactions.push_back(t);
        }
    } catch (const sql::SqlError&) {
        return std::nullopt;
    }
    return transactions;
}

Money LoadBalancingSum(CompanyFile& file, int64_t asset_seq) {
    return file.LookupCurrency(
        "SELECT SUM(Balance_Amount) AS SumOfBalance_Amount FROM tblBalance "
        "WHERE Balance_Asset_Seq = ?",
        asset_seq);
}

int64_t LoadGroupAtDate(CompanyFile& file, int64_t asset_seq, Date date) {
    // The first recorded change after the date names the group the asset was in then.
    try {
        // Starting the day after `date` means a change dated on that day counts as already made.
        // Ordering by key and taking one row picks the lowest-key change, which need not be the
        // earliest dated.
        auto change = file.Db().Prepare(
            "SELECT Transaction_From_Group_Seq FROM tblTransaction "
            "WHERE Transaction_Asset_Seq = ? AND Transaction_Type = 41 "
            "AND Transaction_Date >= ? ORDER BY Transaction_Seq LIMIT 1",
            asset_seq, date.DateOnly().AddDays(1));
        if (change.Step()) return change.Int(0);
    } catch (const sql::SqlError&) {
        // As when there is no change: the current group.
    }
    return file.LookupInteger("SELECT Asset_Group_Seq FROM tblAsset WHERE Asset_Seq = ?",
                              asset_seq);
}

}  // namespace quillfen
