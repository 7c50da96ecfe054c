// Builds the report definitions file from its sources, at build time:
//   quillfen-make-reports SOURCE_FOLDER OUTPUT
#include <iostream>

#include "reports/report_definitions_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quillfen-make-reports SOURCE_FOLDER OUTPUT\n";
        return 2;
    }
    try {
        const auto sources = quillfen::reports::ReadReportSources(argv[1]);
        quillfen::reports::WriteReportsFile(sources, argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "quillfen-make-reports: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
