// Saving an asset posts its acquisition: the "Asset Acquisition" transaction, the
// purchase lines on both sides with the tax in the price, and for an asset in service
// before the year its earlier years' depreciation, with the history lines. Figures are
// worked out by hand from the template's tax codes and groups (year to 30 June 2024).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/depreciation/depreciation_settings.h"
#include "asset_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;

// One journal row reduced to values that compare exactly. Side 0 is the book side and 1 the tax
// side, as PrintTo shows. Order is Journal_Order, and amounts are two-decimal strings, so a stray
// cent shows as a text difference. The defaulted == lets EXPECT_EQ compare whole vectors of lines.
struct Line {
    int side;
    int order;
    std::string account;  // Account_Number; "" for the heading line
    std::string debit;
    std::string credit;
    Date date;
    bool operator==(const Line&) const = default;
};

// gtest finds this overload by argument-dependent lookup, so a failed vector comparison prints
// each line as "book 1 1-1100 DR 0.00 CR 1100.00" and a date, not raw bytes. A heading line's
// empty account prints as "-".
void PrintTo(const Line& l, std::ostream* os) {
    *os << (l.side == 0 ? "book " : "tax ") << l.order << " " << (l.account.empty() ? "-" : l.account)
        << " DR " << l.debit << " CR " << l.credit << " " << l.date.ToDisplay();
}

// One tblHistory row with its amounts as two-decimal strings. The cases expect depreciation rows
// to carry negative amounts, for example "-3320.55".
struct History {
    std::string description;
    Date date;
    std::string book;
    std::string tax;
    bool operator==(const History&) const = default;
};

// Same purpose as the Line printer: readable history rows when a comparison fails.
void PrintTo(const History& h, std::ostream* os) {
    *os << h.description << " " << h.date.ToDisplay() << " book " << h.book << " tax " << h.tax;
}

// Helpers that read back, through the base fixture's Db(), what a save wrote to the transaction,
// journal and history tables.
class AssetAcquisitionTest : public test::AssetFileTest {
  public:
    // Saved as the save itself runs it, without the screen's questions.
    int64_t SaveDirect(TAsset& asset) {
        // Runs the save directly. A failed save is reported with its message, but its seq is still
        // returned, so callers check for 0 themselves.
        const RecordResult saved = asset.SaveToFile();
        EXPECT_TRUE(saved.ok) << saved.message;
        // The seq is the asset's own seq: the tests pass it to Acquisitions and LoadFromFile.
        return saved.seq;
    }

    // Collects the asset's type 1 transaction rows, which these tests count as its acquisitions,
    // in seq order. A repost then shows up as a changed seq, and a leftover posting as a second
    // entry.
    std::vector<int64_t> Acquisitions(int64_t asset) {
        std::vector<int64_t> seqs;
        auto st = Db().Prepare(
            "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ? "
            "AND Transaction_Type = 1 ORDER BY Transaction_Seq",
            asset);
        while (st.Step()) seqs.push_back(st.Int(0));
        return seqs;
    }

    // The LEFT JOIN with COALESCE turns a line without an account into "", which is how the
    // order-0 heading lines appear in the expected data. Ordering by side, then order, then seq
    // gives a fixed sequence to compare.
    std::vector<Line> Lines(int64_t transaction) {
        std::vector<Line> lines;
        auto st = Db().Prepare(
            "SELECT j.Journal_Book_Tax, j.Journal_Order, COALESCE(a.Account_Number, ''), "
            "j.Journal_DR, j.Journal_CR, j.Journal_Date FROM tblJournal j "
            "LEFT JOIN tblAccount a ON a.Account_Seq = j.Journal_Account_Seq "
            "WHERE j.Journal_Transaction_Seq = ? ORDER BY j.Journal_Book_Tax, j.Journal_Order, "
            "j.Journal_Seq",
            transaction);
        // GetMoney and ToFixedString give the same two-decimal text the expected cases are written
        // in.
        while (st.Step()) {
            lines.push_back({static_cast<int>(st.Int(0)), static_cast<int>(st.Int(1)), st.Text(2),
                             st.GetMoney(3).ToFixedString(2), st.GetMoney(4).ToFixedString(2),
                             st.GetDate(5)});
        }
        return lines;
    }

    // History rows come back in History_Seq order, the order they were written: the acquisition
    // first, then each earlier year.
    std::vector<History> HistoryOf(int64_t transaction) {
        std::vector<History> lines;
        auto st = Db().Prepare(
            "SELECT History_Description, History_Date, History_Book, History_Tax FROM tblHistory "
            "WHERE History_Transaction_Seq = ? ORDER BY History_Seq",
            transaction);
        while (st.Step()) {
            lines.push_back({st.Text(0), st.GetDate(1), st.GetMoney(2).ToFixedString(2),
                             st.GetMoney(3).ToFixedString(2)});
        }
        return lines;
    }
};

// Both sides' debits equal their credits.
void ExpectEachSideBalances(const std::vector<Line>& lines) {
    // Sums debits and credits separately for each side. The strings always came from
    // ToFixedString, so Parse succeeds. In the car case the tax side debits 93066.43 + 9306.64 +
    // 7626.92 + 3115.00 = 113114.99, and the credits 109999.99 + 3115.00 come to the same total.
    for (int side : {0, 1}) {
        Money debit, credit;
        for (const Line& l : lines) {
            if (l.side != side) continue;
            debit += *Money::Parse(l.debit);
            credit += *Money::Parse(l.credit);
        }
        EXPECT_EQ(debit, credit) << (side == 0 ? "book" : "tax");
    }
}

// Table-driven: each case enters one asset, saves it, then checks its one acquisition's lines,
// balance, history and transaction row.
TEST_F(AssetAcquisitionTest, NewAssetsPostTheirPurchaseAndEarlierYears) {
    // enter builds the asset in memory; lines, history and row are the exact results expected
    // after the save.
    struct Case {
        const char* name;
        std::function<void(TAsset&)> enter;
        std::vector<Line> lines;
        std::vector<History> history;
        // The transaction row: code, tax in the price, prior depreciation book and tax.
        std::vector<std::string> row;
    };
    // Falls inside the year to 30 June 2024, so this asset has no earlier years to post.
    const Date purchase = D(2023, 8, 1);
    // In service about two years before the year, so the 2022 and 2023 years are posted as prior
    // depreciation.
    const Date earlier = D(2021, 9, 1);
    // Year ends that serve as the dates of the earlier years' depreciation lines and history rows.
    const Date fy22 = D(2022, 6, 30);
    const Date fy23 = D(2023, 6, 30);
    // Date of the full write-off case, where acquisition and depreciation share one date.
    const Date car_day = D(2022, 3, 1);
    const Case cases[] = {
        {"office equipment, $1,100 including GST",
         [&](TAsset& a) {
             // The expected row shows tax-inclusive 1 for this entry: 1,100 splits into 1,000 cost
             // and 100 GST, on both sides alike.
             Enter(a, test::kOfficeEquipment, "Copier", purchase, Dollars(1'100), "GST", true);
         },
         {{0, 0, "", "0.00", "0.00", purchase},
          {0, 1, "1-1100", "0.00", "1100.00", purchase},
          {0, 2, "1-2100", "1000.00", "0.00", purchase},
          {0, 3, "1-3200", "100.00", "0.00", purchase},
          {1, 0, "", "0.00", "0.00", purchase},
          {1, 1, "1-1100", "0.00", "1100.00", purchase},
          {1, 2, "1-2100", "1000.00", "0.00", purchase},
          {1, 3, "1-3200", "100.00", "0.00", purchase}},
         {{"Asset Acquisition", purchase, "1000.00", "1000.00"}},
         {"GST", "1", "1100.00", "100.00", "0.00", "0.00"}},

        // $110,000 with GST and luxury car tax, above the car limit, used privately 20 %:
        // exclusive 93,066.43, GST 9,306.64, LCT 7,626.92; the GST claimable is capped at
        // the 6,191.64 in the car limit of 68,108, so 3,115.00 of it is not.
        {"a car above the car limit with a luxury car code",
         [&](TAsset& a) {
             // The payment line is the sum of the rounded parts, 93066.43 + 9306.64 + 7626.92 =
             // 109999.99, while the row keeps the entered 110000.00. The tax amount 16933.56 is
             // GST plus LCT.
             Enter(a, test::kMotorVehicles, "Sedan", purchase, Dollars(110'000), "CAR", true);
             // Set after Enter, so CalculateCost must run again to pick it up.
             a.fAsset_Private_Use = 20;
             a.CalculateCost();
         },
         {{0, 0, "", "0.00", "0.00", purchase},
          {0, 1, "1-1100", "0.00", "109999.99", purchase},
          {0, 2, "1-2100", "93066.43", "0.00", purchase},
          {0, 3, "1-3200", "9306.64", "0.00", purchase},
          {0, 4, "1-3300", "7626.92", "0.00", purchase},
          {1, 0, "", "0.00", "0.00", purchase},
          {1, 1, "1-1100", "0.00", "109999.99", purchase},
          {1, 2, "1-2100", "93066.43", "0.00", purchase},
          {1, 3, "1-3200", "9306.64", "0.00", purchase},
          {1, 4, "1-3300", "7626.92", "0.00", purchase},
          {1, 5, "1-3200", "0.00", "3115.00", purchase},
          {1, 6, "1-3300", "3115.00", "0.00", purchase}},
         {{"Asset Acquisition", purchase, "93066.43", "93066.43"}},
         {"CAR", "1", "110000.00", "16933.56", "0.00", "0.00"}},

        // $70,000 with the same code is within the luxury car threshold of 76,950: no
        // LCT, 63,636.36 without GST; the GST of 6,363.64 is still capped at 6,191.64.
        {"a car within the luxury car threshold",
         [&](TAsset& a) {
             // With no LCT, order 4 is absent. The tax side moves 6363.64 − 6191.64 = 172.00 of
             // GST at orders 5 and 6.
             Enter(a, test::kMotorVehicles, "Hatch", purchase, Dollars(70'000), "CAR", true);
         },
         {{0, 0, "", "0.00", "0.00", purchase},
          {0, 1, "1-1100", "0.00", "70000.00", purchase},
          {0, 2, "1-2100", "63636.36", "0.00", purchase},
          {0, 3, "1-3200", "6363.64", "0.00", purchase},
          {1, 0, "", "0.00", "0.00", purchase},
          {1, 1, "1-1100", "0.00", "70000.00", purchase},
          {1, 2, "1-2100", "63636.36", "0.00", purchase},
          {1, 3, "1-3200", "6363.64", "0.00", purchase},
          {1, 5, "1-3200", "0.00", "172.00", purchase},
          {1, 6, "1-3300", "172.00", "0.00", purchase}},
         {{"Asset Acquisition", purchase, "63636.36", "63636.36"}},
         {"CAR", "1", "70000.00", "6363.64", "0.00", "0.00"}},

        // In service 1 September 2021 at $10,000 plus GST, 40 % diminishing value by the
        // day: 303/365 of 4,000 = 3,320.55 to June 2022, then 40 % of 6,679.45 =
        // 2,671.78; 20 % private use leaves 2,656.44 and 2,137.42 claimable.
        {"office equipment in service two years before",
         [&](TAsset& a) {
             // Entered without tax-inclusive, so 10,000 is the exclusive cost and the payment is
             // 11,000.
             Enter(a, test::kOfficeEquipment, "Press", earlier, Dollars(10'000));
             a.fAsset_Private_Use = 20;
             a.CalculateCost();
             // Both OWDV calculations run before the save so that prior depreciation exists to
             // post. The expected row's prior figure is 3320.55 + 2671.78 = 5992.33.
             a.CalcBookOWDV();
             // On the tax side 20 % of each year goes to 9-1300, for example 3320.55 × 0.8 =
             // 2656.44 leaves 664.11. Orders 5 and 6 move 20 % of the 1,000 GST, which is 200.
             a.CalcTaxOWDV();
         },
         {{0, 0, "", "0.00", "0.00", earlier},
          {0, 1, "1-1100", "0.00", "11000.00", earlier},
          {0, 2, "1-2100", "10000.00", "0.00", earlier},
          {0, 3, "1-3200", "1000.00", "0.00", earlier},
          {0, 5, "1-2200", "0.00", "3320.55", fy22},
          {0, 6, "6-1100", "3320.55", "0.00", fy22},
          {0, 7, "1-2200", "0.00", "2671.78", fy23},
          {0, 8, "6-1100", "2671.78", "0.00", fy23},
          {1, 0, "", "0.00", "0.00", earlier},
          {1, 1, "1-1100", "0.00", "11000.00", earlier},
          {1, 2, "1-2100", "10000.00", "0.00", earlier},
          {1, 3, "1-3200", "1000.00", "0.00", earlier},
          {1, 5, "1-3200", "0.00", "200.00", earlier},
          {1, 6, "1-3300", "200.00", "0.00", earlier},
          {1, 7, "1-2200", "0.00", "3320.55", fy22},
          {1, 8, "6-1100", "2656.44", "0.00", fy22},
          {1, 9, "9-1300", "664.11", "0.00", fy22},
          {1, 10, "1-2200", "0.00", "2671.78", fy23},
          {1, 11, "6-1100", "2137.42", "0.00", fy23},
          {1, 12, "9-1300", "534.36", "0.00", fy23}},
         {{"Asset Acquisition", earlier, "10000.00", "10000.00"},
          {"Depreciation to 30/06/2022", fy22, "-3320.55", "-3320.55"},
          {"Depreciation to 30/06/2023", fy23, "-2671.78", "-2671.78"}},
         {"GST", "0", "10000.00", "1000.00", "5992.33", "5992.33"}},

        // The same press with its prior depreciation typed over (book 6,000, tax 5,900
        // with 4,700 claimable): the last year takes up the difference.
        {"prior depreciation entered by hand",
         [&](TAsset& a) {
             // Same entry as the previous case, then the figures are overwritten after
             // calculation, so the save must honour the typed values rather than recompute them.
             Enter(a, test::kOfficeEquipment, "Press", earlier, Dollars(10'000));
             a.fAsset_Private_Use = 20;
             a.CalculateCost();
             a.CalcBookOWDV();
             a.CalcTaxOWDV();
             // The book's last year becomes 6000 − 3320.55 = 2679.45, and 4,000 = 10,000 − 6,000
             // is kept as the OWDV.
             a.fAsset_Book_Prior_Depn = Dollars(6'000);
             a.fAsset_Book_OWDV = Dollars(4'000);
             // The tax side's last year becomes 5900 − 3320.55 = 2579.45. Its claimable part is
             // 4700 − 2656.44 = 2043.56, and the private remainder is 535.89.
             a.fAsset_Tax_Prior_Depn = Dollars(5'900);
             a.fAsset_Tax_Prior_Claimable = Dollars(4'700);
             a.fAsset_Tax_OWDV = Dollars(4'100);
         },
         {{0, 0, "", "0.00", "0.00", earlier},
          {0, 1, "1-1100", "0.00", "11000.00", earlier},
          {0, 2, "1-2100", "10000.00", "0.00", earlier},
          {0, 3, "1-3200", "1000.00", "0.00", earlier},
          {0, 5, "1-2200", "0.00", "3320.55", fy22},
          {0, 6, "6-1100", "3320.55", "0.00", fy22},
          {0, 7, "1-2200", "0.00", "2679.45", fy23},
          {0, 8, "6-1100", "2679.45", "0.00", fy23},
          {1, 0, "", "0.00", "0.00", earlier},
          {1, 1, "1-1100", "0.00", "11000.00", earlier},
          {1, 2, "1-2100", "10000.00", "0.00", earlier},
          {1, 3, "1-3200", "1000.00", "0.00", earlier},
          {1, 5, "1-3200", "0.00", "200.00", earlier},
          {1, 6, "1-3300", "200.00", "0.00", earlier},
          {1, 7, "1-2200", "0.00", "3320.55", fy22},
          {1, 8, "6-1100", "2656.44", "0.00", fy22},
          {1, 9, "9-1300", "664.11", "0.00", fy22},
          {1, 10, "1-2200", "0.00", "2579.45", fy23},
          {1, 11, "6-1100", "2043.56", "0.00", fy23},
          {1, 12, "9-1300", "535.89", "0.00", fy23}},
         {{"Asset Acquisition", earlier, "10000.00", "10000.00"},
          {"Depreciation to 30/06/2022", fy22, "-3320.55", "-3320.55"},
          {"Depreciation to 30/06/2023", fy23, "-2679.45", "-2579.45"}},
         {"GST", "0", "10000.00", "1000.00", "6000.00", "5900.00"}},

        // In the low-value pool from 1 July 2022 with 600 of its $900 cost: the other
        // 300 was written off the day before; the book side keeps its own years
        // (298.85 and 240.46) and the tax amount joins the book's line of that day.
        {"a low-value pool asset in service before the year",
         [&](TAsset& a) {
             // No CalcTaxOWDV here: the tax side posts only the 900 − 600 = 300 written off on 30
             // June 2022, and 0.00 in 2023.
             Enter(a, test::kOfficeEquipment, "Chair", earlier, Dollars(900));
             a.fAsset_Tax_Depreciation_Method = kMethodPooledLowValue;
             a.fAsset_Pooled = true;
             // Used as the fixture sets it; the test only needs the low-value pool path.
             a.fAsset_Pool_Type = -1;
             a.fAsset_Date_Pooled = D(2022, 7, 1);
             a.fAsset_Amount_Pooled = Dollars(600);
             a.CalculateCost();
             // The book side depreciates normally, and its two years add up to the row's 539.31
             // book prior. The row's tax prior stays 0.00.
             a.CalcBookOWDV();
         },
         {{0, 0, "", "0.00", "0.00", earlier},
          {0, 1, "1-1100", "0.00", "990.00", earlier},
          {0, 2, "1-2100", "900.00", "0.00", earlier},
          {0, 3, "1-3200", "90.00", "0.00", earlier},
          {0, 5, "1-2200", "0.00", "298.85", fy22},
          {0, 6, "6-1100", "298.85", "0.00", fy22},
          {0, 7, "1-2200", "0.00", "240.46", fy23},
          {0, 8, "6-1100", "240.46", "0.00", fy23},
          {1, 0, "", "0.00", "0.00", earlier},
          {1, 1, "1-1100", "0.00", "990.00", earlier},
          {1, 2, "1-2100", "900.00", "0.00", earlier},
          {1, 3, "1-3200", "90.00", "0.00", earlier},
          {1, 7, "1-2200", "0.00", "300.00", fy22},
          {1, 8, "6-1100", "300.00", "0.00", fy22}},
         {{"Asset Acquisition", earlier, "900.00", "900.00"},
          {"Depreciation to 30/06/2022", fy22, "-298.85", "-300.00"},
          {"Depreciation to 30/06/2023", fy23, "-240.46", "0.00"}},
         {"GST", "0", "900.00", "90.00", "539.31", "0.00"}},

        // Written off in full when bought on 1 March 2022: $62,000 plus GST, above that
        // year's car limit of 60,733, used privately 30 %: 70 % of the limit, 42,513.10,
        // is claimable; 30 % of the GST, 1,860, is not.
        {"a car written off in full at purchase, with private use",
         [&](TAsset& a) {
             // Entered without tax-inclusive: 62,000 plus 6,200 GST, paid as 68,200.
             Enter(a, test::kMotorVehicles, "Ute", car_day, Dollars(62'000));
             a.fAsset_Private_Use = 30;
             // Both sides write the full 62,000 off on car_day, so a single history row follows
             // the acquisition.
             a.fAsset_Book_Depreciation_Method = kMethodFullDepreciation;
             a.fAsset_Tax_Depreciation_Method = kMethodFullDepreciation;
             a.CalculateCost();
             a.CalcBookOWDV();
             // Tax split: 0.7 × 60,733 = 42,513.10 claimable and 62,000 − 42,513.10 = 19,486.90
             // private. Orders 5 and 6 move 30 % of the GST, which is 1,860.
             a.CalcTaxOWDV();
         },
         {{0, 0, "", "0.00", "0.00", car_day},
          {0, 1, "1-1100", "0.00", "68200.00", car_day},
          {0, 2, "1-2100", "62000.00", "0.00", car_day},
          {0, 3, "1-3200", "6200.00", "0.00", car_day},
          {0, 5, "1-2200", "0.00", "62000.00", car_day},
          {0, 6, "6-1100", "62000.00", "0.00", car_day},
          {1, 0, "", "0.00", "0.00", car_day},
          {1, 1, "1-1100", "0.00", "68200.00", car_day},
          {1, 2, "1-2100", "62000.00", "0.00", car_day},
          {1, 3, "1-3200", "6200.00", "0.00", car_day},
          {1, 5, "1-3200", "0.00", "1860.00", car_day},
          {1, 6, "1-3300", "1860.00", "0.00", car_day},
          {1, 7, "1-2200", "0.00", "62000.00", car_day},
          {1, 8, "6-1100", "42513.10", "0.00", car_day},
          {1, 9, "9-1300", "19486.90", "0.00", car_day}},
         {{"Asset Acquisition", car_day, "62000.00", "62000.00"},
          {"Full Depreciation at Purchase", car_day, "-62000.00", "-62000.00"}},
         {"GST", "0", "62000.00", "6200.00", "62000.00", "62000.00"}},
    };
    // All cases share one file, and each saves a new asset, so looking up by its seq keeps the
    // cases apart.
    for (const Case& c : cases) {
        // Labels every failure with the case name.
        SCOPED_TRACE(c.name);
        TAsset asset(file_);
        c.enter(asset);
        const int64_t seq = SaveDirect(asset);
        // A seq of 0 means the save failed, and nothing after this could be read.
        ASSERT_NE(seq, 0);
        const std::vector<int64_t> acquisitions = Acquisitions(seq);
        // Exactly one acquisition, even where earlier years were posted too.
        ASSERT_EQ(acquisitions.size(), 1u);
        const std::vector<Line> lines = Lines(acquisitions[0]);
        EXPECT_EQ(lines, c.lines);
        // Checked on top of the exact lines, so an expected case that does not balance is also
        // caught.
        ExpectEachSideBalances(lines);
        EXPECT_EQ(HistoryOf(acquisitions[0]), c.history);
        auto row = Db().Prepare(
            "SELECT Transaction_Tax_Code, Transaction_Tax_Inclusive, Transaction_Acq_Cost, "
            "Transaction_Tax_Amount, Transaction_Acq_Book_Prior, Transaction_Acq_Tax_Prior, "
            "Transaction_Description, Transaction_Date FROM tblTransaction "
            "WHERE Transaction_Seq = ?",
            acquisitions[0]);
        ASSERT_TRUE(row.Step());
        // Int(1) becomes "0" or "1" to match the tax-inclusive column of the case row.
        EXPECT_EQ((std::vector<std::string>{row.Text(0), std::to_string(row.Int(1)),
                                            row.GetMoney(2).ToFixedString(2),
                                            row.GetMoney(3).ToFixedString(2),
                                            row.GetMoney(4).ToFixedString(2),
                                            row.GetMoney(5).ToFixedString(2)}),
                  c.row);
        EXPECT_EQ(row.Text(6), "Asset Acquisition");
        // The transaction is dated like its first history row, the acquisition date, which for
        // earlier assets is the in-service date.
        EXPECT_EQ(row.GetDate(7), c.history.front().date);
    }
}

// Saving again reposts only when a value changes, and a repost leaves one acquisition with only
// the new lines.
TEST_F(AssetAcquisitionTest, ChangedValuesRepostTheAcquisitionOnce) {
    TAsset asset(file_);
    Enter(asset, test::kOfficeEquipment, "Copier", D(2023, 8, 1), Dollars(1'000));
    const int64_t seq = SaveDirect(asset);
    const int64_t first = Acquisitions(seq).at(0);
    // The final count expects this row, with asset seq 0, to survive the reposts.
    test::AssetFileTest::AddTransaction(0, 0, D(2023, 7, 1));  // another asset's row stays

    // A new name is no new value: the posting stays as it was.
    TAsset renamed(file_);
    // Reloaded from the file, so the save compares against what was stored.
    ASSERT_TRUE(renamed.LoadFromFile(seq));
    renamed.fAsset_Description = "Colour copier";
    ASSERT_TRUE(renamed.SaveToFile().ok);
    // Same seq as before: a description change does not touch the posting.
    EXPECT_EQ(Acquisitions(seq), std::vector<int64_t>{first});

    // A new cost replaces the posting: one acquisition, with only its own lines.
    for (int64_t dollars : {1'500, 1'800}) {
        TAsset changed(file_);
        ASSERT_TRUE(changed.LoadFromFile(seq));
        changed.fAsset_Cost_Displayed = Dollars(dollars);
        changed.CalculateCost();
        ASSERT_TRUE(changed.SaveToFile().ok);
    }
    const std::vector<int64_t> now = Acquisitions(seq);
    ASSERT_EQ(now.size(), 1u);
    // A new seq shows the posting was replaced, not edited in place.
    EXPECT_NE(now[0], first);
    const Date day = D(2023, 8, 1);
    // 1,800 plus 10 % GST gives the 1,980 paid; neither the 1,000 nor the 1,500 figures remain.
    EXPECT_EQ(Lines(now[0]), (std::vector<Line>{{0, 0, "", "0.00", "0.00", day},
                                                {0, 1, "1-1100", "0.00", "1980.00", day},
                                                {0, 2, "1-2100", "1800.00", "0.00", day},
                                                {0, 3, "1-3200", "180.00", "0.00", day},
                                                {1, 0, "", "0.00", "0.00", day},
                                                {1, 1, "1-1100", "0.00", "1980.00", day},
                                                {1, 2, "1-2100", "1800.00", "0.00", day},
                                                {1, 3, "1-3200", "180.00", "0.00", day}}));
    // The new file's pool history (type 10) is not the asset's.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblJournal WHERE Journal_Transaction_Seq <> ?"
                    " AND Journal_Transaction_Seq NOT IN (SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Type = 10)",
                    now[0]),
              0);
    EXPECT_EQ(HistoryOf(now[0]),
              (std::vector<History>{{"Asset Acquisition", day, "1800.00", "1800.00"}}));
    // No history of this asset points at any other transaction, so the older postings' history
    // went with them.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Asset_Seq = ? AND "
                    "History_Transaction_Seq <> ?",
                    seq, now[0]),
              0);
    // Exactly one non-type-10 row with asset seq 0, the one added above, so the repost deleted
    // nothing but its own asset's rows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = 0 AND "
                    "Transaction_Type <> 10"),
              1);
}

// A trigger makes every journal insert abort, and the test then checks that the whole save rolls
// back across all six tables.
TEST_F(AssetAcquisitionTest, AFailingJournalLeavesTheFileAsItWas) {
    // Added before the trigger exists, so it keeps a posting that the failed change must not
    // remove.
    const int64_t kept = AddAsset(test::kOfficeEquipment, "Desk");
    // Every row of each table as text, so any change at all in any column shows as a difference.
    auto snapshot = [&] {
        std::vector<std::string> all;
        for (const char* table :
             {"tblAsset", "tblAssetList", "tblTransaction", "tblJournal", "tblHistory", "tblLife"}) {
            auto st = Db().Prepare(std::string("SELECT * FROM ") + table);
            while (st.Step()) {
                std::string row = table;
                for (int i = 0; i < st.ColumnCount(); ++i) row += "|" + st.Text(i);
                all.push_back(row);
            }
        }
        return all;
    };
    // Created before the snapshot; the trigger lives outside the six tables, so it does not affect
    // the comparison.
    Db().ExecuteScript(
        "CREATE TRIGGER fail_journal BEFORE INSERT ON tblJournal "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const std::vector<std::string> before = snapshot();

    // A new asset, and a change of cost that would post again.
    TAsset fresh(file_);
    Enter(fresh, test::kOfficeEquipment, "Drill", D(2023, 9, 1), Dollars(700));
    const RecordResult added = fresh.SaveToFile();
    // The asset row would be written before its journal, so this also proves that the asset row
    // was rolled back.
    EXPECT_FALSE(added.ok);
    // rfind at position 0 checks that the message starts with this sentence, whatever detail
    // follows.
    EXPECT_EQ(added.message.rfind("The asset could not be saved.\n", 0), 0u) << added.message;
    // The in-memory asset keeps seq 0, so it does not point at a row that was rolled back.
    EXPECT_EQ(fresh.fAsset_Seq, 0);
    EXPECT_EQ(snapshot(), before);

    TAsset changed(file_);
    ASSERT_TRUE(changed.LoadFromFile(kept));
    changed.fAsset_Cost_Displayed = Dollars(2'000);
    changed.CalculateCost();
    EXPECT_FALSE(changed.SaveToFile().ok);
    EXPECT_EQ(snapshot(), before);
    // The original posting of the kept asset is still its only acquisition.
    EXPECT_EQ(Acquisitions(kept).size(), 1u);
}

// CreateJournals on its own fills tblTranJournal and leaves the real posting tables untouched.
TEST_F(AssetAcquisitionTest, PreviewWritesOnlyTheScratchJournal) {
    // A leftover line with account type 99 lets the test see that a preview clears old scratch
    // lines first.
    Db().Execute("INSERT INTO tblTranJournal (TranJournal_Account_Type) VALUES (99)");
    TAsset asset(file_);
    Enter(asset, test::kOfficeEquipment, "Press", D(2021, 9, 1), Dollars(10'000));
    asset.CalcBookOWDV();
    asset.CalcTaxOWDV();
    // Counted before the preview, so any history row it wrote would show.
    const int64_t history = Count("SELECT COUNT(*) FROM tblHistory");
    ASSERT_TRUE(asset.CreateJournals().ok);

    // Only the new file's pool history (type 10) is there.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Type <> 10"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblJournal WHERE 1"
                    " AND Journal_Transaction_Seq NOT IN (SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Type = 10)"),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory"), history);
    // No heading lines and no old lines; the same figures as posting gives.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTranJournal WHERE TranJournal_Account_Type IN (0, 99)"),
              0);
    // The scratch lines carry account types (slots) in place of accounts. Their orders and amounts
    // match the book side of the earlier-years case. The tax side has no private use here, so it
    // has no 9-1300 lines and no GST move.
    auto st = Db().Prepare(
        "SELECT TranJournal_Book_Tax, TranJournal_Order, TranJournal_Account_Type, "
        "TranJournal_DR, TranJournal_CR FROM tblTranJournal "
        "ORDER BY TranJournal_Book_Tax, TranJournal_Order");
    std::vector<std::string> lines;
    while (st.Step()) {
        lines.push_back(std::to_string(st.Int(0)) + " " + std::to_string(st.Int(1)) + " slot " +
                        std::to_string(st.Int(2)) + " " + st.GetMoney(3).ToFixedString(2) + "/" +
                        st.GetMoney(4).ToFixedString(2));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "0 1 slot 2 0.00/11000.00", "0 2 slot 1 10000.00/0.00",
                         "0 3 slot 28 1000.00/0.00", "0 5 slot 3 0.00/3320.55",
                         "0 6 slot 7 3320.55/0.00", "0 7 slot 3 0.00/2671.78",
                         "0 8 slot 7 2671.78/0.00", "1 1 slot 2 0.00/11000.00",
                         "1 2 slot 1 10000.00/0.00", "1 3 slot 28 1000.00/0.00",
                         "1 7 slot 3 0.00/3320.55", "1 8 slot 7 3320.55/0.00",
                         "1 10 slot 3 0.00/2671.78", "1 11 slot 7 2671.78/0.00"}));

    // An asset that can no longer be edited previews nothing of its acquisition.
    const int64_t seq = SaveDirect(asset);
    // Reloaded from the file, so this preview starts with the scratch lines left by the first one.
    TAsset posted(file_);
    ASSERT_TRUE(posted.LoadFromFile(seq));
    // With editing turned off, the preview must add nothing.
    posted.fAsset_Can_Edit = false;
    ASSERT_TRUE(posted.CreateJournals().ok);
    // The whole table is empty: the earlier preview's lines were cleared, and nothing new was
    // written.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTranJournal"), 0);
}

}  // namespace
}  // namespace quillfen
