// quillfen transaction list|delete FILE ...: the transactions posted against assets,
// and deleting an asset's latest one.

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "cli/transaction_command.h"
#include "data/asset_id.h"
#include "transactions/transaction.h"
#include "transactions/transaction_types.h"

namespace quillfen::cli {
namespace {

// Lists posted asset transactions, for one asset or for all, and deletes an asset's latest
// transaction that can be picked. Both subcommands share one TransactionListOptions, and each
// callback stores a closure in context.run that RunOnFile later calls with the opened file; list
// opens it read-only. Asset IDs are turned into keys through AssetOf, and the caller refuses an
// unknown ID with its text. Deleting is left to TTransaction::Delete, whose result decides the
// exit code.
struct TransactionListOptions {
    std::string path;
    std::optional<std::string> asset;
};

// One listed row, kept in query order: date, then asset, then key.
struct ListedTransaction {
    int64_t seq = 0;
    std::string asset_id;
    int type = 0;
    std::string description;
    Date date;
    int64_t parent_seq = 0;
};

// The asset's key, or a refusal naming the ID.
std::optional<int64_t> AssetOf(CompanyFile& file, const std::string& id) {
    // A key of 0 means the ID was not found; the caller builds the refusal message.
    const int64_t seq = AssetSeqFromID(file, id);
    if (seq == 0) return std::nullopt;
    return seq;
}

std::vector<ListedTransaction> ReadTransactions(CompanyFile& file, int64_t asset_seq) {
    std::vector<ListedTransaction> out;
    // asset_seq fills both placeholders: 0 makes the first test true and lists every asset, any
    // other key keeps only that asset's rows. The left join keeps transactions even when no asset
    // row matches.
    auto st = file.Db().Prepare(
        "SELECT t.Transaction_Seq, a.Asset_ID, t.Transaction_Type, t.Transaction_Description, "
        "t.Transaction_Date, t.Transaction_Parent_Seq FROM tblTransaction t "
        "LEFT JOIN tblAsset a ON t.Transaction_Asset_Seq = a.Asset_Seq "
        "WHERE ? = 0 OR t.Transaction_Asset_Seq = ? "
        "ORDER BY t.Transaction_Date, t.Transaction_Asset_Seq, t.Transaction_Seq",
        asset_seq, asset_seq);
    while (st.Step()) {
        out.push_back({st.Int(0), FormatAssetID(st.Text(1)), static_cast<int>(st.Int(2)),
                       st.Text(3), st.GetDate(4), st.Int(5)});
    }
    return out;
}

void PrintTransactions(const std::vector<ListedTransaction>& rows, bool json) {
    if (json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const ListedTransaction& r : rows) {
            out.push_back({{"Transaction_Seq", r.seq},
                           {"Asset_ID", r.asset_id},
                           {"Transaction_Type", r.type},
                           {"Transaction_Type_Name", TransactionTypeText(r.type)},
                           {"Transaction_Description", r.description},
                           {"Transaction_Date", ToJson(r.date)},
                           {"Transaction_Parent_Seq", r.parent_seq}});
        }
        PrintJson(out);
        return;
    }
    std::vector<std::vector<std::string>> table;
    for (const ListedTransaction& r : rows) {
        table.push_back({std::to_string(r.seq), ToText(r.date), r.asset_id, std::to_string(r.type),
                         r.description, r.parent_seq == 0 ? "" : std::to_string(r.parent_seq)});
    }
    PrintTable({"Number", "Date", "Asset ID", "Type", "Description", "Parent"}, table);
}

// The asset's latest transaction that can be picked in the list (a group change's
// two children go with their parent); 0 when it has none.
int64_t LatestTransaction(CompanyFile& file, int64_t asset_seq) {
    // Newest by date, with the higher key breaking ties on the same date; the two types in the NOT
    // IN list are the children the comment above names.
    return file.Db().LookupInteger(
        "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
        "Transaction_Type NOT IN (30,31) ORDER BY Transaction_Date DESC, Transaction_Seq DESC "
        "LIMIT 1",
        asset_seq);
}

void RegisterTransactionListCommands(CLI::App& app, CliContext& context) {
    CLI::App& transaction = TransactionCommand(app);
    // Shared by list and delete; --asset is optional for list but required for delete.
    auto options = std::make_shared<TransactionListOptions>();

    CLI::App* list = transaction.add_subcommand("list", "List the posted transactions");
    list->add_option("FILE", options->path, "Company file (.DAT)")->required();
    list->add_option("--asset", options->asset, "Only this asset's (its ID)");
    AddCommonOptions(*list, context);
    list->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                // 0 asks ReadTransactions for every asset.
                int64_t asset = 0;
                if (options->asset) {
                    const auto found = AssetOf(file, *options->asset);
                    if (!found) return Refuse("There is no asset with the ID " + *options->asset + ".");
                    asset = *found;
                }
                PrintTransactions(ReadTransactions(file, asset), context.json);
                return kExitOk;
            }, OpenMode::ReadOnly);
        };
    });

    CLI::App* remove = transaction.add_subcommand(
        "delete", "Delete an asset's latest transaction (asks first; --yes to confirm)");
    remove->add_option("FILE", options->path, "Company file (.DAT)")->required();
    remove->add_option("--asset", options->asset, "The asset (its ID)")->required();
    AddCommonOptions(*remove, context);
    remove->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                const auto asset = AssetOf(file, *options->asset);
                if (!asset) return Refuse("There is no asset with the ID " + *options->asset + ".");
                // 0 means the asset has no transaction that can be picked, which is refused before
                // TTransaction is built.
                const int64_t seq = LatestTransaction(file, *asset);
                if (seq == 0) return Refuse("The asset has no transaction to delete.");
                TTransaction transaction(file);
                // On a refused delete nothing is printed here and only the exit code is returned.
                if (!transaction.Delete(seq).ok) return kExitRefused;
                if (context.json) {
                    PrintJson({{"deleted", seq}});
                } else {
                    std::cout << "Deleted transaction " << seq << '\n';
                }
                return kExitOk;
            });
        };
    });
}

const CommandRegistrar registrar{230, &RegisterTransactionListCommands};

}  // namespace
}  // namespace quillfen::cli
