#pragma once
// The parts of qvx that need Qt live in modules in the program folder, each
// loaded only for the commands that use it: the executable itself answers its
// command line (--help, --version, mistakes) without loading any of Qt.

#include <filesystem>
#include <iosfwd>

namespace qvx::app {

struct ProgramModule {
    const char* file;   // the file name in the program folder's modules
    const char* entry;  // its one exported function: int entry(int argc, char** argv)
    const char* what;   // how messages name it
};

// The generator window, with the widget libraries.
inline constexpr ProgramModule kWindowModule{"libqvx_gui.so", "qvx_gui_main", "window module"};
// --render and --play: the program on QtCore, without widgets.
inline constexpr ProgramModule kHeadlessModule{"libqvx_headless.so", "qvx_headless_main", "headless module"};

// Loads `module` from `folder`, calls its entry point with the command line and
// returns its exit status; 1 with a message on `errors` when it cannot be loaded
// or has no entry point.
int RunModule(const ProgramModule& module, const std::filesystem::path& folder, int argc, char** argv,
              std::ostream& errors);

}  // namespace qvx::app
