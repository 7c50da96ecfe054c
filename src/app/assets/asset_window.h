#pragma once
// The "Asset Information" child window: draws the core AssetEditor's asset and form,
// and hands every field the person leaves, every box ticked and every button to the
// editor. The editor checks and tells; the window puts the focus back on the field it
// names and redraws. Screens from elsewhere (finders, journals, service log, help,
// other windows to refresh) are reached through hooks; a hook not set says through the
// file's prompter that its screen is not available yet.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/screen_context.h"
#include "model/assets/asset_editor.h"
#include "model/assets/asset_lookup.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace quillfen::app {

class DateEdit;
class MainWindow;
class MoneyEdit;

struct AssetWindowHooks {
    // The finder of a lookup with the text typed; nullopt when nothing was chosen.
    std::function<std::optional<AssetLookupEntry>(const AssetLookup& lookup,
                                                  const std::string& typed)>
        find;
    // The acquisition journals of the asset (already built into the preview table);
    // a Bank line moved there moves in the accounts the save posts to.
    std::function<void(AccountSlots& account_slots, const std::string& id, const std::string& name)>
        show_journals;
    // A new service log entry for the asset, or an entry to edit.
    std::function<void(int64_t asset_seq, int64_t service_seq)> service;
    // After a save or a delete: the other windows reread what they show.
    std::function<void()> refresh_others;
    std::function<void(int help_screen)> show_help;
};

class AssetWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr const char* kCaption = "Asset Information";
    static constexpr int kHelpScreen = 1015;
    enum Page { kProfile, kAcquisition, kDetails, kService, kInsurance, kNotes };

    // `options`: the switches the program started with ("MAINTENANCE" lets Delete remove
    // any asset; "BULKCOPY" makes Copy open the bulk copy window).
    AssetWindow(CompanyFile& file, const ProgramSettings& settings, const StartupOptions& options,
                QWidget* parent = nullptr);
    ~AssetWindow() override;

    void SetHooks(AssetWindowHooks hooks) { hooks_ = std::move(hooks); }
    // A new asset for key 0, else the saved asset (kept as it is when already shown),
    // on a page, with the focus where a person starts typing.
    void OpenAsset(int64_t asset_seq, int page = kProfile);

    AssetEditor& Editor() { return editor_; }
    // Room for the depreciation panel, which shows once a price and date are entered.
    QSize sizeHint() const override;
    // Controls, for tests: a field by the tblAsset column it edits, a button by its text.
    QWidget* Field(const std::string& column) const;
    QPushButton* Button(const QString& text) const;
    QTabWidget* Pages() const { return pages_; }
    QLabel* YearFiguresLabel(int book_tax) const;
    QToolButton* LifeArrow(int book_tax) const;
    // New Zealand files: switches the side's method on the read-only panel.
    QToolButton* MethodArrow(int book_tax) const;
    QLabel* PictureArea() const { return picture_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // How a field hands its value to the editor.
    using Commit = std::function<AssetEditOutcome()>;

    void BuildControls();
    QWidget* BuildProfilePage();
    QWidget* BuildAcquisitionPage();
    QWidget* BuildDepreciationPanel();
    QWidget* BuildDetailsPage();
    QWidget* BuildServicePage();
    QWidget* BuildInsurancePage();
    QWidget* BuildNotesPage();
    QWidget* RepeatedIdentity(int page);
    QLineEdit* TextField(const std::string& column, const Commit& commit);
    QLineEdit* LookupField(const std::string& column, AssetLookup lookup);
    MoneyEdit* MoneyField(const std::string& column,
                          const std::function<AssetEditOutcome(Money)>& set);
    // The date field's text, for the window's handling; `box` gets the whole field.
    QLineEdit* DateField(const std::string& column,
                         const std::function<AssetEditOutcome(Date)>& set, DateEdit*& box);
    QCheckBox* Check(const QString& caption, const std::string& column,
                     const std::function<AssetEditOutcome(bool)>& commit);
    QComboBox* Combo(const std::string& column, const std::function<AssetEditOutcome(int)>& commit);

    // Draws the record and the form; `keep` is left as the person typed it.
    void Display(QWidget* keep = nullptr);
    void DisplayProfile();
    void DisplayAcquisition();
    void DisplayDepreciation();
    void DisplayOtherPages();
    void DisplayPicture();
    void SetText(QWidget* field, const QString& text);
    void SetMoney(MoneyEdit* field, Money value);
    // A field's value as compared with the one drawn.
    QString Current(QWidget* field) const;
    // Grows the child window when what it shows needs more room than it has.
    void FitContents();

    // A field left: its value goes to the editor when it changed. False when refused.
    bool Leave(QWidget* field);
    // The field with the focus, as it is left for a button; false when refused.
    bool LeaveFocused();
    void AfterChange(const AssetEditOutcome& outcome, QWidget* field);
    void FocusColumn(const std::string& column, QWidget* fallback);
    void PageChanging(int index);
    void LookupKey(QLineEdit* field, QKeyEvent* event);
    AssetEditOutcome LeaveLookup(QLineEdit* field);
    AssetLookup LookupOf(QLineEdit* field) const;
    std::optional<AssetLookupEntry> Find(const AssetLookup& lookup, const std::string& typed);

    void OkClicked();
    void CancelClicked();
    void NewClicked();
    void CopyClicked();
    // Under "BULKCOPY": the "Copy Asset" window; the screen closes when it made copies.
    void BulkCopy();
    void DeleteClicked();
    void JournalsClicked();
    void ServiceClicked();
    void BarcodeClicked();
    void Help();
    void ChangeLife(int book_tax);
    void SwitchMethod(int book_tax);
    void PictureMenu(const QPoint& at);
    void LinkPicture();
    void UnlinkPicture();
    void ShowFullPicture();
    void ChoosePictureStyle(int style);
    void CloseWindow();
    void NotAvailable(const QString& what);
    bool AutoNumbering() const;
    std::string PicturePath() const;

    CompanyFile& file_;
    const ProgramSettings& settings_;
    const StartupOptions& options_;
    AssetEditor editor_;
    AssetWindowHooks hooks_;
    bool displaying_ = false;  // change handlers return at once while the record is drawn
    bool leaving_ = false;
    bool closing_ = false;
    int current_page_ = kProfile;

    std::map<QWidget*, Commit> commits_;          // fields left with the keyboard
    std::map<std::string, QWidget*> by_column_;   // the field that edits a column
    std::map<QWidget*, QString> shown_;           // the text each field was drawn with
    std::map<QLineEdit*, AssetLookup> lookups_;
    std::map<QLineEdit*, int64_t> lookup_keys_;   // the key each lookup found as typed

    QTabWidget* pages_ = nullptr;
    // Asset Profile.
    QComboBox* type_box_ = nullptr;
    QLabel* type_text_ = nullptr;
    QLabel* id_label_ = nullptr;
    QLineEdit* id_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* header_label_ = nullptr;
    QLineEdit* header_ = nullptr;
    QLabel* header_name_ = nullptr;
    QLabel* group_label_ = nullptr;
    QLineEdit* group_ = nullptr;
    QLabel* group_text_ = nullptr;
    QLabel* written_off_ = nullptr;
    QCheckBox* retain_ = nullptr;
    QCheckBox* capital_works_ = nullptr;
    QCheckBox* fuel_efficient_ = nullptr;
    QCheckBox* commercial_ = nullptr;
    QLabel* picture_ = nullptr;
    // The ID and name at the top of pages 2 to 5.
    QLabel* repeated_id_[4] = {};
    QLabel* repeated_name_[4] = {};
    // Acquisition & Depreciation.
    MoneyEdit* price_ = nullptr;
    QLineEdit* tax_code_ = nullptr;
    QCheckBox* tax_inclusive_ = nullptr;
    QLabel* tax_value_ = nullptr;
    QLineEdit* purchase_date_ = nullptr;
    DateEdit* purchase_date_box_ = nullptr;
    QCheckBox* in_service_ = nullptr;
    QLabel* date_in_service_label_ = nullptr;
    QLineEdit* date_in_service_ = nullptr;
    DateEdit* date_in_service_box_ = nullptr;
    QLabel* car_limit_ = nullptr;
    QLabel* lct_threshold_ = nullptr;
    QGroupBox* panel_ = nullptr;
    QLabel* panel_note_ = nullptr;
    struct Side {
        QComboBox* method = nullptr;
        QToolButton* method_arrow = nullptr;
        QComboBox* rate_type = nullptr;
        QLineEdit* life = nullptr;
        QToolButton* life_arrow = nullptr;
        QLineEdit* rate = nullptr;
        QComboBox* calculated = nullptr;
        QLineEdit* prior = nullptr;
        MoneyEdit* opening = nullptr;
        QLabel* year = nullptr;  // the year's depreciation, live from the engine
        QLabel* closing = nullptr;
    };
    Side sides_[2];
    static constexpr int kPanelRows = 9;
    QLabel* panel_rows_[kPanelRows] = {};  // the captions of the book and tax rows
    std::map<QWidget*, QWidget*> row_labels_;  // a field's caption, shown and hidden with it
    MoneyEdit* claimable_ = nullptr;
    QLabel* unclaimable_ = nullptr;
    QLineEdit* private_use_ = nullptr;
    QCheckBox* future_pooling_ = nullptr;
    QCheckBox* accelerated_ = nullptr;
    QCheckBox* energy_bonus_ = nullptr;
    QLineEdit* year_pooled_ = nullptr;
    MoneyEdit* pooled_amount_ = nullptr;
    // Asset Details.
    QLineEdit* cards_[6] = {};  // by card type 1..5
    QLabel* list_labels_[3] = {};
    QLineEdit* lists_[3] = {};
    QLabel* custom_field_labels_[3] = {};
    QLineEdit* custom_fields_[3] = {};
    QLineEdit* serial_ = nullptr;
    QLineEdit* warranty_ = nullptr;
    DateEdit* warranty_box_ = nullptr;
    // Service Details.
    QLineEdit* contract_ = nullptr;
    QLineEdit* next_service_ = nullptr;
    DateEdit* next_service_box_ = nullptr;
    QTableWidget* service_log_ = nullptr;
    // Insurance.
    QLineEdit* policy_ = nullptr;
    QLabel* policy_details_ = nullptr;
    MoneyEdit* market_value_ = nullptr;
    // Notes.
    QPlainTextEdit* notes_ = nullptr;
    // Buttons.
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* journals_ = nullptr;
    QPushButton* service_ = nullptr;
    QPushButton* barcode_ = nullptr;
    QPushButton* insurance_ = nullptr;
    QPushButton* help_ = nullptr;
};

// The window table's screen for "Asset Information", with the hooks the main window
// serves; it opens on a new asset.
QWidget* CreateAssetWindow(ScreenContext& context);

// Opens the asset screen (through the window table) on an asset (0: a new one) and a
// page, as the asset list and the command centre do; nullptr when it cannot open.
AssetWindow* OpenAssetScreen(MainWindow& main, int64_t asset_seq, int page = AssetWindow::kProfile);

}  // namespace quillfen::app
