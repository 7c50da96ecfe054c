#pragma once
// Large registers for benchmarks: writes a made-up but consistent register of assets into an
// open company file, the same one for the same shape and seed, so timings can be compared
// from run to run.

#include <cstdint>

#include "data/database.h"

namespace quillfen::bench {

struct RegisterShape {
    int assets = 1000;            // detail assets
    int groups = 20;              // groups in the file afterwards, the template's included
    int cards = 200;              // over locations, cost centres, vendors, custodians, providers
    int custom_list_entries = 8;  // per custom list
    int assets_per_header = 50;   // one header asset to about this many detail assets
    uint64_t seed = 20240701;
};

// Fills the register of a company file made by NewCompanyFile (and so still holding only
// the template's rows), in one transaction: groups and their accounts, cards, custom-list
// entries and their captions, header assets and detail assets. Dates fall in and before the
// file's current financial year. The asset list tree is not rebuilt: link the file after.
// Throws sql::SqlError when a statement fails; nothing is written then.
void GenerateRegister(sql::Database& db, const RegisterShape& shape);

}  // namespace quillfen::bench
