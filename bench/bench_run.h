#pragma once
// What every benchmark over a generated register does around its measurement: reading
// its number arguments, timing, and a company file in a private temporary folder with a
// generated register in it, removed afterwards.

#include <chrono>
#include <functional>

#include "data/company_file.h"
#include "data/new_company_file.h"

namespace quillfen::bench {

double SecondsSince(std::chrono::steady_clock::time_point start);
double ProcessorSeconds();
long PeakMemoryMegabytes();

// The number after `name` on the command line (`--assets 300`), or `otherwise`.
int IntArgument(int argc, char** argv, const char* name, int otherwise);

// A new company file for the 2024 year ending in June, as the benchmarks measure.
NewCompanyFileSettings BenchCompanySettings();

// Creates a company file with `settings` in a new temporary folder, fills it with a
// generated register of `assets` detail assets, runs `measure` on it and removes the
// folder. Returns what `measure` returns, or 2 (after saying why on stderr) when the
// file cannot be made or a statement fails.
int RunOnGeneratedRegister(const NewCompanyFileSettings& settings, int assets,
                           const std::function<int(CompanyFile&)>& measure);

// Freezes in the middle of the year (every 20th asset), unfreezes 60 days later (every
// 40th) and revaluations to half the cost (every 50th), as the year's activity the
// depreciation runs and the end of year read.
void AddFreezesAndRevaluations(sql::Database& db, Date year_start);

}  // namespace quillfen::bench
