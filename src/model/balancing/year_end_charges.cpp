/*
 * Carries out the year-end work on tblBalance: a check for charges still pending by a date, moving
 * each receiving asset's summed offsets into its cost-base adjustment, and rewriting the table as
 * one row per charge. The offsets must be moved before consolidation. Consolidation writes every
 * row back with receiving asset 0, so afterwards nothing records which asset took which offset.
 * Each stage reports through the optional progress callback.
 */
#include "model/balancing/year_end_charges.h"

#include <vector>

#include "common/money.h"
#include "data/company_file.h"

namespace quillfen {
namespace {

struct PendingCharge {
    int64_t sold_seq = 0;
    std::string sold_id;
    std::string sold_description;
    int64_t sold_group_seq = 0;
    Date date_sold;
    Money amount;
    Date due_date;
    int64_t transaction_type = 0;
};

void Report(const BalancingProgress& progress, const std::string& item, int64_t done,
            int64_t total) {
    if (progress) progress(item, done, total);
}

}  // namespace

bool PendingChargesDueBy(CompanyFile& file, Date date) {
    // The date-only value plus one day, compared with <, keeps due dates that carry a time on the
    // given day in range. Step is true as soon as one qualifying group exists.
    auto due = file.Db().Prepare(
        "SELECT Balance_Sold_Seq FROM tblBalance GROUP BY Balance_Sold_Seq, Balance_Due_Date "
        "HAVING Sum(Balance_Amount) <> 0 AND Balance_Due_Date < ? LIMIT 1",
        date.DateOnly().AddDays(1));
    return due.Step();
}

void AddReceivedOffsetsToCostBase(CompanyFile& file, const BalancingProgress& progress) {
    sql::Database& db = file.Db();
    std::vector<std::pair<int64_t, Money>> offsets;
    {
        // The sums are gathered first, and the statement is closed by leaving this block before
        // any UPDATE runs on the same database.
        auto rows = db.Prepare(
            "SELECT Balance_Asset_Seq, Sum(Balance_Amount) FROM tblBalance "
            "WHERE Balance_Asset_Seq <> 0 GROUP BY Balance_Asset_Seq "
            "HAVING Sum(Balance_Amount) <> 0");
        while (rows.Step()) offsets.emplace_back(rows.Int(0), rows.GetMoney(1));
    }
    int64_t done = 0;
    for (const auto& [asset_seq, sum] : offsets) {
        db.Execute(
            "UPDATE tblAsset SET Asset_Cost_Balancing_Adjustment = "
            "Asset_Cost_Balancing_Adjustment + ? WHERE Asset_Seq = ?",
            sum, asset_seq);
        Report(progress, std::to_string(asset_seq), ++done, static_cast<int64_t>(offsets.size()));
    }
}

void ConsolidateBalancingCharges(CompanyFile& file, const BalancingProgress& progress) {
    sql::Database& db = file.Db();
    std::vector<PendingCharge> charges;
    {
        auto rows = db.Prepare(
            "SELECT Balance_Sold_Seq, Balance_Sold_ID, Balance_Sold_Description, "
            "Balance_Sold_Group_Seq, Balance_Sold_Date_Sold, Sum(Balance_Amount), "
            "Balance_Due_Date, Balance_Transaction_Type FROM tblBalance "
            "GROUP BY Balance_Sold_Seq, Balance_Sold_ID, Balance_Sold_Description, "
            "Balance_Sold_Group_Seq, Balance_Sold_Date_Sold, Balance_Due_Date, "
            "Balance_Transaction_Type HAVING Sum(Balance_Amount) <> 0 ORDER BY Balance_Due_Date");
        while (rows.Step()) {
            charges.push_back({rows.Int(0), rows.Text(1), rows.Text(2), rows.Int(3),
                               rows.GetDate(4), rows.GetMoney(5), rows.GetDate(6), rows.Int(7)});
        }
    }
    // The rows are deleted only after every grouped sum has been read, so each charge's offset
    // rows are already netted into its amount. Groups summing to 0 were dropped by the HAVING and
    // vanish.
    db.Execute("DELETE FROM tblBalance");
    int64_t done = 0;
    for (const PendingCharge& c : charges) {
        db.Execute(
            "INSERT INTO tblBalance (Balance_Sold_Seq, Balance_Sold_ID, Balance_Sold_Description, "
            "Balance_Sold_Group_Seq, Balance_Sold_Date_Sold, Balance_Asset_Seq, Balance_Amount, "
            "Balance_Due_Date, Balance_Transaction_Type, Balance_Transaction_Seq) "
            "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 0)",
            c.sold_seq, c.sold_id, c.sold_description, c.sold_group_seq, c.date_sold, c.amount,
            c.due_date, c.transaction_type);
        Report(progress, c.due_date.ToDisplay(), ++done, static_cast<int64_t>(charges.size()));
    }
}

}  // namespace quillfen
