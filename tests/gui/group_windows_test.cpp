// The group windows: a new group entered through the list and the entry window (rate
// and life derived as they are typed, accounts changed through the chooser), OK's
// refusals with the field that gets the focus, the rate field's check on leaving, a
// group with assets that keeps its type and cannot be deleted.

#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QProcess>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

#include "app/records/group_entry_window.h"
#include "app/records/group_list_window.h"
#include "app/widgets/drop_down_cell.h"
#include "app/widgets/look_for_edit.h"
#include "app/widgets/money_edit.h"
#include "app/widgets/pick_lists.h"
#include "app/widgets/row_arrow.h"
#include "app/widgets/select_from_list_dialog.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

using app::GroupEntryMode;
using app::GroupEntryWindow;
using app::GroupListWindow;

// QtTest runs init before each test slot and cleanup after it, so each test gets a fresh folder,
// Shell and GROUPS.DAT.
class GroupWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void aNewGroupIsEnteredThroughTheList();
    void okRefusesWithTheFieldInFocus();
    void rateAndLifeAreCheckedAsTheyAreLeftAndTyped();
    void aGroupWithAssetsKeepsItsTypeAndStays();
    void softwareGroupsHaveNoTaxPanel();
    void maintenanceModeOffersEveryOtherAccount();
    void arrowsOpenTheGroupAndTheAccountChooser();
    void aGroupSavedAnywhereRefreshesTheOpenScreens();
    void screenshotsShowTheWindows();

  private:
    GroupListWindow* OpenList();
    GroupEntryWindow* Entry();
    static void Type(QLineEdit* field, const QString& text);
    static void Leave(QWidget* field);
    // Runs a single-value query on the open company file, mostly COUNT(*) or MIN, to check what
    // was saved.
    int64_t Count(const std::string& sql) { return shell_->file.Db().LookupInteger(sql); }

    // Held by unique_ptr so that init can build them for each test and cleanup can destroy them in
    // a chosen order; maintenanceModeOffersEveryOtherAccount also replaces shell_ midway.
    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;
};

void GroupWindowsTest::init() {
    folder_ = std::make_unique<GuiTempFolder>();
    shell_ = std::make_unique<Shell>();
    const std::string path = MakeCompanyFile(folder_->File("GROUPS.DAT"), 2024, false);
    QVERIFY(shell_->window->OpenFile(QString::fromStdString(path)));
    // Messages raised while opening the file are dropped, so each test's checks see only its own.
    shell_->prompter.messages.clear();
}

void GroupWindowsTest::cleanup() {
    // The shell goes first, closing GROUPS.DAT before the folder that holds it is destroyed.
    shell_.reset();
    folder_.reset();
}

GroupListWindow* GroupWindowsTest::OpenList() {
    // The menu command opens the list, and DisplayForm returns that window. qobject_cast gives
    // null if the form is of another type, which the callers check with QVERIFY.
    shell_->window->RunCommand(MenuCommand::AssetGroups);
    return qobject_cast<GroupListWindow*>(shell_->window->DisplayForm("Asset Group List"));
}

GroupEntryWindow* GroupWindowsTest::Entry() {
    // Returns the entry window that a button click has just displayed, or null if none is showing.
    return qobject_cast<GroupEntryWindow*>(shell_->window->DisplayForm("Asset Group Entry"));
}

void GroupWindowsTest::Type(QLineEdit* field, const QString& text) {
    // The field is cleared and then typed into key by key, so handlers that run on each keystroke
    // (rate and life derived as typed) fire as they would for a user.
    field->clear();
    QTest::keyClicks(field, text);
}

void GroupWindowsTest::Leave(QWidget* field) {
    // Sends a FocusOut event straight to the field, with the tab reason, to trigger its check on
    // leaving without moving focus anywhere.
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &left);
}

void GroupWindowsTest::aNewGroupIsEnteredThroughTheList() {
    GroupListWindow* list = OpenList();
    QVERIFY(list);
    // Column 1 holds the group name; column 0 holds the row arrow that
    // arrowsOpenTheGroupAndTheAccountChooser clicks.
    QCOMPARE(list->Table()->horizontalHeaderItem(1)->text(), QString("Asset Group Name"));
    const int groups = list->Table()->rowCount();
    QVERIFY(groups > 0);

    list->NewButton()->click();
    GroupEntryWindow* entry = Entry();
    QVERIFY(entry);
    QCOMPARE(entry->Mode(), GroupEntryMode::New);
    QCOMPARE(entry->TypeBox()->currentText(), QString("General Asset Group"));
    QCOMPARE(entry->Book().method->currentText(), QString("Diminishing Value"));
    QCOMPARE(entry->Tax().calculated->currentText(), QString("Daily"));
    QCOMPARE(entry->Accounts()->rowCount(), 3);  // the default accounts of types 1, 3 and 7
    // The car limit field is hidden for a General Asset Group and appears for Motor Vehicles in
    // softwareGroupsHaveNoTaxPanel.
    QVERIFY(!entry->CarLimitField()->isVisibleTo(entry));

    Type(entry->NameField(), "Forklifts");
    // Prime Cost with a life of 8 gives 12.50; Diminishing Value 25.00.
    entry->Book().method->setCurrentIndex(1);
    // With rate type index 1 the rate is derived from the life, so the rate field turns read-only.
    entry->Book().rate_type->setCurrentIndex(1);
    QVERIFY(entry->Book().rate->isReadOnly());
    Type(entry->Book().life, "8");
    QCOMPARE(entry->Book().rate->text(), QString("12.50"));
    entry->Book().method->setCurrentIndex(0);
    // Switching the method back recomputes from the same life of 8: 25.00, twice the Prime Cost
    // 12.50.
    QCOMPARE(entry->Book().rate->text(), QString("25.00"));
    // Rate typed under Diminishing Value: 30 gives a life of 6.67.
    entry->Tax().rate_type->setCurrentIndex(0);
    Type(entry->Tax().rate, "30");
    QCOMPARE(entry->Tax().life->text(), QString("6.67"));
    // This calculation choice is the one read back below as kConventionMidMonth.
    entry->Tax().calculated->setCurrentIndex(2);

    // The account chooser lists the accounts of the row's type and changes the link.
    const int64_t other = [&] {
        // An extra account of type 1 is added so that the chooser for row 0, which lists the row's
        // type, has a match for "fork"; its row id is kept to check the link.
        shell_->file.Db().Execute(
            "INSERT INTO tblAccount (Account_Number, Account_Name, Account_Type, Account_Class, "
            "Account_Default) VALUES ('1-9999', 'Forklift Fleet at Cost', 1, 1, 0)");
        return shell_->file.Db().LastInsertRowId();
    }();
    {
        app::ScopedPickDialogRunner runner([](QDialog& dialog) {
            auto& pick = dynamic_cast<app::SelectFromListDialog&>(dialog);
            dialog.show();
            QTest::keyClicks(pick.LookForField(), "fork");
            pick.SelectButton()->click();
            return dialog.result();
        });
        entry->ChooseAccount(0);
    }
    QCOMPARE(entry->Accounts()->item(0, 0)->text(), QString("Forklift Fleet at Cost"));

    // OK with no message closes the entry, and the list gains a row with the new group selected.
    entry->OkButton()->click();
    QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform), std::vector<std::string>{});
    QVERIFY(!shell_->window->FormDisplayed("Asset Group Entry"));
    QCOMPARE(list->Table()->rowCount(), groups + 1);
    QCOMPARE(list->Table()->item(list->Table()->currentRow(), 1)->text(), QString("Forklifts"));

    // The stored method is Diminishing Value, the last one chosen, with its rate of 25 and the
    // typed life of 8; tax keeps the typed 30 and the derived 6.67.
    auto st = shell_->file.Db().Prepare(
        "SELECT Group_Seq, Group_Book_Method, Group_Book_Rate, Group_Book_Life, Group_Tax_Rate, "
        "Group_Tax_Life, Group_Tax_Calculated FROM tblGroup WHERE Group_Name = 'Forklifts'");
    QVERIFY(st.Step());
    const int64_t seq = st.Int(0);
    QCOMPARE(st.Int(1), int64_t{kMethodDiminishingValue});
    QCOMPARE(st.Real(2), 25.0);
    QCOMPARE(st.Real(3), 8.0);
    QCOMPARE(st.Real(4), 30.0);
    QCOMPARE(st.Real(5), 6.67);
    QCOMPARE(st.Int(6), int64_t{kConventionMidMonth});
    // The group has three account links, and one of them now goes to the new forklift account.
    QCOMPARE(Count("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Group_Seq = " +
                   std::to_string(seq)),
             int64_t{3});
    QCOMPARE(Count("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Account_Seq = " +
                   std::to_string(other)),
             int64_t{1});

    // "Look for:" moves to the first group whose name begins with the text.
    list->SetCurrentKey(0);
    QTest::keyClicks(list->LookForField(), "FORK");
    QCOMPARE(list->CurrentKey(), seq);
}

void GroupWindowsTest::okRefusesWithTheFieldInFocus() {
    // ShowGroup with key 0 in New mode opens a blank entry directly, without the list.
    GroupEntryWindow* entry = app::ShowGroup(*shell_->window, 0, GroupEntryMode::New);
    QVERIFY(entry);
    struct Case {
        const char* name;
        int book_method, tax_method, tax_rate_type;
        std::string message;
        QWidget* field;
    };
    // Each case sets the name, the two methods and the tax rate type, clears every rate and life,
    // clicks OK, and expects one message with focus moved to the field that needs it.
    const Case cases[] = {
        {"  ", 0, 0, 1, "Asset Group Name cannot be left blank.", entry->NameField()},
        {"Land", 2, 1, 0, "Enter Rate (%) for Tax.", entry->Tax().rate},
        {"Land", 2, 1, 1, "Enter Effective Life (Years) for Tax.", entry->Tax().life},
        {"Land", 1, 2, 1, "Enter Effective Life (Years) for Book.", entry->Book().life},
    };
    for (const Case& c : cases) {
        shell_->prompter.messages.clear();
        Type(entry->NameField(), c.name);
        entry->Book().method->setCurrentIndex(c.book_method);
        // Every case uses the derived-rate type for Book with an empty life, so only the method
        // decides whether Book's life is asked for.
        entry->Book().rate_type->setCurrentIndex(1);
        Type(entry->Book().life, "");
        entry->Tax().method->setCurrentIndex(c.tax_method);
        entry->Tax().rate_type->setCurrentIndex(c.tax_rate_type);
        Type(entry->Tax().rate, "");
        Type(entry->Tax().life, "");
        entry->OkButton()->click();
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{c.message});
        QCOMPARE(entry->focusWidget(), c.field);
        // A refused OK keeps the entry displayed, so the next case works in the same window.
        QVERIFY(shell_->window->FormDisplayed("Asset Group Entry"));
    }
    // A name another group has, any case, is refused by the save.
    shell_->prompter.messages.clear();
    // The first group's name is typed in upper case. The refusal shows the duplicate check ignores
    // case, and the message quotes the name typed.
    const std::string taken =
        shell_->file.Db().LookupString("SELECT Group_Name FROM tblGroup ORDER BY Group_Seq");
    entry->NameField()->clear();
    QTest::keyClicks(entry->NameField(), QString::fromStdString(taken).toUpper());
    entry->Book().method->setCurrentIndex(2);
    entry->Tax().method->setCurrentIndex(2);
    const int64_t before = Count("SELECT COUNT(*) FROM tblGroup");
    entry->OkButton()->click();
    QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
             std::vector<std::string>{"There is already an Asset Group named " + taken + "."});
    // The refused save added no row to tblGroup.
    QCOMPARE(Count("SELECT COUNT(*) FROM tblGroup"), before);
    // Escape is Cancel: nothing is saved.
    QTest::keyClick(entry, Qt::Key_Escape);
    QVERIFY(!shell_->window->FormDisplayed("Asset Group Entry"));
    QCOMPARE(Count("SELECT COUNT(*) FROM tblGroup"), before);
}

void GroupWindowsTest::rateAndLifeAreCheckedAsTheyAreLeftAndTyped() {
    // Fields are checked as they are left only in a window on the screen.
    shell_->window->show();
    GroupEntryWindow* entry = app::ShowGroup(*shell_->window, 0, GroupEntryMode::New);
    QVERIFY(entry);
    shell_->prompter.messages.clear();
    entry->Book().rate_type->setCurrentIndex(0);
    // 150 is out of range, but the message comes only when the field is left.
    Type(entry->Book().rate, "150");
    Leave(entry->Book().rate);
    QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
             std::vector<std::string>{"Please enter percentage value between 0% and 100%"});

    shell_->prompter.messages.clear();
    entry->Book().rate_type->setCurrentIndex(1);
    // Under Diminishing Value, the default for a new entry, a life of 3 derives a rate of 66.67.
    Type(entry->Book().life, "3");
    QCOMPARE(entry->Book().rate->text(), QString("66.67"));
    QTest::keyClicks(entry->Book().life, "01");  // 301 is refused and the field keeps 30
    QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
             std::vector<std::string>{"The Effective Life cannot be greater than 300 years"});
    QCOMPARE(entry->Book().life->text(), QString("30.00"));

    // A life of 1.5 under Diminishing Value leaves the rate as it was and warns on leaving.
    shell_->prompter.messages.clear();
    // The rate stays at 6.67, the value derived from the life of 30 kept above, because 1.5 raises
    // only a warning on leaving.
    Type(entry->Book().life, "1.5");
    QCOMPARE(entry->Book().rate->text(), QString("6.67"));
    Leave(entry->Book().life);
    QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
             std::vector<std::string>{
                 "The Effective Life of this group is less than 2 years and may be in error."});
}

void GroupWindowsTest::aGroupWithAssetsKeepsItsTypeAndStays() {
    // An asset is linked to the lowest-numbered group, which is the group edited and then deleted
    // below.
    const int64_t group = Count("SELECT MIN(Group_Seq) FROM tblGroup");
    shell_->file.Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Description, Asset_Group_Seq) "
        "VALUES (128, '1', 'Lathe', ?)",
        group);
    GroupListWindow* list = OpenList();
    QVERIFY(list);
    list->SetCurrentKey(group);
    list->EditButton()->click();
    GroupEntryWindow* entry = Entry();
    QVERIFY(entry);
    QCOMPARE(entry->Mode(), GroupEntryMode::Edit);
    // With assets attached, the type combo box is hidden and a read-only text shows the type
    // instead.
    QVERIFY(!entry->TypeBox()->isVisibleTo(entry));
    QVERIFY(entry->TypeText()->isVisibleTo(entry));
    QVERIFY(entry->TypeText()->isReadOnly());

    // A Yes is queued for any delete confirmation; the check is on the last message raised.
    shell_->prompter.Script({Prompter::Answer::Yes});
    list->DeleteButton()->click();
    QCOMPARE(shell_->prompter.messages.back().text,
             std::string("This Asset Group has Assets and cannot be deleted."));
    // The group is still in tblGroup after the delete was refused.
    QCOMPARE(Count("SELECT COUNT(*) FROM tblGroup WHERE Group_Seq = " + std::to_string(group)),
             int64_t{1});
}

void GroupWindowsTest::softwareGroupsHaveNoTaxPanel() {
    GroupEntryWindow* entry = app::ShowGroup(*shell_->window, 0, GroupEntryMode::New);
    QVERIFY(entry);
    const int software = entry->TypeBox()->findText("Software Development Expenditure");
    // The test is skipped where the type list for this file's year has no software type.
    if (software < 0) QSKIP("the software pool does not apply to this year");
    entry->TypeBox()->setCurrentIndex(software);
    // A software group hides the tax panel and the move-in button and shows its own text in their
    // place.
    QVERIFY(!entry->Tax().box->isVisibleTo(entry));
    QVERIFY(entry->SoftwareText()->isVisibleTo(entry));
    QVERIFY(!entry->MoveInButton()->isVisibleTo(entry));
    const int vehicles = entry->TypeBox()->findText("Motor Vehicles");
    // Switching to Motor Vehicles brings the tax panel back and shows the car limit field.
    entry->TypeBox()->setCurrentIndex(vehicles);
    QVERIFY(entry->Tax().box->isVisibleTo(entry));
    QVERIFY(entry->CarLimitField()->isVisibleTo(entry));
}

void GroupWindowsTest::maintenanceModeOffersEveryOtherAccount() {
    // Started without the switch, the window offers only the row's type (above).
    GroupEntryWindow* entry = app::ShowGroup(*shell_->window, 0, GroupEntryMode::New);
    QVERIFY(entry);
    QVERIFY(!entry->MaintenanceMode());
    // The first shell is destroyed so that a new one, started with the maintenance switch, can
    // open the same GROUPS.DAT.
    shell_.reset();

    StartupOptions options;
    options.maintenance = true;
    shell_ = std::make_unique<Shell>(options);
    QVERIFY(shell_->window->OpenFile(QString::fromStdString(folder_->File("GROUPS.DAT"))));
    entry = app::ShowGroup(*shell_->window, 0, GroupEntryMode::New);
    QVERIFY(entry);
    QVERIFY(entry->MaintenanceMode());
    // Row 2 of a new entry links to Depreciation Expense; that is the row whose account is changed
    // below.
    QCOMPARE(entry->Accounts()->item(2, 0)->text(), QString("Depreciation Expense"));

    QStringList offered;
    {
        app::ScopedPickDialogRunner runner([&offered](QDialog& dialog) {
            auto& pick = dynamic_cast<app::SelectFromListDialog&>(dialog);
            dialog.show();
            const QAbstractItemModel* rows = pick.Table()->model();
            for (int row = 0; row < rows->rowCount(); ++row) {
                offered << rows->index(row, 0).data().toString();
            }
            QTest::keyClicks(pick.LookForField(), "cheque");
            pick.SelectButton()->click();
            return dialog.result();
        });
        entry->ChooseAccount(2);
    }
    // Every account of every type, but the row's own.
    QCOMPARE(offered.size(), int(Count("SELECT COUNT(*) FROM tblAccount")) - 1);
    QVERIFY(!offered.contains("Depreciation Expense"));
    QVERIFY(offered.contains("Cheque Account"));
    QVERIFY(offered.contains("Assets at Cost"));
    // The row's link now goes to the cheque account, stored at once.
    QCOMPARE(entry->Accounts()->item(1, 0)->text(), QString("Cheque Account"));
    QCOMPARE(Count("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Group_Seq = 0 AND "
                   "GroupAcc_Account_Seq = 2"),
             int64_t{1});

    // An account the group already posts to is refused, and the links stay.
    {
        // "assets at" selects an account the group already links, which is refused.
        app::ScopedPickDialogRunner runner([](QDialog& dialog) {
            auto& pick = dynamic_cast<app::SelectFromListDialog&>(dialog);
            dialog.show();
            QTest::keyClicks(pick.LookForField(), "assets at");
            pick.SelectButton()->click();
            return dialog.result();
        });
        entry->ChooseAccount(1);
    }
    QCOMPARE(shell_->prompter.messages.back().text,
             std::string("The asset group already posts to this account."));
    QCOMPARE(entry->Accounts()->item(1, 0)->text(), QString("Cheque Account"));
}

void GroupWindowsTest::arrowsOpenTheGroupAndTheAccountChooser() {
    GroupListWindow* list = OpenList();
    QVERIFY(list);
    QTableWidget* table = list->Table();
    QVERIFY(table->rowCount() > 1);
    // Column 0 of each group row holds the arrow glyph that opens the group.
    QCOMPARE(table->item(1, 0)->text(), app::RowArrowGlyph());
    // A click on the name only selects the row; one on the arrow opens the group.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(1, 1)).center());
    QVERIFY(!shell_->window->FormDisplayed("Asset Group Entry"));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(1, 0)).center());
    GroupEntryWindow* entry = Entry();
    QVERIFY(entry);
    QCOMPARE(entry->Mode(), GroupEntryMode::Edit);
    QCOMPARE(entry->NameField()->text(), table->item(1, 1)->text());

    // In the account grid, the drop-down area at the end of the first column opens the
    // chooser; the rest of the cell does not.
    QTableWidget* accounts = entry->Accounts();
    QCOMPARE(accounts->rowCount(), 3);
    int choosers = 0;
    // This runner stays active to the end of the test and counts how often the chooser is opened.
    app::ScopedPickDialogRunner runner([&choosers](QDialog& dialog) {
        ++choosers;
        auto& pick = dynamic_cast<app::SelectFromListDialog&>(dialog);
        dialog.show();
        QTest::keyClicks(pick.LookForField(), "depreciation - low");
        pick.SelectButton()->click();
        return dialog.result();
    });
    // A point 5 pixels inside the cell's top-left corner is inside the cell but away from its
    // drop-down area, so no chooser opens.
    QTest::mouseClick(accounts->viewport(), Qt::LeftButton, {},
                      accounts->visualItemRect(accounts->item(2, 0)).topLeft() + QPoint(5, 5));
    QCOMPARE(choosers, 0);
    // DropDownPoint gives a point in the drop-down area of cell (2, 0), and one click there opens
    // the chooser once.
    QTest::mouseClick(accounts->viewport(), Qt::LeftButton, {},
                      app::DropDownPoint(accounts, 2, 0));
    QCOMPARE(choosers, 1);
    QCOMPARE(accounts->item(2, 0)->text(), QString("Depreciation - Low-Value Pool"));
}

void GroupWindowsTest::aGroupSavedAnywhereRefreshesTheOpenScreens() {
    GroupListWindow* list = OpenList();
    QVERIFY(list);
    std::vector<std::pair<app::SavedRecord, qint64>> told;
    // Every RecordSaved signal is collected as a kind and key pair, in the order it is sent.
    connect(shell_->window.get(), &app::MainWindow::RecordSaved, this,
            [&told](app::SavedRecord kind, qint64 key) { told.emplace_back(kind, key); });

    // The entry is opened as another screen would open it, not through the list.
    const int64_t group = Count("SELECT MIN(Group_Seq) FROM tblGroup");
    // The entry is opened for the lowest-numbered group, which the list must then show under its
    // new name.
    GroupEntryWindow* entry = app::ShowGroup(*shell_->window, group, GroupEntryMode::Edit);
    QVERIFY(entry);
    Type(entry->NameField(), "Aardvark Machines");
    entry->OkButton()->click();
    QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform), std::vector<std::string>{});
    // One save sends one signal, with the kind Group and the edited group's key.
    QCOMPARE(told.size(), size_t{1});
    QVERIFY(told[0].first == app::SavedRecord::Group);
    QCOMPARE(told[0].second, qint64{group});
    // The list reads the groups again and shows the one saved.
    QCOMPARE(list->CurrentKey(), group);
    QCOMPARE(list->Table()->item(list->Table()->currentRow(), 1)->text(),
             QString("Aardvark Machines"));

    // Cancel tells nobody.
    entry = app::ShowGroup(*shell_->window, group, GroupEntryMode::Edit);
    QVERIFY(entry);
    Type(entry->NameField(), "Zebra Machines");
    // Cancel sends no signal, and the list keeps the name saved before.
    entry->CancelButton()->click();
    QCOMPARE(told.size(), size_t{1});
    QCOMPARE(list->Table()->item(list->Table()->currentRow(), 1)->text(),
             QString("Aardvark Machines"));
}

void GroupWindowsTest::screenshotsShowTheWindows() {
    // The screenshots use a file of their own, SHOT.DAT, rather than GROUPS.DAT, which shell_
    // holds open.
    const QString path = QString::fromStdString(MakeCompanyFile(folder_->File("SHOT.DAT")));
    for (const char* caption : {"Asset Group List", "Asset Group Entry"}) {
        const QString png = QString::fromStdString(folder_->File("shot.png"));
        QProcess desktop;
        // The desktop program runs as a separate process that opens the file, displays the named
        // window and writes a PNG.
        desktop.start(QUILLFEN_DESKTOP, {path, "--open", caption, "--screenshot", png});
        // Waits up to 60000 ms for the process; it must finish with exit code 0 and leave a PNG
        // that QImage can load.
        QVERIFY(desktop.waitForFinished(60000));
        QCOMPARE(desktop.exitCode(), 0);
        QVERIFY2(!QImage(png).isNull(), qPrintable(caption));
        // The image is removed so that the next caption's check cannot pass on the previous one's
        // file.
        QFile::remove(png);
    }
}

QUILLFEN_GUI_TEST(GroupWindowsTest)

}  // namespace quillfen::test

#include "group_windows_test.moc"
