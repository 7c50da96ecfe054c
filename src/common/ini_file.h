#pragma once
// A settings file of the INI kind: "[Section]" headings over "Key=Value" lines.
// Sections and keys keep their file order and are found without regard to case, and
// everything read is written back, so keys this program does not know survive.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillfen {

class IniFile {
  public:
    // False when the file cannot be read; the contents are then empty.
    bool Load(const std::string& path);
    void Parse(std::string_view text);
    std::string Text() const;

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    std::string GetString(std::string_view section, std::string_view key,
                          const std::string& fallback) const;
    // Booleans are stored as 1 and 0; any whole number other than 0 reads as true,
    // "true" and "false" as written. Anything else gives the fallback.
    bool GetBool(std::string_view section, std::string_view key, bool fallback) const;
    int GetInt(std::string_view section, std::string_view key, int fallback) const;

    void Set(std::string_view section, std::string_view key, std::string value);
    void SetBool(std::string_view section, std::string_view key, bool value);
    void SetInt(std::string_view section, std::string_view key, int value);

    // Writes the whole file into a temporary file beside `path` and renames it over
    // the old one, so a failure never leaves half a file; the file is readable by its
    // owner only and its folder is made (owner only) when missing. The reason on
    // failure, empty on success.
    std::string Save(const std::string& path) const;

  private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    const Section* Find(std::string_view section) const;
    Section* Find(std::string_view section);
    std::vector<Section> sections_;
};

}  // namespace quillfen
