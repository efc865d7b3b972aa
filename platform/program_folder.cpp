#include "platform/program_folder.h"

#include <system_error>

namespace qvx::platform {

ProgramFolder ProgramFolderOf(const std::filesystem::path& executableFolder) {
    const std::filesystem::path prefix = executableFolder.parent_path();
    const std::filesystem::path data = prefix / "share" / "quenvox";
    std::error_code ignored;
    if (!std::filesystem::is_directory(data, ignored))
        return {executableFolder, executableFolder, executableFolder};
    return {data, prefix / "lib" / "quenvox", executableFolder};
}

std::filesystem::path ThisProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

ProgramFolder ThisProgramFolder() { return ProgramFolderOf(ThisProgram().parent_path()); }

}  // namespace qvx::platform
