// The WAVE export: preparing the engine as for a single non-looping run,
// suggesting a file name, and writing the frames through the block renderer
// with progress and cancel through the progress window.

#include "window/wave_export.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/block_renderer.h"
#include "engine/derivation.h"
#include "engine/number_text.h"
#include "engine/render_stream.h"
#include "forms/application.h"
#include "platform/file_error.h"
#include "storage/wave_file.h"
#include "window/messages.h"
#include "window/wave_export_host.h"

namespace qvx::window {

namespace {

// Progress is shown, messages are processed and a cancel is seen once per this many frames.
constexpr std::size_t kProgressFrames = 10000;

// N = Round(D × Fs); a negative duration gives no frames, and a count beyond any
// file size (RF64's included) stays beyond it so that the size check refuses it.
std::uint64_t FrameCount(const std::string& durationText, std::int32_t sampleRate) {
    const double frames = engine::RoundHalfEven(engine::StrToFloat(durationText) * sampleRate);
    if (!(frames > 0)) return 0;
    constexpr double kBeyondAnyFile = 1.8e19;  // just below 2^64
    return static_cast<std::uint64_t>(std::min(frames, kBeyondAnyFile));
}

// A run the file cannot hold, said in the length that was asked for: the frame count
// of a huge length is only a bound.
std::string TooLongText(const std::string& durationText, storage::WaveFormat format) {
    return "The signal is too long for a WAVE file: a run length of " + durationText + " s at " +
           std::to_string(format.sampleRate) + " Hz, at most " +
           std::to_string(storage::MostWaveFrames(format) / format.sampleRate) + " s fit";
}

storage::WaveEncoding WaveEncodingOf(engine::SampleFormat format) {
    switch (format) {
    case engine::SampleFormat::S24: return storage::WaveEncoding::Pcm24;
    case engine::SampleFormat::F32: return storage::WaveEncoding::Float32;
    default: return storage::WaveEncoding::Pcm16;
    }
}

// Leaves the windows as they were before the write, however the write ended.
class ProgressWindowShown {
public:
    ProgressWindowShown(forms::Application& application, WaveExportHost& form, WaveProgressHooks& progress)
        : application_(application), form_(form), progress_(progress) {
        form_.generatorWindow().setEnabled(false);
        form_.setWritingWaveFile(true);
        if (!progress_.showProgress()) return;
        // Time for both windows to be drawn.
        application_.wait(100);
    }
    ~ProgressWindowShown() {
        progress_.hideProgress();
        form_.setWritingWaveFile(false);
        form_.generatorWindow().setEnabled(true);
        application_.bringToFront();
    }
    ProgressWindowShown(const ProgressWindowShown&) = delete;
    ProgressWindowShown& operator=(const ProgressWindowShown&) = delete;

private:
    forms::Application& application_;
    WaveExportHost& form_;
    WaveProgressHooks& progress_;
};

}  // namespace

WaveExport::WaveExport(forms::Application& application, WaveExportHost& form)
    : application_(application), form_(form) {}

std::string WaveExport::suggestedFileName() const { return form_.signalDescription() + ".wav"; }

std::uint64_t WaveExport::frameCount() const { return FrameCount(form_.runLengthText(), form_.sampleRate()); }

void WaveExport::prepareWaveExport() {
    form_.loopSwitch().setChecked(false);
    form_.stopOutput();
    form_.channel(engine::Channel::Left).derive();
    form_.channel(engine::Channel::Right).derive();
    engine::ResetForExport(form_.engine(), engine::ParseNumber(form_.phaseOffsetText()));
    form_.validateLevels();
}

void WaveExport::SaveWaveFile1Click() {
    prepareWaveExport();
    forms::FileDialogOptions options;
    options.filter = "WAVE file|*.wav";
    options.defaultExtension = "wav";
    options.fileName = suggestedFileName();
    options.overwritePrompt = true;
    if (const auto path = application_.dialogs().saveFile(options)) {
        // The system-wide hot key reaches the window while the dialog is open; a
        // start then has moved the engine on. Preparing again stops the output
        // and gives the write the same start, and changes nothing otherwise.
        prepareWaveExport();
        WriteWaveFile(*path);
    }
    form_.restoreHelpFile();
}

bool WaveExport::exportWaveFile(const std::string& path) {
    prepareWaveExport();
    return WriteWaveFile(path);
}

bool WaveExport::WriteWaveFile(const std::string& path) {
    form_.channel(engine::Channel::Left).derive();
    form_.channel(engine::Channel::Right).derive();
    const OutputSettingsWindow& settings = form_.outputSettingsWindow();
    const int32_t sampleRate = form_.sampleRate();
    const storage::WaveFormat format{form_.stereo() ? 2 : 1, static_cast<std::uint32_t>(sampleRate),
                                     WaveEncodingOf(settings.sampleFormat()), settings.rf64Allowed()};
    const std::string& duration = form_.runLengthText();
    const std::uint64_t frames = FrameCount(duration, sampleRate);
    try {
        // A length or rate the header cannot hold is refused before anything is shown or created.
        if (frames > storage::MostWaveFrames(format))
            throw storage::WaveFormatError(TooLongText(duration, format));
        storage::CheckWaveFormat(format, frames);
    } catch (const storage::WaveFormatError& error) {
        application_.dialogs().showError(error.what());
        return false;
    }
    ProgressWindowShown shown(application_, form_, *frmWait_);
    try {
        storage::WaveFileWriter file(path, format, frames);
        WriteWaveSamples(file, frames);
        if (frmWait_->cancelled()) {
            frmWait_->clearCancelled();
            file.discard();
            return false;
        }
        file.close();
        form_.noticeSweepEndLimit();
        return true;
    } catch (const platform::FileError& error) {
        application_.dialogs().showDetailedMessage(kWaveWriteErrorMessage, error.what());
        return false;
    }
}

// The frames come in blocks from the engine (rendered side by side on worker threads for
// long runs) and go to the file's writer thread; this thread shows progress, handles the
// window's messages and checks for a cancel every kProgressFrames frames.
void WaveExport::WriteWaveSamples(storage::WaveFileWriter& file, std::uint64_t frames) {
    const engine::RenderSettings settings = form_.renderSettings();
    const auto frameBytes = static_cast<std::size_t>(engine::FrameBytes(settings));
    engine::EngineState& engineState = form_.engine();
    engineState.sampleCounter = 0;
    engine::RenderStream stream(engineState, settings, frames);
    std::uint64_t i = 0;  // frames before the piece
    for (auto block = stream.next(); !block.empty(); block = stream.next()) {
        while (!block.empty()) {
            const std::size_t piece = std::min(kProgressFrames * frameBytes, block.size());
            file.write(block.first(piece));
            if (frmWait_->progressShown()) {
                frmWait_->setProgress(
                    static_cast<int>(engine::RoundHalfEven(100.0 * double(i) / double(frames))));
                application_.processMessages();
            }
            if (frmWait_->cancelled()) return;
            block = block.subspan(piece);
            i += piece / frameBytes;
        }
    }
}

}  // namespace qvx::window
