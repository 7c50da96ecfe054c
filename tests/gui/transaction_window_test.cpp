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
#include <optional>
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
#include "transactions/transaction_entry.h"
#include "transactions/transaction_journals.h"
#include "transactions/transaction_types.h"

namespace quillfen::test {

using app::JournalListWindow;
using app::JournalPreviewDialog;
using app::TransactionJournalsWindow;
using app::TransactionWindow;

namespace {

// sendEvent delivers the FocusOut straight to the field, with the tab reason of a user tabbing
// away. The field's leaving checks and formatting run without the real focus moving.
void Leave(QWidget* field) {
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &left);
}

// Emitting activated by hand imitates a user's pick, which setCurrentIndex alone does not signal;
// a missing text fails the test from inside this helper.
void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// A file for the year to 30 June 2025 of a business outside the small business entity
// rules that pools low-cost assets: the register where every kind of transaction is
// offered.
std::string MakePoolingFile(const std::string& path) {
    // qFatal ends the whole run when the file cannot be made, since no test here can go on without
    // it. The path is returned unchanged so the call can be nested in OpenFile.
    SilentPrompter silent;
    CompanyFile file(silent);
    NewCompanyFileSettings settings;
    settings.company_name = "Pooling Pty Ltd";
    settings.current_year = 2025;
    settings.end_month = 6;
    settings.pooling = true;
    const NewCompanyFileResult result = NewCompanyFile(path, WithPoolHistory(settings), file);
    if (!result.ok) qFatal("cannot make a company file: %s", result.message.c_str());
    return path;
}

}  // namespace

// Each test opens a fresh company file in a shown shell holding one desk, whose sequence is kept
// in desk_. recordsEachTypeTheAssetAllows swaps in a pooling file first.
class TransactionWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        folder_ = std::make_unique<GuiTempFolder>();
        shell_ = std::make_unique<Shell>();
        QVERIFY(shell_->window->OpenFile(QString::fromStdString(MakeCompanyFile(folder_->File("A.DAT")))));
        // The window is shown because hidden widgets cannot take focus, and the refusal tests
        // check focusWidget().
        shell_->window->show();
        desk_ = AddDesk();
        QVERIFY(desk_ > 0);
    }
    void cleanup() {
        shell_.reset();
        folder_.reset();
    }

    void sellsADeskAndDeletesTheSale() {
        // The window opens with the desk already chosen, and its type defaults to a voluntary
        // disposal.
        TransactionWindow* window = app::OpenTransactionWindow(*shell_->window, desk_);
        QVERIFY(window);
        QVERIFY(!window->AssetField()->text().isEmpty());
        QCOMPARE(window->AssetField()->text(), QString::fromStdString(window->Entry().Form().asset_id));
        QCOMPARE(window->TypeBox()->currentText(), QString("Voluntary Disposal of Asset"));
        QCOMPARE(window->Entry().Form().asset_name, std::string("Desk"));

        window->DateField()->LineEdit()->setText("15/01/2025");
        Leave(window->DateField()->LineEdit());
        // No message was recorded, so 15/01/2025 is accepted as a sale date for the desk.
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
        // The label shows the form's figure, formatted with the user's settings.
        QCOMPARE(window->FigureText("Book Gain/(Loss):"),
                 app::MoneyText(form.book_gain_loss, shell_->settings.Settings()));
        QVERIFY(!window->FigureText("Book Written Down Value:").isEmpty());
        Leave(window->AmountField());
        // Leaving the field rewrites what was typed with two decimals.
        QCOMPARE(window->AmountField()->text(), QString("550.00"));
        window->NoteField()->setText("Sold to staff");
        // setText does not raise textEdited, so it is emitted by hand to imitate typing the note.
        emit window->NoteField()->textEdited("Sold to staff");

        // The preview, with the book side's Bank line moved to a second bank account.
        const int64_t second_bank = AddBankAccount();
        window->JournalsButton()->click();
        JournalPreviewDialog* preview = window->Preview();
        QVERIFY(preview);
        QCOMPARE(preview->SideBox()->currentText(), QString("Book"));
        // The Bank line is found by its slot, and the last match is kept. Column 3 holds its $550
        // and column 1 its account number, 1-1100 by default.
        int bank_row = -1;
        for (int i = 0; i < static_cast<int>(preview->Lines().size()); ++i) {
            if (preview->Lines()[static_cast<size_t>(i)].slot == kSlotBank) bank_row = i;
        }
        QVERIFY(bank_row >= 0);
        QCOMPARE(preview->Table()->item(bank_row, 3)->text(), QString("550.00"));
        QCOMPARE(preview->Table()->item(bank_row, 1)->text(), QString("1-1100"));
        // The account picker is replaced by a lambda that returns the second bank, so
        // ChangeAccountOfRow opens no dialog.
        preview->SetChooseAccount([second_bank](QWidget*, int64_t) { return std::optional<int64_t>(second_bank); });
        preview->ChangeAccountOfRow(bank_row);
        QCOMPARE(preview->Table()->item(bank_row, 1)->text(), QString("1-1190"));
        // Accepting keeps the changed account for posting; QTRY_VERIFY waits until the window
        // drops the preview.
        preview->accept();
        QTRY_VERIFY(!window->Preview());

        // OK posts the sale with no message, and the window then closes.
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
        // The optional is empty when the transaction has no journals on that side.
        const std::optional<TransactionJournals> book =
            ReadTransactionJournals(shell_->file, sale, kJournalBook);
        QVERIFY(book);
        QCOMPARE(book->note, std::string("Sold to staff"));
        bool on_second_bank = false;
        // Some book line must debit the full $550 to 1-1190, showing that the account change made
        // in the preview was posted.
        for (const TransactionJournalLine& line : book->lines) {
            on_second_bank = on_second_bank || (line.account_number == "1-1190" && line.debit == Money::FromDollars(550));
        }
        QVERIFY(on_second_bank);

        // The journal list shows it; its journals open in the journal view.
        auto* list = qobject_cast<JournalListWindow*>(shell_->window->DisplayForm("Journal List"));
        QVERIFY(list);
        // The journal list opens on tax journals, so it is switched to book before the view is
        // opened.
        QCOMPARE(list->DisplayBox()->currentText(), QString("Tax Journals"));
        Choose(list->DisplayBox(), "Book Journals");
        // SelectTransaction reports whether the transaction's row was found under the current
        // choice.
        QVERIFY(list->SelectTransaction(sale));
        list->JournalsButton()->click();
        auto* view = qobject_cast<TransactionJournalsWindow*>(shell_->window->DisplayForm("Journal Entry"));
        QVERIFY(view);
        QCOMPARE(view->parentWidget()->windowTitle(), QString("Transaction Journals"));
        QCOMPARE(view->SideBox()->currentText(), QString("Book"));
        // The view lists every stored book line, and its debit total equals its credit total.
        QCOMPARE(view->Table()->rowCount(), static_cast<int>(book->lines.size()));
        QCOMPARE(view->TotalDebitLabel()->text(), app::MoneyText(book->total_debit, shell_->settings.Settings()));
        QCOMPARE(view->TotalDebitLabel()->text(), view->TotalCreditLabel()->text());

        // Only transactions can go: the acquisition stays.
        Choose(list->JournalsBox(), "Acquisition Journals");
        QVERIFY(!list->SelectTransaction(sale));
        list->Table()->selectRow(0);
        // With acquisition journals listed, deleting refuses with this message and the row stays.
        list->DeleteButton()->click();
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"Cannot delete Asset Aquisitions."});

        // Deleting the sale, the asset's last transaction, after the question.
        Choose(list->JournalsBox(), "Transaction Journals");
        QVERIFY(list->SelectTransaction(sale));
        shell_->prompter.Script({Prompter::Answer::Yes});
        // After the scripted Yes, the last recorded message is the question. The sale row is then
        // gone and Asset_Sold is cleared, leaving the list empty.
        list->DeleteButton()->click();
        QCOMPARE(shell_->prompter.messages.back().text,
                 std::string("Are you sure you want to delete this Transaction?"));
        QCOMPARE(shell_->file.Db().LookupInteger(
                     "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Seq = ?", sale),
                 int64_t{0});
        QVERIFY(!shell_->file.Db().LookupBoolean("SELECT Asset_Sold FROM tblAsset WHERE Asset_Seq = ?", desk_));
        QCOMPARE(list->Model().rowCount(), 0);
    }

    // "DESK" stands for the desk's ID, which is known only once the file exists and is looked up
    // in the test. An empty date or amount leaves that field untouched. The second date lies
    // within the year but before the desk's purchase on 1 August 2024.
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
        // An unknown ID is typed as it stands, and the field is then left to trigger its check.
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
        // OK is clicked only when leaving the fields raised no message, so each row yields exactly
        // one message, either from a field's leave check or from OK.
        if (shell_->prompter.messages.empty()) window->OkButton()->click();

        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{message.toStdString()});
        // The focus name in the data row is mapped to the widget that should hold the focus after
        // the refusal.
        QWidget* expected = focus == "asset"  ? static_cast<QWidget*>(window->AssetField())
                            : focus == "date" ? static_cast<QWidget*>(window->DateField()->LineEdit())
                                              : static_cast<QWidget*>(window->AmountField());
        QCOMPARE(window->focusWidget(), expected);
        // An asset ID that was refused is cleared from its field.
        if (focus == "asset") QVERIFY(window->AssetField()->text().isEmpty());
        QVERIFY(shell_->window->FormDisplayed("Asset Transaction"));
        // After a refusal the window stays open and no transaction row is written.
        QCOMPARE(shell_->file.Db().LookupInteger("SELECT COUNT(*) FROM tblTransaction"), before);
    }

    // Each other kind of transaction, entered through the window from the state of the
    // desk that offers it, posts through the core: its row, balanced journals on both
    // sides and the change it makes to the asset.
    void recordsEachTypeTheAssetAllows_data() {
        QTest::addColumn<QString>("before");  // bought, carried, pooled or frozen
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("date");  // empty for the types whose date is fixed
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("private_use");
        QTest::addColumn<QString>("to_group");
        QTest::addColumn<QString>("column");  // of the desk, after posting; empty: none
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("offered");  // a type the desk offers next; empty: none
        // Boolean columns are compared as the integer 1.
        const qint64 yes = 1;
        // Money is compared in its raw integer units, as stored in the asset's column.
        const auto dollars = [](int64_t d) { return static_cast<qint64>(Money::FromDollars(d).Raw()); };
        QTest::newRow("involuntary disposal")
            << "bought" << "Involuntary Disposal of Asset" << int(kTranInvoluntaryDisposal) << "15/01/2025"
            << "400" << "" << "" << "Asset_Sale_Amount" << dollars(400) << "";
        QTest::newRow("write-off") << "bought" << "Write Off Asset" << int(kTranWriteOff) << "15/01/2025"
                                   << "" << "" << "" << "Asset_Written_Off" << yes << "";
        QTest::newRow("revaluation") << "bought" << "Revalue Asset" << int(kTranRevalue) << "15/01/2025"
                                     << "900" << "" << "" << "Asset_Last_Revalue" << dollars(900) << "";
        QTest::newRow("cost adjustment") << "bought" << "Cost Adjustment" << int(kTranCostAdjustment) << ""
                                         << "100" << "" << "" << "Asset_SEC_YTD" << dollars(100) << "";
        QTest::newRow("tax adjustment") << "bought" << "Adjustment Transaction" << int(kTranAdjustment)
                                        << "" << "50" << "" << "" << "Asset_Adjustment_YTD" << dollars(50)
                                        << "";
        QTest::newRow("freeze") << "bought" << "Freeze Asset Depreciation" << int(kTranFreeze)
                                << "15/01/2025" << "" << "" << "" << "" << qint64{0}
                                << "Un-Freeze Asset Depreciation";
        QTest::newRow("unfreeze") << "frozen" << "Un-Freeze Asset Depreciation" << int(kTranUnfreeze)
                                  << "20/02/2025" << "" << "" << "" << "" << qint64{0}
                                  << "Freeze Asset Depreciation";
        QTest::newRow("pool assignment")
            << "bought" << "Assign Asset to Low-Value Pool" << int(kTranAssignLowValuePool) << "" << ""
            << "" << "" << "Asset_Amount_Pooled" << dollars(1'000) << "Disposal of Low Value Pooled Asset";
        QTest::newRow("pooled sale")
            << "pooled" << "Disposal of Low Value Pooled Asset" << int(kTranLowValuePoolDisposal)
            << "15/01/2025" << "300" << "" << "" << "Asset_Sale_Amount" << dollars(300) << "";
        QTest::newRow("pooled cost adjustment")
            << "pooled" << "Cost Adjustment for Pooled Asset" << int(kTranPooledCostAdjustment) << ""
            << "100" << "" << "" << "Asset_SEC_YTD" << dollars(100) << "";
        QTest::newRow("change of private use")
            << "carried" << "Change Private Use Percentage" << int(kTranChangePrivateUse) << "" << ""
            << "25" << "" << "Asset_Private_Use" << qint64{25} << "";
        QTest::newRow("change of group") << "bought" << "Change Asset Group" << int(kTranChangeGroup)
                                         << "15/01/2025" << "" << "" << "Furniture and Fittings"
                                         << "Asset_Group_Seq" << qint64{3} << "";
    }
    void recordsEachTypeTheAssetAllows() {
        QFETCH(QString, before);
        QFETCH(QString, type);
        QFETCH(int, code);
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, private_use);
        QFETCH(QString, to_group);
        QFETCH(QString, column);
        QFETCH(qint64, value);
        QFETCH(QString, offered);
        // Every row starts from a new pooling file, replacing the file that init made.
        UsePoolingFile();
        sql::Database& db = shell_->file.Db();
        if (before == "carried") {
            // Bought in 2020 and carried into this year written down to $600.
            db.Execute(
                "UPDATE tblAsset SET Asset_Date_Purchased = ?, Asset_Date_Acquired = ?, "
                "Asset_Book_OWDV = ?, Asset_Tax_OWDV = ?, Asset_Rolled = 1 WHERE Asset_Seq = ?",
                Date::FromYMD(2020, 1, 1), Date::FromYMD(2020, 1, 1), Money::FromDollars(600),
                Money::FromDollars(600), desk_);
            db.Execute("DELETE FROM tblTransaction WHERE Transaction_Asset_Seq = ?", desk_);
        } else if (before == "pooled") {
            // The desk is pooled by an assignment posted with its fixed date, or frozen on 15
            // January, so that the unfreeze of 20 February comes after it.
            QVERIFY(PostThroughTheCore("Assign Asset to Low-Value Pool", std::nullopt));
        } else if (before == "frozen") {
            QVERIFY(PostThroughTheCore("Freeze Asset Depreciation", Date::FromYMD(2025, 1, 15)));
        }

        TransactionWindow* window = app::OpenTransactionWindow(*shell_->window, desk_);
        QVERIFY(window);
        Choose(window->TypeBox(), type);
        // Choosing the type's text sets the entry's type code.
        QCOMPARE(window->Entry().Transaction().fTransactionType, code);
        // The date field is read-only exactly for the types whose date is fixed.
        QCOMPARE(window->DateField()->LineEdit()->isReadOnly(), date.isEmpty());
        if (!date.isEmpty()) {
            window->DateField()->LineEdit()->setText(date);
            Leave(window->DateField()->LineEdit());
        }
        // Each of the amount, private use and group fields is visible only for the rows that fill
        // it.
        QCOMPARE(window->AmountField()->isVisibleTo(window), !amount.isEmpty());
        if (!amount.isEmpty()) {
            window->AmountField()->clear();
            QTest::keyClicks(window->AmountField(), amount);
            Leave(window->AmountField());
        }
        QCOMPARE(window->NewPrivateUseField()->isVisibleTo(window), !private_use.isEmpty());
        if (!private_use.isEmpty()) {
            window->NewPrivateUseField()->setText(private_use);
            Leave(window->NewPrivateUseField());
        }
        QCOMPARE(window->ToGroupField()->isVisibleTo(window), !to_group.isEmpty());
        if (!to_group.isEmpty()) {
            window->ToGroupField()->setText(to_group);
            Leave(window->ToGroupField());
        }
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform), std::vector<std::string>{});
        window->OkButton()->click();
        // No message is recorded either before or after OK, so the type posts without a refusal.
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform), std::vector<std::string>{});
        QTRY_VERIFY(!shell_->window->FormDisplayed("Asset Transaction"));

        const int64_t posted = db.LookupInteger(
            "SELECT MAX(Transaction_Seq) FROM tblTransaction WHERE Transaction_Type = ? AND "
            "Transaction_Asset_Seq = ? AND Transaction_Parent_Seq = 0",
            code, desk_);
        QVERIFY(posted > 0);
        // The posted row must also be the desk's latest transaction.
        QCOMPARE(LatestTransactionOfAsset(shell_->file, desk_), posted);
        // Both the book and the tax sides have journals, and each side balances.
        for (int side : {kJournalBook, kJournalTax}) {
            const std::optional<TransactionJournals> journals =
                ReadTransactionJournals(shell_->file, posted, side);
            QVERIFY(journals);
            QCOMPARE(journals->total_debit, journals->total_credit);
        }
        if (!column.isEmpty()) {
            // The column name comes from the data row, and the stored value is read as an integer.
            QCOMPARE(db.LookupInteger("SELECT " + column.toStdString() + " FROM tblAsset WHERE Asset_Seq = ?",
                                      desk_),
                     int64_t{value});
        }
        // A fresh entry for the desk has to accept the type expected next, showing that the
        // posting changed what the desk offers.
        if (!offered.isEmpty()) {
            TransactionEntry next(shell_->file);
            QVERIFY(next.SetAsset(DeskId().toStdString()).ok);
            QVERIFY(next.SetType(offered.toStdString()).ok);
        }
    }

  private:
    // The test's file becomes a pooling register with the desk in it.
    void UsePoolingFile() {
        // The shell is destroyed before folder_ is replaced, so the old file is closed before its
        // folder goes.
        shell_.reset();
        folder_ = std::make_unique<GuiTempFolder>();
        shell_ = std::make_unique<Shell>();
        QVERIFY(shell_->window->OpenFile(QString::fromStdString(MakePoolingFile(folder_->File("P.DAT")))));
        shell_->window->show();
        desk_ = AddDesk();
        QVERIFY(desk_ > 0);
    }
    // A transaction of the desk posted without the window.
    bool PostThroughTheCore(const std::string& type, std::optional<Date> date) {
        TransactionEntry entry(shell_->file);
        // && stops at the first refusal, and the date is set only when one is given.
        const bool posted = entry.SetAsset(DeskId().toStdString()).ok && entry.SetType(type).ok &&
                            (!date || entry.SetDate(*date).ok) && entry.Ok().ok;
        // Messages raised while posting are cleared, so the test's own message checks start empty.
        shell_->prompter.messages.clear();
        return posted;
    }
    // The ID is looked up each time because desk_ changes when the pooling file replaces the first
    // one.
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
        // Messages raised while saving are cleared, so the tests' message checks start empty.
        shell_->prompter.messages.clear();
        // 0 stands for failure, which init and UsePoolingFile reject through QVERIFY(desk_ > 0).
        return saved.ok ? saved.seq : 0;
    }
    int64_t AddBankAccount() {
        TAccount account = NewAccountOfType(2);
        // The number 1-1190 is the one the preview test expects to see after the bank line is
        // moved.
        account.fAccount_Number = "1-1190";
        account.fAccount_Name = "Cheque Account 2";
        // Returns 0 when SaveAccount fails.
        return SaveAccount(shell_->file, account).ok ? account.fAccount_Seq : 0;
    }

    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;
    // Sequence of the desk in the file that is currently open.
    int64_t desk_ = 0;
};

QUILLFEN_GUI_TEST(TransactionWindowTest)

}  // namespace quillfen::test

#include "transaction_window_test.moc"
