#pragma once
// Keeping the asset list tree (tblAssetList) in step with one asset as it is saved
// or deleted, without rebuilding it: its own detail or header row, and the counts of
// the view rows above it (by group, location, cost centre, vendor and custodian,
// each down to group and header level).
//
// Rows that are created here have the same shape as the rows the link builds, so
// the tree looks the same whether it was kept up to date or rebuilt.

#include <cstdint>

#include "data/database.h"

namespace quillfen {

// The view levels a save or delete touches.
struct AssetListFlags {
    bool flgGroup = false;
    bool flgGroupParent = false;
    bool flgLocation = false;
    bool flgLocationGroup = false;
    bool flgLocationGroupParent = false;
    bool flgCostCentre = false;
    bool flgCostCentreGroup = false;
    bool flgCostCentreGroupParent = false;
    bool flgVendor = false;
    bool flgVendorGroup = false;
    bool flgVendorGroupParent = false;
    bool flgCustodian = false;
    bool flgCustodianGroup = false;
    bool flgCustodianGroupParent = false;

    static AssetListFlags All();
    bool Any() const;
};

// The keys that place a detail asset in the views.
struct AssetListKeys {
    int64_t parent = 0;
    int64_t group = 0;
    int64_t location = 0;
    int64_t cost_centre = 0;
    int64_t vendor = 0;
    int64_t custodian = 0;

    bool operator==(const AssetListKeys&) const = default;
};

// The keys of the stored asset row; all 0 when there is no such row.
AssetListKeys StoredListKeys(sql::Database& db, int64_t asset_seq);

// The levels whose rows change when an asset moves from `before` to `after`: a new
// header touches the header levels, a new group every level below a group, a new
// card the three levels of its view.
AssetListFlags ChangedListLevels(const AssetListKeys& before, const AssetListKeys& after);

// One less asset under each flagged level of `keys`; a row left without assets goes.
void LowerListCounts(sql::Database& db, const AssetListFlags& flags, const AssetListKeys& keys);
// One more asset under each flagged level that applies to `keys` (header levels
// only with a header, group levels only with a group, card levels only with the
// card); missing view rows are created with a count of 1.
void RaiseListCounts(sql::Database& db, const AssetListFlags& flags, const AssetListKeys& keys);

// Rewrites the detail row of the asset from its stored row.
void RefreshDetailListRow(sql::Database& db, int64_t asset_seq);
// Rewrites a header's own row, its view rows and the detail rows of its assets.
void RefreshHeaderListRows(sql::Database& db, int64_t header_seq);
// Removes a header from the tree: its rows go, and its assets stand on their own.
void RemoveHeaderFromList(sql::Database& db, int64_t header_seq);
// Removes the detail row of an asset.
void RemoveDetailListRow(sql::Database& db, int64_t asset_seq);

}  // namespace quillfen
