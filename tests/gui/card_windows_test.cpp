// "View Card File" and "Card File Entry": a card made from a tab starts with its
// type, individuals and companies swap their name fields, the name checks refuse
// with the focus on the name, a card in use is not deleted, and a saved card shows in
// every open list.

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/assets/asset_list_window.h"
#include "app/main_window.h"
#include "app/records/card_entry_dialog.h"
#include "app/records/card_list_window.h"
#include "app/widgets/look_for_edit.h"
#include "app/widgets/row_arrow.h"
#include "data/database.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

using app::CardEntryDialog;
using app::CardListWindow;

// Tests the card list and card entry windows on a freshly opened company file: tab counts, the
// entry dialog's type, kind and name fields, refusals for duplicate and empty names, deleting a
// card used by an asset, the row arrow, and how a saved card reaches the other open lists.
// RunEntry installs a run_entry hook on the list that shows the dialog and hands it to a test
// lambda, which fills it and clicks a button. The hook must be set before New or Edit is clicked.
// init opens the file and clears the messages from opening; cleanup destroys the shell before its
// folder, and Count reads one integer from the open file.
class CardWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void aCardFromATabStartsWithItsType();
    void individualsAndDuplicates();
    void aLocationIsAlwaysACompany();
    void aCardInUseIsNotDeleted();
    void theArrowOpensTheCard();
    void aSavedCardIsShownByTheOpenLists();
    void screenshotShowsTheCards();

  private:
    CardListWindow* Open();
    // Runs the entry window through `work`, which fills it and clicks a button.
    void RunEntry(CardListWindow* list, const std::function<void(CardEntryDialog&)>& work,
                  bool is_new = true);
    // Returns the single integer a query yields; used both for COUNT(*) and to fetch one Card_Seq.
    int64_t Count(const std::string& sql) { return shell_->file.Db().LookupInteger(sql); }

    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;
};

void CardWindowsTest::init() {
    folder_ = std::make_unique<GuiTempFolder>();
    shell_ = std::make_unique<Shell>();
    const std::string path = MakeCompanyFile(folder_->File("CARDS.DAT"));
    QVERIFY(shell_->window->OpenFile(QString::fromStdString(path)));
    // Messages raised while opening are cleared so each test's message checks start from none.
    shell_->prompter.messages.clear();
}

void CardWindowsTest::cleanup() {
    shell_.reset();
    folder_.reset();
}

CardListWindow* CardWindowsTest::Open() {
    // Runs the Cards menu command; the cast then gives the list window, or null, which callers
    // check.
    shell_->window->RunCommand(MenuCommand::Cards);
    return qobject_cast<CardListWindow*>(shell_->window->DisplayForm("View Card File"));
}

// The hook is replaced on every call, so each click runs only the latest work, which is captured
// by copy. is_new picks New; otherwise Edit opens the current row.
void CardWindowsTest::RunEntry(CardListWindow* list,
                               const std::function<void(CardEntryDialog&)>& work, bool is_new) {
    app::CardListHooks hooks;
    hooks.run_entry = [work](CardEntryDialog& dialog) {
        dialog.show();
        work(dialog);
    };
    list->SetHooks(std::move(hooks));
    (is_new ? list->NewButton() : list->EditButton())->click();
}

void CardWindowsTest::aCardFromATabStartsWithItsType() {
    CardListWindow* list = Open();
    QVERIFY(list);
    // Seven tabs with All Cards first; tab 3 filters the list to vendors, and the count field must
    // show their number.
    QCOMPARE(list->Tabs()->count(), 7);
    QCOMPARE(list->Tabs()->tabText(0), QString("All Cards"));
    const int all = list->Table()->rowCount();
    list->Tabs()->setCurrentIndex(3);  // Vendor
    const int vendors = list->Table()->rowCount();
    QCOMPARE(list->CountField()->text(), QString::number(vendors));

    // The new card starts with the Vendor type from the open tab, and the Company kind is chosen.
    RunEntry(list, [](CardEntryDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QString("Card File Entry"));
        QCOMPARE(dialog.TypeBox()->currentText(), QString("Vendor"));
        QCOMPARE(dialog.NameLabel()->text(), QString("Vendor:"));
        QVERIFY(dialog.KindBox()->isVisibleTo(&dialog));
        QVERIFY(dialog.CompanyOption()->isChecked());
        QTest::keyClicks(dialog.NameField(), "Zenith Supplies");
        QTest::keyClicks(dialog.DetailField("Card_Phone"), "02 9999 1234");
        dialog.StreetAddress()->setPlainText("1 High St\nParramatta");
        dialog.Country()->setCurrentText("Australia");
        dialog.OkButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    });
    // After the save, the list shows one more vendor, selected, and the count field follows.
    QCOMPARE(shell_->prompter.messages.size(), size_t{0});
    QCOMPARE(list->Table()->rowCount(), vendors + 1);
    QCOMPARE(list->CountField()->text(), QString::number(vendors + 1));
    QCOMPARE(list->Table()->item(list->Table()->currentRow(), 1)->text(),
             QString("Zenith Supplies"));
    // Card_Type 3 is what the card from this tab is stored as; the address keeps its line break as
    // char(10).
    QCOMPARE(Count("SELECT COUNT(*) FROM tblCard WHERE Card_Type = 3 AND Card_Name = "
                   "'Zenith Supplies' AND Card_Phone = '02 9999 1234' AND Card_Address = "
                   "'1 High St' || char(10) || 'Parramatta'"),
             int64_t{1});
    // All Cards counts the new card too.
    list->Tabs()->setCurrentIndex(0);
    QCOMPARE(list->Table()->rowCount(), all + 1);

    // "Look for:" moves to the first card whose name begins with the text.
    QTest::keyClicks(list->LookForField(), "zen");
    QCOMPARE(list->Table()->item(list->Table()->currentRow(), 1)->text(),
             QString("Zenith Supplies"));
}

void CardWindowsTest::individualsAndDuplicates() {
    CardListWindow* list = Open();
    QVERIFY(list);
    list->Tabs()->setCurrentIndex(3);
    // Returns work that picks the type box index, types Smith as a company name and then switches
    // to Individual, which moves Smith into the last name and hides the name field.
    auto enter_smith = [](int type_index) {
        return [type_index](CardEntryDialog& dialog) {
            dialog.TypeBox()->setCurrentIndex(type_index);
            QTest::keyClicks(dialog.NameField(), "Smith");
            dialog.IndividualOption()->setChecked(true);
            // The company name became the last name.
            QCOMPARE(dialog.LastNameField()->text(), QString("Smith"));
            QVERIFY(!dialog.NameField()->isVisibleTo(&dialog));
            QTest::keyClicks(dialog.FirstNameField(), "Anne");
            dialog.OkButton()->click();
        };
    };
    RunEntry(list, enter_smith(2));  // a vendor
    QCOMPARE(shell_->prompter.messages.size(), size_t{0});
    QWidget* focus = nullptr;
    // A second identical card is refused: the dialog stays open with the focus on the last name,
    // because the name field is hidden for an individual.
    RunEntry(list, [&](CardEntryDialog& dialog) {
        enter_smith(2)(dialog);
        QVERIFY(dialog.isVisible());
        focus = dialog.focusWidget();
        QCOMPARE(focus, static_cast<QWidget*>(dialog.LastNameField()));
    });
    QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
             std::vector<std::string>{"This Card already exists."});
    // A custodian of the same name is another card.
    shell_->prompter.messages.clear();
    // Type index 3 keeps the same name under another type, which is not a duplicate; the query
    // below counts both Smith/Anne rows.
    RunEntry(list, enter_smith(3));
    QCOMPARE(shell_->prompter.messages.size(), size_t{0});
    QCOMPARE(Count("SELECT COUNT(*) FROM tblCard WHERE Card_Name = 'Smith' AND "
                   "Card_First_Name = 'Anne' AND Card_Address_Type = 1"),
             int64_t{2});

    // No name: refused with the focus on the name.
    RunEntry(list, [](CardEntryDialog& dialog) {
        // With no name entered, OK is refused before any save and the focus is put on the name
        // field.
        dialog.OkButton()->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.NameField()));
    });
    QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
             std::vector<std::string>{"Please enter card name."});
}

// Location has no kind choice: moving back to it turns an Individual choice back into Company and
// shows the company name field. Only Online User shows the online panel, whose password field
// masks its text.
void CardWindowsTest::aLocationIsAlwaysACompany() {
    CardListWindow* list = Open();
    QVERIFY(list);
    RunEntry(list, [](CardEntryDialog& dialog) {
        QCOMPARE(dialog.TypeBox()->currentText(), QString("Location"));  // from "All Cards"
        QVERIFY(!dialog.KindBox()->isVisibleTo(&dialog));
        dialog.TypeBox()->setCurrentIndex(4);  // Service Provider
        dialog.IndividualOption()->setChecked(true);
        dialog.TypeBox()->setCurrentIndex(0);  // back to Location
        QVERIFY(dialog.CompanyOption()->isChecked());
        QVERIFY(!dialog.KindBox()->isVisibleTo(&dialog));
        QVERIFY(dialog.NameField()->isVisibleTo(&dialog));
        QVERIFY(!dialog.OnlinePanel()->isVisibleTo(&dialog));
        dialog.TypeBox()->setCurrentIndex(5);  // Online User
        QVERIFY(dialog.OnlinePanel()->isVisibleTo(&dialog));
        QCOMPARE(dialog.DetailField("Card_Password")->echoMode(), QLineEdit::Password);
        // reject closes the dialog without saving.
        dialog.reject();
    });
}

void CardWindowsTest::aCardInUseIsNotDeleted() {
    // Depot, type 1, becomes an asset's location below; Remote User, type 6, is used by no asset.
    shell_->file.Db().Execute(
        "INSERT INTO tblCard (Card_Type, Card_Name, Card_First_Name) VALUES "
        "(1, 'Depot', ''), (6, 'Remote User', '')");
    const int64_t depot = Count("SELECT Card_Seq FROM tblCard WHERE Card_Name = 'Depot'");
    const int64_t user = Count("SELECT Card_Seq FROM tblCard WHERE Card_Name = 'Remote User'");
    shell_->file.Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Description, Asset_Location_Seq) "
        "VALUES (128, '1', 'Lathe', ?)",
        depot);
    CardListWindow* list = Open();
    QVERIFY(list);
    // Yes answers are queued for any confirmations the two deletes ask for.
    shell_->prompter.Script({Prompter::Answer::Yes, Prompter::Answer::Yes});
    list->SetCurrentKey(depot);
    list->DeleteButton()->click();
    QCOMPARE(shell_->prompter.messages.back().text,
             std::string("This Card has Assets and cannot be deleted."));
    QCOMPARE(Count("SELECT COUNT(*) FROM tblCard WHERE Card_Seq = " + std::to_string(depot)),
             int64_t{1});
    // An online user is never used by an asset.
    list->SetCurrentKey(user);
    list->DeleteButton()->click();
    QCOMPARE(Count("SELECT COUNT(*) FROM tblCard WHERE Card_Seq = " + std::to_string(user)),
             int64_t{0});
    // The deleted card's key is no longer the current one.
    QCOMPARE(list->CurrentKey() == user, false);
}

void CardWindowsTest::theArrowOpensTheCard() {
    // Two cards make sure the table has a second row to click.
    shell_->file.Db().Execute(
        "INSERT INTO tblCard (Card_Type, Card_Name, Card_First_Name) VALUES (1, 'Warehouse', ''), "
        "(3, 'Acme Tools', '')");
    CardListWindow* list = Open();
    QVERIFY(list);
    QTableWidget* table = list->Table();
    QVERIFY(table->rowCount() > 1);
    // Column 0 of each row holds the arrow glyph.
    QCOMPARE(table->item(1, 0)->text(), app::RowArrowGlyph());
    QStringList opened;
    app::CardListHooks hooks;
    hooks.run_entry = [&opened](CardEntryDialog& dialog) {
        opened << dialog.NameField()->text();
        dialog.reject();
    };
    list->SetHooks(std::move(hooks));

    // A click elsewhere on the row only selects it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(1, 1)).center());
    QCOMPARE(opened, QStringList());
    // Clicking row 0's arrow selects the row and opens its card. Rows are sorted by name and then
    // first name, so the LIMIT 1 query gives that row's key.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(0, 0)).center());
    QCOMPARE(list->CurrentKey(), int64_t(Count("SELECT Card_Seq FROM tblCard ORDER BY Card_Name, "
                                               "Card_First_Name LIMIT 1")));
    QCOMPARE(opened, QStringList({table->item(0, 1)->text()}));
}

// The entry window's save goes round through the main window, so the card list and
// the asset list's location headings both show the new name at once.
void CardWindowsTest::aSavedCardIsShownByTheOpenLists() {
    // A separate file has a card at the fixed seq 50 as an asset's location, so the asset list
    // sorted by location shows the card's name.
    const std::string file = MakeCompanyFile(folder_->File("RENAME.DAT"));
    {
        // The database is opened directly and closed at the end of the scope, before the window
        // opens the file.
        sql::Database db;
        db.Open(file, {});
        db.Execute(
            "INSERT INTO tblCard (Card_Seq, Card_Type, Card_Name, Card_First_Name) VALUES "
            "(50, 1, 'Depot', '')");
        db.Execute(
            "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Description, "
            "Asset_Group_Seq, Asset_Location_Seq, Asset_Date_Acquired, Asset_In_Service) VALUES "
            "(128, '1', 'Lathe', 1, 50, ?, 1)",
            Date::FromYMD(2024, 8, 1));
    }
    QVERIFY(shell_->window->OpenFile(QString::fromStdString(file)));
    auto* assets = qobject_cast<app::AssetListWindow*>(shell_->window->DisplayForm("Asset List"));
    QVERIFY(assets);
    assets->SortBox()->setCurrentIndex(static_cast<int>(AssetListSort::Location));
    // activated is emitted by hand, because setCurrentIndex does not emit it.
    emit assets->SortBox()->activated(static_cast<int>(AssetListSort::Location));
    // Reads the trimmed Name column of every row of the asset table's model, where the location
    // names appear.
    const auto names = [assets] {
        QStringList texts;
        const QAbstractItemModel* model = assets->Table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            texts << model->index(row, static_cast<int>(AssetListColumn::Name))
                         .data()
                         .toString()
                         .trimmed();
        }
        return texts;
    };
    QVERIFY2(names().contains("Depot"), qPrintable(names().join('|')));

    CardListWindow* list = Open();
    QVERIFY(list);
    list->SetCurrentKey(50);
    // SavedRecord must be registered so QSignalSpy can keep it in a QVariant.
    qRegisterMetaType<app::SavedRecord>();
    QSignalSpy announced(shell_->window.get(), &app::MainWindow::RecordSaved);
    RunEntry(
        list,
        [](CardEntryDialog& dialog) {
            dialog.NameField()->clear();
            QTest::keyClicks(dialog.NameField(), "North Depot");
            dialog.OkButton()->click();
        },
        false);
    QCOMPARE(shell_->prompter.messages.size(), size_t{0});
    // Exactly one RecordSaved signal, with the Card kind and seq 50, comes from the main window,
    // and both lists show the new name afterwards.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced[0][0].value<app::SavedRecord>(), app::SavedRecord::Card);
    QCOMPARE(announced[0][1].toLongLong(), qint64{50});
    QCOMPARE(list->CurrentKey(), int64_t{50});
    QCOMPARE(list->Table()->item(list->Table()->currentRow(), 1)->text(), QString("North Depot"));
    QVERIFY2(names().contains("North Depot"), qPrintable(names().join('|')));
    // The old name is gone from the asset list.
    QVERIFY(!names().contains("Depot"));
}

void CardWindowsTest::screenshotShowsTheCards() {
    // Three cards of different types are written, then a separate desktop process draws the list
    // into cards.png.
    const std::string file = MakeCompanyFile(folder_->File("SHOT.DAT"));
    {
        sql::Database db;
        db.Open(file, {});
        db.Execute(
            "INSERT INTO tblCard (Card_Type, Card_Name, Card_First_Name, Card_Address_Type, "
            "Card_Identifiers) VALUES (1, 'Head Office', '', 0, 'A'), (3, 'Acme Pty Ltd', '', 0, "
            "''), (4, 'Smith', 'Anne', 1, 'BC')");
    }
    const QString path = QString::fromStdString(file);
    const QString png = QString::fromStdString(folder_->File("cards.png"));
    QProcess desktop;
    desktop.start(QUILLFEN_DESKTOP, {path, "--open", "View Card File", "--screenshot", png});
    QVERIFY(desktop.waitForFinished(60000));
    QCOMPARE(desktop.exitCode(), 0);
    QVERIFY(!QImage(png).isNull());
}

QUILLFEN_GUI_TEST(CardWindowsTest)

}  // namespace quillfen::test

#include "card_windows_test.moc"
