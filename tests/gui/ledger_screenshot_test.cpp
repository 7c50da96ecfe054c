// quillfen-desktop run from a script over a register with a sold desk: each of the
// account, tax code, journal and transaction windows opens by its caption and the main
// window is rendered with it.

#include <QImage>
#include <QProcess>
#include <QtTest>

#include "gui/gui_test.h"
#include "gui/shell_fixture.h"
#include "model/assets/asset.h"
#include "model/assets/asset_screen_controls.h"
#include "transactions/transaction_entry.h"

namespace quillfen::test {

namespace {

// A company file for the year to 30 June 2025 with a desk bought in August and sold in
// January.
bool MakeRegisterWithASale(const std::string& path) {
    SilentPrompter silent;
    CompanyFile file(silent);
    NewCompanyFileSettings settings;
    settings.company_name = "Acme Joinery Pty Ltd";
    settings.current_year = 2025;
    settings.end_month = 6;
    if (!NewCompanyFile(path, settings, file).ok) return false;
    TAsset asset(file);
    asset.New();
    asset.fAsset_Description = "Desk";
    asset.fAsset_Group_Seq = 1;
    asset.fGroup.LoadFromFile(file, 1);
    asset.GetDepreciationDefaultsFromGroup();
    asset.fAsset_Date_Purchased = Date::FromYMD(2024, 8, 1);
    asset.fAsset_Date_Acquired = asset.fAsset_Date_Purchased;
    asset.fAsset_Date_Pooled = asset.fAsset_Date_Purchased;
    asset.fAsset_Tax_Seq = 1;
    asset.fTax.LoadFromFile(file, 1);
    asset.fAsset_Cost_Displayed = Money::FromDollars(1'000);
    asset.CalculateCost();
    if (!asset.AllDetailsEntered(AssetScreenControlsFor(asset)).ok) return false;
    const RecordResult saved = asset.SaveToFile();
    if (!saved.ok) return false;
    TransactionEntry sale(file);
    return sale.SetAsset(file.LookupString("SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ?",
                                           saved.seq))
               .ok &&
           sale.SetDate(Date::FromYMD(2025, 1, 15)).ok && sale.SetTaxCode("GST").ok &&
           sale.SetTaxInclusive(true).ok && sale.SetAmount(Money::FromDollars(550)).ok &&
           sale.Ok().ok;
}

}  // namespace

class LedgerScreenshotTest : public QObject {
    Q_OBJECT

  private slots:
    void rendersTheWindow_data() {
        QTest::addColumn<QString>("caption");
        for (const char* caption : {"Account List", "Tax Code List", "Tax Codes Information",
                                    "Asset Transaction", "Journal List", "Journal Entry"}) {
            QTest::newRow(caption) << caption;
        }
    }
    void rendersTheWindow() {
        QFETCH(QString, caption);
        GuiTempFolder folder;
        const std::string file = folder.File("ACME.DAT");
        QVERIFY(MakeRegisterWithASale(file));
        // QUILLFEN_SCREENSHOT_DIR keeps the pictures for a person to look at.
        const QString kept = qEnvironmentVariable("QUILLFEN_SCREENSHOT_DIR");
        const QString png = kept.isEmpty()
                                ? QString::fromStdString(folder.File("shot.png"))
                                : kept + "/" + QString(caption).replace(' ', '_') + ".png";
        QProcess desktop;
        desktop.start(QUILLFEN_DESKTOP,
                      {QString::fromStdString(file), "--open", caption, "--screenshot", png});
        QVERIFY(desktop.waitForFinished(60000));
        QCOMPARE(desktop.exitCode(), 0);
        const QImage image(png);
        QCOMPARE(image.size(), QSize(1280, 860));
    }
};

QUILLFEN_GUI_TEST(LedgerScreenshotTest)

}  // namespace quillfen::test

#include "ledger_screenshot_test.moc"
