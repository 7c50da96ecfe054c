#pragma once
// Asset groups (tblGroup): every detail asset belongs to one. A group gives new assets
// their book and tax depreciation settings, its type decides the tax methods offered,
// and it owns the general-ledger accounts its journals post to (tblGroupAcc).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "data/company_file.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/records/record_result.h"

namespace quillfen {

inline constexpr int kBook = 0;
inline constexpr int kTax = 1;

class TGroup {
  public:
    int64_t fGroup_Seq = 0;
    std::string fGroup_Name;
    int fGroup_Book_Rate_Type = kRateTypeLifeEntered;
    int fGroup_Book_Method = kMethodNotChosen;
    double fGroup_Book_Life = 0;
    double fGroup_Book_Rate = 0;
    int fGroup_Book_Calculated = kConventionNotChosen;
    int fGroup_Tax_Rate_Type = kRateTypeLifeEntered;
    int fGroup_Tax_Method = kMethodNotChosen;
    double fGroup_Tax_Life = 0;
    double fGroup_Tax_Rate = 0;
    int fGroup_Tax_Calculated = kConventionNotChosen;
    int fGroup_Type = kGroupGeneral;

    void Clear();
    // Key 0 clears without reading; false when the group is not there (cleared) or
    // cannot be read. Rates and lives come back to 4 decimals.
    bool LoadFromFile(CompanyFile& file, int64_t group_seq);

    std::string GetAsText() const { return fGroup_Name; }
    // The name for a caption, where a single "&" would underline the next letter.
    std::string GetAsLabel() const;

    // Whether one side (kBook or kTax) is complete enough to depreciate: Diminishing
    // Value and Prime Cost need a convention, a life and a rate; Non Depreciable and
    // Full Depn at Purchase need nothing; no method or a pool is incomplete.
    bool GetGroupDepreciationOK(int book_tax = kBook) const;
    // Derives the rate from the life (or the life from the rate) on both sides.
    void FixRateLife(Date date);

    DepreciationSide BookSide() const;
    DepreciationSide TaxSide() const;
    void SetBookSide(const DepreciationSide& side);
    void SetTaxSide(const DepreciationSide& side);
};

// A group's settings in the form an asset takes them.
struct DepreciationDefaults {
    DepreciationSide book;
    DepreciationSide tax;
};
DepreciationDefaults GetDepreciationDefaultsFromGroup(const TGroup& group);

// The group screen's choice texts of the rate type: "Rate (%)" and "Effective Life
// (Years)"; empty otherwise.
std::string GroupRateTypeName(int rate_type);

// A newly chosen type sets the methods it starts with: General both Diminishing Value,
// Buildings both Non Depreciable, Motor Vehicles both Diminishing Value, Software the
// book method Diminishing Value (its tax side is always the software pool).
void ApplyGroupTypeLayout(TGroup& group);

// Derives rate from life or life from rate on the sides that use Diminishing Value or
// Prime Cost, as the group screen does while typing: Diminishing Value at 200 whatever
// the date; a life too short for its method leaves the rate as it was.
void DeriveGroupRateLife(TGroup& group);

// The groups a name typed by a person names: those of exactly that name, else those
// whose names match it ignoring case and surrounding blanks. Saving keeps names apart
// in that sense, so more than one key comes back only from a file written before.
// Throws sql::SqlError when the file cannot be read.
std::vector<int64_t> GroupsNamed(CompanyFile& file, std::string_view name);

// The number of assets in the group.
int64_t GroupAssetCount(CompanyFile& file, int64_t group_seq);

// Saves a group (key 0 adds one) with the group screen's checks, in one transaction.
// Rates and lives are derived first; a side that is Non Depreciable keeps no rate or
// life; a software group's tax side is the software pool. A new group takes the
// accounts prepared for it (PrepareNewGroupAccounts), else the default accounts. A
// group that assets use keeps its type. Renaming a group renames its headings in the
// asset list. Short lives are warned about through the prompter. A name that another
// group has, ignoring case and surrounding blanks, is refused.
RecordResult SaveGroup(CompanyFile& file, TGroup& group);

// Asks, then deletes the group unless assets use it. Its account links stay: journals
// of the year may still post to them.
RecordResult DeleteGroup(CompanyFile& file, int64_t group_seq);

// The links of a group being created are kept under group key 0 until it is saved:
// this replaces them by the default accounts of types 1, 3 and 7.
bool PrepareNewGroupAccounts(CompanyFile& file);

// The accounts a group posts to, by account type (group key 0: those of a group
// being created).
inline constexpr std::string_view kQryGroupAcc =
    "SELECT * FROM tblGroupAcc "
    "INNER JOIN tblAccount ON tblGroupAcc.GroupAcc_Account_Seq = tblAccount.Account_Seq "
    "WHERE GroupAcc_Group_Seq = ? ORDER BY tblAccount.Account_Type";

struct GroupAccount {
    int64_t account_seq = 0;
    std::string number;
    std::string name;
    int type = 0;
    int account_class = 0;
};
// Throws sql::SqlError when the file cannot be read.
std::vector<GroupAccount> ReadGroupAccounts(CompanyFile& file, int64_t group_seq);

// Links the group to another account in place of its account of the same type.
RecordResult ChangeGroupAccount(CompanyFile& file, int64_t group_seq, int64_t account_seq);

// The repair form, offered in maintenance mode: the group's link to one account is
// moved to another account of any type. The group never links to one account twice.
RecordResult ReplaceGroupAccount(CompanyFile& file, int64_t group_seq, int64_t from_account_seq,
                                 int64_t to_account_seq);

inline constexpr std::string_view kQryGroupList =
    "SELECT * FROM tblGroup ORDER BY Group_Name, Group_Seq";

struct GroupListRow {
    TGroup group;
    std::string type_name;  // the list's name of the type
};
// Throws sql::SqlError when the file cannot be read.
std::vector<GroupListRow> ReadGroupList(CompanyFile& file);

}  // namespace quillfen
