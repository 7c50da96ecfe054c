#pragma once
// The "Card File Entry" window: one card's type, kind (company or individual), name,
// addresses and contact details. The rules are the core's (card.h, card_form.h); OK
// saves through SaveCard and closes, New saves a changed card (after asking) and
// starts a new one, Cancel closes.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "data/company_file.h"
#include "model/records/card.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quillfen::app {

enum class CardEntryMode { Edit = 2, New = 3 };

class CardEntryDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Card File Entry";
    static constexpr int kHelpScreen = 1027;

    explicit CardEntryDialog(CompanyFile& file, QWidget* parent = nullptr);
    void SetShowHelp(std::function<void(int)> show_help) { show_help_ = std::move(show_help); }

    // Shows the card (Edit) or a blank card of the type (New).
    void ShowCard(int64_t card_seq, CardEntryMode mode, int new_card_type = kCardLocation);
    CardEntryMode Mode() const { return mode_; }
    bool Changed() const { return changed_; }

    QComboBox* TypeBox() const { return type_; }
    QLineEdit* TypeText() const { return type_text_; }
    QGroupBox* KindBox() const { return kind_box_; }
    QRadioButton* CompanyOption() const { return company_; }
    QRadioButton* IndividualOption() const { return individual_; }
    QLabel* NameLabel() const { return name_label_; }
    QLineEdit* NameField() const { return name_; }
    QLineEdit* LastNameField() const { return last_name_; }
    QLineEdit* FirstNameField() const { return first_name_; }
    QWidget* OnlinePanel() const { return online_panel_; }
    // The text field of a detail column ("Card_Phone", ...); nullptr for the address and
    // notes boxes and the country lists.
    QLineEdit* DetailField(const std::string& column) const;
    QPlainTextEdit* StreetAddress() const { return address_; }
    QComboBox* Country() const { return country_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* NewButton() const { return new_; }
    QPushButton* CancelButton() const { return cancel_; }

  signals:
    void Saved(int64_t card_seq);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildFields();
    void ShowNameLayout();
    void TypeChosen(int index);
    void KindChosen(int address_type);
    bool Save();
    void Ok();
    void NewCard();
    void MarkChanged() { changed_ = true; }

    CompanyFile& file_;
    std::function<void(int)> show_help_;
    TCard card_;
    CardEntryMode mode_ = CardEntryMode::New;
    bool changed_ = false;
    bool showing_ = false;

    QComboBox* type_ = nullptr;
    QLineEdit* type_text_ = nullptr;
    QGroupBox* kind_box_ = nullptr;
    QRadioButton* company_ = nullptr;
    QRadioButton* individual_ = nullptr;
    QLabel* name_label_ = nullptr;
    QLineEdit* name_ = nullptr;
    QWidget* person_ = nullptr;  // last and first name
    QLineEdit* last_name_ = nullptr;
    QLineEdit* first_name_ = nullptr;
    QPlainTextEdit* address_ = nullptr;
    QPlainTextEdit* address2_ = nullptr;
    QComboBox* country_ = nullptr;
    QComboBox* country2_ = nullptr;
    std::map<std::string, QLineEdit*> details_;
    QWidget* online_panel_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace quillfen::app
