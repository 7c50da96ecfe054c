// "Pending Balancing Charges" and the "Balancing Charge" window that settles a charge:
// a charge of 600.00 left by the sale of a press, settled against a lathe with 200.00
// taxed now, and the window's refusals with their messages and the field that gets the
// focus back.

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <string>

#include "app/balancing/balancing_charge_dialog.h"
#include "app/balancing/pending_balancing_charges_window.h"
#include "app/transactions/transaction_window.h"
#include "app/widgets/date_edit.h"
#include "app/widgets/money_edit.h"
#include "data/asset_id.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"
#include "model/assets/asset.h"
#include "model/assets/asset_screen_controls.h"
#include "model/balancing/pending_balancing_charges.h"
#include "transactions/transaction_entry.h"

namespace quillfen::test {

using app::BalancingChargeDialog;
using app::PendingBalancingChargesWindow;

namespace {

// Builds a company file with a pending balancing charge of 600.00 left by a Press, plus a Lathe
// costing 1,000.00 that can receive it, then drives the Pending Balancing Charges list and the
// Balancing Charge dialog through the shell's main window. init opens a fresh file for each test
// and adds the charge; cleanup destroys the shell before the folder that holds its file. The tests
// settle the charge through the list, check that each refusal keeps the dialog open with the focus
// on its field and nothing written, open the dialog from an involuntary disposal, and render the
// list in a separate desktop process. kBalancingChargeType is the Transaction_Type that settlement
// rows are counted under.
constexpr int kBalancingChargeType = 9;

// An office-equipment asset bought on 1 August 2024 for `dollars` ex GST.
int64_t AddAsset(CompanyFile& file, const std::string& name, int64_t dollars) {
    // Fills a new asset from group 1 and tax record 1, with purchase, acquisition and pooled dates
    // on the same day. Returns its sequence number, or 0 if the details check or the save fails,
    // so callers can assert on a positive value.
    TAsset asset(file);
    asset.New();
    asset.fAsset_Description = name;
    asset.fAsset_Group_Seq = 1;
    asset.fGroup.LoadFromFile(file, 1);
    asset.GetDepreciationDefaultsFromGroup();
    asset.fAsset_Date_Purchased = Date::FromYMD(2024, 8, 1);
    asset.fAsset_Date_Acquired = asset.fAsset_Date_Purchased;
    asset.fAsset_Date_Pooled = asset.fAsset_Date_Purchased;
    asset.fAsset_Tax_Seq = 1;
    asset.fTax.LoadFromFile(file, 1);
    asset.fAsset_Cost_Displayed = Money::FromDollars(dollars);
    // The cost is computed from the displayed figure before the details check and the save.
    asset.CalculateCost();
    if (!asset.AllDetailsEntered(AssetScreenControlsFor(asset)).ok) return 0;
    const RecordResult saved = asset.SaveToFile();
    return saved.ok ? saved.seq : 0;
}

// Sequence numbers of the two assets; 0 means the asset was not saved.
struct Register {
    int64_t press = 0;  // sold on 15/11/2024, leaving 600.00 pending until 30/06/2025
    int64_t lathe = 0;  // cost 1,000.00, bought this year
};

// The press's charge as a voluntary disposal posted it (no question on acquisition
// dates for a voluntary disposal of a business that is not large).
Register AddPendingCharge(CompanyFile& file) {
    Register r;
    r.press = AddAsset(file, "Press", 5'000);
    r.lathe = AddAsset(file, "Lathe", 1'000);
    // This raw tblBalance row is the pending charge: the press's seq and ID, its name, the sale
    // date 15/11/2024, the amount 600.00 and the due date 30/06/2025; the other columns are fixed
    // as written.
    file.Db().Execute("INSERT INTO tblBalance VALUES (?, ?, ?, 1, ?, 0, ?, ?, 3, 0)", r.press,
                      AssetIDFromSeq(file, r.press), std::string("Press"),
                      Date::FromYMD(2024, 11, 15), Money::FromDollars(600),
                      Date::FromYMD(2025, 6, 30));
    return r;
}

// Sends a FocusOut event straight to the field, so its leave handling runs without another widget
// having to take the focus.
void Leave(QWidget* field) {
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &left);
}

// Replaces the whole text as a user would, then emits editingFinished so figures tied to that
// signal update at once.
void TypeAmount(app::MoneyEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    emit field->editingFinished();
}

}  // namespace

class BalancingWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each test gets a new folder, shell and company file, shown on screen, with the pending
    // charge added.
    void init() {
        folder_ = std::make_unique<GuiTempFolder>();
        shell_ = std::make_unique<Shell>();
        QVERIFY(shell_->window->OpenFile(
            QString::fromStdString(MakeCompanyFile(folder_->File("A.DAT")))));
        shell_->window->show();
        assets_ = AddPendingCharge(shell_->file);
        QVERIFY(assets_.press > 0 && assets_.lathe > 0);
    }
    // The shell holding the open file is destroyed before the folder that contains it.
    void cleanup() {
        shell_.reset();
        folder_.reset();
    }

    // 400.00 offset to the lathe, the other 200.00 taxed now: two "Balancing Charge"
    // transactions, the charge's rows sum to 0 and it leaves the list.
    void settlesAChargeThroughTheList() {
        PendingBalancingChargesWindow* list = OpenList();
        QVERIFY(list);
        QCOMPARE(list->Table()->rowCount(), 1);
        const QStringList shown{QString::fromStdString(AssetIDFromSeq(shell_->file, assets_.press)),
                                "Press", "15/11/2024", "30/06/2025", "600.00"};
        // Column 0 is not compared; the five shown values start at column 1.
        for (int c = 0; c < shown.size(); ++c) QCOMPARE(list->Table()->item(0, c + 1)->text(), shown[c]);

        list->EditChargeButton()->click();
        BalancingChargeDialog* dialog = list->SettlementDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->FigureText("Assessable Gain:"), QString("600.00"));
        QCOMPARE(dialog->FigureText("Settlement Due Date:"), QString("30/06/2025"));
        QCOMPARE(dialog->FigureText("Transaction Date:"), QString("15/11/2024"));

        // An offset of 400 against the gain of 600 leaves 600 - 400 = 200 assessable after the
        // offset.
        TypeAmount(dialog->AmountToOffsetField(), "400");
        QCOMPARE(dialog->FigureText("Assessable Gain After Offset:"), QString("200.00"));
        dialog->EnterAssetID(0, QString::fromStdString(AssetIDFromSeq(shell_->file, assets_.lathe)));
        QVERIFY(shell_->prompter.messages.empty());
        QCOMPARE(dialog->Grid()->item(0, BalancingChargeDialog::kName)->text(), QString("Lathe"));
        QCOMPARE(dialog->Grid()->item(0, BalancingChargeDialog::kAllowed)->text(), QString("1,000.00"));
        QCOMPARE(dialog->Grid()->rowCount(), 2);  // a fresh row after the chosen one
        // Allocating 400 of the lathe's 1,000 allowed value uses the whole offset this year,
        // leaving 0.00 for next year.
        dialog->EnterChargeValue(0, "400");
        QCOMPARE(dialog->FigureText("Total allowed Charge Value of selected Assets:"), QString("1,000.00"));
        QCOMPARE(dialog->FigureText("Amount to Offset This Year:"), QString("400.00"));
        QCOMPARE(dialog->FigureText("Amount to Offset Next Year:"), QString("0.00"));

        dialog->OkButton()->click();
        QVERIFY(shell_->prompter.messages.empty());
        // QTRY polls, so a dialog that closes later through the event loop is still seen.
        QTRY_VERIFY(!list->SettlementDialog());

        sql::Database& db = shell_->file.Db();
        const std::string posted =
            "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Type = ? AND "
            "Transaction_Asset_Seq = ? AND Transaction_Date = ? AND Transaction_Balance_Offset = ?";
        // The lathe's row is dated on its purchase day, 1/08/2024, not on the sale date, and
        // carries the 400 offset.
        QCOMPARE(db.LookupInteger(posted, kBalancingChargeType, assets_.lathe,
                                  Date::FromYMD(2024, 8, 1), Money::FromDollars(400)),
                 int64_t{1});
        // The press's row for the 200 taxed now is dated on the settlement due date, 30/06/2025.
        QCOMPARE(db.LookupInteger("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Type = ? "
                                  "AND Transaction_Asset_Seq = ? AND Transaction_Date = ?",
                                  kBalancingChargeType, assets_.press, Date::FromYMD(2025, 6, 30)),
                 int64_t{1});
        // Settlement rows are negative, so the charge's rows sum to 600 - 400 - 200 = 0; the part
        // taxed now has asset seq 0.
        const std::string row = "SELECT Balance_Amount FROM tblBalance WHERE Balance_Sold_Seq = ? "
                                "AND Balance_Asset_Seq = ? AND Balance_Amount < 0";
        QCOMPARE(db.LookupCurrency(row, assets_.press, assets_.lathe), Money::FromDollars(-400));
        QCOMPARE(db.LookupCurrency(row, assets_.press, 0), Money::FromDollars(-200));
        // Once its balance is zero, the charge is no longer pending, first in the data and then in
        // the list.
        QVERIFY(ReadPendingBalancingCharges(shell_->file).empty());
        QTRY_COMPARE(list->Table()->rowCount(), 0);
    }

    // Each row names a step, the one Inform message it must cause and where the focus must land
    // afterwards.
    void refusesWithTheFocusOnTheField_data() {
        QTest::addColumn<QString>("step");  // what is done in the window
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");  // "amount" or "grid"
        QTest::newRow("the disposed asset itself")
            << "press" << "Cannot allocate asset balancing charge to itself." << "grid";
        QTest::newRow("an offset above the gain")
            << "offset 700" << "Value of the offset cannot be greater than Assessible Gain"
            << "amount";
        QTest::newRow("OK with more allocated than the offset")
            << "lathe 900" << "Allocated Balancing Charge cannot be greater than Amount to Offset."
            << "grid";
    }

    // Every refusal leaves the dialog open and the row counts of tblBalance and tblTransaction
    // unchanged.
    void refusesWithTheFocusOnTheField() {
        QFETCH(QString, step);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        PendingBalancingChargesWindow* list = OpenList();
        QVERIFY(list);
        list->SettleRow(0);
        BalancingChargeDialog* dialog = list->SettlementDialog();
        QVERIFY(dialog);
        sql::Database& db = shell_->file.Db();
        const int64_t balance_rows = db.LookupInteger("SELECT COUNT(*) FROM tblBalance");
        const int64_t transactions = db.LookupInteger("SELECT COUNT(*) FROM tblTransaction");

        // Choosing the press is refused as soon as it is entered, and 700 is refused on
        // editingFinished because it exceeds the gain of 600. The allocation of 900 is only
        // checked against the offset when OK is clicked.
        if (step == "press") {
            dialog->EnterAssetID(0, QString::fromStdString(AssetIDFromSeq(shell_->file, assets_.press)));
        } else if (step == "offset 700") {
            TypeAmount(dialog->AmountToOffsetField(), "700");
        } else {
            dialog->EnterAssetID(0, QString::fromStdString(AssetIDFromSeq(shell_->file, assets_.lathe)));
            dialog->EnterChargeValue(0, "900");
            dialog->OkButton()->click();
        }
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{message.toStdString()});
        QVERIFY(list->SettlementDialog());
        if (focus == "amount") {
            QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->AmountToOffsetField()));
        } else {
            QWidget* focused = dialog->focusWidget();
            // A grid cell editor may hold the focus, so a widget inside the grid also counts.
            QVERIFY(focused == dialog->Grid() || dialog->Grid()->isAncestorOf(focused));
            QCOMPARE(dialog->Grid()->currentRow(), 0);
        }
        QCOMPARE(db.LookupInteger("SELECT COUNT(*) FROM tblBalance"), balance_rows);
        QCOMPARE(db.LookupInteger("SELECT COUNT(*) FROM tblTransaction"), transactions);
    }

    // The arrow beside "Create Balancing Offset:" of an involuntary disposal opens the
    // window on the disposal's gain; its OK puts the reliefs back in the transaction.
    void offsetsADisposalFromTheTransactionWindow() {
        app::TransactionWindow* window = app::OpenTransactionWindow(*shell_->window, assets_.press);
        QVERIFY(window);
        const int type = window->TypeBox()->findText("Involuntary Disposal of Asset");
        QVERIFY(type >= 0);
        window->TypeBox()->setCurrentIndex(type);
        // setCurrentIndex does not emit activated, the signal for a user's choice, so it is
        // emitted here by hand.
        emit window->TypeBox()->activated(type);
        window->DateField()->LineEdit()->setText("15/01/2025");
        Leave(window->DateField()->LineEdit());
        window->AmountField()->setFocus();
        window->AmountField()->clear();
        // A sale amount of 6,000 makes the gain larger than the 100 offset typed later.
        QTest::keyClicks(window->AmountField(), "6000");
        Leave(window->AmountField());
        const Money gain = window->Entry().Transaction().fAssessableGain;
        QVERIFY(gain > Money::FromDollars(100));
        QVERIFY(!window->BalancingOffsetArrow()->isEnabled());  // until the box is ticked
        window->BalancingOffsetBox()->click();
        QVERIFY(window->BalancingOffsetArrow()->isEnabled());

        window->BalancingOffsetArrow()->click();
        BalancingChargeDialog* dialog = window->BalancingOffsetDialog();
        QVERIFY(dialog);
        // The dialog shows the transaction's own gain, formatted with the file's settings.
        QCOMPARE(dialog->FigureText("Assessable Gain:"),
                 app::MoneyText(gain, shell_->settings.Settings()));
        QCOMPARE(dialog->FigureText("Transaction Date:"), QString("15/01/2025"));
        TypeAmount(dialog->AmountToOffsetField(), "100");
        dialog->OkButton()->click();
        QVERIFY(shell_->prompter.messages.empty());
        QTRY_VERIFY(!window->BalancingOffsetDialog());
        // No receiving asset chosen: the whole offset waits for next year.
        const TransactionForm form = window->Entry().Form();
        QCOMPARE(form.this_year_relief, Money());
        QCOMPARE(form.next_year_relief, Money::FromDollars(100));
        // The amount claimable after the offset is the gain less the 100.
        QCOMPARE(form.claimable_after_offset, gain - Money::FromDollars(100));
    }

    // The list with a charge in it, drawn by the screenshot switch.
    void rendersTheList() {
        // The list is drawn by a separate desktop process, so this test has no use for the shell.
        shell_.reset();
        const std::string path = folder_->File("SHOT.DAT");
        {
            // The inner scope closes the file before the desktop process opens it.
            SilentPrompter silent;
            CompanyFile file(silent);
            QVERIFY(file.OpenFile(MakeCompanyFile(path)));
            AddPendingCharge(file);
        }
        const QString png = QString::fromStdString(folder_->File("pending.png"));
        QProcess desktop;
        // The desktop program is started with the file, the form to open and the image to write.
        desktop.start(QUILLFEN_DESKTOP, {QString::fromStdString(path), "--open",
                                         "Pending Balancing Charges", "--screenshot", png});
        // Waits at most 60 seconds; a nonzero exit code or an unreadable image fails the test.
        QVERIFY(desktop.waitForFinished(60000));
        QCOMPARE(desktop.exitCode(), 0);
        QVERIFY(!QImage(png).isNull());
    }

  private:
    // The cast gives null if the displayed form is not the list, and each caller checks for that.
    PendingBalancingChargesWindow* OpenList() {
        return qobject_cast<PendingBalancingChargesWindow*>(
            shell_->window->DisplayForm("Pending Balancing Charges"));
    }

    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;
    Register assets_;
};

QUILLFEN_GUI_TEST(BalancingWindowsTest)

}  // namespace quillfen::test

#include "balancing_windows_test.moc"
