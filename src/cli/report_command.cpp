/*
 * Adds the "report" command group and its filter options, and fills a report from the options
 * given on the command line. FillReport runs in order: it refuses any option that the report does
 * not ask about, resets a filter to its defaults, converts each given option's text into
 * FilterAnswers, applies them, and then fills the data. The parsing helpers throw Refusal instead
 * of returning codes, so AnswersFrom stays linear, and FillReport turns the first refusal into a
 * single message.
 */
#include "cli/report_command.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <vector>

#include "cli/record_cli.h"
#include "common/clock.h"
#include "data/company_file.h"
#include "model/records/card.h"
#include "model/records/group.h"
#include "reports/report_filter.h"

namespace quillfen::cli {

using reports::Ask;

// Creates the "report" group on first use and returns the same one afterwards, so report
// subcommands from any file can attach to it whatever their registration order; CLI11 throws
// OptionNotFound when the group is missing.
CLI::App& ReportCommand(CLI::App& app) {
    try {
        return *app.get_subcommand("report");
    } catch (const CLI::OptionNotFound&) {
        CLI::App* command =
            app.add_subcommand("report", "The reports: list them, read their data, print them to PDF");
        command->require_subcommand(1);
        return *command;
    }
}

namespace {

// Each choice is stored as its index in these lists, so the order of names is the value passed on:
// for example, "tax" becomes BookTax 1.
const std::vector<std::string> kBookTax = {"book", "tax"};
const std::vector<std::string> kJournals = {"all", "acquisition", "transaction"};
const std::vector<std::string> kSelect = {"all", "sold", "acquired"};
const std::vector<std::string> kOrder = {"id", "name", "cost", "book-owdv", "tax-oav"};
const std::vector<std::string> kIdOrName = {"id", "name"};
const std::vector<std::string> kDepnMethod = {"all", "full", "pc-dv"};

// Case-insensitive on single bytes only, and strings of different length never match.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int IndexOf(const std::vector<std::string>& names, const std::string& text) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (SameText(names[i], text)) return static_cast<int>(i);
    }
    return -1;
}

// An option and the questions of which at least one must be asked for it to apply.
struct OptionQuestion {
    const char* option;
    // A reference into the options struct, so the entry's address tells which option it is, as the
    // --card check below relies on.
    const std::optional<std::string>& value;
    // The option applies if the report asks any one of these questions.
    std::initializer_list<Ask> asks;
};

std::string UnaskedOption(const reports::AReportList& report, const ReportFilterOptions& o) {
    const OptionQuestion table[] = {
        {"--book-tax", o.book_tax, {Ask::BookTax}},
        {"--journals", o.journals, {Ask::Journals}},
        {"--transactions", o.transactions, {Ask::Transactions}},
        {"--month", o.month, {Ask::DepreciatedTo, Ask::MonthTo}},
        {"--from-month", o.from_month, {Ask::Months, Ask::DepreciatedPeriod}},
        {"--to-month", o.to_month, {Ask::Months, Ask::DepreciatedPeriod}},
        {"--date-from", o.date_from, {Ask::DateRange}},
        {"--date-to", o.date_to, {Ask::DateRange}},
        {"--as-at", o.as_at, {Ask::AsAtDate}},
        {"--asset-from", o.asset_from, {Ask::SelectedAsset}},
        {"--asset-to", o.asset_to, {Ask::SelectedAsset}},
        {"--group", o.group, {Ask::SelectedGroup}},
        {"--card", o.card, {Ask::SelectedCard}},
        {"--location", o.location, {Ask::SelectedLocation}},
        {"--card-type", o.card_type, {Ask::CardType}},
        {"--select", o.select, {Ask::AssetListSelectAssets}},
        {"--order", o.order, {Ask::AssetListSelectAssets}},
        {"--list-order", o.list_order, {Ask::AssetListSelectedAssetOrderBy}},
        {"--header-order", o.header_order, {Ask::AssetListSelectedHeaderSort}},
        {"--report-level", o.report_level, {Ask::ReportLevel}},
        {"--identifiers-card-type", o.identifiers_card_type, {Ask::CardTypeIdentifiers}},
        {"--identifiers", o.identifiers, {Ask::CardTypeIdentifiers}},
        {"--post-code", o.post_code, {Ask::CardTypeIdentifiers}},
        {"--depn-method", o.depn_method, {Ask::DepnMethod}},
    };
    // Options left unset are skipped; the first given option the report does not ask about
    // produces the message, and an empty result means every given option applies.
    for (const OptionQuestion& q : table) {
        if (!q.value) continue;
        bool asked =
            std::any_of(q.asks.begin(), q.asks.end(), [&](Ask a) { return report.Asks(a); });
        // A report that asks for a location shows the card panel as "Selected Location".
        if (&q.value == &o.card && report.Asks(Ask::SelectedLocation)) asked = false;
        if (!asked) {
            return std::string("The report \"") + report.sTitle + "\" does not ask what " +
                   q.option + " answers.";
        }
    }
    return {};
}

// A refusal while the answers are read; its message is told by FillReport.
struct Refusal {
    std::string message;
};

int Choice(const char* option, const std::vector<std::string>& names, const std::string& text) {
    const int index = IndexOf(names, text);
    if (index < 0) {
        std::string list;
        for (size_t i = 0; i < names.size(); ++i) {
            // Joins the names as "a, b or c"; for example, kJournals gives "all, acquisition or
            // transaction", and two names give "id or name".
            list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
        }
        throw Refusal{std::string("The value given with ") + option + " must be " + list + ": " +
                      text};
    }
    return index;
}

int WholeIn(const char* option, const std::string& text, int low, int high) {
    const auto value = ParseWhole(text);
    // Bounds are inclusive: for --month, "12" passes and "13" or "6.5" is refused with the 1 to 12
    // range; the range check also keeps the cast to int in range.
    if (!value || *value < low || *value > high) {
        throw Refusal{std::string("The value given with ") + option + " must be a whole number from " +
                      std::to_string(low) + " to " + std::to_string(high) + ": " + text};
    }
    return static_cast<int>(*value);
}

Date DateIn(const char* option, const std::string& text) {
    const auto date = Date::Parse(text);
    if (!date) {
        throw Refusal{std::string("The date given with ") + option + " is not a valid date: " + text};
    }
    // Any time part is dropped, so filters compare whole dates.
    return date->DateOnly();
}

// A number, or one of the captions (any case).
int NumberOrCaption(const char* option, const std::string& text, int low, int high,
                    std::string_view (*caption)(int)) {
    // Captions are tried first, from low to high, and only then is the text read as a number.
    for (int i = low; i <= high; ++i) {
        if (SameText(caption(i), text)) return i;
    }
    return WholeIn(option, text, low, high);
}

// "Locations" or "Location", "Cost Centres" ..., or 1..4.
int ReportCardType(const std::string& text) {
    for (int type = kCardLocation; type <= kCardCustodian; ++type) {
        const std::string name = CardTypeText(type);
        // A card type's name matches with or without a trailing "s", in any case; other text must
        // be a number in the card-type range.
        if (SameText(name, text) || SameText(name + "s", text)) return type;
    }
    return WholeIn("--card-type", text, kCardLocation, kCardCustodian);
}

int64_t CardNamed(CompanyFile& file, int card_type, const std::string& name) {
    // The name is matched against the surname and first name joined by a space and trimmed, so a
    // card with no first name matches on the surname alone. With duplicate names the lowest
    // Card_Seq wins, and a result of 0 is taken as no card.
    const int64_t seq = file.LookupInteger(
        "SELECT Card_Seq FROM tblCard WHERE Card_Type = ? AND "
        "TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, '')) = ? "
        "ORDER BY Card_Seq LIMIT 1",
        card_type, name);
    if (seq == 0) throw Refusal{"There is no " + CardTypeText(card_type) + " card named " + name + "."};
    return seq;
}

reports::FilterAnswers AnswersFrom(CompanyFile& file, const reports::ReportFilter& filter,
                                   const ReportFilterOptions& o) {
    // Options that were not given leave their answer empty, so the defaults set by
    // ResetReportFilter stand.
    reports::FilterAnswers a;
    if (o.book_tax) a.BookTax = Choice("--book-tax", kBookTax, *o.book_tax);
    if (o.journals) a.JournalsChoice = Choice("--journals", kJournals, *o.journals);
    if (o.transactions) {
        a.TransactionsChoice = NumberOrCaption("--transactions", *o.transactions, 0,
                                               reports::kTransactionsChoices - 1,
                                               &reports::TransactionsCaption);
    }
    if (o.month) a.MonthPicked = WholeIn("--month", *o.month, 1, 12);
    if (o.from_month) a.FromMonth = WholeIn("--from-month", *o.from_month, 1, 12);
    if (o.to_month) a.ToMonth = WholeIn("--to-month", *o.to_month, 1, 12);
    if (o.date_from) a.DateFrom = DateIn("--date-from", *o.date_from);
    if (o.date_to) a.DateTo = DateIn("--date-to", *o.date_to);
    if (o.as_at) a.AsAtDate = DateIn("--as-at", *o.as_at);
    if (o.asset_from) a.AssetIDFrom = *o.asset_from;
    if (o.asset_to) a.AssetIDTo = *o.asset_to;
    // A group name must match exactly one group; no match and several matches are both refused.
    if (o.group) {
        const std::vector<int64_t> named = GroupsNamed(file, *o.group);
        if (named.empty()) throw Refusal{"There is no asset group named " + *o.group + "."};
        if (named.size() > 1) throw Refusal{"More than one asset group is named " + *o.group + "."};
        a.GroupSeq = named.front();
        a.GroupName = *o.group;
    }
    // --card-type is read before --card because the card lookup uses it, falling back to the
    // filter's default card type.
    if (o.card_type) a.CardType = ReportCardType(*o.card_type);
    if (o.card) {
        a.CardSeq = CardNamed(file, a.CardType.value_or(filter.CardType), *o.card);
        a.CardName = *o.card;
    }
    // --location always searches location cards and, if both are given, overwrites the card chosen
    // by --card.
    if (o.location) {
        a.CardSeq = CardNamed(file, kCardLocation, *o.location);
        a.CardName = *o.location;
    }
    if (o.select) a.AssetSelection = Choice("--select", kSelect, *o.select);
    if (o.order) a.AssetOrder = Choice("--order", kOrder, *o.order);
    if (o.list_order) a.AssetListOrder = Choice("--list-order", kIdOrName, *o.list_order);
    if (o.header_order) a.HeaderOrder = Choice("--header-order", kIdOrName, *o.header_order);
    if (o.report_level) a.ReportLevel = WholeIn("--report-level", *o.report_level, 1, 99);
    if (o.identifiers_card_type) {
        a.IdentifiersCardType = NumberOrCaption("--identifiers-card-type",
                                                *o.identifiers_card_type, 0, 5,
                                                &reports::CardTypeName);
    }
    if (o.identifiers) {
        // Letters are normalised before being stored; any text that NormalizeCardIdentifiers
        // cannot accept is refused.
        const auto letters = NormalizeCardIdentifiers(*o.identifiers);
        if (!letters) {
            throw Refusal{"The identifiers given with --identifiers must be letters A to Z: " +
                          *o.identifiers};
        }
        a.Identifiers = *letters;
    }
    if (o.post_code) a.PostCode = *o.post_code;
    if (o.depn_method) a.DepnMethodChoice = Choice("--depn-method", kDepnMethod, *o.depn_method);
    return a;
}

}  // namespace

// Every option is kept as optional text, so an absent option can be told from a given one, and its
// value is checked only when a report is filled.
void AddReportFilterOptions(CLI::App& command, ReportFilterOptions& o) {
    command.add_option("--book-tax", o.book_tax, "Report on: book or tax values");
    command.add_option("--journals", o.journals, "Journals: all, acquisition or transaction");
    command.add_option("--transactions", o.transactions,
                       "Transactions: 0 to 10 or the list's caption (\"Asset Disposals\" ...)");
    command.add_option("--month", o.month, "Report for the period to this month (1-12) of the year");
    command.add_option("--from-month", o.from_month, "First month (1-12) of the period");
    command.add_option("--to-month", o.to_month, "Last month (1-12) of the period");
    command.add_option("--date-from", o.date_from, "Date From (YYYY-MM-DD or dd/mm/yyyy)");
    command.add_option("--date-to", o.date_to, "Date To");
    command.add_option("--as-at", o.as_at, "As At Date");
    command.add_option("--asset-from", o.asset_from, "First asset ID of the asset range");
    command.add_option("--asset-to", o.asset_to, "Last asset ID of the asset range");
    command.add_option("--group", o.group, "Only this asset group, by name");
    command.add_option("--card", o.card, "Only this card (of the card type), by name");
    command.add_option("--location", o.location, "Only this location, by name");
    command.add_option("--card-type", o.card_type,
                       "Card type: Locations, \"Cost Centres\", Vendor, Custodian or 1-4");
    command.add_option("--select", o.select, "Select: all, sold or acquired (this year)");
    command.add_option("--order", o.order, "Order by: id, name, cost, book-owdv or tax-oav");
    command.add_option("--list-order", o.list_order, "Order by: id or name (of the asset)");
    command.add_option("--header-order", o.header_order, "Order by: id or name (of the header)");
    command.add_option("--report-level", o.report_level, "Report level, from 1");
    command.add_option("--identifiers-card-type", o.identifiers_card_type,
                       "Card type of the identifiers: 0-5 or \"All Cards\", Location ...");
    command.add_option("--identifiers", o.identifiers, "Cards carrying any of these letters");
    command.add_option("--post-code", o.post_code, "Cards with this post code");
    command.add_option("--depn-method", o.depn_method,
                       "Depreciation methods: all, full (on purchase) or pc-dv");
}

// On failure this reports the message through Refuse and returns null, so the caller must return
// kExitRefused itself; an empty error string falls back to the standard damaged-reports message.
const reports::ReportDefinitions* ReportDefinitionsOrRefuse() {
    std::string error;
    const reports::ReportDefinitions* definitions = reports::SharedReportDefinitions(error);
    if (definitions == nullptr) {
        Refuse(error.empty() ? std::string(reports::kReportsDamagedMessage) : error);
    }
    return definitions;
}

const reports::AReportList* FindReportOrRefuse(const reports::ReportDefinitions& definitions,
                                               const std::string& title) {
    const reports::AReportList* report = definitions.Find(title);
    // As above, a missing report is reported here but returns null for the caller to handle.
    if (report == nullptr) Refuse("Report not found.");
    return report;
}

int FillReport(CompanyFile& file, const reports::ReportDefinitions& definitions,
               const reports::AReportList& report, const ReportFilterOptions& options,
               reports::ReportMode mode, bool statement_only, reports::FillResult& result) {
    // Options are checked against the report before their values are parsed, so a misplaced option
    // is refused even when its value is invalid.
    const std::string unasked = UnaskedOption(report, options);
    if (!unasked.empty()) return Refuse(unasked);

    // Every run starts from the defaults, as a file just opened on the desktop does.
    reports::ReportFilter filter;
    // Today() returns the date set with --today when one is given, so defaults follow that date.
    reports::ResetReportFilter(filter, file.State(), Today());
    reports::FilterAnswers answers;
    try {
        answers = AnswersFrom(file, filter, options);
    } catch (const Refusal& refusal) {
        return Refuse(refusal.message);
    }
    // A non-empty result is ApplyFilterAnswers' reason for rejecting the answers for this report.
    const std::string rejected = reports::ApplyFilterAnswers(filter, report, answers, file.State());
    if (!rejected.empty()) return Refuse(rejected);

    reports::ReportOptions run;
    run.mode = mode;
    run.today = Today();
    run.statement_only = statement_only;
    result = reports::FillReportData(file, definitions, report.sTitle, filter, run);
    // A run that found no rows is not a refusal: it exits 0, and the caller reads no_rows from
    // result.
    if (!result.ok && !result.no_rows) return Refuse(result.message);
    return kExitOk;
}

}  // namespace quillfen::cli
