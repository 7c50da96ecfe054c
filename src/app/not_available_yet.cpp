/*
 * Answers whether a menu command is on the list of commands not built yet, and makes the message
 * shown when one is chosen.
 */
#include "app/not_available_yet.h"

#include <set>

namespace quillfen::app {

bool NotAvailableYet(MenuCommand command) {
    using C = MenuCommand;
    // Built once, on the first call, and shared by every later call.
    static const std::set<MenuCommand> kNotYet = {
        // File
        C::ImportAccounts,
        C::ImportAssets,
        C::ImportServiceLog,
        C::ImportGroups,
        C::ImportCards,
        C::ImportCustomLists,
        C::ImportBulkWriteOff,
        C::ImportDisplayLog,
        C::ImportTransitional,
        C::ImportBookOWDV,
        C::ExportAccounts,
        C::ExportAssets,
        C::ExportDepreciationJournals,
        C::ExportServiceLog,
        C::ExportGroups,
        C::ExportCards,
        C::ExportCustomLists,
        C::ExportLocationBarcodes,
        C::ExportAssetBarcodes,
        // Setup
        C::Preferences,
        C::CheckForUpdates,
        C::SetRatesBefore1999,
        // Reports
        C::EditSelectedBarcodes,
        C::BarcodeLabelProperties,
        C::PrintLocationBarcodes,
        // Command Centre
        C::ServiceLog,
        C::LowValuePool,
        C::InsurancePolicies,
        C::ReviewBarcodes,
        C::OnlineSynchronisation,
        C::ReconcileAssets,
        // Maintenance
        C::FixEoyBug,
        C::FixLvpAssets,
        C::ConvertMonthlyToFullMonth,
        C::CheckRateLife,
        C::RecalculateRevaluationHistory,
        C::FixZeroRates,
        C::CheckHistoryRecords,
        C::FixMissingHistoryRecords,
    };
    // A set holds each command at most once, so count is 0 or 1.
    return kNotYet.count(command) > 0;
}

QString NotAvailableYetMessage(const QString& what) {
    // For "Preferences" this gives "Preferences is not available yet."
    return QStringLiteral("%1 is not available yet.").arg(what);
}

}  // namespace quillfen::app
