#include "program/program.h"

namespace qvx::program {

Program::Program(ProgramSetup setup)
    : application_(setup.application), store_(std::move(setup.settingsFile)),
      generator_(
          {setup.application, setup.backend, std::move(setup.devices), std::move(setup.programFolder)}),
      scriptProgress_(generator_, generator_, window::kVersion), frequencySlider_(generator_),
      outputSettings_(generator_, setup.application, store_), waveProgress_(window::kProgramName),
      frequencyDisplay_(generator_) {
    generator_.attachScriptProgress(scriptProgress_);
    generator_.attachSettingsStore(store_);
    generator_.attachFrequencySlider(frequencySlider_);
    generator_.attachOutputSettings(outputSettings_);
    generator_.attachFrequencyDisplay(frequencyDisplay_);
    if (setup.windowsShown) generator_.attachWaveProgress(waveProgress_);
}

std::vector<forms::Form*> Program::windows() {
    return {&generator_,      &scriptProgress_, &frequencySlider_,
            &outputSettings_, &waveProgress_,   &frequencyDisplay_};
}

bool Program::staysAboveGenerator(const forms::Form& window) const {
    return &window == &scriptProgress_ || &window == &frequencySlider_ || &window == &frequencyDisplay_ ||
           &window == &outputSettings_ || &window == &waveProgress_;
}

// Boxes of the load (a frequency above half the rate) run other entries in
// their loops: whatever fails there reaches the general error box.
void Program::start() {
    generator_.loadingSettings = true;
    application_.guard([this] { generator_.LoadSettings(); });
    generator_.loadingSettings = false;
}

}  // namespace qvx::program
