// qvx: the generator. Answers --help, --version and a mistaken command line at
// once, without loading any of Qt; loads the headless module for --render and
// --play, which run without a display and without the widget libraries;
// otherwise loads the window module, which shows the generator window and runs
// until it is closed. Both modules lie in the program folder.

#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/program_module.h"
#include "platform/file_size_signal.h"
#include "platform/program_folder.h"
#include "platform/terminal_text.h"

int main(int argc, char** argv) {
    qvx::platform::IgnoreFileSizeSignal();
    // Each --set is checked by the headless module, which knows the settings.
    const qvx::app::Command command = qvx::app::ParseCommandLine({argv + 1, argv + argc}, nullptr);
    if (qvx::app::AnsweredAtOnce(command.kind)) return qvx::app::Answer(command);
    try {
        const qvx::app::ProgramModule& module = command.kind == qvx::app::CommandKind::Window
                                                    ? qvx::app::kWindowModule
                                                    : qvx::app::kHeadlessModule;
        return qvx::app::RunModule(module, qvx::platform::ThisProgramFolder().modules, argc, argv, std::cerr);
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << "qvx: cannot find the program's folder: "
                  << qvx::platform::EscapeControlCharacters(error.what()) << "\n";
        return 1;
    }
}
