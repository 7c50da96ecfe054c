// quillfen-generate FILE --assets N [--year YYYY] [--seed N]: a new company file holding a
// made-up register of N assets, for benchmarks and trying the program on large files.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>

#include "bench/register_generator.h"
#include "common/clock.h"
#include "common/prompter.h"
#include "data/company_file.h"
#include "data/new_company_file.h"

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quillfen;

    std::string path;
    bench::RegisterShape shape;
    // The financial year running now (July to June) unless one is given.
    const Date today = Today();
    int year = today.Month() > 6 ? today.Year() + 1 : today.Year();

    CLI::App app("Creates a company file holding a generated register of assets",
                 "quillfen-generate");
    app.add_option("FILE", path, "Company file to create (must not exist)")->required();
    app.add_option("--assets", shape.assets, "Number of detail assets")
        ->required()
        ->check(CLI::Range(1, 9'999'999));
    app.add_option("--year", year, "Calendar year in which the financial year ends");
    app.add_option("--seed", shape.seed,
                   "Seed of the generator; the same seed gives the same file");
    CLI11_PARSE(app, argc, argv);

    SilentPrompter prompter;
    CompanyFile file(prompter);
    NewCompanyFileSettings settings;
    settings.company_name = "Generated Register Pty Ltd";
    settings.current_year = year;
    settings.end_month = 6;

    const auto start = std::chrono::steady_clock::now();
    const NewCompanyFileResult created = NewCompanyFile(path, settings, file);
    if (!created.ok) {
        std::fprintf(stderr, "%s\n", created.message.c_str());
        return 2;
    }
    const double create_ms = MillisecondsSince(start);

    const auto generate_start = std::chrono::steady_clock::now();
    try {
        bench::GenerateRegister(file.Db(), shape);
    } catch (const sql::SqlError& e) {
        std::fprintf(stderr, "Cannot generate the register: %s\n", e.what());
        file.Close();
        std::remove(path.c_str());
        return 2;
    }
    const double generate_ms = MillisecondsSince(generate_start);

    // Link once so the file's asset list tree matches its register even before the program
    // opens it.
    const auto link_start = std::chrono::steady_clock::now();
    const bool linked = file.LinkCompanyFile(path);
    const double link_ms = MillisecondsSince(link_start);
    file.Close();
    if (!linked) {
        std::fprintf(stderr, "Cannot link %s\n", path.c_str());
        return 2;
    }

    fmt::print(
        "{}: {} assets; created in {:.0f} ms, register written in {:.0f} ms, linked in {:.0f} ms\n",
        path, shape.assets, create_ms, generate_ms, link_ms);
    return 0;
}
