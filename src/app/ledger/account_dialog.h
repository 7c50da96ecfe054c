#pragma once
// The account window ("Edit Account"): a new account of a type, or the number, name
// and retained balances of an existing one. The checks and the writing are the core's
// SaveAccount; a refusal puts the focus back on its field.

#include <QDialog>

#include <cstdint>

#include "app/screen_support.h"
#include "data/company_file.h"
#include "transactions/account.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillfen::app {

class MoneyEdit;

class AccountDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Edit Account";

    // account_seq 0: a new account of `new_type`.
    AccountDialog(CompanyFile& file, int64_t account_seq, int new_type, ShowHelpFunction help,
                  QWidget* parent = nullptr);

    QComboBox* TypeBox() const { return type_; }
    QComboBox* ClassBox() const { return class_; }
    QLineEdit* NumberField() const { return number_; }
    QLineEdit* NameField() const { return name_; }
    MoneyEdit* BookBalanceField() const { return book_; }
    QComboBox* BookSideBox() const { return book_side_; }
    MoneyEdit* TaxBalanceField() const { return tax_; }
    QComboBox* TaxSideBox() const { return tax_side_; }
    QPushButton* OkButton() const { return ok_; }
    // The account as saved; key 0 until then.
    const TAccount& Account() const { return account_; }

  public slots:
    void accept() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void TypeChosen(int index);
    void ShowBalances();
    QWidget* FieldOf(AccountField field) const;

    CompanyFile& file_;
    ShowHelpFunction help_;
    TAccount account_;
    QComboBox* type_ = nullptr;
    QComboBox* class_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* book_label_ = nullptr;
    MoneyEdit* book_ = nullptr;
    QComboBox* book_side_ = nullptr;
    QLabel* tax_label_ = nullptr;
    MoneyEdit* tax_ = nullptr;
    QComboBox* tax_side_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace quillfen::app
