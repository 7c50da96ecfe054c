/*
 * Decides whether one side of an asset may have its effective life changed, and holds the state of
 * the screen that changes it. CanChangeLife runs its refusals in a fixed order and shows each one
 * through the file's prompter before returning it. LifeChangeEditor keeps the typed life apart
 * from the side's TLifeList until AddUpdate or Ok records it through TLifeList::UpdateLife.
 * TakeCurrentLife then copies the list's current life and rate into the asset.
 */
#include "model/assets/life_change_editor.h"

#include <cmath>
#include <cstdint>

#include "common/display_format.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/assets/asset_screen_controls.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {
namespace {

// Lives are compared as the screen shows them: in hundredths of a year.
int64_t Hundredths(double years) {
    // Rounded, not truncated: 4.996 and 5.00 both give 500, so AddUpdate and Ok treat them as the
    // same life.
    return static_cast<int64_t>(std::nearbyint(years * 100.0));
}

const char* SideName(int book_tax) {
    return book_tax == kTaxSide ? "tax" : "book";
}

// Shows the message and also returns it with the field to focus.
AssetCheck Refuse(TAsset& asset, std::string message, std::string field) {
    asset.File().prompter().Inform(message);
    return AssetCheck::Fail(std::move(message), std::move(field));
}

}  // namespace

TLifeList& LifeListOf(TAsset& asset, int book_tax) {
    return book_tax == kTaxSide ? asset.fTaxLifeList : asset.fBookLifeList;
}

AssetCheck CanChangeLife(TAsset& asset, int book_tax) {
    const bool tax = book_tax == kTaxSide;
    const std::string field = tax ? "Asset_Tax_Depreciation_Life" : "Asset_Book_Depreciation_Life";
    // Checked first, so a row with no sequence, not in edit mode or a header is refused with
    // Asset_ID as the field rather than the life.
    if (asset.fAsset_Seq == 0 || asset.fEditStatus != TEditStatus::esEdit || asset.IsHeader()) {
        return Refuse(asset, "Please select an Asset from the Asset List", "Asset_ID");
    }

    // Where the screen shows no arrow, the command line needs words of its own.
    if (asset.fAsset_Sold || asset.fAsset_Written_Off || asset.fAsset_Deleted) {
        return Refuse(asset,
                      "The effective life of a sold, written-off or deleted asset cannot be "
                      "changed.",
                      field);
    }
    const int method =
        tax ? asset.fAsset_Tax_Depreciation_Method : asset.fAsset_Book_Depreciation_Method;
    if (method != kMethodDiminishingValue && method != kMethodPrimeCost) {
        return Refuse(asset,
                      std::string("The ") + SideName(book_tax) +
                          " depreciation method of this asset has no effective life.",
                      field);
    }
    if (AssetScreenControlsFor(asset).panel != DepreciationPanel::ReadOnly) {
        return Refuse(asset,
                      std::string("The ") + SideName(book_tax) +
                          " effective life of this asset is entered with the asset itself.",
                      field);
    }

    // An adjustment leaves the book life free to change, a revaluation the tax life.
    CompanyFile& file = asset.File();
    const int allowed_type = tax ? 7 : 24;
    // Counts every transaction row of the asset whose type differs from allowed_type; one such row
    // refuses, while rows of the allowed type never do.
    if (file.LookupInteger("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Type <> ? "
                           "AND Transaction_Asset_Seq = ?",
                           allowed_type, asset.fAsset_Seq) > 0) {
        return Refuse(asset,
                      std::string("A change of ") + SideName(book_tax) +
                          " rate/life cannot be done if transactions in the current year are "
                          "present against the asset.\nTo change asset life you must first "
                          "remove those transactions",
                      field);
    }
    const Money opening = tax ? asset.fAsset_Tax_OWDV : asset.fAsset_Book_OWDV;
    // A negative opening value refuses as well as 0.
    if (!(opening > Money())) {
        return Refuse(asset,
                      std::string("A change of ") + SideName(book_tax) +
                          " rate/life cannot be done if the " + SideName(book_tax) +
                          " opening written down value is 0.",
                      field);
    }
    return AssetCheck::Pass();
}

// Both values come through the list's 2-decimal rounding; an empty list gives 0 for each.
void TakeCurrentLife(TAsset& asset, int book_tax) {
    const TLifeList& list = LifeListOf(asset, book_tax);
    if (book_tax == kTaxSide) {
        asset.fAsset_Tax_Depreciation_Life = list.GetCurrentLife();
        asset.fAsset_Tax_Depreciation_Rate = list.GetCurrentRate();
    } else {
        asset.fAsset_Book_Depreciation_Life = list.GetCurrentLife();
        asset.fAsset_Book_Depreciation_Rate = list.GetCurrentRate();
    }
}

// The new life starts as the current one, so Ok with no edit closes unless that life is itself
// refused.
LifeChangeEditor::LifeChangeEditor(TLifeList& list, int method, int rate_type, Date fin_year_start,
                                   Prompter& prompter)
    : list_(list),
      method_(method),
      rate_type_(rate_type),
      fin_year_start_(fin_year_start),
      prompter_(prompter),
      new_life_(list.GetCurrentLife()) {}

LifeChangeEditor LifeChangeEditor::ForAsset(TAsset& asset, int book_tax) {
    const bool tax = book_tax == kTaxSide;
    return LifeChangeEditor(
        LifeListOf(asset, book_tax),
        tax ? asset.fAsset_Tax_Depreciation_Method : asset.fAsset_Book_Depreciation_Method,
        tax ? asset.fAsset_Tax_Rate_Type : asset.fAsset_Book_Rate_Type,
        asset.File().State().FinYearStart, asset.File().prompter());
}

std::string LifeChangeEditor::CurrentLifeText() const {
    return FormatNumber(list_.GetCurrentLife(), "#0.00");
}

std::string LifeChangeEditor::NewLifeText() const {
    return FormatNumber(new_life_, "0.00");
}

// Counted from the first entry's in-service date, not from the year start. A 3-year life for an
// asset in service four years before this year ends before it, which AddUpdate only warns about
// and Ok refuses.
Date LifeChangeEditor::EndOfNewLife() const {
    return EndOfLifeFrom(list_.GetLifeFromDate(), new_life_);
}

void LifeChangeEditor::RecordNewLife() {
    const double rate = RateFromLife(method_, 0, new_life_, fin_year_start_);
    list_.UpdateLife(new_life_, rate, fin_year_start_);
}

void LifeChangeEditor::AddUpdate() {
    // A negative life is no more a life than 0 is.
    if (Hundredths(new_life_) <= 0) return;
    // An unchanged life records nothing and leaves the list's dirty flag as it was.
    if (Hundredths(new_life_) == Hundredths(list_.GetCurrentLife())) return;
    if (EndOfNewLife() < fin_year_start_) {
        prompter_.Inform(
            "The value entered will set the asset End-of-life in the financial year already "
            "completed. Any opening value will depreciate on the first day of current financial "
            "year.");
    }
    RecordNewLife();
}

LifeChangeEditor::OkResult LifeChangeEditor::Ok() {
    // Tested before the unchanged case, so keeping a current life that already ended before this
    // year is refused rather than closed.
    if (Hundredths(new_life_) <= 0 || EndOfNewLife() < fin_year_start_) {
        prompter_.Inform(
            "The value entered is in error as the asset has already exceeded the life period "
            "entered");
        return OkResult::Refused;
    }
    if (Hundredths(new_life_) == Hundredths(list_.GetCurrentLife())) return OkResult::Closed;
    RecordNewLife();
    return OkResult::Updated;
}

bool LifeChangeEditor::Delete() {
    return list_.DeleteLife(fin_year_start_, prompter_);
}

}  // namespace quillfen
