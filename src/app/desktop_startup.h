#pragma once
// The program's start: command line, settings, the loading window, the main window,
// and the company file named on the command line or the welcome screen.

namespace quillfen::app {

// Runs the desktop program; the process's exit code.
int RunDesktop(int argc, char** argv);

}  // namespace quillfen::app
