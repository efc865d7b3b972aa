#pragma once
// Starting the windowed qvx: the widgets live in a module beside the
// executable, loaded only for a window start.

#include <filesystem>
#include <iosfwd>

namespace qvx::app {

// The module's file name, looked for in the executable's folder.
inline constexpr const char* kGuiModuleName = "libqvx_gui.so";

// The folder of the running executable, from /proc/self/exe; needs no
// QCoreApplication, so that none exists when the module creates its QApplication.
std::filesystem::path ExecutableFolder();

// Loads `module`, calls its entry point with the command line and returns its
// exit status; 1 with a message on `errors` when it cannot be loaded or has no
// entry point.
int RunGuiModule(const std::filesystem::path& module, int argc, char** argv, std::ostream& errors);

}  // namespace qvx::app