// The "Asset Transaction" screen over a register with one desk: a sale entered field by
// field with its amounts worked out as they are typed, the preview with the Bank line
// moved to another account, the posting, its journals in the journal list and the
// journal view, and deleting the sale again; and the screen's refusals with their
// messages and the field that gets the focus back.

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <string>

#include "app/ledger/journal_list_model.h"
#include "app/ledger/journal_list_window.h"
#include "app/ledger/transaction_journals_window.h"
#include "app/transactions/journal_preview_dialog.h"
#include "app/transactions/transaction_window.h"
#include "app/widgets/date_edit.h"
#include "app/widgets/money_edit.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"
#include "model/assets/asset.h"
#include "model/assets/asset_screen_controls.h"
#include "model/ledger/account_slots.h"
#include "transactions/account.h"
#include "transactions/transaction_journals.h"
#include "transactions/transaction_types.h"

namespace quillfen::test {

using app::JournalListWindow;
using app::JournalPreviewDialog;
using app::TransactionJournalsWindow;
using app::TransactionWindow;

namespace {

void Leave(QWidget* field) {
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &left);
}

void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

}  // namespace

class TransactionWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        folder_ = std::make_unique<GuiTempFolder>();
        shell_ = std::make_unique<Shell>();
        QVERIFY(shell_->window->OpenFile(QString::fromStdString(MakeCompanyFile(folder_->File("A.DAT")))));
        shell_->window->show();
        desk_ = AddDesk();
        QVERIFY(desk_ > 0);
    }
    void cleanup() {
        shell_.reset();
        folder_.reset();
    }

    void sellsADeskAndDeletesTheSale() {
        TransactionWindow* window = app::OpenTransactionWindow(*shell_->window, desk_);
        QVERIFY(window);
        QVERIFY(!window->AssetField()->text().isEmpty());
        QCOMPARE(window->AssetField()->text(), QString::fromStdString(window->Entry().Form().asset_id));
        QCOMPARE(window->TypeBox()->currentText(), QString("Voluntary Disposal of Asset"));
        QCOMPARE(window->Entry().Form().asset_name, std::string("Desk"));

        window->DateField()->LineEdit()->setText("15/01/2025");
        Leave(window->DateField()->LineEdit());
        QVERIFY(shell_->prompter.messages.empty());
        window->TaxCodeField()->setText("GST");
        Leave(window->TaxCodeField());
        window->TaxInclusiveBox()->click();
        // The amounts follow each key.
        window->AmountField()->clear();
        QTest::keyClicks(window->AmountField(), "55");
        QCOMPARE(window->Entry().Transaction().fTransactionAmount, Money::FromDollars(50));
        QTest::keyClicks(window->AmountField(), "0");
        QCOMPARE(window->AmountField()->text(), QString("550"));
        QCOMPARE(window->Entry().Transaction().fTransactionAmount, Money::FromDollars(500));
        QCOMPARE(window->Entry().Transaction().fTransactionTaxAmount, Money::FromDollars(50));
        const TransactionForm form = window->Entry().Form();
        QCOMPARE(window->FigureText("Book Gain/(Loss):"),
                 app::MoneyText(form.book_gain_loss, shell_->settings.Settings()));
        QVERIFY(!window->FigureText("Book Written Down Value:").isEmpty());
        Leave(window->AmountField());
        QCOMPARE(window->AmountField()->text(), QString("550.00"));
        window->NoteField()->setText("Sold to staff");
        emit window->NoteField()->textEdited("Sold to staff");

        // The preview, with the book side's Bank line moved to a second bank account.
        const int64_t second_bank = AddBankAccount();
        window->JournalsButton()->click();
        JournalPreviewDialog* preview = window->Preview();
        QVERIFY(preview);
        QCOMPARE(preview->SideBox()->currentText(), QString("Book"));
        int bank_row = -1;
        for (int i = 0; i < static_cast<int>(preview->Lines().size()); ++i) {
            if (preview->Lines()[static_cast<size_t>(i)].slot == kSlotBank) bank_row = i;
        }
        QVERIFY(bank_row >= 0);
        QCOMPARE(preview->Table()->item(bank_row, 3)->text(), QString("550.00"));
        QCOMPARE(preview->Table()->item(bank_row, 1)->text(), QString("1-1100"));
        preview->SetChooseAccount([second_bank](QWidget*, int64_t) { return std::optional<int64_t>(second_bank); });
        preview->ChangeAccountOfRow(bank_row);
        QCOMPARE(preview->Table()->item(bank_row, 1)->text(), QString("1-1190"));
        preview->accept();
        QTRY_VERIFY(!window->Preview());

        window->OkButton()->click();
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform), std::vector<std::string>{});
        QTRY_VERIFY(!shell_->window->FormDisplayed("Asset Transaction"));

        // Posted: the asset is sold and the book side's bank line is on the account chosen.
        const int64_t sale = shell_->file.Db().LookupInteger(
            "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Type = 3 AND "
            "Transaction_Asset_Seq = ?",
            desk_);
        QVERIFY(sale > 0);
        QVERIFY(shell_->file.Db().LookupBoolean("SELECT Asset_Sold FROM tblAsset WHERE Asset_Seq = ?", desk_));
        const std::optional<TransactionJournals> book =
            ReadTransactionJournals(shell_->file, sale, kJournalBook);
        QVERIFY(book);
        QCOMPARE(book->note, std::string("Sold to staff"));
        bool on_second_bank = false;
        for (const TransactionJournalLine& line : book->lines) {
            on_second_bank = on_second_bank || (line.account_number == "1-1190" && line.debit == Money::FromDollars(550));
        }
        QVERIFY(on_second_bank);

        // The journal list shows it; its journals open in the journal view.
        auto* list = qobject_cast<JournalListWindow*>(shell_->window->DisplayForm("Journal List"));
        QVERIFY(list);
        QCOMPARE(list->DisplayBox()->currentText(), QString("Tax Journals"));
        Choose(list->DisplayBox(), "Book Journals");
        QVERIFY(list->SelectTransaction(sale));
        list->JournalsButton()->click();
        auto* view = qobject_cast<TransactionJournalsWindow*>(shell_->window->DisplayForm("Journal Entry"));
        QVERIFY(view);
        QCOMPARE(view->parentWidget()->windowTitle(), QString("Transaction Journals"));
        QCOMPARE(view->SideBox()->currentText(), QString("Book"));
        QCOMPARE(view->Table()->rowCount(), static_cast<int>(book->lines.size()));
        QCOMPARE(view->TotalDebitLabel()->text(), app::MoneyText(book->total_debit, shell_->settings.Settings()));
        QCOMPARE(view->TotalDebitLabel()->text(), view->TotalCreditLabel()->text());

        // Only transactions can go: the acquisition stays.
        Choose(list->JournalsBox(), "Acquisition Journals");
        QVERIFY(!list->SelectTransaction(sale));
        list->Table()->selectRow(0);
        list->DeleteButton()->click();
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"Cannot delete Asset Aquisitions."});

        // Deleting the sale, the asset's last transaction, after the question.
        Choose(list->JournalsBox(), "Transaction Journals");
        QVERIFY(list->SelectTransaction(sale));
        shell_->prompter.Script({Prompter::Answer::Yes});
        list->DeleteButton()->click();
        QCOMPARE(shell_->prompter.messages.back().text,
                 std::string("Are you sure you want to delete this Transaction?"));
        QCOMPARE(shell_->file.Db().LookupInteger(
                     "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Seq = ?", sale),
                 int64_t{0});
        QVERIFY(!shell_->file.Db().LookupBoolean("SELECT Asset_Sold FROM tblAsset WHERE Asset_Seq = ?", desk_));
        QCOMPARE(list->Model().rowCount(), 0);
    }

    void refusesWithTheFieldToReturnTo_data() {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("an asset not in the file")
            << "999" << "" << "" << "There is no asset with the ID 999." << "asset";
        QTest::newRow("a date outside the year")
            << "DESK" << "15/01/2024" << "" << "Transaction Date cannot be outside current financial year."
            << "date";
        QTest::newRow("a date before the purchase")
            << "DESK" << "15/07/2024" << "" << "The Transaction Date cannot be earlier than the Acquisition date"
            << "date";
        QTest::newRow("a negative sale amount")
            << "DESK" << "15/01/2025" << "-5" << "Transaction amount cannot have negative value." << "amount";
        QTest::newRow("OK without a sale amount")
            << "DESK" << "15/01/2025" << "0" << "Transaction amount must have a value." << "amount";
        QTest::newRow("OK without a date") << "DESK" << "" << "" << "Please enter the Transaction Date." << "date";
    }
    void refusesWithTheFieldToReturnTo() {
        QFETCH(QString, asset);
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto* window = qobject_cast<TransactionWindow*>(shell_->window->DisplayForm("Asset Transaction"));
        QVERIFY(window);
        const int64_t before = shell_->file.Db().LookupInteger("SELECT COUNT(*) FROM tblTransaction");
        window->AssetField()->setText(asset == "DESK" ? DeskId() : asset);
        Leave(window->AssetField());
        if (!date.isEmpty()) {
            window->DateField()->LineEdit()->setText(date);
            Leave(window->DateField()->LineEdit());
        }
        if (!amount.isEmpty()) {
            window->AmountField()->clear();
            QTest::keyClicks(window->AmountField(), amount);
            Leave(window->AmountField());
        }
        if (shell_->prompter.messages.empty()) window->OkButton()->click();

        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{message.toStdString()});
        QWidget* expected = focus == "asset"  ? static_cast<QWidget*>(window->AssetField())
                            : focus == "date" ? static_cast<QWidget*>(window->DateField()->LineEdit())
                                              : static_cast<QWidget*>(window->AmountField());
        QCOMPARE(window->focusWidget(), expected);
        if (focus == "asset") QVERIFY(window->AssetField()->text().isEmpty());
        QVERIFY(shell_->window->FormDisplayed("Asset Transaction"));
        QCOMPARE(shell_->file.Db().LookupInteger("SELECT COUNT(*) FROM tblTransaction"), before);
    }

  private:
    QString DeskId() {
        return QString::fromStdString(shell_->file.Db().LookupString(
            "SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ?", desk_));
    }
    // A desk of the office equipment group bought on 1 August 2024 for $1,000 ex GST.
    int64_t AddDesk() {
        CompanyFile& file = shell_->file;
        TAsset asset(file);
        asset.New();
        asset.fAsset_Description = "Desk";
        asset.fAsset_Group_Seq = 1;
        asset.fGroup.LoadFromFile(file, 1);
        asset.GetDepreciationDefaultsFromGroup();
        asset.fAsset_Date_Purchased = Date::FromYMD(2024, 8, 1);
        asset.fAsset_Date_Acquired = asset.fAsset_Date_Purchased;
        asset.fAsset_Date_Pooled = asset.fAsset_Date_Purchased;
        asset.fAsset_Tax_Seq = 1;  // GST
        asset.fTax.LoadFromFile(file, 1);
        asset.fAsset_Cost_Displayed = Money::FromDollars(1'000);
        asset.CalculateCost();
        if (!asset.AllDetailsEntered(AssetScreenControlsFor(asset)).ok) return 0;
        if (!asset.CanSaveToFile(false).ok) return 0;
        const RecordResult saved = asset.SaveToFile();
        shell_->prompter.messages.clear();
        return saved.ok ? saved.seq : 0;
    }
    int64_t AddBankAccount() {
        TAccount account = NewAccountOfType(2);
        account.fAccount_Number = "1-1190";
        account.fAccount_Name = "Cheque Account 2";
        return SaveAccount(shell_->file, account).ok ? account.fAccount_Seq : 0;
    }

    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;
    int64_t desk_ = 0;
};

QUILLFEN_GUI_TEST(TransactionWindowTest)

}  // namespace quillfen::test

#include "transaction_window_test.moc"
