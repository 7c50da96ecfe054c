// The depreciating assets worksheet: one tblWS1 row per asset depreciated for tax this
// year, or sold or written off in it, and the balancing relief of its sales.

#include <optional>

#include "common/display_format.h"
#include "data/company_file.h"
#include "reports/report_text.h"
#include "reports/tax_worksheet.h"
#include "reports/worksheet_selections.h"

namespace quillfen::reports {
namespace {

using namespace worksheet;

// Descriptions are cut to this many characters, which matches the TEXT(75) width of
// WS1_Description.
constexpr size_t kDescriptionLength = 75;

// A scratch table of the report: made again on every run so that its columns are
// always these.
constexpr std::string_view kCreateWorksheetTable =
    "CREATE TABLE tblWS1 (WS1_Seq INTEGER PRIMARY KEY AUTOINCREMENT, WS1_Date DATETIME, "
    "WS1_Description TEXT(75), WS1_OUDC CURRENCY, WS1_OWDV CURRENCY, WS1_Sale_Date DATETIME, "
    "WS1_Sale_Value CURRENCY, WS1_Sale_Income CURRENCY, WS1_Sale_Deductible CURRENCY, "
    "WS1_PU CURRENCY, WS1_Depn_Rate CURRENCY, WS1_Depn_Life CURRENCY, WS1_Prime_Cost CURRENCY, "
    "WS1_Diminishing_Value CURRENCY, WS1_CUDC CURRENCY)";

// The first `length` characters of UTF-8 text (never half a character).
std::string FirstCharacters(const std::string& text, size_t length) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A byte starts a character unless its top two bits are 10, which marks a UTF-8
        // continuation byte.
        const bool starts_character = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // count equals `length` only at the lead byte of the character after the first `length`
        // characters, so the cut falls just before it. For example, length 2 on "abc" returns "ab"
        // at i = 2.
        if (starts_character && count++ == length) return text.substr(0, i);
    }
    // Text of at most `length` characters comes back whole.
    return text;
}

// Rates and lives as the worksheet prints them: two decimals.
Money TwoDecimals(double value) {
    // The value is formatted and then parsed back, so it holds exactly the two decimals printed.
    // Text that Money::Parse rejects gives zero Money.
    return Money::Parse(FormatNumber(value, kPlainTwoDecimalsPattern)).value_or(Money());
}

// A column left as an empty optional is written as NULL, so the worksheet shows a blank rather
// than a zero.
struct WorksheetRow {
    Date date;
    std::string description;
    std::optional<Money> oudc, owdv;
    std::optional<Date> sale_date;
    std::optional<Money> sale_value, sale_income, sale_deductible, pu, rate, life, prime_cost,
        diminishing_value, cudc;
};

template <typename T>
sql::Value Column(const std::optional<T>& value) {
    if (!value) return sql::Value(sql::Null{});
    return sql::Value(*value);
}

// The figures of the asset's sale (types 3 and 4) or write-off (6): its first such
// transaction's column, 0 when there is none.
Money SaleFigure(sql::Database& db, int64_t asset, std::string_view expression, bool write_off) {
    // `expression` is pasted into the SQL text, so it must be a column expression of
    // tblTransaction. Each caller here passes a fixed string. When an asset has several matching
    // transactions, only the one with the lowest Transaction_Seq counts.
    return db.LookupCurrency(
        "SELECT " + std::string(expression) +
            " FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND " +
            (write_off ? "Transaction_Type = 6" : "Transaction_Type IN (3, 4)") +
            " ORDER BY Transaction_Seq LIMIT 1",
        asset);
}

void Insert(sql::Database& db, const WorksheetRow& r) {
    db.Execute(
        "INSERT INTO tblWS1 (WS1_Date, WS1_Description, WS1_OUDC, WS1_OWDV, WS1_Sale_Date, "
        "WS1_Sale_Value, WS1_Sale_Income, WS1_Sale_Deductible, WS1_PU, WS1_Depn_Rate, "
        "WS1_Depn_Life, WS1_Prime_Cost, WS1_Diminishing_Value, WS1_CUDC) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        r.date, r.description, Column(r.oudc), Column(r.owdv), Column(r.sale_date),
        Column(r.sale_value), Column(r.sale_income), Column(r.sale_deductible), Column(r.pu),
        Column(r.rate), Column(r.life), Column(r.prime_cost), Column(r.diminishing_value),
        Column(r.cudc));
}

// Fills tblWS1 and gives the relief total of the sales with an assessable gain.
Money FillWorksheet(sql::Database& db, const WorksheetYear& year) {
    // Dropping first lets the CREATE succeed on every run and discards the previous run's rows.
    db.Execute("DROP TABLE IF EXISTS tblWS1");
    db.Execute(kCreateWorksheetTable);

    // Sums relief over only the sales whose assessable gain is above zero.
    Money relief;
    // Selects non-pooled assets that match WorksheetAsset and are not written off, plus
    // written-off assets whose sale date is on or after ?1, which PrepareForYear binds. The column
    // indexes 0 to 15 read below follow this select list.
    auto st = PrepareForYear(
        db,
        "SELECT Asset_Seq, Asset_Date_Acquired, " + std::string(kDisplayId) +
            " || ' ' || COALESCE(Asset_Description, ''), Asset_Tax_OWDV_Notional, "
            "Asset_Cost_Limit, Asset_Sold, Asset_Written_Off, Asset_Date_Sold, Asset_Sale_Amount, "
            "Asset_Private_Use, Asset_Tax_Depreciation_Method, Asset_Cost, Asset_Tax_Rate_Type, "
            "Asset_Tax_Depreciation_Life, Asset_Tax_Depreciation_Rate, "
            "Asset_Tax_YTD_Notional_Total "
            "FROM tblAsset WHERE tblAsset.Asset_Pooled = 0 AND ((" +
            WorksheetAsset() +
            " AND tblAsset.Asset_Written_Off = 0)"
            " OR (tblAsset.Asset_Written_Off = 1 AND tblAsset.Asset_Date_Sold >= ?1))"
            " ORDER BY Asset_ID_Numeric, Asset_ID",
        year);
    while (st.Step()) {
        const int64_t asset = st.Int(0);
        WorksheetRow r;
        r.date = st.GetDate(1);
        r.description = FirstCharacters(st.Text(2), kDescriptionLength);

        // An asset acquired before the year shows its opening written-down value (column 3) and a
        // zero opening cost. One acquired within the year shows its cost limit (column 4) as
        // opening cost and a zero OWDV. Both fields are always set, and the CUDC arithmetic below
        // relies on that.
        const bool from_earlier_year = r.date < year.start;
        r.oudc = from_earlier_year ? Money() : st.GetMoney(4);
        r.owdv = from_earlier_year ? st.GetMoney(3) : Money();

        const bool sold = st.GetBool(5);
        const bool written_off = st.GetBool(6);
        // A sold asset takes this branch even if it is also flagged as written off.
        if (sold) {
            r.sale_date = st.GetDate(7);
            r.sale_value = st.GetMoney(8);
            // For a sale with a value, a positive assessable gain is shown as income and its
            // this-year and next-year relief is added to the total. Otherwise the loss is shown as
            // deductible; for example, a gain of -150 gives sale_deductible 150. A sale with no
            // value deducts the tax WDV of its sale transaction instead.
            if (!r.sale_value->IsZero()) {
                const Money gain = SaleFigure(db, asset, "Transaction_Tax_Assessable_Gain", false);
                if (gain > Money()) {
                    r.sale_income = gain;
                    relief += SaleFigure(
                        db, asset,
                        "Transaction_Tax_This_Year_Relief + Transaction_Tax_Next_Year_Relief",
                        false);
                } else {
                    r.sale_deductible = -gain;
                }
            } else {
                r.sale_deductible = SaleFigure(db, asset, "Transaction_Tax_WDV", false);
            }
        } else if (written_off) {
            r.sale_date = st.GetDate(7);
            // A write-off deducts the tax WDV of its type 6 transaction.
            r.sale_deductible = SaleFigure(db, asset, "Transaction_Tax_WDV", true);
        }

        r.pu = Money::FromDouble(st.Real(9));

        const int method = static_cast<int>(st.Int(10));
        const Money cost = st.GetMoney(11);
        // Method 3 shows a rate of 100 and a life of zero, and a zero-cost asset shows both as
        // zero. Otherwise Asset_Tax_Rate_Type decides: non-zero fills the life (column 13) and
        // zero fills the rate (column 14), and the other is left NULL.
        if (method == 3) {
            r.rate = Money::FromDollars(100);
            r.life = Money();
        } else if (cost.IsZero()) {
            r.rate = Money();
            r.life = Money();
        } else if (st.Int(12) != 0) {
            r.life = TwoDecimals(st.Real(13));
        } else {
            r.rate = TwoDecimals(st.Real(14));
        }

        const Money notional = st.GetMoney(15);
        // Method 1 puts the year's notional total under prime cost, and any other method puts it
        // under diminishing value. A zero-cost asset that does not use method 1 gets neither.
        if (method == 1) {
            r.prime_cost = notional;
        } else if (!cost.IsZero()) {
            r.diminishing_value = notional;
        }

        // The closing figure is zero once the asset has left. Otherwise it is the opening figure
        // less this year's depreciation; for example, an OWDV of 1,000 less a diminishing value of
        // 250 gives 750.
        if (sold || written_off) {
            r.cudc = Money();
        } else {
            r.cudc = (from_earlier_year ? *r.owdv : *r.oudc) - r.prime_cost.value_or(Money()) -
                     r.diminishing_value.value_or(Money());
        }
        Insert(db, r);
    }
    return relief;
}

}  // namespace

// Tax depreciation to the year end and the worksheet fill share one transaction, and Commit is
// reached only when both succeed. result.error is passed in for DepreciateAllForTax to fill.
SpecialCaseResult PrepareDepreciatingAssetsWorksheet(ReportContext& context) {
    SpecialCaseResult result;
    CompanyFile& file = context.file;
    const WorksheetYear year = YearOf(file);
    try {
        sql::Transaction work(file.Db());
        if (!DepreciateAllForTax(context, year.end, result.error)) {
            result.ok = false;
            return result;
        }
        const Money relief = FillWorksheet(file.Db(), year);
        work.Commit();
        // The placeholder is set only after the commit, with thousands separators and two
        // decimals.
        result.placeholders["@WS1_Sale_Balancing@"] = FormatMoney(relief, "#,0.00");
    } catch (const std::exception& e) {
        result.ok = false;
        result.error = e.what();
    }
    return result;
}

}  // namespace quillfen::reports
