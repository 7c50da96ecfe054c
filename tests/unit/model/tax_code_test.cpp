// Tax codes: loading a code with its linked codes, splitting amounts into value, GST
// and luxury-car tax to the cent, and the GST a car may claim under the car limit.

#include "model/records/tax_code.h"

#include <gtest/gtest.h>

#include <string>

#include "common/limits.h"
#include "support/company_fixture.h"

namespace quillfen {
namespace {

// Exercises tax-code records: CalculateTax splitting a GST-inclusive or GST-exclusive amount into
// value, GST and luxury-car tax; ClaimableGST capping the GST of a car; LoadFromFile pulling rates
// from linked codes; and SaveTaxCode, DeleteTaxCode and TaxSeqFromCode against a freshly created
// company file. The calculations run on records built in memory by Code, while the database tests
// share files created by test::CreateCompanyFile. Those files hold the stock codes GST (1), N-T
// (2), FRE (3), LCT (4) and CAR (5), with CAR linked to GST and LCT. Expected figures are parsed
// from text by M, so each case reads in dollars and cents.
Money M(const char* text) {
    return *Money::Parse(text);
}

// The 2023-24 year: LCT threshold 76,950 (fuel-efficient 89,332), car limit 68,108.
const Date kMarch2024 = Date::FromYMD(2024, 3, 1);

// Only the type, the rate and the GST and LCT percents that a consolidated code would take from
// its linked codes are set. Every other field, including the inclusive flag, the amounts and the
// thresholds, keeps its default, so each case sets the amount side itself.
TTax Code(int type, double rate, double gst = 0, double lct = 0) {
    TTax tax;
    tax.fTax_Type = type;
    tax.fTax_Rate = rate;
    tax.fGSTPercent = gst;
    tax.fLCTPercent = lct;
    return tax;
}

TEST(TaxCodeTest, CalculateTaxSplitsAmountsToTheCent) {
    struct Case {
        const char* what;
        TTax code;
        bool inclusive;
        const char* amount;
        Date acquired;
        bool fuel_efficient;
        const char *exclusive, *gst, *lct, *total;
    };
    const TTax gst = Code(kTaxGST, 10);
    // The 10 and 33 stand in for the percents LoadFromFile would copy from the linked GST and LCT
    // codes.
    const TTax car = Code(kTaxConsolidated, 0, 10, 33);
    // An LCT code works with 10 % GST whatever it was given.
    const TTax lct = Code(kTaxLCT, 33, 15);
    // Half-cent results round to even: 0.25 gives 0.025 of GST, kept as 0.02, and 0.35 gives
    // 0.035, kept as 0.04. For the car at 100,000 inclusive, the expected figures fit LCT = (value
    // with GST - threshold) × 33/110: 86,073.43 + 8,607.34 = 94,680.77, less 76,950 leaves
    // 17,730.77, and 33/110 of that is 5,319.23. For the car at 90,000 exclusive, the value with
    // GST is 99,000, which is 22,050 over the threshold, giving 6,615 of LCT.
    const Case cases[] = {
        {"GST inclusive", gst, true, "1100", kMarch2024, false, "1000", "100", "0", "1100"},
        {"GST exclusive", gst, false, "1000", kMarch2024, false, "1000", "100", "0", "1100"},
        {"GST half a cent down to even", gst, false, "0.25", kMarch2024, false, "0.25", "0.02", "0",
         "0.27"},
        {"GST half a cent up to even", gst, false, "0.35", kMarch2024, false, "0.35", "0.04", "0",
         "0.39"},
        {"GST inclusive of an odd amount", gst, true, "999.99", kMarch2024, false, "909.08",
         "90.91", "0", "999.99"},
        {"car above the threshold, inclusive", car, true, "100000", kMarch2024, false, "86073.43",
         "8607.34", "5319.23", "100000"},
        {"car above the threshold, exclusive", car, false, "90000", kMarch2024, false, "90000",
         "9000", "6615", "105615"},
        {"car at the threshold, exclusive: GST rounds half to even", car, false, "69954.55",
         kMarch2024, false, "69954.55", "6995.46", "0", "76950.01"},
        {"car priced at the threshold, inclusive", car, true, "76950", kMarch2024, false,
         "69954.55", "6995.46", "0", "76950.01"},
        {"car above the threshold", car, true, "85000", kMarch2024, false, "75583.92", "7558.39",
         "1857.69", "85000"},
        {"fuel-efficient car under its own threshold", car, true, "85000", kMarch2024, true,
         "77272.73", "7727.27", "0", "85000"},
        {"car before July 1985 has no threshold", car, true, "80000", Date::FromYMD(1985, 6, 30),
         false, "55944.06", "5594.41", "18461.54", "80000.01"},
        {"consolidated code whose linked codes are gone", Code(kTaxConsolidated, 0), true, "1000",
         kMarch2024, false, "1000", "0", "0", "1000"},
        {"LCT exclusive", lct, false, "100000", kMarch2024, false, "100000", "0", "9915", "109915"},
        {"LCT inclusive", lct, true, "100000", kMarch2024, false, "92545.11", "0", "7454.88",
         "99999.99"},
        {"LCT on the whole price before July 1985", lct, false, "10000", Date::FromYMD(1985, 6, 30),
         false, "10000", "0", "3300", "13300"},
        {"LCT, fuel-efficient car before July 2009", lct, false, "10000",
         Date::FromYMD(2009, 6, 30), true, "10000", "0", "3300", "13300"},
        {"no code, inclusive", TTax(), true, "500", kMarch2024, false, "500", "0", "0", "500"},
        {"no code, exclusive", TTax(), false, "500", kMarch2024, false, "500", "0", "0", "500"},
    };
    // Inclusive totals come back rebuilt from the rounded parts, so 76,950 inclusive returns as
    // 76,950.01 and 100,000 on the LCT code as 99,999.99. The LCT code still prices in 10 % GST
    // while reporting none: 110,000 - 76,950 = 33,050, and 33,050 × 0.3 = 9,915.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTax tax = c.code;
        tax.fTaxInclusive = c.inclusive;
        (c.inclusive ? tax.fAmountInclusive : tax.fAmountExclusive) = M(c.amount);
        // The amount is read from the side named by fTaxInclusive; the other side, both tax values
        // and the threshold are filled in.
        tax.CalculateTax(c.acquired, c.fuel_efficient);
        EXPECT_EQ(tax.fAmountExclusive, M(c.exclusive));
        EXPECT_EQ(tax.fGSTValue, M(c.gst));
        EXPECT_EQ(tax.fLCTValue, M(c.lct));
        EXPECT_EQ(tax.fTaxValue, M(c.gst) + M(c.lct));
        EXPECT_EQ(tax.fAmountInclusive, M(c.total));
        // The LCT code was built with 15, so this shows that CalculateTax replaces it with 10.
        if (tax.fTax_Type == kTaxLCT) {
            EXPECT_EQ(tax.fGSTPercent, 10);
        }
        // Comparing against LCTThreshold keeps the test tied to the limits table for the date and
        // for fuel efficiency, rather than to a copied figure.
        if (tax.fTax_Type == kTaxLCT || tax.fTax_Type == kTaxConsolidated) {
            EXPECT_EQ(tax.fTax_LCT_Threshold, LCTThreshold(c.fuel_efficient, c.acquired));
        }
    }
}

TEST(TaxCodeTest, ClaimableGSTIsCappedByTheCarLimitForCarCodesOnly) {
    TTax car = Code(kTaxConsolidated, 0, 10, 33);
    car.fTaxInclusive = true;
    car.fAmountInclusive = M("100000");
    car.CalculateTax(kMarch2024, false);
    // The cap cases below depend on starting from this 8,607.34.
    ASSERT_EQ(car.fGSTValue, M("8607.34"));

    TTax gst = Code(kTaxGST, 10);
    gst.fAmountExclusive = M("100000");
    gst.CalculateTax(kMarch2024, false);

    struct Case {
        const char* what;
        // A reference is enough here because car and gst outlive the case table.
        const TTax& tax;
        double private_use;
        Money car_limit;
        const char* claimable;
    };
    const Money limit = CarLimit(kMarch2024);
    ASSERT_EQ(limit, M("68108"));
    // The expected values fit the smaller of the cap and the GST less private use. At 25 %,
    // 8,607.34 × 0.75 is about 6,455.51, still above the 6,191.64 cap. At 50 %, 4,303.67 is below
    // it. A zero Money limit turns the cap off, and the GST code is reduced only by private use:
    // 10,000 × 0.75 = 7,500.
    const Case cases[] = {
        // 68,108 - 61,916.36 = 6,191.64 of GST in the car limit.
        {"car above the limit", car, 0, limit, "6191.64"},
        {"car, private use still above the cap", car, 25, limit, "6191.64"},
        {"car, private use below the cap", car, 50, limit, "4303.67"},
        {"car code without a car limit", car, 0, Money(), "8607.34"},
        {"GST code is not capped", gst, 0, limit, "10000"},
        {"GST code with private use", gst, 25, limit, "7500"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.tax.ClaimableGST(c.private_use, c.car_limit), M(c.claimable)) << c.what;
    }
}

TEST(TaxCodeTest, LoadsACodeWithTheRatesOfItsLinkedCodes) {
    test::TempFolder folder;
    test::RecordingPrompter prompter;
    CompanyFile file(prompter);
    test::CreateCompanyFile(folder, file);

    // The lookup ignores case: "car" finds CAR at key 5, and an unknown code gives 0.
    const int64_t car_seq = TaxSeqFromCode(file, "car");
    ASSERT_EQ(car_seq, 5);
    EXPECT_EQ(TaxSeqFromCode(file, "XYZ"), 0);

    TTax tax;
    // Set beforehand so that the false read back below proves the load starts from a cleared
    // record.
    tax.fTaxInclusive = true;
    ASSERT_TRUE(tax.LoadFromFile(file, car_seq));
    EXPECT_EQ(tax.fTax_Code, "CAR");
    EXPECT_EQ(tax.fTax_Type, kTaxConsolidated);
    EXPECT_FALSE(tax.fTaxInclusive) << "loading starts from a cleared record";
    EXPECT_EQ(tax.fGSTPercent, 10);
    EXPECT_EQ(tax.fLCTPercent, 33);
    // The thresholds shown come from the LCT code, as the new file wrote them for its year.
    EXPECT_EQ(tax.fTax_LCT_Threshold, M("76950"));
    EXPECT_EQ(tax.fTax_LCT_Threshold_E, M("89332"));

    // The same record is reloaded; only a consolidated code fills fGSTPercent, so a GST code shows
    // 0.
    ASSERT_TRUE(tax.LoadFromFile(file, TaxSeqFromCode(file, "GST")));
    EXPECT_EQ(tax.fTax_Type, kTaxGST);
    EXPECT_EQ(tax.fTax_Rate, 10);
    EXPECT_EQ(tax.fTax_Linked_Acc_Seq, 20);
    EXPECT_EQ(tax.fGSTPercent, 0);

    // A consolidated code whose linked codes were removed has rates of 0.
    file.Db().Execute("DELETE FROM tblTax WHERE Tax_Seq IN (1, 4)");
    ASSERT_TRUE(tax.LoadFromFile(file, car_seq));
    EXPECT_EQ(tax.fGSTPercent, 0);
    EXPECT_EQ(tax.fLCTPercent, 0);

    // A missing key returns false and leaves the record cleared, with type -1.
    EXPECT_FALSE(tax.LoadFromFile(file, 99));
    EXPECT_EQ(tax.fTax_Type, -1);
}

class TaxCodeSaveTest : public ::testing::Test {
  protected:
    void SetUp() override { test::CreateCompanyFile(folder_, file_); }
    int64_t Count(const char* sql) { return file_.Db().LookupInteger(sql); }

    test::TempFolder folder_;
    test::RecordingPrompter prompter_;
    // prompter_ is declared before file_, so it is constructed first and exists when file_ is
    // built with it.
    CompanyFile file_{prompter_};
};

// A GST code that passes every check; each case spoils one thing.
TTax ValidGST() {
    // Account 20 is GST Paid in the stock file; the code GSN is not yet used.
    TTax tax;
    tax.fTax_Code = "GSN";
    tax.fTax_Description = "GST on imports";
    tax.fTax_Type = kTaxGST;
    tax.fTax_Rate = 10;
    tax.fTax_Linked_Acc_Seq = 20;  // GST Paid
    return tax;
}

TEST_F(TaxCodeSaveTest, ChecksRunInOrderAndRefuseWithoutWriting) {
    struct Case {
        const char* what;
        void (*spoil)(TTax&);
        const char* message;
    };
    // The first failing check decides the message. A blank code is reported before a blank
    // description, and a code matching GST in another case is reported before the description is
    // looked at. Type 3 gets the same message as a missing type. Rates are kept to two decimals
    // (33.333 is read back as 33.33 in the next test), so 9999.996 is refused as too high.
    const Case cases[] = {
        {"blank code, blank description too",
         [](TTax& t) {
             t.fTax_Code = "  ";
             t.fTax_Description = "";
         },
         "Tax Code cannot be left blank."},
        {"code of another, in another case, before the description",
         [](TTax& t) {
             t.fTax_Code = "gst";
             t.fTax_Description = "";
         },
         "This Tax Code already exists."},
        {"code too long", [](TTax& t) { t.fTax_Code = "GSTX"; },
         "Tax_Code cannot be longer than 3 characters."},
        {"blank description", [](TTax& t) { t.fTax_Description = " "; },
         "Tax Description cannot be left blank."},
        {"no type", [](TTax& t) { t.fTax_Type = -1; }, "Tax Type cannot be left blank."},
        {"type out of range", [](TTax& t) { t.fTax_Type = 3; }, "Tax Type cannot be left blank."},
        {"rate rounding above the top", [](TTax& t) { t.fTax_Rate = 9999.996; },
         "Tax Rate set too high."},
        {"rate that would divide by zero", [](TTax& t) { t.fTax_Rate = -100; },
         "Tax Rate set too low."},
        {"a negative rate, which would take tax off a price",
         [](TTax& t) { t.fTax_Rate = -0.01; }, "Tax Rate set too low."},
        {"no account", [](TTax& t) { t.fTax_Linked_Acc_Seq = 0; }, "Please select linked account."},
        {"account not in the file", [](TTax& t) { t.fTax_Linked_Acc_Seq = 99999; },
         "Please select linked account."},
        {"consolidated without a GST code",
         [](TTax& t) {
             t.fTax_Type = kTaxConsolidated;
             t.fTax_Linked_LCT = 4;
         },
         "Please select linked GST Tax Code."},
        {"consolidated linked to an LCT code as its GST code",
         [](TTax& t) {
             t.fTax_Type = kTaxConsolidated;
             t.fTax_Linked_GST = 4;
             t.fTax_Linked_LCT = 4;
         },
         "Please select linked GST Tax Code."},
        {"consolidated without an LCT code",
         [](TTax& t) {
             t.fTax_Type = kTaxConsolidated;
             t.fTax_Linked_GST = 1;
         },
         "Please select linked LCT Tax Code."},
    };
    // An unchanged count shows that a refused save writes no row, not even part of one.
    const int64_t before = Count("SELECT COUNT(*) FROM tblTax");
    for (const Case& c : cases) {
        TTax tax = ValidGST();
        c.spoil(tax);
        const RecordResult result = SaveTaxCode(file_, tax);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTax"), before);
}

TEST_F(TaxCodeSaveTest, KeepsOnlyWhatTheTypeShowsAndEditsInPlace) {
    TTax lct = ValidGST();
    // Surrounding spaces are trimmed on save, so the code is stored as LC2.
    lct.fTax_Code = " LC2 ";
    lct.fTax_Type = kTaxLCT;
    lct.fTax_Rate = 33.333;
    lct.fTax_Linked_GST = 1;  // not shown on an LCT code
    // An LCT code keeps the thresholds it is given; the consolidated code's own threshold of 1
    // below is not what is read back.
    lct.fTax_LCT_Threshold = M("80567");
    lct.fTax_LCT_Threshold_E = M("91387");
    ASSERT_TRUE(SaveTaxCode(file_, lct).ok);

    TTax car;
    car.fTax_Code = "CR2";
    car.fTax_Description = "Car with LC2";
    car.fTax_Type = kTaxConsolidated;
    car.fTax_Rate = 50;            // not shown on a consolidated code
    car.fTax_Linked_Acc_Seq = 20;  // nor this
    car.fTax_LCT_Threshold = M("1");
    car.fTax_Linked_GST = 1;
    // A successful SaveTaxCode writes the new key back into lct.fTax_Seq, which this link relies
    // on.
    car.fTax_Linked_LCT = lct.fTax_Seq;
    const RecordResult saved = SaveTaxCode(file_, car);
    ASSERT_TRUE(saved.ok) << saved.message;

    TTax read;
    ASSERT_TRUE(read.LoadFromFile(file_, lct.fTax_Seq));
    EXPECT_EQ(read.fTax_Code, "LC2");
    EXPECT_EQ(read.fTax_Rate, 33.33);
    EXPECT_EQ(read.fTax_Linked_GST, 0);
    EXPECT_EQ(read.fTax_LCT_Threshold, M("80567"));
    ASSERT_TRUE(read.LoadFromFile(file_, saved.seq));
    EXPECT_EQ(read.fTax_Rate, 0);
    EXPECT_EQ(read.fTax_Linked_Acc_Seq, 0);
    // Loading the consolidated code shows LC2's threshold and LC2's 33.33 rate as its LCT percent.
    EXPECT_EQ(read.fTax_LCT_Threshold, M("80567")) << "shown from its LCT code";
    EXPECT_EQ(read.fGSTPercent, 10);
    EXPECT_EQ(read.fLCTPercent, 33.33);

    // Editing keeps the key and may keep its own code.
    read.fTax_Description = "Car, new rate";
    // Saving the same code under the same key is an edit, not a clash with its own CR2.
    ASSERT_TRUE(SaveTaxCode(file_, read).ok);
    EXPECT_EQ(read.fTax_Seq, saved.seq);
    EXPECT_EQ(
        file_.Db().LookupString("SELECT Tax_Description FROM tblTax WHERE Tax_Seq = ?", saved.seq),
        "Car, new rate");
}

TEST_F(TaxCodeSaveTest, DeletionRefusesACodeInUseAndAsksFirst) {
    // GST (1) and LCT (4) are linked from CAR, code 2 is used by an asset and code 3 is
    // named by a transaction, in another case; a new code is used by nothing.
    file_.Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Tax_Seq) VALUES (128, '1', 2)");
    // The transaction stores the code in lower case, yet it still counts as a use.
    file_.Db().Execute(
        "INSERT INTO tblTransaction (Transaction_Tax_Code) "
        "SELECT lower(Tax_Code) FROM tblTax WHERE Tax_Seq = 3");
    TTax spare = ValidGST();
    ASSERT_TRUE(SaveTaxCode(file_, spare).ok);

    // Codes 1 and 4 are linked from CAR, 2 is used by the asset and 3 by the transaction, so each
    // delete is refused.
    for (int64_t seq : {1, 2, 3, 4}) {
        const RecordResult result = DeleteTaxCode(file_, seq);
        EXPECT_EQ(result.message, "This Tax Code is in use.") << seq;
    }
    EXPECT_EQ(DeleteTaxCode(file_, 999).message, "There is no tax code with the key 999.");
    // Refusals happen before any confirmation is asked.
    EXPECT_TRUE(prompter_.Texts(test::RecordingPrompter::Kind::Confirm).empty())
        << "a code in use is refused before the question";

    // Scripted answers are consumed in order: No for the first delete, Yes for the retry.
    prompter_.Script({Prompter::Answer::No, Prompter::Answer::Yes});
    const RecordResult declined = DeleteTaxCode(file_, spare.fTax_Seq);
    EXPECT_FALSE(declined.ok);
    // An empty message separates a declined question from a refusal.
    EXPECT_EQ(declined.message, "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTax WHERE Tax_Code = 'GSN'"), 1);
    EXPECT_TRUE(DeleteTaxCode(file_, spare.fTax_Seq).ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTax WHERE Tax_Code = 'GSN'"), 0);
    EXPECT_EQ(prompter_.Texts(test::RecordingPrompter::Kind::Confirm),
              (std::vector<std::string>{"Do you want to delete Tax Code GSN?",
                                        "Do you want to delete Tax Code GSN?"}));

    // Removing the consolidated code frees the codes it linked.
    prompter_.Script({Prompter::Answer::Yes, Prompter::Answer::Yes});
    EXPECT_TRUE(DeleteTaxCode(file_, 5).ok);
    EXPECT_TRUE(DeleteTaxCode(file_, 4).ok);
}

TEST_F(TaxCodeSaveTest, FindsACodeAmongThoseOfAnAccountTypesDefaultAccount) {
    // GST (1), N-T (2) and FRE (3) post to GST Paid (20), the default "Taxes Paid"
    // account; LCT (4) to Unclaimable GST Paid (21); GSC, added here, to GST Collected
    // (19), the default "Taxes Collected" account.
    TTax collected = ValidGST();
    collected.fTax_Code = "GSC";
    collected.fTax_Linked_Acc_Seq = 19;
    ASSERT_TRUE(SaveTaxCode(file_, collected).ok);
    struct Case {
        const char* code;
        int account_type;
        int64_t seq;
    };
    const Case cases[] = {
        {"FRE", 20, 3},                  // the code among the paid account's codes
        {"GSC", 20, 1},                  // not among them: the first of them
        {"GST", 19, collected.fTax_Seq}, // the collected account's only code
        {"LCT", 21, 4},
        {"FRE", 5, 3},                   // no code posts to Private Use: by code alone
        {"XYZ", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.account_type));
        // The account type is resolved to its default account first; the code is then looked for
        // among the codes posting there.
        EXPECT_EQ(TaxSeqFromCode(file_, c.code, c.account_type), c.seq);
    }
}

}  // namespace
}  // namespace quillfen
