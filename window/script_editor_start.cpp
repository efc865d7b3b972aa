// Starting the script editor from the File menu.

#include <filesystem>
#include <iostream>

#include "platform/detached_start.h"
#include "platform/program_folder.h"
#include "platform/terminal_text.h"
#include "window/generator_form.h"

namespace qvx::window {

namespace {
constexpr const char* kScriptEditorName = "Cuepad";
}  // namespace

// The editor lies beside qvx, installed or in the build tree.
std::string ScriptEditorBesideThisProgram() {
    try {
        return (platform::ThisProgramFolder().programs / kScriptEditorName).string();
    } catch (const std::filesystem::filesystem_error&) {
        return kScriptEditorName;  // not found: the start fails and says so
    }
}

void TfrmGenerator::OpenCuepad1Click() {
    if (!platform::StartDetached(scriptEditorProgram))
        std::cerr << "qvx: cannot start the script editor "
                  << platform::escapeControlCharacters(scriptEditorProgram) << "\n";
}

}  // namespace qvx::window
