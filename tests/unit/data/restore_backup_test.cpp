// Restoring a backup: only its first entry, only under a name not yet taken, and only
// reported as done once the restored file is open.

#include "data/restore_backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "data/backup_archive.h"
#include "support/company_fixture.h"
#include "support/file_bytes.h"
#include "support/zip_contents.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::RecordingPrompter;
using test::TempFolder;
using test::ZipEntry;

// Collects the bare file names of the folder's direct entries into a sorted set. A whole folder
// can then be compared in one assertion, and any leftover or extra file shows up as a mismatch. A
// symlink is listed as its own entry even when its target does not exist.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// A backup of a company file named `name` whose company is "Restored Pty Ltd".
struct BackupFixture {
    // Holds both the company file and its archive, so each test can restore into a separate folder
    // and compare that folder's full listing.
    TempFolder source;
    std::string company_path;
    std::string company_bytes;
    std::string archive;

    explicit BackupFixture(const std::string& name = "My Company.DAT") {
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        NewCompanyFileSettings settings = test::DefaultSettings();
        settings.company_name = "Restored Pty Ltd";
        company_path = test::CreateCompanyFile(source, file, settings, name);
        // The file is closed before its bytes are taken, so the snapshot and the archive both come
        // from the file as it rests on disk.
        file.Close();
        // This is the reference that a restored copy must match byte for byte.
        company_bytes = FileBytes(company_path);
        archive = source.File("QUILF0305.ZIP");
        WriteBackupArchive(company_path, archive);
    }
};

TEST(RestoreBackup, UnpacksTheFirstEntryUnderTheNewNameAndOpensIt) {
    BackupFixture backup;
    TempFolder target_folder;

    // The entry name is read from the archive without unpacking anything. It keeps the original
    // file name, not the name the restore will write.
    const BackupEntryName entry = ReadBackupEntryName(backup.archive);
    ASSERT_TRUE(entry.ok) << entry.message;
    EXPECT_EQ(entry.name, "My Company.DAT");

    RecordingPrompter prompter;
    CompanyFile file(prompter);
    // The target name differs from the entry name, so the test shows that the restore renames the
    // file rather than keeping the archived name.
    const std::string target = target_folder.File("Copy of My Company.DAT");
    const RestoreResult result = RestoreBackup(backup.archive, target, file);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.State().FileName, target);
    // Reading the company name set in the fixture shows that the opened file holds the restored
    // data, not a freshly created company.
    EXPECT_EQ(file.LookupString("SELECT System_Company_Name FROM tblSystem"), "Restored Pty Ltd");
    file.Close();
    // The bytes are compared after closing: opening and closing the restored file must leave it
    // identical to the archived original.
    EXPECT_TRUE(FileBytes(target) == backup.company_bytes);
    // Exactly one file is allowed in the folder, so no temporary or side file may remain after a
    // successful restore.
    EXPECT_EQ(Listing(target_folder.Path()), std::set<std::string>{"Copy of My Company.DAT"});
}

TEST(RestoreBackup, TakesOnlyTheFirstEntryOfAnArchiveThatHoldsMore) {
    BackupFixture backup;
    const std::string archive = backup.source.File("MORE.ZIP");
    // Only the first entry counts. The later README and the entry whose name climbs out with ".."
    // must both be ignored, not unpacked.
    ASSERT_TRUE(test::WriteZip(archive, {{"TEST.DAT", 0, backup.company_bytes},
                                         {"README.TXT", 0, "extra"},
                                         {"../ESCAPED.TXT", 0, "outside"}}));
    TempFolder target_folder;
    RecordingPrompter prompter;
    CompanyFile file(prompter);

    ASSERT_TRUE(RestoreBackup(archive, target_folder.File("NEW.DAT"), file).ok);
    EXPECT_EQ(Listing(target_folder.Path()), std::set<std::string>{"NEW.DAT"});
    // The parent of the target folder is checked, because that is where the "../ESCAPED.TXT" entry
    // would land if it were unpacked.
    EXPECT_FALSE(fs::exists(fs::path(target_folder.Path()).parent_path() / "ESCAPED.TXT"));
}

TEST(RestoreBackup, RefusesWithoutTouchingAnythingAndKeepsTheOpenFile) {
    BackupFixture backup;
    TempFolder target_folder;
    // A regular file and a dangling symlink both occupy names. LINK.DAT points at a file that does
    // not exist, yet the restore must still treat the name as taken.
    std::ofstream(target_folder.File("TAKEN.DAT")) << "someone's file";
    fs::create_symlink("nowhere.DAT", target_folder.File("LINK.DAT"));

    const std::string empty = backup.source.File("EMPTY.ZIP");
    // These bytes form an archive that lists no entries, matching the "is empty" case below.
    const std::string empty_bytes("PK\x05\x06" + std::string(18, '\0'));
    std::ofstream(empty, std::ios::binary) << empty_bytes;
    const std::string garbage = backup.source.File("GARBAGE.ZIP");
    std::ofstream(garbage) << "this is not a zip archive at all";
    const std::string truncated = backup.source.File("TRUNCATED.ZIP");
    // Only the first 2000 bytes are kept, so the archive is cut off partway through.
    std::ofstream(truncated, std::ios::binary) << FileBytes(backup.archive).substr(0, 2000);
    // Damage inside the compressed data: the directory still reads well, the data does not.
    const std::string damaged = backup.source.File("DAMAGED.ZIP");
    std::string bytes = FileBytes(backup.archive);
    // XOR with a non-zero constant changes every one of the 60 bytes from 200 up to 259.
    for (size_t i = 200; i < 260; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    std::ofstream(damaged, std::ios::binary) << bytes;
    const std::string dots = backup.source.File("DOTS.ZIP");
    // The three archives below each hold a single entry whose name is not a plain file name: "..",
    // a relative path with folders, and the same with a backslash.
    ASSERT_TRUE(test::WriteZip(dots, {{"..", 0, backup.company_bytes}}));
    const std::string folders = backup.source.File("FOLDERS.ZIP");
    ASSERT_TRUE(test::WriteZip(folders, {{"../x/TEST.DAT", 0, backup.company_bytes}}));
    const std::string backslash = backup.source.File("BACKSLASH.ZIP");
    ASSERT_TRUE(test::WriteZip(backslash, {{"..\\TEST.DAT", 0, backup.company_bytes}}));

    // Each case pairs an archive and a target name with the start of the expected message. Read
    // failures append a reason from the archive library, so only the start is compared, except for
    // "Not a zip archive", which is given whole.
    const struct {
        std::string archive;
        std::string target;
        std::string message_start;
    } cases[] = {
        {backup.archive, "TAKEN.DAT",
         "You cannot use file with the name \"TAKEN.DAT\" because that file name is already in use. "
         "Please select a different file name."},
        {backup.archive, "LINK.DAT",
         "You cannot use file with the name \"LINK.DAT\" because that file name is already in use. "
         "Please select a different file name."},
        {backup.source.File("MISSING.ZIP"), "NEW.DAT", "The backup " + backup.source.File("MISSING.ZIP") + " cannot be read: "},
        {empty, "NEW.DAT", "The backup " + empty + " is empty: it holds no company file."},
        {garbage, "NEW.DAT", "The backup " + garbage + " cannot be read: Not a zip archive"},
        {truncated, "NEW.DAT", "The backup " + truncated + " cannot be read: "},
        {damaged, "NEW.DAT", "The backup " + damaged + " cannot be read: "},
        {dots, "NEW.DAT",
         "The backup " + dots + " cannot be restored: the file it holds is named \"..\", which is not a plain file name."},
        {folders, "NEW.DAT",
         "The backup " + folders +
             " cannot be restored: the file it holds is named \"../x/TEST.DAT\", which is not a plain file name."},
        {backslash, "NEW.DAT",
         "The backup " + backslash +
             " cannot be restored: the file it holds is named \"..\\TEST.DAT\", which is not a plain file name."},
    };

    RecordingPrompter prompter;
    CompanyFile file(prompter);
    // A company file is opened first, so every case can check that a refused restore leaves it
    // open and unchanged.
    ASSERT_TRUE(file.OpenFile(backup.company_path));
    const std::string archive_bytes = FileBytes(backup.archive);
    for (const auto& c : cases) {
        const RestoreResult result = RestoreBackup(c.archive, target_folder.File(c.target), file);
        EXPECT_FALSE(result.ok) << c.archive;
        // The message is cut to the length of the expected start before comparing. If the message
        // is shorter, the whole message is compared and the check fails.
        EXPECT_EQ(result.message.substr(0, c.message_start.size()), c.message_start) << result.message;
        // After every refused case the folder must still hold exactly the two prepared names.
        // Nothing may be written, replaced or removed.
        EXPECT_EQ(Listing(target_folder.Path()), (std::set<std::string>{"TAKEN.DAT", "LINK.DAT"})) << c.archive;
        EXPECT_EQ(FileBytes(target_folder.File("TAKEN.DAT")), "someone's file");
        EXPECT_TRUE(fs::is_symlink(target_folder.File("LINK.DAT")));
        EXPECT_TRUE(file.IsOpen()) << "a refused restore closed the open company file";
        EXPECT_EQ(file.State().FileName, backup.company_path);
    }
    // Refused restores must not change the source archive either.
    EXPECT_TRUE(FileBytes(backup.archive) == archive_bytes);
}

// The archive holds a file that is not a company file. The restore copies it, the open fails and
// reports damage, and the copy is removed again.
TEST(RestoreBackup, ABackupOfSomethingElseIsCopiedOpenedRefusedAndRemoved) {
    TempFolder folder;
    const std::string archive = folder.File("OTHER.ZIP");
    ASSERT_TRUE(test::WriteZip(archive, {{"LETTER.DAT", 0, std::string(8192, 'x')}}));
    EXPECT_EQ(ReadBackupEntryName(archive).name, "LETTER.DAT");

    RecordingPrompter prompter;
    CompanyFile file(prompter);
    // The target lies in the archive's own folder, under the entry's own name.
    const RestoreResult result = RestoreBackup(archive, folder.File("LETTER.DAT"), file);
    EXPECT_FALSE(result.ok);
    // The result message stays empty. The failure reaches the user only through the prompter's
    // damaged-file message.
    EXPECT_EQ(result.message, "");
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().text, open_messages::kDamaged);
    EXPECT_FALSE(file.IsOpen());
    // Only the archive remains afterward; the copied file was removed after the failed open.
    EXPECT_EQ(Listing(folder.Path()), std::set<std::string>{"OTHER.ZIP"});
}

}  // namespace
}  // namespace quillfen
