/*
 * Builds and drives the "Start a New Year" dialog. A stack of pages is indexed by the page numbers
 * of `EndOfYearPageFlow`. `ShowPage` copies the flow's choices into the current page's widgets.
 * `ReadPage` validates those widgets back into the choices before `GoNext` advances the flow.
 * Leaving the first page closes the company file, writes the backup archive, reopens the file and
 * starts one `sql::Transaction`. That transaction is held in `work_` until `Finish` runs the year
 * end and commits it, or until a failure or `reject` drops it.
 */
#include "app/year_end/end_of_year_wizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/widgets/money_edit.h"
#include "app/widgets/pick_lists.h"
#include "common/display_format.h"
#include "data/backup_archive.h"
#include "data/database.h"
#include "model/year_end/end_of_year_run.h"

namespace quillfen::app {
namespace {

// Word-wrapped label used for the explanatory text on several pages.
QLabel* Note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Percentage entry shown to two decimals; `ReadPage` later limits its value to 0..100.
MoneyEdit* RateEdit() {
    auto* edit = new MoneyEdit;
    edit->SetDecimals(2);
    return edit;
}

// Start and end dates in display format joined by " to ", as shown on the ready page.
QString YearText(Date start, Date end) {
    return ToQt(FormatDisplayDate(start)) + QStringLiteral(" to ") + ToQt(FormatDisplayDate(end));
}

}  // namespace

// The backup path is computed here from the file name, closing year and `today`, before anything
// closes the file, so the first page can show the name. The flow starts from the file's opening
// state and the choices stored in the file.
EndOfYearWizard::EndOfYearWizard(CompanyFile& file, Prompter& prompter, Date today,
                                 QWidget* parent)
    : QDialog(parent),
      file_(file),
      prompter_(prompter),
      company_path_(file.State().FileName),
      backup_path_(EndOfYearBackupPath(file.State().FileName, file.State().CurrentYear, today)),
      flow_(EndOfYearOpeningOf(file.State()), LoadEndOfYearChoices(file)) {
    setWindowTitle(QStringLiteral("Start a New Year"));
    setModal(true);

    heading_ = new QLabel;
    QFont bold = heading_->font();
    bold.setBold(true);
    // The heading is drawn 1.3 times the default point size, e.g. 9 pt becomes 11.7 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading_->setFont(bold);
    pages_ = new QStackedWidget;
    BuildPages();

    back_ = new QPushButton(QStringLiteral("< &Back"));
    next_ = new QPushButton(QStringLiteral("Ne&xt >"));
    finish_ = new QPushButton(QStringLiteral("&Finish"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"));
    connect(back_, &QPushButton::clicked, this, &EndOfYearWizard::GoBack);
    connect(next_, &QPushButton::clicked, this, &EndOfYearWizard::GoNext);
    connect(finish_, &QPushButton::clicked, this, &EndOfYearWizard::Finish);
    connect(cancel_, &QPushButton::clicked, this, &EndOfYearWizard::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {back_, next_, finish_, cancel_}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    // Draws the flow's first page and sets the buttons' enabled and default states.
    ShowPage();
}

// Defined here rather than in the header, where `sql::Transaction` is only forward-declared,
// because the `unique_ptr` deleter needs the complete type.
EndOfYearWizard::~EndOfYearWizard() = default;

// Read-only views of label text, for callers outside the dialog.
QString EndOfYearWizard::Heading() const { return heading_->text(); }
QString EndOfYearWizard::BackupNameText() const { return backup_name_->text(); }
QString EndOfYearWizard::ClosingYearText() const { return year_done_->text(); }
QString EndOfYearWizard::NewYearText() const { return year_new_->text(); }

// Pads the stack with empty widgets up to `index`, so that a widget's stack position equals the
// flow's page number. `ShowPage` and `Finish` pass that number straight to `setCurrentIndex`.
QWidget* EndOfYearWizard::AddPage(int index, QWidget* content) {
    while (pages_->count() < index) pages_->addWidget(new QWidget);
    pages_->insertWidget(index, content);
    return content;
}

// Each block builds one page and registers it under its page constant. Widgets that later code
// reads or fills are kept in members. Only page 3's current-type label reads the opening state at
// build time.
void EndOfYearWizard::BuildPages() {
    const EndOfYearOpening& opening = flow_.Opening();

    // 0: the backup notice.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->addWidget(Note(QStringLiteral(
            "This wizard closes the current financial year and opens the next one. "
            "A backup of the company file is made first, under the name:")));
        // Mouse-selectable so the backup's file name can be copied.
        backup_name_ = new QLabel(ToQt(backup_path_));
        backup_name_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(backup_name_);
        v->addStretch();
        AddPage(kPageStart, page);
    }
    // 1: business size.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        large_ = new QRadioButton(QStringLiteral("Large Business Taxpayer"));
        small_ = new QRadioButton(QStringLiteral("Small Business Taxpayer"));
        v->addWidget(large_);
        v->addWidget(small_);
        v->addStretch();
        AddPage(kPageBusinessType, page);
    }
    // 2: entering the SBE period.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        sbe_yes_ = new QRadioButton(QStringLiteral("SBE Type"));
        sbe_no_ = new QRadioButton(QStringLiteral("Non-SBE Type"));
        v->addWidget(sbe_yes_);
        v->addWidget(sbe_no_);
        v->addStretch();
        AddPage(kPageEnteringSbe, page);
    }
    // 3: changing business type.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        current_type_ = new QLabel(
            opening.sbe ? QStringLiteral("Small Business Entity (SBE) Taxpayer.")
                        : QStringLiteral("Non Small Business Entity (Non SBE) Taxpayer."));
        v->addWidget(current_type_);
        change_sbe_yes_ = new QRadioButton(QStringLiteral("Small Business Entity (SBE) Taxpayer"));
        change_sbe_no_ =
            new QRadioButton(QStringLiteral("Non Small Business Entity (Non SBE) Taxpayer"));
        v->addWidget(change_sbe_yes_);
        v->addWidget(change_sbe_no_);
        v->addStretch();
        AddPage(kPageChangingBusinessType, page);
    }
    // 4: group lives (copied into the assets on leaving the page).
    AddPage(kPageGroupLives,
            Note(QStringLiteral("Check the effective lives of your asset groups in the Asset "
                                "Groups window. On \"Next\" each asset that follows its group "
                                "takes the group's book and tax lives.")));
    // 5: asset lives.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->addWidget(Note(QStringLiteral("Confirm the effective life of your assets.")));
        auto* replace = new QPushButton(QStringLiteral("Replace all with &Group Values"));
        // Copies the group lives into the file at once, inside the transaction opened when the
        // backup was taken. Failures are reported and the wizard stays on the page.
        connect(replace, &QPushButton::clicked, this, [this] {
            try {
                CopyGroupLivesToAssets(file_);
            } catch (const std::exception& e) {
                prompter_.Inform(e.what());
            }
        });
        v->addWidget(replace, 0, Qt::AlignLeft);
        v->addStretch();
        AddPage(kPageAssetLives, page);
    }
    // 6: long-life assets.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->addWidget(Note(QStringLiteral(
            "These assets have a tax life beyond the long-life boundary and go to the Long "
            "Life SBE Pool unless unselected.")));
        auto* row = new QHBoxLayout;
        auto* all = new QPushButton(QStringLiteral("Select All"));
        auto* none = new QPushButton(QStringLiteral("Unselect All"));
        // The boundary is read from the choices at click time, so it uses whatever page 8 last
        // stored. Each asset candidate is marked or unmarked for the pool individually. The first
        // failure stops the loop and is shown.
        auto assign_all = [this](bool assign) {
            try {
                for (int64_t seq : LongLifeCandidates(file_, flow_.Choices().effective_life_boundary)) {
                    SetAssignToPool(file_, seq, assign);
                }
            } catch (const std::exception& e) {
                prompter_.Inform(e.what());
            }
        };
        // The lambda is copied into each connection and still refers to the dialog through `this`.
        connect(all, &QPushButton::clicked, this, [assign_all] { assign_all(true); });
        connect(none, &QPushButton::clicked, this, [assign_all] { assign_all(false); });
        row->addWidget(all);
        row->addWidget(none);
        row->addStretch();
        v->addLayout(row);
        v->addStretch();
        AddPage(kPageLongLifeAssets, page);
    }
    // 7: low-value pool.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        pooling_ = new QCheckBox(
            QStringLiteral("Pool all new Low Cost assets from the next Financial Year onwards"));
        v->addWidget(pooling_);
        pooling_panel_ = new QWidget;
        auto* form = new QFormLayout(pooling_panel_);
        pooling_limit_ = new MoneyEdit;
        form->addRow(QStringLiteral("Upper Limit for Low-Cost Assets:"), pooling_limit_);
        for (int i = 0; i < 3; ++i) {
            pool_rates_[i] = RateEdit();
            form->addRow(QStringLiteral("Rate %1 (%):").arg(i + 1), pool_rates_[i]);
        }
        v->addWidget(pooling_panel_);
        v->addStretch();
        // Keeps the panel's visibility tied to the checkbox while the page is open; `ShowPage`
        // sets the starting state.
        connect(pooling_, &QCheckBox::toggled, pooling_panel_, &QWidget::setVisible);
        AddPage(kPageLowValuePool, page);
    }
    // 8: general SBE pool.
    {
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        boundary_ = new QSpinBox;
        // Whole years from 0 to 999.
        boundary_->setRange(0, 999);
        boundary_label_ = new QLabel(QStringLiteral("Effective life (years) of long-life assets:"));
        form->addRow(boundary_label_, boundary_);
        for (int i = 0; i < 3; ++i) {
            general_rates_[i] = RateEdit();
            form->addRow(QStringLiteral("Rate %1 (%):").arg(i + 1), general_rates_[i]);
        }
        general_full_ = new QCheckBox(QStringLiteral("Fully depreciate pool when balance falls below limit"));
        form->addRow(general_full_);
        AddPage(kPageGeneralPool, page);
    }
    // 9: long-life SBE pool.
    {
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        // A label rather than an editor: it shows the boundary chosen on the general pool page.
        long_life_boundary_ = new QLabel;
        form->addRow(QStringLiteral("Effective life (years):"), long_life_boundary_);
        for (int i = 0; i < 3; ++i) {
            long_life_rates_[i] = RateEdit();
            form->addRow(QStringLiteral("Rate %1 (%):").arg(i + 1), long_life_rates_[i]);
        }
        long_life_full_ = new QCheckBox(
            QStringLiteral("Fully depreciate pool when balance falls below $1000.00"));
        form->addRow(long_life_full_);
        AddPage(kPageLongLifePool, page);
    }
    // 10: software development pool.
    {
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        for (int i = 0; i < 5; ++i) {
            software_rates_[i] = RateEdit();
            auto* label = new QLabel(QStringLiteral("Year %1 rate (%):").arg(i + 1));
            form->addRow(label, software_rates_[i]);
            // The fifth row's label is kept so `ShowPage` can hide it together with its editor.
            if (i == 4) software_fifth_label_ = label;
        }
        AddPage(kPageSoftwarePool, page);
    }
    // Page 11 has no widgets of its own.
    AddPage(kPageFullDepreciationLimit, new QWidget);
    // 12: ready.
    {
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        year_done_ = new QLabel;
        year_new_ = new QLabel;
        form->addRow(QStringLiteral("Financial Year just completed"), year_done_);
        form->addRow(QStringLiteral("New Financial Year"), year_new_);
        AddPage(kPageReady, page);
    }
    // 13: processing.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        stage_status_ = new QLabel;
        stage_bar_ = new QProgressBar;
        // One step per stage of the run; the item bar below counts per cent of the current stage's
        // items.
        stage_bar_->setRange(0, kEndOfYearStages);
        item_status_ = new QLabel;
        item_bar_ = new QProgressBar;
        item_bar_->setRange(0, 100);
        v->addWidget(stage_status_);
        v->addWidget(stage_bar_);
        v->addWidget(item_status_);
        v->addWidget(item_bar_);
        v->addStretch();
        AddPage(kPageProcessing, page);
    }
    AddPage(kPageLowValuePoolDetected,
            Note(QStringLiteral("Assets in the Low-Value Pool cannot be moved into the "
                                "General SBE Pool.")));
    // 15: the group of the low-value pool's opening balance.
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->addWidget(
            Note(QStringLiteral("Please select the Asset Group this Asset should be allocated to:")));
        auto* row = new QHBoxLayout;
        low_value_group_ = new QLabel;
        low_value_group_->setFrameShape(QFrame::StyledPanel);
        auto* pick = new QPushButton(QStringLiteral("..."));
        // Opens the group picker at the currently chosen group and stores a picked group in the
        // choices straight away. A cancelled pick leaves the choice and the label unchanged.
        connect(pick, &QPushButton::clicked, this, [this] {
            if (const auto picked = PickGroup(this, file_, flow_.Choices().low_value_group_seq,
                                              QString(), true)) {
                flow_.Choices().low_value_group_seq = picked->key;
                low_value_group_->setText(picked->name);
            }
        });
        row->addWidget(low_value_group_, 1);
        row->addWidget(pick);
        v->addLayout(row);
        v->addStretch();
        AddPage(kPageLowValueOpeningBalance, page);
    }
}

// Refills the current page's widgets from the choices every time it is shown, so a page reached
// again with Back shows what `ReadPage` last stored. Pages without a case only change heading and
// stack position.
void EndOfYearWizard::ShowPage() {
    const int page = flow_.Page();
    const EndOfYearOpening& opening = flow_.Opening();
    const EndOfYearChoices& c = flow_.Choices();
    heading_->setText(ToQt(EndOfYearPageHeading(page)));
    pages_->setCurrentIndex(page);
    switch (page) {
        case kPageBusinessType:
            (c.large_business ? large_ : small_)->setChecked(true);
            break;
        case kPageEnteringSbe:
            (c.sbe ? sbe_yes_ : sbe_no_)->setChecked(true);
            break;
        case kPageChangingBusinessType:
            (c.sbe ? change_sbe_yes_ : change_sbe_no_)->setChecked(true);
            break;
        case kPageLowValuePool:
            pooling_->setChecked(c.pooling);
            pooling_panel_->setVisible(c.pooling);
            pooling_limit_->SetValue(c.pooling_limit);
            for (int i = 0; i < 3; ++i) pool_rates_[i]->SetValue(c.pool_rates[i]);
            break;
        case kPageGeneralPool:
            boundary_->setValue(c.effective_life_boundary);
            // When the long-life pool closes next year the boundary cannot be edited; `ReadPage`
            // then also skips it.
            boundary_->setVisible(!opening.regime.LongLifePoolClosedNext);
            boundary_label_->setVisible(!opening.regime.LongLifePoolClosedNext);
            for (int i = 0; i < 3; ++i) general_rates_[i]->SetValue(c.general_pool_rates[i]);
            general_full_->setChecked(c.general_pool_write_off);
            break;
        case kPageLongLifePool:
            long_life_boundary_->setText(QStringLiteral("%1.").arg(c.effective_life_boundary));
            for (int i = 0; i < 3; ++i) long_life_rates_[i]->SetValue(c.long_life_pool_rates[i]);
            long_life_full_->setChecked(c.long_life_pool_write_off);
            break;
        case kPageSoftwarePool: {
            const bool fifth = SoftwareFifthRateShown(opening);
            for (int i = 0; i < 5; ++i) software_rates_[i]->SetValue(c.software_rates[i]);
            software_rates_[4]->setVisible(fifth);
            software_fifth_label_->setVisible(fifth);
            break;
        }
        case kPageReady: {
            const CompanyFileState& s = file_.State();
            const Date next_start = s.FinYearEnd.AddDays(1);
            year_done_->setText(YearText(s.FinYearStart, s.FinYearEnd));
            // The new year starts the day after the current year end and ends one day before the
            // same date a year later. For example, a year ending 30 June gives a new year from 1
            // July to the following 30 June.
            year_new_->setText(YearText(next_start, DateAdd("y", 1, next_start).AddDays(-1)));
            break;
        }
        default:
            break;
    }
    // During processing every button except Finish is disabled. Next and Finish are never both
    // enabled, and whichever one is active becomes the default for Enter.
    back_->setEnabled(flow_.CanGoBack() && page != kPageProcessing);
    next_->setEnabled(!flow_.CanFinish() && page != kPageProcessing);
    finish_->setEnabled(flow_.CanFinish());
    cancel_->setEnabled(page != kPageProcessing);
    (flow_.CanFinish() ? finish_ : next_)->setDefault(true);
}

// Every page without validation returns true, so Next only stops on a bad rate, a bad limit or a
// refused flow step.
bool EndOfYearWizard::ReadPage() {
    EndOfYearChoices& c = flow_.Choices();
    // Rates are held as `Money`, so the range check compares against 0 and 100 dollars. For
    // example, 37.50 is accepted, while -1, 100.01 or an empty field are refused and focus returns
    // to that field. Each page checks its rates in order and stops at the first bad one, so
    // earlier rates on the page are already stored.
    auto rate = [this](MoneyEdit* edit, Money& into) {
        const std::optional<Money> value = edit->Value();
        if (!value || *value < Money() || *value > Money::FromDollars(100)) {
            prompter_.Inform("The rate must be a per cent from 0 to 100.");
            edit->setFocus();
            return false;
        }
        into = *value;
        return true;
    };
    switch (flow_.Page()) {
        case kPageBusinessType:
            c.large_business = large_->isChecked();
            return true;
        case kPageEnteringSbe:
            c.sbe = sbe_yes_->isChecked();
            return true;
        case kPageChangingBusinessType:
            c.sbe = change_sbe_yes_->isChecked();
            return true;
        case kPageLowValuePool: {
            c.pooling = pooling_->isChecked();
            // Hidden settings keep what the file holds.
            if (!c.pooling) return true;
            const std::optional<Money> limit = pooling_limit_->Value();
            // Zero is allowed; an empty field or a negative amount is refused.
            if (!limit || *limit < Money()) {
                prompter_.Inform("The upper limit for low-cost assets is not a valid amount.");
                pooling_limit_->setFocus();
                return false;
            }
            c.pooling_limit = *limit;
            for (int i = 0; i < 3; ++i) {
                if (!rate(pool_rates_[i], c.pool_rates[i])) return false;
            }
            return true;
        }
        case kPageGeneralPool:
            if (!flow_.Opening().regime.LongLifePoolClosedNext) {
                c.effective_life_boundary = boundary_->value();
            }
            for (int i = 0; i < 3; ++i) {
                if (!rate(general_rates_[i], c.general_pool_rates[i])) return false;
            }
            c.general_pool_write_off = general_full_->isChecked();
            return true;
        case kPageLongLifePool:
            for (int i = 0; i < 3; ++i) {
                if (!rate(long_life_rates_[i], c.long_life_pool_rates[i])) return false;
            }
            c.long_life_pool_write_off = long_life_full_->isChecked();
            return true;
        case kPageSoftwarePool:
            for (int i = 0; i < 5; ++i) {
                if (!rate(software_rates_[i], c.software_rates[i])) return false;
            }
            return true;
        case kPageLowValueOpeningBalance:
            // Only asks when no group is chosen yet. If the picker is cancelled the page still
            // returns true with the group left at 0.
            if (c.low_value_group_seq == 0) {
                if (const auto picked = PickGroup(this, file_, 0, QString(), true)) {
                    c.low_value_group_seq = picked->key;
                    low_value_group_->setText(picked->name);
                }
            }
            return true;
        default:
            return true;
    }
}

bool EndOfYearWizard::TakeBackup() {
    // Rights and the closing year are read before `Close`, because the state seen after reopening
    // comes from the file again. The rights are put back by hand afterwards.
    const AccessRights rights = file_.State().Rights;
    const int closing_year = file_.State().CurrentYear;
    // The archive reads the file under its own lock, with nothing of ours holding it.
    file_.Close();
    std::string failure;
    try {
        // A backup failure is only recorded here. The file is reopened first, so the wizard is
        // left with the file open whether or not the archive was written.
        WriteBackupArchive(company_path_, backup_path_);
    } catch (const BackupError& e) {
        failure = e.what();
    }
    // If the file cannot be reopened, `GoNext` sees the file closed and closes the wizard.
    if (!file_.OpenFile(company_path_, OpenMode::ReadWrite)) return false;
    file_.MutableState().Rights = rights;
    if (!failure.empty()) {
        prompter_.Inform(failure);
        return false;
    }
    // A different current year after reopening means the file moved on during the backup, so the
    // wizard stops before writing anything.
    if (file_.State().CurrentYear != closing_year) {
        prompter_.Inform("The company file was changed while it was being backed up; nothing "
                         "was changed.");
        return false;
    }
    // From here until `Finish` or `reject`, every change made by the pages and by the run belongs
    // to this one transaction.
    work_ = std::make_unique<sql::Transaction>(file_.Db());
    return true;
}

void EndOfYearWizard::GoNext() {
    // Next does nothing once the flow can finish or while processing, including when it is
    // triggered by keyboard default handling.
    if (flow_.CanFinish() || flow_.Page() == kPageProcessing) return;
    if (!ReadPage()) return;
    // `work_` is set only by a successful backup. Coming back to the first page and pressing Next
    // again therefore does not take a second backup.
    if (flow_.Page() == kPageStart && !work_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ok = TakeBackup();
        QApplication::restoreOverrideCursor();
        if (!ok && !file_.IsOpen()) QDialog::reject();  // nothing left to work on
        if (!ok) return;
    }
    // If the flow refuses to advance, the message is shown and the page stays as it is, with the
    // choices already read.
    try {
        flow_.Next(file_);
    } catch (const std::exception& e) {
        prompter_.Inform(e.what());
        return;
    }
    ShowPage();
}

void EndOfYearWizard::GoBack() {
    if (!flow_.CanGoBack() || flow_.Page() == kPageProcessing) return;
    flow_.Back();
    ShowPage();
}

// Runs the whole year end synchronously inside this call. The processing page is shown by setting
// the stack index directly; the flow's page is not changed.
void EndOfYearWizard::Finish() {
    if (!flow_.CanFinish() || !work_) return;
    heading_->setText(ToQt(EndOfYearPageHeading(kPageProcessing)));
    pages_->setCurrentIndex(kPageProcessing);
    for (QPushButton* b : {back_, next_, finish_, cancel_}) b->setEnabled(false);

    EndOfYearProgress progress;
    progress.stage = [this](int stage, const std::string& status) {
        stage_bar_->setValue(stage);
        stage_status_->setText(ToQt(status));
        item_bar_->setValue(0);
        item_status_->clear();
        // Repaints the progress without handling clicks or keys. Together with the disabled
        // buttons, this keeps the user from acting while the run is in progress.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QElapsedTimer since_drawn;
    since_drawn.start();
    // `since_drawn` is captured by reference. That is valid only because `RunEndOfYear` calls back
    // before `Finish` returns. The last item (done equal to total) is always drawn, e.g. 250 of
    // 1000 draws 25 %, and a total of 0 draws 0 %.
    progress.item = [this, &since_drawn](const std::string& item, int64_t done, int64_t total) {
        // Drawn a few times a second: a hundred thousand assets must not wait on the screen.
        if (since_drawn.elapsed() < 100 && done < total) return;
        since_drawn.restart();
        item_bar_->setValue(total > 0 ? static_cast<int>(done * 100 / total) : 0);
        item_status_->setText(ToQt(item));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    EndOfYearResult result;
    try {
        result = RunEndOfYear(file_, flow_.Choices(), progress);
        // Only a successful result is committed. On failure or an exception, the reset below drops
        // the transaction uncommitted, as `reject` does.
        if (result.ok) work_->Commit();
    } catch (const std::exception& e) {
        result.ok = false;
        result.message = e.what();
    }
    work_.reset();
    if (!result.ok) {
        prompter_.Inform(result.message);
        // Calls the base `reject` directly: Cancel is disabled at this point, so this class's own
        // `reject` would return without closing.
        QDialog::reject();
        return;
    }
    stage_bar_->setValue(kEndOfYearStages);
    accept();
}

// Also reached through Escape and the window's close button. It refuses while processing, or while
// Cancel is disabled, which covers the whole of `Finish`.
void EndOfYearWizard::reject() {
    if (flow_.Page() == kPageProcessing || !cancel_->isEnabled()) return;
    // Everything after the backup is undone; the backup stays on disk.
    work_.reset();
    QDialog::reject();
}

}  // namespace quillfen::app
