// quillfen balancing list|allocate|settle FILE: the pending balancing charges, the
// allocation the "Balancing Charge" window would make of a disposal's offset (read
// only), and settling a pending charge.

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/balancing_allocation.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "common/clock.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/balancing/pending_balancing_charges.h"

namespace quillfen::cli {
namespace {

constexpr int kInvoluntaryDisposal = 4;

nlohmann::ordered_json ChargeJson(const PendingBalancingCharge& c) {
    return {{"Balance_Sold_Seq", c.sold_seq},
            {"Asset_ID", c.sold_id},
            {"Name", c.description},
            {"Date_Sold", ToJson(c.date_sold)},
            {"Due_Date", ToJson(c.due_date)},
            {"Balancing_Charge", ToJson(c.amount)},
            {"Transaction_Type", c.transaction_type}};
}

int ListCharges(CompanyFile& file, bool json) {
    const std::vector<PendingBalancingCharge> charges = ReadPendingBalancingCharges(file);
    if (json) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const PendingBalancingCharge& c : charges) rows.push_back(ChargeJson(c));
        PrintJson({{"charges", rows}});
        return kExitOk;
    }
    std::vector<std::vector<std::string>> rows;
    for (const PendingBalancingCharge& c : charges) {
        rows.push_back(
            {c.sold_id, c.description, ToText(c.date_sold), ToText(c.due_date), ToText(c.amount)});
    }
    PrintTable({"Asset ID", "Name", "Date Sold", "Due Date", "Balancing Charge"}, rows);
    return kExitOk;
}

struct AllocateOptions {
    std::string path;
    std::string asset;
    std::string amount;
    std::optional<std::string> date;
    std::vector<std::string> allocate;
};

int Allocate(CompanyFile& file, const AllocateOptions& options, bool json) {
    const int64_t sold = AssetSeqFromID(file, options.asset);
    if (sold == 0) return Refuse("There is no asset with the ID " + options.asset + ".");
    const auto amount = Money::Parse(options.amount);
    if (!amount) return Refuse("Give the amount to offset as a number: " + options.amount);
    Date date = Today();
    if (options.date) {
        const auto parsed = Date::Parse(*options.date);
        if (!parsed) return Refuse("Give the date as YYYY-MM-DD or dd/mm/yyyy: " + *options.date);
        date = *parsed;
    }
    std::string refusal;
    const auto requests = ParseAllocations(options.allocate, refusal);
    if (!requests) return Refuse(refusal);

    BalancingChargeSubject subject;
    subject.sold_seq = sold;
    subject.sold_id = AssetIDFromSeq(file, sold);
    subject.description =
        file.Db().LookupString("SELECT Asset_Description FROM tblAsset WHERE Asset_Seq = ?", sold);
    // Only an involuntary disposal offers an offset at the time of the disposal.
    subject.transaction_type = kInvoluntaryDisposal;
    subject.transaction_date = date;
    subject.gain = *amount;
    // The window starts without the allocation of a disposal being entered elsewhere.
    BalancingChargeWindow window = BalancingChargeWindow::ForSettling(file, subject);
    if (!FillAllocation(window, std::nullopt, *requests, refusal)) {
        return refusal.empty() ? kExitRefused : Refuse(refusal);
    }
    if (!window.Check().ok) return kExitRefused;
    if (json) {
        PrintJson(AllocationJson(window));
    } else {
        PrintAllocation(window);
    }
    return kExitOk;
}

struct SettleOptions {
    std::string path;
    std::string asset;
    std::optional<std::string> due;
    std::optional<std::string> offset;
    std::vector<std::string> allocate;
};

int Settle(CompanyFile& file, const SettleOptions& options, bool json) {
    std::optional<Date> due;
    if (options.due) {
        due = Date::Parse(*options.due);
        if (!due) return Refuse("Give the due date as YYYY-MM-DD or dd/mm/yyyy: " + *options.due);
    }
    std::optional<Money> offset;
    if (options.offset) {
        offset = Money::Parse(*options.offset);
        if (!offset) return Refuse("Give the amount to offset as a number: " + *options.offset);
    }
    std::string refusal;
    const auto requests = ParseAllocations(options.allocate, refusal);
    if (!requests) return Refuse(refusal);

    // The charge stays listed after its asset leaves the register: match on the ID kept
    // with it.
    const std::string id = FormatAssetID(options.asset);
    std::vector<PendingBalancingCharge> matches;
    for (const PendingBalancingCharge& c : ReadPendingBalancingCharges(file)) {
        if (c.sold_id == id && (!due || c.due_date == *due)) matches.push_back(c);
    }
    if (matches.empty()) {
        return Refuse("There is no pending balancing charge for asset " + options.asset +
                      (due ? " due on " + due->ToDisplay() : std::string()) + ".");
    }
    if (matches.size() > 1) {
        return Refuse("Asset " + options.asset +
                      " has pending balancing charges due on more than one date: give --due.");
    }
    const PendingBalancingCharge& charge = matches[0];

    BalancingChargeWindow window = OpenSettlement(file, charge);
    if (!FillAllocation(window, offset, *requests, refusal)) {
        return refusal.empty() ? kExitRefused : Refuse(refusal);
    }
    const BalancingSettlement done = SettleBalancingCharge(file, charge, window);
    if (!done.outcome) return kExitRefused;  // told through the prompter

    Money still_pending;
    for (const PendingBalancingCharge& c : ReadPendingBalancingCharges(file)) {
        if (c.sold_seq == charge.sold_seq && c.due_date == charge.due_date)
            still_pending = c.amount;
    }
    if (json) {
        nlohmann::ordered_json document = AllocationJson(window);
        document["Transactions"] = done.transactions;
        document["Still_Pending"] = ToJson(still_pending);
        PrintJson(document);
        return kExitOk;
    }
    PrintAllocation(window);
    std::cout << "\nBalancing Charge transactions:";
    for (int64_t seq : done.transactions) std::cout << ' ' << seq;
    std::cout << "\nStill pending: " << ToText(still_pending) << '\n';
    return kExitOk;
}

void RegisterBalancingCommands(CLI::App& app, CliContext& context) {
    CLI::App* balancing =
        app.add_subcommand("balancing", "Pending balancing charges: list, allocate and settle");
    balancing->require_subcommand(1);

    auto list_path = std::make_shared<std::string>();
    CLI::App* list = balancing->add_subcommand("list", "The pending balancing charges");
    list->add_option("FILE", *list_path, "Company file (.DAT)")->required();
    AddCommonOptions(*list, context);
    list->callback([&context, list_path] {
        context.run = [&context, list_path] {
            return RunOnFile(
                context, *list_path,
                [&](CompanyFile& file) { return ListCharges(file, context.json); },
                OpenMode::ReadOnly);
        };
    });

    auto allocate_options = std::make_shared<AllocateOptions>();
    CLI::App* allocate = balancing->add_subcommand(
        "allocate",
        "Show how an involuntary disposal's offset would be allocated (writes nothing)");
    allocate->add_option("FILE", allocate_options->path, "Company file (.DAT)")->required();
    allocate->add_option("--asset", allocate_options->asset, "The disposed asset's ID")->required();
    allocate->add_option("--amount", allocate_options->amount, "The amount to offset")->required();
    allocate->add_option("--date", allocate_options->date,
                         "The disposal date (YYYY-MM-DD; today when left out)");
    allocate
        ->add_option("--allocate", allocate_options->allocate,
                     "A receiving asset: ID or ID=AMOUNT (repeat for more)")
        ->allow_extra_args(false);
    AddCommonOptions(*allocate, context);
    allocate->callback([&context, allocate_options] {
        context.run = [&context, allocate_options] {
            return RunOnFile(
                context, allocate_options->path,
                [&](CompanyFile& file) { return Allocate(file, *allocate_options, context.json); },
                OpenMode::ReadOnly);
        };
    });

    auto settle_options = std::make_shared<SettleOptions>();
    CLI::App* settle = balancing->add_subcommand(
        "settle", "Settle a pending balancing charge: offsets to assets, the rest taxed now");
    settle->add_option("FILE", settle_options->path, "Company file (.DAT)")->required();
    settle->add_option("--asset", settle_options->asset, "The disposed asset's ID")->required();
    settle->add_option("--due", settle_options->due,
                       "The charge's due date, when the asset has more than one");
    settle->add_option("--offset", settle_options->offset,
                       "Amount to offset (the whole charge when left out); the rest is taxed now");
    settle
        ->add_option("--allocate", settle_options->allocate,
                     "A receiving asset: ID or ID=AMOUNT (repeat for more)")
        ->allow_extra_args(false);
    AddCommonOptions(*settle, context);
    settle->callback([&context, settle_options] {
        context.run = [&context, settle_options] {
            return RunOnFile(context, settle_options->path, [&](CompanyFile& file) {
                return Settle(file, *settle_options, context.json);
            });
        };
    });
}

const CommandRegistrar registrar{265, &RegisterBalancingCommands};

}  // namespace
}  // namespace quillfen::cli
