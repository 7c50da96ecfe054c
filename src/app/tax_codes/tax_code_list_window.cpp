/*
 * Lists the company's tax codes in a table and opens the single-code window to add or edit one.
 * Refresh reads every row through ReadTaxList into rows_, which the table mirrors row for row, so
 * CurrentRow can map the table's current row straight to its record. The selection is kept by tax
 * sequence across each reload, and a code saved in the opened window reloads the list and selects
 * that code.
 */
#include "app/tax_codes/tax_code_list_window.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/tax_codes/tax_code_window.h"
#include "common/display_format.h"
#include "data/database.h"

namespace quillfen::app {

TaxCodeListWindow::TaxCodeListWindow(ScreenContext& context, QWidget* parent)
    : ListWindowFrame(context.file, kHelpScreen, parent),
      file_(context.file),
      settings_(context.settings),
      main_(context.main) {
    setWindowTitle(ToQt(kCaption));
    // Bound to a local so the help lambda holds the main window rather than this list window.
    MainWindow& main = main_;
    SetShowHelp([&main](int screen) { main.ShowHelp(screen); });
    table_ = new QTableWidget;
    SetUpListTable(table_, {tr("Tax Code"), tr("Description"), tr("Tax Type"), tr("Rate %"),
                            tr("Linked Account"), tr("Account Name")});
    table_->setColumnWidth(0, 80);
    table_->setColumnWidth(1, 240);
    table_->setColumnWidth(2, 190);
    table_->setColumnWidth(3, 70);
    table_->setColumnWidth(4, 110);
    Content()->addWidget(table_, 1);

    AddRecordButtons(true);
    FinishFrame();

    // Sequence 0 opens the code window blank, for a new code.
    connect(NewButton(), &QPushButton::clicked, this, [this] { OpenCode(0); });
    connect(EditButton(), &QPushButton::clicked, this, [this] {
        if (const TaxListRow* row = CurrentRow()) OpenCode(row->tax.fTax_Seq);
    });
    connect(DeleteButton(), &QPushButton::clicked, this, &TaxCodeListWindow::DeleteSelectedRow);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (const TaxListRow* row = CurrentRow()) OpenCode(row->tax.fTax_Seq);
    });
    // A single click opens a code only in the Tax Code column; a double-click works in any column.
    connect(table_, &QTableWidget::cellClicked, this, [this](int, int column) {
        if (column != 0) return;
        if (const TaxListRow* row = CurrentRow()) OpenCode(row->tax.fTax_Seq);
    });
    Refresh();
}

void TaxCodeListWindow::Refresh() {
    // Remembered before the reload so the same code can be selected again; 0 when no row is
    // current.
    const TaxListRow* current = CurrentRow();
    const int64_t current_seq = current ? current->tax.fTax_Seq : 0;
    try {
        rows_ = ReadTaxList(file_);
    } catch (const sql::SqlError& e) {
        // A failed read shows an empty table with the error told, and Edit is then disabled below.
        rows_.clear();
        file_.prompter().Inform(e.what());
    }
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const TaxListRow& row = rows_[static_cast<size_t>(i)];
        // Consolidated-type codes leave the rate cell blank; the rate otherwise shows two
        // decimals, e.g. 10 as "10.00".
        const bool rated = row.tax.fTax_Type != kTaxConsolidated;
        QTableWidgetItem* items[] = {
            ListItem(ToQt(row.tax.fTax_Code)),
            ListItem(ToQt(row.tax.fTax_Description)),
            ListItem(ToQt(row.type_name)),
            ListItem(rated ? ToQt(FormatNumber(row.tax.fTax_Rate, "0.00;-0.00")) : QString(), true),
            ListItem(ToQt(row.account_number)),
            ListItem(ToQt(row.account_name)),
        };
        for (int c = 0; c < 6; ++c) {
            if (row.consolidated) {
                QFont bold = items[c]->font();
                bold.setBold(true);
                items[c]->setFont(bold);
            }
            table_->setItem(i, c, items[c]);
        }
    }
    SelectCode(current_seq);
    EditButton()->setEnabled(!rows_.empty());
}

void TaxCodeListWindow::SelectCode(int64_t tax_seq) {
    // With no rows nothing is selected.
    if (rows_.empty()) return;
    int found = 0;
    // The matching row is selected, and no match leaves row 0: with sequences {4, 7, 9}, seq 7
    // selects row 1, while seq 12, or 0, or a code just deleted, selects row 0.
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        if (rows_[static_cast<size_t>(i)].tax.fTax_Seq == tax_seq) found = i;
    }
    table_->selectRow(found);
}

const TaxListRow* TaxCodeListWindow::CurrentRow() const {
    const int row = table_->currentRow();
    // Null when the table has no current row (-1) or the index has no record in rows_.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<size_t>(row)];
}

void TaxCodeListWindow::OpenCode(int64_t tax_seq) {
    // A code window already open keeps what is being typed into it.
    const bool was_open = main_.FormDisplayed(TaxCodeWindow::kCaption);
    auto* window = qobject_cast<TaxCodeWindow*>(main_.DisplayForm(TaxCodeWindow::kCaption));
    if (!window || was_open) return;
    window->Load(tax_seq);
    // Refresh first reselects the previously current code; the saved code, such as one just added,
    // is then selected instead.
    connect(window, &TaxCodeWindow::Saved, this, [this](qint64 saved) {
        Refresh();
        SelectCode(saved);
    });
}

void TaxCodeListWindow::DeleteSelectedRow() {
    const TaxListRow* row = CurrentRow();
    if (!row) return;
    // Only a successful delete reloads; a refusal leaves the table and its selection as they were.
    if (DeleteTaxCode(file_, row->tax.fTax_Seq).ok) Refresh();
}

QSize TaxCodeListWindow::sizeHint() const {
    // At least 860 by 460, larger when the contents ask for more.
    return QWidget::sizeHint().expandedTo(QSize(860, 460));
}

QWidget* CreateTaxCodeListWindow(ScreenContext& context) {
    auto* window = new TaxCodeListWindow(context);
    MainWindow& main = context.main;
    // Print and preview run the same report; only the preview flag differs.
    window->SetPrint(
        [&main](bool preview) { main.PrintReport("Tax Codes List", preview, false, true); });
    return window;
}

}  // namespace quillfen::app
