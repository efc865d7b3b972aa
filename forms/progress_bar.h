#pragma once

#include "forms/control.h"

namespace forms {

// A progress bar with a whole-number position in [min, max].
class ProgressBar : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;

    int min() const { return min_; }
    int max() const { return max_; }
    // Sets the range (max below min is raised to min); the position is clamped into it.
    void setRange(int min, int max);
    int position() const { return position_; }
    // Clamps into the range.
    void setPosition(int position);

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

}  // namespace forms
