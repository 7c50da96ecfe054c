#pragma once
// The "Journal List" child window: posted journal lines by side, kind of transaction,
// asset and date range, each transaction under its heading row. "Journals" (or a
// double click on a heading) opens the transaction's journals; "Delete" deletes the
// transaction of the heading row when it is its asset's last.

#include <cstdint>

#include "app/child_window.h"
#include "app/screen_context.h"
#include "app/screen_support.h"
#include "app/widgets/list_window_frame.h"
#include "transactions/journal_list.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTableView;

namespace quillfen::app {

class DateEdit;
class JournalListModel;

class JournalListWindow : public ListWindowFrame, public DeletesSelectedRow {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Journal List";
    static constexpr int kHelpScreen = 1035;

    explicit JournalListWindow(ScreenContext& context, QWidget* parent = nullptr);
    // Room for every column and field without scrolling.
    QSize sizeHint() const override;

    QComboBox* DisplayBox() const { return display_; }
    QComboBox* JournalsBox() const { return journals_; }
    QLineEdit* AssetField() const { return asset_; }
    DateEdit* DateFromField() const { return from_; }
    DateEdit* DateToField() const { return to_; }
    QTableView* Table() const { return table_; }
    const JournalListModel& Model() const { return *model_; }
    QPushButton* JournalsButton() const { return open_; }
    // Makes the heading row of a transaction current; false when it is not listed.
    bool SelectTransaction(int64_t transaction_seq);

    void DeleteSelectedRow() override;

  public slots:
    void Refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The filter from the fields; nullopt (after telling why) when one cannot be read.
    std::optional<JournalListFilter> Filter(QWidget** refused);
    void FindAsset();
    void OpenJournals();
    int64_t CurrentTransaction() const;

    CompanyFile& file_;
    MainWindow& main_;
    JournalListModel* model_ = nullptr;
    QComboBox* display_ = nullptr;
    QComboBox* journals_ = nullptr;
    QLineEdit* asset_ = nullptr;
    QToolButton* asset_finder_ = nullptr;
    DateEdit* from_ = nullptr;
    DateEdit* to_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* open_ = nullptr;
    QStringList applied_;  // the texts of the asset and date fields the list shows
};

QWidget* CreateJournalListWindow(ScreenContext& context);

}  // namespace quillfen::app
