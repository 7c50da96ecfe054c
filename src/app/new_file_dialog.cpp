/*
 * Builds the new-company-file dialog and keeps what it shows in step with what is typed: each
 * change reads the whole form back through Form() and lets NewFileForm decide which business-type
 * question and whether the pooling box appear. The constructor makes the fields, then the pooling
 * box, then wires the signals and calls YearChanged once so the pool-year range and every
 * visibility start right. accept() checks the form with NewFileForm::Check and the opening balance
 * before the dialog closes, and writes the year back in the form it will be kept in.
 */
#include "app/new_file_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "app/qt_text.h"
#include "app/widgets/money_edit.h"
#include "common/display_format.h"

namespace quillfen::app {

NewFileDialog::NewFileDialog(const NewFileForm& initial, Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setWindowTitle(tr("New Company File"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    company_ = new QLineEdit(ToQt(initial.company_name), this);
    company_->setMaxLength(50);
    country_ = new QComboBox(this);
    for (const NewFileCountry& c : NewFileCountries()) country_->addItem(ToQt(c.name), c.index);
    // findData gives -1 when the initial country index is not in the list; the max then shows the
    // first country instead of an empty combo box.
    country_->setCurrentIndex(std::max(0, country_->findData(initial.country_index)));
    year_ = new QLineEdit(ToQt(initial.year_text), this);
    // QIntValidator still lets an empty or half-typed year stand in the field, so Form().Year()
    // can come back empty and YearChanged must handle that.
    year_->setValidator(new QIntValidator(0, 9999, year_));
    year_->setMaxLength(4);
    year_->setMaximumWidth(year_->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    month_ = new QComboBox(this);
    const QLocale locale;
    for (int m = 1; m <= 12; ++m) month_->addItem(locale.standaloneMonthName(m), m);
    // The months were added in order 1 to 12, so the index is the month minus one; an out-of-range
    // end_month is clamped first, so 0 shows January and 13 shows December.
    month_->setCurrentIndex(std::clamp(initial.end_month, 1, 12) - 1);

    auto* warning = new QLabel(
        QStringLiteral("IMPORTANT! Make sure you enter the correct year and month because once "
                       "the Company File is created these entries cannot be changed."),
        this);
    warning->setWordWrap(true);

    business_ = new QGroupBox(tr("Business Type"), this);
    sbe_ = new QRadioButton(QStringLiteral("Small Business Entity (SBE) Taxpayer"), business_);
    non_sbe_ =
        new QRadioButton(QStringLiteral("Non Small Business Entity (Non SBE) Taxpayer"), business_);
    large_ = new QRadioButton(QStringLiteral("Large Business Taxpayer"), business_);
    small_ = new QRadioButton(QStringLiteral("Small Business Taxpayer"), business_);
    no_question_ = new QLabel(
        tr("The tax rules of this financial year do not depend on the type of business."),
        business_);
    no_question_->setWordWrap(true);
    // Two pairs of choices: each pair is a group of its own.
    auto* sbe_group = new QButtonGroup(this);
    sbe_group->addButton(sbe_);
    sbe_group->addButton(non_sbe_);
    auto* size_group = new QButtonGroup(this);
    size_group->addButton(large_);
    size_group->addButton(small_);
    (initial.small_business_entity ? sbe_ : non_sbe_)->setChecked(true);
    (initial.large_business ? large_ : small_)->setChecked(true);
    // All four buttons share one box; UpdateBusinessType shows only the pair the financial year
    // asks about, or the no-question label.
    auto* business_layout = new QVBoxLayout(business_);
    for (QWidget* w : {static_cast<QWidget*>(sbe_), static_cast<QWidget*>(non_sbe_),
                       static_cast<QWidget*>(large_), static_cast<QWidget*>(small_),
                       static_cast<QWidget*>(no_question_)}) {
        business_layout->addWidget(w);
    }

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->addRow(QStringLiteral("Company Name:"), company_);
    form->addRow(QStringLiteral("Country:"), country_);
    form->addRow(QStringLiteral("Current Financial Year:"), year_);
    form->addRow(QStringLiteral("Last Month of Financial Year:"), month_);

    // Made before the buttons, so that the tab order reads down the dialog.
    QGroupBox* pooling = BuildPoolingBox(initial);
    // The pooling box was built just above, so the member pointers it sets (pooling_,
    // pool_start_year_) exist before the connects below use them.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Create..."));
    // accepted goes to this class's accept override, so the checks run before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &NewFileDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NewFileDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->setSpacing(12);
    layout->addLayout(form);
    layout->addWidget(warning);
    layout->addWidget(business_);
    layout->addWidget(pooling);
    layout->addStretch();
    layout->addWidget(buttons);

    connect(year_, &QLineEdit::textChanged, this, &NewFileDialog::YearChanged);
    // The month and the country change which business-type question the form asks, so both rerun
    // UpdateBusinessType.
    connect(month_, &QComboBox::currentIndexChanged, this, &NewFileDialog::UpdateBusinessType);
    connect(country_, &QComboBox::currentIndexChanged, this, &NewFileDialog::UpdateBusinessType);
    // The pooling box is decided from the whole form, business choices included, so every toggle
    // reruns UpdatePooling.
    for (QRadioButton* choice : {sbe_, non_sbe_, large_, small_}) {
        connect(choice, &QRadioButton::toggled, this, &NewFileDialog::UpdatePooling);
    }
    connect(pooling_, &QCheckBox::toggled, this, &NewFileDialog::UpdatePooling);
    // The label follows the spin box: choosing 2023 gives "2023 Low-Value Pool Opening Balance:".
    connect(pool_start_year_, &QSpinBox::valueChanged, this, [this](int year) {
        pool_balance_label_->setText(QString::number(year) + " Low-Value Pool Opening Balance:");
    });
    // Sets the pool-year range and value from the initial year and, through UpdateBusinessType and
    // UpdatePooling, every visibility before the dialog shows.
    YearChanged();
    // Applied after YearChanged, whose setValue would otherwise overwrite it; the spin box clamps
    // it into the range set there.
    if (initial.pool_start_year > 0) pool_start_year_->setValue(initial.pool_start_year);
    setMinimumWidth(480);
    company_->setFocus();
}

QGroupBox* NewFileDialog::BuildPoolingBox(const NewFileForm& initial) {
    pooling_box_ = new QGroupBox(QStringLiteral("Low-Value Pooling"), this);
    pooling_ = new QCheckBox(
        QStringLiteral("Pool all new Low Cost assets from the next Financial Year onwards."),
        pooling_box_);
    pooling_->setChecked(initial.pooling);
    pooling_panel_ = new QWidget(pooling_box_);

    // The pool's threshold and rates are the program's: shown, never typed.
    const auto shown = [this](const QString& text) {
        auto* field = new QLineEdit(text, pooling_panel_);
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setAlignment(Qt::AlignRight);
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
        return field;
    };
    const auto rate = [&shown](double percent) { return shown(ToQt(FormatNumber(percent, "#0.00"))); };
    pool_start_year_ = new QSpinBox(pooling_panel_);
    // Sized from year_, which the constructor made before calling this method.
    pool_start_year_->setMaximumWidth(year_->maximumWidth() + 30);
    pool_balance_label_ = new QLabel(pooling_panel_);
    pool_balance_ = new MoneyEdit(pooling_panel_);
    // An opening balance below zero cannot be typed.
    pool_balance_->SetAllowNegative(false);
    pool_balance_->SetValue(initial.pool_opening_balance);
    pool_balance_->setMaximumWidth(pool_start_year_->maximumWidth() + 60);
    pool_balance_label_->setBuddy(pool_balance_);

    auto* form = new QFormLayout(pooling_panel_);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Low-value pool threshold:"),
                 shown(ToQt(FormatMoney(kNewFilePoolThreshold, "#,0.00"))));
    form->addRow(QStringLiteral("Low-value pool rate in the first year for low-cost assets:"),
                 rate(kNewFilePoolRateLowCost));
    form->addRow(QStringLiteral("Low-value pool rate in the first year for low-value assets:"),
                 rate(kNewFilePoolRateLowValue));
    form->addRow(QStringLiteral("Low-value pool rate from the second year:"),
                 rate(kNewFilePoolRateLaterYears));
    form->addRow(QStringLiteral("First year of Low-Value Pooling:"), pool_start_year_);
    form->addRow(pool_balance_label_, pool_balance_);

    auto* layout = new QVBoxLayout(pooling_box_);
    layout->addWidget(pooling_);
    layout->addWidget(pooling_panel_);
    return pooling_box_;
}

// Pool start year and opening balance are read only when pooling is checked, else they keep
// NewFileForm's defaults; an unreadable balance becomes an empty Money here, which is why accept
// checks the field itself.
NewFileForm NewFileDialog::Form() const {
    NewFileForm form;
    form.company_name = ToStd(company_->text());
    form.year_text = ToStd(year_->text());
    form.end_month = month_->currentData().toInt();
    form.country_index = country_->currentData().toInt();
    form.small_business_entity = sbe_->isChecked();
    form.large_business = large_->isChecked();
    form.pooling = pooling_->isChecked();
    if (form.pooling) {
        form.pool_start_year = pool_start_year_->value();
        form.pool_opening_balance = pool_balance_->Value().value_or(Money());
    }
    return form;
}

void NewFileDialog::UpdateBusinessType() {
    const BusinessTypeQuestion question = Form().Question();
    const bool sbe = question == BusinessTypeQuestion::SmallBusinessEntity;
    const bool size = question == BusinessTypeQuestion::LargeOrSmall;
    sbe_->setVisible(sbe);
    non_sbe_->setVisible(sbe);
    large_->setVisible(size);
    small_->setVisible(size);
    // The label shows only when the financial year asks neither question.
    no_question_->setVisible(!sbe && !size);
    // Runs after the business fields change, since the pooling box is decided from the form they
    // are part of.
    UpdatePooling();
}

void NewFileDialog::YearChanged() {
    // An empty or unreadable year leaves the range and the chosen first year as they were.
    const std::optional<int> year = Form().Year();
    // "24" written out as "2024" is the same year: the first year chosen stays.
    if (year && *year != pool_year_) {
        pool_year_ = *year;
        // The range runs up to the financial year: with year 2024 the spin box offers
        // kEarliestPoolStartYear to 2024; a year before the earliest gives a range of that one
        // year.
        pool_start_year_->setRange(std::min(kEarliestPoolStartYear, *year), *year);
        pool_start_year_->setValue(*year);
    }
    UpdateBusinessType();
}

void NewFileDialog::UpdatePooling() {
    // A hidden box keeps its check; the panel shows only while the box is checked.
    pooling_box_->setVisible(Form().AsksAboutPooling());
    pooling_panel_->setVisible(pooling_->isChecked());
}

void NewFileDialog::accept() {
    const NewFileForm form = Form();
    // Check reports the first problem with the field it concerns; the message is shown and the
    // focus goes to that field.
    if (const auto problem = form.Check()) {
        prompter_.Inform(problem->message);
        switch (problem->field) {
            case NewFileField::CompanyName: company_->setFocus(); break;
            case NewFileField::Year: year_->setFocus(); break;
            case NewFileField::PoolStartYear: pool_start_year_->setFocus(); break;
        }
        return;
    }
    // A checked box with an empty or unreadable balance is refused here, since Form() would have
    // turned it into an empty Money.
    if (pooling_->isChecked() && !pool_balance_->Value()) {
        prompter_.Inform("Please enter the Low-Value Pool Opening Balance as an amount.");
        pool_balance_->setFocus();
        return;
    }
    // The year as it will be kept: 24 becomes 2024.
    year_->setText(QString::number(*form.Year()));
    QDialog::accept();
}

}  // namespace quillfen::app
