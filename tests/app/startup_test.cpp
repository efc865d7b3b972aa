// How qvx starts: --help, --version and a mistaken command line load nothing of
// Qt, --render and --play load the headless module and no widget library, and a
// window start loads the window module from the program folder or says why not.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>
#include <string>

#include "app/program_module.h"
#include "tests/app/program_run.h"
#include "tests/storage/temp_dir.h"

namespace qvx::app {
namespace {

using storage::test::TempDir;
using test::RunProgram;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Startup, EachCommandLoadsOnlyWhatItNeeds) {
    TempDir dir;
    storage::test::WriteBytes(dir / "a.qvs", "delay 0.1\r\nend\r\n");
    const struct {
        std::string arguments;
        int status;
        bool headless;  // loads the headless module and QtCore; otherwise nothing of Qt
    } cases[] = {
        {"--version", 0, false},
        {"--help", 0, false},
        {"--render", 2, false},
        {"--render '" + (dir / "b.wav").string() + "' --rate", 2, false},
        {"--nosuch", 2, false},
        {"--render '" + (dir / "a.wav").string() + "'", 0, true},
        {"--render '" + (dir / "c.wav").string() + "' --set nosuch=1", 2, true},
        {"--play '" + (dir / "a.qvs").string() + "'", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The dynamic loader names every library it loads on standard error.
        const test::ProgramRun run = RunProgram(dir, "LD_DEBUG=libs", QVX_PROGRAM, c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(Has(run.errors, "libQt6Core.so"), c.headless) << run.errors;
        EXPECT_EQ(Has(run.errors, kHeadlessModule.file), c.headless);
        for (const char* library : {"libQt6Gui", "libQt6Widgets", kWindowModule.file})
            EXPECT_FALSE(Has(run.errors, library)) << library;
    }
}

TEST(Startup, AStartWithoutItsModuleTellsWhereItLooked) {
    // As in the build tree (the modules beside qvx) and as installed (PREFIX/bin/qvx
    // with PREFIX/share/quenvox: the modules in PREFIX/lib/quenvox).
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "build tree");
        TempDir dir;
        const std::filesystem::path bin = installed ? dir / "bin" : dir / "";
        std::filesystem::create_directories(bin);
        if (installed) std::filesystem::create_directories(dir / "share/quenvox");
        std::filesystem::copy_file(QVX_PROGRAM, bin / "qvx");
        for (const auto& [arguments, module] :
             {std::pair{std::string(), kWindowModule},
              std::pair{"--render '" + (dir / "a.wav").string() + "'", kHeadlessModule}}) {
            SCOPED_TRACE(module.what);
            const std::filesystem::path file = (installed ? dir / "lib/quenvox" : bin) / module.file;
            const test::ProgramRun run = RunProgram(dir, "QT_QPA_PLATFORM=offscreen", bin / "qvx", arguments);
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(Has(run.errors, "qvx: cannot load the " + std::string(module.what) + ": " +
                                            file.lexically_normal().string() +
                                            ": cannot open shared object file"))
                << run.errors;
        }
    }
}

TEST(Startup, WindowStartWithoutADisplaySaysSoAndExits) {
    TempDir dir;
    for (const std::string display : {"", "DISPLAY=:54321"}) {
        SCOPED_TRACE(display);
        // Qt left to choose, as on a desktop: X11, there being no Wayland compositor.
        const test::ProgramRun run =
            RunProgram(dir, "QT_QPA_PLATFORM= WAYLAND_DISPLAY= " + display, QVX_PROGRAM, "");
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
            RunProgram(dir, "QT_QPA_PLATFORM=nosuchplugin DISPLAY=:54321", program, "");
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_TRUE(Has(run.errors, std::string(name) + ": cannot open the display \":54321\""))
            << run.errors;
    }
}

TEST(Startup, CuepadWithoutADisplaySaysSoAndItsHelpAndVersionNeedNone) {
    TempDir dir;
    const std::string noDisplay = "QT_QPA_PLATFORM= WAYLAND_DISPLAY=";
    const test::ProgramRun run = RunProgram(dir, noDisplay, QVX_CUEPAD, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "Cuepad: cannot open the display (DISPLAY is not set); the script editor needs one\n");
    for (const char* option : {"--help", "--version"}) {
        const test::ProgramRun asked = RunProgram(dir, noDisplay, QVX_CUEPAD, option);
        EXPECT_EQ(asked.status, 0) << option << ": " << asked.errors;
        EXPECT_EQ(asked.errors, "") << option;
    }
}

TEST(Startup, ModuleWithoutTheEntryPointIsRefused) {
    std::ostringstream errors;
    EXPECT_EQ(RunModule({"libm.so.6", kWindowModule.entry, kWindowModule.what}, "", 0, nullptr, errors), 1);
    EXPECT_TRUE(Has(errors.str(), "qvx: the window module has no entry point: ")) << errors.str();
    EXPECT_TRUE(Has(errors.str(), "qvx_gui_main")) << errors.str();
}

}  // namespace
}  // namespace qvx::app