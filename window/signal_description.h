#pragma once
// The window's current signal in words, as the controls show it.

#include <string>

#include "window/channel_panel.h"

namespace qvx::window {

// What the description reads: the entries' texts as they stand.
struct SignalControls {
    const std::string& runLength;
    const ChannelPanel& left;
    const ChannelPanel& right;
    bool mono;
    const std::string& phaseOffset;
};

// The duration, then each sounding channel's waveform, frequency or sweep and
// level: "10s sine 1000Hz 10s 0dBFS mono". The WAVE export suggests it as the
// file name; the wave output shows it as the name of what plays.
std::string SignalDescription(const SignalControls& controls);

}  // namespace qvx::window
