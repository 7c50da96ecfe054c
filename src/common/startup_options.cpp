/*
 * Turns the words after the program name into StartupOptions in one pass. Each argument is first
 * offered to the four value options, which may also take the argument after it; otherwise it is
 * compared with the switch words, then given the .DAT test, then checked for the address prefixes.
 * Flags only ever turn on, and a later argument overwrites an earlier string, so the last file or
 * address given wins. An option missing its value is added to problems and does not stop the
 * parse.
 */
#include "common/startup_options.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace quillfen {
namespace {

bool HasDatExtension(const std::string& arg) {
    std::string ext = std::filesystem::path(arg).extension().string();
    // Each byte goes through unsigned char before toupper, because passing a negative char is
    // undefined; ".dat", ".Dat" and ".DAT" all match.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == ".DAT";
}

// The text after the first "=", cut to the longest address taken.
std::string AddressOf(const std::string& arg) {
    const size_t eq = arg.find('=');
    return arg.substr(eq + 1, kMaxAddressLength);
}

// "--name VALUE" or "--name=VALUE"; true when `arg` is the option (consuming the value).
bool TakeValueOption(std::string_view name, const std::vector<std::string>& args, size_t& i,
                     std::string& value, std::vector<std::string>& problems) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 < args.size()) {
            // The next argument is taken as the value whatever it is, even another option, and the
            // caller's loop skips it because i has already advanced.
            value = args[++i];
        } else {
            problems.push_back(std::string(name) + " needs a value");
        }
        return true;
    }
    // The size check keeps a bare "--open" out of this branch. "--open=" gives an empty value with
    // no problem recorded, and "--opener" matches nothing because the character after the name is
    // not '='.
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
        arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

}  // namespace

WebAddresses DefaultWebAddresses() {
    // The company's addresses; a run may override each with URL_Web= and the others.
    return {"https://www.quillfen.example/", "https://api.quillfen.example/v4/",
            "https://downloads.quillfen.example/pro/", "https://support.quillfen.example/"};
}

StartupOptions ParseStartupOptions(const std::vector<std::string>& args) {
    StartupOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (TakeValueOption("--open", args, i, o.open_caption, o.problems)) continue;
        if (TakeValueOption("--screenshot", args, i, o.screenshot_path, o.problems)) continue;
        if (TakeValueOption("--asset", args, i, o.open_asset_id, o.problems)) continue;
        if (TakeValueOption("--report", args, i, o.open_report, o.problems)) continue;
        // The first rule that matches applies, in this order.
        if (arg == "DEBUG") {
            o.debug = true;
        } else if (arg == "NODEPCALC") {
            o.no_dep_calc = true;
        } else if (arg == "MAINTENANCE") {
            o.maintenance = true;
        } else if (arg == "BULKCOPY") {
            o.bulk_copy = true;
        } else if (HasDatExtension(arg)) {
            o.file = arg;
        } else if (arg == "SKIP_WEB_UPDATE_DOWNLOAD") {
            o.skip_web_update_download = true;
        } else if (arg == "FORCE_WEB_UPDATE_DOWNLOAD") {
            o.force_web_update_download = true;
        } else if (arg == "INSURANCE") {
            o.insurance = true;
        } else if (arg.find("URL_Web=") != std::string::npos) {
            o.addresses.web = AddressOf(arg);
        } else if (arg.find("URL_API=") != std::string::npos) {
            o.addresses.api = AddressOf(arg);
        } else if (arg.find("URL_Update=") != std::string::npos) {
            o.addresses.update = AddressOf(arg);
        } else if (arg.find("URL_Docs=") != std::string::npos) {
            o.addresses.docs = AddressOf(arg);
        }
    }
    return o;
}

}  // namespace quillfen
