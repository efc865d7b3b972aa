// qvx: the generator. Given one of the headless commands (--render, --play,
// --help, --version), runs that without a display and without the widget libraries;
// otherwise loads the window module from the program folder, which shows the
// generator window and runs until it is closed.

#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/gui_module.h"
#include "app/render.h"
#include "platform/display_check.h"
#include "platform/file_size_signal.h"
#include "platform/program_folder.h"
#include "platform/terminal_text.h"

int main(int argc, char** argv) {
    qvx::platform::IgnoreFileSizeSignal();
    const qvx::app::Command command = qvx::app::ParseCommandLine({argv + 1, argv + argc});
    try {
        if (command.kind != qvx::app::CommandKind::Window) return qvx::app::RunHeadless(command, argc, argv);
        if (const auto missing = qvx::platform::MissingDisplayMessage("qvx", qvx::app::kNoDisplayHint)) {
            std::cerr << *missing << "\n";
            return 1;
        }
        return qvx::app::RunGuiModule(qvx::platform::ThisProgramFolder().modules / qvx::app::kGuiModuleName,
                                      argc, argv, std::cerr);
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << "qvx: cannot find the program's folder: "
                  << qvx::platform::escapeControlCharacters(error.what()) << "\n";
        return 1;
    }
}
