#pragma once
// The "Report Filters" dialog: the report's title as its heading and one panel for
// each question the report asks, opened on the process's report filter. "&OK" copies
// the answers of the shown panels into the filter (through ApplyFilterAnswers),
// "&Defaults" puts the filter back to its defaults, Cancel leaves it as it was.
// The reconciliation and scanned-assets panels are not shown: the reports that ask
// them are built with the reconciliation screen.

#include <QDialog>

#include <functional>
#include <map>
#include <optional>

#include "data/company_file.h"
#include "reports/report_definition.h"
#include "reports/report_filter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace quillfen::app {

class DateEdit;
class PickField;

enum class FilterPanel {
    AssetRange,
    Group,
    AssetSelection,  // "Select:" and "Order by:"
    CardType,
    Card,  // cards, or locations
    BookTax,
    Journals,
    Transactions,
    MonthPicker,
    MonthsGrid,
    DepnMethod,
    ReportLevel,
    DateRange,
    AsAtDate,
    AssetListOrder,  // "Order by:" Asset ID / Asset Name
    HeaderOrder,     // "Order by:" Header ID / Header Name
    CardIdentifiers,
};

class ReportFiltersDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Report Filters";
    static constexpr int kHelpScreen = 1032;

    ReportFiltersDialog(CompanyFile& file, const reports::AReportList& report,
                        reports::ReportFilter& filter, QWidget* parent = nullptr);

    // Places the dialog 28 + 23n from the left and 64 + 23n from the top of the main
    // window, n being the number of its open child windows.
    void Cascade(int open_windows);
    void SetShowHelp(std::function<void(int help_screen)> show_help) {
        show_help_ = std::move(show_help);
    }

    // Whether the report shows a panel.
    bool Shows(FilterPanel panel) const;
    QWidget* Panel(FilterPanel panel) const;

    QLabel* Heading() const { return heading_; }
    QRadioButton* AllAssetsButton() const { return all_assets_; }
    QRadioButton* AssetRangeButton() const { return asset_range_; }
    QLineEdit* AssetFromField() const { return asset_from_; }
    QLineEdit* AssetToField() const { return asset_to_; }
    QLabel* AssetFromName() const { return asset_from_name_; }
    QLabel* AssetToName() const { return asset_to_name_; }
    QRadioButton* AllGroupsButton() const { return all_groups_; }
    QRadioButton* SelectedGroupButton() const { return selected_group_; }
    PickField* GroupField() const { return group_; }
    QComboBox* SelectBox() const { return select_; }
    QComboBox* AssetOrderBox() const { return asset_order_; }
    QComboBox* CardTypeBox() const { return card_type_; }
    QRadioButton* AllCardsButton() const { return all_cards_; }
    QRadioButton* SelectedCardButton() const { return selected_card_; }
    PickField* CardField() const { return card_; }
    QComboBox* BookTaxBox() const { return book_tax_; }
    QComboBox* JournalsBox() const { return journals_; }
    QComboBox* TransactionsBox() const { return transactions_; }
    QTableWidget* MonthPicker() const { return month_picker_; }
    QTableWidget* MonthsGrid() const { return months_grid_; }
    QComboBox* DepnMethodBox() const { return depn_method_; }
    QTableWidget* ReportLevels() const { return levels_; }
    QLabel* DateFromLabel() const { return date_from_label_; }
    DateEdit* DateFromField() const { return date_from_; }
    DateEdit* DateToField() const { return date_to_; }
    DateEdit* AsAtField() const { return as_at_; }
    QComboBox* AssetListOrderBox() const { return list_order_; }
    QComboBox* HeaderOrderBox() const { return header_order_; }
    QComboBox* IdentifiersCardTypeBox() const { return id_card_type_; }
    QLineEdit* IdentifiersField() const { return identifiers_; }
    QLineEdit* PostCodeField() const { return post_code_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* DefaultsButton() const { return defaults_; }
    QPushButton* CancelButton() const { return cancel_; }

    // The month a column of the month picker or the months grid stands for.
    int MonthOfColumn(int column) const;
    int ColumnOfMonth(int month) const;

  public slots:
    void accept() override;
    void Defaults();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* AddPanel(FilterPanel panel, bool shown);
    void BuildAssetRange();
    void BuildGroup();
    void BuildCards();
    QComboBox* AddChoicePanel(FilterPanel which, bool shown, const QString& caption,
                              const QStringList& items);
    void BuildSelection();
    void BuildValueChoices();
    void BuildOrders();
    void BuildPeriods();
    void BuildDates();
    void BuildIdentifiers();
    // Shows the filter's answers in every panel.
    void LoadFromFilter();
    void ShowAsset(QLineEdit* field, QLabel* name, const std::string& id);
    void FindAsset(QLineEdit* field, QLabel* name);
    // The answers of the shown panels; nullopt (after telling why, with the field to
    // put the focus on) when one cannot be read.
    std::optional<reports::FilterAnswers> Answers(QWidget** refused);
    QWidget* FirstField() const;
    // Where the focus goes after ApplyFilterAnswers refused the answers.
    QWidget* RefusedField(const std::string& refusal) const;
    bool AsksLocation() const;

    CompanyFile& file_;
    const reports::AReportList& report_;
    reports::ReportFilter& filter_;
    std::function<void(int)> show_help_;
    int first_month_ = 7;
    std::map<FilterPanel, QWidget*> panels_;
    std::map<FilterPanel, bool> shown_;
    QVBoxLayout* body_ = nullptr;

    QLabel* heading_ = nullptr;
    QRadioButton* all_assets_ = nullptr;
    QRadioButton* asset_range_ = nullptr;
    QLineEdit* asset_from_ = nullptr;
    QLineEdit* asset_to_ = nullptr;
    QToolButton* asset_from_find_ = nullptr;
    QToolButton* asset_to_find_ = nullptr;
    QLabel* asset_from_name_ = nullptr;
    QLabel* asset_to_name_ = nullptr;
    QRadioButton* all_groups_ = nullptr;
    QRadioButton* selected_group_ = nullptr;
    PickField* group_ = nullptr;
    QComboBox* select_ = nullptr;
    QComboBox* asset_order_ = nullptr;
    QComboBox* card_type_ = nullptr;
    QRadioButton* all_cards_ = nullptr;
    QRadioButton* selected_card_ = nullptr;
    PickField* card_ = nullptr;
    QComboBox* book_tax_ = nullptr;
    QComboBox* journals_ = nullptr;
    QComboBox* transactions_ = nullptr;
    QTableWidget* month_picker_ = nullptr;
    QTableWidget* months_grid_ = nullptr;
    QComboBox* depn_method_ = nullptr;
    QTableWidget* levels_ = nullptr;
    QLabel* date_from_label_ = nullptr;
    DateEdit* date_from_ = nullptr;
    DateEdit* date_to_ = nullptr;
    DateEdit* as_at_ = nullptr;
    QComboBox* list_order_ = nullptr;
    QComboBox* header_order_ = nullptr;
    QComboBox* id_card_type_ = nullptr;
    QLineEdit* identifiers_ = nullptr;
    QLineEdit* post_code_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* defaults_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Runs the dialog: exec() unless a test has put in a runner, which gets the dialog and
// returns QDialog::Accepted or Rejected.
using FilterDialogRunner = std::function<int(ReportFiltersDialog& dialog)>;
int RunReportFiltersDialog(ReportFiltersDialog& dialog);

class ScopedFilterDialogRunner {
  public:
    explicit ScopedFilterDialogRunner(FilterDialogRunner runner);
    ~ScopedFilterDialogRunner();
    ScopedFilterDialogRunner(const ScopedFilterDialogRunner&) = delete;
    ScopedFilterDialogRunner& operator=(const ScopedFilterDialogRunner&) = delete;

  private:
    FilterDialogRunner previous_;
};

}  // namespace quillfen::app
