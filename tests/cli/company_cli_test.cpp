// quillfen company set end to end: the settings are written with the screens' checks,
// and a refusal leaves every byte of the file as it was.

#include <nlohmann/json.hpp>

#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"

namespace quillfen::test {
namespace {

class CompanyCliTest : public NewFileCliTest {};

// Fails the test unless the command succeeded, then parses its standard output as JSON.
nlohmann::json Json(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

// Reads every stored setting through info --all and returns its system object, which holds the
// tblSystem columns by name.
nlohmann::json SystemRow(const std::string& path) {
    return Json(Quillfen({"info", path, "--all", "--json"}))["system"];
}

TEST_F(CompanyCliTest, SetsEachScreensSettings) {
    // A single command carries settings from several screens at once, and each is checked by
    // column below.
    const CommandResult set = Quillfen(
        {"company", "set", path_, "--name", "Acme Holdings Pty Ltd", "--address", "1 Main St\nTown",
         "--abn", "12 345 678 901", "--epoch", "40", "--custom-field-1", "Colour",
         "--custom-list-2", "Site", "--identifier", "a=Supplier", "--identifier", "Z=Customer",
         "--numbering", "system", "--master-password-only", "yes", "--general-pool-rate-1", "17.5",
         "--general-pool-full", "no", "--long-life-pool-rate-3", "6", "--software-rate-5", "12.5"});
    ASSERT_EQ(set.exit_code, 0) << set.err;
    const auto row = SystemRow(path_);
    EXPECT_EQ(row["System_Company_Name"], "Acme Holdings Pty Ltd");
    EXPECT_EQ(row["System_Address"], "1 Main St\nTown");
    EXPECT_EQ(row["System_ABN"], "12 345 678 901");
    EXPECT_EQ(row["System_Epoch"], 40);
    EXPECT_EQ(row["System_Custom_Field_1"], "Colour");
    EXPECT_EQ(row["System_Custom_List_2"], "Site");
    // The identifier letter is matched regardless of case: a=Supplier lands in System_A and
    // Z=Customer in System_Z.
    EXPECT_EQ(row["System_A"], "Supplier");
    EXPECT_EQ(row["System_Z"], "Customer");
    // --numbering system is stored as 1, --master-password-only yes as true and
    // --general-pool-full no as false.
    EXPECT_EQ(row["System_Auto_Numbering"], 1);
    EXPECT_EQ(row["System_Open_Password"], true);
    EXPECT_EQ(row["System_GeneralPool_Rate_1"], 17.5);
    EXPECT_EQ(row["System_GeneralPool_Full"], false);
    EXPECT_EQ(row["System_LongLifePool_Rate_3"], 6.0);
    EXPECT_EQ(row["System_SoftwarePooling_Year_5_Rate"], 12.5);
    // Untouched settings keep their values.
    EXPECT_EQ(row["System_Custom_Field_2"], "Custom Field 2");
    // Like the custom field above, this pool rate keeps the value the new file was created with.
    EXPECT_EQ(row["System_GeneralPool_Rate_2"], 30.0);
    // The summary's business type is not changed by any of these settings.
    EXPECT_EQ(Json(Quillfen({"info", path_, "--json"}))["TypeOfBusiness"],
              "Non-SBE Business Taxpayer");
}

TEST_F(CompanyCliTest, RefusalsChangeNoByte) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The phone value has 21 characters, one over the limit. --epoch 100 is just outside 0 to 99.
    // An identifier needs a single letter before the equals sign.
    const std::vector<Case> cases = {
        {{"--name", "  "}, "Please enter your Company Name"},
        {{"--custom-field-3", ""}, "This Custom Field cannot be left blank"},
        {{"--custom-list-1", " "}, "This Custom List cannot be left blank"},
        {{"--general-pool-rate-2", "101"}, "A pool rate must be from 0 to 100 per cent."},
        {{"--software-rate-1", "-1"}, "A pool rate must be from 0 to 100 per cent."},
        {{"--phone", "123456789012345678901"}, "System_Phone cannot be longer than 20 characters."},
        {{"--identifier", "AB=x"}, "Give an identifier as LETTER=TEXT: AB=x"},
        {{"--epoch", "100"}, "--epoch takes a year from 0 to 99."},
        {{"--numbering", "auto"}, "--numbering takes user or system."},
        // A good setting with a bad one: nothing is written.
        {{"--name", "New Name", "--custom-list-3", ""}, "This Custom List cannot be left blank"},
    };
    // One snapshot serves all cases, since each case must leave the file exactly as it was.
    const std::string before = FileBytes(path_);
    for (const Case& c : cases) {
        std::vector<std::string> args = {"company", "set", path_};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The last case shows that every setting is checked before any is written, because the
        // valid new name is not stored either.
        EXPECT_EQ(FileBytes(path_), before) << c.message;
    }
}

}  // namespace
}  // namespace quillfen::test
