#pragma once

#include "forms/bounded_value.h"
#include "forms/control.h"

namespace qvx::forms {

// A progress bar with a whole-number position in [min, max].
class ProgressBar : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;

    int min() const { return range_.min(); }
    int max() const { return range_.max(); }
    // Sets the range (max below min is raised to min); the position is clamped into it.
    void setRange(int min, int max);
    int position() const { return range_.value(); }
    // Clamps into the range.
    void setPosition(int position);

private:
    BoundedValue range_{0, 100};
};

}  // namespace qvx::forms