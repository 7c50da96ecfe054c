#pragma once
// The end-of-year wizard's pages and the order it walks them in. Leaving a page may
// write to the company file (the pool flags of pages 3 and 5, the group lives copied on
// leaving page 4, the long-life selections of page 6): the caller keeps those writes in
// one savepoint from the backup to "Finish", so "Cancel" leaves the file as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "model/year_end/end_of_year_choices.h"

namespace quillfen {

class CompanyFile;

enum EndOfYearPage : int {
    kPageStart = 0,
    kPageBusinessType = 1,
    kPageEnteringSbe = 2,
    kPageChangingBusinessType = 3,
    kPageGroupLives = 4,
    kPageAssetLives = 5,
    kPageLongLifeAssets = 6,
    kPageLowValuePool = 7,
    kPageGeneralPool = 8,
    kPageLongLifePool = 9,
    kPageSoftwarePool = 10,
    kPageFullDepreciationLimit = 11,
    kPageReady = 12,
    kPageProcessing = 13,
    kPageLowValuePoolDetected = 14,
    kPageLowValueOpeningBalance = 15,
};

// The page's heading as the wizard shows it.
std::string EndOfYearPageHeading(int page);

// Where "Next" on the first page leads, once the backup is taken.
int PageAfterStart(const EndOfYearOpening& opening);

// What entering a page sets: the software page always offers the rates of the closing
// year's rules.
void EnterEndOfYearPage(int page, const EndOfYearOpening& opening, EndOfYearChoices& choices);
// Whether the software page shows its fifth-year rate.
bool SoftwareFifthRateShown(const EndOfYearOpening& opening);

// Leaves a page with "Next": its writes, then the page that follows (the same page when
// it must stay, as page 15 does until a group is chosen). Page 0 here only decides; the
// caller takes the backup first. Throws sql::SqlError.
int LeaveEndOfYearPage(CompanyFile& file, int page, const EndOfYearOpening& opening,
                       const EndOfYearChoices& choices);

// The page 4 and 5 "Replace all with Group Values": each detail asset that follows its
// life takes its group's book and tax lives (groups of type 1 left out).
void CopyGroupLivesToAssets(CompanyFile& file);
// Page 6: whether an asset goes to the long-life pool when the business becomes an SBE.
void SetAssignToPool(CompanyFile& file, int64_t asset_seq, bool assign);
// The page 6 list: detail assets whose tax life exceeds the boundary (not method 2 or 3).
std::vector<int64_t> LongLifeCandidates(CompanyFile& file, int boundary);

// The wizard's walk: the page shown, the pages left with "Next" (for "Back") and the
// choices made so far.
class EndOfYearPageFlow {
  public:
    EndOfYearPageFlow(const EndOfYearOpening& opening, const EndOfYearChoices& choices)
        : opening_(opening), choices_(choices) {}

    int Page() const { return page_; }
    bool CanGoBack() const { return page_ != kPageStart; }
    bool CanFinish() const { return page_ == kPageReady; }
    const EndOfYearOpening& Opening() const { return opening_; }
    EndOfYearChoices& Choices() { return choices_; }
    const EndOfYearChoices& Choices() const { return choices_; }
    // The pages shown so far, in order (the current one last).
    const std::vector<int>& Visited() const { return visited_; }

    // "Next": leaves the page (see LeaveEndOfYearPage) and enters the next one.
    int Next(CompanyFile& file);
    // "< Back": the page last left with "Next".
    int Back();

  private:
    EndOfYearOpening opening_;
    EndOfYearChoices choices_;
    int page_ = kPageStart;
    std::vector<int> history_;
    std::vector<int> visited_{kPageStart};
};

}  // namespace quillfen
