// A business that becomes a small business entity places its depreciating assets in
// the general pool, or in the long-life pool when their tax life reaches the boundary,
// on the first day of the new year at their notional tax value.

#include <string>
#include <vector>

#include "data/company_file.h"
#include "model/assets/history.h"
#include "model/depreciation/depreciation_period.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/pools/pool_ledger.h"
#include "model/pools/pool_rates.h"
#include "model/pools/year_end_pool_posting.h"
#include "model/pools/year_end_pool_roll.h"

namespace quillfen {
namespace {

// Journal slot for the part of cost that is neither prior tax depreciation nor carried into the
// pool at notional value.
constexpr int kSlotUnclaimableDepreciation = 14;
constexpr const char* kStatus = "Updating System File";

// One unpooled asset eligible for assignment, as read from tblAsset by Candidates.
struct SbeCandidate {
    int64_t seq = 0;
    int64_t group_seq = 0;
    Money cost;
    Money tax_prior;
    Money tax_owdv;
    Money notional;  // Asset_Tax_OWDV_Notional, already rolled into the new year
    long double private_use = 0;
    long double tax_life = 0;
};

// Everything that differs between a general and a long-life assignment: pool type, new
// depreciation method, transaction type and text, and the private, pool and expense slots.
struct SbePool {
    int pool_type;
    int method;
    int type;
    const char* description;
    int private_slot;
    int pool_slot;
    int expense_slot;
};

constexpr SbePool kGeneral{kGeneralPool,
                           kMethodPooledGeneral,
                           11,
                           "Assign Asset to General SBE Pool",
                           kSlotGeneralPoolPrivateUse,
                           kSlotGeneralPool,
                           kSlotGeneralPoolExpense};
constexpr SbePool kLongLife{kLongLifePool,
                            kMethodPooledLongLife,
                            12,
                            "Assign Asset to Long Life SBE Pool",
                            kSlotLongLifePoolPrivateUse,
                            kSlotLongLifePool,
                            kSlotLongLifePoolExpense};

// Picks unsold, not written-off, non-capital-works assets marked for a pool that are not yet
// pooled, excluding non-depreciable and full-depreciation methods. They are returned in asset ID
// order, so postings follow that order.
std::vector<SbeCandidate> Candidates(sql::Database& db) {
    std::vector<SbeCandidate> assets;
    auto st = db.Prepare(
        "SELECT Asset_Seq, Asset_Group_Seq, Asset_Cost, Asset_Tax_Prior_Depn, Asset_Tax_OWDV, "
        "Asset_Tax_OWDV_Notional, Asset_Private_Use, Asset_Tax_Depreciation_Life FROM tblAsset "
        "WHERE Asset_Asset_Type = 128 AND Asset_Pooled = 0 AND Asset_Tax_Depreciation_Method <> ? "
        "AND Asset_Tax_Depreciation_Method <> ? AND Asset_Sold = 0 AND Asset_Written_Off = 0 "
        "AND Asset_Capital_Works = 0 AND Asset_AssignToPool = 1 ORDER BY Asset_ID_Numeric, "
        "Asset_ID",
        kMethodNonDepreciable, kMethodFullDepreciation);
    while (st.Step()) {
        SbeCandidate a;
        a.seq = st.Int(0);
        a.group_seq = st.Int(1);
        a.cost = st.GetMoney(2);
        a.tax_prior = st.GetMoney(3);
        a.tax_owdv = st.GetMoney(4);
        a.notional = st.GetMoney(5);
        a.private_use = st.Real(6);
        a.tax_life = st.Real(7);
        assets.push_back(a);
    }
    return assets;
}

}  // namespace

// Each asset gets one transaction dated the first day of the open year, a history line, and its
// pooled flags. After the loop, all three pools are rebuilt from their journals, so the year rows
// reflect the new assignments.
void AssignAssetsToSbePools(CompanyFile& file, Money effective_life_boundary,
                            const YearEndProgress& progress) {
    sql::Database& db = file.Db();
    const CompanyFileState& state = file.State();
    const Date first_day = state.FinYearStart;
    const int year = state.CurrentYear;
    const PoolSettings settings = LoadPoolSettings(file);
    const long double boundary = effective_life_boundary.ToLongDouble();

    YearEndSlots accounts(db);

    const std::vector<SbeCandidate> assets = Candidates(db);
    const int64_t total = static_cast<int64_t>(assets.size());
    int64_t done = 0;
    if (progress) progress(kStatus, done, total);
    for (const SbeCandidate& a : assets) {
        const AccountSlots& slots = accounts.OfGroup(a.group_seq);
        // A tax life equal to the boundary goes to the long-life pool.
        const SbePool& pool = a.tax_life >= boundary ? kLongLife : kGeneral;
        const Money rate = pool.pool_type == kLongLifePool ? settings.long_life_rates[1]
                                                           : settings.general_rates[1];
        const Money n = a.notional;
        const long double p = a.private_use;
        // Example: notional $1000 with 25 private use gives a business part of $750 and a private
        // part of $250. At a rate of 15, the first-year depreciation is $112.50.
        const Money business_part = RoundToCents(n - RoundToCents(MulDiv(n, p, 100)));
        // The private part is what the pool does not take, so the lines balance to the
        // cent, and the pool journal records the depreciation the lines book.
        const Money private_part = n - business_part;
        const Money depreciation = PercentOf(business_part, rate);

        YearEndPoolPosting posting(db, slots,
                                   {a.seq, pool.type, pool.description, first_day, business_part});
        posting.Header(first_day);
        posting.Debit(kSlotAccumulatedDepreciation, a.tax_prior, first_day, true);
        // Debits total the cost: prior depreciation, plus cost less prior depreciation less
        // notional value, plus the private part, plus the business part. For example, cost $1500
        // with prior depreciation $300 and notional $1000 gives $200 on this line, and the debits
        // total $1500 against the credit.
        posting.Debit(kSlotUnclaimableDepreciation, a.cost - a.tax_prior - n, first_day);
        posting.Debit(pool.private_slot, private_part, first_day);
        posting.Debit(pool.pool_slot, business_part, first_day);
        posting.Credit(kSlotAssetsAtCost, a.cost, first_day);
        // The depreciation pair opens a new group with the divider. Both of its lines are marked
        // as depreciation, so they stay out of the year's account balances.
        posting.Debit(pool.expense_slot, depreciation, first_day, true, true);
        posting.Credit(pool.pool_slot, depreciation, first_day, false, true);
        // The pool journal for the open year carries the depreciation in the same position
        // PostPoolDepreciation uses, with the pooled business part last. The rebuild then counts
        // the asset in the pool's row.
        AddPoolJournal(file, posting.Seq(), year, pool.pool_type, Money(), depreciation, Money(),
                       business_part);

        HistoryLine line;
        line.transaction_seq = posting.Seq();
        line.asset_seq = a.seq;
        line.date = first_day;
        line.description = pool.description;
        // The history line takes off the full tax OWDV, not the notional value the pool received,
        // and is linked to the posting.
        line.tax = -a.tax_owdv;
        WriteHistoryLine(db, line);

        // Setting Asset_Pooled to 1 keeps the asset out of Candidates on any later run.
        db.Execute(
            "UPDATE tblAsset SET Asset_Pooled = 1, Asset_Pool_Type = ?, "
            "Asset_Tax_Depreciation_Method = ?, "
            "Asset_Date_Pooled = ?, Asset_Amount_Pooled = ? WHERE Asset_Seq = ?",
            pool.pool_type, pool.method, first_day, business_part, a.seq);
        if (progress) progress(kStatus, ++done, total);
    }
    // Must follow all the postings, because the rows are rebuilt from the pool journals just
    // written.
    for (int pool : {kLowValuePool, kGeneralPool, kLongLifePool}) RecalculatePool(file, pool);
}

}  // namespace quillfen
