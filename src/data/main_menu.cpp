/*
 * Holds the main window's menus as one flat list of entries. Each entry names the menu it sits in
 * and its caption, and either a command, with an optional window name, or a submenu to open. Menus
 * are linked only by id: the bar entry whose submenu is M::File opens the menu made of all entries
 * whose menu is M::File. The list is built once on first use and shared. The two MenuEntryOf
 * lookups scan it in order to find the entry for a command or for a submenu.
 */
#include "data/main_menu.h"

#include <stdexcept>

namespace quillfen {
namespace {

using C = MenuCommand;
using M = MenuId;

// An entry that opens a submenu. Its command is empty, so the command lookup never finds it, and
// its window name is empty.
MenuEntry Sub(M menu, std::string_view caption, M submenu, bool separator = false) {
    return {menu, caption, std::nullopt, submenu, {}, separator};
}
// An entry that runs a command. Its submenu is empty, so the submenu lookup never finds it, and no
// window name is given.
MenuEntry Cmd(M menu, std::string_view caption, C command, bool separator = false) {
    return {menu, caption, command, std::nullopt, {}, separator};
}
// Like Cmd, but it also carries a window name. Several commands share one window name: both
// Journals commands name "Journal List", and ReviewBarcodes and EditSelectedBarcodes both name
// "Edit Selected Barcodes".
MenuEntry Win(M menu, std::string_view caption, C command, std::string_view window,
              bool separator = false) {
    return {menu, caption, command, std::nullopt, window, separator};
}

// Entries of one menu appear in the order they are listed here. The character after '&' in a
// caption is the menu's access-key letter. The final bool sets the entry's separator field, passed
// through from the helpers.
std::vector<MenuEntry> BuildEntries() {
    // Each command and each submenu id is meant to appear in only one entry, because the lookups
    // return the first match. Submenu entries may follow their parent at once, as the Reports
    // barcode entries do, or come later, as the File Import and Export entries do.
    return {
        Sub(M::Bar, "&File", M::File),
        Sub(M::Bar, "&Edit", M::Edit),
        Sub(M::Bar, "&Setup", M::Setup),
        Sub(M::Bar, "&Reports", M::Reports),
        Sub(M::Bar, "&Command Centre", M::CommandCentre),
        Sub(M::Bar, "&Tools", M::Tools),
        Sub(M::Bar, "&Maintenance", M::Maintenance),
        Sub(M::Bar, "&Help", M::Help),

        Cmd(M::File, "&New", C::New),
        Cmd(M::File, "&Open", C::Open),
        Cmd(M::File, "Close &Window", C::CloseWindow, true),
        Win(M::File, "&Print", C::Print, "Reports", true),
        Cmd(M::File, "Print Se&tup", C::PrintSetup),
        Cmd(M::File, "&Backup", C::Backup, true),
        Cmd(M::File, "&Restore", C::Restore),
        Cmd(M::File, "Start New &Year", C::StartNewYear, true),
        Sub(M::File, "Import Data", M::FileImport, true),
        Sub(M::File, "Export Data", M::FileExport),
        Cmd(M::File, "E&xit", C::Exit, true),

        Cmd(M::FileImport, "Acc&ounts", C::ImportAccounts),
        Cmd(M::FileImport, "&Assets", C::ImportAssets),
        Cmd(M::FileImport, "&Service Log Entries", C::ImportServiceLog),
        Cmd(M::FileImport, "Asset &Groups", C::ImportGroups),
        Cmd(M::FileImport, "&Cards", C::ImportCards),
        Cmd(M::FileImport, "Custom Lists", C::ImportCustomLists),
        Cmd(M::FileImport, "Import Bulk Write-off Transactions", C::ImportBulkWriteOff),
        Cmd(M::FileImport, "Display &Import Log File", C::ImportDisplayLog, true),
        Cmd(M::FileImport, "Import Data from QF Pro (2002-03) Transitional Assistant",
            C::ImportTransitional, true),
        Cmd(M::FileImport, "Import Book OWDV", C::ImportBookOWDV, true),

        Cmd(M::FileExport, "Acc&ounts", C::ExportAccounts),
        Cmd(M::FileExport, "&Assets", C::ExportAssets),
        Cmd(M::FileExport, "Depreciation &Journals", C::ExportDepreciationJournals),
        Cmd(M::FileExport, "&Service Log Entries", C::ExportServiceLog),
        Cmd(M::FileExport, "Asset &Groups", C::ExportGroups),
        Cmd(M::FileExport, "&Cards", C::ExportCards),
        Cmd(M::FileExport, "Custom Lists", C::ExportCustomLists),
        Cmd(M::FileExport, "&Location Barcode File", C::ExportLocationBarcodes, true),
        Cmd(M::FileExport, "Ass&et Barcode File", C::ExportAssetBarcodes),

        Cmd(M::Edit, "Cu&t", C::Cut),
        Cmd(M::Edit, "&Copy", C::Copy),
        Cmd(M::Edit, "&Paste", C::Paste),
        Cmd(M::Edit, "Clea&r", C::Clear),
        Cmd(M::Edit, "&Delete Something", C::DeleteSomething, true),

        Win(M::Setup, "&Accounts List", C::AccountsList, "Account List"),
        Win(M::Setup, "Company &Information", C::CompanyInformation, "Company Information"),
        Cmd(M::Setup, "Low-Value &Pool Information", C::PoolInformation),
        Win(M::Setup, "&Custom Field and List Names", C::CustomFieldNames,
            "Custom Field and List Names", true),
        Win(M::Setup, "Custom Lists", C::CustomLists, "Custom Lists"),
        Win(M::Setup, "&Tax Code List", C::TaxCodeList, "Tax Code List", true),
        Win(M::Setup, "&Preferences", C::Preferences, "Preferences", true),
        Cmd(M::Setup, "Check for program updates", C::CheckForUpdates),
        Cmd(M::Setup, "Set Rates for Assets purchased before 21/9/1999", C::SetRatesBefore1999,
            true),

        Win(M::Reports, "&Index to Reports", C::IndexToReports, "Reports"),
        Sub(M::Reports, "&Barcodes", M::ReportsBarcodes, true),
        Win(M::ReportsBarcodes, "&Edit Selected Barcodes", C::EditSelectedBarcodes,
            "Edit Selected Barcodes"),
        Cmd(M::ReportsBarcodes, "&Barcode Labels Properties", C::BarcodeLabelProperties),
        Cmd(M::ReportsBarcodes, "Print Barcodes for &Location", C::PrintLocationBarcodes),

        Sub(M::CommandCentre, "&Acquisitions", M::Acquisitions),
        Sub(M::CommandCentre, "&Transactions", M::Transactions),
        Sub(M::CommandCentre, "&Asset Count", M::AssetCount),
        Sub(M::CommandCentre, "&Card File", M::CardFile),

        Win(M::Acquisitions, "Asset &List", C::AssetList, "Asset List"),
        Win(M::Acquisitions, "Ser&vice Log", C::ServiceLog, "View Service Log"),
        Win(M::Acquisitions, "Low-Value &Pool", C::LowValuePool, "Asset Pools"),
        Cmd(M::Acquisitions, "&Insurance Policies", C::InsurancePolicies),
        Win(M::Acquisitions, "Asset &Groups", C::AssetGroups, "Asset Group List"),
        Win(M::Acquisitions, "&Journals", C::AcquisitionJournals, "Journal List"),

        Win(M::Transactions, "Assets T&ransactions", C::AssetTransactions, "Asset Transaction"),
        Win(M::Transactions, "Tra&nsaction List", C::TransactionList, "Transaction List"),
        Win(M::Transactions, "Pending &Balancing Charge", C::PendingBalancingCharge,
            "Pending Balancing Charges"),
        Win(M::Transactions, "&Journals", C::TransactionJournals, "Journal List"),

        Win(M::AssetCount, "Review and Print Barcodes", C::ReviewBarcodes,
            "Edit Selected Barcodes"),
        Cmd(M::AssetCount, "Online Synchronisation", C::OnlineSynchronisation),
        Cmd(M::AssetCount, "&Reconcile Assets", C::ReconcileAssets),

        Win(M::CardFile, "C&ards", C::Cards, "View Card File"),
        Win(M::CardFile, "I&dentifiers", C::Identifiers, "Identifiers"),

        Cmd(M::Help, "User Guide", C::UserGuide),
        Cmd(M::Help, "Help &Overview", C::HelpOverview),
        Cmd(M::Help, "Online Help Centre", C::OnlineHelpCentre),
        Cmd(M::Help, "&About Quillfen Pro", C::About, true),

        Cmd(M::Maintenance, "Fix build 2019.8.0.42 EOY bug", C::FixEoyBug),
        Cmd(M::Maintenance, "Fix LVP Assets", C::FixLvpAssets),
        Cmd(M::Maintenance, "Fix Pool Balances", C::FixPoolBalances),
        Cmd(M::Maintenance, "Move Assets from Long Life to General Pool @ BRIX",
            C::MoveLongLifeToGeneral),
        Cmd(M::Maintenance,
            "Convert Assets with Monthly starting on the first day of month to Full Month",
            C::ConvertMonthlyToFullMonth),
        Cmd(M::Maintenance, "Check Rate - Life", C::CheckRateLife),
        Cmd(M::Maintenance, "Re-calculate Asset Revaluation history values",
            C::RecalculateRevaluationHistory),
        Cmd(M::Maintenance, "Fix Zero Rates after Life Change", C::FixZeroRates),
        Sub(M::Maintenance, "Compact and Repair", M::MaintenanceCompact, true),
        Cmd(M::Maintenance, "Find History Data Files", C::FindHistoryDataFiles, true),
        Cmd(M::Maintenance, "Check History Records", C::CheckHistoryRecords),
        Cmd(M::Maintenance, "Fix Missing History Records", C::FixMissingHistoryRecords),

        Cmd(M::MaintenanceCompact, "This Company File", C::CompactThisFile),
        Cmd(M::MaintenanceCompact, "Another Company File", C::CompactAnotherFile),
    };
}

}  // namespace

// Hands out the one shared list, which every lookup scans.
const std::vector<MenuEntry>& MainMenuEntries() {
    // A function-local static is built on the first call, with initialisation the language makes
    // thread-safe. The returned reference stays valid for the rest of the program, so callers may
    // hold entries by reference.
    static const std::vector<MenuEntry> entries = BuildEntries();
    return entries;
}

// Takes the first entry whose command equals the one asked for. An entry without a command
// compares unequal, so submenu entries are passed over.
const MenuEntry& MenuEntryOf(MenuCommand command) {
    for (const MenuEntry& e : MainMenuEntries()) {
        if (e.command == command) return e;
    }
    // Reaching this means the command enum and the entry list disagree, which is a program error
    // rather than a user error.
    throw std::logic_error("a menu command without an entry");
}

// Gives the entry that opens the submenu, not the submenu's own items. M::FileImport gives the
// "Import Data" entry in the File menu.
const MenuEntry& MenuEntryOf(MenuId submenu) {
    for (const MenuEntry& e : MainMenuEntries()) {
        if (e.submenu == submenu) return e;
    }
    // M::Bar has no entry that opens it, so asking for it throws here, as any id missing from the
    // list does.
    throw std::logic_error("a menu without an entry");
}

}  // namespace quillfen
