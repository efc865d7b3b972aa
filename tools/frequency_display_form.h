#pragma once
// The frequency display window: the frequency being generated in large green
// figures on black, for reading from a distance. Its width is the free
// dimension; the font and the height follow it.

#include <string>

#include "forms/all.h"
#include "window/window_hooks.h"

namespace qvx::tools {

class TfrmFrequencyDisplay : public forms::Form, public window::FrequencyDisplayHooks {
public:
    explicit TfrmFrequencyDisplay(const window::GeneratorLink& generator);

    forms::Label lblDisplay;

    void FormResize();

    forms::Form& window() override { return *this; }
    bool visible() const override { return forms::Form::visible(); }
    void setDisplayText(const std::string& text) override { lblDisplay.setCaption(text); }

private:
    const window::GeneratorLink& generator_;
};

}  // namespace qvx::tools
