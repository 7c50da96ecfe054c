/*
 * Builds the field layouts of three company settings screens and hands each one to
 * CompanySettingsWindow. Each field carries a label, the settings column it stands for, and
 * accessors that read and write its value in CompanySettingsValues, so the window edits values
 * without knowing their shape. Company information uses member pointers into CompanyInformation;
 * custom names and identifiers use array indexes captured by the lambdas. Read-only entries
 * capture a fixed text taken when the screen is built.
 */
#include "app/settings/company_settings_screens.h"

#include <string>

#include "app/settings/company_settings_window.h"
#include "data/system_display.h"

namespace quillfen::app {
namespace {

constexpr int kCompanyInformationHelp = 1012;
constexpr int kCustomNamesHelp = 1003;
constexpr int kIdentifiersHelp = 1029;

// The member pointer is captured by value, so one helper serves every text member: &I::phone makes
// text read v.information.phone and set_text write it.
SettingsField Line(QString label, std::string column, std::string CompanyInformation::*member,
                   SettingsField::Kind kind = SettingsField::Kind::Line) {
    SettingsField field;
    field.kind = kind;
    field.label = std::move(label);
    field.column = std::move(column);
    field.text = [member](const CompanySettingsValues& v) { return v.information.*member; };
    field.set_text = [member](CompanySettingsValues& v, const std::string& text) {
        v.information.*member = text;
    };
    return field;
}

// A Shown field has no column and no setter: its text is captured now, so it does not follow later
// changes, and Collect skips it.
SettingsField Shown(QString label, std::string value) {
    SettingsField field;
    field.kind = SettingsField::Kind::Shown;
    field.label = std::move(label);
    field.text = [value](const CompanySettingsValues&) { return value; };
    return field;
}

// The window, or nothing when the settings cannot be read (the person is told).
QWidget* MakeWindow(ScreenContext& context, SettingsWindowLayout layout) {
    try {
        return new CompanySettingsWindow(context, std::move(layout));
    } catch (const sql::SqlError& e) {
        context.prompter.Inform(e.what());
        return nullptr;
    }
}

}  // namespace

QWidget* CreateCompanyInformationWindow(ScreenContext& context) {
    SettingsWindowLayout layout;
    layout.help_screen = kCompanyInformationHelp;
    using I = CompanyInformation;
    layout.fields = {
        Line(QStringLiteral("Company Name:"), "System_Company_Name", &I::company_name),
        Line(QStringLiteral("Address:"), "System_Address", &I::address, SettingsField::Kind::Lines),
        Line(QStringLiteral("Phone Number:"), "System_Phone", &I::phone),
        Line(QStringLiteral("ABN:"), "System_ABN", &I::abn),
        Line(QStringLiteral("ABN Branch:"), "System_ABN_Branch", &I::abn_branch),
        Line(QStringLiteral("ACN:"), "System_ACN", &I::acn),
        Line(QStringLiteral("Tax File Number:"), "System_TFN", &I::tfn),
    };
    // The epoch is a number, so it gets number accessors, and the window gives it a spin box
    // instead of a line edit.
    SettingsField epoch;
    epoch.kind = SettingsField::Kind::Year;
    epoch.label = QStringLiteral("For 2 digit year, if year is greater than");
    epoch.column = "System_Epoch";
    epoch.suffix = QStringLiteral("default to previous century");
    epoch.number = [](const CompanySettingsValues& v) { return v.information.epoch; };
    epoch.set_number = [](CompanySettingsValues& v, int year) { v.information.epoch = year; };
    layout.fields.push_back(epoch);

    const CompanyFileState& state = context.file.State();
    // Fetched once; the display texts are copied into the Shown fields below.
    const SystemDisplayFields shown = context.file.DisplayFields();
    layout.fields.push_back(
        Shown(QStringLiteral("Current Financial Year:"), std::to_string(state.CurrentYear)));
    layout.fields.push_back(Shown(QStringLiteral("Last Month of Financial Year:"), shown.LastMonth));
    layout.fields.push_back(Shown(QStringLiteral("Type of Business:"), shown.TypeOfBusiness));
    layout.fields.push_back(Shown(QStringLiteral("Country:"), shown.Country));
    return MakeWindow(context, std::move(layout));
}

QWidget* CreateCustomNamesWindow(ScreenContext& context) {
    SettingsWindowLayout layout;
    layout.help_screen = kCustomNamesHelp;
    // There are two passes of three: list 0 makes the custom field names and list 1 the custom
    // list names, so k = 2 in pass 1 gives "Name of Custom List # 3:", column System_Custom_List_3
    // and v.names.lists[2].
    for (int list = 0; list < 2; ++list) {
        for (int k = 0; k < 3; ++k) {
            SettingsField field;
            const QString n = QString::number(k + 1);
            field.label = list == 0 ? QStringLiteral("Name of Custom Field # %1:").arg(n)
                                    : QStringLiteral("Name of Custom List # %1:").arg(n);
            field.column = (list == 0 ? "System_Custom_Field_" : "System_Custom_List_") +
                           std::to_string(k + 1);
            // list and k are captured by value so that each accessor keeps its own pair after the
            // loops end.
            field.text = [list, k](const CompanySettingsValues& v) {
                return list == 0 ? v.names.fields[k] : v.names.lists[k];
            };
            field.set_text = [list, k](CompanySettingsValues& v, const std::string& text) {
                (list == 0 ? v.names.fields[k] : v.names.lists[k]) = text;
            };
            layout.fields.push_back(field);
        }
    }
    return MakeWindow(context, std::move(layout));
}

QWidget* CreateIdentifiersWindow(ScreenContext& context) {
    SettingsWindowLayout layout;
    layout.heading = QStringLiteral("Card Identifiers");
    layout.help_screen = kIdentifiersHelp;
    layout.columns = 2;
    // There is one field per letter from A to Z: k = 3 gives label "D", identifiers[3] and
    // IdentifierColumn('D'). With columns = 2, the window puts A to M in its first column and N to
    // Z in its second.
    for (int k = 0; k < 26; ++k) {
        const char letter = static_cast<char>('A' + k);
        SettingsField field;
        field.label = QString(QLatin1Char(letter));
        field.column = IdentifierColumn(letter);
        field.text = [k](const CompanySettingsValues& v) { return v.identifiers[k]; };
        field.set_text = [k](CompanySettingsValues& v, const std::string& text) {
            v.identifiers[k] = text;
        };
        layout.fields.push_back(field);
    }
    return MakeWindow(context, std::move(layout));
}

}  // namespace quillfen::app
