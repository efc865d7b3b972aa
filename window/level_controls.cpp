// A channel's waveform box and its level edit with the level slider.

#include "engine/derivation.h"
#include "engine/number_text.h"
#include "engine/settings_model.h"
#include "window/channel_controls.h"

namespace qvx::window {

void ChannelControls::waveFormChange() {
    const bool hasFrequency = engine::HasFrequency(ui.waveForm.itemIndex());
    form_.setPhaseOffsetShown(hasFrequency && form_.phaseOffsetApplies());
    ui.frequencyGroup.setVisible(hasFrequency);
    form_.LoopClick();
}

void ChannelControls::levelChange() { engine::SetAmplitude(channelEngine(), ui.level.text()); }

void ChannelControls::levelExit() {
    ui.level.setText(
        engine::ValidateMember(engine::Settings().channel.level, ui.level.text(), form_.engine().sampleRate));
    ui.levelBar.setPosition(-engine::StrToInt(ui.level.text()));
}

void ChannelControls::levelBarChange() { ui.level.setText(std::to_string(-ui.levelBar.position())); }

}  // namespace qvx::window