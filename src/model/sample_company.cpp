/*
 * Builds the sample company file. It picks a financial year ending in June from today's date,
 * creates the file through CreateCompanyFileReplacing, and inside that call's callback adds a
 * fixed list of assets, each dated some days after the year's start. The prompter used only
 * records the first message it is shown and declines every question, so any question stops the
 * asset that raised it. That first message becomes the reason given when creation fails without a
 * message of its own.
 */
#include "model/sample_company.h"

#include "common/fin_year.h"
#include "data/company_file.h"
#include "data/replace_company_file.h"
#include "data/welcome_loop.h"
#include "model/assets/asset.h"
#include "model/assets/asset_screen_controls.h"
#include "model/pools/new_file_pool_history.h"

namespace quillfen {
namespace {

struct SampleAsset {
    const char* description;
    const char* group;
    const char* cost;  // excluding GST
    int days_into_year;
    bool commercial_vehicle = false;
};

// Each cost must parse as Money, because AddAsset dereferences the parse result directly, and each
// group name must match a tblGroup row of the new file for LoadFromFile to succeed.
constexpr SampleAsset kSampleAssets[] = {
    {"Photocopier", "Office Equipment", "4500.00", 14},
    {"Laptop computers (3)", "Computer Equipment", "6600.00", 21},
    {"Reception desk and chairs", "Furniture and Fittings", "3200.00", 30},
    {"Delivery van", "Motor Vehicles", "42000.00", 45, true},
    {"Forklift", "Plant and Equipment", "18500.00", 60},
    {"Workshop compressor", "Plant and Equipment", "2750.00", 75},
};

// Sample data must go in without a question: any question counts as a failure.
class RecordingOnlyPrompter final : public Prompter {
  public:
    void Inform(const std::string& text) override { Note(text); }
    // Declining means any confirmation a save asks for stops the save instead of letting it go
    // ahead.
    bool Confirm(const std::string& text) override {
        Note(text);
        return false;
    }
    Answer YesNoCancel(const std::string& text) override {
        Note(text);
        return Answer::Cancel;
    }
    void BeginProgress(const std::string&, const std::string&) override {}
    // Always reporting true means a run under this prompter is never seen as cancelled.
    bool SetProgress(int, const std::string& = {}) override { return true; }
    void EndProgress() override {}
    const std::string& First() const { return first_; }

  private:
    // Only the first message is kept, because later ones usually follow from it.
    void Note(const std::string& text) {
        if (first_.empty()) first_ = text;
    }
    std::string first_;
};

// Fills one asset in the order the asset screen would: group defaults first, then the dates and
// cost, then FixRateLife, CalculateCost and AssignDepreciationMethods on the filled values. It
// returns false at the first step that fails, and that makes the callback abandon the whole file.
bool AddAsset(CompanyFile& file, const SampleAsset& sample, Date start) {
    TAsset asset(file);
    asset.New();
    asset.fAsset_Description = sample.description;
    asset.fAsset_Group_Seq =
        file.LookupInteger("SELECT Group_Seq FROM tblGroup WHERE Group_Name = ?", sample.group);
    if (!asset.fGroup.LoadFromFile(file, asset.fAsset_Group_Seq)) return false;
    asset.GetDepreciationDefaultsFromGroup();
    // Purchase, acquisition and pooling fall on the same day. For a year starting 1 July, the
    // photocopier's 14 days put it at 15 July.
    asset.fAsset_Date_Purchased = start.AddDays(sample.days_into_year);
    asset.fAsset_Date_Acquired = asset.fAsset_Date_Purchased;
    asset.fAsset_Date_Pooled = asset.fAsset_Date_Purchased;
    asset.fAsset_Vehicle_Commercial = sample.commercial_vehicle;
    asset.fAsset_Tax_Seq = file.LookupInteger("SELECT Tax_Seq FROM tblTax WHERE Tax_Code = 'GST'");
    asset.fTax.LoadFromFile(file, asset.fAsset_Tax_Seq);
    asset.fAsset_Cost_Displayed = *Money::Parse(sample.cost);
    asset.FixRateLife();
    asset.CalculateCost();
    asset.AssignDepreciationMethods();
    if (!asset.AllDetailsEntered(AssetScreenControlsFor(asset)).ok) return false;
    if (!asset.CanSaveToFile(false).ok) return false;
    return asset.SaveToFile().ok;
}

}  // namespace

NewCompanyFileResult CreateSampleCompany(const std::string& path, bool small_business_entity,
                                         Date today) {
    NewCompanyFileSettings settings;
    settings.company_name = std::string(kSampleCompanyName);
    // A date after June belongs to the year ending next June. A day in August of year Y gives Y +
    // 1, and a day in March of Y gives Y.
    settings.current_year = today.Month() > 6 ? today.Year() + 1 : today.Year();
    settings.end_month = 6;
    settings.small_business_entity = small_business_entity;

    RecordingOnlyPrompter prompter;
    CompanyFile file(prompter);
    NewCompanyFileResult result =
        CreateCompanyFileReplacing(path, WithPoolHistory(settings), file, [](CompanyFile& created) {
            for (const SampleAsset& sample : kSampleAssets) {
                if (!AddAsset(created, sample, created.State().FinYearStart)) return false;
            }
            return true;
        });
    // The file is closed on success and failure alike, which leaves it closed for the caller.
    file.Close();
    // A failure that carries its own message keeps that message. Otherwise the first thing the
    // prompter was told is given as the reason.
    if (!result.ok && result.message.empty()) {
        result.message = "The sample company could not be written: " + prompter.First();
    }
    return result;
}

}  // namespace quillfen
