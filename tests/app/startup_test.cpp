// How qvx starts: the headless commands load no widget library, and a window
// start loads the window module from the executable's folder or says why not.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/gui_module.h"
#include "tests/app/program_run.h"
#include "tests/storage/temp_dir.h"

namespace qvx::app {
namespace {

using storage::test::TempDir;
using test::runProgram;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Startup, HeadlessCommandsLoadNoWidgetLibraries) {
    TempDir dir;
    for (const std::string& arguments :
         {std::string("--version"), std::string("--help"), "--render '" + (dir / "a.wav").string() + "'"}) {
        SCOPED_TRACE(arguments);
        // The dynamic loader names every library it loads on standard error.
        const test::ProgramRun run = runProgram(dir, "LD_DEBUG=libs", QVX_PROGRAM, arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(has(run.errors, "libQt6Core.so")) << run.errors;
        for (const char* library : {"libQt6Gui", "libQt6Widgets", kGuiModuleName})
            EXPECT_FALSE(has(run.errors, library)) << library;
    }
}

TEST(Startup, WindowStartWithoutTheModuleTellsWhatFailed) {
    TempDir dir;
    const auto program = dir / "qvx";
    std::filesystem::copy_file(QVX_PROGRAM, program);
    const test::ProgramRun run = runProgram(dir, "QT_QPA_PLATFORM=offscreen", program, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(has(run.errors, "qvx: cannot load the window module: " + (dir / kGuiModuleName).string() +
                                    ": cannot open shared object file"))
        << run.errors;
}

TEST(Startup, WindowStartWithoutADisplaySaysSoAndExits) {
    TempDir dir;
    for (const std::string display : {"", "DISPLAY=:54321"}) {
        SCOPED_TRACE(display);
        // Qt left to choose, as on a desktop: X11, there being no Wayland compositor.
        const test::ProgramRun run =
            runProgram(dir, "QT_QPA_PLATFORM= WAYLAND_DISPLAY= " + display, QVX_PROGRAM, "");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "qvx: cannot open the display " +
                                  std::string(display.empty() ? "(DISPLAY is not set)" : "\":54321\"") +
                                  "; `qvx --render` works without one\n");
    }
}

TEST(Startup, ModuleWithoutTheEntryPointIsRefused) {
    std::ostringstream errors;
    EXPECT_EQ(RunGuiModule("libm.so.6", 0, nullptr, errors), 1);
    EXPECT_TRUE(has(errors.str(), "qvx: the window module has no entry point: ")) << errors.str();
    EXPECT_TRUE(has(errors.str(), "qvx_gui_main")) << errors.str();
}

TEST(Startup, ExecutableFolderIsTheRunningProgramsFolder) {
    EXPECT_TRUE(std::filesystem::equivalent(ExecutableFolder(), QVX_TEST_FOLDER));
}

}  // namespace
}  // namespace qvx::app