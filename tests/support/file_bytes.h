#pragma once
// The bytes of a file, to show that a command left it exactly as it was.

#include <fstream>
#include <iterator>
#include <string>

namespace quillfen::test {

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace quillfen::test
