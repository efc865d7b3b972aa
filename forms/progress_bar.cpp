#include "forms/progress_bar.h"

#include "forms/control_visitor.h"

namespace qvx::forms {

void ProgressBar::accept(ControlVisitor& visitor) { visitor.visit(*this); }

void ProgressBar::setRange(int min, int max) {
    const int before = range_.value();
    if (!range_.setRange(min, max)) return;
    changed(Property::Range);
    if (range_.value() != before) changed(Property::Position);
}

void ProgressBar::setPosition(int position) {
    if (range_.set(position)) changed(Property::Position);
}

}  // namespace qvx::forms