// The "Start a New Year" wizard: a walk from the backup to "Finish" moves the file into
// the next year, "Cancel" after the backup undoes the pages' writes, and the main
// window's command refuses a file that cannot start a new year.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "app/widgets/money_edit.h"
#include "app/year_end/end_of_year_wizard.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"
#include "model/assets/asset.h"
#include "model/assets/asset_screen_controls.h"
#include "model/year_end/end_of_year_run.h"

namespace quillfen::test {

namespace {

// A computer bought on 1 August 2024 for $2,000; its key, 0 when it cannot be saved.
int64_t AddComputer(CompanyFile& file) {
    TAsset asset(file);
    asset.New();
    asset.fAsset_Description = "Computer";
    asset.fAsset_Group_Seq = 1;
    asset.fGroup.LoadFromFile(file, 1);
    asset.GetDepreciationDefaultsFromGroup();
    asset.fAsset_Date_Purchased = Date::FromYMD(2024, 8, 1);
    asset.fAsset_Date_Acquired = asset.fAsset_Date_Purchased;
    asset.fAsset_Date_Pooled = asset.fAsset_Date_Purchased;
    asset.fAsset_Tax_Seq = 1;
    asset.fTax.LoadFromFile(file, 1);
    asset.fAsset_Cost_Displayed = Money::FromDollars(2'000);
    asset.CalculateCost();
    if (!asset.AllDetailsEntered(AssetScreenControlsFor(asset)).ok) return 0;
    const RecordResult saved = asset.SaveToFile();
    return saved.ok ? saved.seq : 0;
}

const Date kToday = Date::FromYMD(2025, 6, 30);

}  // namespace

class EndOfYearWizardTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        folder_ = std::make_unique<GuiTempFolder>();
        prompter_ = std::make_unique<RecordingPrompter>();
        file_ = std::make_unique<CompanyFile>(*prompter_);
    }
    void cleanup() {
        file_.reset();
        prompter_.reset();
        folder_.reset();
    }

    // A non-SBE file walks 0, 3, 7, 10 and 12; "Finish" leaves it in the next year with
    // its asset rolled, and the backup taken on leaving the first page stays.
    void aNonSbeFileWalksToFinishAndIsInTheNextYear() {
        const std::string path = MakeCompanyFile(folder_->File("Harbour Traders.DAT"), 2025, false);
        QVERIFY(file_->OpenFile(path));
        const int64_t computer = AddComputer(*file_);
        QVERIFY(computer != 0);

        app::EndOfYearWizard wizard(*file_, *prompter_, kToday);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        const std::string backup = folder_->File("HarbourTraders_EOY_2025_2025-06-30.zip");
        QCOMPARE(wizard.BackupPath(), backup);
        QCOMPARE(wizard.BackupNameText(), QString::fromStdString(backup));
        QCOMPARE(wizard.Heading(), QString("Start a New Year"));
        QVERIFY(!wizard.BackButton()->isEnabled());
        QVERIFY(!wizard.FinishButton()->isEnabled());
        QVERIFY(!std::filesystem::exists(backup));

        wizard.NextButton()->click();
        QCOMPARE(wizard.Page(), int(kPageChangingBusinessType));
        QVERIFY(std::filesystem::exists(backup));
        QCOMPARE(wizard.Heading(), QString("Changing Business Type"));
        QVERIFY(wizard.BackButton()->isEnabled());

        wizard.NextButton()->click();
        QCOMPARE(wizard.Page(), int(kPageLowValuePool));
        QVERIFY(!wizard.PoolingBox()->isChecked());

        // A rate beyond 100 per cent keeps the page, with the rate's field in focus.
        wizard.PoolingBox()->setChecked(true);
        wizard.PoolRate(0)->setFocus();
        wizard.PoolRate(0)->selectAll();
        QTest::keyClicks(wizard.PoolRate(0), "150");
        wizard.NextButton()->click();
        QCOMPARE(wizard.Page(), int(kPageLowValuePool));
        QCOMPARE(prompter_->Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"The rate must be a per cent from 0 to 100."});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(wizard.PoolRate(0)));
        wizard.PoolingBox()->setChecked(false);

        wizard.NextButton()->click();
        QCOMPARE(wizard.Page(), int(kPageSoftwarePool));
        const int64_t rates[] = {0, 30, 30, 30, 10};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(wizard.SoftwareRate(i)->Value() == std::optional(Money::FromDollars(rates[i])));
        }
        QVERIFY(wizard.SoftwareRate(4)->isVisible());

        wizard.NextButton()->click();
        QCOMPARE(wizard.Page(), int(kPageReady));
        QCOMPARE(wizard.Heading(), QString("Ready to go!"));
        QVERIFY(wizard.FinishButton()->isEnabled());
        QVERIFY(!wizard.NextButton()->isEnabled());
        QCOMPARE(wizard.ClosingYearText(), QString("01/07/2024 to 30/06/2025"));
        QCOMPARE(wizard.NewYearText(), QString("01/07/2025 to 30/06/2026"));

        // Back returns through the pages left with Next.
        wizard.BackButton()->click();
        QCOMPARE(wizard.Page(), int(kPageSoftwarePool));
        wizard.NextButton()->click();
        QCOMPARE(wizard.Page(), int(kPageReady));

        wizard.FinishButton()->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(file_->State().CurrentYear, 2026);
        QVERIFY(file_->State().FinYearStart == Date::FromYMD(2025, 7, 1));
        QCOMPARE(file_->LookupInteger("SELECT Asset_Rolled FROM tblAsset WHERE Asset_Seq = ?", computer),
                 int64_t(1));
        QVERIFY(std::filesystem::exists(backup));

        // The run committed: another connection sees the new year.
        file_->Close();
        QVERIFY(file_->OpenFile(path));
        QCOMPARE(file_->State().CurrentYear, 2026);
    }

    // "Cancel" after the backup undoes what the pages wrote (an SBE's assets marked for the
    // pools on leaving "Changing Business Type"); the file stays in the closing year.
    void cancelOnALaterPageChangesNothing() {
        const std::string path = MakeCompanyFile(folder_->File("Cancelled.DAT"), 2025, true);
        QVERIFY(file_->OpenFile(path));
        const int64_t computer = AddComputer(*file_);
        QVERIFY(computer != 0);
        file_->Db().Execute("UPDATE tblAsset SET Asset_AssignToPool = 0");
        const char* kAssigned = "SELECT Asset_AssignToPool FROM tblAsset WHERE Asset_Seq = ?";

        app::EndOfYearWizard wizard(*file_, *prompter_, kToday);
        wizard.NextButton()->click();
        QCOMPARE(wizard.Page(), int(kPageChangingBusinessType));
        QVERIFY(wizard.NonSbeChoice() != nullptr);
        wizard.NextButton()->click();
        QCOMPARE(wizard.Page(), int(kPageGeneralPool));
        QCOMPARE(file_->LookupInteger(kAssigned, computer), int64_t(1));

        wizard.CancelButton()->click();
        QCOMPARE(wizard.result(), int(QDialog::Rejected));
        QCOMPARE(file_->LookupInteger(kAssigned, computer), int64_t(0));
        QCOMPARE(file_->State().CurrentYear, 2025);
        QVERIFY(std::filesystem::exists(wizard.BackupPath()));
        QVERIFY(prompter_->messages.empty());
    }

    // The menu command: refused without a default "Retained Balance" account (the file
    // stays open and no wizard shows); otherwise the wizard runs and the file is opened
    // again in the new year.
    void theMenuCommandRefusesOrRunsTheWizard() {
        Shell shell;
        const std::string path = MakeCompanyFile(folder_->File("Menu.DAT"), 2025, false);
        QVERIFY(shell.window->OpenFile(QString::fromStdString(path)));
        shell.window->DisplayForm("Account List");
        shell.file.Db().Execute(
            "UPDATE tblAccount SET Account_Default = 0 WHERE Account_Type = 31");
        shell.window->Action(MenuCommand::StartNewYear)->trigger();
        QCOMPARE(shell.prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{kNoRetainedBalanceMessage});
        QVERIFY(shell.file.IsOpen());
        QCOMPARE(shell.OpenWindowCount(), 1);
        shell.file.Db().Execute(
            "UPDATE tblAccount SET Account_Default = 1 WHERE Account_Type = 31");

        bool walked = false;
        QTimer::singleShot(0, [&walked] {
            auto* wizard = qobject_cast<app::EndOfYearWizard*>(QApplication::activeModalWidget());
            if (!wizard) return;
            for (int step = 0; step < 10 && !wizard->FinishButton()->isEnabled(); ++step) {
                wizard->NextButton()->click();
            }
            walked = wizard->FinishButton()->isEnabled();
            wizard->FinishButton()->click();
        });
        shell.window->Action(MenuCommand::StartNewYear)->trigger();
        QVERIFY(walked);
        QCOMPARE(shell.OpenWindowCount(), 0);
        QVERIFY(shell.file.IsOpen());
        QCOMPARE(shell.file.State().CurrentYear, 2026);
        QCOMPARE(shell.dialogs.welcome_shown, 0);
    }

  private:
    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<RecordingPrompter> prompter_;
    std::unique_ptr<CompanyFile> file_;
};

QUILLFEN_GUI_TEST(EndOfYearWizardTest)

}  // namespace quillfen::test

#include "end_of_year_wizard_test.moc"
