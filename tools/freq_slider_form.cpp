#include "tools/freq_slider_form.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/number_text.h"
#include "window/messages.h"
#include "window/rounded_entry.h"

namespace qvx::tools {

namespace {

using engine::Channel;

constexpr int kDefaultWidth = 380;  // [design px]

// A limit's text as a single-precision number; nothing when it is no number or beyond single range.
std::optional<float> LimitValue(const std::string& text) {
    try {
        return window::ToSingle(engine::StrToFloat(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The limit in force, given back when a new one is refused.
std::string WholeHertz(int32_t position) {
    return std::to_string(engine::RoundToInt32(SliderFrequency(position)));
}

void PlaceSlider(forms::TrackBar& slider, int top) {
    slider.setBounds({4, top, 0, 30});
    slider.setRange(100, 4000);
    slider.setPositionSilently(1000);
    slider.setFrequency(1000);  // a tick at each decade step of the position
    slider.setPageSize(100);
}

}  // namespace

double SliderFrequency(int32_t position) { return 2 * std::pow(10.0, position / 1000.0); }

int32_t SliderPosition(double hertz) { return engine::RoundToInt32(1000 * std::log10(hertz / 2)); }

TfrmFreqSlider::TfrmFreqSlider(window::GeneratorLink& generator)
    : forms::Form("frmFreqSlider"), Label1(*this, nullptr, "Label1"),
      FreqSliderLeft(*this, nullptr, "FreqSliderLeft"), Label2(*this, nullptr, "Label2"),
      FreqSliderRight(*this, nullptr, "FreqSliderRight"), MinFreqEdit(*this, nullptr, "MinFreqEdit"),
      MaxFreqEdit(*this, nullptr, "MaxFreqEdit"), Label3(*this, nullptr, "Label3"),
      txtRound(*this, nullptr, "txtRound"), Label4(*this, nullptr, "Label4"), generator_(generator) {
    layOut();
    connectEvents();
    FormResize();
}

void TfrmFreqSlider::layOut() {
    setCaption("Constant frequency");
    setResizable(true);
    setPlacement(forms::Placement::ScreenCenter);
    Label1.setBounds({8, 6, 200, 13});
    Label1.setCaption("Left / mono channel");
    PlaceSlider(FreqSliderLeft, 21);
    Label2.setBounds({8, 56, 200, 13});
    Label2.setCaption("Right channel");
    PlaceSlider(FreqSliderRight, 71);
    MinFreqEdit.setBounds({8, 106, 50, 21});
    MinFreqEdit.setText("2");
    MaxFreqEdit.setBounds({0, 106, 50, 21});
    Label3.setBounds({8, 139, 150, 13});
    Label3.setCaption("Round to nearest multiple of");
    Label3.setAlignment(forms::Alignment::Right);
    txtRound.setBounds({162, 135, 40, 21});
    txtRound.setText("1");
    Label4.setBounds({206, 139, 20, 13});
    Label4.setCaption("Hz");
    setClientSize(kDefaultWidth, 0);
}

void TfrmFreqSlider::connectEvents() {
    FreqSliderLeft.onChange = [this] { FreqSliderLeftChange(); };
    FreqSliderRight.onChange = [this] { FreqSliderRightChange(); };
    MinFreqEdit.onExit = [this] { MinFreqEditExit(); };
    MaxFreqEdit.onExit = [this] { MaxFreqEditExit(); };
    txtRound.onExit = [this] { txtRoundExit(); };
    for (forms::Edit* edit : {&MinFreqEdit, &MaxFreqEdit, &txtRound})
        edit->onKeyDown = [this](int& key) { MaxFreqEditKeyPress(key); };
    onResize = [this] { FormResize(); };
    onShow = [this] { FormResize(); };
}

forms::TrackBar& TfrmFreqSlider::slider(Channel channel) {
    return channel == Channel::Left ? FreqSliderLeft : FreqSliderRight;
}

void TfrmFreqSlider::FreqSliderLeftChange() {
    generator_.selectConstant(Channel::Left);
    const float step = window::ToSingle(engine::StrToFloat(txtRound.text()));
    if (step == 0) throw std::runtime_error(window::kZeroRoundingStepMessage);
    const float f = static_cast<float>(SliderFrequency(FreqSliderLeft.position()));
    const float rounded = window::ToSingle(engine::RoundHalfEven(f / static_cast<double>(step)) * step);
    generator_.startFrequency(Channel::Left).setText(engine::FormatGeneral(rounded, 7));
}

void TfrmFreqSlider::FreqSliderRightChange() {
    generator_.selectConstant(Channel::Right);
    generator_.startFrequency(Channel::Right).setText(WholeHertz(FreqSliderRight.position()));
}

// An empty limit gives back the limit in force, as an entry that is no number does.
void TfrmFreqSlider::MinFreqEditExit() {
    const std::optional<float> v = LimitValue(MinFreqEdit.text());
    if (v && *v > 0 && engine::StrToFloat(MaxFreqEdit.text()) > *v) {
        setSliderRange(SliderPosition(*v), FreqSliderLeft.max());
        limitStartFrequencies(*v, Limit::Lowest);
    } else {
        MinFreqEdit.setText(WholeHertz(FreqSliderLeft.min()));
    }
}

void TfrmFreqSlider::MaxFreqEditExit() {
    const std::optional<float> v = LimitValue(MaxFreqEdit.text());
    if (v && *v < generator_.sampleRate() / 2.0 && engine::StrToFloat(MinFreqEdit.text()) < *v) {
        setSliderRange(FreqSliderLeft.min(), SliderPosition(*v));
        limitStartFrequencies(*v, Limit::Highest);
    } else {
        MaxFreqEdit.setText(WholeHertz(FreqSliderLeft.max()));
    }
}

void TfrmFreqSlider::limitStartFrequencies(float hertz, Limit limit) {
    for (Channel c : {Channel::Left, Channel::Right}) {
        forms::Edit& entry = generator_.startFrequency(c);
        const double f = engine::StrToFloat(entry.text());
        if (limit == Limit::Lowest ? f < hertz : f > hertz) entry.setText(engine::FormatGeneral(hertz));
    }
}

void TfrmFreqSlider::txtRoundExit() {
    try {
        txtRound.setText(engine::FormatGeneral(engine::StrToFloat(txtRound.text())));
    } catch (const engine::ConversionError&) {
        txtRound.setText("1");
    }
}

void TfrmFreqSlider::MaxFreqEditKeyPress(int& key) {
    if (key != forms::keys::Return) return;
    key = 0;
    FreqSliderLeft.setFocus();
}

void TfrmFreqSlider::FormResize() {
    const int width = std::max(clientWidth(), kFreqSliderMinimumWidth);
    FreqSliderLeft.setWidth(width - 15);
    FreqSliderRight.setWidth(width - 15);
    MaxFreqEdit.setLeft(width - 75);
    setClientSize(width, Label3.top() + Label3.height() + 10);
}

void TfrmFreqSlider::setSliderPosition(Channel channel, int32_t position) {
    slider(channel).setPositionSilently(position);
}

forms::Edit* TfrmFreqSlider::storedEntry(window::SliderEntry entry) {
    switch (entry) {
    case window::SliderEntry::lowest: return &MinFreqEdit;
    case window::SliderEntry::highest: return &MaxFreqEdit;
    case window::SliderEntry::roundingStep: return &txtRound;
    }
    return nullptr;
}

void TfrmFreqSlider::setLimits(const std::string& lowest, const std::string& highest) {
    MinFreqEdit.setText(lowest);
    MaxFreqEdit.setText(highest);
}

void TfrmFreqSlider::setSampleRate(int32_t sampleRate) {
    setSliderRange(FreqSliderLeft.min(), SliderPosition(sampleRate / 2.0));
    MaxFreqEdit.setText(std::to_string(sampleRate / 2));
}

void TfrmFreqSlider::setSliderRange(int32_t minimum, int32_t maximum) {
    if (maximum < minimum) throw std::runtime_error(window::kEmptySliderRangeMessage);
    FreqSliderLeft.setRange(minimum, maximum);
    FreqSliderRight.setRange(minimum, maximum);
}

}  // namespace qvx::tools
