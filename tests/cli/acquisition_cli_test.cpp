// quillfen asset add posts the new asset's acquisition; when any of its journal lines
// cannot be written the command exits 2 and the file keeps every byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/database.h"
#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::Quillfen;

// Adds an asset through the CLI, then reads the journal lines its acquisition posts straight from
// the file.
class AcquisitionCliTest : public test::NewFileCliTest {
  protected:
    // A copier bought for 2200 including tax, with tax code key 1. Each call returns a fresh
    // argument list for one run.
    std::vector<std::string> AddCopier() {
        return {"asset",
                "add",
                path_,
                "--group",
                "Office Equipment",
                "--set",
                "Asset_Description=Copier",
                "--set",
                "Asset_Date_Purchased=2023-08-01",
                "--set",
                "Asset_Tax_Seq=1",
                "--set",
                "Asset_Tax_Inclusive=yes",
                "--set",
                "Asset_Cost_Displayed=2200"};
    }
    // Changes the file directly, outside the CLI, with the database opened non-exclusive.
    void Sql(const std::string& statement) {
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        db.ExecuteScript(statement);
    }
    // Each line reads "description book_tax account DR/CR", in Journal_Seq order. Type 10, EOY
    // Pool Depreciation, is left out.
    std::vector<std::string> Journals() {
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        std::vector<std::string> lines;
        auto st = db.Prepare(
            "SELECT t.Transaction_Description, j.Journal_Book_Tax, j.Journal_Account_Seq, "
            "j.Journal_DR, j.Journal_CR FROM tblJournal j JOIN tblTransaction t "
            "ON t.Transaction_Seq = j.Journal_Transaction_Seq "
            // Not the new file's pool history.
            "WHERE t.Transaction_Type <> 10 ORDER BY j.Journal_Seq");
        while (st.Step()) {
            lines.push_back(st.Text(0) + " " + std::to_string(st.Int(1)) + " " +
                            std::to_string(st.Int(2)) + " " + st.GetMoney(3).ToPlainString() +
                            "/" + st.GetMoney(4).ToPlainString());
        }
        return lines;
    }
};

TEST_F(AcquisitionCliTest, AddingAnAssetPostsItsAcquisitionOrNothing) {
    // Every insert into tblJournal now aborts with "disk full", so the add fails once it reaches
    // the journal. The byte check below shows that nothing else the command wrote was kept either.
    Sql("CREATE TRIGGER fail_journal BEFORE INSERT ON tblJournal "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const std::string before = test::FileBytes(path_);
    const CommandResult failed = Quillfen(AddCopier());
    EXPECT_EQ(failed.exit_code, 2);
    EXPECT_NE(failed.err.find("The asset could not be saved."), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find("disk full"), std::string::npos) << failed.err;
    EXPECT_EQ(test::FileBytes(path_), before);

    // With the trigger gone, the same command succeeds.
    Sql("DROP TRIGGER fail_journal");
    const CommandResult added = Quillfen(AddCopier());
    ASSERT_EQ(added.exit_code, 0) << added.err;
    // The book side (0) and the tax side (1) each get the same four lines. The first is a 0/0 line
    // on account 0, then 2200 is credited to account 2, and debits of 2000 to account 1 and 200 to
    // account 20 make up that 2200.
    EXPECT_EQ(Journals(), (std::vector<std::string>{
                              "Asset Acquisition 0 0 0/0", "Asset Acquisition 0 2 0/2200",
                              "Asset Acquisition 0 1 2000/0", "Asset Acquisition 0 20 200/0",
                              "Asset Acquisition 1 0 0/0", "Asset Acquisition 1 2 0/2200",
                              "Asset Acquisition 1 1 2000/0", "Asset Acquisition 1 20 200/0"}));
}

}  // namespace
}  // namespace quillfen
