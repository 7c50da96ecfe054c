/*
 * Keeps tax codes (tblTax): it loads one together with the rates of the codes it links to, works
 * out GST and luxury car tax on an amount, saves and deletes with the screen's checks, and lists
 * them. A consolidated code holds no rate of its own. LoadFromFile copies the linked GST and LCT
 * rates into fGSTPercent and fLCTPercent, and CalculateTax and ClaimableGST use them, so a
 * consolidated code must be loaded before it is calculated. CalculateTax fills in the exclusive,
 * tax and inclusive amounts from whichever amount fTaxInclusive marks as the one entered. Writes
 * go through WriteInTransaction, and refusals are told through the prompter.
 */
#include "model/records/tax_code.h"

#include <cmath>

#include "common/limits.h"
#include "model/records/row_reader.h"

namespace quillfen {
namespace {

// The tax arithmetic runs on counts of ten-thousandths in long double, is brought
// back to the nearest ten-thousandth and then to the cent, both halves to even.
Money Cents(long double ten_thousandths) {
    return RoundToCents(Money::FromRawRounded(ten_thousandths));
}

// The raw count of Money is taken to long double, so multiplying and dividing keep fractions of a
// ten-thousandth until Cents rounds them.
long double Raw(Money value) {
    return static_cast<long double>(value.Raw());
}

// Columns are read by name, so a column missing from the row leaves its field 0 or empty instead
// of failing.
void ReadTax(const RowReader& row, TTax& tax) {
    tax.fTax_Seq = row.Int("Tax_Seq");
    tax.fTax_Code = row.Text("Tax_Code");
    tax.fTax_Description = row.Text("Tax_Description");
    tax.fTax_Type = static_cast<int>(row.Int("Tax_Type"));
    tax.fTax_Rate = row.Rate("Tax_Rate");
    tax.fTax_Linked_Acc_Seq = row.Int("Tax_Linked_Acc_Seq");
    tax.fTax_Linked_GST = row.Int("Tax_Linked_GST");
    tax.fTax_Linked_LCT = row.Int("Tax_Linked_LCT");
    tax.fTax_LCT_Threshold = row.GetMoney("Tax_LCT_Threshold");
    tax.fTax_LCT_Threshold_E = row.GetMoney("Tax_LCT_Threshold_E");
}

// Only spaces and tabs are trimmed. A text of blanks alone becomes empty, and the blank checks
// then refuse it.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// A key of 0 or below never exists, so no query is made for it.
bool AccountExists(sql::Database& db, int64_t account_seq) {
    return account_seq > 0 &&
           db.LookupInteger("SELECT COUNT(*) FROM tblAccount WHERE Account_Seq = ?", account_seq) >
               0;
}

// A consolidated code's links must point at a code of the matching type, not just at any code.
bool CodeOfTypeExists(sql::Database& db, int64_t tax_seq, int tax_type) {
    return tax_seq > 0 &&
           db.LookupInteger("SELECT COUNT(*) FROM tblTax WHERE Tax_Seq = ? AND Tax_Type = ?",
                            tax_seq, tax_type) > 0;
}

// The screen's checks in their order; empty when the code may be written.
std::string SaveRefusal(sql::Database& db, const TTax& tax) {
    // The checks stop at the first one that fails, and the text of that refusal decides which
    // field TaxCodeRefusalField gives.
    if (tax.fTax_Code.empty()) return "Tax Code cannot be left blank.";
    std::string text = TextRefusal("tblTax", "Tax_Code", tax.fTax_Code);
    if (!text.empty()) return text;
    // Codes are found by text regardless of case, so two may not differ by case alone.
    if (db.LookupInteger("SELECT COUNT(*) FROM tblTax WHERE Tax_Code = ? COLLATE NOCASE "
                         "AND Tax_Seq <> ?",
                         tax.fTax_Code, tax.fTax_Seq) > 0) {
        return "This Tax Code already exists.";
    }
    if (tax.fTax_Description.empty()) return "Tax Description cannot be left blank.";
    text = TextRefusal("tblTax", "Tax_Description", tax.fTax_Description);
    if (!text.empty()) return text;
    if (TaxTypeName(tax.fTax_Type).empty()) return "Tax Type cannot be left blank.";
    if (tax.fTax_Type != kTaxConsolidated) {
        // Both tests are written as negations, so a rate that is not a number fails them and is
        // refused.
        if (!(tax.fTax_Rate <= 9999.99)) return "Tax Rate set too high.";
        // A tax never lowers a price, and splitting an inclusive amount divides by 100
        // plus the rate.
        if (!(tax.fTax_Rate >= 0)) return "Tax Rate set too low.";
        if (!AccountExists(db, tax.fTax_Linked_Acc_Seq)) return "Please select linked account.";
    } else {
        if (!CodeOfTypeExists(db, tax.fTax_Linked_GST, kTaxGST))
            return "Please select linked GST Tax Code.";
        if (!CodeOfTypeExists(db, tax.fTax_Linked_LCT, kTaxLCT))
            return "Please select linked LCT Tax Code.";
    }
    return {};
}

}  // namespace

// An unknown type code gives an empty name, and SaveRefusal reads that as a type not chosen.
std::string TaxTypeName(int tax_type) {
    switch (tax_type) {
        case kTaxGST:
            return "Goods and Services Tax";
        case kTaxLCT:
            return "Luxury Car Tax";
        case kTaxConsolidated:
            return "Consolidated LCT & GST";
        default:
            return {};
    }
}

void TTax::Clear() {
    *this = TTax();
}

bool TTax::LoadFromFile(CompanyFile& file, int64_t tax_seq) {
    Clear();
    // A key of 0 or below is a new code: the record is cleared and reported as loaded.
    if (tax_seq <= 0) return true;
    try {
        sql::Database& db = file.Db();
        {
            auto st = db.Prepare("SELECT * FROM tblTax WHERE Tax_Seq = ?", tax_seq);
            // When the row is missing this returns false, with the record already cleared.
            if (!st.Step()) return false;
            ReadTax(RowReader(st), *this);
        }
        // A linked code that has been removed leaves a rate of 0.
        if (fTax_Linked_GST > 0) {
            auto st = db.Prepare("SELECT Tax_Rate FROM tblTax WHERE Tax_Seq = ?", fTax_Linked_GST);
            // Linked rates are rounded to 4 decimals through Money, as RowReader::Rate does for
            // the code's own rate.
            if (st.Step()) fGSTPercent = Money::FromDouble(st.Real(0)).ToDouble();
        }
        if (fTax_Linked_LCT > 0) {
            auto st = db.Prepare(
                "SELECT Tax_Rate, Tax_LCT_Threshold, Tax_LCT_Threshold_E FROM tblTax WHERE Tax_Seq "
                "= ?",
                fTax_Linked_LCT);
            if (st.Step()) {
                fLCTPercent = Money::FromDouble(st.Real(0)).ToDouble();
                // A consolidated code takes the thresholds of its linked LCT code in place of its
                // own.
                fTax_LCT_Threshold = st.GetMoney(1);
                fTax_LCT_Threshold_E = st.GetMoney(2);
            }
        }
        return true;
    } catch (const sql::SqlError&) {
        Clear();
        return false;
    }
}

void TTax::CalculateTax(Date date_acquired, bool fuel_efficient) {
    // Both tax parts start at 0, so a case that works out only one of them leaves the other at 0.
    // An LCT code never has a GST value.
    fGSTValue = Money();
    fLCTValue = Money();
    // The stored thresholds are for show: the built-in table decides.
    const Money threshold = LCTThreshold(fuel_efficient, date_acquired);

    switch (fTax_Type) {
        case kTaxGST: {
            // Inclusive example at 10 %: 110.00 is 1,100,000 ten-thousandths, and 100/110 of that
            // is 1,000,000, so the exclusive amount is 100.00 and the GST is 10.00. The GST is
            // taken as the difference so that the two add back to the amount entered.
            const long double rate = fTax_Rate;
            if (fTaxInclusive) {
                fAmountExclusive = Cents(Raw(fAmountInclusive) * 100.0L / (rate + 100.0L));
                fGSTValue = fAmountInclusive - fAmountExclusive;
            } else {
                fGSTValue = Cents(Raw(fAmountExclusive) * rate / 100.0L);
            }
            break;
        }
        case kTaxLCT: {
            // An LCT code works out the car's value without GST at 10 %.
            fGSTPercent = 10;
            fTax_LCT_Threshold = threshold;
            const long double rate = fTax_Rate;
            // t is the threshold without GST at 10 %, the part of an exclusive price that bears no
            // LCT.
            const Money t = Cents(Raw(threshold) / 1.1L);
            if (fTaxInclusive) {
                // At or under the threshold no LCT applies, and an LCT code adds no GST, so the
                // whole inclusive amount is the exclusive amount.
                if (threshold >= fAmountInclusive) {
                    fAmountExclusive = fAmountInclusive;
                } else {
                    // Solves inclusive = exclusive + rate × (exclusive − t) for the exclusive
                    // amount. With a threshold of 55,000, a rate of 33 and 66,000 inclusive, t is
                    // 50,000.00 and the exclusive amount is (16,500 + 66,000) / 1.33 = 62,030.08.
                    // The LCT is then (62,030.08 − 50,000) × 0.33 = 3,969.93.
                    fAmountExclusive = Cents((Raw(t) * rate / 100.0L + Raw(fAmountInclusive)) /
                                             (rate / 100.0L + 1.0L));
                }
            }
            // Only the part of the exclusive amount above t is taxed; at or below t the LCT stays
            // 0.
            if (fAmountExclusive > t) fLCTValue = Cents(Raw(fAmountExclusive - t) * rate / 100.0L);
            break;
        }
        case kTaxConsolidated: {
            fTax_LCT_Threshold = threshold;
            const long double g = fGSTPercent;
            const long double l = fLCTPercent;
            // The threshold includes GST, so t takes the linked GST percentage out of it rather
            // than a fixed 10 %.
            const Money t = Cents(Raw(threshold) / (g / 100.0L + 1.0L));
            if (fTaxInclusive) {
                if (threshold >= fAmountInclusive) {
                    // Under the threshold only GST comes off: 11,000 at 10 % gives 10,000.00.
                    fAmountExclusive = Cents(Raw(fAmountInclusive) * 100.0L / (g + 100.0L));
                } else {
                    // Solves inclusive = exclusive × (1 + g) + l × (exclusive − t) for the
                    // exclusive amount, with g and l taken as fractions.
                    fAmountExclusive = Cents((Raw(t) * l / 100.0L + Raw(fAmountInclusive)) /
                                             (g / 100.0L + 1.0L + l / 100.0L));
                }
            }
            fGSTValue = Cents(Raw(fAmountExclusive) * g / 100.0L);
            if (fAmountExclusive > t) {
                // The LCT base is the GST-inclusive price above the threshold with GST taken back
                // out of it; at 10 % GST this is the exclusive amount above t.
                const Money taxable =
                    Cents(Raw(fAmountExclusive + fGSTValue - threshold) / (g / 100.0L + 1.0L));
                fLCTValue = Cents(Raw(taxable) * l / 100.0L);
            }
            break;
        }
        default:
            // No code: the amount carries no tax.
            if (fTaxInclusive) fAmountExclusive = fAmountInclusive;
            break;
    }
    // The inclusive amount is rebuilt from the rounded parts, so inclusive always equals exclusive
    // plus tax.
    fTaxValue = fGSTValue + fLCTValue;
    fAmountInclusive = fAmountExclusive + fTaxValue;
}

Money TTax::ClaimableGST(double private_use_percent, Money car_limit) const {
    // Private use takes its share first: 20 % private use on 1,000.00 of GST leaves 800.00.
    Money claimable = Cents((100.0L - private_use_percent) * Raw(fGSTValue) / 100.0L);
    const bool car_code = fTax_Type == kTaxLCT || fTax_Type == kTaxConsolidated;
    // A limit of 0 means there is none; capping at it would take away GST that a
    // commercial vehicle or any other asset may claim in full.
    if (car_code && car_limit > Money()) {
        // Works out the GST inside a GST-inclusive limit. A limit of 66,000 at 10 % holds 66,000 −
        // 60,000 = 6,000.00, and the claim never goes above that.
        const Money gst_in_limit =
            car_limit - Cents(Raw(car_limit) / (fGSTPercent / 100.0L + 1.0L));
        if (gst_in_limit < claimable) claimable = gst_in_limit;
    }
    return claimable;
}

int64_t TaxSeqFromCode(CompanyFile& file, std::string_view code) {
    // The code must match exactly, case included, unlike the duplicate check on saving, which
    // ignores case.
    return file.LookupInteger("SELECT Tax_Seq FROM tblTax WHERE Tax_Code = ?", code);
}

int64_t TaxSeqFromCode(CompanyFile& file, std::string_view code, int account_type) {
    sql::Database& db = file.Db();
    // Prefers a code linked to the first default account of the given type. It tries that
    // account's code with the wanted text first, then any code on that account, and only then the
    // code by its text alone. It also falls back to the text alone when the type has no default
    // account.
    const int64_t account = db.LookupInteger(
        "SELECT Account_Seq FROM tblAccount WHERE Account_Type = ? AND Account_Default <> 0 "
        "ORDER BY Account_Seq LIMIT 1",
        account_type);
    if (account != 0) {
        if (const int64_t seq = db.LookupInteger(
                "SELECT Tax_Seq FROM tblTax WHERE Tax_Code = ? AND Tax_Linked_Acc_Seq = ? "
                "ORDER BY Tax_Seq LIMIT 1",
                code, account);
            seq != 0) {
            return seq;
        }
        if (const int64_t seq = db.LookupInteger(
                "SELECT Tax_Seq FROM tblTax WHERE Tax_Linked_Acc_Seq = ? ORDER BY Tax_Seq LIMIT 1",
                account);
            seq != 0) {
            return seq;
        }
    }
    return TaxSeqFromCode(file, code);
}

RecordResult SaveTaxCode(CompanyFile& file, TTax& tax) {
    // Trimming happens before the checks, so a code of blanks reaches them empty and a padded code
    // is compared for duplicates without its padding.
    tax.fTax_Code = Trimmed(tax.fTax_Code);
    tax.fTax_Description = Trimmed(tax.fTax_Description);
    tax.fTax_Rate = static_cast<double>(RoundTo2Decimals(tax.fTax_Rate));
    // What the type does not show is not kept, so no stale link holds another code in use.
    if (tax.fTax_Type == kTaxConsolidated) {
        tax.fTax_Rate = 0;
        tax.fTax_Linked_Acc_Seq = 0;
    } else {
        tax.fTax_Linked_GST = 0;
        tax.fTax_Linked_LCT = 0;
    }
    if (tax.fTax_Type != kTaxLCT) {
        tax.fTax_LCT_Threshold = Money();
        tax.fTax_LCT_Threshold_E = Money();
    }

    return WriteInTransaction(file, [&]() -> RecordResult {
        sql::Database& db = file.Db();
        // A key that is no longer in the table is saved as a new code instead of updating no row.
        if (tax.fTax_Seq != 0 &&
            db.LookupInteger("SELECT COUNT(*) FROM tblTax WHERE Tax_Seq = ?", tax.fTax_Seq) == 0) {
            tax.fTax_Seq = 0;
        }
        const std::string refusal = SaveRefusal(db, tax);
        // A refusal returns a result that is not ok, so WriteInTransaction does not commit.
        if (!refusal.empty()) return Refusal(file, refusal);

        if (tax.fTax_Seq != 0) {
            db.Execute(
                "UPDATE tblTax SET Tax_Code = ?, Tax_Description = ?, Tax_Type = ?, Tax_Rate = ?, "
                "Tax_Linked_Acc_Seq = ?, Tax_Linked_GST = ?, Tax_Linked_LCT = ?, "
                "Tax_LCT_Threshold = ?, Tax_LCT_Threshold_E = ? WHERE Tax_Seq = ?",
                tax.fTax_Code, tax.fTax_Description, tax.fTax_Type, tax.fTax_Rate,
                tax.fTax_Linked_Acc_Seq, tax.fTax_Linked_GST, tax.fTax_Linked_LCT,
                tax.fTax_LCT_Threshold, tax.fTax_LCT_Threshold_E, tax.fTax_Seq);
        } else {
            db.Execute(
                "INSERT INTO tblTax (Tax_Code, Tax_Description, Tax_Type, Tax_Rate, "
                "Tax_Linked_Acc_Seq, Tax_Linked_GST, Tax_Linked_LCT, Tax_LCT_Threshold, "
                "Tax_LCT_Threshold_E) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                tax.fTax_Code, tax.fTax_Description, tax.fTax_Type, tax.fTax_Rate,
                tax.fTax_Linked_Acc_Seq, tax.fTax_Linked_GST, tax.fTax_Linked_LCT,
                tax.fTax_LCT_Threshold, tax.fTax_LCT_Threshold_E);
            // The new key is written back, so the caller's record now names the saved row.
            tax.fTax_Seq = db.LastInsertRowId();
        }
        return {true, {}, tax.fTax_Seq};
    });
}

std::string TaxCodeDeleteRefusal(CompanyFile& file, int64_t tax_seq) {
    // Counted with statements that throw: a count that cannot be read never lets a
    // code in use go.
    sql::Database& db = file.Db();
    // The code's text is needed because transactions are counted by text, not by key.
    const std::string code =
        tax_seq > 0 ? db.LookupString("SELECT Tax_Code FROM tblTax WHERE Tax_Seq = ?", tax_seq)
                    : std::string();
    if (tax_seq <= 0 ||
        db.LookupInteger("SELECT COUNT(*) FROM tblTax WHERE Tax_Seq = ?", tax_seq) == 0) {
        return "There is no tax code with the key " + std::to_string(tax_seq) + ".";
    }
    // Any one use is enough: an asset on the code, a consolidated code linking to it as GST or
    // LCT, or a transaction carrying its text in any case.
    const bool in_use =
        db.LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_Tax_Seq = ?", tax_seq) > 0 ||
        db.LookupInteger("SELECT COUNT(*) FROM tblTax WHERE Tax_Linked_LCT = ?", tax_seq) > 0 ||
        db.LookupInteger("SELECT COUNT(*) FROM tblTax WHERE Tax_Linked_GST = ?", tax_seq) > 0 ||
        // A transaction keeps its code by text and finds the rate through it.
        db.LookupInteger(
            "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Tax_Code = ? "
            "COLLATE NOCASE",
            code) > 0;
    return in_use ? "This Tax Code is in use." : std::string();
}

RecordResult DeleteTaxCode(CompanyFile& file, int64_t tax_seq) {
    // Rights are checked before anything is read or asked.
    if (!file.State().Rights.CanDelete) return Refusal(file, kNoDeleteRight);
    std::string refusal;
    std::string code;
    try {
        refusal = TaxCodeDeleteRefusal(file, tax_seq);
        if (refusal.empty())
            code = file.Db().LookupString("SELECT Tax_Code FROM tblTax WHERE Tax_Seq = ?", tax_seq);
    } catch (const sql::SqlError& e) {
        refusal = e.what();
    }
    if (!refusal.empty()) return Refusal(file, refusal);
    // Answering No returns a result that is not ok with an empty message, which tells callers the
    // person declined rather than the program refusing.
    if (!file.prompter().Confirm("Do you want to delete Tax Code " + code + "?")) {
        return {false, {}, tax_seq};
    }
    return WriteInTransaction(file, [&]() -> RecordResult {
        // Checked again inside the write, so nothing comes into use in between.
        const std::string in_use = TaxCodeDeleteRefusal(file, tax_seq);
        if (!in_use.empty()) return Refusal(file, in_use);
        file.Db().Execute("DELETE FROM tblTax WHERE Tax_Seq = ?", tax_seq);
        return {true, {}, tax_seq};
    });
}

std::vector<TaxListRow> ReadTaxList(CompanyFile& file, bool gst_only) {
    std::vector<TaxListRow> rows;
    // The reader is built once from the prepared statement, and it reads each row as Step moves
    // on.
    auto st = file.Db().Prepare(gst_only ? kQryTaxListGST : kQryTaxList);
    const RowReader row(st);
    while (st.Step()) {
        TaxListRow out;
        ReadTax(row, out.tax);
        out.type_name = TaxTypeName(out.tax.fTax_Type);
        out.consolidated = out.tax.fTax_Type == kTaxConsolidated;
        out.account_number = row.Text("Account_Number");
        out.account_name = row.Text("Account_Name");
        rows.push_back(std::move(out));
    }
    return rows;
}

// Maps a refusal's text to the field to focus, testing in this order; the length refusal names the
// column, as in Tax_Code. "Please select linked GST Tax Code." contains "Tax Code" but neither
// "Tax Code cannot" nor "Tax Code already", so it reaches LinkedGST. A text that matches none,
// such as "This Tax Code is in use.", gives None.
TaxCodeField TaxCodeRefusalField(std::string_view refusal) {
    const auto has = [refusal](std::string_view part) {
        return refusal.find(part) != std::string_view::npos;
    };
    if (has("Tax Code cannot") || has("Tax Code already") || has("Tax_Code"))
        return TaxCodeField::Code;
    if (has("Tax Description") || has("Tax_Description")) return TaxCodeField::Description;
    if (has("Tax Type")) return TaxCodeField::Type;
    if (has("Tax Rate")) return TaxCodeField::Rate;
    if (has("linked account")) return TaxCodeField::Account;
    if (has("linked GST")) return TaxCodeField::LinkedGST;
    if (has("linked LCT")) return TaxCodeField::LinkedLCT;
    return TaxCodeField::None;
}

}  // namespace quillfen
