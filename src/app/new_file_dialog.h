#pragma once
// The dialog of the "&New" command: the new company file's name, financial year,
// country and business type. Its rules are NewFileForm's.

#include <QDialog>

#include "common/prompter.h"
#include "data/new_file_form.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quillfen::app {

class NewFileDialog : public QDialog {
    Q_OBJECT
  public:
    NewFileDialog(const NewFileForm& initial, Prompter& prompter, QWidget* parent = nullptr);

    // The form as the fields hold it.
    NewFileForm Form() const;

    QLineEdit* CompanyNameField() const { return company_; }
    QLineEdit* YearField() const { return year_; }

  public slots:
    void accept() override;

  private:
    void UpdateBusinessType();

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
};

}  // namespace quillfen::app
