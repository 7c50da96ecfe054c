#pragma once
// End-to-end tests of the quillfen command on a new company file (Acme Pty Ltd, the
// financial year to 30 June 2024).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/company_fixture.h"
#include "support/run_command.h"

namespace quillfen::test {

inline CommandResult Quillfen(const std::vector<std::string>& args) {
    return RunCommand(QUILLFEN_CLI, args);
}

class NewFileCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = folder_.File("ACME.DAT");
        ASSERT_EQ(Quillfen({"new", path_, "--company", "Acme Pty Ltd", "--year", "2024",
                            "--end-month", "6"})
                      .exit_code,
                  0);
    }
    TempFolder folder_;
    std::string path_;
};

}  // namespace quillfen::test
