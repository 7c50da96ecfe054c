// quillfen list add|list|delete FILE --list 1|2|3 ...: entries of the three custom lists.

#include <iostream>
#include <memory>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "model/records/custom_list.h"

namespace quillfen::cli {
namespace {

// One instance is shared by the add, list and delete subcommands. list 0 means no list was given,
// and seq 0 means no key was given.
struct ListOptions {
    std::string path;
    int list = 0;
    int64_t seq = 0;
    std::string description;
};

constexpr const char* kListNumber = "Please give the custom list as --list 1, 2 or 3.";

// List_Name is the caption passed in by the caller, not a field of the entry.
nlohmann::ordered_json EntryJson(const TCustomList& entry, const std::string& caption) {
    return {
        {"CustomList_Seq", entry.fCustomList_Seq},
        {"CustomList_Number", entry.fCustomList_Number},
        {"CustomList_Description", entry.fCustomList_Description},
        {"List_Name", caption},
    };
}

// The three captions are looked up once, not once per entry. An entry numbered 2 takes
// captions[1], and a number outside 1 to 3 gets an empty caption rather than an out-of-range
// index.
void PrintEntries(CompanyFile& file, const std::vector<TCustomList>& entries, bool json) {
    std::vector<std::string> captions;
    for (int number = 1; number <= 3; ++number) captions.push_back(CustomListCaption(file, number));
    const auto caption = [&](const TCustomList& e) {
        return e.fCustomList_Number >= 1 && e.fCustomList_Number <= 3
                   ? captions[static_cast<size_t>(e.fCustomList_Number - 1)]
                   : std::string();
    };
    if (json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const TCustomList& e : entries) out.push_back(EntryJson(e, caption(e)));
        PrintJson(out);
        return;
    }
    std::vector<std::vector<std::string>> table;
    for (const TCustomList& e : entries) {
        table.push_back({std::to_string(e.fCustomList_Seq), std::to_string(e.fCustomList_Number),
                         caption(e), e.fCustomList_Description});
    }
    PrintTable({"Key", "List", "List Name", "Description"}, table);
}

// The entry named by --seq, or by --description within --list; 0 after telling why
// there is none.
int64_t FindEntry(CompanyFile& file, const ListOptions& options) {
    // A non-zero --seq wins outright, and --list and --description are then ignored.
    if (options.seq != 0) return options.seq;
    // Lookup by text needs both a description and a list from 1 to 3.
    if (options.description.empty() || options.list < 1 || options.list > 3) {
        Refuse("Name the entry with --seq, or with --list and --description.");
        return 0;
    }
    // ORDER BY takes the lowest key when several entries in the list share the same text. A result
    // of 0 is treated as no match.
    const int64_t seq = file.Db().LookupInteger(
        "SELECT CustomList_Seq FROM tblCustomList WHERE CustomList_Number = ? AND "
        "CustomList_Description = ? "
        "ORDER BY CustomList_Seq",
        options.list, options.description);
    if (seq == 0)
        Refuse("There is no entry " + options.description + " in custom list " +
               std::to_string(options.list) + ".");
    return seq;
}

// leaf adds the FILE argument and the common options to each subcommand. All three subcommands
// write into the same shared ListOptions.
void RegisterListCommand(CLI::App& app, CliContext& context) {
    auto* list = app.add_subcommand("list", "Custom list entries: add, list, delete");
    list->require_subcommand(1);
    auto options = std::make_shared<ListOptions>();
    const auto leaf = [&](const char* name, const char* description) {
        CLI::App* command = list->add_subcommand(name, description);
        command->add_option("FILE", options->path, "Company file (.DAT)")->required();
        AddCommonOptions(*command, context);
        return command;
    };

    CLI::App* add = leaf("add", "Add an entry to a custom list");
    // CLI11 accepts any integer here, so the range 1 to 3 is checked when the command runs.
    add->add_option("--list", options->list, "Custom list 1, 2 or 3")->required();
    add->add_option("--description", options->description, "The entry's text")->required();
    add->callback([&context, options] {
        context.run = [&context, options] {
            if (options->list < 1 || options->list > 3) return Refuse(kListNumber);
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                TCustomList entry;
                entry.fCustomList_Number = options->list;
                entry.fCustomList_Description = options->description;
                // A failed save returns the refused exit code and prints nothing further.
                if (!SaveCustomListEntry(file, entry).ok) return kExitRefused;
                if (context.json) {
                    PrintJson(EntryJson(entry, CustomListCaption(file, entry.fCustomList_Number)));
                } else {
                    // The single entry is wrapped in a one-element vector so the same table layout
                    // is reused.
                    PrintEntries(file, {entry}, false);
                }
                return kExitOk;
            });
        };
    });

    CLI::App* show = leaf("list", "List the entries of the custom lists, or of one");
    // Left out, list stays 0. The range check below accepts 0, and it is passed to ReadCustomList
    // unchanged.
    show->add_option("--list", options->list, "Custom list 1, 2 or 3");
    show->callback([&context, options] {
        context.run = [&context, options] {
            if (options->list < 0 || options->list > 3) return Refuse(kListNumber);
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                PrintEntries(file, ReadCustomList(file, options->list), context.json);
                return kExitOk;
            }, OpenMode::ReadOnly);
        };
    });

    // Whether the entry is still in use is left to DeleteCustomListEntry. A refusal from it
    // returns the refused exit code.
    CLI::App* remove = leaf("delete", "Delete an entry that no asset uses");
    remove->add_option("--seq", options->seq, "Key of the entry");
    remove->add_option("--list", options->list, "Custom list 1, 2 or 3");
    remove->add_option("--description", options->description, "The entry's text");
    remove->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                // FindEntry has already printed the reason when it returns 0.
                const int64_t seq = FindEntry(file, *options);
                if (seq == 0) return kExitRefused;
                if (!DeleteCustomListEntry(file, seq).ok) return kExitRefused;
                if (context.json) {
                    PrintJson({{"deleted", seq}});
                } else {
                    std::cout << "Deleted custom list entry " << seq << '\n';
                }
                return kExitOk;
            });
        };
    });
}

// Constructed during static initialisation, so list is registered before arguments are parsed.
const CommandRegistrar registrar{130, &RegisterListCommand};

}  // namespace
}  // namespace quillfen::cli
