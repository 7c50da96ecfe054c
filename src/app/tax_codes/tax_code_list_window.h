#pragma once
// The "Tax Code List" child window: every tax code with its linked account,
// consolidated codes in bold. New and Edit open "Tax Codes Information"; deleting
// goes through the core, which refuses a code in use.

#include <QWidget>

#include <cstdint>
#include <vector>

#include "app/child_window.h"
#include "app/screen_context.h"
#include "app/screen_support.h"
#include "model/records/tax_code.h"

class QPushButton;
class QTableWidget;

namespace quillfen::app {

class TaxCodeListWindow : public QWidget, public DeletesSelectedRow {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Tax Code List";
    static constexpr int kHelpScreen = 1010;

    TaxCodeListWindow(ScreenContext& context, QWidget* parent = nullptr);
    // Room for every column and field without scrolling.
    QSize sizeHint() const override;

    QTableWidget* Table() const { return table_; }
    QPushButton* NewButton() const { return new_; }
    QPushButton* EditButton() const { return edit_; }
    QPushButton* DeleteButton() const { return delete_; }
    const std::vector<TaxListRow>& Rows() const { return rows_; }
    void SelectCode(int64_t tax_seq);

    void DeleteSelectedRow() override;

  public slots:
    void Refresh();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    const TaxListRow* CurrentRow() const;
    void OpenCode(int64_t tax_seq);
    void NotAvailable(const QString& what);

    CompanyFile& file_;
    const ProgramSettings& settings_;
    MainWindow& main_;
    std::vector<TaxListRow> rows_;
    QTableWidget* table_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* preview_ = nullptr;
};

QWidget* CreateTaxCodeListWindow(ScreenContext& context);

}  // namespace quillfen::app
