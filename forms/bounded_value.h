#pragma once

#include <algorithm>

namespace qvx::forms {

// A whole number kept inside [min, max], shared by sliders and progress bars.
class BoundedValue {
public:
    BoundedValue(int min, int max) : min_(min), max_(max) {}
    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }

    // A maximum below the minimum is raised to it. Returns whether the range changed;
    // the value is then clamped without further notice.
    bool setRange(int min, int max) {
        max = std::max(min, max);
        if (min == min_ && max == max_) return false;
        min_ = min;
        max_ = max;
        value_ = std::clamp(value_, min_, max_);
        return true;
    }
    // Clamps into the range; returns whether the value changed.
    bool set(int value) {
        value = std::clamp(value, min_, max_);
        if (value == value_) return false;
        value_ = value;
        return true;
    }

private:
    int min_;
    int max_;
    int value_ = 0;
};

}  // namespace qvx::forms