// The shared helpers: asset numbers, lookups, statements, transactions, compacting.

#include <gtest/gtest.h>

#include <map>

#include "data/asset_id.h"
#include "data/compact.h"
#include "data/schema.h"
#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;
using test::TempFolder;

// All-digit IDs are padded to ten digits by FormatAssetID and lose their leading zeros in
// UnformatAssetID, so "0007" gives "0000000007" and "7", and "0" stays "0". IDs with a letter or a
// space, and the empty ID, pass through both unchanged.
TEST(AssetID, FormatAndUnformat) {
    struct Case {
        const char* id;
        const char* formatted;
        const char* unformatted;
    };
    const std::vector<Case> cases = {
        {"7", "0000000007", "7"},
        {"0007", "0000000007", "7"},
        {"0000000007", "0000000007", "7"},
        {"1234567890", "1234567890", "1234567890"},
        {"0", "0000000000", "0"},
        {"A7", "A7", "A7"},
        {"007A", "007A", "007A"},
        {"", "", ""},
        {"12 3", "12 3", "12 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(FormatAssetID(c.id), c.formatted);
        EXPECT_EQ(UnformatAssetID(c.id), c.unformatted);
    }
    // Any non-digit makes the numeric value 0, so "42B" counts the same as a non-numeric ID.
    EXPECT_EQ(AssetIDNumeric("0042"), 42);
    EXPECT_EQ(AssetIDNumeric("42B"), 0);
}

class RegisterTest : public ::testing::Test {
protected:
    // Every test gets a new company file in its own temporary folder, held open by file_.
    void SetUp() override { path_ = test::CreateCompanyFile(folder_, file_); }
    // Adds a detail asset (type 128), storing the ID exactly as given beside its numeric value, so
    // leading zeros stay in Asset_ID.
    void AddAsset(const std::string& id) {
        file_.Db().Execute(
            "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_ID_Numeric) VALUES (128, ?, ?)", id,
            AssetIDNumeric(id));
    }
    TempFolder folder_;
    RecordingPrompter prompter_;
    // Declared after prompter_, so the prompter it refers to is built first.
    CompanyFile file_{prompter_};
    std::string path_;
};

// The next number is one more than the highest numeric value: after "41" and "0007" it is 42.
// "ABC" counts as 0, so with only that asset the next number is still 1.
TEST_F(RegisterTest, NextAssetNumberAndSeqFromID) {
    EXPECT_EQ(NextAssetNumber(file_), 1);
    AddAsset("ABC");
    EXPECT_EQ(NextAssetNumber(file_), 1) << "a register of non-numeric IDs starts at 1";
    AddAsset("41");
    AddAsset("0007");
    EXPECT_EQ(NextAssetNumber(file_), 42);

    struct Case {
        const char* id;
        int64_t seq;
    };
    // All-digit IDs are matched by numeric value, so "0041" finds "41" (seq 2), and others by text
    // without regard to case, so "abc" finds "ABC". The seqs 1, 2 and 3 follow insertion order;
    // IDs not in the register give 0.
    const std::vector<Case> cases = {
        {"ABC", 1}, {"abc", 1}, {"41", 2}, {"0041", 2}, {"7", 3}, {"0000000007", 3},
        {"0", 0},  // never the non-numeric assets, whose numeric value is 0
        {"99", 0}, {"XYZ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(AssetSeqFromID(file_, c.id), c.seq);
    }
    // Once an asset with numeric value 0 exists, "0" finds it as seq 4, while "ABC", also worth 0,
    // was never matched.
    AddAsset("000");
    EXPECT_EQ(AssetSeqFromID(file_, "0"), 4);
}

TEST_F(RegisterTest, TaxCodeInUse) {
    const int64_t gst = file_.LookupInteger("SELECT Tax_Seq FROM tblTax WHERE Tax_Code = ?", "GST");
    ASSERT_GT(gst, 0);
    // The default file may already link other tax codes to GST, so the first expectation mirrors
    // that instead of assuming false.
    const bool linked = file_.LookupInteger(
                            "SELECT COUNT(*) FROM tblTax WHERE Tax_Linked_GST = ? OR Tax_Linked_LCT = ?",
                            gst, gst) > 0;
    EXPECT_EQ(TaxCodeInUse(file_, gst), linked);
    file_.Db().Execute("INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Tax_Seq) VALUES (128, 'X', ?)", gst);
    EXPECT_TRUE(TaxCodeInUse(file_, gst));
    EXPECT_FALSE(TaxCodeInUse(file_, 99999));
}

// Three kinds of empty answer are covered in turn: no row, a NULL value, and a statement that
// fails.
TEST_F(RegisterTest, LookupsGiveZeroEmptyOrFalseForNoRowNullOrError) {
    const char* no_row = "SELECT Asset_Seq FROM tblAsset WHERE Asset_Seq = -1";
    EXPECT_EQ(file_.LookupInteger(no_row), 0);
    EXPECT_EQ(file_.LookupString("SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = -1"), "");
    EXPECT_EQ(file_.LookupCurrency("SELECT Asset_Cost FROM tblAsset WHERE Asset_Seq = -1"), Money());
    EXPECT_FALSE(file_.LookupBoolean("SELECT Asset_Sold FROM tblAsset WHERE Asset_Seq = -1"));
    EXPECT_EQ(file_.LookupDate("SELECT Asset_Date_Sold FROM tblAsset WHERE Asset_Seq = -1").Serial(), 0.0);

    EXPECT_EQ(file_.LookupInteger("SELECT NULL"), 0);
    EXPECT_EQ(file_.LookupString("SELECT NULL"), "");
    // With no asset rows, MAX returns one row holding NULL, which must still give an empty Money.
    EXPECT_EQ(file_.LookupCurrency("SELECT MAX(Asset_Cost) FROM tblAsset"), Money());
    EXPECT_FALSE(file_.LookupBoolean("SELECT NULL"));
    EXPECT_EQ(file_.LookupDate("SELECT NULL").Serial(), 0.0);

    EXPECT_EQ(file_.LookupInteger("SELECT nonsense FROM nowhere"), 0);
    // Failed statements return false and are silent unless debug mode is on; in debug mode one
    // Inform appears, showing the statement's text.
    EXPECT_FALSE(file_.ExecuteSQL("UPDATE nowhere SET x = 1"));
    EXPECT_TRUE(prompter_.Texts(RecordingPrompter::Kind::Inform).empty()) << "silent outside debug mode";
    file_.SetDebug(true);
    EXPECT_FALSE(file_.ExecuteSQL("UPDATE nowhere SET x = 1"));
    const auto shown = prompter_.Texts(RecordingPrompter::Kind::Inform);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("UPDATE nowhere SET x = 1"), std::string::npos);
}

TEST_F(RegisterTest, ValuesAreBoundNeverPasted) {
    const std::string hostile = "x'); DROP TABLE tblAsset; --";
    // The first ten characters of the hostile text fit Asset_ID, whose limit of ten is tested
    // below.
    AddAsset(hostile.substr(0, 10));
    EXPECT_TRUE(file_.ExecuteSQL("UPDATE tblAsset SET Asset_Description = ?", hostile));
    EXPECT_EQ(file_.LookupString("SELECT Asset_Description FROM tblAsset"), hostile);
    // Two statements in one text are refused, not run one after the other.
    EXPECT_FALSE(file_.ExecuteSQL("UPDATE tblAsset SET Asset_ID = 'a'; DELETE FROM tblAsset"));
    EXPECT_EQ(file_.LookupInteger("SELECT COUNT(*) FROM tblAsset"), 1);
}

// Nested Transactions act as savepoints. The inner one left without Commit undoes only "2", so the
// outer commit keeps "1" and "3" (count 2). A lone outer Transaction left without Commit then
// undoes "4".
TEST_F(RegisterTest, TransactionsAndSavepointsRollBack) {
    auto& db = file_.Db();
    {
        sql::Transaction outer(db);
        AddAsset("1");
        {
            sql::Transaction inner(db);
            AddAsset("2");
        }  // rolled back: only the savepoint's work goes
        {
            sql::Transaction inner(db);
            AddAsset("3");
            inner.Commit();
        }
        outer.Commit();
    }
    EXPECT_EQ(file_.LookupInteger("SELECT COUNT(*) FROM tblAsset"), 2);
    {
        sql::Transaction outer(db);
        AddAsset("4");
    }
    EXPECT_EQ(file_.LookupInteger("SELECT COUNT(*) FROM tblAsset"), 2);
    // Leaving scope without Commit also ends the transaction, so none stays open.
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(RegisterTest, TextLongerThanItsColumnIsRefused) {
    // Eleven characters are refused and ten accepted, so the column's length is enforced on
    // insert.
    EXPECT_FALSE(file_.ExecuteSQL("INSERT INTO tblAsset (Asset_ID) VALUES (?)", "12345678901"));
    EXPECT_TRUE(file_.ExecuteSQL("INSERT INTO tblAsset (Asset_ID) VALUES (?)", "1234567890"));
}

TEST_F(RegisterTest, CompactingKeepsEveryRow) {
    // 200 assets, then the 100 with an even Asset_Seq are deleted, leaving free space. Linking
    // first builds the asset list tree, so its rows are counted as well.
    for (int i = 1; i <= 200; ++i) AddAsset(std::to_string(i));
    file_.Db().Execute("DELETE FROM tblAsset WHERE Asset_Seq % 2 = 0");
    ASSERT_TRUE(file_.LinkCompanyFile(path_));

    // Row counts for every company table plus the sum of asset numbers, so a compact that kept the
    // counts but changed rows would still show.
    auto counts = [&] {
        std::map<std::string, int64_t> out;
        for (const auto& table : schema::CompanyTables()) {
            out[std::string(table.name)] =
                file_.Db().LookupInteger("SELECT COUNT(*) FROM \"" + std::string(table.name) + "\"");
        }
        out["sum of asset numbers"] = file_.Db().LookupInteger("SELECT SUM(Asset_ID_Numeric) FROM tblAsset");
        return out;
    };
    const auto before = counts();
    const auto size_before = std::filesystem::file_size(path_);

    const CompactResult result = CompactCompanyFile(path_, &file_, true);
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_TRUE(file_.IsOpen());
    EXPECT_EQ(counts(), before);
    // LE, not LT: the test only requires that the file does not grow.
    EXPECT_LE(std::filesystem::file_size(path_), size_before);
    // No work folder is left beside the file.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
    // Keys are never reused after compacting either.
    AddAsset("new");
    // Asset_Seq 200 was the highest ever used and was deleted. Getting 201 rather than 200 shows
    // the sequence survives compacting.
    EXPECT_EQ(file_.LookupInteger("SELECT Asset_Seq FROM tblAsset WHERE Asset_ID = 'new'"), 201);

    file_.Close();
    CompanyFile reopened(prompter_);
    // The compacted file must still open from scratch after the handle is closed.
    EXPECT_TRUE(reopened.OpenFile(path_));
}

TEST(CompactCompanyFile, RefusesAFileInUse) {
    // holder keeps the file open, so the compact's exclusive open is refused with this exact
    // message.
    TempFolder folder;
    RecordingPrompter prompter;
    CompanyFile holder(prompter);
    const std::string path = test::CreateCompanyFile(folder, holder);
    const CompactResult result = CompactCompanyFile(path, nullptr, false);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Error opening " + path + " for exclusive use.");
}

}  // namespace
}  // namespace quillfen
