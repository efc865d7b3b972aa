#pragma once
// Texts the generator window shows.

namespace qvx::window {

inline constexpr const char* kHalfSampleRateMessage =
    "The output frequency can never be higher than half the sampling rate. If you would like to "
    "generate a higher frequency signal, please adjust the sampling rate in the 'Output Settings' "
    "via the 'Tools' menu.";

inline constexpr const char* kNoWaveDeviceMessage =
    "No sound card and no usable audio output were found. Signals can still be saved as WAVE files.";

inline constexpr const char* kZeroRoundingStepMessage =
    "The rounding step of the frequency slider is 0. Enter a step other than 0 Hz, for example 1.";

inline constexpr const char* kEmptySliderRangeMessage =
    "The highest frequency of the frequency slider would lie below its lowest frequency. The sliders "
    "keep their range; lower the lowest frequency first.";

inline constexpr const char* kSystemDefaultDevice = "System default";

}  // namespace qvx::window