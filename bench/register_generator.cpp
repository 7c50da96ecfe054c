/*
 * Fills an open company file with a made-up register inside one transaction. It reads the
 * financial year from the system record, tops up the groups, then adds cards and custom list
 * entries, then writes header and detail assets that refer to those rows by key. Every random
 * choice comes from one seeded splitmix64 stream, taken in a fixed order. The same seed on the
 * same starting file therefore gives the same rows, and adding or removing a single draw shifts
 * every value after it. RowInserter turns each table's schema definition into a single reused
 * INSERT, and AssetWriter decides each asset's columns.
 */
#include "bench/register_generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "common/date.h"
#include "common/limits.h"
#include "common/money.h"
#include "data/schema.h"

namespace quillfen::bench {
namespace {

// splitmix64: small, fast and the same on every platform and library, unlike the
// distributions of <random>.
class Random {
  public:
    // The seed is the whole state, so equal seeds give equal sequences.
    explicit Random(uint64_t seed) : state_(seed) {}

    // Advances the state by a fixed step, with unsigned arithmetic wrapping modulo 2^64, and mixes
    // the result into the output.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 <= x < 1
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // 0 <= x < n; n > 0
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    // Unit is below 1, so p >= 1 always succeeds and p <= 0 never does.
    bool Chance(double p) { return Unit() < p; }
    // The vector must not be empty, because Below needs n > 0. Callers check for emptiness first.
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
    }
    // Same as the vector overload, with the size fixed at compile time.
    template <typename T, size_t N>
    const T& Pick(const std::array<T, N>& items) {
        return items[static_cast<size_t>(Below(static_cast<int>(N)))];
    }

  private:
    // The only state. Every draw advances it, so the call order across the generator fixes the
    // output.
    uint64_t state_;
};

// One INSERT over every column of a table, the statement prepared once and reused for each
// row. Columns not set for a row get the value a saved record carries when empty: 0, empty
// text, false, a date not entered; a counter left unset is numbered by the database.
class RowInserter {
  public:
    // Columns and question marks follow the schema's column order, and index_ maps each name to
    // its position. An unknown table throws SqlError before anything is written.
    RowInserter(sql::Database& db, std::string_view table_name) : db_(db) {
        const schema::TableDef* table = schema::FindTable(table_name);
        if (!table) throw sql::SqlError(fmt::format("no table {}", table_name), SQLITE_ERROR);
        std::string columns, marks;
        for (const schema::ColumnDef& column : table->columns) {
            index_.emplace(column.name, empty_.size());
            empty_.push_back(EmptyValue(column.type));
            columns += (columns.empty() ? "" : ", ") + std::string(column.name);
            marks += marks.empty() ? "?" : ", ?";
        }
        sql_ = fmt::format("INSERT INTO {} ({}) VALUES ({})", table->name, columns, marks);
        values_ = empty_;
    }

    // Resets every column to its empty value.
    void Clear() { values_ = empty_; }

    // Integral values other than bool are widened to int64_t. Ints, enums' integers and size_t
    // arguments, such as list + 1, all bind alike, while bool keeps its own kind.
    template <typename T>
    void Set(std::string_view column, T value) {
        sql::Value& slot = values_[Index(column)];
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            slot = static_cast<int64_t>(value);
        } else {
            slot = sql::Value(std::move(value));
        }
    }

    // Writes the row and clears the values for the next one; gives the row's key.
    int64_t Insert() {
        // Prepared on the first Insert only, then reused for every later row of this inserter.
        if (!statement_) statement_.emplace(db_.Prepare(sql_));
        for (size_t i = 0; i < values_.size(); ++i) {
            // SQLite parameter positions start at 1.
            statement_->Bind(static_cast<int>(i + 1), values_[i]);
        }
        statement_->Execute();
        // Reset lets the same statement run again for the next row. The bindings are replaced on
        // each Insert.
        sqlite3_reset(statement_->handle());
        // Each row starts from empty values. Columns set only on some rows, such as a warranty
        // date, therefore fall back to empty on the others.
        Clear();
        // The rowid of the row just written, which callers keep as the row's key.
        return db_.LastInsertRowId();
    }

  private:
    // Counter columns get NULL so the database numbers them, and binary columns get NULL too. The
    // return after the switch covers values outside the enumeration.
    static sql::Value EmptyValue(schema::ColumnType type) {
        using schema::ColumnType;
        switch (type) {
            case ColumnType::Counter:
            case ColumnType::LongBinary:
                return sql::Null{};
            case ColumnType::Byte:
            case ColumnType::Short:
            case ColumnType::Long:
            case ColumnType::Decimal:
                return int64_t{0};
            case ColumnType::Single:
            case ColumnType::Double:
                return 0.0;
            case ColumnType::Currency:
                return Money();
            case ColumnType::DateTime:
                return Date::NotEntered();
            case ColumnType::YesNo:
                return false;
            case ColumnType::Text:
            case ColumnType::Memo:
                return std::string();
        }
        return sql::Null{};
    }

    // A misspelt column name throws, abandoning the generation before its transaction is
    // committed.
    size_t Index(std::string_view column) const {
        const auto it = index_.find(column);
        if (it == index_.end()) {
            throw sql::SqlError(fmt::format("no column {}", column), SQLITE_ERROR);
        }
        return it->second;
    }

    sql::Database& db_;
    std::string sql_;
    // Column name to its position in values_ and empty_.
    std::unordered_map<std::string_view, size_t> index_;
    // The empty row, built once in the constructor.
    std::vector<sql::Value> empty_;
    // The row being built, reset after each Insert.
    std::vector<sql::Value> values_;
    // Empty until the first Insert.
    std::optional<sql::Statement> statement_;
};

// ---------------------------------------------------------------- the file's year

struct FileYear {
    // First day of the financial year.
    Date start;
    // Last day of the financial year.
    Date end;
    // Days in the year, both ends counted.
    int days = 365;
    // Read from the system record. AddGroups uses it to choose the rate type.
    int country_index = 0;
};

// Uses the first system record by key. For example, a year starting on 1 July ends on 30 June of
// the next calendar year and has 365 or 366 days.
FileYear ReadFileYear(sql::Database& db) {
    auto row = db.Prepare(
        "SELECT System_Fin_Year_Start, System_Country_Index FROM tblSystem "
        "ORDER BY System_Seq LIMIT 1");
    // A file with no system record stops the generation.
    if (!row.Step()) throw sql::SqlError("the company file has no system record", SQLITE_CORRUPT);
    FileYear year;
    year.start = row.GetDate(0);
    year.end = DateAdd("y", 1, year.start).AddDays(-1);
    year.days = DaysBetween(year.start, year.end) + 1;
    year.country_index = static_cast<int>(row.Int(1));
    return year;
}

// ---------------------------------------------------------------- groups

// Method codes: 0 diminishing value, 1 prime cost, 2 not depreciated.
// Conventions: 0 daily, 1 end month, 2 mid month, 3 full month.
struct Side {
    // Method code, as listed above.
    int method = 0;
    double life = 0;
    int convention = 0;
};

// One group template that AddGroups can insert.
struct ExtraGroup {
    std::string_view name;
    int type;  // 0 general, 1 buildings, 2 motor vehicles, 3 software
    Side book;
    Side tax;
};

// Added to the template's groups, in this order, until the register has as many as asked.
constexpr ExtraGroup kExtraGroups[] = {
    {"Kitchen Equipment", 0, {0, 10, 0}, {0, 10, 0}},
    {"Tools", 0, {1, 5, 3}, {0, 5, 0}},
    {"Air Conditioning", 0, {0, 15, 0}, {0, 15, 0}},
    {"Trucks and Trailers", 0, {0, 15, 0}, {0, 15, 0}},
    {"Leasehold Improvements", 0, {1, 10, 1}, {1, 10, 0}},
    {"Signage", 0, {0, 10, 0}, {0, 10, 0}},
    {"Mobile Phones", 0, {0, 3, 0}, {0, 3, 0}},
    {"Servers and Networking", 0, {0, 5, 0}, {0, 5, 0}},
    {"Medical Equipment", 0, {1, 8, 2}, {0, 8, 0}},
    {"Security Systems", 0, {0, 7, 0}, {0, 7, 0}},
    {"Forklifts", 0, {0, 11, 0}, {0, 11, 0}},
    {"Solar Power Systems", 0, {0, 20, 0}, {0, 20, 0}},
    {"Land", 1, {2, 0, 0}, {2, 0, 0}},
};

// The rate the group screen derives from a life: 200 / life for diminishing value,
// 100 / life for prime cost, to 2 decimals.
double RateFromLife(int method, double life) {
    // For example, diminishing value over 15 years gives 200 / 15 = 13.33. A life of 0, as for
    // land, or any other method gives 0.
    if (life <= 0 || (method != 0 && method != 1)) return 0;
    return static_cast<double>(RoundTo2Decimals((method == 0 ? 200.0L : 100.0L) / life));
}

// What assets of a group are called; groups not listed take general items.
struct GroupItems {
    // Name prefix that selects these items.
    std::string_view group;
    std::array<std::string_view, 4> items;
};
// Searched in order, so an earlier entry takes precedence when two prefixes fit.
constexpr GroupItems kItems[] = {
    {"Office Equipment", {"Photocopier", "Printer", "Shredder", "Telephone System"}},
    {"Computer Equipment", {"Laptop", "Desktop Computer", "Monitor", "Tablet"}},
    {"Furniture and Fittings", {"Desk", "Office Chair", "Filing Cabinet", "Conference Table"}},
    {"Motor Vehicles", {"Sedan", "Utility", "Station Wagon", "Van"}},
    {"Plant and Equipment", {"Compressor", "Generator", "Lathe", "Welder"}},
    {"Buildings", {"Office Building", "Storage Shed", "Carport", "Factory Extension"}},
    {"Software", {"Accounting Software", "Design Software", "Licence Bundle", "Inventory System"}},
    {"Kitchen Equipment", {"Refrigerator", "Dishwasher", "Oven", "Coffee Machine"}},
    {"Tools", {"Drill", "Angle Grinder", "Tool Chest", "Saw Bench"}},
    {"Air Conditioning", {"Split System", "Ducted Unit", "Evaporative Cooler", "Heat Pump"}},
    {"Trucks and Trailers", {"Tipper Truck", "Box Trailer", "Flatbed Truck", "Car Trailer"}},
    {"Leasehold Improvements", {"Partitioning", "Floor Coverings", "Lighting Upgrade", "Fit-out"}},
    {"Signage", {"Pylon Sign", "Shopfront Sign", "LED Display", "Vehicle Signage"}},
    {"Mobile Phones", {"Smartphone", "Mobile Handset", "Satellite Phone", "Two-way Radio"}},
    {"Servers and Networking", {"Server", "Network Switch", "Firewall", "Storage Array"}},
    {"Medical Equipment", {"Examination Couch", "Autoclave", "Ultrasound Unit", "Defibrillator"}},
    {"Security Systems", {"CCTV System", "Alarm Panel", "Access Control", "Safe"}},
    {"Forklifts", {"Forklift", "Reach Truck", "Pallet Jack", "Order Picker"}},
    {"Solar Power Systems", {"Solar Array", "Inverter", "Battery Storage", "Solar Hot Water"}},
    {"Land", {"Vacant Block", "Rural Lot", "Car Park Site", "Industrial Lot"}},
};
// Fallback for groups that match no entry.
constexpr GroupItems kGeneralItems = {"", {"Workbench", "Pallet Racking", "Projector", "Ladder"}};

// Matches by prefix, so numbered copies such as "Tools 2" take the items of "Tools".
const GroupItems& ItemsOf(std::string_view group_name) {
    for (const GroupItems& entry : kItems) {
        if (group_name.starts_with(entry.group)) return entry;
    }
    return kGeneralItems;
}

// One usable group, with the settings new assets copy from it.
struct Group {
    int64_t seq = 0;
    int type = 0;
    std::string prefix;  // initials for alphanumeric asset IDs
    // Points into the static tables, which outlive every Group.
    const GroupItems* items = nullptr;
    // Fields in the order the side lambda reads the columns: method, rate type, rate, life,
    // convention.
    struct Settings {
        int method = 0;
        int rate_type = 1;
        double rate = 0;
        double life = 0;
        int convention = 0;
    } book, tax;
};

// Takes at most three capital letters that start words, and only a space starts a word. "Solar
// Power Systems" gives "SPS", the lower-case "and" in "Servers and Networking" is skipped to give
// "SN", and a name with none gives "A".
std::string Initials(std::string_view name) {
    std::string out;
    bool word_start = true;
    for (char c : name) {
        if (word_start && c >= 'A' && c <= 'Z' && out.size() < 3) out += c;
        word_start = c == ' ';
    }
    return out.empty() ? "A" : out;
}

// Adds groups (with the accounts every group posts to) up to `wanted`, then gives every
// group that assets can be put in without pooling.
std::vector<Group> AddGroups(sql::Database& db, int wanted, const FileYear& year) {
    // Country index 0 uses rate type 1, any other uses 0. AssetWriter later sets Asset_Use_Rate
    // when the tax rate type is 0.
    const int rate_type = year.country_index == 0 ? 1 : 0;
    // Groups already in the file count towards `wanted`, so a template at or over that number
    // gains none.
    int have = static_cast<int>(db.LookupInteger("SELECT COUNT(*) FROM tblGroup"));
    RowInserter group(db, "tblGroup");
    // Cycles through the 13 templates. From the second pass names get a number: i = 13 gives
    // "Kitchen Equipment 2" and i = 26 gives "Kitchen Equipment 3".
    for (size_t i = 0; have < wanted; ++i, ++have) {
        ExtraGroup extra = kExtraGroups[i % std::size(kExtraGroups)];
        std::string name(extra.name);
        if (i >= std::size(kExtraGroups)) {
            name += fmt::format(" {}", i / std::size(kExtraGroups) + 1);
        }
        group.Set("Group_Name", name);
        group.Set("Group_Type", extra.type);
        group.Set("Group_Book_Method", extra.book.method);
        group.Set("Group_Book_Rate_Type", rate_type);
        group.Set("Group_Book_Life", extra.book.life);
        group.Set("Group_Book_Rate", RateFromLife(extra.book.method, extra.book.life));
        group.Set("Group_Book_Calculated", extra.book.convention);
        group.Set("Group_Tax_Method", extra.tax.method);
        group.Set("Group_Tax_Rate_Type", rate_type);
        group.Set("Group_Tax_Life", extra.tax.life);
        group.Set("Group_Tax_Rate", RateFromLife(extra.tax.method, extra.tax.life));
        group.Set("Group_Tax_Calculated", extra.tax.convention);
        const int64_t seq = group.Insert();
        // Assets at cost, accumulated depreciation and depreciation expense.
        for (int account : {1, 3, 7}) {
            db.Execute(
                "INSERT INTO tblGroupAcc (GroupAcc_Group_Seq, GroupAcc_Account_Seq) VALUES (?, ?)",
                seq, account);
        }
    }

    std::vector<Group> groups;
    // Reads back the template's groups as well as the added ones, ordered by key so the weights
    // and picks are the same on every run.
    auto row = db.Prepare(
        "SELECT Group_Seq, Group_Type, Group_Name, "
        "Group_Book_Method, Group_Book_Rate_Type, Group_Book_Rate, Group_Book_Life, "
        "Group_Book_Calculated, Group_Tax_Method, Group_Tax_Rate_Type, Group_Tax_Rate, "
        "Group_Tax_Life, Group_Tax_Calculated FROM tblGroup "
        "WHERE Group_Book_Method BETWEEN ? AND ? AND Group_Tax_Method BETWEEN ? AND ? "
        "ORDER BY Group_Seq",
        0, 3, 0, 3);
    while (row.Step()) {
        Group g;
        g.seq = row.Int(0);
        g.type = static_cast<int>(row.Int(1));
        g.prefix = Initials(row.Text(2));
        g.items = &ItemsOf(row.Text(2));
        // Reads five columns in a row starting at `first`: 3 for book, 8 for tax.
        const auto side = [&](int first) {
            return Group::Settings{static_cast<int>(row.Int(first)),
                                   static_cast<int>(row.Int(first + 1)), row.Real(first + 2),
                                   row.Real(first + 3), static_cast<int>(row.Int(first + 4))};
        };
        g.book = side(3);
        g.tax = side(8);
        groups.push_back(g);
    }
    // PickGroup needs at least one group to weight.
    if (groups.empty()) throw sql::SqlError("no group to put assets in", SQLITE_ERROR);
    return groups;
}

// ---------------------------------------------------------------- cards and custom lists

constexpr std::array<std::string_view, 20> kSuburbs = {
    "Parramatta", "Richmond",  "Fortitude Valley", "Subiaco",    "Glenelg",
    "Sandy Bay",  "Belconnen", "Geelong",          "Newcastle",  "Wollongong",
    "Townsville", "Ballarat",  "Bendigo",          "Launceston", "Cairns",
    "Toowoomba",  "Mandurah",  "Albury",           "Dubbo",      "Mackay"};
constexpr std::array<std::string_view, 8> kSiteKinds = {
    "Head Office", "Warehouse", "Workshop", "Depot", "Store", "Branch", "Yard", "Plant"};
constexpr std::array<std::string_view, 12> kDepartments = {"Administration",
                                                           "Finance",
                                                           "Sales",
                                                           "Marketing",
                                                           "Operations",
                                                           "Maintenance",
                                                           "Information Technology",
                                                           "Human Resources",
                                                           "Logistics",
                                                           "Production",
                                                           "Research",
                                                           "Customer Service"};
constexpr std::array<std::string_view, 6> kRegions = {"North", "South",   "East",
                                                      "West",  "Central", "Metro"};
constexpr std::array<std::string_view, 16> kTradingWords = {
    "Harbour",   "Summit",   "Coastal", "Pioneer",   "Southern Cross", "Redgum",
    "Bluewater", "Ironbark", "Outback", "Horizon",   "Capital",        "Eastern",
    "Wattle",    "Banksia",  "Eureka",  "Silverleaf"};
constexpr std::array<std::string_view, 10> kSupplyWords = {
    "Office Supplies", "Machinery",  "Motors",         "Computers",  "Furniture",
    "Electrical",      "Industrial", "Equipment Hire", "Technology", "Trading"};
constexpr std::array<std::string_view, 8> kServiceWords = {
    "Maintenance", "Electrical", "Mechanical", "Refrigeration",
    "Fire Safety", "IT Support", "Plumbing",   "Calibration"};
constexpr std::array<std::string_view, 20> kSurnames = {
    "Smith", "Nguyen",   "Williams", "Brown",    "Wilson", "Taylor", "Johnson",
    "White", "Martin",   "Anderson", "Thompson", "Walker", "Harris", "Lee",
    "Ryan",  "Robinson", "Kelly",    "King",     "Davies", "Wright"};
constexpr std::array<std::string_view, 20> kFirstNames = {
    "Olivia", "Jack",  "Charlotte", "William", "Mia",     "Noah",  "Amelia",
    "Thomas", "Isla",  "James",     "Ava",     "Lachlan", "Grace", "Oliver",
    "Chloe",  "Henry", "Ruby",      "Lucas",   "Zoe",     "Liam"};
// City, state and postcode of a card's address.
struct Place {
    std::string_view city, state, postcode;
};
constexpr std::array<Place, 8> kPlaces = {{{"Sydney", "NSW", "2000"},
                                           {"Melbourne", "VIC", "3000"},
                                           {"Brisbane", "QLD", "4000"},
                                           {"Perth", "WA", "6000"},
                                           {"Adelaide", "SA", "5000"},
                                           {"Hobart", "TAS", "7000"},
                                           {"Canberra", "ACT", "2600"},
                                           {"Darwin", "NT", "0800"}}};

// The i-th of the combinations of two word lists, with a number once they run out, so names
// stay distinct however many are asked for.
template <size_t A, size_t B>
std::string Combined(const std::array<std::string_view, A>& first,
                     const std::array<std::string_view, B>& second, int i, std::string_view joint) {
    // The first list varies fastest. With 20 and 8 words, i = 21 gives the second word of each
    // list, and i = 160 starts over with " 2" appended.
    const size_t n = static_cast<size_t>(i);
    std::string name = fmt::format("{}{}{}", first[n % A], joint, second[(n / A) % B]);
    if (n >= A * B) name += fmt::format(" {}", n / (A * B) + 1);
    return name;
}

// Index 0 stays empty, so card types index the array directly.
struct Cards {
    // Keys by card type 1..5: location, cost centre, vendor, custodian, service provider.
    std::array<std::vector<int64_t>, 6> by_type;
};

// Inserts `total` cards split by type. Names are numbered per type, so they stay distinct within
// each type.
Cards AddCards(sql::Database& db, int total, Random& random, const FileYear& year) {
    // Percentages of the five kinds: vendors most, service providers fewest.
    constexpr int kShares[] = {0, 25, 15, 30, 20, 10};
    Cards cards;
    RowInserter card(db, "tblCard");
    int given = 0;
    for (int type = 1; type <= 5; ++type) {
        // Shares round down, and the last type takes what is left so the count adds up. With a
        // total of 7 the types get 1, 1, 2, 1, then 2.
        const int count = type == 5 ? total - given : total * kShares[type] / 100;
        given += count;
        for (int i = 0; i < count; ++i) {
            // Drawn for every card, custodians included, though custodians never use it. Dropping
            // the draw would shift every later value.
            const Place& place = random.Pick(kPlaces);
            card.Set("Card_Type", type);
            switch (type) {
                case 1:
                    card.Set("Card_Name", Combined(kSuburbs, kSiteKinds, i, " "));
                    break;
                case 2:
                    card.Set("Card_Name", Combined(kDepartments, kRegions, i, " - "));
                    break;
                case 3:
                    card.Set("Card_Name",
                             Combined(kTradingWords, kSupplyWords, i, " ") + " Pty Ltd");
                    break;
                // Surname varies fastest, then first name. From the 401st custodian the first name
                // gets a number.
                case 4: {
                    const size_t n = static_cast<size_t>(i);
                    card.Set("Card_Address_Type", 1);
                    card.Set("Card_Name", std::string(kSurnames[n % kSurnames.size()]));
                    std::string first(kFirstNames[(n / kSurnames.size()) % kFirstNames.size()]);
                    if (n >= kSurnames.size() * kFirstNames.size()) {
                        first +=
                            fmt::format(" {}", n / (kSurnames.size() * kFirstNames.size()) + 1);
                    }
                    card.Set("Card_First_Name", first);
                    break;
                }
                default:
                    card.Set("Card_Name",
                             Combined(kTradingWords, kServiceWords, i, " ") + " Services");
                    break;
            }
            // Custodians get no address or phone.
            if (type != 4) {
                card.Set("Card_Address", fmt::format("{} {} Street", 1 + random.Below(300),
                                                     random.Pick(kSurnames)));
                card.Set("Card_City", std::string(place.city));
                card.Set("Card_State", std::string(place.state));
                card.Set("Card_PostCode", std::string(place.postcode));
                card.Set("Card_Country", std::string("Australia"));
                // An area digit from 2 to 8 and two zero-padded four-digit parts.
                card.Set("Card_Phone", fmt::format("(0{}) {:04} {:04}", 2 + random.Below(7),
                                                   random.Below(10000), random.Below(10000)));
            }
            if (type == 3 || type == 5) {
                card.Set("Card_Email", fmt::format("accounts{}@example.com.au", i + 1));
            }
            // Up to 999 days before the year starts.
            card.Set("Card_DateTime_Changed", year.start.AddDays(-random.Below(1000)));
            // Keys are kept by type for AssetWriter's CardOf.
            cards.by_type[static_cast<size_t>(type)].push_back(card.Insert());
        }
    }
    return cards;
}

// Shown as the names of the three custom lists.
constexpr std::array<std::string_view, 3> kListCaptions = {"Condition", "Insurance Class",
                                                           "Project"};
// Entry names per list, reused with a number once exhausted.
constexpr std::array<std::string_view, 8> kListEntries[3] = {
    {"Excellent", "Good", "Fair", "Poor", "Needs Repair", "Obsolete", "Spare", "On Loan"},
    {"Class A", "Class B", "Class C", "Class D", "Uninsured", "Self Insured", "Fleet Policy",
     "Contents Policy"},
    {"Expansion", "Refit", "Relocation", "Upgrade", "Compliance", "Replacement", "Trial",
     "Research Grant"}};

// Entry keys of the three custom lists, with the lists' captions set so they are shown.
std::array<std::vector<int64_t>, 3> AddCustomLists(sql::Database& db, int per_list,
                                                   const FileYear& year) {
    // Sets the captions on every system record.
    db.Execute(
        "UPDATE tblSystem SET System_Custom_List_1 = ?, System_Custom_List_2 = ?, "
        "System_Custom_List_3 = ?",
        kListCaptions[0], kListCaptions[1], kListCaptions[2]);
    std::array<std::vector<int64_t>, 3> keys;
    RowInserter entry(db, "tblCustomList");
    for (size_t list = 0; list < 3; ++list) {
        const auto& names = kListEntries[list];
        for (int i = 0; i < per_list; ++i) {
            const size_t n = static_cast<size_t>(i);
            std::string name(names[n % names.size()]);
            // The ninth entry becomes "Excellent 2".
            if (n >= names.size()) name += fmt::format(" {}", n / names.size() + 1);
            // Lists are numbered 1 to 3.
            entry.Set("CustomList_Number", list + 1);
            entry.Set("CustomList_Description", name);
            // Entries carry the year's first day as their change date.
            entry.Set("CustomList_DateTime_Changed", year.start);
            keys[list].push_back(entry.Insert());
        }
    }
    return keys;
}

// ---------------------------------------------------------------- assets

// Share of the cost written off in `years` whole or part years of use.
long double PriorShare(int method, double rate, double years) {
    // No use gives no share, and the rate is clamped to 0–100. Diminishing value at 20% over 2
    // years gives 1 - 0.8² = 0.36. Prime cost is capped at the whole cost. Method 3 writes off
    // everything, and other methods nothing.
    if (years <= 0) return 0;
    const long double r = std::min(100.0, std::max(0.0, rate)) / 100.0L;
    switch (method) {
        case 0:
            return 1 - std::pow(1 - r, static_cast<long double>(years));
        case 1:
            return std::min(1.0L, r * years);
        case 3:
            return 1;
        default:
            return 0;
    }
}

// Buildings, vehicles and software have their own ranges, and other groups take the default.
Money CostFor(int group_type, Random& random) {
    double low = 250, high = 80'000;
    if (group_type == 1) low = 150'000, high = 2'500'000;
    if (group_type == 2) low = 18'000, high = 110'000;
    if (group_type == 3) low = 500, high = 60'000;
    // Log-uniform: many small items, few large ones.
    const double dollars =
        std::exp(std::log(low) + random.Unit() * (std::log(high) - std::log(low)));
    // Rounded to whole cents. With u = 0.5 in the default range, exp halfway between the logs
    // gives √(250 × 80,000) ≈ 4,472.14 dollars.
    return Money::FromCents(std::llround(dollars * 100));
}

class AssetWriter {
  public:
    // Holds references to the caller's groups, cards, lists and Random, which must outlive the
    // writer.
    AssetWriter(sql::Database& db, const FileYear& year, const std::vector<Group>& groups,
                const Cards& cards, const std::array<std::vector<int64_t>, 3>& lists,
                Random& random)
        : row_(db, "tblAsset"),
          year_(year),
          groups_(groups),
          cards_(cards),
          lists_(lists),
          random_(random) {
        // Buildings and land are few beside plant and equipment.
        int total = 0;
        // Running weight totals: buildings weigh 1 and other types 5. Types general, building,
        // general give [5, 6, 11].
        for (const Group& g : groups_) cumulative_.push_back(total += g.type == 1 ? 1 : 5);
    }

    // A header row of type 0 with no group or cost. Number 12 gets ID "H00012", and number 9 gets
    // the first kind with " 2".
    void Header(int64_t seq, int number) {
        static constexpr std::array<std::string_view, 8> kKinds = {
            "Production Line", "Office Fit-out", "Workstation Set", "Vehicle Fleet",
            "Server Room",     "Training Room",  "Laboratory",      "Site Office"};
        // Zero-based, so number 1 takes the first kind.
        const size_t n = static_cast<size_t>(number - 1);
        row_.Set("Asset_Seq", seq);
        row_.Set("Asset_Asset_Type", 0);
        row_.Set("Asset_ID", fmt::format("H{:05}", number));
        row_.Set("Asset_Description",
                 fmt::format("{} {}", kKinds[n % kKinds.size()], n / kKinds.size() + 1));
        row_.Insert();
    }

    // A detail row of type 128 under `parent`, or under no parent when `parent` is 0. The draw
    // order inside fixes every later value.
    void Detail(int64_t seq, int number, int64_t parent) {
        const Group& group = PickGroup();
        row_.Set("Asset_Seq", seq);
        row_.Set("Asset_Asset_Type", 128);
        row_.Set("Asset_Parent_Seq", parent);
        SetID(group, number);
        // An item of the group, two capital letters and a number from 100 to 9999.
        row_.Set("Asset_Description", fmt::format("{} {}{}-{}", random_.Pick(group.items->items),
                                                  static_cast<char>('A' + random_.Below(26)),
                                                  static_cast<char>('A' + random_.Below(26)),
                                                  100 + random_.Below(9900)));
        // The low 32 bits as eight hexadecimal digits.
        row_.Set("Asset_Serial_No", fmt::format("SN{:08X}", random_.Next() & 0xFFFFFFFFu));
        row_.Set("Asset_Group_Seq", group.seq);
        row_.Set("Asset_Open_Group_Seq", group.seq);

        // Each card type is used by its own share of assets: locations 95%, cost centres 90%,
        // vendors 80%, custodians 50%, service providers 20%.
        row_.Set("Asset_Location_Seq", CardOf(1, 0.95));
        row_.Set("Asset_CostCentre_Seq", CardOf(2, 0.9));
        row_.Set("Asset_Vendor_Seq", CardOf(3, 0.8));
        row_.Set("Asset_Custodian_Seq", CardOf(4, 0.5));
        const int64_t provider = CardOf(5, 0.2);
        row_.Set("Asset_ServiceProvider_Seq", provider);
        static constexpr std::array<std::string_view, 3> kListColumns = {
            "Asset_CustomList_1_Seq", "Asset_CustomList_2_Seq", "Asset_CustomList_3_Seq"};
        static constexpr double kListUse[] = {0.6, 0.4, 0.2};
        for (size_t list = 0; list < 3; ++list) {
            // An empty list skips its chance draw as well as its entry.
            if (!lists_[list].empty() && random_.Chance(kListUse[list])) {
                row_.Set(kListColumns[list], random_.Pick(lists_[list]));
            }
        }

        // A fifth bought this year, the rest over the twelve years before, more of them recently.
        Date acquired;
        // In-year dates run from the first day to the last. Otherwise u² favours recent years: u =
        // 0.5 gives 1,096 days before the start, and the range runs from the day before the start
        // back about 12 years.
        if (random_.Chance(0.2)) {
            acquired = year_.start.AddDays(random_.Below(year_.days));
        } else {
            const double u = random_.Unit();
            acquired = year_.start.AddDays(-1 - static_cast<int>(u * u * 12 * 365));
        }
        // Purchase is on the acquisition date 80% of the time, otherwise up to 29 days earlier.
        const Date purchased =
            random_.Chance(0.8) ? acquired : acquired.AddDays(-random_.Below(30));
        // Out-of-service assets get no prior depreciation and are never sold or written off.
        const bool in_service = random_.Chance(0.95);
        // Judged by the purchase date, so an asset purchased before the year but acquired in it
        // still counts as carried in.
        const bool opening = purchased < year_.start;  // carried in from an earlier year
        row_.Set("Asset_Date_Purchased", purchased);
        row_.Set("Asset_Date_Acquired", acquired);
        row_.Set("Asset_In_Service", in_service);
        row_.Set("Asset_Rolled", opening);
        row_.Set("Asset_Can_Edit", !opening);
        // Warranty ends 1 to 3 years after acquisition.
        if (random_.Chance(0.4)) {
            row_.Set("Asset_Warranty_Date", DateAdd("y", 1 + random_.Below(3), acquired));
        }
        // Only assets with a service provider get a due date, falling within the year or up to 180
        // days after it.
        if (provider != 0) {
            row_.Set("Asset_Next_Service_Due",
                     year_.start.AddDays(random_.Below(year_.days + 180)));
        }

        // Cost, entered without tax; goods and services tax on everything bought since it began.
        const Money cost = CostFor(group.type, random_);
        // Type 2 groups are vehicles.
        const bool vehicle = group.type == 2;
        // About 30% of vehicles are commercial and escape the car limit.
        const bool commercial = vehicle && random_.Chance(0.3);
        // Zero for assets that are not vehicles and for commercial vehicles.
        const Money car_limit = vehicle && !commercial ? CarLimit(acquired) : Money();
        // The car limit applies only when it is set and no more than the cost. Otherwise the limit
        // is the cost itself.
        const Money cost_limit = !car_limit.IsZero() && car_limit <= cost ? car_limit : cost;
        // 35% of vehicles have 10, 20, 30 or 40 percent private use.
        const double private_use =
            vehicle && random_.Chance(0.35) ? 10.0 * (1 + random_.Below(4)) : 0;
        row_.Set("Asset_Cost_Displayed", cost);
        row_.Set("Asset_Cost", cost);
        row_.Set("Asset_Cost_Limit", cost_limit);
        // Replacement value is 110% of cost.
        row_.Set("Asset_Replacement_Value", RoundToCents(cost * 1.1L));
        // Tax is a tenth of the cost, set only when InGSTEra holds for the acquisition date.
        if (InGSTEra(acquired)) {
            row_.Set("Asset_Tax_Seq", 1);  // GST
            row_.Set("Asset_Tax_Value", RoundToCents(cost / 10.0L));
        }
        row_.Set("Asset_Private_Use", private_use);
        row_.Set("Asset_Vehicle_Commercial", commercial);
        row_.Set("Asset_Fuel_Efficient", vehicle && random_.Chance(0.2));

        SetSide("Book", group.book);
        SetSide("Tax", group.tax);
        // True exactly when the group's tax side uses rate type 0.
        row_.Set("Asset_Use_Rate", group.tax.rate_type == 0);

        // Depreciation before this year, worked out roughly: enough for opening values that
        // hang together, not the engine's figures.
        const double years =
            in_service && acquired < year_.start ? DaysBetween(acquired, year_.start) / 365.25 : 0;
        // Assets not carried in open at full cost, or at the cost limit for the notional value.
        Money book_open = cost, tax_open = cost, notional_open = cost_limit;
        // Only carried-in assets get prior depreciation and opening values.
        if (opening) {
            const Money book_prior =
                RoundToCents(cost * PriorShare(group.book.method, group.book.rate, years));
            const long double tax_share = PriorShare(group.tax.method, group.tax.rate, years);
            const Money tax_prior = RoundToCents(cost * tax_share);
            const Money notional_prior = RoundToCents(cost_limit * tax_share);
            // Cost 10,000 at 20% diminishing value over 2 years gives a prior 3,600 and an opening
            // value of 6,400.
            book_open = cost - book_prior;
            // Method 3 opens at zero, matching its full prior share.
            tax_open = group.tax.method == 3 ? Money() : cost - tax_prior;
            row_.Set("Asset_Book_Prior_Depn", book_prior);
            row_.Set("Asset_Book_OWDV", book_open);
            row_.Set("Asset_Tax_Prior_Depn", tax_prior);
            // The claimable part is the notional prior scaled by business use, so 30% private use
            // claims 70%.
            row_.Set("Asset_Tax_Prior_Claimable",
                     RoundToCents(notional_prior * ((100 - private_use) / 100.0L)));
            row_.Set("Asset_Tax_OWDV", tax_open);
            notional_open = group.tax.method == 3 ? Money() : cost_limit - notional_prior;
            row_.Set("Asset_Tax_OWDV_Notional", notional_open);
        }
        // Nothing depreciated yet this year.
        row_.Set("Asset_Book_WDV", book_open);
        // Tax value before this year's depreciation.
        row_.Set("Asset_Tax_WDV", tax_open);
        // Notional value before this year's depreciation.
        row_.Set("Asset_Tax_WDV_Notional", notional_open);

        // A few sold or written off during the year.
        if (in_service) {
            // Below 0.04 the asset is sold, from 0.04 to 0.05 it is written off, and otherwise it
            // is kept: 4% and 1% of assets in service.
            const double fate = random_.Unit();
            if (fate < 0.05) {
                // Disposal falls no earlier than acquisition or the year's start.
                const Date from = std::max(acquired, year_.start);
                // max keeps Below's bound at least 1.
                const Date sold =
                    from.AddDays(random_.Below(std::max(1, DaysBetween(from, year_.end) + 1)));
                // Both sold and written-off assets get this date.
                row_.Set("Asset_Date_Sold", sold);
                if (fate < 0.04) {
                    row_.Set("Asset_Sold", true);
                    // Sale proceeds are 20% to 110% of the opening book value, in whole dollars.
                    const long double share = 0.2L + 0.9L * random_.Unit();
                    row_.Set("Asset_Sale_Amount",
                             Money::FromDollars(std::llround(book_open.ToLongDouble() * share)));
                } else {
                    row_.Set("Asset_Written_Off", true);
                }
            }
        }
        // Also clears the row for the next asset.
        row_.Insert();
    }

  private:
    // For example, with [5, 6, 11] a roll of 5 lands on the second group, because upper_bound
    // finds the first total above the roll.
    const Group& PickGroup() {
        const int roll = random_.Below(cumulative_.back());
        const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), roll);
        return groups_[static_cast<size_t>(it - cumulative_.begin())];
    }

    // Returns 0 for no card. With no cards of the type, no chance is drawn.
    int64_t CardOf(int type, double share) {
        const auto& keys = cards_.by_type[static_cast<size_t>(type)];
        if (keys.empty() || !random_.Chance(share)) return 0;
        return random_.Pick(keys);
    }

    // Mostly plain numbers; some with the group's initials in front.
    void SetID(const Group& group, int number) {
        // A prefix "SPS" and number 42 give "SPS000042". Only IDs of 10 characters or fewer may be
        // chosen, and the chance is drawn only for those.
        std::string id = fmt::format("{}{:06}", group.prefix, number);
        if (id.size() <= 10 && random_.Chance(0.08)) {
            row_.Set("Asset_ID", id);
            // Alphanumeric IDs have no numeric value.
            row_.Set("Asset_ID_Numeric", 0);
        } else {
            row_.Set("Asset_ID", fmt::format("{}", number));
            // Plain IDs keep the same number in the numeric column.
            row_.Set("Asset_ID_Numeric", number);
        }
    }

    // The side name is inserted into the column names, as in Asset_Book_Depreciation_Method.
    void SetSide(std::string_view side, const Group::Settings& s) {
        row_.Set(fmt::format("Asset_{}_Rate_Type", side), s.rate_type);
        row_.Set(fmt::format("Asset_{}_Depreciation_Method", side), s.method);
        row_.Set(fmt::format("Asset_{}_Depreciation_Rate", side), s.rate);
        row_.Set(fmt::format("Asset_{}_Depreciation_Life", side), s.life);
        row_.Set(fmt::format("Asset_{}_Depreciation_Calculated", side), s.convention);
    }

    // Reused for headers and details alike.
    RowInserter row_;
    const FileYear& year_;
    const std::vector<Group>& groups_;
    const Cards& cards_;
    const std::array<std::vector<int64_t>, 3>& lists_;
    Random& random_;
    // Running weight totals, one per group in groups_ order.
    std::vector<int> cumulative_;
};

}  // namespace

// The Random is seeded before anything is read, so all of its draws depend only on the seed and
// the file's contents.
void GenerateRegister(sql::Database& db, const RegisterShape& shape) {
    Random random(shape.seed);
    // Everything below is written in one transaction, committed only at the end.
    sql::Transaction work(db);
    const FileYear year = ReadFileYear(db);
    const std::vector<Group> groups = AddGroups(db, shape.groups, year);
    const Cards cards = AddCards(db, shape.cards, random, year);
    const auto lists = AddCustomLists(db, shape.custom_list_entries, year);

    AssetWriter writer(db, year, groups, cards, lists, random);
    // Keys continue after the largest one already used, starting at 1 in an empty table.
    int64_t seq = db.LookupInteger("SELECT COALESCE(MAX(Asset_Seq), 0) FROM tblAsset") + 1;
    // A size of 0 or less means no headers, with every asset in a single stretch.
    const int per_header = shape.assets_per_header > 0 ? shape.assets_per_header : shape.assets;
    int done = 0;
    // With 10 assets and 4 per header there are 3 headers, followed by 4, 4 and 2 details, each
    // header's key just before its stretch.
    for (int header = 1; done < shape.assets; ++header) {
        // Each header is followed by its stretch of assets; most headers have some of them
        // as children.
        int64_t parent = 0;
        // Header keys are taken from the same sequence as details.
        if (shape.assets_per_header > 0) {
            parent = seq++;
            writer.Header(parent, header);
            // 30% of headers keep no children. The header row is written either way.
            if (!random.Chance(0.7)) parent = 0;
        }
        for (int i = 0; i < per_header && done < shape.assets; ++i) {
            // About 60% of a stretch sits under its header when the header keeps children.
            writer.Detail(seq++, ++done, parent != 0 && random.Chance(0.6) ? parent : 0);
        }
    }
    // Only reached when every insert succeeded.
    work.Commit();
}

}  // namespace quillfen::bench
