#pragma once
// "Start a New Year": the end-of-year wizard. One page per index of the core's page
// flow; the widget draws the flow's state and hands every choice to it. The backup is
// taken on leaving the first page; from then on the page writes and the run share one
// database transaction, so "Cancel" leaves the file as the backup holds it.

#include <QDialog>

#include <array>
#include <memory>
#include <string>

#include "common/date.h"
#include "data/company_file.h"
#include "model/year_end/end_of_year_pages.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace quillfen::sql {
class Transaction;
}

namespace quillfen::app {

class MoneyEdit;

class EndOfYearWizard : public QDialog {
    Q_OBJECT
  public:
    // `file` is open on the closing year; `today` names the backup.
    EndOfYearWizard(CompanyFile& file, Prompter& prompter, Date today, QWidget* parent = nullptr);
    ~EndOfYearWizard() override;

    int Page() const { return flow_.Page(); }
    const std::string& BackupPath() const { return backup_path_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* FinishButton() const { return finish_; }
    QPushButton* CancelButton() const { return cancel_; }
    QRadioButton* SbeChoice() const { return sbe_yes_; }
    QRadioButton* NonSbeChoice() const { return sbe_no_; }
    QCheckBox* PoolingBox() const { return pooling_; }
    MoneyEdit* PoolRate(int i) const { return pool_rates_.at(i); }
    MoneyEdit* SoftwareRate(int i) const { return software_rates_.at(i); }
    QString Heading() const;
    QString BackupNameText() const;
    QString ClosingYearText() const;
    QString NewYearText() const;

  public slots:
    void reject() override;

  private:
    void BuildPages();
    QWidget* AddPage(int index, QWidget* content);
    void GoNext();
    void GoBack();
    void Finish();
    bool TakeBackup();
    // The page's fields into the choices; false (with the message told) when one is not valid.
    bool ReadPage();
    void ShowPage();

    CompanyFile& file_;
    Prompter& prompter_;
    std::string company_path_;
    std::string backup_path_;
    EndOfYearPageFlow flow_;
    std::unique_ptr<sql::Transaction> work_;

    QLabel* heading_ = nullptr;
    QLabel* backup_name_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* finish_ = nullptr;
    QPushButton* cancel_ = nullptr;

    QRadioButton* large_ = nullptr;
    QRadioButton* small_ = nullptr;
    QRadioButton* sbe_yes_ = nullptr;
    QRadioButton* sbe_no_ = nullptr;
    QRadioButton* change_sbe_yes_ = nullptr;
    QRadioButton* change_sbe_no_ = nullptr;
    QLabel* current_type_ = nullptr;
    QCheckBox* pooling_ = nullptr;
    QWidget* pooling_panel_ = nullptr;
    MoneyEdit* pooling_limit_ = nullptr;
    std::array<MoneyEdit*, 3> pool_rates_{};
    QSpinBox* boundary_ = nullptr;
    QLabel* boundary_label_ = nullptr;
    std::array<MoneyEdit*, 3> general_rates_{};
    QCheckBox* general_full_ = nullptr;
    QLabel* long_life_boundary_ = nullptr;
    std::array<MoneyEdit*, 3> long_life_rates_{};
    QCheckBox* long_life_full_ = nullptr;
    std::array<MoneyEdit*, 5> software_rates_{};
    QLabel* software_fifth_label_ = nullptr;
    QLabel* low_value_group_ = nullptr;
    QLabel* year_done_ = nullptr;
    QLabel* year_new_ = nullptr;
    QProgressBar* stage_bar_ = nullptr;
    QProgressBar* item_bar_ = nullptr;
    QLabel* stage_status_ = nullptr;
    QLabel* item_status_ = nullptr;
};

}  // namespace quillfen::app
