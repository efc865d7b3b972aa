// The WAVE export from the File menu: header, frames, suggested names, the
// progress window with its cancel, and write errors.

#include <cstring>
#include <filesystem>
#include <vector>

#include "../storage/temp_dir.h"
#include "engine/derivation.h"
#include "engine/number_text.h"
#include "engine/oscillator.h"
#include "forms/keys.h"
#include "generator_fixture.h"
#include "tools/settings_form.h"
#include "tools/wait_form.h"
#include "window/messages.h"
#include "window/wave_export.h"

namespace qvx::window::testing {
namespace {

using storage::test::FileBytes;
using storage::test::TempDir;

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::vector<std::int16_t> Samples(const std::vector<std::uint8_t>& b) {
    std::vector<std::int16_t> samples((b.size() - 44) / 2);
    std::memcpy(samples.data(), b.data() + 44, samples.size() * 2);
    return samples;
}

class WaveExportTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        setSampleRate(44100);
        form->LoadSettings();
        // Sweep ends that every rate of the tests can play.
        for (ChannelPanel* panel : {&form->leftPanel, &form->rightPanel}) typeAndLeave(panel->fFinal, "2000");
        setSampleRate(11025);
    }

    // Runs the File menu entry and chooses `path` in its save dialog.
    void exportTo(const std::filesystem::path& path) {
        dialogs.answerFile(path.string());
        fromOutside([&] { form->menu.SaveWaveFile1.click(); });
    }

    std::string suggestedName() {
        dialogs.clear();
        dialogs.answerNoFile();
        form->SaveWaveFile1Click();
        return dialogs.records().back().file.fileName;
    }

    TempDir dir;
};

TEST_F(WaveExportTest, HeaderCountsRoundedFramesOfTheChannelMode) {
    struct Case {
        const char* duration;
        std::int32_t rate;  // [Hz]
        int mode;
        std::uint32_t frames;
    };
    const Case cases[] = {
        {"0.1", 8000, engine::MONO, 800},
        {"1", 44100, engine::STEREO, 44100},
        {"0", 11025, engine::MONO, 0},       // possible from a recalled memory
        {"0.5", 11025, engine::MONO, 5512},  // 5512.5 rounds to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        setSampleRate(c.rate);
        form->cboChannels.userSelect(c.mode);
        form->Duration.setText(c.duration);
        const auto path = dir / "out.wav";
        exportTo(path);
        const auto bytes = FileBytes(path);
        const std::uint32_t channels = c.mode == engine::STEREO ? 2 : 1;
        const std::uint32_t dataSize = c.frames * channels * 2;
        ASSERT_EQ(bytes.size(), 44 + dataSize);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(U32(bytes, 4), 36 + dataSize);
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(U16(bytes, 22), channels);
        EXPECT_EQ(U32(bytes, 24), std::uint32_t(c.rate));
        EXPECT_EQ(U32(bytes, 28), c.rate * channels * 2);
        EXPECT_EQ(U16(bytes, 32), channels * 2);
        EXPECT_EQ(U32(bytes, 40), dataSize);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

// The frames of a stereo run computed sample by sample from the engine's own operations.
struct ReferenceChannel {
    int waveform;
    const char* fInit;  // [Hz]
    const char* level;  // [dBFS]
    bool on;
};

std::vector<std::int16_t> ReferenceStereo(std::int32_t rate, const char* duration, const char* phase,
                                          ReferenceChannel l, ReferenceChannel r) {
    engine::EngineState s;
    s.sampleRate = rate;
    engine::SetPhaseOffset(s, phase);
    for (auto [channel, tone] : {std::pair{engine::Channel::Left, l}, {engine::Channel::Right, r}}) {
        engine::DeriveChannel(s, channel, {tone.fInit, "2000", duration, true, true});
        engine::SetAmplitude(s.channel(channel), tone.level);
    }
    engine::ResetForExport(s, engine::ParseNumber(phase));
    const engine::SampleSwitches sw{{l.waveform, false, engine::MODSINE, true},
                                    {r.waveform, false, engine::MODSINE, true}};
    std::vector<std::int16_t> out;
    for (std::int32_t i = 0; i < s.runLength; ++i, ++s.sampleCounter) {
        const int32_t left =
            engine::StereoSample(s, sw, engine::StereoCode(engine::Channel::Left, l.waveform));
        const int32_t right =
            engine::StereoSample(s, sw, engine::StereoCode(engine::Channel::Right, r.waveform));
        out.push_back(static_cast<std::int16_t>(left * (l.on ? 1 : 0)));
        out.push_back(static_cast<std::int16_t>(right * (r.on ? 1 : 0)));
    }
    return out;
}

TEST_F(WaveExportTest, FramesAreTheEnginesWithTheSawtoothShiftedByThePhaseAndGatedChannels) {
    form->cboChannels.userSelect(engine::STEREO);
    form->rightPanel.waveForm.userSelect(engine::SAWTOOTH);
    typeAndLeave(form->rightPanel.fInit, "440");
    typeAndLeave(form->leftPanel.level, "-6");
    typeAndLeave(form->PhaseEdit, "90");
    typeAndLeave(form->Duration, "0.1");
    StartSilentOutput(*form);
    form->Loop.setChecked(true);

    for (bool rightOn : {true, false}) {
        SCOPED_TRACE(rightOn);
        form->rightPanel.tick.setChecked(rightOn);
        const auto path = dir / "frames.wav";
        exportTo(path);
        EXPECT_FALSE(form->AudioOut1.Active());
        EXPECT_FALSE(form->Loop.checked());
        const auto expected = ReferenceStereo(11025, "0.1", "90", {engine::SINE, "1000", "-6", true},
                                              {engine::SAWTOOTH, "440", "0", rightOn});
        ASSERT_EQ(expected.size(), 2 * 1102u);
        EXPECT_EQ(Samples(FileBytes(path)), expected);
    }
}

TEST_F(WaveExportTest, SuggestedNameDescribesTheSoundingChannels) {
    EXPECT_EQ(suggestedName(), "10s sine 1000Hz 10s 0dBFS mono.wav");
    const forms::FileDialogOptions& options = dialogs.records().back().file;
    EXPECT_EQ(options.filter, "WAVE file|*.wav");
    EXPECT_EQ(options.defaultExtension, "wav");
    EXPECT_TRUE(options.overwritePrompt);

    form->leftPanel.waveForm.userSelect(engine::WHITE);
    EXPECT_EQ(suggestedName(), "10s white noise 10s 0dBFS mono.wav");

    form->leftPanel.waveForm.userSelect(engine::SINE);
    form->cboChannels.userSelect(engine::STEREO);
    typeAndLeave(form->Duration, "5");
    typeAndLeave(form->leftPanel.level, "-3");
    form->leftPanel.sweep.userClick();
    typeAndLeave(form->leftPanel.fInit, "100");
    typeAndLeave(form->leftPanel.fFinal, "1000");
    form->rightPanel.tick.setChecked(false);
    EXPECT_EQ(suggestedName(), "5s sine sweep 100Hz to 1000Hz -3dBFS on left channel.wav");

    form->rightPanel.tick.setChecked(true);
    form->leftPanel.tick.setChecked(false);
    form->PhaseEdit.setText("90");
    EXPECT_EQ(suggestedName(), "5s sine 1000Hz 0dBFS on right channel 90 degrees out of phase.wav");

    form->leftPanel.tick.setChecked(true);
    form->PhaseEdit.setText("0.0");  // the comparison is on the text
    EXPECT_EQ(
        suggestedName(),
        "5s sine sweep 100Hz to 1000Hz -3dBFS on left channel and sine 1000Hz 0dBFS on right channel 0.0 "
        "degrees out of phase.wav");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(WaveExportTest, CancelFromTheProgressWindowDeletesTheFile) {
    tools::TfrmWait& wait = program->waveProgress();
    std::vector<int> progress;
    bool generatorEnabled = true;
    auto watch = wait.ProgressBar1.observe([&](forms::Property p) {
        if (p != forms::Property::Position || !wait.visible()) return;
        progress.push_back(wait.ProgressBar1.position());
        generatorEnabled = form->enabled();
        if (progress.size() == 2) wait.keyDown(forms::keys::Escape);
    });
    const auto path = dir / "cancelled.wav";  // 10 s at 11025 Hz: 110250 frames
    exportTo(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(progress, (std::vector<int>{9, 18}));  // the reset to 0 happens before the window shows
    EXPECT_FALSE(generatorEnabled);
    EXPECT_FALSE(wait.visible());
    EXPECT_TRUE(form->enabled());
    EXPECT_FALSE(wait.WaveWriteCancelled);
    EXPECT_EQ(clock.milliseconds(), 100);  // the pause that lets both windows be drawn

    progress.clear();
    watch.reset();
    exportTo(path);
    EXPECT_EQ(FileBytes(path).size(), 44 + 110250u * 2);
    EXPECT_TRUE(dialogs.messages().empty());

    // A cancelled export of another signal over that file leaves it as it was.
    const auto complete = FileBytes(path);
    typeAndLeave(form->Duration, "5");
    bool cancelled = false;
    watch = wait.ProgressBar1.observe([&](forms::Property p) {
        if (p != forms::Property::Position || !wait.visible() || cancelled) return;
        wait.keyDown(forms::keys::Escape);
        cancelled = true;
    });
    exportTo(path);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(FileBytes(path), complete);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "."), {}), 1);
}

TEST_F(WaveExportTest, TheHotKeyCannotStartTheGeneratorDuringAWrite) {
    tools::TfrmWait& wait = program->waveProgress();
    const auto undisturbed = dir / "undisturbed.wav";
    exportTo(undisturbed);
    int presses = 0;
    auto watch = wait.ProgressBar1.observe([&](forms::Property p) {
        if (p != forms::Property::Position || !wait.visible()) return;
        form->HotKeyPressed(kToggleHotKeyId);
        ++presses;
    });
    const auto pressed = dir / "pressed.wav";
    exportTo(pressed);
    ASSERT_GT(presses, 0);
    EXPECT_FALSE(form->AudioOut1.Active());
    EXPECT_EQ(FileBytes(pressed), FileBytes(undisturbed));

    watch.reset();
    form->HotKeyPressed(kToggleHotKeyId);
    EXPECT_TRUE(form->AudioOut1.Active()) << "the key works again once the window is enabled";
}

TEST_F(WaveExportTest, AStartWhileTheSaveDialogIsOpenDoesNotReachTheFile) {
    const auto undisturbed = dir / "undisturbed.wav";
    exportTo(undisturbed);
    dialogs.whileOpen = [&](forms::DialogKind kind) {
        if (kind != forms::DialogKind::SaveFile) return;
        form->HotKeyPressed(kToggleHotKeyId);
        ASSERT_TRUE(form->AudioOut1.Active());  // the start has filled the first buffers
    };
    const auto pressed = dir / "pressed.wav";
    exportTo(pressed);
    EXPECT_FALSE(form->AudioOut1.Active());
    EXPECT_EQ(FileBytes(pressed), FileBytes(undisturbed));
}

TEST_F(WaveExportTest, UnwritablePathAndTooLongSignalAreReported) {
    tools::TfrmWait& wait = program->waveProgress();
    bool shown = false;
    auto watch =
        wait.observe([&](forms::Property p) { shown |= p == forms::Property::Visible && wait.visible(); });

    exportTo(dir / "missing-folder" / "x.wav");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kWaveWriteErrorMessage});
    EXPECT_EQ(dialogs.records().back().details, "Cannot write \"" +
                                                    (dir / "missing-folder" / "x.wav").string() +
                                                    "\": No such file or directory");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(wait.visible());
    EXPECT_TRUE(form->enabled());

    // Past 4 GiB a file is RF64 unless that is switched off in the output settings; a
    // length no file holds is said as the length asked for, not as a count of frames.
    form->cboChannels.userSelect(engine::STEREO);
    const struct {
        bool rf64;
        const char* duration;
        const char* most;  // [s] at 11025 Hz in stereo
    } cases[] = {{false, "100000", "97391"}, {false, "1e15", "97391"}, {true, "1e15", "418293516410647"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.duration);
        dialogs.clear();
        shown = false;
        program->outputSettings().chkRF64.setChecked(k.rf64);
        typeAndLeave(form->Duration, k.duration);
        const auto path = dir / "long.wav";
        exportTo(path);
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{"The signal is too long for a WAVE file: a run length of " +
                                           form->Duration.text() + " s at 11025 Hz, at most " + k.most +
                                           " s fit"});
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_FALSE(shown);
    }
}

}  // namespace
}  // namespace qvx::window::testing