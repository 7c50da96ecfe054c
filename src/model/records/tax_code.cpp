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

long double Raw(Money value) {
    return static_cast<long double>(value.Raw());
}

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

}  // namespace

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
    if (tax_seq <= 0) return true;
    try {
        sql::Database& db = file.Db();
        {
            auto st = db.Prepare("SELECT * FROM tblTax WHERE Tax_Seq = ?", tax_seq);
            if (!st.Step()) return false;
            ReadTax(RowReader(st), *this);
        }
        // A linked code that has been removed leaves a rate of 0.
        if (fTax_Linked_GST > 0) {
            auto st = db.Prepare("SELECT Tax_Rate FROM tblTax WHERE Tax_Seq = ?", fTax_Linked_GST);
            if (st.Step()) fGSTPercent = Money::FromDouble(st.Real(0)).ToDouble();
        }
        if (fTax_Linked_LCT > 0) {
            auto st = db.Prepare(
                "SELECT Tax_Rate, Tax_LCT_Threshold, Tax_LCT_Threshold_E FROM tblTax WHERE Tax_Seq "
                "= ?",
                fTax_Linked_LCT);
            if (st.Step()) {
                fLCTPercent = Money::FromDouble(st.Real(0)).ToDouble();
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
    fGSTValue = Money();
    fLCTValue = Money();
    // The stored thresholds are for show: the built-in table decides.
    const Money threshold = LCTThreshold(fuel_efficient, date_acquired);

    switch (fTax_Type) {
        case kTaxGST: {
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
            const Money t = Cents(Raw(threshold) / 1.1L);
            if (fTaxInclusive) {
                if (threshold >= fAmountInclusive) {
                    fAmountExclusive = fAmountInclusive;
                } else {
                    fAmountExclusive = Cents((Raw(t) * rate / 100.0L + Raw(fAmountInclusive)) /
                                             (rate / 100.0L + 1.0L));
                }
            }
            if (fAmountExclusive > t) fLCTValue = Cents(Raw(fAmountExclusive - t) * rate / 100.0L);
            break;
        }
        case kTaxConsolidated: {
            fTax_LCT_Threshold = threshold;
            const long double g = fGSTPercent;
            const long double l = fLCTPercent;
            const Money t = Cents(Raw(threshold) / (g / 100.0L + 1.0L));
            if (fTaxInclusive) {
                if (threshold >= fAmountInclusive) {
                    fAmountExclusive = Cents(Raw(fAmountInclusive) * 100.0L / (g + 100.0L));
                } else {
                    fAmountExclusive = Cents((Raw(t) * l / 100.0L + Raw(fAmountInclusive)) /
                                             (g / 100.0L + 1.0L + l / 100.0L));
                }
            }
            fGSTValue = Cents(Raw(fAmountExclusive) * g / 100.0L);
            if (fAmountExclusive > t) {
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
    fTaxValue = fGSTValue + fLCTValue;
    fAmountInclusive = fAmountExclusive + fTaxValue;
}

Money TTax::ClaimableGST(double private_use_percent, Money car_limit) const {
    Money claimable = Cents((100.0L - private_use_percent) * Raw(fGSTValue) / 100.0L);
    const bool car_code = fTax_Type == kTaxLCT || fTax_Type == kTaxConsolidated;
    // A limit of 0 means there is none; capping at it would take away GST that a
    // commercial vehicle or any other asset may claim in full.
    if (car_code && car_limit > Money()) {
        const Money gst_in_limit =
            car_limit - Cents(Raw(car_limit) / (fGSTPercent / 100.0L + 1.0L));
        if (gst_in_limit < claimable) claimable = gst_in_limit;
    }
    return claimable;
}

int64_t TaxSeqFromCode(CompanyFile& file, std::string_view code) {
    return file.LookupInteger("SELECT Tax_Seq FROM tblTax WHERE Tax_Code = ?", code);
}

std::vector<TaxListRow> ReadTaxList(CompanyFile& file, bool gst_only) {
    std::vector<TaxListRow> rows;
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

}  // namespace quillfen
