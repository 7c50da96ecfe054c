#pragma once
// Writing the data files the program ships (the template company file, the report
// definitions): built complete under a unique name beside the target and only then
// renamed over it, so a failed build leaves the old file as it was and no scraps behind.

#include <functional>
#include <string>

namespace quillfen {

// Calls `build` with the path of a new, empty file beside `path`, makes the result
// readable by everybody and renames it over `path`. Whatever `build` throws (or a failed
// rename, as std::runtime_error) propagates after the new file is removed.
void WriteShippedFile(const std::string& path,
                      const std::function<void(const std::string& new_path)>& build);

}  // namespace quillfen
