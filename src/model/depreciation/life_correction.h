#pragma once
// The life-correction screens of the year end, "Edit Asset Group Life" and "Edit
// Asset Effective Life": only the book and tax lives can be changed there, and "&OK"
// accepts them only when each is long enough for its method.

#include <string>

#include "common/prompter.h"

namespace quillfen {

enum class LifeCorrectionScreen { Group, Asset };

struct LifeCorrection {
    int book_method = -1;
    double book_life = 0;
    int tax_method = -1;
    double tax_life = 0;
};

std::string LifeCorrectionCaption(LifeCorrectionScreen screen);

// The shortest life a method allows: 2 years for Diminishing Value, 1 for any other.
double ShortestLife(int method);

// "&OK": true when both lives are long enough; otherwise tells why through the
// prompter and the screen stays open.
bool AcceptLifeCorrection(LifeCorrectionScreen screen, const LifeCorrection& lives,
                          Prompter& prompter);

}  // namespace quillfen
