#pragma once
// The program's own settings, as opposed to a company's (which its file keeps): the
// settings file "QuillfenPro.ini", its sections, keys and defaults. Read once at
// start and kept in memory for the run.

#include <string>

#include "common/ini_file.h"

namespace quillfen {

struct ProgramSettings {
    // [Program], [Forms]
    bool provision = false;  // run the set-up at the next start
    bool scaled = true;
    bool adjust_dpi = false;

    // [Folder Locations]; empty until defaulted from the documents folder
    std::string company_files_folder;
    std::string backup_folder;
    std::string import_export_folder;
    std::string image_folder;

    // Kept under both [General] and [Settings]
    bool todo_at_start = false;
    bool currency_in_windows = false;
    bool prompt_backup = true;
    bool prompt_session = true;
    bool filter_before_print = false;
    bool tax_on_schedule = false;
    bool open_excel = true;
    int depreciation_on_reports_option = 1;  // [General] only

    // [Settings]
    bool check_for_updates = true;
    bool reset_sample_company = true;
    bool barcodes = false;  // only read: shows the Barcodes menu

    // [Desktop]: the desktop's own
    std::string recent_folder;    // where the open dialog was last used
    std::string window_geometry;  // "x,y,width,height[,maximized]"
};

// Every setting at its default, the folders in `documents_folder`.
ProgramSettings DefaultProgramSettings(const std::string& documents_folder);

// Reads every key; a missing key or a value of the wrong kind gives the default. The
// keys kept in both sections are read from [General] and then again from [Settings],
// so [Settings] decides.
ProgramSettings ReadProgramSettings(const IniFile& ini, const std::string& documents_folder);
// Writes every key (the shared ones into both sections); other keys stay as they are.
void WriteProgramSettings(const ProgramSettings& settings, IniFile& ini);

// The settings file and what was read from it.
class ProgramSettingsFile {
  public:
    ProgramSettingsFile(std::string path, std::string documents_folder);

    // Reads the file (defaults when it is missing) and writes it back, so missing keys
    // appear with their defaults. The reason when it could not be written, else empty.
    std::string Load();
    // Writes the settings in memory; the reason on failure, else empty.
    std::string Save();

    const std::string& Path() const { return path_; }
    bool Existed() const { return existed_; }
    ProgramSettings& Settings() { return settings_; }
    const ProgramSettings& Settings() const { return settings_; }

  private:
    std::string path_;
    std::string documents_folder_;
    IniFile ini_;
    ProgramSettings settings_;
    bool existed_ = false;
};

}  // namespace quillfen
