// The "Asset List" window over a small register: it fills from the file, a new sort
// rebuilds the list and the choices shown, "Look for:" filters the table as keys are
// typed, the lookup completes names, and Edit opens the current row's asset.

#include <QComboBox>
#include <QHeaderView>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <vector>

#include "app/assets/asset_list_window.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

using app::AssetListWindow;

// QtTest runs each slot between init and cleanup, which build and tear down a fresh company file
// and window every time.
class AssetListWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void fillsFromTheFile();
    void changingTheSortRebuildsTheListAndTheChoices();
    void lookForFiltersTheViewAsKeysAreTyped();
    void lookupCompletesTheNameAndSelectsOnLeaving();
    void editOpensTheCurrentRowOnlyWhenItHasAnArrow();
    void opensThroughTheWindowTableAndClosesItsChildWindow();
    void opensWideEnoughForItsColumns();

  private:
    void Insert(int64_t seq, int type, const char* id, const char* description, int64_t parent,
                int64_t group, int64_t location, int64_t cost);
    QStringList Column(AssetListColumn column) const;
    void Choose(QComboBox* box, int index);
    void Leave(QWidget* field);

    // Destroyed in cleanup in the reverse of the order init builds them.
    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<RecordingPrompter> prompter_;
    std::unique_ptr<CompanyFile> file_;
    std::unique_ptr<AssetListWindow> window_;
};

// Cost fills both Asset_Cost and Asset_Book_OWDV, and every row is acquired 2023-08-01 and in
// service. A 0 for parent, group or location means none. Type 0 rows act as headers in the
// expected lists, while type 128 rows are assets.
void AssetListWindowTest::Insert(int64_t seq, int type, const char* id, const char* description,
                                 int64_t parent, int64_t group, int64_t location, int64_t cost) {
    file_->Db().Execute(
        "INSERT INTO tblAsset (Asset_Seq, Asset_Asset_Type, Asset_ID, Asset_Description, "
        "Asset_Parent_Seq, Asset_Group_Seq, Asset_Location_Seq, Asset_Cost, Asset_Book_OWDV, "
        "Asset_Date_Acquired, Asset_In_Service) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
        seq, type, id, description, parent, group, location, Money::FromDollars(cost),
        Money::FromDollars(cost), Date::FromYMD(2023, 8, 1));
}

// Two groups; a header with two assets; assets at a location and at none.
void AssetListWindowTest::init() {
    folder_ = std::make_unique<GuiTempFolder>();
    prompter_ = std::make_unique<RecordingPrompter>();
    file_ = std::make_unique<CompanyFile>(*prompter_);
    // A new file whose year is 2024, ending in June.
    const std::string path = folder_->File("TEST.DAT");
    NewCompanyFileSettings settings;
    settings.company_name = "Test Company Pty Ltd";
    settings.current_year = 2024;
    settings.end_month = 6;
    const NewCompanyFileResult made = NewCompanyFile(path, settings, *file_);
    QVERIFY2(made.ok, made.message.c_str());

    // The new file's own groups are removed, so the window sees only Plant (1) and Vehicles (2).
    file_->Db().Execute("DELETE FROM tblGroup");
    file_->Db().Execute(
        "INSERT INTO tblGroup (Group_Seq, Group_Name) VALUES (1, 'Plant'), (2, 'Vehicles')");
    // Card 5, Depot, is the location of the Lathe, the Ute and the Drill press.
    file_->Db().Execute(
        "INSERT INTO tblCard (Card_Seq, Card_Type, Card_Name, Card_First_Name) VALUES "
        "(5, 1, 'Depot', '')");
    // Workshop (seq 10) is the type 0 row; Lathe and Water Pump sit under it in Plant, and the
    // Vehicles assets have no parent.
    Insert(10, 0, "100", "Workshop", 0, 0, 0, 0);
    Insert(11, 128, "7", "Lathe", 10, 1, 5, 5000);
    Insert(12, 128, "8", "Water Pump", 10, 1, 0, 1200);
    Insert(13, 128, "ABC", "Ute", 0, 2, 5, 30000);
    Insert(14, 128, "0012", "PUMP HOUSE", 0, 2, 0, 80000);
    Insert(15, 128, "120", "Drill press", 0, 2, 5, 2500);
    // The direct inserts are made before the file is linked and the window is built, so the window
    // reads all six rows.
    QVERIFY(file_->LinkCompanyFile(path));

    window_ = std::make_unique<AssetListWindow>(*file_);
    // Sized and shown so that isVisibleTo and the column checks see a laid-out window.
    window_->resize(1000, 600);
    window_->show();
}

// The window goes before the file it reads, and the file goes before the prompter it was built
// with.
void AssetListWindowTest::cleanup() {
    window_.reset();
    file_.reset();
    prompter_.reset();
    folder_.reset();
}

// Reads the text the model gives for one column of each row, indents included, so the expected
// lists show nesting by leading spaces.
QStringList AssetListWindowTest::Column(AssetListColumn column) const {
    QStringList texts;
    const QAbstractItemModel* model = window_->Table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, static_cast<int>(column)).data().toString();
    }
    return texts;
}

// setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the signal
// is emitted here to act as one.
void AssetListWindowTest::Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Sends a focus-out straight to the field, so its leave handling runs without moving focus
// elsewhere.
void AssetListWindowTest::Leave(QWidget* field) {
    QFocusEvent left(QEvent::FocusOut);
    QApplication::sendEvent(field, &left);
}

// Group rows have no indent, the header is three spaces in, its assets eight, and a group's own
// assets four. IDs show padded to ten digits, so "7" reads 0000000007. The count of 5 takes in the
// five assets but not the header.
void AssetListWindowTest::fillsFromTheFile() {
    QCOMPARE(window_->windowTitle(), QString("Asset List"));
    QCOMPARE(Column(AssetListColumn::Name),
             QStringList({"Plant", "   Workshop", "        Lathe", "        Water Pump", "Vehicles",
                          "    PUMP HOUSE", "    Drill press", "    Ute"}));
    QCOMPARE(Column(AssetListColumn::AssetID).at(2), QString("0000000007"));
    QCOMPARE(Column(AssetListColumn::AssetCost).at(5), QString("80,000.00"));
    QCOMPARE(window_->CountField()->text(), QString("5"));
    QCOMPARE(window_->SortBox()->currentText(), QString("Asset Group"));
    QCOMPARE(window_->SearchInBox()->currentText(), QString("Asset ID"));
    QCOMPARE(window_->ValuesBox()->currentText(), QString("Book"));
    QVERIFY(window_->AllOption()->isChecked());
    QCOMPARE(window_->AllOption()->text(), QString("All Asset Groups"));
    // The group sort hides both the without option and the filter list.
    QVERIFY(!window_->WithoutOption()->isVisibleTo(window_.get()));
    QVERIFY(!window_->FilterBox()->isVisibleTo(window_.get()));

    QTableView* table = window_->Table();
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QString("Asset ID"));
    QVERIFY(table->isColumnHidden(static_cast<int>(AssetListColumn::InUse)));
    QVERIFY(!table->isColumnHidden(static_cast<int>(AssetListColumn::OWDV)));
}

void AssetListWindowTest::changingTheSortRebuildsTheListAndTheChoices() {
    // Sorting by ID drops the group rows, shows the filter list and hides the all-groups option.
    Choose(window_->SortBox(), static_cast<int>(AssetListSort::AssetID));
    QCOMPARE(
        Column(AssetListColumn::AssetID),
        QStringList({"0000000012", "0000000100", "0000000007", "0000000008", "0000000120", "ABC"}));
    QVERIFY(window_->FilterBox()->isVisibleTo(window_.get()));
    QVERIFY(!window_->AllOption()->isVisibleTo(window_.get()));

    // The headers view lists headers with their own columns.
    Choose(window_->FilterBox(), static_cast<int>(AssetListFilter::Headers));
    QTableView* table = window_->Table();
    QCOMPARE(Column(AssetListColumn::Name), QStringList({"Workshop"}));
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QString("Header ID"));
    QVERIFY(!table->isColumnHidden(static_cast<int>(AssetListColumn::InUse)));
    QVERIFY(table->isColumnHidden(static_cast<int>(AssetListColumn::AssetCost)));
    // The count now counts headers.
    QCOMPARE(window_->CountField()->text(), QString("1"));

    // Back to a tree sort: the options are captioned by the sort and the filter list goes.
    Choose(window_->SortBox(), static_cast<int>(AssetListSort::Location));
    // Under the location sort, the two assets with no location come first at the deepest indents,
    // then Depot with both groups under it.
    QCOMPARE(Column(AssetListColumn::Name),
             QStringList({"            Water Pump", "        PUMP HOUSE", "Depot", "   Plant",
                          "      Workshop", "            Lathe", "   Vehicles",
                          "        Drill press", "        Ute"}));
    QCOMPARE(window_->WithoutOption()->text(), QString("Assets without Location"));
    QVERIFY(window_->WithoutOption()->isVisibleTo(window_.get()));
    QVERIFY(!window_->FilterBox()->isVisibleTo(window_.get()));
    QVERIFY(!table->isColumnHidden(static_cast<int>(AssetListColumn::AssetCost)));

    // The without option keeps only those two rows, and the count follows.
    window_->WithoutOption()->click();
    QCOMPARE(Column(AssetListColumn::Name),
             QStringList({"            Water Pump", "        PUMP HOUSE"}));
    QCOMPARE(window_->CountField()->text(), QString("2"));
}

void AssetListWindowTest::lookForFiltersTheViewAsKeysAreTyped() {
    Choose(window_->SortBox(), static_cast<int>(AssetListSort::AssetID));
    QLineEdit* look_for = window_->LookForField();
    // In the ID sort, typing 12 leaves only PUMP HOUSE, whose ID 0012 pads to 0000000012. The
    // count stays 5 because it counts the register, not the rows shown.
    QTest::keyClicks(look_for, "12");
    QCOMPARE(Column(AssetListColumn::Name), QStringList({"PUMP HOUSE"}));
    QCOMPARE(window_->CountField()->text(), QString("5"));

    // After a backspace the caret steps back one and the rest is selected.
    QTest::keyClick(look_for, Qt::Key_Backspace);
    QCOMPARE(look_for->text(), QString("1"));
    QCOMPARE(look_for->selectedText(), QString("1"));
    // With only 1 in the field, no row is shown.
    QCOMPARE(Column(AssetListColumn::Name), QStringList());

    look_for->clear();
    QTest::keyClicks(look_for, "12");
    // Leaving the field pads the typed 12 to ten digits, and the same row is still the one shown.
    Leave(look_for);
    QCOMPARE(look_for->text(), QString("0000000012"));
    QCOMPARE(Column(AssetListColumn::Name), QStringList({"PUMP HOUSE"}));

    // Searching names re-applies the text at once.
    look_for->clear();
    // While the search is in IDs, "pump" matches nothing.
    QTest::keyClicks(look_for, "pump");
    QCOMPARE(Column(AssetListColumn::Name), QStringList());
    // Switching the search to names finds PUMP HOUSE and Water Pump whatever their case.
    Choose(window_->SearchInBox(), static_cast<int>(AssetListSearchIn::Name));
    QCOMPARE(Column(AssetListColumn::Name), QStringList({"PUMP HOUSE", "    Water Pump"}));

    // An empty field shows every row again.
    QTest::keyClick(look_for, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(look_for, Qt::Key_Backspace);
    // All six rows come back, the header included.
    QCOMPARE(window_->Table()->model()->rowCount(), 6);
}

void AssetListWindowTest::lookupCompletesTheNameAndSelectsOnLeaving() {
    QLineEdit* lookup = window_->LookupField();
    // Typing veh completes to the group name Vehicles with the rest selected, so further keys
    // would replace the completion.
    QTest::keyClicks(lookup, "veh");
    QCOMPARE(lookup->text(), QString("Vehicles"));
    QCOMPARE(lookup->selectedText(), QString("icles"));
    // Leaving the field picks the select option, which limits the list to Vehicles and the count
    // to its three assets.
    Leave(lookup);
    QVERIFY(window_->SelectOption()->isChecked());
    QCOMPARE(window_->CountField()->text(), QString("3"));
    QCOMPARE(Column(AssetListColumn::Name),
             QStringList({"Vehicles", "    PUMP HOUSE", "    Drill press", "    Ute"}));

    // The all-groups option clears the lookup and counts all five assets again.
    window_->AllOption()->click();
    QCOMPARE(lookup->text(), QString());
    QCOMPARE(window_->CountField()->text(), QString("5"));
}

void AssetListWindowTest::editOpensTheCurrentRowOnlyWhenItHasAnArrow() {
    std::vector<int64_t> opened;
    app::AssetListHooks hooks;
    // The hook records the seq of each asset opened instead of opening a screen.
    hooks.open_asset = [&](int64_t seq) { opened.push_back(seq); };
    window_->SetHooks(hooks);
    QTableView* table = window_->Table();

    // A group row opens nothing; a header and an asset open themselves.
    table->selectRow(0);
    QVERIFY(!window_->EditButton()->isEnabled());
    table->selectRow(1);
    QVERIFY(window_->EditButton()->isEnabled());
    window_->EditButton()->click();
    table->selectRow(2);
    const QModelIndex lathe = table->model()->index(2, static_cast<int>(AssetListColumn::Name));
    emit table->doubleClicked(lathe);
    // Edit on row 1 opened the Workshop header (seq 10), and the double click on row 2 opened the
    // Lathe (seq 11); row 0, the Plant group, opened nothing.
    QCOMPARE(opened, (std::vector<int64_t>{10, 11}));
}

// The main window opens the screen for its caption; Close closes its child window, and
// the screens still to come say so.
void AssetListWindowTest::opensThroughTheWindowTableAndClosesItsChildWindow() {
    // The shell gets its own new file, not the one init made.
    Shell shell;
    const std::string path = MakeCompanyFile(folder_->File("SHELL.DAT"));
    QVERIFY(shell.window->OpenFile(QString::fromStdString(path)));
    const int before = shell.OpenWindowCount();

    auto* list = qobject_cast<AssetListWindow*>(shell.window->DisplayForm("Asset List"));
    QVERIFY(list);
    QCOMPARE(list->parentWidget()->windowTitle(), QString("Asset List"));
    QCOMPARE(shell.OpenWindowCount(), before + 1);
    // The shell's file is new, so its list is empty.
    QCOMPARE(list->CountField()->text(), QString("0"));

    // New opens the asset screen, beside the list.
    list->findChild<QPushButton*>("new")->click();
    QVERIFY(shell.window->FormDisplayed("Asset Information"));
    QCOMPARE(shell.OpenWindowCount(), before + 2);

    list->findChild<QPushButton*>("close")->click();
    // QTRY_COMPARE lets the event loop run until the count falls back, because the child window
    // may close only after events are processed.
    QTRY_COMPARE(shell.OpenWindowCount(), before + 1);
    QVERIFY(!shell.window->FormDisplayed("Asset List"));
}

void AssetListWindowTest::opensWideEnoughForItsColumns() {
    Shell shell;
    const std::string path = MakeCompanyFile(folder_->File("SHELL.DAT"));
    QVERIFY(shell.window->OpenFile(QString::fromStdString(path)));
    // A main window smaller than the list, as on a small screen or before a scripted
    // run sets its size.
    shell.window->resize(900, 600);
    shell.window->show();

    auto* list = qobject_cast<AssetListWindow*>(shell.window->DisplayForm("Asset List"));
    QVERIFY(list);
    // Events are processed so the list is laid out before widths are read.
    QApplication::processEvents();
    QTableView* table = list->Table();
    // The columns' total width must fit within the table's viewport, even in a main window
    // narrower than the list.
    QVERIFY2(table->horizontalHeader()->length() <= table->viewport()->width(),
             qPrintable(QString("columns %1 wide in a table %2 wide")
                            .arg(table->horizontalHeader()->length())
                            .arg(table->viewport()->width())));
    // At the program's first size the whole window is in view.
    shell.window->resize(app::MainWindow::kInitialSize);
    QApplication::processEvents();
    const QMdiArea* area = shell.window->MdiArea();
    // The list's child window must lie wholly within the MDI area's visible rect.
    QVERIFY(area->viewport()->rect().contains(list->parentWidget()->geometry()));
}

QUILLFEN_GUI_TEST(AssetListWindowTest)

}  // namespace quillfen::test

#include "asset_list_window_test.moc"
