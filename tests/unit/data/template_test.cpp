// The template company file: what every new company file starts with, read from the file the
// build ships, and the builder that makes it.
#include "data/template_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/fin_year.h"
#include "common/money.h"
#include "data/company_file.h"
#include "data/database.h"
#include "data/schema.h"
#include "support/recording_prompter.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

// A folder of its own for one test, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder() {
        const char* base = std::getenv("QUILLFEN_TEST_TMP");
        std::string pattern =
            ((base ? fs::path(base) : fs::temp_directory_path()) / "template-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    fs::path operator/(std::string_view name) const { return path_ / name; }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

  private:
    fs::path path_;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string SeedScript() {
    return ReadFile(QUILLFEN_TEMPLATE_SEED);
}

// The shipped template, opened so that nothing can change it.
class TemplateFile : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string path = TemplatePath();
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        sql::OpenOptions options;
        options.read_only = true;
        options.exclusive = false;
        db_.Open(path, options);
    }

    std::vector<int64_t> Keys(std::string_view sql_text, int64_t value) {
        std::vector<int64_t> keys;
        auto st = db_.Prepare(sql_text, value);
        while (st.Step()) keys.push_back(st.Int(0));
        return keys;
    }

    sql::Database db_;
};

// Row counts of every table of the layout.
std::map<std::string, int64_t> RowCounts(sql::Database& db) {
    std::map<std::string, int64_t> counts;
    for (const schema::TableDef& table : schema::CompanyTables()) {
        counts[std::string(table.name)] =
            db.LookupInteger("SELECT COUNT(*) FROM \"" + std::string(table.name) + "\"");
    }
    return counts;
}

std::map<std::string, int64_t> RowCountsOf(const fs::path& path) {
    sql::Database db;
    sql::OpenOptions options;
    options.read_only = true;
    options.exclusive = false;
    db.Open(path.string(), options);
    return RowCounts(db);
}

TEST_F(TemplateFile, IsACompanyFileOfTheCurrentLayout) {
    EXPECT_EQ(db_.LookupInteger("PRAGMA application_id"), kCompanyFileApplicationId);
    EXPECT_EQ(db_.LookupString("PRAGMA integrity_check"), "ok");

    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblSystem"), 1);
    EXPECT_EQ(db_.LookupInteger("SELECT System_Seq FROM tblSystem"), 1);
    const Money version = db_.LookupCurrency("SELECT System_Data_Version FROM tblSystem");
    EXPECT_EQ(version, kCurrentDataVersion);
    EXPECT_EQ(version.Raw(), 760000);

    // Every table of the layout is there, and only the lookups and defaults hold rows.
    const std::map<std::string, int64_t> counts = RowCounts(db_);
    for (const auto& [table, count] : counts) {
        static const std::set<std::string> seeded = {
            "tblSystem",  "tblAccountClass", "tblAccountType", "tblTransactionType", "tblCode",
            "tblAccount", "tblTax",          "tblGroup",       "tblGroupAcc"};
        if (seeded.count(table)) {
            EXPECT_GT(count, 0) << table;
        } else {
            EXPECT_EQ(count, 0) << table;
        }
    }
}

// The settings a new file starts with, as the assistant's pool pages show them.
TEST_F(TemplateFile, SystemRecordHoldsTheNewFileSettings) {
    struct MoneySetting {
        const char* column;
        Money expected;
    };
    const MoneySetting money[] = {
        {"System_Pooling_Limit", Money::FromCents(100000)},
        {"System_Pool_Rate_1", Money::FromCents(1875)},
        {"System_Pool_Rate_2", Money::FromCents(3750)},
        {"System_Pool_Rate_3", Money::FromCents(3750)},
        {"System_GeneralPool_Rate_1", Money::FromCents(1500)},
        {"System_GeneralPool_Rate_2", Money::FromCents(3000)},
        {"System_GeneralPool_Rate_3", Money::FromCents(3000)},
        {"System_LongLifePool_Rate_1", Money::FromCents(250)},
        {"System_LongLifePool_Rate_2", Money::FromCents(500)},
        {"System_LongLifePool_Rate_3", Money::FromCents(500)},
        {"System_SoftwarePooling_Year_1_Rate", Money::FromCents(0)},
        {"System_SoftwarePooling_Year_2_Rate", Money::FromCents(3000)},
        {"System_SoftwarePooling_Year_3_Rate", Money::FromCents(3000)},
        {"System_SoftwarePooling_Year_4_Rate", Money::FromCents(3000)},
        {"System_SoftwarePooling_Year_5_Rate", Money::FromCents(1000)},
        {"System_Retained_DR", Money()},
        {"System_Retained_CR", Money()},
    };
    for (const MoneySetting& s : money) {
        EXPECT_EQ(db_.LookupCurrency(std::string("SELECT ") + s.column + " FROM tblSystem"),
                  s.expected)
            << s.column;
    }

    struct WholeSetting {
        const char* column;
        int64_t expected;
    };
    const WholeSetting whole[] = {
        {"System_GeneralPool_Limit", 25},
        {"System_LongLifePool_Limit", 25},
        {"System_GeneralPool_Full", 1},
        {"System_LongLifePool_Full", 1},
        {"System_Auto_Numbering", 1},
        // An Australian business outside every special rule until the assistant says more.
        {"System_Country_Index", 0},
        {"System_Business_Size", 0},
        {"System_STS", 0},
        {"System_Pooling", 0},
        {"System_Pooling_Start_Year", 0},
        {"System_Rolled", 0},
        {"System_Open_Password", 0},
        {"System_444", 0},
    };
    for (const WholeSetting& s : whole) {
        EXPECT_EQ(db_.LookupInteger(std::string("SELECT ") + s.column + " FROM tblSystem"),
                  s.expected)
            << s.column;
    }

    // The placeholder year is a consistent one, so the template links as it is.
    const int year =
        static_cast<int>(db_.LookupInteger("SELECT System_Current_Year FROM tblSystem"));
    const int month = static_cast<int>(db_.LookupInteger("SELECT System_Month FROM tblSystem"));
    ASSERT_GE(month, 1);
    ASSERT_LE(month, 12);
    EXPECT_EQ(db_.LookupDate("SELECT System_Fin_Year_Start FROM tblSystem"),
              FinYearStartOf(year, month + 1));

    // Captions the asset screen shows before the business renames them.
    for (const char* n : {"1", "2", "3"}) {
        EXPECT_EQ(
            db_.LookupString(std::string("SELECT System_Custom_Field_") + n + " FROM tblSystem"),
            std::string("Custom Field ") + n);
        EXPECT_EQ(
            db_.LookupString(std::string("SELECT System_Custom_List_") + n + " FROM tblSystem"),
            std::string("Custom List ") + n);
    }

    // Sheet labels divide the page by these: a layout that fits, never a zero.
    auto value = [&](const char* column) {
        return db_.LookupInteger(std::string("SELECT ") + column + " FROM tblSystem");
    };
    EXPECT_GT(value("System_Across"), 0);
    EXPECT_GT(value("System_Down"), 0);
    EXPECT_GT(value("System_PageWidth"), value("System_Left") + value("System_Right"));
    EXPECT_GT(value("System_PageHeight"), value("System_Top") + value("System_Bottom"));
}

TEST_F(TemplateFile, LookupTablesNameEveryCode) {
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblAccountClass"), 8);
    EXPECT_EQ(db_.LookupString("SELECT AccountClass_Name FROM tblAccountClass WHERE "
                               "AccountClass_Seq = ?",
                               8),
              "Other Expense");

    // Account types 0 to 31 without a gap.
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblAccountType"), 32);
    EXPECT_EQ(db_.LookupInteger("SELECT MIN(AccountType_Seq) FROM tblAccountType"), 0);
    EXPECT_EQ(db_.LookupInteger("SELECT MAX(AccountType_Seq) FROM tblAccountType"), 31);

    // The transaction codes in use, and the names that changed since the first layouts.
    std::vector<int64_t> codes;
    auto st = db_.Prepare(
        "SELECT TransactionType_Seq FROM tblTransactionType "
        "ORDER BY TransactionType_Seq");
    while (st.Step()) codes.push_back(st.Int(0));
    const std::vector<int64_t> expected_codes = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22,
                                                 23, 24, 25, 26, 27, 28, 30, 31, 41};
    EXPECT_EQ(codes, expected_codes);

    struct Name {
        const char* table;
        int code;
        const char* name;
    };
    const Name names[] = {
        {"AccountType", 8, "Claimable Gain"},
        {"AccountType", 9, "Claimable Loss"},
        {"AccountType", 16, "General SBE Pool"},
        {"AccountType", 17, "Long Life SBE Pool"},
        {"AccountType", 29, "Unclaimable Gain"},
        {"AccountType", 31, "Retained Balance"},
        {"TransactionType", 10, "EOY Pool Depreciation"},
        {"TransactionType", 16, "EOY Software Pool Depreciation"},
        {"TransactionType", 20, "Cost Adjustment"},
        {"TransactionType", 22, "Cost Adjustment for Pooled Asset"},
        {"TransactionType", 27, "Un-Freeze Asset Depreciation"},
        {"TransactionType", 30, "Remove Asset from Asset Group"},
        {"TransactionType", 41, "Change Asset Group"},
    };
    for (const Name& n : names) {
        const std::string table = n.table;
        EXPECT_EQ(db_.LookupString(
                      "SELECT " + table + "_Name FROM tbl" + table + " WHERE " + table + "_Seq = ?",
                      n.code),
                  n.name)
            << n.table << " " << n.code;
    }

    // The pool codes reports print by name.
    EXPECT_EQ(db_.LookupString("SELECT Code_Name FROM tblCode WHERE Code_Seq = ?", -4),
              "Software Pool");
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblCode"), 4);
}

// Postings look accounts up by type: each type the program posts to needs exactly one default.
TEST_F(TemplateFile, EveryAccountTypeHasOneDefaultAccount) {
    // The class the account screen gives a new account of each type; the revaluation reserve
    // is equity.
    const std::map<int, int> default_class = {
        {1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 3},  {6, 2},  {7, 6},  {8, 7},
        {9, 8},  {10, 3}, {11, 8}, {12, 7}, {13, 1}, {14, 8}, {15, 2}, {16, 1},
        {17, 1}, {18, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 7}, {24, 8},
        {25, 7}, {26, 8}, {27, 1}, {28, 1}, {29, 7}, {30, 8}, {31, 3}};
    for (int type = 0; type <= 31; ++type) {
        auto st = db_.Prepare(
            "SELECT Account_Seq, Account_Class FROM tblAccount "
            "WHERE Account_Type = ? AND Account_Default = 1",
            type);
        std::vector<std::pair<int64_t, int64_t>> defaults;
        while (st.Step()) defaults.emplace_back(st.Int(0), st.Int(1));
        if (type == 0) {
            // Nothing posts to a general ledger account, and none may be the default.
            EXPECT_TRUE(defaults.empty());
            continue;
        }
        ASSERT_EQ(defaults.size(), 1u) << "account type " << type;
        EXPECT_EQ(defaults[0].second, default_class.at(type)) << "account type " << type;
    }

    // Groups link to the default accounts of the three group slots by these keys.
    for (int key : {1, 3, 7}) {
        EXPECT_EQ(db_.LookupInteger("SELECT Account_Type FROM tblAccount WHERE Account_Seq = ? "
                                    "AND Account_Default = 1",
                                    key),
                  key);
    }

    // Every account is of a known type and class, sorts in a pool by its type, and has a
    // number of its own.
    EXPECT_EQ(
        db_.LookupInteger("SELECT COUNT(*) FROM tblAccount WHERE Account_Type NOT IN "
                          "(SELECT AccountType_Seq FROM tblAccountType) OR Account_Class NOT IN "
                          "(SELECT AccountClass_Seq FROM tblAccountClass)"),
        0);
    auto st = db_.Prepare("SELECT Account_Seq, Account_Type, Account_Pool_Order FROM tblAccount");
    while (st.Step()) {
        const int64_t type = st.Int(1);
        const int64_t expected = type == 4 ? 1 : type == 7 ? 2 : type == 3 ? 3 : 0;
        EXPECT_EQ(st.Int(2), expected) << "account " << st.Int(0);
    }
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblAccount"),
              db_.LookupInteger("SELECT COUNT(DISTINCT Account_Number) FROM tblAccount"));
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblAccount WHERE Account_Balance_Book <> 0 "
                                "OR Account_Balance_Tax <> 0"),
              0);
}

TEST_F(TemplateFile, EveryGroupPostsToTheDefaultSlotAccounts) {
    // The slot lookup of a group's account of one type.
    const char* slot_sql =
        "SELECT GroupAcc_Account_Seq FROM tblGroupAcc INNER JOIN tblAccount "
        "ON tblGroupAcc.GroupAcc_Account_Seq = tblAccount.Account_Seq "
        "WHERE GroupAcc_Group_Seq = ? AND Account_Type = ?";
    std::vector<int64_t> groups;
    auto st = db_.Prepare("SELECT Group_Seq FROM tblGroup ORDER BY Group_Seq");
    while (st.Step()) groups.push_back(st.Int(0));
    ASSERT_FALSE(groups.empty());
    for (int64_t group : groups) {
        for (int type : {1, 3, 7}) {
            auto slot = db_.Prepare(slot_sql, group, type);
            std::vector<int64_t> accounts;
            while (slot.Step()) accounts.push_back(slot.Int(0));
            EXPECT_EQ(accounts, std::vector<int64_t>{type}) << "group " << group;
        }
        EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Group_Seq = ?",
                                    group),
                  3)
            << "group " << group;
    }

    // A new group takes the defaults of the same three types: the same three accounts.
    std::vector<int64_t> new_group;
    auto defaults = db_.Prepare(
        "SELECT Account_Seq FROM tblAccount WHERE Account_Default = 1 AND "
        "(Account_Type = 1 OR Account_Type = 3 OR Account_Type = 7) ORDER BY Account_Seq");
    while (defaults.Step()) new_group.push_back(defaults.Int(0));
    EXPECT_EQ(new_group, (std::vector<int64_t>{1, 3, 7}));

    // No scratch links of an unsaved group, and no link to an account that is not there.
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Group_Seq = 0"),
              0);
    EXPECT_EQ(
        db_.LookupInteger("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Account_Seq NOT IN "
                          "(SELECT Account_Seq FROM tblAccount)"),
        0);
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Group_Seq > 0 "
                                "AND GroupAcc_Group_Seq NOT IN (SELECT Group_Seq FROM tblGroup)"),
              0);
}

// Each pool's slots are filled by type from the accounts linked under its pool type.
TEST_F(TemplateFile, EachPoolHasOneAccountForEachOfItsSlots) {
    struct Pool {
        int pool;
        std::vector<int64_t> types;  // private use, pool, depreciation expense
        int pool_type;               // the type of the pool account itself
    };
    const Pool pools[] = {
        {-1, {4, 5, 7}, 4},
        {-2, {5, 7, 16}, 16},
        {-3, {5, 7, 17}, 17},
        {-4, {7, 18}, 18},
    };
    for (const Pool& p : pools) {
        auto st = db_.Prepare(
            "SELECT Account_Type FROM tblGroupAcc INNER JOIN tblAccount "
            "ON tblGroupAcc.GroupAcc_Account_Seq = tblAccount.Account_Seq "
            "WHERE GroupAcc_Group_Seq = ? ORDER BY Account_Type",
            p.pool);
        std::vector<int64_t> types;
        while (st.Step()) types.push_back(st.Int(0));
        EXPECT_EQ(types, p.types) << "pool " << p.pool;

        // A new file's opening low-value pool balance is written to this account by key: it
        // is the default of its type.
        EXPECT_EQ(db_.LookupInteger("SELECT Account_Default FROM tblGroupAcc INNER JOIN tblAccount "
                                    "ON tblGroupAcc.GroupAcc_Account_Seq = tblAccount.Account_Seq "
                                    "WHERE GroupAcc_Group_Seq = ? AND Account_Type = ?",
                                    p.pool, p.pool_type),
                  1)
            << "pool " << p.pool;
    }
    // Pool depreciation is kept apart from the groups' depreciation expense.
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Group_Seq < 0 "
                                "AND GroupAcc_Account_Seq = 7"),
              0);
}

TEST_F(TemplateFile, GroupDefaultsAreCompleteForDepreciation) {
    // The groups whose type changes which tax methods an asset is offered.
    const std::map<std::string, int> typed = {
        {"Motor Vehicles", 2}, {"Buildings", 1}, {"Software", 3}, {"Office Equipment", 0}};
    for (const auto& [name, type] : typed) {
        EXPECT_EQ(db_.LookupInteger("SELECT Group_Type FROM tblGroup WHERE Group_Name = ?", name),
                  type)
            << name;
    }
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblGroup"),
              db_.LookupInteger("SELECT COUNT(DISTINCT Group_Name) FROM tblGroup"));

    struct Side {
        int64_t method, rate_type, calculated;
        double life, rate;
    };
    auto st = db_.Prepare(
        "SELECT Group_Name, Group_Type, "
        "Group_Book_Method, Group_Book_Rate_Type, Group_Book_Calculated, Group_Book_Life, "
        "Group_Book_Rate, Group_Tax_Method, Group_Tax_Rate_Type, Group_Tax_Calculated, "
        "Group_Tax_Life, Group_Tax_Rate FROM tblGroup");
    while (st.Step()) {
        const std::string name = st.Text(0);
        const int64_t type = st.Int(1);
        const Side book{st.Int(2), st.Int(3), st.Int(4), st.Real(5), st.Real(6)};
        const Side tax{st.Int(7), st.Int(8), st.Int(9), st.Real(10), st.Real(11)};

        // Diminishing Value and Prime Cost need a convention, a life and the rate derived from
        // it as the group screen derives it; Non Depreciable carries nothing.
        auto check = [&](const Side& side, const char* which) {
            SCOPED_TRACE(name + " " + which);
            if (side.method == 2) {
                EXPECT_EQ(side.life, 0.0);
                EXPECT_EQ(side.rate, 0.0);
                EXPECT_EQ(side.calculated, 0);
                return;
            }
            ASSERT_TRUE(side.method == 0 || side.method == 1);
            EXPECT_GE(side.calculated, 0);
            EXPECT_LE(side.calculated, 3);
            EXPECT_EQ(side.rate_type, 1);
            ASSERT_GT(side.life, 0.0);
            const long double numerator = side.method == 0 ? 200.0L : 100.0L;
            EXPECT_DOUBLE_EQ(side.rate,
                             static_cast<double>(RoundTo2Decimals(numerator / side.life)));
        };
        check(book, "book");
        if (type == 3) {
            // Software always goes to the software pool for tax.
            EXPECT_EQ(tax.method, 7) << name;
            EXPECT_EQ(tax.rate_type, 1) << name;
            EXPECT_EQ(tax.life, 0.0) << name;
            EXPECT_EQ(tax.rate, 0.0) << name;
            EXPECT_EQ(tax.calculated, 0) << name;
        } else {
            check(tax, "tax");
        }
        if (type == 1) {
            EXPECT_EQ(book.method, 2) << name;
            EXPECT_EQ(tax.method, 2) << name;
        }
    }
}

TEST_F(TemplateFile, TaxCodesForGstLuxuryCarsAndBoth) {
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblTax"),
              db_.LookupInteger("SELECT COUNT(DISTINCT Tax_Code) FROM tblTax"));

    struct Code {
        const char* code;
        int64_t type;
        double rate;
    };
    const Code codes[] = {{"GST", 0, 10.0}, {"N-T", 0, 0.0}, {"FRE", 0, 0.0}};
    for (const Code& c : codes) {
        auto st = db_.Prepare("SELECT Tax_Type, Tax_Rate FROM tblTax WHERE Tax_Code = ?", c.code);
        ASSERT_TRUE(st.Step()) << c.code;
        EXPECT_EQ(st.Int(0), c.type) << c.code;
        EXPECT_DOUBLE_EQ(st.Real(1), c.rate) << c.code;
    }

    // The luxury car tax code whose thresholds a new file sets.
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblTax WHERE Tax_Type = 1"), 1);
    auto lct = db_.Prepare("SELECT Tax_Rate FROM tblTax WHERE Tax_Type = 1");
    ASSERT_TRUE(lct.Step());
    EXPECT_GT(lct.Real(0), 0.0);

    // A consolidated code takes its rates from a GST code and an LCT code.
    auto both = db_.Prepare(
        "SELECT g.Tax_Type, l.Tax_Type FROM tblTax c "
        "LEFT JOIN tblTax g ON g.Tax_Seq = c.Tax_Linked_GST "
        "LEFT JOIN tblTax l ON l.Tax_Seq = c.Tax_Linked_LCT WHERE c.Tax_Type = 2");
    int consolidated = 0;
    while (both.Step()) {
        ++consolidated;
        ASSERT_FALSE(both.IsNull(0));
        ASSERT_FALSE(both.IsNull(1));
        EXPECT_EQ(both.Int(0), 0);
        EXPECT_EQ(both.Int(1), 1);
    }
    EXPECT_GE(consolidated, 1);

    // GST and LCT codes post to an account that is there; a consolidated code to none.
    EXPECT_EQ(db_.LookupInteger("SELECT COUNT(*) FROM tblTax WHERE Tax_Type IN (0, 1) AND "
                                "Tax_Linked_Acc_Seq NOT IN (SELECT Account_Seq FROM tblAccount)"),
              0);
}

// The template is a company file the program opens as it is.
TEST_F(TemplateFile, OpensAsACompanyFile) {
    db_.Close();
    ScratchFolder folder;
    const fs::path company = folder / "Template Copy.DAT";
    fs::copy_file(TemplatePath(), company);

    test::RecordingPrompter prompter;
    CompanyFile file(prompter);
    ASSERT_TRUE(file.OpenFile(company.string()));
    EXPECT_TRUE(prompter.Texts(test::RecordingPrompter::Kind::Inform).empty());
    EXPECT_EQ(file.State().DataVersion, kCurrentDataVersion);
    EXPECT_EQ(file.State().CurrentYear, 2024);
    EXPECT_EQ(file.State().EndMonth, 6);
    EXPECT_EQ(file.State().FinYearStart, Date::FromYMD(2023, 7, 1));
    EXPECT_EQ(file.State().FinYearEnd, Date::FromYMD(2024, 6, 30));
}

// Building from the real seed is repeatable, and the shipped file is what the seed makes.
TEST(TemplateBuild, BuildingTwiceGivesTheSameRows) {
    ScratchFolder folder;
    const fs::path target = folder / "QUILF.000";
    const std::string seed = SeedScript();
    ASSERT_FALSE(seed.empty());

    CreateTemplateFile(target.string(), seed);
    const auto first = RowCountsOf(target);
    CreateTemplateFile(target.string(), seed);  // over the first
    const auto second = RowCountsOf(target);

    EXPECT_EQ(first, second);
    EXPECT_EQ(first, RowCountsOf(TemplatePath()));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"QUILF.000"});
}

// A seed that fails leaves no file behind and an earlier template untouched.
TEST(TemplateBuild, ABrokenSeedChangesNothing) {
    const std::string system_row =
        "INSERT INTO tblSystem (System_Seq, System_Data_Version) VALUES (1, 760000);";
    struct Case {
        const char* what;
        std::string seed;
        const char* message;
    };
    const Case cases[] = {
        {"syntax", system_row + "INSERT INTO tblTax VALUES (;", "seed script"},
        {"duplicate key",
         system_row + "INSERT INTO tblAccountClass VALUES (1, 'Asset'), (1, 'Asset');",
         "seed script"},
        {"text too long", system_row + "INSERT INTO tblTax (Tax_Code) VALUES ('GSTX');",
         "seed script"},
        {"no system row", "", "exactly one row"},
        {"two system rows",
         system_row + "INSERT INTO tblSystem (System_Seq, System_Data_Version) VALUES (2, 760000);",
         "exactly one row"},
        {"system row not key 1",
         "INSERT INTO tblSystem (System_Seq, System_Data_Version) VALUES (2, 760000);",
         "exactly one row"},
        {"earlier layout",
         "INSERT INTO tblSystem (System_Seq, System_Data_Version) VALUES (1, 750000);",
         "System_Data_Version is 75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const fs::path target = folder / "QUILF.000";

        try {
            CreateTemplateFile(target.string(), c.seed);
            ADD_FAILURE() << "built";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_TRUE(folder.Entries().empty());

        { std::ofstream(target, std::ios::binary) << "the template before"; }
        EXPECT_THROW(CreateTemplateFile(target.string(), c.seed), std::runtime_error);
        EXPECT_EQ(ReadFile(target), "the template before");
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"QUILF.000"});
    }
}

TEST(TemplateBuild, AMinimalSeedMakesAMarkedFile) {
    ScratchFolder folder;
    const fs::path target = folder / "QUILF.000";
    CreateTemplateFile(
        target.string(),
        "INSERT INTO tblSystem (System_Seq, System_Data_Version) VALUES (1, 760000);");

    sql::Database db;
    sql::OpenOptions options;
    options.read_only = true;
    options.exclusive = false;
    options.application_id = kCompanyFileApplicationId;
    ASSERT_NO_THROW(db.Open(target.string(), options));
    EXPECT_EQ(db.LookupString("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(RowCounts(db).size(), schema::CompanyTables().size());
    // Readable by everybody once installed.
    const fs::perms perms = fs::status(target).permissions();
    EXPECT_NE(perms & fs::perms::others_read, fs::perms::none);
}

// Restores an environment variable when the test ends.
class EnvironmentVariable {
  public:
    explicit EnvironmentVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~EnvironmentVariable() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(TemplatePath, TheShareFolderSettingWinsElseTheProgramsShareFolder) {
    EnvironmentVariable restore("QUILLFEN_SHARE_DIR");

    // Named even when there is no template there: a missing file is the caller's to report.
    ::setenv("QUILLFEN_SHARE_DIR", "/nowhere/share", 1);
    EXPECT_EQ(TemplatePath(), "/nowhere/share/QUILF.000");

    // Without the setting the build's share folder is found beside the program's folder.
    for (bool empty : {false, true}) {
        if (empty) {
            ::setenv("QUILLFEN_SHARE_DIR", "", 1);
        } else {
            ::unsetenv("QUILLFEN_SHARE_DIR");
        }
        const std::string found = TemplatePath();
        ASSERT_TRUE(fs::is_regular_file(found)) << found;
        EXPECT_EQ(fs::path(found).filename(), "QUILF.000");
        EXPECT_EQ(fs::path(found).parent_path().filename(), "quillfen");
        EXPECT_EQ(fs::path(found).parent_path().parent_path().filename(), "share");
    }
}

}  // namespace
}  // namespace quillfen
