#pragma once
// What a screen gets when the window table creates it.

#include "common/program_settings.h"
#include "common/prompter.h"
#include "common/startup_options.h"
#include "data/company_file.h"

namespace quillfen::app {

class MainWindow;

struct ScreenContext {
    CompanyFile& file;
    Prompter& prompter;
    const ProgramSettings& settings;
    MainWindow& main;  // to open further screens through the window table
    // The switches the program was started with: a screen that runs depreciation
    // passes RunSettingsFor(options), so "NODEPCALC" reaches every run.
    const StartupOptions& options;
};

}  // namespace quillfen::app
