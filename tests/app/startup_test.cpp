// How qvx starts: the headless commands load no widget library, and a window
// start loads the window module from the program folder or says why not.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>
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
    storage::test::writeBytes(dir / "a.qvs", "delay 0.1\r\nend\r\n");
    for (const std::string& arguments :
         {std::string("--version"), std::string("--help"), "--render '" + (dir / "a.wav").string() + "'",
          "--play '" + (dir / "a.qvs").string() + "'"}) {
        SCOPED_TRACE(arguments);
        // The dynamic loader names every library it loads on standard error.
        const test::ProgramRun run = runProgram(dir, "LD_DEBUG=libs", QVX_PROGRAM, arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(has(run.errors, "libQt6Core.so")) << run.errors;
        for (const char* library : {"libQt6Gui", "libQt6Widgets", kGuiModuleName})
            EXPECT_FALSE(has(run.errors, library)) << library;
    }
}

TEST(Startup, WindowStartWithoutTheModuleTellsWhereItLooked) {
    // As in the build tree (the module beside qvx) and as installed (PREFIX/bin/qvx
    // with PREFIX/share/quenvox: the module in PREFIX/lib/quenvox).
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "build tree");
        TempDir dir;
        const std::filesystem::path bin = installed ? dir / "bin" : dir / "";
        std::filesystem::create_directories(bin);
        if (installed) std::filesystem::create_directories(dir / "share/quenvox");
        std::filesystem::copy_file(QVX_PROGRAM, bin / "qvx");
        const std::filesystem::path module = (installed ? dir / "lib/quenvox" : bin) / kGuiModuleName;
        const test::ProgramRun run = runProgram(dir, "QT_QPA_PLATFORM=offscreen", bin / "qvx", "");
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(
            has(run.errors, "qvx: cannot load the window module: " + module.lexically_normal().string() +
                                ": cannot open shared object file"))
            << run.errors;
    }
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

// The window system library failing after the check (a server that refused the
// connection, a plug-in that cannot load) gives the same sentence, not its abort.
TEST(Startup, AWindowSystemThatFailsAfterTheCheckGivesTheMessage) {
    TempDir dir;
    for (const auto& [program, name] : {std::pair{QVX_PROGRAM, "qvx"}, std::pair{QVX_CUEPAD, "Cuepad"}}) {
        SCOPED_TRACE(name);
        const test::ProgramRun run =
            runProgram(dir, "QT_QPA_PLATFORM=nosuchplugin DISPLAY=:54321", program, "");
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_TRUE(has(run.errors, std::string(name) + ": cannot open the display \":54321\""))
            << run.errors;
    }
}

TEST(Startup, CuepadWithoutADisplaySaysSoAndItsHelpAndVersionNeedNone) {
    TempDir dir;
    const std::string noDisplay = "QT_QPA_PLATFORM= WAYLAND_DISPLAY=";
    const test::ProgramRun run = runProgram(dir, noDisplay, QVX_CUEPAD, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "Cuepad: cannot open the display (DISPLAY is not set); the script editor needs one\n");
    for (const char* option : {"--help", "--version"}) {
        const test::ProgramRun asked = runProgram(dir, noDisplay, QVX_CUEPAD, option);
        EXPECT_EQ(asked.status, 0) << option << ": " << asked.errors;
        EXPECT_EQ(asked.errors, "") << option;
    }
}

TEST(Startup, ModuleWithoutTheEntryPointIsRefused) {
    std::ostringstream errors;
    EXPECT_EQ(RunGuiModule("libm.so.6", 0, nullptr, errors), 1);
    EXPECT_TRUE(has(errors.str(), "qvx: the window module has no entry point: ")) << errors.str();
    EXPECT_TRUE(has(errors.str(), "qvx_gui_main")) << errors.str();
}

}  // namespace
}  // namespace qvx::app