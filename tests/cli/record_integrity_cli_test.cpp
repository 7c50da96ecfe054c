// What no command can store: a second asset under an ID, keys that name nothing or the
// wrong kind of record, amounts beyond what may be entered, a second group under a
// name. Each is refused with the program's message, exit code 2 and nothing in the file
// changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/database.h"
#include "support/company_fixture.h"
#include "support/file_bytes.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::TempFolder;

CommandResult Quillfen(const std::vector<std::string>& args) {
    return test::RunCommand(QUILLFEN_CLI, args);
}


class RecordIntegrityCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = folder_.File("ACME.DAT");
        Run({"new", path_, "--company", "Acme Pty Ltd", "--year", "2024", "--end-month", "6"});
        Run(AddPrinter("Printer"));                                          // ID 1
        Run(AddPrinter("Scanner"));                                          // ID 2
        Run({"asset", "add", path_, "--set", "Asset_Asset_Type=0", "--set",  // ID 3
             "Asset_Description=Level 1"});
    }
    void Run(const std::vector<std::string>& args) {
        const CommandResult r = Quillfen(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    std::vector<std::string> AddPrinter(const std::string& name) {
        return {"asset",
                "add",
                path_,
                "--group",
                "Office Equipment",
                "--set",
                "Asset_Description=" + name,
                "--set",
                "Asset_Date_Purchased=01/08/2023",
                "--set",
                "Asset_Cost_Displayed=1000"};
    }
    std::vector<std::string> SetScanner(const std::string& setting) {
        return {"asset", "set", path_, "2", "--set", setting};
    }
    TempFolder folder_;
    std::string path_;
};

TEST_F(RecordIntegrityCliTest, RefusedAndTheFileUnchanged) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    const std::string over = "Purchase Price cannot be more than $999,999,999,999.99.";
    std::vector<std::string> same_id = AddPrinter("Copier");
    same_id.insert(same_id.end(), {"--set", "Asset_ID=0000000001"});
    std::vector<std::string> header_id = AddPrinter("Copier");
    header_id.insert(header_id.end(), {"--set", "Asset_ID=3"});
    std::vector<std::string> too_dear = AddPrinter("Copier");
    too_dear.insert(too_dear.end(), {"--set", "Asset_Cost_Displayed=1000000000000"});
    std::vector<std::string> largest = AddPrinter("Copier");
    largest.insert(largest.end(),
                   {"--tax-code", "GST", "--set", "Asset_Cost_Displayed=922337203685477.5807"});
    const Case cases[] = {
        {"an asset's ID written another way", same_id,
         "Asset ID 0000000001 is already used by another asset."},
        {"a header's ID", header_id, "Asset ID 0000000003 is already used by another asset."},
        {"renamed onto another asset's ID", SetScanner("Asset_ID=1"),
         "Asset ID 0000000001 is already used by another asset."},
        {"no such tax code", SetScanner("Asset_Tax_Seq=999"),
         "There is no tax code with the key 999."},
        {"no such location", SetScanner("Asset_Location_Seq=999"),
         "There is no Location card with the key 999."},
        {"no such header", SetScanner("Asset_Parent_Seq=999"),
         "There is no header with the key 999."},
        {"a detail asset as header", SetScanner("Asset_Parent_Seq=1"),
         "The asset 0000000001 is not a header."},
        {"no such custom list entry", SetScanner("Asset_CustomList_1_Seq=999"),
         "There is no entry with the key 999 in custom list 1."},
        {"a price over the limit", too_dear, over},
        {"the largest amount Money holds, taxed", largest, over},
        {"a market value over the limit", SetScanner("Asset_Replacement_Value=1000000000000"),
         "Market Value cannot be more than $999,999,999,999.99."},
        {"a group name taken in another case",
         {"group", "add", path_, "--name", "office equipment", "--set", "Group_Book_Life=5",
          "--set", "Group_Tax_Life=5"},
         "There is already an Asset Group named Office Equipment."},
        {"a group renamed onto another's name",
         {"group", "set", path_, "--group", "Computer Equipment", "--name", " Office Equipment"},
         "There is already an Asset Group named Office Equipment."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = test::FileBytes(path_);
        const CommandResult r = Quillfen(c.args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, c.message + "\n");
        EXPECT_TRUE(test::FileBytes(path_) == before) << "the file changed";
    }
}

// A file written before names were kept apart may name two groups alike: it opens, and a
// name that finds both is refused rather than one of them picked.
TEST_F(RecordIntegrityCliTest, RepeatedGroupNameOfAnOlderFile) {
    {
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        db.Execute("INSERT INTO tblGroup (Group_Name, Group_Type) VALUES ('OFFICE EQUIPMENT', 0)");
    }
    // A write made behind the program's back leaves the asset list to be rebuilt by the
    // next command that writes; let a successful one do that first.
    Run({"list", "add", path_, "--list", "1", "--description", "Blue"});
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    std::vector<std::string> add = AddPrinter("Copier");
    add[4] = "office equipment";
    const Case cases[] = {
        {"asset add", add,
         "More than one asset group is named office equipment: give its key with --set "
         "Asset_Group_Seq=KEY."},
        {"group show",
         {"group", "show", path_, "--group", "Office equipment"},
         "More than one asset group is named Office equipment: give --seq."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = test::FileBytes(path_);
        const CommandResult r = Quillfen(c.args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, c.message + "\n");
        EXPECT_TRUE(test::FileBytes(path_) == before) << "the file changed";
    }
    // The exact name still finds its own group.
    Run(AddPrinter("Copier"));
}

}  // namespace
}  // namespace quillfen
