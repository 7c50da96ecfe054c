#pragma once
// A report's title as the name of a file the person saves it to.

#include <string>
#include <string_view>

namespace quillfen::reports {

// The title with every character a file name cannot hold on the common systems (path
// separators, control characters, * ? " < > | :) made "_", blanks at either end and
// dots at the end dropped, followed by `extension` (with its dot). A title that leaves
// nothing becomes "Report".
std::string ReportFileName(std::string_view title, std::string_view extension);

}  // namespace quillfen::reports
