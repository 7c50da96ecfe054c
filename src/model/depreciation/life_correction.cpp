/*
 * Checks the book and tax lives entered on the year-end life-correction screens against the
 * shortest life each method allows, and tells the user through the prompter when either life falls
 * short.
 */
#include "model/depreciation/life_correction.h"

#include "model/depreciation/depreciation_settings.h"

namespace quillfen {

std::string LifeCorrectionCaption(LifeCorrectionScreen screen) {
    return screen == LifeCorrectionScreen::Group ? "Edit Asset Group Life"
                                                 : "Edit Asset Effective Life";
}

double ShortestLife(int method) {
    return method == kMethodDiminishingValue ? 2.0 : 1.0;
}

bool AcceptLifeCorrection(LifeCorrectionScreen screen, const LifeCorrection& lives,
                          Prompter& prompter) {
    if (lives.book_life >= ShortestLife(lives.book_method) &&
        lives.tax_life >= ShortestLife(lives.tax_method)) {
        return true;
    }
    const std::string subject = screen == LifeCorrectionScreen::Group ? "Asset Group" : "Asset";
    // One message states both rules whichever side failed; for example, a Diminishing Value book
    // life of 1.5 is refused even when the tax life is valid.
    prompter.Inform("You have entered incorrect Asset Effective Life values for the " + subject +
                    ".\nFor Diminishing Value depreciation method the Asset Effective Life cannot "
                    "be less than 2 years and for Prime Cost depreciation method the Asset "
                    "Effective Life cannot be less than 1 year.");
    return false;
}

}  // namespace quillfen
