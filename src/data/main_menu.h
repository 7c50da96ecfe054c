#pragma once
// The main window's menu bar: every menu, submenu and command in order, with its
// caption and, for a command that shows a screen, the caption of that screen. The
// desktop builds its menus from this table; which entries show and which are enabled
// is worked out by MainMenuState.

#include <optional>
#include <string_view>
#include <vector>

namespace quillfen {

enum class MenuId {
    Bar,  // the menu bar itself
    File,
    FileImport,
    FileExport,
    Edit,
    Setup,
    Reports,
    ReportsBarcodes,
    CommandCentre,
    Acquisitions,
    Transactions,
    AssetCount,
    CardFile,
    Tools,
    Help,
    Maintenance,
    MaintenanceCompact,
};

enum class MenuCommand {
    // File
    New,
    Open,
    CloseWindow,
    Print,
    PrintSetup,
    Backup,
    Restore,
    StartNewYear,
    ImportAccounts,
    ImportAssets,
    ImportServiceLog,
    ImportGroups,
    ImportCards,
    ImportCustomLists,
    ImportBulkWriteOff,
    ImportDisplayLog,
    ImportTransitional,
    ImportBookOWDV,
    ExportAccounts,
    ExportAssets,
    ExportDepreciationJournals,
    ExportServiceLog,
    ExportGroups,
    ExportCards,
    ExportCustomLists,
    ExportLocationBarcodes,
    ExportAssetBarcodes,
    Exit,
    // Edit
    Cut,
    Copy,
    Paste,
    Clear,
    DeleteSomething,
    // Setup
    AccountsList,
    CompanyInformation,
    PoolInformation,
    CustomFieldNames,
    CustomLists,
    TaxCodeList,
    Preferences,
    CheckForUpdates,
    SetRatesBefore1999,
    // Reports
    IndexToReports,
    EditSelectedBarcodes,
    BarcodeLabelProperties,
    PrintLocationBarcodes,
    // Command Centre
    AssetList,
    ServiceLog,
    LowValuePool,
    InsurancePolicies,
    AssetGroups,
    AcquisitionJournals,
    AssetTransactions,
    TransactionList,
    PendingBalancingCharge,
    TransactionJournals,
    ReviewBarcodes,
    OnlineSynchronisation,
    ReconcileAssets,
    Cards,
    Identifiers,
    // Help
    UserGuide,
    HelpOverview,
    OnlineHelpCentre,
    About,
    // Maintenance
    FixEoyBug,
    FixLvpAssets,
    FixPoolBalances,
    MoveLongLifeToGeneral,
    ConvertMonthlyToFullMonth,
    CheckRateLife,
    RecalculateRevaluationHistory,
    FixZeroRates,
    CompactThisFile,
    CompactAnotherFile,
    FindHistoryDataFiles,
    CheckHistoryRecords,
    FixMissingHistoryRecords,
};

// One entry of a menu: a command or a submenu, in the order shown.
struct MenuEntry {
    MenuId menu;  // the menu the entry belongs to
    std::string_view caption;
    std::optional<MenuCommand> command;
    std::optional<MenuId> submenu;
    // The caption of the screen the command shows, empty for other commands.
    std::string_view window;
    // A separator above the entry, shown and hidden with it.
    bool separator_before = false;
};

const std::vector<MenuEntry>& MainMenuEntries();
// The entry of a command (every command has exactly one).
const MenuEntry& MenuEntryOf(MenuCommand command);
// The entry that places a submenu.
const MenuEntry& MenuEntryOf(MenuId submenu);

}  // namespace quillfen
