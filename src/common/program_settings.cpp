/*
 * Moves the program's settings between a ProgramSettings value and its INI file. Reading starts
 * from defaults built from the documents folder, so any key that is missing or unreadable keeps
 * its default. Writing sets every known key into the same IniFile and leaves other keys as they
 * were. ProgramSettingsFile keeps the path, the IniFile and the current settings together, and its
 * Load writes the file straight back after reading it.
 */
#include "common/program_settings.h"

#include <filesystem>

namespace quillfen {
namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kSettings = "Settings";

// A flag kept in both sections, with the default each section reads it with.
struct SharedFlag {
    const char* key;
    bool ProgramSettings::*field;
    bool general_default;
    bool settings_default;
};

constexpr SharedFlag kSharedFlags[] = {
    {"System_TODO_At_Start", &ProgramSettings::todo_at_start, false, false},
    {"System_Currency_In_Windows", &ProgramSettings::currency_in_windows, false, false},
    {"System_Prompt_Backup", &ProgramSettings::prompt_backup, true, true},
    {"System_Prompt_Session", &ProgramSettings::prompt_session, true, true},
    {"System_Filter_Before_Print", &ProgramSettings::filter_before_print, true, false},
    {"System_Tax_On_Schedule", &ProgramSettings::tax_on_schedule, false, false},
    {"System_Open_Excel", &ProgramSettings::open_excel, true, true},
};

// With no subfolder the documents folder comes back unchanged; in this file it is only called with
// "Graphics".
std::string InDocuments(const std::string& documents_folder, const char* sub = nullptr) {
    if (!sub) return documents_folder;
    return (std::filesystem::path(documents_folder) / sub).string();
}

}  // namespace

ProgramSettings DefaultProgramSettings(const std::string& documents_folder) {
    ProgramSettings s;
    s.company_files_folder = documents_folder;
    s.backup_folder = documents_folder;
    s.import_export_folder = documents_folder;
    s.image_folder = InDocuments(documents_folder, "Graphics");
    return s;
}

ProgramSettings ReadProgramSettings(const IniFile& ini, const std::string& documents_folder) {
    ProgramSettings s = DefaultProgramSettings(documents_folder);
    s.provision = ini.GetBool("Program", "Provision", s.provision);
    s.scaled = ini.GetBool("Forms", "Scaled", s.scaled);
    s.adjust_dpi = ini.GetBool("Forms", "AdjustDPI", s.adjust_dpi);

    const char* folders = "Folder Locations";
    // An empty folder setting would leave the dialogs nowhere to start.
    auto folder = [&](const char* key, const std::string& fallback) {
        const std::string value = ini.GetString(folders, key, fallback);
        return value.empty() ? fallback : value;
    };
    s.company_files_folder = folder("CompanyFilesFolder", s.company_files_folder);
    s.backup_folder = folder("BackupFolder", s.backup_folder);
    s.import_export_folder = folder("ImportExportFolder", s.import_export_folder);
    s.image_folder = folder("ImageFolder", s.image_folder);

    for (const SharedFlag& flag : kSharedFlags) {
        // Settings is read after General and overwrites it, so the Settings value is what ends up
        // in the field, or settings_default when the key is missing there.
        s.*flag.field = ini.GetBool(kGeneral, flag.key, flag.general_default);
        s.*flag.field = ini.GetBool(kSettings, flag.key, flag.settings_default);
    }
    const int option = ini.GetInt(kGeneral, "System_Depreciation_On_Reports_Option", 1);
    // Only 0 and 1 are kept; 2, a non-number or a missing key all give 1.
    s.depreciation_on_reports_option = (option == 0 || option == 1) ? option : 1;

    s.check_for_updates = ini.GetBool(kSettings, "Check_For_Updates", s.check_for_updates);
    s.reset_sample_company = ini.GetBool(kSettings, "Reset_Mossgate", s.reset_sample_company);
    s.barcodes = ini.GetBool(kSettings, "Barcodes", s.barcodes);

    s.recent_folder = ini.GetString("Desktop", "RecentFolder", "");
    s.window_geometry = ini.GetString("Desktop", "WindowGeometry", "");
    return s;
}

void WriteProgramSettings(const ProgramSettings& s, IniFile& ini) {
    ini.SetBool("Program", "Provision", s.provision);
    ini.SetBool("Forms", "Scaled", s.scaled);
    ini.SetBool("Forms", "AdjustDPI", s.adjust_dpi);
    const char* folders = "Folder Locations";
    ini.Set(folders, "CompanyFilesFolder", s.company_files_folder);
    ini.Set(folders, "BackupFolder", s.backup_folder);
    ini.Set(folders, "ImportExportFolder", s.import_export_folder);
    ini.Set(folders, "ImageFolder", s.image_folder);
    for (const SharedFlag& flag : kSharedFlags) {
        ini.SetBool(kGeneral, flag.key, s.*flag.field);
        // The same value goes into both sections, so after a save they agree.
        ini.SetBool(kSettings, flag.key, s.*flag.field);
    }
    ini.SetInt(kGeneral, "System_Depreciation_On_Reports_Option", s.depreciation_on_reports_option);
    ini.SetBool(kSettings, "Check_For_Updates", s.check_for_updates);
    ini.SetBool(kSettings, "Reset_Mossgate", s.reset_sample_company);
    ini.SetBool(kSettings, "Barcodes", s.barcodes);
    ini.Set("Desktop", "RecentFolder", s.recent_folder);
    ini.Set("Desktop", "WindowGeometry", s.window_geometry);
}

// The defaults are built from the member documents_folder_, because the parameter has already been
// moved from.
ProgramSettingsFile::ProgramSettingsFile(std::string path, std::string documents_folder)
    : path_(std::move(path)),
      documents_folder_(std::move(documents_folder)),
      settings_(DefaultProgramSettings(documents_folder_)) {}

std::string ProgramSettingsFile::Load() {
    // existed_ records whether the file could be read; when it could not, the defaults are used
    // and the Save below creates the file.
    existed_ = ini_.Load(path_);
    settings_ = ReadProgramSettings(ini_, documents_folder_);
    // Load returns the reason from saving, empty on success, so a failure to write is reported
    // even when the read went well.
    return Save();
}

std::string ProgramSettingsFile::Save() {
    // Settings are written into the loaded IniFile rather than a fresh one, so keys this program
    // does not set survive.
    WriteProgramSettings(settings_, ini_);
    return ini_.Save(path_);
}

}  // namespace quillfen
