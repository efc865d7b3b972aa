// Writing the inverse filter of the left channel's exact sweep as a 32-bit float
// WAVE file, for deconvolving a recording of that sweep.

#include <span>
#include <vector>

#include "engine/inverse_filter.h"
#include "forms/application.h"
#include "platform/file_error.h"
#include "storage/wave_file.h"
#include "window/messages.h"
#include "window/wave_export.h"
#include "window/wave_export_host.h"

namespace qvx::window {

namespace {

// [frames] Beyond this the filter's arrays would take gigabytes (about 46 min at 48 kHz).
constexpr int32_t kMaxInverseFilterFrames = 1 << 27;

}  // namespace

void WaveExport::SaveInverseFilter1Click() {
    forms::FileDialogOptions options;
    options.filter = "WAVE file|*.wav";
    options.defaultExtension = "wav";
    options.fileName = "inverse " + suggestedFileName();
    options.overwritePrompt = true;
    if (const auto path = application_.dialogs().saveFile(options)) exportInverseFilter(*path);
    form_.restoreHelpFile();
}

bool WaveExport::exportInverseFilter(const std::string& path) {
    prepareWaveExport();
    const engine::EngineState& engineState = form_.engine();
    const engine::ChannelEngine& left = engineState.left;
    if (!left.exact.on || form_.panel(engine::Channel::Left).constant.checked()) {
        application_.dialogs().showMessage(kInverseFilterNeedsExactSweep);
        return false;
    }
    if (engineState.runLength > kMaxInverseFilterFrames) {
        application_.dialogs().showMessage(kInverseFilterTooLong);
        return false;
    }
    const std::vector<float> filter =
        engine::InverseFilter(left.exact, engineState.runLength, left.amplitude);
    const storage::WaveFormat format{1, static_cast<std::uint32_t>(engineState.sampleRate),
                                     storage::WaveEncoding::Float32};
    try {
        storage::CheckWaveFormat(format, filter.size());
        storage::WaveFileWriter file(path, format, filter.size());
        file.write(std::span<const float>(filter));
        file.close();
        return true;
    } catch (const storage::WaveFormatError& error) {
        application_.dialogs().showError(error.what());
    } catch (const platform::FileError& error) {
        application_.dialogs().showDetailedMessage(kWaveWriteErrorMessage, error.what());
    }
    return false;
}

}  // namespace qvx::window
