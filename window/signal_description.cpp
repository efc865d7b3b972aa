#include "window/signal_description.h"

#include "engine/settings_model.h"
#include "window/generator_form.h"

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

std::string SignalDescription(const TfrmGenerator& form) {
    const std::string& d = form.Duration.text();
    const ChannelPanel& l = form.leftPanel;
    const ChannelPanel& r = form.rightPanel;
    std::string text = d + "s ";
    if (form.cboChannels.itemIndex() == engine::MONO) {
        text += ChannelPiece(l) + d + "s " + l.level.text() + "dBFS mono";
    } else {
        const bool leftOn = l.tick.checked();
        const bool rightOn = r.tick.checked();
        if (leftOn) text += ChannelPiece(l) + l.level.text() + "dBFS on left channel";
        if (leftOn && rightOn) text += " and ";
        if (rightOn) {
            text += ChannelPiece(r) + r.level.text() + "dBFS on right channel";
            if (form.PhaseEdit.text() != "0") text += " " + form.PhaseEdit.text() + " degrees out of phase";
        }
    }
    return text;
}

std::string TfrmGenerator::signalDescription() const { return SignalDescription(*this); }

}  // namespace qvx::window
