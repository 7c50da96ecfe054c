#pragma once
// A company file for the year 1 July 2023 - 30 June 2024 with one asset ready for a
// transaction, and readers for what a posting leaves in the file: its journal lines
// (with the account each slot gave) and history lines, and every row of the tables a
// posting or a deletion touches.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "transactions/transaction.h"
#include "transactions/transaction_types.h"
#include "unit/model/asset_fixture.h"

namespace quillfen::test {

// The accounts of the template company file's slots: the group's accounts (1, 3, 7),
// the defaults of types 2 to 15 (the account of the same number) and 19 to 31 (eight
// slots up), and the pools' accounts.
inline int64_t TemplateAccountOfSlot(int slot) {
    switch (slot) {
        case 16: case 19: case 22: return 5;  // the pools share one private-use account
        case 17: return 4;
        case 18: return 32;
        case 20: return 16;
        case 21: return 33;
        case 23: return 17;
        case 24: return 34;
        default: return slot >= 27 ? slot - 8 : slot;
    }
}

// One journal line as the list shows it: side, order, slot (by its account), debit,
// credit, divider and depreciation flags.
struct PostedLine {
    int side = 0;
    int order = 0;
    int slot = 0;
    const char* debit = "0";
    const char* credit = "0";
    bool divider = false;
    bool depreciation = false;
};

inline std::string LineText(int side, int order, int64_t account, Money debit, Money credit,
                            bool divider, bool depreciation, Date date) {
    return std::string(side == 0 ? "book" : "tax") + " #" + std::to_string(order) + " @" +
           date.ToDisplay() + " acct " +
           std::to_string(account) + " DR " + debit.ToFixedString(2) + " CR " +
           credit.ToFixedString(2) + (divider ? " divider" : "") +
           (depreciation ? " depreciation" : "") +
           // Amounts finer than cents would be a fault of their own.
           (RoundToCents(debit) != debit || RoundToCents(credit) != credit ? " (sub-cent)" : "");
}

inline std::string Expected(const PostedLine& l, Date date) {
    return LineText(l.side, l.order, l.slot == 0 ? 0 : TemplateAccountOfSlot(l.slot),
                    *Money::Parse(l.debit), *Money::Parse(l.credit), l.divider, l.depreciation,
                    date);
}

struct PostedHistory {
    const char* description;
    const char* book = "0";
    const char* tax = "0";
    bool revalue = false;
};

inline std::string HistoryText(const std::string& description, Date date, Money book, Money tax,
                               bool revalue) {
    return description + " @" + date.ToDisplay() + " book " + book.ToFixedString(2) + " tax " +
           tax.ToFixedString(2) + (revalue ? " revalue" : "");
}

class PostingTest : public AssetFileTest {
  public:
    // An office desk in service since 1 August 2021, costing $1,000.
    int64_t AddDesk(Date purchased = D(2021, 8, 1)) {
        return AddAsset(kOfficeEquipment, "Desk", Dollars(1'000), purchased);
    }

    // A transaction on the stored asset with its group's and the default accounts, the
    // way the transaction screen loads one.
    std::unique_ptr<TTransaction> Load(int64_t asset_seq) {
        auto t = std::make_unique<TTransaction>(file_);
        EXPECT_TRUE(t->fAsset.LoadFromFileForTransaction(asset_seq, true));
        t->Slots().LoadDefaultAccounts(Db());
        t->Slots().LoadGroupAccounts(Db(), t->fAsset.fAsset_Group_Seq);
        return t;
    }

    std::vector<std::string> JournalLines(int64_t transaction_seq) {
        std::vector<std::string> out;
        auto st = Db().Prepare(
            "SELECT Journal_Book_Tax, Journal_Order, Journal_Account_Seq, Journal_DR, "
            "Journal_CR, Journal_Divider, Journal_Depreciation, Journal_Date FROM tblJournal "
            "WHERE Journal_Transaction_Seq = ? ORDER BY Journal_Book_Tax, Journal_Seq",
            transaction_seq);
        while (st.Step()) {
            out.push_back(LineText(static_cast<int>(st.Int(0)), static_cast<int>(st.Int(1)),
                                   st.Int(2), st.GetMoney(3), st.GetMoney(4), st.GetBool(5),
                                   st.GetBool(6), st.GetDate(7)));
        }
        return out;
    }

    std::vector<std::string> HistoryLines(int64_t transaction_seq) {
        std::vector<std::string> out;
        auto st = Db().Prepare(
            "SELECT History_Description, History_Date, History_Book, History_Tax, "
            "History_Revalue FROM tblHistory WHERE History_Transaction_Seq = ? "
            "ORDER BY History_Seq",
            transaction_seq);
        while (st.Step()) {
            out.push_back(HistoryText(st.Text(0), st.GetDate(1), st.GetMoney(2), st.GetMoney(3),
                                      st.GetBool(4)));
        }
        return out;
    }

    // Debits less credits of one side of a transaction.
    Money SideImbalance(int64_t transaction_seq, int side) {
        return Db().LookupCurrency(
            "SELECT SUM(Journal_DR) - SUM(Journal_CR) FROM tblJournal WHERE "
            "Journal_Transaction_Seq = ? AND Journal_Book_Tax = ?",
            transaction_seq, side);
    }

    // Every row of the tables a posting or a deletion writes, in a fixed order.
    std::vector<std::string> FileRows() {
        std::vector<std::string> out;
        for (const char* table :
             {"tblTransaction", "tblJournal", "tblHistory", "tblAsset", "tblAssetList",
              "tblPrivateUse", "tblBalance", "tblPoolJournal", "tblAssetListState"}) {
            std::vector<std::string> rows;
            auto st = Db().Prepare(std::string("SELECT * FROM ") + table);
            while (st.Step()) {
                std::string row = table;
                for (int i = 0; i < st.ColumnCount(); ++i) {
                    row += "|" + st.ColumnName(i) + "=" + (st.IsNull(i) ? "NULL" : st.Text(i));
                }
                rows.push_back(row);
            }
            std::sort(rows.begin(), rows.end());
            out.insert(out.end(), rows.begin(), rows.end());
        }
        return out;
    }
};

}  // namespace quillfen::test
