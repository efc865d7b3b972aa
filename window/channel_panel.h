#pragma once
// The controls of one channel's group: waveform, frequency, level and
// modulation. Both channels share this layout; only the names differ.

#include <array>
#include <string_view>

#include "engine/channel.h"
#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/group_box.h"
#include "forms/label.h"
#include "forms/radio_button.h"
#include "forms/track_bar.h"

namespace qvx::window {

// The names of one channel's controls that hold no member of the settings
// (the settings model names those).
struct ChannelNames {
    engine::Channel channel;
    std::string_view group, waveLabel;
    std::string_view frequencyGroup, sweep;
    std::string_view fromLabel, fInitHz, toLabel, fFinalHz;
    std::string_view semiUp, semiDown, plus, minus;
    std::string_view levelGroup, levelUnit, levelShown;
    std::string_view modGroup;
    std::string_view periodLabel, functionLabel, depthLabel, phaseLabel, periodUnit, depthUnit;
    std::string_view caption;
    int groupLeft;              // [design px] within the window
    int waveFormPictureOffset;  // [design px] from an item's top to its picture
};

extern const ChannelNames kLeftChannelNames;
extern const ChannelNames kRightChannelNames;

struct ChannelPanel {
    ChannelPanel(forms::Form& form, const ChannelNames& names);

    forms::GroupBox group;
    forms::CheckBox tick;
    forms::Label waveLabel;
    forms::ComboBox waveForm;

    forms::GroupBox frequencyGroup;
    forms::RadioButton constant;
    forms::RadioButton sweep;
    forms::Label fromLabel;
    forms::Edit fInit;
    forms::Label fInitHz;
    forms::Label toLabel;
    forms::Edit fFinal;
    forms::Label fFinalHz;
    forms::CheckBox logarithmic;
    forms::CheckBox exact;
    forms::CheckBox bidirectional;
    forms::Button semiDown;
    forms::Button semiUp;
    forms::Button minus;
    forms::Button plus;

    forms::GroupBox levelGroup;
    forms::TrackBar levelBar;
    forms::Label levelUnit;
    forms::Edit level;
    // The level in the chosen unit, in place of `level` while a unit other than peak dBFS applies.
    forms::Edit levelShown;

    forms::GroupBox modGroup;
    forms::CheckBox modOn;
    forms::Label functionLabel;
    forms::ComboBox modFunction;
    forms::Label periodLabel;
    forms::Edit modPeriod;
    forms::Label periodUnit;
    forms::Label depthLabel;
    forms::Edit modDepth;
    forms::Label depthUnit;
    forms::Label phaseLabel;
    forms::Edit modPhase;

    // Shown only while sweeping, and only at a constant frequency.
    std::array<forms::Control*, 7> sweepOnly();
    std::array<forms::Control*, 4> constantOnly();
    // The labels, entries and function list that modulation on enables.
    std::array<forms::Control*, 10> modulationSettings();

private:
    void layOut(const ChannelNames& names);
};

}  // namespace qvx::window