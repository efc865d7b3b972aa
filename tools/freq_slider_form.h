#pragma once
// The frequency slider window: one long slider per channel on a logarithmic
// scale (position p stands for 2 x 10^(p/1000) Hz), the range of both sliders
// and the step to which the left slider rounds. Moving a slider writes the
// channel's start frequency in the generator window and makes it constant.

#include <cstdint>
#include <string>

#include "forms/all.h"
#include "window/window_hooks.h"

namespace qvx::tools {

// The width below which the window is widened again [design px].
inline constexpr int kFreqSliderMinimumWidth = 275;

// The frequency a slider position stands for [Hz], and the position of a frequency.
double SliderFrequency(int32_t position);
int32_t SliderPosition(double hertz);

class TfrmFreqSlider : public forms::Form, public window::FrequencySliderHooks {
public:
    explicit TfrmFreqSlider(window::GeneratorLink& generator);

    forms::Label Label1;
    forms::TrackBar FreqSliderLeft;
    forms::Label Label2;
    forms::TrackBar FreqSliderRight;
    forms::Edit MinFreqEdit;
    forms::Edit MaxFreqEdit;
    forms::Label Label3;
    forms::Edit txtRound;
    forms::Label Label4;

    void FreqSliderLeftChange();
    void FreqSliderRightChange();
    void MinFreqEditExit();
    void MaxFreqEditExit();
    void txtRoundExit();
    void MaxFreqEditKeyPress(int& key);
    void FormResize();

    forms::Form& window() override { return *this; }
    forms::Edit* storedEntry(window::SliderEntry entry) override;
    void setSliderPosition(engine::Channel channel, int32_t position) override;
    void setRightSliderEnabled(bool enabled) override { FreqSliderRight.setEnabled(enabled); }
    void setLimits(const std::string& lowest, const std::string& highest) override;
    void setSampleRate(int32_t sampleRate) override;

private:
    void layOut();
    void connectEvents();
    // Both sliders get the same range; a range whose top lies below its bottom is refused.
    void setSliderRange(int32_t minimum, int32_t maximum);
    // Writes the new limit [Hz] into each start frequency that lies beyond it.
    enum class Limit { Lowest, Highest };
    void limitStartFrequencies(float hertz, Limit limit);
    forms::TrackBar& slider(engine::Channel channel);

    window::GeneratorLink& generator_;
};

}  // namespace qvx::tools
