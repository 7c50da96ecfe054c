#pragma once
// The kinds of record whose saving the main window passes on to every open screen
// (MainWindow::RecordSaved), so that a screen showing one reads it again, whichever
// window saved it.

namespace quillfen::app {

enum class SavedRecord {
    Group,
    Card,
    CustomListEntry,
};

}  // namespace quillfen::app
