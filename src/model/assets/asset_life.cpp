// The asset's questions and writes over its life and private-use histories.

#include <string>

#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/depreciation/currency_round.h"
#include "model/assets/life_change_editor.h"

namespace quillfen {
namespace {

// Year counts for the general and long-life pools, passed to AveragePrivateUse.
constexpr int kGeneralPoolYears = 4;
constexpr int kLongLifePoolYears = 20;

}  // namespace

// The private-use history gets the current percentage, plus the file's year start and first month,
// to average over the given years.
double TAsset::AveragePrivateUse(int years) const {
    const CompanyFileState& state = file_->State();
    return fPrivateUseList.AveragePrivateUse(years, fAsset_Private_Use, state.FinYearStart,
                                             state.FirstMonth);
}

double TAsset::GetAveragePrivateUseGeneral() const {
    return AveragePrivateUse(kGeneralPoolYears);
}

double TAsset::GetAveragePrivateUseLongLife() const {
    return AveragePrivateUse(kLongLifePoolYears);
}

// Writes one side's life and rate, plus that side's life list, inside one transaction. Any
// book_tax other than kTaxSide is treated as book. The record must be saved and in edit.
RecordResult TAsset::SaveLifeChange(int book_tax) {
    if (fAsset_Seq == 0 || fEditStatus != TEditStatus::esEdit) {
        return Refusal(*file_, "Please select an Asset from the Asset List");
    }
    const bool tax = book_tax == kTaxSide;
    TLifeList& list = LifeListOf(*this, book_tax);
    // The copy lets the in-memory list be restored if the database throws, so the record matches
    // the file after a failed save.
    const TLifeList before = list;
    sql::Database& db = file_->Db();
    try {
        sql::Transaction work(db);
        // Statement texts from this fixed pair only.
        const int changed = db.Execute(
            tax ? "UPDATE tblAsset SET Asset_Tax_Depreciation_Life = ?, "
                  "Asset_Tax_Depreciation_Rate = ? WHERE Asset_Seq = ?"
                : "UPDATE tblAsset SET Asset_Book_Depreciation_Life = ?, "
                  "Asset_Book_Depreciation_Rate = ? WHERE Asset_Seq = ?",
            ThroughCurrency(tax ? fAsset_Tax_Depreciation_Life : fAsset_Book_Depreciation_Life),
            ThroughCurrency(tax ? fAsset_Tax_Depreciation_Rate : fAsset_Book_Depreciation_Rate),
            fAsset_Seq);
        // No row changed means the asset was removed; rolling back keeps the life list from being
        // written for it.
        if (changed == 0) {
            work.Rollback();
            return Refusal(*file_, "This Asset is no longer in the Company File.");
        }
        list.SaveToFile(db, fAsset_Seq, file_->State().FinYearStart);
        work.Commit();
    } catch (const sql::SqlError& e) {
        list = before;
        return Refusal(*file_, std::string("The asset could not be saved.\n") + e.what());
    }
    return {true, "", fAsset_Seq};
}

}  // namespace quillfen
