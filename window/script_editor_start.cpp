// Starting the script editor from the File menu.

#include <filesystem>
#include <iostream>

#include "platform/detached_start.h"
#include "platform/terminal_text.h"
#include "window/generator_form.h"

namespace qvx::window {

namespace {
constexpr const char* kScriptEditorName = "Cuepad";
}  // namespace

// The editor is installed beside qvx and built beside it in the build tree.
std::string ScriptEditorBesideThisProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return ((error ? std::filesystem::path() : self.parent_path()) / kScriptEditorName).string();
}

void TfrmGenerator::OpenCuepad1Click() {
    if (!platform::StartDetached(scriptEditorProgram))
        std::cerr << "qvx: cannot start the script editor "
                  << platform::escapeControlCharacters(scriptEditorProgram) << "\n";
}

}  // namespace qvx::window
