// quillfen year-end FILE [--today DATE] [choices...] [--yes] [--backup-dir DIR] [--json]
//
// Closes the open financial year and opens the next, as the "Start a New Year" wizard
// does: the same pages in the same order, each page's fields given as options (a
// question the wizard would ask that no option answers is refused unless --yes takes
// the answer the wizard offers), the backup first with nothing changed yet, then the
// run as one write.

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/cancel_on_interrupt.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "common/clock.h"
#include "data/asset_id.h"
#include "data/backup_archive.h"
#include "data/company_file.h"
#include "model/records/group.h"
#include "model/year_end/end_of_year_pages.h"
#include "model/year_end/end_of_year_run.h"

namespace quillfen::cli {
namespace {

// Closes the financial year by walking the EndOfYearPageFlow pages and answering each one from
// command options. YearEnd first checks the flags and whether a new year may start. It then walks
// the pages once inside a database transaction that it rolls back, so every refusal is found
// before anything is written: unanswered questions, bad values, and options for pages not shown.
// Next it closes the file, writes a backup archive, reopens read-write and confirms the year is
// unchanged. Finally it walks again inside a second transaction, runs RunEndOfYear, and commits
// only when the run succeeded and was not interrupted. Helpers throw Refusal, and YearEnd turns it
// into Refuse.
struct YearEndOptions {
    std::string path;
    // When empty, the backup goes to the company file's own folder.
    std::string backup_dir;
    std::string business_size;  // page 1
    // An empty string option means "not given" and leaves the loaded choice as it is.
    std::string sbe;            // pages 2 and 3
    std::string pooling;        // page 7
    // Parsed as Money and refused when it is negative. Zero is accepted.
    std::string pooling_limit;
    // The three low-value pool rates, each a per cent from 0 to 100. An empty entry keeps the
    // loaded rate.
    std::array<std::string, 3> pool_rates;
    std::string life_boundary;  // page 8
    std::array<std::string, 3> general_rates;
    // A yes/no word for whether to write off the general pool.
    std::string general_full;
    std::array<std::string, 3> long_life_rates;  // page 9
    std::string long_life_full;
    std::array<std::string, 5> software_rates;  // page 10
    // Asset IDs whose pool assignment is switched off when the long-life assets page is reached.
    std::vector<std::string> keep_out;          // page 6
    // Must name exactly one asset group. That page refuses even with --yes when this is empty.
    std::string low_value_group;                // page 15
    // Allowed only together with maintenance, which YearEnd checks before anything else.
    bool move_long_life = false;
    bool maintenance = false;
};

// Which page each option answers, to refuse one the walk never shows.
std::map<std::string, int> OptionPages(const YearEndOptions& o) {
    // Maps each non-empty option to the page that asks it. --sbe is left out because two pages can
    // ask it, and CheckOptionsShown handles it separately.
    std::map<std::string, int> given;
    auto note = [&given](const std::string& option, const std::string& value, int page) {
        if (!value.empty()) given[option] = page;
    };
    note("--business-size", o.business_size, kPageBusinessType);
    note("--pooling", o.pooling, kPageLowValuePool);
    note("--pooling-limit", o.pooling_limit, kPageLowValuePool);
    // For i = 0 this notes "--pool-rate-1", "--general-pool-rate-1" and "--long-life-pool-rate-1",
    // and so on up to 3.
    for (int i = 0; i < 3; ++i) {
        note("--pool-rate-" + std::to_string(i + 1), o.pool_rates[i], kPageLowValuePool);
        note("--general-pool-rate-" + std::to_string(i + 1), o.general_rates[i], kPageGeneralPool);
        note("--long-life-pool-rate-" + std::to_string(i + 1), o.long_life_rates[i],
             kPageLongLifePool);
    }
    note("--life-boundary", o.life_boundary, kPageGeneralPool);
    note("--general-pool-full", o.general_full, kPageGeneralPool);
    note("--long-life-pool-full", o.long_life_full, kPageLongLifePool);
    for (int i = 0; i < 5; ++i) {
        note("--software-rate-" + std::to_string(i + 1), o.software_rates[i], kPageSoftwarePool);
    }
    // The repeatable keep-out option counts as given when any ID was passed.
    if (!o.keep_out.empty()) given["--keep-out-of-long-life-pool"] = kPageLongLifeAssets;
    note("--low-value-group", o.low_value_group, kPageLowValueOpeningBalance);
    return given;
}

// Thrown by the option parsers and the page walk. YearEnd catches it and turns its text into a
// Refuse, while SQL errors are caught separately at registration.
class Refusal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Only these six exact lowercase spellings are accepted, so "Yes" or "y" throws a Refusal.
bool YesNo(const std::string& option, const std::string& text) {
    if (text == "yes" || text == "true" || text == "1") return true;
    if (text == "no" || text == "false" || text == "0") return false;
    throw Refusal("The value given with " + option + " must be yes or no: " + text);
}

// Both ends are inclusive: "0" and "100" pass, while "100.01", "-1" or "abc" throw.
Money Percent(const std::string& option, const std::string& text) {
    const auto value = Money::Parse(text);
    if (!value || *value < Money() || *value > Money::FromDollars(100)) {
        throw Refusal("The rate given with " + option + " must be a per cent from 0 to 100: " +
                      text);
    }
    return *value;
}

void SetRate(Money& rate, const std::string& option, const std::string& text) {
    // An empty option leaves the rate as loaded from the file's saved choices.
    if (!text.empty()) rate = Percent(option, text);
}

// Walks the wizard's pages, answering each from the options; the page writes go to the
// open transaction. Gives the choices the run takes.
EndOfYearChoices WalkPages(CompanyFile& file, const YearEndOptions& o, bool yes,
                           std::set<int>& shown) {
    // The opening state is read once and also decides below whether --life-boundary applies.
    const EndOfYearOpening opening = EndOfYearOpeningOf(file.State());
    // The flow starts from the saved choices, so any question left unanswered keeps its loaded
    // value.
    EndOfYearPageFlow flow(opening, LoadEndOfYearChoices(file));
    // c refers to the flow's own choices. The edits below change what the flow holds, and that is
    // what gets returned.
    EndOfYearChoices& c = flow.Choices();
    // Throws only when the option is empty and --yes was not given. With --yes the loaded answer
    // stands.
    auto needs = [&](const std::string& option, const std::string& value, int page) {
        if (!value.empty() || yes) return;
        throw Refusal("The year end asks \"" + EndOfYearPageHeading(page) +
                      "\": answer it with " + option + " (or take the offered answer with --yes).");
    };
    // The start page counts as shown even though no option answers it.
    shown.insert(kPageStart);
    for (int guard = 0; flow.Page() != kPageReady; ++guard) {
        // Allows up to 33 pages (guard 0 to 32) before refusing, so pages that loop back never
        // make the walk endless.
        if (guard > 32) throw Refusal("The year end's pages do not lead to \"Ready to go!\".");
        const int page = flow.Page();
        switch (page) {
            case kPageBusinessType:
                needs("--business-size", o.business_size, page);
                // YearEnd has already limited business_size to large or small, so anything but
                // "large" here means small.
                if (!o.business_size.empty()) c.large_business = o.business_size == "large";
                break;
            case kPageEnteringSbe:
            case kPageChangingBusinessType:
                // The same --sbe answer serves both pages that ask the business type.
                needs("--sbe", o.sbe, page);
                if (!o.sbe.empty()) c.sbe = YesNo("--sbe", o.sbe);
                break;
            case kPageLongLifeAssets:
                for (const std::string& id : o.keep_out) {
                    const int64_t seq = AssetSeqFromID(file, id);
                    if (seq == 0) throw Refusal("There is no asset with the ID " + id + ".");
                    // This writes to the file inside the open transaction. The trial walk rolls it
                    // back, and the second walk writes it again before the commit.
                    SetAssignToPool(file, seq, false);
                }
                break;
            case kPageLowValuePool:
                // No needs() call is made here, so this page proceeds without --pooling even when
                // --yes is absent.
                if (!o.pooling.empty()) c.pooling = YesNo("--pooling", o.pooling);
                if (!o.pooling_limit.empty()) {
                    const auto limit = Money::Parse(o.pooling_limit);
                    // A parse failure or a negative amount is refused. Zero is allowed.
                    if (!limit || *limit < Money()) {
                        throw Refusal("The amount given with --pooling-limit is not valid: " +
                                      o.pooling_limit);
                    }
                    c.pooling_limit = *limit;
                }
                for (int i = 0; i < 3; ++i) {
                    SetRate(c.pool_rates[i], "--pool-rate-" + std::to_string(i + 1),
                            o.pool_rates[i]);
                }
                break;
            case kPageGeneralPool:
                // The boundary is ignored silently when the long-life pool closes next year.
                if (!o.life_boundary.empty() && !opening.regime.LongLifePoolClosedNext) {
                    try {
                        // std::stoi reads a leading number, so "10y" gives 10. Text with no
                        // leading number, or a value out of range, throws and becomes the refusal
                        // below.
                        c.effective_life_boundary = std::stoi(o.life_boundary);
                    } catch (const std::exception&) {
                        throw Refusal("The value given with --life-boundary is not a number of "
                                      "years: " + o.life_boundary);
                    }
                }
                for (int i = 0; i < 3; ++i) {
                    SetRate(c.general_pool_rates[i],
                            "--general-pool-rate-" + std::to_string(i + 1), o.general_rates[i]);
                }
                if (!o.general_full.empty()) {
                    c.general_pool_write_off = YesNo("--general-pool-full", o.general_full);
                }
                break;
            case kPageLongLifePool:
                for (int i = 0; i < 3; ++i) {
                    SetRate(c.long_life_pool_rates[i],
                            "--long-life-pool-rate-" + std::to_string(i + 1), o.long_life_rates[i]);
                }
                if (!o.long_life_full.empty()) {
                    c.long_life_pool_write_off = YesNo("--long-life-pool-full", o.long_life_full);
                }
                break;
            case kPageSoftwarePool:
                for (int i = 0; i < 5; ++i) {
                    SetRate(c.software_rates[i], "--software-rate-" + std::to_string(i + 1),
                            o.software_rates[i]);
                }
                break;
            // Unlike the other pages, this one is required even with --yes, because no offered
            // answer is taken.
            case kPageLowValueOpeningBalance: {
                if (o.low_value_group.empty()) {
                    throw Refusal("The year end asks \"" + EndOfYearPageHeading(page) +
                                  "\": name the asset group with --low-value-group.");
                }
                const std::vector<int64_t> named = GroupsNamed(file, o.low_value_group);
                // Zero matches and several matches give the same refusal.
                if (named.size() != 1) {
                    throw Refusal("There is no single asset group named " + o.low_value_group +
                                  ".");
                }
                c.low_value_group_seq = named.front();
                break;
            }
            // Other pages have no options and are simply advanced past.
            default:
                break;
        }
        // The file is passed to Next, which may read or write within the open transaction.
        flow.Next(file);
        // Every page reached is recorded, including the final ready page, so CheckOptionsShown can
        // reject options whose page never came.
        shown.insert(flow.Page());
    }
    // Set after the walk, whatever pages were shown. YearEnd has already required --maintenance
    // for it.
    c.move_long_life_to_general = o.move_long_life;
    return c;
}

void CheckOptionsShown(const YearEndOptions& o, const std::set<int>& shown) {
    // For example, --software-rate-2 given on a year whose walk skipped the software page is
    // refused here.
    for (const auto& [option, page] : OptionPages(o)) {
        if (!shown.count(page)) {
            throw Refusal("The year end does not ask \"" + EndOfYearPageHeading(page) +
                          "\" this time, so " + option + " cannot be given.");
        }
    }
    // --sbe passes when either of its two pages was shown.
    if (!o.sbe.empty() && !shown.count(kPageEnteringSbe) &&
        !shown.count(kPageChangingBusinessType)) {
        throw Refusal("The year end does not ask for the business type this time, so --sbe "
                      "cannot be given.");
    }
}

int YearEnd(CompanyFile& file, const YearEndOptions& o, CliContext& context) {
    // These checks need nothing from the file beyond it being open, so they come first.
    if (o.move_long_life && !o.maintenance) {
        return Refuse("Moving the long-life pool into the general pool is offered only in "
                      "maintenance mode: run the command with --maintenance.");
    }
    if (!o.business_size.empty() && o.business_size != "large" && o.business_size != "small") {
        return Refuse("The value given with --business-size must be large or small: " +
                      o.business_size);
    }
    // A returned message means a new year cannot start now.
    if (const auto refusal = CheckCanStartNewYear(file)) return Refuse(*refusal);
    // Remembered so that a change to the file while it is closed for the backup can be detected.
    const int closing_year = file.State().CurrentYear;

    // A walk that changes nothing finds every question before the backup is taken.
    try {
        std::set<int> shown;
        // Everything the trial walk writes, such as keep-out pool changes, stays in this
        // transaction.
        sql::Transaction trial(file.Db());
        WalkPages(file, o, context.yes, shown);
        CheckOptionsShown(o, shown);
        // The trial's writes are discarded, so the backup below sees the file unchanged.
        trial.Rollback();
    } catch (const Refusal& e) {
        return Refuse(e.what());
    }

    // For a bare name such as "co.DAT", parent_path is empty and the backup name is used on its
    // own.
    const std::string folder = o.backup_dir.empty()
                                   ? std::filesystem::path(o.path).parent_path().string()
                                   : o.backup_dir;
    // The backup name is derived from the file path, the closing year and today's date.
    const std::string name = EndOfYearBackupFileName(o.path, closing_year, Today());
    const std::string backup =
        folder.empty() ? name : (std::filesystem::path(folder) / name).string();
    // The backup reads the file under its own lock, with nothing of ours holding it.
    file.Close();
    try {
        WriteBackupArchive(o.path, backup);
    } catch (const BackupError& e) {
        return Refuse(e.what());
    }
    // The file is reopened read-write for the real run. If opening fails, the command returns
    // kExitRefused directly.
    if (!file.OpenFile(o.path, OpenMode::ReadWrite)) return kExitRefused;
    // A different current year after reopening means another writer closed the year during the
    // backup, so the command stops before writing.
    if (file.State().CurrentYear != closing_year) {
        return Refuse("The company file was changed while it was being backed up; nothing was "
                      "changed.");
    }

    // Created before the run so that an interrupt during RunEndOfYear is recorded and checked
    // below.
    CancelOnInterrupt interrupt(context.prompter);
    EndOfYearProgress progress;
    // Each stage prints as "[stage/total] status" on stderr, keeping stdout free for the result or
    // the JSON.
    progress.stage = [](int stage, const std::string& status) {
        std::cerr << "[" << stage << "/" << kEndOfYearStages << "] " << status << '\n';
    };
    EndOfYearResult result;
    {
        // Every write of the real run, the second walk's page writes included, stays uncommitted
        // until Commit below.
        sql::Transaction work(file.Db());
        std::set<int> shown;
        EndOfYearChoices choices;
        try {
            // The walk is repeated for real because the trial's writes were rolled back. A refusal
            // is still caught in case the reopened file answers differently.
            choices = WalkPages(file, o, context.yes, shown);
        } catch (const Refusal& e) {
            return Refuse(e.what());
        }
        result = RunEndOfYear(file, choices, progress);
        // The interrupt is checked after the run but before Commit, so an interrupted run returns
        // with nothing committed.
        if (interrupt.Interrupted()) {
            std::cerr << "The end of year was interrupted; nothing was changed.\n";
            return kExitInterrupted;
        }
        if (!result.ok) return Refuse(result.message);
        // The only commit of the year end. Every earlier return leaves the work transaction
        // uncommitted.
        work.Commit();
    }

    if (context.json) {
        // The new year's dates are read from the file state after the committed run.
        PrintJson({{"new_year", result.new_year},
                   {"fin_year_start", ToJson(file.State().FinYearStart)},
                   {"fin_year_end", ToJson(file.State().FinYearEnd)},
                   {"backup", backup}});
        return kExitOk;
    }
    std::cout << "New financial year: " << result.new_year << " ("
              << ToText(file.State().FinYearStart) << " to " << ToText(file.State().FinYearEnd)
              << ")\n";
    std::cout << "Backup: " << backup << '\n';
    return kExitOk;
}

void RegisterYearEndCommand(CLI::App& app, CliContext& context) {
    auto o = std::make_shared<YearEndOptions>();
    auto* command = app.add_subcommand(
        "year-end", "Close the financial year and open the next (backed up first)");
    command->add_option("FILE", o->path, "Company file (.DAT)")->required();
    command->add_option("--backup-dir", o->backup_dir,
                        "Folder of the backup archive; the company file's folder unless given");
    command->add_option("--business-size", o->business_size,
                        "\"Business Type\": large or small (business taxpayer)");
    command->add_option("--sbe", o->sbe,
                        "Small business entity in the new year: yes or no (\"SBE Type\")");
    command->add_option("--pooling", o->pooling, "Pool new low-cost assets: yes or no");
    command->add_option("--pooling-limit", o->pooling_limit, "Low-cost asset limit (dollars)");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        command->add_option("--pool-rate-" + n, o->pool_rates[i], "Low-value pool rate " + n);
        command->add_option("--general-pool-rate-" + n, o->general_rates[i],
                            "General SBE pool rate " + n);
        command->add_option("--long-life-pool-rate-" + n, o->long_life_rates[i],
                            "Long life SBE pool rate " + n);
    }
    command->add_option("--life-boundary", o->life_boundary,
                        "Effective life (years) from which an asset joins the long life pool");
    command->add_option("--general-pool-full", o->general_full,
                        "Fully depreciate the general pool below its limit: yes or no");
    command->add_option("--long-life-pool-full", o->long_life_full,
                        "Fully depreciate the long life pool below $1000.00: yes or no");
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        command->add_option("--software-rate-" + n, o->software_rates[i],
                            "Software pool rate of year " + n);
    }
    command->add_option("--keep-out-of-long-life-pool", o->keep_out,
                        "Asset ID kept out of the long life pool (repeatable)");
    command->add_option("--low-value-group", o->low_value_group,
                        "Asset group for the low-value pool's opening balance");
    command->add_flag("--move-long-life-to-general", o->move_long_life,
                      "Move the long life pool into the general pool (maintenance)");
    command->add_flag("--maintenance", o->maintenance, "Run in maintenance mode");
    AddCommonOptions(*command, context);
    command->callback([&context, o] {
        context.run = [&context, o]() -> int {
            // The file is first opened here read-write. YearEnd later closes it for the backup and
            // reopens it.
            CompanyFile file(context.prompter);
            if (!file.OpenFile(o->path, OpenMode::ReadWrite)) return kExitRefused;
            try {
                return YearEnd(file, *o, context);
            } catch (const sql::SqlError& e) {
                return Refuse(e.what());
            }
        };
    });
}

// The number orders this registration among the other registrars.
const CommandRegistrar registrar{420, &RegisterYearEndCommand};

}  // namespace
}  // namespace quillfen::cli
