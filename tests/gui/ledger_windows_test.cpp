// The chart of accounts and the tax codes in the desktop: adding an account and a tax
// code through their windows, each window's refusals with their messages and the
// field that gets the focus back, making a default, and the deletes the core refuses.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <string>

#include "app/ledger/account_dialog.h"
#include "app/ledger/account_list_window.h"
#include "app/ledger/manual_journal_dialog.h"
#include "app/widgets/money_edit.h"
#include "app/tax_codes/tax_code_list_window.h"
#include "app/tax_codes/tax_code_window.h"
#include "app/widgets/look_for_edit.h"
#include "app/widgets/pick_field.h"
#include "app/widgets/pick_lists.h"
#include "app/widgets/select_from_list_dialog.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

using app::AccountDialog;
using app::AccountListWindow;
using app::TaxCodeListWindow;
using app::TaxCodeWindow;
using app::ScopedPickDialogRunner;

namespace {

// QVERIFY2 fails the test and returns from this helper only, so the caller carries on with the box
// unchanged. Emitting activated after setCurrentIndex lets handlers tied to a user's pick run,
// because setCurrentIndex alone does not fire activated.
void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Runs "Select from List" with the text typed in "Look for:" and the row it lands on chosen.
app::PickDialogRunner Pick(const QString& typed) {
    // The runner is called in place of running the dialog. dynamic_cast to a reference throws
    // std::bad_cast if a different dialog comes up. The dialog is shown so the typed keys reach
    // "Look for:". The dialog's result is handed back as if exec had returned it. For example,
    // Pick("cheque") lands on "1-1100  Cheque Account".
    return [typed](QDialog& dialog) {
        auto& pick = dynamic_cast<app::SelectFromListDialog&>(dialog);
        dialog.show();
        QTest::keyClicks(pick.LookForField(), typed);
        pick.SelectButton()->click();
        return dialog.result();
    };
}

// Does an exact match on column 0, scanning rows top to bottom, and gives the first match. It
// assumes every row has an item in column 0. A result of -1 means absent, which the delete checks
// rely on to prove a row is gone.
int RowOf(QTableWidget* table, const QString& first_column) {
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == first_column) return row;
    }
    return -1;
}

}  // namespace

// Each test function, and each data row, gets a fresh temporary folder and Shell with a new
// company file, so no test sees another's changes.
class LedgerWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls init before every test function. A failed OpenFile here fails that test before
    // its body runs.
    void init() {
        folder_ = std::make_unique<GuiTempFolder>();
        shell_ = std::make_unique<Shell>();
        QVERIFY(shell_->window->OpenFile(QString::fromStdString(MakeCompanyFile(folder_->File("A.DAT")))));
    }
    // The shell, which holds the company file open, is dropped before the folder that holds the
    // file.
    void cleanup() {
        shell_.reset();
        folder_.reset();
    }

    // Covers a new Bank account with a 100 credit opening balance: how it is stored, how it is
    // shown on edit, making it the default, and the delete being refused.
    void addsAnAccountWithACreditBalance() {
        auto* list = qobject_cast<AccountListWindow*>(shell_->window->DisplayForm("Account List"));
        QVERIFY(list);
        list->NewButton()->click();
        AccountDialog* dialog = list->OpenDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Edit Account"));
        // Picking a type brings its class; a liability's balances start on the credit side.
        Choose(dialog->TypeBox(), "Loan");
        QCOMPARE(dialog->ClassBox()->currentText(), QString("Liability"));
        QCOMPARE(dialog->BookSideBox()->currentText(), QString("CR"));
        // Switching back to Bank resets the side to DR, so the explicit CR below is what makes the
        // balance a credit.
        Choose(dialog->TypeBox(), "Bank");
        QCOMPARE(dialog->ClassBox()->currentText(), QString("Asset"));
        QCOMPARE(dialog->BookSideBox()->currentText(), QString("DR"));
        // The spaces around the number are trimmed before saving; the row is later found under
        // exactly "1-1190".
        dialog->NumberField()->setText(" 1-1190 ");
        dialog->NameField()->setText("Cheque Account 2");
        // The field is cleared first so the typed digits do not join whatever the field starts
        // with.
        dialog->BookBalanceField()->clear();
        QTest::keyClicks(dialog->BookBalanceField(), "100");
        dialog->BookSideBox()->setCurrentText("CR");
        dialog->OkButton()->click();
        // Any refusal would have gone through the recording prompter, so an empty record means OK
        // passed the checks.
        QVERIFY(shell_->prompter.messages.empty());
        // The dialog goes away only once events are processed, so QTRY_VERIFY polls the event loop
        // until it does.
        QTRY_VERIFY(!list->OpenDialog());

        const int row = RowOf(list->Table(), "1-1190");
        QVERIFY(row >= 0);
        QCOMPARE(list->Table()->item(row, 2)->text(), QString("Bank"));
        // After the save the list is refreshed and the new account is made the current row.
        QCOMPARE(list->Table()->currentRow(), row);
        TAccount stored;
        // Rows() is indexed in the same order as the table, so the table row gives the account's
        // key for a fresh load from the file.
        QVERIFY(stored.LoadFromFile(shell_->file, list->Rows()[static_cast<size_t>(row)].account.fAccount_Seq));
        // A credit is stored as a negative book balance: 100 entered on the CR side becomes
        // -100.00.
        QCOMPARE(stored.fAccount_Balance_Book, -Money::FromDollars(100));
        QVERIFY(!stored.fAccount_Default);

        // Shown again as 100 on the credit side.
        list->EditButton()->click();
        // On edit the stored -100 is split back into the amount 100.00 and the CR side. The type
        // can no longer be changed.
        QCOMPARE(list->OpenDialog()->BookBalanceField()->text(), QString("100.00"));
        QCOMPARE(list->OpenDialog()->BookSideBox()->currentText(), QString("CR"));
        QVERIFY(!list->OpenDialog()->TypeBox()->isEnabled());
        list->OpenDialog()->reject();
        QTRY_VERIFY(!list->OpenDialog());

        // A click in the default column makes it the Bank default, and no other.
        list->Table()->setCurrentCell(row, AccountListWindow::kDefaultColumn);
        // setCurrentCell alone does not emit cellClicked, so the signal is emitted by hand as a
        // real click would do.
        emit list->Table()->cellClicked(row, AccountListWindow::kDefaultColumn);
        // The count of one checks that only one account of that type carries the default flag, and
        // the next query checks that it is the new account.
        QCOMPARE(shell_->file.Db().LookupInteger(
                     "SELECT COUNT(*) FROM tblAccount WHERE Account_Type = 2 AND Account_Default"),
                 int64_t{1});
        QCOMPARE(shell_->file.Db().LookupString(
                     "SELECT Account_Number FROM tblAccount WHERE Account_Type = 2 AND Account_Default"),
                 std::string("1-1190"));
        // The row is looked up again because the table is rebuilt after the change.
        QCOMPARE(list->Table()->item(RowOf(list->Table(), "1-1190"), AccountListWindow::kDefaultColumn)
                     ->checkState(),
                 Qt::Checked);

        // A default account cannot be deleted.
        list->SelectAccount(list->Rows()[static_cast<size_t>(RowOf(list->Table(), "1-1190"))].account.fAccount_Seq);
        list->DeleteButton()->click();
        // Texts(Inform) holds only informational messages; exactly one is expected.
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"Cannot delete default account"});
    }

    // Each row gives the number and name typed, the one message expected, and which field should
    // get the focus back.
    void theAccountWindowRefuses_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Spaces alone count as no number, because the number is trimmed before it is checked.
        QTest::newRow("no number") << "  " << "Spare" << "Please enter Account Number" << "number";
        QTest::newRow("no name") << "1-1190" << "" << "Please enter Account Name" << "name";
        // 1-1100 already exists in the file MakeCompanyFile builds: it is the Cheque Account
        // picked in the other tests.
        QTest::newRow("a number in use") << "1-1100" << "Spare" << "This Account Number already exists."
                                         << "number";
    }
    // A refusal must show its message, leave the dialog open with the focus on the offending
    // field, and save nothing.
    void theAccountWindowRefuses() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto* list = qobject_cast<AccountListWindow*>(shell_->window->DisplayForm("Account List"));
        const int64_t before = shell_->file.Db().LookupInteger("SELECT COUNT(*) FROM tblAccount");
        list->NewButton()->click();
        AccountDialog* dialog = list->OpenDialog();
        dialog->NumberField()->setText(number);
        dialog->NameField()->setText(name);
        dialog->OkButton()->click();
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{message.toStdString()});
        QVERIFY(dialog->isVisible());
        // The cast gives both branches of the conditional the type QWidget*, so QCOMPARE compares
        // pointers of one type.
        QCOMPARE(dialog->focusWidget(),
                 focus == "number" ? static_cast<QWidget*>(dialog->NumberField()) : dialog->NameField());
        QCOMPARE(shell_->file.Db().LookupInteger("SELECT COUNT(*) FROM tblAccount"), before);
    }

    // Covers a new GST code built through its window, its row in the list, and the delete refused
    // for a code in use and then allowed for one that is not.
    void addsAGSTCodeAndRefusesToDeleteACodeInUse() {
        auto* list = qobject_cast<TaxCodeListWindow*>(shell_->window->DisplayForm("Tax Code List"));
        QVERIFY(list);
        // The consolidated code shows in bold.
        const int car = RowOf(list->Table(), "CAR");
        QVERIFY(car >= 0);
        QVERIFY(list->Table()->item(car, 0)->font().bold());
        QVERIFY(!list->Table()->item(RowOf(list->Table(), "GST"), 0)->font().bold());

        list->NewButton()->click();
        // New opens the information window as a separate form, so it is fetched by its caption
        // rather than from the list.
        auto* window = qobject_cast<TaxCodeWindow*>(shell_->window->DisplayForm("Tax Codes Information"));
        QVERIFY(window);
        window->CodeField()->setText("GSX");
        window->DescriptionField()->setText("Export sales");
        // Picking the GST type shows only the rate field. isVisibleTo(window) checks visibility
        // relative to the window, so it holds even when nothing is on screen.
        Choose(window->TypeBox(), "Goods and Services Tax");
        QVERIFY(window->RateField()->isVisibleTo(window));
        QVERIFY(!window->LinkedGSTField()->isVisibleTo(window));
        QVERIFY(!window->ThresholdField()->isVisibleTo(window));
        window->RateField()->setText("12.5");
        {
            // The account comes from the account pick list, narrowed by name.
            ScopedPickDialogRunner runner(Pick("cheque"));
            window->AccountField()->FindButton()->click();
        }
        // The field shows the number and name separated by two spaces; the list's column 4 shows
        // the number alone.
        QCOMPARE(window->AccountField()->TextField()->text(), QString("1-1100  Cheque Account"));
        window->OkButton()->click();
        QVERIFY(shell_->prompter.messages.empty());
        QTRY_VERIFY(!shell_->window->FormDisplayed("Tax Codes Information"));

        const int row = RowOf(list->Table(), "GSX");
        QVERIFY(row >= 0);
        // The 12.5 typed is shown with two decimals.
        QCOMPARE(list->Table()->item(row, 3)->text(), QString("12.50"));
        QCOMPARE(list->Table()->item(row, 4)->text(), QString("1-1100"));
        QCOMPARE(list->Table()->currentRow(), row);

        // GST is linked from the consolidated code, so it stays.
        list->Table()->selectRow(RowOf(list->Table(), "GST"));
        list->DeleteButton()->click();
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"This Tax Code is in use."});
        QVERIFY(RowOf(list->Table(), "GST") >= 0);

        // The new code is not in use: asked, then gone.
        shell_->prompter.Script({Prompter::Answer::Yes});
        list->Table()->selectRow(RowOf(list->Table(), "GSX"));
        list->DeleteButton()->click();
        // The question is the last message recorded, after the earlier in-use refusal.
        QCOMPARE(shell_->prompter.messages.back().text, std::string("Do you want to delete Tax Code GSX?"));
        QCOMPARE(RowOf(list->Table(), "GSX"), -1);
    }

    // Each row gives what is typed into the window, the one message expected, and the name of the
    // field that should get the focus back.
    void theTaxCodeWindowRefuses_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no code") << "" << "Export" << "Goods and Services Tax" << "10"
                                 << "Tax Code cannot be left blank." << "code";
        QTest::newRow("a code in use") << "GST" << "Export" << "Goods and Services Tax" << "10"
                                       << "This Tax Code already exists." << "code";
        QTest::newRow("no description") << "GSX" << "" << "Goods and Services Tax" << "10"
                                        << "Tax Description cannot be left blank." << "description";
        // An empty type skips Choose, so the type box stays at whatever the window starts with.
        QTest::newRow("no type") << "GSX" << "Export" << "" << "10" << "Tax Type cannot be left blank."
                                 << "type";
        // A rate of 10000 is refused as too high for Luxury Car Tax.
        QTest::newRow("a rate too high") << "GSX" << "Export" << "Luxury Car Tax" << "10000"
                                         << "Tax Rate set too high." << "rate";
        // No account is ever picked in this test, so a GST code with every other field filled is
        // refused for its account.
        QTest::newRow("a GST code without its account") << "GSX" << "Export" << "Goods and Services Tax"
                                                        << "10" << "Please select linked account."
                                                        << "account";
        // The rate is left empty here, and the refusal is for the missing linked GST code.
        QTest::newRow("a consolidated code without its GST code")
            << "GSX" << "Export" << "Consolidated LCT & GST" << ""
            << "Please select linked GST Tax Code." << "gst";
    }
    // The window is opened straight by its caption, empty, rather than through the list's New
    // button.
    void theTaxCodeWindowRefuses() {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, type);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto* window = qobject_cast<TaxCodeWindow*>(shell_->window->DisplayForm("Tax Codes Information"));
        QVERIFY(window);
        const int64_t before = shell_->file.Db().LookupInteger("SELECT COUNT(*) FROM tblTax");
        window->CodeField()->setText(code);
        window->DescriptionField()->setText(description);
        if (!type.isEmpty()) Choose(window->TypeBox(), type);
        window->RateField()->setText(rate);
        window->OkButton()->click();
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{message.toStdString()});
        QVERIFY(shell_->window->FormDisplayed("Tax Codes Information"));
        // Maps the focus name to its widget. "account" and any other name fall to the last two
        // branches, so "gst" ends on the linked GST field's text field.
        QWidget* expected = focus == "code"          ? static_cast<QWidget*>(window->CodeField())
                            : focus == "description" ? static_cast<QWidget*>(window->DescriptionField())
                            : focus == "type"        ? static_cast<QWidget*>(window->TypeBox())
                            : focus == "rate"        ? static_cast<QWidget*>(window->RateField())
                            : focus == "account" ? window->AccountField()->TextField()
                                                 : window->LinkedGSTField()->TextField();
        QCOMPARE(window->focusWidget(), expected);
        // The row count of tblTax before and after proves the refused code was not saved.
        QCOMPARE(shell_->file.Db().LookupInteger("SELECT COUNT(*) FROM tblTax"), before);
    }

    // Maintenance mode offers the hand-made journal; both its accounts come from the
    // account pick list, and one not chosen is asked for.
    void theManualJournalPostsToThePickedAccounts() {
        // The first shell is dropped before a maintenance shell replaces it, and the new shell
        // opens its own file, M.DAT.
        shell_.reset();
        StartupOptions maintenance;
        maintenance.maintenance = true;
        shell_ = std::make_unique<Shell>(maintenance);
        QVERIFY(shell_->window->OpenFile(QString::fromStdString(MakeCompanyFile(folder_->File("M.DAT")))));
        auto* list = qobject_cast<AccountListWindow*>(shell_->window->DisplayForm("Account List"));
        QVERIFY(list);
        list->JournalButton()->click();
        app::ManualJournalDialog* dialog = list->OpenJournalDialog();
        QVERIFY(dialog);
        // The balancing account can be picked only once the journal is double-sided.
        QVERIFY(!dialog->BalancingAccountField()->isEnabled());
        dialog->DoubleSidedBox()->setChecked(true);
        QVERIFY(dialog->BalancingAccountField()->isEnabled());
        dialog->BookField()->setText("250");
        const std::string journals = "SELECT COUNT(*) FROM tblJournal";
        const int64_t before = shell_->file.Db().LookupInteger(journals);

        // accept() is virtual, so calling it runs the dialog's own checks; a refusal keeps the
        // dialog open.
        dialog->accept();
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"Please select an account."});
        QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->AccountField()->TextField()));
        {
            ScopedPickDialogRunner runner(Pick("cheque"));
            dialog->AccountField()->FindButton()->click();
        }
        // Earlier messages are cleared so the next check sees only what this accept produces.
        shell_->prompter.messages.clear();
        dialog->accept();
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"Please select the balancing account."});
        QCOMPARE(dialog->focusWidget(),
                 static_cast<QWidget*>(dialog->BalancingAccountField()->TextField()));
        // Neither refusal posted any journal lines.
        QCOMPARE(shell_->file.Db().LookupInteger(journals), before);

        {
            // Typing "asset fin" narrows the pick list to 2-2100 Asset Finance Loan.
            ScopedPickDialogRunner runner(Pick("asset fin"));
            dialog->BalancingAccountField()->FindButton()->click();
        }
        QCOMPARE(dialog->BalancingAccountField()->TextField()->text(),
                 QString("2-2100  Asset Finance Loan"));
        shell_->prompter.messages.clear();
        dialog->accept();
        QVERIFY(shell_->prompter.messages.empty());
        QTRY_VERIFY(!list->OpenJournalDialog());
        // 250.00 debited to the cheque account (key 2), credited to the loan (key 6).
        const std::string line =
            "SELECT COUNT(*) FROM tblJournal JOIN tblTransaction ON Journal_Transaction_Seq = "
            "Transaction_Seq WHERE Transaction_Description = 'General Ledger Journal' AND "
            "Journal_Book_Tax = 0 AND Journal_Account_Seq = ? AND Journal_DR = ? AND Journal_CR = ?";
        // Counts lines of the ledger journal by account and by the two sides. Money() is zero, so
        // the cheque line has 250.00 debit and no credit.
        QCOMPARE(shell_->file.Db().LookupInteger(line, 2, Money::FromDollars(250), Money()), int64_t{1});
        QCOMPARE(shell_->file.Db().LookupInteger(line, 6, Money(), Money::FromDollars(250)), int64_t{1});
        // Exactly two lines were added, one per side, so 250.00 debit balances 250.00 credit.
        QCOMPARE(shell_->file.Db().LookupInteger(journals), before + 2);
    }

  private:
    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;
};

// Registers the class under the name "ledger_windows_test", so it can be run alone.
QUILLFEN_GUI_TEST(LedgerWindowsTest)

}  // namespace quillfen::test

#include "ledger_windows_test.moc"
