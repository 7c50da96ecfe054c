// The "Transaction List" and the "Transaction Summary": filtering by kind, asset and
// dates, the refusals of the filter fields, viewing a transaction and its journals, the
// transactions that have nothing to view, deleting, and both windows drawn with data.

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <string>

#include "app/ledger/transaction_journals_window.h"
#include "app/reports/print_report.h"
#include "app/reports/report_preview_window.h"
#include "app/transactions/transaction_list_window.h"
#include "app/transactions/transaction_summary_dialog.h"
#include "app/widgets/date_edit.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"
#include "model/assets/asset.h"
#include "model/assets/asset_screen_controls.h"
#include "reports/report_filter.h"
#include "transactions/transaction_entry.h"
#include "transactions/transaction_types.h"

namespace quillfen::test {

using app::TransactionListWindow;
using app::TransactionSummaryDialog;

namespace {

// A desk bought in August 2024 for $1,000 and sold in January 2025 for $550 including
// GST; a chair bought in September with a revaluation, a balancing charge and its
// assignment to a pool written straight into the file.
bool AddRegister(CompanyFile& file) {
    // Builds one asset in group 1 with tax record 1 and a displayed cost of $1,000, with its
    // purchase, acquisition and pooled dates all set to the given day. It returns the saved
    // sequence, or 0 when AllDetailsEntered refuses the details, which the caller treats as
    // failure.
    const auto add = [&file](const char* name, Date bought) -> int64_t {
        TAsset asset(file);
        asset.New();
        asset.fAsset_Description = name;
        asset.fAsset_Group_Seq = 1;
        asset.fGroup.LoadFromFile(file, 1);
        asset.GetDepreciationDefaultsFromGroup();
        asset.fAsset_Date_Purchased = bought;
        asset.fAsset_Date_Acquired = bought;
        asset.fAsset_Date_Pooled = bought;
        asset.fAsset_Tax_Seq = 1;
        asset.fTax.LoadFromFile(file, 1);
        asset.fAsset_Cost_Displayed = Money::FromDollars(1'000);
        asset.CalculateCost();
        if (!asset.AllDetailsEntered(AssetScreenControlsFor(asset)).ok) return 0;
        return asset.SaveToFile().seq;
    };
    // The tests expect the desk to get Asset ID 1 and the chair ID 2, so these two calls keep this
    // order.
    const int64_t desk = add("Desk", Date::FromYMD(2024, 8, 1));
    const int64_t chair = add("Chair", Date::FromYMD(2024, 9, 1));
    if (desk == 0 || chair == 0) return false;
    // The sale goes through TransactionEntry, as the screen's entry would, unlike the chair's rows
    // below; the summary tests later find tax journal rows for it.
    TransactionEntry sale(file);
    // SetAsset takes the asset's ID text, so the ID is looked up from the sequence. Each step's ok
    // is checked in turn, and && stops at the first refusal so the function reports false without
    // posting.
    if (!(sale.SetAsset(file.LookupString("SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ?", desk))
              .ok &&
          sale.SetDate(Date::FromYMD(2025, 1, 15)).ok && sale.SetTaxCode("GST").ok &&
          sale.SetTaxInclusive(true).ok && sale.SetAmount(Money::FromDollars(550)).ok &&
          sale.Ok().ok)) {
        return false;
    }
    // The chair's three rows are inserted straight into tblTransaction on 10, 20 and 25 February
    // 2025, with no journal rows written. Each one carries a revalue of $900 and an offset of $75
    // whatever its type, and the description is the type's own text.
    for (const auto& [type, day] : {std::pair{kTranRevalue, 10}, std::pair{kTranBalancingCharge, 20},
                                    std::pair{kTranAssignLowValuePool, 25}}) {
        file.Db().Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date, "
            "Transaction_Description, Transaction_Revalue, Transaction_Balance_Offset) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            chair, static_cast<int>(type), Date::FromYMD(2025, 2, day), TransactionTypeText(type),
            Money::FromDollars(900), Money::FromDollars(75));
    }
    return true;
}

// Collects the text of one column from the top row down, so that a whole column can be compared
// with an expected list.
std::vector<QString> Column(QTableWidget* table, int column) {
    std::vector<QString> out;
    for (int row = 0; row < table->rowCount(); ++row) out.push_back(table->item(row, column)->text());
    return out;
}

// Emitting activated by hand imitates a user's pick, which setCurrentIndex alone does not signal.
// When the text is missing, QVERIFY2 fails the test with that text and returns from this helper
// only.
void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Searches the window's Rows() in order and returns the first row of the type, or -1 when there is
// none; deletesTheSelectedTransaction relies on -1 to show that the sale is gone.
int RowOfType(TransactionListWindow* list, int type) {
    for (size_t i = 0; i < list->Rows().size(); ++i) {
        if (list->Rows()[i].type == type) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Each test starts from a fresh 2025 company file holding AddRegister's desk and chair, opened in
// a Shell with the Transaction List displayed. init and cleanup rebuild everything, so one test's
// deletion is never seen by another.
class TransactionListWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The register is written through a separate CompanyFile in an inner scope, which ends before
    // the shell opens the same path.
    void init() {
        folder_ = std::make_unique<GuiTempFolder>();
        const std::string path = MakeCompanyFile(folder_->File("A.DAT"), 2025, false);
        {
            SilentPrompter silent;
            CompanyFile file(silent);
            QVERIFY(file.OpenFile(path));
            QVERIFY(AddRegister(file));
        }
        shell_ = std::make_unique<Shell>();
        QVERIFY(shell_->window->OpenFile(QString::fromStdString(path)));
        // qobject_cast yields null if the form shown under that caption is of another class, and
        // the QVERIFY below catches that.
        list_ = qobject_cast<TransactionListWindow*>(shell_->window->DisplayForm("Transaction List"));
        QVERIFY(list_);
    }
    // list_ belongs to the shell's window, so it is cleared before the shell goes. The folder
    // holding the file is removed last.
    void cleanup() {
        list_ = nullptr;
        shell_.reset();
        folder_.reset();
    }

    void filtersByKindAssetAndDates() {
        QCOMPARE(list_->TransactionsBox()->currentText(), QString("All Transactions"));
        QCOMPARE(list_->TransactionsBox()->count(), 12);
        QTableWidget* table = list_->Table();
        // All six transactions appear in date order: the two acquisitions, the sale, then the
        // chair's three inserted rows.
        QCOMPARE(Column(table, TransactionListWindow::kType),
                 (std::vector<QString>{"Asset Acquisition", "Asset Acquisition",
                                       "Voluntary Disposal of Asset", "Revalue Asset",
                                       "Balancing Charge", "Assign Asset to Low-Value Pool"}));
        QCOMPARE(Column(table, TransactionListWindow::kDate).front(), QString("01/08/2024"));
        // The sale of $550 including its GST is listed at $550.
        QCOMPARE(table->item(2, TransactionListWindow::kValue)->text(), QString("550.00"));
        QCOMPARE(table->item(2, TransactionListWindow::kAssetID)->text(), QString("1"));
        // Row 4, the balancing charge, shows its $75 offset and not the $900 revalue stored on the
        // same row.
        QCOMPARE(table->item(4, TransactionListWindow::kValue)->text(), QString("75.00"));

        // Of the six rows, only the desk's voluntary disposal passes the "Asset Disposals" choice.
        Choose(list_->TransactionsBox(), "Asset Disposals");
        QCOMPARE(Column(table, TransactionListWindow::kName), (std::vector<QString>{"Desk"}));
        Choose(list_->TransactionsBox(), "All Transactions");

        // A typed ID is bound to its asset and shown without its leading zeros.
        list_->AssetField()->setText("0002");
        // Refresh applies what was typed in the fields. The chair's four rows are its acquisition
        // plus the three inserted ones.
        list_->Refresh();
        QCOMPARE(list_->AssetField()->text(), QString("2"));
        QCOMPARE(list_->NameLabel()->text(), QString("Chair"));
        QCOMPARE(Column(table, TransactionListWindow::kName),
                 (std::vector<QString>(4, QString("Chair"))));

        // Both ends of the range are inclusive: the rows of 10 and 20 February stay, while the one
        // of 25 February is dropped.
        list_->DateFromField()->LineEdit()->setText("10/02/2025");
        list_->DateToField()->LineEdit()->setText("20/02/2025");
        list_->Refresh();
        QCOMPARE(Column(table, TransactionListWindow::kType),
                 (std::vector<QString>{"Revalue Asset", "Balancing Charge"}));

        // A date that is no date keeps the list as it was and the focus in the field.
        list_->DateToField()->LineEdit()->setText("31/02/2025");
        list_->Refresh();
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"Please enter the date as dd/mm/yyyy."});
        // Focus moves through the event loop, so QTRY_VERIFY waits for it; it may land on the date
        // widget or on its inner line edit.
        QTRY_VERIFY(list_->focusWidget() == list_->DateToField()->LineEdit() ||
                    list_->focusWidget() == list_->DateToField());
        QCOMPARE(table->rowCount(), 2);
    }

    void viewsASummaryAndItsJournals() {
        // The View button opens the summary dialog. The list keeps it as OpenSummary, which reads
        // null again once the dialog has gone.
        list_->Table()->selectRow(RowOfType(list_, kTranVoluntaryDisposal));
        list_->ViewButton()->click();
        TransactionSummaryDialog* summary = list_->OpenSummary();
        QVERIFY(summary);
        QCOMPARE(summary->windowTitle(), QString("Transaction Summary"));
        QCOMPARE(summary->FieldText("Asset ID:"), std::optional<QString>("1"));
        QCOMPARE(summary->FieldText("Name:"), std::optional<QString>("Desk"));
        QCOMPARE(summary->FieldText("Transaction Type:"),
                 std::optional<QString>("Voluntary Disposal of Asset"));
        // The amount was entered inclusive of GST, so the inclusive total is the $550 that was
        // typed.
        QCOMPARE(summary->FieldText("Total Inclusive:"), std::optional<QString>("550.00"));
        QCOMPARE(summary->FieldText("Tax Code:"), std::optional<QString>("GST"));
        // Only the presence of the two gain and loss fields is checked, not their figures.
        QVERIFY(summary->FieldText("Book/Gain / Loss:"));
        QVERIFY(summary->FieldText("Tax/Assessable Gain:"));
        QVERIFY(summary->TaxJournalButton()->isVisibleTo(summary));

        summary->TaxJournalButton()->click();
        QVERIFY(summary->Journals());
        // In this test, side index 1 of the journals window is tax and index 0 is book.
        QCOMPARE(summary->Journals()->SideBox()->currentIndex(), 1);
        QVERIFY(summary->Journals()->Table()->rowCount() > 0);
        summary->Journals()->close();
        summary->BookJournalButton()->click();
        QTRY_VERIFY(summary->Journals());
        QCOMPARE(summary->Journals()->SideBox()->currentIndex(), 0);
        // No message was recorded, so neither journal button refused.
        QVERIFY(shell_->prompter.messages.empty());
        summary->reject();
        // QTRY_VERIFY lets the event loop run until the list no longer reports an open summary.
        QTRY_VERIFY(!list_->OpenSummary());

        // A click on a row's arrow views that row; a click elsewhere in it does not.
        const int revalue = RowOfType(list_, kTranRevalue);
        list_->Table()->selectRow(0);
        emit list_->Table()->cellClicked(revalue, TransactionListWindow::kType);
        QVERIFY(!list_->OpenSummary());
        emit list_->Table()->cellClicked(revalue, 0);
        QVERIFY(list_->OpenSummary());
        QCOMPARE(list_->OpenSummary()->Summary().type, static_cast<int>(kTranRevalue));
        list_->OpenSummary()->reject();
        QTRY_VERIFY(!list_->OpenSummary());
    }

    void refusesWhatHasNothingToShow() {
        // A balancing charge has no summary.
        list_->Table()->selectRow(RowOfType(list_, kTranBalancingCharge));
        // Trying to view a balancing charge opens no dialog and records one Inform message
        // instead.
        list_->ViewButton()->click();
        QVERIFY(!list_->OpenSummary());
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"No details to display."});

        // A revaluation has no tax journals: the button is hidden.
        list_->Table()->selectRow(RowOfType(list_, kTranRevalue));
        // View() is called directly and acts as the button does.
        list_->View();
        QVERIFY(list_->OpenSummary());
        QVERIFY(!list_->OpenSummary()->TaxJournalButton()->isVisibleTo(list_->OpenSummary()));
        QCOMPARE(list_->OpenSummary()->TaxNote(),
                 QString("No tax transaction is created for asset revaluation"));
        // The figure shown is the $900 written into Transaction_Revalue.
        QCOMPARE(list_->OpenSummary()->FieldText("New Asset Value:"),
                 std::optional<QString>("900.00"));
        list_->OpenSummary()->reject();
        QTRY_VERIFY(!list_->OpenSummary());

        // Assigning to a pool writes no book journals.
        list_->Table()->selectRow(RowOfType(list_, kTranAssignLowValuePool));
        list_->View();
        QVERIFY(list_->OpenSummary());
        list_->OpenSummary()->BookJournalButton()->click();
        QVERIFY(!list_->OpenSummary()->Journals());
        // back() is used because the balancing charge's message from earlier in this test is still
        // recorded.
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform).back(),
                 std::string("There are no Book Journals for this transaction."));
        list_->OpenSummary()->reject();

        // The Print button stays enabled after these refusals.
        QVERIFY(list_->PrintButton()->isEnabled());
    }

    void previewsTheReportOfWhatItLists() {
        // The disposals of the whole year: the report gets the kind and the year's dates.
        list_->TransactionsBox()->setCurrentIndex(2);
        list_->AssetField()->clear();
        list_->DateFromField()->LineEdit()->clear();
        list_->DateToField()->LineEdit()->clear();
        list_->PreviewButton()->click();
        // The filter is shared and filled by the Preview click, so it is read after that click.
        const reports::ReportFilter& filter = reports::SharedReportFilter();
        QCOMPARE(filter.TransactionsChoice, 2);
        QCOMPARE(filter.TransactionsCaption, std::string("Asset Disposals"));
        QCOMPARE(filter.AssetIDFrom, std::string());
        QCOMPARE(filter.DateFrom, shell_->file.State().FinYearStart);
        QCOMPARE(filter.DateTo, shell_->file.State().FinYearEnd);
        app::ReportPreviewWindow* preview = app::LatestReportPreview(shell_->window.get());
        QVERIFY(preview);
        QCOMPARE(preview->Data().title, std::string("Transaction List"));
        // The single master row is the desk's sale.
        QCOMPARE(preview->Data().master.rows.size(), size_t(1));

        // The revaluations from February on: the chair's.
        list_->TransactionsBox()->setCurrentIndex(4);
        list_->DateFromField()->LineEdit()->setText("01/02/2025");
        list_->PreviewButton()->click();
        QCOMPARE(reports::SharedReportFilter().DateFrom, Date::FromYMD(2025, 2, 1));
        QCOMPARE(app::LatestReportPreview(shell_->window.get())->Data().master.rows.size(), size_t(1));
        preview->close();
    }

    void deletesTheSelectedTransaction() {
        // The count is compared before and after, so a refused deletion must leave the table
        // untouched.
        const int64_t before = shell_->file.Db().LookupInteger("SELECT COUNT(*) FROM tblTransaction");
        list_->Table()->selectRow(RowOfType(list_, kTranVoluntaryDisposal));
        // The scripted No answers the confirmation question, so nothing is deleted. The Yes that
        // follows removes exactly one row, and five of the six rows remain listed.
        shell_->prompter.Script({Prompter::Answer::No});
        list_->DeleteButton()->click();
        QCOMPARE(shell_->file.Db().LookupInteger("SELECT COUNT(*) FROM tblTransaction"), before);
        shell_->prompter.Script({Prompter::Answer::Yes});
        list_->DeleteButton()->click();
        QCOMPARE(shell_->file.Db().LookupInteger("SELECT COUNT(*) FROM tblTransaction"), before - 1);
        QCOMPARE(RowOfType(list_, kTranVoluntaryDisposal), -1);
        QCOMPARE(list_->Table()->rowCount(), 5);
    }

    void drawsBothWindows() {
        // QUILLFEN_SCREENSHOT_DIR keeps the pictures for a person to look at.
        const QString kept = qEnvironmentVariable("QUILLFEN_SCREENSHOT_DIR");
        const QString list_png = kept.isEmpty() ? QString::fromStdString(folder_->File("list.png"))
                                                : kept + "/Transaction_List.png";
        // The path is read before the shell is destroyed, since shell_->file goes with it; the
        // desktop program then opens the file by itself.
        const std::string path = shell_->file.Db().Path();
        shell_.reset();
        QProcess desktop;
        // The program named by QUILLFEN_DESKTOP opens the Transaction List and writes a screenshot
        // to list_png. The test waits up to 60 seconds and expects exit code 0 and a 1280 by 860
        // picture.
        desktop.start(QUILLFEN_DESKTOP, {QString::fromStdString(path), "--open",
                                         "Transaction List", "--screenshot", list_png});
        QVERIFY(desktop.waitForFinished(60000));
        QCOMPARE(desktop.exitCode(), 0);
        QCOMPARE(QImage(list_png).size(), QSize(1280, 860));

        // A new shell is opened because list_ belonged to the window that was destroyed above.
        shell_ = std::make_unique<Shell>();
        QVERIFY(shell_->window->OpenFile(QString::fromStdString(path)));
        list_ = qobject_cast<TransactionListWindow*>(shell_->window->DisplayForm("Transaction List"));
        list_->Table()->selectRow(RowOfType(list_, kTranVoluntaryDisposal));
        list_->View();
        QVERIFY(list_->OpenSummary());
        // grab() renders the dialog into an image without a screenshot program. Only a minimum
        // size is checked, and the picture is saved only when a directory is set.
        const QImage summary = list_->OpenSummary()->grab().toImage();
        QVERIFY(summary.width() > 300 && summary.height() > 300);
        if (!kept.isEmpty()) QVERIFY(summary.save(kept + "/Transaction_Summary.png"));
        list_->OpenSummary()->reject();
    }

  private:
    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;
    // Points into the shell's window, not owned by the test; it is null between tests.
    TransactionListWindow* list_ = nullptr;
};

QUILLFEN_GUI_TEST(TransactionListWindowTest)

}  // namespace quillfen::test

#include "transaction_list_window_test.moc"
