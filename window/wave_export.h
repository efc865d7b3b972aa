#pragma once
// Rendering the window's current signal into a WAVE file of the output settings'
// sample format, and the inverse filter of the left channel's exact sweep.

#include <cstdint>
#include <string>

#include "window/window_hooks.h"

namespace qvx::forms {
class Application;
}
namespace qvx::storage {
class WaveFileWriter;
}

namespace qvx::window {

class WaveExportHost;

class WaveExport {
public:
    WaveExport(forms::Application& application, WaveExportHost& form);

    // The progress window; without it an export shows no progress and cannot be cancelled.
    void attachProgress(WaveProgressHooks& window) { frmWait_ = &window; }

    // WriteWaveFile and exportWaveFile (the export without the dialog) return
    // whether the file was written completely.
    void SaveWaveFile1Click();
    bool WriteWaveFile(const std::string& path);
    bool exportWaveFile(const std::string& path);
    // The inverse filter as a 32-bit float WAVE file; exportInverseFilter is the
    // same without the dialog.
    void SaveInverseFilter1Click();
    bool exportInverseFilter(const std::string& path);

    // The frames an export of the current setting writes: Round(run length × rate),
    // none for a run length of 0 or below.
    std::uint64_t frameCount() const;

private:
    // The engine as for a single non-looping run from the start.
    void prepareWaveExport();
    // The file name the save dialog suggests: the signal's description.
    std::string suggestedFileName() const;
    void WriteWaveSamples(storage::WaveFileWriter& file, std::uint64_t frames);

    forms::Application& application_;
    WaveExportHost& form_;
    WaveProgressHooks* frmWait_ = &NoWaveProgress();
};

}  // namespace qvx::window
