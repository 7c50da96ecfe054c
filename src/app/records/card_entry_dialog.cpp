/*
 * Builds and runs the modal entry form for one card. BuildFields creates every widget once and
 * connects each user edit to MarkChanged. ShowCard loads a stored card (or a blank one) into the
 * widgets, and Save reads them back into the TCard plus a list of column/value details for
 * SaveCard. While ShowCard fills the widgets, showing_ is set, so the signals fired by those
 * programmatic changes neither mark the card changed nor rerun the type and kind handlers. Which
 * name fields are visible follows CardNameLayoutOf for the current type and address type;
 * ShowNameLayout applies it again after each type or kind change.
 */
#include "app/records/card_entry_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "common/countries.h"
#include "model/records/card_form.h"

namespace quillfen::app {
namespace {

// column is both the key in details_ and the detail column that Save passes to SaveCard; length
// becomes the line edit's maximum length.
struct DetailSpec {
    const char* column;
    int length;
};

// The first item is empty, so index 0 means no country: ShowCard resets both lists to it, and Save
// then stores an empty country text.
void FillCountries(QComboBox* box) {
    box->addItem(QString());
    for (int i = 0; i < CountryCount(); ++i) box->addItem(ToQt(CountryName(i)));
}

}  // namespace

// file_ is a reference, so the CompanyFile must outlive the dialog. The widgets stay empty until
// ShowCard is called.
CardEntryDialog::CardEntryDialog(CompanyFile& file, QWidget* parent)
    : QDialog(parent), file_(file) {
    setWindowTitle(kCaption);
    BuildFields();
}

void CardEntryDialog::BuildFields() {
    type_ = new QComboBox(this);
    // Each integer from kCardLocation to kCardOnlineUser gets an item whose data is the type
    // number. ShowCard finds the row with findData, and TypeChosen reads the type back with
    // itemData.
    for (int type = kCardLocation; type <= kCardOnlineUser; ++type) {
        type_->addItem(ToQt(CardTypeText(type)), type);
    }
    // In Edit mode ShowCard hides the combo box and shows this read-only text instead, so the type
    // of a stored card cannot be changed here.
    type_text_ = new QLineEdit(this);
    type_text_->setReadOnly(true);
    type_text_->setFocusPolicy(Qt::NoFocus);
    auto* type_row = new QHBoxLayout;
    type_row->addWidget(type_, 1);
    type_row->addWidget(type_text_, 1);

    // Both radio buttons have kind_box_ as their parent, so they are mutually exclusive. Their
    // toggled signals, connected at the end of BuildFields, run KindChosen.
    kind_box_ = new QGroupBox(tr("Card Type"), this);
    company_ = new QRadioButton(tr("Company"), kind_box_);
    individual_ = new QRadioButton(tr("Individual"), kind_box_);
    auto* kinds = new QHBoxLayout(kind_box_);
    kinds->addWidget(company_);
    kinds->addWidget(individual_);
    kinds->addStretch(1);

    // name_ is the single name for company-style cards, and person_ holds last and first name for
    // individuals. ShowNameLayout shows one or the other.
    name_label_ = new QLabel(this);
    name_ = new QLineEdit(this);
    name_->setMaxLength(50);
    name_label_->setBuddy(name_);
    person_ = new QWidget(this);
    last_name_ = new QLineEdit(person_);
    last_name_->setMaxLength(50);
    first_name_ = new QLineEdit(person_);
    first_name_->setMaxLength(30);
    auto* person = new QFormLayout(person_);
    person->setContentsMargins(0, 0, 0, 0);
    person->addRow(tr("Last Name:"), last_name_);
    person->addRow(tr("First Name:"), first_name_);

    // Registers each field in details_ under its column, so Save writes every one and ShowCard can
    // fill it by column. textEdited fires only when the user types, so setText in ShowCard does
    // not mark the card changed.
    auto detail = [this](const DetailSpec& spec) {
        auto* field = new QLineEdit(this);
        field->setMaxLength(spec.length);
        details_[spec.column] = field;
        connect(field, &QLineEdit::textEdited, this, &CardEntryDialog::MarkChanged);
        return field;
    };
    // QPlainTextEdit has no signal that fires only for user edits. textChanged also fires on clear
    // and setPlainText in ShowCard, which is why the handler checks showing_.
    address_ = new QPlainTextEdit(this);
    address2_ = new QPlainTextEdit(this);
    for (QPlainTextEdit* box : {address_, address2_}) {
        box->setTabChangesFocus(true);
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
        connect(box, &QPlainTextEdit::textChanged, this, [this] {
            if (!showing_) MarkChanged();
        });
    }
    // activated fires only when the user picks an item, not on setCurrentIndex, so filling the
    // form does not count as a change.
    country_ = new QComboBox(this);
    country2_ = new QComboBox(this);
    for (QComboBox* box : {country_, country2_}) {
        FillCountries(box);
        connect(box, &QComboBox::activated, this, &CardEntryDialog::MarkChanged);
    }

    // Builds one address column. The street group uses Card_City/State/PostCode and the postal
    // group uses the columns ending in 2. City takes 30 characters, and state and postcode take 5
    // each.
    auto address_block = [&](QPlainTextEdit* street, const char* city, const char* state,
                             const char* postcode, QComboBox* country) {
        auto* form = new QFormLayout;
        form->addRow(tr("City:"), detail({city, 30}));
        auto* state_row = new QHBoxLayout;
        state_row->addWidget(detail({state, 5}));
        state_row->addWidget(new QLabel(tr("Postcode:"), this));
        state_row->addWidget(detail({postcode, 5}));
        form->addRow(tr("State:"), state_row);
        form->addRow(tr("Country:"), country);
        auto* column = new QVBoxLayout;
        column->addWidget(street);
        column->addLayout(form);
        return column;
    };

    auto* top = new QFormLayout;
    top->addRow(tr("Card Type:"), type_row);
    top->addRow(kind_box_);
    top->addRow(name_label_, name_);
    top->addRow(person_);

    auto* addresses = new QHBoxLayout;
    auto* street_box = new QGroupBox(tr("Street Address:"), this);
    street_box->setLayout(address_block(address_, "Card_City", "Card_State", "Card_PostCode",
                                        country_));
    auto* postal_box = new QGroupBox(tr("Postal Address:"), this);
    postal_box->setLayout(address_block(address2_, "Card_City2", "Card_State2",
                                        "Card_PostCode2", country2_));
    addresses->addWidget(street_box);
    addresses->addWidget(postal_box);

    auto* contact = new QFormLayout;
    contact->addRow(tr("Phone #:"), detail({"Card_Phone", 20}));
    contact->addRow(tr("Mobile #:"), detail({"Card_Mobile", 20}));
    contact->addRow(tr("Fax #:"), detail({"Card_Fax", 20}));
    contact->addRow(tr("Email:"), detail({"Card_Email", 40}));
    auto* more = new QFormLayout;
    more->addRow(tr("Identifiers"), detail({"Card_Identifiers", 26}));
    more->addRow(tr("Title:"), detail({"Card_Salutation", 30}));
    more->addRow(tr("Contact Name:"), detail({"Card_Contact", 30}));
    more->addRow(tr("Notes:"), detail({"Card_Notes", 50}));
    auto* contacts = new QHBoxLayout;
    contacts->addLayout(contact);
    contacts->addLayout(more);

    // The online login and password are still in details_ when the panel is hidden, so Save writes
    // them for every card type.
    online_panel_ = new QWidget(this);
    auto* online = new QFormLayout(online_panel_);
    online->setContentsMargins(0, 0, 0, 0);
    auto* login_row = new QHBoxLayout;
    login_row->addWidget(detail({"Card_Mobile_Login", 50}));
    // The company's online account is not set up in this program: no suffix to show.
    login_row->addWidget(new QLabel(QString(), online_panel_));
    online->addRow(tr("Online Login:"), login_row);
    QLineEdit* password = detail({"Card_Password", 100});
    password->setEchoMode(QLineEdit::Password);
    online->addRow(tr("Password:"), password);

    // OK is the default button. The other buttons lose auto-default, so Enter presses OK even when
    // one of them has focus.
    ok_ = new QPushButton(tr("&OK"), this);
    new_ = new QPushButton(tr("&New"), this);
    cancel_ = new QPushButton(tr("&Cancel"), this);
    help_ = new QPushButton(tr("&Help"), this);
    ok_->setDefault(true);
    for (QPushButton* button : {new_, cancel_, help_}) button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {ok_, new_, cancel_, help_}) buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(addresses);
    layout->addLayout(contacts);
    layout->addWidget(online_panel_);
    layout->addLayout(buttons);

    for (QLineEdit* field : {name_, last_name_, first_name_}) {
        connect(field, &QLineEdit::textEdited, this, &CardEntryDialog::MarkChanged);
    }
    // currentIndexChanged also fires when ShowCard sets the index, so TypeChosen returns early
    // while showing_ is set.
    connect(type_, &QComboBox::currentIndexChanged, this, &CardEntryDialog::TypeChosen);
    // Switching kinds toggles both buttons; only the one that turns on calls KindChosen.
    connect(company_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) KindChosen(kCardCompany);
    });
    connect(individual_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) KindChosen(kCardIndividual);
    });
    connect(ok_, &QPushButton::clicked, this, &CardEntryDialog::Ok);
    connect(new_, &QPushButton::clicked, this, &CardEntryDialog::NewCard);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Both this button and F1 in keyPressEvent do nothing until SetShowHelp has supplied a
    // callback.
    connect(help_, &QPushButton::clicked, this, [this] {
        if (show_help_) show_help_(kHelpScreen);
    });
}

// Returns nullptr for any column not registered through the detail lambda, including the address
// and country columns.
QLineEdit* CardEntryDialog::DetailField(const std::string& column) const {
    const auto it = details_.find(column);
    return it == details_.end() ? nullptr : it->second;
}

// In Edit mode, loads the card and its detail rows. A failed load, key 0 or an SqlError shows a
// message and falls back to New. For example, ShowCard(0, Edit) informs "There is no card with the
// key 0." and shows a blank card.
void CardEntryDialog::ShowCard(int64_t card_seq, CardEntryMode mode, int new_card_type) {
    showing_ = true;
    mode_ = mode;
    card_.Clear();
    std::vector<CardDetail> details;
    if (mode == CardEntryMode::Edit) {
        try {
            if (!card_.LoadFromFile(file_, card_seq) || card_seq == 0) {
                file_.prompter().Inform("There is no card with the key " +
                                        std::to_string(card_seq) + ".");
                mode_ = CardEntryMode::New;
            } else {
                details = ReadCardDetails(file_, card_seq);
            }
        } catch (const sql::SqlError& error) {
            file_.prompter().Inform(error.what());
            mode_ = CardEntryMode::New;
        }
    }
    // card_ is cleared again so nothing from a failed load remains. The new card's type comes from
    // NewCardType, and its kind starts as company.
    if (mode_ == CardEntryMode::New) {
        card_.Clear();
        card_.fCard_Type = NewCardType(new_card_type);
        card_.fCard_Address_Type = kCardCompany;
    }
    type_->setCurrentIndex(type_->findData(card_.fCard_Type));
    type_->setVisible(mode_ == CardEntryMode::New);
    type_text_->setVisible(mode_ == CardEntryMode::Edit);
    type_text_->setText(ToQt(card_.GetCardTypeText()));
    (card_.fCard_Address_Type == kCardIndividual ? individual_ : company_)->setChecked(true);
    // The stored name serves as the company name or as the last name, depending on the layout.
    // Both fields get it, and Save reads back whichever one is visible.
    name_->setText(ToQt(card_.fCard_Name));
    last_name_->setText(ToQt(card_.fCard_Name));
    first_name_->setText(ToQt(card_.fCard_First_Name));
    // Every detail field is cleared first, so a column the card has no row for does not keep the
    // previous card's value.
    for (auto& [column, field] : details_) field->clear();
    address_->clear();
    address2_->clear();
    country_->setCurrentIndex(0);
    country2_->setCurrentIndex(0);
    for (const CardDetail& detail : details) {
        const QString value = ToQt(detail.value);
        if (detail.column == "Card_Address") {
            address_->setPlainText(value);
        } else if (detail.column == "Card_Address2") {
            address2_->setPlainText(value);
        } else if (detail.column == "Card_Country" || detail.column == "Card_Country2") {
            QComboBox* box = detail.column == "Card_Country" ? country_ : country2_;
            int index = box->findText(value);
            if (index < 0 && !value.isEmpty()) {
                box->addItem(value);  // a country written by an import, kept as it is
                index = box->count() - 1;
            }
            box->setCurrentIndex(std::max(index, 0));
        } else if (QLineEdit* field = DetailField(detail.column)) {
            field->setText(value);
        }
    }
    // changed_ is reset only after all the filling, and showing_ is cleared last, so only later
    // user edits count as changes.
    ShowNameLayout();
    changed_ = false;
    showing_ = false;
    if (mode_ == CardEntryMode::New) {
        type_->setFocus();
    } else {
        (CardNameLayoutOf(card_.fCard_Type, card_.fCard_Address_Type).individual ? last_name_
                                                                                  : name_)
            ->setFocus();
    }
}

// Derives the visibility of the kind group, the company name row, the person fields and the online
// panel from card_'s type and address type. It also sets the caption of the name label.
void CardEntryDialog::ShowNameLayout() {
    const CardNameLayout layout = CardNameLayoutOf(card_.fCard_Type, card_.fCard_Address_Type);
    kind_box_->setVisible(layout.kind_choice);
    name_label_->setText(ToQt(layout.company_caption));
    name_label_->setVisible(!layout.individual);
    name_->setVisible(!layout.individual);
    person_->setVisible(layout.individual);
    online_panel_->setVisible(layout.online_panel);
}

// index is below 0 when the combo box has no selection. If the new type calls for a different
// kind, the company option is checked. When it was not already on, its toggled signal runs
// KindChosen(kCardCompany), which moves the names before the layout is applied.
void CardEntryDialog::TypeChosen(int index) {
    if (showing_ || index < 0) return;
    card_.fCard_Type = type_->itemData(index).toInt();
    const int kind = CardKindForType(card_.fCard_Type, card_.fCard_Address_Type);
    if (kind != card_.fCard_Address_Type) company_->setChecked(true);
    ShowNameLayout();
    MarkChanged();
}

// Choosing the current kind again does nothing. SwitchCardKind turns the three current texts into
// those for the new kind. The address type is stored before ShowNameLayout, so the layout follows
// the new kind. setText does not emit textEdited, and MarkChanged records the switch explicitly.
void CardEntryDialog::KindChosen(int address_type) {
    if (showing_ || address_type == card_.fCard_Address_Type) return;
    const CardNames names =
        SwitchCardKind({ToStd(name_->text()), ToStd(last_name_->text()),
                        ToStd(first_name_->text())},
                       address_type);
    card_.fCard_Address_Type = address_type;
    name_->setText(ToQt(names.company));
    last_name_->setText(ToQt(names.last));
    first_name_->setText(ToQt(names.first));
    ShowNameLayout();
    MarkChanged();
}

// The name comes from the visible field, and the first name is saved only for individuals (empty
// otherwise). The details are every registered line edit plus both address texts and both country
// texts.
bool CardEntryDialog::Save() {
    const bool individual = CardNameLayoutOf(card_.fCard_Type, card_.fCard_Address_Type).individual;
    card_.fCard_Name = ToStd(individual ? last_name_->text() : name_->text());
    card_.fCard_First_Name = individual ? ToStd(first_name_->text()) : std::string();
    std::vector<CardDetail> details;
    for (const auto& [column, field] : details_) details.push_back({column, ToStd(field->text())});
    details.push_back({"Card_Address", ToStd(address_->toPlainText())});
    details.push_back({"Card_Address2", ToStd(address2_->toPlainText())});
    details.push_back({"Card_Country", ToStd(country_->currentText())});
    details.push_back({"Card_Country2", ToStd(country2_->currentText())});
    const RecordResult saved = SaveCard(file_, card_, details);
    if (!saved.ok) {
        // The name is what the save refuses: empty, or a card already there.
        (individual ? last_name_ : name_)->setFocus();
        return false;
    }
    // changed_ is reset only after a successful save; after a failed one it stays set, so NewCard
    // asks again.
    changed_ = false;
    emit Saved(saved.seq);
    return true;
}

// If the save fails, the dialog stays open with focus on the name.
void CardEntryDialog::Ok() {
    if (Save()) accept();
}

// An unchanged card goes straight to a blank one. If the user declines to save, the edits are
// dropped. If the save fails, the current card stays. The new card keeps the current card's type.
void CardEntryDialog::NewCard() {
    if (changed_) {
        if (!file_.prompter().Confirm("Save this record?")) {
            ShowCard(0, CardEntryMode::New, card_.fCard_Type);
            return;
        }
        if (!Save()) return;
    }
    ShowCard(0, CardEntryMode::New, card_.fCard_Type);
}

// F1 opens the help screen and is not passed on. Every other key goes to QDialog's handling.
void CardEntryDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        if (show_help_) show_help_(kHelpScreen);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quillfen::app
