#pragma once
// The outcome of the checks an asset must pass before it is saved or deleted: the
// program's message and the field (a tblAsset column name) the person is sent back
// to. The message has already been shown through the file's prompter; a question
// answered No fails with the question as its message.

#include <string>
#include <utility>

namespace quillfen {

struct AssetCheck {
    bool ok = true;
    std::string message;
    std::string field;

    explicit operator bool() const { return ok; }
    static AssetCheck Pass() { return {}; }
    static AssetCheck Fail(std::string message, std::string field) {
        return {false, std::move(message), std::move(field)};
    }
};

class TAsset;

// The asset screen's rules before a delete, through the file's prompter: the delete
// right, an asset that was saved, and for a detail asset (outside the maintenance
// mode) no rolled asset and no balancing charge received; then the screen's
// questions. Delete itself checks the right again.
AssetCheck CanDeleteAsset(TAsset& asset, bool maintenance_mode = false);

}  // namespace quillfen
