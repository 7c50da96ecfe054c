#include "app/new_file_dialog.h"

#include <QButtonGroup>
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
#include <QVBoxLayout>

#include <algorithm>

#include "app/qt_text.h"

namespace quillfen::app {

NewFileDialog::NewFileDialog(const NewFileForm& initial, Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setWindowTitle(tr("New Company File"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    company_ = new QLineEdit(ToQt(initial.company_name), this);
    company_->setMaxLength(50);
    country_ = new QComboBox(this);
    for (const NewFileCountry& c : NewFileCountries()) country_->addItem(ToQt(c.name), c.index);
    country_->setCurrentIndex(std::max(0, country_->findData(initial.country_index)));
    year_ = new QLineEdit(ToQt(initial.year_text), this);
    year_->setValidator(new QIntValidator(0, 9999, year_));
    year_->setMaxLength(4);
    year_->setMaximumWidth(year_->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    month_ = new QComboBox(this);
    const QLocale locale;
    for (int m = 1; m <= 12; ++m) month_->addItem(locale.standaloneMonthName(m), m);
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

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Create..."));
    connect(buttons, &QDialogButtonBox::accepted, this, &NewFileDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NewFileDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->setSpacing(12);
    layout->addLayout(form);
    layout->addWidget(warning);
    layout->addWidget(business_);
    layout->addStretch();
    layout->addWidget(buttons);

    connect(year_, &QLineEdit::textChanged, this, &NewFileDialog::UpdateBusinessType);
    connect(month_, &QComboBox::currentIndexChanged, this, &NewFileDialog::UpdateBusinessType);
    connect(country_, &QComboBox::currentIndexChanged, this, &NewFileDialog::UpdateBusinessType);
    UpdateBusinessType();
    setMinimumWidth(480);
    company_->setFocus();
}

NewFileForm NewFileDialog::Form() const {
    NewFileForm form;
    form.company_name = ToStd(company_->text());
    form.year_text = ToStd(year_->text());
    form.end_month = month_->currentData().toInt();
    form.country_index = country_->currentData().toInt();
    form.small_business_entity = sbe_->isChecked();
    form.large_business = large_->isChecked();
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
    no_question_->setVisible(!sbe && !size);
}

void NewFileDialog::accept() {
    const NewFileForm form = Form();
    if (const auto problem = form.Check()) {
        prompter_.Inform(problem->message);
        (problem->field == NewFileField::CompanyName ? company_ : year_)->setFocus();
        return;
    }
    // The year as it will be kept: 24 becomes 2024.
    year_->setText(QString::number(*form.Year()));
    QDialog::accept();
}

}  // namespace quillfen::app
