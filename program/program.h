#pragma once
// The one object that builds the process: every window of the program, created
// in start-up order and wired to each other, the settings store, and the wave
// output back end it is given. The window start, the headless render and the
// tests differ only in the back end, the dialogs (held by the application) and
// whether they make views of the windows.

#include <filesystem>
#include <string>
#include <vector>

#include "audio/wave_backend.h"
#include "forms/application.h"
#include "forms/form.h"
#include "platform/settings_store.h"
#include "tools/freq_slider_form.h"
#include "tools/frequency_display_form.h"
#include "tools/script_popup.h"
#include "tools/settings_form.h"
#include "tools/wait_form.h"
#include "window/generator_form.h"
#include "window/output_devices.h"

namespace qvx::program {

struct ProgramSetup {
    forms::Application& application;  // with this start's dialogs and clock
    audio::WaveOutBackend& backend;   // what the generator plays through
    window::OutputDeviceInventory devices;
    std::string programFolder;           // where the help pages lie
    std::filesystem::path settingsFile;  // the per-user settings store
    // False for a start without a display: no window is ever drawn, so an
    // export shows no progress window (and makes no pause to draw one).
    bool windowsShown = true;
};

class Program {
public:
    explicit Program(ProgramSetup setup);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    forms::Application& application() const { return application_; }
    platform::SettingsStore& settingsStore() { return store_; }
    window::TfrmGenerator& generator() { return generator_; }
    tools::TfrmScriptPopup& scriptProgress() { return scriptProgress_; }
    tools::TfrmSettings& outputSettings() { return outputSettings_; }
    tools::TfrmWait& waveProgress() { return waveProgress_; }
    tools::TfrmFreqSlider& frequencySlider() { return frequencySlider_; }
    tools::TfrmFrequencyDisplay& frequencyDisplay() { return frequencyDisplay_; }

    // Every window in start-up order, for the views.
    std::vector<forms::Form*> windows();
    // The tool windows that stay above the generator window.
    bool staysAboveGenerator(const forms::Form& window) const;

    // What a start does once every window exists: the settings of the last run
    // (or the defaults) and the memories filled from them.
    void start();

private:
    forms::Application& application_;
    platform::SettingsStore store_;
    // The windows in start-up order.
    window::TfrmGenerator generator_;
    tools::TfrmScriptPopup scriptProgress_;
    tools::TfrmFreqSlider frequencySlider_;
    tools::TfrmSettings outputSettings_;
    tools::TfrmWait waveProgress_;
    tools::TfrmFrequencyDisplay frequencyDisplay_;
};

}  // namespace qvx::program
