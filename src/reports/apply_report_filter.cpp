/*
 * Adds a report filter's choices to a report definition's SQL and works out the depreciation the
 * report needs before it runs. SplitReportSql cuts the statement, line by line, into sections by
 * their leading keywords. ApplyReportFilter appends the filter's conditions to the WHERE section,
 * puts the filter's ordering ahead of the definition's own, builds the preparations from the
 * finished WHERE lines, and joins the sections again. It also writes GroupChangeCondition, Offset,
 * DateFrom and DateTo back into the filter. RunDepreciationPreparations turns each preparation
 * into book, tax or journal depreciation runs against the file.
 */
#include "reports/apply_report_filter.h"

#include <fmt/format.h>

#include <cctype>

#include "data/company_file.h"
#include "model/ledger/account_slots.h"
#include "model/runs/depreciation_journal_run.h"
#include "model/runs/depreciation_run.h"
#include "reports/report_placeholders.h"
#include "reports/report_text.h"

namespace quillfen::reports {

namespace {

// Declared in the order JoinReportSql puts the sections back together.
enum class Section { Select, From, Where, Group, Order, Tail };

// Strips only spaces and tabs from the front; Trim also strips CR and LF from the end.
std::string_view TrimLeft(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view Trim(std::string_view text) {
    text = TrimLeft(text);
    const size_t last = text.find_last_not_of(" \t\r\n");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The line's first word is the keyword (so "FROMAGE" is not "FROM").
bool StartsWithKeyword(std::string_view line, std::string_view keyword) {
    // The match is exact and case-sensitive, so "order by" or "ORDER  BY" with two spaces is not
    // recognised.
    if (line.substr(0, keyword.size()) != keyword) return false;
    if (line.size() == keyword.size()) return true;
    const unsigned char next = static_cast<unsigned char>(line[keyword.size()]);
    return !(std::isalnum(next) || next == '_');
}

// Tail, and any value outside the named cases, goes to the tail lines.
std::vector<std::string>& SectionLines(ReportSqlSections& s, Section section) {
    switch (section) {
        case Section::Select:
            return s.select;
        case Section::From:
            return s.from;
        case Section::Where:
            return s.where;
        case Section::Group:
            return s.group;
        case Section::Order:
            return s.order;
        case Section::Tail:
            break;
    }
    return s.tail;
}

std::string Number(int64_t value) {
    return fmt::format("{}", value);
}

// The transaction types of each "Transactions:" choice, in the order written.
const std::vector<int>& TransactionTypes(int choice) {
    // Indexed by choice, with one list per choice, so kTransactionsChoices must equal the number
    // of lists.
    static const std::vector<int> kTypes[kTransactionsChoices] = {
        {1, 3, 4, 5, 17, 18, 6, 7, 2, 11, 12, 13, 21, 20, 22, 23, 9, 24},
        {1},
        {3, 4, 5, 17, 18},
        {6},
        {7},
        {9},
        {5, 17, 18, 2, 11, 12, 13, 21},
        {20, 22},
        {21, 23},
        {24},
        {26, 27},
    };
    static const std::vector<int> kNone;
    static const std::vector<int> kChangeAssetGroup = {41};
    // The change-asset-group choice is tested before the range, so it can lie outside 0 to
    // kTransactionsChoices. Any other out-of-range choice gets an empty list, which adds no
    // condition.
    if (choice == kChangeAssetGroupChoice) return kChangeAssetGroup;
    if (choice < 0 || choice >= kTransactionsChoices) return kNone;
    return kTypes[choice];
}

// The characters of a UTF-8 text, each kept whole.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> out;
    // Bytes of the form 10xxxxxx join the byte before them: "Aé" gives "A" and the two bytes of
    // "é" as one piece.
    for (size_t at = 0; at < text.size();) {
        size_t length = 1;
        while (at + length < text.size() &&
               (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
            ++length;
        out.push_back(text.substr(at, length));
        at += length;
    }
    return out;
}

// An asset's ID as the lists show it: a number padded with zeros to ten digits.
std::string DisplayIdOf(std::string_view alias) {
    // substr(..., -10) keeps the last ten characters, so a numeric ID "42" shows as "0000000042";
    // a non-numeric ID stays as stored.
    return fmt::format(
        "CASE WHEN {0}.Asset_ID_Numeric = 0 THEN {0}.Asset_ID "
        "ELSE substr('0000000000' || {0}.Asset_ID, -10) END",
        alias);
}

// A column of the row's header asset; NULL for an asset without a header.
std::string HeaderColumn(std::string_view expression) {
    // A correlated subquery on the row's Asset_Parent_Seq.
    return fmt::format("(SELECT {} FROM tblAsset p WHERE p.Asset_Seq = tblAsset.Asset_Parent_Seq)",
                       expression);
}

// "Asset List" keeps each child right after its header: rows sort by their header's key
// (their own when they have none), then the header itself before its children, then by
// their own key. The header's key decides the block, so no other row falls inside it.
std::string AssetListOrdering(int asset_order) {
    // Order 1 sorts by description, any other value by display ID. With header H (key 5) and child
    // C, both rows sort first by H's value and then by 5. Next, (Asset_Asset_Type <> 0) is 0 for
    // the type-0 header and 1 for its child, so H comes first. By name, equal descriptions fall
    // back to the display ID.
    const bool by_name = asset_order == 1;
    const std::string own = by_name ? "tblAsset.Asset_Description" : DisplayIdOf("tblAsset");
    const std::string header = HeaderColumn(by_name ? "p.Asset_Description" : DisplayIdOf("p"));
    std::string ordering = fmt::format(
        "ORDER BY COALESCE({}, {}), COALESCE({}, tblAsset.Asset_Seq), "
        "(tblAsset.Asset_Asset_Type <> 0), {}",
        header, own, HeaderColumn("p.Asset_Seq"), own);
    if (by_name) ordering += ", " + DisplayIdOf("tblAsset");
    return ordering;
}

std::string OrderingFor(const AReportList& report, const ReportFilter& filter) {
    std::string keys;
    // The first ordering is kept whole. Later ones lose their first nine characters, "ORDER BY ",
    // so "ORDER BY a" then "ORDER BY b" gives "ORDER BY a, b".
    const auto add = [&](std::string_view more) {
        if (more.empty()) return;
        keys += keys.empty() ? std::string(more) : ", " + std::string(more.substr(9));
    };
    if (report.Asks(Ask::AssetListSelectedAssetOrderBy)) {
        const bool by_id = filter.AssetListOrder == 0;
        if (report.sTitle == "Asset List by Asset Group")
            add(by_id ? "ORDER BY Group_Name, Sort_AssetID"
                      : "ORDER BY Group_Name, Sort_Asset_Description");
        else if (report.sTitle == "Asset List by Card")
            add(by_id ? "ORDER BY Card_Name, Group_Name, Sort_AssetID"
                      : "ORDER BY Card_Name, Group_Name, Sort_Asset_Description");
    }
    if (report.Asks(Ask::AssetListSelectedAssetsSort)) {
        const bool asset_list = report.sTitle == "Asset List";
        // Orders 2 to 4 sort descending on a value column; any other value adds no ordering.
        switch (filter.AssetOrder) {
            case 0:
            case 1:
                if (asset_list) {
                    add(AssetListOrdering(filter.AssetOrder));
                } else {
                    add(filter.AssetOrder == 0
                            ? "ORDER BY tblAsset.Asset_ID_Numeric, tblAsset.Asset_ID"
                            : "ORDER BY tblAsset.Asset_Description");
                }
                break;
            case 2:
                add("ORDER BY tblAsset.Asset_Cost DESC");
                break;
            case 3:
                add("ORDER BY tblAsset.Asset_Book_OWDV DESC");
                break;
            case 4:
                add("ORDER BY tblAsset.Asset_Tax_OWDV DESC");
                break;
            default:
                break;
        }
    }
    return keys;
}

// The filter's ordering comes first; an ordering the definition already has follows it
// as the tie-break (two ORDER BY clauses would not run).
void AddOrdering(std::vector<std::string>& order, const std::string& ordering) {
    // A definition line "ORDER BY X" with the filter's "ORDER BY Y" becomes two lines, "ORDER BY
    // Y," then "X". A definition with no ORDER BY gets the filter's line on its own.
    if (ordering.empty()) return;
    if (!order.empty()) {
        std::string& first = order.front();
        const std::string_view rest = TrimLeft(first);
        if (StartsWithKeyword(rest, "ORDER BY")) {
            first = std::string(TrimLeft(rest.substr(8)));
            order.insert(order.begin(), ordering + ",");
            return;
        }
    }
    order.insert(order.begin(), ordering);
}

// Collects WHERE lines, and for AddMirrored also appends the same text to the filter's
// group-change condition.
class WhereBuilder {
  public:
    WhereBuilder(std::vector<std::string>& where, std::string& group_change)
        : where_(where), group_change_(group_change) {}

    void Add(std::string line) { where_.push_back(std::move(line)); }
    // A condition that also limits the group change.
    void AddMirrored(const std::string& line) {
        Add(line);
        group_change_ += " " + line;
    }

  private:
    std::vector<std::string>& where_;
    std::string& group_change_;
};

// Nearly every line starts with AND so it can follow the definition's WHERE or the added "WHERE 1
// = 1"; the identifier test spans several lines that together form one AND group.
void AddConditions(const AReportList& report, ReportFilter& filter, const CompanyFileState& state,
                   std::vector<std::string>& where) {
    const auto asks = [&](Ask ask) { return report.Asks(ask); };
    WhereBuilder w(where, filter.GroupChangeCondition);
    const bool asset_list = report.sTitle == "Asset List";
    const std::string year_start = SqlDate(state.FinYearStart);

    if (asks(Ask::SelectedAsset) && !filter.AssetIDFrom.empty()) {
        const std::string& from = filter.AssetIDFrom;
        // An empty "to" takes the "from" value, selecting a single ID. All-digit bounds compare
        // numerically and are placed into the SQL as they are; anything else is quoted and
        // compared as text.
        const std::string& to = filter.AssetIDTo.empty() ? from : filter.AssetIDTo;
        if (IsAllDigits(from) && IsAllDigits(to)) {
            w.AddMirrored("AND (tblAsset.Asset_ID_Numeric >= " + from + ")");
            w.AddMirrored("AND (tblAsset.Asset_ID_Numeric <= " + to + ")");
        } else {
            w.AddMirrored("AND (tblAsset.Asset_ID >= " + QuotedSql(from) + ")");
            w.AddMirrored("AND (tblAsset.Asset_ID <= " + QuotedSql(to) + ")");
        }
    }
    if (asset_list) {
        // Orders 2 and above, the value sorts, list type-128 assets only and clear Offset. ID or
        // name order also lists the type-0 headers and sets Offset to " - ".
        if (filter.AssetOrder >= 2) {
            w.Add("AND (tblAsset.Asset_Asset_Type = 128)");
            filter.Offset.clear();
        } else {
            w.Add("AND (tblAsset.Asset_Asset_Type = 128 OR tblAsset.Asset_Asset_Type = 0)");
            filter.Offset = " - ";
        }
    }
    if (asks(Ask::SelectedGroup) && filter.SelectedGroupSeq > 0) {
        const std::string seq = Number(filter.SelectedGroupSeq);
        if (asset_list) {
            std::string line = "AND ((tblAsset.Asset_Group_Seq = " + seq + ")";
            // The parentheses balance either way: the closing ")" added here matches the opening
            // "AND ((".
            if (filter.AssetOrder > 1) {
                line += ")";
            } else {
                // A header is listed when one of its children is in the group.
                line +=
                    " OR ((tblAsset.Asset_Asset_Type = 0) AND EXISTS(SELECT 1 FROM tblAsset a1 "
                    "WHERE a1.Asset_Group_Seq = " +
                    seq + " AND a1.Asset_Parent_Seq = tblAsset.Asset_Seq)))";
            }
            w.Add(line);
        } else if (report.sTitle == "Asset List by Asset Group") {
            w.Add("AND (tblAsset.Asset_Group_Seq = " + seq + ")");
        } else {
            w.Add("AND Group_Seq = " + seq);
        }
        // The group-change condition gets a tblGroup test here, not a copy of the line added
        // above.
        filter.GroupChangeCondition += " AND (tblGroup.Group_Seq = " + seq + ")";
    }
    if (asks(Ask::SelectedCard) && filter.SelectedCardSeq > 0)
        w.AddMirrored("AND (tblCard.Card_Seq = " + Number(filter.SelectedCardSeq) + ")");
    if (asks(Ask::AssetListSelectAssets)) {
        // Choice 1 keeps assets with a sold date that is neither NULL nor -700000; choice 2 keeps
        // those acquired on or after the open year's start.
        if (filter.AssetSelection == 1) {
            w.Add(
                "AND (NOT (tblAsset.Asset_Date_Sold IS NULL OR tblAsset.Asset_Date_Sold = "
                "-700000))");
        } else if (filter.AssetSelection == 2) {
            w.Add("AND (tblAsset.Asset_Date_Acquired >= " + year_start + ")");
        }
    }
    if (asks(Ask::SelectedLocation) && filter.SelectedLocationSeq > 0)
        w.Add("AND (tblAsset.Asset_Location_Seq = " + Number(filter.SelectedLocationSeq) + ")");
    if (asks(Ask::Journals)) {
        if (filter.JournalsChoice == 1) w.Add("AND (tblTransaction.Transaction_Type = 1)");
        if (filter.JournalsChoice == 2) w.Add("AND (tblTransaction.Transaction_Type > 1)");
    }
    if (asks(Ask::CardIdentifiersCardType) && filter.IdentifiersCardType > 0)
        w.Add("AND (tblCard.Card_Type = " + Number(filter.IdentifiersCardType) + ")");
    if (asks(Ask::CardIdentifiersCardPostCode) && !Trim(filter.PostCode).empty()) {
        const std::string code = QuotedSql(filter.PostCode);
        w.Add("AND ((tblCard.Card_PostCode = " + code + ") OR (tblCard.Card_PostCode2 = " + code +
              "))");
    }
    if (asks(Ask::CardIdentifiersCardIdentifiers) && !Trim(filter.Identifiers).empty()) {
        w.Add("AND (");
        bool first = true;
        // Each character is its own instr test and the tests are joined by OR, so "AB" keeps cards
        // whose identifiers contain A or B.
        for (std::string_view c : Characters(Trim(filter.Identifiers))) {
            if (!first) w.Add("OR");
            first = false;
            w.Add("( instr(tblCard.Card_Identifiers, " + QuotedSql(c) + ") > 0)");
        }
        w.Add(")");
    }
    if (asks(Ask::Transactions)) {
        const std::vector<int>& types = TransactionTypes(filter.TransactionsChoice);
        // Types {20, 22} give "AND ((tblTransaction.Transaction_Type = 20)" and "  OR
        // (tblTransaction.Transaction_Type = 22))". An empty list adds no line.
        if (types.size() == 1) {
            w.Add("AND (tblTransaction.Transaction_Type = " + Number(types[0]) + ")");
        } else {
            for (size_t i = 0; i < types.size(); ++i) {
                std::string line = (i == 0 ? "AND ((" : "  OR (");
                line += "tblTransaction.Transaction_Type = " + Number(types[i]) + ")";
                if (i + 1 == types.size()) line += ")";
                w.Add(line);
            }
        }
    }
    if (asks(Ask::DepnMethod) && (filter.DepnMethodChoice == 1 || filter.DepnMethodChoice == 2)) {
        // BookTax 1 tests the tax method; any other value tests the book method.
        const std::string column = filter.BookTax == 1 ? "tblAsset.Asset_Tax_Depreciation_Method"
                                                       : "tblAsset.Asset_Book_Depreciation_Method";
        if (filter.DepnMethodChoice == 1) {
            w.AddMirrored("AND (" + column +
                          " = 3) AND (tblAsset.Asset_Date_Acquired >= " + year_start + ")");
        } else {
            w.AddMirrored("AND (" + column + " <= 1)");
        }
    }
}

// The asset selection of a preparation: its base statement limited by the report's
// own conditions, except those on the history lines the preparation is about to write.
// The lines stay lines, so a comment at the end of one cannot swallow the next.
std::string SelectionSql(std::string_view base, const std::vector<std::string>& where) {
    std::string conditions;
    for (const std::string& line : where) {
        if (line.find("tblHistory") != std::string::npos) continue;
        std::string_view text = TrimLeft(line);
        // Only the clause's own keyword goes; a subquery keeps its WHERE.
        if (StartsWithKeyword(text, "WHERE")) text = text.substr(5);
        if (!conditions.empty()) conditions += '\n';
        conditions += text;
    }
    const std::string_view trimmed = Trim(conditions);
    std::string sql(base);
    if (trimmed.empty()) return sql;
    sql += StartsWithKeyword(trimmed, "AND") ? " " : " AND ";
    sql += trimmed;
    return sql;
}

// The @Asset_Link@ placeholder is filled in by ExpandPlaceholders in RunOne before the selection
// runs.
constexpr std::string_view kDepreciatedToBase =
    " SELECT tblAsset.* FROM (tblAsset INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq  = "
    "tblGroup.Group_Seq) LEFT JOIN tblCard  ON tblAsset.@Asset_Link@      = tblCard.Card_Seq WHERE "
    "tblAsset.Asset_Asset_Type = 128";
constexpr std::string_view kInsuranceBase =
    " SELECT tblAsset.*, tblPolicy.Policy_Expiry_Date FROM (tblAsset INNER JOIN tblPolicy ON "
    "tblAsset.Asset_Policy_Seq = tblPolicy.Policy_Seq) WHERE tblAsset.Asset_Asset_Type = 128";
constexpr std::string_view kPeriodBase =
    " SELECT tblAsset.* FROM (tblAsset INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq  = "
    "tblGroup.Group_Seq) WHERE tblAsset.Asset_Asset_Type = 128";

// Builds one preparation for each depreciation question the report asks, in a fixed order, and
// RunOne runs them in that order.
std::vector<DepreciationPreparation> Preparations(const AReportList& report, ReportFilter& filter,
                                                  const CompanyFileState& state,
                                                  const std::vector<std::string>& where) {
    using Kind = DepreciationPreparation::Kind;
    std::vector<DepreciationPreparation> out;
    const bool book = filter.BookTax == 0;
    if (report.Asks(Ask::DepreciatedTo)) {
        DepreciationPreparation p;
        p.kind = Kind::DepreciatedTo;
        p.selection_sql = SelectionSql(kDepreciatedToBase, where);
        p.to = filter.DepreciatedTo;
        // A report that does not ask for book or tax needs both sides depreciated.
        const bool both = !report.Asks(Ask::BookTax);
        p.book = both || book;
        p.tax = both || !book;
        out.push_back(std::move(p));
    }
    if (report.sTitle == "Insurance Renewal Valuation") {
        DepreciationPreparation p;
        p.kind = Kind::InsuranceRenewal;
        p.selection_sql = SelectionSql(kInsuranceBase, where);
        p.from = filter.DateFrom;
        p.to = filter.DateTo;
        p.book = book;
        p.tax = !book;
        out.push_back(std::move(p));
    }
    if (report.Asks(Ask::DepreciatedPeriod)) {
        // These writes go to the caller's filter, so the report sees the month range as dates.
        filter.DateFrom = MonthStartInYear(filter.FromMonth, state);
        filter.DateTo = MonthEndInYear(filter.ToMonth, state);
        DepreciationPreparation p;
        p.kind = Kind::DepreciatedPeriod;
        p.selection_sql = SelectionSql(kPeriodBase, where);
        p.from = filter.PeriodFrom;
        p.to = filter.DepreciatedTo;
        p.book = book;
        p.tax = !book;
        out.push_back(std::move(p));
    }
    if (report.Asks(Ask::MonthTo)) {
        DepreciationPreparation p;
        p.kind = Kind::MonthTo;
        // MonthTo has no asset selection and runs its journal from 1 January 1990.
        p.from = Date::FromYMD(1990, 1, 1);
        p.to = filter.MonthTo;
        p.book = book;
        p.tax = !book;
        out.push_back(std::move(p));
    }
    if (report.Asks(Ask::Months)) {
        filter.DateFrom = MonthStartInYear(filter.FromMonth, state);
        filter.DateTo = MonthEndInYear(filter.ToMonth, state);
        DepreciationPreparation p;
        p.kind = Kind::Months;
        p.from = filter.DateFrom;
        p.to = filter.DateTo;
        p.book = book;
        p.tax = !book;
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace

// A section only moves forward: FROM from SELECT, WHERE from FROM, GROUP BY from WHERE. ORDER BY
// can start from any section. Any line containing "UNION ALL" sends itself and every later line to
// the tail. Lines keep their indentation and lose a trailing CR.
bool SplitReportSql(std::string_view sql, ReportSqlSections& sections) {
    sections = {};
    Section current = Section::Select;
    bool started = false;
    size_t from = 0;
    // "<=" reads a last line that has no newline after it; a trailing newline yields one empty
    // last line, so joining restores it.
    while (from <= sql.size()) {
        size_t end = sql.find('\n', from);
        if (end == std::string_view::npos) end = sql.size();
        std::string_view line = sql.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view word = TrimLeft(line);
        // The SELECT line itself is stored in the select section; an empty or all-blank statement
        // returns false.
        if (!started) {
            if (word.empty()) continue;  // blank lines before the statement
            if (!StartsWithKeyword(word, "SELECT")) return false;
            started = true;
        } else if (current != Section::Tail) {
            if (line.find("UNION ALL") != std::string_view::npos) {
                current = Section::Tail;
            } else if (StartsWithKeyword(word, "ORDER BY")) {
                current = Section::Order;
            } else if (current == Section::Select && StartsWithKeyword(word, "FROM")) {
                current = Section::From;
            } else if (current == Section::From && StartsWithKeyword(word, "WHERE")) {
                current = Section::Where;
            } else if (current == Section::Where && StartsWithKeyword(word, "GROUP BY")) {
                current = Section::Group;
            }
        }
        SectionLines(sections, current).emplace_back(line);
    }
    return started;
}

std::string JoinReportSql(const ReportSqlSections& s) {
    std::string out;
    // Lines are joined by newlines in section order, so the filter's lines land where they were
    // inserted.
    for (const auto* lines : {&s.select, &s.from, &s.where, &s.group, &s.order, &s.tail}) {
        for (const std::string& line : *lines) {
            if (!out.empty()) out += '\n';
            out += line;
        }
    }
    return out;
}

// On a statement that does not begin with SELECT, the result carries an error and the filter is
// left unchanged.
FilteredReportSql ApplyReportFilter(const AReportList& report, ReportFilter& filter,
                                    const CompanyFileState& state, std::string_view sql) {
    FilteredReportSql result;
    ReportSqlSections sections;
    if (!SplitReportSql(sql, sections)) {
        result.error = "The report's statement does not begin with SELECT.";
        return result;
    }
    // Cleared here because AddConditions builds both afresh from the current choices.
    filter.GroupChangeCondition.clear();
    filter.Offset.clear();

    std::vector<std::string> conditions;
    AddConditions(report, filter, state, conditions);
    // A definition with no WHERE gets "WHERE 1 = 1" so the AND lines that follow stay valid.
    if (!conditions.empty() && sections.where.empty()) sections.where.emplace_back("WHERE 1 = 1");
    sections.where.insert(sections.where.end(), conditions.begin(), conditions.end());

    AddOrdering(sections.order, OrderingFor(report, filter));
    // Built from the WHERE lines after the filter's conditions are added, so each selection
    // honours them.
    result.preparations = Preparations(report, filter, state, sections.where);
    result.sql = JoinReportSql(sections);
    result.ok = true;
    return result;
}

namespace {

// The keys of the assets a selection statement lists, from its Asset_Seq column.
std::vector<int64_t> SelectedAssets(CompanyFile& file, const std::string& sql) {
    // The last column named Asset_Seq wins. Without one, SqlError is thrown and
    // RunDepreciationPreparations turns it into the error text.
    sql::Statement st = file.Db().PrepareOnce(sql);
    int column = -1;
    for (int i = 0; i < st.ColumnCount(); ++i) {
        if (st.ColumnName(i) == "Asset_Seq") column = i;
    }
    if (column < 0)
        throw sql::SqlError("the asset selection has no Asset_Seq column", SQLITE_ERROR);
    std::vector<int64_t> keys;
    while (st.Step()) keys.push_back(st.Int(column));
    return keys;
}

// A cancel gets a fixed message, and a failure with no message gets a general one.
bool Succeeded(const RunResult& run, std::string& error) {
    if (run.ok) return true;
    error = run.cancelled ? "The depreciation was cancelled." : run.message;
    if (error.empty()) error = "The depreciation could not be worked out.";
    return false;
}

// Zeroes every account, so accounts with no journals to the date show zero instead of older
// totals.
void ClearAccountTotals(CompanyFile& file) {
    file.Db().Execute(
        "UPDATE tblAccount SET Account_DR_Book = 0, Account_CR_Book = 0, Account_DR_Tax = 0, "
        "Account_CR_Tax = 0");
}

// Each account's debits and credits to `to`: the posted journals, then the
// depreciation journal just built for the side reported on.
void AccountTotals(CompanyFile& file, int book_tax, Date to) {
    sql::Database& db = file.Db();
    {
        sql::Statement sums = db.Prepare(
            "SELECT SUM(tblJournal.Journal_DR), SUM(tblJournal.Journal_CR), "
            "tblJournal.Journal_Book_Tax, tblJournal.Journal_Account_Seq FROM tblJournal INNER "
            "JOIN "
            "tblAccount ON tblJournal.Journal_Account_Seq = tblAccount.Account_Seq WHERE "
            "(tblJournal.Journal_Date <= ?) AND (tblJournal.Journal_Depreciation = 0) GROUP BY "
            "tblJournal.Journal_Book_Tax, tblJournal.Journal_Account_Seq",
            to);
        while (sums.Step()) {
            const Money dr = Money::FromRaw(sums.Int(0));
            const Money cr = Money::FromRaw(sums.Int(1));
            const bool tax = sums.Int(2) == kJournalTax;
            db.Execute(tax ? "UPDATE tblAccount SET Account_DR_Tax = ?, Account_CR_Tax = ? "
                             "WHERE Account_Seq = ?"
                           : "UPDATE tblAccount SET Account_DR_Book = ?, Account_CR_Book = ? "
                             "WHERE Account_Seq = ?",
                       dr, cr, sums.Int(3));
        }
    }
    db.Execute(
        book_tax == kJournalTax
            ? "UPDATE tblAccount SET Account_DR_Tax = Account_DR_Tax + j.dr, "
              "Account_CR_Tax = Account_CR_Tax + j.cr FROM (SELECT DepnJournal_Account_Seq "
              "AS seq, SUM(DepnJournal_DR) AS dr, SUM(DepnJournal_CR) AS cr FROM "
              "tblDepnJournal GROUP BY DepnJournal_Account_Seq) AS j WHERE Account_Seq = j.seq"
            : "UPDATE tblAccount SET Account_DR_Book = Account_DR_Book + j.dr, "
              "Account_CR_Book = Account_CR_Book + j.cr FROM (SELECT DepnJournal_Account_Seq "
              "AS seq, SUM(DepnJournal_DR) AS dr, SUM(DepnJournal_CR) AS cr FROM "
              "tblDepnJournal GROUP BY DepnJournal_Account_Seq) AS j WHERE Account_Seq = j.seq");
}

// Returns false with `error` set at the first failing run. For DepreciatedTo and InsuranceRenewal
// the book run goes first, so a book failure means no tax run.
bool RunOne(ReportContext& context, const DepreciationPreparation& p,
            const PlaceholderValues& placeholders, std::string& error) {
    using Kind = DepreciationPreparation::Kind;
    CompanyFile& file = context.file;
    // Only the journal kinds use this, and their preparations set exactly one of book and tax.
    const int side = p.tax ? kJournalTax : kJournalBook;
    switch (p.kind) {
        case Kind::DepreciatedTo:
        case Kind::InsuranceRenewal: {
            const AssetSelection selection = AssetSelection::Of(
                SelectedAssets(file, ExpandPlaceholders(p.selection_sql, placeholders)));
            RunSettings settings;
            settings.use_policy_expiry = p.kind == Kind::InsuranceRenewal;
            settings.no_depreciation_calculation = context.options.no_depreciation_calculation;
            if (p.book && !Succeeded(BookDepreciationRun(file, selection, p.to, settings), error))
                return false;
            if (p.tax && !Succeeded(TaxDepreciationRun(file, selection, p.to, settings), error))
                return false;
            return true;
        }
        case Kind::DepreciatedPeriod: {
            const AssetSelection selection = AssetSelection::Of(
                SelectedAssets(file, ExpandPlaceholders(p.selection_sql, placeholders)));
            if (p.book &&
                !Succeeded(BookDepreciationPeriodRun(file, selection, p.from, p.to), error))
                return false;
            if (p.tax && !Succeeded(TaxDepreciationPeriodRun(file, selection, p.from, p.to), error))
                return false;
            return true;
        }
        case Kind::MonthTo:
            // Totals are zeroed before the journal run, and AccountTotals then adds the new
            // depreciation journal to the posted sums.
            ClearAccountTotals(file);
            if (!Succeeded(DepreciationJournalRun(file, side, p.from, p.to), error)) return false;
            AccountTotals(file, side, p.to);
            return true;
        case Kind::Months:
            return Succeeded(DepreciationJournalRun(file, side, p.from, p.to), error);
    }
    return true;
}

}  // namespace

bool RunDepreciationPreparations(ReportContext& context,
                                 const std::vector<DepreciationPreparation>& preparations,
                                 std::string& error) {
    // No work and no placeholder reading when the report needs no depreciation.
    if (preparations.empty()) return true;
    try {
        // A copy: the report's own expansion still sees the level as it was chosen.
        ReportFilter filter = context.filter;
        // Built once and reused by every preparation's selection.
        const PlaceholderValues placeholders = GeneralPlaceholders(
            context.report, filter, context.file.State(), ReadSystemTexts(context.file));
        for (const DepreciationPreparation& p : preparations) {
            if (!RunOne(context, p, placeholders, error)) return false;
        }
        return true;
    } catch (const sql::SqlError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace quillfen::reports
