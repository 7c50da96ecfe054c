/*
 * Checks the INI reader and writer and the program settings built on them. The IniFile tests cover
 * lookup without regard to case, the first value winning for a repeated key, typed getters falling
 * back to their defaults, and saving with owner-only permissions without leaving any other file
 * behind. The ProgramSettingsFile tests check that Load supplies defaults and writes a full file
 * when none exists. They also check that a Settings section outranks General, that both sections
 * are written back and that other sections survive.
 */
#include "common/program_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/ini_file.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

// Makes a fresh directory under QUILLFEN_TEST_TMP, or under /tmp when that is unset; mkdtemp fills
// in the XXXXXX suffix in the buffer.
std::string TempDir() {
    const char* root = std::getenv("QUILLFEN_TEST_TMP");
    std::string pattern = (fs::path(root ? root : "/tmp") / "ini-XXXXXX").string();
    return mkdtemp(pattern.data());
}

void Write(const std::string& path, const std::string& text) {
    // The temporary stream is flushed and closed at the end of the statement, before anything
    // reads the file.
    std::ofstream(path) << text;
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(IniFileTest, ReadsSectionsAndKeysWithoutRegardToCase) {
    IniFile ini;
    ini.Parse(
        "; comment\n[General]\r\nSystem_Prompt_Backup = 0\nname=a=b\n\n[settings]\nBarcodes=yes\n"
        "Port=12x\nCount=-3\n[General]\nsystem_prompt_backup=1\n");
    EXPECT_EQ(ini.Get("general", "SYSTEM_PROMPT_BACKUP"), "0");  // the first value given
    EXPECT_EQ(ini.Get("General", "name"), "a=b");
    EXPECT_FALSE(ini.GetBool("Settings", "Barcodes", false)) << "not a boolean: the default";
    // A non-numeric integer gives the default, while a signed value parses.
    EXPECT_EQ(ini.GetInt("Settings", "Port", 7), 7);
    EXPECT_EQ(ini.GetInt("Settings", "Count", 0), -3);
    EXPECT_FALSE(ini.Get("Missing", "Key").has_value());
}

TEST(IniFileTest, SavesWholeFilesReadableByTheOwnerOnly) {
    const std::string dir = TempDir();
    const std::string path = (fs::path(dir) / "sub" / "QuillfenPro.ini").string();
    IniFile ini;
    // The newline in the value is written as a space, so a value cannot spill onto a second line
    // of the file.
    ini.Set("Desktop", "RecentFolder", "/home/a\nb");
    ini.SetBool("Settings", "Barcodes", true);
    // Save returns an empty string on success and creates the missing sub folder.
    ASSERT_EQ(ini.Save(path), "");
    EXPECT_EQ(Read(path), "[Desktop]\nRecentFolder=/home/a b\n\n[Settings]\nBarcodes=1\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The file is expected to have mode 0600 and the folder it created 0700.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(fs::path(path).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()),
                            fs::directory_iterator()),
              1);

    // A folder that cannot be written is reported and the old file stays.
    ::chmod(fs::path(path).parent_path().c_str(), 0500);
    ini.SetBool("Settings", "Barcodes", false);
    // Root is not held back by the folder's permission bits, so the refusal is checked only for
    // other users.
    if (::geteuid() != 0) {
        EXPECT_NE(ini.Save(path), "");
        EXPECT_NE(Read(path).find("Barcodes=1"), std::string::npos);
    }
    ::chmod(fs::path(path).parent_path().c_str(), 0700);
    fs::remove_all(dir);
}

TEST(ProgramSettingsTest, DefaultsWhenTheFileIsMissing) {
    const std::string dir = TempDir();
    ProgramSettingsFile file((fs::path(dir) / "QuillfenPro.ini").string(), "/docs/Quillfen Pro");
    // A missing file is not an error: Load returns an empty string and Existed reports false.
    ASSERT_EQ(file.Load(), "");
    EXPECT_FALSE(file.Existed());
    const ProgramSettings& s = file.Settings();
    EXPECT_EQ(s.company_files_folder, "/docs/Quillfen Pro");
    // The image folder defaults to a Graphics folder inside the company files folder given to the
    // constructor.
    EXPECT_EQ(s.image_folder, "/docs/Quillfen Pro/Graphics");
    EXPECT_TRUE(s.prompt_session && s.prompt_backup && s.check_for_updates &&
                s.reset_sample_company);
    EXPECT_FALSE(s.barcodes || s.currency_in_windows || s.filter_before_print);
    EXPECT_EQ(s.depreciation_on_reports_option, 1);
    // Written back with every key.
    IniFile written;
    ASSERT_TRUE(written.Load(file.Path()));
    // Each setting is written under both Settings and General.
    EXPECT_EQ(written.Get("Settings", "System_Prompt_Session"), "1");
    EXPECT_EQ(written.Get("General", "System_Prompt_Session"), "1");
    EXPECT_EQ(written.Get("Folder Locations", "CompanyFilesFolder"), "/docs/Quillfen Pro");
    fs::remove_all(dir);
}

TEST(ProgramSettingsTest, SettingsSectionDecidesAndBothAreWritten) {
    const std::string dir = TempDir();
    const std::string path = (fs::path(dir) / "QuillfenPro.ini").string();
    // "General" asks for filters before printing; without a "Settings" section the
    // setting reads as false, which the next write puts into both sections.
    Write(path,
          "[General]\nSystem_Filter_Before_Print=1\nSystem_Prompt_Backup=0\n"
          "[Proxy]\nProxy_Server=10.0.0.1\n[Folder Locations]\nBackupFolder=\n"
          "[Desktop]\nRecentFolder=/work\n");
    ProgramSettingsFile file(path, "/docs");
    ASSERT_EQ(file.Load(), "");
    EXPECT_TRUE(file.Existed());
    EXPECT_FALSE(file.Settings().filter_before_print);
    // The 0 that General gives for the backup prompt is likewise ignored, leaving the default of
    // true.
    EXPECT_TRUE(file.Settings().prompt_backup);
    EXPECT_EQ(file.Settings().backup_folder, "/docs") << "an empty folder takes the default";
    EXPECT_EQ(file.Settings().recent_folder, "/work");

    IniFile written;
    ASSERT_TRUE(written.Load(path));
    EXPECT_EQ(written.Get("General", "System_Filter_Before_Print"), "0");
    EXPECT_EQ(written.Get("Settings", "System_Filter_Before_Print"), "0");
    EXPECT_EQ(written.Get("Proxy", "Proxy_Server"), "10.0.0.1") << "keys of others survive";

    // "Settings" wins when both hold the key.
    Write(path,
          "[General]\nSystem_Currency_In_Windows=0\n[Settings]\nSystem_Currency_In_Windows=1\n");
    ProgramSettingsFile again(path, "/docs");
    // The Load result is not checked here; only the value that was read matters.
    again.Load();
    EXPECT_TRUE(again.Settings().currency_in_windows);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillfen
