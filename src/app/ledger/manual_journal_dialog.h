#pragma once
// The manual journal ("Add Journal"): a book and a tax value posted by hand to an
// account, and mirrored on a balancing account when the entry is double-sided. Both
// accounts are chosen from the account pick list; the core's AddManualJournal writes
// the journal.

#include <QDialog>

#include "app/screen_support.h"
#include "data/company_file.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quillfen::app {

class PickField;

class ManualJournalDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Add Journal";

    ManualJournalDialog(CompanyFile& file, ShowHelpFunction help, QWidget* parent = nullptr);

    PickField* AccountField() const { return account_; }
    QCheckBox* DoubleSidedBox() const { return double_sided_; }
    PickField* BalancingAccountField() const { return balancing_; }
    QLineEdit* BookField() const { return book_; }
    QComboBox* BookSideBox() const { return book_side_; }
    QLineEdit* TaxField() const { return tax_; }
    QComboBox* TaxSideBox() const { return tax_side_; }

  public slots:
    void accept() override;

  private:
    CompanyFile& file_;
    ShowHelpFunction help_;
    PickField* account_ = nullptr;
    QCheckBox* double_sided_ = nullptr;
    PickField* balancing_ = nullptr;
    QLineEdit* book_ = nullptr;
    QComboBox* book_side_ = nullptr;
    QLineEdit* tax_ = nullptr;
    QComboBox* tax_side_ = nullptr;
};

}  // namespace quillfen::app
