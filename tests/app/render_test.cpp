// qvx --render: the program run headless writes the same bytes as the window's
// export for the same recalled memory, and reports failures by its exit status;
// against hostile and failing files (a FIFO as preset file, a full file system, a
// text crafted for the terminal, kill -9 during a write) it keeps what was there.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "audio/virtual_device.h"
#include "forms/clock.h"
#include "forms/scripted_dialogs.h"
#include "tests/app/program_run.h"
#include "tests/platform/file_test_support.h"
#include "tests/storage/temp_dir.h"
#include "platform/terminal_text.h"
#include "program/program.h"
#include "window/messages.h"

namespace qvx::app {
namespace {

namespace fs = std::filesystem;
using storage::test::FileBytes;
using storage::test::TempDir;
using storage::test::WriteBytes;

using test::ProgramRun;

class RenderTest : public ::testing::Test {
protected:
    ProgramRun qvx(const std::string& arguments) { return test::RunProgram(dir, "", QVX_PROGRAM, arguments); }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    // A preset file whose memory 1 is the default setting with this duration text.
    void presetWithDuration(const std::string& name, const std::string& duration) {
        program.start();
        program.generator().Duration.setText(duration);
        program.generator().StoreMemory(1);
        program.generator().SavePresetFile(path(name));
    }

    // sweep.qvx: memory 1 a 20 Hz to 20 kHz sweep of 0.5 s at 48 kHz; the window then
    // checks the left exact box, as --exact left and --render-inverse do after the recall.
    window::TfrmGenerator& saveSweepPresetThenSweepExactly() {
        program.start();
        window::TfrmGenerator& form = program.generator();
        form.engineState.sampleRate = 48000;
        form.leftPanel.sweep.setChecked(true);
        form.leftPanel.fInit.setText("20");
        form.leftPanel.fFinal.setText("20000");
        form.Duration.setText("0.5");
        form.StoreMemory(1);
        form.SavePresetFile(path("sweep.qvx"));
        form.leftPanel.exact.setChecked(true);
        return form;
    }

    // How often the half-sampling-rate message stands in a run's standard error.
    static int HalfRateMessages(const ProgramRun& run) {
        const std::string line = platform::MessageForTerminal(window::kHalfSampleRateMessage) + "\n";
        int count = 0;
        for (auto at = run.errors.find(line); at != std::string::npos; at = run.errors.find(line, at + 1))
            ++count;
        return count;
    }

    std::vector<std::string> folderContents(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    // The window's side, headless, to make preset files and exports to compare with.
    forms::ScriptedDialogs dialogs{[](const std::string&) {}};
    forms::ManualClock clock;
    forms::Application application{dialogs, clock};
    audio::VirtualWaveBackend backend;
    program::Program program{{application, backend, {{}, true}, "/opt/quenvox", dir / "window.reg"}};
};

TEST_F(RenderTest, WritesTheBytesOfTheWindowsExportForTheSameMemory) {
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
    const auto expected = FileBytes(path("window.wav"));
    ASSERT_EQ(expected.size(), 44 + 22050u * 4);

    const ProgramRun run = qvx("--render '" + path("render.wav") + "' --preset '" + path("set.qvx") +
                               "' --memory 2 --rate 44100");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(FileBytes(path("render.wav")), expected);
    EXPECT_FALSE(std::filesystem::exists(dir / "config" / "Vantrel" / "Quenvox.reg"));
}

// --exact checks the channels' exact boxes after the recall, as a user would before exporting.
TEST_F(RenderTest, ExactChecksTheExactBoxesAfterTheRecall) {
    window::TfrmGenerator& form = saveSweepPresetThenSweepExactly();
    dialogs.answerFile(path("window.wav"));
    form.SaveWaveFile1Click();

    const ProgramRun run = qvx("--render '" + path("render.wav") + "' --preset '" + path("sweep.qvx") +
                               "' --memory 1 --rate 48000 --exact left");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(FileBytes(path("render.wav")), FileBytes(path("window.wav")));
    const ProgramRun plain = qvx("--render '" + path("plain.wav") + "' --preset '" + path("sweep.qvx") +
                                 "' --memory 1 --rate 48000");
    EXPECT_EQ(plain.status, 0) << plain.errors;
    EXPECT_NE(FileBytes(path("plain.wav")), FileBytes(path("window.wav")));
}

// Each run starts from a fresh settings store, whose reset checks the default
// sweep ends at the fresh 11025 Hz: only the rendered signal's own limit is told.
TEST_F(RenderTest, TheHalfRateMessageTellsOnlyTheRenderedSweepsLimitOnce) {
    for (const char* rate : {" --rate 44100", ""}) {
        const ProgramRun run = qvx("--render '" + path("tone.wav") + "'" + rate);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(HalfRateMessages(run), 0) << rate << ": " << run.errors;
    }
    saveSweepPresetThenSweepExactly();  // 20 Hz to 20 kHz
    const std::string sweep = "--preset '" + path("sweep.qvx") + "' --memory 1 --rate ";
    const ProgramRun within = qvx("--render '" + path("within.wav") + "' " + sweep + "44100");
    EXPECT_EQ(within.status, 0) << within.errors;
    EXPECT_EQ(HalfRateMessages(within), 0) << within.errors;
    const ProgramRun above = qvx("--render '" + path("above.wav") + "' " + sweep + "22050");
    EXPECT_EQ(above.status, 0) << above.errors;
    EXPECT_EQ(HalfRateMessages(above), 1) << above.errors;
}

// --soft-ramp turns the output settings' soft start and stop on for the export.
TEST_F(RenderTest, SoftRampWritesTheWindowsExportWithTheRamps) {
    program.start();
    window::TfrmGenerator& form = program.generator();
    form.engineState.sampleRate = 44100;
    form.Duration.setText("0.2");
    form.StoreMemory(1);
    form.SavePresetFile(path("tone.qvx"));
    program.outputSettings().chooseSoftRamp(20);
    dialogs.answerFile(path("window.wav"));
    form.SaveWaveFile1Click();

    const ProgramRun run = qvx("--render '" + path("render.wav") + "' --preset '" + path("tone.qvx") +
                               "' --memory 1 --rate 44100 --soft-ramp 20");
    EXPECT_EQ(run.status, 0) << run.errors;
    const auto written = FileBytes(path("render.wav"));
    EXPECT_EQ(written, FileBytes(path("window.wav")));
    ASSERT_EQ(written.size(), 44 + 8820u * 2);
    EXPECT_EQ(written[44 + 2 * 8819] | written[45 + 2 * 8819] << 8, 0) << "the run ends faded out";
}

// The display settings by --set: a level in RMS dBFS is the peak level it stands for
// (-20 dBFS RMS pink noise is -4 dBFS peak), SoftRamp is --soft-ramp.
TEST_F(RenderTest, DisplaySettingsBySetWriteWhatTheirPeakLevelAndRampWrite) {
    const std::string common = " --rate 44100 --set Duration=0.2 --set WaveFormLeft=pink";
    const ProgramRun peak =
        qvx("--render '" + path("peak.wav") + "'" + common + " --set AmplitudeLeft=-4 --soft-ramp 5");
    const ProgramRun rms = qvx("--render '" + path("rms.wav") + "'" + common +
                               " --set LevelUnit=rms --set AmplitudeShownLeft=-20 --set SoftRamp=5");
    EXPECT_EQ(peak.status, 0) << peak.errors;
    EXPECT_EQ(rms.status, 0) << rms.errors;
    EXPECT_NE(rms.errors.find("AmplitudeShownLeft=-20 corrected to -19.91"), std::string::npos) << rms.errors;
    EXPECT_EQ(FileBytes(path("rms.wav")), FileBytes(path("peak.wav")));
}

// --set comes after the memory and before the render, and is corrected as the entry is.
TEST_F(RenderTest, ASettingByCommandLineWritesWhatTheSameSettingInAMemoryWrites) {
    program.start();
    window::TfrmGenerator& form = program.generator();
    form.Duration.setText("0.5");
    form.StoreMemory(2);
    form.leftPanel.fInit.setText("440");
    form.StoreMemory(1);
    form.SavePresetFile(path("p.qvx"));

    ASSERT_EQ(qvx("--render '" + path("memory.wav") + "' --preset '" + path("p.qvx") + "' --memory 1").status,
              0);
    const ProgramRun set =
        qvx("--render '" + path("set.wav") + "' --preset '" + path("p.qvx") +
            "' --memory 2 --set fInitLeft=440 --set AmplitudeLeft=-150 --set AmplitudeLeft=0");
    EXPECT_EQ(set.status, 0) << set.errors;
    EXPECT_NE(set.errors.find("qvx: AmplitudeLeft=-150 corrected to -100\n"), std::string::npos)
        << set.errors;
    EXPECT_EQ(set.errors.find("AmplitudeLeft=0"), std::string::npos) << "a value kept is not reported";
    EXPECT_EQ(FileBytes(path("set.wav")), FileBytes(path("memory.wav")));
    EXPECT_EQ(FileBytes(path("set.wav")).size(), 44u + 5512 * 2);
}

// Every format at a new rate: "-" writes to the standard output the bytes of the file, --set included.
TEST_F(RenderTest, StandardOutputGetsTheBytesOfTheFile) {
    for (const char* format : {"s16", "s16-dither", "s24", "f32"}) {
        SCOPED_TRACE(format);
        const std::string options = std::string(" --rate 192000 --set Duration=1.5 --format ") + format;
        ASSERT_EQ(qvx("--render '" + path("file.wav") + "'" + options).status, 0);
        const ProgramRun run = qvx("--render -" + options + " > '" + path("stream.wav") + "'");
        EXPECT_EQ(run.status, 0) << run.errors;
        const auto file = FileBytes(path("file.wav"));
        EXPECT_GT(file.size(), 288000u * 2);
        EXPECT_EQ(FileBytes(path("stream.wav")), file);
    }
}

// --render-inverse writes the window's inverse filter of the memory's left sweep, made exact.
TEST_F(RenderTest, RenderInverseWritesTheWindowsInverseFilter) {
    window::TfrmGenerator& form = saveSweepPresetThenSweepExactly();
    ASSERT_TRUE(form.exportInverseFilter(path("window.wav")));

    const ProgramRun run = qvx("--render-inverse '" + path("render.wav") + "' --preset '" +
                               path("sweep.qvx") + "' --memory 1 --rate 48000");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(FileBytes(path("render.wav")), FileBytes(path("window.wav")));
}

TEST_F(RenderTest, ExitStatusTellsBadArgumentsFromFailures) {
    WriteBytes(dir / "plain.qvx", "QVX Preset File V3.6\r\n");
    const struct {
        std::string arguments;
        int status;
        std::string errors;  // part of standard error
    } cases[] = {
        {"--render", 2, "qvx: --render needs the WAVE file to write\nusage: qvx"},
        {"--render '" + path("a.wav") + "' --rate 12345", 2,
         "qvx: --rate must be one of 8000, 11025, 22050, 44100, 48000, 88200, 96000, 176400, 192000\nusage: "
         "qvx"},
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

TEST_F(RenderTest, FifoAsPresetFileEndsWithAMessage) {
    ASSERT_EQ(::mkfifo(path("fifo.qvx").c_str(), 0600), 0);
    const ProgramRun run =
        qvx("--render '" + path("a.wav") + "' --preset '" + path("fifo.qvx") + "' --memory 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("Cannot read \"" + path("fifo.qvx") + "\": it is not a regular file"),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(fs::exists(dir / "a.wav"));
}

TEST_F(RenderTest, FullFileSystemKeepsThePreviousExportByteForByte) {
    platform::test::SmallFileSystem small(dir / "small", 64 * 1024);
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    const fs::path target = dir / "small" / "previous.wav";
    WriteBytes(target, std::string(40000, 'p'));
    const auto previous = FileBytes(target);

    const ProgramRun run = qvx("--render '" + target.string() + "' --rate 44100");  // 10 s: 882 KB
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("File Access Error, cannot write file.\nCannot write \"" + target.string() +
                              "\": No space left on device\n"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(FileBytes(target), previous);
    EXPECT_EQ(folderContents(dir / "small"), std::vector<std::string>{"previous.wav"});
}

TEST_F(RenderTest, TextsFromAPresetReachTheTerminalEscaped) {
    presetWithDuration("crafted.qvx", "\x1b]0;owned\x07\x1b[2J");
    const ProgramRun run =
        qvx("--render '" + path("a.wav") + "' --preset '" + path("crafted.qvx") + "' --memory 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("\\x1b]0;owned\\x07\\x1b[2J"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find_first_of("\x1b\x07"), std::string::npos) << run.errors;
}

TEST_F(RenderTest, ARunWithoutFramesIsSaidAndWritesNothing) {
    for (const char* duration : {"-5", "0"}) {
        SCOPED_TRACE(duration);
        presetWithDuration("short.qvx", duration);
        const ProgramRun run =
            qvx("--render '" + path("a.wav") + "' --preset '" + path("short.qvx") + "' --memory 1");
        EXPECT_EQ(run.status, 1);
        const std::string said = std::string("qvx: the run length ") + duration + " s gives no frames";
        EXPECT_NE(run.errors.find(said + ": nothing to write\n"), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(dir / "a.wav"));
    }
}

// The play line's start fails (no sound device here, or else no frame to fill a buffer
// with): the run goes on, and ends with 1. The device error's line break is one.
TEST_F(RenderTest, APlayRunWhoseStartFailedEndsWithStatusOne) {
    presetWithDuration("empty.qvx", "0");
    WriteBytes(dir / "run.qvs", "play 1 " + path("empty.qvx") + " \r\nend\r\n");
    const ProgramRun run = qvx("--play '" + path("run.qvs") + "' </dev/null");
    EXPECT_EQ(run.status, 1) << run.errors;
    const bool said = run.errors.find("Sound Device Error: \n") != std::string::npos ||
                      run.errors.find("For very short signals") != std::string::npos;
    EXPECT_TRUE(said) << run.errors;
    EXPECT_NE(run.errors.find("Line 2: end"), std::string::npos) << "the run went on: " << run.errors;
}

// kill -9 at random moments of a render over an existing file: afterwards the file is
// the previous one or the complete new one, and once a later render has run no
// temporary file is left in the folder.
TEST_F(RenderTest, KilledRenderLeavesTheOldFileOrTheNewOne) {
    presetWithDuration("long.qvx", "20");
    std::vector<std::string> words = {"--render", path("out.wav"), "--preset", path("long.qvx"), "--memory",
                                      "1",        "--rate",        "48000"};
    std::string arguments;
    for (const std::string& word : words) arguments += "'" + word + "' ";
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(qvx(arguments).status, 0);
    const auto renderTime = std::chrono::steady_clock::now() - started;
    const auto complete = FileBytes(dir / "out.wav");
    ASSERT_EQ(complete.size(), 44u + 20 * 48000 * 2);
    const std::string previous(5000, 'o');
    const std::string configHome = "XDG_CONFIG_HOME=" + (dir / "config").string();
    words.insert(words.begin(), QVX_PROGRAM);

    std::mt19937 random(12345);
    std::uniform_int_distribution<long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(renderTime).count());
    int sawPrevious = 0;
    for (int round = 0; round < 20; ++round) {
        WriteBytes(dir / "out.wav", previous);
        const pid_t child = ::fork();
        if (child == 0) {
            ::unsetenv("DISPLAY");
            ::putenv(const_cast<char*>(configHome.c_str()));
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            ::execv(QVX_PROGRAM, argv.data());
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const auto now = FileBytes(dir / "out.wav");
        const bool isPrevious = now == std::vector<std::uint8_t>(previous.begin(), previous.end());
        EXPECT_TRUE(isPrevious || now == complete) << "round " << round << ": " << now.size() << " bytes";
        sawPrevious += isPrevious;
    }
    EXPECT_GT(sawPrevious, 0) << "no kill landed before the file was replaced";

    ASSERT_EQ(qvx(arguments).status, 0);
    EXPECT_EQ(FileBytes(dir / "out.wav"), complete);
    for (const std::string& name : folderContents(dir / "."))
        EXPECT_TRUE(name == "out.wav" || name == "long.qvx" || name == "stderr.txt" || name == "config")
            << name;
}

}  // namespace
}  // namespace qvx::app