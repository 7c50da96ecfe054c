#pragma once
// How an asset stands towards the pools, worked out on the record alone: whether it is
// pooled and in which pool (from its tax method), and the date and amounts it enters
// the pool with. The pool records themselves, their transactions and journals are
// kept elsewhere; these only set the asset's own fields.

namespace quillfen {

class TAsset;

// Pool type from the tax method: -1 low-value (4), -2 general (5), -3 long-life (6),
// -4 software (7); any other method is not pooled (type 0).
int PoolTypeOfMethod(int tax_method);

// fAsset_Pooled and fAsset_Pool_Type from the tax method.
void SetAssetPooling(TAsset& asset);

// The date pooled, amount pooled and private amount for the asset's pool type. A date
// pooled already set is kept. Nothing while the asset is being imported.
void CalculatePooledAmount(TAsset& asset);

}  // namespace quillfen
