#include "data/shipped_file.h"

#include <fmt/format.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace quillfen {
namespace {

namespace fs = std::filesystem;

// Removes a half-built file (and any journal SQLite left beside it) unless it was kept.
class TemporaryFile {
  public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (kept_) return;
        std::error_code ec;
        fs::remove(path_, ec);
        fs::remove(path_.string() + "-journal", ec);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const fs::path& path() const { return path_; }
    void Keep() { kept_ = true; }

  private:
    fs::path path_;
    bool kept_ = false;
};

// A new, empty file in the target's folder, so that the final rename cannot cross file
// systems and replaces the target in one step.
fs::path MakeTemporaryBeside(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / (target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw std::runtime_error(fmt::format("cannot create a file in {}: {}", folder.string(),
                                             std::generic_category().message(errno)));
    }
    ::close(fd);
    return pattern;
}

}  // namespace

void WriteShippedFile(const std::string& path,
                      const std::function<void(const std::string& new_path)>& build) {
    const fs::path target(path);
    TemporaryFile temp(MakeTemporaryBeside(target));
    build(temp.path().string());

    // Installed for everybody to read and copy.
    std::error_code ec;
    fs::permissions(temp.path(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read,
                    ec);
    fs::rename(temp.path(), target, ec);
    if (ec) throw std::runtime_error(fmt::format("cannot write {}: {}", path, ec.message()));
    temp.Keep();
}

}  // namespace quillfen
