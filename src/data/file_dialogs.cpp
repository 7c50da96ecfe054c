/*
 * Turns filter texts of the form "Name|pattern;pattern|Name|pattern" into lists of FileFilter,
 * labels those filters for display, matches file names against them, and builds the fixed dialog
 * setups (title, filters, default suffix) for the main window's file commands. Each dialog
 * function passes its filter text through Setup to ParseFileFilter, which uses Split, Trimmed and
 * Cased. MatchesFileFilter uses WildcardMatch.
 */
#include "data/file_dialogs.h"

#include <algorithm>
#include <cctype>

namespace quillfen {
namespace {

// Always gives at least one part: an empty text gives one empty part, "a|" gives "a" and "", and
// two separators in a row give an empty part between them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::string Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

std::string Cased(std::string s, bool upper) {
    std::transform(s.begin(), s.end(), s.begin(), [upper](unsigned char c) {
        return static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    });
    return s;
}

// Recursive. A '*' tries every length of name it could take, from none to all the rest: "*.dat"
// against "x.dat" tries skips 0 to 5 and succeeds at 1. A '?' takes any one character, and other
// characters compare ignoring case.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (size_t skip = 0; skip <= name.size(); ++skip) {
            if (WildcardMatch(pattern.substr(1), name.substr(skip))) return true;
        }
        return false;
    }
    if (name.empty()) return false;
    const bool same =
        pattern.front() == '?' || std::tolower(static_cast<unsigned char>(pattern.front())) ==
                                      std::tolower(static_cast<unsigned char>(name.front()));
    return same && WildcardMatch(pattern.substr(1), name.substr(1));
}

FileDialogSetup Setup(std::string title, std::string_view filter, std::string suffix = {}) {
    return {std::move(title), ParseFileFilter(filter), std::move(suffix)};
}

constexpr std::string_view kCompanyFiles = "Quillfen Files|*.dat";
constexpr std::string_view kBackupFiles = "Backup File (.ZIP)|*.zip|All Files (*.*)|*.*";
constexpr std::string_view kTextFiles = "Text files (*.TXT)|*.TXT|All files (*.*)|*.*";

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
    std::vector<FileFilter> filters;
    const std::vector<std::string_view> parts = Split(filter, '|');
    // Parts come in name and pattern pairs, so a trailing name without a pattern part is dropped:
    // "A|*.a|B" gives one filter.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f;
        f.name = Trimmed(parts[i]);
        // "Text files (*.TXT)": the patterns are listed again from the filter itself.
        if (!f.name.empty() && f.name.back() == ')') {
            const size_t open = f.name.rfind('(');
            // The open > 0 test keeps a name that is nothing but a parenthesised list, which would
            // otherwise trim to empty.
            if (open != std::string::npos && open > 0 &&
                f.name.find('*', open) != std::string::npos) {
                f.name = Trimmed(f.name.substr(0, open));
            }
        }
        for (std::string_view pattern : Split(parts[i + 1], ';')) {
            std::string p = Trimmed(pattern);
            if (p.empty()) continue;
            // WildcardMatch treats "*.*" literally and would need a dot in the name, so "*" is
            // used instead to let names without an extension match.
            if (p == "*.*") p = "*";
            // Lower case is added first, then upper, and duplicates are skipped. "*" stays one
            // entry, while "*.dat" gives "*.dat" and "*.DAT".
            for (const std::string& variant : {Cased(p, false), Cased(p, true)}) {
                if (std::find(f.patterns.begin(), f.patterns.end(), variant) == f.patterns.end()) {
                    f.patterns.push_back(variant);
                }
            }
        }
        filters.push_back(std::move(f));
    }
    return filters;
}

std::string FilterLabel(const FileFilter& filter) {
    // {"Quillfen Files", ["*.dat", "*.DAT"]} gives "Quillfen Files (*.dat *.DAT)". A filter with
    // no patterns gives "Name ()".
    std::string label = filter.name + " (";
    for (size_t i = 0; i < filter.patterns.size(); ++i) {
        if (i > 0) label += ' ';
        label += filter.patterns[i];
    }
    return label + ")";
}

// A filter with no patterns matches nothing.
bool MatchesFileFilter(const FileFilter& filter, std::string_view file_name) {
    return std::any_of(filter.patterns.begin(), filter.patterns.end(),
                       [&](const std::string& p) { return WildcardMatch(p, file_name); });
}

FileDialogSetup OpenCompanyFileDialog() {
    return Setup("Open Quillfen Pro Company File", kCompanyFiles);
}
FileDialogSetup SaveCompanyFileDialog() {
    return Setup("Save Quillfen Pro Company File", kCompanyFiles, "DAT");
}
FileDialogSetup NewCompanyFileDialog() {
    return Setup("Save Asset Register Company File", "Quillfen Data File|*.DAT", "DAT");
}
FileDialogSetup BackupFileDialog() {
    return Setup("Backup Quillfen Pro Company File", kBackupFiles, "zip");
}
FileDialogSetup RestoreFileDialog() {
    // Open and restore pass no suffix, so their default_suffix stays empty.
    return Setup("Restore Quillfen Pro Company File", kBackupFiles);
}
FileDialogSetup ImportFileDialog() {
    return Setup("Import Data", kTextFiles);
}
FileDialogSetup ExportFileDialog() {
    return Setup("Export Data", kTextFiles, "TXT");
}

}  // namespace quillfen
