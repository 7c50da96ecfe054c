#pragma once
// What one change on the asset entry screen did: whether it was taken, the message
// shown (a refusal, or a warning when the change was taken), the field (a tblAsset
// column) that has the focus afterwards, and the columns whose values moved, so a
// screen redraws them and a caller can see that nothing else moved.

#include <string>
#include <vector>

namespace quillfen {

struct AssetEditOutcome {
    bool ok = true;
    std::string message;
    std::string focus;
    std::vector<std::string> changed;

    explicit operator bool() const { return ok; }
    bool Changed(const std::string& column) const {
        for (const std::string& c : changed) {
            if (c == column) return true;
        }
        return false;
    }
};

}  // namespace quillfen
