#pragma once
// Where a program finds what ships with it. In the build tree everything lies
// beside the executable; an installed program (PREFIX/bin/qvx) finds its data
// in PREFIX/share/quenvox and the window module in PREFIX/lib/quenvox, so an
// installation works under any prefix. Nothing is ever written into these folders.

#include <filesystem>

namespace qvx::platform {

struct ProgramFolder {
    std::filesystem::path data;      // shipped files: the preset files, help/
    std::filesystem::path modules;   // the window and PipeWire output modules
    std::filesystem::path programs;  // the executables: qvx, Cuepad, qvx-send
};

// The program folder of an executable that lies in `executableFolder`: the
// installed layout when `executableFolder/../share/quenvox` is a folder,
// otherwise everything in `executableFolder`.
ProgramFolder ProgramFolderOf(const std::filesystem::path& executableFolder);

// The running executable and its program folder (found through /proc/self/exe,
// so they need no QCoreApplication). Both throw std::filesystem::filesystem_error
// when the executable cannot be found.
std::filesystem::path ThisProgram();
ProgramFolder ThisProgramFolder();

}  // namespace qvx::platform
