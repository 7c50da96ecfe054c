// The drawing tests need a QGuiApplication for fonts; they run without a display.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "quillfen-render-XXXXXX").string();
    if (char* folder = mkdtemp(pattern.data())) setenv("QUILLFEN_TEST_TMP", folder, 1);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    if (const char* folder = std::getenv("QUILLFEN_TEST_TMP")) std::filesystem::remove_all(folder);
    return rc;
}
