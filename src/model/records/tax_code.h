#pragma once
// Tax codes (tblTax): goods and services tax, luxury car tax, and consolidated codes
// that carry both through a linked GST code and a linked LCT code. TTax splits an
// amount into its tax-exclusive part, its GST and its LCT.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "data/company_file.h"
#include "model/records/record_result.h"

namespace quillfen {

inline constexpr int kTaxGST = 0;
inline constexpr int kTaxLCT = 1;
inline constexpr int kTaxConsolidated = 2;

// "Goods and Services Tax", "Luxury Car Tax", "Consolidated LCT & GST"; empty otherwise.
std::string TaxTypeName(int tax_type);

class TTax {
  public:
    int64_t fTax_Seq = 0;
    std::string fTax_Code;
    std::string fTax_Description;
    int fTax_Type = -1;
    double fTax_Rate = 0;  // percent
    int64_t fTax_Linked_Acc_Seq = 0;
    int64_t fTax_Linked_GST = 0;
    int64_t fTax_Linked_LCT = 0;
    Money fTax_LCT_Threshold;
    Money fTax_LCT_Threshold_E;

    // The amount to split: inclusive of tax when fTaxInclusive, else exclusive.
    bool fTaxInclusive = false;
    Money fAmountInclusive;
    Money fAmountExclusive;
    double fGSTPercent = 0;  // of a consolidated code's GST code; 10 for an LCT code
    double fLCTPercent = 0;  // of a consolidated code's LCT code
    Money fGSTValue;
    Money fLCTValue;
    Money fTaxValue;  // GST + LCT

    void Clear();
    // Clears, then reads the code and the rates of its linked codes; a key not above
    // 0 leaves it empty. False when the code is not there or cannot be read.
    bool LoadFromFile(CompanyFile& file, int64_t tax_seq);

    // Works out the exclusive and inclusive amounts, GST, LCT and the tax value from
    // the amount given, to the cent. The luxury-car tax threshold is the built-in one
    // for the asset's date of acquisition and fuel efficiency.
    void CalculateTax(Date date_acquired, bool fuel_efficient);

    // The GST that can be claimed back after the last CalculateTax: the business part
    // of the GST, for a car code no more than the GST contained in the car limit.
    // A car limit of 0 (no limit, or not a passenger car) caps nothing.
    Money ClaimableGST(double private_use_percent, Money car_limit) const;
};

// The key of the tax code, 0 when there is none.
int64_t TaxSeqFromCode(CompanyFile& file, std::string_view code);
// Among the codes that post to the default account of an account type: the one of
// that code, else the first of them; else the code wherever it posts. 0 when none.
int64_t TaxSeqFromCode(CompanyFile& file, std::string_view code, int account_type);

// Saves a code (a key of 0, or one not found, adds it) with the tax code screen's
// checks in their order. Only the fields the code's type shows are kept: a GST code
// its rate and account, an LCT code those and its thresholds, a consolidated code its
// two linked codes; the rest are written as 0.
RecordResult SaveTaxCode(CompanyFile& file, TTax& tax);

// The field of the tax code screen a refusal of SaveTaxCode sends the person back to.
enum class TaxCodeField { None, Code, Description, Type, Rate, Account, LinkedGST, LinkedLCT };
TaxCodeField TaxCodeRefusalField(std::string_view refusal);

// The refusal for deleting a code, empty when it may go: used by an asset, linked
// from a consolidated code, or named by a transaction. Throws sql::SqlError when the
// file cannot be read.
std::string TaxCodeDeleteRefusal(CompanyFile& file, int64_t tax_seq);

// Refuses a code in use, asks, then deletes it.
RecordResult DeleteTaxCode(CompanyFile& file, int64_t tax_seq);

// Every code with its linked account.
inline constexpr std::string_view kQryTaxList =
    "SELECT tblTax.*, tblAccount.* FROM tblTax "
    "LEFT OUTER JOIN tblAccount ON tblTax.Tax_Linked_Acc_Seq = tblAccount.Account_Seq "
    "ORDER BY Tax_Code";
// The codes a transaction may carry: GST codes only.
inline constexpr std::string_view kQryTaxListGST =
    "SELECT tblTax.*, tblAccount.* FROM tblTax "
    "LEFT OUTER JOIN tblAccount ON tblTax.Tax_Linked_Acc_Seq = tblAccount.Account_Seq "
    "WHERE Tax_Type = 0 ORDER BY Tax_Code";

struct TaxListRow {
    TTax tax;  // the row's own columns; linked rates are not read
    std::string type_name;
    bool consolidated = false;  // shown in bold
    std::string account_number;
    std::string account_name;
};
// Throws sql::SqlError when the file cannot be read.
std::vector<TaxListRow> ReadTaxList(CompanyFile& file, bool gst_only = false);

}  // namespace quillfen
