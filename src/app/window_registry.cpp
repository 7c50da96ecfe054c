/*
 * Maps window-table captions to the factories that create their screen widgets. BuiltScreens
 * registers each screen the program has. Register checks each caption against the window table
 * before storing it, and Find returns the stored factory or nullptr.
 */
#include "app/window_registry.h"

#include <stdexcept>

#include "app/assets/asset_list_window.h"
#include "app/assets/asset_window.h"
#include "app/balancing/pending_balancing_charges_window.h"
#include "app/ledger/account_list_window.h"
#include "app/ledger/journal_list_window.h"
#include "app/ledger/transaction_journals_window.h"
#include "app/records/card_list_window.h"
#include "app/records/custom_list_window.h"
#include "app/records/group_entry_window.h"
#include "app/records/group_list_window.h"
#include "app/reports/reports_window.h"
#include "app/settings/company_settings_screens.h"
#include "app/tax_codes/tax_code_list_window.h"
#include "app/tax_codes/tax_code_window.h"
#include "app/transactions/transaction_list_window.h"
#include "app/transactions/transaction_window.h"
#include "data/window_table.h"

namespace quillfen::app {

WindowRegistry WindowRegistry::BuiltScreens() {
    // Each Register call checks its caption, so a caption missing from the window table throws
    // std::logic_error as soon as BuiltScreens runs, not when the screen is first opened.
    WindowRegistry registry;
    // One line per screen, by its caption in the window table.
    registry.Register("Account List", CreateAccountListWindow);
    registry.Register("Asset Group Entry", CreateGroupEntryWindow);
    registry.Register("Asset Group List", CreateGroupListWindow);
    registry.Register("Asset Information", CreateAssetWindow);
    registry.Register("Asset List", CreateAssetListWindow);
    registry.Register("Asset Transaction", CreateTransactionWindow);
    registry.Register("Company Information", CreateCompanyInformationWindow);
    registry.Register("Custom Field and List Names", CreateCustomNamesWindow);
    registry.Register("Custom Lists", CreateCustomListWindow);
    registry.Register("Identifiers", CreateIdentifiersWindow);
    registry.Register("Journal Entry", CreateTransactionJournalsWindow);
    registry.Register("Journal List", CreateJournalListWindow);
    registry.Register("Pending Balancing Charges", CreatePendingBalancingChargesWindow);
    registry.Register("Reports", CreateReportsWindow);
    registry.Register("Tax Code List", CreateTaxCodeListWindow);
    registry.Register("Tax Codes Information", CreateTaxCodeWindow);
    registry.Register("Transaction List", CreateTransactionListWindow);
    registry.Register("View Card File", CreateCardListWindow);
    return registry;
}

const ScreenFactory* WindowRegistry::Find(const std::string& caption) const {
    const auto it = factories_.find(caption);
    // A caption with no entry and one registered with an empty std::function both give nullptr, so
    // callers need test only the pointer.
    return it == factories_.end() || !it->second ? nullptr : &it->second;
}

void WindowRegistry::Register(const std::string& caption, ScreenFactory factory) {
    // Keeps every factory tied to a caption the window table knows; any other caption is a
    // programming error, hence logic_error rather than a runtime failure.
    if (!FindWindowTableEntry(caption)) {
        throw std::logic_error("\"" + caption + "\" is not a caption of the window table");
    }
    // Registering a caption again replaces its factory, so a test can put its own screen in place
    // of a built one.
    factories_[caption] = std::move(factory);
}

}  // namespace quillfen::app
