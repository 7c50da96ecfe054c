#pragma once
// The preview of a transaction's journals ("Transaction Journal"), shown from the
// transaction screen before posting, one side at a time. The Bank line's account may
// be changed (a double click, or a click in the account column); "OK" keeps the
// accounts shown for the posting, "Cancel" leaves them as they were.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/screen_support.h"
#include "data/company_file.h"
#include "model/ledger/account_slots.h"
#include "transactions/journal_preview.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace quillfen::app {

class JournalPreviewDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Transaction Journal";
    static constexpr int kHelpScreen = 1034;
    static constexpr int kAccountColumn = 1;

    // Asks for the account a Bank line moves to, starting on its account now; nullopt
    // when none was chosen.
    using ChooseAccount = std::function<std::optional<int64_t>(QWidget* parent, int64_t current)>;

    JournalPreviewDialog(CompanyFile& file, const ProgramSettings& settings,
                         AccountSlots& account_slots,
                         const QString& asset_id, const QString& asset_name,
                         const QString& description, ShowHelpFunction help,
                         QWidget* parent = nullptr);

    void SetChooseAccount(ChooseAccount choose) { choose_ = std::move(choose); }
    QComboBox* SideBox() const { return side_; }
    QTableWidget* Table() const { return table_; }
    const std::vector<PreviewJournalLine>& Lines() const { return lines_; }
    // Changes the account of the line in that row when it may be changed.
    void ChangeAccountOfRow(int row);

  public slots:
    void accept() override;

  private:
    void ShowLines();

    CompanyFile& file_;
    const ProgramSettings& settings_;
    AccountSlots& slots_;
    ShowHelpFunction help_;
    ChooseAccount choose_;
    std::vector<PreviewJournalLine> lines_;
    QComboBox* side_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* totals_ = nullptr;
};

// The account chooser the preview uses: every account of the file, in the pick list.
std::optional<int64_t> ChooseAccountFromList(CompanyFile& file, QWidget* parent,
                                             int64_t current);

}  // namespace quillfen::app
