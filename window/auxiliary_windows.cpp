// The View menu's frequency slider and frequency display windows.

#include "window/commands.h"
#include "window/generator_form.h"

namespace qvx::window {

namespace {

// Keeps the item's check mark equal to the window's visibility, also when the
// window is closed with its close box.
forms::Subscription CheckWhileShown(forms::MenuItem& item, forms::Form& window) {
    item.setChecked(window.visible());
    return window.observe([&item, &window](forms::Property property) {
        if (property == forms::Property::Visible) item.setChecked(window.visible());
    });
}

}  // namespace

void TfrmGenerator::attachFrequencySlider(FrequencySliderHooks& window) {
    frequencySlider = &window;
    sliderShown_ = CheckWhileShown(menu.FreqSlider1, window.window());
    window.setRightSliderEnabled(stereo());
    BindCommand(menu.FreqSlider1, [this] { FreqSlider1Click(); });
}

void TfrmGenerator::attachFrequencyDisplay(FrequencyDisplayHooks& window) {
    frequencyDisplay = &window;
    displayShown_ = CheckWhileShown(menu.FrequencyDisplay1, window.window());
    BindCommand(menu.FrequencyDisplay1, [this] { FrequencyDisplay1Click(); });
}

void TfrmGenerator::FreqSlider1Click() {
    forms::Form& window = frequencySlider->window();
    if (window.visible()) {
        window.hide();
    } else {
        frequencySlider->setSampleRate(engineState.sampleRate);
        window.show();
    }
    leftPanel.constant.setChecked(true);
    rightPanel.constant.setChecked(true);
}

void TfrmGenerator::FrequencyDisplay1Click() {
    forms::Form& window = frequencyDisplay->window();
    if (window.visible())
        window.hide();
    else
        window.show();
}

}  // namespace qvx::window
