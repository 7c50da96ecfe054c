/*
 * Works out the open year's depreciation by running the book and tax year-to-date calculations up
 * to the financial year end on a copy of the asset. The results are then read from the copy's
 * fields. The caller's record is untouched, and any failed calculation returns figures with shown
 * false.
 */
#include "model/assets/asset_year_figures.h"

#include "data/company_file.h"
#include "model/assets/asset.h"

namespace quillfen {

AssetYearFigures AssetYearFiguresOf(const TAsset& asset) {
    AssetYearFigures figures;
    // These tests match the conditions in the shown field. Otherwise every amount stays zero.
    if (asset.IsHeader() || !asset.fAsset_In_Service || !asset.fAsset_Date_Acquired.IsEntered() ||
        asset.fAsset_Cost_Displayed.IsZero()) {
        return figures;
    }
    // The year-to-date operations write their results into the record: work on a copy.
    TAsset copy = asset;
    const Date year_end = copy.File().State().FinYearEnd;
    // If the book calculation fails, the tax one is never run.
    if (!copy.CalcBookYTD(year_end) || !copy.CalcTaxYTD(year_end)) return figures;
    figures.shown = true;
    figures.book_depreciation = copy.fAsset_Book_YTD;
    figures.book_closing = copy.fAsset_Book_WDV;
    figures.tax_depreciation = copy.fAsset_Tax_YTD;
    figures.tax_claimable = copy.fAsset_Tax_YTD_Claimable;
    figures.tax_closing = copy.fAsset_Tax_WDV;
    return figures;
}

}  // namespace quillfen
