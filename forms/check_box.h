#pragma once

#include "forms/control.h"

namespace qvx::forms {

// A two-state switch with its caption.
class CheckBox : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;
    bool canFocus() const override { return true; }

    bool checked() const { return checked_; }
    // Raises onClick when the state changes, as a user's click does.
    void setChecked(bool checked);
    // A user's click: toggles the state.
    void userClick() { setChecked(!checked_); }

    Event<Control> onClick;

private:
    bool checked_ = false;
};

}  // namespace qvx::forms