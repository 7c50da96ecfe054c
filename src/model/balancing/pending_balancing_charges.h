#pragma once
// "Pending Balancing Charges": the charges left by disposals whose offsets are not yet
// settled, one per disposed asset and due date, and settling one of them: the offsets
// allocated in the "Balancing Charge" window go to their receiving assets and what is
// not offset is taxed now, each as a "Balancing Charge" transaction with its journal
// and history lines and its tblBalance row.

#include <cstdint>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "model/balancing/balancing_charge_window.h"

namespace quillfen {

class CompanyFile;

struct PendingBalancingCharge {
    int64_t sold_seq = 0;
    std::string sold_id;  // as stored: formatted
    std::string description;
    int64_t group_seq = 0;
    Date date_sold;
    Money amount;  // the pending sum of its rows
    Date due_date;
    int transaction_type = 0;  // of the disposal: 3 or 4
};

// The list, earliest due date first (then by asset ID).
std::vector<PendingBalancingCharge> ReadPendingBalancingCharges(CompanyFile& file);

// The window that settles the charge: its whole amount to offset, no rows yet (its
// OK empties the scratch allocation before writing its own).
BalancingChargeWindow OpenSettlement(CompanyFile& file, const PendingBalancingCharge& charge);

struct BalancingSettlement {
    BalancingChargeOutcome outcome;     // a refusal of the window's OK
    std::vector<int64_t> transactions;  // the "Balancing Charge" transactions written
    Money this_year;
    Money next_year;  // stays pending
    Money remainder;  // taxed now
};

// "&OK" of the settling window and the postings that follow, as one database
// transaction: a refusal or a failing statement leaves the file as it was (a failure
// throws sql::SqlError after the rollback).
BalancingSettlement SettleBalancingCharge(CompanyFile& file, const PendingBalancingCharge& charge,
                                          BalancingChargeWindow& window);

}  // namespace quillfen
