// A channel's modulation group: the switch and the period, depth and phase entries.

#include "engine/derivation.h"
#include "engine/number_text.h"
#include "engine/settings_model.h"
#include "window/channel_controls.h"
#include "window/rounded_entry.h"

namespace qvx::window {

void ChannelControls::modulationOnClick() {
    const bool on = ui.modOn.checked();
    for (forms::Control* c : ui.modulationSettings()) c->setEnabled(on);
    ui.modFunction.setTextColor(on ? forms::Color::windowText() : forms::Color::grey());
    if (twin_.switchValidatesBothLevels) {
        form_.validateLevels();
    } else {
        levelExit();
    }
    channelEngine().modFactor = 1;  // a switched-off modulation leaves the channel at full level
}

void ChannelControls::modPeriodChange() {
    if (engine::SetModPeriod(channelEngine(), ui.modPeriod.text(), form_.outputActive()) ==
        engine::PeriodAction::StopAndWriteOne) {
        form_.stopOutput();
        ui.modPeriod.setText("1");
    }
}

void ChannelControls::modPeriodExit() {
    RoundEntryExit(ui.modPeriod, engine::Settings().channel.modPeriod, [this](double seconds) {
        channelEngine().modPeriod = ToSingle(seconds);
        return static_cast<double>(channelEngine().modPeriod);
    });
}

void ChannelControls::modDepthChange() { engine::SetModDepth(channelEngine(), ui.modDepth.text()); }

void ChannelControls::modDepthExit() {
    ui.modDepth.setText(engine::ValidateMember(engine::Settings().channel.modDepth, ui.modDepth.text(),
                                               form_.engine().sampleRate));
}

void ChannelControls::modPhaseChange() { engine::SetModPhase(channelEngine(), ui.modPhase.text()); }

void ChannelControls::modPhaseExit() {
    ui.modPhase.setText(engine::ValidateMember(engine::Settings().channel.modPhase, ui.modPhase.text(),
                                               form_.engine().sampleRate));
}

}  // namespace qvx::window