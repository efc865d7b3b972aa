#include "forms/progress_bar.h"

#include <algorithm>

#include "forms/control_visitor.h"
#include "forms/replace.h"

namespace forms {

void ProgressBar::accept(ControlVisitor& visitor) { visitor.visit(*this); }

void ProgressBar::setRange(int min, int max) {
    max = std::max(min, max);
    if (min == min_ && max == max_) return;
    min_ = min;
    max_ = max;
    changed(Property::Range);
    setPosition(position_);
}

void ProgressBar::setPosition(int position) {
    if (replace(position_, std::clamp(position, min_, max_))) changed(Property::Position);
}

}  // namespace forms
