/*
 * Holds the raw answers of the new-file form and turns them into NewCompanyFileSettings. Year
 * parses the typed year, and Question and AsksAboutPooling derive which follow-up questions apply
 * from it. Check reports the first problem and the field to focus. Settings drops answers to
 * questions that do not apply, so answers left over from an earlier choice do not carry through.
 * ProposedFileName suggests a file name built from the company name.
 */
#include "data/new_file_form.h"

#include <cctype>
#include <charconv>
#include <string>
#include <utility>

#include "common/countries.h"
#include "common/tax_regime.h"

namespace quillfen {

const std::vector<NewFileCountry>& NewFileCountries() {
    static const std::vector<NewFileCountry> countries = {
        {"Australia", kCountryAustralia},
        {"New Zealand", kCountryNewZealand},
        {"Other", kCountryOther},
    };
    return countries;
}

NewFileForm NewFileForm::ForToday(Date today) {
    NewFileForm form;
    // A month after June gives the next calendar year, so a date in month 7 of year Y proposes
    // Y+1. Months 1 to 6 keep Y.
    form.year_text = std::to_string(today.Month() > 6 ? today.Year() + 1 : today.Year());
    return form;
}

std::optional<int> NewFileForm::Year() const {
    std::string_view text = year_text;
    // Whitespace is trimmed at both ends, and the rest must be digits with an optional minus sign.
    // For example, " 24 " gives 2024, while "24a" and an empty text give no year.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    int typed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), typed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return NormalizeFinancialYear(typed);
}

BusinessTypeQuestion NewFileForm::Question() const {
    const std::optional<int> year = Year();
    // Without a valid year, or outside Australia, no business type question is asked. SBE rules
    // take precedence over large/small rules.
    if (!year || country_index != kCountryAustralia) return BusinessTypeQuestion::None;
    if (SBERulesApply(*year, end_month)) return BusinessTypeQuestion::SmallBusinessEntity;
    if (LargeSmallRulesApply(*year, end_month)) return BusinessTypeQuestion::LargeOrSmall;
    return BusinessTypeQuestion::None;
}

bool NewFileForm::AsksAboutPooling() const {
    const std::optional<int> year = Year();
    return year && quillfen::AsksAboutPooling(Settings(), *year);
}

std::optional<NewFileProblem> NewFileForm::Check() const {
    bool blank = true;
    // An empty name counts as blank, as does one made only of whitespace.
    for (unsigned char c : company_name) blank = blank && std::isspace(c);
    if (blank) return NewFileProblem{std::string(kEnterCompanyName), NewFileField::CompanyName};
    if (!Year()) return NewFileProblem{std::string(kEnterFinancialYear), NewFileField::Year};
    // Year() is parsed again here; the check above ensures it has a value.
    if (std::string fault = PoolStartYearFault(Settings(), *Year()); !fault.empty()) {
        return NewFileProblem{std::move(fault), NewFileField::PoolStartYear};
    }
    return std::nullopt;
}

NewCompanyFileSettings NewFileForm::Settings() const {
    NewCompanyFileSettings s;
    s.company_name = company_name;
    s.current_year = Year().value_or(0);
    s.end_month = end_month;
    s.country_index = country_index;
    // Outside Australia neither question is asked: not an SBE, and (where it matters)
    // a large business, as the assistant sets them.
    const BusinessTypeQuestion question = Question();
    // An SBE answer given while another question applies, or none, is dropped.
    s.small_business_entity =
        question == BusinessTypeQuestion::SmallBusinessEntity && small_business_entity;
    // Outside Australia, large_business is set true. In Australia, when the large/small question
    // does not apply, it is false whatever was ticked.
    s.large_business = question == BusinessTypeQuestion::LargeOrSmall
                           ? large_business
                           : country_index != kCountryAustralia;
    // The question is checked against the settings built above, not the raw answers. Pooling
    // answers are copied only when it applies; otherwise the defaults remain.
    if (pooling && Year() && quillfen::AsksAboutPooling(s, *Year())) {
        s.pooling = true;
        s.pool_start_year = pool_start_year;
        s.pool_opening_balance = pool_opening_balance;
    }
    return s;
}

std::string NewFileForm::ProposedFileName() const {
    std::string name;
    for (unsigned char c : company_name) {
        // Bytes from 65 to 122, digits and spaces are kept. All other bytes, including every byte
        // of a multibyte UTF-8 character, are dropped.
        if ((c >= 65 && c <= 122) || std::isdigit(c) || c == ' ') name += static_cast<char>(c);
    }
    return name + ".DAT";
}

}  // namespace quillfen
