/*
 * Helpers shared by the benchmarks that run over a generated register: command-line number
 * parsing, wall-clock and processor timing, peak memory, fixed company-file settings, and a
 * wrapper that builds a throwaway company file and fills it with a generated register before
 * handing it to a measurement. The wrapper owns the temporary folder from creation to removal.
 * AddFreezesAndRevaluations writes transaction rows straight into a file that the wrapper has
 * already filled.
 */
#include "bench/bench_run.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/register_generator.h"
#include "common/prompter.h"

namespace quillfen::bench {

// Wall-clock seconds on the steady clock, so changes to the system time do not affect the result.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU time summed over all of the process's threads, as seconds plus nanoseconds converted to a
// fraction.
double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// ru_maxrss counts kilobytes on Linux, and the integer division truncates, so 1,500 KB reports 1
// MB.
long PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Stopping at argc - 2 means a name given last, with no value after it, is ignored. The first
// match wins, so `--assets 300 --assets 5` gives 300. atoi gives 0 for text that is not a number.
int IntArgument(int argc, char** argv, const char* name, int otherwise) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == name) return std::atoi(argv[i + 1]);
    }
    return otherwise;
}

NewCompanyFileSettings BenchCompanySettings() {
    NewCompanyFileSettings settings;
    settings.company_name = "Benchmark Pty Ltd";
    settings.current_year = 2024;
    settings.end_month = 6;
    return settings;
}

int RunOnGeneratedRegister(const NewCompanyFileSettings& settings, int assets,
                           const std::function<int(CompanyFile&)>& measure) {
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/quillfen-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 2;
    const std::filesystem::path folder(pattern);
    int exit_code = 0;
    try {
        SilentPrompter prompter;
        CompanyFile file(prompter);
        const NewCompanyFileResult created =
            NewCompanyFile((folder / "BENCH.DAT").string(), settings, file);
        if (!created.ok) {
            fmt::print(stderr, "{}\n", created.message);
            exit_code = 2;
        } else {
            RegisterShape shape;
            shape.assets = assets;
            GenerateRegister(file.Db(), shape);
            exit_code = measure(file);
        }
        file.Close();
    } catch (const sql::SqlError& e) {
        fmt::print(stderr, "{}\n", e.what());
        exit_code = 2;
    }
    // The error_code overload keeps a failed removal from throwing and from changing the exit
    // code.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return exit_code;
}

// Every multiple of 40 is also a multiple of 20, so each unfrozen asset was frozen 60 days
// earlier. The revaluations fall on day 100, before any freeze.
void AddFreezesAndRevaluations(sql::Database& db, Date year_start) {
    const Date middle = year_start.AddDays(182);
    db.Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date) "
        "SELECT Asset_Seq, 26, ? FROM tblAsset WHERE Asset_Asset_Type = 128 AND Asset_Seq % 20 = 0",
        middle);
    db.Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date) "
        "SELECT Asset_Seq, 27, ? FROM tblAsset WHERE Asset_Asset_Type = 128 AND Asset_Seq % 40 = 0",
        middle.AddDays(60));
    db.Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date, "
        "Transaction_Revalue) SELECT Asset_Seq, 7, ?, Asset_Cost / 2 FROM tblAsset "
        "WHERE Asset_Asset_Type = 128 AND Asset_Seq % 50 = 7",
        year_start.AddDays(100));
}

}  // namespace quillfen::bench
