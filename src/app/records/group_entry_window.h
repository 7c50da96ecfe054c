#pragma once
// The "Asset Group Entry" child window: one group's name, type, book and tax
// defaults and the three accounts its journals post to. The rules live in the core
// (group.h, group_form.h); the window keeps a TGroup, draws it and writes each edit
// back into it.
//
// Other screens open it through ShowGroup, which reuses the window when it is open.

#include <QWidget>

#include <cstdint>
#include <functional>

#include "app/screen_context.h"
#include "model/records/group.h"
#include "model/records/group_form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quillfen::app {

class MoneyEdit;

enum class GroupEntryMode { Edit = 2, New = 3 };

class GroupEntryWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Asset Group Entry";
    static constexpr int kHelpScreen = 1013;

    explicit GroupEntryWindow(CompanyFile& file, QWidget* parent = nullptr);
    void SetShowHelp(std::function<void(int)> show_help) { show_help_ = std::move(show_help); }
    // In maintenance mode the account chooser offers every account but the row's own,
    // of any type, to repair a link.
    void SetMaintenanceMode(bool on) { maintenance_ = on; }
    bool MaintenanceMode() const { return maintenance_; }

    // Shows the group (Edit) or a blank new group (New).
    void ShowGroup(int64_t group_seq, GroupEntryMode mode);
    const TGroup& Group() const { return group_; }
    GroupEntryMode Mode() const { return mode_; }

    // The fields of one side, for the window's own use and for tests.
    struct Side {
        QGroupBox* box = nullptr;
        QComboBox* method = nullptr;
        QComboBox* rate_type = nullptr;
        QLineEdit* life = nullptr;
        QLineEdit* rate = nullptr;
        QComboBox* calculated = nullptr;
        QWidget* details = nullptr;  // rate type to calculated: shown for DV and PC only
    };
    QLineEdit* NameField() const { return name_; }
    QComboBox* TypeBox() const { return type_; }
    QLineEdit* TypeText() const { return type_text_; }
    MoneyEdit* CarLimitField() const { return car_limit_; }
    const Side& Book() const { return book_; }
    const Side& Tax() const { return tax_; }
    QLabel* SoftwareText() const { return software_text_; }
    QTableWidget* Accounts() const { return accounts_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* MoveInButton() const { return move_in_; }
    // Opens the account chooser for a row of the account grid.
    void ChooseAccount(int row);

  signals:
    // A group was saved (its key). The main window passes it on to every screen.
    void Saved(int64_t group_seq);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Side BuildSide(const QString& title);
    void ConnectSide(Side& side, bool book);
    void ShowAll();
    void ShowSide(const Side& side, const DepreciationSide& values);
    void ShowTypeLayout();
    void ShowAccounts();
    DepreciationSide SideValues(bool book) const;
    void StoreSide(bool book, const DepreciationSide& values);

    void TypeChosen(int index);
    void MethodChosen(bool book, int index);
    void RateTypeChosen(bool book, int index);
    void LifeTyped(bool book, const QString& text);
    void RateTyped(bool book, const QString& text);
    void RateLeft(bool book);
    void LifeLeft(bool book);
    void Ok();
    void Help();
    QWidget* FieldOf(GroupFormField field) const;

    CompanyFile& file_;
    std::function<void(int)> show_help_;
    bool maintenance_ = false;
    TGroup group_;
    GroupEntryMode mode_ = GroupEntryMode::New;
    bool showing_ = false;  // fields are being filled, not edited
    std::vector<GroupAccount> account_rows_;

    QLineEdit* name_ = nullptr;
    QComboBox* type_ = nullptr;
    QLineEdit* type_text_ = nullptr;
    QLabel* car_limit_label_ = nullptr;
    MoneyEdit* car_limit_ = nullptr;
    Side book_;
    Side tax_;
    QLabel* software_text_ = nullptr;
    QTableWidget* accounts_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* move_in_ = nullptr;
};

// Opens (or brings forward) the "Asset Group Entry" window through the window table
// and shows the group in it; nullptr when the window cannot be opened.
GroupEntryWindow* ShowGroup(MainWindow& main, int64_t group_seq, GroupEntryMode mode);

QWidget* CreateGroupEntryWindow(ScreenContext& context);

}  // namespace quillfen::app
