#pragma once
// The dialog of the "&New" command: the new company file's name, financial year,
// country, business type and, for a business that may choose it, low-value pooling.
// Its rules are NewFileForm's.

#include <QDialog>

#include "common/prompter.h"
#include "data/new_file_form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace quillfen::app {

class MoneyEdit;

class NewFileDialog : public QDialog {
    Q_OBJECT
  public:
    NewFileDialog(const NewFileForm& initial, Prompter& prompter, QWidget* parent = nullptr);

    // The form as the fields hold it.
    NewFileForm Form() const;

    QLineEdit* CompanyNameField() const { return company_; }
    QLineEdit* YearField() const { return year_; }
    QGroupBox* PoolingBox() const { return pooling_box_; }
    QCheckBox* PoolingCheck() const { return pooling_; }
    QWidget* PoolingPanel() const { return pooling_panel_; }
    QSpinBox* PoolStartYearField() const { return pool_start_year_; }
    QLabel* PoolOpeningBalanceLabel() const { return pool_balance_label_; }
    MoneyEdit* PoolOpeningBalanceField() const { return pool_balance_; }

  public slots:
    void accept() override;

  private:
    QGroupBox* BuildPoolingBox(const NewFileForm& initial);
    void UpdateBusinessType();
    // The first year of pooling starts at the financial year, which is also its last.
    void YearChanged();
    void UpdatePooling();

    Prompter& prompter_;
    QLineEdit* company_;
    QComboBox* country_;
    QLineEdit* year_;
    QComboBox* month_;
    QGroupBox* business_;
    QRadioButton* sbe_;
    QRadioButton* non_sbe_;
    QRadioButton* large_;
    QRadioButton* small_;
    QLabel* no_question_;
    QGroupBox* pooling_box_ = nullptr;
    QCheckBox* pooling_ = nullptr;
    QWidget* pooling_panel_ = nullptr;
    QSpinBox* pool_start_year_ = nullptr;
    QLabel* pool_balance_label_ = nullptr;
    MoneyEdit* pool_balance_ = nullptr;
    int pool_year_ = 0;  // the financial year the first year of pooling runs up to
};

}  // namespace quillfen::app
