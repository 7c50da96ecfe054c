// Whether an asset is frozen at a date and how many days of the year it was, from its
// freeze and unfreeze transactions.

#include <gtest/gtest.h>

#include "model/depreciation/depreciation_engine.h"
#include "model/runs/frozen_state.h"
#include "unit/model/run_fixture.h"

namespace quillfen {
namespace {

using test::D;

using Change = std::pair<int, Date>;
constexpr int F = kTransactionFreeze;
constexpr int U = kTransactionUnfreeze;

class FrozenStateTest : public test::RunFileTest {};

// The year runs from 1 July 2023. A freeze counts from the day after it, an unfreeze
// up to and including its own day. The changes are entered in the order given, which
// is not always their date order.
TEST_F(FrozenStateTest, DaysFrozen) {
    struct Case {
        const char* name;
        bool frozen_at_start;
        std::vector<Change> changes;
        Date to;
        int days;
    };
    const std::vector<Case> cases = {
        {"never frozen", false, {}, D(2024, 6, 30), 0},
        {"frozen all year", true, {}, D(2024, 6, 30), 366},
        {"frozen at start, thawed 31/7", true, {{U, D(2023, 7, 31)}}, D(2024, 6, 30), 31},
        // 1/8 - 31/8 and 1/10 - 31/10.
        {"freeze, unfreeze, freeze",
         false,
         {{U, D(2023, 8, 31)}, {F, D(2023, 9, 30)}, {F, D(2023, 7, 31)}},
         D(2023, 10, 31),
         62},
        // A second freeze in a row changes nothing: 1/8 - 30/9.
        {"freeze twice, then unfreeze",
         false,
         {{F, D(2023, 7, 31)}, {F, D(2023, 8, 31)}, {U, D(2023, 9, 30)}},
         D(2024, 6, 30),
         61},
        {"unfreeze of a thawed asset", false, {{U, D(2023, 8, 31)}}, D(2024, 6, 30), 0},
        {"frozen on the date itself", false, {{F, D(2023, 10, 31)}}, D(2023, 10, 31), 0},
        {"changes after the date ignored",
         false,
         {{F, D(2023, 7, 31)}, {U, D(2024, 1, 31)}},
         D(2023, 8, 31),
         31},
        {"changes before the year ignored", false, {{F, D(2023, 6, 1)}}, D(2024, 6, 30), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t seq = AddAsset(test::kOfficeEquipment, c.name);
        for (const auto& [type, date] : c.changes) AddTransaction(seq, type, date);
        EXPECT_EQ(DaysFrozen(file_, seq, c.frozen_at_start, c.to), c.days);
    }
}

TEST_F(FrozenStateTest, IsFrozenAtTakesTheLatestChange) {
    const int64_t seq = AddAsset(test::kOfficeEquipment, "Desk");
    const int64_t other = AddAsset(test::kOfficeEquipment, "Chair");
    AddTransaction(seq, U, D(2023, 9, 30));
    AddTransaction(seq, F, D(2023, 8, 31));
    // On one day the later entry decides.
    AddTransaction(seq, U, D(2023, 11, 30));
    AddTransaction(seq, F, D(2023, 11, 30));
    AddTransaction(other, U, D(2023, 7, 15));

    struct Case {
        Date date;
        bool frozen_at_start;
        bool frozen;
    };
    for (const Case& c : {Case{D(2023, 8, 30), false, false}, Case{D(2023, 8, 30), true, true},
                          Case{D(2023, 8, 31), false, true}, Case{D(2023, 9, 29), false, true},
                          Case{D(2023, 9, 30), true, false}, Case{D(2023, 11, 30), false, true}}) {
        SCOPED_TRACE(c.date.ToDisplay());
        EXPECT_EQ(IsFrozenAt(file_, seq, c.frozen_at_start, c.date), c.frozen);
    }
    EXPECT_TRUE(IsFrozenAt(file_, other, true, D(2023, 7, 14)));
    EXPECT_FALSE(IsFrozenAt(file_, other, true, D(2023, 7, 15)));
}

}  // namespace
}  // namespace quillfen
