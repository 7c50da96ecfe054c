#pragma once
// Texts a posting writes: the transaction's description and group names.

#include <cstdint>
#include <string>

#include "data/database.h"

namespace quillfen {

class TTransaction;

// The note, else the type's name: what Transaction_Description and the history
// lines carry.
std::string PostedDescription(const TTransaction& transaction);

// The group's name; empty when there is no such group.
std::string GroupNameOf(sql::Database& db, int64_t group_seq);

}  // namespace quillfen
