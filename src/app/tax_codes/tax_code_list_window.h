#pragma once
// The "Tax Code List" child window: every tax code with its linked account,
// consolidated codes in bold. New and Edit open "Tax Codes Information"; deleting
// goes through the core, which refuses a code in use.

#include <cstdint>
#include <vector>

#include "app/child_window.h"
#include "app/screen_context.h"
#include "app/screen_support.h"
#include "app/widgets/list_window_frame.h"
#include "model/records/tax_code.h"

class QPushButton;
class QTableWidget;

namespace quillfen::app {

class TaxCodeListWindow : public ListWindowFrame, public DeletesSelectedRow {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Tax Code List";
    static constexpr int kHelpScreen = 1010;

    TaxCodeListWindow(ScreenContext& context, QWidget* parent = nullptr);
    // Room for every column and field without scrolling.
    QSize sizeHint() const override;

    QTableWidget* Table() const { return table_; }
    const std::vector<TaxListRow>& Rows() const { return rows_; }
    void SelectCode(int64_t tax_seq);

    void DeleteSelectedRow() override;

  public slots:
    void Refresh();

  private:
    const TaxListRow* CurrentRow() const;
    void OpenCode(int64_t tax_seq);

    CompanyFile& file_;
    const ProgramSettings& settings_;
    MainWindow& main_;
    std::vector<TaxListRow> rows_;
    QTableWidget* table_ = nullptr;
};

QWidget* CreateTaxCodeListWindow(ScreenContext& context);

}  // namespace quillfen::app
