#pragma once
// "Changes in Effective Life (Years)": draws the core LifeChangeEditor of one side of
// an asset and forwards its buttons. The editor tells of refusals and warnings.

#include <QDialog>

#include <functional>

#include "model/assets/life_change_editor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quillfen::app {

class LifeChangeDialog : public QDialog {
    Q_OBJECT

  public:
    LifeChangeDialog(LifeChangeEditor& editor, QWidget* parent = nullptr);

    void SetHelp(std::function<void()> help) { help_ = std::move(help); }

    // Controls, for tests.
    QLineEdit* NewLifeField() const { return new_life_; }
    QTableWidget* Grid() const { return grid_; }
    QPushButton* AddUpdateButton() const { return add_update_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* DeleteButton() const { return delete_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The new life as typed; false (with the field shown again) when it is no number.
    bool TakeNewLife();
    void ShowList();
    void AddUpdateClicked();
    void OkClicked();
    void DeleteClicked();
    void Help();

    LifeChangeEditor& editor_;
    std::function<void()> help_;
    QLabel* current_ = nullptr;
    QLineEdit* new_life_ = nullptr;
    QLabel* effective_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* add_update_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* help_button_ = nullptr;
};

}  // namespace quillfen::app
