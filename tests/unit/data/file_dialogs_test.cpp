/*
 * Checks the setups of the open, import, restore and backup file dialogs: their titles, the labels
 * that list each filter's patterns in lower and upper case, and MatchesFileFilter. The matching
 * cases show that a name must match a pattern as a whole without regard to case: a trailing
 * ".bak", another extension or a missing dot fails, while a bare ".dat" passes.
 */
#include "data/file_dialogs.h"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

TEST(FileDialogsTest, FiltersOfferEachPatternInBothCases) {
    const FileDialogSetup open = OpenCompanyFileDialog();
    EXPECT_EQ(open.title, "Open Quillfen Pro Company File");
    ASSERT_EQ(open.filters.size(), 1u);
    EXPECT_EQ(FilterLabel(open.filters[0]), "Quillfen Files (*.dat *.DAT)");

    const FileDialogSetup import = ImportFileDialog();
    ASSERT_EQ(import.filters.size(), 2u);
    EXPECT_EQ(FilterLabel(import.filters[0]), "Text files (*.txt *.TXT)");
    EXPECT_EQ(FilterLabel(import.filters[1]), "All files (*)");
    EXPECT_EQ(RestoreFileDialog().title, "Restore Quillfen Pro Company File");
    EXPECT_EQ(FilterLabel(BackupFileDialog().filters[0]), "Backup File (.ZIP) (*.zip *.ZIP)");
}

TEST(FileDialogsTest, NamesMatchWithoutRegardToCase) {
    const FileFilter company = OpenCompanyFileDialog().filters[0];
    for (const char* name : {"ACME.DAT", "acme.dat", "Acme.Dat", ".dat"}) {
        EXPECT_TRUE(MatchesFileFilter(company, name)) << name;
    }
    for (const char* name : {"ACME.DAT.bak", "ACME.ZIP", "DAT", "acmedat"}) {
        EXPECT_FALSE(MatchesFileFilter(company, name)) << name;
    }
    // The all-files filter accepts a name that has no extension at all.
    EXPECT_TRUE(MatchesFileFilter(ImportFileDialog().filters[1], "README"));
}

}  // namespace
}  // namespace quillfen
