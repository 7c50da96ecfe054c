#pragma once
// The pick lists every screen uses to choose a record: each function opens the
// modal "Select from List" (or "Select Asset") window positioned on the current
// record, and returns what the user chose, or nullopt when the window was closed
// (or could not be filled: the reason is told through the file's prompter).
//
//   if (auto card = PickCard(this, file, kCardLocation, location_seq)) {
//       location_seq = card->key;
//       location_field->setText(card->name);
//   }
//
// Tests drive the windows instead of running them modally: see
// ScopedPickDialogRunner.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "data/company_file.h"
#include "model/views/pick_list.h"

class QDialog;
class QWidget;

namespace quillfen::app {

// A chosen row of "Select from List".
struct PickedEntry {
    int64_t key = 0;
    QString name;    // the first column: card name, group name, entry, code, account name
    QString detail;  // a tax code's description, an account's number; else empty
    int type = 0;    // a group's type; else 0
};

// A chosen asset of "Select Asset".
struct PickedAsset {
    int64_t asset_seq = 0;
    QString asset_id;  // as shown: a numeric ID zero-padded to ten digits
    QString description;
    QString type_text;  // "Header" or "Detail"
};

// Assets of the mode; the list starts on the asset with the key and "Look for:"
// holds the ID text. An empty list says "There are no records to display.".
std::optional<PickedAsset> PickAsset(QWidget* parent, CompanyFile& file, AssetPickMode mode,
                                     const QString& asset_id, int64_t asset_seq);

// Cards of one type (kCardLocation ... kCardOnlineUser): key and full name.
std::optional<PickedEntry> PickCard(QWidget* parent, CompanyFile& file, int card_type,
                                    int64_t card_seq);

// Groups, or only those of one type; positioned on the group with the key, or (when
// by_key is false) on the first whose name begins with the text, any case. Gives key,
// name and type.
std::optional<PickedEntry> PickGroup(QWidget* parent, CompanyFile& file, int64_t group_seq,
                                     const QString& name, bool by_key,
                                     std::optional<int> group_type = std::nullopt);

// Entries of custom list 1, 2 or 3: key and description.
std::optional<PickedEntry> PickCustomListEntry(QWidget* parent, CompanyFile& file,
                                               int list_number, int64_t entry_seq);

// Tax codes of one type (kTaxGST, kTaxLCT, kTaxConsolidated) or of any: key, code
// (name) and description (detail).
std::optional<PickedEntry> PickTaxCode(QWidget* parent, CompanyFile& file,
                                       std::optional<int> tax_type, int64_t tax_seq = 0);

// Insurance policies: key and policy number.
std::optional<PickedEntry> PickPolicy(QWidget* parent, CompanyFile& file, int64_t policy_seq = 0);

// The account chooser: accounts of one type (or of every type), leaving out
// `excluded_seq` when it is not 0; key, account name and number (detail).
std::optional<PickedEntry> PickAccount(QWidget* parent, CompanyFile& file,
                                       std::optional<int> account_type, int64_t account_seq,
                                       int64_t excluded_seq = 0);

// How the pick windows are run: QDialog::exec() unless a test has put in a runner,
// which gets the filled, positioned window and returns QDialog::Accepted or
// Rejected (typically after typing into LookForField() and clicking SelectButton()).
using PickDialogRunner = std::function<int(QDialog& dialog)>;
class ScopedPickDialogRunner {
  public:
    explicit ScopedPickDialogRunner(PickDialogRunner runner);
    ~ScopedPickDialogRunner();
    ScopedPickDialogRunner(const ScopedPickDialogRunner&) = delete;
    ScopedPickDialogRunner& operator=(const ScopedPickDialogRunner&) = delete;

  private:
    PickDialogRunner previous_;
};

}  // namespace quillfen::app
