#pragma once
// The items of the picture lists: caption and picture resource name.

#include <vector>

#include "forms/combo_box.h"

namespace qvx::window {

// In the order of engine::Waveform, engine::ModFunction and engine::ChannelMode.
std::vector<forms::ComboItem> WaveformItems();
std::vector<forms::ComboItem> ModFunctionItems();
std::vector<forms::ComboItem> ChannelModeItems();

}  // namespace qvx::window