#include "tools/frequency_display_form.h"

#include <cmath>

#include "engine/number_text.h"

namespace qvx::tools {

TfrmFrequencyDisplay::TfrmFrequencyDisplay(const window::GeneratorLink& generator)
    : forms::Form("frmFrequencyDisplay"), lblDisplay(*this, nullptr, "lblDisplay"), generator_(generator) {
    setCaption("Frequency");
    setResizable(true);
    lblDisplay.setAlignment(forms::Alignment::Center);
    lblDisplay.setWordWrap(true);
    // One line in mono, two in stereo, in a window of the same shape either way.
    lblDisplay.setCentredVertically(true);
    lblDisplay.setColor(forms::Color::rgb(0, 0, 0));
    lblDisplay.setTextColor(forms::Color::rgb(0, 255, 0));
    setClientSize(224, 106);
    onResize = [this] { FormResize(); };
    FormResize();
}

// Setting the height resizes once more, which computes the same and ends there.
void TfrmFrequencyDisplay::FormResize() {
    const int width = clientWidth();
    lblDisplay.setFont({false, width / 9});
    const double rows = generator_.stereo() ? 12 : 6;
    setClientSize(width, engine::RoundToInt32(std::sqrt(width) * rows));
    lblDisplay.setBounds({0, 0, clientWidth(), clientHeight()});
}

}  // namespace qvx::tools
