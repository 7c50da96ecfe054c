/*
 * Shows the source asset read-only across four tab pages and gathers the copy options. Each
 * copiable field gets a tick box, filed in `ticks_` under its CopiedField. Three lists set how the
 * copies' IDs, names and serial numbers are numbered, and a spin box sets how many copies to make.
 * Choices() reads all of these into a BulkCopyChoices. accept() passes those choices, with the
 * source, to BulkCopyAsset and closes only when that call succeeds.
 */
#include "app/assets/bulk_copy_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/screen_support.h"
#include "common/display_format.h"
#include "model/assets/asset_screen_details.h"

namespace quillfen::app {
namespace {

// Values are read-only and take no focus, so tabbing moves only between the ticks, the rule lists
// and the buttons.
QLineEdit* Shown(const QString& text) {
    auto* field = new QLineEdit(text);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// A date that was never entered shows as an empty cell rather than a formatted value.
QString DateText(Date date) {
    return date.IsEntered() ? ToQt(FormatDisplayDate(date)) : QString();
}

// Puts two spaces between the two parts, and gives the first part alone when the second is empty:
// "A100" and "Desk" show as "A100  Desk", while "A100" with "" shows as "A100".
QString Joined(const std::string& first, const std::string& second) {
    return second.empty() ? ToQt(first) : ToQt(first) + "  " + ToQt(second);
}

// The order of the items matters because Choices() casts the chosen index straight to a rule enum.
QComboBox* RuleBox(const QStringList& items, int chosen) {
    auto* box = new QComboBox;
    box->addItems(items);
    box->setCurrentIndex(chosen);
    return box;
}

// Only column 1, the values, stretches; the captions in column 0 and the rule lists in column 2
// keep their natural width.
QGridLayout* PageGrid(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    return grid;
}

}  // namespace

BulkCopyDialog::BulkCopyDialog(const TAsset& source, const ProgramSettings& settings, QWidget* parent)
    : QDialog(parent), source_(source), settings_(settings) {
    setWindowTitle(ToQt(kCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    copies_field_ = new QSpinBox;
    // The lower bound of 1 means Choices() always asks for at least one copy.
    copies_field_->setRange(1, 9999);
    copies_field_->setValue(1);
    auto* count = new QFormLayout;
    count->addRow(tr("How many copies do you want to create?"), copies_field_);

    auto* pages = new QTabWidget;
    pages->addTab(ProfilePage(), tr("Asset Profile"));
    pages->addTab(DetailsPage(), tr("Asset Details"));
    pages->addTab(ServicePage(), tr("Service Details"));
    pages->addTab(InsurancePage(), tr("Insurance"));

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &BulkCopyDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &BulkCopyDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(count);
    layout->addWidget(pages, 1);
    layout->addWidget(buttons);
    // Focus starts on the count, the first thing a person is asked.
    copies_field_->setFocus();
}

void BulkCopyDialog::AddRow(QGridLayout* grid, CopiedField field, const QString& caption,
                            const QString& value, QWidget* beside) {
    // The row is taken from the grid's current row count, so each call places its field below the
    // rows already added.
    const int row = grid->rowCount();
    auto* tick = new QCheckBox(caption);
    // Every field starts ticked, so it goes with the copies unless the person unticks it.
    tick->setChecked(true);
    // Choices() walks this map, so only fields registered here reach BulkCopyChoices::Keep.
    ticks_[field] = tick;
    grid->addWidget(tick, row, 0);
    grid->addWidget(Shown(value), row, 1);
    if (beside) grid->addWidget(beside, row, 2);
}

QWidget* BulkCopyDialog::ProfilePage() {
    auto* page = new QWidget;
    QGridLayout* grid = PageGrid(page);
    const TAsset& a = source_;
    // Both lists start at index 0, the first rule in each list.
    id_rule_ = RuleBox({tr("Use default"), tr("Increment Asset ID"), tr("Append ID with a counter")}, 0);
    name_rule_ = RuleBox(
        {tr("Leave as is"), tr("Append Name with a counter"), tr("Append Name with Asset ID")}, 0);
    // ID, name and group have no tick, so they cannot be left out of a copy; only their numbering
    // can be chosen. They fill rows 0 to 2, so Header lands on row 3 and Picture on row 4.
    grid->addWidget(new QLabel(tr("Asset ID:")), 0, 0);
    grid->addWidget(Shown(ToQt(a.GetFormatted_Asset_ID())), 0, 1);
    grid->addWidget(id_rule_, 0, 2);
    grid->addWidget(new QLabel(tr("Asset Name:")), 1, 0);
    grid->addWidget(Shown(ToQt(a.fAsset_Description)), 1, 1);
    grid->addWidget(name_rule_, 1, 2);
    grid->addWidget(new QLabel(tr("Asset Group:")), 2, 0);
    grid->addWidget(Shown(ToQt(a.fGroup.fGroup_Name)), 2, 1);
    AddRow(grid, CopiedField::Header, tr("Header ID:"),
           Joined(a.fParent.fAsset_ID, a.fParent.fAsset_Description));
    AddRow(grid, CopiedField::Picture, tr("Copy Picture"), ToQt(a.fAsset_Picture));
    // A stretch below the last row keeps the rows packed at the top of the tab.
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* BulkCopyDialog::DetailsPage() {
    auto* page = new QWidget;
    QGridLayout* grid = PageGrid(page);
    const TAsset& a = source_;
    // The captions are read from the file, so the custom list and custom field rows carry that
    // file's own names.
    const AssetDetailCaptions captions = ReadAssetDetailCaptions(a.File());
    AddRow(grid, CopiedField::Location, tr("Location:"), ToQt(a.fLocation.GetName()));
    AddRow(grid, CopiedField::CostCentre, tr("Cost Centre:"), ToQt(a.fCostCentre.GetName()));
    AddRow(grid, CopiedField::Vendor, tr("Vendor:"), ToQt(a.fVendor.GetName()));
    AddRow(grid, CopiedField::Custodian, tr("Custodian:"), ToQt(a.fCustodian.GetName()));
    const TCustomList* lists[] = {&a.fCustomList_1, &a.fCustomList_2, &a.fCustomList_3};
    const CopiedField list_fields[] = {CopiedField::CustomList1, CopiedField::CustomList2,
                                       CopiedField::CustomList3};
    // The three lists, their fields and the captions are matched by the same index 0 to 2.
    for (int i = 0; i < 3; ++i) {
        AddRow(grid, list_fields[i], ToQt(captions.lists[static_cast<size_t>(i)]) + ":",
               ToQt(lists[i]->fCustomList_Description));
    }
    const std::string* fields[] = {&a.fAsset_CustomField_1, &a.fAsset_CustomField_2,
                                   &a.fAsset_CustomField_3};
    const CopiedField text_fields[] = {CopiedField::CustomField1, CopiedField::CustomField2,
                                       CopiedField::CustomField3};
    for (int i = 0; i < 3; ++i) {
        AddRow(grid, text_fields[i], ToQt(captions.fields[static_cast<size_t>(i)]) + ":",
               ToQt(*fields[i]));
    }
    // Serial numbering defaults to index 0, "Increment Serial Number", and sits beside the serial
    // value in column 2.
    serial_rule_ = RuleBox({tr("Increment Serial Number"), tr("Leave as is")}, 0);
    AddRow(grid, CopiedField::SerialNumber, tr("Serial Number:"), ToQt(a.fAsset_Serial_No),
           serial_rule_);
    AddRow(grid, CopiedField::WarrantyDate, tr("Warranty Date:"), DateText(a.fAsset_Warranty_Date));
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* BulkCopyDialog::ServicePage() {
    auto* page = new QWidget;
    QGridLayout* grid = PageGrid(page);
    const TAsset& a = source_;
    AddRow(grid, CopiedField::ServiceProvider, tr("Service Provider:"),
           ToQt(a.fServiceProvider.GetName()));
    AddRow(grid, CopiedField::ContractNo, tr("Contract No:"), ToQt(a.fAsset_Service_Contact));
    AddRow(grid, CopiedField::NextServiceDue, tr("Next Service Due:"),
           DateText(a.fAsset_Next_Service_Due));
    // The history tick has no value to show, so it is added directly and spans all three columns
    // instead of going through AddRow.
    auto* history = new QCheckBox(tr("Copy Service History"));
    history->setChecked(true);
    ticks_[CopiedField::ServiceHistory] = history;
    grid->addWidget(history, grid->rowCount(), 0, 1, 3);
    // The table holds one read-only row per log entry of the source asset, found by its sequence
    // number.
    const std::vector<ServiceLogEntry> log = ReadServiceLog(a.File(), a.fAsset_Seq);
    auto* table = new QTableWidget(static_cast<int>(log.size()), 2);
    table->setHorizontalHeaderLabels({tr("Service Date"), tr("Service Details")});
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (size_t i = 0; i < log.size(); ++i) {
        table->setItem(static_cast<int>(i), 0, new QTableWidgetItem(DateText(log[i].date)));
        table->setItem(static_cast<int>(i), 1, new QTableWidgetItem(ToQt(log[i].details)));
    }
    grid->addWidget(table, grid->rowCount(), 0, 1, 3);
    return page;
}

QWidget* BulkCopyDialog::InsurancePage() {
    auto* page = new QWidget;
    QGridLayout* grid = PageGrid(page);
    const TAsset& a = source_;
    // The policy number row appears even when no policy is found; the details label appears only
    // for a found policy, in column 1 under the number.
    const PolicyDetails policy = ReadPolicyDetails(a.File(), a.fAsset_Policy_Seq);
    AddRow(grid, CopiedField::Policy, tr("Policy Number:"), ToQt(policy.number));
    if (policy.found) {
        const QString details =
            ToQt(policy.name) + "\n" + ToQt(policy.holder) + "\n" + ToQt(policy.insurer) + "\n" +
            DateText(policy.inception) + " - " + DateText(policy.expiry) + "\n" +
            tr("Sum insured: ") + MoneyText(policy.sum_insured, settings_) + "\n" +
            tr("Annual premium: ") + MoneyText(policy.annual_premium, settings_) + "\n" +
            tr("Excess: ") + MoneyText(policy.excess, settings_) + "\n" + ToQt(policy.notes);
        grid->addWidget(new QLabel(details), grid->rowCount(), 1);
    }
    AddRow(grid, CopiedField::MarketValue, tr("Market Value:"),
           MoneyText(a.fAsset_Replacement_Value, settings_));
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

// This depends on each combo's item order matching its enum's values.
BulkCopyChoices BulkCopyDialog::Choices() const {
    BulkCopyChoices choices;
    choices.copies = copies_field_->value();
    choices.id_rule = static_cast<CopyIdRule>(id_rule_->currentIndex());
    choices.name_rule = static_cast<CopyNameRule>(name_rule_->currentIndex());
    choices.serial_rule = static_cast<CopySerialRule>(serial_rule_->currentIndex());
    for (const auto& [field, tick] : ticks_) choices.Keep(field, tick->isChecked());
    return choices;
}

// On failure the dialog stays open with the person's choices intact. On success the new asset keys
// are stored before closing, so Copies() can still be read after the dialog returns.
void BulkCopyDialog::accept() {
    const BulkCopyResult result = BulkCopyAsset(source_, Choices());
    if (!result.ok) return;  // the record's checks told why; the choices stay
    copies_ = result.copies;
    QDialog::accept();
}

}  // namespace quillfen::app
