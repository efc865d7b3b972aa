#include "window/window_hooks.h"

#include "forms/form.h"

namespace qvx::window {

namespace {

// The window behind a hook that is not attached: hidden, never shown.
forms::Form& NoWindow() {
    static forms::Form none("none");
    return none;
}

struct NoOutputSettingsWindow : OutputSettingsWindow {
    void open() override {}
    void applyBuffers(audio::TAudioIO&) const override {}
    engine::SampleFormat sampleFormat() const override { return engine::SampleFormat::S16; }
    bool rf64Allowed() const override { return true; }
    int sampleRateEntry() const override { return -1; }
    void chooseSampleRateEntry(int) override {}
    void chooseSampleRate(int32_t) override {}
};

struct NoFrequencySliderWindow : FrequencySliderHooks {
    void setSliderPosition(engine::Channel, int32_t) override {}
    void setRightSliderEnabled(bool) override {}
    void setLimits(const std::string&, const std::string&) override {}
    void setSampleRate(int32_t) override {}
    forms::Form& window() override { return NoWindow(); }
    forms::Edit* storedEntry(SliderEntry) override { return nullptr; }
};

struct NoFrequencyDisplayWindow : FrequencyDisplayHooks {
    forms::Form& window() override { return NoWindow(); }
    bool visible() const override { return false; }
    void setDisplayText(const std::string&) override {}
};

struct NoWaveProgressWindow : WaveProgressHooks {
    bool showProgress() override { return false; }
    void hideProgress() override {}
    bool progressShown() const override { return false; }
    void setProgress(int) override {}
    bool cancelled() const override { return false; }
    void clearCancelled() override {}
};

struct NoScriptProgressWindow : ScriptProgressHooks {
    void showProgress() override {}
    void hideProgress() override {}
    bool progressShown() const override { return false; }
    void showLine(int, const std::string&) override {}
};

}  // namespace

OutputSettingsWindow& NoOutputSettings() {
    static NoOutputSettingsWindow none;
    return none;
}

FrequencySliderHooks& NoFrequencySlider() {
    static NoFrequencySliderWindow none;
    return none;
}

FrequencyDisplayHooks& NoFrequencyDisplay() {
    static NoFrequencyDisplayWindow none;
    return none;
}

WaveProgressHooks& NoWaveProgress() {
    static NoWaveProgressWindow none;
    return none;
}

ScriptProgressHooks& NoScriptProgress() {
    static NoScriptProgressWindow none;
    return none;
}

}  // namespace qvx::window
