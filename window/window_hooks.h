#pragma once
// The windows that the generator window opens or drives but that are built
// elsewhere. The generator holds them as nullable pointers: until a window is
// attached, what would reach it is left out.

#include <cstdint>
#include <string>

#include "engine/channel.h"

namespace qvx::window {

// The output settings window (sampling rate and buffers).
class OutputSettingsWindow {
public:
    virtual ~OutputSettingsWindow() = default;
    virtual void open() = 0;
    // The buffer settings a start hands the wave output: count and size [bytes].
    virtual int32_t bufferCount() const = 0;
    virtual int32_t bufferSize() const = 0;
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
    // After a sampling-rate change: the sliders' maximum position and the highest frequency [Hz].
    virtual void setHighest(int32_t sliderMaximum, const std::string& highest) = 0;
};

// The frequency display window: the current frequency in large type.
class FrequencyDisplayHooks {
public:
    virtual ~FrequencyDisplayHooks() = default;
    virtual bool visible() const = 0;
    virtual void setDisplayText(const std::string& text) = 0;
};

}  // namespace qvx::window