#pragma once
// The "Asset Transaction" child window: draws the core TransactionEntry's form and
// forwards each field and button to its operation. The asset is named by its ID;
// amounts are worked out again as they are typed; "Journals" shows the preview,
// where the Bank account may be changed, and "OK" posts.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "app/balancing/balancing_charge_dialog.h"
#include "app/screen_context.h"
#include "app/screen_support.h"
#include "app/transactions/journal_preview_dialog.h"
#include "transactions/transaction_entry.h"

class QCheckBox;
class QToolButton;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillfen::app {

class DateEdit;
class MoneyEdit;

class TransactionWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Asset Transaction";
    static constexpr int kHelpScreen = 1022;

    explicit TransactionWindow(ScreenContext& context, QWidget* parent = nullptr);
    // Room for every column and field without scrolling.
    QSize sizeHint() const override;
    ~TransactionWindow() override;

    // Starts a transaction for an asset, as if its ID had been typed.
    void ChooseAsset(int64_t asset_seq);

    const TransactionEntry& Entry() const { return entry_; }
    QLineEdit* AssetField() const { return asset_; }
    QComboBox* TypeBox() const { return type_; }
    DateEdit* DateField() const { return date_; }
    MoneyEdit* AmountField() const { return amount_; }
    QLineEdit* TaxCodeField() const { return tax_code_; }
    QCheckBox* TaxInclusiveBox() const { return tax_inclusive_; }
    QLineEdit* NewPrivateUseField() const { return new_private_use_; }
    QCheckBox* BalancingOffsetBox() const { return balancing_offset_; }
    // The arrow beside "Create Balancing Offset:" and the "Balancing Charge" window it opens.
    QToolButton* BalancingOffsetArrow() const { return balancing_arrow_; }
    BalancingChargeDialog* BalancingOffsetDialog() const { return balancing_dialog_; }
    QCheckBox* RetainBox() const { return retain_; }
    QLineEdit* NoteField() const { return note_; }
    QLineEdit* ToGroupField() const { return to_group_; }
    QToolButton* AssetFinder() const { return asset_finder_; }
    QToolButton* TaxCodeFinder() const { return tax_code_finder_; }
    QToolButton* ToGroupFinder() const { return to_group_finder_; }
    QPushButton* JournalsButton() const { return journals_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The preview open now, if any.
    JournalPreviewDialog* Preview() const { return preview_; }
    // The figure shown under a label ("Book Gain/(Loss):"); empty when not shown.
    QString FigureText(const QString& label) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Figure {
        QLabel* label = nullptr;
        QLineEdit* value = nullptr;
    };

    void BuildControls();
    void ShowForm();
    void ShowFigures(const TransactionForm& form);
    // Puts the focus back where a refusal points.
    void Refused(const TransactionOutcome& outcome);
    QWidget* FieldOf(TransactionField field) const;

    // Each runs the field's checks on leaving it; false when refused.
    bool AssetLeft();
    bool DateLeft();
    bool AmountLeft();
    bool NewPrivateUseLeft();
    bool TaxCodeLeft();
    bool ToGroupLeft();
    bool LeaveField(QObject* field);
    // Before a button acts: the field the focus was in, left with its checks.
    bool LeaveFieldForButton();
    void TypeChosen(int index);
    void AmountTyped();
    void FindAsset();
    void FindTaxCode();
    void FindToGroup();
    void ShowJournals();
    void OpenBalancingOffset();
    void Ok();

    CompanyFile& file_;
    const ProgramSettings& settings_;
    MainWindow& main_;
    ShowHelpFunction help_;
    TransactionEntry entry_;
    bool showing_ = false;  // the form is being drawn: field signals are not the person's
    bool typing_amount_ = false;  // the amount keeps its text as typed while it is redrawn
    // A field left towards a button: its checks run when the button acts.
    QPointer<QWidget> left_for_button_;

    QLineEdit* asset_ = nullptr;
    QToolButton* asset_finder_ = nullptr;
    QLabel* asset_name_ = nullptr;
    QLabel* purchased_ = nullptr;
    QLabel* cost_ = nullptr;
    QLabel* asset_tax_code_ = nullptr;
    QLabel* private_use_ = nullptr;
    QComboBox* type_ = nullptr;
    DateEdit* date_ = nullptr;
    QLabel* amount_label_ = nullptr;
    MoneyEdit* amount_ = nullptr;
    QGroupBox* tax_panel_ = nullptr;
    QLineEdit* tax_code_ = nullptr;
    QToolButton* tax_code_finder_ = nullptr;
    QCheckBox* tax_inclusive_ = nullptr;
    QLineEdit* tax_amount_ = nullptr;
    QLineEdit* net_amount_ = nullptr;
    QGroupBox* figures_panel_ = nullptr;
    QFormLayout* figures_form_ = nullptr;
    std::vector<Figure> figures_;
    QLabel* new_private_use_label_ = nullptr;
    QLineEdit* new_private_use_ = nullptr;
    QCheckBox* balancing_offset_ = nullptr;
    QToolButton* balancing_arrow_ = nullptr;
    QPointer<BalancingChargeDialog> balancing_dialog_;
    QCheckBox* retain_ = nullptr;
    QLabel* to_group_label_ = nullptr;
    QLineEdit* to_group_ = nullptr;
    QToolButton* to_group_finder_ = nullptr;
    QLineEdit* note_ = nullptr;
    QPushButton* journals_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPointer<JournalPreviewDialog> preview_;
};

QWidget* CreateTransactionWindow(ScreenContext& context);

// The transaction screen for an asset (the asset screen's entry point): the window
// brought to the front, or opened, with the asset chosen.
TransactionWindow* OpenTransactionWindow(MainWindow& main, int64_t asset_seq);

}  // namespace quillfen::app
