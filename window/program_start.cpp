// Starting other programs from the File menu: a further generator window
// (this program again) and the script editor. Both start detached and without
// parameters; the generator does not wait. A program that cannot be started
// leaves one line on standard error.

#include <filesystem>
#include <iostream>

#include "platform/detached_start.h"
#include "platform/program_folder.h"
#include "platform/terminal_text.h"
#include "window/generator_form.h"

namespace qvx::window {

namespace {

constexpr const char* kScriptEditorName = "Cuepad";

void StartProgram(const std::string& program, const char* what) {
    if (!platform::StartDetached(program))
        std::cerr << "qvx: cannot start " << what << " " << platform::EscapeControlCharacters(program)
                  << "\n";
}

}  // namespace

std::string ThisProgram() { return platform::ThisProgram().string(); }

// The editor lies beside qvx, installed or in the build tree.
std::string ScriptEditorBesideThisProgram() {
    return (platform::ThisProgramFolder().programs / kScriptEditorName).string();
}

void TfrmGenerator::OpenCuepad1Click() { StartProgram(scriptEditorProgram, "the script editor"); }

void TfrmGenerator::OpenNewGeneratorWindow1Click() { StartProgram(generatorProgram, "a further generator"); }

}  // namespace qvx::window
