#pragma once
// Help by screen number: every screen's Help button and F1 key ask for the page of
// the user guide that tells about that screen.

namespace quillfen {

// Screen numbers of the screens that have no number of their own.
inline constexpr int kHelpUserGuide = 0;  // page 1
inline constexpr int kHelpPreferences = 1006;

// The user-guide page for a screen number; page 1 for any number not in the table.
int HelpPageForScreen(int screen_number);

}  // namespace quillfen
