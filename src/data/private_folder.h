#pragma once
// A folder only this user can enter, made beside a file that is about to be built or
// replaced. Work is done inside it under names nobody else can choose or touch, and
// the finished file is moved out with one rename on the same file system. The folder
// and everything in it (all made by this program) go when it goes out of scope.

#include <string>

namespace quillfen {

class PrivateFolder {
public:
    // Makes the folder in the folder holding `target`; Ok() tells whether that worked
    // and Error() why not.
    explicit PrivateFolder(const std::string& target);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool Ok() const { return !path_.empty(); }
    const std::string& Error() const { return error_; }
    // A name inside the folder, with the target's own file name.
    const std::string& WorkFile() const { return work_file_; }

private:
    std::string path_;
    std::string work_file_;
    std::string error_;
};

// The folder a path lies in ("." for a bare file name).
std::string FolderOf(const std::string& path);

// Flushes a file, or a folder's list of names, to disk; false with errno set when that
// fails. A rename is only durable once the folder holding it has been flushed.
bool SyncToDisk(const std::string& path);

// The text of an errno value.
std::string ErrnoText(int error);

}  // namespace quillfen
