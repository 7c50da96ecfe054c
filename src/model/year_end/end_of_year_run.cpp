/*
 * Closes the financial year on the company file inside one database transaction. It first refuses
 * when the user lacks the right, no retained-balance account exists, or charges are pending by the
 * year end. The steps run in a fixed order: store the new settings, roll the pools, rebuild
 * account movements, add book and then tax depreciation journals, roll asset values, delete sold
 * assets, delete the closing year's journals and transactions, process balancing charges, roll
 * asset rows, reload the state and settle the retained balance. Progress goes through Stages,
 * which numbers the stages from 1. Any exception restores the in-memory state copied before the
 * run.
 */
#include "model/year_end/end_of_year_run.h"

#include <vector>

#include "data/company_file.h"
#include "model/assets/history.h"
#include "model/balancing/year_end_charges.h"
#include "model/depreciation/depreciation_engine.h"
#include "model/ledger/account_slots.h"
#include "model/ledger/account_types.h"
#include "model/pools/year_end_pool_roll.h"
#include "model/runs/depreciation_journal_run.h"
#include "model/runs/run_frame.h"
#include "model/year_end/year_end_asset_roll.h"

namespace quillfen {
namespace {

constexpr int kAccountTypeRevaluationReserve = 10;
constexpr int kTransactionWriteOff = 6;

// Holds a reference to the caller's progress callbacks, so the EndOfYearProgress must outlive it.
class Stages {
  public:
    explicit Stages(const EndOfYearProgress& progress) : progress_(progress) {}
    void Begin(const std::string& status) {
        // Pre-incremented from 0, so the first Begin reports stage 1.
        ++stage_;
        Status(status);
    }
    // A status line within the stage.
    void Status(const std::string& status) const {
        // Either callback may be empty. An empty std::function is skipped instead of called.
        if (progress_.stage) progress_.stage(stage_, status);
    }
    void Item(const std::string& item, int64_t done, int64_t total) const {
        if (progress_.item) progress_.item(item, done, total);
    }
    std::function<void(const std::string&, int64_t, int64_t)> ItemSink() const {
        // The sink captures this, so it must not be called after the Stages object is gone.
        return [this](const std::string& item, int64_t done, int64_t total) {
            Item(item, done, total);
        };
    }

  private:
    const EndOfYearProgress& progress_;
    int stage_ = 0;
};

// The new year's settings, in one write of the settings row.
void StoreNewYearSettings(CompanyFile& file, const EndOfYearOpening& opening,
                          const EndOfYearChoices& c, Date new_start) {
    sql::Database& db = file.Db();
    // With no WHERE clause, every settings row is written. The current year becomes closing_year +
    // 1, and the single boundary fills both the general and the long-life limit.
    db.Execute(
        "UPDATE tblSystem SET System_Current_Year = ?, System_Fin_Year_Start = ?, "
        "System_Pooling = ?, System_Pooling_Limit = ?, System_Pool_Rate_1 = ?, "
        "System_Pool_Rate_2 = ?, System_Pool_Rate_3 = ?, System_GeneralPool_Limit = ?, "
        "System_LongLifePool_Limit = ?, System_GeneralPool_Rate_1 = ?, "
        "System_GeneralPool_Rate_2 = ?, System_GeneralPool_Rate_3 = ?, "
        "System_GeneralPool_Full = ?, System_LongLifePool_Rate_1 = ?, "
        "System_LongLifePool_Rate_2 = ?, System_LongLifePool_Rate_3 = ?, "
        "System_LongLifePool_Full = ?, System_SoftwarePooling_Year_1_Rate = ?, "
        "System_SoftwarePooling_Year_2_Rate = ?, System_SoftwarePooling_Year_3_Rate = ?, "
        "System_SoftwarePooling_Year_4_Rate = ?, System_SoftwarePooling_Year_5_Rate = ?, "
        "System_Rolled = 1, System_STS = ?",
        opening.closing_year + 1, new_start, c.pooling, c.pooling_limit, c.pool_rates[0],
        c.pool_rates[1], c.pool_rates[2], c.effective_life_boundary, c.effective_life_boundary,
        c.general_pool_rates[0], c.general_pool_rates[1], c.general_pool_rates[2],
        c.general_pool_write_off, c.long_life_pool_rates[0], c.long_life_pool_rates[1],
        c.long_life_pool_rates[2], c.long_life_pool_write_off, c.software_rates[0],
        c.software_rates[1], c.software_rates[2], c.software_rates[3], c.software_rates[4],
        c.sbe);
    // The start year is set only when pooling is switched on by this roll, so an active pool keeps
    // its original start year.
    if (!opening.pooling && c.pooling) {
        db.Execute("UPDATE tblSystem SET System_Pooling_Start_Year = ?", opening.closing_year + 1);
    }
    // The business size is written only in the year the large/small rules first apply, which is
    // when the page 1 choice was offered.
    if (opening.regime.LargeSmallRulesNext && !opening.regime.LargeSmallRules) {
        db.Execute("UPDATE tblSystem SET System_Business_Size = ?", c.large_business ? 1 : 0);
    }
}

// Each account's movements of the year from its posted journals.
void BringAccountBalancesForward(CompanyFile& file, Date year_end) {
    sql::Database& db = file.Db();
    // Every movement is zeroed first, so an account with no journals this year ends with zero
    // movement instead of last year's figures.
    db.Execute(
        "UPDATE tblAccount SET Account_DR_Book = 0, Account_CR_Book = 0, Account_DR_Tax = 0, "
        "Account_CR_Tax = 0");
    struct Movement {
        int64_t account;
        int side;
        Money debit;
        Money credit;
    };
    // The block finishes the SELECT statement before any UPDATE runs on the same table.
    std::vector<Movement> movements;
    {
        auto rows = db.Prepare(
            "SELECT Sum(j.Journal_DR), Sum(j.Journal_CR), j.Journal_Book_Tax, "
            "j.Journal_Account_Seq FROM tblJournal j INNER JOIN tblAccount a "
            "ON j.Journal_Account_Seq = a.Account_Seq WHERE j.Journal_Depreciation = 0 "
            "AND j.Journal_Date < ? GROUP BY j.Journal_Book_Tax, j.Journal_Account_Seq",
            year_end.AddDays(1));
        while (rows.Step()) {
            movements.push_back({rows.Int(3), static_cast<int>(rows.Int(2)), rows.GetMoney(0),
                                 rows.GetMoney(1)});
        }
    }
    for (const Movement& m : movements) {
        // Rows whose side is kJournalTax set the tax columns, and any other side value sets the
        // book columns. These are plain sets, because the columns were just zeroed.
        db.Execute(m.side == kJournalTax
                       ? "UPDATE tblAccount SET Account_DR_Tax = ?, Account_CR_Tax = ? "
                         "WHERE Account_Seq = ?"
                       : "UPDATE tblAccount SET Account_DR_Book = ?, Account_CR_Book = ? "
                         "WHERE Account_Seq = ?",
                   m.debit, m.credit, m.account);
    }
}

// One side's depreciation journals of the closing year, added to the
// accounts' movements.
void AddDepreciationJournals(CompanyFile& file, int side) {
    const CompanyFileState& state = file.State();
    // Must follow BringAccountBalancesForward, because it adds to the columns that step rebuilt. A
    // failed run throws, which rolls back the whole year end.
    const RunResult run = DepreciationJournalRun(file, side, state.FinYearStart, state.FinYearEnd);
    if (!run.ok) {
        throw RunFailure(run.cancelled ? std::string("The end of year was cancelled.")
                                       : run.message);
    }
    sql::Database& db = file.Db();
    std::vector<std::tuple<int64_t, Money, Money>> rows;
    {
        auto st = db.Prepare(
            "SELECT DepnJournal_Account_Seq, Sum(DepnJournal_DR), Sum(DepnJournal_CR) "
            "FROM tblDepnJournal GROUP BY DepnJournal_Account_Seq");
        while (st.Step()) rows.emplace_back(st.Int(0), st.GetMoney(1), st.GetMoney(2));
    }
    // Adds instead of setting, so the movements from posted journals are kept and depreciation
    // comes on top.
    for (const auto& [account, debit, credit] : rows) {
        db.Execute(side == kJournalTax
                       ? "UPDATE tblAccount SET Account_DR_Tax = Account_DR_Tax + ?, "
                         "Account_CR_Tax = Account_CR_Tax + ? WHERE Account_Seq = ?"
                       : "UPDATE tblAccount SET Account_DR_Book = Account_DR_Book + ?, "
                         "Account_CR_Book = Account_CR_Book + ? WHERE Account_Seq = ?",
                   debit, credit, account);
    }
}

// Sold assets, and written-off ones not kept, go with what belongs to them.
void DeleteSoldAssets(CompanyFile& file, const Stages& stages) {
    sql::Database& db = file.Db();
    // An asset goes when it is sold, or written off with Asset_Retain 0. Its dependent rows are
    // deleted before the asset row.
    std::vector<std::pair<int64_t, std::string>> gone;
    {
        auto rows = db.Prepare(
            "SELECT Asset_Seq, Asset_Description FROM tblAsset WHERE Asset_Sold <> 0 "
            "OR (Asset_Written_Off <> 0 AND Asset_Retain = 0)");
        while (rows.Step()) gone.emplace_back(rows.Int(0), rows.Text(1));
    }
    int64_t done = 0;
    for (const auto& [seq, description] : gone) {
        db.Execute("DELETE FROM tblHistory WHERE History_Asset_Seq = ?", seq);
        db.Execute("DELETE FROM tblLife WHERE Life_Asset_Seq = ?", seq);
        db.Execute("DELETE FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?", seq);
        db.Execute("DELETE FROM tblService WHERE Service_Asset_Seq = ?", seq);
        // A label left on the print list would name an asset that is gone.
        db.Execute("DELETE FROM tblLabel WHERE Label_Asset_Seq = ?", seq);
        db.Execute("DELETE FROM tblAsset WHERE Asset_Seq = ?", seq);
        // Progress counts 1..N, where N is the number of assets selected for deletion.
        stages.Item(description, ++done, static_cast<int64_t>(gone.size()));
    }
}

// A kept written-off asset takes the depreciation up to its write-off, as its
// write-off's history line holds it, into its prior depreciation on both sides.
void AddWriteOffDepreciationToPrior(CompanyFile& file) {
    sql::Database& db = file.Db();
    std::vector<std::pair<int64_t, Date>> kept;
    {
        auto rows = db.Prepare(
            "SELECT Asset_Seq, Asset_Date_Sold FROM tblAsset WHERE Asset_Written_Off <> 0 "
            "AND Asset_Retain <> 0 AND Asset_Rolled = 0");
        while (rows.Step()) kept.emplace_back(rows.Int(0), rows.GetDate(1));
    }
    for (const auto& [seq, date_sold] : kept) {
        // Uses the latest write-off transaction by sequence. A result of 0 means none, and the
        // asset is skipped. This needs tblTransaction rows, so it runs before the "Deleting
        // Transactions" stage.
        const int64_t write_off = db.LookupInteger(
            "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ? "
            "AND Transaction_Type = ? ORDER BY Transaction_Seq DESC LIMIT 1",
            seq, kTransactionWriteOff);
        if (write_off == 0) continue;
        // The history line is matched by the description built from the asset's sold date. Without
        // a match, the asset is left as it is.
        auto line = db.Prepare(
            "SELECT History_Book, History_Tax FROM tblHistory WHERE History_Transaction_Seq = ? "
            "AND History_Description = ? LIMIT 1",
            write_off, DepreciationToDescription(date_sold));
        if (!line.Step()) continue;
        const Money book = line.GetMoney(0);
        const Money tax = line.GetMoney(1);
        // For example, a book prior depreciation of 5000 with a history book amount of 800 becomes
        // 4200, and the tax side is done the same way.
        db.Execute(
            "UPDATE tblAsset SET Asset_Book_Prior_Depn = Asset_Book_Prior_Depn - ?, "
            "Asset_Tax_Prior_Depn = Asset_Tax_Prior_Depn - ? WHERE Asset_Seq = ?",
            book, tax, seq);
    }
}

// The year's revaluations add to each asset's revaluation total.
void AddRevaluations(CompanyFile& file) {
    sql::Database& db = file.Db();
    std::vector<std::pair<int64_t, Money>> sums;
    {
        // Per asset, the sum over the year's revaluations of the new value minus the book WDV. For
        // example, a revaluation to 12000 from a WDV of 10000 adds 2000. This also runs before
        // transactions are deleted.
        auto rows = db.Prepare(
            "SELECT Transaction_Asset_Seq, Sum(Transaction_Revalue - Transaction_Book_WDV) "
            "FROM tblTransaction WHERE Transaction_Type = ? GROUP BY Transaction_Asset_Seq",
            kTransactionRevaluation);
        while (rows.Step()) sums.emplace_back(rows.Int(0), rows.GetMoney(1));
    }
    for (const auto& [seq, sum] : sums) {
        db.Execute("UPDATE tblAsset SET Asset_Revalue = Asset_Revalue + ? WHERE Asset_Seq = ?",
                   sum, seq);
    }
}

// Assets not yet in service start the new year at cost, and every asset is
// carried over.
void RollAssetRows(CompanyFile& file, Date new_start) {
    sql::Database& db = file.Db();
    // Each statement passes over the whole register once, so the columns go together.
    db.Execute(
        "UPDATE tblAsset SET Asset_Date_Acquired = ?, Asset_Book_OWDV = Asset_Cost + "
        "Asset_SEC_YTD, Asset_Tax_OWDV = Asset_Cost + Asset_SEC_YTD WHERE Asset_In_Service = 0",
        new_start);
    // Every asset is marked rolled and locked from editing, and the year-to-date SEC and
    // adjustments fold into their totals.
    db.Execute(
        "UPDATE tblAsset SET Asset_Rolled = 1, Asset_Can_Edit = 0, "
        "Asset_SEC = Asset_SEC + Asset_SEC_YTD, Asset_SEC_YTD = 0, "
        "Asset_Adjustment = Asset_Adjustment + Asset_Adjustment_YTD, Asset_Adjustment_YTD = 0");
}

// At the close: the revaluation reserve starts empty and the retained balance
// takes up what leaves each side's balances summing to 0.
void SettleRetainedBalance(CompanyFile& file) {
    sql::Database& db = file.Db();
    // A result of 0 means there is no reserve account, and the zeroing is skipped.
    const int64_t reserve = DefaultAccountOfType(db, kAccountTypeRevaluationReserve);
    if (reserve != 0) {
        db.Execute(
            "UPDATE tblAccount SET Account_Balance_Book = 0, Account_Balance_Tax = 0, "
            "Account_DR_Book = 0, Account_CR_Book = 0, Account_DR_Tax = 0, Account_CR_Tax = 0 "
            "WHERE Account_Seq = ?",
            reserve);
    }
    // The sums are taken after the reserve is cleared. For example, a book total of 150 lowers the
    // retained balance by 150, leaving the book side summing to 0.
    const Money book = db.LookupCurrency("SELECT Sum(Account_Balance_Book) FROM tblAccount");
    const Money tax = db.LookupCurrency("SELECT Sum(Account_Balance_Tax) FROM tblAccount");
    const int changed = db.Execute(
        "UPDATE tblAccount SET Account_Balance_Book = Account_Balance_Book - ?, "
        "Account_Balance_Tax = Account_Balance_Tax - ? WHERE Account_Seq = ?",
        book, tax, DefaultAccountOfType(db, kAccountTypeRetainedBalance));
    // Execute reports the rows changed. Anything other than exactly one throws, so the whole year
    // end rolls back.
    if (changed != 1) throw RunFailure(kNoRetainedBalanceMessage);
}

void RunSteps(CompanyFile& file, const EndOfYearOpening& opening, const EndOfYearChoices& choices,
              Stages& stages) {
    sql::Database& db = file.Db();
    // The time part is dropped, so the new year starts on the next calendar day.
    const Date year_end = file.State().FinYearEnd.DateOnly();
    const Date new_start = year_end.AddDays(1);

    stages.Begin("Updating System File");
    StoreNewYearSettings(file, opening, choices, new_start);
    db.Execute("DELETE FROM tblHistory WHERE History_Temp <> 0");

    stages.Begin("Processing Low-Value Pool");
    PoolRollChoices pools;
    pools.sbe_next = choices.sbe;
    pools.low_value_pool_was_active = opening.pooling;
    pools.general_pool_write_off = choices.general_pool_write_off;
    pools.long_life_pool_write_off = choices.long_life_pool_write_off;
    pools.move_long_life_to_general = choices.move_long_life_to_general;
    pools.software_rates = choices.software_rates;
    YearEndPoolRoll(file, pools, [&stages](const std::string& status, int64_t done, int64_t total) {
        stages.Item(status, done, total);
    });

    stages.Begin("Update Account Balances");
    BringAccountBalancesForward(file, year_end);

    stages.Begin("Creating Depreciation Journals for Book");
    AddDepreciationJournals(file, kJournalBook);
    stages.Begin("Creating Depreciation Journals for Tax");
    AddDepreciationJournals(file, kJournalTax);
    // Only accounts of class 3 or lower take the movements. For example, a balance of 1000 with DR
    // 300 and CR 100 becomes 1200, and other classes keep their balance.
    db.Execute(
        "UPDATE tblAccount SET Account_Balance_Book = Account_Balance_Book + Account_DR_Book - "
        "Account_CR_Book, Account_Balance_Tax = Account_Balance_Tax + Account_DR_Tax - "
        "Account_CR_Tax WHERE Account_Class <= 3");

    stages.Begin("Depreciating Assets");
    AssetRollSettings roll;
    roll.pool_rate_1 = choices.pool_rates[0];
    roll.pool_rate_3 = choices.pool_rates[2];
    roll.pooling_limit = choices.pooling_limit;
    // Asked as the pool step asked it, so no asset is marked pooled without the pooling
    // that step posted.
    roll.low_value_pool_entry = ClassifiesLowValueAssets(file.State(), pools);
    // Only the first and third pool rates and the pooling limit are passed to the asset roll.
    RollAssetsIntoNewYear(file, roll, stages.ItemSink());

    stages.Begin("Deleting Sold Assets");
    DeleteSoldAssets(file, stages);
    AddWriteOffDepreciationToPrior(file);
    AddRevaluations(file);
    // Runs after AddWriteOffDepreciationToPrior has used the write-off history, and leaves kept
    // written-off assets at zero WDV.
    db.Execute("UPDATE tblAsset SET Asset_Book_OWDV = 0, Asset_Tax_OWDV = 0 "
               "WHERE Asset_Written_Off <> 0");

    stages.Begin("Deleting Transactions");
    // Transactions the year end dated in the new year (pool depreciation and
    // assignments) stay.
    db.Execute("DELETE FROM tblJournal WHERE Journal_Date < ?", new_start);
    db.Execute("DELETE FROM tblTransaction WHERE Transaction_Date < ?", new_start);

    stages.Begin("Processing Balancing Charges");
    // Runs after the year's transactions are deleted, so it sees only those dated in the new year.
    AddReceivedOffsetsToCostBase(file, stages.ItemSink());
    ConsolidateBalancingCharges(file, stages.ItemSink());

    stages.Begin("Updating Asset Life");
    stages.Status("Updating Private Use");

    stages.Begin("Rolling Assets");
    RollAssetRows(file, new_start);

    stages.Begin("Updating System File");
    // The file state moves to the new year, from the settings stored first.
    const CompanyFileState closing = file.State();
    file.LoadSystemSettings();
    file.MutableState().FileName = closing.FileName;
    file.MutableState().Rights = closing.Rights;
    // Runs only when the business enters the SBE regime with this roll.
    if (!opening.sbe && choices.sbe) {
        AssignAssetsToSbePools(file, Money::FromDollars(choices.effective_life_boundary),
                               [&stages](const std::string& status, int64_t done,
                                         int64_t total) { stages.Item(status, done, total); });
    }
    // Kept last, so it sees the balances after every earlier step.
    SettleRetainedBalance(file);
}

}  // namespace

std::optional<std::string> CheckCanStartNewYear(CompanyFile& file) {
    // The checks run in order, and the first refusal found is returned.
    if (!file.State().Rights.CanStartNewYear) return std::string(kNoNewYearRightMessage);
    sql::Database& db = file.Db();
    if (DefaultAccountOfType(db, kAccountTypeRetainedBalance) == 0) {
        return std::string(kNoRetainedBalanceMessage);
    }
    if (PendingChargesDueBy(file, file.State().FinYearEnd)) {
        return std::string(kPendingChargesDueMessage);
    }
    return std::nullopt;
}

EndOfYearResult RunEndOfYear(CompanyFile& file, const EndOfYearChoices& choices,
                             const EndOfYearProgress& progress) {
    EndOfYearResult result;
    // This copy is restored on any exception, so the caller keeps working in the closing year.
    const CompanyFileState closing = file.State();
    try {
        if (const auto refusal = CheckCanStartNewYear(file)) {
            result.message = *refusal;
            // A refusal returns before the transaction opens, with ok still false.
            return result;
        }
        const EndOfYearOpening opening = EndOfYearOpeningOf(closing);
        Stages stages(progress);
        // Every step writes inside this transaction, and Commit is reached only when RunSteps
        // returns without throwing.
        sql::Transaction work(file.Db());
        RunSteps(file, opening, choices, stages);
        work.Commit();
        result.ok = true;
        // Read from the reloaded state, so this is closing_year + 1 as stored in the first stage.
        result.new_year = file.State().CurrentYear;
    } catch (const std::exception& e) {
        // Rolled back: the file is still in the closing year.
        file.MutableState() = closing;
        result.message = std::string("The end of year was not completed; nothing was changed. ") +
                         e.what();
    }
    return result;
}

}  // namespace quillfen
