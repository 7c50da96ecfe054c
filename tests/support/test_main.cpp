// Test entry: points the per-user folders at a fresh temporary folder so no test
// touches the real home directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillfen-test-XXXXXX").string();
    if (char* home = mkdtemp(pattern.data())) {
        const std::filesystem::path root(home);
        for (const char* sub : {"config", "data", "docs"}) std::filesystem::create_directories(root / sub);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (root / "docs").c_str(), 1);
        setenv("QUILLFEN_TEST_TMP", home, 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    return rc;
}
