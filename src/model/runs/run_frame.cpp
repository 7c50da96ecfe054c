/*
 * Runs a depreciation job inside one database transaction under a progress window, and turns a
 * cancel, a RunFailure or a sql::SqlError into a RunResult rather than an exception.
 * RunProgress::Step throws the private RunCancelled when the prompter reports a cancel, and
 * RunAsOneUnit catches it. The window's destructor ends the progress display on every path out of
 * the run.
 */
#include "model/runs/run_frame.h"

#include "common/prompter.h"
#include "data/company_file.h"

namespace quillfen {
namespace {

constexpr const char* kStartLabel = "Depreciating...";

struct RunCancelled {};

// The progress window closes however the run ends.
class ProgressWindow {
  public:
    ProgressWindow(Prompter& prompter, const std::string& caption) : prompter_(prompter) {
        prompter_.BeginProgress(caption, kStartLabel);
    }
    ~ProgressWindow() { prompter_.EndProgress(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

  private:
    Prompter& prompter_;
};

}  // namespace

void RunProgress::Step(const std::string& description) {
    // The percentage counts the assets finished before this one, so the first step shows 0. With
    // count_ 4 the steps show 0, 25, 50 and 75. A count of 0 shows 100.
    const int percent = count_ > 0 ? static_cast<int>(done_ * 100 / count_) : 100;
    ++done_;
    if (!prompter_.SetProgress(percent, "Depreciating " + description)) throw RunCancelled{};
}

void FailToRead(int64_t asset_seq) {
    throw RunFailure("The asset with key " + std::to_string(asset_seq) +
                     " or its transactions could not be read.");
}

RunResult RunAsOneUnit(CompanyFile& file, const std::string& caption,
                       const std::function<void(RunResult&)>& work) {
    RunResult result;
    ProgressWindow window(file.prompter(), caption);
    try {
        // Leaving this scope without reaching Commit is what discards the work's writes on each of
        // the caught paths below.
        sql::Transaction transaction(file.Db());
        work(result);
        transaction.Commit();
        result.ok = true;
        return result;
    } catch (const RunCancelled&) {
        // The result is reset so that counts the work made before the cancel or failure are not
        // reported.
        result = RunResult();
        result.cancelled = true;
    } catch (const RunFailure& e) {
        result = RunResult();
        result.message = e.what();
    } catch (const sql::SqlError& e) {
        result = RunResult();
        result.message = std::string("The depreciation run could not be written: ") + e.what();
    }
    return result;
}

}  // namespace quillfen
