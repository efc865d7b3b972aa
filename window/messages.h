#pragma once
// Texts the program's windows show, in one place.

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

inline constexpr const char* kPerformanceMessage = "There is an issue with performance. See help for details";
inline constexpr const char* kShortSignalMessage =
    "For very short signals please decrease the buffer number and size in the 'Compatibility "
    "settings' in the 'Options' menu";
// Before the wave output's error text when a start fails.
inline constexpr const char* kSoundDeviceErrorPrefix = "Sound Device Error: \r";

inline constexpr const char* kWaveWriteErrorMessage = "File Access Error, cannot write file.";

inline constexpr const char* kScriptPauseText = "Pause in script. Press OK to continue";
// Followed by the line's number.
inline constexpr const char* kInvalidScriptCommandText = "Invalid command in line ";
// Followed by the file's name and "'.".
inline constexpr const char* kScriptFileNotFoundText = "FILE NOT FOUND: '";

}  // namespace qvx::window