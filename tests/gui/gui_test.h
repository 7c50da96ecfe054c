#pragma once
// GUI tests: Qt Test classes, one file each, registered by the file's name so ctest
// runs each file on its own: `gui_tests window_table_test`. Without a name every
// class runs.
//
//   class WindowTableTest : public QObject { Q_OBJECT private slots: ... };
//   QUILLFEN_GUI_TEST(WindowTableTest)
//   #include "window_table_test.moc"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillfen::test {

struct GuiTestClass {
    std::string file;  // the test file's name without folder and extension
    std::function<std::unique_ptr<QObject>()> make;
};

std::vector<GuiTestClass>& GuiTestClasses();

struct GuiTestRegistrar {
    GuiTestRegistrar(const char* source_file, std::function<std::unique_ptr<QObject>()> make);
};

}  // namespace quillfen::test

#define QUILLFEN_GUI_TEST(Class)                                      \
    static const ::quillfen::test::GuiTestRegistrar Class##Registrar( \
        __FILE__, [] { return std::unique_ptr<QObject>(new Class); });
