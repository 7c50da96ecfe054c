// quillfen-desktop: the desktop program.

#include "app/desktop_startup.h"

int main(int argc, char** argv) {
    return quillfen::app::RunDesktop(argc, argv);
}
