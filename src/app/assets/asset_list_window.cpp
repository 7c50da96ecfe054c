/*
 * Builds the asset register window: search, sort, values and filter choices across the top, a line
 * of lookup options or a filter list, the asset table and a row of buttons. Every change to what
 * is listed goes through Change, which resets the model around the view's update, keeps the same
 * asset current while it is still listed, then copies the view's choices, columns and button
 * states back to the controls. An event filter turns key releases and focus loss on the two text
 * fields into type-ahead search and lookup. Opening an asset, finding a group or card, printing
 * and help go through hooks that CreateAssetListWindow wires to the main window; with a hook
 * unset, the user is told the feature is not available.
 */
#include "app/assets/asset_list_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/assets/asset_list_model.h"
#include "app/assets/asset_window.h"
#include "app/main_window.h"
#include "app/not_available_yet.h"
#include "app/qt_text.h"
#include "reports/report_filter_presets.h"

namespace quillfen::app {
namespace {

QColor ToColor(const Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// Selected rows keep a grey look for assets that are sold, written off or not in service.
class SelectionDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    // Only the highlighted text colour changes, so a flagged row keeps the selection background
    // set in BuildControls while its text takes the inactive colour.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(AssetListModel::kSelectedInactiveRole).toBool()) {
            option->palette.setColor(QPalette::HighlightedText, ToColor(kSelectedInactiveText));
        }
    }
};

// Items are appended in order, so a box's index is the item's position in the view's list; the
// handlers cast that index straight to the view's enums, and the two must stay in the same order.
void FillBox(QComboBox* box, const std::vector<std::string>& items) {
    for (const std::string& item : items) box->addItem(ToQt(item));
}

// Arrow and modifier keys don't alter the text, so both key handlers skip them rather than rebuild
// the list.
bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// Starting widths of the columns, left to right.
constexpr int kColumnWidths[kAssetListColumnCount] = {24, 90, 260, 80, 115, 75, 115, 100, 100, 70};

}  // namespace

AssetListWindow::AssetListWindow(CompanyFile& file, QWidget* parent)
    : QWidget(parent), file_(file), view_(file) {
    setWindowTitle(ToQt(kCaption));
    BuildControls();
    // The first Rebuild goes through Change so the starting choices, columns, count and button
    // states are shown the same way as after any later change.
    Change([this] { view_.Rebuild(); });
}

AssetListWindow::~AssetListWindow() = default;

void AssetListWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    auto* choices = new QHBoxLayout;
    auto* look_for_label = new QLabel(tr("Look for:"));
    look_for_ = new QLineEdit;
    look_for_label->setBuddy(look_for_);
    search_in_ = new QComboBox;
    FillBox(search_in_, AssetListSearchInItems());
    sort_by_ = new QComboBox;
    FillBox(sort_by_, AssetListSortItems());
    values_ = new QComboBox;
    FillBox(values_, AssetListValuesItems());
    choices->addWidget(look_for_label);
    choices->addWidget(look_for_, 1);
    choices->addWidget(new QLabel(tr("Search in:")));
    choices->addWidget(search_in_);
    choices->addWidget(new QLabel(tr("Sort by:")));
    choices->addWidget(sort_by_);
    choices->addWidget(new QLabel(tr("Display Values:")));
    choices->addWidget(values_);
    layout->addLayout(choices);

    // The options of the tree sorts and the filter list of the flat sorts share a line.
    auto* selection = new QHBoxLayout;
    options_panel_ = new QWidget;
    auto* options = new QHBoxLayout(options_panel_);
    options->setContentsMargins(0, 0, 0, 0);
    select_ = new QRadioButton;
    all_ = new QRadioButton;
    without_ = new QRadioButton;
    // The group keeps the three options mutually exclusive; which one is checked is set from the
    // view in ShowChoices.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {select_, all_, without_}) {
        group->addButton(option);
        options->addWidget(option);
    }
    lookup_ = new QLineEdit;
    finder_ = new QToolButton;
    finder_->setText(QStringLiteral("..."));
    options->addWidget(lookup_, 1);
    options->addWidget(finder_);
    filter_panel_ = new QWidget;
    auto* filter = new QHBoxLayout(filter_panel_);
    filter->setContentsMargins(0, 0, 0, 0);
    filter_ = new QComboBox;
    FillBox(filter_, AssetListFilterItems());
    filter->addWidget(new QLabel(tr("Select:")));
    filter->addWidget(filter_);
    filter->addStretch(1);
    selection->addWidget(options_panel_, 1);
    // Both panels share the line; ShowChoices sets each one's visibility from the view.
    selection->addWidget(filter_panel_, 1);
    layout->addLayout(selection);

    model_ = new AssetListModel(view_, this);
    table_ = new QTableView;
    table_->setModel(model_);
    table_->setItemDelegate(new SelectionDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    // Fixed row heights keep a register of any size smooth to scroll.
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font's height plus 6 pixels, the same for every row.
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // These are only starting widths; ShowColumns replaces any column's width for which the view
    // gives a positive width.
    for (int i = 0; i < kAssetListColumnCount; ++i) table_->setColumnWidth(i, kColumnWidths[i]);
    QPalette palette = table_->palette();
    // Setting the Active and Inactive groups alike keeps the selection colours the same whether or
    // not the table has focus.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(g, QPalette::Highlight, ToColor(kSelectedBackground));
        palette.setColor(g, QPalette::HighlightedText, ToColor(kSelectedText));
    }
    table_->setPalette(palette);
    layout->addWidget(table_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Asset Count:")));
    count_ = new QLineEdit;
    count_->setReadOnly(true);
    count_->setMaximumWidth(90);
    bottom->addWidget(count_);
    bottom->addStretch(1);
    new_ = new QPushButton(tr("&New"));
    edit_ = new QPushButton(tr("&Edit"));
    print_ = new QPushButton(tr("&Print"));
    preview_ = new QPushButton(tr("P&review"));
    one_asset_ = new QPushButton(tr("&One Asset"));
    all_listed_ = new QPushButton(tr("&All Listed"));
    close_ = new QPushButton(tr("Cl&ose"));
    help_ = new QPushButton(tr("&Help"));
    const std::pair<QPushButton*, const char*> buttons[] = {
        {new_, "new"},         {edit_, "edit"},           {print_, "print"},
        {preview_, "preview"}, {one_asset_, "one_asset"}, {all_listed_, "all_listed"},
        {close_, "close"},     {help_, "help"},
    };
    for (const auto& [button, name] : buttons) {
        button->setObjectName(name);
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);

    // The filter catches the fields' key releases and focus loss; see eventFilter.
    look_for_->installEventFilter(this);
    lookup_->installEventFilter(this);

    connect(sort_by_, &QComboBox::activated, this, &AssetListWindow::SortChosen);
    connect(values_, &QComboBox::activated, this, &AssetListWindow::ValuesChosen);
    connect(filter_, &QComboBox::activated, this, [this](int index) {
        // The filter box index is cast straight to AssetListFilter, so its items must match the
        // enum's order; the search-in box below works the same way with AssetListSearchIn.
        Change([&] { view_.SetFilter(static_cast<AssetListFilter>(index)); });
    });
    connect(search_in_, &QComboBox::activated, this, [this](int index) {
        Change([&] { view_.SetSearchIn(static_cast<AssetListSearchIn>(index)); });
    });
    connect(all_, &QRadioButton::clicked, this, [this] { Change([&] { view_.ChooseAll(); }); });
    connect(without_, &QRadioButton::clicked, this,
            [this] { Change([&] { view_.ChooseWithout(); }); });
    // The select option takes effect once a group or card is chosen in the lookup.
    connect(select_, &QRadioButton::clicked, this, [this] { lookup_->setFocus(); });
    connect(finder_, &QToolButton::clicked, this, &AssetListWindow::FinderClicked);

    connect(table_, &QTableView::doubleClicked, this, [this] { EditCurrent(); });
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // A single click on the arrow column opens the asset, as a double click anywhere on the
        // row does.
        if (index.column() == static_cast<int>(AssetListColumn::Arrow)) EditCurrent();
    });
    // Moving the current row only updates the button states; the list is not rebuilt.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowCurrent(); });

    connect(new_, &QPushButton::clicked, this, [this] {
        if (hooks_.open_asset) {
            hooks_.open_asset(0);
        } else {
            NotAvailable(tr("The asset screen"));
        }
    });
    connect(edit_, &QPushButton::clicked, this, &AssetListWindow::EditCurrent);
    connect(print_, &QPushButton::clicked, this, [this] { Print(false); });
    connect(preview_, &QPushButton::clicked, this, [this] { Print(true); });
    connect(one_asset_, &QPushButton::clicked, this, &AssetListWindow::AddOneLabel);
    connect(all_listed_, &QPushButton::clicked, this, &AssetListWindow::AddAllListed);
    connect(close_, &QPushButton::clicked, this, [this] {
        // Inside the MDI area this widget is the content of a sub-window, so the sub-window is
        // closed to remove the frame too; outside it the widget closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            sub->close();
        } else {
            close();
        }
    });
    connect(help_, &QPushButton::clicked, this, &AssetListWindow::Help);
}

void AssetListWindow::Change(const std::function<void()>& change) {
    const AssetListRow* before = CurrentRow();
    // The current asset is remembered by number, not by row pointer or index, because the rows
    // belong to the view and the reset below invalidates the table's indexes; 0 means none was
    // current.
    const int64_t current = before ? before->asset_seq : 0;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The reset bracket must wrap the view's change so the table drops its indexes before the rows
    // move and asks for fresh counts afterwards.
    model_->BeginChange();
    change();
    model_->EndChange();
    QGuiApplication::restoreOverrideCursor();
    // The asset that was current stays current while it is listed.
    int row = 0;
    // With no current asset the search is skipped and row 0 is used; an asset no longer listed
    // also falls back to row 0. For example, if asset 42 was current and now sits at row 7, row 7
    // is selected and scrolled into view.
    for (int i = 0; current > 0 && i < model_->rowCount(); ++i) {
        if (model_->RowAt(i)->asset_seq == current) {
            row = i;
            break;
        }
    }
    // An empty list leaves nothing selected.
    if (model_->rowCount() > 0) {
        table_->selectRow(row);
        table_->scrollTo(model_->index(row, 0));
    }
    // ShowCurrent runs last, after selectRow has set the current row, so the buttons follow the
    // row now current, and are disabled when the list is empty.
    ShowChoices();
    ShowColumns();
    ShowCurrent();
}

// Copies the view's state onto the controls: combo indexes follow the enum values, and the panels,
// option captions, checked option and lookup text follow what the view settled on after the
// change.
void AssetListWindow::ShowChoices() {
    const AssetListChoices& choices = view_.Choices();
    sort_by_->setCurrentIndex(static_cast<int>(choices.sort));
    values_->setCurrentIndex(static_cast<int>(choices.values));
    filter_->setCurrentIndex(static_cast<int>(choices.filter));
    search_in_->setCurrentIndex(static_cast<int>(view_.SearchIn()));

    options_panel_->setVisible(view_.ShowsOptions());
    filter_panel_->setVisible(view_.ShowsFilter());
    select_->setText(ToQt(view_.SelectCaption()));
    all_->setText(ToQt(view_.AllCaption()));
    without_->setText(ToQt(view_.WithoutCaption()));
    without_->setVisible(view_.ShowsWithout());
    switch (view_.OptionShown()) {
        case AssetListOption::Select:
            select_->setChecked(true);
            break;
        case AssetListOption::All:
            all_->setChecked(true);
            break;
        case AssetListOption::Without:
            without_->setChecked(true);
            break;
    }
    lookup_->setText(ToQt(view_.LookupText()));
    // The lookup text now comes from the view, so the typed mark is cleared; leaving the field
    // without typing then does not apply it.
    lookup_typed_ = false;

    count_->setText(QString::number(view_.AssetCount()));
    // Print and Preview both depend on the same CanPrint answer.
    const bool can_print = view_.CanPrint();
    print_->setEnabled(can_print);
    preview_->setEnabled(can_print);
}

QSize AssetListWindow::sizeHint() const {
    // Only visible columns count; with every starting width shown that is 1029 pixels, to which
    // the scroll bar, two frame widths and the layout margins are added.
    int columns = 0;
    for (int i = 0; i < table_->model()->columnCount(); ++i) {
        if (!table_->isColumnHidden(i)) columns += table_->columnWidth(i);
    }
    // Room for the rows' scroll bar too, so a long register still shows every column.
    const int table = columns + table_->verticalScrollBar()->sizeHint().width() +
                      2 * table_->frameWidth();
    const QMargins margins = layout()->contentsMargins();
    // The width never drops below the default hint, and the height is always 560.
    const int width = std::max(table + margins.left() + margins.right(), QWidget::sizeHint().width());
    return QSize(width, 560);
}

void AssetListWindow::ShowColumns() {
    const std::vector<AssetListColumnInfo> columns = view_.Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const int section = static_cast<int>(i);
        table_->setColumnHidden(section, !columns[i].visible);
        // A width of 0 from the view keeps the column's current width.
        if (columns[i].width > 0) table_->setColumnWidth(section, columns[i].width);
    }
}

void AssetListWindow::ShowCurrent() {
    const AssetListRow* row = CurrentRow();
    // Edit and One Asset need a current row whose Arrow() is true; All Listed needs only a
    // non-empty list.
    const bool opens = row && row->Arrow();
    edit_->setEnabled(opens);
    one_asset_->setEnabled(opens);
    all_listed_->setEnabled(model_->rowCount() > 0);
}

const AssetListRow* AssetListWindow::CurrentRow() const {
    const QModelIndex current = table_->currentIndex();
    return current.isValid() ? model_->RowAt(current.row()) : nullptr;
}

void AssetListWindow::Refresh() {
    Change([this] { view_.Refresh(); });
}

void AssetListWindow::SortChosen(int index) {
    Change([&] { view_.SetSort(static_cast<AssetListSort>(index)); });
}

void AssetListWindow::ValuesChosen(int index) {
    const auto values = static_cast<AssetListValues>(index);
    // Under the OWDV sort the row order can depend on which values are shown, so the list is
    // rebuilt through Change; under any other sort the rows stay put and only their cells repaint.
    if (view_.Choices().sort == AssetListSort::AssetOWDV) {
        Change([&] { view_.SetValues(values); });
    } else {
        view_.SetValues(values);
        model_->ValuesChanged();
    }
}

// ---------------------------------------------------------------- "Look for:"

void AssetListWindow::LookForKey(QKeyEvent* event) {
    // Runs on key release, after the field has applied the key, so text holds the result.
    const int key = event->key();
    if (IsArrowKey(key) || key == Qt::Key_Delete || IsModifierKey(key)) return;
    const QString text = look_for_->text();
    // Keys that leave the text as it was (Home, a shortcut) leave the selection alone.
    if (ToStd(text) == view_.LookFor()) return;
    const int caret = look_for_->cursorPosition();
    Change([&] { view_.SetLookFor(ToStd(text)); });
    // An empty search has nothing to select, so the field's selection is left as it is.
    if (text.isEmpty()) return;
    // The selected span comes from the caret taken before the change, whether the key was
    // Backspace and the text's length.
    const TypeAheadSelection selection =
        TypeAheadSelectionAfterKey(caret, key == Qt::Key_Backspace, static_cast<int>(text.size()));
    look_for_->setSelection(selection.start, selection.length);
}

void AssetListWindow::LookForLeft() {
    // On leaving, the view may settle on different search text; only when it differs from the
    // field is the field rewritten and the list rebuilt.
    const QString shown = ToQt(view_.LookForOnLeaving());
    if (shown == look_for_->text()) return;
    look_for_->setText(shown);
    Change([&] { view_.SetLookFor(ToStd(shown)); });
}

// ---------------------------------------------------------------- the lookup

void AssetListWindow::LookupKey(QKeyEvent* event) {
    const int key = event->key();
    if (IsArrowKey(key) || key == Qt::Key_Period || IsModifierKey(key)) return;
    const QString text = lookup_->text();
    // lookup_shown_ holds the text last seen or written, so once typing has begun, a release that
    // changed nothing is ignored.
    if (lookup_typed_ && text == lookup_shown_) return;
    const int caret = lookup_->cursorPosition();
    // This mark is what lets LookupLeft apply the lookup when the field loses focus.
    lookup_typed_ = true;
    lookup_shown_ = text;
    const std::optional<AssetListLookupEntry> found = view_.TypeInLookup(ToStd(text));
    // With no matching entry the typed text stays as it is.
    if (!found) return;
    const QString name = ToQt(found->name);
    // The field shows the matched entry's full name, and lookup_shown_ follows it so the next
    // release is compared against that name rather than the typed text.
    lookup_->setText(name);
    lookup_shown_ = name;
    const TypeAheadSelection selection =
        TypeAheadSelectionAfterKey(caret, key == Qt::Key_Backspace, static_cast<int>(name.size()));
    lookup_->setSelection(selection.start, selection.length);
}

void AssetListWindow::LookupLeft() {
    // Text that ShowChoices wrote is not applied on leaving; only a lookup the user typed into is.
    if (!lookup_typed_) return;
    Change([this] { view_.LeaveLookup(); });
}

void AssetListWindow::FinderClicked() {
    if (!hooks_.find) {
        // The message names the group finder under the group sort and the card finder under any
        // other sort.
        NotAvailable(view_.Choices().sort == AssetListSort::AssetGroup ? tr("The group finder")
                                                                       : tr("The card finder"));
        return;
    }
    const std::optional<AssetListLookupEntry> chosen =
        hooks_.find(CardTypeOfSort(view_.Choices().sort));
    if (chosen) Change([&] { view_.ChooseLookup(*chosen); });
}

// ---------------------------------------------------------------- buttons

void AssetListWindow::EditCurrent() {
    const AssetListRow* row = CurrentRow();
    // Uses the same rule as ShowCurrent, so a double click on a row whose Arrow() is false does
    // nothing.
    if (!row || !row->Arrow()) return;
    if (hooks_.open_asset) {
        hooks_.open_asset(row->asset_seq);
    } else {
        NotAvailable(tr("The asset screen"));
    }
}

void AssetListWindow::Print(bool preview) {
    const std::optional<AssetListPrintRequest> request = view_.PrintRequest();
    // Nothing happens unless the view gives a request and also allows printing.
    if (!request || !view_.CanPrint()) return;
    if (hooks_.print_report) {
        hooks_.print_report(*request, preview);
    } else {
        NotAvailable(tr("Printing"));
    }
}

void AssetListWindow::AddOneLabel() {
    if (const AssetListRow* row = CurrentRow()) view_.AddLabel(*row);
}

void AssetListWindow::AddAllListed() {
    view_.AddAllListedLabels();
}

void AssetListWindow::Help() {
    if (hooks_.show_help) {
        hooks_.show_help(kHelpScreen);
    } else {
        NotAvailable(tr("Help"));
    }
}

void AssetListWindow::NotAvailable(const QString& what) {
    // The message goes through the file's prompter with the shared not-available wording.
    file_.prompter().Inform(ToStd(NotAvailableYetMessage(what)));
}

// ---------------------------------------------------------------- events

bool AssetListWindow::eventFilter(QObject* watched, QEvent* event) {
    // Key releases rather than presses are watched so the field's text already includes the key;
    // focus loss acts only while the window is visible.
    const bool key = event->type() == QEvent::KeyRelease;
    const bool left = event->type() == QEvent::FocusOut;
    if (watched == look_for_) {
        if (key) LookForKey(static_cast<QKeyEvent*>(event));
        if (left && isVisible()) LookForLeft();
    } else if (watched == lookup_) {
        if (key) LookupKey(static_cast<QKeyEvent*>(event));
        if (left && isVisible()) LookupLeft();
    }
    // The base result is returned rather than true, so the fields still receive every event.
    return QWidget::eventFilter(watched, event);
}

void AssetListWindow::keyPressEvent(QKeyEvent* event) {
    // F1 reaches this handler for key presses that the child widgets pass up.
    if (event->key() == Qt::Key_F1) {
        Help();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AssetListWindow::closeEvent(QCloseEvent* event) {
    // The filter stops here: the fields lose focus as the window goes.
    view_.SetClosing();
    look_for_->removeEventFilter(this);
    lookup_->removeEventFilter(this);
    QWidget::closeEvent(event);
}

QWidget* CreateAssetListWindow(ScreenContext& context) {
    // The hooks capture the main window by reference, so they depend on it outliving this window.
    auto* window = new AssetListWindow(context.file);
    MainWindow& main = context.main;
    AssetListHooks hooks;
    hooks.show_help = [&main](int help_screen) { main.ShowHelp(help_screen); };
    hooks.open_asset = [&main](int64_t asset_seq) { OpenAssetScreen(main, asset_seq); };
    hooks.print_report = [&main](const AssetListPrintRequest& request, bool preview) {
        // The shared report filter is preset from the request before the report is printed.
        reports::PresetReportFilter(reports::SharedReportFilter(), request);
        main.PrintReport(request.report, preview, false, true);
    };
    window->SetHooks(std::move(hooks));
    // Its headings carry group and card names, which a saved record may have changed.
    QObject::connect(&main, &MainWindow::RecordSaved, window, [window](SavedRecord kind) {
        if (kind == SavedRecord::Group || kind == SavedRecord::Card) window->Refresh();
    });
    return window;
}

}  // namespace quillfen::app
