// What the output settings window asks of the generator: the sampling rate and
// the frequency entries that must stay below half of it.

#include <string>

#include "engine/number_text.h"
#include "window/generator_form.h"

namespace qvx::window {
namespace {

constexpr forms::Color kRateWarningColor = forms::Color::rgb(192, 0, 0);

}  // namespace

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

// The rate label: the sampling rate set, or the rate the sound server's graph
// plays at while it differs (another program holds the graph at its rate), marked
// so and explained in its tool tip.
void TfrmGenerator::showSampleRate() {
    const auto kHz = [](int32_t hz) { return engine::FormatGeneral(hz / 1000.0) + " kHz"; };
    const int32_t playing = AudioOut1.DeviceRate();
    const bool differs = playing != 0 && playing != engineState.sampleRate;
    lblFS.setCaption("fs = " + kHz(differs ? playing : engineState.sampleRate));
    lblFS.setTextColor(differs ? kRateWarningColor : forms::Color::windowText());
    lblFS.setHint(differs ? "The sound server plays at " + kHz(playing) + ", not at the " +
                                kHz(engineState.sampleRate) + " set: another program holds it at its rate."
                          : std::string());
}

void TfrmGenerator::outputSettingsClosed() {
    setEnabled(true);
    fConstLeftChange();
}

}  // namespace qvx::window
