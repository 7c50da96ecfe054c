#pragma once
// The frame every record list window shares: its content above (the window's own
// filters and list), the button row below (the window's buttons at the left, "Cl&ose"
// and "&Help" at the right), "&Delete", "&Print" and "P&review" enabled by the user's
// rights, an optional "Look for:" field, and the keys: F1 opens the help page, Escape
// closes, Enter clicks the focused button or opens the current row.
//
//   GroupListWindow::GroupListWindow(CompanyFile& file, QWidget* parent)
//       : ListWindowFrame(file, kHelpScreen, parent) {
//       ...  // Content()->addWidget(table_, 1) and the like
//       AddRecordButtons(true);
//       FinishFrame();
//       connect(NewButton(), &QPushButton::clicked, this, &GroupListWindow::NewGroup);
//   }

#include <QWidget>

#include <functional>

#include "data/company_file.h"

class QAbstractItemView;
class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace quillfen::app {

class LookForEdit;

class ListWindowFrame : public QWidget {
    Q_OBJECT
  public:
    ListWindowFrame(CompanyFile& file, int help_screen, QWidget* parent = nullptr);

    // Opens the help page by its screen number; nothing happens without it.
    void SetShowHelp(std::function<void(int help_screen)> show_help);
    // What "&Print" (preview false) and "P&review" (true) do: the window's report.
    void SetPrint(std::function<void(bool preview)> print) { print_report_ = std::move(print); }
    void ShowHelp();

    QPushButton* NewButton() const { return new_; }
    QPushButton* EditButton() const { return edit_; }
    QPushButton* DeleteButton() const { return delete_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* PreviewButton() const { return preview_; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* HelpButton() const { return help_; }

  protected:
    // Where the window puts what it shows above the buttons, top to bottom.
    QVBoxLayout* Content() const { return content_; }
    // "Look for:" and its field, added to `row`; the arrow keys in the field move the
    // list's current row.
    LookForEdit* AddLookFor(QBoxLayout* row, QAbstractItemView* list);
    // A button of the window, after those added before it.
    QPushButton* AddButton(const QString& text, const char* name);
    // "&New", "&Edit" and "&Delete", then "&Print" and "P&review" when the window
    // prints. Delete follows the delete right, printing the report right; the print
    // buttons run what SetPrint gave (without it they say printing is not available).
    void AddRecordButtons(bool prints);
    // "&Print" and "P&review" alone, enabled by the report right.
    void AddPrintButtons();
    // The delete button alone, enabled by the delete right.
    QPushButton* AddDeleteButton(const QString& text = tr("&Delete"));
    // What Enter opens when no button has the focus; without it Enter does nothing.
    void SetOpenCurrent(std::function<void()> open) { open_current_ = std::move(open); }
    // Puts the button row in place, after the content in the tab order. The window's
    // constructor calls it last.
    void FinishFrame();

    void keyPressEvent(QKeyEvent* event) override;

  private:
    CompanyFile& file_;
    int help_screen_;
    std::function<void(int)> show_help_;
    std::function<void()> open_current_;
    std::function<void(bool)> print_report_;
    QVBoxLayout* layout_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace quillfen::app
