// The "Company Information", "Custom Field and List Names" and "Identifiers" windows:
// OK saves and closes; a refusal is told, keeps the window open with the focus on the
// field to correct and writes nothing; Cancel writes nothing.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "app/settings/company_settings_window.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

// Each test gets a fresh temp folder and shell with a 2024 company file open; cleanup releases the
// shell, which has the file open, before the folder that holds it.
class CompanySettingsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        folder_ = std::make_unique<GuiTempFolder>();
        shell_ = std::make_unique<Shell>();
        // QVERIFY returns from init on failure, so a file that does not open fails the test before
        // any window is shown.
        QVERIFY(shell_->window->OpenFile(
            QString::fromStdString(MakeCompanyFile(folder_->File("A.DAT"), 2024, true))));
        shell_->window->show();
        // The main window is made active because hasFocus, checked in the refusal cases, is only
        // true for a widget in the active window.
        QApplication::setActiveWindow(shell_->window.get());
    }
    void cleanup() {
        shell_.reset();
        folder_.reset();
    }

    void companyInformationSavesAndShowsTheDerivedValues() {
        auto* window = Open("Company Information");
        QVERIFY(window);
        QStringList shown;
        // The expected list depends on the order findChildren returns the read-only edits; a
        // derived field added, removed or moved changes the comparison.
        for (QLineEdit* line : window->findChildren<QLineEdit*>()) {
            if (line->isReadOnly()) shown << line->text();
        }
        QCOMPARE(shown, (QStringList{"2024", "June", "SBE Business Taxpayer", "Australia"}));

        Line(window, "System_Company_Name")->setText("Acme Holdings Pty Ltd");
        // Field gives the widget bound to a column, and the cast must match its type: the address
        // is a multiline edit and the epoch a spin box, not line edits.
        qobject_cast<QPlainTextEdit*>(window->Field("System_Address"))->setPlainText("1 Main St\nTown");
        qobject_cast<QSpinBox*>(window->Field("System_Epoch"))->setValue(40);
        window->OkButton()->click();
        // No open window left after OK shows the save succeeded, since a refusal keeps the window
        // open.
        QCOMPARE(shell_->OpenWindowCount(), 0);
        QVERIFY(shell_->prompter.messages.empty());
        sql::Database& db = shell_->file.Db();
        QCOMPARE(db.LookupString("SELECT System_Company_Name FROM tblSystem"),
                 std::string("Acme Holdings Pty Ltd"));
        QCOMPARE(db.LookupString("SELECT System_Address FROM tblSystem"), std::string("1 Main St\nTown"));
        QCOMPARE(db.LookupInteger("SELECT System_Epoch FROM tblSystem"), int64_t{40});
    }

    // Each window's first refusal, with the field that gets the focus.
    void refusalsKeepTheWindowAndFocusTheField() {
        // caption picks the window, column names both the field edited and the one expected to
        // take focus, text is what is typed, and message is the single Inform expected.
        struct Case {
            const char* caption;
            const char* column;
            const char* text;
            const char* message;
        };
        // Worked limits: the phone text is 21 characters against 20, the identifier text is 38
        // characters against 25, and whitespace-only names count as blank.
        const Case cases[] = {
            {"Company Information", "System_Company_Name", "  ", "Please enter your Company Name"},
            {"Company Information", "System_Phone", "123456789012345678901",
             "System_Phone cannot be longer than 20 characters."},
            {"Custom Field and List Names", "System_Custom_Field_2", "",
             "This Custom Field cannot be left blank"},
            {"Custom Field and List Names", "System_Custom_List_3", " ",
             "This Custom List cannot be left blank"},
            {"Identifiers", "System_Q", "a name far too long for one identifier",
             "System_Q cannot be longer than 25 characters."},
        };
        for (const Case& c : cases) {
            // Messages are cleared per case so the Inform comparison sees only this case's
            // refusal.
            shell_->prompter.messages.clear();
            // The snapshot is taken before the window opens, so both the refused OK and the Cancel
            // are checked against the same state.
            const std::string before = Snapshot();
            auto* window = Open(c.caption);
            QVERIFY(window);
            Line(window, c.column)->setText(c.text);
            window->OkButton()->click();
            QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                     std::vector<std::string>{c.message});
            // Focus can arrive after the click returns, so the check is retried; the column is the
            // failure text.
            QTRY_VERIFY2(window->Field(c.column)->hasFocus(), c.column);
            QCOMPARE(shell_->OpenWindowCount(), 1);
            QCOMPARE(Snapshot(), before);
            window->CancelButton()->click();
            QCOMPARE(shell_->OpenWindowCount(), 0);
            QCOMPARE(Snapshot(), before);
        }
    }

    void customNamesAndIdentifiersAreSaved() {
        auto* names = Open("Custom Field and List Names");
        QVERIFY(names);
        // A list name the file has not changed shows its default text, "Custom List 1".
        QCOMPARE(Line(names, "System_Custom_List_1")->text(), QString("Custom List 1"));
        Line(names, "System_Custom_List_1")->setText("Site");
        names->OkButton()->click();
        QCOMPARE(shell_->OpenWindowCount(), 0);

        auto* identifiers = Open("Identifiers");
        QVERIFY(identifiers);
        Line(identifiers, "System_S")->setText("Supplier");
        identifiers->OkButton()->click();
        QCOMPARE(shell_->OpenWindowCount(), 0);

        sql::Database& db = shell_->file.Db();
        QCOMPARE(db.LookupString("SELECT System_Custom_List_1 FROM tblSystem"), std::string("Site"));
        QCOMPARE(db.LookupString("SELECT System_S FROM tblSystem"), std::string("Supplier"));
        QVERIFY(shell_->prompter.messages.empty());
    }

  private:
    app::CompanySettingsWindow* Open(const char* caption) {
        // A caption that shows no form, or a form of another type, gives null, which the tests
        // catch with QVERIFY.
        return qobject_cast<app::CompanySettingsWindow*>(shell_->window->DisplayForm(caption));
    }
    static QLineEdit* Line(app::CompanySettingsWindow* window, const char* column) {
        return qobject_cast<QLineEdit*>(window->Field(column));
    }
    // The settings columns the windows write.
    std::string Snapshot() {
        // Only the first row is read, with each column's text followed by '|'; an empty table
        // gives an empty string.
        auto st = shell_->file.Db().Prepare("SELECT * FROM tblSystem");
        std::string all;
        if (st.Step()) {
            for (int i = 0; i < st.ColumnCount(); ++i) {
                // System_Last_Open_Date is left out, so a change to it alone does not count as a
                // write.
                if (st.ColumnName(i) != "System_Last_Open_Date") all += st.Text(i) + "|";
            }
        }
        return all;
    }

    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;
};

QUILLFEN_GUI_TEST(CompanySettingsWindowTest)

}  // namespace quillfen::test

#include "company_settings_window_test.moc"
