/*
 * Holds the fixed table of screen captions, with their window captions and help screens, and
 * tracks the child windows open now. Table lookups use exact text. OpenWindows keeps windows in
 * opening order and hands out ids that only increase. It keeps a separate counter that places new
 * windows in a cascade and can be reset without closing any window.
 */
#include "data/window_table.h"

#include <algorithm>

namespace quillfen {

const std::vector<WindowTableEntry>& WindowTableEntries() {
    // The table is built once, on the first call. It is scanned in order, so lookups cost a pass
    // over the entries.
    static const std::vector<WindowTableEntry> entries = {
        {"Company Information", {}, 1012},
        {"Reports", {}, 1033},
        {"Account List", {}, 1001},
        {"Preferences", {}, 1006},
        {"Low-Value Pool Information", {}, 1019},
        {"Pool Information", {}, 1019},
        {"Asset List", {}, 1014},
        {"View Card File", {}, 1028},
        {"Identifiers", {}, 1029},
        {"Asset Reconciliation", {}, 0},
        {"View Service Log", {}, 1021},
        {"Low-Value Pool", {}, 1018},
        {"Asset Transaction", {}, 1022},
        {"Journal List", {}, 1035},
        {"Transaction List", {}, 1025},
        {"Asset Information", {}, 1015},
        {"Changes in Effective Life (Years)", {}, 1016},
        {"Service Log Entry", {}, 1020},
        {"Asset Group Entry", {}, 1013},
        {"Journal Entry", "Transaction Journals", 1034},
        {"Tax Code List", {}, 1010},
        {"Tax Codes Information", {}, 1038},
        {"Transaction Journal", {}, 1034},
        {"Balancing Charge", {}, 1023},
        {"Pending Balancing Charges", {}, 1024},
        {"Graphs", {}, 1031},
        {"To Do List", {}, 1042},
        {"Asset Inquiry", {}, 1030},
        {"Edit Selected Barcodes", "Review Selected Barcodes", 1037},
        {"Asset Pools", {}, 1019},
        {"Insurance Policy Entry", {}, 1013},
        {"Custom Lists", {}, 1004, false},
        {"Asset Group List", {}, 1013, false},
        {"Custom Field and List Names", {}, 1003, false},
        {kCommandCentreCaption, {}, 0, false},
    };
    return entries;
}

const WindowTableEntry* FindWindowTableEntry(std::string_view caption) {
    for (const WindowTableEntry& e : WindowTableEntries()) {
        if (e.caption == caption) return &e;
    }
    return nullptr;
}

std::string WindowCaptionOf(std::string_view caption) {
    const WindowTableEntry* entry = FindWindowTableEntry(caption);
    // An entry without a window caption, and a caption not in the table, both show the key.
    // "Journal Entry" shows "Transaction Journals", while "Reports" shows "Reports".
    if (entry && !entry->window_caption.empty()) return std::string(entry->window_caption);
    return std::string(caption);
}

std::optional<int> OpenWindows::Find(std::string_view caption) const {
    // A window is known by the key it was asked for with as well as by its own
    // caption, so a screen whose caption differs from its key is still found.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        // Searching from the end returns the newest window when two answer to the same text.
        if (it->key == caption || it->caption == caption) return it->id;
    }
    return std::nullopt;
}

int OpenWindows::Add(std::string_view caption) {
    // The counter rises with each window, falls only through Remove and returns to 0 on
    // ResetCounter, so it can differ from Count(). next_id_ never goes back.
    ++counter_;
    windows_.push_back({next_id_, std::string(caption), WindowCaptionOf(caption)});
    // The id handed out is the one stored; the post-increment readies the next.
    return next_id_++;
}

void OpenWindows::Remove(int id) {
    const auto it = std::find_if(windows_.begin(), windows_.end(),
                                 [id](const Window& w) { return w.id == id; });
    // An unknown id changes nothing, and the counter is left alone.
    if (it == windows_.end()) return;
    windows_.erase(it);
    // The guard stops the counter going below zero when windows opened before a reset close.
    if (counter_ > 0) --counter_;
}

std::vector<int> OpenWindows::LastToFirst() const {
    std::vector<int> ids;
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) ids.push_back(it->id);
    return ids;
}

std::string OpenWindows::KeyOf(int id) const {
    for (const Window& w : windows_) {
        if (w.id == id) return w.key;
    }
    return {};
}

size_t OpenWindows::ClosableCount() const {
    return static_cast<size_t>(std::count_if(windows_.begin(), windows_.end(), [](const Window& w) {
        // This compares the key, so only a window asked for as "Command Centre" is left out.
        return w.key != kCommandCentreCaption;
    }));
}

}  // namespace quillfen
