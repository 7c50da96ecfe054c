/*
 * Turns a report title into a file name: characters unfit for file names become "_", blanks are
 * trimmed at both ends and dots at the end, then the extension is appended. For example, "
 * Cost/Value: All. " with ".pdf" gives "Cost_Value_ All.pdf".
 */
#include "reports/report_file_name.h"

namespace quillfen::reports {

std::string ReportFileName(std::string_view title, std::string_view extension) {
    std::string name;
    name.reserve(title.size() + extension.size());
    for (const char c : title) {
        // Bytes from 0x80 upward pass through unchanged, so UTF-8 letters keep their bytes.
        const auto byte = static_cast<unsigned char>(c);
        const bool unsafe = byte < 0x20 || byte == 0x7f || c == '/' || c == '\\' || c == ':' ||
                            c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        name += unsafe ? '_' : c;
    }
    // Only blanks are trimmed from the front, so leading dots stay.
    const size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    // "." and ".." are gone by now; a name of underscores alone is still a name.
    if (name.empty()) name = "Report";
    return name + std::string(extension);
}

}  // namespace quillfen::reports
