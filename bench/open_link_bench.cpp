// Opening a company file on registers of 1,000 to 100,000 assets: read-only as the commands
// that only read do, for writing with the asset list tree current, and for writing after a
// change that leaves the tree to be rebuilt.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "bench/register_generator.h"
#include "common/prompter.h"
#include "data/company_file.h"
#include "data/new_company_file.h"

namespace quillfen::bench {
namespace {

namespace fs = std::filesystem;

// Company files made once per size for the whole run, in a folder removed at exit.
class GeneratedFiles {
  public:
    GeneratedFiles() {
        std::string pattern = (fs::temp_directory_path() / "quillfen-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
    }
    ~GeneratedFiles() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    const std::string& With(int assets) {
        auto it = files_.find(assets);
        if (it != files_.end()) return it->second;
        const std::string path = (folder_ / fmt::format("R{}.DAT", assets)).string();

        SilentPrompter prompter;
        CompanyFile file(prompter);
        NewCompanyFileSettings settings;
        settings.company_name = "Benchmark Pty Ltd";
        settings.current_year = 2025;  // fixed, so every run measures the same file
        settings.end_month = 6;
        const NewCompanyFileResult created = NewCompanyFile(path, settings, file);
        if (!created.ok) throw std::runtime_error(created.message);
        RegisterShape shape;
        shape.assets = assets;
        const auto start = std::chrono::steady_clock::now();
        GenerateRegister(file.Db(), shape);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        // The register was written around the asset list tree: link once, as the generator
        // program does, so the file starts with its tree current.
        if (!file.LinkCompanyFile(path)) throw std::runtime_error("the generated file did not link");
        file.Close();
        std::fprintf(stderr, "generated %d assets in %.0f ms (%.1f MB)\n", assets, took.count(),
                     static_cast<double>(fs::file_size(path)) / 1e6);
        return files_.emplace(assets, path).first->second;
    }

  private:
    fs::path folder_;
    std::map<int, std::string> files_;
};

GeneratedFiles& Files() {
    static GeneratedFiles files;
    return files;
}

// Opens the file as a command that only reads it does: no link, nothing written.
void BM_OpenReadOnly(benchmark::State& state) {
    const int assets = static_cast<int>(state.range(0));
    const std::string& path = Files().With(assets);
    SilentPrompter prompter;
    for (auto _ : state) {
        CompanyFile file(prompter);
        if (!file.OpenFile(path, OpenMode::ReadOnly)) {
            state.SkipWithError("the company file did not open");
            break;
        }
        benchmark::DoNotOptimize(file.Db().LookupInteger(
            "SELECT COUNT(*) FROM tblAssetList WHERE AssetList_ListType = 128"));
        file.Close();
    }
}

// Opens the file for writing with its asset list tree current: linked, but not rebuilt.
void BM_OpenAndLink(benchmark::State& state) {
    const int assets = static_cast<int>(state.range(0));
    const std::string& path = Files().With(assets);
    SilentPrompter prompter;
    for (auto _ : state) {
        CompanyFile file(prompter);
        if (!file.OpenFile(path)) {
            state.SkipWithError("the company file did not open");
            break;
        }
        file.Close();
    }
    state.counters["assets/s"] =
        benchmark::Counter(assets, benchmark::Counter::kIsIterationInvariantRate);
}

// Opens the file for writing after a change that did not keep the tree: the link rebuilds it.
void BM_OpenAndRebuild(benchmark::State& state) {
    const int assets = static_cast<int>(state.range(0));
    const std::string& path = Files().With(assets);
    SilentPrompter prompter;
    for (auto _ : state) {
        state.PauseTiming();
        {
            sql::Database db;
            sql::OpenOptions options;
            options.exclusive = false;
            db.Open(path, options);
            db.Execute("UPDATE tblAssetListState SET AssetListState_Stale = 1");
        }
        state.ResumeTiming();
        CompanyFile file(prompter);
        if (!file.OpenFile(path)) {
            state.SkipWithError("the company file did not open");
            break;
        }
        file.Close();
    }
    state.counters["assets/s"] =
        benchmark::Counter(assets, benchmark::Counter::kIsIterationInvariantRate);
}

// Fixed iteration counts keep the largest case to a few seconds.
BENCHMARK(BM_OpenReadOnly)->Arg(1'000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenReadOnly)->Arg(100'000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndLink)->Arg(1'000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndLink)->Arg(100'000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndRebuild)->Arg(1'000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndRebuild)->Arg(10'000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndRebuild)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillfen::bench

BENCHMARK_MAIN();
