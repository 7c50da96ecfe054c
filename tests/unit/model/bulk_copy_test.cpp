// Copying a saved asset many times: how the copies' IDs, names and serial numbers are
// counted, which fields go with them, and that a copy which cannot be saved leaves
// none behind.

#include "model/assets/bulk_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/asset_id.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::D;
using test::Dollars;

// These helpers need no file. A serial's trailing digits step by the copy's number and keep their
// zero padding (SN-009 plus 2 is SN-011) but grow past it (SN-99 plus 1 is SN-100). A serial
// without trailing digits gets '-n' appended, and an empty one stays empty.
TEST(BulkCopyNumbers, SerialNumbersAndNames) {
    struct Case {
        const char* serial;
        CopySerialRule rule;
        int n;
        const char* expected;
    };
    const Case serials[] = {
        {"SN-009", CopySerialRule::Increment, 2, "SN-011"},
        {"7", CopySerialRule::Increment, 12, "19"},
        {"X1A", CopySerialRule::Increment, 1, "X1A-1"},
        {"X1A", CopySerialRule::Increment, 2, "X1A-2"},
        {"SN-99", CopySerialRule::Increment, 1, "SN-100"},
        {"123456789012345678999", CopySerialRule::Increment, 1, "123456789012345679000"},
        {"", CopySerialRule::Increment, 3, ""},
        {"SN-009", CopySerialRule::LeaveAsIs, 2, "SN-009"},
    };
    // The 21-digit serial is beyond the 64-bit integer range, yet adding 1 must carry exactly
    // through its three trailing nines.
    for (const Case& c : serials) {
        EXPECT_EQ(CopySerialNumber(c.serial, c.rule, c.n), c.expected) << c.serial << " " << c.n;
    }
    // The last argument is the copy's ID, used only by AppendId; AppendCounter uses the copy's
    // number instead.
    EXPECT_EQ(CopyName("Desk", CopyNameRule::LeaveAsIs, 2, "D2"), "Desk");
    EXPECT_EQ(CopyName("Desk", CopyNameRule::AppendCounter, 2, "D2"), "Desk-2");
    EXPECT_EQ(CopyName("Desk", CopyNameRule::AppendId, 2, "D2"), "Desk-D2");

    // Only the final run of digits is split off, with its leading zeros kept; digits earlier in
    // the text stay in the prefix.
    const PrefixAndNumber split = SplitTrailingNumber("AB12C034");
    EXPECT_EQ(split.prefix, "AB12C");
    EXPECT_EQ(split.number, "034");
    EXPECT_EQ(SplitTrailingNumber("1234").prefix, "");
    EXPECT_EQ(SplitTrailingNumber("ABC").number, "");
}

// Source also plants an asset numbered 2000, so the numeric ID rules have a highest number to
// continue from.
class BulkCopyTest : public test::AssetFileTest {
  protected:
    // A desk with the given ID; another asset numbered 2000 is in the file too.
    TAsset Source(const std::string& id) {
        const int64_t other = AddAsset(test::kOfficeEquipment, "Cabinet");
        Db().Execute("UPDATE tblAsset SET Asset_ID = '2000', Asset_ID_Numeric = 2000 WHERE Asset_Seq = ?",
                     other);
        const int64_t seq = AddAsset(test::kOfficeEquipment, "Desk");
        // Asset_ID_Numeric is filled through AssetIDNumeric, so a numeric source such as 1000
        // carries its number as well as its text.
        Db().Execute("UPDATE tblAsset SET Asset_ID = ?, Asset_ID_Numeric = ? WHERE Asset_Seq = ?", id,
                     AssetIDNumeric(id), seq);
        TAsset source(file_);
        // Loaded back from the file so the copies start from a saved asset.
        EXPECT_TRUE(source.LoadFromFile(seq));
        return source;
    }
    std::vector<std::string> Column(const std::vector<int64_t>& copies, const char* column) {
        std::vector<std::string> values;
        for (int64_t seq : copies) {
            values.push_back(Db().LookupString(
                std::string("SELECT ") + column + " FROM tblAsset WHERE Asset_Seq = ?", seq));
        }
        return values;
    }
};

// Three copies of a desk with serial SN-009 are made under each rule, named from their new IDs.
// The default rule fills the first free IDs of a text prefix, but continues after the highest
// number, 2000, for a numeric ID or under automatic numbering.
TEST_F(BulkCopyTest, ThreeCopiesNumberedByEachRule) {
    struct Case {
        const char* name;
        const char* source_id;
        bool auto_numbering;
        CopyIdRule rule;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"default: the first free IDs of the prefix", "ABC005", false, CopyIdRule::UseDefault,
         {"ABC001", "ABC002", "ABC003"}},
        {"default without a number part", "DESK", false, CopyIdRule::UseDefault,
         {"DESK-1", "DESK-2", "DESK-3"}},
        {"default of a numeric ID: the next numbers", "1000", false, CopyIdRule::UseDefault,
         {"2001", "2002", "2003"}},
        {"default under automatic numbering", "ABC005", true, CopyIdRule::UseDefault,
         {"2001", "2002", "2003"}},
        {"incremented numeric ID", "1000", false, CopyIdRule::Increment, {"1001", "1002", "1003"}},
        {"incremented text ID", "ABC005", false, CopyIdRule::Increment,
         {"ABC005-1", "ABC005-2", "ABC005-3"}},
        {"a counter appended", "1000", true, CopyIdRule::AppendCounter,
         {"1000-1", "1000-2", "1000-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no assets, so the planted 2000 is the highest number in the file.
        Db().Execute("DELETE FROM tblAsset");
        Db().Execute("UPDATE tblSystem SET System_Auto_Numbering = 1");
        TAsset source = Source(c.source_id);
        // Counted when the copies are made, after the source was entered.
        Db().Execute("UPDATE tblSystem SET System_Auto_Numbering = ?", c.auto_numbering ? 1 : 0);
        // Set only on the object in memory, yet the copies' serials follow it, so copies are built
        // from the object passed in.
        source.fAsset_Serial_No = "SN-009";
        BulkCopyChoices choices;
        choices.copies = 3;
        choices.id_rule = c.rule;
        choices.name_rule = CopyNameRule::AppendId;
        const BulkCopyResult result = BulkCopyAsset(source, choices);
        ASSERT_TRUE(result.ok) << result.message;
        ASSERT_EQ(result.copies.size(), size_t{3});
        EXPECT_EQ(Column(result.copies, "Asset_ID"), c.ids);
        std::vector<std::string> names;
        for (const std::string& id : c.ids) names.push_back("Desk-" + id);
        EXPECT_EQ(Column(result.copies, "Asset_Description"), names);
        // Serials step with the same counter as the IDs. When the default rule draws IDs from the
        // next numbers, that counter stays 1 and every copy gets SN-010.
        const std::vector<std::string> serials =
            c.rule == CopyIdRule::UseDefault && (c.auto_numbering || IsNumericAssetID(c.source_id))
                ? std::vector<std::string>{"SN-010", "SN-010", "SN-010"}  // the counter stays 1
                : std::vector<std::string>{"SN-010", "SN-011", "SN-012"};
        EXPECT_EQ(Column(result.copies, "Asset_Serial_No"), serials);
        // The source object keeps its own name after the copies are renamed.
        EXPECT_EQ(source.fAsset_Description, "Desk");
    }
}

// Unticking Picture clears both the picture and its style, Location clears the location, and
// MarketValue clears the replacement value. Custodian and custom fields, left ticked, are copied,
// while SEC_YTD starts at zero on each copy.
TEST_F(BulkCopyTest, CopiesKeepWhatIsTickedAndAreWholeNewAssets) {
    const int64_t depot = AddCard(1, "Depot");
    const int64_t fred = AddCard(4, "Fred");
    TAsset source = Source("DESK");
    source.fAsset_Location_Seq = depot;
    source.fAsset_Custodian_Seq = fred;
    source.fAsset_Picture = "desk.jpg";
    source.fAsset_Picture_Style = 2;
    source.fAsset_CustomField_1 = "Blue";
    source.fAsset_Replacement_Value = Dollars(800);
    source.fAsset_SEC_YTD = Dollars(100);
    // Saved first so the service rows can hang on its sequence number.
    ASSERT_TRUE(source.SaveToFile().ok);
    for (const char* what : {"Serviced", "Repaired"}) {
        Db().Execute(
            "INSERT INTO tblService (Service_Asset_Seq, Service_Date, Service_Description, "
            "Service_Provider_Seq) VALUES (?, ?, ?, 0)",
            source.fAsset_Seq, D(2023, 9, 1), what);
    }
    const int64_t assets_before = Count("SELECT COUNT(*) FROM tblAsset");

    BulkCopyChoices choices;
    choices.copies = 2;
    choices.Keep(CopiedField::Picture, false);
    choices.Keep(CopiedField::Location, false);
    choices.Keep(CopiedField::MarketValue, false);
    const BulkCopyResult result = BulkCopyAsset(source, choices);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAsset"), assets_before + 2);
    for (int64_t copy : result.copies) {
        TAsset stored(file_);
        ASSERT_TRUE(stored.LoadFromFile(copy));
        EXPECT_EQ(stored.fAsset_Picture, "");
        EXPECT_EQ(stored.fAsset_Picture_Style, 0);
        EXPECT_EQ(stored.fAsset_Location_Seq, 0);
        EXPECT_EQ(stored.fAsset_Replacement_Value, Money());
        EXPECT_EQ(stored.fAsset_Custodian_Seq, fred);
        EXPECT_EQ(stored.fAsset_CustomField_1, "Blue");
        EXPECT_EQ(stored.fAsset_SEC_YTD, Money());
        EXPECT_EQ(stored.fAsset_Cost, source.fAsset_Cost);
        // Both service records are duplicated for each copy while the history is ticked.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tblService WHERE Service_Asset_Seq = ?", copy), 2);
        // Its own acquisition, with balanced journals.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
                        "Transaction_Type = 1",
                        copy),
                  1);
        // Debits less credits over the copy's journals is zero, and the next check rules out that
        // zero coming from no journals at all.
        EXPECT_EQ(Db().LookupCurrency("SELECT SUM(j.Journal_DR) - SUM(j.Journal_CR) FROM tblJournal j "
                                      "INNER JOIN tblTransaction t ON j.Journal_Transaction_Seq = "
                                      "t.Transaction_Seq WHERE t.Transaction_Asset_Seq = ?",
                                      copy),
                  Money());
        EXPECT_GT(Count("SELECT COUNT(*) FROM tblJournal j INNER JOIN tblTransaction t ON "
                        "j.Journal_Transaction_Seq = t.Transaction_Seq WHERE t.Transaction_Asset_Seq = ?",
                        copy),
                  0);
    }
    // The service history stays behind when unticked.
    choices.copies = 1;
    // choices still carries the earlier unticks, so this copy also drops the picture, location and
    // replacement value.
    choices.Keep(CopiedField::ServiceHistory, false);
    const BulkCopyResult without = BulkCopyAsset(source, choices);
    ASSERT_TRUE(without.ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblService WHERE Service_Asset_Seq = ?", without.copies[0]), 0);
}

// A failure partway through undoes every copy already made: asset, transaction and journal counts
// stay as they were, the result lists no copies, and its message is the last one shown to the
// user.
TEST_F(BulkCopyTest, ACopyThatCannotBeSavedLeavesNone) {
    // Nine copies fit the ten characters of an ID; the tenth, ABCDEFGH-10, does not.
    TAsset source = Source("ABCDEFGH");
    const int64_t assets_before = Count("SELECT COUNT(*) FROM tblAsset");
    const int64_t transactions_before = Count("SELECT COUNT(*) FROM tblTransaction");
    const int64_t journals_before = Count("SELECT COUNT(*) FROM tblJournal");
    BulkCopyChoices choices;
    choices.copies = 10;
    choices.id_rule = CopyIdRule::AppendCounter;
    const BulkCopyResult result = BulkCopyAsset(source, choices);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.copies.empty());
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(prompter_.messages.back().text, result.message);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAsset"), assets_before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction"), transactions_before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblJournal"), journals_before);

    // Zero copies is refused and adds no asset.
    choices.copies = 0;
    EXPECT_FALSE(BulkCopyAsset(source, choices).ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAsset"), assets_before);
}

}  // namespace
}  // namespace quillfen
