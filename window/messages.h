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
// Followed by the help page's path and "'.".
inline constexpr const char* kHelpNotOpenedText = "Help Error, cannot open the help page '";
inline constexpr const char* kInverseFilterNeedsExactSweep =
    "The inverse filter is made for an exact sweep: choose Sweep and check exact in the left channel.";
inline constexpr const char* kInverseFilterTooLong =
    "The sweep is too long for an inverse filter: choose a run length below 2^27 samples.";

inline constexpr const char* kScriptPauseText = "Pause in script. Press OK to continue";
// Followed by the file's name and "'.".
inline constexpr const char* kScriptFileNotFoundText = "FILE NOT FOUND: '";

// The performance test (Tools menu): its questions, announcements and results.
namespace performance_test {
inline constexpr const char* kIntroduction =
    "This test will check the performance and compatibility of your computer. Please set your loudspeaker "
    "volume to a low but audible level. Press OK to start or cancel to abort.";
inline constexpr const char* kPresetFileMissing =
    "Preset file not found. Please re-install application before trying again.";
inline constexpr const char* kFirstTest =
    "First test: Measuring the time it takes to generate a stereo 10 second tone at 44.1kHz Sampling "
    "frequency (CD quality). If this is well under 10 seconds, your computer is fine for CD quality signals.";
// The time in seconds goes between these and one of the three endings.
inline constexpr const char* kTimePrefix = "It took ";
inline constexpr const char* kTooSlow =
    " seconds to generate a 10 second stereo CD quality signal. Your computer is not fast enough to run "
    "tests "
    "at full stereo CD quality. Check the help files for possible improvements.";
inline constexpr const char* kMarginal =
    " seconds to generate a 10 second stereo CD quality signal. Your computer is marginally fast enough to "
    "run "
    "tests at full stereo CD quality. Check the help files for possible improvements.";
inline constexpr const char* kFastEnough =
    " seconds to generate a 10 second stereo CD quality signal. Your computer is fast enough to run tests at "
    "full stereo CD quality.";
inline constexpr const char* kHeardQuestion = "Did you hear any tone at all?";
inline constexpr const char* kFreezeQuestion = "Did your computer stop to respond or freeze during playback?";
// Before and after the output device's name when nothing was heard.
inline constexpr const char* kNothingHeardPrefix = "If you did not hear anything, your sound card (";
inline constexpr const char* kNothingHeardMono22050 =
    ") cannot play 16 bit files at 22.05kHz. You could try other sampling rates.";
inline constexpr const char* kNothingHeardMono44100 =
    ") cannot play 16 bit mono files at 44.1kHz, which is very unusual. You could try other sampling rates.";
inline constexpr const char* kNothingHeardStereo44100 =
    ") cannot play 16 bit files at 44.1kHz, which is very unusual. You could try other sampling rates.";
inline constexpr const char* kSlowMonoTest = "Next test: A 5 second, 1kHz mono sine wave signal at 22050Hz "
                                             "sampling frequency. Please do not touch any "
                                             "of the controls during play.";
inline constexpr const char* kSlowLastTest =
    "Last test: A 5 second, 1kHz MONO sine wave signal at 44.1 kHz sampling frequency. Check if your "
    "computer "
    "freezes or fails to respond during signal playback. Please try to move the Quenvox window around on the "
    "desktop.";
inline constexpr const char* kSlowFroze =
    "Your computer might be too slow for 44.1 kHz sampling frequency. The program will be set to 22.05kHz "
    "samplingrate";
inline constexpr const char* kStereoTest =
    "Next test: A 5 sec stereo wave at 44.1 kHz sampling rate. Check if your computer freezes or fails to "
    "respond during signal playback. Please do not touch any of the controls during play, but do try to move "
    "the Quenvox window on the desktop.";
inline constexpr const char* kStereoFroze =
    "Your computer might be too slow for 44.1 kHz sampling frequency stereo signals. Please choose a lower "
    "samplingrate in \"Compatibility settings\" when playing stereo signals";
inline constexpr const char* kModulatedTest =
    "Last test: A 5 second, 1kHz stereo MODULATED sine wave signal at 44.1 kHz sampling frequency. Check if "
    "your computer freezes or fails to respond during signal playback. Please try to move the Quenvox window "
    "around on the desktop.";
inline constexpr const char* kModulatedFroze =
    "Your computer might be too slow for 44.1 kHz sampling frequency modulated stereo signals. Please choose "
    "a "
    "lower samplingrate in \"Compatibility settings\" when playing modulated stereo signals";
inline constexpr const char* kCongratulations =
    "Congratulations, your computer can handle the most complex signal generation at CD quality and is "
    "perfectly suitable for use with this program.";
}  // namespace performance_test

}  // namespace qvx::window