// qvx --render: the program run headless writes the same bytes as the window's
// export for the same recalled memory, and reports failures by its exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/virtual_device.h"
#include "forms/clock.h"
#include "forms/scripted_dialogs.h"
#include "tests/app/program_run.h"
#include "tests/storage/temp_dir.h"
#include "program/program.h"

namespace qvx::app {
namespace {

using storage::test::fileBytes;
using storage::test::TempDir;
using storage::test::writeBytes;

using test::ProgramRun;

class RenderTest : public ::testing::Test {
protected:
    ProgramRun qvx(const std::string& arguments) { return test::runProgram(dir, "", QVX_PROGRAM, arguments); }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    TempDir dir;
};

TEST_F(RenderTest, WritesTheBytesOfTheWindowsExportForTheSameMemory) {
    forms::ScriptedDialogs dialogs([](const std::string&) {});
    forms::ManualClock clock;
    forms::Application application(dialogs, clock);
    audio::VirtualWaveBackend backend;
    program::Program program({application, backend, {{}, true}, "/opt/quenvox", dir / "window.reg"});
    program.start();
    window::TfrmGenerator& form = program.generator();
    form.engineState.sampleRate = 44100;  // as --rate 44100 selects it

    // Memory 2: stereo, a sawtooth shifted by 90 degrees on the right.
    form.cboChannels.userSelect(engine::STEREO);
    form.rightPanel.waveForm.userSelect(engine::SAWTOOTH);
    form.rightPanel.fInit.setText("440");
    form.leftPanel.level.setText("-6");
    form.PhaseEdit.setText("90");
    form.Duration.setText("0.5");
    form.StoreMemory(2);
    form.SavePresetFile(path("set.qvx"));
    form.rESETTOdEFAULT1Click();

    ASSERT_TRUE(form.LoadPresetFile(path("set.qvx")));
    form.RecallMemory(2);
    dialogs.answerFile(path("window.wav"));
    form.SaveWaveFile1Click();
    const auto expected = fileBytes(path("window.wav"));
    ASSERT_EQ(expected.size(), 44 + 22050u * 4);

    const ProgramRun run = qvx("--render '" + path("render.wav") + "' --preset '" + path("set.qvx") +
                               "' --memory 2 --rate 44100");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(fileBytes(path("render.wav")), expected);
    EXPECT_FALSE(std::filesystem::exists(dir / "config" / "Vantrel" / "Quenvox.reg"));
}

TEST_F(RenderTest, ExitStatusTellsBadArgumentsFromFailures) {
    writeBytes(dir / "plain.qvx", "QVX Preset File V3.6\r\n");
    const struct {
        std::string arguments;
        int status;
        std::string errors;  // part of standard error
    } cases[] = {
        {"--render", 2, "qvx: --render needs the WAVE file to write\nusage: qvx"},
        {"--render '" + path("a.wav") + "' --rate 12345", 2,
         "qvx: --rate must be one of 8000, 11025, 22050, 44100, 48000, 96000\nusage: qvx"},
        {"--render '" + path("no-folder/a.wav") + "'", 1, "File Access Error, cannot write file.\n"},
        {"--render '" + path("a.wav") + "' --preset '" + path("plain.qvx") + "' --memory 1", 1,
         "Wrong file format\n"},
        {"--render '" + path("a.wav") + "' --preset '" + path("none.qvx") + "' --memory 1", 1, "Cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = qvx(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.errors.find(c.errors), std::string::npos) << run.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "a.wav"));
}

}  // namespace
}  // namespace qvx::app