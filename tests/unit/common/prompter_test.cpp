/*
 * Checks both Prompter implementations through a base-class reference. SilentPrompter is expected
 * to decline every question and never cancel progress. RecordingPrompter is expected to replay
 * scripted answers in order, fall back to No once the script is used up, and log each message and
 * progress call for later assertions.
 */
#include "common/prompter.h"

#include <gtest/gtest.h>

#include "support/recording_prompter.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;

TEST(PrompterTest, SilentPrompterDeclinesAndNeverCancels) {
    SilentPrompter silent;
    // Calls go through a Prompter& so the virtual overrides are what gets exercised.
    Prompter& prompter = silent;
    prompter.Inform("ignored");
    EXPECT_FALSE(prompter.Confirm("Delete?"));
    EXPECT_EQ(prompter.YesNoCancel("Save?"), Prompter::Answer::No);
    prompter.BeginProgress("Title", "Label");
    // True means carry on, so a silent prompter lets progress run even at 100 percent.
    EXPECT_TRUE(prompter.SetProgress(100));
    prompter.EndProgress();
}

TEST(PrompterTest, RecordingPrompterAnswersFromItsScriptThenNo) {
    RecordingPrompter recorder;
    // Two scripted answers cover four questions. The first and second calls use them up, and the
    // third and fourth get the No fallback; Confirm turns Yes into true and No into false.
    recorder.Script({Prompter::Answer::Yes, Prompter::Answer::Cancel});
    Prompter& prompter = recorder;
    EXPECT_TRUE(prompter.Confirm("first"));
    EXPECT_EQ(prompter.YesNoCancel("second"), Prompter::Answer::Cancel);
    EXPECT_FALSE(prompter.Confirm("third"));
    EXPECT_EQ(prompter.YesNoCancel("fourth"), Prompter::Answer::No);
    prompter.Inform("done");
    // Zero means the whole script was used, so an answer left over would show that a question was
    // never asked.
    EXPECT_EQ(recorder.UnusedAnswers(), 0u);

    // Five entries in call order: the four questions plus the Inform, so index 1 is the second
    // call.
    ASSERT_EQ(recorder.messages.size(), 5u);
    EXPECT_EQ(recorder.messages[1].kind, RecordingPrompter::Kind::YesNoCancel);
    EXPECT_EQ(recorder.messages[1].text, "second");
    EXPECT_EQ(recorder.Texts(RecordingPrompter::Kind::Confirm),
              (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(recorder.Texts(RecordingPrompter::Kind::Inform), (std::vector<std::string>{"done"}));
}

TEST(PrompterTest, RecordingPrompterKeepsProgressAndCancelsWhenTold) {
    RecordingPrompter recorder;
    // Cancel is asked for once progress reaches 50 percent; the call at 10 still returns true.
    recorder.CancelAtPercent(50);
    Prompter& prompter = recorder;
    prompter.BeginProgress("Working", "Starting ...");
    EXPECT_TRUE(prompter.SetProgress(10, "one"));
    EXPECT_FALSE(prompter.SetProgress(50));
    prompter.EndProgress();

    // Begin, two SetProgress calls and End give four records, and the call that cancelled is kept
    // too.
    ASSERT_EQ(recorder.progress.size(), 4u);
    EXPECT_EQ(recorder.progress[0].kind, RecordingPrompter::ProgressKind::Begin);
    EXPECT_EQ(recorder.progress[0].title, "Working");
    EXPECT_EQ(recorder.progress[0].label, "Starting ...");
    EXPECT_EQ(recorder.progress[1].percent, 10);
    EXPECT_EQ(recorder.progress[1].label, "one");
    EXPECT_EQ(recorder.progress[2].percent, 50);
    EXPECT_EQ(recorder.progress[3].kind, RecordingPrompter::ProgressKind::End);
}

}  // namespace
}  // namespace quillfen
