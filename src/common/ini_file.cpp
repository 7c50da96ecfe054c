/*
 * Holds an INI file in memory as an ordered list of sections, each an ordered list of key and
 * value pairs, and reads, changes and writes it. Load hands the whole file to Parse, which builds
 * the sections. Get and its typed forms look values up and the Set forms add or replace them. Save
 * renders everything through Text and swaps the result in for the file. Every section and key
 * lookup goes through the case-blind SameText, so "general" finds "[General]".
 */
#include "common/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillfen {
namespace {

// ASCII case-blind equality; the unsigned char casts keep tolower defined for bytes above 127.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Reads a whole base-10 number with surrounding blanks allowed; trailing text such as "12abc", a
// value outside long long or a blank string gives nullopt, and from_chars takes no leading '+', so
// "+5" is refused too.
std::optional<long long> WholeNumber(std::string_view text) {
    text = Trim(text);
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Reads errno at the moment of the call, so callers build the message before close or unlink can
// change errno.
std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

bool IniFile::Load(const std::string& path) {
    sections_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    Parse(text.str());
    return true;
}

void IniFile::Parse(std::string_view text) {
    sections_.clear();
    Section* current = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Trim also strips a trailing '\r', so files with CRLF line ends parse the same as LF
        // ones.
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            const std::string_view name = Trim(line.substr(1, line.size() - 2));
            // A heading seen again reopens its earlier section, so "[A]" twice gives one section;
            // current is set afresh right after each push_back, so it never points into storage
            // from before a regrowth.
            current = Find(name);
            if (!current) {
                sections_.push_back({std::string(name), {}});
                current = &sections_.back();
            }
            continue;
        }
        const size_t eq = line.find('=');
        // Lines without '=', entries before the first heading, comments and blank lines are all
        // dropped here, so none of them is written back by a later Save.
        if (eq == std::string_view::npos || !current) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty()) continue;
        // A key given twice keeps its first value, as readers of this format do.
        bool seen = false;
        for (const auto& [k, v] : current->entries) seen = seen || SameText(k, key);
        if (!seen) current->entries.emplace_back(key, Trim(line.substr(eq + 1)));
    }
}

std::string IniFile::Text() const {
    std::string out;
    for (const Section& section : sections_) {
        // A blank line separates sections; a section with no entries is still written as its
        // heading alone.
        if (!out.empty()) out += '\n';
        out += '[' + section.name + "]\n";
        for (const auto& [key, value] : section.entries) out += key + '=' + value + '\n';
    }
    return out;
}

const IniFile::Section* IniFile::Find(std::string_view section) const {
    for (const Section& s : sections_) {
        if (SameText(s.name, section)) return &s;
    }
    return nullptr;
}

IniFile::Section* IniFile::Find(std::string_view section) {
    for (Section& s : sections_) {
        if (SameText(s.name, section)) return &s;
    }
    return nullptr;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    if (!s) return std::nullopt;
    for (const auto& [k, v] : s->entries) {
        if (SameText(k, key)) return v;
    }
    return std::nullopt;
}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               const std::string& fallback) const {
    return Get(section, key).value_or(fallback);
}

bool IniFile::GetBool(std::string_view section, std::string_view key, bool fallback) const {
    const std::optional<std::string> value = Get(section, key);
    if (!value) return fallback;
    // The value is tried as a number first, so "2" and "-1" read true and "0" reads false; then
    // "true" or "false" in any case; "yes" gives the fallback.
    if (const auto number = WholeNumber(*value)) return *number != 0;
    if (SameText(Trim(*value), "true")) return true;
    if (SameText(Trim(*value), "false")) return false;
    return fallback;
}

int IniFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const std::optional<std::string> value = Get(section, key);
    if (!value) return fallback;
    const auto number = WholeNumber(*value);
    // A number outside int, such as 3000000000, gives the fallback rather than being cut down.
    if (!number || *number < INT_MIN || *number > INT_MAX) return fallback;
    return static_cast<int>(*number);
}

void IniFile::Set(std::string_view section, std::string_view key, std::string value) {
    // Line breaks would split the entry into lines of their own.
    for (char& c : value) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    Section* s = Find(section);
    if (!s) {
        sections_.push_back({std::string(section), {}});
        s = &sections_.back();
    }
    for (auto& [k, v] : s->entries) {
        // An existing key keeps its stored spelling and position; only the value changes.
        if (SameText(k, key)) {
            v = std::move(value);
            return;
        }
    }
    s->entries.emplace_back(std::string(key), std::move(value));
}

void IniFile::SetBool(std::string_view section, std::string_view key, bool value) {
    Set(section, key, value ? "1" : "0");
}

void IniFile::SetInt(std::string_view section, std::string_view key, int value) {
    Set(section, key, std::to_string(value));
}

std::string IniFile::Save(const std::string& path) const {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    // create_directories also makes any missing parents, but only the folder that contains the
    // file is set to owner-only permissions.
    if (target.has_parent_path() && !fs::exists(target.parent_path(), ec)) {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return "cannot create the folder " + target.parent_path().string() + ": " +
                   ec.message();
        fs::permissions(target.parent_path(), fs::perms::owner_all, ec);
    }
    // The temporary file sits beside the target so that rename stays within one file system and
    // replaces the file in a single step; mkstemp fills in the six Xs in place.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());  // made with mode 0600
    if (fd < 0) return ErrnoText("cannot write " + path);
    const std::string text = Text();
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is retried, a short write carries on from done, and a
        // write of zero bytes counts as a failure so the loop cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string reason = ErrnoText("cannot write " + path);
            ::close(fd);
            ::unlink(temp.c_str());
            return reason;
        }
        done += static_cast<size_t>(n);
    }
    // fsync comes before rename so the new contents are on disk before the name points at them; a
    // crash leaves either the old file or the whole new one.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || ::fsync(fd) != 0) {
        const std::string reason = ErrnoText("cannot write " + path);
        ::close(fd);
        ::unlink(temp.c_str());
        return reason;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = ErrnoText("cannot replace " + path);
        ::unlink(temp.c_str());
        return reason;
    }
    return {};
}

}  // namespace quillfen
