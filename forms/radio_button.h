#pragma once

#include <vector>

#include "forms/control.h"

namespace qvx::forms {

// A radio button. The radio buttons with the same parent form one group:
// at most one of them is checked.
class RadioButton : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;
    bool canFocus() const override { return true; }

    bool checked() const { return checked_; }
    // true: clears the others of the group and raises onClick of this one (when it was off).
    // false: only clears this one; raises nothing.
    void setChecked(bool checked);
    // A user's click: checks this one.
    void userClick() { setChecked(true); }

    // The buttons of this one's group, this one included, in creation order.
    std::vector<RadioButton*> group() const;

    Event<Control> onClick;

private:
    void setState(bool checked);
    bool checked_ = false;
};

}  // namespace qvx::forms