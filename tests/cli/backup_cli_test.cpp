// quillfen backup and quillfen restore: a company file to an archive and back again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"
#include "support/zip_contents.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::Quillfen;

// Collects the bare file names directly inside the folder, without descending into subfolders. A
// test can then compare the whole folder against an exact set and catch any stray or temporary
// file a command leaves. The set makes the comparison independent of directory order.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

class BackupCliTest : public test::NewFileCliTest {};

TEST_F(BackupCliTest, BacksUpBesideTheFileAndRestoresUnderANewName) {
    const std::string company_bytes = FileBytes(path_);
    // --today fixes the date the archive is named from, so the name is predictable: 2025-03-05
    // gives an archive in the company file's own folder whose name ends in 0305.
    const auto backup = Quillfen({"backup", path_, "--today", "2025-03-05"});
    ASSERT_EQ(backup.exit_code, 0) << backup.err;
    const std::string archive = folder_.File("QUILF0305.ZIP");
    EXPECT_EQ(backup.out, "Backed up " + path_ + " to " + archive + "\n");
    EXPECT_EQ(backup.err, "");
    // The comparison uses == inside EXPECT_TRUE so that a mismatch reports the message rather than
    // printing two whole binary files.
    EXPECT_TRUE(FileBytes(path_) == company_bytes) << "backing up changed the company file";
    // The archive must hold exactly one entry, named after the company file and equal to it byte
    // for byte.
    const auto entries = test::ZipContents(archive);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "ACME.DAT");
    EXPECT_TRUE(entries[0].bytes == company_bytes);

    // A second temporary folder keeps the restored copies apart from the original, so the final
    // listing sees only what restore wrote.
    test::TempFolder elsewhere;
    const std::string copy = elsewhere.File("Acme copy.DAT");
    const auto restore = Quillfen({"restore", archive, "--to", copy});
    ASSERT_EQ(restore.exit_code, 0) << restore.err;
    EXPECT_EQ(restore.out, "Restored " + archive + " to " + copy + "\n");
    // Reading the company name through query shows the restored copy opens as a company file, not
    // just that bytes were copied.
    const auto name = Quillfen({"query", copy, "SELECT System_Company_Name FROM tblSystem"});
    EXPECT_NE(name.out.find("Acme Pty Ltd"), std::string::npos) << name.out;

    // A folder given with --to takes the name the backup holds.
    const auto into_folder = Quillfen({"restore", archive, "--to", elsewhere.Path(), "--json"});
    ASSERT_EQ(into_folder.exit_code, 0) << into_folder.err;
    EXPECT_EQ(nlohmann::json::parse(into_folder.out),
              (nlohmann::json{{"restored", elsewhere.File("ACME.DAT")}, {"from", archive}}));
    // Both restores sit side by side: restoring into the folder did not touch the earlier copy
    // named "Acme copy.DAT".
    EXPECT_EQ(Listing(elsewhere.Path()), (std::set<std::string>{"Acme copy.DAT", "ACME.DAT"}));
}

TEST_F(BackupCliTest, RestoreNeverReplacesAFile) {
    ASSERT_EQ(Quillfen({"backup", path_, "--to", folder_.File("B.ZIP")}).exit_code, 0);
    const std::string taken = folder_.File("TAKEN.DAT");
    std::ofstream(taken) << "someone's file";
    const std::string message =
        "You cannot use file with the name \"{}\" because that file name is already in use. Please "
        "select a different file name.\n";
    // There are two ways to meet an existing file. One is naming it with --to. The other is giving
    // a folder that already holds a file under the backup's stored name ACME.DAT, which here is
    // the original company file itself.
    const struct {
        std::string target;
        std::string name;
    } cases[] = {{taken, "TAKEN.DAT"}, {folder_.Path(), "ACME.DAT"}};
    for (const auto& c : cases) {
        const std::string before = FileBytes(folder_.File(c.name));
        const auto result = Quillfen({"restore", folder_.File("B.ZIP"), "--to", c.target});
        EXPECT_EQ(result.exit_code, 2);
        std::string expected = message;
        // The message names only the file name, not its full path, so {} is replaced by c.name.
        expected.replace(expected.find("{}"), 2, c.name);
        EXPECT_EQ(result.err, expected);
        // The file in the way keeps its bytes, whether it is the stray text file or the company
        // file.
        EXPECT_TRUE(FileBytes(folder_.File(c.name)) == before);
    }
    // No partial or temporary file remains beside the three that were already there.
    EXPECT_EQ(Listing(folder_.Path()), (std::set<std::string>{"ACME.DAT", "B.ZIP", "TAKEN.DAT"}));
}

TEST_F(BackupCliTest, AnExistingArchiveIsReplacedOnlyWithYes) {
    const std::string archive = folder_.File("OLD.ZIP");
    const std::string question = archive + " already exists.\nDo you want to replace it?";
    // Each answer comes with the exit code it must give. No answer refuses with 2, --no gives 3
    // and keeps the old archive, and --yes replaces it with 0. The question is echoed on standard
    // error together with the answer taken.
    const struct {
        std::vector<std::string> answer;
        int exit_code;
        std::string err;
        bool replaced;
    } cases[] = {
        {{}, 2, question + "\n(no answer given: use --yes or --no)\n", false},
        {{"--no"}, 3, question + " No\n", false},
        {{"--yes", "--json"}, 0, question + " Yes\n", true},
    };
    for (const auto& c : cases) {
        // The old archive is written afresh on every pass so that each answer starts from the same
        // file, since the --yes case replaces it.
        std::ofstream(archive) << "last week's backup";
        std::vector<std::string> args = {"backup", path_, "--to", archive};
        args.insert(args.end(), c.answer.begin(), c.answer.end());
        const auto result = Quillfen(args);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_EQ(result.err, c.err);
        if (c.replaced) {
            EXPECT_EQ(nlohmann::json::parse(result.out), (nlohmann::json{{"backup", archive}}));
            // The replacement is a real archive holding the single company file, not the old text.
            EXPECT_EQ(test::ZipContents(archive).size(), 1u);
        } else {
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(FileBytes(archive), "last week's backup");
        }
        // In every case only the company file and the one archive remain, so replacing leaves no
        // temporary file behind.
        EXPECT_EQ(Listing(folder_.Path()), (std::set<std::string>{"ACME.DAT", "OLD.ZIP"}));
    }
}

TEST_F(BackupCliTest, AFileAnotherProgramHasOpenIsRefusedAsInUse) {
    test::RecordingPrompter prompter;
    CompanyFile other_program(prompter);
    // The CompanyFile stays open for the rest of the test, so this process holds the company file
    // while the backup command runs.
    ASSERT_TRUE(other_program.OpenFile(path_));
    // The listing is taken after the open, so any file the open itself creates counts as already
    // there and only what backup adds would show.
    const std::set<std::string> before = Listing(folder_.Path());

    const auto result = Quillfen({"backup", path_, "--to", folder_.File("B.ZIP")});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.err, std::string(open_messages::kInUse) + "\n");
    EXPECT_EQ(Listing(folder_.Path()), before);
}

TEST_F(BackupCliTest, ADamagedBackupIsRefusedAndLeavesNothing) {
    ASSERT_EQ(Quillfen({"backup", path_, "--to", folder_.File("B.ZIP")}).exit_code, 0);
    std::string bytes = FileBytes(folder_.File("B.ZIP"));
    // Flips the bits of sixty bytes starting at offset 200 by XOR with a fixed mask. This needs
    // the archive to be at least 260 bytes long.
    for (size_t i = 200; i < 260; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    std::ofstream(folder_.File("B.ZIP"), std::ios::binary) << bytes;
    test::TempFolder elsewhere;

    const auto result = Quillfen({"restore", folder_.File("B.ZIP"), "--to", elsewhere.File("NEW.DAT")});
    EXPECT_EQ(result.exit_code, 2);
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // this text whatever reason follows the colon.
    EXPECT_EQ(result.err.rfind("The backup " + folder_.File("B.ZIP") + " cannot be read: ", 0), 0u) << result.err;
    // A failed restore leaves no partial NEW.DAT behind.
    EXPECT_TRUE(Listing(elsewhere.Path()).empty());
}

}  // namespace
}  // namespace quillfen
