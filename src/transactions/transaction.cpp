#include "transactions/transaction.h"

namespace quillfen {

TTransaction::TTransaction(CompanyFile& file) : fAsset(file), file_(&file) {}

}  // namespace quillfen
