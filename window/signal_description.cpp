#include "window/signal_description.h"

#include "engine/settings_model.h"

namespace qvx::window {

namespace {

std::string ChannelPiece(const ChannelPanel& ui) {
    std::string piece = ui.waveForm.text() + " ";
    if (!engine::HasNameMark(ui.waveForm.itemIndex())) {
        if (ui.constant.checked())
            piece += ui.fInit.text() + "Hz ";
        else
            piece += "sweep " + ui.fInit.text() + "Hz to " + ui.fFinal.text() + "Hz ";
    }
    return piece;
}

}  // namespace

std::string SignalDescription(const SignalControls& controls) {
    const std::string& d = controls.runLength;
    const ChannelPanel& l = controls.left;
    const ChannelPanel& r = controls.right;
    std::string text = d + "s ";
    if (controls.mono) {
        text += ChannelPiece(l) + d + "s " + l.level.text() + "dBFS mono";
    } else {
        const bool leftOn = l.tick.checked();
        const bool rightOn = r.tick.checked();
        if (leftOn) text += ChannelPiece(l) + l.level.text() + "dBFS on left channel";
        if (leftOn && rightOn) text += " and ";
        if (rightOn) {
            text += ChannelPiece(r) + r.level.text() + "dBFS on right channel";
            const std::string& phase = controls.phaseOffset;
            if (phase != "0") text += " " + phase + " degrees out of phase";
        }
    }
    return text;
}

}  // namespace qvx::window
