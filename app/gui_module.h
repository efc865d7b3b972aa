#pragma once
// Starting the windowed qvx: the widgets live in a module in the program
// folder, loaded only for a window start.

#include <filesystem>
#include <iosfwd>

namespace qvx::app {

// The module's file name, looked for in the program folder's modules.
inline constexpr const char* kGuiModuleName = "libqvx_gui.so";

// Loads `module`, calls its entry point with the command line and returns its
// exit status; 1 with a message on `errors` when it cannot be loaded or has no
// entry point.
int RunGuiModule(const std::filesystem::path& module, int argc, char** argv, std::ostream& errors);

}  // namespace qvx::app