#include "data/private_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace quillfen {

namespace fs = std::filesystem;

std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

bool SyncToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

PrivateFolder::PrivateFolder(const std::string& target) {
    const std::string name = fs::path(target).filename().string();
    // mkdtemp makes the folder with mode 0700 under a name no other run can have.
    // The folder's name stays within the 255 bytes a name may have.
    const std::string stem = name.substr(0, 200);
    std::string pattern = (fs::path(FolderOf(target)) / ("." + stem + ".tmp-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = ErrnoText(errno);
        return;
    }
    path_ = pattern;
    work_file_ = (fs::path(path_) / name).string();
}

PrivateFolder::~PrivateFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace quillfen
