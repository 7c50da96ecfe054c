/*
 * Tests CloseFileSteps, the questions asked before a company file is closed. With both settings
 * on, it always asks the session-report question. Yes prints through the hooks, and a successful
 * print or a No marks the transactions as reported. A backup is offered only when the close goes
 * ahead. With both settings off it asks nothing. The fixture gives each case a fresh company file
 * in one shared temporary folder.
 */
#include "data/close_file.h"

#include <gtest/gtest.h>

#include "data/company_file.h"
#include "support/company_fixture.h"
#include "support/recording_prompter.h"

namespace quillfen {
namespace {

using Answer = Prompter::Answer;
using test::RecordingPrompter;

// Counts the calls; PrintSessionReport returns print_result.
class Hooks final : public CloseFileHooks {
  public:
    bool PrintSessionReport() override {
        ++printed;
        return print_result;
    }
    void OfferBackup() override { ++backups; }
    bool print_result = true;
    int printed = 0;
    int backups = 0;
};

class CloseFileTest : public ::testing::Test {
  protected:
    // Each case's file is named after the case, so files do not collide in the shared folder.
    void Create(const std::string& name) {
        test::CreateCompanyFile(folder_, file_, test::DefaultSettings(), name + ".DAT");
        // The new file's pool history counts as reported, so each case has only the
        // transactions it adds.
        file_.Db().Execute("UPDATE tblTransaction SET Transaction_Saved = 1");
    }
    void AddTransaction() {
        // Adds one unreported transaction for asset seq 1, so Unreported reads 1 until something
        // marks it.
        file_.Db().Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
            "Transaction_Saved) VALUES (1, 2, 0)");
    }
    // Counts the transactions still marked unreported, which is 0 or 1 in these tests.
    int64_t Unreported() {
        return file_.LookupInteger(
            "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Saved = 0");
    }
    test::TempFolder folder_;
    RecordingPrompter prompter_;
    // Declared after prompter_, so the prompter already exists when file_ is built with it.
    CompanyFile file_{prompter_};
    Hooks hooks_;
};

TEST_F(CloseFileTest, SessionReportQuestion) {
    struct Case {
        const char* name;
        bool transactions;
        Answer answer;
        bool print_result;
        bool closes;
        int printed;
        std::vector<std::string> told;
        bool marked;  // the transactions count as reported
    };
    const std::string nothing(kNothingToPrint);
    // A Cancel or a failed print keeps the file open and leaves the transaction unreported. A Yes
    // with no transactions tells kNothingToPrint and also stays open.
    const Case cases[] = {
        {"no", true, Answer::No, true, true, 0, {}, true},
        {"cancel", true, Answer::Cancel, true, false, 0, {}, false},
        {"yes, printed", true, Answer::Yes, true, true, 1, {}, true},
        {"yes, not printed", true, Answer::Yes, false, false, 1, {}, false},
        {"yes, nothing to print", false, Answer::Yes, true, false, 0, {nothing}, false},
    };
    for (const Case& c : cases) {
        Create(c.name);
        if (c.transactions) AddTransaction();
        // The prompter and hooks are reset for each case by assignment, so file_ keeps referring
        // to the same prompter_ while counts and messages start empty.
        prompter_ = RecordingPrompter();
        prompter_.Script({c.answer});
        hooks_ = Hooks();
        hooks_.print_result = c.print_result;
        EXPECT_EQ(CloseFileSteps(file_, {true, true}, hooks_), c.closes) << c.name;
        EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::YesNoCancel),
                  std::vector<std::string>{std::string(kSessionReportQuestion)})
            << c.name;
        EXPECT_EQ(hooks_.printed, c.printed) << c.name;
        EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Inform), c.told) << c.name;
        // A backup is offered exactly when the close goes ahead.
        EXPECT_EQ(hooks_.backups, c.closes ? 1 : 0) << c.name;
        if (c.transactions) {
            EXPECT_EQ(Unreported(), c.marked ? 0 : 1) << c.name;
        }
        // Closing here lets the next Create start a new file.
        file_.Close();
    }
}

TEST_F(CloseFileTest, PreferencesOffAskNothing) {
    Create("quiet");
    AddTransaction();
    // With both settings off, nothing is asked and no backup is offered, yet the transaction still
    // ends up marked as reported.
    EXPECT_TRUE(CloseFileSteps(file_, {false, false}, hooks_));
    EXPECT_TRUE(prompter_.messages.empty());
    EXPECT_EQ(hooks_.backups, 0);
    EXPECT_EQ(Unreported(), 0);
    file_.Close();
    // With no file open, the steps return true and ask nothing.
    EXPECT_TRUE(CloseFileSteps(file_, {true, true}, hooks_)) << "no file: nothing to do";
    EXPECT_TRUE(prompter_.messages.empty());
}

}  // namespace
}  // namespace quillfen
