// "Custom Lists" and "Edit Custom List": the lists offered by their names, entries
// added, refused when blank or already in the list, "&New" asking to save a changed
// entry, and deleting: an entry an asset uses stays and the window closes.

#include <QComboBox>
#include <QImage>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

#include "app/records/custom_list_window.h"
#include "app/widgets/row_arrow.h"
#include "data/database.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

using app::CustomListWindow;
using app::EditCustomListDialog;

// Each test opens its own LISTS.DAT; prompts raised while opening are cleared in init so tests see
// only their own.
class CustomListWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void withoutListNamesThereIsNothingToOpen();
    void entriesAreAddedAndRefused();
    void newAsksToSaveAChangedEntry();
    void anEntryInUseIsNotDeletedAndTheWindowCloses();
    void theArrowOpensTheEntry();
    void screenshotShowsTheEntries();

  private:
    // Names lists 1 and 3 and leaves 2 blank, adds entries, then opens the "Custom Lists" window;
    // it inserts rows each time, so one call per test.
    CustomListWindow* Open();
    // Column 1 holds the entry text; column 0 holds the row arrow.
    QStringList Entries(CustomListWindow* window) const;
    // Runs the entry window with the text typed and a button clicked; the result.
    void RunEntry(CustomListWindow* window, const QString& typed,
                  QPushButton* (EditCustomListDialog::*button)() const);
    // The first column of the first row as an integer, used both for counts and for reading an
    // entry's CustomList_Seq key.
    int64_t Count(const std::string& sql) { return shell_->file.Db().LookupInteger(sql); }

    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;
    // Stays -1 until a run of the entry window records its result.
    int last_result_ = -1;
    // The entry window after the click (it is gone once the click's work is done).
    bool last_open_ = false;
    // Whether the entry window's focus widget was the text field right after the click.
    bool last_focus_on_text_ = false;
    // The entry text right after the click: kept after a "No", empty once a new entry starts.
    QString last_text_;
};

void CustomListWindowsTest::init() {
    folder_ = std::make_unique<GuiTempFolder>();
    shell_ = std::make_unique<Shell>();
    const std::string path = MakeCompanyFile(folder_->File("LISTS.DAT"));
    QVERIFY(shell_->window->OpenFile(QString::fromStdString(path)));
    shell_->prompter.messages.clear();
}

void CustomListWindowsTest::cleanup() {
    shell_.reset();
    folder_.reset();
}

CustomListWindow* CustomListWindowsTest::Open() {
    // "Blue" goes into both list 1 and list 3, so the tests can tell the same text in different
    // lists apart.
    shell_->file.Db().Execute(
        "UPDATE tblSystem SET System_Custom_List_1 = 'Colour', System_Custom_List_2 = '', "
        "System_Custom_List_3 = 'Size'");
    shell_->file.Db().Execute(
        "INSERT INTO tblCustomList (CustomList_Number, CustomList_Description) VALUES "
        "(1, 'Blue'), (3, 'Large'), (3, 'Blue')");
    shell_->window->RunCommand(MenuCommand::CustomLists);
    // RunCommand opens the window; DisplayForm then gives it by caption, cast to the custom list
    // window.
    return qobject_cast<CustomListWindow*>(shell_->window->DisplayForm("Custom Lists"));
}

QStringList CustomListWindowsTest::Entries(CustomListWindow* window) const {
    QStringList texts;
    for (int row = 0; row < window->Table()->rowCount(); ++row) {
        texts << window->Table()->item(row, 1)->text();
    }
    return texts;
}

void CustomListWindowsTest::RunEntry(CustomListWindow* window, const QString& typed,
                                     QPushButton* (EditCustomListDialog::*button)() const) {
    app::CustomListHooks hooks;
    // The hook runs in place of the entry window's own run; it shows the dialog so visibility and
    // focus are real, clears the text so keyClicks give exactly the typed string, and records the
    // state before the hook returns.
    hooks.run_entry = [this, typed, button](EditCustomListDialog& dialog) {
        dialog.show();
        dialog.TextField()->clear();
        QTest::keyClicks(dialog.TextField(), typed);
        (dialog.*button)()->click();
        last_result_ = dialog.result();
        last_open_ = dialog.isVisible();
        last_focus_on_text_ = dialog.focusWidget() == dialog.TextField();
        last_text_ = dialog.TextField()->text();
    };
    window->SetHooks(std::move(hooks));
    // The entry window runs inside this click, so the last_ fields are set once click returns.
    window->NewButton()->click();
}

void CustomListWindowsTest::withoutListNamesThereIsNothingToOpen() {
    // An empty string, NULL and spaces all count as no name, so the command refuses and no window
    // opens.
    shell_->file.Db().Execute(
        "UPDATE tblSystem SET System_Custom_List_1 = '', System_Custom_List_2 = NULL, "
        "System_Custom_List_3 = '  '");
    shell_->window->RunCommand(MenuCommand::CustomLists);
    QVERIFY(!shell_->window->FormDisplayed("Custom Lists"));
    QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
             std::vector<std::string>{
                 "Please define custom list names in Custom Field and List Names in the Setup "
                 "menu."});
}

void CustomListWindowsTest::entriesAreAddedAndRefused() {
    CustomListWindow* window = Open();
    QVERIFY(window);
    QCOMPARE(window->ListBox()->count(), 2);  // the list without a name is not offered
    QCOMPARE(window->ListBox()->itemText(1), QString("Size"));
    // The box starts on "Colour", list 1, so only list 1's "Blue" shows.
    QCOMPARE(Entries(window), QStringList({"Blue"}));
    window->ListBox()->setCurrentIndex(1);
    // On "Size", list 3, the rows are not in insertion order: "Large" was inserted before "Blue"
    // but is shown after it.
    QCOMPARE(Entries(window), QStringList({"Blue", "Large"}));

    // "Medium" goes into list 3 because "Size" is current; the new row becomes current at index 2
    // and gets a change time.
    RunEntry(window, "Medium", &EditCustomListDialog::OkButton);
    QCOMPARE(last_result_, int(QDialog::Accepted));
    QCOMPARE(Entries(window), QStringList({"Blue", "Large", "Medium"}));
    QCOMPARE(window->Table()->currentRow(), 2);
    QCOMPARE(Count("SELECT COUNT(*) FROM tblCustomList WHERE CustomList_Number = 3 AND "
                   "CustomList_Description = 'Medium' AND CustomList_DateTime_Changed IS NOT NULL"),
             int64_t{1});

    // The same text in the same list: told, and the window closes without saving.
    RunEntry(window, "Medium", &EditCustomListDialog::OkButton);
    QCOMPARE(shell_->prompter.messages.back().text, std::string("This entry is already in your list."));
    QVERIFY(!last_open_);
    QCOMPARE(last_result_, int(QDialog::Rejected));
    // One row still: the duplicate was not saved.
    QCOMPARE(Count("SELECT COUNT(*) FROM tblCustomList WHERE CustomList_Description = 'Medium'"),
             int64_t{1});

    // Blank: told, and the window stays open on the text.
    RunEntry(window, "   ", &EditCustomListDialog::OkButton);
    QCOMPARE(shell_->prompter.messages.back().text,
             std::string("Please enter description for this custom list entry."));
    QVERIFY(last_open_);
    QVERIFY(last_focus_on_text_);
}

void CustomListWindowsTest::newAsksToSaveAChangedEntry() {
    CustomListWindow* window = Open();
    QVERIFY(window);
    // No: the text stays and nothing is saved.
    shell_->prompter.Script({Prompter::Answer::No});
    // "Green" goes into list 1 because the box is on "Colour"; New on a changed entry asks to save
    // it first.
    RunEntry(window, "Green", &EditCustomListDialog::NewButton);
    QCOMPARE(shell_->prompter.messages.back().text, std::string("Save this record?"));
    QCOMPARE(last_text_, QString("Green"));
    QCOMPARE(Count("SELECT COUNT(*) FROM tblCustomList WHERE CustomList_Description = 'Green'"),
             int64_t{0});
    // Yes: saved, and the window starts a new entry.
    shell_->prompter.Script({Prompter::Answer::Yes});
    RunEntry(window, "Green", &EditCustomListDialog::NewButton);
    QCOMPARE(Count("SELECT COUNT(*) FROM tblCustomList WHERE CustomList_Number = 1 AND "
                   "CustomList_Description = 'Green'"),
             int64_t{1});
    QVERIFY(last_open_);
    // After "Yes" the text field is empty for the next entry.
    QCOMPARE(last_text_, QString());
    QCOMPARE(Entries(window), QStringList({"Blue", "Green"}));
}

void CustomListWindowsTest::anEntryInUseIsNotDeletedAndTheWindowCloses() {
    CustomListWindow* window = Open();
    QVERIFY(window);
    window->ListBox()->setCurrentIndex(1);
    // Count reads the key here; "Large" exists only in list 3.
    const int64_t large =
        Count("SELECT CustomList_Seq FROM tblCustomList WHERE CustomList_Description = 'Large'");
    // List 3's "Blue" is picked by number, since list 1 has a "Blue" too.
    const int64_t blue = Count(
        "SELECT CustomList_Seq FROM tblCustomList WHERE CustomList_Description = 'Blue' AND "
        "CustomList_Number = 3");
    // The asset points at "Large" through its list 3 key, which makes that entry in use.
    shell_->file.Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Description, "
        "Asset_CustomList_3_Seq) VALUES (128, '1', 'Lathe', ?)",
        large);

    shell_->prompter.Script({Prompter::Answer::Yes});
    // SetCurrentKey selects the row by its CustomList_Seq key before the delete.
    window->SetCurrentKey(blue);
    window->DeleteButton()->click();
    QCOMPARE(shell_->prompter.messages.back().text,
             std::string("Do you want to delete Blue from the Custom List?"));
    QCOMPARE(Entries(window), QStringList({"Large"}));
    // The other list's "Blue" stays.
    QCOMPARE(Count("SELECT COUNT(*) FROM tblCustomList WHERE CustomList_Description = 'Blue'"),
             int64_t{1});

    window->SetCurrentKey(large);
    window->DeleteButton()->click();
    QCOMPARE(shell_->prompter.messages.back().text,
             std::string("This item is assigned to an asset and cannot be deleted."));
    // The window closes after the click's work, so the check is retried until it is gone.
    QTRY_VERIFY(!shell_->window->FormDisplayed("Custom Lists"));
    // The in-use row is still in the table.
    QCOMPARE(Count("SELECT COUNT(*) FROM tblCustomList WHERE CustomList_Seq = " +
                   std::to_string(large)),
             int64_t{1});
}

void CustomListWindowsTest::theArrowOpensTheEntry() {
    CustomListWindow* window = Open();
    QVERIFY(window);
    window->ListBox()->setCurrentIndex(1);
    QTableWidget* table = window->Table();
    // Row 1, column 0 holds the arrow glyph; clicking it is what opens an entry.
    QCOMPARE(table->item(1, 0)->text(), app::RowArrowGlyph());
    QStringList opened;
    app::CustomListHooks hooks;
    // Records the text the entry window opens with and rejects it, so nothing is written.
    hooks.run_entry = [&opened](EditCustomListDialog& dialog) {
        opened << dialog.TextField()->text();
        dialog.reject();
    };
    window->SetHooks(std::move(hooks));

    // A click on the text only selects the row; one on the arrow opens it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(0, 1)).center());
    QCOMPARE(opened, QStringList());
    QCOMPARE(table->currentRow(), 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(1, 0)).center());
    QCOMPARE(table->currentRow(), 1);
    QCOMPARE(opened, QStringList({"Large"}));
}

void CustomListWindowsTest::screenshotShowsTheEntries() {
    const std::string path = MakeCompanyFile(folder_->File("SHOT.DAT"));
    {
        sql::Database db;
        db.Open(path, {});
        db.Execute("UPDATE tblSystem SET System_Custom_List_1 = 'Colour'");
        db.Execute("INSERT INTO tblCustomList (CustomList_Number, CustomList_Description) "
                   "VALUES (1, 'Blue'), (1, 'Green'), (1, 'Red')");
    }
    const QString png = QString::fromStdString(folder_->File("lists.png"));
    QProcess desktop;
    // Runs the desktop program on SHOT.DAT, opening "Custom Lists" and writing a screenshot; up to
    // 60000 ms, which is 60 s, is allowed.
    desktop.start(QUILLFEN_DESKTOP,
                  {QString::fromStdString(path), "--open", "Custom Lists", "--screenshot", png});
    QVERIFY(desktop.waitForFinished(60000));
    QCOMPARE(desktop.exitCode(), 0);
    // A PNG that loads as a non-null image shows the screenshot was written.
    QVERIFY(!QImage(png).isNull());
}

QUILLFEN_GUI_TEST(CustomListWindowsTest)

}  // namespace quillfen::test

#include "custom_list_windows_test.moc"
