// Copying one channel's settings to the other. Every write raises the target
// control's own event, so the engine and the dependent controls follow.

#include "engine/number_text.h"
#include "window/channel_controls.h"

namespace qvx::window {

void ChannelControls::copyFrom(const ChannelControls& source) {
    const ChannelPanel& from = source.ui;
    ui.waveForm.setItemIndex(from.waveForm.itemIndex());
    waveFormChange();
    form_.resetPhaseOffset();
    // Checking a radio button clears its partner; clearing raises nothing.
    ui.constant.setChecked(from.constant.checked());
    ui.sweep.setChecked(from.sweep.checked());
    ui.fInit.setText(from.fInit.text());
    ui.fFinal.setText(from.fFinal.text());
    ui.logarithmic.setChecked(from.logarithmic.checked());
    ui.bidirectional.setChecked(from.bidirectional.checked());
    ui.exact.setChecked(from.exact.checked());
    ui.modOn.setChecked(from.modOn.checked());
    ui.level.setText(from.level.text());
    ui.levelBar.setPosition(-engine::StrToInt(from.level.text()));
    ui.modPeriod.setText(from.modPeriod.text());
    ui.modDepth.setText(from.modDepth.text());
    ui.modFunction.setItemIndex(from.modFunction.itemIndex());
    ui.modPhase.setText(from.modPhase.text());
}

}  // namespace qvx::window