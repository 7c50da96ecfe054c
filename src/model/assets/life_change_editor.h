#pragma once
// The rules of the "Changes in Effective Life (Years)" screen, which changes one
// side's effective life of an asset from the current financial year on. The desktop
// window only draws this state and forwards its buttons; the command line drives the
// same class, so both refuse and warn alike.

#include <string>
#include <vector>

#include "common/date.h"
#include "common/prompter.h"
#include "model/assets/asset_checks.h"
#include "model/assets/life_list.h"

namespace quillfen {

class TAsset;

inline constexpr int kLifeChangeHelpTopic = 1016;

// The side's life history of the asset (kBookSide or kTaxSide).
TLifeList& LifeListOf(TAsset& asset, int book_tax);

// Whether the asset screen may open the life change screen for a side: the arrow
// beside a life is only there for a saved Diminishing Value or Prime Cost side of
// an asset whose depreciation is shown read-only and that is neither sold, written
// off nor deleted; then no transaction of the current year other than an adjustment
// (book) or a revaluation (tax), and an opening written-down value above 0. A
// refusal is told through the file's prompter.
AssetCheck CanChangeLife(TAsset& asset, int book_tax);

// After the screen closes, however it was closed: the asset's life and rate of the
// side become the history's current ones.
void TakeCurrentLife(TAsset& asset, int book_tax);

class LifeChangeEditor {
  public:
    // What "&OK" did.
    enum class OkResult {
        Closed,   // the new life is the current one: the screen closes
        Updated,  // the new life was recorded; the screen stays open
        Refused,  // told why; the focus goes back to the new life
    };

    LifeChangeEditor(TLifeList& list, int method, int rate_type, Date fin_year_start,
                     Prompter& prompter);
    // For one side of a loaded asset.
    static LifeChangeEditor ForAsset(TAsset& asset, int book_tax);

    static std::string Caption() { return "Changes in Effective Life (Years)"; }
    // "Change Effective Life From:": the current life as "#0.00".
    std::string CurrentLifeText() const;
    // "Years, Effective:": the first day of the financial year.
    Date Effective() const { return fin_year_start_; }
    // "Years to:", shown as "0.00"; starts at the current life.
    double NewLife() const { return new_life_; }
    std::string NewLifeText() const;
    void SetNewLife(double years) { new_life_ = years; }

    // "Effective Life", "Life Applied Date", "End of Life"; the last row is selected.
    std::vector<LifeGridRow> Grid() const { return list_.DisplayToGrid(); }
    int SelectedRow() const { return static_cast<int>(list_.Items().size()) - 1; }

    // "Add / Update": records the new life unless it is 0 or the current one; a life
    // ending before this year only warns.
    void AddUpdate();
    // "&OK".
    OkResult Ok();
    // "&Delete": removes this year's entry (the list tells why it will not).
    bool Delete();

    const TLifeList& List() const { return list_; }
    int RateType() const { return rate_type_; }

  private:
    Date EndOfNewLife() const;
    void RecordNewLife();

    TLifeList& list_;
    int method_;
    int rate_type_;
    Date fin_year_start_;
    Prompter& prompter_;
    double new_life_;
};

}  // namespace quillfen
