// The "Asset Information" window over the core's asset editor: a car entered with a
// luxury car tax code posts its acquisition journals when saved; refusals tell their
// message and put the focus back on the field; an asset opened from the asset list has
// its effective life changed through the life dialog.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "app/assets/asset_list_window.h"
#include "app/assets/asset_window.h"
#include "app/assets/bulk_copy_dialog.h"
#include "app/assets/life_change_dialog.h"
#include "app/transactions/journal_preview_dialog.h"
#include "app/widgets/look_for_edit.h"
#include "app/widgets/pick_lists.h"
#include "app/widgets/select_from_list_dialog.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen::test {

using app::AssetWindow;
using app::JournalPreviewDialog;
using Kind = RecordingPrompter::Kind;

// Qt Test runs each private slot as one test, with init before it and cleanup after it, so every
// test starts from a freshly made company file and a fresh shell. The helpers act on screen_, the
// screen the test opened last.
class AssetWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Makes a new company file in a temporary folder, opens it in a shell started with bulk copy
    // off, and makes the shell's window the active one.
    void init();
    // Releases the screen pointer, then the shell, then the folder.
    void cleanup();
    void aCarWithALuxuryCarCodePostsItsAcquisitionJournals();
    void refusalsTellAndSendTheFocusBack();
    void aLifeIsChangedThroughTheLifeDialogOfAnAssetOpenedFromTheList();
    void anUnmatchedLookupOpensItsFinder();
    void copyBarcodeAndDeleteActOnTheSavedAsset();
    void methodArrowsSwitchANewZealandAssetsMethod();
    void bulkCopyMakesTheCopiesAndClosesTheScreen();
    // Supplies the two rows that deleteFollowsTheMaintenanceSwitch runs with: the switch, the
    // message expected and whether the asset ends up deleted.
    void deleteFollowsTheMaintenanceSwitch_data();
    void deleteFollowsTheMaintenanceSwitch();
    void aHeaderHasOnlyItsNameAndNotes();
    void screenshotShowsAnAssetWithItsFigures();

  private:
    // Opens the asset screen and keeps it in screen_, so that Type, Choose and Text act on it; the
    // tests open a blank new asset with 0 and an existing one with its sequence number.
    AssetWindow* OpenScreen(int64_t asset_seq = 0);
    // Types into a field and leaves it, as a person tabbing on would.
    void Type(const char* column, const QString& text);
    // Chooses an entry of a list, as a person picking it would.
    void Choose(const char* column, const QString& entry);
    // Text of a line edit column, or a "(no field …)" string when the column is not a line edit,
    // so that a failing QCOMPARE names the column instead of dereferencing null.
    QString Text(const char* column) const;
    // Text of the newest message the recording prompter has taken, or an empty string if none has
    // been shown yet.
    QString LastMessage() const;
    // The key of the "Asset Acquisition" transaction of an asset.
    int64_t Acquisition(int64_t asset_seq);
    // A press carried into this year by a year end, written down to $3,000.
    int64_t CarriedPress();

    // The temporary folder that holds the company file and the screenshot.
    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;
    // Path of the company file, kept so that tests which restart the shell can open the same file
    // again.
    std::string path_;
    // Not owned: the screen belongs to the shell's window, so cleanup only clears the pointer.
    AssetWindow* screen_ = nullptr;
};

// The year 1 July 2023 - 30 June 2024 of a business that is not a small business entity.
void AssetWindowTest::init() {
    folder_ = std::make_unique<GuiTempFolder>();
    // Copy makes one copy on the screen here; the bulk copy test starts without that.
    StartupOptions options;
    // Tests that need the bulk copy dialog build their own shell with the default options.
    options.bulk_copy = false;
    shell_ = std::make_unique<Shell>(options);
    // The returned path is kept in path_ for reopening after a restart.
    path_ = MakeCompanyFile(folder_->File("ACME.DAT"), 2024, false);
    QVERIFY(shell_->window->OpenFile(QString::fromStdString(path_)));
    shell_->window->show();
    // Makes the window active, which the focus checks in the refusal test rely on.
    QApplication::setActiveWindow(shell_->window.get());
}

void AssetWindowTest::cleanup() {
    // Cleared before the shell goes, because the screen dies with the shell's window.
    screen_ = nullptr;
    // The shell, which has the company file open, is released before the folder that holds that
    // file.
    shell_.reset();
    folder_.reset();
}

AssetWindow* AssetWindowTest::OpenScreen(int64_t asset_seq) {
    // An asset_seq of 0 gives a blank new asset.
    screen_ = app::OpenAssetScreen(*shell_->window, asset_seq);
    return screen_;
}

void AssetWindowTest::Type(const char* column, const QString& text) {
    // Fails the test with the column's name if the column is not a line edit.
    auto* field = qobject_cast<QLineEdit*>(screen_->Field(column));
    QVERIFY2(field, column);
    // Selecting everything first makes the typing replace the old text rather than add to it.
    field->selectAll();
    if (text.isEmpty()) {
        // An empty text is typed as Backspace over the selection, which clears the field.
        QTest::keyClick(field, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(field, text);
    }
    // Leaving is sent as a FocusOut event straight to the field, so the field's checks run on
    // leaving whatever the window's focus state is.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

void AssetWindowTest::Choose(const char* column, const QString& entry) {
    auto* box = qobject_cast<QComboBox*>(screen_->Field(column));
    QVERIFY2(box, column);
    const int index = box->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    // A programmatic setCurrentIndex does not emit activated, which Qt emits only for a user's
    // choice, so the signal is emitted by hand to run the screen's choice handling.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QString AssetWindowTest::Text(const char* column) const {
    auto* field = qobject_cast<QLineEdit*>(screen_->Field(column));
    return field ? field->text() : QString("(no field %1)").arg(column);
}

QString AssetWindowTest::LastMessage() const {
    const auto& messages = shell_->prompter.messages;
    // Messages are appended in order, so back() is the newest.
    return messages.empty() ? QString() : QString::fromStdString(messages.back().text);
}

int64_t AssetWindowTest::Acquisition(int64_t asset_seq) {
    // One row is expected per asset; this returns its Transaction_Seq, which joins the asset's
    // journals in tblJournal.
    return shell_->file.Db().LookupInteger(
        "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
        "Transaction_Type = 1",
        asset_seq);
}

void AssetWindowTest::aCarWithALuxuryCarCodePostsItsAcquisitionJournals() {
    AssetWindow* screen = OpenScreen();
    QVERIFY(screen);
    // The screen sits inside an MDI subwindow, and the subwindow carries the title.
    QCOMPARE(screen->parentWidget()->windowTitle(), QString("Asset Information"));
    QCOMPARE(screen->Pages()->currentIndex(), int(AssetWindow::kProfile));

    Type("Asset_Description", "Hatch");
    // The group lookup completes the name from its first letters.
    Type("Asset_Group_Seq", "mot");
    QCOMPARE(Text("Asset_Group_Seq"), QString("Motor Vehicles"));
    // A motor vehicle group shows its vehicle check boxes.
    QVERIFY(!screen->Field("Asset_Fuel_Efficient")->isHidden());
    // The capital works box stays hidden for this group.
    QVERIFY(screen->Field("Asset_Capital_Works")->isHidden());

    screen->Pages()->setCurrentIndex(AssetWindow::kAcquisition);
    QCOMPARE(screen->Pages()->currentIndex(), int(AssetWindow::kAcquisition));
    Type("Asset_Date_Purchased", "01/08/2023");
    Type("Asset_Cost_Displayed", "70000");
    Type("Asset_Tax_Seq", "car");
    QCOMPARE(Text("Asset_Tax_Seq"), QString("CAR"));
    // Ticking the box makes the $70,000 count as GST inclusive: 70,000 ÷ 11 = 6,363.64 of GST,
    // leaving 63,636.36 net.
    qobject_cast<QCheckBox*>(screen->Field("Asset_Tax_Inclusive"))->click();

    // $70,000 including GST and under the luxury car threshold of $76,950: $6,363.64
    // of GST, of which only $6,191.64 falls within the car limit of $68,108.
    const TAsset& car = screen->Editor().Asset();
    QCOMPARE(car.fAsset_Cost_Displayed, Money::FromDollars(70'000));
    QCOMPARE(car.fAsset_Tax_Value, *Money::Parse("6363.64"));
    QCOMPARE(screen->findChild<QLabel*>("CarLimit")->text(), QString("68,108.00"));
    QCOMPARE(screen->findChild<QLabel*>("LCTThreshold")->text(), QString("76,950.00"));
    QCOMPARE(screen->findChild<QLabel*>("TaxValue")->text(), QString("6,363.64"));
    // Acquired is filled from the purchased date typed above.
    QCOMPARE(Text("Asset_Date_Acquired"), QString("01/08/2023"));
    // The group's settings: 8 years by Diminishing Value, 25 %, shown with the year's
    // depreciation as the engine works it out.
    auto* tax_method = qobject_cast<QComboBox*>(screen->Field("Asset_Tax_Depreciation_Method"));
    QCOMPARE(tax_method->currentText(), QString("Diminishing Value"));
    // The rates shown fit 200 divided by the life: 8 years gives 25.00, and later 6 years gives
    // 33.33.
    QCOMPARE(Text("Asset_Tax_Depreciation_Life"), QString("8.00"));
    QCOMPARE(Text("Asset_Tax_Depreciation_Rate"), QString("25.00"));
    // The car's cost net of GST, 63,636.36, at 25 % for 335 of the year's 366 days.
    QCOMPARE(screen->YearFiguresLabel(kBookSide)->text(), QString("14,561.60"));
    // Within the car limit and without private use the tax side depreciates the same.
    QCOMPARE(screen->YearFiguresLabel(kTaxSide)->text(), QString("14,561.60"));

    // Before saving, Journals previews the acquisition's book lines: the bank pays
    // the whole price, the asset takes the cost net of GST.
    screen->Button("&Journals")->click();
    // The dialog is a child of the screen and stays open after click returns, so it can be read
    // here.
    auto* preview = screen->findChild<JournalPreviewDialog*>();
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QString("Transaction Journal"));
    std::vector<std::string> previewed;
    for (const auto& line : preview->Lines()) {
        // Lines with neither a debit nor a credit are skipped, leaving only the three postings.
        if (line.debit.IsZero() && line.credit.IsZero()) continue;
        previewed.push_back(line.account_number + " " + line.debit.ToFixedString(2) + " " +
                            line.credit.ToFixedString(2));
    }
    const std::vector<std::string> previewed_expected = {
        "1-1100 0.00 70000.00", "1-2100 63636.36 0.00", "1-3200 6363.64 0.00"};
    QCOMPARE(previewed, previewed_expected);
    // Rejecting the preview posts nothing; the journals are written only on saving.
    preview->reject();

    screen->Button("&OK")->click();
    // OK saves the asset and closes the screen; the count reaches 0 once it has gone.
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);

    const int64_t seq = shell_->file.Db().LookupInteger(
        "SELECT Asset_Seq FROM tblAsset WHERE Asset_Description = 'Hatch'");
    QVERIFY(seq > 0);
    const int64_t acquisition = Acquisition(seq);
    QVERIFY(acquisition > 0);
    std::vector<std::string> lines;
    // Journal_Order > 0 keeps only the ordered lines; sorting by Journal_Book_Tax puts the book
    // side (0) ahead of the tax side.
    auto st = shell_->file.Db().Prepare(
        "SELECT j.Journal_Book_Tax, COALESCE(a.Account_Number, ''), j.Journal_DR, j.Journal_CR "
        "FROM tblJournal j LEFT JOIN tblAccount a ON a.Account_Seq = j.Journal_Account_Seq "
        "WHERE j.Journal_Transaction_Seq = ? AND j.Journal_Order > 0 "
        "ORDER BY j.Journal_Book_Tax, j.Journal_Order, j.Journal_Seq",
        acquisition);
    while (st.Step()) {
        lines.push_back(std::string(st.Int(0) == 0 ? "book " : "tax ") + st.Text(1) + " " +
                        st.GetMoney(2).ToFixedString(2) + " " + st.GetMoney(3).ToFixedString(2));
    }
    // The tax side repeats the book lines and then moves 6,363.64 − 6,191.64 = 172.00, the GST on
    // the price above the car limit, out of 1-3200 and into 1-3300.
    const std::vector<std::string> expected = {
        "book 1-1100 0.00 70000.00", "book 1-2100 63636.36 0.00", "book 1-3200 6363.64 0.00",
        "tax 1-1100 0.00 70000.00",  "tax 1-2100 63636.36 0.00",  "tax 1-3200 6363.64 0.00",
        "tax 1-3200 0.00 172.00",    "tax 1-3300 172.00 0.00",
    };
    QCOMPARE(lines, expected);
}

void AssetWindowTest::refusalsTellAndSendTheFocusBack() {
    AssetWindow* screen = OpenScreen();
    QVERIFY(screen);
    // Focus checks only hold once the window is truly active.
    QVERIFY(QTest::qWaitForWindowActive(shell_->window.get()));

    // Turning the page without a name keeps the first page, focus on the name.
    screen->Pages()->setCurrentIndex(AssetWindow::kAcquisition);
    QCOMPARE(screen->Pages()->currentIndex(), int(AssetWindow::kProfile));
    QCOMPARE(LastMessage(), QString("Please enter the Asset Name."));
    QTRY_COMPARE(QApplication::focusWidget(), screen->Field("Asset_Description"));

    Type("Asset_Description", "Copier");
    Type("Asset_Group_Seq", "Office");
    screen->Pages()->setCurrentIndex(AssetWindow::kAcquisition);
    Type("Asset_Date_Purchased", "01/08/2023");
    Type("Asset_Cost_Displayed", "5000");

    struct Refusal {
        const char* column;
        QString typed;
        QString message;
    };
    // Each refusal names a column, the value typed into it, and the message that value must bring.
    const std::vector<Refusal> refusals = {
        {"Asset_Tax_Depreciation_Life", "300.01", "The Effective Life cannot be greater than 300 years"},
        {"Asset_Book_Depreciation_Life", "0", "The Effective Life must be a positive number."},
        {"Asset_Date_Purchased", "01/07/2024",
         "The date you have entered is after the financial year end date and may be in error."},
    };
    for (const Refusal& r : refusals) {
        // The value before the refusal is kept so it can be typed back afterwards and the next
        // case starts from a valid screen.
        const QString before = Text(r.column);
        Type(r.column, r.typed);
        QCOMPARE(LastMessage(), r.message);
        // The typing stays for the person to mend; the record keeps its value.
        QCOMPARE(Text(r.column), r.typed);
        // The focus goes back after the message, so it is waited for rather than checked at once.
        QTRY_COMPARE(QApplication::focusWidget(), screen->Field(r.column));
        Type(r.column, before);
    }
    // 5.0 is the tax life that was typed back after its refusal, which shows the refused 300.01
    // never reached the record.
    QCOMPARE(screen->Editor().Asset().fAsset_Tax_Depreciation_Life, 5.0);

    // A life that only looks wrong is warned of and taken.
    Type("Asset_Book_Depreciation_Life", "1.8");
    QCOMPARE(LastMessage(),
             QString("The Effective Life of this asset is less than 2 years and may be in error."));
    QCOMPARE(screen->Editor().Asset().fAsset_Book_Depreciation_Life, 1.8);

    // Cancel while a field holds a refused value closes without a word.
    const size_t told = shell_->prompter.messages.size();
    // setText sends no focus-out, so the refused 999 is never checked before Cancel.
    qobject_cast<QLineEdit*>(screen->Field("Asset_Tax_Depreciation_Life"))->setText("999");
    screen->Button("&Cancel")->click();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    QCOMPARE(shell_->prompter.messages.size(), told);
    // Nothing was saved, so the file still has no assets.
    QCOMPARE(shell_->file.Db().LookupInteger("SELECT COUNT(*) FROM tblAsset"), int64_t{0});
}

int64_t AssetWindowTest::CarriedPress() {
    // Entered through the screen, then marked as a year end leaves it: rolled, with the
    // postings of the years before gone.
    AssetWindow* screen = OpenScreen();
    Type("Asset_Description", "Press");
    Type("Asset_Group_Seq", "Office");
    screen->Pages()->setCurrentIndex(AssetWindow::kAcquisition);
    // A purchase two years back, so that after the roll and the deletions below the asset reads as
    // carried from before this year.
    Type("Asset_Date_Purchased", "15/08/2021");
    Type("Asset_Cost_Displayed", "5000");
    // Written off in full at purchase unless told otherwise, as the year allowed.
    Choose("Asset_Tax_Depreciation_Method", "Diminishing Value");
    // The opening written-down value is set to 3,000 on both the book side and the tax side.
    Type("Asset_Book_OWDV", "3000");
    Type("Asset_Tax_OWDV", "3000");
    // Callers wait for the open window count to reach 0 before using the list or opening the
    // screen again.
    screen->Button("&OK")->click();
    sql::Database& db = shell_->file.Db();
    const int64_t seq = db.LookupInteger("SELECT Asset_Seq FROM tblAsset WHERE Asset_Description = 'Press'");
    // The asset is flagged as rolled directly in the database.
    db.Execute("UPDATE tblAsset SET Asset_Rolled = 1 WHERE Asset_Seq = ?", seq);
    // Journals and transactions dated up to 30 June 2023, the end of the year before, are removed,
    // just as a year end would leave them.
    db.Execute("DELETE FROM tblJournal WHERE Journal_Date <= ?", Date::FromYMD(2023, 6, 30));
    db.Execute("DELETE FROM tblTransaction WHERE Transaction_Date <= ?", Date::FromYMD(2023, 6, 30));
    return seq;
}

void AssetWindowTest::aLifeIsChangedThroughTheLifeDialogOfAnAssetOpenedFromTheList() {
    const int64_t press = CarriedPress();
    QVERIFY(press > 0);
    // The screen closed by OK in CarriedPress has to be gone before the list is used.
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);

    auto* list = qobject_cast<app::AssetListWindow*>(shell_->window->DisplayForm("Asset List"));
    QVERIFY(list);
    // The press is the only asset in the file, so it is the last row of the list.
    list->Table()->selectRow(list->Table()->model()->rowCount() - 1);
    list->EditButton()->click();
    // DisplayForm hands back the screen the Edit button opened.
    screen_ = qobject_cast<AssetWindow*>(shell_->window->DisplayForm("Asset Information"));
    QVERIFY(screen_);
    QCOMPARE(screen_->Editor().Asset().fAsset_Seq, press);
    QCOMPARE(Text("Asset_Description"), QString("Press"));
    // Carried from an earlier year: the depreciation is read-only, with life arrows.
    screen_->Pages()->setCurrentIndex(AssetWindow::kAcquisition);
    QVERIFY(!screen_->LifeArrow(kTaxSide)->isHidden());
    QCOMPARE(Text("Asset_Tax_OWDV"), QString("3,000.00"));

    // 6 years: recorded from this year on (the dialog stays open), then OK again closes.
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<app::LifeChangeDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Changes in Effective Life (Years)"));
        // The grid starts with one row, the life the asset already has.
        QCOMPARE(dialog->Grid()->rowCount(), 1);
        dialog->NewLifeField()->setText("6");
        dialog->OkButton()->click();
        // The first OK records 6 years as a new row starting 01/07/2023, the first day of this
        // year, and leaves the dialog open.
        QCOMPARE(dialog->Grid()->rowCount(), 2);
        QCOMPARE(dialog->Grid()->item(1, 0)->text(), QString("6.00"));
        QCOMPARE(dialog->Grid()->item(1, 1)->text(), QString("01/07/2023"));
        dialog->OkButton()->click();
    });
    screen_->LifeArrow(kTaxSide)->click();
    // click() returns only after the dialog has closed, so the new life already shows.
    QCOMPARE(Text("Asset_Tax_Depreciation_Life"), QString("6.00"));
    QCOMPARE(Text("Asset_Tax_Depreciation_Rate"), QString("33.33"));

    screen_->Button("&OK")->click();
    QTRY_VERIFY(!shell_->window->FormDisplayed("Asset Information"));
    sql::Database& db = shell_->file.Db();
    // Two tax-side life rows: the original life and the 6-year change.
    QCOMPARE(db.LookupInteger("SELECT COUNT(*) FROM tblLife WHERE Life_Asset_Seq = ? AND "
                              "Life_Book_Tax = 1",
                              press),
             int64_t{2});
    QCOMPARE(db.LookupString("SELECT History_Description FROM tblHistory WHERE History_Asset_Seq "
                             "= ? AND History_Description LIKE 'Change in Effective Life%'",
                             press),
             std::string("Change in Effective Life for tax to 6.00 years"));
}

void AssetWindowTest::anUnmatchedLookupOpensItsFinder() {
    sql::Database& db = shell_->file.Db();
    // A card named Hobart that the location lookup can find; its row id is what the asset should
    // end up holding.
    db.Execute("INSERT INTO tblCard (Card_Type, Card_Name, Card_First_Name) VALUES (1, 'Hobart', '')");
    const int64_t hobart = db.LastInsertRowId();
    AssetWindow* screen = OpenScreen();
    Type("Asset_Description", "Copier");
    Type("Asset_Group_Seq", "Office");
    screen->Pages()->setCurrentIndex(AssetWindow::kDetails);
    QCOMPARE(screen->Pages()->currentIndex(), int(AssetWindow::kDetails));

    // No location starts with "Depot": "Select from List" opens and Hobart is chosen.
    {
        // While this runner is in scope, the finder that the lookup opens is run by the lambda
        // instead of waiting for a person; the lambda types "hob", presses Select and returns the
        // dialog's result.
        app::ScopedPickDialogRunner runner([](QDialog& dialog) {
            auto& pick = dynamic_cast<app::SelectFromListDialog&>(dialog);
            dialog.show();
            QTest::keyClicks(pick.LookForField(), "hob");
            pick.SelectButton()->click();
            return dialog.result();
        });
        // Leaving the field with "Depot", which matches no location, opens the finder.
        Type("Asset_Location_Seq", "Depot");
    }
    QCOMPARE(screen->Editor().Asset().fAsset_Location_Seq, hobart);
    QCOMPARE(Text("Asset_Location_Seq"), QString("Hobart"));

    // Closing the finder undoes the typing.
    {
        // This runner closes the finder at once with Rejected.
        app::ScopedPickDialogRunner runner([](QDialog&) { return int(QDialog::Rejected); });
        Type("Asset_Location_Seq", "Zeehan");
    }
    // Both the record and the field keep Hobart: the rejected finder undoes "Zeehan".
    QCOMPARE(screen->Editor().Asset().fAsset_Location_Seq, hobart);
    QCOMPARE(Text("Asset_Location_Seq"), QString("Hobart"));
}

void AssetWindowTest::copyBarcodeAndDeleteActOnTheSavedAsset() {
    const int64_t press = CarriedPress();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    sql::Database& db = shell_->file.Db();

    // Copying a new asset, or one carried from an earlier year, is refused.
    AssetWindow* screen = OpenScreen();
    // A blank new asset has nothing to copy.
    screen->Button("Cop&y")->click();
    QCOMPARE(LastMessage(), QString("Please select an Asset for Copying."));
    screen->OpenAsset(press);
    screen->Button("Cop&y")->click();
    QCOMPARE(LastMessage(), QString("Historical assets cannot be copied after processing End of Year."));
    // The rolled flag is cleared in the database so the press can be copied.
    db.Execute("UPDATE tblAsset SET Asset_Rolled = 0 WHERE Asset_Seq = ?", press);

    // A copy takes the next number and keeps the rest until it is saved.
    screen->OpenAsset(0);
    screen->OpenAsset(press);
    screen->Button("Cop&y")->click();
    // The press holds ID 1; the copy takes the next number, padded to ten digits.
    QCOMPARE(Text("Asset_ID"), QString("0000000002"));
    QCOMPARE(Text("Asset_Description"), QString("Press"));
    QCOMPARE(screen->Pages()->currentIndex(), int(AssetWindow::kProfile));
    Type("Asset_Description", "Second press");
    screen->Button("&OK")->click();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    const int64_t copy = db.LookupInteger(
        "SELECT Asset_Seq FROM tblAsset WHERE Asset_Description = 'Second press'");
    QVERIFY(copy > 0);

    // The barcode list takes the asset; a second time only when the person says so.
    screen = OpenScreen(copy);
    // The scripted No answers the question asked by the second Barcode press; the first press only
    // reports what it did.
    shell_->prompter.Script({Prompter::Answer::No});
    screen->Button("&Barcode")->click();
    QCOMPARE(LastMessage(), QString("Asset 0000000002 added to Barcode list.\nThere are now 1 "
                                    "Barcode labels selected for printing."));
    screen->Button("&Barcode")->click();
    QCOMPARE(LastMessage(),
             QString("This asset is already selected for printing. Do you want to add it anyway?"));
    // One label: the No kept the asset from being added a second time.
    QCOMPARE(db.LookupInteger("SELECT COUNT(*) FROM tblLabel"), int64_t{1});

    // Delete asks first: No keeps the asset and the screen, Yes deletes and closes.
    shell_->prompter.Script({Prompter::Answer::No, Prompter::Answer::Yes});
    screen->Button("&Delete")->click();
    QCOMPARE(LastMessage(), QString("Are you sure you want to delete this asset?"));
    QVERIFY(shell_->window->FormDisplayed("Asset Information"));
    screen->Button("&Delete")->click();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    // The copy counts as gone once no row with that sequence has Asset_Deleted = 0.
    QCOMPARE(db.LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_Seq = ? AND "
                              "Asset_Deleted = 0",
                              copy),
             int64_t{0});
}

void AssetWindowTest::methodArrowsSwitchANewZealandAssetsMethod() {
    const int64_t press = CarriedPress();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    AssetWindow* screen = OpenScreen(press);
    screen->Pages()->setCurrentIndex(AssetWindow::kAcquisition);
    // An Australian file has no method arrows.
    QVERIFY(screen->MethodArrow(kTaxSide)->isHidden());
    QVERIFY(screen->MethodArrow(kBookSide)->isHidden());
    screen->Button("&Cancel")->click();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);

    // The country index is changed and the settings reloaded, so the next screen opened reads the
    // new country.
    shell_->file.Db().Execute("UPDATE tblSystem SET System_Country_Index = 173");
    shell_->file.LoadSystemSettings();
    screen = OpenScreen(press);
    screen->Pages()->setCurrentIndex(AssetWindow::kAcquisition);
    QToolButton* arrow = screen->MethodArrow(kTaxSide);
    QVERIFY(!arrow->isHidden());
    QVERIFY(!screen->MethodArrow(kBookSide)->isHidden());
    auto* method = qobject_cast<QComboBox*>(screen->Field("Asset_Tax_Depreciation_Method"));
    QVERIFY(method);
    // The method box is disabled for a carried asset, which leaves the arrow as the only way to
    // change the method.
    QVERIFY(!method->isEnabled());
    const QString year_before = screen->YearFiguresLabel(kTaxSide)->text();

    // No for the first arrow press, Yes for the second.
    shell_->prompter.Script({Prompter::Answer::No, Prompter::Answer::Yes});
    arrow->click();
    // endsWith is used because the question has other text ahead of it.
    QVERIFY(LastMessage().endsWith("Do you want to change Depreciation Method from Diminishing Value "
                                   "to Prime Cost?"));
    // After No, the method stays as it was.
    QCOMPARE(method->currentText(), QString("Diminishing Value"));
    arrow->click();
    QCOMPARE(method->currentText(), QString("Prime Cost"));
    // The year's depreciation is worked out again for the new method.
    QVERIFY(screen->YearFiguresLabel(kTaxSide)->text() != year_before);
    screen->Button("&OK")->click();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    sql::Database& db = shell_->file.Db();
    // The change is saved to the asset row.
    QCOMPARE(db.LookupInteger("SELECT Asset_Tax_Depreciation_Method FROM tblAsset WHERE Asset_Seq = ?", press),
             int64_t{kMethodPrimeCost});
    QCOMPARE(db.LookupString("SELECT History_Description FROM tblHistory WHERE History_Asset_Seq = ? "
                             "ORDER BY History_Seq DESC LIMIT 1",
                             press),
             std::string("Change of depreciation method for Tax from Diminishing Value to Prime Cost"));
}

void AssetWindowTest::bulkCopyMakesTheCopiesAndClosesTheScreen() {
    const int64_t press = CarriedPress();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    sql::Database* db = &shell_->file.Db();
    // Unrolling lets the press be copied; the serial number SN-009 gives the bulk copy something
    // to count on from.
    db->Execute("UPDATE tblAsset SET Asset_Rolled = 0, Asset_Serial_No = 'SN-009' WHERE Asset_Seq = ?",
                press);
    // The program as it starts by default: with "BULKCOPY".
    shell_.reset();
    shell_ = std::make_unique<Shell>();
    QVERIFY(shell_->window->OpenFile(QString::fromStdString(path_)));
    shell_->window->show();
    // The old shell's database went with it, so the pointer has to be taken again from the new
    // shell.
    db = &shell_->file.Db();
    const int64_t assets_before = db->LookupInteger("SELECT COUNT(*) FROM tblAsset");

    // A new asset cannot be copied: no window opens.
    AssetWindow* screen = OpenScreen();
    screen->Button("Cop&y")->click();
    QCOMPARE(LastMessage(), QString("Please select an Asset for Copying."));

    // Cancel copies nothing and keeps the screen.
    screen->OpenAsset(press);
    // Set inside the lambda, which shows the dialog really opened during the click.
    bool shown = false;
    QTimer::singleShot(0, this, [&shown] {
        auto* dialog = qobject_cast<app::BulkCopyDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shown = true;
        QCOMPARE(dialog->windowTitle(), QString("Copy Asset"));
        // Dialog defaults: one copy, default ID, name left as is, serial counted on, and the
        // picture copied.
        QCOMPARE(dialog->CopiesField()->value(), 1);
        QCOMPARE(dialog->IdRuleBox()->currentText(), QString("Use default"));
        QCOMPARE(dialog->NameRuleBox()->currentText(), QString("Leave as is"));
        QCOMPARE(dialog->SerialRuleBox()->currentText(), QString("Increment Serial Number"));
        QVERIFY(dialog->Tick(CopiedField::Picture)->isChecked());
        dialog->reject();
    });
    screen->Button("Cop&y")->click();
    QVERIFY(shown);
    QVERIFY(shell_->window->FormDisplayed("Asset Information"));
    QCOMPARE(db->LookupInteger("SELECT COUNT(*) FROM tblAsset"), assets_before);

    // Three copies counted by their IDs, with the serial number counted on.
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<app::BulkCopyDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->CopiesField()->setValue(3);
        dialog->IdRuleBox()->setCurrentText("Increment Asset ID");
        dialog->NameRuleBox()->setCurrentText("Append Name with a counter");
        dialog->accept();
    });
    // Accepting the dialog makes the copies and closes the asset screen.
    screen->Button("Cop&y")->click();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    QCOMPARE(db->LookupInteger("SELECT COUNT(*) FROM tblAsset"), assets_before + 3);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Press-1", "SN-010"}, {"Press-2", "SN-011"}, {"Press-3", "SN-012"}};
    // The copies have IDs 2, 3 and 4; each name gets a counter from 1 and each serial counts on
    // from SN-009.
    for (int i = 0; i < 3; ++i) {
        const std::string id = std::to_string(2 + i);
        QCOMPARE(db->LookupString("SELECT Asset_Description FROM tblAsset WHERE Asset_ID = ?", id),
                 expected[static_cast<size_t>(i)].first);
        QCOMPARE(db->LookupString("SELECT Asset_Serial_No FROM tblAsset WHERE Asset_ID = ?", id),
                 expected[static_cast<size_t>(i)].second);
    }
}

void AssetWindowTest::deleteFollowsTheMaintenanceSwitch_data() {
    QTest::addColumn<bool>("maintenance");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("a normal run keeps an asset of an earlier year")
        << false << "This Asset was entered prior to current financial year and cannot be deleted."
        << false;
    QTest::newRow("maintenance deletes it after the question")
        << true << "Are you sure you want to delete this asset?" << true;
}

void AssetWindowTest::deleteFollowsTheMaintenanceSwitch() {
    // maintenance chooses how the shell is restarted; message and deleted are what the Delete
    // press must bring.
    QFETCH(bool, maintenance);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    const int64_t press = CarriedPress();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    // The program started again with or without the switch.
    shell_.reset();
    StartupOptions options;
    options.maintenance = maintenance;
    shell_ = std::make_unique<Shell>(options);
    QVERIFY(shell_->window->OpenFile(QString::fromStdString(path_)));
    shell_->window->show();

    AssetWindow* screen = OpenScreen(press);
    QVERIFY(screen);
    // The Yes answers the delete question if one is asked; the normal run refuses before any
    // question.
    shell_->prompter.Script({Prompter::Answer::Yes});
    screen->Button("&Delete")->click();
    QCOMPARE(LastMessage(), message);
    QCOMPARE(shell_->file.Db().LookupInteger(
                 "SELECT COUNT(*) FROM tblAsset WHERE Asset_Seq = ? AND Asset_Deleted = 0", press),
             int64_t{deleted ? 0 : 1});
    // A deleted asset closes the screen; a refused delete leaves it open.
    if (deleted) {
        QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    } else {
        QVERIFY(shell_->window->FormDisplayed("Asset Information"));
    }
}

void AssetWindowTest::aHeaderHasOnlyItsNameAndNotes() {
    AssetWindow* screen = OpenScreen();
    // Choosing Header hides every page except the notes, along with the group field and the
    // Journals button.
    Choose("Asset_Asset_Type", "Header");
    QTabWidget* pages = screen->Pages();
    for (int page : {AssetWindow::kAcquisition, AssetWindow::kDetails, AssetWindow::kService,
                     AssetWindow::kInsurance}) {
        QVERIFY(!pages->isTabVisible(page));
    }
    QVERIFY(pages->isTabVisible(AssetWindow::kNotes));
    QVERIFY(screen->Field("Asset_Group_Seq")->isHidden());
    QVERIFY(screen->Button("&Journals")->isHidden());
    Type("Asset_Description", "Vans");
    // The notes page can be reached with only a name typed.
    pages->setCurrentIndex(AssetWindow::kNotes);
    QCOMPARE(pages->currentIndex(), int(AssetWindow::kNotes));
    screen->Button("&OK")->click();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    // The header is saved as a row with Asset_Asset_Type = 0.
    QCOMPARE(shell_->file.Db().LookupInteger(
                 "SELECT COUNT(*) FROM tblAsset WHERE Asset_Asset_Type = 0 AND "
                 "Asset_Description = 'Vans'"),
             int64_t{1});
}

void AssetWindowTest::screenshotShowsAnAssetWithItsFigures() {
    CarriedPress();
    QTRY_COMPARE(shell_->OpenWindowCount(), 0);
    // The desktop run opens the file for itself alone.
    shell_.reset();
    const QString png = QString::fromStdString(folder_->File("asset.png"));
    QProcess desktop;
    // The desktop program opens the file on the Asset Information screen for asset 1 and writes a
    // screenshot to png.
    desktop.start(QUILLFEN_DESKTOP, {QString::fromStdString(path_), "--open", "Asset Information",
                                     "--asset", "1", "--screenshot", png});
    // Waits up to 60 seconds for the program to finish.
    QVERIFY(desktop.waitForFinished(60000));
    // On a non-zero exit, the failure message carries the program's standard error.
    QVERIFY2(desktop.exitCode() == 0, desktop.readAllStandardError().constData());
    const QImage image(png);
    // The screenshot has to exist, and at 1280 × 860.
    QCOMPARE(image.size(), QSize(1280, 860));
}

QUILLFEN_GUI_TEST(AssetWindowTest)

}  // namespace quillfen::test

#include "asset_window_test.moc"
