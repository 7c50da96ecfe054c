#pragma once
// The program's command line: the switches read at start-up, the company file to open,
// the web addresses a run may override, and the desktop's options for scripted runs.

#include <string>
#include <vector>

namespace quillfen {

// The four addresses the program uses: the maker's web site, the online service, the
// folder program updates come from and the support knowledge base.
struct WebAddresses {
    std::string web;
    std::string api;
    std::string update;
    std::string docs;
};
WebAddresses DefaultWebAddresses();

// An overriding address is cut to this many characters.
inline constexpr size_t kMaxAddressLength = 1000;

struct StartupOptions {
    bool debug = false;        // "DEBUG": files opened shared, failing statements shown
    bool no_dep_calc = false;  // "NODEPCALC"
    bool maintenance = false;  // "MAINTENANCE": the Maintenance menu
    bool bulk_copy = true;     // "BULKCOPY" (on by default)
    bool insurance = true;     // "INSURANCE" (on by default)
    bool skip_web_update_download = false;
    bool force_web_update_download = false;
    std::string file;  // a path whose extension is ".DAT" in any case; the last one given
    WebAddresses addresses = DefaultWebAddresses();

    // Scripted runs of the desktop: open the window with this caption, render the main
    // window to this PNG file and end.
    std::string open_caption;
    std::string screenshot_path;
    // With "Asset Information": the ID of the asset the screen shows.
    std::string open_asset_id;
    // With "Report": the title of the report previewed.
    std::string open_report;
    // Options given without their value, for the program to report.
    std::vector<std::string> problems;
};

// Reads the arguments after the program name. Each word is compared in full and with
// case; an argument that matches nothing is ignored.
StartupOptions ParseStartupOptions(const std::vector<std::string>& args);

}  // namespace quillfen
