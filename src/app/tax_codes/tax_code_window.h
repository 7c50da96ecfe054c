#pragma once
// The "Tax Codes Information" child window: one tax code, new or existing. Which
// fields show follows the code's type; the linked account and codes are chosen from
// the pick lists. The checks and the writing are the core's SaveTaxCode, and a
// refusal puts the focus back on its field.

#include <QWidget>

#include <cstdint>

#include "app/screen_context.h"
#include "app/screen_support.h"
#include "model/records/tax_code.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillfen::app {

class PickField;

class TaxCodeWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Tax Codes Information";
    static constexpr int kHelpScreen = 1038;

    explicit TaxCodeWindow(ScreenContext& context, QWidget* parent = nullptr);
    // Room for every column and field without scrolling.
    QSize sizeHint() const override;

    // Shows a stored code; 0 starts a new one.
    void Load(int64_t tax_seq);
    const TTax& Tax() const { return tax_; }

    QLineEdit* CodeField() const { return code_; }
    QLineEdit* DescriptionField() const { return description_; }
    QComboBox* TypeBox() const { return type_; }
    QLineEdit* RateField() const { return rate_; }
    PickField* AccountField() const { return account_; }
    PickField* LinkedGSTField() const { return linked_gst_; }
    PickField* LinkedLCTField() const { return linked_lct_; }
    QLineEdit* ThresholdField() const { return threshold_; }
    QLineEdit* ThresholdEfficientField() const { return threshold_e_; }
    QPushButton* OkButton() const { return ok_; }

  signals:
    // A code was written; lists showing codes read them again.
    void Saved(qint64 tax_seq);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowFieldsOfType();
    void Ok();
    QWidget* FieldOf(TaxCodeField field) const;

    CompanyFile& file_;
    const ProgramSettings& settings_;
    ShowHelpFunction help_;
    TTax tax_;
    QLineEdit* code_ = nullptr;
    QLineEdit* description_ = nullptr;
    QComboBox* type_ = nullptr;
    QLabel* rate_label_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLabel* account_label_ = nullptr;
    PickField* account_ = nullptr;
    QLabel* linked_gst_label_ = nullptr;
    PickField* linked_gst_ = nullptr;
    QLabel* linked_lct_label_ = nullptr;
    PickField* linked_lct_ = nullptr;
    QLabel* threshold_label_ = nullptr;
    QLineEdit* threshold_ = nullptr;
    QLabel* threshold_e_label_ = nullptr;
    QLineEdit* threshold_e_ = nullptr;
    QPushButton* ok_ = nullptr;
};

QWidget* CreateTaxCodeWindow(ScreenContext& context);

}  // namespace quillfen::app
