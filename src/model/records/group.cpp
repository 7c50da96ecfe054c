/*
 * Keeps the asset groups, each holding a book side and a tax side of depreciation settings
 * (method, rate type, rate, life, convention) that TGroup converts to and from DepreciationSide.
 * Saving derives the missing rate or life from the one entered, then runs the typed-field checks,
 * the short-life warnings and OK's checks in that order, normalises the sides, and writes in a
 * transaction that checks the name, the type and the financial year's rules against the stored
 * row. A new group takes the account links prepared under group key 0 by PrepareNewGroupAccounts,
 * or the default accounts when none were prepared. The remaining functions read groups and their
 * accounts and swap a group's accounts.
 */
#include "model/records/group.h"

#include "common/money.h"
#include "data/asset_list_state.h"
#include "model/records/group_form.h"
#include "model/records/row_reader.h"

namespace quillfen {
namespace {

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// A name as a person means it: without surrounding blanks, letters in lower case.
std::string NameKey(std::string_view name) {
    // A name of only blanks and tabs gives the empty key; "  Plant ", "PLANT" and "plant" all give
    // "plant".
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    std::string key(name.substr(first, name.find_last_not_of(" \t") - first + 1));
    for (char& c : key) {
        // Only ASCII letters are lowered; other bytes stay as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

bool Depreciates(int method) {
    // Any method other than diminishing value and prime cost counts as not depreciating, so the
    // checks and warnings below skip it.
    return method == kMethodDiminishingValue || method == kMethodPrimeCost;
}

// The group columns keep 2 decimals.
double TwoDecimals(double value) {
    return static_cast<double>(RoundTo2Decimals(value));
}

void ReadGroup(const RowReader& row, TGroup& group) {
    group.fGroup_Seq = row.Int("Group_Seq");
    group.fGroup_Name = row.Text("Group_Name");
    group.fGroup_Book_Rate_Type = static_cast<int>(row.Int("Group_Book_Rate_Type"));
    group.fGroup_Book_Method = static_cast<int>(row.Int("Group_Book_Method"));
    group.fGroup_Book_Life = row.Rate("Group_Book_Life");
    group.fGroup_Book_Rate = row.Rate("Group_Book_Rate");
    group.fGroup_Book_Calculated = static_cast<int>(row.Int("Group_Book_Calculated"));
    group.fGroup_Tax_Rate_Type = static_cast<int>(row.Int("Group_Tax_Rate_Type"));
    group.fGroup_Tax_Method = static_cast<int>(row.Int("Group_Tax_Method"));
    group.fGroup_Tax_Life = row.Rate("Group_Tax_Life");
    group.fGroup_Tax_Rate = row.Rate("Group_Tax_Rate");
    group.fGroup_Tax_Calculated = static_cast<int>(row.Int("Group_Tax_Calculated"));
    group.fGroup_Type = static_cast<int>(row.Int("Group_Type"));
}

// The group screen's derivation for one side.
void DeriveSide(DepreciationSide& side) {
    // The divisors for the two methods: with a life of 5 years, diminishing value gives 200 / 5 =
    // 40.00% and prime cost 100 / 5 = 20.00%.
    constexpr long double kDiminishingValue = 200.0L;
    constexpr long double kPrimeCost = 100.0L;
    if (side.rate_type == kRateTypeLifeEntered) {
        // Lives below the minimum (2 years for diminishing value, 1 for prime cost) leave the rate
        // as it was; WarnShortLife reports them.
        if (side.method == kMethodDiminishingValue && side.life >= 2) {
            side.rate = static_cast<double>(RoundTo2Decimals(kDiminishingValue / side.life));
        } else if (side.method == kMethodPrimeCost && side.life >= 1) {
            side.rate = static_cast<double>(RoundTo2Decimals(kPrimeCost / side.life));
        }
    } else if (side.rate_type == kRateTypeRateEntered && side.rate > 0) {
        // With the rate entered, the life is derived instead: diminishing value at 25% gives 200 /
        // 25 = 8.00 years. A rate of 0 or less never gets here, so there is no division by zero
        // and the life is left unchanged.
        if (side.method == kMethodDiminishingValue) {
            side.life = static_cast<double>(RoundTo2Decimals(kDiminishingValue / side.rate));
        } else if (side.method == kMethodPrimeCost) {
            side.life = static_cast<double>(RoundTo2Decimals(kPrimeCost / side.rate));
        }
    }
}

// Values the fields of a side refuse as they are typed.
std::string FieldRefusal(const DepreciationSide& side) {
    if (!Depreciates(side.method)) return {};
    // Only the figure that was entered is checked: a rate outside 0-100, or a life over 300 years.
    if (side.rate_type == kRateTypeRateEntered && (side.rate < 0 || side.rate > 100)) {
        return "Please enter percentage value between 0% and 100%";
    }
    if (side.rate_type == kRateTypeLifeEntered && side.life > 300) {
        return "The Effective Life cannot be greater than 300 years";
    }
    return {};
}

void WarnShortLife(Prompter& prompter, const DepreciationSide& side) {
    // A life of zero or less gets no warning here, because SideRefusal refuses it; the warning
    // only informs and does not stop the save.
    if (side.rate_type != kRateTypeLifeEntered || side.life <= 0) return;
    if (side.method == kMethodDiminishingValue && side.life < 2) {
        prompter.Inform(
            "The Effective Life of this group is less than 2 years and may be in error.");
    } else if (side.method == kMethodPrimeCost && side.life < 1) {
        prompter.Inform(
            "The Effective Life of this group is less than 1 year and may be in error.");
    }
}

// The checks of OK for one side ("Book" or "Tax").
std::string SideRefusal(const DepreciationSide& side, const std::string& which) {
    if (!Depreciates(side.method)) return {};
    // A depreciating side needs one of the two rate types before its figure can be checked.
    if (side.rate_type != kRateTypeRateEntered && side.rate_type != kRateTypeLifeEntered) {
        return "Enter Rate Type for " + which + ".";
    }
    if (side.rate_type == kRateTypeRateEntered) {
        // Unlike FieldRefusal, this refuses a rate of exactly 0.
        if (side.rate <= 0) return "Enter Rate (%) for " + which + ".";
        if (side.rate > 100) return "Invalid Rate (%) for " + which + ".";
    } else if (side.life <= 0) {
        return "Enter Effective Life (Years) for " + which + ".";
    }
    return {};
}

// A side that does not depreciate keeps no rate or life; its convention stays.
void ClearUnusedRateLife(DepreciationSide& side) {
    // Only the non-depreciable method is cleared; any other method keeps its rate and life.
    if (side.method == kMethodNonDepreciable) {
        side.rate = 0;
        side.life = 0;
    }
}

// One row for each default account of types 1, 3 and 7, in type order.
constexpr std::string_view kDefaultGroupAccounts =
    "SELECT Account_Seq FROM tblAccount WHERE Account_Default = 1 AND "
    "(Account_Type = 1 OR Account_Type = 3 OR Account_Type = 7) ORDER BY Account_Type";

void LinkDefaultAccounts(sql::Database& db, int64_t group_seq) {
    // The key is bound into the select, so each default account becomes one link of the group; key
    // 0 makes links for a group that is not yet saved.
    db.Execute(
        "INSERT INTO tblGroupAcc (GroupAcc_Group_Seq, GroupAcc_Account_Seq) SELECT ?, Account_Seq "
        "FROM (" +
            std::string(kDefaultGroupAccounts) + ")",
        group_seq);
}

}  // namespace

void TGroup::Clear() {
    *this = TGroup();
}

bool TGroup::LoadFromFile(CompanyFile& file, int64_t group_seq) {
    Clear();
    // Key 0 stands for a new group: the cleared fields stand and the call succeeds.
    if (group_seq == 0) return true;
    try {
        auto st = file.Db().Prepare("SELECT * FROM tblGroup WHERE Group_Seq = ?", group_seq);
        if (!st.Step()) return false;
        ReadGroup(RowReader(st), *this);
        return true;
    } catch (const sql::SqlError&) {
        // Clears again so that a row which failed partway through reading leaves no mix of values.
        Clear();
        return false;
    }
}

std::string TGroup::GetAsLabel() const {
    std::string label;
    const std::string_view name = fGroup_Name;
    size_t from = 0;
    // Each " & " becomes " && ", and the search resumes after the replaced text: "Plant &
    // Equipment" gives "Plant && Equipment", and a name without " & " comes back unchanged.
    for (size_t at = name.find(" & "); at != std::string_view::npos; at = name.find(" & ", from)) {
        label.append(name.substr(from, at - from));
        label.append(" && ");
        from = at + 3;
    }
    label.append(name.substr(from));
    return label;
}

bool TGroup::GetGroupDepreciationOK(int book_tax) const {
    // Any value other than kTax selects the book side.
    return SideIsComplete(book_tax == kTax ? TaxSide() : BookSide());
}

void TGroup::FixRateLife(Date date) {
    DepreciationSide book = BookSide();
    DepreciationSide tax = TaxSide();
    // Each side is fixed on its own copy with the same date, then both are written back.
    quillfen::FixRateLife(book, date);
    quillfen::FixRateLife(tax, date);
    SetBookSide(book);
    SetTaxSide(tax);
}

DepreciationSide TGroup::BookSide() const {
    DepreciationSide side;
    side.rate_type = fGroup_Book_Rate_Type;
    side.method = fGroup_Book_Method;
    side.rate = fGroup_Book_Rate;
    side.life = fGroup_Book_Life;
    side.convention = fGroup_Book_Calculated;
    return side;
}

DepreciationSide TGroup::TaxSide() const {
    DepreciationSide side;
    side.rate_type = fGroup_Tax_Rate_Type;
    side.method = fGroup_Tax_Method;
    side.rate = fGroup_Tax_Rate;
    side.life = fGroup_Tax_Life;
    side.convention = fGroup_Tax_Calculated;
    return side;
}

void TGroup::SetBookSide(const DepreciationSide& side) {
    fGroup_Book_Rate_Type = side.rate_type;
    fGroup_Book_Method = side.method;
    fGroup_Book_Rate = side.rate;
    fGroup_Book_Life = side.life;
    fGroup_Book_Calculated = side.convention;
}

void TGroup::SetTaxSide(const DepreciationSide& side) {
    fGroup_Tax_Rate_Type = side.rate_type;
    fGroup_Tax_Method = side.method;
    fGroup_Tax_Rate = side.rate;
    fGroup_Tax_Life = side.life;
    fGroup_Tax_Calculated = side.convention;
}

// The defaults are the group's two sides as they stand, without any derivation or check.
DepreciationDefaults GetDepreciationDefaultsFromGroup(const TGroup& group) {
    return {group.BookSide(), group.TaxSide()};
}

std::string GroupRateTypeName(int rate_type) {
    switch (rate_type) {
        case kRateTypeRateEntered:
            return "Rate (%)";
        case kRateTypeLifeEntered:
            return "Effective Life (Years)";
        default:
            return {};
    }
}

void ApplyGroupTypeLayout(TGroup& group) {
    // The type sets the methods that fit it. A software group's tax method is left alone because
    // saving replaces its tax side with the software pool, and an unknown type changes nothing.
    switch (group.fGroup_Type) {
        case kGroupGeneral:
        case kGroupMotorVehicles:
            group.fGroup_Book_Method = kMethodDiminishingValue;
            group.fGroup_Tax_Method = kMethodDiminishingValue;
            break;
        case kGroupBuildings:
            group.fGroup_Book_Method = kMethodNonDepreciable;
            group.fGroup_Tax_Method = kMethodNonDepreciable;
            break;
        case kGroupSoftware:
            group.fGroup_Book_Method = kMethodDiminishingValue;
            break;
        default:
            break;
    }
}

void DeriveGroupRateLife(TGroup& group) {
    DepreciationSide book = group.BookSide();
    DeriveSide(book);
    group.SetBookSide(book);
    // Software groups skip the tax side, which saving replaces.
    if (group.fGroup_Type != kGroupSoftware) {
        DepreciationSide tax = group.TaxSide();
        DeriveSide(tax);
        group.SetTaxSide(tax);
    }
}

std::vector<int64_t> GroupsNamed(CompanyFile& file, std::string_view name) {
    std::vector<int64_t> exact;
    std::vector<int64_t> alike;
    const std::string key = NameKey(name);
    auto st = file.Db().Prepare("SELECT Group_Seq, Group_Name FROM tblGroup ORDER BY Group_Seq");
    while (st.Step()) {
        const std::string stored = st.Text(1);
        // A group can land in both lists: exactly when the bytes are equal, alike when the keys
        // are equal.
        if (stored == name) exact.push_back(st.Int(0));
        if (NameKey(stored) == key) alike.push_back(st.Int(0));
    }
    // Exact matches win, and only without one do the trimmed, case-blind matches count: searching
    // "Plant" finds " plant " only when no group is named exactly "Plant".
    return exact.empty() ? alike : exact;
}

int64_t GroupAssetCount(CompanyFile& file, int64_t group_seq) {
    return file.Db().LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_Group_Seq = ?",
                                   group_seq);
}

RecordResult SaveGroup(CompanyFile& file, TGroup& group) {
    return SaveGroup(file, group, /*warn_short_lives=*/true);
}

RecordResult SaveGroup(CompanyFile& file, TGroup& group, bool warn_short_lives) {
    // A type with no name in GroupTypeName counts as not chosen.
    if (GroupTypeName(group.fGroup_Type).empty())
        return Refusal(file, "Please choose the group type.");
    const bool software = group.fGroup_Type == kGroupSoftware;
    // Deriving first lets the checks below see the rate or life worked out from the other figure;
    // the derived figures stay in group even when the save is refused.
    DeriveGroupRateLife(group);
    DepreciationSide book = group.BookSide();
    DepreciationSide tax = group.TaxSide();

    // What the fields refuse as they are typed, then their warnings, then OK's checks.
    std::string refusal = FieldRefusal(book);
    // The first refusal found stops the save; the tax side of a software group is never checked,
    // since it is replaced below.
    if (refusal.empty() && !software) refusal = FieldRefusal(tax);
    if (!refusal.empty()) return Refusal(file, refusal);
    // With warn_short_lives false no message is shown; the two-argument overload passes true.
    if (warn_short_lives) {
        WarnShortLife(file.prompter(), book);
        if (!software) WarnShortLife(file.prompter(), tax);
    }

    // The name is checked after the warnings, so a short-life message can appear before a
    // blank-name refusal.
    if (IsBlank(group.fGroup_Name)) return Refusal(file, "Asset Group Name cannot be left blank.");
    refusal = TextRefusal("tblGroup", "Group_Name", group.fGroup_Name);
    if (refusal.empty()) refusal = SideRefusal(book, "Book");
    if (refusal.empty() && !software) refusal = SideRefusal(tax, "Tax");
    if (!refusal.empty()) return Refusal(file, refusal);

    ClearUnusedRateLife(book);
    if (software) {
        // Software goes to the software pool for tax, which has no settings of its own.
        tax = DepreciationSide();
        tax.method = kMethodPooledSoftware;
        tax.rate_type = kRateTypeLifeEntered;
        tax.convention = kConventionDaily;
    } else {
        ClearUnusedRateLife(tax);
    }
    // Rates and lives are rounded to 2 decimals before they are stored.
    book.rate = TwoDecimals(book.rate);
    book.life = TwoDecimals(book.life);
    tax.rate = TwoDecimals(tax.rate);
    tax.life = TwoDecimals(tax.life);

    return WriteInTransaction(file, [&]() -> RecordResult {
        sql::Database& db = file.Db();
        // Constructed before any write; Done is reached only after every write succeeds, so a
        // refusal returned from inside the lambda never calls it.
        AssetListUpkeep upkeep(db);
        const bool is_new = group.fGroup_Seq == 0;
        std::string stored_name;
        // -1 matches no type, so for a new group the type-change check is skipped and the software
        // check below applies.
        int stored_type = -1;
        if (!is_new) {
            auto st = db.Prepare("SELECT Group_Name, Group_Type FROM tblGroup WHERE Group_Seq = ?",
                                 group.fGroup_Seq);
            if (!st.Step()) {
                return Refusal(file, "There is no asset group with the key " +
                                         std::to_string(group.fGroup_Seq) + ".");
            }
            stored_name = st.Text(0);
            stored_type = static_cast<int>(st.Int(1));
        }
        // A name kept as it was passes, so that a file which already holds a repeated
        // name can still be edited; no save adds another.
        if (is_new || NameKey(stored_name) != NameKey(group.fGroup_Name)) {
            // Reached for a new group, or when the name changed by more than case and surrounding
            // blanks. The group itself is skipped, and the first other match refuses, quoting that
            // group's stored name.
            for (int64_t other : GroupsNamed(file, group.fGroup_Name)) {
                if (other == group.fGroup_Seq) continue;
                const std::string other_name =
                    db.LookupString("SELECT Group_Name FROM tblGroup WHERE Group_Seq = ?", other);
                return Refusal(file, "There is already an Asset Group named " + other_name + ".");
            }
        }
        // Changing an existing group's type is refused only while assets refer to it; the count
        // runs only when the type differs.
        if (!is_new && stored_type != group.fGroup_Type &&
            GroupAssetCount(file, group.fGroup_Seq) > 0) {
            return Refusal(file, "This Asset Group has Assets and its type cannot be changed.");
        }
        // An existing software group stays editable in a year without the software pool; only
        // making a group software, whether new or changed, needs it.
        if (software && stored_type != kGroupSoftware && !file.State().Regime.SoftwarePool) {
            return Refusal(file,
                           "Software Development Expenditure groups are not available in this "
                           "financial year.");
        }

        constexpr std::string_view kColumns =
            "Group_Name, Group_Type, Group_Book_Method, Group_Book_Rate_Type, Group_Book_Life, "
            "Group_Book_Rate, Group_Book_Calculated, Group_Tax_Method, Group_Tax_Rate_Type, "
            "Group_Tax_Life, Group_Tax_Rate, Group_Tax_Calculated";
        if (is_new) {
            db.Execute("INSERT INTO tblGroup (" + std::string(kColumns) +
                           ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       group.fGroup_Name, group.fGroup_Type, book.method, book.rate_type, book.life,
                       book.rate, book.convention, tax.method, tax.rate_type, tax.life, tax.rate,
                       tax.convention);
            group.fGroup_Seq = db.LastInsertRowId();
            // The links prepared for the new group become its own.
            const int moved = db.Execute(
                "UPDATE tblGroupAcc SET GroupAcc_Group_Seq = ? WHERE GroupAcc_Group_Seq = 0",
                group.fGroup_Seq);
            // When no prepared links were moved, the default accounts are linked instead.
            if (moved == 0) LinkDefaultAccounts(db, group.fGroup_Seq);
        } else {
            db.Execute(
                "UPDATE tblGroup SET Group_Name = ?, Group_Type = ?, Group_Book_Method = ?, "
                "Group_Book_Rate_Type = ?, Group_Book_Life = ?, Group_Book_Rate = ?, "
                "Group_Book_Calculated = ?, Group_Tax_Method = ?, Group_Tax_Rate_Type = ?, "
                "Group_Tax_Life = ?, Group_Tax_Rate = ?, Group_Tax_Calculated = ? WHERE Group_Seq "
                "= ?",
                group.fGroup_Name, group.fGroup_Type, book.method, book.rate_type, book.life,
                book.rate, book.convention, tax.method, tax.rate_type, tax.life, tax.rate,
                tax.convention, group.fGroup_Seq);
            // Exact comparison: a rename that changes only case still updates the group's headings
            // in the asset list.
            if (stored_name != group.fGroup_Name) {
                db.Execute(
                    "UPDATE tblAssetList SET AssetList_Description = ?1, "
                    "AssetList_Asset_Description = ?1, AssetList_Parent_Asset_Name = ?1 "
                    "WHERE AssetList_Type = 'Group' AND AssetList_Group_Seq = ?2",
                    group.fGroup_Name, group.fGroup_Seq);
            }
        }
        upkeep.Done();
        // The stored sides are written back into group, so the caller sees the cleared, pooled and
        // rounded values.
        group.SetBookSide(book);
        group.SetTaxSide(tax);
        return {true, {}, group.fGroup_Seq};
    });
}

RecordResult DeleteGroup(CompanyFile& file, int64_t group_seq) {
    // The right is checked first, before any read or question.
    if (!file.State().Rights.CanDelete) return Refusal(file, kNoDeleteRight);
    TGroup group;
    if (group_seq == 0 || !group.LoadFromFile(file, group_seq)) {
        return Refusal(file,
                       "There is no asset group with the key " + std::to_string(group_seq) + ".");
    }
    // The asset check comes only after the question, inside the transaction, so assets added in
    // the meantime still block the delete.
    if (!file.prompter().Confirm("Do you want to delete Asset Group " + group.fGroup_Name + "?")) {
        return {false, {}, group_seq};
    }
    return WriteInTransaction(file, [&]() -> RecordResult {
        if (GroupAssetCount(file, group_seq) >= 1) {
            return Refusal(file, "This Asset Group has Assets and cannot be deleted.");
        }
        // No asset stands in it, so the tree has no row of it.
        AssetListUpkeep upkeep(file.Db());
        file.Db().Execute("DELETE FROM tblGroup WHERE Group_Seq = ?", group_seq);
        upkeep.Done();
        return {true, {}, group_seq};
    });
}

bool PrepareNewGroupAccounts(CompanyFile& file) {
    // Only whether the write succeeded is returned; a refusal's message is not.
    return WriteInTransaction(
               file,
               [&]() -> RecordResult {
                   // Links left under key 0 by an earlier unsaved group are dropped first, so the
                   // defaults are not linked twice.
                   file.Db().Execute("DELETE FROM tblGroupAcc WHERE GroupAcc_Group_Seq = 0");
                   LinkDefaultAccounts(file.Db(), 0);
                   return {true, {}, 0};
               })
        .ok;
}

std::vector<GroupAccount> ReadGroupAccounts(CompanyFile& file, int64_t group_seq) {
    std::vector<GroupAccount> accounts;
    auto st = file.Db().Prepare(kQryGroupAcc, group_seq);
    const RowReader row(st);
    while (st.Step()) {
        GroupAccount account;
        account.account_seq = row.Int("Account_Seq");
        account.number = row.Text("Account_Number");
        account.name = row.Text("Account_Name");
        account.type = static_cast<int>(row.Int("Account_Type"));
        account.account_class = static_cast<int>(row.Int("Account_Class"));
        accounts.push_back(std::move(account));
    }
    return accounts;
}

RecordResult ChangeGroupAccount(CompanyFile& file, int64_t group_seq, int64_t account_seq) {
    return WriteInTransaction(file, [&]() -> RecordResult {
        sql::Database& db = file.Db();
        auto st =
            db.Prepare("SELECT Account_Type FROM tblAccount WHERE Account_Seq = ?", account_seq);
        if (!st.Step()) {
            return Refusal(file,
                           "There is no account with the key " + std::to_string(account_seq) + ".");
        }
        // The new account replaces every link of the group whose account has the same type.
        const int64_t account_type = st.Int(0);
        const int changed = db.Execute(
            "UPDATE tblGroupAcc SET GroupAcc_Account_Seq = ? WHERE GroupAcc_Group_Seq = ? AND "
            "GroupAcc_Account_Seq IN (SELECT Account_Seq FROM tblAccount WHERE Account_Type = ?)",
            account_seq, group_seq, account_type);
        // Zero changed rows means the group had no account of that type, and the transaction's
        // result is a refusal.
        if (changed == 0) {
            return Refusal(file, "The asset group has no account of the type of this account.");
        }
        return {true, {}, group_seq};
    });
}

RecordResult ReplaceGroupAccount(CompanyFile& file, int64_t group_seq, int64_t from_account_seq,
                                 int64_t to_account_seq) {
    return WriteInTransaction(file, [&]() -> RecordResult {
        sql::Database& db = file.Db();
        if (db.LookupInteger("SELECT COUNT(*) FROM tblAccount WHERE Account_Seq = ?",
                             to_account_seq) == 0) {
            return Refusal(file, "There is no account with the key " +
                                     std::to_string(to_account_seq) + ".");
        }
        // Refused when the target is already linked, so this call never gives the group the same
        // account twice.
        if (db.LookupInteger("SELECT COUNT(*) FROM tblGroupAcc WHERE GroupAcc_Group_Seq = ? AND "
                             "GroupAcc_Account_Seq = ?",
                             group_seq, to_account_seq) > 0) {
            return Refusal(file, "The asset group already posts to this account.");
        }
        const int changed = db.Execute(
            "UPDATE tblGroupAcc SET GroupAcc_Account_Seq = ? WHERE GroupAcc_Group_Seq = ? AND "
            "GroupAcc_Account_Seq = ?",
            to_account_seq, group_seq, from_account_seq);
        // from_account_seq must be one of the group's links.
        if (changed == 0) return Refusal(file, "The asset group does not post to that account.");
        return {true, {}, group_seq};
    });
}

std::vector<GroupListRow> ReadGroupList(CompanyFile& file) {
    std::vector<GroupListRow> rows;
    auto st = file.Db().Prepare(kQryGroupList);
    const RowReader row(st);
    while (st.Step()) {
        GroupListRow out;
        ReadGroup(row, out.group);
        // The name comes from GroupTypeName and is empty for an unknown type.
        out.type_name = GroupTypeName(out.group.fGroup_Type);
        rows.push_back(std::move(out));
    }
    return rows;
}

}  // namespace quillfen
