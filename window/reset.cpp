// The reset of all settings to their defaults, in the order the controls
// depend on each other: switches and waveforms, run length and mode,
// modulation, output device, slider limits, and last the frequencies with
// their checks.

#include <string>

#include "engine/settings_model.h"
#include "window/channel_controls.h"
#include "window/generator_form.h"

namespace qvx::window {

namespace {

std::string ResetText(const engine::Member& member) { return std::string(member.reset.value()); }

int ResetIndex(const engine::Member& member) { return std::stoi(ResetText(member)); }

}  // namespace

void ChannelControls::resetSwitches() {
    const engine::ChannelSettings& s = engine::Settings().channel;
    ui.constant.setChecked(true);
    ui.logarithmic.setChecked(ResetText(s.logarithmic) == "1");
    ui.bidirectional.setChecked(ResetText(s.bidirectional) == "1");
    ui.exact.setChecked(ResetText(s.exact) == "1");
    ui.levelBar.setPosition(ResetIndex(s.levelSlider));
    // The level follows the slider even when the slider was already there.
    levelBarChange();
    ui.modOn.setChecked(ResetText(s.modulationOn) == "1");
    ui.waveForm.setItemIndex(ResetIndex(s.waveform));
    waveFormChange();
}

void ChannelControls::resetModulation() {
    const engine::ChannelSettings& s = engine::Settings().channel;
    ui.modPeriod.setText(ResetText(s.modPeriod));
    ui.modDepth.setText(ResetText(s.modDepth));
    ui.modFunction.setItemIndex(ResetIndex(s.modFunction));
    ui.modPhase.setText(ResetText(s.modPhase));
}

void ChannelControls::resetFrequencies() {
    const engine::ChannelSettings& s = engine::Settings().channel;
    ui.fInit.setText(ResetText(s.startFrequency));
    fInitExit();
    ui.fFinal.setText(ResetText(s.endFrequency));
    fFinalExit();
    fInitExit();
    derive();
    modulationOnClick();
}

void TfrmGenerator::rESETTOdEFAULT1Click() {
    const engine::GeneratorSettings& s = engine::Settings();
    left.resetSwitches();
    right.resetSwitches();
    Duration.setText(ResetText(s.runLength));
    Loop.setChecked(ResetText(s.loop) == "1");
    cboChannels.setItemIndex(ResetIndex(s.channelMode));
    cboChannelsChange();
    left.resetModulation();
    right.resetModulation();
    WaveDevice.setItemIndex(ResetIndex(s.outputDevice));
    WaveDeviceChange();
    // A device list built later keeps the reset's choice, not the stored device.
    storedDeviceWanted_ = false;
    frequencySlider->setLimits("20", std::to_string(engineState.sampleRate / 2));
    left.resetFrequencies();
    right.resetFrequencies();
}

}  // namespace qvx::window