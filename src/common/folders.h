#pragma once
// Where the program keeps things for the person using it: its settings (the XDG
// configuration folder), its own data (the XDG data folder) and their documents.

#include <string>

namespace quillfen {

inline constexpr const char* kSettingsFileName = "QuillfenPro.ini";

// $XDG_CONFIG_HOME/quillfen-pro, else ~/.config/quillfen-pro.
std::string ConfigFolder();
// $XDG_DATA_HOME/quillfen-pro, else ~/.local/share/quillfen-pro.
std::string DataFolder();
// "Quillfen Pro" in $XDG_DOCUMENTS_DIR, else in ~/Documents. The default of every
// folder setting; sample company files go here.
std::string DocumentsFolder();
// The settings file in the configuration folder.
std::string SettingsFilePath();

// Makes the folder and its parents when missing; false when it still is not there.
bool EnsureFolder(const std::string& path);

}  // namespace quillfen
