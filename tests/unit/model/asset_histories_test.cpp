// The histories an asset keeps beside its row: effective lives, private use and the
// history lines themselves.

#include <gtest/gtest.h>

#include <string>

#include "model/assets/history.h"
#include "model/assets/life_list.h"
#include "model/assets/private_use_list.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::D;

class AssetHistoriesTest : public test::AssetFileTest {
  public:
    // Joins the asset's history descriptions with '|' in History_Seq order, so a whole history can
    // be compared as one string and a line's position in it shows when it was written.
    std::string Lines(int64_t asset) {
        return Db().LookupString(
            "SELECT group_concat(History_Description, '|') FROM (SELECT History_Description "
            "FROM tblHistory WHERE History_Asset_Seq = ? ORDER BY History_Seq)",
            asset);
    }
};

// A plain TEST with no company file: the life list is built and checked in memory only.
TEST(LifeList, FirstLifeEndsAfterTheWholeLife) {
    struct Case {
        Date in_service;
        double years;
        Date end;
    };
    // Worked ends: 2.5 years is 30 months, so 15 Aug 2021 ends 15 Feb 2024; 13.33 years is 159.96
    // months, rounded to 160, so 1 Jul 2023 ends 1 Nov 2036; 4.0833 years is 48.9996 months,
    // rounded to 49, so 31 Jan 2024 lands in Feb 2028 and is held to the 29th; zero years ends on
    // the in-service date itself.
    const Case cases[] = {
        {D(2021, 8, 15), 2.5, D(2024, 2, 15)},
        {D(2023, 7, 1), 13.33, D(2036, 11, 1)},    // 159.96 months round to 160
        {D(2024, 1, 31), 4.0833, D(2028, 2, 29)},  // one month on, to the month's last day
        {D(2023, 7, 1), 0, D(2023, 7, 1)},
    };
    for (const Case& c : cases) {
        // Tags any failure inside the loop with the case's years.
        SCOPED_TRACE(c.years);
        TLifeList list(kTaxSide);
        list.DoAddNewLife(c.in_service, c.years, 25);
        ASSERT_EQ(list.Items().size(), 1u);
        EXPECT_EQ(list.Items()[0].fLife_From, c.in_service);
        EXPECT_EQ(list.Items()[0].fLife_Effective, c.in_service);
        EXPECT_EQ(list.Items()[0].fLife_To, c.end);
        // Adding a life marks the list dirty so that a later save writes it.
        EXPECT_TRUE(list.fIsDirty);
    }
    // Built without a side; with no in-service date the end date is left not entered rather than
    // computed.
    TLifeList without_date;
    without_date.DoAddNewLife(Date::NotEntered(), 5, 40);
    EXPECT_FALSE(without_date.Items()[0].fLife_To.IsEntered());
}

// Each side replaces only its own change line of the year when it is saved.
TEST_F(AssetHistoriesTest, LifeChangeLinesBelongToTheirSide) {
    // Bought in 2021, before the file's year, so the first life starts in an earlier year than the
    // change below.
    const int64_t seq =
        AddAsset(test::kOfficeEquipment, "Press", test::Dollars(5'000), D(2021, 9, 1));
    const Date year_start = file_.State().FinYearStart;
    // Both sides go through the same steps, and each starts from the single life that AddAsset
    // saved.
    for (int side : {kBookSide, kTaxSide}) {
        TLifeList list(side);
        list.LoadFromFile(file_, seq, side);
        ASSERT_EQ(list.Items().size(), 1u);
        const TLife first = list.Items()[0];
        // Adds a second life of 6 years, from the first life's start to 1 Sep 2027, effective from
        // the start of the year.
        list.DoAddLife(first.fLife_From, D(2027, 9, 1), year_start, 6, 33.33);
        list.SaveToFile(Db(), seq, year_start);
    }
    // Entered without its earlier years' depreciation, the asset's acquisition has no
    // depreciation lines.
    EXPECT_EQ(Lines(seq),
              "Asset Acquisition|"
              "Change in Effective Life for book to 6.00 years|"
              "Change in Effective Life for tax to 6.00 years");

    // The book life changes again this year: its line is replaced, the tax line stays.
    TLifeList book(kBookSide);
    book.LoadFromFile(file_, seq, kBookSide);
    ASSERT_EQ(book.Items().size(), 2u);
    EXPECT_DOUBLE_EQ(book.GetCurrentLife(), 6);
    EXPECT_DOUBLE_EQ(book.GetCurrentRate(), 33.33);
    EXPECT_EQ(book.GetCurrentEffective(), year_start);
    EXPECT_EQ(book.GetLifeFromDate(), D(2021, 9, 1));
    // Changing the life again within the year updates that year's life rather than adding one: the
    // count below stays at four rows, two for each side.
    book.DoChangeLife(D(2028, 9, 1), 7, 28.57);
    book.SaveToFile(Db(), seq, year_start);
    // The book line now comes after the tax line because its old line was removed and a new one
    // was written after it.
    EXPECT_EQ(Lines(seq),
              "Asset Acquisition|"
              "Change in Effective Life for tax to 6.00 years|"
              "Change in Effective Life for book to 7.00 years");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblLife WHERE Life_Asset_Seq = ?", seq), 4);
    // The Count helper reads the first row, so this is the latest book life (Life_Book_Tax 0), now
    // 7 years.
    EXPECT_EQ(Count("SELECT Life_Years FROM tblLife WHERE Life_Asset_Seq = ? AND Life_Book_Tax = 0 "
                    "ORDER BY Life_Effective DESC",
                    seq),
              7);

    // An unchanged list writes nothing; an unchanged life leaves the list clean.
    book.DoChangeLife(D(2028, 9, 1), 7, 28.57);
    // Repeating the values already held leaves the list clean, so a save would write nothing.
    EXPECT_FALSE(book.fIsDirty);
}

// Loaded from one asset's rows but saved under another's key.
TEST_F(AssetHistoriesTest, LifeListIsWrittenUnderTheKeyItIsGiven) {
    const int64_t first = AddAsset(test::kOfficeEquipment, "First");
    const int64_t second = AddAsset(test::kOfficeEquipment, "Second");
    TLifeList list(kTaxSide);
    list.LoadFromFile(file_, first, kTaxSide);
    list.DoChangeLife(D(2030, 1, 1), 9, 22.22);
    list.SaveToFile(Db(), second, file_.State().FinYearStart);
    // The first asset keeps the 5-year tax life that AddAsset saved for it.
    EXPECT_EQ(Count("SELECT Life_Years FROM tblLife WHERE Life_Asset_Seq = ? AND Life_Book_Tax = 1",
                    first),
              5);
    EXPECT_EQ(Count("SELECT Life_Years FROM tblLife WHERE Life_Asset_Seq = ? AND Life_Book_Tax = 1",
                    second),
              9);
    // The list takes on the key it was saved under.
    EXPECT_EQ(list.fLife_Asset_Seq, second);
}

TEST_F(AssetHistoriesTest, PrivateUseOfTheYearIsKeptApart) {
    const int64_t seq = AddAsset(test::kOfficeEquipment, "Car");
    // Clears every private-use row so that only the three inserted below count.
    Db().Execute("DELETE FROM tblPrivateUse");
    for (const auto& [from, percent] :
         {std::pair{D(2021, 9, 1), 30.0}, std::pair{D(2022, 7, 1), 35.0},
          std::pair{D(2023, 7, 1), 40.0}}) {
        Db().Execute(
            "INSERT INTO tblPrivateUse (PrivateUse_Asset_Seq, PrivateUse_From, "
            "PrivateUse_Private_Use, PrivateUse_Change, PrivateUse_Adjustment) "
            "VALUES (?, ?, ?, 5, 100)",
            seq, from, percent);
    }
    TPrivateUseList list;
    // Loading with the year start splits the rows: entries before 1 Jul 2023 go to Items, with the
    // latest as current (35) and the one before it as previous (30); the entry dated on the first
    // day goes to fNewPrivateUse.
    list.LoadFromFile(file_, seq, file_.State().FinYearStart);
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.GetCurrentRate(), 35);
    EXPECT_EQ(list.GetPreviousRate(), 30);
    EXPECT_EQ(list.GetCurrentDateFrom(), D(2022, 7, 1));
    EXPECT_EQ(list.fNewPrivateUse.fPrivateUse_Private_Use, 40);  // dated on the first day

    // Saved whole: the year's entry too, as it differs from last year's.
    list.fIsDirty = true;
    list.SaveToFile(Db(), seq);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?", seq), 3);

    // A year's entry equal to last year's, or one never set, is not stored.
    list.fNewPrivateUse.fPrivateUse_Private_Use = 35;
    list.fIsDirty = true;
    // The count drops from three to two, so a save rewrites the asset's rows rather than appending
    // to them.
    list.SaveToFile(Db(), seq);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?", seq), 2);
    list.fNewPrivateUse.Clear();
    list.fIsDirty = true;
    list.SaveToFile(Db(), seq);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?", seq), 2);
    // Clearing the year's entry writes no row with a From value below zero.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblPrivateUse WHERE PrivateUse_From < 0"), 0);
}

TEST_F(AssetHistoriesTest, HistoryLinesAndTheirFailure) {
    HistoryLine line;
    line.transaction_seq = 5;
    line.asset_seq = 7;
    line.date = D(2024, 6, 30);
    // 101 characters, the last three of two bytes: the cut keeps 100 whole characters.
    line.description = "Depreciation to " + std::string(82, 'x') + "\u00e9\u00e9\u00e9";
    line.book = test::Amount("-12.5");
    // 16 + 82 + 3 = 101 characters, or 104 bytes; the stored text keeps 100 characters, cutting
    // after the second é and not through a character's bytes.
    ASSERT_TRUE(AddHistoryLine(file_, line));
    {
        auto st = Db().Prepare(
            "SELECT History_Description, History_Depreciation, History_Book, History_Temp "
            "FROM tblHistory ORDER BY History_Seq DESC LIMIT 1");
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.Text(0), "Depreciation to " + std::string(82, 'x') + "\u00e9\u00e9");
        // The depreciation flag is set because the text begins with "Depreciation to";
        // History_Temp stays false.
        EXPECT_TRUE(st.GetBool(1));
        EXPECT_EQ(st.GetMoney(2), test::Amount("-12.5"));
        EXPECT_FALSE(st.GetBool(3));
    }

    // The check distinguishes by case: a lower-case "depreciation to" does not count, while "Full
    // Depreciation at Purchase" does.
    for (const auto& [text, depreciation] :
         {std::pair{"Full Depreciation at Purchase", true}, std::pair{"Cost Adjustment", false},
          std::pair{"depreciation to 30/06/2024", false}}) {
        EXPECT_EQ(IsDepreciationDescription(text), depreciation) << text;
    }

    // A trigger makes every insert into tblHistory abort with 'disk full', to drive the failure
    // path.
    Db().ExecuteScript(
        "CREATE TRIGGER no_history BEFORE INSERT ON tblHistory "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    line.description = "Sale";
    EXPECT_FALSE(AddHistoryLine(file_, line));
    const auto told = prompter_.Texts(test::RecordingPrompter::Kind::Inform);
    ASSERT_EQ(told.size(), 1u);
    const std::string expected =
        "Error creating history record: \n History_Transaction_Seq = 5\n History_Asset_Seq = 7\n"
        " History_Date = 30/06/2024\n History_Description = Sale\ndisk full";
    // Only the start is pinned: the line's fields, with the date as dd/mm/yyyy, and then the
    // database's error text.
    EXPECT_EQ(told[0].substr(0, expected.size()), expected);
}

}  // namespace
}  // namespace quillfen
