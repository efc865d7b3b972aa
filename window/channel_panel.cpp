#include "window/channel_panel.h"

#include <string>

#include "engine/settings_model.h"

namespace qvx::window {

const ChannelNames kLeftChannelNames{engine::Channel::Left,
                                     "GroupBox12",
                                     "Label11",
                                     "GroupBox3",
                                     "chkSweepLeft",
                                     "Label5",
                                     "Label6",
                                     "Label7",
                                     "Label8",
                                     "SemiUpLeft",
                                     "SemiDownLeft",
                                     "fInitLeftPlus",
                                     "fInitLeftMinus",
                                     "GroupBox6",
                                     "Label12",
                                     "AmplitudeShownLeft",
                                     "GroupBox4",
                                     "Label1",
                                     "Label2",
                                     "Label9",
                                     "Label10",
                                     "Label13",
                                     "Label14",
                                     "Left channel",
                                     11,
                                     1};

const ChannelNames kRightChannelNames{engine::Channel::Right,
                                      "GroupBox13",
                                      "Label18",
                                      "GroupBox11",
                                      "chkSweepRight",
                                      "Label21",
                                      "Label23",
                                      "Label24",
                                      "Label25",
                                      "SemiUpRight",
                                      "SemiDownRight",
                                      "fInitRightPlus",
                                      "fInitRightMinus",
                                      "GroupBox15",
                                      "Label30",
                                      "AmplitudeShownRight",
                                      "GroupBox14",
                                      "Label3",
                                      "Label15",
                                      "Label26",
                                      "Label27",
                                      "Label28",
                                      "Label29",
                                      "Right channel",
                                      233,
                                      2};

namespace {

using engine::Settings;

std::string Str(std::string_view s) { return std::string(s); }

// The name the settings model gives the control of a channel member.
std::string MemberName(const engine::Member& m, const ChannelNames& n) {
    return Str(engine::ControlName(m, n.channel));
}

}  // namespace

ChannelPanel::ChannelPanel(forms::Form& form, const ChannelNames& n)
    : group(form, nullptr, Str(n.group)), tick(form, &group, MemberName(Settings().channel.channelOn, n)),
      waveLabel(form, &group, Str(n.waveLabel)),
      waveForm(form, &group, MemberName(Settings().channel.waveform, n)),
      frequencyGroup(form, &group, Str(n.frequencyGroup)),
      constant(form, &frequencyGroup, MemberName(Settings().channel.constant, n)),
      sweep(form, &frequencyGroup, Str(n.sweep)), fromLabel(form, &frequencyGroup, Str(n.fromLabel)),
      fInit(form, &frequencyGroup, MemberName(Settings().channel.startFrequency, n)),
      fInitHz(form, &frequencyGroup, Str(n.fInitHz)), toLabel(form, &frequencyGroup, Str(n.toLabel)),
      fFinal(form, &frequencyGroup, MemberName(Settings().channel.endFrequency, n)),
      fFinalHz(form, &frequencyGroup, Str(n.fFinalHz)),
      logarithmic(form, &frequencyGroup, MemberName(Settings().channel.logarithmic, n)),
      exact(form, &frequencyGroup, MemberName(Settings().channel.exact, n)),
      bidirectional(form, &frequencyGroup, MemberName(Settings().channel.bidirectional, n)),
      semiDown(form, &frequencyGroup, Str(n.semiDown)), semiUp(form, &frequencyGroup, Str(n.semiUp)),
      minus(form, &frequencyGroup, Str(n.minus)), plus(form, &frequencyGroup, Str(n.plus)),
      levelGroup(form, &group, Str(n.levelGroup)),
      levelBar(form, &levelGroup, MemberName(Settings().channel.levelSlider, n)),
      levelUnit(form, &levelGroup, Str(n.levelUnit)),
      level(form, &levelGroup, MemberName(Settings().channel.level, n)),
      levelShown(form, &levelGroup, Str(n.levelShown)), modGroup(form, &group, Str(n.modGroup)),
      modOn(form, &modGroup, MemberName(Settings().channel.modulationOn, n)),
      functionLabel(form, &modGroup, Str(n.functionLabel)),
      modFunction(form, &modGroup, MemberName(Settings().channel.modFunction, n)),
      periodLabel(form, &modGroup, Str(n.periodLabel)),
      modPeriod(form, &modGroup, MemberName(Settings().channel.modPeriod, n)),
      periodUnit(form, &modGroup, Str(n.periodUnit)), depthLabel(form, &modGroup, Str(n.depthLabel)),
      modDepth(form, &modGroup, MemberName(Settings().channel.modDepth, n)),
      depthUnit(form, &modGroup, Str(n.depthUnit)), phaseLabel(form, &modGroup, Str(n.phaseLabel)),
      modPhase(form, &modGroup, MemberName(Settings().channel.modPhase, n)) {
    layOut(n);
}

namespace {

void Place(forms::Control& c, forms::Rect r, std::string caption = {}) {
    c.setBounds(r);
    if (!caption.empty()) c.setCaption(std::move(caption));
}

}  // namespace

void ChannelPanel::layOut(const ChannelNames& n) {
    const engine::ChannelSettings& initial = engine::Settings().channel;
    Place(group, {n.groupLeft, 61, 218, 312}, Str(n.caption));
    Place(tick, {88, 0, 44, 17}, "on");
    tick.setChecked(true);
    tick.setEnabled(false);
    Place(waveLabel, {8, 17, 100, 13}, "Waveform");
    Place(waveForm, {8, 33, 137, 24});
    waveForm.setItemHeight(18);
    waveForm.setPictureOffset(n.waveFormPictureOffset);

    Place(frequencyGroup, {8, 60, 204, 105}, "Frequency");
    Place(constant, {8, 16, 84, 17}, "Constant");
    constant.setChecked(true);
    Place(sweep, {104, 16, 84, 17}, "Sweep");
    Place(fromLabel, {8, 41, 30, 13}, "from");
    Place(fInit, {40, 38, 86, 21});
    fInit.setText(Str(initial.startFrequency.initial));
    Place(fInitHz, {130, 41, 20, 13}, "Hz");
    Place(toLabel, {8, 65, 30, 13}, "to");
    Place(fFinal, {40, 62, 86, 21});
    fFinal.setText(Str(initial.endFrequency.initial));
    Place(fFinalHz, {130, 65, 20, 13}, "Hz");
    Place(logarithmic, {8, 86, 96, 17}, "Logarithmic");
    Place(exact, {152, 64, 50, 17}, "exact");
    exact.setHint("Sweep in closed form: exactly from the first to the final frequency");
    Place(bidirectional, {108, 86, 90, 17}, "Both ways");
    for (forms::Control* c : sweepOnly()) c->hide();  // constant frequency at first
    bidirectional.setEnabled(false);                  // loop is off at first
    Place(semiDown, {40, 62, 26, 21}, "b");
    semiDown.setHint("- 1 semitone");
    Place(semiUp, {68, 62, 26, 21}, "#");
    semiUp.setHint("+ 1 semitone");
    Place(minus, {100, 62, 26, 21}, "-");
    minus.setHint("- 1 Hz");
    Place(plus, {128, 62, 26, 21}, "+");
    plus.setHint("+ 1 Hz");

    Place(levelGroup, {8, 170, 63, 134}, "Level");
    Place(levelBar, {6, 14, 30, 78});
    levelBar.setOrientation(forms::Orientation::Vertical);
    levelBar.setRange(0, 100);
    levelBar.setFrequency(10);
    levelBar.setPageSize(10);
    levelBar.setTickMarks(forms::TickMarks::BottomRight);
    Place(levelUnit, {8, 93, 52, 13}, "dBFS");
    Place(level, {8, 107, 46, 21});
    level.setText(Str(initial.level.initial));
    Place(levelShown, {8, 107, 46, 21});
    levelShown.hide();

    Place(modGroup, {73, 170, 140, 134}, "Modulation");
    Place(modOn, {76, 0, 56, 17}, "on");
    Place(functionLabel, {8, 18, 100, 13}, "Function");
    Place(modFunction, {8, 32, 124, 24});
    modFunction.setItemHeight(18);
    modFunction.setPictureOffset(2);
    Place(periodLabel, {8, 65, 40, 13}, "Period");
    Place(modPeriod, {50, 62, 60, 21});
    modPeriod.setText(Str(initial.modPeriod.initial));
    Place(periodUnit, {114, 65, 16, 13}, "s");
    Place(depthLabel, {8, 87, 40, 13}, "Depth");
    Place(modDepth, {50, 84, 60, 21});
    modDepth.setText(Str(initial.modDepth.initial));
    Place(depthUnit, {114, 87, 16, 13}, "%");
    Place(phaseLabel, {8, 109, 40, 13}, "Phase");
    Place(modPhase, {50, 106, 60, 21});
    modPhase.setText(Str(initial.modPhase.initial));
    for (forms::Control* c : modulationSettings()) c->setEnabled(false);  // modulation off at first
}

std::array<forms::Control*, 7> ChannelPanel::sweepOnly() {
    return {&fromLabel, &toLabel, &fFinal, &fFinalHz, &logarithmic, &exact, &bidirectional};
}

std::array<forms::Control*, 4> ChannelPanel::constantOnly() { return {&semiUp, &semiDown, &plus, &minus}; }

std::array<forms::Control*, 10> ChannelPanel::modulationSettings() {
    return {&periodLabel, &functionLabel, &depthLabel, &phaseLabel, &periodUnit,
            &depthUnit,   &modPeriod,     &modDepth,   &modPhase,   &modFunction};
}

}  // namespace qvx::window