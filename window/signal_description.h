#pragma once
// The window's current signal in words, as the controls show it.

#include <string>

namespace qvx::window {

class TfrmGenerator;

// The duration, then each sounding channel's waveform, frequency or sweep and
// level: "10s sine 1000Hz 10s 0dBFS mono". The WAVE export suggests it as the
// file name; the wave output shows it as the name of what plays.
std::string SignalDescription(const TfrmGenerator& form);

}  // namespace qvx::window
