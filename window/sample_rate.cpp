// What the output settings window asks of the generator: the sampling rate and
// the frequency entries that must stay below half of it.

#include <string>

#include "engine/number_text.h"
#include "window/generator_form.h"

namespace qvx::window {

void TfrmGenerator::applySampleRate(int32_t sampleRate) {
    engineState.sampleRate = sampleRate;
    fConstLeftChange();
    fConstRightChange();
}

void TfrmGenerator::changeSampleRate(int32_t sampleRate) {
    engineState.sampleRate = sampleRate;
    const int32_t half = sampleRate / 2;
    for (ChannelPanel* panel : {&leftPanel, &rightPanel}) {
        for (forms::Edit* frequency : {&panel->fInit, &panel->fFinal})
            if (engine::StrToFloat(frequency->text()) > half) frequency->setText(std::to_string(half));
    }
    // Last, so that a slider range it refuses leaves the frequencies lowered.
    frequencySlider->setSampleRate(sampleRate);
}

void TfrmGenerator::outputSettingsClosed() {
    setEnabled(true);
    fConstLeftChange();
}

}  // namespace qvx::window
