#pragma once
// A field whose record is chosen from a pick list: the chosen record's text, read
// only, with the finder button beside it. The button, F4 or Alt+Down opens the list
// positioned on the current record; the field keeps the chosen key (0 for none).
//
//   auto* account = new PickField([&file](QWidget* parent, int64_t current) {
//       return AccountChoice(PickAccount(parent, file, std::nullopt, current));
//   });

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "app/widgets/pick_lists.h"

class QLineEdit;
class QToolButton;

namespace quillfen::app {

// A record as the field shows it.
struct PickFieldChoice {
    int64_t key = 0;
    QString text;
};

// An account shown by number and name; a tax code by code and description.
std::optional<PickFieldChoice> AccountChoice(const std::optional<PickedEntry>& picked);
std::optional<PickFieldChoice> TaxCodeChoice(const std::optional<PickedEntry>& picked);
QString AccountChoiceText(const std::string& number, const std::string& name);
QString TaxCodeChoiceText(const std::string& code, const std::string& description);

class PickField : public QWidget {
    Q_OBJECT
  public:
    // Opens the pick list on the current key; what was chosen, or nullopt.
    using Picker = std::function<std::optional<PickFieldChoice>(QWidget* parent, int64_t current)>;

    explicit PickField(Picker picker, QWidget* parent = nullptr);

    int64_t Key() const { return key_; }
    void SetChoice(const PickFieldChoice& choice);
    void Clear() { SetChoice({}); }
    // Runs the pick list; the choice is kept unless the list was closed.
    void Pick();

    QLineEdit* TextField() const { return text_; }
    QToolButton* FindButton() const { return find_; }

  signals:
    void Picked(qint64 key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Picker picker_;
    int64_t key_ = 0;
    QLineEdit* text_ = nullptr;
    QToolButton* find_ = nullptr;
};

}  // namespace quillfen::app
