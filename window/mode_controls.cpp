// Channel mode, channel switches, the loop switch and the phase offset row.

#include "engine/settings_model.h"
#include "window/commands.h"
#include "window/control_groups.h"
#include "window/generator_form.h"

namespace qvx::window {

bool TfrmGenerator::phaseOffsetApplies() const {
    return stereo() && !engine::HasPhaseMark(leftPanel.waveForm.itemIndex()) &&
           !engine::HasPhaseMark(rightPanel.waveForm.itemIndex());
}

void TfrmGenerator::setPhaseOffsetShown(bool shown) {
    Label4.setVisible(shown);
    PhaseEdit.setVisible(shown);
}

void TfrmGenerator::cboChannelsChange() { applyChannelMode(true); }

void TfrmGenerator::monoClick() { applyChannelMode(false); }

void TfrmGenerator::applyChannelMode(bool recolour) {
    const bool s = stereo();
    if (cboChannels.itemIndex() == engine::MONO) {
        leftPanel.tick.setChecked(true);
        rightPanel.tick.setChecked(true);
        LefttickClick();
        PhaseEdit.setText("0");
    }
    frequencySlider->setRightSliderEnabled(s);
    leftPanel.tick.setEnabled(s);
    rightPanel.tick.setEnabled(s);
    setPhaseOffsetShown(phaseOffsetApplies());
    ChannelPanel& r = rightPanel;
    SetEnabled({&r.group, &r.fInit, &r.fFinal, &r.constant, &r.sweep, &r.logarithmic, &r.exact, &r.level,
                &r.levelShown, &r.levelBar, &r.levelUnit, &r.waveLabel},
               s);
    r.bidirectional.setEnabled(s && Loop.checked());
    SetEnabled({&r.semiUp, &r.semiDown, &r.modOn, &r.waveForm, &r.plus, &r.minus}, s);
    if (recolour)
        SetTextColor({&r.waveForm, &r.group, &r.levelGroup, &r.modFunction},
                     s ? forms::Color::windowText() : forms::Color::grey());
    LoopClick();
}

void TfrmGenerator::LefttickClick() {
    const bool leftOn = leftPanel.tick.checked();
    const bool rightOn = rightPanel.tick.checked();
    engineState.left.gate = leftOn ? 1 : 0;
    engineState.right.gate = rightOn ? 1 : 0;
    const bool anyOn = leftOn || rightOn;
    if (!anyOn) stopOutput();
    EnableCommand(menu.SaveWaveFile1, anyOn);
    EnableCommand(menu.SaveInverseFilter1, anyOn);
    EnableCommand(btnON, anyOn && hasWaveDevice());
    EnableCommand(menu.Off1, anyOn && hasWaveDevice());
    PhaseEdit.setEnabled(leftOn && rightOn);
}

void TfrmGenerator::LoopClick() {
    leftPanel.bidirectional.setEnabled(Loop.checked());
    rightPanel.bidirectional.setEnabled(Loop.checked() && stereo());
    fConstLeftChange();
}

}  // namespace qvx::window