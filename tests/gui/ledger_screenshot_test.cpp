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

// An asset of the office equipment group bought on 1 August 2024 for $1,000 ex GST;
// its key, 0 when it cannot be saved.
int64_t AddAsset(CompanyFile& file, const std::string& name) {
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
    asset.fAsset_Cost_Displayed = Money::FromDollars(1'000);
    asset.CalculateCost();
    if (!asset.AllDetailsEntered(AssetScreenControlsFor(asset)).ok) return 0;
    const RecordResult saved = asset.SaveToFile();
    return saved.ok ? saved.seq : 0;
}

// A company file for the year to 30 June 2025 with a desk (asset 1) bought in August and
// sold in January, and a cabinet (asset 2) bought with it and kept.
bool MakeRegisterWithASale(const std::string& path) {
    SilentPrompter silent;
    CompanyFile file(silent);
    NewCompanyFileSettings settings;
    settings.company_name = "Acme Joinery Pty Ltd";
    settings.current_year = 2025;
    settings.end_month = 6;
    if (!NewCompanyFile(path, settings, file).ok) return false;
    const int64_t desk = AddAsset(file, "Desk");
    if (desk == 0 || AddAsset(file, "Filing cabinet") == 0) return false;
    TransactionEntry sale(file);
    return sale.SetAsset(file.LookupString("SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ?", desk))
               .ok &&
           sale.SetDate(Date::FromYMD(2025, 1, 15)).ok && sale.SetTaxCode("GST").ok &&
           sale.SetTaxInclusive(true).ok && sale.SetAmount(Money::FromDollars(550)).ok &&
           sale.SetNote("Sold to staff").ok && sale.Ok().ok;
}

}  // namespace

class LedgerScreenshotTest : public QObject {
    Q_OBJECT

  private slots:
    void rendersTheWindow_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("asset");  // --asset, when given
        QTest::addColumn<int>("exit_code");
        for (const char* caption : {"Account List", "Tax Code List", "Tax Codes Information",
                                    "Asset Transaction", "Journal List", "Journal Entry"}) {
            QTest::newRow(caption) << caption << "" << 0;
        }
        QTest::newRow("a transaction for the cabinet") << "Asset Transaction" << "2" << 0;
        QTest::newRow("the journals of the desk's sale") << "Journal Entry" << "1" << 0;
        QTest::newRow("the sold desk allows no transaction") << "Asset Transaction" << "1" << 2;
        QTest::newRow("an asset that is not there") << "Journal Entry" << "9" << 2;
        QTest::newRow("a window that shows no asset") << "Account List" << "1" << 2;
    }
    void rendersTheWindow() {
        QFETCH(QString, caption);
        QFETCH(QString, asset);
        QFETCH(int, exit_code);
        GuiTempFolder folder;
        const std::string file = folder.File("ACME.DAT");
        QVERIFY(MakeRegisterWithASale(file));
        // QUILLFEN_SCREENSHOT_DIR keeps the pictures for a person to look at.
        const QString kept = qEnvironmentVariable("QUILLFEN_SCREENSHOT_DIR");
        const QString name = QString(QTest::currentDataTag()).replace(' ', '_');
        const QString png = kept.isEmpty() ? QString::fromStdString(folder.File("shot.png"))
                                           : kept + "/" + name + ".png";
        QStringList args{QString::fromStdString(file), "--open", caption, "--screenshot", png};
        if (!asset.isEmpty()) args << "--asset" << asset;
        QProcess desktop;
        desktop.start(QUILLFEN_DESKTOP, args);
        QVERIFY(desktop.waitForFinished(60000));
        QVERIFY2(desktop.exitCode() == exit_code, desktop.readAllStandardError().constData());
        if (exit_code != 0) {
            QVERIFY(!QFileInfo::exists(png));
            return;
        }
        const QImage image(png);
        QCOMPARE(image.size(), QSize(1280, 860));
    }
};

QUILLFEN_GUI_TEST(LedgerScreenshotTest)

}  // namespace quillfen::test

#include "ledger_screenshot_test.moc"
