/*
 * Resolves the per-user folders for settings, data and documents from XDG variables or defaults
 * under the home folder, each with a program subfolder, and creates folders on request.
 */
#include "common/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace quillfen {
namespace {

namespace fs = std::filesystem;

std::string HomeFolder() {
    // An empty HOME counts as unset; the password database comes next, and "/tmp" is the last
    // resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path, else the default
// under the home folder.
fs::path XdgFolder(const char* variable, const char* fallback) {
    // A relative or empty value is ignored and the fallback is joined under the home folder.
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    return fs::path(HomeFolder()) / fallback;
}

}  // namespace

std::string ConfigFolder() {
    return (XdgFolder("XDG_CONFIG_HOME", ".config") / "quillfen-pro").string();
}

std::string DataFolder() {
    return (XdgFolder("XDG_DATA_HOME", ".local/share") / "quillfen-pro").string();
}

std::string DocumentsFolder() {
    return (XdgFolder("XDG_DOCUMENTS_DIR", "Documents") / "Quillfen Pro").string();
}

std::string SettingsFilePath() {
    return (fs::path(ConfigFolder()) / kSettingsFileName).string();
}

bool EnsureFolder(const std::string& path) {
    std::error_code ec;
    // Errors go to ec instead of throwing; success is judged by the folder existing afterwards, so
    // one that already existed also counts.
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

}  // namespace quillfen
