#pragma once

#include "forms/bounded_value.h"
#include "forms/control.h"

namespace qvx::forms {

enum class Orientation { Horizontal, Vertical };
// Where the tick marks are drawn: below/right, above/left, or both sides.
enum class TickMarks { BottomRight, TopLeft, Both };

// A slider with a whole-number position in [min, max].
class TrackBar : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;
    bool canFocus() const override { return true; }

    int min() const { return range_.min(); }
    int max() const { return range_.max(); }
    // Sets the range (max below min is raised to min); a position outside it moves silently to the nearest
    // end.
    void setRange(int min, int max);

    int position() const { return range_.value(); }
    // Clamps into the range; raises onChange when the position changes (a user's move comes here too).
    void setPosition(int position);
    // The same without raising anything.
    void setPositionSilently(int position);

    int frequency() const { return frequency_; }  // tick step in positions
    void setFrequency(int frequency);
    int pageSize() const { return pageSize_; }  // positions per page key or click beside the thumb
    void setPageSize(int pageSize);
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation);
    TickMarks tickMarks() const { return tickMarks_; }
    void setTickMarks(TickMarks marks);

    Event<Control> onChange;

private:
    bool store(int position);
    BoundedValue range_{0, 10};
    int frequency_ = 1;
    int pageSize_ = 2;
    Orientation orientation_ = Orientation::Horizontal;
    TickMarks tickMarks_ = TickMarks::BottomRight;
};

}  // namespace qvx::forms