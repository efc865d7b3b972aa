#pragma once
// The windows that the generator window opens or drives but that are built
// elsewhere. The generator holds them as nullable pointers: until a window is
// attached, what would reach it is left out.

#include <cstdint>
#include <string>

#include "engine/channel.h"

namespace window {

// The output settings window (sampling rate and buffers).
class OutputSettingsWindow {
public:
    virtual ~OutputSettingsWindow() = default;
    virtual void show() = 0;
};

// The frequency slider window: one logarithmic slider per channel.
class FrequencySliderHooks {
public:
    virtual ~FrequencySliderHooks() = default;
    // Moves a channel's slider without running its change handler.
    virtual void setSliderPosition(engine::Channel channel, int32_t position) = 0;
    // Enables the right channel's slider (stereo only).
    virtual void setRightSliderEnabled(bool enabled) = 0;
    // Writes the lowest and the highest frequency [Hz] of both sliders.
    virtual void setLimits(const std::string& lowest, const std::string& highest) = 0;
};

}  // namespace window
