// The shared pick lists and fields: "Select from List" narrows as keys are typed and
// returns the current row on Enter, "&Select" or a double click, nothing on "Cl&ose"
// or Escape; "Select Asset" narrows by ID or name, greys sold assets and says when
// there is nothing to pick; the date field reads dd/mm/yyyy or empty; the amount field
// shows the display format and keeps the exact value.

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "app/widgets/date_edit.h"
#include "app/widgets/look_for_edit.h"
#include "app/widgets/money_edit.h"
#include "app/widgets/pick_lists.h"
#include "app/widgets/select_asset_dialog.h"
#include "app/widgets/select_from_list_dialog.h"
#include "common/display_format.h"
#include "data/asset_id.h"
#include "data/new_company_file.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"
#include "model/records/card.h"

namespace quillfen::test {

using app::DateEdit;
using app::MoneyEdit;
using app::ScopedPickDialogRunner;
using app::SelectAssetDialog;
using app::SelectFromListDialog;

// Each slot gets a newly made company file: Qt Test calls init before every slot and cleanup after
// it, so cards and assets added by one slot never reach another.
class PickListsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void selectFromListNarrowsAndReturnsTheCurrentRow();
    void closingOrEscapeChoosesNothing();
    void groupsAreFoundByNameAndGiveTheirType();
    void selectAssetNarrowsByIdOrByName();
    void anEmptyRegisterHasNothingToPick();
    void dateFieldReadsDaysAndEmpty();
    void moneyFieldShowsTheFormatAndKeepsTheExactValue();

  private:
    // Writes the card straight into tblCard, skipping every window, and returns its row key from
    // LastInsertRowId; first defaults to empty, so a card such as "Brown" shows its name alone.
    int64_t AddCard(int type, const char* name, const char* first = "");
    // Every asset gets the same acquired date, 1 August 2023, and stores the typed ID beside what
    // AssetIDNumeric makes of it; the returned key is the new Asset_Seq.
    int64_t AddAsset(const char* id, const char* description, bool sold = false);
    // Reads the display text of one column for every row the table's model holds at the time of
    // the call, so it shows the list as narrowed by "Look for:" at that moment.
    static QStringList Column(QTableView* table, int column);

    // Holds the temporary folder where TEST.DAT is made.
    std::unique_ptr<GuiTempFolder> folder_;
    // Keeps every message the company file sends, so a slot can check what the user would have
    // been told.
    std::unique_ptr<RecordingPrompter> prompter_;
    // Made with a reference to *prompter_, so it must be destroyed before prompter_.
    std::unique_ptr<CompanyFile> file_;
};

// NewCompanyFile fills file_ in place; QVERIFY2 ends the slot with the returned message if the
// file could not be made.
void PickListsTest::init() {
    folder_ = std::make_unique<GuiTempFolder>();
    prompter_ = std::make_unique<RecordingPrompter>();
    file_ = std::make_unique<CompanyFile>(*prompter_);
    NewCompanyFileSettings settings;
    settings.company_name = "Test Company Pty Ltd";
    settings.current_year = 2024;
    settings.end_month = 6;
    const NewCompanyFileResult made = NewCompanyFile(folder_->File("TEST.DAT"), settings, *file_);
    QVERIFY2(made.ok, made.message.c_str());
}

// Resets in the reverse order of init: file_ refers to prompter_ and keeps its database in
// folder_, so it has to go first.
void PickListsTest::cleanup() {
    file_.reset();
    prompter_.reset();
    folder_.reset();
}

int64_t PickListsTest::AddCard(int type, const char* name, const char* first) {
    file_->Db().Execute(
        "INSERT INTO tblCard (Card_Type, Card_Name, Card_First_Name) VALUES (?, ?, ?)", type, name,
        first);
    return file_->Db().LastInsertRowId();
}

int64_t PickListsTest::AddAsset(const char* id, const char* description, bool sold) {
    file_->Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_ID_Numeric, Asset_Description, "
        "Asset_Sold, Asset_Date_Acquired) VALUES (128, ?, ?, ?, ?, ?)",
        id, AssetIDNumeric(id), description, sold, Date::FromYMD(2023, 8, 1));
    return file_->Db().LastInsertRowId();
}

QStringList PickListsTest::Column(QTableView* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        texts << table->model()->index(row, column).data().toString();
    }
    return texts;
}

// Adds three custodians and one location; only custodians are asked for, so "Sydney" never
// appears, and Brown's key is passed as the current card so the list opens on it.
void PickListsTest::selectFromListNarrowsAndReturnsTheCurrentRow() {
    AddCard(kCardCustodian, "Smith", "Anne");
    const int64_t brown = AddCard(kCardCustodian, "Brown");
    const int64_t smithers = AddCard(kCardCustodian, "Smithers", "Bo");
    AddCard(kCardLocation, "Sydney");

    int runs = 0;
    // PickCard gives its dialog to this callback in place of a user, and what the callback returns
    // is taken as the dialog's result; runs shows that exactly one dialog was opened.
    ScopedPickDialogRunner runner([&](QDialog& dialog) {
        ++runs;
        auto& pick = dynamic_cast<SelectFromListDialog&>(dialog);
        dialog.show();
        // QCOMPARE returns from the enclosing function when it fails, and that only compiles in a
        // function returning void; the lambda run on the spot lets the callback still return an
        // int.
        [&] {
            QCOMPARE(dialog.windowTitle(), QString("Select from List"));
            QCOMPARE(pick.SelectButton()->text(), QString("&Select"));
            QCOMPARE(pick.CloseButton()->text(), QString("Cl&ose"));
            QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(pick.LookForField()));
            QCOMPARE(pick.Table()->model()->headerData(0, Qt::Horizontal).toString(),
                     QString("Card Name"));
            // Opened on the current card.
            QCOMPARE(pick.Table()->currentIndex().data().toString(), QString("Brown"));
            // "smi" keeps "Smith Anne" and "Smithers Bo" even though it is lower case, and drops
            // "Brown"; a card's first name follows its surname after a space.
            QTest::keyClicks(pick.LookForField(), "smi");
            QCOMPARE(Column(pick.Table(), 0), QStringList({"Smith Anne", "Smithers Bo"}));
            // Down moves the list while the caret stays in the box; Enter takes the row.
            QTest::keyClick(pick.LookForField(), Qt::Key_Down);
            QCOMPARE(pick.Table()->currentIndex().data().toString(), QString("Smithers Bo"));
            QTest::keyClick(pick.LookForField(), Qt::Key_Return);
        }();
        return dialog.result();
    });
    // The parent is null and brown is the current key; the optional is empty unless a row was
    // accepted.
    const auto card = app::PickCard(nullptr, *file_, kCardCustodian, brown);
    QCOMPARE(runs, 1);
    QVERIFY(card.has_value());
    // The key is the tblCard row id of the chosen card, and the name is the combined text shown in
    // the list.
    QCOMPARE(card->key, smithers);
    QCOMPARE(card->name, QString("Smithers Bo"));
}

// One vendor card exists, so the list is never empty and the dialog always opens; each case sits
// in its own block so that its runner is destroyed before the next one is made.
void PickListsTest::closingOrEscapeChoosesNothing() {
    AddCard(kCardVendor, "Acme");
    {
        ScopedPickDialogRunner runner([](QDialog& dialog) {
            dialog.show();
            // Close rejects the dialog, and PickCard turns a rejected result into an empty
            // optional.
            dynamic_cast<SelectFromListDialog&>(dialog).CloseButton()->click();
            return dialog.result();
        });
        QVERIFY(!app::PickCard(nullptr, *file_, kCardVendor, 0).has_value());
    }
    {
        ScopedPickDialogRunner runner([](QDialog& dialog) {
            dialog.show();
            // Escape is sent to the "Look for:" field, which has the focus, and still closes the
            // dialog.
            QTest::keyClick(dynamic_cast<SelectFromListDialog&>(dialog).LookForField(),
                            Qt::Key_Escape);
            return dialog.result();
        });
        QVERIFY(!app::PickCard(nullptr, *file_, kCardVendor, 0).has_value());
    }
    {
        // Narrowed to nothing: "&Select" leaves the window open and chooses nothing.
        ScopedPickDialogRunner runner([](QDialog& dialog) {
            dialog.show();
            auto& pick = dynamic_cast<SelectFromListDialog&>(dialog);
            // "zz" matches no vendor, so there is no current row for "&Select" to take.
            QTest::keyClicks(pick.LookForField(), "zz");
            pick.SelectButton()->click();
            [&] { QVERIFY(dialog.isVisible()); }();
            // The dialog is still open after "&Select", so it is rejected here to give PickCard a
            // result.
            dialog.reject();
            return dialog.result();
        });
        QVERIFY(!app::PickCard(nullptr, *file_, kCardVendor, 0).has_value());
    }
}

// The new file's own groups are deleted first, so the list holds only the three groups added here.
void PickListsTest::groupsAreFoundByNameAndGiveTheirType() {
    file_->Db().Execute("DELETE FROM tblGroup");
    file_->Db().Execute(
        "INSERT INTO tblGroup (Group_Seq, Group_Name, Group_Type) VALUES "
        "(1, 'Plant', 0), (2, 'Vehicles', 2), (3, 'Office', 0)");
    ScopedPickDialogRunner runner([](QDialog& dialog) {
        auto& pick = dynamic_cast<SelectFromListDialog&>(dialog);
        dialog.show();
        [&] {
            // Rows come sorted by name, not in Group_Seq order.
            QCOMPARE(Column(pick.Table(), 0), QStringList({"Office", "Plant", "Vehicles"}));
            QCOMPARE(pick.Table()->currentIndex().data().toString(), QString("Vehicles"));
        }();
        // Waits until the window is on screen, so the cell rectangle and the mouse clicks below
        // fall on real geometry.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&dialog)); }();
        const QPoint cell = pick.Table()->visualRect(pick.Table()->currentIndex()).center();
        // A single click comes before the double click on the same cell; the double click takes
        // the current row.
        QTest::mouseClick(pick.Table()->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(pick.Table()->viewport(), Qt::LeftButton, {}, cell);
        return dialog.result();
    });
    // Vehicles has Group_Type 2 yet is listed, so passing 0 here does not limit the list to type-0
    // groups; with by_key false, " veh" is looked for by name.
    const auto group = app::PickGroup(nullptr, *file_, 0, " veh", /*by_key=*/false);
    QVERIFY(group.has_value());
    QCOMPARE(group->key, int64_t{2});
    QCOMPARE(group->name, QString("Vehicles"));
    QCOMPARE(group->type, 2);
}

void PickListsTest::selectAssetNarrowsByIdOrByName() {
    // IDs 17, 7 and 70 overlap as text, and AB1 is sold, so the narrowing below can tell an ID
    // match from a part of one.
    AddAsset("17", "Seventeen");
    const int64_t seven = AddAsset("7", "Tablet");
    AddAsset("70", "Seventy");
    AddAsset("AB1", "Desk", /*sold=*/true);

    ScopedPickDialogRunner runner([&](QDialog& dialog) {
        auto& pick = dynamic_cast<SelectAssetDialog&>(dialog);
        dialog.show();
        QTableView* table = pick.Table();
        [&] {
            QCOMPARE(dialog.windowTitle(), QString("Select Asset"));
            QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(),
                     QString("Acquired"));
            // Opened on the asset given, with its ID in "Look for:" and the list whole.
            QCOMPARE(pick.LookForField()->text(), QString("0000000070"));
            QCOMPARE(table->model()->rowCount(), 4);
            QCOMPARE(table->currentIndex().siblingAtColumn(1).data().toString(),
                     QString("Seventy"));
            // When sorted by ID, "AB1" comes first and is drawn grey because it is sold.
            QCOMPARE(table->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(),
                     QColor(Qt::gray));  // "AB1" sold, first by ID
            pick.LookForField()->clear();
            // Typing "7" by ID leaves asset 7 only; 17 and 70 drop out although they contain the
            // digit.
            QTest::keyClicks(pick.LookForField(), "7");
            QCOMPARE(Column(table, 1), QStringList({"Tablet"}));
            QCOMPARE(Column(table, 0), QStringList({"0000000007"}));
            // By name "ab" is found anywhere: in "Tablet" but not the ID "AB1".
            pick.SearchInBox()->setCurrentIndex(1);
            // The field still holds "7" after searching by ID; Backspace empties it before "ab" is
            // typed.
            QTest::keyClick(pick.LookForField(), Qt::Key_Backspace);
            QTest::keyClicks(pick.LookForField(), "ab");
            QCOMPARE(Column(table, 1), QStringList({"Tablet"}));
            pick.SelectButton()->click();
        }();
        return dialog.result();
    });
    // Asset 70's Asset_Seq is passed as the current asset, which is why the dialog opens on
    // "Seventy".
    const int64_t seventy = file_->Db().LookupInteger(
        "SELECT Asset_Seq FROM tblAsset WHERE Asset_ID = '70'");
    const auto asset = app::PickAsset(nullptr, *file_, AssetPickMode::Detail,
                                      QString("0000000070"), seventy);
    QVERIFY(asset.has_value());
    QCOMPARE(asset->asset_seq, seven);
    QCOMPARE(asset->asset_id, QString("0000000007"));
    QCOMPARE(asset->description, QString("Tablet"));
    // In Detail mode the chosen asset's type_text is "Detail".
    QCOMPARE(asset->type_text, QString("Detail"));
}

// A new company file has no assets: PickAsset returns nothing, opens no dialog (runs stays 0) and
// sends one Inform message.
void PickListsTest::anEmptyRegisterHasNothingToPick() {
    int runs = 0;
    ScopedPickDialogRunner runner([&](QDialog& dialog) {
        ++runs;
        return dialog.result();
    });
    QVERIFY(!app::PickAsset(nullptr, *file_, AssetPickMode::Headers, {}, 0).has_value());
    QCOMPARE(runs, 0);
    QCOMPARE(prompter_->messages.size(), size_t{1});
    QCOMPARE(prompter_->messages[0].text, std::string("There are no records to display."));
}

void PickListsTest::dateFieldReadsDaysAndEmpty() {
    DateEdit field;
    QVERIFY(field.IsEmpty());
    // An empty field still gives a value, Date::NotEntered(), not an empty optional; an empty
    // optional means text that is not a date.
    QCOMPARE(*field.GetDate(), Date::NotEntered());
    QCOMPARE(field.focusProxy(), static_cast<QWidget*>(field.LineEdit()));
    QCOMPARE(field.CalendarButton()->focusPolicy(), Qt::NoFocus);

    // DateEdited is sent while keys are typed, before editing ends, so the spy is created before
    // the first key.
    QSignalSpy edited(&field, &DateEdit::DateEdited);
    QTest::keyClicks(field.LineEdit(), "1/2/2024");
    QVERIFY(edited.count() > 0);
    // The day comes first: "1/2/2024" is 1 February 2024.
    QCOMPARE(*field.GetDate(), Date::FromYMD(2024, 2, 1));
    // Ending the edit rewrites the text with two-digit day and month.
    emit field.LineEdit()->editingFinished();
    QCOMPARE(field.LineEdit()->text(), QString("01/02/2024"));

    struct Case {
        const char* typed;
        const char* shown;  // what the field keeps: letters are never taken
        bool is_date;
    };
    // 31 February does not exist, while 29 February 2024 does because 2024 is a leap year; "12ab"
    // drops the letters; "1/1/24" keeps its text but a two-digit year is not read as a date.
    const Case cases[] = {
        {"31/02/2024", "31/02/2024", false},
        {"29/02/2024", "29/02/2024", true},
        {"12ab", "12", false},
        {"1/1/24", "1/1/24", false},
    };
    for (const Case& c : cases) {
        // Clearing first keeps the cases apart, so no case's text is typed onto the last one's.
        field.LineEdit()->clear();
        QTest::keyClicks(field.LineEdit(), c.typed);
        QCOMPARE(field.LineEdit()->text(), QString(c.shown));
        QCOMPARE(field.GetDate().has_value(), c.is_date);
    }
    field.SetDate(Date::FromYMD(2023, 7, 1));
    QCOMPARE(field.LineEdit()->text(), QString("01/07/2023"));
    field.SetDate(Date::NotEntered());
    QVERIFY(field.IsEmpty());
    // Read-only mode also disables the calendar button, so no date can be picked from it.
    field.SetReadOnly(true);
    QVERIFY(!field.CalendarButton()->isEnabled());
}

void PickListsTest::moneyFieldShowsTheFormatAndKeepsTheExactValue() {
    MoneyEdit field;
    QVERIFY(field.alignment() & Qt::AlignRight);
    // 123450 cents is 1,234.50, shown with a thousands separator while the field is not being
    // edited.
    field.SetValue(Money::FromCents(123450));
    QCOMPARE(field.text(), QString("1,234.50"));

    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &in);
    // On focus the separator is removed, so "1234.50" can be edited as typed text.
    QCOMPARE(field.text(), QString("1234.50"));
    field.clear();
    // The spy is made after clear(), so only the keys typed below are counted.
    QSignalSpy edited(&field, &MoneyEdit::ValueEdited);
    QTest::keyClicks(&field, "-12.345");  // a third decimal is not taken
    QCOMPARE(field.text(), QString("-12.34"));
    // Seven keys are typed but the third decimal "5" is refused, leaving six accepted keys, each
    // of which sends ValueEdited once.
    QCOMPARE(edited.count(), 6);
    // "-12.34" is read as -1234 cents.
    QCOMPARE(*field.Value(), Money::FromCents(-1234));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &out);
    QCOMPARE(field.text(), QString("-12.34"));

    // A value with more decimals than shown is kept whole, not the rounded display.
    const Money exact = Money::FromRaw(123455);  // 12.3455
    field.SetValue(exact);
    // The display rounds 12.3455 to two decimals, giving 12.35.
    QCOMPARE(field.text(), QString("12.35"));
    QCOMPARE(*field.Value(), exact);
    QApplication::sendEvent(&field, &in);
    // Focus shows every stored decimal, and leaving the field does not swap the exact value for
    // the rounded text.
    QCOMPARE(field.text(), QString("12.3455"));
    QApplication::sendEvent(&field, &out);
    QCOMPARE(*field.Value(), exact);

    // Not an amount, empty, and the blank-zero and currency patterns.
    field.clear();
    QTest::keyClicks(&field, "-");
    // A lone minus sign is not an amount, so Value() is empty rather than zero.
    QVERIFY(!field.Value().has_value());
    field.SetPattern(BlankZeroPattern(MoneyFormatPattern(true)));
    field.SetValue(Money());
    // With the blank-zero pattern, zero shows as empty text, yet Value() still reads zero; a lone
    // "-" gives no value at all.
    QCOMPARE(field.text(), QString());
    QCOMPARE(*field.Value(), Money());
    field.SetValue(Money::FromDollars(-5));
    // The pattern made with true puts the currency sign after the minus sign: -5 dollars shows as
    // "-$5.00".
    QCOMPARE(field.text(), QString("-$5.00"));
}

QUILLFEN_GUI_TEST(PickListsTest)

}  // namespace quillfen::test

#include "pick_lists_test.moc"
