#pragma once
// Refusals of the custom-list entries that the windows act on.

namespace quillfen {

// Why a save was refused when the list already holds the text: the entry window
// closes on it, where other refusals keep it open.
inline constexpr const char* kEntryAlreadyInList = "This entry is already in your list.";

}  // namespace quillfen
