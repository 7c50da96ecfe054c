/*
 * Creates the sample company file twice, once as a small business entity and once not, and reopens
 * each with a recording prompter. A file made on 3 September 2025 lands in the 2026 year and keeps
 * the chosen flag. It holds six assets of type 128, none acquired before the year's start, and
 * opening it raises no prompts.
 */
#include "model/sample_company.h"

#include <gtest/gtest.h>

#include "data/company_file.h"
#include "data/shell_status.h"
#include "support/company_fixture.h"
#include "support/recording_prompter.h"

namespace quillfen {
namespace {

TEST(SampleCompanyTest, BothKindsHoldTheirAssetsInTheCurrentYear) {
    test::TempFolder folder;
    for (const bool sbe : {true, false}) {
        const std::string path = folder.File(sbe ? "SBE.DAT" : "NON.DAT");
        const NewCompanyFileResult result =
            CreateSampleCompany(path, sbe, Date::FromYMD(2025, 9, 3));
        ASSERT_TRUE(result.ok) << result.message;

        test::RecordingPrompter prompter;
        CompanyFile file(prompter);
        ASSERT_TRUE(file.OpenFile(path)) << "left closed and free";
        EXPECT_EQ(ShellStatusOf(file).company_name, "Mossgate Pty Ltd");
        EXPECT_EQ(file.State().CurrentYear, 2026);
        EXPECT_EQ(file.State().STS, sbe);
        EXPECT_EQ(file.LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_Asset_Type = 128"),
                  6);
        EXPECT_EQ(file.LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_Date_Acquired < ?",
                                     file.State().FinYearStart),
                  0);
        EXPECT_TRUE(prompter.messages.empty());
    }
}

}  // namespace
}  // namespace quillfen
