// Custom lists: the entry screen's checks when saving and the list's rules for deleting.

#include "model/records/custom_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;

// Like the card fixture, this builds a fresh company file per test, with prompter_ declared before
// the file_ that uses it.
class CustomListTest : public ::testing::Test {
  protected:
    void SetUp() override { test::CreateCompanyFile(folder_, file_); }

    sql::Database& Db() { return file_.Db(); }
    RecordResult Add(int list, const std::string& text) {
        TCustomList entry;
        entry.fCustomList_Number = list;
        entry.fCustomList_Description = text;
        return SaveCustomListEntry(file_, entry);
    }
    // Returns the descriptions of one list in the order ReadCustomList gives them.
    std::vector<std::string> Texts(int list) {
        std::vector<std::string> out;
        for (const TCustomList& e : ReadCustomList(file_, list))
            out.push_back(e.fCustomList_Description);
        return out;
    }

    test::TempFolder folder_;
    RecordingPrompter prompter_;
    CompanyFile file_{prompter_};
};

TEST_F(CustomListTest, SavingRefusesBlankAndRepeatedEntriesWithinAList) {
    ASSERT_TRUE(Add(1, "Red").ok);
    // Setting list 3's name to a single space makes it count as a list without a name.
    Db().Execute("UPDATE tblSystem SET System_Custom_List_3 = ' '");
    struct Case {
        const char* what;
        int list;
        std::string text;
        std::string message;  // empty: saved
    };
    // Repeats are matched without regard to case, but only within the same list. A list with a
    // blank name or no name at all gets the same setup message.
    const Case cases[] = {
        {"the same text", 1, "Red", "This entry is already in your list."},
        {"the same text in other case", 1, "RED", "This entry is already in your list."},
        {"the same text in another list", 2, "Red", ""},
        {"a blank text", 1, "   ", "Please enter description for this custom list entry."},
        {"a list without a name", 3, "Blue",
         "Please define custom list names in Custom Field and List Names in the Setup menu."},
        {"no such list", 4, "Blue",
         "Please define custom list names in Custom Field and List Names in the Setup menu."},
        {"a text too long", 1, std::string(51, 'x'),
         "CustomList_Description cannot be longer than 50 characters."},
        {"another text", 1, "Blue", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordResult result = Add(c.list, c.text);
        EXPECT_EQ(result.ok, c.message.empty());
        EXPECT_EQ(result.message, c.message);
    }
    // Only "Blue" and "Red" were saved into list 1, and they come back sorted. Called with no
    // list, ReadCustomList returns the entries of every list.
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"Blue", "Red"}));
    EXPECT_EQ(Texts(2), (std::vector<std::string>{"Red"}));
    EXPECT_EQ(ReadCustomList(file_).size(), 3u);

    // Saving an entry with its text unchanged is refused as a repeat and changes nothing.
    TCustomList entry;
    ASSERT_TRUE(entry.LoadFromFile(file_, ReadCustomList(file_, 2).front().fCustomList_Seq));
    EXPECT_EQ(entry.fCustomList_Number, 2);
    // The unchanged entry is refused as a repeat because the check finds the entry's own text.
    EXPECT_EQ(SaveCustomListEntry(file_, entry).message, "This entry is already in your list.");
    entry.fCustomList_Description = "Green";
    // Saving after the edit updates the same row rather than adding one, so list 2 now holds only
    // "Green", with a fresh change time.
    ASSERT_TRUE(SaveCustomListEntry(file_, entry).ok);
    EXPECT_EQ(Texts(2), (std::vector<std::string>{"Green"}));
    EXPECT_TRUE(
        Db().LookupDate(
                "SELECT CustomList_DateTime_Changed FROM tblCustomList WHERE CustomList_Seq = ?",
                entry.fCustomList_Seq)
            .IsEntered());
}

TEST_F(CustomListTest, AnEntryThatAnAssetUsesCannotBeDeleted) {
    const RecordResult red = Add(2, "Red");
    const RecordResult blue = Add(2, "Blue");
    // An asset uses "Red" in list 2; its list 1 column holds Blue's key, which does not count.
    Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_CustomList_2_Seq, "
        "Asset_CustomList_1_Seq) VALUES (128, '1', ?, ?)",
        red.seq, blue.seq);

    // Red is refused before any question is asked, so the No goes to Blue's first delete and the
    // Yes to its second.
    prompter_.Script({Prompter::Answer::No, Prompter::Answer::Yes});
    const RecordResult used = DeleteCustomListEntry(file_, red.seq);
    EXPECT_FALSE(used.ok);
    EXPECT_EQ(used.message, "This item is assigned to an asset and cannot be deleted.");
    EXPECT_TRUE(prompter_.Texts(RecordingPrompter::Kind::Confirm).empty())
        << "refused before asking";

    EXPECT_FALSE(DeleteCustomListEntry(file_, blue.seq).ok) << "answered No";
    EXPECT_TRUE(DeleteCustomListEntry(file_, blue.seq).ok);
    EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Confirm),
              (std::vector<std::string>(2, "Do you want to delete Blue from the Custom List?")));
    EXPECT_EQ(Texts(2), (std::vector<std::string>{"Red"}));

    // Red is still used by an asset, yet without the delete right the answer is kNoDeleteRight, so
    // the rights check comes before the asset check.
    file_.MutableState().Rights.CanDelete = false;
    EXPECT_EQ(DeleteCustomListEntry(file_, red.seq).message, kNoDeleteRight);
}

}  // namespace
}  // namespace quillfen
