// Builds the template company file from its seed script, at build time:
//   quillfen-make-template SEED.sql OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "data/template_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quillfen-make-template SEED.sql OUTPUT\n";
        return 2;
    }
    std::ifstream seed(argv[1], std::ios::binary);
    if (!seed) {
        std::cerr << "quillfen-make-template: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << seed.rdbuf();
    try {
        quillfen::CreateTemplateFile(argv[2], text.str());
    } catch (const std::exception& e) {
        std::cerr << "quillfen-make-template: " << argv[2] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
