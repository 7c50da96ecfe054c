// Entry of the GUI tests: per-user folders in a fresh temporary folder (no test
// touches the real home), the offscreen platform unless another is asked for, then the
// test classes of the file named on the command line, or all of them.

#include <QApplication>
#include <QtTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "gui/gui_test.h"

namespace quillfen::test {

std::vector<GuiTestClass>& GuiTestClasses() {
    static std::vector<GuiTestClass> classes;
    return classes;
}

GuiTestRegistrar::GuiTestRegistrar(const char* source_file,
                                   std::function<std::unique_ptr<QObject>()> make) {
    GuiTestClasses().push_back(
        {std::filesystem::path(source_file).stem().string(), std::move(make)});
}

}  // namespace quillfen::test

int main(int argc, char** argv) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillfen-gui-test-XXXXXX").string();
    const char* home = mkdtemp(pattern.data());
    if (!home) return 1;
    const std::filesystem::path root(home);
    for (const char* sub : {"config", "data", "docs", "runtime"}) {
        std::filesystem::create_directories(root / sub);
    }
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (root / "docs").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("QUILLFEN_TEST_TMP", home, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    // The first argument may name a test file; the rest go to Qt Test.
    std::string only;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (i == 1 && argv[i][0] != '-') {
            only = argv[i];
        } else {
            args.push_back(argv[i]);
        }
    }
    QApplication app(argc, argv);
    int failed = 0;
    bool ran = false;
    for (const auto& test_class : quillfen::test::GuiTestClasses()) {
        if (!only.empty() && test_class.file != only) continue;
        ran = true;
        const std::unique_ptr<QObject> object = test_class.make();
        failed += QTest::qExec(object.get(), static_cast<int>(args.size()), args.data());
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    if (!ran) {
        std::cerr << "No GUI test file is named " << only << ".\n";
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
