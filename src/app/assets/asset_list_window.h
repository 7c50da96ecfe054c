#pragma once
// The "Asset List" child window: draws the state of the core AssetListView and
// forwards the user's choices to it. Screens that come from elsewhere (the asset
// screen, reports, finders, help) are reached through hooks; a hook not set says
// through the file's prompter that its screen is not available yet.

#include <QSize>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/screen_context.h"
#include "model/views/asset_list_view.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;

namespace quillfen::app {

class AssetListModel;

struct AssetListHooks {
    // The asset screen on its first page for an asset or header; 0 for a new asset.
    std::function<void(int64_t asset_seq)> open_asset;
    // Prints (or previews) a report with the report filter preset, filter first.
    std::function<void(const AssetListPrintRequest& request, bool preview)> print_report;
    // The group finder (card type 0) or the card finder of a card type; nullopt
    // when nothing was chosen.
    std::function<std::optional<AssetListLookupEntry>(int card_type)> find;
    std::function<void(int help_screen)> show_help;
};

class AssetListWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr const char* kCaption = "Asset List";
    static constexpr int kHelpScreen = 1014;

    explicit AssetListWindow(CompanyFile& file, QWidget* parent = nullptr);
    ~AssetListWindow() override;

    void SetHooks(AssetListHooks hooks) { hooks_ = std::move(hooks); }
    // Wide enough to show every shown column without scrolling sideways.
    QSize sizeHint() const override;
    const AssetListView& View() const { return view_; }

    // Controls, for the main window's focus handling and for tests.
    QLineEdit* LookForField() const { return look_for_; }
    QComboBox* SearchInBox() const { return search_in_; }
    QComboBox* SortBox() const { return sort_by_; }
    QComboBox* ValuesBox() const { return values_; }
    QComboBox* FilterBox() const { return filter_; }
    QLineEdit* LookupField() const { return lookup_; }
    QRadioButton* SelectOption() const { return select_; }
    QRadioButton* AllOption() const { return all_; }
    QRadioButton* WithoutOption() const { return without_; }
    QLineEdit* CountField() const { return count_; }
    QTableView* Table() const { return table_; }
    QPushButton* EditButton() const { return edit_; }

  public slots:
    // Rereads the list after other screens changed assets.
    void Refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildControls();
    // Runs a change of the view with the busy cursor and redraws the list.
    void Change(const std::function<void()>& change);
    void ShowChoices();
    void ShowColumns();
    void ShowCurrent();
    const AssetListRow* CurrentRow() const;

    void SortChosen(int index);
    void ValuesChosen(int index);
    void LookForKey(QKeyEvent* event);
    void LookForLeft();
    void LookupKey(QKeyEvent* event);
    void LookupLeft();
    void FinderClicked();
    void EditCurrent();
    void Print(bool preview);
    void AddOneLabel();
    void AddAllListed();
    void Help();
    void NotAvailable(const QString& what);

    CompanyFile& file_;
    AssetListView view_;
    AssetListModel* model_ = nullptr;
    AssetListHooks hooks_;

    QLineEdit* look_for_ = nullptr;
    QComboBox* search_in_ = nullptr;
    QComboBox* sort_by_ = nullptr;
    QComboBox* values_ = nullptr;
    QWidget* options_panel_ = nullptr;
    QRadioButton* select_ = nullptr;
    QRadioButton* all_ = nullptr;
    QRadioButton* without_ = nullptr;
    QLineEdit* lookup_ = nullptr;
    QToolButton* finder_ = nullptr;
    QWidget* filter_panel_ = nullptr;
    QComboBox* filter_ = nullptr;
    QTableView* table_ = nullptr;
    QLineEdit* count_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* one_asset_ = nullptr;
    QPushButton* all_listed_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
    bool lookup_typed_ = false;  // the lookup changed since it was last left
    QString lookup_shown_;       // its text after the last key
};

// The window table's screen for "Asset List", with the hooks the main window serves.
QWidget* CreateAssetListWindow(ScreenContext& context);

}  // namespace quillfen::app
