#pragma once
// The windows that the generator window opens or drives but that are built
// elsewhere. The generator reaches each through a hook; until a window is
// attached, the hook is an object that does nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/channel.h"
#include "engine/sample_format.h"

namespace qvx::audio {
class TAudioIO;
}
namespace qvx::forms {
class Edit;
class Form;
class Observable;
}  // namespace qvx::forms

namespace qvx::window {

// The output settings window (sampling rate and buffers).
class OutputSettingsWindow {
public:
    virtual ~OutputSettingsWindow() = default;
    virtual void open() = 0;
    // Hands a start's wave output the chosen buffer count and size.
    virtual void applyBuffers(audio::TAudioIO& output) const = 0;
    // The sample format that playing and the WAVE export take.
    virtual engine::SampleFormat sampleFormat() const = 0;
    // What tells of a change of the sample format; nullptr when nothing can change it.
    virtual forms::Observable* sampleFormatChoice() { return nullptr; }
    // Whether a WAVE file past the 32-bit sizes is written as RF64; otherwise it is refused.
    virtual bool rf64Allowed() const = 0;
    // The entry number of the sampling rate chosen now.
    virtual int sampleRateEntry() const = 0;
    // Chooses an entry, or the entry of a rate [Hz], and applies it as a user's
    // choice does: the output stops and the generator takes the rate.
    virtual void chooseSampleRateEntry(int entry) = 0;
    virtual void chooseSampleRate(int32_t rate) = 0;
    // [ms] Each ramp of the soft start and stop; 0 when it is off.
    virtual int32_t softRampMilliseconds() const { return 0; }
    // Turns the soft start and stop off (0 or less) or on with ramps of `milliseconds`.
    virtual void chooseSoftRamp(int32_t /*milliseconds*/) {}
    // [V RMS] What a 0 dBFS sine gives at the output device in use; 0 when no
    // calibration was entered for it.
    virtual double levelCalibration() const { return 0; }
    // Enters it for the device in use; 0 or less removes it.
    virtual void chooseLevelCalibration(double /*volts*/) {}
    // What tells of a change of the soft start and stop or of the calibration.
    virtual std::vector<forms::Observable*> rampAndCalibrationEntries() { return {}; }
};

// What the tool windows (frequency slider and display, output settings) reach
// of the generator window; they include nothing else of it.
class GeneratorLink {
public:
    virtual ~GeneratorLink() = default;
    virtual int32_t sampleRate() const = 0;  // [Hz]
    virtual bool stereo() const = 0;
    // A channel's start frequency entry; writing it raises its change event.
    virtual forms::Edit& startFrequency(engine::Channel channel) = 0;
    // Switches a channel to a constant frequency.
    virtual void selectConstant(engine::Channel channel) = 0;
    // Ends the script's current wait (a play or a delay) at its next step.
    virtual void endScriptWait() = 0;

    // The OFF command, as the button runs it.
    virtual void switchOff() = 0;
    // Takes the sampling rate the output settings start with and derives both channels again.
    virtual void applySampleRate(int32_t sampleRate) = 0;
    // A user's new sampling rate: frequency entries above half of it are lowered
    // (each write derives its channel again), then the slider window follows.
    virtual void changeSampleRate(int32_t sampleRate) = 0;
    // The output settings window closed: the generator takes input again.
    virtual void outputSettingsClosed() = 0;
    // The output device's name as its list shows it, for its level calibration.
    virtual std::string outputDeviceName() const { return {}; }
    // The calibration of the device in use changed: the levels are shown anew.
    virtual void levelCalibrationChanged() {}
};

// The entries of the frequency slider window that the settings store keeps.
enum class SliderEntry { lowest, highest, roundingStep };

// The frequency slider window: one logarithmic slider per channel.
class FrequencySliderHooks {
public:
    virtual ~FrequencySliderHooks() = default;
    // The window itself, which the View menu shows and hides.
    virtual forms::Form& window() = 0;
    // One of its stored entries; nullptr when there is no window.
    virtual forms::Edit* storedEntry(SliderEntry entry) = 0;
    // Moves a channel's slider without running its change handler.
    virtual void setSliderPosition(engine::Channel channel, int32_t position) = 0;
    // Enables the right channel's slider (stereo only).
    virtual void setRightSliderEnabled(bool enabled) = 0;
    // Writes the lowest and the highest frequency [Hz] of both sliders.
    virtual void setLimits(const std::string& lowest, const std::string& highest) = 0;
    // Puts the top of both sliders and the highest frequency at half the sampling rate [Hz].
    // Throws, keeping the old range, when that lies below the sliders' lowest frequency.
    virtual void setSampleRate(int32_t sampleRate) = 0;
};

// The frequency display window: the current frequency in large type.
class FrequencyDisplayHooks {
public:
    virtual ~FrequencyDisplayHooks() = default;
    virtual forms::Form& window() = 0;
    virtual bool visible() const = 0;
    virtual void setDisplayText(const std::string& text) = 0;
};

// The progress window of a WAVE export, with its cancel button.
class WaveProgressHooks {
public:
    virtual ~WaveProgressHooks() = default;
    // Shows the window with the progress at 0; false when there is no window to show.
    virtual bool showProgress() = 0;
    virtual void hideProgress() = 0;
    // Whether the window shows now, so that progress is worth reporting.
    virtual bool progressShown() const = 0;
    virtual void setProgress(int percent) = 0;
    // Whether the user cancelled the write; clearing it readies the next write.
    virtual bool cancelled() const = 0;
    virtual void clearCancelled() = 0;
};

// The progress window of a script run: the current line, and two buttons that
// hide it to end the run.
class ScriptProgressHooks {
public:
    virtual ~ScriptProgressHooks() = default;
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
    // A run goes on while the window shows.
    virtual bool progressShown() const = 0;
    // Shows "Line N: command".
    virtual void showLine(int number, const std::string& command) = 0;
};

// The hooks of windows that are not attached: they show nothing, report nothing
// and leave the wave output's buffer settings as they are.
OutputSettingsWindow& NoOutputSettings();
FrequencySliderHooks& NoFrequencySlider();
FrequencyDisplayHooks& NoFrequencyDisplay();
WaveProgressHooks& NoWaveProgress();
// Never shows, so a script run without its window carries out one line and ends.
ScriptProgressHooks& NoScriptProgress();

}  // namespace qvx::window
