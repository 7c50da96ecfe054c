// Deleting a transaction: the refusals before the question, in their order, and a No
// that changes nothing.

#include "unit/transactions/posting_fixture.h"

namespace quillfen::test {
namespace {

// Each case gets a new desk asset and the transaction under test. Both DeleteRefusal and Delete
// must give the case's refusal, and the file rows must be identical afterwards. Delete fails even
// in the case with no refusal: there the test expects an empty message, and the case name says the
// question is answered No.
TEST_F(PostingTest, DeleteRefusesWhatCannotBeUndoneAndAsksFirst) {
    struct Case {
        const char* name;
        int type;
        Date date;
        // Adds what comes after the transaction, if anything.
        void (*later)(PostingTest&, int64_t asset, int64_t seq);
        // The expected text from both DeleteRefusal and Delete. An empty string means no refusal
        // applies and the confirmation question must be asked.
        const char* refusal;
    };
    // Used by the cases where nothing follows the transaction under test.
    const auto none = [](PostingTest&, int64_t, int64_t) {};
    const std::vector<Case> cases = {
        {"the acquisition", kTranAcquisition, D(2023, 7, 1), none,
         "Cannot delete Asset Aquisitions."},
        {"one half of a group change", kTranRemoveFromGroup, D(2024, 1, 31), none,
         "This transaction cannot be deleted"},
        {"an end-of-year pool depreciation", kTranEoyPoolDepreciation, D(2024, 1, 31), none,
         "This transaction cannot be deleted"},
        {"a transaction of an earlier year", kTranRevalue, D(2023, 6, 30), none,
         "Only current year transactions can be deleted."},
        {"a transaction with a later one", kTranRevalue, D(2024, 1, 31),
         [](PostingTest& f, int64_t asset, int64_t) {
             // A freeze one day later on the same asset makes the revaluation no longer the last
             // transaction.
             f.AddTransaction(asset, kTranFreeze, D(2024, 2, 1));
         },
         "There are transactions that occured after this transaction. Only the last transaction "
         "can be deleted."},
        {"a transaction with a later one on the same day", kTranRevalue, D(2024, 1, 31),
         [](PostingTest& f, int64_t asset, int64_t) {
             // A transaction added afterwards on the very same date still counts as later.
             f.AddTransaction(asset, kTranFreeze, D(2024, 1, 31));
         },
         "There are transactions that occured after this transaction. Only the last transaction "
         "can be deleted."},
        {"pooling an asset bought this year", kTranAssignLowValuePool, D(2023, 8, 1), none,
         "This transaction cannot be deleted"},
        {"a low-value pool disposal before another asset's", kTranLowValuePoolDisposal,
         D(2024, 1, 31),
         [](PostingTest& f, int64_t, int64_t) {
             // The blocking disposal belongs to a different asset, so low-value pool disposals are
             // ordered across the pool and not only within one asset.
             f.AddTransaction(f.AddDesk(), kTranLowValuePoolDisposal, D(2024, 3, 1));
         },
         "A Pooled Asset Disposal exists after this transaction.\nOnly the latest Disposals from "
         "Low Value Pool transaction can be deleted."},
        // A group change's children come after their parent but do not count as later.
        {"a question answered No", kTranChangeGroup, D(2024, 1, 31),
         [](PostingTest& f, int64_t asset, int64_t seq) {
             // Types 30 and 31 are written directly with the parent's seq in
             // Transaction_Parent_Seq, on the parent's own date.
             f.Db().Execute(
                 "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
                 "Transaction_Date, Transaction_Parent_Seq) VALUES (?, 30, ?, ?), (?, 31, ?, ?)",
                 asset, D(2024, 1, 31), seq, asset, D(2024, 1, 31), seq);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t asset = AddDesk(D(2023, 8, 1));
        const int64_t seq = AddTransaction(asset, c.type, c.date);
        c.later(*this, asset, seq);
        // A snapshot of the file's rows, so that neither a refusal nor a No can write anything
        // unnoticed.
        const std::vector<std::string> before = FileRows();
        // Drops prompts from the setup so that only prompts raised by DeleteRefusal and Delete are
        // checked.
        prompter_.messages.clear();

        TTransaction t(file_);
        EXPECT_EQ(t.DeleteRefusal(seq), c.refusal);
        const RecordResult result = t.Delete(seq);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.refusal);
        // An empty refusal string selects the path where the question is asked. Every other case
        // must refuse before any Confirm prompt.
        if (*c.refusal == '\0') {
            EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Confirm),
                      std::vector<std::string>{"Are you sure you want to delete this Transaction?"});
        } else {
            EXPECT_TRUE(prompter_.Texts(RecordingPrompter::Kind::Confirm).empty());
        }
        // The whole file must be as it was, which covers both refusals and the answered question.
        EXPECT_EQ(FileRows(), before);
        // Later cases' assets must not see this one's transactions as theirs.
        Db().Execute("DELETE FROM tblTransaction");
    }
}

}  // namespace
}  // namespace quillfen::test
