#pragma once
// The kinds of transaction an asset can carry: their codes (Transaction_Type) and the
// names shown in the type list and stored as the description when the user gives no
// note. A chosen list entry is turned back into its code by its exact name.

#include <string>
#include <string_view>

namespace quillfen {

enum TransactionTypeCode : int {
    kTranGeneralLedgerJournal = 0,
    kTranAcquisition = 1,
    kTranAssignLowValuePool = 2,
    kTranVoluntaryDisposal = 3,
    kTranInvoluntaryDisposal = 4,
    kTranLowValuePoolDisposal = 5,
    kTranWriteOff = 6,
    kTranRevalue = 7,
    kTranDepreciation = 8,
    kTranBalancingCharge = 9,
    kTranEoyPoolDepreciation = 10,
    kTranAssignGeneralPool = 11,
    kTranAssignLongLifePool = 12,
    kTranAssignSoftwarePool = 13,
    kTranEoyGeneralPoolDepreciation = 14,
    kTranEoyLongLifePoolDepreciation = 15,
    kTranEoySoftwarePoolDepreciation = 16,
    kTranGeneralPoolDisposal = 17,
    kTranLongLifePoolDisposal = 18,
    kTranCostAdjustment = 20,
    kTranPoolPrivateUseAdjustment = 21,
    kTranPooledCostAdjustment = 22,
    kTranChangePrivateUse = 23,
    kTranAdjustment = 24,
    kTranPoolAdjustment = 25,
    kTranFreeze = 26,
    kTranUnfreeze = 27,
    kTranRemoveFromLowValuePool = 28,
    kTranRemoveFromGroup = 30,
    kTranMoveIntoGroup = 31,
    kTranChangeGroup = 41,
};

// The type's name; empty for a code that has none in the table (10, 14, 15, 16 and
// the unused codes).
std::string TransactionTypeText(int type);
// The code of an exact name (case included); 0 when no type has it.
int TransactionTypeFromText(std::string_view name);

// The descriptions the end of year writes for the pool depreciation types.
std::string EoyPoolDepreciationDescription(int type);

}  // namespace quillfen
