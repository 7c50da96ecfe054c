#pragma once
// The "Edit Custom List" window: one entry of a custom list. The rules (blank text,
// an entry already in the list) are SaveCustomListEntry's.

#include <QDialog>

#include <cstdint>
#include <functional>

#include "data/company_file.h"
#include "model/records/custom_list.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillfen::app {

// The "Edit Custom List" window: one entry's text. OK saves and closes; New saves
// a changed entry (after asking) and starts a new one; Cancel closes.
class EditCustomListDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Edit Custom List";
    static constexpr int kHelpScreen = 1005;

    EditCustomListDialog(CompanyFile& file, QWidget* parent = nullptr);
    void SetShowHelp(std::function<void(int)> show_help) { show_help_ = std::move(show_help); }
    // An entry (entry_seq above 0) or a new one (0) of the list, with its name as heading.
    void ShowEntry(int64_t entry_seq, int list_number, const QString& list_name);

    QLabel* Heading() const { return heading_; }
    QLineEdit* TextField() const { return text_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* NewButton() const { return new_; }
    QPushButton* CancelButton() const { return cancel_; }

  signals:
    // An entry was saved: the entries shown should be read again.
    void Saved(int64_t entry_seq);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Saves the text; false when refused (the window may then have closed).
    bool Save();
    void Ok();
    void NewEntry();

    CompanyFile& file_;
    std::function<void(int)> show_help_;
    TCustomList entry_;
    bool changed_ = false;
    QLabel* heading_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace quillfen::app
