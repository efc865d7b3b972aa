// The frequency group of a channel: constant/sweep, the frequency exits with
// the half-sampling-rate rule, semitone and one-hertz steps, the sweep law.

#include <cmath>

#include "engine/derivation.h"
#include "engine/number_text.h"
#include "engine/settings_model.h"
#include "window/channel_controls.h"
#include "window/messages.h"

namespace qvx::window {

void ChannelControls::constantClick() {
    const bool constant = ui.constant.checked();
    for (forms::Control* c : ui.sweepOnly()) c->setVisible(!constant);
    for (forms::Control* c : ui.constantOnly()) c->setVisible(constant);
    form_.LoopClick();
}

void ChannelControls::derive() {
    const engine::DerivationOutcome outcome =
        engine::DeriveChannel(form_.engine(), channel,
                              {ui.fInit.text(), ui.fFinal.text(), form_.runLengthText(),
                               ui.constant.checked(), ui.logarithmic.checked(), ui.exact.checked()});
    if (outcome.result == engine::DerivationResult::Unreadable ||
        (outcome.result == engine::DerivationResult::OutOfRange && form_.outputActive()))
        form_.stopOutput();
    if (outcome.sliderPosition) form_.setSliderPosition(channel, *outcome.sliderPosition);
    sweepEndLimited_ = outcome.endLimited;
}

void ChannelControls::frequencyExit(forms::Edit& edit, const engine::Member& entry, bool offerSettings) {
    // A text that is no number in the strict form raises the conversion error
    // and stays as typed.
    if (engine::StrToFloat(edit.text()) > halfSampleRate()) {
        forms::Dialogs& dialogs = form_.dialogs();
        if (!offerSettings)
            dialogs.showMessage(kHalfSampleRateMessage);
        else if (dialogs.confirmYesNo(kHalfSampleRateMessage))
            form_.openOutputSettings();
    }
    edit.setText(engine::ValidateMember(entry, edit.text(), form_.engine().sampleRate));
}

void ChannelControls::fInitExit() {
    frequencyExit(ui.fInit, engine::Settings().channel.startFrequency, twin_.startExitOffersSettings);
}

void ChannelControls::fFinalExit() {
    frequencyExit(ui.fFinal, engine::Settings().channel.endFrequency, false);
}

void ChannelControls::semitoneClick(const forms::Control& sender) {
    const double semitone = std::pow(2.0, 1.0 / 12.0);
    const double value = engine::StrToFloat(ui.fInit.text());
    const float f = static_cast<float>(&sender == &ui.semiUp ? value * semitone : value / semitone);
    if (f < halfSampleRate()) ui.fInit.setText(engine::FormatGeneral(f));
}

void ChannelControls::stepStartFrequency(int hertz) {
    try {
        const double value = engine::StrToFloat(ui.fInit.text());
        // Up stops below half the sampling rate, down stops at 0.
        if (hertz > 0 ? value < halfSampleRate() : value > 0)
            ui.fInit.setText(engine::FormatGeneral(value + hertz));
    } catch (const std::exception&) {
        // A press on a text that is no number does nothing.
    }
}

void ChannelControls::plusMouseDown() { stepStartFrequency(+1); }

void ChannelControls::minusMouseDown() { stepStartFrequency(-1); }

void ChannelControls::logarithmicClick() {
    engine::RestartSweep(form_.engine(), channel, ui.logarithmic.checked());
}

}  // namespace qvx::window