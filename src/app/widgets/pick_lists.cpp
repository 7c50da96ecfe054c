/*
 * Runs every pick window through one path. Each Pick function supplies a reader for its list and a
 * way to position the window, PickFromList or PickAsset builds and positions the dialog, Run shows
 * it, and the chosen row is copied into a PickedEntry or PickedAsset. A read that throws
 * sql::SqlError is reported through the file's prompter and yields nullopt without opening any
 * window. Run consults a process-wide runner that ScopedPickDialogRunner swaps in and restores, so
 * tests can drive the dialogs instead of calling exec().
 */
#include "app/widgets/pick_lists.h"

#include <string>
#include <utility>

#include "app/qt_text.h"
#include "app/widgets/select_asset_dialog.h"
#include "app/widgets/select_from_list_dialog.h"
#include "data/database.h"

namespace quillfen::app {
namespace {

// A function-local static, so the runner is created on first use and starts as an empty
// std::function; while it is empty, Run falls back to exec().
PickDialogRunner& Runner() {
    static PickDialogRunner runner;
    return runner;
}

// Returns whatever the runner or exec() returns; callers compare it with QDialog::Accepted.
int Run(QDialog& dialog) {
    if (Runner()) return Runner()(dialog);
    return dialog.exec();
}

void TellReadFailure(CompanyFile& file, const sql::SqlError& error) {
    file.prompter().Inform(std::string("The list could not be read: ") + error.what());
}

// Reads the list, opens it on the current row and returns the row chosen.
template <typename Read, typename Position>
std::optional<PickedEntry> PickFromList(QWidget* parent, CompanyFile& file, Read read,
                                        Position position) {
    PickList list;
    try {
        list = read();
    } catch (const sql::SqlError& error) {
        TellReadFailure(file, error);
        return std::nullopt;
    }
    // Worked out before the list is moved into the dialog, because list.kind can no longer be read
    // afterwards. Only tax codes and accounts return their second column as detail.
    const bool has_detail = list.kind == PickKind::TaxCode || list.kind == PickKind::Account;
    SelectFromListDialog dialog(std::move(list), parent);
    position(dialog);
    // Both checks are needed: a runner's return value is taken as given, so Accepted with no
    // chosen row still yields nullopt.
    if (Run(dialog) != QDialog::Accepted || dialog.Chosen() == nullptr) return std::nullopt;
    const PickRow& row = *dialog.Chosen();
    PickedEntry picked;
    picked.key = row.key;
    picked.name = ToQt(row.cells.front());
    // A row with a single cell leaves detail empty even for a tax code or account.
    if (has_detail && row.cells.size() > 1) picked.detail = ToQt(row.cells[1]);
    picked.type = row.type;
    return picked;
}

// The lambda captures the key by value because it outlives this call; PickFromList calls it only
// after the list has been read.
auto OnKey(int64_t key) {
    return [key](SelectFromListDialog& dialog) { dialog.PositionOnKey(key); };
}

}  // namespace

std::optional<PickedAsset> PickAsset(QWidget* parent, CompanyFile& file, AssetPickMode mode,
                                     const QString& asset_id, int64_t asset_seq) {
    // Held in an optional so the dialog, whose constructor reads the assets and may throw, can be
    // built inside the try block and still be used after it.
    std::optional<SelectAssetDialog> dialog;
    try {
        dialog.emplace(file, mode, parent);
    } catch (const sql::SqlError& error) {
        TellReadFailure(file, error);
        return std::nullopt;
    }
    // An empty asset list is told to the user and the window never opens, whereas PickFromList
    // opens its window even when the list is empty.
    if (dialog->State().Rows().empty()) {
        file.prompter().Inform(kNoRecordsToDisplay);
        return std::nullopt;
    }
    // The caller's ID text only fills "Look for:"; the key alone does the positioning.
    dialog->PositionOn(asset_seq, asset_id);
    if (Run(*dialog) != QDialog::Accepted || dialog->Chosen() == nullptr) return std::nullopt;
    const AssetPickRow& row = *dialog->Chosen();
    return PickedAsset{row.asset_seq, ToQt(row.asset_id), ToQt(row.description),
                       ToQt(row.type_text)};
}

std::optional<PickedEntry> PickCard(QWidget* parent, CompanyFile& file, int card_type,
                                    int64_t card_seq) {
    return PickFromList(
        parent, file, [&] { return ReadCardPickList(file, card_type); }, OnKey(card_seq));
}

std::optional<PickedEntry> PickGroup(QWidget* parent, CompanyFile& file, int64_t group_seq,
                                     const QString& name, bool by_key,
                                     std::optional<int> group_type) {
    // The positioning lambda captures by reference, which holds because PickFromList calls it
    // before returning.
    return PickFromList(
        parent, file, [&] { return ReadGroupPickList(file, group_type); },
        [&](SelectFromListDialog& dialog) {
            if (by_key) {
                dialog.PositionOnKey(group_seq);
            } else {
                dialog.PositionOnName(name);
            }
        });
}

std::optional<PickedEntry> PickCustomListEntry(QWidget* parent, CompanyFile& file,
                                               int list_number, int64_t entry_seq) {
    return PickFromList(
        parent, file, [&] { return ReadCustomListPickList(file, list_number); },
        OnKey(entry_seq));
}

std::optional<PickedEntry> PickTaxCode(QWidget* parent, CompanyFile& file,
                                       std::optional<int> tax_type, int64_t tax_seq) {
    return PickFromList(
        parent, file, [&] { return ReadTaxCodePickList(file, tax_type); }, OnKey(tax_seq));
}

std::optional<PickedEntry> PickPolicy(QWidget* parent, CompanyFile& file, int64_t policy_seq) {
    return PickFromList(
        parent, file, [&] { return ReadPolicyPickList(file); }, OnKey(policy_seq));
}

std::optional<PickedEntry> PickAccount(QWidget* parent, CompanyFile& file,
                                       std::optional<int> account_type, int64_t account_seq,
                                       int64_t excluded_seq) {
    return PickFromList(
        parent, file, [&] { return ReadAccountPickList(file, account_type, excluded_seq); },
        OnKey(account_seq));
}

// Saves the runner in force, which may be empty or another scope's, so nested scopes restore in
// reverse order.
ScopedPickDialogRunner::ScopedPickDialogRunner(PickDialogRunner runner)
    : previous_(std::move(Runner())) {
    Runner() = std::move(runner);
}

// Puts back the saved runner, ending this scope's override.
ScopedPickDialogRunner::~ScopedPickDialogRunner() {
    Runner() = std::move(previous_);
}

}  // namespace quillfen::app
